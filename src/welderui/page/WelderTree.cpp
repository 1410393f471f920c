#include "welderui/page/WelderTree.h"

#include <QAction>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/Dpi.h"
#include "controls/ImageList.h"
#include "controls/tree/VTree.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/DataUtils.h"
#include "data/node/NameTable.h"
#include "data/node/ValueData.h"
#include "framework/ActionPool.h"
#include "framework/Environment.h"
#include "framework/Images.h"
#include "framework/Settings.h"
#include "lang/Lingua.h"
#include "lang/LookupData.h"
#include "lang/texts/Texte.h"
#include "print/config/PrintSettingsIO.h"
#include "views/Look.h"
#include "views/ViewStates.h"
#include "welderui/WelderQualiColumns.h"
#include "welders/Alarms.h"
#include "welders/WelderData.h"

namespace morv {

namespace {

QString TreeS(const char* AText) { return QString::fromLatin1(AText); }

const QString kQualiRow = QStringLiteral("Qualification");
const QString kWelderRow = QStringLiteral("Welder");
const QString kVisible = QStringLiteral("Visible");
const QString kState = QStringLiteral("State");
const QString kShowKind = QStringLiteral("QualiDataShowKind");

// "dskRange" shows the range; any other text (the catalogue's default too) the test piece.
TQualiDataShowKind ShowKindOf(const QString& AText) {
  return AText == u"dskRange" ? TQualiDataShowKind::dskRange : TQualiDataShowKind::dskTest;
}

bool IsQuali(const TBaseData* AData) { return AData && AData->GetDataName() == kQualiRow; }
bool IsWelder(const TBaseData* AData) { return AData && AData->GetDataName() == kWelderRow; }

// A row's own value by its name: first by the shared name (a pointer
// compare per child), then by the name's text.
const TValueData* RowValue(const TBaseData* AData, const QString* AShared, const QString& AName) {
  if (!AData) return nullptr;
  if (const TBaseData* child = AData->ChildByName(AShared); child && child->isValue()) return child->AsValue();
  return AData->ValueD(AName);
}
const TValueData* RowValue(const TBaseData* AData, const QString& AName) {
  return RowValue(AData, TNameTable::Intern(AName), AName);
}

const QString kWelderTypeName = QStringLiteral("WelderType");
const QString kEAName = QStringLiteral("EA");

// The shared copy of one of the names above, made once.
template <const QString& AName>
const TValueData* RowValueOf(const TBaseData* AData) {
  static const QString* const shared = TNameTable::Intern(AName);
  return RowValue(AData, shared, AName);
}

template <const QString& AName>
bool BoolValue(const TBaseData* AData, bool ADefault) {
  const TValueData* v = RowValueOf<AName>(AData);
  return v ? v->GetAsBoolean() : ADefault;
}

// A qualification's norm world as TWeldQuali::GetWorldNorm gives it, from
// the texts its welder type and norm letter store where both are set: one
// look at the values made so far, which a file lists first, instead of a
// look-up per name (the start asks this of every qualification).
QString QualiWorldNorm(const TBaseData* AQuali) {
  static const QString* const typeName = TNameTable::Intern(kWelderTypeName);
  static const QString* const eaName = TNameTable::Intern(kEAName);
  const TValueData* type = nullptr;
  const TValueData* ea = nullptr;
  for (const TBaseData* child : AQuali->MadeChildren()) {
    const QString* name = &child->GetDataName();
    if (name == typeName && !type && child->isValue()) type = child->AsValue();
    else if (name == eaName && !ea && child->isValue()) ea = child->AsValue();
    if (type && ea) break;
  }
  // a type the qualification works out itself (none stored), a linked
  // one, or no letter: the qualification's own rule
  if (type && type->LinkedValueName().isEmpty() && type->HasStoredText()) {
    if (type->StoredText() == u"X") return QStringLiteral("X");
    if (ea)
      if (QString text = ea->GetS(); !text.isEmpty()) return text;
  }
  return static_cast<const TWeldQuali*>(AQuali)->GetWorldNorm();
}

// A row's "Visible": a qualification's is computed (TWeldQuali::IsVisible),
// asked here without making the value that shows it; a welder's is stored.
bool RowVisible(const TBaseData* ARow) {
  if (IsQuali(ARow)) return static_cast<const TWeldQuali*>(ARow)->IsVisible();
  return BoolValue<kVisible>(ARow, true);
}

int IntValue(const TBaseData* AData, const char* AName) {
  const TValueData* v = RowValue(AData, TreeS(AName));
  return v ? v->GetS().toInt() : 0;
}

QString TreeTextOr(const char* ASection, const char* AId, const char* AFallback) {
  const QString t = Lingua().Text(TreeS(ASection), TreeS(AId));
  return t.isEmpty() ? QString::fromUtf8(AFallback) : t;
}

QAction* MenuItem(QMenu* AMenu, const char* AName) {
  auto* a = AMenu->addAction(QString());
  a->setObjectName(TreeS(AName));
  return a;
}

}  // namespace

TffWelderQualiTree::TffWelderQualiTree(QWidget* AParent) : TffMatrixTreeRowData(AParent) {
  setObjectName(QStringLiteral("ffWelderQualiTree"));
  bDrawEditableCells = false;
  FColumnInfo2 = std::make_unique<TWelderQualiColumns>(Tree);
  FColumnInfo.SortCol_Welder = 1;
  TMorvLook::InitTreeLook(Tree, TMorvTreeLookTypes{ltRowData, ltFullRow, ltAutoSort, ltWelder});
  Tree->Header()->SetOptions(Tree->Header()->Options() - hoShowSortGlyphs);
  // the state column and the welder's name (a qualification's norm) stay in
  // sight while the list scrolls sideways
  Tree->SetFrozenColumns(2);

  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setIconSize(QSize(16, 16));
  acTreeExpandAll = ToolBar1->addAction(QStringLiteral("Expand all"));
  acTreeExpandAll->setObjectName(QStringLiteral("acTreeExpandAll"));
  acTreeCollapseAll = ToolBar1->addAction(QStringLiteral("Collapse all"));
  acTreeCollapseAll->setObjectName(QStringLiteral("acTreeCollapseAll"));
  connect(acTreeExpandAll, &QAction::triggered, this, [this] { Tree->FullExpand(); });
  connect(acTreeCollapseAll, &QAction::triggered, this, [this] { Tree->FullCollapse(); });
  if (auto* l = qobject_cast<QVBoxLayout*>(layout())) l->insertWidget(0, ToolBar1);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  miWelderAdd = MenuItem(PopupMenu1, "miWelderAdd");
  miQualiAdd = MenuItem(PopupMenu1, "miQualiAdd");
  PopupMenu1->addSeparator();
  miDelete = MenuItem(PopupMenu1, "miDelete");
  PopupMenu1->addSeparator();
  miWQCopy = MenuItem(PopupMenu1, "miWQCopy");
  miWQPaste = MenuItem(PopupMenu1, "miWQPaste");
  PopupMenu1->addSeparator();
  miQualiEdit = MenuItem(PopupMenu1, "miQualiEdit");
  miPrintZeugnis = MenuItem(PopupMenu1, "miPrintZeugnis");
  miPrintOneWelder = MenuItem(PopupMenu1, "miPrintOneWelder");
  miPrintOneOperator = MenuItem(PopupMenu1, "miPrintOneOperator");
  Tree->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Tree, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& APos) { PopupMenu1->popup(Tree->viewport()->mapToGlobal(APos)); });

  FAllQualiDataObserver = TObserver::Create([this](const QString&, TObject* AObj) { ShowKindValueChanged(AObj); });

  Tree->OnGetText = [this](TmyVTree*, PVirtualNode N, int C, TVSTTextType, QString& Text) {
    Text = GetColumnText(RowObject(N), C);
  };
  Tree->OnGetHint = [this](TmyVTree*, PVirtualNode N, int C, QString& Text) { Text = GetHintText(N, C); };
  Tree->OnGetSortKey = [this](TmyVTree*, PVirtualNode N, int) { return WelderSortKey(N); };
  Tree->OnGetImageIndex = [this](TmyVTree*, PVirtualNode N, TVTImageKind K, int C, bool&, int& Index) {
    if (C != 1 || (K != ikNormal && K != ikSelected)) return;
    const TBaseData* row = RowObject(N);
    if (!IsQuali(row)) return;
    const QString type = static_cast<const TWeldQuali*>(row)->WelderType();
    if (type == u"W")
      Index = FImagesInfo.IdxWelder;
    else if (type == u"O")
      Index = FImagesInfo.IdxOperator;
    else if (type == u"X")
      Index = FImagesInfo.IdxOther;
  };
  Tree->OnPaintText = [this](TmyVTree*, QPainter& P, PVirtualNode N, int, TVSTTextType) {
    if (N != Tree->FocusedNode() && !BoolValue<kState>(RowObject(N), true)) P.setPen(QColor(0x90, 0x90, 0x90));
  };
  Tree->OnFocusChanged = [this](TmyVTree*, PVirtualNode N, int C) { TreeFocusChangedEx(N, C); };
  Tree->viewport()->installEventFilter(this);
  Tree->OnFocusChanging = [this](TmyVTree*, PVirtualNode Old, PVirtualNode New, int, int, bool& Allowed) {
    Allowed = Old != New && (!New || Tree->IsVisible(New));
  };
  Tree->OnChange = [this](TmyVTree*, PVirtualNode) { TreeChange(); };
  Tree->OnDblClick = [this](QObject*) { TreeDblClick(); };
  connect(Tree->Header(), &QHeaderView::sectionResized, this,
          [this](int ALogical, int, int ANewSize) { TreeColumnResize(ALogical, ANewSize); });
}

