// The web update's info file, server file names, the HTTPS client against a
// local server, and opening the downloaded package.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "framework/DialogService.h"
#include "framework/Hooks.h"
#include "framework/Platform.h"
#include "framework/Settings.h"
#include "framework/UpdateInfo.h"
#include "framework/VersionInfo.h"
#include "framework/WebUpdate.h"
#include "framework/WebUpdateClient.h"
#include "WebUpdateTestServer.h"

using namespace morv;

namespace {

// ------------------------------------------------------------ info file

TEST(UpdateInfo, KeysAsTable) {
  TUpdateInfo info;
  // The text mixes CRLF, LF and a lone CR as line ends and puts blanks around one equals sign; all
  // of these must be read alike. The %1 becomes a checksum of 64 characters.
  info.SetText(QStringLiteral("NewVersion = 10.2\r\nupdate=1\r\nnewfile=setup-10.2.zip\nupdatefile=patch.zip\n"
                              "newtext=new.txt\rupdatetext=\nnewsize=2048\nnewsha256=%1\nupdatesize=x\n"
                              "newversion=99\nno line\n")
                   .arg(QString(64, QLatin1Char('a'))));
  // Present tells an empty value from a missing name: updatetext and updatesha256 both read as "",
  // but only the first has a line. A line without an equals sign defines no name.
  const struct {
    const char* Key;
    const char* Value;
    bool Present;
  } rows[] = {
      {"newversion", "10.2", true},  // the first line of a name counts, names without case
      {"NEWVERSION", "10.2", true},  {"update", "1", true},         {"newfile", "setup-10.2.zip", true},
      {"updatefile", "patch.zip", true}, {"newtext", "new.txt", true}, {"updatetext", "", true},
      {"newsize", "2048", true},     {"updatesize", "x", true},     {"updatesha256", "", false},
      {"no line", "", false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Key);
    EXPECT_EQ(info.Values(QLatin1String(r.Key)), QLatin1String(r.Value));
    EXPECT_EQ(info.HasName(QLatin1String(r.Key)), r.Present);
  }
  // The ten are the version, the patch mark, and file, text, size and checksum for the new package
  // and for the patch.
  EXPECT_EQ(TUpdateInfo::KeyNames().size(), 10);
}

TEST(UpdateInfo, CheckUpdateInfoByVersions) {
  const QString sha(64, QLatin1Char('0'));
  const struct {
    const char* Installed;
    const char* Text;
    TwuKind Kind;
    const char* AppVersion;
    const char* File;
    const char* Notes;
  } rows[] = {
      // higher version: the new package, the installed version with four numbers
      {"10.1.5.300", "newversion=10.2\nnewfile=n.zip\nnewtext=n.txt\nupdate=1", ukNew, "10.1.5.300", "n.zip",
       "n.txt"},
      {"10.1", "newversion=10.1.0.1\nnewfile=n.zip", ukNew, "10.1.0.0", "n.zip", ""},
      // the same version with a patch: the patch
      {"10.1.5.300", "newversion=10.1.5.300\nupdate=1\nupdatefile=p.zip\nupdatetext=p.txt", ukUpdate,
       "10.1.5.300", "p.zip", "p.txt"},
      {"10.1.0.0", "newversion=10.1\nupdate= 1\nupdatefile=p.zip", ukUpdate, "10.1.0.0", "p.zip", ""},
      // the same version without a patch, or a patch not marked "1"
      {"10.1.5.300", "newversion=10.1.5.300", ukNone, "10.1.5.300", "", ""},
      {"10.1.5.300", "newversion=10.1.5.300\nupdate=yes\nupdatefile=p.zip", ukNone, "10.1.5.300", "", ""},
      // a patch for another version is offered to nobody else
      {"10.1.5.300", "newversion=10.1.5.200\nupdate=1\nupdatefile=p.zip", ukNone, "10.1.5.300", "", ""},
      {"10.1.5.300", "newversion=10.1\nupdate=1\nupdatefile=p.zip", ukNone, "10.1.5.300", "", ""},
      // lower or unreadable versions offer nothing
      {"10.1.5.300", "newversion=9.9", ukNone, "10.1.5.300", "", ""},
      {"10.1.5.300", "newversion=10.x\nupdate=1", ukNone, "10.1.5.300", "", ""},
      {"10.1.5.300", "update=1", ukNone, "10.1.5.300", "", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Text);
    TUpdateInfo info;
    info.SetText(QLatin1String(r.Text));
    QString app;
    // This call decides the kind and the object keeps it; the getters below answer for that kind,
    // so it has to come first. The installed version is filled in even when nothing is offered.
    EXPECT_EQ(info.CheckUpdateInfo(app, QLatin1String(r.Installed)), r.Kind);
    EXPECT_EQ(info.UpdateKind(), r.Kind);
    EXPECT_EQ(app, QLatin1String(r.AppVersion));
    EXPECT_EQ(info.GetDownLoadFileName(), QLatin1String(r.File));
    EXPECT_EQ(info.GetInfoTextFileName(), QLatin1String(r.Notes));
  }
  // the program's own version when none is given
  TUpdateInfo own;
  // A major number this high keeps the result independent of the version the program currently
  // has.
  own.SetText(QStringLiteral("newversion=999"));
  QString app;
  EXPECT_EQ(own.CheckUpdateInfo(app), ukNew);
  EXPECT_EQ(app, ProgramVersionText());
}

TEST(UpdateInfo, PackageNeedsNameSizeAndChecksum) {
  // Any well-formed SHA-256 text will do here, since nothing is downloaded and only the keys are
  // checked.
  const QString sha = wutest::Sha256Hex("x");
  // Ok means that CheckDownloadKeys returns no message. The size is reported on its own: a
  // checksum of 63 characters fails the check but still leaves 2000, while a missing or negative
  // size gives -1. The name "../" fails because nothing is left of it after cleaning.
  const struct {
    QString Text;
    bool Ok;
    qint64 Size;
  } rows[] = {
      {"newversion=11\nnewfile=a.zip\nnewsize=2000\nnewsha256=" + sha, true, 2000},
      {"newversion=11\nnewfile=a.zip\nnewsize=2000\nnewsha256=" + sha.toUpper(), true, 2000},
      {"newversion=11\nnewfile=a.zip\nnewsha256=" + sha, false, -1},
      {"newversion=11\nnewfile=a.zip\nnewsize=-5\nnewsha256=" + sha, false, -1},
      {"newversion=11\nnewfile=a.zip\nnewsize=2000\nnewsha256=" + sha.left(63), false, 2000},
      {"newversion=11\nnewfile=../\nnewsize=2000\nnewsha256=" + sha, false, 2000},
      {"newversion=11\nnewsize=2000\nnewsha256=" + sha, false, 2000},
      // the patch keys belong to the patch
      {"newversion=10\nupdate=1\nupdatefile=p.zip\nupdatesize=3000\nupdatesha256=" + sha, true, 3000},
      {"newversion=10\nupdate=1\nupdatefile=p.zip\nnewsize=3000\nnewsha256=" + sha, false, -1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Text.toStdString());
    TUpdateInfo info;
    info.SetText(r.Text);
    QString app;
    // Installed version 10 makes the rows with 11 a new package and the rows with 10 a patch. This
    // choice selects which keys are read next, which is why the last row fails with its
    // new-package size and checksum.
    info.CheckUpdateInfo(app, QStringLiteral("10"));
    EXPECT_EQ(info.CheckDownloadKeys().isEmpty(), r.Ok) << info.CheckDownloadKeys().toStdString();
    EXPECT_EQ(info.GetDownloadSize(), r.Size);
  }
}

TEST(UpdateInfo, ServerAndLocalFileNames) {
  // The result starts with a slash whether or not a folder is set, so it can serve as the path of
  // a request.
  EXPECT_EQ(MakeHostFileName(QString(), QStringLiteral("mvupd10.inf")), QStringLiteral("/mvupd10.inf"));
  EXPECT_EQ(MakeHostFileName(QStringLiteral("upd/10"), QStringLiteral("mvupd10.inf")),
            QStringLiteral("/upd/10/mvupd10.inf"));
  // Only the part after the last slash or backslash survives, without leading dots, control
  // characters, colons, question marks or outer blanks. An empty result means that no usable name
  // is left, and callers have to handle that case.
  const struct {
    const char* Server;
    const char* Local;
  } rows[] = {
      {"setup.zip", "setup.zip"},
      {"files/10/setup.zip", "setup.zip"},
      {"..\\..\\etc\\passwd", "passwd"},
      {"../", ""},
      {"..", ""},
      {".hidden.zip", "hidden.zip"},
      {"set\tup?.zip ", "setup.zip"},
      {"C:setup.zip", "Csetup.zip"},
      {"", ""},
  };
  for (const auto& r : rows) EXPECT_EQ(CleanDownloadFileName(QString::fromUtf8(r.Server)), QString::fromUtf8(r.Local)) << r.Server;
}

// ------------------------------------------------------------ component

class TTestUpdate : public TWebUpdate {
 public:
  // The empty body leaves the tests to call the settings, download target and start methods one by
  // one.
  void Execute(QObject*, int) override {}
};

TEST(WebUpdate, DefaultsSettingsAndPrivateFolder) {
  TTestUpdate wu;
  EXPECT_EQ(wu.GetTexte().WU_AC_Exit, QStringLiteral("Verlassen"));
  EXPECT_TRUE(wu.GetTexte().WU_UPDATE.contains(QStringLiteral("%s")));
  EXPECT_TRUE(wu.GetTexte().FCaption.isEmpty());
  EXPECT_TRUE(wu.GetLogin().Password.isEmpty());  // nothing built in

  // Only three values are stored, so ReadSettings must take those over and leave the file name set
  // beforehand alone.
  TXSetter settings(QStringLiteral("Settings"));
  TXSettingsBase* s = settings.N(QStringLiteral("WebUpdate"));
  s->V(QStringLiteral("Host"))->SetS(QStringLiteral("updates.example.org"));
  s->V(QStringLiteral("Password"))->SetS(QStringLiteral("pw"));
  s->V(QStringLiteral("ProxyAddr"))->SetS(QStringLiteral("proxy:3128"));
  wu.SetFileName(QStringLiteral("mvupd10.inf"));
  wu.ReadSettings(s);
  EXPECT_EQ(wu.GetHost(), QStringLiteral("updates.example.org"));
  EXPECT_EQ(wu.GetLogin().Password, QStringLiteral("pw"));
  EXPECT_EQ(wu.GetLogin().ProxyAddr, QStringLiteral("proxy:3128"));
  EXPECT_EQ(wu.GetFileName(), QStringLiteral("mvupd10.inf"));  // not stored: kept
  EXPECT_FALSE(s->ValueExists(QStringLiteral("Username")));   // reading stores nothing

  QTemporaryDir tmp;
  wu.SetTempFolder(tmp.path());
  QString error;
  // Creates a new folder directly below the temp folder and returns a path inside it. The folder
  // already exists on return, as the permission check below needs, and the server's "dir/" is
  // dropped.
  const QString target = wu.MakeDownloadTarget(QStringLiteral("dir/setup.zip"), &error);
  ASSERT_FALSE(target.isEmpty()) << error.toStdString();
  const QFileInfo folder(QFileInfo(target).absolutePath());
  EXPECT_EQ(folder.absolutePath(), QDir(tmp.path()).absolutePath());
  EXPECT_EQ(QFileInfo(target).fileName(), QStringLiteral("setup.zip"));
  // mode 0700
  const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
  const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::WriteOther | QFile::ExeOther;
  // Qt can also report separate flags for the current user, so the mask limits the comparison to
  // the nine owner, group and other bits.
  EXPECT_EQ(folder.permissions() & (owner | others), owner);
  // Equal names still give different paths, because each call makes a folder of its own. The error
  // pointer may be left out.
  EXPECT_NE(wu.MakeDownloadTarget(QStringLiteral("a.zip")), wu.MakeDownloadTarget(QStringLiteral("a.zip")));
  // No file name remains of "../..", so the target is empty and the reason goes into error.
  EXPECT_TRUE(wu.MakeDownloadTarget(QStringLiteral("../.."), &error).isEmpty());
  EXPECT_FALSE(error.isEmpty());
}

// Records what the desktop would open.
struct OpenerGuard {
  // The hook is process-wide and the lambda holds this guard's address, so the guard must live as
  // long as anything may open a URL.
  OpenerGuard() {
    FrameworkHooks().ShellOpener = [this](const QUrl& u) {
      Opened << u;
      // Reports success, so the caller believes that the desktop opened the URL.
      return true;
    };
  }
  // Clears the hook so that it cannot call into a destroyed guard. An earlier hook is not put
  // back, so guards must not be nested.
  ~OpenerGuard() { FrameworkHooks().ShellOpener = {}; }
  QList<QUrl> Opened;
};

// Takes one file through four states: not yet handed over, unchanged, marked executable, and
// altered. The scripted dialogs collect the message boxes and the guard collects the opened URLs,
// so each refusal can be checked without a desktop.
TEST(WebUpdate, StartUpdateOpensOnlyTheCheckedPackage) {
  QTemporaryDir tmp;
  const QString file = tmp.filePath(QStringLiteral("setup.zip"));
  const QByteArray bytes = wutest::PackageBytes(3000);
  {
    // The inner block closes the file, so all bytes are written before StartUpdate reads it.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  const QByteArray sha = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(dialogs);
  OpenerGuard opener;
  TTestUpdate wu;

  EXPECT_FALSE(wu.StartUpdate());  // nothing downloaded: nothing happens
  EXPECT_TRUE(opener.Opened.isEmpty());
  EXPECT_TRUE(dialogs->Boxes.isEmpty());

  // Path, size and checksum are handed over together; StartUpdate holds the file against them
  // again later.
  wu.SetDownloadedFile(file, bytes.size(), sha);
  // an archive is not a document type the desktop may open for us: the
  // message names the package, and its folder is shown instead
  EXPECT_FALSE(wu.StartUpdate(QStringLiteral("/S")));
  // An assertion rather than an expectation, since the next line would index an empty list if no
  // box had come.
  ASSERT_EQ(dialogs->Boxes.size(), 1);
  EXPECT_TRUE(dialogs->Boxes.at(0).Text.contains(file));
  ASSERT_EQ(opener.Opened.size(), 1);
  EXPECT_EQ(opener.Opened.at(0), QUrl::fromLocalFile(QDir(tmp.path()).absolutePath()));

  // an executable is refused the same way
  QFile::setPermissions(file, QFile::permissions(file) | QFile::ExeOwner);
  // Only the URLs are cleared. The boxes keep adding up, which is why the counts run 1, 2, 3
  // through the test.
  opener.Opened.clear();
  EXPECT_FALSE(wu.StartUpdate());
  ASSERT_EQ(dialogs->Boxes.size(), 2);
  EXPECT_TRUE(dialogs->Boxes.at(1).Text.contains(file));
  ASSERT_EQ(opener.Opened.size(), 1);
  EXPECT_EQ(opener.Opened.at(0), QUrl::fromLocalFile(QDir(tmp.path()).absolutePath()));

  // a package changed after its check is not opened and is forgotten
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::Append));
    // One more byte makes 3001 against the recorded 3000 and changes the checksum as well.
    f.write("x");
  }
  opener.Opened.clear();
  EXPECT_FALSE(wu.StartUpdate());
  EXPECT_EQ(dialogs->Boxes.size(), 3);
  EXPECT_TRUE(wu.DownloadedFile().isEmpty());
  // Whether the folder is shown in this case is left open; only the package itself must not be
  // among the opened URLs.
  for (const QUrl& u : opener.Opened) EXPECT_NE(u, QUrl::fromLocalFile(file));
}

