#pragma once
// The nodes of a cost calculation document.
//
// A calculation (TCostCalc) holds the inputs of one weld and the results
// derived from them; its nodes and values come from the field catalogue
// "CostCalc". The catalogue's entries carry the property "Enabled", which
// the enabling rule reads for the fields of a calculation.

#include <QString>

#include "data/node/BaseData.h"

namespace morv {

// The overview node "OverView" of a calculation.
class TCostOverView : public TBaseData {
 public:
  using TBaseData::TBaseData;
  QString ClassName() const override { return QStringLiteral("TCostOverView"); }
};

// One calculation.
class TCostCalc : public TBaseData {
 public:
  TCostCalc();
  // Makes the overview node "OverView" first (also entered in the
  // calculation's value list), then the children and values that the
  // catalogue "CostCalc" describes.
  TCostCalc(TBaseData* AParentData, const QString& ANodeName);
  QString ClassName() const override { return QStringLiteral("TCostCalc"); }

  TCostOverView* OverView() const { return FOverView; }

 private:
  void CreateParts();
  TCostOverView* FOverView = nullptr;  // a child
};

// The field catalogue of a calculation.
inline const QString& CostCalcMatrixName() {
  static const QString name = QStringLiteral("CostCalc");
  return name;
}

}  // namespace morv
