#include "welderui/lists/RegisterWelderLists.h"

#include "framework/Environment.h"
#include "welderui/lists/WelderFilterPage.h"
#include "welderui/lists/WelderPrintDlg.h"
#include "welderui/lists/WelderToDoDlg.h"

namespace morv {

void registerWelderLists() {
  TqorEnvObjects& objects = EnvObjects();
  if (!objects.Contains(QStringLiteral("ffWelderPropsFilter")))
    objects.Add(QStringLiteral("ffWelderPropsFilter"), EnvClass<TffPropsWelderFilter>(), -1);
  if (!objects.Contains(QStringLiteral("ffWelderQualiToDoDlg")))
    objects.Add(QStringLiteral("ffWelderQualiToDoDlg"), EnvClass<TDlgToDo>(), -1);
  registerWelderListPrint(objects);
}

}  // namespace morv
