/*
 * Shows a qualification's scope as a table whose columns are scope records: the test piece ("T"),
 * a range, and the calculated values ("C"), which carry check boxes. A tick is stored with the
 * calculated value itself under kTakeCalcedData, and the cells, the header box and
 * TakeOverCalcedValues all read it through SctFlag. The constructor wraps the grid's callbacks so
 * that clicks and painting in the calculated column come here first. SettingData finds the
 * qualification above the data and watches it, so a new norm renews the filter. A second, simpler
 * tree shows base materials and fits its height to its rows.
 */
#include "welderui/editor/ScopeTree.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/DataUtils.h"
#include "data/node/ValueData.h"
#include "framework/Images.h"
#include "lang/Lingua.h"
#include "lang/LookupDlg.h"
#include "lang/WeldMethods.h"
#include "lang/texts/Texte.h"
#include "views/lookup/LookUpDlg.h"
#include "welderui/editor/EditorIcons_p.h"
#include "welders/QualiCodeWords.h"
#include "welders/SizeCheck.h"
#include "welders/WelderData.h"
#include "welders/calc/QualiCalcer.h"

namespace morv {

namespace {

const QString kScopeQualification = QStringLiteral("Qualification");

// The mark of a norm among the options of the material-group and filler
// lists ("9606-1, 287-1" names both norms of a group); empty for a norm
// those lists don't name (its list stays whole).
QString SctGroupMark(TMorvQualiNorm ANorm) {
  switch (ANorm) {
    case TMorvQualiNorm::qn287_1: return QStringLiteral("287-1");
    case TMorvQualiNorm::qn9606_1: return QStringLiteral("9606-1");
    case TMorvQualiNorm::qn9606_2: return QStringLiteral("9606-2");
    case TMorvQualiNorm::qn9606_3: return QStringLiteral("9606-3");
    case TMorvQualiNorm::qn9606_4: return QStringLiteral("9606-4");
    case TMorvQualiNorm::qn9606_5: return QStringLiteral("9606-5");
    default: return {};
  }
}

// The mark of a norm among the options of the process list, whose codes
// stand there once for every norm that knows them; empty for a norm the
// list doesn't name (its list stays whole).
QString SctProcessFilter(TMorvQualiNorm ANorm) {
  switch (ANorm) {
    case TMorvQualiNorm::qn9606_1: return QStringLiteral("9606-1");
    case TMorvQualiNorm::qn9606_2: return QStringLiteral("9606-2");
    case TMorvQualiNorm::qn9606_3: return QStringLiteral("9606-3");
    case TMorvQualiNorm::qn9606_4: return QStringLiteral("9606-4");
    case TMorvQualiNorm::qn9606_5: return QStringLiteral("9606-5");
    case TMorvQualiNorm::qn14732: return QStringLiteral("14732");
    case TMorvQualiNorm::qnASME: return QStringLiteral("ASME");
    case TMorvQualiNorm::qnAWS: return QStringLiteral("AWS");
    default: return {};
  }
}

// The test-piece value whose absence keeps the computed range of AName
// empty, when the position is typed: the ranges of positions follow from
// the position together with the kind of joint (butt or fillet weld for
// ISO 9606-1 and -2, the joint of ASME and AWS). None when nothing is
// missing.
const TValueData* SctWaitsFor(const TWeldQuali* AQuali, const TBaseData* ATest, const QString& AName) {
  if (!AQuali || !ATest) return nullptr;
  const TMorvQualiNorm norm = TWeldQualiHelper::GetNorm(AQuali);
  QString joint;
  // Under ISO 9606-1 a filled "wqsPosition" with an empty "wqsJointtype" returns the joint value.
  // The same name under ASME returns null, because there only names beginning with "wqsPosRange"
  // wait, and for "wqsJointtype3".
  if (AName == u"wqsPosition" && (norm == TMorvQualiNorm::qn9606_1 || norm == TMorvQualiNorm::qn9606_2))
    joint = QStringLiteral("wqsJointtype");
  else if (AName.startsWith(u"wqsPosRange") && (norm == TMorvQualiNorm::qnASME || norm == TMorvQualiNorm::qnAWS))
    joint = QStringLiteral("wqsJointtype3");
  else
    return nullptr;
  const TValueData* position = ATest->ValueNoL(QStringLiteral("wqsPosition"));
  const TValueData* kind = ATest->ValueNoL(joint);
  // An empty position counts as nothing missing: the range is then empty for want of the position
  // itself, and naming the joint would mislead.
  if (!position || position->GetS().trimmed().isEmpty() || !kind) return nullptr;
  return kind->GetS().trimmed().isEmpty() ? kind : nullptr;
}

// The take-over state of a computed value. One the calculator left empty
// offers nothing: it shows no box, the header box passes it by and the
// take-over never clears the range kept with it.
int SctFlag(const TValueData* AValue) {
  if (!AValue || AValue->GetS().trimmed().isEmpty()) return 0;
  // 0 offers nothing, 1 shows an empty box, 2 a ticked one. A value without sub info counts as 0.
  const TValueInfo* info = AValue->FindSubInfo();
  return info ? info->GetI(kTakeCalcedData) : 0;
}

}  // namespace

// ------------------------------------------------------------ TffScopeTree

TffScopeTree::TffScopeTree(QWidget* AParent) : TffMatrixTreeColData(AParent) {
  setObjectName(QStringLiteral("ffScopeTree"));
  TmyVTreeHeader* header = Tree->Header();
  header->SetOptions(header->Options() + hoShowImages + hoVisible);
  header->SetHeight(30);
  Tree->SetAutoOptions(Tree->AutoOptions() + toAutoSpanColumns);

  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setIconSize(QSize(16, 16));
  ToolBar1->setFixedSize(25, 24);
  ToolBar1->setStyleSheet(QStringLiteral("QToolBar { border: none; background: transparent; padding: 0px; }"));
  tbTakeOver = ToolBar1->addAction(QStringLiteral("<"));
  tbTakeOver->setObjectName(QStringLiteral("tbTakeOver"));
  connect(tbTakeOver, &QAction::triggered, this, [this] { TakeOverCalcedValues(); });
  ToolBar1->move(0, 5);
  // Stays hidden until AdjustTakeOverButton finds the calculated column and puts the button in its
  // header.
  ToolBar1->hide();

  // column 3 draws its own text behind the check box, never edits, and
  // takes clicks on the box
  auto getText = Tree->OnGetText;
  // Each wrapper below keeps the handler that was set before it and calls it for whatever it
  // doesn't take itself, so the base tree goes on working in the other columns. The text is
  // cleared here so that the grid paints none beneath the one drawn by TreeAfterCellPaint.
  Tree->OnGetText = [this, getText](TmyVTree* T, PVirtualNode N, int C, TVSTTextType K, QString& S) {
    if (C == kCalcColumn && ColScope(C)) {
      S.clear();
      return;
    }
    if (getText) getText(T, N, C, K, S);
  };
  auto editing = Tree->OnEditing;
  Tree->OnEditing = [this, editing](TmyVTree* T, PVirtualNode N, int C, bool& Allowed) {
    if (C == kCalcColumn) {
      Allowed = false;
      return;
    }
    if (editing) editing(T, N, C, Allowed);
  };
  auto mouseUp = Tree->OnMouseUp;
  Tree->OnMouseUp = [this, mouseUp](QObject* S, Qt::MouseButton B, Qt::KeyboardModifiers M, int X, int Y) {
    // OnClick and OnHeaderClick are given no point that the box tests could use, so the place of
    // the last release is kept for them. For the header it is eventFilter that stores it.
    FLastUp = QPoint(X, Y);
    if (mouseUp) mouseUp(S, B, M, X, Y);
  };
  auto click = Tree->OnClick;
  Tree->OnClick = [this, click](QObject* S) {
    // True from CalcColumnClick means the click is used up, and the earlier handler isn't called.
    if (!CalcColumnClick(FLastUp) && click) click(S);
  };
  auto headerClick = Tree->OnHeaderClick;
  Tree->OnHeaderClick = [this, headerClick](TmyVTreeHeader* S, const TVTHeaderHitInfo& Hit) {
    if (headerClick) headerClick(S, Hit);
    if (Hit.Button == Qt::LeftButton && Hit.Column == kCalcColumn) HeaderBoxClick(FLastUp);
  };
  auto query = Tree->OnHeaderDrawQueryElements;
  Tree->OnHeaderDrawQueryElements = [this, query](TmyVTreeHeader* S, THeaderPaintInfo& I, THeaderPaintElements& E) {
    if (query) query(S, I, E);
    AdjustTakeOverButton();
  };
  // The button lies over the header as a child of the form, so it doesn't move with the sections
  // and must be placed again when they change.
  connect(header, &QHeaderView::sectionResized, this, [this] { AdjustTakeOverButton(); });
  connect(header, &QHeaderView::geometriesChanged, this, [this] { AdjustTakeOverButton(); });

  FQualiObserver = TObserver::Create([this](const QString& ANotice, TObject* AObj) {
    DoObserverUpdateQuali(ANotice, AObj);
  });
}

TffScopeTree::~TffScopeTree() {
  // The qualification can outlive this form or be gone before it; the weak reference covers the
  // second case.
  if (TBaseData* q = FQuali.get()) q->ObserverAbmelden(FQualiObserver);
  // The observer's callback captures this object, so it is emptied in case the observer is still
  // held elsewhere.
  FQualiObserver->SetOnUpdateVal({});
  // the grid outlives this part of the form: none of its callbacks may reach it
  Tree->OnEditing = nullptr;
  Tree->OnMouseUp = nullptr;
  Tree->OnClick = nullptr;
  Tree->OnHeaderClick = nullptr;
  Tree->OnHeaderDrawQueryElements = nullptr;
  // Qt would drop these connections only in the QObject destructor, after this class's own members
  // are gone.
  disconnect(Tree->Header(), nullptr, this, nullptr);
}

void TffScopeTree::InitLang() {
  TffMatrixTreeColData::InitLang();
  tbTakeOver->setToolTip(Lingua().TextN(QStringLiteral("xlACAcceptScopeRange")));
  // Starts at 1 because column 0 holds the row names and has no scope record behind it.
  for (int c = 1; c < Tree->Header()->Count(); ++c) UpdateColumnText(GetColData(c));
}

void TffScopeTree::InitImages(IImages* AImages) {
  TffMatrixTreeColData::InitImages(AImages);
  if (AImages) qualieditor::SetActionImage(AImages, tbTakeOver, QStringLiteral("MenuIcon_arrow_left"));
  // The "<" is only a stand-by for a button without a picture; it goes once an icon is there.
  if (!tbTakeOver->icon().isNull()) tbTakeOver->setText(QString());
}

void TffScopeTree::LoadMatrix(TMatrixItem* AItem, const QString& AWorldNorm) {
  TMatrixItem* item = AItem;
  // An item with no children of its own but with a matrix name stands for that matrix, so the root
  // found under the name is loaded in its place. If none is found, the item itself is loaded.
  if (item && item->Items().isEmpty() && !item->GetMatrixName().isEmpty())
    if (TMatrixItem* root = TMatrixUtils::GetMatrixFromName(item->GetMatrixName())) item = root;
  TffMatrixTreeColData::LoadMatrix(item, AWorldNorm);
}

TWeldQuali* TffScopeTree::Quali() const { return dynamic_cast<TWeldQuali*>(FQuali.get()); }

// Null when the column's data is not a scope record. The methods of the calculated column use this
// as their test that the column is really there.
TWeldQualiScope* TffScopeTree::ColScope(int AColumn) const {
  return dynamic_cast<TWeldQualiScope*>(GetColData(AColumn));
}

void TffScopeTree::SettingData(TBaseData* AData) {
  TffMatrixTreeColData::SettingData(AData);
  // The old qualification is signed off before FQuali is replaced, since afterwards nothing here
  // could reach it and its notices would go on coming.
  if (TBaseData* old = FQuali.get()) old->ObserverAbmelden(FQualiObserver);
  FQuali = TWeak<TBaseData>();
  if (AData) {
    TBaseData* quali = TMorvDataUtils::GetParent(AData, kScopeQualification);
    FQuali = TWeak<TBaseData>(quali);
    if (quali) quali->ObserverAnmelden(FQualiObserver);
  }
  for (int c = 1; c < Tree->Header()->Count(); ++c)
    if (TWeldQualiScope* scope = ColScope(c)) Tree->Header()->Column(c)->SetWidth(scope->ScopeType() == u"C" ? CalcColumnWidth() : 200);
  // The new data may have brought or removed the calculated column, and its width may have
  // changed.
  AdjustTakeOverButton();
}

void TffScopeTree::DoObserverUpdateQuali(const QString&, TObject* AObj) {
  auto* value = dynamic_cast<TValueData*>(AObj);
  // Only the qualification's own "ProofNorm" matters. The check on the parent keeps out a value of
  // the same name that lies deeper in the data.
  if (!value || value->GetXMLName() != u"ProofNorm" || value->ParentData() != FQuali.get()) return;
  UpdateGUIState();
  Tree->viewport()->update();
}

void TffScopeTree::UpdateGUIState() {
  CalcGUIState();
  UpdateMatrixFilter();
  // Comes last so that the height is taken after the matrix filter has run.
  if (GetAutoTreeHeight()) UpdateTreeHeight();
}

void TffScopeTree::UpdateColumnText(TBaseData* AData) {
  TffMatrixTreeColData::UpdateColumnText(AData);
  auto* scope = dynamic_cast<TWeldQualiScope*>(AData);
  TmyVTreeColumn* column = scope ? GetColumn(scope) : nullptr;
  if (!column) return;
  // The heading is found in steps: the caption value, its matrix item, the code for it, then the
  // code's text. A scope without a caption value shows its bare type, such as "T".
  const TValueData* caption = scope->ValueNoL(QStringLiteral("wqsCaption"));
  const TMatrixItem* item = caption ? GetWorkMaItem(caption) : nullptr;
  const QString code = item ? item->DataLookupCode(caption) : QString();
  // the captions' codes are text identifiers themselves ("vawqsProof"): their texts are shown
  column->SetText(caption ? CodeText(caption, code, TMorvTexte::TreeText(caption, false, false, code))
                          : scope->ScopeType());
  column->SetOptions(column->Options() - coShowDropMark);
  // Must follow SetText, because CalcColumnWidth measures the heading that the column has now.
  if (scope->ScopeType() == u"C") column->SetWidth(CalcColumnWidth());
}

int TffScopeTree::CalcColumnWidth() const {
  // 220, or wider where the caption behind the button and the box needs it (German)
  TmyVTreeHeader* header = Tree->Header();
  const QString caption = header->Count() > kCalcColumn ? header->Column(kCalcColumn)->Text() : QString();
  const int box = Tree->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, Tree);
  const int button = std::max(ToolBar1->width(), ToolBar1->sizeHint().width());
  // With a button of 25 and a box of 16 the fixed part is 25 + 8 + 16 + 6 + 12 = 67, so a caption
  // wider than 153 pixels makes the column wider than 220. The 8 and the 6 are the gaps used by
  // HeaderBoxRect and HeaderDrawText; change them together.
  const int need = button + 8 + box + 6 + QFontMetrics(header->font()).horizontalAdvance(caption) + 12;
  return std::max(220, need);
}

