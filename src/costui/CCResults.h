#pragma once
// TffCCResults: the results of every calculation of a cost document side by
// side, one column per calculation, for one of three views: per metre of
// seam, per hour of welding or for the whole seam. The rows are fixed: the
// total welding time, the costs (filler, gas, flux, labour, machine, total)
// and the consumptions (filler, gas, flux) under two coloured headings.
//
// The cells are read from the document whenever they are painted, so a
// recalculation only has to ask for a repaint: the form watches the
// document's list of calculations and repaints the columns of the
// calculations whose values changed (once per turn of the event loop), and renames a column when a
// calculation's name changes. Columns are rebuilt only when calculations
// come or go (UpdateTree, which the commands call at once; a list changed
// elsewhere is followed on the next turn). A column holds its calculation weakly and shows
// nothing once it has gone.
//
// Under the US unit system the per-metre view is a per-foot view: its
// headings and its radio button say so, and the values come in their US
// units from the field catalogue.

#include <QColor>
#include <QWidget>
#include <memory>
#include <vector>

#include "costui/ChangedCalcs.h"
#include "data/node/BaseData.h"

class QLabel;
class QRadioButton;

namespace morv {

class TAllCostData;
class TCostCalc;
class TObserver;
class TmyVTree;
struct TVirtualNode;

// One row of the results: its caption, the text identifiers of the caption
// (by view for a heading), the value paths below a calculation by view, and
// the fill colour of a heading (invalid for none).
struct TCCResultData {
  QString Caption;
  QString LangCode;
  QString LangCodes[3];
  QString DataName[3];
  QColor Color;
};

// The views of the results.
enum TCCViewType { cvPerMetre = 0, cvPerHour = 1, cvPerSeam = 2 };

class TffCCResults : public QWidget {
  Q_OBJECT
 public:
  explicit TffCCResults(QWidget* AParent = nullptr);
  ~TffCCResults() override;

  // The document shown (not owned); none lets go of it. Rebuilds the columns.
  void SetCostData(TAllCostData* AData);
  TAllCostData* CostData() const;
  // Stores the view and repaints.
  void SetViewType(int AType);
  int ViewType() const { return FViewType; }
  // All data columns removed and one made per calculation, in list order.
  void UpdateTree();
  // Label, row captions, headings and radio buttons in the current language.
  void InitLang();

  // The text of a cell as it is painted (column 0: the caption).
  QString CellText(int ARow, int AColumn) const;
  // The calculation of a data column; none for column 0 or a gone one.
  TCostCalc* ColumnCalc(int AColumn) const;
  int RowCount() const { return int(FRows.size()); }
  const TCCResultData& Row(int ARow) const { return FRows.at(size_t(ARow)); }
  // Counts the column rebuilds and the repaints asked for (tests, benchmark).
  int RebuildCount() const { return FRebuilds; }
  int RepaintCount() const { return FRepaints; }
  // The heading code that stands for AGiven under the current unit system.
  static QString UnitCode(const QString& AGiven);

  QLabel* Label1 = nullptr;
  QRadioButton* rbM = nullptr;
  QRadioButton* rbH = nullptr;
  QRadioButton* rbN = nullptr;
  TmyVTree* Tree = nullptr;

 private:
  void AddRows();
  // A repaint on the next turn of the column of AData's calculation (of all
  // for none).
  void ScheduleRepaint(const TBaseData* AData);
  void RepaintChanged();
  // UpdateTree on the next turn, unless the columns show the list by then.
  void ScheduleRebuild();
  bool ColumnsMatchList() const;
  void CalcRenamed(TBaseData* ACalc);
  int RowOfNode(TVirtualNode* ANode) const;

  TWeak<TBaseData> FCostData;
  TWeak<TBaseData> FObserved;  // the list of calculations watched
  std::shared_ptr<TObserver> FObserver;
  std::vector<TCCResultData> FRows;
  std::vector<TWeak<TBaseData>> FColCalcs;  // by data column, from column 1
  int FViewType = cvPerMetre;
  bool FRepaintQueued = false;
  TChangedCalcs FChanged;
  bool FRebuildQueued = false;
  int FRebuilds = 0;
  int FRepaints = 0;
};

}  // namespace morv
