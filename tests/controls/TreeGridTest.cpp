// The tree grid: header groups and descriptors, node order and filtering,
// the node mapping helper, the callbacks and the in-place editors.

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "ControlsTestUtil.h"
#include "controls/tree/TreeEditors.h"
#include "controls/tree/VTree.h"
#include "controls/tree/VTreeHelper.h"

using namespace morv;

namespace {

// Payload of a tree node. When given a counter it adds one to it on destruction, so a test can
// tell how many items the tree and its helper have freed.
struct TItem : TObject {
  explicit TItem(QString AName, int* ADeaths = nullptr) : Name(std::move(AName)), Deaths(ADeaths) {}
  ~TItem() override {
    // A null counter is allowed: the stray items on the stack are built without one and so never
    // enter the count.
    if (Deaths) ++*Deaths;
  }
  QString Name;
  // Borrowed, not owned; the counter must outlive the item, as the destructor writes through it.
  int* Deaths;
};

// A shown tree with columns from descriptors; texts are "<name>/<column>".
struct TreeFixture : ::testing::Test {
  void SetUp() override {
    Tree = std::make_unique<TmyVTree>();
    Tree->resize(500, 300);
    // The handler reads Helper, which is created only after it is set, so nothing may ask the tree
    // for a text before SetUp has finished.
    Tree->OnGetText = [this](TmyVTree*, PVirtualNode N, int Col, TVSTTextType, QString& S) {
      TItem* d = Helper->Data(N);
      // A node without data gives an empty text. Item "n" in column 1 gives "n/1", which the
      // editor tests rely on as the starting text.
      S = d ? d->Name + QLatin1Char('/') + QString::number(Col) : QString();
    };
    Helper = std::make_unique<TMyVTreeHelper<TItem>>(Tree.get(), true);
  }
  // Makes one column of width 80 for each number given; the number is the column's group, with 0
  // for no group of its own.
  void Columns(std::initializer_list<int> Groups) {
    int i = 0;
    for (int g : Groups) {
      TMyVTreeDataDescr* d = Tree->DDR().Add(QStringLiteral("V%1").arg(i), QStringLiteral("Col %1").arg(i), 80);
      d->Group = g;
      // Only columns with an even index carry the group's caption, so it need not sit on the first
      // member. With {0, 1, 1, 2, 2, 0} column 2 names group 1 and column 4 names group 2, while
      // columns 1 and 3 have no caption.
      if (g > 0 && i % 2 == 0) d->GroupCaption = QStringLiteral("Group %1").arg(g);
      ++i;
    }
    // The header is built from the finished descriptor list, so group and caption have to be set
    // before this call.
    Tree->InitHeaderColsByDDR(96);
  }
  // Hands a new item to the helper, which puts it under the parent, or at the top level when the
  // parent is null. The item counts in Deaths once it is freed, so the expected totals must
  // include each item added this way.
  PVirtualNode Add(const QString& Name, PVirtualNode Parent = nullptr) {
    return Helper->AddData(new TItem(Name, &Deaths), Parent);
  }
  void Show() {
    ctltest::Show(Tree.get());
    // Runs the pending events, so that layout and scroll positions are settled before a test
    // measures cells or sends clicks.
    QApplication::processEvents();
  }
  // Declared before the tree and the helper because members are destroyed in reverse order: items
  // freed during teardown still find their counter alive.
  int Deaths = 0;
  std::unique_ptr<TmyVTree> Tree;
  std::unique_ptr<TMyVTreeHelper<TItem>> Helper;
};

}  // namespace

