#include "data/io/MorvIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <exception>
#include <new>
#include <optional>
#include <pugixml.hpp>

#include <fcntl.h>
#include <unistd.h>

#include "data/io/DocumentKind.h"
#include "data/io/AllData.h"
#include "data/io/DataPaths.h"
#include "data/io/DataXML.h"
#include "data/node/DataUtils.h"
#include "data/node/NodePool_p.h"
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
// From this size on the node memory is made ready beside the read.
constexpr qint64 kNodeMemoryFileSize = 4 * qint64(parsememory::kChunkSize);
// Node memory per 100 bytes of a register file, as measured on one of
// 5,000 welders (85.8 MB, whose nodes take some 300 MB).
constexpr std::size_t kNodeBytesPer100 = 350;
// How far the node memory made ready runs ahead of the nodes made: all of
// it at once was a third of the peak of a big register's load, alive
// beside the whole parsed file.
constexpr std::size_t kNodeMemoryAhead = 8 * parsememory::kChunkSize;
constexpr std::chrono::milliseconds kNodeMemoryPoll{2};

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

// Reads the head and the tail of a file of ASize bytes into ABuffer (of
// that size), leaving the bytes between them to the feed (ARange); false
// when the file can't be read so (it changed size, or a read failed), and
// is read whole.
bool ReadEnds(QFile& AFile, parsememory::TPageBuffer& ABuffer, std::size_t ASize, splitparse::TFileRange& ARange) {
  const splitparse::TSizes& sizes = splitparse::Sizes();
  const std::size_t head = std::min(ASize, sizes.headRead);
  const std::size_t tail = std::max(head, ASize - std::min(ASize, sizes.tailRead));
  char end = 0;
  if (!ABuffer.Reserve(ASize + 1) || !splitparse::ReadFileRange(AFile.handle(), ABuffer.data(), 0, head) ||
      !splitparse::ReadFileRange(AFile.handle(), ABuffer.data(), tail, ASize) ||
      ::pread(AFile.handle(), &end, 1, off_t(ASize)) != 0)
    return false;
  ABuffer.SetSize(ASize);
  ARange = {-1, head, tail};
  return true;
}

// The node memory a register file of AFileSize bytes takes once read.
std::size_t NodeBytesFor(qint64 AFileSize) { return static_cast<std::size_t>(AFileSize) / 100 * kNodeBytesPer100; }

// Keeps kNodeMemoryAhead of node memory ready until ABytes were made ready
// or AStop is asked.
void MakeNodeMemoryReady(std::stop_token AStop, std::size_t ABytes) {
  for (std::size_t mapped = 0; mapped < ABytes && !AStop.stop_requested();) {
    mapped += nodepool::Reserve(std::min(kNodeMemoryAhead, ABytes - mapped), AStop);
    std::this_thread::sleep_for(kNodeMemoryPoll);
  }
}

// The nodes' memory of a big file made ready on a thread of its own while
// the GUI thread makes the nodes, a little ahead of them; beside the parse
// it competed with the parse and the worker had to wait for it.
void StartNodeMemory(TParsedFile& AParsed) {
  const auto size = qint64(AParsed.Text.size());
  if (size >= kNodeMemoryFileSize && nodepool::NodesArePooled())
    AParsed.NodeMemory = std::jthread(MakeNodeMemoryReady, NodeBytesFor(size));
}

// Whether AParsed's text holds one of ALists as the list to parse it apart
// at (ASplit); with bytes of AUnread still to read, only the text's ends
// are looked at.
bool FindSplit(const TParsedFile& AParsed, const QStringList& ALists, const splitparse::TFileRange& AUnread,
               splitparse::TListSplit& ASplit) {
  const bool ends = AUnread.from < AUnread.to;
  return splitparse::FindListSplit(AParsed.Text.data(), AParsed.Text.size(), ASplit,
                                   ends ? AUnread.from : ~std::size_t(0), ends ? AUnread.to : 0) &&
         ALists.contains(QString::fromStdString(ASplit.listName));
}

