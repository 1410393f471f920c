// Opening a WPQR in its window, on the program's own path, offscreen.
//
// BM_OpenWPQR: the document of the WPQR document benchmark (ASME, three
// processes, 40 passes, a run in each of the nine tests) is saved as a WPQR
// file of the list; the open command reads it through the document service
// (event 30), the WPQR page makes its window with its cards in a new tab
// (1280 x 900) and the window is painted once. Closing the tab (not timed)
// frees window and record. Target: under 200 ms.
// "x_target" is the time as a multiple of the target.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/io/DataPaths.h"
#include "data/io/IOXML.h"
#include "data/io/IndexFiles.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "lang/DataPool.h"
#include "lang/LanguageData.h"
#include "procedures/WPQRData.h"
#include "procedureui/wpqr/DMActionWPQR.h"
#include "procedureui/wpqr/WPQRListe.h"
#include "procedureui/wpqr/WPQRMain.h"
#include "procedureui/wpqr/WPQROne.h"
#include "procedureui/wps/WPSListLoader.h"
#include "support/StartUpOnce.h"
#include "views/Hooks.h"
#include "views/ViewStates.h"

namespace {

using namespace morv;

TBaseData* OpenBenchItem(TItemList* AList, const QString& AName) {
  TBaseData* item = AList ? TListServices::CreateNode(AName, AList->MaItem()) : nullptr;
  if (item) AList->Add(item);
  return item;
}

void OpenBenchSet(TBaseData* AData, const QString& APath, const QString& AText) {
  if (TValueData* v = AData ? AData->ValueD(APath) : nullptr) v->SetValue(AText);
}

// The WPQR of the document benchmark.
bool WriteOpenBenchWPQR(const QString& AFile) {
  std::unique_ptr<TWPQRData> doc(NewWPQRDocument(QStringLiteral("Q-BENCH"), QStringLiteral("A"), QStringLiteral("vaqWPQR")));
  if (!doc) return false;
  TWDRData* wdr = doc->GetWDR();
  QStringList gids;
  for (const char* code : {"141", "111", "135"}) {
    TBaseData* entry = OpenBenchItem(wdr->GetDataListP(), QStringLiteral("QProcessData"));
    if (!entry) return false;
    OpenBenchSet(entry, QStringLiteral("WeldProcess"), QString::fromLatin1(code));
    gids << entry->ValueD(QStringLiteral("GID"))->GetValue();
  }
  for (int i = 0; i < 40; ++i) {
    TBaseData* pass = OpenBenchItem(wdr->GetPassList(), QStringLiteral("QPass"));
    if (!pass) return false;
    OpenBenchSet(pass, QStringLiteral("WeldProcess"), gids[i * 3 / 40]);
    OpenBenchSet(pass, QStringLiteral("Grund"), QString::number(100 + 3 * i));
    OpenBenchSet(pass, QStringLiteral("Spannung"), QString::number(18 + i % 10));
  }
  for (TQTestItem* test : doc->GetTestData()->Tests()) {
    TBaseData* run = OpenBenchItem(dynamic_cast<TItemList*>(test->DatabyName(QStringLiteral("QTestRunList"))),
                                   QStringLiteral("QTestRun"));
    OpenBenchSet(run, QStringLiteral("A"), QStringLiteral("25"));
  }
  try {
    return TMorvIOXML::SaveToFile(doc.get(), AFile);
  } catch (...) {
    return false;
  }
}

// Notes the first paint of a widget.
struct TPaintWatch : QObject {
  bool painted = false;
  bool eventFilter(QObject*, QEvent* AEvent) override {
    if (AEvent->type() == QEvent::Paint) painted = true;
    return false;
  }
};

struct TOpenWPQRBench {
  TOpenWPQRBench() {
    morvbench::StartUpOnce();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    SetMorvDataPath(dir.filePath(QStringLiteral("Data")));
    pool = std::make_unique<TMorvDataPool>();
    if (!WriteOpenBenchWPQR(SC_WPQR_DIR + QStringLiteral("Q-BENCH.wpqr"))) return;
    for (const char* n : {"ffWPQRMain", "ffWPQRListe", "ffWPQRFilesTree", "ffWPQRPropsFilter", "DMActionWPQR",
                          "ffWPQROne", "ffWPQRHead", "ffWPQR_WPSMain", "ffWPQROneScope", "ffWPQRScopeDataA",
                          "ffWPQRScopeProcesses", "ffWPQRScopeSoaking", "ffWPQRScopePWHT", "ffWPQR_WPS",
                          "N_ENV_WPS_ffTreeDataA", "N_ENV_WPS_ffTreeDataB", "N_ENV_WPS_ffTreeDataC",
                          "N_ENV_WPS_ffTreeDataE", "ffLOOKUPDlg_WPQR"})
      if (const TqorEnvObjectItem* item = EnvObjects().Find(QString::fromLatin1(n)))
        objects.Add(QString::fromLatin1(n), item->ObjClass, -1);
    env = std::make_unique<TqorEnvironment>(objects);
    env->Services.SetInterface(ServiceID<TMorvDataPool>(), pool.get());
    SetEventFIFO(env->EventFIFOPtr());
    ViewsHooks().ViewStates = [this](TqorEnvironment*) { return &states; };
    dm = env->CreateObj<TDMActionWPQR>(QStringLiteral("DMActionWPQR"));
    page = env->CreateObj<TffWPQRMain>(QStringLiteral("ffWPQRMain"));
    if (!dm || !page || !page->ListPage()) return;
    auto* wpqr = dynamic_cast<TWPQR*>(pool->AllWPQR());
    dm->SetWPQR(wpqr);
    page->SetWPQR(wpqr);
    page->resize(1280, 900);
    page->show();
    QCoreApplication::processEvents();
    page->ListPage()->Loader()->Finish();
    files = wpqr->GerWPQRFiles();
    ok = files->Count() == 1;
  }
  ~TOpenWPQRBench() {
    (void)env.release();
    (void)pool.release();
  }

  QTemporaryDir dir;
  TqorEnvObjects objects;
  std::unique_ptr<TMorvDataPool> pool;
  std::unique_ptr<TqorEnvironment> env;
  TGUIViewStates states;
  TDMActionWPQR* dm = nullptr;
  TffWPQRMain* page = nullptr;
  TItemList* files = nullptr;
  bool ok = false;
};

void BM_OpenWPQR(benchmark::State& state) {
  static TOpenWPQRBench b;
  if (!b.ok) return state.SkipWithError("the WPQR or the page could not be made");
  double total = 0;
  for (auto _ : state) {
    b.files->SetFocusedData(b.files->ItemData(0));
    QElapsedTimer clock;
    clock.start();
    b.dm->acWPQROpenExecute();
    TWPQRFile* row = dynamic_cast<TWPQRFile*>(b.files->ItemData(0));
    TffWPQROne* win = row ? b.page->Window(row->GetWPQRData()) : nullptr;
    if (!win) return state.SkipWithError("no window opened");
    TPaintWatch watch;
    win->installEventFilter(&watch);
    while (!watch.painted && clock.elapsed() < 10000) QCoreApplication::processEvents();
    const double took = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    win->removeEventFilter(&watch);
    state.SetIterationTime(took);
    total += took;
    // closing is not counted
    b.page->CloseWPQR(row->GetWPQRData());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  state.counters["x_target"] = total / static_cast<double>(state.iterations()) / 0.2;
}
BENCHMARK(BM_OpenWPQR)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
