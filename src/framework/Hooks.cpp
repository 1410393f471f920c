#include "framework/Hooks.h"

#include <QUrl>
#include <algorithm>
#include <vector>

namespace morv {

namespace {

std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}

}  // namespace

TFrameworkHooks& FrameworkHooks() { return HookTable<TFrameworkHooks, &ResetFrameworkHooks>(); }

void ResetFrameworkHooks() { FrameworkHooks() = TFrameworkHooks{}; }

void AddHookReset(void (*AReset)()) {
  auto& resets = Resets();
  if (AReset && std::find(resets.begin(), resets.end(), AReset) == resets.end()) resets.push_back(AReset);
}

void ResetAllHooks() {
  for (auto* reset : Resets()) reset();
}

}  // namespace morv
