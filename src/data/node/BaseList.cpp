#include "data/node/BaseList.h"

#include <vector>

namespace morv {

TBaseList::TBaseList(TBaseData* AOwner, const QString& ANodeName, TItemClass AChildClass,
                     const QString& AChildNodeName)
    : TBaseData(AOwner, ANodeName),
      FChildClass(std::move(AChildClass)),
      FChildNodeName(TNameTable::Intern(AChildNodeName)) {
  MarkOrderedViewList();
  MarkAsOlderList();
}

TBaseList::~TBaseList() {
  ChangeState(TDataState::dsDestroying, {});
  FList.Clear();
}

TBaseData* TBaseList::CreateItem() {
  TBaseData* item = FChildClass ? FChildClass(this, ChildNodeName()) : new TBaseData(this, ChildNodeName());
  // A class whose constructor did not attach the item to the list.
  if (ChildDatas().IndexOf(item) < 0) AddToChildDatas(item);
  item->SetParent(ParentData());
  item->SetParentList(this);
  return item;
}

TBaseData* TBaseList::Add() {
  TBaseData* item = CreateItem();
  Append(item);
  return item;
}

TBaseData* TBaseList::Add(const QString& AWhat) {
  TBaseData* item = Add();
  NotifyTaskObservers(AWhat, item, true);
  return item;
}

int TBaseList::Add(TBaseData* Data) {
  if (!Data) return -1;
  // Only a node linked to this list can be listed or a child already; new
  // items cost no search, so filling a long list stays linear.
  const bool linked = Data->ParentList() == this || Data->ParentData() == this;
  if (linked)
    if (const int idx = FList.IndexOf(Data); idx >= 0) return idx;
  // The list owns every item of its ordered view.
  if (!linked || ChildDatas().IndexOf(Data) < 0) AddToChildDatas(Data);
  return Append(Data);
}

int TBaseList::Append(TBaseData* Data) {
  Data->SetParent(ParentData());
  Data->SetParentList(this);
  const int index = FList.Count();
  FList.Add(Data);
  DoNotify(this, Data, TListNotification::lnAdded);
  return index;
}

void TBaseList::Delete(TBaseData* Item, bool bFocusNext) {
  if (!Item) return;
  const bool listed = FList.IndexOf(Item) >= 0;
  if (!listed && ChildDatas().IndexOf(Item) < 0) return;
  TWeak<TBaseData> next(bFocusNext ? GetNextActItem(Item) : nullptr);
  TWeak<TBaseData> item(Item);
  const TBaseData* before = FocusedData();
  if (listed) {
    FList.Extract(Item);
    DoNotify(this, Item, TListNotification::lnExtracted);
  }
  // A view that showed the item gave the focus to its neighbour on the
  // screen (the list's sort and filter are the view's): that one keeps it.
  const TBaseData* chosen = FocusedData();
  const bool viewChose = chosen && chosen != before && chosen != Item;
  SetOwnModified(true);
  if (bFocusNext && !viewChose)
    SetFocusedData(next.get());
  else if (item && FocusedData() == Item)
    // The focus must not outlive the item.
    SetFocusedData(nullptr);
  // Destroyed only while it is still the list's own; an observer may have
  // taken it elsewhere.
  if (TBaseData* gone = item.get(); gone && ChildDatas().IndexOf(gone) >= 0) {
    gone->SetParentList(nullptr);
    delete gone;
  }
}

void TBaseList::Clear() {
  while (FList.Count() > 0) {
    const int before = FList.Count();
    Delete(FList.First(), false);
    if (FList.Count() >= before) break;
  }
}

TBaseData* TBaseList::GetNextActItem(const TBaseData* Data) const {
  if (!Data) return nullptr;
  const int idx = FList.IndexOf(Data);
  if (idx < 0) return nullptr;
  if (idx + 1 < FList.Count()) return FList.Items(idx + 1);
  return idx > 0 ? FList.Items(idx - 1) : nullptr;
}

TBaseData* TBaseList::ItemAt(int Index) const {
  return Index >= 0 && Index < FList.Count() ? FList.Items(Index) : nullptr;
}

void TBaseList::DoNotify(TObject* Sender, TBaseData* Item, TListNotification Action) {
  NotifyTaskObservers(Action == TListNotification::lnAdded ? obs::ListItemAdded : obs::ListItemDeleted, Item,
                      true);
}

void TBaseList::SetFocusedData(TBaseData* Value) {
  if (FFocusedData.get() == Value) return;
  FFocusedData = Value;
  NotifyTaskObservers(obs::ListItemFocused, Value, true);
}

void TBaseList::ItemDestroying(TBaseData* AItem) {
  FList.Extract(AItem);
  if (FFocusedData.get() == AItem) FFocusedData.reset();
}

bool TBaseList::GetModified() const {
  if (TBaseData::GetModified()) return true;
  for (TBaseData* item : FList)
    if (item->GetModified()) return true;
  return false;
}

void TBaseList::SetModified(bool Value) {
  TBaseData::SetModified(Value);
  for (TBaseData* item : FList) item->SetModified(Value);
}

void TBaseList::CopyItemsTo(TBaseData* Dest, TDataNoise ANoise, const TAssignNameMapRef* ANameMap) {
  if (!Dest || !CanAssign()) return;
  auto* dest = dynamic_cast<TBaseList*>(Dest);
  if (!dest) throw EInvalidCast();
  if (dest == this) return;
  dest->SetNodeName(GetDataName());
  dest->Clear();
  const std::vector<TBaseData*> items(FList.begin(), FList.end());
  for (TBaseData* item : items) {
    TBaseData* copy = dest->Add();
    if (ANameMap)
      item->AssignTo_N(copy, ANoise, *ANameMap);
    else
      copy->Assign(item, TDataNoise::dnSilent);
  }
}

void TBaseList::AssignTo(TBaseData* Dest, TDataNoise ANoise) { CopyItemsTo(Dest, ANoise, nullptr); }

void TBaseList::AssignTo_N(TBaseData* Dest, TDataNoise ANoise, const TAssignNameMapRef& ANameMap) {
  CopyItemsTo(Dest, ANoise, &ANameMap);
}

}  // namespace morv
