#include <gtest/gtest.h>

#include <memory>

#include "DataTestSupport.h"
#include "support/RegisterTestTree.h"
#include "data/node/BaseItem.h"
#include "data/node/DataUtils.h"
#include "data/node/ItemList.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ValueData.h"

using namespace morv;

namespace {

using morvtest::AddValue;
// Without a text the value stays empty, as WNR does; the print tests depend on such a value having
// nothing to print.
TValueData* NavVal(TBaseData* parent, const QString& name, const QString& text = QString()) {
  return AddValue(parent, name, text);
}

// Stand-ins for the domain documents: they answer the navigation questions
// as the WPS document, the welder register and the qualification do.
class FakeWPS : public TBaseData, public INavWPSDocument {
 public:
  using TBaseData::TBaseData;
  TBaseData* NavWPSPart(const QString& AName) const override { return DatabyName(AName); }
};

class FakeRegister : public TBaseData, public INavWelderRegister {
 public:
  using TBaseData::TBaseData;
  TBaseData* NavActiveWelder() const override { return active; }
  // Null until a test sets it, which makes a path through the active welder end in null. It only
  // points into the tree and owns nothing.
  TBaseData* active = nullptr;
};

class FakeQuali : public TBaseItem, public INavQualification {
 public:
  FakeQuali(TBaseData* AParent, const QString& AName) : TBaseItem(AParent, AName) {}
  // Gives null both when the list is absent and when the node of that name does not offer
  // IDataItemList, so a caller has just one failure to handle.
  TBaseData* NavScopeByType(const QString& AType) const override {
    auto* list = dynamic_cast<IDataItemList*>(DatabyName(QStringLiteral("WeldQualiScopeList")));
    return list ? list->ItemByType(AType) : nullptr;
  }
};

// The item is made without a parent and enters the tree only through Add; the returned pointer is
// for filling it and for comparing it later.
TBaseItem* AddItem(TItemList* list, const QString& name) {
  auto* item = new TBaseItem(nullptr, name);
  list->Add(item);
  return item;
}

// WPSData (FakeWPS)
//   EA
//   DataA: WPS
//   DataB: Naht; GW1: Descr "S235JR", WNR
//   DataC: LageList: Lage (Procedure "141", SGas: Descr "Ar"), Lage (Procedure "111")
//   DataD: Desc
struct WPSTree {
  // Members are initialised in the order they are declared, so each node has to stand below its
  // parent here. Only the root is held by a smart pointer; the others are plain pointers for the
  // tests to compare with.
  std::unique_ptr<FakeWPS> wps = std::make_unique<FakeWPS>(nullptr, QStringLiteral("WPSData"));
  TValueData* ea = NavVal(wps.get(), QStringLiteral("EA"), QStringLiteral("E"));
  TBaseData* a = new TBaseData(wps.get(), QStringLiteral("DataA"));
  TValueData* no = NavVal(a, QStringLiteral("WPS"), QStringLiteral("12"));
  TBaseData* b = new TBaseData(wps.get(), QStringLiteral("DataB"));
  TValueData* naht = NavVal(b, QStringLiteral("Naht"), QStringLiteral("BW"));
  TBaseItem* gw1 = new TBaseItem(b, QStringLiteral("GW1"));
  TValueData* descr = NavVal(gw1, QStringLiteral("Descr"), QStringLiteral("S235JR"));
  TValueData* wnr = NavVal(gw1, QStringLiteral("WNR"));
  TBaseData* c = new TBaseData(wps.get(), QStringLiteral("DataC"));
  TItemList* passes = new TItemList(c, QStringLiteral("LageList"));
  TBaseItem* pass1 = AddItem(passes, QStringLiteral("Lage"));
  TValueData* proc1 = NavVal(pass1, QStringLiteral("Procedure"), QStringLiteral("141"));
  TBaseItem* gas1 = new TBaseItem(pass1, QStringLiteral("SGas"));
  TValueData* gasDescr = NavVal(gas1, QStringLiteral("Descr"), QStringLiteral("Ar"));
  // The second pass has the same name as the first, so only its position and its own values, such
  // as Procedure "111", tell the two apart.
  TBaseItem* pass2 = AddItem(passes, QStringLiteral("Lage"));
  TValueData* proc2 = NavVal(pass2, QStringLiteral("Procedure"), QStringLiteral("111"));
  TBaseData* d = new TBaseData(wps.get(), QStringLiteral("DataD"));
  TValueData* desc = NavVal(d, QStringLiteral("Desc"), QStringLiteral("sketch"));
};

// The register tree of tests/support from the stand-ins above, with a list
// of five processes, each with a scope list "T", below the qualification.
struct FakeRegisterClasses {
  using Register = FakeRegister;
  using WelderList = TItemList;
  using Welder = TBaseItem;
  using QualiList = TItemList;
  using Quali = FakeQuali;
  using ScopeList = TItemList;
  static std::unique_ptr<FakeRegister> NewRegister() {
    return std::make_unique<FakeRegister>(nullptr, QStringLiteral("AllQualiData"));
  }
  template <class T>
  static T* NewItem(const QString& AName) {
    return new T(nullptr, AName);
  }
  static void FillQuali(FakeQuali* q) { q->SetDefaultListName(QStringLiteral("WeldQualiScopeList")); }
  static void AddScope(TItemList* list, const QString& type) {
    // Tells the list which child value holds the type of an item. It has to be the name used for
    // the value added next, or ItemByType could not match a type such as "R".
    list->SetTypeValueName(QStringLiteral("wqsType"));
    NavVal(AddItem(list, QStringLiteral("WeldQualiScope")), QStringLiteral("wqsType"), type);
  }
};

struct RegisterTree : morvtest::TRegisterTestTree<FakeRegisterClasses> {
  // The base class is complete before this initialiser runs, so quali and its scope list already
  // exist. The cast gives null if the node were no TItemList.
  TItemList* scopes = dynamic_cast<TItemList*>(quali->DatabyName(QStringLiteral("WeldQualiScopeList")));
  TItemList* processes = new TItemList(quali, QStringLiteral("WeldQualiProcessList"));

