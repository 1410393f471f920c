// The update wizard against a local HTTPS server: what it offers, the
// consent for a patch, refused packages, error answers as text, and closing
// during a download.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include "controls/RichEditURL.h"
#include "controls/WebUpdateForm.h"
#include "framework/DialogService.h"
#include "framework/Hooks.h"
#include "framework/Platform.h"
#include "../framework/WebUpdateTestServer.h"

using namespace morv;

namespace {

constexpr int PackageSize = 4096;

bool WaitFor(const std::function<bool()>& Done, int Ms = 15000) {
  QDeadlineTimer timer(Ms);
  while (!Done() && !timer.hasExpired()) QTest::qWait(5);
  return Done();
}

class WebUpdateFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.IsListening());
    wu.SetHost(server.Host());
    wu.SetFileName(QStringLiteral("mvupd10.inf"));
    wu.SetCaCertificates({server.Certificate()});
    wu.SetTempFolder(tmp.path());
    wu.SetInstalledVersion(QStringLiteral("10.1.5.300"));
    wu.SetTransferTimeout(10000);
    package = wutest::PackageBytes(PackageSize);
    server.Route(QStringLiteral("/setup.zip"), {200, package, "application/zip"});
    server.Route(QStringLiteral("/patch.zip"), {200, package, "application/zip"});
    server.Route(QStringLiteral("/new.txt"), {200, "Neu in 10.2:\n- Kehlnähte\nhttps://example.org/notes\n"});
  }

  // The info file offering the new version 10.2 (extra lines appended).
  QByteArray NewVersionInfo(const QByteArray& Extra = "newtext=new.txt\n") const {
    return "newversion=10.2\nnewfile=setup.zip\nnewsize=" + QByteArray::number(PackageSize) +
           "\nnewsha256=" + wutest::Sha256Hex(package).toLatin1() + "\n" + Extra;
  }
  QByteArray PatchInfo(const QByteArray& Version) const {
    return "newversion=" + Version + "\nupdate=1\nupdatefile=patch.zip\nupdatetext=patch.txt\nupdatesize=" +
           QByteArray::number(PackageSize) + "\nupdatesha256=" + wutest::Sha256Hex(package).toLatin1() + "\n";
  }

  static bool WaitState(TffmyWebUpdate& F, TwuState S) {
    return WaitFor([&] { return F.State() == S; });
  }

  QStringList Files() const { return wutest::FilesBelow(tmp.path()); }

  wutest::TTestHttpsServer server;
  QTemporaryDir tmp;
  TmyWebUpdate wu;
  QByteArray package;
};

TEST_F(WebUpdateFormTest, ANewerVersionIsOfferedWithItsNotesAndDownloaded) {
  server.Route(QStringLiteral("/mvupd10.inf"), {200, NewVersionInfo()});
  wu.GetTexte().FCaption = QStringLiteral("morvane Web-Update");
  TffmyWebUpdate f(&wu);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("morvane Web-Update"));
  EXPECT_EQ(f.State(), wuStart);
  EXPECT_EQ(f.Button->text(), QStringLiteral("Start"));
  EXPECT_TRUE(f.btnCancel->isVisibleTo(&f));

  f.Button->click();
  ASSERT_TRUE(WaitState(f, wuUpdate));
  EXPECT_EQ(f.PC->currentWidget(), f.TabInfo);
  EXPECT_EQ(f.lblInfo->text(),
            QStringLiteral("Eine neue Version ist verfügbar.\n\nJetzige Version: 10.1.5.300\n\nNeue Version: 10.2"));
  EXPECT_EQ(f.Button->text(), QStringLiteral("Weiter"));

  f.Button->click();
  ASSERT_TRUE(WaitState(f, wuNewText));
  EXPECT_EQ(f.PC->currentWidget(), f.TabNeu);
  EXPECT_EQ(f.lblNeu->text(), QStringLiteral("Was ist neu?"));
  EXPECT_TRUE(f.REInfo->toPlainText().startsWith(QStringLiteral("Neu in 10.2:\n- Kehlnähte")));
  EXPECT_FALSE(f.cbNewUpdate->isVisibleTo(&f));
  EXPECT_TRUE(f.Button->isEnabled());

  f.Button->click();
  ASSERT_TRUE(WaitState(f, wuDownloadComplete));
  EXPECT_EQ(f.lblInfo->text(), QStringLiteral("Der Download ist komplett und geprüft.\n\nDas Paket wird nicht "
                                              "von selbst installiert: der Ordner mit dem Paket wird angezeigt, "
                                              "installieren Sie es von dort."));
  EXPECT_EQ(f.pBar->value(), 100);
  EXPECT_EQ(f.Error(), ueNone);
  EXPECT_EQ(QFileInfo(f.DownloadFile()).fileName(), QStringLiteral("setup.zip"));
  EXPECT_EQ(FileSha256(f.DownloadFile()), QCryptographicHash::hash(package, QCryptographicHash::Sha256));
  EXPECT_FALSE(f.btnCancel->isVisibleTo(&f));
  EXPECT_EQ(f.Button->text(), QStringLiteral("Verlassen"));
  EXPECT_TRUE(f.MDebug->toPlainText().contains(QStringLiteral("Downloadfile=") + f.DownloadFile()));
  // no folder on the server: every file straight below its root
  EXPECT_EQ(server.Requests, QStringList({"/mvupd10.inf", "/new.txt", "/setup.zip"}));
}

