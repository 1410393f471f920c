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
  // The head of a test as it was filled in: the template's head row (the
  // row marked "wp-testhead", two caption and value cell pairs) becomes one
  // row per two filled values of the test's head, in the order of its
  // catalogue, caption beside value; an odd last value takes the row's
  // width. The remark (the table's last row) and values the norm does not
  // print are left out; a head that holds nothing leaves no row.
  void DataFillHead(const TParagraph& ATable, TBaseData* ATest);
};

}  // namespace morv
