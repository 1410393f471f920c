#pragma once
// Root of every polymorphic object of the system that is passed around as
// "an object" (event payloads, observer notices, task arguments) and looked
// up by interface with dynamic_cast.
//
// A TObject can be held weakly with TWeak<T>: the weak reference reads as
// null once the object has been destroyed, so pointers to objects that can
// die first (observers, subscribers, focused items) never dangle.
//
// Few objects are ever held weakly, and a document holds hundreds of
// thousands of TObjects (its nodes): an object carries no pointer for its
// weak references, only a flag in the room its virtual table pointer leaves
// (derived classes place their small fields after it). The shared blocks of
// the objects held weakly are found in a table of the program (Object.cpp),
// which an object's destructor looks into only when its flag is set.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace morv {

class TObject;

namespace detail {
// Shared between an object and its weak references; made when the object
// is first held weakly.
struct AliveBlock {
  TObject* obj;
  std::atomic<std::uint32_t> refs;  // weak references + 1 while the object lives
};
// The block of AObject, made and filed on first use (thread-safe).
AliveBlock* AliveBlockOf(const TObject* AObject);
// AObject is being destroyed: its block reads null from now on and is
// freed with the last weak reference.
void ObjectDying(const TObject* AObject) noexcept;
// How many objects are held weakly now (for tests).
std::size_t ObjectsHeldWeakly();
}  // namespace detail

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) {}
  TObject& operator=(const TObject&) { return *this; }
  virtual ~TObject() {
    if (m_heldWeakly) detail::ObjectDying(this);
  }

  detail::AliveBlock* aliveBlock() const { return detail::AliveBlockOf(this); }

 private:
  friend detail::AliveBlock* detail::AliveBlockOf(const TObject*);
  // Set once the object has a block in the table; never cleared while it
  // lives.
  mutable bool m_heldWeakly = false;
};

// The interfaced base without reference counting: objects of it (data
// nodes) are freed by their owners.
using TmyInterfacedObjectNoRef = TObject;

// A weak reference to a TObject (or subclass): null once the target died.
template <class T>
class TWeak {
 public:
  TWeak() = default;
  TWeak(T* obj) { reset(obj); }  // NOLINT: implicit by design
  TWeak(const TWeak& o) : m_block(o.m_block) {
    if (m_block) ++m_block->refs;
  }
  TWeak(TWeak&& o) noexcept : m_block(std::exchange(o.m_block, nullptr)) {}
  TWeak& operator=(const TWeak& o) {
    if (this != &o) {
      release();
      m_block = o.m_block;
      if (m_block) ++m_block->refs;
    }
    return *this;
  }
  TWeak& operator=(TWeak&& o) noexcept {
    if (this != &o) {
      release();
      m_block = std::exchange(o.m_block, nullptr);
    }
    return *this;
  }
  TWeak& operator=(T* obj) {
    reset(obj);
    return *this;
  }
  ~TWeak() { release(); }

  void reset(T* obj = nullptr) {
    release();
    if (obj) {
      m_block = static_cast<const TObject*>(obj)->aliveBlock();
      ++m_block->refs;
    }
  }
  T* get() const { return m_block && m_block->obj ? static_cast<T*>(m_block->obj) : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  void release() {
    if (m_block && --m_block->refs == 0) delete m_block;
    m_block = nullptr;
  }
  detail::AliveBlock* m_block = nullptr;
};

}  // namespace morv
