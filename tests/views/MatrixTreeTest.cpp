// The matrix trees: rows and columns from a field catalogue, states, texts,
// editing, the Enter key, decorations, notices, the side panel and the height.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTest>
#include <pugixml.hpp>

#include "controls/tree/VTree.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/node/BaseItem.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/Settings.h"
#include "framework/Tasks.h"
#include "lang/LanguageData.h"
#include "support/TestSupport.h"
#include "views/Look.h"
#include "views/lookup/LookUpDlg.h"
#include "views/matrix/MatrixTreeColData.h"
#include "views/matrix/MatrixTreeRowData.h"
#include "MatrixTreeSupport.h"

using namespace morv;

namespace {

// The fixture catalogue, loaded once.
TMatrix& Fix() {
  // The lambda runs on the first call only. The matrix is never deleted, so the entries that nodes
  // and trees point to stay valid through all tests.
  static TMatrix* m = [] {
    auto* matrix = new TMatrix(QStringLiteral("MatrixTreeFix"));
    QFile f(morvtest::TestDataDir() + QStringLiteral("/MatrixTreeFix.xml"));
    // EXPECT is used here because the ASSERT macros return without a value, which does not compile
    // in a lambda that returns a pointer.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    static pugi::xml_document doc;
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(doc.load_buffer(bytes.constData(), std::size_t(bytes.size())));
    TMatrixLoader::LoadMatrixFromXMLNode(matrix->Root(), doc.document_element());
    return matrix;
  }();
  return *m;
}
TMatrixItem* Root() { return Fix().Root(); }

using matrixtreetest::Build;

// Returns a pass without a parent, which the caller must own or add to a list. Build has to run
// first, since ValueD looks up nodes that must already exist. Mode "1" leaves "Current" enabled,
// while "2" disables it; several tests switch between the two.
TBaseItem* NewPass(const QString& AProcedure, const QString& AMode = QStringLiteral("1")) {
  auto* pass = new TBaseItem(nullptr, QStringLiteral("Pass"));
  Build(pass, Root());
  pass->ValueD(QStringLiteral("Procedure"))->SetSilent(AProcedure);
  pass->ValueD(QStringLiteral("Mode"))->SetSilent(AMode);
  pass->ValueD(QStringLiteral("Current"))->SetSilent(QStringLiteral("120"));
  pass->ValueD(QStringLiteral("Shape"))->SetSilent(QStringLiteral("vaRect"));
  pass->ValueD(QStringLiteral("StromVer/Grund"))->SetSilent(QStringLiteral("80"));
  pass->ValueD(QStringLiteral("StromVer/Impuls"))->SetSilent(QStringLiteral("160"));
  return pass;
}

std::unique_ptr<TItemList> NewPasses(int ACount) {
  auto list = std::make_unique<TItemList>(nullptr, QStringLiteral("Passes"));
  // The procedure number doubles as a mark of the item: three passes carry "141", "142" and "143",
  // so a test can read their order from the texts.
  for (int i = 0; i < ACount; ++i) list->Add(NewPass(QString::number(141 + i)));
  return list;
}

// A stand-in for the catalogue pickers: records the node it was called with.
class TPickerCaller : public TObject, public ITaskBool {
 public:
  // Keeps both arguments for the test to look at and reports success. The objects are only
  // recorded, not owned.
  bool ExecuteTaskBool(const QString& ATask, TObject* AObj) override {
    Task = ATask;
    Calls << AObj;
    return true;
  }
  QString Task;
  QList<TObject*> Calls;
};

class MatrixTreeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadLanguageData(QStringLiteral("en"), QStringLiteral("none")); }

  // The row of the entry named APath in a column-data tree.
  static PVirtualNode Row(TffMatrixTreeColData& ATree, const QString& APath) {
    // Goes through the nodes in tree order and compares whole paths, so a nested entry needs its
    // parent's name too, as in "StromVer/Grund". Returns null if there is no such row.
    for (PVirtualNode n = ATree.Tree->GetFirst(); n; n = ATree.Tree->GetNext(n))
      if (ATree.GetDataName(n) == APath) return n;
    return nullptr;
  }
  // Compares the entry's own name without a path, so "Grund" is enough for a nested entry. The
  // result is -1 if the entry has no column.
  static int Col(TffMatrixTreeRowData& ATree, const QString& ADataName) {
    for (int c = 0; c < ATree.Tree->Header()->Count(); ++c)
      if (auto* item = ATree.GetMatrixItem(nullptr, c); item && item->GetDataName() == ADataName) return c;
    return -1;
  }
  static void Focus(TffMatrixTreeBase& ATree, PVirtualNode ANode, int AColumn) {
    // The column is set before the node, so whatever reacts to the new node already finds the
    // right column.
    ATree.Tree->SetFocusedColumn(AColumn);
    ATree.Tree->SetFocusedNode(ANode);
  }
};

// ------------------------------------------------------------ look and painters

