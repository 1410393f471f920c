/*
 * Builds the welder page in the constructor without reading any register, then starts it later
 * through a queued chain. AfterInitEnvironment queues the start, QueueStart puts it behind the
 * window's next paint, and StartNow may wait once more for a running parse. StartNow then makes
 * the hosted forms, runs the load task, hands the register to the page, the command module, the
 * tree and the forms, and binds buttons and keys last. Afterwards events, observer notices and
 * value changes refresh tabs and photo directly, while command updates are gathered into one
 * queued call. FStarted holds back work that needs the finished start, and FSettingTab separates
 * tab switches made by code from those made by the user.
 */
#include "welderui/page/WeldersMain.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

#include "controls/Button.h"
#include "controls/CaptionBar.h"
#include "controls/Dpi.h"
#include "data/io/DataPaths.h"
#include "data/node/SelDatas.h"
#include "data/node/ValueData.h"
#include "framework/ActionPool.h"
#include "framework/Environment.h"
#include "framework/Images.h"
#include "lang/DataPool.h"
#include "lang/Lingua.h"
#include "lang/io/RegisterPreparse.h"
#include "print/config/PrintSettingsIO.h"
#include "views/Events.h"
#include "views/Look.h"
#include "views/MorvImage.h"
#include "views/ViewStates.h"
#include "views/documents/DocumentService.h"
#include "views/editors/MorvCtrls.h"
#include "views/editors/PendingEdit.h"
#include "welderui/DMWelders.h"
#include "welderui/page/WelderTree.h"
#include "welders/WelderCommands.h"
#include "welders/WelderData.h"
#include "welders/WelderRegisterKind.h"

