// The tests card of the WPQR window on a record of each norm: the tabs of a
// new record, choosing tests (OK, Cancel, a kind the norm does not allow),
// the row commands (requirement rows, colours, a running edit, the order,
// a read-only record), the look-up filters of test standards, figures and
// acceptance criteria, and the test centres of ASME and AWS records.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>

#include "WPQRTestsSupport.h"
#include "controls/ActionLink.h"
#include "controls/CaptionBar.h"
#include "controls/tree/VTreeHeader.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/ItemList.h"
#include "lang/LanguageData.h"
#include "lang/LookupDlg.h"
#include "print/preview/PrintBase.h"
#include "views/DMImages.h"
#include "views/editors/MorvCtrls.h"
#include "views/lookup/LookUpDlg.h"

using namespace morv;
using namespace wpqrtests;

namespace {

const QStringList kAllTests = {"QTestNonDes",   "QTestTensile", "QTestBend",     "QTestImpact", "QTestFilletWeld",
                               "QTestHardness", "QTestTexture", "QTestChemical", "QTestOther"};

// The runs of a test's list in order, by a value of each.
QStringList RunValues(TQTestItem* ATest, const char* AName) {
  QStringList values;
  auto* runs = ATest ? dynamic_cast<TItemList*>(ATest->DatabyName(QStringLiteral("QTestRunList"))) : nullptr;
  for (int i = 0; runs && i < runs->Count(); ++i) values << wpqrtest::Get(runs->ItemData(i), QString::fromLatin1(AName));
  return values;
}

class WPQRTestsCard : public WPQRTestsCardTest {
 protected:
  // The ISO record's window shown on its tensile tab, the test enabled: the
  // grid of its rows; none when something is missing.
  TffWPQRTestRunTree* ShowTensileRuns() {
    TffWPQROne* win = OpenTests(QStringLiteral("Q-E"));
    TffWPQRTests* card = Card(win);
    if (!card) return nullptr;
    win->show();
    win->activateWindow();
    QApplication::processEvents();
    TQTestItem* tensile = Test(Doc("Q-E"), "QTestTensile");
    wpqrtest::Set(tensile, QStringLiteral("Enable"), QStringLiteral("1"));
    card->PagesTests->setCurrentWidget(card->TabOf(tensile));
    return Runs(card, tensile);
  }
  // The grid's column of the value AName in the row ANode; -1.
  static int ColumnOf(TffWPQRTestRunTree* ARuns, PVirtualNode ANode, const char* AName) {
    for (int col = 0; col < ARuns->Tree->Header()->Count(); ++col)
      if (TMatrixItem* item = ARuns->GetMatrixItem(ANode, col); item && item->GetDataName() == QLatin1String(AName))
        return col;
    return -1;
  }
  // The cell focused, scrolled into view, and the grid with the keyboard focus.
  static void FocusCell(TffWPQRTestRunTree* ARuns, PVirtualNode ANode, int AColumn) {
    ARuns->Tree->SetFocusedColumn(AColumn);
    ARuns->Tree->SetFocusedNode(ANode);
    ARuns->Tree->ScrollIntoView(ANode, false, true);
    ARuns->Tree->setFocus();
    QApplication::processEvents();
  }
};

TEST_F(WPQRTestsCard, ANewRecordShowsTheGeneralAndTheAdditionalPageOnly) {
  const struct {
    const char* No;
    bool Iso;
  } cases[] = {{"Q-E", true}, {"Q-A", false}, {"Q-W", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.No);
    TffWPQROne* win = OpenTests(QString::fromLatin1(c.No));
    TffWPQRTests* card = Card(win);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(win->CardItem(win->CardTests)->Visible());
    EXPECT_EQ(Shown(card), QStringList({"PageGeneral", "PageAdditionalPage"}));
    EXPECT_EQ(card->PagesTests->indexOf(card->PageAdditionalPage), card->PagesTests->count() - 1);
    EXPECT_EQ(card->PagesTests->count(), 11);
    QWidget* general = card->TabForm(card->PageGeneral);
    EXPECT_EQ(qobject_cast<TffWPQRTreeGeneral*>(general) != nullptr, c.Iso);
    EXPECT_EQ(qobject_cast<TffWPQRTestOverview*>(general) != nullptr, !c.Iso);
    EXPECT_NE(qobject_cast<TffWPQRTestsAdditionalPage*>(card->TabForm(card->PageAdditionalPage)), nullptr);
    // the card's two commands on the window's custom buttons; no printout registered here
    EXPECT_EQ(win->btn1->defaultAction(), card->acWPQRTestChoose);
    EXPECT_EQ(win->btn2->defaultAction(), card->acWPQRTestPrint);
    EXPECT_TRUE(card->acWPQRTestChoose->isEnabled());
    EXPECT_FALSE(card->acWPQRTestPrint->isEnabled());
    // captions: the test's name between blanks
    EXPECT_EQ(card->PagesTests->tabText(card->PagesTests->indexOf(card->TabOf(Test(Doc(c.No), "QTestTensile")))),
              QStringLiteral("   Tensile test   "));
    EXPECT_EQ(card->PagesTests->tabText(0), QStringLiteral("   Overview   "));
  }
}

TEST_F(WPQRTestsCard, ChoosingTestsShowsTheirTabsInTheFixedOrderAndCancelChangesNothing) {
  TffWPQROne* win = OpenTests(QStringLiteral("Q-E"));
  TffWPQRTests* card = Card(win);
  ASSERT_NE(card, nullptr);
  TWPQRData* doc = Doc("Q-E");
  doc->SetModified(false);
  AnswerChoose({"QTestTexture", "QTestBend", "QTestTensile", "QTestImpact"}, mrOk);
  QTest::mouseClick(win->btn1, Qt::LeftButton);
  EXPECT_EQ(Offered, kAllTests);
  const QStringList chosen = {"PageGeneral",   "tabQTestTensile",  "tabQTestBend",
                              "tabQTestImpact", "tabQTestTexture", "PageAdditionalPage"};
  EXPECT_EQ(Shown(card), chosen);
  EXPECT_TRUE(doc->GetModified());
  EXPECT_TRUE(wpqrtest::Val(Test(doc, "QTestBend"), QStringLiteral("Enable"))->GetAsBoolean());
  // the boxes are gone with the dialog
  auto* dlg = App->Env->GetOrCreateObj<TffWPQRNewTestDlg>(QStringLiteral("ffWPQRNewTestDlg"));
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(dlg->CheckBoxes().isEmpty());
  // Cancel: nothing changes, whatever was ticked
  AnswerChoose({"QTestOther"}, mrCancel);
  QTest::mouseClick(win->btn1, Qt::LeftButton);
  EXPECT_EQ(Shown(card), chosen);
  EXPECT_FALSE(wpqrtest::Val(Test(doc, "QTestOther"), QStringLiteral("Enable"))->GetAsBoolean());
  // unticking hides the tab again; the task ignores what is no test part
  AnswerChoose({"QTestTensile", "QTestImpact", "QTestTexture"}, mrOk);
  QTest::mouseClick(win->btn1, Qt::LeftButton);
  EXPECT_FALSE(card->TabShown(card->TabOf(Test(doc, "QTestBend"))));
  App->Env->ExecuteTask3(QStringLiteral("ffWPQRNewTestDlg"), QStringLiteral("Execute"), doc);
  EXPECT_EQ(App->Dialogs->Dialogs.count(QStringLiteral("ffWPQRNewTestDlg")), 3);
}

TEST_F(WPQRTestsCard, AKindTheNormDoesNotAllowIsNeitherOfferedNorShown) {
  TffWPQROne* win = OpenTests(QStringLiteral("Q-E"));
  TffWPQRTests* card = Card(win);
  ASSERT_NE(card, nullptr);
  TQTestItem* fillet = Test(Doc("Q-E"), "QTestFilletWeld");
  ASSERT_NE(fillet, nullptr);
  TMatrixItem* entry = fillet->DeclaringMaItem();
  ASSERT_NE(entry, nullptr);
  const QString before = entry->S(QStringLiteral("WorldNorm"));
  entry->SetS(QStringLiteral("WorldNorm"), QStringLiteral("AW"));
  wpqrtest::Set(fillet, QStringLiteral("Enable"), QStringLiteral("1"));
  EXPECT_FALSE(card->TabShown(card->TabOf(fillet)));
  AnswerChoose({"QTestFilletWeld"}, mrOk);
  QTest::mouseClick(win->btn1, Qt::LeftButton);
  EXPECT_FALSE(Offered.contains(QStringLiteral("QTestFilletWeld")));
  EXPECT_EQ(Offered.size(), 8);
  EXPECT_FALSE(card->TabShown(card->TabOf(fillet)));
  entry->SetS(QStringLiteral("WorldNorm"), before);
}

TEST_F(WPQRTestsCard, RequirementRowsOnlyWhereTheTestHasThemAndPaintedLightRed) {
  TffWPQROne* win = OpenTests(QStringLiteral("Q-E"));
  TffWPQRTests* card = Card(win);
  ASSERT_NE(card, nullptr);
  TWPQRData* doc = Doc("Q-E");
  const struct {
    const char* Test;
    bool Requirement;
  } cases[] = {{"QTestNonDes", false},  {"QTestTensile", true},  {"QTestBend", true},
               {"QTestImpact", true},   {"QTestFilletWeld", false}, {"QTestHardness", true},
               {"QTestTexture", false}, {"QTestChemical", true}, {"QTestOther", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Test);
    TQTestItem* test = Test(doc, c.Test);
    wpqrtest::Set(test, QStringLiteral("Enable"), QStringLiteral("1"));
    EXPECT_TRUE(card->TabShown(card->TabOf(test)));
    TffWPQRTestRunTree* runs = Runs(card, test);
    ASSERT_NE(runs, nullptr);
    EXPECT_EQ(runs->MainTest(), test);
    EXPECT_TRUE(runs->acRunTestNew->isEnabled());
    EXPECT_EQ(runs->acRunTestNewRequirement->isEnabled(), c.Requirement);
    EXPECT_FALSE(runs->acRunTestDelete->isEnabled());
    // the properties above the rows
    auto* page = Page(card, test);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->pnlHeader->isVisibleTo(page));
    EXPECT_EQ(page->lblTestType->text(), WPQRTestName(test));
  }
  TQTestItem* tensile = Test(doc, "QTestTensile");
  card->PagesTests->setCurrentWidget(card->TabOf(tensile));
  TffWPQRTestRunTree* runs = Runs(card, tensile);
  Click(runs, runs->acRunTestNew);
  Click(runs, runs->acRunTestNewRequirement);
  EXPECT_EQ(RunValues(tensile, "QRunType"), QStringList({"Result", "Requirement"}));
  PVirtualNode result = runs->Tree->GetFirst();
  PVirtualNode requirement = runs->Tree->GetNext(result);
  ASSERT_NE(requirement, nullptr);
  EXPECT_EQ(runs->GetBackgroundColor(requirement, 1), QColor(255, 181, 175));
  EXPECT_NE(runs->GetBackgroundColor(result, 1), QColor(255, 181, 175));
  // a requirement row's command is refused for a test without requirements
  TffWPQRTestRunTree* visual = Runs(card, Test(doc, "QTestNonDes"));
  EXPECT_EQ(visual->acRunTestNewRequirementExecute(), nullptr);
  EXPECT_TRUE(RunValues(Test(doc, "QTestNonDes"), "QRunType").isEmpty());
}

