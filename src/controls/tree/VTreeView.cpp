// TmyVTree: keys, mouse, painting, in-place editing, sorting, drag and drop
// and the column descriptors.

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOption>
#include <QTimer>
#include <algorithm>

#include "controls/Dpi.h"
#include "controls/tree/TreeEditors.h"
#include "controls/tree/VTree.h"
#include "controls/tree/VTreeModel_p.h"

namespace morv {

namespace {
constexpr QEvent::Type CancelEditEvent = QEvent::Type(QEvent::User + 1);

bool FlushesBefore(QEvent::Type T) {
  switch (T) {
    case QEvent::Paint:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Timer:
    case QEvent::FocusIn:
    case QEvent::ToolTip:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::LayoutRequest:
    case QEvent::ShortcutOverride:
      return true;
    default:
      return false;
  }
}
}  // namespace

bool TmyVTree::event(QEvent* e) {
  if (FResetPending && !FSyncing && FlushesBefore(e->type())) FlushChanges();
  if (e->type() == CancelEditEvent) {
    CancelEditNode();
    return true;
  }
  return QTreeView::event(e);
}

bool TmyVTree::viewportEvent(QEvent* e) {
  if (FResetPending && !FSyncing && FlushesBefore(e->type())) FlushChanges();
  return QTreeView::viewportEvent(e);
}

// --- keys ----------------------------------------------------------------------

int TmyVTree::VisualNeighbourColumn(int Column, bool Right) const {
  const auto order = FHeader->ColumnsInPositionOrder();
  auto it = std::find_if(order.begin(), order.end(), [&](TmyVTreeColumn* c) { return c->Index() == Column; });
  if (it == order.end()) return Column;
  if (Right) {
    for (++it; it != order.end(); ++it)
      if ((*it)->Visible()) return (*it)->Index();
  } else {
    while (it != order.begin()) {
      --it;
      if ((*it)->Visible()) return (*it)->Index();
    }
  }
  return Column;
}

void TmyVTree::keyPressEvent(QKeyEvent* e) {
  int key = e->key();
  // Return that ends an open cell edit commits the cell and goes no further:
  // a dialog around the tree must not take it for its default button
  const bool endsEdit = FEditLink && (key == Qt::Key_Return || key == Qt::Key_Enter);
  if (OnKeyDown) {
    OnKeyDown(this, key, e->modifiers());
    if (key == 0 || (endsEdit && !FEditLink)) {
      e->accept();
      return;
    }
  }
  const bool editable = FMiscOptions.Contains(toEditable) && !FMiscOptions.Contains(toReadOnly);
  if (FEditLink) {
    switch (key) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        EndEditNode();
        e->accept();
        return;
      case Qt::Key_Escape:
        CancelEditNode();
        e->accept();
        return;
      case Qt::Key_Up:
      case Qt::Key_Down:
        EndEditNode();
        break;
      default:
        break;
    }
  }
  if (key == Qt::Key_F2 && editable && FFocusedNode) {
    EditNode(FFocusedNode, FFocusedColumn);
    e->accept();
    return;
  }
  if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && WantTabs && FHeader->Count() > 0) {
    SetFocusedColumn(VisualNeighbourColumn(FFocusedColumn, key == Qt::Key_Tab));
    e->accept();
    return;
  }
  const QString t = e->text();
  if (!t.isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && t[0] != QChar(13) &&
      t[0] != QChar(27) && t[0] != QChar(9) && editable && ZEQ_EditOnKey) {
    EditTree(t[0]);
    e->accept();
    return;
  }
  if ((key == Qt::Key_Left || key == Qt::Key_Right) && FSelectionOptions.Contains(toExtendedFocus) &&
      FHeader->Count() > 1 && !(e->modifiers() & Qt::ControlModifier)) {
    SetFocusedColumn(VisualNeighbourColumn(FFocusedColumn, key == Qt::Key_Right));
    e->accept();
    return;
  }
  QTreeView::keyPressEvent(e);
}

// --- mouse -----------------------------------------------------------------------

