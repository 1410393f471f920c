#include "costui/CostCalcTree.h"

#include <QColor>
#include <QPainter>
#include <QTimer>

#include "controls/tree/VTree.h"
#include "cost/CostData.h"
#include "cost/WeldGeo.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixRules.h"
#include "data/catalogue/StringNumbers.h"
#include "data/catalogue/UnitMan.h"
#include "data/node/ValueData.h"
#include "framework/NumberUtils.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"

namespace morv {

namespace {

// The document root of a node.
const TBaseData* RootOf(const TBaseData* AData) {
  const TBaseData* root = AData;
  while (root && root->ParentData()) root = root->ParentData();
  return root;
}

// A value the calculation writes ("C" in the catalogue's edit type).
bool IsCalculated(const TBaseData* AData) {
  return AData && AData->AsValue() && TBaseDataHelper::GetMxEditTypes(AData).contains(TDataEditType::teCalculated);
}

}  // namespace

TffCoastCalcTree::TffCoastCalcTree(QWidget* AParent) : TffMatrixTreeColData(AParent) {
  setObjectName(QStringLiteral("ffCoastCalcTree"));
  TmyVTreeHeader* h = Tree->Header();
  h->SetOptions(h->Options() + hoColumnResize + hoDrag + hoShowSortGlyphs + hoVisible);
  // calculated values in grey, like every computed figure of the program
  Tree->OnPaintText = [this](TmyVTree*, QPainter& ACanvas, PVirtualNode ANode, int AColumn, TVSTTextType) {
    if (AColumn > 0 && IsCalculated(GetCellData(ANode, AColumn))) ACanvas.setPen(QColor(0x50, 0x50, 0x50));
  };
  // a figure the calculation can't read is refused by the rule of every number cell (the base's
  // editor), never taken as 0
}

void TffCoastCalcTree::SettingData(TBaseData* AData) { TffMatrixTreeColData::SettingData(AData); }

bool TffCoastCalcTree::DataEnabled(const TBaseData* AData) const {
  return TffMatrixTreeColData::DataEnabled(AData) || IsCalculated(AData);
}

void TffCoastCalcTree::ValueChanged(TValueData* AValue) {
  if (!AValue) return;
  const TBaseData* root = RootOf(AValue);
  if (root && root->Updating()) {
    // a result of the running recalculation: one repaint for all of them,
    // of the columns whose calculation changed
    FChanged.Note(AValue);
    if (!FRepaintQueued) {
      FRepaintQueued = true;
      ++FRecalcRepaints;
      QTimer::singleShot(0, this, [this] { RepaintChanged(); });
    }
    return;
  }
  TffMatrixTreeColData::ValueChanged(AValue);
  if (AValue->GetXMLName() == u"Name" && AValue->ParentData())
    UpdateColumnText(AValue->ParentData()->ParentData());
}

void TffCoastCalcTree::RepaintChanged() {
  FRepaintQueued = false;
  FChanged.Repaint(Tree->viewport(), [this](const TBaseData* ACalc) { return GetColumn(ACalc); });
}

void TffCoastCalcTree::UpdateColumnText(TBaseData* AData) {
  auto* calc = dynamic_cast<TCostCalc*>(AData);
  if (!calc) return;
  if (TmyVTreeColumn* c = GetColumn(calc)) c->SetText(calc->Title());
}

QString TffCoastCalcTree::GetCellText(PVirtualNode ANode, int AColumn, bool AValueOnly, bool AHint) const {
  const QString text = TffMatrixTreeColData::GetCellText(ANode, AColumn, AValueOnly, AHint);
  if (AColumn <= 0) return text;
  const TBaseData* data = GetCellData(ANode, AColumn);
  if (!data || data->AsValue()) return text;
  // the base material: its name and the density the calculation uses, the
  // density once (the type's list text carries the table's density too)
  if (data->GetDataName() == u"Material")
    if (const TValueData* type = data->ValueD(QStringLiteral("Type")))
      if (const TValueData* density = data->ValueD(QStringLiteral("Density")))
        if (const TWeldCCMat* mat = WeldCCMats().ByType(type->GetS())) {
          const QString name = mat->Text();
          const QString used = TffMatrixTreeColData::GetCellText(density, false, false, false);
          return used.isEmpty() ? name : name + QStringLiteral(", ") + used;
        }
  if (text != data->GetDataName()) return text;
  // the seam geometry: its seam type, as the type's own row shows it
  if (data->GetDataName() == u"Nahtgeo")
    if (const TValueData* type = data->ValueD(QStringLiteral("Nahtgeo")))
      return TffMatrixTreeColData::GetCellText(type, false, false, false);
  // a group with costs of its own (the labour): per hour and per metre, as the other cost groups
  const TValueData* perHour = data->ValueD(QStringLiteral("Cost_H"));
  const TValueData* perMetre = data->ValueD(QStringLiteral("Cost_M"));
  if (perHour && perMetre)
    return TffMatrixTreeColData::GetCellText(perHour, false, false, false) + u' ' +
           TffMatrixTreeColData::GetCellText(perMetre, false, false, false);
  return {};
}

bool TffCoastCalcTree::CommitEdit() {
  if (!Tree->IsEditing()) return false;
  Tree->EndEditNode();
  return true;
}

}  // namespace morv
