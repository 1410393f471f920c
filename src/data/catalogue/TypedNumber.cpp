#include "data/catalogue/TypedNumber.h"

#include <QStringList>
#include <algorithm>

#include "data/catalogue/Matrix.h"
#include "data/catalogue/UnitMan.h"
#include "data/node/ValueData.h"
#include "data/node/ValueData_p.h"
#include "framework/NumberUtils.h"

namespace morv {

namespace {

bool IsAsciiDigit(QChar C) { return C >= u'0' && C <= u'9'; }

// The mark another locale writes decimals with: "." where the session
// writes ",", "," where it writes ".".
QChar ForeignDecimalMark(QChar ASeparator) { return ASeparator == u',' ? u'.' : u','; }

// The text without a unit the field shows, typed after the number; the
// text unchanged when it ends in none.
QString WithoutShownUnit(const TValueData& AValue, const QString& AText) {
  QStringList units;
  units << TUnitMan::Unit(&AValue);
  if (const TOneUnitData* shown = TUnitMan::GetParamUnit(&AValue)) units << shown->U;
  units << AValue.AUnit().XUnit;
  std::sort(units.begin(), units.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  for (const QString& raw : units) {
    const QString unit = raw.trimmed();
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

// The texts between the numbers of AText (a number: digits, with at most one
// decimal separator ASep between digits); empty for one number or none.
QStringList GapsBetweenNumbers(const QString& AText, QChar ASep) {
  QStringList gaps;
  qsizetype lastEnd = -1;
  qsizetype i = 0;
  while (i < AText.size()) {
    if (!IsAsciiDigit(AText.at(i))) {
      ++i;
      continue;
    }
    const qsizetype start = i;
    while (i < AText.size() && IsAsciiDigit(AText.at(i))) ++i;
    if (i + 1 < AText.size() && AText.at(i) == ASep && IsAsciiDigit(AText.at(i + 1))) {
      ++i;
      while (i < AText.size() && IsAsciiDigit(AText.at(i))) ++i;
    }
    if (lastEnd >= 0) gaps << AText.mid(lastEnd, start - lastEnd);
    lastEnd = i;
  }
  return gaps;
}

// A range or list joins its numbers with "-", "/", ";" or a word ("bis",
// "to"); a blank, a comma or a point alone makes two numbers of one.
bool IsOwnRangeSeparator(const QString& AGap) {
  for (const QChar c : AGap)
    if (c == u'-' || c == u'\u2013' || c == u'/' || c == u';' || c.isLetter()) return true;
  return false;
}

}  // namespace

bool TakesNumberRange(const TValueData& AValue) {
  const TMatrixItem* own = AValue.DeclaringMaItem();
  return own && own->InS(QStringLiteral("Option"), u'R');
}

TTypedNumber ReadTypedNumber(const TValueData& AValue, const QString& AText) {
  using valuedata::RefusalText;
  TTypedNumber result{AText, {}};
  if (AValue.VType().T() != TValueTypeEnum::vtFloat) return result;
  const QString trimmed = AText.trimmed();
  if (trimmed.isEmpty()) return result;
  const QChar separator = LocaleDecimalSeparator();
  const QString sep(separator);
  // a mark of another locale's decimals after a digit: read here as two
  // numbers ("11,5" where decimals are written "11.5") or as a thousands
  // separator
  const QChar foreign = ForeignDecimalMark(separator);
  for (qsizetype i = 1; i < trimmed.size(); ++i)
    if (trimmed.at(i) == foreign && IsAsciiDigit(trimmed.at(i - 1))) {
      result.Refusal = RefusalText("xlT_msg_ValueNoNumber",
                                   "\"%s\" is no number here: write decimals with \"%s\" and no thousands separator",
                                   {AText, sep});
      return result;
    }
  const QString number = WithoutShownUnit(AValue, trimmed);
  if (number != trimmed) result.Text = number;
  if (ListTakesWords(AValue)) return result;
  if (std::none_of(number.begin(), number.end(), IsAsciiDigit)) {
    result.Refusal = RefusalText("xlT_msg_ValueNotANumber", "\"%s\" is no number: write a number such as %s",
                                 {AText, QStringLiteral("12") + sep + QStringLiteral("5")});
    return result;
  }
  if (TakesNumberRange(AValue)) {
    const QStringList gaps = GapsBetweenNumbers(number, separator);
    if (std::all_of(gaps.begin(), gaps.end(), IsOwnRangeSeparator)) return result;
    result.Refusal = RefusalText(
        "xlT_msg_ValueNotARange",
        "\"%s\" is no number or range here: write one number, or two joined by \"-\", decimals with \"%s\"",
        {AText, sep});
    return result;
  }
  double value = 0;
  if (TextToFloat(number, separator, value)) return result;
  result.Refusal = RefusalText("xlT_msg_ValueNotOneNumber",
                               "\"%s\" is not one number: this field takes a single number, decimals with \"%s\"",
                               {AText, sep});
  return result;
}

}  // namespace morv
