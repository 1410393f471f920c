#include "lang/Hooks.h"

#include <QPixmap>

#include "framework/Hooks.h"

namespace morv {

TLangHooks& LangHooks() { return HookTable<TLangHooks, &ResetLangHooks>(); }

void ResetLangHooks() { LangHooks() = TLangHooks{}; }

}  // namespace morv
