/*
 * Shows the entries possible for one bound value and writes the user's choice back to it.
 * InitValue reads the field's lookup code, which decides the card (list, calendar, memo or empty)
 * and what fills it; the caller may then narrow the list with FilterLookUp, and Accept turns the
 * state of the card into text and writes it. The rows of the list point into FNodes, so the two
 * have to be emptied together. The value is held by a weak reference and the root of its tree is
 * observed, so that a deleted value unbinds the panel.
 */
#include "views/lookup/LookUpDlg.h"

#include <QBoxLayout>
#include <algorithm>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>

#include "controls/Colors.h"
#include "controls/Dpi.h"
#include "controls/GradientPanel.h"
#include "controls/Panel.h"
#include "controls/tree/VTree.h"
#include "data/catalogue/Matrix.h"
#include "data/node/BaseData.h"
#include "data/node/DataTypes.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "lang/Lingua.h"

namespace morv {

namespace ln = lookupnames;

namespace {

// Rows with an odd index are painted on this light cyan ($00FFFFF0).
constexpr unsigned kOddRowColor = 0xFFFFF0;
// Hints longer than this are broken into lines.
constexpr int kHintLineLength = 50;

// Breaks at spaces and counts the joining space: a line of 45 characters takes a word of 4 (45 + 1
// + 4 = 50), while a word of 5 starts a new line. A single word longer than the limit stays whole
// on its own line.
QString WrapHint(const QString& AText) {
  if (AText.size() <= kHintLineLength) return AText;
  QStringList lines;
  QString line;
  for (const QString& word : AText.split(u' ', Qt::SkipEmptyParts)) {
    if (!line.isEmpty() && line.size() + 1 + word.size() > kHintLineLength) {
      lines << line;
      line.clear();
    }
    line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
  }
  if (!line.isEmpty()) lines << line;
  return lines.join(u'\n');
}

// The top of a node's tree.
TBaseData* RootOf(TBaseData* AData) {
  // A null node gives null, which WatchLinkedValue takes as nothing to watch.
  TBaseData* node = AData;
  while (node && node->GetParentDataD()) node = node->GetParentDataD();
  return node;
}

}  // namespace

// ------------------------------------------------------------ creation

TffLookUpDlg::TffLookUpDlg(QWidget* AParent) : TffBase(AParent) {
  // The order is fixed: SetupTree needs the tree from CreateControls, InitLang needs the columns
  // SetupTree adds, and ClearLookup comes last because it works on all the controls.
  setObjectName(QStringLiteral("ffLOOKUPDlg"));
  CreateControls();
  SetupTree();
  InitLang();
  resize(350, height());
  // the month of the date 31 days ago: the dates entered are mostly of the weeks just past
  const QDate shown = Today().addDays(-31);
  // Moves the page and not the selected date: on 15 March the calendar opens on February.
  Calendar->setCurrentPage(shown.year(), shown.month());
  SetLayout(layQuali);
  ClearLookup();
}

// The flag makes ClearLookup return at once if it is still called during teardown. The tree is
// cleared before FNodes because its rows point into it.
TffLookUpDlg::~TffLookUpDlg() {
  FDestroying = true;
  if (LookupTree) LookupTree->Clear();
  FNodes.clear();
}

void TffLookUpDlg::CreateControls() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  outer->setSpacing(0);

  pnlLayout2 = new TmyCaptionPanel(this);
  pnlLayout2->setObjectName(QStringLiteral("pnlLayout2"));
  pnlLayout3 = new TmyCaptionPanel(this);
  pnlLayout3->setObjectName(QStringLiteral("pnlLayout3"));
  for (TmyCaptionPanel* p : {pnlLayout2, pnlLayout3}) {
    p->SetColor(palette().color(QPalette::Window));
    p->SetColorTo(palette().color(QPalette::Window));
    outer->addWidget(p, 1);
  }

  // Panel1 carries all the controls; SetLayout moves it between the two caption panels as a whole.
  Panel1 = new QWidget(pnlLayout3);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* lay = new QVBoxLayout(Panel1);
  lay->setContentsMargins(4, 4, 4, 4);
  lay->setSpacing(4);

