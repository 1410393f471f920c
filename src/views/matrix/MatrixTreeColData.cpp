#include "views/matrix/MatrixTreeColData.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QTimer>

#include "data/catalogue/EntryCache.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/BaseData.h"
#include "data/node/DataUtils.h"
#include "data/node/ValueData.h"
#include "framework/Settings.h"
#include "lang/texts/MatrixTexte.h"
#include "views/Look.h"

namespace morv {

namespace {
const QString kColLevel = QStringLiteral("Level");
const QString kColStromVer = QStringLiteral("StromVer");

// The items of a list node in list order; none for a node that is no list.
bool ListItems(TBaseData* AData, std::vector<TBaseData*>& AItems) {
  auto* list = dynamic_cast<IDataItemList*>(AData);
  if (!list) return false;
  for (int i = 0; i < list->ItemCount(); ++i)
    if (TBaseData* d = list->ItemAt(i)) AItems.push_back(d);
  return true;
}
}  // namespace

TffMatrixTreeColData::TffMatrixTreeColData(QWidget* AParent) : TffMatrixTreeBase(AParent) {
  setObjectName(QStringLiteral("ffMatrixTreeColData"));
  FAllowedMatrixLevel = {"1", "2", "3", "4", "V", "D"};
  TMorvLook::InitTreeLook(Tree, {ltColData, ltEditable});
  HH = std::make_unique<TMyVTreeHelper<TTreeCellData>>(Tree, true);
  // a width of column 0 the user drags stays; the fitting no longer changes it
  Tree->viewport()->installEventFilter(this);
  Tree->Header()->viewport()->installEventFilter(this);
  connect(Tree->Header(), &QHeaderView::sectionResized, this, [this](int Logical, int, int) {
    if (Logical == 0 && FHeaderPressed && !FFittingCaption) FCaptionWidthByUser = true;
  });
}

TffMatrixTreeColData::~TffMatrixTreeColData() {
  Tree->viewport()->removeEventFilter(this);
  Tree->Header()->viewport()->removeEventFilter(this);
  disconnect(Tree->Header(), nullptr, this, nullptr);
  // the rows' records go with the helper, before the grid
  Tree->Clear();
  HH.reset();
}

void TffMatrixTreeColData::UpdateColumnText(TBaseData*) {}

// ------------------------------------------------------------ the rows

void TffMatrixTreeColData::LoadMatrix(TMatrixItem* AItem, const QString& AWorldNorm) {
  if (!AItem) return;
  TffMatrixTreeBase::LoadMatrix(AItem, AWorldNorm);
  TMatrixItem* item = AItem;
  if (item->SRef(kColLevel) == QLatin1String("L")) {
    item = TMatrixUtils::GetWorkMaItemA(item);
    if (!item) return;
    // the rows are the fields of the list's items, as the items are made:
    // a list entry that carries only its properties has them in the matrix
    // it names
    item = EntryFields(*item);
  }
  Tree->BeginUpdate();
  for (TMatrixItem* child : item->Items()) LoadMatrixItem(child, nullptr);
  Tree->EndUpdate();
  Tree->viewport()->update();
  SetMatrixLoaded(true);
}

void TffMatrixTreeColData::LoadMatrixItem(TMatrixItem* AItem, PVirtualNode AParent) {
  if (!FAllowedMatrixLevel.contains(AItem->SRef(kColLevel))) return;
  auto* rec = new TTreeCellData;
  rec->DataName = AItem->GetDataName();
  rec->MaItem = AItem;
  PVirtualNode n = HH->AddData(rec, AParent);
  if (AItem->SRef(QStringLiteral("DataType")) == QLatin1String("Memo")) Tree->SetMultiLine(n, true);
  for (TMatrixItem* child : AItem->Items()) LoadMatrixItem(child, n);
  Tree->SetExpanded(n, true);
}

QString TffMatrixTreeColData::GetDataName(PVirtualNode ANode) const {
  QString path;
  for (PVirtualNode n = ANode; n; n = Tree->NodeParent(n)) {
    const TTreeCellData* rec = HH->Data(n);
    if (!rec) break;
    if (rec->DataName.contains(QLatin1Char('/'))) return rec->DataName;
    path = path.isEmpty() ? rec->DataName : rec->DataName + QLatin1Char('/') + path;
  }
  return path;
}

// ------------------------------------------------------------ the columns

TBaseData* TffMatrixTreeColData::GetColData(int AColumn) const {
  if (AColumn <= 0 || AColumn >= Tree->Header()->Count()) return nullptr;
  TmyVTreeColumn* c = Tree->Header()->Column(AColumn);
  for (const auto& [col, obj] : FColObjects) {
    if (col != c) continue;
    if (obj) return obj.get();
    // its object has gone: the column goes too, once painting is over
    auto* self = const_cast<TffMatrixTreeColData*>(this);
    if (!FDropQueued) {
      self->FDropQueued = true;
      QTimer::singleShot(0, self, [self] { self->DropDeadColumns(); });
    }
    return nullptr;
  }
  return nullptr;
}

TmyVTreeColumn* TffMatrixTreeColData::GetColumn(const TBaseData* AData) const {
  if (!AData) return nullptr;
  for (const auto& [col, obj] : FColObjects)
    if (obj && obj.get() == AData) return col;
  return nullptr;
}

void TffMatrixTreeColData::NewColumnData(TBaseData* AData, TmyVTreeColumn* AColumn) {
  AColumn->SetWidth(250);
  AColumn->FObj = AData;
  for (auto& entry : FColObjects)
    if (entry.first == AColumn) entry.second = AData;
  UpdateColumnText(AData);
}

TmyVTreeColumn* TffMatrixTreeColData::AddDataColumn(TBaseData* AData, int AIndex) {
  TmyVTreeColumn* c = AIndex < 0 ? Tree->Header()->Add() : Tree->Header()->Insert(AIndex);
  c->SetCaptionAlignment(Qt::AlignLeft);
  FColObjects.emplace_back(c, TWeak<TBaseData>(AData));
  NewColumnData(AData, c);
  return c;
}

void TffMatrixTreeColData::RemoveColumn(TmyVTreeColumn* AColumn) {
  if (!AColumn) return;
  std::erase_if(FColObjects, [AColumn](const auto& e) { return e.first == AColumn; });
  Tree->Header()->Delete(AColumn->Index());
}

void TffMatrixTreeColData::RemoveDataColumns() {
  while (Tree->Header()->Count() > 1) Tree->Header()->Delete(Tree->Header()->Count() - 1);
  FColObjects.clear();
}

void TffMatrixTreeColData::DropDeadColumns() {
  FDropQueued = false;
  std::vector<TmyVTreeColumn*> dead;
  for (const auto& [col, obj] : FColObjects)
    if (!obj) dead.push_back(col);
  if (dead.empty()) return;
  for (TmyVTreeColumn* c : dead) RemoveColumn(c);
  CalcGUIState();
  UpdateMatrixFilter();
  Tree->viewport()->update();
}

// ------------------------------------------------------------ cells

TBaseData* TffMatrixTreeColData::GetCellData(PVirtualNode ANode, int AColumn) const {
  if (AColumn <= 0 || !ANode) return nullptr;
  TBaseData* obj = GetColData(AColumn);
  if (!obj) return nullptr;
  return obj->DataD(GetDataName(ANode));
}

TBaseData* TffMatrixTreeColData::GetMainData(PVirtualNode, int AColumn) const { return GetColData(AColumn); }

TMatrixItem* TffMatrixTreeColData::GetMatrixItem(const TBaseData* AData) const { return GetWorkMaItem(AData); }

TMatrixItem* TffMatrixTreeColData::GetMatrixItem(PVirtualNode ANode, int) const {
  const TTreeCellData* rec = HH->Data(ANode);
  return rec ? rec->MaItem : nullptr;
}

QString TffMatrixTreeColData::GetMatrixCaption(PVirtualNode ANode, bool AHint) const {
  TMatrixItem* item = GetMatrixItem(ANode, 0);
  if (!item) return {};
  QString s = TMatrixTexte::CaptionText(item, GetData(), AHint, EA());
  if (XSetter && XSetter->Supports(QStringLiteral("showmatrixname")))
    s += QStringLiteral(" [") + item->GetMatrixName() + QStringLiteral("] [") + item->S(QStringLiteral("Lookup")) +
         QLatin1Char(']');
  return s;
}

QString TffMatrixTreeColData::GetCellText(PVirtualNode ANode, int AColumn, bool AValueOnly, bool AHint) const {
  if (AColumn == 0) {
    const QString caption = GetMatrixCaption(ANode, false);
    if (!AHint) return caption;
    const QString hint = GetMatrixCaption(ANode, true);
    return hint.isEmpty() || hint == caption ? caption : caption + QLatin1Char('\n') + hint;
  }
  return TffMatrixTreeBase::GetCellText(ANode, AColumn, AValueOnly, AHint);
}

void TffMatrixTreeColData::InitLang() {
  TffMatrixTreeBase::InitLang();
  FitCaptionColumn();
}

// ------------------------------------------------------------ column widths

int TffMatrixTreeColData::CaptionWidthNeeded() const {
  const QFontMetrics fm(Tree->font());
  const int level0 = Tree->rootIsDecorated() ? 1 : 0;
  // the text margins of the grid's cells, both sides, and a little air
  const int margin = 2 * (Tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Tree) + 1) + 12;
  int widest = 0;
  for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNext(n)) {
    bool shown = true;
    for (PVirtualNode p = n; p && shown; p = Tree->NodeParent(p)) shown = !Tree->IsFiltered(p);
    if (!shown) continue;
    int text = 0;
    for (const QString& line : GetMatrixCaption(n, false).split(QLatin1Char('\n')))
      text = std::max(text, fm.horizontalAdvance(line));
    if (text == 0) continue;
    widest = std::max(widest, Tree->indentation() * (Tree->GetNodeLevel(n) + level0) + text + margin);
  }
  return widest;
}