namespace morv {

namespace {

// Reads Latin-1, which is enough for the ASCII names used here. Text with umlauts has to come
// through QStringLiteral or the UTF-8 fallback of PageTextOr, or it would be garbled.
QString PageS(const char* AText) { return QString::fromLatin1(AText); }

// An empty answer from the language data counts as missing, so a label gets the fallback instead
// of going blank.
QString PageTextOr(const char* ASection, const char* AId, const char* AFallback) {
  const QString t = Lingua().Text(PageS(ASection), PageS(AId));
  return t.isEmpty() ? QString::fromUtf8(AFallback) : t;
}

// The fixed size sets both the minimum and the maximum width. BindButtons has to open both again
// for buttons that show text.
QToolButton* SpeedButton(QWidget* AParent, const char* AName) {
  auto* b = new QToolButton(AParent);
  b->setObjectName(PageS(AName));
  b->setToolButtonStyle(Qt::ToolButtonIconOnly);
  b->setAutoRaise(true);
  b->setIconSize(QSize(16, 16));
  b->setFixedSize(26, 26);
  return b;
}

// Gives a host the layout that MakeForms and HostForm add to without testing for null. A new host
// needs a layout before a form can go into it.
void FillHost(QWidget* AHost) {
  auto* l = new QVBoxLayout(AHost);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
}

}  // namespace

TffWeldersMain::TffWeldersMain(QWidget* AParent) : TffPropsBase(AParent) {
  setObjectName(PageS("ffWeldersMain"));
  setWindowTitle(QStringLiteral("Schweißerverwaltung"));
  // The sender is one shared instance, so typing in editors outside this page arrives here too and
  // is dropped by the ancestor test. The module hears of the typing at once, while the command
  // refresh is only queued, so fast typing does not run it per key.
  connect(&TPendingEdits::Instance(), &TPendingEdits::Typed, this, [this](QWidget* AEditor) {
    if (!AEditor || !isAncestorOf(AEditor)) return;
    if (TDMWelders* dm = Commands()) dm->TextTyped();
    QueueCommandsUpdate();
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // top: what the qualifications show, how many welders, the photo, the print buttons
  Panel2 = new QWidget(this);
  Panel2->setObjectName(PageS("Panel2"));
  auto* top = new QHBoxLayout(Panel2);
  top->setContentsMargins(8, 4, 8, 4);
  top->setSpacing(6);
  cbQualiData = new QComboBox(Panel2);
  cbQualiData->setObjectName(PageS("cbQualiData"));
  // The order is fixed: index 0 stands for dskTest and index 1 for dskRange in cbQualiDataChange
  // and StartNow. InitLang replaces the texts but has to keep this order.
  cbQualiData->addItems({QStringLiteral("Zeige Prüfdaten"), QStringLiteral("Zeige Geltungsbereich")});
  cbQualiData->setCurrentIndex(0);
  cbQualiData->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  lblCountWelder = new QLabel(QStringLiteral("Anzahl Schweißer: "), Panel2);
  lblCountWelder->setObjectName(PageS("lblCountWelder"));
  MorvLabelS1 = new TMorvLabelS(Panel2);
  MorvLabelS1->setObjectName(PageS("MorvLabelS1"));
  MorvLabelS1->setMinimumWidth(40);
  btnPrintZeugnis = SpeedButton(Panel2, "btnPrintZeugnis");
  btnPrintWelderList = SpeedButton(Panel2, "btnPrintWelderList");
  btnPrintOperatorList = SpeedButton(Panel2, "btnPrintOperatorList");
  btnShowTimeTable = SpeedButton(Panel2, "btnShowTimeTable");
  iPhoto = new TMorvImage(Panel2);
  iPhoto->setObjectName(PageS("iPhoto"));
  iPhoto->setFixedSize(48, 56);
  iPhoto->SetCenter(true);
  iPhoto->SetStretch(true);
  top->addWidget(cbQualiData);
  top->addSpacing(12);
  top->addWidget(lblCountWelder);
  top->addSpacing(5);
  top->addWidget(MorvLabelS1);
  top->addStretch(1);
  for (QToolButton* b : {btnPrintZeugnis, btnPrintWelderList, btnPrintOperatorList, btnShowTimeTable}) top->addWidget(b);
  top->addSpacing(8);
  top->addWidget(iPhoto);
  layout->addWidget(Panel2);

  // The strip has two uses: StartNow puts the loading notice in it while a parse runs, and
  // UpdateReadOnlyStrip later overwrites or hides that.
  lblReadOnly = TMorvLook::NewReadOnlyStrip(this);
  layout->addWidget(lblReadOnly);

  // the tree with its norm tabs and the remark under it; the properties beside
  mySplitter1 = new QSplitter(Qt::Horizontal, this);
  mySplitter1->setObjectName(PageS("mySplitter1"));
  mySplitter1->setChildrenCollapsible(false);
  auto* left = new QWidget(mySplitter1);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 4, 0, 0);
  leftLayout->setSpacing(0);
  CaptBar = new TmyCaptionBar(left);
  CaptBar->setObjectName(PageS("CaptBar"));
  CaptBar->setFixedHeight(26);
  TMorvControlConfigurator::ConfigWorldNormCapBar(CaptBar, PageS("W"));
  leftLayout->addWidget(CaptBar);
  pnlTree = new QWidget(left);
  pnlTree->setObjectName(PageS("pnlTree"));
  FillHost(pnlTree);
  leftLayout->addWidget(pnlTree, 1);
  pnlRemark = new QWidget(left);
  pnlRemark->setObjectName(PageS("pnlRemark"));
  pnlRemark->setFixedHeight(110);
  auto* remark = new QVBoxLayout(pnlRemark);
  remark->setContentsMargins(4, 4, 4, 4);
  Label1 = new QLabel(QStringLiteral("Bemerkung:"), pnlRemark);
  Label1->setObjectName(PageS("Label1"));
  remark->addWidget(Label1);
  pnlRemark->hide();
  leftLayout->addWidget(pnlRemark);
  pnlProps = new QWidget(mySplitter1);
  pnlProps->setObjectName(PageS("pnlProps"));
  auto* props = new QVBoxLayout(pnlProps);
  props->setContentsMargins(0, 4, 0, 0);
  PageControl1 = new QTabWidget(pnlProps);
  PageControl1->setObjectName(PageS("PageControl1"));
  tabPropsWelder = new QWidget;
  tabPropsWelder->setObjectName(PageS("tabPropsWelder"));
  tabPropsQuali = new QWidget;
  tabPropsQuali->setObjectName(PageS("tabPropsQuali"));
  tabPropsFilter = new QWidget;
  tabPropsFilter->setObjectName(PageS("tabPropsFilter"));
  // The tabs are added without titles; InitLang sets them, finding each tab by its widget and not
  // by a fixed index.
  for (QWidget* tab : {tabPropsWelder, tabPropsQuali, tabPropsFilter}) {
    FillHost(tab);
    PageControl1->addTab(tab, QString());
  }
  // Done before currentChanged is connected, so this choice does not reach PageControl1Change.
  // FLastActivePage starts as apProp at the end of the constructor, so the first selection update
  // may move to a property tab.
  PageControl1->setCurrentWidget(tabPropsFilter);
  props->addWidget(PageControl1);
  mySplitter1->addWidget(left);
  mySplitter1->addWidget(pnlProps);
  // Extra width goes to the tree side when the window grows; the property side keeps its own.
  mySplitter1->setStretchFactor(0, 1);
  mySplitter1->setStretchFactor(1, 0);
  // nothing hosted yet: the property side shows once a form is in it
  pnlProps->hide();
  layout->addWidget(mySplitter1, 1);

  // bottom: the commands
  Panel3 = TMorvLook::NewCommandBar(this, "Panel3");
  btnWelderNew = TMorvLook::AddCommandButton(Panel3, "btnWelderNew");
  btnQualiNew = TMorvLook::AddCommandButton(Panel3, "btnQualiNew");
  btnDocEdit = TMorvLook::AddCommandButton(Panel3, "btnDocEdit");
  btnDocDelete = TMorvLook::AddCommandButton(Panel3, "btnDocDelete");
  btnPrint = TMorvLook::AddCommandButton(Panel3, "btnPrint");
  btnSave = TMorvLook::AddCommandButton(Panel3, "btnSave");
  // addStretch belongs to QBoxLayout, so the cast holds only as long as the command bar is laid
  // out by a box layout. The stretch pushes the help button to the far end.
  static_cast<QBoxLayout*>(Panel3->layout())->addStretch(1);
  btnHelp = TMorvLook::AddCommandButton(Panel3, "btnHelp");
  // nothing to run until the register is there and the commands are bound
  for (TmyButton* b : {btnWelderNew, btnQualiNew, btnDocEdit, btnDocDelete, btnPrint, btnSave, btnHelp})
    b->setEnabled(false);
  layout->addWidget(Panel3);

  acToDo = new QAction(QStringLiteral("Show Time table"), this);
  acToDo->setObjectName(PageS("acToDo"));
  connect(acToDo, &QAction::triggered, this, [this] { acToDoExecute(); });
  // With a default action the button takes icon, text and tooltip from acToDo, and a click
  // triggers it. That is why InitImages and InitLang set the picture and text on the action.
  btnShowTimeTable->setDefaultAction(acToDo);

  // The activated signal comes only from a choice by the user, so setting the index in code does
  // not write to the register.
  connect(cbQualiData, qOverload<int>(&QComboBox::activated), this, [this](int) { cbQualiDataChange(); });
  connect(CaptBar, &TmyCaptionBar::OnFocusedChanged, this,
          [this](TmyCaptionBar*, TmyCaptionBarItem* AItem) { CaptBarFocusedChanged(AItem); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) { PageControl1Change(); });

  ParamControlling()->AddPC(PageS("VisibleWelderCount"), MorvLabelS1);
  FLastActivePage = apProp;
}

// FStartWindow is set only between queueing the start and the paint that releases it, so this
// matters when the page goes away before that paint.
TffWeldersMain::~TffWeldersMain() {
  if (FStartWindow) FStartWindow->removeEventFilter(this);
}

void TffWeldersMain::SetOutlookItem(TMorvOutLookItem AItem) {
  if (AItem != FOutlookItem) FOutlookItem = AItem;
}

TffWelderQualiTree* TffWeldersMain::WelderTree() const { return FTree.data(); }

// Null when the page has no data or data of another type; the callers have to test for it.
TAllQualiData* TffWeldersMain::AllQualiData() const { return dynamic_cast<TAllQualiData*>(GetData()); }

// ------------------------------------------------------------ start

void TffWeldersMain::AfterInitEnvironment() {
  TffPropsBase::AfterInitEnvironment();
  if (GetEnvironment()) QueueStart();
}

// FStartQueued stays set, so repeated environment notices lead to one start. The timer has this
// page as its context, so it does not fire into a destroyed page.
void TffWeldersMain::QueueStart() {
  if (FStarted || FStartQueued) return;
  FStartQueued = true;
  // on the first turn of the event loop: by then the page sits in its window
  QTimer::singleShot(0, this, [this] {
    QWidget* top = window();
    // A page that is its own window, or sits in a window not yet visible, has no paint to wait for
    // here and starts directly. Otherwise the update call below asks for a paint, so that the wait
    // also ends for a window that was painted before.
    if (top && top != this && top->isVisible()) {
      // the window is shown but maybe not painted yet: the register after its (next) frame
      FStartWindow = top;
      top->installEventFilter(this);
      top->update();
      return;
    }
    StartNow();
  });
}

bool TffWeldersMain::eventFilter(QObject* AWatched, QEvent* AEvent) {
  // The filter is taken off at the first paint, so later paints cannot queue the start again. The
  // event still goes on to the base class, so the window paints as usual.
  if (AWatched == FStartWindow && AEvent->type() == QEvent::Paint) {
    FStartWindow->removeEventFilter(this);
    FStartWindow = nullptr;
    // after the turn that delivers the frame (and what else waits for it)
    QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, [this] { StartNow(); }); });
  }
  return TffPropsBase::eventFilter(AWatched, AEvent);
}

