#pragma once
// TChangedCalcs: what a recalculation changed, for one repaint of a cost
// tree. Both cost trees show one column per calculation and read their
// cells when painted; while the document recalculates they note here the
// calculations whose values changed and, on the next turn of the event
// loop, repaint only those columns (every column when a value belongs to no
// calculation or a column is not found).

#include <functional>
#include <vector>

#include "data/node/BaseData.h"

class QWidget;

namespace morv {

class TmyVTreeColumn;

class TChangedCalcs {
 public:
  // The calculation a node belongs to; none outside one.
  static const TBaseData* CalcOf(const TBaseData* AData);
  // Notes the calculation of AData (every column for none).
  void Note(const TBaseData* AData);
  // Repaints in AView the columns AColumnOf gives for the noted
  // calculations, and forgets them.
  void Repaint(QWidget* AView, const std::function<TmyVTreeColumn*(const TBaseData*)>& AColumnOf);

 private:
  std::vector<TWeak<TBaseData>> FCalcs;
  bool FAll = false;
};

}  // namespace morv
