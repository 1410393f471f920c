/*
 * Tests a number against a free text in one pass from left to right. Digits gather in a buffer
 * that SetWert closes into the first or second number, while signs and words choose the
 * comparison. As soon as isFull holds, the piece is tested and cleared for the next one, so the
 * first piece that holds decides. What is left when the text ends gets a last test of its own.
 */
#include "lang/filters/FloatFilter.h"

#include <QLocale>
#include <cmath>

namespace morv {

namespace {

bool ToNumber(const QString& AText, double& AValue) {
  bool ok = false;
  AValue = QLocale().toDouble(AText.trimmed(), &ok);
  return ok;
}

// A range with no bound: "alle" (German) and "all" (English) stand for
// every size, whichever language the text was written in.
bool NamesEverySize(const QString& AText) {
  qsizetype from = -1;
  // Runs one step past the end so that a word standing last in the text is closed and compared
  // too. Only whole words count: "allein" is no "alle".
  for (qsizetype i = 0; i <= AText.size(); ++i) {
    const bool letter = i < AText.size() && AText.at(i).isLetter();
    if (letter && from < 0) from = i;
    if (letter || from < 0) continue;
    const QStringView word = QStringView(AText).mid(from, i - from);
    if (word.compare(u"alle", Qt::CaseInsensitive) == 0 || word.compare(u"all", Qt::CaseInsensitive) == 0)
      return true;
    from = -1;
  }
  return false;
}

}  // namespace

void TMorvFloatFunction::Clear() {
  FFoFunction = TFoFunction::foNone;
  FIndex = 0;
  Wert1.clear();
  Wert2.clear();
}

void TMorvFloatFunction::SetWert(QString& ABuffer) {
  const QString sep = QLocale().decimalPoint();
  qsizetype first = 0;
  qsizetype last = ABuffer.size() - 1;
  // A separator inside the number stays, one at its end goes: where the comma is the decimal
  // separator, "3-6, 10-12" hands over "6," and stores "6".
  auto trimmed = [&](QChar c) { return c == u'-' || c == u'.' || sep.contains(c); };
  while (first <= last && trimmed(ABuffer.at(first))) ++first;
  while (last >= first && trimmed(ABuffer.at(last))) --last;
  // Spaces, letters and signs all end a number, often with nothing gathered; such a call must not
  // raise FIndex, or the blanks in "3 - 30" would count as numbers.
  if (first > last) {
    ABuffer.clear();
    return;
  }
  ++FIndex;
  if (FIndex == 1) Wert1 = ABuffer;
  else if (FIndex == 2) Wert2 = ABuffer;
  ABuffer.clear();
}

void TMorvFloatFunction::SetFunction(TFoFunction AFunction) {
  switch (AFunction) {
    case TFoFunction::foNone:
      FFoFunction = TFoFunction::foNone;
      return;
    case TFoFunction::foSame:
      // Lets ">=" be read one character at a time: ">" sets foGreater, then "=" makes it
      // foGreaterEqual.
      if (FFoFunction == TFoFunction::foNone) FFoFunction = TFoFunction::foSame;
      else if (FFoFunction == TFoFunction::foGreater) FFoFunction = TFoFunction::foGreaterEqual;
      else if (FFoFunction == TFoFunction::foLower) FFoFunction = TFoFunction::foLowerEqual;
      return;
    default:
      if (FFoFunction == TFoFunction::foNone) FFoFunction = AFunction;
  }
}

bool TMorvFloatFunction::isFull() const {
  if (FIndex < 1) return false;
  return FIndex >= 2 || FFoFunction == TFoFunction::foGreater || FFoFunction == TFoFunction::foGreaterEqual ||
         FFoFunction == TFoFunction::foLower;
}

bool TMorvFloatFunction::Match(double X) const {
  double w1 = 0;
  if (FFoFunction == TFoFunction::foNone || !ToNumber(Wert1, w1)) return false;
  switch (FFoFunction) {
    case TFoFunction::foSame:
      // The tolerance grows with the number but not below 1e-9: for 1000 it is 1e-6, for 0.5 it
      // stays 1e-9.
      return std::fabs(X - w1) <= 1e-9 * std::max(1.0, std::fabs(w1));
    case TFoFunction::foBetween: {
      double w2 = 0;
      // Both bounds belong to the range; one written high to low, such as "30-3", matches nothing.
      return ToNumber(Wert2, w2) && w1 <= X && X <= w2;
    }
    case TFoFunction::foGreater:
      return X > w1;
    case TFoFunction::foGreaterEqual:
      return X >= w1;
    case TFoFunction::foLower:
      return X < w1;
    case TFoFunction::foLowerEqual:
      return X <= w1;
    case TFoFunction::foNone:
      break;
  }
  return false;
}

bool TMorvFloatFilter::Match(const QString& AText, const QString& AFilterValue) {
  double x = 0;
  return ToNumber(AFilterValue, x) && Match(AText, x);
}

bool TMorvFloatFilter::Match(const QString& AText, double X) {
  // Must come before the scan, which finds no number in "alle" and would end in false.
  if (NamesEverySize(AText)) return true;
  const QString sep = QLocale().decimalPoint();
  TMorvFloatFunction f;
  QString number;
  QString word;
  for (const QChar c : AText) {
    if (c.isDigit() || sep.contains(c)) {
      number.append(c);
      word.clear();
      continue;
    }
    if (c == u' ') {
      f.SetWert(number);
      word.clear();
    } else if (c == u'-') {
      // a dash after a number joins it to the next one ("3 - 30", "10-12");
      // before any number it makes the next one negative ("-5")
      if (!number.isEmpty() && f.FIndex == 0 && f.FFoFunction == TFoFunction::foNone) f.SetWert(number);
      if (f.FIndex == 1 && f.FFoFunction == TFoFunction::foNone) {
        f.SetWert(number);
        if (f.FIndex == 1) f.FFoFunction = TFoFunction::foBetween;
      } else if (number.isEmpty()) {
        number.append(c);
      }
    } else if (c == u'<' || c == u'>' || c == u'=' || c == u'\u2264' || c == u'\u2265') {
      f.SetWert(number);
      word.clear();
      f.SetFunction(c == u'<'        ? TFoFunction::foLower
                    : c == u'>'      ? TFoFunction::foGreater
                    : c == u'='      ? TFoFunction::foSame
                    : c == u'\u2264' ? TFoFunction::foLowerEqual
                                     : TFoFunction::foGreaterEqual);
    } else {
      f.SetWert(number);
      word.append(c);
    }
    // Set directly, since SetFunction would keep a function already chosen. In "30 bis 40" the
    // space has stored 30 by now, and 40 becomes the second number.
    if (word.compare(u"bis", Qt::CaseInsensitive) == 0 || word.compare(u"to", Qt::CaseInsensitive) == 0)
      f.FFoFunction = TFoFunction::foBetween;
    // A number counts only once a character after it has closed it, so "> 50" is not tested as ">
    // 5".
    if (f.isFull()) {
      if (f.Match(X)) return true;
      f.Clear();
    }
  }
  f.SetWert(number);
  // A lone number such as "12 mm" means equality; with no number left, Match fails on the empty
  // Wert1.
  if (f.FFoFunction == TFoFunction::foNone) f.FFoFunction = TFoFunction::foSame;
  return f.Match(X);
}

}  // namespace morv
