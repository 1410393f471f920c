// Validity, six-month confirmation, extension protocol and alarm levels of
// qualifications, welders and the register, with today pinned to
// 2026-06-15 (tests/support/test_main.cpp) and the en_GB date format.
#include <gtest/gtest.h>

#include "RegisterFixture.h"
#include "framework/DateUtils.h"
#include "framework/Settings.h"
#include "lang/Lingua.h"
#include "welders/Alarms.h"
#include "welders/QualiNorm.h"

using namespace morv;

namespace {

// Checks how dates, periods and alarm levels are worked out from what a qualification stores, and
// how they are gathered up into the welder and the register. Most tests run a table of rows over
// one welder and one qualification made by SetUp, writing inputs with Store or Set and reading the
// answer as text. Rows reuse the same objects, so each row has to overwrite the fields an earlier
// one filled. Expected dates follow one pattern: start date plus the period, less one day. The
// last tests compare values made on first use with those made at once, and hold a pass to one day
// while the clock moves.
class ValidityTest : public morvtest::RegisterFixture {
 protected:
  // The base fixture is set up first, since the welder is added to what it prepares. A null
  // qualification is a fatal failure here, and gtest then skips the test body, so the tests may
  // use quali without checking it.
  void SetUp() override {
    RegisterFixture::SetUp();
    welder = AddWelder();
    quali = AddQuali(welder);
    ASSERT_NE(quali, nullptr);
  }
  // A protocol entry of AType starting on AStart.
  TBaseData* AddProtocol(const char* AType, const QString& AStart) {
    TBaseData* entry = NewItem(quali->GetProtocolList());
    EXPECT_NE(entry, nullptr);
    Store(entry, "Type", QString::fromLatin1(AType));
    Store(entry, "StartDateOfExt", AStart);
    return entry;
  }
  // Dates are given relative to the pinned today so that a level follows from the number alone.
  // With today at 15/06/2026, Day(20) gives 05/07/2026 and Day(-3) gives 12/06/2026.
  static QString Day(int ADays) { return DateToStr(Today().addDays(ADays)); }
  // The computed values ANames of a node that made them on first use give
  // the text, save flag and copy flag of those of a node that made them at once.
  template <size_t N>
  static void ExpectSameComputed(const TBaseData* ALazy, const TBaseData* AEager, const char* const (&ANames)[N]) {
    // The array comes in by reference, so its length is deduced and a caller can extend its list
    // of names freely. ASSERT leaves this helper at the first missing value, but the calling test
    // goes on.
    for (const char* name : ANames) {
      // Asking through ValueD is what makes a waiting value, so its getter and flags must be in
      // place by the time the three comparisons read them.
      const TValueData* lazyV = ALazy->ValueD(QString::fromLatin1(name));
      const TValueData* eagerV = AEager->ValueD(QString::fromLatin1(name));
      ASSERT_NE(lazyV, nullptr) << name;
      ASSERT_NE(eagerV, nullptr) << name;
      EXPECT_EQ(lazyV->GetS(), eagerV->GetS()) << name;
      EXPECT_EQ(lazyV->XMLSave(), eagerV->XMLSave()) << name;
      EXPECT_EQ(lazyV->CanAssign(), eagerV->CanAssign()) << name;
    }
  }

  TWelder* welder = nullptr;
  TWeldQuali* quali = nullptr;
};

}  // namespace

