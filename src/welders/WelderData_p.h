#pragma once
// Steps the welder records and the register root share: values that the
// catalogue does not declare (computed ones, the exam rows' columns) are made
// on first use and never saved, and texts are read without a null check at
// every call.

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "data/node/BaseData.h"
#include "data/node/DataUtils.h"
#include "data/node/NameTable.h"
#include "data/node/ValueData.h"

namespace morv::welderdetail {

// The value AName of AData, made (not saved, without a catalogue entry)
// when the catalogue has none: computed values must exist to be read.
inline TValueData* EnsureValue(TBaseData* AData, const QString& AName, TValueTypeEnum AType) {
  TValueData* v = AData->ValueD(AName);
  if (!v) {
    v = new TValueData(AData, AName);
    v->SetVType(AType);
    v->SetXMLSave(false);
    AData->AddToValueList(v);
  }
  return v;
}

// The same for a name of the name table (TNameTable::Intern): the value is
// found (or made from its slot) by that text, without parsing a path; a
// value with a link goes the path's way, which follows the link.
inline TValueData* EnsureValue(TBaseData* AData, const QString* AInterned, TValueTypeEnum AType) {
  if (TValueData* v = AData->SharedValueD(AInterned)) return v;
  return EnsureValue(AData, *AInterned, AType);
}

// The names of a table of entries with a member "name" (Latin-1), as texts
// of the name table, in the table's order.
template <class T, std::size_t N>
std::array<const QString*, N> InternedNames(const T (&ATable)[N]) {
  std::array<const QString*, N> names{};
  for (std::size_t i = 0; i < N; ++i) names[i] = TNameTable::Intern(QString::fromLatin1(ATable[i].name));
  return names;
}

// Whether the catalogue value AName of AData is still to be made: a class
// that binds such a value binds it when it is made (PendingChildMade).
// AInterned is a text of the name table (TNameTable::Intern): no look-up of
// the name, which the wiring of every new node asks for a dozen names.
inline bool IsPendingInterned(const TBaseData* AData, const QString* AInterned) {
  if (!AData->HasPendingChildren()) return false;
  const TLazyChildSlots* lazySlots = AData->PendingSlots();
  return lazySlots && AData->isSlotPending(lazySlots->SlotOfName(AInterned));
}
inline bool IsPendingNamed(const TBaseData* AData, const QString& AName) {
  const TLazyChildSlots* lazySlots = AData->PendingSlots();
  if (!lazySlots) return false;
  // slot names are in the name table
  const QString* name = TNameTable::Find(AName);
  return name && AData->isSlotPending(lazySlots->SlotOfName(name));
}

// For a node a load made and read: the value AInterned (a text of the name
// table) gets ADefault, silently, when the file left it empty, as it keeps
// the text a node set up before the read was given. A text the node keeps
// for a value not made yet is the file's: the value is not made for it.
inline void DefaultAfterRead(TBaseData* AData, const QString* AInterned, const QString& ADefault) {
  if (AData->HasPendingTexts())
    if (const TLazyChildSlots* lazySlots = AData->PendingSlots()) {
      const int slot = lazySlots->SlotOfName(AInterned);
      if (slot >= 0 && AData->PendingText(slot) != 0) return;
    }
  TValueData* v = EnsureValue(AData, AInterned, TValueTypeEnum::vtString);
  if (v->GetS().isEmpty()) v->SetSilent(ADefault);
}

// Whether the text word AWord (not zero) a node keeps for a value of type
// AType holds AText, compared where it lies, without a string made of it.
inline bool WordTextIs(std::uintptr_t AWord, const QString& AText, TValueTypeEnum AType = TValueTypeEnum::vtString) {
  std::size_t size = 0;
  if (const char* bytes = TValueData::TextWordBytes(AWord, size))
    return AText == QLatin1String(bytes, static_cast<qsizetype>(size));
  if (const QString* box = TValueData::TextWordBox(AWord)) return *box == AText;
  return TValueData::TextOfWord(AWord, AType) == AText;
}

// Whether the stored text of the catalogue value AInterned (a text of the
// name table) of AData equals AText while the value is still to be made:
// the file's text the node keeps is compared where it lies, without a
// string made of it (not for a memo, whose file text differs from its
// own). None once the value is made (ask the value).
inline std::optional<bool> PendingTextIs(const TBaseData* AData, const QString* AInterned, const QString& AText) {
  const TLazyChildSlots* lazySlots = AData->HasPendingChildren() ? AData->PendingSlots() : nullptr;
  const int slot = lazySlots ? lazySlots->SlotOfName(AInterned) : -1;
  if (slot < 0) return std::nullopt;
  if (const std::uintptr_t word = AData->PendingText(slot)) return WordTextIs(word, AText);
  if (AData->isSlotPending(slot)) return AText.isEmpty();
  return std::nullopt;
}

// The text of the value AName of AData; empty without node or value.
inline QString TextOf(const TBaseData* AData, const QString& AName) {
  const TValueData* v = AData ? AData->ValueD(AName) : nullptr;
  return v ? v->GetS() : QString();
}

}  // namespace morv::welderdetail
