// The welder register on the program's own path, against plain pugixml on
// the same file in the same run.
//
// The register is made as the IO centre makes it (the class factory's
// "AllQualiData" with the catalogue "WelderQualiData", the built-in field
// catalogues loaded, every library registered as start-up does), filled
// with welders of four qualifications each, every catalogue field holding a
// text, about 100,000 values in all.
//
// BM_RegisterSave/380 and /2000 (welders): TMorvIO::SaveWelderData (the safe save: written, synced,
// read back, compared, renamed) against pugixml saving the parsed file with
// save_file. BM_RegisterLoad: the IO centre's load as start-up asks for it
// (task "TASK_LOAD_DATA": the check for what an interrupted save left, then
// TMorvIO::LoadFromFile) into the new register of a new data pool, against
// pugixml load_file of the same file; "x_loadfromfile" is the IO centre's
// time as a multiple of TMorvIO::LoadFromFile alone into a new register in
// the same iterations (target: at most 1.05), "parses" the files the IO
// centre's load parsed (one: the register).
// Counters: "ratio" ours / pugixml; "values" the values the file holds
// (attributes "Value" of its elements); "heap_b_per_value" the live heap of
// the loaded register (glibc mallinfo2 and the node pool's chunks, so only
// meaningful without sanitizers) per value; "tree_nodes" and "tree_values" what the loaded
// tree holds, saved or not; "peak_x_file" the peak resident memory a load adds, as a
// multiple of the file size (measured in a child process through Linux
// /proc; pugixml's own peak is "plain_peak_x_file"). "ratio_cpu" compares
// the processor time of this thread, which a busy machine disturbs less;
// the save's fsync waits count in the wall time only; "ratio_without_sync"
// is the wall ratio with the safe save's fsync waits ("sync_ms") taken
// out. "fresh_ratio_cpu" compares the first load of a fresh run of this program on each side (the
// children that measure the peaks): a plain parse in a process whose heap
// an earlier tree left in pieces is slower than it is at start-up.
// "ratio_all_cpu" and "fresh_ratio_all_cpu" count the processor time of
// every thread of the program on our side.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <ctime>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/io/DataPaths.h"
#include "data/io/IOXML.h"
#include "data/catalogue/DataVersion.h"
#include "data/io/MorvIO.h"
#include "data/io/SafeSave.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "lang/DataPool.h"
#include "lang/io/RegisterIO.h"
#include "shell/MorvEnvironment.h"
#include "welders/WelderData.h"
#include "support/AgainstPugixml.h"
#include "support/StartUpOnce.h"
#include "support/ThreadCpu.h"

namespace {

using namespace morv;
using morvbench::Clock;
using morvbench::LiveHeap;
using morvbench::Ms;

constexpr int kWelders = 380;

using morvbench::ThreadCpuMs;

// Our processor time and pugixml's, summed over the iterations.
struct TCpuTimes {
  double ours = 0;
  double plain = 0;
  double oursAll = 0;  // every thread of the program
  void Report(benchmark::State& AState) const {
    const double n = static_cast<double>(AState.iterations());
    AState.counters["ours_cpu_ms"] = ours / n;
    AState.counters["plain_cpu_ms"] = plain / n;
    AState.counters["ratio_cpu"] = plain > 0 ? ours / plain : 0;
    if (oursAll > 0) AState.counters["ratio_all_cpu"] = plain > 0 ? oursAll / plain : 0;
  }
};
constexpr int kQualis = 4;


// Resident memory in bytes: the peak (VmHWM) or the present (VmRSS).
double Rss(const char* AKey) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double kb = 0;
  const size_t n = std::strlen(AKey);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, AKey, n) == 0) kb = std::atof(line + n + 1);
  std::fclose(f);
  return kb * 1024;
}