void TffMatrixTreeColData::FitCaptionColumn() {
  TmyVTreeColumn* c0 = Tree->Header()->Column(0);
  if (!c0 || FCaptionWidthByUser || Destroying()) return;
  const int most = std::max(CaptionMinWidth, Tree->viewport()->width() * kCaptionMaxPercent / 100);
  const int w = std::clamp(CaptionWidthNeeded(), CaptionMinWidth, most);
  if (w == c0->Width()) return;
  FFittingCaption = true;
  c0->SetWidth(w);
  FFittingCaption = false;
}

bool TffMatrixTreeColData::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == Tree->Header()->viewport()) {
    if (AEvent->type() == QEvent::MouseButtonPress) FHeaderPressed = true;
    if (AEvent->type() == QEvent::MouseButtonRelease) FHeaderPressed = false;
  } else if (AWatched == Tree->viewport() && AEvent->type() == QEvent::Resize && !Destroying()) {
    FitCaptionColumn();
  }
  return TffMatrixTreeBase::eventFilter(AWatched, AEvent);
}

QColor TffMatrixTreeColData::GetBackgroundColor(PVirtualNode ANode, int AColumn) const {
  if (AColumn == 0) return QColor(0xF0, 0xF0, 0xFF);
  TBaseData* cell = GetCellData(ANode, AColumn);
  const bool enabled = cell && DataEnabled(cell);
  if (AColumn == Tree->FocusedColumn()) return enabled ? QColor(0xFF, 0xFF, 0xF0) : QColor(0xEE, 0xEE, 0xE0);
  return enabled ? Tree->palette().color(QPalette::Base) : QColor(0xEE, 0xEE, 0xEE);
}

