// The welder tree over a register of 5,000 welders with four to six
// qualifications each (every norm world, welder type and alarm level; the
// register text of morvane-docfolder), read from its file into the data
// pool's register and shown by the tree on its own path (the tree made by
// the environment, the view state of a program environment; offscreen).
//
// BM_WelderTreeSetData: the welder list handed to an empty tree, as the
// page's new tree gets it, to the filled, filtered and counted tree
// (SetData and AfterSetData, the columns built for the first welder).
// Target: under 150 ms.
// BM_WelderTreeNormTab: a norm-tab switch, to the filtered and counted
// tree (event 25 reaches the tree; ISO, ASME, AWS, other in turn). Target:
// under 50 ms.
// BM_WelderTreeSortByName: the welders sorted by their name column, as a
// click on its header sorts them. Target: under 50 ms.
// BM_WelderTreeFocusToQuali: the focus moved from a welder to one of his
// qualifications and back, each with its column switch (the time is per
// focus change). Target: under 5 ms.
// BM_WelderPageAfterLoad: what the page does once the register's nodes are
// made, on a register read afresh each round (the read is not timed), so
// that every value the page makes or reads is met for the first time, as
// in the program: the filter page's first run, then the tree's data set
// (rows, filter pass, count, the first focus with its sort). Its share of
// the 1.5 s from the window to the shown register: 150 ms.
// Every figure reports "x_target", its time as a multiple of the target.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "../tools/docfolder/WelderRegisterText.h"
#include "controls/tree/VTree.h"
#include "data/io/DataPaths.h"
#include "data/io/IOFileResult.h"
#include "data/io/MorvIO.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "lang/DataPool.h"
#include "lang/LanguageData.h"
#include "lang/filters/FilterB.h"
#include "print/config/PrintSettingsIO.h"
#include "support/StartUpOnce.h"
#include "views/ViewStates.h"
#include "welderui/WelderQualiColumns.h"
#include "welderui/page/WelderTree.h"
#include "welders/WelderData.h"

namespace {

using namespace morv;

constexpr int kWelders = 5000;

// An environment with the welder view state, as the program's has.
class TBenchEnvironment : public TqorEnvironment, public IMorvPrintEnvironment {
 public:
  explicit TBenchEnvironment(TqorEnvObjects& AObjects) : TqorEnvironment(AObjects) {
    FStates.SetOnViewStateChanged([this](TViewStateChangeKind AKind) {
      if (AKind == ckWelder) EventFIFO()->SendEvent(EV_WELDER_VIEW_STATE_CHANGED);
    });
  }
  ~TBenchEnvironment() override { Shutdown(); }
  TGUIViewStates& GUIViewStates() override { return FStates; }
  TMorvPrintDest PrintDest() const override { return FDest; }
  void SetPrintDest(TMorvPrintDest ADest) override { FDest = ADest; }

 private:
  TGUIViewStates FStates;
  TMorvPrintDest FDest;
};

struct TTreeBench {
  TTreeBench() {
    morvbench::StartUpOnce();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    SetMorvDataPath(dir.path());
    QFile f(SC_WELDER_FILE);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(docfolder::WelderRegisterXml(kWelders, QDate::currentDate()).toUtf8());
    f.close();
    pool = std::make_unique<TMorvDataPool>();
    TIOFileResult result;
    TMorvIO::LoadFromFile(pool->AllQualiData(), SC_WELDER_FILE, result, {});
    reg = dynamic_cast<TAllQualiData*>(pool->AllQualiData());
    if (!reg || !reg->GetWelders() || reg->GetWelders()->Count() != kWelders) return;
    objects.Add(QStringLiteral("ffWelderTree"), EnvClass<TffWelderQualiTree>(), -1);
    env = std::make_unique<TBenchEnvironment>(objects);
    env->Services.SetInterface(ServiceID<TMorvDataPool>(), pool.get());
    SetEventFIFO(env->EventFIFOPtr());
    tree = env->CreateObj<TffWelderQualiTree>(QStringLiteral("ffWelderTree"));
    if (!tree) return;
    tree->resize(1400, 900);
    tree->show();
    QCoreApplication::processEvents();
    ok = true;
  }
  // left to the end of the process with the application object
  ~TTreeBench() {
    (void)env.release();
    (void)pool.release();
  }
  void SetData() {
    tree->SetData(reg->GetWelders());
    tree->AfterSetData();
  }
  int Shown() const { return reg->ValueD(QStringLiteral("VisibleWelderCount"))->GetS().toInt(); }

