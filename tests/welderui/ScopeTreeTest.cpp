// The scope tables of the qualification editor: ranges worked out live from
// the typed test piece, the ticks of the calculated column and their
// take-over into the range kept, the header box, column 3 read-only, the
// tables following a new norm, the look-up filters of the material group
// and the filler, and the base-materials table.

#include <pugixml.hpp>

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include "QualiFormsSupport.h"
#include "support/LookupShown.h"
#include "data/node/ItemList.h"
#include "lang/LookupDlg.h"
#include "lang/LookupProcessor.h"
#include "lang/LookupUtils.h"
#include "support/TypedCell.h"
#include "support/TestSupport.h"
#include "views/lookup/LookUpDlg.h"
#include "welderui/editor/ScopeTree.h"
#include "welders/calc/QualiCalcer.h"
#include "welders/WelderCommands.h"
#include "data/catalogue/Matrix.h"

#include "lang/Lingua.h"

using namespace morv;
using namespace welderuitest;

namespace {

class ScopeTreeTest : public QualiFormsTest {
 protected:
  // The row of the value AName (by the "T" column); none.
  static PVirtualNode Row(const TffScopeTree* ATree, const QString& AName) {
    for (PVirtualNode n = ATree->Tree->GetFirst(); n; n = ATree->Tree->GetNext(n))
      for (int c = 1; c < ATree->Tree->Header()->Count(); ++c)
        if (const TValueData* v = ATree->GetValue(n, c); v && v->GetXMLName() == AName) return n;
    return nullptr;
  }
  // A point in a cell of the row, AX pixels from the cell's left edge.
  QPoint InCell(TffScopeTree* ATree, PVirtualNode ARow, int AColumn, int AX) {
    ShowTable(ATree);
    ATree->Tree->FlushChanges();
    ATree->Tree->ScrollIntoView(ARow, false, false);
    QApplication::processEvents();
    QRect r = ATree->Tree->GetDisplayRect(ARow, AColumn);
    // a table in a scrolling box: the row scrolled into sight
    for (QWidget* w = ATree; w; w = w->parentWidget())
      if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
        const QPoint at = ATree->Tree->viewport()->mapTo(scroll->widget(), r.center());
        scroll->ensureVisible(at.x(), at.y(), 10, 40);
        QApplication::processEvents();
        r = ATree->Tree->GetDisplayRect(ARow, AColumn);
        break;
      }
    EXPECT_FALSE(r.isEmpty());
    return QPoint(r.left() + AX, r.center().y());
  }
  static QString Of(const TBaseData* AScope, const QString& AName) {
    const TValueData* v = AScope ? AScope->ValueNoL(AName) : nullptr;
    return v ? v->GetS() : QString();
  }
  static int FlagOf(const TBaseData* AScope, const QString& AName) {
    const TValueData* v = AScope ? AScope->ValueNoL(AName) : nullptr;
    const TValueInfo* info = v ? v->FindSubInfo() : nullptr;
    return info ? info->GetI(kTakeCalcedData) : 0;
  }
  // Types ANewText into the "T" cell of AName as the grid's editor stores it.
  static bool Type(TffScopeTree* ATree, const QString& AName, const QString& ANewText) {
    PVirtualNode row = Row(ATree, AName);
    if (!row || !ATree->GetValue(row, 1) || !ATree->DataEnabled(ATree->GetValue(row, 1))) return false;
    ATree->TreeNewText(row, 1, ANewText);
    return true;
  }
  // The page that holds the table shown.
  void ShowTable(TffScopeTree* ATree) const {
    QTabWidget* pages = Form()->PagesQuali;
    for (QWidget* w = ATree; w; w = w->parentWidget())
      if (pages->indexOf(w) >= 0) {
        pages->setCurrentWidget(w);
        break;
      }
    QApplication::processEvents();
  }
  void ClickTakeOver(TffScopeTree* ATree) const {
    ShowTable(ATree);
    QWidget* button = ATree->ToolBar1->widgetForAction(ATree->tbTakeOver);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
  }
  // An ISO 9606-1 welder's editor whose process table got a 135 test piece
  // typed; that table, none when a value could not be typed.
  TffScopeTree* OpenIsoWithTypedProcess() {
    TWelder* w = AddWelder("Kim");
    Open(w, AddQuali(w, "ISO 9606-1", "E", "W"));
    TffScopeTree* table = ProcessTable(0);
    const std::pair<const char*, const char*> typed[] = {
        {"wqsProcess", "135"}, {"wqsJointtype", "BW"}, {"wqsPosition", "PF"}, {"wqsFiller", "S"}};
    for (const auto& [name, text] : typed)
      if (!table || !Type(table, QString::fromLatin1(name), QString::fromLatin1(text))) return nullptr;
    return table;
  }
  TffScopeTree* OwnScopeTable() const { return SubFormFor<TffScopeTree>(Copy()->GetWQScopes()); }
  TffScopeTree* ProcessTable(int AIndex) const {
    auto* p = dynamic_cast<TWeldQualiProcess*>(Copy()->GetProcesses()->ItemData(AIndex));
    return p ? SubFormFor<TffScopeTree>(p->GetWQScopes()) : nullptr;
  }
};

// ------------------------------------------------------------ live ranges on the calculator's fixtures

struct FixtureCase {
  const char* file;
  const char* ea;
  const char* type;
};

class ScopeTreeFixtureTest : public ScopeTreeTest, public ::testing::WithParamInterface<FixtureCase> {};

