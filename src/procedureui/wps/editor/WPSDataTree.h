#pragma once
// TffColDataTree: the data pages of a WPS window that show one part of the
// document (the head, the materials and joint, the heat treatment) with the
// parameters as rows and the part as one value column; the weld data record
// editor shows its heat-treatment and soaking trees with it too. Which rows
// there are, their captions, editors and enabling rules come from the
// part's field catalogue; this form adds the captions of its two kinds of
// column, the double click that opens and closes a row, and the button
// cells of the base materials, the filler, the gases and the tungsten
// electrode: a click in the square at the right end of such a cell opens
// the catalogue picker for that value through the picker dispatcher
// (TDMPluginCaller), chosen by the row's name and the column's object.
//
// A document that is read-only (it failed to load, or is newer than the
// program) shows everything but takes no edit and opens no picker.

#include <QPoint>
#include <memory>

#include "views/matrix/MatrixTreeColData.h"

namespace morv {

class TDMPluginCaller;
class TLageElement;

class TffColDataTree : public TffMatrixTreeColData {
  Q_OBJECT
 public:
  explicit TffColDataTree(QWidget* AParent = nullptr);
  ~TffColDataTree() override;

  // Column 0 reads "xlParameter".
  void InitLang() override;
  // The cell's value; for a cell that shows a current programme ("StromVer")
  // its base current "Grund".
  TValueData* GetValue(PVirtualNode ANode, int AColumn) const override;
  // A head, materials or heat-treatment part is captioned "xlValue".
  void UpdateColumnText(TBaseData* AData) override;

  // Opens or closes the row under APos (viewport coordinates).
  void TreeDblClick(QPoint APos);
  // A click at APos (viewport coordinates): inside the button square of a
  // button cell, opens the picker of that row (see the .cpp); elsewhere
  // nothing.
  void TreeClick(QPoint APos);
  // The square of a cell that opens its picker: the right end of the cell,
  // as wide as the cell is high.
  QRect ButtonSquare(PVirtualNode ANode, int AColumn) const;

  // The pickers, as the button cells open them.
  void DoParamGW(TBaseData* AGW);
  void DoParamSZW(TLageElement* APass);
  void DoParamGas(TBaseData* AGas);
  void DoParamWolf(TLageElement* APass);
  // After a picker: the states and every row again (a pick writes without telling its rows).
  void AfterPick();

  // The dispatcher the pickers are opened through; the environment's
  // "ffPluginCaller" when it is one, else one of this form's own.
  TDMPluginCaller* PluginCaller();
  // True while the shown document is read-only.
  bool ReadOnly() const { return DocReadOnly(); }

 protected:
  bool TreeEditingAllowed(PVirtualNode ANode, int AColumn) const;

 private:
  std::unique_ptr<TDMPluginCaller> FOwnCaller;
  QPoint FLastUp;
};

}  // namespace morv
