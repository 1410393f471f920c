#pragma once
// The cost document as a kind of document (data/io/DocumentKind.h), so that
// the document service saves it and asks the close question by the same
// rules as every other document: edits committed first, a save that writes
// nothing says why and leaves the document modified, Yes closes only after
// a good save.
//
// A cost document has no list row: the service owns it and the document
// names its file itself (TAllCostData::FileName). The kind reads and writes
// through TCostCalcIO; a file it can't read is not opened at all (the cost
// window keeps the document it shows).

namespace morv {

// Files the kind "CostCalc"; registerCost() calls it.
void registerCostDocumentKind();

}  // namespace morv
