#pragma once
// The kinds of text a caller asks of the text service (TMorvTexte), its
// options, and how one print merge field wants its text. Kept apart from the
// service so that the print merge engine can fill a TTextInfo without the
// service's header.

#include <QFlags>
#include <QString>

namespace morv {

// ttTree: display text for trees, lists, filters and editors; ttPrint: text
// for printouts, in the two print languages.
enum class TMorvTextType { ttTree, ttPrint };

enum class TMorvTexteOption : unsigned {
  toUnitIfEmpty = 1u << 0,  // an empty number shows its unit alone
  toValueOnly = 1u << 1,    // the value without its unit
  toT2 = 1u << 2,           // the qualification designation adds examiner and dates
  toT3 = 1u << 3,           // reserved
};
Q_DECLARE_FLAGS(TMorvTextOptions, TMorvTexteOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMorvTextOptions)

// How one print merge field wants its text.
struct TTextInfo {
  bool CapMitEinheit = false;  // the caption is followed by the unit
  bool ValMitEinheit = true;   // the value is printed with its unit
  QString Variante;            // the text variant asked for ("Spec2", ...)
  QString Worldnorms;          // norm letters the field is printed for; empty: every norm
  bool UpperCase = false;      // upper-case output
  QString DisabledSign;        // what stands for a disabled value
  QString S;                   // the layout flag words of the merge field, joined by blanks

  // Caption without unit, value with unit, no upper case, the texts empty.
  void Clear() {
    CapMitEinheit = false;
    ValMitEinheit = true;
    Variante.clear();
    Worldnorms.clear();
    UpperCase = false;
    DisabledSign.clear();
    S.clear();
  }
};

}  // namespace morv