TEST_F(WebUpdateFormTest, WithoutNotesNextGoesStraightToTheDownload) {
  server.Route(QStringLiteral("/mvupd10.inf"), {200, NewVersionInfo("newtext=\n")});
  TffmyWebUpdate f(&wu);
  f.Button->click();
  ASSERT_TRUE(WaitState(f, wuUpdate));
  f.Button->click();
  ASSERT_TRUE(WaitState(f, wuDownloadComplete));
  EXPECT_EQ(server.Requests, QStringList({"/mvupd10.inf", "/setup.zip"}));
}

TEST_F(WebUpdateFormTest, AnEqualVersionWithAPatchAsksForConsent) {
  wu.SetPath(QStringLiteral("upd/10"));
  server.Route(QStringLiteral("/upd/10/mvupd10.inf"), {200, PatchInfo("10.1.5.300")});
  server.Route(QStringLiteral("/upd/10/patch.txt"), {200, "Korrektur der Nahtdicke"});
  server.Route(QStringLiteral("/upd/10/patch.zip"), {200, package, "application/zip"});
  TffmyWebUpdate f(&wu);
  f.Button->click();
  ASSERT_TRUE(WaitState(f, wuHiUpdatePending));
  EXPECT_EQ(f.PC->currentWidget(), f.TabNeu);
  EXPECT_EQ(f.lblNeu->text(), QStringLiteral("Information"));
  EXPECT_EQ(f.REInfo->toPlainText(), QStringLiteral("Korrektur der Nahtdicke"));
  EXPECT_TRUE(f.cbNewUpdate->isVisibleTo(&f));
  EXPECT_FALSE(f.Button->isEnabled());

  f.cbNewUpdate->setChecked(true);
  EXPECT_EQ(f.State(), wuHiUpdate);
  EXPECT_TRUE(f.Button->isEnabled());
  f.cbNewUpdate->setChecked(false);
  EXPECT_EQ(f.State(), wuHiUpdatePending);
  EXPECT_FALSE(f.Button->isEnabled());
  f.Button->click();  // disabled: nothing happens
  EXPECT_EQ(f.State(), wuHiUpdatePending);

  f.cbNewUpdate->setChecked(true);
  f.Button->click();
  ASSERT_TRUE(WaitState(f, wuDownloadComplete));
  EXPECT_EQ(QFileInfo(f.DownloadFile()).fileName(), QStringLiteral("patch.zip"));
  // with a folder on the server: every file below it
  EXPECT_EQ(server.Requests, QStringList({"/upd/10/mvupd10.inf", "/upd/10/patch.txt", "/upd/10/patch.zip"}));
}

TEST_F(WebUpdateFormTest, APatchForAnotherVersionIsNotOffered) {
  for (const char* version : {"10.1.5.200", "10.1", "9.0"}) {
    SCOPED_TRACE(version);
    server.Route(QStringLiteral("/mvupd10.inf"), {200, PatchInfo(version)});
    TffmyWebUpdate f(&wu);
    f.Button->click();
    ASSERT_TRUE(WaitState(f, wuNoUpdate));
    EXPECT_EQ(f.lblInfo->text(), QStringLiteral("Es ist keine neue Version verfügbar."));
    EXPECT_EQ(f.Button->text(), QStringLiteral("Verlassen"));
    EXPECT_FALSE(f.btnCancel->isVisibleTo(&f));
  }
  EXPECT_FALSE(server.Requests.contains(QStringLiteral("/patch.txt")));
}

