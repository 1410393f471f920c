// The values a node makes on first use: the template of its catalogue
// slots still to be made, the texts a read kept for them, and making them
// when they are asked for. Apart from BaseData.cpp, which holds the node's
// structure, names, look-ups and observers: a load runs these for every
// node it reads, and they change together with the readers that fill them.

#include <QByteArray>
#include <QtGlobal>
#include <algorithm>
#include <utility>
#include <vector>

#include "data/node/BaseData.h"
#include "data/node/ValueData.h"

namespace morv {

void TBaseData::SetPendingChildren(const std::shared_ptr<const TLazyChildSlots>& ASlots, const std::uint64_t* ABits,
                                   std::size_t AWords, int ACount, bool AHasDefaults) {
  Q_ASSERT(!ASlots || (static_cast<std::size_t>(ASlots->SlotCount()) + 63) / 64 == AWords);
  Q_ASSERT(!ASlots || ASlots->HasDefaults() == AHasDefaults);
  if (!ASlots || ACount == 0) return;
  TPending& pending = FExtra ? FExtra->pending : Extra().pending;
  if (pending.Active() || pending.InArray()) pending.Reset();
  pending.slotTemplate = ASlots;
  pending.TakeBits(ABits, AWords);
  pending.count = ACount;
  pending.defaultsChanged = AHasDefaults;
}

const TLazyChildSlots* TBaseData::PendingSlots() const {
  return FExtra ? FExtra->pending.slotTemplate.get() : nullptr;
}

int TBaseData::UnmadeSlotOf(const QString* AName) const {
  const TLazyChildSlots* lazy = AName ? PendingSlots() : nullptr;
  const int slot = lazy ? lazy->SlotOfName(AName) : -1;
  return slot >= 0 && isSlotUnmade(slot) ? slot : -1;
}

bool TBaseData::isSlotPending(int ASlot) const {
  // still to be made and holding nothing: no kept text, no default, no
  // link (a text slot without element: a value never saved holds its
  // default or what its link follows)
  if (!isSlotUnmade(ASlot)) return false;
  const TPending& pending = FExtra->pending;
  if (pending.hasTexts && pending.Text(ASlot)) return false;
  const TLazyChildSlots::TTextSlot* textSlot = pending.slotTemplate->TextSlot(ASlot);
  return !textSlot || (textSlot->element && !textSlot->defaultText);
}

std::uintptr_t TBaseData::PendingWord(int ASlot) const {
  if (!isSlotUnmade(ASlot)) return 0;
  const TPending& pending = FExtra->pending;
  if (pending.hasTexts && pending.Text(ASlot)) return pending.Text(ASlot);
  // a value never saved (no element) writes nothing, its default neither
  const TLazyChildSlots::TTextSlot* textSlot = pending.slotTemplate->TextSlot(ASlot);
  return textSlot && textSlot->element && textSlot->defaultText ? TValueData::kDefaultTextWord : 0;
}

void TBaseData::TPending::AddTexts(size_t ASlots) {
  if (hasTexts) return;
  std::uint64_t* array = TNodePartAllocator<std::uint64_t>().allocate(words + ASlots);
  for (size_t w = 0; w < words; ++w) array[w] = Word(w);
  for (size_t i = 0; i < ASlots; ++i) array[words + i] = 0;
  if (words > 1) TNodePartAllocator<std::uint64_t>().deallocate(FMany, words);
  FMany = array;
  hasTexts = true;
}

void TBaseData::TPending::ReleaseWords() {
  if (hasTexts) {
    const size_t slotCount = static_cast<size_t>(slotTemplate->SlotCount());
    for (size_t i = 0; i < slotCount; ++i) TValueData::ReleaseTextWord(Text(static_cast<int>(i)));
    TNodePartAllocator<std::uint64_t>().deallocate(FMany, words + slotCount);
  } else if (words > 1) {
    TNodePartAllocator<std::uint64_t>().deallocate(FMany, words);
  }
  hasTexts = false;
  FOne = 0;
  words = 0;
}

void TBaseData::KeepPendingTexts(const TKeptText* ATexts, std::size_t ACount) {
  if (ACount == 0) return;
  // one look at the record for the element's texts: a load keeps thousands
  TPending& pending = FExtra->pending;
  std::uintptr_t* texts = pending.hasTexts ? &pending.Text(0) : nullptr;
  for (const TKeptText* t = ATexts; t != ATexts + ACount; ++t) {
    Q_ASSERT(isSlotUnmade(t->slot) && pending.slotTemplate->TextSlot(t->slot) &&
             pending.slotTemplate->TextSlot(t->slot)->element);
    if (!t->word && !(texts && texts[t->slot])) continue;
    if (!texts) {
      pending.AddTexts(static_cast<size_t>(pending.slotTemplate->SlotCount()));
      texts = &pending.Text(0);
    }
    if (const std::uintptr_t old = std::exchange(texts[t->slot], t->word)) TValueData::ReleaseTextWord(old);
  }
}

std::optional<QString> TBaseData::StoredTextOf(const QString& AName) const {
  const TPending* pending = FExtra && FExtra->pending.Active() ? &FExtra->pending : nullptr;
  if (!pending) return std::nullopt;
  const QString* name = TNameTable::Find(AName);
  return StoredTextOfSlot(name ? pending->slotTemplate->SlotOfName(name) : -1);
}

std::optional<QString> TBaseData::StoredTextOfSlot(int ASlot) const {
  const TPending* pending = FExtra && FExtra->pending.Active() ? &FExtra->pending : nullptr;
  if (!pending || !pending->Has(ASlot)) return std::nullopt;
  const TLazyChildSlots::TTextSlot* textSlot = pending->slotTemplate->TextSlot(ASlot);
  if (!pending->hasTexts || !pending->Text(ASlot)) {
    if (!textSlot) return QString();
    if (textSlot->defaultText) return *textSlot->defaultText;
    // a linked value never saved: only the value made knows what it holds
    return textSlot->element ? std::optional<QString>(QString()) : std::nullopt;
  }
  return TValueData::TextOfWord(pending->Text(ASlot), static_cast<TValueTypeEnum>(textSlot ? textSlot->type : 0));
}

std::optional<TBaseData::TUnmadeValue> TBaseData::Unmade(const QString* AName) const {
  const int slot = UnmadeSlotOf(AName);
  if (slot < 0) return std::nullopt;
  const TPending& pending = FExtra->pending;
  TUnmadeValue unmade;
  unmade.keptText = pending.hasTexts && pending.Text(slot);
  unmade.link = pending.slotTemplate->LinkOf(slot);
  if (const TLazyChildSlots::TTextSlot* textSlot = pending.slotTemplate->TextSlot(slot)) {
    unmade.saved = textSlot->element != nullptr;
    unmade.defaultText = textSlot->defaultText;
  }
  return unmade;
}

std::optional<bool> TBaseData::StoredTextIs(const QString* AName, const QString& AText) const {
  const std::optional<TUnmadeValue> unmade = Unmade(AName);
  if (!unmade) return std::nullopt;
  if (unmade->keptText) {
    const std::uintptr_t word = PendingText(UnmadeSlotOf(AName));
    std::size_t size = 0;
    if (const char* bytes = TValueData::TextWordBytes(word, size))
      return AText == QLatin1String(bytes, static_cast<qsizetype>(size));
    if (const QString* box = TValueData::TextWordBox(word)) return *box == AText;
    return TValueData::TextOfWord(word) == AText;
  }
  if (unmade->isEmpty()) return AText.isEmpty();
  return std::nullopt;
}

bool TBaseData::KeepStoredText(const QString* AName, const QString& AText) {
  const int slot = UnmadeSlotOf(AName);
  if (slot < 0) return false;
  const TLazyChildSlots::TTextSlot* textSlot = FExtra->pending.slotTemplate->TextSlot(slot);
  if (!textSlot || !textSlot->element || textSlot->defaultText || textSlot->writesUnits ||
      textSlot->type != static_cast<std::uint8_t>(TValueTypeEnum::vtString))
    return false;
  std::uintptr_t word = 0;
  if (!AText.isEmpty()) {
    for (const QChar c : AText)
      if (c.unicode() >= 0x80) return false;
    const QByteArray bytes = AText.toLatin1();
    word = TValueData::FileTextWord(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (!word) return false;
  }
  const TKeptText kept{slot, word};
  KeepPendingTexts(&kept, 1);
  return true;
}

TBaseData* TBaseData::MakePendingSlot(int ASlot) {
  if (!FExtra || !FExtra->pending.Active() || !FExtra->pending.Has(ASlot)) return nullptr;
  TPending& pending = FExtra->pending;
  pending.Clear(ASlot);
  --pending.count;
  // the file's text kept for the value goes with it
  std::uintptr_t text = 0;
  if (pending.hasTexts) std::swap(text, pending.Text(ASlot));
  // made at the end of the children: put into catalogue order before
  // anyone walks them in a row, unless the last child is of an earlier
  // slot (then no child of a later slot, nor one the class added, is there)
  if (!pending.unsorted && !FExtra->children.isEmpty()) {
    const int last = pending.slotTemplate->SlotOfName(FExtra->children.Last()->FName);
    pending.unsorted = last < 0 || last > ASlot;
  }
  // kept: making the child may make the others and drop the record
  const std::shared_ptr<const TLazyChildSlots> slotTemplate = pending.slotTemplate;
  const bool defaultsChanged = pending.defaultsChanged;
  TBaseData* made = slotTemplate->MakeSlot(this, ASlot);
  if (made) PendingChildMade(made);
  TValueData* value = made ? made->AsValue() : nullptr;
  if (text) {
    if (value) {
      value->AdoptTextWord(text);
    } else {
      TValueData::ReleaseTextWord(text);
    }
  }
  // a field with a default got it silently (TTextSlot::defaultText): changed
  // as the value made at once with it is until the node's flags are cleared
  if (const TLazyChildSlots::TTextSlot* textSlot = value ? slotTemplate->TextSlot(ASlot) : nullptr;
      textSlot && textSlot->defaultText)
    value->SetModified(defaultsChanged);
  if (FExtra->pending.Active() && FExtra->pending.count == 0) {
    SortMadeChildren();
    FExtra->pending.Reset();
  }
  return made;
}

void TBaseData::MakePendingChildren() const {
  auto* self = const_cast<TBaseData*>(this);
  while (FExtra && FExtra->pending.Active()) {
    const TPending& pending = FExtra->pending;
    int slot = -1;
    for (size_t w = 0; w < pending.words && slot < 0; ++w)
      if (pending.Word(w)) slot = static_cast<int>(w * 64) + std::countr_zero(pending.Word(w));
    if (slot < 0) {
      SortMadeChildren();
      FExtra->pending.Reset();
      return;
    }
    self->MakePendingSlot(slot);
  }
}

TBaseData* TBaseData::MakePendingNamed(const QString* AName) const {
  const TPending* pending = FExtra && FExtra->pending.Active() ? &FExtra->pending : nullptr;
  if (!pending) return nullptr;
  const int slot = pending->slotTemplate->SlotOfName(AName);
  return pending->Has(slot) ? const_cast<TBaseData*>(this)->MakePendingSlot(slot) : nullptr;
}

TBaseData* TBaseData::MakePendingNamed(const QString& AName) const {
  if (!FExtra || !FExtra->pending.Active()) return nullptr;
  // slot names are in the name table: a name it doesn't hold is no slot's
  const QString* name = TNameTable::Find(AName);
  return name ? MakePendingNamed(name) : nullptr;
}

void TBaseData::SortMadeChildren() const {
  TPending* pending = FExtra && FExtra->pending.Active() ? &FExtra->pending : nullptr;
  if (!pending || !pending->unsorted) return;
  pending->unsorted = false;
  // A child of a slot goes to its slot's place; the others (made by the
  // node's class, added later) keep their order after them, as they came
  // after the catalogue's values when every value was made at once. Two of
  // one name keep their order.
  const TLazyChildSlots& slotTemplate = *pending->slotTemplate;
  const auto sortList = [&slotTemplate](TNodeArray<TBaseData*>& AList) {
    std::vector<std::pair<std::int64_t, TBaseData*>> keyed;
    keyed.reserve(AList.size());
    std::int64_t later = slotTemplate.SlotCount(), position = 0;
    for (TBaseData* node : AList) {
      const int slot = slotTemplate.SlotOfName(node->FName);
      keyed.emplace_back(((slot >= 0 ? slot : later++) << 32) | position++, node);
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) AList[i] = keyed[i].second;
  };
  sortList(FExtra->children.FNodes);
  sortList(FExtra->values.FNodes);
}

}  // namespace morv
