// Common main of every test program: a headless QApplication, English (UK)
// locale and today (2026-06-15) pinned, settings kept in a throw-away folder,
// every hook reset before and after each test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "framework/DateUtils.h"
#include "framework/Hooks.h"

namespace {

// Every test starts with every hook at its default (empty: the fallback
// each hook names) and leaves none behind for the next.
class THookReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { morv::ResetAllHooks(); }
  void OnTestEnd(const ::testing::TestInfo&) override { morv::ResetAllHooks(); }
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
  // every test program has a home of its own: in test mode the standard
  // paths lie below the home folder, and test programs run side by side
  QTemporaryDir home;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
  qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
  qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
  QStandardPaths::setTestModeEnabled(true);
  QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
  morv::SetTodayForTests(QDate(2026, 6, 15), QTime(10, 0));
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("morvane"));
  QApplication::setOrganizationName(QStringLiteral("tarvo"));
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new THookReset);
  return RUN_ALL_TESTS();
}
