// A new WPS whose first save writes nothing, by the user's hands: the WPS
// page's New button with the plans folder write-protected. What the user
// entered stays open in its tab, marked changed, the failure is reported,
// and a later Save (or Save as under another number) writes it; no row is
// left that has no file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QToolButton>

#include "SmokePathSupport.h"
#include "WPSPageSupport.h"
#include "data/node/ItemList.h"
#include "framework/ActionPool.h"
#include "framework/Hooks.h"
#include "procedures/WPSData.h"
#include "procedureui/wps/page/PlanTable.h"
#include "procedureui/wps/page/WPSTableTree.h"
#include "procedureui/wps/print/WPSPrintList.h"
#include "views/documents/DocumentService.h"

using namespace morv;

namespace {

class WPSFirstSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App = std::make_unique<smokepath::TSmokeApp>(QStringLiteral("en"));
    smokepath::AddWPSPageClasses(*App, Commands);
    App->Env->CreateObj<TffWPSTableTree>(QStringLiteral("ffWPSTableTree"));
    List = App->Env->CreateObj<TffPlanTable>(QStringLiteral("ffWPSTable"));
    ASSERT_NE(List, nullptr);
    App->Page->RestoreListPage();
    App->Page->resize(1600, 1100);
    App->Page->show();
    QApplication::setActiveWindow(App->Page.get());
    QApplication::processEvents();
    ASSERT_TRUE(QDir().mkpath(SC_PLAN_DIR));
    // the folder's protection, also for a user the system lets write anyway
    FrameworkHooks().WriteFault = [this](const QString& AFile) {
      return FProtected && QFileInfo(AFile).absoluteFilePath().startsWith(QFileInfo(SC_PLAN_DIR).absoluteFilePath());
    };
  }
  void TearDown() override {
    Protect(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    App.reset();
  }
  void Protect(bool AOn) {
    FProtected = AOn;
    QFile::setPermissions(SC_PLAN_DIR, AOn ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                           : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  void Idle() {
    App->DM->UpdateActions();
    if (TffWPSOneMain* win = Front()) win->UpdateButtons();
    App->Page->UpdateTabMarkers();
    QApplication::processEvents();
  }
  void Click(QWidget* AButton) {
    Idle();
    ASSERT_TRUE(AButton->isEnabled()) << AButton->objectName().toStdString();
    QTest::mouseClick(AButton, Qt::LeftButton);
    QApplication::processEvents();
    Idle();
  }
  // The WPS window of the tab in front.
  TffWPSOneMain* Front() const {
    auto* sheet = qobject_cast<TWPSSheet*>(App->Page->PC->currentWidget());
    return sheet ? qobject_cast<TffWPSOneMain*>(sheet->WPSWin.data()) : nullptr;
  }
  // Picks the APos-th entry (1 "save", 2 "save as") of the window's save menu.
  void SaveMenu(int APos) {
    TffWPSOneMain* win = Front();
    ASSERT_NE(win, nullptr);
    Idle();
    QTest::mouseClick(win->btnSave, Qt::LeftButton, Qt::NoModifier, QPoint(win->btnSave->width() - 5, 5));
    ASSERT_TRUE(win->PopupSave->isVisible());
    for (int i = 0; i < APos; ++i) QTest::keyClick(win->PopupSave, Qt::Key_Down);
    QTest::keyClick(win->PopupSave, Qt::Key_Return);
    QApplication::processEvents();
    Idle();
  }
  QStringList Files() const { return QDir(SC_PLAN_DIR).entryList(QDir::Files); }
  int Rows() const { return dynamic_cast<TBaseListBBase*>(App->Pool->WPSFiles())->GetCount(); }

  std::unique_ptr<smokepath::TSmokeApp> App;
  TqorActionPool Commands;
  TffPlanTable* List = nullptr;
  bool FProtected = false;
};

TEST_F(WPSFirstSaveTest, TheNewWPSStaysOpenAndChangedAndASaveLaterWritesIt) {
  Protect(true);
  App->AnswerNewWPS(QStringLiteral("F-1"), QString());
  const qsizetype boxes = App->Dialogs->Boxes.size();
  Click(List->btnWPSNew);
  ASSERT_GT(App->Dialogs->Boxes.size(), boxes) << "the failure is reported";
  EXPECT_EQ(App->Dialogs->Boxes.last().DlgType, mtError);
  EXPECT_TRUE(Files().isEmpty());
  ASSERT_EQ(App->Page->PC->count(), 2) << "the new WPS is open in its tab";
  TffWPSOneMain* win = Front();
  ASSERT_NE(win, nullptr);
  TBaseData* wps = win->GetWPS();
  ASSERT_NE(wps, nullptr);
  EXPECT_TRUE(wps->GetModified());
  EXPECT_TRUE(App->Page->PC->tabText(1).endsWith(QStringLiteral(" *"))) << App->Page->PC->tabText(1).toStdString();
  EXPECT_EQ(wps->ValueD(QStringLiteral("DataA/WPS"))->GetS(), QStringLiteral("F-1"));

  // the folder may be written again: the window's Save writes the WPS
  Protect(false);
  Click(win->btnSave);
  EXPECT_EQ(Files(), QStringList({"F-1.xml"}));
  EXPECT_FALSE(wps->GetModified());
  EXPECT_EQ(Rows(), 1);
}

TEST_F(WPSFirstSaveTest, SavedUnderAnotherNumberTheUnwrittenRowGoes) {
  Protect(true);
  App->AnswerNewWPS(QStringLiteral("F-2"), QString());
  Click(List->btnWPSNew);
  ASSERT_EQ(App->Page->PC->count(), 2);
  TBaseData* wps = Front()->GetWPS();
  EXPECT_EQ(Rows(), 1);

  Protect(false);
  App->AnswerNewWPS(QStringLiteral("F-3"), QString());
  SaveMenu(2);
  EXPECT_EQ(Files(), QStringList({"F-3.xml"}));
  EXPECT_FALSE(wps->GetModified());
  EXPECT_EQ(Rows(), 1) << "no row is left without its file";
  EXPECT_EQ(App->Page->PC->tabText(1), QStringLiteral("F-3"));

  // one more refused first save, closed with "No": its row goes with it
  Protect(true);
  App->AnswerNewWPS(QStringLiteral("F-4"), QString());
  Click(List->btnWPSNew);
  ASSERT_EQ(App->Page->PC->count(), 3);
  EXPECT_EQ(Rows(), 2);
  App->Dialogs->QueueBoxAnswer(mrNo);
  Click(Front()->btnExit);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(App->Page->PC->count(), 2);
  EXPECT_EQ(Rows(), 1);
}

}  // namespace
