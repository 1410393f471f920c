#include "costui/RegisterCostUI.h"

#include "costui/CostCalcMain.h"
#include "framework/Environment.h"

namespace morv {

void registerCostUI() {
  TqorEnvObjects& objects = EnvObjects();
  // not made at start-up: the main window makes its page when it builds its pages
  if (!objects.Contains(QStringLiteral("ffCostCalcMain")))
    objects.Add(QStringLiteral("ffCostCalcMain"), EnvClass<TffCostCalcMain>(), -1);
}

}  // namespace morv
