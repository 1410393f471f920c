#pragma once
// Item lists: data nodes whose children are the items, with an order, a
// focused item and change notices.
//
// TBaseListB<T> keeps its items as its own children, in list order. An item
// added to the list gets the list as its ParentList and the list's parent
// as its ParentData, so that paths and notices from an item skip the list
// node. TItemList is the list of plain items (TBaseItem) that also tells its
// parent about every addition and deletion (ListChanged).

#include <QString>
#include <cstdint>
#include <functional>
#include <iterator>
#include <utility>

#include "data/node/BaseData.h"
#include "data/node/BaseItem.h"

namespace morv {

class TMatrixItem;

// What happened to an item of a list; lists send their notices by it.
enum class TListNotification : std::uint8_t { lnAdded, lnExtracted, lnDeleted };

enum class TListPossibleMove : std::uint8_t { pmoveUp = 1, pmoveDown = 2, pmoveDelete = 4, pmoveCopy = 8 };

using TListPossibleMoves = TFlagSet<TListPossibleMove>;

// What lists and items need of the class factory and the value loader,
// through the hooks CreateNode and CreateValues (data/Hooks.h); without them
// a list copies no items and an item gets no values from its matrix entry.
class TListServices {
 public:
  static TBaseData* CreateNode(const QString& AName, TMatrixItem* AMaItem);
  static void CreateValues(TBaseData* AData);
  // The same for an item that a load makes for an element of its file and
  // reads right after. While it is made (its AfterCreate and those of the
  // nodes it makes), MakingForRead() is true: content that a new node gets
  // only in place of what a file lacks (the default rows of a list) is
  // left to the read, which makes it when the file has none.
  static TBaseData* CreateNodeForRead(const QString& AName, TMatrixItem* AMaItem);
  static bool MakingForRead();
};

// ------------------------------------------------------------ TBaseListBBase

// The part of TBaseListB<T> that does not depend on the item class.
class TBaseListBBase : public TBaseData, public IDataItemList {
 public:
  TBaseListBBase();
  TBaseListBBase(TBaseData* AParentData, const QString& ANodeName);
  // Marks the list as destroying, then the node goes with its items.
  ~TBaseListBBase() override;
  QString ClassName() const override { return QStringLiteral("TBaseListB"); }

  int GetCount() const { return ChildCount(); }
  int Count() const { return GetCount(); }

  // Whether the last load met items it had no class for in the list's own
  // element; they are kept (KeptXml) and written back after the others.
  bool KeptListItems();

  // ------------------------------------------------------------ items
  // The item at Index; none at or beyond the count; a negative index raises
  // std::out_of_range.
  TBaseData* ItemData(int Index) const;
  TBaseData* FirstData() const { return ChildDatas().First(); }
  TBaseData* LastData() const { return ChildDatas().Last(); }
  int IndexOfData(const TBaseData* Data) const { return ChildDatas().IndexOf(Data); }
  // GetItembyValue(TypeValueName(), AValue) when the list has a type value
  // name; none otherwise.
  TBaseData* ItemDataByType(const QString& AValue) const;
  // The first item, in list order, whose value at the path AValueName reads
  // (GetS) exactly AValueVal; items without that value do not match.
  TBaseData* ItemDataByValue(const QString& AValueName, const QString& AValueVal) const;

  // The node name of items made by CreateItem.
  const QString& ChildNodeName() const { return *FChildNodeName; }
  void SetChildNodeName(const QString& AName) { FChildNodeName = TNameTable::Intern(AName); }
  // The value that tells an item's type ("wqsType", ...); empty when the
  // items have no type.
  const QString& TypeValueName() const { return *FTypeValueName; }
  void SetTypeValueName(const QString& AName) { FTypeValueName = TNameTable::Intern(AName); }
  // The same with a text of the name table (TNameTable::Intern), for a
  // class that sets it on every node it makes.
  void SetTypeValueName(const QString* AInterned) { FTypeValueName = AInterned; }

