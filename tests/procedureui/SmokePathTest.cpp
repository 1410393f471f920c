// The main road of the WPS page without a screen: a data folder of its
// own, a new EN/ISO and a new ASME WPS through the commands, a header value
// saved, the tab closed and the WPS opened again, then deleted; then the
// full WPS window: values typed into its header, closed with Yes to the save
// question, opened again.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/io/DataPaths.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "lang/DataPool.h"
#include "lang/LanguageData.h"
#include "procedures/RegisterProcedures.h"
#include "procedures/WPSData.h"
#include "procedureui/DMWPS.h"
#include "procedureui/DlgNewWPS.h"
#include "procedureui/RegisterWPSWindow.h"
#include "procedureui/WPSHeader.h"
#include "procedureui/WPSMain.h"
#include "procedureui/WPSOneMain.h"
#include "views/editors/MorvCtrls.h"

using namespace morv;

namespace {

TEST(SmokePathTest, NewSaveCloseReopenDelete) {
  registerDataFactoryClasses();
  registerItemListClasses();
  registerProcedures();
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  TMatrixLoader::ClearAllMatrices();
  LoadAllMatrices();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  SetMorvDataPath(dir.path());

  TqorEnvObjects objects;
  auto env = std::make_unique<TqorEnvironment>(objects);
  auto pool = std::make_unique<TMorvDataPool>();
  env->Services.SetInterface(ServiceID<TMorvDataPool>(), pool.get());
  SetEventFIFO(env->EventFIFOPtr());
  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(dialogs);
  {
    TDMWPS dm;
    dm.SetEnvironment(env.get());
    dm.InitLang();
    TffWPSMain page;
    page.SetEnvironment(env.get());
    const auto answer = [&](const char* ANo, bool AASME) {
      dialogs->QueueDialog([ANo, AASME](QObject* ADialog) {
        auto* dlg = ADialog->findChild<TffDlgNewWPS*>();
        if (!dlg) return int(mrCancel);
        dlg->E_WPS->setText(QString::fromLatin1(ANo));
        (AASME ? dlg->rbASME : dlg->rbEN)->setChecked(true);
        return int(mrOk);
      });
    };

    answer("ISO-1", false);
    auto* iso = dynamic_cast<TWPSFile*>(dm.NewWPS(nwNew));
    ASSERT_NE(iso, nullptr);
    ASSERT_EQ(page.PC->count(), 2);  // the new WPS opened in a tab
    answer("ASME-1", true);
    auto* asme = dynamic_cast<TWPSFile*>(dm.NewWPS(nwNew));
    ASSERT_NE(asme, nullptr);
    ASSERT_EQ(page.PC->count(), 3);

    pool->SetFocusedData(iso);
    iso->GetWPS()->ValueD(QStringLiteral("DataA/Kunde"))->SetValue(QStringLiteral("Smoke Ltd"));
    ASSERT_TRUE(dm.SaveWPS());
    ASSERT_TRUE(page.CloseWPS(iso->GetWPS()));
    EXPECT_EQ(iso->GetWPS(), nullptr);
    page.OpenWPS(iso);
    ASSERT_NE(iso->GetWPS(), nullptr);
    EXPECT_EQ(iso->GetWPS()->ValueD(QStringLiteral("DataA/Kunde"))->GetS(), QStringLiteral("Smoke Ltd"));

    // deleting an open WPS closes its tab without asking to save
    pool->SetFocusedData(iso);
    iso->GetWPS()->ValueD(QStringLiteral("DataA/Kunde"))->SetValue(QStringLiteral("changed"));
    dialogs->QueueBoxAnswer(mrYes);
    EXPECT_TRUE(dm.DeleteWPS());
    EXPECT_EQ(page.PC->count(), 2);
    EXPECT_EQ(QDir(SC_PLAN_DIR).entryList(QDir::Files), QStringList({"ASME-1.xml"}));
    EXPECT_EQ(dialogs->Boxes.size(), 1);  // the delete question only

    // the full WPS window: type customer and order in the header, close,
    // answer Yes to the save question, open again
    registerWPSWindow();
    registerWPSTreeStandIns();
    for (const char* name : {"ffWPSOneMain", "ffWPSOneOnly", "N_ENV_WPS_ffHeader", "N_ENV_WPS_ffTreeDataA",
                             "N_ENV_WPS_ffTreeDataB", "N_ENV_WPS_ffTreeDataC", "N_ENV_WPS_ffTreeDataE",
                             "ffWPSAdditionalPage", "ffWPSNotice"})
      objects.Add(QString::fromLatin1(name), EnvObjects().Find(QString::fromLatin1(name))->ObjClass, -1);
    ASSERT_TRUE(page.CloseWPS(asme->GetWPS()));
    page.OpenWPS(asme);
    auto* win = qobject_cast<TffWPSOneMain*>(page.GetSheet(asme->GetWPS())->WPSWin.data());
    ASSERT_NE(win, nullptr);
    QTest::keyClicks(win->Header()->eCustomer, QStringLiteral("Smoke Inc"));
    QTest::keyClick(win->Header()->eCustomer, Qt::Key_Return);
    QTest::keyClicks(win->Header()->eOrderNo, QStringLiteral("A-4711"));
    QTest::keyClick(win->Header()->eOrderNo, Qt::Key_Return);
    dialogs->QueueBoxAnswer(mrYes);
    win->AcClose->trigger();
    EXPECT_EQ(page.PC->count(), 1);
    EXPECT_EQ(dialogs->Boxes.size(), 2);  // the save question
    EXPECT_EQ(asme->GetWPS(), nullptr);
    page.OpenWPS(asme);
    ASSERT_NE(asme->GetWPS(), nullptr);
    EXPECT_EQ(asme->GetWPS()->ValueD(QStringLiteral("DataA/Kunde"))->GetS(), QStringLiteral("Smoke Inc"));
    EXPECT_EQ(asme->GetWPS()->ValueD(QStringLiteral("DataA/Auftrag"))->GetS(), QStringLiteral("A-4711"));
    EXPECT_NE(qobject_cast<TffWPSOneMain*>(page.GetSheet(asme->GetWPS())->WPSWin.data()), nullptr);
    EXPECT_TRUE(page.CanCloseForm());
  }
  SetEventFIFO(nullptr);
  env.reset();
  TMatrixLoader::ClearAllMatrices();
}

}  // namespace
