#pragma once
// Texts and small helpers that the PQR screens share (one private header,
// so that the files of the library never define the same helper twice in a
// unity batch).

#include <QString>

#include "lang/Lingua.h"

namespace morv {
namespace pqrui {

// The text of AId in ASection; AFallback when the table has none.
inline QString PqrText(const char* ASection, const char* AId, const QString& AFallback) {
  const QString t = Lingua().Text(QString::fromLatin1(ASection), QString::fromLatin1(AId));
  return t.isEmpty() || t == QLatin1String(AId) ? AFallback : t;
}

// Section "New".
inline QString PqrTextN(const char* AId, const QString& AFallback) { return PqrText("New", AId, AFallback); }

}  // namespace pqrui
}  // namespace morv
