// The weld data record card: its tabs by norm and by their switches, the
// question before the workshop record, the pass commands (also while a cell
// is being edited), the calculation pop-up, the list editors and the
// sketches.
#include <QAbstractItemModel>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <vector>

#include "controls/tree/VTree.h"
#include "controls/tree/VTreeHeader.h"
#include "data/catalogue/Matrix.h"
#include "data/io/IOXML.h"
#include "data/node/ValueData.h"
#include "procedures/WPSData.h"
#include "procedureui/wdr/WDRPassesSettings.h"
#include "procedureui/wdr/WDRPicture.h"
#include "views/MorvImage.h"
#include "views/editors/MorvCtrls.h"
#include "views/editors/MorvCtrls2.h"
#include "views/lookup/LookUpDlg.h"
#include "views/matrix/MatrixTreeBase.h"
#include "views/sketch/SketchDlg.h"
#include "WDRCardSupport.h"
#include "WPSPagesSupport.h"
#include "support/TypedCell.h"

using namespace morv;
using namespace wdrcard;

namespace wdrcard {

// Sends a mouse click to the button the toolbar made for the action instead of calling trigger(),
// so the button's own state takes part. widgetForAction() gives null for an action that isn't on
// this bar. The fatal assertion then ends just this helper, and the calling test goes on.
void WDRCardTest::Click(QToolBar* ABar, QAction* AAction) {
  QWidget* button = ABar->widgetForAction(AAction);
  ASSERT_NE(button, nullptr) << AAction->objectName().toStdString();
  QTest::mouseClick(button, Qt::LeftButton);
}

// Works through the visible tab from start to end: make the tab current, add with its command,
// type into the tree. Typing needs a laid-out tree, which is why events are processed before the
// tree is used. The record must hold no process beforehand, since the count is compared with 1.
TffWDRProzessDatasTree* WDRCardTest::AddProcessOnCard(const QString& AProcess) {
  if (!Card) return nullptr;
  Card->PageControl->setCurrentWidget(Card->SheetProcessData);
  QApplication::processEvents();
  auto* processes = qobject_cast<TffWDRProzessDatasTree*>(Card->TabForm(Card->SheetProcessData));
  // ASSERT macros need a function that returns void. This one returns a pointer, so each check is
  // an EXPECT followed by the same test and a null return.
  EXPECT_NE(processes, nullptr);
  if (!processes) return nullptr;
  Click(processes->Commands()->ToolBar, processes->Commands()->acAdd);
  EXPECT_EQ(WDR()->GetDataListP()->GetCount(), 1);
  if (WDR()->GetDataListP()->GetCount() != 1) return nullptr;
  wpspages::ShowAll(*processes);
  // The values of the one process stand in column 1, to the right of the fixed column 0.
  morvtest::TypeIntoCell(*processes->Tree, wpspages::Row(*processes, QStringLiteral("WeldProcess")), 1, AProcess);
  QApplication::processEvents();
  // Rows are shown again after the edit, so that the tree handed back has them all whatever the
  // new process name changed.
  wpspages::ShowAll(*processes);
  return processes;
}

// Walks the node depth first and keeps document order. simplified() trims each text and folds
// inner white space, and texts left empty are dropped: " A " followed by "B\n C" gives "A B C".
// Each text node is joined with a blank, so a word split over two nodes, "Gr" and "und", reads "Gr
// und".
QString Words(const TParagraph& ANode) {
  QStringList words;
  // The lambda calls itself through the reference it captures, which needs a named std::function;
  // an auto variable can't be used in its own initializer.
  std::function<void(const TParagraph&)> walk = [&](const TParagraph& n) {
    for (TParagraph c = n.first_child(); c; c = c.next_sibling()) {
      if (c.type() == pugi::node_pcdata) {
        const QString t = QString::fromUtf8(c.value()).simplified();
        if (!t.isEmpty()) words << t;
      } else if (c.type() == pugi::node_element) {
        walk(c);
      }
    }
  };
  walk(ANode);
  return words.join(QLatin1Char(' '));
}

// Looks at the direct children of the body. A table nested in another is found through the outer
// one, because Words() reads the text at every depth. AText is compared with the joined words, so
// a phrase that runs over two cells matches with one blank between them.
std::vector<TParagraph> TablesWith(const TPrintDoc& ADoc, const QString& AText) {
  std::vector<TParagraph> tables;
  for (TParagraph c = ADoc.Body().first_child(); c; c = c.next_sibling())
    if (mwpIsTable(c) && Words(c).contains(AText)) tables.push_back(c);
  return tables;
}

// An empty cell still adds an empty string, so an index into a row stays the index of the cell.
// Rows keep their own lengths and aren't padded to the widest.
std::vector<QStringList> Cells(const TParagraph& ATable) {
  std::vector<QStringList> rows;
  for (const TParagraph& r : TableRows(ATable)) {
    QStringList cells;
    for (const TParagraph& c : RowCells(r)) cells << Words(c);
    rows.push_back(cells);
  }
  return rows;
}

}  // namespace wdrcard

namespace {

// Reads the numbers in list order, so one comparison checks the numbering and the order together.
// A null list gives no numbers, as the loop condition tests the pointer first.
QStringList PassNumbers(const TItemList* APasses) {
  QStringList numbers;
  for (int i = 0; APasses && i < APasses->GetCount(); ++i)
    numbers << wpqrtest::Get(APasses->ItemData(i), QStringLiteral("PassPieceNo"));
  return numbers;
}

}  // namespace

