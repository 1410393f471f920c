// The row-data matrix tree on its own path: a list of 1,000 WPS-like rows
// (procedure, materials, thicknesses, gases, currents, ... 30 catalogue
// entries in five header groups, with look-up lists and enabling rules) is
// loaded into a TffMatrixTreeRowData: rows, GUI states of all 30,000 cells,
// the column filter, the captions and the grid's model reset.
//
// BM_MatrixTreeRowDataLoad: SetData of the list. Target: under 200 ms.
// BM_MatrixTreeValueChange: one value without "Refilter" changes; the tree
// repaints that row only. "recalcs" counts the runs of the tree's state
// calculation during the benchmark and must stay 0.
// Every timed figure reports "x_target", its time as a multiple of the target.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <memory>

#include "data/catalogue/Matrix.h"
#include "data/node/BaseItem.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "views/matrix/MatrixTreeRowData.h"

namespace {

using namespace morv;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 1000;
constexpr int kColumns = 30;

// A WPS-like catalogue: 30 values in five groups; some depend on "Mode",
// some carry a look-up list.
TMatrix& Catalogue() {
  static TMatrix* m = [] {
    auto* matrix = new TMatrix(QStringLiteral("BenchWPSList"));
    static const char* const groups[] = {"Head", "Materials", "Process", "Electrical", "Heat"};
    for (int i = 0; i < kColumns; ++i) {
      TMatrixItem* item = matrix->Root()->Items().AddNew();
      const QString name = i == 0 ? QStringLiteral("Mode") : QStringLiteral("V%1").arg(i);
      item->SetS(QStringLiteral("DataName"), name);
      item->SetS(QStringLiteral("Level"), QStringLiteral("1"));
      item->SetS(QStringLiteral("TreeVisible"), QStringLiteral("1"));
      item->SetS(QStringLiteral("Enable"), QStringLiteral("1"));
      item->SetS(QStringLiteral("EditType"), QStringLiteral("E"));
      item->SetS(QStringLiteral("EN-Tree"), name);
      item->SetS(QStringLiteral("Group"), QLatin1String(groups[i * 5 / kColumns]));
      if (i % 3 == 1) item->SetS(QStringLiteral("Depends"), QStringLiteral("Mode"));
      if (i % 4 == 2) item->SetS(QStringLiteral("Lookup"), QStringLiteral("xl_Shape_LUV-D"));
    }
    return matrix;
  }();
  return *m;
}

std::unique_ptr<TItemList> NewList() {
  auto list = std::make_unique<TItemList>(nullptr, QStringLiteral("WPSList"));
  for (int r = 0; r < kRows; ++r) {
    auto* row = new TBaseItem(nullptr, QStringLiteral("WPS"));
    for (TMatrixItem* item : Catalogue().Root()->Items()) {
      auto* v = new TValueData(row, item->GetDataName());
      row->AddToValueList(v);
      v->SetMaItem(item);
      v->SetSilent(item->GetDataName() == QLatin1String("Mode") ? QString::number(1 + r % 2)
                                                                 : QStringLiteral("W-%1").arg(r));
    }
    list->Add(row);
  }
  return list;
}

void BM_MatrixTreeRowDataLoad(benchmark::State& state) {
  auto list = NewList();
  TffMatrixTreeRowData tree;
  tree.resize(1200, 800);
  tree.LoadMatrix(Catalogue().Root(), QStringLiteral("E"));
  double total = 0;
  for (auto _ : state) {
    tree.SetData(nullptr);
    tree.Tree->FlushChanges();
    const auto t0 = Clock::now();
    tree.SetData(list.get());
    tree.Tree->FlushChanges();
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    total += s;
  }
  state.counters["rows"] = tree.Tree->RootNodeCount();
  state.counters["x_target"] = total / double(state.iterations()) / 0.200;
}
BENCHMARK(BM_MatrixTreeRowDataLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MatrixTreeValueChange(benchmark::State& state) {
  auto list = NewList();
  TffMatrixTreeRowData tree;
  tree.resize(1200, 800);
  tree.LoadMatrix(Catalogue().Root(), QStringLiteral("E"));
  tree.SetData(list.get());
  tree.Tree->FlushChanges();
  TValueData* value = list->ItemData(kRows / 2)->ValueD(QStringLiteral("V5"));
  const int runs = tree.CalcGUIStateRuns();
  int i = 0;
  for (auto _ : state) value->SetValue(QStringLiteral("changed %1").arg(++i));
  state.counters["recalcs"] = tree.CalcGUIStateRuns() - runs;
}
BENCHMARK(BM_MatrixTreeValueChange);

}  // namespace
