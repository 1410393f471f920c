/*
 * Keeps a tree view's columns and paints their headings on top of Qt's QHeaderView. Setters that
 * alter the layout change the stored widths, positions or options and go through ColumnChanged,
 * from where ApplyColumns copies that state into the header's sections; a user's drags come back
 * through OnSectionResized and OnSectionMoved. FApplying keeps the two directions apart, and while
 * the tree's FResetPending is set neither takes place. Painting runs from paintEvent through
 * paintSection to the tree's handlers or DefaultAdvancedHeaderDraw, with frozen sections drawn
 * last. Separate descriptors list columns by data name and group, with widths kept at 96 DPI.
 */
#include "controls/tree/VTreeHeader.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <algorithm>

#include "controls/Colors.h"
#include "controls/Dpi.h"
#include "controls/tree/VTree.h"

namespace morv {

// --- columns -----------------------------------------------------------------

int TmyVTreeColumn::Index() const {
  // The index is searched for rather than stored, so Insert and Delete need not renumber the
  // columns. It is the logical index, which a change of position leaves alone.
  for (int i = 0; i < FOwner->Count(); ++i)
    if (FOwner->Column(i) == this) return i;
  return NoColumn;
}

void TmyVTreeColumn::SetText(const QString& Value) {
  if (Value == FText) return;
  FText = Value;
  EnsureMinWidth();
  FOwner->viewport()->update();
}

// Refreshes the cached FMinWidth from MinWidth(). Width() depends on that cache, so it is read
// before and after, and the sections are applied again only if the shown width really moved.
void TmyVTreeColumn::EnsureMinWidth() {
  const int before = Width();
  FMinWidth = MinWidth();
  if (Width() != before) FOwner->ColumnChanged();
}

void TmyVTreeColumn::SetWholeTexts(const QStringList& ATexts, int AExtra) {
  FWholeTexts = ATexts;
  FWholeExtra = std::max(0, AExtra);
  EnsureMinWidth();
}

namespace {

// The narrowest width in which AText, wrapped at its words, takes no more
// than AHeight; its widest line when no width does.
int NarrowestWrapped(const QFontMetrics& AMetrics, const QString& AText, int AHeight) {
  // The widest word is the lower bound of the search, since wrapping breaks at spaces, and the
  // widest unwrapped line is the upper bound.
  int widestLine = 0;
  int widestWord = 0;
  for (const QString& line : AText.split(QLatin1Char('\n'))) {
    widestLine = std::max(widestLine, AMetrics.horizontalAdvance(line));
    for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
      widestWord = std::max(widestWord, AMetrics.horizontalAdvance(word));
  }
  const auto fits = [&](int AWidth) {
    // The huge height of 1 << 20 leaves the wrapped text unlimited downwards, so the resulting
    // height can be compared with AHeight. The width is checked too, because a word too long for
    // AWidth sticks out of it.
    const QRect r = AMetrics.boundingRect(QRect(0, 0, AWidth, 1 << 20), Qt::TextWordWrap, AText);
    return r.height() <= AHeight && r.width() <= AWidth;
  };
  if (fits(widestWord)) return widestWord;
  if (!fits(widestLine)) return widestLine;
  int lo = widestWord, hi = widestLine;  // lo does not fit, hi does
  // Halves the gap until the two are neighbours. With lo 40 and hi 100, mid is 70; if that fits,
  // hi becomes 70 and the next try is 55. It relies on a wider column not needing more lines.
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    (fits(mid) ? hi : lo) = mid;
  }
  return hi;
}

}  // namespace

// Takes the larger of two needs: the caption with its margins, and the widest of FWholeTexts in
// the tree's font with cell margins and FWholeExtra. A column with neither has a minimum of 0.
// Callers store the result in FMinWidth, as measuring text on each read would be costly.
int TmyVTreeColumn::MinWidth() const {
  int need = 0;
  if (!FText.isEmpty()) {
    const QFontMetrics metrics(FOwner->font());
    // the caption's margins and, where the header shows them, the sort glyph's room
    int room = 2 * ScaleDPI(FOwner, 4) + 1;
    if (FOwner->Options().Contains(hoShowSortGlyphs)) room += ScaleDPI(FOwner, 10);
    // a grouped column's caption shares the header's height with its group's band
    const int height = Group > 0 ? FOwner->Height() / 2 : FOwner->Height();
    // This is the same wrap condition that DefaultAdvancedHeaderDraw uses; if the two differed,
    // the measured width would not match the drawn caption.
    const bool wrap = FText.contains(QLatin1Char('\n')) || FOptions.Contains(coWrapCaption);
    need = room + (wrap ? NarrowestWrapped(metrics, FText, height) : metrics.horizontalAdvance(FText));
  }
  if (!FWholeTexts.isEmpty()) {
    const QWidget* tree = FOwner->Tree();
    const QFontMetrics metrics(tree->font());
    int widest = 0;
    for (const QString& text : FWholeTexts) widest = std::max(widest, metrics.horizontalAdvance(text));
    // the item view's text margins on both sides and the grid line
    const int margins = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1) + 1;
    need = std::max(need, widest + margins + FWholeExtra);
  }
  return need;
}

