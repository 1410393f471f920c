// The weld data record card and its workshop protocol at speed, on the
// program's own paths, offscreen. The record is the WPQR of the print
// benchmarks (tools/wpqrprintshots/WPQRSample.h: three processes, 40
// passes, the nine tests with a result each, the sketches), its workshop
// record switched on.
//
// BM_OpenWPQRWithRecordCard: the record saved as a WPQR file of the list is
// opened by the open command (event 30); the WPQR page makes its window in a
// new tab (1280 x 900) with every card, the weld data record card included,
// and the window is painted once. Closing (not timed) frees window and
// record. Target: under 300 ms.
// BM_WDRAdd41stPass: on the card of the record, with automatic numbering,
// weld speed and heat input on, the add command appends a 41st pass after
// the focused last one; timed until the events it posted are handled. The
// pass is deleted again untimed. "other_tab_resets" counts the tree models
// of the other tabs that were reset or re-laid out (target 0). Target:
// under 20 ms.
// BM_WDRProtocol40Passes: the workshop protocol of the record, Prepare
// (templates, every step of the printer, the layout on pages) and the PDF
// written to a temporary file. Target: under 1 s.
// Each reports "x_target", the time as a multiple of its target.

#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTreeView>
#include <chrono>
#include <memory>

#include "../../tools/wpqrprintshots/WPQRSample.h"
#include "data/io/IOXML.h"
#include "framework/Environment.h"
#include "lang/LanguageData.h"
#include "procedureui/wdr/WDRMain.h"
#include "procedureui/wdr/WDRPassesSettings.h"
#include "procedureui/wdr/WDRProtocol.h"
#include "procedureui/wdr/WDRTrees.h"
#include "procedureui/wpqr/WPQROne.h"
#include "support/StartUpOnce.h"
#include "support/WPQRWindowBench.h"

