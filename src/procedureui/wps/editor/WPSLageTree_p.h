#pragma once
// The parameter column of the pass table drawn over the left edge while the
// table is scrolled sideways, with its header cell above it: captions,
// background, grid lines and the open/close marks of rows with children (a
// click on one, or a double click on a row, opens or closes it).

#include <QPointer>
#include <QWidget>

namespace morv {

class TWPSLageTree;

// The header cell of the parameter column, drawn as the tree draws its header.
class TFrozenHeaderCell : public QWidget {
  Q_OBJECT
 public:
  TFrozenHeaderCell(TWPSLageTree* ATree, QWidget* AParent);

 protected:
  void paintEvent(QPaintEvent* AEvent) override;

 private:
  QPointer<TWPSLageTree> FTree;
};

class TFrozenColumn : public QWidget {
  Q_OBJECT
 public:
  // A child of the tree's scroll area laid over the viewport's left edge (a
  // child of the viewport would be moved by every scroll of its contents).
  TFrozenColumn(TWPSLageTree* ATree, QWidget* AScrollArea);
  // Shown exactly while the table is scrolled to the right; sized to the
  // parameter column and the viewport's height.
  void Follow();
  QWidget* HeaderCell() const { return FHeaderCell; }

 protected:
  void paintEvent(QPaintEvent* AEvent) override;
  // follows the viewport's size and place
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
  void mousePressEvent(QMouseEvent* AEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* AEvent) override;

 private:
  QPointer<TWPSLageTree> FTree;
  TFrozenHeaderCell* FHeaderCell = nullptr;
};

}  // namespace morv