void TmyVTreeColumn::SetWidth(int Value) {
  // no width at all hides the column; any other shows at least MinWidth (Width)
  Value = std::max(0, Value);
  if (Value == FWidth) return;
  FWidth = Value;
  FOwner->ColumnChanged();
}

int TmyVTreeColumn::Position() const { return FPosition; }

void TmyVTreeColumn::SetPosition(int Value) {
  // The column is taken out before it is put back, so Value is its final place: with A, B, C, D,
  // moving A to 2 gives B, C, A, D. Renumbering the whole list then keeps the positions gapless
  // from 0.
  auto order = FOwner->ColumnsInPositionOrder();
  Value = std::clamp(Value, 0, int(order.size()) - 1);
  order.erase(std::find(order.begin(), order.end(), this));
  order.insert(order.begin() + Value, this);
  for (int i = 0; i < int(order.size()); ++i) order[std::size_t(i)]->FPosition = i;
  FOwner->ColumnChanged();
}

void TmyVTreeColumn::SetOptions(TVTColumnOptions Value) {
  if (Value == FOptions) return;
  FOptions = Value;
  // The options are applied first. EnsureMinWidth follows because coWrapCaption changes the width
  // the caption needs, and it applies the columns again only if that alters the shown width.
  FOwner->ColumnChanged();
  EnsureMinWidth();
}

void TmyVTreeColumn::SetAlignment(Qt::Alignment Value) {
  FAlignment = Value;
  // The cells may follow this alignment as well as the caption, so both viewports are repainted;
  // SetCaptionAlignment needs just the header.
  FOwner->viewport()->update();
  FOwner->Tree()->viewport()->update();
}

void TmyVTreeColumn::SetCaptionAlignment(Qt::Alignment Value) {
  FCaptionAlignment = Value;
  FOwner->viewport()->update();
}

int TmyVTreeColumn::Left() const { return FOwner->sectionViewportPosition(Index()); }

// Finds the outermost visible columns with this column's Group by walking outwards in index order,
// not in position order. The walks do not stop at a different group, so the last match wins: with
// groups 0, 1, 1, 0, column 1 gets itself as left and column 2 as right.
void TmyVTreeColumn::GetLeftRightGroupCol(TmyVTreeColumn*& ALeft, TmyVTreeColumn*& ARight) const {
  ALeft = nullptr;
  ARight = nullptr;
  const int idx = Index();
  for (int i = idx; i >= 0; --i) {
    TmyVTreeColumn* c = FOwner->Column(i);
    if (c->Visible() && c->Group == Group) ALeft = c;
  }
  for (int i = idx; i < FOwner->Count(); ++i) {
    TmyVTreeColumn* c = FOwner->Column(i);
    if (c->Visible() && c->Group == Group) ARight = c;
  }
  // An ungrouped column at the far right is not reported as a group's edge, so
  // DefaultAdvancedHeaderDraw gives it the ordinary line colour instead of the group one.
  if (ARight && ARight == GetLastVisibleColumn() && ARight->Group == 0) ARight = nullptr;
}

TmyVTreeColumn* TmyVTreeColumn::GetLastVisibleColumn() const { return FOwner->LastVisibleColumn(); }

// --- header ------------------------------------------------------------------

TmyVTreeHeader::TmyVTreeHeader(TmyVTree* ATree) : QHeaderView(Qt::Horizontal, ATree), FTree(ATree) {
  FBackground = QColor(0xF0, 0xF0, 0xF0);
  FOptions = {hoColumnResize, hoDrag, hoOwnerDraw, hoShowSortGlyphs, hoVisible};
  setSectionsClickable(true);
  setSectionsMovable(true);
  setStretchLastSection(false);
  setHighlightSections(false);
  setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  connect(this, &QHeaderView::sectionResized, this, &TmyVTreeHeader::OnSectionResized);
  connect(this, &QHeaderView::sectionMoved, this, &TmyVTreeHeader::OnSectionMoved);
  // A tree without columns still has one section, whose index 0 is not below Count(); a click
  // there is passed on as NoColumn. FPressButton must be set before the signal comes, as the
  // signal itself carries no button.
  connect(this, &QHeaderView::sectionClicked, this, [this](int Logical) {
    FTree->DoHeaderClick(Logical < Count() ? Logical : NoColumn, FPressButton, QApplication::keyboardModifiers(),
                         mapFromGlobal(QCursor::pos()), false);
  });
  connect(this, &QHeaderView::sectionDoubleClicked, this, [this](int Logical) {
    FTree->DoHeaderClick(Logical < Count() ? Logical : NoColumn, FPressButton, QApplication::keyboardModifiers(),
                         mapFromGlobal(QCursor::pos()), true);
  });
}

