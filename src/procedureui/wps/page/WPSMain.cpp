/*
 * Keeps open WPS documents in tabs beside an overview tab that holds the list table. Tab 0 is that
 * overview, so the loops over sheets leave index 0 out. A sheet ties a window to a weak handle on
 * its document. Requests arrive through DoEventFIFO or the page keys; OpenWPS builds a sheet, and
 * closing one, whether asked for by key, event, reload or the page itself, runs through
 * CanCloseWPSWin. PCChange then passes the document in front to the document service and its row
 * to the list.
 */
#include "procedureui/wps/page/WPSMain.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QTimer>
#include <QCloseEvent>
#include <QFileInfo>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>
#include <memory>

#include "controls/Colors.h"
#include "data/catalogue/DataFactory.h"
#include "data/catalogue/DataVersion.h"
#include "data/io/MorvIO.h"
#include "data/io/SafeSave.h"
#include "data/node/ValueData.h"
#include "framework/ActionPool.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "lang/DataPool.h"
#include "lang/Lingua.h"
#include "procedures/WPSData.h"
#include "procedureui/wps/WPSCommands.h"
#include "procedureui/wps/page/PlanTable.h"
#include "procedureui/wps/editor/WPSHeaderView.h"
#include "procedureui/wps/page/WPSTableTree.h"
#include "views/AppData.h"
#include "views/Globals.h"
#include "views/PageKeys.h"
#include "views/Events.h"
#include "views/documents/DocumentService.h"

