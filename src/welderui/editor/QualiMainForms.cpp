/*
 * Fills the three norm forms of the qualification editor with pages and sub-forms, all working on
 * the copy held by the base class. Each InitQuali does nothing without that copy; the ISO and
 * ASME/AWS forms first make their trees, then calculate, then renew the kind label. The ISO form
 * stacks its scope trees in one scrolling box, while the ASME/AWS form keeps a list pairing each
 * process with a sheet. That list follows the notices of the copy: the commands change only the
 * data, and the observer then makes or drops the sheet.
 */
#include "welderui/editor/QualiMainForms.h"

#include <QAction>
#include <QFrame>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "data/node/DataTypes.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "framework/Images.h"
#include "welderui/editor/EditorIcons_p.h"
#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/texts/Texte.h"
#include "views/DataTreeIntf.h"
#include "welders/WelderData.h"

namespace morv {

namespace {

QString QmfS(const char* AText) { return QString::fromUtf8(AText); }

// The value's XML name when AObj is a value; empty otherwise.
QString QmfValueName(TObject* AObj) {
  // A null object, or one that is no value, gives an empty name, so the observers can compare the
  // result with a field name without checking first.
  auto* value = dynamic_cast<TValueData*>(AObj);
  return value ? value->GetXMLName() : QString();
}

// Whether a certificate printout for the qualifications of a form is
// registered at all.
bool QmfCertificateRegistered(const TqorEnvironment* AEnv) {
  // Either printout is enough. The ISO and ASME/AWS forms show the print button by this answer, so
  // without an environment it stays hidden.
  return AEnv && (AEnv->EnvObjectsRegistry().Contains(welderforms::kCertificateISO) ||
                  AEnv->EnvObjectsRegistry().Contains(welderforms::kCertificateAll));
}

// Lays a scope tree into the page of test data and scopes.
void QmfStackTree(QWidget* APage, QWidget* ATree, int ATopMargin) {
  // ATree is none when CreateSubForm made nothing, and the page then stays as it was. The tree
  // goes one place before the last item: with the stretch alone the count is 1 and the first tree
  // lands at 0, the next finds a count of 2 and lands at 1, so the trees keep the order of the
  // calls.
  auto* layout = qobject_cast<QVBoxLayout*>(APage->layout());
  if (!layout || !ATree) return;
  ATree->setContentsMargins(0, ATopMargin, 0, 0);
  // below the trees already there, above the closing stretch
  layout->insertWidget(std::max(0, layout->count() - 1), ATree, 0, Qt::AlignTop);
  if (auto* tree = dynamic_cast<IDataTree*>(ATree)) tree->SetAutoTreeHeight(true);
}

}  // namespace

// ------------------------------------------------------------ ISO

TffQualiMainISO::TffQualiMainISO(QWidget* AParent) : TffQualiMainBase(fkISO, AParent) {
  // the scope trees stack at the top of a box that scrolls when they are
  // higher than the page
  auto* scroll = new QScrollArea(PageQualiNoProcess);
  scroll->setObjectName(QmfS("ScopeScroll"));
  // The scroll area resizes the box to its viewport, so the trees get the full page width.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  ScopeBox = new QWidget(scroll);
  ScopeBox->setObjectName(QmfS("ScopeBox"));
  auto* box = new QVBoxLayout(ScopeBox);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  // The stretch has to be in the box before any tree and stay its last item, as QmfStackTree
  // inserts before the last item. Without it the second tree would land above the first.
  box->addStretch(1);
  scroll->setWidget(ScopeBox);
  PageQualiNoProcess->layout()->addWidget(scroll);
}

void TffQualiMainISO::InitQuali() {
  if (!FQuali) return;
  InitQualiOverview(true);
  btnPrint->setVisible(QmfCertificateRegistered(GetEnvironment()));
  // the qualification's own scopes, then one tree per process below them
  QmfStackTree(ScopeBox, CreateSubForm(qualiforms::kScopeTree, FQuali->GetWQScopes(), ScopeBox, false, true, true), 0);
  // A margin of 10 above each process tree sets it off from the one before; the qualification's
  // own tree starts at 0.
  if (TWeldQualiProcessList* processes = FQuali->GetProcesses())
    for (TBaseItem* process : *processes)
      if (auto* p = dynamic_cast<TWeldQualiProcess*>(process))
        QmfStackTree(ScopeBox, CreateSubForm(qualiforms::kScopeTree, p->GetWQScopes(), ScopeBox, false, true, true),
                     10);
  InitQualiExams();
  FQuali->CalcQuali();
  UpdateWOSLabel();
  // Called by hand because filling the form need not change the page, and the look-up tabs must
  // match the page shown at the start.
  PagesQualiChanged();
}

// Welders get the text and the stored proof norm, operators also the weld type. Any other type,
// also an empty one, reads "Unknown".
QString TffQualiMainISO::WOSLabelText() const {
  const QString type = Stored(QmfS("WelderType"));
  const QString section = QmfS("New");
  if (type == u"W") return Lingua().Text(section, QmfS("xlT_WelderQuali")) + u' ' + Stored(QmfS("ProofNorm"));
  if (type == u"O") {
    QString label = Lingua().Text(section, QmfS("xlT_OperatorQuali"));
    AddString(label, Stored(QmfS("ProofNorm")), QmfS(" "));
    // The weld type comes from the scope of type "T". Each step may yield none, and the label then
    // ends with the norm.
    TWeldQualiScopeList* scopes = FQuali ? FQuali->GetWQScopes() : nullptr;
    TWeldQualiScope* test = scopes ? scopes->byType(QmfS("T")) : nullptr;
    if (TValueData* weldType = test ? test->ValueD(QmfS("wqsWeldTyp")) : nullptr)
      AddString(label, TMorvTexte::TreeText(weldType, false, false, QmfS("Self")), QmfS(" "));
    return label;
  }
  return QmfS("Unknown");
}

void TffQualiMainISO::DoObserverUpdateValue(const QString& ANotice, TObject* AObj) {
  TffQualiMainBase::DoObserverUpdateValue(ANotice, AObj);
  if (QmfValueName(AObj) == u"WelderType") UpdateWOSLabel();
}

// ------------------------------------------------------------ ASME/AWS

TffQualiMainASME::TffQualiMainASME(QWidget* AParent) : TffQualiMainBase(fkASME, AParent) {
  // The same size as the host's wide layout, which SetQuali of the host chooses for this form.
  resize(1600, 730);
  tbProcess = new QToolBar(pnlLeft);
  tbProcess->setObjectName(QmfS("tbProcess"));
  tbProcess->setIconSize(QSize(16, 16));
  acAddProcess = new QAction(QmfS("+"), this);
  acAddProcess->setObjectName(QmfS("acAddProcess"));
  acDeleteProcess = new QAction(QmfS("-"), this);
  acDeleteProcess->setObjectName(QmfS("acDeleteProcess"));
  tbProcess->addAction(acAddProcess);
  tbProcess->addAction(acDeleteProcess);
  // The cast relies on the base class having given pnlLeft a vertical box layout; position 0 puts
  // the tool bar above the page selector.
  static_cast<QVBoxLayout*>(pnlLeft->layout())->insertWidget(0, tbProcess);
  connect(acAddProcess, &QAction::triggered, this, [this] { AddProcessExecute(); });
  connect(acDeleteProcess, &QAction::triggered, this, [this] { DeleteProcessExecute(); });
  UpdateProcessActions();
}

// The sheets must go in this body: their trees show scopes of the working copy, which is a member
// of the base class and is destroyed afterwards, while the page control would delete its children
// later still. A sheet already gone reads as null, and deleting null does nothing.
TffQualiMainASME::~TffQualiMainASME() {
  for (TProcessPage& page : FProcessPages) delete page.Sheet.data();
  FProcessPages.clear();
}

void TffQualiMainASME::InitImages(IImages* AImages) {
  TffQualiMainBase::InitImages(AImages);
  if (!AImages) return;
  qualieditor::SetActionImage(AImages, acAddProcess, QmfS("MenuIcon_symbol_add"));
  qualieditor::SetActionImage(AImages, acDeleteProcess, QmfS("MenuIcon_symbol_remove"));
}

void TffQualiMainASME::InitLang() {
  TffQualiMainBase::InitLang();
  acAddProcess->setToolTip(Lingua().Text(QmfS("WQ"), QmfS("wqAddProcess")));
  acDeleteProcess->setToolTip(Lingua().Text(QmfS("WQ"), QmfS("wqDeleteProcess")));
}

// The trees are made before CalcQuali runs, and the process commands are set last, when the
// process list is filled. Sub-forms whose names are not registered leave their page empty without
// stopping the rest.
void TffQualiMainASME::InitQuali() {
  if (!FQuali) return;
  CreateSubForm(qualiforms::kPropsSelector, FQuali.get(), pnlSelector, true, false, false);
  InitQualiOverview(true);
  btnPrint->setVisible(QmfCertificateRegistered(GetEnvironment()));
  CreateSubForm(qualiforms::kBaseMaterialTree, FQuali->DataD(QmfS("Materials")), PageMaterial, true, true, true);
  CreateSubForm(qualiforms::kScopeTree, FQuali->GetWQScopes(), PageQualiNoProcess, true, true, true);
  if (TWeldQualiProcessList* processes = FQuali->GetProcesses())
    for (TBaseItem* process : *processes) CreateProcessPage(process);
  InitQualiExams();
  CreateSubForm(qualiforms::kTestCenterTree, FQuali->DataD(QmfS("WeldQualiTestCenterList")), PageTestAuthory, true,
                true, false);
  FQuali->CalcQuali();
  UpdateWOSLabel();
  UpdateProcessActions();
  PagesQualiChanged();
}

// Unlike the ISO label, this one shows the norm's display text instead of its stored value, and it
// has no weld type for operators.
QString TffQualiMainASME::WOSLabelText() const {
  const QString type = Stored(QmfS("WelderType"));
  const TValueData* norm = FQuali ? FQuali->ValueD(QmfS("ProofNorm")) : nullptr;
  const QString normText = norm ? TMorvTexte::TreeText(norm) : QString();
  QString label;
  if (type == u"W") label = Lingua().Text(QmfS("New"), QmfS("xlT_WelderQuali"));
  else if (type == u"O") label = Lingua().Text(QmfS("New"), QmfS("xlT_OperatorQuali"));
  else return QmfS("Unknown");
  AddString(label, normText, QmfS(" "));
  return label;
}

void TffQualiMainASME::DoObserverUpdateValue(const QString& ANotice, TObject* AObj) {
  TffQualiMainBase::DoObserverUpdateValue(ANotice, AObj);
  if (QmfValueName(AObj) == u"WelderType") {
    UpdateWOSLabel();
    // A welder may hold up to three processes and an operator two, so a change of type can switch
    // the add command on or off.
    UpdateProcessActions();
  }
}

void TffQualiMainASME::DoObserverUpdateObj(const QString& ANotice, TObject* AObj) {
  TffQualiMainBase::DoObserverUpdateObj(ANotice, AObj);
  auto* item = dynamic_cast<TBaseItem*>(AObj);
  TWeldQualiProcessList* processes = FQuali ? FQuali->GetProcesses() : nullptr;
  // Notices about other objects arrive here too. Only a process whose parent list is the copy's
  // own list may touch the sheets.
  const bool ourProcess = item && processes && item->GetDataName() == u"WeldQualiProcess" &&
                          item->ParentList() == processes;
  // SetQualiPropsViewSite may already have made the sheet for a new process; without the look-up
  // the process would get a second one.
  if (ourProcess && ANotice == obs::ListItemAdded && !ProcessPage(item)) CreateProcessPage(item);
  if (ourProcess && ANotice == obs::ListItemDeleted) DropProcessPage(item);
  // Runs for every notice, whatever the object, because both the number of processes and the
  // focused one decide the commands.
  UpdateProcessActions();
}

// Does not look for an existing sheet itself; the callers that may meet a process twice ask
// ProcessPage first.
void TffQualiMainASME::CreateProcessPage(TBaseItem* AProcess) {
  auto* process = dynamic_cast<TWeldQualiProcess*>(AProcess);
  if (!process) return;
  auto* sheet = new QWidget(PagesQuali);
  sheet->setObjectName(QmfS("PageProcess"));
  auto* layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  const int index = PagesQuali->addTab(sheet, QString());
  // The tab stays hidden because the page selector, through SetQualiPropsViewSite, does the
  // switching. The sheet is hidden before its tree is made, so no empty tab flashes up.
  PagesQuali->setTabVisible(index, false);
  if (!CreateSubForm(qualiforms::kScopeTree, process->GetWQScopes(), sheet, true, true, true)) {
    // nothing to show on it: no sheet
    delete sheet;
    return;
  }
  FProcessPages.push_back({TWeak<TBaseItem>(AProcess), sheet});
}

QWidget* TffQualiMainASME::ProcessPage(const TBaseItem* AProcess) const {
  // The reference to a freed process reads as null. The test of AProcess keeps a null argument
  // from matching such an entry.
  for (const TProcessPage& page : FProcessPages)
    if (page.Process.get() == AProcess && AProcess) return page.Sheet.data();
  return nullptr;
}

int TffQualiMainASME::ProcessPageCount() const {
  return static_cast<int>(std::count_if(FProcessPages.begin(), FProcessPages.end(),
                                        [](const TProcessPage& P) { return P.Process && P.Sheet; }));
}

void TffQualiMainASME::DropProcessPage(const TBaseItem* AProcess) {
  for (auto it = FProcessPages.begin(); it != FProcessPages.end();) {
    // Entries whose process is already gone are cleared along with the one asked for.
    if (it->Process.get() == AProcess || !it->Process) {
      // Moves to the scope page before the shown sheet is deleted; otherwise the page control
      // would pick a neighbouring page by itself.
      if (it->Sheet && PagesQuali->currentWidget() == it->Sheet) PagesQuali->setCurrentWidget(PageQualiNoProcess);
      delete it->Sheet.data();
      // erase invalidates the iterator and returns the next entry, hence no increment in this
      // branch.
      it = FProcessPages.erase(it);
    } else {
      ++it;
    }
  }
}

// With a maximum of 3, add is on at 1 or 2 processes and off at 3; delete is off at 1, so the last
// process stays. Without a process list both are off, and the maximum is not asked for, so FQuali
// is not null there.
void TffQualiMainASME::UpdateProcessActions() {
  TWeldQualiProcessList* processes = FQuali ? FQuali->GetProcesses() : nullptr;
  const int count = processes ? processes->Count() : 0;
  acAddProcess->setEnabled(processes && count < TWeldQualiHelper::GetMaxProcessCount(FQuali.get()));
  acDeleteProcess->setEnabled(processes && count > 1 && processes->FocusedData());
}

void TffQualiMainASME::AddProcessExecute() {
  // Refreshed first so that the enabled state below, which carries the limit, fits the list as it
  // is now.
  UpdateProcessActions();
  TWeldQualiProcessList* processes = FQuali ? FQuali->GetProcesses() : nullptr;
  if (!processes || !acAddProcess->isEnabled()) return;
  if (TBaseData* process = TListServices::CreateNode(QmfS("WeldQualiProcess"), processes->MaItem()))
    processes->Add(process);
}

void TffQualiMainASME::DeleteProcessExecute() {
  UpdateProcessActions();
  TWeldQualiProcessList* processes = FQuali ? FQuali->GetProcesses() : nullptr;
  if (!processes || !acDeleteProcess->isEnabled()) return;
  // The sheet is not touched here; the ListItemDeleted notice makes DoObserverUpdateObj drop it.
  processes->Delete(processes->FocusedData());
}

void TffQualiMainASME::SetQualiPropsViewSite(TQualiPropsViewSite ASite) {
  QWidget* page = nullptr;
  switch (ASite) {
    case qsOverview:
      page = PageQualiOverview;
      break;
    case qsTestAuthory:
      page = PageTestAuthory;
      break;
    case qsTestTypes:
      page = PageExamA;
      break;
    case qsMaterials:
      page = PageMaterial;
      break;
    case qsQuali:
      page = PageQualiNoProcess;
      break;
    case qsQualiProcess: {
      TWeldQualiProcessList* processes = FQuali ? FQuali->GetProcesses() : nullptr;
      auto* focused = processes ? dynamic_cast<TBaseItem*>(processes->FocusedData()) : nullptr;
      // the page selector may hear of a new process before this form does
      if (focused && !ProcessPage(focused)) CreateProcessPage(focused);
      // Without a focused process, or when no tree could be made for it, this is none and the
      // current page stays.
      page = ProcessPage(focused);
      break;
    }
  }
  if (page) PagesQuali->setCurrentWidget(page);
}

// ------------------------------------------------------------ other certificates

TffQualiMain_X::TffQualiMain_X(QWidget* AParent) : TffQualiMainBase(fkOther, AParent) {}

// Passes false, so calculation is not allowed, and leaves out the scopes, exams and CalcQuali.
void TffQualiMain_X::InitQuali() {
  if (!FQuali) return;
  InitQualiOverview(false);
  UpdateWOSLabel();
}

QString TffQualiMain_X::WOSLabelText() const {
  const TValueData* norm = FQuali ? FQuali->ValueD(QmfS("ProofNorm")) : nullptr;
  return norm ? TMorvTexte::Text(norm, TMorvTextType::ttTree, {}, QmfS("Self")) : QString();
}

// The label here consists of the norm alone, so "ProofNorm" is the value to watch and not
// "WelderType".
void TffQualiMain_X::DoObserverUpdateValue(const QString& ANotice, TObject* AObj) {
  TffQualiMainBase::DoObserverUpdateValue(ANotice, AObj);
  if (QmfValueName(AObj) == u"ProofNorm") UpdateWOSLabel();
}

}  // namespace morv
