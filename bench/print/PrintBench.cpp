// The preview form on the program's own path: a WPS with 10 passes printed
// through TffPrintBase on a template shaped like the ISO 15609-1 form (see
// WPSPrintFixture.h), with the running header and footer of every printout.
//
// One iteration is one Prepare (templates, page settings, header fields, the
// section printer and the rest printer, the deferred tasks, the layout into
// pages) and then either the first page drawn as the preview draws it, or
// every page written to a PDF file.
//
// BM_PrintPrepareFirstPage: target under 0.5 s; BM_PrintPreparePdf: target
// under 1 s ("x_target" is the time as a multiple of the target; "pages" the
// page count).

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "framework/Resources.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "print/WPSPrintFixture.h"
#include "print/merge/PrintoutRest.h"
#include "print/preview/PrintBase.h"
#include "support/StartUpOnce.h"
#include "views/editors/ValueCombo.h"

namespace {

using namespace morv;
using namespace morvbench;
using Clock = std::chrono::steady_clock;

class TBenchWPSPrint : public TffPrintBase {
 public:
  TWPSData* WPS = nullptr;
  QByteArray Body;

  TBenchWPSPrint() {
    FPagination = true;
    FFooterText = QStringLiteral("WPS W-00042");
  }
  void LoadBody() override { WPR().LoadPart(TPrintPart::Body, Body, QStringLiteral("bench")); }
  void LoadHeader() override {
    WPR().LoadPart(TPrintPart::Header, LoadWPRResOrFile(QStringLiteral("resHeader"), QString()));
  }
  void LoadFooter() override {
    WPR().LoadPart(TPrintPart::Footer, LoadWPRResOrFile(QStringLiteral("resFooter"), QString()));
  }
  void PrepareBody() override {
    TffPrintBase::PrepareBody();
    TBenchSection section;
    section.WPS = WPS;
    SetupPrintout(section, WPS);
    section.Execute();
    TMorvWPRPrinterRest rest;
    SetupPrintout(rest, nullptr);
    rest.Options = 1;
    rest.Execute();
  }
};

// The printout of the benchmarks, or none (with the reason in state).
std::unique_ptr<TBenchWPSPrint> NewPrint(benchmark::State& state, std::unique_ptr<TWPSData>& AWPS) {
  morvbench::StartUpOnce();
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  AWPS = NewWPS10();
  if (!AWPS) {
    state.SkipWithError("no WPS class");
    return nullptr;
  }
  auto print = std::make_unique<TBenchWPSPrint>();
  print->WPS = AWPS.get();
  int fields = 0;
  print->Body = MakeTemplate(AWPS.get(), fields);
  print->SetTitle(QStringLiteral("WPS W-00042"));
  print->SetLinguaPrintType(lpAll);
  print->cbLanguage2->SetValue(QStringLiteral("de"));
  print->resize(1000, 760);
  return print;
}

void BM_PrintPrepareFirstPage(benchmark::State& state) {
  std::unique_ptr<TWPSData> wps;
  std::unique_ptr<TBenchWPSPrint> print = NewPrint(state, wps);
  if (!print) return;
  Clock::duration total{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    print->Prepare();
    const TPrintPaginator& pages = print->Pages();
    // the first page at page width of a 1000 px window, as the view draws it
    const double scale = 960.0 / pages.PagePixels().width();
    QImage image((pages.PagePixels() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    pages.DrawPage(painter, 0);
    painter.end();
    total += Clock::now() - start;
    benchmark::DoNotOptimize(image.constBits());
  }
  const double seconds = std::chrono::duration<double>(total).count() / static_cast<double>(state.iterations());
  state.counters["x_target"] = seconds / 0.5;
  state.counters["pages"] = print->Pages().PageCount();
}
BENCHMARK(BM_PrintPrepareFirstPage)->Unit(benchmark::kMillisecond);

void BM_PrintPreparePdf(benchmark::State& state) {
  std::unique_ptr<TWPSData> wps;
  std::unique_ptr<TBenchWPSPrint> print = NewPrint(state, wps);
  if (!print) return;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("wps.pdf"));
  Clock::duration total{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    print->Prepare();
    QString error;
    if (!print->PrintToPDF(file, &error)) {
      state.SkipWithError(error.toStdString().c_str());
      return;
    }
    total += Clock::now() - start;
  }
  const double seconds = std::chrono::duration<double>(total).count() / static_cast<double>(state.iterations());
  state.counters["x_target"] = seconds / 1.0;
  state.counters["pages"] = print->Pages().PageCount();
}
BENCHMARK(BM_PrintPreparePdf)->Unit(benchmark::kMillisecond);

}  // namespace