TEST_F(ValidityTest, ValidRangeAndBaseFollowTheNorm) {
  struct Case {
    const char* norm;
    const char* validRange;
    const char* base;
    const char* welderType;
  } cases[] = {
      {"EN 287-1", "vawqsQualiExtension287-1_2Y", "", "W"},
      {"ISO 9606-1", "vawqsQualiExtension9606-1_3Y", "", "W"},
      {"ISO 9606-2", "vawqsQualiExtension9606-2_2Y", "", "W"},
      {"ISO 9606-3", "vawqsQualiExtension9606-3_2Y", "", "W"},
      {"ISO 9606-4", "vawqsQualiExtension9606-4_2Y", "", "W"},
      {"ISO 9606-5", "vawqsQualiExtension9606-5_3Y", "", "W"},
      {"ISO 9606-6", "vawqsQualiExtension9606-6_3Y", "", "W"},
      {"ISO 14732", "vawqsQualiExtension14732_6Y", "vawqsQualiBase1473201", "O"},
      {"EN 1418", "vawqsQualiExtension1418_2Y", "vawqsQualiBase141801", "O"},
      {"ASME Sect. IX", "", "", "W"},
      {"AWSD1120", "", "", "W"},
      {"DVS 2212-1", "", "", "X"},
      {"", "", "", "X"},
  };
  // An old base is stored first so that the opening row, which expects an empty one, shows that
  // setting the norm clears it.
  Store(quali, "QBase", QStringLiteral("old"));
  for (const Case& c : cases) {
    // Set is what lets the norm carry its period and base along. The rows share one qualification,
    // so "ASME Sect. IX" after "EN 1418" also proves that the earlier period and base are taken
    // away again.
    Set(quali, "ProofNorm", QString::fromUtf8(c.norm));
    EXPECT_EQ(Text(quali, "ValidRange"), QString::fromLatin1(c.validRange)) << c.norm;
    EXPECT_EQ(Text(quali, "QBase"), QString::fromLatin1(c.base)) << c.norm;
    // the stored type is empty: the norm decides
    EXPECT_EQ(Text(quali, "WelderType"), QString::fromLatin1(c.welderType)) << c.norm;
  }
  // no norm text and no stored type: "X", and the world norm with it
  EXPECT_EQ(quali->GetWorldNorm(), QStringLiteral("X"));
  // The last row left the norm empty, so the stored "O" now decides the type, and the world norm
  // moves from "X" to "E".
  Store(quali, "WelderType", QStringLiteral("O"));
  EXPECT_EQ(quali->GetWorldNorm(), QStringLiteral("E"));
}

TEST_F(ValidityTest, DatesOfAQualification) {
  // Six months from 15/03/2024 is 15/09/2024, less one day 14/09/2024. Three years give 14/03/2027
  // in the same way. The next period counts from that end date and loses a day again, hence
  // 13/03/2030.
  Set(quali, "ExamDate", QStringLiteral("15/03/2024"));
  EXPECT_EQ(Text(quali, "SixMonth"), QStringLiteral("14/09/2024"));
  EXPECT_EQ(Text(quali, "ValidUntil"), QStringLiteral("14/03/2027"));
  EXPECT_EQ(Text(quali, "ValidUntilNext"), QStringLiteral("13/03/2030"));

  // a confirmation moves the six-month date only
  AddProtocol("ExtSixMonth", QStringLiteral("15/09/2024"));
  // The six months now run from the entry's start: 15/09/2024 plus six months is 15/03/2025, less
  // one day 14/03/2025.
  EXPECT_EQ(Text(quali, "SixMonth"), QStringLiteral("14/03/2025"));
  EXPECT_EQ(Text(quali, "ValidUntil"), QStringLiteral("14/03/2027"));
  // a prolongation: the validity from it, and the six months from the last entry
  TBaseData* validity = AddProtocol("ExtValidity", QStringLiteral("15/03/2027"));
  EXPECT_EQ(Text(quali, "ValidUntil"), QStringLiteral("14/03/2030"));
  EXPECT_EQ(Text(quali, "SixMonth"), QStringLiteral("14/09/2027"));
  EXPECT_EQ(Text(validity, "DateValidUntil"), QStringLiteral("14/03/2030"));
  // Each entry's own end date depends on its type and start. The first entry is a six-month
  // confirmation and keeps 14/03/2025, although a later entry has moved the qualification's dates
  // on.
  EXPECT_EQ(Text(quali->GetProtocolList()->ItemData(0), "DateValidUntil"), QStringLiteral("14/03/2025"));
  // A type that is neither of the two extensions has no period, so the entry shows no end date
  // even though its start is still stored.
  Store(validity, "Type", QStringLiteral("Other"));
  EXPECT_EQ(Text(validity, "DateValidUntil"), QString());
}

