#pragma once
// The workshop protocol of a weld data record: the landscape sheet the
// welders fill in by hand while they weld the test piece of a WPQR. It lists
// the head data of the record, its processes (three side by side), filler
// metals, gases, welders, the sketch, one row per pass with the chosen
// measurement columns, soaking and post-weld heat treatment, a free remark
// area and the signature fields. Where the record holds data the rows are
// printed filled; where it holds none, empty rows are printed to write in.
//
// TffPrintProtocolEmpty is the print form (preview and PDF);
// TMorvWPRPrinterWPQRProtocoll fills the body from the record. Values typed
// into the record print as typed: a "$" or "<<" in them never becomes a
// merge field. The form fills the record's footer data itself, so an ASME
// or AWS footer never depends on an earlier printout.

#include <QString>

#include "print/merge/PrintoutBase.h"
#include "print/preview/PrintBase.h"

namespace morv {

class TqorEnvironment;
class TWDRData;
class TWPQRData;

class TMorvWPRPrinterWPQRProtocoll : public TMorvWPRPrintoutBase {
 public:
  // The steps in their order (see the source).
  void Print() override;
  TWDRData* WDR() const;
  // A value field as the engine answers it; a text value that holds a
  // number or a range and has a unit (a process's heat input) gets its unit
  // as the numbers do, unless the field asks for none or the text names it.
  void WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) override;

 private:
  void PassColumns();
  void Overview();
  void ProcessData();
  void Sketch();
  void Fillers();
  void Gases();
  void Welders();
  void Passes();
  void HeatTreatment();
  // ACount empty copies of the muster row, widths normalised; the muster
  // row goes when the run ends.
  void EmptyRows(const TTablePars& APars, int ACount);
  // One row per item, or three empty rows for none.
  void ListRows(const TTablePars& APars, TBaseListBBase* AList);
};

class TffPrintProtocolEmpty : public TffPrintBase {
  Q_OBJECT
 public:
  explicit TffPrintProtocolEmpty(QWidget* AParent = nullptr);

  TWDRData* WDR() const;
  void LoadCSSStyle() override;
  void LoadHeader() override;
  // The framework's footer note only for an ISO record.
  void PrepareFooter() override;
  // Landscape with 20 mm margins, whatever the WPQR page settings say.
  void SettingsLoadIndividual() override;
  void PrepareBody() override;
};

// The running header of the protocol (the table at "tableHeader" merged
// with the WPQR record: its number and kind, the logo and the page) and,
// for ASME and AWS, the footer table, by the header printer of the WPQR
// printouts.
void FillWDRProtocolHeader(TffPrintProtocolEmpty& AForm, TWPQRData* AWPQR);

// The blank protocol as the card prints it: the options dialog of the
// environment ("ffPrintProtocolEmptyDlg") with the record's settings, then
// the print form, prepared and shown modally. A failing preparation is
// reported and shows nothing. False when nothing was shown.
bool PrintWDRProtocol(TWDRData* AWDR, TqorEnvironment* AEnv);

// The print form made and prepared for the record (without the dialog);
// throws what Prepare throws.
std::unique_ptr<TffPrintProtocolEmpty> MakeWDRProtocol(TWDRData* AWDR);

}  // namespace morv