TEST_F(TreeFixture, GroupEndsFollowTheHeaderRules) {
  // Columns 1 and 2 form group 1, columns 3 and 4 form group 2, and the two outer columns share
  // group 0 without being neighbours.
  Columns({0, 1, 1, 2, 2, 0});
  TmyVTreeHeader* h = Tree->Header();
  struct Case {
    int Column, Left, Right;
  } cases[] = {
      {1, 1, 2}, {2, 1, 2}, {3, 3, 4}, {4, 3, 4},
      // group 0 spans columns 0 and 5; its right end is the last visible column, so none
      {0, 0, -1}, {5, 0, -1},
  };
  for (const Case& c : cases) {
    // Both ends start as null, and a null end is compared as -1, so the table can state "no such
    // end" as a plain number.
    TmyVTreeColumn *l = nullptr, *r = nullptr;
    h->Column(c.Column)->GetLeftRightGroupCol(l, r);
    EXPECT_EQ(l ? l->Index() : -1, c.Left) << c.Column;
    EXPECT_EQ(r ? r->Index() : -1, c.Right) << c.Column;
  }
  // A hidden right member moves the group's right end.
  h->Column(2)->SetOptions(h->Column(2)->Options() - coVisible);
  TmyVTreeColumn *l = nullptr, *r = nullptr;
  h->Column(1)->GetLeftRightGroupCol(l, r);
  EXPECT_EQ(r, h->Column(1));
  // Group names come from the descriptor list; the end of a group is known to it.
  EXPECT_EQ(h->Column(2)->GroupName, QStringLiteral("Group 1"));
  // The descriptor list judges by neighbours: descriptor 2 is last because group 2 follows it,
  // while descriptor 1 is followed by another member of group 1.
  EXPECT_TRUE(Tree->DDR().isLastInGroup(Tree->DDR()[2]));
  EXPECT_FALSE(Tree->DDR().isLastInGroup(Tree->DDR()[1]));
  // Group 0 does not count as a group here: the last descriptor does not end one and the first
  // does not begin one, although the header above does give group 0 a left end.
  EXPECT_FALSE(Tree->DDR().isLastInGroup(Tree->DDR()[5]));
  EXPECT_TRUE(Tree->DDR().isNewGroup(Tree->DDR()[1]));
  EXPECT_FALSE(Tree->DDR().isNewGroup(Tree->DDR()[0]));
}

TEST_F(TreeFixture, GroupedHeaderPaintsBandAndGroupLines) {
  Columns({1, 1, 0});
  // Two pure colours that differ in each non-zero channel let a single pixel tell a group line
  // from an ordinary column line.
  Tree->SetruvoHeaderLineGroupColor(QColor(255, 0, 0));
  Tree->SetruvoHeaderLineColor(QColor(0, 0, 255));
  // With a height of 40 the middle is at 20, so the samples at y 8 and y 30 fall clearly into the
  // upper and the lower half.
  Tree->Header()->SetHeight(40);
  Show();
  const QImage img = Tree->Header()->grab().toImage();
  // The columns are 80 pixels wide, so offset 79 is the last pixel of a section, where its
  // dividing line is drawn.
  const int right0 = Tree->Header()->sectionViewportPosition(0) + 79;
  const int right1 = Tree->Header()->sectionViewportPosition(1) + 79;
  // Column 0 lies inside the group: its line runs in the lower half only.
  EXPECT_EQ(img.pixelColor(right0, 30), QColor(0, 0, 255));
  EXPECT_NE(img.pixelColor(right0, 8), QColor(0, 0, 255));
  // Column 1 ends the group: its line runs full height in the group colour.
  EXPECT_EQ(img.pixelColor(right1, 8), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(right1, 30), QColor(255, 0, 0));
}