TEST_F(ValidityTest, StoredDatesAndMonthEnds) {
  struct Case {
    const char* examDate;
    const char* storedSixMonth;
    const char* sixMonth;
  } cases[] = {
      {"31/08/2024", "", "27/02/2025"},
      {"31/08/2023", "", "28/02/2024"},  // leap year: 29 February less one day
      {"30/09/2025", "", "29/03/2026"},
      {"15/03/2024", "01/06/2024", "01/06/2024"},  // stored: as it stands
      {"", "", ""},                                // no date shows empty
      {"no date", "", ""},
      {"30/12/1899", "", ""},  // the zero date is no date
  };
  // The month is added before the day is taken off, and a day the target month lacks becomes its
  // last one: 31/08/2024 plus six months is 28/02/2025, less one day 27/02/2025.
  for (const Case& c : cases) {
    // Written in every row, also when empty. Otherwise the 01/06/2024 of the fourth row would
    // still answer for the rows without a usable exam date.
    Store(quali, "SixMonth", QString::fromLatin1(c.storedSixMonth));
    Store(quali, "ExamDate", QString::fromLatin1(c.examDate));
    EXPECT_EQ(Text(quali, "SixMonth"), QString::fromLatin1(c.sixMonth)) << c.examDate;
  }
  // once a protocol entry exists, the stored date counts no more
  Store(quali, "SixMonth", QStringLiteral("01/06/2024"));
  AddProtocol("ExtValidity", QStringLiteral("01/01/2025"));
  // Six months from the entry's start on 01/01/2025, less one day. The stored 01/06/2024 would
  // have shown here if it still counted.
  EXPECT_EQ(Text(quali, "SixMonth"), QStringLiteral("30/06/2025"));
  // an unknown period gives no validity date, and no next one
  Store(quali, "ValidRange", QString());
  // The protocol entry still supplies a start date, so the empty answer comes from the missing
  // period alone. The next date builds on this one and is empty with it.
  EXPECT_EQ(Text(quali, "ValidUntil"), QString());
  EXPECT_EQ(Text(quali, "ValidUntilNext"), QString());
}

TEST_F(ValidityTest, OtherCertificateFallsBackOnStoredDates) {
  struct Case {
    const char* other;
    const char* sixMonth;
    const char* validUntil;
    const char* expected;
  } cases[] = {
      {"01/02/2027", "01/03/2027", "01/04/2027", "01/02/2027"},
      {"", "01/03/2027", "01/04/2027", "01/03/2027"},
      {"", "", "01/04/2027", "01/04/2027"},
      {"", "", "", ""},
      {"garbage", "", "", ""},
  };
  // The first date present wins, in the order other certificate, six-month date, validity. A text
  // that is no date yields nothing, and with the other two empty the answer is empty.
  for (const Case& c : cases) {
    Store(quali, "OtherCertUntil", QString::fromLatin1(c.other));
    Store(quali, "SixMonth", QString::fromLatin1(c.sixMonth));
    Store(quali, "ValidUntil", QString::fromLatin1(c.validUntil));
    EXPECT_EQ(Text(quali, "OtherCertUntil"), QString::fromLatin1(c.expected)) << c.other << c.sixMonth;
  }
  // entering another certificate's date drops the stored ISO dates silently
  Store(quali, "SixMonth", QStringLiteral("01/03/2027"));
  Set(quali, "OtherCertUntil", QStringLiteral("01/05/2027"));
  // The stored text is read, not the shown one, because an empty six-month date can still be
  // answered by calculation.
  EXPECT_TRUE(quali->ValueD(QStringLiteral("SixMonth"))->StoredText().isEmpty());
  // emptying the exam date empties the stored dates
  Store(quali, "ValidUntil", QStringLiteral("01/04/2027"));
  // A real date is entered first, so that the next line takes the exam date from filled to empty.
  Set(quali, "ExamDate", QStringLiteral("01/01/2026"));
  Set(quali, "ExamDate", QString());
  EXPECT_TRUE(quali->ValueD(QStringLiteral("ValidUntil"))->StoredText().isEmpty());
}