  RegisterTree() {
    for (int i = 0; i < 5; ++i) {
      TBaseItem* p = AddItem(processes, QStringLiteral("WeldQualiProcess"));
      // The number equals the index, so a test can tell from "No" which process a path has
      // reached.
      NavVal(p, QStringLiteral("No"), QString::number(i));
      // Gives each process a scope of type "T" like the one below the qualification, so a path has
      // to lead to the right list and not merely to the right type.
      AddScopes(p, {"T"});
    }
  }
};

}  // namespace

// ------------------------------------------------------------------ paths

TEST(TreeNavPaths, MakePathAndIndexParts) {
  using U = TMorvDataUtils;
  // Joined, this is WPSData/Lage/Gas; the pair for "Lage" with 2 then puts a segment of its own,
  // Idx2, right behind Lage.
  const QStringList names = {"WPSData", "Lage", "Gas"};
  struct Case {
    QString got;
    QString expected;
  } cases[] = {
      {U::MakePathIdx(U::MakePath(names), TPathPartsI{{"Lage", 2}}), "WPSData/Lage/Idx2/Gas"},
      {U::MakePath({"", "WPSData", "", "DataC/", "Lage"}), "WPSData/DataC/Lage"},
      {U::MakePath({}), ""},
      // whole segments only: the list name keeps its name
      {U::MakePathIdx("WPSData/DataC/LageList/Lage", TPathPartsI{{"Lage", 1}}),
       "WPSData/DataC/LageList/Lage/Idx1"},
      {U::MakePathIdx("LageList/XLage", TPathPartsI{{"Lage", 1}}), "LageList/XLage"},
      // every occurrence, pairs in order, keys of several segments
      {U::MakePathIdx("A/B/A", TPathPartsI{{"A", 3}}), "A/Idx3/B/A/Idx3"},
      {U::MakePathIdx("W/Qualification/WeldQualiProcess/Scope",
                      TPathPartsI{{"WeldQualiProcess", 0}, {"Qualification/WeldQualiProcess", 1}}),
       "W/Qualification/WeldQualiProcess/Idx1/Idx0/Scope"},
      {U::MakePathIdx("W/Q/P/S", TPathPartsI{{"Q/P", 1}}), "W/Q/P/Idx1/S"},
  };
  // The order of the pairs shows in the result: the first puts Idx0 behind WeldQualiProcess, the
  // second then puts Idx1 behind the same segment and so in front of it, which gives Idx1/Idx0.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(TreeNavPaths, EndsPathIgnoresCaseOnSegmentBoundaries) {
  WPSTree t;
  using U = TMorvDataUtils;
  // The parts are compared with the end of the node's path, so the names above GW1 may be left
  // out.
  EXPECT_TRUE(U::EndsPath(t.descr, {"gw1", "DESCR"}));
  EXPECT_TRUE(U::EndsPath(t.descr, {"WPSData", "DataB", "GW1", "Descr"}));
  // "W1" is only the tail of the segment "GW1", and a part has to match a whole segment.
  EXPECT_FALSE(U::EndsPath(t.descr, {"W1", "Descr"}));
  // GW1 lies between the two names, and no step may be left out in the middle.
  EXPECT_FALSE(U::EndsPath(t.descr, {"DataB", "Descr"}));
  EXPECT_FALSE(U::EndsPath(nullptr, {"Descr"}));
  // A pass's path leaves its list out.
  EXPECT_TRUE(U::EndsPath(t.proc1, {"DataC", "Lage", "Procedure"}));
}

