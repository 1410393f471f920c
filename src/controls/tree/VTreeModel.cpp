/*
 * Lets Qt's view show the nodes kept in the tree's own storage: the model holds no copy, but hands
 * out indexes that carry a node pointer and fetches texts, hints, images and check states from the
 * tree when a role is asked for. The delegate first has its style option filled from those roles,
 * then adjusts it by the tree's options and callbacks before the style draws the cell. Model and
 * delegate share the tree as their only state. Rows count shown children only, so the row
 * functions have to agree on which nodes are shown.
 */
#include "controls/tree/VTreeModel_p.h"

#include <QApplication>
#include <QPainter>

#include "controls/tree/VTree.h"

namespace morv::detail {

// --- model -------------------------------------------------------------------

TVTModel::TVTModel(TmyVTree* ATree) : QAbstractItemModel(ATree), FTree(ATree) {}

// The node travels in the index as its internal pointer, and the row counts shown children only:
// with children A, B (filtered out) and C, C has row 1. An invalid parent stands for the tree's
// root node.
QModelIndex TVTModel::index(int row, int column, const QModelIndex& parent) const {
  if (column < 0 || column >= FTree->ModelColumns() || row < 0) return {};
  PVirtualNode p = parent.isValid() ? FTree->NodeOf(parent) : FTree->RootNode();
  if (!p) return {};
  const auto& shown = FTree->ShownChildren(p);
  if (row >= int(shown.size())) return {};
  return createIndex(row, column, shown[std::size_t(row)]);
}

// Top-level nodes report an invalid parent because the root node has no index of its own. Parents
// are given in column 0, the only column with children here.
QModelIndex TVTModel::parent(const QModelIndex& child) const {
  PVirtualNode n = FTree->NodeOf(child);
  if (!n || !n->Parent || n->Parent == FTree->RootNode()) return {};
  return createIndex(FTree->ShownRow(n->Parent), 0, n->Parent);
}

// Has to match the size of the ShownChildren list that index() checks against: with 5 children and
// 2 of them hidden, rows 0 to 2 exist. A larger count would make the view ask for rows that
// index() refuses.
int TVTModel::rowCount(const QModelIndex& parent) const {
  if (parent.column() > 0) return 0;
  PVirtualNode p = parent.isValid() ? FTree->NodeOf(parent) : FTree->RootNode();
  return p ? int(p->Children.size()) - p->HiddenChildren : 0;
}

int TVTModel::columnCount(const QModelIndex&) const { return FTree->ModelColumns(); }

// A node whose children are all hidden counts as childless, so the view offers nothing to expand.
bool TVTModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant TVTModel::data(const QModelIndex& index, int role) const {
  PVirtualNode n = FTree->NodeOf(index);
  if (!n) return {};
  // The callbacks get the translated column, while the check box cases here and in flags() compare
  // the untranslated model column with MainColumn.
  const int col = FTree->CallbackColumn(index.column());
  switch (role) {
    case Qt::DisplayRole:
      return FTree->Text(n, col);
    case Qt::ToolTipRole: {
      if (!FTree->OnGetHint) return {};
      QString hint;
      FTree->OnGetHint(FTree, n, col, hint);
      return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    case Qt::DecorationRole: {
      TmyImageList* images = FTree->GetImageList();
      if (!images || !FTree->OnGetImageIndex) return {};
      bool ghosted = false;
      int idx = -1;
      FTree->OnGetImageIndex(FTree, n, FTree->Selected(n) ? ikSelected : ikNormal, col, ghosted, idx);
      if (!images->ValidIndex(idx)) return {};
      return images->Icon(idx);
    }
    case Qt::CheckStateRole: {
      // An invalid value means no check box at all, which differs from Unchecked: the style option
      // gets its check indicator only from a valid state.
      if (n->CheckType == ctNone || !FTree->MiscOptions().Contains(toCheckSupport) ||
          index.column() != FTree->Header()->MainColumn())
        return {};
      return n->CheckState == csCheckedNormal ? Qt::Checked
             : n->CheckState == csMixedNormal ? Qt::PartiallyChecked
                                              : Qt::Unchecked;
    }
    case Qt::TextAlignmentRole: {
      TmyVTreeColumn* c = FTree->Header()->Column(col);
      return int((c ? c->Alignment() : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default:
      return {};
  }
}

// Takes check states only; a value for another role is refused.
bool TVTModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  PVirtualNode n = FTree->NodeOf(index);
  if (!n || role != Qt::CheckStateRole) return false;
  const auto s = Qt::CheckState(value.toInt());
  FTree->SetCheckState(n, s == Qt::Checked ? csCheckedNormal : s == Qt::PartiallyChecked ? csMixedNormal
                                                                                       : csUncheckedNormal);
  return true;
}

Qt::ItemFlags TVTModel::flags(const QModelIndex& index) const {
  PVirtualNode n = FTree->NodeOf(index);
  // The empty area below the nodes has no node, yet must accept drops.
  if (!n) return Qt::ItemIsDropEnabled;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
  // Same condition as for CheckStateRole in data(): a click toggles the box only when the flag is
  // set and the state is valid.
  if (n->CheckType != ctNone && FTree->MiscOptions().Contains(toCheckSupport) &&
      index.column() == FTree->Header()->MainColumn())
    f |= Qt::ItemIsUserCheckable;
  return f;
}

QStringList TVTModel::mimeTypes() const { return {QString::fromLatin1(NodeMimeType)}; }

QMimeData* TVTModel::mimeData(const QModelIndexList&) const {
  // Drops between trees of this program hand over the source tree; its
  // selected nodes are the dragged ones.
  auto* m = new QMimeData;
  // The payload is empty, but the format must be present, since Qt matches a drop by the names
  // from mimeTypes().
  m->setData(QString::fromLatin1(NodeMimeType), QByteArray());
  return m;
}

Qt::DropActions TVTModel::supportedDropActions() const { return Qt::CopyAction | Qt::MoveAction; }
Qt::DropActions TVTModel::supportedDragActions() const { return Qt::CopyAction | Qt::MoveAction; }

// --- delegate ----------------------------------------------------------------

TVTDelegate::TVTDelegate(TmyVTree* ATree) : QStyledItemDelegate(ATree), FTree(ATree) {}

// Paints in layers, each over the one before: OnBeforeCellPaint, the styled item, grid lines, edit
// button, OnAfterCellPaint, OnDrawNode. Each callback runs between save and restore, so its
// painter changes don't reach the next layer.
void TVTDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  PVirtualNode n = FTree->NodeOf(index);
  // a column of no width shows nothing, not even its grid line over its neighbour
  if (!n || option.rect.width() <= 0) return;
  const int col = FTree->CallbackColumn(index.column());
  const QRect cell = option.rect;
  if (FTree->OnBeforeCellPaint) {
    painter->save();
    QRect content = cell;
    FTree->OnBeforeCellPaint(FTree, *painter, n, col, cpmPaint, cell, content);
    painter->restore();
  }
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  const TVTSelectionOptions sel = FTree->SelectionOptions();
  const bool focusCell = FTree->Header()->Count() == 0 || col == FTree->FocusedColumn();
  // Without toFullRowSelect only the focused column shows the selection: with column 2 focused, a
  // selected cell in column 1 is drawn as unselected.
  const bool drawSelection = (opt.state & QStyle::State_Selected) && !sel.Contains(toDisableDrawSelection) &&
                             (sel.Contains(toFullRowSelect) || focusCell);
  if (!drawSelection) opt.state &= ~QStyle::State_Selected;
  if (FTree->PaintOptions().Contains(toHideFocusRect) || !focusCell) opt.state &= ~QStyle::State_HasFocus;
  if (FTree->MultiLine(n)) opt.features |= QStyleOptionViewItem::WrapText;
  // Set before OnPaintText, so that the handler finds the greyed colour in the pen and can still
  // override it.
  if (FTree->CutOrCopy(n)) opt.palette.setColor(QPalette::Text, opt.palette.color(QPalette::Disabled, QPalette::Text));
  // The handler sets font and pen on the painter, but the style draws from the option, so both are
  // read back before restore() drops them.
  if (FTree->OnPaintText) {
    painter->save();
    painter->setFont(opt.font);
    const QColor before = opt.palette.color(QPalette::Text);
    painter->setPen(before);
    FTree->OnPaintText(FTree, *painter, n, col, ttNormal);
    opt.font = painter->font();
    const QColor after = painter->pen().color();
    // Copied only on a real change; otherwise selected text would lose its highlight colour to the
    // normal one.
    if (after != before) {
      opt.palette.setColor(QPalette::Text, after);
      opt.palette.setColor(QPalette::HighlightedText, after);
    }
    painter->restore();
  }
  // A check image index changed by OnGetCheckImage replaces the check box.
  int checkImage = -1;
  if (opt.features & QStyleOptionViewItem::HasCheckIndicator) {
    // Default indexes are 0 unchecked, 1 checked and 2 mixed. For a checked node, a handler
    // leaving 1 keeps the style's box, while a valid 5 draws image 5 instead.
    const int def = n->CheckState == csCheckedNormal ? 1 : n->CheckState == csMixedNormal ? 2 : 0;
    int idx = def;
    if (FTree->OnGetCheckImage) FTree->OnGetCheckImage(n, idx);
    if (idx != def && FTree->GetImageList() && FTree->GetImageList()->ValidIndex(idx)) checkImage = idx;
  }
  QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
  QRect checkRect;
  if (checkImage >= 0) {
    // The check indicator stays in the option, so the style still reserves its room and the text
    // doesn't shift; the plain box drawn there is then painted over with the image.
    checkRect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, opt.widget);
    opt.checkState = Qt::Unchecked;
  }
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
  if (checkImage >= 0) {
    painter->fillRect(checkRect, opt.palette.base());
    const QSize s = FTree->GetImageList()->Size();
    FTree->GetImageList()->Draw(*painter, checkRect.center().x() - s.width() / 2,
                                checkRect.center().y() - s.height() / 2, checkImage);
  }
  const TVTPaintOptions po = FTree->PaintOptions();
  if (po.Contains(toShowHorzGridLines) || po.Contains(toShowVertGridLines)) {
    painter->save();
    painter->setPen(FTree->GridLineColor);
    // QRect's right and bottom are the last pixels inside: a cell at x 100, 50 wide, gets its
    // vertical line at 149, not on its neighbour.
    if (po.Contains(toShowHorzGridLines)) painter->drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
    if (po.Contains(toShowVertGridLines)) painter->drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
    painter->restore();
  }
  if (FTree->DoGetEditType(n, col) == etButton) TmyVTreePainter::PaintEditButton(*painter, cell, opt.widget);
  if (FTree->OnAfterCellPaint) {
    painter->save();
    FTree->OnAfterCellPaint(FTree, *painter, n, col, cell);
    painter->restore();
  }
  if (FTree->OnDrawNode) {
    TVTPaintInfo info;
    info.Canvas = painter;
    info.Node = n;
    info.Column = col;
    info.CellRect = cell;
    info.ContentRect = opt.rect;
    painter->save();
    FTree->OnDrawNode(FTree, info);
    painter->restore();
  }
}

QSize TVTDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  PVirtualNode n = FTree->NodeOf(index);
  // Widths come from the columns; only the height is asked here.
  Q_UNUSED(option);
  // Without a node the default height applies.
  return QSize(0, n ? FTree->MeasuredHeight(n) : FTree->DefaultNodeHeight());
}

}  // namespace morv::detail
