#pragma once
// TmyVTree: the tree grid under every list, tree and matrix of the program.
//
// A QTreeView with the grid's own node storage (VTreeTypes.h), header
// (VTreeHeader.h) and delegate. Forms address rows by node handle; texts,
// images, colours and editors are asked from the form through callbacks when
// a row is shown, so a tree of tens of thousands of rows is built by adding
// nodes only. A node's data reference is found by hash look-up.
//
// Structural changes (adding, deleting, filtering, sorting, moving) are
// gathered and shown by one model reset, at EndUpdate or on the next turn of
// the event loop; focus, selection and expanded states live in the nodes and
// are put back on the view after each reset.

#include <QHash>
#include <QTreeView>

#include "controls/ImageList.h"
#include "controls/tree/VTreeHeader.h"
#include "controls/tree/VTreeNodeStore.h"
#include "controls/tree/VTreeTypes.h"

namespace morv {

namespace detail {
class TVTModel;
class TVTDelegate;
}  // namespace detail

class TmyVTree : public QTreeView, public IControlImages {
  Q_OBJECT
 public:
  explicit TmyVTree(QWidget* Parent = nullptr);
  ~TmyVTree() override;

  // --- nodes ---
  PVirtualNode RootNode() const { return FRoot.get(); }
  PVirtualNode AddChild(PVirtualNode Parent, void* Data = nullptr);
  PVirtualNode InsertNode(PVirtualNode Node, TVTNodeAttachMode Mode, void* Data = nullptr);
  void DeleteNode(PVirtualNode Node);
  void DeleteChildren(PVirtualNode Node);
  void Clear();
  // Moves Source (with its children) relative to Target (null: the root).
  void MoveTo(PVirtualNode Source, PVirtualNode Target, TVTNodeAttachMode Mode);
  void* GetNodeData(PVirtualNode Node) const { return Node ? Node->Data : nullptr; }
  void SetNodeData(PVirtualNode Node, void* Data);
  // The node holding Data (hash look-up); null when none.
  PVirtualNode NodeOfData(const void* Data) const;
  int RootNodeCount() const { return int(FRoot->Children.size()); }
  int ChildCount(PVirtualNode Node) const;
  // Makes room for Count more children of Node (null: the top level), so
  // that adding them one by one grows nothing.
  void ReserveChildren(PVirtualNode Node, int Count);
  int TotalCount() const { return FTotalCount; }
  // The parent; null for top-level nodes.
  PVirtualNode NodeParent(PVirtualNode Node) const;
  int GetNodeLevel(PVirtualNode Node) const;
  PVirtualNode GetFirst() const;
  PVirtualNode GetLast() const;
  PVirtualNode GetFirstChild(PVirtualNode Node) const;
  PVirtualNode GetLastChild(PVirtualNode Node) const;
  PVirtualNode GetNextSibling(PVirtualNode Node) const;
  PVirtualNode GetPreviousSibling(PVirtualNode Node) const;
  // Tree order over all nodes, expanded or not; with NotFiltered, filtered
  // nodes are skipped.
  PVirtualNode GetNext(PVirtualNode Node, bool NotFiltered = false) const;
  PVirtualNode GetPrevious(PVirtualNode Node, bool NotFiltered = false) const;
  // Nodes a user can see (all ancestors expanded and shown, itself shown).
  bool IsEffectivelyVisible(PVirtualNode Node) const;
  PVirtualNode GetFirstVisible() const;
  PVirtualNode GetNextVisible(PVirtualNode Node) const;
  PVirtualNode GetPreviousVisible(PVirtualNode Node) const;
  int VisibleCount() const;
  std::vector<PVirtualNode> GetSortedSelection() const;

