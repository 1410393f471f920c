#pragma once
// Operations on the print document that the merge engine, the section
// printers and the preview share: locating a template table by a bookmark
// and its header and muster rows by marker fields ("RowHead", "RowTemp"),
// copying and deleting rows, renaming merge fields for partial merges,
// copying table formats down to the cells, normalising column widths, unit
// conversion and two corrections of a finished document.
//
// All operations are stateless and work on the nodes they are given (see
// PrintDoc.h for the attribute codes). A missing table, row or cell makes an
// operation do nothing; walks that delete take the next node first.

#include <QString>
#include <QStringList>

#include "print/document/PrintDoc.h"

namespace morv {

// Centimetres to twips: cm x 566.929, rounded to the nearest integer with
// halves to the even neighbour.
int cm2tw(double ACm);
// Millimetres to twips (2 mm: 113, 50 mm: 2835, 14 mm: 794).
int mm2tw(double AMm);
// Twips to pixels of a 96-dpi layout (and back), rounded.
double tw2px(int ATwips);

// Merge-field names.
// Puts APrefix before the name of every field inside the paragraph (for a
// table or row: in all its cells).
void RenameMergeFields(TParagraph APar, const QString& APrefix);
// RenameMergeFields on the cell and every cell below it in its column.
void RenameMergeFieldsOfColumn(TParagraph ACell, const QString& APrefix);
// Replaces every occurrence of AOld by ANew in the names of the fields inside.
void RenamePartMergeFields(TParagraph APar, const QString& AOld, const QString& ANew);

// What a bookmark locates in a table.
struct TTablePars {
  TParagraph table;
  TParagraph headerRow;   // the row holding the marker field "RowHead"
  TParagraph musterRow;   // the first row holding a marker field "RowTemp"
  TParagraphs musterRows; // every row holding a field named exactly "RowTemp"
  TParagraph parAfter;    // the block after the table
  // Empties everything but musterRows.
  void Clear();
};

enum TGetParaOption : unsigned {
  poDeleteBookmark = 1,
  poDeleteRowTempMarker = 2,
  poDeleteHeadTempMarker = 4,
  poAllText = 8,
};
using TGetParaOptions = unsigned;

class TmyWPUtils {
 public:
  // The table around the bookmark (all texts); deletes the bookmark when asked.
  static TParagraph GetBookmarkTable(TPrintDoc& ADoc, const QString& ABookmark, bool ADelete);
  // The bookmark's paragraph with its row and table (none outside a table),
  // current text only. False when there is no such bookmark.
  static bool GetBookmarkPars(TPrintDoc& ADoc, const QString& ABookmark, TParagraph& ARow, TParagraph& ATable,
                              TParagraph& APar, bool ADelete);
  // The table at the bookmark with header row, muster row(s) and the block
  // after it; the options say what to delete and where to look. The single
  // muster row is the first field whose name contains "RowTemp"; musterRows
  // are the rows of the fields named exactly "RowTemp". True only when a
  // table was found.
  static bool GetBookmarkPars2(TPrintDoc& ADoc, const QString& ABookmark, TTablePars& APars,
                               TGetParaOptions AOptions);
  // The older form: current text, deletes both marker fields always and the
  // bookmark when asked.
  static bool GetBookmarkPars2(TPrintDoc& ADoc, const QString& ABookmark, TTablePars& APars, bool ADelete);
  // Like the older form, keeping the bookmark and both marker fields.
  static bool GetBookmarkParsKeep(TPrintDoc& ADoc, const QString& ABookmark, TTablePars& APars);

  // A full copy of the muster row before or after ADestRow; returns it.
  static TParagraph DuplicateTableRow(TParagraph ADestRow, const TParagraph& AMusterRow, bool ABefore = false);
  // A new empty cell after ADestCell with the muster cell's style.
  static TParagraph DuplicateTableCell(TParagraph ADestCell, const TParagraph& AMusterCell);
  // A copy of the muster paragraph after ADestPar.
  static TParagraph DuplicateParagraph(TParagraph ADestPar, const TParagraph& AMusterPar);

