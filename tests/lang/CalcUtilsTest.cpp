// Arithmetic on number texts under a "." and a "," locale: every number
// text of a case is written with "." and turned into the locale's form.
#include <gtest/gtest.h>

#include <QAnyStringView>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "framework/NumberUtils.h"
#include "lang/calc/CalcUtils.h"
#include "support/TestSupport.h"

using namespace morv;

namespace {

// The name and sep must agree: the code under test takes the separator from the locale, while the
// tests build inputs and expected texts with sep.
struct LocaleCase {
  const char* name;
  QChar sep;
};
const LocaleCase kLocales[] = {{"en_GB", u'.'}, {"de_DE", u','}};

// A text of the test table in the locale's number format.
QString L(const char* AText, QChar ASep) {
  // Each "." is exchanged, so a text with two numbers is turned whole: "2.5-3.5" becomes
  // "2,5-3,5".
  QString s = QString::fromUtf8(AText);
  if (ASep != u'.') s.replace(u'.', ASep);
  return s;
}

}  // namespace

TEST(CalcUtils, RangeTextsInBothNumberFormats) {
  struct Case {
    const char* text;
    // Bounds come out in ascending order and without a sign: "12-10" gives 10 and 12, "-5" gives
    // 5. A third number is ignored, so "1-2-3" gives 1 and 2.
    double min, max;
    bool found;
  } cases[] = {
      {"10-12", 10, 12, true}, {"12-10", 10, 12, true}, {"10 - 12", 10, 12, true}, {"10/12", 10, 12, true},
      {"15", 15, 15, true},    {"", 0, 0, false},       {"n/a", 0, 0, false},      {"1-2-3", 1, 2, true},
      {"-5", 5, 5, true},      {"20 A", 20, 20, true},  {"2.5-3.5", 2.5, 3.5, true},
  };
  for (const LocaleCase& loc : kLocales) {
    morvtest::LocaleGuard guard(QString::fromLatin1(loc.name));
    for (const Case& c : cases) {
      // Started at -1, which no case expects, so that a call leaving a bound unwritten fails,
      // above all for "" and "n/a", where 0 is due.
      double lo = -1, hi = -1;
      const QString text = L(c.text, loc.sep);
      EXPECT_EQ(TMorvCalcUtils::GetMinMaxValues(text, lo, hi), c.found) << loc.name << " " << c.text;
      EXPECT_DOUBLE_EQ(lo, c.min) << loc.name << " " << c.text;
      EXPECT_DOUBLE_EQ(hi, c.max) << loc.name << " " << c.text;
    }
  }
  double lo = 0, hi = 0;
  {
    // The braces end this guard before the de_DE one below is made.
    morvtest::LocaleGuard guard(QStringLiteral("en_GB"));
    TMorvCalcUtils::GetMinMaxValues(QStringLiteral("ca. 20"), lo, hi);  // the lone "." reads 0
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 20);
  }
  morvtest::LocaleGuard guard(QStringLiteral("de_DE"));
  TMorvCalcUtils::GetMinMaxValues(QStringLiteral("2.5-3.5"), lo, hi);  // "." separates under ","
  // Under "," the dot ends a run as a letter would: the runs are 2, 5, 3 and 5, and the first two
  // give the bounds.
  EXPECT_EQ(lo, 2);
  EXPECT_EQ(hi, 5);
  TMorvCalcUtils::GetMinMaxValues(QStringLiteral("2.5-3.5"), u'.', lo, hi);  // the caller's separator holds
  EXPECT_EQ(lo, 2.5);
  EXPECT_EQ(hi, 3.5);
  TMorvMinMax record(QStringLiteral("%g"));
  EXPECT_FALSE(TMorvCalcUtils::GetMinMaxValues(QString(), record));
  EXPECT_TRUE(record.Valid());  // the record form stores 0 and 0
  // The "%g" given to the constructor would write "0"; the three places show that the call put
  // "%.3f" back. Equal bounds are written once, not as "0,000 - 0,000".
  EXPECT_EQ(record.toString(), QStringLiteral("0,000"));
}