// May be called more than once: directly, after the paint and after the parse. A call that finds
// FStarted set, or no environment, does nothing.
void TffWeldersMain::StartNow() {
  TqorEnvironment* env = GetEnvironment();
  if (FStarted || !env) return;
  // 0. while start-up's parse of the file runs, the window stays usable:
  // the register follows when the parse is done. The forms are made
  // meanwhile (hidden: they show with their data)
  if (TRegisterPreparse::Running(SC_WELDER_FILE)) {
    // A further call during the parse must not register a second callback. When the parse is done
    // the flag is cleared and StartNow runs from the top, testing again whether a parse is
    // running.
    if (FWaitingForParse) return;
    FWaitingForParse = true;
    lblReadOnly->setText(PageTextOr("WQ", "wqLoadingRegister", "Loading the welder register …"));
    lblReadOnly->setVisible(true);
    TRegisterPreparse::WhenDone(this, [this] {
      FWaitingForParse = false;
      StartNow();
    });
    MakeForms();
    return;
  }
  // Set before the load, so a call that comes in while the load task runs returns at the guard
  // above. It also opens QueueCommandsUpdate, which drops requests until then.
  FStarted = true;
  MakeForms();
  // 1. the register file into the pool's register
  env->ExecuteTask(PageS("IOCenter"), PageS("TASK_LOAD_DATA"), {PageS("WelderQuali")});
  // The register is taken from the pool after the task, not from the task's result. It may be
  // null; FillTree, the show kind and RegisterShown each test for that, so the page still comes
  // up, with an empty tree.
  TMorvDataPool* pool = DataPool(env);
  TAllQualiData* reg = pool ? dynamic_cast<TAllQualiData*>(pool->AllQualiData()) : nullptr;
  // 2. the page's data
  SetData(reg);
  AfterSetData();
  // 3. the commands' module; a register read again is shown as the start
  // shows it: the tree lets go of it during the load and is filled after
  // the filter page has its criteria
  if (auto* dm = dynamic_cast<IMorvData*>(env->Obj(PageS("DMWelders")))) {
    dm->SetData(reg);
    dm->AfterSetData();
  }
  if (TDMWelders* commands = Commands()) {
    // The callbacks are kept by the command module, which does not belong to this page. The
    // guarded pointer turns them into no-ops once the page is destroyed.
    const QPointer<TffWeldersMain> page(this);
    commands->SetReloadViews(
        [page] {
          if (page && page->FTree) {
            page->FTree->SetData(nullptr);
            page->FTree->AfterSetData();
          }
        },
        [page] {
          if (page) page->ShowRegisterAgain();
        });
  }
  // 4. the tree with the welder list
  FillTree(reg);
  // MakeForms hid the tree; it appears only now that it has its rows.
  if (FTree) FTree->show();
  // 5. and 6. the hosted forms; a name nobody registered is skipped
  const bool welder = ShowForm(tabPropsWelder);
  // For the two property tabs the result of ShowForm decides whether the tab is there at all. The
  // filter form was already given its data in FillTree, so below only its existence is asked.
  // RegisterShown later narrows the qualification tab to what the selection allows.
  SetTabShown(tabPropsWelder, welder);
  SetTabShown(tabPropsQuali, ShowForm(tabPropsQuali));
  pnlRemark->setVisible(ShowForm(pnlRemark));
  SetTabShown(tabPropsFilter, HostedForm(tabPropsFilter) != nullptr);
  const bool anyTab = TabShown(tabPropsWelder) || TabShown(tabPropsQuali) || TabShown(tabPropsFilter);
  pnlProps->setVisible(anyTab);
  // The property side gets the width of the welder form and the tree the rest, but at least 200. A
  // page of 1200 with a form of 340 gives 860 and 340. A page of 500 gives 200 and 340, which is
  // more than there is, and QSplitter then shares the space out in that proportion.
  if (welder)
    if (QWidget* w = HostedForm(tabPropsWelder))
      mySplitter1->setSizes({std::max(width() - w->width(), 200), w->width()});
  // 7. the show kind: the one the register keeps
  if (const TValueData* kind = reg ? reg->ValueD(PageS("QualiDataShowKind")) : nullptr) {
    const QSignalBlocker block(cbQualiData);
    cbQualiData->setCurrentIndex(kind->GetS() == u"dskRange" ? 1 : 0);
  }
  // Writes the shown choice back, so a stored text other than the two known ones, which was shown
  // as index 0, becomes dskTest. The register's modified state is kept while doing so.
  cbQualiDataChange();
  // 8. the strip, the selection's forms and the navigation bar
  RegisterShown(reg);
  // 9. the buttons and keys
  BindButtons();
  BindKeys();
  RefreshBindings();
}

