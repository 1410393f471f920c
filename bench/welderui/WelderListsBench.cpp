// The lists of the welder page over the register of 5,000 welders (the
// register text of morvane-docfolder), each on the program's own path:
//
// BM_WelderFilterBurst: a burst of typing in the filter tab ("Becker1" into
// the name), from the delay's due time to the filtered and counted tree
// (the filter page applies the criteria, the tree shows the result).
// Target: under 100 ms.
// BM_ToDoFillTree: the to-do dialog fills its tree for twelve months (all
// confirmations and validities that end in the period). Target: under
// 300 ms.
// BM_WelderList1000 / BM_WelderList5000: the ISO welder list of the first
// 1,000 (all 5,000) visible welders with their qualifications, Prepare of
// the printout plus its PDF. Targets: under 5 s and under 25 s.
// Every figure reports "x_target", its time as a multiple of the target.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "../tools/docfolder/WelderRegisterText.h"
#include "controls/ImageList.h"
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
#include "print/config/PrintSettingsIO.h"
#include "support/StartUpOnce.h"
#include "views/ViewStates.h"
#include "welderui/AlarmImages.h"
#include "welderui/lists/WelderFilterPage.h"
#include "welderui/lists/WelderListPrint.h"
#include "welderui/lists/WelderToDoDlg.h"
#include "welderui/page/WelderTree.h"
#include "welders/WelderData.h"
#include "welders/WelderUtils.h"

namespace {

using namespace morv;

// Used to generate the register, to check that it was loaded in full and as the limit of the 5,000
// list, so the three stay in step.
constexpr int kListsWelders = 5000;

// Supplies the view states and the print destination to the welder screens. A change of the welder
// view state is passed on as an event; changes of other kinds are not.
class TListsBenchEnvironment : public TqorEnvironment, public IMorvPrintEnvironment {
 public:
  explicit TListsBenchEnvironment(TqorEnvObjects& AObjects) : TqorEnvironment(AObjects) {
    FStates.SetOnViewStateChanged([this](TViewStateChangeKind AKind) {
      if (AKind == ckWelder) EventFIFO()->SendEvent(EV_WELDER_VIEW_STATE_CHANGED);
    });
  }
  // Shutdown is called here because FStates and FDest still exist while this body runs. By the
  // time the base destructor runs they are gone.
  ~TListsBenchEnvironment() override { Shutdown(); }
  TGUIViewStates& GUIViewStates() override { return FStates; }
  TMorvPrintDest PrintDest() const override { return FDest; }
  void SetPrintDest(TMorvPrintDest ADest) override { FDest = ADest; }

 private:
  TGUIViewStates FStates;
  TMorvPrintDest FDest;
};

// Sets up the register, the environment and the welder tree that the benchmarks in this file
// share. Each early return leaves ok false, and the benchmarks check ok before they use reg or
// tree.
struct TListsBench {
  TListsBench() {
    morvbench::StartUpOnce();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    // Points the data path at the temporary directory before the register file is written and
    // loaded.
    SetMorvDataPath(dir.path());
    QFile f(SC_WELDER_FILE);
    if (!f.open(QIODevice::WriteOnly)) return;
    // The register text is generated for today's date, and the to-do benchmark also starts its
    // period today, so the two move together.
    f.write(docfolder::WelderRegisterXml(kListsWelders, QDate::currentDate()).toUtf8());
    f.close();
    pool = std::make_unique<TMorvDataPool>();
    TIOFileResult result;
    TMorvIO::LoadFromFile(pool->AllQualiData(), SC_WELDER_FILE, result, {});
    reg = dynamic_cast<TAllQualiData*>(pool->AllQualiData());
    // A register that was loaded only in part is refused, since its times could not be compared
    // with the targets.
    if (!reg || !reg->GetWelders() || reg->GetWelders()->Count() != kListsWelders) return;
    // The tree's class is registered under the name that CreateObj asks for below. The environment
    // is built on objects, and the data pool is set as its service before the tree is created.
    objects.Add(QStringLiteral("ffWelderTree"), EnvClass<TffWelderQualiTree>(), -1);
    env = std::make_unique<TListsBenchEnvironment>(objects);
    env->Services.SetInterface(ServiceID<TMorvDataPool>(), pool.get());
    env->GUIViewStates().WelderViewState().SetWorldNorm(QStringLiteral("E"));
    env->SetPrintDest({dkWelder});
    SetEventFIFO(env->EventFIFOPtr());
    tree = env->CreateObj<TffWelderQualiTree>(QStringLiteral("ffWelderTree"));
    if (!tree) return;
    tree->resize(1400, 900);
    tree->show();
    tree->SetData(reg->GetWelders());
    tree->AfterSetData();
    // Handles the events left over from showing and filling the tree, so they do not fall into the
    // first measurement.
    QCoreApplication::processEvents();
    TWelderAlarmImages::FillPrintImages(alarms);
    ok = true;
  }
  // left to the end of the process with the application object
  ~TListsBench() {
    (void)env.release();
    (void)pool.release();
  }
  // Reads the count of visible welders from the register. It needs a loaded register, so call it
  // only when ok is true.
  int Shown() const { return reg->ValueD(QStringLiteral("VisibleWelderCount"))->GetS().toInt(); }

