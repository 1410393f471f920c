/*
 * Turns text typed into a float field into the text to store and, where it does not read as the
 * kind of number that field takes, a refusal message. Other value types and blank text pass
 * through as typed. Otherwise a shown unit is cut off, the field's catalogue entries decide which
 * form is accepted, and TypedNumberRefusal gives the verdict. Nothing is stored here: the caller
 * gets both texts back.
 */
#include "data/catalogue/TypedNumber.h"

#include <QStringList>
#include <algorithm>

#include "data/Hooks.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/UnitMan.h"
#include "data/node/ValueData.h"
#include "framework/NumberUtils.h"
#include "framework/TypedNumberText.h"

namespace morv {

namespace {

bool IsAsciiDigit(QChar C) { return C >= u'0' && C <= u'9'; }

// The text without a unit the field shows, typed after the number; the
// text unchanged when it ends in none.
QString WithoutShownUnit(const TValueData& AValue, const QString& AText) {
  QStringList units;
  units << TUnitMan::Unit(&AValue);
  if (const TOneUnitData* shown = TUnitMan::GetParamUnit(&AValue)) units << shown->U;
  units << AValue.AUnit().XUnit;
  // Longest first: a unit that itself holds a blank or a digit is tried before a shorter one that
  // matches only its tail.
  std::sort(units.begin(), units.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  for (const QString& raw : units) {
    const QString unit = raw.trimmed();
    // An empty unit would match every text and end the search early. A text that is only the unit
    // keeps it, so before.back() always has a character.
    if (unit.isEmpty() || AText.size() <= unit.size() || !AText.endsWith(unit)) continue;
    const QString before = AText.left(AText.size() - unit.size());
    // "12 V" and "12V", not "12 kV" in a field of volts
    if (IsAsciiDigit(before.back()) || before.back().isSpace()) return before.trimmed();
  }
  return AText;
}

// A field whose list holds words besides numbers takes them.
bool ListTakesWords(const TValueData& AValue) {
  const TMatrixItem* item = GetWorkMaItem(&AValue);
  if (!item) return false;
  const QString list = item->DataLookupCode(&AValue);
  return !list.isEmpty() && list != u"xlParamUnit";
}

}  // namespace

bool TakesNumberRange(const TValueData& AValue) {
  const TMatrixItem* own = AValue.DeclaringMaItem();
  return own && own->InS(QStringLiteral("Option"), u'R');
}

TTypedNumber ReadTypedNumber(const TValueData& AValue, const QString& AText) {
  TTypedNumber result{AText, {}};
  if (AValue.VType().T() != TValueTypeEnum::vtFloat) return result;
  const QString trimmed = AText.trimmed();
  if (trimmed.isEmpty()) return result;
  const QString number = WithoutShownUnit(AValue, trimmed);
  // Blanks go only together with a unit: "12 V " gives "12", but " 12 " stays as typed.
  if (number != trimmed) result.Text = number;
  // The word list is asked first, so a field with both a word list and option R gets NumberOrWord.
  const TNumberForm form = ListTakesWords(AValue)    ? TNumberForm::NumberOrWord
                           : TakesNumberRange(AValue) ? TNumberForm::Range
                                                      : TNumberForm::Single;
  result.Refusal = TypedNumberRefusal(number, LocaleDecimalSeparator(), form, AText,
                                      [](const char* AIdent, const char*) {
                                        const auto& translate = DataHooks().MatrixTranslator;
                                        return translate ? translate(QStringLiteral("New"), QLatin1String(AIdent))
                                                         : QString();
                                      });
  return result;
}

}  // namespace morv
