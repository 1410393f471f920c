#pragma once
// TffMatrixTreeBase: the tree form that shows document data laid out by a
// field catalogue (matrix). Every row or column stands for a catalogue entry,
// every cell for the data node that entry finds; the entry decides the cell's
// caption, look-up list, enabled state, kind of editing and filter.
//
// This base holds what does not depend on the orientation: the GUI states of
// the shown nodes (worked out in tree order, so a disabled parent disables
// its children), cell texts and hints, colours and decorations, in-place
// editing and what an edit stores, the Enter key, the yes/no cells (a value
// of type Bool without a look-up list shows a check box that a click on it
// or the space bar toggles, written in the format the value already holds),
// the binding of the look-up side panel to the focused cell, the "..." button cells (the catalogue
// pickers answer them through the environment task "ffPluginCaller"), the
// reactions to notices of the shown data and the automatic height.
// TffMatrixTreeColData and TffMatrixTreeRowData fix the orientation; screens
// derive their trees from those two.

#include <QPointer>
#include <functional>

#include "views/Events.h"
#include "controls/tree/TreeEditors.h"
#include "data/catalogue/MatrixRules.h"
#include "data/node/DataTypes.h"
#include "views/DataTreeIntf.h"
#include "views/lookup/LookUpDlg.h"
#include "views/matrix/BaseTree.h"

namespace morv {

class TBaseData;
class TMatrixItem;
class TValueData;

// The entry a tree was built from and its world norm.
struct TInitMatrixData {
  TMatrixItem* MatrixItem = nullptr;
  QString WorldNorm;
  static TInitMatrixData Create(TMatrixItem* AItem, const QString& AWorldNorm) { return {AItem, AWorldNorm}; }
  bool Valid() const { return MatrixItem && !WorldNorm.isEmpty(); }
};

// Where the Enter key goes: the same column of the next row, or the next
// visible column of the same row (from the last one to the next row).
enum TSelectNextAfterEdit { aeNextNode, aeNextColumn };

// What a cell of the focused column shows beside its text.
struct TCellDecoration {
  bool Button = false;  // the "..." square
  QString Icon;         // "book", "book_edit", "pencil", "linked_value" or none
  bool World = false;   // the stored text is a code of its list (it is translated)
};

// True when AData belongs to a document that is read-only (it failed to load
// or is newer than the program).
bool DocumentReadOnly(const TBaseData* AData);


class TffMatrixTreeBase : public TffBaseTree, public IDataTree {
  Q_OBJECT
 public:
  explicit TffMatrixTreeBase(QWidget* AParent = nullptr);
  ~TffMatrixTreeBase() override;

  // --- virtual operations, in their order
  // gsEnable of the node; true for none.
  virtual bool DataEnabled(const TBaseData* AData) const;
  // The GUI state of every cell, rows in tree order (see the .cpp).
  virtual void CalcGUIState();
  // The state of one cell from its catalogue entry: enabled (and under an
  // enabled parent), look-up code, edit and button from "EditType".
  void CalcCellGUIState(PVirtualNode ANode, int AColumn);
  virtual void NewColumnData(TBaseData* AData, TmyVTreeColumn* AColumn);
  virtual QString GetDataName(PVirtualNode ANode) const;
  virtual TBaseData* GetCellData(PVirtualNode ANode, int AColumn) const;
  virtual TBaseData* GetMainData(PVirtualNode ANode, int AColumn) const;
  virtual void MainDataAdded(TBaseData* AData);
  virtual void MainDataDeleted(TBaseData* AData);
  virtual void MainDataFocused(TBaseData* AData) = 0;
  virtual void MainDataMoved(TBaseData* AData);
  // The cell data when it is a value.
  virtual TValueData* GetValue(PVirtualNode ANode, int AColumn) const;
  // Loads the matrix when none is loaded yet; subclasses then build their data.
  virtual void LoadData();
  virtual void UpdateMatrixFilter();
  virtual void UpdateDataFilter();
  virtual QColor GetBackgroundColor(PVirtualNode ANode, int AColumn) const;
  virtual TMatrixItem* GetMatrixItem(const TBaseData* AData) const;
  virtual TMatrixItem* GetMatrixItem(PVirtualNode ANode, int AColumn) const;
  virtual QString GetMatrixCaption(PVirtualNode ANode, bool AHint) const;
  virtual QString GetCellText(PVirtualNode ANode, int AColumn, bool AValueOnly, bool AHint) const;
  virtual QString GetCellText(const TBaseData* AData, bool AValueOnly, bool AUnitIfEmpty, bool AHint) const;
  // AText of a value of the list ACode, or the text of its code when the list
  // is shown with its codes and the code is a text identifier itself ("vaYes").
  static QString CodeText(const TBaseData* AData, const QString& ACode, const QString& AText);
  // Hook: lets a screen narrow the panel's list for the value.
  virtual void FilterLookup(TValueData* AValue, TMatrixItem* AItem, const QString& AEA);
  // True when AObj is the form's data or lies below it.
  virtual bool CheckIsMyData(TObject* AObj) const;
  // Stores the entry and the norm (IDataTree).
  void LoadMatrix(TMatrixItem* AItem, const QString& AWorldNorm) override;

