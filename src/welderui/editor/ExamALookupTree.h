#pragma once
// TffWelderQualiExamALookupTree ("ffWelderQualiExamALookupTree"): the test
// types of ASME IX and AWS D1.1 below the performed tests of an ASME/AWS
// qualification. While its filter is on it shows only the types of the
// qualification's norm that fit the test piece's joint type ("wqsJointtype3"
// of the scope "T"), and it follows a change of that joint type at once. A
// double click (or the arrow button) appends the focused type to the
// performed tests; a fracture test or a macro examination first asks for
// its measured values (TffExamAValuesDlg01). The task "ReloadData" reloads
// the rows.

#include <memory>

#include "controls/tree/VTreeHelper.h"
#include "framework/Tasks.h"
#include "views/matrix/BaseTree.h"

class QAction;
class QToolBar;

namespace morv {

class TItemList;
class TLU_ExamAItem;
class TObserverUpdater;
class TValueData;

class TffWelderQualiExamALookupTree : public TffBaseTree, public ITask {
  Q_OBJECT
 public:
  explicit TffWelderQualiExamALookupTree(QWidget* AParent = nullptr);
  ~TffWelderQualiExamALookupTree() override;

  void InitImages(IImages* AImages) override;
  void InitLang() override;
  // After the base: the joint type of the test piece is watched, then the
  // header and the rows are loaded.
  void SettingData(TBaseData* AData) override;
  void ExecuteTask(const QString& TaskName, const QStringList& Params) override;

  // Every test type as a row (with data), then the filter.
  void LoadRows();
  void RunFilter();
  // The focused type appended to the performed tests (see above); nothing
  // without a focused row.
  void SendExamA();
  // The filter on or off.
  void SetFiltered(bool AValue);
  bool Filtered() const { return FFiltered; }
  // The text a row shows in a column ("Title", "AccCriteria", "Remark").
  QString CellText(const TLU_ExamAItem* AItem, const QString& AColumn) const;
  // The test types of the rows shown, in order.
  QStringList ShownTypes() const;
  // Focuses the row of a test type; false when it is not shown.
  bool FocusType(const QString& ATypeOfTest);
  TValueData* ObservedJointType() const;

  QToolBar* ToolBar1;
  QAction* acSendExamA;
  QAction* acFilterOnOff;
  std::unique_ptr<TMyVTreeHelper<TLU_ExamAItem>> HH;

 private:
  void LoadHeader();
  void Observe(TValueData* AValue);
  TItemList* ExamList() const;

  TWeak<TValueData> FJointtype3Value;
  TObserverUpdater* FJointtype3Observer;
  bool FFiltered = true;
};

}  // namespace morv
