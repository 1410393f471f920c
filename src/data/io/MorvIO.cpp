#include "data/io/UnreadValues.h"
#include "data/io/MorvIO.h"

#include "data/io/FileEncoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <pugixml.hpp>


#include "data/io/DocumentKind.h"
#include "data/io/AllData.h"
#include "data/io/DataPaths.h"
#include "data/io/DataXML.h"
#include "data/node/DataUtils.h"
#include "data/catalogue/DataVersion.h"
#include "data/io/FileInfo.h"
#include "data/io/FileStamp.h"
#include "data/io/IOXML.h"
#include "data/io/MainData.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "data/io/WelderUpgrade.h"
#include "framework/FileUtils.h"
#include "framework/XMLUtils.h"

namespace morv {

namespace {

QString IOExceptionText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// AName in AFolder when it is a plain name; a clear error otherwise.
QString FileInDataFolder(const QString& AFolder, const QString& AName) {
  if (AFolder.isEmpty()) throw EDataError(QStringLiteral("The data folder is not set"));
  QString error;
  const QString full = TDataPaths::FileInFolder(AFolder, AName, &error);
  if (full.isEmpty()) throw EDataError(error);
  return full;
}

QString RowFileName(const TBaseData* ARow) {
  const TValueData* v = ARow ? ARow->ValueD(QStringLiteral("FileName")) : nullptr;
  return v ? v->GetS() : QString();
}

}  // namespace


// ------------------------------------------------------------ names

QString TMorvIO::FullFileNameWPS(const QString& AFileNameOnly) {
  return FileInDataFolder(SC_PLAN_DIR, AFileNameOnly);
}

QString TMorvIO::FullFileNameWPQR(const QString& AFileNameOnly) {
  return FileInDataFolder(SC_WPQR_DIR, AFileNameOnly);
}

// ------------------------------------------------------------ welder register

namespace {

// From this size on a file's parse takes its memory from the arena: a
// smaller one would hold a chunk of 2 MiB for a tree of less. The read
// lets go of the file's elements as it goes, and only the arena gives that
// memory back to the system at once (the nodes are not made from the heap).
constexpr qint64 kArenaFileSize = qint64(parsememory::kChunkSize);

// The whole of AFile into ABuffer; raises EDataFileError when it can't be
// read. A file that grows while it is read is read to its end.
void ReadWholeFile(QFile& AFile, parsememory::TPageBuffer& ABuffer) {
  const QString& name = AFile.fileName();
  const auto fail = [&] { throw EDataFileError(name + QStringLiteral(": ") + AFile.errorString()); };
  // one byte more than the size tells the end of the file from a grown one
  if (!ABuffer.Reserve(static_cast<std::size_t>(std::max<qint64>(AFile.size(), 0)) + 1)) throw std::bad_alloc();
  for (;;) {
    if (ABuffer.size() == ABuffer.capacity() && !ABuffer.Reserve(ABuffer.capacity() * 2)) throw std::bad_alloc();
    const qint64 got = AFile.read(ABuffer.data() + ABuffer.size(),
                                  static_cast<qint64>(ABuffer.capacity() - ABuffer.size()));
    if (got < 0) fail();
    if (got == 0) break;
    ABuffer.SetSize(ABuffer.size() + static_cast<std::size_t>(got));
  }
  if (AFile.error() != QFileDevice::NoError) fail();
}

}  // namespace

void ParseDocumentFile(TParsedFile& AParsed) {
  const QString& name = AParsed.FileName;
  try {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
      throw EDataFileError(name + QStringLiteral(": ") + file.errorString());
    std::optional<parsememory::TArenaScope> arena;
    const bool big = file.size() >= kArenaFileSize;
    // the first page (the root) apart: the read frees the chunks around it
    if (big) arena.emplace(true);
    ReadWholeFile(file, AParsed.Text);
    AParsed.Stamp = TFileStamp::Of(name, QByteArrayView(AParsed.Text.data(), qsizetype(AParsed.Text.size())));
    // the parse reads UTF-8: a file that declares ISO-8859-1 is turned into
    // it; bytes of any other file that are no UTF-8 make it read-only
    // (counted from the file's start, before anything is dropped)
    if (isLatin1Encoding(DeclaredXmlEncoding(AParsed.Text.data(), AParsed.Text.size()))) {
      const std::size_t size = Latin1Utf8Size(AParsed.Text.data(), AParsed.Text.size());
      if (size != AParsed.Text.size()) {
        if (!AParsed.Text.Reserve(size)) throw std::bad_alloc();
        AParsed.Text.SetSize(Latin1ToUtf8InPlace(AParsed.Text.data(), AParsed.Text.size(), AParsed.Text.capacity()));
      }
    } else {
      AParsed.BadBytes = XmlEncodingError(AParsed.Text.data(), AParsed.Text.size(), name, false);
    }
    AParsed.Text.SetSize(TMorvIOXML::DropInvalidControlChars(AParsed.Text.data(), AParsed.Text.size()));
    TMorvIOXML::NoteFileParsed();
    const pugi::xml_parse_result parsed =
        AParsed.Doc.load_buffer_inplace(AParsed.Text.data(), AParsed.Text.size(),
                                        pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
      throw EDataFileError(name + QStringLiteral(": no valid XML (") + QString::fromUtf8(parsed.description()) +
                           QStringLiteral(" at byte ") + QString::number(parsed.offset) + u')');
    if (!AParsed.Doc.document_element()) throw EDataFileError(name + QStringLiteral(": the document is empty"));
    if (const QString deep = XmlDepthError(AParsed.Doc, name); !deep.isEmpty()) throw EDataFileError(deep);
    TXMLUpgrader::Execute(AParsed.Doc, name);
  } catch (const std::exception& e) {
    AParsed.Error = IOExceptionText(e);
    if (AParsed.Error.isEmpty()) AParsed.Error = name;
  }
}

namespace {

// The root's file record and nodes from AParsed; with AParsed null the file
// is parsed here, once the file state says it can be read.
void LoadDocument(TBaseData* AData, const QString& AFileName, TParsedFile* AParsed, TIOFileResult& AResult,
                  TLoadFileOptions AOptions) {
  AResult.SetResult(AFileName, TIOFileResultType::iorOK);
  AResult.FUnread.clear();
  auto* main = dynamic_cast<IMainData*>(AData);
  if (!main) return;
  // a root with IMainData keeps its file record: a programming error otherwise
  TFileInfo& info = dynamic_cast<IFileInfo&>(*AData).GetFileInfo();
  info.SetFileName(AFileName);

  TMorvIOUtils::OpenFileStream(info, TMorvIOUtils::TFilePossibleOpenMode::omRead, AResult);
  if (AResult.isError() || info.FileState() < TFileState::fsNew) return;
  info.ReleaseFileStream();

  std::optional<TParsedFile> own;
  const auto parseHere = [&] {
    own.emplace();
    own->FileName = AFileName;
    ParseDocumentFile(*own);
    AParsed = &*own;
    if (!AParsed->Error.isEmpty())
      AResult.SetResult(AFileName, TIOFileResultType::iorErrorLoadingXml, AParsed->Error);
  };
  if (AParsed) {
    if (!AParsed->Error.isEmpty())
      AResult.SetResult(AFileName, TIOFileResultType::iorErrorLoadingXml, AParsed->Error);
  } else {
    parseHere();
  }
  if (!AResult.isError()) {
    // what the read could not read, kept as the file holds it
    const TUnreadScope unread;
    try {
      // each welder's elements go once read: pugixml's tree and ours are
      // never both whole (the file's buffer stays until the end)
      const parsememory::TFreeReadScope freeing;
      main->ReadFromXML(AParsed->Doc.document_element());
    } catch (const std::exception& e) {
      AResult.SetResult(AFileName, TIOFileResultType::iorErrorReadingXml, IOExceptionText(e));
    }
    // a file that can't be parsed whole is not read: the read is not ended
    if (AResult.FResultType != TIOFileResultType::iorErrorLoadingXml) main->AfterReadData();
    AResult.FUnread = unread.Lines();
    // bytes the file's encoding does not allow: shown as read, never saved
    // over the file (each would be written as a replacement character)
    if (!AResult.isError() && !AParsed->BadBytes.isEmpty())
      AResult.SetResult(AFileName, TIOFileResultType::iorErrorLoadingXml, AParsed->BadBytes);
  }
  if (AResult.isError()) {
    // what was read (if anything) is not the whole file: it must never be
    // written back over it
    info.SetFileState(TFileState::fsError);
  } else if (AOptions.testFlag(TLoadFileOption::loReadOnly)) {
    info.SetFileState(TFileState::fsReadOnly);
  }
  if (!AResult.isError()) AData->SetFileStamp(AParsed->Stamp);
}

}  // namespace

void LoadParsedFile(TBaseData* AData, TParsedFile& AParsed, TIOFileResult& AResult, TLoadFileOptions AOptions) {
  LoadDocument(AData, AParsed.FileName, &AParsed, AResult, AOptions);
}

void TMorvIO::LoadFromFile(TBaseData* AData, const QString& AFileName, TIOFileResult& AResult,
                           TLoadFileOptions AOptions) {
  AResult.SetResult(AFileName, TIOFileResultType::iorOK);
  if (!QFileInfo(AFileName).isFile()) {
    AResult.SetResult(AFileName, TIOFileResultType::iorFileNotExists);
    return;
  }
  LoadDocument(AData, AFileName, nullptr, AResult, AOptions);
}

// ------------------------------------------------------------ WPS and WPQR

bool TMorvIO::SaveWPS(TBaseData* AWPS, const QString& AFileName) {
  auto* doc = dynamic_cast<TAllData*>(AWPS);
  if (!doc) throw EDataError(QStringLiteral("No WPS document to save"));
  TBaseData* row = TMorvDataUtils::GetParent(AWPS, QStringLiteral("WPSFileData"));
  if (!row)
    throw EDataError(QStringLiteral("The WPS belongs to no row of the WPS list and has no file name"));
  const QString fileName = AFileName.isEmpty() ? FullFileNameWPS(RowFileName(row)) : AFileName;
  if (doc->GetReadOnly()) throw EDataReadOnly(doc->GetDataName());
  QDir().mkpath(SC_PLAN_DIR);
  doc->SaveToXML(fileName);
  return true;
}

bool TMorvIO::SaveWPQR(TBaseData* AWPQRData, const QString& AFileName) {
  TBaseData* row = TMorvDataUtils::GetParent(AWPQRData, QStringLiteral("WPQRFile"));
  if (!row) return false;
  const QString fileName = AFileName.isEmpty() ? FullFileNameWPQR(RowFileName(row)) : AFileName;
  return TMorvIOXML::SaveToFile(AWPQRData, fileName);
}

}  // namespace morv
