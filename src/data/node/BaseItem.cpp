/*
 * A node that marks itself as an item in both constructors, passes itself to
 * TListServices::CreateValues after creation and finds its lists by name.
 */
#include "data/node/BaseItem.h"

#include "data/node/ItemList.h"

namespace morv {

TBaseItem::TBaseItem() : FDefaultListName(TNameTable::Empty()) { MarkAsItem(); }

TBaseItem::TBaseItem(TBaseData* AParentData, const QString& ANodeName)
    : TBaseData(AParentData, ANodeName), FDefaultListName(TNameTable::Empty()) {
  MarkAsItem();
}

void TBaseItem::AfterCreate() {
  TBaseData::AfterCreate();
  TListServices::CreateValues(this);
}

// Null also when the node found is not a TItemList.
TItemList* TBaseItem::List(const QString& AName) const { return dynamic_cast<TItemList*>(DatabyName(AName)); }

TBaseData* TBaseItem::DefaultList() const { return List(DefaultListName()); }

}  // namespace morv
