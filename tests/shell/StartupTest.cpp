// The whole start of the program without its message loop, in throw-away
// home, configuration and documents folders.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "data/io/DataPaths.h"
#include "framework/DialogService.h"
#include "framework/Platform.h"
#include "framework/Settings.h"
#include "lang/dialogs/MorvRegistry.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "support/TestSupport.h"
#include "views/AppData.h"
#include "views/Globals.h"

using namespace morv;

namespace {

// HOME (and with it the documents and settings folders) in a temporary folder.
class THomeScope {
 public:
  // The initializers read the old values before the body overwrites them, so the destructor has
  // the real ones to put back.
  THomeScope() : FOldHome(qgetenv("HOME")), FOldConfig(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("HOME", FHome.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (FHome.path() + "/.config").toUtf8());
  }
  // The variables are restored here, before the members go: FHome deletes its folder only after
  // HOME has stopped pointing at it.
  ~THomeScope() {
    qputenv("HOME", FOldHome);
    qputenv("XDG_CONFIG_HOME", FOldConfig);
  }
  QString Path() const { return FHome.path(); }

 private:
  QTemporaryDir FHome;
  QByteArray FOldHome, FOldConfig;
};

}  // namespace

TEST(Startup, FirstStartThenSecondStartRestoresThePlacement) {
  // Declared first, so it is in place before any path is read and is destroyed last, after the
  // runs have ended.
  THomeScope home;
  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(dialogs);
  const QString documents = TmyFolderInfo::MyFilesPath();
  // Stops the test before a start could create folders in the user's real documents folder.
  ASSERT_TRUE(documents.startsWith(home.Path()));
  const QString dataFolder = documents + "morvane/Data";
  QRect placed;

  {
    TApplicationRun run(TStartupOptions{.Language = "en"});
    QString error;
    ASSERT_TRUE(run.Start(&error)) << error.toStdString();
    TffMain* w = run.MainWindow();
    EXPECT_TRUE(dialogs->Boxes.isEmpty());
    for (const char* sub : {"Plans", "WPQRs", "CostCalc"}) EXPECT_TRUE(QDir(dataFolder + "/" + sub).exists()) << sub;
    // SC_DATA_PATH ends with a slash; the window title and the stored DataPath100 hold the same
    // folder without one.
    EXPECT_EQ(SC_DATA_PATH, dataFolder + "/");
    EXPECT_EQ(w->windowTitle(), "morvane - " + QDir::toNativeSeparators(dataFolder));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(Globals().OutlookItem(), olHome);
    ASSERT_NE(w->PageOf(olHome), nullptr);
    EXPECT_TRUE(w->PageOf(olHome)->isVisible());
    EXPECT_FALSE(w->PageOf(olWPS)->isVisible());

    w->setGeometry(120, 90, 900, 700);
    // Read back from the window instead of reusing 900 by 700, so the second run is compared with
    // the size the window really had.
    placed = w->geometry();
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(QFileInfo::exists(TdmSettingsXML::DefaultFileName()));
    EXPECT_EQ(TMorvRegistry::ReadRootDir(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(XSetter->N("MainData")->V("DataPath100")->S(), dataFolder);
  }

  {
    // The first run was destroyed at the end of its block; this one shares only the home folder
    // and what was stored there.
    TApplicationRun run(TStartupOptions{.Language = "en"});
    ASSERT_TRUE(run.Start());
    // Only the size is compared, not the position.
    EXPECT_EQ(run.MainWindow()->geometry().size(), placed.size());
    // Both runs share the dialog service, so an empty list here also covers the closing of the
    // first window.
    EXPECT_TRUE(dialogs->Boxes.isEmpty());
    run.MainWindow()->close();
  }
}

TEST(Startup, AnUnreachableStoredFolderIsReportedAndKept) {
  THomeScope home;
  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(dialogs);
  // A path inside the temporary home that is never created, so the start cannot find it.
  const QString gone = home.Path() + "/unmounted/share";
  {
    // Stores the folder through a settings object of its own, which is gone before the program
    // starts and reads the file.
    TdmSettingsXML settings;
    XSetter->N("MainData")->V("DataPath100")->SetS(gone);
    ASSERT_TRUE(settings.WriteSettings());
  }
  TApplicationRun run(TStartupOptions{.Language = "en"});
  ASSERT_TRUE(run.Start());
  // Must be an ASSERT, since the next check indexes the first box.
  ASSERT_EQ(dialogs->Boxes.size(), 1);
  EXPECT_TRUE(dialogs->Boxes[0].Text.contains(gone));
  // This run works in the default folder, yet the stored path must survive even the close, as the
  // last check shows.
  EXPECT_EQ(SC_DATA_PATH, TmyFolderInfo::MyFilesPath() + "morvane/Data/");
  run.MainWindow()->close();
  EXPECT_EQ(XSetter->N("MainData")->V("DataPath100")->S(), gone);
}

TEST(Startup, ArgumentsOfARun) {
  const TStartupOptions o = TStartupOptions::FromArguments(
      {"morvane", "--startup-timing", "--lang", "de", "--item", "wps", "--shot", "/tmp/x.png", "--quit-when-shown"});
  EXPECT_TRUE(o.Timing);
  EXPECT_TRUE(o.QuitWhenShown);
  EXPECT_EQ(o.Language, "de");
  EXPECT_EQ(o.Item, "wps");
  EXPECT_EQ(o.ShotFile, "/tmp/x.png");
  // A "--lang" at the end has no value after it; parsing must cope with that and leave Timing off.
  EXPECT_FALSE(TStartupOptions::FromArguments({"morvane", "--lang"}).Timing);
}
