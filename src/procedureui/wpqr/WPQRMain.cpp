/*
 * Runs the WPQR page as a tab control whose first tab holds the list and whose other tabs each tie
 * one window to one open record. Events from the bus arrive in DoEventFIFO and lead to opening,
 * closing or reloading; a reload is a close followed by a new open. FWindows is the shared state:
 * opening adds an entry, closing takes it out, and the window lookups, the tab markers and the
 * choice of the current record read it. The list page is fetched in AfterInitEnvironment, LoadData
 * fills it, and WriteSettings saves nothing until that load has run.
 */
#include "procedureui/wpqr/WPQRMain.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/ActionPool.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "lang/DataPool.h"
#include "procedures/WPQRData.h"
#include "procedureui/wpqr/WPQRCommands.h"
#include "views/Events.h"
#include "procedureui/UiTexts_p.h"
#include "procedureui/wpqr/WPQRListe.h"
#include "procedureui/wpqr/WPQRNewDlg.h"
#include "procedureui/wpqr/WPQROne.h"
#include "procedureui/wpqr/WPQRPropWindows.h"
#include "views/documents/DocumentService.h"

namespace morv {

TffWPQRMain::TffWPQRMain(QWidget* AParent) : TffBaseMain(AParent) {
  setObjectName(QStringLiteral("ffWPQRMain"));
  SetOutlookItem(olWPQR);
  // The register has to exist before the tab control's signal is connected, because PCChange walks
  // through it.
  FWindows = new TWPQRPropWindows(this);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  PC = new QTabWidget(this);
  PC->setObjectName(QStringLiteral("PC"));
  PC->setDocumentMode(true);
  PC->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 25px; padding: 0 10px; }"));
  TabListe = new QWidget(PC);
  TabListe->setObjectName(QStringLiteral("TabListe"));
  auto* tl = new QVBoxLayout(TabListe);
  tl->setContentsMargins(0, 0, 0, 0);
  PC->addTab(TabListe, QStringLiteral("Overview"));
  l->addWidget(PC);
  // Connected after the overview tab is in, so the signal that a tab control sends for its first
  // tab does not run PCChange during construction.
  connect(PC, &QTabWidget::currentChanged, this, [this](int) { PCChange(); });
  // the keys of the page's commands while the user is in it, as on the WPS page
  const auto key = [this](const char* AName, QKeySequence::StandardKey AKey, auto ARun) {
    auto* a = new QAction(this);
    a->setObjectName(QString::fromLatin1(AName));
    a->setShortcut(AKey);
    // The shortcut works only while the page or one of its children has the focus, and only
    // because addAction below ties the action to the page.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(a, &QAction::triggered, this, ARun);
    addAction(a);
    return a;
  };
  // The command is a pointer to a member, looked up at each key press, so one shortcut serves
  // whichever window is in front. On the overview CurrentWindow is null and the key does nothing.
  const auto windowCommand = [this](QAction* TffWPQROne::*ACommand) {
    TffWPQROne* win = CurrentWindow();
    QAction* a = win ? win->*ACommand : nullptr;
    if (a && a->isEnabled()) a->trigger();
  };
  key("keySave", QKeySequence::Save, [windowCommand] { windowCommand(&TffWPQROne::acWPQRSave); });
  key("keyPrint", QKeySequence::Print, [windowCommand] { windowCommand(&TffWPQROne::acWPQRPrint); });
  key("keyNew", QKeySequence::New, [this] {
    TqorEnvironment* env = GetEnvironment();
    IActionPool* pool = env ? env->GetActionPool() : nullptr;
    QAction* a = pool ? pool->GetAction(QStringLiteral("acWPQRNew")) : nullptr;
    if (a && a->isEnabled()) a->trigger();
  });
  QAction* close = key("keyClose", QKeySequence::Close, [windowCommand] { windowCommand(&TffWPQROne::acWPQRClose); });
  // Ctrl+W on every desktop, not only where the platform's close key is it
  QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
  if (!closeKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_W))) closeKeys << QKeySequence(Qt::CTRL | Qt::Key_W);
  // setShortcuts replaces the single key set by the helper, which is why the list starts from the
  // platform's own bindings.
  close->setShortcuts(closeKeys);
  // the changed marker of each tab follows its record
  auto* markers = new QTimer(this);
  // The records are polled, so code that changes one need not tell the page; the marker may lag by
  // about a quarter of a second.
  markers->setInterval(250);
  connect(markers, &QTimer::timeout, this, &TffWPQRMain::UpdateTabMarkers);
  markers->start();
}

TffWPQRMain::~TffWPQRMain() = default;

// Finds the window by the tab's widget, since a tab's index shifts when a tab to its left is
// closed.
TffWPQROne* TffWPQRMain::CurrentWindow() const {
  QWidget* sheet = PC->currentWidget();
  if (!sheet || sheet == TabListe) return nullptr;
  for (int i = 0; i < FWindows->Count(); ++i)
    if (TWPQRPropWindow* entry = FWindows->At(i); entry && entry->TabSheet == sheet) return entry->form();
  return nullptr;
}

