#pragma once
// How a text the user typed into a number field is read: one rule for every
// cell and editor of the program, so that a number means the same in the
// WPS pass table, the WPQR, the welder editor, the cost calculation, the PQR
// register and the options.
//
// The number is written with the decimal separator of the session's locale.
// A text that this locale reads as two numbers ("11,5" where the separator
// is ".", "55.5" where it is ",") or as no number is refused with a message
// that names the separator; the editor keeps the text for its correction. A
// unit the field shows anyway, typed after the number ("-20 °C"), is taken
// off. A field that takes a range or a list of numbers by design (its
// catalogue entry's "Option" holds "R": the parameters of a WPS, a range of
// approval) joins its numbers only with its own separators ("-", "/", ";"
// or a word such as "bis"); every other number field takes one number.

#include <QString>

namespace morv {

class TValueData;

struct TTypedNumber {
  // What the field stores: the typed text without a unit the field shows.
  QString Text;
  // Why the text is refused, in the interface language; empty when taken.
  QString Refusal;
};

// Reads AText typed into AValue; a value that is no number field takes the
// text as it is.
TTypedNumber ReadTypedNumber(const TValueData& AValue, const QString& AText);

// Whether the field of AValue takes a range or a list of numbers.
bool TakesNumberRange(const TValueData& AValue);

}  // namespace morv
