// One edit of the test piece in the qualification editor, on the program's
// own path: the editor of an ASME welder qualification with three weld
// processes is open (offscreen); a value of the first process's "T" scope
// is typed into its scope table as the grid's editor stores it, the range
// calculator works out "C", and every scope table is painted again.
//
// BM_ScopeEditASME: the time from the typed text to the repainted tables.
// Target: under 20 ms; "x_target" reports the time as a multiple of it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <memory>

#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "lang/DataPool.h"
#include "lang/LanguageData.h"
#include "print/config/PrintSettingsIO.h"
#include "support/StartUpOnce.h"
#include "welderui/QualiBenchSupport.h"
#include "views/ViewStates.h"
#include "welderui/WelderForms.h"
#include "welderui/editor/QualiMainBase.h"
#include "welderui/editor/QualiMainMain.h"
#include "welderui/editor/RegisterQualiEditor.h"
#include "welderui/editor/ScopeTree.h"
#include "welders/WelderCommands.h"
#include "welders/WelderData.h"

namespace {

using namespace morv;

using morvbench::TQualiBenchEnvironment;

struct TScopeEditBench {
  TScopeEditBench() {
    morvbench::StartUpOnce();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    registerQualiEditorIn(objects);
    env = std::make_unique<TQualiBenchEnvironment>(objects);
    pool = std::make_unique<TMorvDataPool>();
    env->Services.SetInterface(ServiceID<TMorvDataPool>(), pool.get());
    auto* reg = dynamic_cast<TAllQualiData*>(pool->AllQualiData());
    TWelder* welder = reg ? TWelderEdits::AddWelder(*reg) : nullptr;
    if (!welder) return;
    std::unique_ptr<TWeldQuali> q = TWelderEdits::NewQualification(QStringLiteral("A"), QStringLiteral("W"),
                                                                   QStringLiteral("SI"));
    if (!q) return;
    TWeldQuali* asme = q.get();
    welder->GetQualis()->Add(q.release());
    TWeldQualiProcessList* processes = asme->GetProcesses();
    while (processes->Count() < 3)
      processes->Add(TListServices::CreateNode(QStringLiteral("WeldQualiProcess"), processes->MaItem()));
    host.reset(env->CreateObj<TffQualiMainMain>(welderforms::kQualiMain));
    host->SetWelder(welder);
    host->SetQuali(asme);
    host->resize(1600, 900);
    host->show();
    QApplication::processEvents();
    auto* form = dynamic_cast<TffQualiMainBase*>(host->NormForm());
    auto* first = dynamic_cast<TWeldQualiProcess*>(host->GetQuali()->GetProcesses()->ItemData(0));
    if (!form || !first) return;
    for (QWidget* w : form->SubForms())
      if (auto* t = dynamic_cast<TffScopeTree*>(w)) {
        tables.push_back(t);
        if (t->GetData() == first->GetWQScopes()) table = t;
      }
    if (!table) return;
    form->SetQualiPropsViewSite(qsQuali);
    first->SetFocus();
    form->SetQualiPropsViewSite(qsQualiProcess);
    QApplication::processEvents();
    for (PVirtualNode n = table->Tree->GetFirst(); n && !row; n = table->Tree->GetNext(n))
      if (const TValueData* v = table->GetValue(n, 1); v && v->GetXMLName() == u"wqsPosition") row = n;
    ok = row != nullptr;
  }
  // left to the end of the process with the application object
  ~TScopeEditBench() {
    (void)host.release();
    (void)env.release();
    (void)pool.release();
  }

  TqorEnvObjects objects;
  std::unique_ptr<TQualiBenchEnvironment> env;
  std::unique_ptr<TMorvDataPool> pool;
  std::unique_ptr<TffQualiMainMain> host;
  std::vector<TffScopeTree*> tables;
  TffScopeTree* table = nullptr;
  PVirtualNode row = nullptr;
  bool ok = false;
};

void BM_ScopeEditASME(benchmark::State& AState) {
  static TScopeEditBench b;
  if (!b.ok) return AState.SkipWithError("the editor or its scope table could not be made");
  const QString positions[] = {QStringLiteral("6G"), QStringLiteral("2G"), QStringLiteral("3G")};
  double total = 0;
  int i = 0;
  for (auto _ : AState) {
    QElapsedTimer clock;
    clock.start();
    b.table->TreeNewText(b.row, 1, positions[i++ % 3]);
    for (TffScopeTree* t : b.tables)
      if (t->isVisible()) t->Tree->viewport()->repaint();
    const double took = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    AState.SetIterationTime(took);
    total += took;
  }
  AState.counters["x_target"] = total / static_cast<double>(AState.iterations()) / 0.020;
}
BENCHMARK(BM_ScopeEditASME)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