TEST_P(ScopeTreeFixtureTest, TypedTestPieceGivesTheRangeAndTheTakeOverTheSameRange) {
  const FixtureCase& c = GetParam();
  pugi::xml_document doc;
  const QString file = morvtest::TestDataDir() + QStringLiteral("/../../welders/data/calc/") + QLatin1String(c.file);
  ASSERT_TRUE(doc.load_file(file.toLocal8Bit().constData())) << file.toStdString();
  const pugi::xml_node q = doc.child("Qualification");
  const int processCount = static_cast<int>(std::distance(q.children("Process").begin(), q.children("Process").end()));
  TWelder* w = AddWelder("Kim");
  TWeldQuali* quali = UsQuali(w, QString::fromUtf8(q.attribute("ProofNorm").value()), QString::fromLatin1(c.ea),
                              QString::fromLatin1(c.type), processCount);
  ASSERT_NE(Open(w, quali), nullptr);
  // the base materials as the base-materials table keeps them
  for (const char* gw : {"GW1", "GW2"})
    for (pugi::xml_attribute a : q.child(gw).attributes())
      if (TValueData* v = Copy()->ValueD(QStringLiteral("Materials/%1/%2").arg(QLatin1String(gw), QString::fromUtf8(a.name()))))
        v->SetValue(QString::fromUtf8(a.value()));
  // each table: the test piece typed, then the range checked and taken over
  auto check = [&](TffScopeTree* ATable, pugi::xml_node ANode, const QString& AWhere) {
    SCOPED_TRACE(AWhere.toStdString());
    ASSERT_NE(ATable, nullptr);
    TWeldQualiScopeList* scopes = dynamic_cast<TWeldQualiScopeList*>(ATable->GetData());
    TWeldQualiScope* T = scopes->byType(QStringLiteral("T"));
    TWeldQualiScope* R = scopes->byType(QStringLiteral("R"));
    TWeldQualiScope* C = scopes->byType(QStringLiteral("C"));
    EXPECT_EQ(ATable->ColScope(1), T);
    EXPECT_EQ(ATable->ColScope(2), R);
    EXPECT_EQ(ATable->ColScope(3), C);
    for (pugi::xml_attribute a : ANode.child("T").attributes()) {
      const QString name = QString::fromUtf8(a.name());
      // a value the table offers no cell for (linked or hidden) is set as the register would
      if (!Type(ATable, name, QString::fromUtf8(a.value()))) T->ValueNoL(name)->SetValue(QString::fromUtf8(a.value()));
    }
    QStringList expected;
    for (pugi::xml_attribute a : ANode.child("C").attributes()) {
      const QString name = QString::fromUtf8(a.name());
      // a word typed into a coded cell is kept as the code it stands for ("Uphill" as "vaUphill")
      const QString want = QString::fromUtf8(a.value()), got = Of(C, name);
      if (got != want) EXPECT_EQ(Lingua().TextN(got, QStringLiteral("en")), want) << name.toStdString();
      EXPECT_EQ(FlagOf(C, name), 2) << name.toStdString();
      // an enabled cell offers it ticked, unless it was worked out empty
      if (PVirtualNode row = Row(ATable, name); row && ATable->DataEnabled(ATable->GetValue(row, TffScopeTree::kCalcColumn)))
        EXPECT_EQ(ATable->TakeFlag(row), a.value()[0] ? 2 : 0) << name.toStdString();
      expected << name;
    }
    ClickTakeOver(ATable);
    for (const QString& name : expected) EXPECT_EQ(Of(R, name), Of(C, name)) << name.toStdString();
  };
  check(OwnScopeTable(), q, QStringLiteral("qualification"));
  int i = 0;
  for (pugi::xml_node p : q.children("Process")) {
    check(ProcessTable(i), p, QStringLiteral("process %1").arg(i + 1));
    ++i;
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ScopeTreeFixtureTest,
                         ::testing::Values(FixtureCase{"iso9606-1.xml", "E", "W"}, FixtureCase{"iso14732.xml", "E", "O"},
                                           FixtureCase{"asme.xml", "A", "W"}, FixtureCase{"aws.xml", "W", "W"}));

// ------------------------------------------------------------ ticks and take-over

TEST_F(ScopeTreeTest, UntickedValueStaysAndClicksOnlyInTheBoxToggle) {
  TffScopeTree* table = OpenIsoWithTypedProcess();
  ASSERT_NE(table, nullptr);
  auto* scopes = dynamic_cast<TWeldQualiScopeList*>(table->GetData());
  TWeldQualiScope* R = scopes->byType("R");
  TWeldQualiScope* C = scopes->byType("C");
  ASSERT_EQ(FlagOf(C, "wqsProcess"), 2);
  ASSERT_EQ(FlagOf(C, "wqsPosition"), 2);
  EXPECT_TRUE(table->HeaderChecked());
  PVirtualNode process = Row(table, "wqsProcess");
  ASSERT_NE(process, nullptr);
  // a click on the text does nothing; one in the box unticks
  ClickAt(table->Tree, InCell(table, process, TffScopeTree::kCalcColumn, 40));
  EXPECT_EQ(FlagOf(C, "wqsProcess"), 2);
  ClickAt(table->Tree, InCell(table, process, TffScopeTree::kCalcColumn, 8));
  EXPECT_EQ(FlagOf(C, "wqsProcess"), 1);
  EXPECT_FALSE(table->HeaderChecked());
  // column 3 never edits, column 2 does
  EXPECT_FALSE(table->Tree->EditNode(process, TffScopeTree::kCalcColumn));
  EXPECT_FALSE(table->Tree->IsEditing());
  Set(R, "wqsProcess", "111");
  ClickTakeOver(table);
  EXPECT_EQ(Of(R, "wqsProcess"), "111");
  EXPECT_EQ(Of(R, "wqsPosition"), Of(C, "wqsPosition"));
  EXPECT_FALSE(Of(R, "wqsPosition").isEmpty());
  // flags are left as they were
  EXPECT_EQ(FlagOf(C, "wqsProcess"), 1);
  EXPECT_EQ(FlagOf(C, "wqsPosition"), 2);
}

// OK says when calculated ranges were not taken over: No keeps the editor open for the arrow, Yes
// takes the qualification with the recorded ranges; taken over (or unticked), OK asks nothing.
TEST_F(ScopeTreeTest, OkSaysWhenCalculatedRangesWereNotTakenOver) {
  TffScopeTree* table = OpenIsoWithTypedProcess();
  ASSERT_NE(table, nullptr);
  Set(Copy(), "QNo", "ZQ-1");
  Set(Copy(), "ExamDate", "01/06/2026");
  int closed = mrNone;
  Form()->OnCloseHost = [&closed](int AResult) { closed = AResult; };
  const qsizetype boxes = FBoxes->Boxes.size();
  FBoxes->QueueBoxAnswer(mrNo);
  QTest::mouseClick(Form()->btnOK, Qt::LeftButton);
  ASSERT_EQ(FBoxes->Boxes.size(), boxes + 1);
  const QString text = FBoxes->Boxes.back().Text;
  EXPECT_TRUE(text.contains(QStringLiteral("not taken over with the arrow"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Welding process"))) << text.toStdString();
  EXPECT_EQ(closed, mrNone);
  // Yes: taken with the recorded ranges
  FBoxes->QueueBoxAnswer(mrYes);
  QTest::mouseClick(Form()->btnOK, Qt::LeftButton);
  EXPECT_EQ(FBoxes->Boxes.size(), boxes + 2);
  EXPECT_EQ(closed, mrOk);
  // taken over: nothing to say
  closed = mrNone;
  ClickTakeOver(OwnScopeTable());
  ClickTakeOver(table);
  QTest::mouseClick(Form()->btnOK, Qt::LeftButton);
  EXPECT_EQ(FBoxes->Boxes.size(), boxes + 2) << FBoxes->Boxes.back().Text.toStdString();
  EXPECT_EQ(closed, mrOk);
}

// The test piece's shielding gas takes the gas typed ("M21", "Ar + 18 % CO2") and the panel offers
// the gas groups; the range cell keeps to the range phrases of its list.
TEST_F(ScopeTreeTest, TheTestPiecesGasTakesATypedGas) {
  TffScopeTree* table = OpenIsoWithTypedProcess();
  ASSERT_NE(table, nullptr);
  auto* scopes = dynamic_cast<TWeldQualiScopeList*>(table->GetData());
  PVirtualNode gas = Row(table, "wqsGas");
  ASSERT_NE(gas, nullptr);
  ShowTable(table);
  for (const char* typed : {"M21", "Ar + 18 % CO2"}) {
    SCOPED_TRACE(typed);
    const qsizetype boxes = FBoxes->Boxes.size();
    morvtest::TypeIntoCell(*table->Tree, gas, 1, QString::fromUtf8(typed));
    morvtest::ExpectTypedAnswer(*table->Tree, *FBoxes, boxes, QString::fromUtf8(typed), QString());
    EXPECT_EQ(Of(scopes->byType("T"), "wqsGas"), QString::fromUtf8(typed));
  }
  // the list of the test piece's cell: the gases of the gas catalogue
  TMorvLookupRec rec;
  const TValueData* testGas = scopes->byType("T")->ValueNoL("wqsGas");
  ASSERT_TRUE(TMorvLookupUtils::GetLookupInfo(testGas, rec));
  TLookupNodes rows;
  TMorvLookupProcessor(rec).Fill(rows, testGas, nullptr, QStringLiteral("E"), QStringLiteral("E"));
  const QString offered = [&rows] {
    QStringList captions;
    for (const TTreeData& row : rows) captions << row.Caption;
    return captions.join(u'|');
  }();
  EXPECT_TRUE(offered.contains(QStringLiteral("M21"))) << offered.toStdString();
  EXPECT_FALSE(offered.contains(QStringLiteral("vawqsCompGas")));
  // the range's cell: a typed text that is no entry is refused
  const qsizetype boxes = FBoxes->Boxes.size();
  table->TreeNewText(gas, 2, QStringLiteral("M21"));
  EXPECT_EQ(FBoxes->Boxes.size(), boxes + 1);
  EXPECT_NE(Of(scopes->byType("R"), "wqsGas"), QStringLiteral("M21"));
}

TEST_F(ScopeTreeTest, AnEmptyComputedValueOffersNothingAndKeepsTheRange) {
  TffScopeTree* table = OpenIsoWithTypedProcess();
  ASSERT_NE(table, nullptr);
  auto* scopes = dynamic_cast<TWeldQualiScopeList*>(table->GetData());
  TWeldQualiScope* R = scopes->byType("R");
  TWeldQualiScope* C = scopes->byType("C");
  // the rows whose range was worked out empty, with a range kept beside them
  std::vector<std::pair<QString, PVirtualNode>> empty;
  for (TBaseData* d : C->ValueList()) {
    const QString name = d->GetXMLName();
    PVirtualNode row = Row(table, name);
    if (FlagOf(C, name) != 2 || !Of(C, name).isEmpty() || !R->ValueNoL(name) || !row ||
        !table->DataEnabled(table->GetValue(row, TffScopeTree::kCalcColumn)))
      continue;
    R->ValueNoL(name)->SetValue(QStringLiteral("kept by hand"));
    empty.emplace_back(name, row);
  }
  ASSERT_FALSE(empty.empty());
  for (const auto& [name, row] : empty) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(table->TakeFlag(row), 0);
    // a click where the box would be changes nothing
    ClickAt(table->Tree, InCell(table, row, TffScopeTree::kCalcColumn, 8));
    EXPECT_EQ(FlagOf(C, name), 2);
  }
  EXPECT_TRUE(table->HeaderChecked());
  ClickTakeOver(table);
  for (const auto& [name, row] : empty) EXPECT_EQ(Of(R, name), "kept by hand") << name.toStdString();
  // the values worked out are still taken over
  EXPECT_EQ(Of(R, "wqsPosition"), Of(C, "wqsPosition"));
  EXPECT_FALSE(Of(R, "wqsPosition").isEmpty());
}

TEST_F(ScopeTreeTest, ComputedRangeCaptionIsReadInFullInEveryLanguage) {
  const QString was = Lingua().GetLingua(), wasA = Lingua().GetLinguaA();
  for (const char* lang : {"en", "de"}) {
    SCOPED_TRACE(lang);
    Lingua().SetLingua(QString::fromLatin1(lang), QStringLiteral("none"));
    TWelder* w = AddWelder("Kim");
    Open(w, AddQuali(w, "ISO 9606-1", "E", "W"));
    TffScopeTree* table = ProcessTable(0);
    ASSERT_NE(table, nullptr);
    ShowTable(table);
    TmyVTreeHeader* h = table->Tree->Header();
    const QString caption = h->Column(TffScopeTree::kCalcColumn)->Text();
    ASSERT_FALSE(caption.isEmpty());
    const QRect box = table->HeaderBoxRect();
    ASSERT_FALSE(box.isEmpty());
    // the caption is drawn from behind the box to the column's right edge
    const int room = h->sectionViewportPosition(TffScopeTree::kCalcColumn) + h->Column(TffScopeTree::kCalcColumn)->Width() -
                     (box.right() + 6) - 2;
    EXPECT_GE(room, QFontMetrics(h->font()).horizontalAdvance(caption)) << caption.toStdString();
    EXPECT_GE(h->Column(TffScopeTree::kCalcColumn)->Width(), 220);
  }
  Lingua().SetLingua(was, wasA);
}

TEST_F(ScopeTreeTest, HeaderBoxSwitchesEveryOfferedValue) {
  TffScopeTree* table = OpenIsoWithTypedProcess();
  ASSERT_NE(table, nullptr);
  TWeldQualiScope* C = dynamic_cast<TWeldQualiScopeList*>(table->GetData())->byType("C");
  ShowTable(table);
  const QRect box = table->HeaderBoxRect();
  ASSERT_FALSE(box.isEmpty());
  QWidget* header = table->Tree->Header()->viewport();
  QTest::mouseClick(header, Qt::LeftButton, Qt::NoModifier, box.center());
  QApplication::processEvents();
  int offered = 0;
  for (TBaseData* d : C->ValueList()) {
    // a value worked out empty is offered by no box, so the header passes it by
    if (Of(C, d->GetXMLName()).isEmpty()) continue;
    const int f = FlagOf(C, d->GetXMLName());
    if (f > 0) ++offered;
    EXPECT_NE(f, 2) << d->GetXMLName().toStdString();
  }
  EXPECT_GE(offered, 2);
  EXPECT_FALSE(table->HeaderChecked());
  QTest::mouseClick(header, Qt::LeftButton, Qt::NoModifier, box.center());
  QApplication::processEvents();
  EXPECT_TRUE(table->HeaderChecked());
  EXPECT_EQ(FlagOf(C, "wqsProcess"), 2);
  // a click on the caption beside the box changes nothing
  QTest::mouseClick(header, Qt::LeftButton, Qt::NoModifier, QPoint(box.right() + 60, box.center().y()));
  QApplication::processEvents();
  EXPECT_TRUE(table->HeaderChecked());
}

TEST_F(ScopeTreeTest, TakeOverWritesOnlyIntoValuesTheRangeHolds) {
  TWelder* w = AddWelder("Kim");
  Open(w, AddQuali(w, "ISO 9606-1", "E", "W"));
  TffScopeTree* table = ProcessTable(0);
  ASSERT_NE(table, nullptr);
  auto* scopes = dynamic_cast<TWeldQualiScopeList*>(table->GetData());
  TWeldQualiScope* R = scopes->byType("R");
  TWeldQualiScope* C = scopes->byType("C");
  // a calculated value the range has no counterpart of
  auto* extra = new TValueData(C, QStringLiteral("wqsOnlyCalced"));
  C->AddToValueList(extra);
  extra->SetSilent(QStringLiteral("x"));
  extra->SubInfo().SetI(kTakeCalcedData, 2);
  const int before = R->ValueList().Count();
  ClickTakeOver(table);
  EXPECT_EQ(R->GetData(QStringLiteral("wqsOnlyCalced")), nullptr);
  EXPECT_EQ(R->ValueList().Count(), before);
}

TEST_F(ScopeTreeTest, TestRangeAndCalculatedScopesHoldTheSameValueNames) {
  struct Case {
    const char* norm;
    const char* ea;
    const char* type;
  };
  const Case cases[] = {{"ISO 9606-1", "E", "W"}, {"ISO 9606-2", "E", "W"}, {"ISO 14732", "E", "O"},
                        {"ASME Sect. IX", "A", "W"}, {"ASME Sect. IX", "A", "O"}, {"AWSD1120", "W", "W"},
                        {"AWSD1120", "W", "O"}};
  TWelder* w = AddWelder("Kim");
  auto names = [](const TBaseData* AScope) {
    QStringList n;
    for (TBaseData* d : AScope->ValueList()) n << d->GetXMLName();
    n.sort();
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.norm) + " " + c.type);
    TWeldQuali* q = AddQuali(w, QString::fromLatin1(c.norm), QString::fromLatin1(c.ea), QString::fromLatin1(c.type));
    std::vector<TWeldQualiScopeList*> lists{q->GetWQScopes()};
    for (TBaseItem* p : *q->GetProcesses()) lists.push_back(dynamic_cast<TWeldQualiProcess*>(p)->GetWQScopes());
    for (TWeldQualiScopeList* l : lists) {
      const QStringList t = names(l->byType("T"));
      EXPECT_EQ(names(l->byType("R")), t);
      EXPECT_EQ(names(l->byType("C")), t);
    }
  }
}

// ------------------------------------------------------------ captions, widths, norm

TEST_F(ScopeTreeTest, ColumnsByScopeAndCellTexts) {
  TWelder* w = AddWelder("Kim");
  Open(w, AddQuali(w, "ISO 9606-1", "E", "W"));
  TffScopeTree* table = OwnScopeTable();
  ASSERT_NE(table, nullptr);
  TmyVTreeHeader* h = table->Tree->Header();
  ASSERT_EQ(h->Count(), 4);
  EXPECT_EQ(h->Column(1)->Width(), 200);
  EXPECT_EQ(h->Column(2)->Width(), 200);
  EXPECT_EQ(h->Column(3)->Width(), 220);
  EXPECT_EQ(h->Column(1)->Text(), "Test piece");
  EXPECT_EQ(h->Column(3)->Text(), "Computed range");
  for (int c = 1; c < 4; ++c) {
    EXPECT_FALSE(h->Column(c)->Text().isEmpty());
    EXPECT_FALSE(h->Column(c)->Options().Contains(coShowDropMark));
  }
  auto* scopes = dynamic_cast<TWeldQualiScopeList*>(table->GetData());
  // the proof-norm row shows only in the test-piece column; an empty cell is one blank
  for (const char* type : {"T", "R", "C"}) {
    auto* v = new TValueData(scopes->byType(type), QStringLiteral("wqsProofnorm"));
    scopes->byType(type)->AddToValueList(v);
    v->SetSilent(QStringLiteral("ISO 9606-1"));
    EXPECT_EQ(table->GetCellText(v, false, false, false).isEmpty(), QLatin1String(type) != u"T") << type;
  }
  PVirtualNode remark = Row(table, "wqsRemark");
  ASSERT_NE(remark, nullptr);
  EXPECT_EQ(table->GetCellText(remark, 2, false, false), " ");
}

TEST_F(ScopeTreeTest, NewProofNormRefiltersEveryOpenTable) {
  TWelder* w = AddWelder("Kim");
  Open(w, AddQuali(w, "ISO 9606-1", "E", "W"));
  std::vector<TffScopeTree*> tables = SubFormsOf<TffScopeTree>();
  ASSERT_EQ(tables.size(), 2u);
  std::vector<int> runs;
  for (TffScopeTree* t : tables) runs.push_back(t->CalcGUIStateRuns());
  Set(Copy(), "ProofNorm", "ISO 9606-2");
  for (size_t i = 0; i < tables.size(); ++i) {
    EXPECT_GT(tables[i]->CalcGUIStateRuns(), runs[i]);
    // a table that sizes itself is as high as its rows
    ASSERT_TRUE(tables[i]->GetAutoTreeHeight());
    EXPECT_EQ(tables[i]->Tree->height(), tables[i]->Tree->GetInnerHeight() + 10);
  }
  // another value of the qualification refilters nothing
  for (size_t i = 0; i < tables.size(); ++i) runs[i] = tables[i]->CalcGUIStateRuns();
  Set(Copy(), "Remark", "x");
  for (size_t i = 0; i < tables.size(); ++i) EXPECT_EQ(tables[i]->CalcGUIStateRuns(), runs[i]);
}

// ------------------------------------------------------------ look-up filters

// A click on a cell of the material group, the filler type, plate or pipe
// and the joint fills the look-up panel with the options of the
// qualification's norm: what stays visible there is what the user picks
// from (a list that showed nothing made him type codes from memory).
TEST_F(ScopeTreeTest, TheLookUpPanelOffersTheOptionsOfTheQualificationsNorm) {
  struct Case {
    const char* norm;
    const char* ea;
    bool process;  // the first process's table, else the qualification's own
    const char* value;
    QStringList offered;
    QStringList notOffered;
  };
  const Case cases[] = {
      {"ISO 9606-1", "E", false, "wqsWksgroup", {"1", "8", "11"}, {"21", "31"}},
      {"ISO 9606-2", "E", false, "wqsWksgroup", {"21", "22"}, {"1", "31"}},
      {"ISO 9606-3", "E", false, "wqsWksgroup", {"31"}, {"1", "21"}},
      {"ISO 9606-4", "E", false, "wqsWksgroup", {"41"}, {"1"}},
      {"ISO 9606-1", "E", true, "wqsFiller", {"A", "RB", "S", "M", "nm"}, {}},
      {"ISO 9606-2", "E", true, "wqsFiller", {"S", "M", "nm"}, {"RB", "A"}},
      {"ASME Sect. IX", "A", false, "wqsPlateOrTube", {"P", "T"}, {}},
      {"ASME Sect. IX", "A", false, "wqsJointtype3", {"vaPlateGroove", "vaPipeFillet"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.norm) + " " + c.value);
    TWelder* w = AddWelder("Kim");
    TWeldQuali* q = QString::fromLatin1(c.ea) == u"E" ? AddQuali(w, QString::fromLatin1(c.norm), c.ea, "W")
                                                      : UsQuali(w, QString::fromLatin1(c.norm), c.ea, "W", 1);
    Open(w, q);
    TffScopeTree* table = c.process ? ProcessTable(0) : OwnScopeTable();
    ASSERT_NE(table, nullptr);
    PVirtualNode row = Row(table, QString::fromLatin1(c.value));
    ASSERT_NE(row, nullptr);
    ClickAt(table->Tree, InCell(table, row, 1, 20));
    TffLookUpDlg* panel = Form()->LookUpDlg();
    ASSERT_EQ(panel->LinkedValue(), table->GetValue(row, 1));
    QStringList codes;
    for (PVirtualNode n = panel->LookupTree->GetFirst(); n; n = panel->LookupTree->GetNext(n))
      if (const TTreeData* d = panel->NodeData(n); d && panel->LookupTree->IsVisible(n) && !d->DataValue.isEmpty())
        codes << d->DataValue;
    for (const QString& code : c.offered) EXPECT_TRUE(codes.contains(code)) << code.toStdString() << ": " << codes.join(u' ').toStdString();
    for (const QString& code : c.notOffered) EXPECT_FALSE(codes.contains(code)) << code.toStdString() << ": " << codes.join(u' ').toStdString();
  }
}

// The side bar beside an ASME test piece shows the German process names whole: the bar
// takes the width its list needs, its list and button inside the editor.
TEST_F(ScopeTreeTest, TheProcessPanelShowsGermanProcessNamesWhole) {
  LoadLanguageData(QStringLiteral("de"), QStringLiteral("none"));
  TWelder* w = AddWelder("Kim");
  Open(w, UsQuali(w, QStringLiteral("ASME Sect. IX"), "A", "W", 1));
  TffScopeTree* table = ProcessTable(0);
  ASSERT_NE(table, nullptr);
  PVirtualNode row = Row(table, QStringLiteral("wqsProcess"));
  ASSERT_NE(row, nullptr);
  ClickAt(table->Tree, InCell(table, row, 1, 20));
  QTest::qWait(100);  // the new width climbs the layouts up to the editor's splitter
  TffLookUpDlg* panel = Form()->LookUpDlg();
  ASSERT_EQ(panel->LinkedValue(), table->GetValue(row, 1));
  ASSERT_GT(panel->LookupTree->TotalCount(), 5);
  morvtest::ExpectLookupShownWhole(*panel, Form()->PagesLookup);
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

// The look-up panel of a position range lists the code for every position
// in the user's words ("Alle" under German, its text beside it), and a
// click on that row, taken over, still stores the code the range rules read;
// the positions row sums the range up by kind of weld in words too.
TEST_F(ScopeTreeTest, ThePositionRangePanelNamesAllPositionsInTheUsersLanguage) {
  const struct {
    const char* lang;
    const char* all;
    const char* summary;
  } cases[] = {{"de", "Alle", "Stumpfnaht: Alle; Kehlnaht: Alle"}, {"en", "All", "Groove: All; Fillet: All"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    LoadLanguageData(QString::fromLatin1(c.lang), QStringLiteral("none"));
    TWelder* w = AddWelder("Kim");
    Open(w, UsQuali(w, QStringLiteral("ASME Sect. IX"), "A", "W", 1));
    TffScopeTree* table = ProcessTable(0);
    ASSERT_NE(table, nullptr);
    // the range's positions by kind of weld, as the row of the positions sums them up
    auto* scopes = dynamic_cast<TWeldQualiScopeList*>(table->GetData());
    ASSERT_NE(scopes, nullptr);
    Set(scopes->byType("R"), "wqsPosRangeGroove_C", QStringLiteral("All"));
    Set(scopes->byType("R"), "wqsPosRangeFillet_C", QStringLiteral("All"));
    PVirtualNode position = Row(table, QStringLiteral("wqsPosition"));
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(table->ShownText(position, TffScopeTree::kRangeColumn).trimmed(), QString::fromUtf8(c.summary));
    PVirtualNode row = Row(table, QStringLiteral("wqsPosRangeGroove_A"));
    ASSERT_NE(row, nullptr);
    ClickAt(table->Tree, InCell(table, row, 1, 20));
    TffLookUpDlg* panel = Form()->LookUpDlg();
    ASSERT_EQ(panel->LinkedValue(), table->GetValue(row, 1));
    QStringList shown;
    PVirtualNode allRow = nullptr;
    for (PVirtualNode n = panel->LookupTree->GetFirst(); n; n = panel->LookupTree->GetNext(n)) {
      if (!panel->LookupTree->IsVisible(n)) continue;
      shown << panel->LookupTree->Text(n, 0);
      if (const TTreeData* d = panel->NodeData(n); d && d->DataValue == u"All") allRow = n;
    }
    EXPECT_TRUE(shown.contains(QString::fromLatin1(c.all))) << shown.join(u' ').toStdString();
    if (QString::fromLatin1(c.lang) == u"de") EXPECT_FALSE(shown.contains(QStringLiteral("All"))) << shown.join(u' ').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("F")));
    ASSERT_NE(allRow, nullptr);
    // chosen with a double click, the cell keeps the code
    const QRect r = panel->LookupTree->GetDisplayRect(allRow, 0);
    QTest::mouseDClick(panel->LookupTree->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QApplication::processEvents();
    EXPECT_EQ(table->GetValue(row, 1)->GetS(), QStringLiteral("All"));
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

// A typed position gives its range only with the kind of joint: until the
// joint is given the empty computed cell says what it waits for, and the
// qualification's own position points to its processes.
TEST_F(ScopeTreeTest, ATypedPositionSaysWhatItsRangeWaitsFor) {
  struct Case {
    const char* norm;
    const char* ea;
    const char* position;
    const char* joint;
    const char* jointText;
    const char* range;
    const char* expected;
  };
  const Case cases[] = {
      {"ISO 9606-1", "E", "PF", "wqsJointtype", "BW", "wqsPosition", "PA, PF"},
      {"ISO 9606-2", "E", "PA", "wqsJointtype", "FW", "wqsPosition", "PA, PB"},
      {"ASME Sect. IX", "A", "3G", "wqsJointtype3", "vaPlateGroove", "wqsPosRangeGroove_C", "F, V"},
      {"AWSD1120", "W", "2F", "wqsJointtype3", "vaPlateFillet", "wqsPosRangeFillet_C", "F, H"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.norm);
    TWelder* w = AddWelder("Kim");
    Open(w, UsQuali(w, QString::fromLatin1(c.norm), c.ea, "W", 1));
    TffScopeTree* own = OwnScopeTable();
    TffScopeTree* table = ProcessTable(0);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(table, nullptr);
    auto* scopes = dynamic_cast<TWeldQualiScopeList*>(table->GetData());
    const QString range = QString::fromLatin1(c.range);
    EXPECT_TRUE(table->WaitingText(range).isEmpty());
    ASSERT_TRUE(Type(table, "wqsPosition", QString::fromLatin1(c.position)));
    EXPECT_TRUE(Of(scopes->byType("C"), range).trimmed().isEmpty());
    // named by the joint's own row caption
    PVirtualNode jointRow = Row(table, QString::fromLatin1(c.joint));
    ASSERT_NE(jointRow, nullptr);
    const QString wait = table->WaitingText(range);
    EXPECT_TRUE(wait.contains(table->Tree->Text(jointRow, 0).trimmed())) << wait.toStdString();
    // the joint typed in the qualification's own table: the range, no word of waiting
    ASSERT_TRUE(Type(own, QString::fromLatin1(c.joint), QString::fromLatin1(c.jointText)));
    EXPECT_EQ(Of(scopes->byType("C"), range), QString::fromUtf8(c.expected));
    EXPECT_TRUE(table->WaitingText(range).isEmpty());
    // the qualification's own position
    EXPECT_TRUE(own->WaitingText("wqsPosition").isEmpty());
    ASSERT_TRUE(Type(own, "wqsPosition", QString::fromLatin1(c.position)));
    EXPECT_EQ(own->WaitingText("wqsPosition"), Lingua().TextN(QStringLiteral("xlT_ScopeByProcess")));
  }
}

// The side panel lists each process code once: the codes the
// qualification's norm knows, not those of every norm one below the other.
TEST_F(ScopeTreeTest, ProcessListNamesEveryCodeOfTheNormOnce) {
  struct Case {
    const char* norm;
    const char* ea;
    const char* type;
    const char* offered;
    const char* notOffered;
  };
  const Case cases[] = {{"ISO 9606-1", "E", "W", "311", "SMAW"},   {"ISO 9606-2", "E", "W", "131", "135"},
                        {"ISO 14732", "E", "O", "72", "EGW"},      {"ASME Sect. IX", "A", "W", "GMAW", "135"},
                        {"AWSD1120", "W", "W", "FCAW-S", "111"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.norm);
    TWelder* w = AddWelder("Kim");
    Open(w, UsQuali(w, QString::fromLatin1(c.norm), c.ea, c.type, 1));
    TffScopeTree* table = ProcessTable(0);
    ASSERT_NE(table, nullptr);
    PVirtualNode row = Row(table, "wqsProcess");
    ASSERT_NE(row, nullptr);
    ClickAt(table->Tree, InCell(table, row, 1, 20));
    TffLookUpDlg* panel = Form()->LookUpDlg();
    ASSERT_EQ(panel->LinkedValue(), table->GetValue(row, 1));
    QStringList codes;
    for (PVirtualNode n = panel->LookupTree->GetFirst(); n; n = panel->LookupTree->GetNext(n))
      if (const TTreeData* d = panel->NodeData(n); d && panel->LookupTree->IsVisible(n) && !d->DataValue.isEmpty())
        codes << d->DataValue;
    QStringList once = codes;
    once.removeDuplicates();
    EXPECT_EQ(codes, once);
    EXPECT_TRUE(codes.contains(QLatin1String(c.offered))) << codes.join(u' ').toStdString();
    EXPECT_FALSE(codes.contains(QLatin1String(c.notOffered))) << codes.join(u' ').toStdString();
  }
}

// ------------------------------------------------------------ base materials and process focus

TEST_F(ScopeTreeTest, BaseMaterialsFullyExpandedAndProcessFocusFollowsTheTable) {
  TWelder* w = AddWelder("Kim");
  Open(w, UsQuali(w, "ASME Sect. IX", "A", "W", 2));
  std::vector<TffQualiBaseMaterialsTree*> materials = SubFormsOf<TffQualiBaseMaterialsTree>();
  ASSERT_EQ(materials.size(), 1u);
  TmyVTree* t = materials[0]->Tree;
  int parents = 0;
  for (PVirtualNode n = t->GetFirst(); n; n = t->GetNext(n))
    if (t->ChildCount(n) > 0) {
      ++parents;
      EXPECT_TRUE(t->Expanded(n));
    }
  EXPECT_GT(parents, 0);
  EXPECT_EQ(t->height(), t->GetInnerHeight());
  // entering the second process's table focuses that process; leaving resets it
  TWeldQualiProcessList* processes = Copy()->GetProcesses();
  auto* asme = dynamic_cast<TffQualiMainASME*>(Form());
  ASSERT_NE(asme, nullptr);
  processes->SetFocusedData(processes->ItemData(1));
  asme->SetQualiPropsViewSite(qsQualiProcess);
  QApplication::processEvents();
  TffScopeTree* second = ProcessTable(1);
  ASSERT_NE(second, nullptr);
  processes->ResetFocus();
  FHost->activateWindow();
  second->Tree->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  if (second->Tree->hasFocus()) {
    EXPECT_EQ(processes->FocusedData(), processes->ItemData(1));
    Form()->btnOK->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(processes->FocusedData(), nullptr);
  }
}

// A new qualification as the welder command makes it: both base materials
// offer their rows of the norm (ASME P-numbers, AWS material numbers), every
// row open for typing, and the table is as tall as its rows.
TEST_F(ScopeTreeTest, BaseMaterialsOfANewQualificationShowTheRowsOfItsNorm) {
  struct Case {
    const char* ea;
    const char* shown;
    const char* hidden;
  };
  for (const Case& c : {Case{"A", "ASMEPNo", "AWSMatNo"}, Case{"W", "AWSMatNo", "ASMEPNo"}}) {
    SCOPED_TRACE(c.ea);
    TWelder* w = AddWelder("Kim");
    std::unique_ptr<TWeldQuali> q = TWelderEdits::NewQualification(c.ea, "W", "US");
    ASSERT_NE(q, nullptr);
    Open(w, q.get());
    std::vector<TffQualiBaseMaterialsTree*> materials = SubFormsOf<TffQualiBaseMaterialsTree>();
    ASSERT_EQ(materials.size(), 1u);
    Form()->SetQualiPropsViewSite(qsMaterials);
    QApplication::processEvents();
    TmyVTree* t = materials[0]->Tree;
    QStringList shown;
    int rows = 0;
    for (PVirtualNode n = t->GetFirst(); n; n = t->GetNext(n)) {
      if (t->IsFiltered(n)) continue;
      ++rows;
      TBaseData* cell = materials[0]->GetCellData(n, 1);
      ASSERT_NE(cell, nullptr);
      EXPECT_TRUE(materials[0]->DataEnabled(cell)) << cell->GetXMLName().toStdString();
      shown << cell->GetXMLName();
    }
    EXPECT_EQ(shown.count("GW1"), 1);
    EXPECT_EQ(shown.count("GW2"), 1);
    EXPECT_EQ(shown.count(QLatin1String(c.shown)), 2);
    EXPECT_EQ(shown.count(QLatin1String(c.hidden)), 0);
    EXPECT_EQ(shown.count("Descr"), 2);
    EXPECT_GE(t->height(), t->Header()->Height() + rows * t->NodeHeight(t->GetFirst()));
  }
}

// ------------------------------------------------------------ typing as a user types

// A user clicks a cell and types: the grid opens its editor with the first
// key, Return stores the text and stays in the editor window (it neither
// prints nor closes it). Checked on the overview and on a process table.
TEST_F(ScopeTreeTest, AClickedCellTakesWhatTheUserTypes) {
  TWelder* w = AddWelder("Kim");
  Open(w, UsQuali(w, "ASME Sect. IX", "A", "W", 2));
  FHost->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(FHost.get()));
  int buttons = 0;
  for (QPushButton* b : {Form()->btnPrint, Form()->btnOK, Form()->btnCancel})
    QObject::connect(b, &QPushButton::clicked, FHost.get(), [&buttons] { ++buttons; });
  // types AText into the cell of AColumn in the row of AName, as a user does
  const auto typeInto = [this](TffMatrixTreeBase* ATable, PVirtualNode ARow, int AColumn, const QString& AText) {
    ATable->Tree->FlushChanges();
    ATable->Tree->ScrollIntoView(ARow, false, false);
    QApplication::processEvents();
    const QRect r = ATable->Tree->GetDisplayRect(ARow, AColumn);
    ASSERT_FALSE(r.isEmpty());
    ClickAt(ATable->Tree, QPoint(r.left() + 20, r.center().y()));
    ASSERT_EQ(QApplication::focusWidget(), ATable->Tree);
    // key by key to the widget that has the keyboard: the first opens the editor
    for (const QChar c : AText) QTest::keyClicks(QApplication::focusWidget(), QString(c));
    ASSERT_TRUE(ATable->Tree->IsEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(ATable->Tree->IsEditing());
  };
  // the overview: the report number
  auto* overview = SubFormFor<TffQualiTree>(Copy());
  ASSERT_NE(overview, nullptr);
  PVirtualNode report = nullptr;
  for (PVirtualNode n = overview->Tree->GetFirst(); n && !report; n = overview->Tree->GetNext(n))
    if (const TValueData* v = overview->GetValue(n, 1); v && v->GetXMLName() == u"BelegNumber") report = n;
  ASSERT_NE(report, nullptr);
  typeInto(overview, report, 1, QStringLiteral("R-17"));
  EXPECT_EQ(Text(Copy(), "BelegNumber"), "R-17");
  // the test piece of the second process
  auto* asme = dynamic_cast<TffQualiMainASME*>(Form());
  ASSERT_NE(asme, nullptr);
  TWeldQualiProcessList* processes = Copy()->GetProcesses();
  processes->SetFocusedData(processes->ItemData(1));
  asme->SetQualiPropsViewSite(qsQualiProcess);
  QApplication::processEvents();
  TffScopeTree* second = ProcessTable(1);
  ASSERT_NE(second, nullptr);
  PVirtualNode process = Row(second, "wqsProcess");
  ASSERT_NE(process, nullptr);
  ShowTable(second);
  typeInto(second, process, 1, QStringLiteral("GMAW"));
  auto* scopes = dynamic_cast<TWeldQualiScopeList*>(second->GetData());
  EXPECT_EQ(Of(scopes->byType("T"), "wqsProcess"), "GMAW");
  // and the range worked out from it
  EXPECT_FALSE(Of(scopes->byType("C"), "wqsProcess").isEmpty());
  EXPECT_EQ(buttons, 0);
  EXPECT_TRUE(FHost->isVisible());
}

}  // namespace

// ------------------------------------------------------------ impossible sizes refused where typed

// A size typed into a cell as a user does (a click, F2, the text, Return):
// a thickness or diameter below zero, a test piece of no size and a range
// that starts above its end are refused with a message, the editor stays
// open and the value keeps what it held; a size that can be is taken.
TEST_F(ScopeTreeTest, ImpossibleSizesAreRefusedWhereTheyAreTyped) {
  TffScopeTree* table = OpenIsoWithTypedProcess();
  ASSERT_NE(table, nullptr);
  struct Case {
    const char* value;
    int column;
    const char* typed;
    bool refused;
  };
  const int T = 1, R = TffScopeTree::kRangeColumn;
  const Case cases[] = {
      {"wqsFillerThickness", T, "-5", true},      {"wqsFillerThickness", T, "0", true},
      {"wqsFillerThickness", T, "12", false},     {"wqsFillerThickness", R, "- 3", true},
      {"wqsFillerThickness", R, "24 - 3", true},  {"wqsFillerThickness", R, "3 - 24", false},
      {"wqsThickness", T, "-10", true},           {"wqsThickness", T, "10", false},
      {"wqsDiameter", T, "-114.3", true},         {"wqsDiameter", R, ">= -5", true},
      {"wqsDiameter", R, ">= 57", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " / " + c.typed);
    // the value's row in the process table, else in the qualification's own
    table = ProcessTable(0);
    PVirtualNode row = Row(table, QString::fromLatin1(c.value));
    if (!row) {
      table = OwnScopeTable();
      row = Row(table, QString::fromLatin1(c.value));
    }
    if (!row) {
      QStringList names;
      for (TffScopeTree* t : {ProcessTable(0), OwnScopeTable()})
        for (PVirtualNode n = t->Tree->GetFirst(); n; n = t->Tree->GetNext(n))
          if (const TValueData* v = t->GetValue(n, 1)) names << v->GetXMLName();
      ADD_FAILURE() << names.join(u' ').toStdString();
    }
    ASSERT_NE(row, nullptr);
    const TValueData* value = table->GetValue(row, c.column);
    ASSERT_NE(value, nullptr);
    const QString before = value->GetS();
    const qsizetype boxes = FBoxes->Boxes.size();
    ClickAt(table->Tree, InCell(table, row, c.column, 30));
    QTest::keyClick(table->Tree, Qt::Key_F2);
    QApplication::processEvents();
    auto* editor = table->Tree->findChild<QLineEdit*>();
    ASSERT_TRUE(editor && editor->isVisible());
    editor->selectAll();
    QTest::keyClicks(editor, QString::fromUtf8(c.typed));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    if (c.refused) {
      ASSERT_EQ(FBoxes->Boxes.size(), boxes + 1);
      EXPECT_EQ(FBoxes->Boxes.back().DlgType, mtError);
      EXPECT_TRUE(FBoxes->Boxes.back().Text.contains(QString::fromUtf8(c.typed).trimmed()));
      EXPECT_EQ(value->GetS(), before);
      EXPECT_TRUE(table->Tree->IsEditing());
      QTest::keyClick(editor, Qt::Key_Escape);
      QApplication::processEvents();
      EXPECT_EQ(value->GetS(), before);
    } else {
      EXPECT_EQ(FBoxes->Boxes.size(), boxes);
      EXPECT_EQ(value->GetS(), QString::fromUtf8(c.typed));
    }
    EXPECT_FALSE(table->Tree->IsEditing());
  }
}

// An ASME qualification shows its code's words, in the program's language,
// where the register keeps codes of its own: the kind of weld of a pipe
// groove coupon ("BW" kept for the range rules) and the positions range
// "All" worked out for 6G; an ISO qualification keeps "BW".
TEST_F(ScopeTreeTest, AnAsmeQualificationShowsItsCodesWordsInBothLanguages) {
  const struct {
    const char* lang;
    const char* kind;
    const char* all;
  } cases[] = {{"de", "Stumpfnaht", "Alle"}, {"en", "Groove weld", "All"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    LoadLanguageData(QString::fromLatin1(c.lang), QStringLiteral("none"));
    TWelder* w = AddWelder("Kim");
    Open(w, UsQuali(w, QStringLiteral("ASME Sect. IX"), "A", "W", 1));
    TffScopeTree* own = OwnScopeTable();
    TffScopeTree* table = ProcessTable(0);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(Type(table, "wqsProcess", QStringLiteral("111")));
    ASSERT_TRUE(Type(own, "wqsJointtype3", QStringLiteral("vaPipeGroove")));
    ASSERT_TRUE(Type(table, "wqsPosition", QStringLiteral("6G")));
    auto* processScopes = dynamic_cast<TWeldQualiScopeList*>(table->GetData());
    ASSERT_EQ(Of(processScopes->byType("C"), "wqsPosRangeGroove_C"), "All");
    auto* scopes = dynamic_cast<TWeldQualiScopeList*>(own->GetData());
    ASSERT_EQ(Of(scopes->byType("T"), "wqsJointtype"), "BW");  // kept as the rules need it
    PVirtualNode kind = Row(own, "wqsJointtype");
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(own->Tree->Text(kind, 1).trimmed(), QString::fromUtf8(c.kind));
    // the coupons a groove test qualifies, worked out as a program key, read as words
    PVirtualNode coupon = Row(own, "wqsJointtype3");
    ASSERT_NE(coupon, nullptr);
    // the computed column paints its own text: read what it shows
    const QString coupons = own->ShownText(coupon, TffScopeTree::kCalcColumn).trimmed();
    EXPECT_FALSE(coupons.startsWith(QStringLiteral("va"))) << coupons.toStdString();
    EXPECT_EQ(coupons, Lingua().TextN(QStringLiteral("vaGrooveFilletWelds")));
    PVirtualNode range = Row(table, "wqsPosRangeGroove_C");
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(table->ShownText(range, TffScopeTree::kCalcColumn).trimmed(), QString::fromUtf8(c.all));
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  // ISO 9606-1 writes the code itself
  TWelder* w = AddWelder("Iso");
  Open(w, AddQuali(w, "ISO 9606-1", "E", "W"));
  TffScopeTree* own = OwnScopeTable();
  ASSERT_NE(own, nullptr);
  ASSERT_TRUE(Type(own, "wqsJointtype", QStringLiteral("BW")));
  EXPECT_EQ(own->Tree->Text(Row(own, "wqsJointtype"), 1).trimmed(), "BW");
}