// Used by the start and by a reload. The tree gets the register's welder list, not the register
// itself, and null empties it.
void TffWeldersMain::FillTree(TAllQualiData* AReg) {
  // the filter page applies its criteria to the register ("Visible" of
  // every welder and qualification) as its data is set: before the tree is
  // filled, so that the tree's own filter pass finds them set and the
  // filter's notice finds no tree to filter a second time
  ShowForm(tabPropsFilter);
  if (FTree) {
    FTree->SetData(AReg ? AReg->GetWelders() : nullptr);
    FTree->AfterSetData();
  }
}

// The event goes out even without a register, so listeners also hear of a load that brought none.
// The strip is set first and thereby replaces the loading notice.
void TffWeldersMain::RegisterShown(TAllQualiData* AReg) {
  UpdateReadOnlyStrip();
  if (AReg) UpdateGUIDatas(AReg->GetSelDatas());
  // the navigation bar follows the alarms
  TqorEnvironment* env = GetEnvironment();
  if (IqorEventFIFO* bus = env ? env->EventFIFO() : nullptr) bus->SendEvent(EV_WELDERS_LOADED);
}

// Second half of a reload, run by the module after the tree was emptied. The register is asked
// from the pool again, since the load may have put another object there.
void TffWeldersMain::ShowRegisterAgain() {
  TMorvDataPool* pool = DataPool(GetEnvironment());
  TAllQualiData* reg = pool ? dynamic_cast<TAllQualiData*>(pool->AllQualiData()) : nullptr;
  FillTree(reg);
  RegisterShown(reg);
}

// Called while waiting for the parse and again by the real start; the flag makes the second call
// return. It is set before anything is created, so a form that could not be made is not tried
// again.
void TffWeldersMain::MakeForms() {
  TqorEnvironment* env = GetEnvironment();
  if (FFormsMade || !env) return;
  FFormsMade = true;
  // the tree
  FTree = dynamic_cast<TffWelderQualiTree*>(env->CreateObj(PageS("ffWelderTree"), this));
  if (FTree) {
    FTree->setParent(pnlTree);
    pnlTree->layout()->addWidget(FTree);
    FTree->hide();
    FWelderTreeName = env->GetName(FTree);
  }
  // the hosted forms, each into its host
  HostForm("ffWelderPropsWelder", tabPropsWelder);
  HostForm("ffWelderPropsQuali", tabPropsQuali);
  HostForm("ffWelderPropsRemark", pnlRemark);
  HostForm("ffWelderPropsFilter", tabPropsFilter);
}

