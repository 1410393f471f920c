#include "data/io/IOXML.h"

#include "data/io/FileEncoding.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>

#include "data/io/AllData.h"
#include "data/io/DataXML_p.h"
#include "data/io/DocumentSave.h"
#include "data/io/FileStamp.h"
#include "data/catalogue/DataVersion.h"
#include "data/io/MainData.h"
#include "data/io/ParseMemory.h"
#include "data/node/BaseData.h"
#include "framework/FileUtils.h"
#include "framework/XMLUtils.h"

namespace morv {

namespace {

const QByteArray kHeadEnd = QByteArrayLiteral("</DataB>");
constexpr qsizetype kHeadBlockSize = 512;
constexpr qsizetype kBlockMax = 520;

// Collects pugixml's output. The buffer grows geometrically: appending
// alone would copy the whole text again for every chunk.
struct TByteWriter : pugi::xml_writer {
  QByteArray bytes;
  void write(const void* data, size_t size) override {
    const qsizetype n = static_cast<qsizetype>(size);
    if (bytes.capacity() - bytes.size() < n) bytes.reserve(qMax(2 * bytes.capacity(), bytes.size() + n));
    bytes.append(static_cast<const char*>(data), n);
  }
};

QString ExceptionText(const std::exception& e) { return QString::fromUtf8(e.what()); }

std::atomic<int> gFilesParsed{0};


void AddDeclaration(pugi::xml_document& ADoc) {
  pugi::xml_node decl = ADoc.prepend_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
}

pugi::xml_node AddRoot(pugi::xml_document& ADoc, const char* AName, const QString& AVersion) {
  pugi::xml_node root = ADoc.append_child(AName);
  root.append_attribute("V") = AVersion.toUtf8().constData();
  return root;
}

// ------------------------------------------------------------ failed loads

QString NormalPath(const QString& AFileName) {
  return AFileName.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(AFileName).absoluteFilePath());
}

// A successful load lifts what a failed one set.
void ClearLoadFailed(TBaseData* AData) {
  if (auto* info = dynamic_cast<IFileInfo*>(AData)) {
    TFileInfo& record = info->GetFileInfo();
    if (record.FailedLoadFile().isEmpty()) return;
    if (record.FileState() == TFileState::fsError) record.SetFileState(record.StateBeforeFailedLoad());
    record.ClearFailedLoad();
    return;
  }
  if (AData->FailedLoadFile().isEmpty()) return;
  if (auto* main = dynamic_cast<IMainData*>(AData); main && AData->FailedLoadMadeReadOnly())
    main->SetReadOnly(false);
  AData->ClearFailedLoad();
}

// Whether AData must not be written over AFileName: it came from a load of
// that file that failed, it came from a newer data version, or it is a
// read-only document root.
bool RefusesSave(const TBaseData* AData, const QString& AFileName) {
  if (TMorvIOXML::isLoadFailed(AData, AFileName)) return true;
  if (auto* fdv = dynamic_cast<const IFileDataVersion*>(AData); fdv && fdv->GetDataVersion())
    if (fdv->GetDataVersion()->GetVersionCheckResult() == TDataVersionCheckResult::vrFileDataNotCompatible)
      return true;
  if (auto* info = dynamic_cast<const IFileInfo*>(AData))
    return info->GetFileInfo().FileState() == TFileState::fsError;
  if (auto* main = dynamic_cast<const IMainData*>(AData)) return main->GetReadOnly();
  return false;
}

}  // namespace

// ------------------------------------------------------------ documents

TMorvIOXML::TXmlDoc TMorvIOXML::CreateXmlDoc() { return std::make_unique<pugi::xml_document>(); }

QByteArray TMorvIOXML::DocumentToBytes(const pugi::xml_document& ADoc) {
  TByteWriter writer;
  ADoc.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
  return writer.bytes;
}

