#pragma once
// Node handles, option sets and event types of the tree grid (TmyVTree).
//
// Every list and tree of the program is one tree grid whose nodes each hold
// one data reference. The grid's own node storage lives here rather than in a
// Qt item model because forms address rows by node handle (PVirtualNode), ask
// for cell texts through callbacks when a row is shown, and keep node states
// (expanded, selected, filtered, cut) whether or not a row is on screen. The
// Qt model in TmyVTree is a thin view over these nodes.

#include <QMimeData>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QPainter;
class QWidget;
class QObject;

namespace morv {

class TmyVTree;
class TmyVTreeHeader;
class TmyVTreeColumn;

// A set over an unscoped enumeration of at most 32 members.
template <class E>
class TEnumSet {
 public:
  constexpr TEnumSet() = default;
  constexpr TEnumSet(std::initializer_list<E> L) {
    for (E e : L) FBits |= Bit(e);
  }
  constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
  constexpr TEnumSet& Include(E e) {
    FBits |= Bit(e);
    return *this;
  }
  constexpr TEnumSet& Exclude(E e) {
    FBits &= ~Bit(e);
    return *this;
  }
  constexpr TEnumSet& Set(E e, bool On) { return On ? Include(e) : Exclude(e); }
  constexpr TEnumSet operator+(TEnumSet o) const { return FromBits(FBits | o.FBits); }
  constexpr TEnumSet operator-(TEnumSet o) const { return FromBits(FBits & ~o.FBits); }
  constexpr TEnumSet operator+(E e) const { return FromBits(FBits | Bit(e)); }
  constexpr TEnumSet operator-(E e) const { return FromBits(FBits & ~Bit(e)); }
  constexpr bool operator==(const TEnumSet& o) const = default;
  constexpr bool Empty() const { return FBits == 0; }
  constexpr std::uint32_t Bits() const { return FBits; }
  static constexpr TEnumSet FromBits(std::uint32_t B) {
    TEnumSet s;
    s.FBits = B;
    return s;
  }

