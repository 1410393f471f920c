#include "views/matrix/MatrixTreeRowData.h"

#include "controls/Dpi.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/BaseData.h"
#include "lang/Lingua.h"
#include "lang/texts/MatrixTexte.h"
#include "views/Look.h"

namespace morv {

namespace {
const QString kLevel = QStringLiteral("Level");
const QString kGroup = QStringLiteral("Group");
const QString kColumn = QStringLiteral("Column");
const QString kStop = QStringLiteral("stop");

// name=value pairs separated by ";"; pairs without a value are left out
QList<QPair<QString, QString>> ColumnPairs(const QString& AText) {
  QList<QPair<QString, QString>> pairs;
  for (const QString& part : AText.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const int eq = part.indexOf(QLatin1Char('='));
    if (eq <= 0) continue;
    const QString value = part.mid(eq + 1).trimmed();
    if (value.isEmpty()) continue;
    pairs.append({part.left(eq).trimmed(), value});
  }
  return pairs;
}
}  // namespace

TffMatrixTreeRowData::TffMatrixTreeRowData(QWidget* AParent) : TffMatrixTreeBase(AParent) {
  setObjectName(QStringLiteral("ffMatrixTreeRowData"));
  Tree->Header()->SetHeight(40);
  TMorvLook::InitTreeLook(Tree, {ltRowData, ltEditable});
  HH = std::make_unique<TMyVTreeHelper<TBaseData>>(Tree, false);
  FSelectNext = aeNextColumn;
  connect(Tree->Header(), &QHeaderView::sectionResized, this, [this] { UpdateMatrixCaption(); });
}

TffMatrixTreeRowData::~TffMatrixTreeRowData() {
  // the entries keep no handler of a form that has gone
  for (int c = 0; c < Tree->Header()->Count(); ++c)
    if (TMatrixItem* item = ColumnItem(c)) item->SetOnChanged(nullptr);
  HH.reset();
}

void TffMatrixTreeRowData::LoadSubData(TBaseData*, PVirtualNode) {}

TMatrixItem* TffMatrixTreeRowData::ColumnItem(int AColumn) const {
  TmyVTreeColumn* c = Tree->Header()->Column(AColumn);
  return c ? dynamic_cast<TMatrixItem*>(c->FObj) : nullptr;
}

// ------------------------------------------------------------ the columns

void TffMatrixTreeRowData::LoadMatrix(TMatrixItem* AItem, const QString& AWorldNorm) {
  TffMatrixTreeBase::LoadMatrix(AItem, AWorldNorm);
  for (int c = 0; c < Tree->Header()->Count(); ++c)
    if (TMatrixItem* item = ColumnItem(c)) item->SetOnChanged(nullptr);
  Tree->Header()->ClearColumns();
  FGroupCount = 0;
  FLastGroup.clear();
  WalkMatrixItem(AItem, QString(), AWorldNorm);
  InitLang();
  SetMatrixLoaded(true);
}

void TffMatrixTreeRowData::WalkMatrixItem(TMatrixItem* AItem, const QString& AGroup, const QString& AWorldNorm) {
  if (!AItem) return;
  TMatrixItem* item = AItem;
  if (item->SRef(kLevel) == QLatin1String("L")) {
    const QString col = item->SRef(kColumn);
    const int eq = col.indexOf(QLatin1Char('='));
    if (eq > 0 && col.left(eq).trimmed() == QLatin1String("HH")) {
      bool ok = false;
      const int h = col.mid(eq + 1).trimmed().toInt(&ok);
      if (ok) Tree->Header()->SetHeight(h);
    }
    item = TMatrixUtils::GetWorkMaItemA(item);
    SetInitMatrixData(TInitMatrixData::Create(item, AWorldNorm));
    if (!item) return;
  }
  for (TMatrixItem* child : item->Items()) {
    if (child->Items().Count() > 0) {
      WalkMatrixItem(child, child->SRef(kGroup), QString());
    } else if (TMatrixUtils::CalcGUIStates(child, AWorldNorm).contains(TGUIState::gsVisible) &&
               child->SRef(kLevel) != QLatin1String("C")) {
      AddMatrixColumn(child, AGroup);
    }
  }
}

void TffMatrixTreeRowData::AddMatrixColumn(TMatrixItem* AItem, const QString& AGroup) {
  TmyVTreeColumn* c = Tree->Header()->Add();
  const QString norm = GetData() ? GetData()->GetWorldNorm() : InitMatrixData().WorldNorm;
  c->SetText(TMatrixTexte::CaptionText(AItem, nullptr, false, norm));
  c->SetWidth(ScaleDPI(Tree, AItem->GetColWidth()));
  c->FObj = AItem;
  AItem->SetOnChanged([this, AItem](TObject*) { MatrixItemChanged(AItem); });
  const QString group = AGroup.isEmpty() ? AItem->SRef(kGroup) : AGroup;
  TVTColumnOptions opt = c->Options();
  if (group == kStop) {
    c->Group = 0;
    FGroupCount = 0;
    FLastGroup.clear();
  } else {
    // a run of columns without a group name forms a group of its own too
    c->GroupName = group;
    c->GroupLinguaID = group;
    if (group != FLastGroup) ++FGroupCount;
    c->Group = FGroupCount;
    FLastGroup = group;
  }
  opt.Set(coWrapCaption, c->GroupName.isEmpty());
  for (const auto& [name, value] : ColumnPairs(AItem->SRef(kColumn))) {
    if (name == QLatin1String("W")) {
      if (value.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0)
        c->SetWidth(0);
      else if (bool ok = false; value.toInt(&ok), ok)
        c->SetWidth(value.toInt());
    } else if (name == QLatin1String("A") && value.compare(QLatin1String("Center"), Qt::CaseInsensitive) == 0) {
      c->SetAlignment(Qt::AlignHCenter);
    } else if (name == QLatin1String("HA") && value.compare(QLatin1String("Center"), Qt::CaseInsensitive) == 0) {
      c->SetCaptionAlignment(Qt::AlignHCenter);
      opt.Include(coUseCaptionAlignment);
    }
  }
  c->SetOptions(opt);
}

void TffMatrixTreeRowData::InitLang() {
  TffMatrixTreeBase::InitLang();
  for (int i = 0; i < Tree->Header()->Count(); ++i) {
    TmyVTreeColumn* c = Tree->Header()->Column(i);
    if (TMatrixItem* item = ColumnItem(i)) c->SetText(TMatrixTexte::CaptionText(item, GetData(), false, EA()));
    if (c->GroupLinguaID.isEmpty()) continue;
    // an identifier without a text stands for itself
    const QString text = Lingua().TextN(c->GroupLinguaID);
    c->GroupName = text.isEmpty() ? c->GroupLinguaID : text;
  }
  Tree->Header()->viewport()->update();
}

void TffMatrixTreeRowData::UpdateMatrixCaption() {
  for (int i = 0; i < Tree->Header()->Count(); ++i) {
    TMatrixItem* item = ColumnItem(i);
    if (!item) break;
    const QString s = TMatrixTexte::CaptionText(item, GetData(), false, EA());
    if (Tree->Header()->Column(i)->Text() != s) Tree->Header()->Column(i)->SetText(s);
  }
}

void TffMatrixTreeRowData::MatrixItemChanged(TMatrixItem* AItem) {
  TmyVTreeColumn* c = Tree->Header()->ColumnbyObject(AItem);
  if (!c) return;
  c->SetText(TMatrixTexte::TreeText(AItem, QString(), false));
  Tree->viewport()->update();
}

// ------------------------------------------------------------ cells

TBaseData* TffMatrixTreeRowData::GetMainData(PVirtualNode ANode, int) const { return HH->Data(ANode); }

TMatrixItem* TffMatrixTreeRowData::GetMatrixItem(PVirtualNode, int AColumn) const { return ColumnItem(AColumn); }

TBaseData* TffMatrixTreeRowData::GetCellData(PVirtualNode ANode, int AColumn) const {
  TBaseData* obj = HH->Data(ANode);
  TMatrixItem* item = ColumnItem(AColumn);
  if (!obj || !item) return nullptr;
  const QString name = item->GetDataName();
  if (TBaseData* d = obj->DataD(name)) return d;
  if (TMatrixItem* parent = item->ParentItem())
    return obj->DataD(parent->GetDataName() + QLatin1Char('/') + name);
  return nullptr;
}

QColor TffMatrixTreeRowData::GetBackgroundColor(PVirtualNode ANode, int AColumn) const {
  TBaseData* cell = GetCellData(ANode, AColumn);
  const bool enabled = cell && DataEnabled(cell);
  if (AColumn == Tree->FocusedColumn()) return enabled ? QColor(0xFF, 0xFF, 0xF0) : QColor(0xEE, 0xEE, 0xE0);
  return enabled ? Tree->palette().color(QPalette::Base) : QColor(0xEE, 0xEE, 0xEE);
}

// ------------------------------------------------------------ loading and filter

void TffMatrixTreeRowData::LoadData() {
  TffMatrixTreeBase::LoadData();
  Tree->BeginUpdate();
  Tree->Clear();
  if (auto* list = dynamic_cast<IDataItemList*>(GetData())) {
    Tree->ReserveChildren(nullptr, list->ItemCount());
    for (int i = 0; i < list->ItemCount(); ++i) {
      TBaseData* item = list->ItemAt(i);
      if (!item) continue;
      LoadSubData(item, HH->AddData(item));
    }
  }
  Tree->EndUpdate();
  CalcGUIState();
  UpdateMatrixFilter();
  UpdateMatrixCaption();
  UpdateDataFilter();
  FitTreeHeight(0);
}

void TffMatrixTreeRowData::UpdateMatrixFilter() {
  TmyVTreeHeader* h = Tree->Header();
  Tree->setUpdatesEnabled(false);
  if (Tree->GetFirst()) {
    std::vector<bool> shown(std::size_t(h->Count()), false);
    for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNext(n))
      for (int c = 0; c < h->Count(); ++c) {
        if (shown[std::size_t(c)]) continue;
        TBaseData* cell = GetCellData(n, c);
        shown[std::size_t(c)] = cell && DataEnabled(cell) && DataVisible(cell);
      }
    for (int c = 0; c < h->Count(); ++c) {
      TmyVTreeColumn* col = h->Column(c);
      col->SetOptions(col->Options().Set(coVisible, shown[std::size_t(c)]));
    }
  } else if (InitMatrixData().Valid()) {
    for (TMatrixItem* item : InitMatrixData().MatrixItem->Items()) {
      TmyVTreeColumn* col = h->ColumnbyObject(item);
      if (!col) continue;
      const TGUIStates st = TMatrixUtils::CalcGUIStates(item, InitMatrixData().WorldNorm);
      col->SetOptions(
          col->Options().Set(coVisible, st.contains(TGUIState::gsVisible) && st.contains(TGUIState::gsEnable)));
    }
  }
  Tree->setUpdatesEnabled(true);
}

