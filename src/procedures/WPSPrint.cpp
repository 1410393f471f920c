#include "procedures/WPSPrint.h"

#include "data/node/BaseData.h"
#include "data/node/ValueData.h"

namespace morv {

void TValueItem::AddRunSign(const QString& ASign) {
  if (ASign.isEmpty()) return;
  if (!Runs.isEmpty()) Runs += QStringLiteral(", ");
  Runs += ASign;
}

TProcessParamItem* TProcessItem::GetProcessParam(const QString& AParamName) {
  for (const auto& param : ProcessParamList)
    if (param->ParamName == AParamName) return param.get();
  ProcessParamList.push_back(std::make_unique<TProcessParamItem>(AParamName));
  return ProcessParamList.back().get();
}

TWPSPrintProcess& WPSPrintProcess() {
  static TWPSPrintProcess instance;
  return instance;
}

}  // namespace morv
