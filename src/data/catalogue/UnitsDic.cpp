#include "data/catalogue/UnitsDic.h"

#include <cmath>

#include "data/node/DataTypes.h"

namespace morv {

namespace {

// A decimetre in inches and in feet; the cubic factors are built from them.
constexpr double kDmInInch = 3.937007874015748;
constexpr double kDmInFeet = 0.32808398950131235;
constexpr double kMInFeet = 3.2808398950131235;
constexpr double kMInInch = 39.37007874015748;
constexpr double kKgInLb = 2.2046226218487757;

TUnitList BuildUnitDic() {
  const double dm3InInch3 = std::pow(kDmInInch, 3);
  const double dm3InFeet3 = std::pow(kDmInFeet, 3);
  TUnitList d;
  auto add = [&d](const char16_t* first, const char16_t* second, double factor) {
    d.Add(UnitPairKey(QString::fromUtf16(first), QString::fromUtf16(second)), factor);
  };
  add(u"kg/dm³", u"lb/gal", 10.022413122466);
  add(u"kg/dm³", u"lb/in³", kKgInLb / dm3InInch3);
  add(u"m", u"feet", kMInFeet);
  add(u"m", u"in", kMInInch);
  add(u"mm", u"in", 0.03937007874015748);
  add(u"mm²", u"in²", 0.0015500031000062);
  add(u"dm³/m", u"in³/feet", dm3InInch3 / kMInFeet);
  add(u"dm³/m", u"in³/in", dm3InInch3 / kMInInch);
  add(u"cm/min", u"feet/min", 0.03280839895013123);
  add(u"ws_cm/min", u"in/min", 0.3937007874015748);
  add(u"ws_cm/min", u"cm/min", 1);
  add(u"m/min", u"feet/min", kMInFeet);
  add(u"m/min", u"cm/min", 100);
  add(u"m/min", u"in/min", kMInInch);
  add(u"€/m", u"€/feet", 0.3048);
  add(u"€/m", u"€/in", 0.0254);
  add(u"€/kg", u"€/lb", 0.45359237);
  add(u"kg", u"lb", kKgInLb);
  add(u"kg/h", u"lb/h", kKgInLb);
  add(u"kg/m", u"lb/feet", 0.6719689751395068);
  add(u"kg/m", u"lb/in", 0.055997414594958904);
  add(u"l", u"CF", dm3InFeet3);
  add(u"l/min", u"CFH", dm3InFeet3 * 60);
  add(u"l/h", u"CFH", dm3InFeet3);
  add(u"l/m", u"CF/feet", dm3InFeet3 / kMInFeet);
  add(u"l/m", u"CF/in", dm3InFeet3 / kMInInch);
  add(u"bar", u"psi", 14.503773773375086);
  add(u"kJ/mm", u"kJ/in", 25.4);
  add(u"min", u"h", 0.016666666666666666);
  add(u"K/min", u"K/h", 60);
  add(u"K/min", u"°C/min", 1);
  add(u"K/min", u"°C/h", 60);
  add(u"K", u"°C", 1);
  add(u"K", u"°F", 1.8);
  add(u"°C", u"°F", 1.8);
  add(u"K/min", u"°F/min", 1.8);
  add(u"K/min", u"°F/h", 108);
  add(u"MPa", u"ksi", 0.1450377439);
  add(u"J", u"ft-lb", 0.7375621493);
  add(u"N", u"lbf", 0.22480892365533914);
  // the travel speed of the cost calculation, shown in inches per minute
  add(u"cm/min", u"in/min", 0.3937007874015748);
  // the ultimate load of a tensile test (kilonewtons) in pounds-force, and
  // the heating or cooling rate of a heat treatment in degrees Fahrenheit
  // per hour (a difference of temperatures: no offset)
  add(u"kN", u"lbf", 224.80894309971047);
  add(u"°C/h", u"°F/h", 1.8);
  // the travel speed in millimetres per second, the alternative the pass
  // tables offer beside centimetres per minute
  add(u"cm/min", u"mm/s", 0.16666666666666666);
  return d;
}

QString& UseCurSlot() {
  static QString s;
  return s;
}

}  // namespace

void TUnitList::Add(const QString& AKey, double AValue) {
  if (FFactors.contains(AKey)) throw EDuplicateKey(AKey);
  FFactors.insert(AKey, AValue);
  FKeys.append(AKey);
}

bool TUnitList::TryGetValue(const QString& AKey, double& AValue) const {
  const auto it = FFactors.constFind(AKey);
  if (it == FFactors.constEnd()) return false;
  AValue = it.value();
  return true;
}

QString UnitPairKey(const QString& AFirst, const QString& ASecond) { return AFirst + u'|' + ASecond; }

const TUnitList& UnitDic() {
  static const TUnitList dic = BuildUnitDic();
  return dic;
}

double UnitOffset(const QString& AKey) {
  static const QString cToF = QStringLiteral(u"°C|°F");
  static const QString kToC = QStringLiteral(u"K|°C");
  static const QString kToF = QStringLiteral(u"K|°F");
  if (AKey == cToF) return 32;
  if (AKey == kToC) return -273.15;
  if (AKey == kToF) return -459.67;
  return 0;
}

const QString& UseCur() { return UseCurSlot(); }

void SetUseCur(const QString& ACurrency) { UseCurSlot() = ACurrency; }

QString ApplyUseCur(const QString& AUnit) {
  const QString& cur = UseCurSlot();
  if (cur.isEmpty() || !AUnit.contains(u'€')) return AUnit;
  QString s = AUnit;
  s.replace(u'€', cur);
  return s;
}

}  // namespace morv
