// The tree grid's frozen leading columns: while the grid is scrolled
// sideways they are drawn in place over the scrolled cells, with their
// header sections; a click there selects the row and focuses the frozen
// column, and a click on a frozen section is that section's.

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "ControlsTestUtil.h"
#include "controls/tree/VTree.h"
#include "controls/tree/VTreeHelper.h"

using namespace morv;

namespace {

struct TRow : TObject {
  explicit TRow(QString AName) : Name(std::move(AName)) {}
  QString Name;
};

// Eight columns of 120 pixels in a grid 400 pixels wide; column 0 says the
// row's name, the others "<name>/<column>".
struct FrozenFixture : ::testing::Test {
  void SetUp() override {
    Tree = std::make_unique<TmyVTree>();
    Tree->resize(400, 240);
    Tree->SetSelectionOptions(Tree->SelectionOptions() + toExtendedFocus + toFullRowSelect);
    Tree->OnGetText = [this](TmyVTree*, PVirtualNode N, int Col, TVSTTextType, QString& S) {
      TRow* d = Helper->Data(N);
      S = !d ? QString() : Col == 0 ? d->Name : d->Name + QLatin1Char('/') + QString::number(Col);
    };
    Tree->OnHeaderClick = [this](TmyVTreeHeader*, const TVTHeaderHitInfo& AHit) { HeaderClicks << AHit.Column; };
    Helper = std::make_unique<TMyVTreeHelper<TRow>>(Tree.get(), true);
    for (int i = 0; i < 8; ++i) Tree->DDR().Add(QStringLiteral("V%1").arg(i), QStringLiteral("Col %1").arg(i), 120);
    Tree->InitHeaderColsByDDR(96);
    for (const char* name : {"Adler", "Baumann", "Cerny", "Dietz"}) Helper->AddData(new TRow(QString::fromLatin1(name)));
    ctltest::Show(Tree.get());
    QApplication::processEvents();
  }
  void ScrollRight() {
    Tree->horizontalScrollBar()->setValue(Tree->horizontalScrollBar()->maximum());
    QApplication::processEvents();
  }
  PVirtualNode Row(int AIndex) const {
    PVirtualNode n = Tree->GetFirst();
    for (int i = 0; n && i < AIndex; ++i) n = Tree->GetNext(n);
    return n;
  }
  // The viewport as the user sees it, and a strip of it.
  QImage Strip(QWidget* AWidget, int AWidth) const { return AWidget->grab(QRect(0, 0, AWidth, AWidget->height())).toImage(); }

  std::unique_ptr<TmyVTree> Tree;
  std::unique_ptr<TMyVTreeHelper<TRow>> Helper;
  QList<int> HeaderClicks;
};

}  // namespace

TEST_F(FrozenFixture, TheFrozenColumnIsDrawnInPlaceWhenScrolledSideways) {
  Tree->SetFrozenColumns(1);
  // no row highlighted: the strips compare the rows' own look
  Tree->ClearSelection();
  Tree->SetFocusedNode(nullptr);
  QApplication::processEvents();
  const int width = Tree->Header()->sectionSize(0) - 1;  // without the boundary line
  const QImage cells = Strip(Tree->viewport(), width);
  const QImage header = Strip(Tree->Header()->viewport(), width);
  ScrollRight();
  ASSERT_GT(Tree->horizontalScrollBar()->value(), 120);
  // the names and the caption look as before the scroll
  if (qEnvironmentVariableIsSet("MORVANE_FROZEN_DUMP")) {
    cells.save(QStringLiteral("/tmp/frozen-before.png"));
    Strip(Tree->viewport(), width).save(QStringLiteral("/tmp/frozen-after.png"));
  }
  EXPECT_EQ(Strip(Tree->viewport(), width), cells);
  EXPECT_EQ(Strip(Tree->Header()->viewport(), width), header);
  // a column that is not frozen is drawn scrolled: without freezing, the strip differs
  Tree->SetFrozenColumns(0);
  QApplication::processEvents();
  EXPECT_NE(Strip(Tree->viewport(), width), cells);
}

TEST_F(FrozenFixture, AClickOnTheFrozenCellSelectsItsRowAndFindsItsColumn) {
  Tree->SetFrozenColumns(1);
  ScrollRight();
  PVirtualNode cerny = Row(2);
  ASSERT_NE(cerny, nullptr);
  const QRect cell = Tree->GetDisplayRect(cerny, 0);
  // the frozen cell is where it is drawn, at the left edge
  EXPECT_LT(cell.left(), 30);
  EXPECT_EQ(Tree->GetColumnAt(10), 0);
  EXPECT_EQ(Tree->GetNodeAt(10, cell.center().y()), cerny);
  QTest::mouseClick(Tree->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, cell.center().y()));
  QApplication::processEvents();
  EXPECT_EQ(Tree->FocusedNode(), cerny);
  EXPECT_TRUE(Tree->Selected(cerny));
  EXPECT_EQ(Tree->FocusedColumn(), 0);
  // right of the frozen column the scrolled column under the mouse is found
  const int x = Tree->Header()->sectionSize(0) + 10;
  EXPECT_EQ(Tree->GetColumnAt(x), Tree->Header()->logicalIndexAt(x));
  EXPECT_NE(Tree->GetColumnAt(x), 0);
  // a click on the frozen header section is the frozen column's
  QTest::mouseClick(Tree->Header()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 8));
  QApplication::processEvents();
  EXPECT_EQ(HeaderClicks, QList<int>{0});
}

TEST_F(FrozenFixture, NothingIsHeldUnscrolledOrWhenTheColumnsWouldCoverHalfTheGrid) {
  Tree->SetFrozenColumns(1);
  // not scrolled: the grid is as without freezing
  EXPECT_EQ(Tree->Header()->FrozenWidthNow(), 0);
  EXPECT_EQ(Tree->GetColumnAt(130), 1);
  ScrollRight();
  EXPECT_EQ(Tree->Header()->FrozenWidthNow(), 120);
  // two columns (240 of under 400 pixels) would leave too little to scroll through
  Tree->SetFrozenColumns(2);
  EXPECT_EQ(Tree->Header()->FrozenWidthNow(), 0);
  EXPECT_EQ(Tree->GetColumnAt(10), Tree->Header()->logicalIndexAt(10));
}