namespace {

// The root element of a document's file and its version; false for a data
// name without one.
bool RootOfSave(IFileDataVersion* AFileDataVersion, const char*& ARootName, QString& AVersion) {
  if (!AFileDataVersion) return false;
  const QString& name = AFileDataVersion->GetDataName();
  const IDataVersion* version = AFileDataVersion->GetDataVersion();
  const QString current = version ? version->GetCurrentVersion() : QString();
  ARootName = "morvanex";
  if (name == u"WPSFileDataList" || name == u"WPQRData") {
    AVersion = current;
  } else if (name == u"WPQRFileList" || name == u"WPQRFile") {
    AVersion = QStringLiteral("8.0");
  } else if (name == u"AllQualiData") {
    ARootName = "Version";
    AVersion = current;
  } else {
    return false;
  }
  return true;
}

QString NoRootText(IFileDataVersion* AFileDataVersion) {
  return QStringLiteral("No root element for the data \"") + AFileDataVersion->GetDataName() +
         QStringLiteral("\"");
}

}  // namespace

pugi::xml_node TMorvIOXML::PrepareXmlDocForSave(IFileDataVersion* AFileDataVersion,
                                                pugi::xml_document& ADoc) {
  AddDeclaration(ADoc);
  // data without a version of its own: the root SaveToFile gives it
  if (!AFileDataVersion) return AddRoot(ADoc, "morvanex", QStringLiteral("8.0"));
  const char* rootName = nullptr;
  QString version;
  if (!RootOfSave(AFileDataVersion, rootName, version)) return {};
  return AddRoot(ADoc, rootName, version);
}

// ------------------------------------------------------------ loading

int TMorvIOXML::FilesParsed() { return gFilesParsed.load(); }

void TMorvIOXML::NoteFileParsed() { ++gFilesParsed; }

void TMorvIOXML::ParseInPlace(pugi::xml_document& ADoc, QByteArray& AText, const QString& AFileName,
                              bool* APartKept) {
  NoteFileParsed();
  if (APartKept) *APartKept = false;
  // looked at before the parse, which works on the text in place (the
  // parser turns a text that declares ISO-8859-1 into UTF-8 itself)
  const QString badBytes = XmlEncodingError(AText.constData(), static_cast<size_t>(AText.size()), AFileName, true);
  const pugi::xml_parse_result res = ADoc.load_buffer_inplace(AText.data(), static_cast<size_t>(AText.size()),
                                                              pugi::parse_default, pugi::encoding_auto);
  if (!res && APartKept)
    *APartKept = ADoc.document_element() && XmlDepthError(ADoc, AFileName).isEmpty();
  if (!res)
    throw EDataFileError(AFileName + QStringLiteral(": no valid XML (") +
                         QString::fromUtf8(res.description()) + QStringLiteral(" at byte ") +
                         QString::number(res.offset) + QStringLiteral(")"));
  if (const QString deep = XmlDepthError(ADoc, AFileName); !deep.isEmpty()) throw EDataFileError(deep);
  if (!badBytes.isEmpty()) {
    // read like a damaged file: what the document holds is shown, read-only
    if (APartKept) *APartKept = true;
    throw EDataFileError(badBytes);
  }
}

void TMorvIOXML::LoadFromFile(TBaseData* AData, const QString& AFileName, TIOFileResult& AResult,
                              TLoadFileOption AOption) {
  AResult.SetResult(AFileName, TIOFileResultType::iorOK);
  // a whole load finds out itself whether the file is there
  if (AOption != TLoadFileOption::loAll && !QFileInfo(AFileName).isFile()) {
    AResult.SetResult(AFileName, TIOFileResultType::iorFileNotExists);
    return;
  }
  switch (AOption) {
    case TLoadFileOption::loAll:
      LoadWhole(AData, AFileName, AResult, true);
      break;
    case TLoadFileOption::loPart:
      try {
        LoadFromFilePart(AData, AFileName);
      } catch (const std::exception& e) {
        // loads never raise: a failed head read is reported like a failed load
        AResult.SetResult(AFileName, TIOFileResultType::iorFileReadError, ExceptionText(e));
        MarkLoadFailed(AData, AFileName);
      }
      break;
    case TLoadFileOption::loReadOnly:
      break;
  }
}

bool TMorvIOXML::LoadRebuildable(TBaseData* AData, const QString& AFileName, TIOFileResult& AResult) {
  return LoadWhole(AData, AFileName, AResult, false);
}

