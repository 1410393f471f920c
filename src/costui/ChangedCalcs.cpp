/*
 * Walks each changed node up to its enclosing calculation, gathers those calculations and turns
 * them into one clipped update of the view.
 */
#include "costui/ChangedCalcs.h"

#include <QRegion>
#include <QWidget>
#include <algorithm>

#include "controls/tree/VTreeHeader.h"
#include "cost/CostData.h"

namespace morv {

const TBaseData* TChangedCalcs::CalcOf(const TBaseData* AData) {
  const TBaseData* calc = AData;
  while (calc && !dynamic_cast<const TCostCalc*>(calc)) calc = calc->ParentData();
  return calc;
}

void TChangedCalcs::Note(const TBaseData* AData) {
  const TBaseData* calc = CalcOf(AData);
  if (!calc) {
    FAll = true;
    return;
  }
  // Thirty results written in one calculation leave one entry here.
  if (std::none_of(FCalcs.begin(), FCalcs.end(), [calc](const TWeak<TBaseData>& c) { return c.get() == calc; }))
    FCalcs.emplace_back(const_cast<TBaseData*>(calc));
}

void TChangedCalcs::Repaint(QWidget* AView, const std::function<TmyVTreeColumn*(const TBaseData*)>& AColumnOf) {
  bool all = FAll;
  QRegion region;
  for (const TWeak<TBaseData>& calc : FCalcs) {
    TmyVTreeColumn* c = calc.get() ? AColumnOf(calc.get()) : nullptr;
    // A calculation freed since it was noted, or one without a column, has no rectangle to add, so
    // the region is dropped for a full repaint.
    if (!c) {
      all = true;
      break;
    }
    region += QRect(c->Left(), 0, c->Width(), AView->height());
  }
  FCalcs.clear();
  FAll = false;
  if (all)
    AView->update();
  else
    AView->update(region);
}

}  // namespace morv
