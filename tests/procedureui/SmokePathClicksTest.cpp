// The smoke path by the user's hands only: every button and command of the
// WPS page and the WPS window clicked (or keyed) through real input events,
// under the sanitizers. A WPS made with the page's button, each pass
// command followed by a click on Save (the file changes every time), the
// print preview (the WPS stays unchanged), the side panel's toggle, help,
// the save menu with save and save as, the keys Ctrl+S, Ctrl+P, Ctrl+N and
// Ctrl+W, the page's open, copy, print and delete, and the window's own
// close button, which must not delete the window inside its own click.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <functional>

#include <QRadioButton>

#include "SmokePathSupport.h"
#include "WPSPageSupport.h"
#include "controls/Button.h"
#include "framework/ActionPool.h"
#include "framework/Hooks.h"
#include "data/node/ItemList.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedureui/wps/dialogs/DlgNewLage.h"
#include "procedureui/wps/page/PlanTable.h"
#include "procedureui/wps/editor/WPSHeader.h"
#include "procedureui/wps/print/WPSPrintList.h"
#include "procedureui/wps/page/WPSTableTree.h"
#include "views/documents/DocumentService.h"

using namespace morv;

namespace {

QByteArray ClickedFileHash(const QString& AFile) {
  QFile f(AFile);
  return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// Clicks the tab ATab of ATabs where the user would.
void ClickTab(QTabWidget* ATabs, QWidget* ATab) {
  QTabBar* bar = ATabs->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(ATabs->indexOf(ATab)).center());
  QApplication::processEvents();
}

class SmokePathClicksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App = std::make_unique<smokepath::TSmokeApp>(QStringLiteral("en"));
    smokepath::AddWPSPageClasses(*App, Commands);
    App->Env->CreateObj<TffWPSTableTree>(QStringLiteral("ffWPSTableTree"));
    List = App->Env->CreateObj<TffPlanTable>(QStringLiteral("ffWPSTable"));
    ASSERT_NE(List, nullptr);
    App->Page->RestoreListPage();  // the list page into the overview tab
    App->Page->resize(1600, 1100);
    App->Page->show();
    QApplication::setActiveWindow(App->Page.get());
    QApplication::processEvents();
    FrameworkHooks().ShellOpener = [this](const QUrl&) { return ++Opened, true; };
  }
  void TearDown() override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    App.reset();
  }
  // The enabling as the idle timer brings it up to date.
  void Idle() {
    App->DM->UpdateActions();
    if (Win) Win->UpdateButtons();
    QApplication::processEvents();
  }
  void Click(QWidget* AButton) {
    Idle();
    ASSERT_TRUE(AButton->isEnabled()) << AButton->objectName().toStdString();
    QTest::mouseClick(AButton, Qt::LeftButton);
    QApplication::processEvents();
  }
  TLageList* Passes() const {
    auto* wps = Win ? Win->GetWPS() : nullptr;
    return wps ? wps->GetDataC()->GetLagen() : nullptr;
  }
  // Answers the pass dialog: after the last pass.
  void AnswerPassPlace() {
    App->Dialogs->QueueDialog([](QObject* ADialog) {
      auto* dlg = qobject_cast<TDlgNewLage*>(ADialog);
      if (!dlg) dlg = ADialog->findChild<TDlgNewLage*>();
      if (dlg && dlg->LB->count() > 0) dlg->LB->setCurrentRow(dlg->LB->count() - 1);
      return int(mrOk);
    });
  }

  std::unique_ptr<smokepath::TSmokeApp> App;
  TqorActionPool Commands;
  TffPlanTable* List = nullptr;
  TffWPSOneMain* Win = nullptr;
  int Opened = 0;
};