TEST(CalcUtils, RangeRecordsCollectAndWrite) {
  for (const LocaleCase& loc : kLocales) {
    morvtest::LocaleGuard guard(QString::fromLatin1(loc.name));
    TMorvMinMax range;
    EXPECT_FALSE(range.Valid());
    EXPECT_EQ(range.toString(), QString());
    EXPECT_EQ(range.toStringMin(), QString());
    TMorvMinMax one, two;
    TMorvCalcUtils::GetMinMaxValues(QStringLiteral("24"), one);
    TMorvCalcUtils::GetMinMaxValues(QStringLiteral("26-28"), two);
    // AddMinMax widens the range: 24 to 24 joined with 26 to 28 gives 24 to 28. The first call
    // must take the bounds over as they are; if the empty record counted as 0, the minimum would
    // stay 0.
    range.AddMinMax(one);
    range.AddMinMax(two);
    EXPECT_TRUE(range.Valid());
    EXPECT_EQ(range.toString(), L("24.000 - 28.000", loc.sep)) << loc.name;
    EXPECT_EQ(range.toStringMax(), L("28.000", loc.sep));
    // The format is applied when the text is asked for, so a change also affects bounds already
    // collected. No decimals are written here, hence no L around the expected text.
    range.FOutputFormat = QStringLiteral("%g");
    EXPECT_EQ(range.toString(), QStringLiteral("24 - 28"));
    TMorvMinMax five(QStringLiteral("%.1f"));
    TMorvCalcUtils::GetMinMaxValues(L("5.25", loc.sep), five);  // the record form resets the format
    EXPECT_EQ(five.toString(), L("5.250", loc.sep));
    five.ClearMinMax();
    EXPECT_FALSE(five.Valid());
    // Clear drops the format along with the bounds, so the "%g" set above is gone.
    range.Clear();
    EXPECT_EQ(range.FOutputFormat, QStringLiteral("%.3f"));
    EXPECT_FALSE(range.Valid());
  }
  TMorvMinMax odd(QStringLiteral("%s%s"));  // not a number format: written as "%.3f"
  odd.Min = odd.Max = 1;
  EXPECT_EQ(odd.toString(), QStringLiteral("1.000"));
}