// ------------------------------------------------------------ client

class WebUpdateClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.IsListening());
    wu.SetHost(server.Host());
    // The local server's certificate is made known as a trusted one, otherwise every request would
    // end in a connect error.
    wu.SetCaCertificates({server.Certificate()});
    wu.SetTempFolder(tmp.path());
    // Ten seconds is less than the fifteen that Run waits, so a hanging transfer can end with a
    // reply of its own before the test gives up.
    wu.SetTransferTimeout(10000);
  }

  // Sends one request through a fresh client and returns its reply. The client is configured from
  // wu at this moment, so a test changes wu first and then calls Run.
  TWebUpdateReply Run(const std::function<void(TWebUpdateClient&)>& Request) {
    TWebUpdateClient client;
    client.Configure(wu);
    // The spy is attached before the request starts, because a request that fails at once may
    // report before any waiting begins. For the same reason the check below accepts a signal that
    // has already arrived.
    QSignalSpy spy(&client, &TWebUpdateClient::Finished);
    Request(client);
    EXPECT_TRUE(spy.count() == 1 || spy.wait(15000));
    // Without a signal the expectation above has already failed, and a default reply lets the test
    // go on.
    return spy.isEmpty() ? TWebUpdateReply() : spy.at(0).at(0).value<TWebUpdateReply>();
  }

  QStringList Files() const { return wutest::FilesBelow(tmp.path()); }

  wutest::TTestHttpsServer server;
  QTemporaryDir tmp;
  TTestUpdate wu;
};

