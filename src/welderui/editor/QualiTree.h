#pragma once
// TffQualiTree ("ffWelderQualiTree"): the overview of one qualification in
// the editor, a column-data matrix tree of its values. Beside the focused
// cell of one of the three dates ("ExamDate", "SixMonth", "ValidUntil") a
// small tool bar offers: today, delete, and the next end of the six-month
// confirmation or of the validity (computed from the stored end, else from
// the day before the exam, by the qualification's rules; nothing without
// an exam date). For the exam date the third button stays disabled.

#include <QWidget>

#include "views/matrix/MatrixTreeColData.h"

class QAction;
class QToolButton;

namespace morv {

class TValueData;
class TWeldQuali;

// The date tool bar: a frameless panel that sizes itself to its buttons.
class TQualiDateToolBar : public QWidget {
  Q_OBJECT
 public:
  explicit TQualiDateToolBar(QWidget* AOwner);
  // Makes the three buttons, in this order: delete, today, execute.
  void Init();

  QWidget* Toolbar = nullptr;  // the row of buttons, at the panel's top left
  QToolButton* tbDelete = nullptr;
  QToolButton* tbToday = nullptr;
  QToolButton* tbExecute = nullptr;
};

class TffQualiTree : public TffMatrixTreeColData {
  Q_OBJECT
 public:
  explicit TffQualiTree(QWidget* AParent = nullptr);
  ~TffQualiTree() override;

  void InitLang() override;
  void InitImages(IImages* AImages) override;

  void acDateTodayExecute();
  void acDateDeleteExecute();
  void acDate6MonthApplyExecute();
  void acDateValidApplyExecute();

  // The date value of the focused cell; none.
  TValueData* FocusedDateValue() const;
  TQualiDateToolBar* DateToolBar() const { return FQualiDateToolbar; }

  QAction* acDateOfWeldingNone;
  QAction* acDateToday;
  QAction* acDateDelete;
  QAction* acDate6MonthApply;
  QAction* acDateValidApply;

 private:
  // After the matrix tree's own handling: the tool bar beside a date cell.
  void QualiTreeFocusChanged();
  // The rows of several lines take the height their text needs at the
  // value column's present width (it changes when the window is laid out).
  void RemeasureMultiLineRows();
  TWeldQuali* Quali() const;

  TQualiDateToolBar* FQualiDateToolbar;
  TWeak<TValueData> FFocusedDateValue;
};

}  // namespace morv