// Parses the frame of ASplit and starts the feed of its list's items
// (data/io/SplitParse.h), which reads the bytes of AUnread from AFile
// first; false, with AParsed as it was, when the frame does not parse whole
// or is not of the shape the split showed.
bool StartSplit(TParsedFile& AParsed, const splitparse::TListSplit& ASplit, QFile& AFile,
                splitparse::TFileRange AUnread) {
  if (AUnread.from < AUnread.to) {
    // its own descriptor, not handed to a program started meanwhile
    AUnread.file = ::fcntl(AFile.handle(), F_DUPFD_CLOEXEC, 0);
    if (AUnread.file < 0) return false;
  }
  // the feed's thread starts while the frame is parsed, and waits for it
  // the items lie two below the document: in its element's list
  auto feed = std::make_unique<splitparse::TItemFeed>(AParsed.Text.data(), AParsed.Text.size(), ASplit, 2,
                                                      AParsed.FileName, AUnread);
  std::string& frame = AParsed.Frame;
  frame = splitparse::FrameOf(AParsed.Text.data(), AParsed.Text.size(), ASplit);
  frame.resize(TMorvIOXML::DropInvalidControlChars(frame.data(), frame.size()));
  pugi::xml_document& doc = AParsed.Doc;
  const auto refuse = [&] {
    doc.reset();
    frame.clear();
    return false;
  };
  if (!doc.load_buffer_inplace(frame.data(), frame.size(), pugi::parse_default, pugi::encoding_utf8)) return refuse();
  const pugi::xml_node root = doc.document_element();
  if (!root || !XmlDepthError(doc, AParsed.FileName).isEmpty() || TXMLUpgrader::Needed(root, AParsed.FileName))
    return refuse();
  // the list is the element's last child and its only one of that name,
  // so the list's read finds it
  const pugi::xml_node list = root.last_child();
  if (list.type() != pugi::node_element || list.first_child() || std::string_view(list.name()) != ASplit.listName ||
      root.child(list.name()) != list)
    return refuse();
  AParsed.ItemList = list;
  TMorvIOXML::NoteFileParsed();
  feed->Go();
  AParsed.Items = std::move(feed);
  return true;
}

}  // namespace

void ParseDocumentFile(TParsedFile& AParsed, const QStringList& ASplitLists) {
  const QString& name = AParsed.FileName;
  try {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
      throw EDataFileError(name + QStringLiteral(": ") + file.errorString());
    std::optional<parsememory::TArenaScope> arena;
    const bool big = file.size() >= kArenaFileSize;
    // the first page (the root) apart: the read frees the chunks around it
    if (big) arena.emplace(true);
    const auto size = std::size_t(std::max<qint64>(file.size(), 0));
    const bool mayBeSplit = !ASplitLists.isEmpty() && size >= splitparse::Sizes().minFile;
    // a file that may be parsed apart is read at its ends first: the feed
    // reads the bytes between them (unread), and parses them
    splitparse::TFileRange unread;
    if (!mayBeSplit || !ReadEnds(file, AParsed.Text, size, unread)) ReadWholeFile(file, AParsed.Text);
    // the bytes between the ends, read here: a failed read reads the whole
    // file again, which reports it
    const auto readRest = [&] {
      if (unread.from < unread.to &&
          !splitparse::ReadFileRange(file.handle(), AParsed.Text.data(), unread.from, unread.to)) {
        AParsed.Text.SetSize(0);
        file.seek(0);
        ReadWholeFile(file, AParsed.Text);
      }
      unread = {};
    };
    if (mayBeSplit) {
      splitparse::TListSplit split;
      bool found = FindSplit(AParsed, ASplitLists, unread, split);
      if (!found && unread.from < unread.to) {
        // the list may lie beyond the ends: looked for in the whole file
        readRest();
        found = FindSplit(AParsed, ASplitLists, unread, split);
      }
      if (found && StartSplit(AParsed, split, file, unread)) {
        StartNodeMemory(AParsed);
        return;
      }
      readRest();
    }
    AParsed.Stamp = TFileStamp::Of(name, QByteArrayView(AParsed.Text.data(), qsizetype(AParsed.Text.size())));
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
    StartNodeMemory(AParsed);
  } catch (const std::exception& e) {
    AParsed.Error = IOExceptionText(e);
    if (AParsed.Error.isEmpty()) AParsed.Error = name;
  }
}

