#pragma once
// TMorvWPRPrinterWPQRTests: the results of the tests of a WPQR, one table
// per test kind that is enabled (non-destructive, tensile, bend, impact,
// fillet weld, hardness, macro/micro, chemical, other), then the general
// remark, the general test data and the signature of the test body. It runs
// in both WPQR printouts with the record's tests part as data; the section
// loaded before holds one table template per test kind of the norm.

#include "procedureui/wpqrprint/WPQRPrintBase.h"

namespace morv {

class TMorvWPRPrinterWPQRTests : public TMorvWPRPrinterWPQRBase {
 public:
  void Print() override;
  // A requirement row shows "Requirement" in its first cell (the run
  // number, empty on such a row), in the print languages.
  void WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) override;

  // The table bookmark of a test item ("Test_TT_Table" for "QTestTensile");
  // EPrintError "Unknown Test" for a node that is no test kind.
  static QString TestBookmark(const TBaseData* ATest);
  // The elements of a chemical analysis as listed ("C, Si,Mn"): split at
  // ", " and ",", empty pieces dropped.
  static QStringList ChemicalElements(const QString& AList);

 protected:
  // From the third column of the analysis table on, one column per element:
  // its caption over its value; a piece that is no field of the runs prints
  // as a caption over an empty column; columns beyond the table's are not
  // printed.
  void DataFillElements(TBaseData* AChemical);
};

}  // namespace morv
