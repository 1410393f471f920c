#pragma once
// TVTNodeStore: where a tree grid keeps its nodes. A list of 5,000 welders
// with their qualifications is 30,000 nodes made in one go, right after the
// register's 1.7 million data nodes have left the heap's free lists long
// and scattered: taking each node from the heap cost more than the rest of
// filling the tree. The store carves nodes from blocks of its own and
// takes freed ones back for the next, so a tree cleared and filled again
// reuses its memory. The blocks go with the store (the tree).
//
// In sanitizer builds a freed node's memory is poisoned until it is handed
// out again, so a node used after its deletion is still reported.

#include <cstddef>
#include <memory>
#include <vector>

#include "controls/tree/VTreeTypes.h"

namespace morv {

class TVTNodeStore {
 public:
  TVTNodeStore() = default;
  ~TVTNodeStore();
  TVTNodeStore(const TVTNodeStore&) = delete;
  TVTNodeStore& operator=(const TVTNodeStore&) = delete;

  // A new node, as `new TVirtualNode` makes it.
  PVirtualNode New();
  // Destroys a node of this store; its memory serves a later New.
  void Drop(PVirtualNode ANode);
  // Nodes handed out and not dropped (tests).
  std::size_t Live() const { return FLive; }

 private:
  static constexpr std::size_t kNodesPerBlock = 1024;
  struct TBlock {
    alignas(TVirtualNode) std::byte Bytes[sizeof(TVirtualNode) * kNodesPerBlock];
  };
  std::vector<std::unique_ptr<TBlock>> FBlocks;
  std::size_t FUsedInLast = kNodesPerBlock;
  std::vector<void*> FFree;
  std::size_t FLive = 0;
};

}  // namespace morv
