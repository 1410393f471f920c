#pragma once
// The help file. Every language names its own file in the language table
// (text "coFileHelp" of section "Common"); it lies in the program folder and
// the desktop opens it. A document the desktop can't open is reported.

#include <QString>

namespace morv {

// The help file of the current language: the program folder followed by
// "coFileHelp"; empty when the table names none.
QString HelpFileName();
// Opens HelpFileName through the desktop; false when there is none or the
// desktop refused it (a missing file gives no message; a failed opening says
// why, as OpenDocumentOrSay).
bool Help();

// Opens a document the program wrote or ships (a PDF, the manual) through the
// desktop; when that fails, a message box says so and why: no program set up
// to open such a file (no desktop opener), or the desktop's refusal.
bool OpenDocumentOrSay(const QString& AFileName);
// Opens a file the program has just written (a PDF) through the desktop;
// where the desktop has no program for such a file, one information (no
// warning) says where the file was written. Other failures as
// OpenDocumentOrSay. False when nothing was opened.
bool OpenWrittenFileOrSay(const QString& AFileName);

}  // namespace morv
