#include "shell/MorvEnvironment.h"

#include "catalogues/RegisterCatalogues.h"
#include "controls/RegisterControls.h"
#include "cost/RegisterCost.h"
#include "costui/RegisterCostUI.h"
#include "data/RegisterData.h"
#include "data/catalogue/Matrix.h"
#include "data/node/BaseData.h"
#include "framework/Images.h"
#include "framework/RegisterFramework.h"
#include "lang/DataPool.h"
#include "lang/RegisterLang.h"
#include "print/RegisterPrint.h"
#include "pqr/RegisterPqr.h"
#include "pqrui/RegisterPqrUI.h"
#include "procedures/RegisterProcedures.h"
#include "procedureui/RegisterProcedureUI.h"
#include "procedures/WPQRData.h"
#include "procedures/WPQRIntf.h"
#include "shell/GeneralActions.h"
#include "shell/HomePage.h"
#include "shell/OptionsPage.h"
#include "shell/Outlook.h"
#include "views/DMImages.h"
#include "views/DataTreeIntf.h"
#include "views/FormInterfaces.h"
#include "views/RegisterViews.h"
#include "welderui/RegisterWelderUI.h"
#include "welders/RegisterWelders.h"

namespace morv {

namespace {
TWeak<TObject>& MainEnvRef() {
  static TWeak<TObject> env;
  return env;
}
}  // namespace

TMorvEnvironment::TMorvEnvironment(TqorEnvObjects& AEnvObjects)
    : TqorEnvironment(AEnvObjects),
      FGUIViewStates(std::make_unique<TGUIViewStates>()),
      FDataPool(std::make_unique<TMorvDataPool>()) {
  Services.SetInterface(ServiceID<TMorvDataPool>(), FDataPool.get());
  FGUIViewStates->SetOnViewStateChanged([this](TViewStateChangeKind AKind) { DoViewStateChanged(AKind); });
}

// taken apart here, while the hooks are still this class's own
TMorvEnvironment::~TMorvEnvironment() {
  FGUIViewStates->SetOnViewStateChanged(nullptr);
  Shutdown();
}

void TMorvEnvironment::Destroying() {
  TqorEnvironment::Destroying();
  FDataPool.reset();
}

void TMorvEnvironment::CreatingObject(TObject* AObj) {
  TqorEnvironment::CreatingObject(AObj);
  DataToObject(AObj);
}

void TMorvEnvironment::DoViewStateChanged(TViewStateChangeKind AKind) {
  if (IsDestroying() || !EventFIFO()) return;
  EventFIFO()->SendEvent(AKind == ckWelder ? EV_WELDER_VIEW_STATE_CHANGED : EV_WPQR_VIEW_STATE_CHANGED);
}

IImages* TMorvEnvironment::GetImages() const { return Service<IImages>(); }

IImagesSVG* TMorvEnvironment::GetImagesSVG() const { return Service<IImagesSVG>(); }

void TMorvEnvironment::DataToObject(TObject* AObj) {
  if (!AObj || !FDataPool) return;
  TWeak<TObject> alive(AObj);
  auto* wpqr = dynamic_cast<TWPQR*>(FDataPool->AllWPQR());
  if (auto* target = dynamic_cast<IMorvWPQR*>(AObj)) {
    target->SetWPQR(wpqr);
    if (alive) target->AfterSetWPQR();
  }
  if (!alive) return;
  if (auto* target = dynamic_cast<IMorvWPQRFiles*>(AObj)) {
    target->SetWPQRFiles(wpqr ? wpqr->GerWPQRFiles() : nullptr);
    if (alive) target->AfterSetWPQRFiles();
  }
}

void TMorvEnvironment::DataToObjects() {
  for (const QString& name : ObjNames())
    if (TObject* obj = Obj(name)) DataToObject(obj);
}

TObject* TMorvEnvironment::CreateObj(const QString& AName, QObject* AOwner, TBaseData* AData,
                                     const QString& AMatrixName) {
  TObject* obj = TqorEnvironment::CreateObj(AName, AOwner);
  if (!obj) return nullptr;
  TWeak<TObject> alive(obj);
  if (auto* tree = dynamic_cast<IDataTree*>(obj)) {
    TMatrixItem* item = AData ? AData->MaItem() : nullptr;
    if (!item && !AMatrixName.isEmpty()) {
      const TMatrix* matrix = MatrixList().GetMatrix(AMatrixName);
      if (!matrix) matrix = BaseMatrixList().GetMatrix(AMatrixName);
      if (matrix) item = matrix->Root();
    }
    if (item) tree->LoadMatrix(item, AData ? AData->GetWorldNorm() : QStringLiteral("E"));
  }
  if (alive && AData)
    if (auto* data = dynamic_cast<IMorvData*>(obj)) {
      data->SetData(AData);
      if (alive) data->AfterSetData();
    }
  return alive.get();
}

void registerShellObjects() {
  TqorEnvObjects& objects = EnvObjects();
  if (!objects.Contains(QStringLiteral("ffOutlook")))
    objects.Add(QStringLiteral("ffOutlook"), EnvClass<TffOutlook2>(), 9);
  if (!objects.Contains(QStringLiteral("DMActionOther")))
    objects.Add(QStringLiteral("DMActionOther"), EnvClass<TDMOther>(), 3);
  if (!objects.Contains(QStringLiteral("ffHome")))
    objects.Add(QStringLiteral("ffHome"), EnvClass<TffHome>(), 9);
  if (!objects.Contains(QStringLiteral("ffOptions")))
    objects.Add(QStringLiteral("ffOptions"), EnvClass<TffOptions>(), 9);
  if (!objects.Contains(QStringLiteral("ffInfoBox1")))
    objects.Add(QStringLiteral("ffInfoBox1"), EnvClass<TffInfoBox1>(), 9);
}

void RegisterLibraries() {
  static bool done = false;
  if (done) return;
  done = true;
  registerFramework();
  registerControls();
  registerData();
  registerLang();
  registerViews();
  registerPrint();
  registerWelders();
  registerProcedures();
  registerProcedureUI();
  registerWelderUI();
  registerCost();
  registerCostUI();
  registerPqr();
  registerPqrUI();
  registerCatalogues();
  registerShellObjects();
}

TMorvEnvironment* CreateEnvironmentMain(TObject* AMainWindow, const TStartupObjects& AStartupObjects) {
  const QString name = QStringLiteral("ENV_MAIN");
  auto owned = std::make_unique<TMorvEnvironment>(EnvObjects());
  owned->Name = name;
  auto* env = static_cast<TMorvEnvironment*>(Environments().Add(name, std::move(owned)));
  MainEnvRef() = env;
  if (AMainWindow) env->RegisterObject(QStringLiteral("ffMain"), AMainWindow);
  // every object created from here on may send through the global bus
  SetEventFIFO(env->EventFIFOPtr());

  // the start-up's own instances stand for their entries: one image service,
  // one progress window; the entries are put back once the objects exist
  TqorEnvObjects& registry = EnvObjects();
  std::vector<QPair<QString, TqorEnvObjectItem>> parked;
  for (const auto& [objName, obj] : AStartupObjects) {
    const TqorEnvObjectItem* item = registry.Find(objName);
    if (!obj || !item) continue;
    parked.push_back({objName, *item});
    registry.Remove(objName);
    env->RegisterObject(objName, obj);
    for (const TServiceID& id : parked.back().second.IIServices)
      if (id.ImplementedBy(obj)) env->Services.AddInterface(id, obj);
  }
  try {
    env->CreateRegisteredObjects();
  } catch (...) {
    for (auto& [objName, item] : parked)
      registry.Add(objName, item.ObjClass, item.InitFunc, item.IIServices, item.CreatePriority, item.CreateNow);
    throw;
  }
  for (auto& [objName, item] : parked)
    registry.Add(objName, item.ObjClass, item.InitFunc, item.IIServices, item.CreatePriority, item.CreateNow);

  env->AfterEnvToObjects();
  env->DataToObjects();
  env->EventFIFO()->SendEvent(EV_MAIN_ENVIRONMENT_READY);
  return env;
}

TMorvEnvironment* MainEnv() { return static_cast<TMorvEnvironment*>(MainEnvRef().get()); }

void DoneEnvironmentMain() {
  Environments().Clear();
  SetEventFIFO(nullptr);
}

}  // namespace morv
