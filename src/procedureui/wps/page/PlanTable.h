#pragma once
// TffPlanTable ("ffWPSTable"): the WPS list page of the overview tab. From
// top to bottom: the button bar of the WPS commands, the norm strip (norm
// boxes with their flags, active and inactive boxes, and the progress of
// the folder scan), and the list tree with the filter strip above it (short
// form) or beside it (long form).
//
// The norm and state boxes write the list "Header" of the WPS file filter:
// the norm letters of the checked boxes ("E", "A", "W") against WPS_Type,
// and WPS_Active "1"/"0" unless both or neither state box is checked. The
// filter strip keeps its own list in the same filter, so both narrow the
// list together.
//
// The widths of the list's columns live in the entries of "WPSFileData";
// the page reads them from the options ("WPSWin/Table/ListColumns") before
// it builds the columns and writes them back when the main window closes,
// so the list keeps them between runs.

#include <QPointer>

#include "views/FormBase.h"

class QCheckBox;
class QLabel;
class QToolButton;
class QWidget;

namespace morv {

class TWPSListLoader;
class TffWPSTableTree;
class TffTreeFilter2;
class TXSettingsBase;

class TffPlanTable : public TffBase {
  Q_OBJECT
 public:
  explicit TffPlanTable(QWidget* AParent = nullptr);
  ~TffPlanTable() override;

  void AfterInitEnvironment() override;
  void InitLang() override;
  void InitActions(IActionPool* APool) override;
  // Event 52 (the main window closes): the list into "WPS.index" once it
  // was read, the column widths into the options.
  void WriteSettings() override;
  // The options' node of the list's column widths; none without settings.
  static TXSettingsBase* ColumnSettings();

  // The WPS list of the environment's data pool; none.
  TBaseData* GetWPSFiles() const;
  // Reads the index at once and scans the folder in slices. The page asks
  // for it after it is first shown: nothing reads the list before.
  void LoadWPSFiles();
  // True once the page asked for the list.
  bool ListRequested() const { return FListRequested; }
  // The norm and state boxes into the filter, which filters at once.
  void DoFilter();
  // Places the filter strip by its form.
  void FilterDlgStateChanged();

  QCheckBox* cbEN = nullptr;
  QCheckBox* cbASME = nullptr;
  QCheckBox* cbAWS = nullptr;
  QCheckBox* cbActive = nullptr;
  QCheckBox* cbInactive = nullptr;
  QLabel* IEN = nullptr;
  QLabel* IASME = nullptr;
  QLabel* IAWS = nullptr;
  QLabel* lblScan = nullptr;
  QWidget* pnlTree = nullptr;
  QWidget* Panel2 = nullptr;
  QToolButton* btnWPSNew = nullptr;
  QToolButton* btnWPSOpen = nullptr;
  QToolButton* btnWPSCopy = nullptr;
  QToolButton* btnWPSDelete = nullptr;
  QToolButton* btnWPSPrint = nullptr;

  TffWPSTableTree* TreeForm() const { return FTree; }
  TWPSListLoader* Loader() const { return FLoader; }

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
  void showEvent(QShowEvent* AEvent) override;

 private:
  void ScanProgress(int ADone, int ATotal);
  QPointer<TffWPSTableTree> FTree;
  QPointer<TffTreeFilter2> FFilterStrip;
  TWPSListLoader* FLoader = nullptr;
  bool FListRequested = false;
};

}  // namespace morv
