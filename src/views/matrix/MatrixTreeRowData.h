#pragma once
// TffMatrixTreeRowData: the matrix tree of lists. Its columns are the
// catalogue entries of a list item, grouped under header groups by the
// entries' "Group" property, and its rows are the items of a list, each
// possibly with sub-rows that a screen adds (LoadSubData). The WPS list, the
// welder register, the WDR passes and the test runs take this shape.
//
// An entry of level "L" (a list) lends its "Column" property ("HH=60" sets
// the header height) and is replaced by the entry of its items; a leaf entry
// becomes a column when it is visible for the world norm and is not of level
// "C". A leaf's "Column" property holds ";"-separated pairs: "W" the width
// in pixels ("auto": 0), "A=Center" centred cells, "HA=Center" a centred
// caption.

#include <memory>

#include "controls/tree/VTreeHelper.h"
#include "views/matrix/MatrixTreeBase.h"

namespace morv {

class TffMatrixTreeRowData : public TffMatrixTreeBase {
  Q_OBJECT
 public:
  explicit TffMatrixTreeRowData(QWidget* AParent = nullptr);
  ~TffMatrixTreeRowData() override;

  // Hook: lets a screen add sub-rows below the row of a data object.
  virtual void LoadSubData(TBaseData* AData, PVirtualNode ANode);

  void InitLang() override;
  TBaseData* GetCellData(PVirtualNode ANode, int AColumn) const override;
  TBaseData* GetMainData(PVirtualNode ANode, int AColumn) const override;
  void MainDataAdded(TBaseData* AData) override;
  void MainDataDeleted(TBaseData* AData) override;
  void MainDataFocused(TBaseData* AData) override;
  void MainDataMoved(TBaseData* AData) override;
  void LoadData() override;
  void UpdateMatrixFilter() override;
  QColor GetBackgroundColor(PVirtualNode ANode, int AColumn) const override;
  using TffMatrixTreeBase::GetMatrixItem;
  TMatrixItem* GetMatrixItem(PVirtualNode ANode, int AColumn) const override;
  void LoadMatrix(TMatrixItem* AItem, const QString& AWorldNorm) override;

  // Every column's caption from its entry; stops at the first column without one.
  void UpdateMatrixCaption();
  // A column's entry changed: its caption follows.
  void MatrixItemChanged(TMatrixItem* AItem);
  // The row of a data object; none.
  PVirtualNode NodeOf(const TBaseData* AData) const { return HH->Node(AData); }
  TBaseData* RowObject(PVirtualNode ANode) const { return HH->Data(ANode); }

 private:
  void WalkMatrixItem(TMatrixItem* AItem, const QString& AGroup, const QString& AWorldNorm);
  void AddMatrixColumn(TMatrixItem* AItem, const QString& AGroup);
  TMatrixItem* ColumnItem(int AColumn) const;

  std::unique_ptr<TMyVTreeHelper<TBaseData>> HH;
  // while the columns are built: the group counter and the last group name
  int FGroupCount = 0;
  QString FLastGroup;
};

}  // namespace morv