// Runs one card per norm. The materials tab and the dimensions panel exclude each other in the
// table: E has the tab, A and W have the panel.
TEST_F(WDRCardTest, TheNormDecidesMaterialsAndDimensions) {
  const struct {
    const char* Norm;
    bool Materials;
    bool Dimensions;
  } cases[] = {{"E", true, false}, {"A", false, true}, {"W", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Norm);
    TffWDRMain* card = MakeCard(c.Norm);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->TabShown(card->SheetMaterials), c.Materials);
    // A norm without the materials tab must not have its form either, so the check covers the
    // form's existence as well as the tab's visibility.
    EXPECT_EQ(card->TabForm(card->SheetMaterials) != nullptr, c.Materials);
    auto* picture = qobject_cast<TffWDRPicture*>(card->TabForm(card->SheetSketches));
    ASSERT_NE(picture, nullptr);
    // isHidden() asks for the panel's own state. isVisible() would also be false just because the
    // sketches tab isn't the current one.
    EXPECT_EQ(!picture->pnlDim->isHidden(), c.Dimensions);
    // every tab has its form; the switched tabs start hidden
    for (QWidget* tab : {card->SheetOverview, card->SheetProcessData, card->SheetPWHT, card->SheetSoaking,
                         card->SheetWelder, card->SheetWeldLayers})
      EXPECT_NE(card->TabForm(tab), nullptr) << tab->objectName().toStdString();
    for (QWidget* tab : {card->SheetPWHT, card->SheetSoaking, card->SheetWeldLayers}) EXPECT_FALSE(card->TabShown(tab));
    EXPECT_EQ(card->ShareActions(), QList<QAction*>{card->acPrintProtocolEmpty});
    // the overview shows both parent metals with their designation; each
    // code's classification for that code only (ISO group, P-No., AWS group)
    auto* overview = qobject_cast<TffColDataTree*>(card->TabForm(card->SheetOverview));
    ASSERT_NE(overview, nullptr);
    // A row counts as shown when the tree has a node for it and the filter lets it through; a
    // missing node and a filtered one both give false.
    const auto shown = [overview](const char* APath) {
      PVirtualNode n = wpspages::Row(*overview, QString::fromLatin1(APath));
      return n && !overview->Tree->IsFiltered(n);
    };
    for (const char* path : {"GW1", "GW2", "GW1/Descr", "GW1/Heat"}) EXPECT_TRUE(shown(path)) << path;
    // Thickness and diameter appear in the overview exactly for the norms without the materials
    // tab, so the expected value is the negated flag.
    for (const char* path : {"GW1/MatThickness", "GW2/MatDiameter"}) EXPECT_EQ(shown(path), !c.Materials) << path;
    const QString norm = QString::fromLatin1(c.Norm);
    for (const char* path : {"GW2/GroupISO", "GW1/WNR"}) EXPECT_EQ(shown(path), norm == u"E") << path;
    for (const char* path : {"GW1/ASMEPNo", "GW2/ASMEGrNo"}) EXPECT_EQ(shown(path), norm == u"A") << path;
    for (const char* path : {"GW1/AWSGroupNo"}) EXPECT_EQ(shown(path), norm == u"W") << path;
    EXPECT_EQ(shown("GW1/Standard"), c.Materials) << "ASME/AWS name the material in the row above";
    // The card must go before the next round, because MakeCard() replaces Doc first and would
    // destroy the record under a living card. Card is a QPointer and turns null here, so the
    // delete in TearDown() then does nothing.
    delete Card.data();
  }
}

// Each case sets a switch to "1" and compares the value, the tab and the current page with one
// expected flag. The refused workshop case has to come before the accepted one: No leaves the
// value off, so the second "1" is a change again.
TEST_F(WDRCardTest, SwitchedTabsFollowTheirValuesAndTheWorkshopRecordAsksFirst) {
  TffWDRMain* card = MakeCard("E");
  ASSERT_NE(card, nullptr);
  const struct {
    const char* Path;
    QWidget* Tab;
    int Answer;  // to dialog 1001; mrNone: no question
    bool Shown;
  } cases[] = {
      {"WDRDataA/UseWorkShopRecord", card->SheetWeldLayers, mrNo, false},
      {"WDRDataA/UseWorkShopRecord", card->SheetWeldLayers, mrYes, true},
      {"PWHT/YN", card->SheetPWHT, mrNone, true},
      {"Soaking/YN", card->SheetSoaking, mrNone, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Path) + " answer " + std::to_string(c.Answer));
    // Going back to the overview first means that a current tab equal to c.Tab later can't be left
    // over from the case before.
    card->PageControl->setCurrentWidget(card->SheetOverview);
    // Boxes keeps the dialogs of earlier cases, so the cases compare the growth of the list and
    // not its size.
    const int asked = Dialogs->Boxes.size();
    // The answer has to be waiting before the value is set, because the question comes up as a
    // result of that change.
    if (c.Answer != mrNone) Dialogs->QueueBoxAnswer(c.Answer);
    wpqrtest::Val(WDR(), QString::fromLatin1(c.Path))->SetValue(QStringLiteral("1"));
    QApplication::processEvents();
    EXPECT_EQ(Dialogs->Boxes.size() - asked, c.Answer == mrNone ? 0 : 1);
    EXPECT_EQ(wpqrtest::Val(WDR(), QString::fromLatin1(c.Path))->GetAsBoolean(), c.Shown);
    EXPECT_EQ(card->TabShown(c.Tab), c.Shown);
    // Switching a treatment or the workshop record on also brings its tab to the front. After a
    // refusal the overview stays current.
    EXPECT_EQ(card->PageControl->currentWidget() == c.Tab, c.Shown);
  }
  // switching off asks nothing and hides the tab
  const int asked = Dialogs->Boxes.size();
  // No events are processed between these changes and the checks below, so the tabs have to be
  // hidden within SetValue() itself.
  for (const char* path : {"WDRDataA/UseWorkShopRecord", "PWHT/YN", "Soaking/YN"})
    wpqrtest::Val(WDR(), QString::fromLatin1(path))->SetValue(QStringLiteral("0"));
  EXPECT_EQ(Dialogs->Boxes.size(), asked);
  for (QWidget* tab : {card->SheetWeldLayers, card->SheetPWHT, card->SheetSoaking}) EXPECT_FALSE(card->TabShown(tab));
}

TEST_F(WDRCardTest, TheTreatmentTabsSwitchDecidesTheOverviewsSwitchesOnLoadAndTheyFollowEachOther) {
  // a file that stored the overview's switches apart from the tabs' own
  Doc = wpqrtest::NewWPQR(QStringLiteral("E"));
  ASSERT_NE(Doc, nullptr);
  const auto val = [this](const char* APath) { return wpqrtest::Val(WDR(), QString::fromLatin1(APath)); };
  for (const char* path : {"PWHT/YN", "WDRDataA/Heating", "WDRDataA/PWHTYN", "Soaking/YN", "WDRDataA/SoakingYN"})
    ASSERT_NE(val(path), nullptr) << path;
  // The contradictions are stored before a card exists, so opening is what has to settle them.
  // PWHT/YN at 1 must win over Heating at 0 and an empty PWHTYN; Soaking/YN at 0 must win over
  // SoakingYN at 1.
  val("PWHT/YN")->SetSilent(QStringLiteral("1"));
  val("WDRDataA/Heating")->SetSilent(QStringLiteral("0"));
  val("WDRDataA/PWHTYN")->SetSilent(QString());
  val("Soaking/YN")->SetSilent(QStringLiteral("0"));
  val("WDRDataA/SoakingYN")->SetSilent(QStringLiteral("1"));
  // Clears the flag after the preparation, so the check after opening sees just what the card did
  // to the document.
  Doc->SetModified(false);
  TffWDRMain* card = ShowCard();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->TabShown(card->SheetPWHT));
  EXPECT_FALSE(card->TabShown(card->SheetSoaking));
  EXPECT_TRUE(val("WDRDataA/Heating")->GetAsBoolean());
  EXPECT_TRUE(val("WDRDataA/PWHTYN")->GetAsBoolean());
  EXPECT_FALSE(val("WDRDataA/SoakingYN")->GetAsBoolean());
  EXPECT_FALSE(Doc->GetModified()) << "opening a record changes nothing to save";
  // any one of the three switches of a treatment moves the others and the tab
  const struct {
    const char* Path;
    const char* Text;
    // Each step flips what the one before left. Heat treatment is on after loading, then goes off,
    // on and off; soaking starts off, then goes on and off. In another order a step could write
    // the value already held and prove nothing.
    bool On;
  } steps[] = {
      {"WDRDataA/Heating", "0", false},  {"WDRDataA/PWHTYN", "1", true}, {"PWHT/YN", "0", false},
      {"WDRDataA/SoakingYN", "1", true}, {"Soaking/YN", "0", false},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(std::string(s.Path) + "=" + s.Text);
    val(s.Path)->SetValue(QString::fromLatin1(s.Text));
    QApplication::processEvents();
    // Sorts a step by its path: "PWHT" covers two of the heat treatment switches, and Heating
    // needs its own test as its path lacks that word. The other paths belong to soaking.
    const bool pwht = QByteArray(s.Path).contains("PWHT") || QByteArray(s.Path).contains("Heating");
    for (const char* path : pwht ? std::vector<const char*>{"PWHT/YN", "WDRDataA/Heating", "WDRDataA/PWHTYN"}
                                 : std::vector<const char*>{"Soaking/YN", "WDRDataA/SoakingYN"})
      EXPECT_EQ(val(path)->GetAsBoolean(), s.On) << path;
    EXPECT_EQ(card->TabShown(pwht ? card->SheetPWHT : card->SheetSoaking), s.On);
  }
}

