/*
 * Builds small in-memory matrix trees and checks how their entries resolve names, paths, units,
 * column settings and save names. Add creates entries under a parent, and the tests read back what
 * the catalogue derives from their string properties. Tests of single entries use local matrices.
 * Tests that resolve one matrix from another must first register it by name in the program-wide
 * lists, since an entry's MatrixName is looked up there. Those lists, the data factory and the
 * translator hook outlive a test, so each test that changes them also resets them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/Hooks.h"
#include "data/node/BaseData.h"
#include "data/catalogue/EntryCache.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/catalogue/DataFactory.h"
#include "data/io/DataXML.h"

using namespace morv;

namespace {

// The parent's item list creates and keeps the new entry, so the returned pointer is only borrowed
// and lasts no longer than the matrix. DataName is written before props, so a DataName among the
// props would replace it.
TMatrixItem* Add(TMatrixItem* parent, const QString& dataName,
                 std::initializer_list<std::pair<QString, QString>> props = {}) {
  TMatrixItem* e = parent->Items().AddNew();
  e->SetS("DataName", dataName);
  for (const auto& [k, v] : props) e->SetS(k, v);
  return e;
}

// Registers matrices in the program lists for one test and removes them after.
struct MatrixListsGuard {
  // Clearing in the destructor also covers a test that returns early at a failed ASSERT. The lists
  // are shared by the whole process, and a name left behind would make a later Add of the same
  // name throw EDuplicateKey. Pointers returned by the lists' Add must not be used after this
  // runs.
  ~MatrixListsGuard() {
    MatrixList().Clear();
    BaseMatrixList().Clear();
    PrintFieldList().Clear();
  }
};

}  // namespace

TEST(MatrixItem, PropertiesAndNames) {
  TMatrix m("WPSData");
  TMatrixItem* root = m.Root();
  EXPECT_TRUE(root->isRoot());
  EXPECT_EQ(root->GetMatrixName(), "WPSData");
  EXPECT_EQ(root->GetDataName(), "WPSData");

  TMatrixItem* head = Add(root, "DataA", {{"MatrixName", "Head"}, {"ColWidth", "80"}, {"ID", "12"}});
  // Two values here exercise fallbacks: a PrintField of "-" resolves to the data name WPS, and the
  // non-numeric ColWidth "wide" yields the default of 150.
  TMatrixItem* no = Add(head, "WPS", {{"PrintField", "-"}, {"XMLInfo", "AN"}, {"ColWidth", "wide"}});
  TMatrixItem* rev = Add(head, "REV", {{"PrintField", "WPS_Rev"}, {"EN-Tree", "{{Caption}}"}});

  EXPECT_EQ(no->S("Missing"), "");
  EXPECT_EQ(no->I("Missing"), 0);
  EXPECT_EQ(head->I("ID"), 12);
  EXPECT_TRUE(no->InS("XMLInfo", 'A'));
  EXPECT_FALSE(no->InS("XMLInfo", 'D'));
  EXPECT_EQ(no->S("dataname"), "");  // names are case-sensitive
  EXPECT_EQ(no->GetMatrixName(), "WPS");
  EXPECT_EQ(no->GetPrintField(), "WPS");
  EXPECT_EQ(rev->GetPrintField(), "WPS_Rev");
  EXPECT_EQ(head->GetColWidth(), 80);
  EXPECT_EQ(no->GetColWidth(), 150);
  no->SetColWidth(90);
  EXPECT_EQ(no->GetColWidth(), 90);
  // The path is joined from matrix names, not data names: the middle entry shows as Head although
  // its DataName is DataA, while the last one has no MatrixName and falls back to WPS.
  EXPECT_EQ(no->GetMatrixPath(), "WPSData/Head/WPS");
  QString lookupValue;
  EXPECT_TRUE(rev->isLookUpValue(lookupValue));
  EXPECT_EQ(lookupValue, "Caption");
  EXPECT_FALSE(no->isLookUpValue(lookupValue));

  // Matching runs from the entry upwards, so a path may start below the root. Each "*" stands for
  // one level, whatever its name.
  EXPECT_TRUE(no->hasPath({"Head", "WPS"}));
  EXPECT_TRUE(no->hasPath({"WPSData", "*", "WPS"}));
  EXPECT_FALSE(no->hasPath({"Other", "WPS"}));
  EXPECT_FALSE(no->hasPath({"X", "WPSData", "Head", "WPS"}));  // ancestors run out

  TMatrix gas("WPQR2ScopeProcess");
  TMatrixItem* bgas = Add(gas.Root(), "BGas");
  TMatrixItem* under = Add(bgas, "Flow");
  EXPECT_TRUE(under->hasPath({"WPQR2ScopeProcess", "BGas", "*"}));
  TMatrix lone("BGas");
  // Here BGas is the root itself, so no ancestor remains to match WPQR2ScopeProcess, even though
  // the two lower levels fit.
  EXPECT_FALSE(Add(lone.Root(), "Flow")->hasPath({"WPQR2ScopeProcess", "BGas", "*"}));

  int changed = 0;
  // Counts only notifications whose sender is rev. SetText changes both the caption and the lookup
  // code, yet must report once.
  rev->SetOnChanged([&](TObject* s) { changed += s == rev; });
  rev->SetText("New caption", "xlCode");
  EXPECT_EQ(rev->S("EN-Tree"), "New caption");
  EXPECT_EQ(rev->TextLookupCode(), "xlCode");
  EXPECT_EQ(changed, 1);

  // The stored 6 is 4 + 2 and acts as a bit mask: 2 and 6 share bits with it, 1 does not. Number
  // 141 has no V141 property, so it is not enabled.
  no->SetS("V136", "6");
  EXPECT_TRUE(no->Enable(136, 2));
  EXPECT_TRUE(no->Enable(136, 6));
  EXPECT_FALSE(no->Enable(136, 1));
  EXPECT_FALSE(no->Enable(141, 2));
}

TEST(MatrixItem, LookUpByDataNameKindAndID) {
  TMatrix m("Welders");
  TMatrixItem* a = Add(m.Root(), "Exam", {{"ID", "5"}});
  TMatrixItem* aKind = Add(m.Root(), "Exam", {{"DataKind", "T"}});
  TMatrixItem* deep = Add(Add(a, "Scope", {{"ID", "7"}}), "Typ", {{"ID", "9"}});
  TMatrixItems& top = m.Root()->Items();
  // Without a kind the first entry of that name wins, so the second Exam is reachable only by
  // asking for kind T.
  EXPECT_EQ(top.byDataName("Exam"), a);
  EXPECT_EQ(top.byDataName("Exam", "T"), aKind);
  EXPECT_EQ(top.byDataName("Nope"), nullptr);
  EXPECT_EQ(top.ItemD("Exam/Scope/Typ"), deep);
  EXPECT_EQ(top.ItemD("Exam/Nope/Typ"), nullptr);
  // The ID search descends through the subtree: 9 sits three levels down, below Exam and Scope.
  EXPECT_EQ(top.GetNodebyID(9), deep);
  EXPECT_EQ(top.GetNodebyID(5), a);
  EXPECT_EQ(top.GetNodebyID(99), nullptr);

  EXPECT_EQ(top.GetOrCreateItem("Exam"), a);
  TMatrixItem* made = top.GetOrCreateItem("Fresh");
  // Two Exam entries plus Fresh make three; asking for the existing Exam added nothing.
  EXPECT_EQ(top.Count(), 3);
  EXPECT_EQ(made->GetDataName(), "");  // the caller sets its properties
  EXPECT_EQ(made->ParentItem(), m.Root());
  EXPECT_EQ(made->Owner(), &m);
}

TEST(MatrixItem, UnitParsing) {
  struct Case {
    const char* eunit;
    QStringList units;  // U|DS|F
    const char* first;
    bool lookup;
  };
  // The doubled backslash is one character at run time and separates units. After the bar come the
  // digits and then the format letter, so "in|3g" gives DS 3 and F g; a unit without a bar gets 3
  // and g. Only texts with more than one unit expect the lookup code.
  const Case cases[] = {
      {"mm|1f\\in|3g", {"mm|1|f", "in|3|g"}, "mm|1|f", true},
      {"mm", {"mm|3|g"}, "mm|3|g", false},
      {"A|0f", {"A|0|f"}, "A|0|f", false},
      {"l/min|1f\\CFH|2f\\l/h|0f", {"l/min|1|f", "CFH|2|f", "l/h|0|f"}, "l/min|1|f", true},
  };
  for (const Case& c : cases) {
    TMatrix m("M");
    TMatrixItem* e = Add(m.Root(), "V", {{"EUnit", c.eunit}, {"IUnit", "in|2f"}, {"XUnit", "mm|ignored"}});
    TOneUnitData first;
    e->SetUnit(wuSI, first);
    QStringList got;
    for (const TOneUnitData& u : e->LookUpUnits(wuSI)) got << u.U + "|" + u.DS + "|" + u.F;
    EXPECT_EQ(got, c.units) << c.eunit;
    EXPECT_EQ(first.U + "|" + first.DS + "|" + first.F, c.first) << c.eunit;
    // The entry was created without a Lookup property, so the value read here was set by the unit
    // calls above and must be checked after them.
    EXPECT_EQ(e->S("Lookup") == "xlParamUnit", c.lookup) << c.eunit;
    EXPECT_EQ(e->UnitValue("X"), "mm");
  }

  TMatrix m("M");
  // The unit mm appears twice with different digits, 1 and 2, to show which one a choice by name
  // picks. The list string keeps both.
  TMatrixItem* e = Add(m.Root(), "V", {{"EUnit", "mm|1f\\in|3g\\mm|2f"}, {"IUnit", "in|3f"}});
  TUnitData unit;
  e->SetUnit(wuSI, unit.SI_Unit);
  e->SetUnit(wuUS, unit.US_Unit);
  EXPECT_EQ(e->LookUpUnitListString(wuSI), "mm;in;mm");
  EXPECT_EQ(e->LookUpUnitListString(wuUS), "in");
  e->SetFromLookUpUnits(wuSI, "mm", unit);
  EXPECT_EQ(unit.SI_Unit.DS, "2");  // the last match wins
  e->SetFromLookUpUnits(wuSI, "in", unit);
  EXPECT_EQ(unit.SI_Unit.U, "in");
  EXPECT_EQ(unit.US_Unit.U, "in");
  TOneUnitData untouched{"keep", "f", "1"};
  // With wuNoSet the target must keep its earlier contents rather than be reset.
  e->SetUnit(wuNoSet, untouched);
  EXPECT_EQ(untouched.U, "keep");
}

TEST(MatrixItem, ColumnParsing) {
  struct Case {
    const char* column;
    int width;
    bool autoWidth;
    Qt::Alignment align;
    Qt::Alignment headerAlign;
  };
  // Without W the width is 100; W=auto gives width 0 with the auto flag set. A repeated key keeps
  // its first value, so "W=80;W=90" gives 80. Of the alignments tried, only the exact spelling
  // Center has an effect: Right and center both end up left. HA sets the header independently of
  // A.
  const Case cases[] = {
      {"A=Center;W=auto", 0, true, Qt::AlignHCenter, Qt::AlignLeft},
      {"A=Center", 100, false, Qt::AlignHCenter, Qt::AlignLeft},
      {"", 100, false, Qt::AlignLeft, Qt::AlignLeft},
      {"W=120;HA=Center;A=Right", 120, false, Qt::AlignLeft, Qt::AlignHCenter},
      {"W=80;W=90", 80, false, Qt::AlignLeft, Qt::AlignLeft},
      {"X=a=b;A=center", 100, false, Qt::AlignLeft, Qt::AlignLeft},
  };
  for (const Case& c : cases) {
    TMatrix m("M");
    TMatrixItem* e = Add(m.Root(), "V", {{"Column", c.column}});
    const TMatrixColumnInfo& ci = e->ColumnInfo();
    EXPECT_EQ(ci.GetWidth(), c.width) << c.column;
    EXPECT_EQ(ci.GetAutoWidth(), c.autoWidth) << c.column;
    EXPECT_EQ(ci.GetAlignment(), c.align) << c.column;
    EXPECT_EQ(ci.GetHeaderAlignment(), c.headerAlign) << c.column;
  }
  TMatrix m("M");
  // A parameter is split at its first equals sign, so X holds "a=b". The bad width does no harm
  // until GetWidth converts it, which is why GetParam still works on the same entry.
  TMatrixItem* e = Add(m.Root(), "V", {{"Column", "X=a=b;W=wide"}});
  QString v;
  EXPECT_TRUE(e->ColumnInfo().GetParam("X", v));
  EXPECT_EQ(v, "a=b");
  EXPECT_FALSE(e->ColumnInfo().GetParam("x", v));
  EXPECT_THROW(e->ColumnInfo().GetWidth(), EConvertError);
}

TEST(Matrix, EnumeratorVisitsPreOrder) {
  TMatrix m("M");
  TMatrixItem* a = Add(m.Root(), "A");
  Add(Add(a, "B"), "C");
  // After F the walk has to climb past E and D before it finds the sibling G, which tests
  // returning over several levels at once.
  Add(Add(Add(m.Root(), "D"), "E"), "F");
  Add(m.Root(), "G");
  QStringList seen;
  for (TMatrixItem* e : m.GetEnumerator()) seen << e->GetDataName();
  EXPECT_EQ(seen.join(""), "ABCDEFG");

  seen.clear();
  TMatrixEnumerator en = m.GetEnumerator();
  while (en.MoveNext()) seen << en.GetCurrent()->GetDataName();
  EXPECT_EQ(seen.join(""), "ABCDEFG");
  EXPECT_FALSE(en.MoveNext());

  seen.clear();
  m.Root()->Iterate([&](TMatrixItem* e) { seen << e->GetDataName(); });
  // Iterate includes the entry it starts from, hence the leading M, whereas the enumerator leaves
  // the root out.
  EXPECT_EQ(seen.join(""), "MABCDEFG");

  // A matrix with only its root has nothing to visit, so the very first step fails.
  TMatrix empty("E");
  EXPECT_FALSE(empty.GetEnumerator().MoveNext());
}

TEST(Matrix, ListsWorkEntriesAndLanguage) {
  MatrixListsGuard guard;
  TMatrix* values = BaseMatrixList().Add("Values", std::make_unique<TMatrix>("Values"));
  TMatrix* head = MatrixList().Add("Head", std::make_unique<TMatrix>("Head"));
  EXPECT_THROW(MatrixList().Add("Head", std::make_unique<TMatrix>("Head")), EDuplicateKey);
  EXPECT_EQ(MatrixList().GetMatrix("Head"), head);
  EXPECT_EQ(MatrixList().GetMatrix("Values"), nullptr);
  // Values is registered only in the base list, where MatrixList's own lookup does not find it;
  // the lookup by name covers both lists.
  EXPECT_EQ(TMatrixUtils::GetMatrixFromName("Values"), values->Root());

  TMatrix doc("WPSData");
  TMatrixItem* section = Add(doc.Root(), "DataA", {{"MatrixName", "Head"}, {"SaveName", "A;B"}});
  TMatrixItem* list = Add(doc.Root(), "Passes", {{"MatrixName", "Head"}, {"Level", "L"}});
  TMatrixItem* plain = Add(doc.Root(), "Loose", {{"MatrixName", "Unknown"}});
  // Three outcomes for a MatrixName: a registered one leads to that matrix's root, one on an entry
  // with Level stays with the entry, and an unregistered one also stays with the entry.
  EXPECT_EQ(TMatrixUtils::GetWorkMaItemA(section), head->Root());
  EXPECT_EQ(head->Root()->S("SaveName"), "");  // the shared root keeps no entry's save name
  EXPECT_EQ(TMatrixUtils::GetWorkMaItemA(list), list);
  EXPECT_EQ(TMatrixUtils::GetWorkMaItemA(plain), plain);
  EXPECT_EQ(TMatrixUtils::GetWorkMaItemA(nullptr), nullptr);

  TBaseData node(nullptr, "DataA");
  node.SetMaItem(section);
  EXPECT_EQ(GetRealMaItem(&node), section);
  EXPECT_EQ(GetWorkMaItem(&node), head->Root());
  EXPECT_EQ(GetWorkMaItem(nullptr), nullptr);
  // The entry's SaveName is "A;B", and the node is written under the part before the semicolon.
  EXPECT_EQ(node.GetSaveXMLName(), "A");

  EXPECT_TRUE(PrintFieldList().AddField("WPS_No", section));
  // A print field name belongs to the first entry that claims it; the refused second claim leaves
  // section in place.
  EXPECT_FALSE(PrintFieldList().AddField("WPS_No", list));
  EXPECT_EQ(PrintFieldList().Find("WPS_No"), section);

  TMatrixItem* caption = Add(head->Root(), "Cap", {{"Lang", "N21"}});
  TMatrixItem* child = Add(caption, "Sub", {{"Lang", "N5"}});
  // The hook echoes its arguments, so the expected texts show the exact key requested: the entry
  // with a child asks for N21a, the leaf for plain N5.
  DataHooks().MatrixTranslator = [](const QString& section, const QString& id) { return section + ":" + id; };
  MatrixList().InitLang();
  EXPECT_EQ(caption->Text(), "Matrix:N21a");
  EXPECT_EQ(child->Text(), "Matrix:N5");
  // Removing the hook keeps it from reaching later tests, and running InitLang again shows that
  // captions are emptied rather than left at their old translation.
  DataHooks().MatrixTranslator = nullptr;
  MatrixList().InitLang();
  EXPECT_EQ(caption->Text(), "");
}

// Two entries name one matrix under their own save names: each node is
// written under its entry's name, and the shared matrix root keeps none.
TEST(Matrix, EntriesNamingOneMatrixKeepTheirSaveNames) {
  MatrixListsGuard guard;
  TMatrix* part = MatrixList().Add("PartM", std::make_unique<TMatrix>("PartM"));
  Add(part->Root(), "Thick");
  TMatrix doc("DocM");
  TMatrixItem* first = Add(doc.Root(), "First", {{"MatrixName", "PartM"}, {"SaveName", "GW1"}});
  TMatrixItem* second = Add(doc.Root(), "Second", {{"MatrixName", "PartM"}, {"SaveName", "GW2"}});
  TMatrixItem* unnamed = Add(doc.Root(), "Third", {{"MatrixName", "PartM"}});

  DataFactory().Register<TBaseData>("First");
  DataFactory().Register<TBaseData>("Second");
  DataFactory().Register<TBaseData>("Third");
  std::unique_ptr<TBaseData> a = DataFactory().CreateDataMI("First", first, false);
  std::unique_ptr<TBaseData> b = DataFactory().CreateDataMI("Second", second, false);
  std::unique_ptr<TBaseData> c = DataFactory().CreateDataMI("Third", unnamed, false);
  // The registrations made above are dropped and the regular classes registered again before the
  // ASSERT, because a failed ASSERT leaves the test at once and would skip this.
  DataFactory().Clear();
  registerDataFactoryClasses();

  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->MaItem(), part->Root());
  EXPECT_EQ(b->MaItem(), part->Root());
  EXPECT_EQ(part->Root()->S("SaveName"), "");
  EXPECT_EQ(a->GetSaveXMLName(), "GW1");
  EXPECT_EQ(b->GetSaveXMLName(), "GW2");
  // Without a SaveName the node falls back to its entry's data name, Third, not to the name of the
  // shared matrix.
  EXPECT_EQ(c->GetSaveXMLName(), "Third");
  EXPECT_EQ(TDataIOUtils::GetXMLSaveName(a.get()), "GW1");
  EXPECT_EQ(TDataIOUtils::GetXMLSaveName(b.get()), "GW2");
  EXPECT_EQ(TMatrixUtils::GetSaveName(b.get()), "GW2");
}

// What a thread keeps of the entries it asked last is never taken for an
// entry made later at the address of one gone: an entry that goes counts
// as a change, and catalogues made and dropped in turn (outside the
// sanitizers the heap hands the same places out again) each answer with
// their own entries' save names and fields.
TEST(Matrix, AnEntryMadeWhereAnotherWentAnswersWithItsOwnSaveName) {
  for (int round = 0; round < 40; ++round) {
    // Every round has its own save name, so an answer left over from an earlier entry at the same
    // address would show as a mismatch.
    const QString save = QStringLiteral("Save%1").arg(round);
    auto m = std::make_unique<TMatrix>(QStringLiteral("M%1").arg(round));
    TMatrixItem* entry = Add(m->Root(), "Field", {{"SaveName", save}});
    const TEntryCache& cache = EntryCache(*entry);
    EXPECT_TRUE(cache.hasSaveName);
    EXPECT_EQ(cache.saveName, save);
    EXPECT_EQ(cache.saveNameUtf8, save.toUtf8());
    EXPECT_EQ(EntryFields(*entry), entry);
    EXPECT_EQ(&EntryCache(*entry), &cache);  // asked again: the same cache
    // Read after the cache is filled, so that only the destruction of the matrix can account for
    // the rise. The cache reference must not be used past the reset.
    const std::uint64_t before = TMatrixItem::ChangeCount();
    m.reset();
    EXPECT_GT(TMatrixItem::ChangeCount(), before);
  }
}