TEST_F(WebUpdateClientTest, TextsAndRequestPaths) {
  // Both paths end in the same file name but carry different bodies, so the body shows which path
  // was asked for.
  server.Route(QStringLiteral("/mvupd10.inf"), {200, "newversion=11\n"});
  server.Route(QStringLiteral("/upd/10/mvupd10.inf"), {200, "newversion=12\n"});
  TWebUpdateReply r = Run([](TWebUpdateClient& c) { c.GetText(QLatin1String(waInfo), QStringLiteral("mvupd10.inf")); });
  EXPECT_EQ(r.Result, TWebUpdateReply::rrOK) << r.ErrorText.toStdString();
  EXPECT_EQ(r.Body, QByteArray("newversion=11\n"));
  EXPECT_EQ(r.Action, QLatin1String(waInfo));

  wu.SetPath(QStringLiteral("upd/10"));
  r = Run([](TWebUpdateClient& c) { c.GetText(QLatin1String(waInfo), QStringLiteral("mvupd10.inf")); });
  EXPECT_EQ(r.Body, QByteArray("newversion=12\n"));
  // Compared before the next request, which would add a third entry.
  EXPECT_EQ(server.Requests, QStringList({"/mvupd10.inf", "/upd/10/mvupd10.inf"}));

  // an error answer keeps its status and body for showing
  r = Run([](TWebUpdateClient& c) { c.GetText(QLatin1String(waNeutxt), QStringLiteral("gone.txt")); });
  EXPECT_EQ(r.Result, TWebUpdateReply::rrHttpStatus);
  // No route exists for gone.txt, so the server answers with its 404 page.
  EXPECT_EQ(r.Status, 404);
  EXPECT_TRUE(r.Body.contains("<h1>404 Not Found</h1>"));
}

