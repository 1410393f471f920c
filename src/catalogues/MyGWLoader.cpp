#include "catalogues/MyGWLoader.h"

#include <QFileInfo>
#include <QVersionNumber>
#include <functional>
#include <sstream>

#include "catalogues/PluginIO.h"
#include "data/io/DataPaths.h"
#include "framework/FileUtils.h"
#include "framework/Resources.h"
#include "framework/XMLUtils.h"

namespace morv {

namespace {

struct ColDef {
  const char* caption;
  const char* data;
  int width;
};

const ColDef kGWCols[] = {
    {"pppWksNumber", "WNR", 100},     {"pppISOTR15608", "GR_ISO_15608", 100}, {"pppName1", "NORM1_TEXT", 200},
    {"pppName2", "NORM2_TEXT", 200},  {"pppASMESpec", "Specification", 100}, {"pppGradeAlloy", "Grade", 100},
    {"pppUNSNo", "UNSNO", 70},        {"pppPNoCol", "P_NO", 70},            {"pppGroupNoCol", "GR_NO", 70},
};

const ColDef kSZWCols[] = {
    {"pppWksNumber", "WNR", 100},     {"pppProductname", "TRADENAME", 100}, {"pppManufacturer", "MANUFACTURER", 100},
    {"pppNorm1", "NORM1", 100},       {"pppName1", "NORM1_TEXT", 150},      {"pppNorm2", "NORM2", 100},
    {"pppName2", "NORM2_TEXT", 150},  {"pppSpecification", "SFA", 100},    {"pppAWSClass", "AWS", 150},
    {"pppFNo", "FNo", 50},            {"pppANo", "ANo", 50},
};

const char* const kGasTemplate = "mygas";

void SetText(pugi::xml_node ANode, const char* AName, const QString& AText) {
  pugi::xml_node c = ANode.child(AName);
  if (!c) c = ANode.append_child(AName);
  c.text() = ToXml(AText).c_str();
}

void AppendCol(pugi::xml_node AHeader, const ColDef& ADef) {
  pugi::xml_node col = AHeader.append_child("Col");
  col.append_child("Caption").text() = ADef.caption;
  col.append_child("Data").text() = ADef.data;
  col.append_child("Visible").text() = "1";
  col.append_child("Width").text() = ADef.width;
}

template <size_t N>
void ReplaceHeader(pugi::xml_node ARoot, const ColDef (&ACols)[N]) {
  pugi::xml_node header = ARoot.child("Header");
  if (!header) header = ARoot.insert_child_after("Header", ARoot.child("Caption"));
  while (header.first_child()) header.remove_child(header.first_child());
  for (const ColDef& c : ACols) AppendCol(header, c);
}

template <size_t N>
void PrepareDoc(pugi::xml_document& ADoc, const char* ARootName, const char* AVersion, const char* ACaption,
                const ColDef (&ACols)[N]) {
  ADoc.reset();
  pugi::xml_node decl = ADoc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = ADoc.append_child(ARootName);
  root.append_attribute("Version") = AVersion;
  root.append_child("Caption").text() = ACaption;
  pugi::xml_node header = root.append_child("Header");
  for (const ColDef& c : ACols) AppendCol(header, c);
  root.append_child("Datastore");
}

QString DocVersion(const pugi::xml_document& ADoc) {
  return FromXml(ADoc.document_element().attribute("Version").value());
}

void SetDocVersion(pugi::xml_document& ADoc, const char* AVersion) {
  pugi::xml_node root = ADoc.document_element();
  pugi::xml_attribute a = root.attribute("Version");
  if (!a) a = root.append_attribute("Version");
  a = AVersion;
}

bool IsNewer(const QString& AVersion, const char* ACurrent) {
  const QVersionNumber v = QVersionNumber::fromString(AVersion);
  return !v.isNull() && QVersionNumber::compare(v, QVersionNumber::fromString(QLatin1String(ACurrent))) > 0;
}

// Reads an XML file into ADoc; false with AError when it can't be read or parsed (ADoc then empty).
bool ReadXMLFile(const QString& AFileName, pugi::xml_document& ADoc, QString& AError) {
  QByteArray bytes;
  if (!ReadFileBytes(AFileName, bytes, &AError)) return false;
  const pugi::xml_parse_result res = ADoc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()));
  if (!res || !ADoc.document_element()) {
    AError = QString::fromUtf8(res ? "no document element" : res.description());
    ADoc.reset();
    return false;
  }
  AError = XmlDepthError(ADoc, AFileName);
  if (!AError.isEmpty()) {
    ADoc.reset();
    return false;
  }
  return true;
}