TEST_F(MatrixTreeTest, TreeLookHeaderHeightsAndEditOptions) {
  // One set of look types with the header height and the options expected from it.
  struct Case {
    TMorvTreeLookTypes Types;
    int Header;
    bool EditOnClick;
    bool ShowRoot;
  };
  const Case cases[] = {
      {{ltRowData, ltWPS}, 40, false, false}, {{ltRowData}, 60, false, false}, {{ltWelder}, 68, false, true},
      {{ltColData, ltEditable}, 30, true, true}, {{ltPQR, ltEditable}, 40, true, false},
  };
  for (const Case& c : cases) {
    TmyVTree tree;
    // The look also sets column widths, so the column must exist before InitTreeLook for the check
    // of 250 to have something to measure.
    tree.Header()->Add();
    TMorvLook::InitTreeLook(&tree, c.Types);
    EXPECT_EQ(tree.Header()->Height(), c.Header);
    // In these cases editing on click and on a key go together, and both come with ltEditable.
    EXPECT_EQ(tree.MiscOptions().Contains(toEditOnClick), c.EditOnClick);
    EXPECT_EQ(tree.ZEQ_EditOnKey, c.EditOnClick);
    // Rows of different heights belong to the column-data look, where a single row can hold a memo
    // of several lines.
    EXPECT_EQ(tree.MiscOptions().Contains(toVariableNodeHeight), c.Types.Contains(ltColData));
    EXPECT_EQ(tree.PaintOptions().Contains(toShowRoot), c.ShowRoot);
    EXPECT_EQ(tree.Header()->Column(0)->Width(), 250);
    EXPECT_EQ(tree.DefaultNodeHeight(), 22);
  }
}

TEST_F(MatrixTreeTest, CurrentProgrammeShowsEnabledValuesSideBySide) {
  std::unique_ptr<TBaseItem> pass(NewPass("141"));
  TBaseData* strom = pass->DataD(QStringLiteral("StromVer"));
  // No tree works out the states here, so each child is enabled by hand; StromLayout leaves out
  // values that are not enabled.
  for (TBaseData* v : strom->ChildDatas()) v->GUIStates().SetStates({TGUIState::gsEnable});
  // "Start" and "Anstieg" have no data: they leave no gap
  const QFont font;
  const QFontMetrics fm(font);
  // The layout is worked out from the cell's rectangle. With its corner at (10, 100) the first
  // image starts 2 pixels in at (12, 102) and is 14 wide, so its text begins one pixel after it at
  // 12 + 14 + 1 = 27.
  const auto parts = TMorvTreePainter::StromLayout(strom, QRect(10, 100, 300, 22), fm);
  ASSERT_EQ(parts.size(), 2);
  EXPECT_EQ(parts[0].ImageIndex, 2);
  EXPECT_EQ(parts[0].ImageRect, QRect(12, 102, 14, 14));
  EXPECT_EQ(parts[0].TextPos, QPoint(27, 103));
  EXPECT_EQ(parts[1].ImageIndex, 3);
  // The second image follows 5 pixels after the end of the first text, "80", whose width depends
  // on the font and is therefore measured.
  EXPECT_EQ(parts[1].ImageRect.left(), 27 + fm.horizontalAdvance(QStringLiteral("80")) + 5);
  // a disabled value is left out; no programme draws nothing
  pass->ValueD(QStringLiteral("StromVer/Grund"))->GUIStates().SetStates({});
  // Only "Impuls" is left, as "Grund" has just lost its enabled state.
  EXPECT_EQ(TMorvTreePainter::StromLayout(strom, QRect(0, 0, 300, 22), fm).size(), 1);
  EXPECT_TRUE(TMorvTreePainter::StromLayout(nullptr, QRect(0, 0, 300, 22), fm).isEmpty());
  for (int i = 0; i < TStromImages::Count; ++i) EXPECT_FALSE(TStromImages::Image(i).pixmap(14).isNull()) << i;
}

// ------------------------------------------------------------ column-data tree