void TmyVTree::mousePressEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  FPressNode = GetNodeAt(pos.x(), pos.y());
  FPressColumn = FHeader->Count() ? FHeader->ColumnAt(pos.x()) : NoColumn;
  const int focusCol = FSelectionOptions.Contains(toExtendedFocus) ? FPressColumn : FFocusedColumn;
  FPressOnFocused = FPressNode && FPressNode == FFocusedNode && focusCol == FFocusedColumn;
  if (FEditLink && (FPressNode != FEditNode || FPressColumn != FEditColumn)) EndEditNode();
  if (e->button() == Qt::RightButton && !FSelectionOptions.Contains(toRightClickSelect)) {
    e->accept();
    return;
  }
  QTreeView::mousePressEvent(e);
}

void TmyVTree::mouseReleaseEvent(QMouseEvent* e) {
  QTreeView::mouseReleaseEvent(e);
  const QPoint pos = e->position().toPoint();
  PVirtualNode n = GetNodeAt(pos.x(), pos.y());
  const int col = FHeader->Count() ? FHeader->ColumnAt(pos.x()) : NoColumn;
  if (e->button() == Qt::LeftButton && n && n == FPressNode && col == FPressColumn) {
    const bool onButton = DoGetEditType(n, col) == etButton &&
                          TmyVTreePainter::GetButtonRect(GetDisplayRect(n, col)).contains(pos);
    if (onButton) {
      if (OnEditButtonClick) OnEditButtonClick(this, n, col);
    } else if (FPressOnFocused && FMiscOptions.Contains(toEditOnClick) && FMiscOptions.Contains(toEditable) &&
               !FEditLink) {
      if (EditDelay <= 0) {
        EditNode(n, FFocusedColumn);
      } else {
        // keys typed before the delay ran out may have edited the cell and
        // moved on (Return goes to the next column): the clicked cell opens
        // only while it is still focused and nothing was edited since
        QPointer<TmyVTree> self(this);
        const int column = FFocusedColumn;
        const int edits = FEditsBegun;
        QTimer::singleShot(EditDelay, this, [self, n, column, edits] {
          if (self && self->FFocusedNode == n && self->FFocusedColumn == column && !self->FEditLink &&
              self->FEditsBegun == edits)
            self->EditNode(n, column);
        });
      }
    }
  }
  if (OnMouseUp) OnMouseUp(this, e->button(), e->modifiers(), pos.x(), pos.y());
  if (e->button() == Qt::LeftButton && OnClick) OnClick(this);
}

void TmyVTree::mouseDoubleClickEvent(QMouseEvent* e) {
  QTreeView::mouseDoubleClickEvent(e);
  const QPoint pos = e->position().toPoint();
  PVirtualNode n = GetNodeAt(pos.x(), pos.y());
  // with a focus per cell the cell double-clicked is the one edited
  int column = FFocusedColumn;
  if (FHeader->Count() > 0 && FSelectionOptions.Contains(toExtendedFocus) && FHeader->ColumnAt(pos.x()) != NoColumn)
    column = FHeader->ColumnAt(pos.x());
  if (n && FMiscOptions.Contains(toEditOnDblClick) && FMiscOptions.Contains(toEditable))
    EditNode(n, column);
  else if (n && !n->Children.empty() && FMiscOptions.Contains(toToggleOnDblClick))
    SetExpanded(n, !Expanded(n));
  if (OnDblClick) OnDblClick(this);
}

// --- focus and selection from the view ---------------------------------------

void TmyVTree::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTreeView::currentChanged(current, previous);
  if (FSyncing) return;
  PVirtualNode n = NodeOf(current);
  int col = FFocusedColumn;
  if (current.isValid() && FHeader->Count() > 0 && FSelectionOptions.Contains(toExtendedFocus))
    col = current.column();
  if (n == FFocusedNode && col == FFocusedColumn) return;
  if (FEditLink && n != FEditNode) EndEditNode();
  FFocusedNode = n;
  FFocusedColumn = col;
  FollowFocus();
  viewport()->update();
  DoFocusChange(n, col);
}

void TmyVTree::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  // while a rebuild is pending the view has no rows: the selection would
  // clear the focus the click just set
  if (FResetPending && !FSyncing) FlushChanges();
  QTreeView::setSelection(rect, command);
}