  // --- node states ---
  bool IsFiltered(PVirtualNode Node) const { return Node && Node->States.Contains(vsFiltered); }
  void SetFiltered(PVirtualNode Node, bool Value);
  bool IsVisible(PVirtualNode Node) const { return Node && Node->States.Contains(vsVisible); }
  void SetVisible(PVirtualNode Node, bool Value);
  bool Expanded(PVirtualNode Node) const { return Node && Node->States.Contains(vsExpanded); }
  void SetExpanded(PVirtualNode Node, bool Value);
  void FullExpand(PVirtualNode Node = nullptr);
  void FullCollapse(PVirtualNode Node = nullptr);
  bool Selected(PVirtualNode Node) const { return Node && Node->States.Contains(vsSelected); }
  void SetSelected(PVirtualNode Node, bool Value);
  void ClearSelection();
  int SelectedCount() const { return FSelectedCount; }
  // The current row, the one commands act on. A focused row that is hidden
  // loses its highlight; unless the page moves the focus itself at once, the
  // focus goes to the nearest row shown on the screen at the next turn of the
  // event loop (the one that now stands in its place, else the one above it). Without
  // toMultiSelect the focused row is the one row highlighted: the highlight
  // follows the focus and never leaves it (a hidden row a page focuses is
  // highlighted once shown).
  PVirtualNode FocusedNode() const { return FFocusedNode; }
  void SetFocusedNode(PVirtualNode Node);
  // Whether the node and all its parents are shown (neither hidden nor filtered).
  bool IsShownPath(PVirtualNode Node) const;
  // The node itself when shown, else the nearest shown row as the focus takes it.
  PVirtualNode NearestShown(PVirtualNode Node) const;
  // The row that takes the focus when Node goes: the next shown sibling in
  // the order on the screen, else the one before it, else its parent or the
  // parent's neighbour. DeleteNode hands the focus to it.
  PVirtualNode ShownNeighbour(PVirtualNode Node) const;
  int FocusedColumn() const { return FFocusedColumn; }
  void SetFocusedColumn(int Column);
  bool CutOrCopy(PVirtualNode Node) const { return Node && Node->States.Contains(vsCutOrCopy); }
  void SetCutOrCopy(PVirtualNode Node, bool Value);
  void ClearCutState();
  bool MultiLine(PVirtualNode Node) const { return Node && Node->States.Contains(vsMultiline); }
  void SetMultiLine(PVirtualNode Node, bool Value);
  int NodeHeight(PVirtualNode Node) const;
  void SetNodeHeight(PVirtualNode Node, int Value);
  int DefaultNodeHeight() const { return FDefaultNodeHeight; }
  void SetDefaultNodeHeight(int Value);
  TCheckType CheckType(PVirtualNode Node) const { return Node ? Node->CheckType : ctNone; }
  void SetCheckType(PVirtualNode Node, TCheckType Value);
  TCheckState CheckState(PVirtualNode Node) const { return Node ? Node->CheckState : csUncheckedNormal; }
  void SetCheckState(PVirtualNode Node, TCheckState Value);

  // --- texts and cells ---
  // The cell's text through OnGetText; writing raises OnNewText.
  QString Text(PVirtualNode Node, int Column) const;
  void SetText(PVirtualNode Node, int Column, const QString& Value);
  // The cell's rectangle in viewport coordinates (the main column's starts
  // behind the indentation); empty when the row is not laid out.
  QRect GetDisplayRect(PVirtualNode Node, int Column) const;
  PVirtualNode GetNodeAt(int X, int Y) const;
  int GetColumnAt(int X) const;
  void InvalidateNode(PVirtualNode Node);
  void UpdateS(const QString& S);
  void ScrollIntoView(PVirtualNode Node, bool Center, bool Horizontally = false);

  // --- updates and sorting ---
  void BeginUpdate();
  void EndUpdate();
  // Shows gathered structural changes now.
  void FlushChanges();
  virtual void SortTree(int Column, TSortDirection Direction, bool DoInit = true);
  void SortTheTree(bool bScrollFocused);
  void AdjustSort(int Column);

  // --- editing ---
  bool EditNode(PVirtualNode Node, int Column);
  bool EndEditNode();
  void CancelEditNode();
  bool IsEditing() const { return FEditLink != nullptr; }
  PVirtualNode EditNodeHandle() const { return FEditNode; }
  int EditColumn() const { return FEditColumn; }
  // Starts editing the focused cell by a typed key.
  void EditTree(QChar Key);
  // Asks the tree to cancel the running edit on the next turn of the event
  // loop (safe from the editor's own handlers).
  void PostCancelEdit();
  // The key that started the running edit by typing; 0 at all other times.
  QChar PressedEditKey;
  TMyVTreeEditType DoGetEditType(PVirtualNode Node, int Column);

  // --- options ---
  TVTSelectionOptions SelectionOptions() const { return FSelectionOptions; }
  void SetSelectionOptions(TVTSelectionOptions Value);
  TVTMiscOptions MiscOptions() const { return FMiscOptions; }
  void SetMiscOptions(TVTMiscOptions Value);
  TVTPaintOptions PaintOptions() const { return FPaintOptions; }
  void SetPaintOptions(TVTPaintOptions Value);
  TVTAutoOptions AutoOptions() const { return FAutoOptions; }
  void SetAutoOptions(TVTAutoOptions Value);
  bool ZEQ_EditOnKey = false;  // typing starts editing
  bool WantTabs = false;       // Tab moves between cells instead of leaving the tree
  int EditDelay = 0;           // ms before a click on the focused cell starts editing
  int Indent() const;
  void SetIndent(int Value);
  QString EmptyText() const { return FEmptyText; }
  void SetEmptyText(const QString& Value);
  QColor ruvoHeaderLineColor() const { return FHeaderLineColor; }
  void SetruvoHeaderLineColor(const QColor& Value);
  QColor ruvoHeaderLineGroupColor() const { return FHeaderLineGroupColor; }
  void SetruvoHeaderLineGroupColor(const QColor& Value);
  QColor GridLineColor = QColor(0xC0, 0xC0, 0xC0);
  QColor TreeLineColor = QColor(0x80, 0x80, 0x80);
  bool ruvoScrollAfterSort = false;
  QRect LastHintRect;