QString TffScopeTree::GetCellText(const TBaseData* AData, bool AValueOnly, bool AUnitIfEmpty, bool AHint) const {
  QString text = TffMatrixTreeColData::GetCellText(AData, AValueOnly, AUnitIfEmpty, AHint);
  if (AData && AData->GetXMLName().compare(QLatin1String("wqsProofnorm"), Qt::CaseInsensitive) == 0) {
    // The proof norm is shown in the test-piece column only. The other columns return here with a
    // truly empty text, before the blank at the end can be put in.
    const auto* scope = dynamic_cast<const TWeldQualiScope*>(AData->ParentData());
    if (scope && scope->ScopeType() != u"T") return QString();
  }
  // an ASME or AWS qualification shows its code's words for the codes the register keeps (never in the
  // editor's text, which is stored as typed)
  if (!AValueOnly && AData && !text.trimmed().isEmpty()) {
    if (const TWeldQuali* quali = Quali())
      text = TQualiCodeWords::Shown(quali->GetWorldNorm(), AData->GetXMLName(), text);
    // a program key the calculator wrote that the value's list doesn't hold ("vaGrooveFilletWelds" for the
    // coupons a groove test qualifies) reads as its words
    static const QRegularExpression key(QStringLiteral("^va[A-Za-z0-9_]+$"));
    // A key without words of its own stays as it is: both an empty answer and one equal to the key
    // are passed over.
    if (const QString trimmed = text.trimmed(); key.match(trimmed).hasMatch())
      if (const QString words = Lingua().TextN(trimmed); !words.isEmpty() && words != trimmed) text = words;
  }
  // An empty cell yields one blank when it is asked for display, so callers must trim before they
  // test for emptiness. With AValueOnly the text stays empty.
  if (text.isEmpty() && !AValueOnly) text = QStringLiteral(" ");
  return text;
}

