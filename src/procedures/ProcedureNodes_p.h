#pragma once
// Small steps on document nodes shared by the WPS and WPQR classes of this
// library: reading and writing a value by path, making a value of its own,
// holding a node's change notices for a scope, finding a child by name and
// registering a class once. Not for callers outside src/procedures.

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/BaseData.h"
#include "data/node/NameTable.h"
#include "data/node/ValueData.h"

namespace morv::procnode {

// A Latin-1 literal (a value or node name) as a QString.
inline QString S(const char* AText) { return QString::fromLatin1(AText); }

// The read text of the value at APath below AData; empty when none.
inline QString Read(const TBaseData* AData, const QString& APath) {
  const TValueData* v = AData ? AData->ValueD(APath) : nullptr;
  return v ? v->GetS() : QString();
}

// The value at "AFirst/ASecond" below AData as ValueD finds that path, for
// names of the name table (TNameTable::Intern, kept by the caller): the
// children are found by their name pointers, no path is parsed. Rules that
// run on every pass of a load ask such paths many times.
inline TValueData* ValueAt(const TBaseData* AData, const QString* AFirst, const QString* ASecond) {
  if (!AData) return nullptr;
  // a path that starts with the node's own name starts below it
  if (&AData->GetDataName() != AFirst)
    if (const TBaseData* node = AData->ChildByName(AFirst)) return node->SharedValueD(ASecond);
  return AData->ValueD(*AFirst + u'/' + *ASecond);
}

// Whether the catalogue value AName of AData (a text of the name table) is
// still to be made: it is then empty, and a rule that acts only on a text
// skips it without making it.
inline bool NotMadeYet(const TBaseData* AData, const QString* AName) { return AData && AData->isUnmadeEmpty(AName); }

// The stored text of the catalogue value AName of AData (a text of the name
// table) while that value is still to be made: the text a load kept for
// it, else its default or nothing, as the value would hold once made. None
// once it is made (or for no catalogue value): then ask the value.
inline std::optional<QString> KeptText(const TBaseData* AData, const QString* AName) {
  return AData ? AData->StoredTextOf(AName) : std::nullopt;
}

// The read text of the catalogue value AName of AData without making a
// value still to be made (KeptText). Rules that only look at a text of
// every pass of a load ask this.
inline QString TextOf(const TBaseData* AData, const QString* AName) {
  if (!AData) return QString();
  if (std::optional<QString> kept = KeptText(AData, AName)) return *kept;
  const TValueData* v = AData->SharedValueD(AName);
  return v ? v->GetS() : QString();
}

// The value AName of AData itself (a text of the name table): its child of
// that name, no search of the neighbourhood.
inline TValueData* OwnValue(const TBaseData* AData, const QString* AName) {
  TBaseData* node = AData ? AData->ChildByName(AName) : nullptr;
  return node ? node->AsValue() : nullptr;
}

// The child AName of AData (a text of the name table) when it is made; none
// for a catalogue value still to be made, which is not made by asking.
inline TBaseData* MadeChild(const TBaseData* AData, const QString* AName) {
  return AData && !AData->isUnmade(AName) ? AData->ChildByName(AName) : nullptr;
}

// The read text of ValueAt(AData, AFirst, ASecond); empty when none.
inline QString ReadAt(const TBaseData* AData, const QString* AFirst, const QString* ASecond) {
  const TValueData* v = ValueAt(AData, AFirst, ASecond);
  return v ? v->GetS() : QString();
}

// ReadAt without making a catalogue value still to be made: the text of
// "AFirst/ASecond" as TextOf reads it.
inline QString TextAt(const TBaseData* AData, const QString* AFirst, const QString* ASecond) {
  if (AData && &AData->GetDataName() != AFirst)
    if (const TBaseData* node = AData->ChildByName(AFirst)) return TextOf(node, ASecond);
  return ReadAt(AData, AFirst, ASecond);
}

// The four gases of a WPS pass ("SGas", "FGas", "PGas", "TGas") as the
// name table holds their names.
inline const std::array<const QString*, 4>& GasNames() {
  static const std::array<const QString*, 4> names = {
      TNameTable::Intern(QStringLiteral("SGas")), TNameTable::Intern(QStringLiteral("FGas")),
      TNameTable::Intern(QStringLiteral("PGas")), TNameTable::Intern(QStringLiteral("TGas"))};
  return names;
}

// Sets the value at APath below AData, when there is one.
inline void Write(TBaseData* AData, const QString& APath, const QString& AText) {
  if (TValueData* v = AData ? AData->ValueD(APath) : nullptr) v->SetValue(AText);
}

// A value the node makes itself (not from its catalogue), with its default
// as its first text.
inline TValueData* NewValue(TBaseData* AParent, const QString& AName, const QString& ADefault = QString()) {
  auto* v = new TValueData(AParent, AName);
  AParent->AddToValueList(v);
  if (!ADefault.isEmpty()) {
    v->SetDefault(ADefault);
    v->SetSilent(ADefault);
  }
  return v;
}

// Holds a node's change notices for the time of a scope.
class THeldUpdates {
 public:
  explicit THeldUpdates(TBaseData* AData) : FData(AData) { FData->BeginUpdate(); }
  ~THeldUpdates() { FData->EndUpdate(); }
  THeldUpdates(const THeldUpdates&) = delete;
  THeldUpdates& operator=(const THeldUpdates&) = delete;

 private:
  TBaseData* FData;
};

// The root of the catalogue AName, or its entry AItem when one is named,
// looked up again only after a catalogue changed (TMatrixItem::ChangeCount):
// every new document asks for the same few. Kept per thread by its users.
class TKeptMatrix {
 public:
  explicit TKeptMatrix(QString AName, QString AItem = QString()) : FName(std::move(AName)), FItem(std::move(AItem)) {}
  TMatrixItem* Get() {
    if (const std::uint64_t now = TMatrixItem::ChangeCount(); !FLooked || FChangeCount != now) {
      FFound = TMatrixUtils::GetMatrixFromName(FName);
      if (FFound && !FItem.isEmpty()) FFound = FFound->Items().ItemD(FItem, QString());
      FChangeCount = now;
      FLooked = true;
    }
    return FFound;
  }

 private:
  QString FName;
  QString FItem;
  bool FLooked = false;  // also when none was found
  std::uint64_t FChangeCount = 0;
  TMatrixItem* FFound = nullptr;
};

// The direct child named AName when it is a T; none otherwise.
template <class T>
T* Child(const TBaseData* AData, const QString& AName) {
  return dynamic_cast<T*>(AData ? AData->DatabyName(AName) : nullptr);
}

// Registers T under AName (+ AMatrixName) unless a class is registered
// there already: registering twice changes nothing.
template <class T>
void Register(TMorvDataFactory& AFactory, const QString& AName, const QString& AMatrixName = QString()) {
  if (AFactory.isRegistered(AName + AMatrixName)) return;
  if (AMatrixName.isEmpty())
    AFactory.Register<T>(AName);
  else
    AFactory.Register<T>(AName, AMatrixName);
}

}  // namespace morv::procnode
