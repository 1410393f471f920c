#include "lang/calc/CalcUtils.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <type_traits>

#include "framework/NumberUtils.h"
#include "lang/calc/NumberRuns.h"

namespace morv {

namespace {

// Numbers closer than this (relative to the smaller, at least absolutely)
// count as the same value.
constexpr double kTolerance = 1E-12;

bool SameValue(double A, double B) {
  const double eps = std::max(std::min(std::fabs(A), std::fabs(B)) * kTolerance, kTolerance);
  return std::fabs(A - B) <= eps;
}

// "%f", "%.2g" and the like in ASCII, the forms the program writes; others
// go to the pattern.
bool isPlainFloatFormat(const QString& AFormat) {
  const qsizetype n = AFormat.size();
  if (n != 2 && n != 4 && n != 5) return false;
  const auto at = [&AFormat](qsizetype i) { return AFormat.at(i).unicode(); };
  const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
  const char16_t kind = at(n - 1);
  if (at(0) != u'%' || !(kind == u'f' || kind == u'g' || kind == u'e' || kind == u'G')) return false;
  return n == 2 || (at(1) == u'.' && digit(at(2)) && (n == 4 || digit(at(3))));
}

// A plain format of a lower-case kind as a style and a precision for
// std::to_chars, which writes as the C formatter does ("%g" and "%f" have 6
// digits when none are given).
struct TPlainFormat {
  bool known = false;
  std::chars_format style = std::chars_format::fixed;
  int precision = 6;
};
TPlainFormat PlainFormatOf(const QString& AFormat) {
  TPlainFormat plain;
  if (!isPlainFloatFormat(AFormat)) return plain;
  const qsizetype n = AFormat.size();
  switch (AFormat.at(n - 1).unicode()) {
    case u'f':
      plain.style = std::chars_format::fixed;
      break;
    case u'e':
      plain.style = std::chars_format::scientific;
      break;
    case u'g':
      plain.style = std::chars_format::general;
      break;
    default:  // "G" writes an upper-case exponent
      return plain;
  }
  if (n > 2) {
    plain.precision = AFormat.at(2).unicode() - u'0';
    if (n == 5) plain.precision = plain.precision * 10 + (AFormat.at(3).unicode() - u'0');
  }
  plain.known = true;
  return plain;
}

bool Read(const QString& S, double& X) { return !S.isEmpty() && StrToFloatLocale(S, X); }

}  // namespace

// ------------------------------------------------------------ TMorvMinMax

void TMorvMinMax::Clear() {
  ClearMinMax();
  FOutputFormat = QStringLiteral("%.3f");
}

void TMorvMinMax::AddMinMax(const TMorvMinMax& AMinMax) {
  Min = std::min(Min, AMinMax.Min);
  Max = std::max(Max, AMinMax.Max);
}

QString TMorvMinMax::toString() const {
  if (std::isinf(Min)) return QString();
  char buffer[128];
  qsizetype size = 0;
  if (WriteLatin1(LocaleDecimalSeparator(), buffer, sizeof buffer, size)) return QString::fromLatin1(buffer, size);
  QString text = TMorvCalcUtils::FormatFloat(FOutputFormat, Min);
  if (!SameValue(Min, Max)) text += QStringLiteral(" - ") + TMorvCalcUtils::FormatFloat(FOutputFormat, Max);
  return text;
}

bool TMorvMinMax::WriteLatin1(QChar ADecSep, char* ABuffer, qsizetype ACapacity, qsizetype& ASize) const {
  ASize = 0;
  if (std::isinf(Min)) return true;  // empty
  if (!TMorvCalcUtils::FormatFloatLatin1(FOutputFormat, Min, ADecSep, ABuffer, ACapacity, ASize)) return false;
  if (SameValue(Min, Max)) return true;
  static constexpr char kBetween[] = " - ";
  constexpr qsizetype between = sizeof kBetween - 1;
  if (ACapacity - ASize <= between) return false;
  std::memcpy(ABuffer + ASize, kBetween, between);
  qsizetype high = 0;
  if (!TMorvCalcUtils::FormatFloatLatin1(FOutputFormat, Max, ADecSep, ABuffer + ASize + between,
                                         ACapacity - ASize - between, high))
    return false;
  ASize += between + high;
  return true;
}

QString TMorvMinMax::toStringMin() const {
  return std::isinf(Min) ? QString() : TMorvCalcUtils::FormatFloat(QStringLiteral("%.3f"), Min);
}

QString TMorvMinMax::toStringMax() const {
  return std::isinf(Max) ? QString() : TMorvCalcUtils::FormatFloat(QStringLiteral("%.3f"), Max);
}

// ------------------------------------------------------------ TMorvCalcUtils

bool TMorvCalcUtils::FormatFloatLatin1(const QString& AFormat, double X, QChar ADecSep, char* ABuffer,
                                       qsizetype ACapacity, qsizetype& ASize) {
  if (!std::isfinite(X) || ADecSep.unicode() > 0xff) return false;
  // the program's own lower-case formats are written without the C
  // formatter, digit for digit as it writes them
  const TPlainFormat plain = PlainFormatOf(AFormat);
  if (!plain.known) return false;
  // "%g" of a whole number of fewer digits than its precision is its
  // digits (-0 keeps its sign there): written as an integer
  if (plain.style == std::chars_format::general && plain.precision >= 1 && plain.precision <= 15 &&
      std::fabs(X) < numberruns::kPow10[plain.precision] && X == std::trunc(X) && !(X == 0 && std::signbit(X))) {
    const auto [end, ec] = std::to_chars(ABuffer, ABuffer + ACapacity, static_cast<std::int64_t>(X));
    if (ec != std::errc()) return false;
    ASize = end - ABuffer;
    return true;
  }
  const auto [end, ec] = std::to_chars(ABuffer, ABuffer + ACapacity, X, plain.style, plain.precision);
  if (ec != std::errc()) return false;
  ASize = end - ABuffer;
  if (ADecSep != u'.')
    for (char* c = ABuffer; c != end; ++c)
      if (*c == '.') *c = static_cast<char>(ADecSep.unicode());
  return true;
}

QString TMorvCalcUtils::FormatFloat(const QString& AFormat, double X) {
  // Only formats of one floating-point argument are taken; the text comes
  // from code, but a wrong one must not reach snprintf.
  static const QRegularExpression valid(QStringLiteral("^%(\\.\\d{1,2})?[fgeG]$"));
  char buffer[512];
  const QChar sep = LocaleDecimalSeparator();
  qsizetype size = 0;
  if (FormatFloatLatin1(AFormat, X, sep, buffer, sizeof buffer, size))
    return QString::fromLatin1(buffer, size);
  if (std::isfinite(X)) {
    // a plain format with a separator beyond Latin-1
    const TPlainFormat plain = PlainFormatOf(AFormat);
    if (plain.known) {
      const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, X, plain.style, plain.precision);
      if (ec == std::errc()) {
        QString text = QString::fromLatin1(buffer, end - buffer);
        if (sep != u'.') text.replace(u'.', sep);
        return text;
      }
    }
  }
  const QByteArray format = (isPlainFloatFormat(AFormat) || valid.match(AFormat).hasMatch() ? AFormat
                                                                                            : QStringLiteral("%.3f"))
                                .toLatin1();
  std::snprintf(buffer, sizeof buffer, format.constData(), X);
  QString text = QString::fromLatin1(buffer);
  if (sep != u'.') text.replace(u'.', sep);
  return text;
}

