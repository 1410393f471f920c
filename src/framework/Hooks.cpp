#include "framework/Hooks.h"

#include <algorithm>
#include <vector>

namespace morv {

namespace {

std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}

}  // namespace

void AddHookReset(void (*AReset)()) {
  auto& resets = Resets();
  if (AReset && std::find(resets.begin(), resets.end(), AReset) == resets.end()) resets.push_back(AReset);
}

void ResetAllHooks() {
  for (auto* reset : Resets()) reset();
}

}  // namespace morv
