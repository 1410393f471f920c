#include "data/node/SelDatas.h"

#include <algorithm>
#include <stdexcept>

#include "data/node/BaseItem.h"

namespace morv {

TSelectionList::TSelectionList(TBaseData* AOwner) : FOwner(AOwner) {}

TSelectionList::~TSelectionList() = default;

void TSelectionList::Purge() const {
  std::erase_if(FItems, [](const TWeak<TBaseItem>& w) { return !w; });
}

int TSelectionList::Count() const {
  Purge();
  return static_cast<int>(FItems.size());
}

TBaseItem* TSelectionList::Items(int Index) const {
  Purge();
  if (Index < 0 || Index >= static_cast<int>(FItems.size()))
    throw std::out_of_range("TSelectionList: index out of range");
  return FItems[static_cast<size_t>(Index)].get();
}

void TSelectionList::Add(TBaseItem* AItem) {
  if (!AItem || Contains(AItem)) return;
  FItems.emplace_back(AItem);
}

bool TSelectionList::Remove(const TBaseItem* AItem) {
  const int idx = IndexOf(AItem);
  if (idx < 0) return false;
  FItems.erase(FItems.begin() + idx);
  return true;
}

int TSelectionList::IndexOf(const TBaseItem* AItem) const {
  if (!AItem) return -1;
  Purge();
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].get() == AItem) return static_cast<int>(i);
  return -1;
}

void TSelectionList::Clear() { FItems.clear(); }

std::vector<TBaseItem*> TSelectionList::ToVector() const {
  Purge();
  std::vector<TBaseItem*> result;
  result.reserve(FItems.size());
  for (const auto& w : FItems) result.push_back(w.get());
  return result;
}

void TSelectionList::EndUpdate() {
  if (FUpdateCount > 0) --FUpdateCount;
  if (FUpdateCount == 0) Changed();
}

void TSelectionList::Changed() {
  UpdatePropertyData();
  Notify(QStringLiteral("&ObsSelDatasChanged"), this);
}

void TSelectionList::UpdatePropertyData() {
  FSinglePropertyData = Count() == 1 ? First() : nullptr;
  Notify(QStringLiteral("&ObsPropertyDataChanged"), this);
}

void TSelectionList::SelectData(TBaseItem* AData) {
  BeginUpdate();
  Clear();
  Notify(QStringLiteral("&ObsClearSelection"), nullptr);
  if (AData) Add(AData);
  EndUpdate();
  SetFocusedData(AData);
}

TBaseItem* TSelectionList::FocusedData() const { return FFocusedData.get(); }

void TSelectionList::SetFocusedData(TBaseItem* Value) {
  if (FFocusedData.get() == Value) return;
  FFocusedData = Value;
  if (auto* owner = dynamic_cast<TBaseItem*>(FOwner.get()))
    owner->NotifyTaskObservers(QStringLiteral("&ObsListItemFocused"), Value, false);
}

TBaseItem* TSelectionList::SinglePropertyData() const { return FSinglePropertyData.get(); }

TBaseItem* TSelectionList::First() const {
  Purge();
  return FItems.empty() ? nullptr : FItems.front().get();
}

TSelectionKind TSelectionList::GetSelectionKind() const {
  const TBaseItem* first = First();
  if (!first) return TSelectionKind::skNone;
  if (first->GetDataName() == u"Welder") return TSelectionKind::skWelder;
  if (first->GetDataName() == u"Qualification") return TSelectionKind::skQuali;
  return TSelectionKind::skNone;
}

void TSelectionList::Notify(const QString& ATask, TObject* AObj) {
  if (TBaseData* owner = FOwner.get()) owner->NotifyTaskObservers(ATask, AObj, false);
}

}  // namespace morv
