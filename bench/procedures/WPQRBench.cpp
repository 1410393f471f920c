// A WPQR document on the program's own path: made through the class factory
// on the built-in field catalogues, with 3 welding processes, 40 passes and
// one specimen row in each of the nine tests, written once to a file.
//
// BM_WPQRLoad: TMorvIOXML::LoadFromFile into a new document (the record's
// aggregation runs as part of the load), against pugixml load_file of the
// same file in the same run ("ratio"); the new document's making apart
// ("new_doc_ms") and the ratio without it, as the WPS's bench times its
// load ("ratio_without_new_doc"). BM_WPQRCalculations, measured
// apart from the load on a loaded document: every calculation of the record
// and the tests once (welding speed, heat input and number of every pass,
// the heat input of every process entry, the impact mean and specimen
// dimensions of every run) and the aggregation of the passes once.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/io/IOXML.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "lang/LanguageData.h"
#include "procedures/EnergyCalcer.h"
#include "procedures/WPQRData.h"
#include "procedures/WPQRTransfer.h"
#include "procedures/WPQRUtils.h"
#include "shell/MorvEnvironment.h"
#include "support/AgainstPugixml.h"
#include "support/StartUpOnce.h"

namespace {

using namespace morv;
using morvbench::Clock;

constexpr int kProcesses = 3;
constexpr int kPasses = 40;

std::unique_ptr<TWPQRData> NewDocument() {
  std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("WPQRData"), false);
  auto* doc = dynamic_cast<TWPQRData*>(node.get());
  if (doc) node.release();
  return std::unique_ptr<TWPQRData>(doc);
}

TBaseData* NewItem(TItemList* AList, const QString& AName) {
  if (!AList) return nullptr;
  TBaseData* item = TListServices::CreateNode(AName, AList->MaItem());
  if (item) AList->Add(item);
  return item;
}

void Set(TBaseData* AData, const QString& APath, const QString& AText) {
  if (TValueData* v = AData ? AData->ValueD(APath) : nullptr) v->SetValue(AText);
}

TItemList* Runs(TBaseData* ATest) { return dynamic_cast<TItemList*>(ATest->DatabyName(QStringLiteral("QTestRunList"))); }

struct TBenchWPQR {
  TBenchWPQR() {
    morvbench::StartUpOnce();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    auto doc = NewDocument();
    if (!doc) return;
    Set(doc.get(), QStringLiteral("EA"), QStringLiteral("A"));
    TWDRData* wdr = doc->GetWDR();
    const char* codes[kProcesses] = {"141", "111", "135"};
    QStringList gids;
    for (const char* code : codes) {
      TBaseData* entry = NewItem(wdr->GetDataListP(), QStringLiteral("QProcessData"));
      if (!entry) return;
      Set(entry, QStringLiteral("WeldProcess"), QString::fromLatin1(code));
      gids << entry->ValueD(QStringLiteral("GID"))->GetValue();
    }
    for (int i = 0; i < kPasses; ++i) {
      TBaseData* pass = NewItem(wdr->GetPassList(), QStringLiteral("QPass"));
      if (!pass) return;
      Set(pass, QStringLiteral("WeldProcess"), gids[i * kProcesses / kPasses]);
      Set(pass, QStringLiteral("Grund"), QString::number(100 + 3 * i));
      Set(pass, QStringLiteral("Spannung"), QString::number(18 + i % 10));
      Set(pass, QStringLiteral("JointLength"), QStringLiteral("300"));
      Set(pass, QStringLiteral("Time"), QString::number(45 + i));
      Set(pass, QStringLiteral("PreInterTemp"), QString::number(100 + 5 * i));
      Set(pass, QStringLiteral("SGasMenge"), QStringLiteral("12-14"));
    }
    for (TQTestItem* test : doc->GetTestData()->Tests()) {
      TBaseData* run = NewItem(Runs(test), QStringLiteral("QTestRun"));
      Set(run, QStringLiteral("Shape"), QStringLiteral("vaRect"));
      Set(run, QStringLiteral("A"), QStringLiteral("25"));
      Set(run, QStringLiteral("B"), QStringLiteral("12"));
      Set(run, QStringLiteral("QITValue1"), QStringLiteral("48"));
      Set(run, QStringLiteral("QITValue2"), QStringLiteral("51"));
      Set(run, QStringLiteral("QITValue3"), QStringLiteral("47"));
    }
    Set(wdr, QStringLiteral("WDRDataA/UseWorkShopRecord"), QStringLiteral("1"));
    file = dir.filePath(QStringLiteral("bench.wpqr"));
    try {
      ok = TMorvIOXML::SaveToFile(doc.get(), file);
    } catch (...) {
      ok = false;
    }
  }
  QTemporaryDir dir;
  QString file;
  bool ok = false;
};

