#pragma once
// TffPluginDlg_WE: the tungsten-electrode picker.
//
// The tungsten electrode of a TIG or plasma pass is picked from the
// built-in ISO 6848 / AWS A5.12 electrodes and the makers' catalogues; the
// designation box lists the designation of the document's standard family
// first (AWS in an ASME WPS). There is no catalogue of the user's own
// electrodes, so the picker saves nothing and has no options-page editor.

#include "catalogues/PluginMain.h"

class QLabel;
class QLineEdit;

namespace morv {

class TBaseData;

class TffPluginDlg_WE : public TffPluginMainBase {
  Q_OBJECT
 public:
  explicit TffPluginDlg_WE(QWidget* AParent = nullptr);

  void SetWolf(TBaseData* AWolf);
  void SetEditNode(TBaseData* ANode) override { SetWolf(ANode); }

  void InitLang() override;
  void Data2GUI() override;
  void TreeData2GUI(TffPluginTreeBase* ATree, TPluginDataBase* AData) override;
  void GUI2Data() override;

  TBaseData* FWolf = nullptr;
  QComboBox* cbNorm = nullptr;
  QLabel* eTypLabel = nullptr;
  QLineEdit* eMarke = nullptr;
  QLineEdit* eManuf = nullptr;
};

}  // namespace morv
