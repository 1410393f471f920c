#pragma once
// TffWPQRNewTestDlg ("ffWPQRNewTestDlg"): the dialog that chooses the tests
// a WPQR records. It offers one check box per test kind that the record's
// norm allows, in the fixed order of the record, ticked as the test is
// switched on; OK writes every box into its test's "Enable" (the tests card
// then shows or hides the tabs), Cancel writes nothing. The boxes exist only
// while the dialog runs.
//
// Run as a task (ITask3, "ffWPQRNewTestDlg"): the first object must be the
// test part of a record ("WPQRTestData"); anything else does nothing.

#include <QCheckBox>
#include <QList>

#include "framework/Tasks.h"
#include "views/BaseDlg.h"

namespace morv {

class TQTestItem;
class TWPQRTestData;

// A check box that stands for one test kind.
class TQTestItemCheckbox : public QCheckBox {
  Q_OBJECT
 public:
  explicit TQTestItemCheckbox(QWidget* AParent = nullptr) : QCheckBox(AParent) {}
  TQTestItem* TestItem = nullptr;
};

class TffWPQRNewTestDlg : public TffBaseDlg, public ITask3 {
  Q_OBJECT
 public:
  explicit TffWPQRNewTestDlg(QWidget* AParent = nullptr);

  void ExecuteTask3(const QString& TaskName, QStringList& Params, const TObjectList& Objects) override;
  // The dialog over a test part; true when OK wrote the choice.
  bool Execute(TWPQRTestData* ATests);
  void InitLang() override;

  // The boxes while the dialog runs (tests answer them from the dialog service).
  QList<TQTestItemCheckbox*> CheckBoxes() const;

  QWidget* pnl = nullptr;
};

}  // namespace morv