  // --- IDataTree
  void SetLookupForm(QWidget* AForm) override;
  void LookUpClear() override;
  void LookupInit() override;
  void ChangeEA(const QString& AEA) override;
  void ClearFocusedNode() override;
  bool GetClearFocusedNodeOnOtherGotFocus() const override { return FClearFocusedNodeOnOtherGotFocus; }
  void SetClearFocusedNodeOnOtherGotFocus(bool AValue) override { FClearFocusedNodeOnOtherGotFocus = AValue; }
  bool GetAutoTreeHeight() const override { return FAutoTreeHeight; }
  void SetAutoTreeHeight(bool AValue) override;

  // --- form base
  void InitLang() override;
  void DoEventFIFO(IqorEvent& AEvent) override;
  void DoObserverUpdateObj(const QString& ANotice, TObject* AObj) override;
  void SettingData(TBaseData* AData) override;
  void InitLookup() override;
  void MakeFocus() override;
  void ValueChanged(TValueData* AValue) override;

  // --- further operations
  // The data object of a grid column; none for column 0 or below.
  virtual TBaseData* GetColData(int AColumn) const;
  TBaseData* ActiveColData() const { return GetColData(Tree->FocusedColumn()); }
  // The cell data, replaced by the value its entry names in "RealData".
  TBaseData* GetCellRealData(PVirtualNode ANode, int AColumn) const;
  TValueData* GetCellRealValue(PVirtualNode ANode, int AColumn) const;
  // gsVisible; false for none.
  bool DataVisible(const TBaseData* AData) const;
  TDataEditTypes DataEditType(const TBaseData* AData) const;
  // States, filter, height and a repaint.
  void UpdateDataState();
  // With automatic height: the grid's height becomes its visible rows' plus 10.
  void UpdateTreeHeight();
  // A panel set directly; not owned.
  void SetLookup(TffLookUpDlg* APanel);
  TffLookUpDlg* Lookup() const { return FLookup.data(); }
  // Binds the panels to the cell's value (none: clears the window's panel).
  void LookUpInit(PVirtualNode ANode, int AColumn);

  const TInitMatrixData& InitMatrixData() const { return FInitMatrixData; }
  const QString& EA() const { return FEA; }
  TSelectNextAfterEdit SelectNext() const { return FSelectNext; }
  void SetSelectNext(TSelectNextAfterEdit AValue) { FSelectNext = AValue; }
  bool MatrixLoaded() const { return FMatrixLoaded; }
  bool AutoTreeHeight() const { return FAutoTreeHeight; }
  std::function<void(QObject*)> OnFocusChanged;
  bool bDrawEditableCells = true;
  // The decorations of a cell (none outside the focused column, for a
  // disabled cell and for dates).
  TCellDecoration CellDecoration(PVirtualNode ANode, int AColumn) const;
  // --- yes/no cells
  // The value a cell shows as a check box: an enabled value of type Bool
  // without a look-up list; none for any other cell.
  TValueData* CheckValue(PVirtualNode ANode, int AColumn) const;
  // True when the cell shows a ticked check box (the value's own Boolean
  // reading: "1", "-1", "True" are ticked).
  bool IsChecked(PVirtualNode ANode, int AColumn) const;
  // True when the cell has a check box the user may toggle: the value is
  // editable ("E"), the grid is enabled and the document takes edits.
  virtual bool CanToggleCheck(PVirtualNode ANode, int AColumn) const;
  // Toggles the check box of the cell; false, with nothing changed, when it can't.
  bool ToggleCheck(PVirtualNode ANode, int AColumn);
  // Where the check box of a cell is drawn (viewport coordinates); empty
  // for a cell without one.
  QRect CheckRect(PVirtualNode ANode, int AColumn) const;
  // The check box's place in the cell rectangle ACell: left, 4 px in (in the
  // middle when ACentred), centred in height, of the style's indicator size.
  static QRect CheckRectIn(const QRect& ACell, const QWidget* AWidget, bool ACentred = false);
  // True when the column's cells are centred ("A=Center"): its check boxes are too.
  bool CheckCentred(int AColumn) const;
  // True when the document shown is read-only (it failed to load or is newer).
  virtual bool DocReadOnly() const;
  // Why AText typed into the cell of AValue can't be what the value stands
  // for (a size below zero, say); empty when it can. Asked where the text is
  // typed, after the value's own checks; the cell keeps its value on a refusal.
  virtual QString CellRefusal(PVirtualNode ANode, int AColumn, const TValueData& AValue, const QString& AText) const;
  // What the cell of AValue stores for AText typed into it and not refused:
  // the text itself, unless a cell names what it holds by another text
  // than it stores.
  virtual QString CellTypedText(PVirtualNode ANode, int AColumn, const TValueData& AValue, const QString& AText) const;
  // The stored text of a yes/no value set to AChecked, in the format the
  // value holds now (or, while empty, its default): "True"/"False" (in the
  // case of the word found), "-1"/"0" after "-1", else "1"/"0".
  static QString BoolText(const TValueData* AValue, bool AChecked);
  // The translated "Yes" or "No".
  static QString YesNoText(bool AChecked);

