#include "data/node/NodePool_p.h"

#include "data/node/PageAreas.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <type_traits>
#include <unordered_map>

// With AddressSanitizer the pool's memory that holds no live piece is
// poisoned (chunks never handed out or given back, free blocks but for
// their link), so that a use after free of a pooled node, or a write past
// its chunk, is reported as it is on the general heap. The pool's areas
// are mapped, not taken from the heap: the leak checker is told to look
// for pointers in them, as it does in the heap's blocks.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#define MORV_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define MORV_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#define MORV_POOL_ROOTS(p, n) __lsan_register_root_region(p, n)
#define MORV_POOL_NO_ROOTS(p, n) __lsan_unregister_root_region(p, n)
#else
#define MORV_POOL_POISON(p, n) ((void)(p), (void)(n))
#define MORV_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#define MORV_POOL_ROOTS(p, n) ((void)(p), (void)(n))
#define MORV_POOL_NO_ROOTS(p, n) ((void)(p), (void)(n))
#endif

namespace morv::nodepool {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
// Blocks come from areas of 2 MiB that the system may back with one huge
// page each: a register's tree then costs some fifty page faults instead
// of tens of thousands, which on virtual machines dominate a load.
constexpr std::size_t kAreaSize = pageareas::kAreaSize;
constexpr int kBlocksPerArea = static_cast<int>(kAreaSize / kBlockSize);
// Unused areas the pool keeps itself, so that a node made and deleted at an
// area's edge does not hand the area over each time; the others go back to
// the spares shared with the parse arena (data/node/PageAreas.h), which
// keep them for the next load.
constexpr int kIdleAreas = 1;
constexpr std::size_t kGrain = 8;
constexpr std::size_t kClasses = kMaxPooled / kGrain;

// The head of a block; its chunks follow.
struct TBlock {
  TBlock* prev;
  TBlock* next;     // in its class's list of blocks with room
  void* freeList;   // chunks given back, linked through their first bytes
  std::uint32_t live;
  std::uint32_t bump;  // offset of the first chunk never handed out
  std::uint32_t chunk;
  std::uint16_t cls;
  bool listed;
};
constexpr std::size_t kHeader = (sizeof(TBlock) + 15) & ~std::size_t(15);

struct TClass {
  TBlock* room = nullptr;  // blocks with a free chunk
};

struct TPool {
  std::mutex lock;
  TClass classes[kClasses];
  TStats stats;
  void* freeBlocks = nullptr;  // linked through their first bytes
  // area -> blocks of it in use; made with the first area and never
  // destroyed: nodes of static objects may go after everything else
  std::unordered_map<std::uintptr_t, int>* areas = nullptr;
};

// Constant-initialised and trivially destroyed: every node asks it, without
// a guard for a local static, and it outlives the static objects whose
// nodes go last.
constinit TPool g_pool;
static_assert(std::is_trivially_destructible_v<TPool>);

TPool& Pool() { return g_pool; }

std::unordered_map<std::uintptr_t, int>& Areas(TPool& APool) {
  if (!APool.areas) APool.areas = new std::unordered_map<std::uintptr_t, int>;
  return *APool.areas;
}

[[gnu::noinline]] void Unlist(TClass& c, TBlock* b) {
  if (b->prev) b->prev->next = b->next;
  else c.room = b->next;
  if (b->next) b->next->prev = b->prev;
  b->prev = b->next = nullptr;
  b->listed = false;
}

void List(TClass& c, TBlock* b) {
  b->prev = nullptr;
  b->next = c.room;
  if (c.room) c.room->prev = b;
  c.room = b;
  b->listed = true;
}

bool Full(const TBlock* b) { return !b->freeList && b->bump + b->chunk > kBlockSize; }

TBlock* BlockOf(void* p) {
  return reinterpret_cast<TBlock*>(reinterpret_cast<std::uintptr_t>(p) & ~(std::uintptr_t(kBlockSize) - 1));
}

std::uintptr_t AreaOf(void* ABlock) { return reinterpret_cast<std::uintptr_t>(ABlock) & ~(std::uintptr_t(kAreaSize) - 1); }

// A new area of kAreaSize bytes aligned to its size, marked for huge pages;
// null when the system has no memory.
void* MapArea() { return pageareas::Take(); }

// A block on the free list: all but its link is poisoned.
void PoisonFreeBlock(void* ABlock) {
  MORV_POOL_POISON(static_cast<char*>(ABlock) + sizeof(void*), kBlockSize - sizeof(void*));
}

// Puts the blocks of a mapped area on the free list (lowest first).
void AddArea(TPool& APool, void* AArea) {
  const auto area = reinterpret_cast<std::uintptr_t>(AArea);
  for (int i = kBlocksPerArea - 1; i >= 0; --i) {
    void* block = reinterpret_cast<void*>(area + std::size_t(i) * kBlockSize);
    *static_cast<void**>(block) = APool.freeBlocks;
    APool.freeBlocks = block;
    PoisonFreeBlock(block);
  }
  Areas(APool).emplace(area, 0);
  APool.stats.reserved += kAreaSize;
  MORV_POOL_ROOTS(AArea, kAreaSize);
}

bool NewArea(TPool& APool) {
  void* area = MapArea();
  if (!area) return false;
  AddArea(APool, area);
  return true;
}

// Gives back the unused area AArea, its blocks taken off the free list.
void DropArea(TPool& APool, std::uintptr_t AArea) {
  void** link = &APool.freeBlocks;
  while (*link) {
    if (AreaOf(*link) == AArea) *link = *static_cast<void**>(*link);
    else link = static_cast<void**>(*link);
  }
  Areas(APool).erase(AArea);
  MORV_POOL_NO_ROOTS(reinterpret_cast<void*>(AArea), kAreaSize);
  MORV_POOL_UNPOISON(reinterpret_cast<void*>(AArea), kAreaSize);  // the parse arena shares the spares
  pageareas::Give(reinterpret_cast<void*>(AArea));
  APool.stats.reserved -= kAreaSize;
}

void* TakeBlock(TPool& APool) {
  if (!APool.freeBlocks && !NewArea(APool)) return nullptr;
  void* block = APool.freeBlocks;
  APool.freeBlocks = *static_cast<void**>(block);
  MORV_POOL_UNPOISON(block, kHeader);
  ++Areas(APool)[AreaOf(block)];
  return block;
}

// Puts a block back; an area none of whose blocks is in use goes back to
// the shared spares unless no more than kIdleAreas areas are unused.
void GiveBlock(TPool& APool, void* ABlock) {
  *static_cast<void**>(ABlock) = APool.freeBlocks;
  APool.freeBlocks = ABlock;
  PoisonFreeBlock(ABlock);
  const std::uintptr_t area = AreaOf(ABlock);
  auto it = Areas(APool).find(area);
  if (--it->second > 0) return;
  int idle = 0;
  for (const auto& [base, used] : Areas(APool)) idle += used == 0 ? 1 : 0;
  if (idle <= kIdleAreas) return;
  DropArea(APool, area);
}

// A block of class ACls with room, listed in its class (the pool's lock
// held); raises std::bad_alloc.
[[gnu::noinline]] TBlock* NewBlock(TPool& APool, std::size_t ACls) {
  auto* b = static_cast<TBlock*>(TakeBlock(APool));
  if (!b) throw std::bad_alloc();
  *b = TBlock{nullptr, nullptr, nullptr, 0, static_cast<std::uint32_t>(kHeader),
              static_cast<std::uint32_t>((ACls + 1) * kGrain), static_cast<std::uint16_t>(ACls), false};
  List(APool.classes[ACls], b);
  ++APool.stats.blocks;
  return b;
}

// Allocate for none (one byte of the pool) and for sizes the heap serves.
[[gnu::noinline]] void* AllocateUnpooled(std::size_t ASize) {
  return ASize == 0 ? Allocate(1) : ::operator new(ASize);
}

}  // namespace