namespace {

using namespace morv;
using WDRBenchClock = std::chrono::steady_clock;

// The forms of the weld data record card, as the registry files them.
const char* const kWDRBenchForms[] = {"ffWDRMain",        "ffWDRPassesSettings", "ffWDRDataATree",
                                      "ffWDRDataPTree",   "ffWDRDataSZWTree",    "ffWDRDataGasTree",
                                      "ffWDRPassesTree",  "ffWDRWeldersTree",    "ffWDRPicture",
                                      "ffWDRPWHTTree",    "ffWDRSoakingTree",    "ffPrintProtocolEmptyDlg"};

std::unique_ptr<TWPQRData> WDRBenchRecord(const QString& ANorm) {
  wpqrsample::TSampleShape shape;
  shape.Norm = ANorm;
  auto record = wpqrsample::MakeSample(shape);
  if (!record) return record;
  wpqrsample::Put(record->GetWDR(), "WDRDataA/UseWorkShopRecord", QStringLiteral("1"));
  for (const char* name : {"wdrSetAutoCountPasses", "wdrSetAutoCalcWeldSpeed", "wdrSetAutoCalcEnergy"})
    wpqrsample::Put(record->GetWDR()->GetSettings(), name, QStringLiteral("1"));
  return record;
}

void AddWDRBenchForms(TqorEnvObjects& AObjects) {
  for (const char* n : kWDRBenchForms)
    if (const TqorEnvObjectItem* item = EnvObjects().Find(QString::fromLatin1(n)))
      AObjects.Add(QString::fromLatin1(n), item->ObjClass, -1);
}

// ------------------------------------------------------------ open

void BM_OpenWPQRWithRecordCard(benchmark::State& state) {
  QStringList forms = morvbench::WPQRWindowForms();
  for (const char* n : kWDRBenchForms) forms << QString::fromLatin1(n);
  static morvbench::TWPQRWindowBench b(
      [](const QString& AFile) {
        auto record = WDRBenchRecord(QStringLiteral("A"));
        return record && TMorvIOXML::SaveToFile(record.get(), AFile);
      },
      forms);
  b.Wire();
  if (!b.ok) return state.SkipWithError("the WPQR or the page could not be made");
  double total = 0;
  int passes = 0;
  bool card = false;
  for (auto _ : state) {
    const double took = b.OpenOnce([&](TffWPQROne* AWindow, TWPQRData* ARecord) {
      card = AWindow->findChild<TffWDRMain*>() != nullptr;
      passes = ARecord->GetWDR()->GetPassList()->Count();
    });
    if (took < 0) return state.SkipWithError("no window opened");
    state.SetIterationTime(took);
    total += took;
  }
  if (!card) return state.SkipWithError("the window has no weld data record card");
  state.counters["passes"] = passes;
  state.counters["x_target"] = total / static_cast<double>(state.iterations()) / 0.3;
}
BENCHMARK(BM_OpenWPQRWithRecordCard)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// ------------------------------------------------------------ a 41st pass

// Counts resets and layout changes of the tree models of every tab but the
// pass tab.
struct TOtherTabWatch {
  explicit TOtherTabWatch(TffWDRMain* ACard) {
    for (int i = 0; i < ACard->PageControl->count(); ++i) {
      QWidget* tab = ACard->PageControl->widget(i);
      if (tab == ACard->SheetWeldLayers) continue;
      for (QTreeView* view : tab->findChildren<QTreeView*>()) {
        QAbstractItemModel* model = view->model();
        if (!model) continue;
        connections.push_back(QObject::connect(model, &QAbstractItemModel::modelReset, [this] { ++resets; }));
        connections.push_back(QObject::connect(model, &QAbstractItemModel::layoutChanged, [this] { ++resets; }));
        connections.push_back(QObject::connect(model, &QAbstractItemModel::rowsInserted, [this] { ++resets; }));
      }
    }
  }
  ~TOtherTabWatch() {
    for (const QMetaObject::Connection& c : connections) QObject::disconnect(c);
  }
  int resets = 0;
  std::vector<QMetaObject::Connection> connections;
};

void BM_WDRAdd41stPass(benchmark::State& state) {
  morvbench::StartUpOnce();
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  auto record = WDRBenchRecord(QStringLiteral("E"));
  if (!record) return state.SkipWithError("no WPQR class");
  TqorEnvObjects objects;
  AddWDRBenchForms(objects);
  TqorEnvironment env(objects);
  auto* card = env.CreateObj<TffWDRMain>(QStringLiteral("ffWDRMain"));
  if (!card) return state.SkipWithError("no card");
  card->SetData(record->GetWDR());
  card->AfterSetData();
  card->resize(1280, 800);
  card->show();
  card->PageControl->setCurrentWidget(card->SheetWeldLayers);
  QCoreApplication::processEvents();
  TItemList* passes = record->GetWDR()->GetPassList();
  if (!passes || passes->Count() != 40) return state.SkipWithError("the record has no 40 passes");
  double total = 0;
  int resets = 0;
  QString lastNumber;
  for (auto _ : state) {
    passes->SetFocusedData(passes->ItemData(passes->Count() - 1));
    QCoreApplication::processEvents();
    TOtherTabWatch watch(card);
    const auto start = WDRBenchClock::now();
    card->acPassesAdd->trigger();
    QCoreApplication::processEvents();
    const double took = std::chrono::duration<double>(WDRBenchClock::now() - start).count();
    state.SetIterationTime(took);
    total += took;
    resets += watch.resets;
    if (passes->Count() != 41) return state.SkipWithError("no 41st pass");
    lastNumber = passes->ItemData(40)->ValueD(QStringLiteral("PassPieceNo"))->GetS();
    passes->SetFocusedData(passes->ItemData(40));
    card->acPassesDelete->trigger();
    QCoreApplication::processEvents();
  }
  state.counters["other_tab_resets"] = resets;
  state.counters["numbered_41"] = lastNumber == QLatin1String("41") ? 1 : 0;
  state.counters["x_target"] = total / static_cast<double>(state.iterations()) / 0.02;
  delete card;
  env.Shutdown();
}
BENCHMARK(BM_WDRAdd41stPass)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// ------------------------------------------------------------ protocol

void BM_WDRProtocol40Passes(benchmark::State& state) {
  morvbench::StartUpOnce();
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  auto record = WDRBenchRecord(QStringLiteral("E"));
  if (!record) return state.SkipWithError("no WPQR class");
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("protocol.pdf"));
  double total = 0;
  int pages = 0;
  for (auto _ : state) {
    const auto start = WDRBenchClock::now();
    std::unique_ptr<TffPrintProtocolEmpty> form;
    try {
      form = MakeWDRProtocol(record->GetWDR());
    } catch (const std::exception& e) {
      return state.SkipWithError(e.what());
    }
    QString error;
    if (!form->PrintToPDF(file, &error)) return state.SkipWithError(error.toStdString().c_str());
    const double took = std::chrono::duration<double>(WDRBenchClock::now() - start).count();
    pages = form->Pages().PageCount();
    state.SetIterationTime(took);
    total += took;
  }
  state.counters["pages"] = pages;
  state.counters["x_target"] = total / static_cast<double>(state.iterations()) / 1.0;
}
BENCHMARK(BM_WDRProtocol40Passes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