// An entry in FHosted is made only on success, so a null from HostedForm means that the form is
// missing, and callers hide its tab or panel. The registry is asked first, so an unregistered name
// never reaches CreateObj.
bool TffWeldersMain::HostForm(const char* AName, QWidget* AHost) {
  TqorEnvironment* env = GetEnvironment();
  if (!env || !env->EnvObjectsRegistry().Contains(PageS(AName))) return false;
  auto* form = dynamic_cast<QWidget*>(env->CreateObj(PageS(AName), this));
  if (!form) return false;
  // shown with its data
  form->setParent(AHost);
  AHost->layout()->addWidget(form);
  form->hide();
  FHosted.insert(AHost, form);
  return true;
}

QWidget* TffWeldersMain::HostedForm(QWidget* AHost) const { return FHosted.value(AHost).data(); }

// Gives the page's current data to the form before showing it, so it does not appear empty first.
// The result says whether a form exists, not whether it has data; a form without the data
// interface is simply shown.
bool TffWeldersMain::ShowForm(QWidget* AHost) {
  QWidget* form = HostedForm(AHost);
  if (!form) return false;
  if (auto* data = dynamic_cast<IMorvData*>(form)) {
    data->SetData(GetData());
    data->AfterSetData();
  }
  form->show();
  return true;
}

// Tells whether the tab is offered in the tab bar, not whether it is the current one.
bool TffWeldersMain::TabShown(QWidget* ATab) const { return PageControl1->isTabVisible(PageControl1->indexOf(ATab)); }

// Hiding the current tab makes QTabWidget pick another and emit currentChanged, which
// PageControl1Change would take for the user's choice; the flag prevents that. The flag is not
// counted but plainly cleared at the end, so code that already holds it, such as UpdateGUIDatas,
// has to call setTabVisible directly.
void TffWeldersMain::SetTabShown(QWidget* ATab, bool AShown) {
  FSettingTab = true;
  PageControl1->setTabVisible(PageControl1->indexOf(ATab), AShown);
  FSettingTab = false;
}

// When the pool has no such action the button keeps the one it had. DoEventFIFO uses this to swap
// the action behind the list button.
void TffWeldersMain::Bind(QToolButton* AButton, const char* AAction) {
  TqorEnvironment* env = GetEnvironment();
  IActionPool* pool = env ? env->GetActionPool() : nullptr;
  QAction* action = pool ? pool->GetAction(PageS(AAction)) : nullptr;
  if (action) AButton->setDefaultAction(action);
}

void TffWeldersMain::Bind(TmyButton* AButton, const char* AAction) {
  TqorEnvironment* env = GetEnvironment();
  IActionPool* pool = env ? env->GetActionPool() : nullptr;
  // caption, enabling and picture follow the command; a click runs it
  if (QAction* action = pool ? pool->GetAction(PageS(AAction)) : nullptr) {
    // The connection below is unique, so binding the same action to the same page again does not
    // add a second call. Qt supports that for member functions but not for lambdas, so
    // FitCommandButtons has to stay a method.
    AButton->SetAction(action);
    // a caption of another language may need another width
    connect(action, &QAction::changed, this, &TffWeldersMain::FitCommandButtons, Qt::UniqueConnection);
  }
}

void TffWeldersMain::FitCommandButtons() {
  for (TmyButton* b : {btnWelderNew, btnQualiNew, btnDocEdit, btnDocDelete, btnPrint, btnSave, btnHelp}) {
    QString caption = b->Caption();
    // Drops the mnemonic marks, which are not drawn as characters, before measuring. An ampersand
    // followed by another is kept: "&Save" becomes "Save", and "R&&D" becomes "R&D", as it is
    // displayed.
    caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    // The 16 is room around the text, and no button gets narrower than 110. A caption 80 wide
    // needs 96 and gets 110; one 120 wide gets 136.
    const int needed = QFontMetrics(b->font()).horizontalAdvance(caption) + 16;
    b->setFixedWidth(std::max(110, needed));
  }
}

void TffWeldersMain::BindKeys() {
  // Without a tree nothing is bound and the flag stays clear, so a later call could still bind the
  // keys. With the flag set a second call returns, since two shortcuts on one key would be
  // ambiguous in Qt and neither would be activated.
  if (FKeysBound || !WelderTree()) return;
  FKeysBound = true;
  // keys of the list (Return and F2 open the focused qualification, Delete
  // deletes the focused row) and of the whole page (Ctrl+S saves, Ctrl+N
  // adds a welder); each runs its command only when the command is enabled
  const auto bind = [this](QWidget* AOwner, const QKeySequence& AKey, const char* ACommand, Qt::ShortcutContext AContext) {
    auto* shortcut = new QShortcut(AKey, AOwner);
    shortcut->setContext(AContext);
    // The name is copied into a string held by the lambda, which lives as long as the shortcut.
    // The environment is fetched at each key press instead of being kept.
    const QString command = PageS(ACommand);
    connect(shortcut, &QShortcut::activated, this, [this, command] {
      if (TqorEnvironment* env = GetEnvironment()) env->ExecuteTask(PageS("DMWelders"), PageS("RunCommand"), {command});
    });
  };
  // WidgetShortcut works only while this very widget has the focus, so the owner has to be the
  // inner tree and not the form around it. Return and Delete typed in a text editor elsewhere on
  // the page therefore stay with that editor.
  QWidget* tree = WelderTree()->Tree;
  bind(tree, QKeySequence(Qt::Key_Return), "acQualiEdit", Qt::WidgetShortcut);
  bind(tree, QKeySequence(Qt::Key_Enter), "acQualiEdit", Qt::WidgetShortcut);
  bind(tree, QKeySequence(Qt::Key_F2), "acQualiEdit", Qt::WidgetShortcut);
  bind(tree, QKeySequence(QKeySequence::Delete), "acWQDelete", Qt::WidgetShortcut);
  // These two work wherever the focus is inside the page, including the hosted forms.
  bind(this, QKeySequence(QKeySequence::Save), "acWQSave", Qt::WidgetWithChildrenShortcut);
  bind(this, QKeySequence(Qt::CTRL | Qt::Key_N), "acWelderAdd", Qt::WidgetWithChildrenShortcut);
}