  pnl_ISOASME = new QWidget(Panel1);
  pnl_ISOASME->setObjectName(QStringLiteral("pnl_ISOASME"));
  auto* norms = new QHBoxLayout(pnl_ISOASME);
  norms->setContentsMargins(0, 0, 0, 0);
  CheckBox1 = new QCheckBox(QStringLiteral("ISO"), pnl_ISOASME);
  CheckBox2 = new QCheckBox(QStringLiteral("ASME"), pnl_ISOASME);
  // the check boxes have no behaviour: they are kept out of sight
  CheckBox1->hide();
  CheckBox2->hide();
  rbISO = new QRadioButton(QStringLiteral("ISO"), pnl_ISOASME);
  rbASME = new QRadioButton(QStringLiteral("ASME"), pnl_ISOASME);
  rbISO->setChecked(true);
  norms->addWidget(rbISO);
  norms->addWidget(rbASME);
  norms->addStretch(1);
  // clicked comes once for each click, whereas toggled would come from both buttons when the
  // choice moves and fill the list twice.
  connect(rbISO, &QRadioButton::clicked, this, [this] { FillControls(); });
  connect(rbASME, &QRadioButton::clicked, this, [this] { FillControls(); });
  lay->addWidget(pnl_ISOASME);

  lblDesc = new QLabel(Panel1);
  lblDesc->setObjectName(QStringLiteral("lblDesc"));
  lblDesc->setWordWrap(true);
  QFont bold = lblDesc->font();
  bold.setBold(true);
  lblDesc->setFont(bold);
  lay->addWidget(lblDesc);

  pnlCards = new QStackedWidget(Panel1);
  pnlCards->setObjectName(QStringLiteral("pnlCards"));
  auto card = [this](const char* AName) {
    auto* w = new QWidget(pnlCards);
    w->setObjectName(QLatin1String(AName));
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    pnlCards->addWidget(w);
    return w;
  };
  CardEmpty = card("CardEmpty");
  CardTree = card("CardTree");
  CardCalender = card("CardCalender");
  CardMemo = card("CardMemo");
  pnlEmpty = new QWidget(CardEmpty);
  pnlEmpty->setObjectName(QStringLiteral("pnlEmpty"));
  CardEmpty->layout()->addWidget(pnlEmpty);
  LookupTree = new TmyVTree(CardTree);
  LookupTree->setObjectName(QStringLiteral("LookupTree"));
  CardTree->layout()->addWidget(LookupTree);
  Calendar = new QCalendarWidget(CardCalender);
  Calendar->setObjectName(QStringLiteral("Calendar"));
  Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  Calendar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
  CardCalender->layout()->addWidget(Calendar);
  static_cast<QVBoxLayout*>(CardCalender->layout())->addStretch(1);
  // Qt sends activated for a double-click on a date or for Enter, so a single click selects
  // without accepting.
  connect(Calendar, &QCalendarWidget::activated, this, [this] { Accept(); });
  Memo = new QPlainTextEdit(CardMemo);
  Memo->setObjectName(QStringLiteral("Memo"));
  CardMemo->layout()->addWidget(Memo);
  lay->addWidget(pnlCards, 1);

  lblMultiSelect = new QLabel(Panel1);
  lblMultiSelect->setObjectName(QStringLiteral("lblMultiSelect"));
  lblMultiSelect->setWordWrap(true);
  lay->addWidget(lblMultiSelect);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btnOK = new QPushButton(Panel1);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  // Otherwise Enter in a surrounding dialog could press this button.
  btnOK->setAutoDefault(false);
  btnOK->setMinimumWidth(ScaleDPI(this, 90));
  connect(btnOK, &QPushButton::clicked, this, [this] { Accept(); });
  buttons->addWidget(btnOK);
  lay->addLayout(buttons);

  // a value deleted while the panel shows it unbinds the panel before the user works on it
  for (QWidget* w : {static_cast<QWidget*>(LookupTree->viewport()), static_cast<QWidget*>(Calendar),
                     static_cast<QWidget*>(Memo), static_cast<QWidget*>(btnOK)})
    w->installEventFilter(this);
}

