#pragma once
// TffPropsQuali3 ("ffWelderPropsMultiQuali"): the page of the selected ISO,
// ASME and AWS qualifications. "Data": the date of welding with its two
// date commands, active, and the validity period (a choice of the codes
// the qualification's norm offers, the stored code shown). "Extension":
// the six-month confirmation and, for ISO qualifications, the extension of
// the certificate, each by plan 1 (from the last confirmation or validity
// end) or plan 2 (from a date), with who extends and when. "Protocol": the
// extension protocol of a single selected qualification (the environment's
// "ffQualiPropsExtensionTree", taken over at start).
//
// The extension buttons carry the welder module's four extension commands,
// bound to this page's input fields whenever a plan is chosen, the
// selection changes or a register notice arrives; the command does the
// work, its questions and the protocol entry. Several selected
// qualifications are edited together; the header says how many.
//
// With a read-only register every editor, tool bar and button is
// read-only.

#include <QPointer>
#include <vector>

#include "framework/Object.h"
#include "views/props/PropsBase.h"

class QAction;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QToolBar;

namespace morv {

class TAllQualiData;
class TffPropsQualiExtensionTree;
class TMorvCheckBox;
class TMorvComboBox;
class TMorvKalenderEdit;
class TmyEdit2;
class TMyKalenderEdit2;
class TWeldQuali;

class TffPropsQuali3 : public TffPropsBase {
  Q_OBJECT
 public:
  explicit TffPropsQuali3(QWidget* AParent = nullptr);
  ~TffPropsQuali3() override;

  void SettingData(TBaseData* AData) override;
  // The protocol tree taken over, the date commands bound.
  void AfterInitEnvironment() override;
  void InitLang() override;
  void InitImages(IImages* AImages) override;
  // The four notices (see the header), in this order.
  void DoObserverUpdateObj(const QString& ANotice, TObject* AObj) override;
  // "ProofNorm" of the active qualification, "ValidRange" of any.
  void ValueChanged(TValueData* AValue) override;
  // Event 25: the certificate tab exactly for ISO.
  void DoEventFIFO(IqorEvent& AEvent) override;
  // The bindings on the selection, the header, the tabs, the commands.
  void UpdateGUIDatas(TSelectionList* ASelection) override;
  void UpdateGUIData() override;

  // Binds the plans' commands to the buttons and the input fields.
  void UpdateActions();
  // The validity choice for AQuali (none: cleared), its stored code shown.
  void FillQualiExtensionCombo(TWeldQuali* AQuali);
  // The choice of the first selected qualification's norm; the code all
  // selected share shown, none when they differ.
  void FillQualiExtensionCombo(TSelectionList* ASelection);

  TAllQualiData* AllQualiData() const;
  bool ReadOnly() const;
  // The commands the two buttons carry now; none.
  QAction* SixMonthAction() const { return FSixAction.data(); }
  QAction* CertAction() const { return FCertAction.data(); }
  TffPropsQualiExtensionTree* ExtensionTree() const;

  QScrollArea* Scroll = nullptr;
  QGroupBox* HeaderPanelQualiData = nullptr;
  QLabel* lblDateofWelding = nullptr;
  TMorvKalenderEdit* eQualiPrufDate = nullptr;
  QToolBar* toolBarDate1 = nullptr;
  TMorvCheckBox* cbActive = nullptr;
  QLabel* lblValidUntil = nullptr;
  TMorvComboBox* cbQualiExtensionCombo = nullptr;
  QGroupBox* HeaderPanelExtension = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabExtSixMonth = nullptr;
  QWidget* TabExtCert = nullptr;
  QLabel *Label5 = nullptr, *Label2 = nullptr, *Label8 = nullptr;
  QRadioButton *rbSixMonthPlan1 = nullptr, *rbSixMonthPlan2 = nullptr;
  TMyKalenderEdit2* keExtensionDate6Month = nullptr;
  TmyEdit2 *eName = nullptr, *eTitle = nullptr, *eReference = nullptr;
  TMyKalenderEdit2* keDateOfExtension = nullptr;
  QPushButton* btnExtendSixMonth = nullptr;
  QLabel *Label7 = nullptr, *Label6 = nullptr, *Label9 = nullptr;
  QRadioButton *rbCertExtPlan1 = nullptr, *rbCertExtPlan2 = nullptr;
  TMyKalenderEdit2* keExtensionDateCert = nullptr;
  TmyEdit2 *eNameCert = nullptr, *eTitleCert = nullptr, *eReferenceCert = nullptr;
  TMyKalenderEdit2* keDateOfExtensionCert = nullptr;
  QPushButton* btnExtendCert = nullptr;
  QGroupBox* HeaderPanelExtensionProtocol = nullptr;

 private:
  QWidget* MakeExtensionTab(bool ASixMonth);
  void FillQualiExtensionCombo(TWeldQuali* AQuali, const QString& AShown);
  void BindExtensionButton(QPushButton* AButton, QPointer<QAction>& ASlot, QAction* AAction);
  void UpdateExtensionButtons();
  void ExtensionButtonClick(QPushButton* AButton);
  void ProtocolToTree();
  QString ViewNorm() const;
  // The confirmer's name, title and reference typed for one selection are
  // not another's: they clear when the selection changes.
  void ForgetTypedOfOtherSelection();

  TWeak<TAllQualiData> FAllData;
  QPointer<QAction> FSixAction;
  QPointer<QAction> FCertAction;
  QPointer<TffPropsQualiExtensionTree> FTree;
  QString FHeaderTemplate;
  // The qualifications the typed confirmer fields are for.
  std::vector<TWeak<TBaseData>> FTypedFor;
};

}  // namespace morv
