// The class factory and the value loader: registration by element and
// matrix name, lists, and nodes populated from their matrix entries.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <typeinfo>

#include "MatrixLoaderTestSupport.h"
#include "data/node/BaseItem.h"
#include "data/catalogue/DataFactory.h"
#include "data/catalogue/DataVersion.h"
#include "data/catalogue/EntryCache.h"
#include "data/node/ItemList.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ValueData.h"

using namespace morv;

namespace {

class TTestGW : public TBaseData {
 public:
  using TBaseData::TBaseData;
};
class TTestQualiList : public TItemList {};
class TTestSZW : public TValueData {
 public:
  using TValueData::TValueData;
};
class TTestCost : public TBaseData {
 public:
  using TBaseData::TBaseData;
};
class TTestOther : public TBaseData {
 public:
  using TBaseData::TBaseData;
};
class TTestPart : public TBaseData {
 public:
  MORV_DATA_ATTRIBUTES(TTestPart, "", "Item")
  using TBaseData::TBaseData;
};

// An item whose making changes a catalogue entry and fills another node of
// its parent's entry, twice: the plans of the fill its parent is running
// are then out of date and pushed out.
class TTestChangingPart : public TBaseItem {
 public:
  static inline int changes = 0;
  void AfterCreate() override {
    if (changes == 0)
      for (int i = 1; i <= 2; ++i) {
        ++changes;
        MatrixList().GetMatrix("Item")->Root()->Items().byDataName("ItemNo")->SetS("Hint", QString::number(i));
        TBaseData inner(nullptr, "Node");
        CreateValues(&inner);
      }
    TBaseItem::AfterCreate();
  }
};

TMatrixItem* MatrixRoot(const QString& AMatrix) { return MatrixList().GetMatrix(AMatrix)->Root(); }
TMatrixItem* Entry(const QString& AMatrix, const QString& ADataName) {
  return MatrixRoot(AMatrix)->Items().byDataName(ADataName);
}

class DataFactoryTest : public cattest::CleanMatrices {
 protected:
  void SetUp() override {
    CleanMatrices::SetUp();
    Reset();
    RegisterClasses();
    cattest::LoadFixture(BaseMatrixList(), "FixBase", "FixBase.xml");
    cattest::LoadFixture(MatrixList(), "FixFactory", "FixFactory.xml");
  }
  static void RegisterClasses() {
    TMorvDataFactory& f = DataFactory();
    f.Register<TBaseItem>("GW1", "AGas");
    f.Register<TTestGW>("GW1");
    f.Register<TBaseItem>("Qualification");
    f.Register<TTestQualiList>("QualificationList");
    f.Register<TTestQualiList>("LonelyList");
    f.Register<TBaseItem>("Entry");
    f.Register<TBaseItem>("Quiet");
    f.Register<TBaseItem>("Part");
    f.Register<TTestGW>("Plain");
  }
  void TearDown() override {
    Reset();
    CleanMatrices::TearDown();
  }
  static void Reset() {
    DataFactory().Clear();
    TDataCreater::ClearRegistrations();
    registerDataFactoryClasses();
  }
};

}  // namespace

TEST_F(DataFactoryTest, ClassesByElementAndMatrixName) {
  const TDataClass* cls = nullptr;
  ASSERT_TRUE(DataFactory().GetClass("GW1", "AGas", cls));
  std::unique_ptr<TBaseData> made(cls->Create());
  EXPECT_NE(dynamic_cast<TBaseItem*>(made.get()), nullptr);
  // another matrix falls back to the element name alone
  ASSERT_TRUE(DataFactory().GetClass("GW1", "WPSData", cls));
  made.reset(cls->Create());
  EXPECT_NE(dynamic_cast<TTestGW*>(made.get()), nullptr);
  EXPECT_FALSE(DataFactory().GetClass("GW3", "AGas", cls));
  EXPECT_THROW(DataFactory().Register<TTestGW>("GW1", "AGas"), EDuplicateKey);
  EXPECT_THROW(DataFactory().Register<TTestGW>("GW1AGas"), EDuplicateKey);
}

