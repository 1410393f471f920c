// The WPQR window opened through the page: its cards by norm, the custom
// buttons per card, the norm colours, the range of approval (soaking and
// heat-treatment tabs, processes), the close question, the read-only strip,
// the WPS take-over, and the lifetime of window and record when it is
// closed or deleted in every order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QDebug>

#include "controls/CaptionBar.h"
#include "data/io/MorvIO.h"
#include "data/node/ValueData.h"
#include "lang/Lingua.h"
#include "framework/Hooks.h"
#include "framework/WorldNorm.h"
#include "procedureui/wpqr/WPQRCards.h"
#include "procedureui/wps/editor/WPSOneOnly.h"
#include "lang/Lingua.h"
#include "views/Colors.h"
#include "lang/Lingua.h"
#include "views/lookup/LookUpDlg.h"
#include "views/documents/DocumentService.h"
#include "WPQRPageSupport.h"

using namespace morv;
using namespace wpqrpage;

namespace {

class WPQRWindowTest : public wpqrtest::WPQRTest {
 protected:
  void SetUp() override {
    WPQRTest::SetUp();
    App = std::make_unique<TWPQRApp>();
    for (const char* n : {"E", "A", "W"})
      TWPQRApp::WriteWPQR(QStringLiteral("Q-") + QLatin1String(n), QString::fromLatin1(n),
                          QStringLiteral("vaInprogress"));
    App->ShowPage();
  }
  void TearDown() override { App.reset(); }

  TWPQRData* Doc(const char* ANo) const {
    TWPQRFile* row = App->Row(QString::fromLatin1(ANo));
    return row ? row->GetWPQRData() : nullptr;
  }
  TffWPQR_WPS* WPSCard(TffWPQROne* AWin) const { return qobject_cast<TffWPQR_WPS*>(AWin->CardForm(AWin->CardWPS)); }

  std::unique_ptr<TWPQRApp> App;
};

TEST_F(WPQRWindowTest, CardsButtonsAndColoursFollowTheNorm) {
  const struct {
    const char* No;
    bool IsoCards;
    TMorvColorKind Colour;
    const char* NormText;
  } cases[] = {{"Q-E", true, ckISO, "ISO"}, {"Q-A", false, ckASME, "ASME"}, {"Q-W", false, ckAWS, "AWS"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.No);
    TffWPQROne* win = App->Open(QString::fromLatin1(c.No));
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->CardItem(win->CardWPS)->Visible(), c.IsoCards);
    EXPECT_EQ(win->CardItem(win->CardScope)->Visible(), c.IsoCards);
    EXPECT_TRUE(win->CardItem(win->CardHead)->Visible());
    // cards that come later are left out
    EXPECT_FALSE(win->CardItem(win->CardProtocol)->Visible());
    EXPECT_FALSE(win->CardItem(win->CardTests)->Visible());
    EXPECT_EQ(win->lblWorldNorm->text(), QString::fromLatin1(c.NormText));
    EXPECT_EQ(win->NormColour(), MorvColors().GetColor(c.Colour));
    EXPECT_EQ(win->windowTitle(), QString::fromLatin1(c.No));
    // the head shows its rows
    auto* head = qobject_cast<TffMatrixTreeBase*>(win->CardForm(win->CardHead));
    ASSERT_NE(head, nullptr);
    EXPECT_GT(head->Tree->VisibleCount(), 10);
    // each row once
    int numbers = 0;
    for (PVirtualNode n = head->Tree->GetFirst(); n; n = head->Tree->GetNext(n)) numbers += head->GetDataName(n) == u"QNo";
    EXPECT_EQ(numbers, 1);
    // the printout is not there yet
    EXPECT_FALSE(win->acWPQRPrint->isEnabled());
  }
  TffWPQROne* win = App->Open("Q-E");
  const struct {
    QWidget* TffWPQROne::*Card;
    bool Btn1;
    const char* Btn1Action;
  } buttons[] = {{&TffWPQROne::CardWPS, true, "acWPQRTakeWPS"},
                 {&TffWPQROne::CardScope, false, ""},
                 {&TffWPQROne::CardHead, false, ""},
                 {&TffWPQROne::CardWPS, true, "acWPQRTakeWPS"}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.Btn1Action);
    win->ShowCard(win->*b.Card);
    EXPECT_EQ(win->Cards->currentWidget(), win->*b.Card);
    EXPECT_EQ(win->btn1->isVisibleTo(win), b.Btn1);
    EXPECT_FALSE(win->btn2->isVisibleTo(win));
    if (b.Btn1) EXPECT_EQ(win->btn1->defaultAction()->objectName(), QString::fromLatin1(b.Btn1Action));
  }
}

