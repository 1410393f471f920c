#pragma once
// What the printouts make of the options, for the options tests: read apart from the options
// page's headers (the print headers and the number edits name an enumerator alike, so this
// file is compiled alone).

#include <QString>

namespace optionstest {

// The page numbers the WPS list prints on its first page ("Page 1 of 1"), or nothing.
QString WPSListPageNumbers();
// The company block of a printout: its text lines, or empty when it is the picture.
QString CompanyBlockText();
bool CompanyBlockIsPicture();
// The footer of the WPS printout.
QString WPSFooterText();

}  // namespace optionstest
