#pragma once
// TffWDRMain ("ffWDRMain"): the weld-data-record card of the WPQR window.
// Its tabs hold the trees of the record: overview, process data, filler
// metals and gases (ISO records only), post-weld heat treatment, soaking,
// welders, the passes of the workshop record and the sketches. The sub-forms
// are made by name when the record is handed over (once per window).
//
// The heat-treatment, soaking and pass tabs show exactly while their switch
// is on; a switch turned on brings its tab to the front. Turning the
// workshop record on asks numbered dialog 1001 first; any answer but Yes
// keeps it off.
//
// The pass tab has its own tool bar: add, copy, delete, delete all, the
// automatic-calculation pop-up (TffWDRPassesSettings) and move up/down.
// Each command first commits a cell edit still open in the pass list, and
// works inside one hold of the record's aggregation. On a read-only record
// the pass commands are disabled; the blank workshop protocol
// (acPrintProtocolEmpty, shared with the window's command bar) still prints.
//
// The overview's switches of post-weld heat treatment and soaking and the
// switches on their tabs are kept alike, so a treatment is switched on
// where the user sees it.

#include <QList>
#include <QPointer>
#include <QString>
#include <map>

#include "procedureui/wpqr/WPQROne.h"
#include "views/props/PropsBase.h"

class QAction;
class QLabel;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace morv {

class TffPassesTree;
class TffWDRPassesSettings;
class TWDRData;

class TffWDRMain : public TffPropsBase, public IActionSharer {
  Q_OBJECT
 public:
  explicit TffWDRMain(QWidget* AParent = nullptr);
  ~TffWDRMain() override;

  QList<QAction*> ShareActions() override { return {acPrintProtocolEmpty}; }
  void AfterInitEnvironment() override;
  void SettingData(TBaseData* AData) override;
  void UpdateGUIData() override;
  void DoObserverUpdateValue(const QString& ANotice, TObject* AObj) override;
  void DoObserverUpdateObj(const QString& ANotice, TObject* AObj) override;
  void ValueChanging(TValueData* AValue, QString& ANewValue, bool& ACanChange) override;
  void MakeFocus() override;
  void InitLang() override;
  void InitImages(IImages* AImages) override;

  TWDRData* WDR() const;
  bool ReadOnly() const;
  // The form filed under a tab; none.
  QWidget* TabForm(QWidget* ATab) const;
  bool TabShown(QWidget* ATab) const;
  TffPassesTree* PassesTree() const;
  TffWDRPassesSettings* PassesSettings() const;

  // Enabled states of the pass commands (see the header).
  void UpdatePassActions();
  // A new pass after the focused one (appended when none is), numbered
  // when automatic numbering is on; none without a record.
  TBaseData* NewPass();
  void acPassesAddExecute();
  void acPassesCopyExecute();
  void acPassesDeleteExecute();
  void acPassesClearExecute();
  void acPassesMoveUpExecute();
  void acPassesMoveDownExecute();
  // Shows or hides the pop-up below its tool button.
  void acPassesSettingsShowExecute();
  // The blank workshop protocol: options dialog, then the preview; false
  // when nothing was shown.
  bool acPrintProtocolEmptyExecute();

  QTabWidget* PageControl = nullptr;
  QWidget* SheetOverview = nullptr;
  QWidget* SheetProcessData = nullptr;
  QWidget* SheetMaterials = nullptr;
  QWidget* SheetPWHT = nullptr;
  QWidget* SheetSoaking = nullptr;
  QWidget* SheetWelder = nullptr;
  QWidget* SheetWeldLayers = nullptr;
  QWidget* SheetSketches = nullptr;
  QLabel* lblRecordedValues = nullptr;
  QLabel* lblRecordedValues2 = nullptr;
  QLabel* lblEachElectrodeSizeHint = nullptr;
  QLabel* lblCaptionSZW = nullptr;
  QLabel* lblCaptionGas = nullptr;
  QWidget* pnlSZWTree = nullptr;
  QWidget* pnlGasTree = nullptr;
  QWidget* pnlPassesTree = nullptr;
  QToolBar* ToolBar = nullptr;
  QToolButton* tbShowProps = nullptr;
  QAction* acPassesAdd = nullptr;
  QAction* acPassesCopy = nullptr;
  QAction* acPassesDelete = nullptr;
  QAction* acPassesClear = nullptr;
  QAction* acPassesSettingsShow = nullptr;
  QAction* acPassesMoveUp = nullptr;
  QAction* acPassesMoveDown = nullptr;
  QAction* acPrintProtocolEmpty = nullptr;
  // The environment name of the pop-up.
  QString ffPassesSettingsName;

 private:
  QWidget* MakeSubForm(const char* AName, QWidget* AHost, QWidget* AFileUnder, TBaseData* AData,
                       const char* AMatrix);
  void SetTabShown(QWidget* ATab, bool AShown);
  void CommitPassEdit();
  // Keeps a treatment's switch of the overview and of its tab alike.
  void FollowTreatmentSwitch(TValueData* AValue);
  // Shows the overview's treatment switches as the tabs' own on loading.
  void AlignTreatmentSwitches();
  TBaseData* FocusedPass() const;
  // Marks the numbering switch changed, so the passes are numbered again.
  void Renumber();

  std::map<QWidget*, QPointer<QWidget>> FTabsFormsList;
  QPointer<QWidget> FGasForm;
  QPointer<TffWDRPassesSettings> FPassesSettings;
  bool FFollowing = false;
};

}  // namespace morv