TEST_F(WPQRTestsCard, ARowCommandStoresTheRunningEditInItsOwnRowFirst) {
  TffWPQROne* win = OpenTests(QStringLiteral("Q-E"));
  TffWPQRTests* card = Card(win);
  ASSERT_NE(card, nullptr);
  TWPQRData* doc = Doc("Q-E");
  TQTestItem* bend = Test(doc, "QTestBend");
  wpqrtest::Set(bend, QStringLiteral("Enable"), QStringLiteral("1"));
  card->PagesTests->setCurrentWidget(card->TabOf(bend));
  TffWPQRTestRunTree* runs = Runs(card, bend);
  ASSERT_NE(runs, nullptr);
  for (int i = 0; i < 2; ++i) Click(runs, runs->acRunTestNew);
  // the specimen number's column
  int column = -1;
  for (int c = 0; c < runs->Tree->Header()->Count(); ++c)
    if (runs->GetMatrixItem(runs->Tree->GetFirst(), c) &&
        runs->GetMatrixItem(runs->Tree->GetFirst(), c)->GetDataName() == u"SpecimenNo")
      column = c;

  ASSERT_GE(column, 0);
  const auto edit = [runs, column](int ARow, const QString& AText) {
    PVirtualNode node = runs->Tree->GetFirst();
    for (int i = 0; i < ARow; ++i) node = runs->Tree->GetNext(node);
    runs->Tree->SetFocusedColumn(column);
    runs->Tree->SetFocusedNode(node);
    if (!runs->Tree->EditNode(node, column)) return false;
    QLineEdit* line = nullptr;
    for (QLineEdit* l : runs->Tree->findChildren<QLineEdit*>())
      if (l->isVisible()) line = l;
    if (!line) return false;
    line->setText(AText);
    line->setModified(true);
    return runs->Tree->IsEditing();
  };
  // new: the edit stays in the first row, the new row comes after it
  ASSERT_TRUE(edit(0, QStringLiteral("B1")));
  Click(runs, runs->acRunTestNew);
  EXPECT_EQ(RunValues(bend, "SpecimenNo"), QStringList({"B1", "", ""}));
  // down: the edit moves with its row
  ASSERT_TRUE(edit(0, QStringLiteral("B2")));
  doc->SetModified(false);
  Click(runs, runs->acRunTestMoveDown);
  EXPECT_EQ(RunValues(bend, "SpecimenNo"), QStringList({"", "B2", ""}));
  // the order is part of the record
  EXPECT_TRUE(doc->GetModified());
  // up and delete, each after an edit of another row
  ASSERT_TRUE(edit(2, QStringLiteral("B3")));
  Click(runs, runs->acRunTestMoveUp);
  EXPECT_EQ(RunValues(bend, "SpecimenNo"), QStringList({"", "B3", "B2"}));
  ASSERT_TRUE(edit(0, QStringLiteral("B4")));
  Click(runs, runs->acRunTestDelete);
  EXPECT_EQ(RunValues(bend, "SpecimenNo"), QStringList({"B3", "B2"}));
  EXPECT_FALSE(runs->Tree->IsEditing());
}

