// Renders the WPS page of the main window over a full data folder to a PNG
// file, or writes that folder (see CMakeLists.txt). The program is started
// as it starts for the user; the shot only clicks what a user would click.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/io/DataPaths.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/ActionPool.h"
#include "framework/Environment.h"
#include "framework/Hooks.h"
#include "lang/dialogs/WidgetDialogService.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedureui/wps/page/PlanTable.h"
#include "procedureui/wps/page/WPSTableTree.h"
#include "procedureui/wps/page/WPSListLoader.h"
#include "procedureui/wps/page/WPSMain.h"
#include "procedureui/wps/editor/WPSOneOnly.h"
#include "lang/DataPool.h"
#include "lang/LanguageData.h"
#include "shell/MainWindow.h"
#include "shell/MorvEnvironment.h"
#include "shell/Startup.h"
#include "../common/SampleWPS.h"
#include "../common/ProgramShots.h"
#include "../common/ShotArgs.h"

using namespace morv;
using namespace morv::shots;

namespace {

int MakeFolder(const QString& AFolder, int ACount) {
  RegisterLibraries();
  TMatrixLoader::ClearAllMatrices();
  LoadAllMatrices();
  LoadLanguageData(QStringLiteral("en"), QString());
  SetMorvDataPath(AFolder);
  if (!QDir().mkpath(SC_PLAN_DIR)) return 1;
  for (int i = 1; i <= ACount; ++i)
    if (!WriteSampleWPS(i)) return 1;
  // the index as the program leaves it after its first scan, so that each
  // shot starts from the index as a user's start does
  TMorvDataPool pool;
  TWPSListLoader loader;
  loader.Start(pool.WPSFiles());
  loader.Finish();
  std::printf("%d WPS in %s\n", ACount, qPrintable(SC_PLAN_DIR));
  return 0;
}

// Calls AThen once ADone holds, looking every 100 ms; gives up after 10 minutes.
void WhenDone(std::function<bool()> ADone, std::function<void()> AThen) {
  auto* timer = new QTimer(qApp);
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  QObject::connect(timer, &QTimer::timeout, qApp, [timer, clock, ADone, AThen] {
    if (!ADone() && clock->elapsed() < 600000) return;
    timer->deleteLater();
    timer->stop();
    AThen();
  });
  timer->start(100);
}

void Trigger(const char* AAction) {
  IActionPool* pool = MainEnv() ? MainEnv()->GetActionPool() : nullptr;
  if (QAction* a = pool ? pool->GetAction(QString::fromLatin1(AAction)) : nullptr) a->trigger();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("morvane"));
  QApplication::setOrganizationName(QStringLiteral("tarvo"));
  const QStringList args = app.arguments();
  if (args.contains(QStringLiteral("--make")))
    return MakeFolder(arg(args, "--make"), args.indexOf(QStringLiteral("--make")) + 2 < args.size()
                                               ? args.at(args.indexOf(QStringLiteral("--make")) + 2).toInt()
                                               : 5000);
  const QString page = arg(args, "--page", QStringLiteral("list"));
  const QString file = arg(args, "--shot");

  int rc = 3;
  {
    const std::unique_ptr<TApplicationRun> run = shots::StartProgram(args, QStringLiteral("wps"));
    if (!run) return 2;
    TffMain* window = run->MainWindow();
    auto* table = MainEnv()->GetObj<TffPlanTable>(QStringLiteral("ffWPSTable"));
    auto* wpsMain = MainEnv()->GetObj<TffWPSMain>(QStringLiteral("ffWPSMain"));
    if (!table || !wpsMain) return 4;

    auto grab = [&rc, file](QWidget* AWidget) {
      QTimer::singleShot(600, AWidget, [&rc, file, AWidget] {
        rc = AWidget->grab().save(file) ? 0 : 5;
        QApplication::exit(rc);
      });
    };
    // a dialog of a command: taken once it shows, then cancelled
    auto dialog = [&rc, file](const char* AAction) {
      WhenDone([] { return qobject_cast<QDialog*>(QApplication::activeModalWidget()) != nullptr; },
               [&rc, file] {
                 auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                 if (!dlg) return QApplication::exit(6);
                 QTimer::singleShot(600, dlg, [&rc, file, dlg] {
                   rc = dlg->grab().save(file) ? 0 : 5;
                   dlg->reject();
                   QTimer::singleShot(0, qApp, [&rc] { QApplication::exit(rc); });
                 });
               });
      QTimer::singleShot(0, qApp, [AAction] { Trigger(AAction); });
    };

    WhenDone([table] { return table->Loader() && !table->Loader()->isScanning(); }, [&] {
      // only the active ISO WPS
      for (QCheckBox* box : {table->cbASME, table->cbAWS, table->cbInactive})
        if (box->isChecked()) box->click();
      // two of them in tabs
      auto* list = dynamic_cast<TBaseListBBase*>(table->GetWPSFiles());
      std::vector<TBaseData*> open;
      for (int i = 0; list && i < list->GetCount() && open.size() < 2; ++i) {
        TBaseData* row = list->ItemData(i);
        const TValueData* type = row ? row->ValueD(QStringLiteral("WPS_Type")) : nullptr;
        const TValueData* active = row ? row->ValueD(QStringLiteral("WPS_Active")) : nullptr;
        if (type && type->GetS() == u"E" && active && active->GetS() == u"1" && (i % 7) == 5) open.push_back(row);
      }
      for (TBaseData* row : open) wpsMain->OpenWPS(row);
      if (page == u"tab" || page == u"newpass") {
        wpsMain->PC->setCurrentIndex(wpsMain->PC->count() - 1);
        // the pass commands work on the pass page
        if (auto* one = page == u"newpass" ? wpsMain->PC->currentWidget()->findChild<TffWPSOneOnly*>() : nullptr)
          one->Pages->setCurrentWidget(one->Page_Lage);
      } else {
        wpsMain->PC->setCurrentIndex(0);
      }
      // the commands' enabling follows the focused row once idle
      QTimer::singleShot(700, qApp, [&, page] {
        if (page == u"newwps") {
          dialog("acWPSNew");
        } else if (page == u"newpass") {
          dialog("acWPSLageNew");
        } else {
          grab(window);
        }
      });
    });
    QApplication::exec();
    window->close();
  }
  ResetFrameworkHooks();
  return rc;
}