TEST_F(MatrixTreeTest, ColumnDataRowsColumnsAndWidths) {
  // Walks one tree through its kinds of data in turn: no data, a single object, another one, a
  // deleted one, a list and null. Each step starts from the columns that the step before left
  // behind.
  TffMatrixTreeColData tree;
  tree.LoadMatrix(Root(), QStringLiteral("E"));
  // the entry of an unknown level hides its whole subtree, its level-1 child too
  EXPECT_FALSE(Row(tree, "Odd"));
  EXPECT_FALSE(Row(tree, "Odd/OddChild"));
  ASSERT_TRUE(Row(tree, "StromVer/Grund"));
  EXPECT_TRUE(tree.Tree->MultiLine(Row(tree, "Note")));

  std::unique_ptr<TBaseItem> single(NewPass("141"));
  tree.SetData(single.get());
  // Column 0 holds the captions and each object adds one column, so a single object makes two and
  // a list of three makes four.
  ASSERT_EQ(tree.Tree->Header()->Count(), 2);
  // the value column of a single object fills the grid beside the captions
  EXPECT_EQ(tree.Tree->Header()->AutoSizeIndex(), 1);
  EXPECT_TRUE(tree.Tree->Header()->Options().Contains(hoAutoResize));
  // The caption column cannot take the focus, so it stays out of cell editing.
  EXPECT_FALSE(tree.Tree->Header()->Column(0)->Options().Contains(coAllowFocus));
  EXPECT_EQ(tree.GetCellData(Row(tree, "StromVer/Grund"), 1), single->DataD("StromVer/Grund"));
  EXPECT_EQ(tree.Tree->Text(Row(tree, "Procedure"), 1), "141");
  EXPECT_EQ(tree.Tree->Text(Row(tree, "Procedure"), 0), "Procedure");
  // a second single object takes the first one's place
  std::unique_ptr<TBaseItem> other(NewPass("111"));
  tree.SetData(other.get());
  ASSERT_EQ(tree.Tree->Header()->Count(), 2);
  EXPECT_EQ(tree.GetColData(1), other.get());
  // a column does not outlive its object
  other.reset();
  // The column forgets its object at once, but the column itself goes only when events are
  // processed. Between the two GetColData must give null and not the deleted object.
  EXPECT_EQ(tree.GetColData(1), nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(tree.Tree->Header()->Count(), 1);

  auto list = NewPasses(3);
  tree.SetData(list.get());
  ASSERT_EQ(tree.Tree->Header()->Count(), 4);
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(tree.Tree->Header()->Column(c)->Width(), 250);
  EXPECT_FALSE(tree.Tree->Header()->Options().Contains(hoAutoResize)) << "a list's columns keep their widths";
  // an item added at position 1 gets grid column 2 and the focus
  auto* added = NewPass("136");
  list->Insert(added, 1);
  ASSERT_EQ(tree.Tree->Header()->Count(), 5);
  EXPECT_EQ(tree.GetColData(2), added);
  EXPECT_EQ(tree.Tree->FocusedColumn(), 2);
  list->Delete(added);
  EXPECT_EQ(tree.Tree->Header()->Count(), 4);
  // The columns to the right have moved back, so grid column 2 shows list item 1 again.
  EXPECT_EQ(tree.GetColData(2), list->ItemData(1));
  tree.SetData(nullptr);
  // Without data only the caption column remains.
  EXPECT_EQ(tree.Tree->Header()->Count(), 1);
}

TEST_F(MatrixTreeTest, StatesFollowTheParentAndTheFilterHidesRowsWithoutEnabledCells) {
  TffMatrixTreeColData tree;
  tree.LoadMatrix(Root(), QStringLiteral("E"));
  auto list = NewPasses(2);
  tree.SetData(list.get());
  TBaseData* pass = list->ItemData(0);
  // The passes were made with Mode "1", which enables "Current".
  EXPECT_TRUE(tree.DataEnabled(pass->DataD("Current")));
  EXPECT_EQ(pass->DataD("Shape")->GUILookupCode(), "xl_Shape_LUV-D");
  EXPECT_TRUE(pass->DataD("Procedure")->GUIStates().States().contains(TGUIState::gsEdit));
  EXPECT_TRUE(pass->DataD("Gas")->GUIStates().States().contains(TGUIState::gsButton));
  EXPECT_TRUE(tree.Tree->IsFiltered(Row(tree, "Hidden")));

  // "Mode" 2 disables what depends on it in both passes: the row of "Current" goes
  for (TBaseData* p : {list->ItemData(0), list->ItemData(1)}) p->ValueD("Mode")->SetSilent("2");
  // SetSilent does not recalculate the tree, so the states are brought up to date by an explicit
  // call.
  tree.UpdateDataState();
  EXPECT_FALSE(tree.DataEnabled(pass->DataD("Current")));
  // The row is filtered and not removed, so Row still finds it and its cell can be asked for its
  // text.
  EXPECT_TRUE(tree.Tree->IsFiltered(Row(tree, "Current")));
  EXPECT_EQ(tree.Tree->Text(Row(tree, "Current"), 1), "");
  // a value without an entry shows "????"
  pass->DataD("Current")->SetMaItem(nullptr);
  EXPECT_EQ(tree.GetCellText(pass->DataD("Current"), false, false, false), "????");
}

// ------------------------------------------------------------ editing

TEST_F(MatrixTreeTest, ProgrammeCellIsEditedAsItsBaseCurrentWhileThatIsNotOfferedAlone) {
  TffMatrixTreeColData tree;
  tree.LoadMatrix(Root(), QStringLiteral("E"));
  std::unique_ptr<TBaseItem> pass(NewPass("141"));
  tree.SetData(pass.get());
  PVirtualNode strom = Row(tree, "StromVer");
  // "Grund" enabled: the programme cell is not edited
  EXPECT_TRUE(tree.DataEnabled(pass->DataD("StromVer/Grund")));
  EXPECT_FALSE(tree.TreeEditing(strom, 1));
  // "Grund" disabled: the cell is edited, and the text goes into "Grund"
  pass->ValueD("Mode")->SetSilent("2");
  tree.UpdateDataState();
  EXPECT_TRUE(tree.TreeEditing(strom, 1));
  tree.TreeNewText(strom, 1, QStringLiteral("95"));
  // The edit was made on the row of "StromVer", yet the text arrives in its child "Grund".
  EXPECT_EQ(pass->ValueD("StromVer/Grund")->GetS(), "95");
}

TEST_F(MatrixTreeTest, WhatAnEditStores) {
  TffMatrixTreeColData tree;
  tree.LoadMatrix(Root(), QStringLiteral("E"));
  std::unique_ptr<TBaseItem> pass(NewPass("141"));
  tree.SetData(pass.get());
  struct Case {
    const char* Row;
    const char* Typed;
    const char* Stored;
  };
  // The cases run in order on the same pass. The empty text for "Procedure" comes after "141", so
  // an empty result shows that the value was cleared. For a value with a list, the part before "="
  // is stored without its spaces: "111 = MMA" becomes "111".
  const Case cases[] = {
      {"Procedure", "135=MAG welding", "135"},
      {"Procedure", "111 = MMA", "111"},
      // no "=": the code as typed, not an empty value
      {"Procedure", " 141 ", "141"},
      {"Procedure", "", ""},
      {"Current", "150", "150"},
      {"Current", "", ""},
      {"Note", "line 1\nline 2", "line 1\nline 2"},
  };
  for (const Case& c : cases) {
    tree.TreeNewText(Row(tree, c.Row), 1, QString::fromUtf8(c.Typed));
    EXPECT_EQ(pass->ValueD(c.Row)->GetS(), QString::fromUtf8(c.Stored)) << c.Row << " " << c.Typed;
  }
  // the editor kind follows the value
  struct Kind {
    const char* Row;
    TTreeEditClass Class;
  };
  for (const Kind& k : {Kind{"Current", ecFloat}, Kind{"Note", ecMemo}, Kind{"Procedure", ecCombo},
                        Kind{"Shape", ecEdit}}) {
    // TreeCreateEditor hands back a general editor link; the cast reaches EditClass and fails the
    // test if another kind of link was made.
    auto link = std::dynamic_pointer_cast<TTreeEditSimple>(tree.TreeCreateEditor(Row(tree, k.Row), 1));
    ASSERT_TRUE(link) << k.Row;
    EXPECT_EQ(link->EditClass(), k.Class) << k.Row;
  }
  // Captions have no editor.
  EXPECT_FALSE(tree.TreeCreateEditor(Row(tree, "StromVer"), 0));
}

// A memo typed into a cell that holds the file's line-break mark would come
// back changed after a save and a load: the cell refuses it with the message
// of the property pages and the value keeps what it had.
TEST_F(MatrixTreeTest, ACellRefusesATextThatCannotBeStored) {
  // The scripted service collects message boxes in Boxes, so the refusal can be checked without a
  // window that waits for an answer.
  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(dialogs);
  TffMatrixTreeColData tree;
  tree.LoadMatrix(Root(), QStringLiteral("E"));
  std::unique_ptr<TBaseItem> pass(NewPass("141"));
  pass->ValueD(QStringLiteral("Note"))->SetSilent(QStringLiteral("kept"));
  tree.SetData(pass.get());
  tree.resize(600, 400);
  // The search for the memo below goes by isVisible, which is false for a child of a hidden tree.
  tree.show();
  // The expected message comes from the value itself, so the test does not repeat its wording.
  const QString refusal = pass->ValueD(QStringLiteral("Note"))->TextRefusal(QStringLiteral(" #xD "));
  ASSERT_FALSE(refusal.isEmpty());
  // The refused text comes first and an allowed one second, which also proves that the cell can
  // still be edited after a refusal.
  for (const char* typed : {"first #xD second", "first line"}) {
    PVirtualNode note = Row(tree, QStringLiteral("Note"));
    Focus(tree, note, 1);
    ASSERT_TRUE(tree.Tree->EditNode(note, 1));
    QPlainTextEdit* memo = nullptr;
    // An editor from the round before may still be among the children, so only a visible memo
    // counts.
    for (QPlainTextEdit* e : tree.Tree->findChildren<QPlainTextEdit*>())
      if (e->isVisible()) memo = e;
    ASSERT_NE(memo, nullptr);
    // Typing over the selection replaces the old text; otherwise "kept" would remain part of the
    // new one.
    memo->selectAll();
    QTest::keyClicks(memo, QString::fromUtf8(typed));
    // Editing ends in both rounds; a refused text does not hold the cell open.
    EXPECT_TRUE(tree.Tree->EndEditNode());
    if (QByteArray(typed).contains("#xD"))
      EXPECT_EQ(pass->ValueD(QStringLiteral("Note"))->GetS(), QStringLiteral("kept"));
  }
  // Two edits but one box: the allowed text raised no message.
  ASSERT_EQ(dialogs->Boxes.size(), 1);
  EXPECT_EQ(dialogs->Boxes[0].DlgType, mtError);
  EXPECT_EQ(dialogs->Boxes[0].Text, refusal);
  EXPECT_EQ(pass->ValueD(QStringLiteral("Note"))->GetS(), QStringLiteral("first line"));
}

TEST_F(MatrixTreeTest, EnterMovesAlongTheRowOrDownTheColumn) {
  TffMatrixTreeRowData tree;
  tree.LoadMatrix(Root(), QStringLiteral("E"));
  auto list = NewPasses(2);
  tree.SetData(list.get());
  PVirtualNode first = tree.NodeOf(list->ItemData(0));
  PVirtualNode second = tree.NodeOf(list->ItemData(1));
  int last = -1;
  // Columns may stand in another order than their indexes, so the loop goes by position and keeps
  // the index of the last visible one, which is what FocusedColumn uses.
  for (TmyVTreeColumn* c : tree.Tree->Header()->ColumnsInPositionOrder())
    if (c->Visible()) last = c->Index();
  ASSERT_GT(last, 0);
  int key = Qt::Key_Return;

  // along the row: from the last visible column to column 0 of the next row
  Focus(tree, first, last);
  tree.TreeKeyDown(key, Qt::NoModifier);
  EXPECT_EQ(tree.Tree->FocusedNode(), second);
  EXPECT_EQ(tree.Tree->FocusedColumn(), 0);
  // in the last row nothing moves to a next row
  Focus(tree, second, last);
  tree.TreeKeyDown(key, Qt::NoModifier);
  EXPECT_EQ(tree.Tree->FocusedNode(), second);
  EXPECT_EQ(tree.Tree->FocusedColumn(), last);
  // down the column
  tree.SetSelectNext(aeNextNode);
  Focus(tree, first, 1);
  tree.TreeKeyDown(key, Qt::NoModifier);
  EXPECT_EQ(tree.Tree->FocusedNode(), second);
  EXPECT_EQ(tree.Tree->FocusedColumn(), 1);
  // Already in the last row, so Enter stays there.
  tree.TreeKeyDown(key, Qt::NoModifier);
  EXPECT_EQ(tree.Tree->FocusedNode(), second);
}

// ------------------------------------------------------------ decorations and notices

TEST_F(MatrixTreeTest, DecorationsOfTheFocusedColumn) {
  TffMatrixTreeColData tree;
  tree.LoadMatrix(Root(), QStringLiteral("E"));
  std::unique_ptr<TBaseItem> pass(NewPass("141"));
  tree.SetData(pass.get());
  // Decorations depend on the focused column and not on the focused row: the focus stays on
  // "Procedure" while the loop asks for other rows of column 1.
  Focus(tree, Row(tree, "Procedure"), 1);
  struct Case {
    const char* Row;
    bool Button;
    const char* Icon;
    bool World;
  };
  const Case cases[] = {
      {"Procedure", false, "pencil", false},
      // the stored text is a code of its list: it will be translated
      {"Shape", false, "book_edit", true},
      {"Gas", true, "", false},
      {"Calc", false, "linked_value", false},
      // dates show none
      {"Date", false, "", false},
  };
  for (const Case& c : cases) {
    const TCellDecoration d = tree.CellDecoration(Row(tree, c.Row), 1);
    EXPECT_EQ(d.Button, c.Button) << c.Row;
    EXPECT_EQ(d.Icon, QLatin1String(c.Icon)) << c.Row;
    EXPECT_EQ(d.World, c.World) << c.Row;
  }
  // The text is no code of the list now, so the mark for a translated text goes.
  pass->ValueD("Shape")->SetSilent("free text");
  EXPECT_FALSE(tree.CellDecoration(Row(tree, "Shape"), 1).World);
  // column 0 is not the focused column: nothing there
  EXPECT_TRUE(tree.CellDecoration(Row(tree, "Procedure"), 0).Icon.isEmpty());
}

TEST_F(MatrixTreeTest, OnlyRefilterValuesRecalculateTheTree) {
  TffMatrixTreeColData tree;
  tree.LoadMatrix(Root(), QStringLiteral("E"));
  std::unique_ptr<TBaseItem> pass(NewPass("141"));
  tree.SetData(pass.get());
  // Work still pending from SetData would otherwise be counted among the repaints below.
  tree.Tree->FlushChanges();
  const int runs = tree.CalcGUIStateRuns();
  QList<QPair<int, int>> repainted;
  // Notes the first and last row of each repaint, so a repaint of the whole tree would show as a
  // wider range.
  QObject::connect(tree.Tree->model(), &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& A, const QModelIndex& B) { repainted.append({A.row(), B.row()}); });
  // SetValue sends a notice, unlike SetSilent; "Current" does not steer other entries, so the
  // states need no new run.
  pass->ValueD("Current")->SetValue("130");
  EXPECT_EQ(tree.CalcGUIStateRuns(), runs);
  // the value's row alone is painted again
  const QModelIndex current = tree.Tree->IndexOf(Row(tree, "Current"));
  ASSERT_EQ(repainted.size(), 1);
  EXPECT_EQ(repainted[0], qMakePair(current.row(), current.row()));
  // Other entries depend on "Mode", so this change alone costs exactly one run, with no call of
  // UpdateDataState.
  pass->ValueD("Mode")->SetValue("2");
  EXPECT_EQ(tree.CalcGUIStateRuns(), runs + 1);
  EXPECT_FALSE(tree.DataEnabled(pass->DataD("Current")));
}

