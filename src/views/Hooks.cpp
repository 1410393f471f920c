/*
 * Hands out one shared hook table; a reset assigns empty hooks.
 */
#include "views/Hooks.h"

#include "framework/Hooks.h"

namespace morv {

TViewsHooks& ViewsHooks() { return HookTable<TViewsHooks, &ResetViewsHooks>(); }

void ResetViewsHooks() { ViewsHooks() = TViewsHooks{}; }

}  // namespace morv
