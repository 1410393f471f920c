#pragma once
// Steps the list filters share: walking the items of a list of either
// family and setting a row's boolean marks.

#include <QString>

#include "data/node/BaseData.h"
#include "data/node/ValueData.h"

namespace morv {

// Calls AFunc with every item of AList in list order; nothing when AList is
// no list.
template <class F>
void ForEachListItem(TBaseData* AList, const F& AFunc) {
  auto* items = dynamic_cast<IDataItemList*>(AList);
  if (!items) return;
  const int count = items->ItemCount();
  for (int i = 0; i < count; ++i)
    if (TBaseData* item = items->ItemAt(i)) AFunc(item);
}

// Sets the node's boolean value AName when it has one and its state
// differs: a filter run that changes nothing tells nobody.
inline void SetBoolValue(TBaseData* ANode, const QString& AName, bool AValue) {
  TValueData* value = ANode->ValueD(AName);
  if (value && value->GetAsBoolean() != AValue) value->SetAsBoolean(AValue);
}

}  // namespace morv
