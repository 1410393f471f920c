/*
 * Checks that TStringNumbers takes the numbers out of a text, leaves a "%##%" marker for each and
 * can put numbers back. The parameterised test runs SetInText under the locale of each SplitCase
 * and compares both the text and the numbers. The plain test changes Numbers between SetInText and
 * Compose, which shows that the markers are filled from the current values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/catalogue/StringNumbers.h"
#include "support/TestSupport.h"

using namespace morv;

struct SplitCase {
  const char* locale;
  const char* text;
  const char* outText;
  std::vector<double> numbers;
};
inline void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.locale << " '" << c.text << "'"; }

class StringNumbersSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(StringNumbersSplit, SplitsNumbersFromTheText) {
  const SplitCase& c = GetParam();
  // The locale must be set before SetInText parses: "12,5" is the one number 12.5 in de_DE, but 12
  // and 5 in en_GB.
  morvtest::LocaleGuard g(c.locale);
  TStringNumbers sn;
  sn.SetInText(QString::fromUtf8(c.text));
  EXPECT_EQ(sn.OutText, QString::fromUtf8(c.outText)) << c.text;
  EXPECT_EQ(sn.Numbers, c.numbers) << c.text;
  EXPECT_EQ(sn.hasNumbers(), !c.numbers.empty());
  // a text without numbers comes back whole, the minus signs included
  if (c.numbers.empty()) {
    EXPECT_EQ(sn.Compose([](double) { return QString(); }), QString::fromUtf8(c.text));
  }
}

// A minus right after a digit separates, so "5-7" gives 5 and 7; in "--5" the second minus belongs
// to the number, which gives -5.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringNumbersSplit,
    ::testing::Values(
        SplitCase{"en_GB", "100", "%##%", {100}}, SplitCase{"en_GB", "", "", {}},
        SplitCase{"en_GB", "2 x 3", "%##% x %##%", {2, 3}}, SplitCase{"en_GB", "5-7", "%##%-%##%", {5, 7}},
        SplitCase{"en_GB", "-5", "%##%", {-5}}, SplitCase{"en_GB", "t = -5.5 mm", "t = %##% mm", {-5.5}},
        SplitCase{"en_GB", "5-", "%##%-", {5}}, SplitCase{"en_GB", "- 5", "- %##%", {5}},
        SplitCase{"en_GB", "--5", "-%##%", {-5}}, SplitCase{"en_GB", "a -", "a -", {}},
        SplitCase{"en_GB", "approx. 20", "approx. %##%", {20}},
        SplitCase{"en_GB", ".5 and 5.", "%##% and %##%", {0.5, 5}}, SplitCase{"en_GB", "1.2.3", "1.2.3", {}},
        SplitCase{"en_GB", "12,5", "%##%,%##%", {12, 5}}, SplitCase{"de_DE", "12,5", "%##%", {12.5}},
        SplitCase{"de_DE", "20 , 30", "%##% , %##%", {20, 30}}, SplitCase{"de_DE", "a, b", "a, b", {}},
        SplitCase{"de_DE", "-,", "-,", {}}, SplitCase{"en_GB", "50%", "%##%%", {50}}));

TEST(StringNumbers, ComposePutsChangedNumbersBackIntoTheText) {
  TStringNumbers sn;
  // The "%##%" in the input is ordinary text and no slot: only 5 and 7 are counted, and it stays
  // when 10 and 14 are filled in.
  sn.SetInText(QStringLiteral("from 5-7 mm, %##% stays"));
  ASSERT_EQ(sn.Numbers.size(), 2u);
  for (double& n : sn.Numbers) n *= 2;
  EXPECT_EQ(sn.Compose([](double v) { return QString::number(v); }),
            QStringLiteral("from 10-14 mm, %##% stays"));
  sn.SetFormat(QStringLiteral("#"));
  EXPECT_EQ(sn.OutText, QStringLiteral("from #-# mm, %##% stays"));
}
