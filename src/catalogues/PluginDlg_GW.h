#pragma once
// TffPluginDlg_GW: the base-material picker.
//
// A base material of a WPS or WPQR ("GW1", "GW2") is picked from the
// base-material catalogues (EN, ASME, AWS D1.1, the makers' and the
// user's own). The picker opens on the catalogue of the document's norm
// with the document's material focused, shows every designation and
// grouping of the chosen row (material number, ISO/TR 15608 group, ASME
// specification, grade, P-number and group, UNS number, AWS numbers) for
// editing, and lets the user say which of them are printed. On OK the
// material goes into the node, and for "GW1" also into "GW2" when asked.
// Registered as "ffPluginDlg_OwnGW" the same form, reduced to the user's
// own base materials, is their editor on the options page.

#include "catalogues/PluginMain.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace morv {

class TBaseData;

class TffPluginDlg_GW : public TffPluginMainBase {
  Q_OBJECT
 public:
  explicit TffPluginDlg_GW(QWidget* AParent = nullptr);

  void SetisGW1(bool AValue) override;
  bool ToGW2() const override;
  void SetEditNode(TBaseData* ANode) override;

  void Init(TPluginForm AForm) override;
  void InitLang() override;
  void AfterLoadOnePlugIn(TPlugin* APlugin, TffPluginTreeBase* ATree) override;
  void PlugInDataChanged(TPlugin* APlugin) override;
  void Data2GUI() override;
  void TreeData2GUI(TffPluginTreeBase* ATree, TPluginDataBase* AData) override { DataToEdits(AData); }
  void GUI2Data() override;
  void SaveUserData() override;

  // Focuses the tab of the document's norm and sets the print boxes by it.
  void InitForWorldNorm();
  // While the document's material is empty, the print boxes follow the active tab's norm.
  void InitShowing();
  void DataToEdits(TPluginDataBase* AData);

  TBaseData* myGW = nullptr;
  bool FisGW1 = false;
  // The record last focused (its EN and AM designations go into the node on OK); none.
  TPluginDataBase* FPicked = nullptr;

  QCheckBox* cbToGW2 = nullptr;
  QLineEdit* eWNR = nullptr;
  QCheckBox* cbWNR = nullptr;
  QLineEdit* eGrISO = nullptr;
  QCheckBox* cbGRISO = nullptr;
  QComboBox* cbNorm = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* eSpec = nullptr;
  QLineEdit* eGrade = nullptr;
  QLineEdit* ePNo = nullptr;
  QLineEdit* eGrNo = nullptr;
  QCheckBox* cbPNo = nullptr;
  QLineEdit* eUNSNo = nullptr;
  QCheckBox* cbUNSNo = nullptr;
  QLineEdit* eAWSNo = nullptr;
  QLineEdit* eAWSGrNo = nullptr;
  QCheckBox* cbAWS = nullptr;
  QLineEdit* eMat_Type = nullptr;

 private:
  void SetBoxesByNorm(const QString& ANorm, bool ADocument);
  bool FClosedOK() const;
};

}  // namespace morv