  // --- header and descriptors ---
  TmyVTreeHeader* Header() const { return FHeader; }
  TMyVTreeDataDescriptor& DDR() { return *FDataDescriptor; }
  const TMyVTreeDataDescriptor& DDR() const { return *FDataDescriptor; }
  void InitHeaderColsByDDR(int appi = 96);
  void UpdateHeaderColsByDDR(TUpdateColKinds Kinds);
  void UpdateDDRFromHeaderCols();
  TMyVTreeDataDescr* GetDataDesc(const QString& DataName) const;
  void CalcColWidthWithProz();
  TObject* ColumnObject(int Index) const;
  // Number of columns the model shows (at least 1).
  int ModelColumns() const;
  // The column index handed to callbacks for a model column (NoColumn
  // without header columns).
  int CallbackColumn(int ModelColumn) const;

  // --- frozen columns ---
  // The first ACount visible columns in visual order (the leading columns
  // that name a row, say) stay at the left edge while the grid is scrolled
  // sideways: their cells and header sections are drawn over the scrolled
  // ones, and a click there, GetNodeAt, GetColumnAt and GetDisplayRect find
  // them where they are drawn. They count columns, whichever they are, so
  // the setting holds across rebuilt column sets. Nothing is held while the
  // grid is not scrolled, nor when they would cover more than half of its
  // width. 0 (the default) freezes none.
  void SetFrozenColumns(int ACount);
  int FrozenColumns() const;
  // The view's hit test and cell rectangles, the frozen cells where they are drawn.
  QModelIndex indexAt(const QPoint& point) const override;
  QRect visualRect(const QModelIndex& index) const override;

  // --- inner height ---
  int GetInnerHeight();
  int InnerHeight() { return GetInnerHeight(); }
  void SetInnerheight(int Value);

  // --- images ---
  TmyImageList* GetImageList() const override { return FImages; }
  void SetImageList(TmyImageList* Value) override;

  // --- callbacks ---
  TVSTGetTextEvent OnGetText;
  TVSTGetHintEvent OnGetHint;
  TVTFocusChangeEvent OnFocusChanged;
  TVTFocusChangingEvent OnFocusChanging;
  TVTCompareEvent OnCompareNodes;
  // When set, sorting asks each node's key once and compares the keys
  // instead of asking OnCompareNodes for every pair.
  TVTGetSortKeyEvent OnGetSortKey;
  TVSTNewTextEvent OnNewText;
  TVTBeforeCellPaintEvent OnBeforeCellPaint;
  TVTAfterCellPaintEvent OnAfterCellPaint;
  TVTHeaderPaintQueryElementsEvent OnHeaderDrawQueryElements;  // replaces the tree's own
  TVTAdvancedHeaderPaintEvent OnAdvancedHeaderDraw;            // replaces the tree's own
  TVTAdvancedHeaderPaintEvent ruvoOnAdvancedHeaderDraw;        // after the tree's own drawing
  TVTGetImageEvent OnGetImageIndex;
  TVTPaintText OnPaintText;
  TVTInitNodeEvent OnInitNode;
  TVTCreateEditorEvent OnCreateEditor;
  TVTEditChangingEvent OnEditing;
  TVTEditNotifyEvent OnEdited;
  TVTEditNotifyEvent OnEditCancelled;
  TVTMeasureItemEvent OnMeasureItem;
  TKeyEvent OnKeyDown;
  TMouseEvent OnMouseUp;
  TVTNotifyEvent OnClick;
  TVTNotifyEvent OnDblClick;
  TVTHeaderClickEvent OnHeaderClick;
  TVTHeaderClickEvent OnHeaderDblClick;
  TVTChangeEvent OnChange;
  TVTChangeEvent OnExpanded;
  TVTChangeEvent OnCollapsed;
  TVTChangeEvent OnChecked;
  TVTFreeNodeEvent OnFreeNode;
  TVTDrawNodeEvent OnDrawNode;
  TVTGetCheckImage OnGetCheckImage;
  TVTGetEditType OnGetEditType;
  TVTEditButtonClick OnEditButtonClick;
  TVTDragEnterEvent OnDragEnter;
  TVTDragAllowedEvent OnDragAllowed;
  TVTDragOverEvent OnDragOver;
  TVTDragDropEvent OnDragDrop;
  TGetHintWindowClass OnGetHintWindowClass;
  TVTNotifyEvent OnInnerHeightChanged;
  TVTNotifyEvent OnAfterDestroy;