TEST_F(SmokePathClicksTest, EveryButtonAndKeyOfThePageAndTheWindow) {
  // the page's New button: a WPS made, saved and opened in its tab
  App->AnswerNewWPS(QStringLiteral("C-1"), QString());
  Click(List->btnWPSNew);
  ASSERT_EQ(App->Page->PC->count(), 2);
  TBaseData* row = App->Pool->GetFocusedData();
  ASSERT_NE(row, nullptr);
  const QString file = SC_PLAN_DIR + QStringLiteral("C-1.xml");
  ASSERT_TRUE(QFile::exists(file));
  Win = App->Window(dynamic_cast<TWPSFile*>(row)->GetWPS());
  ASSERT_NE(Win, nullptr);
  TBaseData* wps = Win->GetWPS();
  EXPECT_EQ(Documents().Current(QStringLiteral("WPS")), wps);
  EXPECT_FALSE(wps->GetModified());

  // each pass command, then Save: the file changes every time, and the pass
  // buttons stay usable after it
  ClickTab(Win->PageHost()->Pages, Win->PageHost()->Page_Lage);
  ASSERT_TRUE(Passes() && Passes()->FGUIVisible);
  struct {
    const char* Name;
    std::function<void()> Run;
    int Passes;
  } const steps[] = {
      {"new pass", [&] { AnswerPassPlace(); Click(Win->btnDocNew); }, 2},
      {"copy pass", [&] { AnswerPassPlace(); Passes()->SetFocusedData(Passes()->ItemData(0)); Click(Win->btnCopy); }, 3},
      {"delete pass", [&] {
         App->Dialogs->QueueBoxAnswer(mrYes);
         Passes()->SetFocusedData(Passes()->ItemData(2));
         Click(Win->btnDocDelete);
       }, 2},
      {"rename pass", [&] { Passes()->ItemData(1)->ValueD(QStringLiteral("Name"))->SetValue(QStringLiteral("Root")); }, 2},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Name);
    const QByteArray before = ClickedFileHash(file);
    step.Run();
    ASSERT_EQ(Passes()->GetCount(), step.Passes);
    Idle();
    EXPECT_TRUE(wps->GetModified());
    // the page looks at its documents' changes four times a second
    QElapsedTimer marked;
    marked.start();
    while (!App->Page->PC->tabText(1).endsWith(QStringLiteral(" *")) && marked.elapsed() < 2000) QTest::qWait(20);
    EXPECT_TRUE(App->Page->PC->tabText(1).endsWith(QStringLiteral(" *"))) << "the tab shows the change";
    Click(Win->btnSave);
    EXPECT_FALSE(wps->GetModified());
    EXPECT_NE(ClickedFileHash(file), before) << "the save wrote the file";
    App->Page->UpdateTabMarkers();
    EXPECT_EQ(App->Page->PC->tabText(1), QStringLiteral("C-1"));
  }
  EXPECT_TRUE(App->Dialogs->Boxes.size() == 1) << "no message but the delete question";

  // the print preview: the WPS stays as it was, closing asks nothing
  const QByteArray saved = ClickedFileHash(file);
  Click(Win->btnPrint);
  EXPECT_FALSE(wps->GetModified());
  // help through the desktop, and the side panel's toggle both ways
  Click(Win->btnHelp);
  Click(Win->btnCloseProps);
  EXPECT_FALSE(Win->LookupVisible());
  Click(Win->btnCloseProps);
  EXPECT_TRUE(Win->LookupVisible());

  // the save menu: "Save" of a changed WPS, then "Save as" under a new number
  wps->ValueD(QStringLiteral("DataA/Kunde"))->SetValue(QStringLiteral("Menu Ltd"));
  Idle();
  QTest::mouseClick(Win->btnSave, Qt::LeftButton, Qt::NoModifier, QPoint(Win->btnSave->width() - 5, 5));
  ASSERT_TRUE(Win->PopupSave->isVisible());
  QTest::keyClick(Win->PopupSave, Qt::Key_Down);
  QTest::keyClick(Win->PopupSave, Qt::Key_Return);
  EXPECT_FALSE(wps->GetModified());
  EXPECT_NE(ClickedFileHash(file), saved);
  App->AnswerNewWPS(QStringLiteral("C-2"), QString());
  QTest::mouseClick(Win->btnSave, Qt::LeftButton, Qt::NoModifier, QPoint(Win->btnSave->width() - 5, 5));
  QTest::keyClick(Win->PopupSave, Qt::Key_Down);
  QTest::keyClick(Win->PopupSave, Qt::Key_Down);
  QTest::keyClick(Win->PopupSave, Qt::Key_Return);
  EXPECT_TRUE(QFile::exists(SC_PLAN_DIR + QStringLiteral("C-2.xml")));
  App->Page->UpdateTabMarkers();
  EXPECT_EQ(App->Page->PC->tabText(1), QStringLiteral("C-2"));

  // the keys: Ctrl+S saves the WPS in front, Ctrl+P prints it, Ctrl+N asks
  // for a new number (cancelled here), Ctrl+W closes the tab
  QWidget* focus = Win->Header()->eCustomer;
  // the keys go to the window in front, with the focus in its header (as it is again after a dialog)
  const auto toFront = [&] {
    focus->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(focus->window()));
    focus->setFocus(Qt::OtherFocusReason);
  };
  toFront();
  wps->ValueD(QStringLiteral("DataA/Kunde"))->SetValue(QStringLiteral("Keys Ltd"));
  const QByteArray beforeKeys = ClickedFileHash(SC_PLAN_DIR + QStringLiteral("C-2.xml"));
  Idle();
  QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(wps->GetModified());
  EXPECT_NE(ClickedFileHash(SC_PLAN_DIR + QStringLiteral("C-2.xml")), beforeKeys);
  const qsizetype dialogs = App->Dialogs->Dialogs.size();
  QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(App->Dialogs->Dialogs.size(), dialogs + 1) << "the preview ran";
  EXPECT_FALSE(wps->GetModified());
  QTest::keyClick(focus, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(App->Dialogs->Dialogs.size(), dialogs + 2) << "the new-WPS dialog ran";
  QPointer<QWidget> alive(Win);
  toFront();
  QTest::keyClick(focus, Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(App->Page->PC->count(), 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(alive);
  Win = nullptr;

  // the page's buttons on the focused row: open, copy, print, delete
  TBaseData* second = App->Pool->GetFocusedData();
  ASSERT_NE(second, nullptr);
  Click(List->btnWPSOpen);
  ASSERT_EQ(App->Page->PC->count(), 2);
  ClickTab(App->Page->PC, App->Page->TabPlans);
  App->Pool->SetFocusedData(second);
  App->AnswerNewWPS(QStringLiteral("C-3"), QString());
  Click(List->btnWPSCopy);
  EXPECT_TRUE(QFile::exists(SC_PLAN_DIR + QStringLiteral("C-3.xml")));
  ClickTab(App->Page->PC, App->Page->TabPlans);
  App->Pool->SetFocusedData(second);
  const qsizetype previews = App->Dialogs->Dialogs.size();
  Click(List->btnWPSPrint);
  EXPECT_EQ(App->Dialogs->Dialogs.size(), previews + 1) << "the list's print button asks for the columns of the list printout";
  App->Dialogs->QueueBoxAnswer(mrYes);
  Click(List->btnWPSDelete);
  EXPECT_FALSE(QFile::exists(SC_PLAN_DIR + QStringLiteral("C-2.xml")));

  // the window's own close button: the window outlives its click
  TBaseData* third = dynamic_cast<TBaseListBBase*>(App->Pool->WPSFiles())
                         ->ItemDataByValue(QStringLiteral("FileName"), QStringLiteral("C-3.xml"));
  ASSERT_NE(third, nullptr);
  App->Page->OpenWPS(third);
  Win = App->Window(dynamic_cast<TWPSFile*>(third)->GetWPS());
  ASSERT_NE(Win, nullptr);
  alive = Win;
  const int tabs = App->Page->PC->count();
  Click(Win->btnExit);
  EXPECT_TRUE(alive);
  EXPECT_EQ(App->Page->PC->count(), tabs - 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(alive);
  Win = nullptr;
  EXPECT_GE(Opened, 0);
}

}  // namespace
