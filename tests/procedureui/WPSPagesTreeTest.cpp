// The data trees of the WPS window: the part trees with their button cells
// and pickers, and the pass table.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "data/catalogue/Matrix.h"
#include "data/io/AllData.h"
#include "data/node/DataUtils.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "procedures/WPSData.h"
#include "procedureui/wps/editor/WPSDataPages.h"
#include "procedureui/wps/editor/WPSLageTree_p.h"
#include "procedureui/WPSPagesSupport.h"
#include "procedureui/wps/editor/WPSPicture.h"
#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixRules.h"
#include "views/AppData.h"

using namespace morv;
using namespace wpspages;

namespace {

// Drives the part trees and the pass table with clicks, typed keys, header moves and scroll bars,
// then checks both the WPS data and what the trees show. A typical test adds passes to the WPS,
// hands its pass list to a tree with SetData, lays the tree out with ShowAll and finds rows by
// data-name path with Row. Picks run through recording pickers that log each opening, and message
// boxes are answered and logged by a scripted dialog service; both are in force just for their
// scope. PassNames reads the order from the data and ColumnPasses from the grid, so comparing them
// shows whether columns and passes still match. Changes to the global application options are
// undone in TearDown.
class WPSPagesTreeTest : public wpspages::TWPSPageFixture {
 protected:
  // StrongData is set in the global AppData by one test; without this reset the setting would
  // carry over into the tests that run after it.
  void TearDown() override { ResetAppData(); }
};

}  // namespace

namespace {
// The square of the cell, after scrolling the row into view.
QRect Square(TffColDataTree& ATree, PVirtualNode ANode, int AColumn) {
  // The square depends on the scroll position, so scrolling and the events it queues come first.
  // For the same reason a returned square holds just until the next scroll or layout change, and
  // callers click it at once.
  ATree.Tree->ScrollIntoView(ANode, true, false);
  QApplication::processEvents();
  return ATree.ButtonSquare(ANode, AColumn);
}
}  // namespace

namespace {
// The data side of the order checks: names as the pass list holds them, whatever the grid shows.
QStringList PassNames(TWPSData* AWPS) {
  QStringList names;
  TLageList* list = AWPS->GetDataC()->GetLagen();
  for (int i = 0; i < list->GetCount(); ++i) names << list->GetItems(i)->ValueD(QStringLiteral("Name"))->GetS();
  return names;
}
// The grid side of the order checks. Each name is looked up through the pass its column is bound
// to, not through the caption, so a column bound to the wrong pass shows up. A column without a
// pass gives "?", which matches no expected name.
QStringList ColumnPasses(const TWPSLageTree& ATree) {
  QStringList names;
  TmyVTreeHeader* h = ATree.Tree->Header();
  for (TmyVTreeColumn* c : h->ColumnsInPositionOrder()) {
    // The parameter column is left out by its index, not by its position, so it is skipped
    // wherever it is shown.
    if (c->Index() == 0) continue;
    TBaseData* pass = ATree.GetColData(c->Index());
    names << (pass ? pass->ValueD(QStringLiteral("Name"))->GetS() : QStringLiteral("?"));
  }
  return names;
}
}  // namespace

