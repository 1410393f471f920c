/*
 * Connects a virtual tree grid to a node tree of document data through catalogue entries, leaving
 * which node sits in which cell to virtual lookups that return nothing here. Grid callbacks set up
 * at construction pass text, focus, keys and clicks to the form's methods. Setting data stores the
 * catalogue entry and norm. A state pass then writes enabled, visible, edit and button flags into
 * the data nodes themselves, and cell texts, editing and the look-up panel read them from there.
 * So after a change of norm or of a refiltering value, states must be worked out again before
 * filter, height and painting. Focus changes flow the other way, to the data's focus and to the
 * look-up panels.
 */
#include "views/matrix/MatrixTreeBase.h"

#include <QKeyEvent>
#include <algorithm>
#include <vector>

#include <QEvent>
#include <QFocusEvent>

#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/BaseData.h"
#include "data/node/DataUtils.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "lang/Lingua.h"
#include "lang/LookupData.h"
#include "lang/LookupUtils.h"
#include "lang/texts/Texte.h"
#include "views/lookup/LookUpDlg.h"

namespace morv {

namespace {
// Names of the attributes read from catalogue entries; kStromVer and kGrund are instead compared
// with or looked up among the data nodes.
const QString kLookup = QStringLiteral("Lookup");
const QString kEditType = QStringLiteral("EditType");
const QString kStromVer = QStringLiteral("StromVer");
const QString kGrund = QStringLiteral("Grund");
const QString kRefilter = QStringLiteral("Refilter");
}  // namespace

TffMatrixTreeBase::TffMatrixTreeBase(QWidget* AParent) : TffBaseTree(AParent) {
  setObjectName(QStringLiteral("ffMatrixTreeBase"));
  resize(651, 375);
  FormCreate();
}

// FDestroying is set before anything else, because event, eventFilter and TreeFocusChanged test it
// and can still be reached while the grid is being taken down.
TffMatrixTreeBase::~TffMatrixTreeBase() {
  FDestroying = true;
  // the grid's callbacks reach this form's members: none may run from here on
  Tree->removeEventFilter(this);
  Tree->OnFocusChanged = nullptr;
  Tree->OnMeasureItem = nullptr;
  Tree->OnGetText = nullptr;
  Tree->OnGetHint = nullptr;
  Tree->OnAfterCellPaint = nullptr;
  Tree->OnBeforeCellPaint = nullptr;
}

// Runs once from the constructor. The lambdas call virtual methods only when the grid fires them,
// so overrides of derived classes take effect although they are wired here.
void TffMatrixTreeBase::FormCreate() {
  QPalette pal = palette();
  setAutoFillBackground(true);
  // Qt fills an auto-filled widget with its Window colour; giving that role the Base colour makes
  // the form match the default cell background from GetBackgroundColor.
  pal.setColor(QPalette::Window, pal.color(QPalette::Base));
  setPalette(pal);
  FEA = QStringLiteral("EA");
  bDrawEditableCells = true;
  Tree->WantTabs = true;
  FMeasureItemStartColumn = 1;
  Tree->installEventFilter(this);

  // a yes/no cell shows its check box, not its stored text; its hint says yes or no
  Tree->OnGetText = [this](TmyVTree*, PVirtualNode N, int C, TVSTTextType, QString& S) {
    S = CheckValue(N, C) ? QString() : GetCellText(N, C, false, false);
  };
  Tree->OnGetHint = [this](TmyVTree*, PVirtualNode N, int C, QString& S) {
    if (TValueData* v = CheckValue(N, C))
      S = YesNoText(v->GetAsBoolean());
    else
      S = GetCellText(N, C, false, true);
  };
  Tree->OnAfterCellPaint = [this](TmyVTree*, QPainter& P, PVirtualNode N, int C, const QRect& R) {
    TreeAfterCellPaint(P, N, C, R);
  };
  Tree->OnFocusChanged = [this](TmyVTree*, PVirtualNode N, int C) { TreeFocusChanged(N, C); };
  Tree->OnEditing = [this](TmyVTree*, PVirtualNode N, int C, bool& Allowed) { Allowed = TreeEditing(N, C); };
  Tree->OnCreateEditor = [this](TmyVTree*, PVirtualNode N, int C, IVTEditLinkPtr& L) { L = TreeCreateEditor(N, C); };
  Tree->OnNewText = [this](TmyVTree*, PVirtualNode N, int C, const QString& S) { TreeNewText(N, C, S); };
  Tree->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers Shift) { TreeKeyDown(Key, Shift); };
  Tree->OnHeaderClick = [this](TmyVTreeHeader*, const TVTHeaderHitInfo& Hit) {
    if (Hit.Button == Qt::LeftButton) TreeHeaderClick(Hit.Column);
  };
  Tree->OnMeasureItem = [this](TmyVTree*, QPainter*, PVirtualNode N, int& H) { TreeMeasureItem(N, H); };
  // the click position is the one the mouse was released at
  auto lastUp = std::make_shared<QPoint>();
  // OnClick brings no position, so both handlers share this point through the shared pointer,
  // which lives as long as either lambda. The release has to be reported before the click, or
  // TreeClick gets the position of an earlier one.
  Tree->OnMouseUp = [this, lastUp](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    FTreeEntering = false;
    *lastUp = QPoint(X, Y);
  };
  Tree->OnClick = [this, lastUp](QObject*) { TreeClick(*lastUp); };
}

