#pragma once
// TffQualiPropsSelector ("ffQualiPropsSelector"): the list of pages at the
// left of the ASME/AWS qualification form: the overview, the base
// materials, the test data and scope, one row per weld process (numbered by
// its place in the list), the type of test and the testing centres.
// Choosing a row tells the form (through IQualiViewSite) which page to show
// and makes a process row's process the focused one, on which the form's
// process commands act. A process added to the qualification gets its row
// right after the row of the process before it, focused; a deleted one
// loses its row. The rows are rebuilt from the data at every AfterSetData.

#include <QPoint>
#include <memory>
#include <vector>

#include "controls/tree/VTreeHelper.h"
#include "views/FormBase.h"
#include "welderui/editor/QualiEditorNames.h"

namespace morv {

class TBaseItem;

class TffQualiPropsSelector : public TffBase {
  Q_OBJECT
 public:
  // One row: its caption, the page it stands for and, for a process row,
  // the process.
  class TPSListItem {
   public:
    QString FCaption;
    TQualiPropsViewSite Site = qsOverview;
    TWeak<TBaseItem> Process;
    bool Button1Visible = false;
    bool Button2Visible = false;
  };
  // The rows, owned.
  class TPSItemList : public std::vector<std::unique_ptr<TPSListItem>> {
   public:
    // The first row of that process; with none, the first row without one.
    TPSListItem* byData(const TBaseItem* AProcess) const;
    TPSListItem* bySite(TQualiPropsViewSite ASite) const;
  };

  // The selection colour and the hot-tracking colour of the rows.
  static QColor FocusedColor();
  static QColor HotColor();

  explicit TffQualiPropsSelector(QWidget* AParent = nullptr);
  ~TffQualiPropsSelector() override;

  void AfterSetData() override;
  void InitLang() override;
  void DoObserverUpdateObj(const QString& ANotice, TObject* AObj) override;

  // Clears the rows and builds them anew from the data; focuses the overview.
  void InitData();
  // The text a row shows.
  QString GetCaption(const TPSListItem* AItem) const;
  // The rows in tree order.
  std::vector<TPSListItem*> Rows() const;
  // Focuses a row as a click does.
  void FocusRow(TPSListItem* AItem);
  TPSListItem* FocusedRow() const;
  // The row under the mouse; none.
  PVirtualNode HotNode() const { return FHotNode; }

  TmyVTree* SelectorTree;
  TPSItemList ItemList;
  std::unique_ptr<TMyVTreeHelper<TPSListItem>> HH;

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  void SelectorFocusChanged(PVirtualNode ANode);
  TPSListItem* AddRow(TQualiPropsViewSite ASite, const char* ACaption, TBaseItem* AProcess = nullptr);
  void RemoveRow(TPSListItem* AItem);

  PVirtualNode FHotNode = nullptr;
};

}  // namespace morv
