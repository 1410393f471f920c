// How the WPQR screens answer the keyboard: the WPQR list's search field
// narrows the list at every keystroke to the rows with the text in a shown
// cell (its clear button shows them all again); Tab on a cell of the head
// card goes to the next cell and the focus stays in the grid, so what is
// typed next lands in the grid; Return in the pass grid of the weld data
// record goes down to the same field of the next pass and never scrolls the
// grid sideways.
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include "data/node/ValueData.h"
#include "procedureui/wdr/WDRPassesSettings.h"
#include "procedureui/wdr/WDRMain.h"
#include "procedureui/wdr/WDRTrees.h"
#include "views/filter/TreeFilter2.h"
#include "SmokePathSupport.h"
#include "WDRCardSupport.h"
#include "WPQRPageSupport.h"

using namespace morv;

namespace {

class WPQRListSearchTest : public wpqrtest::WPQRTest {
 protected:
  void SetUp() override {
    WPQRTest::SetUp();
    App = std::make_unique<wpqrpage::TWPQRApp>();
    for (const char* no : {"E-100", "E-200", "K-300"})
      wpqrpage::TWPQRApp::WriteWPQR(QString::fromLatin1(no), QStringLiteral("E"), QStringLiteral("vaInprogress"));
  }
  void TearDown() override { App.reset(); }
  QStringList Shown() const {
    QStringList out;
    for (TObject* row : App->Page->ListPage()->Tree()->GetDataList())
      out << wpqrtest::Get(dynamic_cast<TBaseData*>(row), QStringLiteral("QNo"));
    out.sort();
    return out;
  }
  std::unique_ptr<wpqrpage::TWPQRApp> App;
};

TEST_F(WPQRListSearchTest, TheSearchFieldNarrowsTheListAtEveryKey) {
  TffWPQRListe* list = App->ShowPage()->ListPage();
  ASSERT_NE(list->eSearch, nullptr);
  ASSERT_TRUE(list->eSearch->isVisible());
  EXPECT_EQ(Shown(), (QStringList{"E-100", "E-200", "K-300"}));
  list->eSearch->setFocus();
  QTest::keyClicks(list->eSearch, QStringLiteral("e-"));
  EXPECT_EQ(Shown(), (QStringList{"E-100", "E-200"})) << "letter case ignored";
  QTest::keyClicks(list->eSearch, QStringLiteral("2"));
  EXPECT_EQ(Shown(), (QStringList{"E-200"}));
  // a text in another column: the state
  list->eSearch->selectAll();
  QTest::keyClicks(list->eSearch, QStringLiteral("progress"));
  EXPECT_EQ(Shown(), (QStringList{"E-100", "E-200", "K-300"}));
  list->eSearch->selectAll();
  QTest::keyClicks(list->eSearch, QStringLiteral("nothing like it"));
  EXPECT_EQ(Shown(), QStringList());
  list->eSearch->RightButton()->trigger();
  EXPECT_EQ(Shown(), (QStringList{"E-100", "E-200", "K-300"}));
}

TEST_F(WPQRListSearchTest, TabOnACellOfTheHeadGoesToTheNextCellAndTheTypingStaysInTheGrid) {
  App->ShowPage();
  TffWPQROne* win = App->Open(QStringLiteral("E-100"));
  ASSERT_NE(win, nullptr);
  win->resize(1400, 900);
  win->ShowCard(win->CardHead);
  auto* head = qobject_cast<TffColDataTree*>(win->CardForm(win->CardHead));
  ASSERT_NE(head, nullptr);
  smokepath::ExpandAll(*head);
  win->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(win->window()));
  // a look-up cell: the test standard
  const PVirtualNode norm = smokepath::RowInView(*head, QStringLiteral("ProofNorm"));
  ASSERT_NE(norm, nullptr);
  QTest::mouseClick(head->Tree->viewport(), Qt::LeftButton, Qt::NoModifier, head->Tree->GetDisplayRect(norm, 1).center());
  QApplication::processEvents();
  ASSERT_TRUE(head->Tree->hasFocus());
  ASSERT_EQ(head->Tree->FocusedNode(), norm);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_TRUE(head->Tree->hasFocus()) << "the focus left the grid for "
                                      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                      : std::string("nothing"));
  EXPECT_EQ(head->Tree->FocusedNode(), head->Tree->GetNextVisible(norm));
  // Shift+Tab goes back
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(head->Tree->FocusedNode(), norm);
  EXPECT_TRUE(head->Tree->hasFocus());
}

