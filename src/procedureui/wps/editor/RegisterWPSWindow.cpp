#include "procedureui/wps/editor/RegisterWPSWindow.h"

#include "framework/Environment.h"
#include "procedureui/wps/editor/WPSHeader.h"
#include "procedureui/wps/editor/WPSOneMain.h"
#include "procedureui/wps/editor/WPSOneOnly.h"

namespace morv {

namespace {

template <class T>
void AddOnDemand(TqorEnvObjects& AObjects, const char* AName) {
  const QString name = QString::fromLatin1(AName);
  // made by name when a WPS opens, never at start
  if (!AObjects.Contains(name)) AObjects.Add(name, EnvClass<T>(), -1);
}

}  // namespace

void registerWPSWindow() {
  TqorEnvObjects& objects = EnvObjects();
  AddOnDemand<TffWPSOneMain>(objects, "ffWPSOneMain");
  AddOnDemand<TffWPSOneOnly>(objects, "ffWPSOneOnly");
  AddOnDemand<TffWPSOneOnly>(objects, "ffWPQR_WPS");
  AddOnDemand<TffWPSHeader>(objects, "N_ENV_WPS_ffHeader");
  AddOnDemand<TffWPSSecondPage>(objects, kWPSAdditionalPage);
  AddOnDemand<TffNoticeWPS>(objects, kWPSNotice);
}


}  // namespace morv
