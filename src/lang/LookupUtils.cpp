#include "lang/LookupUtils.h"

#include "data/node/BaseData.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ValueData.h"

namespace morv {

bool TMorvLookupUtils::GetLookupInfo(const TBaseData* AData, TMorvLookupRec& ALookupInfo) {
  ALookupInfo.Clear();
  if (!AData || !AData->isValue()) return false;
  const TMatrixItem* mi = GetWorkMaItem(AData);
  if (!mi) return false;
  const QString code = mi->DataLookupCode(AData);
  if (code.isEmpty()) return false;
  ALookupInfo.SetFullCode(code);
  return true;
}

const TBaseData* TMorvLookupUtils::GetLookupData(const TBaseData* AData) {
  const TMatrixItem* mi = GetRealMaItem(AData);
  if (!mi) return AData;
  const TBaseData* node = AData;
  if (mi->SRef(QStringLiteral("Level")) == u"C" && AData->isValue() && AData->ParentData())
    node = AData->ParentData();
  const QString& name = mi->SRef(QStringLiteral("LookupData"));
  if (name.isEmpty()) return AData;
  const TValueData* holder = node->ValueD(name);
  return holder && holder->GUIStates().GetEnable() ? holder : AData;
}

}  // namespace morv
