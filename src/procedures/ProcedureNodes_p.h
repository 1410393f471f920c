#pragma once
// Reading and writing values and finding children by name: the small steps
// every WPQR source file of this library takes on its nodes. Internal to
// the procedures library.

#include <QString>

#include "data/catalogue/DataFactory.h"
#include "data/node/BaseData.h"
#include "data/node/ValueData.h"

namespace morv::procedures_p {

// The text of the value at APath (as read, computed values included); empty
// without a node or value.
inline QString Text(const TBaseData* AData, const QString& APath) {
  const TValueData* v = AData ? AData->ValueD(APath) : nullptr;
  return v ? v->GetS() : QString();
}

// Sets the value at APath through the one change path; nothing without it.
inline void Set(TBaseData* AData, const QString& APath, const QString& AText) {
  if (TValueData* v = AData ? AData->ValueD(APath) : nullptr) v->SetValue(AText);
}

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

}  // namespace morv::procedures_p
