#pragma once
// Number ranges typed into a text, for the number filters of lists: "12.5"
// is the range 12.5 to 12.5, "2-4, 8-10" the ranges 2 to 4 and 8 to 10.

#include <QString>
#include <vector>

#include "framework/Object.h"

namespace morv {

class TValueData;

struct TMinMax {
  double Min = 0;
  double Max = 0;
};

// The ranges in the order they were found.
class TMinMaxList {
 public:
  void Add(double AMin, double AMax) { FRanges.push_back({AMin, AMax}); }
  int Count() const { return static_cast<int>(FRanges.size()); }
  // Raises std::out_of_range outside the list.
  const TMinMax& Items(int Index) const { return FRanges.at(static_cast<size_t>(Index)); }
  void Clear() { FRanges.clear(); }
  auto begin() const { return FRanges.begin(); }
  auto end() const { return FRanges.end(); }

 private:
  std::vector<TMinMax> FRanges;
};

// Reads the number that stands directly next to the character at APos
// (counted from 0): with ABackwards the digits and decimal separators
// before it, read leftwards, else those after it, read rightwards, up to
// the first other character or the end of the text. True, with AValue set,
// when they form a number (the locale's decimal separator).
bool GetZahl(const QString& AText, int APos, bool ABackwards, double& AValue);

class TMorvZahlMinMax : public TObject {
 public:
  TMinMaxList MinMaxis;
  // Some number was found: the whole text, or one before a "-".
  bool Found = false;

  // The ranges of the value's text (see ParseText); nothing for no value.
  void ParseValues(const TValueData* Value);
  // Forgets earlier ranges, then reads AText: when the whole text is a
  // number n, the one range (n, n). Otherwise, for every "-" after the
  // first character: a number directly before it sets Found, and with a
  // number directly after it too gives the range (before, after), in this
  // order even when before is the greater.
  void ParseText(const QString& AText);
  // Of the Index-th range; raise std::out_of_range outside the list.
  double GetMin(int Index) const { return MinMaxis.Items(Index).Min; }
  double GetMax(int Index) const { return MinMaxis.Items(Index).Max; }
};

}  // namespace morv
