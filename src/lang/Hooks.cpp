#include "lang/Hooks.h"

#include "framework/Hooks.h"

namespace morv {

TLangHooks& LangHooks() {
  static TLangHooks hooks;
  static const bool listed = (AddHookReset(&ResetLangHooks), true);
  (void)listed;
  return hooks;
}

void ResetLangHooks() { LangHooks() = TLangHooks{}; }

}  // namespace morv