TmyVTreeHeader::~TmyVTreeHeader() = default;

TmyVTreeColumn* TmyVTreeHeader::Column(int Index) const {
  return Index >= 0 && Index < Count() ? FColumns[std::size_t(Index)].get() : nullptr;
}

TmyVTreeColumn* TmyVTreeHeader::Add() {
  // The tree is told before the list changes, here as in Insert, Delete and ClearColumns; keep
  // that order.
  FTree->StructureChanged();
  FColumns.push_back(std::make_unique<TmyVTreeColumn>(this));
  FColumns.back()->FPosition = Count() - 1;
  return FColumns.back().get();
}

// Puts a column in front of the one at Index, both in the list and in display order. Index is
// clamped, and at the end this is a plain Add, where no stored index needs to move. The list owns
// the column; the returned pointer stays valid while the list grows, until the column is deleted.
TmyVTreeColumn* TmyVTreeHeader::Insert(int Index) {
  Index = std::clamp(Index, 0, Count());
  if (Index == Count()) return Add();
  FTree->StructureChanged();
  // The new column takes the display position of the one it displaces, which may differ from Index
  // after a drag. Positions from there on move up by one, so no two columns share a position.
  const int pos = FColumns[std::size_t(Index)]->FPosition;
  for (auto& c : FColumns)
    if (c->FPosition >= pos) ++c->FPosition;
  auto col = std::make_unique<TmyVTreeColumn>(this);
  col->FPosition = pos;
  TmyVTreeColumn* r = col.get();
  FColumns.insert(FColumns.begin() + Index, std::move(col));
  // Indexes held elsewhere must go on naming the same column: sort column 2 becomes 3 when a
  // column is inserted at 1.
  auto shift = [Index](int& i) {
    if (i >= Index) ++i;
  };
  shift(FAutoSizeIndex);
  shift(FSortColumn);
  // Main column 0 is left as it is, so a column inserted at 0 becomes the main column, while main
  // column 1 would become 2.
  if (FMainColumn >= Index && FMainColumn > 0) ++FMainColumn;
  shift(FTree->FFocusedColumn);
  return r;
}

void TmyVTreeHeader::Delete(int Index) {
  if (Index < 0 || Index >= Count()) return;
  // An edit in the doomed column is cancelled first, while the column still exists.
  if (FTree->FEditLink && FTree->FEditColumn == Index) FTree->CancelEditNode();
  FTree->StructureChanged();
  const int pos = FColumns[std::size_t(Index)]->FPosition;
  FColumns.erase(FColumns.begin() + Index);
  for (auto& c : FColumns)
    if (c->FPosition > pos) --c->FPosition;
  // Repairs a stored index after the erase: the deleted column's index becomes AGone, and higher
  // ones drop by one. Deleting column 1 turns 3 into 2 and leaves 0 alone.
  auto drop = [Index](int& i, int AGone) {
    if (i == Index)
      i = AGone;
    else if (i > Index)
      --i;
  };
  drop(FAutoSizeIndex, NoColumn);
  drop(FSortColumn, NoColumn);
  drop(FMainColumn, 0);
  // Count() is already the reduced number here, so focus goes to column 0, or to NoColumn when the
  // last column has gone.
  drop(FTree->FFocusedColumn, Count() > 0 ? 0 : NoColumn);
}

void TmyVTreeHeader::ClearColumns() {
  if (FColumns.empty()) return;
  FTree->StructureChanged();
  FColumns.clear();
  FAutoSizeIndex = NoColumn;
  if (FSortColumn >= 0) FSortColumn = NoColumn;
}

std::vector<TmyVTreeColumn*> TmyVTreeHeader::ColumnsInPositionOrder() const {
  std::vector<TmyVTreeColumn*> r;
  for (const auto& c : FColumns) r.push_back(c.get());
  // The sort is stable, so columns with equal positions would keep their index order.
  std::stable_sort(r.begin(), r.end(), [](auto* a, auto* b) { return a->FPosition < b->FPosition; });
  return r;
}

TmyVTreeColumn* TmyVTreeHeader::ColumnbyObject(const TObject* AObject) const {
  for (const auto& c : FColumns)
    if (c->FObj == AObject) return c.get();
  return nullptr;
}

TmyVTreeColumn* TmyVTreeHeader::LastVisibleColumn() const {
  const auto order = ColumnsInPositionOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if ((*it)->Visible()) return *it;
  return nullptr;
}

