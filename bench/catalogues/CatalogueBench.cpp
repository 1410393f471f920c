// Loading the built-in EN base-material catalogue as a picker does: the enciphered resource read
// and deciphered, the XML parsed and the records read. The first run also loads the language
// table the reader translates with.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include "catalogues/PluginIO.h"
#include "catalogues/PluginManager.h"
#include "lang/LanguageData.h"

namespace {

void EnsureLanguage() {
  static bool loaded = false;
  if (!loaded) morv::LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  loaded = true;
}

morv::TPlugin& BuiltIn(const char* ResName) {
  static morv::TPluginManager manager;
  if (manager.FPlugins.Count() == 0) manager.LoadTARVOPlugins();
  for (int i = 0; i < manager.FPlugins.Count(); ++i) {
    if (manager.FPlugins[i].ResName == QLatin1String(ResName)) return manager.FPlugins[i];
  }
  std::abort();
}

void BM_LoadBuiltInCatalogue(benchmark::State& state, const char* ResName) {
  EnsureLanguage();
  const morv::TPlugin& plugin = BuiltIn(ResName);
  int records = 0;
  for (auto _ : state) {
    morv::TPluginDatas cat;
    plugin.LoadCatalogue(cat);
    records = cat.Count();
    benchmark::DoNotOptimize(records);
  }
  state.counters["records"] = records;
}

// deciphering and parsing only
void BM_DecipherGW(benchmark::State& state) {
  const morv::TPlugin& plugin = BuiltIn("gw");
  for (auto _ : state) {
    pugi::xml_document doc;
    plugin.LoadDocument(doc);
    benchmark::DoNotOptimize(doc.document_element());
  }
}

// the registry as start-up fills it (no plugin folder in the default places on a build machine)
void BM_RegistryStartUp(benchmark::State& state) {
  for (auto _ : state) {
    morv::TPluginManager manager;
    manager.LoadPlugins();
    benchmark::DoNotOptimize(manager.FPlugins.Count());
  }
}

}  // namespace

BENCHMARK_CAPTURE(BM_LoadBuiltInCatalogue, gw, "gw")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadBuiltInCatalogue, GW_ASME, "GW_ASME")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadBuiltInCatalogue, szw, "szw")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecipherGW)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegistryStartUp)->Unit(benchmark::kMicrosecond);