// One list is carried through all the commands, so each block starts from the passes and the focus
// the block before left: 3 after adding, 4 after the copy, 3 after the delete, 0 after clearing.
TEST_F(WDRCardTest, PassCommandsEnableNumberCopyDeleteMoveAndClear) {
  TffWDRMain* card = MakeCard("E");
  ASSERT_NE(card, nullptr);
  WorkshopOn();
  card->PageControl->setCurrentWidget(card->SheetWeldLayers);
  // Packs the six states into one string, so a single comparison shows which command is wrong. The
  // digits follow the order of the list in the loop.
  const auto enabled = [card] {
    QString s;
    for (QAction* a : {card->acPassesAdd, card->acPassesCopy, card->acPassesDelete, card->acPassesClear,
                       card->acPassesMoveUp, card->acPassesMoveDown})
      s += a->isEnabled() ? u'1' : u'0';
    return s;
  };
  // add, copy, delete, clear, up, down
  EXPECT_EQ(enabled(), QStringLiteral("100000")) << "an empty list";
  for (int i = 0; i < 3; ++i) Click(card->ToolBar, card->acPassesAdd);
  ASSERT_EQ(Passes()->GetCount(), 3);
  EXPECT_EQ(PassNumbers(Passes()), QStringList({"1", "2", "3"}));
  // Adding moves the focus to the new pass, so after three clicks the third one has it.
  EXPECT_EQ(Passes()->FocusedData(), Passes()->ItemData(2));
  ASSERT_NE(card->PassesTree(), nullptr);
  EXPECT_GE(card->PassesTree()->Tree->Header()->Count(), 10) << "a column per value of a pass";
  // With the last pass focused the sixth digit, down, is 0. With the first one focused it is the
  // fifth, up, giving 111101.
  EXPECT_EQ(enabled(), QStringLiteral("111110")) << "the last pass";
  Passes()->SetFocusedData(Passes()->ItemData(0));
  EXPECT_EQ(enabled(), QStringLiteral("111101")) << "the first pass";

  // a copy takes the values and works out its derived ones again
  TBaseData* first = Passes()->ItemData(0);
  // These five values are what the heat input is worked out from. The result is then read back as
  // text instead of being written into the test, so the check doesn't depend on its format.
  wpqrtest::Set(first, QStringLiteral("WeldProcess"), QStringLiteral("135"));
  wpqrtest::Set(first, QStringLiteral("Grund"), QStringLiteral("150"));
  wpqrtest::Set(first, QStringLiteral("Spannung"), QStringLiteral("24"));
  wpqrtest::Set(first, QStringLiteral("JointLength"), QStringLiteral("300"));
  wpqrtest::Set(first, QStringLiteral("Time"), QStringLiteral("100"));
  const QString heat = wpqrtest::Get(first, QStringLiteral("HeatInput"));
  EXPECT_FALSE(heat.isEmpty());
  // Blanks the original's heat input without the usual notice. A plain copy of the values would
  // then carry an empty text, so the copy can match the remembered one just by calculating it
  // again.
  wpqrtest::Val(first, QStringLiteral("HeatInput"))->SetSilent(QString());
  Click(card->ToolBar, card->acPassesCopy);
  ASSERT_EQ(Passes()->GetCount(), 4);
  TBaseData* copy = Passes()->ItemData(1);
  EXPECT_EQ(Passes()->FocusedData(), copy);
  EXPECT_EQ(wpqrtest::Get(copy, QStringLiteral("Grund")), wpqrtest::Get(first, QStringLiteral("Grund")));
  EXPECT_EQ(wpqrtest::Get(copy, QStringLiteral("HeatInput")), heat) << "derived values recomputed";
  // The copy stands right behind its original at index 1, and the passes after it move on by one
  // number. Without renumbering the list would read 1, 1, 2, 3.
  EXPECT_EQ(PassNumbers(Passes()), QStringList({"1", "2", "3", "4"}));

  // moving renumbers
  Click(card->ToolBar, card->acPassesMoveDown);
  EXPECT_EQ(Passes()->ItemData(2), copy);
  EXPECT_EQ(PassNumbers(Passes()), QStringList({"1", "2", "3", "4"}));

  // deleting the last pass focuses the new last
  Passes()->SetFocusedData(Passes()->ItemData(3));
  // Kept as an object and not as an index, because the check is about which pass gets the focus
  // once the list is shorter.
  TBaseData* newLast = Passes()->ItemData(2);
  Click(card->ToolBar, card->acPassesDelete);
  ASSERT_EQ(Passes()->GetCount(), 3);
  EXPECT_EQ(Passes()->FocusedData(), newLast);

  // delete all: No keeps every pass, Yes empties the list
  Dialogs->QueueBoxAnswer(mrNo);
  Click(card->ToolBar, card->acPassesClear);
  EXPECT_EQ(Passes()->GetCount(), 3);
  Dialogs->QueueBoxAnswer(mrYes);
  Click(card->ToolBar, card->acPassesClear);
  EXPECT_EQ(Passes()->GetCount(), 0);
  EXPECT_EQ(enabled(), QStringLiteral("100000"));
}

