/*
 * Joins the list, the register and the PQR windows into one page. The register is read after the
 * first showing and handed to the tree; events then arrive in DoEventFIFO, which opens and removes
 * windows, feeds the header and adds or drops rows. OpenedPQRs ties each PQR to its window and tab
 * through weak pointers, so an entry can outlive what it names and is tested before use. Tree and
 * header must let go of the register before the service closes it, and ReleaseRegister keeps that
 * order for the destructor and for the reload.
 */
#include "pqrui/page/PQRMain.h"

#include <QApplication>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "data/node/ValueData.h"
#include "framework/ActionPool.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "pqr/PQRData.h"
#include "pqrui/DMPQR.h"
#include "pqrui/PQRCommands.h"
#include "pqrui/editor/PQREditDlg.h"
#include "views/Events.h"
#include "pqrui/page/PQRHeader.h"
#include "pqrui/page/PQRList.h"
#include "pqrui/page/PQRTree.h"
#include "pqrui/PQRUiTexts_p.h"
#include "views/PageKeys.h"
#include "views/documents/DocumentService.h"

namespace morv {

using pqrui::PqrText;
using pqrui::PqrTextN;

void registerPQRPage() {
  // A second call finds the name already filed and adds nothing.
  TqorEnvObjects& objects = EnvObjects();
  if (!objects.Contains(QStringLiteral("ffPQRMain")))
    objects.Add(QStringLiteral("ffPQRMain"), EnvClass<TffPQRMain>(), 9);
}

TffPQRMain::TffPQRMain(QWidget* AParent) : TffBaseMain(AParent) {
  setObjectName(QStringLiteral("ffPQRMain"));
  SetOutlookItem(olWPQ);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  PC = new QTabWidget(this);
  PC->setObjectName(QStringLiteral("PC"));
  PC->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 120px; height: 25px; }"));
  TabOverview = new QWidget(PC);
  TabOverview->setObjectName(QStringLiteral("TabOverview"));
  auto* tl = new QVBoxLayout(TabOverview);
  tl->setContentsMargins(0, 0, 0, 0);
  FList = new TffPQRList(TabOverview);
  tl->addWidget(FList);
  PC->addTab(TabOverview, QStringLiteral("Übersicht"));
  layout->addWidget(PC);
  // Connected after the overview was added: the first tab moves the current index from -1 to 0,
  // which would otherwise run PCChange inside the constructor.
  connect(PC, &QTabWidget::currentChanged, this, [this](int AIndex) { PCChange(AIndex); });
  // Ctrl+S saves the register from the list and from every PQR's tab; a
  // value still being typed is written first (its edit loses the focus)
  AddPageKey(this, QStringLiteral("keySave"), QKeySequence::Save, [this] {
    // A QPointer, because the write set off by clearFocus may destroy the widget; the focus goes
    // back only to one that still lives.
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (focused) focused->clearFocus();
    auto* dm = GetEnvironment() ? dynamic_cast<TDMPQR*>(GetEnvironment()->Obj(QStringLiteral("DMPQR"))) : nullptr;
    // Without an environment, or with the command disabled, the key does nothing.
    if (TAction* save = dm ? dm->Action(QStringLiteral("acPQRSave")) : nullptr; save && save->isEnabled())
      save->trigger();
    if (focused) focused->setFocus(Qt::ShortcutFocusReason);
  });
  // the changed marker of each tab follows its PQR, the overview's the register
  auto* markers = new QTimer(this);
  // The state is polled, so a marker may trail a change by about a quarter of a second.
  markers->setInterval(250);
  connect(markers, &QTimer::timeout, this, &TffPQRMain::UpdateTabMarkers);
  markers->start();
  // Last, because InitLang uses PC, TabOverview and FList.
  InitLang();
}

void TffPQRMain::UpdateTabMarkers() {
  const auto mark = [this](QWidget* ATab, const QString& ACaption, const TBaseData* AData) {
    const int index = ATab ? PC->indexOf(ATab) : -1;
    if (index < 0) return;
    // The caption is built anew on each call, so a changed PQRNo reaches its tab here too: "17"
    // with unsaved changes reads "17 *". The comparison below leaves the tab bar alone when
    // nothing changed.
    const QString text = AData && AData->GetModified() ? ACaption + QStringLiteral(" *") : ACaption;
    if (PC->tabText(index) != text) PC->setTabText(index, text);
  };
  mark(TabOverview, FOverviewCaption, Register());
  for (const TOpenedPQR& o : OpenedPQRs) {
    const TBaseData* pqr = o.PQR.get();
    const TValueData* no = pqr ? pqr->ValueD(QStringLiteral("PQRNo")) : nullptr;
    mark(o.Tab, no ? no->GetS() : QString(), pqr);
  }
}