// ------------------------------------------------------------ the take-over column

TValueData* TffScopeTree::CalcValue(PVirtualNode ANode) const {
  if (!ANode || Tree->Header()->Count() <= kCalcColumn || !ColScope(kCalcColumn)) return nullptr;
  TValueData* value = GetValue(ANode, kCalcColumn);
  // A disabled value counts as none, so its cell shows no box and takes no tick by a click.
  return value && DataEnabled(value) ? value : nullptr;
}

int TffScopeTree::TakeFlag(PVirtualNode ANode) const { return SctFlag(CalcValue(ANode)); }

void TffScopeTree::TreeAfterCellPaint(QPainter& TargetCanvas, PVirtualNode Node, int Column, const QRect& CellRect) {
  TffMatrixTreeColData::TreeAfterCellPaint(TargetCanvas, Node, Column, CellRect);
  if (Column != kCalcColumn || Destroying() || !ColScope(Column)) return;
  const int flag = TakeFlag(Node);
  if (flag == 1 || flag == 2) {
    QStyleOptionButton box;
    const int size = Tree->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, Tree);
    // Centred in a strip kBoxArea wide and in the row's height: a box of 16 in a row of 20 starts
    // 2 pixels below the top. CalcColumnClick accepts the whole strip and not just the box.
    box.rect = QRect(CellRect.left() + (kBoxArea - size) / 2, CellRect.top() + (CellRect.height() - size) / 2, size,
                     size);
    box.state = QStyle::State_Enabled | (flag == 2 ? QStyle::State_On : QStyle::State_Off);
    box.palette = Tree->palette();
    Tree->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &TargetCanvas, Tree);
  }
  const QString text = GetCellText(Node, Column, false, false);
  // The text starts behind the strip even where no box is drawn, so the texts of all rows line up.
  const QRect r = CellRect.adjusted(kBoxArea, 0, -2, 0);
  const TValueData* cell = GetValue(Node, Column);
  if (text.trimmed().isEmpty()) {
    // The cell has no value of its own, so ShownText can only give the hint about what the range
    // waits for. It is drawn in italics and in the disabled colour to set it apart from a real
    // value.
    const QString wait = ShownText(Node, Column);
    if (wait.isEmpty()) return;
    // Saved and restored around the drawing so that the font and pen don't carry over to the next
    // cell.
    TargetCanvas.save();
    QFont font = Tree->font();
    font.setItalic(true);
    TargetCanvas.setFont(font);
    TargetCanvas.setPen(Tree->palette().color(QPalette::Disabled, QPalette::Text));
    TargetCanvas.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          TargetCanvas.fontMetrics().elidedText(wait, Qt::ElideRight, r.width()));
    TargetCanvas.restore();
    return;
  }
  TargetCanvas.save();
  TargetCanvas.setFont(Tree->font());
  TargetCanvas.setPen(Tree->palette().color(cell && DataEnabled(cell) ? QPalette::Active : QPalette::Disabled,
                                            QPalette::Text));
  TargetCanvas.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        TargetCanvas.fontMetrics().elidedText(text, Qt::ElideRight, r.width()));
  TargetCanvas.restore();
}

