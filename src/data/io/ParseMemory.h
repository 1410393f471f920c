#pragma once
// Memory for reading big document files.
//
// A welder register of 5,000 welders is an 85 MB file whose pugixml tree
// takes some 1.7 million elements. Taken from the general heap in pieces of
// 32 KiB (pugixml's pages) and read into a heap buffer, every 4 KiB page of
// it is a page fault of its own, and on virtual machines those faults and
// the zeroing behind them were most of the parse (0.6 s of 0.7 s on a
// worker thread, where the heap's thread arenas get no huge pages).
//
// So while a big file is parsed, pugixml's memory comes from an arena:
// chunks of 2 MiB mapped for huge pages, handed out by bumping a pointer.
// - The arena is on only where a loader asks for it, for the thread and the
//   time of one parse (TArenaScope). Everything else pugixml does, on any
//   thread, takes the general heap as before, so a small document never
//   holds a chunk.
// - pugixml has one pair of memory functions for the whole process
//   (Install, once, at start-up). Blocks of the general heap and of the
//   arena are told apart by their address: the chunks and large blocks are
//   registered, anything else goes back to the heap. So a document made
//   before Install, or outside a scope, is freed right, whichever thread
//   frees it.
// - A chunk counts its live blocks; it goes back to the spares shared with
//   the node pool (data/node/PageAreas.h) when its last block is freed and
//   no scope fills it any more (a scope fills one chunk
//   at a time; the ones it filled before go as soon as they are empty). A
//   block larger than a quarter chunk gets a mapping of its own, unmapped
//   when freed. So a document's memory is returned when the document dies,
//   on any thread.
//
// TPageBuffer is the file's own buffer in such memory: a parse in place
// reads the file straight into it.
//
// A load may also let go of the parsed file while it reads it
// (TFreeReadScope): otherwise pugixml's whole tree and the whole data tree
// are alive together at the end of the read, and the peak is their sum.
// With the file's pages in the arena, a chunk whose elements are all read
// and removed goes back to the shared spares during the read, where the
// node pool takes it for the nodes (the chunk a scope
// is filling is the only one a scope holds), so the peak becomes the file
// buffer and the larger of the two trees.

#include <cstddef>

namespace morv::parsememory {

// Makes pugixml take its memory through Allocate and Deallocate; later
// calls do nothing. Thread-safe.
void Install();
bool Installed();

// What pugixml calls: memory from the arena while a scope is open on this
// thread, from the general heap otherwise; null when there is none.
void* Allocate(std::size_t ASize);
// Gives back a block of Allocate, or of the general heap, on any thread.
void Deallocate(void* AMemory);

// Opens the arena for this thread while alive (scopes nest). Its chunk
// stays until its last block is freed. With ARootApart the first block of
// the outermost scope gets a mapping of its own: a parse's first page holds
// the document's root and lives as long as the document, so in a chunk it
// would keep the whole chunk while a read frees the rest.
class TArenaScope {
 public:
  explicit TArenaScope(bool ARootApart = false);
  ~TArenaScope();
  TArenaScope(const TArenaScope&) = delete;
  TArenaScope& operator=(const TArenaScope&) = delete;
};

// What the arena holds now: chunks and large blocks mapped, their bytes.
struct TStats {
  std::size_t chunks = 0;
  std::size_t largeBlocks = 0;
  std::size_t mappedBytes = 0;
};
TStats Stats();

// While alive on a thread, a document read there lets go of its parsed
// file as it goes: the outermost item lists with an element of their own
// remove each item's element from the parsed file once the item has read
// it (its unknown parts were copied by then, and no value keeps pointers
// into pugixml's nodes). Lists read inside an item read as before: their
// elements go with the item's. The file's buffer must stay alive.
class TFreeReadScope {
 public:
  TFreeReadScope();
  ~TFreeReadScope();
  TFreeReadScope(const TFreeReadScope&) = delete;
  TFreeReadScope& operator=(const TFreeReadScope&) = delete;
};

// What an item list opens while it reads its items: Frees() says whether
// it removes each item's element once read (a TFreeReadScope is open on
// this thread, the list has an element of its own and no list read around
// it frees or reads).
class TFreeReadList {
 public:
  explicit TFreeReadList(bool AOwnElement);
  ~TFreeReadList();
  TFreeReadList(const TFreeReadList&) = delete;
  TFreeReadList& operator=(const TFreeReadList&) = delete;
  bool Frees() const { return FFrees; }

 private:
  bool FFrees;
  bool FOuter;
};

// Bytes of a chunk: the unit the arena maps and gives back.
constexpr std::size_t kChunkSize = std::size_t(2) * 1024 * 1024;

// A byte buffer of its own mapping, marked for huge pages when it is big.
// Move-only; the memory goes back with the buffer.
class TPageBuffer {
 public:
  TPageBuffer() = default;
  ~TPageBuffer();
  TPageBuffer(TPageBuffer&& AOther) noexcept;
  TPageBuffer& operator=(TPageBuffer&& AOther) noexcept;
  TPageBuffer(const TPageBuffer&) = delete;
  TPageBuffer& operator=(const TPageBuffer&) = delete;

  // Room for ACapacity bytes with the first size() bytes kept; false when
  // the system has no memory (the buffer is then unchanged).
  bool Reserve(std::size_t ACapacity);
  // The bytes in use; ASize is at most the capacity.
  void SetSize(std::size_t ASize);

  char* data() { return FData; }
  const char* data() const { return FData; }
  std::size_t size() const { return FSize; }
  std::size_t capacity() const { return FCapacity; }

 private:
  char* FData = nullptr;
  std::size_t FSize = 0;
  std::size_t FCapacity = 0;
  std::size_t FMapped = 0;
};

}  // namespace morv::parsememory
