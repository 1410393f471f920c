/*
 * Runs the field catalogue's first-use load early, discarding the returned reference.
 */
#include "print/config/RegisterPrintConfigs.h"

#include "print/config/PrintSettingsIO.h"

namespace morv {

void registerPrintConfigs() { DataFieldEnv(); }

}  // namespace morv
