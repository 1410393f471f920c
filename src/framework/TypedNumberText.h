#pragma once
// The text side of the one rule that reads a number typed by the user, kept
// here so that every editor of the program applies it alike: the cells and
// bound editors of the documents (through the data layer, which adds what a
// field knows: its unit, its look-up list, whether it takes ranges) and the
// plain number edits of the controls (the whole-day edits of the options,
// the bound spin edit).
//
// A number is written with the decimal separator of the session's locale. A
// mark of another locale's decimals after a digit ("11,5" where decimals are
// written "11.5") is refused, as is a text with no digit, two numbers where
// one is asked, a range joined by anything but its own separators ("-", "/",
// ";", a word such as "bis"), and decimals where a whole number is asked.
// The message names the text, the separator or what the field takes, in the
// user's language through the translator its caller passes.

#include <QChar>
#include <QString>
#include <functional>

namespace morv {

// What a field takes.
enum class TNumberForm {
  // one number, decimals with the locale's separator
  Single,
  // one number, or several joined by the field's own separators
  Range,
  // one whole number
  Whole,
  // a number or a word of the field's look-up list: only the other locale's
  // decimal mark is refused
  NumberOrWord,
};

// A text identifier of the language table and its English fallback.
using TNumberTextLookup = std::function<QString(const char* AIdent, const char* AEnglish)>;

// Why AText (a unit the field shows already taken off) is refused in a
// field of the form AForm with the decimal separator ASeparator; empty when
// it is taken. An empty text is taken. AShownText is what the message quotes
// (the text as typed).
QString TypedNumberRefusal(const QString& AText, QChar ASeparator, TNumberForm AForm, const QString& AShownText,
                           const TNumberTextLookup& ALookup);

}  // namespace morv
