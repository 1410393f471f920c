#pragma once
// Number helpers: decimal rounding, a floating-point value that can be
// empty, name=value pairs, one byte of bit flags and array membership.
// Decimal texts use the default locale (QLocale()) unless a separator is named.

#include <QChar>
#include <QString>
#include <QStringView>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <utility>

namespace morv {

// X rounded to Digits decimal places, halves away from zero; Digits may be 0
// or negative (tens, hundreds). Values stored a little below their decimal
// text, such as 2.345, still round up.
double RoundFloat(double X, int Digits);

// The general decimal text of X: up to 15 significant digits, no trailing
// zeros, no group separators, exponent form ("1E-5", "1E15") for very small
// or large magnitudes, with ADecSep as the decimal separator.
// The exponent of a C-style number text ("1.5e+05", "2e-07") in the form the
// program writes numbers ("1.5E5", "2E-7"); a text without exponent as it is.
QString ShortExponent(const QString& ACText);
QString FloatToText(double X, QChar ADecSep);
// FloatToText with the default locale's decimal separator.
QString FloatToStrLocale(double X);
// Reads a decimal number whose separator is ADecSep (no group separators;
// blanks around the number are ignored). False when it is not a number.
bool TextToFloat(const QString& S, QChar ADecSep, double& X);
// The same on a piece of a text (no copy for the common number forms).
bool TextToFloat(QStringView S, QChar ADecSep, double& X);
// The general reader TextToFloat leaves the uncommon forms to (Qt's C
// locale on a trimmed copy): slow, and the reference the fast path must
// answer alike.
bool TextToFloatQt(const QString& S, QChar ADecSep, double& X);
// TextToFloat with the default locale's decimal separator.
bool StrToFloatLocale(const QString& S, double& X);
// The default locale's decimal separator.
QChar LocaleDecimalSeparator();

// A count that changes whenever this thread finds the default locale to be
// another one than before: what a cache of locale texts compares, so that
// it asks Qt for the default locale (a lock and two atomic counts) only
// here. Outside a TSteadyLocale scope every call asks.
std::uint64_t DefaultLocaleGeneration();

// While one lives on the thread, the default locale counts as the one its
// outermost scope found: a document's read sets no locale, and its numbers
// and dates asked for it one by one.
class TSteadyLocale {
 public:
  TSteadyLocale();
  ~TSteadyLocale();
  TSteadyLocale(const TSteadyLocale&) = delete;
  TSteadyLocale& operator=(const TSteadyLocale&) = delete;
};

// A floating-point value that may hold no value (not-a-number).
struct myDouble2 {
  double FValue = std::numeric_limits<double>::quiet_NaN();

  myDouble2() = default;
  myDouble2(double v) : FValue(v) {}  // NOLINT: converts like the number itself
  // Empty or not a number gives the no-value state.
  static myDouble2 FromString(const QString& S);
  // No value gives "", zero "0", any other value the locale's general text.
  QString ToString() const;
  bool HasValue() const { return !std::isnan(FValue); }
  bool IsEmpty() const { return std::isnan(FValue); }
  operator double() const { return FValue; }  // NOLINT
};

// A pair split at the first "=".
struct TmyNameValue {
  QString Name;
  QString Value;

  TmyNameValue() = default;
  TmyNameValue(QString AName, QString AValue) : Name(std::move(AName)), Value(std::move(AValue)) {}
  static TmyNameValue FromString(const QString& S);
  // Name=Value, or Name alone when Value is empty.
  QString ToString() const;
  // Value as a decimal integer; 0 when empty or not an integer.
  int ToInt() const;
  // Value read with the locale's separator; not-a-number when not a number.
  double ToFloat() const;
  bool hasValue() const { return !Value.isEmpty(); }
};
inline double operator+(const TmyNameValue& a, double b) { return a.ToFloat() + b; }
inline double operator+(double a, const TmyNameValue& b) { return a + b.ToFloat(); }

// Eight flags in one byte, bit 0 (value 1) to bit 7 (value 128).
struct TBitByte {
  std::uint8_t FValue = 0;
  void SetValue(std::uint8_t B) { FValue = B; }
  std::uint8_t Value() const { return FValue; }
  bool GetBits(int Bit) const { return Bit >= 0 && Bit < 8 && (FValue >> Bit) & 1u; }
};

template <class T>
struct TArrayUtils {
  template <class Range>
  static bool Contains(const T& Value, const Range& Values) {
    for (const auto& v : Values)
      if (v == Value) return true;
    return false;
  }
  static bool Contains(const T& Value, std::initializer_list<T> Values) {
    for (const auto& v : Values)
      if (v == Value) return true;
    return false;
  }
};

}  // namespace morv