TEST_F(WPQRTestsCard, AReadOnlyRecordTakesNoChoiceAndNoRowCommand) {
  TffWPQROne* win = OpenTests(QStringLiteral("Q-E"));
  TWPQRData* doc = Doc("Q-E");
  TQTestItem* impact = Test(doc, "QTestImpact");
  wpqrtest::Set(impact, QStringLiteral("Enable"), QStringLiteral("1"));
  doc->SetReadOnly(true);
  win->SetData(nullptr);
  win->SetData(doc);
  win->AfterSetData();
  win->ShowCard(win->CardTests);
  TffWPQRTests* card = Card(win);
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->acWPQRTestChoose->isEnabled());
  TffWPQRTestRunTree* runs = Runs(card, impact);
  ASSERT_NE(runs, nullptr);
  for (QAction* a : {runs->acRunTestNew, runs->acRunTestNewRequirement, runs->acRunTestDelete, runs->acRunTestMoveUp,
                     runs->acRunTestMoveDown})
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_EQ(runs->acRunTestNewExecute(), nullptr);
  card->acWPQRTestChooseExecute();
  EXPECT_TRUE(App->Dialogs->Dialogs.isEmpty());
}

TEST_F(WPQRTestsCard, LookupFiltersOfTestStandardsFiguresAndCriteria) {
  OpenTests(QStringLiteral("Q-E"));
  TWPQRData* doc = Doc("Q-E");
  const struct {
    const char* Test;
    const char* Key;      // the row's method or kind of other test
    const char* KeyValue;
    const char* Value;    // the value whose list is filtered
    const char* Filter;
    bool Carried;  // entries of the list carry the filter text
  } cases[] = {
      {"QTestNonDes", "QNTTestType", "RT", "QAccCriteria", "NRT", true},
      {"QTestNonDes", "QNTTestType", "RT", "QTestNorm", "NRT", true},
      {"QTestNonDes", "QNTTestType", "VT", "QTestNorm", "NVT", true},
      {"QTestNonDes", "QNTTestType", "PT", "QTestNorm", "NPT", true},
      {"QTestNonDes", "QNTTestType", "MT", "QAccCriteria", "NMT", true},
      {"QTestNonDes", "QNTTestType", "UT", "QTestNorm", "NUT", true},
      {"QTestNonDes", "QNTTestType", "", "QTestNorm", "", false},
      {"QTestOther", "QOTName", "vaFerriteNo", "QTestNorm", "Other.DFC", true},
      {"QTestOther", "QOTName", "vaDeltaFerrite", "QTestNorm", "Other.DFC", true},
      {"QTestOther", "QOTName", "", "QTestNorm", "", false},
      {"QTestTensile", "SpecimenNo", "1", "Remark", "", false},
      {"QTestNonDes", "QNTTestType", "RT", "Remark", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Test) + " " + c.KeyValue + " " + c.Value);
    TQTestItem* test = Test(doc, c.Test);
    auto* list = dynamic_cast<TItemList*>(test->DatabyName(QStringLiteral("QTestRunList")));
    TBaseData* row = wpqrtest::AddItem(list, QStringLiteral("QTestRun"));
    ASSERT_NE(row, nullptr);
    wpqrtest::Set(row, QString::fromLatin1(c.Key), QString::fromLatin1(c.KeyValue));
    TValueData* value = row->ValueD(QString::fromLatin1(c.Value));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(TffWPQRTestRunTree::LookupFilterOf(value), QString::fromLatin1(c.Filter));
    if (!*c.Filter) continue;
    // through the tree: the entries whose filter text names it; a list
    // whose entries carry no filter texts stays whole
    TffWPQRTestRunTree tree;
    TffLookUpDlg panel;
    tree.SetLookup(&panel);
    panel.InitValue(value, value->MaItem(), QStringLiteral("E"), nullptr);
    const int before = panel.LookupTree->VisibleCount();
    bool carried = false;
    for (PVirtualNode n = panel.LookupTree->GetFirst(); n; n = panel.LookupTree->GetNext(n))
      carried = carried || panel.NodeData(n)->Option.contains(QString::fromLatin1(c.Filter));
    tree.FilterLookup(value, value->MaItem(), QStringLiteral("E"));
    int shown = 0;
    for (PVirtualNode n = panel.LookupTree->GetFirst(); n; n = panel.LookupTree->GetNext(n)) {
      if (!panel.LookupTree->IsVisible(n)) continue;
      ++shown;
      if (carried) EXPECT_TRUE(panel.NodeData(n)->Option.contains(QString::fromLatin1(c.Filter)));
    }
    EXPECT_GT(before, 0);
    EXPECT_EQ(carried, c.Carried);
    // an ISO record offers no criteria of ASME IX or AWS D1.1
    for (PVirtualNode n = panel.LookupTree->GetFirst(); n; n = panel.LookupTree->GetNext(n)) {
      const QString shown = panel.NodeData(n)->Caption + QLatin1Char(' ') + panel.NodeData(n)->Description;
      EXPECT_FALSE(shown.contains(QLatin1String("ASME")) || shown.contains(QLatin1String("AWS"))) << shown.toStdString();
    }
    if (carried) EXPECT_LT(shown, before);
    else EXPECT_EQ(shown, before);
    EXPECT_GT(shown, 0);
  }
  // the test standard of a test's properties: by the test's short code
  const struct {
    const char* Test;
    const char* Code;
  } heads[] = {{"QTestTensile", "TT"}, {"QTestBend", "BT"}, {"QTestImpact", "IT"}, {"QTestHardness", "HT"},
               {"QTestTexture", "XT"}, {"QTestChemical", "CT"}, {"QTestFilletWeld", "FT"}};
  for (const auto& h : heads) {
    SCOPED_TRACE(h.Test);
    TBaseData* head = Test(doc, h.Test)->DatabyName(QStringLiteral("QTestDataA"));
    TValueData* norm = head ? head->ValueD(QStringLiteral("QTestNorm")) : nullptr;
    ASSERT_NE(norm, nullptr);
    TffWPQRTestPropsTree tree;
    TffLookUpDlg panel;
    tree.SetLookup(&panel);
    panel.InitValue(norm, norm->MaItem(), QStringLiteral("E"), nullptr);
    const int before = panel.LookupTree->VisibleCount();
    tree.FilterLookup(norm, norm->MaItem(), QStringLiteral("E"));
    int shown = 0;
    for (PVirtualNode n = panel.LookupTree->GetFirst(); n; n = panel.LookupTree->GetNext(n))
      if (panel.LookupTree->IsVisible(n)) {
        ++shown;
        EXPECT_TRUE(panel.NodeData(n)->Option.contains(QString::fromLatin1(h.Code)));
      }
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, before);
  }
}

