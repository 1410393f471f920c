#pragma once
// The tree grid's header: columns with an attached object and a group, the
// owner-drawn two-row header with group bands and separator lines, and the
// column descriptors (TMyVTreeDataDescr) from which forms build their columns
// and into which widths and positions are written back for the settings.
//
// The column objects are the truth about widths, visibility and positions;
// the QHeaderView mirrors them and is brought back in line after every model
// reset of the tree.

#include <QHeaderView>
#include <algorithm>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <vector>

#include "controls/tree/VTreeTypes.h"
#include "framework/Object.h"

namespace morv {

class TMyVTreeDataDescr;

class TmyVTreeColumn {
 public:
  explicit TmyVTreeColumn(TmyVTreeHeader* AOwner) : FOwner(AOwner) {}
  TmyVTreeHeader* Owner() const { return FOwner; }
  int Index() const;

  QString Text() const { return FText; }
  void SetText(const QString& Value);
  // The width shown: the width set or dragged, at least MinWidth (none when
  // set to none, which hides the column).
  int Width() const { return FWidth <= 0 ? FWidth : std::max(FWidth, FMinWidth); }
  void SetWidth(int Value);
  // The visual position (0 = leftmost).
  int Position() const;
  void SetPosition(int Value);
  TVTColumnOptions Options() const { return FOptions; }
  void SetOptions(TVTColumnOptions Value);
  bool Visible() const { return FOptions.Contains(coVisible); }
  Qt::Alignment Alignment() const { return FAlignment; }
  void SetAlignment(Qt::Alignment Value);
  Qt::Alignment CaptionAlignment() const { return FCaptionAlignment; }
  void SetCaptionAlignment(Qt::Alignment Value);
  // Left edge and width in the header's (and the tree viewport's) coordinates.
  int Left() const;
  // Texts the column's cells show whole, named by the column's owner (every
  // state a state column can show, the numbers of a number column); AExtra
  // pixels beside the text (an icon in the cell). The column widens to them.
  void SetWholeTexts(const QStringList& ATexts, int AExtra = 0);
  // The narrowest width that shows the heading whole (wrapped within the
  // header's height where the column wraps its caption) and the whole texts.
  // A width set by the program or dragged by the user stops there.
  int MinWidth() const;

  // The object attached to the column (as a rule its descriptor; not owned).
  TObject* FObj = nullptr;
  std::intptr_t Tag = 0;
  int Group = 0;  // 0: none; columns with one positive number form a group
  QString GroupName;
  QString GroupLinguaID;

  // The leftmost and rightmost visible columns of this column's group (both
  // null when none); a right end that is the header's last visible column
  // of group 0 is null.
  void GetLeftRightGroupCol(TmyVTreeColumn*& ALeft, TmyVTreeColumn*& ARight) const;
  TmyVTreeColumn* GetLastVisibleColumn() const;

 private:
  friend class TmyVTreeHeader;
  // Works MinWidth out anew (a new text, option, font or header height) and
  // brings the shown width in line.
  void EnsureMinWidth();
  TmyVTreeHeader* FOwner;
  QString FText;
  QStringList FWholeTexts;
  int FWholeExtra = 0;
  int FMinWidth = 0;  // MinWidth as last worked out
  int FWidth = 50;
  int FPosition = 0;
  TVTColumnOptions FOptions{coAllowClick, coDraggable, coEnabled, coResizable, coShowDropMark, coVisible,
                            coAllowFocus, coEditable};
  Qt::Alignment FAlignment = Qt::AlignLeft;
  Qt::Alignment FCaptionAlignment = Qt::AlignLeft;
};

class TmyVTreeHeader : public QHeaderView {
  Q_OBJECT
 public:
  explicit TmyVTreeHeader(TmyVTree* ATree);
  ~TmyVTreeHeader() override;
  TmyVTree* Tree() const { return FTree; }

  // --- columns ---
  int Count() const { return int(FColumns.size()); }
  TmyVTreeColumn* Column(int Index) const;
  TmyVTreeColumn* operator[](int Index) const { return Column(Index); }
  TmyVTreeColumn* Add();
  // A new column at Index (clamped to 0..Count), also in visual order in
  // front of the column that stood there; later columns move up by one.
  TmyVTreeColumn* Insert(int Index);
  // Removes the column at Index (nothing outside); later columns move down.
  void Delete(int Index);
  void ClearColumns();
  // Columns in visual order, hidden ones included.
  std::vector<TmyVTreeColumn*> ColumnsInPositionOrder() const;
  TmyVTreeColumn* ColumnbyObject(const TObject* AObject) const;
  TmyVTreeColumn* LastVisibleColumn() const;
  // The column at X (viewport coordinates); NoColumn when none.
  int ColumnAt(int X) const;

  // --- options and looks ---
  TVTHeaderOptions Options() const { return FOptions; }
  void SetOptions(TVTHeaderOptions Value);
  int AutoSizeIndex() const { return FAutoSizeIndex; }
  void SetAutoSizeIndex(int Value);
  int MainColumn() const { return FMainColumn; }
  void SetMainColumn(int Value);
  int SortColumn() const { return FSortColumn; }
  void SetSortColumn(int Value);
  TSortDirection SortDirection() const { return FSortDirection; }
  void SetSortDirection(TSortDirection Value);
  int Height() const { return FHeight; }
  void SetHeight(int Value);
  QColor Background() const { return FBackground; }
  void SetBackground(const QColor& Value);

  QSize sizeHint() const override;

  // Brings the view's sections in line with the columns (after a reset).
  void ApplyColumns();
  // Gives the auto-size column the width left over (hoAutoResize).
  void AdjustAutoSize();

