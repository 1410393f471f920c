#pragma once
// The section printers of the EN ISO 15609-1 WPS printout.
//
// The printout's body holds the section templates "printwpsOverview",
// "printwpsDimension", "printwpsDetails" and "printwpsSignature"; the page
// header is "printwpsHeader". Each printer here fills its tables from one part
// of the WPS document: it finds a table by its bookmark, merges it with the
// part (the engine renames the table's fields "temp...", answers them from the
// part and gives unanswered fields their names back, so no field is ever
// answered from data another step was given), copies muster rows for lists and
// deletes what has nothing to print. A bookmark that a template lacks skips its
// step without a message, so a template of the user's own may leave sections out.
//
// The templates name their fields with print names ("VawpsWPSNo",
// "TxPassCurrent"). The printers translate them to the data paths of the WPS
// catalogues (WPSPrintFieldPath); a caption whose data the current part does not
// hold stays a field for a later step instead of being answered from another
// catalogue's entry of the same name.

#include <QString>

#include "data/catalogue/LangTexte.h"
#include "print/merge/PrintoutBase.h"

namespace morv {

class TBaseData;
class TWPSData;
class TWPSPrintProcess;

// The data path (parts joined by ".") of a print name of the WPS templates,
// a print text ("wps...") for captions without data, or the name itself.
QString WPSPrintFieldPath(const QString& APrintName);

// Whether a node prints: a pass's field when it applies to the pass's
// process; any other node when enabled by its worked-out state or its
// entry's rule (a value whose entry sets no enabling rule prints while no
// screen has worked out its state).
bool WPSPrintEnabled(const TBaseData* AData);

// Whether a node has something to print: a value that is enabled and not
// blank, or a node or list with such a value below it.
bool WPSHasPrintData(const TBaseData* AData);

// The unit a value's print text leaves out: a number kept in a text field
// (typed or calculated, "12", "1.173") whose entry names a unit prints it
// without one. Empty for a number value (its text carries its unit), a text
// without digits, a text that holds the unit already, or no unit.
QString WPSPrintMissingUnit(const TBaseData* AData);

// The print texts of a pass's name when it is the name a new pass is given
// ("New pass", "Neue Lage"): the pass keeps that name in the language the
// program spoke when the pass was made, so a printout in another language
// prints the default name of its own language(s) instead. False for every
// other node and for a name the user typed, which prints as typed.
bool WPSPrintDefaultPassName(const TBaseData* AData, TMorvLangTexte& ATexte);

// The shared part of the WPS printers: the print names, the sketch size and the
// merge of one table with one data node.
class TMorvWPRPrinterWPSBase : public TMorvWPRPrintoutBase {
 public:
  void WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) override;

 protected:
  // Renames the table's fields "temp", merges them with the data (merge options
  // as given) and gives the unanswered ones their names back.
  void MergeTableWith(TParagraph ATable, TBaseData* AData, TPrintMergeOptions AOptions = moDeleteThisField);
  // Table styles brought down to the cells and widths normalised.
  static void TidyTable(TParagraph ATable);
  // The table at the bookmark (the bookmark deleted); none when missing.
  TParagraph Table(const QString& ABookmark);
};

// The page header: the table at "tableHeader" merged with the WPS, the logo at
// "Logo", the table styles of header and footer brought down to their cells.
class TMorvWPRPrinterWPSHeader : public TMorvWPRPrinterWPSBase {
 public:
  void Print() override;
  void FillData();
  // The page texts ("prPage", "prPageOf"): "Page" / "1 of 3" in one print
  // language; with two, "Page / Seite" and "1 / 3".
  void WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) override;
};

// The overview grid at "tbl_HeadData": merged with the head ("DataA", fields
// not found kept), then with the parent materials and joint ("DataB").
class TMorvWPRPrinterWPSOverview : public TMorvWPRPrinterWPSBase {
 public:
  void Print() override;
  void DataFillData();
};

// The sketches at "wpstableDimension", data "DataD": the pictures "Pic1" and
// "Pic2", the list of dimensions, the description (its row goes when empty).
class TMorvWPRPrinterWPSPicture : public TMorvWPRPrinterWPSBase {
 public:
  void Print() override;
  void DataFillData();
  void WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) override;
  // The dimensions "M1" to "M10" that have a value, one "caption: value" per line.
  static QString DimensionsHtml(const TBaseData* AMasse);
};

// The welding details of the WPS: general rows, passes, fillers, gases,
// preheat, soaking, post-weld heat treatment, process data and remark.
class TMorvWPRPrinterWPSDetails : public TMorvWPRPrinterWPSBase {
 public:
  void Print() override;
  void WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) override;
  void DataFillGeneral();
  void DataFillDetails();
  void DataFillSZW();
  void DataFillGas();
  void DataFillPreheat();
  void DataFillSoaking();
  void DataFillPWHT();
  void DataFillProcesses();
  void DataFillRemark();
  // The grouped process values (the program's structure unless a test sets one).
  void SetPrintProcess(TWPSPrintProcess* AProcess) { FProcess = AProcess; }

 private:
  TWPSData* WPS() const;
  TWPSPrintProcess* FProcess = nullptr;
};

// The signature rows at "tableSignature" from the list "PrSignatureItemList";
// one empty row when there is none. The kind of a signature is stored as the
// identifier of its text ("vaPrepared") and prints as that text (its
// catalogue entry's look-up shows texts, "-D").
class TMorvWPRPrinterWPSSignature : public TMorvWPRPrinterWPSBase {
 public:
  void Print() override;
  void DataFillData();
};

}  // namespace morv