// ------------------------------------------------------------------ walking

TEST(TreeNavWalk, WPSPartsAndChildren) {
  WPSTree t;
  using U = TMorvDataUtils;
  struct Case {
    QStringList path;
    TBaseData* expected;
  } cases[] = {
      {{"WPSData", "DataB", "GW1"}, t.gw1},
      {{"DataB", "GW1"}, t.gw1},
      {{"WPSData", "DataX"}, nullptr},
      // only the head, the second and the third part are steps of the WPS
      {{"WPSData", "DataD"}, nullptr},
      {{"WPSData", "DataC", "LageList", "Lage", "SGas"}, t.gas1},
      {{"WPSData", "DataB", "GW1", "P"}, t.b},  // other-data token
      {{"WPSData"}, t.wps.get()},
      {{"WPSData", "DataB", "Missing", "GW1"}, nullptr},
  };
  // The root's own name at the head is optional, so "DataB", "GW1" and the longer form reach the
  // same node. "P" behind GW1 leads up to its parent DataB. After "Missing" the walk gives up,
  // although DataB does have a GW1.
  for (const Case& c : cases)
    EXPECT_EQ(U::GetData(t.wps.get(), c.path), c.expected) << c.path.join('/').toStdString();
  // The form with one string splits at the slashes and has to agree with the list form above.
  EXPECT_EQ(U::GetData(t.wps.get(), QStringLiteral("WPSData/DataB/GW1")), t.gw1);
  EXPECT_EQ(U::GetData(nullptr, QStringLiteral("DataB")), nullptr);
}

TEST(TreeNavWalk, ValuesAtTheEndOfAPath) {
  WPSTree t;
  using U = TMorvDataUtils;
  EXPECT_EQ(U::GetValue(t.wps.get(), QStringLiteral("WPSData/DataB/GW1/Descr")), t.descr);
  EXPECT_EQ(U::GetValue(t.wps.get(), QStringList{"DataA", "WPS"}), t.no);
  // EA hangs directly below the root, so a path of one name is enough if that name is a value and
  // not the root itself.
  EXPECT_EQ(U::GetValue(t.wps.get(), QStringList{"EA"}), t.ea);
  // The last name naming a node that is no value, a path of only the own
  // name, and a missing step give none.
  EXPECT_EQ(U::GetValue(t.wps.get(), QStringList{"WPSData", "DataB", "GW1"}), nullptr);
  EXPECT_EQ(U::GetValue(t.wps.get(), QStringList{"WPSData"}), nullptr);
  EXPECT_EQ(U::GetValue(t.wps.get(), QStringList{"WPSData", "DataX", "WPS"}), nullptr);
  // The walk starts at GW1, goes up to DataB with "P" and finds Naht there.
  EXPECT_EQ(U::GetValue(t.gw1, QStringList{"P", "Naht"}), t.naht);
}

