// The WPQR's own WPS card as a user works on it in the WPQR window: a click
// on a look-up cell of the embedded WPS fills the window's side panel with
// the cell's list and a chosen entry is taken; the pass bar makes a new pass
// (at the place the position dialog gives), copies the focused pass and
// deletes it after the question, and the only pass stays.
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QToolBar>

#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "procedures/WPSData.h"
#include "procedureui/wpqr/WPQRCards.h"
#include "procedureui/wps/dialogs/DlgNewLage.h"
#include "procedureui/wps/editor/WPSOneOnly.h"
#include "views/lookup/LookUpDlg.h"
#include "PassColumnSupport.h"
#include "SmokePathSupport.h"
#include "WPQRPageSupport.h"

using namespace morv;

namespace {

class WPQRWPSCardTest : public wpqrtest::WPQRTest {
 protected:
  void SetUp() override {
    WPQRTest::SetUp();
    App = std::make_unique<wpqrpage::TWPQRApp>();
    wpqrpage::TWPQRApp::WriteWPQR(QStringLiteral("Q-1"), QStringLiteral("E"), QStringLiteral("vaInprogress"));
    App->ShowPage();
    Win = App->Open(QStringLiteral("Q-1"));
    ASSERT_NE(Win, nullptr);
    Win->resize(1400, 900);
    Win->ShowCard(Win->CardWPS);
    Card = qobject_cast<TffWPQR_WPS*>(Win->CardForm(Win->CardWPS));
    ASSERT_NE(Card, nullptr);
    ASSERT_NE(Card->WPSPage(), nullptr);
    Doc = App->Row(QStringLiteral("Q-1"))->GetWPQRData();
  }
  void TearDown() override { App.reset(); }

  TLageList* Passes() const { return Doc->GetWPS()->GetDataC()->GetLagen(); }
  void ClickPassButton(QAction* AAction) {
    QWidget* button = Card->PassBar->widgetForAction(AAction);
    ASSERT_NE(button, nullptr) << AAction->objectName().toStdString();
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
  }
  // Answers the next position dialog with OK (the place it offers first).
  void AnswerPosition() {
    App->Dialogs->QueueDialog([](QObject* ADialog) {
      auto* dlg = qobject_cast<TDlgNewLage*>(ADialog);
      if (!dlg) dlg = ADialog->findChild<TDlgNewLage*>();
      return dlg ? int(mrOk) : int(mrCancel);
    });
  }

  std::unique_ptr<wpqrpage::TWPQRApp> App;
  TffWPQROne* Win = nullptr;
  TffWPQR_WPS* Card = nullptr;
  TWPQRData* Doc = nullptr;
};

TEST_F(WPQRWPSCardTest, ALookupCellOfTheEmbeddedWPSFillsTheWindowsPanel) {
  auto* panel = Win->findChild<TffLookUpDlg*>();
  ASSERT_NE(panel, nullptr);
  TffWPSOneOnly* host = Card->WPSPage();
  auto* treeB = qobject_cast<TffColDataTree*>(host->SubForm(QStringLiteral("dataB")));
  ASSERT_NE(treeB, nullptr);
  smokepath::ShowTab(host, host->Page_DataB);
  smokepath::ExpandAll(*treeB);
  const PVirtualNode n = smokepath::RowInView(*treeB, QStringLiteral("NahtGeo"));
  ASSERT_NE(n, nullptr);
  QTest::mouseClick(treeB->Tree->viewport(), Qt::LeftButton, Qt::NoModifier, treeB->Tree->GetDisplayRect(n, 1).center());
  QApplication::processEvents();
  QStringList offered;
  for (PVirtualNode e = panel->LookupTree->GetFirst(); e; e = panel->LookupTree->GetNext(e))
    offered << panel->NodeData(e)->DataValue;
  EXPECT_TRUE(offered.contains(QStringLiteral("vaSquareButt"))) << offered.join(u'|').toStdString();
  ASSERT_TRUE(smokepath::ChooseInPanel(*treeB, *panel, QStringLiteral("NahtGeo"), 1, QStringLiteral("vaSquareButt")));
  EXPECT_EQ(Doc->GetWPS()->GetDataB()->ValueD(QStringLiteral("NahtGeo"))->GetS(), QStringLiteral("vaSquareButt"));
  EXPECT_TRUE(Doc->GetModified());
}

TEST_F(WPQRWPSCardTest, ThePassBarMakesCopiesAndDeletesPasses) {
  Card->UpdateAction();
  ASSERT_TRUE(Card->acWPQRPassNew->isEnabled());
  const int before = Passes()->GetCount();
  // new
  AnswerPosition();
  ClickPassButton(Card->acWPQRPassNew);
  ASSERT_EQ(Passes()->GetCount(), before + 1);
  auto* made = dynamic_cast<TLageElement*>(Passes()->FocusedData());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->ValueD(QStringLiteral("Procedure"))->GetS(), QStringLiteral("141"));
  EXPECT_TRUE(Doc->GetModified());
  // copy: the focused pass's values in a new pass
  made->ValueD(QStringLiteral("Spannung"))->SetValue(QStringLiteral("12"));
  Card->UpdateAction();
  ASSERT_TRUE(Card->acWPQRPassCopy->isEnabled());
  AnswerPosition();
  ClickPassButton(Card->acWPQRPassCopy);
  ASSERT_EQ(Passes()->GetCount(), before + 2);
  auto* copy = dynamic_cast<TLageElement*>(Passes()->FocusedData());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, made);
  EXPECT_EQ(copy->ValueD(QStringLiteral("Spannung"))->GetS(), QStringLiteral("12"));
  // delete: No keeps it, Yes deletes it
  Card->UpdateAction();
  ASSERT_TRUE(Card->acWPQRPassDelete->isEnabled());
  App->Dialogs->QueueBoxAnswer(mrNo);
  ClickPassButton(Card->acWPQRPassDelete);
  EXPECT_EQ(Passes()->GetCount(), before + 2);
  App->Dialogs->QueueBoxAnswer(mrYes);
  ClickPassButton(Card->acWPQRPassDelete);
  EXPECT_EQ(Passes()->GetCount(), before + 1);
  EXPECT_EQ(Passes()->IndexOfData(copy), -1);
  // down to one pass: it stays
  while (Passes()->GetCount() > 1) {
    Passes()->SetFocusedData(Passes()->ItemData(0));
    Card->UpdateAction();
    App->Dialogs->QueueBoxAnswer(mrYes);
    ClickPassButton(Card->acWPQRPassDelete);
  }
  Passes()->SetFocusedData(Passes()->ItemData(0));
  Card->UpdateAction();
  EXPECT_FALSE(Card->acWPQRPassDelete->isEnabled());
  EXPECT_EQ(Passes()->GetCount(), 1);
}

