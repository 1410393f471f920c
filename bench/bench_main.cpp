// Benchmarks of the project; run on demand: build/<config>/bench/morvane_bench
#include <benchmark/benchmark.h>

#include <QApplication>

int main(int argc, char** argv) {
  // Widgets (the tree grid) are measured too; headless unless told otherwise.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::benchmark::Initialize(&argc, argv);
  if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  return 0;
}