void TmyVTree::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  QTreeView::selectionChanged(selected, deselected);
  if (FSyncing) return;
  PVirtualNode last = nullptr;
  int changes = 0;
  auto apply = [&](const QItemSelection& S, bool On) {
    for (const QItemSelectionRange& r : S)
      for (int row = r.top(); row <= r.bottom(); ++row) {
        PVirtualNode n = NodeOf(FModel->index(row, 0, r.parent()));
        if (!n || n->States.Contains(vsSelected) == On) continue;
        n->States.Set(vsSelected, On);
        FSelectedCount += On ? 1 : -1;
        last = n;
        ++changes;
      }
  };
  apply(deselected, false);
  apply(selected, true);
  if (changes == 0) return;
  // a Ctrl+click took the highlight off the focused row alone: it stays on
  if (!FSelectionOptions.Contains(toMultiSelect) && selected.isEmpty() && FFocusedNode &&
      !FFocusedNode->States.Contains(vsSelected) && IsShownPath(FFocusedNode)) {
    FollowFocus();
    return;
  }
  if (FSelectionOptions.Contains(toLevelSelectConstraint) && FSelectedCount > 1 && FFocusedNode) {
    // Only nodes of the focused node's level stay selected.
    const int level = GetNodeLevel(FFocusedNode);
    QItemSelection drop;
    for (const QModelIndex& i : selectionModel()->selectedRows())
      if (GetNodeLevel(NodeOf(i)) != level) drop.select(i, i);
    if (!drop.isEmpty()) {
      selectionModel()->select(drop, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
      return;
    }
  }
  if (OnChange) OnChange(this, changes == 1 ? last : nullptr);
}

// --- painting ----------------------------------------------------------------------

void TmyVTree::paintEvent(QPaintEvent* e) {
  QTreeView::paintEvent(e);
  QPainter p(viewport());
  if (FDropTarget && FDropMode != dmNowhere && FPaintOptions.Contains(toShowDropmark)) {
    const QModelIndex i = IndexOf(FDropTarget);
    QRect r = visualRect(i);
    r.setLeft(0);
    r.setRight(viewport()->width() - 1);
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    if (FDropMode == dmOnNode)
      p.drawRect(r.adjusted(1, 1, -1, -1));
    else
      p.drawLine(r.left(), FDropMode == dmAbove ? r.top() : r.bottom(), r.right(),
                 FDropMode == dmAbove ? r.top() : r.bottom());
  }
  PaintFrozenColumns(p, e->rect());
  if (FEmptyText.isEmpty()) return;
  for (PVirtualNode c : FRoot->Children)
    if (c->States.Contains(vsVisible)) return;
  p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
  p.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextSingleLine, FEmptyText);
}

// --- frozen columns ------------------------------------------------------------------

void TmyVTree::SetFrozenColumns(int ACount) { FHeader->SetFrozenCount(ACount); }

int TmyVTree::FrozenColumns() const { return FHeader->FrozenCount(); }

QModelIndex TmyVTree::indexAt(const QPoint& point) const {
  const int frozen = FHeader->FrozenColumnAt(point.x());
  if (frozen == NoColumn) return QTreeView::indexAt(point);
  // the frozen cell is drawn where it would stand unscrolled
  const QModelIndex i = QTreeView::indexAt(QPoint(point.x() - horizontalOffset(), point.y()));
  return i.isValid() ? i.sibling(i.row(), frozen) : i;
}

QRect TmyVTree::visualRect(const QModelIndex& index) const {
  QRect r = QTreeView::visualRect(index);
  if (!index.isValid() || r.isEmpty()) return r;
  const std::vector<int> frozen = FHeader->FrozenNow();
  if (std::find(frozen.begin(), frozen.end(), index.column()) == frozen.end()) return r;
  int left = 0;
  for (int logical : frozen) {
    if (logical == index.column()) break;
    left += FHeader->sectionSize(logical);
  }
  return r.translated(left - FHeader->sectionViewportPosition(index.column()), 0);
}

void TmyVTree::scrollContentsBy(int dx, int dy) {
  QTreeView::scrollContentsBy(dx, dy);
  // a sideways scroll moves the pixels of the frozen columns too: they are drawn again in place
  if (dx != 0 && FHeader->FrozenCount() > 0) {
    viewport()->update();
    FHeader->viewport()->update();
  }
}