TEST_F(ValidityTest, AlarmLevelsAroundEachThreshold) {
  struct Case {
    int days;
    int sixMonth;  // 0/14/28
    int other;     // 0/90/180
  } cases[] = {
      {-1, 4, 4}, {0, 3, 3}, {13, 3, 3}, {14, 2, 3}, {27, 2, 3}, {28, 1, 3},
      {89, 1, 3}, {90, 1, 2}, {100, 1, 2}, {179, 1, 2}, {180, 1, 1},
  };
  // The rows sit on both sides of each limit. A limit's own day belongs to the milder level: with
  // 0/14/28, day 13 gives 3 and day 14 gives 2, while a date before today gives 4. The 0/90/180
  // limits are checked directly through AlarmLevel, without a qualification.
  for (const Case& c : cases) {
    Store(quali, "SixMonth", Day(c.days));
    EXPECT_EQ(Text(quali, "AlertSixM"), QString::number(c.sixMonth)) << c.days;
    EXPECT_EQ(TWeldersAlarmUtils::AlarmLevel(Today().addDays(c.days), TWeldersAlarmUtils::OtherCertDays()), c.other)
        << c.days;
  }
  // With no date to grade the level is 0, which differs from 1, the level of a date that is still
  // far off.
  Store(quali, "SixMonth", QString());
  EXPECT_EQ(Text(quali, "AlertSixM"), QStringLiteral("0"));

  // the validity of ISO, another certificate of type "X", and ASME
  Store(quali, "ValidUntil", Day(20));
  EXPECT_EQ(Text(quali, "AlertValid"), QStringLiteral("2"));
  Store(quali, "WelderType", QStringLiteral("X"));
  Store(quali, "OtherCertUntil", Day(100));
  // A type "X" is graded by its other certificate's date and limits: 100 days lies between 90 and
  // 180 and gives 2, whereas the 28-day limit would have given 1.
  EXPECT_EQ(Text(quali, "AlertValid"), QStringLiteral("2"));
  EXPECT_EQ(Text(quali, "AlertSixM"), QStringLiteral("0"));
  Store(quali, "WelderType", QString());
  Store(quali, "EA", QStringLiteral("A"));
  Store(quali, "ValidUntil", Day(-5));
  // The validity ended five days ago, yet the level stays 0, because with "A" the validity date
  // raises no alarm.
  EXPECT_EQ(Text(quali, "AlertValid"), QStringLiteral("0"));

  // other limits from the settings
  TXSettingsBase settings(QStringLiteral("Settings"));
  settings.N({QStringLiteral("Options"), QStringLiteral("WQOptions"), QStringLiteral("Alarm")})
      ->V(QStringLiteral("ExtensionWarning"))
      ->SetS(QStringLiteral("60"));
  TWeldersAlarmUtils::ReadAlarmSettings(settings);
  EXPECT_EQ(TWeldQuali::GetSixMonth_Days(TAlarmDayType::daysWarning), 60);
  // The settings held a warning limit but no alarm limit, so the alarm limit keeps its 14 days.
  EXPECT_EQ(TWeldQuali::GetSixMonth_Days(TAlarmDayType::daysAlarm), 14);
  Store(quali, "EA", QStringLiteral("E"));
  // Forty days separates the two limits: under the new 60 it is a warning, level 2, and under the
  // former 28 it would have been level 1.
  Store(quali, "SixMonth", Day(40));
  EXPECT_EQ(Text(quali, "AlertSixM"), QStringLiteral("2"));
}