TEST_F(DataFactoryTest, ListsFollowTheListClassRule) {
  TBaseData parent(nullptr, "Parent");
  TMatrixItem* entry = Entry("Node", "Entry");
  const struct {
    const char* name;
    const char* listName;
    bool ownClass;
  } cases[] = {
      {"Qualification", "QualificationList", true},      // the class registered for the list name
      {"QualificationList", "QualificationList", true},  // a name ending in "List" stays
      {"Entry", "EntryList", false},                     // no list class: TItemList
  };
  for (const auto& c : cases) {
    TBaseData* list = DataFactory().CreateDataMI(c.name, entry, &parent, true);
    ASSERT_NE(list, nullptr) << c.name;
    EXPECT_EQ(list->GetDataName(), c.listName);
    EXPECT_EQ(dynamic_cast<TTestQualiList*>(list) != nullptr, c.ownClass) << c.name;
    EXPECT_NE(dynamic_cast<TItemList*>(list), nullptr);
    EXPECT_EQ(list->MaItem(), entry);  // a list keeps the entry that names its items
    EXPECT_EQ(list->ParentData(), &parent);
    EXPECT_EQ(parent.ChildDatas().Last(), list);
  }
  // a list is made only when its element name is registered
  EXPECT_EQ(DataFactory().CreateDataMI("Lonely", entry, &parent, true), nullptr);
  EXPECT_EQ(DataFactory().CreateDataMI("Unknown", entry, true), nullptr);
  EXPECT_EQ(parent.ChildCount(), 3);

  // without a parent the caller owns the list
  std::unique_ptr<TBaseData> own = DataFactory().CreateDataMI("Entry", entry, true);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->ParentData(), nullptr);
}

TEST_F(DataFactoryTest, SingleNodesTakeTheWorkEntryAndCreateTheirValues) {
  // an item made by name builds its values from the matrix its entry names
  std::unique_ptr<TBaseData> part = DataFactory().CreateDataMI("Part", Entry("Node", "Part"), false);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->GetDataName(), "Part");
  EXPECT_EQ(part->MaItem(), MatrixRoot("Item"));
  ASSERT_NE(part->ValueD("ItemNo"), nullptr);
  EXPECT_EQ(part->ValueD("ItemNo")->GetValue(), "7");

  // an entry of level "L" is its own work entry
  std::unique_ptr<TBaseData> item = DataFactory().CreateDataMI("Entry", Entry("Node", "Entry"), false);
  EXPECT_EQ(item->MaItem(), Entry("Node", "Entry"));
  EXPECT_EQ(item->ValueD("ItemNo")->GetValue(), "7");

  // the lists' services create through the factory
  std::unique_ptr<TBaseData> viaList(TListServices::CreateNode("Part", Entry("Node", "Part")));
  EXPECT_NE(dynamic_cast<TBaseItem*>(viaList.get()), nullptr);
  EXPECT_EQ(TListServices::CreateNode("Unknown", nullptr), nullptr);

  // document parts by name: "Lage" with the matrix "WPSLage", others without one
  MatrixList().Add("WPSLage", std::make_unique<TMatrix>("WPSLage"));
  DataFactory().Register<TBaseItem>("Lage");
  EXPECT_EQ(DataFactory().CreateDataB("Lage", false)->MaItem(), MatrixRoot("WPSLage"));
  EXPECT_EQ(DataFactory().CreateDataB("Part", false)->MaItem(), nullptr);
  EXPECT_EQ(DataFactory().CreateDataMI("Part", "Item", false)->MaItem(), MatrixRoot("Item"));
}

