#pragma once
// Reading a big document while it is parsed.
//
// A welder register is one long list below the document element: a
// thousand welders of some 20 KB each. Parsed whole, the parse and the
// read follow one another on the GUI thread, and pugixml's tree of the
// whole file is alive until the read lets go of it. Split, the file is
// three parts:
// - the frame: the bytes before the list's content and after it (the head
//   values, the list's start and end tags, the end of the document),
//   copied and parsed on the loading thread before anything else;
// - the items: the list's content, cut into pieces of about TSizes::piece at
//   the start tag of an item, each parsed in place on a thread of its own
//   (TItemFeed) as a fragment of whole elements, a few pieces ahead of the
//   read;
// - the read takes the pieces in order where it reads the list's element
//   of the frame (TFeedScope, asked by the item list's read), and each
//   piece's tree goes once its items are read.
//
// A cut is found by the bytes of an item's start tag, which a comment, a
// CDATA section or a deeper element of the same name can hold too. The
// pieces prove their cuts: a piece that parses is whole elements, so if
// every piece before it parsed, its own start lies between two items of
// the list. A piece that does not parse is tried again up to the next cut,
// until the list's end. What never parses (the file is no valid XML, or
// its shape is not the one the frame showed) makes the feed fail: the read
// raises ESplitRead, and the loader reads the file again whole, which
// reports the error just as a load without a split does.
//
// The file's stamp is made of its bytes on the feed's thread, each block of
// its hash before a piece's parse in place changes a byte of it
// (TStampHash), and the control characters XML does not allow are dropped
// piece by piece.
//
// The loading thread reads only the file's two ends, which the frame is
// made of (TSizes::headRead and tailRead): the feed's thread reads the
// bytes between them from the file, a block ahead of each piece it cuts and
// hashes. A read that fails there fails the feed, and the loader reads the
// whole file again.

#include <QString>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <pugixml.hpp>

#include "data/io/FileStamp.h"

namespace morv {

class TBaseListBBase;

namespace splitparse {

// Where a document's last child of its element holds its content, found
// from the file's bytes alone.
struct TListSplit {
  std::size_t contentStart = 0;  // after the list's start tag
  std::size_t contentEnd = 0;    // at the "</" of its end tag
  std::string listName;          // the list's element name
  std::string itemName;          // the name of its first child element
};

// False when the bytes don't have that shape: the document element's last
// child, followed by nothing but white space up to the document's end tag
// and the end of the file, whose start tag is found by a walk over what
// comes before it (declarations, comments, processing instructions and
// whole elements; a document type declaration is not walked), and whose
// content starts, after white space and comments, with an element.
// Only the bytes before AHeadEnd and from ATailStart on are looked at (the
// rest may not be read yet): a list whose start or end lies beyond them is
// not found.
bool FindListSplit(const char* AText, std::size_t ASize, TListSplit& ASplit, std::size_t AHeadEnd = ~std::size_t(0),
                   std::size_t ATailStart = 0);

// The frame of ASplit: the bytes before the list's content and from its
// end tag on.
std::string FrameOf(const char* AText, std::size_t ASize, const TListSplit& ASplit);

// When a file is parsed apart and into what pieces. A smaller file is
// parsed whole: its parse is short beside the thread's start.
struct TSizes {
  std::size_t minFile = std::size_t(2) * 1024 * 1024;
  std::size_t piece = 128 * 1024;  // about
  // the file's ends the loading thread reads, and the feed's reads
  std::size_t headRead = 256 * 1024;
  std::size_t tailRead = 64 * 1024;
  std::size_t readBlock = 256 * 1024;
};
// The sizes in force; tests set their own.
TSizes& Sizes();
// How many feeds were started in this process.
int FeedsMade();
// How many parsed pieces may wait for the read.
constexpr std::size_t kPiecesAhead = 6;

// Raised by the read of a split file when a piece could not be parsed.
class ESplitRead : public std::runtime_error {
 public:
  ESplitRead() : std::runtime_error("the file's items could not be parsed apart") {}
};

// The bytes of a file the feed reads itself: from AFrom to ATo, through
// AFile (a descriptor the feed closes).
struct TFileRange {
  int file = -1;
  std::size_t from = 0;
  std::size_t to = 0;
};

// Reads the bytes of the open file AFile from AFrom to ATo into AText at
// their place; false when they can't all be read (an error, or the file
// ended first).
bool ReadFileRange(int AFile, char* AText, std::size_t AFrom, std::size_t ATo);

// Parses the items of a split file on a thread of its own. AText stays
// alive and untouched by anyone else while the feed lives; the bytes from
// ASplit.contentStart to ASplit.contentEnd are parsed in place. AItemDepth
// is the depth of the items below the document (for the nesting check).
// AUnread, when it has a file, is read into AText by the feed first.
class TItemFeed {
 public:
  TItemFeed(char* AText, std::size_t ASize, const TListSplit& ASplit, int AItemDepth, const QString& AFileName,
            TFileRange AUnread = {});
  // Stops the thread and waits for it.
  ~TItemFeed();
  TItemFeed(const TItemFeed&) = delete;
  TItemFeed& operator=(const TItemFeed&) = delete;

