#pragma once
// The screens of this library show their captions and messages in the GUI
// language and fall back to a built-in text where the language table has
// none. This is the one place of that look-up. Not for callers outside
// src/procedureui.

#include <QString>

#include "lang/Lingua.h"

namespace morv::procui {

// The GUI-language text ASection/AId, else AFallback (UTF-8).
inline QString TextOr(const char* ASection, const char* AId, const char* AFallback) {
  const QString t = Lingua().Text(QString::fromLatin1(ASection), QString::fromLatin1(AId));
  return t.isEmpty() ? QString::fromUtf8(AFallback) : t;
}

}  // namespace morv::procui
