// The EN ISO WPS printout at speed.
//
// BM_WPSPrintPrepareAndPdf: a WPS of 20 passes with 4 processes, 3 fillers,
// 2 gases and 2 sketches, printed in two languages: the derived print lists,
// the templates, every section printer, the layout on pages and the PDF
// written to a temporary file. Target: under 1 s.
// Reports "pages" and "x_target", the time as a multiple of the target.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/node/DataUtils.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "print/document/PrintDoc.h"
#include "print/document/PrintTasks.h"
#include "print/preview/Paginator.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedures/WPSPrint.h"
#include "procedureui/wps/print/WPSPrintISO.h"
#include "support/StartUpOnce.h"

namespace {

using namespace morv;
using Clock = std::chrono::steady_clock;

// Finds the node by its path below AData and writes the text only if that node is a value. A path
// that leads nowhere is passed over without an error, so a misspelt one shows up only as a field
// lacking in the printout.
void Set(TBaseData* AData, const char* APath, const QString& AText) {
  if (TBaseData* node = AData->DataD(QString::fromLatin1(APath)))
    if (TValueData* v = node->AsValue()) v->SetValue(AText);
}

// Draws two lines meeting at (200, 40) on white and returns the PNG as picture text. AShade sets
// only the red part of the pen, so different shades give different picture data.
QString SketchText(int AShade) {
  QImage image(400, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setPen(QPen(QColor(AShade, 0, 0), 4));
  p.drawLine(20, 280, 200, 40);
  p.drawLine(200, 40, 380, 280);
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return BytesToPicText(bytes);
}

// Builds the document through the class factory and returns null if the factory yields no WPS or
// no pass of the expected class.
std::unique_ptr<TWPSData> BenchWPS() {
  std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
  auto* wps = dynamic_cast<TWPSData*>(node.get());
  if (!wps) return {};
  // Ownership moves to doc only after the cast has succeeded; until then node still deletes the
  // object on the early return.
  node.release();
  std::unique_ptr<TWPSData> doc(wps);
  Set(wps, "DataA/WPS", QStringLiteral("B-20"));
  Set(wps, "DataA/REV", QStringLiteral("A"));
  Set(wps, "DataA/Produkt", QStringLiteral("Boiler header"));
  Set(wps, "DataB/GW1/Descr", QStringLiteral("16Mo3"));
  Set(wps, "DataB/GW1/GroupISO", QStringLiteral("1.2"));
  Set(wps, "DataB/GW2/Descr", QStringLiteral("P265GH"));
  Set(wps, "DataB/GW2/GroupISO", QStringLiteral("1.1"));
  const char* processes[] = {"141", "135", "111", "121"};
  const char* fillers[] = {"W3Si1", "G3Si1", "E 42 0 RB 12"};
  const char* gases[] = {"I1", "M21"};
  // The remainders vary the passes independently: i = 5 gives process 135, filler "E 42 0 RB 12",
  // gas M21, 25 for Spannung, 120 for Grund and 12 for WeldSpeed.
  for (int i = 0; i < 20; ++i) {
    std::unique_ptr<TBaseData> passNode = DataFactory().CreateDataB(QStringLiteral("Lage"), false);
    auto* pass = dynamic_cast<TLageElement*>(passNode.get());
    if (!pass) return {};
    // The list receives the released node, and pass goes on pointing to it for the values set
    // below.
    wps->GetDataC()->GetLagen()->Add(passNode.release());
    Set(pass, "Procedure", QString::fromLatin1(processes[i % 4]));
    Set(pass, "Name", QStringLiteral("Pass %1").arg(i + 1));
    Set(pass, "Spannung", QString::number(20 + i % 6));
    Set(pass, "StromVer/Grund", QString::number(110 + 10 * (i % 4)));
    Set(pass, "WeldSpeed", QString::number(12 + i % 5));
    Set(pass, "SZW/Descr", QString::fromLatin1(fillers[i % 3]));
    Set(pass, "SZW/DMesser", QStringLiteral("2.4"));
    // i % 4 == 2 is process 111, which gets no gas: passes 3, 7, 11, 15 and 19 by name.
    if (i % 4 != 2) {
      Set(pass, "SGas/Descr", QString::fromLatin1(gases[i % 2]));
      Set(pass, "SGas/YN", QStringLiteral("1"));
      Set(pass, "SGas/Menge", QStringLiteral("12"));
    }
  }
  Set(wps->GetDataD_Pics(), "Pic1/Data", SketchText(0));
  Set(wps->GetDataD_Pics(), "Pic2/Data", SketchText(120));
  return doc;
}

void BM_WPSPrintPrepareAndPdf(benchmark::State& state) {
  morvbench::StartUpOnce();
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  Lingua().SetPrintLangID1(QStringLiteral("en"));
  Lingua().SetPrintLangID2(QStringLiteral("de"));
  auto wps = BenchWPS();
  if (!wps) return state.SkipWithError("no WPS class");
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("wps.pdf"));
  double total = 0;
  int pages = 0;
  for (auto _ : state) {
    // The document, tasks and paginator are made anew inside the timed span, while the WPS is
    // built once and shared by all iterations.
    const auto start = Clock::now();
    TPrintDoc doc;
    TAfterEndUpdateTasks tasks;
    QString error;
    if (!PrepareWPSPrintDoc(doc, tasks, wps.get(), &error)) return state.SkipWithError(error.toStdString().c_str());
    TPrintPaginator paginator;
    paginator.Load(doc);
    if (!WritePrintPdf(paginator, file, QStringLiteral("WPS"), &error))
      return state.SkipWithError(error.toStdString().c_str());
    pages = paginator.PageCount();
    // Taken before the locals go out of scope, so destroying them is not counted.
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(took);
    total += took;
  }
  state.counters["pages"] = pages;
  // Mean seconds divided by the 1 s target: 2.5 s over 5 iterations gives 0.5, and values below 1
  // meet it.
  state.counters["x_target"] = total / static_cast<double>(state.iterations()) / 1.0;
  WPSPrintProcess().Clear();
  Lingua().SetPrintLangID2(QString());
}
// UseManualTime makes the library report the times given to SetIterationTime.
BENCHMARK(BM_WPSPrintPrepareAndPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
