// Opening a WPQR in its window, on the program's own path, offscreen.
//
// BM_OpenWPQR: the document of the WPQR document benchmark (ASME, three
// processes, 40 passes, a run in each of the nine tests) is saved as a WPQR
// file of the list; the open command reads it through the document service
// (event 30), the WPQR page makes its window with its cards in a new tab
// (1280 x 900) and the window is painted once. Closing the tab (not timed)
// frees window and record. Target: under 200 ms.
// "x_target" is the time as a multiple of the target.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTabWidget>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/io/DataPaths.h"
#include "data/io/IOXML.h"
#include "data/io/IndexFiles.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "framework/DialogService.h"
#include "framework/EventBus.h"
#include "lang/DataPool.h"
#include "lang/LanguageData.h"
#include "procedures/WPQRData.h"
#include "procedureui/wpqr/DMActionWPQR.h"
#include "procedureui/wpqr/WPQRListe.h"
#include "procedureui/wpqr/WPQRMain.h"
#include "procedureui/wpqr/WPQROne.h"
#include "procedureui/wps/WPSListLoader.h"
#include "procedureui/wpqrtests/WPQRNewTestDlg.h"
#include "procedureui/wpqrtests/WPQRTests.h"
#include "support/StartUpOnce.h"
#include "views/Hooks.h"
#include "views/ViewStates.h"

namespace {

using namespace morv;

TBaseData* OpenBenchItem(TItemList* AList, const QString& AName) {
  TBaseData* item = AList ? TListServices::CreateNode(AName, AList->MaItem()) : nullptr;
  if (item) AList->Add(item);
  return item;
}

void OpenBenchSet(TBaseData* AData, const QString& APath, const QString& AText) {
  if (TValueData* v = AData ? AData->ValueD(APath) : nullptr) v->SetValue(AText);
}

// The WPQR of the document benchmark.
bool WriteOpenBenchWPQR(const QString& AFile) {
  std::unique_ptr<TWPQRData> doc(NewWPQRDocument(QStringLiteral("Q-BENCH"), QStringLiteral("A"), QStringLiteral("vaqWPQR")));
  if (!doc) return false;
  TWDRData* wdr = doc->GetWDR();
  QStringList gids;
  for (const char* code : {"141", "111", "135"}) {
    TBaseData* entry = OpenBenchItem(wdr->GetDataListP(), QStringLiteral("QProcessData"));
    if (!entry) return false;
    OpenBenchSet(entry, QStringLiteral("WeldProcess"), QString::fromLatin1(code));
    gids << entry->ValueD(QStringLiteral("GID"))->GetValue();
  }
  for (int i = 0; i < 40; ++i) {
    TBaseData* pass = OpenBenchItem(wdr->GetPassList(), QStringLiteral("QPass"));
    if (!pass) return false;
    OpenBenchSet(pass, QStringLiteral("WeldProcess"), gids[i * 3 / 40]);
    OpenBenchSet(pass, QStringLiteral("Grund"), QString::number(100 + 3 * i));
    OpenBenchSet(pass, QStringLiteral("Spannung"), QString::number(18 + i % 10));
  }
  for (TQTestItem* test : doc->GetTestData()->Tests()) {
    TBaseData* run = OpenBenchItem(dynamic_cast<TItemList*>(test->DatabyName(QStringLiteral("QTestRunList"))),
                                   QStringLiteral("QTestRun"));
    OpenBenchSet(run, QStringLiteral("A"), QStringLiteral("25"));
  }
  try {
    return TMorvIOXML::SaveToFile(doc.get(), AFile);
  } catch (...) {
    return false;
  }
}

// Notes the first paint of a widget.
struct TPaintWatch : QObject {
  bool painted = false;
  bool eventFilter(QObject*, QEvent* AEvent) override {
    if (AEvent->type() == QEvent::Paint) painted = true;
    return false;
  }
};

struct TOpenWPQRBench {
  TOpenWPQRBench() {
    morvbench::StartUpOnce();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    SetMorvDataPath(dir.filePath(QStringLiteral("Data")));
    pool = std::make_unique<TMorvDataPool>();
    if (!WriteOpenBenchWPQR(SC_WPQR_DIR + QStringLiteral("Q-BENCH.wpqr"))) return;
    for (const char* n : {"ffWPQRMain", "ffWPQRListe", "ffWPQRFilesTree", "ffWPQRPropsFilter", "DMActionWPQR",
                          "ffWPQROne", "ffWPQRHead", "ffWPQR_WPSMain", "ffWPQROneScope", "ffWPQRScopeDataA",
                          "ffWPQRScopeProcesses", "ffWPQRScopeSoaking", "ffWPQRScopePWHT", "ffWPQR_WPS",
                          "N_ENV_WPS_ffTreeDataA", "N_ENV_WPS_ffTreeDataB", "N_ENV_WPS_ffTreeDataC",
                          "N_ENV_WPS_ffTreeDataE", "ffLOOKUPDlg_WPQR"})
      if (const TqorEnvObjectItem* item = EnvObjects().Find(QString::fromLatin1(n)))
        objects.Add(QString::fromLatin1(n), item->ObjClass, -1);
    env = std::make_unique<TqorEnvironment>(objects);
    env->Services.SetInterface(ServiceID<TMorvDataPool>(), pool.get());
    SetEventFIFO(env->EventFIFOPtr());
    ViewsHooks().ViewStates = [this](TqorEnvironment*) { return &states; };
    dm = env->CreateObj<TDMActionWPQR>(QStringLiteral("DMActionWPQR"));
    page = env->CreateObj<TffWPQRMain>(QStringLiteral("ffWPQRMain"));
    if (!dm || !page || !page->ListPage()) return;
    auto* wpqr = dynamic_cast<TWPQR*>(pool->AllWPQR());
    dm->SetWPQR(wpqr);
    page->SetWPQR(wpqr);
    page->resize(1280, 900);
    page->show();
    QCoreApplication::processEvents();
    page->ListPage()->Loader()->Finish();
    files = wpqr->GerWPQRFiles();
    ok = files->Count() == 1;
  }
  ~TOpenWPQRBench() {
    (void)env.release();
    (void)pool.release();
  }

