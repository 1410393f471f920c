// The WPS list page over a data folder of 5,000 WPS, on the page's own path
// (list page, list tree, data pool and WPS file filter as start-up wires
// them; offscreen).
//
// BM_WPSPageFromIndex: from an up-to-date "WPS.index" to the filled,
// filtered tree: TffPlanTable::LoadWPSFiles reads the index, lists the
// folder for the scan, hands the list to the tree and filters it. The scan
// that follows is not counted. Target: under 0.5 s.
// BM_WPSPageFirstShow: a page made as start-up makes it, hidden, with an
// empty list: from its first show to the first paint of the tree with its
// rows (the page asks for the list after it is shown: the index is read at
// the next turn of the event loop, then the tree shows the filtered rows).
// Making and freeing the page is not counted, nor the scan. Target: under
// 0.5 s.
// BM_WPSPageScanGap: the index knows 4,500 of the files; the sliced scan
// reads the 500 new ones (their bytes on worker threads, their documents on
// the GUI thread), adds their rows to the shown
// tree (filtered as they are read) and writes the index (built in slices,
// written on another thread; the scan ends when the file is written). A
// 10 ms timer runs meanwhile; "gap_ms" is the longest time between two of
// its turns (and from the last turn to the end of the scan). Target: under
// 50 ms. "index_turn_ms" is the turn that reads the index before the scan
// starts.
// BM_WPSPageNoIndex: the folder of 5,000 WPS copied in without an index:
// from LoadWPSFiles (the user's click on "WPS" asks for it) to the list
// complete and its index written. "complete_s" is that time (target: under
// 2 s, or progress shown and the screen answering meanwhile), "first_rows_ms"
// the time to the first rows shown, "gap_ms" the longest time between two
// turns of a 10 ms timer (target: under 50 ms), "progress" the number of
// progress notices the page showed.
// Every figure reports "x_target", its time as a multiple of the target.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "data/io/DataPaths.h"
#include "data/io/IOFileResult.h"
#include "data/io/IndexFiles.h"
#include "data/node/ItemList.h"
#include "framework/Environment.h"
#include "lang/DataPool.h"
#include "lang/filters/DataFilter.h"
#include "lang/LanguageData.h"
#include "procedureui/wps/page/PlanTable.h"
#include "procedureui/wps/page/WPSListLoader.h"
#include "procedureui/wps/page/WPSTableTree.h"
#include "support/StartUpOnce.h"
#include "support/WPSFolder.h"

