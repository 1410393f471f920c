#include "procedureui/wps/editor/WPSDataPages.h"

#include "framework/Environment.h"
#include "procedureui/wps/editor/WPSDataTree.h"
#include "procedureui/wps/editor/WPSLageTree.h"
#include "procedureui/wps/editor/WPSPicture.h"

namespace morv {

namespace {
template <class T>
void File(TqorEnvObjects& AObjects, const char* AName) {
  const QString name = QString::fromLatin1(AName);
  AObjects.Remove(name);
  AObjects.Add(name, EnvClass<T>(), false);
}
}  // namespace

void registerWPSDataPages() {
  TqorEnvObjects& objects = EnvObjects();
  for (const char* name : {"N_ENV_WPS_ffTreeDataA", "N_ENV_WPS_ffTreeDataB", "N_ENV_WPS_ffTreeDataE",
                           "ffWDRPWHTTree", "ffWDRSoakingTree"})
    File<TffColDataTree>(objects, name);
  File<TWPSLageTree>(objects, "N_ENV_WPS_ffTreeDataC");
  File<TffPicture>(objects, "ffPicture");
  CreateWPSLageCaptions();
}

}  // namespace morv