TEST_F(WebUpdateClientTest, LoginGoesOnlyToTheServerAndIsNeverLogged) {
  server.Route(QStringLiteral("/mvupd10.inf"), {200, "newversion=11\n", "text/plain", "upd:s3cret"});
  wu.GetLogin().Username = QStringLiteral("upd");
  wu.GetLogin().Password = QStringLiteral("s3cret");
  QStringList log;
  TWebUpdateReply r = Run([&log](TWebUpdateClient& c) {
    // Connected inside the callback, before GetText, so that log lines from the start of the
    // request are caught too.
    QObject::connect(&c, &TWebUpdateClient::Log, [&log](const QString& l) { log << l; });
    c.GetText(QLatin1String(waInfo), QStringLiteral("mvupd10.inf"));
  });
  EXPECT_EQ(r.Result, TWebUpdateReply::rrOK) << r.ErrorText.toStdString();
  // Basic authentication sends user and password, joined by a colon, in Base64.
  EXPECT_EQ(server.Authorizations.last(), "Basic " + QByteArray("upd:s3cret").toBase64());
  EXPECT_FALSE(log.join('\n').contains(QStringLiteral("s3cret")));

  // a wrong password is tried once; the 401 page comes back as the answer
  wu.GetLogin().Password = QStringLiteral("wrong");
  r = Run([](TWebUpdateClient& c) { c.GetText(QLatin1String(waInfo), QStringLiteral("mvupd10.inf")); });
  EXPECT_EQ(r.Result, TWebUpdateReply::rrHttpStatus);
  EXPECT_EQ(r.Status, 401);
}