// The peak resident memory a load adds, in bytes, measured in a fresh run
// of this program: in this process freed memory of earlier runs would be
// used again without showing. AWhat is "ours" or "plain".
struct TProbe {
  double peak = 0;  // bytes
  double cpuMs = 0;
  double allCpuMs = 0;  // every thread of the child
};
TProbe PeakOfLoad(const QString& AFile, const char* AWhat) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("MORV_PEAK_LOAD"), QString::fromLatin1(AWhat));
  env.insert(QStringLiteral("MORV_PEAK_FILE"), AFile);
  child.setProcessEnvironment(env);
  child.start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--benchmark_filter=BM_RegisterPeakProbe")});
  if (!child.waitForFinished(120000)) return {};
  const QByteArray out = child.readAllStandardOutput();
  const auto number = [&](const char* AKey) {
    const qsizetype at = out.indexOf(AKey);
    if (at < 0) return 0.0;
    const qsizetype from = at + qsizetype(std::strlen(AKey));
    qsizetype to = from;
    while (to < out.size() && out[to] != ' ' && out[to] != '\n') ++to;
    return out.mid(from, to - from).toDouble();
  };
  return {number("peak="), number("cpu="), number("allcpu=")};
}


// The values a file holds: the attributes "Value" of its elements.
int ValuesInFile(const QString& AFile) {
  pugi::xml_document doc;
  if (!doc.load_file(QFile::encodeName(AFile).constData())) return 0;
  int n = 0;
  struct TCount : pugi::xml_tree_walker {
    int* n;
    bool for_each(pugi::xml_node& ANode) override {
      if (ANode.attribute("Value")) ++*n;
      return true;
    }
  } walker;
  walker.n = &n;
  doc.traverse(walker);
  return n;
}

// The nodes and the values of a tree, saved or not.
void CountTree(TBaseData* ANode, int& ANodes, int& AValues) {
  ++ANodes;
  if (ANode->isValue()) ++AValues;
  for (TBaseData* child : ANode->MadeChildren()) CountTree(child, ANodes, AValues);
}

std::unique_ptr<TBaseData> NewRegister() {
  return DataFactory().CreateDataMI(QStringLiteral("AllQualiData"), QStringLiteral("WelderQualiData"), false);
}

TBaseData* NewItem(TBaseData* AList) {
  TMatrixItem* ma = AList->MaItem();
  TBaseData* item = TListServices::CreateNode(ma ? ma->GetDataName() : QString(), ma);
  if (auto* list = dynamic_cast<TBaseListBBase*>(AList); list && item) list->Add(item);
  return item;
}

int Fill(TBaseData* ANode, int AIndex) {
  int n = 0;
  for (TBaseData* child : ANode->ChildDatas()) {
    TValueData* v = child->AsValue();
    if (!v || !v->XMLSave()) continue;
    switch (v->VType().T()) {
      case TValueTypeEnum::vtDate:
        v->SetValue(QStringLiteral("%1/06/2026").arg(1 + AIndex % 28, 2, 10, QLatin1Char('0')));
        break;
      case TValueTypeEnum::vtBool:
        v->SetValue(QStringLiteral("1"));
        break;
      default:
        v->SetValue(v->GetDataName() + QStringLiteral(" %1").arg(AIndex));
    }
    ++n;
  }
  return n;
}

// Libraries, catalogues and data folder, once; the register file of
// AWelders welders.
struct TBenchRegister {
  explicit TBenchRegister(int AWelders = kWelders) {
    morvbench::StartUpOnce();
    Use();
    auto reg = NewRegister();
    auto* all = dynamic_cast<TAllQualiData*>(reg.get());
    auto* welders = all ? all->GetWelders() : nullptr;
    if (!welders) return;
    for (int w = 0; w < AWelders; ++w) {
      auto* welder = dynamic_cast<TWelder*>(NewItem(welders));
      if (!welder || !welder->GetQualis()) return;
      Fill(welder, w);
      for (int q = 0; q < kQualis; ++q) Fill(NewItem(welder->GetQualis()), w + q);
    }
    all->GetFileInfo().SetFileState(TFileState::fsReadWrite);
    TIOFileResult result;
    ok = TMorvIO::SaveWelderData(reg.get(), result);
    file = SC_WELDER_FILE;
    fileSize = static_cast<double>(QFileInfo(file).size());
    values = ValuesInFile(file);
  }
  // Makes its data folder the program's (the saves write SC_WELDER_FILE).
  void Use() {
    SetMorvDataPath(dir.filePath(QStringLiteral("Data")));
    QDir().mkpath(QFileInfo(SC_WELDER_FILE).absolutePath());
  }
  QTemporaryDir dir;
  QString file;
  double fileSize = 0;
  int values = 0;
  bool ok = false;
};

