#include "pqr/PQRDataUtils.h"

#include <cmath>

#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "pqr/PQRData.h"

namespace morv {

TPQRWarningLevel GetWarningLevel(const TPQRScope* AScope) {
  if (!AScope || AScope->Index() == 0) return wlNone;
  const TValueData* until = AScope->ValueD(QStringLiteral("ValidUntil"));
  const double d = until ? std::trunc(until->GetDate()) : 0;
  const double t = static_cast<double>(DayNumber(Today()));
  if (d == 0 || d > t + kPQRWarningDays) return wlOK;
  if (d > t + kPQRAlarmDays) return wlWarning;
  if (d >= t) return wlAlarm;
  return wlExpired;
}

int WarningImageOfLevel(TPQRWarningLevel ALevel) {
  switch (ALevel) {
    case wlWarning: return 0;
    case wlAlarm: return 1;
    case wlExpired: return 2;
    case wlOK: return 3;
    case wlNone: break;
  }
  return 4;
}

int GetWarningImage(const TPQRScope* AScope) { return WarningImageOfLevel(GetWarningLevel(AScope)); }

}  // namespace morv
