#include "shell/MorvEnvironment.h"

#include "catalogues/RegisterCatalogues.h"
#include "controls/RegisterControls.h"
#include "cost/RegisterCost.h"
#include "data/RegisterData.h"
#include "framework/RegisterFramework.h"
#include "lang/DataPool.h"
#include "lang/RegisterLang.h"
#include "pqr/RegisterPqr.h"
#include "procedures/RegisterProcedures.h"
#include "views/RegisterViews.h"
#include "welders/RegisterWelders.h"

namespace morv {

namespace {
TWeak<TObject>& MainEnvRef() {
  static TWeak<TObject> env;
  return env;
}
}  // namespace

TMorvEnvironment::TMorvEnvironment(TqorEnvObjects& AEnvObjects)
    : TqorEnvironment(AEnvObjects), FDataPool(std::make_unique<TMorvDataPool>()) {
  Services.SetInterface(ServiceID<TMorvDataPool>(), FDataPool.get());
}

// taken apart here, while the hooks are still this class's own
TMorvEnvironment::~TMorvEnvironment() { Shutdown(); }

void TMorvEnvironment::Destroying() {
  TqorEnvironment::Destroying();
  FDataPool.reset();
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
  registerWelders();
  registerProcedures();
  registerCost();
  registerPqr();
  registerCatalogues();
}

TMorvEnvironment* CreateEnvironmentMain(TObject* AMainWindow) {
  const QString name = QStringLiteral("ENV_MAIN");
  auto owned = std::make_unique<TMorvEnvironment>(EnvObjects());
  owned->Name = name;
  auto* env = static_cast<TMorvEnvironment*>(Environments().Add(name, std::move(owned)));
  MainEnvRef() = env;
  if (AMainWindow) env->RegisterObject(QStringLiteral("ffMain"), AMainWindow);
  // every object created from here on may send through the global bus
  SetEventFIFO(env->EventFIFOPtr());
  env->CreateRegisteredObjects();
  env->AfterEnvToObjects();
  env->EventFIFO()->SendEvent(EV_MAIN_ENVIRONMENT_READY);
  return env;
}

TMorvEnvironment* MainEnv() { return static_cast<TMorvEnvironment*>(MainEnvRef().get()); }

void DoneEnvironmentMain() {
  Environments().Clear();
  SetEventFIFO(nullptr);
}

}  // namespace morv
