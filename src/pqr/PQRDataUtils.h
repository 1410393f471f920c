#pragma once
// The validity of a PQR's ranges of approval, graded for the list and the
// printout.
//
// A range scope's ValidUntil is compared with today (framework/DateUtils.h,
// which tests pin): more than 42 days ahead, or no date at all, is fine;
// more than 21 days ahead is a warning; up to today an alarm; before today
// expired. The test-data scope (position 0) never carries a level.

namespace morv {

class TPQRScope;

enum TPQRWarningLevel { wlNone, wlWarning, wlAlarm, wlExpired, wlOK };

// The days ahead of ValidUntil from which a scope is fine, and from which
// it is no longer an alarm.
inline constexpr int kPQRWarningDays = 42;
inline constexpr int kPQRAlarmDays = 21;

// The level of the scope; wlNone for none and for the test-data scope.
TPQRWarningLevel GetWarningLevel(const TPQRScope* AScope);
// The index into the alarm images: wlWarning 0, wlAlarm 1, wlExpired 2,
// wlOK 3, wlNone 4 (no image).
int GetWarningImage(const TPQRScope* AScope);
int WarningImageOfLevel(TPQRWarningLevel ALevel);

}  // namespace morv
