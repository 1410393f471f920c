#include "data/catalogue/StringNumbers.h"

#include "framework/NumberUtils.h"

namespace morv {

void TStringNumbers::SetInText(const QString& Value) {
  const QChar sep = LocaleDecimalSeparator();
  FParts.clear();
  Numbers.clear();
  QString text;    // the text after the last number
  QString number;  // the number being read
  QString sign;    // a "-" waiting for a number

  auto endNumber = [&]() {
    if (number.isEmpty()) return;
    double v;
    if (number != sep && TextToFloat(number, sep, v)) {
      FParts.append(text);
      text.clear();
      Numbers.push_back(v);
    } else {
      text += number;
    }
    number.clear();
  };

  for (const QChar c : Value) {
    if ((c >= u'0' && c <= u'9') || c == sep) {
      number += sign;
      sign.clear();
      number += c;
    } else if (c == u'-' && number.isEmpty()) {
      // of two minus signs only the second can belong to the number; the
      // first stays in the text
      text += sign;
      sign = c;
    } else {
      endNumber();
      text += sign;
      sign.clear();
      text += c;
    }
  }
  endNumber();
  // a minus sign at the very end stays in the text
  text += sign;
  FParts.append(text);
  OutText = FParts.join(Marker);
}

void TStringNumbers::SetFormat(const QString& AFormat) { OutText = FParts.join(AFormat); }

QString TStringNumbers::Compose(const std::function<QString(double)>& AWrite) const {
  QString s = FParts.value(0);
  for (qsizetype i = 1; i < FParts.size(); ++i) {
    const size_t n = static_cast<size_t>(i - 1);
    if (n < Numbers.size()) s += AWrite(Numbers[n]);
    s += FParts[i];
  }
  return s;
}

}  // namespace morv
