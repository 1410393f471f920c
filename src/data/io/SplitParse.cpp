#include "data/io/SplitParse.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <cstring>
#include <string_view>

#include "data/io/IOXML.h"
#include "data/io/ParseMemory.h"
#include "framework/XMLUtils.h"

namespace morv::splitparse {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A byte that ends an element's name in a tag.
bool endsName(char c) { return isSpace(c) || c == '>' || c == '/'; }

// The position after the first AWhat at or after AFrom, or npos.
std::size_t After(std::string_view AText, std::size_t AFrom, std::string_view AWhat) {
  const std::size_t at = AText.find(AWhat, AFrom);
  return at == std::string_view::npos ? at : at + AWhat.size();
}

// The name that starts at AFrom (after "<" or "</").
std::string_view NameAt(std::string_view AText, std::size_t AFrom) {
  std::size_t end = AFrom;
  while (end < AText.size() && !endsName(AText[end])) ++end;
  return AText.substr(AFrom, end - AFrom);
}

// The position after the ">" that ends the start tag opened at AFrom, with
// whether it closes itself; npos when the tag has no end. Quoted attribute
// values may hold a ">".
std::size_t TagEnd(std::string_view AText, std::size_t AFrom, bool& ASelfClosed) {
  for (std::size_t p = AFrom; p < AText.size(); ++p) {
    const char c = AText[p];
    if (c == '"' || c == '\'') {
      p = AText.find(c, p + 1);
      if (p == std::string_view::npos) return p;
    } else if (c == '>') {
      ASelfClosed = p > AFrom && AText[p - 1] == '/';
      return p + 1;
    }
  }
  return std::string_view::npos;
}

// Skips a comment, CDATA section or processing instruction at AFrom (a
// "<"); false when there is none there. AFrom is then after it, or npos.
bool SkipMarkup(std::string_view AText, std::size_t& AFrom) {
  const std::string_view at = AText.substr(AFrom);
  if (at.starts_with("<!--")) {
    AFrom = After(AText, AFrom + 4, "-->");
  } else if (at.starts_with("<![CDATA[")) {
    AFrom = After(AText, AFrom + 9, "]]>");
  } else if (at.starts_with("<?")) {
    AFrom = After(AText, AFrom + 2, "?>");
  } else {
    return false;
  }
  return true;
}

// The "</" of the end tag that ends at AEnd (after white space), with its
// name; npos when there is none.
// Nothing before AFrom is looked at.
std::size_t EndTagBefore(std::string_view AText, std::size_t AEnd, std::string_view& AName, std::size_t AFrom) {
  while (AEnd > AFrom && isSpace(AText[AEnd - 1])) --AEnd;
  if (AEnd <= AFrom || AText[AEnd - 1] != '>') return std::string_view::npos;
  std::size_t lt = AText.substr(AFrom, AEnd - 1 - AFrom).find_last_of('<');
  if (lt == std::string_view::npos) return lt;
  lt += AFrom;
  if (AText.substr(lt).size() < 3 || AText[lt + 1] != '/') return std::string_view::npos;
  AName = NameAt(AText, lt + 2);
  // only white space may follow the name
  for (std::size_t p = lt + 2 + AName.size(); p < AEnd - 1; ++p)
    if (!isSpace(AText[p])) return std::string_view::npos;
  return AName.empty() ? std::string_view::npos : lt;
}

}  // namespace

bool FindListSplit(const char* AText, std::size_t ASize, TListSplit& ASplit, std::size_t AHeadEnd,
                   std::size_t ATailStart) {
  // the walk from the start sees the head alone, the one from the end the
  // tail alone
  const std::string_view text(AText, std::min(ASize, AHeadEnd));
  const std::string_view whole(AText, ASize);
  // the end: the list's end tag, then the document element's
  std::string_view rootName, listName;
  const std::size_t rootEnd = EndTagBefore(whole, whole.size(), rootName, ATailStart);
  if (rootEnd == std::string_view::npos) return false;
  const std::size_t listEnd = EndTagBefore(whole, rootEnd, listName, ATailStart);
  if (listEnd == std::string_view::npos) return false;

  // the start: the document element, then its children up to the list
  std::size_t p = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  int depth = 0;
  for (;;) {
    p = text.find('<', p);
    if (p == std::string_view::npos || p >= listEnd || p + 1 >= text.size()) return false;
    if (SkipMarkup(text, p)) {
      if (p == std::string_view::npos) return false;
      continue;
    }
    if (text[p + 1] == '!') return false;  // a document type declaration
    if (text[p + 1] == '/') {
      if (--depth <= 0) return false;  // the document element ended first
      p = text.find('>', p);
      if (p == std::string_view::npos) return false;
      continue;
    }
    const std::string_view name = NameAt(text, p + 1);
    bool selfClosed = false;
    const std::size_t end = TagEnd(text, p + 1, selfClosed);
    if (end == std::string_view::npos || name.empty() || end > listEnd) return false;
    if (depth == 0 && name != rootName) return false;
    if (depth == 1 && name == listName && !selfClosed) {
      ASplit.contentStart = end;
      break;
    }
    p = end;
    if (!selfClosed) ++depth;
  }
  ASplit.contentEnd = listEnd;
  ASplit.listName = std::string(listName);

  // the items' name: the content's first element
  for (p = ASplit.contentStart;;) {
    p = text.find('<', p);
    if (p == std::string_view::npos || p >= listEnd || p + 1 >= text.size()) return false;
    if (text.substr(p).starts_with("<!--")) {
      p = After(text, p + 4, "-->");
      if (p == std::string_view::npos) return false;
      continue;
    }
    const char c = text[p + 1];
    if (c == '!' || c == '?' || c == '/') return false;
    const std::string_view name = NameAt(text, p + 1);
    // and the name whole: a byte that ends it follows
    if (name.empty() || p + 1 + name.size() >= text.size()) return false;
    ASplit.itemName = std::string(name);
    return true;
  }
}

