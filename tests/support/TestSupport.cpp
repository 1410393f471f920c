#include "support/TestSupport.h"

#include <QtGlobal>
#include <clocale>

namespace morvtest {

LocaleGuard::LocaleGuard(const QString& name) : m_old(QLocale()) { QLocale::setDefault(QLocale(name)); }
LocaleGuard::~LocaleGuard() { QLocale::setDefault(m_old); }

SystemLocaleGuard::SystemLocaleGuard(const char* name) : m_old(QLocale()) {
  const char* current = std::setlocale(LC_ALL, nullptr);
  m_oldC = current ? current : "C";
  m_installed = std::setlocale(LC_ALL, name) != nullptr;
  QLocale::setDefault(QLocale(QString::fromLatin1(name)));
}

SystemLocaleGuard::~SystemLocaleGuard() {
  std::setlocale(LC_ALL, m_oldC.c_str());
  QLocale::setDefault(m_old);
}

}  // namespace morvtest