TEST_F(MatrixTreeTest, ButtonSquareCallsThePickerWithTheCell) {
  // The environment refers to these objects and the tree to the environment, so they are declared
  // in this order and destroyed in reverse.
  TqorEnvObjects objects;
  TqorEnvironment env{objects};
  TffMatrixTreeColData tree;
  tree.SetEnvironment(&env);
  tree.LoadMatrix(Root(), QStringLiteral("E"));
  std::unique_ptr<TBaseItem> pass(NewPass("141"));
  tree.SetData(pass.get());
  tree.resize(700, 500);
  tree.show();
  tree.Tree->FlushChanges();
  const QRect gas = tree.Tree->GetDisplayRect(Row(tree, "Gas"), 1);
  ASSERT_FALSE(gas.isEmpty());
  // without a picker nothing happens
  tree.TreeClick(QPoint(gas.right() - 2, gas.center().y()));
  TPickerCaller picker;
  // The tree finds the picker in its environment under this name.
  env.RegisterObject(QStringLiteral("ffPluginCaller"), &picker);
  // A click near the left edge misses the square, which sits at the right end of the cell.
  tree.TreeClick(QPoint(gas.left() + 2, gas.center().y()));
  EXPECT_TRUE(picker.Calls.isEmpty());
  tree.TreeClick(QPoint(gas.right() - 2, gas.center().y()));
  ASSERT_EQ(picker.Calls.size(), 1);
  EXPECT_EQ(picker.Calls[0], pass->DataD("Gas"));
  EXPECT_TRUE(picker.Task.isEmpty());
  // a cell without a button does not call it
  const QRect proc = tree.Tree->GetDisplayRect(Row(tree, "Procedure"), 1);
  tree.TreeClick(QPoint(proc.right() - 2, proc.center().y()));
  EXPECT_EQ(picker.Calls.size(), 1);
  // The picker is destroyed before the environment, so it has to be taken out while it still
  // exists.
  env.RemoveObj(&picker);
}