TEST_F(WebUpdateFormTest, AWrongSizeOrChecksumIsRefused) {
  const QByteArray sha = wutest::Sha256Hex(package).toLatin1();
  const QByteArray otherSha = wutest::Sha256Hex("other").toLatin1();
  const struct {
    const char* Case;
    QByteArray Info;
  } rows[] = {
      {"size stated too small", "newversion=11\nnewfile=setup.zip\nnewsize=4000\nnewsha256=" + sha},
      {"size stated too large", "newversion=11\nnewfile=setup.zip\nnewsize=5000\nnewsha256=" + sha},
      {"other checksum", "newversion=11\nnewfile=setup.zip\nnewsize=4096\nnewsha256=" + otherSha},
      {"missing on the server", "newversion=11\nnewfile=gone.zip\nnewsize=4096\nnewsha256=" + sha},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Case);
    server.Route(QStringLiteral("/mvupd10.inf"), {200, r.Info});
    TffmyWebUpdate f(&wu);
    f.Button->click();
    ASSERT_TRUE(WaitState(f, wuUpdate));
    f.Button->click();
    ASSERT_TRUE(WaitState(f, wuDownloadError));
    EXPECT_EQ(f.Error(), ueDownloadFailed);
    EXPECT_EQ(f.lblInfo->text(), QStringLiteral("Beim Herunterladen der Datei ist ein Fehler aufgetreten."));
    EXPECT_TRUE(f.DownloadFile().isEmpty());
    EXPECT_TRUE(Files().isEmpty()) << Files().join(',').toStdString();
  }
  // an offer without a checksum is no valid info file: nothing is fetched
  server.Route(QStringLiteral("/mvupd10.inf"), {200, "newversion=11\nnewfile=setup.zip\nnewsize=4096\n"});
  TffmyWebUpdate f(&wu);
  f.Button->click();
  ASSERT_TRUE(WaitState(f, wuResponseError));
  EXPECT_TRUE(f.ResponseText().contains(QStringLiteral("newsha256")));
}

TEST_F(WebUpdateFormTest, ErrorAnswersAreShownAsText) {
  server.Route(QStringLiteral("/mvupd10.inf"), {200, NewVersionInfo(), "text/plain", "upd:right"});
  wu.GetLogin().Username = QStringLiteral("upd");
  wu.GetLogin().Password = QStringLiteral("wrong");
  {
    TffmyWebUpdate f(&wu);
    f.Button->click();
    ASSERT_TRUE(WaitState(f, wuResponseError));
    EXPECT_EQ(f.PC->currentWidget(), f.TabError);
    EXPECT_EQ(f.lblError->text(), QStringLiteral("Der Server hat eine ungültige Antwort zurückgegeben."));
    // the page's source as it came, nothing rendered or run
    EXPECT_TRUE(f.ResponseText().startsWith(QStringLiteral("<html><head><title>401 Authorization Required")));
    EXPECT_TRUE(f.ResponseText().contains(QStringLiteral("<script>alert(1)</script>")));
    EXPECT_FALSE(f.btnCancel->isVisibleTo(&f));
    EXPECT_FALSE(f.MDebug->toPlainText().contains(QStringLiteral("wrong")));
  }
  // the right login gets the info file
  wu.GetLogin().Password = QStringLiteral("right");
  {
    TffmyWebUpdate f(&wu);
    f.Button->click();
    ASSERT_TRUE(WaitState(f, wuUpdate));
  }
  // a 200 answer that is no info file
  server.Route(QStringLiteral("/mvupd10.inf"), {200, "<html><body>Wartung</body></html>", "text/html"});
  {
    TffmyWebUpdate f(&wu);
    f.Button->click();
    ASSERT_TRUE(WaitState(f, wuResponseError));
    EXPECT_EQ(f.ResponseText(), QStringLiteral("<html><body>Wartung</body></html>"));
  }
  // no server at all
  wu.SetHost(QStringLiteral("127.0.0.1:1"));
  {
    TffmyWebUpdate f(&wu);
    f.Button->click();
    ASSERT_TRUE(WaitState(f, wuConnectingError));
    EXPECT_EQ(f.lblInfo->text(), QStringLiteral("Der Server ist nicht erreichbar."));
    EXPECT_EQ(f.Button->text(), QStringLiteral("Verlassen"));
  }
}

