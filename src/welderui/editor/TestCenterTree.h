#pragma once
// TffTestCenterTree: the examiners or test bodies of a qualification
// ("ffWelderQualiTestCenterTree", list "WeldQualiTestCenterList") or of a
// WPQR test ("ffWPQRTestCenterTree", list "WPQRTestCenterList"), one row per
// entry, with a tool bar to add an entry below the focused one and to
// delete the focused one.
//
// TffSketchDimension ("ffSketchDimension"): the plain form of the
// dimensions of a sketch, ten edits, the symbol buttons and a remark, with
// no bindings; registered, requested by no screen.

#include "views/matrix/MatrixTreeRowData.h"
#include "views/props/PropsBase.h"

class QAction;
class QLineEdit;
class QPlainTextEdit;
class QToolBar;

namespace morv {

class TItemList;

class TffTestCenterTree : public TffMatrixTreeRowData {
  Q_OBJECT
 public:
  explicit TffTestCenterTree(QWidget* AParent = nullptr);

  // The list shown; none.
  TItemList* GetTestCenters() const;
  // After the base: the function's column holds its longest text beside
  // the cell's two icons.
  void LoadData() override;
  void InitImages(IImages* AImages) override;
  void InitLang() override;

  // A new item of the list (named as the list names its items) right after
  // the focused entry, else at the end.
  void acTestCenterNewExecute();
  // Deletes the focused entry.
  void acTestCenterDeleteExecute();

  QToolBar* ToolBar1;
  QAction* acTestCenterNew;
  QAction* acTestCenterDelete;
};

class TffSketchDimension : public TffPropsBase {
  Q_OBJECT
 public:
  explicit TffSketchDimension(QWidget* AParent = nullptr);

  QLineEdit* E_Mas[10];
  QPlainTextEdit* M_Mass;
};

}  // namespace morv