QString TffWPQRMain::TabCaption(const TBaseData* ARecord) {
  const TValueData* no = ARecord ? ARecord->ValueD(QStringLiteral("DataA/QNo")) : nullptr;
  QString caption = no ? no->GetS().trimmed() : QString();
  // a record that could not be read is named by its file
  if (caption.isEmpty() && ARecord)
    if (const TBaseData* row = ARecord->ParentDataD()) {
      const TValueData* file = row->ValueD(QStringLiteral("FileName"));
      // Only the last suffix is dropped: "A.12.wpqr" gives "A.12".
      caption = file ? QFileInfo(file->GetS()).completeBaseName() : QString();
    }
  return caption;
}

void TffWPQRMain::UpdateTabMarkers() {
  for (int i = 0; i < FWindows->Count(); ++i) {
    TWPQRPropWindow* entry = FWindows->At(i);
    const TBaseData* record = entry ? entry->WPQR.get() : nullptr;
    const int tab = entry && entry->TabSheet ? PC->indexOf(entry->TabSheet) : -1;
    // An entry whose record is gone or whose sheet is in no tab is passed over.
    if (!record || tab < 0) continue;
    const QString caption = TabCaption(record);
    const QString text = record->GetModified() ? caption + QStringLiteral(" *") : caption;
    // The text is set only when it differs, which spares the tab bar a new layout at every tick of
    // the timer.
    if (PC->tabText(tab) != text) PC->setTabText(tab, text);
  }
}

// A collection given through SetWPQR comes first; otherwise the data pool's is used, and null is
// returned when there is no pool either.
TWPQR* TffWPQRMain::GetWPQR() const {
  if (auto* wpqr = dynamic_cast<TWPQR*>(FWPQR.get())) return wpqr;
  const TMorvDataPool* pool = DataPool(GetEnvironment());
  return pool ? dynamic_cast<TWPQR*>(pool->AllWPQR()) : nullptr;
}

void TffWPQRMain::SetWPQR(TWPQR* AData) { FWPQR = AData; }

TBaseData* TffWPQRMain::WPQRFiles() const {
  const TWPQR* wpqr = GetWPQR();
  return wpqr ? wpqr->GerWPQRFiles() : nullptr;
}

void TffWPQRMain::AfterInitEnvironment() {
  TffBaseMain::AfterInitEnvironment();
  TqorEnvironment* env = GetEnvironment();
  // A second call must not fetch and insert the list page again.
  if (!env || FListe) return;
  FListe = dynamic_cast<TffWPQRListe*>(env->GetOrCreateObj(QStringLiteral("ffWPQRListe")));
  if (FListe) {
    FListe->setParent(TabListe, Qt::Widget);
    TabListe->layout()->addWidget(FListe);
    // Giving a widget a new parent hides it, so it has to be shown again.
    FListe->show();
  }
}

void TffWPQRMain::InitLang() {
  TffBaseMain::InitLang();
  PC->setTabText(0, procui::TextOr("Common", "Overview", "Overview"));
}

void TffWPQRMain::showEvent(QShowEvent* AEvent) {
  TffBaseMain::showEvent(AEvent);
  // Several show events may queue several calls; the flag in LoadData lets only the first one
  // load. When the collection is not there yet the flag stays false and the next show tries again.
  if (FDataLoaded) return;
  // the page is drawn first, the index at the next turn of the event loop
  QTimer::singleShot(0, this, [this] { LoadData(); });
}

void TffWPQRMain::LoadData() {
  if (FDataLoaded) return;
  TBaseData* files = WPQRFiles();
  if (!files) return;
  // Set before the list is filled, so a call that comes in during the load returns at once.
  FDataLoaded = true;
  if (FListe) FListe->LoadList(files);
  if (IqorEventFIFO* bus = GetEnvironment() ? GetEnvironment()->EventFIFO() : EventFIFO())
    bus->SendEvent(EV_WPQR_VIEW_STATE_CHANGED);
}

void TffWPQRMain::WriteSettings() {
  TffBaseMain::WriteSettings();
  // A page that was never shown has not filled its list, so it must not write an index from it.
  if (FDataLoaded && FListe) FListe->SaveIndex();
}

void TffWPQRMain::DoEventFIFO(IqorEvent& AEvent) {
  TffBaseMain::DoEventFIFO(AEvent);
  switch (AEvent.GetTyp()) {
    // An event without an object, or with one of another type, arrives as null and opens the
    // list's focused row.
    case EV_WPQR_OPEN: OpenWPQR(dynamic_cast<TBaseData*>(AEvent.GetObj())); break;
    case EV_WPQR_CLOSE: CloseWPQR(AEvent.GetObj()); break;
    case EV_DOCUMENT_RELOAD: ReloadWPQR(AEvent.GetObj()); break;
    default: break;
  }
}

TffWPQROne* TffWPQRMain::Window(const TBaseData* AWPQR) const {
  TWPQRPropWindow* entry = FWindows->byWPQR(AWPQR);
  return entry ? entry->form() : nullptr;
}