// The factory keeps its answer per entry (class and work entry): a later
// registration, a changed entry or a catalogue loaded again is answered
// anew, never from what was kept before.
TEST_F(DataFactoryTest, WhatTheFactoryKeptFollowsRegistrationsAndCatalogues) {
  TMatrixItem* part = Entry("Node", "Part");
  EXPECT_NE(dynamic_cast<TBaseItem*>(DataFactory().CreateDataMI("Part", part, false).get()), nullptr);
  // a class registered for the name and matrix afterwards is the one taken
  DataFactory().Register<TTestPart>("Part", "Item");
  EXPECT_NE(dynamic_cast<TTestPart*>(DataFactory().CreateDataMI("Part", part, false).get()), nullptr);
  EXPECT_NE(dynamic_cast<TTestQualiList*>(DataFactory().CreateDataMI("Qualification", part, true).get()), nullptr);
  // the entry names another matrix: the work entry follows
  MatrixList().Add("Other", std::make_unique<TMatrix>("Other"));
  part->SetS("MatrixName", "Other");
  EXPECT_EQ(DataFactory().CreateDataMI("Part", part, false)->MaItem(), MatrixRoot("Other"));
  // an entry of the base catalogue naming a document matrix that is made
  // again: the new matrix's root, not the one let go
  DataFactory().Register<TBaseItem>("Flow");
  TMatrixItem* flow = BaseMatrixList().GetMatrix("Gas")->Root()->Items().byDataName("Flow");
  flow->SetS("MatrixName", "Other");
  EXPECT_EQ(DataFactory().CreateDataMI("Flow", flow, false)->MaItem(), MatrixRoot("Other"));
  MatrixList().Clear();
  MatrixList().Add("Other", std::make_unique<TMatrix>("Other"));
  EXPECT_EQ(DataFactory().CreateDataMI("Flow", flow, false)->MaItem(), MatrixRoot("Other"));
}

// The kept answer is found by the text asked for: a copy of a text asked
// before, the same characters in another text, a text changed in place
// after it was asked, a name no class is registered for (kept as such until
// one is), and names taking turns on one entry.
TEST_F(DataFactoryTest, KeptAnswersFollowTheTextAskedFor) {
  TMatrixItem* entry = Entry("Node", "Entry");
  const auto isGW = [](const std::unique_ptr<TBaseData>& n) { return dynamic_cast<TTestGW*>(n.get()) != nullptr; };
  const auto isItem = [](const std::unique_ptr<TBaseData>& n) { return dynamic_cast<TBaseItem*>(n.get()) != nullptr; };

  QString name = QString::fromLatin1("Plain");
  EXPECT_TRUE(isGW(DataFactory().CreateDataMI(name, entry, false)));
  const QString copy = name;  // the same characters
  EXPECT_TRUE(isGW(DataFactory().CreateDataMI(copy, entry, false)));
  EXPECT_TRUE(isGW(DataFactory().CreateDataMI(QString::fromLatin1("Plain"), entry, false)));
  // changed in place, same length: another name, another class
  name.replace(0, 5, QStringLiteral("Quiet"));
  std::unique_ptr<TBaseData> quiet = DataFactory().CreateDataMI(name, entry, false);
  EXPECT_TRUE(isItem(quiet));
  EXPECT_EQ(quiet->GetDataName(), "Quiet");
  EXPECT_TRUE(isGW(DataFactory().CreateDataMI(copy, entry, false)));

  // names taking turns, as the lists of a node ask
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(isGW(DataFactory().CreateDataMI(copy, entry, false)));
    EXPECT_TRUE(isItem(DataFactory().CreateDataMI(name, entry, false)));
    EXPECT_EQ(DataFactory().CreateDataMI(QStringLiteral("Unknown"), entry, false), nullptr);
  }
  // no class kept as none, until one is registered
  const QString later = QString::fromLatin1("Later");
  EXPECT_EQ(DataFactory().CreateDataMI(later, entry, false), nullptr);
  EXPECT_EQ(DataFactory().CreateDataMI(later, entry, true), nullptr);
  DataFactory().Register<TTestGW>("Later");
  std::unique_ptr<TBaseData> made = DataFactory().CreateDataMI(later, entry, false);
  EXPECT_TRUE(isGW(made));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetDataName(), "Later");
  std::unique_ptr<TBaseData> list = DataFactory().CreateDataMI(later, entry, true);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetDataName(), "LaterList");
}

