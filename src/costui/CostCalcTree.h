#pragma once
// TffCoastCalcTree: the editing tree of the cost window. Its rows are the
// entries of the field catalogue "CostCalc", its columns the calculations
// of the document (the list "Calculations" is its data); column captions
// are the calculations' names.
//
// The calculated rows (seam area, duration, consumptions, costs) stand
// between the inputs, grey and read-only, so the user sees at once what a
// typed value changed.
//
// A committed cell recalculates the whole document (the document does it
// on the change notice). The results written by that recalculation come
// back here as change notices while the document is updating; they ask for
// one repaint of the columns of the calculations that changed (the whole
// grid when a value belongs to no column), never for a reload or a rebuild
// of the columns, so focus, scroll position, selection and an editor open in
// another cell stay as they are.

#include "costui/ChangedCalcs.h"
#include "views/matrix/MatrixTreeColData.h"

namespace morv {

class TffCoastCalcTree : public TffMatrixTreeColData {
  Q_OBJECT
 public:
  explicit TffCoastCalcTree(QWidget* AParent = nullptr);

  void SettingData(TBaseData* AData) override;
  // The inherited rule, and a calculated value is shown (never edited).
  bool DataEnabled(const TBaseData* AData) const override;
  // A changed "Name" renames its calculation's column; values written by a
  // recalculation only ask for a repaint.
  void ValueChanged(TValueData* AValue) override;
  // The column of the calculation gets its OverView/Name.
  void UpdateColumnText(TBaseData* AData) override;
  // A group row shows the summary its texts give it (costs); the base
  // material its name and density in use;
  // where they give only the group's field name, the seam geometry shows its
  // seam type, a group with costs of its own (the labour) its costs per hour
  // and per metre, and any other group nothing beside its caption.
  QString GetCellText(PVirtualNode ANode, int AColumn, bool AValueOnly, bool AHint) const override;
  using TffMatrixTreeColData::GetCellText;
  // Commits an open cell editor; true when one was open.
  bool CommitEdit();

  // Counts the repaints asked for by recalculations (tests, benchmark).
  int RecalcRepaints() const { return FRecalcRepaints; }

 private:
  // The queued repaint: the columns of the calculations noted.
  void RepaintChanged();

  bool FRepaintQueued = false;
  TChangedCalcs FChanged;
  int FRecalcRepaints = 0;
};

}  // namespace morv