// ------------------------------------------------------------ virtual operations

bool TffMatrixTreeBase::DataEnabled(const TBaseData* AData) const {
  return !AData || AData->GUIStates().States().contains(TGUIState::gsEnable);
}

// Visits rows in tree order, so a parent shown in an earlier row has its fresh state before its
// children read it in CalcCellGUIState. Hidden columns are included, since the loop takes the
// header's full count.
void TffMatrixTreeBase::CalcGUIState() {
  ++FCalcRuns;
  const int cols = Tree->Header()->Count();
  for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNext(n)) {
    for (int c = 0; c < cols; ++c) CalcCellGUIState(n, c);
  }
}

// Writes the state into the data node, not into the grid. Cells without an entry or data, or whose
// data lies outside the main data, are left untouched and keep the state they had.
void TffMatrixTreeBase::CalcCellGUIState(PVirtualNode ANode, int AColumn) {
  TMatrixItem* item = GetMatrixItem(ANode, AColumn);
  if (!item) return;
  TBaseData* main = GetMainData(ANode, AColumn);
  TBaseData* cell = GetCellData(ANode, AColumn);
  if (!cell || !TMorvDataUtils::ContainsData(main, cell)) return;
  TGUIStatus& st = cell->GUIStates();
  // Old flags go first, because the steps below mostly add flags and would otherwise leave an edit
  // or button flag from an earlier norm.
  st.Clear();
  st.SetCalced(true);
  cell->SetGUILookupCode(item->SRef(kLookup));
  bool enabled = item->Enabled(main, cell);
  // A group of values (an address, a current, a gas) has no rule of its own
  // beside its catalogue entry: the entry the row shows decides for the norm.
  if (!enabled && !cell->isValue()) enabled = TMatrixUtils::CalcGUIEnableState(item, FEA.isEmpty() ? main->GetWorldNorm() : FEA);
  // A disabled parent disables the child whatever its own entry says. A parent whose state was not
  // worked out has no say, so a node without a row of its own doesn't block its children by its
  // empty flags.
  if (TBaseData* parent = cell->ParentData(); parent && parent->GUIStates().isCalced())
    enabled = enabled && parent->GUIStates().GetEnable();
  if (enabled)
    st.IncludeState(TGUIState::gsEnable);
  else
    st.ExcludeState(TGUIState::gsEnable);
  // Comes after the enable flag is settled and before the visibility check below, which adds
  // gsVisible only where this call has not left it set.
  TMatrixUtils::CalcGUIStates(cell);
  // a group made from a catalogue of its own (a gas, a filler metal) is seen
  // as the entry that declares it says, not as that catalogue's root
  if (!cell->isValue() && !st.States().contains(TGUIState::gsVisible) &&
      TMatrixUtils::CalcGUIVisibleState(item, FEA.isEmpty() ? main->GetWorldNorm() : FEA))
    st.IncludeState(TGUIState::gsVisible);
  // The letters are tested separately and add up: "EB" gives an editable cell with a button, "B" a
  // button alone. Neither depends on the cell being enabled, so readers must check gsEnable as
  // well.
  const QString& et = item->SRef(kEditType);
  if (et.contains(u'E')) st.IncludeState(TGUIState::gsEdit);
  if (et.contains(u'B')) st.IncludeState(TGUIState::gsButton);
}