TEST_F(ValidityTest, AlarmSettingsRoundTrip) {
  TWeldQuali::SetValidCertDays(TAlarmDayType::daysPassed, 3);
  TWeldQuali::SetOtherCertDays(TAlarmDayType::daysWarning, 365);
  TXSettingsBase settings(QStringLiteral("Settings"));
  TWeldersAlarmUtils::WriteAlarmSettings(settings);
  const TXSettingsBase* alarm =
      settings.N({QStringLiteral("Options"), QStringLiteral("WQOptions"), QStringLiteral("Alarm")});
  ASSERT_NE(alarm, nullptr);
  // Nine values are three limits (passed, alarm, warning) for each of three kinds of date. Limits
  // nobody changed are written too, as "ExtensionAlarm" with its 14 shows.
  EXPECT_EQ(alarm->GetValueCount(), 9);
  EXPECT_EQ(alarm->ValueWithNull(QStringLiteral("ApprovalPassed"))->S(), QStringLiteral("3"));
  EXPECT_EQ(alarm->ValueWithNull(QStringLiteral("OtherCertWarning"))->S(), QStringLiteral("365"));
  EXPECT_EQ(alarm->ValueWithNull(QStringLiteral("ExtensionAlarm"))->S(), QStringLiteral("14"));
  // The limits go back to their defaults before reading, so the 3 and the 365 found afterwards can
  // have come from the settings alone.
  TWeldQuali::ResetAlarmDays();
  // a value that is no number keeps the table's entry
  settings.N({QStringLiteral("Options"), QStringLiteral("WQOptions"), QStringLiteral("Alarm")})
      ->V(QStringLiteral("ApprovalAlarm"))
      ->SetS(QStringLiteral("soon"));
  TWeldersAlarmUtils::ReadAlarmSettings(settings);
  EXPECT_EQ(TWeldQuali::GetValidCertDays(TAlarmDayType::daysPassed), 3);
  EXPECT_EQ(TWeldQuali::GetValidCertDays(TAlarmDayType::daysAlarm), 14);
  EXPECT_EQ(TWeldQuali::GetOtherCertDays(TAlarmDayType::daysWarning), 365);
}

TEST_F(ValidityTest, WelderAndRegisterTakeTheActiveMaximum) {
  // the welder's second, inactive qualification is passed; an operator
  // qualification warns
  Store(quali, "SixMonth", Day(20));  // 2
  TWeldQuali* inactive = AddQuali(welder);
  Store(inactive, "SixMonth", Day(-3));  // 4, but inactive
  Store(inactive, "State", QStringLiteral("0"));
  // The norm makes this an operator qualification, so its levels must show under the operator's
  // alarm and stay out of the welder's.
  TWeldQuali* op = AddQuali(welder, QStringLiteral("ISO 14732"));
  Store(op, "SixMonth", Day(5));  // 3
  Store(op, "ValidUntil", Day(-1));
  // The active welder qualification gives 2. The operator's level is 3, from its six-month date,
  // although its validity has passed; that 4 appears under "AlertValid" and so reaches the
  // register. If the inactive qualification counted, "AlertWelder" and "AlertSixM" would be 4.
  EXPECT_EQ(Text(welder, "AlertWelder"), QStringLiteral("2"));
  EXPECT_EQ(Text(welder, "AlertOperator"), QStringLiteral("3"));
  EXPECT_EQ(Text(welder, "AlertSixM"), QStringLiteral("3"));
  EXPECT_EQ(Text(welder, "AlertValid"), QStringLiteral("4"));
  EXPECT_EQ(reg->GetAlarmValue(), QStringLiteral("4"));

  // an inactive welder does not count; a welder without active
  // qualifications has no alarm
  Store(welder, "State", QStringLiteral("0"));
  EXPECT_EQ(reg->GetAlarmValue(), QStringLiteral("0"));
  TWelder* other = AddWelder(QStringLiteral("Lee"));
  TWeldQuali* q = AddQuali(other);
  Store(q, "State", QStringLiteral("0"));
  Store(q, "SixMonth", Day(-3));
  for (const char* name : {"AlertWelder", "AlertOperator", "AlertSixM", "AlertValid"})
    EXPECT_EQ(Text(other, name), QStringLiteral("0")) << name;
  EXPECT_EQ(reg->GetAlarmValue(), QStringLiteral("0"));
}

