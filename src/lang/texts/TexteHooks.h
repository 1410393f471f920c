#pragma once
// What the texts of data nodes need to know of the domain libraries. The
// text service reads domain values by name from generic nodes; where it
// needs a domain answer, the domain library installs it here from its
// register function. Tests reset the hooks with ResetTexteHooks().

#include <QString>
#include <functional>

namespace morv {

class TBaseData;

struct TTexteHooks {
  // The norm of a qualification as its short text ("287-1", "9606-1" ..
  // "9606-6", "14732", "1418", "ASME", "AWS"; empty for other norms).
  // Answered by the welder library; without it every qualification counts
  // as one of another norm.
  std::function<QString(const TBaseData* AQuali)> QualiNormText;
};

void SetTexteHooks(TTexteHooks AHooks);
const TTexteHooks& TexteHooks();
// Removes every hook.
void ResetTexteHooks();

}  // namespace morv