TffWelderQualiTree::~TffWelderQualiTree() {
  if (TBaseData* reg = FAllQualiData.get()) reg->ObserverAbmelden(FAllQualiDataObserver);
  // the grid's callbacks reach this form's members: none may run from here on
  Tree->OnGetText = nullptr;
  Tree->OnGetHint = nullptr;
  Tree->OnFocusChanged = nullptr;
  Tree->OnGetSortKey = nullptr;
  Tree->OnGetImageIndex = nullptr;
  Tree->OnPaintText = nullptr;
  Tree->OnFocusChanging = nullptr;
  Tree->OnChange = nullptr;
  Tree->OnDblClick = nullptr;
  disconnect(Tree->Header(), nullptr, this, nullptr);
  FColumnInfo2.reset();
}

// ------------------------------------------------------------ data

TAllQualiData* TffWelderQualiTree::AllQualiData() const { return dynamic_cast<TAllQualiData*>(FAllQualiData.get()); }

void TffWelderQualiTree::LoadMatrix(TMatrixItem* AItem, const QString& AWorldNorm) {
  TffMatrixTreeBase::LoadMatrix(AItem, AWorldNorm);
  SetMatrixLoaded(true);
}

void TffWelderQualiTree::SettingData(TBaseData* AData) {
  SetMatrixLoaded(true);
  RowsChanged();
  TBaseData* reg = dynamic_cast<TWelderList*>(AData) ? AData->ParentData() : AData;
  if (reg != FAllQualiData.get()) {
    if (TBaseData* old = FAllQualiData.get()) old->ObserverAbmelden(FAllQualiDataObserver);
    FAllQualiData = reg;
    if (reg) reg->ObserverAnmelden(FAllQualiDataObserver);
  }
  if (const TValueData* kind = reg ? reg->ValueD(kShowKind) : nullptr)
    FQualiDataShowKind = ShowKindOf(kind->GetS());
  TffMatrixTreeRowData::SettingData(AData);
}