TEST_F(ValidityTest, CheckAlarmWritesAndCopyingLeavesAlarmsOut) {
  Store(quali, "SixMonth", Day(-2));
  welder->CheckAlarm();
  // The stored text is compared because the shown one is calculated on asking and would read "4"
  // without CheckAlarm having written anything.
  EXPECT_EQ(welder->ValueD(QStringLiteral("AlertSixM"))->StoredText(), QStringLiteral("4"));
  EXPECT_FALSE(welder->ValueD(QStringLiteral("AlertSixM"))->CanAssign());
  EXPECT_FALSE(quali->ValueD(QStringLiteral("AlertValid"))->CanAssign());
}

TEST_F(ValidityTest, ExtensionsAdmitted) {
  struct Case {
    const char* ea;
    const char* welderType;
    const char* range;
    bool sixMonth;
    bool validity;
  } cases[] = {
      {"E", "", "vawqsQualiExtension9606-2_2Y", true, true},
      {"E", "", "vawqsQualiExtension9606-1_3Y", true, false},
      {"E", "", "vawqsqualiextension9606-1_3y", true, false},  // case ignored
      {"E", "", "vawqsQualiExtension9606-1_6M", false, true},
      {"E", "", "vawqsQualiExtension14732_6Y", true, false},
      {"E", "", "vawqsQualiExtension14732_6M", false, true},
      {"E", "", "", false, false},
      {"A", "", "", true, false},
      {"W", "", "vawqsQualiExtension9606-2_2Y", true, false},
      {"E", "X", "vawqsQualiExtension9606-2_2Y", false, false},
  };
  // With "E" the period decides: in these rows two years admit both extensions, three or six years
  // the six-month confirmation, six months the validity extension, and no period neither. "A"
  // admits the confirmation even without a period, "W" narrows the two-year row to it, and type
  // "X" refuses both.
  for (const Case& c : cases) {
    Store(quali, "EA", QString::fromLatin1(c.ea));
    Store(quali, "WelderType", QString::fromLatin1(c.welderType));
    Store(quali, "ValidRange", QString::fromLatin1(c.range));
    EXPECT_EQ(quali->isExtensionAllowed(QStringLiteral("ExtSixMonth")), c.sixMonth) << c.ea << c.range;
    EXPECT_EQ(quali->isExtensionAllowed(QStringLiteral("ExtValidity")), c.validity) << c.ea << c.range;
    EXPECT_FALSE(quali->isExtensionAllowed(QStringLiteral("Other")));
  }
}