// Needs the actions to exist in the pool, so it runs after the command module has been given its
// data. Widths are fitted after binding, because a bound action brings its own caption.
void TffWeldersMain::BindButtons() {
  const std::pair<TmyButton*, const char*> commands[] = {
      {btnWelderNew, "acWelderAdd"}, {btnQualiNew, "acQualiAdd"}, {btnDocEdit, "acQualiEdit"},
      {btnDocDelete, "acWQDelete"},  {btnSave, "acWQSave"},       {btnHelp, "acHelpManual2"},
      {btnPrint, "acWQPrint"}};
  for (const auto& [button, name] : commands) Bind(button, name);
  FitCommandButtons();
  const std::pair<QToolButton*, const char*> prints[] = {{btnPrintZeugnis, "acPrintZeugnis"},
                                                         {btnPrintWelderList, "acPrintWelderList"},
                                                         {btnPrintOperatorList, "acPrintOperatorList"}};
  for (const auto& [button, name] : prints) {
    Bind(button, name);
    // the printouts show their short caption beside their picture
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Undoes the fixed width from SpeedButton so that the caption has room; the height stays at
    // 26.
    button->setMinimumWidth(0);
    button->setMaximumWidth(QWIDGETSIZE_MAX);
  }
  for (QToolButton* b : {btnPrintZeugnis, btnPrintWelderList, btnPrintOperatorList, btnShowTimeTable}) {
    QAction* a = b->defaultAction();
    // A printing button has no default action when the pool did not know its name; it then keeps
    // its plain look.
    if (!a) continue;
    b->setToolTip(a->text());
    // a command without a small picture shows its whole caption
    if (a->icon().isNull()) {
      b->setToolButtonStyle(Qt::ToolButtonTextOnly);
      b->setMinimumWidth(0);
      b->setMaximumWidth(QWIDGETSIZE_MAX);
    }
  }
}

void TffWeldersMain::UpdateReadOnlyStrip() {
  const QString why = WelderRegisterReadOnlyReason(AllQualiData());
  lblReadOnly->setText(why);
  lblReadOnly->setVisible(!why.isEmpty());
}

// ------------------------------------------------------------ the controls

void TffWeldersMain::cbQualiDataChange() {
  TAllQualiData* reg = AllQualiData();
  if (!reg) return;
  TValueData* kind = reg->ValueD(PageS("QualiDataShowKind"));
  if (!kind) return;
  const QString text = cbQualiData->currentIndex() == 1 ? PageS("dskRange") : PageS("dskTest");
  // Returns before touching the value when nothing changes, so choosing the same entry again sets
  // off no notices.
  if (kind->GetS() == text) return;
  // what the tree shows is no change of the register
  const bool modified = reg->GetModified();
  kind->SetValue(text);
  // Only a flag that was clear before is cleared again. With unsaved edits it stays set, and the
  // question on closing still comes.
  if (!modified) reg->SetModified(false);
}

void TffWeldersMain::CaptBarFocusedChanged(TmyCaptionBarItem* AItem) {
  if (!AItem) return;
  // The tag of the caption item is itself the norm stored in the view state. DoEventFIFO goes the
  // other way and finds the item by that tag.
  if (auto* env = dynamic_cast<IMorvPrintEnvironment*>(GetEnvironment()))
    env->GUIViewStates().WelderViewState().SetWorldNorm(AItem->sTag());
}

void TffWeldersMain::PageControl1Change() {
  // Only switches by the user are remembered. Both property tabs count as apProp, since
  // UpdateGUIDatas chooses between them by the selection.
  if (FSettingTab) return;
  QWidget* tab = PageControl1->currentWidget();
  if (tab == tabPropsFilter)
    FLastActivePage = apFilter;
  else if (tab == tabPropsWelder || tab == tabPropsQuali)
    FLastActivePage = apProp;
}

