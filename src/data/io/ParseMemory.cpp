#include "data/io/ParseMemory.h"

#include "data/node/PageAreas.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <pugixml.hpp>
#include <unordered_map>
#include <utility>

namespace morv::parsememory {

namespace {

static_assert(kChunkSize == pageareas::kAreaSize, "the arena's chunks are the shared areas");
constexpr std::uintptr_t kChunkMask = ~(std::uintptr_t(kChunkSize) - 1);
// Larger blocks get a mapping of their own: a chunk wastes at most this.
constexpr std::size_t kLargeBlock = kChunkSize / 4;
constexpr std::size_t kAlign = 16;  // what malloc gives, and all pugixml needs
constexpr std::size_t kSmallPage = 4096;

// The head of a chunk: its live blocks, plus one while a scope still fills it.
struct TChunkHead {
  std::atomic<std::int64_t> refs;
};
constexpr std::size_t kFirstBlock = (sizeof(TChunkHead) + 63) & ~std::size_t(63);

std::size_t RoundUp(std::size_t AValue, std::size_t AUnit) { return (AValue + AUnit - 1) / AUnit * AUnit; }

// ASize bytes (a multiple of 4 KiB) mapped from the system; from 2 MiB on
// aligned to 2 MiB and marked for huge pages. Null when there is no memory.
void* MapPages(std::size_t ASize) {
  if (ASize >= kChunkSize) return pageareas::MapAligned(ASize);
  void* p = mmap(nullptr, ASize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

// The mappings of the arena by their start: chunks and large blocks.
struct TMapping {
  std::size_t size;
  bool large;
};

struct TRegistry {
  std::mutex lock;
  std::unordered_map<std::uintptr_t, TMapping> mappings;
  // read without the lock: while it is zero, every block is the heap's
  std::atomic<std::size_t> count{0};
};

TRegistry& Registry() {
  // never destroyed: documents of static objects may die after it
  static auto* registry = new TRegistry;
  return *registry;
}

void Register(void* ABase, std::size_t ASize, bool ALarge) {
  TRegistry& r = Registry();
  std::lock_guard guard(r.lock);
  r.mappings.emplace(reinterpret_cast<std::uintptr_t>(ABase), TMapping{ASize, ALarge});
  r.count.fetch_add(1, std::memory_order_release);
}

void Unregister(void* ABase) {
  TRegistry& r = Registry();
  std::lock_guard guard(r.lock);
  r.mappings.erase(reinterpret_cast<std::uintptr_t>(ABase));
  r.count.fetch_sub(1, std::memory_order_release);
}

// Drops one reference of a chunk; the last one gives it back to the shared
// spares (the node pool takes it while the read goes on, or the next load).
void ReleaseChunk(char* AChunk) {
  auto* head = reinterpret_cast<TChunkHead*>(AChunk);
  if (head->refs.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  Unregister(AChunk);
  pageareas::Give(AChunk);
}

// The arena of one thread while a scope is open on it. Per thread: the
// split parse parses its pieces on a thread of its own, the register's
// preparse on a worker, each beside a load on the GUI thread.
struct TThreadArena {
  int depth = 0;
  char* chunk = nullptr;
  std::size_t used = 0;
  bool rootApart = false;  // the next block gets a mapping of its own
};

thread_local TThreadArena tArena;

void* AllocateLarge(std::size_t ASize) {
  const std::size_t mapped = RoundUp(ASize, kSmallPage);
  void* p = MapPages(mapped);
  if (p) Register(p, mapped, true);
  return p;
}

void* AllocateInChunk(TThreadArena& AArena, std::size_t ASize) {
  if (!AArena.chunk || AArena.used + ASize > kChunkSize) {
    void* fresh = pageareas::Take();
    if (!fresh) return nullptr;
    new (fresh) TChunkHead{1};
    Register(fresh, kChunkSize, false);
    if (AArena.chunk) ReleaseChunk(AArena.chunk);
    AArena.chunk = static_cast<char*>(fresh);
    AArena.used = kFirstBlock;
  }
  reinterpret_cast<TChunkHead*>(AArena.chunk)->refs.fetch_add(1, std::memory_order_relaxed);
  void* p = AArena.chunk + AArena.used;
  AArena.used += ASize;
  return p;
}

}  // namespace

void Install() {
  static std::once_flag once;
  std::call_once(once, [] { pugi::set_memory_management_functions(Allocate, Deallocate); });
}

bool Installed() { return pugi::get_memory_allocation_function() == &Allocate; }

void* Allocate(std::size_t ASize) {
  TThreadArena& arena = tArena;
  if (arena.depth == 0) return std::malloc(ASize);
  const std::size_t size = RoundUp(ASize == 0 ? 1 : ASize, kAlign);
  if (size > kLargeBlock) return AllocateLarge(size);
  if (arena.rootApart) {
    arena.rootApart = false;
    return AllocateLarge(size);
  }
  return AllocateInChunk(arena, size);
}

void Deallocate(void* AMemory) {
  if (!AMemory) return;
  TRegistry& r = Registry();
  if (r.count.load(std::memory_order_acquire) == 0) {
    std::free(AMemory);
    return;
  }
  const auto at = reinterpret_cast<std::uintptr_t>(AMemory);
  std::unique_lock guard(r.lock);
  if (auto it = r.mappings.find(at); it != r.mappings.end() && it->second.large) {
    const std::size_t size = it->second.size;
    r.mappings.erase(it);
    r.count.fetch_sub(1, std::memory_order_release);
    guard.unlock();
    munmap(AMemory, size);
    return;
  }
  // a chunk is wholly the arena's: no heap block lies inside it
  const auto chunk = r.mappings.find(at & kChunkMask);
  const bool inChunk = chunk != r.mappings.end() && !chunk->second.large;
  guard.unlock();
  if (!inChunk) {
    std::free(AMemory);
    return;
  }
  // the block's own reference keeps the chunk mapped until here
  ReleaseChunk(reinterpret_cast<char*>(at & kChunkMask));
}

TArenaScope::TArenaScope(bool ARootApart) {
  if (tArena.depth++ == 0) tArena.rootApart = ARootApart;
}

TArenaScope::~TArenaScope() {
  TThreadArena& arena = tArena;
  if (--arena.depth > 0) return;
  arena.rootApart = false;
  if (!arena.chunk) return;
  char* chunk = std::exchange(arena.chunk, nullptr);
  arena.used = 0;
  ReleaseChunk(chunk);
}

// ------------------------------------------------------------ reads that free

namespace {

// The freeing reads of this thread: the open scopes, and whether an item
// list reads (inner lists then keep their items' elements).
struct TFreeRead {
  int scopes = 0;
  bool inList = false;
};
// Per thread: a freeing read belongs to the thread that reads; a tree
// parsed meanwhile on the split parse's or the preparse's thread is not read
// there and frees nothing.
thread_local TFreeRead tFreeRead;

}  // namespace

TFreeReadScope::TFreeReadScope() { ++tFreeRead.scopes; }

TFreeReadScope::~TFreeReadScope() { --tFreeRead.scopes; }

TFreeReadList::TFreeReadList(bool AOwnElement)
    : FFrees(AOwnElement && tFreeRead.scopes > 0 && !tFreeRead.inList), FOuter(!tFreeRead.inList) {
  tFreeRead.inList = true;
}

TFreeReadList::~TFreeReadList() {
  if (FOuter) tFreeRead.inList = false;
}

TStats Stats() {
  TRegistry& r = Registry();
  std::lock_guard guard(r.lock);
  TStats stats;
  for (const auto& [base, mapping] : r.mappings) {
    (mapping.large ? stats.largeBlocks : stats.chunks) += 1;
    stats.mappedBytes += mapping.size;
  }
  return stats;
}

// ------------------------------------------------------------ TPageBuffer

TPageBuffer::~TPageBuffer() {
  if (FData) munmap(FData, FMapped);
}

TPageBuffer::TPageBuffer(TPageBuffer&& AOther) noexcept
    : FData(std::exchange(AOther.FData, nullptr)),
      FSize(std::exchange(AOther.FSize, 0)),
      FCapacity(std::exchange(AOther.FCapacity, 0)),
      FMapped(std::exchange(AOther.FMapped, 0)) {}

TPageBuffer& TPageBuffer::operator=(TPageBuffer&& AOther) noexcept {
  if (this != &AOther) {
    TPageBuffer gone(std::move(*this));
    FData = std::exchange(AOther.FData, nullptr);
    FSize = std::exchange(AOther.FSize, 0);
    FCapacity = std::exchange(AOther.FCapacity, 0);
    FMapped = std::exchange(AOther.FMapped, 0);
  }
  return *this;
}

bool TPageBuffer::Reserve(std::size_t ACapacity) {
  if (ACapacity <= FCapacity) return true;
  const std::size_t mapped = RoundUp(ACapacity, ACapacity < kChunkSize ? kSmallPage : kChunkSize);
  void* p = MapPages(mapped);
  if (!p) return false;
  if (FSize) std::memcpy(p, FData, FSize);
  if (FData) munmap(FData, FMapped);
  FData = static_cast<char*>(p);
  FCapacity = ACapacity;
  FMapped = mapped;
  return true;
}

void TPageBuffer::SetSize(std::size_t ASize) { FSize = ASize <= FCapacity ? ASize : FCapacity; }

}  // namespace morv::parsememory