void TffMatrixTreeColData::TreeAfterCellPaint(QPainter& TargetCanvas, PVirtualNode Node, int Column,
                                              const QRect& CellRect) {
  if (Destroying()) return;
  if (Column > 0 && Column == Tree->FocusedColumn()) {
    TargetCanvas.save();
    TargetCanvas.setPen(Tree->palette().color(QPalette::Highlight));
    TargetCanvas.drawLine(CellRect.left(), CellRect.top() - 1, CellRect.left(), CellRect.bottom() + 1);
    TargetCanvas.drawLine(CellRect.right() - 1, CellRect.top(), CellRect.right() - 1, CellRect.bottom());
    TargetCanvas.restore();
  }
  TBaseData* real = GetCellRealData(Node, Column);
  if (real && real->GetXMLName() == kColStromVer) {
    TargetCanvas.save();
    TargetCanvas.setClipRect(CellRect);
    TargetCanvas.setFont(Tree->font());
    TargetCanvas.setPen(Tree->palette().color(QPalette::Text));
    TMorvTreePainter::DrawStrom(real, TargetCanvas, CellRect);
    TargetCanvas.restore();
  }
  TffMatrixTreeBase::TreeAfterCellPaint(TargetCanvas, Node, Column, CellRect);
}

PVirtualNode TffMatrixTreeColData::RowOfData(const TBaseData* AData) const {
  // the row whose path finds the value in the value's column
  for (const auto& [col, obj] : FColObjects) {
    if (!obj || !TMorvDataUtils::ContainsData(obj.get(), AData)) continue;
    const int c = col->Index();
    for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNext(n))
      if (GetCellData(n, c) == AData || GetCellRealData(n, c) == AData) return n;
  }
  return nullptr;
}