int TmyVTreeHeader::ColumnAt(int X) const {
  // Frozen sections are drawn over the scrolled ones, so they must be asked first; logicalIndexAt
  // knows only the scrolled layout and would name the column hidden beneath.
  if (const int frozen = FrozenColumnAt(X); frozen != NoColumn) return frozen;
  const int i = logicalIndexAt(X);
  return i >= 0 && i < Count() ? i : NoColumn;
}

void TmyVTreeHeader::SetOptions(TVTHeaderOptions Value) {
  FOptions = Value;
  setVisible(Value.Contains(hoVisible));
  ColumnChanged();
}

void TmyVTreeHeader::SetAutoSizeIndex(int Value) {
  FAutoSizeIndex = Value;
  AdjustAutoSize();
}

void TmyVTreeHeader::SetMainColumn(int Value) {
  FMainColumn = std::max(0, Value);
  ColumnChanged();
}

void TmyVTreeHeader::SetSortColumn(int Value) {
  FSortColumn = Value;
  viewport()->update();
}

void TmyVTreeHeader::SetSortDirection(TSortDirection Value) {
  FSortDirection = Value;
  viewport()->update();
}

void TmyVTreeHeader::SetHeight(int Value) {
  if (Value == FHeight) return;
  FHeight = Value;
  // Wrapped captions need less width in a taller header, so the minimum widths are worked out
  // again before the new height, reported by sizeHint, reaches the tree's layout.
  ApplyMinWidths();
  updateGeometry();
  FTree->updateGeometries();
  FTree->InvalidateInnerHeight();
}

void TmyVTreeHeader::SetBackground(const QColor& Value) {
  FBackground = Value;
  viewport()->update();
}

QSize TmyVTreeHeader::sizeHint() const { return QSize(QHeaderView::sizeHint().width(), FHeight); }

void TmyVTreeHeader::ColumnChanged() {
  if (!FTree->FResetPending) ApplyColumns();
  viewport()->update();
}

// Does for the whole list what EnsureMinWidth does for one column, but applies the sections once
// at the end instead of once per changed column.
void TmyVTreeHeader::ApplyMinWidths() {
  bool changed = false;
  for (const auto& c : FColumns) {
    const int before = c->Width();
    c->FMinWidth = c->MinWidth();
    changed = changed || c->Width() != before;
  }
  if (changed) ColumnChanged();
}

void TmyVTreeHeader::changeEvent(QEvent* e) {
  QHeaderView::changeEvent(e);
  // A new font changes the text measurements and a new style the cell margins, both of which go
  // into MinWidth.
  if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) ApplyMinWidths();
}

void TmyVTreeHeader::ApplyColumns() {
  // count() is Qt's number of sections, while Count() is the number of columns. Until the model's
  // column count agrees with the sections, section indexes cannot be matched to columns, so
  // nothing is applied.
  if (FTree->FResetPending || count() != FTree->ModelColumns()) return;
  // While this is set, OnSectionResized and OnSectionMoved ignore the signals caused below;
  // otherwise a half-applied layout would be written back into the columns.
  FApplying = true;
  setSectionsMovable(FOptions.Contains(hoDrag));
  setSectionsClickable(true);
  if (Count() == 0) {
    resizeSection(0, std::max(FTree->viewport()->width(), 50));
  }
  for (int i = 0; i < Count(); ++i) {
    TmyVTreeColumn* c = Column(i);
    if (sectionSize(i) != c->Width()) resizeSection(i, c->Width());
    // Equal values mean a mismatch here, as one side says hidden and the other says visible.
    if (isSectionHidden(i) == c->Visible()) setSectionHidden(i, !c->Visible());
    setSectionResizeMode(i, FOptions.Contains(hoColumnResize) && c->FOptions.Contains(coResizable)
                                ? QHeaderView::Interactive
                                : QHeaderView::Fixed);
  }
  const auto order = ColumnsInPositionOrder();
  // Places are filled from the left, so a move always fetches a section from further right and
  // leaves the finished places untouched. From A, B, C to C, A, B, one move from 2 to 0 is enough.
  for (int vis = 0; vis < int(order.size()); ++vis) {
    const int cur = visualIndex(order[std::size_t(vis)]->Index());
    if (cur != vis) moveSection(cur, vis);
  }
  if (FMainColumn < FTree->ModelColumns()) FTree->setTreePosition(FMainColumn);
  FApplying = false;
  AdjustAutoSize();
}

