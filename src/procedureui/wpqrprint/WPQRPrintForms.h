#pragma once
// The two print previews of a WPQR, filed in the environment by name:
//
// - TffPrintWPQRAll ("ffPrintWPQRAll"): the whole WPQR as the examiner signs
//   it. ISO: overview, range of approval, record of the weld test (after
//   ISO 15614-1 Annex A), test results and the additional page. ASME and AWS:
//   the PQR (QW-483, AWS D1.1 form) with the overview, the weld test record,
//   the test results and the certification block; English first.
// - TffPrintWPQRTests ("ffPrintWPQRTests"): the test results alone, for the
//   print button of the test pages; it is handed the tests part
//   ("WPQRTestData") of a record.
//
// The WPQR window hands the whole-WPQR form a copy of the record with its
// derived parts refreshed (weld test record, range-of-approval norm, footer
// data) and the body names of "res_wpqr_Report_WPQR"; then Prepare loads the
// templates of the record's norm (TRessNamesMan: "_iso", "_asme", "_aws",
// "_asw") and runs the section printers. A norm other than E, A or W, or a
// template that exists neither in the program folder nor built in, ends the
// preparation with EPrintError naming it, and no preview opens.

#include <QString>

#include "print/preview/PrintBase.h"

namespace morv {

class TBaseData;
class TWPQRData;

namespace wpqrprint {
inline const QString kAllFormName = QStringLiteral("ffPrintWPQRAll");
inline const QString kTestsFormName = QStringLiteral("ffPrintWPQRTests");
inline const QString kSettingsSection = QStringLiteral("PrtWPQR");
inline const QString kPageSettings = QStringLiteral("PrintWPQR");
inline const QString kStyles = QStringLiteral("printstyles");
inline const QString kReportKey = QStringLiteral("res_wpqr_Report_WPQR");
inline const QString kTestsKey = QStringLiteral("res_wpqr_Report_Tests");
}  // namespace wpqrprint

// Why a WPQR node can't be printed: a norm other than "E", "A" or "W";
// empty when it can.
QString WPQRPrintRefusal(const TBaseData* AData);

// The print names of a WPQR printout as its print command sets them: the
// settings section "PrtWPQR", the page settings "PrintWPQR" and the body of
// the section key (the record's norm chooses the suffix).
void SetWPQRPrintNames(TffPrintBase& AForm, const TBaseData* AData, const QString& AKey);

class TffPrintWPQRAll : public TffPrintBase {
  Q_OBJECT
 public:
  explicit TffPrintWPQRAll(QWidget* AParent = nullptr);

  // The language panel: ASME and AWS print English first (lpASME).
  void AfterSetData() override;
  void LoadCSSStyle() override;
  void LoadHeader() override;
  void LoadBody() override;
  void Prepare() override;
  // The standard footer note for ISO only: ASME and AWS pages carry their
  // footer template, filled by the header printer.
  void PrepareFooter() override;
  void PrepareBody() override;

 private:
  TWPQRData* WPQR() const;
};

class TffPrintWPQRTests : public TffPrintBase {
  Q_OBJECT
 public:
  explicit TffPrintWPQRTests(QWidget* AParent = nullptr);

  void AfterSetData() override;
  void LoadCSSStyle() override;
  void LoadHeader() override;
  void LoadBody() override;
  void LoadFooter() override;
  void Prepare() override;
  void PrepareFooter() override;
  void PrepareBody() override;
  // The "head*" fields stay as they are: this printout's header is the
  // record's own.
  void WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) override;

 private:
  TWPQRData* WPQR() const;
};

// Files "ffPrintWPQRAll" and "ffPrintWPQRTests" in the environment's
// registry; a name already filed stays.
void registerWPQRPrint();

}  // namespace morv
