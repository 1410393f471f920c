#include "framework/NumberUtils.h"

#include <QLocale>

namespace morv {

double RoundFloat(double X, int Digits) {
  const double P = std::pow(10.0, -Digits);
  // 0.500000001 rather than 0.5: 2.345 is stored a little below its decimal
  // text and must still round up
  const double R = X >= 0 ? std::trunc(X / P + 0.500000001) : std::trunc(X / P - 0.500000001);
  return R * P;
}

QChar LocaleDecimalSeparator() {
  // Every number a document reads or writes asks for this, and the locale's
  // decimal point comes back as a new string each time: keep the answer and
  // read it again only when the default locale is another one (comparing two
  // locales compares their data pointers).
  thread_local QLocale known = QLocale::c();
  thread_local QChar sep = u'.';
  const QLocale now;
  if (now != known) {
    const QString dp = now.decimalPoint();
    sep = dp.isEmpty() ? QChar(u'.') : dp.at(0);
    known = now;
  }
  return sep;
}

QString ShortExponent(const QString& ACText) {
  const qsizetype e = ACText.indexOf(u'e');
  if (e < 0) return ACText;
  QString exp = ACText.mid(e + 1);
  QString sign;
  if (exp.startsWith(u'+')) {
    exp.remove(0, 1);
  } else if (exp.startsWith(u'-')) {
    sign = QStringLiteral("-");
    exp.remove(0, 1);
  }
  while (exp.size() > 1 && exp.startsWith(u'0')) exp.remove(0, 1);
  return ACText.left(e) + u'E' + sign + exp;
}

QString FloatToText(double X, QChar ADecSep) {
  if (std::isnan(X) || std::isinf(X)) return {};
  if (X == 0) return QStringLiteral("0");
  // 'g' with 15 digits: no trailing zeros, exponent below 1E-4 and from 1E15 on
  QString t = ShortExponent(QString::number(X, 'g', 15));
  if (ADecSep != u'.') t.replace(u'.', ADecSep);
  return t;
}

QString FloatToStrLocale(double X) { return FloatToText(X, LocaleDecimalSeparator()); }

bool TextToFloat(const QString& S, QChar ADecSep, double& X) {
  QString t = S.trimmed();
  if (t.isEmpty()) return false;
  // only digits, one separator, a sign and an exponent are allowed; the C
  // reader below would take a "." where another separator is asked for
  for (QChar c : t) {
    if (c.isDigit() || c == ADecSep || c == u'+' || c == u'-' || c == u'e' || c == u'E') continue;
    return false;
  }
  if (ADecSep != u'.') {
    if (t.contains(u'.')) return false;
    t.replace(ADecSep, u'.');
  }
  bool ok = false;
  const double v = QLocale::c().toDouble(t, &ok);
  if (!ok || std::isinf(v) || std::isnan(v)) return false;
  X = v;
  return true;
}

bool StrToFloatLocale(const QString& S, double& X) { return TextToFloat(S, LocaleDecimalSeparator(), X); }

myDouble2 myDouble2::FromString(const QString& S) {
  double v;
  if (!S.isEmpty() && StrToFloatLocale(S, v)) return myDouble2(v);
  return myDouble2();
}

QString myDouble2::ToString() const {
  if (std::isnan(FValue)) return {};
  return FloatToStrLocale(FValue);
}

TmyNameValue TmyNameValue::FromString(const QString& S) {
  const qsizetype p = S.indexOf(u'=');
  if (p < 0) return TmyNameValue(S, QString());
  return TmyNameValue(S.left(p), S.mid(p + 1));
}

QString TmyNameValue::ToString() const { return Value.isEmpty() ? Name : Name + u'=' + Value; }

int TmyNameValue::ToInt() const {
  bool ok = false;
  const int v = Value.trimmed().toInt(&ok, 10);
  return ok ? v : 0;
}

double TmyNameValue::ToFloat() const { return myDouble2::FromString(Value).FValue; }

}  // namespace morv