// The callbacks look up the row's data each time they run, so a changed entry in FNodes shows at
// the next paint without refilling the tree.
void TffLookUpDlg::SetupTree() {
  TmyVTree* tree = LookupTree;
  tree->SetDefaultNodeHeight(ScaleDPI(this, 18));
  tree->SetPaintOptions({toHideFocusRect});  // a flat list: no root lines, no buttons
  tree->SetSelectionOptions({toFullRowSelect});
  tree->Header()->SetOptions({hoVisible, hoAutoResize, hoColumnResize});
  tree->Header()->Add()->SetWidth(ScaleDPI(this, 110));
  tree->Header()->Add()->SetWidth(ScaleDPI(this, 200));
  tree->Header()->SetAutoSizeIndex(1);
  // descriptions wrap: rows are as tall as their descriptions need
  tree->SetMiscOptions(tree->MiscOptions() + toVariableNodeHeight);
  // A narrower description column needs more lines, so the heights are worked out again whenever
  // its width changes.
  connect(tree->Header(), &QHeaderView::sectionResized, this, [this](int ALogical) {
    if (ALogical == 1) FitRowsToDescriptions();
  });

  tree->OnGetText = [this](TmyVTree*, PVirtualNode ANode, int AColumn, TVSTTextType, QString& AText) {
    if (const TTreeData* d = NodeData(ANode)) AText = AColumn == 1 ? d->Description : d->Caption;
  };
  tree->OnGetHint = [this](TmyVTree*, PVirtualNode ANode, int AColumn, QString& AHint) {
    const TTreeData* d = NodeData(ANode);
    AHint = d && AColumn == 1 ? WrapHint(d->Description) : QString();
  };
  tree->OnBeforeCellPaint = [](TmyVTree* ATree, QPainter& ACanvas, PVirtualNode ANode, int, TVTCellPaintMode AMode,
                               const QRect& ACellRect, QRect&) {
    // The colour is in blue-green-red order: blue 255, green 255, red 240.
    if (AMode == cpmPaint && ATree->ShownRow(ANode) % 2 == 1) ACanvas.fillRect(ACellRect, FromBGR(kOddRowColor));
  };
  tree->OnPaintText = [this](TmyVTree*, QPainter& ACanvas, PVirtualNode ANode, int, TVSTTextType) {
    if (const TTreeData* d = NodeData(ANode); d && d->Fett) {
      QFont f = ACanvas.font();
      f.setBold(true);
      ACanvas.setFont(f);
    }
  };
  // Rows that only group or explain others can't take the focus; CanSelect decides.
  tree->OnFocusChanging = [this](TmyVTree*, PVirtualNode, PVirtualNode ANewNode, int, int, bool& AAllowed) {
    if (const TTreeData* d = NodeData(ANewNode)) AAllowed = d->CanSelect;
  };
  // Compares the stored codes and not the captions, so the order doesn't depend on the language.
  tree->OnCompareNodes = [this](TmyVTree*, PVirtualNode A, PVirtualNode B, int, int& AResult) {
    const TTreeData* a = NodeData(A);
    const TTreeData* b = NodeData(B);
    if (a && b) AResult = QString::compare(a->DataValue, b->DataValue, Qt::CaseInsensitive);
  };
  // A double-click while no row has the focus accepts nothing.
  tree->OnDblClick = [this](QObject*) {
    if (LookupTree->FocusedNode()) Accept();
  };
  tree->OnKeyDown = [this](QObject*, int& AKey, Qt::KeyboardModifiers) {
    if (AKey != Qt::Key_Return && AKey != Qt::Key_Enter) return;
    Accept();
    AKey = 0;
  };
  tree->OnChange = [this](TmyVTree*, PVirtualNode) { UpdateButton(); };
}

// The pointer is the one FillTree gave to AddChild. It leads into FNodes and must not be kept past
// the next ClearTree or FillTree.
const TTreeData* TffLookUpDlg::NodeData(TVirtualNode* ANode) const {
  return ANode ? static_cast<const TTreeData*>(LookupTree->GetNodeData(ANode)) : nullptr;
}

// ------------------------------------------------------------ texts and layout

