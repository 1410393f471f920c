#pragma once
// TDlgToDo: the coordinator's plan of what runs out. For a period it lists,
// month by month, the dates on which the six-month confirmations and the
// validities of the active qualifications of the active welders end (for
// other certificates only their validity), so that confirmations,
// extensions and new tests can be planned. Month rows are bold on sky
// blue; the tree is never collapsed.
//
// The period is two dates kept in the settings ("WQOptions" > "ToDo");
// sixteen date actions on three tool bars move them by months or to
// today. Every change of a date fills the tree again.
//
// Only events within the period are listed, but confirmations and
// validities that ran out before its start are not hidden without a word:
// a line above the tree counts those already overdue, and its button moves
// the start to the earliest of them, so that they are listed.

#include <QDateTime>
#include <memory>
#include <vector>

#include "views/FormBase.h"

class QAction;
class QLabel;
class QPushButton;
class QToolBar;

namespace morv {

class TmyDateTimePicker;
class TmyVTree;
struct TVirtualNode;

// One row of the to-do tree: an event, or a month row (no Typ).
struct TGridData {
  QDateTime Time;  // the event's date; for a month the first event's
  QString Name;    // the welder's full name
  QString Nr;      // the welder's number
  QString Typ;     // the event's text; empty for a month row
  QString Quali;   // the qualification's text
  int ID = 0;      // running number of the event
  bool isMainNode() const { return Typ.isEmpty(); }
  // A month row: "7/2024"; an event: the short date.
  QString DateS() const;
};

class TDlgToDo : public TffBase {
  Q_OBJECT
 public:
  explicit TDlgToDo(QWidget* AParent = nullptr);
  ~TDlgToDo() override;

  // The inherited step; then the tree is filled when data is set.
  void AfterSetData() override;
  void InitLang() override;
  // The period from the settings, each date within 2000 to 3000, else
  // today and today plus 12 months.
  void ReadSettings();
  // The period into the settings.
  void WriteSettings() override;
  QDate GetDateFrom() const;
  QDate GetDateTo() const;
  // Sets a picker, which fills the tree again.
  void SetDateFrom(const QDate& ADate);
  void SetDateTo(const QDate& ADate);
  // The events of the period under their months, sorted by date, expanded.
  void FillTree();
  // The month row of ADate's month, made at the top when there is none.
  TVirtualNode* GetMonthNode(const QDateTime& ADate);
  // The date action (by its name and its tag of months).
  void acFromAddExecute(QAction* AAction);
  QAction* DateAction(const QString& AName) const;
  // The row of a node; the text of a cell as painted.
  const TGridData* Row(TVirtualNode* ANode) const;
  QString CellText(TVirtualNode* ANode, int AColumn) const;
  int MonthCount() const { return int(MonthNodes.size()); }
  // The events before the period's start that are overdue (before today),
  // and the earliest of their dates (null when none).
  int OverdueCount() const { return FOverdueCount; }
  QDate FirstOverdue() const { return FFirstOverdue; }

  TmyVTree* Tree = nullptr;
  TmyDateTimePicker* DatePicker1 = nullptr;
  TmyDateTimePicker* DatePicker2 = nullptr;
  QLabel* lblFrom = nullptr;
  QLabel* lblTo = nullptr;
  QToolBar* tbFrom = nullptr;
  QToolBar* tbFromTo = nullptr;
  QToolBar* tbTo = nullptr;
  QPushButton* btnPrint = nullptr;
  QPushButton* Button1 = nullptr;
  // The overdue line and its button; hidden while nothing before the start is overdue.
  QWidget* pnlOverdue = nullptr;
  QLabel* lblOverdue = nullptr;
  QPushButton* btnShowOverdue = nullptr;

 protected:
  void closeEvent(QCloseEvent* AEvent) override;

 private:
  void MakeActions();
  void DateChanged();

  std::vector<std::unique_ptr<TGridData>> FRows;
  std::vector<TVirtualNode*> MonthNodes;
  std::vector<QAction*> FDateActions;
  void UpdateOverdueLine();

  bool FReadingSettings = false;
  int FOverdueCount = 0;
  QDate FFirstOverdue;
};

}  // namespace morv
