#pragma once
// The page settings of a printout and the names of the templates it loads.
//
// Every printout keeps its page (paper, margins, landscape) in the settings
// tree, in the child node "Page" of its own section: integers in twips
// "Width", "Height", "LeftMargin", "TopMargin", "RightMargin",
// "BottomMargin" and the flag "Landscape". Stored values override the
// defaults only where they are greater than 0; the landscape flag is always
// taken. Template names (a body file, the target of a sub-template link)
// come from templates and settings: only plain names are opened, so that a
// template can never make the program read a file outside its folder.

#include <QString>

#include "print/document/PrintDoc.h"

namespace morv {

class TXSettingsBase;

// The default page: A4 portrait, margins left 20, right 10, top 20,
// bottom 20 mm.
void SettingsLoadPageDefaults(TPrintPageSetup& ASetup);
// Reads the "Page" node of ASection (nothing changes without one).
void LoadPageSettings(TPrintPageSetup& ASetup, TXSettingsBase* ASection);
// Writes all seven values into the "Page" node of ASection (made when missing).
void WritePageSettings(const TPrintPageSetup& ASetup, TXSettingsBase* ASection);

// Empty when AName is a plain template name; otherwise why it is refused
// (a path separator, "..", a control character, empty).
QString TemplateNameError(const QString& AName);

}  // namespace morv