namespace {

using namespace morv;

constexpr int kFiles = 5000;
constexpr int kNewFiles = 500;

// The list tree and the page (hidden) wired as start-up wires them, over APool.
void MakePage(TqorEnvObjects& AObjects, std::unique_ptr<TqorEnvironment>& AEnv, TMorvDataPool* APool,
              TffWPSTableTree*& ATree, TffPlanTable*& APage) {
  AObjects.Add(QStringLiteral("ffWPSTableTree"), EnvClass<TffWPSTableTree>(), false);
  AObjects.Add(QStringLiteral("ffWPSTable"), EnvClass<TffPlanTable>(), false);
  AEnv = std::make_unique<TqorEnvironment>(AObjects);
  AEnv->Services.SetInterface(ServiceID<TMorvDataPool>(), APool);
  ATree = AEnv->CreateObj<TffWPSTableTree>(QStringLiteral("ffWPSTableTree"));
  APage = AEnv->CreateObj<TffPlanTable>(QStringLiteral("ffWPSTable"));
  if (APage) APage->resize(1200, 800);
}

// The folder, the index bytes that know all but the last 500 files and all
// of them, and the page wired as start-up wires it.
struct TPageBench {
  TPageBench() {
    morvbench::StartUpOnce();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    SetMorvDataPath(dir.filePath(QStringLiteral("Data")));
    // after the classes are registered, and before any index is written: the
    // pool names the list's elements as the program stores them
    pool = std::make_unique<TMorvDataPool>();
    for (int i = 0; i < kFiles; ++i) {
      if (i == kFiles - kNewFiles) IndexOld = IndexOf();
      if (!morvbench::WriteBenchWPS(i)) return;
    }
    IndexAll = IndexOf();
    if (IndexOld.isEmpty() || IndexAll.isEmpty()) return;
    MakePage(objects, env, pool.get(), tree, page);
    if (!tree || !page) return;
    page->show();
    // the load the page asks for once it is shown
    QCoreApplication::processEvents();
    page->Loader()->Finish();
    ok = true;
  }
  // The page and its list outlive the application object (this is a static
  // of the program): they are left to the end of the process; the folder goes.
  ~TPageBench() {
    (void)env.release();
    (void)pool.release();
  }
  // The index of the files written so far.
  static QByteArray IndexOf() {
    auto list = morvbench::NewBenchWPSList();
    TIOFileResult result;
    TMorvIndexFiles::LoadWPSList(list.get(), result);
    if (!TMorvIndexFiles::SaveWPSList(list.get())) return {};
    QFile f(SC_WPS_INDEXFILE);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static void WriteIndex(const QByteArray& ABytes) {
    QFile f(SC_WPS_INDEXFILE);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(ABytes);
  }
  // An empty list, as at the start of the program (not timed).
  void EmptyList() {
    tree->SetData(nullptr);
    if (auto* list = dynamic_cast<TBaseListBBase*>(pool->WPSFiles())) list->Clear();
  }
  int Rows() const { return pool && pool->WPSFiles() ? pool->WPSFiles()->ChildCount() : 0; }
  int VisibleRows() const { return tree ? static_cast<int>(tree->ListData().size()) : 0; }

  QTemporaryDir dir;
  QByteArray IndexOld;
  QByteArray IndexAll;
  TqorEnvObjects objects;
  std::unique_ptr<TMorvDataPool> pool;
  std::unique_ptr<TqorEnvironment> env;
  TffWPSTableTree* tree = nullptr;
  TffPlanTable* page = nullptr;
  bool ok = false;
};

TPageBench& Bench() {
  static TPageBench b;
  return b;
}

// Turns the event loop until ALoader's scan has finished, with a 10 ms timer
// running: AGapMs becomes the longest time between two of its turns (and
// from the call and to the end), counted on AClock. Returns AClock's time
// at the end.
qint64 ScanToTheEnd(TWPSListLoader* ALoader, const QElapsedTimer& AClock, double& AGapMs) {
  QEventLoop loop;
  QTimer ticker;
  ticker.setInterval(10);
  qint64 last = AClock.nsecsElapsed();
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const qint64 now = AClock.nsecsElapsed();
    AGapMs = std::max(AGapMs, static_cast<double>(now - last) / 1e6);
    last = now;
  });
  const auto done = QObject::connect(ALoader, &TWPSListLoader::Finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
  ticker.start();
  loop.exec();
  const qint64 end = AClock.nsecsElapsed();
  AGapMs = std::max(AGapMs, static_cast<double>(end - last) / 1e6);
  QObject::disconnect(done);
  return end;
}

void BM_WPSPageFromIndex(benchmark::State& state) {
  TPageBench& b = Bench();
  if (!b.ok) return state.SkipWithError("the WPS folder or the page could not be made");
  double total = 0;
  for (auto _ : state) {
    TPageBench::WriteIndex(b.IndexAll);
    b.EmptyList();
    QElapsedTimer clock;
    clock.start();
    b.page->LoadWPSFiles();
    const double took = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    state.SetIterationTime(took);
    total += took;
    if (b.Rows() != kFiles)
      return state.SkipWithError(QStringLiteral("the index gave %1 rows").arg(b.Rows()).toStdString().c_str());
    b.page->Loader()->Finish();  // the scan that follows is not counted
  }
  state.counters["rows"] = b.Rows();
  state.counters["shown"] = b.VisibleRows();
  state.counters["x_target"] = total / static_cast<double>(state.iterations()) / 0.5;
}
BENCHMARK(BM_WPSPageFromIndex)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A page of its own over a list of its own, made and freed around one first
// show (not timed); the shared page's list is given back to the filter.
struct TFirstShow : QObject {
  explicit TFirstShow(TPageBench& ABench) : FBench(ABench) {
    MakePage(objects, env, pool.get(), tree, page);
    if (tree) tree->Tree->viewport()->installEventFilter(this);
  }
  ~TFirstShow() override {
    if (page) page->Loader()->Finish();
    if (tree) tree->Tree->viewport()->removeEventFilter(this);
    env.reset();
    WPSFileFilter().SetDataToFilter(FBench.pool->WPSFiles());
  }
  int Shown() const { return tree ? static_cast<int>(tree->ListData().size()) : 0; }
  bool eventFilter(QObject*, QEvent* AEvent) override {
    if (AEvent->type() == QEvent::Paint && Shown() > 0) painted = true;
    return false;
  }

