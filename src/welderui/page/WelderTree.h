#pragma once
// TffWelderQualiTree ("ffWelderTree"): the tree of the welder page. One
// top-level row per welder of the register's welder list, under it one row
// per qualification, in list order. The columns follow the focused row:
// the welder columns on a welder, the columns of the qualification's norm
// world and welder type on a qualification (TWelderQualiColumns); each set
// keeps its widths in the settings ("WelderWin" > "Table" > "WelderCols" or
// "QualiCols"), and the welder columns keep their sort column and
// direction while a qualification's columns are shown.
//
// Rows are shown when their "Visible" value says so (the filter page sets
// it), qualifications only of the norm world of the welder view (the norm
// tab of the page); the number of shown welders goes into the register's
// "VisibleWelderCount". A welder row shows its six-month and validity alarm
// icons at the left of its first column, a qualification row its type icon
// and both alarm icons at the right of its name; inactive rows are grey.
//
// The selection of the tree is the register's selection; a double click
// edits the focused qualification ("EditQuali" of "DMWelders"). The task
// "QualiShowKind" switches between the test piece and the range, "SortData"
// answers the welder sort (the welder list printout sorts by it).

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "framework/Object.h"
#include "framework/Observer.h"
#include "data/node/DataDefs.h"
#include "framework/Tasks.h"
#include "views/matrix/MatrixTreeRowData.h"

class QAction;
class QMenu;
class QToolBar;

namespace morv {

class IImages;
class TAllQualiData;
class TValueData;
class TmyImageList;
class TWelderQualiColumns;
class TXSettingsBase;

class TffWelderQualiTree : public TffMatrixTreeRowData, public ITask2 {
  Q_OBJECT
 public:
  enum TColumnBuild { cbNone, cbWelder, cbQualification };
  struct TColumnsInfoA {
    TColumnBuild Build = cbNone;
    int SortCol_Welder = 1;
    TSortDirection SortDir_Welder = sdAscending;
  };
  struct TImagesInfo {
    TmyImageList* IL = nullptr;
    int IdxWelder = -1;
    int IdxOperator = -1;
    int IdxExaminer = -1;
    int IdxOther = -1;
  };

  explicit TffWelderQualiTree(QWidget* AParent = nullptr);
  ~TffWelderQualiTree() override;

  // --- form base
  void InitLang() override;
  // The columns of the set shown into the settings.
  void WriteSettings() override;
  // Event 25 (the norm tab): Filter.
  void DoEventFIFO(IqorEvent& AEvent) override;
  void DoObserverUpdateObj(const QString& ANotice, TObject* AObj) override;
  // The welder list's register becomes the observed register.
  void SettingData(TBaseData* AData) override;
  // The columns for no row, then the first visible row focused.
  void AfterSetData() override;
  void AfterInitEnvironment() override;
  void InitImages(IImages* AImages) override;
  void ValueChanged(TValueData* AValue) override;
  void UpdateMatrixFilter() override;
  QColor GetBackgroundColor(PVirtualNode ANode, int AColumn) const override;
  bool CheckIsMyData(TObject* AObj) const override;
  void LoadSubData(TBaseData* AData, PVirtualNode ANode) override;
  // The columns are the column set's, not a catalogue's.
  void LoadMatrix(TMatrixItem* AItem, const QString& AWorldNorm) override;
  void MainDataAdded(TBaseData* AData) override;
  void MainDataDeleted(TBaseData* AData) override;

  // --- ITask2: "QualiShowKind" and "SortData" (see the header); true.
  bool ExecuteTask2(const QString& ATaskName, QStringList& AParams) override;

  // The data of every visible row in display order, welders and
  // qualifications alike.
  std::vector<TBaseData*> ListData() const;
  // Shows and hides the rows by "Visible" and the view's norm world, moves
  // the focus to the nearest visible row and counts the shown welders.
  void Filter();
  // How often every row's filter state was worked out afresh (tests: the
  // start does it once).
  int FullFilterPasses() const { return FFullFilterPasses; }
  // The columns for a row's data (none: the welder columns); true when the
  // column set changed.
  bool InitColumns(TBaseData* AData);
  // The scope columns of a qualification shown by its test-piece values.
  void InitColumnsVisibility(TBaseData* AData);
  // The text of a cell of a row's data; "State" and the program's own keys
  // read as their list's words (active, inactive; "Plate - groove"), not as
  // their codes.
  QString GetColumnText(const TBaseData* AData, int AColumn) const;
  static QString StateColumnText(const TValueData* AValue);
  static QString KeyColumnText(const TValueData* AValue);
  // The hint of a row's cell: the inherited hint, then the alarm lines of a
  // welder's first column.
  QString GetHintText(PVirtualNode ANode, int AColumn) const;
  // A column's width changed by hand (in screen pixels).
  void TreeColumnResize(int AColumn, int AWidth);
  // Where the two alarm icons of a row's cell are drawn (six-month, then
  // validity); empty rectangles for a cell without them.
  std::pair<QRect, QRect> AlarmIconRects(PVirtualNode ANode, int AColumn, const QRect& ACellRect) const;