TEST(ValidityRules, RangeTextsPeriodsAndIcons) {
  struct Case {
    const char* code;
    const char* textID;
    const char* letter;
    int months;
  } cases[] = {
      {"vawqsQualiExtension9606-1_3Y", "xlT_3Y", "a", 36}, {"vawqsQualiExtension9606-1_2Y", "xlT_2Y", "b", 24},
      {"vawqsQualiExtension9606-1_6M", "xlT_6M", "c", 6},  {"vawqsQualiExtension9606-2_2Y", "xlT_2Y", "", 24},
      {"vawqsQualiExtension14732_6Y", "xlT_6Y", "", 72},   {"Range_6M", "xlT_6M", "", 6},
      {"vawqsQualiExtension9606-1", "", "", 0},            {"", "", "", 0},
  };
  // The period is read from the ending, so "Range_6M" works without a norm in it, while
  // "vawqsQualiExtension9606-1" without an ending has none. The letter also needs the norm: 9606-1
  // has one for its two years, 9606-2 does not.
  for (const Case& c : cases) {
    const TMorvRangeValues r = TMorvQualiNormUtils::GetRangeText(QString::fromLatin1(c.code), QStringLiteral("en"));
    EXPECT_EQ(r.Letter, QString::fromLatin1(c.letter)) << c.code;
    EXPECT_EQ(r.YearsText,
              *c.textID ? Lingua().TextN(QString::fromLatin1(c.textID), QStringLiteral("en")) : QString())
        << c.code;
    // Declared inside the loop so that each row starts from a null date, which must still be null
    // when the code has no period. For six months, 31/01/2024 becomes 31/07/2024, less one day
    // 30/07/2024.
    QDate end;
    EXPECT_EQ(TMorvQualiNormUtils::CalcFinalDate(QDate(2024, 1, 31), QString::fromLatin1(c.code), end), c.months > 0);
    EXPECT_EQ(end, c.months ? QDate(2024, 1, 31).addMonths(c.months).addDays(-1) : QDate()) << c.code;
  }
  QDate end;
  // A known period is not enough: an invalid start date is refused as well.
  EXPECT_FALSE(TMorvQualiNormUtils::CalcFinalDate(QDate(), QStringLiteral("Range_6M"), end));

  EXPECT_EQ(TWeldersAlarmUtils::GetAlarmImageNameGUI(TWelderAlarmKind::ak6Month, 1), QStringLiteral("Alarm_6M_Green"));
  EXPECT_EQ(TWeldersAlarmUtils::GetAlarmImageNameGUI(TWelderAlarmKind::akValidation, 4),
            QStringLiteral("Alarm_Valid_Alarm"));
  // A level outside the known ones, here 7, falls back to the "None" picture.
  EXPECT_EQ(TWeldersAlarmUtils::GetAlarmImageNameGUI(TWelderAlarmKind::akMerged, 7), QStringLiteral("Alarm_Merged_None"));
  // Printing has pictures for levels 2, 3 and 4 alone, at indexes 0, 1 and 2. Every other level
  // tried gives -1, including 5, which lies past the last one.
  const int print[] = {-1, -1, 0, 1, 2, -1};
  for (int level = 0; level < 6; ++level) EXPECT_EQ(TWeldersAlarmUtils::GetAlarmImagePrintIndex(level), print[level]);
}

// The computed values of a qualification whose catalogue values are made on
// first use get their getters and flags when they are made, as those of a
// qualification that made every value at once.
TEST_F(ValidityTest, ComputedValuesMadeOnFirstUseAnswerAsThoseMadeAtOnce) {
  TDataCreater::SetValuesOnFirstUse(false);
  TWeldQuali* eager = AddQuali(welder);
  // Switched back before the ASSERT, which would leave the test on failure and skip it. The
  // setting is shared by everything made afterwards, not tied to one qualification.
  TDataCreater::SetValuesOnFirstUse(true);
  ASSERT_NE(eager, nullptr);
  // Both get the same inputs before any computed value is compared. "Filtered" is set so that
  // "Visible" has to turn false, which is checked further down.
  for (TWeldQuali* q : {quali, eager}) {
    Set(q, "ExamDate", QStringLiteral("15/03/2024"));
    Store(q, "Filtered", QStringLiteral("1"));
  }
  const char* const names[] = {"WelderType", "CertificateCaption", "SixMonth",  "ValidUntil", "OtherCertUntil",
                         "ValidUntilNext", "AlertSixM",        "AlertValid", "Visible"};
  ExpectSameComputed(quali, eager, names);
  for (const char* type : {"T", "R", "C"}) {
    TBaseData* lazyScope = quali->GetWQScopes()->byType(QString::fromLatin1(type));
    TBaseData* eagerScope = eager->GetWQScopes()->byType(QString::fromLatin1(type));
    ASSERT_NE(lazyScope, nullptr) << type;
    ASSERT_NE(eagerScope, nullptr) << type;
    EXPECT_EQ(Text(lazyScope, "wqsCaption"), Text(eagerScope, "wqsCaption")) << type;
    EXPECT_FALSE(lazyScope->ValueD(QStringLiteral("wqsCaption"))->XMLSave()) << type;
  }
  EXPECT_EQ(Text(quali->GetWQScopes()->byType(QStringLiteral("C")), "wqsCaption"), QStringLiteral("vawqsCalced"));
  EXPECT_EQ(Text(quali, "ValidUntil"), QStringLiteral("14/03/2027"));
  EXPECT_EQ(Text(quali, "Visible"), Text(eager, "Visible"));
  EXPECT_FALSE(quali->ValueD(QStringLiteral("Visible"))->GetAsBoolean());
  EXPECT_FALSE(quali->ValueD(QStringLiteral("CertificateCaption"))->XMLSave());
}