QString TffScopeTree::ShownText(PVirtualNode ANode, int AColumn) const {
  // For the calculated column the grid can't be asked, since the wrapped OnGetText clears its
  // text; the text is built anew in the way the cell is painted.
  if (AColumn != kCalcColumn || !ColScope(AColumn)) return Tree->Text(ANode, AColumn);
  const QString text = GetCellText(ANode, AColumn, false, false);
  if (!text.trimmed().isEmpty()) return text;
  // a range that waits for another value of the test piece says which
  const TValueData* cell = GetValue(ANode, AColumn);
  return cell ? WaitingText(cell->GetXMLName()) : QString();
}

QString TffScopeTree::CellRefusal(PVirtualNode ANode, int AColumn, const TValueData& AValue,
                                  const QString& AText) const {
  const TMatrixItem* item = GetMatrixItem(&AValue);
  // An empty answer means no objection; only values whose matrix is a size are checked.
  if (!item || !TQualiSizeCheck::IsSize(item->GetMatrixName())) return {};
  const TWeldQualiScope* scope = ColScope(AColumn);
  // The flag tells the check whether the text belongs to the test piece or to another column.
  return TQualiSizeCheck::Refusal(AText, scope && scope->ScopeType() == u"T");
}

QString TffScopeTree::WaitingText(const QString& AName) const {
  const TBaseData* test = nullptr;
  // Stops at the first "T" column; without one there is nothing to name and the hint stays empty.
  for (int c = 1; c < Tree->Header()->Count() && !test; ++c)
    if (TWeldQualiScope* scope = ColScope(c); scope && scope->ScopeType() == u"T") test = scope;
  if (!test) return {};
  const TBaseData* list = GetData();
  if (!list || !list->ParentData() || list->ParentData()->GetDataName() != u"WeldQualiProcess") {
    // the qualification's own position: its ranges are those of its processes
    const TValueData* position = AName == u"wqsPosition" ? test->ValueNoL(AName) : nullptr;
    return position && !position->GetS().trimmed().isEmpty() ? Lingua().TextN(QStringLiteral("xlT_ScopeByProcess"))
                                                             : QString();
  }
  const TValueData* missing = SctWaitsFor(Quali(), test, AName);
  if (!missing) return {};
  // named as its own row names it, where this table shows it
  QString caption;
  // Compares the value objects and not their names, so only the row that really holds the missing
  // value lends its caption. If no row here shows it, the XML name is used.
  for (PVirtualNode n = Tree->GetFirst(); n && caption.isEmpty(); n = Tree->GetNext(n))
    if (GetValue(n, 1) == missing) caption = Tree->Text(n, 0).trimmed();
  if (caption.isEmpty()) caption = missing->GetXMLName();
  return FillTextPlaces(Lingua().TextN(QStringLiteral("xlT_ScopeWaitsFor")), {caption});
}