void TffWeldersMain::UpdateGUIDatas(TSelectionList* ASelection) {
  TffPropsBase::UpdateGUIDatas(ASelection);
  const TEditProps props = TMorvEditPropsCalcer::CalcWelder(ASelection);
  FSettingTab = true;
  const bool quali = props.State.Contains(etVisQuali);
  // a tab whose form is missing stays hidden
  const bool hasQualiForm = FStarted && HostedForm(tabPropsQuali);
  PageControl1->setTabVisible(PageControl1->indexOf(tabPropsQuali), quali && hasQualiForm);
  // Has to come after the visibility was set, as it asks which tabs are shown. Someone who last
  // used the filter stays there while rows are selected. Otherwise the qualification tab wins over
  // the welder tab, so a user on the welder tab is taken to the qualification once one is
  // selected. If neither is shown, the current tab is left alone.
  if (FLastActivePage == apProp) {
    if (TabShown(tabPropsQuali))
      PageControl1->setCurrentWidget(tabPropsQuali);
    else if (TabShown(tabPropsWelder))
      PageControl1->setCurrentWidget(tabPropsWelder);
  } else if (TabShown(tabPropsFilter)) {
    PageControl1->setCurrentWidget(tabPropsFilter);
  }
  FSettingTab = false;
}

void TffWeldersMain::RefreshBindings() {
  UpdateGUIData();
  TAllQualiData* reg = AllQualiData();
  TWelder* welder = reg ? reg->ActiveWelder() : nullptr;
  // A missing welder, a missing picture or empty picture data all lead to Clear, so the photo of
  // the previously active welder does not remain.
  auto* pic = welder ? dynamic_cast<TPicData*>(welder->DataD(PageS("Pic1"))) : nullptr;
  if (pic && pic->Data() && !pic->Data()->GetS().isEmpty())
    iPhoto->LoadfromString(pic->Data()->GetS(), pic->Kind() ? pic->Kind()->GetS() : QString());
  else
    iPhoto->Clear();
}

void TffWeldersMain::acToDoExecute() {
  TqorEnvironment* env = GetEnvironment();
  // An unregistered dialog makes the command do nothing.
  if (!env || !env->EnvObjectsRegistry().Contains(PageS("ffWelderQualiToDoDlg"))) return;
  TObject* dlg = env->CreateObj(PageS("ffWelderQualiToDoDlg"), nullptr);
  if (auto* data = dynamic_cast<IMorvData*>(dlg)) {
    data->SetData(GetData());
    data->AfterSetData();
  }
  // The dialog is made without an owner. As a widget it deletes itself when closed, and show
  // returns at once although the window is modal. Anything else cannot be shown and is deleted
  // here.
  if (auto* widget = dynamic_cast<QWidget*>(dlg)) {
    widget->setWindowModality(Qt::ApplicationModal);
    widget->setAttribute(Qt::WA_DeleteOnClose);
    widget->show();
  } else {
    delete dlg;
  }
}

// ------------------------------------------------------------ events and texts

void TffWeldersMain::DoEventFIFO(IqorEvent& AEvent) {
  TffPropsBase::DoEventFIFO(AEvent);
  if (AEvent.GetTyp() != EV_WELDER_VIEW_STATE_CHANGED) return;
  auto* env = dynamic_cast<IMorvPrintEnvironment*>(GetEnvironment());
  // Without a print environment this is false and the ordinary welder list is bound.
  const bool other = env && env->GUIViewStates().WelderViewState().WorldNorm() == u"X";
  Bind(btnPrintWelderList, other ? "acPrintOtherList" : "acPrintWelderList");
  // setDefaultAction gives the button the action's own tooltip, so the text is set again after
  // each rebinding.
  if (QAction* a = btnPrintWelderList->defaultAction()) btnPrintWelderList->setToolTip(a->text());
  // the tab follows a norm set elsewhere
  if (env)
    if (TmyCaptionBarItem* item = CaptBar->ItembyTag(env->GUIViewStates().WelderViewState().WorldNorm());
        item && item != CaptBar->FocusedItem()) {
      // Without the block, focusing the item would call CaptBarFocusedChanged and write back the
      // norm that has just been read.
      const QSignalBlocker block(CaptBar);
      CaptBar->SetFocusedItem(item);
    }
}

void TffWeldersMain::DoObserverUpdateObj(const QString& ANotice, TObject* AObj) {
  TffPropsBase::DoObserverUpdateObj(ANotice, AObj);
  if (ANotice == u"&ObsPropertyDataChanged") {
    if (TAllQualiData* reg = AllQualiData()) UpdateGUIDatas(reg->GetSelDatas());
    // what the commands may do follows the rows selected ("Edit" and the
    // certificate need a qualification)
    QueueCommandsUpdate();
  } else if (ANotice == u"&ObsWelderActivated") {
    // Another active welder means another photo, whereas the selection notice above only concerns
    // tabs and commands.
    RefreshBindings();
    QueueCommandsUpdate();
  }
}

void TffWeldersMain::ValueChanged(TValueData* AValue) {
  TffPropsBase::ValueChanged(AValue);
  QueueCommandsUpdate();
}

void TffWeldersMain::QueueCommandsUpdate() {
  // Many requests in one turn of the event loop end in a single AL2Update: ten changed values
  // queue one timer, and the other nine return here.
  if (FCommandsUpdateQueued || !FStarted) return;
  FCommandsUpdateQueued = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the update runs, so a change caused by the update itself can queue another
    // one instead of being lost.
    FCommandsUpdateQueued = false;
    if (TDMWelders* dm = Commands()) dm->AL2Update();
  });
}

