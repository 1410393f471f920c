// Moving a few children of a node to the front must leave the node's
// children and value list as taking every child out and adding it again
// (the front first) does: the same order in both lists, and each child
// still known as listed or not, so that taking it out later clears the
// value list too.
#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>
#include <algorithm>
#include <memory>

#include "data/node/BaseData.h"
#include "data/node/ValueData.h"

using namespace morv;

namespace {

struct TMoveCase {
  const char* children;  // lower case: a value, upper case: a plain node
  const char* listed;    // the value list before, in its order
  const char* front;     // the nodes put first, in that order
};

QStringList Words(const char* AText) { return QString::fromLatin1(AText).split(u' ', Qt::SkipEmptyParts); }

struct TNode {
  std::unique_ptr<TBaseData> root = std::make_unique<TBaseData>(nullptr, QStringLiteral("Root"));
  QMap<QString, TBaseData*> byName;
  explicit TNode(const TMoveCase& ACase) {
    for (const QString& name : Words(ACase.children))
      byName[name] = name.at(0).isLower() ? new TValueData(root.get(), name) : new TBaseData(root.get(), name);
    for (const QString& name : Words(ACase.listed)) root->AddToValueList(byName[name]);
  }
  std::vector<TBaseData*> Front(const TMoveCase& ACase) const {
    std::vector<TBaseData*> front;
    for (const QString& name : Words(ACase.front)) front.push_back(byName[name]);
    return front;
  }
  // children | values, then whether taking every child out empties the value list
  QString Lists() const {
    QStringList children, values;
    for (TBaseData* c : root->ChildDatas()) {
      children << c->GetDataName();
      EXPECT_EQ(c->ParentData(), root.get());
    }
    for (TBaseData* v : root->ValueList()) values << v->GetDataName();
    return children.join(u' ') + u'|' + values.join(u' ');
  }
  bool TakingOutEmptiesValues() {
    std::vector<TBaseData*> taken(root->ChildDatas().begin(), root->ChildDatas().end());
    for (TBaseData* c : taken) root->ExtractFromChildDatas(c);
    const bool empty = root->ValueList().isEmpty();
    for (TBaseData* c : taken) delete c;
    return empty;
  }
};

// What moving to the front stands for: every child out, then added again.
void TakeOutAndAddAgain(TBaseData* ANode, const std::vector<TBaseData*>& AFront) {
  std::vector<TBaseData*> others;
  for (TBaseData* c : ANode->ChildDatas())
    if (std::find(AFront.begin(), AFront.end(), c) == AFront.end()) others.push_back(c);
  for (TBaseData* c : AFront) ANode->ExtractFromChildDatas(c);
  for (TBaseData* c : others) ANode->ExtractFromChildDatas(c);
  for (TBaseData* c : AFront) {
    ANode->AddToChildDatas(c);
    ANode->AddToValueList(c);
  }
  for (TBaseData* c : others) {
    ANode->AddToChildDatas(c);
    if (c->AsValue()) ANode->AddToValueList(c);
  }
}

}  // namespace

TEST(MoveToFront, LeavesTheListsAsTakingOutAndAddingAgainDoes) {
  const TMoveCase cases[] = {
      {"a b c d e", "a b c d e", "c"},          // one from the middle
      {"a b c d e", "a b c d e", "e a"},        // several, out of their order
      {"a b c d e", "a b c d e", "a b"},        // already first
      {"a B c D e", "a B c e", "D"},            // a plain node, unlisted before, first and listed
      {"a B c D e", "a B c D e", "c"},          // plain nodes behind leave the value list
      {"a b c d e", "d b a", "b"},              // a value list in another order, some unlisted
      {"a b c d e", "", ""},                    // nothing first: the values listed in children order
      {"a", "a", "a"},                          // the only child
  };
  for (const TMoveCase& c : cases) {
    SCOPED_TRACE(std::string(c.children) + " / " + c.listed + " / " + c.front);
    TNode expected(c), moved(c);
    TakeOutAndAddAgain(expected.root.get(), expected.Front(c));
    moved.root->MoveToFront(moved.Front(c));
    EXPECT_EQ(moved.Lists(), expected.Lists());
    EXPECT_TRUE(moved.TakingOutEmptiesValues());
  }
}

TEST(MoveToFront, AFrontNodeHeldElsewhereComesOverFirst) {
  TMoveCase c{"a b", "a b", ""};
  TNode node(c);
  TBaseData other(nullptr, QStringLiteral("Other"));
  auto* x = new TValueData(&other, QStringLiteral("x"));
  other.AddToValueList(x);
  node.root->MoveToFront({x});
  EXPECT_EQ(node.Lists(), QStringLiteral("x a b|x a b"));
  EXPECT_TRUE(other.ChildDatas().isEmpty());
  EXPECT_TRUE(other.ValueList().isEmpty());
  EXPECT_TRUE(node.TakingOutEmptiesValues());
}

// A list holds its items without changing their parent link (InsertChild);
// moving to the front makes the node the parent of every child it holds,
// also of one whose link still points at the node it was made under.
TEST(MoveToFront, AChildHeldWithTheParentLinkOfAnotherNodeGetsThisNode) {
  struct TListLike : TBaseData {
    using TBaseData::InsertChild;
    using TBaseData::TBaseData;
  };
  TBaseData root(nullptr, QStringLiteral("Root"));
  auto* list = new TListLike(&root, QStringLiteral("List"));
  auto* item = new TBaseData(&root, QStringLiteral("Item"));  // made under the root
  auto* value = new TValueData(list, QStringLiteral("v"));
  list->InsertChild(0, item);
  ASSERT_EQ(item->ParentData(), &root);
  list->MoveToFront({value});
  ASSERT_EQ(list->ChildDatas().Count(), 2);
  EXPECT_EQ(list->ChildDatas().Items(0), value);
  EXPECT_EQ(list->ChildDatas().Items(1), item);
  for (TBaseData* child : list->ChildDatas()) EXPECT_EQ(child->ParentData(), list);
  EXPECT_EQ(root.ChildDatas().Count(), 1);  // the list alone
}
