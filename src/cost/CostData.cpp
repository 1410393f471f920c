#include "cost/CostData.h"

#include "data/catalogue/DataFactory.h"

namespace morv {

TCostCalc::TCostCalc() { CreateParts(); }

TCostCalc::TCostCalc(TBaseData* AParentData, const QString& ANodeName) : TBaseData(AParentData, ANodeName) {
  CreateParts();
}

void TCostCalc::CreateParts() {
  FOverView = new TCostOverView(this, QStringLiteral("OverView"));
  AddToValueList(FOverView);
  CreateValues(this);
}

}  // namespace morv
