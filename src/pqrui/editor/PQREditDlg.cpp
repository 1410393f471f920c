/*
 * Builds the window of one PQR and ties its parts to the bound record. The constructor creates the
 * bar, head, scope tree and side tabs once, and SetPQR then points them at a PQR, at another one,
 * or at none. Two observers on three values of the PQR drive the documents tab and the state of
 * the scope rows, so SetPQR has to sign them off before it binds anew. The environment arrives
 * later than the widgets: AfterInitEnvironment hands it to the embedded forms and only then gives
 * the scope buttons their actions.
 */
#include "pqrui/editor/PQREditDlg.h"

#include <QAction>
#include <QHBoxLayout>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/Dpi.h"
#include "controls/ImageList.h"
#include "data/DocUtils.h"
#include "data/io/DataPaths.h"
#include "data/io/MorvIO.h"
#include "data/io/SafeSave.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ValueData.h"
#include "framework/ActionPool.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "framework/Images.h"
#include "framework/StringUtils.h"
#include "lang/DataPool.h"
#include "lang/dialogs/MorvDialogs.h"
#include "pqr/PQRData.h"
#include "pqrui/DMPQR.h"
#include "views/Events.h"
#include "pqrui/page/PQRHeader.h"
#include "pqrui/page/PQRRows.h"
#include "pqrui/editor/PQRScopeTreeA.h"
#include "pqrui/editor/PQRTakeOver.h"
#include "pqrui/PQRUiTexts_p.h"
#include "procedures/WPSData.h"
#include "views/docfolder/MorvDocs.h"
#include "views/lookup/LookUpDlg.h"