  // The tree's own header drawing for one column (elements background and text).
  void DefaultAdvancedHeaderDraw(THeaderPaintInfo& PaintInfo, THeaderPaintElements Elements);

  // --- frozen columns (TmyVTree::SetFrozenColumns) ---
  int FrozenCount() const { return FFrozenCount; }
  void SetFrozenCount(int Value);
  // The frozen columns' logical indexes in visual order while they are
  // drawn over the scrolled ones: the grid is scrolled sideways and they
  // take at most half of the visible width. Empty otherwise.
  std::vector<int> FrozenNow() const;
  // Their width together (pixels from the left edge); 0 when none is drawn.
  int FrozenWidthNow() const;
  // The frozen column drawn at X (viewport or header coordinates);
  // NoColumn right of them or when none is drawn.
  int FrozenColumnAt(int X) const;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  friend class TmyVTreeColumn;
  void ColumnChanged();
  // Every column's MinWidth anew (after a new font or header height).
  void ApplyMinWidths();
  void OnSectionResized(int Logical, int OldSize, int NewSize);
  void OnSectionMoved(int Logical, int OldVisual, int NewVisual);
  QRect GroupBand(const TmyVTreeColumn* C, int& BandLeft) const;

  TmyVTree* FTree;
  std::vector<std::unique_ptr<TmyVTreeColumn>> FColumns;
  TVTHeaderOptions FOptions;
  int FAutoSizeIndex = NoColumn;
  int FMainColumn = 0;
  int FSortColumn = NoColumn;
  TSortDirection FSortDirection = sdAscending;
  int FHeight = 19;
  QColor FBackground;
  bool FApplying = false;
  bool FAutoSizing = false;
  Qt::MouseButton FPressButton = Qt::LeftButton;
  int FFrozenCount = 0;
  // the frozen column a press in the frozen area began on; NoColumn
  int FFrozenPress = NoColumn;
};

// One column's description, from which the header column is built.
class TMyVTreeDataDescr : public TObject {
 public:
  TMyVTreeDataDescr() = default;
  // Width at 96 dpi, and in screen pixels (writing also stores the 96-dpi
  // value and raises OnChanged).
  int ColWidth96() const { return FColWidth96; }
  void SetColWidth96(int Value) { FColWidth96 = Value; }
  int GetColWidth() const;
  void SetColWidth(int Value);
  QColor ColorHead() const { return FColorHead; }
  void SetColorHead(const QColor& Value) { FColorHead = Value; }
  QColor ColorCell() const { return FColorCell; }
  void SetColorCell(const QColor& Value) { FColorCell = Value; }
  std::function<void(TMyVTreeDataDescr*)> OnChanged;
  void Changed();

  TmyVTreeColumn* TreeColumn = nullptr;
  QString DataName;
  QString Caption;
  QString CaptLangID;
  Qt::Alignment CaptAlig = Qt::AlignLeft;
  int ColWidthProz = 0;
  bool WordWrap = false;
  QString SettingsName;
  bool AutoWidth = false;
  Qt::Alignment Aligment = Qt::AlignLeft;
  TVType VType = vteString;
  bool Editable = true;
  bool Visible = true;
  int Position = 0;  // negative: the column stays where it is
  int Group = 0;
  QString GroupCaption;
  TObject* DefCol = nullptr;  // attached by the owner, not owned

  // The screen dpi used by GetColWidth/SetColWidth (the tree's, set by it).
  int ScreenPPI = 96;

 private:
  int FColWidth96 = 70;
  int FColWidth = 0;
  QColor FColorHead = QColor(0xEE, 0xEE, 0xEE);
  QColor FColorCell = QColor(0xFF, 0xFF, 0xFF);
};

// The descriptors of one tree, in column order; owns them.
class TMyVTreeDataDescriptor {
 public:
  explicit TMyVTreeDataDescriptor(TmyVTree* ATree) : FTree(ATree) {}
  TmyVTree* Tree() const { return FTree; }
  int Count() const { return int(FItems.size()); }
  TMyVTreeDataDescr* operator[](int Index) const { return FItems[std::size_t(Index)].get(); }
  TMyVTreeDataDescr* Items(int Index) const { return (*this)[Index]; }
  // Appends a new descriptor and returns it.
  TMyVTreeDataDescr* Add();
  TMyVTreeDataDescr* Add(const QString& DataName, const QString& Caption, int ColWidth96 = 70);
  void Clear() { FItems.clear(); }
  int IndexOf(const TMyVTreeDataDescr* D) const;

  TMyVTreeDataDescr* byDataName(const QString& ADataName) const;
  TMyVTreeDataDescr* bySettingsName(const QString& ASettingsName) const;
  TMyVTreeDataDescr* byColumnIndex(int AColumnIndex) const;
  TmyVTreeColumn* GetColumnbyDataName(const QString& ADataName) const;
  bool isNewGroup(const TMyVTreeDataDescr* add) const;
  bool FollowsNewGroup(const TMyVTreeDataDescr* add) const;
  bool isLastInGroup(const TMyVTreeDataDescr* add) const;
  QString GroupCaption(const TMyVTreeDataDescr* add) const;

 private:
  TmyVTree* FTree;
  std::vector<std::unique_ptr<TMyVTreeDataDescr>> FItems;
};

// Paints the ellipsis button of etButton cells.
class TmyVTreePainter {
 public:
  // The square at the right end of the cell, as wide as the cell is high.
  static QRect GetButtonRect(const QRect& CellRect);
  static void PaintEditButton(QPainter& ACanvas, const QRect& CellRect, const QWidget* Widget = nullptr);
};

}  // namespace morv
