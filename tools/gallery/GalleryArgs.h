#pragma once
// What every gallery page does before it builds its window: read its
// arguments ("--page NAME", "--lang de") and start the language, the
// locale, the view registrations and the image service.

#include <QApplication>
#include <QLocale>
#include <QStringList>

#include "lang/LanguageData.h"
#include "views/DMImages.h"
#include "views/RegisterViews.h"

namespace gallery {

inline QStringList Arguments(int argc, char** argv) {
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  return args;
}

// The word after AOption, or nothing when the option is missing.
inline QString ArgumentAfter(const QStringList& AArgs, const char* AOption) {
  const qsizetype at = AArgs.indexOf(QLatin1String(AOption));
  return at >= 0 && at + 1 < AArgs.size() ? AArgs[at + 1] : QString();
}

// Locale and texts in German or English, the views registered and the
// pictures loaded; the application must exist.
inline void StartViews(bool AGerman) {
  QLocale::setDefault(QLocale(AGerman ? QStringLiteral("de_DE") : QStringLiteral("en_GB")));
  morv::LoadLanguageData(AGerman ? QStringLiteral("de") : QStringLiteral("en"), QStringLiteral("none"));
  morv::registerViews();
  morv::CreateDMImages();
}

}  // namespace gallery