TEST(CalcUtils, ProductsQuotientsMinimaAndAreas) {
  using U = TMorvCalcUtils;
  struct Case {
    const char* what;
    // A plain function pointer, which the lambdas fit because they capture nothing; the separator
    // comes in as an argument, so one table serves both locales. The last argument of the first
    // Divi case is a factor: 250 / 90 * 6 is 16.666..., written "16.67" with two places.
    QString (*op)(const char*, const char*, QChar);
    const char* a;
    const char* b;
    // The places are an upper limit, so 2.5 * 3 is "7.5", not "7.50"; a tie goes up, so 0.25 at
    // one place is "0.3". Empty means no result, as for "x", a zero divisor or a diameter of 0 or
    // less. Min passes over an empty operand, but "n/a" leaves it without a result.
    const char* expected;
  } cases[] = {
      {"Multi", [](const char* a, const char* b, QChar s) { return U::Multi(L(a, s), L(b, s), 2); }, "2.5", "3",
       "7.5"},
      {"Multi", [](const char* a, const char* b, QChar s) { return U::Multi(L(a, s), L(b, s), 2); }, "x", "3", ""},
      {"Multi", [](const char* a, const char* b, QChar s) { return U::Multi(L(a, s), L(b, s), 1); }, "0.25", "1",
       "0.3"},
      {"Divi", [](const char* a, const char* b, QChar s) { return U::Divi(L(a, s), L(b, s), 2, 6); }, "250", "90",
       "16.67"},
      {"Divi", [](const char* a, const char* b, QChar s) { return U::Divi(L(a, s), L(b, s), 2); }, "100", "0", ""},
      {"Divi", [](const char* a, const char* b, QChar s) { return U::Divi(L(a, s), L(b, s), 2); }, "", "4", ""},
      {"Min", [](const char* a, const char* b, QChar s) { return U::Min(L(a, s), L(b, s)); }, "", "5", "5"},
      {"Min", [](const char* a, const char* b, QChar s) { return U::Min(L(a, s), L(b, s)); }, "7", "", "7"},
      {"Min", [](const char* a, const char* b, QChar s) { return U::Min(L(a, s), L(b, s)); }, "7.5", "3.25",
       "3.25"},
      {"Min", [](const char* a, const char* b, QChar s) { return U::Min(L(a, s), L(b, s)); }, "n/a", "5", ""},
      {"Circle", [](const char* a, const char*, QChar s) { return U::CircleAreaByDiameter(L(a, s), 2); }, "10", "",
       "78.54"},
      {"Circle", [](const char* a, const char*, QChar s) { return U::CircleAreaByDiameter(L(a, s), 2); }, "0", "",
       ""},
      {"Circle", [](const char* a, const char*, QChar s) { return U::CircleAreaByDiameter(L(a, s), 2); }, "-4", "",
       ""},
      {"Ring",
       [](const char* a, const char* b, QChar s) { return U::RingAreaByDiameterAndThickness(L(a, s), L(b, s), 2); },
       "100", "10", "2827.43"},
      {"Ring",
       [](const char* a, const char* b, QChar s) { return U::RingAreaByDiameterAndThickness(L(a, s), L(b, s), 2); },
       "20", "10", ""},
      {"Ring",
       [](const char* a, const char* b, QChar s) { return U::RingAreaByDiameterAndThickness(L(a, s), L(b, s), 2); },
       "100", "50", ""},
      {"Ring",
       [](const char* a, const char* b, QChar s) { return U::RingAreaByDiameterAndThickness(L(a, s), L(b, s), 2); },
       "100", "0", ""},
  };
  for (const LocaleCase& loc : kLocales) {
    morvtest::LocaleGuard guard(QString::fromLatin1(loc.name));
    // Ring takes the thickness off both sides: 100 with 10 leaves an inner diameter of 80, and pi
    // / 4 * (10000 - 6400) is 2827.43. With 20 and 10 the inner diameter is 0 and no area comes
    // back.
    for (const Case& c : cases)
      EXPECT_EQ(c.op(c.a, c.b, loc.sep), L(c.expected, loc.sep)) << loc.name << " " << c.what << " " << c.a << " "
                                                                  << c.b;
  }
}

namespace {

// The range reader as it was: the runs collected into texts character by
// character and each read as a whole text.
bool ReferenceMinMax(const QString& AText, double& AMin, double& AMax) {
  AMin = 0;
  AMax = 0;
  // Read from the current locale, so the caller's LocaleGuard must already be in place.
  const QChar sep = LocaleDecimalSeparator();
  int found = 0;
  QString token;
  // Ends the run gathered so far and files the first as minimum, the second as maximum. An empty
  // run is skipped, so the three characters between the numbers of "3 - 6" do not count as
  // numbers.
  auto close = [&] {
    if (token.isEmpty()) return;
    double x = 0;
    // A run that cannot be read counts as 0 and still takes its place: "ca. 20" has the runs "."
    // and "20" and gives 0 and 20.
    if (!StrToFloatLocale(token, x)) x = 0;
    (found == 0 ? AMin : AMax) = x;
    ++found;
    token.clear();
  };
  for (const QChar c : AText) {
    // Signs, exponents and digits outside ASCII end a run: "-3 - -6" gives 3 and 6, "3e5" gives 3
    // and 5.
    if ((c >= u'0' && c <= u'9') || c == sep) {
      token += c;
    } else {
      close();
      // In "7-8-9" the second dash closes the 8, and the 9 is not looked at.
      if (found == 2) break;
    }
  }
  // A run that reaches the end of the text has met no closing character; the 6 of "3-6" is read
  // here.
  if (found < 2) close();
  if (found == 0) return false;
  if (found == 1) AMax = AMin;
  if (AMin > AMax) std::swap(AMin, AMax);
  return true;
}

}  // namespace