QString TMorvCalcUtils::RoundedText(double X, int ADigits) { return FloatToStrLocale(RoundFloat(X, ADigits)); }

QString TMorvCalcUtils::Multi(const QString& S1, const QString& S2, int ADigits) {
  double a = 0, b = 0;
  if (!Read(S1, a) || !Read(S2, b)) return QString();
  return RoundedText(a * b, ADigits);
}

QString TMorvCalcUtils::Divi(const QString& S1, const QString& S2, int ADigits, double AFaktor) {
  double a = 0, b = 0;
  if (!Read(S1, a) || !Read(S2, b) || SameValue(b, 0.0)) return QString();
  return RoundedText(a / b * AFaktor, ADigits);
}

QString TMorvCalcUtils::Min(const QString& S1, const QString& S2) {
  if (S1.isEmpty()) return S2;
  if (S2.isEmpty()) return S1;
  double a = 0, b = 0;
  if (!Read(S1, a) || !Read(S2, b)) return QString();
  return FloatToStrLocale(std::min(a, b));
}

QString TMorvCalcUtils::CircleAreaByDiameter(const QString& ADiameter, int ADigits) {
  double d = 0;
  if (!Read(ADiameter, d) || d <= 0 || SameValue(d, 0.0)) return QString();
  const double r = d / 2;
  return RoundedText(std::numbers::pi * r * r, ADigits);
}

QString TMorvCalcUtils::RingAreaByDiameterAndThickness(const QString& AOuterDiameter,
                                                       const QString& AWallThickness, int ADigits) {
  double D = 0, t = 0;
  if (!Read(AOuterDiameter, D) || !Read(AWallThickness, t)) return QString();
  if (D <= 0 || t <= 0 || SameValue(D, 0.0) || SameValue(t, 0.0) || D <= 2 * t) return QString();
  const double R = D / 2;
  const double r = (D - 2 * t) / 2;
  return RoundedText(std::numbers::pi * (R * R - r * r), ADigits);
}

bool TMorvCalcUtils::GetMinMaxValues(const QString& AText, double& AMin, double& AMax) {
  return GetMinMaxValues(AText, LocaleDecimalSeparator(), AMin, AMax);
}

bool TMorvCalcUtils::GetMinMaxValues(const QString& AText, QChar ADecSep, double& AMin, double& AMax) {
  return numberruns::MinMaxOfRuns(reinterpret_cast<const char16_t*>(AText.utf16()), AText.size(), ADecSep, AMin, AMax);
}

bool TMorvCalcUtils::GetMinMaxValues(QAnyStringView AText, QChar ADecSep, double& AMin, double& AMax) {
  return AText.visit([&](auto AView) {
    using TView = decltype(AView);
    if constexpr (std::is_same_v<TView, QLatin1StringView>) {
      return numberruns::MinMaxOfRuns(AView.data(), AView.size(), ADecSep, AMin, AMax);
    } else if constexpr (std::is_same_v<TView, QStringView>) {
      return numberruns::MinMaxOfRuns(reinterpret_cast<const char16_t*>(AView.utf16()), AView.size(), ADecSep, AMin, AMax);
    } else {
      // UTF-8: a character of several bytes reads as the one it is
      const QString text = AView.toString();
      return numberruns::MinMaxOfRuns(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), ADecSep, AMin, AMax);
    }
  });
}

bool TMorvCalcUtils::GetMinMaxValues(const QString& AText, TMorvMinMax& AMinMax) {
  AMinMax = TMorvMinMax();
  return GetMinMaxValues(AText, AMinMax.Min, AMinMax.Max);
}

}  // namespace morv