TEST_F(MatrixTreeTest, OnlyTheEnteredTreeKeepsItsFocusedRow) {
  TqorEnvObjects objects;
  TqorEnvironment env{objects};
  TffMatrixTreeColData a, b;
  auto list = NewPasses(1);
  for (TffMatrixTreeColData* t : {&a, &b}) {
    t->SetEnvironment(&env);
    t->LoadMatrix(Root(), QStringLiteral("E"));
    t->SetData(list.get());
    t->SetClearFocusedNodeOnOtherGotFocus(true);
    // Both trees start with a focused row, so the difference after TreeEnter comes from that call
    // alone.
    Focus(*t, Row(*t, "Procedure"), 1);
  }
  // Entering one tree clears the focused row of the other and keeps its own.
  a.TreeEnter();
  EXPECT_TRUE(a.Tree->FocusedNode());
  EXPECT_FALSE(b.Tree->FocusedNode());
  // without the flag a tree keeps its row
  b.SetClearFocusedNodeOnOtherGotFocus(false);
  Focus(b, Row(b, "Procedure"), 1);
  a.TreeEnter();
  EXPECT_TRUE(b.Tree->FocusedNode());
}

TEST_F(MatrixTreeTest, AutomaticHeightAfterLoadAndAfterStateUpdate) {
  TffMatrixTreeColData tree;
  tree.LoadMatrix(Root(), QStringLiteral("E"));
  tree.SetAutoTreeHeight(true);
  std::unique_ptr<TBaseItem> pass(NewPass("141"));
  tree.SetData(pass.get());
  const int rows = tree.Tree->GetInnerHeight();
  // After loading, the tree is exactly as high as its rows; an update of the states adds 10 pixels
  // to that.
  EXPECT_EQ(tree.Tree->height(), rows);
  tree.UpdateDataState();
  EXPECT_EQ(tree.Tree->height(), tree.Tree->GetInnerHeight() + 10);
  tree.SetAutoTreeHeight(false);
  // Switching the automatic height off must also lift the height limit; QWIDGETSIZE_MAX is Qt's
  // value for no limit.
  EXPECT_EQ(tree.Tree->maximumHeight(), QWIDGETSIZE_MAX);
}

