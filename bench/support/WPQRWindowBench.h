#pragma once
// Opening a WPQR in its window as the program does, shared by the open
// benchmarks: a data folder of its own with one WPQR file written by the
// caller, the WPQR page with its list loaded (1280 x 900, offscreen), and
// one timed open through the open command (event 30) until the new window
// has painted once. Closing the window is not timed. Each benchmark names
// the forms its window is to have: the registry makes only those.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "data/io/DataPaths.h"
#include "data/catalogue/DataFactory.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "lang/DataPool.h"
#include "lang/LanguageData.h"
#include "procedures/WPQRData.h"
#include "procedureui/wpqr/DMActionWPQR.h"
#include "procedureui/wpqr/WPQRListe.h"
#include "procedureui/wpqr/WPQRMain.h"
#include "procedureui/wpqr/WPQROne.h"
#include "procedureui/wps/page/WPSListLoader.h"
#include "support/StartUpOnce.h"
#include "views/Hooks.h"
#include "views/ViewStates.h"

namespace morvbench {

// The forms of the WPQR window without its optional cards.
inline QStringList WPQRWindowForms() {
  return {"ffWPQRMain",           "ffWPQRListe",          "ffWPQRFilesTree",       "ffWPQRPropsFilter",
          "DMActionWPQR",         "ffWPQROne",            "ffWPQRHead",            "ffWPQR_WPSMain",
          "ffWPQROneScope",       "ffWPQRScopeDataA",     "ffWPQRScopeProcesses",  "ffWPQRScopeSoaking",
          "ffWPQRScopePWHT",      "ffWPQR_WPS",           "N_ENV_WPS_ffTreeDataA", "N_ENV_WPS_ffTreeDataB",
          "N_ENV_WPS_ffTreeDataC", "N_ENV_WPS_ffTreeDataE", "ffLOOKUPDlg_WPQR"};
}

// A new item of the list's item kind, added to it.
inline morv::TBaseData* OpenBenchItem(morv::TItemList* AList, const QString& AName) {
  morv::TBaseData* item = AList ? morv::TListServices::CreateNode(AName, AList->MaItem()) : nullptr;
  if (item) AList->Add(item);
  return item;
}

// Sets the value at APath of AData, where there is one.
inline void OpenBenchSet(morv::TBaseData* AData, const QString& APath, const QString& AText) {
  if (morv::TValueData* v = AData ? AData->ValueD(APath) : nullptr) v->SetValue(AText);
}

// The weld data record of the open benchmarks: processes 141, 111 and 135
// and 40 passes shared out over them.
inline bool FillBenchRecord(morv::TWPQRData* ADoc) {
  using namespace morv;
  TWDRData* wdr = ADoc->GetWDR();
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
  return true;
}

// Notes the first paint of a widget.
struct TPaintWatch : QObject {
  bool painted = false;
  bool eventFilter(QObject*, QEvent* AEvent) override {
    if (AEvent->type() == QEvent::Paint) painted = true;
    return false;
  }
};

struct TWPQRWindowBench {
  // AWrite writes a WPQR file (its full name given), once for each of
  // ANames ("Q-BENCH.wpqr" by default); AForms are the forms of the
  // registry, every registered form when empty.
  TWPQRWindowBench(const std::function<bool(const QString&)>& AWrite, const QStringList& AForms,
                   const QStringList& ANames = {QStringLiteral("Q-BENCH")}) {
    using namespace morv;
    StartUpOnce();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    SetMorvDataPath(dir.filePath(QStringLiteral("Data")));
    pool = std::make_unique<TMorvDataPool>();
    try {
      for (const QString& name : ANames)
        if (!AWrite(SC_WPQR_DIR + name + QStringLiteral(".wpqr"))) return;
    } catch (...) {
      return;
    }
    if (AForms.isEmpty()) {
      for (const auto& [name, item] : EnvObjects().Items()) objects.Add(name, item->ObjClass, -1);
    } else {
      for (const QString& n : AForms)
        if (const TqorEnvObjectItem* item = EnvObjects().Find(n)) objects.Add(n, item->ObjClass, -1);
    }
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
    ok = files->Count() == ANames.size();
  }
  ~TWPQRWindowBench() {
    // the program's registries outlive the benchmark: nothing is freed here
    (void)env.release();
    (void)pool.release();
  }

  // The event queue and view states are the process's: this page's while
  // it runs. Each benchmark wires its own fixture before it uses it.
  void Wire() {
    if (!env) return;
    morv::SetEventFIFO(env->EventFIFOPtr());
    morv::ViewsHooks().ViewStates = [this](morv::TqorEnvironment*) { return &states; };
  }

  // The window of the record ANo opened by the open command.
  morv::TffWPQROne* Open(const QString& ANo, morv::TWPQRFile*& ARow) {
    ARow = dynamic_cast<morv::TWPQRFile*>(files->ItemDataByValue(QStringLiteral("QNo"), ANo));
    if (!ARow) return nullptr;
    files->SetFocusedData(ARow);
    dm->acWPQROpenExecute();
    return page->Window(ARow->GetWPQRData());
  }
  void Close(morv::TWPQRFile* ARow) {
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

  // One timed open of the first file until its window painted; AInspect
  // looks at the open window (not timed) before it is closed. Seconds, or
  // below zero when no window opened.
  double OpenOnce(const std::function<void(morv::TffWPQROne*, morv::TWPQRData*)>& AInspect = {}) {
    using namespace morv;
    files->SetFocusedData(files->ItemData(0));
    QElapsedTimer clock;
    clock.start();
    dm->acWPQROpenExecute();
    auto* row = dynamic_cast<TWPQRFile*>(files->ItemData(0));
    TffWPQROne* win = row ? page->Window(row->GetWPQRData()) : nullptr;
    if (!win) return -1;
    UntilPainted(win, clock);
    const double took = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    if (AInspect) AInspect(win, row->GetWPQRData());
    Close(row);
    return took;
  }

  QTemporaryDir dir;
  morv::TqorEnvObjects objects;
  std::unique_ptr<morv::TMorvDataPool> pool;
  std::unique_ptr<morv::TqorEnvironment> env;
  morv::TGUIViewStates states;
  morv::TDMActionWPQR* dm = nullptr;
  morv::TffWPQRMain* page = nullptr;
  morv::TItemList* files = nullptr;
  bool ok = false;
};

}  // namespace morvbench
