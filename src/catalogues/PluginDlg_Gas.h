#pragma once
// TffPluginDlg_Gas: the gas picker.
//
// A gas of a pass (shielding, forming, plasma or trailing gas) is picked
// from the built-in ISO 14175 / AWS A5.32 gases, the makers' gases and the
// user's own. Each catalogue opens filtered by the kind of gas and the
// pass's process; a maker's or the user's gas brings its product name and
// maker along, a built-in gas only its designation. Registered as
// "ffPluginDlg_OwnGas" the same form, reduced to the user's own gases, is
// their editor on the options page.

#include "catalogues/PluginMain.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace morv {

class TBaseData;

class TffPluginDlg_Gas : public TffPluginMainBase {
  Q_OBJECT
 public:
  explicit TffPluginDlg_Gas(QWidget* AParent = nullptr);

  void SetGas(TBaseData* AGas);
  void SetEditNode(TBaseData* ANode) override { SetGas(ANode); }
  void SetWeldProcess(const QString& AProcess) override { WeldMethod = AProcess; }

  void InitLang() override;
  void AfterLoadOnePlugIn(TPlugin* APlugin, TffPluginTreeBase* ATree) override;
  void Data2GUI() override;
  void TreeData2GUI(TffPluginTreeBase* ATree, TPluginDataBase* AData) override;
  void GUI2Data() override;
  void SaveUserData() override;
  void Init(TPluginForm AForm) override;

  // The kind letter of the node: its value "GasKind", else its name ("FGas" gives "F").
  static QString GasKindOf(const TBaseData* AGas);
  // The gas group of an ISO 14175 designation ("ISO 14175 - I1 - Ar" gives
  // "I1"); empty for a text without the norm.
  static QString ISO14175Group(const QString& ADesignation);

  TBaseData* FGas = nullptr;
  QString WeldMethod;
  // The designations of the record picked last (ISO 14175 and AWS A5.32),
  // written beside the designation on OK; none picked: the node keeps its own.
  bool FPicked = false;
  QString FPickedISO;
  QString FPickedAWS;
  QComboBox* cbNorm = nullptr;
  QLabel* lblDescr = nullptr;
  QLineEdit* eMarke = nullptr;
  QLineEdit* eManuf = nullptr;
  QGroupBox* GBComment = nullptr;
  QLabel* Lbl_Comment = nullptr;
};

}  // namespace morv
