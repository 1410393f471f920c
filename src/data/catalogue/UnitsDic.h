#pragma once
// The table of unit pairs: for each stored (SI) unit and a unit it can be
// shown in, the factor that turns a number of the first into the second,
// and for the three temperature pairs the offset added after the factor.
// Also the currency symbol that replaces "€" in shown units.

#include <QHash>
#include <QString>
#include <QStringList>

namespace morv {

// Text -> factor, in the order the entries were added.
class TUnitList {
 public:
  // Raises EDuplicateKey when AKey is present already.
  void Add(const QString& AKey, double AValue);
  // False, with AValue unchanged, when AKey is missing.
  bool TryGetValue(const QString& AKey, double& AValue) const;
  int Count() const { return static_cast<int>(FKeys.size()); }
  // The keys in the order they were added.
  const QStringList& Keys() const { return FKeys; }

 private:
  QHash<QString, double> FFactors;
  QStringList FKeys;
};

// The key of a unit pair: "kg" and "lb" give "kg|lb".
QString UnitPairKey(const QString& AFirst, const QString& ASecond);

// The table of the 41 unit pairs: the first unit is the stored SI unit, the
// second the US or other shown unit; the value multiplies a number of the
// first unit into the second. Built on first use, lives to the end.
const TUnitList& UnitDic();

// What is added after the factor when a number of the first unit of the
// pair is converted into the second: 32 for "°C|°F", -273.15 for "K|°C",
// -459.67 for "K|°F", 0 for every other key. Converting back subtracts it
// before dividing by the factor.
double UnitOffset(const QString& AKey);

// The currency symbol chosen in the options; when it is not empty it
// replaces every "€" of a shown unit. The options set it with the currency.
const QString& UseCur();
void SetUseCur(const QString& ACurrency);
// AUnit with every "€" replaced by UseCur when that is set.
QString ApplyUseCur(const QString& AUnit);

}  // namespace morv
