// The welder page in the started program, as a user meets it: the register
// of the data folder is read after the first frame, the welder button of
// the navigation bar carries its alarm and opens the page with every
// welder listed; closing the program with a change asks, and Yes saves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "controls/TransparentButton.h"
#include "controls/edits/MyEdits2.h"
#include "controls/tree/VTree.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "framework/DialogService.h"
#include "framework/Platform.h"
#include "shell/MainWindow.h"
#include "shell/MorvEnvironment.h"
#include "shell/Outlook.h"
#include "shell/Startup.h"
#include "support/TestSupport.h"
#include "views/Globals.h"
#include "framework/Images.h"
#include "views/editors/MorvCtrls.h"
#include "welderui/AlarmImages.h"
#include "welderui/page/PropsQuali3.h"
#include "welderui/page/WelderTree.h"
#include "welderui/page/WeldersMain.h"
#include "welders/RegisterWelders.h"
#include "welders/WelderData.h"

using namespace morv;

namespace {

// HOME (with the documents and settings folders) in a temporary folder.
class TWelderProgramHome {
 public:
  TWelderProgramHome() : FOldHome(qgetenv("HOME")), FOldConfig(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("HOME", FHome.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (FHome.path() + "/.config").toUtf8());
  }
  ~TWelderProgramHome() {
    qputenv("HOME", FOldHome);
    qputenv("XDG_CONFIG_HOME", FOldConfig);
  }

