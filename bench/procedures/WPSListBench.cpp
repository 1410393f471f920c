// The WPS list read in one go (stand-ins of the page's loader), and the
// grouping of the pass values for the EN/ISO printout.
//
// A temporary data folder gets 5,000 WPS files of three passes each, made
// as the program makes them (class factory, built-in field catalogues) and
// written by the document writer; the files differ in number, customer and
// processes.
//
// BM_StandInWPSListFromIndex: a new WPS list loads an up-to-date
// "WPS.index" and scans the folder in one go (TMorvIndexFiles::LoadWPSList);
// no document is opened. A stand-in: the program reads the list through the
// WPS page's sliced loader, timed by BM_WPSPage* (bench/procedureui).
// Target: under 0.5 s.
// BM_StandInWPSListFullRescan: the same without an index: every file is
// loaded and its row filled, then the index is written (SaveWPSList). A
// stand-in as above. Target: under 5 s, under 1 ms per file
// ("ms_per_file").
// BM_WPSPrintGrouping40: BuildProcessList plus TransferSZWData of a WPS with
// 40 passes. Target: under 5 ms.
// Every figure reports "x_target", its time as a multiple of the target.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/io/DataPaths.h"
#include "data/io/IndexFiles.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "lang/LanguageData.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPrint.h"
#include "procedures/WPSTransfer.h"
#include "procedures/WPSUtils.h"
#include "shell/MorvEnvironment.h"
#include "support/StartUpOnce.h"
#include "support/WPSFolder.h"

namespace {

using namespace morv;
using Clock = std::chrono::steady_clock;

constexpr int kFiles = 5000;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

using morvbench::AddBenchPass;
using morvbench::NewBenchWPS;
using morvbench::NewBenchWPSList;

int RowCount(const TBaseData* AList) { return AList ? AList->ChildCount() : 0; }

// Libraries, catalogues, texts, processes and look-up lists, once, as
// start-up has them.
void StartUp() {
  static const bool done = [] {
    morvbench::StartUpOnce();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    return true;
  }();
  (void)done;
}

// The data folder with its files, once.
struct TBenchFolder {
  TBenchFolder() {
    StartUp();
    SetMorvDataPath(dir.filePath(QStringLiteral("Data")));
    for (int i = 0; i < kFiles; ++i)
      if (!morvbench::WriteBenchWPS(i)) return;
    // the up-to-date index
    auto list = NewBenchWPSList();
    TIOFileResult result;
    TMorvIndexFiles::LoadWPSList(list.get(), result);
    ok = RowCount(list.get()) == kFiles && TMorvIndexFiles::SaveWPSList(list.get());
  }
  QTemporaryDir dir;
  bool ok = false;
};

TBenchFolder& Folder() {
  static TBenchFolder f;
  return f;
}

void BM_StandInWPSListFromIndex(benchmark::State& state) {
  TBenchFolder& f = Folder();
  if (!f.ok) return state.SkipWithError("the WPS folder could not be made");
  int rows = 0;
  double total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    auto list = NewBenchWPSList();
    TIOFileResult result;
    TMorvIndexFiles::LoadWPSList(list.get(), result);
    const double took = Seconds(Clock::now() - start);
    state.SetIterationTime(took);
    total += took;
    rows = RowCount(list.get());
    if (result.isError() || rows != kFiles) return state.SkipWithError("the index was not read whole");
  }
  state.counters["rows"] = rows;
  state.counters["x_target"] = total / static_cast<double>(state.iterations()) / 0.5;
}
BENCHMARK(BM_StandInWPSListFromIndex)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StandInWPSListFullRescan(benchmark::State& state) {
  TBenchFolder& f = Folder();
  if (!f.ok) return state.SkipWithError("the WPS folder could not be made");
  double total = 0;
  for (auto _ : state) {
    QFile::remove(SC_WPS_INDEXFILE);
    const auto start = Clock::now();
    auto list = NewBenchWPSList();
    TIOFileResult result;
    TMorvIndexFiles::LoadWPSList(list.get(), result);
    const bool saved = TMorvIndexFiles::SaveWPSList(list.get());
    const double took = Seconds(Clock::now() - start);
    state.SetIterationTime(took);
    total += took;
    if (!saved || RowCount(list.get()) != kFiles) return state.SkipWithError("the rescan did not fill every row");
  }
  const double mean = total / static_cast<double>(state.iterations());
  state.counters["ms_per_file"] = mean * 1000.0 / kFiles;
  state.counters["x_target"] = mean / 5.0;
}
BENCHMARK(BM_StandInWPSListFullRescan)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WPSPrintGrouping40(benchmark::State& state) {
  StartUp();
  auto wps = NewBenchWPS();
  if (!wps) return state.SkipWithError("no WPS class");
  const char* processes[] = {"135", "136", "141", "111"};
  for (int p = 0; p < 40; ++p) AddBenchPass(wps.get(), QString::fromLatin1(processes[p % 4]), p);
  double total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    TDataWPSUtils::BuildProcessList(wps.get());
    TWPSDataTransporter::TransferSZWData(wps.get());
    const double took = Seconds(Clock::now() - start);
    state.SetIterationTime(took);
    total += took;
  }
  state.counters["processes"] = static_cast<double>(WPSPrintProcess().ProcessList.size());
  state.counters["x_target"] = total / static_cast<double>(state.iterations()) / 0.005;
  WPSPrintProcess().Clear();
}
BENCHMARK(BM_WPSPrintGrouping40)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
