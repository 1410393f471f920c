#pragma once
// The scope tables of the qualification editor.
//
// TffScopeTree ("ffWelderQualiScopeTree", "ffWelderQualiProcessScopeTree"):
// one scope list of a qualification or of one of its weld processes as a
// matrix table. Its columns are the scopes in list order: the test piece
// "T", the range "R" the user keeps and the range "C" the calculator works
// out from "T" (column 3). A value of "C" that the last calculation decided
// carries the take-over flag "wqsSubTakeCalcedData" (0 nothing to offer, 1
// offered and not ticked, 2 offered and ticked); such a cell shows a check
// box in its first 20 pixels, the header of column 3 one that ticks or
// unticks every offered value, and the button beside it copies the ticked
// values into the value of the same name in "R". "C" itself is never edited.
// The table watches the qualification above it: a new "ProofNorm" refilters
// its rows. The material-group and filler cells narrow the look-up panel to
// what the norm and the column's weld processes allow.
//
// TffQualiBaseMaterialsTree ("ffWelderQualiBaseMaterialTree"): the base
// materials of an ASME/AWS qualification, fully expanded; its panel grows to
// the table's height.

#include <QPoint>
#include <memory>

#include "framework/Observer.h"
#include "views/matrix/MatrixTreeColData.h"

class QAction;
class QToolBar;

namespace morv {

class TWeldQuali;
class TWeldQualiScope;

class TffScopeTree : public TffMatrixTreeColData {
  Q_OBJECT
 public:
  // The grid column of the calculated scope and of the range kept.
  static constexpr int kCalcColumn = 3;
  static constexpr int kRangeColumn = 2;
  // The width of the check box area at the left of a calculated cell.
  static constexpr int kBoxArea = 20;

  explicit TffScopeTree(QWidget* AParent = nullptr);
  ~TffScopeTree() override;

  void InitLang() override;
  void InitImages(IImages* AImages) override;
  // A list entry copied without its items (the scopes of a weld process)
  // loads the catalogue it names.
  void LoadMatrix(TMatrixItem* AItem, const QString& AWorldNorm) override;
  // After the base: the qualification above is watched; scope columns get
  // 220 pixels for "C", else 200.
  void SettingData(TBaseData* AData) override;
  void HeaderDrawText(THeaderPaintInfo& PaintInfo) override;
  using TffMatrixTreeColData::GetCellText;
  // The proof-norm row shows its text in the "T" column only; an empty text
  // becomes one blank.
  QString GetCellText(const TBaseData* AData, bool AValueOnly, bool AUnitIfEmpty, bool AHint) const override;
  void FilterLookup(TValueData* AValue, TMatrixItem* AItem, const QString& AEA) override;
  // The caption of a scope column is the text of its "wqsCaption".
  void UpdateColumnText(TBaseData* AData) override;
  // A size (thickness, diameter) below zero, a test piece of no size or a
  // range that starts above its end is refused where it is typed.
  QString CellRefusal(PVirtualNode ANode, int AColumn, const TValueData& AValue, const QString& AText) const override;

  // States and filter anew; a table that sizes itself takes its new height.
  void UpdateGUIState();
  // Every value of column 3 whose flag is 2 into the value of the same name
  // of column 2 (only where column 2 holds one), in list order.
  void TakeOverCalcedValues();
  // The take-over flag of a cell of column 3 (0 for any other cell).
  int TakeFlag(PVirtualNode ANode) const;
  // The text a cell shows the user. Column 3 paints its own text behind
  // its check box (the tree's text of that column is empty): the computed
  // value's words, or in italics what the range still waits for.
  QString ShownText(PVirtualNode ANode, int AColumn) const;
  // The rectangle of the header's check box (header coordinates); empty
  // with fewer than four columns.
  QRect HeaderBoxRect() const;
  // The header's box is ticked while no offered value is left unticked.
  bool HeaderChecked() const;
  // The qualification watched; none.
  TWeldQuali* Quali() const;
  // The scope of a grid column; none.
  TWeldQualiScope* ColScope(int AColumn) const;
  // What an empty computed range of the value AName shows in grey while it
  // waits for another value of the test piece (the kind of joint of a typed
  // position), or, in the qualification's own table, that a typed position
  // is worked out by process; empty otherwise.
  QString WaitingText(const QString& AName) const;

  QToolBar* ToolBar1;
  QAction* tbTakeOver;

 protected:
  void TreeAfterCellPaint(QPainter& TargetCanvas, PVirtualNode Node, int Column, const QRect& CellRect) override;
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  void DoObserverUpdateQuali(const QString& ANotice, TObject* AObj);
  void AdjustTakeOverButton();
  // The width of the computed-range column: 220, or what its caption needs.
  int CalcColumnWidth() const;
  // A click at APos (viewport) on column 3: true when it was column 3.
  bool CalcColumnClick(QPoint APos);
  void HeaderBoxClick(QPoint APos);
  // The value of column 3 in the row, when it exists and is enabled.
  TValueData* CalcValue(PVirtualNode ANode) const;
  // The focused process of the data's parent process (entering) or none.
  void FocusOwnProcess(bool AFocus);

  std::shared_ptr<TObserver> FQualiObserver;
  TWeak<TBaseData> FQuali;
  QPoint FLastUp;
};

class TffQualiBaseMaterialsTree : public TffMatrixTreeColData {
  Q_OBJECT
 public:
  explicit TffQualiBaseMaterialsTree(QWidget* AParent = nullptr);
  void AfterSetData() override;
  // The base materials' sizes are the test piece's: above zero.
  QString CellRefusal(PVirtualNode ANode, int AColumn, const TValueData& AValue, const QString& AText) const override;
  // The tree's height becomes its inner height, its parent's parent that
  // plus 30.
  void UpdateHeights();

 protected:
  bool event(QEvent* AEvent) override;
};

}  // namespace morv
