#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "DataTestSupport.h"
#include "data/node/BaseData.h"
#include "data/node/DataUtils.h"
#include "data/node/ValueData.h"

using namespace morv;
using datatest::Observe;
using datatest::TestItem;
using datatest::TestList;

namespace {

// Root
//   Head (values Name, WorldZone)
//   Items (list): Item1, Item2
TValueData* Val(TBaseData* parent, const QString& name, const QString& text = QString()) {
  auto* v = new TValueData(parent, name);
  parent->AddToValueList(v);
  v->SetSilent(text);
  return v;
}

struct Tree {
  std::unique_ptr<TBaseData> root = std::make_unique<TBaseData>(nullptr, QStringLiteral("Root"));
  TBaseData* head = new TBaseData(root.get(), QStringLiteral("Head"));
  TValueData* name = Val(head, QStringLiteral("Name"), QStringLiteral("n"));
  TestList* list = new TestList(root.get(), QStringLiteral("Items"));
  TBaseData* item1 = list->AddItem(QStringLiteral("Item"));
  TBaseData* item2 = list->AddItem(QStringLiteral("Item"));
  TValueData* itemVal = Val(item1, QStringLiteral("X"), QStringLiteral("1"));
};

}  // namespace

TEST(BaseDataNotices, TaskReachesNodeThenListOnceThenAncestors) {
  Tree t;
  QStringList log;
  auto o1 = Observe(t.itemVal, "value", &log);
  auto o2 = Observe(t.item1, "item", &log);
  auto o3 = Observe(t.list, "list", &log);
  auto o4 = Observe(t.root.get(), "root", &log);

  t.itemVal->NotifyTaskObservers(QStringLiteral("&ObsRefilter"), t.itemVal, true);
  EXPECT_EQ(log, QStringList({"value:task:&ObsRefilter", "item:task:&ObsRefilter", "list:task:&ObsRefilter",
                              "root:task:&ObsRefilter"}));

  log.clear();
  t.itemVal->NotifyTaskObservers(QStringLiteral("&ObsRefilter"), t.itemVal, false);
  EXPECT_EQ(log, QStringList({"value:task:&ObsRefilter"}));
}

TEST(BaseDataNotices, UpdateCounterHoldsNoticesBack) {
  Tree t;
  QStringList log;
  auto o1 = Observe(t.name, "name", &log);
  auto o2 = Observe(t.head, "head", &log);
  auto o3 = Observe(t.root.get(), "root", &log);

  // An updating ancestor stops the notice there: neither it nor the nodes
  // above hear it, the nodes below do.
  t.head->BeginUpdate();
  t.name->SetValue(QStringLiteral("a"));
  EXPECT_EQ(log, QStringList({"name:changing:a", "name:value:a", "name:task:&ObsValueChanged"}));

  // The updating node itself sends nothing and passes nothing up.
  log.clear();
  t.head->NotifyTaskObservers(QStringLiteral("&ObsRefilter"), t.head, true);
  EXPECT_TRUE(log.isEmpty());

  t.head->EndUpdate();
  t.head->EndUpdate();  // never below 0
  EXPECT_FALSE(t.head->Updating());
  t.head->NotifyTaskObservers(QStringLiteral("&ObsRefilter"), t.head, true);
  EXPECT_EQ(log, QStringList({"head:task:&ObsRefilter", "root:task:&ObsRefilter"}));
}

TEST(BaseDataNotices, ReadingStateDoesNotHoldNoticesBackButStopsValueChanged) {
  struct Counting : TBaseData {
    using TBaseData::TBaseData;
    int changes = 0;
    void ValueChanged(TValueData* v) override {
      ++changes;
      TBaseData::ValueChanged(v);
    }
  };
  auto root = std::make_unique<Counting>(nullptr, QStringLiteral("Root"));
  auto* mid = new Counting(root.get(), QStringLiteral("Mid"));
  auto* v = Val(mid, QStringLiteral("V"));
  QStringList log;
  auto o = Observe(root.get(), "root", &log);

  v->SetValue(QStringLiteral("1"));
  EXPECT_EQ(mid->changes, 1);
  EXPECT_EQ(root->changes, 1);

  mid->ChangeState(TDataState::dsReading, {});
  log.clear();
  v->SetValue(QStringLiteral("2"));
  EXPECT_EQ(mid->changes, 1);  // the reading parent is not told
  EXPECT_EQ(root->changes, 1);
  EXPECT_TRUE(log.contains("root:task:&ObsValueChanged"));
}

