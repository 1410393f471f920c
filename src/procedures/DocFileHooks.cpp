#include "procedures/DocFileHooks.h"

#include "data/Hooks.h"
#include "data/io/IOFileResult.h"
#include "procedures/WPSData.h"
#include "procedures/WPSUtils.h"

namespace morv {

void registerProcedureDocFileHooks() {
  TDataHooks& hooks = DataHooks();
  hooks.LoadWPS = [](TBaseData* AWPSData, const QString& AFileName) {
    auto* wps = dynamic_cast<TWPSData*>(AWPSData);
    if (!wps) return false;
    return wps->Load(AFileName, TLoadFileOption::loAll).IsSchonOK() && !wps->GetReadOnly();
  };
  hooks.WPSDataToWPSFile = [](const TBaseData* AWPSData, TBaseData* AWPSFile, bool& ANeedSave) {
    if (const auto* wps = dynamic_cast<const TWPSData*>(AWPSData))
      TDataWPSUtils::WPSDataToWPSFile(wps, AWPSFile, ANeedSave);
  };
  hooks.WPQRDataToWPQRFile = [](const TBaseData* AWPQRData, TBaseData* AWPQRFile) {
    TWPQR2File::WPQRDataToWPQRFile(AWPQRData, AWPQRFile);
  };
}

}  // namespace morv
