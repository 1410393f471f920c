#pragma once
// Alarm levels of the welder register. Every date of a qualification (the
// six-month confirmation, the validity, the end of another certificate) is
// graded against today: 0 no date, 1 in time, 2 warning, 3 alarm, 4 passed.
// The day limits are three process-wide tables of three numbers (passed,
// alarm, warning) that the options read from and write to the settings
// ("Options" > "WQOptions" > "Alarm"); until then they hold the defaults.

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>

namespace morv {

class TXSettingsBase;

enum class TWelderAlarmKind : std::uint8_t { ak6Month, akValidation, akMerged };

using TAlarmDays = std::array<int, 3>;

// While one lives on a thread, the alarm levels read today's date once: a
// pass over the register grades two dates of every qualification, and
// reading the clock with its time zone for each cost more than the grading.
// Passes nest; the outermost one reads the date.
class TAlarmPass {
 public:
  TAlarmPass();
  ~TAlarmPass();
  TAlarmPass(const TAlarmPass&) = delete;
  TAlarmPass& operator=(const TAlarmPass&) = delete;

 private:
  bool FOuter;
};

class TWeldersAlarmUtils {
 public:
  // The tables (indexed by TAlarmDayType of welders/WelderData.h).
  static TAlarmDays& SixMonthDays();
  static TAlarmDays& ValidCertDays();
  static TAlarmDays& OtherCertDays();

  // The level of ADate with today's date: 0 for no date; else 4 before
  // today + passed, 3 before today + alarm, 2 before today + warning, else 1.
  static int AlarmLevel(const QDate& ADate, const TAlarmDays& ADays);

  // "Alarm_" + "6M" / "Valid" / "Merged" + "_" + "None" / "Green" /
  // "Yellow" / "Red" / "Alarm" (levels other than 1 to 4 give "None"). The
  // image service maps the name to its picture.
  static QString GetAlarmImageNameGUI(TWelderAlarmKind AKind, int ALevel);
  // The icon of a printout's alarm list: 2 → 0, 3 → 1, 4 → 2, else -1.
  static int GetAlarmImagePrintIndex(int ALevel);

  // The nine limits from "Options" > "WQOptions" > "Alarm" of ARoot; a
  // value that is missing or no number keeps the table's entry.
  static void ReadAlarmSettings(const TXSettingsBase& ARoot);
  // Writes the nine limits there (made when missing).
  static void WriteAlarmSettings(TXSettingsBase& ARoot);
};

}  // namespace morv