void TmyVTree::PaintFrozenColumns(QPainter& APainter, const QRect& ARect) {
  const std::vector<int> frozen = FHeader->FrozenNow();
  if (frozen.empty()) return;
  const int width = FHeader->FrozenWidthNow();
  const QRect area = QRect(0, 0, width, viewport()->height()) & ARect;
  if (area.isEmpty()) return;
  APainter.save();
  APainter.setClipRect(area);
  APainter.fillRect(area, palette().color(QPalette::Base));
  const QModelIndex current = currentIndex();
  for (QModelIndex row = QTreeView::indexAt(QPoint(FHeader->sectionViewportPosition(frozen.front()), area.top()));
       row.isValid(); row = indexBelow(row)) {
    const QRect rowRect = QTreeView::visualRect(row);
    if (rowRect.top() > area.bottom()) break;
    int left = 0;
    for (int logical : frozen) {
      const QModelIndex cell = row.sibling(row.row(), logical);
      const int size = FHeader->sectionSize(logical);
      QRect r = visualRect(cell);
      r.setTop(rowRect.top());
      r.setHeight(rowRect.height());
      const bool selected = selectionModel() && selectionModel()->isSelected(cell);
      if (r.left() > left) {
        // the tree's own column: its indentation, selected with a selected row, and the open/close mark
        // of a node with shown children (from the node: the view's own branch drawing follows the row
        // it painted last)
        const QRect branches(left, rowRect.top(), r.left() - left, rowRect.height());
        APainter.save();
        APainter.setClipRect(branches & area);
        if (selected && FSelectionOptions.Contains(toFullRowSelect) && !FSelectionOptions.Contains(toDisableDrawSelection)) {
          QStyleOptionViewItem band;
          initViewItemOption(&band);
          band.rect = branches;
          band.state |= QStyle::State_Enabled | QStyle::State_Selected;
          if (isActiveWindow()) band.state |= QStyle::State_Active;
          style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &band, &APainter, this);
        }
        PVirtualNode n = NodeOf(cell);
        if (n && FPaintOptions.Contains(toShowButtons) && n->Children.size() != std::size_t(n->HiddenChildren) &&
            (rootIsDecorated() || NodeParent(n))) {
          QStyleOption o;
          o.initFrom(this);
          o.rect = QRect(branches.right() + 1 - indentation(), branches.top(), indentation(), branches.height());
          o.state = QStyle::State_Item | QStyle::State_Children |
                    (n->States.Contains(vsExpanded) ? QStyle::State_Open : QStyle::State_None);
          style()->drawPrimitive(QStyle::PE_IndicatorBranch, &o, &APainter, this);
        }
        APainter.restore();
      }
      QStyleOptionViewItem opt;
      initViewItemOption(&opt);
      opt.rect = r;
      opt.state |= QStyle::State_Enabled;
      if (selected) opt.state |= QStyle::State_Selected;
      if (cell == current && hasFocus()) opt.state |= QStyle::State_HasFocus;
      if (isActiveWindow()) opt.state |= QStyle::State_Active;
      APainter.save();
      APainter.setClipRect(QRect(left, rowRect.top(), size, rowRect.height()) & area);
      itemDelegateForIndex(cell)->paint(&APainter, opt, cell);
      APainter.restore();
      left += size;
    }
  }
  // where the frozen columns end
  APainter.setPen(GridLineColor);
  APainter.drawLine(width - 1, area.top(), width - 1, area.bottom());
  APainter.restore();
}

void TmyVTree::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const {
  if (FSelectionOptions.Contains(toFullRowSelect)) {
    if (FPaintOptions.Contains(toShowButtons)) QTreeView::drawBranches(painter, rect, index);
    return;
  }
  // Without full-row selection the indentation stays unselected; only the
  // expand button of a node with children is drawn.
  painter->fillRect(rect, palette().color(QPalette::Base));
  PVirtualNode n = NodeOf(index);
  if (!n || !FPaintOptions.Contains(toShowButtons) || n->Children.size() == std::size_t(n->HiddenChildren)) return;
  if (!rootIsDecorated() && !NodeParent(n)) return;
  QStyleOption o;
  o.initFrom(this);
  o.rect = QRect(rect.right() + 1 - indentation(), rect.top(), indentation(), rect.height());
  o.state = QStyle::State_Item | QStyle::State_Children | (n->States.Contains(vsExpanded) ? QStyle::State_Open
                                                                                              : QStyle::State_None);
  style()->drawPrimitive(QStyle::PE_IndicatorBranch, &o, painter, this);
}

void TmyVTree::resizeEvent(QResizeEvent* e) {
  QTreeView::resizeEvent(e);
  FHeader->AdjustAutoSize();
  InvalidateInnerHeight();
}

// --- editing -----------------------------------------------------------------------