void TmyVTreeHeader::AdjustAutoSize() {
  // A tree without columns shows one text per row over its whole width.
  if (Count() == 0 && !FTree->FResetPending && count() == 1) {
    const int w = std::max(FTree->viewport()->width(), 50);
    if (sectionSize(0) != w) {
      FApplying = true;
      resizeSection(0, w);
      FApplying = false;
    }
    return;
  }
  TmyVTreeColumn* a = Column(FAutoSizeIndex);
  // FAutoSizing turns away a call that arrives while one is still running.
  if (!FOptions.Contains(hoAutoResize) || !a || FAutoSizing || FTree->FResetPending) return;
  FAutoSizing = true;
  int others = 0;
  for (const auto& c : FColumns)
    if (c.get() != a && c->Visible()) others += c->Width();
  // The column gets what the other visible ones leave, but not less than its minimum. In a
  // viewport of 600 with others totalling 450 it gets 150; with others at 580 and a minimum of 60
  // it gets 60, and the header becomes wider than the viewport.
  const int w = std::max({ScaleDPI(this, 10), a->FMinWidth, FTree->viewport()->width() - others});
  // The field is written directly because SetWidth would call ColumnChanged, and through it
  // ApplyColumns and this method again.
  a->FWidth = w;
  if (count() == FTree->ModelColumns() && sectionSize(FAutoSizeIndex) != w) {
    FApplying = true;
    resizeSection(FAutoSizeIndex, w);
    FApplying = false;
  }
  FAutoSizing = false;
}

void TmyVTreeHeader::OnSectionResized(int Logical, int, int NewSize) {
  if (FApplying || FTree->FSyncing || FTree->FResetPending) return;
  TmyVTreeColumn* c = Column(Logical);
  if (!c || isSectionHidden(Logical)) return;
  // a user's drag stops where the heading or a whole text would be cut
  if (const int least = c->FMinWidth; NewSize > 0 && NewSize < least) {
    NewSize = least;
    // Setting the section back emits sectionResized again; the flag makes that nested call return
    // at once.
    FApplying = true;
    resizeSection(Logical, NewSize);
    FApplying = false;
  }
  c->FWidth = NewSize;
  // A changed neighbour alters the space left over. When the auto-size column itself was dragged,
  // its new width stands until the next adjustment.
  if (Logical != FAutoSizeIndex) AdjustAutoSize();
}

void TmyVTreeHeader::OnSectionMoved(int, int, int) {
  if (FApplying || FTree->FSyncing || FTree->FResetPending) return;
  // One move shifts the sections it passes as well, so the positions are read back for the whole
  // list, not just for the moved column.
  for (int i = 0; i < Count(); ++i) Column(i)->FPosition = visualIndex(i);
}

// A press on a frozen section drawn over the scrolled ones is that
// section's: the view below would give it to the scrolled column under it
// (a click sorting by another column, a drag moving another one).
void TmyVTreeHeader::mousePressEvent(QMouseEvent* e) {
  FFrozenPress = FrozenColumnAt(e->position().toPoint().x());
  if (FFrozenPress != NoColumn) {
    FPressButton = e->button();
    e->accept();
    return;
  }
  QHeaderView::mousePressEvent(e);
}

void TmyVTreeHeader::mouseMoveEvent(QMouseEvent* e) {
  // A drag that began on a scrolled section still goes to the base class when it crosses the
  // frozen ones; without a button down, hovering over a frozen section is kept from it.
  // unsetCursor removes a resize cursor that the base class may have left.
  if (FFrozenPress != NoColumn || (!e->buttons() && FrozenColumnAt(e->position().toPoint().x()) != NoColumn)) {
    if (!e->buttons()) unsetCursor();
    e->accept();
    return;
  }
  QHeaderView::mouseMoveEvent(e);
}

void TmyVTreeHeader::mouseDoubleClickEvent(QMouseEvent* e) {
  FPressButton = e->button();
  if (const int frozen = FrozenColumnAt(e->position().toPoint().x()); frozen != NoColumn) {
    // Cleared so that the release ending the double click does not also emit sectionClicked.
    FFrozenPress = NoColumn;
    e->accept();
    emit sectionDoubleClicked(frozen);
    return;
  }
  QHeaderView::mouseDoubleClickEvent(e);
}

void TmyVTreeHeader::mouseReleaseEvent(QMouseEvent* e) {
  // Must come before the base call, which emits sectionClicked from inside the release; the
  // handler connected in the constructor reads FPressButton.
  FPressButton = e->button();
  if (FFrozenPress != NoColumn) {
    const int pressed = FFrozenPress;
    FFrozenPress = NoColumn;
    e->accept();
    // As with a button, the click counts only if the mouse is released over the section that was
    // pressed.
    if (FrozenColumnAt(e->position().toPoint().x()) == pressed) emit sectionClicked(pressed);
    return;
  }
  QHeaderView::mouseReleaseEvent(e);
}

// --- frozen columns ----------------------------------------------------------

void TmyVTreeHeader::SetFrozenCount(int Value) {
  Value = std::max(0, Value);
  if (Value == FFrozenCount) return;
  FFrozenCount = Value;
  viewport()->update();
  if (FTree) FTree->viewport()->update();
}

