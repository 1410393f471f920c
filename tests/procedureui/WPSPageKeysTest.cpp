// The keys of the WPS page (Ctrl+S, Ctrl+P, Ctrl+N, Ctrl+W) after each
// dialog the page can open. The page sits in a window as the main window
// hosts it, beside a second page of the same stack; after a dialog, a
// message box or a closed tab the focus is where such a window leaves it:
// nowhere in the page. A key then goes, as the desktop sends it, to the
// focused widget or else to the active window.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "SmokePathSupport.h"
#include "WPSPageSupport.h"
#include "framework/ActionPool.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedureui/wps/dialogs/DlgNewLage.h"
#include "procedureui/wps/page/PlanTable.h"
#include "procedureui/wps/print/WPSPrintList.h"
#include "procedureui/wps/page/WPSTableTree.h"
#include "views/DMImages.h"
#include "views/documents/DocumentService.h"

using namespace morv;

namespace {

QByteArray KeysFileHash(const QString& AFile) {
  QFile f(AFile);
  return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

class WPSPageKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App = std::make_unique<smokepath::TSmokeApp>(QStringLiteral("en"));
    smokepath::AddWPSPageClasses(*App, Commands);
    App->Env->CreateObj<TffWPSTableTree>(QStringLiteral("ffWPSTableTree"));
    List = App->Env->CreateObj<TffPlanTable>(QStringLiteral("ffWPSTable"));
    ASSERT_NE(List, nullptr);
    App->Page->RestoreListPage();
    // the main window's stack: the WPS page and another page
    Host = std::make_unique<QWidget>();
    auto* l = new QVBoxLayout(Host.get());
    Stack = new QStackedWidget(Host.get());
    l->addWidget(Stack);
    Other = new QWidget(Stack);
    Stack->addWidget(App->Page.get());
    Stack->addWidget(Other);
    Stack->setCurrentWidget(App->Page.get());
    Host->resize(1600, 1100);
    Host->show();
    Host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Host.get()));
  }
  void TearDown() override {
    // the page belongs to the program, not to the window
    Stack->removeWidget(App->Page.get());
    App->Page->setParent(nullptr);
    Host.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    App.reset();
  }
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
  // The focus where a closed dialog or tab leaves it: nowhere in the page.
  void FocusLeftThePage() {
    if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
    QApplication::processEvents();
    ASSERT_FALSE(App->Page->isAncestorOf(QApplication::focusWidget()));
  }
  // A key as the desktop sends it: to the focused widget, else the active window.
  void Key(Qt::Key AKey) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "no active window";
    QTest::keyClick(target, AKey, Qt::ControlModifier);
    QApplication::processEvents();
  }
  TLageList* Passes() const {
    auto* wps = Win ? Win->GetWPS() : nullptr;
    return wps ? wps->GetDataC()->GetLagen() : nullptr;
  }
  void AnswerPassPlace() {
    App->Dialogs->QueueDialog([](QObject* ADialog) {
      auto* dlg = qobject_cast<TDlgNewLage*>(ADialog);
      if (!dlg) dlg = ADialog->findChild<TDlgNewLage*>();
      if (dlg && dlg->LB->count() > 0) dlg->LB->setCurrentRow(dlg->LB->count() - 1);
      return int(mrOk);
    });
  }
  // Opens the WPS of the list row AFile in its tab and shows the passes.
  void Open(const QString& AFile) {
    TBaseData* row = dynamic_cast<TBaseListBBase*>(App->Pool->WPSFiles())
                         ->ItemDataByValue(QStringLiteral("FileName"), AFile);
    ASSERT_NE(row, nullptr) << AFile.toStdString();
    App->Page->OpenWPS(row);
    Win = App->Window(dynamic_cast<TWPSFile*>(row)->GetWPS());
    ASSERT_NE(Win, nullptr);
    Win->PageHost()->Pages->setCurrentWidget(Win->PageHost()->Page_Lage);
    QApplication::processEvents();
  }
  // Each of the four keys does its work on the WPS in front.
  void EveryKeyWorks(const char* AAfter) {
    SCOPED_TRACE(AAfter);
    ASSERT_NE(Win, nullptr);
    TBaseData* wps = Win->GetWPS();
    const QString file = SC_PLAN_DIR + QStringLiteral("K-1.xml");
    wps->ValueD(QStringLiteral("DataA/Kunde"))->SetValue(QString::fromLatin1(AAfter));
    Idle();
    ASSERT_TRUE(wps->GetModified());
    const QByteArray before = KeysFileHash(file);
    FocusLeftThePage();
    Key(Qt::Key_S);
    EXPECT_FALSE(wps->GetModified()) << "Ctrl+S saved";
    EXPECT_NE(KeysFileHash(file), before) << "Ctrl+S wrote the file";
    const qsizetype dialogs = App->Dialogs->Dialogs.size();
    FocusLeftThePage();
    Key(Qt::Key_P);
    EXPECT_EQ(App->Dialogs->Dialogs.size(), dialogs + 1) << "Ctrl+P showed the preview";
    FocusLeftThePage();
    Key(Qt::Key_N);
    EXPECT_EQ(App->Dialogs->Dialogs.size(), dialogs + 2) << "Ctrl+N asked for a new WPS";
    FocusLeftThePage();
    Key(Qt::Key_W);
    EXPECT_EQ(App->Page->PC->count(), 1) << "Ctrl+W closed the tab";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Win = nullptr;
    Open(QStringLiteral("K-1.xml"));
  }

  std::unique_ptr<smokepath::TSmokeApp> App;
  TqorActionPool Commands;
  TffPlanTable* List = nullptr;
  TffWPSOneMain* Win = nullptr;
  std::unique_ptr<QWidget> Host;
  QStackedWidget* Stack = nullptr;
  QWidget* Other = nullptr;
};