TMyVTreeEditType TmyVTree::DoGetEditType(PVirtualNode Node, int Column) {
  TMyVTreeEditType t = etNone;
  if (OnGetEditType && Node) OnGetEditType(this, Node, Column, t);
  return t;
}

IVTEditLinkPtr TmyVTree::DoCreateEditor(PVirtualNode Node, int Column) {
  IVTEditLinkPtr link;
  if (OnCreateEditor) OnCreateEditor(this, Node, Column, link);
  if (!link) link = std::make_shared<TTreeEditSimple>(Text(Node, Column), ecEdit);
  return link;
}

bool TmyVTree::EditNode(PVirtualNode Node, int Column) {
  if (!Node || Node == FRoot.get()) return false;
  if (FEditLink && !EndEditNode()) return false;
  if (!FMiscOptions.Contains(toEditable) || FMiscOptions.Contains(toReadOnly)) return false;
  if (FHeader->Count() > 0) {
    TmyVTreeColumn* c = FHeader->Column(Column);
    if (!c || !c->Visible() || !c->Options().Contains(coEditable)) return false;
  } else {
    Column = NoColumn;
  }
  bool allowed = true;
  if (OnEditing) OnEditing(this, Node, Column, allowed);
  if (!allowed) return false;
  ScrollIntoView(Node, false, true);
  IVTEditLinkPtr link = DoCreateEditor(Node, Column);
  if (!link) return false;
  ++FEditsBegun;
  FEditLink = link;
  FEditNode = Node;
  FEditColumn = Column;
  if (!link->PrepareEdit(this, Node, Column)) {
    FEditLink.reset();
    FEditNode = nullptr;
    FEditColumn = NoColumn;
    return false;
  }
  link->SetBounds(GetDisplayRect(Node, Column));
  if (!link->BeginEdit()) {
    FEditLink.reset();
    FEditNode = nullptr;
    FEditColumn = NoColumn;
    return false;
  }
  return true;
}

bool TmyVTree::EndEditNode() {
  if (!FEditLink || FEndingEdit) return false;
  FEndingEdit = true;
  IVTEditLinkPtr link = FEditLink;
  PVirtualNode node = FEditNode;
  const int col = FEditColumn;
  const bool ok = link->EndEdit();
  FEditLink.reset();
  FEditNode = nullptr;
  FEditColumn = NoColumn;
  FEndingEdit = false;
  if (OnEdited) OnEdited(this, node, col);
  return ok;
}

void TmyVTree::CancelEditNode() {
  if (!FEditLink || FEndingEdit) return;
  FEndingEdit = true;
  IVTEditLinkPtr link = FEditLink;
  PVirtualNode node = FEditNode;
  const int col = FEditColumn;
  link->CancelEdit();
  FEditLink.reset();
  FEditNode = nullptr;
  FEditColumn = NoColumn;
  FEndingEdit = false;
  if (OnEditCancelled) OnEditCancelled(this, node, col);
}

void TmyVTree::EditTree(QChar Key) {
  if (Key.unicode() < 33 || !FFocusedNode) return;
  if (FHeader->Count() > 0 && FFocusedColumn < 0) return;
  PressedEditKey = Key;
  EditNode(FFocusedNode, FFocusedColumn);
  PressedEditKey = QChar(0);
}

void TmyVTree::PostCancelEdit() { QCoreApplication::postEvent(this, new QEvent(CancelEditEvent)); }

// --- sorting -----------------------------------------------------------------------