// A new pass is numbered and calculated in the pass list; the trees of the
// other tabs are not built again.
TEST_F(WDRCardTest, ANewPassRebuildsNoOtherTab) {
  TffWDRMain* card = MakeCard("E");
  ASSERT_NE(card, nullptr);
  WorkshopOn();
  // Turns the automatic numbering and calculations on, so that a new pass really sets off the work
  // that could reach the trees of other tabs.
  for (const char* name : {"wdrSetAutoCountPasses", "wdrSetAutoCalcWeldSpeed", "wdrSetAutoCalcEnergy"})
    wpqrtest::Set(WDR()->GetSettings(), QString::fromLatin1(name), QStringLiteral("1"));
  // Gives the process tab a column of its own, so there is something that could be rebuilt.
  wpqrtest::AddProcess(Doc.get(), QStringLiteral("135"));
  card->PageControl->setCurrentWidget(card->SheetWeldLayers);
  // Three passes are added and their events dealt with before the watch begins, so late work from
  // the preparation isn't counted.
  for (int i = 0; i < 3; ++i) Click(card->ToolBar, card->acPassesAdd);
  QApplication::processEvents();
  int rebuilt = 0;
  std::vector<QMetaObject::Connection> watch;
  for (int i = 0; i < card->PageControl->count(); ++i) {
    QWidget* tab = card->PageControl->widget(i);
    // The tree of the pass tab has to take up the new row, so it is left out of the watch.
    if (tab == card->SheetWeldLayers) continue;
    for (QTreeView* view : tab->findChildren<QTreeView*>()) {
      // A rebuilt tree shows itself through its model: by a reset, by inserted rows or by a
      // changed layout. The three signals share one counter.
      watch.push_back(QObject::connect(view->model(), &QAbstractItemModel::modelReset, [&rebuilt] { ++rebuilt; }));
      watch.push_back(QObject::connect(view->model(), &QAbstractItemModel::rowsInserted, [&rebuilt] { ++rebuilt; }));
      watch.push_back(QObject::connect(view->model(), &QAbstractItemModel::layoutChanged, [&rebuilt] { ++rebuilt; }));
    }
  }
  // Without a tree to watch, the counter would stay 0 and the test would pass for no reason.
  ASSERT_FALSE(watch.empty());
  Click(card->ToolBar, card->acPassesAdd);
  QApplication::processEvents();
  // The lambdas hold a reference to the local counter, while the card and its models live on until
  // TearDown(). The connections must therefore end before the test body does.
  for (const QMetaObject::Connection& c : watch) QObject::disconnect(c);
  ASSERT_EQ(Passes()->GetCount(), 4);
  EXPECT_EQ(PassNumbers(Passes()).last(), QStringLiteral("4"));
  EXPECT_EQ(rebuilt, 0);
}

// An added pass gets the states of its cells (enabled, editable); the other
// passes keep theirs untouched, and a delete works out none.
TEST_F(WDRCardTest, APassCommandWorksOutTheStatesOfItsOwnRowOnly) {
  TffWDRMain* card = MakeCard("E");
  ASSERT_NE(card, nullptr);
  WorkshopOn();
  card->PageControl->setCurrentWidget(card->SheetWeldLayers);
  for (int i = 0; i < 3; ++i) Click(card->ToolBar, card->acPassesAdd);
  ASSERT_EQ(Passes()->GetCount(), 3);
  // Five cells stand for the whole row: the number, two values typed in, a calculated one and the
  // remark.
  const QStringList cells = {"PassPieceNo", "Grund", "Spannung", "HeatInput", "Remark"};
  // the states of a row: "-" not worked out, "e" enabled and editable, "x" else
  const auto states = [&cells](const TBaseData* APass) {
    QString s;
    for (const QString& name : cells) {
      const TGUIStatus& st = wpqrtest::Val(APass, name)->GUIStates();
      s += !st.isCalced() ? u'-' : st.GetEnable() && st.States().contains(TGUIState::gsEdit) ? u'e' : u'x';
    }
    return s;
  };
  // Clears the stored states of all passes. A "-" after a command then means that this command
  // left the cell alone, and a letter that it worked the state out.
  const auto forget = [&] {
    for (int i = 0; i < Passes()->GetCount(); ++i)
      for (const QString& name : cells) wpqrtest::Val(Passes()->ItemData(i), name)->GUIStates().Clear();
  };
  // Sets the baseline: a finished row reads "eeeee", which is what the new row in the cases below
  // has to reach.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(states(Passes()->ItemData(i)), QStringLiteral("eeeee")) << i;

  // The cases build on each other, from 3 passes to 4, 5 and back to 4, and the number of groups
  // in each expected text follows that. The copy of pass 0 lands at index 1, so the second group
  // is the one filled in.
  struct TCase {
    const char* what;
    QAction* command;
    int focus;              // the pass focused before the command
    const char* expected;   // each pass's states afterwards, joined by " "
  } cases[] = {
      {"add after the last", card->acPassesAdd, 2, "----- ----- ----- eeeee"},
      {"copy of the first", card->acPassesCopy, 0, "----- eeeee ----- ----- -----"},
      {"delete", card->acPassesDelete, 1, "----- ----- ----- -----"},
  };
  for (const TCase& c : cases) {
    Passes()->SetFocusedData(Passes()->ItemData(c.focus));
    forget();
    Click(card->ToolBar, c.command);
    // Waiting events run before the states are read, so work put off until after the click is
    // caught as well.
    QApplication::processEvents();
    QStringList rows;
    for (int i = 0; i < Passes()->GetCount(); ++i) rows << states(Passes()->ItemData(i));
    EXPECT_EQ(rows.join(u' '), QString::fromLatin1(c.expected)) << c.what;
  }
}

TEST_F(WDRCardTest, FillersAndGasesHaveTheColumnsThePassesAndTheProtocolName) {
  TffWDRMain* card = MakeCard("E");
  ASSERT_NE(card, nullptr);
  // Reads the value names from the matrix items attached to the header's columns. Columns without
  // such an item are skipped. A null form or one of another class gives an empty list, which fails
  // the checks that follow.
  const auto columns = [](QWidget* AForm) {
    QStringList names;
    auto* tree = qobject_cast<TffMatrixTreeBase*>(AForm);
    if (!tree) return names;
    for (int c = 0; c < tree->Tree->Header()->Count(); ++c)
      if (const auto* item = dynamic_cast<const TMatrixItem*>(tree->Tree->Header()->Column(c)->FObj))
        names << item->GetDataName();
    return names;
  };
  const QStringList fillers = columns(card->TabForm(card->SheetMaterials));
  EXPECT_TRUE(fillers.contains(QStringLiteral("SZWNo"))) << fillers.join(u',').toStdString();
  EXPECT_TRUE(fillers.contains(QStringLiteral("WeldProcess"))) << fillers.join(u',').toStdString();
  // The gas tree isn't the form of a tab but sits in a panel, so it is looked up among the panel's
  // children. Without a panel the form is null and the list of columns is empty.
  QWidget* gasForm = card->pnlGasTree ? card->pnlGasTree->findChild<TffMatrixTreeBase*>() : nullptr;
  const QStringList gases = columns(gasForm);
  EXPECT_TRUE(gases.contains(QStringLiteral("GasNo"))) << gases.join(u',').toStdString();
}

