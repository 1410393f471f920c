#include "procedureui/wdr/RegisterWDR.h"

#include "framework/Environment.h"
#include "procedureui/wdr/WDRMain.h"
#include "procedureui/wdr/WDRPassesSettings.h"
#include "procedureui/wdr/WDRPicture.h"
#include "procedureui/wdr/WDRProtocolDlg.h"
#include "procedureui/wdr/WDRTrees.h"

namespace morv {

namespace {

template <class T>
void AddWDRForm(TqorEnvObjects& AObjects, const char* AName, int APriority) {
  const QString name = QString::fromLatin1(AName);
  if (!AObjects.Contains(name)) AObjects.Add(name, EnvClass<T>(), APriority);
}

}  // namespace

void registerWDRForms() {
  TqorEnvObjects& objects = EnvObjects();
  // made on demand, never at start-up
  AddWDRForm<TffWDRMain>(objects, "ffWDRMain", -1);
  AddWDRForm<TffWDRPassesSettings>(objects, "ffWDRPassesSettings", -1);
  AddWDRForm<TffWDRDataATree>(objects, "ffWDRDataATree", -1);
  AddWDRForm<TffWDRProzessDatasTree>(objects, "ffWDRDataPTree", -1);
  AddWDRForm<TffWDRDataSZW>(objects, "ffWDRDataSZWTree", -1);
  AddWDRForm<TffWDRDataGas>(objects, "ffWDRDataGasTree", -1);
  AddWDRForm<TffPassesTree>(objects, "ffWDRPassesTree", -1);
  AddWDRForm<TffWDRWeldersTree>(objects, "ffWDRWeldersTree", -1);
  AddWDRForm<TffWDRPicture>(objects, "ffWDRPicture", -1);
  AddWDRForm<TffPrintProtocolDlg>(objects, "ffPrintProtocolEmptyDlg", -1);
}

}  // namespace morv