TEST_F(WebUpdateClientTest, OnlyHttpsToATrustedPlainHost) {
  server.Route(QStringLiteral("/mvupd10.inf"), {200, "newversion=11\n"});
  // a server whose certificate is not trusted
  wu.SetCaCertificates({});
  // The certificate list has just been emptied, so the TLS handshake fails and no HTTP request is
  // sent.
  TWebUpdateReply r = Run([](TWebUpdateClient& c) { c.GetText(QLatin1String(waInfo), QStringLiteral("mvupd10.inf")); });
  EXPECT_EQ(r.Result, TWebUpdateReply::rrConnectError);
  // host texts that are no plain host: nothing is asked
  for (const char* host : {"http://127.0.0.1", "127.0.0.1/x", "user@127.0.0.1", "", "127.0.0.1:99999"}) {
    // The host texts carry a scheme, a path, a user name, nothing at all, or a port above 65535.
    // Each must give an invalid URL instead of being trimmed into a valid one.
    wu.SetHost(QString::fromUtf8(host));
    TWebUpdateClient c;
    c.Configure(wu);
    EXPECT_FALSE(c.MakeUrl(QStringLiteral("a")).isValid()) << host;
  }
  wu.SetHost(QStringLiteral("updates.example.org:8443"));
  wu.SetPath(QStringLiteral("a b"));
  TWebUpdateClient c;
  c.Configure(wu);
  // Folder and file name are encoded as path text. A bare question mark would start the query and
  // cut the file name down to "x".
  EXPECT_EQ(c.MakeUrl(QStringLiteral("x?.zip")).toString(QUrl::FullyEncoded),
            QStringLiteral("https://updates.example.org:8443/a%20b/x%3F.zip"));
  // Counts over the whole test: neither the refused certificate nor the URL checks may have led to
  // a request.
  EXPECT_EQ(server.Requests.size(), 0);
}