TEST(TreeNavWalk, WelderRegisterAndListSelectors) {
  RegisterTree t;
  using U = TMorvDataUtils;
  // Reads the list when called, so the table can name a process by its index, counted from zero.
  const auto process = [&](int i) { return t.processes->GetItems(i); };
  struct Case {
    const TBaseData* start;
    QStringList path;
    TBaseData* expected;
  } cases[] = {
      {t.quali, {"WeldQualiScopeTest"}, t.scopes->GetItems(0)},
      {t.quali, {"Qualification", "WeldQualiScopeRange"}, t.scopes->GetItems(1)},
      {t.quali, {"WeldQualiProcess", "Idx-1"}, process(1)},
      {t.quali, {"WeldQualiProcess", "Idx4"}, process(4)},
      {t.quali, {"WeldQualiProcess", "Idx5"}, nullptr},  // five items: 0 to 4
      {t.quali, {"WeldQualiProcess", "Idx-x"}, nullptr},
      {t.quali, {"WeldQualiProcess", "Last"}, nullptr},
      {t.quali, {"WeldQualiProcess"}, nullptr},  // no selector
      {t.quali, {"WeldQualiScope", "Typ-R"}, t.scopes->GetItems(1)},
      {t.quali, {"WeldQualiScope", "Typ-X"}, nullptr},
      {t.quali,
       {"WeldQualiProcess", "Idx2", "WeldQualiScope", "Typ-T"},
       dynamic_cast<TItemList*>(process(2)->DatabyName("WeldQualiScopeList"))->GetItems(0)},
      {t.quali, {"[R]"}, t.scopes->GetItems(1)},
      {t.quali, {"{3}"}, t.scopes->GetItems(2)},
      {t.reg.get(), {"AllQualiData", "Welder"}, nullptr},  // no active welder
  };
  // The dash in "Idx-1" is a separator and no sign: it means index 1, just as "Idx4" means index
  // 4. An index past the end or one that is no number gives null, not the nearest item. "Typ-R"
  // picks by type instead and finds the second scope, and selectors can follow each other, as in
  // "Idx2" and then "Typ-T".
  for (const Case& c : cases)
    EXPECT_EQ(U::GetData(c.start, c.path), c.expected) << c.path.join('/').toStdString();

  // Set only after the loop, because its last case needs a register without an active welder. From
  // here on "Welder" leads to this node and the path goes on to its Name.
  t.reg->active = t.welder;
  EXPECT_EQ(U::GetValue(t.reg.get(), QStringLiteral("AllQualiData/Welder/Name")), t.name);
  EXPECT_EQ(U::GetValue(t.quali, QStringList{"WeldQualiProcess", "Idx-3", "No"})->GetS(),
            QStringLiteral("3"));
}

// ------------------------------------------------------------------ ancestors and searches

TEST(TreeNavAncestors, ParentsListsAndContainment) {
  RegisterTree t;
  using U = TMorvDataUtils;
  // The scope of type "T" directly below the qualification, not one of those below the processes.
  TBaseData* scopeT = t.scopes->GetItems(0);
  EXPECT_EQ(U::GetParent(scopeT, QStringLiteral("Welder")), t.welder);
  EXPECT_EQ(U::GetParent(scopeT, QStringLiteral("QualificationList")), nullptr);  // lists are skipped
  EXPECT_EQ(U::GetParent(scopeT, QStringLiteral("Nothing")), nullptr);
  // The form with a type looks for the nearest ancestor of that class, so no name is needed.
  EXPECT_EQ(U::GetParent<FakeRegister>(scopeT), t.reg.get());

  EXPECT_TRUE(U::ContainsData(t.welder, scopeT));
  EXPECT_TRUE(U::ContainsData(t.qualis, scopeT));  // through the item's list
  // A node counts as contained in itself, which a caller looking for true descendants has to rule
  // out.
  EXPECT_TRUE(U::ContainsData(scopeT, scopeT));
  // The process list is a sibling of the scope list. Its processes hold scopes of type "T" as
  // well, but containment is about the node and not about its type.
  EXPECT_FALSE(U::ContainsData(t.processes, scopeT));
  EXPECT_FALSE(U::ContainsData(nullptr, scopeT));
}

