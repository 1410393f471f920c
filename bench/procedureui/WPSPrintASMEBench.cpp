// The ASME/AWS WPS printout and the WPS list printout at speed, each through
// its print form as the print commands drive it.
//
// BM_WPSPrintASMEPrepareAndPdf: an ASME WPS of 20 passes with 3 fillers, 2
// gases a pass (shielding and backing) and 2 sketches, printed in English
// with German as second language: Prepare (derived lists, templates, every
// fill step, the merge, the layout on pages) and the PDF written to a
// temporary file. Target: under 1 s.
// BM_WPSPrintListPrepareAndPdf: the list printout of the 5,000 WPS of the
// benchmark folder (read by the folder scan), the built-in configuration:
// the rows' texts copied, Prepare and the PDF. Target: under 5 s.
// Both report "pages" and "x_target", the time as a multiple of the target.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "data/node/DataUtils.h"
#include "data/node/ItemList.h"
#include "framework/Settings.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "procedureui/wps/page/WPSListLoader.h"
#include "procedureui/wps/print/WPSPrintASME.h"
#include "procedureui/wps/print/WPSPrintList.h"
#include "support/StartUpOnce.h"
#include "support/WPSFolder.h"
#include "views/editors/ValueCombo.h"

namespace {

using namespace morv;
using AsmeBenchClock = std::chrono::steady_clock;

QString AsmeBenchSketch(int AShade) {
  QImage image(400, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setPen(QPen(QColor(0, AShade, 0), 4));
  p.drawLine(20, 280, 200, 40);
  p.drawLine(200, 40, 380, 280);
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return BytesToPicText(bytes);
}

std::unique_ptr<TWPSData> AsmeBenchWPS() {
  auto wps = morvbench::NewBenchWPS();
  if (!wps) return wps;
  using morvbench::SetWPSValue;
  SetWPSValue(wps.get(), "EA", QStringLiteral("A"));
  SetWPSValue(wps.get(), "DataA/WPS", QStringLiteral("A-20"));
  SetWPSValue(wps.get(), "DataA/REV", QStringLiteral("0"));
  SetWPSValue(wps.get(), "DataA/PQR", QStringLiteral("PQR-7"));
  SetWPSValue(wps.get(), "DataA/Remark", QStringLiteral("Grind starts and stops"));
  SetWPSValue(wps.get(), "DataB/GW1/ASMEPNo", QStringLiteral("1"));
  SetWPSValue(wps.get(), "DataB/GW2/ASMEPNo", QStringLiteral("1"));
  SetWPSValue(wps.get(), "DataB/GW1/ASMESpecification", QStringLiteral("SA-106"));
  const char* processes[] = {"GTAW", "SMAW", "GMAW"};
  const char* fillers[] = {"ER70S-2", "E7018", "ER70S-6"};
  const char* sfa[] = {"5.18", "5.1", "5.18"};
  for (int i = 0; i < 20; ++i) {
    TLageElement* pass = morvbench::AddBenchPass(wps.get(), QString::fromLatin1(processes[i % 3]), i);
    if (!pass) return {};
    SetWPSValue(pass, "Name", QStringLiteral("Pass %1").arg(i + 1));
    SetWPSValue(pass, "SZW/AWS", QString::fromLatin1(fillers[i % 3]));
    SetWPSValue(pass, "SZW/SFA", QString::fromLatin1(sfa[i % 3]));
    SetWPSValue(pass, "SZW/FNo", QStringLiteral("6"));
    SetWPSValue(pass, "SZW/ANo", QStringLiteral("1"));
    SetWPSValue(pass, "SGas/Descr", QStringLiteral("Argon"));
    SetWPSValue(pass, "FGas/Descr", QStringLiteral("Argon"));
    SetWPSValue(pass, "FGas/YN", QStringLiteral("1"));
    // the trailing gas is not used: two gases a pass
    if (TBaseData* trailing = pass->DataD(QStringLiteral("TGas"))) trailing->GUIStates().SetStates(TGUIState::gsVisible);
  }
  SetWPSValue(wps->GetDataD_Pics(), "Pic1/Data", AsmeBenchSketch(0));
  SetWPSValue(wps->GetDataD_Pics(), "Pic2/Data", AsmeBenchSketch(120));
  return wps;
}

void BM_WPSPrintASMEPrepareAndPdf(benchmark::State& state) {
  morvbench::StartUpOnce();
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  auto wps = AsmeBenchWPS();
  if (!wps) return state.SkipWithError("no WPS class");
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("asme.pdf"));
  double total = 0;
  int pages = 0;
  for (auto _ : state) {
    TffWPSPrintASME form;
    form.cbLanguage2->SetValue(QStringLiteral("de"));
    form.SetData(wps.get());
    const auto start = AsmeBenchClock::now();
    QString error;
    try {
      form.Prepare();
    } catch (const std::exception& e) {
      return state.SkipWithError(e.what());
    }
    if (!form.PrintToPDF(file, &error)) return state.SkipWithError(error.toStdString().c_str());
    const double took = std::chrono::duration<double>(AsmeBenchClock::now() - start).count();
    pages = form.Pages().PageCount();
    form.SetData(nullptr);
    state.SetIterationTime(took);
    total += took;
  }
  state.counters["pages"] = pages;
  state.counters["x_target"] = total / static_cast<double>(state.iterations()) / 1.0;
  Lingua().SetPrintLangID2(QString());
}
BENCHMARK(BM_WPSPrintASMEPrepareAndPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WPSPrintListPrepareAndPdf(benchmark::State& state) {
  constexpr int kRows = 5000;
  morvbench::StartUpOnce();
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  QTemporaryDir dir;
  SetMorvDataPath(dir.filePath(QStringLiteral("Data")));
  for (int i = 0; i < kRows; ++i)
    if (!morvbench::WriteBenchWPS(i)) return state.SkipWithError("no WPS class");
  auto list = morvbench::NewBenchWPSList();
  {
    TWPSListLoader loader;
    loader.Start(list.get());
    loader.Finish();
  }
  std::vector<TBaseData*> rows(list->ChildDatas().begin(), list->ChildDatas().end());
  if (static_cast<int>(rows.size()) != kRows) return state.SkipWithError("the folder scan missed files");
  const QString file = dir.filePath(QStringLiteral("list.pdf"));
  double total = 0;
  int pages = 0;
  for (auto _ : state) {
    TffPrintWPSList form;
    const auto start = AsmeBenchClock::now();
    form.SetRows(rows);
    QString error;
    try {
      form.Prepare();
    } catch (const std::exception& e) {
      return state.SkipWithError(e.what());
    }
    if (!form.PrintToPDF(file, &error)) return state.SkipWithError(error.toStdString().c_str());
    const double took = std::chrono::duration<double>(AsmeBenchClock::now() - start).count();
    pages = form.Pages().PageCount();
    state.SetIterationTime(took);
    total += took;
  }
  // MORVANE_BENCH_PDF names a file to keep the last PDF in, to compare the
  // pages of two builds
  if (const QString keep = qEnvironmentVariable("MORVANE_BENCH_PDF"); !keep.isEmpty()) {
    QFile::remove(keep);
    QFile::copy(file, keep);
  }
  state.counters["pages"] = pages;
  state.counters["x_target"] = total / static_cast<double>(state.iterations()) / 5.0;
}
BENCHMARK(BM_WPSPrintListPrepareAndPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
