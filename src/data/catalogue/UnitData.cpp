/*
 * Reads a unit record's decimals text as an integer and builds its printf-style pattern: "2" and
 * "f" give "%.2f".
 */
#include "data/catalogue/UnitData.h"

#include "data/node/DataTypes.h"

namespace morv {

int TOneUnitData::DI() const {
  bool ok = false;
  const int v = DS.trimmed().toInt(&ok);
  if (!ok) throw EConvertError(u'\'' + DS + QStringLiteral("' is not a valid integer value"));
  return v;
}

QString TOneUnitData::FS() const {
  if (F == u"g") return QStringLiteral("%") + F;
  return QStringLiteral("%.") + DS + F;
}

}  // namespace morv