  // Not released in the destructor, unlike env and pool, so the temporary directory is removed
  // with the register file and the PDF in it.
  QTemporaryDir dir;
  TqorEnvObjects objects;
  std::unique_ptr<TMorvDataPool> pool;
  std::unique_ptr<TListsBenchEnvironment> env;
  TAllQualiData* reg = nullptr;
  TffWelderQualiTree* tree = nullptr;
  TmyImageList alarms{48, 48};
  bool ok = false;
};

// Built on the first call, which each benchmark makes before its timed loop. All of them work on
// this one register, so a benchmark that changes it has to put it back.
TListsBench& ListsBench() {
  static TListsBench b;
  return b;
}

// The mean time of a run divided by the target, both in seconds: eight runs taking 0.4 in total
// against 0.1 give 0.05 / 0.1 = 0.5. Values above 1 miss the target.
void ListsReport(benchmark::State& AState, double ATotal, double ATarget) {
  AState.counters["x_target"] = ATotal / static_cast<double>(AState.iterations()) / ATarget;
}

void BM_WelderFilterBurst(benchmark::State& state) {
  TListsBench& b = ListsBench();
  if (!b.ok) return state.SkipWithError("the register or the tree could not be made");
  TffPropsWelderFilter page;
  // A clock of the benchmark's own replaces real time for the delay. The lambda holds now by
  // reference, so raising now is enough to make the delay due without waiting.
  qint64 now = 1000;
  page.Delay()->SetClock([&now] { return now; });
  page.SetData(b.reg);
  page.AfterSetData();
  // Carries out the tree changes caused by opening the page, which would otherwise be counted in
  // the first run.
  b.tree->Tree->FlushChanges();
  static const char* const kTexts[] = {"Becker1", ""};
  int turn = 0;
  double total = 0;
  int shown = 0;
  for (auto _ : state) {
    // Alternates between the name and an empty text, so each run really changes the filter. The
    // eight runs filter four times and show the whole register again four times.
    page.eName->setText(QString::fromLatin1(kTexts[turn++ % 2]));
    // The step must cover the page's delay, or Poll would find nothing due. Text and time are both
    // set before the stopwatch starts.
    now += 500;
    QElapsedTimer clock;
    clock.start();
    page.Delay()->Poll();
    b.tree->Tree->FlushChanges();
    const double took = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    state.SetIterationTime(took);
    total += took;
    // turn has already been raised, so it is odd after "Becker1" was typed. The counter thus shows
    // the filtered count, not that of the full register.
    if (turn % 2 == 1) shown = b.Shown();
  }
  state.counters["welders_shown"] = shown;
  ListsReport(state, total, 0.100);
  // Takes the filter back at once, without the delay. The list benchmarks work on the visible
  // welders of the same register and would print a shorter list if the name were still set.
  page.eName->clear();
  page.UpdateFilter();
}
BENCHMARK(BM_WelderFilterBurst)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_ToDoFillTree(benchmark::State& state) {
  TListsBench& b = ListsBench();
  if (!b.ok) return state.SkipWithError("the register or the tree could not be made");
  TDlgToDo dlg;
  dlg.SetData(b.reg);
  dlg.SetDateFrom(QDate::currentDate());
  dlg.SetDateTo(QDate::currentDate().addMonths(12));
  double total = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    // The same dialog is filled again in each run, so runs after the first also include replacing
    // the rows already there.
    dlg.FillTree();
    const double took = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    state.SetIterationTime(took);
    total += took;
  }
  state.counters["months"] = dlg.MonthCount();
  state.counters["rows"] = dlg.Tree->TotalCount();
  ListsReport(state, total, 0.300);
}
BENCHMARK(BM_ToDoFillTree)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Prints the first AWelders visible welders. Choosing them happens once before the loop, so only
// the printout is timed.
void WelderListPdf(benchmark::State& state, int AWelders, double ATarget) {
  TListsBench& b = ListsBench();
  if (!b.ok) return state.SkipWithError("the register or the tree could not be made");
  std::unique_ptr<TSelWelderList> all = TMorvWelderUtils::GetVisibleWelderList(
      {QStringLiteral("Name"), QString()}, b.reg->GetWelders(), QStringLiteral("E"), QStringLiteral("W"), false);
  TSelWelderList list;
  // Stops early if fewer welders are visible. The "welders" counter reports the number really
  // printed, so compare it with the number asked for before trusting x_target.
  for (int i = 0; i < all->Count() && i < AWelders; ++i) list.Add(all->Items(i));
  const QString file = b.dir.filePath(QStringLiteral("list.pdf"));
  double total = 0;
  int pages = 0, rows = 0;
  double prepared = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    // A new form for each run, so making it and handing over its data are part of the measured
    // time.
    TffWelderPrint print;
    print.SetEnvironment(b.env.get());
    print.SetPrintDest({dkWelder});
    print.SetWelderList(&list);
    print.SetILAlarm(&b.alarms);
    print.Prepare();
    // Read while the stopwatch goes on: prepared covers the run up to the end of Prepare, took the
    // same span plus the PDF. The difference between the two means is the cost of writing the PDF.
    prepared += static_cast<double>(clock.nsecsElapsed()) / 1e9;
    if (!print.PrintToPDF(file)) return state.SkipWithError("the PDF could not be written");
    const double took = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    state.SetIterationTime(took);
    total += took;
    pages = print.Pages().PageCount();
    rows = print.QualiRows();
  }
  state.counters["welders"] = list.Count();
  state.counters["qualis"] = rows;
  state.counters["pages"] = pages;
  state.counters["prepare_s"] = prepared / static_cast<double>(state.iterations());
  ListsReport(state, total, ATarget);
}

void BM_WelderList1000(benchmark::State& state) { WelderListPdf(state, 1000, 5.0); }
BENCHMARK(BM_WelderList1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_WelderList5000(benchmark::State& state) { WelderListPdf(state, kListsWelders, 25.0); }
// A single run, as its target alone is 25 seconds; x_target is then the time of that one run and
// no mean.
BENCHMARK(BM_WelderList5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
