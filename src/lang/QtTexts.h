#pragma once
// Qt's own texts in the interface language: the standard buttons of message
// boxes and button boxes (Yes, No, Cancel, OK), the file dialog and the
// context menus of the edits come from Qt, not from the language table, so
// they need Qt's translation catalogues of the same language (Debian package
// qt6-translations-l10n, read from Qt's translations folder). The translator
// installs them whenever the interface language is set. The program also
// writes numbers on screen as the interface language does (InterfaceLocale).

#include <QLocale>
#include <QString>

namespace morv {

// Installs Qt's catalogue for the language code ALangID ("de", "en-a", ...)
// in place of the one installed before. English, a language Qt has no
// catalogue of, or no application leave Qt's English texts; false then.
bool UseQtTexts(const QString& ALangID);

// The locale that writes numbers and dates as the language ALangID does ("de" German, "en"
// British, "en-a" American English).
QLocale InterfaceLocale(const QString& ALangID);

}  // namespace morv
