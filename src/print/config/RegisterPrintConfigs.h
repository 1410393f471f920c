#pragma once
// The registration of the list print configurations: start-up calls it
// once after registerViews(). It reads the catalogue of the welder list
// printouts (DataFieldEnv), so that the first list printout finds it ready.

namespace morv {

void registerPrintConfigs();

}  // namespace morv
