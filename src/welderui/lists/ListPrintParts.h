#pragma once
// Steps the printouts of the welder lists share:
// the template's "pagehead" block becomes the running header, the first
// paragraph of a cell, the message of a printout that could not be made.

#include <QString>

#include "print/document/PrintDoc.h"

namespace morv::welderlists {

// The first paragraph of a cell (made when the cell has none).
TParagraph CellPar(TParagraph ACell);
// Tells the user that a printout could not be made, and why.
void ReportPrintFailed(const QString& AWhy);
// Says that the list as filtered holds nothing the printout would list.
void ReportNothingToPrint();

}  // namespace morv::welderlists