TEST_F(WDRCardTest, APassWithoutFillerOrGasNumberShowsEmptyCells) {
  TffWDRMain* card = MakeCard("E");
  ASSERT_NE(card, nullptr);
  WorkshopOn();
  card->PageControl->setCurrentWidget(card->SheetWeldLayers);
  // Two passes are needed: the second gets a number, the first stays without one, and both are
  // read in the same column.
  for (int i = 0; i < 2; ++i) Click(card->ToolBar, card->acPassesAdd);
  TffPassesTree* tree = card->PassesTree();
  ASSERT_NE(tree, nullptr);
  for (const char* name : {"SZWNo", "GasNo"}) {
    SCOPED_TRACE(name);
    wpqrtest::Set(Passes()->ItemData(1), QString::fromLatin1(name), QStringLiteral("2"));
    QApplication::processEvents();
    // The column is found through the value behind a cell, as its position isn't fixed here. -1
    // stays when no column holds that name, and the assertion below stops before it is used as an
    // index.
    int column = -1;
    for (int c = 0; c < tree->Tree->Header()->Count(); ++c) {
      const TValueData* cell = tree->GetValue(tree->NodeOf(Passes()->ItemData(0)), c);
      if (cell && cell->GetDataName() == QLatin1String(name)) column = c;
    }
    ASSERT_GE(column, 0);
    EXPECT_EQ(tree->GetCellText(tree->NodeOf(Passes()->ItemData(0)), column, false, false), QString());
    // endsWith() leaves room for a text in front of the number.
    EXPECT_TRUE(tree->GetCellText(tree->NodeOf(Passes()->ItemData(1)), column, false, false).endsWith(u'2'));
  }
}

// A click on a pass's process cell offers the record's processes in every
// norm; the chosen pass holds its process's identity, shows its label, and
// its current reaches that process's data in a workshop record (an ISO
// record's passes were offered nothing and never reached their process).
TEST_F(WDRCardTest, APassTakesItsProcessFromTheRecordsProcessesInEveryNorm) {
  for (const char* norm : {"E", "A", "W"}) {
    SCOPED_TRACE(norm);
    TffWDRMain* card = MakeCard(norm);
    ASSERT_NE(card, nullptr);
    WorkshopOn();
    TQProcessData* first = wpqrtest::AddProcess(Doc.get(), QStringLiteral("141"));
    // The second process is the one chosen later. If the pass simply fell back to the first of the
    // list, the checks on identity and current would notice.
    TQProcessData* second = wpqrtest::AddProcess(Doc.get(), QStringLiteral("135"));
    ASSERT_TRUE(first && second);
    card->PageControl->setCurrentWidget(card->SheetWeldLayers);
    Click(card->ToolBar, card->acPassesAdd);
    ASSERT_EQ(Passes()->GetCount(), 1);
    TBaseData* pass = Passes()->ItemData(0);
    TffPassesTree* tree = card->PassesTree();
    ASSERT_NE(tree, nullptr);
    // The test supplies its own look-up panel and hands the tree a pointer to it. The card is
    // therefore deleted at the end of the body, before the panel goes out of scope.
    TffLookUpDlg panel;
    tree->SetLookup(&panel);
    QApplication::processEvents();
    PVirtualNode row = tree->NodeOf(pass);
    ASSERT_NE(row, nullptr);
    int column = -1;
    for (int c = 0; c < tree->Tree->Header()->Count(); ++c) {
      const TValueData* cell = tree->GetValue(row, c);
      if (cell && cell->GetDataName() == u"WeldProcess") column = c;
    }
    ASSERT_GE(column, 0);
    // The click goes to the middle of the cell's rectangle, which has to lie inside the viewport
    // to hit it.
    tree->Tree->ScrollIntoView(row, false);
    QTest::mouseClick(tree->Tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->Tree->GetDisplayRect(row, column).center());
    QApplication::processEvents();
    ASSERT_EQ(tree->Tree->FocusedColumn(), column);
    // Collects the captions in the panel's order. The comparison wants exactly the two processes,
    // in the order in which the record got them.
    QStringList offered;
    for (PVirtualNode n = panel.LookupTree->GetFirst(); n; n = panel.LookupTree->GetNext(n))
      offered << panel.NodeData(n)->Caption;
    const QString label = wpqrtest::Get(second, QStringLiteral("SignedWeldProcess"));
    EXPECT_EQ(offered, QStringList({wpqrtest::Get(first, QStringLiteral("SignedWeldProcess")), label}));
    // Sets the selection of each node and not just of the wanted one, so an earlier choice of the
    // panel can't remain next to it.
    for (PVirtualNode n = panel.LookupTree->GetFirst(); n; n = panel.LookupTree->GetNext(n))
      panel.LookupTree->SetSelected(n, panel.NodeData(n)->Caption == label);
    QTest::mouseClick(panel.btnOK, Qt::LeftButton);
    QApplication::processEvents();
    // the pass holds the process's identity and shows its label
    EXPECT_EQ(pass->ValueD(QStringLiteral("WeldProcess"))->StoredText(), wpqrtest::Get(second, QStringLiteral("GID")));
    EXPECT_EQ(tree->GetCellText(row, column, false, false), label);
    // the pass's current is the process's, the other process has none
    wpqrtest::Set(pass, QStringLiteral("Grund"), QStringLiteral("180"));
    QApplication::processEvents();
    // A current of 180 typed into the pass has to arrive at the chosen process and leave the other
    // one empty, which shows that the GID leads to the right data.
    EXPECT_EQ(wpqrtest::Get(second, QStringLiteral("StromVer/Grund")), QStringLiteral("180"));
    EXPECT_EQ(wpqrtest::Get(first, QStringLiteral("StromVer/Grund")), QString());
    delete Card.data();
  }
}

