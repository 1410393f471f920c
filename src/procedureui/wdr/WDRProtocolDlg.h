#pragma once
// TffPrintProtocolDlg ("ffPrintProtocolEmptyDlg"): the options of the
// workshop protocol, asked before it prints. The user sets the number of
// empty pass rows printed when the record holds no passes, and which
// measurement columns the pass table keeps; the gas columns are offered for
// ASME and AWS records only (an ISO protocol names the gas by its number).
// Every choice is a value of the record's settings node, so the next
// protocol starts from the last one.
//
// The environment runs it as the boolean task with the settings node: true
// when the user closed it with OK.

#include "framework/Tasks.h"
#include "views/props/PropsBase.h"

class QDialog;
class QLabel;
class QPushButton;

namespace morv {

class TMorvCheckBox;
class TMorvSpinEdit;

class TffPrintProtocolDlg : public TffPropsBase, public ITaskBool {
  Q_OBJECT
 public:
  explicit TffPrintProtocolDlg(QWidget* AParent = nullptr);

  // Takes AObj (the settings node) as data and shows the dialog modally.
  bool ExecuteTaskBool(const QString& ATaskName, TObject* AObj) override;
  // The gas panel only for ASME and AWS.
  void UpdateGUIData() override;
  void InitLang() override;

  TMorvSpinEdit* spPassCount = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label1 = nullptr;
  TMorvCheckBox* cbPassWeldLength = nullptr;
  TMorvCheckBox* cbPassWeldTime = nullptr;
  TMorvCheckBox* cbPassWeldSpeed = nullptr;
  TMorvCheckBox* cbPassWireSpeed = nullptr;
  TMorvCheckBox* cbPassHeatInput = nullptr;
  TMorvCheckBox* cbPassWelderNo = nullptr;
  QWidget* StackPanel_Gase = nullptr;
  TMorvCheckBox* cbShieldingGas = nullptr;
  TMorvCheckBox* cbBackingGas = nullptr;
  TMorvCheckBox* cbTrailingGas = nullptr;
  TMorvCheckBox* cbPlasmaGas = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
  // The window while the dialog runs; none otherwise.
  QDialog* Host() const { return FHost; }

 private:
  QDialog* FHost = nullptr;
};

}  // namespace morv