// The welder's computed values (alarm levels, full name, birth line) made on
// first use answer as those of a welder that made every value at once, and
// a welder nobody asked has not made them.
TEST_F(ValidityTest, WelderValuesMadeOnFirstUseAnswerAsThoseMadeAtOnce) {
  TDataCreater::SetValuesOnFirstUse(false);
  TWelder* eager = AddWelder(QStringLiteral("Kim"));
  TWeldQuali* eagerQuali = eager ? AddQuali(eager) : nullptr;
  TDataCreater::SetValuesOnFirstUse(true);
  ASSERT_NE(eagerQuali, nullptr);
  // Made after the switch is back and never asked for anything, so it shows what a new welder
  // holds by itself.
  TWelder* untouched = AddWelder(QStringLiteral("Lee"));
  ASSERT_NE(untouched, nullptr);
  const char* const names[] = {"AlertWelder", "AlertOperator", "AlertSixM", "AlertValid", "FullName", "FullBirth"};
  for (const char* name : names) {
    bool made = false;
    // MadeChildren lists what exists already. Looking the names up with ValueD would make the
    // values and spoil the check.
    for (const TBaseData* child : untouched->MadeChildren()) made = made || child->GetDataName() == QLatin1String(name);
    EXPECT_FALSE(made) << name;
  }
  for (TWelder* w : {welder, eager}) {
    Store(w, "SurName", QStringLiteral("Ana"));
    Store(w, "Birthday", QStringLiteral("03/04/1990"));
    Store(w, "Birthplace", QStringLiteral("Turku"));
  }
  for (TWeldQuali* q : {quali, eagerQuali}) {
    Store(q, "SixMonth", Day(10));
    Set(q, "ExamDate", QStringLiteral("15/03/2024"));
  }
  ExpectSameComputed(welder, eager, names);
  // The stored date ten days ahead gives 3. Six months from the exam date would have ended on
  // 14/09/2024 and given 4, so the stored date takes precedence.
  EXPECT_EQ(Text(welder, "AlertSixM"), QStringLiteral("3"));
  // What is stored as "SurName" comes after the comma, behind the welder's name.
  EXPECT_EQ(Text(welder, "FullName"), QStringLiteral("Kim, Ana"));
  EXPECT_EQ(Text(welder, "FullBirth"), QStringLiteral("03/04/1990, Turku"));
}

// A pass over the register reads today's date once: a clock that moves on
// during the pass grades every date of it against the day it began, and the
// next pass sees the new day.
TEST_F(ValidityTest, AnAlarmPassGradesAgainstTheDayItBegan) {
  // Tomorrow is chosen because the level changes once the clock moves on: one day ahead is level
  // 3, but five days later the date lies four days back, level 4.
  Store(quali, "SixMonth", Day(1));
  const QDate today = Today();
  int during = 0;
  {
    // The pass lasts as long as this object, so the braces around it mark where the held day
    // begins and ends.
    const TAlarmPass pass;
    EXPECT_EQ(quali->AlertSixM(), 3);
    SetTodayForTests(today.addDays(5), QTime(10, 0));
    during = quali->AlertSixM();
    {
      const TAlarmPass inner;  // a nested pass keeps the outer one's day
      EXPECT_EQ(quali->AlertSixM(), 3);
    }
  }
  // Asked after the pass has ended, so it reads the moved clock and gives 4.
  const int after = quali->AlertSixM();
  // The pinned day is put back before the two results are checked, so the shifted clock is not
  // left behind whatever they turn out to be.
  SetTodayForTests(today, QTime(10, 0));
  EXPECT_EQ(during, 3);
  EXPECT_EQ(after, 4);
}