namespace morv {

namespace {

// A null row and a missing value both give an empty text, so callers need no null check of their
// own.
QString MainRowText(const TBaseData* ARow, const QString& AName) {
  const TValueData* v = ARow ? ARow->ValueD(AName) : nullptr;
  return v ? v->GetS() : QString();
}

// "WPS REV" from the header of a document.
QString HeaderNoRev(const TBaseData* AWPS) {
  const QString no = MainRowText(AWPS, QStringLiteral("DataA/WPS"));
  const QString rev = MainRowText(AWPS, QStringLiteral("DataA/REV"));
  // "12" and revision "3" give "12 3"; without a revision it is plain "12", with no blank at the
  // end.
  return rev.isEmpty() ? no : no + u' ' + rev;
}

// Resets the cursor and the loading flag on every way out.
struct TLoadingGuard {
  TLoadingGuard() {
    // Qt stacks override cursors, so this call needs exactly one matching restore. Loading is a
    // flag and not a count: the first guard to end clears it, so guards must not be nested.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Globals().Loading = true;
  }
  ~TLoadingGuard() {
    Globals().Loading = false;
    QApplication::restoreOverrideCursor();
  }
};

}  // namespace

TWPSSheet::TWPSSheet(QWidget* AParent) : QWidget(AParent) {
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
}

TffWPSMain::TffWPSMain(QWidget* AParent) : TffBaseMain(AParent) {
  setObjectName(QStringLiteral("ffWPSMain"));
  SetOutlookItem(olWPS);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  PC = new QTabWidget(this);
  PC->setObjectName(QStringLiteral("PC"));
  PC->setDocumentMode(true);
  TabPlans = new QWidget(PC);
  TabPlans->setObjectName(QStringLiteral("TabPlans"));
  auto* tl = new QVBoxLayout(TabPlans);
  tl->setContentsMargins(0, 0, 0, 0);
  PC->addTab(TabPlans, QStringLiteral("Overview"));
  l->addWidget(PC);
  // Connected after the overview tab is in, so the currentChanged that adding the first tab emits
  // does not run PCChange during construction.
  connect(PC, &QTabWidget::currentChanged, this, [this](int) { PCChange(); });
  // the keys of the page's commands whenever the page is shown, wherever the focus is
  AddPageKey(this, QStringLiteral("keySave"), QKeySequence::Save, [this] { TriggerCommand("acWPSSave"); });
  AddPageKey(this, QStringLiteral("keyPrint"), QKeySequence::Print, [this] { TriggerCommand("acWPSPrint"); });
  AddPageKey(this, QStringLiteral("keyNew"), QKeySequence::New, [this] { TriggerCommand("acWPSNew"); });
  AddPageKey(this, QStringLiteral("keyClose"), PageCloseKeys(), [this] {
    // On the overview tab the cast gives null, so the close key does nothing there.
    if (auto* sheet = qobject_cast<TWPSSheet*>(PC->currentWidget())) CanCloseWPSWin(sheet);
  });
  // the changed marker of each tab follows its document
  auto* markers = new QTimer(this);
  markers->setInterval(250);
  connect(markers, &QTimer::timeout, this, &TffWPSMain::UpdateTabMarkers);
  markers->start();
}

// The action is looked up at the key press itself, so a missing environment, pool or action just
// leaves the key without effect.
void TffWPSMain::TriggerCommand(const char* AName) {
  TqorEnvironment* env = GetEnvironment();
  IActionPool* pool = env ? env->GetActionPool() : nullptr;
  QAction* a = pool ? pool->GetAction(QString::fromLatin1(AName)) : nullptr;
  if (a && a->isEnabled()) a->trigger();
}

void TffWPSMain::UpdateTabMarkers() {
  for (int i = 1; i < PC->count(); ++i) {
    auto* sheet = qobject_cast<TWPSSheet*>(PC->widget(i));
    // A sheet whose document is gone keeps its last caption.
    if (!sheet || !sheet->WPS) continue;
    const QString text = sheet->WPS->GetModified() ? sheet->Caption + QStringLiteral(" *") : sheet->Caption;
    // The timer comes here four times a second; comparing first spares the tab bar a new layout
    // when nothing has changed.
    if (PC->tabText(i) != text) PC->setTabText(i, text);
  }
}

TffWPSMain::~TffWPSMain() = default;

void TffWPSMain::AfterInitEnvironment() {
  TffBaseMain::AfterInitEnvironment();
  TqorEnvironment* env = GetEnvironment();
  if (!env) return;
  if (auto* table = env->GetObj<TffPlanTable>(QStringLiteral("ffWPSTable"))) {
    table->setParent(TabPlans);
    TabPlans->layout()->addWidget(table);
    // Qt hides a widget when its parent changes, so it has to be shown again.
    table->show();
  }
}

void TffWPSMain::closeEvent(QCloseEvent* AEvent) {
  TffBaseMain::closeEvent(AEvent);
  // The base class decides first; if the close is refused, the list stays where it is.
  if (AEvent->isAccepted()) RestoreListPage();
}

void TffWPSMain::RestoreListPage() {
  TqorEnvironment* env = GetEnvironment();
  auto* table = env ? env->GetObj<TffPlanTable>(QStringLiteral("ffWPSTable")) : nullptr;
  if (!table) return;
  if (table->parentWidget() != TabPlans) {
    table->setParent(TabPlans);
    TabPlans->layout()->addWidget(table);
  }
  QPalette pal = table->palette();
  pal.setColor(QPalette::Window, FromBGR(static_cast<std::uint32_t>(TAppMainData::ForeColor)));
  table->setPalette(pal);
  // Without this a child widget does not paint the Window colour set just above.
  table->setAutoFillBackground(true);
  table->show();
  PC->setCurrentWidget(TabPlans);
}

void TffWPSMain::InitLang() {
  TffBaseMain::InitLang();
  const QString t = Lingua().Text(QStringLiteral("Common"), QStringLiteral("Overview"));
  PC->setTabText(0, t.isEmpty() ? QStringLiteral("Overview") : t);
}

void TffWPSMain::DoEventFIFO(IqorEvent& AEvent) {
  TffBaseMain::DoEventFIFO(AEvent);
  // Null when the event carries some other object; the handlers below accept that and do nothing.
  TBaseData* obj = dynamic_cast<TBaseData*>(AEvent.GetObj());
  switch (AEvent.GetTyp()) {
    case EV_OPEN_WPS: OpenWPS(obj); break;
    case EV_CLOSE_WPS: CloseWPS(obj); break;
    case EV_DOCUMENT_RELOAD: ReloadWPS(obj); break;
    case EV_WPS_NAME_CHANGED:
      if (TWPSSheet* sheet = GetSheet(obj)) {
        sheet->Caption = HeaderNoRev(obj);
        UpdateTabMarkers();
      }
      break;
    default: break;
  }
}

TWPSSheet* TffWPSMain::GetSheet(const TBaseData* AWPS) const {
  if (!AWPS) return nullptr;
  for (int i = 1; i < PC->count(); ++i)
    if (auto* sheet = qobject_cast<TWPSSheet*>(PC->widget(i)); sheet && sheet->WPS.get() == AWPS) return sheet;
  return nullptr;
}

// A registered window gets its document through IMorvData, if it has that interface. When the
// registry yields no widget, the header view takes over. The caller puts the result under its
// sheet.
QWidget* TffWPSMain::CreateWPSWindow(TBaseData* AWPS) {
  TqorEnvironment* env = GetEnvironment();
  if (env && env->EnvObjectsRegistry().Contains(QStringLiteral("ffWPSOneMain"))) {
    if (auto* win = dynamic_cast<QWidget*>(env->CreateObj(QStringLiteral("ffWPSOneMain"), qApp))) {
      if (auto* data = dynamic_cast<IMorvData*>(win)) {
        data->SetData(AWPS);
        data->AfterSetData();
      }
      return win;
    }
  }
  auto* view = new TffWPSHeaderView();
  if (env) view->SetEnvironment(env);
  view->ShowWPS(AWPS);
  return view;
}

void TffWPSMain::OpenWPS(TBaseData* ARow) {
  auto* row = dynamic_cast<TWPSFile*>(ARow);
  if (!row) return;
  if (TWPSSheet* sheet = GetSheet(row->GetWPS())) {
    PC->setCurrentWidget(sheet);
    // Called directly because setCurrentWidget emits nothing when the tab is already in front, and
    // the list focus must still move to this row.
    PCChange();
    return;
  }
  TLoadingGuard guard;
  TBaseData* wps = wpscmd::Open(row, GetEnvironment());
  if (!wps) return;
  QWidget* win = CreateWPSWindow(wps);
  Documents().SetWindow(wps, win);
  auto* sheet = new TWPSSheet(PC);
  // Both handles are set before the tab becomes current, since the change of tab runs PCChange,
  // which reads the document from the sheet.
  sheet->WPSWin = win;
  sheet->WPS = wps;
  win->setParent(sheet);
  sheet->layout()->addWidget(win);
  const QString caption = MainRowText(row, QStringLiteral("WPS_NoRev"));
  sheet->Caption = caption.isEmpty() ? HeaderNoRev(wps) : caption;
  win->setWindowTitle(caption);
  PC->addTab(sheet, sheet->Caption);
  PC->setCurrentWidget(sheet);
  PCChange();
  win->show();
}

bool TffWPSMain::CloseWPS(TBaseData* AWPS) {
  TWPSSheet* sheet = GetSheet(AWPS);
  // A document without a tab counts as closed.
  return !sheet || CanCloseWPSWin(sheet);
}

void TffWPSMain::ReloadWPS(TBaseData* AWPS) {
  TWPSSheet* sheet = GetSheet(AWPS);
  // The row is fetched while the document is still open: closing hands the document over, and the
  // row is what OpenWPS needs afterwards.
  auto* row = sheet ? dynamic_cast<TWPSFile*>(AWPS->ParentDataD()) : nullptr;
  if (!row) return;
  // its changes were given up: closing asks nothing
  AWPS->SetModified(false);
  if (CanCloseWPSWin(sheet)) OpenWPS(row);
}

bool TffWPSMain::CanCloseWPSWin(TWPSSheet* ASheet) {
  if (!ASheet) return true;
  // the window asks its question (closeEvent); a refusal keeps everything
  if (ASheet->WPSWin && !ASheet->WPSWin->close()) return false;
  const int index = PC->indexOf(ASheet);
  // Chosen before removeTab shifts the indexes: the right neighbour, else the left. With sheets at
  // 1 to 3, closing 2 picks 3 and closing 3 picks 2; a lone sheet at 1 picks the overview at 0.
  QWidget* next = index + 1 < PC->count() ? PC->widget(index + 1) : PC->widget(index - 1);
  PC->removeTab(index);
  // this may run inside a click of the window itself: the service and Qt
  // delete window, sheet and document once that event has returned (the
  // row of a new WPS never written goes with it)
  if (TBaseData* wps = ASheet->WPS.get()) wpscmd::Close(wps);
  ASheet->WPS = nullptr;
  ASheet->hide();
  // removeTab only takes the page out of the tab control, so the sheet has to be deleted here.
  ASheet->deleteLater();
  if (next) PC->setCurrentWidget(next);
  // Removing the tab may already have made the neighbour current, in which case setCurrentWidget
  // emits no signal.
  PCChange();
  return true;
}

bool TffWPSMain::CanCloseForm() {
  // Runs backwards because a closed sheet leaves the tab control. The first refusal stops it, and
  // sheets closed before that stay closed: with 1 to 3 and a refusal at 2, sheet 3 is gone while 1
  // and 2 remain.
  for (int i = PC->count() - 1; i >= 1; --i)
    if (!CanCloseWPSWin(qobject_cast<TWPSSheet*>(PC->widget(i)))) return false;
  return true;
}

void TffWPSMain::PCChange() {
  auto* sheet = qobject_cast<TWPSSheet*>(PC->currentWidget());
  // the document of the window in front is the one save and print act on
  Documents().SetCurrent(sheet ? sheet->WPS.get() : nullptr);
  // On the overview the service has no current document, and the list keeps the focus it had.
  if (!sheet || !sheet->WPS) return;
  if (TMorvDataPool* pool = DataPool(GetEnvironment())) pool->SetFocusedData(sheet->WPS->ParentDataD());
}

}  // namespace morv
