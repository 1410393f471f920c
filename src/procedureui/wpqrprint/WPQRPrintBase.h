#pragma once
// The shared part of the WPQR section printers: the print names of the WPQR
// templates and how a table, a column or a muster row is merged with one
// node of the record.
//
// The WPQR templates name their fields as an examiner's form words them
// ("VaTestCenterA.CompanyName", "TxWeldingDate"); WPQRPrintFieldPath turns
// such a print name into the data path of the WPQR field catalogues
// ("ExamBody", "WeldDate"). A field is answered only from the node the step
// was given: a path that node does not hold leaves the field for a later
// step, so no table is ever filled from another part's data of the same name.

#include <QString>
#include <QStringList>

#include "print/merge/PrintoutBase.h"

namespace morv {

class TBaseData;
class TMatrixItem;
class TValueData;

// The data path (parts joined by ".") of a WPQR print name; a path that
// starts with "=" names a print text of section "Print" (captions only), a
// path that starts with "+" a composed value (WPQRPrintComposedValue); any
// other name is its own path.
QString WPQRPrintFieldPath(const QString& APrintName);

// Every data path a print name may stand for, in the order they are tried.
QStringList WPQRPrintFieldPaths(const QString& APrintName);

// A composed value ("+Address", "+CompanyAddress") of a node: the address
// lines of an address node, or company and address on one line.
QString WPQRPrintComposedValue(const TBaseData* ANode, const QString& AKind);

// The code a value prints the text of: its own; for a gas's empty kind the
// kind of the process's gas slot it fills ("FGas": "F").
QString WPQRPrintCode(const TValueData& AValue);
// The kind ("S", "F", "P", "T") of the gas slot of a process entry AGas is
// ("SGas", ...) where the gas is named; empty for an unnamed gas or another
// node.
QString WPQRPrintSlotKind(const TBaseData* AGas);

// The value text of a node below AData ("" when missing).
QString WPQRPrintValue(const TBaseData* AData, const QString& APath);

// Puts AText into the first paragraph of a table cell (made when the cell
// has none), so that the text keeps the style the template gives the cell's
// paragraph; text put straight into the cell prints in the document's font.
// Returns that paragraph.
TParagraph SetCellText(TParagraph ACell, const QString& AText);

class TMorvWPRPrinterWPQRBase : public TMorvWPRPrintoutBase {
 public:
  void WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) override;

  // The table at the bookmark (all texts; the bookmark deleted), its fields
  // prefixed "temp" and merged with the data; none when missing.
  TParagraph MergeTableAt(const QString& ABookmark, TBaseData* AData, TParPrintOptions AOptions);
  // Merges the fields of one cell and of every cell below it with the print
  // data given.
  void MergeColumn(TParagraph ACell, const TPrintData& AData);
  // Empties the cells of every column from AColumn (zero-based) on, in every
  // row of the table.
  static void ClearColumnsFrom(TParagraph ATable, int AColumn);
  // Deletes the cells of every column from AColumn (zero-based) on, in every
  // row of the table; their width goes in equal shares to the columns from
  // AFirstShare to AColumn - 1, so that the table keeps its width (a process
  // table of two processes prints no empty third column).
  static void DeleteColumnsFrom(TParagraph ATable, int AColumn, int AFirstShare);
  // Keeps a block that certifies what stands before it (a statement, the
  // signatures) on the page of that: the paragraphs between them and the
  // last row of the table before them go with it, so a page break falls
  // inside that table, never between it and the block.
  static void KeepWithWhatItCertifies(TParagraph ATable);
  // The cell of a row at the column (zero-based); none past the last.
  static TParagraph CellAt(const TParagraph& ARow, int AColumn);
  // Table styles brought down to the cells, borders and widths normalised.
  static void TidyTable(TParagraph ATable);
  // Deletes the row of the first cell whose field name contains AName when
  // that cell is empty after the merge (call NoteCell before the merge).
  TParagraph NoteCell(const TParagraph& ATable, const QString& AName) const;
  static void DeleteRowIfCellEmpty(TParagraph ACell);
  // The catalogue of the items of a list (also of a list without items).
  static TMatrixItem* ItemCatalogue(const TBaseData* AList);

 protected:
  // The font size (pt) the cell texts are made for.
  static constexpr int kCellFontSize = 7;
  // The kind of the gas slot AGas fills ("Backing gas" for "FGas") in the
  // print languages; false for another node.
  static bool SlotKindText(const TBaseData* AGas, const TFieldInfo& AInfo, TMergeInsertContents& AContents);
};

}  // namespace morv
