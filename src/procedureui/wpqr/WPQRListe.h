#pragma once
// The WPQR list page of the overview tab and its parts.
//
// TffWPQRListe ("ffWPQRListe"): from top to bottom the button bar of the
// WPQR commands (new, open, copy, delete, list print), the norm bar (ISO,
// ASME, AWS: the WPQR view norm, event 26 filters the list by it) with the
// search field (a text looked for in every shown cell of a row, at every
// keystroke) and the progress of the folder scan, the list tree; on the right, behind a
// splitter, the filter panel. The list's column widths live in the entries
// of "WPQR2File" and are kept in the options ("WPQRWin/Table/ListColumns").
//
// TffWPQRFilesTree ("ffWPQRFilesTree"): one row per WPQR file, the norm
// flag first, sorted by the WPQR number by default and always by the
// stored texts without regard to the case of A to Z. A row the filter
// hides is hidden; when it was the list's focused row the list loses its
// focus. A double click runs "acWPQROpen". As IMorvDataList it gives the
// rows of its visible nodes in display order (the list printout).
//
// TffPropsWPQRListFilter ("ffWPQRPropsFilter"): two switches, completed and
// in progress, that write the criterion "State" of the WPQR list filter
// ("NoValue" for a switch that is off) and filter the list.

#include <QPointer>

#include "procedures/WPQRIntf.h"
#include "procedureui/wps/page/WPSTableTree.h"
#include "views/props/PropsBase.h"

class QLabel;
class QSplitter;
class QTabWidget;
class QToolButton;

namespace morv {

class TWPSListLoader;
class TFilterEdit;
class TXSettingsBase;
class TmyCaptionBar;
class TmyCaptionBarItem;
class TzeqToggleSwitch;

class TffWPQRFilesTree : public TffWPSTableTree, public IMorvWPQRFiles, public IMorvDataList {
  Q_OBJECT
 public:
  explicit TffWPQRFilesTree(QWidget* AParent = nullptr);

  // --- IMorvWPQRFiles: the list is shown once the page loaded it
  TItemList* GetWPQRFiles() const override;
  void SetWPQRFiles(TItemList* AData) override;
  void AfterSetWPQRFiles() override {}
  // --- IMorvDataList
  QList<TObject*> GetDataList() const override;

  // Hides the rows the filter marked and those the search text misses; a
  // hidden focused row is no longer the list's focused row.
  void UpdateDataFilter() override;
  void MainDataAdded(TBaseData* AData) override;
  // The text looked for in every shown cell of a row (letter case
  // ignored); empty shows every row the filter passes.
  void SetSearchText(const QString& AText);
  const QString& SearchText() const { return FSearch; }

 protected:
  bool RowFiltered(const TBaseData* ARow) const override;
  void DoObserverUpdateObj(const QString& ANotice, TObject* AObj) override;
  // Runs "acWPQROpen" when it is there and enabled.
  void TreeDblClick() override;

 private:
  TWeak<TBaseData> FFiles;
  QString FSearch;
};

class TffPropsWPQRListFilter : public TffBase {
  Q_OBJECT
 public:
  explicit TffPropsWPQRListFilter(QWidget* AParent = nullptr);

  void InitLang() override;
  void AfterSetData() override;
  // The switches into the criterion "State".
  void FillFilterData();
  // FillFilterData, then the list filtered.
  void UpdateFilter();

  QLabel* pnlActive = nullptr;
  TzeqToggleSwitch* swWPQRComplete = nullptr;
  TzeqToggleSwitch* swWPQRinProgress = nullptr;
};

class TffWPQRListe : public TffPropsBase {
  Q_OBJECT
 public:
  explicit TffWPQRListe(QWidget* AParent = nullptr);
  ~TffWPQRListe() override;

  void AfterInitEnvironment() override;
  void InitLang() override;
  void InitActions(IActionPool* APool) override;
  void DoEventFIFO(IqorEvent& AEvent) override;

  // Reads "WPQR.index" into AList at once and scans the folder in slices.
  void LoadList(TBaseData* AList);
  // The list into "WPQR.index" (the scan finished first); false when nothing
  // was written.
  bool SaveIndex();
  // The options' node of the list's column widths; none without settings.
  static TXSettingsBase* ColumnSettings();
  void WriteSettings() override;
  // The WPQR commands' enabling after the list's focused row changed.
  void UpdateCommands();
  // The focused norm item into the WPQR view norm.
  void CaptBarFocusedChanged(TmyCaptionBarItem* AItem);

  TffWPQRFilesTree* Tree() const { return FTree.data(); }
  TffPropsWPQRListFilter* FilterPanel() const { return FFilter.data(); }
  TWPSListLoader* Loader() const { return FLoader; }

  QToolButton* btnWPQRNew = nullptr;
  QToolButton* btnWPQROpen = nullptr;
  QToolButton* btnWPQRCopy = nullptr;
  QToolButton* btnWPQRDelete = nullptr;
  QToolButton* btnWPQRPrint = nullptr;
  QWidget* pnlListe = nullptr;
  TmyCaptionBar* CaptBar = nullptr;
  // The search field above the list (the WPS and PQR lists' field).
  TFilterEdit* eSearch = nullptr;
  QLabel* lblScan = nullptr;
  QSplitter* Splitter = nullptr;
  QWidget* pnlProps = nullptr;
  QTabWidget* PageProps = nullptr;
  QWidget* tabPropsFilter = nullptr;

 private:
  void ScanProgress(int ADone, int ATotal);
  QPointer<TffWPQRFilesTree> FTree;
  QPointer<TffPropsWPQRListFilter> FFilter;
  TWPSListLoader* FLoader = nullptr;
  TWeak<TBaseData> FList;
};

}  // namespace morv