void TffLookUpDlg::InitLang() {
  const QString caption = QStringLiteral("  ") + Lingua().Text(QStringLiteral("Common"), QStringLiteral("coSelections"));
  pnlLayout2->SetCaption(caption);
  pnlLayout3->SetCaption(caption);
  btnOK->setText(Lingua().Text(QStringLiteral("Actions"), QStringLiteral("acbAccept")));
  lblMultiSelect->setText(Lingua().Text(QStringLiteral("Common"), QStringLiteral("coMultiSelect01")) + u'\n' +
                          Lingua().Text(QStringLiteral("Common"), QStringLiteral("coMultiSelect02")));
  if (TmyVTreeColumn* c = LookupTree->Header()->Column(0)) c->SetText(Lingua().TextN(QStringLiteral("xlLookupColEntry")));
  if (TmyVTreeColumn* c = LookupTree->Header()->Column(1)) c->SetText(Lingua().TextN(QStringLiteral("xlLookupColDescr")));
  // the rows are in the old language: the next InitValue fills them again
  ClearTree();
  UpdateButton();
}

// May be called again at any time; the binding and the rows move along with Panel1.
void TffLookUpDlg::SetLayout(TLookUpDlgLayout ALayout) {
  FLayout = ALayout;
  TmyCaptionPanel* host = ALayout == layQuali ? pnlLayout3 : pnlLayout2;
  TmyCaptionPanel* other = ALayout == layQuali ? pnlLayout2 : pnlLayout3;
  other->hide();
  // QWidget::setParent hides the widget it moves, hence the show() at the end.
  Panel1->setParent(host);
  host->show();
  // the qualification editors show the panel without a caption of its own
  host->CaptionPanel()->setVisible(ALayout != layQuali);
  // FillTree counts these margins in the minimum width, so a change of layout takes effect there
  // at the next fill.
  if (ALayout == layQuali) {
    layout()->setContentsMargins(4, 4, 4, 4);
  } else {
    layout()->setContentsMargins(0, 0, 0, 0);
  }
  SetAlign(Panel1, alClient);
  Panel1->show();
}

// Holds until the next list with descriptions, for which FillTree measures the column itself.
void TffLookUpDlg::SetTreeFirstColWidth(int AWidth) {
  if (LookupTree->Header()->Count() > 0) LookupTree->Header()->Column(0)->SetWidth(ScaleDPI(this, AWidth));
}

// ------------------------------------------------------------ binding

TValueData* TffLookUpDlg::LinkedValue() const { return FLinkedValue.get(); }

// The binding goes first, because the calls after it read it: WatchLinkedValue then finds no root
// and signs the observer off, and the controls are set up for an empty code.
void TffLookUpDlg::ClearLookup() {
  if (FDestroying) return;
  FLookupInfo.SetFullCode(QString());
  FLinkedValue.reset();
  FMI = nullptr;
  WatchLinkedValue();
  SetupControls();
  FillControls();
  lblDesc->hide();
  lblMultiSelect->hide();
  UpdateButton();
}