  QTemporaryDir dir;
  TqorEnvObjects objects;
  std::unique_ptr<TMorvDataPool> pool;
  std::unique_ptr<TBenchEnvironment> env;
  TAllQualiData* reg = nullptr;
  TffWelderQualiTree* tree = nullptr;
  bool ok = false;
};

TTreeBench& Bench() {
  static TTreeBench b;
  return b;
}

// Times ABody as one iteration, its time divided by ASteps (the steps it
// takes), and adds that to ATotal.
template <class F>
void TimeRound(benchmark::State& AState, double& ATotal, F&& ABody, double ASteps = 1) {
  QElapsedTimer clock;
  clock.start();
  ABody();
  const double took = static_cast<double>(clock.nsecsElapsed()) / 1e9 / ASteps;
  AState.SetIterationTime(took);
  ATotal += took;
}

void Report(benchmark::State& AState, double ATotal, double ATarget) {
  AState.counters["x_target"] = ATotal / static_cast<double>(AState.iterations()) / ATarget;
}

void BM_WelderTreeSetData(benchmark::State& state) {
  TTreeBench& b = Bench();
  if (!b.ok) return state.SkipWithError("the register or the tree could not be made");
  double total = 0;
  for (auto _ : state) {
    // the page makes its tree afresh: the rows of the last round go before the clock starts
    b.tree->SetData(nullptr);
    b.tree->Tree->Clear();
    TimeRound(state, total, [&] {
      b.SetData();
      b.tree->Tree->FlushChanges();
    });
  }
  state.counters["welders"] = b.Shown();
  state.counters["rows"] = b.tree->Tree->TotalCount();
  Report(state, total, 0.150);
}
BENCHMARK(BM_WelderTreeSetData)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WelderTreeNormTab(benchmark::State& state) {
  TTreeBench& b = Bench();
  if (!b.ok) return state.SkipWithError("the register or the tree could not be made");
  if (b.tree->GetData() != b.reg->GetWelders()) b.SetData();
  static const char* const kNorms[] = {"A", "W", "X", "E"};
  int turn = 0;
  double total = 0;
  for (auto _ : state) {
    TimeRound(state, total, [&] {
      b.env->GUIViewStates().WelderViewState().SetWorldNorm(QString::fromLatin1(kNorms[turn++ % 4]));
      b.tree->Tree->FlushChanges();
    });
  }
  state.counters["welders"] = b.Shown();
  Report(state, total, 0.050);
}
BENCHMARK(BM_WelderTreeNormTab)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_WelderTreeSortByName(benchmark::State& state) {
  TTreeBench& b = Bench();
  if (!b.ok) return state.SkipWithError("the register or the tree could not be made");
  if (b.tree->GetData() != b.reg->GetWelders()) b.SetData();
  TSortDirection direction = sdDescending;
  double total = 0;
  for (auto _ : state) {
    TimeRound(state, total, [&] {
      b.tree->Tree->Header()->SetSortColumn(1);
      b.tree->Tree->Header()->SetSortDirection(direction);
      b.tree->Tree->SortTree(1, direction, true);
      b.tree->Tree->FlushChanges();
    });
    direction = direction == sdAscending ? sdDescending : sdAscending;
  }
  Report(state, total, 0.050);
}
BENCHMARK(BM_WelderTreeSortByName)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_WelderTreeFocusToQuali(benchmark::State& state) {
  TTreeBench& b = Bench();
  if (!b.ok) return state.SkipWithError("the register or the tree could not be made");
  if (b.tree->GetData() != b.reg->GetWelders()) b.SetData();
  b.env->GUIViewStates().WelderViewState().SetWorldNorm(QStringLiteral("E"));
  TmyVTree* t = b.tree->Tree;
  // a welder in the middle and his first visible qualification
  PVirtualNode welder = t->GetFirst();
  for (int i = 0; welder && i < kWelders / 2; ++i) welder = t->GetNextSibling(welder);
  PVirtualNode quali = nullptr;
  for (; welder && !quali; welder = t->GetNextSibling(welder))
    for (PVirtualNode c = t->GetFirstChild(welder); c && !quali; c = t->GetNextSibling(c))
      if (t->IsVisible(c)) quali = c;
  if (!quali) return state.SkipWithError("no visible qualification");
  welder = t->NodeParent(quali);
  t->SetExpanded(welder, true);
  t->SetFocusedNode(welder);
  double total = 0;
  int switches = 0;
  for (auto _ : state) {
    bool quali1 = false;
    TimeRound(
        state, total,
        [&] {
          t->SetFocusedNode(quali);
          quali1 = b.tree->Columns().ColumnVieState() != TWelderQualiColumns::cvWelder;
          t->SetFocusedNode(welder);
        },
        2);
    if (quali1) ++switches;
  }
  state.counters["switches"] = switches;
  Report(state, total, 0.005);
}
BENCHMARK(BM_WelderTreeFocusToQuali)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_WelderPageAfterLoad(benchmark::State& state) {
  TTreeBench& b = Bench();
  if (!b.ok) return state.SkipWithError("the register or the tree could not be made");
  double total = 0;
  for (auto _ : state) {
    b.tree->SetData(nullptr);
    b.tree->Tree->Clear();
    b.tree->Tree->FlushChanges();
    TIOFileResult result;
    TMorvIO::LoadFromFile(b.reg, SC_WELDER_FILE, result, {});
    if (b.reg->GetWelders()->Count() != kWelders) return state.SkipWithError("the register was not read again");
    TimeRound(state, total, [&] {
      WelderQualiFilter().Execute(b.reg);
      b.SetData();
      b.tree->Tree->FlushChanges();
    });
  }
  state.counters["welders"] = b.Shown();
  Report(state, total, 0.150);
}
BENCHMARK(BM_WelderPageAfterLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