TEST(BaseDataNotices, ALookupParentIsFoundButHearsNothing) {
  struct Counting : TBaseData {
    using TBaseData::TBaseData;
    int changes = 0;
    int listChanges = 0;
    void ValueChanged(TValueData* v) override {
      ++changes;
      TBaseData::ValueChanged(v);
    }
    void ListChanged(TBaseData* l) override {
      ++listChanges;
      TBaseData::ListChanged(l);
    }
  };
  Tree t;
  auto copy = std::make_unique<Counting>(nullptr, QStringLiteral("Copy"));
  TValueData* v = Val(copy.get(), QStringLiteral("V"));
  auto* list = new TestList(copy.get(), QStringLiteral("Items"));
  copy->SetLookupParent(t.head);
  ASSERT_TRUE(copy->HasLookupParent());
  // found upward: the path and the parent's values
  EXPECT_EQ(copy->ParentData(), t.head);
  EXPECT_EQ(copy->GetDataNamePath(), "Root/Head/Copy");
  EXPECT_EQ(copy->GetSibling(QStringLiteral("Name")), t.name);
  // never in the parent's children
  EXPECT_EQ(t.head->ChildDatas().IndexOf(copy.get()), -1);

  QStringList log;
  auto oCopy = Observe(copy.get(), "copy", &log);
  auto oHead = Observe(t.head, "head", &log);
  auto oRoot = Observe(t.root.get(), "root", &log);
  v->SetValue(QStringLiteral("1"));
  list->AddItem(QStringLiteral("Item"));
  copy->NotifyTaskObservers(QStringLiteral("&ObsRefilter"), copy.get(), true);
  EXPECT_EQ(copy->changes, 1);
  for (const QString& line : log) EXPECT_TRUE(line.startsWith(u"copy:")) << line.toStdString();
  EXPECT_TRUE(log.contains("copy:task:&ObsRefilter"));
  EXPECT_FALSE(t.root->Modified());

  // an ordinary link passes changes up again
  auto* counting = new Counting(nullptr, QStringLiteral("Mid"));
  t.head->AddToChildDatas(counting);
  copy->SetParent(counting);
  EXPECT_FALSE(copy->HasLookupParent());
  log.clear();
  v->SetValue(QStringLiteral("2"));
  EXPECT_EQ(counting->changes, 1);
  EXPECT_TRUE(log.contains("head:task:&ObsValueChanged"));
  copy->SetParent(nullptr);
}

TEST(BaseDataNotices, ObserversMayLeaveDuringANoticeAndFailuresAreContained) {
  Tree t;
  QStringList log;
  auto first = Observe(t.head, "first", &log);
  auto second = Observe(t.head, "second", &log);
  auto third = Observe(t.head, "third", &log);
  // The first observer unsubscribes itself and the second one mid-notice.
  first->onTask = [&](const QString&, TObject*) {
    t.head->ObserverAbmelden(first);
    t.head->ObserverAbmelden(second);
  };
  // The third one raises: task notices swallow it.
  third->onTask = [](const QString&, TObject*) { throw std::runtime_error("observer failed"); };
  EXPECT_NO_THROW(t.head->NotifyTaskObservers(QStringLiteral("&ObsRefilter"), t.head, false));
  EXPECT_EQ(log,
            QStringList({"first:task:&ObsRefilter", "second:task:&ObsRefilter", "third:task:&ObsRefilter"}));
  EXPECT_EQ(t.head->ObserverCount(), 1);

  // A second subscription of the same observer is ignored; a dead one drops out.
  t.head->ObserverAnmelden(third);
  EXPECT_EQ(t.head->ObserverCount(), 1);
  third.reset();
  EXPECT_EQ(t.head->ObserverCount(), 0);
  log.clear();
  t.head->NotifyTaskObservers(QStringLiteral("&ObsRefilter"), t.head, false);
  EXPECT_TRUE(log.isEmpty());
}

