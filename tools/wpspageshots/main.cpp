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
#include "procedureui/PlanTable.h"
#include "procedureui/WPSTableTree.h"
#include "procedureui/WPSListLoader.h"
#include "procedureui/WPSMain.h"
#include "procedureui/WPSOneOnly.h"
#include "lang/DataPool.h"
#include "lang/LanguageData.h"
#include "shell/MainWindow.h"
#include "shell/MorvEnvironment.h"
#include "shell/Startup.h"
#include "../common/ShotArgs.h"

using namespace morv;
using namespace morv::shots;

namespace {

// WPS number AIndex as a user would have filled it in: the norms in turn,
// one in seven inactive, two or three passes.
bool WriteWPS(int AIndex) {
  static const char* customers[] = {"Nordwerft GmbH", "Kessel- und Apparatebau Elbe", "Harbour Steel Ltd.",
                                    "Stahlbau Rhein AG", "Vessel Works Inc."};
  static const char* products[] = {"Druckbehälter DN 400", "Pipe rack 12 m", "Kranbahnträger HEB 500",
                                   "Heat exchanger shell", "Tank roof 8 mm"};
  static const char* isoProcesses[] = {"135", "141", "111", "136", "121"};
  static const char* usProcesses[] = {"GMAW", "GTAW", "SMAW", "FCAW", "SAW"};
  static const char* isoMaterials[][2] = {{"S355J2+N", "1.2"}, {"P265GH", "1.1"}, {"X5CrNi18-10", "8.1"},
                                          {"16Mo3", "1.2"}, {"S690QL", "3.1"}};
  static const char* usMaterials[] = {"SA-516 Gr. 70", "SA-106 Gr. B", "SA-240 Type 304", "A36", "SA-387 Gr. 11"};
  static const char* isoFillers[] = {"G3Si1", "W3Si1", "E 42 4 B 42 H5", "T 46 4 P M 1 H5", "S2Si"};
  static const char* usFillers[] = {"ER70S-6", "ER70S-2", "E7018", "E71T-1C", "EM12K"};
  static const char* gases[] = {"M21", "I1", "", "C1", ""};

  std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
  auto* wps = dynamic_cast<TWPSData*>(node.get());
  if (!wps) return false;
  const int n = AIndex % 5;
  const char norm = "EEAEW"[AIndex % 5];
  const bool iso = norm == 'E';
  wps->EA()->SetValue(QString(QLatin1Char(norm)));
  const QString no = QStringLiteral("%1-%2").arg(iso ? QStringLiteral("WPS") : QStringLiteral("PQ"))
                         .arg(AIndex, 4, 10, QLatin1Char('0'));
  const QString rev = QString(QLatin1Char('a' + AIndex % 3));
  Set(wps, "DataA/WPS", no);
  Set(wps, "DataA/REV", rev);
  Set(wps, "DataA/WPS_Active", AIndex % 7 == 3 ? QStringLiteral("0") : QStringLiteral("1"));
  Set(wps, "DataA/Kunde", QString::fromUtf8(customers[AIndex % 5]));
  Set(wps, "DataA/Produkt", QString::fromUtf8(products[(AIndex / 5) % 5]));
  Set(wps, "DataA/Auftrag", QStringLiteral("A-2026-%1").arg(AIndex % 900 + 100));
  Set(wps, "DataA/Zeichnung", QStringLiteral("Z-%1-%2").arg(4711 + AIndex % 50).arg(AIndex % 9));
  Set(wps, "DataA/PQR", QStringLiteral("%1-%2").arg(iso ? QStringLiteral("WPQR") : QStringLiteral("PQR"))
                             .arg(100 + AIndex % 60));
  if (AIndex % 4 == 0) Set(wps, "DataA/PDFLink", QStringLiteral("https://example.com/drawings/%1.pdf").arg(no));
  if (iso) {
    Set(wps, "DataB/GW1/Descr", QString::fromLatin1(isoMaterials[n][0]));
    Set(wps, "DataB/GW1/GroupISO", QString::fromLatin1(isoMaterials[n][1]));
    Set(wps, "DataB/GW2/Descr", QString::fromLatin1(isoMaterials[(n + AIndex / 5) % 5][0]));
    Set(wps, "DataB/GW2/GroupISO", QString::fromLatin1(isoMaterials[(n + AIndex / 5) % 5][1]));
  } else {
    Set(wps, "DataB/GW1/Descr", QString::fromLatin1(usMaterials[n]));
    Set(wps, "DataB/GW1/ASMEPNo", QStringLiteral("1"));
    Set(wps, "DataB/GW2/Descr", QString::fromLatin1(usMaterials[(n + 1) % 5]));
    Set(wps, "DataB/GW2/ASMEPNo", QStringLiteral("1"));
  }
  TLageList* passes = wps->GetDataC() ? wps->GetDataC()->GetLagen() : nullptr;
  for (int p = 0; passes && p < 2 + AIndex % 2; ++p) {
    std::unique_ptr<TBaseData> passNode = DataFactory().CreateDataB(QStringLiteral("Lage"), false);
    if (!passNode) break;
    TBaseData* pass = passNode.get();
    passes->Add(passNode.release());
    const int k = (AIndex + p * (AIndex % 3)) % 5;
    Set(pass, "Procedure", QString::fromLatin1(iso ? isoProcesses[k] : usProcesses[k]));
    Set(pass, "SZW/Descr", QString::fromLatin1(iso ? isoFillers[k] : usFillers[k]));
    Set(pass, "SZW/DMesser", QStringLiteral("1.2"));
    if (*gases[k]) {
      Set(pass, "SGas/Descr", QString::fromLatin1(gases[k]));
      Set(pass, "SGas/YN", QStringLiteral("1"));
    }
    Set(pass, "Spannung", QString::number(20 + (AIndex + p) % 8));
    Set(pass, "StromVer/Grund", QString::number(110 + 10 * ((AIndex + p) % 6)));
  }
  wps->SaveToXML(SC_PLAN_DIR + no + QLatin1Char('_') + rev + QStringLiteral(".xml"));
  return true;
}

int MakeFolder(const QString& AFolder, int ACount) {
  RegisterLibraries();
  TMatrixLoader::ClearAllMatrices();
  LoadAllMatrices();
  LoadLanguageData(QStringLiteral("en"), QString());
  SetMorvDataPath(AFolder);
  if (!QDir().mkpath(SC_PLAN_DIR)) return 1;
  for (int i = 1; i <= ACount; ++i)
    if (!WriteWPS(i)) return 1;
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

  RegisterLibraries();
  registerShell();
  InstallWidgetDialogService();
  int rc = 3;
  {
    TStartupOptions options;
    options.Language = arg(args, "--lang", QStringLiteral("en"));
    options.Item = QStringLiteral("wps");
    TApplicationRun run(options);
    QString error;
    if (!run.Start(&error)) {
      std::fprintf(stderr, "%s\n", qPrintable(error));
      return 2;
    }
    TffMain* window = run.MainWindow();
    window->resize(1440, 860);
    window->show();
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
