#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "data/node/ValueData.h"
#include "data/catalogue/ZahlMinMax.h"
#include "support/TestSupport.h"

using namespace morv;

struct RangeCase {
  const char* locale;
  const char* text;
  bool found;
  std::vector<std::pair<double, double>> ranges;
};
inline void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.locale << " '" << c.text << "'"; }

class ZahlMinMaxParse : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ZahlMinMaxParse, ReadsTheRangesOfTheText) {
  const RangeCase& c = GetParam();
  morvtest::LocaleGuard g(c.locale);
  TBaseData root(nullptr, QStringLiteral("Doc"));
  auto* v = new TValueData(&root, QStringLiteral("V"));
  v->SetSilent(QString::fromUtf8(c.text));
  TMorvZahlMinMax z;
  z.ParseValues(v);
  EXPECT_EQ(z.Found, c.found) << c.text;
  ASSERT_EQ(z.MinMaxis.Count(), static_cast<int>(c.ranges.size())) << c.text;
  for (int i = 0; i < z.MinMaxis.Count(); ++i) {
    EXPECT_DOUBLE_EQ(z.GetMin(i), c.ranges[i].first) << c.text;
    EXPECT_DOUBLE_EQ(z.GetMax(i), c.ranges[i].second) << c.text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZahlMinMaxParse,
    ::testing::Values(RangeCase{"en_GB", "12.5", true, {{12.5, 12.5}}},
                      RangeCase{"en_GB", "-5", true, {{-5, -5}}}, RangeCase{"en_GB", "5-", true, {}},
                      RangeCase{"en_GB", "2-4, 8-10", true, {{2, 4}, {8, 10}}},
                      RangeCase{"en_GB", "7-3", true, {{7, 3}}},
                      RangeCase{"en_GB", "0.5-1.5 mm", true, {{0.5, 1.5}}},
                      RangeCase{"en_GB", "5 - 7", false, {}}, RangeCase{"en_GB", "a-5", false, {}},
                      RangeCase{"en_GB", "-", false, {}}, RangeCase{"en_GB", "", false, {}},
                      RangeCase{"en_GB", "abc", false, {}}, RangeCase{"de_DE", "1,5-2,5", true, {{1.5, 2.5}}},
                      RangeCase{"de_DE", "12,5", true, {{12.5, 12.5}}}));

TEST(ZahlMinMax, ReadingAgainForgetsTheEarlierRanges) {
  TMorvZahlMinMax z;
  z.ParseText(QStringLiteral("1-2, 3-4"));
  ASSERT_EQ(z.MinMaxis.Count(), 2);
  z.ParseText(QStringLiteral("x"));
  EXPECT_FALSE(z.Found);
  EXPECT_EQ(z.MinMaxis.Count(), 0);
  EXPECT_THROW(z.GetMin(0), std::out_of_range);
  z.ParseValues(nullptr);
  EXPECT_EQ(z.MinMaxis.Count(), 0);
}

TEST(ZahlMinMax, GetZahlReadsNextToAPosition) {
  double v = -1;
  EXPECT_TRUE(GetZahl(QStringLiteral("x12.5-34y"), 5, true, v));
  EXPECT_DOUBLE_EQ(v, 12.5);
  EXPECT_TRUE(GetZahl(QStringLiteral("x12.5-34y"), 5, false, v));
  EXPECT_DOUBLE_EQ(v, 34);
  v = -1;
  EXPECT_FALSE(GetZahl(QStringLiteral("x-34"), 1, true, v));
  EXPECT_FALSE(GetZahl(QStringLiteral("12-"), 2, false, v));
  EXPECT_FALSE(GetZahl(QStringLiteral("1.2.3-4"), 5, true, v));
  EXPECT_DOUBLE_EQ(v, -1);
  // positions outside the text read nothing beyond its ends
  EXPECT_TRUE(GetZahl(QStringLiteral("12"), 99, true, v));
  EXPECT_DOUBLE_EQ(v, 12);
  EXPECT_FALSE(GetZahl(QStringLiteral("12"), 99, false, v));
}