  // Lets the thread parse: until then it only reads the bytes (the loader
  // checks the frame meanwhile, and a feed let go without it leaves the
  // bytes as they were).
  void Go();
  // The next piece's tree, once parsed; null after the last. The tree
  // before it is let go. Raises ESplitRead when the feed failed.
  const pugi::xml_document* Next();
  // How many items the list will have, guessed from the first piece.
  int GuessItems(int AItemsOfFirst) const;
  // The file's stamp of its bytes as read, made as the pieces are parsed;
  // waits for the last piece (so only once the read took them all).
  TFileStamp Stamp();
  // The list that read the pieces, or null; set by the read.
  TBaseListBBase* reader = nullptr;

 private:
  void Run(std::stop_token AStop);
  void Parse(std::stop_token& AStop);
  // The start of the item tag at or after AFrom, or the content's end.
  std::size_t CutFrom(std::size_t AFrom);
  // The bytes before APos read from the file; raises when they can't be.
  void Have(std::size_t APos);
  void ReadBlock();
  // The end of the bytes read so far.
  std::size_t Available() const { return FUnread.file >= 0 && FUnread.from < FUnread.to ? FUnread.from : FSize; }
  bool Push(std::unique_ptr<pugi::xml_document> ADoc, std::stop_token& AStop);
  void Fail();

  char* FText;
  std::size_t FSize;
  std::size_t FStart;
  std::size_t FEnd;
  std::string FTag;  // "<" and the item's name
  int FItemDepth;
  QString FFileName;
  std::size_t FPiece;
  std::size_t FFirstPieceBytes = 0;
  TFileRange FUnread;  // from: the next byte to read
  std::size_t FReadBlock;

  std::mutex FLock;
  std::condition_variable FChanged;
  std::deque<std::unique_ptr<pugi::xml_document>> FReady;
  std::unique_ptr<pugi::xml_document> FCurrent;
  TFileStamp FStamp;
  bool FStamped = false;
  bool FGo = false;
  bool FDone = false;
  bool FFailed = false;
  std::jthread FThread;
};

// While alive on a thread, the item list that reads AList (an element of
// the frame) takes its items from AFeed.
class TFeedScope {
 public:
  TFeedScope(TItemFeed* AFeed, const pugi::xml_node& AList);
  ~TFeedScope();
  TFeedScope(const TFeedScope&) = delete;
  TFeedScope& operator=(const TFeedScope&) = delete;
};

// The feed of AList's items on this thread, or null; a feed is given out
// once.
TItemFeed* TakeFeedFor(const pugi::xml_node& AList);

}  // namespace splitparse
}  // namespace morv