  // Whether the cells from AStartColumn to AEndColumn (at most the last) are
  // empty. With AEmptyTexts a cell is empty when its text (trimmed) equals one
  // of them, ignoring case; without, when it holds no text and no picture.
  static bool RowIsEmpty(const TParagraph& ARow, int AStartColumn, const QStringList* AEmptyTexts,
                         int AEndColumn = 1 << 30);
  // Deletes the empty rows of the paragraph's table.
  static void DeleteEmptyTableRows(TParagraph APar, int AStartColumn, const QStringList* AEmptyTexts,
                                   int AEndColumn = 1 << 30);
  // The same, keeping every row that carries one of the exclude texts as a
  // custom parameter (compared with the parameter's whole line or its name,
  // ignoring case).
  static void DeleteEmptyTableRows(TParagraph APar, int AStartColumn, const QStringList& AExcludeList);
  // Deletes the table and the block after it, whatever kind that is.
  static void DeleteTable(TParagraph ATable);
  // Sets the table width (twips) to the sum of the cell widths of its first
  // row (or of the row given); nothing when a cell has no width.
  static void RecalcTableWidth(TParagraph APar);
  // Scales the percentage widths of the cells from AFixedColumns on so that
  // they fill what the first AFixedColumns cells leave of 100 %.
  static void RecalcTableColWidth_PC(TParagraph ATable, int ARowIndex, int AFixedColumns);
};

class TmyWPTableUtils {
 public:
  // The paragraph holding the first field whose name, trailing "#" removed,
  // contains AName; with ADelete the field is removed.
  static TParagraph GetCellFromFieldName(const TParagraph& ATable, const QString& AName, bool ADelete);
  static TParagraph GetRowFromFieldName(const TParagraph& ATable, const QString& AName, bool ADelete);
  // The paragraphs of every field whose name, trailing "#" removed, equals
  // AName, in document order; with ADelete the fields are removed.
  static TParagraphs GetCellsFromFieldName(const TParagraph& ATable, const QString& AName, bool ADelete);
  static TParagraphs GetRowsFromFieldName(const TParagraph& ATable, const QString& AName, bool ADelete);
  // Deletes the cell's column in every row that has that many cells.
  static void DeleteCol(TParagraph ACell);
  // Empties the cell and every cell below it.
  static void ClearCol(TParagraph ACell);
  // Clears the given side bits of a cell's drawn sides (when it has any).
  static void RemoveBorderFlag(TParagraph ACell, int ASides);
  // The column index of a cell in its row; -1 outside a row.
  static int ColumnIndex(const TParagraph& ACell);
};

class TmyWPStyles {
 public:
  // Cells without a percentage width take the width last seen in their
  // column (tables of any column count).
  static void NormalizeColWidth(TParagraph ATable);
  // Copies the table's paddings (all sides, left, right, top, bottom) to every cell.
  static void UpdateTabelStyle(TParagraph ATable);
  // Gives the outer cells the table's outline and the cells of rows with
  // drawn sides the row's sides.
  static void UpdateTableBorders(TParagraph ATable);
  // Both for every table from AFirst on in reading order.
  static void UpdateTabelStyleAll(TParagraph AFirst);
};

class TWPBugs {
 public:
  // A landscape page narrower than high gets width and height swapped.
  static void FixLandscape(TPrintDoc& ADoc);
};

// Halves the right cell padding of every table row that has one.
void FixBugs(TPrintDoc& ADoc);

// Moves the body's block with the class "pagehead" into the header (which
// it replaces), so that a template keeps its running header beside its
// body; nothing without one. ASource names the template for messages.
void MovePageHeadToHeader(TPrintDoc& ADoc, const QString& ASource);

}  // namespace morv
