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

#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/io/IOXML.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "procedures/WPQRData.h"
#include "support/WPQRWindowBench.h"

namespace {

using namespace morv;

using morvbench::OpenBenchItem;
using morvbench::OpenBenchSet;

// The WPQR of the document benchmark.
bool WriteOpenBenchWPQR(const QString& AFile) {
  std::unique_ptr<TWPQRData> doc(NewWPQRDocument(QStringLiteral("Q-BENCH"), QStringLiteral("A"), QStringLiteral("vaqWPQR")));
  if (!doc) return false;
  if (!morvbench::FillBenchRecord(doc.get())) return false;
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

void BM_OpenWPQR(benchmark::State& state) {
  static morvbench::TWPQRWindowBench b(WriteOpenBenchWPQR, morvbench::WPQRWindowForms());
  b.Wire();
  if (!b.ok) return state.SkipWithError("the WPQR or the page could not be made");
  double total = 0;
  for (auto _ : state) {
    const double took = b.OpenOnce();
    if (took < 0) return state.SkipWithError("no window opened");
    state.SetIterationTime(took);
    total += took;
  }
  state.counters["x_target"] = total / static_cast<double>(state.iterations()) / 0.2;
}
BENCHMARK(BM_OpenWPQR)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