  // Raises OnDragEnter.
  virtual void myDragEnter(int KeyState, QPoint Pt, const QMimeData* DataObject, int& Effect);

  // Internal: the model index of a node's cell (invalid when not shown).
  QModelIndex IndexOf(PVirtualNode Node, int ModelColumn = 0) const;
  PVirtualNode NodeOf(const QModelIndex& Index) const;
  // Shown children of a node (model rows), and a node's model row.
  const std::vector<PVirtualNode>& ShownChildren(PVirtualNode Node) const;
  int ShownRow(PVirtualNode Node) const;
  void InitNodeIfNeeded(PVirtualNode Node) const;
  int MeasuredHeight(PVirtualNode Node) const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  bool event(QEvent* e) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  // A click's selection after a focus handler changed the structure (the
  // columns of the focused row): the rows are brought up to date first, so
  // that the clicked row stays focused and selected.
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void startDrag(Qt::DropActions supportedActions) override;
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
  void scrollContentsBy(int dx, int dy) override;
  virtual IVTEditLinkPtr DoCreateEditor(PVirtualNode Node, int Column);

 private:
  friend class detail::TVTModel;
  friend class detail::TVTDelegate;
  friend class TmyVTreeHeader;
  void StructureChanged();
  void RestoreViewState();
  void ShownStateChanged(PVirtualNode Node, bool WasShown);
  // A node just hidden: it and its children lose the highlight, a focus in
  // it that no page moves goes to the nearest shown row.
  void ShownChanged(PVirtualNode Node);
  void NodeHidden(PVirtualNode Node);
  void KeepFocusShown();
  // Without toMultiSelect: the focused row becomes the one row highlighted.
  void FollowFocus();
  void ReindexChildren(PVirtualNode Node) const;
  void RemoveFromTree(PVirtualNode Node);
  void FreeSubtree(PVirtualNode Node);
  void LinkData(PVirtualNode Node, void* Data);
  void UnlinkData(PVirtualNode Node);
  void Attach(PVirtualNode Node, PVirtualNode Target, TVTNodeAttachMode Mode);
  void ApplyOptions();
  void InvalidateInnerHeight();
  void DoFocusChange(PVirtualNode Node, int Column);
  void DoHeaderClick(int Column, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Pos, bool Double);
  void SortChildren(PVirtualNode Node, int Column, TSortDirection Direction, bool Recursive);
  int VisualNeighbourColumn(int Column, bool Right) const;
  TVTDropMode DropModeAt(QPoint Pos, PVirtualNode& Target) const;
  // Draws the frozen columns' cells of the rows in ARect over the scrolled ones.
  void PaintFrozenColumns(QPainter& APainter, const QRect& ARect);

  // the nodes' memory: declared first, so it goes last
  TVTNodeStore FNodes;
  std::unique_ptr<TVirtualNode> FRoot;
  detail::TVTModel* FModel;
  detail::TVTDelegate* FDelegate;
  TmyVTreeHeader* FHeader;
  std::unique_ptr<TMyVTreeDataDescriptor> FDataDescriptor;
  // a hash without an allocation per entry: filling a tree of 30,000 rows
  // took one heap block per row for it
  QHash<const void*, PVirtualNode> FDataIndex;
  int FDataDuplicates = 0;
  int FTotalCount = 0;
  int FSelectedCount = 0;
  int FCutCount = 0;
  PVirtualNode FFocusedNode = nullptr;
  int FFocusedColumn = 0;
  int FUpdateCount = 0;
  bool FFocusHidden = false;
  bool FResetPending = false;
  bool FFlushQueued = false;
  bool FSyncing = false;
  TVTSelectionOptions FSelectionOptions;
  TVTMiscOptions FMiscOptions;
  TVTPaintOptions FPaintOptions;
  TVTAutoOptions FAutoOptions;
  int FDefaultNodeHeight = 18;
  QString FEmptyText;
  QColor FHeaderLineColor;
  QColor FHeaderLineGroupColor;
  QPointer<TmyImageList> FImages;
  IVTEditLinkPtr FEditLink;
  PVirtualNode FEditNode = nullptr;
  int FEditColumn = NoColumn;
  // Counts the edits begun; a click's delayed edit opens only when none
  // began since the click.
  int FEditsBegun = 0;
  bool FEndingEdit = false;
  int FInnerHeight = 0;
  bool FInnerHeightDirty = true;
  bool FInnerHeightQueued = false;
  PVirtualNode FPressNode = nullptr;
  int FPressColumn = NoColumn;
  bool FPressOnFocused = false;
  PVirtualNode FDropTarget = nullptr;
  TVTDropMode FDropMode = dmNowhere;
};

}  // namespace morv