TEST_F(DataFactoryTest, ValuesByTheRegisteredValueClass) {
  TBaseData parent(nullptr, "Parent");
  TValueData* v = DataFactory().CreateValue("Thickness", &parent);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetDataName(), "Thickness");
  EXPECT_EQ(v->ParentData(), &parent);
  DataFactory().Clear();
  EXPECT_EQ(DataFactory().CreateValue("Other", &parent), nullptr);
  // a "Value" class that makes no value gives none and leaves no child
  DataFactory().Register<TTestGW>("Value");
  EXPECT_EQ(DataFactory().CreateValue("Other", &parent), nullptr);
  EXPECT_EQ(parent.ChildCount(), 1);
}

TEST_F(DataFactoryTest, PopulatesANodeFromItsMatrix) {
  TBaseData node(nullptr, "Node");
  CreateValues(&node);  // the XML name names the matrix
  ASSERT_EQ(node.MaItem(), MatrixRoot("Node"));

  TValueData* name = node.ValueNoL("Name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->VType().T(), TValueTypeEnum::vtString);
  EXPECT_EQ(name->GetValue(), "abc");
  EXPECT_TRUE(name->isAttribute());
  EXPECT_TRUE(name->XMLSave());
  EXPECT_EQ(name->MaItem(), Entry("Node", "Name"));
  EXPECT_EQ(node.ValueList().IndexOf(name), 0);

  TValueData* hidden = node.ValueNoL("Hidden");
  EXPECT_EQ(hidden->VType().T(), TValueTypeEnum::vtBool);
  EXPECT_FALSE(hidden->XMLSave());
  EXPECT_FALSE(hidden->isAttribute());

  // units: the stored unit is cut at "|"; two SI units offer a choice
  TValueData* thick = node.ValueNoL("Thick");
  EXPECT_EQ(thick->VType().T(), TValueTypeEnum::vtFloat);
  EXPECT_EQ(thick->AUnit().XUnit, "mm");
  EXPECT_EQ(thick->AUnit().SI_Unit, (TOneUnitData{"mm", "f", "1"}));
  EXPECT_EQ(thick->AUnit().US_Unit, (TOneUnitData{"in", "g", "3"}));
  EXPECT_EQ(Entry("Node", "Thick")->S("Lookup"), "xlParamUnit");
  EXPECT_FALSE(name->hasUnit());

  TValueData* copy = node.ValueNoL("Copy");
  EXPECT_EQ(copy->LinkedValueName(), "Name");
  EXPECT_EQ(copy->RealDataName(), "Name");
  EXPECT_EQ(node.ValueD("Copy"), name);

  // no node: "DataIn" 1; cross references instead of nodes: "P", "ScopeT"
  EXPECT_EQ(node.GetData("Skipped"), nullptr);
  EXPECT_EQ(node.GetData("Welder"), nullptr);
  ASSERT_NE(node.FindOtherDataList(), nullptr);
  const TOtherData* welder = node.FindOtherDataList()->Find("Welder");
  ASSERT_NE(welder, nullptr);
  EXPECT_EQ(welder->Attribute, "P");
  EXPECT_EQ(welder->Address, "WelderList");
  EXPECT_EQ(node.FindOtherDataList()->Find("Scope")->Attribute, "ScopeT");

  // a compound node is populated from its entry's children
  TBaseData* sub = node.GetData("Sub");
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->ValueNoL("SubVal")->VType().T(), TValueTypeEnum::vtDate);

  // lists: made for registered elements, "XMLInfo" N not saved, not populated
  auto* entries = dynamic_cast<TItemList*>(node.GetData("EntryList"));
  ASSERT_NE(entries, nullptr);
  EXPECT_EQ(entries->Count(), 0);
  EXPECT_TRUE(entries->XMLSave());
  EXPECT_FALSE(node.GetData("QuietList")->XMLSave());
  EXPECT_EQ(node.GetData("Unregistered"), nullptr);
  EXPECT_EQ(node.GetData("UnregisteredList"), nullptr);

  // items come from the factory and build themselves; other registered
  // classes are replaced by a plain node with the entry
  auto* part = dynamic_cast<TBaseItem*>(node.GetData("Part"));
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->ParentData(), &node);
  EXPECT_EQ(part->ValueD("ItemNo")->GetValue(), "7");
  TBaseData* plain = node.GetData("Plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(dynamic_cast<TTestGW*>(plain), nullptr);
  EXPECT_EQ(plain->MaItem(), Entry("Node", "Plain"));
  EXPECT_EQ(plain->ValueD("ItemNo")->GetValue(), "7");

  // populating again completes what exists and adds nothing
  const int children = node.ChildCount();
  name->SetValue("changed");
  CreateValues(&node);
  EXPECT_EQ(name->GetValue(), "changed");
  EXPECT_EQ(node.ChildCount(), children);
  EXPECT_EQ(node.ValueList().Count(), 4);
  EXPECT_EQ(sub->ChildCount(), 1);
  EXPECT_EQ(node.FindOtherDataList()->Count(), 2);
}

