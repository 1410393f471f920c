#pragma once
// What a user sees of the look-up side panel: its list and its button inside the bar that
// holds it, and every word of every description inside the description column.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPushButton>
#include <QRect>

#include "controls/tree/VTree.h"
#include "views/lookup/LookUpDlg.h"

namespace morvtest {

// ABar: the widget the panel must fit in (a side bar, a window).
inline void ExpectLookupShownWhole(morv::TffLookUpDlg& APanel, QWidget* ABar) {
  morv::TmyVTree* tree = APanel.LookupTree;
  QWidget* window = ABar->window();
  const QRect bar(ABar->mapTo(window, QPoint(0, 0)), ABar->size());
  for (QWidget* w : {static_cast<QWidget*>(tree), static_cast<QWidget*>(APanel.btnOK)}) {
    const QRect shown(w->mapTo(window, QPoint(0, 0)), w->size());
    EXPECT_TRUE(bar.contains(shown)) << w->objectName().toStdString() << " ends at " << shown.right() << ", its bar at "
                                     << bar.right();
  }
  const QFontMetrics metrics(tree->font());
  const int room = tree->Header()->Column(1)->Width();
  for (morv::PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
    for (const QString& word : APanel.NodeData(n)->Description.split(u' ', Qt::SkipEmptyParts))
      EXPECT_LT(metrics.horizontalAdvance(word), room) << word.toStdString();
}

}  // namespace morvtest
