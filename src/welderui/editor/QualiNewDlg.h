#pragma once
// TffWeldersQualiNewDlg ("ffQualiNewDlg"): asked before a new qualification
// is made, whether it is for a welder or a welding operator and, for ASME
// and AWS, in which unit system. The welder commands run it as a task:
// OK answers the welder type ("W", "O") and the unit system ("SI", "US";
// always "SI" for ISO), Cancel answers no texts.

#include "framework/Tasks.h"
#include "views/BaseDlg.h"

class QGroupBox;
class QRadioButton;

namespace morv {

class TffWeldersQualiNewDlg : public TffBaseDlg, public ITask2 {
  Q_OBJECT
 public:
  explicit TffWeldersQualiNewDlg(QWidget* AParent = nullptr);

  // Any task name: the two answers above; always true. A first parameter "O" on entry starts the
  // choice at the operator, anything else at the welder.
  bool ExecuteTask2(const QString& ATaskName, QStringList& AParams) override;
  void InitLang() override;

  QGroupBox* HeaderPanel2;
  QRadioButton* rbWelder;
  QRadioButton* rbOperator;
  QGroupBox* HeaderPanel3;
  QRadioButton* rbUnitSI;
  QRadioButton* rbUnitUS;

 private:
  // The welder view's norm letter; "E" when none is known.
  QString ViewNorm() const;
};

}  // namespace morv
