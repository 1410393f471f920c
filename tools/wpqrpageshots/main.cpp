// Renders the WPQR page of the main window over a full data folder to a PNG
// file, or writes that folder (see CMakeLists.txt). The program is started
// as it starts for the user; the shot only clicks what a user would click.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "controls/CaptionBar.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/io/DataPaths.h"
#include "data/io/IOXML.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/ActionPool.h"
#include "framework/Environment.h"
#include "framework/Hooks.h"
#include "lang/DataPool.h"
#include "lang/LanguageData.h"
#include "procedures/WPQRData.h"
#include "procedures/WPSData.h"
#include "procedureui/wpqr/DMActionWPQR.h"
#include "procedureui/wpqr/WPQRCards.h"
#include "procedureui/wpqr/WPQRListe.h"
#include "procedureui/wpqr/WPQRMain.h"
#include "procedureui/wpqr/WPQRNewDlg.h"
#include "procedureui/wpqr/WPQROne.h"
#include "procedureui/wps/page/WPSListLoader.h"
#include "views/matrix/MatrixTreeBase.h"
#include "../common/ProgramShots.h"
#include "../common/SampleWPS.h"
#include "../common/ShotArgs.h"

using namespace morv;
using namespace morv::shots;

namespace {

bool WriteShotWPQR(int AIndex) {
  const char* norms[] = {"E", "E", "A", "W"};
  const char* places[] = {"Werk Nord", "Halle 3", "Plant 2", "Shop B", "Werk Süd"};
  const char* processes[] = {"135", "141", "111", "136", "121"};
  const QString no = QStringLiteral("Q-%1").arg(AIndex, 4, 10, QLatin1Char('0'));
  std::unique_ptr<TWPQRData> doc(NewWPQRDocument(no, QString::fromLatin1(norms[AIndex % 4]),
                                                 AIndex % 5 ? QStringLiteral("vaqWPQR") : QStringLiteral("vaqWPT")));
  if (!doc) return false;
  const auto set = [&](TBaseData* AData, const char* APath, const QString& AText) {
    if (TValueData* v = AData ? AData->ValueD(QString::fromLatin1(APath)) : nullptr) v->SetValue(AText);
  };
  set(doc.get(), "DataA/State", AIndex % 3 ? QStringLiteral("vaCompleted") : QStringLiteral("vaInprogress"));
  set(doc.get(), "DataA/Place", QString::fromUtf8(places[AIndex % 5]));
  set(doc.get(), "DataA/ProofNorm", AIndex % 4 >= 2 ? QStringLiteral("ASME IX") : QStringLiteral("ISO 15614-1"));
  // the test piece as measured: the list shows the decimals typed
  const char* thicknesses[] = {"10", "12.5", "10.97", "8"};
  set(doc.get(), "WDR/WDRDataA/MatThickness", QString::fromLatin1(thicknesses[AIndex % 4]));
  if (AIndex % 2) set(doc.get(), "WDR/WDRDataA/MatDiameter", QStringLiteral("168.3"));
  set(doc.get(), "DataA/Examiner", QStringLiteral("J. Brandt"));
  set(doc.get(), "DataA/WPSNoRev", QStringLiteral("WPS-%1 A").arg(AIndex % 50));
  if (TItemList* scopes = doc->GetScopeArea() ? doc->GetScopeArea()->GetScopeList() : nullptr)
    if (TBaseData* item = scopes->Count() > 0 ? scopes->ItemData(0) : nullptr) {
      set(item, "DataA/ThicknessRange", QStringLiteral("%1 - %2 mm").arg(3 + AIndex % 5).arg(20 + AIndex % 40));
      set(item, "DataA/Processes", QString::fromLatin1(processes[AIndex % 5]));
      set(item, "DataA/Positions", QStringLiteral("PA, PB, PF"));
    }
  try {
    return TMorvIOXML::SaveToFile(doc.get(), SC_WPQR_DIR + no + QStringLiteral(".wpqr"));
  } catch (...) {
    return false;
  }
}

int MakeFolder(const QString& AFolder, int ACount) {
  RegisterLibraries();
  TMatrixLoader::ClearAllMatrices();
  LoadAllMatrices();
  LoadLanguageData(QStringLiteral("en"), QString());
  SetMorvDataPath(AFolder);
  if (!QDir().mkpath(SC_WPQR_DIR) || !QDir().mkpath(SC_PLAN_DIR)) return 1;
  for (int i = 1; i <= ACount; ++i)
    if (!WriteShotWPQR(i)) return 1;
  for (int i = 1; i <= 12; ++i)
    if (!WriteSampleWPS(i)) return 1;
  std::printf("%d WPQR in %s\n", ACount, qPrintable(SC_WPQR_DIR));
  return 0;
}

// Calls AThen once ADone holds, looking every 100 ms; gives up after 10 minutes.
void WhenReady(std::function<bool()> ADone, std::function<void()> AThen) {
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

// The first row of the norm whose index in that norm is ASkip.
TBaseData* RowOfNorm(TItemList* AList, const QString& ANorm, int ASkip) {
  for (int i = 0; AList && i < AList->Count(); ++i) {
    TBaseData* row = AList->ItemData(i);
    const TValueData* ea = row ? row->ValueD(QStringLiteral("EA")) : nullptr;
    if (ea && ea->GetS() == ANorm && ASkip-- == 0) return row;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("morvane"));
  QApplication::setOrganizationName(QStringLiteral("tarvo"));
  const QStringList args = app.arguments();
  if (args.contains(QStringLiteral("--make"))) {
    const int at = int(args.indexOf(QStringLiteral("--make")));
    return MakeFolder(arg(args, "--make"), at + 2 < args.size() ? args.at(at + 2).toInt() : 2000);
  }
  const QString page = arg(args, "--page", QStringLiteral("list"));
  const QString file = arg(args, "--shot");

  int rc = 3;
  {
    const std::unique_ptr<TApplicationRun> run = shots::StartProgram(args, QStringLiteral("wpqr"));
    if (!run) return 2;
    TffMain* window = run->MainWindow();
    auto* wpqrMain = MainEnv()->GetObj<TffWPQRMain>(QStringLiteral("ffWPQRMain"));
    auto* dm = MainEnv()->GetObj<TDMActionWPQR>(QStringLiteral("DMActionWPQR"));
    if (!wpqrMain || !dm) return 4;
    TffWPQRListe* list = wpqrMain->ListPage();

    auto grab = [&rc, file](QWidget* AWidget) {
      QTimer::singleShot(700, AWidget, [&rc, file, AWidget] {
        rc = AWidget->grab().save(file) ? 0 : 5;
        QApplication::exit(rc);
      });
    };
    // the new-WPQR dialog: taken once it shows (with a number typed, and
    // for "newerror" after OK refused it), then cancelled
    auto dialog = [&rc, file, page]() {
      WhenReady([] { return qobject_cast<QDialog*>(QApplication::activeModalWidget()) != nullptr; },
                [&rc, file, page] {
                  auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                  auto* form = dlg ? dlg->findChild<TffWPQRNewWPQRDlg*>() : nullptr;
                  if (!form) return QApplication::exit(6);
                  form->eWPQRNo->setText(page == u"newerror" ? QStringLiteral("q-0001") : QStringLiteral("Q-2001"));
                  if (page == u"newerror") form->btnOK->click();
                  QTimer::singleShot(600, dlg, [&rc, file, dlg] {
                    rc = dlg->grab().save(file) ? 0 : 5;
                    dlg->reject();
                    QTimer::singleShot(0, qApp, [&rc] { QApplication::exit(rc); });
                  });
                });
    };
    auto open = [dm, wpqrMain](TBaseData* ARow) -> TffWPQROne* {
      auto* files = dynamic_cast<TItemList*>(wpqrMain->WPQRFiles());
      if (!files || !ARow) return nullptr;
      files->SetFocusedData(ARow);
      dm->acWPQROpenExecute();
      auto* row = dynamic_cast<TWPQRFile*>(ARow);
      return row ? wpqrMain->Window(row->GetWPQRData()) : nullptr;
    };

    WhenReady([list] { return list && list->Loader() && !list->Loader()->isScanning() && list->Tree(); }, [&] {
      auto* files = dynamic_cast<TItemList*>(wpqrMain->WPQRFiles());
      if (page == u"newiso" || page == u"newerror") {
        QTimer::singleShot(0, qApp, [dm] { dm->acWPQRNew()->trigger(); });
        return dialog();
      }
      if (page == u"newasme") {
        // an ASME WPS focused in the WPS list, the view norm ASME
        if (TMorvDataPool* pool = DataPool(MainEnv()))
          if (auto* wps = dynamic_cast<TBaseListBBase*>(pool->WPSFiles())) {
            // the WPS list is read when its page shows first: here as a user
            // who looked at it before
            if (wps->GetCount() == 0) {
              TWPSListLoader loader;
              loader.Start(wps);
              loader.Finish();
            }
            for (int i = 0; i < wps->GetCount(); ++i)
              if (const TValueData* t = wps->ItemData(i)->ValueD(QStringLiteral("WPS_Type")); t && t->GetS() == u"A") {
                pool->SetFocusedData(wps->ItemData(i));
                break;
              }
          }
        list->CaptBar->SetFocusedItem(list->CaptBar->ItembyTag(QStringLiteral("A")));
        QTimer::singleShot(0, qApp, [dm] { dm->acWPQRNew()->trigger(); });
        return dialog();
      }
      if (page == u"asme") {
        list->CaptBar->SetFocusedItem(list->CaptBar->ItembyTag(QStringLiteral("A")));
        open(RowOfNorm(files, QStringLiteral("A"), 3));
        return grab(window);
      }
      open(RowOfNorm(files, QStringLiteral("E"), 4));
      TffWPQROne* second = open(RowOfNorm(files, QStringLiteral("E"), 9));
      if (!second) return QApplication::exit(7);
      if (qEnvironmentVariableIsSet("WPQRSHOTS_DEBUG"))
        if (auto* head = qobject_cast<TffMatrixTreeBase*>(second->CardForm(second->CardHead)))
          std::fprintf(stderr, "head rows %d visible %d data %p matrix %d\n", int(head->Tree->RootNode()->Children.size()),
                       int(head->Tree->VisibleCount()), static_cast<void*>(head->GetData()), int(head->MatrixLoaded()));
      if (page == u"list") {
        wpqrMain->PC->setCurrentIndex(0);
      } else if (page == u"wps") {
        second->ShowCard(second->CardWPS);
      } else if (page == u"scope") {
        second->ShowCard(second->CardScope);
      } else if (page == u"scopeprocesses") {
        // the range's processes, two added as the user adds them, headed "A) 141", "B) 135"
        second->ShowCard(second->CardScope);
        if (auto* scope = qobject_cast<TffWPQROneScope*>(second->CardForm(second->CardScope))) {
          scope->PageControl->setCurrentWidget(scope->tabProcesses);
          if (auto* processes = qobject_cast<TffWPQRScopeProcesses*>(scope->TabForm(scope->tabProcesses))) {
            for (const char* process : {"141", "135"}) {
              processes->acWPQRScopeProcessAdd->trigger();
              if (auto* list = dynamic_cast<TItemList*>(processes->GetData()); list && list->Count() > 0)
                if (TValueData* v = list->ItemData(list->Count() - 1)->ValueD(QStringLiteral("WeldProcess")))
                  v->SetValue(QString::fromLatin1(process));
            }
          }
        }
      } else if (page == u"readonly") {
        // as a record whose file could not be read completely shows
        second->GetWPQR()->SetReadOnly(true);
        second->SetData(nullptr);
        second->SetData(files->FocusedData()->DatabyName(QStringLiteral("WPQRData")));
        second->AfterSetData();
      }
      grab(window);
    });
    QApplication::exec();
    window->close();
  }
  ResetFrameworkHooks();
  return rc;
}
