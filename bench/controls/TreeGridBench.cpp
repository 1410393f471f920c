// The tree grid on a welder register sized tree: 5,000 welders with five
// qualifications each (30,000 rows). Building (nodes and the first layout),
// filtering half of the rows, and finding nodes by their data.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <vector>

#include "controls/tree/VTree.h"
#include "controls/tree/VTreeHelper.h"

namespace {

using namespace morv;

struct TRow : TObject {
  int Id = 0;
};

constexpr int Welders = 5000;
constexpr int QualisPerWelder = 5;

// Rows owns the data objects, while the tree is handed only raw pointers to them. Members are
// destroyed in reverse order, so the helper goes before the tree it was given, and the rows go
// last.
struct TGrid {
  std::vector<std::unique_ptr<TRow>> Rows;
  std::unique_ptr<TmyVTree> Tree;
  std::unique_ptr<TMyVTreeHelper<TRow>> Helper;

  TGrid() {
    Rows.reserve(Welders * (QualisPerWelder + 1));
    for (int i = 0; i < Welders * (QualisPerWelder + 1); ++i) {
      Rows.push_back(std::make_unique<TRow>());
      Rows.back()->Id = i;
    }
    Tree = std::make_unique<TmyVTree>();
    Tree->resize(800, 600);
    Tree->DDR().Add(QStringLiteral("Name"), QStringLiteral("Name"), 200);
    Tree->DDR().Add(QStringLiteral("Process"), QStringLiteral("Process"), 80);
    Tree->DDR().Add(QStringLiteral("Valid"), QStringLiteral("Valid until"), 90);
    Tree->InitHeaderColsByDDR(96);
    // Cell text is computed on request from the row's Id, so row 7 shows "72" in column 2.
    Tree->OnGetText = [](TmyVTree* T, PVirtualNode N, int C, TVSTTextType, QString& S) {
      S = QString::number(static_cast<TRow*>(T->GetNodeData(N))->Id * 10 + C);
    };
    Helper = std::make_unique<TMyVTreeHelper<TRow>>(Tree.get(), false);
    Tree->show();
  }
  // Clearing first lets the build repeat over the same Rows. Each welder takes six consecutive
  // entries, itself and then its qualifications: welder 2 uses Rows[12] and Rows[13] to Rows[17].
  void Build() {
    Tree->BeginUpdate();
    Tree->Clear();
    int r = 0;
    for (int w = 0; w < Welders; ++w) {
      PVirtualNode p = Helper->AddData(Rows[std::size_t(r++)].get());
      for (int q = 0; q < QualisPerWelder; ++q) Helper->AddData(Rows[std::size_t(r++)].get(), p);
      if (w % 2 == 0) Tree->SetExpanded(p, true);
    }
    Tree->EndUpdate();
    // Laying out here keeps that cost inside the measured time instead of leaving it to a later
    // event.
    Tree->doItemsLayout();
  }
};

void BM_TreeGridBuild30000(benchmark::State& state) {
  TGrid g;
  for (auto _ : state) g.Build();
  state.counters["rows"] = g.Tree->TotalCount();
}
BENCHMARK(BM_TreeGridBuild30000)->Unit(benchmark::kMillisecond);

void BM_TreeGridFilterHalf(benchmark::State& state) {
  TGrid g;
  g.Build();
  bool on = true;
  for (auto _ : state) {
    g.Tree->BeginUpdate();
    int i = 0;
    for (PVirtualNode n = g.Tree->GetFirst(); n; n = g.Tree->GetNext(n))
      if (i++ % 2 == 0) g.Helper->FilterNode(n, on, false);
    g.Tree->EndUpdate();
    g.Tree->doItemsLayout();
    // Flipping the flag makes the next pass reverse this one on the same rows, so no iteration
    // repeats a state already set.
    on = !on;
  }
}
BENCHMARK(BM_TreeGridFilterHalf)->Unit(benchmark::kMillisecond);

void BM_TreeGridLookUp10000(benchmark::State& state) {
  TGrid g;
  g.Build();
  for (auto _ : state) {
    std::size_t found = 0;
    // Steps of 3 give indices 0 to 29997 without wrapping, so no row is looked up twice per
    // iteration; hits alternate between a welder and its third qualification.
    for (int i = 0; i < 10000; ++i)
      found += g.Helper->Node(g.Rows[std::size_t(i * 3 % int(g.Rows.size()))].get()) != nullptr;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_TreeGridLookUp10000)->Unit(benchmark::kMillisecond);

}  // namespace