// The command bar's buttons show their commands' pictures, the card's
// shared take-over too.
TEST_F(WPQRWindowTest, TheCommandBarShowsItsCommandsPictures) {
  TDMImages images;
  TffWPQROne* win = App->Open("Q-E");
  ASSERT_NE(win, nullptr);
  win->InitImages(&images);
  WPSCard(win)->InitImages(&images);
  win->ShowCard(win->CardWPS);  // btn1 shows the card's take-over
  ExpectCommandPictures(images, {{win->btnWPQRSave, "acWPQRSave", "Doc_Save"},
                                 {win->btnWPQRClose, "acWPQRClose", "RSIcon_close_window"},
                                 {win->btnWPQRPrint, "acWPQRPrint", "RSIcon_print"},
                                 {win->btn1, "acWPQRTakeWPS", "Doc_Import"}});
}

// The head shows the state as a text; the side panel offers the codes and a
// choice stores the code, as the file keeps it.
TEST_F(WPQRWindowTest, TheHeadShowsTheStateAsTextAndStoresItsCode) {
  TffWPQROne* win = App->Open("Q-E");
  ASSERT_NE(win, nullptr);
  auto* head = qobject_cast<TffColDataTree*>(win->CardForm(win->CardHead));
  ASSERT_NE(head, nullptr);
  auto* side = dynamic_cast<TffLookUpDlg*>(win->GetLookupDlg());
  ASSERT_NE(side, nullptr);
  TffLookUpDlg& panel = *side;
  PVirtualNode row = nullptr;
  for (PVirtualNode n = head->Tree->GetFirst(); n && !row; n = head->Tree->GetNext(n))
    if (head->GetDataName(n) == u"State") row = n;
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(head->GetCellText(row, 1, false, false), "In progress");
  head->Tree->SetFocusedColumn(1);
  head->Tree->SetFocusedNode(row);
  TValueData* state = Doc("Q-E")->ValueD(QStringLiteral("DataA/State"));
  ASSERT_NE(state, nullptr);
  ASSERT_EQ(panel.LinkedValue(), state);
  QStringList offered;
  for (PVirtualNode n = panel.LookupTree->GetFirst(); n; n = panel.LookupTree->GetNext(n)) {
    offered << panel.NodeData(n)->DataValue;
    panel.LookupTree->SetSelected(n, panel.NodeData(n)->DataValue == u"vaCompleted");
  }
  EXPECT_EQ(offered, (QStringList{"vaCompleted", "vaInprogress"}));
  panel.Accept();
  EXPECT_EQ(state->GetS(), "vaCompleted");
  EXPECT_EQ(head->GetCellText(row, 1, false, false), "Completed");
  Doc("Q-E")->SetModified(false);
}