TEST_F(TreeFixture, TheSortGlyphStandsOutFromTheHeader) {
  Columns({0, 0});
  Tree->Header()->SetSortColumn(0);
  Show();
  const QImage img = Tree->Header()->grab().toImage();
  // Relative luminance as WCAG defines it: each channel is made linear first, then weighted. The
  // result runs from 0 for black to 1 for white.
  const auto luminance = [](const QColor& C) {
    const auto lin = [](double V) { return V <= 0.03928 ? V / 12.92 : std::pow((V + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(C.redF()) + 0.7152 * lin(C.greenF()) + 0.0722 * lin(C.blueF());
  };
  // the glyph sits at the right end of the sorted column's section, left of its line
  const int right = Tree->Header()->sectionViewportPosition(0) + Tree->Header()->sectionSize(0) - 1;
  // Starts at the luminance of white, the highest there is, so the scan can only lower it. For a
  // section from 0 to 79 it looks at x 59 to 76 in the lower half, which leaves out the dividing
  // line.
  double darkest = 1.0;
  for (int x = right - 20; x < right - 2; ++x)
    for (int y = img.height() / 2; y < img.height(); ++y) darkest = std::min(darkest, luminance(img.pixelColor(x, y)));
  const double back = luminance(Tree->Header()->Background());
  // WCAG contrast ratio, lighter over darker. On a white header the darkest glyph pixel may have a
  // luminance of at most 1.05 / 4.5 - 0.05, about 0.18.
  EXPECT_GE((back + 0.05) / (darkest + 0.05), 4.5);
}

TEST_F(TreeFixture, DescriptorsBuildColumnsAndTakeBackWidths) {
  TMyVTreeDataDescr* a = Tree->DDR().Add(QStringLiteral("Name"), QStringLiteral("Name"), 120);
  TMyVTreeDataDescr* b = Tree->DDR().Add(QStringLiteral("Date"), QStringLiteral("Date"), 60);
  // Both descriptors ask for automatic width, but the header has a single auto-size column; the
  // later one, index 1, is expected to get it.
  a->AutoWidth = true;
  b->AutoWidth = true;
  b->Aligment = Qt::AlignRight;
  int changed = 0;
  // Counts from before the header is built, so the one change expected below also shows that
  // building the columns does not notify.
  b->OnChanged = [&](TMyVTreeDataDescr*) { ++changed; };
  Tree->InitHeaderColsByDDR(96);
  TmyVTreeHeader* h = Tree->Header();
  ASSERT_EQ(h->Count(), 2);
  EXPECT_EQ(h->AutoSizeIndex(), 1);
  EXPECT_TRUE(h->Options().Contains(hoAutoResize));
  EXPECT_TRUE(h->Column(1)->Options().Contains(coUseCaptionAlignment));
  // The link between column and descriptor works both ways: from the column index to its
  // descriptor, and from the descriptor back to its column.
  EXPECT_EQ(Tree->ColumnObject(0), a);
  EXPECT_EQ(h->ColumnbyObject(b), h->Column(1));
  // A width set on the column reaches the descriptor only through UpdateDDRFromHeaderCols, which
  // carries the 150 over and also notifies the other descriptor once.
  h->Column(0)->SetWidth(150);
  Tree->UpdateDDRFromHeaderCols();
  EXPECT_EQ(a->ColWidth96(), 150);
  EXPECT_EQ(changed, 1);
  // Showing the width appends it to the current caption instead of building the caption anew, so
  // two calls leave "[150]" there twice.
  Tree->UpdateHeaderColsByDDR({ucShowWidth});
  Tree->UpdateHeaderColsByDDR({ucShowWidth});
  EXPECT_EQ(h->Column(0)->Text(), QStringLiteral("Name [150] [150]"));
  // Position -1 keeps a column where it is; 0 moves it to the front.
  a->Position = -1;
  b->Position = 0;
  Tree->UpdateHeaderColsByDDR({ucPosition});
  // Index and position are separate: column 1 keeps its index but is shown first, which pushes
  // column 0 to position 1 even though its own descriptor asked for no move.
  EXPECT_EQ(h->Column(1)->Position(), 0);
  EXPECT_EQ(h->Column(0)->Position(), 1);
  Tree->DDR().Clear();
  // Clearing the descriptors is followed by a rebuild, which empties the header and drops
  // hoAutoResize, as no auto-size column is left.
  Tree->InitHeaderColsByDDR(96);
  EXPECT_EQ(h->Count(), 0);
  EXPECT_FALSE(h->Options().Contains(hoAutoResize));
}

TEST_F(TreeFixture, OrderFilterAndHashLookUp) {
  PVirtualNode a = Add(QStringLiteral("a"));
  PVirtualNode a1 = Add(QStringLiteral("a1"), a);
  PVirtualNode b = Add(QStringLiteral("b"));
  PVirtualNode c = Add(QStringLiteral("c"));
  // The walk is depth first: a, then its child a1, then the siblings b and c, whether or not a is
  // expanded.
  EXPECT_EQ(Tree->GetNext(a), a1);
  EXPECT_EQ(Tree->GetNext(a1), b);
  EXPECT_EQ(Tree->GetPrevious(b), a1);
  Tree->SetFiltered(b, true);
  Tree->SetFiltered(c, true);
  // With true as second argument filtered nodes are skipped. After a1 come b and c, both filtered,
  // so the walk ends with null.
  EXPECT_EQ(Tree->GetNext(a1, true), nullptr);
  Tree->SetFiltered(c, false);
  EXPECT_EQ(Tree->GetNext(a1, true), c);
  Show();
  // Counts top-level rows, a and c; the child a1 belongs to a and is not included.
  EXPECT_EQ(Tree->model()->rowCount(), 2);  // b is filtered out of the view
  EXPECT_EQ(Helper->Node(Helper->Data(c)), c);
  // InsertData before nothing makes the first node; before an object without node appends.
  TItem stray(QStringLiteral("stray"));
  PVirtualNode first = Helper->InsertData(new TItem(QStringLiteral("first"), &Deaths), nullptr, amInsertBefore);
  PVirtualNode last = Helper->InsertData(new TItem(QStringLiteral("last"), &Deaths), &stray, amInsertBefore);
  EXPECT_EQ(Tree->GetFirst(), first);
  EXPECT_EQ(Tree->GetLastChild(nullptr), last);
  Tree->Clear();
  // Clearing frees the data along with the nodes: a, a1, b, c, first and last make six, and the
  // filtered state of b does not spare it.
  EXPECT_EQ(Deaths, 6);
  EXPECT_EQ(Helper->Node(&stray), nullptr);
}

TEST_F(TreeFixture, DeletionMovesTheFocusToTheRightSuccessor) {
  PVirtualNode p = Add(QStringLiteral("p"));
  PVirtualNode x = Add(QStringLiteral("x"), p);
  PVirtualNode y = Add(QStringLiteral("y"), p);
  PVirtualNode z = Add(QStringLiteral("z"), p);
  PVirtualNode other = Add(QStringLiteral("other"));
  // The tree now holds p with the children x, y and z, followed by other. Deleting y, z and x in
  // that order leads through each successor rule in turn.
  Show();
  Helper->FocusNode(y, true);
  Helper->DeleteNode(y);  // next sibling
  EXPECT_EQ(Tree->FocusedNode(), z);
  Helper->DeleteNode(z);  // no next: previous sibling
  EXPECT_EQ(Tree->FocusedNode(), x);
  Helper->DeleteNode(x);  // no sibling: the parent
  EXPECT_EQ(Tree->FocusedNode(), p);
  // The successor is selected as well as focused, so the selection does not vanish with the
  // deleted node.
  EXPECT_TRUE(Tree->Selected(p));
  Helper->DeleteData(Helper->Data(other));  // a node without focus leaves the focus alone
  EXPECT_EQ(Tree->FocusedNode(), p);
  Helper->DeleteNode(p);  // the only top-level node: no focus left
  EXPECT_EQ(Tree->FocusedNode(), nullptr);
  // The freed items are y, z, x, other and p. The count is taken before q is added.
  EXPECT_EQ(Deaths, 5);
  // An object that is not in the tree clears the focus.
  PVirtualNode q = Add(QStringLiteral("q"));
  Helper->FocusNode(q, true);
  TItem stray(QStringLiteral("stray"));
  Helper->FocusDataEx(&stray, {foClearSelection});
  EXPECT_EQ(Tree->FocusedNode(), nullptr);
}

TEST_F(TreeFixture, ShowLevelAndFilterWithFocus) {
  PVirtualNode a = Add(QStringLiteral("a"));
  PVirtualNode a1 = Add(QStringLiteral("a1"), a);
  PVirtualNode a11 = Add(QStringLiteral("a11"), a1);
  PVirtualNode a111 = Add(QStringLiteral("a111"), a11);
  PVirtualNode b = Add(QStringLiteral("b"));
  Show();
  // Everything is opened first, so that the closed nodes checked below can only come from
  // ShowLevel.
  Tree->FullExpand();
  Helper->FocusNode(a111, true);
  // Levels count from 0. Level 1 keeps a open so that a1 shows, and closes a1 and a11. The focused
  // a111 is then hidden, and the focus climbs to its nearest visible ancestor, a1.
  Helper->ShowLevel(1);
  EXPECT_TRUE(Tree->Expanded(a));
  EXPECT_FALSE(Tree->Expanded(a1));
  EXPECT_FALSE(Tree->Expanded(a11));
  EXPECT_EQ(Tree->FocusedNode(), a1);
  // Filtering the focused node moves the focus to the next visible one,
  // and to the previous one at the end.
  Helper->FocusNode(a, true);
  // Filtering a hides its whole branch, so the next visible node is b and not the child a1.
  Helper->FilterNode(a, true, true);
  EXPECT_EQ(Tree->FocusedNode(), b);
  Helper->FilterNode(b, true, true);
  EXPECT_EQ(Tree->FocusedNode(), nullptr);  // nothing visible is left
  // False as third argument lifts the filter without asking for a focus change; the focus is set
  // explicitly afterwards.
  Helper->FilterNode(a, false, false);
  Helper->FilterNode(b, false, false);
  Helper->FocusNode(b, true);
  Helper->FilterNode(b, true, true);
  // The last visible node before b is a1, since a is open but a1 is still closed from ShowLevel.
  // The null check turns a lost focus into a failed comparison instead of a crash.
  EXPECT_EQ(Helper->GetFocusedData() ? Helper->GetFocusedData()->Name : QString(), QStringLiteral("a1"));
}

TEST_F(TreeFixture, EveryCallbackFiresInAScriptedRun) {
  Columns({0, 0});
  QStringList fired;
  // Callbacks such as those for text and painting run many times, so a name is recorded only the
  // first time.
  auto once = [&](const char* Name) {
    if (!fired.contains(QLatin1String(Name))) fired << QLatin1String(Name);
  };
  // These options open the paths the script walks: cells can be edited, rows are measured one by
  // one and single cells take the focus. The header option below makes a click sort the rows.
  Tree->SetMiscOptions(Tree->MiscOptions() + toEditable + toVariableNodeHeight);
  Tree->SetSelectionOptions(Tree->SelectionOptions() + toExtendedFocus);
  Tree->Header()->SetOptions(Tree->Header()->Options() + hoHeaderClickAutoSort);
  Tree->SetImageList(new TmyImageList(16, 16, Tree.get()));
  // One image is enough, because the image callback below answers index 0.
  Tree->GetImageList()->Add(QPixmap(16, 16));
  // Takes a copy of the fixture's handler before it is replaced. The new handler holds that copy
  // and passes the call on; calling Tree->OnGetText from inside would make it call itself.
  auto getText = Tree->OnGetText;
  Tree->OnGetText = [&, getText](TmyVTree* T, PVirtualNode N, int C, TVSTTextType TT, QString& S) {
    once("GetText");
    getText(T, N, C, TT, S);
  };
  Tree->OnGetHint = [&](TmyVTree*, PVirtualNode, int, QString& H) { once("GetHint"), H = QStringLiteral("h"); };
  Tree->OnFocusChanged = [&](TmyVTree*, PVirtualNode, int) { once("FocusChanged"); };
  Tree->OnCompareNodes = [&](TmyVTree*, PVirtualNode A, PVirtualNode B, int, int& R) {
    once("CompareNodes");
    R = QString::compare(Helper->Data(A)->Name, Helper->Data(B)->Name);
  };
  Tree->OnNewText = [&](TmyVTree*, PVirtualNode N, int, const QString& S) {
    once("NewText");
    Helper->Data(N)->Name = S;
  };
  Tree->OnBeforeCellPaint = [&](TmyVTree*, QPainter&, PVirtualNode, int, TVTCellPaintMode, const QRect&, QRect&) {
    once("BeforeCellPaint");
  };
  Tree->OnAfterCellPaint = [&](TmyVTree*, QPainter&, PVirtualNode, int, const QRect&) { once("AfterCellPaint"); };
  Tree->OnHeaderDrawQueryElements = [&](TmyVTreeHeader*, THeaderPaintInfo&, THeaderPaintElements& E) {
    once("HeaderDrawQueryElements");
    E = {hpeBackground, hpeText};
  };
  Tree->ruvoOnAdvancedHeaderDraw = [&](TmyVTreeHeader*, THeaderPaintInfo&, THeaderPaintElements) {
    once("ruvoOnAdvancedHeaderDraw");
  };
  Tree->OnGetImageIndex = [&](TmyVTree*, PVirtualNode, TVTImageKind, int, bool&, int& I) {
    once("GetImageIndex");
    I = 0;
  };
  Tree->OnPaintText = [&](TmyVTree*, QPainter&, PVirtualNode, int, TVSTTextType) { once("PaintText"); };
  Tree->OnInitNode = [&](TmyVTree*, PVirtualNode, PVirtualNode, TVirtualNodeInitStates&) { once("InitNode"); };
  Tree->OnCreateEditor = [&](TmyVTree* T, PVirtualNode N, int C, IVTEditLinkPtr& L) {
    once("CreateEditor");
    // The editor opens with the cell's present text, so the edit of node a starts from "a/0".
    L = std::make_shared<TTreeEditSimple>(T->Text(N, C), ecEdit);
  };
  Tree->OnEditing = [&](TmyVTree*, PVirtualNode, int, bool&) { once("Editing"); };
  Tree->OnMeasureItem = [&](TmyVTree*, QPainter*, PVirtualNode, int& H) { once("MeasureItem"), H = 36; };
  Tree->OnKeyDown = [&](QObject*, int&, Qt::KeyboardModifiers) { once("KeyDown"); };
  Tree->OnMouseUp = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { once("MouseUp"); };
  Tree->OnClick = [&](QObject*) { once("Click"); };
  Tree->OnDblClick = [&](QObject*) { once("DblClick"); };
  Tree->OnHeaderClick = [&](TmyVTreeHeader*, const TVTHeaderHitInfo&) { once("HeaderClick"); };
  Tree->OnHeaderDblClick = [&](TmyVTreeHeader*, const TVTHeaderHitInfo&) { once("HeaderDblClick"); };
  Tree->OnGetEditType = [&](TmyVTree*, PVirtualNode, int C, TMyVTreeEditType& E) {
    once("GetEditType");
    // Only column 1 becomes a button cell; column 0 keeps the type it was passed and opens the
    // text editor on the second click.
    if (C == 1) E = etButton;
  };
  Tree->OnEditButtonClick = [&](TmyVTree*, PVirtualNode, int) { once("EditButtonClick"); };
  Tree->OnInnerHeightChanged = [&](QObject*) { once("InnerHeightChanged"); };
  PVirtualNode b = Add(QStringLiteral("b"));
  PVirtualNode a = Add(QStringLiteral("a"));
  Show();
  EXPECT_EQ(Tree->NodeHeight(a), 36);  // measured as a multi-line row
  // Asks the model for the tooltip directly, which fires the hint callback without hovering and
  // waiting.
  Tree->model()->data(Tree->IndexOf(a), Qt::ToolTipRole);
  const QPoint cellA = Tree->GetDisplayRect(a, 0).center();
  QTest::mouseClick(Tree->viewport(), Qt::LeftButton, {}, cellA);
  QTest::mouseClick(Tree->viewport(), Qt::LeftButton, {}, cellA);  // second click on the focused cell edits
  ASSERT_TRUE(Tree->IsEditing());
  // The editor is a child of the viewport and has taken the focus inside it. The cast gives null
  // for another kind of widget, which the assertion then catches.
  auto* edit = qobject_cast<QLineEdit*>(Tree->viewport()->focusWidget());
  ASSERT_NE(edit, nullptr);
  // The typed "z" replaces "a/0" as a whole: the name expected after Return is "z", not "a/0z".
  QTest::keyClicks(edit, QStringLiteral("z"));
  QTest::keyClick(edit, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(Tree->IsEditing());
  EXPECT_EQ(Helper->Data(a)->Name, QStringLiteral("z"));
  QTest::keyClick(Tree.get(), Qt::Key_Down);
  const QRect cellB1 = Tree->GetDisplayRect(b, 1);
  QTest::mouseClick(Tree->viewport(), Qt::LeftButton, {}, TmyVTreePainter::GetButtonRect(cellB1).center());
  QTest::mouseDClick(Tree->viewport(), Qt::LeftButton, {}, cellB1.topLeft() + QPoint(3, 3));
  // Ten pixels into the section keeps the point away from the edge, where a press would start a
  // resize instead of a header click.
  const QPoint head(Tree->Header()->sectionViewportPosition(0) + 10, 5);
  QTest::mouseClick(Tree->Header()->viewport(), Qt::LeftButton, {}, head);
  QTest::mouseDClick(Tree->Header()->viewport(), Qt::LeftButton, {}, head);
  // Forces an immediate paint, so the drawing callbacks have run by the time the list is checked.
  Tree->viewport()->repaint();
  QApplication::processEvents();
  EXPECT_EQ(Tree->GetFirst(), b);  // "b" sorted before "z" by the header click
  // These strings must match the names passed to once. A new callback needs both a handler above
  // and an entry here, and each missing name is reported separately.
  const QStringList all = {"GetText", "GetHint", "FocusChanged", "CompareNodes", "NewText", "BeforeCellPaint",
                           "AfterCellPaint", "HeaderDrawQueryElements", "ruvoOnAdvancedHeaderDraw", "GetImageIndex",
                           "PaintText", "InitNode", "CreateEditor", "Editing", "MeasureItem", "KeyDown", "MouseUp",
                           "Click", "DblClick", "HeaderClick", "HeaderDblClick", "GetEditType", "EditButtonClick",
                           "InnerHeightChanged"};
  for (const QString& name : all) EXPECT_TRUE(fired.contains(name)) << name.toStdString();
  // Left to the fixture, the tree would go only after this body has returned, when fired and once
  // no longer exist.
  Tree.reset();  // the callbacks above use this test's locals
}

TEST_F(TreeFixture, FloatCellCommitsOnTabAndWritesOnlyWhenChanged) {
  Columns({0, 0});
  Tree->SetMiscOptions(Tree->MiscOptions() + toEditable);
  Tree->SetSelectionOptions(Tree->SelectionOptions() + toExtendedFocus);
  Tree->ZEQ_EditOnKey = true;
  QStringList written;
  // Only records the text and leaves the item unchanged, so the cell still says "n/1" when the
  // second edit starts.
  Tree->OnNewText = [&](TmyVTree*, PVirtualNode, int, const QString& S) { written << S; };
  Tree->OnCreateEditor = [](TmyVTree* T, PVirtualNode N, int C, IVTEditLinkPtr& L) {
    L = std::make_shared<TTreeEditSimple>(T->Text(N, C), ecFloat);
  };
  PVirtualNode n = Add(QStringLiteral("n"));
  Show();
  Tree->setFocus();
  // Node and column are both focused, because a typed key opens the editor in the focused cell.
  Helper->FocusNode(n, true);
  Tree->SetFocusedColumn(1);
  // Unchanged: Tab ends the edit without writing.
  ASSERT_TRUE(Tree->EditNode(n, 1));
  auto* edit = qobject_cast<QLineEdit*>(Tree->viewport()->focusWidget());
  ASSERT_NE(edit, nullptr);
  // The float editor shows the cell's text as it is, even though "n/1" is not a number.
  EXPECT_EQ(edit->text(), QStringLiteral("n/1"));
  QTest::keyClick(edit, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_FALSE(Tree->IsEditing());
  EXPECT_TRUE(written.isEmpty());
  // Typing a digit starts the edit with that digit; the symbol bar sits below
  // the edit and inserts at the caret; Tab commits.
  QTest::keyClick(Tree.get(), Qt::Key_5, Qt::NoModifier);
  ASSERT_TRUE(Tree->IsEditing());
  edit = qobject_cast<QLineEdit*>(Tree->viewport()->focusWidget());
  ASSERT_NE(edit, nullptr);
  // The digit takes the place of "n/1" instead of being added to it, and the caret stands behind
  // it, ready for more.
  EXPECT_EQ(edit->text(), QStringLiteral("5"));
  EXPECT_EQ(edit->cursorPosition(), 1);
  TFloatToolBarA* bar = nullptr;
  // A bar from the first edit may still be among the children, so the visible one is picked.
  for (TFloatToolBarA* b : Tree->viewport()->findChildren<TFloatToolBarA*>())
    if (b->isVisible()) bar = b;
  ASSERT_NE(bar, nullptr);
  // bottom() is the last row inside the edit, so adding 2 leaves one free row between them: an
  // edit over rows 20 to 39 puts the bar at 41.
  EXPECT_EQ(bar->y(), edit->geometry().bottom() + 2);
  EXPECT_EQ(bar->x(), edit->x());
  // With the caret in front, the sign has to land before the digit; a button that appended its
  // symbol would give the reverse order.
  edit->setCursorPosition(0);
  QTest::mouseClick(bar->Buttons()[1], Qt::LeftButton);
  EXPECT_EQ(edit->text(), QStringLiteral("\u00B15"));
  QTest::keyClick(edit, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_FALSE(Tree->IsEditing());
  // Holds a single entry for two edits, since the first one ended unchanged and wrote nothing.
  EXPECT_EQ(written, QStringList{QStringLiteral("\u00B15")});
  // A space neither edits nor reaches the tree.
  QTest::keyClick(Tree.get(), Qt::Key_Space);
  EXPECT_FALSE(Tree->IsEditing());
}

TEST_F(TreeFixture, EditorKeysAndMemoPlacement) {
  Columns({0});
  Tree->SetMiscOptions(Tree->MiscOptions() + toEditable);
  TTreeEditClass kind = ecMemo;
  Tree->OnCreateEditor = [&](TmyVTree* T, PVirtualNode N, int C, IVTEditLinkPtr& L) {
    L = std::make_shared<TTreeEditSimple>(T->Text(N, C), kind);
  };
  PVirtualNode last = nullptr;
  // Forty rows in a tree 300 pixels high put the last one near the lower edge, with too little
  // room beneath it for a memo of 100 pixels.
  for (int i = 0; i < 40; ++i) last = Add(QStringLiteral("r%1").arg(i));
  Show();
  Helper->FocusNode(last, true);
  ASSERT_TRUE(Tree->EditNode(last, 0));
  QWidget* memo = Tree->viewport()->focusWidget();
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->height(), 100);
  // The memo is moved up until it ends exactly at the viewport's lower edge. In a viewport 280
  // pixels high it would cover rows 180 to 279.
  EXPECT_EQ(memo->geometry().bottom() + 1, Tree->viewport()->height());
  QTest::keyClick(memo, Qt::Key_Return);  // stays in the memo
  QApplication::processEvents();
  EXPECT_TRUE(Tree->IsEditing());
  // Since Return belongs to the memo's text, Escape is the key used to end this edit.
  QTest::keyClick(memo, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(Tree->IsEditing());
}


// In a dialog: Return in a cell editor commits the cell and stays in the
// tree, also when the tree's key handler ends the edit itself (as the data
// trees do to move on); Return with no editor open reaches the dialog's
// default button.
TEST(TreeGridInDialog, ReturnInACellEditorNeverReachesTheDefaultButton) {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  // Owned by the dialog, which deletes it. The helper is declared later and is therefore destroyed
  // before the tree.
  auto* tree = new TmyVTree(&dialog);
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  layout->addWidget(tree);
  layout->addWidget(ok);
  ok->setDefault(true);
  int okClicks = 0;
  // The click is only counted. Nothing closes the dialog, so it is still open for the second run.
  QObject::connect(ok, &QPushButton::clicked, &dialog, [&okClicks] { ++okClicks; });
  TMyVTreeHelper<TItem> helper(tree, true);
  tree->OnGetText = [&helper](TmyVTree*, PVirtualNode N, int, TVSTTextType, QString& S) {
    S = helper.Data(N) ? helper.Data(N)->Name : QString();
  };
  tree->OnNewText = [&helper](TmyVTree*, PVirtualNode N, int, const QString& S) { helper.Data(N)->Name = S; };
  tree->SetMiscOptions(tree->MiscOptions() + toEditable);
  // Both runs use the same tree. The second adds another node and edits that one, so the text
  // typed in the first run does not matter.
  for (bool endsItself : {false, true}) {
    SCOPED_TRACE(endsItself);
    tree->OnKeyDown = [tree, endsItself](QObject*, int& Key, Qt::KeyboardModifiers) {
      // Ends the edit while Return is still being handled. The same key press must not then be
      // taken for one without an open editor and passed on to the default button.
      if (endsItself && Key == Qt::Key_Return && tree->IsEditing()) tree->EndEditNode();
    };
    PVirtualNode n = helper.AddData(new TItem(QStringLiteral("a")), nullptr);
    ctltest::Show(&dialog);
    QApplication::processEvents();
    helper.FocusNode(n, true);
    // The tree has no columns, so the node itself is edited, with NoColumn in place of a column
    // index.
    ASSERT_TRUE(tree->EditNode(n, NoColumn));
    auto* edit = qobject_cast<QLineEdit*>(tree->viewport()->focusWidget());
    ASSERT_NE(edit, nullptr);
    // Selecting the old text makes the typed word replace it, so the name must become exactly
    // "typed".
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("typed"));
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(tree->IsEditing());
    EXPECT_EQ(helper.Data(n)->Name, QStringLiteral("typed"));
    EXPECT_EQ(okClicks, 0);
    // no editor open: Return is the dialog's
    QTest::keyClick(tree, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(okClicks, 1);
    // Back to zero, so that the next run can again expect no click after the first Return and one
    // after the second.
    okClicks = 0;
  }
  // The handlers refer to the helper and, through it, to its nodes. They are removed here because
  // the helper is destroyed first, and the tree must not call them while the dialog takes it down.
  tree->OnKeyDown = nullptr;
  tree->OnGetText = nullptr;
  tree->OnNewText = nullptr;
}
