#pragma once
// The help file. Every language names its own file in the language table
// (text "coFileHelp" of section "Common"); it lies in the program folder and
// the desktop opens it.

#include <QString>

namespace morv {

// The help file of the current language: the program folder followed by
// "coFileHelp"; empty when the table names none.
QString HelpFileName();
// Opens HelpFileName through the desktop; false when there is none or the
// desktop refused it (a missing file gives no message).
bool Help();

}  // namespace morv