TEST_F(WPQRWindowTest, RangeOfApprovalTabsAndProcesses) {
  TffWPQROne* win = App->Open("Q-E");
  ASSERT_NE(win, nullptr);
  auto* scope = qobject_cast<TffWPQROneScope*>(win->CardForm(win->CardScope));
  ASSERT_NE(scope, nullptr);
  win->ShowCard(win->CardScope);
  EXPECT_FALSE(scope->TabShown(scope->tabSoaking));
  EXPECT_FALSE(scope->TabShown(scope->tabPWHT));
  TBaseData* item = scope->GetData();
  ASSERT_NE(item, nullptr);
  auto* overview = qobject_cast<TffMatrixTreeBase*>(scope->TabForm(scope->tabOverview));
  ASSERT_NE(overview, nullptr);
  EXPECT_GT(overview->Tree->VisibleCount(), 10);
  for (const char* part : {"Soaking", "PWHT"}) {
    SCOPED_TRACE(part);
    QWidget* tab = QLatin1String(part) == u"Soaking" ? scope->tabSoaking : scope->tabPWHT;
    item->ValueD(QLatin1String(part) + QStringLiteral("/YN"))->SetValue(QStringLiteral("1"));
    QApplication::processEvents();
    EXPECT_TRUE(scope->TabShown(tab));
    EXPECT_EQ(scope->PageControl->currentWidget(), tab);
    item->ValueD(QLatin1String(part) + QStringLiteral("/YN"))->SetValue(QStringLiteral("0"));
    EXPECT_FALSE(scope->TabShown(tab));
  }
  auto* processes = qobject_cast<TffWPQRScopeProcesses*>(scope->TabForm(scope->tabProcesses));
  ASSERT_NE(processes, nullptr);
  auto* list = dynamic_cast<TItemList*>(processes->GetData());
  ASSERT_NE(list, nullptr);
  const int before = list->Count();
  processes->acWPQRScopeProcessAdd->trigger();
  processes->acWPQRScopeProcessAdd->trigger();
  EXPECT_EQ(list->Count(), before + 2);
  EXPECT_TRUE(Doc("Q-E")->GetModified());
  processes->Tree->SetFocusedColumn(1);
  processes->acWPQRScopeProcessDelete->trigger();
  EXPECT_EQ(list->Count(), before + 1);
}

