/*
 * Keeps the process-wide unit system in one variable, which is wuNoSet until set.
 */
#include "data/node/DataTypes.h"

namespace morv {

namespace {
TWorldUnitSystem g_programUnitSystem = wuNoSet;
}

TWorldUnitSystem ProgramUnitSystem() { return g_programUnitSystem; }
void SetProgramUnitSystem(TWorldUnitSystem AUnitSystem) { g_programUnitSystem = AUnitSystem; }

}  // namespace morv