// The value loader works out once per entry how it makes the nodes of a
// new node's slots: a class registered, or a domain's value class, after a
// node of the entry was filled is taken by the next one.
TEST_F(DataFactoryTest, FillingFollowsLaterRegistrations) {
  const struct {
    const char* what;
    void (*registerLater)();
    const char* child;
    bool (*before)(const TBaseData*);
    bool (*after)(const TBaseData*);
  } cases[] = {
      {"an item class for a compound node", [] { DataFactory().Register<TBaseItem>("Plain", "Item"); }, "Plain",
       [](const TBaseData* c) { return c && !c->isItemNode(); }, [](const TBaseData* c) { return c && c->isItemNode(); }},
      {"a class for a list's items", [] { DataFactory().Register<TBaseItem>("Unregistered"); }, "UnregisteredList",
       [](const TBaseData* c) { return c == nullptr; },
       [](const TBaseData* c) { return dynamic_cast<const TItemList*>(c) != nullptr; }},
      {"a class for a list", [] { DataFactory().Register<TTestQualiList>("EntryList"); }, "EntryList",
       [](const TBaseData* c) { return c && !dynamic_cast<const TTestQualiList*>(c); },
       [](const TBaseData* c) { return dynamic_cast<const TTestQualiList*>(c) != nullptr; }},
      {"a domain's value class",
       [] {
         TDataCreater::RegisterValueClass("Node", "Name", [](TBaseData* p, const QString& n) {
           return static_cast<TValueData*>(new TTestSZW(p, n));
         });
       },
       "Name", [](const TBaseData* c) { return c && !dynamic_cast<const TTestSZW*>(c); },
       [](const TBaseData* c) { return dynamic_cast<const TTestSZW*>(c) != nullptr; }},
  };
  for (const auto& c : cases) {
    Reset();
    RegisterClasses();
    TBaseData first(nullptr, "Node");
    CreateValues(&first);
    EXPECT_TRUE(c.before(first.GetData(c.child))) << c.what;
    c.registerLater();
    TBaseData second(nullptr, "Node");
    CreateValues(&second);
    EXPECT_TRUE(c.after(second.GetData(c.child))) << c.what;
    // the rest as before
    EXPECT_EQ(second.ValueNoL("Thick")->AUnit().XUnit, "mm") << c.what;
    EXPECT_EQ(second.GetData("Sub")->ValueNoL("SubVal")->VType().T(), TValueTypeEnum::vtDate) << c.what;
  }
}

