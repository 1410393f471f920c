#include "data/node/PageAreas.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>

namespace morv::pageareas {

namespace {

struct TSpares {
  std::mutex lock;
  void* areas[kSpareAreas] = {};
  int count = 0;
};

// Never destroyed: nodes and documents of static objects give their areas
// back after everything else.
TSpares& Spares_() {
  static auto* spares = new TSpares;
  return *spares;
}

}  // namespace

void* MapAligned(std::size_t ASize) {
  // the size and one area more, then the parts before and after the
  // aligned range unmapped
  void* raw = mmap(nullptr, ASize + kAreaSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto at = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t base = (at + kAreaSize - 1) & ~(std::uintptr_t(kAreaSize) - 1);
  if (base > at) munmap(raw, base - at);
  if (const std::uintptr_t end = at + ASize + kAreaSize; end > base + ASize)
    munmap(reinterpret_cast<void*>(base + ASize), end - base - ASize);
#ifdef MADV_HUGEPAGE
  madvise(reinterpret_cast<void*>(base), ASize, MADV_HUGEPAGE);
#endif
  return reinterpret_cast<void*>(base);
}

void* Take() {
  TSpares& s = Spares_();
  {
    std::lock_guard guard(s.lock);
    if (s.count > 0) return s.areas[--s.count];
  }
  return MapAligned(kAreaSize);
}

void Give(void* AArea) noexcept {
  if (!AArea) return;
  TSpares& s = Spares_();
  {
    std::lock_guard guard(s.lock);
    if (s.count < kSpareAreas) {
      s.areas[s.count++] = AArea;
      return;
    }
  }
  munmap(AArea, kAreaSize);
}

int Spares() {
  TSpares& s = Spares_();
  std::lock_guard guard(s.lock);
  return s.count;
}

void DropSpares() noexcept {
  TSpares& s = Spares_();
  std::lock_guard guard(s.lock);
  while (s.count > 0) munmap(s.areas[--s.count], kAreaSize);
}

}  // namespace morv::pageareas
