#include "data/node/ItemList.h"

#include <memory>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/Hooks.h"
#include "data/catalogue/DataFactory.h"
#include "data/node/ValueData.h"

namespace morv {

// ------------------------------------------------------------- TListServices

TBaseData* TListServices::CreateNode(const QString& AName, TMatrixItem* AMaItem) {
  const auto& f = DataHooks().CreateNode;
  return f ? f(AName, AMaItem) : nullptr;
}

void TListServices::CreateValues(TBaseData* AData) {
  if (const auto& f = DataHooks().CreateValues; f && AData) f(AData);
}

namespace {
int g_makingForRead = 0;
}  // namespace

TBaseData* TListServices::CreateNodeForRead(const QString& AName, TMatrixItem* AMaItem) {
  struct TGuard {
    TGuard() { ++g_makingForRead; }
    ~TGuard() { --g_makingForRead; }
    TGuard(const TGuard&) = delete;
    TGuard& operator=(const TGuard&) = delete;
  } guard;
  return CreateNode(AName, AMaItem);
}

bool TListServices::MakingForRead() { return g_makingForRead > 0; }

// ------------------------------------------------------------ TBaseListBBase

TBaseListBBase::TBaseListBBase() : FChildNodeName(TNameTable::Empty()), FTypeValueName(TNameTable::Empty()) {
  MarkAsItemList();
}

TBaseListBBase::TBaseListBBase(TBaseData* AParentData, const QString& ANodeName)
    : TBaseData(AParentData, ANodeName),
      FChildNodeName(TNameTable::Empty()),
      FTypeValueName(TNameTable::Empty()) {
  MarkAsItemList();
}

TBaseListBBase::~TBaseListBBase() { ChangeState(TDataState::dsDestroying, {}); }

bool TBaseListBBase::KeptListItems() { return !GetXMLName().isEmpty() && KeptXml(false); }

TBaseData* TBaseListBBase::ItemData(int Index) const {
  if (Index < 0) throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
  return Index < ChildCount() ? ChildDatas().Items(Index) : nullptr;
}

TBaseData* TBaseListBBase::ItemAt(int Index) const {
  return Index >= 0 && Index < ChildCount() ? ChildDatas().Items(Index) : nullptr;
}

TBaseData* TBaseListBBase::ItemDataByType(const QString& AValue) const {
  if (TypeValueName().isEmpty()) return nullptr;
  return ItemDataByValue(TypeValueName(), AValue);
}

TBaseData* TBaseListBBase::ItemDataByValue(const QString& AValueName, const QString& AValueVal) const {
  // the items made first: an item a class leaves to first use comes after
  // them, and is made only when none of them answers
  const auto matches = [&](const TBaseData* AItem) {
    const TValueData* v = AItem->ValueD(AValueName);
    return v && v->GetS() == AValueVal;
  };
  for (TBaseData* item : MadeChildren())
    if (matches(item)) return item;
  if (!HasPendingChildren()) return nullptr;
  for (TBaseData* item : ChildDatas())
    if (matches(item)) return item;
  return nullptr;
}

void TBaseListBBase::DoNotify(TObject* Sender, TBaseData* Item, TListNotification Action) {
  NotifyTaskObservers(Action == TListNotification::lnAdded ? obs::ListItemAdded : obs::ListItemDeleted, Item,
                      true);
}

int TBaseListBBase::CountWithout(const TBaseData* AData) const {
  // Only a node linked to this list can be one of its children: new items
  // cost no search, so filling a long list stays linear.
  const bool mine = (AData->ParentList() == this || AData->ParentData() == this) && IndexOfData(AData) >= 0;
  return ChildCount() - (mine ? 1 : 0);
}

void TBaseListBBase::LinkItem(TBaseData* AData, int Index) {
  // Checked before AData leaves its present holder, so that a bad index
  // leaves it where it was.
  if (Index < 0 || Index > CountWithout(AData))
    throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
  LinkItemAt(AData, Index);
}

void TBaseListBBase::LinkItemAt(TBaseData* AData, int Index) {
  InsertChild(Index, AData);
  AData->SetParent(ParentData());
  AData->SetParentList(this);
}

int TBaseListBBase::Add(TBaseData* AData) {
  if (!AData) return -1;
  // the end is always a valid place: no second count
  const int index = CountWithout(AData);
  LinkItemAt(AData, index);
  DoNotify(this, AData, TListNotification::lnAdded);
  return index;
}

void TBaseListBBase::Insert(TBaseData* AData, TBaseData* ADest, bool bAfterDest) {
  if (!AData) return;
  if (!ADest) {
    Add(AData);
    return;
  }
  const int idx = IndexOfData(ADest);
  Insert(AData, bAfterDest ? idx + 1 : idx);
}

void TBaseListBBase::Insert(TBaseData* AData, int AIndex) {
  if (!AData) return;
  LinkItem(AData, AIndex);
  DoNotify(this, AData, TListNotification::lnAdded);
}

void TBaseListBBase::Move(int CurIndex, int NewIndex) {
  MoveChild(CurIndex, NewIndex);
  SetOwnModified(true);
}

void TBaseListBBase::Delete(TBaseData* Item) {
  if (!Item) return;
  const int idx = IndexOfData(Item);
  if (idx < 0) return;
  TWeak<TBaseData> next(ItemAt(idx + 1) ? ItemAt(idx + 1) : ItemAt(idx - 1));
  TWeak<TBaseData> item(Item);
  const TBaseData* before = FocusedData();
  DoNotify(this, Item, TListNotification::lnDeleted);
  // A view that showed the item gave the focus to its neighbour on the
  // screen (the list's sort and filter are the view's): that one keeps it.
  TBaseData* chosen = FocusedData();
  const bool viewChose = chosen && chosen != before && chosen != Item;
  // An observer may have taken the item away already; then it is no longer
  // this list's to destroy.
  const bool mine = item && IndexOfData(Item) >= 0;
  if (mine) TakeChild(Item);
  SetOwnModified(true);
  if (!viewChose) SetFocusedData(next.get());
  if (TBaseData* gone = mine ? item.get() : nullptr) {
    gone->SetParentList(nullptr);
    delete gone;
  }
}

void TBaseListBBase::Clear() {
  while (TBaseData* first = FirstData()) {
    const int before = ChildCount();
    Delete(first);
    if (ChildCount() >= before) break;  // nothing was taken out: stop instead of looping
  }
  // Covers a list whose last item was taken away by an observer.
  if (ChildCount() == 0) SetFocusedData(nullptr);
}

void TBaseListBBase::MoveUp(TBaseData* AData) {
  if (!AData) return;
  const int idx = IndexOfData(AData);
  if (idx == 0) return;
  MoveChild(idx, idx - 1);
  NotifyTaskObservers(obs::ListItemMovedUp, AData, true);
}

void TBaseListBBase::MoveDown(TBaseData* AData) {
  if (!AData) return;
  const int idx = IndexOfData(AData);
  if (idx == ChildCount() - 1) return;
  MoveChild(idx, idx + 1);
  NotifyTaskObservers(obs::ListItemMovedDown, AData, true);
}

TListPossibleMoves TBaseListBBase::PossibleMoves(const TBaseData* AData) const {
  if (!AData) return {};
  TListPossibleMoves moves{TListPossibleMove::pmoveDelete, TListPossibleMove::pmoveCopy};
  const int idx = IndexOfData(AData);
  if (idx >= 1) moves = moves + TListPossibleMove::pmoveUp;
  if (idx < ChildCount() - 1) moves = moves + TListPossibleMove::pmoveDown;
  return moves;
}

void TBaseListBBase::SetFocusedData(TBaseData* Value) {
  if (FFocusedData.get() == Value) return;
  FFocusedData = Value;
  NotifyTaskObservers(obs::ListItemFocused, Value, true);
  NotifyTaskObservers(obs::ListFocusChanged, this, true);
}

void TBaseListBBase::ItemDestroying(TBaseData* AItem) {
  if (FFocusedData.get() == AItem) FFocusedData.reset();
}

bool TBaseListBBase::GetModified() const {
  if (OwnModified()) return true;
  // an item not made yet is unchanged
  for (TBaseData* item : MadeChildren())
    if (item->GetModified()) return true;
  return false;
}

void TBaseListBBase::SetModified(bool Value) {
  SetOwnModified(Value);
  // items made later are unchanged: only marking them changed makes them
  if (Value) MakePendingChildren();
  for (TBaseData* item : MadeChildren()) item->SetModified(Value);
}

void TBaseListBBase::CopyItemsTo(TBaseData* Dest, TDataNoise ANoise, const TAssignNameMapRef* ANameMap) {
  if (!Dest || !CanAssign()) return;
  if (!IsSameListClass(Dest)) throw EInvalidCast();
  auto* dest = static_cast<TBaseListBBase*>(Dest);
  if (dest == this) return;
  dest->SetNodeName(GetDataName());
  dest->Clear();
  const std::vector<TBaseData*> items(ChildDatas().begin(), ChildDatas().end());
  for (TBaseData* item : items) {
    std::unique_ptr<TBaseData> copy(TListServices::CreateNode(item->GetXMLName(), MaItem()));
    if (!copy) continue;
    if (ANameMap)
      item->AssignTo_N(copy.get(), ANoise, *ANameMap);
    else
      copy->Assign(item, TDataNoise::dnSilent);
    dest->Add(copy.release());
  }
}

void TBaseListBBase::AssignTo(TBaseData* Dest, TDataNoise ANoise) { CopyItemsTo(Dest, ANoise, nullptr); }

void TBaseListBBase::AssignTo_N(TBaseData* Dest, TDataNoise ANoise, const TAssignNameMapRef& ANameMap) {
  CopyItemsTo(Dest, ANoise, &ANameMap);
}

// ----------------------------------------------------------------- TItemList

void TItemList::DoNotify(TObject* Sender, TBaseData* Item, TListNotification Action) {
  TBaseListB<TBaseItem>::DoNotify(Sender, Item, Action);
  ListChanged(this);
}

// ------------------------------------------------------------ registration

void registerItemListClasses() {
  TMorvDataFactory& f = DataFactory();
  if (!f.isRegistered(QStringLiteral("TestCenter"))) f.Register<TBaseItem>(QStringLiteral("TestCenter"));
  if (!f.isRegistered(QStringLiteral("TestCenterList")))
    f.Register<TItemList>(QStringLiteral("TestCenterList"));
  if (!f.isRegistered(QStringLiteral("AGas"))) f.Register<TGasA>(QStringLiteral("AGas"));
}

}  // namespace morv