TBenchWPQR& Bench() {
  static TBenchWPQR b;
  return b;
}

// The time the new document took, of the last Load.
Clock::duration g_newDocument{};

std::unique_ptr<TWPQRData> Load(const QString& AFile) {
  const auto start = Clock::now();
  auto doc = NewDocument();
  g_newDocument = Clock::now() - start;
  TIOFileResult result;
  TMorvIOXML::LoadFromFile(doc.get(), AFile, result);
  if (result.isError()) return nullptr;
  return doc;
}

void BM_WPQRLoad(benchmark::State& state) {
  TBenchWPQR& b = Bench();
  if (!b.ok) return state.SkipWithError("the document could not be made");
  const std::string name = QFile::encodeName(b.file).toStdString();
  morvbench::TAgainstPugixml times;
  double newDocument = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    auto doc = Load(b.file);
    const auto loaded = Clock::now();
    if (!doc) return state.SkipWithError("the document did not load");
    newDocument += morvbench::Ms(g_newDocument);
    doc.reset();
    const auto plainStart = Clock::now();
    {
      pugi::xml_document plain;  // the same file, parsed and let go
      if (!plain.load_file(name.c_str())) return state.SkipWithError("pugixml did not load the document");
    }
    times.Add(state, loaded - start, Clock::now() - plainStart);
  }
  times.Report(state, 0);
  state.counters.erase("values");  // not counted for this document
  // the load into a document made before, as the WPS's bench times it
  state.counters["new_doc_ms"] = newDocument / static_cast<double>(state.iterations());
  state.counters["ratio_without_new_doc"] = (times.ours - newDocument) / times.plain;
}
BENCHMARK(BM_WPQRLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every calculation once, then the aggregation once.
void CalculateAll(TWPQRData* ADoc) {
  TWDRData* wdr = ADoc->GetWDR();
  const TItemList* passes = wdr->GetPassList();
  TWDRCalcUtils::CalcWeldSpeed(passes);
  TWDRCalcUtils::CalcEnergy(passes);
  TWDRCalcUtils::CalcIndex(passes);
  const TItemList* processes = wdr->GetDataListP();
  for (int i = 0; i < processes->GetCount(); ++i) TMorvEnergyCalcer::Calc2(processes->ItemData(i));
  for (TQTestItem* test : ADoc->GetTestData()->Tests()) {
    const TItemList* runs = Runs(test);
    for (int i = 0; i < runs->GetCount(); ++i) {
      TBaseData* run = runs->ItemData(i);
      TWPQRClacUtils::Calc_IT_Average(run);
      TWPQRClacUtils::Calc_TT_Dimension(run);
      TWPQRClacUtils::Calc_TT_Dimension_Text(run);
    }
  }
  TQPass_to_QProcess::TransferData(wdr);
}

void BM_WPQRCalculations(benchmark::State& state) {
  TBenchWPQR& b = Bench();
  if (!b.ok) return state.SkipWithError("the document could not be made");
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = Load(b.file);
    if (!doc) return state.SkipWithError("the document did not load");
    // a changed input, so that every calculation writes again
    Set(doc->GetWDR()->GetPassList()->ItemData(0), QStringLiteral("Time"), QStringLiteral("44"));
    state.ResumeTiming();
    const auto start = Clock::now();
    CalculateAll(doc.get());
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WPQRCalculations)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
