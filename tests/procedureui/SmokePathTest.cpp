// The main road of the WPS page without a screen: a data folder of its
// own, a new EN/ISO and a new ASME WPS through the commands, a header value
// saved, the tab closed and the WPS opened again, then deleted.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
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
#include "procedureui/WPSMain.h"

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
    EXPECT_TRUE(page.CanCloseForm());
  }
  SetEventFIFO(nullptr);
  env.reset();
  TMatrixLoader::ClearAllMatrices();
}

}  // namespace
