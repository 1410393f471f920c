// The WPS list on the program's own path, and the grouping of the pass
// values for the EN/ISO printout.
//
// A temporary data folder gets 5,000 WPS files of three passes each, made
// as the program makes them (class factory, built-in field catalogues) and
// written by the document writer; the files differ in number, customer and
// processes.
//
// BM_WPSListFromIndex: a new WPS list loads an up-to-date "WPS.index" and
// scans the folder (TMorvIndexFiles::LoadWPSList); no document is opened.
// Target: under 0.5 s.
// BM_WPSListFullRescan: the same without an index: every file is loaded and
// its row filled, then the index is written (SaveWPSList). Target: under
// 5 s, under 1 ms per file ("ms_per_file").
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

namespace {

using namespace morv;
using Clock = std::chrono::steady_clock;

constexpr int kFiles = 5000;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void Set(TBaseData* AData, const char* APath, const QString& AText) {
  if (TValueData* v = AData->ValueD(QString::fromLatin1(APath))) v->SetValue(AText);
}

std::unique_ptr<TWPSData> NewWPS() {
  std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
  auto* wps = dynamic_cast<TWPSData*>(node.get());
  if (wps) node.release();
  return std::unique_ptr<TWPSData>(wps);
}

TLageElement* AddPass(TWPSData* AWPS, const QString& AProcess, int ANo) {
  std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("Lage"), false);
  auto* pass = dynamic_cast<TLageElement*>(node.get());
  if (!pass) return nullptr;
  AWPS->GetDataC()->GetLagen()->Add(node.release());
  Set(pass, "Procedure", AProcess);
  Set(pass, "Pulsing", QStringLiteral("2"));
  Set(pass, "Spannung", QString::number(20 + ANo % 8));
  Set(pass, "StromVer/Grund", QString::number(120 + 10 * (ANo % 5)));
  Set(pass, "WeldSpeed", QString::number(25 + ANo % 3));
  Set(pass, "SZW/Descr", ANo % 2 ? QStringLiteral("G3Si1") : QStringLiteral("W3Si1"));
  Set(pass, "SZW/DMesser", QStringLiteral("1.2"));
  Set(pass, "SGas/Descr", ANo % 3 ? QStringLiteral("M21") : QStringLiteral("I1"));
  Set(pass, "SGas/YN", QStringLiteral("1"));
  Set(pass, "SGas/Menge", QStringLiteral("12"));
  Set(pass, "ERT/Temp", QStringLiteral("300"));
  return pass;
}

// A WPS list made as the program makes it: the factory's list of
// "WPSFileData" rows with the list catalogue.
std::unique_ptr<TBaseData> NewWPSList() {
  const TMatrix* rows = MatrixList().GetMatrix(QStringLiteral("WPSFileData"));
  return DataFactory().CreateDataMI(QStringLiteral("WPSFileData"), rows ? rows->Root() : nullptr, true);
}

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
    const char* processes[] = {"135", "141", "111", "136", "121"};
    for (int i = 0; i < kFiles; ++i) {
      auto wps = NewWPS();
      if (!wps) return;
      Set(wps.get(), "DataA/WPS", QStringLiteral("W-%1").arg(i, 5, 10, QLatin1Char('0')));
      Set(wps.get(), "DataA/REV", QStringLiteral("a"));
      Set(wps.get(), "DataA/Kunde", QStringLiteral("Customer %1").arg(i % 40));
      Set(wps.get(), "DataB/GW1/Descr", QStringLiteral("S355J2"));
      Set(wps.get(), "DataB/GW1/GroupISO", QStringLiteral("1.2"));
      for (int p = 0; p < 3; ++p) AddPass(wps.get(), QString::fromLatin1(processes[(i + p) % 5]), i + p);
      wps->SaveToXML(SC_PLAN_DIR + QStringLiteral("W-%1_a.xml").arg(i, 5, 10, QLatin1Char('0')));
    }
    // the up-to-date index
    auto list = NewWPSList();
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

void BM_WPSListFromIndex(benchmark::State& state) {
  TBenchFolder& f = Folder();
  if (!f.ok) return state.SkipWithError("the WPS folder could not be made");
  int rows = 0;
  double total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    auto list = NewWPSList();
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
BENCHMARK(BM_WPSListFromIndex)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WPSListFullRescan(benchmark::State& state) {
  TBenchFolder& f = Folder();
  if (!f.ok) return state.SkipWithError("the WPS folder could not be made");
  double total = 0;
  for (auto _ : state) {
    QFile::remove(SC_WPS_INDEXFILE);
    const auto start = Clock::now();
    auto list = NewWPSList();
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
BENCHMARK(BM_WPSListFullRescan)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WPSPrintGrouping40(benchmark::State& state) {
  StartUp();
  auto wps = NewWPS();
  if (!wps) return state.SkipWithError("no WPS class");
  const char* processes[] = {"135", "136", "141", "111"};
  for (int p = 0; p < 40; ++p) AddPass(wps.get(), QString::fromLatin1(processes[p % 4]), p);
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