TEST_F(WPSPageKeysTest, EveryKeyWorksAfterEachDialogOfThePageWhereverTheFocusIsLeft) {
  App->AnswerNewWPS(QStringLiteral("K-1"), QString());
  Click(List->btnWPSNew);
  ASSERT_EQ(App->Page->PC->count(), 2);
  Win = App->Window(Documents().Current(QStringLiteral("WPS")));
  ASSERT_NE(Win, nullptr);
  Win->PageHost()->Pages->setCurrentWidget(Win->PageHost()->Page_Lage);
  EveryKeyWorks("after the new-WPS dialog");

  AnswerPassPlace();
  Click(Win->btnDocNew);
  ASSERT_EQ(Passes()->GetCount(), 2);
  EveryKeyWorks("after the new-pass dialog");

  AnswerPassPlace();
  Passes()->SetFocusedData(Passes()->ItemData(0));
  Click(Win->btnCopy);
  ASSERT_EQ(Passes()->GetCount(), 3);
  EveryKeyWorks("after the copy-pass dialog");

  App->Dialogs->QueueBoxAnswer(mrYes);
  Passes()->SetFocusedData(Passes()->ItemData(2));
  Click(Win->btnDocDelete);
  ASSERT_EQ(Passes()->GetCount(), 2);
  EveryKeyWorks("after the delete question");

  Click(Win->btnPrint);
  EveryKeyWorks("after the print preview");

  // Ctrl+W on a changed WPS, the save question answered "Cancel": the tab stays
  Win->GetWPS()->ValueD(QStringLiteral("DataA/Kunde"))->SetValue(QStringLiteral("Cancelled Ltd"));
  Idle();
  App->Dialogs->QueueBoxAnswer(mrCancel);
  FocusLeftThePage();
  Key(Qt::Key_W);
  ASSERT_EQ(App->Page->PC->count(), 2) << "the cancelled question keeps the tab";
  EveryKeyWorks("after the save question was cancelled");

  // after a tab was closed: Ctrl+N asks for a new WPS
  FocusLeftThePage();
  Key(Qt::Key_W);
  ASSERT_EQ(App->Page->PC->count(), 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Win = nullptr;
  const qsizetype dialogs = App->Dialogs->Dialogs.size();
  FocusLeftThePage();
  Key(Qt::Key_N);
  EXPECT_EQ(App->Dialogs->Dialogs.size(), dialogs + 1) << "Ctrl+N after a closed tab";
}

TEST_F(WPSPageKeysTest, APageBehindAnotherGetsNoneOfItsKeys) {
  App->AnswerNewWPS(QStringLiteral("K-1"), QString());
  Click(List->btnWPSNew);
  ASSERT_EQ(App->Page->PC->count(), 2);
  Win = App->Window(Documents().Current(QStringLiteral("WPS")));
  ASSERT_NE(Win, nullptr);
  TBaseData* wps = Win->GetWPS();
  wps->ValueD(QStringLiteral("DataA/Kunde"))->SetValue(QStringLiteral("Hidden Ltd"));
  Idle();
  Stack->setCurrentWidget(Other);
  QApplication::processEvents();
  const qsizetype dialogs = App->Dialogs->Dialogs.size();
  for (Qt::Key k : {Qt::Key_S, Qt::Key_P, Qt::Key_N, Qt::Key_W}) Key(k);
  EXPECT_TRUE(wps->GetModified());
  EXPECT_EQ(App->Dialogs->Dialogs.size(), dialogs);
  EXPECT_EQ(App->Page->PC->count(), 2);
}

}  // namespace

// The list's buttons show pictures as the WPQR and PQR lists' buttons do,
// once the program's pictures are there.
TEST_F(WPSPageKeysTest, TheListsButtonsShowTheirPictures) {
  TDMImages images;
  App->Env->Services.SetInterface(ServiceID<IImages>(), &images);
  App->DM->AfterInitEnvironment();
  QApplication::processEvents();
  for (QToolButton* button : {List->btnWPSNew, List->btnWPSOpen, List->btnWPSCopy, List->btnWPSDelete, List->btnWPSPrint}) {
    SCOPED_TRACE(button->objectName().toStdString());
    EXPECT_FALSE(button->icon().actualSize(button->iconSize()).isEmpty());
    EXPECT_FALSE(button->text().isEmpty());
  }
  App->Env->Services.SetInterface(ServiceID<IImages>(), nullptr);
}
