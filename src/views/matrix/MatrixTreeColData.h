#pragma once
// TffMatrixTreeColData: the matrix tree of property overviews. Its rows are
// the entries of a document part, nested as in the catalogue; column 0 holds
// their captions and every further column shows one data object (one item of
// a list, or the single object shown). The WPQR test data, the range of
// approval, the WDR overview and the cost results take this shape.
//
// A single object loaded after another replaces that object's column; a
// column never outlives the object it shows.
//
// Column 0 is as wide as its widest caption needs (between CaptionMinWidth
// and 45% of the grid), and every caption cell shows its whole text as its
// hint; once the user drags column 0 wider or narrower, that width stays.
// The value column of a single object takes the rest of the grid's width.

#include <QStringList>
#include <memory>

#include "controls/tree/VTreeHelper.h"
#include "framework/Object.h"
#include "views/matrix/MatrixTreeBase.h"

namespace morv {

// One row of a column-data tree: the entry's data name (a name or a
// "/"-separated path) and the entry.
class TTreeCellData {
 public:
  QString DataName;
  TMatrixItem* MaItem = nullptr;
};

class TffMatrixTreeColData : public TffMatrixTreeBase {
  Q_OBJECT
 public:
  explicit TffMatrixTreeColData(QWidget* AParent = nullptr);
  ~TffMatrixTreeColData() override;

  // Hook: lets a screen set the caption of a data column.
  virtual void UpdateColumnText(TBaseData* AData);

  TBaseData* GetColData(int AColumn) const override;
  void NewColumnData(TBaseData* AData, TmyVTreeColumn* AColumn) override;
  QString GetDataName(PVirtualNode ANode) const override;
  TBaseData* GetCellData(PVirtualNode ANode, int AColumn) const override;
  TBaseData* GetMainData(PVirtualNode ANode, int AColumn) const override;
  void MainDataAdded(TBaseData* AData) override;
  void MainDataDeleted(TBaseData* AData) override;
  void MainDataFocused(TBaseData* AData) override;
  void LoadData() override;
  void UpdateMatrixFilter() override;
  QColor GetBackgroundColor(PVirtualNode ANode, int AColumn) const override;
  TMatrixItem* GetMatrixItem(const TBaseData* AData) const override;
  TMatrixItem* GetMatrixItem(PVirtualNode ANode, int AColumn) const override;
  QString GetMatrixCaption(PVirtualNode ANode, bool AHint) const override;
  // Column 0: the caption; its hint is the whole caption, and below it the
  // entry's own hint text when it has one.
  QString GetCellText(PVirtualNode ANode, int AColumn, bool AValueOnly, bool AHint) const override;
  void InitLang() override;
  using TffMatrixTreeBase::GetCellText;
  void LoadMatrix(TMatrixItem* AItem, const QString& AWorldNorm) override;

  // The width column 0 needs for its widest caption among the rows that are
  // not filtered out (collapsed ones included), with their indentation.
  int CaptionWidthNeeded() const;
  // Column 0 takes CaptionWidthNeeded, at least CaptionMinWidth and at most
  // 45% of the grid's width (never less than CaptionMinWidth); nothing once
  // the user has set the width by dragging.
  void FitCaptionColumn();
  bool CaptionWidthByUser() const { return FCaptionWidthByUser; }
  void SetCaptionWidthByUser(bool AValue) { FCaptionWidthByUser = AValue; }
  int CaptionMinWidth = 150;
  // The largest share of the grid's width column 0 takes by itself, in percent.
  static constexpr int kCaptionMaxPercent = 45;

  // The grid column that shows AData; none.
  TmyVTreeColumn* GetColumn(const TBaseData* AData) const;
  // The record of a row.
  TTreeCellData* RowData(PVirtualNode ANode) const { return HH->Data(ANode); }
  const QStringList& AllowedMatrixLevels() const { return FAllowedMatrixLevel; }

 protected:
  void TreeAfterCellPaint(QPainter& TargetCanvas, PVirtualNode Node, int Column, const QRect& CellRect) override;
  PVirtualNode RowOfData(const TBaseData* AData) const override;
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  void LoadMatrixItem(TMatrixItem* AItem, PVirtualNode AParent);
  // Adds a data column for AData at grid index AIndex (-1: at the end).
  TmyVTreeColumn* AddDataColumn(TBaseData* AData, int AIndex);
  void RemoveDataColumns();
  void RemoveColumn(TmyVTreeColumn* AColumn);
  // Drops the columns whose object has gone.
  void DropDeadColumns();

  QStringList FAllowedMatrixLevel;
  std::unique_ptr<TMyVTreeHelper<TTreeCellData>> HH;
  // the objects of the data columns, by grid column, held weakly
  std::vector<std::pair<TmyVTreeColumn*, TWeak<TBaseData>>> FColObjects;
  bool FDropQueued = false;
  bool FCaptionWidthByUser = false;
  bool FFittingCaption = false;
  bool FHeaderPressed = false;
};

}  // namespace morv