TEST(CalcUtils, RangeTextsReadInPlaceAsCharacterByCharacter) {
  // Not passed through L, so the same text is read by both rules: "1,5-2,5" is 1 to 5 under en_GB
  // and 1.5 to 2.5 under de_DE. One literal is split before "C" because the letter would otherwise
  // join the hex escape.
  const char* const texts[] = {
      "3 - 6", "3-6", "6 - 3", "-3 - -6", "+3", "3e5", "1.5e-3 - 2", "..5", "5..", "1.2.3-4", "1,5-2,5", "1,2,3",
      ".", ",", " . - , ", "", "   ", "abc", "12 A / 30 V", "0.000000000000000000000000000000000000000000001",
      "123456789012345678901234567890123456789012345678901234567890", "7-8-9", "10/12/14", "\xd9\xa3-5", "5\xc2\xa0-6",
      "ca. 20", "\xe2\x89\xa4 250 \xc2\xb0" "C", "1.5.", "-", "0-0",
      // short runs are read in place, longer ones by the full reader: both round as it does
      "0.1-0.3", "2.675", "3.14159265358979", "99999999999999.9", "0.00000000000001", "123456789012345",
      "1234567890123456", "9007199254740993", "0.30000000000000004", "007.50 - 0008", "1.7976931348623157",
      "12.5 #xD 14", "x\xc3\xa9 3,5.5", "999999999999999.5 - .5",
  };
  for (const LocaleCase& loc : kLocales) {
    morvtest::LocaleGuard guard(QString::fromLatin1(loc.name));
    for (const char* t : texts) {
      const QString text = QString::fromUtf8(t);
      double refMin = -1, refMax = -1, min = -1, max = -1;
      const bool ref = ReferenceMinMax(text, refMin, refMax);
      EXPECT_EQ(TMorvCalcUtils::GetMinMaxValues(text, min, max), ref) << loc.name << " \"" << t << "\"";
      // Compared exactly, unlike the table test above, so that a last bit rounded differently
      // fails.
      EXPECT_EQ(min, refMin) << loc.name << " \"" << t << "\"";
      EXPECT_EQ(max, refMax) << loc.name << " \"" << t << "\"";
      // the separator given by a caller reads alike
      EXPECT_EQ(TMorvCalcUtils::GetMinMaxValues(text, loc.sep, min, max), ref) << loc.name << " \"" << t << "\"";
      EXPECT_EQ(min, refMin) << loc.name << " \"" << t << "\"";
      EXPECT_EQ(max, refMax) << loc.name << " \"" << t << "\"";
      // and so does the text seen where it lies: UTF-16, UTF-8 and, where
      // it has only Latin-1 characters, Latin-1 bytes
      const QByteArray latin1 = text.toLatin1(), utf8 = text.toUtf8();
      std::vector<QAnyStringView> views{QStringView(text), QUtf8StringView(utf8)};
      // toLatin1 loses characters beyond Latin-1, and the way back shows whether it did: the text
      // with the "less or equal" sign gets no such view, the one with a no-break space does.
      if (QString::fromLatin1(latin1) == text) views.emplace_back(QLatin1StringView(latin1));
      for (const QAnyStringView view : views) {
        EXPECT_EQ(TMorvCalcUtils::GetMinMaxValues(view, loc.sep, min, max), ref) << loc.name << " \"" << t << "\"";
        EXPECT_EQ(min, refMin) << loc.name << " \"" << t << "\"";
        EXPECT_EQ(max, refMax) << loc.name << " \"" << t << "\"";
      }
    }
  }
}