class WDRPassReturnTest : public wdrcard::WDRCardTest {};

TEST_F(WDRPassReturnTest, ReturnGoesDownToTheNextPassAndNeverSideways) {
  TffWDRMain* card = MakeCard("E");
  ASSERT_NE(card, nullptr);
  WorkshopOn();
  card->resize(700, 600);  // narrower than the grid: it can scroll sideways
  card->PageControl->setCurrentWidget(card->SheetWeldLayers);
  for (int i = 0; i < 3; ++i) Click(card->ToolBar, card->acPassesAdd);
  ASSERT_EQ(Passes()->GetCount(), 3);
  TffPassesTree* tree = card->PassesTree();
  ASSERT_NE(tree, nullptr);
  QApplication::processEvents();
  TBaseData* first = Passes()->ItemData(0);
  const PVirtualNode row = tree->NodeOf(first);
  int column = -1;
  for (int c = 0; c < tree->Tree->Header()->Count() && column < 0; ++c)
    if (const TValueData* cell = tree->GetValue(row, c); cell && cell->GetDataName() == u"Grund") column = c;
  ASSERT_GE(column, 0);
  tree->Tree->setFocus();
  tree->Tree->ScrollIntoView(row, false);
  tree->Tree->SetFocusedColumn(column);
  tree->Tree->SetFocusedNode(row);
  QApplication::processEvents();
  const int scrolled = tree->Tree->horizontalScrollBar()->value();
  QTest::keyClick(tree->Tree, Qt::Key_F2);
  QLineEdit* e = nullptr;
  for (QLineEdit* l : tree->Tree->findChildren<QLineEdit*>())
    if (l->isVisible()) e = l;
  ASSERT_NE(e, nullptr);
  e->selectAll();
  smokepath::Type(e, QStringLiteral("180"));
  QTest::keyClick(e, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(first->ValueD(QStringLiteral("Grund"))->GetValue(), QStringLiteral("180"));
  EXPECT_EQ(tree->Tree->FocusedNode(), tree->NodeOf(Passes()->ItemData(1))) << "down to the next pass";
  EXPECT_EQ(tree->Tree->FocusedColumn(), column) << "the same field";
  EXPECT_EQ(tree->Tree->horizontalScrollBar()->value(), scrolled) << "not sideways";
}

TEST_F(WDRPassReturnTest, ThePassNamesStayInSightWhenTheGridScrollsRight) {
  TffWDRMain* card = MakeCard("E");
  ASSERT_NE(card, nullptr);
  WorkshopOn();
  card->resize(500, 600);
  card->PageControl->setCurrentWidget(card->SheetWeldLayers);
  for (int i = 0; i < 3; ++i) Click(card->ToolBar, card->acPassesAdd);
  TffPassesTree* tree = card->PassesTree();
  ASSERT_NE(tree, nullptr);
  QApplication::processEvents();
  QScrollBar* bar = tree->Tree->horizontalScrollBar();
  ASSERT_GT(bar->maximum(), 0) << "the grid is wider than the card";
  bar->setValue(bar->maximum());
  QApplication::processEvents();
  const PVirtualNode row = tree->NodeOf(Passes()->ItemData(1));
  const QRect cell = tree->Tree->GetDisplayRect(row, 0);
  EXPECT_LT(cell.left(), 5) << "the pass column is drawn at the left edge";
  // a click there finds the pass name, not the field scrolled under it
  EXPECT_EQ(tree->Tree->GetNodeAt(cell.center().x(), cell.center().y()), row);
  EXPECT_EQ(tree->Tree->GetColumnAt(cell.center().x()), 0);
}

}  // namespace
