// The WPQR list printout at speed, through its print form as the list's
// print command drives it.
//
// BM_WPQRListPrintPrepareAndPdf: 2,000 rows of the WPQR list (number,
// processes, joint, two base metals, thickness, diameter) printed with the
// built-in configuration (no file of the user's): the rows' texts copied as
// the print task copies them, Prepare (templates, the column table, the
// merge, the layout on pages) and the PDF written to a temporary file.
// Target: under 3 s. Reports "pages" and "x_target", the time as a multiple
// of the target.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/MorvFileUtils.h"
#include "lang/DataPool.h"
#include "lang/LanguageData.h"
#include "procedures/WPQRData.h"
#include "procedureui/wpqr/WPQRPrintList.h"
#include "support/StartUpOnce.h"

namespace {

using namespace morv;
using WPQRListPrintClock = std::chrono::steady_clock;

constexpr int kListPrintRows = 2000;

void ListPrintSet(TBaseData* ARow, const char* APath, const QString& AText) {
  if (TValueData* v = ARow->ValueD(QString::fromLatin1(APath))) v->SetValue(AText);
}

void BM_WPQRListPrintPrepareAndPdf(benchmark::State& state) {
  morvbench::StartUpOnce();
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  QTemporaryDir dir;
  // no configuration of the user's: the built-in one prints
  const QString savedConfig = SC_CONFIGFILE_WPQRPRINTFIELDS;
  SC_CONFIGFILE_WPQRPRINTFIELDS = dir.filePath(QStringLiteral("none.wpqrprintfields.xml"));
  TMorvDataPool pool;
  auto* wpqr = dynamic_cast<TWPQR*>(pool.AllWPQR());
  TItemList* files = wpqr ? wpqr->GerWPQRFiles() : nullptr;
  if (!files) return state.SkipWithError("no WPQR list");
  const char* materials[] = {"P265GH", "S355J2+N", "X5CrNi18-10", "16Mo3", "P355NL1"};
  const char* processes[] = {"135", "141", "111", "136", "121"};
  TObjectList rows;
  for (int i = 1; i <= kListPrintRows; ++i) {
    TBaseData* row = TListServices::CreateNode(QStringLiteral("WPQRFile"), files->MaItem());
    if (!row) return state.SkipWithError("no WPQR row class");
    files->Add(row);
    ListPrintSet(row, "QNo", QStringLiteral("Q-%1").arg(i, 4, 10, QLatin1Char('0')));
    ListPrintSet(row, "WeldProcesses", QString::fromLatin1(processes[i % 5]));
    ListPrintSet(row, "Ausfuehrung", QStringLiteral("BW"));
    ListPrintSet(row, "GW1/Descr", QString::fromLatin1(materials[i % 5]));
    ListPrintSet(row, "GW2/Descr", QString::fromLatin1(materials[(i + 2) % 5]));
    ListPrintSet(row, "MatThickness", QString::number(3 + i % 30));
    ListPrintSet(row, "MatDiameter", i % 3 ? QStringLiteral("168.3") : QString());
    rows << row;
  }
  const QString file = dir.filePath(QStringLiteral("list.pdf"));
  double total = 0;
  int pages = 0;
  for (auto _ : state) {
    TffPrintWPQRList form;
    const auto start = WPQRListPrintClock::now();
    form.SetListData(rows);
    try {
      form.Prepare();
    } catch (const std::exception& e) {
      SC_CONFIGFILE_WPQRPRINTFIELDS = savedConfig;
      return state.SkipWithError(e.what());
    }
    QString error;
    if (!form.PrintToPDF(file, &error)) {
      SC_CONFIGFILE_WPQRPRINTFIELDS = savedConfig;
      return state.SkipWithError(error.toStdString().c_str());
    }
    const double took = std::chrono::duration<double>(WPQRListPrintClock::now() - start).count();
    pages = form.Pages().PageCount();
    state.SetIterationTime(took);
    total += took;
  }
  SC_CONFIGFILE_WPQRPRINTFIELDS = savedConfig;
  state.counters["pages"] = pages;
  state.counters["x_target"] = total / static_cast<double>(state.iterations()) / 3.0;
}
BENCHMARK(BM_WPQRListPrintPrepareAndPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