bool TffScopeTree::CalcColumnClick(QPoint APos) {
  if (Tree->GetColumnAt(APos.x()) != kCalcColumn || !ColScope(kCalcColumn)) return false;
  PVirtualNode node = Tree->GetNodeAt(APos.x(), APos.y());
  TValueData* value = CalcValue(node);
  const int flag = SctFlag(value);
  // From here on the answer is true even where nothing is switched: a click anywhere in this
  // column is used up, box or not.
  if (flag != 1 && flag != 2) return true;
  const QRect cell = Tree->GetDisplayRect(node, kCalcColumn);
  // The left edge counts and the right one doesn't: in a cell that starts at 400, x = 400 hits and
  // x = 400 + kBoxArea misses.
  if (APos.x() < cell.left() || APos.x() >= cell.left() + kBoxArea) return true;
  value->SubInfo().SetI(kTakeCalcedData, flag == 1 ? 2 : 1);
  Tree->InvalidateNode(node);
  // One changed tick can change the header box too, as HeaderChecked looks at all the values.
  Tree->Header()->viewport()->update();
  return true;
}

QRect TffScopeTree::HeaderBoxRect() const {
  TmyVTreeHeader* header = Tree->Header();
  if (header->Count() <= kCalcColumn || !ColScope(kCalcColumn)) return {};
  const int size = Tree->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, Tree);
  // A section at 500 with a button 25 wide puts the box at 533; in the header's height of 30 a box
  // of 16 starts at 7. The result is in the header viewport's coordinates, and an empty rectangle
  // means there is no calculated column.
  const int left = header->sectionViewportPosition(kCalcColumn) + ToolBar1->width() + 8;
  return QRect(left, (header->height() - size) / 2, size, size);
}

