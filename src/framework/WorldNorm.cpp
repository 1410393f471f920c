#include "framework/WorldNorm.h"

namespace morv {

QChar TWorldNormHelper::C(const QString& ANorm) { return ANorm.isEmpty() ? QChar() : ANorm.at(0); }

bool TWorldNormHelper::isIn(const QString& ANorm, const QStringList& ANorms) {
  for (const QString& n : ANorms)
    if (ANorm.compare(n, Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool TWorldNormHelper::isIn(const QString& ANorm, const QString& AValue) {
  if (AValue.isEmpty()) return true;
  return !ANorm.isEmpty() && AValue.contains(ANorm);
}

bool TWorldNormHelper::isISO(const QString& ANorm) { return ANorm.compare(u"E", Qt::CaseInsensitive) == 0; }

bool TWorldNormHelper::isUSS(const QString& ANorm) {
  return ANorm.compare(u"A", Qt::CaseInsensitive) == 0 || ANorm.compare(u"W", Qt::CaseInsensitive) == 0;
}

QString TWorldNormHelper::LangID(const QString&) { return QStringLiteral("xx"); }

QString TWorldUnitHelper::GetS(TWorldUnitSystem AUnitSystem) {
  switch (AUnitSystem) {
    case wuSI:
      return QStringLiteral("SI");
    case wuUS:
      return QStringLiteral("US");
    case wuNoSet:
      break;
  }
  return {};
}

QString TWorldNormHelper::Caption(const QString& ANorm) {
  switch (C(ANorm).unicode()) {
    case 'A': return QStringLiteral("ASME");
    case 'E': return QStringLiteral("ISO");
    case 'W': return QStringLiteral("AWS");
    default: return {};
  }
}

}  // namespace morv
