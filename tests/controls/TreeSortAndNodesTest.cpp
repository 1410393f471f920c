// The tree grid's sort by keys asked once per node, its own node memory
// (nodes taken back and handed out again, data look-ups kept right) and the
// sorted selection.

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "ControlsTestUtil.h"
#include "controls/tree/VTree.h"
#include "controls/tree/VTreeNodeStore.h"

using namespace morv;

namespace {

// Rows named by their data: a name in a static table; the key is the name
// up to a "#" (so "b#1" and "b#2" share the key "b").
struct SortFixture : ::testing::Test {
  void SetUp() override { Tree = std::make_unique<TmyVTree>(); }
  PVirtualNode Add(const char* AName, PVirtualNode AParent = nullptr) {
    Names.push_back(std::make_unique<QString>(QString::fromLatin1(AName)));
    return Tree->AddChild(AParent, Names.back().get());
  }
  static QString Name(PVirtualNode N) { return *static_cast<QString*>(N->Data); }
  QString Order(PVirtualNode AParent = nullptr) const {
    QStringList names;
    for (PVirtualNode n = Tree->GetFirstChild(AParent); n; n = Tree->GetNextSibling(n)) names << Name(n);
    return names.join(u' ');
  }
  std::unique_ptr<TmyVTree> Tree;
  std::vector<std::unique_ptr<QString>> Names;
};

}  // namespace

TEST_F(SortFixture, KeysAreAskedOncePerNodeAndEqualKeysKeepTheirOrder) {
  for (const char* n : {"c", "b#1", "a", "b#2", "B", "b#3"}) Add(n);
  PVirtualNode parent = Tree->GetFirst();
  for (const char* n : {"z", "y#1", "x", "y#2"}) Add(n, parent);
  int asked = 0;
  int compared = 0;
  Tree->OnGetSortKey = [&](TmyVTree*, PVirtualNode N, int Column) {
    ++asked;
    EXPECT_EQ(Column, 2);
    return Name(N).section(u'#', 0, 0);
  };
  // the keys win over a compare handler
  Tree->OnCompareNodes = [&](TmyVTree*, PVirtualNode, PVirtualNode, int, int& R) {
    ++compared;
    R = 0;
  };
  const struct {
    TSortDirection direction;
    const char* top;
    const char* children;
  } cases[] = {
      // binary text order ("B" before "a"); the three "b" in their order in either direction
      {sdAscending, "B a b#1 b#2 b#3 c", "x y#1 y#2 z"},
      {sdDescending, "c b#1 b#2 b#3 a B", "z y#1 y#2 x"},
      {sdAscending, "B a b#1 b#2 b#3 c", "x y#1 y#2 z"},
  };
  for (const auto& c : cases) {
    asked = 0;
    Tree->SortTree(2, c.direction, false);
    EXPECT_EQ(Order(), QString::fromLatin1(c.top));
    EXPECT_EQ(Order(parent), QString::fromLatin1(c.children));
    EXPECT_EQ(asked, 10);  // each node once: six at the top, four children
  }
  EXPECT_EQ(compared, 0);
  // positions follow the new order backwards too
  EXPECT_EQ(Name(Tree->GetPreviousSibling(Tree->GetLastChild(nullptr))), QStringLiteral("b#3"));
}

TEST_F(SortFixture, NodesComeBackToTheStoreAndDataLookUpsStayRight) {
  // filled, cleared and filled again, with a data object held by two nodes
  QString shared = QStringLiteral("shared");
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 1500; ++i) {
      PVirtualNode n = Add("row");
      if (i % 500 == 0) Add("child", n);
    }
    PVirtualNode first = Tree->AddChild(nullptr, &shared);
    PVirtualNode second = Tree->AddChild(nullptr, &shared);
    EXPECT_EQ(Tree->TotalCount(), 1500 + 3 + 2);
    EXPECT_EQ(Tree->NodeOfData(&shared), first);
    Tree->DeleteNode(first);
    // the other node takes the data's place in the look-up
    EXPECT_EQ(Tree->NodeOfData(&shared), second);
    // every row found by its data, in nodes handed out again after the first round
    for (const auto& name : Names) {
      PVirtualNode n = Tree->NodeOfData(name.get());
      ASSERT_NE(n, nullptr);
      EXPECT_EQ(n->Data, name.get());
    }
    Tree->Clear();
    EXPECT_EQ(Tree->TotalCount(), 0);
    EXPECT_EQ(Tree->NodeOfData(&shared), nullptr);
    Names.clear();
  }
  // a reserve makes room only
  PVirtualNode p = Add("p");
  Tree->ReserveChildren(p, 100);
  EXPECT_EQ(Tree->ChildCount(p), 0);
  EXPECT_EQ(Tree->ChildCount(nullptr), 1);
}

TEST(TreeNodeStore, HandsOutFreshNodesAndTakesThemBack) {
  TVTNodeStore store;
  std::vector<PVirtualNode> nodes;
  for (int i = 0; i < 2500; ++i) {
    PVirtualNode n = store.New();
    // as `new TVirtualNode` makes it
    EXPECT_EQ(n->Parent, nullptr);
    EXPECT_TRUE(n->Children.empty());
    EXPECT_EQ(n->FormTag, 0);
    EXPECT_TRUE(n->IsShown());
    n->FormTag = std::uint16_t(i);
    n->Children.resize(std::size_t(i % 3));
    nodes.push_back(n);
  }
  EXPECT_EQ(store.Live(), 2500u);
  for (std::size_t i = 0; i < nodes.size(); i += 2) store.Drop(nodes[i]);
  EXPECT_EQ(store.Live(), 1250u);
  // a node handed out again is a fresh one
  PVirtualNode again = store.New();
  EXPECT_EQ(again->FormTag, 0);
  EXPECT_TRUE(again->Children.empty());
  store.Drop(again);
  for (std::size_t i = 1; i < nodes.size(); i += 2) {
    EXPECT_EQ(nodes[i]->FormTag, std::uint16_t(i));
    store.Drop(nodes[i]);
  }
  EXPECT_EQ(store.Live(), 0u);
}

TEST_F(SortFixture, TheSortedSelectionListsEverySelectedRowInTreeOrder) {
  Tree->SetSelectionOptions(Tree->SelectionOptions() + toMultiSelect);
  std::vector<PVirtualNode> rows;
  for (const char* n : {"a", "b", "c", "d", "e"}) rows.push_back(Add(n));
  PVirtualNode child = Add("b1", rows[1]);
  EXPECT_TRUE(Tree->GetSortedSelection().empty());
  Tree->SetSelected(rows[4], true);
  Tree->SetSelected(child, true);
  Tree->SetSelected(rows[0], true);
  const std::vector<PVirtualNode> selected = Tree->GetSortedSelection();
  EXPECT_EQ(selected, (std::vector<PVirtualNode>{rows[0], child, rows[4]}));
  Tree->SetSelected(child, false);
  EXPECT_EQ(Tree->GetSortedSelection(), (std::vector<PVirtualNode>{rows[0], rows[4]}));
}
