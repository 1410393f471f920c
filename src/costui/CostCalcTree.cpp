#include "costui/CostCalcTree.h"

#include <QTimer>

#include "controls/tree/VTree.h"
#include "cost/CostData.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ValueData.h"

namespace morv {

namespace {

// The document root of a node.
const TBaseData* RootOf(const TBaseData* AData) {
  const TBaseData* root = AData;
  while (root && root->ParentData()) root = root->ParentData();
  return root;
}

}  // namespace

TffCoastCalcTree::TffCoastCalcTree(QWidget* AParent) : TffMatrixTreeColData(AParent) {
  setObjectName(QStringLiteral("ffCoastCalcTree"));
  TmyVTreeHeader* h = Tree->Header();
  h->SetOptions(h->Options() + hoColumnResize + hoDrag + hoShowSortGlyphs + hoVisible);
}

void TffCoastCalcTree::SettingData(TBaseData* AData) { TffMatrixTreeColData::SettingData(AData); }

bool TffCoastCalcTree::DataEnabled(const TBaseData* AData) const {
  return TffMatrixTreeColData::DataEnabled(AData);
}

void TffCoastCalcTree::ValueChanged(TValueData* AValue) {
  if (!AValue) return;
  const TBaseData* root = RootOf(AValue);
  if (root && root->Updating()) {
    // a result of the running recalculation: one repaint for all of them
    if (!FRepaintQueued) {
      FRepaintQueued = true;
      ++FRecalcRepaints;
      QTimer::singleShot(0, this, [this] {
        FRepaintQueued = false;
        Tree->viewport()->update();
      });
    }
    return;
  }
  TffMatrixTreeColData::ValueChanged(AValue);
  if (AValue->GetXMLName() == u"Name" && AValue->ParentData())
    UpdateColumnText(AValue->ParentData()->ParentData());
}

void TffCoastCalcTree::UpdateColumnText(TBaseData* AData) {
  auto* calc = dynamic_cast<TCostCalc*>(AData);
  if (!calc) return;
  if (TmyVTreeColumn* c = GetColumn(calc)) c->SetText(calc->DisplayText(QStringLiteral("OverView/Name")));
}

void TffCoastCalcTree::UpdateMatrixFilter() {
  TffMatrixTreeColData::UpdateMatrixFilter();
  if (Tree->Header()->Count() <= 1) return;
  Tree->BeginUpdate();
  for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNext(n)) {
    const TMatrixItem* item = GetMatrixItem(n, 0);
    if (item && item->SRef(QStringLiteral("EditType")) == u"C" && GetCellData(n, 1)) Tree->SetFiltered(n, false);
  }
  Tree->EndUpdate();
  FitCaptionColumn();
}

bool TffCoastCalcTree::CommitEdit() {
  if (!Tree->IsEditing()) return false;
  Tree->EndEditNode();
  return true;
}

}  // namespace morv