void TffWelderQualiTree::AfterSetData() {
  TffMatrixTreeRowData::AfterSetData();
  InitColumns(nullptr);
  Tree->Header()->SetMainColumn(1);
  PVirtualNode first = Tree->GetFirstVisible();
  if (first) SelectNode(first);
  // the first focus brings the welder columns and with them the stored
  // sort: the list opens at the first row of that order, in view
  if (PVirtualNode top = Tree->GetFirstVisible(); top && top != Tree->FocusedNode()) {
    SelectNode(top);
    Tree->ScrollIntoView(top, false);
  }
}

void TffWelderQualiTree::LoadSubData(TBaseData* AData, PVirtualNode ANode) {
  auto* welder = dynamic_cast<TWelder*>(AData);
  TWeldQualiList* qualis = welder ? welder->GetQualis() : nullptr;
  if (!qualis) return;
  Tree->ReserveChildren(ANode, int(qualis->Count()));
  for (TBaseItem* item : *qualis)
    if (item) Tree->AddChild(ANode, static_cast<TBaseData*>(item));
}

bool TffWelderQualiTree::CheckIsMyData(TObject* AObj) const {
  auto* d = dynamic_cast<TBaseData*>(AObj);
  if (IsQuali(d)) d = d->GetParentDataD();
  return IsWelder(d) && TMorvDataUtils::ContainsData(GetData(), d);
}

void TffWelderQualiTree::MainDataAdded(TBaseData* AData) {
  RowsChanged();
  TffMatrixTreeRowData::MainDataAdded(AData);
  PVirtualNode n = NodeOf(AData);
  if (!n) return;
  Tree->BeginUpdate();
  const QString norm = ViewNorm();
  ApplyRowVisibility(n, norm);
  for (PVirtualNode c = Tree->GetFirstChild(n); c; c = Tree->GetNextSibling(c)) ApplyRowVisibility(c, norm);
  if (IsQuali(AData)) Tree->SetExpanded(Tree->NodeParent(n), true);
  Tree->EndUpdate();
  if (IsWelder(AData) && FColumnInfo.Build == cbWelder && Tree->AutoOptions().Contains(toAutoSort)) SortNow();
  if (Tree->IsVisible(n)) SelectNode(n);
  CountVisible();
}

void TffWelderQualiTree::MainDataDeleted(TBaseData* AData) {
  RowsChanged();
  PVirtualNode n = NodeOf(AData);
  PVirtualNode next = nullptr;
  if (n && (n == Tree->FocusedNode() || Tree->NodeParent(Tree->FocusedNode()) == n)) {
    Tree->SetVisible(n, false);
    next = GetNewFocusedNode(n);
    if (next == n) next = nullptr;
  }
  TffMatrixTreeRowData::MainDataDeleted(AData);
  if (next) SelectNode(next);
  CountVisible();
  // the rows' removal may leave the grid's highlight on another row than
  // the focused one (the one the pages show): the highlight follows the
  // focus, now and once the removal is handled
  const auto sync = [this] {
    PVirtualNode focused = Tree->FocusedNode();
    if (!focused || !Tree->IsVisible(focused)) return;
    if (Tree->Selected(focused) && Tree->SelectedCount() == 1) return;
    Tree->ClearSelection();
    Tree->SetSelected(focused, true);
    TreeChange();
  };
  sync();
  QTimer::singleShot(0, this, [this, sync] {
    if (!Destroying()) sync();
  });
}

void TffWelderQualiTree::DoObserverUpdateObj(const QString& ANotice, TObject* AObj) {
  TffMatrixTreeRowData::DoObserverUpdateObj(ANotice, AObj);
  if (ANotice == u"&ObsFilterChanged") Filter();
}

void TffWelderQualiTree::DoEventFIFO(IqorEvent& AEvent) {
  TffMatrixTreeRowData::DoEventFIFO(AEvent);
  if (AEvent.GetTyp() == EV_WELDER_VIEW_STATE_CHANGED) FilterRows(true);
}

