// The worker's half of the register's load (ParseDocumentFile: read, stamp,
// control characters, parse, depth check, upgrade) on a big register file,
// against the same steps on the general heap: the file read with readAll,
// hashed with SipHash and parsed in place with pugixml's own memory.
//
// Each run is a thread of its own, as the worker is, and lets its memory go
// at its end, so each run touches fresh pages as a fresh program does.
// The file is the one the program reads: MORV_BENCH_REGISTER names a
// "Welders.xml" written by tools/docfolder (e.g. 5,000 welders, 85.8 MB);
// without it the benchmark says so and skips.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <chrono>
#include <cstdlib>
#include <pugixml.hpp>
#include <thread>

#include "data/io/IOXML.h"
#include "data/io/MorvIO.h"
#include "data/io/ParseMemory.h"
#include "support/StartUpOnce.h"
#include "support/ThreadCpu.h"

namespace {

using namespace morv;

struct TTimes {
  double wall = 0;
  double cpu = 0;
};

// AWork on a thread of its own; its wall and processor time.
template <class F>
TTimes OnThread(F AWork) {
  TTimes t;
  std::thread([&] {
    const auto w0 = std::chrono::steady_clock::now();
    const double c0 = morvbench::ThreadCpuMs();
    AWork();
    t.cpu = morvbench::ThreadCpuMs() - c0;
    t.wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count();
  }).join();
  return t;
}

void BM_RegisterParseHalf(benchmark::State& state) {
  const char* file = std::getenv("MORV_BENCH_REGISTER");
  if (!file || !QFile::exists(QString::fromLocal8Bit(file)))
    return state.SkipWithError("MORV_BENCH_REGISTER names no register file (tools/docfolder writes one)");
  morvbench::StartUpOnce();  // installs pugixml's memory functions as start-up does
  const QString name = QString::fromLocal8Bit(file);
  TTimes ours, heap;
  bool ok = true;
  for (auto _ : state) {
    const TTimes a = OnThread([&] {
      TParsedFile parsed;
      parsed.FileName = name;
      ParseDocumentFile(parsed);
      ok = ok && parsed.Error.isEmpty();
    });
    const TTimes b = OnThread([&] {
      QFile f(name);
      ok = ok && f.open(QIODevice::ReadOnly);
      QByteArray text = f.readAll();
      benchmark::DoNotOptimize(qHashBits(text.constData(), size_t(text.size()), 0));
      TMorvIOXML::DropInvalidControlChars(text);
      pugi::xml_document doc;
      ok = ok && doc.load_buffer_inplace(text.data(), size_t(text.size()), pugi::parse_default, pugi::encoding_utf8);
    });
    ours.wall += a.wall;
    ours.cpu += a.cpu;
    heap.wall += b.wall;
    heap.cpu += b.cpu;
    state.SetIterationTime(a.wall / 1e3);
  }
  if (!ok) state.SkipWithError("the register did not parse");
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ours.wall / n;
  state.counters["ours_cpu_ms"] = ours.cpu / n;
  state.counters["heap_ms"] = heap.wall / n;
  state.counters["heap_cpu_ms"] = heap.cpu / n;
  state.counters["x_heap"] = heap.wall > 0 ? ours.wall / heap.wall : 0;
}
BENCHMARK(BM_RegisterParseHalf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
