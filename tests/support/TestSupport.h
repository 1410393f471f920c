#pragma once
// Helpers shared by all test programs.
#include <QLocale>
#include <QString>
#include <QtGlobal>
#include <ostream>
#include <string>

// Readable QString values in GoogleTest failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace morvtest {

// Sets the default locale for the lifetime of the guard and restores it after.
class LocaleGuard {
 public:
  explicit LocaleGuard(const QString& name);
  ~LocaleGuard();
  LocaleGuard(const LocaleGuard&) = delete;
  LocaleGuard& operator=(const LocaleGuard&) = delete;

 private:
  QLocale m_old;
};

// Sets the process's locale (the C library's and Qt's default), as a
// program started with LANG=name has it, and restores both after.
// Installed() is false when the system lacks the locale
// (scripts/install-deps.sh makes the ones the tests use).
class SystemLocaleGuard {
 public:
  explicit SystemLocaleGuard(const char* name);
  ~SystemLocaleGuard();
  SystemLocaleGuard(const SystemLocaleGuard&) = delete;
  SystemLocaleGuard& operator=(const SystemLocaleGuard&) = delete;
  bool Installed() const { return m_installed; }

 private:
  QLocale m_old;
  std::string m_oldC;
  bool m_installed = false;
};

// Folder of a test program's fixture files (tests/<lib>/data): the
// MORVANE_TEST_DATA variable that ctest sets, else the folder the program
// was built for.
inline QString TestDataDir() {
  const QString dir = qEnvironmentVariable("MORVANE_TEST_DATA");
#ifdef MORVANE_TEST_DATA_DIR
  if (dir.isEmpty()) return QStringLiteral(MORVANE_TEST_DATA_DIR);
#endif
  return dir;
}

}  // namespace morvtest
