#include "lang/texts/TexteHooks.h"

#include <utility>

namespace morv {

namespace {
TTexteHooks& Slot() {
  static TTexteHooks hooks;
  return hooks;
}
}  // namespace

void SetTexteHooks(TTexteHooks AHooks) { Slot() = std::move(AHooks); }
const TTexteHooks& TexteHooks() { return Slot(); }
void ResetTexteHooks() { Slot() = TTexteHooks(); }

}  // namespace morv
