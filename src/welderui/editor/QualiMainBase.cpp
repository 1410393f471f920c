/*
 * Builds the window shared by the three kinds of qualification form and lets the user edit a
 * private working copy of a qualification, FQuali. The constructor creates that copy and all
 * panels. SetQuali then fills the copy, and InitQualiOverview and InitQualiExams place registered
 * sub-forms on the pages, all working on the same copy and sharing one look-up panel. Changing the
 * page adjusts the look-up side. OK and Cancel both go through CloseHost, which asks its questions
 * first and then reports a result through OnCloseHost; nothing here writes the copy back to the
 * qualification it came from.
 */
#include "welderui/editor/QualiMainBase.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/Colors.h"
#include "controls/Panel.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixRules.h"
#include "data/node/DataUtils.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/StringUtils.h"
#include "framework/WorldNorm.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "lang/texts/MatrixTexte.h"
#include "views/DataTreeIntf.h"
#include "views/MorvImage.h"
#include "views/lookup/LookUpDlg.h"
#include "welderui/DMWelders.h"
#include "welders/QualiNorm.h"
#include "welders/WelderData.h"
#include "welders/calc/QualiCalcer.h"

namespace morv {

namespace {

QString QmbS(const char* AText) { return QString::fromUtf8(AText); }

// The layout becomes the widget's own, so later code reaches it again through AWidget->layout().
// CreateSubForm relies on this: a parent without a layout would get the sub-form as a child but
// not have it sized to the page.
QVBoxLayout* QmbFillLayout(QWidget* AWidget) {
  auto* layout = new QVBoxLayout(AWidget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

}  // namespace

TffQualiMainBase::TffQualiMainBase(TQualiFormKind AKind, QWidget* AParent) : TffBase(AParent), FKind(AKind) {
  FormCreate();
}

// FSubForms holds QPointers, so a form that Qt has already deleted reads as null and deleting it
// does nothing. The base is detached from the data with SetData(nullptr) before the copy is freed,
// so it is not left holding a dangling pointer.
TffQualiMainBase::~TffQualiMainBase() {
  // the sub-forms observe the working copy: they go first, then the copy
  for (QPointer<QWidget>& form : FSubForms) delete form.data();
  FSubForms.clear();
  SetData(nullptr);
  FQuali.reset();
}

// Needs PagesQuali to exist already. The object name doubles as the tab text until InitLang sets a
// translated one.
QWidget* TffQualiMainBase::NewPage(const char* AName) {
  auto* page = new QWidget(PagesQuali);
  page->setObjectName(QmbS(AName));
  QmbFillLayout(page);
  PagesQuali->addTab(page, QmbS(AName));
  return page;
}

// Runs once, from the constructor. Which pages exist depends on FKind: the overview is made for
// every kind, the test and exam pages for ISO and ASME/AWS, the authority and material pages for
// ASME/AWS alone. Code that touches an optional page must check the kind or the pointer first.
void TffQualiMainBase::FormCreate() {
  setObjectName(FKind == fkISO ? QmbS("ffQualiMainISO") : FKind == fkASME ? QmbS("ffQualiMainASME")
                                                                          : QmbS("ffQualiMain_X"));
  resize(1184, 730);
  // 1. the working copy: a "Qualification" of the matrix "WelderQuali"
  const TMatrix* matrix = MatrixList().GetMatrix(QmbS("WelderQuali"));
  // The unique_ptr owns the new node until the cast has succeeded; only then does ownership pass
  // to FQuali. If the node is not a TWeldQuali it is destroyed here and FQuali stays empty, which
  // is why the methods below test FQuali before using it.
  std::unique_ptr<TBaseData> node(TListServices::CreateNode(QmbS("Qualification"), matrix ? matrix->Root() : nullptr));
  if (auto* quali = dynamic_cast<TWeldQuali*>(node.get())) {
    node.release();
    FQuali.reset(quali);
  }

  auto* main = QmbFillLayout(this);
  // the header strip: the kind of qualification and the welder's photo
  pnlHeader = new QWidget(this);
  pnlHeader->setObjectName(QmbS("pnlHeader"));
  pnlHeader->setFixedHeight(105);
  auto* head = new QHBoxLayout(pnlHeader);
  head->setContentsMargins(16, 10, 40, 10);
  Label2 = new QLabel(pnlHeader);
  Label2->setObjectName(QmbS("Label2"));
  QFont bold = Label2->font();
  bold.setBold(true);
  bold.setPixelSize(13);
  Label2->setFont(bold);
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Label2->setWordWrap(true);
  head->addWidget(Label2, 1);
  auto* frame = new QFrame(pnlHeader);
  pnlPhoto = frame;
  frame->setObjectName(QmbS("pnlPhoto"));
  frame->setFixedSize(70, 84);
  frame->setFrameShape(QFrame::Box);
  frame->setAutoFillBackground(true);
  QPalette white = frame->palette();
  white.setColor(QPalette::Window, clWhite());
  white.setColor(QPalette::WindowText, clMedGray());
  frame->setPalette(white);
  auto* photoLayout = QmbFillLayout(frame);
  // Replaces the zero margins from QmbFillLayout, so that the picture does not touch the frame's
  // box line.
  photoLayout->setContentsMargins(2, 2, 2, 2);
  imgPhoto = new TMorvImage(frame);
  imgPhoto->setObjectName(QmbS("imgPhoto"));
  imgPhoto->SetCenter(true);
  imgPhoto->SetStretch(true);
  photoLayout->addWidget(imgPhoto);
  head->addWidget(frame, 0, Qt::AlignVCenter);
  main->addWidget(pnlHeader);

  // the middle: (ASME/AWS: the left panel,) the pages, the splitter, the look-up area
  auto* middle = new QWidget(this);
  middle->setObjectName(QmbS("pnlMiddle"));
  auto* middleLayout = new QHBoxLayout(middle);
  middleLayout->setContentsMargins(0, 0, 0, 0);
  middleLayout->setSpacing(0);
  // The left panel takes a fixed 185 pixels outside the splitter, so dragging the splitter never
  // changes it. pnlSelector gets a layout but no content here.
  if (FKind == fkASME) {
    pnlLeft = new QWidget(middle);
    pnlLeft->setObjectName(QmbS("pnlLeft"));
    pnlLeft->setFixedWidth(185);
    QmbFillLayout(pnlLeft);
    pnlSelector = new QWidget(pnlLeft);
    pnlSelector->setObjectName(QmbS("pnlSelector"));
    QmbFillLayout(pnlSelector);
    pnlLeft->layout()->addWidget(pnlSelector);
    middleLayout->addWidget(pnlLeft);
  }
  Splitter = new QSplitter(Qt::Horizontal, middle);
  Splitter->setObjectName(QmbS("Splitter"));
  Splitter->setHandleWidth(5);
  Splitter->setChildrenCollapsible(false);
  pnlQuali = new QWidget(Splitter);
  pnlQuali->setObjectName(QmbS("pnlQuali"));
  QmbFillLayout(pnlQuali);
  PagesQuali = new QTabWidget(pnlQuali);
  PagesQuali->setObjectName(QmbS("PagesQuali"));
  pnlQuali->layout()->addWidget(PagesQuali);
  PageQualiOverview = NewPage("PageQualiOverview");
  if (FKind != fkOther) {
    PageQualiNoProcess = NewPage("PageQualiNoProcess");
    PageExamE = NewPage("PageExamE");
    PageExamA = NewPage("PageExamA");
    ExamAGridPanel = new QWidget(PageExamA);
    ExamAGridPanel->setObjectName(QmbS("ExamAGridPanel"));
    QmbFillLayout(ExamAGridPanel);
    PageExamA->layout()->addWidget(ExamAGridPanel);
  }
  if (FKind == fkASME) {
    PageTestAuthory = NewPage("PageTestAuthory");
    PageMaterial = NewPage("PageMaterial");
  }
  Splitter->addWidget(pnlQuali);
  PagesLookup = new QTabWidget(Splitter);
  PagesLookup->setObjectName(QmbS("PagesLookup"));
  // no minimum width of its own: the bar is as wide as its pages need (the look-up list with
  // long German process names), which a fixed minimum would hide from the splitter
  PageLookup = new QWidget(PagesLookup);
  PageLookup->setObjectName(QmbS("PageLookup"));
  QmbFillLayout(PageLookup);
  PageExamESetter = new QWidget(PagesLookup);
  PageExamESetter->setObjectName(QmbS("PageExamESetter"));
  QmbFillLayout(PageExamESetter);
  PagesLookup->addTab(PageLookup, QmbS("PageLookup"));
  PagesLookup->addTab(PageExamESetter, QmbS("PageExamESetter"));
  Splitter->addWidget(PagesLookup);
  // Stretch 1 against 0 gives extra width to the pages when the window grows, while the look-up
  // side keeps its size. With the width of 1184 set above, the starting sizes are 964 and 220.
  Splitter->setStretchFactor(0, 1);
  Splitter->setStretchFactor(1, 0);
  Splitter->setSizes({width() - 220, 220});
  middleLayout->addWidget(Splitter, 1);
  main->addWidget(middle, 1);

  // the bottom bar: print at the left, OK and Cancel at the right
  pnlBottom = new TPanel(this);
  pnlBottom->setObjectName(QmbS("pnlBottom"));
  pnlBottom->setFixedHeight(41);
  pnlBottom->SetBevelOuter(bvNone);
  pnlBottom->SetShowCaption(false);
  pnlBottom->SetParentColor(false);
  pnlBottom->SetColor(clMedGray());
  auto* bar = new QHBoxLayout(pnlBottom);
  bar->setContentsMargins(8, 8, 8, 8);
  bar->setSpacing(6);
  btnPrint = new QPushButton(QmbS("Zeugnis drucken"), pnlBottom);
  btnPrint->setObjectName(QmbS("btnPrint"));
  btnPrint->setMinimumSize(162, 25);
  bar->addWidget(btnPrint);
  bar->addStretch(1);
  btnOK = new QPushButton(QmbS("OK"), pnlBottom);
  btnOK->setObjectName(QmbS("btnOK"));
  btnCancel = new QPushButton(QmbS("Abbruch"), pnlBottom);
  btnCancel->setObjectName(QmbS("btnCancel"));
  for (QPushButton* b : {btnOK, btnCancel}) {
    b->setMinimumSize(75, 25);
    bar->addWidget(b);
  }
  // no button answers a bare Return: in a grid Return commits the cell and
  // moves on, and OK, Cancel and printing take a click (or the space bar on
  // the focused button), so a half-filled qualification is never taken by
  // a key meant for a cell
  for (QPushButton* b : {btnPrint, btnOK, btnCancel}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  main->addWidget(pnlBottom);
  connect(btnOK, &QPushButton::clicked, this, [this] { CloseHost(mrOk); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { CloseHost(mrCancel); });
  connect(btnPrint, &QPushButton::clicked, this, [this] { PrintClick(); });

  // 2. the overview first
  PagesQuali->setCurrentWidget(PageQualiOverview);
  // Connected after the pages are added and the first one is chosen, so building the form does not
  // run the handler. FLookUpDlg does not exist yet at this point, and PagesQualiChanged checks for
  // that.
  connect(PagesQuali, &QTabWidget::currentChanged, this, [this] { PagesQualiChanged(); });
  // 3. the look-up side panel
  FLookUpDlg = new TffLookUpDlg(PageLookup);
  FLookUpDlg->setObjectName(QmbS("LookUpDlg"));
  FLookUpDlg->SetLayout(layQuali);
  // The panel itself takes no focus by click or Tab, because its list belongs to the cell that has
  // the focus.
  FLookUpDlg->setFocusPolicy(Qt::NoFocus);
  PageLookup->layout()->addWidget(FLookUpDlg);
  SetLookupDlg(FLookUpDlg);
  // 4. ASME/AWS: the selector switches the pages, their tabs are hidden
  if (FKind == fkASME) PagesQuali->tabBar()->hide();
  // 5. other certificates: no default exams, no certificate to print
  if (FKind == fkOther) {
    SetTabShown(PagesLookup, PageExamESetter, false);
    btnPrint->hide();
  }
}

void TffQualiMainBase::showEvent(QShowEvent* AEvent) {
  TffBase::showEvent(AEvent);
  // the window around the form is made after the buttons: none of them is
  // its default button
  for (QPushButton* b : {btnPrint, btnOK, btnCancel}) b->setDefault(false);
}

// ------------------------------------------------------------ IffQualiMain

TWelder* TffQualiMainBase::GetWelder() const { return FWelder.get(); }

// The form keeps only a weak reference, so the welder may be destroyed while the form is open.
// Null is accepted: the photo is cleared and the caption goes without a name.
void TffQualiMainBase::SetWelder(TWelder* AWelder) {
  FWelder = TWeak<TWelder>(AWelder);
  if (FQuali) FQuali->SetLookupParent(AWelder);
  InitWelder();
  UpdateCaption();
}

// Copies the contents of AQuali and does not keep the pointer. With null, or with the working copy
// itself, the copying is skipped but the form is still initialised again. The order matters:
// InitQuali may change or calculate values, so the modified flag is reset and the ranges are
// recorded only after it.
void TffQualiMainBase::SetQuali(TWeldQuali* AQuali) {
  if (FQuali && AQuali && AQuali != FQuali.get()) FQuali->Assign(AQuali, TDataNoise::dnSilent);
  InitQuali();
  // what the user changes from here on is what Cancel would throw away
  if (FQuali) FQuali->SetModified(false);
  // the calculated ranges as the window opens: OK asks only about what this session calculated
  FCalcedAtOpen.clear();
  ForEachCalcedRange([this](const TValueData* ACalced, const TValueData*) { FCalcedAtOpen.insert(ACalced, ACalced->GetS()); });
}

// Visits pairs of values: one from the scope of type "C" (calculated) and the value of the same
// XML name in the scope of type "R" (recorded). The qualification's own scopes come first, then
// those of each process in list order. A scope list lacking either type is skipped, and so is a
// calculated value without a recorded counterpart, so AVisit never gets null.
void TffQualiMainBase::ForEachCalcedRange(const std::function<void(const TValueData*, const TValueData*)>& AVisit) const {
  if (!FQuali) return;
  const auto visit = [&AVisit](TWeldQualiScopeList* AScopes) {
    TWeldQualiScope* calc = AScopes ? AScopes->byType(QmbS("C")) : nullptr;
    TWeldQualiScope* range = AScopes ? AScopes->byType(QmbS("R")) : nullptr;
    if (!calc || !range) return;
    for (TBaseData* d : calc->ValueList()) {
      const TValueData* calced = d ? d->AsValue() : nullptr;
      // Matched by name and not by position, so the two scopes need not hold their values in the
      // same order.
      const auto* recorded = calced ? dynamic_cast<const TValueData*>(range->GetData(calced->GetXMLName())) : nullptr;
      if (recorded) AVisit(calced, recorded);
    }
  };
  visit(FQuali->GetWQScopes());
  if (TWeldQualiProcessList* list = FQuali->GetProcesses())
    for (int i = 0; i < list->Count(); ++i)
      if (auto* process = dynamic_cast<TWeldQualiProcess*>(list->ItemData(i))) visit(process->GetWQScopes());
}

bool TffQualiMainBase::HasChanges() const { return FQuali && FQuali->GetModified(); }

// Returns true when closing may go on: at once if nothing was modified since SetQuali reset the
// flag, otherwise only if the user agrees.
bool TffQualiMainBase::CanDiscard() {
  if (!HasChanges()) return true;
  QString text = Lingua().Text(QmbS("WQ"), QmbS("wqDiscardQualiChanges"));
  if (text.isEmpty()) text = QmbS("Discard the changes to this qualification?");
  // a question that throws work away: Return and Escape keep it
  return MorvAskDelete(text);
}

// Runs no modal loop here and returns at once with mrNone.
int TffQualiMainBase::ShowModal() { return mrNone; }

void TffQualiMainBase::InitQualiNew(const QString&, const QString&, const QString&) {}

// A welder without "Pic1", or with a "Pic1" that is not picture data, is treated like no welder:
// the image is cleared, so the photo of the previous welder does not stay on show.
void TffQualiMainBase::InitWelder() {
  TWelder* welder = GetWelder();
  auto* pic = welder ? dynamic_cast<TPicData*>(welder->DataD(QmbS("Pic1"))) : nullptr;
  if (pic) {
    PicToMorvImage2(imgPhoto, pic);
    imgPhoto->SetCenter(true);
    imgPhoto->SetStretch(true);
  } else {
    imgPhoto->Clear();
  }
}

void TffQualiMainBase::UpdateCaption() {
  QString caption = Lingua().Text(QmbS("WQ"), QmbS("qQuali"));
  if (TWelder* welder = GetWelder())
    if (const TValueData* name = welder->ValueD(QmbS("FullName"))) AddString(caption, name->GetS(), QmbS(" - "));
  setWindowTitle(caption);
}

// ------------------------------------------------------------ texts and pictures

void TffQualiMainBase::SetTabCaption(QTabWidget* APages, QWidget* APage, const QString& AText) {
  // A null page, or one that is not in this tab widget, gives -1 and the call does nothing.
  const int i = APages && APage ? APages->indexOf(APage) : -1;
  if (i >= 0) APages->setTabText(i, QmbS("  ") + AText);
}

// The general translation of the controls runs first and the specific texts are set after it, so
// that they have the last word. The authority and material pages get no caption here; they exist
// only in the ASME/AWS form, whose tab bar is hidden.
void TffQualiMainBase::InitLang() {
  TffBase::InitLang();
  Lingua().TranslateControl(this);
  const QString wq = QmbS("WQ");
  if (FKind != fkOther) {
    SetTabCaption(PagesQuali, PageQualiNoProcess,
                  Lingua().Text(wq, QmbS("wTestData")) + QmbS(" / ") + Lingua().Text(wq, QmbS("wScope")));
    SetTabCaption(PagesQuali, PageExamE, Lingua().Text(wq, QmbS("atTestType")));
    SetTabCaption(PagesQuali, PageExamA, Lingua().Text(wq, QmbS("atTestType")));
  }
  SetTabCaption(PagesQuali, PageQualiOverview, Lingua().Text(wq, QmbS("wTest")));
  btnPrint->setText(Lingua().Text(wq, QmbS("wqPrintCert")));
  btnCancel->setText(Lingua().Text(QmbS("Actions"), QmbS("acCancel")));
  btnOK->setText(Lingua().TextN(QmbS("xlACOK")));
  if (FLookUpDlg) FLookUpDlg->InitLangOld();
  SetTabCaption(PagesLookup, PageLookup, Lingua().Text(QmbS("Common"), QmbS("coSelection")));
  SetTabCaption(PagesLookup, PageExamESetter, Lingua().Text(QmbS("New"), QmbS("xlT_StandardTests")));
  UpdateCaption();
  UpdateWOSLabel();
}

void TffQualiMainBase::InitImages(IImages* AImages) { TffBase::InitImages(AImages); }

QString TffQualiMainBase::WOSLabelText() const { return QString(); }

void TffQualiMainBase::UpdateWOSLabel() { Label2->setText(WOSLabelText()); }

// A missing copy, a missing value and an empty value all read as an empty string, so callers
// cannot tell them apart.
QString TffQualiMainBase::Stored(const QString& AName) const {
  const TValueData* v = FQuali ? FQuali->ValueD(AName) : nullptr;
  return v ? v->GetS() : QString();
}

// ------------------------------------------------------------ pages and sub-forms

void TffQualiMainBase::SetTabShown(QTabWidget* APages, QWidget* APage, bool AShown) {
  const int i = APages && APage ? APages->indexOf(APage) : -1;
  if (i < 0) return;
  // Visibility is changed before a replacement is looked for, so the loop below cannot pick the
  // page just hidden. If no other page is visible, the current index is left alone.
  APages->setTabVisible(i, AShown);
  // a hidden page is never the one shown
  if (!AShown && APages->currentIndex() == i)
    for (int j = 0; j < APages->count(); ++j)
      if (APages->isTabVisible(j)) {
        APages->setCurrentIndex(j);
        break;
      }
}

// False also for a null page or one that was never added. The cast only satisfies the parameter
// type of indexOf; the page is not changed.
bool TffQualiMainBase::TabShown(const QTabWidget* APages, const QWidget* APage) {
  const int i = APages && APage ? APages->indexOf(const_cast<QWidget*>(APage)) : -1;
  return i >= 0 && APages->isTabVisible(i);
}

// Creates the registered form AName under AParent, connects it to AData and returns it. The result
// is null when the environment, the data, the parent or the registration is missing, or when the
// object made is not a widget, so callers must check it before use. What the form supports is
// found by casting to its interfaces; a step whose interface it lacks is skipped.
QWidget* TffQualiMainBase::CreateSubForm(const QString& AName, TBaseData* AData, QWidget* AParent, bool AFill,
                                         bool ALookup, bool AClearOnOther) {
  TqorEnvironment* env = GetEnvironment();
  if (!env || !AData || !AParent || !env->EnvObjectsRegistry().Contains(AName)) return nullptr;
  // Detects whether this form was destroyed while CreateObj ran. In that case no member may be
  // touched any more, so the method returns at once.
  TWeak<TObject> self(this);
  auto* form = dynamic_cast<QWidget*>(env->CreateObj(AName, AParent));
  if (!form || !self) return nullptr;
  form->setParent(AParent, Qt::Widget);  // a form made without parent starts as a window
  if (auto* tree = dynamic_cast<IDataTree*>(form))
    if (AData->MaItem()) tree->LoadMatrix(AData->MaItem(), AData->GetWorldNorm());
  // Comes after LoadMatrix, so a tree already knows its structure when the data arrives, and
  // before the form is shown.
  if (auto* data = dynamic_cast<IMorvData*>(form)) {
    data->SetData(AData);
    data->AfterSetData();
  }
  if (ALookup) {
    if (auto* support = dynamic_cast<ILookupSupport*>(form)) support->SetLookupDlg(FLookUpDlg);
    if (auto* tree = dynamic_cast<IDataTree*>(form)) tree->SetLookupForm(FLookUpDlg);
  }
  if (AClearOnOther)
    if (auto* tree = dynamic_cast<IDataTree*>(form)) tree->SetClearFocusedNodeOnOtherGotFocus(true);
  if (AFill && AParent->layout()) AParent->layout()->addWidget(form);
  form->show();
  // The form is also a Qt child of AParent and may be deleted through it. The QPointer then turns
  // null, which keeps the destructor from deleting it twice.
  FSubForms.emplace_back(form);
  return form;
}

std::vector<QWidget*> TffQualiMainBase::SubForms() const {
  std::vector<QWidget*> forms;
  for (const QPointer<QWidget>& f : FSubForms)
    if (f) forms.push_back(f.data());
  return forms;
}

// Whether calculating is allowed is set before the data is handed on, so that whatever SetData and
// AfterSetData set off already finds the right setting.
void TffQualiMainBase::InitQualiOverview(bool ACalcAllowed) {
  if (!FQuali) return;
  FQuali->QualiCalcingAllowed = ACalcAllowed;
  SetData(FQuali.get());
  AfterSetData();
  CreateSubForm(qualiforms::kQualiTree, FQuali.get(), PageQualiOverview, true, true, true);
  pnlQuali->setVisible(true);
}

// Chooses the exam pages by norm and welder type. An ISO qualification with WelderType "W" gets
// the type of test and the default exams; an ISO one with another type gets neither exam page; one
// under a norm that isUSS accepts gets the performed tests. Pages that do not apply are hidden,
// not deleted.
void TffQualiMainBase::InitQualiExams() {
  if (!FQuali) return;
  const QString norm = FQuali->GetWorldNorm();
  // type of test (ISO welders) and performed tests (ASME/AWS)
  const bool typeOfTest = TWorldNormHelper::isISO(norm) && Stored(QmbS("WelderType")) == u"W";
  const bool performed = TWorldNormHelper::isUSS(norm);
  if (typeOfTest) {
    TBaseData* exams = FQuali->GetExamList();
    CreateSubForm(qualiforms::kExamETree, exams, PageExamE, true, true, false);
    CreateSubForm(qualiforms::kDefaultExamTree, exams, PageExamESetter, true, false, false);
  } else {
    SetTabShown(PagesQuali, PageExamE, false);
    SetTabShown(PagesLookup, PageExamESetter, false);
  }
  if (performed) {
    TBaseData* exams = FQuali->DataD(QmbS("ExamAList"));
    QWidget* top = CreateSubForm(qualiforms::kExamATree, exams, ExamAGridPanel, true, true, false);
    QWidget* bottom = CreateSubForm(qualiforms::kExamALookupTree, exams, ExamAGridPanel, true, true, false);
    if (bottom) bottom->setContentsMargins(0, 5, 0, 0);
    // one above the other, half the height each
    auto* grid = static_cast<QVBoxLayout*>(ExamAGridPanel->layout());
    for (QWidget* w : {top, bottom})
      if (w) grid->setStretchFactor(w, 1);
  } else {
    SetTabShown(PagesQuali, PageExamA, false);
  }
}

// Offers the default exams only while the type-of-test page is current and visible. On leaving
// that page their tab is hidden, and SetTabShown moves the look-up side back to the selection list
// if they were showing.
void TffQualiMainBase::PagesQualiChanged() {
  const bool exams = PageExamE && PagesQuali->currentWidget() == PageExamE && TabShown(PagesQuali, PageExamE);
  SetTabShown(PagesLookup, PageExamESetter, exams);
  // the list of the page left behind belongs to a cell no longer shown; the
  // new page's cell fills the panel again when it takes the focus
  if (FLookUpDlg) FLookUpDlg->ClearLookup();
}

// ------------------------------------------------------------ commands

void TffQualiMainBase::PrintClick() {
  // Prints the working copy, so edits not yet confirmed with OK are included.
  if (FQuali) Print_Welder_Quali(GetEnvironment(), GetWelder(), FQuali.get());
}

// Returns the captions of the required entries that are still missing, in the order date, number,
// process. Without a working copy the list is empty.
QStringList TffQualiMainBase::MissingEntries() const {
  QStringList missing;
  if (!FQuali) return missing;
  const auto caption = [](const char* AId, const char* AFallback) {
    const QString t = Lingua().TextN(QmbS(AId));
    return t.isEmpty() ? QmbS(AFallback) : t;
  };
  // A date that is filled in but cannot be parsed counts as missing, just like a blank one.
  if (Stored(QmbS("ExamDate")).trimmed().isEmpty() ||
      !TMorvQualiRangeUtils::ParseDate(Stored(QmbS("ExamDate"))).isValid())
    missing << caption("wqF_ExamDate", "Date of test");
  // Either number is enough: with QNo blank and BelegNumber filled in, nothing is reported.
  if (Stored(QmbS("QNo")).trimmed().isEmpty() && Stored(QmbS("BelegNumber")).trimmed().isEmpty())
    missing << caption("wqF_QNo", "Certificate number");
  if (FKind != fkOther) {
    // One process with a code in its test scope "T" is enough, and the search stops there. With
    // two processes, the first blank and the second filled in, the entry is not missing. Other
    // certificates are not asked for a process at all.
    bool process = false;
    if (const TWeldQualiProcessList* list = FQuali->GetProcesses())
      for (int i = 0; i < list->Count() && !process; ++i) {
        const auto* p = dynamic_cast<const TWeldQualiProcess*>(list->ItemData(i));
        const TWeldQualiScopeList* scopes = p ? p->GetWQScopes() : nullptr;
        const TBaseData* test = scopes ? scopes->byType(QmbS("T")) : nullptr;
        const TValueData* code = test ? test->ValueD(QmbS("wqsProcess")) : nullptr;
        process = code && !code->GetS().trimmed().isEmpty();
      }
    if (!process) missing << caption("wqF_wqsProcess", "Welding process");
  }
  return missing;
}

// Returns true without a question when nothing is missing. Otherwise the captions, joined by
// commas, replace the placeholder in the text, and any answer but Yes counts as a refusal.
bool TffQualiMainBase::ConfirmMissing() {
  const QStringList missing = MissingEntries();
  if (missing.isEmpty()) return true;
  QString text = Lingua().Text(QmbS("WQ"), QmbS("wqQualiMissing"));
  if (text.isEmpty())
    text = QmbS("The qualification has no %s yet. Until it is entered the qualification raises no alarm and its "
                "certificate stays incomplete.");
  QString ask = Lingua().Text(QmbS("WQ"), QmbS("wqQualiMissingTake"));
  if (ask.isEmpty()) ask = QmbS("Take the qualification as it is?");
  text = ReplacePlaceholders(text, {missing.join(QmbS(", "))}) + QmbS("\n\n") + ask;
  return MorvMsgDlg(text, mtConfirmation, {mbYes, mbNo}) == mrYes;
}

// Collects the captions of ranges calculated in this session that the recorded scope does not
// show. A pair drops out when the calculation is blank, when it is not marked to be taken over,
// when the recorded value is disabled or when both texts agree apart from outer spaces.
QStringList TffQualiMainBase::RangesNotTakenOver() const {
  QStringList captions;
  const QString norm = FQuali ? FQuali->GetWorldNorm() : QString();
  ForEachCalcedRange([&](const TValueData* ACalced, const TValueData* ARecorded) {
    const QString text = ACalced->GetS().trimmed();
    // one the user unticked stays out by the user's choice
    const TValueInfo* info = ACalced->FindSubInfo();
    if (text.isEmpty() || !info || info->GetI(kTakeCalcedData) != 2) return;
    if (!TBaseDataHelper::GetEnable(ARecorded) || ARecorded->GetS().trimmed() == text) return;
    // only what this session calculated: a recorded range that differs from a calculation the window
    // found is the user's own choice
    const auto atOpen = FCalcedAtOpen.constFind(ACalced);
    // Compares with the text SetQuali recorded for the same value object. If a range read "3-12"
    // at opening and still does, it is skipped even if the recorded one differs; if it now reads
    // "3-24" and the recorded one "3-12", it is listed. A value that did not exist at opening
    // counts as new.
    if (atOpen != FCalcedAtOpen.cend() && atOpen.value() == ACalced->GetS()) return;
    QString caption = TMatrixTexte::TreeText(GetRealMaItem(ARecorded), norm, false).trimmed();
    if (caption.isEmpty()) caption = ARecorded->GetXMLName();
    // Several processes can have the same range outstanding; its caption is listed once.
    if (!captions.contains(caption)) captions << caption;
  });
  return captions;
}

bool TffQualiMainBase::ConfirmRangesNotTakenOver() {
  const QStringList captions = RangesNotTakenOver();
  if (captions.isEmpty()) return true;
  const QString text = ReplacePlaceholders(Lingua().Text(QmbS("WQ"), QmbS("wqRangesNotTaken")),
                                           {captions.join(QmbS(", "))}) +
                       QmbS("\n\n") + Lingua().Text(QmbS("WQ"), QmbS("wqRangesNotTakenKeep"));
  return MorvMsgDlg(text, mtConfirmation, {mbYes, mbNo}) == mrYes;
}

// Every result but mrOk has to pass CanDiscard. For OK the missing entries are asked about first,
// and the ranges only if the user accepted those. A refusal returns without calling OnCloseHost,
// so the form stays open with its edits intact.
void TffQualiMainBase::CloseHost(int AResult) {
  if (AResult != mrOk && !CanDiscard()) return;
  // taken as it is only when the user says so
  if (AResult == mrOk && (!ConfirmMissing() || !ConfirmRangesNotTakenOver())) return;
  // Closing is left to the host; with no handler set, the buttons have no further effect.
  if (OnCloseHost) OnCloseHost(AResult);
}

}  // namespace morv
