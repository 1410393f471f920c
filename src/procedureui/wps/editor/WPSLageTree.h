#pragma once
// TWPSLageTree: the pass table of a WPS window, one column per weld pass,
// the parameters of a pass as rows (laid out by the pass catalogue).
//
// Each column is captioned with the pass's name and its weld process in
// brackets, "Root (141)", and follows renames and process changes. The
// user reorders passes by dragging their columns (the parameter column
// stays first); the pass commands add, copy and delete columns through the
// pass list's notices, without building the table again. A value change
// repaints the column of its pass alone, and only a field that decides
// which rows apply recomputes that one column's states.
//
// Whatever changes the columns (a drag, a pass command) first ends a
// running cell edit, so that the typed value lands in the pass it was typed
// for. Column widths follow their passes while the window lives.
//
// The switch "strong data" of the options decides whether a change of the
// weld process empties the pass's fields that the new process does not use
// (a tungsten electrode for a MAG pass); what it still uses (the wire, the
// shielding gas) stays, and a message names what went. A gas, filler or
// current type that stays but that the new process's pickers do not offer
// (TPassProcessFit: argon on a MAG pass) is named in the same message and
// marked in its cells, with a hint, for as long as the pass holds it.
//
// The parameter column stays in view while the table scrolls sideways: a
// copy of it is drawn over the left edge (TFrozenColumn).

#include <QHash>
#include <QPointer>
#include <memory>
#include <vector>

#include "procedureui/wps/editor/WPSDataTree.h"
#include "views/fields/FieldDescriber.h"

namespace morv {

class TLageList;
class TFrozenColumn;

class TWPSLageTree : public TffColDataTree {
  Q_OBJECT
 public:
  explicit TWPSLageTree(QWidget* AParent = nullptr);
  ~TWPSLageTree() override;

  // The data as the pass list; none.
  TLageList* GetLagen() const;

  // A pass asks this tree whether the strong-data rule holds.
  void NewColumnData(TBaseData* AData, TmyVTreeColumn* AColumn) override;
  // The application option "StrongData".
  bool DoRequireStrongData() const;
  // After APass's process changed: a message names the fields emptied
  // (APaths, data paths below the pass) by their row captions, and what
  // stays but does not fit the new process; none when neither is.
  void FieldsRemoved(TBaseData* APass, const QStringList& APaths);
  // A cell of a gas, filler or current type its pass's process does not
  // offer is marked.
  QColor GetBackgroundColor(PVirtualNode ANode, int AColumn) const override;
  // The hint of a marked cell says which process does not offer it.
  QString GetCellText(PVirtualNode ANode, int AColumn, bool AValueOnly, bool AHint) const override;
  using TffColDataTree::GetCellText;
  // "&ObsRefilter": cell states and filter again, then a repaint.
  void DoObserverUpdateObj(const QString& ANotice, TObject* AObj) override;
  // A changed "Name" or "Procedure" captions its pass's column again.
  void DoObserverUpdateValue(const QString& ANotice, TObject* AObj) override;
  // A pass: its name text, " (", its weld process and ")".
  void UpdateColumnText(TBaseData* AData) override;
  // Only the column of the changed value is repainted (and recomputed when
  // the value's field asks for a refilter).
  void ValueChanged(TValueData* AValue) override;
  void LoadData() override;

  // The pass column at grid index AColumn was dragged from visual position
  // AOldPosition to where it stands now: the pass moves in the list to the
  // same place; column 0 and drops on column 0 are undone.
  void TreeHeaderDragged(int AColumn, int AOldPosition);

  // The pass list's notices.
  void MainDataAdded(TBaseData* AData) override;
  void MainDataDeleted(TBaseData* AData) override;
  void MainDataMoved(TBaseData* AData) override;

  // The columns again in the order of the pass list (widths kept).
  void SyncColumnsToList();
  // Cell states of one grid column.
  void CalcGUIStateColumn(int AColumn);
  // For tests and the benchmark: the grid columns recomputed alone and the
  // viewport rectangles repainted for a value change, since the last reset.
  std::vector<int> ColumnCalcs;
  std::vector<QRect> ColumnRepaints;
  TFrozenColumn* FrozenColumn() const { return FFrozen; }

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  void RememberWidths();
  void RestoreWidth(TBaseData* AData, TmyVTreeColumn* AColumn);
  void RepaintColumn(int AColumn);
  // The process of the pass in grid column AColumn, when the cell at ANode
  // holds something TPassProcessFit judges that does not fit it.
  QString MisfitProcess(PVirtualNode ANode, int AColumn) const;
  // A row's caption for a data path below a pass; the path itself when no
  // row shows it.
  QString RowCaption(const QString& APath) const;

  bool FSyncing = false;
  std::vector<std::pair<TWeak<TBaseData>, int>> FWidths;
  TFrozenColumn* FFrozen = nullptr;
};

// The pass table's field describer: "Procedure" (100, "Verfahren") and
// "Name" (100, "Lage").
class TWPSLageCaptions : public TMorvFieldDescriber {
 public:
  void Init() override;
};

// The program's one describer of the pass table: made with its Init by the
// registration of the WPS pages, freed by FreeWPSLageCaptions (and at the
// end of the program); none before.
TWPSLageCaptions* WPSLageCaptions();
void CreateWPSLageCaptions();
void FreeWPSLageCaptions();

}  // namespace morv