  QTemporaryDir dir;
  TqorEnvObjects objects;
  std::unique_ptr<TMorvDataPool> pool;
  std::unique_ptr<TqorEnvironment> env;
  TGUIViewStates states;
  TDMActionWPQR* dm = nullptr;
  TffWPQRMain* page = nullptr;
  TItemList* files = nullptr;
  bool ok = false;
};

void BM_OpenWPQR(benchmark::State& state) {
  static TOpenWPQRBench b;
  if (!b.ok) return state.SkipWithError("the WPQR or the page could not be made");
  double total = 0;
  for (auto _ : state) {
    b.files->SetFocusedData(b.files->ItemData(0));
    QElapsedTimer clock;
    clock.start();
    b.dm->acWPQROpenExecute();
    TWPQRFile* row = dynamic_cast<TWPQRFile*>(b.files->ItemData(0));
    TffWPQROne* win = row ? b.page->Window(row->GetWPQRData()) : nullptr;
    if (!win) return state.SkipWithError("no window opened");
    TPaintWatch watch;
    win->installEventFilter(&watch);
    while (!watch.painted && clock.elapsed() < 10000) QCoreApplication::processEvents();
    const double took = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    win->removeEventFilter(&watch);
    state.SetIterationTime(took);
    total += took;
    // closing is not counted
    b.page->CloseWPQR(row->GetWPQRData());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  state.counters["x_target"] = total / static_cast<double>(state.iterations()) / 0.2;
}
BENCHMARK(BM_OpenWPQR)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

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

constexpr int kCardsRuns = 3;

bool WriteCardsBenchWPQR(const QString& AFile, bool ATests) {
  std::unique_ptr<TWPQRData> doc(NewWPQRDocument(QFileInfo(AFile).completeBaseName(), QStringLiteral("E"),
                                                 QStringLiteral("vaqWPQR")));
  if (!doc) return false;
  TWDRData* wdr = doc->GetWDR();
  QStringList gids;
  for (const char* code : {"141", "111", "135"}) {
    TBaseData* entry = OpenBenchItem(wdr->GetDataListP(), QStringLiteral("QProcessData"));
    if (!entry) return false;
    OpenBenchSet(entry, QStringLiteral("WeldProcess"), QString::fromLatin1(code));
    gids << entry->ValueD(QStringLiteral("GID"))->GetValue();
  }
  for (int i = 0; i < 40; ++i) {
    TBaseData* pass = OpenBenchItem(wdr->GetPassList(), QStringLiteral("QPass"));
    if (!pass) return false;
    OpenBenchSet(pass, QStringLiteral("WeldProcess"), gids[i * 3 / 40]);
    OpenBenchSet(pass, QStringLiteral("Grund"), QString::number(100 + 3 * i));
    OpenBenchSet(pass, QStringLiteral("Spannung"), QString::number(18 + i % 10));
  }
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
struct TOpenWPQRCardsBench {
  TOpenWPQRCardsBench() {
    morvbench::StartUpOnce();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    SetMorvDataPath(dir.filePath(QStringLiteral("Data")));
    pool = std::make_unique<TMorvDataPool>();
    if (!WriteCardsBenchWPQR(SC_WPQR_DIR + QStringLiteral("Q-CARDS.wpqr"), true) ||
        !WriteCardsBenchWPQR(SC_WPQR_DIR + QStringLiteral("Q-NOTESTS.wpqr"), false))
      return;
    for (const auto& [name, item] : EnvObjects().Items()) objects.Add(name, item->ObjClass, -1);
    env = std::make_unique<TqorEnvironment>(objects);
    env->Services.SetInterface(ServiceID<TMorvDataPool>(), pool.get());
    Wire();
    dm = env->CreateObj<TDMActionWPQR>(QStringLiteral("DMActionWPQR"));
    page = env->CreateObj<TffWPQRMain>(QStringLiteral("ffWPQRMain"));
    if (!dm || !page || !page->ListPage()) return;
    auto* wpqr = dynamic_cast<TWPQR*>(pool->AllWPQR());
    dm->SetWPQR(wpqr);
    page->SetWPQR(wpqr);
    page->resize(1280, 900);
    page->show();
    QCoreApplication::processEvents();
    page->ListPage()->Loader()->Finish();
    files = wpqr->GerWPQRFiles();
    ok = files->Count() == 2;
  }
  ~TOpenWPQRCardsBench() {
    (void)env.release();
    (void)pool.release();
  }
  // The event queue and view states are the process's: this page's while it runs.
  void Wire() {
    SetEventFIFO(env->EventFIFOPtr());
    ViewsHooks().ViewStates = [this](TqorEnvironment*) { return &states; };
  }
  // The window of a record opened by the open command.
  TffWPQROne* Open(const QString& ANo, TWPQRFile*& ARow) {
    ARow = dynamic_cast<TWPQRFile*>(files->ItemDataByValue(QStringLiteral("QNo"), ANo));
    if (!ARow) return nullptr;
    files->SetFocusedData(ARow);
    dm->acWPQROpenExecute();
    return page->Window(ARow->GetWPQRData());
  }
  void Close(TWPQRFile* ARow) {
    page->CloseWPQR(ARow->GetWPQRData());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  // Runs the event loop until AWidget has painted (at most 10 s).
  static void UntilPainted(QWidget* AWidget, const QElapsedTimer& AClock) {
    TPaintWatch watch;
    AWidget->installEventFilter(&watch);
    while (!watch.painted && AClock.elapsed() < 10000) QCoreApplication::processEvents();
    AWidget->removeEventFilter(&watch);
  }

  QTemporaryDir dir;
  TqorEnvObjects objects;
  std::unique_ptr<TMorvDataPool> pool;
  std::unique_ptr<TqorEnvironment> env;
  TGUIViewStates states;
  TDMActionWPQR* dm = nullptr;
  TffWPQRMain* page = nullptr;
  TItemList* files = nullptr;
  bool ok = false;
};

TOpenWPQRCardsBench& CardsBench() {
  static TOpenWPQRCardsBench b;
  b.Wire();
  return b;
}

void BM_OpenWPQRAllCards(benchmark::State& state) {
  TOpenWPQRCardsBench& b = CardsBench();
  if (!b.ok) return state.SkipWithError("the WPQR or the page could not be made");
  double total = 0;
  int tabs = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    TWPQRFile* row = nullptr;
    TffWPQROne* win = b.Open(QStringLiteral("Q-CARDS"), row);
    if (!win) return state.SkipWithError("no window opened");
    TOpenWPQRCardsBench::UntilPainted(win, clock);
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
  TOpenWPQRCardsBench& b = CardsBench();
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
    TOpenWPQRCardsBench::UntilPainted(card->PagesTests, clock);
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
