#pragma once
// The older item list, used by the cost calculation and the PQR register:
// it keeps its items in an ordered view beside the node's children.
//
// Every item in the ordered view is owned by the list: items made by the
// list are its children from the start, and an item handed to Add(Data) is
// taken into the list's children (out of its previous holder). Items made
// by CreateItem are children but join the ordered view only through
// Add(Data). An item's ParentList is the list, its ParentData the list's
// parent.

#include <QString>
#include <functional>

#include "data/node/BaseData.h"
#include "data/node/ItemList.h"

namespace morv {

class TBaseList : public TBaseData, public IDataItemList {
 public:
  // The item class: its constructor with owner and node name.
  using TItemClass = std::function<TBaseData*(TBaseData* AOwner, const QString& ANodeName)>;

  template <class C>
  static TItemClass ClassOf() {
    return [](TBaseData* AOwner, const QString& ANodeName) -> TBaseData* { return new C(AOwner, ANodeName); };
  }

  TBaseList(TBaseData* AOwner, const QString& ANodeName, TItemClass AChildClass,
            const QString& AChildNodeName);
  // Marks the list as destroying; the items go with the node's children.
  ~TBaseList() override;
  QString ClassName() const override { return QStringLiteral("TBaseList"); }

  // ------------------------------------------------------------ items
  // A new item of the item class, a child of the list node, linked as an
  // item; not in the ordered view.
  TBaseData* CreateItem();
  // A new item (as CreateItem) added with Add(Data).
  virtual TBaseData* Add();
  // The same, then the task notice named AWhat with the new item, passed up.
  virtual TBaseData* Add(const QString& AWhat);
  // Links Data as an item, appends it to the ordered view (notice
  // "&ObsListItemAdded"); returns its position.
  virtual int Add(TBaseData* Data);
  // Takes Item out of the ordered view ("&ObsListItemDeleted"), sets the
  // own modified flag, moves the focus (to the next item with bFocusNext;
  // to none when Item was focused and bFocusNext is off; a focus that an
  // observer of the notice moved to another item stays) and destroys
  // the item. Nothing for none or a node
  // that is no item of the list.
  virtual void Delete(TBaseData* Item, bool bFocusNext);
  // Delete(first item, false) until the list is empty.
  void Clear();
  // Moves the item at CurIndex of the ordered view to NewIndex (the order
  // it is saved in); std::out_of_range for a bad index.
  void MoveItem(int CurIndex, int NewIndex) { FList.Move(CurIndex, NewIndex); }

  // The item at Index; std::out_of_range outside the list.
  TBaseData* GetItems(int Index) const { return FList.Items(Index); }
  TBaseData* Items(int Index) const { return GetItems(Index); }
  int GetCount() const { return FList.Count(); }
  int Count() const { return GetCount(); }
  int IndexOfData(const TBaseData* Data) const { return FList.IndexOf(Data); }
  // The item after Data, else the one before it, else none (none for none).
  TBaseData* GetNextActItem(const TBaseData* Data) const;
  const TDataList& List() const { return FList; }
  auto begin() const { return FList.begin(); }
  auto end() const { return FList.end(); }

  const QString& ChildNodeName() const { return *FChildNodeName; }

  // ------------------------------------------------------------ focus
  TBaseData* FocusedData() const { return FFocusedData.get(); }
  // Nothing when unchanged; else stores Value and sends
  // "&ObsListItemFocused" with the item, passed up.
  void SetFocusedData(TBaseData* Value);
  void ResetFocus() override { SetFocusedData(nullptr); }

  // ------------------------------------------------------------ state
  bool GetModified() const override;
  void SetModified(bool Value) override;
  // Copies into Dest, which must be an older list (else EInvalidCast): Dest
  // takes this list's node name and is cleared, then Dest.Add makes a new
  // item for every item, filled silently from it. Nothing when the list may
  // not be assigned.
  void AssignTo(TBaseData* Dest, TDataNoise ANoise) override;
  void AssignTo_N(TBaseData* Dest, TDataNoise ANoise, const TAssignNameMapRef& ANameMap) override;

  // ------------------------------------------------------------ IDataItemList
  int ItemCount() const override { return GetCount(); }
  TBaseData* ItemAt(int Index) const override;
  int ItemIndex(const TBaseData* AItem) const override { return IndexOfData(AItem); }
  void FocusItem(TBaseData* AItem) override { SetFocusedData(AItem); }
  TBaseData* ItemByType(const QString&) const override { return nullptr; }
  void ItemDestroying(TBaseData* AItem) override;

  // Sends the list notice of Action for Item, passed up the tree.
  virtual void DoNotify(TObject* Sender, TBaseData* Item, TListNotification Action);

 private:
  // Appends a child of the list to the ordered view, links and announces it.
  int Append(TBaseData* Data);
  void CopyItemsTo(TBaseData* Dest, TDataNoise ANoise, const TAssignNameMapRef* ANameMap);

  TWeak<TBaseData> FFocusedData;
  TDataList FList;
  TItemClass FChildClass;
  const QString* FChildNodeName;
};

}  // namespace morv