TEST_F(WebUpdateClientTest, PackagesAreCheckedBeforeTheyExist) {
  const QByteArray good = wutest::PackageBytes(5000);
  const QByteArray sha = QCryptographicHash::hash(good, QCryptographicHash::Sha256);
  server.Route(QStringLiteral("/setup.zip"), {200, good, "application/zip"});
  // These two routes sit on either side of the lower limit: 1024 bytes are refused, 1025 are
  // accepted. Their rows give the right size and checksum, so only the limit can make the
  // difference.
  server.Route(QStringLiteral("/small.zip"), {200, good.left(1024), "application/zip"});
  server.Route(QStringLiteral("/small2.zip"), {200, good.left(1025), "application/zip"});

  // The size rows miss the true 5000 by one in each direction, and the checksum row has the right
  // size, so each row can fail for one reason only.
  const struct {
    const char* Name;
    qint64 Size;
    QByteArray Sha;
    TWebUpdateReply::TResult Result;
  } rows[] = {
      {"setup.zip", 5000, sha, TWebUpdateReply::rrOK},
      {"setup.zip", 4999, sha, TWebUpdateReply::rrSizeMismatch},
      {"setup.zip", 5001, sha, TWebUpdateReply::rrSizeMismatch},
      {"setup.zip", 5000, QCryptographicHash::hash("other", QCryptographicHash::Sha256),
       TWebUpdateReply::rrChecksumMismatch},
      {"small.zip", 1024, QCryptographicHash::hash(good.left(1024), QCryptographicHash::Sha256),
       TWebUpdateReply::rrTooSmall},
      {"small2.zip", 1025, QCryptographicHash::hash(good.left(1025), QCryptographicHash::Sha256),
       TWebUpdateReply::rrOK},
      {"missing.zip", 5000, sha, TWebUpdateReply::rrHttpStatus},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    // Each row gets a new folder, so the listing below shows what this download alone left behind.
    const QString target = wu.MakeDownloadTarget(QString::fromUtf8(row.Name));
    QList<qint64> progress;
    const TWebUpdateReply r = Run([&](TWebUpdateClient& c) {
      QObject::connect(&c, &TWebUpdateClient::Progress, [&progress](qint64 n, qint64) { progress << n; });
      c.GetFile(QString::fromUtf8(row.Name), target, row.Size, row.Sha);
    });
    EXPECT_EQ(r.Result, row.Result) << r.ErrorText.toStdString();
    // Hidden files are listed too, so a partial file under a dotted name would be noticed.
    const QStringList inFolder = QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    if (row.Result == TWebUpdateReply::rrOK) {
      EXPECT_EQ(r.FileName, target);
      // Nothing but the finished package may remain, so a temporary file has to be renamed or
      // removed.
      EXPECT_EQ(inFolder, QStringList({QFileInfo(target).fileName()}));
      EXPECT_EQ(FileSha256(target), row.Sha);
      // With no progress at all the index is -1, for which value() returns 0 instead of failing an
      // assertion, and the comparison reports it.
      EXPECT_EQ(progress.value(progress.size() - 1), row.Size);
    } else {
      EXPECT_TRUE(r.FileName.isEmpty());
      EXPECT_TRUE(inFolder.isEmpty()) << inFolder.join(',').toStdString();
    }
  }
}