void TffMatrixTreeBase::NewColumnData(TBaseData*, TmyVTreeColumn*) {}
QString TffMatrixTreeBase::GetDataName(PVirtualNode) const { return {}; }
// With these defaults every cell is empty; an orientation class must override the data and entry
// lookups together, as CalcCellGUIState needs both for the same cell.
TBaseData* TffMatrixTreeBase::GetCellData(PVirtualNode, int) const { return nullptr; }
TBaseData* TffMatrixTreeBase::GetMainData(PVirtualNode, int) const { return nullptr; }
void TffMatrixTreeBase::MainDataAdded(TBaseData*) {}
void TffMatrixTreeBase::MainDataDeleted(TBaseData*) {}
void TffMatrixTreeBase::MainDataMoved(TBaseData*) {}

// Null for a group node as well as for an empty cell, since only a TValueData passes the cast.
TValueData* TffMatrixTreeBase::GetValue(PVirtualNode ANode, int AColumn) const {
  return dynamic_cast<TValueData*>(GetCellData(ANode, AColumn));
}

// Prefers the entry the data itself belongs to and falls back to the root of the matrix named by
// the data. It leaves FMatrixLoaded as it is: a derived class sets that through SetMatrixLoaded,
// and until then each call stores the entry again.
void TffMatrixTreeBase::LoadData() {
  TBaseData* data = GetData();
  if (!data || FMatrixLoaded) return;
  const QString norm = data->GetWorldNorm();
  if (TMatrixItem* own = GetRealMaItem(data)) {
    LoadMatrix(own, norm);
    return;
  }
  const QString name = TMatrixUtils::GetMatrixNameFromData(data);
  if (name.isEmpty()) return;
  const TMatrix* matrix = MatrixList().GetMatrix(name);
  if (!matrix) return;
  LoadMatrix(matrix->Root(), norm);
}

void TffMatrixTreeBase::UpdateMatrixFilter() {}
void TffMatrixTreeBase::UpdateDataFilter() {}

QColor TffMatrixTreeBase::GetBackgroundColor(PVirtualNode, int) const {
  return Tree->palette().color(QPalette::Base);
}

TMatrixItem* TffMatrixTreeBase::GetMatrixItem(const TBaseData*) const { return nullptr; }
TMatrixItem* TffMatrixTreeBase::GetMatrixItem(PVirtualNode, int) const { return nullptr; }
QString TffMatrixTreeBase::GetMatrixCaption(PVirtualNode, bool) const { return {}; }

// Resolves the cell to its real value and passes on whether it is the focused one, so an empty
// value shows its unit only while focused. A column without a data object in FObj has no cell
// text.
QString TffMatrixTreeBase::GetCellText(PVirtualNode ANode, int AColumn, bool AValueOnly, bool AHint) const {
  if (!ANode || AColumn == NoColumn || AColumn >= Tree->Header()->Count()) return {};
  if (!Tree->Header()->Column(AColumn)->FObj) return {};
  const bool focused = ANode == Tree->FocusedNode() && AColumn == Tree->FocusedColumn();
  return GetCellText(GetCellRealData(ANode, AColumn), AValueOnly, focused, AHint);
}

QString TffMatrixTreeBase::GetCellText(const TBaseData* AData, bool AValueOnly, bool AUnitIfEmpty, bool) const {
  if (!AData) return {};
  TMatrixItem* item = GetWorkMaItem(AData);
  if (!item) item = GetMatrixItem(AData);
  if (!item) return QStringLiteral("????");
  if (!DataEnabled(AData)) return {};
  const QString code = item->DataLookupCode(AData);
  const QString text = TMorvTexte::TreeText(AData, AUnitIfEmpty, AValueOnly, code);
  // an editor gets the stored code, so that it stores it back unchanged
  return AValueOnly ? text : CodeText(AData, code, text);
}

