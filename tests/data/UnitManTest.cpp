/*
 * Checks how numbers are converted between a stored unit and a shown one, in both directions.
 * UnitDic() supplies the factor for a "first|second" pair and UnitOffset() the shift that
 * temperatures need. The display tests hang a value below a UnitRoot, whose unit system picks the
 * SI or the US record, and read it through TUnitMan::OutText; the input tests send typed text
 * through TUnitMan::InText and compare what was stored. Decimal signs follow the current locale,
 * so the table-driven tests set a LocaleGuard first. The currency and the installed unit hook are
 * shared state, which the tests clear again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "data/Hooks.h"
#include "data/node/DataTypes.h"
#include "data/catalogue/UnitMan.h"
#include "data/catalogue/UnitsDic.h"
#include "data/node/ValueData.h"
#include "support/TestSupport.h"

using namespace morv;

namespace {

// A document root that fixes the unit system of everything below it.
class UnitRoot : public TBaseData {
 public:
  explicit UnitRoot(TWorldUnitSystem AUnits) : TBaseData(nullptr, QStringLiteral("Doc")), m_units(AUnits) {}
  TWorldUnitSystem GetWorldUnitSystem() const override { return m_units; }

 private:
  TWorldUnitSystem m_units;
};

TOneUnitData Rec(const QString& U, const QString& F, const QString& DS) {
  TOneUnitData r;
  r.U = U;
  r.F = F;
  r.DS = DS;
  return r;
}

// Keep the UnitDoc in scope while a pointer from Value() is in use: conversion asks the root above
// the value which unit system applies.
struct UnitDoc {
  explicit UnitDoc(TWorldUnitSystem AUnits) : root(std::make_unique<UnitRoot>(AUnits)) {}
  // A float value stored in AXUnit, shown in SI as ASI and in US as AUS.
  TValueData* Value(const QString& AText, const QString& AXUnit, const TOneUnitData& ASI,
                    const TOneUnitData& AUS) {
    auto* v = new TValueData(root.get(), QStringLiteral("V"), AXUnit, TValueTypeEnum::vtFloat);
    v->AUnit().SI_Unit = ASI;
    v->AUnit().US_Unit = AUS;
    // Stores the text exactly as given, already in AXUnit; going through InText would convert it
    // first.
    v->SetSilent(AText);
    return v;
  }
  std::unique_ptr<UnitRoot> root;
};

// Sets the currency for one scope. The destructor sets an empty string and not the earlier
// currency, so an inner guard would also end the effect of an outer one.
struct CurrencyGuard {
  explicit CurrencyGuard(const QString& c) { SetUseCur(c); }
  ~CurrencyGuard() { SetUseCur(QString()); }
};

}  // namespace

// ---------------------------------------------------------------- the table

TEST(UnitDic, HoldsTheFortyFourPairsInOrder) {
  // The position of a key is part of what is tested: a pair added in the middle shifts the indexes
  // below, while one added at the end changes only the count and the last key.
  const TUnitList& d = UnitDic();
  // ASSERT stops the test here on a wrong count, before at(42) could reach past the end of a
  // shorter list.
  ASSERT_EQ(d.Count(), 44);
  EXPECT_EQ(d.Keys().first(), QStringLiteral(u"kg/dm³|lb/gal"));
  EXPECT_EQ(d.Keys().at(10), QStringLiteral("ws_cm/min|cm/min"));
  EXPECT_EQ(d.Keys().at(39), QStringLiteral("N|lbf"));
  EXPECT_EQ(d.Keys().at(40), QStringLiteral("cm/min|in/min"));
  EXPECT_EQ(d.Keys().at(41), QStringLiteral("kN|lbf"));
  EXPECT_EQ(d.Keys().at(42), QStringLiteral(u"°C/h|°F/h"));
  EXPECT_EQ(d.Keys().last(), QStringLiteral("cm/min|mm/s"));

  // the cubic factors are computed; they must agree with their decimal values
  const struct {
    const char16_t* key;
    double factor;
  } cases[] = {
      {u"kg/dm³|lb/in³", 0.03612729200008368},
      {u"dm³/m|in³/feet", 18.6000372000744},
      {u"dm³/m|in³/in", 1.5500031000062},
      {u"l|CF", 0.03531466672148859},
      {u"l/min|CFH", 2.1188800032893154},
      {u"l/h|CFH", 0.03531466672148859},
      {u"l/m|CF/feet", 0.010763910416709722},
      {u"l/m|CF/in", 0.0008969925347258102},
      {u"mm|in", 0.03937007874015748},
      {u"K/min|°F/h", 108},
      {u"J|ft-lb", 0.7375621493},
  };
  // A factor turns an amount of the first unit into the second. For "K/min|°F/h" that is 1.8 for
  // the degree times 60 for the hour, so 108.
  for (const auto& c : cases) {
    double f = 0;
    ASSERT_TRUE(d.TryGetValue(QString::fromUtf16(c.key), f)) << QString::fromUtf16(c.key).toStdString();
    // The tolerance is relative, because the factors run from below 0.001 to 108 and one absolute
    // bound would be too loose for the small ones or too tight for the large.
    EXPECT_NEAR(f, c.factor, std::abs(c.factor) * 1e-12) << QString::fromUtf16(c.key).toStdString();
  }
  double f = 0;
  EXPECT_FALSE(d.TryGetValue(QStringLiteral("mm|feet"), f));
  // The offset is added after the factor: 20 °C gives 20 * 1.8 + 32 = 68 °F, and 293.15 K gives
  // 527.67 - 459.67 = 68 °F.
  EXPECT_DOUBLE_EQ(UnitOffset(QStringLiteral(u"°C|°F")), 32);
  EXPECT_DOUBLE_EQ(UnitOffset(QStringLiteral(u"K|°C")), -273.15);
  EXPECT_DOUBLE_EQ(UnitOffset(QStringLiteral(u"K|°F")), -459.67);
  // A rate is a temperature difference over time, so the zero points of the scales cancel out and
  // no offset may be added.
  EXPECT_DOUBLE_EQ(UnitOffset(QStringLiteral(u"K/min|°F/min")), 0);
}

TEST(UnitDic, RefusesADuplicateKey) {
  TUnitList d;
  d.Add(QStringLiteral("a|b"), 2);
  EXPECT_THROW(d.Add(QStringLiteral("a|b"), 3), EDuplicateKey);
  double f = 0;
  EXPECT_TRUE(d.TryGetValue(QStringLiteral("a|b"), f));
  // The refused Add must leave the first factor in place; 3 here would mean the entry was
  // overwritten before the exception.
  EXPECT_EQ(f, 2);
}

// ---------------------------------------------------------------- display

struct OutCase {
  // Becomes part of the test's name, so it may hold only letters and digits and must be unique in
  // the list.
  const char* name;
  const char* locale;
  TWorldUnitSystem units;
  const char* stored;
  // The unit of the stored text. It may differ from both shown units, as with a value kept in K
  // and shown in °C or °F.
  const char* xunit;
  const char* si;  // "U|F|DS"
  const char* us;
  const char* text;       // with unit
  const char* valueOnly;  // without
};
// GoogleTest finds this overload by the argument type and prints the case name; without it a
// failure would show the raw bytes of the struct.
inline void PrintTo(const OutCase& c, std::ostream* os) { *os << c.name; }

class UnitOutText : public ::testing::TestWithParam<OutCase> {};

// QStringList::value() gives an empty string for an index that is not there, so a short record
// does not fail here. "|f|3" gives a record with no unit, which the cases use to reach the
// fallback to the stored unit.
TOneUnitData ParseRec(const char* s) {
  const QStringList p = QString::fromUtf8(s).split(u'|');
  return Rec(p.value(0), p.value(1), p.value(2));
}

TEST_P(UnitOutText, ConvertsEveryNumberOfTheText) {
  const OutCase& c = GetParam();
  morvtest::LocaleGuard g(c.locale);
  UnitDoc d(c.units);
  TValueData* v =
      d.Value(QString::fromUtf8(c.stored), QString::fromUtf8(c.xunit), ParseRec(c.si), ParseRec(c.us));
  EXPECT_EQ(TUnitMan::OutText(v, false), QString::fromUtf8(c.text));
  EXPECT_EQ(TUnitMan::OutText(v, true), QString::fromUtf8(c.valueOnly));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnitOutText,
    ::testing::Values(
        OutCase{"MmInInch", "en_GB", wuUS, "100", "mm", "mm|f|1", "in|f|3", "3.937 in", "3.937"},
        OutCase{"MmInSI", "en_GB", wuSI, "100", "mm", "mm|f|1", "in|f|3", "100.0 mm", "100.0"},
        OutCase{"CelsiusToFahrenheit", "en_GB", wuUS, "20", "°C", "°C|g|1", "°F|g|1", "68 °F", "68"},
        OutCase{"NegativeCelsius", "en_GB", wuUS, "-40", "°C", "°C|g|1", "°F|g|1", "-40 °F", "-40"},
        OutCase{"KelvinShownInCelsius", "en_GB", wuSI, "293.15", "K", "°C|g|3", "°F|g|1", "20 °C", "20"},
        OutCase{"KelvinShownInFahrenheit", "en_GB", wuUS, "293.15", "K", "°C|g|3", "°F|f|1", "68.0 °F",
                "68.0"},
        OutCase{"TwoNumbersAroundX", "en_GB", wuUS, "2 x 3", "mm", "mm|f|1", "in|f|2", "0.08 x 0.12 in",
                "0.08 x 0.12"},
        OutCase{"RangeWithMinus", "en_GB", wuUS, "5-7", "mm", "mm|f|1", "in|f|3", "0.197-0.276 in",
                "0.197-0.276"},
        OutCase{"WireFeed", "en_GB", wuUS, "100", "ws_cm/min", "cm/min|g|1", "in/min|f|2", "39.37 in/min",
                "39.37"},
        OutCase{"UltimateLoadInPoundsForce", "en_GB", wuUS, "101.4", "kN", "kN|f|2", "lbf|f|0", "22796 lbf",
                "22796"},
        OutCase{"ImpactEnergyInFootPounds", "en_GB", wuUS, "48", "J", "J|f|0", "ft-lb|f|0", "35 ft-lb", "35"},
        OutCase{"TravelSpeedInMillimetresPerSecond", "en_GB", wuSI, "30", "cm/min", "mm/s|f|1", "in/min|f|1",
                "5.0 mm/s", "5.0"},
        OutCase{"HeatingRateWithoutOffset", "en_GB", wuUS, "100", "°C/h", "°C/h|f|0", "°F/h|f|0",
                "180 °F/h", "180"},
        OutCase{"GeneralRoundsToDecimals", "en_GB", wuUS, "10", "bar", "bar|g|1", "psi|g|2", "145.04 psi",
                "145.04"},
        OutCase{"NoNumbers", "en_GB", wuUS, "n/a", "mm", "mm|f|1", "in|f|3", "n/a", "n/a"},
        OutCase{"NoStoredUnit", "en_GB", wuUS, "12", "", "mm|f|1", "in|f|3", "12", "12"},
        OutCase{"NoShownUnit", "en_GB", wuUS, "12", "mm", "mm|f|1", "|f|3", "12 mm", "12"},
        OutCase{"MissingPair", "en_GB", wuUS, "12", "mm", "mm|f|1", "feet|f|3", "??? mm", "???"},
        OutCase{"GermanSeparator", "de_DE", wuUS, "12,5", "mm", "mm|f|1", "in|f|3", "0,492 in", "0,492"},
        OutCase{"GermanLoneComma", "de_DE", wuUS, "20 , 30", "°C", "°C|g|1", "°F|g|1", "68 , 86 °F",
                "68 , 86"},
        OutCase{"NoNegativeZero", "en_GB", wuUS, "-0.001", "mm", "mm|f|1", "in|f|2", "0.00 in", "0.00"},
        // a measured value shows the decimals it was typed with, at least
        // the format's; converted, the format's; computed values ("f")
        // keep their format
        OutCase{"MeasuredKeepsItsDecimals", "en_GB", wuSI, "10.97", "mm", "mm|m|1", "in|f|3", "10.97 mm", "10.97"},
        OutCase{"MeasuredGerman", "de_DE", wuSI, "10,97", "mm", "mm|m|1", "in|f|3", "10,97 mm", "10,97"},
        OutCase{"MeasuredWholeShowsTheFormats", "en_GB", wuSI, "10", "mm", "mm|m|1", "in|f|3", "10.0 mm", "10.0"},
        OutCase{"MeasuredRange", "en_GB", wuSI, "2.75 - 3", "mm", "mm|m|1", "in|f|3", "2.75 - 3.0 mm",
                "2.75 - 3.0"},
        OutCase{"MeasuredStoredWithFiveDecimals", "en_GB", wuSI, "10.97000", "mm", "mm|m|1", "in|f|3", "10.97 mm",
                "10.97"},
        OutCase{"MeasuredShowsThreeAtMost", "en_GB", wuSI, "10.97280", "mm", "mm|m|1", "in|f|3", "10.973 mm",
                "10.973"},
        OutCase{"MeasuredInInches", "en_GB", wuUS, "10.97280", "mm", "mm|m|1", "in|f|3", "0.432 in", "0.432"},
        OutCase{"MeasuredConvertedShowsTheFormats", "en_GB", wuUS, "10.97", "mm", "mm|m|1", "in|m|1", "0.4 in",
                "0.4"},
        OutCase{"ComputedKeepsItsFormat", "en_GB", wuSI, "29.51", "cm/min", "cm/min|f|1", "in/min|f|1",
                "29.5 cm/min", "29.5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnitOutText, ShowsTheCurrencyOfTheOptions) {
  UnitDoc d(wuUS);
  TValueData* v = d.Value("2", QStringLiteral(u"€/m"), Rec(QStringLiteral(u"€/m"), "f", "2"),
                          Rec(QStringLiteral(u"€/feet"), "f", "2"));
  // 2 per metre times 0.3048 is 0.6096, shown as 0.61. Under the "$" guard below the amount stays
  // the same: only the sign in the unit text changes, no exchange rate is applied.
  EXPECT_EQ(TUnitMan::OutText(v, false), QStringLiteral(u"0.61 €/feet"));
  CurrencyGuard cur(QStringLiteral("$"));
  EXPECT_EQ(TUnitMan::OutText(v, false), QStringLiteral("0.61 $/feet"));
  EXPECT_EQ(TUnitMan::Unit(v), QStringLiteral("$/feet"));
  // With no US unit left, the stored unit is shown and nothing is converted, so the text is the
  // stored "2" and not "2.00".
  v->AUnit().US_Unit.U.clear();
  // the stored unit shown in its place is the same price unit
  EXPECT_EQ(TUnitMan::OutText(v, false), QStringLiteral("2 $/m"));
  EXPECT_EQ(TUnitMan::Unit(v), QStringLiteral("$/m"));
}

// The three values cover the choice of unit: a has a shown unit, b has none and falls back to its
// stored one, and c has no stored unit, which leaves the result empty even though its SI record
// names mm.
TEST(UnitOutText, UnitAndUnitRecord) {
  UnitDoc us(wuUS), si(wuSI);
  TValueData* a = us.Value("1", "mm", Rec("mm", "f", "1"), Rec("in", "f", "3"));
  TValueData* b = si.Value("1", "mm", Rec("", "f", "1"), Rec("in", "f", "3"));
  TValueData* c = si.Value("1", "", Rec("mm", "f", "1"), Rec("in", "f", "3"));
  EXPECT_EQ(TUnitMan::Unit(a), QStringLiteral("in"));
  EXPECT_EQ(TUnitMan::Unit(b), QStringLiteral("mm"));
  EXPECT_EQ(TUnitMan::Unit(c), QString());
  EXPECT_EQ(TUnitMan::Unit(nullptr), QString());
  EXPECT_EQ(TUnitMan::GetParamUnit(a), &a->AUnit().US_Unit);
  // The record is chosen by unit system alone, so b gets its SI record although the unit in it is
  // empty.
  EXPECT_EQ(TUnitMan::GetParamUnit(b), &b->AUnit().SI_Unit);
  EXPECT_EQ(TUnitMan::GetParamUnit(nullptr), nullptr);
  EXPECT_EQ(TUnitMan::OutText(nullptr, false), QString());
}

// ---------------------------------------------------------------- input

struct InCase {
  const char* name;
  const char* locale;
  TWorldUnitSystem units;
  const char* xunit;
  const char* si;
  const char* us;
  const char* typed;
  // A converted number is stored with five decimals and the locale's decimal sign; text that is
  // not converted is stored just as typed.
  const char* stored;
};
inline void PrintTo(const InCase& c, std::ostream* os) { *os << c.name; }

class UnitInText : public ::testing::TestWithParam<InCase> {};

TEST_P(UnitInText, StoresInTheStoredUnit) {
  const InCase& c = GetParam();
  morvtest::LocaleGuard g(c.locale);
  UnitDoc d(c.units);
  TValueData* v = d.Value("", QString::fromUtf8(c.xunit), ParseRec(c.si), ParseRec(c.us));
  TUnitMan::InText(v, QString::fromUtf8(c.typed));
  EXPECT_EQ(v->GetValue(), QString::fromUtf8(c.stored));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnitInText,
    ::testing::Values(
        InCase{"FahrenheitToCelsius", "en_GB", wuUS, "°C", "°C|g|1", "°F|g|1", "68", "20.00000"},
        InCase{"FahrenheitGerman", "de_DE", wuUS, "°C", "°C|g|1", "°F|g|1", "68", "20,00000"},
        InCase{"InchToMm", "en_GB", wuUS, "mm", "mm|f|1", "in|f|3", "0.5", "12.70000"},
        InCase{"InchRange", "en_GB", wuUS, "mm", "mm|f|1", "in|f|3", "5-7", "127.00000-177.80000"},
        InCase{"InchTimes", "en_GB", wuUS, "mm", "mm|f|1", "in|f|3", "2 x 3", "50.80000 x 76.20000"},
        InCase{"CelsiusToKelvinInSI", "en_GB", wuSI, "K", "°C|g|1", "°F|g|1", "20", "293.15000"},
        InCase{"FahrenheitToKelvin", "en_GB", wuUS, "K", "°C|g|1", "°F|g|1", "68", "293.15000"},
        InCase{"SameUnitAsTyped", "en_GB", wuSI, "mm", "mm|f|1", "in|f|3", "12.5", "12.5"},
        InCase{"NoNumbersAsTyped", "en_GB", wuUS, "mm", "mm|f|1", "in|f|3", "n/a", "n/a"},
        InCase{"MissingPairAsTyped", "en_GB", wuUS, "mm", "mm|f|1", "feet|f|3", "12", "12"},
        InCase{"NoShownUnitAsTyped", "en_GB", wuUS, "mm", "mm|f|1", "|f|3", "12", "12"},
        InCase{"NoStoredUnitAsTyped", "en_GB", wuUS, "", "mm|f|1", "in|f|3", "12", "12"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every pair of the table: a number typed in the second unit comes back
// unchanged after it was stored in the first.
TEST(UnitInText, EveryPairRoundTrips) {
  for (const char* locale : {"en_GB", "de_DE"}) {
    morvtest::LocaleGuard g(locale);
    for (const QString& key : UnitDic().Keys()) {
      const QString first = key.section(u'|', 0, 0);
      const QString second = key.section(u'|', 1, 1);
      // The US system makes the second unit of the key the shown one, so InText divides by the
      // factor and OutText multiplies by it.
      UnitDoc d(wuUS);
      TValueData* v = d.Value("", first, Rec(first, "f", "3"), Rec(second, "f", "3"));
      const bool de = locale == std::string("de_DE");
      // A negative number and a second one after a slash check the sign and the splitting of the
      // text along with the factor.
      TUnitMan::InText(v, de ? QStringLiteral("-12,5 / 40") : QStringLiteral("-12.5 / 40"));
      EXPECT_EQ(TUnitMan::OutText(v, true),
                de ? QStringLiteral("-12,500 / 40,000") : QStringLiteral("-12.500 / 40.000"))
          << key.toStdString() << " stored " << v->GetValue().toStdString();
    }
  }
}

// ---------------------------------------------------------------- formats

TEST(UnitFormat, WritesTheFormatOfTheUnitRecord) {
  // "f" and "n" take the second field as decimals, "n" with group separators. "e" and "G" take it
  // as significant digits, so 3 turns 1234.567 into 1.23E+003 and 1.23E3. An unreadable count
  // ("x") or the integer format "d" falls back to the plain number, and a result that rounds to
  // zero loses its minus sign.
  const struct {
    const char* f;
    const char* ds;
    double x;
    const char* en;
    const char* de;
  } cases[] = {
      {"f", "2", 1234.567, "1234.57", "1234,57"},
      {"n", "1", 1234.56, "1,234.6", "1.234,6"},
      {"e", "3", 1234.567, "1.23E+003", "1,23E+003"},
      {"g", "3", 0.125, "0.125", "0,125"},
      {"g", "0", 1e20, "1E20", "1E20"},
      {"G", "3", 1234.567, "1.23E3", "1,23E3"},
      {"f", "x", 2.5, "2.5", "2,5"},
      {"d", "2", 2.5, "2.5", "2,5"},
      {"f", "1", -0.01, "0.0", "0,0"},
  };
  for (const char* locale : {"en_GB", "de_DE"}) {
    morvtest::LocaleGuard g(locale);
    for (const auto& c : cases) {
      EXPECT_EQ(TUnitMan::FormatNumber(c.x, Rec("u", c.f, c.ds)),
                QString::fromUtf8(locale == std::string("en_GB") ? c.en : c.de))
          << locale << " " << c.f << c.ds;
    }
  }
}

// ---------------------------------------------------------------- service

TEST(UnitService, ValuesShowConvertedTextsOnceInstalled) {
  UnitDoc d(wuUS);
  TValueData* v = d.Value("100", "mm", Rec("mm", "f", "1"), Rec("in", "f", "3"));
  registerUnitConversion();
  EXPECT_EQ(v->Text(false, false), QStringLiteral("3.937 in"));
  EXPECT_EQ(v->ValUnit(), QStringLiteral("in"));
  // The hook belongs to the whole process, so it is taken out again; otherwise later tests would
  // see converted texts. Without it the value shows its stored text and stored unit.
  DataHooks().ValueUnitTexts.reset();
  EXPECT_EQ(v->Text(false, false), QStringLiteral("100 mm"));
}
