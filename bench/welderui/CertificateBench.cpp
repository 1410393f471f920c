// The welder certificates on their own path: the print form made, given the
// welder and the qualification, prepared (templates, merge, layout into
// pages) and written as PDF, in English with German as second language.
//
// BM_CertificateISO: an ISO 9606-1 welder certificate.
// BM_CertificateASME: an ASME welder certificate with three processes.
// Target of both: Prepare plus PDF under 0.5 s; "x_target" reports the time
// as a multiple of it, "pages" the pages written.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <memory>

#include "../../tools/certshots/CertFixture.h"
#include "lang/LanguageData.h"
#include "lang/texts/MatrixTexte.h"
#include "support/StartUpOnce.h"
#include "views/editors/ValueCombo.h"
#include "welderui/print/WelderCertificateAll.h"
#include "welderui/print/WelderZeugnis.h"

namespace {

using namespace morv;

struct TCertBench {
  TCertBench() {
    morvbench::StartUpOnce();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    InstallMatrixTexts();
    fixture = std::make_unique<certfixture::TCertFixture>();
    iso = fixture->Make(QStringLiteral("iso"));
    asme = fixture->Make(QStringLiteral("asme"));
  }
  // left to the end of the process with the application object
  ~TCertBench() { (void)fixture.release(); }
  std::unique_ptr<certfixture::TCertFixture> fixture;
  TWeldQuali* iso = nullptr;
  TWeldQuali* asme = nullptr;
};

TCertBench& CertBench() {
  static TCertBench b;
  return b;
}

template <class TForm>
void RunCertificate(benchmark::State& AState, TWeldQuali* TCertBench::*AQuali) {
  TCertBench& b = CertBench();
  if (!(b.*AQuali)) return AState.SkipWithError("the qualification could not be made");
  const QString file = QDir::temp().filePath(QStringLiteral("morvane-cert-bench.pdf"));
  double total = 0;
  int pages = 0;
  for (auto _ : AState) {
    QElapsedTimer clock;
    clock.start();
    TForm form;
    form.cbLanguage2->SetValue(QStringLiteral("de"));
    form.SetWelder(b.fixture->Welder());
    form.SetQuali(b.*AQuali);
    form.Prepare();
    if (!form.PrintToPDF(file)) return AState.SkipWithError("the PDF could not be written");
    const double took = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    pages = form.Pages().PageCount();
    AState.SetIterationTime(took);
    total += took;
  }
  QFile::remove(file);
  AState.counters["pages"] = pages;
  AState.counters["x_target"] = total / static_cast<double>(AState.iterations()) / 0.5;
}

void BM_CertificateISO(benchmark::State& state) { RunCertificate<TffWelderZeugnis>(state, &TCertBench::iso); }
BENCHMARK(BM_CertificateISO)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CertificateASME(benchmark::State& state) {
  RunCertificate<TffPrintWelderCertificateAll>(state, &TCertBench::asme);
}
BENCHMARK(BM_CertificateASME)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