TEST(TreeNavAround, FindDataAroundCountsLevels) {
  WPSTree t;
  using U = TMorvDataUtils;
  // From the value "Descr" the start is GW1: its subtree only at depth 1.
  EXPECT_EQ(U::FindDataAround(t.descr, QStringLiteral("WNR"), 1), t.wnr);
  // Naht hangs below DataB, one level above the start GW1, so depth 1 does not reach it.
  EXPECT_EQ(U::FindDataAround(t.descr, QStringLiteral("Naht"), 1), nullptr);
  EXPECT_EQ(U::FindDataAround(t.descr, QStringLiteral("Naht"), 2), t.naht);  // a sibling of the start
  EXPECT_EQ(U::FindDataAround(t.gw1, QStringLiteral("SGas"), 2), nullptr);
  // Level 1 is GW1, level 2 is DataB and level 3 the whole document, where SGas lies below DataC.
  EXPECT_EQ(U::FindDataAround(t.gw1, QStringLiteral("SGas"), 3), t.gas1);
  EXPECT_EQ(U::FindDataAround(t.gw1, QStringLiteral("GW1"), 1), t.gw1);  // the start first
  // A depth greater than the number of ancestors is harmless: the search ends at the root with
  // null.
  EXPECT_EQ(U::FindDataAround(t.gw1, QStringLiteral("Nothing"), 10), nullptr);
}

TEST(TreeNavAround, FindValueAround) {
  WPSTree t;
  using U = TMorvDataUtils;
  // The pass in DataC has a "Descr" below its gas too, but the start's own values come first.
  EXPECT_EQ(U::FindValueAround(t.gw1, QStringLiteral("Descr")), t.descr);  // own value wins
  EXPECT_EQ(U::FindValueAround(t.descr, QStringLiteral("WNR")), t.wnr);    // a value starts at its parent
  EXPECT_EQ(U::FindValueAround(t.gw1, QStringLiteral("Naht")), t.naht);    // the parent's subtree
  // WPS lies in DataA. From GW1 the search ends with DataB, whereas a pass goes on to the whole
  // document.
  EXPECT_EQ(U::FindValueAround(t.gw1, QStringLiteral("WPS")), nullptr);    // not in DataB
  // A pass lies in DataC: a value not found there is searched in the whole document.
  EXPECT_EQ(U::FindValueAround(t.pass2, QStringLiteral("WPS")), t.no);
  // The first pass has a Procedure as well and comes earlier in the list, so a search from the
  // root would give "141" instead of "111".
  EXPECT_EQ(U::FindValueAround(t.pass2, QStringLiteral("Procedure")), t.proc2);
  // A name with "." is a path from the start.
  EXPECT_EQ(U::FindValueAround(t.pass1, QStringLiteral("SGas.Descr")), t.gasDescr);
  EXPECT_EQ(U::FindValueAround(nullptr, QStringLiteral("WPS")), nullptr);
}

// ------------------------------------------------------------------ print data, domain, iteration

TEST(TreeNavPrintData, PrintDataByKindOfNode) {
  WPSTree t;
  using U = TMorvDataUtils;
  EXPECT_TRUE(U::hasPrintData(t.descr));
  // WNR was made without a text, and a value without text has nothing to print.
  EXPECT_FALSE(U::hasPrintData(t.wnr));
  EXPECT_TRUE(U::hasPrintData(t.gw1));  // an item with a value that has text
  // Descr was the only value of GW1 with a text, since WNR is empty, so the item now has nothing
  // left to print.
  t.descr->SetSilent(QString());
  EXPECT_FALSE(U::hasPrintData(t.gw1));
  EXPECT_TRUE(U::hasPrintData(t.passes));  // a list with items
  // DataB has filled values below it, but for a node that is neither value, item nor list this
  // function does not look for them.
  EXPECT_FALSE(U::hasPrintData(t.b));      // a plain node
  TItemList empty(nullptr, QStringLiteral("Empty"));
  EXPECT_FALSE(U::hasPrintData(&empty));

  TBaseData tungsten(nullptr, QStringLiteral("Tungsten"));
  TValueData* typ = NavVal(&tungsten, QStringLiteral("Typ"));
  TValueData* diameter = NavVal(&tungsten, QStringLiteral("DMesser"));
  // Both values exist but are empty, so it is their text that counts and not their presence.
  EXPECT_FALSE(U::hasPrintData(&tungsten));
  diameter->SetSilent(QStringLiteral("2.4"));
  EXPECT_TRUE(U::hasPrintData(&tungsten));
  // Emptied before Typ is filled, so the next true can come from Typ alone; one of the two values
  // is enough.
  diameter->SetSilent(QString());
  typ->SetSilent(QStringLiteral("WC20"));
  EXPECT_TRUE(U::hasPrintData(&tungsten));
  // a WPS pass's electrode: its diameter alone is something to print
  TBaseData passTungsten(nullptr, QStringLiteral("Tungsten"));
  NavVal(&passTungsten, QStringLiteral("Typ"));
  TValueData* passDiameter = NavVal(&passTungsten, QStringLiteral("Diameter"));
  EXPECT_FALSE(U::hasPrintData(&passTungsten));
  passDiameter->SetSilent(QStringLiteral("2.4"));
  EXPECT_TRUE(U::hasPrintData(&passTungsten));

  // The names are tried one by one: a missing one is passed over, and WPS with "12" is enough. If
  // none of them is found, the answer is false.
  EXPECT_TRUE(U::hasPrintData(t.a, {"Missing", "WPS"}));
  EXPECT_FALSE(U::hasPrintData(t.b, {"Missing"}));
}

