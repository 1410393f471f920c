#include "procedureui/wps/editor/WPSDataTree.h"

#include <QCursor>

#include "catalogues/PluginCaller.h"
#include "data/catalogue/DataVersion.h"
#include "data/node/BaseData.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "lang/Lingua.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"

namespace morv {

namespace {
const QString kStromVer = QStringLiteral("StromVer");
const QString kGrund = QStringLiteral("Grund");
const QString kPluginCaller = QStringLiteral("ffPluginCaller");
}  // namespace

TffColDataTree::TffColDataTree(QWidget* AParent) : TffMatrixTreeColData(AParent) {
  setObjectName(QStringLiteral("ffColDataTree"));
  // the click position is the one the mouse was released at; the form's own
  // click replaces the matrix tree's (these trees choose the picker themselves)
  auto inherited = Tree->OnMouseUp;
  Tree->OnMouseUp = [this, inherited](QObject* S, Qt::MouseButton B, Qt::KeyboardModifiers M, int X, int Y) {
    if (inherited) inherited(S, B, M, X, Y);
    FLastUp = QPoint(X, Y);
  };
  Tree->OnClick = [this](QObject*) { TreeClick(FLastUp); };
  Tree->OnDblClick = [this](QObject*) { TreeDblClick(Tree->viewport()->mapFromGlobal(QCursor::pos())); };
  Tree->OnEditing = [this](TmyVTree*, PVirtualNode N, int C, bool& Allowed) { Allowed = TreeEditingAllowed(N, C); };
}

TffColDataTree::~TffColDataTree() {
  Tree->OnClick = nullptr;
  Tree->OnDblClick = nullptr;
  Tree->OnMouseUp = nullptr;
  Tree->OnEditing = nullptr;
}

void TffColDataTree::InitLang() {
  TffMatrixTreeColData::InitLang();
  if (TmyVTreeColumn* c0 = Tree->Header()->Column(0))
    c0->SetText(Lingua().Text(QStringLiteral("New"), QStringLiteral("xlParameter")));
}

TValueData* TffColDataTree::GetValue(PVirtualNode ANode, int AColumn) const {
  TBaseData* cell = GetCellData(ANode, AColumn);
  if (auto* value = dynamic_cast<TValueData*>(cell)) return value;
  if (cell && cell->GetXMLName() == kStromVer) return dynamic_cast<TValueData*>(cell->GetData(kGrund));
  return nullptr;
}

void TffColDataTree::UpdateColumnText(TBaseData* AData) {
  TffMatrixTreeColData::UpdateColumnText(AData);
  if (!dynamic_cast<TDataA*>(AData) && !dynamic_cast<TDataB*>(AData) && !dynamic_cast<TDataE*>(AData)) return;
  if (TmyVTreeColumn* c = GetColumn(AData))
    c->SetText(Lingua().Text(QStringLiteral("New"), QStringLiteral("xlValue")));
}

bool TffColDataTree::TreeEditingAllowed(PVirtualNode ANode, int AColumn) const {
  return !ReadOnly() && TreeEditing(ANode, AColumn);
}

void TffColDataTree::TreeDblClick(QPoint APos) {
  PVirtualNode n = Tree->GetNodeAt(APos.x(), APos.y());
  if (!n) return;
  Tree->SetExpanded(n, !Tree->Expanded(n));
}

QRect TffColDataTree::ButtonSquare(PVirtualNode ANode, int AColumn) const {
  const QRect r = Tree->GetDisplayRect(ANode, AColumn);
  if (r.isEmpty()) return {};
  return QRect(r.right() - r.height() + 1, r.top(), r.height(), r.height());
}

// Which picker a button cell opens is decided by the row's data name and the
// object of its column: the base materials of the materials part (and of
// any other part whose base-material row has the button), the
// filler, the four gases and the tungsten electrode of a pass. Any other
// button cell of these trees opens nothing.
void TffColDataTree::TreeClick(QPoint APos) {
  // a click on the check box of a yes/no cell toggles it (never in a read-only document)
  if (CheckClick(APos)) return;
  if (ReadOnly()) return;
  PVirtualNode n = Tree->GetNodeAt(APos.x(), APos.y());
  const int c = Tree->GetColumnAt(APos.x());
  if (!n || c < 0 || c >= Tree->Header()->Count()) return;
  TBaseData* cell = GetCellData(n, c);
  if (!cell || !DataEditType(cell).contains(TDataEditType::teButton)) return;
  TBaseData* colData = GetColData(c);
  if (!colData) return;
  if (!ButtonSquare(n, c).contains(APos)) return;
  const QString name = GetDataName(n);
  if (auto* partB = dynamic_cast<TDataB*>(colData)) {
    if (name == QLatin1String("GW1"))
      DoParamGW(partB->GetGW1());
    else if (name == QLatin1String("GW2"))
      DoParamGW(partB->GetGW2());
    return;
  }
  // a base material of another part (the heads of a WPQR's weld data and weld test records)
  if ((name == QLatin1String("GW1") || name == QLatin1String("GW2")) && cell->XMLName() == name) {
    DoParamGW(cell);
    return;
  }
  auto* pass = dynamic_cast<TLageElement*>(colData);
  if (!pass) return;
  if (name == QLatin1String("SZW/Descr"))
    DoParamSZW(pass);
  else if (name == QLatin1String("SGas/Descr"))
    DoParamGas(pass->SGas());
  else if (name == QLatin1String("FGas/Descr"))
    DoParamGas(pass->FGas());
  else if (name == QLatin1String("PGas/Descr"))
    DoParamGas(pass->PGas());
  else if (name == QLatin1String("TGas/Descr"))
    DoParamGas(pass->TrGas());
  else if (name == QLatin1String("Tungsten/Typ") || name == QLatin1String("Tungsten/Descr"))
    DoParamWolf(pass);  // our catalogue names the electrode's type "Descr"
}

TDMPluginCaller* TffColDataTree::PluginCaller() {
  if (TqorEnvironment* env = GetEnvironment())
    if (auto* caller = env->GetObj<TDMPluginCaller>(kPluginCaller)) return caller;
  if (!FOwnCaller) FOwnCaller = std::make_unique<TDMPluginCaller>();
  return FOwnCaller.get();
}

void TffColDataTree::DoParamGW(TBaseData* AGW) {
  if (!AGW) return;
  // the picker copies GW1 into GW2 itself when its copy box was checked
  PluginCaller()->PluginGW(AGW);
  AfterPick();
}

void TffColDataTree::DoParamSZW(TLageElement* APass) {
  if (!APass || !APass->SZW()) return;
  PluginCaller()->PluginSZW(APass->SZW());
  AfterPick();
}

void TffColDataTree::DoParamGas(TBaseData* AGas) {
  if (!AGas) return;
  PluginCaller()->PluginGas(AGas);
  AfterPick();
}

void TffColDataTree::DoParamWolf(TLageElement* APass) {
  if (!APass) return;
  TBaseData* tungsten = APass->GetData(QStringLiteral("Tungsten"));
  if (!tungsten) return;
  PluginCaller()->PluginTungsten(tungsten);
  AfterPick();
}

void TffColDataTree::AfterPick() {
  // a picker writes its values as one update, which tells no row: every row it may have
  // written (number, group, type, the second base material) shows at once
  UpdateDataState();
}

}  // namespace morv
