#pragma once
// TffWPSTableTree ("ffWPSTableTree"): the tree of the WPS list, one row per
// WPS file, columns from the catalogue entry "WPSFileData". The norm column
// shows the norm flag, odd rows are striped, the rows sort by their stored
// texts without regard to case (by default on column 2), rows the filter
// marks "Filtered" are hidden, and a double click asks the module page to
// open the row (event 7).
//
// The PDF link column shows its link in the link colour; under the mouse it
// is underlined with the hand pointer, and a click opens it through the
// restricted shell "open". A column the user widens or narrows keeps its
// width in its catalogue entry (at 96 dpi), which the list page stores in
// the options.
//
// A row whose file could not be read (TWPSListLoader marks it damaged)
// shows "Damaged" in the user's language in its state column instead
// of its state. A row a command adds, and a row whose value in the sort
// column changes (the first save of a new WPS names it), goes to its place
// in the current sort (once the command that added it is done).
//
// The WPQR list tree derives from it: it names its own norm and state
// values and default sort column and opens a row its own way.

#include <QList>
#include <QPointer>

#include "views/Events.h"
#include "data/node/BaseData.h"
#include "framework/Object.h"

#include "views/matrix/MatrixTreeRowData.h"

namespace morv {


class TffWPSTableTree : public TffMatrixTreeRowData {
  Q_OBJECT
 public:
  explicit TffWPSTableTree(QWidget* AParent = nullptr);
  ~TffWPSTableTree() override;

  void LoadData() override;
  // The columns of the entry; a column the entry gives no width gets one
  // (the flag column 44 pixels, the others 120).
  void LoadMatrix(TMatrixItem* AItem, const QString& AWorldNorm) override;
  void ValueChanged(TValueData* AValue) override;
  // The row goes to its place in the current sort.
  void MainDataAdded(TBaseData* AData) override;
  // The state column of a damaged row: "Damaged".
  QString GetCellText(PVirtualNode ANode, int AColumn, bool AValueOnly, bool AHint) const override;
  using TffMatrixTreeRowData::GetCellText;
  // The focus follows the rows of the list only: an item focused in a list
  // inside an open document (a test's rows, a WPS's layers) leaves it alone.
  void MainDataFocused(TBaseData* AData) override;
  QColor GetBackgroundColor(PVirtualNode ANode, int AColumn) const override;

  // The rows of the visible nodes, in display order.
  std::vector<TBaseData*> ListData() const;
  // The column of the norm flag: that of "WPS_Type", else the first.
  int FlagColumn() const;
  // The index of the column of the value "PDFLink"; -1 when there is none.
  int GetPDFLinkColumn();
  // Opens the PDF link of a row through the restricted shell "open"; a
  // local file only after the user confirmed it. False when nothing opened.
  static bool OpenPDFLink(const QString& ALink, QWidget* AParent);
  // The flag index of a norm text: "A" 0, "E" 1, "W" 2, else -1.
  static int FlagIndex(const QString& AType);
  // Case-insensitive order of two texts (A-Z folded, else by code).
  static int CompareTexts(const QString& A, const QString& B);
  // The value whose norm letter the flag column shows ("WPS_Type").
  QString NormValueName = QStringLiteral("WPS_Type");
  // The value whose column shows a damaged row as damaged ("WPS_Active").
  QString StateValueName = QStringLiteral("WPS_Active");
  // The texts the state column shows whole (a damaged file, the look-up
  // list's states) in German and English; the tree grid sizes the column.
  QStringList StateTexts(const TMatrixItem* AItem) const;
  // The column the list sorts by when loaded (2).
  int DefaultSortColumn = 2;
  // The visible row nearest to ARow's node (itself when visible); none.
  PVirtualNode NearestVisible(PVirtualNode ANode) const;
  // Hides or shows every node by its row's "Filtered" value.
  void ApplyFiltered();
  // Rows put into the shown list in one go (the folder scan): each at its
  // place in the sort order, hidden when filtered, with the states of its
  // cells, shown by one update of the grid; the focus stays where it is.
  void AddRows(const QList<TBaseData*>& ARows);
  // Rows whose values changed without a notice per value (read again from
  // their files): each to its place in the sort, hidden or shown by the
  // filter, painted again.
  void RowsChanged(const QList<TBaseData*>& ARows);
  // Rows about to leave the shown list in one go: their nodes go first, in
  // one update of the grid; a focus on one of them moves to the nearest
  // visible row that stays.
  void RemoveRows(const QList<TBaseData*>& ARows);
  // The order of two rows by the texts of a column (CompareTexts).
  int CompareRows(const TBaseData* A, const TBaseData* B, int AColumn) const;
  // The focused row; none.
  TBaseData* FocusedRow() const;
  // The row whose PDF link is under the mouse; none.
  TBaseData* HotLinkRow() const { return FHotRow.get(); }
  // The mouse at APos (viewport coordinates): the link under it becomes
  // hot (hand pointer, underlined), any other stops being so.
  void TreeMouseMove(QPoint APos);
  // A column's new width (in pixels) into its catalogue entry.
  void TreeColumnResize(int AColumn, int AWidth);

 protected:
  void TreeBeforeCellPaint(TmyVTree* Sender, QPainter& TargetCanvas, PVirtualNode Node, int Column,
                           TVTCellPaintMode CellPaintMode, const QRect& CellRect, QRect& ContentRect) override;
  // The norm flag goes on top of the cell: the selection colour of the
  // focused row would cover it.
  void TreeAfterCellPaint(QPainter& TargetCanvas, PVirtualNode Node, int Column, const QRect& CellRect) override;
  void DoObserverUpdateObj(const QString& ANotice, TObject* AObj) override;
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 protected:
  // A double click: event 7 with the focused row.
  virtual void TreeDblClick();
  // Whether a row is hidden: its "Filtered".
  virtual bool RowFiltered(const TBaseData* ARow) const;

 private:
  void TreePDFClick(QPoint APos);
  // Moves a row's node to its place in the current sort order.
  void PlaceInSort(PVirtualNode ANode);
  // The node before which a row goes in the current sort (none: at the
  // end), ASkip left out; false when the list is not sorted.
  bool SortPlace(const TBaseData* ARow, PVirtualNode ASkip, PVirtualNode& ABefore) const;
  int FPDFLinkColumn = -1;
  bool FPDFLinkLooked = false;
  bool FBuildingColumns = false;
  TWeak<TBaseData> FHotRow;
};

}  // namespace morv