// ------------------------------------------------------------ loading and filter

void TffMatrixTreeColData::LoadData() {
  TffMatrixTreeBase::LoadData();
  TBaseData* data = GetData();
  Tree->BeginUpdate();
  if (!data) {
    RemoveDataColumns();
  } else {
    SetEA(data->GetWorldNorm());
    std::vector<TBaseData*> items;
    if (ListItems(data, items)) {
      RemoveDataColumns();
      for (TBaseData* item : items) AddDataColumn(item, -1);
    } else {
      // a single object takes the place of the single object shown before
      std::vector<TmyVTreeColumn*> singles;
      for (const auto& [col, obj] : FColObjects)
        if (!obj || !obj->ParentList()) singles.push_back(col);
      for (TmyVTreeColumn* c : singles) RemoveColumn(c);
      AddDataColumn(data, -1)->SetWidth(400);
    }
  }
  if (TmyVTreeColumn* c0 = Tree->Header()->Column(0)) c0->SetOptions(c0->Options() - coAllowFocus);
  // the value column of a single object takes the grid's width beside the captions
  TmyVTreeHeader* h = Tree->Header();
  const bool single = data && !dynamic_cast<IDataItemList*>(data) && h->Count() == 2;
  h->SetOptions(single ? h->Options() + hoAutoResize : h->Options() - hoAutoResize);
  h->SetAutoSizeIndex(single ? 1 : 0);
  Tree->EndUpdate();
  CalcGUIState();
  UpdateMatrixFilter();
  FitTreeHeight(0);
}

void TffMatrixTreeColData::UpdateMatrixFilter() {
  const int cols = Tree->Header()->Count();
  TBaseData* data = GetData();
  const QString norm = data ? data->GetWorldNorm() : QString();
  Tree->BeginUpdate();
  for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNext(n)) {
    bool keep = false;
    if (cols <= 1) {
      const TGUIStates st = TMatrixUtils::CalcGUIStates(GetMatrixItem(n, 0), norm);
      keep = st.contains(TGUIState::gsVisible) && st.contains(TGUIState::gsEnable);
    } else {
      for (int c = 1; c < cols && !keep; ++c) {
        TBaseData* cell = GetCellData(n, c);
        keep = cell && DataEnabled(cell) && DataVisible(cell);
      }
      if (!keep) Tree->SetExpanded(n, false);
    }
    Tree->SetFiltered(n, !keep);
  }
  Tree->EndUpdate();
  FitCaptionColumn();
}

// ------------------------------------------------------------ notices

void TffMatrixTreeColData::MainDataAdded(TBaseData* AData) {
  if (!AData || AData->ParentList() != GetData() || GetColumn(AData)) return;
  const int at = AData->Index() + 1;
  TmyVTreeColumn* c = AddDataColumn(AData, std::clamp(at, 1, Tree->Header()->Count()));
  UpdateDataState();
  Tree->SetFocusedColumn(c->Index());
}

void TffMatrixTreeColData::MainDataDeleted(TBaseData* AData) {
  TmyVTreeColumn* c = nullptr;
  for (const auto& e : FColObjects)
    if (e.first->FObj == AData) c = e.first;
  if (!c) return;
  RemoveColumn(c);
  CalcGUIState();
  UpdateMatrixFilter();
  FitTreeHeight(0);
  TreeFocusChanged(nullptr, NoColumn);
}

void TffMatrixTreeColData::MainDataFocused(TBaseData* AData) {
  TmyVTreeColumn* c = GetColumn(AData);
  Tree->SetFocusedColumn(c ? c->Index() : NoColumn);
}

}  // namespace morv