TEST_F(WPQRWindowTest, TheCloseQuestion) {
  const struct {
    const char* Name;
    bool Change;
    int Answer;
    bool WriteFault;
    bool Closed;
    bool Saved;
  } cases[] = {
      {"unmodified", false, mrNone, false, true, false}, {"Cancel", true, mrCancel, false, false, false},
      {"No", true, mrNo, false, true, false},            {"Yes", true, mrYes, false, true, true},
      {"Yes, failing save", true, mrYes, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TffWPQROne* win = App->Open("Q-E");
    ASSERT_NE(win, nullptr);
    TWPQRData* doc = Doc("Q-E");
    if (c.Change) wpqrtest::Set(doc, QStringLiteral("DataA/Place"), QString::fromLatin1(c.Name));
    if (c.Answer != mrNone) App->Dialogs->QueueBoxAnswer(c.Answer);
    if (c.WriteFault) FrameworkHooks().WriteFault = [](const QString&) { return true; };
    const int boxes = App->Dialogs->Boxes.size();
    const int shown = App->IO.Shown.size();
    QTest::mouseClick(win->btnWPQRClose, Qt::LeftButton);
    App->Idle();
    FrameworkHooks().WriteFault = nullptr;
    EXPECT_EQ(App->Dialogs->Boxes.size() > boxes, c.Change);
    EXPECT_EQ(App->Page->Window(Doc("Q-E")) == nullptr, c.Closed);
    EXPECT_EQ(App->Page->PC->count(), c.Closed ? 1 : 2);
    if (c.WriteFault) {
      EXPECT_GT(App->IO.Shown.size(), shown);
      EXPECT_TRUE(Doc("Q-E")->GetModified());
    }
    if (c.Saved) EXPECT_TRUE(wpqrtest::Get(App->Row("Q-E"), "QNo") == "Q-E");
    if (!c.Closed) {
      Doc("Q-E")->SetModified(false);
      QTest::mouseClick(win->btnWPQRClose, Qt::LeftButton);
      App->Idle();
    }
    ASSERT_EQ(Doc("Q-E"), nullptr);
  }
  // the saved value is in the file
  TffWPQROne* win = App->Open("Q-E");
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(wpqrtest::Get(Doc("Q-E"), "DataA/Place"), "Yes");
}

TEST_F(WPQRWindowTest, AReadOnlyRecordSaysWhyAndTakesNothing) {
  TWPQRData* doc = nullptr;
  TffWPQROne* win = App->Open("Q-E");
  ASSERT_NE(win, nullptr);
  EXPECT_FALSE(win->lblReadOnly->isVisibleTo(win));
  EXPECT_TRUE(win->acWPQRSave->isEnabled());
  doc = Doc("Q-E");
  // a record from a newer program
  doc->SetReadOnly(true);
  doc->DataVersion().SetVersionCheckResult(TDataVersionCheckResult::vrFileDataNotCompatible);
  win->SetData(nullptr);
  win->SetData(doc);
  win->AfterSetData();
  EXPECT_TRUE(win->lblReadOnly->isVisibleTo(win));
  EXPECT_EQ(win->lblReadOnly->text(), Lingua().TextN(QStringLiteral("xlT_WPQRReadOnlyNewer")));
  EXPECT_FALSE(win->acWPQRSave->isEnabled());
  App->WriteWPS(QStringLiteral("WE"), QStringLiteral("E"));
  App->FocusWPS(QStringLiteral("WE"));
  WPSCard(win)->UpdateAction();
  EXPECT_FALSE(WPSCard(win)->acWPQRTakeWPS->isEnabled());
  EXPECT_FALSE(WPSCard(win)->acWPQRTakeWPSExecute());
  auto* head = qobject_cast<TffMatrixTreeBase*>(win->CardForm(win->CardHead));
  ASSERT_NE(head, nullptr);
  EXPECT_TRUE(head->DocReadOnly());
  // saving says why and writes nothing
  wpqrtest::Set(doc, QStringLiteral("DataA/Place"), QStringLiteral("x"));
  EXPECT_FALSE(win->acWPQRSaveExecute());
  EXPECT_FALSE(App->Dialogs->Boxes.isEmpty());
}

TEST_F(WPQRWindowTest, TakingOverAWPS) {
  App->WriteWPS(QStringLiteral("W1"), QStringLiteral("E"));
  App->WriteWPS(QStringLiteral("W2"), QStringLiteral("A"));
  QFile::copy(SC_PLAN_DIR + QStringLiteral("W1.xml"), SC_PLAN_DIR + QStringLiteral("Broken.xml"));
  {
    QFile broken(SC_PLAN_DIR + QStringLiteral("Broken.xml"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("<WPSData V=\"99.0\"><DataA><WPS>broken");
  }
  App->WriteWPS(QStringLiteral("W3"), QStringLiteral("E"));  // reads the list again, with "Broken.xml"
  TffWPQROne* win = App->Open("Q-E");
  ASSERT_NE(win, nullptr);
  TffWPQR_WPS* card = WPSCard(win);
  ASSERT_NE(card, nullptr);
  App->FocusWPS(QString());
  card->UpdateAction();
  EXPECT_FALSE(card->acWPQRTakeWPS->isEnabled());

  TWPQRData* doc = Doc("Q-E");
  wpqrtest::Set(doc->GetWPS(), QStringLiteral("DataB/Heating"), QStringLiteral("1"));
  doc->SetModified(false);
  const struct {
    const char* Name;
    const char* WPS;
    int Answer;
    bool Taken;
    bool Question;
    bool Message;
  } cases[] = {
      {"first WPS", "W1", mrNone, true, false, false},   {"unreadable", "Broken", mrNone, false, false, true},
      {"another, No", "W2", mrNo, false, true, false},  {"another, Yes", "W2", mrYes, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    App->FocusWPS(QString::fromLatin1(c.WPS));
    card->UpdateAction();
    ASSERT_TRUE(card->acWPQRTakeWPS->isEnabled());
    TWPSData* before = doc->GetWPS();
    const QString noBefore = wpqrtest::Get(doc, QStringLiteral("DataA/WPSNoRev"));
    if (c.Answer != mrNone) App->Dialogs->QueueBoxAnswer(c.Answer);
    const int boxes = App->Dialogs->Boxes.size();
    const int shown = App->IO.Shown.size();
    win->ShowCard(win->CardWPS);
    QTest::mouseClick(win->btn1, Qt::LeftButton);
    EXPECT_EQ(App->Dialogs->Boxes.size() > boxes, c.Question);
    EXPECT_EQ(App->IO.Shown.size() > shown, c.Message);
    if (c.Taken) {
      EXPECT_NE(doc->GetWPS(), before);
      EXPECT_EQ(wpqrtest::Get(doc, QStringLiteral("DataA/WPSNoRev")), QString::fromLatin1(c.WPS));
      EXPECT_EQ(wpqrtest::Get(doc->GetWPS(), QStringLiteral("DataA/WPS")), QString::fromLatin1(c.WPS));
      // nothing of the former part survives
      EXPECT_FALSE(doc->GetWPS()->ValueD(QStringLiteral("DataB/Heating"))->GetAsBoolean());
      EXPECT_TRUE(doc->GetModified());
      EXPECT_EQ(card->WPSPage()->GetData(), doc->GetWPS());
    } else {
      EXPECT_EQ(doc->GetWPS(), before);
      EXPECT_EQ(wpqrtest::Get(doc, QStringLiteral("DataA/WPSNoRev")), noBefore);
    }
    if (c.Question && c.WPS == std::string("W2"))
      EXPECT_TRUE(App->Dialogs->Boxes.last().Text.contains("ASME")) << App->Dialogs->Boxes.last().Text.toStdString();
  }
}

TEST_F(WPQRWindowTest, WindowAndRecordGoOnceInEveryOrder) {
  const struct {
    const char* Name;
    int Closes;          // clicks on Close before the posted events
    bool DeleteBefore;   // the delete command before the posted events
    bool DeleteAfter;    // the delete command after them
    bool WithoutFile;
    bool EditPending;
  } cases[] = {
      {"close twice", 2, false, false, false, false},
      {"close, then delete before the event", 1, true, false, false, false},
      {"delete, file there, an edit pending", 0, true, false, false, true},
      {"delete, file gone", 0, true, false, true, false},
      {"close, then delete", 1, false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TffWPQROne* win = App->Open("Q-A");
    ASSERT_NE(win, nullptr);
    QPointer<TffWPQROne> alive(win);
    TWeak<TBaseData> doc(Doc("Q-A"));
    if (c.EditPending) wpqrtest::Set(doc.get(), QStringLiteral("DataA/Place"), QStringLiteral("pending"));
    if (c.WithoutFile) QFile::remove(SC_WPQR_DIR + QStringLiteral("Q-A.wpqr"));
    for (int i = 0; i < c.Closes; ++i) QTest::mouseClick(win->btnWPQRClose, Qt::LeftButton);
    const auto remove = [this] {
      App->Files()->SetFocusedData(App->Row("Q-A"));
      App->Dialogs->QueueBoxAnswer(mrYes);
      App->DM->acWPQRDeleteExecute();
    };
    if (c.DeleteBefore) remove();
    App->Idle();
    if (c.DeleteAfter) remove();
    App->Idle();
    EXPECT_TRUE(alive.isNull());
    EXPECT_FALSE(doc);
    EXPECT_EQ(App->Page->PropWindows().Count(), 0);
    EXPECT_EQ(App->Page->PC->count(), 1);
    if (App->Row("Q-A")) {
      EXPECT_EQ(App->Row("Q-A")->GetWPQRData(), nullptr);
    } else {
      // deleted: written again for the next case
      TWPQRApp::WriteWPQR(QStringLiteral("Q-A"), QStringLiteral("A"), QStringLiteral("vaInprogress"));
      App->Page->ListPage()->LoadList(App->Files());
      WaitUntil([this] { return !App->Page->ListPage()->Loader()->isScanning(); });
      ASSERT_NE(App->Row("Q-A"), nullptr);
    }
  }
}

}  // namespace