void TffWelderQualiTree::ValueChanged(TValueData* AValue) {
  RowsChanged();
  TffMatrixTreeRowData::ValueChanged(AValue);
  if (AValue && AValue->GetDataName() == kShowKind) ShowKindValueChanged(AValue);
  // a welder's changed value (his name typed into a new row) may move him
  // in the sorted list: sorted again once the change is over
  if (AValue && IsWelder(AValue->ParentData()) && FColumnInfo.Build == cbWelder &&
      Tree->AutoOptions().Contains(toAutoSort) && !FResortPending) {
    FResortPending = true;
    QTimer::singleShot(0, this, [this] {
      FResortPending = false;
      if (Destroying() || FColumnInfo.Build != cbWelder) return;
      SortNow();
      if (PVirtualNode focused = Tree->FocusedNode()) Tree->ScrollIntoView(focused, false);
    });
  }
}

void TffWelderQualiTree::ShowKindValueChanged(TObject* AObj) {
  auto* value = dynamic_cast<TValueData*>(AObj);
  if (!value || value->GetDataName() != kShowKind) return;
  SetQualiDataShowKind(ShowKindOf(value->GetS()));
}

void TffWelderQualiTree::SetQualiDataShowKind(TQualiDataShowKind AKind) {
  FQualiDataShowKind = AKind;
  Tree->viewport()->update();
}

QString TffWelderQualiTree::ViewNorm() const {
  auto* env = dynamic_cast<IMorvPrintEnvironment*>(GetEnvironment());
  const QString norm = env ? env->GUIViewStates().WelderViewState().WorldNorm() : QString();
  return norm.isEmpty() ? TreeS("E") : norm;
}

// ------------------------------------------------------------ filter

void TffWelderQualiTree::ApplyRowVisibility(PVirtualNode ANode, const QString& ANorm) {
  const TBaseData* row = RowObject(ANode);
  // the norm world first: it is read, "Visible" is worked out
  const bool visible = (!IsQuali(row) || QualiWorldNorm(row) == ANorm) && RowVisible(row);
  Tree->SetVisible(ANode, visible);
}

void TffWelderQualiTree::UpdateMatrixFilter() { Filter(); }

void TffWelderQualiTree::Filter() { FilterRows(false); }

namespace {
// The bits of a row's filter state in its node's FormTag.
constexpr std::uint16_t kTagKnown = 1, kTagVisible = 2, kTagQuali = 4, kTagVisibleKnown = 8;
constexpr int kTagNormShift = 8, kTagNorms = 255;
}  // namespace

TffWelderQualiTree::TRowFilterState TffWelderQualiTree::RowFilterState(PVirtualNode ANode) {
  const std::uint16_t tag = ANode->FormTag;
  TRowFilterState state;
  state.Known = tag & kTagKnown;
  state.Visible = tag & kTagVisible;
  state.Quali = tag & kTagQuali;
  state.VisibleKnown = tag & kTagVisibleKnown;
  state.Norm = tag >> kTagNormShift;
  return state;
}

void TffWelderQualiTree::SetRowFilterState(PVirtualNode ANode, const TRowFilterState& AState) {
  // a norm the table has no room for leaves the row unknown: it is worked out afresh
  if (!AState.Known || AState.Norm < 0 || AState.Norm >= kTagNorms) {
    ANode->FormTag = 0;
    return;
  }
  ANode->FormTag = std::uint16_t(kTagKnown | (AState.Visible ? kTagVisible : 0) | (AState.Quali ? kTagQuali : 0) |
                                 (AState.VisibleKnown ? kTagVisibleKnown : 0) | (AState.Norm << kTagNormShift));
}

int TffWelderQualiTree::RowNormIndex(const QString& ANorm) {
  for (std::size_t i = 0; i < FRowNorms.size(); ++i)
    if (FRowNorms[i] == ANorm) return int(i);
  if (FRowNorms.size() >= std::size_t(kTagNorms)) return -1;
  FRowNorms.push_back(ANorm);
  return int(FRowNorms.size()) - 1;
}

void TffWelderQualiTree::FilterRows(bool AReuse) {
  if (!FAllQualiData || !GetData()) return;
  const QString norm = ViewNorm();
  Tree->BeginUpdate();
  if (!AReuse || !FRowFilterValid) {
    // worked out and shown in one walk
    FRowNorms.clear();
    ++FFullFilterPasses;
    for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNext(n)) {
      const TBaseData* row = RowObject(n);
      TRowFilterState state;
      state.Known = true;
      state.Quali = IsQuali(row);
      QString rowNorm;
      if (state.Quali) {
        rowNorm = QualiWorldNorm(row);
        state.Norm = RowNormIndex(rowNorm);
      }
      state.VisibleKnown = !state.Quali || rowNorm == norm;
      if (state.VisibleKnown) state.Visible = RowVisible(row);
      Tree->SetVisible(n, state.Visible && state.VisibleKnown);
      SetRowFilterState(n, state);
    }
    FRowFilterValid = true;
  } else {
    const int shown = RowNormIndex(norm);
    for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNext(n)) {
      TRowFilterState state = RowFilterState(n);
      if (!state.Known) {
        ApplyRowVisibility(n, norm);
        continue;
      }
      const bool shownNorm = !state.Quali || (shown >= 0 && state.Norm == shown);
      if (shownNorm && !state.VisibleKnown) {
        state.Visible = RowVisible(RowObject(n));
        state.VisibleKnown = true;
        SetRowFilterState(n, state);
      }
      Tree->SetVisible(n, shownNorm && state.Visible);
    }
  }
  Tree->EndUpdate();
  SelectNode(GetNewFocusedNode(Tree->FocusedNode()));
  Tree->viewport()->update();
  CountVisible();
}

