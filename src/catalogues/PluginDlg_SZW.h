#pragma once
// TffPluginDlg_SZW: the filler-metal picker.
//
// The welding engineer picks the filler of a pass with the two base
// materials and the process in view: the picker shows both base materials
// above the catalogues, opens each filler catalogue with the fillers
// proposed for them, and writes the chosen filler (material number,
// designation, EN/ISO and AWS classification, F- and A-number, trade name,
// maker) into the pass's filler node on OK. A short comment says what to
// mind for the process or the base metal. Registered as
// "ffPluginDlg_OwnSZW" the same form, reduced to the user's own fillers,
// is their editor on the options page.

#include <QString>

#include "catalogues/PluginMain.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace morv {

class TBaseData;
class TffPlugin_SZW_Tree;

class TffPluginDlg_SZW : public TffPluginMainBase {
  Q_OBJECT
 public:
  explicit TffPluginDlg_SZW(QWidget* AParent = nullptr);

  // Called by the openers in this order, then Init.
  void SetmyGW1(TBaseData* AGW);
  void SetmyGW2(TBaseData* AGW);
  void SetSZW(TBaseData* ASZW);
  void SetmyProcess(const QString& AProcess);

  void SetEditNode(TBaseData* ANode) override { SetSZW(ANode); }
  void SetWeldProcess(const QString& AProcess) override { SetmyProcess(AProcess); }
  void SetParentMaterials(TBaseData* AGW1, TBaseData* AGW2) override {
    SetmyGW1(AGW1);
    SetmyGW2(AGW2);
  }

  void Init(TPluginForm AForm) override;
  void InitLang() override;
  void AfterLoadOnePlugIn(TPlugin* APlugin, TffPluginTreeBase* ATree) override;
  void PlugInDataChanged(TPlugin* APlugin) override;
  void Data2GUI() override;
  void TreeData2GUI(TffPluginTreeBase* ATree, TPluginDataBase* AData) override;
  void GUI2Data() override;
  void SaveUserData() override;

  // The comment for a process and the document's base materials (base material 1 decides, else 2).
  static QString CommentFor(const QString& AProcess, const TBaseData* AGW1, const TBaseData* AGW2);
  void UpdateComment();
  // The filler tree of a tab.
  TffPlugin_SZW_Tree* SZWTree(int ATab) const;

  TBaseData* FSZW = nullptr;
  TBaseData* FmyGW1 = nullptr;
  TBaseData* FmyGW2 = nullptr;
  QString FmyProcess;
  QString eSZWENText;
  QString eSZWMarke;
  QString eSZWManuf;

  QGroupBox* RoundPanel2 = nullptr;
  QLabel* lblGW1 = nullptr;
  QLabel* lblGW2 = nullptr;
  QGroupBox* rpSZWEN = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* eWNR = nullptr;
  QComboBox* cbNorm = nullptr;
  QGroupBox* rpSZWASME = nullptr;
  QLineEdit* eSFA = nullptr;
  QLineEdit* eAWS = nullptr;
  QLineEdit* eFNo = nullptr;
  QLineEdit* eANo = nullptr;
  QLabel* lblComment = nullptr;
  QWidget* pnlVelsaInfo = nullptr;
  QLabel* lblVelsaInfo = nullptr;
  QLabel* lblLinkVelsaShop = nullptr;
  QLabel* lblLinkVelsaMatManager = nullptr;

 protected:
  void showEvent(QShowEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;

 private:
  void SetLink(QLabel* ALabel, const QString& ATextID);
};

}  // namespace morv
