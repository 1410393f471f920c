// The qualification editor on its own path: the host made by name by the
// environment, given the welder and the qualification (norm form, working
// copy, sub-forms, the range calculator), shown and painted once, as the
// welder commands open it (offscreen), with every sub-form the editor
// requests.
//
// BM_QualiEditorOpenISO: an ISO 9606-1 welder qualification.
// BM_QualiEditorOpenASME: an ASME welder qualification with three processes.
// Target of both: under 250 ms to the first paint; "x_target" reports the
// time as a multiple of it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <memory>

#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "framework/Environment.h"
#include "lang/DataPool.h"
#include "lang/LanguageData.h"
#include "print/config/PrintSettingsIO.h"
#include "support/StartUpOnce.h"
#include "welderui/QualiBenchSupport.h"
#include "views/FormBase.h"
#include "views/ViewStates.h"
#include "welderui/WelderForms.h"
#include "welderui/editor/QualiEditorNames.h"
#include "welderui/editor/QualiMainMain.h"
#include "welderui/editor/RegisterQualiEditor.h"
#include "welders/WelderCommands.h"
#include "welders/WelderData.h"

namespace {

using namespace morv;

using morvbench::TQualiBenchEnvironment;

struct TQualiEditorBench {
  TQualiEditorBench() {
    morvbench::StartUpOnce();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    registerQualiEditorIn(objects);
    env = std::make_unique<TQualiBenchEnvironment>(objects);
    pool = std::make_unique<TMorvDataPool>();
    env->Services.SetInterface(ServiceID<TMorvDataPool>(), pool.get());
    auto* reg = dynamic_cast<TAllQualiData*>(pool->AllQualiData());
    welder = reg ? TWelderEdits::AddWelder(*reg) : nullptr;
    if (!welder) return;
    welder->ValueD(QStringLiteral("Name"))->SetValue(QStringLiteral("Bench"));
    iso = Add(TWelderEdits::NewQualification(QStringLiteral("E"), QStringLiteral("W"), QStringLiteral("SI")));
    asme = Add(TWelderEdits::NewQualification(QStringLiteral("A"), QStringLiteral("W"), QStringLiteral("US")));
    if (!iso || !asme) return;
    TWeldQualiProcessList* processes = asme->GetProcesses();
    while (processes->Count() < 3)
      processes->Add(TListServices::CreateNode(QStringLiteral("WeldQualiProcess"), processes->MaItem()));
    ok = true;
  }
  // left to the end of the process with the application object
  ~TQualiEditorBench() {
    (void)env.release();
    (void)pool.release();
  }
  TWeldQuali* Add(std::unique_ptr<TWeldQuali> AQuali) {
    TWeldQuali* q = AQuali.get();
    if (q) welder->GetQualis()->Add(AQuali.release());
    return q;
  }
  // Opens the editor for AQuali to its first paint; the seconds it took.
  double Open(TWeldQuali* AQuali, int* AWidth) {
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<TffQualiMainMain> host(env->CreateObj<TffQualiMainMain>(welderforms::kQualiMain));
    host->SetWelder(welder);
    host->SetQuali(AQuali);
    host->show();
    host->repaint();
    const double took = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    *AWidth = host->width();
    host.reset();
    QApplication::processEvents();
    return took;
  }

  TqorEnvObjects objects;
  std::unique_ptr<TQualiBenchEnvironment> env;
  std::unique_ptr<TMorvDataPool> pool;
  TWelder* welder = nullptr;
  TWeldQuali* iso = nullptr;
  TWeldQuali* asme = nullptr;
  bool ok = false;
};

TQualiEditorBench& QualiBench() {
  static TQualiEditorBench b;
  return b;
}

void RunOpen(benchmark::State& AState, TWeldQuali* TQualiEditorBench::*AQuali) {
  TQualiEditorBench& b = QualiBench();
  if (!b.ok) return AState.SkipWithError("the welder or the qualifications could not be made");
  double total = 0;
  int width = 0;
  for (auto _ : AState) {
    const double took = b.Open(b.*AQuali, &width);
    AState.SetIterationTime(took);
    total += took;
  }
  AState.counters["width"] = width;
  AState.counters["x_target"] = total / static_cast<double>(AState.iterations()) / 0.250;
}

void BM_QualiEditorOpenISO(benchmark::State& state) { RunOpen(state, &TQualiEditorBench::iso); }
BENCHMARK(BM_QualiEditorOpenISO)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_QualiEditorOpenASME(benchmark::State& state) { RunOpen(state, &TQualiEditorBench::asme); }
BENCHMARK(BM_QualiEditorOpenASME)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
