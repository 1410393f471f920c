#pragma once
// TffPropsQualiExtensionTree ("ffQualiPropsExtensionTree", made when the
// program starts): the extension protocol of one qualification, one row per
// entry with the columns of the protocol's catalogue. Rows are 1.8 times
// the usual height and wrap their text; the header is as high as a row;
// the kind shows "6" for a six-month confirmation and "Z" for any other
// extension. Columns that ask for an automatic width share what the other
// columns leave of the width. The tree is as high as its rows. "Delete last
// entry" asks first; Yes deletes the newest entry.
//
// The qualification page takes the tree over into its protocol panel and
// hands it the active qualification's protocol list.

#include "views/matrix/MatrixTreeRowData.h"

class QPushButton;

namespace morv {

class TffPropsQualiExtensionTree : public TffMatrixTreeRowData {
  Q_OBJECT
 public:
  explicit TffPropsQualiExtensionTree(QWidget* AParent = nullptr);

  void AfterSetData() override;
  void InitLang() override;
  void LoadMatrix(TMatrixItem* AItem, const QString& AWorldNorm) override;
  void LoadSubData(TBaseData* AData, PVirtualNode ANode) override;
  void MainDataAdded(TBaseData* AData) override;
  void MainDataDeleted(TBaseData* AData) override;
  QString GetCellText(PVirtualNode ANode, int AColumn, bool AValueOnly, bool AHint) const override;
  using TffMatrixTreeRowData::GetCellText;

  // The question, then (Yes) the last entry deleted; true when deleted.
  bool btnDelLastClick();
  // The automatic widths shared out anew.
  void AutoColumnWidths();
  // The tree's height from its rows.
  void FitRows();

  QPushButton* btnDelLast = nullptr;

 protected:
  void resizeEvent(QResizeEvent* AEvent) override;

 private:
  void UpdateDelLast();
  // the columns whose catalogue entry asks for an automatic width
  QList<int> FAutoColumns;
};

}  // namespace morv
