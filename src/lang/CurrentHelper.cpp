/*
 * Tells whether a current-data node has its base current alone by looking for a first enabled
 * value among the named ones.
 */
#include "lang/CurrentHelper.h"

#include "data/catalogue/MatrixRules.h"
#include "data/node/BaseData.h"

namespace morv {

bool TMorvCurrentHelper::hasOnlyBaseCurrent(TBaseData* ACurrentData) {
  if (!ACurrentData || ACurrentData->GetDataName() != u"StromVer")
    throw EAssertionFailed(QStringLiteral("This is not a Current-Data"));
  static const char16_t* const kTimingValues[] = {u"Start",  u"Anstieg", u"Impuls",  u"Dauer1",
                                                  u"Dauer2", u"Freq",    u"Abstieg", u"End"};
  for (const char16_t* name : kTimingValues) {
    const TBaseData* value = ACurrentData->GetData(QString::fromUtf16(name));
    // A value the node does not have counts as not enabled.
    if (value && TBaseDataHelper::GetEnable(value)) return false;
  }
  return true;
}

}  // namespace morv