TEST_F(WPQRTestsCard, TheASMEAndAWSGeneralPageAddsAndDeletesTestCentres) {
  for (const char* no : {"Q-A", "Q-W"}) {
    SCOPED_TRACE(no);
    TffWPQROne* win = OpenTests(QString::fromLatin1(no));
    TffWPQRTests* card = Card(win);
    ASSERT_NE(card, nullptr);
    auto* overview = qobject_cast<TffWPQRTestOverview*>(card->TabForm(card->PageGeneral));
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->lblTestType->text(), QStringLiteral("Overview"));
    EXPECT_NE(overview->PropsTree(), nullptr);
    auto* centres = qobject_cast<TffTestCenterTree*>(overview->RunTree());
    ASSERT_NE(centres, nullptr);
    TItemList* list = centres->GetTestCenters();
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 2; ++i)
      QTest::mouseClick(centres->ToolBar1->widgetForAction(centres->acTestCenterNew), Qt::LeftButton);
    EXPECT_EQ(list->Count(), 2);
    wpqrtest::Set(list->ItemData(0), QStringLiteral("Company"), QStringLiteral("Lab A"));
    list->SetFocusedData(list->ItemData(1));
    QTest::mouseClick(centres->ToolBar1->widgetForAction(centres->acTestCenterDelete), Qt::LeftButton);
    EXPECT_EQ(list->Count(), 1);
    // saved and read again, the centre is there
    ASSERT_TRUE(win->acWPQRSaveExecute());
    win->acWPQRCloseExecute();
    App->Idle();
    ASSERT_EQ(Doc(QString::fromLatin1(no)), nullptr);
    win = OpenTests(QString::fromLatin1(no));
    ASSERT_NE(win, nullptr);
    TBaseData* again = Doc(QString::fromLatin1(no))->GetTestData()->DatabyName(QStringLiteral("WPQRTestCenterList"));
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(dynamic_cast<TItemList*>(again)->Count(), 1);
    EXPECT_EQ(wpqrtest::Get(dynamic_cast<TItemList*>(again)->ItemData(0), "Company"), "Lab A");
  }
}

}  // namespace