bool TffScopeTree::HeaderChecked() const {
  // ticked while no offered value is left unticked
  TWeldQualiScope* calc = ColScope(kCalcColumn);
  if (!calc) return false;
  // Flags 2, 0, 2 give true and 2, 1 give false. A column that offers nothing at all also counts
  // as ticked.
  for (TBaseData* d : calc->ValueList())
    if (SctFlag(d->AsValue()) == 1) return false;
  return true;
}

void TffScopeTree::HeaderBoxClick(QPoint APos) {
  TWeldQualiScope* calc = ColScope(kCalcColumn);
  if (!calc || !HeaderBoxRect().contains(APos)) return;
  // A full header box unticks everything, any other state ticks everything: flags 2, 1, 0 become
  // 2, 2, 0. Values with 0 are left out, so nothing is offered that the calculator left empty.
  const int flag = HeaderChecked() ? 1 : 2;
  for (TBaseData* d : calc->ValueList())
    if (TValueData* v = d->AsValue(); v && SctFlag(v) > 0) v->SubInfo().SetI(kTakeCalcedData, flag);
  Tree->viewport()->update();
  Tree->Header()->viewport()->update();
}

void TffScopeTree::HeaderDrawText(THeaderPaintInfo& PaintInfo) {
  TmyVTreeColumn* c = PaintInfo.Column;
  const QRect box = HeaderBoxRect();
  // An empty rectangle also covers the time before the calculated column exists; the base class
  // then draws the heading alone.
  if (!c || c->Index() != kCalcColumn || box.isEmpty()) {
    TffMatrixTreeColData::HeaderDrawText(PaintInfo);
    return;
  }
  QPainter& p = *PaintInfo.TargetCanvas;
  QStyleOptionButton opt;
  opt.rect = box;
  opt.state = QStyle::State_Enabled | (HeaderChecked() ? QStyle::State_On : QStyle::State_Off);
  opt.palette = Tree->palette();
  Tree->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, Tree);
  // the caption behind the button and the box
  THeaderPaintInfo info = PaintInfo;
  // Only the copy's left edge is moved, so the caller's PaintInfo keeps its rectangle.
  info.PaintRectangle.setLeft(box.right() + 6);
  info.PaintRectangle.adjust(1, 4, -1, -4);
  TffMatrixTreeColData::HeaderDrawText(info);
}

