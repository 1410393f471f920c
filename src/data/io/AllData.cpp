#include "data/io/AllData.h"

#include <QFile>
#include <QFileInfo>

#include "data/io/DocumentSave.h"
#include "data/io/FileStamp.h"
#include "data/io/IOXML.h"
#include "framework/FileUtils.h"
#include "framework/XMLUtils.h"

namespace morv {

namespace {

// Collects pugixml's output.
struct TAllDataWriter : pugi::xml_writer {
  QByteArray bytes;
  void write(const void* data, size_t size) override {
    bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
  }
};

}  // namespace

TAllData::TAllData()
    : FDataVersion(std::make_shared<TMorvDataVersion>(this)), FEventFIFO(std::make_unique<TqorEventFIFO>()) {}

TAllData::TAllData(TBaseData* AOwner, const QString& ANodeName)
    : TBaseData(AOwner, ANodeName),
      FDataVersion(std::make_shared<TMorvDataVersion>(this)),
      FEventFIFO(std::make_unique<TqorEventFIFO>()) {}

TAllData::~TAllData() = default;

TMorvDataDomain TAllData::GetDataDomain() const { return TDataVersionUtils::DataDomainOfName(GetDataName()); }

bool TAllData::ReadFromXML(const QString& AFileName) {
  QByteArray text;
  TFileStamp stamp;  // taken before the parse works on the text in place
  QString error;
  const TStampedRead read = ReadStampedFile(AFileName, text, stamp, &error);
  if (read == TStampedRead::srNoFile) return false;
  try {
    if (read == TStampedRead::srError) throw EDataFileError(AFileName + QStringLiteral(": ") + error);
    pugi::xml_document doc;
    bool partKept = false;
    try {
      TMorvIOXML::ParseInPlace(doc, text, AFileName, &partKept);
    } catch (const EDataFileError&) {
      // a file cut short: what stands before the fault is read, so that the
      // read-only document shows it; the fault is still the load's result
      if (partKept) {
        try {
          ReadFromXML(doc.document_element());
        } catch (const std::exception&) {
          // what the read got so far stays; the parse fault is reported
        }
      }
      throw;
    }
    ReadFromXML(doc.document_element());
    SetFileStamp(stamp);
  } catch (...) {
    // a document that failed to load, or loaded only part-way, is never
    // saved over the file it came from
    SetReadOnly(true);
    throw;
  }
  SetModified(false);
  return true;
}

void TAllData::ReadFromXML(pugi::xml_node xRoot) {
  TDataVersionUtils::ReadRootFromXML(*this, *FDataVersion, xRoot);
}

void TAllData::ReadFromXMLPart(const QString& AFileName) {
  if (!QFileInfo(AFileName).isFile()) return;
  // the head only: the text up to the end of "DataB", closed again
  QByteArray text = TMorvIOXML::ReadHeadText(AFileName);
  pugi::xml_document doc;
  TMorvIOXML::ParseInPlace(doc, text, AFileName);
  const pugi::xml_node root = doc.document_element();
  FDataVersion->SetFileVersion(QString::fromUtf8(root.attribute("V").value()));
  for (int i = 0; i < ChildCount(); ++i) ChildDatas().Items(i)->ReadFromXMLNode(root, -1);
  SetModified(false);
}

void TAllData::AfterReadData() { SetModified(false); }

void TAllData::SaveToXML(const QString& AFileName) {
  if (GetReadOnly()) throw EDataReadOnly(GetDataName());
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child("Version");
  root.append_attribute("V") = ToXml(FDataVersion->GetCurrentVersion()).c_str();
  TDataVersionUtils::SaveRootToXML(*this, root);
  TAllDataWriter writer;
  doc.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
  const QByteArray& text = writer.bytes;
  // the lock, the check for another program's change, the write; the old
  // file stays when anything fails
  SaveDocumentFileOrRaise(this, AFileName, text);
  SetModified(false);
}

void TAllData::SaveToXML(pugi::xml_node xRoot) {
  if (GetReadOnly()) throw EDataReadOnly(GetDataName());
  TDataVersionUtils::SaveRootToXML(*this, xRoot);
}

double TAllData::VersionD() const { return TDataVersionUtils::VersionD(FDataVersion->FileVersion()); }

}  // namespace morv