namespace {

// The smoke path of the tests card: an ISO record gets tensile, bend, impact
// and macroscopic tests with runs and a requirement, prints its test
// results (preview) and the whole WPQR, is saved and read again.
TEST_F(WPQRTestsCard, SmokePathChooseEnterPrintSaveReopen) {
  for (const char* n : {"ffPrintWPQRTests", "ffPrintWPQRAll"}) {
    const TqorEnvObjectItem* item = EnvObjects().Find(QString::fromLatin1(n));
    ASSERT_NE(item, nullptr) << n;
    App->Objects.Add(QString::fromLatin1(n), item->ObjClass, -1);
  }
  TffWPQROne* win = OpenTests(QStringLiteral("Q-E"));
  TffWPQRTests* card = Card(win);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->acWPQRTestPrint->isEnabled());
  AnswerChoose({"QTestTensile", "QTestBend", "QTestImpact", "QTestTexture"}, mrOk);
  QTest::mouseClick(win->btn1, Qt::LeftButton);
  TWPQRData* doc = Doc("Q-E");
  TQTestItem* tensile = Test(doc, "QTestTensile");
  card->PagesTests->setCurrentWidget(card->TabOf(tensile));
  TffWPQRTestRunTree* runs = Runs(card, tensile);
  ASSERT_NE(runs, nullptr);
  Click(runs, runs->acRunTestNewRequirement);
  Click(runs, runs->acRunTestNew);
  Click(runs, runs->acRunTestNew);
  auto* list = runs->Runs();
  wpqrtest::Set(list->ItemData(0), QStringLiteral("Rm"), QStringLiteral("470"));
  wpqrtest::Set(list->ItemData(1), QStringLiteral("SpecimenNo"), QStringLiteral("T1"));
  wpqrtest::Set(list->ItemData(1), QStringLiteral("Rm"), QStringLiteral("512"));
  wpqrtest::Set(list->ItemData(2), QStringLiteral("SpecimenNo"), QStringLiteral("T2"));
  // the test results through the window's second button: the preview, or
  // (while the printout can't be made) a message that says why; never a crash
  const int dialogs = App->Dialogs->Dialogs.size();
  const int boxes = App->Dialogs->Boxes.size();
  QTest::mouseClick(win->btn2, Qt::LeftButton);
  EXPECT_EQ(App->Dialogs->Dialogs.size() + App->Dialogs->Boxes.size(), dialogs + boxes + 1);
  if (App->Dialogs->Boxes.size() > boxes) std::fprintf(stderr, "test results: %s\n", qPrintable(App->Dialogs->Boxes.back().Text));
  // the whole WPQR
  win->acWPQRPrintExecute();
  // saved, closed, read again: the tests and their rows are there
  ASSERT_TRUE(win->acWPQRSaveExecute());
  win->acWPQRCloseExecute();
  App->Idle();
  win = OpenTests(QStringLiteral("Q-E"));
  ASSERT_NE(win, nullptr);
  card = Card(win);
  const QStringList chosen = {"PageGeneral",   "tabQTestTensile",  "tabQTestBend",
                              "tabQTestImpact", "tabQTestTexture", "PageAdditionalPage"};
  EXPECT_EQ(Shown(card), chosen);
  EXPECT_EQ(RunValues(Test(Doc("Q-E"), "QTestTensile"), "QRunType"), QStringList({"Requirement", "Result", "Result"}));
  EXPECT_EQ(RunValues(Test(Doc("Q-E"), "QTestTensile"), "SpecimenNo"), QStringList({"", "T1", "T2"}));
}

}  // namespace