void TffScopeTree::AdjustTakeOverButton() {
  // Header signals and drawing can still arrive while the form is being taken down.
  if (Destroying()) return;
  TmyVTreeHeader* header = Tree->Header();
  if (header->Count() <= kCalcColumn || !ColScope(kCalcColumn) || !header->isVisible()) {
    ToolBar1->hide();
    return;
  }
  const QPoint at = header->viewport()->mapTo(this, QPoint(header->sectionViewportPosition(kCalcColumn) + 4, 0));
  // Centred in the header: a height of 30 and a button of 24 leave 3 pixels above it.
  const QPoint target(at.x(), at.y() + (header->height() - ToolBar1->height()) / 2);
  // This also runs while the header is being drawn, so the button is moved and shown only when
  // something differs; doing it each time could set off one repaint after another.
  if (ToolBar1->pos() != target) ToolBar1->move(target);
  if (!ToolBar1->isVisibleTo(this)) ToolBar1->show();
  ToolBar1->raise();
}

void TffScopeTree::TakeOverCalcedValues() {
  TWeldQualiScope* calc = ColScope(kCalcColumn);
  TWeldQualiScope* range = ColScope(kRangeColumn);
  // Values go from the calculated column to the range column, so both must be there.
  if (!calc || !range) return;
  // the values first: a set value may start a calculation that changes the list
  std::vector<std::pair<QString, TWeak<TValueData>>> ticked;
  for (TBaseData* d : calc->ValueList())
    if (TValueData* v = d->AsValue(); v && SctFlag(v) == 2) ticked.emplace_back(v->GetXMLName(), TWeak<TValueData>(v));
  // The target is looked up afresh in each round, and a ticked value that has since been deleted
  // is skipped through its weak reference. The ticks themselves are not cleared here.
  for (const auto& [name, value] : ticked) {
    // only a value the range holds itself; none is made for it
    TValueData* target = dynamic_cast<TValueData*>(range->GetData(name));
    if (target && value) target->SetValue(value->GetS());
  }
  Tree->viewport()->update();
}

// ------------------------------------------------------------ look-up and focus

void TffScopeTree::FilterLookup(TValueData* AValue, TMatrixItem* AItem, const QString& AEA) {
  TffMatrixTreeColData::FilterLookup(AValue, AItem, AEA);
  TWeldQuali* quali = Quali();
  if (!AValue || !quali) return;
  std::vector<ILookupDlg*> panels;
  if (FLookup) panels.push_back(FLookup.data());
  // The form's own panel and the one from GetLookupDlg can be the same object; it is listed once
  // so that it isn't filtered twice.
  if (ILookupDlg* p = GetLookupDlg(); p && p != static_cast<ILookupDlg*>(FLookup.data())) panels.push_back(p);
  const QString name = AValue->GetXMLName();
  if (name == u"wqsWksgroup" || name == u"wqsFiller") {
    // the groups and filler types of the qualification's norm: a row shows
    // when its options name that norm
    const QString mark = SctGroupMark(TWeldQualiHelper::GetNorm(quali));
    if (mark.isEmpty()) return;
    for (ILookupDlg* p : panels) p->FilterLookUp(mark, ftWPQRTestNorms);
  } else if (name == u"wqsProcess") {
    // The process list has marks of its own: under ASME the material groups stay whole, while the
    // processes are cut down to the rows marked "ASME".
    const QString filter = SctProcessFilter(TWeldQualiHelper::GetNorm(quali));
    if (filter.isEmpty()) return;
    for (ILookupDlg* p : panels) p->FilterLookUp(filter, ftWPQRTestNorms);
  } else if (name.startsWith(u"wqsPosRange")) {
    // the code for every position reads in the user's language, as in the cells
    const QString all = QStringLiteral("All");
    const QString words = TQualiCodeWords::Shown(quali->GetWorldNorm(), name, all);
    // Words equal to the code mean that this norm has no wording for it, and the panel keeps
    // showing the code.
    if (words != all)
      for (ILookupDlg* p : panels) p->ShowCodeAs(all, words);
  }
}

