#pragma once
// The array behind a node's lists of children and values.
//
// Tens of thousands of nodes of a document hold two such lists each; a
// std::vector takes three pointers, this array a pointer and two 32-bit
// counts, and its memory comes from the node pool (NodePool_p.h) with no
// header. It offers the few operations the lists use, with the meaning
// std::vector gives them; positions past the end are the caller's to avoid,
// except for At, which raises std::out_of_range.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

namespace morv {

// Parts of nodes take their memory where the nodes take theirs
// (data/node/NodePool_p.h): a load makes tens of thousands of them, and from
// the general heap each costs a header and, in a fresh program, the page
// faults of a heap that grows piece by piece.
namespace nodepool {
void* Allocate(std::size_t ASize);
void Free(void* AMemory, std::size_t ASize) noexcept;
}  // namespace nodepool

template <class T>
class TNodeArray {
  static_assert(std::is_trivially_copyable_v<T>, "the array moves its items as bytes");

 public:
  TNodeArray() = default;
  TNodeArray(const TNodeArray&) = delete;
  TNodeArray& operator=(const TNodeArray&) = delete;
  ~TNodeArray() { Free(); }

  std::size_t size() const { return FSize; }
  bool empty() const { return FSize == 0; }
  std::size_t capacity() const { return FCap; }
  T* begin() const { return FItems; }
  T* end() const { return FItems + FSize; }
  auto rbegin() const { return std::make_reverse_iterator(end()); }
  auto rend() const { return std::make_reverse_iterator(begin()); }
  T& operator[](std::size_t AIndex) const { return FItems[AIndex]; }
  T& at(std::size_t AIndex) const {
    if (AIndex >= FSize) throw std::out_of_range("TNodeArray::at");
    return FItems[AIndex];
  }
  T& front() const { return FItems[0]; }
  T& back() const { return FItems[FSize - 1]; }

  void reserve(std::size_t ACap) {
    if (ACap <= capacity()) return;
    if (ACap > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("TNodeArray::reserve");
    T* items = static_cast<T*>(nodepool::Allocate(ACap * sizeof(T)));
    const std::uint32_t size = FSize;
    if (size) std::memcpy(static_cast<void*>(items), FItems, size * sizeof(T));
    Free();
    FItems = items;
    FSize = size;
    FCap = static_cast<std::uint32_t>(ACap);
  }
  void push_back(T AItem) {
    if (FSize == capacity()) Grow();
    FItems[FSize++] = AItem;
  }
  T* insert(T* APos, T AItem) {
    const std::size_t at = static_cast<std::size_t>(APos - FItems);
    if (FSize == capacity()) Grow();
    std::memmove(static_cast<void*>(FItems + at + 1), FItems + at, (FSize - at) * sizeof(T));
    FItems[at] = AItem;
    ++FSize;
    return FItems + at;
  }
  T* erase(T* APos) {
    const std::size_t at = static_cast<std::size_t>(APos - FItems);
    std::memmove(static_cast<void*>(FItems + at), FItems + at + 1, (FSize - at - 1) * sizeof(T));
    --FSize;
    return FItems + at;
  }
  void swap(TNodeArray& AOther) noexcept {
    std::swap(FItems, AOther.FItems);
    std::swap(FSize, AOther.FSize);
    std::swap(FCap, AOther.FCap);
  }

 private:
  void Grow() { reserve(capacity() ? capacity() * 2 : 4); }
  void Free() noexcept {
    if (FItems) nodepool::Free(FItems, FCap * sizeof(T));
    FItems = nullptr;
    FCap = FSize = 0;
  }
  T* FItems = nullptr;
  std::uint32_t FSize = 0;
  std::uint32_t FCap = 0;
};

}  // namespace morv