TEST_F(DataFactoryTest, EntriesThatMakeNoNode) {
  TMatrix m("Skip");
  const char* kinds[][2] = {{"c1", "C"}, {"", ""}, {"p1", "p"}, {"a1", "A"}};
  for (const auto& k : kinds) {
    TMatrixItem* e = m.Root()->Items().AddNew();
    e->SetS("DataName", k[0]);
    e->SetS("Level", k[1]);
  }
  TBaseData node(nullptr, "Skip");
  TDataCreater::Execute(&node, m.Root()->Items());
  EXPECT_EQ(node.ChildCount(), 0);
  // "P" and "A" in any case are cross references
  EXPECT_EQ(node.FindOtherDataList()->Count(), 2);
  EXPECT_EQ(node.FindOtherDataList()->Find("p1")->Attribute, "p");
}

TEST_F(DataFactoryTest, DomainHooksAndClassMatrices) {
  // a domain value class for one child name under one parent name
  TDataCreater::RegisterValueClass("Lage", "Thick", [](TBaseData* p, const QString& n) {
    return static_cast<TValueData*>(new TTestSZW(p, n));
  });
  TBaseData pass(nullptr, "Lage");
  pass.SetMaItem(MatrixRoot("Node"));
  CreateValues(&pass);
  EXPECT_NE(dynamic_cast<TTestSZW*>(pass.GetData("Thick")), nullptr);
  EXPECT_EQ(pass.ValueList().IndexOf(pass.GetData("Thick")), 2);
  EXPECT_EQ(pass.ValueNoL("Thick")->AUnit().XUnit, "mm");

  // a class whose values come from a fixed matrix, whatever its entry;
  // a node of the class made before the registration, or after it was
  // forgotten, takes its own entry's
  const auto madeFromNode = [] {
    auto cost = std::make_unique<TTestCost>(nullptr, "Calculation");
    cost->SetMaItem(MatrixRoot("Node"));
    CreateValues(cost.get());
    return cost;
  };
  // (a fixed catalogue of another class already there: the class has been
  // asked about before its own is registered)
  TDataCreater::RegisterValueMatrix([](const TBaseData* d) { return dynamic_cast<const TTestOther*>(d); }, "Node");
  EXPECT_EQ(madeFromNode()->ValueD("ItemNo"), nullptr);
  TDataCreater::RegisterValueMatrix([](const TBaseData* d) { return dynamic_cast<const TTestCost*>(d); },
                                    "Item");
  std::unique_ptr<TTestCost> costOwner = madeFromNode();
  TTestCost& cost = *costOwner;
  EXPECT_EQ(cost.ChildCount(), 1);
  EXPECT_EQ(cost.ValueD("ItemNo")->GetValue(), "7");

  // the matrix a class declares becomes the node's entry
  TTestPart declared(nullptr, "Anything");
  CreateValues(&declared);
  EXPECT_EQ(declared.MaItem(), MatrixRoot("Item"));
  EXPECT_EQ(declared.ValueD("ItemNo")->GetValue(), "7");

  // no matrix at all: nothing
  TBaseData none(nullptr, "NoSuchMatrix");
  CreateValues(&none);
  EXPECT_EQ(none.ChildCount(), 0);
  EXPECT_EQ(none.MaItem(), nullptr);

  TDataCreater::ClearRegistrations();
  EXPECT_EQ(madeFromNode()->ValueD("ItemNo"), nullptr);
}