void TffWelderQualiTree::CountVisible() {
  TBaseData* reg = FAllQualiData.get();
  TValueData* count = reg ? reg->ValueD(TreeS("VisibleWelderCount")) : nullptr;
  if (!count) return;
  int visible = 0;
  for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNextSibling(n))
    if (Tree->IsVisible(n)) ++visible;
  const QString text = QString::number(visible);
  if (count->GetS() == text) return;
  // a count is no change of the register: only the value itself takes the
  // flag a change sets
  const bool modified = count->GetModified();
  count->SetValue(text);
  if (!modified) count->SetModified(false);
}

PVirtualNode TffWelderQualiTree::GetNewFocusedNode(PVirtualNode ANode) const {
  const auto fullyVisible = [this](PVirtualNode N) {
    for (PVirtualNode p = N; p; p = Tree->NodeParent(p))
      if (!Tree->IsVisible(p)) return false;
    return true;
  };
  for (PVirtualNode level = ANode; level; level = Tree->NodeParent(level)) {
    for (PVirtualNode n = level; n; n = Tree->GetNextSibling(n))
      if (fullyVisible(n)) return n;
    for (PVirtualNode n = Tree->GetPreviousSibling(level); n; n = Tree->GetPreviousSibling(n))
      if (fullyVisible(n)) return n;
  }
  return ANode;
}

void TffWelderQualiTree::SelectNode(PVirtualNode ANode) {
  if (!ANode || !Tree->IsVisible(ANode)) {
    Tree->ClearSelection();
    return;
  }
  if (Tree->FocusedNode() == ANode && Tree->Selected(ANode) && Tree->SelectedCount() == 1) return;
  Tree->ClearSelection();
  Tree->SetFocusedNode(ANode);
  Tree->SetSelected(ANode, true);
}

std::vector<TBaseData*> TffWelderQualiTree::ListData() const {
  std::vector<TBaseData*> rows;
  for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNext(n)) {
    if (!Tree->IsVisible(n)) continue;
    if (PVirtualNode p = Tree->NodeParent(n); p && !Tree->IsVisible(p)) continue;
    if (TBaseData* row = RowObject(n)) rows.push_back(row);
  }
  return rows;
}

// ------------------------------------------------------------ columns

bool TffWelderQualiTree::InitColumns(TBaseData* AData) {
  SaveColumnInfo();
  WriteColumnSettings();
  FColumnInfo.Build = IsQuali(AData) ? cbQualification : cbWelder;
  // a list without a row to focus (an empty register) shows the welder
  // list's own columns, empty, not the bare tree's single column
  if (!AData && !FColumnsShown && !Tree->GetFirstVisible())
    FColumnInfo2->SetColumnVieState(TWelderQualiColumns::cvWelder);
  else
    FColumnInfo2->MakeDDRFor(AData);
  if (!FColumnInfo2->Changed()) return false;
  // sorting stops only when the set changes; a focus change that keeps the
  // welder columns keeps it sorted
  Tree->SetAutoOptions(Tree->AutoOptions() - toAutoSort);
  ReadColumnSettings();
  FBuildingColumns = true;
  Tree->InitHeaderColsByDDR(96);
  FBuildingColumns = false;
  FitCaptions();
  FColumnsShown = true;
  if (FColumnInfo.Build == cbWelder && !FSortSettingsRead) ReadSortSettings();
  RestoreColumnInfo();
  return true;
}

void TffWelderQualiTree::RowsChanged() {
  FSortKeys.clear();
  FSortedColumn = NoColumn;
  FRowFilterValid = false;
}

void TffWelderQualiTree::FitCaptions() {
  // a caption wraps between its words; a column narrower than its longest
  // word ("Schweißernummer", also with a width stored under another
  // language) is widened to it
  const QFontMetrics fm(Tree->Header()->font());
  const int margin = ScaleDPI(this, 16);
  for (int i = 0; i < Tree->Header()->Count(); ++i) {
    TmyVTreeColumn* c = Tree->Header()->Column(i);
    auto* d = c ? dynamic_cast<TMyVTreeDataDescr*>(c->FObj) : nullptr;
    if (!d) continue;
    int widest = 0;
    for (const QString& word : c->Text().split(u' ', Qt::SkipEmptyParts))
      widest = std::max(widest, fm.horizontalAdvance(word));
    if (widest + margin <= c->Width()) continue;
    FBuildingColumns = true;
    c->SetWidth(widest + margin);
    FBuildingColumns = false;
    d->SetColWidth(widest + margin);
  }
}