void TffScopeTree::FocusOwnProcess(bool AFocus) {
  TBaseData* data = GetData();
  TBaseData* process = data ? data->ParentData() : nullptr;
  // Data that hangs directly under the qualification has no process to focus, so nothing happens.
  if (!process || process->GetDataName() != u"WeldQualiProcess") return;
  if (AFocus)
    process->SetFocus();
  else
    process->ResetFocus();
}

bool TffScopeTree::eventFilter(QObject* AWatched, QEvent* AEvent) {
  // The base class's answer is returned unchanged at the end; the steps between only watch and
  // hold no event back.
  const bool r = TffMatrixTreeColData::eventFilter(AWatched, AEvent);
  if (Destroying()) return r;
  // An event filter sees the release before the header handles it, so the point is in place when
  // the header click arrives. It is in the header viewport's coordinates, the same that
  // HeaderBoxRect uses.
  if (AWatched == Tree->Header()->viewport() && AEvent->type() == QEvent::MouseButtonRelease)
    FLastUp = static_cast<QMouseEvent*>(AEvent)->position().toPoint();
  if (AWatched == Tree && AEvent->type() == QEvent::FocusIn) FocusOwnProcess(true);
  if (AWatched == Tree && AEvent->type() == QEvent::FocusOut) {
    // a menu or the look-up panel taking the focus leaves the process focused
    auto* fe = static_cast<QFocusEvent*>(AEvent);
    if (fe->reason() != Qt::PopupFocusReason) FocusOwnProcess(false);
  }
  return r;
}

// ------------------------------------------------------------ base materials

TffQualiBaseMaterialsTree::TffQualiBaseMaterialsTree(QWidget* AParent) : TffMatrixTreeColData(AParent) {
  setObjectName(QStringLiteral("ffQualiBaseMaterialsTree"));
  // The stretch takes up spare room below, so the tree stays at the top at its fixed height.
  if (auto* l = qobject_cast<QVBoxLayout*>(layout())) l->addStretch(1);
  // Empty functions replace the handlers set before, so opening or closing a node no longer runs
  // them.
  Tree->OnExpanded = [](TmyVTree*, PVirtualNode) {};
  Tree->OnCollapsed = [](TmyVTree*, PVirtualNode) {};
}

QString TffQualiBaseMaterialsTree::CellRefusal(PVirtualNode, int, const TValueData& AValue,
                                               const QString& AText) const {
  const TMatrixItem* item = GetMatrixItem(&AValue);
  if (!item || !TQualiSizeCheck::IsSize(item->GetMatrixName())) return {};
  // True as for the "T" column of the scope tree: a size typed here is checked as one of the test
  // piece.
  return TQualiSizeCheck::Refusal(AText, true);
}

void TffQualiBaseMaterialsTree::AfterSetData() {
  TffMatrixTreeColData::AfterSetData();
  // Opened before the height is taken, so that the rows of every level are counted in it.
  Tree->FullExpand();
  UpdateHeights();
}

void TffQualiBaseMaterialsTree::UpdateHeights() {
  QWidget* parent = parentWidget();
  if (!parent) return;
  // Pending changes must be worked in first, or the height would be that of the rows before them.
  Tree->FlushChanges();
  const int h = Tree->GetInnerHeight();
  Tree->setFixedHeight(h);
  // The widget two levels up gets 30 pixels more than the tree: an inner height of 120 gives it a
  // minimum of 150.
  if (QWidget* outer = parent->parentWidget()) outer->setMinimumHeight(h + 30);
}

bool TffQualiBaseMaterialsTree::event(QEvent* AEvent) {
  const bool r = TffMatrixTreeColData::event(AEvent);
  // Data may be set while the form has no parent yet, and UpdateHeights then returns without doing
  // anything. Running it again when the parent changes makes up for that.
  if (AEvent->type() == QEvent::ParentChange) UpdateHeights();
  return r;
}

}  // namespace morv
