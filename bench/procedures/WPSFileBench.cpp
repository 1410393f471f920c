// A WPS file of twenty passes on the program's own path, against plain
// pugixml on the same file in the same run.
//
// The document is made by the class factory on the built-in field
// catalogues, as the program makes it, with every saved field of the
// document and of each pass holding a text.
//
// BM_WPSLoad: TWPSData::Load into a new document from the factory, against
// pugixml load_file of the same file. BM_WPSSave: TWPSData::SaveToXML
// (written through a temporary file and renamed), against pugixml
// save_file of the parsed file.
// Counters: "ratio" ours / pugixml; "heap_b_per_value" the live heap of the
// loaded document (glibc mallinfo2, only meaningful without sanitizers) per
// value of the file. The load's ratio sums all 50 loads of a fresh process,
// the first ones with what a process pays once (catalogue templates made on
// first use, the heap grown, code and data not yet cached); apart from it
// "first_ours_ms" and "first_plain_ms" (the first load of each) and
// "ratio_warm" (the loads from the third on).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <pugixml.hpp>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "procedures/WPSData.h"
#include "shell/MorvEnvironment.h"
#include "support/AgainstPugixml.h"
#include "support/StartUpOnce.h"

namespace {

using namespace morv;
using morvbench::Clock;
using morvbench::LiveHeap;

constexpr int kPasses = 20;


std::unique_ptr<TWPSData> NewWPS() {
  std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
  auto* wps = dynamic_cast<TWPSData*>(node.get());
  if (wps) node.release();
  return std::unique_ptr<TWPSData>(wps);
}

// Every saved value without a getter or link gets a text of its type.
int Fill(TBaseData* ANode, int AIndex) {
  int n = 0;
  ANode->IterateDataItems(
      [&n, AIndex](TBaseData* AData) {
        TValueData* v = AData->AsValue();
        if (!v || !v->XMLSave() || v->OnGetValue() || !v->LinkedValueName().isEmpty())
          return;
        switch (v->VType().T()) {
          case TValueTypeEnum::vtDate:
            v->SetDT(46000 + AIndex);
            break;
          case TValueTypeEnum::vtBool:
            v->SetValue(QStringLiteral("1"));
            break;
          case TValueTypeEnum::vtInteger:
          case TValueTypeEnum::vtFloat:
            v->SetasInteger(AIndex + 2);
            break;
          default:
            v->SetValue(v->GetDataName() + QStringLiteral(" %1").arg(AIndex));
        }
        ++n;
      },
      [](TBaseData*) {});
  return n;
}

int ValueElements(const pugi::xml_document& ADoc) {
  return static_cast<int>(ADoc.select_nodes("//*[@Value]").size());
}

struct TBenchWPS {
  TBenchWPS() {
    morvbench::StartUpOnce();
    auto wps = NewWPS();
    if (!wps || !wps->GetDataC() || !wps->GetDataC()->GetLagen()) return;
    static const char* const processes[] = {"111", "135", "141", "136"};
    for (int i = 0; i < kPasses; ++i) {
      std::unique_ptr<TBaseData> pass = DataFactory().CreateDataB(QStringLiteral("Lage"), false);
      if (!pass) return;
      pass->ValueD(QStringLiteral("Procedure"))->SetValue(QString::fromLatin1(processes[i % 4]));
      wps->GetDataC()->GetLagen()->Add(pass.release());
    }
    Fill(wps.get(), 1);
    file = dir.filePath(QStringLiteral("bench.xml"));
    wps->SaveToXML(file);
    fileSize = static_cast<double>(QFile(file).size());
    pugi::xml_document doc;
    ok = doc.load_file(QFile::encodeName(file).constData());
    values = ValueElements(doc);
  }
  QTemporaryDir dir;
  QString file;
  double fileSize = 0;
  int values = 0;
  bool ok = false;
};

TBenchWPS& Bench() {
  static TBenchWPS b;
  return b;
}

void BM_WPSLoad(benchmark::State& state) {
  TBenchWPS& b = Bench();
  if (!b.ok) return state.SkipWithError("the WPS could not be made");
  const std::string name = QFile::encodeName(b.file).toStdString();
  morvbench::TAgainstPugixml times;
  double heap = 0;
  bool ok = true;
  double firstOurs = 0, firstPlain = 0, warmOurs = 0, warmPlain = 0;
  int loads = 0;
  for (auto _ : state) {
    const double heap0 = LiveHeap();
    auto wps = NewWPS();
    const auto t0 = Clock::now();
    ok = ok && wps->Load(b.file, TLoadFileOption::loAll).ResultType() == TIOFileResultType::iorOK;
    const auto t1 = Clock::now();
    heap = LiveHeap() - heap0;
    ok = ok && wps->GetDataC()->GetLagen()->Count() == kPasses;
    wps.reset();
    const auto t2 = Clock::now();
    {
      pugi::xml_document doc;
      ok = ok && doc.load_file(name.c_str());
    }
    const auto t3 = Clock::now();
    times.Add(state, t1 - t0, t3 - t2);
    if (++loads == 1) {
      firstOurs = morvbench::Ms(t1 - t0);
      firstPlain = morvbench::Ms(t3 - t2);
    } else if (loads > 2) {
      warmOurs += morvbench::Ms(t1 - t0);
      warmPlain += morvbench::Ms(t3 - t2);
    }
  }
  if (!ok) state.SkipWithError("the WPS did not load whole");
  times.Report(state, b.values);
  state.counters["first_ours_ms"] = firstOurs;
  state.counters["first_plain_ms"] = firstPlain;
  if (warmPlain > 0) state.counters["ratio_warm"] = warmOurs / warmPlain;
  state.counters["file_kb"] = b.fileSize / 1024;
  state.counters["heap_b_per_value"] = heap / b.values;
}
BENCHMARK(BM_WPSLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_WPSSave(benchmark::State& state) {
  TBenchWPS& b = Bench();
  if (!b.ok) return state.SkipWithError("the WPS could not be made");
  auto wps = NewWPS();
  if (wps->Load(b.file, TLoadFileOption::loAll).ResultType() != TIOFileResultType::iorOK)
    return state.SkipWithError("the WPS did not load");
  pugi::xml_document tree;
  tree.load_file(QFile::encodeName(b.file).constData());
  const QString ourName = b.dir.filePath(QStringLiteral("ours.xml"));
  const std::string plainName = QFile::encodeName(b.dir.filePath(QStringLiteral("plain.xml"))).toStdString();
  morvbench::TAgainstPugixml times;
  bool ok = true;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    wps->SaveToXML(ourName);
    const auto t1 = Clock::now();
    ok = ok && tree.save_file(plainName.c_str(), "  ", pugi::format_default, pugi::encoding_utf8);
    times.Add(state, t1 - t0, Clock::now() - t1);
  }
  if (!ok) state.SkipWithError("the plain file was not saved");
  times.Report(state, b.values);
}
BENCHMARK(BM_WPSSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
