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
};

}  // namespace morv
