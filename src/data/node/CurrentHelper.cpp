/*
 * Checks a current node for timing values that count as enabled; finding none means it has only a
 * base current. The enabled test lives in a process-wide slot filled by SetEnableFunc.
 */
#include "data/node/CurrentHelper.h"

#include "data/node/BaseData.h"

namespace morv {

namespace {

TMorvCurrentHelper::TEnableFunc& EnableFuncSlot() {
  static TMorvCurrentHelper::TEnableFunc f;
  return f;
}

}  // namespace

void TMorvCurrentHelper::SetEnableFunc(TEnableFunc AFunc) { EnableFuncSlot() = std::move(AFunc); }

bool TMorvCurrentHelper::hasOnlyBaseCurrent(TBaseData* ACurrentData) {
  if (!ACurrentData || ACurrentData->GetDataName() != u"StromVer")
    throw EAssertionFailed(QStringLiteral("This is not a Current-Data"));
  static const char16_t* const kTimingValues[] = {u"Start",  u"Anstieg", u"Impuls",  u"Dauer1",
                                                  u"Dauer2", u"Freq",    u"Abstieg", u"End"};
  const TEnableFunc& enabled = EnableFuncSlot();
  for (const char16_t* name : kTimingValues) {
    TBaseData* value = ACurrentData->GetData(QString::fromUtf16(name));
    if (!value) continue;
    // With no function installed, a timing value that merely exists counts as enabled.
    if (!enabled || enabled(value)) return false;
  }
  return true;
}

}  // namespace morv