TEST_F(MatrixTreeTest, SidePanelOffersTheFocusedValueAndWritesTheChoice) {
  // Declared before the tree, so the panel outlives the tree that is linked to it.
  TffLookUpDlg panel;
  TffMatrixTreeColData tree;
  tree.SetLookupDlg(&panel);
  tree.LoadMatrix(Root(), QStringLiteral("E"));
  std::unique_ptr<TBaseItem> pass(NewPass("141"));
  tree.SetData(pass.get());
  int focusNotices = 0;
  tree.OnFocusChanged = [&](QObject*) { ++focusNotices; };
  Focus(tree, Row(tree, "Shape"), 1);
  EXPECT_EQ(panel.LinkedValue(), pass->ValueD("Shape"));
  // Focus sets a column and a node, so there may be more than one notice; the test asks only for
  // at least one.
  EXPECT_GT(focusNotices, 0);
  // Sets the selection of each row, which leaves "vaCircle" as the only one chosen whatever was
  // selected before.
  for (PVirtualNode n = panel.LookupTree->GetFirst(); n; n = panel.LookupTree->GetNext(n))
    panel.LookupTree->SetSelected(n, panel.NodeData(n)->DataValue == QLatin1String("vaCircle"));
  panel.Accept();
  EXPECT_EQ(pass->ValueD("Shape")->GetS(), "vaCircle");
  // a disabled value binds nothing
  pass->ValueD("Mode")->SetValue("2");
  Focus(tree, Row(tree, "Current"), 1);
  EXPECT_EQ(panel.LinkedValue(), nullptr);
}

