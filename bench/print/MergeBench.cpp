// The merge engine on the program's own path: a WPS of the built-in field
// catalogue with 10 passes, 3 fillers and 2 gases merged into a template
// shaped like the ISO 15609-1 form.
//
// The template is made from the catalogue: a head table of caption and
// value fields ("$Tx...#$", "$Va...@O$") for the print fields the WPS
// answers, a pass table with a header row and one muster row, and a line of
// print texts; about 300 fields in all. One iteration loads the
// template, turns its tokens into fields, runs a section printer (head
// merged with the WPS, one row per pass) and the rest printer.
//
// BM_MergeWPS15609: target under 100 ms ("x_target" is the time as a
// multiple of the target); "fields" counts the fields of the template,
// "unanswered" the fields left in the document after the run (list rows
// included).

#include <benchmark/benchmark.h>

#include <QSet>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>

#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintTasks.h"
#include "print/document/WPUtils.h"
#include "print/merge/PrintoutRest.h"
#include "print/WPSPrintFixture.h"
#include "support/StartUpOnce.h"

namespace {

using namespace morv;
using namespace morvbench;
using Clock = std::chrono::steady_clock;

void BM_MergeWPS15609(benchmark::State& state) {
  morvbench::StartUpOnce();
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  Lingua().SetPrintLangID1(QStringLiteral("en"));
  Lingua().SetPrintLangID2(QStringLiteral("de"));
  std::unique_ptr<TWPSData> wps = NewWPS10();
  if (!wps) {
    state.SkipWithError("no WPS class");
    return;
  }
  int fields = 0;
  const QByteArray xhtml = MakeTemplate(wps.get(), fields);
  int left = 0;
  int made = 0;
  Clock::duration total{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    TPrintDoc doc;
    TAfterEndUpdateTasks tasks;
    doc.LoadPart(TPrintPart::Body, xhtml, QStringLiteral("bench"));
    made = ConvertMergeTokens(doc);
    TBenchSection section;
    section.WPS = wps.get();
    section.SetWPR(&doc);
    section.SetPrintTasks(&tasks);
    section.SetData(wps.get());
    section.Execute();
    TMorvWPRPrinterRest rest;
    rest.SetWPR(&doc);
    rest.SetPrintTasks(&tasks);
    rest.Options = 1;
    rest.Execute();
    tasks.Execute(doc);
    total += Clock::now() - start;
    left = static_cast<int>(MergeFieldsIn(doc.Body()).size());
    benchmark::DoNotOptimize(doc.Body());
  }
  const double seconds = std::chrono::duration<double>(total).count() / static_cast<double>(state.iterations());
  state.counters["x_target"] = seconds / 0.100;
  state.counters["fields"] = made;
  state.counters["unanswered"] = left;
}
BENCHMARK(BM_MergeWPS15609)->Unit(benchmark::kMillisecond);

}  // namespace
