#include "data/node/NodePool_p.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

namespace morv::nodepool {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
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
  int empty = 0;           // blocks of the list that hold no chunk in use
};

struct TPool {
  std::mutex lock;
  TClass classes[kClasses];
  TStats stats;
};

TPool& Pool() {
  // never destroyed: nodes of static objects may go after it
  static TPool* pool = new TPool;
  return *pool;
}

void Unlist(TClass& c, TBlock* b) {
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

}  // namespace

void* Allocate(std::size_t ASize) {
  if (ASize == 0) ASize = 1;
  if (ASize > kMaxPooled) return ::operator new(ASize);
  const std::size_t cls = (ASize - 1) / kGrain;
  const auto chunk = static_cast<std::uint32_t>((cls + 1) * kGrain);
  TPool& pool = Pool();
  std::lock_guard guard(pool.lock);
  TClass& c = pool.classes[cls];
  TBlock* b = c.room;
  if (!b) {
    b = static_cast<TBlock*>(std::aligned_alloc(kBlockSize, kBlockSize));
    if (!b) throw std::bad_alloc();
    *b = TBlock{nullptr, nullptr, nullptr, 0, static_cast<std::uint32_t>(kHeader), chunk,
                static_cast<std::uint16_t>(cls), false};
    List(c, b);
    ++c.empty;
    pool.stats.reserved += kBlockSize;
    ++pool.stats.blocks;
  }
  void* p;
  if (b->freeList) {
    p = b->freeList;
    b->freeList = *static_cast<void**>(p);
  } else {
    p = reinterpret_cast<char*>(b) + b->bump;
    b->bump += chunk;
  }
  if (b->live++ == 0) --c.empty;
  if (Full(b)) Unlist(c, b);
  pool.stats.inUse += chunk;
  return p;
}

void Free(void* AMemory, std::size_t ASize) noexcept {
  if (!AMemory) return;
  if (ASize == 0) ASize = 1;
  if (ASize > kMaxPooled) {
    ::operator delete(AMemory, ASize);
    return;
  }
  TPool& pool = Pool();
  std::lock_guard guard(pool.lock);
  TBlock* b = BlockOf(AMemory);
  TClass& c = pool.classes[b->cls];
  *static_cast<void**>(AMemory) = b->freeList;
  b->freeList = AMemory;
  pool.stats.inUse -= b->chunk;
  if (!b->listed) List(c, b);
  if (--b->live > 0) return;
  // one empty block per class stays for the next node; others go back
  if (c.empty > 0) {
    Unlist(c, b);
    std::free(b);
    pool.stats.reserved -= kBlockSize;
    --pool.stats.blocks;
  } else {
    ++c.empty;
  }
}

TStats Stats() {
  TPool& pool = Pool();
  std::lock_guard guard(pool.lock);
  return pool.stats;
}

}  // namespace morv::nodepool
