// The welder register's one load entry in the document service, in the
// started program: the register the page shows after the start is the
// service's open document of the register file, and after another program
// changed that file, Save with the answer "reload" reads it again through
// the same entry (the page shows the other program's change, the file keeps
// it, and the service still knows the register as the file's document).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "controls/TransparentButton.h"
#include "data/io/DataPaths.h"
#include "data/io/DocumentKind.h"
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
#include "views/documents/DocumentService.h"
#include "welderui/page/WeldersMain.h"
#include "welders/RegisterWelders.h"
#include "welders/WelderData.h"

using namespace morv;

namespace {

// HOME (with the documents and settings folders) in a temporary folder.
class TStartLoadHome {
 public:
  TStartLoadHome() : FOldHome(qgetenv("HOME")), FOldConfig(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("HOME", FHome.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (FHome.path() + "/.config").toUtf8());
  }
  ~TStartLoadHome() {
    qputenv("HOME", FOldHome);
    qputenv("XDG_CONFIG_HOME", FOldConfig);
  }

 private:
  QTemporaryDir FHome;
  QByteArray FOldHome, FOldConfig;
};

QByteArray StartLoadBytes(const QString& AFile) {
  QFile f(AFile);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The welder page's fixture register as the data folder's register file.
QString PutStartLoadRegister() {
  const QString data = TmyFolderInfo::MyFilesPath() + "morvane/Data";
  const QString file = data + "/Welders.xml";
  QFile::remove(file);
  const QString fixture = QDir::cleanPath(morvtest::TestDataDir() + "/../../welderui/data/Welders.xml");
  if (!QDir().mkpath(data) || !QFile::copy(fixture, file)) return {};
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  return file;
}

QString FirstDepart(const TAllQualiData* AReg) {
  const TBaseData* first = AReg ? AReg->GetWelders()->Items(0) : nullptr;
  const TValueData* v = first ? first->ValueD(QStringLiteral("Depart")) : nullptr;
  return v ? v->GetS() : QStringLiteral("<none>");
}

}  // namespace

TEST(RegisterStartLoad, TheStartAndTheReloadAfterAnotherProgramsChangeTakeTheServicesEntry) {
  TStartLoadHome home;
  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(dialogs);
  SetTodayForTests(QDate(2026, 6, 15));
  const QString file = PutStartLoadRegister();
  ASSERT_FALSE(file.isEmpty());
  registerWelders();
  registerWelderPage();
  registerShell();  // as the program's own start does: the views' answers to the lower libraries' hooks
  {
    TApplicationRun run(TStartupOptions{.Language = "en"});
    QString error;
    ASSERT_TRUE(run.Start(&error)) << error.toStdString();
    TffMain* window = run.MainWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* page = MainEnv()->GetObj<TffWeldersMain>(QStringLiteral("ffWelderMain"));
    ASSERT_NE(page, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(page->Started(), 10000);
    TAllQualiData* reg = page->AllQualiData();
    ASSERT_NE(reg, nullptr);
    ASSERT_EQ(reg->GetWelders()->Count(), 6);
    // the start read it through the service: it is the file's open register there
    EXPECT_EQ(Documents().OpenDocument(QStringLiteral("WelderRegister")), reg);
    EXPECT_EQ(Documents().OpenDocument(QStringLiteral("WelderRegister"), SC_WELDER_FILE), reg);
    EXPECT_FALSE(reg->GetModified());

    // another program saves the file with a change of its own
    const IDocumentKind* kind = DocumentKind(QStringLiteral("WelderRegister"));
    ASSERT_NE(kind, nullptr);
    {
      std::unique_ptr<TBaseData> other = kind->NewDocument();
      ASSERT_TRUE(kind->Load(other.get(), file).IsSchonOK());
      dynamic_cast<TAllQualiData*>(other.get())->GetWelders()->Items(0)->ValueD(QStringLiteral("Depart"))->SetValue(
          QStringLiteral("Their shop"));
      ASSERT_TRUE(kind->SaveTo(other.get(), file));
    }

    // here a change, then the page's Save: asked, "reload" reads the file again
    auto* bar = MainEnv()->GetObj<TffOutlook2>(QStringLiteral("ffOutlook"));
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar->Buttons()[4], Qt::LeftButton);
    QApplication::processEvents();
    reg->GetWelders()->Items(0)->ValueD(QStringLiteral("Depart"))->SetValue(QStringLiteral("My shop"));
    QApplication::processEvents();
    auto* save = page->findChild<QWidget*>(QStringLiteral("btnSave"));
    ASSERT_NE(save, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled(), 5000);
    dialogs->QueueBoxAnswer(mrYes);
    dialogs->QueueDialogResult(mrYes);
    QTest::mouseClick(save, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(dialogs->Boxes.isEmpty() && dialogs->Dialogs.isEmpty()) << "the changed file is asked about";
    const QByteArray bytes = StartLoadBytes(file);
    EXPECT_TRUE(bytes.contains("Their shop"));
    EXPECT_FALSE(bytes.contains("My shop"));
    EXPECT_EQ(FirstDepart(page->AllQualiData()), QStringLiteral("Their shop"));
    EXPECT_EQ(Documents().OpenDocument(QStringLiteral("WelderRegister"), SC_WELDER_FILE), page->AllQualiData());
    EXPECT_FALSE(page->AllQualiData()->GetModified());
    const qsizetype asked = dialogs->Boxes.size();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(dialogs->Boxes.size(), asked) << "nothing left to ask";
  }
  SetTodayForTests(QDate());
}