namespace {

// The row tool bar and the window's two buttons of the card show the
// pictures of their commands (the images as the program's start-up gives
// them to every form).
TEST_F(WPQRTestsCard, TheRowToolBarAndTheCardsButtonsShowTheirPictures) {
  TDMImages images;
  App->Env->Services.SetInterface(ServiceID<IImages>(), &images);
  TffWPQROne* win = OpenTests(QStringLiteral("Q-E"));
  TffWPQRTests* card = Card(win);
  ASSERT_NE(card, nullptr);
  TQTestItem* tensile = Test(Doc("Q-E"), "QTestTensile");
  wpqrtest::Set(tensile, QStringLiteral("Enable"), QStringLiteral("1"));
  TffWPQRTestRunTree* runs = Runs(card, tensile);
  ASSERT_NE(runs, nullptr);
  const struct {
    QAction* Command;
    const char* Picture;
  } rows[] = {{runs->acRunTestNew, "MenuIcon_symbol_add"},
              {runs->acRunTestNewRequirement, "MenuIcon_symbol_add_grapfruit"},
              {runs->acRunTestDelete, "MenuIcon_symbol_remove"},
              {runs->acRunTestMoveUp, "MenuIcon_arrow_up"},
              {runs->acRunTestMoveDown, "MenuIcon_arrow_down"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Picture);
    EXPECT_GE(images.GetImageIndex(TImageListType::ltSmall, QString::fromLatin1(r.Picture)), 0);
    EXPECT_FALSE(r.Command->icon().isNull());
    auto* button = qobject_cast<QToolButton*>(runs->ToolBar1->widgetForAction(r.Command));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->icon().isNull());
  }
  const struct {
    QToolButton* Button;
    QAction* Command;
    const char* Picture;
  } buttons[] = {{win->btn1, card->acWPQRTestChoose, "MenuIcon_gear"}, {win->btn2, card->acWPQRTestPrint, "MenuIcon_print"}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.Picture);
    EXPECT_EQ(b.Button->defaultAction(), b.Command);
    const int picture = images.GetImageIndex(TImageListType::ltBig, QString::fromLatin1(b.Picture));
    ASSERT_GE(picture, 0);
    EXPECT_EQ(ActionImageIndex(b.Command), picture);
    EXPECT_FALSE(b.Button->icon().isNull());
  }
  win->acWPQRCloseExecute();
  App->Idle();
  App->Env->Services.SetInterface(ServiceID<IImages>(), nullptr);
}

// The chemical analysis shows the element columns its head lists ("C,
// Si,Mn"), all of them while it lists none, and follows every change of the
// list; the other columns stay.
TEST_F(WPQRTestsCard, TheChemicalAnalysisShowsTheListedElementColumns) {
  TffWPQROne* win = OpenTests(QStringLiteral("Q-E"));
  TffWPQRTests* card = Card(win);
  ASSERT_NE(card, nullptr);
  TQTestItem* chemical = Test(Doc("Q-E"), "QTestChemical");
  wpqrtest::Set(chemical, QStringLiteral("Enable"), QStringLiteral("1"));
  card->PagesTests->setCurrentWidget(card->TabOf(chemical));
  TffWPQRTestRunTree* runs = Runs(card, chemical);
  ASSERT_NE(runs, nullptr);
  Click(runs, runs->acRunTestNew);
  const auto shown = [runs](const char* AName) {
    for (int c = 0; c < runs->Tree->Header()->Count(); ++c) {
      TmyVTreeColumn* col = runs->Tree->Header()->Column(c);
      const auto* item = dynamic_cast<const TMatrixItem*>(col->FObj);
      if (item && item->GetDataName() == QLatin1String(AName)) return col->Visible();
    }
    ADD_FAILURE() << "no column " << AName;
    return false;
  };
  const struct {
    const char* Listed;
    std::initializer_list<const char*> Shown;
    std::initializer_list<const char*> Hidden;
  } cases[] = {
      {"", {"C", "Si", "Mn", "Cr", "Ni", "CEV", "SpecimenNo", "Result"}, {}},
      {"C, Si,Mn", {"C", "Si", "Mn", "SpecimenNo", "Location", "Result"}, {"Cr", "Ni", "Mo", "CEV"}},
      {"Cr, Ni, Mo, xx", {"Cr", "Ni", "Mo", "SpecimenNo"}, {"C", "Si", "Mn"}},
      {"", {"C", "Cr", "Co"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Listed);
    wpqrtest::Set(chemical, QStringLiteral("QTestDataA/QCTElements"), QString::fromLatin1(c.Listed));
    for (const char* name : c.Shown) EXPECT_TRUE(shown(name)) << name;
    for (const char* name : c.Hidden) EXPECT_FALSE(shown(name)) << name;
  }
}

}  // namespace

