#include "cost/RegisterCost.h"

#include "cost/CostData.h"
#include "cost/CostDocumentKind.h"
#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixRules.h"

namespace morv {

void registerCost() {
  auto isCalc = [](const TBaseData* AData) { return dynamic_cast<const TCostCalc*>(AData) != nullptr; };
  // the rules treat the fields of a calculation by their "Enabled" property
  TDataClassTests::Register(QStringLiteral("TCostCalc"), isCalc);
  // a calculation takes its values from the top entries of its catalogue
  TDataCreater::RegisterValueMatrix(isCalc, CostCalcMatrixName());
  // saved and closed through the document service like every document
  registerCostDocumentKind();
}

}  // namespace morv