// ------------------------------------------------------------ notices

void TffMatrixTreeRowData::MainDataAdded(TBaseData* AData) {
  if (!AData || HH->Node(AData)) return;
  PVirtualNode n = nullptr;
  if (AData->ParentList() == GetData()) {
    TBaseData* prev = AData->GetPrevSibling();
    PVirtualNode prevNode = prev ? HH->Node(prev) : nullptr;
    n = prevNode ? HH->InsertData(AData, prevNode, amInsertAfter) : HH->AddData(AData);
    LoadSubData(AData, n);
  } else if (PVirtualNode parentRow = HH->Node(AData->GetParentDataD())) {
    n = HH->AddData(AData, parentRow);
  } else {
    return;
  }
  CalcGUIState();
  UpdateMatrixFilter();
  HH->FocusNode(n, true);
  UpdateTreeHeight();
  if (Tree->isEnabled() && Tree->isVisible()) Tree->setFocus();
}

void TffMatrixTreeRowData::MainDataDeleted(TBaseData* AData) {
  PVirtualNode n = HH->Node(AData);
  if (!n) return;
  HH->DeleteNode(n);
  CalcGUIState();
  UpdateMatrixFilter();
  UpdateTreeHeight();
}

void TffMatrixTreeRowData::MainDataFocused(TBaseData* AData) {
  Tree->SetFocusedNode(HH->Node(AData));
}

void TffMatrixTreeRowData::MainDataMoved(TBaseData* AData) {
  PVirtualNode n = HH->Node(AData);
  if (!n) return;
  if (PVirtualNode prev = HH->Node(AData->GetPrevSibling()))
    Tree->MoveTo(n, prev, amInsertAfter);
  else if (PVirtualNode next = HH->Node(AData->GetNextSibling()))
    Tree->MoveTo(n, next, amInsertBefore);
}

}  // namespace morv