// A fill goes on with its entry's plan after the fills of its children made
// the plans anew (a catalogue changed meanwhile) and let the old ones go: the
// plan lives until the outermost fill ends (under AddressSanitizer a plan
// freed early is a use after free).
TEST_F(DataFactoryTest, AFillOutlivesThePlansItsChildrenPushOut) {
  TTestChangingPart::changes = 0;
  Reset();
  DataFactory().Register<TTestChangingPart>("Part");
  DataFactory().Register<TTestGW>("Plain");
  TBaseData node(nullptr, "Node");
  CreateValues(&node);
  EXPECT_EQ(TTestChangingPart::changes, 2);
  // the slots after the part, made from the plan the fill began with
  ASSERT_NE(node.GetData("Plain"), nullptr);
  EXPECT_EQ(node.GetData("Plain")->MaItem(), Entry("Node", "Plain"));
  EXPECT_EQ(node.ValueD("Part/ItemNo")->GetValue(), "7");
  EXPECT_EQ(node.GetData("Sub")->ValueNoL("SubVal")->VType().T(), TValueTypeEnum::vtDate);
  // and the next fill takes plans as the catalogue is now
  TBaseData next(nullptr, "Node");
  CreateValues(&next);
  EXPECT_EQ(next.ValueD("Part/ItemNo")->GetValue(), "7");
  ASSERT_NE(next.GetData("Plain"), nullptr);
}

TEST_F(DataFactoryTest, CatalogueThatIncludesItselfEndsInAnError) {
  // an item whose entry names the matrix that holds the entry
  TMatrix* rec = MatrixList().Add("Rec", std::make_unique<TMatrix>("Rec"));
  TMatrixItem* again = rec->Root()->Items().AddNew();
  again->SetS("DataName", "Again");
  again->SetS("MatrixName", "Rec");
  again->Items().AddNew()->SetS("DataName", "X");
  DataFactory().Register<TBaseItem>("Again");
  TBaseData node(nullptr, "Rec");
  EXPECT_THROW(CreateValues(&node), EDataError);

  // the loader is usable again afterwards
  TBaseData other(nullptr, "Node");
  CreateValues(&other);
  EXPECT_EQ(other.ValueD("Part/ItemNo")->GetValue(), "7");
}

// A node filled again by what the first fill of its entry and class worked
// out (kept per thread) is the node the first fill made: its children in
// catalogue order, values, states and the values left to first use. The
// next fill sees a changed catalogue, a fixed matrix registered for its
// class and the first-use switch.
TEST_F(DataFactoryTest, AFillByTheKeptRecipeEqualsTheFirstFill) {
  const auto fill = []<class T>(T*) {
    auto node = std::make_unique<T>();
    node->SetMaItem(MatrixRoot("Node"));
    CreateValues(node.get());
    return node;
  };
  const auto describe = [](const TBaseData* AChild) {
    QString text = AChild->GetDataName() + u' ' + QString::fromLatin1(typeid(*AChild).name()) +
                   (AChild->XMLSave() ? u'S' : u'-') + (AChild->Modified() ? u'M' : u'-');
    if (const TValueData* v = AChild->AsValue())
      text += u' ' + v->GetValue() + u' ' + QString::number(static_cast<int>(v->VType().T())) +
              (v->HasFieldDefault() ? u'D' : u'-') + (v->isAttribute() ? u'A' : u'-') + u' ' + v->AUnit().XUnit +
              u' ' + v->LinkedValueName();
    return text;
  };
  // what was made at once, then everything (made now)
  const auto shape = [&](const TBaseData& ANode) {
    QStringList lines;
    for (const TBaseData* child : ANode.MadeChildren()) lines << describe(child);
    lines << QStringLiteral("--");
    for (const TBaseData* child : ANode.ChildDatas()) lines << describe(child);
    for (const TBaseData* value : ANode.ValueList()) lines << u'=' + value->GetDataName();
    return lines.join(u'\n');
  };
  const auto first = fill(static_cast<TTestGW*>(nullptr));
  const auto again = fill(static_cast<TTestGW*>(nullptr));
  const QString firstShape = shape(*first);
  EXPECT_EQ(shape(*again), firstShape);
  EXPECT_TRUE(firstShape.startsWith(u"Name ") && firstShape.contains(u" abc ")) << firstShape.toStdString();

  // a fixed matrix of another class: that class is not filled by the
  // recipe of this one
  TDataCreater::RegisterValueMatrix([](const TBaseData* d) { return dynamic_cast<const TTestCost*>(d); }, "Item");
  EXPECT_EQ(shape(*fill(static_cast<TTestGW*>(nullptr))), firstShape);
  EXPECT_EQ(fill(static_cast<TTestCost*>(nullptr))->ChildCount(), 1);
  // a fixed matrix for the class itself, registered after its recipe was kept
  EXPECT_EQ(shape(*fill(static_cast<TTestOther*>(nullptr))), shape(*fill(static_cast<TTestOther*>(nullptr))));
  TDataCreater::RegisterValueMatrix([](const TBaseData* d) { return dynamic_cast<const TTestOther*>(d); }, "Item");
  EXPECT_EQ(fill(static_cast<TTestOther*>(nullptr))->ChildCount(), 1);

  // a catalogue change, after a fill that kept the recipe as things are now
  EXPECT_EQ(fill(static_cast<TTestGW*>(nullptr))->GetData("Late"), nullptr);
  MatrixRoot("Node")->Items().AddNew()->SetS("DataName", "Late");
  const auto changed = fill(static_cast<TTestGW*>(nullptr));
  EXPECT_NE(changed->GetData("Late"), nullptr);

  // the first-use switch: everything made at once
  TDataCreater::SetValuesOnFirstUse(false);
  const auto eager = fill(static_cast<TTestGW*>(nullptr));
  TDataCreater::SetValuesOnFirstUse(true);
  const int madeAtOnce = eager->MadeChildren().Count();
  EXPECT_EQ(madeAtOnce, eager->ChildCount());
  EXPECT_LT(fill(static_cast<TTestGW*>(nullptr))->MadeChildren().Count(), madeAtOnce);
}