TEST(BaseDataNotices, ValueNoticeExceptionsReachTheCaller) {
  Tree t;
  QStringList log;
  auto o = Observe(t.head, "head", &log);
  o->onChanging = [](QString&, bool&) { throw std::runtime_error("refused"); };
  EXPECT_THROW(t.name->SetValue(QStringLiteral("x")), std::runtime_error);
  EXPECT_EQ(t.name->GetValue(), "n");
}

TEST(BaseDataNotices, AnObserverMayDestroyAnAncestorDuringANotice) {
  Tree t;
  QStringList log;
  auto o = Observe(t.head, "head", &log);
  auto r = Observe(t.root.get(), "root", &log);
  // Head's observer destroys the whole tree; the notice climbing from Name
  // stops without touching the dead nodes again.
  o->onTask = [&](const QString&, TObject*) { t.root.reset(); };
  t.name->NotifyTaskObservers(QStringLiteral("&ObsRefilter"), nullptr, true);
  EXPECT_EQ(log, QStringList({"head:task:&ObsRefilter"}));
  EXPECT_FALSE(t.root);
}

TEST(BaseDataTree, PathsNamesAndSiblings) {
  Tree t;
  EXPECT_EQ(t.root->DataD("Head/Name"), t.name);
  EXPECT_EQ(t.root->DataD("Root/Head/Name"), t.name);  // a path may start with the node's own name
  EXPECT_EQ(t.head->DataD("Head/Name"), t.head->DataD("Name"));
  EXPECT_EQ(t.root->DataD(QStringList{"Head", "Name"}), t.name);
  EXPECT_EQ(t.root->DataD("Items/Item"), t.item1);
  EXPECT_EQ(t.root->DataD("Head/Missing"), nullptr);
  EXPECT_EQ(t.root->ValueD("Head"), nullptr);  // not a value
  EXPECT_EQ(t.root->ValueD("Head/Name"), t.name);
  EXPECT_EQ(t.name->GetDataNamePath(), "Root/Head/Name");
  // Items have the list's parent as parent: the list is not in their path.
  EXPECT_EQ(t.itemVal->GetDataNamePath(), "Root/Item/X");
  EXPECT_EQ(t.item1->GetParentDataD(), t.root.get());
  // A node with an empty XML name adds nothing to a path.
  auto* unnamed = new TBaseData(t.root.get(), QString());
  EXPECT_EQ(Val(unnamed, "Deep")->GetDataNamePath(), "Root/Deep");
  EXPECT_EQ(unnamed->GetDataNamePath(), "Root");

  // Tokens: "P" is the logical parent.
  EXPECT_EQ(t.head->DataD("P"), t.root.get());
  EXPECT_EQ(t.item1->DataD("P/Head/Name"), t.name);

  EXPECT_EQ(t.item1->Index(), 0);
  EXPECT_EQ(t.item2->Index(), 1);
  EXPECT_EQ(t.head->Index(), -1);
  EXPECT_EQ(t.item1->GetNextSibling(), t.item2);
  EXPECT_EQ(t.item2->GetPrevSibling(), t.item1);
  EXPECT_EQ(t.item2->GetNextSibling(), nullptr);
  EXPECT_EQ(t.head->GetNextSibling(), nullptr);
  t.item2->SetFocus();
  EXPECT_EQ(t.list->focused, t.item2);
  t.item1->ResetFocus();
  EXPECT_EQ(t.list->focused, nullptr);
  t.item2->SetFocus();
  delete t.item2;  // the list drops its focus on an item that dies
  EXPECT_EQ(t.list->focused, nullptr);
  EXPECT_EQ(t.list->ItemCount(), 1);

  EXPECT_EQ(t.name->GetSibling("Name"), t.name);
  EXPECT_EQ(t.name->GetSibling2("Name"), nullptr);
  EXPECT_EQ(t.head->GetSibling2("Items"), t.list);
}

