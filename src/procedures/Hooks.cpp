#include "procedures/Hooks.h"

#include "framework/Hooks.h"

namespace morv {

TProceduresHooks& ProceduresHooks() { return HookTable<TProceduresHooks, &ResetProceduresHooks>(); }

void ResetProceduresHooks() { ProceduresHooks() = TProceduresHooks{}; }

}  // namespace morv