TEST(TreeNavPrintData, PrintData2SkipsDisabledAndOptionE) {
  WPSTree t;
  using U = TMorvDataUtils;
  // Unlike hasPrintData, this function goes into the subtree of a plain node: Naht has "BW" and
  // GW1/Descr has "S235JR".
  EXPECT_TRUE(U::hasPrintData2(t.b));
  t.naht->GUIStates().SetStates({TGUIState::gsVisible});  // worked out, not enabled
  EXPECT_TRUE(U::hasPrintData2(t.b));                     // GW1/Descr still has data
  TMatrixItem entry(nullptr);
  // The "E" is found inside "XE", so the option may stand together with other letters.
  entry.SetS(QStringLiteral("Option"), QStringLiteral("XE"));
  t.gw1->SetMaItem(&entry);
  // Both sources are now out: Naht is visible but not enabled, and GW1 is left out with everything
  // below it because of its matrix entry.
  EXPECT_FALSE(U::hasPrintData2(t.b));
  EXPECT_FALSE(U::hasPrintData2(t.naht));
  // Brings GW1 back into play for the next check, and takes the pointer away before the local
  // entry is destroyed.
  t.gw1->SetMaItem(nullptr);
  t.b->GUIStates().SetStates({TGUIState::gsVisible});
  // GW1/Descr could be printed again, but DataB itself is not enabled, and that shuts out its
  // whole subtree.
  EXPECT_FALSE(U::hasPrintData2(t.b));
  t.b->GUIStates().Clear();  // not worked out: counts as enabled
  EXPECT_TRUE(U::hasPrintData2(t.b));
}

TEST(TreeNavDomain, DataDomainByDataName) {
  struct Case {
    const char* name;
    TMorvDataDomain domain;
  } cases[] = {{"WPSData", TMorvDataDomain::ddWPS},
               {"WPQRData", TMorvDataDomain::ddWPQR},
               {"AllQualiData", TMorvDataDomain::ddWelder},
               {"PQRs", TMorvDataDomain::ddNone}};
  // The nodes are plain TBaseData without children, so the domain can only come from the name;
  // "PQRs" shows that a similar name is not enough.
  for (const Case& c : cases) {
    TBaseData node(nullptr, QString::fromLatin1(c.name));
    EXPECT_EQ(TMorvDataUtils::GetDataDomain(&node), c.domain) << c.name;
  }
  EXPECT_EQ(TMorvDataUtils::GetDataDomain(nullptr), TMorvDataDomain::ddNone);
}

// ------------------------------------------------------------------ small helpers

TEST(TreeNavHelpers, Hours) {
  // The fraction is turned into minutes, so 0.5 gives 30. Hours are not padded and do not wrap at
  // 24: 25.25 is 25 hours and 0.25 * 60 = 15 minutes.
  EXPECT_EQ(HourToStr(0.5), QStringLiteral("0:30:00"));
  EXPECT_EQ(HourToStr(25.25), QStringLiteral("25:15:00"));
  EXPECT_EQ(HourToStr(0), QStringLiteral("0:00:00"));
}

