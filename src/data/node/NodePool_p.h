#pragma once
// The memory of tree nodes.
//
// A register holds over half a million nodes, nearly all of a handful of
// sizes, made in one go by a load and let go in one go when the document
// closes. Taken one by one from the general heap they cost a header each,
// and the heap spends much of a load's time searching the pieces an
// earlier tree left behind. Nodes are therefore carved from blocks of one
// size class each (a slab): no header per node, a free list per block. The
// blocks come from areas of 2 MiB mapped from the system and marked for
// huge pages, so a large tree costs few page faults; a block that holds no
// node any more goes back to its area, and an area none of whose blocks is
// used goes back to the spares shared with the parse arena
// (data/node/PageAreas.h: up to 16 MiB stay for the next load, the rest goes
// back to the system), so memory is returned when a document closes.
//
// Thread-safe (one lock; nodes are made and deleted on any thread). Builds
// with AddressSanitizer use the pool as well and poison what it holds free,
// so that a use after free of a pooled node is still reported.

#include <cstddef>

namespace morv::nodepool {

// Bytes up to which the pool serves a request; larger ones go to the heap.
constexpr std::size_t kMaxPooled = 512;

// Memory for ASize bytes, aligned to 8 (node classes hold nothing wider);
// raises std::bad_alloc.
void* Allocate(std::size_t ASize);
// Gives back memory of Allocate with the same size.
void Free(void* AMemory, std::size_t ASize) noexcept;

// What the pool holds: the bytes handed out and not given back, the bytes
// of its areas (mapped from the system, not counted by the heap), and the
// blocks in use.
struct TStats {
  std::size_t inUse = 0;
  std::size_t reserved = 0;
  std::size_t blocks = 0;
};
TStats Stats();

}  // namespace morv::nodepool
