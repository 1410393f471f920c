// Single columns inserted into and deleted from the tree grid's header: the
// positions, the focused column and the shown sections follow.
#include <gtest/gtest.h>

#include "controls/tree/VTree.h"

using namespace morv;

namespace {

QStringList Texts(const TmyVTree& ATree) {
  QStringList out;
  for (TmyVTreeColumn* c : ATree.Header()->ColumnsInPositionOrder()) out << c->Text();
  return out;
}

TEST(TreeHeaderColumns, InsertAndDeleteKeepOrderAndFocus) {
  TmyVTree tree;
  for (const char* t : {"a", "b", "c"}) tree.Header()->Add()->SetText(QLatin1String(t));
  tree.AddChild(nullptr);
  tree.SetFocusedColumn(2);
  TmyVTreeColumn* x = tree.Header()->Insert(1);
  x->SetText(QStringLiteral("x"));
  EXPECT_EQ(x->Index(), 1);
  EXPECT_EQ(Texts(tree), QStringList({"a", "x", "b", "c"}));
  EXPECT_EQ(tree.FocusedColumn(), 3);  // still "c"
  tree.Header()->Insert(99)->SetText(QStringLiteral("end"));
  EXPECT_EQ(Texts(tree), QStringList({"a", "x", "b", "c", "end"}));

  tree.Header()->Delete(1);
  EXPECT_EQ(Texts(tree), QStringList({"a", "b", "c", "end"}));
  EXPECT_EQ(tree.FocusedColumn(), 2);
  // the focused column itself goes: the focus falls back to the first column
  tree.Header()->Delete(2);
  EXPECT_EQ(tree.FocusedColumn(), 0);
  tree.Header()->Delete(-1);
  tree.Header()->Delete(7);
  EXPECT_EQ(tree.Header()->Count(), 3);
  tree.FlushChanges();
  EXPECT_EQ(tree.ModelColumns(), 3);
}

}  // namespace
