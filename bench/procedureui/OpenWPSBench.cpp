// Opening a WPS of twenty passes on the data pages, offscreen.
//
// BM_OpenWPS20: the file is read into a new document from the class
// factory, the pages are built as the WPS window builds them (the head,
// materials and heat-treatment trees, the pass table, the sketch page, in
// one host widget of 1280 x 900) and the host is painted once (the pass
// table's page on top, as after opening). Target: under 200 ms.
// BM_PassValueChange: one value of the tenth pass changes on the open pass
// table. Counters: "columns_repainted" and "columns_recomputed" per change
// (1 and 0 for a value that decides no rows), "full_recalcs" the runs of
// the whole table's state calculation during the benchmark (must stay 0).
// Every timed figure reports "x_target", its time as a multiple of the target.

#include <benchmark/benchmark.h>

#include <QPixmap>
#include <QTabWidget>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "lang/LanguageData.h"
#include "procedures/WPSData.h"
#include "procedureui/wps/editor/WPSDataTree.h"
#include "procedureui/wps/editor/WPSLageTree.h"
#include "procedureui/wps/editor/WPSPicture.h"
#include "support/StartUpOnce.h"

namespace {

using namespace morv;
using Clock = std::chrono::steady_clock;

constexpr int kPasses = 20;

std::unique_ptr<TWPSData> NewWPS() {
  std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
  auto* wps = dynamic_cast<TWPSData*>(node.get());
  if (wps) node.release();
  return std::unique_ptr<TWPSData>(wps);
}

// Start-up as the program has it before a WPS opens: libraries, catalogues
// and the texts (the processes the pass rules ask for come with them).
void StartUp() {
  morvbench::StartUpOnce();
  static const bool texts = [] {
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    return true;
  }();
  (void)texts;
}

// A file of twenty passes with names, processes and some values.
QString WriteFile(const QTemporaryDir& ADir) {
  auto wps = NewWPS();
  static const char* const processes[] = {"141", "135", "111", "136"};
  for (int i = 0; i < kPasses; ++i) {
    std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("Lage"), false);
    TBaseData* pass = node.get();
    wps->GetDataC()->GetLagen()->Add(node.release());
    pass->ValueD(QStringLiteral("Procedure"))->SetValue(QString::fromLatin1(processes[i % 4]));
    pass->ValueD(QStringLiteral("Name"))->SetValue(QStringLiteral("Pass %1").arg(i + 1));
    if (TValueData* v = pass->ValueD(QStringLiteral("WeldSpeed"))) v->SetValue(QStringLiteral("12"));
  }
  wps->ValueD(QStringLiteral("DataA/WPS"))->SetValue(QStringLiteral("B-20"));
  const QString file = ADir.filePath(QStringLiteral("bench20.xml"));
  wps->SaveToXML(file);
  return file;
}

// The pages of one WPS in one host.
struct TPages {
  std::unique_ptr<QTabWidget> Host = std::make_unique<QTabWidget>();
  TWPSLageTree* Passes = nullptr;
  void Build(TWPSData* AWPS) {
    Host->resize(1280, 900);
    auto tree = [this](TBaseData* AData, const QString& ACaption) {
      auto* t = new TffColDataTree;
      Host->addTab(t, ACaption);
      t->SetData(AData);
    };
    tree(AWPS->GetDataA(), QStringLiteral("A"));
    tree(AWPS->GetDataB(), QStringLiteral("B"));
    Passes = new TWPSLageTree;
    Host->addTab(Passes, QStringLiteral("C"));
    Passes->SetData(AWPS->GetDataC()->GetLagen());
    auto* pic = new TffPicture;
    Host->addTab(pic, QStringLiteral("D"));
    pic->SetData(AWPS->GetDataD_Pics());
    pic->AfterSetData();
    tree(AWPS->GetDataE(), QStringLiteral("E"));
    Host->setCurrentWidget(Passes);
  }
};

void BM_OpenWPS20(benchmark::State& state) {
  StartUp();
  QTemporaryDir dir;
  const QString file = WriteFile(dir);
  double total = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    auto wps = NewWPS();
    wps->Load(file, TLoadFileOption::loAll);
    TPages pages;
    pages.Build(wps.get());
    QPixmap shot = pages.Host->grab();
    benchmark::DoNotOptimize(shot);
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    total += s;
    state.counters["columns"] = pages.Passes->Tree->Header()->Count() - 1;
  }
  state.counters["x_target"] = total / double(state.iterations()) / 0.200;
}
BENCHMARK(BM_OpenWPS20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PassValueChange(benchmark::State& state) {
  StartUp();
  QTemporaryDir dir;
  auto wps = NewWPS();
  wps->Load(WriteFile(dir), TLoadFileOption::loAll);
  TPages pages;
  pages.Build(wps.get());
  pages.Host->grab();
  TValueData* value = wps->GetDataC()->GetLagen()->GetItems(9)->ValueD(QStringLiteral("WeldSpeed"));
  const int runs = pages.Passes->CalcGUIStateRuns();
  pages.Passes->ColumnCalcs.clear();
  pages.Passes->ColumnRepaints.clear();
  int i = 0;
  for (auto _ : state) value->SetValue(QString::number(10 + (++i % 7)));
  const double n = double(state.iterations());
  state.counters["columns_repainted"] = double(pages.Passes->ColumnRepaints.size()) / n;
  state.counters["columns_recomputed"] = double(pages.Passes->ColumnCalcs.size()) / n;
  state.counters["full_recalcs"] = pages.Passes->CalcGUIStateRuns() - runs;
}
BENCHMARK(BM_PassValueChange);

}  // namespace
