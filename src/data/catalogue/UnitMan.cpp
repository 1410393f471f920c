#include "data/catalogue/UnitMan.h"

#include "data/Hooks.h"
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "data/catalogue/StringNumbers.h"
#include "data/catalogue/UnitsDic.h"
#include "framework/NumberUtils.h"

namespace morv {

namespace {

// The number of decimals (or digits) a format may ask for.
constexpr int kMaxPrecision = 18;
// The most decimals a measured value ("m") shows: a hundredth of a
// millimetre is what a calliper reads, a thousandth what a micrometer does.
constexpr int kMeasuredMostDecimals = 3;
// The decimals a number converted for storage is written with, and the most
// it may get so that it shows again as it was typed.
constexpr int kStoredDecimals = 5;
constexpr int kStoredMostDecimals = 9;

// The fewest decimals, at least AAtLeast and at most AMost, that write X
// without losing a digit it holds: 10.97 two, 10 none (then AAtLeast).
int MeasuredDecimals(double X, int AAtLeast, int AMost) {
  for (int d = AAtLeast; d < AMost; ++d) {
    const double scale = std::pow(10.0, d);
    if (std::abs(std::round(X * scale) / scale - X) <= 1e-9 * std::max(1.0, std::abs(X))) return d;
  }
  return AMost;
}

// "-0.000" reads as a negative number that is none: the sign goes.
QString DropNegativeZero(QString S) {
  if (!S.startsWith(u'-')) return S;
  for (const QChar c : S) {
    if (c == u'E' || c == u'e') break;
    if (c >= u'1' && c <= u'9') return S;
  }
  return S.mid(1);
}

QString WithSeparator(QString S, QChar ASep) {
  if (ASep != u'.') S.replace(u'.', ASep);
  return S;
}

QString FixedText(double X, int ADecimals, QChar ASep) {
  return DropNegativeZero(WithSeparator(QString::number(X, 'f', ADecimals), ASep));
}

// Scientific with ADigits significant digits and a signed exponent of at
// least three digits: 3.94E+000.
QString ScientificText(double X, int ADigits, QChar ASep) {
  const QString t = QString::number(X, 'e', std::max(ADigits, 1) - 1);
  const qsizetype e = t.indexOf(u'e');
  QString exp = t.mid(e + 1);
  const QChar sign = exp.isEmpty() ? QChar(u'+') : exp.at(0);
  exp.remove(0, 1);
  return DropNegativeZero(WithSeparator(t.left(e), ASep) + u'E' + sign + exp.rightJustified(3, u'0'));
}

QString GeneralText(double X, int ADigits, QChar ASep) {
  if (X == 0) return QStringLiteral("0");
  return WithSeparator(ShortExponent(QString::number(X, 'g', std::max(ADigits, 1))), ASep);
}

class TUnitManTexts : public IValueUnitTexts {
 public:
  QString OutText(const TValueData& AValue, const QString& AStored, bool AValueOnly) const override {
    return TUnitMan::OutText(&AValue, AStored, AValueOnly);
  }
  QString UnitText(const TValueData& AValue) const override { return TUnitMan::Unit(&AValue); }
};

}  // namespace

const TOneUnitData* TUnitMan::GetParamUnit(const TValueData* Param) {
  if (!Param) return nullptr;
  const TUnitData& u = Param->AUnit();
  return Param->GetWorldUnitSystem() == wuUS ? &u.US_Unit : &u.SI_Unit;
}

QString TUnitMan::Unit(const TValueData* Param) {
  if (!Param) return {};
  const TUnitData& u = Param->AUnit();
  if (u.XUnit.isEmpty()) return {};
  const QString& shown = GetParamUnit(Param)->U;
  return ApplyUseCur(shown.isEmpty() ? u.XUnit : shown);
}

QString TUnitMan::FormatNumber(double X, const TOneUnitData& AUnit) {
  const QChar sep = LocaleDecimalSeparator();
  if (AUnit.F == u"g") return FloatToText(X, sep);
  bool ok = false;
  int precision = AUnit.DS.trimmed().toInt(&ok);
  if (!ok || precision < 0 || AUnit.F.size() != 1) return FloatToText(X, sep);
  precision = std::min(precision, kMaxPrecision);
  switch (AUnit.F.at(0).toLower().unicode()) {
    case u'f':
      return FixedText(X, precision, sep);
    case u'm':
      return FixedText(X, MeasuredDecimals(X, precision, std::max(precision, kMeasuredMostDecimals)), sep);
    case u'n':
      return DropNegativeZero(QLocale().toString(X, 'f', precision));
    case u'e':
      return ScientificText(X, precision, sep);
    case u'g':
      return GeneralText(X, precision, sep);
    default:
      return FloatToText(X, sep);
  }
}

QString TUnitMan::OutText(const TValueData* Param, bool bValueOnly) {
  return Param ? OutText(Param, Param->GetS(), bValueOnly) : QString();
}

QString TUnitMan::OutText(const TValueData* Param, const QString& AStored, bool bValueOnly) {
  if (!Param) return {};
  const TUnitData& u = Param->AUnit();
  // numbers followed by their stored unit ("0.5 kJ/mm", as a text value
  // of an older file holds them): the unit shows once, the shown one
  QString stored = AStored;
  if (const QString t = AStored.trimmed(); !u.XUnit.isEmpty() && t.size() > u.XUnit.size() && t.endsWith(u.XUnit))
    stored = t.chopped(u.XUnit.size()).trimmed();
  TStringNumbers sn;
  sn.SetInText(stored);
  if (!sn.hasNumbers()) return AStored;
  if (u.XUnit.isEmpty()) return stored;
  const TOneUnitData& shown = *GetParamUnit(Param);
  if (shown.U.isEmpty()) return bValueOnly ? stored : stored + u' ' + ApplyUseCur(u.XUnit);

  const QString key = UnitPairKey(u.XUnit, shown.U);
  double factor = 1;
  const bool hasFactor = UnitDic().TryGetValue(key, factor);
  if (!hasFactor && u.XUnit != shown.U)
    return bValueOnly ? QStringLiteral("???") : QStringLiteral("??? ") + ApplyUseCur(u.XUnit);

  const double offset = UnitOffset(key);
  bool roundG = shown.F == u"g";
  int digits = 0;
  if (roundG) digits = shown.DS.trimmed().toInt(&roundG);
  for (double& n : sn.Numbers) {
    if (hasFactor) n = n * factor + offset;
    if (roundG) n = RoundFloat(n, digits);
  }
  // a measured value converted into another unit has no typed decimals to
  // keep: the format's decimals
  TOneUnitData format = shown;
  if (hasFactor && u.XUnit != shown.U && format.F == u"m") format.F = QStringLiteral("f");
  QString s = sn.Compose([&format](double v) { return FormatNumber(v, format); });
  if (!bValueOnly) s += u' ' + ApplyUseCur(shown.U);
  return s;
}

int TUnitMan::MostTypedDecimals(const TOneUnitData& AUnit) {
  bool ok = false;
  const int precision = AUnit.DS.trimmed().toInt(&ok);
  if (!ok || precision < 0 || AUnit.F.size() != 1) return -1;
  switch (AUnit.F.at(0).toLower().unicode()) {
    case u'f':
    case u'n':
      return std::min(precision, kMaxPrecision);
    case u'm':
      return std::max(std::min(precision, kMaxPrecision), kMeasuredMostDecimals);
    default:
      return -1;
  }
}

void TUnitMan::InText(TValueData* Param, const QString& Text) {
  if (!Param) return;
  TStringNumbers sn;
  sn.SetInText(Text);
  if (!sn.hasNumbers()) {
    Param->SetValue(Text);
    return;
  }
  const TValueData& value = *Param;
  const QString& stored = value.AUnit().XUnit;
  const QString& shown = GetParamUnit(&value)->U;
  double factor = 0;
  if (stored.isEmpty() || shown.isEmpty() || !UnitDic().TryGetValue(UnitPairKey(stored, shown), factor)) {
    Param->SetValue(Text);
    return;
  }
  const double offset = UnitOffset(UnitPairKey(stored, shown));
  // a number as OutText shows it in the value's format
  TOneUnitData format = *GetParamUnit(&value);
  if (format.F == u"m") format.F = QStringLiteral("f");
  bool roundG = format.F == u"g";
  int digits = 0;
  if (roundG) digits = format.DS.trimmed().toInt(&roundG);
  const auto shownAs = [&](double x) { return FormatNumber(roundG ? RoundFloat(x, digits) : x, format); };
  const QChar sep = LocaleDecimalSeparator();
  // five decimals, more where the factor is large (pounds-force from
  // kilonewtons): as many as the number needs to show again as typed
  std::vector<int> decimals;
  for (double& n : sn.Numbers) {
    const QString typed = shownAs(n);
    const double s = (n - offset) / factor;
    int d = kStoredDecimals;
    while (d < kStoredMostDecimals && shownAs(FixedText(s, d, u'.').toDouble() * factor + offset) != typed) ++d;
    decimals.push_back(d);
    n = s;
  }
  std::size_t i = 0;
  Param->SetValue(sn.Compose([sep, &decimals, &i](double v) { return FixedText(v, decimals.at(i++), sep); }));
}

void registerUnitConversion() { DataHooks().ValueUnitTexts = std::make_shared<TUnitManTexts>(); }

}  // namespace morv
