#pragma once
// What a text typed into a cell with a single-choice look-up list stands for.
//
// One rule serves every list cell of the program's trees, whether the list is
// a built-in look-up list or a value list of the language table: a word of an
// entry in any language of the table, or the entry's code, stands for the
// entry and is stored as its code, so a printout in another language shows
// the entry's words in that language. A text that is no entry is refused by a
// closed list (a list whose cells show words and keep codes, or one marked
// closed in its look-up code) and kept as typed by an open one. Fields with
// several choices, computed lists and fields without a list are no list cells.

#include <QString>

namespace morv {

class TValueData;

struct TTypedListAnswer {
  bool List = false;    // the value is chosen from a single-choice list
  bool Closed = false;  // a text that is no entry is refused
  QString Code;         // the code of the entry typed; empty when the text names none
};

// The answer for AText typed into AValue's cell (the value's norm decides
// which entries' words count).
TTypedListAnswer TypedListAnswer(const TValueData& AValue, const QString& AText);

}  // namespace morv