  // ------------------------------------------------------------ changes
  // Sends the list notice of Action for Item: "&ObsListItemAdded" for an
  // added item, "&ObsListItemDeleted" for an extracted or deleted one,
  // passed up the tree from the list.
  virtual void DoNotify(TObject* Sender, TBaseData* Item, TListNotification Action);
  // Appends AData (taken from its previous holder), links it and notifies;
  // returns its position.
  virtual int Add(TBaseData* AData);
  // With ADest none the same as Add; else at ADest's position, or the one
  // after it when bAfterDest.
  virtual void Insert(TBaseData* AData, TBaseData* ADest, bool bAfterDest);
  // Inserts at AIndex (0 to count; anything else raises std::out_of_range
  // and leaves AData where it was), links it and notifies.
  virtual void Insert(TBaseData* AData, int AIndex);
  // Moves an item; sets the list's own modified flag; no notice. A bad
  // index raises std::out_of_range.
  virtual void Move(int CurIndex, int NewIndex);
  // Deletes and destroys Item; the focus moves to the item after it, else
  // the one before it, else none, unless an observer of the deletion notice
  // (a view, which knows the order shown) focused another item. Nothing for
  // none or a node that is not an item of this list.
  virtual void Delete(TBaseData* Item);
  virtual void DeleteFocused() { Delete(FocusedData()); }
  // Deletes the first item until the list is empty; the focus ends as none.
  void Clear();
  // One place up or down with the notice "&ObsListItemMovedUp" or
  // "&ObsListItemMovedDown"; nothing for none or the first (last) item.
  // Neither sets the modified flag.
  void MoveUp(TBaseData* AData);
  void MoveDown(TBaseData* AData);
  // Empty for none; otherwise delete and copy, up unless the item is the
  // first, down unless it is the last.
  TListPossibleMoves PossibleMoves(const TBaseData* AData) const;

  // ------------------------------------------------------------ focus
  TBaseData* FocusedData() const { return FFocusedData.get(); }
  // Nothing when Value is focused already; else stores it and sends
  // "&ObsListItemFocused" (with the item) and "&ObsListFocusChanged" (with
  // the list), both passed up.
  void SetFocusedData(TBaseData* Value);
  void ResetFocus() override { SetFocusedData(nullptr); }

  // ------------------------------------------------------------ state
  // The own flag or any item's.
  bool GetModified() const override;
  // The own flag and every item's.
  void SetModified(bool Value) override;
  // Copies into Dest, which must be a list of the same class (else
  // EInvalidCast): Dest takes this list's node name and is cleared; then for
  // each item a new node made by the class factory from the item's XML name
  // and this list's matrix entry is filled silently from the item and added
  // to Dest. Items whose name the factory does not know are not copied.
  // Nothing when the list may not be assigned.
  void AssignTo(TBaseData* Dest, TDataNoise ANoise) override;
  void AssignTo_N(TBaseData* Dest, TDataNoise ANoise, const TAssignNameMapRef& ANameMap) override;

  // ------------------------------------------------------------ IDataItemList
  int ItemCount() const override { return GetCount(); }
  TBaseData* ItemAt(int Index) const override;
  int ItemIndex(const TBaseData* AItem) const override { return IndexOfData(AItem); }
  void FocusItem(TBaseData* AItem) override { SetFocusedData(AItem); }
  TBaseData* ItemByType(const QString& AType) const override { return ItemDataByType(AType); }
  void ItemDestroying(TBaseData* AItem) override;

 protected:
  // Dest must be a list of the same class; raises EInvalidCast otherwise.
  virtual bool IsSameListClass(const TBaseData* Dest) const = 0;
  // Appends AData to the children at Index and links it as an item.
  void LinkItem(TBaseData* AData, int Index);
  // The number of items without AData.
  int CountWithout(const TBaseData* AData) const;

 private:
  // LinkItem without the check of Index (which the caller took as valid).
  void LinkItemAt(TBaseData* AData, int Index);
  void CopyItemsTo(TBaseData* Dest, TDataNoise ANoise, const TAssignNameMapRef* ANameMap);