bool TMorvIOXML::LoadWhole(TBaseData* AData, const QString& AFileName, TIOFileResult& AResult,
                           bool AMarkUnreadable) {
  AResult.SetResult(AFileName, TIOFileResultType::iorOK);
  QByteArray text;
  TFileStamp stamp;  // taken before the parse works on the text in place
  QString error;
  const TStampedRead read = ReadStampedFile(AFileName, text, stamp, &error);
  if (read == TStampedRead::srNoFile) {
    AResult.SetResult(AFileName, TIOFileResultType::iorFileNotExists);
    return false;
  }
  if (!AData) return false;
  TXmlDoc doc = CreateXmlDoc();
  try {
    if (read == TStampedRead::srError) throw EDataFileError(AFileName + QStringLiteral(": ") + error);
    ParseInPlace(*doc, text, AFileName);
  } catch (const std::exception& e) {
    AResult.SetResult(AFileName, TIOFileResultType::iorFileReadError, ExceptionText(e));
    if (AMarkUnreadable) MarkLoadFailed(AData, AFileName);
    return false;
  }
  try {
    const pugi::xml_node root = doc->document_element();
    if (CheckDataVersion(root, AData) == TDataVersionCheckResult::vrFileDataNotCompatible) {
      // a file of a newer program: nothing is read, and nothing may be
      // written back over it in the older format
      AResult.SetResult(AFileName, TIOFileResultType::iorFileDataWrongVersion);
      MarkLoadFailed(AData, AFileName);
      return true;
    }
    AData->ReadFromXMLNode(root, -1);
    // what stands beside the document's element goes back with a save
    AData->KeepXmlBeside(root);
    ClearLoadFailed(AData);
    AData->SetFileStamp(stamp);
  } catch (const std::exception& e) {
    AResult.SetResult(AFileName, TIOFileResultType::iorFileReadError, ExceptionText(e));
    MarkLoadFailed(AData, AFileName);
  }
  return true;
}

QByteArray TMorvIOXML::ReadHeadText(const QString& AFileName) {
  QFile file(AFileName);
  if (!file.open(QIODevice::ReadOnly))
    throw EDataFileError(AFileName + QStringLiteral(": ") + file.errorString());
  QByteArray text;
  qsizetype headEnd = -1;
  for (;;) {
    QByteArray block = file.read(kHeadBlockSize);
    if (block.isEmpty()) break;
    if (static_cast<uchar>(block.back()) & 0x80) {
      // inside or at the end of a multi-byte character: take its remaining
      // continuation bytes and give back the byte that starts the next one
      char c;
      while (block.size() < kBlockMax && file.getChar(&c)) {
        if ((static_cast<uchar>(c) & 0xC0) != 0x80) {
          file.ungetChar(c);
          break;
        }
        block.append(c);
      }
    }
    const qsizetype from = qMax<qsizetype>(0, text.size() - kHeadEnd.size() + 1);
    text.append(block);
    headEnd = text.indexOf(kHeadEnd, from);
    if (headEnd >= 0) break;
  }
  if (headEnd >= 0) {
    text.truncate(headEnd + kHeadEnd.size());
    text.append("\r\n</Version>");
  }
  return text;
}

void TMorvIOXML::LoadFromFilePart(TBaseData* AData, const QString& AFileName) {
  if (!AData || !QFileInfo(AFileName).isFile()) return;
  QByteArray text = ReadHeadText(AFileName);
  pugi::xml_document doc;
  ParseInPlace(doc, text, AFileName);
  const pugi::xml_node root = doc.document_element();
  if (auto* all = dynamic_cast<TAllData*>(AData))
    all->DataVersion().SetFileVersion(QString::fromUtf8(root.attribute("V").value()));
  for (int i = 0; i < AData->ChildCount(); ++i) AData->ChildDatas().Items(i)->ReadFromXMLNode(root, -1);
  AData->SetModified(false);
}

TDataVersionCheckResult TMorvIOXML::CheckDataVersion(const pugi::xml_node& xRoot, TBaseData* AData) {
  auto* fdv = dynamic_cast<IFileDataVersion*>(AData);
  if (!fdv || !fdv->GetDataVersion()) return TDataVersionCheckResult::vrFileDataSame;
  fdv->GetDataVersion()->SetFileVersion(QString::fromUtf8(xRoot.attribute("V").value()));
  return TDataVersionUtils::CheckDataVersion(AData);
}

// ------------------------------------------------------------ saving

bool TMorvIOXML::WriteToXML(TBaseData* AData, pugi::xml_node xNode) {
  if (AData) AData->SaveToXMLNode(xNode);
  return true;
}