TBenchRegister& Bench() {
  static TBenchRegister b;
  b.Use();
  return b;
}

// The register of 2,000 welders (the save's target: under 0.3 s).
TBenchRegister& BigBench() {
  static TBenchRegister b(2000);
  b.Use();
  return b;
}

// The IO centre as start-up makes it, over a data pool of its own.
struct TIOCentre {
  TIOCentre() {
    env.Services.SetInterface(ServiceID<TMorvDataPool>(), pool.get());
    registerIO(objects);
    env.CreateRegisteredObjects();
    env.AfterEnvToObjects();
  }
  void Load() {
    env.ExecuteTask(QStringLiteral("IOCenter"), QStringLiteral("TASK_LOAD_DATA"), {QStringLiteral("WelderQuali")});
  }
  std::unique_ptr<TMorvDataPool> pool = std::make_unique<TMorvDataPool>();
  TqorEnvObjects objects;
  TqorEnvironment env{objects};
};

void BM_RegisterLoad(benchmark::State& state) {
  TBenchRegister& b = Bench();
  if (!b.ok) return state.SkipWithError("the register could not be made");
  const std::string name = QFile::encodeName(b.file).toStdString();
  morvbench::TAgainstPugixml times;
  double heap = 0, direct = 0, centreMs = 0;
  int nodes = 0, treeValues = 0, parses = 0;
  bool ok = true;
  TCpuTimes cpu;
  for (auto _ : state) {
    {
      // the loader the IO centre calls, alone
      auto reg = NewRegister();
      const auto d0 = Clock::now();
      TIOFileResult result;
      TMorvIO::LoadFromFile(reg.get(), b.file, result, TLoadFileOption::loAll);
      direct += Ms(Clock::now() - d0);
      ok = ok && !result.isError();
    }
    auto centre = std::make_unique<TIOCentre>();
    const double heap0 = LiveHeap();
    const int parsed0 = TMorvIOXML::FilesParsed();
    const auto t0 = Clock::now();
    const double c0 = ThreadCpuMs();
    const double a0 = morvbench::ProcessCpuMs();
    centre->Load();
    cpu.ours += ThreadCpuMs() - c0;
    cpu.oursAll += morvbench::ProcessCpuMs() - a0;
    const auto t1 = Clock::now();
    centreMs += Ms(t1 - t0);
    parses = TMorvIOXML::FilesParsed() - parsed0;
    heap = LiveHeap() - heap0;
    TBaseData* reg = centre->pool->AllQualiData();
    nodes = treeValues = 0;
    CountTree(reg, nodes, treeValues);
    auto* all = dynamic_cast<TAllQualiData*>(reg);
    ok = ok && all && !all->GetReadOnly() && all->GetWelders() && all->GetWelders()->Count() == kWelders;
    centre.reset();
    const auto t2 = Clock::now();
    const double c2 = ThreadCpuMs();
    {
      pugi::xml_document doc;  // parsed and let go
      ok = ok && doc.load_file(name.c_str());
    }
    cpu.plain += ThreadCpuMs() - c2;
    times.Add(state, t1 - t0, Clock::now() - t2);
  }
  cpu.Report(state);
  if (!ok) state.SkipWithError("the register did not load whole");
  const TProbe fresh = PeakOfLoad(b.file, "ours");
  const TProbe plainFresh = PeakOfLoad(b.file, "plain");
  const double peak = fresh.peak;
  const double plainPeak = plainFresh.peak;
  // the first load of a fresh program, as at start-up: no heap left over
  // from earlier runs slows either side
  state.counters["fresh_ours_cpu_ms"] = fresh.cpuMs;
  state.counters["fresh_plain_cpu_ms"] = plainFresh.cpuMs;
  state.counters["fresh_ratio_cpu"] = plainFresh.cpuMs > 0 ? fresh.cpuMs / plainFresh.cpuMs : 0;
  state.counters["fresh_ratio_all_cpu"] = plainFresh.allCpuMs > 0 ? fresh.allCpuMs / plainFresh.allCpuMs : 0;
  times.Report(state, b.values);
  state.counters["file_kb"] = b.fileSize / 1024;
  state.counters["heap_b_per_value"] = heap / b.values;
  state.counters["tree_nodes"] = nodes;
  state.counters["tree_values"] = treeValues;
  state.counters["peak_x_file"] = peak / b.fileSize;
  state.counters["x_loadfromfile"] = direct > 0 ? centreMs / direct : 0;
  state.counters["parses"] = parses;
  state.counters["plain_peak_x_file"] = plainPeak / b.fileSize;
}
BENCHMARK(BM_RegisterLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The child run of PeakOfLoad: prints "peak=" and the bytes the load added.
void BM_RegisterPeakProbe(benchmark::State& state) {
  for (auto _ : state) {
  }
  const QByteArray what = qgetenv("MORV_PEAK_LOAD");
  const QString file = qEnvironmentVariable("MORV_PEAK_FILE");
  if (what.isEmpty() || file.isEmpty()) return;
  morvbench::StartUpOnce();
  auto reg = NewRegister();
  const double before = Rss("VmRSS:");
  const double c0 = ThreadCpuMs();
  const double a0 = morvbench::ProcessCpuMs();
  if (what == "ours") {
    TIOFileResult result;
    TMorvIO::LoadFromFile(reg.get(), file, result, TLoadFileOption::loAll);
  } else {
    pugi::xml_document doc;
    doc.load_file(QFile::encodeName(file).constData());
  }
  const double cpu = ThreadCpuMs() - c0;
  const double all = morvbench::ProcessCpuMs() - a0;
  std::printf("peak=%.0f cpu=%.3f allcpu=%.3f\n", Rss("VmHWM:") - before, cpu, all);
  std::fflush(stdout);
}
BENCHMARK(BM_RegisterPeakProbe)->Iterations(1);

void BM_RegisterSave(benchmark::State& state) {
  TBenchRegister& b = state.range(0) == kWelders ? Bench() : BigBench();
  if (!b.ok) return state.SkipWithError("the register could not be made");
  auto reg = NewRegister();
  TIOFileResult result;
  TMorvIO::LoadFromFile(reg.get(), b.file, result, TLoadFileOption::loAll);
  if (result.isError()) return state.SkipWithError("the register did not load");
  pugi::xml_document tree;
  const std::string name = QFile::encodeName(b.file).toStdString();
  tree.load_file(name.c_str());
  const std::string plainName = QFile::encodeName(b.dir.filePath(QStringLiteral("plain.xml"))).toStdString();
  morvbench::TAgainstPugixml times;
  bool ok = true;
  TCpuTimes cpu;
  double syncMs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const double c0 = ThreadCpuMs();
    const std::int64_t s0 = SafeSaveSyncNanoseconds();
    ok = ok && TMorvIO::SaveWelderData(reg.get(), result);
    syncMs += static_cast<double>(SafeSaveSyncNanoseconds() - s0) / 1e6;
    const double c1 = ThreadCpuMs();
    const auto t1 = Clock::now();
    ok = ok && tree.save_file(plainName.c_str(), "  ", pugi::format_default, pugi::encoding_utf8);
    cpu.ours += c1 - c0;
    cpu.plain += ThreadCpuMs() - c1;
    times.Add(state, t1 - t0, Clock::now() - t1);
  }
  cpu.Report(state);
  if (!ok) state.SkipWithError("the register was not saved");
  // where the save's time goes, once more outside the timed loop: the tree
  // written as text; the rest is the safe save's writing, syncing, reading
  // back and renaming
  double textMs = 0;
  if (auto* main = dynamic_cast<IMainData*>(reg.get())) {
    const auto t0 = Clock::now();
    QByteArray bytes;
    TMorvIOXML::SaveToText(main, bytes, result);
    textMs = Ms(Clock::now() - t0);
  }
  state.counters["tree_to_text_ms"] = textMs;
  times.Report(state, b.values);
  // the wait for the disk (fsync), which the plain save does not do,
  // counted apart
  const double n = static_cast<double>(state.iterations());
  state.counters["sync_ms"] = syncMs / n;
  state.counters["ratio_without_sync"] = times.plain > 0 ? (times.ours - syncMs) / times.plain : 0;
}
BENCHMARK(BM_RegisterSave)->Arg(kWelders)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
