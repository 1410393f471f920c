#include "welderui/RegisterWelderUI.h"

#include "welderui/DMWelders.h"

namespace morv {

void registerWelderUI() { registerWelderCommands(); }

}  // namespace morv