// Without an update address the check asks nobody and says so; it is no
// network error.
TEST_F(WebUpdateFormTest, WithoutAnAddressTheCheckSaysThatNoneIsConfigured) {
  server.Route(QStringLiteral("/mvupd10.inf"), {200, NewVersionInfo(), "text/plain"});
  for (const char* host : {"", "   "}) {
    wu.SetHost(QString::fromLatin1(host));
    TffmyWebUpdate f(&wu);
    f.show();
    QTest::mouseClick(f.Button, Qt::LeftButton);
    EXPECT_EQ(f.State(), wuNoHost);
    EXPECT_EQ(f.PC->currentWidget(), f.TabInfo);
    EXPECT_EQ(f.lblInfo->text(), wu.Texte().WU_NOHOST);
    EXPECT_EQ(f.Button->text(), wu.Texte().WU_AC_Exit);
  }
  EXPECT_TRUE(server.Requests.isEmpty());
}

TEST_F(WebUpdateFormTest, ClosingDuringADownloadAbortsItAndLeavesNoFile) {
  const QByteArray big = wutest::PackageBytes(400000);
  wutest::TRoute stall(200, big, "application/zip");
  stall.Stall = true;
  server.Route(QStringLiteral("/big.zip"), stall);
  server.Route(QStringLiteral("/mvupd10.inf"),
               {200, "newversion=11\nnewfile=big.zip\nnewsize=400000\nnewsha256=" +
                         wutest::Sha256Hex(big).toLatin1()});

  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(dialogs);
  bool sawCancel = false;
  dialogs->QueueDialog([&](QObject* D) {
    auto* f = qobject_cast<TffmyWebUpdate*>(D);
    if (!f || ffmyWebUpdate != f) return mrNone;
    f->Button->click();
    if (!WaitState(*f, wuUpdate)) return mrNone;
    f->Button->click();
    if (!WaitFor([f] { return f->State() == wuDownloadPending && f->pBar->value() > 0; })) return mrNone;
    // Cancel stays available while the package arrives
    sawCancel = f->btnCancel->isVisibleTo(f) && f->btnCancel->isEnabled();
    f->btnCancel->click();
    return f->result();
  });
  wu.Execute();
  EXPECT_TRUE(sawCancel);
  EXPECT_EQ(dialogs->Dialogs, QStringList({"ffmyWebUpdate"}));
  EXPECT_TRUE(wu.DownloadedFile().isEmpty());
  EXPECT_TRUE(Files().isEmpty()) << Files().join(',').toStdString();
  EXPECT_TRUE(WaitFor([this] { return server.Stalled().isEmpty(); }));
  EXPECT_EQ(ffmyWebUpdate, nullptr);

  EXPECT_FALSE(wu.StartUpdate());  // nothing downloaded: nothing opened
}

TEST_F(WebUpdateFormTest, ExecuteKeepsTheCheckedPackageForStartUpdate) {
  server.Route(QStringLiteral("/mvupd10.inf"), {200, NewVersionInfo("")});
  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(dialogs);
  dialogs->QueueDialog([&](QObject* D) {
    auto* f = qobject_cast<TffmyWebUpdate*>(D);
    f->Button->click();
    WaitState(*f, wuUpdate);
    f->Button->click();
    WaitState(*f, wuDownloadComplete);
    f->Button->click();  // Verlassen
    return f->result();
  });
  QPlainTextEdit memo;
  wu.Execute(&memo);
  ASSERT_FALSE(wu.DownloadedFile().isEmpty());
  EXPECT_TRUE(memo.toPlainText().contains(QStringLiteral("DownLoadComplete")));

  QList<QUrl> opened;
  FrameworkHooks().ShellOpener = [&opened](const QUrl& u) {
    opened << u;
    return true;
  };
  // the checked package stays known after the wizard closed; an archive is
  // not opened by the desktop for us, its folder is shown
  EXPECT_FALSE(wu.StartUpdate());
  FrameworkHooks().ShellOpener = {};
  EXPECT_EQ(opened, QList<QUrl>({QUrl::fromLocalFile(QFileInfo(wu.DownloadedFile()).absolutePath())}));

  // a second run starts empty
  dialogs->QueueDialogResult(mrCancel);
  wu.Execute();
  EXPECT_TRUE(wu.DownloadedFile().isEmpty());
}

}  // namespace
