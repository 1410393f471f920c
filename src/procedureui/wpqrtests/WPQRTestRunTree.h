#pragma once
// TffWPQRTestRunTree ("ffWPQRTestRunTree"): the rows of one test of a WPQR
// ("QTestRunList"), one row per specimen result or requirement, with a tool
// bar: a new result row, a new requirement row (only for the tests that have
// requirements: tensile, bend, impact, hardness, chemical analysis), delete,
// up and down. A new row goes after the focused one. A command given while a
// cell is being edited first stores that edit in its own row. On a read-only
// record the row commands are disabled.
//
// Requirement rows are filled light red. The tree follows its test: a change
// of the analysed elements ("QCTElements") re-filters its columns (a
// chemical analysis shows the element columns listed there, or all of them
// while the list is empty), a change
// of the kind of tensile result ("QTTRType") re-captions them. The look-up
// lists of the test standard, figure and acceptance criteria of a row are
// narrowed to the entries of its non-destructive method ("VT" to "NVT",
// ... "UT" to "NUT") or, for a ferrite measurement of the other tests, to
// "Other.DFC".
//
// A measured value can't be below zero: a number typed below zero into a row
// (an impact energy, a strength, a dimension; a temperature may be) is
// refused with a message naming it and kept for its correction. A result row
// whose values fall short of the test's requirement rows (or of the impact
// test's required mean and single value) is marked "Acceptable" only when
// the user says so: when its result is set to it, or a value of a row so
// marked changes, the user is asked, named what falls short; No marks it
// "Not acceptable".

#include <QColor>
#include <memory>
#include <vector>

#include "views/matrix/MatrixTreeRowData.h"

class QAction;
class QToolBar;

namespace morv {

class TItemList;
class TObserver;
class TQTestItem;

class TffWPQRTestRunTree : public TffMatrixTreeRowData {
  Q_OBJECT
 public:
  explicit TffWPQRTestRunTree(QWidget* AParent = nullptr);
  ~TffWPQRTestRunTree() override;

  void SettingData(TBaseData* AData) override;
  void InitLang() override;
  void InitImages(IImages* AImages) override;
  QColor GetBackgroundColor(PVirtualNode ANode, int AColumn) const override;
  void FilterLookup(TValueData* AValue, TMatrixItem* AItem, const QString& AEA) override;
  // The kind of a row ("QRunType": "Requirement", "Result") shows as the
  // interface language words it ("vaRunRequirement", "vaRunResult").
  QString GetCellText(PVirtualNode ANode, int AColumn, bool AValueOnly, bool AHint) const override;
  using TffMatrixTreeRowData::GetCellText;
  QString CellRefusal(PVirtualNode ANode, int AColumn, const TValueData& AValue, const QString& AText) const override;
  void ValueChanged(TValueData* AValue) override;
  // Why AText can't be typed into AValue: a number below zero of a value
  // measured on a specimen (not a temperature); empty when it can.
  static QString NegativeMeasureRefusal(const TValueData& AValue, const QString& AText);
  // The columns as the rows and the catalogue show them; of a chemical
  // analysis only the elements its head lists (all while it lists none).
  void UpdateMatrixFilter() override;

  TQTestItem* MainTest() const;
  TItemList* Runs() const;
  // The row focused in the grid, else the list's focused row; none.
  TBaseData* FocusedRun() const;
  // The look-up filter of a value of a row (empty: none; see the header).
  static QString LookupFilterOf(const TValueData* AValue);
  // The filter of a row's acceptance criteria: the row's method for a
  // non-destructive test ("NRT"), else the test's short code ("IT"); empty
  // for another value.
  static QString CriteriaFilterOf(const TValueData* AValue);

  // The commands; each first stores a running edit.
  TBaseData* acRunTestNewExecute();
  TBaseData* acRunTestNewRequirementExecute();
  void acRunTestDeleteExecute();
  void acRunTestMoveUpExecute();
  void acRunTestMoveDownExecute();
  // Enables the commands for the focus, the test and the record.
  void UpdateActions();

  // The fill of requirement rows.
  static QColor RequirementColor() { return QColor(255, 181, 175); }

  QToolBar* ToolBar1 = nullptr;
  QAction* acRunTestNew = nullptr;
  QAction* acRunTestNewRequirement = nullptr;
  QAction* acRunTestDelete = nullptr;
  QAction* acRunTestMoveUp = nullptr;
  QAction* acRunTestMoveDown = nullptr;

 private:
  void SetMainTest(TQTestItem* ATest);
  void DoMainTestValueChanged(TObject* AObj);
  TBaseData* NewRun(const QString& ARunType);
  void CommitEdit();
  // The result rows to judge after this event: ARow, or every row (none).
  void JudgeLater(const TBaseData* ARow);
  void JudgeRows();
  // Asks whether a result row marked acceptable that falls short stays so.
  void Judge(TBaseData* ARow);

  TWeak<TBaseData> FMainTest;
  std::vector<TWeak<TBaseData>> FToJudge;
  bool FJudgeAll = false;
  bool FJudgeQueued = false;
  std::shared_ptr<TObserver> FMainTestObserver;
};

}  // namespace morv
