#include "lang/QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace morv {

namespace {

std::unique_ptr<QTranslator>& Installed() {
  static std::unique_ptr<QTranslator> translator;
  return translator;
}

}  // namespace

QLocale InterfaceLocale(const QString& ALangID) {
  if (ALangID == u"zn") return QLocale(QLocale::Chinese, QLocale::China);  // the table's code for Chinese
  if (ALangID == u"en") return QLocale(QLocale::English, QLocale::UnitedKingdom);
  if (ALangID == u"en-a") return QLocale(QLocale::English, QLocale::UnitedStates);
  return QLocale(ALangID.section(u'-', 0, 0));
}

bool UseQtTexts(const QString& ALangID) {
  QCoreApplication* app = QCoreApplication::instance();
  std::unique_ptr<QTranslator>& installed = Installed();
  if (installed) {
    if (app) QCoreApplication::removeTranslator(installed.get());
    installed.reset();
  }
  const QLocale locale = InterfaceLocale(ALangID);
  if (!app || locale.language() == QLocale::English || locale.language() == QLocale::C) return false;
  auto translator = std::make_unique<QTranslator>();
  // "qt_xx" holds the catalogues of Qt's modules ("qtbase_xx", ...)
  if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  QCoreApplication::installTranslator(translator.get());
  installed = std::move(translator);
  return true;
}

}  // namespace morv
