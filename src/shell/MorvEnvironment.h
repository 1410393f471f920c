#pragma once
// The application environment "ENV_MAIN" and its creation at start-up.

#include <memory>

#include "framework/Environment.h"

namespace morv {

class TMorvDataPool;

// The environment of the program. It owns the data pool (the live welder
// register, WPQR collection and WPS file list) and publishes it in its
// services; the view states and the image services join it as their
// libraries come to exist.
class TMorvEnvironment : public TqorEnvironment {
 public:
  // Makes the data pool: the libraries are registered and the field
  // catalogues loaded before.
  explicit TMorvEnvironment(TqorEnvObjects& AEnvObjects);
  ~TMorvEnvironment() override;
  // After the inherited step, frees the data pool.
  void Destroying() override;
  TMorvDataPool* DataPool() const { return FDataPool.get(); }

 private:
  std::unique_ptr<TMorvDataPool> FDataPool;
};

// Event sent once every start-up object exists.
constexpr int EV_MAIN_ENVIRONMENT_READY = 90;

// Files every library's classes in the registry, in dependency order; runs
// once per process.
void RegisterLibraries();

// Makes "ENV_MAIN" on the registry EnvObjects(), adds it to Environments(),
// files AMainWindow under "ffMain", publishes the environment's bus as the
// global EventFIFO, creates the registered objects priority by priority,
// tells them the environment is complete and sends event 90.
TMorvEnvironment* CreateEnvironmentMain(TObject* AMainWindow);
// The application environment; none before CreateEnvironmentMain and after
// DoneEnvironmentMain.
TMorvEnvironment* MainEnv();
// Frees every environment and lets go of the global bus; the program calls
// it before its QApplication goes.
void DoneEnvironmentMain();

}  // namespace morv
