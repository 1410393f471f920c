#include "procedureui/RegisterProcedureUI.h"

#include "framework/Environment.h"
#include "procedureui/DMWPS.h"
#include "procedureui/PlanTable.h"
#include "procedureui/RegisterWPSWindow.h"
#include "procedureui/WPSDataPages.h"
#include "procedureui/WPSMain.h"
#include "procedureui/WPSPrintForm.h"
#include "procedureui/WPSTableTree.h"
#include "procedureui/wpqr/DMActionWPQR.h"

namespace morv {

void registerProcedureUI() {
  TqorEnvObjects& objects = EnvObjects();
  // the commands exist before the pages that fetch them
  if (!objects.Contains(QStringLiteral("DMWPS"))) objects.Add(QStringLiteral("DMWPS"), EnvClass<TDMWPS>(), 6);
  // the tree and the list page exist before the module page asks for them
  if (!objects.Contains(QStringLiteral("ffWPSTableTree")))
    objects.Add(QStringLiteral("ffWPSTableTree"), EnvClass<TffWPSTableTree>(), 7);
  if (!objects.Contains(QStringLiteral("ffWPSTable")))
    objects.Add(QStringLiteral("ffWPSTable"), EnvClass<TffPlanTable>(), 8);
  if (!objects.Contains(QStringLiteral("ffWPSMain")))
    objects.Add(QStringLiteral("ffWPSMain"), EnvClass<TffWPSMain>(), 9);
  registerWPSWindow();
  registerWPSDataPages();
  registerWPSPrint();
  registerWPQRCommands();
}

}  // namespace morv