void TffWPQRMain::OpenWPQR(TBaseData* ARow) {
  auto* row = dynamic_cast<TWPQRFile*>(ARow);
  if (!row) {
    auto* list = dynamic_cast<TItemList*>(WPQRFiles());
    row = list ? dynamic_cast<TWPQRFile*>(list->FocusedData()) : nullptr;
  }
  TWPQRData* record = row ? row->GetWPQRData() : nullptr;
  if (!record) return;  // the open command reads it before it asks
  // A record has at most one tab; a second open only brings that tab to the front.
  if (TWPQRPropWindow* entry = FWindows->byWPQR(record); entry && entry->TabSheet) {
    PC->setCurrentWidget(entry->TabSheet);
    return;
  }
  TqorEnvironment* env = GetEnvironment();
  if (!env) return;
  auto* sheet = new QWidget(PC);
  sheet->setObjectName(QStringLiteral("TabWPQR"));
  auto* layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* win = dynamic_cast<TffWPQROne*>(env->CreateObj(QStringLiteral("ffWPQROne"), nullptr));
  if (!win) {
    delete sheet;
    return;
  }
  win->setParent(sheet, Qt::Widget);
  layout->addWidget(win);
  win->show();
  win->SetData(record);
  win->AfterSetData();
  Documents().SetWindow(record, win);
  // The entry goes into the register before the tab is made current: setCurrentWidget runs
  // PCChange, which would find no window for the sheet and clear the current record.
  FWindows->Add(win, record, sheet);
  // the caption is the number (the file's name for a record that could not be read)
  PC->addTab(sheet, TabCaption(record));
  PC->setCurrentWidget(sheet);
}

bool TffWPQRMain::CloseWPQR(TObject* AWPQR) {
  auto* record = dynamic_cast<TWPQRData*>(AWPQR);
  TWPQRPropWindow* entry = record ? FWindows->byWPQR(record) : nullptr;
  if (!entry) return true;
  // The window is asked before anything is taken apart, so a refusal leaves tab, entry and record
  // as they were.
  if (TffWPQROne* win = entry->form(); win && !win->CanCloseForm()) return false;
  // Kept in a pointer of its own, because the entry is not to be used after Remove.
  QPointer<QWidget> sheet = entry->TabSheet;
  FWindows->Remove(entry);
  if (sheet) {
    // Removing the front tab runs PCChange; with the entry already out, it cannot choose the
    // closing window. removeTab does not delete the sheet, hence deleteLater below.
    PC->removeTab(PC->indexOf(sheet));
    sheet->hide();
    // this may run inside a click of the window itself: window and tab go
    // once that event has returned, the record after its window
    sheet->deleteLater();
  }
  wpqrcmd::Close(record);
  // Run once more so that the current record is set from the tab now in front, even when the
  // closed tab was in the background.
  PCChange();
  return true;
}

void TffWPQRMain::ReloadWPQR(TObject* AWPQR) {
  auto* record = dynamic_cast<TWPQRData*>(AWPQR);
  if (!record || !FWindows->byWPQR(record)) return;
  // The row is taken before the close, as the record cannot be asked for it afterwards, and held
  // weakly in case it goes too. A null row must not reach OpenWPQR, which would open the focused
  // row instead.
  TWeak<TBaseData> row(record->ParentDataD());
  // closing asks nothing: its changes were given up
  record->SetModified(false);
  if (!CloseWPQR(record) || !row) return;
  if (wpqrcmd::Open(row.get(), GetEnvironment())) OpenWPQR(row.get());
}

// Only asks; no window is closed here, so all of them stay open when one refuses.
bool TffWPQRMain::CanCloseForm() {
  for (int i = 0; i < FWindows->Count(); ++i)
    if (TffWPQROne* win = FWindows->At(i)->form(); win && !win->CanCloseForm()) return false;
  return true;
}

void TffWPQRMain::PCChange() {
  TffWPQROne* win = nullptr;
  for (int i = 0; i < FWindows->Count(); ++i)
    if (FWindows->At(i)->TabSheet == PC->currentWidget()) win = FWindows->At(i)->form();
  // the record of the window in front is the one save and print act on
  Documents().SetCurrent(win ? win->GetData() : nullptr);
}

void registerWPQRPage() {
  TqorEnvObjects& objects = EnvObjects();
  // the tree and the list page exist before the module page asks for them
  const struct {
    const char* Name;
    TqorObjClass Class;
    int Priority;
  } forms[] = {{"ffWPQRFilesTree", EnvClass<TffWPQRFilesTree>(), 7},
               {"ffWPQRListe", EnvClass<TffWPQRListe>(), 8},
               {"ffWPQRMain", EnvClass<TffWPQRMain>(), 9},
               {"ffWPQRPropsFilter", EnvClass<TffPropsWPQRListFilter>(), -1},
               {"ffWPQRNewWPQRDlg", EnvClass<TffWPQRNewWPQRDlg>(), -1}};
  for (const auto& f : forms)
    if (!objects.Contains(QString::fromLatin1(f.Name))) objects.Add(QString::fromLatin1(f.Name), f.Class, f.Priority);
}

}  // namespace morv