bool TMorvIOXML::SaveToFile(TBaseData* AData, const QString& AFileName) {
  if (!AData) throw EDataError(QStringLiteral("No data to save"));
  if (RefusesSave(AData, AFileName)) throw EDataReadOnly(AData->GetDataName());
  const char* rootName = "morvanex";
  QString version = QStringLiteral("8.0");
  if (auto* fdv = dynamic_cast<IFileDataVersion*>(AData))
    // without a root element the file would lose its content
    if (!RootOfSave(fdv, rootName, version)) throw EDataFileError(NoRootText(fdv));
  TXmlDoc doc = CreateXmlDoc();
  AddDeclaration(*doc);
  pugi::xml_node root = AddRoot(*doc, rootName, version);
  const auto writeBeside = [&](bool ABefore) {
    if (const pugi::xml_node kept = AData->KeptXmlBeside(ABefore))
      for (pugi::xml_node e = kept.first_child(); e; e = e.next_sibling()) root.append_copy(e);
  };
  writeBeside(true);
  WriteToXML(AData, root);
  writeBeside(false);
  const QByteArray text = DocumentToBytes(*doc);
  // the lock, the check for another program's change, the write; the old
  // file stays when anything fails
  SaveDocumentFileOrRaise(AData, AFileName, text);
  AData->SetModified(false);
  return true;
}

void TMorvIOXML::SaveToXML(IMainData* AMainData, TXmlDoc& xmlDoc, TIOFileResult& AResult) {
  xmlDoc.reset();
  AResult.SetOK();
  try {
    xmlDoc = CreateXmlDoc();
    auto* fdv = dynamic_cast<IFileDataVersion*>(AMainData);
    if (!fdv) throw EDataError(QStringLiteral("The document has no data version"));
    if (auto* node = dynamic_cast<TBaseData*>(AMainData); node && RefusesSave(node, QString()))
      throw EDataReadOnly(AMainData->GetDataName());
    const pugi::xml_node root = PrepareXmlDocForSave(fdv, *xmlDoc);
    if (!root)
      throw EDataFileError(QStringLiteral("No root element for the data \"") + fdv->GetDataName() +
                           QStringLiteral("\""));
    AMainData->SaveToXML(root);
  } catch (const std::exception& e) {
    AResult.SetResult(QString(), TIOFileResultType::iorErrorWritingXml, ExceptionText(e));
  }
}

namespace {

// The memory of the last register's text, used again by the next save: a
// new buffer of a large register's size is paid in fresh pages, which on
// some machines costs more than writing the text.
QByteArray& RegisterTextBuffer() {
  thread_local QByteArray buffer;
  return buffer;
}

// The welder register's text written straight from its nodes (data/io/
// DataText.cpp), into the buffer of the last one; false where it must be
// built as a tree.
bool RegisterText(IMainData* AMainData, QByteArray& AText) {
  auto* root = dynamic_cast<TMainData*>(AMainData);
  if (!root || root->GetDataName() != u"AllQualiData") return false;
  const char* rootName = nullptr;
  QString version;
  if (!RootOfSave(root, rootName, version)) return false;
  if (RefusesSave(root, QString())) throw EDataReadOnly(root->GetDataName());
  QByteArray& buffer = RegisterTextBuffer();
  // held by nobody else (the last save's text went), it is written over
  buffer.resize(0);
  if (buffer.capacity() == 0)
    if (const TFileStamp* stamp = root->FileStamp(); stamp && stamp->size > 0)
      buffer.reserve(stamp->size + stamp->size / 8);
  if (!dataxml::WriteDocumentText(*root, rootName, version, buffer)) return false;
  AText = buffer;
  return true;
}

}  // namespace

