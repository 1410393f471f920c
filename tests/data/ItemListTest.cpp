/*
 * Exercises the two list kinds of the data tree, TItemList and TBaseList, through small trees of a
 * root, a list and its items. Most tests fill a list, attach recording observers to the list or
 * the root, act, and then compare the order of items, the focus, the modified flag and the log of
 * notices. Observers are attached after the fixture is filled where its own additions must stay
 * out of the log. The kinds differ in places, for example in how they treat an index equal to the
 * count and items made by CreateItem.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "data/Hooks.h"
#include "DataTestSupport.h"
#include "data/node/BaseItem.h"
#include "data/node/BaseList.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"

using namespace morv;
using datatest::Observe;

namespace {

// Records the lists that report a change.
class ListWatcher : public TBaseData {
 public:
  using TBaseData::TBaseData;
  // Counts the call and then hands it to the base class, so the watcher does not cut off the
  // normal handling.
  void ListChanged(TBaseData* List) override {
    ++listChanges;
    TBaseData::ListChanged(List);
  }
  int listChanges = 0;
};

// Two steps are needed: the constructor makes the value a child of the parent, and AddToValueList
// enters it among the parent's values.
TValueData* ItemVal(TBaseData* parent, const QString& name, const QString& text) {
  auto* v = new TValueData(parent, name);
  parent->AddToValueList(v);
  v->SetSilent(text);
  return v;
}

// Root
//   Items (TItemList): A, B, C  (value "Kind" = "T", "R", "T")
struct Fixture {
  // The order of the members matters, because their initializers run from top to bottom: the list
  // needs root, and Add, which makes a, b and c, needs the list. Add must not use log, which is
  // constructed after the items.
  std::unique_ptr<ListWatcher> root = std::make_unique<ListWatcher>(nullptr, QStringLiteral("Root"));
  TItemList* list = new TItemList(root.get(), QStringLiteral("Items"));
  TBaseItem* a = Add("A", "T");
  TBaseItem* b = Add("B", "R");
  TBaseItem* c = Add("C", "T");
  QStringList log;

  // The item is built without a parent and gets its value first; list->Add then links the finished
  // item into the tree.
  TBaseItem* Add(const char* name, const char* kind) {
    auto* item = new TBaseItem(nullptr, QString::fromLatin1(name));
    ItemVal(item, QStringLiteral("Kind"), QString::fromLatin1(kind));
    list->Add(item);
    return item;
  }
  QStringList Names() const {
    QStringList names;
    for (TBaseItem* item : *list) names << item->GetDataName();
    return names;
  }
};

QString Tasks(const QStringList& log) { return log.join(u' '); }

}  // namespace

// An added item has two links upwards: ParentData is the node that holds the list, ParentList is
// the list itself. That is why the path reads "Root/A", without "Items".
TEST(ItemList, AddedItemSkipsTheListInPathsAndNotices) {
  Fixture f;
  EXPECT_EQ(f.a->ParentData(), f.root.get());
  EXPECT_EQ(f.a->ParentList(), f.list);
  EXPECT_EQ(f.a->GetParentDataD(), f.root.get());
  EXPECT_EQ(f.a->GetDataNamePath(), QStringLiteral("Root/A"));
  EXPECT_EQ(f.a->Index(), 0);
  EXPECT_EQ(f.c->GetPrevSibling(), f.b);
  EXPECT_EQ(f.list->Count(), 3);
  EXPECT_EQ(f.list->First(), f.a);
  EXPECT_EQ(f.list->Last(), f.c);
}

TEST(ItemList, AddAndInsertNotifyAndClimbAsListChange) {
  Fixture f;
  auto lo = Observe(f.list, "list", &f.log);
  auto ro = Observe(f.root.get(), "root", &f.log);
  // Filling the fixture may already have raised the counter, so only the difference is tested.
  const int before = f.root->listChanges;

  auto* d = new TBaseItem(nullptr, QStringLiteral("D"));
  // With true the item goes behind the destination: A is at 0, so D lands at 1 and B and C move up
  // by one.
  f.list->Insert(d, f.a, true);
  EXPECT_EQ(f.Names(), QStringList({"A", "D", "B", "C"}));
  EXPECT_EQ(Tasks(f.log), "list:task:&ObsListItemAdded root:task:&ObsListItemAdded");
  EXPECT_EQ(f.root->listChanges, before + 1);

  auto* e = new TBaseItem(nullptr, QStringLiteral("E"));
  f.list->Insert(e, nullptr, false);  // no destination: appended
  EXPECT_EQ(f.list->Last(), e);

  // A position beyond the count fails and leaves the node where it was.
  TBaseItem outside(nullptr, QStringLiteral("X"));
  EXPECT_THROW(f.list->Insert(&outside, 9), std::out_of_range);
  EXPECT_EQ(f.list->Count(), 5);
  // This item lives on the stack, so a list that kept a pointer to it after the failed insert
  // would hold a dangling one.
  EXPECT_EQ(outside.ParentList(), nullptr);
}

// While the root is in dsReading, observers still hear of the new item, but ListChanged does not
// reach the root.
TEST(ItemList, AddingWhileTheParentReadsNotifiesButSendsNoListChange) {
  Fixture f;
  auto lo = Observe(f.list, "list", &f.log);
  const int before = f.root->listChanges;
  f.root->ChangeState(TDataState::dsReading, {});
  f.Add("D", "T");
  EXPECT_EQ(Tasks(f.log), "list:task:&ObsListItemAdded");
  EXPECT_EQ(f.root->listChanges, before);
}

// Every listed item can be deleted and copied; up needs an item before it, down an item after it.
// No item gives the empty set.
TEST(ItemList, PossibleMoves) {
  Fixture f;
  using M = TListPossibleMove;
  struct Case {
    const char* what;
    TBaseData* item;
    TListPossibleMoves expected;
  } cases[] = {
      {"none", nullptr, {}},
      {"first", f.a, {M::pmoveDelete, M::pmoveCopy, M::pmoveDown}},
      {"middle", f.b, {M::pmoveDelete, M::pmoveCopy, M::pmoveUp, M::pmoveDown}},
      {"last", f.c, {M::pmoveDelete, M::pmoveCopy, M::pmoveUp}},
  };
  for (const Case& c : cases) EXPECT_EQ(f.list->PossibleMoves(c.item), c.expected) << c.what;

  // A single item is first and last at once, so both directions drop out.
  TItemList single(nullptr, QStringLiteral("One"));
  auto* only = new TBaseItem(nullptr, QStringLiteral("Only"));
  single.Add(only);
  EXPECT_EQ(single.PossibleMoves(only), TListPossibleMoves({M::pmoveDelete, M::pmoveCopy}));
}

// The two ways of moving report differently. MoveUp and MoveDown send one notice and leave the
// modified flag alone; Move sends no notice and sets the flag. Moves past either end, or of no
// item, change nothing. Move(0, 2) takes A out and puts it at index 2, which gives B, C, A.
TEST(ItemList, MovesTable) {
  struct Case {
    const char* what;
    std::function<void(Fixture&)> act;
    QStringList order;
    QString tasks;
    bool modified;
  } cases[] = {
      {"up of the first", [](Fixture& f) { f.list->MoveUp(f.a); }, {"A", "B", "C"}, "", false},
      {"down of the last", [](Fixture& f) { f.list->MoveDown(f.c); }, {"A", "B", "C"}, "", false},
      {"up of none", [](Fixture& f) { f.list->MoveUp(nullptr); }, {"A", "B", "C"}, "", false},
      {"up of the middle",
       [](Fixture& f) { f.list->MoveUp(f.b); },
       {"B", "A", "C"},
       "list:task:&ObsListItemMovedUp",
       false},
      {"down of the first",
       [](Fixture& f) { f.list->MoveDown(f.a); },
       {"B", "A", "C"},
       "list:task:&ObsListItemMovedDown",
       false},
      {"move 0 to 2", [](Fixture& f) { f.list->Move(0, 2); }, {"B", "C", "A"}, "", true},
  };
  for (const Case& c : cases) {
    Fixture f;
    // Clears what filling the list may have set, so that the flag read below comes from the move
    // alone.
    f.list->SetModified(false);
    auto lo = Observe(f.list, "list", &f.log);
    c.act(f);
    EXPECT_EQ(f.Names(), c.order) << c.what;
    EXPECT_EQ(Tasks(f.log), c.tasks) << c.what;
    EXPECT_EQ(f.list->GetModified(), c.modified) << c.what;
  }

  Fixture f;
  // Three items have the indexes 0 to 2, so 3 is already out of range as a target.
  EXPECT_THROW(f.list->Move(0, 3), std::out_of_range);
  TBaseItem stranger(nullptr, QStringLiteral("S"));
  // An item of no list throws, whereas nullptr in the table above is ignored.
  EXPECT_THROW(f.list->MoveDown(&stranger), std::out_of_range);
}

// The new focus depends on the deleted item, not on the one focused before: it goes to the item
// after the deleted one, or to the one before if the last was deleted. With A focused, deleting B
// moves the focus to C, and deleting C moves it to B. A list without focus gains one the same way.
TEST(ItemList, DeleteMovesTheFocusToTheNeighbour) {
  struct Case {
    const char* what;
    int focused;  // -1: none
    int deleted;
    const char* expectedFocus;  // nullptr: none
  } cases[] = {
      {"unfocused middle", 0, 1, "C"}, {"unfocused last", 0, 2, "B"}, {"focused first", 0, 0, "B"},
      {"focused last", 2, 2, "B"},     {"no focus", -1, 1, "C"},
  };
  for (const Case& c : cases) {
    Fixture f;
    TBaseItem* items[] = {f.a, f.b, f.c};
    if (c.focused >= 0) f.list->SetFocusedData(items[c.focused]);
    f.list->SetModified(false);
    auto lo = Observe(f.list, "list", &f.log);
    f.list->Delete(items[c.deleted]);
    EXPECT_EQ(f.list->Count(), 2) << c.what;
    ASSERT_NE(f.list->FocusedItem(), nullptr) << c.what;
    EXPECT_EQ(f.list->FocusedItem()->GetDataName(), QString::fromLatin1(c.expectedFocus)) << c.what;
    EXPECT_TRUE(f.list->GetModified()) << c.what;
    // Only the first entry is pinned down: the deletion is announced before any notice about the
    // focus.
    EXPECT_EQ(f.log.first(), QStringLiteral("list:task:&ObsListItemDeleted")) << c.what;
  }
}

TEST(ItemList, DeleteSendsTheNoticeWhileTheItemIsStillListed) {
  Fixture f;
  // Starts at -1 so that a notice that did not arrive cannot be mistaken for a count.
  int countSeen = -1;
  auto lo = Observe(f.list, "list", &f.log);
  lo->onTask = [&](const QString& task, TObject*) {
    if (task == obs::ListItemDeleted) countSeen = f.list->Count();
  };
  f.list->Delete(f.b);
  EXPECT_EQ(countSeen, 3);
  EXPECT_EQ(f.Names(), QStringList({"A", "C"}));
}

TEST(ItemList, ClearSendsOneDeletionPerItemAndLeavesNoFocus) {
  Fixture f;
  f.list->SetFocusedData(f.a);
  auto lo = Observe(f.list, "list", &f.log);
  f.list->Clear();
  // Counted instead of compared as a whole, because notices about the focus may stand between the
  // deletions.
  EXPECT_EQ(f.log.count(QStringLiteral("list:task:&ObsListItemDeleted")), 3);
  EXPECT_EQ(f.list->Count(), 0);
  EXPECT_EQ(f.list->FocusedData(), nullptr);
  // Deleting on an empty list and deleting the focused item of none are harmless.
  f.list->DeleteFocused();
  f.list->Delete(nullptr);
}

// Setting the focus on an item goes through to its list. Two notices follow, first for the item
// and then for the list's focus, and each reaches the list's observer before the root's.
TEST(ItemList, FocusNoticesAndResets) {
  Fixture f;
  auto lo = Observe(f.list, "list", &f.log);
  auto ro = Observe(f.root.get(), "root", &f.log);
  f.b->SetFocus();
  EXPECT_EQ(f.list->FocusedData(), f.b);
  EXPECT_EQ(Tasks(f.log),
            "list:task:&ObsListItemFocused root:task:&ObsListItemFocused "
            "list:task:&ObsListFocusChanged root:task:&ObsListFocusChanged");
  f.log.clear();
  f.list->SetFocusedData(f.b);  // unchanged: no notice
  EXPECT_TRUE(f.log.isEmpty());
  f.c->ResetFocus();  // any item clears its list's focus
  EXPECT_EQ(f.list->FocusedData(), nullptr);
  // A focused item destroyed behind the list's back leaves no focus behind.
  f.list->SetFocusedData(f.a);
  delete f.a;
  EXPECT_EQ(f.list->FocusedData(), nullptr);
  EXPECT_EQ(f.list->Count(), 2);
}

// Look-ups by type or value return the first match, or nullptr: A and C are both "T", and A is
// found. Look-up by type works only after the list has been told which value holds the type.
TEST(ItemList, LookupsByIndexTypeAndValue) {
  Fixture f;
  EXPECT_EQ(f.list->GetItems(2), f.c);
  EXPECT_EQ(f.list->GetItems(3), nullptr);  // the count as index gives none
  EXPECT_THROW(f.list->GetItems(-1), std::out_of_range);
  EXPECT_EQ(f.list->GetItembyType(QStringLiteral("T")), nullptr);  // no type value name
  f.list->SetTypeValueName(QStringLiteral("Kind"));
  EXPECT_EQ(f.list->GetItembyType(QStringLiteral("T")), f.a);
  EXPECT_EQ(f.list->GetItembyType(QStringLiteral("R")), f.b);
  EXPECT_EQ(f.list->GetItembyType(QStringLiteral("t")), nullptr);  // exact
  EXPECT_EQ(f.list->GetItembyValue(QStringLiteral("Kind"), QStringLiteral("R")), f.b);
  EXPECT_EQ(f.list->GetItembyValue(QStringLiteral("Missing"), QString()), nullptr);
  EXPECT_EQ(f.list->IndexOfData(f.c), 2);

  // The enumerator starts before the first item, so MoveNext must come before GetCurrent; at the
  // end it keeps returning false.
  auto e = f.list->GetEnumerator();
  QStringList seen;
  while (e.MoveNext()) seen << e.GetCurrent()->GetDataName();
  EXPECT_EQ(seen, QStringList({"A", "B", "C"}));
  EXPECT_FALSE(e.MoveNext());
}

// The new item hangs directly under the list, has no ParentList and sends no notice, yet Count
// includes it. In a TBaseList such an item is left out of Count until it is added.
TEST(ItemList, CreateItemMakesAnUnannouncedChild) {
  Fixture f;
  f.list->SetChildNodeName(QStringLiteral("New"));
  auto lo = Observe(f.list, "list", &f.log);
  TBaseItem* item = f.list->CreateItem();
  EXPECT_EQ(item->GetDataName(), QStringLiteral("New"));
  EXPECT_EQ(item->ParentData(), f.list);
  EXPECT_EQ(item->ParentList(), nullptr);
  EXPECT_EQ(f.list->Count(), 4);
  EXPECT_TRUE(f.log.isEmpty());
}

// The flag works in both directions: a changed item makes its list count as changed, and clearing
// the list clears its items too.
TEST(ItemList, ModifiedFlagsOfListAndItems) {
  Fixture f;
  f.list->SetModified(false);
  EXPECT_FALSE(f.list->GetModified());
  f.b->SetModified(true);
  EXPECT_TRUE(f.list->GetModified());
  f.list->SetModified(false);
  EXPECT_FALSE(f.b->GetModified());
}

// The copy asks the CreateNode hook for each item by name. B gets no node and is skipped, so C
// becomes item 1 with the "T" copied into its Kind. The target takes over the source's name and
// loses its old item "Gone".
TEST(ItemList, AssignToCopiesItemsThroughTheFactory) {
  Fixture f;
  DataHooks().CreateNode = [](const QString& AName, TMatrixItem*) -> TBaseData* {
    if (AName == u"B") return nullptr;  // a name the factory does not know
    auto* item = new TBaseItem(nullptr, AName);
    ItemVal(item, QStringLiteral("Kind"), QString());
    return item;
  };
  ListWatcher otherRoot(nullptr, QStringLiteral("Other"));
  auto* dest = new TItemList(&otherRoot, QStringLiteral("Old"));
  dest->Add(new TBaseItem(nullptr, QStringLiteral("Gone")));
  f.list->AssignTo(dest, TDataNoise::dnLoud);
  // The hook is shared by the whole program; it is reset before the assertions, so a failed ASSERT
  // cannot leave it set for later tests.
  DataHooks().CreateNode = nullptr;

  EXPECT_EQ(dest->GetDataName(), QStringLiteral("Items"));
  ASSERT_EQ(dest->Count(), 2);
  EXPECT_EQ(dest->GetItems(0)->GetDataName(), QStringLiteral("A"));
  EXPECT_EQ(dest->GetItems(1)->ValueD(QStringLiteral("Kind"))->GetS(), QStringLiteral("T"));
  EXPECT_EQ(dest->GetItems(1)->ParentData(), &otherRoot);

  // Lists of another item class refuse the copy.
  class OtherItem : public TBaseData {
   public:
    OtherItem() = default;
  };
  TBaseListB<OtherItem> other(nullptr, QStringLiteral("X"));
  EXPECT_THROW(f.list->AssignTo(&other, TDataNoise::dnSilent), EInvalidCast);
  // A list that may not be assigned copies nothing.
  f.list->SetCanAssign(false);
  // The same target threw just before; now the call returns quietly, so the permission is checked
  // ahead of the item class.
  f.list->AssignTo(&other, TDataNoise::dnSilent);
}

// ------------------------------------------------------------------ TBaseList

namespace {

// This list makes its own items, of the class and under the name given to its constructor, and it
// starts empty.
struct OldFixture {
  std::unique_ptr<TBaseData> root = std::make_unique<TBaseData>(nullptr, QStringLiteral("Register"));
  TBaseList* list = new TBaseList(root.get(), QStringLiteral("PQRs"), TBaseList::ClassOf<TBaseItem>(),
                                  QStringLiteral("PQR"));
  QStringList log;
};

}  // namespace

// Add makes, links and announces an item in one call. A notice name passed to it is sent in
// addition to the standard one, hence three entries for two items.
TEST(BaseList, AddCreatesLinkedItemsAndNotifies) {
  OldFixture f;
  auto ro = Observe(f.root.get(), "root", &f.log);
  TBaseData* first = f.list->Add();
  TBaseData* second = f.list->Add(QStringLiteral("&ObsPQRAdded"));
  EXPECT_EQ(first->GetDataName(), QStringLiteral("PQR"));
  EXPECT_EQ(first->ParentData(), f.root.get());
  EXPECT_EQ(first->GetParentDataD(), f.root.get());
  EXPECT_EQ(first->ParentList(), f.list);
  EXPECT_EQ(second->Index(), 1);
  EXPECT_EQ(Tasks(f.log), "root:task:&ObsListItemAdded root:task:&ObsListItemAdded root:task:&ObsPQRAdded");

  TBaseData* loose = f.list->CreateItem();
  EXPECT_EQ(f.list->Count(), 2);  // not in the ordered view
  EXPECT_EQ(f.list->Add(loose), 2);

  // The neighbour is the next item or, for the last one, the previous.
  EXPECT_EQ(f.list->GetNextActItem(second), loose);
  EXPECT_EQ(f.list->GetNextActItem(loose), second);
  EXPECT_EQ(f.list->GetNextActItem(nullptr), nullptr);
  // An index equal to the count throws here, while TItemList returns nullptr for it.
  EXPECT_THROW(f.list->GetItems(3), std::out_of_range);
}

// The second argument of Delete decides whether the focus moves on. With true, deleting the
// focused B passes it to C; with false, deleting C leaves none.
TEST(BaseList, DeleteMovesOrDropsTheFocus) {
  OldFixture f;
  TBaseData* a = f.list->Add();
  TBaseData* b = f.list->Add();
  TBaseData* c = f.list->Add();

  f.list->SetFocusedData(b);
  f.list->Delete(b, true);
  EXPECT_EQ(f.list->FocusedData(), c);

  // Without moving the focus, deleting the focused item leaves no focus.
  f.list->Delete(c, false);
  EXPECT_EQ(f.list->FocusedData(), nullptr);
  // Deleting an unfocused item keeps the focus where it is.
  TBaseData* d = f.list->Add();
  f.list->SetFocusedData(d);
  f.list->Delete(a, false);
  EXPECT_EQ(f.list->FocusedData(), d);
  EXPECT_TRUE(f.list->GetModified());
}

TEST(BaseList, ClearOfThreeSendsThreeDeletionsAndLeavesNoFocus) {
  OldFixture f;
  f.list->Add();
  TBaseData* b = f.list->Add();
  f.list->Add();
  f.list->SetFocusedData(b);
  auto ro = Observe(f.root.get(), "root", &f.log);
  f.list->Clear();
  EXPECT_EQ(f.log.count(QStringLiteral("root:task:&ObsListItemDeleted")), 3);
  EXPECT_EQ(f.list->Count(), 0);
  EXPECT_EQ(f.list->FocusedData(), nullptr);
  // The items are gone as children too, not just from the ordered view.
  EXPECT_EQ(f.list->ChildCount(), 0);
}

// An item made without an owner becomes a child of the list when it is added, so the test deletes
// only the one it destroys early.
TEST(BaseList, ItemsFromOutsideAreOwnedByTheList) {
  OldFixture f;
  auto* outside = new TBaseItem(nullptr, QStringLiteral("PQR"));
  f.list->Add(outside);
  f.list->SetFocusedData(outside);
  EXPECT_EQ(f.list->ChildCount(), 1);
  // Destroyed with the list (the sanitizer reports a leak otherwise), and an
  // item destroyed directly leaves the ordered view and the focus.
  auto* other = new TBaseItem(nullptr, QStringLiteral("PQR"));
  f.list->Add(other);
  delete outside;
  EXPECT_EQ(f.list->Count(), 1);
  EXPECT_EQ(f.list->FocusedData(), nullptr);
}

// Here the target list's own creator function makes the copies, not the CreateNode hook. It gives
// each item a "No" value for the copied text to go into.
TEST(BaseList, AssignToMakesItemsWithTheTargetList) {
  OldFixture f;
  ItemVal(f.list->Add(), QStringLiteral("No"), QStringLiteral("1"));
  ItemVal(f.list->Add(), QStringLiteral("No"), QStringLiteral("2"));
  TBaseData other(nullptr, QStringLiteral("Other"));
  auto* dest = new TBaseList(
      &other, QStringLiteral("Copy"),
      [](TBaseData* AOwner, const QString& AName) -> TBaseData* {
        auto* item = new TBaseItem(AOwner, AName);
        ItemVal(item, QStringLiteral("No"), QString());
        return item;
      },
      QStringLiteral("PQR"));
  f.list->AssignTo(dest, TDataNoise::dnLoud);
  EXPECT_EQ(dest->GetDataName(), QStringLiteral("PQRs"));
  ASSERT_EQ(dest->Count(), 2);
  EXPECT_EQ(dest->GetItems(1)->ValueD(QStringLiteral("No"))->GetS(), QStringLiteral("2"));
  TItemList notOld(nullptr, QStringLiteral("X"));
  EXPECT_THROW(f.list->AssignTo(&notOld, TDataNoise::dnSilent), EInvalidCast);
}

// List finds a child by name but returns it only if it is a list, so "Plain" gives nullptr.
// DefaultList does the same with a stored name and finds nothing until that name is set.
TEST(BaseItem, ListAndDefaultList) {
  TBaseItem item(nullptr, QStringLiteral("Qualification"));
  auto* scopes = new TItemList(&item, QStringLiteral("WeldQualiScopeList"));
  new TBaseData(&item, QStringLiteral("Plain"));
  EXPECT_EQ(item.List(QStringLiteral("WeldQualiScopeList")), scopes);
  EXPECT_EQ(item.List(QStringLiteral("Plain")), nullptr);
  EXPECT_EQ(item.DefaultList(), nullptr);
  item.SetDefaultListName(QStringLiteral("WeldQualiScopeList"));
  EXPECT_EQ(item.DefaultList(), scopes);
}