  TAllQualiData* AllQualiData() const;
  TQualiDataShowKind QualiDataShowKind() const { return FQualiDataShowKind; }
  void SetQualiDataShowKind(TQualiDataShowKind AKind);
  const TColumnsInfoA& ColumnInfo() const { return FColumnInfo; }
  TWelderQualiColumns& Columns() const { return *FColumnInfo2; }
  const TImagesInfo& ImagesInfo() const { return FImagesInfo; }
  // The node of a data object; none.
  PVirtualNode NodeOfData(const TBaseData* AData) const { return NodeOf(AData); }
  // The settings node of a column build; none without settings.
  static TXSettingsBase* ColumnSettings(TColumnBuild ABuild);

  QMenu* PopupMenu1 = nullptr;
  QToolBar* ToolBar1 = nullptr;
  QAction* acTreeExpandAll = nullptr;
  QAction* acTreeCollapseAll = nullptr;
  QAction *miWelderAdd = nullptr, *miQualiAdd = nullptr, *miDelete = nullptr, *miWQCopy = nullptr,
          *miWQPaste = nullptr, *miQualiEdit = nullptr, *miPrintZeugnis = nullptr, *miPrintOneWelder = nullptr,
          *miPrintOneOperator = nullptr;

 protected:
  // Marks a click or key on the list as being handled (TreeFocusChangedEx).
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
  void TreeAfterCellPaint(QPainter& TargetCanvas, PVirtualNode Node, int Column, const QRect& CellRect) override;

 private:
  void SaveColumnInfo();
  void RestoreColumnInfo();
  void WriteColumnSettings();
  void ReadColumnSettings();
  // The welder sort kept across a restart ("WelderWin" > "Table" >
  // "WelderSort": "SortColumn" by data name, "SortDirection").
  static TXSettingsBase* SortSettings();
  void WriteSortSettings();
  void ReadSortSettings();
  // Columns narrower than the longest word of their caption are widened
  // to it when a set is shown (a narrower width stays until then).
  void FitCaptions();
  void TreeFocusChangedEx(PVirtualNode ANode, int AColumn);
  // The columns of the focused row; after the input that focused it, the
  // focused row highlighted and in view too.
  void ApplyFocusedColumns(bool AAfterInput);
  void TreeChange();
  void TreeDblClick();
  // A welder's folded text of the sort column; empty for every other row
  // and while the welder columns are not shown (those keep their order).
  QString WelderSortKey(PVirtualNode ANode) const;
  void SelectNode(PVirtualNode ANode);
  PVirtualNode GetNewFocusedNode(PVirtualNode ANode) const;
  void CountVisible();
  void ApplyRowVisibility(PVirtualNode ANode, const QString& ANorm);
  // Filter; with AReuse the rows' "Visible" and norm worlds known from the
  // last run are taken (a norm-tab switch changes no data).
  void FilterRows(bool AReuse);
  QString ViewNorm() const;
  // Sorts the welders by the header's sort column unless they are in that
  // order already.
  void SortNow();
  // A row was added, deleted or changed: the sort keys and order are stale.
  void RowsChanged();
  void ShowKindValueChanged(TObject* AObj);

  std::unique_ptr<TWelderQualiColumns> FColumnInfo2;
  TColumnsInfoA FColumnInfo;
  TImagesInfo FImagesInfo;
  IImages* FImages = nullptr;
  TWeak<TObject> FImagesAlive;
  TWeak<TBaseData> FAllQualiData;
  std::shared_ptr<TObserver> FAllQualiDataObserver;
  TQualiDataShowKind FQualiDataShowKind = TQualiDataShowKind::dskTest;
  bool FWasMultiSelect = false;
  bool FInTreeChange = false;
  bool FBuildingColumns = false;
  bool FColumnsShown = false;
  bool FColumnsPending = false;
  // a click or key of the user is being handled (see eventFilter)
  bool FInInput = false;
  bool FResortPending = false;
  bool FSortSettingsRead = false;
  // the data name of the welder sort column last remembered
  QString FSortDataName;
  // the welders' folded texts of the sort column, made by the first compare
  mutable QHash<const TBaseData*, QString> FSortKeys;
  mutable QString FSortKeysName;
  mutable const QString* FSortKeysShared = nullptr;
  // What the filter worked out per row, kept in the row's node (FormTag):
  // its "Visible" and, for a qualification, its norm world (an index into
  // FRowNorms). Kept until a row or a value changes or the filter page runs.
  struct TRowFilterState {
    bool Known = false;
    bool Visible = true;
    bool Quali = false;
    // a qualification of another norm world than the one shown is hidden
    // whatever its own "Visible": that is asked when its tab is first shown
    bool VisibleKnown = true;
    int Norm = 0;
  };
  static TRowFilterState RowFilterState(PVirtualNode ANode);
  static void SetRowFilterState(PVirtualNode ANode, const TRowFilterState& AState);
  // The index of a norm world in FRowNorms; -1 when the table is full.
  int RowNormIndex(const QString& ANorm);
  std::vector<QString> FRowNorms;
  bool FRowFilterValid = false;
  int FFullFilterPasses = 0;
  // the order the rows are known to be in (NoColumn: unknown)
  int FSortedColumn = NoColumn;
  TSortDirection FSortedDirection = sdAscending;
};

}  // namespace morv
