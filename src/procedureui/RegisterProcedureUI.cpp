#include "procedureui/RegisterProcedureUI.h"

#include "framework/Environment.h"
#include "procedureui/wps/DMWPS.h"
#include "procedureui/wps/page/PlanTable.h"
#include "procedureui/wps/editor/RegisterWPSWindow.h"
#include "procedureui/wps/editor/WPSDataPages.h"
#include "procedureui/wps/page/WPSMain.h"
#include "procedureui/wps/print/WPSPrintForm.h"
#include "procedureui/wps/page/WPSTableTree.h"
#include "procedureui/wpqr/DMActionWPQR.h"
#include "procedureui/wpqr/WPQRCards.h"
#include "procedureui/wpqr/WPQRMain.h"
#include "procedureui/wpqr/WPQRPrintList.h"
#include "procedureui/wdr/RegisterWDR.h"
// complete types for the inline accessors of the WPQR headers above
#include "procedureui/wpqr/WPQRListe.h"
#include "procedureui/wps/editor/WPSOneOnly.h"
#include "procedureui/wpqrprint/WPQRPrintForms.h"
#include "procedureui/wpqrtests/WPQRTests.h"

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
  registerWPQRPage();
  registerWPQRWindow();
  registerWPQRTests();
  registerWPQRPrintList();
  registerWPQRPrint();
  registerWDRForms();
}

}  // namespace morv