 private:
  QTemporaryDir FHome;
  QByteArray FOldHome, FOldConfig;
};

QByteArray ProgramFileBytes(const QString& AFile) {
  QFile f(AFile);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The welder page's fixture register as the data folder's register file;
// its path, empty when it could not be put there.
QString PutFixtureRegister() {
  const QString data = TmyFolderInfo::MyFilesPath() + "morvane/Data";
  const QString file = data + "/Welders.xml";
  QFile::remove(file);  // the documents folder may be an earlier test's
  const QString fixture = QDir::cleanPath(morvtest::TestDataDir() + "/../../welderui/data/Welders.xml");
  if (!QDir().mkpath(data) || !QFile::copy(fixture, file)) return {};
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  return file;
}

}  // namespace

TEST(WelderProgram, TheWelderButtonOpensThePageWithTheRegisterAndClosingWithAChangeAsks) {
  TWelderProgramHome home;
  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(dialogs);
  SetTodayForTests(QDate(2026, 6, 15));
  const QString file = PutFixtureRegister();
  ASSERT_FALSE(file.isEmpty());

  // the real page and the register's kind (a test before may have put a
  // stand-in in the page's place, and the hooks are reset for each test)
  registerWelders();
  registerWelderPage();
  {
    TApplicationRun run(TStartupOptions{.Language = "en"});
    QString error;
    ASSERT_TRUE(run.Start(&error)) << error.toStdString();
    TffMain* window = run.MainWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* page = MainEnv()->GetObj<TffWeldersMain>(QStringLiteral("ffWelderMain"));
    ASSERT_NE(page, nullptr);
    // the register comes after the first frame, and with it the button's alarm
    QTRY_VERIFY_WITH_TIMEOUT(page->Started(), 10000);
    auto* bar = MainEnv()->GetObj<TffOutlook2>(QStringLiteral("ffOutlook"));
    ASSERT_NE(bar, nullptr);
    TmyTransparentButton* welders = bar->Buttons()[4];
    EXPECT_TRUE(bar->AlarmAttached());
    EXPECT_FALSE(welders->MessageGlyph().isNull());

    QTest::mouseClick(welders, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Globals().OutlookItem(), olWelder);
    EXPECT_TRUE(page->isVisible());
    ASSERT_NE(page->WelderTree(), nullptr);
    EXPECT_EQ(page->WelderTree()->Tree->RootNodeCount(), 6);
    // the filter tab's first application shows the active welders only (one of the six is inactive)
    EXPECT_EQ(page->MorvLabelS1->text(), "5");
    EXPECT_TRUE(dialogs->Boxes.isEmpty());

    // a change, then the window closed: the question, Yes saves
    TAllQualiData* reg = page->AllQualiData();
    ASSERT_NE(reg, nullptr);
    auto* first = dynamic_cast<TWelder*>(reg->GetWelders()->Items(0));
    ASSERT_NE(first, nullptr);
    first->ValueD(QStringLiteral("Depart"))->SetValue(QStringLiteral("Pipe shop 7"));
    dialogs->QueueBoxAnswer(mrYes);
    EXPECT_TRUE(window->close());
    ASSERT_EQ(dialogs->Boxes.size(), 1);
    EXPECT_TRUE(dialogs->Boxes[0].Text.contains(QStringLiteral("The welder register has been changed.")));
    EXPECT_TRUE(ProgramFileBytes(file).contains("Pipe shop 7"));
  }
  SetTodayForTests(QDate());
}

// A six-month confirmation entered on the page, as a coordinator does it,
// lowers the register's worst alarm: the welder button's overlay follows.
TEST(WelderProgram, AConfirmationOnThePageMovesTheAlarmOfTheWelderButton) {
  TWelderProgramHome home;
  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(dialogs);
  SetTodayForTests(QDate(2026, 6, 15));
  const QString file = PutFixtureRegister();
  ASSERT_FALSE(file.isEmpty());
  registerWelders();
  registerWelderPage();
  {
    TApplicationRun run(TStartupOptions{.Language = "en"});
    QString error;
    ASSERT_TRUE(run.Start(&error)) << error.toStdString();
    TffMain* window = run.MainWindow();
    window->resize(1400, 900);  // room for the tree beside the property pages
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* page = MainEnv()->GetObj<TffWeldersMain>(QStringLiteral("ffWelderMain"));
    ASSERT_NE(page, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(page->Started(), 10000);
    auto* bar = MainEnv()->GetObj<TffOutlook2>(QStringLiteral("ffOutlook"));
    ASSERT_NE(bar, nullptr);
    TmyTransparentButton* welders = bar->Buttons()[4];
    QTest::mouseClick(welders, Qt::LeftButton);
    QApplication::processEvents();
    TAllQualiData* reg = page->AllQualiData();
    ASSERT_NE(reg, nullptr);
    const auto welderNamed = [reg](const char* AName) -> TWelder* {
      for (TBaseItem* item : *reg->GetWelders())
        if (auto* w = dynamic_cast<TWelder*>(item); w && w->ValueD(QStringLiteral("Name"))->GetS() == QLatin1String(AName))
          return w;
      return nullptr;
    };
    const auto glyph = [](int ALevel) {
      return TWelderAlarmImages::GetAlarmImageGUI(MainEnv()->Service<IImages>(), TWelderAlarmKind::akMerged, ALevel, 32)
          .toImage();
    };
    // Ernst (lapsed) and Dorn (other certificate due) leave: Berger's alert is the worst
    TWelder* berger = welderNamed("Berger");
    ASSERT_NE(berger, nullptr);
    for (const char* leaving : {"Ernst", "Dorn"}) {
      ASSERT_NE(welderNamed(leaving), nullptr);
      welderNamed(leaving)->ValueD(QStringLiteral("State"))->SetValue(QStringLiteral("0"));
    }
    QTRY_COMPARE(reg->GetAlarmValue(), QStringLiteral("3"));
    QTRY_COMPARE(welders->MessageGlyph().toImage(), glyph(3));

    // Berger's qualification clicked in the tree, confirmed on its page
    TffWelderQualiTree* tree = page->WelderTree();
    ASSERT_NE(tree, nullptr);
    PVirtualNode row = tree->NodeOfData(berger->GetQualis()->Items(0));
    ASSERT_NE(row, nullptr);
    tree->Tree->SetExpanded(tree->Tree->NodeParent(row), true);
    tree->Tree->FlushChanges();
    tree->Tree->ScrollIntoView(row, false, false);
    QApplication::processEvents();
    QTest::mouseClick(tree->Tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->Tree->GetDisplayRect(row, 1).center());
    QApplication::processEvents();
    auto* props = page->findChild<TffPropsQuali3*>();
    ASSERT_NE(props, nullptr);
    ASSERT_EQ(reg->FocusedData(), berger->GetQualis()->Items(0));
    ASSERT_TRUE(props->btnExtendSixMonth->isVisible());
    props->eName->setFocus();
    QTest::keyClicks(props->eName, QStringLiteral("I. Pruefer"));
    QTest::keyClick(props->eName, Qt::Key_Tab);
    QTest::mouseClick(props->btnExtendSixMonth, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_LT(berger->AlertSixM(), 2);
    const int level = reg->GetAlarmValue().toInt();
    EXPECT_EQ(level, 2);  // Fuchs's warning is the worst now
    QTRY_COMPARE(welders->MessageGlyph().toImage(), glyph(level));
    reg->SetModified(false);  // nothing to ask on closing
    EXPECT_TRUE(window->close());
  }
  SetTodayForTests(QDate());
}