TEST_F(MatrixTreeTest, SupportSwitchShowsMatrixNameAndListInCaptions) {
  QTemporaryDir dir;
  // The settings file lies in a temporary folder, so the switch set below leaves no trace after
  // the test.
  TdmSettingsXML settings(dir.filePath(QStringLiteral("morvane.config.xml")));
  TffMatrixTreeColData tree;
  tree.LoadMatrix(Root(), QStringLiteral("E"));
  PVirtualNode shape = Row(tree, "Shape");
  EXPECT_EQ(tree.GetMatrixCaption(shape, false), "Shape");
  XSetter->N(QStringLiteral("Support"))->V(QStringLiteral("SupportString"))->SetS(QStringLiteral("ShowMatrixName"));
  // The caption is followed by the entry's name and its list code. The matrix was not loaded
  // again, so the switch takes effect on the next call.
  EXPECT_EQ(tree.GetMatrixCaption(shape, false), "Shape [Shape] [xl_Shape_LUV-D]");
}

// ------------------------------------------------------------ row-data tree

TEST_F(MatrixTreeTest, RowDataColumnsGroupsAndWidths) {
  TffMatrixTreeRowData tree;
  tree.LoadMatrix(Root(), QStringLiteral("E"));
  EXPECT_EQ(Col(tree, "Hidden"), -1);
  struct Case {
    const char* Name;
    int Group;
  };
  // "Process", "Process", "Electrical", "Electrical", "stop", "Electrical"
  const Case cases[] = {{"Procedure", 1}, {"Mode", 1}, {"Current", 2}, {"Shape", 2}, {"Gas", 0}, {"Date", 1}};
  for (const Case& c : cases) {
    const int col = Col(tree, c.Name);
    ASSERT_GE(col, 0) << c.Name;
    EXPECT_EQ(tree.Tree->Header()->Column(col)->Group, c.Group) << c.Name;
  }
  EXPECT_EQ(tree.Tree->Header()->Column(Col(tree, "Current"))->Width(), 0);
  EXPECT_EQ(tree.Tree->Header()->Column(Col(tree, "Shape"))->Width(), 90);
  EXPECT_EQ(tree.Tree->Header()->Column(Col(tree, "Shape"))->CaptionAlignment(), Qt::AlignHCenter);
  EXPECT_EQ(tree.Tree->Header()->Column(Col(tree, "Procedure"))->GroupName, "Process");
  // an empty list shows the columns whose entries are visible and enabled for the norm
  auto empty = NewPasses(0);
  tree.SetData(empty.get());
  EXPECT_FALSE(tree.Tree->Header()->Column(Col(tree, "Asme"))->Visible());
  EXPECT_TRUE(tree.Tree->Header()->Column(Col(tree, "Procedure"))->Visible());
  // the cells of a sub-entry are found through their parent's name
  auto list = NewPasses(1);
  tree.SetData(list.get());
  EXPECT_EQ(tree.GetCellData(tree.NodeOf(list->ItemData(0)), Col(tree, "Grund")),
            list->ItemData(0)->DataD("StromVer/Grund"));
}