void WriteXMLFile(const pugi::xml_document& ADoc, const QString& AFileName) {
  if (AFileName.isEmpty()) throw ECatalogueError(QStringLiteral("No data folder is set."));
  std::ostringstream os;
  ADoc.save(os, "  ", pugi::format_default, pugi::encoding_utf8);
  QString error;
  if (!WriteFileAtomic(AFileName, QByteArray::fromStdString(os.str()), &error))
    throw ECatalogueError(QStringLiteral("The file \"%1\" could not be written: %2").arg(AFileName, error));
}

void RefuseReadOnly(bool AReadOnly, const QString& AFileName) {
  if (AReadOnly)
    throw ECatalogueError(
        QStringLiteral("The file \"%1\" could not be read or comes from a newer version; it is not written over.")
            .arg(AFileName));
}

// Loads the user's file AFile into ADoc and upgrades it; without the file APrepare builds the empty
// catalogue. A file that can't be read gives the empty catalogue and raises; it and a file of a
// newer version (loaded, not upgraded) leave AReadOnly set.
void LoadUserFile(const QString& AFile, pugi::xml_document& ADoc, const char* AVersion,
                  const std::function<void()>& APrepare, void (*AUpdate)(pugi::xml_document&), bool& AReadOnly) {
  AReadOnly = false;
  if (AFile.isEmpty() || !QFileInfo::exists(AFile)) {
    APrepare();
    return;
  }
  QString error;
  if (!ReadXMLFile(AFile, ADoc, error)) {
    AReadOnly = true;
    APrepare();
    throw ECatalogueError(QStringLiteral("The file \"%1\" could not be read: %2").arg(AFile, error));
  }
  AReadOnly = IsNewer(DocVersion(ADoc), AVersion);
  if (!AReadOnly) AUpdate(ADoc);
}

}  // namespace

// -------------------------------------------------------------------------------- file names

QString TDMmyGWLoader::FileName(const char* AName) const {
  const QString folder = FDataPath.isEmpty() ? SC_DATA_PATH : FDataPath;
  if (folder.isEmpty()) return QString();
  return TDataPaths::FileInFolder(folder, QString::fromLatin1(AName));
}

QString TDMmyGWLoader::GWFileName() const { return FileName("myGW.wat4"); }
QString TDMmyGWLoader::SZWFileName() const { return FileName("mySZW.wat4"); }
QString TDMmyGWLoader::GasFileName() const { return FileName("myGas.wat4"); }

// ------------------------------------------------------------------------------ base materials

void TDMmyGWLoader::GW_PrepareDoc(bool) {
  PrepareDoc(xDocmyGW, "MorvaneUserMaterials", kGWVersion, "pppParentMaterialOWN", kGWCols);
}

void TDMmyGWLoader::UpdateGW(pugi::xml_document& ADoc) {
  pugi::xml_node root = ADoc.document_element();
  // the columns are the program's: a file written before they had their
  // captions in the user's language shows them as the program has them now
  ReplaceHeader(root, kGWCols);
  if (DocVersion(ADoc) == QLatin1String(kGWVersion)) return;
  SetDocVersion(ADoc, kGWVersion);
  SetText(root, "Caption", QStringLiteral("pppParentMaterialOWN"));
}

void TDMmyGWLoader::GW_LoadFile() {
  LoadUserFile(GWFileName(), xDocmyGW, kGWVersion, [this] { GW_PrepareDoc(false); }, &UpdateGW, FGWReadOnly);
}

void TDMmyGWLoader::GW_SaveToFile() {
  RefuseReadOnly(FGWReadOnly, GWFileName());
  WriteXMLFile(xDocmyGW, GWFileName());
}

void TDMmyGWLoader::SaveGW(const std::vector<const TPluginDataBase*>& ARecords) {
  RefuseReadOnly(FGWReadOnly, GWFileName());
  GW_PrepareDoc(true);
  TWPSTreeSaver(ARecords, QStringLiteral("GW"), xDocmyGW).SaveToXML();
  GW_SaveToFile();
}

// ------------------------------------------------------------------------------ filler metals

void TDMmyGWLoader::SZW_PrepareDoc(bool) {
  PrepareDoc(xDocmySZW, "MorvaneUserszw", kSZWVersion, "pppOwnSZWs", kSZWCols);
}

