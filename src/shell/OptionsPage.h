#pragma once
// TffOptions ("ffOptions"): the page of the navigation item "Options". A
// list of sections on the left chooses the panel shown on the right:
// company data, printouts, language and units, other settings, the alarm
// days of the welder register and, below a separator row that can't be
// chosen, the editors of the user's own base materials, fillers and gases
// (hosted when the catalogue pickers are there).
//
// The page loads the options into its controls when it gets its
// environment and writes them back each time the user leaves it (event 51,
// followed by event 50 so the other pages follow), and writes the settings
// file then and whenever the user has changed one of its values. A language chosen here
// applies at once: every page takes its texts before the user leaves.
//
// The data folder only changes at the next start: a folder that differs
// from the one in use (compared as folders, not as texts) is checked,
// stored as the new folder and the restart note is shown; one that can't
// be made or written is reported and not stored.

#include <QString>

#include "shell/DataFolder.h"
#include "views/FormBase.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedLayout;

namespace morv {

class TIntegerEdit;
class TMorvValueCombo;
class TOpenFile;
class TmyCaptionPanel;
class TmyVTree;
struct TVirtualNode;

class TffOptions : public TffBaseMain {
  Q_OBJECT
 public:
  explicit TffOptions(QWidget* AParent = nullptr);

  void InitLang() override;
  void DoEventFIFO(IqorEvent& AEvent) override;
  void AfterInitEnvironment() override;
  void InitImages(IImages* AImages) override;
  bool CanCloseForm() override { return true; }

  // LoadValues, the enabling of the logo panels, the section list.
  void Init();
  // The options and settings into the controls, and back.
  void LoadValues();
  void SaveValues();

  // The section list: nine rows, the sixth the separator.
  TmyVTree* Tree() const { return FTree; }
  // The panel of a row (none for the separator), the one shown.
  TmyCaptionPanel* PanelOfRow(int ARow) const;
  TmyCaptionPanel* CurrentPanel() const;
  // Shows the section of a row when it has one; false for the separator.
  bool SelectRow(int ARow);
  int CurrentRow() const;
  // The eight section panels in list order, the host of each own-data editor.
  const QList<TmyCaptionPanel*>& MainPanels() const { return FMainPanels; }

  // Enables the text or the picture panel as the radio buttons say.
  void R_TextClick();
  // Loads the logo file named in E_BMP into the preview; a file that is
  // not a picture leaves it empty with a note.
  void E_BMPChange();
  // The picture dialog; the chosen file goes into E_BMP.
  void BtnDateiClick();
  // A language combo changed: the translator's languages, the options,
  // event 1.
  void cbLanguageChange();
  // Shows under the language choice that numbers and dates keep the format
  // of the start until the next start, when the chosen language writes them
  // otherwise.
  void UpdateNumberFormatNote();

  // Controls (named as in the page's design, for tests and screenshots).
  QLineEdit* eCompanyName = nullptr;
  QRadioButton* R_Text = nullptr;
  QRadioButton* R_BMP = nullptr;
  QWidget* Pnl_Text = nullptr;
  QWidget* Pnl_BMP = nullptr;
  QLineEdit* E_Text1 = nullptr;
  QLineEdit* E_Text2 = nullptr;
  QLineEdit* E_Text3 = nullptr;
  TOpenFile* E_BMP = nullptr;
  QLabel* IM = nullptr;
  QLabel* lblPictureNote = nullptr;
  QCheckBox* cbPagination = nullptr;
  QLineEdit* E_WPSFooter = nullptr;
  QLineEdit* E_WQHeader = nullptr;
  QLineEdit* E_WQFooter = nullptr;
  QComboBox* cbCurrency = nullptr;
  QRadioButton* rbUnitSI = nullptr;
  QRadioButton* rbUnitUS = nullptr;
  TMorvValueCombo* cbLanguage = nullptr;
  TMorvValueCombo* cbLanguageAlternative = nullptr;
  QCheckBox* chbStrongMatrix = nullptr;
  TOpenFile* ofDataPath = nullptr;
  QLineEdit* eSupport = nullptr;
  // the host name of the update server ("WebUpdate" > "Host" of the settings)
  QLineEdit* eUpdateHost = nullptr;
  TIntegerEdit* eSixM_Passed = nullptr;
  TIntegerEdit* eSixM_Alarm = nullptr;
  TIntegerEdit* eSixM_Warning = nullptr;
  TIntegerEdit* eTest_Passed = nullptr;
  TIntegerEdit* eTest_Alarm = nullptr;
  TIntegerEdit* eTest_Warning = nullptr;
  TIntegerEdit* eOtherCert_Passed = nullptr;
  TIntegerEdit* eOtherCert_Alarm = nullptr;
  TIntegerEdit* eOtherCert_Warning = nullptr;