TffPQRMain::~TffPQRMain() {
  // the windows let go of their PQRs before anything else goes, then the
  // tree of the register, which the service frees
  for (TOpenedPQR& o : OpenedPQRs)
    if (o.Window) o.Window->SetPQR(nullptr);
  // The child widgets are destroyed later, by the QWidget base, so Tree() and the header can still
  // be used here.
  ReleaseRegister();
}

// Null before the first read and again once the register is gone, so callers have to test it.
TAllPQRData* TffPQRMain::Register() const { return dynamic_cast<TAllPQRData*>(FRegister.get()); }

void TffPQRMain::ReleaseRegister() {
  // Taken before FRegister is cleared, because Close still needs the pointer at the end.
  TAllPQRData* reg = Register();
  FRegister = nullptr;
  Tree()->SetRegister(nullptr);
  FList->Header()->SetPQRData(nullptr);
  pqrcmd::Close(reg);
}

void TffPQRMain::ReloadRegister() {
  // the windows show PQRs of the register that goes
  while (!OpenedPQRs.empty()) {
    // RemovePQRWin erases the entry and pop_back drops one whose PQR is gone, so the list shrinks
    // until the loop ends. The old register is still alive while its windows let go.
    TBaseData* pqr = OpenedPQRs.back().PQR.get();
    if (pqr)
      RemovePQRWin(dynamic_cast<TPQRData*>(pqr));
    else
      OpenedPQRs.pop_back();
  }
  ReleaseRegister();
  // LoadRegister returns at once while this is set.
  FLoaded = false;
  LoadRegister();
}

TffPQRTree* TffPQRMain::Tree() const { return FList->Tree(); }

void TffPQRMain::AfterInitEnvironment() {
  TffBaseMain::AfterInitEnvironment();
  if (TqorEnvironment* env = GetEnvironment()) {
    FList->SetEnvironment(env);
    FList->AfterInitEnvironment();
  }
}

void TffPQRMain::showEvent(QShowEvent* AEvent) {
  TffBaseMain::showEvent(AEvent);
  // FLoadQueued catches a second showing before the timer has fired, FLoaded one after
  // LoadRegister was called directly.
  if (FLoaded || FLoadQueued) return;
  FLoadQueued = true;
  // the page is drawn first; the register on the next turn of the event loop
  QTimer::singleShot(0, this, [this] { LoadRegister(); });
}

void TffPQRMain::LoadRegister() {
  if (FLoaded) return;
  // Set before Open, so a nested call returns at once. It stays set when Open gives null, and the
  // read is not repeated until ReloadRegister clears it.
  FLoaded = true;
  TAllPQRData* reg = pqrcmd::Open(GetEnvironment());
  FRegister = reg;
  // another program's change, taken at a save: the windows go first
  // (after the event of the save: the windows may be inside it)
  if (reg)
    Documents().SetReloader(reg, [this] { QTimer::singleShot(0, this, [this] { ReloadRegister(); }); });
  // TreeLoadData takes its rows from the register set here, so this comes first; a null register
  // empties the tree.
  Tree()->SetRegister(reg);
  Tree()->TreeLoadData();
  ShowFocusedInHeader();
  FList->UpdateReadOnlyStrip();
  UpdateCommands();
}

bool TffPQRMain::SavePQRData() { return pqrcmd::Save(Register(), GetEnvironment()); }

bool TffPQRMain::CanCloseForm() {
  // a register never read has nothing to ask about
  if (!FLoaded) return true;
  return pqrcmd::CanClose(Register(), FMsgChanged + QStringLiteral("\r\r") + FMsgAsk, GetEnvironment());
}

void TffPQRMain::DoEventFIFO(IqorEvent& AEvent) {
  TffBaseMain::DoEventFIFO(AEvent);
  // Null when the event carries something else, such as the scope events below, which cast the
  // object themselves.
  auto* pqr = dynamic_cast<TPQRData*>(AEvent.GetObj());
  switch (AEvent.GetTyp()) {
    case EV_PQR_FOCUSED:
    case EV_PQR_FOCUSED_AGAIN:
      ShowFocusedInHeader();
      break;
    case EV_PQR_OPEN:
      if (pqr) CreatePQRWin(pqr);
      break;
    case EV_PQR_DELETED:
    case EV_PQR_WINDOW_CLOSED:
      if (pqr) RemovePQRWin(pqr);
      break;
    case EV_PQR_SCOPE_ADDED:
      // The register's own notice may have made the row already; TreeAddData then only selects it.
      Tree()->TreeAddData(dynamic_cast<TPQRScope*>(AEvent.GetObj()), true);
      break;
    case EV_PQR_SCOPE_REMOVED:
      Tree()->DeleteScope(dynamic_cast<TPQRScope*>(AEvent.GetObj()));
      break;
    default: break;
  }
}

void TffPQRMain::ShowFocusedInHeader() {
  // While a PQR's tab is in front the header is left as it is; PCChange brings it up to date when
  // the overview returns.
  if (PC->currentWidget() == TabOverview) FList->Header()->SetPQRData(Register() ? Register()->GetActPQR() : nullptr);
  UpdateCommands();
}

