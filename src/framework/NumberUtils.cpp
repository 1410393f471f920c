#include "framework/NumberUtils.h"

#include <QLocale>
#include <charconv>

namespace morv {

double RoundFloat(double X, int Digits) {
  const double P = std::pow(10.0, -Digits);
  // 0.500000001 rather than 0.5: 2.345 is stored a little below its decimal
  // text and must still round up
  const double R = X >= 0 ? std::trunc(X / P + 0.500000001) : std::trunc(X / P - 0.500000001);
  return R * P;
}

namespace {

constinit thread_local int t_steadyScopes = 0;
constinit thread_local std::uint64_t t_localeGeneration = 1;

// Compares the default locale with the one this thread saw last (comparing
// two locales compares their data pointers).
void LookAtDefaultLocale() {
  thread_local QLocale seen = QLocale::c();
  if (const QLocale now; now != seen) {
    seen = now;
    ++t_localeGeneration;
  }
}

}  // namespace

std::uint64_t DefaultLocaleGeneration() {
  if (t_steadyScopes == 0) LookAtDefaultLocale();
  return t_localeGeneration;
}

TSteadyLocale::TSteadyLocale() {
  if (t_steadyScopes++ == 0) LookAtDefaultLocale();
}

TSteadyLocale::~TSteadyLocale() { --t_steadyScopes; }

QChar LocaleDecimalSeparator() {
  // Every number a document reads or writes asks for this, and the locale's
  // decimal point comes back as a new string each time: keep the answer and
  // read it again only when the default locale is another one.
  thread_local std::uint64_t known = 0;
  thread_local QChar sep = u'.';
  if (const std::uint64_t now = DefaultLocaleGeneration(); now != known) {
    const QString dp = QLocale().decimalPoint();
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

namespace {

enum class TByteRead : std::uint8_t { number, none, ask };

constexpr bool isBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
constexpr bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Reads the common forms at byte level: ASCII blanks around
// [sign] digits [separator digits] [e|E [sign] digits], with few enough
// digits and a small enough exponent that the value is a normal double or
// zero. A text with a character no number holds is no number, as for the
// reference. Every other text (non-ASCII characters, a separator without
// digits on both sides, two signs, long digit runs) is left to the
// reference: "ask".
TByteRead ReadNumberBytes(QStringView S, char16_t ASep, double& X) {
  const char16_t* p = reinterpret_cast<const char16_t*>(S.utf16());
  const char16_t* end = p + S.size();
  // other blanks (a no-break space) are trimmed too, other digits taken:
  // a text with any non-ASCII character goes to the reference
  for (const char16_t* q = p; q < end; ++q)
    if (*q >= 0x80) return TByteRead::ask;
  while (p < end && isBlank(*p)) ++p;
  while (end > p && isBlank(end[-1])) --end;
  if (p == end) return TByteRead::none;
  // what the reference takes at all: digits, the separator, signs, exponents
  for (const char16_t* q = p; q < end; ++q) {
    const char16_t c = *q;
    if (isAsciiDigit(c) || c == ASep || c == u'+' || c == u'-' || c == u'e' || c == u'E') continue;
    return TByteRead::none;
  }
  constexpr int kMaxDigits = 40;     // with the exponent below: far from overflow and underflow
  constexpr int kMaxExponent = 200;
  char buffer[kMaxDigits + 16];
  int n = 0;
  if (*p == u'-') {
    buffer[n++] = '-';
    ++p;
  } else if (*p == u'+') {
    ++p;
  }
  int digits = 0;
  while (p < end && isAsciiDigit(*p)) {
    if (++digits > kMaxDigits) return TByteRead::ask;
    buffer[n++] = char(*p++);
  }
  if (digits == 0) return TByteRead::ask;
  if (p < end && *p == ASep) {
    ++p;
    buffer[n++] = '.';
    int fraction = 0;
    while (p < end && isAsciiDigit(*p)) {
      if (++digits > kMaxDigits) return TByteRead::ask;
      buffer[n++] = char(*p++);
      ++fraction;
    }
    if (fraction == 0) return TByteRead::ask;
  }
  if (p < end && (*p == u'e' || *p == u'E')) {
    ++p;
    buffer[n++] = 'e';
    if (p < end && (*p == u'-' || *p == u'+')) {
      if (*p == u'-') buffer[n++] = '-';
      ++p;
    }
    int exponent = 0;
    int expDigits = 0;
    while (p < end && isAsciiDigit(*p)) {
      exponent = exponent * 10 + (*p - u'0');
      if (++expDigits > 3) return TByteRead::ask;
      buffer[n++] = char(*p++);
    }
    if (expDigits == 0 || exponent > kMaxExponent) return TByteRead::ask;
  }
  if (p != end) return TByteRead::ask;
  double v = 0;
  const auto [ptr, ec] = std::from_chars(buffer, buffer + n, v);
  if (ec != std::errc() || ptr != buffer + n) return TByteRead::ask;
  X = v;
  return TByteRead::number;
}

}  // namespace

bool TextToFloatQt(const QString& S, QChar ADecSep, double& X) {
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

bool TextToFloat(QStringView S, QChar ADecSep, double& X) {
  // a separator that could be read as a sign or an exponent goes the long way
  const char16_t sep = ADecSep.unicode();
  if (sep == u'.' || sep == u',') {
    switch (ReadNumberBytes(S, sep, X)) {
      case TByteRead::number:
        return true;
      case TByteRead::none:
        return false;
      case TByteRead::ask:
        break;
    }
  }
  return TextToFloatQt(S.toString(), ADecSep, X);
}

bool TextToFloat(const QString& S, QChar ADecSep, double& X) { return TextToFloat(QStringView(S), ADecSep, X); }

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