QString TffMatrixTreeBase::CodeText(const TBaseData* AData, const QString& ACode, const QString& AText) {
  // A list shown with its codes whose code is a text identifier itself (the
  // yes/no list stores "vaYes" and "vaNo") shows the text: such a code means
  // nothing to the user.
  const TValueData* value = AData ? AData->AsValue() : nullptr;
  // Only a text equal to the stored string can be a bare code. A text that was already translated
  // or carries a unit differs from it and is returned as it is.
  if (!value || ACode.isEmpty() || AText.isEmpty() || AText != value->GetS()) return AText;
  const TMorvLookupRec rec(ACode);
  if (rec.DontShowValues) return AText;
  const TLookupItem* list = LookupMan().GetItem(rec.LookupItemName);
  const TLookupEntry* entry = list ? list->GetEntry(AText) : nullptr;
  // An entry storing "vaYes" with text identifier "vaYes" goes on to be translated. One storing
  // "1" with identifier "vaYes" keeps "1", as that code is what the list is meant to show. A
  // missing list or entry also keeps the text.
  if (!entry || entry->TextID != entry->Value) return AText;
  const QString shown = Lingua().GuiDataText(QStringLiteral("New"), rec.LookupItemName, AText, AData->GetWorldNorm());
  return shown.isEmpty() ? AText : shown;
}

void TffMatrixTreeBase::FilterLookup(TValueData*, TMatrixItem*, const QString&) {}

// Null and objects that are no data nodes give false, which is what lets DoObserverUpdateObj pass
// its cast result on without a null check. An override must keep to that.
bool TffMatrixTreeBase::CheckIsMyData(TObject* AObj) const {
  auto* d = dynamic_cast<TBaseData*>(AObj);
  return d && TMorvDataUtils::ContainsData(GetData(), d);
}

void TffMatrixTreeBase::LoadMatrix(TMatrixItem* AItem, const QString& AWorldNorm) {
  FInitMatrixData = TInitMatrixData::Create(AItem, AWorldNorm);
}

// ------------------------------------------------------------ IDataTree

void TffMatrixTreeBase::SetLookupForm(QWidget* AForm) {
  // A form of another class is ignored and the panel set before stays bound.
  if (auto* panel = qobject_cast<TffLookUpDlg*>(AForm)) SetLookup(panel);
}

// The new panel starts without a value and is filled by the next LookUpInit. Null detaches the
// panel; the window's own one, if there is one, is still served.
void TffMatrixTreeBase::SetLookup(TffLookUpDlg* APanel) {
  FLookup = APanel;
  if (APanel) APanel->InitValue(nullptr, nullptr, FEA, Tree);
}

void TffMatrixTreeBase::LookupInit() { LookUpInit(nullptr, NoColumn); }

void TffMatrixTreeBase::LookUpClear() {
  LookUpInit(nullptr, NoColumn);
  if (ILookupDlg* panel = GetLookupDlg()) panel->ClearLookup();
}

void TffMatrixTreeBase::InitLookup() { LookUpInit(Tree->FocusedNode(), Tree->FocusedColumn()); }

// An unchanged code returns early, since a change costs a full pass over all cells. An empty code
// is allowed: the group rules in CalcCellGUIState then use the main data's world norm.
void TffMatrixTreeBase::ChangeEA(const QString& AEA) {
  if (AEA == FEA) return;
  FEA = AEA;
  UpdateDataState();
}

void TffMatrixTreeBase::ClearFocusedNode() { Tree->SetFocusedNode(nullptr); }

void TffMatrixTreeBase::MakeFocus() {
  if (Tree->isEnabled() && Tree->focusPolicy() != Qt::NoFocus) Tree->setFocus();
}

