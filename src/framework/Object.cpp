#include "framework/Object.h"

#include <mutex>
#include <unordered_map>

namespace morv::detail {

namespace {

// The blocks of the objects held weakly now, by object.
struct TAliveTable {
  std::mutex lock;
  std::unordered_map<const TObject*, AliveBlock*> blocks;
};

TAliveTable& Table() {
  // never destroyed: objects may die after the program's statics
  static auto* table = new TAliveTable;
  return *table;
}

}  // namespace

AliveBlock* AliveBlockOf(const TObject* AObject) {
  TAliveTable& t = Table();
  std::lock_guard guard(t.lock);
  AliveBlock*& block = t.blocks[AObject];
  if (!block) {
    block = new AliveBlock{const_cast<TObject*>(AObject), 1};
    AObject->m_heldWeakly = true;
  }
  return block;
}

void ObjectDying(const TObject* AObject) noexcept {
  TAliveTable& t = Table();
  std::lock_guard guard(t.lock);
  const auto it = t.blocks.find(AObject);
  if (it == t.blocks.end()) return;
  AliveBlock* block = it->second;
  t.blocks.erase(it);
  block->obj = nullptr;
  if (--block->refs == 0) delete block;
}

std::size_t ObjectsHeldWeakly() {
  TAliveTable& t = Table();
  std::lock_guard guard(t.lock);
  return t.blocks.size();
}

}  // namespace morv::detail