void TffPQRMain::UpdateCommands() {
  TqorEnvironment* env = GetEnvironment();
  if (auto* dm = env ? dynamic_cast<TDMPQR*>(env->Obj(QStringLiteral("DMPQR"))) : nullptr) dm->UpdateActions();
}

void TffPQRMain::InitLang() {
  TffBaseMain::InitLang();
  // Needed before UpdateTabMarkers, which writes the overview's caption from this field.
  FOverviewCaption = PqrText("Common", "coOverview", QStringLiteral("Overview"));
  PC->setTabText(PC->indexOf(TabOverview), FOverviewCaption);
  UpdateTabMarkers();
  FList->InitLang();
  for (TOpenedPQR& o : OpenedPQRs)
    if (o.Window) o.Window->InitLang();
  FMsgChanged = PqrTextN("xlMsgPQRDataChanged", QStringLiteral("The PQR register has been changed."));
  FMsgAsk = PqrTextN("xlMsgAskLastChanges", QStringLiteral("Letzte Änderungen speichern?"));
}

// ------------------------------------------------------------ windows

TffPQREditDlg* TffPQRMain::FindOpenPQRWin(const TPQRData* APQR) const {
  // The test of APQR matters: a null argument would otherwise match an entry whose PQR is gone.
  for (const TOpenedPQR& o : OpenedPQRs)
    if (APQR && o.PQR.get() == APQR && o.Window) return o.Window;
  return nullptr;
}

TffPQREditDlg* TffPQRMain::FindOpenPQRbyTab(const QWidget* ATab) const {
  for (const TOpenedPQR& o : OpenedPQRs)
    if (ATab && o.Tab == ATab && o.Window) return o.Window;
  return nullptr;
}

int TffPQRMain::OpenWindowCount() const {
  // Entries whose window has died are not counted, so this can be less than the size of
  // OpenedPQRs.
  int n = 0;
  for (const TOpenedPQR& o : OpenedPQRs)
    if (o.Window) ++n;
  return n;
}

TffPQREditDlg* TffPQRMain::CreatePQRWin(TPQRData* APQR) {
  if (!APQR) return nullptr;
  // One window per PQR: an open one is brought forward instead of a second being made.
  if (TffPQREditDlg* open = FindOpenPQRWin(APQR)) {
    for (const TOpenedPQR& o : OpenedPQRs)
      if (o.Window == open && o.Tab) PC->setCurrentWidget(o.Tab);
    return open;
  }
  const TValueData* no = APQR->ValueD(QStringLiteral("PQRNo"));
  auto* tab = new QWidget(PC);
  tab->setObjectName(QStringLiteral("TabPQR"));
  auto* l = new QVBoxLayout(tab);
  l->setContentsMargins(0, 0, 0, 0);
  auto* window = new TffPQREditDlg(tab);
  l->addWidget(window);
  if (TqorEnvironment* env = GetEnvironment()) {
    window->SetEnvironment(env);
    window->AfterInitEnvironment();
  }
  window->SetPQR(APQR);
  window->InitLang();
  window->show();
  // Entered before the tab becomes current: setCurrentWidget runs PCChange, which looks the window
  // up by its tab here and makes its PQR the active one.
  OpenedPQRs.push_back({TWeak<TBaseData>(APQR), window, tab});
  PC->addTab(tab, no ? no->GetS() : QString());
  PC->setCurrentWidget(tab);
  return window;
}

void TffPQRMain::RemovePQRWin(TPQRData* APQR) {
  for (auto it = OpenedPQRs.begin(); it != OpenedPQRs.end(); ++it) {
    if (it->PQR.get() != APQR) continue;
    // Copied and erased before the window is touched, so that calls coming back in, such as
    // PCChange from removeTab, no longer find the entry.
    TOpenedPQR gone = *it;
    OpenedPQRs.erase(it);
    // the window lets go of the PQR now; window and tab go after the event
    if (gone.Window) {
      gone.Window->SetPQR(nullptr);
      gone.Window->hide();
      gone.Window->deleteLater();
    }
    if (gone.Tab) {
      const int index = PC->indexOf(gone.Tab);
      // removeTab takes the page out of the tab widget without deleting it, hence the deleteLater
      // below.
      if (index >= 0) PC->removeTab(index);
      gone.Tab->deleteLater();
    }
    return;
  }
}

void TffPQRMain::PCChange(int AIndex) {
  QWidget* tab = PC->widget(AIndex);
  if (tab == TabOverview) {
    ShowFocusedInHeader();
    return;
  }
  // Switching to a PQR's tab makes that PQR the register's active one before the commands are
  // updated.
  if (TffPQREditDlg* window = FindOpenPQRbyTab(tab))
    if (TPQRData* pqr = window->PQR(); pqr && Register()) Register()->SetActPQR(pqr);
  UpdateCommands();
}

}  // namespace morv
