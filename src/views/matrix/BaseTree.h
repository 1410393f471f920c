#pragma once
// TffBaseTree: the base of every embedded form that is one tree grid.
//
// It owns the grid, gives it the flat header of the program (light blue-grey
// with grey edges, captions 2 px from the left edge, the group name above the
// columns of a header group) and draws the black line after the last column
// of each header group through all rows, so that the matrix trees and the
// lists of the screens separate their column groups alike. The two painters
// beside it draw what several trees put into cells: the "..." square of a
// cell that opens a dialog, and the compact picture of a welding current
// programme (nine values, each behind its little picture).

#include <QFontMetrics>
#include <QIcon>
#include <QList>

#include "controls/tree/VTree.h"
#include "views/FormBase.h"

namespace morv {

class TBaseData;

class TffBaseTree : public TffBase {
  Q_OBJECT
 public:
  explicit TffBaseTree(QWidget* AParent = nullptr);
  ~TffBaseTree() override;

  // The form's grid; it fills the form.
  TmyVTree* Tree = nullptr;

  // --- virtual operations, in their order
  // The area beyond the last column gets the grid's colour; a column the
  // header colour with grey edges at its right and bottom.
  virtual void HeaderDrawBackground(THeaderPaintInfo& PaintInfo);
  // The caption in one line, vertically centred, by the column's caption
  // alignment (left: 2 px in); a grouped column's group name above it.
  virtual void HeaderDrawText(THeaderPaintInfo& PaintInfo);

  // The leftmost and rightmost column of C's header group: the neighbouring
  // visible columns with its group number. The right end is none for
  // ungrouped columns at the right end of the header.
  static void GroupEnds(const TmyVTreeColumn* C, TmyVTreeColumn*& ALeft, TmyVTreeColumn*& ARight);

 protected:
  // The grid's before-cell-paint handler: the group line at the right edge
  // of the last column of a header group.
  virtual void TreeBeforeCellPaint(TmyVTree* Sender, QPainter& TargetCanvas, PVirtualNode Node, int Column,
                                   TVTCellPaintMode CellPaintMode, const QRect& CellRect, QRect& ContentRect);
  void DrawGroupLine(QPainter& TargetCanvas, int Column, const QRect& CellRect) const;

 private:
  void FormCreate();
  void TreeHeaderDrawQueryElements(TmyVTreeHeader* Sender, THeaderPaintInfo& PaintInfo,
                                   THeaderPaintElements& Elements);
  void TreeruvoOnAdvancedHeaderDraw(TmyVTreeHeader* Sender, THeaderPaintInfo& PaintInfo,
                                    THeaderPaintElements Elements);
};

class TMatrixTreePainter {
 public:
  // The "..." push button in the square at the right end of R (as wide as R
  // is high); AWidget gives the style.
  static void DrawButton(QPainter& cvs, const QRect& R, const QWidget* AWidget = nullptr);
};

// The nine pictures of a current programme, in the order of its values.
class TStromImages {
 public:
  static constexpr int Count = 9;
  static constexpr int Size = 14;
  // The picture of value AIndex (0 to 8); a null icon outside.
  static QIcon Image(int AIndex);
  // The value names of a programme, in order.
  static const QStringList& ValueNames();
};

// Where DrawStrom puts one value: its picture's index and place and its text.
struct TStromPart {
  int ImageIndex = 0;
  QRect ImageRect;
  QPoint TextPos;  // top left of the text
  QString Text;
};

class TMorvTreePainter {
 public:
  // The parts DrawStrom draws for AStrom in R with the font metrics AFM.
  static QList<TStromPart> StromLayout(const TBaseData* AStrom, const QRect& R, const QFontMetrics& AFM);
  // Draws the programme AStrom in R: for each of its nine values that
  // exists, has data and is enabled, its picture at (x, 2) and its text at
  // (x + 15, 3) relative to R; missing values leave no gap. Nothing for none.
  static void DrawStrom(const TBaseData* AStrom, QPainter& cvs, const QRect& R);
};

}  // namespace morv
