#include "controls/Hooks.h"

#include "framework/Hooks.h"

namespace morv {

TControlsHooks& ControlsHooks() { return HookTable<TControlsHooks, &ResetControlsHooks>(); }

void ResetControlsHooks() { ControlsHooks() = TControlsHooks{}; }

}  // namespace morv