 private:
  static constexpr std::uint32_t Bit(E e) { return std::uint32_t(1) << unsigned(e); }
  std::uint32_t FBits = 0;
};

// --- nodes -----------------------------------------------------------------

enum TVirtualNodeState {
  vsInitialized,
  vsExpanded,
  vsSelected,
  vsFiltered,
  vsVisible,  // false: the node is hidden (IsVisible)
  vsCutOrCopy,
  vsMultiline,
  vsHeightMeasured,
  vsDeleting,
};
using TVirtualNodeStates = TEnumSet<TVirtualNodeState>;

enum TVirtualNodeInitState { ivsExpanded, ivsHasChildren, ivsMultiline, ivsFiltered, ivsSelected };
using TVirtualNodeInitStates = TEnumSet<TVirtualNodeInitState>;

enum TCheckType { ctNone, ctCheckBox, ctTriStateCheckBox, ctRadioButton };
enum TCheckState { csUncheckedNormal, csCheckedNormal, csMixedNormal };

// One node. Its fields belong to the tree: forms read them through the tree's
// operations and hold nodes only as handles.
struct TVirtualNode {
  TVirtualNode* Parent = nullptr;
  std::vector<TVirtualNode*> Children;
  // Rows of the children that are shown (not filtered, not hidden); only
  // allocated while some child is not shown.
  std::unique_ptr<std::vector<TVirtualNode*>> Shown;
  void* Data = nullptr;  // the one data reference
  int Index = 0;         // position among all siblings
  int ShownRow = 0;      // position among the shown siblings
  int NodeHeight = 0;
  int HiddenChildren = 0;  // children that are filtered or hidden
  TVirtualNodeStates States{vsVisible};
  TCheckType CheckType = ctNone;
  TCheckState CheckState = csUncheckedNormal;
  bool IndexDirty = false;
  bool ShownDirty = false;
  // A word the form may keep per row (what it worked out about the row's
  // data, say); the tree never reads it. 0 for a new node. It fills the
  // node's padding, so it costs no memory.
  std::uint16_t FormTag = 0;
  bool IsShown() const { return States.Contains(vsVisible) && !States.Contains(vsFiltered); }
};
using PVirtualNode = TVirtualNode*;

// --- options -----------------------------------------------------------------

enum TVTSelectionOption {
  toDisableDrawSelection,
  toExtendedFocus,
  toFullRowSelect,
  toLevelSelectConstraint,
  toMiddleClickSelect,
  toMultiSelect,
  toRightClickSelect,
  toSiblingSelectConstraint,
  toCenterScrollIntoView,
  toSimpleDrawSelection,
};
enum TVTMiscOption {
  toAcceptOLEDrop,
  toCheckSupport,
  toEditable,
  toFullRepaintOnResize,
  toGridExtensions,
  toInitOnSave,
  toReportMode,
  toToggleOnDblClick,
  toWheelPanning,
  toReadOnly,
  toVariableNodeHeight,
  toFullRowDrag,
  toNodeHeightResize,
  toNodeHeightDblClickResize,
  toEditOnClick,
  toEditOnDblClick,
};
enum TVTPaintOption {
  toHideFocusRect,
  toHideSelection,
  toHotTrack,
  toPopupMode,
  toShowBackground,
  toShowButtons,
  toShowDropmark,
  toShowHorzGridLines,
  toShowRoot,
  toShowTreeLines,
  toShowVertGridLines,
  toThemeAware,
  toUseBlendedImages,
  toGhostedIfUnfocused,
  toFullVertGridLines,
  toAlwaysHideSelection,
  toUseBlendedSelection,
  toStaticBackground,
  toChildrenAbove,
  toFixedIndent,
  toUseExplorerTheme,
  toHideTreeLinesIfThemed,
  toShowFilteredNodes,
};
enum TVTAutoOption {
  toAutoDropExpand,
  toAutoExpand,
  toAutoScroll,
  toAutoScrollOnExpand,
  toAutoSort,
  toAutoSpanColumns,
  toAutoTristateTracking,
  toAutoHideButtons,
  toAutoDeleteMovedNodes,
  toDisableAutoscrollOnFocus,
  toAutoChangeScale,
  toAutoFreeOnCollapse,
  toDisableAutoscrollOnEdit,
  toAutoBidiColumnOrdering,
};
enum TVTHeaderOption {
  hoAutoResize,
  hoColumnResize,
  hoDblClickResize,
  hoDrag,
  hoHotTrack,
  hoOwnerDraw,
  hoRestrictDrag,
  hoShowHint,
  hoShowImages,
  hoShowSortGlyphs,
  hoVisible,
  hoAutoSpring,
  hoFullRepaintOnResize,
  hoDisableAnimatedResize,
  hoHeightResize,
  hoHeightDblClickResize,
  hoHeaderClickAutoSort,
};
enum TVTColumnOption {
  coAllowClick,
  coDraggable,
  coEnabled,
  coParentColor,
  coResizable,
  coShowDropMark,
  coVisible,
  coAutoSpring,
  coFixed,
  coAllowFocus,
  coWrapCaption,
  coUseCaptionAlignment,
  coEditable,
};
using TVTSelectionOptions = TEnumSet<TVTSelectionOption>;
using TVTMiscOptions = TEnumSet<TVTMiscOption>;
using TVTPaintOptions = TEnumSet<TVTPaintOption>;
using TVTAutoOptions = TEnumSet<TVTAutoOption>;
using TVTHeaderOptions = TEnumSet<TVTHeaderOption>;
using TVTColumnOptions = TEnumSet<TVTColumnOption>;

// --- small enumerations --------------------------------------------------

inline constexpr int NoColumn = -1;
enum TVSTTextType { ttNormal, ttStatic };
enum TVTImageKind { ikNormal, ikSelected, ikState, ikOverlay };
enum TSortDirection { sdAscending, sdDescending };
enum TVTCellPaintMode { cpmPaint, cpmGetContentMargin };
enum TVTNodeAttachMode { amNoWhere, amInsertBefore, amInsertAfter, amAddChildFirst, amAddChildLast };
enum TVTDropMode { dmNowhere, dmAbove, dmOnNode, dmBelow };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
enum TMyVTreeEditType { etNone, etEdit, etButton };
enum TMyVTreeFocusOption { foClearSelection, foSetNil };
using TMyVTreeFocusOptions = TEnumSet<TMyVTreeFocusOption>;
enum TUpdateColKind { ucText, ucVisible, ucWidh, ucPosition, ucShowWidth };
using TUpdateColKinds = TEnumSet<TUpdateColKind>;
enum TVType { vteString, vteFloat, vteCurrency };

enum THeaderPaintElement { hpeBackground, hpeDropMark, hpeHeaderGlyph, hpeSortGlyph, hpeText, hpeOverlay };
using THeaderPaintElements = TEnumSet<THeaderPaintElement>;

// What the header hands to its draw events for one column (Column null: the
// area beyond the last column).
struct THeaderPaintInfo {
  QPainter* TargetCanvas = nullptr;
  TmyVTreeColumn* Column = nullptr;
  QRect PaintRectangle;
  QRect TextRectangle;
  bool IsHoverIndex = false;
  bool IsDownIndex = false;
  bool ShowSortGlyph = false;
};

struct TVTHeaderHitInfo {
  int Column = NoColumn;
  Qt::MouseButton Button = Qt::LeftButton;
  Qt::KeyboardModifiers Shift;
  int X = 0;
  int Y = 0;
};

// What a node-drawn event receives for one painted cell.
struct TVTPaintInfo {
  QPainter* Canvas = nullptr;
  PVirtualNode Node = nullptr;
  int Column = NoColumn;
  QRect CellRect;
  QRect ContentRect;
};

// --- edit links ------------------------------------------------------------

// The in-place edit protocol: the tree asks the link to prepare, places it
// with SetBounds and begins; the edit ends with EndEdit (commit) or
// CancelEdit. The tree holds the link while the edit runs and releases it
// after, which frees the editor control.
class IVTEditLink {
 public:
  virtual ~IVTEditLink() = default;
  virtual bool PrepareEdit(TmyVTree* Tree, PVirtualNode Node, int Column) = 0;
  virtual bool BeginEdit() = 0;
  virtual bool EndEdit() = 0;
  virtual bool CancelEdit() = 0;
  virtual QRect GetBounds() const = 0;
  virtual void SetBounds(QRect R) = 0;
  // The editor control, for the tree's focus and key routing (none: no control).
  virtual QWidget* EditControl() const = 0;
};
using IVTEditLinkPtr = std::shared_ptr<IVTEditLink>;

// --- events ------------------------------------------------------------------

using TVTNotifyEvent = std::function<void(QObject* Sender)>;
using TVSTGetTextEvent =
    std::function<void(TmyVTree* Sender, PVirtualNode Node, int Column, TVSTTextType TextType, QString& CellText)>;
using TVSTGetHintEvent = std::function<void(TmyVTree* Sender, PVirtualNode Node, int Column, QString& HintText)>;
using TVTFocusChangeEvent = std::function<void(TmyVTree* Sender, PVirtualNode Node, int Column)>;
using TVTFocusChangingEvent = std::function<void(TmyVTree* Sender, PVirtualNode OldNode, PVirtualNode NewNode,
                                                 int OldColumn, int NewColumn, bool& Allowed)>;
using TVTCompareEvent =
    std::function<void(TmyVTree* Sender, PVirtualNode Node1, PVirtualNode Node2, int Column, int& Result)>;
// A node's sort key for a column: nodes are ordered by their keys'
// binary text order (the sort stays stable: equal keys keep their order).
using TVTGetSortKeyEvent = std::function<QString(TmyVTree* Sender, PVirtualNode Node, int Column)>;
using TVSTNewTextEvent =
    std::function<void(TmyVTree* Sender, PVirtualNode Node, int Column, const QString& NewText)>;
using TVTBeforeCellPaintEvent =
    std::function<void(TmyVTree* Sender, QPainter& TargetCanvas, PVirtualNode Node, int Column,
                       TVTCellPaintMode CellPaintMode, const QRect& CellRect, QRect& ContentRect)>;
using TVTAfterCellPaintEvent = std::function<void(TmyVTree* Sender, QPainter& TargetCanvas, PVirtualNode Node,
                                                  int Column, const QRect& CellRect)>;
using TVTHeaderPaintQueryElementsEvent =
    std::function<void(TmyVTreeHeader* Sender, THeaderPaintInfo& PaintInfo, THeaderPaintElements& Elements)>;
using TVTAdvancedHeaderPaintEvent =
    std::function<void(TmyVTreeHeader* Sender, THeaderPaintInfo& PaintInfo, THeaderPaintElements Elements)>;
using TVTGetImageEvent = std::function<void(TmyVTree* Sender, PVirtualNode Node, TVTImageKind Kind, int Column,
                                            bool& Ghosted, int& ImageIndex)>;
// The handler sets the canvas' font and pen colour for the cell's text.
using TVTPaintText = std::function<void(TmyVTree* Sender, QPainter& TargetCanvas, PVirtualNode Node, int Column,
                                        TVSTTextType TextType)>;
using TVTInitNodeEvent = std::function<void(TmyVTree* Sender, PVirtualNode ParentNode, PVirtualNode Node,
                                            TVirtualNodeInitStates& InitialStates)>;
using TVTCreateEditorEvent =
    std::function<void(TmyVTree* Sender, PVirtualNode Node, int Column, IVTEditLinkPtr& EditLink)>;
using TVTEditChangingEvent = std::function<void(TmyVTree* Sender, PVirtualNode Node, int Column, bool& Allowed)>;
using TVTEditNotifyEvent = std::function<void(TmyVTree* Sender, PVirtualNode Node, int Column)>;
using TVTMeasureItemEvent =
    std::function<void(TmyVTree* Sender, QPainter* TargetCanvas, PVirtualNode Node, int& NodeHeight)>;
// Key is a Qt key code; setting it to 0 swallows the key.
using TKeyEvent = std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)>;
using TMouseEvent =
    std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;
