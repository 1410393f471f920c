#pragma once
// The rows of a long list that the paginator draws itself.
//
// Qt's document layout spends nearly all of a long list's printout (thousands
// of rows, tens of thousands of cells) on looking up each cell's row and
// format while it lays the table out and draws it. The rows at the end of a
// long table that are built alike (see PrintImport.h) are therefore kept out
// of the QTextDocument: the import leaves the table ending at the first of
// them (the row they copy) and hands over their texts with the formats of
// that row's cells. The paginator lays them out with QTextLayout in the
// columns of that row and draws them (print/preview/ListRows.h); where the
// row does not read as the paginator's model of a cell expects, the rows are
// appended to the table after all (AppendRows), so nothing prints otherwise.
// The first two rows are always appended: Qt's height of the first is the
// check of the model, the second is the row the others follow.

#include <QStringList>
#include <QTextFormat>
#include <vector>

class QTextTable;

namespace morv {

// One column of the rows: the formats of the copied row's cell.
struct TPrintRowColumn {
  QTextTableCellFormat Cell;
  QTextBlockFormat Block;
  QTextCharFormat BlockChar;
  QTextCharFormat Char;
  // the cell's format is not the one its block separator carries (as Qt
  // keeps it): set on its own when the rows are appended
  bool SetCell = true;
};

struct TPrintRows {
  // the table in the body document, and its row the others follow (its last)
  QTextTable* Table = nullptr;
  int Row = 0;
  std::vector<TPrintRowColumn> Columns;
  // per row, one text per column, as the reader would keep it in the block
  std::vector<QStringList> Texts;

  bool IsEmpty() const { return !Table || Texts.empty(); }
  // Appends the first ACount rows (all with -1) to the table as copies of
  // its row, for Qt to lay out; the rest stay here, following the last.
  void AppendRows(int ACount = -1);
};

}  // namespace morv