void TffMatrixTreeBase::SetAutoTreeHeight(bool AValue) {
  FAutoTreeHeight = AValue;
  if (AValue) {
    UpdateTreeHeight();
  } else {
    // Undoes both fixed heights set by FitTreeHeight, on the grid and on the form; releasing only
    // one would leave the other still holding the size.
    Tree->setMinimumHeight(0);
    Tree->setMaximumHeight(QWIDGETSIZE_MAX);
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
  }
}

// Does nothing unless automatic height is on, so callers needn't check.
void TffMatrixTreeBase::FitTreeHeight(int AExtra) {
  if (!FAutoTreeHeight) return;
  // Pending grid changes must be applied before measuring, or the height would be that of the old
  // rows. With rows of 200 px and an extra of 10, grid and form both become 210 px high.
  Tree->FlushChanges();
  const int h = Tree->GetInnerHeight() + AExtra;
  Tree->setFixedHeight(h);
  setFixedHeight(h);
}

void TffMatrixTreeBase::UpdateTreeHeight() { FitTreeHeight(10); }

// ------------------------------------------------------------ form base

void TffMatrixTreeBase::InitLang() { TffBaseTree::InitLang(); }

void TffMatrixTreeBase::DoEventFIFO(IqorEvent& AEvent) {
  TffBaseTree::DoEventFIFO(AEvent);
  // FTreeEntering is true while this tree sends the event from TreeEnter, so the sender keeps its
  // focused cell and the other trees with the option set drop theirs.
  if (AEvent.GetTyp() == EV_MATRIX_TREE_FOCUSED && FClearFocusedNodeOnOtherGotFocus && !FTreeEntering)
    ClearFocusedNode();
}

void TffMatrixTreeBase::DoObserverUpdateObj(const QString& ANotice, TObject* AObj) {
  TffBaseTree::DoObserverUpdateObj(ANotice, AObj);
  // Handled before the ownership test, because a refilter concerns this tree whatever object the
  // notice names.
  if (ANotice == QLatin1String("&ObsRefilter")) {
    UpdateDataState();
    return;
  }
  if (!CheckIsMyData(AObj)) return;
  auto* d = static_cast<TBaseData*>(dynamic_cast<TBaseData*>(AObj));
  if (ANotice == obs::ListItemAdded)
    MainDataAdded(d);
  else if (ANotice == obs::ListItemDeleted)
    MainDataDeleted(d);
  else if (ANotice == obs::ListItemFocused)
    MainDataFocused(d);
  else if (ANotice == obs::ListItemMovedUp || ANotice == obs::ListItemMovedDown)
    MainDataMoved(d);
}

// LoadData works on GetData(), not on AData, so it follows the base call.
void TffMatrixTreeBase::SettingData(TBaseData* AData) {
  TffBaseTree::SettingData(AData);
  LoadData();
}

// A value whose entry has Refilter set to 1 can change the state of other cells, so the whole tree
// is worked out again. Null, or data without a row, repaints the full viewport.
void TffMatrixTreeBase::ValueChanged(TValueData* AValue) {
  TffBaseTree::ValueChanged(AValue);
  TMatrixItem* item = AValue ? GetWorkMaItem(AValue) : nullptr;
  if (item && item->I(kRefilter) == 1) {
    UpdateDataState();
    return;
  }
  // only the row of the value is painted again
  if (PVirtualNode row = RowOfData(AValue))
    Tree->InvalidateNode(row);
  else
    Tree->viewport()->update();
}

// Climbs from the data to its ancestors until one has a row, so a value nested in a group finds
// the group's row. Null data gives null.
PVirtualNode TffMatrixTreeBase::RowOfData(const TBaseData* AData) const {
  for (const TBaseData* d = AData; d; d = d->ParentData())
    if (PVirtualNode n = Tree->NodeOfData(d)) return n;
  return nullptr;
}

// ------------------------------------------------------------ further operations

TBaseData* TffMatrixTreeBase::GetColData(int AColumn) const {
  // Column 0 holds captions and has no data object, so it counts as none, just like a column past
  // the end.
  if (AColumn <= 0 || AColumn >= Tree->Header()->Count()) return nullptr;
  return dynamic_cast<TBaseData*>(Tree->Header()->Column(AColumn)->FObj);
}

