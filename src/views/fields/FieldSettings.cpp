/*
 * Keeps the print choices of field describers in one XML file, a section for each describer.
 * Saving parses the file as it stands, puts a fresh section where the old one was and writes the
 * whole document back. Loading finds the section by the describer's xmlName and copies its values
 * into the fields it can match by data name. The print configurations carry numbered element names
 * but are read back by position, so the writer and the reader must keep the same order.
 */
#include "views/fields/FieldSettings.h"

#include <QFileInfo>
#include <sstream>

#include "framework/FileUtils.h"
#include "framework/MorvFileUtils.h"
#include "framework/XMLUtils.h"
#include "views/fields/FieldDescriber.h"

namespace morv {

namespace {

const char* const kRoot = "FieldSettings";
const char* const kVersion = "5.0";

// A missing child gives pugixml's null node, whose text is "", so an absent element reads like an
// empty one and the caller's default applies.
QString ChildText(const pugi::xml_node& ANode, const char* AName) {
  return FromXml(ANode.child(AName).text().get());
}

// False stands for an unreadable file and for one that is empty or malformed. The bytes are taken
// as UTF-8 whatever encoding the XML declaration names.
bool ParseFile(const QString& AFileName, pugi::xml_document& ADoc) {
  QByteArray data;
  if (!ReadFileBytes(AFileName, data)) return false;
  return bool(ADoc.load_buffer(data.constData(), size_t(data.size()), pugi::parse_default, pugi::encoding_utf8));
}

// Appends without looking for existing children, so AElement must be new and empty.
void WriteDescriber(pugi::xml_node AElement, const TMorvFieldDescriber& ADescriber) {
  AElement.append_child("ActTabPrintConfig").text().set(ADescriber.ActPrintConfig());
  pugi::xml_node fields = AElement.append_child("Fields");
  for (int i = 0; i < ADescriber.Count(); ++i) {
    const TMorvField* field = ADescriber.Items(i);
    pugi::xml_node f = fields.append_child("Field");
    f.append_attribute("DataName").set_value(ToXml(field->DataName).c_str());
    pugi::xml_node settings = f.append_child("TabPrintSettings");
    for (int c = 0; c < kFieldPrintConfigCount; ++c) {
      const TMorvFieldPrintConfig& config = field->Print[size_t(c)];
      // The element is written even if all three values are defaults. Loading counts elements, so
      // without an empty Config1 the values of Config2 would land in index 1.
      pugi::xml_node node = settings.append_child(("Config" + std::to_string(c)).c_str());
      if (config.Print) node.append_child("DoPrint").text().set("true");
      if (!config.FCaption.isEmpty()) node.append_child("Caption").text().set(ToXml(config.FCaption).c_str());
      if (config.GetWidth() != kDefaultPrintWidthMM) node.append_child("mmWidth").text().set(config.GetWidth());
    }
  }
}

}  // namespace

// Worked out anew on every call, so a changed FileName counts from the next save or load on.
QString TDMFieldSettings::SettingsFile() const {
  if (!FileName.isEmpty()) return FileName;
  if (!SC_CONFIGFILE_FIELDS.isEmpty()) return SC_CONFIGFILE_FIELDS;
  return TMorvFileUtis::AppDataFilePath(QStringLiteral("morvane.fields.xml"));
}

// Changes are made to the document in memory and reach the disk in the last statement, so the
// early returns leave the file untouched.
bool TDMFieldSettings::SaveFieldSettings(TMorvFieldDescriber* ADescriber, QString* AErrorText) {
  FFieldDescriber = ADescriber;
  if (!ADescriber || ADescriber->xmlName.isEmpty()) {
    if (AErrorText) *AErrorText = QStringLiteral("The field list has no name in the field settings file.");
    return false;
  }
  const QString file = SettingsFile();
  const std::string name = ToXml(ADescriber->xmlName);

  // Start from what the file holds, so the other describers' sections stay;
  // a file that doesn't parse, or holds something else, is written anew.
  pugi::xml_document doc;
  // A failed parse can leave part of a tree in doc, so the reset is needed there as well as for a
  // foreign root.
  if (!QFileInfo(file).isFile() || !ParseFile(file, doc) ||
      std::string(doc.document_element().name()) != kRoot)
    doc.reset();
  pugi::xml_node root = doc.document_element();
  if (!root) {
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version").set_value("1.0");
    decl.append_attribute("encoding").set_value("UTF-8");
    root = doc.append_child(kRoot);
  }
  if (!root.attribute("V")) root.append_attribute("V");
  root.attribute("V").set_value(kVersion);

  // The new section takes the place of the first old one of that name.
  pugi::xml_node old = root.child(name.c_str());
  // Inserting before the old section keeps the order of the file. With sections A, X, B, X, saving
  // X first gives A, new X, X, B, X; the loop below then removes every later X, leaving A, new X,
  // B.
  pugi::xml_node element = old ? root.insert_child_before(name.c_str(), old) : root.append_child(name.c_str());
  if (!element) {
    if (AErrorText) *AErrorText = QStringLiteral("\"%1\" is no valid element name.").arg(ADescriber->xmlName);
    return false;
  }
  while (pugi::xml_node stale = root.child(name.c_str()).next_sibling(name.c_str())) root.remove_child(stale);
  WriteDescriber(element, *ADescriber);

  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  const std::string bytes = out.str();
  return WriteFileAtomic(file, QByteArray(bytes.data(), qsizetype(bytes.size())), AErrorText);
}

void TDMFieldSettings::LoadFieldSettings(TMorvFieldDescriber* ADescriber) {
  FFieldDescriber = ADescriber;
  if (!ADescriber) return;
  const QString file = SettingsFile();
  pugi::xml_document doc;
  if (!QFileInfo(file).isFile() || !ParseFile(file, doc)) return;

  // A describer without a name gets a null node, so it ends like one without a section:
  // configuration 0 and no field touched.
  const pugi::xml_node element =
      ADescriber->xmlName.isEmpty() ? pugi::xml_node() : doc.document_element().child(ToXml(ADescriber->xmlName).c_str());
  ADescriber->SetActPrintConfig(VarToIntDef(ChildText(element, "ActTabPrintConfig"), 0));

  for (pugi::xml_node f = element.child("Fields").first_child(); f; f = f.next_sibling()) {
    if (f.type() != pugi::node_element) continue;
    TMorvField* field = ADescriber->byDataName(FromXml(f.attribute("DataName").value()));
    if (!field) continue;
    // Counts elements and ignores their names: the first one goes to Print[0] even if it is called
    // Config3.
    int position = 0;
    for (pugi::xml_node c = f.child("TabPrintSettings").first_child(); c && position < kFieldPrintConfigCount;
         c = c.next_sibling()) {
      if (c.type() != pugi::node_element) continue;
      TMorvFieldPrintConfig& config = field->Print[size_t(position++)];
      bool print = false;
      // Text that is missing or no boolean turns printing off. A missing caption likewise becomes
      // empty, while a missing width keeps what GetWidth returns now.
      config.Print = TryTextToBool(ChildText(c, "DoPrint"), print) && print;
      config.FWidth = VarToIntDef(ChildText(c, "mmWidth"), config.GetWidth());
      config.FCaption = ChildText(c, "Caption");
    }
  }
}

// Made on the first call and shared by all callers, so a FileName set through it holds for all of
// them.
TDMFieldSettings& DMFieldSettings() {
  static TDMFieldSettings instance;
  return instance;
}

}  // namespace morv
