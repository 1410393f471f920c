#pragma once
// The section printers of a WPQR printout that stand beside the weld test
// record and the tests: the page header, footer and certification block
// (TMorvWPRPrinterWPQRHeader), the overview of the head
// (TMorvWPRPrinterWPQROverview) and the range of approval
// (TMorvWPRPrinterWPQRScope, ISO only).
//
// The header printer serves every WPQR printout (the whole WPQR, the test
// results, the weld data record protocol): it is run with the whole record
// and fills what the loaded templates hold of the certification (welders,
// test centres, statement), the running header and, for ASME and AWS, the
// footer table from the weld data record's "FooterData". A bookmark the
// templates lack leaves its step out.

#include "procedureui/wpqrprint/WPQRPrintBase.h"

namespace morv {

class TMorvWPRPrinterWPQRHeader : public TMorvWPRPrinterWPQRBase {
 public:
  void Print() override;
  // The page texts ("prPage", "prPageOf") in the first print language only,
  // so that two print languages still read "Page 1 of 3"; the footer texts
  // of a record without "FooterData" from the program's own footer texts.
  void WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) override;

  void DataFillCertification();
  void DataFillHeader();
  void DataFillFooter();
};

class TMorvWPRPrinterWPQROverview : public TMorvWPRPrinterWPQRBase {
 public:
  void Print() override;
};

class TMorvWPRPrinterWPQRScope : public TMorvWPRPrinterWPQRBase {
 public:
  void Print() override;
  // The text that replaces the soaking and the heat-treatment cell: hold
  // temperature and time (and process, cooling, remark) with their
  // captions when "YN" is set, else the "YN" value alone ("{...}" tokens).
  static QString SoakingText(bool AYes);
  static QString PWHTText(bool AYes);
};

}  // namespace morv