// Lists the logical indexes of the sections held at the left edge, in display order. Nothing is
// held before the view is scrolled or in a right-to-left layout. Hidden and zero-width sections
// are skipped without using up the count. Widths of 150 and 200 in a viewport of 600 give 700
// after doubling, so neither is held.
std::vector<int> TmyVTreeHeader::FrozenNow() const {
  std::vector<int> frozen;
  if (FFrozenCount <= 0 || offset() <= 0 || isRightToLeft()) return frozen;
  int width = 0;
  for (int visual = 0; visual < count() && int(frozen.size()) < FFrozenCount; ++visual) {
    const int logical = logicalIndex(visual);
    if (logical < 0 || logical >= Count() || isSectionHidden(logical) || sectionSize(logical) <= 0) continue;
    frozen.push_back(logical);
    width += sectionSize(logical);
  }
  // columns that would cover more than half of the grid leave too little to scroll through: none is held
  if (width * 2 > viewport()->width()) frozen.clear();
  return frozen;
}

int TmyVTreeHeader::FrozenWidthNow() const {
  int width = 0;
  for (int logical : FrozenNow()) width += sectionSize(logical);
  return width;
}

// Adds up the held widths from x = 0, just as paintEvent lays them out. With widths 80 and 120, X
// = 100 hits the second section and X = 200 is already outside.
int TmyVTreeHeader::FrozenColumnAt(int X) const {
  if (X < 0) return NoColumn;
  int left = 0;
  for (int logical : FrozenNow()) {
    if (X < left + sectionSize(logical)) return logical;
    left += sectionSize(logical);
  }
  return NoColumn;
}

// Gives the upper half of the header across a group, from its left column's edge to its right
// column's end: 100 to 330 if the right one starts at 250 and is 80 wide. Without both ends it
// returns an invalid rectangle and leaves BandLeft untouched, so the caller must preset it.
QRect TmyVTreeHeader::GroupBand(const TmyVTreeColumn* C, int& BandLeft) const {
  TmyVTreeColumn *l = nullptr, *r = nullptr;
  C->GetLeftRightGroupCol(l, r);
  if (!l || !r) return {};
  BandLeft = sectionViewportPosition(l->Index());
  const int right = sectionViewportPosition(r->Index()) + sectionSize(r->Index());
  return QRect(BandLeft, 0, right - BandLeft, height() / 2);
}

void TmyVTreeHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  // Qt declares paintSection const, while the drawing handlers take a header they may change.
  auto* self = const_cast<TmyVTreeHeader*>(this);
  THeaderPaintInfo info;
  info.TargetCanvas = painter;
  info.Column = Column(logicalIndex);
  info.PaintRectangle = rect;
  info.TextRectangle = rect;
  info.ShowSortGlyph = FOptions.Contains(hoShowSortGlyphs) && logicalIndex == FSortColumn && info.Column;
  THeaderPaintElements elements;
  if (FTree->OnHeaderDrawQueryElements)
    FTree->OnHeaderDrawQueryElements(self, info, elements);
  else
    elements = {hpeBackground, hpeText};
  // Saved and restored around the drawing so that a handler's pen, font or clipping does not leak
  // into the sort glyph or later sections.
  painter->save();
  if (FTree->OnAdvancedHeaderDraw)
    FTree->OnAdvancedHeaderDraw(self, info, elements);
  else
    self->DefaultAdvancedHeaderDraw(info, elements);
  painter->restore();
  if (info.ShowSortGlyph) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // the palette's mid grey alone is faint on a light header: a glyph this
    // small gets the contrast of body text
    painter->setBrush(ReadableOn(palette().color(QPalette::Mid), FBackground, 4.5));
    const int s = ScaleDPI(this, 4);
    // A quarter of the height above the bottom is the middle of the lower half, where a grouped
    // column has its caption.
    const QPoint c(rect.right() - 3 * s, rect.bottom() - rect.height() / 4);
    const QPointF up[] = {QPointF(c.x() - s, c.y() + s / 2.0), QPointF(c.x() + s, c.y() + s / 2.0),
                          QPointF(c.x(), c.y() - s / 2.0)};
    const QPointF down[] = {QPointF(c.x() - s, c.y() - s / 2.0), QPointF(c.x() + s, c.y() - s / 2.0),
                            QPointF(c.x(), c.y() + s / 2.0)};
    painter->drawPolygon(FSortDirection == sdAscending ? up : down, 3);
    painter->restore();
  }
  // This handler runs last, so it can paint over the heading and the sort glyph.
  if (FTree->ruvoOnAdvancedHeaderDraw) {
    painter->save();
    FTree->ruvoOnAdvancedHeaderDraw(self, info, elements);
    painter->restore();
  }
}