// The fallback is the cell's own data, so a group without a real value is returned as the group;
// use GetCellRealValue where only a value will do.
TBaseData* TffMatrixTreeBase::GetCellRealData(PVirtualNode ANode, int AColumn) const {
  TBaseData* d = GetCellData(ANode, AColumn);
  if (!d) return nullptr;
  if (TValueData* real = TBaseDataHelper::GetMxRealValue(d)) return real;
  return d;
}

TValueData* TffMatrixTreeBase::GetCellRealValue(PVirtualNode ANode, int AColumn) const {
  return dynamic_cast<TValueData*>(GetCellRealData(ANode, AColumn));
}

bool TffMatrixTreeBase::DataVisible(const TBaseData* AData) const {
  return AData && AData->GUIStates().States().contains(TGUIState::gsVisible);
}

// A disabled or missing node has no edit types. For the kStromVer node, an enabled kGrund child
// gives none, while a disabled or absent one gives teEdit.
TDataEditTypes TffMatrixTreeBase::DataEditType(const TBaseData* AData) const {
  if (!AData || !DataEnabled(AData)) return {};
  if (AData->GetXMLName() == kStromVer) {
    // a programme is typed as its base current while that one is not offered on its own
    const TBaseData* grund = AData->GetData(kGrund);
    if (grund && DataEnabled(grund)) return {};
    return {TDataEditType::teEdit};
  }
  return TBaseDataHelper::GetMxEditTypes(AData);
}

// The order matters: the filter relies on the fresh states, and the height counts the rows the
// filter left visible.
void TffMatrixTreeBase::UpdateDataState() {
  CalcGUIState();
  UpdateMatrixFilter();
  UpdateTreeHeight();
  Tree->viewport()->update();
}

void TffMatrixTreeBase::LookUpInit(PVirtualNode ANode, int AColumn) {
  ILookupDlg* panel = GetLookupDlg();
  // FLookup is the panel set directly, the other one comes from GetLookupDlg(); either may be
  // missing, and both are served when they differ.
  if (!FLookup && !panel) return;
  // Without a cell only the window's panel is cleared; a panel set through SetLookup keeps its
  // last value here.
  if (!ANode || AColumn == NoColumn) {
    if (panel) panel->ClearLookup();
    return;
  }
  TValueData* value = nullptr;
  TMatrixItem* item = nullptr;
  if (TBaseData* real = GetCellRealData(ANode, AColumn)) {
    value = const_cast<TValueData*>(dynamic_cast<const TValueData*>(TMorvLookupUtils::GetLookupData(real)));
    if (value) {
      item = GetWorkMaItem(value);
      if (!item) item = GetMatrixItem(value);
    }
  }
  // Entries whose look-up name starts with "DLG_" are treated as having no list. Value and entry
  // are always passed on as a pair: both set or both null.
  if (!item || !DataEnabled(value) || item->SRef(kLookup).startsWith(QLatin1String("DLG_"))) value = nullptr;
  if (!value) item = nullptr;
  Tree->setUpdatesEnabled(false);
  if (FLookup) FLookup->InitValue(value, item, FEA, Tree);
  // The cast makes both sides ILookupDlg pointers, so the same panel reached by both ways is not
  // initialised twice.
  if (panel && panel != static_cast<ILookupDlg*>(FLookup.data())) panel->InitValue(value, item, FEA, Tree);
  FilterLookup(value, item, FEA);
  Tree->setUpdatesEnabled(true);
}

// ------------------------------------------------------------ entering and focus