std::string FrameOf(const char* AText, std::size_t ASize, const TListSplit& ASplit) {
  std::string frame;
  frame.reserve(ASplit.contentStart + (ASize - ASplit.contentEnd));
  frame.append(AText, ASplit.contentStart);
  frame.append(AText + ASplit.contentEnd, ASize - ASplit.contentEnd);
  return frame;
}

bool ReadFileRange(int AFile, char* AText, std::size_t AFrom, std::size_t ATo) {
  while (AFrom < ATo) {
    const ssize_t got = ::pread(AFile, AText + AFrom, ATo - AFrom, off_t(AFrom));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    AFrom += std::size_t(got);
  }
  return true;
}

// ------------------------------------------------------------ TItemFeed

namespace {
std::atomic<int> gFeeds{0};
}  // namespace

int FeedsMade() { return gFeeds.load(); }

TSizes& Sizes() {
  static TSizes sizes;
  return sizes;
}

TItemFeed::TItemFeed(char* AText, std::size_t ASize, const TListSplit& ASplit, int AItemDepth,
                     const QString& AFileName, TFileRange AUnread)
    : FText(AText),
      FSize(ASize),
      FStart(ASplit.contentStart),
      FEnd(ASplit.contentEnd),
      FTag("<" + ASplit.itemName),
      FItemDepth(AItemDepth),
      FFileName(AFileName),
      FPiece(std::max<std::size_t>(Sizes().piece, 1)),
      FUnread(AUnread),
      FReadBlock(std::max<std::size_t>(Sizes().readBlock, 1)) {
  ++gFeeds;
  FThread = std::jthread([this](std::stop_token AStop) { Run(AStop); });
}

TItemFeed::~TItemFeed() {
  {
    // under the lock: the thread can't miss the wake-up between its check and its wait
    std::lock_guard guard(FLock);
    FThread.request_stop();
  }
  FChanged.notify_all();
  if (FThread.joinable()) FThread.join();
  // the trees go before the bytes they point into
  FReady.clear();
  FCurrent.reset();
  if (FUnread.file >= 0) ::close(FUnread.file);
}

void TItemFeed::ReadBlock() {
  const std::size_t to = std::min(FUnread.to, FUnread.from + FReadBlock);
  // the file shrank or can't be read: read again whole, the load reports it
  if (!ReadFileRange(FUnread.file, FText, FUnread.from, to)) throw std::runtime_error("the file could not be read");
  FUnread.from = to;
}

void TItemFeed::Have(std::size_t APos) {
  while (Available() < std::min(APos, FSize)) ReadBlock();
}

std::size_t TItemFeed::CutFrom(std::size_t AFrom) {
  for (std::size_t p = AFrom; p < FEnd;) {
    // a tag and the byte after it are looked at only once read
    const std::size_t read = std::min(FEnd, Available());
    const std::string_view text(FText, read);
    const std::size_t at = text.find(FTag, p);
    const std::size_t after = at == std::string_view::npos ? at : at + FTag.size();
    if (at != std::string_view::npos && after < read) {
      if (endsName(text[after])) return at;
      p = after;
      continue;
    }
    if (read == FEnd) break;
    // the next block, where a tag begun at the end of this one ends
    p = at != std::string_view::npos ? at : std::max(p, read - std::min(read, FTag.size()));
    ReadBlock();
  }
  return FEnd;
}

bool TItemFeed::Push(std::unique_ptr<pugi::xml_document> ADoc, std::stop_token& AStop) {
  std::unique_lock guard(FLock);
  FChanged.wait(guard, [&] { return FReady.size() < kPiecesAhead || AStop.stop_requested(); });
  if (AStop.stop_requested()) return false;
  FReady.push_back(std::move(ADoc));
  FChanged.notify_all();
  return true;
}