void TDMmyGWLoader::UpdateSZW_V40(pugi::xml_document& ADoc) {
  if (DocVersion(ADoc) != u"4.0") return;
  pugi::xml_node root = ADoc.document_element();
  pugi::xml_node header = root.child("Header");
  if (!header) header = root.insert_child_after("Header", root.child("Caption"));
  for (pugi::xml_node col = header.child("Col"); col;) {
    const pugi::xml_node next = col.next_sibling("Col");
    const QString data = FromXml(col.child("Data").child_value());
    if (data == u"NORM1_TEXT" || data == u"NORM2_TEXT") {
      SetText(col, "Width", QStringLiteral("150"));
    } else if (data == u"AM") {
      SetText(col, "Data", QStringLiteral("SFA"));
      SetText(col, "Caption", QStringLiteral("pppSpecification"));
      SetText(col, "Width", QStringLiteral("100"));
    } else if (data == u"AM_TEXT") {
      SetText(col, "Data", QStringLiteral("AWS"));
      SetText(col, "Caption", QStringLiteral("pppAWSClass"));
      SetText(col, "Width", QStringLiteral("150"));
    } else if (data == u"NORM3_TEXT") {
      header.remove_child(col);
    }
    col = next;
  }
  AppendCol(header, {"pppFNo", "FNo", 50});
  AppendCol(header, {"pppANo", "ANo", 50});
  // the old columns' values move into the new ones where those are empty, so they stay visible
  for (pugi::xml_node rec = root.child("Datastore").first_child(); rec; rec = rec.next_sibling()) {
    if (rec.type() != pugi::node_element) continue;
    for (const auto& [from, to] : {std::pair{"AM", "SFA"}, std::pair{"AM_TEXT", "AWS"}}) {
      pugi::xml_node old = rec.child(from);
      if (!old) continue;
      pugi::xml_node target = rec.child(to);
      if (target && *target.child_value()) continue;  // both hold a text: the old one is kept
      if (!target) target = rec.insert_child_after(to, old);
      target.text() = old.child_value();
      rec.remove_child(old);
    }
  }
  SetDocVersion(ADoc, kSZWVersion);
}

void TDMmyGWLoader::SZW_LoadFile() {
  LoadUserFile(SZWFileName(), xDocmySZW, kSZWVersion, [this] { SZW_PrepareDoc(false); }, &UpdateSZW_V40,
               FSZWReadOnly);
}

void TDMmyGWLoader::SZW_SaveToFile() {
  RefuseReadOnly(FSZWReadOnly, SZWFileName());
  WriteXMLFile(xDocmySZW, SZWFileName());
}

void TDMmyGWLoader::SaveSZW(const std::vector<const TPluginDataBase*>& ARecords) {
  RefuseReadOnly(FSZWReadOnly, SZWFileName());
  SZW_PrepareDoc(true);
  TWPSTreeSaver(ARecords, QStringLiteral("SZW"), xDocmySZW).SaveToXML();
  SZW_SaveToFile();
}

// -------------------------------------------------------------------------------------- gases

void TDMmyGWLoader::UpdateGas_V40(pugi::xml_document& ADoc) {
  if (DocVersion(ADoc) != u"4.0") return;
  LoadXMLfromResOrFile(xDocUpdate, QString::fromLatin1(kGasTemplate), QString());
  pugi::xml_node root = ADoc.document_element();
  root.remove_child("Header");
  const pugi::xml_node tmplHeader = xDocUpdate.document_element().child("Header");
  pugi::xml_node caption = root.child("Caption");
  if (caption) root.insert_copy_after(tmplHeader, caption);
  else root.prepend_copy(tmplHeader);
  SetDocVersion(ADoc, kGasVersion);
}

void TDMmyGWLoader::GAS_LoadFile(pugi::xml_document& ADoc) {
  ADoc.reset();
  const QString file = GasFileName();
  FGasReadOnly = false;
  bool loaded = false;
  if (!file.isEmpty() && QFileInfo::exists(file)) {
    QString error;
    loaded = ReadXMLFile(file, ADoc, error);
    // a file that can't be read shows as the empty template, and is not written over
    FGasReadOnly = !loaded || IsNewer(DocVersion(ADoc), kGasVersion);
  }
  if (!loaded) LoadXMLfromResOrFile(ADoc, QString::fromLatin1(kGasTemplate), QString());
  UpdateGas_V40(ADoc);
}

void TDMmyGWLoader::SaveGas(const std::vector<const TPluginDataBase*>& ARecords) {
  RefuseReadOnly(FGasReadOnly, GasFileName());
  pugi::xml_document doc;
  LoadXMLfromResOrFile(doc, QString::fromLatin1(kGasTemplate), QString());
  TWPSTreeSaver(ARecords, QStringLiteral("GAS"), doc).SaveToXML();
  WriteXMLFile(doc, GasFileName());
}

TDMmyGWLoader& DMmyGWLoader() {
  static TDMmyGWLoader loader;
  return loader;
}

}  // namespace morv