void TmyVTree::SortChildren(PVirtualNode Node, int Column, TSortDirection Direction, bool Recursive) {
  if (Node->Children.size() > 1 && OnGetSortKey) {
    // each key once, not once per comparison
    std::vector<std::pair<QString, PVirtualNode>> keyed;
    keyed.reserve(Node->Children.size());
    for (PVirtualNode c : Node->Children) keyed.emplace_back(OnGetSortKey(this, c, Column), c);
    std::stable_sort(keyed.begin(), keyed.end(), [Direction](const auto& a, const auto& b) {
      const int r = QString::compare(a.first, b.first);
      return Direction == sdAscending ? r < 0 : r > 0;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) Node->Children[i] = keyed[i].second;
    Node->IndexDirty = true;
    Node->ShownDirty = Node->HiddenChildren > 0;
  } else if (Node->Children.size() > 1 && OnCompareNodes) {
    auto cmp = [&](PVirtualNode a, PVirtualNode b) {
      int r = 0;
      OnCompareNodes(this, a, b, Column, r);
      return Direction == sdAscending ? r < 0 : r > 0;
    };
    std::stable_sort(Node->Children.begin(), Node->Children.end(), cmp);
    Node->IndexDirty = true;
    Node->ShownDirty = Node->HiddenChildren > 0;
  }
  if (Recursive)
    for (PVirtualNode c : Node->Children)
      if (!c->Children.empty()) SortChildren(c, Column, Direction, true);
}

void TmyVTree::SortTree(int Column, TSortDirection Direction, bool DoInit) {
  if (!OnCompareNodes && !OnGetSortKey) return;
  StructureChanged();
  if (DoInit)
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) InitNodeIfNeeded(n);
  SortChildren(FRoot.get(), Column, Direction, true);
  if (ruvoScrollAfterSort && FFocusedNode) ScrollIntoView(FFocusedNode, false, false);
}

void TmyVTree::SortTheTree(bool bScrollFocused) {
  SortTree(FHeader->SortColumn(), FHeader->SortDirection(), true);
  if (bScrollFocused && FFocusedNode) ScrollIntoView(FFocusedNode, true, true);
}

void TmyVTree::AdjustSort(int Column) {
  if (FHeader->SortColumn() == Column) {
    FHeader->SetSortDirection(FHeader->SortDirection() == sdAscending ? sdDescending : sdAscending);
  } else {
    FHeader->SetSortColumn(Column);
    FHeader->SetSortDirection(sdAscending);
  }
}

void TmyVTree::DoHeaderClick(int Column, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Pos,
                             bool Double) {
  TVTHeaderHitInfo hit{Column, Button, Shift, Pos.x(), Pos.y()};
  if (Double) {
    if (OnHeaderDblClick) OnHeaderDblClick(FHeader, hit);
    return;
  }
  if (Button == Qt::LeftButton && Column >= 0 && FHeader->Options().Contains(hoHeaderClickAutoSort)) {
    AdjustSort(Column);
    if (FAutoOptions.Contains(toAutoSort)) SortTree(Column, FHeader->SortDirection(), true);
  }
  if (OnHeaderClick) OnHeaderClick(FHeader, hit);
}

// --- drag and drop ---------------------------------------------------------------

void TmyVTree::myDragEnter(int KeyState, QPoint Pt, const QMimeData* DataObject, int& Effect) {
  if (OnDragEnter) OnDragEnter(KeyState, Pt, Effect, DataObject);
}

TVTDropMode TmyVTree::DropModeAt(QPoint Pos, PVirtualNode& Target) const {
  Target = GetNodeAt(Pos.x(), Pos.y());
  if (!Target) return dmNowhere;
  const QRect r = visualRect(IndexOf(Target));
  const int quarter = std::max(1, r.height() / 4);
  if (Pos.y() < r.top() + quarter) return dmAbove;
  if (Pos.y() > r.bottom() - quarter) return dmBelow;
  return dmOnNode;
}

void TmyVTree::startDrag(Qt::DropActions supportedActions) {
  if (OnDragAllowed) {
    bool allowed = false;
    OnDragAllowed(this, FFocusedNode, FFocusedColumn, allowed);
    if (!allowed) return;
  }
  QTreeView::startDrag(supportedActions);
}

void TmyVTree::dragEnterEvent(QDragEnterEvent* e) {
  int effect = int(e->proposedAction());
  myDragEnter(int(e->buttons()) | int(e->modifiers()), e->position().toPoint(), e->mimeData(), effect);
  if (!FMiscOptions.Contains(toAcceptOLEDrop)) {
    e->ignore();
    return;
  }
  e->setDropAction(Qt::DropAction(effect));
  e->accept();
}

void TmyVTree::dragMoveEvent(QDragMoveEvent* e) {
  const QPoint pos = e->position().toPoint();
  PVirtualNode target = nullptr;
  const TVTDropMode mode = DropModeAt(pos, target);
  int effect = int(e->proposedAction());
  bool accept = false;
  if (OnDragOver) OnDragOver(this, e->source(), e->modifiers(), dsDragMove, pos, mode, effect, accept);
  FDropTarget = accept ? target : nullptr;
  FDropMode = accept ? mode : dmNowhere;
  viewport()->update();
  if (accept) {
    e->setDropAction(Qt::DropAction(effect));
    e->accept();
  } else {
    e->ignore();
  }
}