// Looked up by name on each call and not stored, so the page holds no pointer to a module it does
// not own. Null before the module exists.
TDMWelders* TffWeldersMain::Commands() const {
  TqorEnvironment* env = GetEnvironment();
  return env ? dynamic_cast<TDMWelders*>(env->Obj(PageS("DMWelders"))) : nullptr;
}

bool TffWeldersMain::CanCloseForm() {
  // event 60, the question for a changed writable register, Yes saves
  // through the safe save; never raises
  return Documents().CloseQuery(AllQualiData(), FMsgAskSave, GetEnvironment());
}

void TffWeldersMain::InitImages(IImages* AImages) {
  TffPropsBase::InitImages(AImages);
  if (!AImages) return;
  // the commands' own pictures replace these once the buttons are bound
  TMorvLook::InitCommandButtonImages(
      AImages, {{btnWelderNew, "User_Add"}, {btnQualiNew, "Doc_Add"}, {btnDocEdit, "Doc_Edit"},
                {btnDocDelete, "Doc_Delete"}, {btnPrint, "MenuIcon_print"}, {btnSave, "Doc_Save"},
                {btnHelp, "MenuIcon_help"}});
  // The picture goes to the action, from which the time table button takes it. An index that is
  // not valid in the list leaves the action without an icon, and BindButtons then shows its text.
  const int i = AImages->GetImageIndex(TImageListType::ltSmall, PageS("MenuIcon_table_delay"));
  if (TmyImageList* list = AImages->WorkImageList(TImageListType::ltSmall, true); list && list->ValidIndex(i))
    acToDo->setIcon(list->Icon(i));
}

void TffWeldersMain::InitLang() {
  TffPropsBase::InitLang();
  // Put together here because CanCloseForm hands this text over as it is; it follows the language
  // only through this method.
  FMsgAskSave = PageTextOr("WQ", "wMsg1", "The welder register has been changed.") + PageS("\r\r") +
                PageTextOr("Common", "coAskLastChanges", "Letzte Änderungen speichern?");
  acToDo->setText(PageTextOr("WQ", "wqTimeTable", "Show Time table"));
  btnShowTimeTable->setToolTip(acToDo->text());
  lblCountWelder->setText(PageTextOr("WQ", "wqCountWelders", "Anzahl Schweißer") + u':');
  // One language text holds both entries, separated by a semicolon. "A;B;C" gives A and B, while a
  // text without a semicolon leaves the existing entries in place.
  const QStringList kinds = PageTextOr("WQ", "wqShowData", "Zeige Prüfdaten;Zeige Geltungsbereich").split(u';');
  // Remembered before clear resets the selection, so a change of language keeps the choice. An
  // index of -1 becomes 0.
  const int index = cbQualiData->currentIndex() < 0 ? 0 : cbQualiData->currentIndex();
  if (kinds.size() >= 2) {
    const QSignalBlocker block(cbQualiData);
    cbQualiData->clear();
    cbQualiData->addItems(kinds.mid(0, 2));
    cbQualiData->setCurrentIndex(index);
  }
  PageControl1->setTabText(PageControl1->indexOf(tabPropsWelder), PageTextOr("New", "xlT_Welder", "Welder"));
  PageControl1->setTabText(PageControl1->indexOf(tabPropsQuali), PageTextOr("New", "xlT_Quali", "Qualification"));
  PageControl1->setTabText(PageControl1->indexOf(tabPropsFilter), PageTextOr("New", "xlT_Search_Filter", "Filter"));
  Label1->setText(PageTextOr("Common", "coRemark", "Remark") + u':');
  // the commands' captions (a bound command brings its own)
  const std::tuple<TmyButton*, const char*, const char*, const char*> captions[] = {
      {btnWelderNew, "Actions", "acwqNewWelder", "New welder"},
      {btnQualiNew, "Actions", "acwqNewQuali", "New qualification"},
      {btnDocEdit, "Actions", "acEdit", "Edit"},
      {btnDocDelete, "Actions", "acDelete", "Delete"},
      {btnPrint, "New", "xlACPrint", "Print"},
      {btnSave, "Actions", "acSave", "Save"},
      {btnHelp, "Actions", "acHelp", "Help"}};
  for (const auto& [button, section, id, fallback] : captions)
    if (!button->Action()) button->SetCaption(PageTextOr(section, id, fallback));
  // Has to follow the captions, since the widths are measured from them.
  FitCommandButtons();
  if (TmyCaptionBarItem* other = CaptBar->ItembyTag(PageS("X"))) other->SetCaption(PageTextOr("New", "xlT_Other", "Other"));
  if (QAction* a = btnPrintWelderList->defaultAction()) btnPrintWelderList->setToolTip(a->text());
}

// The names are the ones CreateObj is called with, so "ffWelderTree" has to match the name in
// MakeForms. The page is registered as "ffWelderMain", while its widget's object name is
// "ffWeldersMain". Names already present are skipped, so calling this twice adds nothing.
void registerWelderPage() {
  TqorEnvObjects& objects = EnvObjects();
  if (!objects.Contains(PageS("ffWelderTree"))) objects.Add(PageS("ffWelderTree"), EnvClass<TffWelderQualiTree>(), -1);
  if (!objects.Contains(PageS("ffWelderMain"))) objects.Add(PageS("ffWelderMain"), EnvClass<TffWeldersMain>(), 9);
}

}  // namespace morv
