#pragma once
// The selection of a view: which items are selected, which one has the
// focus, and whose properties are shown when exactly one is selected.
//
// A selection list belongs to a node (the welder register keeps the one of
// the welder tree) and tells that node's observers when it changes, so every
// form that shows the node follows the selection. The list holds its items
// weakly: an item that is destroyed drops out of the selection, the focus and
// the property item on its own.
//
// Notices, sent by the owner to its own observers with the list as object:
// "&ObsClearSelection" (no object) when SelectData empties the list,
// "&ObsPropertyDataChanged" and then "&ObsSelDatasChanged" when the
// outermost EndUpdate ends; "&ObsListItemFocused" with the item when the
// focus moves and the owner is an item.

#include <QString>
#include <cstdint>
#include <vector>

#include "framework/Object.h"

namespace morv {

class TBaseData;
class TBaseItem;
class TSelectionList;

// What the first selected item is.
enum class TSelectionKind : std::uint8_t { skNone, skWelder, skQuali };

// A node that carries a selection (the welder register).
class ISelDatas {
 public:
  virtual ~ISelDatas() = default;
  virtual TSelectionList* GetSelDatas() = 0;
};

class TSelectionList : public TObject {
 public:
  // An empty list whose notices go to AOwner's observers (AOwner may be
  // none: then nothing is told). The owner must outlive the list.
  explicit TSelectionList(TBaseData* AOwner);
  ~TSelectionList() override;
  TSelectionList(const TSelectionList&) = delete;
  TSelectionList& operator=(const TSelectionList&) = delete;

  // --- the list (items that died are gone)
  int Count() const;
  // The item at Index; raises std::out_of_range outside the list.
  TBaseItem* Items(int Index) const;
  TBaseItem* operator[](int Index) const { return Items(Index); }
  // Appends AItem unless it is none or selected already.
  void Add(TBaseItem* AItem);
  // Takes AItem out of the selection; false when it was not selected.
  bool Remove(const TBaseItem* AItem);
  int IndexOf(const TBaseItem* AItem) const;
  bool Contains(const TBaseItem* AItem) const { return IndexOf(AItem) >= 0; }
  // Empties the list (no notice; see SelectData).
  void Clear();
  // The items in selection order.
  std::vector<TBaseItem*> ToVector() const;

  // --- updates
  void BeginUpdate() { ++FUpdateCount; }
  // Never below 0; when the count is 0 afterwards, Changed.
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }
  // UpdatePropertyData, then the owner's "&ObsSelDatasChanged".
  void Changed();
  // The property item becomes the only item (none unless exactly one is
  // selected); then the owner's "&ObsPropertyDataChanged".
  void UpdatePropertyData();

  // --- selection and focus
  // Selects AData alone (none: nothing), sending "&ObsClearSelection" on
  // the way, and gives it the focus.
  void SelectData(TBaseItem* AData);
  TBaseItem* FocusedData() const;
  // Moves the focus; nothing when Value has it already. With an item as
  // owner the owner sends "&ObsListItemFocused" with Value.
  void SetFocusedData(TBaseItem* Value);
  TBaseItem* SinglePropertyData() const;

  // --- questions
  TBaseItem* First() const;
  bool GetisEmpty() const { return Count() == 0; }
  bool isEmpty() const { return GetisEmpty(); }
  bool GetMultiSelect() const { return Count() > 1; }
  // skWelder when the first item's data name is "Welder", skQuali for
  // "Qualification", else skNone.
  TSelectionKind GetSelectionKind() const;

 private:
  // Drops the entries whose item died.
  void Purge() const;
  void Notify(const QString& ATask, TObject* AObj);

  mutable std::vector<TWeak<TBaseItem>> FItems;
  int FUpdateCount = 0;
  TWeak<TBaseItem> FFocusedData;
  TWeak<TBaseItem> FSinglePropertyData;
  TWeak<TBaseData> FOwner;
};

}  // namespace morv
