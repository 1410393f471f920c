// A committed cell of the cost window in a document of 50 calculations,
// offscreen.
//
// BM_CostCellCommit: the travel speed of the 25th calculation is committed
// through the editing tree's own commit path (the text an editor hands
// over); the document recalculates all 50 calculations, the queued repaint
// of the editing tree (the tab shown) runs, and the changed column of the
// results (the other tab) is rendered as it is painted when its tab is
// shown. Target: under 20 ms. Counters: "recalc_ms" (the commit and
// recalculation alone), "edit_paints" (paints of the editing tree per
// commit: 1), "edit_cells" (its cells painted per commit),
// "result_rebuilds" (column rebuilds of the results during the benchmark,
// must stay 0) and "x_target" (the time as a multiple of the target).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "controls/tree/VTree.h"
#include "cost/CostData.h"
#include "costui/CCResults.h"
#include "costui/CostCalcMain.h"
#include "costui/CostCalcTree.h"
#include "data/io/DataPaths.h"
#include "data/node/ValueData.h"
#include "lang/LanguageData.h"
#include "support/StartUpOnce.h"

namespace {

using namespace morv;
using Clock = std::chrono::steady_clock;

constexpr int kCalcs = 50;
constexpr double kTargetMs = 20;

void StartUp() {
  morvbench::StartUpOnce();
  static const bool texts = [] {
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    return true;
  }();
  (void)texts;
}

// Counts the paint events of a widget.
class TPaintCounter : public QObject {
 public:
  int Count = 0;
  bool eventFilter(QObject*, QEvent* AEvent) override {
    if (AEvent->type() == QEvent::Paint) ++Count;
    return false;
  }
};

void BM_CostCellCommit(benchmark::State& state) {
  StartUp();
  QTemporaryDir dir;
  SetMorvDataPath(dir.path());
  auto win = std::make_unique<TffCostCalcMain>();
  win->resize(1600, 1000);
  TAllCostData* doc = win->CostData();
  for (int i = 1; i < kCalcs; ++i) win->Commands().NewCalcElement(doc->Calcs()->GetItems(0));
  win->PC->setCurrentWidget(win->TabCalc);
  win->show();
  QApplication::processEvents();
  TffCoastCalcTree& edit = *win->foCalcTree;
  PVirtualNode row = nullptr;
  for (PVirtualNode n = edit.Tree->GetFirst(); n && !row; n = edit.Tree->GetNext(n))
    if (edit.GetDataName(n) == u"OverView/WeldSpeed") row = n;
  const int column = 25;
  edit.Tree->SetFocusedColumn(column);
  edit.Tree->SetFocusedNode(row);
  const int rebuilds = win->foResultTree->RebuildCount();
  // the results sit on the other tab: their changed column is rendered as
  // it will be painted when the tab is shown
  TmyVTreeColumn* resultColumn = win->foResultTree->Tree->Header()->Column(column);
  QWidget* resultView = win->foResultTree->Tree->viewport();
  TPaintCounter editPaints;
  edit.Tree->viewport()->installEventFilter(&editPaints);
  int cells = 0;
  auto oldPaint = edit.Tree->OnPaintText;
  edit.Tree->OnPaintText = [&cells, oldPaint](TmyVTree* t, QPainter& p, PVirtualNode n, int c, TVSTTextType tt) {
    ++cells;
    if (oldPaint) oldPaint(t, p, n, c, tt);
  };
  int i = 0;
  double totalMs = 0, recalcMs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    edit.TreeNewText(row, column, QString::number(20 + (i++ % 10)));
    const auto t1 = Clock::now();
    // the queued repaint of the visible editing tree
    QApplication::processEvents();
    resultView->grab(QRect(resultColumn->Left(), 0, resultColumn->Width(), resultView->height()));
    recalcMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    totalMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  }
  state.counters["edit_cells"] = double(cells) / double(state.iterations());
  state.counters["recalc_ms"] = state.iterations() ? recalcMs / double(state.iterations()) : 0;
  state.counters["edit_paints"] = state.iterations() ? double(editPaints.Count) / double(state.iterations()) : 0;
  state.counters["result_rebuilds"] = win->foResultTree->RebuildCount() - rebuilds;
  state.counters["x_target"] = state.iterations() ? totalMs / double(state.iterations()) / kTargetMs : 0;
  win.reset();
}
BENCHMARK(BM_CostCellCommit)->Unit(benchmark::kMillisecond);

}  // namespace
