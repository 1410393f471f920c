/*
 * Builds the cost page and joins its parts: actions feed the buttons, buttons queue commands, and
 * commands hand documents back to the page. A document arrives through InitNewCostData, which
 * recalculates it before the trees see it, and leaves through FreeCostData, which detaches the
 * trees before the document is closed. Reloading is the one followed by the other, with the file
 * name saved in between. The page state that copy and delete depend on (visible tab, focused
 * column, number of calculations) is gathered in UpdateActions, which runs after each queued
 * command and on tab and focus changes.
 */
#include "costui/CostCalcMain.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/Dpi.h"
#include "controls/tree/VTree.h"
#include "cost/CostData.h"
#include "costui/CCResults.h"
#include "costui/CostCalcTree.h"
#include "data/catalogue/Matrix.h"
#include "framework/ActionPool.h"
#include "framework/Images.h"
#include "controls/ImageList.h"
#include "lang/Lingua.h"
#include "views/Events.h"
#include "views/PageKeys.h"
#include "views/documents/DocumentService.h"
#include "views/lookup/LookUpDlg.h"

namespace morv {

namespace {

// An empty look-up result counts as a missing text, so the English fallback passed by the caller
// stands in.
QString TextOr(const char* ASection, const char* AId, const QString& AFallback) {
  const QString t = Lingua().Text(QString::fromLatin1(ASection), QString::fromLatin1(AId));
  return t.isEmpty() ? AFallback : t;
}

// The default action supplies text, icon and enabled state, and the button follows its later
// changes. InitLang, InitImages and UpdateActions therefore set the actions and leave the buttons
// alone.
QToolButton* BigButton(QWidget* AParent, const char* AName, QAction* AAction) {
  auto* b = new QToolButton(AParent);
  b->setObjectName(QString::fromLatin1(AName));
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setAutoRaise(true);
  b->setIconSize(QSize(32, 32));
  b->setFixedSize(110, 71);
  b->setDefaultAction(AAction);
  return b;
}

// A tab that a form fills.
QWidget* FilledTab(QWidget* AParent, const char* AName) {
  auto* tab = new QWidget(AParent);
  tab->setObjectName(QString::fromLatin1(AName));
  // The constructor later fetches this layout through layout() to add the form, so a tab has to be
  // made here before its form.
  auto* l = new QVBoxLayout(tab);
  l->setContentsMargins(0, 0, 0, 0);
  return tab;
}

}  // namespace

// The order matters: actions come before the buttons that take them, the look-up panel before the
// editing tree that is given it, and both trees before the first document is made at the end.
TffCostCalcMain::TffCostCalcMain(QWidget* AParent) : TffBaseMain(AParent) {
  setObjectName(QStringLiteral("ffCostCalcMain"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // These captions hold until InitLang at the end of the constructor replaces them.
  acNewAll = MakeAction("acNewAll", QStringLiteral("New"));
  acOpen = MakeAction("acOpen", QStringLiteral("Open"));
  acSave = MakeAction("acSave", QStringLiteral("Save"));
  acSaveas = MakeAction("acSaveas", QStringLiteral("Save as"));
  acNewCalc = MakeAction("acNewCalc", QStringLiteral("New calculation"));
  acCopyCalc = MakeAction("acCopyCalc", QStringLiteral("Copy"));
  acDeleteCalc = MakeAction("acDeleteCalc", QStringLiteral("Delete"));
  acHelp = MakeAction("acHelp", QStringLiteral("Help"));
  acExport = MakeAction("acExport", QStringLiteral("Export"));
  acPrint = MakeAction("acPrint", QStringLiteral("Print"));
  // Each trigger goes through Queue, whether it came from a button, the save menu or the page key.
  connect(acNewAll, &QAction::triggered, this, [this] { Queue(&TffCostCalcMain::RunNew); });
  connect(acOpen, &QAction::triggered, this, [this] { Queue(&TffCostCalcMain::RunOpen); });
  connect(acSave, &QAction::triggered, this, [this] { Queue(&TffCostCalcMain::RunSave); });
  connect(acSaveas, &QAction::triggered, this, [this] { Queue(&TffCostCalcMain::RunSaveAs); });
  connect(acNewCalc, &QAction::triggered, this, [this] { Queue(&TffCostCalcMain::RunNewCalc); });
  connect(acCopyCalc, &QAction::triggered, this, [this] { Queue(&TffCostCalcMain::RunCopyCalc); });
  connect(acDeleteCalc, &QAction::triggered, this, [this] { Queue(&TffCostCalcMain::RunDeleteCalc); });
  connect(acHelp, &QAction::triggered, this, [this] { Queue(&TffCostCalcMain::RunHelp); });
  connect(acExport, &QAction::triggered, this, [this] { Queue(&TffCostCalcMain::RunExport); });
  connect(acPrint, &QAction::triggered, this, [this] { Queue(&TffCostCalcMain::RunPrint); });
  // Ctrl+P prints while the page is shown, wherever the focus is in the window
  AddPageKey(this, QStringLiteral("keyPrint"), QKeySequence::Print, [this] { acPrint->trigger(); });

  // the button bar
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("pnlButtons"));
  // Tall enough for the buttons, which are fixed at 71 pixels, as the layout has no margin above
  // or below.
  bar->setFixedHeight(72);
  bar->setAutoFillBackground(true);
  bar->setStyleSheet(QStringLiteral("#pnlButtons { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                    "stop:0 #FFFFFF, stop:1 #DDE4EE); }"));
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(2, 0, 2, 0);
  // room between the save button's menu arrow and the next button
  barLayout->setSpacing(6);
  btnDocNew = BigButton(bar, "btnDocNew", acNewAll);
  btnDocEdit = BigButton(bar, "btnDocEdit", acOpen);
  btnSave = BigButton(bar, "btnSave", acSave);
  auto* saveMenu = new QMenu(btnSave);
  saveMenu->setObjectName(QStringLiteral("pmSave"));
  saveMenu->addAction(acSave);
  saveMenu->addAction(acSaveas);
  btnSave->setMenu(saveMenu);
  // Splits the button: a click on its face runs acSave, the default action, while the arrow opens
  // the menu with both save commands.
  btnSave->setPopupMode(QToolButton::MenuButtonPopup);
  btnCalcNew = BigButton(bar, "btnCalcNew", acNewCalc);
  btnCalcCopy = BigButton(bar, "btnCalcCopy", acCopyCalc);
  btnCalcDelete = BigButton(bar, "btnCalcDelete", acDeleteCalc);
  btnExport = BigButton(bar, "btnExport", acExport);
  btnPrint = BigButton(bar, "btnPrint", acPrint);
  btnHelp = BigButton(bar, "btnHelp", acHelp);
  for (QToolButton* b :
       {btnDocNew, btnDocEdit, btnSave, btnCalcNew, btnCalcCopy, btnCalcDelete, btnExport, btnPrint, btnHelp})
    barLayout->addWidget(b);
  barLayout->addStretch(1);
  layout->addWidget(bar);

  // the tabs with the two trees, the side panel beside them
  Splitter = new QSplitter(Qt::Horizontal, this);
  Splitter->setObjectName(QStringLiteral("Splitter"));
  Splitter->setChildrenCollapsible(false);
  PC = new QTabWidget(Splitter);
  PC->setObjectName(QStringLiteral("PC"));
  PC->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 150px; height: 25px; }"));
  TabOverview = FilledTab(PC, "TabOverview");
  TabCalc = FilledTab(PC, "TabCalc");
  PC->addTab(TabOverview, QStringLiteral("Results"));
  PC->addTab(TabCalc, QStringLiteral("Calculation"));
  PageProp = new QTabWidget(Splitter);
  PageProp->setObjectName(QStringLiteral("PageProp"));
  TabLookup = FilledTab(PageProp, "TabLookup");
  PageProp->addTab(TabLookup, QStringLiteral("Selection"));
  Splitter->addWidget(PC);
  Splitter->addWidget(PageProp);
  // Extra width goes to the tabs on the left; the side panel keeps its width when the page grows.
  Splitter->setStretchFactor(0, 1);
  Splitter->setStretchFactor(1, 0);
  Splitter->setSizes({900, ScaleDPI(this, 289)});
  layout->addWidget(Splitter, 1);

  // step 2: the look-up side panel
  fccLookUp = new TffLookUpDlg(TabLookup);
  fccLookUp->setObjectName(QStringLiteral("fccLookUp"));
  fccLookUp->SetLayout(layWPS);
  TabLookup->layout()->addWidget(fccLookUp);
  fccLookUp->show();
  SetLookupDlg(fccLookUp);

  // step 3: the editing tree on the catalogue "CostCalc"
  foCalcTree = new TffCoastCalcTree(TabCalc);
  TabCalc->layout()->addWidget(foCalcTree);
  TMatrix* m = MatrixList().GetMatrix(CostCalcMatrixName());
  // Without the catalogue the tree is given a null root instead of the page failing here.
  foCalcTree->LoadMatrix(m ? m->Root() : nullptr, QStringLiteral("EA"));
  foCalcTree->SetLookup(fccLookUp);
  foCalcTree->SetLookupDlg(fccLookUp);
  foCalcTree->OnFocusChanged = [this](QObject*) { UpdateActions(); };
  foCalcTree->show();

  // step 4: the results tree
  foResultTree = new TffCCResults(TabOverview);
  TabOverview->layout()->addWidget(foResultTree);
  foResultTree->show();

  // Copy and delete apply to the editing tab, so switching tabs changes whether they are enabled.
  connect(PC, &QTabWidget::currentChanged, this, [this](int) { UpdateActions(); });

  // step 5
  InitLang();
  FCommands.NewCostCalc();
  PC->setCurrentWidget(TabOverview);
  UpdateActions();
}

TffCostCalcMain::~TffCostCalcMain() {
  // both trees let go of the document before it is freed
  foCalcTree->OnFocusChanged = nullptr;
  FreeCostData();
}

QAction* TffCostCalcMain::MakeAction(const char* AName, const QString& ACaption) {
  auto* a = new QAction(ACaption, this);
  a->setObjectName(QString::fromLatin1(AName));
  return a;
}

// The timer has the page as its context object, so a command still waiting when the page is
// destroyed is dropped. The actions are refreshed afterwards because a command may have changed
// the document or its calculations.
void TffCostCalcMain::Queue(void (TffCostCalcMain::*ACommand)()) {
  QTimer::singleShot(0, this, [this, ACommand] {
    (this->*ACommand)();
    UpdateActions();
  });
}

void TffCostCalcMain::InitImages(IImages* AImages) {
  TffBaseMain::InitImages(AImages);
  // Without an image source the actions keep the icons they have.
  if (!AImages) return;
  const std::pair<QAction*, const char*> images[] = {
      {acNewAll, "Doc_Add"},         {acOpen, "Doc_Edit"},       {acSave, "Doc_Save"},
      {acSaveas, "Doc_Save"},        {acNewCalc, "calculation_add"}, {acDeleteCalc, "calculation_delete"},
      {acCopyCalc, "Doc_Copy"},      {acExport, "Doc_Export"},   {acPrint, "MenuIcon_print"},
      {acHelp, "help"}};
  // the big list for the buttons; the action's icon carries it to the save menu too
  TmyImageList* big = AImages->WorkImageList(TImageListType::ltBig, true);
  for (const auto& [action, name] : images) {
    const int i = AImages->GetImageIndex(TImageListType::ltBig, QString::fromLatin1(name));
    // A picture missing from the list clears the icon, leaving the button with its text.
    action->setIcon(big && big->ValidIndex(i) ? big->Icon(i) : QIcon());
  }
}

void TffCostCalcMain::InitActions(IActionPool* APool) {
  TffBaseMain::InitActions(APool);
  // Held in a QPointer, which turns null by itself if the action is deleted elsewhere.
  FHelp = APool ? APool->GetAction(QStringLiteral("acHelpManual2")) : nullptr;
}

// Can be repeated at any time after the actions exist; the tabs, the panel and the trees are each
// checked, and texts that depend on the calculations come last.
void TffCostCalcMain::InitLang() {
  TffBaseMain::InitLang();
  acNewAll->setText(TextOr("Actions", "acNew", QStringLiteral("New")));
  acOpen->setText(TextOr("Actions", "acOpen", QStringLiteral("Open")));
  acSave->setText(TextOr("Actions", "acSave", QStringLiteral("Save")));
  acSaveas->setText(TextOr("Actions", "acSaveAs", QStringLiteral("Save as")));
  acNewCalc->setText(TextOr("Actions", "acNewCalc", QStringLiteral("New calculation")));
  acCopyCalc->setText(TextOr("Actions", "acCopy", QStringLiteral("Copy")));
  acDeleteCalc->setText(TextOr("Actions", "acDelete", QStringLiteral("Delete")));
  acHelp->setText(TextOr("Actions", "acHelp", QStringLiteral("Help")));
  acExport->setText(TextOr("Actions", "acCostExport", QStringLiteral("Export")));
  acPrint->setText(TextOr("Actions", "acPrint", QStringLiteral("Print")));
  if (PC) {
    PC->setTabText(PC->indexOf(TabOverview), TextOr("CostCalc", "ccResult", QStringLiteral("Results")));
    PC->setTabText(PC->indexOf(TabCalc), TextOr("CostCalc", "ccCalc", QStringLiteral("Calculation")));
    PageProp->setTabText(PageProp->indexOf(TabLookup), TextOr("Common", "coSelection", QStringLiteral("Selection")));
  }
  FChangedText = TextOr("CostCalc", "ccChanged", QStringLiteral("The cost calculation has been changed."));
  FAskText = TextOr("Common", "coAskLastChanges", QStringLiteral("Do you want to save the changes?"));
  if (fccLookUp) fccLookUp->InitLang();
  if (foCalcTree) foCalcTree->InitLang();
  if (foResultTree) foResultTree->InitLang();
  RetitleColumns();
}

void TffCostCalcMain::RetitleColumns() {
  TAllCostData* data = CostData();
  if (!data || !foCalcTree) return;
  for (int i = 0; i < data->Calcs()->GetCount(); ++i) foCalcTree->UpdateColumnText(data->Calcs()->GetItems(i));
}

void TffCostCalcMain::DoEventFIFO(IqorEvent& AEvent) {
  TffBaseMain::DoEventFIFO(AEvent);
  if (AEvent.GetTyp() == EV_SETTINGS_CHANGED) {
    // the currency and the unit system of the options: new headings and units
    InitLang();
    // The cells read their texts while painting, so a repaint is enough to show the new units.
    foCalcTree->Tree->viewport()->update();
  }
}

bool TffCostCalcMain::CanCloseForm() { return FCommands.CanCloseForm(); }

TAllCostData* TffCostCalcMain::CostData() const { return dynamic_cast<TAllCostData*>(FCostData.get()); }

// The document held before is overwritten here, not closed, so FreeCostData has to run first, as
// ReloadCostData does. Given none, it stores that and leaves the trees as they are.
void TffCostCalcMain::InitNewCostData(TAllCostData* ADocument) {
  FCostData = ADocument;
  if (!ADocument) return;
  // Calculated before the trees are attached, so their first painting shows finished results and
  // they need not follow each value being written.
  ADocument->Calc();
  foCalcTree->SetData(ADocument->Calcs());
  // a first column is focused, so that copy and delete know their calculation
  if (foCalcTree->Tree->Header()->Count() > 1) foCalcTree->Tree->SetFocusedColumn(1);
  foResultTree->SetCostData(ADocument);
  foResultTree->InitLang();
  // Comes after the calculation and the attaching of the trees, so that a change mark set by them
  // does not bring up the close question for an untouched document.
  ADocument->SetModified(false);
  // another program's change, taken at a save: the page shows the file
  // read again, once the save's event has returned
  Documents().SetReloader(ADocument, [this] { QTimer::singleShot(0, this, [this] { ReloadCostData(); }); });
  UpdateActions();
}

void TffCostCalcMain::ReloadCostData() {
  TAllCostData* doc = CostData();
  if (!doc) return;
  // Copied first, because the document may no longer exist once FreeCostData has closed it.
  const QString file = doc->FileName();
  FreeCostData();
  TAllCostData* fresh = file.isEmpty() ? nullptr : costcmd::Open(file, GetEnvironment());
  // A document without a file, or a file that cannot be opened, is replaced by a new document, so
  // the page is not left empty.
  InitNewCostData(fresh ? fresh : costcmd::New());
}

void TffCostCalcMain::FreeCostData() {
  foCalcTree->SetData(nullptr);
  foResultTree->SetCostData(nullptr);
  // The pointer is taken before the page's own reference is cleared, since CostData reads that
  // reference; closing comes last, when neither tree nor page refers to the document.
  TAllCostData* doc = CostData();
  FCostData = nullptr;
  costcmd::Close(doc);
}

void TffCostCalcMain::UpdateActions() {
  const bool calcTab = PC && PC->currentWidget() == TabCalc;
  TAllCostData* data = CostData();
  // True implies that a document is held, which lets the delete line below read its list without
  // another check.
  const bool focused = calcTab && data && foCalcTree->ActiveColData();
  acCopyCalc->setEnabled(focused);
  // The last calculation cannot be deleted from here: with two calculations and a focused column
  // both commands are enabled, with one only copy is, and on the results tab neither.
  acDeleteCalc->setEnabled(focused && data->Calcs()->GetCount() > 1);
}

}  // namespace morv