  TWeak<TBaseData> FFocusedData;
  const QString* FChildNodeName;
  const QString* FTypeValueName;
};

// ------------------------------------------------------------ TEnumeratorA

// Walks the items of a list in list order: MoveNext, then Current. Items
// must not be added or removed while a list is walked.
template <class T>
class TEnumeratorA {
 public:
  explicit TEnumeratorA(const TChildList* AList) : FList(AList) {}
  // False when the index is already at or beyond the count; else one step
  // on, true while below the count.
  bool MoveNext() {
    if (FIndex >= FList->Count()) return false;
    ++FIndex;
    return FIndex < FList->Count();
  }
  // The item at the index (std::out_of_range outside the list); EInvalidCast
  // when it is not a T.
  T* GetCurrent() const { return Cast(FList->Items(FIndex)); }
  T* Current() const { return GetCurrent(); }

  static T* Cast(TBaseData* AData) {
    if (!AData) return nullptr;
    T* t = dynamic_cast<T*>(AData);
    if (!t) throw EInvalidCast();
    return t;
  }

 private:
  const TChildList* FList;
  int FIndex = -1;
};

// ---------------------------------------------------------------- TBaseListB

template <class T>
class TBaseListB : public TBaseListBBase {
 public:
  using TBaseListBBase::TBaseListBBase;

  // A new T made with its parameterless constructor, named ChildNodeName()
  // and appended to the list's children with the list as its parent; no
  // notice, no ParentList link.
  T* CreateItem() {
    T* item = new T();
    item->SetNodeName(ChildNodeName());
    AddToChildDatas(item);
    return item;
  }
  // The item at Index as a T; none at or beyond the count; a negative
  // index raises std::out_of_range; EInvalidCast when it is no T.
  T* GetItems(int Index) const { return TEnumeratorA<T>::Cast(ItemData(Index)); }
  T* Items(int Index) const { return GetItems(Index); }
  T* First() const { return TEnumeratorA<T>::Cast(FirstData()); }
  T* Last() const { return TEnumeratorA<T>::Cast(LastData()); }
  T* FocusedItem() const { return dynamic_cast<T*>(FocusedData()); }
  T* GetItembyType(const QString& AValue) const { return dynamic_cast<T*>(ItemDataByType(AValue)); }
  T* GetItembyValue(const QString& AValueName, const QString& AValueVal) const {
    return dynamic_cast<T*>(ItemDataByValue(AValueName, AValueVal));
  }
  TEnumeratorA<T> GetEnumerator() const { return TEnumeratorA<T>(&ChildDatas()); }

  // Range-for over the items as T (EInvalidCast for an item that is no T).
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = T**;
    using reference = T*;
    using inner = decltype(std::declval<const TChildList&>().begin());
    explicit const_iterator(inner i) : FInner(i) {}
    T* operator*() const { return TEnumeratorA<T>::Cast(*FInner); }
    const_iterator& operator++() {
      ++FInner;
      return *this;
    }
    bool operator==(const const_iterator& o) const = default;

   private:
    inner FInner;
  };
  const_iterator begin() const { return const_iterator(ChildDatas().begin()); }
  const_iterator end() const { return const_iterator(ChildDatas().end()); }

 protected:
  bool IsSameListClass(const TBaseData* Dest) const override {
    return dynamic_cast<const TBaseListB<T>*>(Dest) != nullptr;
  }
};

// ----------------------------------------------------------------- TItemList

// The list of plain items: after each notice it tells its parent that the
// list changed (ListChanged), so that additions and deletions climb the
// tree as list changes.
class TItemList : public TBaseListB<TBaseItem> {
 public:
  using TBaseListB<TBaseItem>::TBaseListB;
  QString ClassName() const override { return QStringLiteral("TItemList"); }
  void DoNotify(TObject* Sender, TBaseData* Item, TListNotification Action) override;
};

// Registers the list classes of the common data in the class factory:
// "TestCenter" TBaseItem, "TestCenterList" TItemList, "AGas" TGasA.
// Registering twice changes nothing.
void registerItemListClasses();

}  // namespace morv