TEST_F(MatrixTreeTest, GroupLineAfterTheLastColumnOfEachHeaderGroup) {
  TffMatrixTreeRowData tree;
  tree.LoadMatrix(Root(), QStringLiteral("E"));
  auto list = NewPasses(2);
  tree.SetData(list.get());
  // Wide enough to bring the columns checked below into the picture, since their lines are read
  // from its pixels.
  tree.resize(1400, 300);
  tree.show();
  tree.Tree->FlushChanges();
  const QImage shot = tree.Tree->viewport()->grab().toImage();
  PVirtualNode row = tree.NodeOf(list->ItemData(0));
  // Reads the pixel in the last column of the cell, at half its height, where a group line would
  // be drawn.
  auto rightEdge = [&](const char* AName) {
    const QRect r = tree.Tree->GetDisplayRect(row, Col(tree, AName));
    return shot.pixelColor(r.right(), r.center().y());
  };
  // "Process" (group 1) ends at "Mode"; "Date" after "stop" is group 1 again but a group of its
  // own, which does not stretch the first one
  EXPECT_EQ(rightEdge("Mode"), QColor(Qt::black));
  // "Procedure" lies inside its group, so no line follows it.
  EXPECT_NE(rightEdge("Procedure"), QColor(Qt::black));
  EXPECT_EQ(rightEdge("Shape"), QColor(Qt::black));
  EXPECT_EQ(rightEdge("Gas"), QColor(Qt::black));
  EXPECT_EQ(rightEdge("Date"), QColor(Qt::black));
  EXPECT_NE(rightEdge("Note"), QColor(Qt::black));
}

TEST_F(MatrixTreeTest, HeaderClickNormLettersAndMultiLineRows) {
  TffMatrixTreeColData tree;
  tree.LoadMatrix(Root(), QStringLiteral("E"));
  auto list = NewPasses(2);
  tree.SetData(list.get());
  tree.TreeHeaderClick(2);
  EXPECT_EQ(tree.Tree->FocusedColumn(), 2);
  tree.TreeHeaderClick(0);
  // A click on the caption header changes nothing; the focus stays in column 2.
  EXPECT_EQ(tree.Tree->FocusedColumn(), 2);
  const int runs = tree.CalcGUIStateRuns();
  // Setting the letters that are already set must not cost a run.
  tree.ChangeEA(tree.EA());
  EXPECT_EQ(tree.CalcGUIStateRuns(), runs);
  tree.ChangeEA(QStringLiteral("A"));
  EXPECT_EQ(tree.EA(), "A");
  EXPECT_EQ(tree.CalcGUIStateRuns(), runs + 1);
  // a memo row is as high as its longest text, plus 10
  auto tall = NewPasses(1);
  // Four lines of text make the row at least four line heights plus 10 pixels high.
  tall->ItemData(0)->ValueD("Note")->SetSilent("a\nb\nc\nd");
  TffMatrixTreeColData other;
  other.LoadMatrix(Root(), QStringLiteral("E"));
  other.SetData(tall.get());
  const int lines4 = other.Tree->MeasuredHeight(Row(other, "Note"));
  EXPECT_GE(lines4, 4 * QFontMetrics(other.Tree->font()).lineSpacing() + 10);
  // Only the memo row grows; a plain row of the same tree keeps the default height.
  EXPECT_EQ(other.Tree->MeasuredHeight(Row(other, "Procedure")), other.Tree->DefaultNodeHeight());
}

TEST_F(MatrixTreeTest, RowDataFollowsListChanges) {
  TffMatrixTreeRowData tree;
  tree.LoadMatrix(Root(), QStringLiteral("E"));
  auto list = NewPasses(3);
  tree.SetData(list.get());
  // Reads the order from the tree and not from the list, so each check below proves that the tree
  // followed the change by itself.
  auto order = [&] {
    QStringList out;
    for (PVirtualNode n = tree.Tree->GetFirst(); n; n = tree.Tree->GetNextSibling(n))
      out << tree.RowObject(n)->ValueD("Procedure")->GetS();
    return out;
  };
  EXPECT_EQ(order(), QStringList({"141", "142", "143"}));
  list->MoveDown(list->ItemData(0));
  EXPECT_EQ(order(), QStringList({"142", "141", "143"}));
  // After the first move "141" is item 1, so moving that item up restores the order.
  list->MoveUp(list->ItemData(1));
  EXPECT_EQ(order(), QStringList({"141", "142", "143"}));
  auto* added = NewPass("15");
  list->Insert(added, 1);
  EXPECT_EQ(order(), QStringList({"141", "15", "142", "143"}));
  // A new item takes the focus in this tree too, here as a row.
  EXPECT_EQ(tree.Tree->FocusedNode(), tree.NodeOf(added));
  list->Delete(added);
  EXPECT_EQ(order(), QStringList({"141", "142", "143"}));
  // The list passes its focused item on to the tree, without a call to the tree itself.
  list->SetFocusedData(list->ItemData(2));
  EXPECT_EQ(tree.Tree->FocusedNode(), tree.NodeOf(list->ItemData(2)));
}

}  // namespace
