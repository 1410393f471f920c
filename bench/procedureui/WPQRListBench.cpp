// The WPQR page over a data folder of 2,000 WPQR, on the page's own path (the
// module page, its list page and tree, the WPQR commands, the data pool and
// the view states as start-up wires them; offscreen).
//
// BM_WPQRPageFromIndex: from an up-to-date "WPQR.index" to the filled,
// filtered tree: the list page reads the index, lists the folder for the
// scan, hands the list to the tree and the filter panel, and event 26
// filters it by the view norm. The scan that follows is not counted.
// Target: under 0.3 s.
// BM_WPQRPageScanGap: the index knows 1,800 of the files; the sliced scan
// reads the 200 new ones on the GUI thread, adds their rows to the shown
// tree (filtered as they are read) and writes the index. A 10 ms timer runs
// meanwhile; "gap_ms" is the longest time between two of its turns (and
// from the last turn to the end of the scan). Target: under 50 ms.
// Every figure reports "x_target", its time as a multiple of the target.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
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
#include "procedureui/wps/page/WPSListLoader.h"
#include "support/StartUpOnce.h"
#include "views/Hooks.h"
#include "views/ViewStates.h"

namespace {

using namespace morv;

constexpr int kWPQRFiles = 2000;
constexpr int kWPQRNewFiles = 200;

// A WPQR as the documents folder holds them: norm, state, processes and
// parent metals in the summary.
bool WriteBenchWPQR(int AIndex) {
  const char* norms[] = {"E", "A", "W"};
  const QString no = QStringLiteral("Q-%1").arg(AIndex, 5, 10, QLatin1Char('0'));
  std::unique_ptr<TWPQRData> doc(NewWPQRDocument(no, QString::fromLatin1(norms[AIndex % 3]), QStringLiteral("vaqWPQR")));
  if (!doc) return false;
  const auto set = [&](const char* APath, const QString& AText) {
    if (TValueData* v = doc->ValueD(QString::fromLatin1(APath))) v->SetValue(AText);
  };
  set("DataA/State", AIndex % 2 ? QStringLiteral("vaCompleted") : QStringLiteral("vaInprogress"));
  set("DataA/Place", QStringLiteral("Werk %1").arg(AIndex % 7));
  set("DataA/WPSNoRev", QStringLiteral("WPS-%1").arg(AIndex));
  try {
    return TMorvIOXML::SaveToFile(doc.get(), SC_WPQR_DIR + no + QStringLiteral(".wpqr"));
  } catch (...) {
    return false;
  }
}

struct TWPQRPageBench {
  TWPQRPageBench() {
    morvbench::StartUpOnce();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    SetMorvDataPath(dir.filePath(QStringLiteral("Data")));
    pool = std::make_unique<TMorvDataPool>();
    for (int i = 0; i < kWPQRFiles; ++i) {
      if (i == kWPQRFiles - kWPQRNewFiles) IndexOld = IndexOf();
      if (!WriteBenchWPQR(i)) return;
    }
    IndexAll = IndexOf();
    if (IndexOld.isEmpty() || IndexAll.isEmpty()) return;
    for (const char* n : {"ffWPQRMain", "ffWPQRListe", "ffWPQRFilesTree", "ffWPQRPropsFilter", "DMActionWPQR"})
      if (const TqorEnvObjectItem* item = EnvObjects().Find(QString::fromLatin1(n)))
        objects.Add(QString::fromLatin1(n), item->ObjClass, -1);
    env = std::make_unique<TqorEnvironment>(objects);
    env->Services.SetInterface(ServiceID<TMorvDataPool>(), pool.get());
    SetEventFIFO(env->EventFIFOPtr());
    states.SetOnViewStateChanged([this](TViewStateChangeKind) { env->EventFIFO()->SendEvent(EV_WPQR_VIEW_STATE_CHANGED); });
    ViewsHooks().ViewStates = [this](TqorEnvironment*) { return &states; };
    dm = env->CreateObj<TDMActionWPQR>(QStringLiteral("DMActionWPQR"));
    page = env->CreateObj<TffWPQRMain>(QStringLiteral("ffWPQRMain"));
    if (!dm || !page || !page->ListPage()) return;
    dm->SetWPQR(Collection());
    page->SetWPQR(Collection());
    page->resize(1200, 800);
    page->show();
    QCoreApplication::processEvents();
    page->ListPage()->Loader()->Finish();
    ok = Rows() == kWPQRFiles;
  }
  ~TWPQRPageBench() {
    (void)env.release();
    (void)pool.release();
  }
  TWPQR* Collection() const { return dynamic_cast<TWPQR*>(pool->AllWPQR()); }
  TItemList* Files() const { return Collection()->GerWPQRFiles(); }
  int Rows() const { return Files()->Count(); }
  int Shown() const { return page->ListPage()->Tree()->GetDataList().size(); }
  QByteArray IndexOf() {
    std::unique_ptr<TBaseData> made = DataFactory().CreateDataMI(QStringLiteral("WPQR"), QStringLiteral("WPQR2"), false);
    auto* wpqr = dynamic_cast<TWPQR*>(made.get());
    if (!wpqr) return {};
    TIOFileResult result;
    TMorvIndexFiles::LoadWPQRList(wpqr->GerWPQRFiles(), result);
    if (!TMorvIndexFiles::SaveWPQRList(wpqr->GerWPQRFiles())) return {};
    QFile f(SC_WPQR_INDEXFILE);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static void WriteIndex(const QByteArray& ABytes) {
    QFile f(SC_WPQR_INDEXFILE);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(ABytes);
  }
  // An empty list, as at the start of the program (not timed).
  void EmptyList() {
    page->ListPage()->Tree()->SetData(nullptr);
    Files()->Clear();
  }
  // What the page does once it is shown: the list, then event 26.
  void Load() {
    page->ListPage()->LoadList(Files());
    env->EventFIFO()->SendEvent(EV_WPQR_VIEW_STATE_CHANGED);
  }

  QTemporaryDir dir;
  QByteArray IndexOld;
  QByteArray IndexAll;
  TqorEnvObjects objects;
  std::unique_ptr<TMorvDataPool> pool;
  std::unique_ptr<TqorEnvironment> env;
  TGUIViewStates states;
  TDMActionWPQR* dm = nullptr;
  TffWPQRMain* page = nullptr;
  bool ok = false;
};

TWPQRPageBench& Bench() {
  static TWPQRPageBench b;
  return b;
}

void BM_WPQRPageFromIndex(benchmark::State& state) {
  TWPQRPageBench& b = Bench();
  if (!b.ok) return state.SkipWithError("the WPQR folder or the page could not be made");
  double total = 0;
  for (auto _ : state) {
    TWPQRPageBench::WriteIndex(b.IndexAll);
    b.EmptyList();
    QElapsedTimer clock;
    clock.start();
    b.Load();
    const double took = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    state.SetIterationTime(took);
    total += took;
    if (b.Rows() != kWPQRFiles)
      return state.SkipWithError(QStringLiteral("the index gave %1 rows").arg(b.Rows()).toStdString().c_str());
    b.page->ListPage()->Loader()->Finish();  // the scan that follows is not counted
  }
  state.counters["rows"] = b.Rows();
  state.counters["shown"] = b.Shown();
  state.counters["x_target"] = total / static_cast<double>(state.iterations()) / 0.3;
}
BENCHMARK(BM_WPQRPageFromIndex)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WPQRPageScanGap(benchmark::State& state) {
  TWPQRPageBench& b = Bench();
  if (!b.ok) return state.SkipWithError("the WPQR folder or the page could not be made");
  double worstGap = 0;
  for (auto _ : state) {
    TWPQRPageBench::WriteIndex(b.IndexOld);
    b.EmptyList();
    b.Load();
    if (b.Rows() != kWPQRFiles - kWPQRNewFiles) return state.SkipWithError("the old index gave another count");
    QEventLoop loop;
    QTimer ticker;
    ticker.setInterval(10);
    QElapsedTimer clock;
    qint64 last = 0;
    double gap = 0;
    clock.start();
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      const qint64 now = clock.nsecsElapsed();
      gap = std::max(gap, static_cast<double>(now - last) / 1e6);
      last = now;
    });
    TWPSListLoader* loader = b.page->ListPage()->Loader();
    QObject::connect(loader, &TWPSListLoader::Finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    ticker.start();
    if (loader->isScanning()) loop.exec();
    const qint64 end = clock.nsecsElapsed();
    gap = std::max(gap, static_cast<double>(end - last) / 1e6);
    ticker.stop();
    QObject::disconnect(loader, &TWPSListLoader::Finished, &loop, &QEventLoop::quit);
    state.SetIterationTime(static_cast<double>(end) / 1e9);
    worstGap = std::max(worstGap, gap);
    if (b.Rows() != kWPQRFiles) return state.SkipWithError("the scan did not add every new file");
  }
  state.counters["gap_ms"] = worstGap;
  state.counters["x_target"] = worstGap / 50.0;
}
BENCHMARK(BM_WPQRPageScanGap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