void TffWelderQualiTree::InitColumnsVisibility(TBaseData* AData) {
  auto* quali = dynamic_cast<TWeldQuali*>(AData);
  if (!quali) return;
  TWeldQualiScopeList* scopes = quali->GetWQScopes();
  TBaseData* test = scopes && scopes->Count() > 0 ? scopes->Items(0) : nullptr;
  if (!test) return;
  TMyVTreeDataDescriptor& ddr = Tree->DDR();
  for (TBaseData* child : test->ValueList()) {
    auto* value = dynamic_cast<TValueData*>(child);
    TMatrixItem* item = value ? GetWorkMaItem(value) : nullptr;
    if (!item) continue;
    TMyVTreeDataDescr* d = ddr.byDataName(TreeS("WeldQualiScope/") + value->GetXMLName());
    if (!d) continue;
    d->CaptLangID = item->SRef(TreeS("EN-Tree"));
    d->Visible = item->Enabled(test, value);
  }
  Tree->UpdateHeaderColsByDDR(TUpdateColKinds{ucText, ucVisible});
}

void TffWelderQualiTree::TreeColumnResize(int AColumn, int AWidth) {
  if (FBuildingColumns || AWidth <= 0) return;
  TmyVTreeColumn* c = Tree->Header()->Column(AColumn);
  auto* d = c ? dynamic_cast<TMyVTreeDataDescr*>(c->FObj) : nullptr;
  if (!d || d->GetColWidth() == AWidth) return;
  d->SetColWidth(AWidth);
}

// ------------------------------------------------------------ focus and selection

void TffWelderQualiTree::TreeFocusChangedEx(PVirtualNode ANode, int AColumn) {
  TreeFocusChanged(ANode, AColumn);
  TAllQualiData* reg = AllQualiData();
  if (!reg || Destroying()) return;
  TBaseData* row = RowObject(ANode);
  reg->SetFocusedData(dynamic_cast<TBaseItem*>(row));
  // a focused row is selected; the focus may have reset the register's
  // selection: it is the tree's again
  if (ANode && Tree->SelectedCount() == 0) Tree->SetSelected(ANode, true);
  TreeChange();
  // a focus that a click or a key gives: the columns of the row follow once
  // that input is handled. A new column set re-sorts the welders, and a
  // sort in the middle of a click would leave the click's selection on
  // whatever row then lies under the mouse, the form on the clicked one.
  if (FInInput) {
    if (!FColumnsPending) {
      FColumnsPending = true;
      QTimer::singleShot(0, this, [this] { ApplyFocusedColumns(true); });
    }
    return;
  }
  ApplyFocusedColumns(false);
}

bool TffWelderQualiTree::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if ((AWatched == Tree->viewport() && (AEvent->type() == QEvent::MouseButtonPress ||
                                        AEvent->type() == QEvent::MouseButtonDblClick)) ||
      (AWatched == Tree && AEvent->type() == QEvent::KeyPress)) {
    // the input is handled right after this filter; the flag drops on the
    // next turn of the event loop
    if (!FInInput) {
      FInInput = true;
      QTimer::singleShot(0, this, [this] { FInInput = false; });
    }
  }
  return TffMatrixTreeRowData::eventFilter(AWatched, AEvent);
}

void TffWelderQualiTree::ApplyFocusedColumns(bool AAfterInput) {
  FColumnsPending = false;
  FInInput = false;
  if (Destroying()) return;
  PVirtualNode focused = Tree->FocusedNode();
  TBaseData* row = RowObject(focused);
  if (IsWelder(row) || IsQuali(row)) {
    InitColumns(row);
    InitColumnsVisibility(row);
  }
  if (Tree->Header()->MainColumn() != 1) Tree->Header()->SetMainColumn(1);
  if (!AAfterInput) return;
  // the highlighted row is the focused one, the one the pages show, in view
  if (focused && Tree->IsVisible(focused) && !Tree->Selected(focused)) SelectNode(focused);
  if (focused) Tree->ScrollIntoView(focused, false);
}

void TffWelderQualiTree::TreeChange() {
  if (FInTreeChange || !GetData()) return;
  TAllQualiData* reg = AllQualiData();
  TSelectionList* sel = reg ? reg->GetSelDatas() : nullptr;
  if (!sel) return;
  FInTreeChange = true;
  FWasMultiSelect = sel->GetMultiSelect();
  sel->BeginUpdate();
  sel->Clear();
  for (PVirtualNode n : Tree->GetSortedSelection())
    if (auto* item = dynamic_cast<TBaseItem*>(RowObject(n))) sel->Add(item);
  sel->EndUpdate();
  if (FWasMultiSelect != sel->GetMultiSelect()) Tree->viewport()->update();
  FInTreeChange = false;
}

void TffWelderQualiTree::TreeDblClick() {
  if (TqorEnvironment* env = GetEnvironment()) env->ExecuteTask(TreeS("DMWelders"), TreeS("EditQuali"));
}

// ------------------------------------------------------------ texts and sorting

