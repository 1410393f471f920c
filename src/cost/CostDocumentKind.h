#pragma once
// The cost document as a kind of document (data/io/DocumentKind.h), so that
// the document service saves it and asks the close question by the same
// rules as every other document: edits committed first, a save that writes
// nothing says why and leaves the document modified, Yes closes only after
// a good save.
//
// A cost document has no list row: the cost window keeps one document open
// and names its file itself (TAllCostData::FileName). The kind reads and
// writes through TCostCalcIO.

#include <QString>

#include "data/io/IOFileResult.h"

namespace morv {

class TAllCostData;

// Reads AFileName into ADoc through TCostCalcIO, never raising: iorOK when
// read; iorFileDataWrongVersion for a newer file; iorErrorReadingXml for a
// version without a reader; iorErrorLoadingXml, with the reason, for a file
// that can't be opened or parsed. ADoc is left untouched unless read.
TIOFileResult LoadCostFile(TAllCostData* ADoc, const QString& AFileName);

// Files the kind "CostCalc"; registerCost() calls it.
void registerCostDocumentKind();

}  // namespace morv
