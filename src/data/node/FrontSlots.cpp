// A class that makes some children itself and writes them first (a WPS
// pass its filler, the filler its own designations) while its catalogue
// values wait for first use: the node's values go by a template that is
// its entry's with the class's children in front, so that the values made
// later are put behind them (TBaseData::MoveToFrontLeavingUnmade).

#include <algorithm>
#include <memory>
#include <vector>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/EntryCache.h"
#include "data/node/BaseData.h"

namespace morv {

namespace {

// The entry's own template with the front names first. A front name that
// is no slot of the entry is a slot that never waits (the class made it).
class TFrontSlots final : public TLazyChildSlots {
 public:
  TFrontSlots(std::shared_ptr<const TLazyEntrySlots> AEntry, std::vector<const QString*> AFront)
      : FEntry(std::move(AEntry)), FFront(std::move(AFront)) {
    const int entrySlots = FEntry->SlotCount();
    FToOwn.assign(static_cast<size_t>(entrySlots), -1);
    for (const QString* name : FFront) {
      const int inner = FEntry->SlotOfName(name);
      if (inner >= 0) FToOwn[static_cast<size_t>(inner)] = static_cast<int>(FToEntry.size());
      FToEntry.push_back(inner);
    }
    for (int i = 0; i < entrySlots; ++i)
      if (FToOwn[static_cast<size_t>(i)] < 0) {
        FToOwn[static_cast<size_t>(i)] = static_cast<int>(FToEntry.size());
        FToEntry.push_back(i);
      }
  }
  const TLazyEntrySlots* Entry() const { return FEntry.get(); }
  const std::vector<const QString*>& Front() const { return FFront; }
  // The entry's slot of ASlot; -1 for a slot of the class.
  int EntrySlot(int ASlot) const {
    return ASlot >= 0 && ASlot < SlotCount() ? FToEntry[static_cast<size_t>(ASlot)] : -1;
  }
  int OwnSlot(int AEntrySlot) const {
    return AEntrySlot >= 0 && AEntrySlot < FEntry->SlotCount() ? FToOwn[static_cast<size_t>(AEntrySlot)] : -1;
  }
  int SlotCount() const override { return static_cast<int>(FToEntry.size()); }
  const QString* SlotName(int ASlot) const override {
    const int inner = EntrySlot(ASlot);
    return inner >= 0 ? FEntry->SlotName(inner) : FFront[static_cast<size_t>(ASlot)];
  }
  int SlotOfName(const QString* AName) const override {
    if (const int inner = FEntry->SlotOfName(AName); inner >= 0) return OwnSlot(inner);
    for (size_t i = 0; i < FFront.size(); ++i)
      if (FFront[i] == AName) return static_cast<int>(i);
    return -1;
  }
  TBaseData* MakeSlot(TBaseData* AParent, int ASlot) const override {
    const int inner = EntrySlot(ASlot);
    return inner >= 0 ? FEntry->MakeSlot(AParent, inner) : nullptr;
  }
  int SlotOfElement(const char* AName) const override { return OwnSlot(FEntry->SlotOfElement(AName)); }
  int SlotOfElementHash(const char* AName, std::uint32_t AHash) const override {
    return OwnSlot(FEntry->SlotOfElementHash(AName, AHash));
  }
  const TTextSlot* TextSlot(int ASlot) const override {
    const int inner = EntrySlot(ASlot);
    return inner >= 0 ? FEntry->TextSlot(inner) : nullptr;
  }
  // the entry's defaults are written for the values still to make as for
  // those of any other node of the entry
  bool HasDefaults() const override { return FEntry->HasDefaults(); }
  const QString* LinkOf(int ASlot) const override { return FEntry->LinkOf(EntrySlot(ASlot)); }

 private:
  std::shared_ptr<const TLazyEntrySlots> FEntry;
  std::vector<const QString*> FFront;
  std::vector<int> FToEntry;  // per own slot
  std::vector<int> FToOwn;    // per slot of the entry
};

// The front template of AData's values still to make for AFront, made once
// per entry template and front (the last few kept); none when the node
// waits for no value or its template is not its entry's.
std::shared_ptr<const TFrontSlots> FrontSlotsOf(const TBaseData* AData, const std::vector<const QString*>& AFront) {
  const TLazyChildSlots* pending = AData->PendingSlots();
  if (!pending) return nullptr;
  static auto& kept = *new std::vector<std::shared_ptr<const TFrontSlots>>;
  for (const auto& front : kept)
    if (front->Entry() == pending && front->Front() == AFront) return front;
  std::shared_ptr<const TLazyEntrySlots> entry = AData->MaItem() ? EntryLazySlots(*AData->MaItem()) : nullptr;
  if (!entry || entry.get() != pending) return nullptr;
  // a catalogue changed: the fronts of its old templates are never asked again
  if (kept.size() >= 8) kept.erase(kept.begin());
  kept.push_back(std::make_shared<const TFrontSlots>(std::move(entry), AFront));
  return kept.back();
}

}  // namespace

bool TBaseData::WaitsByItsEntry() const {
  const TLazyChildSlots* pending = PendingSlots();
  return pending && MaItem() && EntryLazySlots(*MaItem()).get() == pending;
}

void TBaseData::MoveToFrontLeavingUnmade(const std::vector<const QString*>& AFrontNames,
                                         const std::vector<TBaseData*>& AMade) {
  const std::shared_ptr<const TFrontSlots> front = FrontSlotsOf(this, AFrontNames);
  if (!front) {
    // a template unknown here: everything now
    MakePendingChildren();
    MoveToFront(AMade);
    return;
  }
  // the entry's slots the node still waits for, by the front template's
  // slots; a front slot the class made waits for nothing
  const auto madeByClass = [&AMade](const QString* AName) {
    return std::any_of(AMade.begin(), AMade.end(), [AName](const TBaseData* n) { return &n->GetDataName() == AName; });
  };
  const size_t words = (static_cast<size_t>(front->SlotCount()) + 63) / 64;
  std::vector<std::uint64_t> bits(words, 0);
  int count = 0;
  for (int inner = 0; inner < front->Entry()->SlotCount(); ++inner) {
    if (!isSlotUnmade(inner)) continue;
    const auto own = static_cast<size_t>(front->OwnSlot(inner));
    if (own < AFrontNames.size() && madeByClass(AFrontNames[own])) continue;
    bits[own / 64] |= std::uint64_t{1} << (own % 64);
    ++count;
  }
  MoveToFront(AMade);
  SetPendingChildren(front, bits.data(), words, count, front->HasDefaults());
}

bool TBaseData::CompleteFromEntry(TBaseData* AChild) {
  const TLazyChildSlots* pending = PendingSlots();
  const TLazyEntrySlots* entry = dynamic_cast<const TLazyEntrySlots*>(pending);
  if (const auto* front = dynamic_cast<const TFrontSlots*>(pending)) entry = front->Entry();
  const int slot = entry && AChild ? entry->SlotOfName(&AChild->GetDataName()) : -1;
  if (slot < 0) return false;
  TDataCreater().CreateFromSlot(this, entry->Slots()[static_cast<size_t>(slot)]);
  return true;
}

}  // namespace morv