void TItemFeed::Fail() {
  std::lock_guard guard(FLock);
  FFailed = true;
  FStamped = true;  // the file is read again whole, and stamped then
  FChanged.notify_all();
}

void TItemFeed::Run(std::stop_token AStop) {
  try {
    Parse(AStop);
  } catch (...) {
    // no memory: the file is read again whole, which reports it
    Fail();
  }
}

void TItemFeed::Parse(std::stop_token& AStop) {
  // the stamp's hash, each block of it before a parse changes its bytes
  TStampHash hash(QByteArrayView(FText, qsizetype(FSize)));
  // the pieces' pages come from the arena, as a whole parse's would
  const parsememory::TArenaScope arena;
  std::string kept;  // a piece's bytes, for a try up to the next cut
  // a small first piece: the read starts at once
  std::size_t piece = std::max<std::size_t>(FPiece / 8, 1);
  // the first piece's bytes are read and looked at while the loading
  // thread checks the frame; they are changed only once it let the feed go
  Have(std::min(FEnd, FStart + piece));
  hash.Upto(qsizetype(std::min(FEnd, FStart + piece)));
  {
    std::unique_lock guard(FLock);
    FChanged.wait(guard, [&] { return FGo || AStop.stop_requested(); });
  }
  for (std::size_t start = FStart; start < FEnd && !AStop.stop_requested(); piece = FPiece) {
    std::size_t end = CutFrom(std::min(FEnd, start + piece));
    for (;;) {
      Have(end);
      hash.Upto(qsizetype(end));
      kept.assign(FText + start, end - start);
      const std::size_t size = TMorvIOXML::DropInvalidControlChars(FText + start, end - start);
      auto doc = std::make_unique<pugi::xml_document>();
      const bool parsed =
          size == 0 || doc->load_buffer_inplace(FText + start, size, pugi::parse_default | pugi::parse_fragment,
                                                pugi::encoding_utf8);
      if (parsed) {
        if (!XmlDepthError(*doc, FFileName, FItemDepth).isEmpty()) return Fail();
        if (FFirstPieceBytes == 0) FFirstPieceBytes = end - start;
        if (!Push(std::move(doc), AStop)) return;
        start = end;
        break;
      }
      doc.reset();
      if (end == FEnd) return Fail();
      std::memcpy(FText + start, kept.data(), kept.size());
      end = CutFrom(end + 1);
    }
  }
  if (AStop.stop_requested()) return;
  Have(FSize);
  TFileStamp stamp = TFileStamp::Of(FFileName, qint64(FSize), hash.Value());
  std::lock_guard guard(FLock);
  FStamp = std::move(stamp);
  FStamped = true;
  FDone = true;
  FChanged.notify_all();
}

const pugi::xml_document* TItemFeed::Next() {
  std::unique_ptr<pugi::xml_document> drop;
  std::unique_lock guard(FLock);
  drop = std::move(FCurrent);
  FChanged.wait(guard, [&] { return !FReady.empty() || FDone || FFailed; });
  if (FReady.empty()) {
    if (FFailed) throw ESplitRead();
    return nullptr;
  }
  FCurrent = std::move(FReady.front());
  FReady.pop_front();
  FChanged.notify_all();
  guard.unlock();
  // the tree read before goes outside the lock
  drop.reset();
  return FCurrent.get();
}

void TItemFeed::Go() {
  std::lock_guard guard(FLock);
  FGo = true;
  FChanged.notify_all();
}

int TItemFeed::GuessItems(int AItemsOfFirst) const {
  if (FFirstPieceBytes == 0 || AItemsOfFirst <= 0) return AItemsOfFirst;
  const double pieces = double(FEnd - FStart) / double(FFirstPieceBytes);
  return int(double(AItemsOfFirst) * pieces * 1.05) + 1;
}

TFileStamp TItemFeed::Stamp() {
  std::unique_lock guard(FLock);
  FChanged.wait(guard, [&] { return FStamped; });
  return FStamp;
}

// ------------------------------------------------------------ TFeedScope

namespace {

struct TBinding {
  TItemFeed* feed = nullptr;
  pugi::xml_node_struct* list = nullptr;
};
TBinding tBinding;  // the read binds on the loading thread

}  // namespace

TFeedScope::TFeedScope(TItemFeed* AFeed, const pugi::xml_node& AList) {
  tBinding = {AFeed, AList.internal_object()};
}

TFeedScope::~TFeedScope() { tBinding = {}; }

TItemFeed* TakeFeedFor(const pugi::xml_node& AList) {
  if (!tBinding.feed || AList.internal_object() != tBinding.list) return nullptr;
  return std::exchange(tBinding.feed, nullptr);
}

}  // namespace morv::splitparse