  // Counts the runs of CalcGUIState (the benchmark and tests read it).
  int CalcGUIStateRuns() const { return FCalcRuns; }

  // Grid events, public for the hosts' tests; the grid calls them.
  void TreeClick(QPoint APos);
  void TreeNewText(PVirtualNode ANode, int AColumn, const QString& ANewText);
  void TreeKeyDown(int& AKey, Qt::KeyboardModifiers AShift);
  void TreeEnter();
  void TreeFocusChanged(PVirtualNode ANode, int AColumn);
  void TreeHeaderClick(int AColumn);
  IVTEditLinkPtr TreeCreateEditor(PVirtualNode ANode, int AColumn);
  bool TreeEditing(PVirtualNode ANode, int AColumn) const;

 protected:
  bool event(QEvent* AEvent) override;
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
  // Tab (ANext) or Shift+Tab outside an edit: the next or previous cell,
  // past the row's last cell the next row's first; the focus stays.
  void TabToCell(bool ANext);
  void TreeBeforeCellPaint(TmyVTree* Sender, QPainter& TargetCanvas, PVirtualNode Node, int Column,
                           TVTCellPaintMode CellPaintMode, const QRect& CellRect, QRect& ContentRect) override;
  virtual void TreeAfterCellPaint(QPainter& TargetCanvas, PVirtualNode Node, int Column, const QRect& CellRect);
  // Decorations of the focused column and the row group line.
  void PaintCellDecorations(QPainter& TargetCanvas, PVirtualNode Node, int Column, const QRect& CellRect);
  void PaintGroupLine(QPainter& TargetCanvas, PVirtualNode Node, int Column, const QRect& CellRect);
  // The check box of a yes/no cell.
  void PaintCheckBox(QPainter& TargetCanvas, PVirtualNode Node, int Column, const QRect& CellRect);
  // A click at APos on the check box of a yes/no cell toggles it; true when
  // the click was on one (toggled or not).
  bool CheckClick(QPoint APos);
  void TreeMeasureItem(PVirtualNode Node, int& NodeHeight);
  // The row that shows AData (to repaint it alone); none when not found.
  virtual PVirtualNode RowOfData(const TBaseData* AData) const;
  // The value-only text of the focused cell into the editor control.
  void DoPrepareEdit(TObject* AValue, QWidget* AEdit);
  void SetMatrixLoaded(bool AValue) { FMatrixLoaded = AValue; }
  void SetEA(const QString& AEA) { FEA = AEA; }
  void SetInitMatrixData(const TInitMatrixData& AData) { FInitMatrixData = AData; }
  bool Destroying() const { return FDestroying; }
  // The grid's height becomes the height of its visible rows (no margin).
  void FitTreeHeight(int AExtra);

  QPointer<TffLookUpDlg> FLookup;
  int FMeasureItemStartColumn = 1;
  TSelectNextAfterEdit FSelectNext = aeNextNode;

 private:
  void FormCreate();
  TBaseData* NewTextTarget(PVirtualNode ANode, int AColumn) const;
  // Why AText typed into the cell can't be taken as it is (no number, no
  // date, more decimals than the field keeps); empty when it can.
  QString EditRefusal(PVirtualNode ANode, int AColumn, const QString& AText) const;
  // The text an editor of the cell starts with: the value alone; an empty
  // value starts empty, without the unit its focused cell shows.
  QString EditorText(PVirtualNode ANode, int AColumn) const;

  bool FAutoTreeHeight = false;
  bool FTreeEntering = false;
  bool FClearFocusedNodeOnOtherGotFocus = false;
  TInitMatrixData FInitMatrixData;
  QString FEA = QStringLiteral("EA");
  bool FMatrixLoaded = false;
  bool FDestroying = false;
  int FCalcRuns = 0;
};

}  // namespace morv