 protected:
  bool eventFilter(QObject* AObj, QEvent* AEvent) override;

 private:
  void BuildCompany();
  void BuildPrint();
  void BuildLanguage();
  void BuildOther();
  void BuildWelders();
  void BuildOwn(TmyCaptionPanel* APanel);
  void InitTree();
  void HostPluginEditors();
  void FillLanguageCombos();
  void SaveDataPath();
  // SaveValues without the data folder (checked when the page is left).
  void SaveSettingValues();
  // The alarm days into the welder register's tables: a group that breaks the rule of
  // AlarmDaysCheck.h keeps its days and is said once per text.
  void SaveAlarmDays();
  // Every editor of a value kept in the settings writes the settings when it was changed.
  void ConnectSettingsWrites();
  void WriteEditedSettings();
  // False (reported once) when the chosen data folder can't be made or written.
  bool CheckDataPathChoice();
  TmyCaptionPanel* NewMainPanel(const char* AName);
  TmyCaptionPanel* NewSubPanel(QWidget* AParent, const char* AName);
  QWidget* ClientOf(TmyCaptionPanel* APanel) const;
  int RowOf(TVirtualNode* ANode) const;

  TmyVTree* FTree = nullptr;
  QStackedLayout* FStack = nullptr;
  QList<TmyCaptionPanel*> FMainPanels;
  QList<TmyCaptionPanel*> FSubPanels;
  QList<TVirtualNode*> FRows;
  TmyCaptionPanel *pnlCompanyData = nullptr, *pnlPrintData = nullptr, *pnlLanguage = nullptr,
                  *pnlOther = nullptr, *pnlWelders = nullptr, *pnlOwnGW = nullptr, *pnlOwnSZW = nullptr,
                  *pnlOwnGas = nullptr;
  TmyCaptionPanel *pnlLogo = nullptr, *myCaptionPanel1 = nullptr, *myCaptionPanel2 = nullptr,
                  *myCaptionPanel3 = nullptr;
  QGroupBox *GroupBox1 = nullptr, *gbUnits = nullptr, *gbLanguage = nullptr, *GBox1 = nullptr,
            *GBox2 = nullptr, *GBox3 = nullptr;
  QLabel *Label1 = nullptr, *lblOther = nullptr, *lblCurrency = nullptr, *lblFooterZB = nullptr,
         *lbLingua = nullptr, *Label5 = nullptr, *lblSupport = nullptr, *lblText1 = nullptr,
         *lblText2 = nullptr, *lblText3 = nullptr, *lblWQHeader = nullptr, *lblWQFooter = nullptr,
         *lblWPSFooter = nullptr, *lblUpdateHost = nullptr;
  // under the language choice: numbers and dates keep the format of the start until the next start
  QLabel* lblNumberFormat = nullptr;
  QList<QLabel*> FAlarmCaptions;  // passed, alarm, warning, days of each group
  QList<QLabel*> FAlarmPictures;
  QList<QLabel*> FOwnNotes;
  QString FRestartText;
  QString FReportedBadFolder;
  QString FReportedAlarmDays;
  bool FFilling = false;
  int FLastRow = 0;
};

}  // namespace morv
