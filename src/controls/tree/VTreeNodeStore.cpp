#include "controls/tree/VTreeNodeStore.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define MORV_VT_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define MORV_VT_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define MORV_VT_POISON(p, n) ((void)(p), (void)(n))
#define MORV_VT_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace morv {

TVTNodeStore::~TVTNodeStore() {
  // the blocks go back whole (nodes still live are the owner's to destroy first)
  for (const auto& block : FBlocks) MORV_VT_UNPOISON(block->Bytes, sizeof(block->Bytes));
}

PVirtualNode TVTNodeStore::New() {
  void* slot = nullptr;
  if (!FFree.empty()) {
    slot = FFree.back();
    FFree.pop_back();
  } else {
    if (FUsedInLast == kNodesPerBlock) {
      FBlocks.push_back(std::unique_ptr<TBlock>(new TBlock));
      MORV_VT_POISON(FBlocks.back()->Bytes, sizeof(TBlock::Bytes));
      FUsedInLast = 0;
    }
    slot = FBlocks.back()->Bytes + sizeof(TVirtualNode) * FUsedInLast++;
  }
  MORV_VT_UNPOISON(slot, sizeof(TVirtualNode));
  ++FLive;
  return new (slot) TVirtualNode;
}

void TVTNodeStore::Drop(PVirtualNode ANode) {
  if (!ANode) return;
  ANode->~TVirtualNode();
  MORV_VT_POISON(ANode, sizeof(TVirtualNode));
  FFree.push_back(ANode);
  --FLive;
}

}  // namespace morv
