// The current row of the tree grid: the focused row is the row painted
// highlighted, whatever hid, showed, sorted or selected rows before, and a
// hidden row never holds the focus. Every list of the program builds on it.

#include <QApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "ControlsTestUtil.h"
#include "controls/tree/VTree.h"
#include "controls/tree/VTreeHelper.h"

using namespace morv;

namespace {

struct TRowItem : TObject {
  explicit TRowItem(QString AName) : Name(std::move(AName)) {}
  QString Name;
};

// Five rows a..e, one column; the focus reported by the tree's callback is
// what a page's commands read.
struct TreeCurrentRowTest : ::testing::Test {
  void SetUp() override {
    Helper.reset();  // the helper lets go of its tree first
    Tree = std::make_unique<TmyVTree>();
    Tree->resize(300, 300);
    Tree->OnGetText = [this](TmyVTree*, PVirtualNode N, int, TVSTTextType, QString& S) {
      S = Helper->Data(N) ? Helper->Data(N)->Name : QString();
    };
    Tree->OnCompareNodes = [this](TmyVTree*, PVirtualNode A, PVirtualNode B, int, int& R) {
      R = Helper->Data(A)->Name.compare(Helper->Data(B)->Name);
    };
    Tree->OnFocusChanged = [this](TmyVTree*, PVirtualNode N, int) { Reported = N ? Helper->Data(N)->Name : QString(); };
    Tree->SetSelectionOptions(Tree->SelectionOptions() + toFullRowSelect);
    Helper = std::make_unique<TMyVTreeHelper<TRowItem>>(Tree.get(), true);
    for (const char* n : {"a", "b", "c", "d", "e"}) Helper->AddData(new TRowItem(QString::fromLatin1(n)));
    ctltest::Show(Tree.get());
    QApplication::processEvents();
  }
  PVirtualNode Row(const char* AName) const {
    for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNext(n))
      if (Helper->Data(n)->Name == QLatin1String(AName)) return n;
    return nullptr;
  }
  void Click(const char* AName, Qt::KeyboardModifiers AModifiers = {}) {
    const QRect r = Tree->GetDisplayRect(Row(AName), 0);
    ASSERT_FALSE(r.isEmpty()) << AName;
    QTest::mouseClick(Tree->viewport(), Qt::LeftButton, AModifiers, r.center());
    QApplication::processEvents();
  }
  void Hide(std::initializer_list<const char*> ANames, bool AHidden = true) {
    Tree->BeginUpdate();
    for (const char* n : ANames) Tree->SetFiltered(Row(n), AHidden);
    Tree->EndUpdate();
    QApplication::processEvents();
  }
  // The rows painted highlighted (the view's selection), in shown order.
  QString Highlighted() const {
    QString out;
    for (PVirtualNode n = Tree->GetFirstVisible(); n; n = Tree->GetNextVisible(n))
      if (Tree->selectionModel()->isRowSelected(Tree->ShownRow(n), QModelIndex())) out += Helper->Data(n)->Name;
    return out;
  }
  QString Focused() const { return Tree->FocusedNode() ? Helper->Data(Tree->FocusedNode())->Name : QString(); }

  std::unique_ptr<TmyVTree> Tree;
  std::unique_ptr<TMyVTreeHelper<TRowItem>> Helper;
  QString Reported;
};

