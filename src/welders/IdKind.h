#pragma once
// The kind of identity document a welder showed ("PAArt") is kept as the user
// typed or chose it: a word of the welder form's list in the language the
// user worked in ("Reisepass", "Passport"), the list's code ("PP"), a code of
// the catalogue's look-up ("vawqsLegiPassport") or a free text. Files keep
// that text. Wherever it is shown or printed it reads in the language of the
// screen or the printout: any word or code of a known kind is turned into
// that kind's words of the wanted language; a free text reads as typed.

#include <QString>

#include "data/catalogue/LangTexte.h"

namespace morv {

class TIdKind {
 public:
  // The list code ("ID", "PP", "DL", "CB", "OT") of a stored text, empty for
  // a text that names no known kind.
  static QString Code(const QString& AStored);
  // The stored text in the language ALangID ("xx": the interface's, "none":
  // no text): the kind's words, or the text as stored when it names none.
  static QString Words(const QString& AStored, const QString& ALangID = QStringLiteral("xx"));
  // The stored text in the two print languages.
  static TMorvLangTexte PrintTexte(const QString& AStored);
};

}  // namespace morv
