#pragma once
// Areas of 2 MiB for the big allocations of a load.
//
// Two allocators of the load take their memory in areas of 2 MiB mapped for
// huge pages: the parse arena (pugixml's tree of a big file,
// data/io/ParseMemory.h) and the node pool (data/node/NodePool_p.h). Each
// used to map its areas itself and give them back to the system when they
// emptied. A load therefore touched only fresh pages: on the virtual machines
// the program runs on, the system's faults and the zeroing of those pages
// were a fifth of a register's load, and a load made right after another
// (the register opened again, a document after a document) paid them every
// time. And the parse's areas, freed as the read lets go of the file,
// went back to the system while the pool mapped new ones for the nodes.
//
// Both now take their areas here and give them back here: an area given
// back is kept as a spare (up to kSpareAreas of them, 16 MiB) for the next
// taker, whichever of the two, and only what lies beyond goes back to the
// system. A spare is not zeroed again: its takers initialise what they hand
// out. Thread-safe.

#include <cstddef>

namespace morv::pageareas {

// Bytes of an area; areas are aligned to their size.
inline constexpr std::size_t kAreaSize = std::size_t(2) * 1024 * 1024;
// Spares kept at most.
inline constexpr int kSpareAreas = 8;

// An area: a spare if there is one, else newly mapped (marked for huge
// pages); null when the system has no memory.
void* Take();
// Gives back an area of Take: kept as a spare, or unmapped beyond the spares.
void Give(void* AArea) noexcept;
// The spares kept now.
int Spares();
// Gives every spare back to the system.
void DropSpares() noexcept;

// ASize bytes (a multiple of 4 KiB, at least kAreaSize) newly mapped,
// aligned to kAreaSize and marked for huge pages; null when the system has
// no memory. Unmapped by the caller (munmap).
void* MapAligned(std::size_t ASize);

}  // namespace morv::pageareas