using TVTHeaderClickEvent = std::function<void(TmyVTreeHeader* Sender, const TVTHeaderHitInfo& HitInfo)>;
using TVTChangeEvent = std::function<void(TmyVTree* Sender, PVirtualNode Node)>;
using TVTFreeNodeEvent = std::function<void(TmyVTree* Sender, PVirtualNode Node)>;
using TVTDrawNodeEvent = std::function<void(TmyVTree* Sender, const TVTPaintInfo& PaintInfo)>;
using TVTGetCheckImage = std::function<void(PVirtualNode Node, int& ImageIndex)>;
using TVTGetEditType =
    std::function<void(TmyVTree* Sender, PVirtualNode Node, int Column, TMyVTreeEditType& EditType)>;
using TVTEditButtonClick = std::function<void(TmyVTree* Sender, PVirtualNode Node, int Column)>;
// Effect: Qt::DropAction values.
using TVTDragEnterEvent =
    std::function<void(int KeyState, QPoint Pt, int& Effect, const QMimeData* DataObject)>;
using TVTDragAllowedEvent = std::function<void(TmyVTree* Sender, PVirtualNode Node, int Column, bool& Allowed)>;
using TVTDragOverEvent = std::function<void(TmyVTree* Sender, QObject* Source, Qt::KeyboardModifiers Shift,
                                            TDragState State, QPoint Pt, TVTDropMode Mode, int& Effect,
                                            bool& Accept)>;
using TVTDragDropEvent =
    std::function<void(TmyVTree* Sender, QObject* Source, const QMimeData* DataObject, Qt::KeyboardModifiers Shift,
                       QPoint Pt, int& Effect, TVTDropMode Mode)>;
// Makes the widget that shows the tree's hints (none: the standard tool tip).
using TGetHintWindowClass = std::function<QWidget*(QWidget* Parent)>;

}  // namespace morv