namespace {

// The XML names of AData's item lists with elements of their own: the lists
// a big file may be parsed apart for.
QStringList SplitListsOf(const TBaseData* AData) {
  QStringList names;
  const TChildList& made = AData->MadeChildren();
  for (int i = 0; i < made.Count(); ++i)
    if (const TBaseData* list = made.Items(i); TDataIOUtils::IsItemList(list) && !list->GetXMLName().isEmpty())
      names.append(TDataIOUtils::GetXMLSaveName(list));
  return names;
}

// The root's file record and nodes from AParsed; with AParsed null the file
// is parsed here, once the file state says it can be read.
void LoadDocument(TBaseData* AData, const QString& AFileName, TParsedFile* AParsed, TIOFileResult& AResult,
                  TLoadFileOptions AOptions) {
  AResult.SetResult(AFileName, TIOFileResultType::iorOK);
  auto* main = dynamic_cast<IMainData*>(AData);
  if (!main) return;
  // a root with IMainData keeps its file record: a programming error otherwise
  TFileInfo& info = dynamic_cast<IFileInfo&>(*AData).GetFileInfo();
  info.SetFileName(AFileName);

  TMorvIOUtils::OpenFileStream(info, TMorvIOUtils::TFilePossibleOpenMode::omRead, AResult);
  if (AResult.isError() || info.FileState() < TFileState::fsNew) return;
  info.ReleaseFileStream();

  std::optional<TParsedFile> own;
  const auto parseHere = [&](const QStringList& ASplitLists) {
    own.reset();
    own.emplace();
    own->FileName = AFileName;
    ParseDocumentFile(*own, ASplitLists);
    AParsed = &*own;
    if (!AParsed->Error.isEmpty())
      AResult.SetResult(AFileName, TIOFileResultType::iorErrorLoadingXml, AParsed->Error);
  };
  // reads the parsed root; true when a file parsed apart turned out not to
  // split as its frame showed, and must be read again whole
  const auto read = [&] {
    try {
      // each welder's elements go once read: pugixml's tree and ours are
      // never both whole (the file's buffer stays until the end)
      const parsememory::TFreeReadScope freeing;
      std::optional<splitparse::TFeedScope> feed;
      if (AParsed->Items) feed.emplace(AParsed->Items.get(), AParsed->ItemList);
      main->ReadFromXML(AParsed->Doc.document_element());
      return AParsed->Items && !AParsed->Items->reader;
    } catch (const splitparse::ESplitRead&) {
      return true;
    } catch (const std::exception& e) {
      AResult.SetResult(AFileName, TIOFileResultType::iorErrorReadingXml, IOExceptionText(e));
      return false;
    }
  };
  if (AParsed) {
    if (!AParsed->Error.isEmpty())
      AResult.SetResult(AFileName, TIOFileResultType::iorErrorLoadingXml, AParsed->Error);
  } else {
    parseHere(SplitListsOf(AData));
  }

  if (!AResult.isError()) {
    if (read()) {
      if (TBaseListBBase* list = AParsed->Items->reader) list->Clear();
      parseHere({});
      if (!AResult.isError()) read();
    }
    // a file that can't be parsed whole is not read: the read is not ended
    if (AResult.FResultType != TIOFileResultType::iorErrorLoadingXml) main->AfterReadData();
  }
  // the stamp of a file parsed apart is made beside the read, and done
  // with its last piece (which a read that failed may never have taken)
  if (AParsed->Items && !AResult.isError()) AParsed->Stamp = AParsed->Items->Stamp();
  // what the node memory made ready beforehand and the load did not take;
  // a reserve still running is stopped, not waited for
  if (AParsed->NodeMemory.joinable()) {
    AParsed->NodeMemory.request_stop();
    AParsed->NodeMemory.join();
  }
  if (AParsed->Text.size() >= std::size_t(kNodeMemoryFileSize)) nodepool::Trim();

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