bool TffMatrixTreeBase::eventFilter(QObject* AWatched, QEvent* AEvent) {
  // Focus is only observed here: the event still goes on to the base class after TreeEnter.
  if (AWatched == Tree && AEvent->type() == QEvent::FocusIn && !FDestroying) TreeEnter();
  if (AWatched == Tree && AEvent->type() == QEvent::KeyPress && !FDestroying) {
    // Tab goes from cell to cell and stays in the grid (Qt would hand the
    // focus to the next widget before the grid sees the key, and the text
    // typed next would land in another field)
    const auto* key = static_cast<QKeyEvent*>(AEvent);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    // While a cell is being edited, or with Ctrl or Alt held, the key takes its normal way.
    if (tab && Tree->WantTabs && !Tree->IsEditing() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      // Qt usually reports Shift+Tab as Key_Backtab; Key_Tab with Shift held is taken as backwards
      // too.
      TabToCell(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
      return true;
    }
  }
  return TffBaseTree::eventFilter(AWatched, AEvent);
}

// With columns 0, 1 and 2 visible the stops are 1 and 2: Tab on column 2 goes to column 1 of the
// next row, Shift+Tab on column 1 to column 2 of the previous one. On the last or first visible
// row nothing moves. Without a focused row the first visible one is taken.
void TffMatrixTreeBase::TabToCell(bool ANext) {
  PVirtualNode node = Tree->FocusedNode();
  if (!node) node = Tree->GetFirstVisible();
  if (!node) return;
  // the visible columns in their order on screen; the caption column of a
  // grid of several columns is passed over
  std::vector<int> columns;
  for (TmyVTreeColumn* c : Tree->Header()->ColumnsInPositionOrder())
    if (c->Visible()) columns.push_back(c->Index());
  // Drops the leftmost column on screen, whatever its index. A grid with a single column keeps it,
  // so Tab then steps from row to row.
  if (columns.size() > 1) columns.erase(columns.begin());
  if (columns.empty()) return;
  const auto at = std::find(columns.begin(), columns.end(), Tree->FocusedColumn());
  int column = -1;
  if (at != columns.end()) {
    if (ANext && at + 1 != columns.end()) column = *(at + 1);
    if (!ANext && at != columns.begin()) column = *(at - 1);
  }
  if (column < 0) {
    // past the last cell of a row: the first cell of the next row
    PVirtualNode next = ANext ? Tree->GetNextVisible(node) : Tree->GetPreviousVisible(node);
    // When the focused column is no stop, as the caption column, the move stays in the same row
    // and lands on its first stop, in either direction.
    if (at == columns.end()) next = node;
    if (!next) return;
    node = next;
    column = ANext || at == columns.end() ? columns.front() : columns.back();
  }
  // The column is set first, so it is already the new one when the row changes.
  Tree->SetFocusedColumn(column);
  Tree->SetFocusedNode(node);
  Tree->SetSelected(node, true);
  Tree->ScrollIntoView(node, false, false);
}

bool TffMatrixTreeBase::event(QEvent* AEvent) {
  const bool r = TffBaseTree::event(AEvent);
  // Runs after the base class has handled the event, and only when there is a new parent; being
  // detached from one doesn't resize.
  if (AEvent->type() == QEvent::ParentChange && parentWidget() && !FDestroying) UpdateTreeHeight();
  return r;
}

// Binds the panel to the focused cell first, then tells the other trees. The flag covers only the
// time of the SendEvent call. Without an environment or event queue only the panel is bound.
void TffMatrixTreeBase::TreeEnter() {
  InitLookup();
  TqorEnvironment* env = GetEnvironment();
  if (!env || !env->EventFIFO()) return;
  FTreeEntering = true;
  env->EventFIFO()->SendEvent(EV_MATRIX_TREE_FOCUSED, static_cast<TObject*>(nullptr));
  FTreeEntering = false;
}

void TffMatrixTreeBase::TreeFocusChanged(PVirtualNode ANode, int AColumn) {
  if (FDestroying) return;
  // A cell without main data resets the data's focus just as losing the row does, so the document
  // doesn't keep an outdated focus. OnFocusChanged comes last, when data and panels already match
  // the new cell.
  if (TBaseData* main = ANode ? GetMainData(ANode, AColumn) : nullptr)
    main->SetFocus();
  else if (TBaseData* data = GetData())
    data->ResetFocus();
  LookUpInit(ANode, AColumn);
  if (OnFocusChanged) OnFocusChanged(this);
}

void TffMatrixTreeBase::TreeHeaderClick(int AColumn) {
  // The caption column can't be focused through its header.
  if (AColumn > 0) Tree->SetFocusedColumn(AColumn);
}

}  // namespace morv