// The code comes from the catalogue item, so without AMI the panel has none and the button stays
// disabled. The lookup code and the norm are part of the test for the same cell because either may
// change while the value stays the same, and the rows would then be out of date.
void TffLookUpDlg::InitValue(TValueData* ALinkedValue, TMatrixItem* AMI, const QString& AEA,
                             QWidget* AFocusBackCtrl) {
  Q_UNUSED(AEA);
  // the same cell again (its editor ended, the focus came back to it): the
  // list keeps the entry the user may just have selected in it; its rows show
  // as filled, for the filter the caller sets next
  if (ALinkedValue && ALinkedValue == FLinkedValue.get() && AMI == FMI && AMI && !FNodes.empty() &&
      AMI->DataLookupCode(ALinkedValue) == FLookupCode && ALinkedValue->GetWorldNorm() == FWorlNorm) {
    // Filters hide rows without removing them, so showing them all brings back the full list.
    for (PVirtualNode n = LookupTree->GetFirst(); n; n = LookupTree->GetNext(n)) LookupTree->SetVisible(n, true);
    FFocusBackControl = AFocusBackCtrl;
    UpdateButton();
    return;
  }
  FLookupInfo.SetFullCode(QString());
  FWorlNorm.clear();
  FMI = AMI;
  FLookupCode = AMI ? AMI->DataLookupCode(ALinkedValue) : QString();
  if (AMI) FLookupInfo.SetFullCode(FLookupCode);
  if (TMorvLookupChoice::isDialogCode(FLookupInfo.LookupItemName)) {
    // the field has a dialog of its own: the panel binds nothing
    FLookupInfo.SetFullCode(QString());
    ALinkedValue = nullptr;
    FMI = nullptr;
  }
  if (ALinkedValue) FWorlNorm = ALinkedValue->GetWorldNorm();
  FLinkedValue = ALinkedValue;
  // Must follow the assignment of FLinkedValue, whose root it observes.
  WatchLinkedValue();
  // The selection mode is set before filling, because MarkCurrentChoice may select several rows at
  // the end of FillControls.
  const bool multi = FLookupInfo.MultiSelect;
  TVTSelectionOptions options = LookupTree->SelectionOptions();
  options.Set(toMultiSelect, multi);
  LookupTree->SetSelectionOptions(options);
  SetupControls();
  FillControls();
  lblMultiSelect->setVisible(multi);
  FFocusBackControl = AFocusBackCtrl;
  UpdateButton();
}

// Picks the card from the lookup name. A name not tested here gets the tree, so a new kind of list
// needs no branch of its own. The ISO and ASME buttons show for the gas lookup alone.
void TffLookUpDlg::SetupControls() {
  const QString& L = FLookupInfo.LookupItemName;
  QString desc;
  if (L == ln::WeldPos)
    desc = Lingua().Text(QStringLiteral("New"), QStringLiteral("xlWeldPosISO6947"));
  else if (L == ln::MatGroup)
    desc = Lingua().Text(QStringLiteral("New"), QStringLiteral("xlMatGroupCaption"));
  lblDesc->setText(desc);
  lblDesc->setVisible(!desc.isEmpty());
  if (L == ln::Memo)
    pnlCards->setCurrentWidget(CardMemo);
  else if (L == ln::Date)
    pnlCards->setCurrentWidget(CardCalender);
  else if (L == ln::Clear)
    pnlCards->setCurrentWidget(CardEmpty);
  else
    pnlCards->setCurrentWidget(CardTree);
  pnl_ISOASME->setVisible(L == ln::Gas);
}

// Also run by the ISO and ASME buttons, which changes the rows while the binding stays.
void TffLookUpDlg::FillControls() {
  const QString& L = FLookupInfo.LookupItemName;
  TValueData* value = FLinkedValue.get();
  if (L == ln::Memo) {
    // MemoFromEdit in ChoiceText is the way back, so the two conversions belong together.
    Memo->setPlainText(value ? TMorvLookupChoice::MemoToEdit(value->GetS()) : QString());
  } else if (L == ln::Date) {
    const TDateTime date = value ? value->GetDate() : 0;
    // A serial of 0 or below counts as no date, and today is offered instead.
    Calendar->setSelectedDate(date > 0 ? SerialToDateTime(date).date() : Today());
  } else {
    FillTree();
  }
}

// Leaves the binding alone. With FNodes empty, InitValue no longer takes its short way for the
// same cell and fills the list anew.
void TffLookUpDlg::ClearTree() {
  LookupTree->BeginUpdate();
  LookupTree->Clear();
  FNodes.clear();
  LookupTree->EndUpdate();
}