void TMorvIOXML::SaveToText(IMainData* AMainData, QByteArray& AText, TIOFileResult& AResult) {
  AText.clear();
  AResult.SetOK();
  try {
    if (RegisterText(AMainData, AText)) return;
  } catch (const std::exception& e) {
    AResult.SetResult(QString(), TIOFileResultType::iorErrorWritingXml, ExceptionText(e));
    AText.clear();
    return;
  }
  // the document's tree is built in the parse arena (data/io/ParseMemory.h)
  // as a load's is: taken from the general heap in pugixml's pages, every
  // page of a large register's tree was a page fault of its own, most of
  // the save's time; the arena's chunks go back when the tree dies below
  const parsememory::TArenaScope arena;
  TXmlDoc doc;
  SaveToXML(AMainData, doc, AResult);
  if (AResult.isError() || !doc) return;
  // the text in one buffer of the size its file had when it was last read
  // or written: grown by doubling, a large register's was copied and
  // faulted in again at each step
  TByteWriter writer;
  const auto* node = dynamic_cast<const TBaseData*>(AMainData);
  const TFileStamp* stamp = node ? node->FileStamp() : nullptr;
  if (stamp && stamp->size > 0) writer.bytes.reserve(stamp->size + stamp->size / 8);
  doc->save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
  AText = std::move(writer.bytes);
}

namespace {

bool InvalidControlChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u < 0x20) & (u != 0x09) & (u != 0x0A) & (u != 0x0D);
}

// The first byte XML does not allow in [ABegin, AEnd), or AEnd. Files
// almost never hold one: each block of 64 bytes is tested whole, without a
// branch per byte (the compiler makes vector compares of it), and only the
// block that holds one is searched byte by byte.
const char* FindInvalidControlChar(const char* ABegin, const char* AEnd) {
  const char* p = ABegin;
  for (; AEnd - p >= 64; p += 64) {
    unsigned any = 0;
    for (int i = 0; i < 64; ++i) any |= unsigned(InvalidControlChar(p[i]));
    if (any) break;
  }
  return std::find_if(p, AEnd, InvalidControlChar);
}

}  // namespace

void TMorvIOXML::DropInvalidControlChars(QByteArray& AText) {
  const char* const begin = AText.constData();
  // a text without such bytes is not written to (nor detached)
  if (FindInvalidControlChar(begin, begin + AText.size()) == begin + AText.size()) return;
  AText.truncate(static_cast<qsizetype>(DropInvalidControlChars(AText.data(), static_cast<std::size_t>(AText.size()))));
}

std::size_t TMorvIOXML::DropInvalidControlChars(char* AText, std::size_t ASize) {
  char* const end = AText + ASize;
  char* p = const_cast<char*>(FindInvalidControlChar(AText, end));
  if (p == end) return ASize;
  // p is at a byte to drop: move each run of good bytes after it down
  char* out = p;
  while (p != end) {
    ++p;
    const char* next = FindInvalidControlChar(p, end);
    std::memmove(out, p, static_cast<std::size_t>(next - p));
    out += next - p;
    p = const_cast<char*>(next);
  }
  return static_cast<std::size_t>(out - AText);
}

QString TMorvIOXML::ReplaceNoneValidChars(const QString& s) {
  QString r;
  r.reserve(s.size());
  for (const QChar c : s) {
    const char16_t u = c.unicode();
    if (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) continue;
    r.append(c);
  }
  return r;
}

// ------------------------------------------------------------ failed loads

void TMorvIOXML::MarkLoadFailed(TBaseData* AData, const QString& AFileName) {
  if (!AData) return;
  const QString file = NormalPath(AFileName);
  if (auto* info = dynamic_cast<IFileInfo*>(AData)) {
    TFileInfo& record = info->GetFileInfo();
    // a second failure keeps the state from before the first one
    const TFileState before =
        record.FailedLoadFile().isEmpty() ? record.FileState() : record.StateBeforeFailedLoad();
    record.SetFailedLoad(file, before);
    record.SetFileState(TFileState::fsError);
    return;
  }
  bool madeReadOnly = AData->FailedLoadMadeReadOnly();
  if (auto* main = dynamic_cast<IMainData*>(AData); main && !main->GetReadOnly()) {
    main->SetReadOnly(true);
    madeReadOnly = true;
  }
  AData->SetFailedLoad(file, madeReadOnly);
}

bool TMorvIOXML::isLoadFailed(const TBaseData* AData, const QString& AFileName) {
  if (!AData) return false;
  auto* info = dynamic_cast<const IFileInfo*>(AData);
  const QString& failed = info ? info->GetFileInfo().FailedLoadFile() : AData->FailedLoadFile();
  if (failed.isEmpty()) return false;
  return AFileName.isEmpty() || failed == NormalPath(AFileName);
}

}  // namespace morv
