/*
 * Finds number ranges in a text by reading outwards from each "-". ParseText first tries the whole
 * text as one number, so "-5" is a value and not a hyphen with one side missing. Otherwise GetZahl
 * reads the digits touching each hyphen, so "2 - 4" with blanks yields nothing.
 */
#include "data/catalogue/ZahlMinMax.h"

#include <algorithm>

#include "data/node/ValueData.h"
#include "framework/NumberUtils.h"

namespace morv {

bool GetZahl(const QString& AText, int APos, bool ABackwards, double& AValue) {
  const QChar sep = LocaleDecimalSeparator();
  auto isNumberChar = [sep](QChar c) { return (c >= u'0' && c <= u'9') || c == sep; };
  const qsizetype len = AText.size();
  qsizetype from = 0;
  qsizetype to = 0;  // exclusive
  if (ABackwards) {
    to = std::clamp<qsizetype>(APos, 0, len);
    from = to;
    while (from > 0 && isNumberChar(AText.at(from - 1))) --from;
  } else {
    from = std::clamp<qsizetype>(static_cast<qsizetype>(APos) + 1, 0, len);
    to = from;
    while (to < len && isNumberChar(AText.at(to))) ++to;
  }
  if (from == to) return false;
  double v;
  if (!TextToFloat(AText.mid(from, to - from), sep, v)) return false;
  AValue = v;
  return true;
}

void TMorvZahlMinMax::ParseValues(const TValueData* Value) {
  if (Value) ParseText(Value->GetS());
}

void TMorvZahlMinMax::ParseText(const QString& AText) {
  MinMaxis.Clear();
  Found = false;
  double n;
  if (StrToFloatLocale(AText, n)) {
    MinMaxis.Add(n, n);
    Found = true;
    return;
  }
  for (int i = 1; i < AText.size(); ++i) {
    if (AText.at(i) != u'-') continue;
    double before;
    // Each hyphen is read on its own: "2-4-6" gives 2 to 4 and 4 to 6. "5-" sets Found but adds no
    // range, so check Count() before GetMin or GetMax.
    if (!GetZahl(AText, i, true, before)) continue;
    Found = true;
    double after;
    if (GetZahl(AText, i, false, after)) MinMaxis.Add(before, after);
  }
}

}  // namespace morv