void TffLookUpDlg::FillTree() {
  LookupTree->BeginUpdate();
  LookupTree->Clear();
  FNodes.clear();
  if (!FLookupInfo.LookupItemName.isEmpty()) {
    TMorvLookupProcessor processor(FLookupInfo);
    processor.Fill(FNodes, FLinkedValue.get(), FMI, FWorlNorm,
                   rbASME->isChecked() ? QStringLiteral("A") : QStringLiteral("E"));
    // The rows store the addresses of the elements, so FNodes must be complete here and may not
    // grow or be reordered while the tree shows it.
    for (TTreeData& d : FNodes) LookupTree->AddChild(nullptr, &d);
  }
  // rows without descriptions (texts, gases, units) give the first column the whole width
  const bool described = std::any_of(FNodes.begin(), FNodes.end(), [](const TTreeData& d) { return !d.Description.isEmpty(); });
  TmyVTreeColumn* second = LookupTree->Header()->Column(1);
  // An empty list keeps both columns, so the header looks the same before anything is bound.
  second->SetOptions(second->Options().Set(coVisible, described || FNodes.empty()));
  LookupTree->Header()->SetAutoSizeIndex(described || FNodes.empty() ? 1 : 0);
  int listWidth = 0;  // the width the list needs; none without descriptions
  if (described) {
    // the entries ("GTAW", "141") take the width they need (up to 150 px), the descriptions the
    // rest of the panel
    const QFontMetrics metrics(LookupTree->font());
    int wanted = metrics.horizontalAdvance(LookupTree->Header()->Column(0)->Text());
    for (const TTreeData& d : FNodes) wanted = std::max(wanted, metrics.horizontalAdvance(d.Caption));
    // At a scale of 1, a widest entry of 30 pixels gives 46, one of 10 gives 26 and is raised to
    // 40, and one of 200 gives 216 and is cut to 150.
    LookupTree->Header()->Column(0)->SetWidth(
        std::clamp(wanted + ScaleDPI(this, 16), ScaleDPI(this, 40), ScaleDPI(this, 150)));
    // a description wraps between its words; the list is made wide enough
    // for its longest word ("Lichtbogenhandschweißen"), which can't wrap
    int longestWord = 0;
    for (const TTreeData& d : FNodes)
      for (const QString& word : d.Description.split(u' ', Qt::SkipEmptyParts))
        longestWord = std::max(longestWord, metrics.horizontalAdvance(word));
    // With a first column of 60 and a longest word of 140 pixels the list needs 60 + 140 + 40 =
    // 240.
    listWidth = LookupTree->Header()->Column(0)->Width() + longestWord + ScaleDPI(this, 40);
  }
  // the caption panel places the list without a layout, so the window around the panel
  // learns the width the list needs only from the panel itself
  const QMargins outer = layout()->contentsMargins();
  const QMargins inner = Panel1->layout()->contentsMargins();
  // In the qualification layout the margins add 4 + 4 outside and 4 + 4 inside, so 240 becomes
  // 256. A list without descriptions sets 0 and so lifts the minimum left by an earlier one.
  setMinimumWidth(listWidth ? listWidth + outer.left() + outer.right() + inner.left() + inner.right() : 0);
  LookupTree->EndUpdate();
  // Comes after the column widths are settled, and before MarkCurrentChoice, whose scrolling
  // depends on the row heights.
  FitRowsToDescriptions();
  MarkCurrentChoice();
  UpdateButton();
}

// Runs after each fill and each resize of the second column, and sets the height of every row, so
// rows that no longer wrap fall back to the default.
void TffLookUpDlg::FitRowsToDescriptions() {
  TmyVTreeColumn* second = LookupTree->Header()->Count() > 1 ? LookupTree->Header()->Column(1) : nullptr;
  const bool shown = second && second->Visible();
  const QFontMetrics metrics(LookupTree->font());
  // Measures a little narrower than the column, but never below 40 scaled pixels, so a squeezed
  // column doesn't give absurdly tall rows.
  const int width = shown ? std::max(second->Width() - ScaleDPI(this, 8), ScaleDPI(this, 40)) : 0;
  for (PVirtualNode n = LookupTree->GetFirst(); n; n = LookupTree->GetNext(n)) {
    const TTreeData* d = NodeData(n);
    const bool wraps = shown && d && !d->Description.isEmpty();
    LookupTree->SetMultiLine(n, wraps);
    // Three lines of 15 pixels give 45 + 4 = 49 at a scale of 1, while a single line of 13 gives
    // 17 and stays at the default of 18. The rectangle's height of 100000 just keeps the
    // measurement from being limited.
    int height = LookupTree->DefaultNodeHeight();
    if (wraps)
      height = std::max(height, metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, d->Description).height() +
                                    ScaleDPI(this, 4));
    LookupTree->SetNodeHeight(n, height);
  }
}

