#pragma once
// What the screenshot tools share: reading "--name value" from the command
// line and setting a value of a made-up document by its data path. Each
// tool is one small program; this header keeps them from each carrying a
// copy.

#include <QString>
#include <QStringList>

#include "data/node/BaseData.h"
#include "data/node/ValueData.h"

namespace morv::shots {

// The argument after AName, ADefault when there is none.
inline QString arg(const QStringList& AArgs, const char* AName, const QString& ADefault = QString()) {
  const int i = AArgs.indexOf(QLatin1String(AName));
  return i >= 0 && i + 1 < AArgs.size() ? AArgs.at(i + 1) : ADefault;
}

// Sets the value at the data path APath below AData; nothing when there is
// no value there.
inline void Set(TBaseData* AData, const QString& APath, const QString& AText) {
  if (!AData) return;
  if (TValueData* v = AData->ValueD(APath)) v->SetValue(AText);
}
inline void Set(TBaseData* AData, const char* APath, const QString& AText) {
  Set(AData, QString::fromLatin1(APath), AText);
}

}  // namespace morv::shots