void TmyVTreeHeader::DefaultAdvancedHeaderDraw(THeaderPaintInfo& PaintInfo, THeaderPaintElements Elements) {
  QPainter& p = *PaintInfo.TargetCanvas;
  const QRect r = PaintInfo.PaintRectangle;
  TmyVTreeColumn* c = PaintInfo.Column;
  if (!c) {
    if (Elements.Contains(hpeBackground)) p.fillRect(r, FTree->palette().color(QPalette::Base));
    return;
  }
  TmyVTreeColumn *left = nullptr, *right = nullptr;
  c->GetLeftRightGroupCol(left, right);
  const bool grouped = c->Group > 0;
  QRect caption = r;
  int bandLeft = r.left();
  const QRect band = grouped ? GroupBand(c, bandLeft) : QRect();
  // The caption keeps the lower half below the group's band: with a height of 40 the band takes
  // rows 0 to 19 and the caption starts at 20.
  if (grouped && band.isValid()) caption.setTop(r.top() + r.height() / 2);
  const QColor lineColor = right == c ? FTree->ruvoHeaderLineGroupColor() : FTree->ruvoHeaderLineColor();
  if (Elements.Contains(hpeBackground)) {
    p.fillRect(r, FBackground);
    if (band.isValid()) {
      // Every member paints its part of the band, so a partial repaint
      // keeps the band whole.
      p.save();
      p.setClipRect(r);
      p.fillRect(band, FBackground);
      if (FTree->ruvoHeaderLineColor().isValid()) {
        p.setPen(FTree->ruvoHeaderLineColor());
        p.drawLine(band.left(), band.bottom(), band.right(), band.bottom());
      }
      p.restore();
    }
    if (lineColor.isValid()) {
      p.setPen(lineColor);
      // Inside a group the dividing line starts below the band so as not to cut it; at the group's
      // right edge it runs almost the full height and closes the band.
      const int top = band.isValid() && right != c ? caption.top() : r.top() + 1;
      p.drawLine(r.right(), top, r.right(), r.bottom());
    }
  }
  if (!Elements.Contains(hpeText)) return;
  p.setFont(font());
  p.setPen(palette().color(QPalette::WindowText));
  if (band.isValid() && !c->GroupName.isEmpty()) {
    p.save();
    // The name is centred on the whole band, but each member shows just the piece within its own
    // section; the pieces join into one text.
    p.setClipRect(r);
    p.drawText(band, Qt::AlignCenter | Qt::TextSingleLine, c->GroupName);
    p.restore();
  }
  const Qt::Alignment h =
      (c->Options().Contains(coUseCaptionAlignment) ? c->CaptionAlignment() : c->Alignment()) & Qt::AlignHorizontal_Mask;
  const int margin = ScaleDPI(this, 4);
  // These margins and the glyph's room are the ones MinWidth allows for; change them together or
  // captions will be cut at the minimum width.
  QRect tr = caption.adjusted(margin, 0, -margin, 0);
  if (PaintInfo.ShowSortGlyph) tr.setRight(tr.right() - ScaleDPI(this, 10));
  const bool wrap = c->Text().contains(QLatin1Char('\n')) || c->Options().Contains(coWrapCaption);
  p.drawText(tr, int(h) | Qt::AlignVCenter | (wrap ? Qt::TextWordWrap : Qt::TextSingleLine), c->Text());
}

void TmyVTreeHeader::paintEvent(QPaintEvent* e) {
  QHeaderView::paintEvent(e);
  // The area beyond the last column shows the tree's own colour.
  const int end = Count() == 0 ? 0 : length() - offset();
  if (end < viewport()->width()) {
    QPainter p(viewport());
    THeaderPaintInfo info;
    info.TargetCanvas = &p;
    info.PaintRectangle = QRect(end, 0, viewport()->width() - end, height());
    DefaultAdvancedHeaderDraw(info, {hpeBackground});
  }
  // the frozen sections over the scrolled ones, side by side from the left edge
  const std::vector<int> frozen = FrozenNow();
  if (frozen.empty()) return;
  QPainter p(viewport());
  int left = 0;
  for (int logical : frozen) {
    const QRect r(left, 0, sectionSize(logical), viewport()->height());
    p.save();
    p.setClipRect(r);
    // Covers the scrolled section already painted here, even if a custom handler leaves out the
    // background.
    p.fillRect(r, FBackground);
    paintSection(&p, r, logical);
    p.restore();
    left += r.width();
  }
  p.setPen(FTree ? FTree->GridLineColor : QColor(0xC0, 0xC0, 0xC0));
  p.drawLine(left - 1, 0, left - 1, viewport()->height());
}

// --- descriptors -------------------------------------------------------------

int TMyVTreeDataDescr::GetColWidth() const { return (FColWidth96 * ScreenPPI + 48) / 96; }

void TMyVTreeDataDescr::SetColWidth(int Value) {
  FColWidth = Value;
  FColWidth96 = (Value * 96 + ScreenPPI / 2) / ScreenPPI;
  Changed();
}

void TMyVTreeDataDescr::Changed() {
  if (OnChanged) OnChanged(this);
}