TEST_F(TreeCurrentRowTest, TheHighlightedRowIsTheFocusedRowAfterEverySequence) {
  struct Case {
    const char* name;
    std::function<void(TreeCurrentRowTest&)> steps;
    const char* current;  // focused, reported and the only row highlighted
  };
  const Case cases[] = {
      {"a search hides the row and is cleared",
       [](TreeCurrentRowTest& T) {
         T.Hide({"a", "b", "c", "e"});
         T.Hide({"a", "b", "c", "e"}, false);
       },
       "d"},
      {"a search hides every row but the one before",
       [](TreeCurrentRowTest& T) {
         T.Hide({"c", "d", "e"});
         T.Hide({"c", "d", "e"}, false);
       },
       "b"},
      {"rows hidden one by one and shown again before the event loop turns",
       [](TreeCurrentRowTest& T) {
         for (const char* n : {"c", "d"}) T.Tree->SetVisible(T.Row(n), false);
         for (const char* n : {"c", "d"}) T.Tree->SetVisible(T.Row(n), true);
       },
       "c"},
      {"rows hidden one by one, the event loop turns",
       [](TreeCurrentRowTest& T) {
         for (const char* n : {"c", "d"}) T.Tree->SetVisible(T.Row(n), false);
         QApplication::processEvents();
         for (const char* n : {"c", "d"}) T.Tree->SetVisible(T.Row(n), true);
       },
       "e"},
      {"hidden, shown, then sorted the other way",
       [](TreeCurrentRowTest& T) {
         T.Hide({"c"});
         T.Hide({"c"}, false);
         T.Tree->SortTree(0, sdDescending);
       },
       "d"},
      {"a Ctrl+click on the highlighted row", [](TreeCurrentRowTest& T) { T.Click("c", Qt::ControlModifier); }, "c"},
      {"the page focuses another row", [](TreeCurrentRowTest& T) { T.Tree->SetFocusedNode(T.Row("e")); }, "e"},
      {"the page focuses a hidden row, which is shown then",
       [](TreeCurrentRowTest& T) {
         T.Hide({"a"});
         T.Tree->SetFocusedNode(T.Row("a"));
         EXPECT_EQ(T.Highlighted(), QString());
         T.Hide({"a"}, false);
       },
       "a"},
      {"the page selects another row", [](TreeCurrentRowTest& T) { T.Tree->SetSelected(T.Row("b"), true); }, "b"},
      {"the page clears the selection", [](TreeCurrentRowTest& T) { T.Tree->ClearSelection(); }, "c"},
      {"every row hidden and shown again",
       [](TreeCurrentRowTest& T) {
         T.Hide({"a", "b", "c", "d", "e"});
         T.Hide({"a", "b", "c", "d", "e"}, false);
       },
       ""},
      // a deletion hands the focus to the row the user sees below, else above
      {"the row deleted", [](TreeCurrentRowTest& T) { T.Tree->DeleteNode(T.Row("c")); }, "d"},
      {"sorted the other way, the row deleted",
       [](TreeCurrentRowTest& T) {
         T.Tree->SortTree(0, sdDescending);
         T.Tree->DeleteNode(T.Row("c"));
       },
       "b"},
      {"the row below hidden, the row deleted",
       [](TreeCurrentRowTest& T) {
         T.Hide({"d"});
         T.Tree->DeleteNode(T.Row("c"));
       },
       "e"},
      {"the rows below hidden, the row deleted",
       [](TreeCurrentRowTest& T) {
         T.Hide({"d", "e"});
         T.Tree->DeleteNode(T.Row("c"));
       },
       "b"},
      {"every other row hidden, the row deleted",
       [](TreeCurrentRowTest& T) {
         T.Hide({"a", "b", "d", "e"});
         T.Tree->DeleteNode(T.Row("c"));
       },
       ""},
      {"another row deleted", [](TreeCurrentRowTest& T) { T.Tree->DeleteNode(T.Row("d")); }, "c"},
  };
  for (const Case& c : cases) {
    SetUp();
    Click("c");
    ASSERT_EQ(Highlighted(), QStringLiteral("c")) << c.name;
    c.steps(*this);
    QApplication::processEvents();
    EXPECT_EQ(Focused(), QLatin1String(c.current)) << c.name;
    EXPECT_EQ(Reported, QLatin1String(c.current)) << c.name;
    EXPECT_EQ(Highlighted(), QLatin1String(c.current)) << c.name;
  }
}

// With several rows highlighted (the welder tree), a hidden row lets go of
// its highlight: shown again it is not taken for part of the selection.
TEST_F(TreeCurrentRowTest, AHiddenRowOfASelectionComesBackPlain) {
  Tree->SetSelectionOptions(Tree->SelectionOptions() + toMultiSelect);
  Click("b");
  Click("d", Qt::ControlModifier);
  ASSERT_EQ(Highlighted(), QStringLiteral("bd"));
  Hide({"b"});
  Hide({"b"}, false);
  EXPECT_EQ(Highlighted(), QStringLiteral("d"));
  EXPECT_EQ(Tree->SelectedCount(), 1);
  // the focused row hidden: the focus moves on and is highlighted
  Hide({"d"});
  EXPECT_EQ(Focused(), QStringLiteral("e"));
  EXPECT_EQ(Highlighted(), QStringLiteral("e"));
  // the focused row deleted: its neighbour on the screen takes focus and highlight
  Tree->SortTree(0, sdDescending);
  Tree->DeleteNode(Row("e"));
  QApplication::processEvents();
  EXPECT_EQ(Focused(), QStringLiteral("c"));
  EXPECT_EQ(Highlighted(), QStringLiteral("c"));
}

}  // namespace
