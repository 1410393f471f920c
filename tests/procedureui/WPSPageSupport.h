#pragma once
// The WPS page's classes filed in a test program (TSmokeApp), as start-up
// files them: the tests that build the WPS list page the program builds
// share this one step instead of each listing the classes again.
#include "SmokePathSupport.h"
#include "framework/ActionPool.h"
#include "procedureui/wps/page/PlanTable.h"
#include "procedureui/wps/page/WPSTableTree.h"
#include "procedureui/wps/print/WPSPrintList.h"

namespace smokepath {

// Files the WPS list, its tree and its printout with AApp, its commands in
// ACommands.
inline void AddWPSPageClasses(TSmokeApp& AApp, morv::TqorActionPool& ACommands) {
  AApp.Env->Services.SetInterface(morv::ServiceID<morv::IActionPool>(), &ACommands);
  AApp.DM->RegisterActions();
  AApp.Objects.Add(QStringLiteral("ffWPSTableTree"), morv::EnvClass<morv::TffWPSTableTree>(), -1);
  AApp.Objects.Add(QStringLiteral("ffWPSTable"), morv::EnvClass<morv::TffPlanTable>(), -1);
  AApp.Objects.Add(QStringLiteral("ffWPSPrintList"), morv::EnvClass<morv::TffPrintWPSList>(), -1);
}

}  // namespace smokepath