void TffLookUpDlg::MarkCurrentChoice() {
  const TValueData* value = FLinkedValue.get();
  if (!value || FNodes.empty()) return;
  // the rows the field holds now are marked, so the user sees what a choice replaces
  QStringList current;
  if (FLookupInfo.LookupItemName == ln::ParamUnit) {
    // A unit field is matched by its unit in the program's unit system, not by the value it holds.
    current << (ProgramUnitSystem() == wuUS ? value->AUnit().US_Unit.U : value->AUnit().SI_Unit.U);
  } else {
    // A value "A, B" marks the rows A and B when several may be chosen. Otherwise the loop stops
    // at the first match in list order.
    current = value->GetValue().split(QStringLiteral(", "), Qt::SkipEmptyParts);
  }
  PVirtualNode first = nullptr;
  for (PVirtualNode n = LookupTree->GetFirst(); n; n = LookupTree->GetNext(n)) {
    const TTreeData* d = NodeData(n);
    if (!d || !d->CanSelect || !current.contains(d->DataValue)) continue;
    if (!first) first = n;
    LookupTree->SetSelected(n, true);
    if (!FLookupInfo.MultiSelect) break;
  }
  // A value that isn't in the list leaves the list without a mark and the focus as it was.
  if (!first) return;
  LookupTree->SetFocusedNode(first);
  LookupTree->ScrollIntoView(first, false);
}

// Needs a lookup and a living value, but no selected row: Accept deals with an empty choice.
void TffLookUpDlg::UpdateButton() {
  btnOK->setEnabled(!FLookupInfo.LookupItemName.isEmpty() && FLinkedValue.get());
}

// ------------------------------------------------------------ filters

void TffLookUpDlg::FilterLookUp(const QString& FilterValue, TLookupFilterType FilterType) {
  // The filter types build on each other. ftNotVisible hides everything, ftFiller only shows rows
  // and ftWQSWeldMethod only hides them, so hiding all and then calling ftFiller for two values
  // leaves the rows that match either. ftMatGroup and ftWPQRTestNorms decide every row afresh and
  // undo earlier filters.
  const bool bracket = FilterType == ftWPQRTestNorms;
  if (bracket) LookupTree->BeginUpdate();
  for (PVirtualNode n = LookupTree->GetFirst(); n; n = LookupTree->GetNext(n)) {
    const TTreeData* d = NodeData(n);
    if (!d) continue;
    switch (FilterType) {
      case ftNotVisible:
        LookupTree->SetVisible(n, false);
        break;
      case ftMatGroup:
        LookupTree->SetVisible(n, d->Option == FilterValue);
        break;
      case ftFiller:
        if (d->Option.contains(FilterValue)) LookupTree->SetVisible(n, true);
        break;
      case ftWQSWeldMethod:
        if (d->DataValue == FilterValue) LookupTree->SetVisible(n, false);
        break;
      case ftWPQRTestNorms:
        LookupTree->SetVisible(n, d->Option.contains(FilterValue));
        break;
    }
    // a row the user can no longer see is no longer chosen
    if (!LookupTree->IsVisible(n) && LookupTree->Selected(n)) LookupTree->SetSelected(n, false);
  }
  // The double-click handler accepts when a row has the focus, so a hidden row must not keep it.
  if (PVirtualNode f = LookupTree->FocusedNode(); f && !LookupTree->IsVisible(f)) LookupTree->SetFocusedNode(nullptr);
  if (bracket) LookupTree->EndUpdate();
}

void TffLookUpDlg::ShowCodeAs(const QString& ACode, const QString& AWords) {
  // Empty words would blank the row, so the code stays on show.
  if (AWords.isEmpty()) return;
  bool changed = false;
  for (TTreeData& d : FNodes)
    if (d.DataValue == ACode && d.Caption == ACode) {
      // DataValue keeps the code, and that is what ChoiceText writes. A row whose caption already
      // differs from its code doesn't match, so words once set aren't replaced.
      d.Caption = AWords;
      changed = true;
    }
  // A repaint is enough, since OnGetText reads the captions from FNodes.
  if (changed) LookupTree->viewport()->update();
}