void* Allocate(std::size_t ASize) {
  // one test for none and for the sizes the heap serves (a load takes some
  // two hundred thousand pieces: the common path stays short)
  if (ASize - 1 >= kMaxPooled) [[unlikely]]
    return AllocateUnpooled(ASize);
  const std::size_t cls = (ASize - 1) / kGrain;
  TPool& pool = Pool();
  std::lock_guard guard(pool.lock);
  TClass& c = pool.classes[cls];
  TBlock* b = c.room;
  if (!b) [[unlikely]]
    b = NewBlock(pool, cls);
  void* p = b->freeList;
  if (p) {
    MORV_POOL_UNPOISON(p, sizeof(void*));
    b->freeList = *static_cast<void**>(p);
    MORV_POOL_POISON(p, sizeof(void*));
  } else {
    p = reinterpret_cast<char*>(b) + b->bump;
    b->bump += b->chunk;
  }
  ++b->live;
  pool.stats.inUse += b->chunk;
  if (Full(b)) Unlist(c, b);
  MORV_POOL_UNPOISON(p, ASize);
  return p;
}

void Free(void* AMemory, std::size_t ASize) noexcept {
  if (!AMemory) return;
  if (ASize - 1 >= kMaxPooled) [[unlikely]] {
    // none was served as one byte
    if (ASize != 0) return ::operator delete(AMemory, ASize);
  }
  TPool& pool = Pool();
  std::lock_guard guard(pool.lock);
  TBlock* b = BlockOf(AMemory);
  TClass& c = pool.classes[b->cls];
  MORV_POOL_UNPOISON(AMemory, sizeof(void*));
  *static_cast<void**>(AMemory) = b->freeList;
  MORV_POOL_POISON(AMemory, b->chunk);
  b->freeList = AMemory;
  pool.stats.inUse -= b->chunk;
  if (!b->listed) List(c, b);
  if (--b->live > 0) return;
  // an empty block goes back to its area at once: a spare block of each
  // class would keep areas from going back to the system
  Unlist(c, b);
  --pool.stats.blocks;
  GiveBlock(pool, b);
}

TStats Stats() {
  TPool& pool = Pool();
  std::lock_guard guard(pool.lock);
  return pool.stats;
}

}  // namespace morv::nodepool