TEST_F(WebUpdateClientTest, AbortLeavesNoFile) {
  const QByteArray good = wutest::PackageBytes(200000);
  wutest::TRoute stall{200, good, "application/zip"};
  // The answer is held back before its end, so the download cannot finish before the abort.
  stall.Stall = true;
  server.Route(QStringLiteral("/setup.zip"), stall);
  const QString target = wu.MakeDownloadTarget(QStringLiteral("setup.zip"));

  // Run is not used here because it waits for Finished, while this test has to act in the middle
  // of the transfer.
  TWebUpdateClient client;
  client.Configure(wu);
  QSignalSpy progress(&client, &TWebUpdateClient::Progress);
  QSignalSpy finished(&client, &TWebUpdateClient::Finished);
  client.GetFile(QStringLiteral("setup.zip"), target, good.size(),
                 QCryptographicHash::hash(good, QCryptographicHash::Sha256));
  // The first progress signal proves that data is arriving, so Abort meets a running download and
  // not one still connecting.
  ASSERT_TRUE(progress.wait(15000));
  EXPECT_TRUE(client.Busy());
  client.Abort();
  // No event loop runs between Abort and this line, so Finished has to be emitted within Abort
  // itself, and exactly once.
  ASSERT_EQ(finished.count(), 1);
  EXPECT_EQ(finished.at(0).at(0).value<TWebUpdateReply>().Result, TWebUpdateReply::rrAborted);
  EXPECT_FALSE(client.Busy());
  EXPECT_TRUE(Files().isEmpty()) << Files().join(',').toStdString();
  // the server sees the connection go
  for (int i = 0; i < 200 && !server.Stalled().isEmpty(); ++i) QTest::qWait(50);
  // The loop above waits up to 200 times 50 ms, ten seconds in all, because the disconnect reaches
  // the server only through event processing after Abort has returned.
  EXPECT_TRUE(server.Stalled().isEmpty());
}

}  // namespace
