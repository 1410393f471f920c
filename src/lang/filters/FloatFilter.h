#pragma once
// The numeric matcher of the list filters: does a number lie in the range
// that a stored text describes?
//
// Stored texts are written by people: "3 - 30", "10-12", "30 bis 40",
// "> 5", "≥ 5", ">= 5", "≤ 12 mm", "-5", "12,5", "alle"/"all" (every
// number, in either language). The matcher reads the
// text from left to right into a comparison (equal, between, greater,
// lower, ...) and one or two numbers; a text may hold several such pieces,
// and the number matches when one of them holds. Numbers use the decimal
// separator of the user's locale.

#include <QString>
#include <cstdint>

namespace morv {

enum class TFoFunction : std::uint8_t { foNone, foSame, foBetween, foGreater, foGreaterEqual, foLower, foLowerEqual };

// One comparison being read: its function and the texts of up to two
// numbers.
struct TMorvFloatFunction {
  TFoFunction FFoFunction = TFoFunction::foNone;
  int FIndex = 0;  // numbers read: 0, 1 or 2 (more are counted, not kept)
  QString Wert1;
  QString Wert2;

  void Clear();
  // Takes the number in ABuffer (a buffer that is empty once "-" and the
  // decimal separator are trimmed from both ends is dropped) and empties
  // the buffer.
  void SetWert(QString& ABuffer);
  // foNone resets; foSame sets foSame when no function is set and turns
  // foGreater into foGreaterEqual and foLower into foLowerEqual; any other
  // function is taken only when none is set yet.
  void SetFunction(TFoFunction AFunction);
  // A number read, and two numbers or a function foGreater,
  // foGreaterEqual or foLower.
  bool isFull() const;
  // X against the numbers (parsed in the locale; one that does not parse
  // fails); foNone never matches.
  bool Match(double X) const;
};

class TMorvFloatFilter {
 public:
  // True when the number AFilterValue (locale text) lies in a range of
  // AText; false when AFilterValue is no number.
  static bool Match(const QString& AText, const QString& AFilterValue);
  // The same for a number.
  static bool Match(const QString& AText, double X);
};

}  // namespace morv