// Every pass command of the card acts on the pass column shown highlighted,
// after clicks, header clicks, arrow keys and scrolling.
TEST_F(WPQRWPSCardTest, PassCommandsActOnTheHighlightedColumn) {
  TffWPSOneOnly* host = Card->WPSPage();
  auto* tree = qobject_cast<TffColDataTree*>(host->SubForm(QStringLiteral("dataC")));
  ASSERT_NE(tree, nullptr);
  smokepath::ShowTab(host, host->Page_Lage);
  // the commands' state as the card's update sets it, then the button
  const auto click = [this](QAction* AAction) {
    Card->UpdateAction();
    ClickPassButton(AAction);
  };
  const passcols::TCommands commands{[&] { click(Card->acWPQRPassNew); }, [&] { click(Card->acWPQRPassCopy); },
                                     [&] { click(Card->acWPQRPassDelete); }};
  passcols::NamePasses(Passes(), 5, [&] {
    App->Dialogs->QueueDialogResult(mrOk);
    commands.New();
  });
  smokepath::ExpandAll(*tree);
  passcols::Walk(*tree, Passes(), *App->Dialogs, commands, passcols::Steps());
}

// The head's "Welding processes" names the processes of the WPS card's
// passes while the weld data record names none, and the weld data record's
// once it has its own.
TEST_F(WPQRWPSCardTest, TheHeadNamesTheProcessesOfThePassesWhileTheWeldDataRecordHasNone) {
  auto headProcesses = [this] {
    Win->ShowCard(Win->CardHead);
    QApplication::processEvents();
    auto* head = qobject_cast<TffMatrixTreeBase*>(Win->CardForm(Win->CardHead));
    QString text = QStringLiteral("(no row)");
    if (head)
      for (PVirtualNode n = head->Tree->GetFirst(); n; n = head->Tree->GetNext(n))
        if (head->GetDataName(n) == u"WeldProcessTypes" && !head->Tree->IsFiltered(n)) text = head->Tree->Text(n, 1).trimmed();
    Win->ShowCard(Win->CardWPS);
    QApplication::processEvents();
    return text;
  };
  AnswerPosition();
  ClickPassButton(Card->acWPQRPassNew);
  ASSERT_GE(Passes()->GetCount(), 1);
  for (int i = 0; i < Passes()->GetCount(); ++i)
    Passes()->ItemData(i)->ValueD(QStringLiteral("Procedure"))->SetValue(QStringLiteral("135"));
  EXPECT_EQ(headProcesses(), QStringLiteral("135"));
  // a new pass brings its process, each process named once
  AnswerPosition();
  ClickPassButton(Card->acWPQRPassNew);
  AnswerPosition();
  ClickPassButton(Card->acWPQRPassNew);
  EXPECT_EQ(headProcesses(), QStringLiteral("135, 141"));
  // the weld data record's own processes come first
  auto* list = dynamic_cast<TItemList*>(Doc->GetWDR()->DatabyName(QStringLiteral("QProcessDataList")));
  ASSERT_NE(list, nullptr);
  TBaseData* process = TListServices::CreateNode(QStringLiteral("QProcessData"), list->MaItem());
  list->Add(process);
  process->ValueD(QStringLiteral("WeldProcess"))->SetValue(QStringLiteral("111"));
  EXPECT_EQ(headProcesses(), QStringLiteral("111"));
}

}  // namespace