TEST(CalcUtils, OnlyFormatsOfOneFloatReachTheFormatter) {
  morvtest::LocaleGuard guard(QStringLiteral("en_GB"));
  // The accepted form is "%", optionally a "." with one or two digits, then f, e, g or G. A width,
  // a bare "." or a third digit falls back although C allows it; "%s" and "%n" must not reach the
  // C formatter, which would take the number for a pointer.
  const struct {
    const char* format;
    const char* expected;
  } cases[] = {
      {"%f", "1234.567800"},   {"%.3f", "1234.568"},  {"%.12g", "1234.5678"}, {"%e", "1.234568e+03"},
      {"%G", "1234.57"},       {"%.0f", "1235"},      {"%.10e", "1.2345678000e+03"},
      // the rest is written as "%.3f"
      {"%.123f", "1234.568"},  {"%E", "1234.568"},    {"%d", "1234.568"},     {"%.f", "1234.568"},
      {"%3f", "1234.568"},     {"%.1g ", "1234.568"}, {" %g", "1234.568"},    {"", "1234.568"},
      {"%s", "1234.568"},      {"%.1s", "1234.568"},  {"%%g", "1234.568"},    {"%n", "1234.568"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TMorvCalcUtils::FormatFloat(QString::fromLatin1(c.format), 1234.5678), QString::fromLatin1(c.expected))
        << c.format;
  morvtest::LocaleGuard german(QStringLiteral("de_DE"));
  EXPECT_EQ(TMorvCalcUtils::FormatFloat(QStringLiteral("%.2f"), 2.5), QStringLiteral("2,50"));
}

TEST(CalcUtils, FormattedNumbersMatchTheCFormatterDigitForDigit) {
  morvtest::LocaleGuard guard(QStringLiteral("en_GB"));
  // These all have the accepted form; another one would be written as "%.3f" and differ from
  // snprintf.
  const char* const formats[] = {"%f",  "%.0f", "%.2f", "%.3f", "%.12f", "%e",   "%.0e",  "%.3e",
                                 "%g",  "%.0g", "%.1g", "%.3g", "%.12g", "%.15g", "%.17g", "%G"};
  // 0.125 under "%.2f" and 2.5 under "%.0f" lie exactly between two results, so ties must go as in
  // the C formatter; -0.0 must keep its sign.
  const double values[] = {0.0,   -0.0,   0.125, 2.5,   0.5,        -1.005,        1234.5678,
                           1e-7,  1e-5,   123456789.0, 1e20, 1e300, 5e-324, 0.1 + 0.2,
                           1.0 / 3, 999999.5, 0.0001, -2.675, std::numeric_limits<double>::infinity(),
                           // whole numbers, of fewer digits than a precision and as many
                           7.0, -42.0, 9.0, 10.0, 999.0, 1000.0, 999999.0, 1e6, -999999.0, 123456789012345.0,
                           1e15, std::nan("")};
  for (const char* format : formats) {
    for (const double x : values) {
      // 1e300 under "%.12f" needs the most room: 301 digits, the point and 12 places make 314
      // characters.
      char expected[512];
      std::snprintf(expected, sizeof expected, format, x);
      EXPECT_EQ(TMorvCalcUtils::FormatFloat(QString::fromLatin1(format), x), QString::fromLatin1(expected))
          << format << " " << x;
      // the Latin-1 writer writes the same where it writes at all (not
      // "%G", not an infinite number), with the separator it is given
      for (const QChar sep : {QChar(u'.'), QChar(u',')}) {
        char latin1[512];
        qsizetype size = -1;
        const bool written =
            TMorvCalcUtils::FormatFloatLatin1(QString::fromLatin1(format), x, sep, latin1, sizeof latin1, size);
        // A refusal is part of the contract, so the return value is checked for each pair before
        // the text is looked at.
        EXPECT_EQ(written, std::isfinite(x) && format[std::strlen(format) - 1] != 'G') << format << " " << x;
        if (written) {
          EXPECT_EQ(QString::fromLatin1(latin1, size), QString::fromLatin1(expected).replace(u'.', sep))
              << format << " " << x;
        }
      }
    }
  }
  // no room, a separator beyond Latin-1, a format of the C formatter's
  char small[4];
  qsizetype size = 0;
  // "2.500000" has eight characters and the buffer four; "2.5" below fits.
  EXPECT_FALSE(TMorvCalcUtils::FormatFloatLatin1(QStringLiteral("%f"), 2.5, u'.', small, sizeof small, size));
  EXPECT_TRUE(TMorvCalcUtils::FormatFloatLatin1(QStringLiteral("%g"), 2.5, u'.', small, sizeof small, size));
  EXPECT_EQ(std::string(small, static_cast<size_t>(size)), "2.5");
  EXPECT_FALSE(TMorvCalcUtils::FormatFloatLatin1(QStringLiteral("%g"), 2.5, QChar(0x066b), small, sizeof small, size));
  EXPECT_FALSE(TMorvCalcUtils::FormatFloatLatin1(QStringLiteral("%.123f"), 2.5, u'.', small, sizeof small, size));
}
