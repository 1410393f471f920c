#pragma once
// Two section printers every printout can use.
//
// The rest printer runs after a printout's other section printers and
// answers the print-text fields left in the document ("wps*", then "xl*")
// from its data; with bit 0 of Options it also tidies the spacer paragraphs
// "%A;" that section templates place between sections. The additional-page
// printer puts the document's free additional page (rich text) in place of
// the field "AdditionalPage", or removes the field and its paragraph.

#include "print/merge/PrintoutBase.h"

namespace morv {

class TMorvWPRPrinterRest : public TMorvWPRPrintoutBase {
 public:
  void Print() override;
};

class TMorvWPRPrinterAdditionalPage : public TMorvWPRPrintoutBase {
 public:
  void Print() override;
};

}  // namespace morv