QString TffWelderQualiTree::GetColumnText(const TBaseData* AData, int AColumn) const {
  if (!AData || AColumn < 0) return {};
  TmyVTreeColumn* c = Tree->Header()->Column(AColumn);
  const auto* d = c ? dynamic_cast<const TMyVTreeDataDescr*>(c->FObj) : nullptr;
  if (!d || d->DataName.isEmpty()) return {};
  const bool quali = IsQuali(AData);
  QString path = d->DataName;
  if (path.compare(u"FullName", Qt::CaseInsensitive) == 0 || path.compare(u"ProofNorm", Qt::CaseInsensitive) == 0)
    path = quali ? TreeS("ProofNorm") : TreeS("FullName");
  if (quali) {
    const int scope = FQualiDataShowKind == TQualiDataShowKind::dskRange ? 1 : 0;
    // every process of the test ("141, 135"), not the first one's alone
    if (path == TreeS("WeldQualiProcess/WeldQualiScope/wqsProcess"))
      return QualiProcessesText(AData, scope == 1 ? TreeS("R") : TreeS("T"));
    path = TMorvDataUtils::MakePathIdx(path, TPathPartsI{{TreeS("WeldQualiProcess"), 0}, {TreeS("WeldQualiScope"), scope}});
  }
  const TValueData* v = path.contains(u'/') ? TMorvDataUtils::GetValue(AData, path) : AData->ValueD(path);
  if (v && path == kState) return StateColumnText(v);
  if (v) {
    if (QString text = KeyColumnText(v); !text.isEmpty()) return text;
  }
  return v ? TMorvTexte::TreeText(v) : QString();
}

QString TffWelderQualiTree::KeyColumnText(const TValueData* AValue) {
  // a value picked from a list of the program's own keys ("vaPlateGroove"),
  // or an answer of a list whose words stand for its values (an operator's
  // "1" = "with"), reads as the list's text; designations ("135", "PA") and
  // texts typed beside a list stay as they are
  const QString code = AValue->GetS();
  if (code.isEmpty()) return {};
  const TMatrixItem* item = GetWorkMaItem(AValue);
  const TMorvLookupRec rec(item ? item->DataLookupCode(AValue) : QString());
  if (rec.LookupItemName.isEmpty()) return {};
  if (!code.startsWith(u"va") && !(rec.DontShowValues && Lingua().isLookupText(rec.LookupItemName, code))) return {};
  return Lingua().GuiDataText(QStringLiteral("New"), rec.LookupItemName, code, AValue->GetWorldNorm());
}

QString TffWelderQualiTree::StateColumnText(const TValueData* AValue) {
  // "1"/"0" read as the words of the value's own list (active, inactive)
  const QString code = AValue->GetS();
  const TMatrixItem* item = GetWorkMaItem(AValue);
  const QString list = item ? TMorvLookupRec(item->DataLookupCode(AValue)).LookupItemName : QString();
  const QString text = list.isEmpty() || code.isEmpty() ? QString() : Lingua().TextNLUV(list, code);
  return text.isEmpty() ? TMorvTexte::TreeText(AValue) : text;
}

bool TffWelderQualiTree::ExecuteTask2(const QString& ATaskName, QStringList& AParams) {
  if (ATaskName == u"QualiShowKind") {
    if (!AParams.isEmpty()) SetQualiDataShowKind(ShowKindOf(AParams.first()));
  } else if (ATaskName == u"SortData") {
    AParams = QStringList{QString(), QString()};
    if (!FAllQualiData || FColumnInfo.Build != cbWelder) return true;
    TmyVTreeColumn* c = Tree->Header()->Column(Tree->Header()->SortColumn());
    const auto* d = c ? dynamic_cast<const TMyVTreeDataDescr*>(c->FObj) : nullptr;
    if (!d) return true;
    AParams[0] = d->DataName;
    AParams[1] = Tree->Header()->SortDirection() == sdAscending ? TreeS("vaSortAscending") : TreeS("vaSortDescending");
  }
  return true;
}

// ------------------------------------------------------------ painting

QColor TffWelderQualiTree::GetBackgroundColor(PVirtualNode, int) const { return Tree->palette().color(QPalette::Base); }

std::pair<QRect, QRect> TffWelderQualiTree::AlarmIconRects(PVirtualNode ANode, int AColumn,
                                                           const QRect& ACellRect) const {
  const TBaseData* row = RowObject(ANode);
  const int y = ACellRect.top() + 2;
  if (AColumn == 0 && IsWelder(row))
    return {QRect(ACellRect.left() + 5, y, 16, 16), QRect(ACellRect.left() + 25, y, 16, 16)};
  if (AColumn == 1 && IsQuali(row))
    return {QRect(ACellRect.right() + 1 - 36, y, 16, 16), QRect(ACellRect.right() + 1 - 18, y, 16, 16)};
  return {};
}

void TffWelderQualiTree::TreeAfterCellPaint(QPainter& TargetCanvas, PVirtualNode Node, int Column,
                                            const QRect& CellRect) {
  TffMatrixTreeRowData::TreeAfterCellPaint(TargetCanvas, Node, Column, CellRect);
  if (!FImages || !FImagesAlive) return;
  const auto [sixRect, validRect] = AlarmIconRects(Node, Column, CellRect);
  if (sixRect.isEmpty()) return;
  const TBaseData* row = RowObject(Node);
  const bool enabled = BoolValue<kState>(row, true);
  const auto draw = [&](const QRect& R, TWelderAlarmKind AKind, const char* AValue) {
    const QString name = TWeldersAlarmUtils::GetAlarmImageNameGUI(AKind, IntValue(row, AValue));
    // by the index the logical name maps to (drawing by name takes stored names only)
    if (const int index = FImages->GetImageIndex(TImageListType::ltSmall, name); index >= 0)
      FImages->Draw(TargetCanvas, R.left(), R.top(), index, enabled);
  };
  draw(sixRect, TWelderAlarmKind::ak6Month, "AlertSixM");
  draw(validRect, TWelderAlarmKind::akValidation, "AlertValid");
}