// Each case opens an editor on one pass, leaves the typed text uncommitted and clicks a command.
// The text must end up in the pass being edited, even though the command may move the focus or
// change the rows.
TEST_F(WDRCardTest, APassCommandCommitsAPendingCellEditToItsOwnPass) {
  TffWDRMain* card = MakeCard("E");
  ASSERT_NE(card, nullptr);
  WorkshopOn();
  card->PageControl->setCurrentWidget(card->SheetWeldLayers);
  for (int i = 0; i < 2; ++i) Click(card->ToolBar, card->acPassesAdd);
  TffPassesTree* tree = card->PassesTree();
  ASSERT_NE(tree, nullptr);
  // the column of the voltage
  int column = -1;
  PVirtualNode row = tree->NodeOf(Passes()->ItemData(0));
  ASSERT_NE(row, nullptr);
  for (int c = 0; c < tree->Tree->Header()->Count(); ++c) {
    const TValueData* cell = tree->GetValue(row, c);
    if (cell && cell->GetDataName() == u"Spannung") column = c;
  }
  ASSERT_GE(column, 0);
  // Leaves an editor open with text in it. The focus is set in the record, whose focused pass the
  // commands work on, and in the tree, where the editor opens. The lambda returns a bool, so it
  // reports with ADD_FAILURE() instead of a fatal assertion.
  const auto edit = [&](TBaseData* APass, const QString& AText) {
    PVirtualNode n = tree->NodeOf(APass);
    Passes()->SetFocusedData(APass);
    tree->Tree->SetFocusedColumn(column);
    tree->Tree->SetFocusedNode(n);
    if (!tree->Tree->EditNode(n, column)) {
      ADD_FAILURE() << "no edit: column options " << int(tree->Tree->Header()->Column(column)->Options().Contains(coEditable))
                    << " node " << (n != nullptr);
      return false;
    }
    QLineEdit* line = nullptr;
    // The visible line edit is taken as the cell's editor; hidden ones may be among the children
    // too.
    for (QLineEdit* l : tree->Tree->findChildren<QLineEdit*>())
      if (l->isVisible()) line = l;
    if (!line) return false;
    line->setText(AText);
    // setText() clears the modified mark of a QLineEdit. It is set again so the text counts as
    // typed by the user.
    line->setModified(true);
    return tree->Tree->IsEditing();
  };
  const struct {
    const char* Name;
    QAction* Action;
    // Clear is answered with No, so the passes are still there to be compared. The commands with
    // mrNone queue no answer.
    int Answer;
  } cases[] = {{"add", card->acPassesAdd, mrNone},         {"copy", card->acPassesCopy, mrNone},
               {"move down", card->acPassesMoveDown, mrNone}, {"move up", card->acPassesMoveUp, mrNone},
               {"delete", card->acPassesDelete, mrNone},     {"clear", card->acPassesClear, mrNo}};
  // Each case types a new number, 21 for the first up to 26 for the last, so a text left by an
  // earlier case can't be taken for the current one.
  int n = 20;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Moving up needs a pass above, so that case edits the last one. The others edit the first,
    // which also leaves a pass below for moving down.
    TBaseData* pass = Passes()->ItemData(c.Action == card->acPassesMoveUp ? Passes()->GetCount() - 1 : 0);
    // Delete destroys the pass being edited. The weak reference tells whether it still exists
    // before its voltage is read.
    TWeak<TBaseData> alive(pass);
    const QString text = QString::number(++n);
    ASSERT_TRUE(edit(pass, text));
    if (c.Answer != mrNone) Dialogs->QueueBoxAnswer(c.Answer);
    Click(card->ToolBar, c.Action);
    EXPECT_FALSE(tree->Tree->IsEditing());
    if (alive) {
      // The first word is compared, so whatever the value shows after a blank, such as a unit,
      // doesn't matter.
      EXPECT_EQ(wpqrtest::Get(pass, QStringLiteral("Spannung")).section(u' ', 0, 0), text);
    }
    for (int i = 0; i < Passes()->GetCount(); ++i)
      if (Passes()->ItemData(i) != pass && c.Action != card->acPassesCopy)
        EXPECT_NE(wpqrtest::Get(Passes()->ItemData(i), QStringLiteral("Spannung")).section(u' ', 0, 0), text);
  }
}

TEST_F(WDRCardTest, ReadOnlyRecordDisablesThePassCommandsButPrints) {
  TffWDRMain* card = MakeCard("E");
  ASSERT_NE(card, nullptr);
  WorkshopOn();
  Click(card->ToolBar, card->acPassesAdd);
  Doc->SetReadOnly(true);
  // The states are worked out by an explicit call after the document becomes read-only, so the
  // test doesn't rely on a notice from SetReadOnly().
  card->UpdatePassActions();
  for (QAction* a : {card->acPassesAdd, card->acPassesCopy, card->acPassesDelete, card->acPassesClear,
                     card->acPassesMoveUp, card->acPassesMoveDown})
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_TRUE(card->acPrintProtocolEmpty->isEnabled());
  // Calls the handler directly, past the disabled action. It has to refuse by itself, so the count
  // stays at 1.
  card->acPassesAddExecute();
  EXPECT_EQ(Passes()->GetCount(), 1);
}

// The pop-up is driven without a real mouse: the test supplies the cursor position and calls the
// timer's handler itself. It must stay open until the cursor has been inside once, since it opens
// below the button while the cursor is still on that button.
TEST_F(WDRCardTest, ThePopUpClosesOnceTheCursorHasEnteredAndLeftIt) {
  TffWDRMain* card = MakeCard("E");
  ASSERT_NE(card, nullptr);
  WorkshopOn();
  card->PageControl->setCurrentWidget(card->SheetWeldLayers);
  QApplication::processEvents();
  TffWDRPassesSettings* popup = card->PassesSettings();
  ASSERT_NE(popup, nullptr);
  // Starts far outside the pop-up, which stands for a cursor that hasn't reached it yet.
  QPoint cursor(-1000, -1000);
  popup->CursorPos = [&cursor] { return cursor; };
  QTest::mouseClick(card->tbShowProps, Qt::LeftButton);
  ASSERT_TRUE(popup->isVisible());
  EXPECT_EQ(popup->parentWidget(), card);
  // The pop-up is a child of the card, so its position is in the card's coordinates: the lower
  // left corner of the tool button.
  EXPECT_EQ(popup->pos(), card->tbShowProps->mapTo(card, QPoint(0, card->tbShowProps->height())));
  EXPECT_TRUE(popup->Timer1->isActive());
  EXPECT_EQ(popup->Timer1->interval(), 100);
  // never entered: it stays
  for (int i = 0; i < 3; ++i) popup->Timer1Timer();
  EXPECT_TRUE(popup->isVisible());
  // in, then out: it closes, the timer stops
  cursor = popup->mapToGlobal(QPoint(5, 5));
  popup->Timer1Timer();
  EXPECT_TRUE(popup->isVisible());
  EXPECT_TRUE(popup->WasInForm()) << popup->width() << "x" << popup->height();
  // A point 20 pixels past the right edge lies outside, and by now the cursor has been inside, so
  // the next tick closes the pop-up.
  cursor = popup->mapToGlobal(QPoint(popup->width() + 20, 5));
  popup->Timer1Timer();
  EXPECT_FALSE(popup->isVisible());
  EXPECT_FALSE(popup->Timer1->isActive());
  // the tool button shows it again, and hides it (two single clicks, not a double click)
  QTest::qWait(QApplication::doubleClickInterval() + 20);
  QTest::mouseClick(card->tbShowProps, Qt::LeftButton);
  EXPECT_TRUE(popup->isVisible());
  // Showing it again has to forget the earlier visit. The cursor is still outside, so a remembered
  // one would close the pop-up on its first tick.
  EXPECT_FALSE(popup->WasInForm());
  // The counter isn't checked. It goes into the failure message below, to tell a click that never
  // reached the action from one that didn't hide the pop-up.
  int triggered = 0;
  QObject::connect(card->acPassesSettingsShow, &QAction::triggered, [&triggered] { ++triggered; });
  // The timer runs during this wait, yet the pop-up stays open, as the cursor hasn't entered it
  // since it was shown.
  QTest::qWait(QApplication::doubleClickInterval() + 20);
  QTest::mouseClick(card->tbShowProps, Qt::LeftButton);
  EXPECT_FALSE(popup->isVisible()) << triggered << " popup " << popup->geometry().x() << "," << popup->geometry().y() << " "
                                   << popup->width() << "x" << popup->height() << " button "
                                   << card->tbShowProps->mapTo(card, QPoint(0, 0)).x() << ","
                                   << card->tbShowProps->mapTo(card, QPoint(0, 0)).y();
  // its boxes edit the settings of the record
  EXPECT_EQ(popup->GetData(), WDR()->GetSettings());
  EXPECT_EQ(popup->cbAutoCount->isChecked(), wpqrtest::Val(WDR(), "WDRSettings/wdrSetAutoCountPasses")->GetAsBoolean());
}