TEST(BaseDataTree, OtherDataTokensAndCrossReferences) {
  auto root = std::make_unique<TBaseData>(nullptr, QStringLiteral("Quali"));
  auto* item = new TestItem(root.get(), QStringLiteral("Welder"));
  auto* scopes = new TestList(item, QStringLiteral("Scopes"));
  TBaseData* test = scopes->AddItem("Scope", "T");
  TBaseData* range = scopes->AddItem("Scope", "R");
  auto* head = new TBaseData(root.get(), QStringLiteral("Head"));
  auto* no = Val(head, "No", "42");

  EXPECT_EQ(item->DataD("[T]"), test);
  EXPECT_EQ(item->DataD("[R]"), range);
  EXPECT_EQ(item->DataD("{1}"), test);
  EXPECT_EQ(item->DataD("{2}"), range);
  EXPECT_EQ(item->DataD("{3}"), nullptr);
  EXPECT_EQ(head->DataD("[T]"), nullptr);  // not an item

  test->OtherDataList().AddData("Quali", "P", "");
  test->OtherDataList().AddData("Number", "A", "P.P.Head.No");
  test->OtherDataList().AddData("Broken", "A", "P.Nothing.No");
  test->OtherDataList().AddData("Loop", "A", "Loop");
  EXPECT_EQ(test->DataD("Quali"), root.get());
  EXPECT_EQ(test->DataD("Number"), no);
  EXPECT_EQ(test->DataD("Broken"), nullptr);
  EXPECT_EQ(test->DataD("Loop"), nullptr);  // an address that leads back to itself ends
  EXPECT_THROW(test->OtherDataList().AddData("Quali", "P", ""), EDuplicateKey);
  EXPECT_EQ(TMorvDataUtils::GetParent<TestItem>(test), item);
  EXPECT_EQ(TMorvDataUtils::GetParent<TestItem>(head), nullptr);
}

TEST(BaseDataTree, OlderListIsSkippedAsLogicalParent) {
  auto root = std::make_unique<TBaseData>(nullptr, QStringLiteral("Costs"));
  auto* list = new TestList(root.get(), QStringLiteral("Calculations"), /*AOrderedView=*/true);
  TBaseData* item = list->AddItem("Calculation");
  EXPECT_EQ(item->ParentData(), list);
  EXPECT_EQ(item->GetParentDataD(), root.get());
  // A node without parent in a list: the list's parent.
  auto loose = std::make_unique<TBaseData>();
  loose->SetParentList(list);
  EXPECT_EQ(loose->GetParentDataD(), root.get());
  loose->SetParentList(nullptr);
}

TEST(BaseDataTree, ModifiedFlagCountsSavedChildrenOnly) {
  Tree t;
  auto* unsaved = Val(t.head, "Scratch");
  unsaved->SetXMLSave(false);
  unsaved->SetModified(true);
  EXPECT_FALSE(t.root->Modified());
  t.name->SetModified(true);
  EXPECT_TRUE(t.root->Modified());
  t.root->SetModified(false);
  EXPECT_FALSE(unsaved->Modified());
  EXPECT_FALSE(t.root->Modified());
}