  TPageBench& FBench;
  TqorEnvObjects objects;
  std::unique_ptr<TMorvDataPool> pool = std::make_unique<TMorvDataPool>();
  std::unique_ptr<TqorEnvironment> env;
  TffWPSTableTree* tree = nullptr;
  TffPlanTable* page = nullptr;
  bool painted = false;
};

void BM_WPSPageFirstShow(benchmark::State& state) {
  TPageBench& b = Bench();
  if (!b.ok) return state.SkipWithError("the WPS folder or the page could not be made");
  double total = 0;
  int shown = 0;
  for (auto _ : state) {
    TPageBench::WriteIndex(b.IndexAll);
    TFirstShow run(b);
    if (!run.page || !run.tree) return state.SkipWithError("the page could not be made");
    QElapsedTimer clock;
    clock.start();
    run.page->show();
    while (!run.painted && clock.elapsed() < 10000) QCoreApplication::processEvents();
    const double took = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    state.SetIterationTime(took);
    total += took;
    shown = run.Shown();
    if (!run.painted) return state.SkipWithError("the page showed no rows");
  }
  state.counters["shown"] = shown;
  state.counters["x_target"] = total / static_cast<double>(state.iterations()) / 0.5;
}
BENCHMARK(BM_WPSPageFirstShow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WPSPageScanGap(benchmark::State& state) {
  TPageBench& b = Bench();
  if (!b.ok) return state.SkipWithError("the WPS folder or the page could not be made");
  double worstGap = 0;
  double worstIndexTurn = 0;
  double scanTotal = 0;
  for (auto _ : state) {
    TPageBench::WriteIndex(b.IndexOld);
    b.EmptyList();
    QElapsedTimer clock;
    clock.start();
    b.page->LoadWPSFiles();  // the index: its own turn of the event loop
    worstIndexTurn = std::max(worstIndexTurn, static_cast<double>(clock.nsecsElapsed()) / 1e6);
    if (b.Rows() != kFiles - kNewFiles)
      return state.SkipWithError(QStringLiteral("the old index gave %1 rows").arg(b.Rows()).toStdString().c_str());

    double gap = 0;
    clock.restart();
    const qint64 end = ScanToTheEnd(b.page->Loader(), clock, gap);
    state.SetIterationTime(static_cast<double>(end) / 1e9);
    scanTotal += static_cast<double>(end) / 1e9;
    worstGap = std::max(worstGap, gap);
    if (b.Rows() != kFiles) return state.SkipWithError("the scan did not add every new file");
  }
  state.counters["gap_ms"] = worstGap;
  state.counters["index_turn_ms"] = worstIndexTurn;
  state.counters["scan_s"] = scanTotal / static_cast<double>(state.iterations());
  state.counters["x_target"] = worstGap / 50.0;
}
BENCHMARK(BM_WPSPageScanGap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WPSPageNoIndex(benchmark::State& state) {
  TPageBench& b = Bench();
  if (!b.ok) return state.SkipWithError("the WPS folder or the page could not be made");
  double worstGap = 0;
  double firstRows = 0;
  double total = 0;
  int progress = 0;
  for (auto _ : state) {
    QFile::remove(SC_WPS_INDEXFILE);
    b.EmptyList();
    QElapsedTimer clock;
    qint64 first = -1;
    int notices = 0;
    const auto progressSeen =
        QObject::connect(b.page->Loader(), &TWPSListLoader::Progress, [&](int ADone, int) {
          if (ADone > 0) ++notices;
          if (first < 0 && b.VisibleRows() > 0) first = clock.nsecsElapsed();
        });
    clock.start();
    b.page->LoadWPSFiles();
    double gap = static_cast<double>(clock.nsecsElapsed()) / 1e6;  // the turn of the click itself
    const qint64 end = ScanToTheEnd(b.page->Loader(), clock, gap);
    QObject::disconnect(progressSeen);
    state.SetIterationTime(static_cast<double>(end) / 1e9);
    total += static_cast<double>(end) / 1e9;
    worstGap = std::max(worstGap, gap);
    firstRows = std::max(firstRows, static_cast<double>(first) / 1e6);
    progress = notices;
    if (b.Rows() != kFiles) return state.SkipWithError("the scan did not list every file");
  }
  const double mean = total / static_cast<double>(state.iterations());
  state.counters["complete_s"] = mean;
  state.counters["first_rows_ms"] = firstRows;
  state.counters["gap_ms"] = worstGap;
  state.counters["progress"] = progress;
  state.counters["x_target"] = mean / 2.0;
}
BENCHMARK(BM_WPSPageNoIndex)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