// ------------------------------------------------------------ accepting

QString TffLookUpDlg::ChoiceText() const {
  // Reads the control that SetupControls brought up for this lookup.
  const QString& L = FLookupInfo.LookupItemName;
  if (L == ln::Memo) return TMorvLookupChoice::MemoFromEdit(Memo->toPlainText());
  if (L == ln::Date) return TMorvLookupChoice::DateText(Calendar->selectedDate());
  QStringList codes;
  for (PVirtualNode n = LookupTree->GetFirst(); n; n = LookupTree->GetNext(n)) {
    // The selection alone isn't trusted: a row hidden by a filter must not be written. The codes
    // come in list order, not in the order of the clicks.
    if (!LookupTree->Selected(n) || !LookupTree->IsVisible(n) || LookupTree->IsFiltered(n)) continue;
    if (const TTreeData* d = NodeData(n)) codes << d->DataValue;
  }
  return TMorvLookupChoice::Join(codes);
}

void TffLookUpDlg::Accept() {
  // The button, a double-click, Enter and the calendar all end here, and the value may have been
  // deleted since the panel was filled.
  TValueData* value = CheckedLinkedValue();
  if (!value) return;
  const QString text = ChoiceText();
  const QString& L = FLookupInfo.LookupItemName;
  // a memo emptied by the user is a choice; elsewhere no choice writes nothing
  if (text.isEmpty() && L == ln::Memo) {
    value->SetValue(QString());
  } else {
    TMorvLookupChoice::Write(value, FMI, L, text);
  }
  // The control may have been disabled or hidden since InitValue; the focus then stays where it
  // is.
  if (FFocusBackControl && FFocusBackControl->isEnabled() && FFocusBackControl->isVisible())
    FFocusBackControl->setFocus();
}

// ------------------------------------------------------------ a value that goes

TValueData* TffLookUpDlg::CheckedLinkedValue() {
  // The way to get the value before writing to it. If it is gone, the panel is cleared as a side
  // effect; an empty lookup name means there is nothing left to clear.
  if (TValueData* v = FLinkedValue.get()) return v;
  // InitValue had a value, and it is gone: nothing of it stays on show
  if (!FLookupInfo.LookupItemName.isEmpty()) ClearLookup();
  return nullptr;
}

void TffLookUpDlg::WatchLinkedValue() {
  // Observes the root and not the value, so one registration serves all cells of the same tree. If
  // the root is unchanged nothing is done, which also prevents a second registration.
  TBaseData* root = RootOf(FLinkedValue.get());
  if (FWatchedRoot.get() == root) return;
  // Signs off from the old root first, or its changes would keep starting checks here.
  if (TBaseData* old = FWatchedRoot.get(); old && FDocObserver) old->ObserverAbmelden(FDocObserver);
  FWatchedRoot = root;
  if (!root) return;
  if (!FDocObserver) {
    FDocObserver = TObserver::Create({}, [this](const QString&, TObject*) {
      // the notice comes before or after the node is freed: look once the change is done
      if (FCheckQueued) return;
      // Many notices in one change lead to a single check. The timer has the panel as its context,
      // so Qt drops the call if the panel is deleted first.
      FCheckQueued = true;
      QTimer::singleShot(0, this, [this] {
        FCheckQueued = false;
        CheckedLinkedValue();
      });
    });
  }
  root->ObserverAnmelden(FDocObserver);
}

// Covers the time before the queued check has run: the first click, key or focus on a panel whose
// value is gone clears it.
bool TffLookUpDlg::eventFilter(QObject* AWatched, QEvent* AEvent) {
  switch (AEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::FocusIn:
    case QEvent::KeyPress:
      if (!FLookupInfo.LookupItemName.isEmpty() && !FLinkedValue.get()) {
        ClearLookup();
        // Clicks and keys are swallowed because they were meant for entries that have just
        // vanished. FocusIn goes through, since the widget has to learn that it has the focus.
        return AEvent->type() != QEvent::FocusIn;
      }
      break;
    default:
      break;
  }
  return TffBase::eventFilter(AWatched, AEvent);
}

}  // namespace morv
