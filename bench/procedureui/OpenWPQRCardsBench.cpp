// Opening a WPQR with every card in its window, and choosing tests on its
// tests card, on the program's own path, offscreen.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTabWidget>
#include <memory>

#include "data/io/IOXML.h"
#include "framework/DialogService.h"
#include "procedureui/wpqrtests/WPQRNewTestDlg.h"
#include "procedureui/wpqrtests/WPQRTests.h"
#include "support/WPQRWindowBench.h"

// ------------------------------------------------------------ every card
//
// BM_OpenWPQRAllCards: as BM_OpenWPQR, with every form the program registers
// (the weld data record and the tests cards too) and an ISO record of three
// processes, 40 passes and the nine tests switched on with three runs each:
// from the open command to the first paint of the window. Target: under
// 300 ms.
// BM_WPQRChooseFourTests: the tests card of an ISO record without tests in
// front; the choose dialog is answered with four tests ticked and OK: from
// OK to the card painted with their four tabs. Switching them off again
// between runs is not counted. Target: under 50 ms.

namespace {

using namespace morv;
using morvbench::OpenBenchItem;
using morvbench::OpenBenchSet;
using morvbench::TPaintWatch;
using morvbench::StartUpOnce;

constexpr int kCardsRuns = 3;

bool WriteCardsBenchWPQR(const QString& AFile, bool ATests) {
  std::unique_ptr<TWPQRData> doc(NewWPQRDocument(QFileInfo(AFile).completeBaseName(), QStringLiteral("E"),
                                                 QStringLiteral("vaqWPQR")));
  if (!doc) return false;
  if (!morvbench::FillBenchRecord(doc.get())) return false;
  for (TQTestItem* test : doc->GetTestData()->Tests()) {
    OpenBenchSet(test, QStringLiteral("Enable"), ATests ? QStringLiteral("1") : QStringLiteral("0"));
    if (!ATests) continue;
    auto* runs = dynamic_cast<TItemList*>(test->DatabyName(QStringLiteral("QTestRunList")));
    for (int r = 0; r < kCardsRuns; ++r) {
      TBaseData* run = OpenBenchItem(runs, QStringLiteral("QTestRun"));
      OpenBenchSet(run, QStringLiteral("QRunType"), QStringLiteral("Result"));
      OpenBenchSet(run, QStringLiteral("SpecimenNo"), QString::number(r + 1));
      OpenBenchSet(run, QStringLiteral("Remark"), QStringLiteral("no imperfections"));
    }
  }
  try {
    return TMorvIOXML::SaveToFile(doc.get(), AFile);
  } catch (...) {
    return false;
  }
}

// The WPQR page with every registered form, over a folder of two records:
// "Q-CARDS" (every test with runs) and "Q-NOTESTS" (no test switched on).
morvbench::TWPQRWindowBench& CardsBench() {
  static morvbench::TWPQRWindowBench b(
      [](const QString& AFile) { return WriteCardsBenchWPQR(AFile, !AFile.endsWith(u"Q-NOTESTS.wpqr")); }, {},
      {QStringLiteral("Q-CARDS"), QStringLiteral("Q-NOTESTS")});
  b.Wire();
  return b;
}

void BM_OpenWPQRAllCards(benchmark::State& state) {
  morvbench::TWPQRWindowBench& b = CardsBench();
  if (!b.ok) return state.SkipWithError("the WPQR or the page could not be made");
  double total = 0;
  int tabs = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    TWPQRFile* row = nullptr;
    TffWPQROne* win = b.Open(QStringLiteral("Q-CARDS"), row);
    if (!win) return state.SkipWithError("no window opened");
    morvbench::TWPQRWindowBench::UntilPainted(win, clock);
    const double took = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    state.SetIterationTime(took);
    total += took;
    auto* card = qobject_cast<TffWPQRTests*>(win->CardForm(win->CardTests));
    if (!card || !win->CardForm(win->CardProtocol)) return state.SkipWithError("a card is missing");
    tabs = static_cast<int>(card->ShownTabs().size());
    b.Close(row);
  }
  state.counters["test_tabs"] = tabs;
  state.counters["x_target"] = total / static_cast<double>(state.iterations()) / 0.3;
}
BENCHMARK(BM_OpenWPQRAllCards)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WPQRChooseFourTests(benchmark::State& state) {
  morvbench::TWPQRWindowBench& b = CardsBench();
  if (!b.ok) return state.SkipWithError("the WPQR or the page could not be made");
  TWPQRFile* row = nullptr;
  TffWPQROne* win = b.Open(QStringLiteral("Q-NOTESTS"), row);
  auto* card = win ? qobject_cast<TffWPQRTests*>(win->CardForm(win->CardTests)) : nullptr;
  if (!card) return state.SkipWithError("no tests card");
  win->ShowCard(win->CardTests);
  QCoreApplication::processEvents();
  const QStringList ticked{QStringLiteral("QTestTensile"), QStringLiteral("QTestBend"),
                           QStringLiteral("QTestImpact"), QStringLiteral("QTestTexture")};
  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(dialogs);
  double total = 0;
  int tabs = 0;
  for (auto _ : state) {
    for (TQTestItem* test : row->GetWPQRData()->GetTestData()->Tests())
      OpenBenchSet(test, QStringLiteral("Enable"), QStringLiteral("0"));
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    dialogs->QueueDialog([&ticked, &clock](QObject* ADialog) {
      auto* dlg = qobject_cast<TffWPQRNewTestDlg*>(ADialog);
      if (!dlg) dlg = ADialog->findChild<TffWPQRNewTestDlg*>();
      if (dlg)
        for (TQTestItemCheckbox* box : dlg->CheckBoxes()) box->setChecked(ticked.contains(box->TestItem->GetDataName()));
      clock.start();  // the user presses OK
      return int(mrOk);
    });
    card->acWPQRTestChooseExecute();
    if (!clock.isValid()) return state.SkipWithError("the dialog did not run");
    morvbench::TWPQRWindowBench::UntilPainted(card->PagesTests, clock);
    const double took = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    state.SetIterationTime(took);
    total += took;
    tabs = static_cast<int>(card->ShownTabs().size());
  }
  b.Close(row);
  state.counters["shown_tabs"] = tabs;
  state.counters["x_target"] = total / static_cast<double>(state.iterations()) / 0.05;
}
BENCHMARK(BM_WPQRChooseFourTests)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