namespace {
// All calls go into one list, so the test checks their order as well as their arguments.
class RecordingImage : public IMorvImage {
 public:
  void LoadfromString(const QString& AText, const QString& APicKind) override {
    // Both texts go into one arg call, which fills the two places in a single pass, so a percent
    // sign in AText cannot be taken for a place marker.
    calls << QStringLiteral("load %1 %2").arg(AText, APicKind);
  }
  void SetStretch(bool Value) override {
    calls << (Value ? QStringLiteral("stretch 1") : QStringLiteral("stretch 0"));
  }
  void SetCenter(bool Value) override {
    calls << (Value ? QStringLiteral("center 1") : QStringLiteral("center 0"));
  }
  QStringList calls;
};
}  // namespace

TEST(TreeNavPictures, PictureTextAndImageControl) {
  // Nine bytes give 18 hex digits in upper case. The last byte is zero and has to survive the way
  // there and back, so the text must not end at it.
  const QByteArray png = QByteArray::fromHex("89504E470D0A1A0A00");
  const QString text = BytesToPicText(png);
  EXPECT_EQ(text, QStringLiteral("89504E470D0A1A0A00"));
  EXPECT_EQ(PicTextToBytes(text), png);
  // Lower-case digits, blanks and line breaks are accepted when reading, although writing produces
  // none of them.
  EXPECT_EQ(PicTextToBytes(QStringLiteral("8950 4e47\r\n")), QByteArray::fromHex("89504E47"));
  // One wrong character makes the whole result empty; the valid byte 89 in front of it is not
  // kept.
  EXPECT_TRUE(PicTextToBytes(QStringLiteral("89Z0")).isEmpty());
  // Three digits are one and a half bytes, so an odd count is refused as a whole too.
  EXPECT_TRUE(PicTextToBytes(QStringLiteral("895")).isEmpty());
  // Digits split by white space anywhere, and characters outside ASCII.
  EXPECT_EQ(PicTextToBytes(QStringLiteral("8 950\t4E 4 7")), QByteArray::fromHex("89504E47"));
  // The no-break space counts as white space and is skipped, while the letter in the next check
  // spoils the text.
  EXPECT_EQ(PicTextToBytes(QStringLiteral("89\u00A050")), QByteArray::fromHex("8950"));
  EXPECT_TRUE(PicTextToBytes(QStringLiteral("89\u00E950")).isEmpty());
  EXPECT_TRUE(PicTextToBytes(QStringLiteral("8\u01309")).isEmpty());

  // A photo large enough for the text to be a fresh mapping of its own.
  QByteArray photo(9 << 20, Qt::Uninitialized);
  // The array starts uninitialised, so each byte is written before it is read. The product alone
  // repeats every 256 bytes; the shifted index changes the pattern every 2048 bytes, so
  // neighbouring blocks differ and a block in the wrong place shows up.
  for (qsizetype i = 0; i < photo.size(); ++i) photo[i] = static_cast<char>((i * 131) ^ (i >> 11));
  const QString photoText = BytesToPicText(photo);
  // Two digits for each byte: 9 << 20 is 9437184 bytes and gives 18874368 characters. A wrong size
  // stops the test before the contents are compared.
  ASSERT_EQ(photoText.size(), photo.size() * 2);
  EXPECT_EQ(photoText.left(6), QString::fromLatin1(photo.left(3).toHex().toUpper()));
  // Compared inside EXPECT_TRUE, so a failure does not print both large arrays.
  EXPECT_TRUE(PicTextToBytes(photoText) == photo);

  TBaseData owner(nullptr, QStringLiteral("DataD"));
  auto* pic = new TPicData(&owner, QStringLiteral("Pic1"));
  pic->Data()->SetSilent(QStringLiteral("FFD8"));
  pic->Kind()->SetSilent(QStringLiteral("JPEG"));
  pic->Strech()->SetSilent(QStringLiteral("0"));
  pic->Center()->SetSilent(QStringLiteral("1"));
  RecordingImage image;
  PicToMorvImage2(&image, pic);
  // The load entry ends with a blank because the kind is passed on empty, although Kind holds
  // "JPEG". Loading comes first, then stretch and centre, with "0" and "1" read as false and true.
  EXPECT_EQ(image.calls, QStringList({"load FFD8 ", "stretch 0", "center 1"}));
  PicToMorvImage2(nullptr, pic);
  PicToMorvImage2(&image, nullptr);
  // Still the three calls from before: a null image or null picture data makes PicToMorvImage2
  // return without touching the control.
  EXPECT_EQ(image.calls.size(), 3);
}
