/*
 * Fills the two tables once, on first use, and finds entries by comparing exact text from the
 * front. The tables never change afterwards, so pointers from the lookups into them stay valid for
 * the run.
 */
#include "cost/WeldGeo.h"

#include "framework/NumberUtils.h"
#include "lang/Lingua.h"

namespace morv {

QString TWeldGeo::Text() const {
  return Lingua().Text(CostCalcSection(), QStringLiteral("ccWeldGeo_") + FCode, QStringLiteral("xx"));
}

TWeldGeos::TWeldGeos() {
  for (const char* code : {"1", "2", "4", "8", "16"}) FItems.emplace_back(QString::fromLatin1(code));
}

const TWeldGeo* TWeldGeos::ByCode(const QString& ACode) const {
  for (const TWeldGeo& g : FItems)
    if (g.Code() == ACode) return &g;
  return nullptr;
}

TCCDensity::TCCDensity(const QString& AText) : FText(AText) {
  // The separator is fixed to ".", whatever the user's locale, because the table texts are written
  // that way.
  if (!TextToFloat(AText, u'.', FValue)) FValue = 0;
}

QString TCCDensity::Display() const {
  // "2.7" becomes "2.70", or "2,70" where the locale uses a comma.
  QString s = QString::number(FValue, 'f', 2);
  return s.replace(u'.', LocaleDecimalSeparator());
}

QString TWeldCCMat::Text() const {
  return Lingua().Text(CostCalcSection(), QStringLiteral("ccWeldMat_") + FDensity.Text(), QStringLiteral("xx"));
}

TWeldCCMats::TWeldCCMats() {
  // The density text is also the end of a language key: writing "2.70" for "2.7" would look up
  // another text.
  FItems.emplace_back(QStringLiteral("vaSteel"), QStringLiteral("7.85"));
  FItems.emplace_back(QStringLiteral("vaAluminum"), QStringLiteral("2.7"));
  FItems.emplace_back(QStringLiteral("vaTitanium"), QStringLiteral("4.5"));
  FItems.emplace_back(QStringLiteral("vaCopper"), QStringLiteral("8.96"));
  FItems.emplace_back(QStringLiteral("vaNickelbase"), QStringLiteral("8.85"));
}

const TWeldCCMat* TWeldCCMats::ByType(const QString& AType) const {
  for (const TWeldCCMat& m : FItems)
    if (m.Type() == AType) return &m;
  return nullptr;
}

const TWeldGeos& WeldGeos() {
  static const TWeldGeos geos;
  return geos;
}

const TWeldCCMats& WeldCCMats() {
  static const TWeldCCMats mats;
  return mats;
}

}  // namespace morv
