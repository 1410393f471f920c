#pragma once
// The two small windows around the welder list printouts:
//
// TffPrintWelderDlg ("ffPrintWelderDlg"): the print choice the page's print
// command opens: welder list, operator list or the focused certificate,
// each a button bound to its command (caption, enabling), and Cancel. A
// button runs its command, then closes the choice with OK.
//
// TffWeldersPrintListConfig ("ffWeldersPrintListConfig"): the column
// dialog of the list printouts as a task of the environment: it runs the
// list configuration dialog for the welder view and print destination the
// environment holds, the fields captioned as the catalogues caption them,
// and answers whether the user closed it with OK.

#include <QPointer>

#include "framework/Environment.h"
#include "framework/Object.h"
#include "framework/Tasks.h"
#include "views/BaseDlg.h"
#include "welderui/WelderForms.h"

class QAction;
class QPushButton;

namespace morv {

class TffPrintWelderDlg : public TffBaseDlg, public IPrintWelderDlg {
  Q_OBJECT
 public:
  explicit TffPrintWelderDlg(QWidget* AParent = nullptr);
  ~TffPrintWelderDlg() override;

  void SetButtonActions(QAction* AButton1, QAction* AButton2, QAction* AButton3) override;
  int ShowModal() override;
  void InitLang() override;
  // What a click on a button does (tests click the button itself).
  void ButtonClick(int AIndex);

  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;

 private:
  void UpdateButtons();
  QPointer<QAction> FActions[3];
};

class TffWeldersPrintListConfig : public TObject, public IEnvironment, public ITaskBool {
 public:
  // Runs the dialog (task name and object play no part); true on OK.
  bool ExecuteTaskBool(const QString& ATaskName, TObject* AObject) override;
  void SetEnvironment(TqorEnvironment* AEnvironment) override { FEnvironment = AEnvironment; }
  void AfterInitEnvironment() override {}

 private:
  TqorEnvironment* FEnvironment = nullptr;
};

// Files both names and the list printout "ffWelderPrint" in AObjects.
void registerWelderListPrint(TqorEnvObjects& AObjects);

}  // namespace morv
