#pragma once
// A caption or value text in up to two languages, with its unit text.
//
// The record the translator, the texts of data nodes and the print-field
// look-ups of the field catalogues hand around: Text1 is the text in the
// GUI language (trees) or print language 1 (printouts), Text2 the text in
// print language 2 (empty for trees).

#include <QString>

namespace morv {

struct TMorvLangTexte {
  QString Text1;
  QString Text2;
  QString Einheit;  // unit text of the value
  bool FoundText = false;
  // Empties both texts and FoundText; the unit stays.
  void Clear() {
    Text1.clear();
    Text2.clear();
    FoundText = false;
  }
};

}  // namespace morv
