// What the matrix-tree tests share: the nodes a catalogue describes, built
// below a parent without the data factory, each value typed as its entry says.
#pragma once

#include "data/catalogue/Matrix.h"
#include "data/node/BaseData.h"
#include "data/node/ValueData.h"

namespace matrixtreetest {

// The nodes of AItem's children below AParent, each with its entry.
inline void Build(morv::TBaseData* AParent, morv::TMatrixItem* AItem) {
  using namespace morv;
  for (TMatrixItem* child : AItem->Items()) {
    if (child->Items().Count() > 0) {
      auto* node = new TBaseData(AParent, child->GetDataName());
      node->SetMaItem(child);
      Build(node, child);
      continue;
    }
    auto* v = new TValueData(AParent, child->GetDataName());
    AParent->AddToValueList(v);
    v->SetMaItem(child);
    const QString type = child->S(QStringLiteral("DataType"));
    if (type == QLatin1String("Float")) v->SetVType(TValueTypeEnum::vtFloat);
    if (type == QLatin1String("Memo")) v->SetVType(TValueTypeEnum::vtMemo);
    if (type == QLatin1String("Date")) v->SetVType(TValueTypeEnum::vtDate);
    if (type == QLatin1String("Bool")) v->SetVType(TValueTypeEnum::vtBool);
  }
}

}  // namespace matrixtreetest