// Each case names a row, the column to click, and the picker kind and data node that must result.
// The loop clicks beside the square first and then in it, so both the hit area and the dispatch
// are tested.
TEST_F(WPSPagesTreeTest, ButtonSquaresOpenThePickerOfTheirRow) {
  TRecordingPickers pickers;
  // The order of these two calls fixes the columns used in the table below: the 141 pass becomes
  // column 1 and the 15 pass column 2.
  TLageElement* tig = NamedPass(m_wps.get(), "Root", "141");
  TLageElement* plasma = NamedPass(m_wps.get(), "Fill", "15");
  TWPSLageTree passes;
  passes.SetData(m_wps->GetDataC()->GetLagen());
  ShowAll(passes);
  TffColDataTree partB;
  partB.SetData(m_wps->GetDataB());
  ShowAll(partB);
  TDataB* b = m_wps->GetDataB();
  // The clicked row and the edited node differ in most cases: the button sits on a value row such
  // as "SZW/Descr", while the picker must receive the group node that holds the value. For GW1 and
  // GW2 the row is the group itself.
  const struct {
    const char* row;
    TffColDataTree* tree;
    int column;
    TPluginTypeMat kind;
    TBaseData* node;
  } cases[] = {
      {"GW1", &partB, 1, ptmGW, b->GetGW1()},
      {"GW2", &partB, 1, ptmGW, b->GetGW2()},
      {"SZW/Descr", &passes, 1, ptmSZW, tig->SZW()},
      {"SGas/Descr", &passes, 1, ptmGas, tig->SGas()},
      {"FGas/Descr", &passes, 1, ptmGas, tig->FGas()},
      {"PGas/Descr", &passes, 2, ptmGas, plasma->PGas()},
      {"TGas/Descr", &passes, 1, ptmGas, tig->TrGas()},
      {"Tungsten/Typ", &passes, 1, ptmTungsten, tig->GetData(QStringLiteral("Tungsten"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    PVirtualNode n = Row(*c.tree, QString::fromLatin1(c.row));
    ASSERT_NE(n, nullptr);
    const QRect square = Square(*c.tree, n, c.column);
    ASSERT_FALSE(square.isEmpty());
    // The log grows over all cases, so each one counts from its own start.
    const std::size_t before = pickers.Calls.size();
    // in the cell, left of the square: nothing
    c.tree->TreeClick(QPoint(square.left() - 4, square.center().y()));
    c.tree->TreeClick(QPoint(square.left() - 60, square.center().y()));
    EXPECT_EQ(pickers.Calls.size(), before);
    c.tree->TreeClick(square.center());
    ASSERT_EQ(pickers.Calls.size(), before + 1);
    // This reference points into the log's vector and would dangle once another pick is appended;
    // it is used before the next click.
    const TPickCall& call = pickers.Calls.back();
    EXPECT_EQ(call.Kind, c.kind);
    EXPECT_EQ(call.Node, c.node);
    if (c.kind == ptmGW) {
      EXPECT_EQ(call.isGW1, std::string(c.row) == "GW1") << "only GW1 offers the copy to GW2";
    }
    // The filler picker also needs its surroundings: both parent materials of part B, and the
    // process of the pass whose column was clicked, here 141 from column 1.
    if (c.kind == ptmSZW) {
      EXPECT_EQ(call.GW1, b->GetGW1());
      EXPECT_EQ(call.GW2, b->GetGW2());
      EXPECT_EQ(call.Process, QStringLiteral("141"));
    }
  }
  // a cell without a button opens nothing
  PVirtualNode name = Row(passes, QStringLiteral("Name"));
  passes.TreeClick(Square(passes, name, 1).center());
  // The log must still hold one entry per case, eight in all.
  EXPECT_EQ(pickers.Calls.size(), std::size(cases));
  // nor does a read-only document
  m_wps->SetReadOnly(true);
  // The same two squares opened pickers in the loop above, so the read-only state is what makes
  // the difference here.
  passes.TreeClick(Square(passes, Row(passes, QStringLiteral("SZW/Descr")), 1).center());
  partB.TreeClick(Square(partB, Row(partB, QStringLiteral("GW1")), 1).center());
  EXPECT_EQ(pickers.Calls.size(), std::size(cases));
}

// The recording picker writes its choice into GW1 as soon as it is initialised. What is tested is
// the step after the dialog closes, where the copy box and the dialog result decide whether GW2
// follows.
TEST_F(WPSPagesTreeTest, BaseMaterialWithTheCopyBoxMakesGW2EqualToGW1) {
  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(dialogs);
  TDataB* b = m_wps->GetDataB();
  TffColDataTree partB;
  partB.SetData(b);
  ShowAll(partB);
  // GW2 starts with a grade of its own, so an unwanted copy would overwrite it and be seen.
  b->GetGW2()->ValueD(QStringLiteral("EN"))->SetValue(QStringLiteral("P265GH"));
  {
    // chosen without the copy box: GW2 stays
    TRecordingPickers pickers(false);
    // The choice is static and is cleared when the pickers object goes out of scope, so each block
    // has to set it again.
    TRecordingPicker::ChoiceValue = QStringLiteral("EN");
    TRecordingPicker::Choice = QStringLiteral("S235JR");
    // The answer has to be queued before the click, because the click runs the whole pick, closing
    // of the dialog included.
    dialogs->QueueDialogResult(mrOk);
    partB.TreeClick(Square(partB, Row(partB, QStringLiteral("GW1")), 1).center());
    EXPECT_EQ(b->GetGW1()->ValueD(QStringLiteral("EN"))->GetS(), QStringLiteral("S235JR"));
    EXPECT_EQ(b->GetGW2()->ValueD(QStringLiteral("EN"))->GetS(), QStringLiteral("P265GH"));
  }
  {
    TRecordingPickers pickers(true);
    TRecordingPicker::ChoiceValue = QStringLiteral("EN");
    TRecordingPicker::Choice = QStringLiteral("S355J2");
    // The picker writes just EN. This number is put into GW1 by hand, so finding it in GW2 proves
    // that the whole material was copied and not merely the chosen value.
    b->GetGW1()->ValueD(QStringLiteral("WNR"))->SetValue(QStringLiteral("1.0577"));
    dialogs->QueueDialogResult(mrOk);
    partB.TreeClick(Square(partB, Row(partB, QStringLiteral("GW1")), 1).center());
    EXPECT_EQ(b->GetGW2()->ValueD(QStringLiteral("EN"))->GetS(), QStringLiteral("S355J2"));
    EXPECT_EQ(b->GetGW2()->ValueD(QStringLiteral("WNR"))->GetS(), QStringLiteral("1.0577"));
    EXPECT_TRUE(TBaseDataHelper::hasSameValues(b->GetGW1(), b->GetGW2()));
    // cancelled: nothing copied
    b->GetGW2()->ValueD(QStringLiteral("EN"))->SetValue(QStringLiteral("X"));
    // Even when cancelled, the recording picker has already written S355J2 into GW1, so the test
    // looks at GW2: its "X" survives if no copy was made.
    dialogs->QueueDialogResult(mrCancel);
    partB.TreeClick(Square(partB, Row(partB, QStringLiteral("GW1")), 1).center());
    EXPECT_EQ(b->GetGW2()->ValueD(QStringLiteral("EN"))->GetS(), QStringLiteral("X"));
  }
}

TEST_F(WPSPagesTreeTest, ReadOnlyDocumentTakesNoEditAndNoDrag) {
  for (const char* n : {"A", "B", "C"}) NamedPass(m_wps.get(), n, "141");
  // The passes are added before the document is locked, and the tree gets its data afterwards, so
  // it meets a read-only document from the start.
  m_wps->SetReadOnly(true);
  TWPSLageTree tree;
  tree.SetData(m_wps->GetDataC()->GetLagen());
  ShowAll(tree);
  PVirtualNode name = Row(tree, QStringLiteral("Name"));
  tree.Tree->SetFocusedColumn(1);
  tree.Tree->SetFocusedNode(name);
  EXPECT_FALSE(tree.Tree->EditNode(name, 1));
  // On a writable document this same move puts the third pass first, giving C, A, B. Here both the
  // list and the columns must keep A, B, C.
  tree.Tree->Header()->moveSection(3, 1);
  EXPECT_EQ(PassNames(m_wps.get()), QStringList({"A", "B", "C"}));
  EXPECT_EQ(ColumnPasses(tree), QStringList({"A", "B", "C"}));
}

TEST_F(WPSPagesTreeTest, RegisteredByNameAndCreatedOnRequest) {
  registerWPSDataPages();
  const struct {
    const char* name;
    const char* kind;
  } pages[] = {{"N_ENV_WPS_ffTreeDataA", "col"}, {"N_ENV_WPS_ffTreeDataB", "col"}, {"N_ENV_WPS_ffTreeDataE", "col"},
               {"ffWDRPWHTTree", "col"},         {"ffWDRSoakingTree", "col"},      {"N_ENV_WPS_ffTreeDataC", "pass"},
               {"ffPicture", "picture"}};
  TqorEnvironment env{EnvObjects()};
  for (const auto& p : pages) {
    const TqorEnvObjectItem* item = EnvObjects().Find(QString::fromLatin1(p.name));
    ASSERT_NE(item, nullptr) << p.name;
    // Registering a page must not build it; the object comes into being when CreateObj asks for it
    // by name.
    EXPECT_FALSE(item->CreateNow) << p.name;
    TObject* obj = env.CreateObj(QString::fromLatin1(p.name));
    ASSERT_NE(obj, nullptr) << p.name;
    // The pass table is itself a column tree, so a cast to the base type would accept it too. The
    // "col" pages therefore must also fail the cast to the pass table.
    const std::string kind = p.kind;
    if (kind == "pass")
      EXPECT_NE(dynamic_cast<TWPSLageTree*>(obj), nullptr) << p.name;
    else if (kind == "picture")
      EXPECT_NE(dynamic_cast<TffPicture*>(obj), nullptr) << p.name;
    else
      EXPECT_TRUE(dynamic_cast<TffColDataTree*>(obj) && !dynamic_cast<TWPSLageTree*>(obj)) << p.name;
  }
  // the pass table's describer, made with the registration
  ASSERT_NE(WPSLageCaptions(), nullptr);
  ASSERT_EQ(WPSLageCaptions()->Count(), 2);
  EXPECT_EQ(WPSLageCaptions()->byDataName(QStringLiteral("Procedure"))->LangID, QStringLiteral("Verfahren"));
  EXPECT_EQ(WPSLageCaptions()->byDataName(QStringLiteral("Name"))->LangID, QStringLiteral("Lage"));
  EXPECT_EQ(WPSLageCaptions()->byDataName(QStringLiteral("Name"))->ColWidth, 100);
  // The captions are global, so the test frees them itself; the accessor must then give null and
  // not a stale pointer.
  FreeWPSLageCaptions();
  EXPECT_EQ(WPSLageCaptions(), nullptr);
}

TEST_F(WPSPagesTreeTest, CaptionsOfThePartTreesAndTheCurrentProgramme) {
  // The three parts have different types, and a braced list in a range loop needs one common type,
  // hence the casts to the base.
  for (TBaseData* part : {static_cast<TBaseData*>(m_wps->GetDataA()), static_cast<TBaseData*>(m_wps->GetDataB()),
                          static_cast<TBaseData*>(m_wps->GetDataE())}) {
    TffColDataTree tree;
    tree.InitLang();
    tree.SetData(part);
    // One column for the parameter captions plus one for the single data node.
    ASSERT_EQ(tree.Tree->Header()->Count(), 2) << part->GetXMLName().toStdString();
    EXPECT_EQ(tree.Tree->Header()->Column(0)->Text(), QStringLiteral("Parameter"));
    EXPECT_EQ(tree.Tree->Header()->Column(1)->Text(), QStringLiteral("Value"));
    EXPECT_EQ(tree.Tree->Header()->AutoSizeIndex(), 1) << "the value column fills the grid";
  }
  // a programme cell stands for its base current
  TLageElement* pass = NamedPass(m_wps.get(), "Root", "141");
  TffColDataTree tree;
  // A single pass is given here instead of the pass list, so its values are in column 1.
  tree.SetData(pass);
  PVirtualNode strom = Row(tree, QStringLiteral("StromVer"));
  ASSERT_NE(strom, nullptr);
  // Pointers are compared, not texts: the cell must hand out the very value object of the child
  // "Grund", so that an edit in the programme row lands there.
  EXPECT_EQ(tree.GetValue(strom, 1), pass->ValueD(QStringLiteral("StromVer/Grund")));
  PVirtualNode name = Row(tree, QStringLiteral("Name"));
  EXPECT_EQ(tree.GetValue(name, 1), pass->ValueD(QStringLiteral("Name")));
  // Column 0 carries captions and has no value behind it.
  EXPECT_EQ(tree.GetValue(name, 0), nullptr);
}

// The specification, grade, P-No., group, UNS and AWS rows of a parent
// material and the SFA, AWS, F-No. and A-No. rows of a filler belong to ASME
// and AWS documents; an ISO WPS shows its own rows only. The combined
// "F-No. / A-No." value and the tungsten type of older files are no rows.
TEST_F(WPSPagesTreeTest, ParentMaterialRowsFollowTheNormOfTheWPS) {
  // These rows must exist under every norm and differ just in being filtered. Row walks filtered
  // rows as well, so a missing row and a hidden one are told apart.
  const QStringList usOnly{"ASMESpecification", "ASMEGrade", "ASMEPNo",   "ASMEGrNo",
                           "ASMEUNS",           "AWSMatNo",  "AWSGroupNo"};
  const QStringList everyNorm{"Descr", "WNR", "GroupISO", "MAT_Type", "Thickness", "Diameter", "EN"};
  for (const char* norm : {"E", "A", "W"}) {
    SCOPED_TRACE(norm);
    // Each norm gets a new WPS, and the norm is set before the tree receives its data, so the rows
    // are filtered for it from the beginning.
    auto wps = wpstest::NewWPS();
    wps->EA()->SetValue(QString::fromLatin1(norm));
    TffColDataTree tree;
    tree.SetData(wps->GetDataB());
    const bool iso = std::string(norm) == "E";
    for (const char* gw : {"GW1", "GW2"}) {
      for (const QString& name : usOnly) {
        PVirtualNode n = Row(tree, QString::fromLatin1(gw) + u'/' + name);
        ASSERT_NE(n, nullptr) << gw << "/" << name.toStdString();
        // For "E" the row must be filtered, for "A" and "W" it must not, so the flag is compared
        // directly with iso.
        EXPECT_EQ(tree.Tree->IsFiltered(n), iso) << gw << "/" << name.toStdString();
      }
      for (const QString& name : everyNorm) {
        PVirtualNode n = Row(tree, QString::fromLatin1(gw) + u'/' + name);
        ASSERT_NE(n, nullptr) << gw << "/" << name.toStdString();
        EXPECT_FALSE(tree.Tree->IsFiltered(n)) << gw << "/" << name.toStdString();
      }
    }
    // the filler's SFA specification, AWS classification and F-No./A-No. likewise
    NamedPass(wps.get(), "Root", iso ? "141" : "GTAW");
    TWPSLageTree passes;
    passes.SetData(wps->GetDataC()->GetLagen());
    for (const char* name : {"SZW/SFA", "SZW/AWS", "SZW/FNo", "SZW/ANo"}) {
      PVirtualNode n = Row(passes, QString::fromLatin1(name));
      ASSERT_NE(n, nullptr) << name;
      EXPECT_EQ(passes.Tree->IsFiltered(n), iso) << name;
    }
    for (const char* name : {"SZW/Descr", "Tungsten/Typ", "Tungsten/Marke", "Tungsten/Manuf"}) {
      PVirtualNode n = Row(passes, QString::fromLatin1(name));
      ASSERT_NE(n, nullptr) << name;
      EXPECT_FALSE(passes.Tree->IsFiltered(n)) << name;
    }
    for (const char* name : {"SZW/FNoANo", "Tungsten/Descr"}) {
      PVirtualNode n = Row(passes, QString::fromLatin1(name));
      // Either outcome will do: the tree may have no such row, or it may have one that is filtered
      // out.
      EXPECT_TRUE(!n || passes.Tree->IsFiltered(n)) << name;
    }
  }
}

TEST_F(WPSPagesTreeTest, DoubleClickOpensAndClosesARow) {
  NamedPass(m_wps.get(), "Root", "141");
  TWPSLageTree tree;
  tree.SetData(m_wps->GetDataC()->GetLagen());
  ShowAll(tree);
  PVirtualNode szw = Row(tree, QStringLiteral("SZW"));
  ASSERT_NE(szw, nullptr);
  ASSERT_TRUE(tree.Tree->Expanded(szw));
  // The point is taken once and used for both double clicks. Closing a row moves the rows below it
  // and not the row itself, so the same point still hits it when it is closed.
  const QPoint at = tree.Tree->GetDisplayRect(szw, 1).center();
  tree.TreeDblClick(at);
  EXPECT_FALSE(tree.Tree->Expanded(szw));
  tree.TreeDblClick(at);
  EXPECT_TRUE(tree.Tree->Expanded(szw));
}

TEST_F(WPSPagesTreeTest, PassColumnsAreCaptionedWithNameAndProcess) {
  TLageElement* root = NamedPass(m_wps.get(), "Root", "141");
  NamedPass(m_wps.get(), "Fill", "135");
  TWPSLageTree tree;
  tree.SetData(m_wps->GetDataC()->GetLagen());
  // The column is fetched anew at each call, so the lambda shows the caption as it is now and not
  // as it was at SetData.
  auto caption = [&tree](int c) { return tree.Tree->Header()->Column(c)->Text(); };
  ASSERT_EQ(tree.Tree->Header()->Count(), 3);
  EXPECT_EQ(caption(1), QStringLiteral("Root (141)"));
  EXPECT_EQ(caption(2), QStringLiteral("Fill (135)"));
  // The value is changed directly in the data, without touching the tree; the caption has to
  // follow by itself, and the neighbouring column must keep its own.
  root->ValueD(QStringLiteral("Name"))->SetValue(QStringLiteral("Hot pass"));
  EXPECT_EQ(caption(1), QStringLiteral("Hot pass (141)"));
  root->ValueD(QStringLiteral("Procedure"))->SetValue(QStringLiteral("111"));
  EXPECT_EQ(caption(1), QStringLiteral("Hot pass (111)"));
  EXPECT_EQ(caption(2), QStringLiteral("Fill (135)"));
  // the design of the table
  EXPECT_EQ(tree.Tree->Header()->Column(0)->Width(), 200);
  EXPECT_EQ(tree.Tree->Header()->Column(1)->Width(), 250);
  EXPECT_EQ(tree.Tree->DefaultNodeHeight(), 23);
  EXPECT_EQ(tree.Tree->EditDelay, 200);
  EXPECT_TRUE(tree.Tree->ZEQ_EditOnKey);
  EXPECT_EQ(tree.Tree->GridLineColor, QColor(0xC0, 0xC0, 0xC0));
  EXPECT_TRUE(tree.Tree->Header()->Options().Contains(hoDrag));
  // Dragging is switched on for the header as a whole, and the parameter column opts out of it by
  // its own option.
  EXPECT_FALSE(tree.Tree->Header()->Column(0)->Options().Contains(coDraggable));
}


TEST_F(WPSPagesTreeTest, DraggingAPassColumnMovesThePass) {
  for (const char* n : {"A", "B", "C"}) NamedPass(m_wps.get(), n, "141");
  TWPSLageTree tree;
  tree.SetData(m_wps->GetDataC()->GetLagen());
  ShowAll(tree);
  TmyVTreeHeader* h = tree.Tree->Header();
  // the third pass before the first
  h->moveSection(3, 1);
  // Taking position 3 to position 1 shifts the others right: A, B, C becomes C, A, B.
  EXPECT_EQ(PassNames(m_wps.get()), QStringList({"C", "A", "B"}));
  EXPECT_EQ(ColumnPasses(tree), QStringList({"C", "A", "B"}));
  // The column with index 1 must now be C's, so the order has to change in the columns themselves
  // and not just in how the header displays them.
  EXPECT_EQ(h->Column(1)->Text(), QStringLiteral("C (141)"));
  // Index and position must agree again after a drag, because column i stands for list item i - 1.
  // A header that kept its own visual order would break that mapping.
  for (int i = 0; i < h->Count(); ++i) EXPECT_EQ(h->visualIndex(i), i) << "grid order is the list's";
  // onto its own place: nothing
  h->moveSection(2, 2);
  EXPECT_EQ(PassNames(m_wps.get()), QStringList({"C", "A", "B"}));
  // column 0 stays, and nothing drops before it
  h->moveSection(0, 2);
  EXPECT_EQ(h->visualIndex(0), 0);
  EXPECT_EQ(PassNames(m_wps.get()), QStringList({"C", "A", "B"}));
  // The opposite case to the one above: a pass column dropped on the parameter column's place must
  // be turned down as well.
  h->moveSection(2, 0);
  EXPECT_EQ(h->visualIndex(0), 0);
  EXPECT_EQ(PassNames(m_wps.get()), QStringList({"C", "A", "B"}));
  EXPECT_EQ(ColumnPasses(tree), QStringList({"C", "A", "B"}));
  // the list's own moves are followed too
  TLageList* list = m_wps->GetDataC()->GetLagen();
  // Here the change starts in the list. Moving its first item down turns C, A, B into A, C, B, and
  // the columns must follow.
  list->MoveDown(list->GetItems(0));
  EXPECT_EQ(ColumnPasses(tree), QStringList({"A", "C", "B"}));
}

TEST_F(WPSPagesTreeTest, ColumnWidthsFollowTheirPasses) {
  for (const char* n : {"A", "B", "C"}) NamedPass(m_wps.get(), n, "141");
  TWPSLageTree tree;
  tree.SetData(m_wps->GetDataC()->GetLagen());
  ShowAll(tree);
  TmyVTreeHeader* h = tree.Tree->Header();
  // A width unlike the designed 250 marks C's column, so it can be recognised after the move.
  h->Column(3)->SetWidth(321);
  h->moveSection(3, 1);
  EXPECT_EQ(h->Column(1)->Width(), 321);
  // A has moved to column 2 and keeps 250; if widths stayed with the positions, column 1 would
  // have 250 and column 3 would have 321.
  EXPECT_EQ(h->Column(2)->Width(), 250);
  // a new pass does not disturb the others
  NamedPass(m_wps.get(), "D", "135");
  EXPECT_EQ(h->Column(1)->Width(), 321);
}

TEST_F(WPSPagesTreeTest, PassCommandsAddCopyAndDeleteColumnsWithoutRebuild) {
  TLageElement* a = NamedPass(m_wps.get(), "A", "141");
  NamedPass(m_wps.get(), "B", "135");
  TWPSLageTree tree;
  tree.SetData(m_wps->GetDataC()->GetLagen());
  ShowAll(tree);
  TmyVTreeHeader* h = tree.Tree->Header();
  // The column objects are remembered so that later comparisons can tell a kept column from one
  // that was rebuilt with the same caption.
  TmyVTreeColumn* colA = h->Column(1);
  TmyVTreeColumn* colB = h->Column(2);
  const int runs = tree.CalcGUIStateRuns();
  // a copy of A inserted after it, as the copy command does
  std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("Lage"), false);
  auto* copy = dynamic_cast<TLageElement*>(node.get());
  ASSERT_NE(copy, nullptr);
  // The copy is filled and named before it enters the list, so its column can be captioned "A2
  // (141)" as soon as it appears.
  copy->CopyPassFrom(a);
  copy->ValueD(QStringLiteral("Name"))->SetValue(QStringLiteral("A2"));
  // release() gives the node up to the list, while the raw pointer copy still refers to it. Index
  // 1 puts it directly after A, which is at index 0.
  m_wps->GetDataC()->GetLagen()->Insert(node.release(), 1);
  ASSERT_EQ(h->Count(), 4);
  EXPECT_EQ(ColumnPasses(tree), QStringList({"A", "A2", "B"}));
  EXPECT_EQ(h->Column(1), colA) << "the columns of the other passes stay";
  EXPECT_EQ(h->Column(3), colB);
  EXPECT_EQ(h->Column(2)->Text(), QStringLiteral("A2 (141)"));
  // Deleting A ends the use of both a and colA; the checks that follow rely on colB, which must
  // now be column 2.
  m_wps->GetDataC()->GetLagen()->Delete(a);
  EXPECT_EQ(ColumnPasses(tree), QStringList({"A2", "B"}));
  EXPECT_EQ(h->Column(2), colB);
  // One insertion and one deletion are two commands, so at most two state runs may have been added
  // since the count was taken.
  EXPECT_LE(tree.CalcGUIStateRuns() - runs, 2) << "states once per command, no rebuild";
}

TEST_F(WPSPagesTreeTest, AnEditLandsInItsOwnPassBeforeTheColumnsChange) {
  for (const char* n : {"A", "B", "C"}) NamedPass(m_wps.get(), n, "141");
  TWPSLageTree tree;
  tree.SetData(m_wps->GetDataC()->GetLagen());
  ShowAll(tree);
  PVirtualNode name = Row(tree, QStringLiteral("Name"));
  ASSERT_NE(name, nullptr);
  // Opens the name editor in a column and leaves it open with a changed text. It returns false if
  // no editor could be opened or found, so a failed set-up is not mistaken for a lost edit.
  auto edit = [&tree, name](int AColumn, const QString& AText) {
    tree.Tree->SetFocusedColumn(AColumn);
    tree.Tree->SetFocusedNode(name);
    if (!tree.Tree->EditNode(name, AColumn)) return false;
    QLineEdit* line = nullptr;
    // Editors that are not in use may still be children of the tree, so the visible one is picked.
    for (QLineEdit* l : tree.Tree->findChildren<QLineEdit*>())
      if (l->isVisible()) line = l;
    if (!line) return false;
    line->setText(AText);
    // QLineEdit::setText clears the modified flag, so it is set again to make the text count as
    // typed by the user.
    line->setModified(true);
    return tree.Tree->IsEditing();
  };
  // a drag while column 1 (A) is being edited
  ASSERT_TRUE(edit(1, QStringLiteral("Root")));
  tree.Tree->Header()->moveSection(3, 1);
  // "Root" was typed into column 1 while that was A. It must be committed before the columns are
  // rearranged; afterwards column 1 belongs to C, and the text would end up in the wrong pass.
  EXPECT_EQ(PassNames(m_wps.get()), QStringList({"C", "Root", "B"}));
  EXPECT_FALSE(tree.Tree->IsEditing());
  // a pass deleted while the last column (B) is being edited
  ASSERT_TRUE(edit(3, QStringLiteral("Cap")));
  TLageList* list = m_wps->GetDataC()->GetLagen();
  // The list is C, Root, B and column 3 edits B. Deleting C moves B to column 2, so "Cap" has to
  // be stored before the columns shift.
  list->Delete(list->GetItems(0));
  EXPECT_EQ(PassNames(m_wps.get()), QStringList({"Root", "Cap"}));
}

// A remark typed into the pass table that holds the file's line-break mark
// is refused with the message of the property pages; the pass keeps its
// remark.
TEST_F(WPSPagesTreeTest, ThePassTableRefusesATextThatCannotBeStored) {
  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(dialogs);
  TLageElement* pass = NamedPass(m_wps.get(), "A", "141");
  ASSERT_NE(pass, nullptr);
  pass->ValueD(QStringLiteral("Remark1"))->SetValue(QStringLiteral("kept"));
  TWPSLageTree tree;
  tree.SetData(m_wps->GetDataC()->GetLagen());
  ShowAll(tree);
  PVirtualNode remark = Row(tree, QStringLiteral("Remark1"));
  ASSERT_NE(remark, nullptr);
  // Types with real key events into the memo editor and then ends the edit. The result tells
  // whether the editor closed, not whether the text was accepted.
  const auto type = [&tree, remark](const QString& AText) {
    tree.Tree->SetFocusedColumn(1);
    tree.Tree->SetFocusedNode(remark);
    if (!tree.Tree->EditNode(remark, 1)) return false;
    QPlainTextEdit* memo = nullptr;
    for (QPlainTextEdit* e : tree.Tree->findChildren<QPlainTextEdit*>())
      if (e->isVisible()) memo = e;
    if (!memo) return false;
    // With everything selected, the first key replaces the old remark instead of adding to it.
    memo->selectAll();
    QTest::keyClicks(memo, AText);
    return tree.Tree->EndEditNode();
  };
  // The edit ends successfully although the text is refused, so the stored value and the message
  // box have to show the refusal.
  ASSERT_TRUE(type(QStringLiteral("root #xD cap")));
  EXPECT_EQ(pass->ValueD(QStringLiteral("Remark1"))->GetS(), QStringLiteral("kept"));
  ASSERT_EQ(dialogs->Boxes.size(), 1);
  EXPECT_EQ(dialogs->Boxes[0].DlgType, mtError);
  // The expected message is asked of the value itself, so the wording has one source and the test
  // does not repeat it.
  EXPECT_EQ(dialogs->Boxes[0].Text, pass->ValueD(QStringLiteral("Remark1"))->TextRefusal(QStringLiteral(" #xD ")));
  ASSERT_TRUE(type(QStringLiteral("root and cap")));
  EXPECT_EQ(pass->ValueD(QStringLiteral("Remark1"))->GetS(), QStringLiteral("root and cap"));
  // Still the one box from the refusal: the accepted text raised none.
  EXPECT_EQ(dialogs->Boxes.size(), 1);
}

TEST_F(WPSPagesTreeTest, StrongDataRemovesWhatTheNewProcessDoesNotUseWithAWord) {
  for (const bool strong : {true, false}) {
    auto dialogs = std::make_shared<TScriptedDialogService>();
    TDialogServiceScope scope(dialogs);
    // The option is global, and each round sets it before the process changes.
    AppData().Options.StrongData = strong;
    // Each round has its own WPS, because the strict round removes a value that the second round
    // needs again.
    auto wps = wpstest::NewWPS();
    TLageElement* pass = NamedPass(wps.get(), "Fill", "135");
    pass->ValueD(QStringLiteral("SZW/Descr"))->SetValue(QStringLiteral("ISO 14341-A G 3Si1"));
    pass->ValueD(QStringLiteral("SGas/Descr"))->SetValue(QStringLiteral("M21"));
    pass->ValueD(QStringLiteral("FGas/Descr"))->SetValue(QStringLiteral("N2"));
    TWPSLageTree tree;
    tree.SetData(wps->GetDataC()->GetLagen());
    // 142 welds without filler metal, with shielding and backing gas
    pass->ValueD(QStringLiteral("Procedure"))->SetValue(QStringLiteral("142"));
    // With StrongData on, the filler is emptied; with it off, it is kept. Comparing isEmpty() with
    // strong covers both rounds in one line.
    EXPECT_EQ(pass->ValueD(QStringLiteral("SZW/Descr"))->GetS().isEmpty(), strong) << strong;
    EXPECT_EQ(pass->ValueD(QStringLiteral("SGas/Descr"))->GetS(), QStringLiteral("M21")) << strong;
    EXPECT_EQ(pass->ValueD(QStringLiteral("FGas/Descr"))->GetS(), QStringLiteral("N2")) << strong;
    // The removal is announced by exactly one box; where nothing is removed, nothing is said.
    EXPECT_EQ(dialogs->Boxes.size(), strong ? 1 : 0) << strong;
  }
}

TEST_F(WPSPagesTreeTest, AValueChangeRepaintsAndRecomputesItsColumnOnly) {
  for (int i = 0; i < 5; ++i) NamedPass(m_wps.get(), QStringLiteral("P%1").arg(i), "135");
  TWPSLageTree tree;
  tree.SetData(m_wps->GetDataC()->GetLagen());
  // At the designed widths five passes need 200 + 5 * 250 = 1450 pixels, more than the default
  // 1400, so the window is made wider to fit them all.
  ShowAll(tree, 2000);
  const int runs = tree.CalcGUIStateRuns();
  TLageElement* third = m_wps->GetDataC()->GetLagen()->GetItems(2);
  const int col = tree.GetColumn(third)->Index();
  // Laying out the tree has filled these logs already; they are emptied so that they hold just
  // what the next change causes.
  tree.ColumnRepaints.clear();
  tree.ColumnCalcs.clear();
  third->ValueD(QStringLiteral("WeldSpeed"))->SetValue(QStringLiteral("14"));
  // A single repaint is expected, and its rectangle must start at the pass's section and be as
  // wide as it.
  ASSERT_EQ(tree.ColumnRepaints.size(), 1u);
  EXPECT_EQ(tree.ColumnRepaints[0].left(), tree.Tree->Header()->sectionViewportPosition(col));
  EXPECT_EQ(tree.ColumnRepaints[0].width(), tree.Tree->Header()->sectionSize(col));
  // The welding speed decides no row's state, so it causes a repaint but no recalculation.
  EXPECT_TRUE(tree.ColumnCalcs.empty());
  // a process change decides the rows of its pass: that column alone again
  third->ValueD(QStringLiteral("Procedure"))->SetValue(QStringLiteral("141"));
  // The third pass is in column 3, so the log must be exactly that one entry, while the counter of
  // full runs stays where it was.
  EXPECT_EQ(tree.ColumnCalcs, std::vector<int>({col}));
  EXPECT_EQ(tree.CalcGUIStateRuns(), runs) << "no column but the pass's was recomputed";
  PVirtualNode tungsten = Row(tree, QStringLiteral("Tungsten"));
  ASSERT_NE(tungsten, nullptr);
  EXPECT_TRUE(tree.DataEnabled(tree.GetCellData(tungsten, col))) << "TIG welds with a tungsten electrode";
}

TEST_F(WPSPagesTreeTest, ThirtyPassesScrollWithTheParameterColumnInView) {
  // Thirty columns of 250 pixels come to 7500, far more than the 1000 pixel window, so there is a
  // long way to scroll sideways.
  for (int i = 0; i < 30; ++i) NamedPass(m_wps.get(), QStringLiteral("P%1").arg(i + 1), "135");
  TWPSLageTree tree;
  tree.SetData(m_wps->GetDataC()->GetLagen());
  tree.resize(1000, 700);
  tree.show();
  QApplication::processEvents();
  EXPECT_EQ(tree.Tree->Header()->Count(), 31);
  // While the grid is at its left edge the real parameter column is in view, so its frozen copy
  // stays hidden.
  EXPECT_FALSE(tree.FrozenColumn()->isVisible());
  QScrollBar* bar = tree.Tree->horizontalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  bar->setValue(bar->maximum());
  QApplication::processEvents();
  EXPECT_TRUE(tree.FrozenColumn()->isVisible());
  const int paramWidth = tree.Tree->Header()->Column(0)->Width();
  EXPECT_GE(paramWidth, 200);
  const QRect vp = tree.Tree->viewport()->geometry();
  // The frozen column must cover the left edge of the viewport exactly: same top and height, and
  // as wide as the real parameter column.
  EXPECT_EQ(tree.FrozenColumn()->geometry(), QRect(vp.left(), vp.top(), paramWidth, vp.height()));
  // Grabbing makes the widget paint itself, which runs its drawing code as part of the test.
  EXPECT_FALSE(tree.FrozenColumn()->grab().isNull());
  bar->setValue(0);
  EXPECT_FALSE(tree.FrozenColumn()->isVisible());
}

namespace {
// Where the frozen column draws each visible row's caption against where the
// grid draws that row's value in AColumn, both in the tree's coordinates; the
// rows whose caption is not beside its value, named.
QStringList CaptionsOffTheirRow(const TWPSLageTree& ATree, int AColumn) {
  QStringList off;
  TmyVTree* grid = ATree.Tree;
  QWidget* frozen = ATree.FrozenColumn();
  for (PVirtualNode n = grid->GetFirstVisible(); n; n = grid->GetNextVisible(n)) {
    const QRect caption = grid->GetDisplayRect(n, 0);  // the frozen column paints at this row's top
    const QRect value = grid->GetDisplayRect(n, AColumn);
    // Rows outside the viewport are skipped, since neither their caption nor their value can be
    // seen.
    if (value.isEmpty() || value.bottom() < 0 || value.top() > grid->viewport()->height()) continue;
    // Both tops belong to the same row, but each is relative to its own widget. Mapped to the
    // grid, they differ by the offset between the two widgets: a frozen column sitting 23 pixels
    // too low reports "(23 px)" for each row in view.
    const int captionY = frozen->mapTo(grid, QPoint(0, caption.top())).y();
    const int valueY = grid->viewport()->mapTo(grid, QPoint(0, value.top())).y();
    if (captionY != valueY) off << QStringLiteral("%1 (%2 px)").arg(ATree.GetCellText(n, 0, false, false)).arg(captionY - valueY);
  }
  return off;
}
}  // namespace

// The caption beside each value: scrolled sideways and down, the window resized, a pass added and one deleted.
TEST_F(WPSPagesTreeTest, TheFrozenCaptionsStayBesideTheirValues) {
  for (int i = 0; i < 5; ++i) NamedPass(m_wps.get(), QStringLiteral("P%1").arg(i + 1), "141");
  TWPSLageTree tree;
  tree.SetData(m_wps->GetDataC()->GetLagen());
  // ShowAll would make the window 2600 pixels tall and could leave nothing to scroll, so a small
  // window is set up here and the rows are opened by hand.
  tree.resize(700, 400);
  tree.show();
  for (PVirtualNode n = tree.Tree->GetFirst(); n; n = tree.Tree->GetNext(n)) tree.Tree->SetExpanded(n, true);
  tree.Tree->FlushChanges();
  QApplication::processEvents();
  QScrollBar* across = tree.Tree->horizontalScrollBar();
  QScrollBar* down = tree.Tree->verticalScrollBar();
  ASSERT_GT(across->maximum(), 0);
  ASSERT_GT(down->maximum(), 0);
  TLageList* passes = m_wps->GetDataC()->GetLagen();
  // The steps build on each other: each starts from the scroll position, size and passes left by
  // the one before. The first scrolls sideways, which is what makes the frozen column appear.
  const struct {
    const char* step;
    std::function<void()> act;
  } steps[] = {
      {"scrolled sideways", [&] { across->setValue(across->maximum()); }},
      {"scrolled down", [&] { down->setValue(down->maximum() / 2); }},
      {"scrolled down by single steps", [&] { for (int i = 0; i < 7; ++i) down->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
      {"scrolled back sideways a little", [&] { across->setValue(across->maximum() / 2); }},
      {"made narrower and lower", [&] { tree.resize(560, 330); }},
      {"made wider", [&] { tree.resize(820, 330); }},
      {"a pass added", [&] { NamedPass(m_wps.get(), QStringLiteral("P6"), "141"); across->setValue(across->maximum()); }},
      {"a pass deleted", [&] { passes->Delete(passes->GetItems(1)); }},
      {"scrolled to the end both ways", [&] { down->setValue(down->maximum()); across->setValue(across->maximum()); }},
  };
  for (const auto& s : steps) {
    s.act();
    QApplication::processEvents();
    ASSERT_TRUE(tree.FrozenColumn()->isVisible()) << s.step;
    const QRect vp = tree.Tree->viewport()->geometry();
    EXPECT_EQ(tree.FrozenColumn()->geometry().top(), vp.top()) << s.step;
    EXPECT_EQ(tree.FrozenColumn()->height(), vp.height()) << s.step;
    // Read anew in each step because the number of columns changes: five passes give 5, the added
    // one 6, and after the deletion it is 5 again.
    const int last = tree.Tree->Header()->Count() - 1;
    EXPECT_EQ(CaptionsOffTheirRow(tree, last), QStringList()) << s.step;
  }
}

namespace {
// The region a widget painted since the last clear.
class TPaintRecorder : public QObject {
 public:
  // The recorder watches through an event filter, so the widget needs no change. Qt drops the
  // filter by itself when the recorder is destroyed.
  explicit TPaintRecorder(QWidget* AWidget) { AWidget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* AEvent) override {
    // Regions are added up, since one change may be painted in several events.
    if (AEvent->type() == QEvent::Paint) Painted += static_cast<QPaintEvent*>(AEvent)->region();
    // Returning false passes the event on, so the widget still paints normally.
    return false;
  }
  QRegion Painted;
};
}  // namespace

// What a picker writes as one update (number, group, material type) shows as soon as it closes,
// opened by a real click on the cell's button.
TEST_F(WPSPagesTreeTest, EveryValueAPickWritesShowsAtOnce) {
  TRecordingPickers pickers;
  // These go through the recording picker's Writes, which sets all three inside one
  // BeginUpdate/EndUpdate pair, unlike the single choice used elsewhere.
  TRecordingPicker::Writes = {{"WNR", "1.0038"}, {"GroupISO", "1.1"}, {"MAT_Type", "STEEL"}};
  TffColDataTree partB;
  partB.SetData(m_wps->GetDataB());
  ShowAll(partB);
  const QRect square = Square(partB, Row(partB, QStringLiteral("GW1")), 1);
  TPaintRecorder paints(partB.Tree->viewport());
  // Paints still pending from the layout are delivered first and then discarded, so what is
  // recorded afterwards was caused by the click.
  QApplication::processEvents();
  paints.Painted = QRegion();
  // The click is sent to the viewport as a mouse event, so it takes the whole way through the
  // grid's own mouse handling instead of calling TreeClick.
  QTest::mouseClick(partB.Tree->viewport(), Qt::LeftButton, {}, square.center());
  QApplication::processEvents();
  ASSERT_EQ(pickers.Calls.size(), 1u);
  for (const char* path : {"GW1/WNR", "GW1/GroupISO", "GW1/MAT_Type"}) {
    PVirtualNode n = Row(partB, QString::fromLatin1(path));
    ASSERT_NE(n, nullptr) << path;
    EXPECT_FALSE(partB.GetCellText(n, 1, false, false).isEmpty()) << path;
    // QRegion::contains with a rectangle is true on any overlap, so this shows that the cell was
    // reached by a repaint, not that all of it was covered.
    EXPECT_TRUE(paints.Painted.contains(partB.Tree->GetDisplayRect(n, 1))) << path << " not painted again";
  }
}

// A date cell takes dates only: "morgen" typed and committed by the keyboard is refused with the
// value layer's message, and the value stays as it was; a date goes in.
TEST_F(WPSPagesTreeTest, ADateCellTakesDatesOnly) {
  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(dialogs);
  TffColDataTree partA;
  partA.SetData(m_wps->GetDataA());
  ShowAll(partA);
  PVirtualNode row = nullptr;
  // The search goes by the end of the data name, so it does not depend on the group the date is
  // in, and it stops at the first match.
  for (PVirtualNode n = partA.Tree->GetFirst(); n && !row; n = partA.Tree->GetNext(n))
    if (partA.GetDataName(n).endsWith(QLatin1String("Datum1"))) row = n;
  ASSERT_NE(row, nullptr);
  TValueData* date = partA.GetCellRealValue(row, 1);
  ASSERT_NE(date, nullptr);
  // Types a text and commits it with Return, opening the editor with F2 if none is open. An ASSERT
  // in here leaves just the lambda, and the test goes on after the call.
  auto type = [&](const QString& AText) {
    // a refused text stays in its open editor for correction
    if (!partA.Tree->IsEditing()) {
      partA.Tree->SetFocusedColumn(1);
      partA.Tree->SetFocusedNode(row);
      QTest::keyClick(partA.Tree, Qt::Key_F2);
    }
    ASSERT_TRUE(partA.Tree->IsEditing());
    QLineEdit* line = nullptr;
    for (QLineEdit* e : partA.Tree->findChildren<QLineEdit*>())
      if (e->isVisible()) line = e;
    ASSERT_NE(line, nullptr);
    // The refused text is still in the editor on the second call, so it has to be selected for the
    // new one to replace it.
    line->selectAll();
    QTest::keyClicks(line, AText);
    QTest::keyClick(line, Qt::Key_Return);
    QApplication::processEvents();
  };
  type(QStringLiteral("morgen"));
  ASSERT_EQ(dialogs->Boxes.size(), 1);
  EXPECT_EQ(dialogs->Boxes[0].DlgType, mtError);
  EXPECT_TRUE(dialogs->Boxes[0].Text.contains(QStringLiteral("\"morgen\" is no date"))) << dialogs->Boxes[0].Text.toStdString();
  EXPECT_TRUE(date->GetS().isEmpty());
  EXPECT_TRUE(partA.Tree->IsEditing()) << "the refused text stays in the editor";
  // The date is built with the program's own formatting, so the typed text and the expected value
  // agree whatever the date format is.
  const QString day = DateToStr(QDate(2026, 3, 12));
  type(day);
  // The count is unchanged from the refusal: the valid date raised no further message.
  EXPECT_EQ(dialogs->Boxes.size(), 1);
  EXPECT_EQ(date->GetS(), day);
}

// The heat input a pass keeps as text shows its unit in the pass table, in its own row and in its
// group's row.
TEST_F(WPSPagesTreeTest, TheHeatInputShowsItsUnit) {
  TLageElement* pass = NamedPass(m_wps.get(), QStringLiteral("R1"), "135");
  // The stored text is the bare number; the unit must not be part of it.
  pass->ValueD(QStringLiteral("HeatInputA/Calc"))->SetSilent(QStringLiteral("1.173"));
  TWPSLageTree tree;
  tree.SetData(m_wps->GetDataC()->GetLagen());
  ShowAll(tree);
  for (const char* path : {"HeatInputA", "HeatInputA/Calc"}) {
    PVirtualNode row = Row(tree, QString::fromLatin1(path));
    ASSERT_NE(row, nullptr) << path;
    // The unit is added when the cell text is made: the stored "1.173" reads "1.173 kJ/mm", and
    // the group row shows the same text as its child.
    EXPECT_EQ(tree.GetCellText(row, 1, false, false), QStringLiteral("1.173 kJ/mm")) << path;
  }
}