// Runs the same sequence on four lists. With an empty list at the start the counts are 2 after two
// adds, 1 after the delete, 1 after No and 0 after Yes.
TEST_F(WDRCardTest, ListEditorsAddDeleteAndClear) {
  const struct {
    const char* Norm;
    const char* List;
    const char* Form;
  } cases[] = {{"E", "QWelderList", "ffWDRWeldersTree"},
               {"E", "SZWList", "ffWDRDataSZWTree"},
               {"E", "AGasList", "ffWDRDataGasTree"},
               {"A", "QProcessDataList", "ffWDRDataPTree"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.List);
    TffWDRMain* card = MakeCard(c.Norm);
    ASSERT_NE(card, nullptr);
    auto* list = dynamic_cast<TBaseListBBase*>(WDR()->DatabyName(QString::fromLatin1(c.List)));
    ASSERT_NE(list, nullptr);
    TWDRListCommands* commands = nullptr;
    // The editors sit in different places of the card, so they are found by object name. Lists
    // shown as rows and processes shown as columns have different classes, but both hand out the
    // same kind of commands.
    for (QObject* o : card->findChildren<QObject*>())
      if (o->objectName() == QLatin1String(c.Form)) {
        if (auto* rows = qobject_cast<TffWDRListTree*>(o)) commands = rows->Commands();
        if (auto* cols = qobject_cast<TffWDRProzessDatasTree*>(o)) commands = cols->Commands();
      }
    ASSERT_NE(commands, nullptr);
    // A new record's list may already hold entries, so the following counts are relative to this
    // one.
    const int before = list->GetCount();
    // Without a focused entry Delete has nothing to work on and must be off, while Delete all
    // depends just on whether the list has entries.
    list->SetFocusedData(nullptr);
    commands->UpdateActions();
    EXPECT_FALSE(commands->acDelete->isEnabled());
    EXPECT_EQ(commands->acDeleteAll->isEnabled(), before > 0);
    Click(commands->ToolBar, commands->acAdd);
    // Two entries are added so that one is left after the delete, and the question of Delete all
    // has something to keep or to remove.
    Click(commands->ToolBar, commands->acAdd);
    ASSERT_EQ(list->GetCount(), before + 2);
    EXPECT_TRUE(commands->acDelete->isEnabled());
    Click(commands->ToolBar, commands->acDelete);
    EXPECT_EQ(list->GetCount(), before + 1);
    Dialogs->QueueBoxAnswer(mrNo);
    Click(commands->ToolBar, commands->acDeleteAll);
    EXPECT_EQ(list->GetCount(), before + 1);
    Dialogs->QueueBoxAnswer(mrYes);
    Click(commands->ToolBar, commands->acDeleteAll);
    EXPECT_EQ(list->GetCount(), 0);
    delete Card.data();
  }
}

TEST_F(WDRCardTest, ANewProcessOfAUSRecordIsSMAWAndItsColumnFollowsItsName) {
  const struct {
    const char* Norm;
    const char* Process;
  } cases[] = {{"E", ""}, {"A", "SMAW"}, {"W", "SMAW"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Norm);
    TffWDRMain* card = MakeCard(c.Norm);
    ASSERT_NE(card, nullptr);
    auto* tree = qobject_cast<TffWDRProzessDatasTree*>(card->TabForm(card->SheetProcessData));
    ASSERT_NE(tree, nullptr);
    TItemList* processes = WDR()->GetDataListP();
    processes->SetFocusedData(nullptr);
    TBaseData* added = tree->Commands()->Add();
    ASSERT_NE(added, nullptr);
    // An E record starts a process without a name, so the expected text is empty there.
    EXPECT_EQ(wpqrtest::Get(added, QStringLiteral("WeldProcess")), QString::fromLatin1(c.Process));
    // The name is changed after the column exists, so the header has to follow the value and can't
    // just keep what it got when it was made.
    wpqrtest::Set(added, QStringLiteral("WeldProcess"), QStringLiteral("GTAW"));
    TmyVTreeColumn* column = tree->GetColumn(added);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->Text(), wpqrtest::Get(added, QStringLiteral("SignedWeldProcess")));
    // For E the header must equal the process's own label, but it needn't contain the letters
    // GTAW; the last condition lets that case pass.
    EXPECT_TRUE(column->Text().contains(QStringLiteral("GTAW")) || c.Norm[0] == 'E');
    EXPECT_TRUE(tree->Tree->Header()->Column(0)->Options().Contains(coFixed));
    delete Card.data();
  }
}

