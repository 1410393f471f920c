#pragma once
// Internal: the Qt item model and delegate behind TmyVTree. The model shows
// the shown (not filtered, not hidden) nodes of the tree's own storage and
// asks the tree's callbacks for texts and images when a row is drawn.

#include <QAbstractItemModel>
#include <QStyledItemDelegate>

#include "controls/tree/VTreeTypes.h"

namespace morv {
class TmyVTree;
namespace detail {

inline constexpr const char* NodeMimeType = "application/x-morvane-tree-nodes";

class TVTModel : public QAbstractItemModel {
 public:
  explicit TVTModel(TmyVTree* ATree);
  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDropActions() const override;
  Qt::DropActions supportedDragActions() const override;

  QModelIndex Make(int Row, int Column, PVirtualNode Node) const { return createIndex(Row, Column, Node); }
  void BeginReset() { beginResetModel(); }
  void EndReset() { endResetModel(); }
  void RowChanged(const QModelIndex& First, const QModelIndex& Last) { emit dataChanged(First, Last); }

 private:
  TmyVTree* FTree;
};

class TVTDelegate : public QStyledItemDelegate {
 public:
  explicit TVTDelegate(TmyVTree* ATree);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  TmyVTree* FTree;
};

}  // namespace detail
}  // namespace morv
