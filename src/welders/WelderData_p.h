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

// Whether the catalogue value AName of AData is still to be made and
// empty: a class that binds such a value binds it when it is made
// (PendingChildMade). AInterned is a text of the name table
// (TNameTable::Intern): no look-up of the name.
inline bool IsPendingInterned(const TBaseData* AData, const QString* AInterned) {
  return AData->isUnmadeEmpty(AInterned);
}

// For a node a load made and read: the value AInterned (a text of the name
// table) gets ADefault, silently, when the file left it empty, as it keeps
// the text a node set up before the read was given. A text the node keeps
// for a value not made yet is the file's: the value is not made for it.
inline void DefaultAfterRead(TBaseData* AData, const QString* AInterned, const QString& ADefault) {
  if (const std::optional<TBaseData::TUnmadeValue> unmade = AData->Unmade(AInterned); unmade && unmade->keptText) return;
  TValueData* v = EnsureValue(AData, AInterned, TValueTypeEnum::vtString);
  if (v->GetS().isEmpty()) v->SetSilent(ADefault);
}

// The text of the value AName of AData; empty without node or value.
inline QString TextOf(const TBaseData* AData, const QString& AName) {
  const TValueData* v = AData ? AData->ValueD(AName) : nullptr;
  return v ? v->GetS() : QString();
}

}  // namespace morv::welderdetail