QString TffWelderQualiTree::GetHintText(PVirtualNode ANode, int AColumn) const {
  const TBaseData* row = RowObject(ANode);
  QString hint = GetColumnText(row, AColumn);
  if (AColumn != 0 || !IsWelder(row)) return hint;
  static const char* const kSix[] = {"wqHintSixMonthWarning", "wqHintSixMonthAlert", "wqHintSixMonthPassed"};
  static const char* const kSixText[] = {"Alert-State Verlängerung 6 Monate: Warning",
                                         "Alert-State Verlängerung 6 Monate: Alert",
                                         "Alert-State Verlängerung 6 Monate: Passed"};
  static const char* const kValid[] = {"wqHintValidWarning", "wqHintValidAlert", "wqHintValidPassed"};
  static const char* const kValidText[] = {"Alert-State Quali Valid: Warning", "Alert-State Quali Valid: Alert",
                                           "Alert-State Quali Valid: Passed"};
  const auto add = [&](int ALevel, const char* const* AIds, const char* const* ATexts) {
    if (ALevel < 2 || ALevel > 4) return;
    if (!hint.isEmpty()) hint += u'\n';
    hint += TreeTextOr("WQ", AIds[ALevel - 2], ATexts[ALevel - 2]);
  };
  add(IntValue(row, "AlertSixM"), kSix, kSixText);
  add(IntValue(row, "AlertValid"), kValid, kValidText);
  return hint;
}

// ------------------------------------------------------------ form base

void TffWelderQualiTree::InitImages(IImages* AImages) {
  TffMatrixTreeRowData::InitImages(AImages);
  FImages = AImages;
  FImagesAlive = dynamic_cast<TObject*>(AImages);
  FImagesInfo = {};
  if (!AImages) return;
  FImagesInfo.IL = AImages->WorkImageList(TImageListType::ltSmall, true);
  FImagesInfo.IdxWelder = AImages->GetImageIndex(TImageListType::ltSmall, TreeS("Welder_Welder"));
  FImagesInfo.IdxOperator = AImages->GetImageIndex(TImageListType::ltSmall, TreeS("Welder_Operator"));
  FImagesInfo.IdxExaminer = AImages->GetImageIndex(TImageListType::ltSmall, TreeS("Welder_Examiner"));
  FImagesInfo.IdxOther = AImages->GetImageIndex(TImageListType::ltSmall, TreeS("Welder_Other"));
  Tree->SetImageList(FImagesInfo.IL);
  if (FImagesInfo.IL) {
    const auto icon = [&](const char* AName) {
      const int i = AImages->GetImageIndex(TImageListType::ltSmall, TreeS(AName));
      return i >= 0 && FImagesInfo.IL->ValidIndex(i) ? FImagesInfo.IL->Icon(i) : QIcon();
    };
    acTreeCollapseAll->setIcon(icon("MenuIcon_tree_remove2"));
    acTreeExpandAll->setIcon(icon("MenuIcon_tree_add2"));
  }
}

void TffWelderQualiTree::AfterInitEnvironment() {
  TffMatrixTreeRowData::AfterInitEnvironment();
  TqorEnvironment* env = GetEnvironment();
  IActionPool* pool = env ? env->GetActionPool() : nullptr;
  if (!pool) return;
  const std::pair<QAction**, const char*> binds[] = {
      {&miWelderAdd, "acWelderAdd"},       {&miQualiAdd, "acQualiAdd"},
      {&miQualiEdit, "acQualiEdit"},       {&miDelete, "acWQDelete"},
      {&miWQCopy, "acWQCopy"},             {&miWQPaste, "acWQPaste"},
      {&miPrintZeugnis, "acPrintZeugnis"}, {&miPrintOneWelder, "acPrintOneWelder"},
      {&miPrintOneOperator, "acPrintOneOperator"}};
  // the menu shows the commands themselves: caption, image and enabling
  for (const auto& [item, name] : binds) {
    QAction* action = pool->GetAction(TreeS(name));
    if (!action || action == *item) continue;
    PopupMenu1->insertAction(*item, action);
    PopupMenu1->removeAction(*item);
    delete *item;
    *item = action;
  }
}

void TffWelderQualiTree::InitLang() {
  TffMatrixTreeRowData::InitLang();
  if (FColumnInfo2) FColumnInfo2->InitLang();
  Tree->UpdateHeaderColsByDDR(TUpdateColKinds{ucText, ucVisible});
  acTreeExpandAll->setText(TreeTextOr("Actions", "acTreeExpandAll", "Expand all"));
  acTreeCollapseAll->setText(TreeTextOr("Actions", "acTreeCollapseAll", "Collapse all"));
}

void TffWelderQualiTree::WriteSettings() {
  TffMatrixTreeRowData::WriteSettings();
  WriteColumnSettings();
  WriteSortSettings();
}

}  // namespace morv
