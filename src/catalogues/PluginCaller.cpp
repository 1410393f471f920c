#include "catalogues/PluginCaller.h"

#include <QGuiApplication>

#include "catalogues/PluginMain.h"
#include "data/node/BaseData.h"
#include "data/node/DataUtils.h"
#include "catalogues/MaterialHelpers.h"

namespace morv {

namespace {

// Restores the pointer when the picker has been prepared, on every path.
class TWaitCursor {
 public:
  TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { Restore(); }
  void Restore() {
    if (FActive) QGuiApplication::restoreOverrideCursor();
    FActive = false;
  }

 private:
  bool FActive = true;
};

std::unique_ptr<TffPluginMainBase> MakePicker(TPluginTypeMat AKind) {
  return TDMPluginCaller::Pickers() ? TDMPluginCaller::Pickers()(AKind) : nullptr;
}

}  // namespace

TPickerMaker& TDMPluginCaller::Pickers() {
  static TPickerMaker maker;
  return maker;
}

TDMPluginCaller::TDMPluginCaller(QObject* AParent) : TDMBase(AParent) {
  setObjectName(QStringLiteral("ffPluginCaller"));
}

TPluginTypeMat TDMPluginCaller::PickerFor(TBaseData* AData, TBaseData*& ANode) {
  ANode = nullptr;
  if (!AData) return ptmUnknown;
  const auto ends = [AData](std::initializer_list<const char*> names) {
    QStringList l;
    for (const char* n : names) l << QString::fromLatin1(n);
    return TMorvDataUtils::EndsPath(AData, l);
  };
  if (ends({"AGas", "Descr"})) {
    ANode = AData->ParentData();
    return ptmGas;
  }
  for (const char* g : {"SGas", "FGas", "PGas", "TGas"})
    if (ends({g})) {
      ANode = AData;
      return ptmGas;
    }
  for (const char* g : {"SGas", "FGas", "PGas", "TGas"})
    if (ends({g, "Descr"})) {
      ANode = AData->ParentData();
      return ptmGas;
    }
  if (ends({"GW1"}) || ends({"GW2"})) {
    ANode = AData;
    return ptmGW;
  }
  if (ends({"SZW", "Descr"})) {
    ANode = AData->ParentData();
    return ptmSZW;
  }
  if (ends({"SZW"})) {
    ANode = AData;
    return ptmSZW;
  }
  if (ends({"WeldQualiScope", "wqsFillerSpec"})) {
    ANode = TMorvDataUtils::FindDataAround(AData, QStringLiteral("SZW"), 2);
    return ANode ? ptmSZW : ptmUnknown;
  }
  if (ends({"Tungsten"})) {
    ANode = AData;
    return ptmTungsten;
  }
  return ptmUnknown;
}

bool TDMPluginCaller::ExecuteTaskBool(const QString&, TObject* Obj) {
  TBaseData* node = nullptr;
  switch (PickerFor(dynamic_cast<TBaseData*>(Obj), node)) {
    case ptmGas:
      PluginGas(node);
      break;
    case ptmGW:
      PluginGW(node);
      break;
    case ptmSZW:
      PluginSZW(node);
      break;
    case ptmTungsten:
      PluginTungsten(node);
      break;
    default:
      break;
  }
  return false;
}

void TDMPluginCaller::PluginGas(TBaseData* ANode) {
  std::unique_ptr<TffPluginMainBase> p = MakePicker(ptmGas);
  if (!p) return;
  p->SetWeldProcess(TBaseDataUtils::ParentWeldProcess(ANode));
  p->SetEditNode(ANode);
  p->Init(pfStandAlone);
  p->ShowModal();
}

void TDMPluginCaller::PluginGW(TBaseData* ANode) {
  std::unique_ptr<TffPluginMainBase> p = MakePicker(ptmGW);
  if (!p) return;
  p->SetEditNode(ANode);
  p->SetisGW1(ANode->XMLName() == QStringLiteral("GW1"));
  p->Init(pfStandAlone);
  if (p->ShowModal() == mrOk && p->ToGW2()) {
    if (TBaseData* gw2 = ANode->GetSibling2(QStringLiteral("GW2"))) gw2->Assign(ANode, TDataNoise::dnLoud);
  }
}

void TDMPluginCaller::PluginSZW(TBaseData* ANode) {
  std::unique_ptr<TffPluginMainBase> p;
  {
    TWaitCursor wait;  // while the picker is prepared
    p = MakePicker(ptmSZW);
    if (!p) return;
    TBaseData* gw1 = nullptr;
    TBaseData* gw2 = nullptr;
    TBaseDataUtils::GetParentMaterials(ANode, gw1, gw2);
    p->SetParentMaterials(gw1, gw2);
    p->SetEditNode(ANode);
    p->SetWeldProcess(TBaseDataUtils::ParentWeldProcess(ANode));
    p->Init(pfStandAlone);
  }
  p->ShowModal();
}

void TDMPluginCaller::PluginTungsten(TBaseData* ANode) {
  std::unique_ptr<TffPluginMainBase> p = MakePicker(ptmTungsten);
  if (!p) return;
  p->SetEditNode(ANode);
  p->Init(pfStandAlone);
  p->ShowModal();
}

}  // namespace morv
