// The image service on the program's path: making it renders every icon of
// the built-in SVG sources in both sizes, enabled and greyed; a repeated
// name look-up is one cache hit.

#include <benchmark/benchmark.h>

#include "views/DMImages.h"

using namespace morv;

static void BM_ImagesCreate(benchmark::State& state) {
  for (auto _ : state) {
    TDMImages::DropSharedCollection();
    TDMImages images;
    benchmark::DoNotOptimize(images.ILSmall());
  }
}
BENCHMARK(BM_ImagesCreate)->Unit(benchmark::kMillisecond);

static void BM_ImagesIndexCached(benchmark::State& state) {
  TDMImages images;
  images.GetImageIndex(ltSmall, QStringLiteral("MenuIcon_home"));
  const QString name = QStringLiteral("MenuIcon_home");
  for (auto _ : state) benchmark::DoNotOptimize(images.GetImageIndex(ltSmall, name));
}
BENCHMARK(BM_ImagesIndexCached);
