#pragma once
// The program started as a user starts it (English), in a fresh home folder of its own:
// HOME points at that folder until the run is destroyed, which ends the program first.

#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "shell/MainWindow.h"
#include "shell/Startup.h"

namespace shelltest {

class TProgramRun {
 public:
  TProgramRun() : FOldHome(qgetenv("HOME")) { qputenv("HOME", FHome.path().toUtf8()); }
  ~TProgramRun() {
    Stop();
    qputenv("HOME", FOldHome);
  }
  TProgramRun(const TProgramRun&) = delete;
  TProgramRun& operator=(const TProgramRun&) = delete;

  // Starts the program and shows its main window; false when it did not start.
  bool Start() {
    FRun = std::make_unique<morv::TApplicationRun>(morv::TStartupOptions{.Language = "en"});
    if (!FRun->Start()) return false;
    FRun->MainWindow()->show();
    QTest::qWaitForWindowExposed(FRun->MainWindow());
    return true;
  }
  // Ends the program; the home folder stays until the run is destroyed.
  void Stop() { FRun.reset(); }

  morv::TApplicationRun* Run() const { return FRun.get(); }
  QString HomePath() const { return FHome.path(); }

 private:
  QTemporaryDir FHome;
  QByteArray FOldHome;
  std::unique_ptr<morv::TApplicationRun> FRun;
};

}  // namespace shelltest
