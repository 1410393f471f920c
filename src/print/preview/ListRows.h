#pragma once
// The renderer of the rows a long list leaves out of its QTextDocument
// (print/document/PrintRows.h), so that the paginator breaks and draws them
// without Qt's table layout.
//
// The rows take the geometry of the table's last row as Qt laid it out: each
// column's x and line width, the space above its text (border, padding,
// block margin), and below it the cell format's padding and border (Qt
// leaves the bottom margin of a cell's last block out of the row). A row's
// cells are laid out with QTextLayout in the text option of the document and
// the block's alignment; the row is as tall as its tallest cell, as in Qt;
// rules are drawn antialiased, as Qt draws them. Before the rows are taken
// over, the model is checked on the last two rows: the last row's own texts
// must give Qt's block heights, the row before it Qt's row height, and the
// cells must stand edge to edge; otherwise Layout refuses and the caller
// has Qt lay the rows out instead.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QTextOption>
#include <memory>
#include <vector>

#include "print/document/PrintRows.h"

class QPainter;
class QTextDocument;
class QTextTable;

namespace morv {

class TPrintListRows {
 public:
  // Takes the rows over when their table's last row in the laid-out ADoc
  // reads as the model expects; false (ARows unchanged) otherwise.
  bool Layout(const QTextDocument& ADoc, TPrintRows& ARows);

  // the table the rows follow
  const QTextTable* Table() const { return FRows.Table; }
  int RowCount() const { return int(FRowTops.empty() ? 0 : FRowTops.size() - 1); }
  // The body position the rows start at (the bottom of the table's last
  // row), their height, and each row's top from there (RowCount() + 1).
  double Top() const { return FTop; }
  double Height() const { return FRowTops.empty() ? 0.0 : FRowTops.back(); }
  double RowTop(int ARow) const { return FTop + FRowTops[size_t(ARow)]; }

  // Draws the rows that reach into [ATop, ABottom) (body positions), the
  // painter's origin at the body's top left.
  void Draw(QPainter& APainter, double ATop, double ABottom) const;

 private:
  struct TColumn {
    double CellLeft = 0, CellRight = 0;  // the cell's edges
    double TextLeft = 0;                 // where the layout's origin stands
    double LineX = 0, LineWidth = 0;     // the line's offset and width in the layout
    double Above = 0, Below = 0;         // the space above and below the text
    double BorderTop = 0, BorderLeft = 0, BorderRight = 0, BorderBottom = 0;
    QBrush BorderBrush;
    QBrush Background;
    QFont Font;
    QTextOption Option;
    bool LeadingIncluded = false;
    QColor Color = Qt::black;
  };
  // The text's height in a column (its lines, at least one).
  double textHeight(const TColumn& AColumn, const QString& AText) const;

  TPrintRows FRows;
  std::vector<TColumn> FColumns;
  double FTop = 0;
  std::vector<double> FRowTops;
};

}  // namespace morv
