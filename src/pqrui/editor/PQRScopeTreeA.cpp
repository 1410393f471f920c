/*
 * Shows the scopes of a PQR as columns over a grouped set of value rows. The groups exist only in
 * a second matrix, built from the catalogue and the table below and cached for all trees; a group
 * row is told from a value row by its Level. Column 0 holds the captions and each further column
 * one scope, and the focus handlers keep the focus on the scopes. Titles and icons depend on a
 * scope's index, so they are set again when scopes come or go. Filtering runs on the value rows
 * first and then decides which groups show.
 */
#include "pqrui/editor/PQRScopeTreeA.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>
#include <memory>

#include "controls/ImageList.h"
#include "controls/tree/VTree.h"
#include "data/catalogue/Matrix.h"
#include "data/node/DataTypes.h"
#include "data/node/ValueData.h"
#include "framework/Images.h"
#include "pqr/PQRData.h"
#include "pqr/PQRDataUtils.h"
#include "pqrui/page/PQRRows.h"
#include "pqrui/PQRUiTexts_p.h"

namespace morv {

namespace {

// One group row and the names of the value rows below it, in the order they are shown.
struct TPqrScopeGroup {
  const char* Name;
  const char* Caption;
  std::initializer_list<const char*> Values;
};

// A value appears in the tree only if it is named here and the catalogue has an entry of that
// name.
const TPqrScopeGroup kPqrScopeGroups[] = {
    {"grpValidity", "pqrG_Validity", {"State", "ValidUntil"}},
    {"grpMaterials", "pqrG_Materials",
     {"GW1Name", "GW1Group", "GW1PNo", "GW1GrNo", "GW2Name", "GW2Group", "GW2PNo", "GW2GrNo"}},
    {"grpProcess", "pqrG_Process", {"WeldProcess", "Ausfuehrung", "PlateOrTube", "JoinType", "Position"}},
    {"grpDimensions", "pqrG_Dimensions", {"Thickness", "ThroatThickness", "Diameter", "HeatInput"}},
    {"grpConsumables", "pqrG_Consumables", {"SZW1", "SZW2", "SZW3", "Gas1", "Gas2"}},
    {"grpHeat", "pqrG_Heat", {"HeatProcess", "HeatMethod", "HeatHoldTemp", "HeatHoldTime"}},
    {"grpTests", "pqrG_Tests", {"HotTensileTestTemp", "HotTensileTestValue", "ImpactTestTemp", "ImpactTestValue"}},
    {"grpUser", "pqrG_User", {"User1", "User2"}},
};

// Marks a group row and is what IsGroupRow tests. Value rows keep the Level of their catalogue
// entry, so an entry of Level "1" would be taken for a group.
const QString kPqrGroupLevel = QStringLiteral("1");
// Given as the data name of a group row, so no real value may bear this name.
const QString kPqrNoValue = QStringLiteral("#group");

struct TPqrViewHolder {
  std::unique_ptr<TMatrix> Matrix;
  // Only compared with the current root to notice a newly loaded catalogue, never dereferenced.
  const TMatrixItem* BuiltFrom = nullptr;
};

TPqrViewHolder& PqrViewHolder() {
  static TPqrViewHolder holder;
  return holder;
}

}  // namespace

TMatrix* PQRScopeViewMatrix() {
  TMatrix* source = MatrixList().GetMatrix(PQRScopeMatrixName());
  TPqrViewHolder& h = PqrViewHolder();
  if (!source) return nullptr;
  // The same root means the same catalogue, and the finished view is reused. Another root leads to
  // a rebuild.
  if (h.Matrix && h.BuiltFrom == source->Root()) return h.Matrix.get();
  auto view = std::make_unique<TMatrix>(QStringLiteral("PQRScopeView"));
  for (const TPqrScopeGroup& g : kPqrScopeGroups) {
    TMatrixItem* group = view->Root()->Items().AddNew();
    group->SetS(QStringLiteral("DataName"), QString::fromLatin1(g.Name));
    group->SetS(QStringLiteral("Level"), kPqrGroupLevel);
    group->SetS(QStringLiteral("EN-Tree"), QString::fromLatin1(g.Caption));
    group->SetS(QStringLiteral("TreeVisible"), QStringLiteral("1"));
    group->SetS(QStringLiteral("Enable"), QStringLiteral("1"));
    for (const char* name : g.Values) {
      const TMatrixItem* entry = source->Root()->Items().ItemD(QString::fromLatin1(name));
      // A name the catalogue lacks just drops its row; a group left without rows is later hidden
      // by UpdateMatrixFilter.
      if (!entry) continue;
      TMatrixItem* row = group->Items().AddNew();
      // Copies every attribute of the entry, so the row behaves as in the catalogue while the
      // source matrix stays unchanged.
      for (auto it = entry->Values().cbegin(); it != entry->Values().cend(); ++it) row->SetS(it.key(), it.value());
    }
  }
  view->InitLang();
  // The holder owns the view. Moving the new one in destroys the former, and pointers into that
  // one end here.
  h.Matrix = std::move(view);
  h.BuiltFrom = source->Root();
  return h.Matrix.get();
}

TffPQRScopeTreeA::TffPQRScopeTreeA(QWidget* AParent) : TffMatrixTreeColData(AParent) {
  setObjectName(QStringLiteral("ffPQRScopeTreeA"));
  Tree->SetDefaultNodeHeight(22);
  CaptionMinWidth = 220;
  TmyVTreeHeader* h = Tree->Header();
  h->SetOptions(h->Options() + hoShowImages + hoVisible + hoColumnResize);
  // The handler set by the base class is kept and runs first. The new one only ever sets Allowed
  // to false, so a refusal by the base stands.
  const auto baseChanging = Tree->OnFocusChanging;
  Tree->OnFocusChanging = [baseChanging](TmyVTree* T, PVirtualNode O, PVirtualNode N, int OC, int NC, bool& Allowed) {
    if (baseChanging) baseChanging(T, O, N, OC, NC, Allowed);
    // only a column that holds a scope takes the focus
    if (NC <= 0) Allowed = false;
  };
  // a click or key on the caption column puts the focus back on a scope's column
  const auto baseChanged = Tree->OnFocusChanged;
  Tree->OnFocusChanged = [this, baseChanged](TmyVTree* T, PVirtualNode N, int C) {
    if (C <= 0 && T->Header()->Count() > 1) {
      // Returns to the last scope column if it still exists, else to column 1: with 3 remembered
      // and only columns 0 to 2 left, 3 < 3 fails and 1 is taken. The test for > 0 matters because
      // a header with the caption column alone skips this branch and stores a column of 0 or less.
      T->SetFocusedColumn(FLastScopeColumn > 0 && FLastScopeColumn < T->Header()->Count() ? FLastScopeColumn : 1);
      return;
    }
    FLastScopeColumn = C;
    if (baseChanged) baseChanged(T, N, C);
  };
  // the scope's icon left of its centred title
  Tree->ruvoOnAdvancedHeaderDraw = [this](TmyVTreeHeader*, THeaderPaintInfo& AInfo, THeaderPaintElements) {
    if (!AInfo.Column || !AInfo.TargetCanvas || AInfo.Column->Index() == 0) return;
    const TBaseData* scope = GetColData(AInfo.Column->Index());
    if (!scope) return;
    const QPixmap& icon = scope->Index() == 0 ? FIconTest : FIconScope;
    if (icon.isNull()) return;
    const QRect r = AInfo.PaintRectangle;
    const int textWidth = QFontMetrics(Tree->Header()->font()).horizontalAdvance(AInfo.Column->Text());
    // Places the icon 4 pixels before the centred title: with the centre at 100 and a title 80
    // wide, x is 100 - 40 - 20 = 40, the icon ends at 56 and the text starts at 60. In a narrow
    // column the icon stops 2 pixels from the left edge.
    const int x = std::max(r.left() + 2, r.center().x() - textWidth / 2 - 20);
    AInfo.TargetCanvas->drawPixmap(QRect(x, r.center().y() - 8, 16, 16), icon);
  };
}

// The handlers capture this object or the base's handler, so they are removed before the base
// destructors run and can't be called during the teardown.
TffPQRScopeTreeA::~TffPQRScopeTreeA() {
  Tree->ruvoOnAdvancedHeaderDraw = nullptr;
  Tree->OnFocusChanging = nullptr;
  Tree->OnFocusChanged = nullptr;
}

void TffPQRScopeTreeA::SettingData(TBaseData* AData) { TffMatrixTreeColData::SettingData(AData); }

bool TffPQRScopeTreeA::IsGroupRow(PVirtualNode ANode) const {
  const TTreeCellData* rec = RowData(ANode);
  return rec && rec->MaItem && rec->MaItem->SRef(QStringLiteral("Level")) == kPqrGroupLevel;
}

QString TffPQRScopeTreeA::GetDataName(PVirtualNode ANode) const {
  const TTreeCellData* rec = RowData(ANode);
  if (!rec || IsGroupRow(ANode)) return kPqrNoValue;
  return rec->DataName;
}

QString TffPQRScopeTreeA::GetMatrixCaption(PVirtualNode ANode, bool AHint) const {
  return TffMatrixTreeColData::GetMatrixCaption(ANode, AHint);
}

// Replaces the text of one kind of cell only: State of a scope with index above 0 whose warning
// level is wlExpired. The test data, hints and the stored value itself are not affected.
QString TffPQRScopeTreeA::GetCellText(PVirtualNode ANode, int AColumn, bool AValueOnly, bool AHint) const {
  if (AColumn > 0 && !AHint && GetDataName(ANode) == u"State")
    if (const auto* scope = dynamic_cast<const TPQRScope*>(GetColData(AColumn));
        scope && scope->Index() > 0 && GetWarningLevel(scope) == wlExpired)
      return PQRCellText(scope, QStringLiteral("State"));
  return TffMatrixTreeColData::GetCellText(ANode, AColumn, AValueOnly, AHint);
}

QString TffPQRScopeTreeA::ColumnTitle(const TBaseData* AScope) const {
  if (!AScope) return {};
  const int index = AScope->Index();
  if (index == 0) return pqrui::PqrText("WQ", "wTestData", QStringLiteral("Test data"));
  // The test data has index 0, so the index is already the range's number: index 2 reads "Range of
  // approval 2".
  return pqrui::PqrText("WQ", "wScope", QStringLiteral("Range of approval")) + u' ' + QString::number(index);
}

void TffPQRScopeTreeA::UpdateColumnText(TBaseData* AData) {
  if (TmyVTreeColumn* c = GetColumn(AData)) {
    c->SetText(ColumnTitle(AData));
    c->SetCaptionAlignment(Qt::AlignCenter);
    c->SetOptions(c->Options().Set(coUseCaptionAlignment, true));
  }
}

void TffPQRScopeTreeA::UpdateAllColumnTexts() {
  // Starts at 1 because column 0 is the caption column and has no scope; it only gets its
  // alignment below.
  for (int c = 1; c < Tree->Header()->Count(); ++c) UpdateColumnText(GetColData(c));
  if (TmyVTreeColumn* caption = Tree->Header()->Column(0)) {
    caption->SetCaptionAlignment(Qt::AlignCenter);
    caption->SetOptions(caption->Options().Set(coUseCaptionAlignment, true));
  }
  Tree->Header()->viewport()->update();
}

// The titles are renewed from the event loop, after the current notification has been dealt with,
// when the indexes have settled. With this as context the call is dropped if the tree is destroyed
// first.
void TffPQRScopeTreeA::DoObserverUpdateObj(const QString& ANotice, TObject* AObj) {
  TffMatrixTreeColData::DoObserverUpdateObj(ANotice, AObj);
  // a scope added or gone renumbers the ranges after it
  if (ANotice == obs::ListItemAdded || ANotice == obs::ListItemDeleted)
    QTimer::singleShot(0, this, [this] { UpdateAllColumnTexts(); });
}

void TffPQRScopeTreeA::UpdateMatrixFilter() {
  // Must run first, as the loop below reads the filter state it leaves on the value rows.
  TffMatrixTreeColData::UpdateMatrixFilter();
  Tree->BeginUpdate();
  for (PVirtualNode g = Tree->GetFirst(); g; g = Tree->GetNextSibling(g)) {
    if (!IsGroupRow(g)) continue;
    bool any = false;
    // Stops at the first row that is not filtered out. A group without rows leaves any at false
    // and is hidden as well.
    for (PVirtualNode c = Tree->GetFirstChild(g); c && !any; c = Tree->GetNextSibling(c)) any = !Tree->IsFiltered(c);
    Tree->SetFiltered(g, !any);
    // A group that was folded by hand opens again each time the filter runs.
    if (any) Tree->SetExpanded(g, true);
  }
  Tree->EndUpdate();
}

void TffPQRScopeTreeA::InitLang() {
  // The view is a matrix of its own, so it needs its texts renewed before the base class and the
  // column titles use the new language.
  if (TMatrix* view = PQRScopeViewMatrix()) view->InitLang();
  TffMatrixTreeColData::InitLang();
  UpdateAllColumnTexts();
}

void TffPQRScopeTreeA::InitImages(IImages* AImages) {
  TffMatrixTreeColData::InitImages(AImages);
  if (!AImages) return;
  TmyImageList* list = AImages->WorkImageList(TImageListType::ltSmall, true);
  const auto icon = [&](const char* AName) {
    const int i = AImages->GetImageIndex(TImageListType::ltSmall, QString::fromLatin1(AName));
    // An unknown picture gives a null pixmap, which the header drawing tests for and then leaves
    // the title without an icon.
    return list && list->ValidIndex(i) ? list->Icon(i).pixmap(16, 16) : QPixmap();
  };
  FIconTest = icon("MenuIcon_tools");
  FIconScope = icon("MenuIcon_clock");
}

}  // namespace morv
