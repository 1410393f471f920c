// The whole-WPQR printout at speed, through its print form as the WPQR
// window drives it.
//
// BM_WPQRPrintISOPrepareAndPdf: an ISO record of 3 processes, 40 passes and
// the nine tests with a result each (the document of
// bench/procedures/WPQRBench.cpp, filled as tools/wpqrprintshots/WPQRSample.h
// fills it), printed in English with German as second language: Prepare
// (templates, every section printer, the merge, the layout on pages) and the
// PDF written to a temporary file. Target: under 1.5 s.
// BM_WPQRPrintASMEPrepareAndPdf: the same for an ASME record of 5 processes
// (two groups of the filler, preheat and welding-data blocks). Target: under
// 1.5 s. Both report "pages" and "x_target", the time as a multiple of the
// target.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "../../tools/wpqrprintshots/WPQRSample.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "procedureui/wpqrprint/WPQRPrintForms.h"
#include "support/StartUpOnce.h"
#include "views/editors/ValueCombo.h"

namespace {

using namespace morv;
using WPQRPrintBenchClock = std::chrono::steady_clock;

void RunWPQRPrintBench(benchmark::State& state, const QString& ANorm, int AProcesses) {
  morvbench::StartUpOnce();
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  wpqrsample::TSampleShape shape;
  shape.Norm = ANorm;
  shape.Processes = AProcesses;
  auto record = wpqrsample::MakeSample(shape);
  if (!record) return state.SkipWithError("no WPQR class");
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("wpqr.pdf"));
  double total = 0;
  int pages = 0;
  for (auto _ : state) {
    TffPrintWPQRAll form;
    form.SetData(record.get());
    form.AfterSetData();
    SetWPQRPrintNames(form, record.get(), wpqrprint::kReportKey);
    form.cbLanguage2->SetValue(QStringLiteral("de"));
    const auto start = WPQRPrintBenchClock::now();
    QString error;
    try {
      form.Prepare();
    } catch (const std::exception& e) {
      return state.SkipWithError(e.what());
    }
    if (!form.PrintToPDF(file, &error)) return state.SkipWithError(error.toStdString().c_str());
    const double took = std::chrono::duration<double>(WPQRPrintBenchClock::now() - start).count();
    pages = form.Pages().PageCount();
    form.SetData(nullptr);
    state.SetIterationTime(took);
    total += took;
  }
  state.counters["pages"] = pages;
  state.counters["x_target"] = total / static_cast<double>(state.iterations()) / 1.5;
  Lingua().SetPrintLangID2(QString());
}

void BM_WPQRPrintISOPrepareAndPdf(benchmark::State& state) { RunWPQRPrintBench(state, QStringLiteral("E"), 3); }
BENCHMARK(BM_WPQRPrintISOPrepareAndPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WPQRPrintASMEPrepareAndPdf(benchmark::State& state) { RunWPQRPrintBench(state, QStringLiteral("A"), 5); }
BENCHMARK(BM_WPQRPrintASMEPrepareAndPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