TEST(BaseDataTree, StructureChangesKeepOwnershipSound) {
  Tree t;
  auto* spare = new TValueData(nullptr, QStringLiteral("Spare"));
  // ExchangeData with a node that is no child changes nothing.
  EXPECT_FALSE(t.head->ExchangeData(t.itemVal, spare));
  EXPECT_EQ(t.item1->ChildCount(), 1);
  // Replacing a child keeps its position and its value-list place.
  auto* second = Val(t.head, "Second", "2");
  EXPECT_TRUE(t.head->ExchangeData(t.name, spare));
  EXPECT_EQ(t.head->ChildDatas().Items(0), spare);
  EXPECT_EQ(t.head->ChildDatas().Items(1), second);
  EXPECT_EQ(t.head->ValueList().Items(0), spare);
  EXPECT_EQ(spare->ParentData(), t.head);

  // Moving a node to another parent takes it out of the old one.
  t.root->AddToChildDatas(second);
  EXPECT_EQ(t.head->ChildCount(), 1);
  EXPECT_EQ(t.head->ValueList().Count(), 1);
  EXPECT_EQ(second->ParentData(), t.root.get());

  // Extracting leaves the node alive and unlisted.
  t.root->ExtractFromChildDatas(second);
  EXPECT_EQ(second->ParentData(), nullptr);
  EXPECT_EQ(t.root->DataD("Second"), nullptr);
  delete second;

  // A destroyed child leaves its parent's lists.
  delete spare;
  EXPECT_EQ(t.head->ChildCount(), 0);
  EXPECT_EQ(t.head->ValueList().Count(), 0);

  TWeak<TBaseData> weakHead(t.head);
  t.root.reset();
  EXPECT_FALSE(weakHead);
}

TEST(BaseDataTree, IterateDataItemsOrderAndStop) {
  Tree t;
  QStringList seen;
  t.root->IterateDataItems([&](TBaseData* d) { seen << "+" + d->GetDataName(); },
                           [&](TBaseData* d) { seen << "-" + d->GetDataName(); });
  EXPECT_EQ(seen.join(' '),
            "+Root +Head +Name -Name -Head +Items +Item +X -X -Item +Item -Item -Items -Root");

  seen.clear();
  bool stopped = false;
  // Stopping at Head's begin skips its children and its end; stopping at X
  // ends the whole walk without the ancestors' end calls.
  t.root->IterateDataItems(
      [&](TBaseData* d) {
        seen << "+" + d->GetDataName();
        return d->GetDataName() == "Head" ? false : d->GetDataName() == "X";
      },
      [&](TBaseData* d) {
        seen << "-" + d->GetDataName();
        return false;
      },
      stopped);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(seen.join(' '), "+Root +Head +Name -Name -Head +Items +Item +X");
}

TEST(BaseDataTree, AssignmentByPositionAndByName) {
  auto build = [](const QString& a, const QString& b) {
    auto r = std::make_unique<TBaseData>(nullptr, QStringLiteral("R"));
    Val(r.get(), "A", a);
    Val(r.get(), "B", b);
    return r;
  };
  auto src = build("1", "2");
  auto dst = build("", "");
  QStringList log;
  auto o = Observe(dst.get(), "dst", &log);
  dst->ChangeState(TDataState::dsReading, {});
  src->AssignTo(dst.get(), TDataNoise::dnSilent);
  EXPECT_EQ(dst->ValueD("A")->GetValue(), "1");
  EXPECT_EQ(dst->ValueD("B")->GetValue(), "2");
  EXPECT_TRUE(dst->ValueD("A")->Modified());
  EXPECT_TRUE(log.isEmpty());
  EXPECT_FALSE(dst->DataReading());  // removed, even though it was reading before

  // By name, with a map that renames A only: A goes into C, B into B.
  auto dst2 = build("", "");
  Val(dst2.get(), "C");
  src->AssignTo_N(dst2.get(), TDataNoise::dnLoud,
                  [](TBaseData*, TBaseData*, QString& name, const QString& dataName) {
                    if (dataName == "A") name = "C";
                  });
  EXPECT_EQ(dst2->ValueD("A")->GetValue(), "");
  EXPECT_EQ(dst2->ValueD("B")->GetValue(), "2");
  EXPECT_EQ(dst2->ValueD("C")->GetValue(), "1");

  // A destination with fewer children fails and stops reading all the same.
  auto small = std::make_unique<TBaseData>(nullptr, QStringLiteral("R"));
  Val(small.get(), "A");
  EXPECT_THROW(src->AssignTo(small.get(), TDataNoise::dnSilent), std::out_of_range);
  EXPECT_FALSE(small->DataReading());

  // A value assigned to a node that is no value.
  EXPECT_THROW(src->ValueD("A")->AssignTo(small.get(), TDataNoise::dnSilent), EInvalidCast);
}

