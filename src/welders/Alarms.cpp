/*
 * Grades dates against today by tables of day limits and turns the resulting level into an image
 * name or a print icon index. The tables are static objects handed out by reference, so the
 * settings code, the TWeldQuali accessors and ResetAlarmDays all work on the same numbers. While a
 * TAlarmPass lives, AlarmLevel takes the date from a thread-local variable instead of the clock.
 */
#include "welders/Alarms.h"

#include "framework/DateUtils.h"
#include "framework/Settings.h"
#include "welders/WelderData.h"

namespace morv {

namespace {
constexpr TAlarmDays kSixMonthDefaults{0, 14, 28};
constexpr TAlarmDays kValidCertDefaults{0, 14, 28};
constexpr TAlarmDays kOtherCertDefaults{0, 90, 180};

// The settings names of the tables, in the order passed, alarm, warning.
struct TAlarmSetting {
  // Holds the accessor, not the table, so a table is first built when it is used and not during
  // static initialization.
  TAlarmDays& (*table)();
  const char* names[3];
};
// Reading and writing both run over this list, which keeps each name tied to the same table entry.
const TAlarmSetting kSettings[] = {
    {&TWeldersAlarmUtils::SixMonthDays, {"ExtensionPassed", "ExtensionAlarm", "ExtensionWarning"}},
    {&TWeldersAlarmUtils::ValidCertDays, {"ApprovalPassed", "ApprovalAlarm", "ApprovalWarning"}},
    {&TWeldersAlarmUtils::OtherCertDays, {"OtherCertPassed", "OtherCertAlarm", "OtherCertWarning"}},
};

const QStringList& AlarmPath() {
  static const QStringList path = {QStringLiteral("Options"), QStringLiteral("WQOptions"), QStringLiteral("Alarm")};
  return path;
}

// Today's date while a pass runs on this thread, else invalid.
thread_local QDate g_passToday;

// A value outside the enumeration's first three falls back to entry 0, the passed limit, which
// keeps the array access in range for getters and setters alike.
size_t DayIndex(TAlarmDayType AType) {
  const auto i = static_cast<size_t>(AType);
  return i < 3 ? i : 0;
}
}  // namespace

// A valid date means a pass is already running on this thread; the inner one then neither reads
// nor clears it. A pass that runs past midnight keeps the date it began with.
TAlarmPass::TAlarmPass() : FOuter(!g_passToday.isValid()) {
  if (FOuter) g_passToday = Today();
}

TAlarmPass::~TAlarmPass() {
  if (FOuter) g_passToday = QDate();
}

TAlarmDays& TWeldersAlarmUtils::SixMonthDays() {
  static TAlarmDays days = kSixMonthDefaults;
  return days;
}

TAlarmDays& TWeldersAlarmUtils::ValidCertDays() {
  static TAlarmDays days = kValidCertDefaults;
  return days;
}

TAlarmDays& TWeldersAlarmUtils::OtherCertDays() {
  static TAlarmDays days = kOtherCertDefaults;
  return days;
}

// The limits are tested in the order passed, alarm, warning, so they should ascend. With 0, 14,
// 28, yesterday gives 4, today 3, today + 14 gives 2 and today + 28 gives 1: a date equal to a
// limit falls to the milder level.
int TWeldersAlarmUtils::AlarmLevel(const QDate& ADate, const TAlarmDays& ADays) {
  if (!ADate.isValid() || ADate <= ZeroDate()) return 0;
  const QDate today = g_passToday.isValid() ? g_passToday : Today();
  if (ADate < today.addDays(ADays[0])) return 4;  // passed
  if (ADate < today.addDays(ADays[1])) return 3;  // alarm
  if (ADate < today.addDays(ADays[2])) return 2;  // warning
  return 1;
}

QString TWeldersAlarmUtils::GetAlarmImageNameGUI(TWelderAlarmKind AKind, int ALevel) {
  static const char* const levels[] = {"None", "Green", "Yellow", "Red", "Alarm"};
  const char* kind = AKind == TWelderAlarmKind::ak6Month       ? "6M"
                     : AKind == TWelderAlarmKind::akValidation ? "Valid"
                                                               : "Merged";
  // The range is checked before indexing, so any other level gives "None".
  const char* level = ALevel >= 1 && ALevel <= 4 ? levels[ALevel] : levels[0];
  return QStringLiteral("Alarm_%1_%2").arg(QLatin1String(kind), QLatin1String(level));
}

int TWeldersAlarmUtils::GetAlarmImagePrintIndex(int ALevel) {
  switch (ALevel) {
    case 2:
      return 0;
    case 3:
      return 1;
    case 4:
      return 2;
    default:
      return -1;
  }
}

void TWeldersAlarmUtils::ReadAlarmSettings(const TXSettingsBase& ARoot) {
  const TXSettingsBase* node = &ARoot;
  for (const QString& name : AlarmPath())
    if (node) node = node->byNameWithNull(name);
  // When a node on the path is missing, all tables keep their present values.
  if (!node) return;
  for (const TAlarmSetting& s : kSettings)
    for (int i = 0; i < 3; ++i)
      if (const TXSettingsValue* v = node->ValueWithNull(QString::fromLatin1(s.names[i]))) {
        bool ok = false;
        const int days = v->S().trimmed().toInt(&ok);
        // Surrounding spaces are accepted, but "14d" or an empty text fails the conversion and
        // leaves the entry alone. Negative numbers are taken as they are.
        if (ok) s.table()[static_cast<size_t>(i)] = days;
      }
}

void TWeldersAlarmUtils::WriteAlarmSettings(TXSettingsBase& ARoot) {
  TXSettingsBase* node = ARoot.N(AlarmPath());
  if (!node) return;
  for (const TAlarmSetting& s : kSettings)
    for (int i = 0; i < 3; ++i) node->V(QString::fromLatin1(s.names[i]))->SetI(s.table()[static_cast<size_t>(i)]);
}

// ------------------------------------------------------------ the accessors of the qualification

int TWeldQuali::GetSixMonth_Days(TAlarmDayType AType) { return TWeldersAlarmUtils::SixMonthDays()[DayIndex(AType)]; }
// Despite the call on a qualification, this changes the process-wide table, so it affects every
// later grading that uses it. WriteAlarmSettings must run for the change to reach the settings.
void TWeldQuali::SetSixMonth_Days(TAlarmDayType AType, int ADays) {
  TWeldersAlarmUtils::SixMonthDays()[DayIndex(AType)] = ADays;
}
int TWeldQuali::GetValidCertDays(TAlarmDayType AType) { return TWeldersAlarmUtils::ValidCertDays()[DayIndex(AType)]; }
void TWeldQuali::SetValidCertDays(TAlarmDayType AType, int ADays) {
  TWeldersAlarmUtils::ValidCertDays()[DayIndex(AType)] = ADays;
}
int TWeldQuali::GetOtherCertDays(TAlarmDayType AType) { return TWeldersAlarmUtils::OtherCertDays()[DayIndex(AType)]; }
void TWeldQuali::SetOtherCertDays(TAlarmDayType AType, int ADays) {
  TWeldersAlarmUtils::OtherCertDays()[DayIndex(AType)] = ADays;
}

// Resets the tables in memory only; the settings keep their values until WriteAlarmSettings runs.
void TWeldQuali::ResetAlarmDays() {
  TWeldersAlarmUtils::SixMonthDays() = kSixMonthDefaults;
  TWeldersAlarmUtils::ValidCertDays() = kValidCertDefaults;
  TWeldersAlarmUtils::OtherCertDays() = kOtherCertDefaults;
}

}  // namespace morv