TMyVTreeDataDescr* TMyVTreeDataDescriptor::Add() {
  FItems.push_back(std::make_unique<TMyVTreeDataDescr>());
  // Set before the caller can give a width, since SetColWidth divides by it; without a tree, 96
  // means no scaling.
  FItems.back()->ScreenPPI = FTree ? ControlDPI(FTree) : 96;
  return FItems.back().get();
}

TMyVTreeDataDescr* TMyVTreeDataDescriptor::Add(const QString& DataName, const QString& Caption, int ColWidth96) {
  TMyVTreeDataDescr* d = Add();
  d->DataName = DataName;
  d->Caption = Caption;
  d->SetColWidth96(ColWidth96);
  return d;
}

int TMyVTreeDataDescriptor::IndexOf(const TMyVTreeDataDescr* D) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[std::size_t(i)].get() == D) return i;
  return -1;
}

TMyVTreeDataDescr* TMyVTreeDataDescriptor::byDataName(const QString& ADataName) const {
  for (const auto& d : FItems)
    if (d->DataName == ADataName) return d.get();
  return nullptr;
}

TMyVTreeDataDescr* TMyVTreeDataDescriptor::bySettingsName(const QString& ASettingsName) const {
  for (const auto& d : FItems)
    if (d->SettingsName == ASettingsName) return d.get();
  return nullptr;
}

TMyVTreeDataDescr* TMyVTreeDataDescriptor::byColumnIndex(int AColumnIndex) const {
  if (AColumnIndex < 0 || !FTree) return nullptr;
  // The link runs through the object attached to the tree's column; an object of another type
  // gives null.
  return dynamic_cast<TMyVTreeDataDescr*>(FTree->ColumnObject(AColumnIndex));
}

TmyVTreeColumn* TMyVTreeDataDescriptor::GetColumnbyDataName(const QString& ADataName) const {
  TMyVTreeDataDescr* d = byDataName(ADataName);
  return d ? d->TreeColumn : nullptr;
}

// Compares a descriptor with its predecessor in list order. With groups 0, 1, 1, 2 it is true for
// items 1 and 3; the first item, and one not in the list, give false.
bool TMyVTreeDataDescriptor::isNewGroup(const TMyVTreeDataDescr* add) const {
  const int i = IndexOf(add);
  return i > 0 && FItems[std::size_t(i) - 1]->Group != add->Group;
}

bool TMyVTreeDataDescriptor::FollowsNewGroup(const TMyVTreeDataDescr* add) const {
  const int i = IndexOf(add);
  // Looks at the next item instead: with groups 0, 1, 1, 2 it is true for items 0 and 2. The last
  // item has no successor and gives false, which is why isLastInGroup tests for it separately.
  return i >= 0 && i + 1 < Count() && FItems[std::size_t(i) + 1]->Group != add->Group;
}

bool TMyVTreeDataDescriptor::isLastInGroup(const TMyVTreeDataDescr* add) const {
  // Group 0 means ungrouped, so such a column does not end a group.
  if (!add || add->Group == 0) return false;
  return FollowsNewGroup(add) || IndexOf(add) == Count() - 1;
}

QString TMyVTreeDataDescriptor::GroupCaption(const TMyVTreeDataDescr* add) const {
  if (!add) return {};
  if (!add->GroupCaption.isEmpty()) return add->GroupCaption;
  // It is enough for one member to carry the group's caption; the first non-empty one in list
  // order is used.
  for (const auto& d : FItems)
    if (d->Group == add->Group && !d->GroupCaption.isEmpty()) return d->GroupCaption;
  return {};
}

// --- painter -----------------------------------------------------------------

QRect TmyVTreePainter::GetButtonRect(const QRect& CellRect) {
  // A square as high as the cell, flush with its right edge. QRect::right() is the last pixel
  // inside, hence the + 1: a cell from 0, 100 wide and 20 high, gives 99 + 1 - 20 = 80, covering
  // 80 to 99.
  return QRect(CellRect.right() + 1 - CellRect.height(), CellRect.top(), CellRect.height(), CellRect.height());
}

void TmyVTreePainter::PaintEditButton(QPainter& ACanvas, const QRect& CellRect, const QWidget* Widget) {
  QStyleOptionButton o;
  o.rect = GetButtonRect(CellRect);
  o.state = QStyle::State_Enabled | QStyle::State_Raised;
  o.text = QStringLiteral("...");
  if (Widget) {
    o.palette = Widget->palette();
    o.fontMetrics = Widget->fontMetrics();
  }
  // Without a widget the application's style draws the button, with the option's default palette
  // and font metrics.
  QStyle* s = Widget ? Widget->style() : QApplication::style();
  s->drawControl(QStyle::CE_PushButton, &o, &ACanvas, Widget);
}

}  // namespace morv