namespace morv {

using pqrui::PqrText;
using pqrui::PqrTextN;

namespace {

// The size is fixed so that the buttons stay equal however long the caption is that an action
// gives them later.
QToolButton* PqrWinButton(QWidget* AParent, const char* AName) {
  auto* b = new QToolButton(AParent);
  b->setObjectName(QString::fromLatin1(AName));
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setAutoRaise(true);
  b->setIconSize(QSize(32, 32));
  b->setFixedSize(110, 68);
  return b;
}

// The tab gets its layout here because the constructor adds the embedded form through
// tab->layout(); the zero margins let that form fill the tab.
QWidget* PqrFilledTab(QWidget* AParent, const char* AName) {
  auto* tab = new QWidget(AParent);
  tab->setObjectName(QString::fromLatin1(AName));
  auto* l = new QVBoxLayout(tab);
  l->setContentsMargins(0, 0, 0, 0);
  return tab;
}

// A null row and a row without the named value both read as an empty text, so callers need only
// test the text.
QString PqrRowText(const TBaseData* ARow, const char* AName) {
  const TValueData* v = ARow ? ARow->ValueD(QString::fromLatin1(AName)) : nullptr;
  return v ? v->GetS() : QString();
}

}  // namespace

TffPQREditDlg::TffPQREditDlg(QWidget* AParent) : TffBase(AParent) {
  setObjectName(QStringLiteral("ffPQREditDlg"));
  setWindowTitle(QStringLiteral("PQR"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // 1. the button bar
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("pnlButtons"));
  bar->setFixedHeight(72);
  bar->setStyleSheet(QStringLiteral("#pnlButtons { background: white; }"));
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(2, 2, 2, 2);
  btnDocNew = PqrWinButton(bar, "btnDocNew");
  btnDocCopy = PqrWinButton(bar, "btnDocCopy");
  btnDocDelete = PqrWinButton(bar, "btnDocDelete");
  btnExit = PqrWinButton(bar, "btnExit");
  btnHelp = PqrWinButton(bar, "btnHelp");
  for (QToolButton* b : {btnDocNew, btnDocCopy, btnDocDelete, btnExit, btnHelp}) barLayout->addWidget(b);
  barLayout->addStretch(1);
  acPQRClose = new QAction(QStringLiteral("Close"), this);
  acPQRClose->setObjectName(QStringLiteral("acPQRClose"));
  connect(acPQRClose, &QAction::triggered, this, [this] { acPQRCloseExecute(); });
  // From here the button takes its text and icon from the action, which is why InitLang and
  // InitImages set them on acPQRClose and not on btnExit.
  btnExit->setDefaultAction(acPQRClose);
  layout->addWidget(bar);

  // 2. the head
  auto* head = new QWidget(this);
  head->setObjectName(QStringLiteral("pnlHeader"));
  head->setMinimumHeight(89);
  auto* hl = new QVBoxLayout(head);
  hl->setContentsMargins(0, 0, 0, 0);
  fo_PQRHeader = new TffPQRHeader(head);
  fo_PQRHeader->SetisForList(false);
  // The head only raises the request; the question, the reading of the file and the messages are
  // all in WPS2PQR.
  fo_PQRHeader->OnTakeOverWPS = [this] { WPS2PQR(); };
  hl->addWidget(fo_PQRHeader);
  layout->addWidget(head);

  // 3. the scopes, the side tabs
  Splitter = new QSplitter(Qt::Horizontal, this);
  Splitter->setObjectName(QStringLiteral("Splitter"));
  Splitter->setChildrenCollapsible(false);
  PageControl2 = new QTabWidget(Splitter);
  PageControl2->setObjectName(QStringLiteral("PageControl2"));
  TabScope = PqrFilledTab(PageControl2, "TabScope");
  PageControl2->addTab(TabScope, QString());
  fo_ScopeTreeA = new TffPQRScopeTreeA(TabScope);
  TabScope->layout()->addWidget(fo_ScopeTreeA);
  // The view belongs to PQRScopeViewMatrix and is the same object for each PQR window. Without the
  // catalogue it is null and nothing is loaded.
  if (TMatrix* view = PQRScopeViewMatrix()) fo_ScopeTreeA->LoadMatrix(view->Root(), QStringLiteral("E"));
  PageControlRight = new QTabWidget(Splitter);
  PageControlRight->setObjectName(QStringLiteral("PageControlRight"));
  TabLookup = PqrFilledTab(PageControlRight, "TabLookup");
  TabDocs = PqrFilledTab(PageControlRight, "TabDocs");
  PageControlRight->addTab(TabLookup, QString());
  PageControlRight->addTab(TabDocs, QString());
  Splitter->addWidget(PageControl2);
  Splitter->addWidget(PageControlRight);
  // Width gained by a resize goes to the scopes (stretch 1), while the side tabs (stretch 0) keep
  // theirs.
  Splitter->setStretchFactor(0, 1);
  Splitter->setStretchFactor(1, 0);
  Splitter->setSizes({700, ScaleDPI(this, 289)});
  layout->addWidget(Splitter, 1);

  // 4. the look-up panel
  fo_LookupA = new TffLookUpDlg(TabLookup);
  fo_LookupA->setObjectName(QStringLiteral("fo_LookupA"));
  fo_LookupA->SetLayout(layPQR);
  TabLookup->layout()->addWidget(fo_LookupA);
  SetLookupDlg(fo_LookupA);
  fo_ScopeTreeA->SetLookup(fo_LookupA);
  fo_ScopeTreeA->OnFocusChanged = [this](QObject*) { UpdateCommands(); };
  fo_ScopeTreeA->SetLookupDlg(fo_LookupA);

  // 5. the documents
  fo_Docs = new TffMorvDocs(TabDocs);
  TabDocs->layout()->addWidget(fo_Docs);
  // Hiding leaves the tab in its place, so indexOf(TabDocs) stays valid for UpdatePQRDocs, which
  // shows it once a PQR uses a folder.
  PageControlRight->setTabVisible(PageControlRight->indexOf(TabDocs), false);

  // 6. the folder values show or hide the documents
  FDocFolderObserver = TObserver::Create([this](const QString&, TObject*) { UpdatePQRDocs(true); });
  // 7. the code of the PQR shows the rows it asks for (P-No. and group No.
  // for ASME IX, the heat input for the others) as soon as it is typed
  FCodeObserver = TObserver::Create([this](const QString&, TObject*) { fo_ScopeTreeA->UpdateDataState(); });
  // Comes last because it calls InitLang of each embedded form and titles tabs that were added
  // with empty captions.
  InitLang();
}

// Signs the observers off the PQR's values, which can outlive the window. The child widgets that
// SetPQR touches still exist at this point; Qt deletes them only in the base destructors.
TffPQREditDlg::~TffPQREditDlg() { SetPQR(nullptr); }

// Callers have to expect null: FPQR may hold nothing, and the cast of a null pointer is null
// again.
TPQRData* TffPQREditDlg::PQR() const { return dynamic_cast<TPQRData*>(FPQR.get()); }

void TffPQREditDlg::AfterInitEnvironment() {
  TffBase::AfterInitEnvironment();
  TqorEnvironment* env = GetEnvironment();
  for (TffBase* form : std::initializer_list<TffBase*>{fo_PQRHeader, fo_ScopeTreeA, fo_LookupA, fo_Docs}) {
    // A form that already has this environment is skipped, so a second call doesn't initialise it
    // twice. Without an environment all four are skipped.
    if (!env || form->GetEnvironment() == env) continue;
    form->SetEnvironment(env);
    form->AfterInitEnvironment();
  }
  BindButtons();
}

// Does nothing while there is no environment or no DMPQR in it, so the focus callback may fire at
// any stage of start-up.
void TffPQREditDlg::UpdateCommands() {
  TqorEnvironment* env = GetEnvironment();
  if (auto* dm = env ? dynamic_cast<TDMPQR*>(env->Obj(QStringLiteral("DMPQR"))) : nullptr) dm->UpdateActions();
}

// Without an action pool the buttons stay as they are. btnExit is missing from the table because
// the constructor gave it the window's own action.
void TffPQREditDlg::BindButtons() {
  TqorEnvironment* env = GetEnvironment();
  IActionPool* pool = env ? env->GetActionPool() : nullptr;
  if (!pool) return;
  const std::pair<QToolButton*, const char*> binds[] = {
      {btnDocNew, "acScopeNew"}, {btnDocCopy, "acScopeCopy"}, {btnDocDelete, "acScopeDelete"}, {btnHelp, "acHelpManual"}};
  for (const auto& [button, name] : binds)
    if (QAction* a = pool->GetAction(QString::fromLatin1(name))) button->setDefaultAction(a);
  // Must follow the loop, as setDefaultAction puts the action's text and icon on the button.
  PQRKeepHelpPicture(btnHelp, nullptr);
}

// Lets go of the old PQR completely before it binds the new one, so it may be called repeatedly
// and with null.
void TffPQREditDlg::SetPQR(TPQRData* APQR) {
  // The sign-off goes to the values that were observed, remembered in the FObserved fields, and
  // not to values looked up again in a PQR. One that reads null is skipped.
  if (TBaseData* use = FObservedUse.get()) use->ObserverAbmelden(FDocFolderObserver);
  if (TBaseData* name = FObservedName.get()) name->ObserverAbmelden(FDocFolderObserver);
  if (TBaseData* code = FObservedCode.get()) code->ObserverAbmelden(FCodeObserver);
  FObservedUse = nullptr;
  FObservedName = nullptr;
  FObservedCode = nullptr;
  // Set before the rest because UpdatePQRDocs below reads the PQR back through PQR().
  FPQR = APQR;
  fo_PQRHeader->SetPQRData(APQR);
  fo_ScopeTreeA->SetData(APQR ? APQR->GetScopeList() : nullptr);
  fo_ScopeTreeA->AfterSetData();
  fo_ScopeTreeA->UpdateAllColumnTexts();
  // A call with null ends here, with the observers signed off and the head and the tree given no
  // data.
  if (!APQR) return;
  const TValueData* no = APQR->ValueD(QStringLiteral("PQRNo"));
  setWindowTitle(QStringLiteral("PQR: ") + (no ? no->GetS() : QString()));
  // Each of the three values may be missing from the PQR; it is then not observed, and its
  // FObserved field stays null for the next sign-off.
  if (TValueData* use = APQR->ValueD(QStringLiteral("FolderUse"))) {
    use->ObserverAnmelden(FDocFolderObserver);
    FObservedUse = use;
  }
  if (TValueData* name = APQR->ValueD(QStringLiteral("FolderName"))) {
    name->ObserverAnmelden(FDocFolderObserver);
    FObservedName = name;
  }
  if (TValueData* code = APQR->ValueD(QStringLiteral("ProofNorm"))) {
    code->ObserverAnmelden(FCodeObserver);
    FObservedCode = code;
  }
  // False leaves the user's side tab in front when a PQR is bound; the folder observer passes
  // true, so a change of FolderUse or FolderName brings the documents forward.
  UpdatePQRDocs(false);
}

bool TffPQREditDlg::DocsTabShown() const { return PageControlRight->isTabVisible(PageControlRight->indexOf(TabDocs)); }

void TffPQREditDlg::UpdatePQRDocs(bool AActivate) {
  TPQRData* pqr = PQR();
  const TValueData* use = pqr ? pqr->ValueD(QStringLiteral("FolderUse")) : nullptr;
  const int index = PageControlRight->indexOf(TabDocs);
  // No PQR, no FolderUse value and a false one all count as no folder. A FolderName that is still
  // filled in doesn't keep the tab visible.
  if (!use || !use->GetAsBoolean()) {
    PageControlRight->setTabVisible(index, false);
    return;
  }
  const QString name = PqrRowText(pqr, "FolderName");
  const QString folder = TMorvDocUtils::MakeFullPQRDir(name);
  // Shown even when the folder came back empty, since the browser in this tab is what displays the
  // reason.
  PageControlRight->setTabVisible(index, true);
  if (!folder.isEmpty())
    fo_Docs->SetDir(folder);
  else
    fo_Docs->SetDir(SC_PQR_DIR, name);  // refused: the browser says why
  if (AActivate) PageControlRight->setCurrentWidget(TabDocs);
}

// Only reports the wish to close. Without a bound PQR or an event bus nothing is sent and the
// window stays open.
void TffPQREditDlg::acPQRCloseExecute() {
  if (TPQRData* pqr = PQR())
    if (IqorEventFIFO* bus = EventFIFO()) bus->SendEvent(EV_PQR_WINDOW_CLOSED, pqr);
}

// Works in the order find the WPS, ask, read, refresh. Each return before the take-over leaves the
// PQR untouched, and the result is true only when Execute reported success.
bool TffPQREditDlg::WPS2PQR() {
  TPQRData* pqr = PQR();
  if (!pqr) return false;
  TqorEnvironment* env = GetEnvironment();
  TMorvDataPool* pool = env ? DataPool(env) : nullptr;
  // The source is the row focused in the data pool, not something chosen in this window, so the
  // question has to name it.
  TBaseData* row = pool ? pool->GetFocusedData() : nullptr;
  if (!row) {
    MorvMsgDlg(FMsgNoWPS, mtInformation, {mbOK});
    return false;
  }
  const QString fileName = PqrRowText(row, "FileName");
  QString wpsName = PqrRowText(row, "WPS_NoRev").trimmed();
  // A name of blanks only is empty after trimming, and the question then shows the file name
  // instead.
  if (wpsName.isEmpty()) wpsName = fileName;
  QString question = ReplacePlaceholders(
      PqrTextN("xlPQRTakeOverAsk", QStringLiteral("Take over the WPS \"%s\"? The test data of this PQR will be "
                                                  "replaced by the WPS's.")),
      {wpsName});
  const auto* file = dynamic_cast<const TWPSFile*>(row);
  // Stays null when the row is no TWPSFile or its WPS isn't loaded; the question then goes without
  // the note on unsaved changes.
  const TWPSData* open = file ? file->GetWPS() : nullptr;
  if (open && open->GetModified())
    question += QStringLiteral("\r\r") +
                PqrTextN("xlPQRTakeOverSaved", QStringLiteral("The WPS is open with unsaved changes: its saved file "
                                                              "is taken over, without them."));
  // Anything but Yes ends it, including a dialog that is dismissed without an answer.
  if (MorvMsgDlg(question, mtConfirmation, {mbYes, mbNo}) != mrYes) return false;
  TIOFileResult result;
  QString error;
  const QString path = TDataPaths::FileInFolder(SC_PLAN_DIR, fileName, &error);
  bool taken = false;
  // A file name that gives no path is recorded in the same result as a failed read, so both reach
  // the user through the one report below.
  if (path.isEmpty()) {
    result.SetResult(fileName, TIOFileResultType::iorFileReadError, error);
  } else {
    taken = TPQRWPSTakeOver::Execute(path, pqr, &result);
  }
  if (!taken) {
    // The IOMessages service shows the full load result. Without it a plain message box gives the
    // exception text or, if that is empty, at least the file name.
    if (auto* messages = env ? env->Service<IOMessages>() : nullptr)
      messages->ShowIOMessages(result, TMorvDataDomain::ddWPS);
    else
      MorvMsgDlg(result.MsgException().isEmpty() ? fileName : result.MsgException(), mtError, {mbOK});
    return false;
  }
  // The PQR is still the same object, so no new SetPQR is needed: the head loads its values again
  // and the tree only repaints.
  fo_PQRHeader->Load();
  fo_ScopeTreeA->Tree->viewport()->update();
  return true;
}

void TffPQREditDlg::InitLang() {
  TffBase::InitLang();
  acPQRClose->setText(PqrText("Actions", "acClose", QStringLiteral("Close")));
  btnHelp->setText(PqrText("Actions", "acHelp", QStringLiteral("Manual")));
  // Fetched here and kept, so it has to be renewed with each change of language; the questions of
  // WPS2PQR are looked up when they are asked.
  FMsgNoWPS = PqrTextN("xlMessageNoWPSSelected", QStringLiteral("No WPS is selected in the WPS list."));
  PageControlRight->setTabText(PageControlRight->indexOf(TabLookup),
                               PqrText("Common", "coSelection", QStringLiteral("Selection")));
  PageControlRight->setTabText(PageControlRight->indexOf(TabDocs), PqrTextN("xlDocFolder", QStringLiteral("Documents")));
  PageControl2->setTabText(PageControl2->indexOf(TabScope),
                           PqrTextN("xlWeldTestDetails", QStringLiteral("Test data")) + QStringLiteral(" / ") +
                               PqrTextN("xlRangeOfApproval", QStringLiteral("Range of approval")));
  // The embedded forms get their texts through this window, so a form added later needs its own
  // call here.
  fo_PQRHeader->InitLang();
  fo_ScopeTreeA->InitLang();
  fo_LookupA->InitLang();
  fo_Docs->InitLang();
}

void TffPQREditDlg::InitImages(IImages* AImages) {
  TffBase::InitImages(AImages);
  if (!AImages) return;
  TmyImageList* big = AImages->WorkImageList(TImageListType::ltBig, true);
  // The name may be unknown to the image list, hence the ValidIndex test; the action then gets an
  // empty icon.
  const int i = AImages->GetImageIndex(TImageListType::ltBig, QStringLiteral("close"));
  acPQRClose->setIcon(big && big->ValidIndex(i) ? big->Icon(i) : QIcon());
  // the help beside the scope commands, as big as their pictures
  PQRKeepHelpPicture(btnHelp, AImages);
}

}  // namespace morv