TEST(BaseDataTree, WorldSettingsClimbTheTree) {
  struct Norm : TBaseData {
    using TBaseData::TBaseData;
    TWorldNorm GetWorldNorm() const override { return QStringLiteral("W"); }
    TWorldUnitSystem GetWorldUnitSystem() const override { return wuUS; }
  };
  Tree t;
  EXPECT_EQ(t.name->GetWorldNorm(), "EA");
  SetProgramUnitSystem(wuSI);
  EXPECT_EQ(t.name->GetWorldUnitSystem(), wuSI);
  SetProgramUnitSystem(wuNoSet);

  auto root = std::make_unique<Norm>(nullptr, QStringLiteral("Doc"));
  auto* sub = new TBaseData(root.get(), QStringLiteral("Sub"));
  auto* v = Val(sub, "V");
  EXPECT_EQ(v->GetWorldNorm(), "W");
  EXPECT_EQ(v->GetWorldUnitSystem(), wuUS);

  EXPECT_EQ(v->GetWorldZone(), "");
  Val(root.get(), "WorldZone", "EU");
  EXPECT_EQ(v->GetWorldZone(), "EU");
  Val(sub, "WorldZone", "US");
  EXPECT_EQ(v->GetWorldZone(), "US");
}

TEST(BaseDataTree, RealDataAndGUIStatus) {
  Tree t;
  auto* real = Val(t.head, "Real", "r");
  t.name->SetRealDataName("Real");
  EXPECT_EQ(t.name->RealData(), real);  // a value looks next to itself
  t.head->SetRealDataName("Items");
  EXPECT_EQ(t.head->RealData(), nullptr);  // found, but no value

  TGUIStatus s;
  EXPECT_FALSE(s.isCalced());
  s.ChangeState(TGUIStates{TGUIState::gsVisible, TGUIState::gsEnable}, TGUIState::gsEnable);
  EXPECT_TRUE(s.isCalced());
  EXPECT_FALSE(s.GetEnable());
  EXPECT_TRUE(s.States().contains(TGUIState::gsVisible));
  s.IncludeState(TGUIState::gsEnable);
  EXPECT_TRUE(s.GetEnable());
  s.Clear();
  EXPECT_FALSE(s.isCalced());
  EXPECT_TRUE(s.States().isEmpty());
}

TEST(BaseDataNotices, NoticesStillArriveWhenOtherObservedNodesGo) {
  // Nodes elsewhere that lose their observers, or die with them, must not
  // leave a watched tree deaf.
  Tree watched;
  QStringList log;
  auto root = Observe(watched.root.get(), "root", &log);
  {
    Tree other;
    QStringList otherLog;
    auto a = Observe(other.head, "a", &otherLog);
    auto b = Observe(other.root.get(), "b", &otherLog);
    other.head->ObserverAbmelden(a);
    // nothing left to take out, and never subscribed there
    other.head->ObserverAbmelden(a);
    other.item1->ObserverAbmelden(b);
    // the tree dies with b subscribed
  }
  watched.itemVal->SetValue(QStringLiteral("2"));
  EXPECT_TRUE(log.contains("root:task:&ObsValueChanged"));

  watched.root->ObserverAbmelden(root);
  log.clear();
  watched.itemVal->SetValue(QStringLiteral("3"));
  EXPECT_TRUE(log.isEmpty());

  auto list = Observe(watched.list, "list", &log);
  watched.itemVal->SetValue(QStringLiteral("4"));
  EXPECT_TRUE(log.contains("list:task:&ObsValueChanged"));
}