void TmyVTree::dropEvent(QDropEvent* e) {
  const QPoint pos = e->position().toPoint();
  PVirtualNode target = nullptr;
  const TVTDropMode mode = DropModeAt(pos, target);
  FDropTarget = nullptr;
  FDropMode = dmNowhere;
  viewport()->update();
  int effect = int(e->dropAction());
  if (OnDragDrop) OnDragDrop(this, e->source(), e->mimeData(), e->modifiers(), pos, effect, mode);
  e->setDropAction(Qt::DropAction(effect));
  e->accept();
}

// --- column descriptors ----------------------------------------------------------

void TmyVTree::InitHeaderColsByDDR(int appi) {
  FHeader->SetOptions(FHeader->Options() - hoAutoResize);
  FHeader->ClearColumns();
  int autoIdx = -1;
  for (int i = 0; i < FDataDescriptor->Count(); ++i) {
    TMyVTreeDataDescr* d = (*FDataDescriptor)[i];
    TmyVTreeColumn* c = FHeader->Add();
    d->TreeColumn = c;
    c->SetText(d->Caption);
    TVTColumnOptions o = c->Options();
    if (d->Aligment != d->CaptAlig) {
      c->SetCaptionAlignment(d->CaptAlig);
      o.Include(coUseCaptionAlignment);
    }
    if (d->WordWrap) o.Include(coWrapCaption);
    c->SetWidth(d->GetColWidth() * appi / 96);
    c->SetAlignment(d->Aligment);
    o.Set(coEditable, d->Editable).Set(coVisible, d->Visible);
    c->SetOptions(o);
    c->FObj = d;
    c->Tag = std::intptr_t(d);
    c->Group = d->Group;
    c->GroupName = FDataDescriptor->GroupCaption(d);
    if (d->AutoWidth) autoIdx = i;
  }
  if (autoIdx >= 0) {
    FHeader->SetAutoSizeIndex(autoIdx);
    FHeader->SetOptions(FHeader->Options() + hoAutoResize);
  }
}

void TmyVTree::UpdateHeaderColsByDDR(TUpdateColKinds Kinds) {
  for (int i = 0; i < FHeader->Count(); ++i) {
    TmyVTreeColumn* c = FHeader->Column(i);
    auto* d = dynamic_cast<TMyVTreeDataDescr*>(c->FObj);
    if (!d) continue;
    if (Kinds.Contains(ucText)) c->SetText(d->Caption);
    if (Kinds.Contains(ucWidh)) c->SetWidth(d->GetColWidth());
    if (Kinds.Contains(ucPosition) && d->Position >= 0) c->SetPosition(d->Position);
    if (Kinds.Contains(ucShowWidth)) c->SetText(c->Text() + QStringLiteral(" [%1]").arg(c->Width()));
    if (Kinds.Contains(ucVisible)) c->SetOptions(c->Options().Set(coVisible, d->Visible));
  }
}

void TmyVTree::UpdateDDRFromHeaderCols() {
  for (int i = 0; i < FHeader->Count(); ++i) {
    TmyVTreeColumn* c = FHeader->Column(i);
    auto* d = dynamic_cast<TMyVTreeDataDescr*>(c->FObj);
    if (!d) continue;
    d->Caption = c->Text();
    d->SetColWidth(c->Width());
    d->Position = c->Position();
  }
}

TMyVTreeDataDescr* TmyVTree::GetDataDesc(const QString& DataName) const { return FDataDescriptor->byDataName(DataName); }

void TmyVTree::CalcColWidthWithProz() {
  const int n = FDataDescriptor->Count();
  const int w = viewport()->width();
  int sum = 0;
  for (int i = 0; i < n - 1 && i < FHeader->Count(); ++i) {
    const int cw = w * (*FDataDescriptor)[i]->ColWidthProz / 100;
    FHeader->Column(i)->SetWidth(cw);
    sum += cw;
  }
  if (n > 0 && n - 1 < FHeader->Count()) FHeader->Column(n - 1)->SetWidth(w - sum);
}

TObject* TmyVTree::ColumnObject(int Index) const {
  TmyVTreeColumn* c = FHeader->Column(Index);
  return c ? c->FObj : nullptr;
}

}  // namespace morv
