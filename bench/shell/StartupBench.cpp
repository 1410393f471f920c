// The start of the program in-process, step by step and as a whole: the
// settings with the options, the field catalogues, the language data, the
// environment with every start-up object (the main window included, not
// shown). The data folder is empty, or the one named by MORVANE_DOCFOLDER
// (tools/docfolder writes 5,000 WPS and a register of 500 welders): nothing
// of the start may depend on what it holds.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "data/catalogue/MatrixLoader.h"
#include "framework/Settings.h"
#include "lang/LanguageData.h"
#include "shell/MainWindow.h"
#include "shell/MorvEnvironment.h"
#include "shell/Startup.h"
#include "views/AppData.h"

using namespace morv;

namespace {

// HOME in a temporary folder whose settings name the data folder.
class TBenchHome {
 public:
  TBenchHome() : FOldHome(qgetenv("HOME")), FOldConfig(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("HOME", FHome.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (FHome.path() + "/.config").toUtf8());
    const QString folder = qEnvironmentVariable("MORVANE_DOCFOLDER");
    if (!folder.isEmpty()) {
      TdmSettingsXML settings;
      XSetter->N(QStringLiteral("MainData"))->V(QStringLiteral("DataPath100"))->SetS(folder);
      settings.WriteSettings();
    }
  }
  ~TBenchHome() {
    qputenv("HOME", FOldHome);
    qputenv("XDG_CONFIG_HOME", FOldConfig);
  }

 private:
  QTemporaryDir FHome;
  QByteArray FOldHome, FOldConfig;
};

}  // namespace

static void BM_StartupSettings(benchmark::State& state) {
  TBenchHome home;
  for (auto _ : state) {
    TdmSettingsXML settings;
    ResetAppData();
    AppData().ReadSettings();
  }
  ResetAppData();
}
BENCHMARK(BM_StartupSettings)->Unit(benchmark::kMillisecond);

static void BM_StartupCatalogues(benchmark::State& state) {
  RegisterLibraries();
  for (auto _ : state) {
    TMatrixLoader::ClearAllMatrices();
    LoadAllMatrices();
  }
}
BENCHMARK(BM_StartupCatalogues)->Unit(benchmark::kMillisecond);

static void BM_StartupLanguage(benchmark::State& state) {
  RegisterLibraries();
  for (auto _ : state) LoadLanguageData(QStringLiteral("en"), QString());
}
BENCHMARK(BM_StartupLanguage)->Unit(benchmark::kMillisecond);

static void BM_StartupEnvironment(benchmark::State& state) {
  RegisterLibraries();
  TMatrixLoader::ClearAllMatrices();
  LoadAllMatrices();
  LoadLanguageData(QStringLiteral("en"), QString());
  for (auto _ : state) {
    TffMain mainWindow;
    CreateEnvironmentMain(&mainWindow);
    DoneEnvironmentMain();
  }
}
BENCHMARK(BM_StartupEnvironment)->Unit(benchmark::kMillisecond);

// Every step up to the home page, then taken apart again.
static void BM_StartupWhole(benchmark::State& state) {
  TBenchHome home;
  for (auto _ : state) {
    TStartupOptions options;
    options.Language = QStringLiteral("en");
    TApplicationRun run(options);
    if (!run.Start()) state.SkipWithError("start-up failed");
    run.Finish();
  }
}
BENCHMARK(BM_StartupWhole)->Unit(benchmark::kMillisecond);