// The unit set-up of a field with several units marks its look-up without
// counting a catalogue change: the templates kept of other entries stay.
// A real change of an entry made afterwards is seen by the next node.
TEST_F(DataFactoryTest, TheUnitSetUpKeepsTheTemplatesAndAChangeIsSeen) {
  TMatrixItem* item = MatrixRoot("Item");
  const auto itemSlots = EntrySlots(*item);
  const std::uint64_t before = TMatrixItem::ChangeCount();
  {
    TBaseData node(nullptr, "Node");
    CreateValues(&node);
  }
  EXPECT_EQ(Entry("Node", "Thick")->S("Lookup"), "xlParamUnit");
  EXPECT_EQ(TMatrixItem::ChangeCount(), before);
  EXPECT_EQ(EntrySlots(*item).get(), itemSlots.get());

  const struct {
    const char* what;
    void (*change)();
    bool (*seen)(TBaseData&);
  } cases[] = {
      {"a default", [] { Entry("Node", "Name")->SetS("Default", "xyz"); },
       [](TBaseData& n) { return n.ValueNoL("Name")->GetValue() == "xyz"; }},
      {"the stored unit", [] { Entry("Node", "Thick")->SetS("XUnit", "cm"); },
       [](TBaseData& n) { return n.ValueNoL("Thick")->AUnit().XUnit == "cm"; }},
      {"the SI units", [] { Entry("Node", "Thick")->SetS("EUnit", "cm|2f"); },
       [](TBaseData& n) { return n.ValueNoL("Thick")->AUnit().SI_Unit.U == "cm"; }},
      {"an item's field", [] { MatrixRoot("Item")->Items().byDataName("ItemNo")->SetS("Default", "9"); },
       [](TBaseData& n) { return n.GetData("Part")->ValueNoL("ItemNo")->GetValue() == "9"; }},
  };
  for (const auto& c : cases) {
    c.change();
    TBaseData node(nullptr, "Node");
    CreateValues(&node);
    EXPECT_TRUE(c.seen(node)) << c.what;
  }
}
