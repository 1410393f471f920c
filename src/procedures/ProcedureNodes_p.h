#pragma once
// Small steps on document nodes shared by the WPS and WPQR classes of this
// library: reading and writing a value by path, making a value of its own,
// holding a node's change notices for a scope, finding a child by name and
// registering a class once. Not for callers outside src/procedures.

#include <QString>

#include "data/catalogue/DataFactory.h"
#include "data/node/BaseData.h"
#include "data/node/ValueData.h"

namespace morv::procnode {

// A Latin-1 literal (a value or node name) as a QString.
inline QString S(const char* AText) { return QString::fromLatin1(AText); }

// The read text of the value at APath below AData; empty when none.
inline QString Read(const TBaseData* AData, const QString& APath) {
  const TValueData* v = AData ? AData->ValueD(APath) : nullptr;
  return v ? v->GetS() : QString();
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