namespace {

// The kind of a row (requirement or result) shows as the language words it;
// the record keeps its code.
TEST_F(WPQRTestsCard, TheKindOfARowShowsInTheInterfaceLanguage) {
  TffWPQROne* win = OpenTests(QStringLiteral("Q-E"));
  TffWPQRTests* card = Card(win);
  ASSERT_NE(card, nullptr);
  TQTestItem* tensile = Test(Doc("Q-E"), "QTestTensile");
  wpqrtest::Set(tensile, QStringLiteral("Enable"), QStringLiteral("1"));
  card->PagesTests->setCurrentWidget(card->TabOf(tensile));
  TffWPQRTestRunTree* runs = Runs(card, tensile);
  ASSERT_NE(runs, nullptr);
  Click(runs, runs->acRunTestNewRequirement);
  Click(runs, runs->acRunTestNew);
  const struct {
    const char* Lang;
    QStringList Shown;
  } cases[] = {{"de", {"Anforderung", "Ergebnis"}}, {"en", {"Requirement", "Result"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Lang);
    LoadLanguageData(QString::fromLatin1(c.Lang), QStringLiteral("none"));
    QStringList shown;
    for (PVirtualNode n = runs->Tree->GetFirst(); n; n = runs->Tree->GetNext(n))
      shown << runs->GetCellText(n, 0, false, false);
    EXPECT_EQ(shown, c.Shown);
  }
  EXPECT_EQ(RunValues(tensile, "QRunType"), QStringList({"Requirement", "Result"}));
}

}  // namespace

namespace {

// A click in the list focuses a row without any command: the open command
// follows it while the program is idle (it stayed disabled, and no WPQR
// could be opened from the list).
TEST_F(WPQRTestsCard, TheOpenCommandFollowsARowFocusedInTheList) {
  TffWPQRListe* list = App->ShowPage()->ListPage();
  ASSERT_NE(list, nullptr);
  App->Files()->SetFocusedData(nullptr);
  wpqrpage::WaitUntil([list] { return !list->btnWPQROpen->isEnabled(); });
  ASSERT_FALSE(list->btnWPQROpen->isEnabled());
  App->Files()->SetFocusedData(App->Row(QStringLiteral("Q-E")));
  wpqrpage::WaitUntil([list] { return list->btnWPQROpen->isEnabled(); });
  EXPECT_TRUE(list->btnWPQROpen->isEnabled());
  QTest::mouseClick(list->btnWPQROpen, Qt::LeftButton);
  EXPECT_NE(App->Page->Window(Doc("Q-E")), nullptr);
}

}  // namespace

namespace {

// A number with a unit (the tensile test's Rp0.2 in MPa) typed into a new
// row as a user does: the cell opened by a double click, by F2 or by just
// typing into the focused cell, "300" typed, Return. The row keeps 300 and
// the cell shows it with its unit.
TEST_F(WPQRTestsCard, ANumberWithAUnitTypedIntoARowIsKept) {
  TffWPQRTestRunTree* runs = ShowTensileRuns();
  ASSERT_NE(runs, nullptr);
  enum TOpen { byDoubleClick, byF2, byTyping };
  const struct {
    TOpen Open;
    const char* Name;
    const char* Typed;
  } cases[] = {{byDoubleClick, "double click", "300"}, {byF2, "F2", "315"}, {byTyping, "typing", "320"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Click(runs, runs->acRunTestNew);
    TBaseData* run = runs->FocusedRun();
    ASSERT_NE(run, nullptr);
    PVirtualNode node = runs->NodeOf(run);
    ASSERT_NE(node, nullptr);
    const int column = ColumnOf(runs, node, "Rp");
    ASSERT_GE(column, 0);
    FocusCell(runs, node, column);
    const QPoint at = runs->Tree->GetDisplayRect(node, column).center();
    if (c.Open == byDoubleClick) {
      QTest::mouseClick(runs->Tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
      QTest::mouseDClick(runs->Tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    } else if (c.Open == byF2) {
      QTest::keyClick(runs->Tree, Qt::Key_F2);
    }
    QApplication::processEvents();
    QWidget* target = c.Open == byTyping ? static_cast<QWidget*>(runs->Tree) : nullptr;
    if (!target) {
      EXPECT_TRUE(runs->Tree->IsEditing());
      for (QLineEdit* l : runs->Tree->findChildren<QLineEdit*>())
        if (l->isVisible()) target = l;
      ASSERT_NE(target, nullptr);
    }
    // the keys go where the user's keys go once the first one has landed
    QTest::keyClick(target, c.Typed[0]);
    QApplication::processEvents();
    QWidget* rest = QApplication::focusWidget() ? QApplication::focusWidget() : target;
    QTest::keyClicks(rest, QString::fromLatin1(c.Typed + 1));
    QTest::keyClick(rest, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(runs->Tree->IsEditing());
    EXPECT_EQ(wpqrtest::Get(run, QStringLiteral("Rp")).toDouble(), QString::fromLatin1(c.Typed).toDouble());
    EXPECT_EQ(runs->GetCellText(node, column, false, false), QString::fromLatin1(c.Typed) + QStringLiteral(" MPa"));
  }
}

}  // namespace

namespace {

// A click on the focused Rp0.2 cell of a new row, "310" and Return typed
// before the click's delayed edit opens (keys straight after the click): the
// number is kept, the focus goes on to Rm, and no editor opens there once the
// delay has run out. An editor opened on the empty Rm cell starts empty, not
// with the unit the focused cell shows.
TEST_F(WPQRTestsCard, KeysTypedStraightAfterAClickLeaveNoEditorBehind) {
  TffWPQRTestRunTree* runs = ShowTensileRuns();
  ASSERT_NE(runs, nullptr);
  ASSERT_GT(runs->Tree->EditDelay, 0);
  Click(runs, runs->acRunTestNew);
  TBaseData* run = runs->FocusedRun();
  ASSERT_NE(run, nullptr);
  PVirtualNode node = runs->NodeOf(run);
  ASSERT_NE(node, nullptr);
  const int rp = ColumnOf(runs, node, "Rp");
  const int rm = ColumnOf(runs, node, "Rm");
  ASSERT_TRUE(rp >= 0 && rm >= 0);
  FocusCell(runs, node, rp);
  QTest::mouseClick(runs->Tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                    runs->Tree->GetDisplayRect(node, rp).center());
  QTest::keyClick(runs->Tree, '3');
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, runs->Tree);
  QTest::keyClicks(editor, QStringLiteral("10"));
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_EQ(runs->Tree->FocusedColumn(), rm);
  QTest::qWait(runs->Tree->EditDelay + 200);
  EXPECT_FALSE(runs->Tree->IsEditing());
  EXPECT_EQ(wpqrtest::Get(run, QStringLiteral("Rp")).toDouble(), 310.0);
  EXPECT_TRUE(wpqrtest::Get(run, QStringLiteral("Rm")).isEmpty());

  QTest::keyClick(runs->Tree, Qt::Key_F2);
  ASSERT_TRUE(runs->Tree->IsEditing());
  auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), QString());
  QTest::keyClick(edit, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(wpqrtest::Get(run, QStringLiteral("Rm")).isEmpty());
}

// Work in a test's grid focuses rows of the record's own lists; they are no
// rows of the WPQR list. After the window closes, the list row it was opened
// from is still the focused one and Open, Copy and Delete stay enabled.
TEST_F(WPQRTestsCard, ClosingAfterWorkInATestGridKeepsTheListRowAndItsCommands) {
  TffWPQRListe* list = App->Page->ListPage();
  TffWPQRFilesTree* files = list ? list->Tree() : nullptr;
  ASSERT_NE(files, nullptr);
  TWPQRFile* row = App->Row(QStringLiteral("Q-E"));
  ASSERT_NE(files->NodeOf(row), nullptr);
  const QPoint at = files->Tree->GetDisplayRect(files->NodeOf(row), 1).center();
  QTest::mouseClick(files->Tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(files->Tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  App->Idle();
  TffWPQROne* win = App->Page->Window(Doc("Q-E"));
  ASSERT_NE(win, nullptr);
  win->ShowCard(win->CardTests);
  TffWPQRTests* card = Card(win);
  ASSERT_NE(card, nullptr);
  win->window()->show();
  win->window()->activateWindow();
  QApplication::processEvents();
  TQTestItem* tensile = Test(Doc("Q-E"), "QTestTensile");
  wpqrtest::Set(tensile, QStringLiteral("Enable"), QStringLiteral("1"));
  card->PagesTests->setCurrentWidget(card->TabOf(tensile));
  TffWPQRTestRunTree* runs = Runs(card, tensile);
  ASSERT_NE(runs, nullptr);
  // a new row focused by its command, then a click into the grid
  Click(runs, runs->acRunTestNew);
  Click(runs, runs->acRunTestNew);
  const PVirtualNode first = runs->Tree->GetFirstVisible();
  ASSERT_NE(first, nullptr);
  QTest::mouseClick(runs->Tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                    runs->Tree->GetDisplayRect(first, 1).center());
  QApplication::processEvents();
  EXPECT_EQ(App->Files()->FocusedData(), row);

  App->Dialogs->QueueBoxAnswer(mrNo);  // the new rows are not kept
  QTest::mouseClick(win->btnWPQRClose, Qt::LeftButton);
  App->Idle();
  QApplication::processEvents();
  ASSERT_EQ(App->Page->PC->count(), 1);
  EXPECT_EQ(App->Files()->FocusedData(), row);
  EXPECT_EQ(files->FocusedRow(), row);
  for (QToolButton* b : {list->btnWPQROpen, list->btnWPQRCopy, list->btnWPQRDelete})
    EXPECT_TRUE(b->isEnabled()) << qPrintable(b->objectName());
}

}  // namespace

namespace {

// The test rows of a bend test: Up, Down and Delete act on the row shown
// highlighted after a click, a command or a deletion before them; after a
// deletion the row below is highlighted.
TEST_F(WPQRTestsCard, RowCommandsActOnTheHighlightedTestRow) {
  TffWPQROne* win = OpenTests(QStringLiteral("Q-E"));
  TffWPQRTests* card = Card(win);
  ASSERT_NE(card, nullptr);
  TQTestItem* bend = Test(Doc("Q-E"), "QTestBend");
  wpqrtest::Set(bend, QStringLiteral("Enable"), QStringLiteral("1"));
  card->PagesTests->setCurrentWidget(card->TabOf(bend));
  TffWPQRTestRunTree* runs = Runs(card, bend);
  ASSERT_NE(runs, nullptr);
  for (int i = 0; i < 3; ++i) Click(runs, runs->acRunTestNew);
  auto* list = dynamic_cast<TItemList*>(bend->DatabyName(QStringLiteral("QTestRunList")));
  ASSERT_EQ(list ? list->Count() : 0, 3);
  for (int i = 0; i < 3; ++i) wpqrtest::Set(list->ItemData(i), QStringLiteral("SpecimenNo"), QStringLiteral("B%1").arg(i + 1));
  runs->Tree->viewport()->update();
  const auto highlighted = [runs] {
    QString shown;
    for (PVirtualNode n = runs->Tree->GetFirstVisible(); n; n = runs->Tree->GetNextVisible(n))
      if (runs->Tree->selectionModel()->isRowSelected(runs->Tree->ShownRow(n), QModelIndex()))
        shown += wpqrtest::Get(runs->RowObject(n), QStringLiteral("SpecimenNo"));
    return shown;
  };
  const auto clickRow = [runs](int ARow) {
    PVirtualNode n = runs->Tree->GetFirstVisible();
    for (int i = 0; i < ARow && n; ++i) n = runs->Tree->GetNextVisible(n);
    ASSERT_NE(n, nullptr);
    QTest::mouseClick(runs->Tree->viewport(), Qt::LeftButton, Qt::NoModifier, runs->Tree->GetDisplayRect(n, 1).center());
    QApplication::processEvents();
  };
  struct Step {
    const char* Name;
    int ClickedRow;  // -1: no click before the command
    QAction* Command;
    QStringList Order;
    const char* Highlighted;
  };
  const Step steps[] = {
      {"the last row clicked, up", 2, runs->acRunTestMoveUp, {"B1", "B3", "B2"}, "B3"},
      {"then down again", -1, runs->acRunTestMoveDown, {"B1", "B2", "B3"}, "B3"},
      {"the middle row clicked, deleted", 1, runs->acRunTestDelete, {"B1", "B3"}, "B3"},
      {"then up", -1, runs->acRunTestMoveUp, {"B3", "B1"}, "B3"},
      {"the last row deleted", 1, runs->acRunTestDelete, {"B3"}, "B3"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.Name);
    if (s.ClickedRow >= 0) clickRow(s.ClickedRow);
    Click(runs, s.Command);
    QApplication::processEvents();
    EXPECT_EQ(RunValues(bend, "SpecimenNo"), s.Order);
    EXPECT_EQ(highlighted(), QString::fromLatin1(s.Highlighted));
  }
}

}  // namespace