TEST_F(WDRCardTest, SketchesLoadByKindReplaceDeleteAndComeBackFromTheFile) {
  TffWDRMain* card = MakeCard("A");
  ASSERT_NE(card, nullptr);
  auto* page = qobject_cast<TffWDRPicture*>(card->TabForm(card->SheetSketches));
  ASSERT_NE(page, nullptr);
  card->PageControl->setCurrentWidget(card->SheetSketches);
  TDataD_Pics* pics = page->Pics();
  ASSERT_NE(pics, nullptr);
  ASSERT_NE(pics->Pic1(), nullptr);
  ASSERT_NE(pics->Pic2(), nullptr);
  QTemporaryDir dir;
  // Writes a small picture in one colour and returns its path. The colours differ, so the stored
  // data differ too and the test can tell which file a picture node holds.
  const auto png = [&dir](const char* AName, QColor AColor) {
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(AColor);
    const QString path = dir.filePath(QString::fromLatin1(AName));
    img.save(path, "PNG");
    return path;
  };
  QStringList categories;
  // Queues a script for the next dialog, so it has to run before the click that opens it. The file
  // name is captured by value because the script runs after this call has returned. Another dialog
  // or a file that can't be loaded ends in Cancel.
  const auto choose = [&](const QString& AFile) {
    Dialogs->QueueDialog([&categories, AFile](QObject* ADialog) {
      auto* dlg = qobject_cast<TDlgLoadSketch*>(ADialog);
      if (dlg) categories << dlg->CategoryPaths().join(u',');
      return dlg && dlg->LoadPictureFile(AFile) ? int(mrOk) : int(mrCancel);
    });
  };
  choose(png("joint.png", Qt::red));
  // BtnLoad1a and BtnLoad1 both fill Pic1 and differ in the categories their dialog offers. The
  // second load must therefore replace the first picture.
  QTest::mouseClick(page->BtnLoad1a, Qt::LeftButton);
  const QString joint = pics->Pic1()->Data()->GetS();
  EXPECT_FALSE(joint.isEmpty());
  EXPECT_TRUE(page->Pic1->HasPicture());
  EXPECT_EQ(pics->Pic1()->Kind()->GetS(), QStringLiteral("PNG"));
  EXPECT_EQ(pics->Pic1()->Center()->GetS(), QStringLiteral("1"));
  EXPECT_EQ(pics->Pic1()->Strech()->GetS(), QStringLiteral("1"));
  EXPECT_TRUE(Doc->GetModified()) << "a loaded sketch marks the WPQR changed";
  // the welding sequence replaces it, from the other kind of sketches
  choose(png("sequence.png", Qt::blue));
  QTest::mouseClick(page->BtnLoad1, Qt::LeftButton);
  const QString sequence = pics->Pic1()->Data()->GetS();
  EXPECT_NE(sequence, joint);
  ASSERT_EQ(categories.size(), 2);
  EXPECT_NE(categories[0], categories[1]) << "joint designs and welding sequences";
  choose(png("after.png", Qt::green));
  QTest::mouseClick(page->BtnLoad2, Qt::LeftButton);
  const QString after = pics->Pic2()->Data()->GetS();
  EXPECT_FALSE(after.isEmpty());
  ASSERT_EQ(categories.size(), 3);
  // The second picture is chosen from the same categories as BtnLoad1 offers.
  EXPECT_EQ(categories[2], categories[1]);
  // a sketch that can't be read: one message, the record keeps its picture
  Dialogs->QueueDialogResult(mrOk);
  // No box may have appeared up to here, so that a size of 1 afterwards is the one message of this
  // load.
  ASSERT_TRUE(Dialogs->Boxes.isEmpty());
  QTest::mouseClick(page->BtnLoad2, Qt::LeftButton);
  EXPECT_EQ(Dialogs->Boxes.size(), 1);
  EXPECT_EQ(pics->Pic2()->Data()->GetS(), after);
  EXPECT_EQ(pics->Pic2()->Kind()->GetS(), QStringLiteral("PNG"));
  EXPECT_TRUE(page->Pic2->HasPicture());

  // saved and opened again, both pictures are back and show
  const QString file = dir.filePath(QStringLiteral("sketches.wpqr"));
  ASSERT_TRUE(TMorvIOXML::SaveToFile(Doc.get(), file));
  auto reopened = wpqrtest::NewWPQR(QStringLiteral("A"));
  TIOFileResult result;
  TMorvIOXML::LoadFromFile(reopened.get(), file, result);
  ASSERT_EQ(result.ResultType(), TIOFileResultType::iorOK);
  // The old card goes first, because the assignment to Doc destroys the WPQR whose record it
  // shows.
  delete Card.data();
  Doc = std::move(reopened);
  card = Env->CreateObj<TffWDRMain>(QStringLiteral("ffWDRMain"));
  Card = card;
  card->SetData(WDR());
  card->AfterSetData();
  card->show();
  QApplication::processEvents();
  // The earlier page was destroyed with its card, so it is fetched anew from the new one.
  page = qobject_cast<TffWDRPicture*>(card->TabForm(card->SheetSketches));
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->Pics(), nullptr);
  EXPECT_EQ(page->Pics()->Pic1()->Data()->GetS(), sequence);
  EXPECT_EQ(page->Pics()->Pic2()->Data()->GetS(), after);
  EXPECT_TRUE(page->Pic1->HasPicture());
  EXPECT_TRUE(page->Pic2->HasPicture());

  // deleting empties the node; the file then holds no picture of it
  QTest::mouseClick(page->BtnDelete2, Qt::LeftButton);
  EXPECT_TRUE(page->Pics()->Pic2()->Data()->GetS().isEmpty());
  EXPECT_TRUE(page->Pics()->Pic2()->Kind()->GetS().isEmpty());
  EXPECT_FALSE(page->Pic2->HasPicture());
  ASSERT_TRUE(TMorvIOXML::SaveToFile(Doc.get(), file));
  QFile saved(file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray text = saved.readAll();
  // Cuts out the Sketches section before searching, so that tags of the same name elsewhere in the
  // file don't count.
  const qsizetype sketches = text.indexOf("<Sketches>");
  ASSERT_GE(sketches, 0);
  const QByteArray node = text.mid(sketches, text.indexOf("</Sketches>") - sketches);
  // Pic1 must still be there. It shows that the missing Pic2 comes from the deletion and not from
  // an empty section.
  EXPECT_TRUE(node.contains("<Pic1>"));
  EXPECT_FALSE(node.contains("<Pic2>")) << "an empty picture is not written";
}

TEST_F(WDRCardTest, SymbolButtonsTypeIntoTheFocusedDimensionOrRemark) {
  TffWDRMain* card = MakeCard("A");
  ASSERT_NE(card, nullptr);
  auto* page = qobject_cast<TffWDRPicture*>(card->TabForm(card->SheetSketches));
  ASSERT_NE(page, nullptr);
  card->PageControl->setCurrentWidget(card->SheetSketches);

  // symbols go where the caret is
  QApplication::setActiveWindow(card);
  page->E_Mas[0]->setFocus();
  page->E_Mas[0]->setText(QStringLiteral("12"));
  // setText() leaves the caret at the end. Moving it to the front tells inserting at the caret,
  // "Ø12", from simply appending, "12Ø".
  page->E_Mas[0]->setCursorPosition(0);
  QTest::mouseClick(page->SymbolButtons[5], Qt::LeftButton);
  EXPECT_EQ(page->E_Mas[0]->text(), QStringLiteral("Ø12"));
  // With the focus now in the remark, the next symbol has to go there. This also needs the symbol
  // buttons to leave the target alone when they are clicked.
  page->M_Mass->setFocus();
  QTest::mouseClick(page->SymbolButtons[8], Qt::LeftButton);
  EXPECT_TRUE(page->M_Mass->toPlainText().contains(QStringLiteral("±")));
  EXPECT_EQ(page->E_Mas[0]->text(), QStringLiteral("Ø12")) << "the edit keeps its text";
}
