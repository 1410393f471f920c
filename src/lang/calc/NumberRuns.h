#pragma once
// The number runs of a text, as TMorvCalcUtils::GetMinMaxValues reads them:
// for a caller that reads a text where it lies (a value's kept bytes) and
// would pay for a string view and a call on every text it reads.

#include <QChar>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <algorithm>
#include <cstdint>

#include "framework/NumberUtils.h"

namespace morv::numberruns {

// Powers of ten exact in a double.
constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Short runs are read in place: a run of at most 15 ASCII digits (below
// 2^53: the integer is exact) with at most one separator inside it makes
// an exact integer, and one division by an exact power of ten rounds
// once, as a full reader does.
constexpr int kMaxShortDigits = 15;

// GetMinMaxValues on characters of one width: Latin-1 bytes are the code
// points U+0000 to U+00FF, so both read alike.
template <typename TChar>
inline bool MinMaxOfRuns(const TChar* AText, qsizetype ASize, QChar ADecSep, double& AMin, double& AMax) {
  const char16_t sep = ADecSep.unicode();
  const auto code = [](TChar AChar) {
    if constexpr (sizeof(TChar) == 1)
      return char16_t(static_cast<unsigned char>(AChar));
    else
      return char16_t(AChar);
  };
  const TChar* at = AText;
  const TChar* const end = AText + ASize;
  double ends[2] = {0, 0};
  int found = 0;
  // the numbers are runs of digits and separators: one walk reads a run
  // and its digits
  while (found < 2) {
    while (at != end && !(unsigned(code(*at)) - unsigned('0') <= 9 || code(*at) == sep)) ++at;
    if (at == end) break;
    const TChar* const from = at;
    std::uint64_t digits = 0;
    const TChar* separator = nullptr;
    bool oneSeparator = true;
    for (; at != end; ++at) {
      const unsigned d = unsigned(code(*at)) - unsigned('0');
      if (d <= 9) {
        digits = digits * 10 + d;
      } else if (code(*at) == sep) {
        oneSeparator = !separator;
        if (!oneSeparator) break;  // the run goes on: read by TextToFloat
        separator = at;
      } else {
        break;
      }
    }
    if (!oneSeparator)
      while (at != end && (unsigned(code(*at)) - unsigned('0') <= 9 || code(*at) == sep)) ++at;
    const qsizetype length = at - from;
    double x = 0;
    if (oneSeparator && length - (separator ? 1 : 0) <= kMaxShortDigits && separator != from &&
        separator != at - 1) {
      const double whole = static_cast<double>(digits);
      x = separator ? whole / kPow10[at - 1 - separator] : whole;
    } else {
      bool read = false;
      if constexpr (sizeof(TChar) == 1)
        read = TextToFloat(QString::fromLatin1(from, length), ADecSep, x);
      else
        read = TextToFloat(QStringView(from, length), ADecSep, x);
      if (!read) x = 0;  // a separator alone reads 0
    }
    ends[found++] = x;
  }
  if (found == 0) {
    AMin = AMax = 0;
    return false;
  }
  if (found == 1) ends[1] = ends[0];
  AMin = std::min(ends[0], ends[1]);
  AMax = std::max(ends[0], ends[1]);
  return true;
}

}  // namespace morv::numberruns
