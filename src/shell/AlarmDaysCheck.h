#pragma once
// The rule the options page holds the alarm days of the welder register to.
//
// Each group of alarm days (six-month confirmation, certificate validity,
// other certificates) grades a date as expired, alarm or warning from so many
// days before it. A negative count, or a warning that comes later than the
// alarm (or an alarm later than the expiry), would make a level never show:
// the page refuses such a group with a message and keeps the days stored
// before until it is corrected. The page's panel of the alarm days is built
// and saved beside the rule (AlarmDaysCheck.cpp), apart from the rest of the
// options page.

#include <array>

namespace morv {

// The field (0 expired, 1 alarm, 2 warning) of the first fault of ADays, -1
// when the group is taken: every count 0 or more, and expired <= alarm <= warning.
int AlarmDaysFault(const std::array<int, 3>& ADays);

}  // namespace morv
