#include <gtest/gtest.h>

#include <memory>

#include "framework/Object.h"

namespace {
struct Node : morv::TObject {
  int v = 0;
};
}  // namespace

TEST(WeakObject, ClearsWhenTargetDies) {
  auto n = std::make_unique<Node>();
  morv::TWeak<Node> w1(n.get());
  morv::TWeak<Node> w2 = w1;
  EXPECT_EQ(w1.get(), n.get());
  n.reset();
  EXPECT_EQ(w1.get(), nullptr);
  EXPECT_FALSE(w2);
}

TEST(WeakObject, OutlivedByTargetAndReassigned) {
  Node a, b;
  {
    morv::TWeak<Node> w(&a);
    w = &b;
    EXPECT_EQ(w.get(), &b);
  }
  morv::TWeak<Node> w3(&a);
  EXPECT_EQ(w3.get(), &a);
}

// The objects held weakly are filed in a table of the program: a copy of
// such an object is not held, and its death leaves the original's weak
// references alone; every dying object leaves the table.
TEST(WeakObject, CopiesAreNotHeldAndTheDeadLeaveTheTable) {
  const std::size_t before = morv::detail::ObjectsHeldWeakly();
  auto original = std::make_unique<Node>();
  morv::TWeak<Node> weak(original.get());
  EXPECT_EQ(morv::detail::ObjectsHeldWeakly(), before + 1);
  {
    Node copy(*original);
    Node assigned;
    assigned = *original;
  }
  EXPECT_EQ(weak.get(), original.get());
  {
    morv::TWeak<Node> second(original.get());
    EXPECT_EQ(morv::detail::ObjectsHeldWeakly(), before + 1);
  }
  original.reset();
  EXPECT_EQ(weak.get(), nullptr);
  EXPECT_EQ(morv::detail::ObjectsHeldWeakly(), before);
}
