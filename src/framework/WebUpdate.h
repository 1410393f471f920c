#pragma once
// The web update component: the update server (host, folder, info file), the
// login for it and a proxy, the texts of the update wizard, and the package
// the wizard downloaded.
//
// The shell owns one component, fills it in (ReadSettings for server and
// login, the texts from the language table), calls Execute from its command
// that looks for a new version, and StartUpdate while the main window
// closes. Execute is the wizard's (controls/WebUpdateForm.h).
//
// Safety: the server is asked over HTTPS only; the login comes from the
// settings and is never logged or shown. A package is accepted only with the
// size and SHA-256 the info file states; it lands in a private folder and is
// never executed: StartUpdate checks it once more and hands it to the
// desktop's "open", which refuses executables.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>

namespace morv {

class TXSettingsBase;

// The states of the update wizard.
enum TwuState {
  wuNone,              // the wizard has not started
  wuStart,             // waiting for the user to press Start
  wuStartPending,      // the info file is being fetched and examined
  wuHiUpdatePending,   // a patch is offered; the consent box is not ticked
  wuHiUpdate,          // patch offered and the consent box ticked
  wuUpdate,            // a new version is offered
  wuNoUpdate,          // nothing new is offered
  wuNewText,           // the release notes of the new version are shown
  wuDownload,          // the download page; the download starts at once
  wuDownloadPending,   // the download runs
  wuDownloadCancel,    // the download was cancelled
  wuDownloadComplete,  // the checked package is in the private download folder
  wuDownloadError,     // the download failed or the package did not pass the check
  wuConnectingError,   // the server was not reachable or the connection failed
  wuResponseError,     // the server's answer is no valid info file
  wuNoHost             // no update address is configured: nothing was asked
};

enum TwuError { ueNone, ueDownloadFailed };

// The account on the update server and an optional proxy (an empty address:
// no proxy). The passwords are never written to a log.
class TmyWebUpdateLogin {
 public:
  QString Username;
  QString Password;
  QString ProxyAddr;  // "host" or "host:port" (port 8080 when none)
  QString ProxyUsername;
  QString ProxyPassword;
};

// The texts of the wizard. "\r" stands for a line break; "%s" in WU_UPDATE
// takes the installed, then the offered version.
class TmyWebUpdateText {
 public:
  TmyWebUpdateText() { Init(); }
  // Sets the built-in (German) defaults; the caption stays as it is.
  void Init();

  QString FCaption;  // the window caption; set by the host
  QString WU_START;
  QString WU_UPDATE;
  QString WU_NOUPDATE;
  QString WU_Neu;
  QString WU_INFO;
  QString WU_DOWNLOAD;
  QString WU_PROGRESS;
  QString WU_DOWNLOADDONE;
  QString WU_DOWNLOADERROR;
  QString WU_CONERROR;
  QString WU_RESPONSEERROR;
  QString WU_NOHOST;  // the check without an update address
  QString WU_AC_Start;
  QString WU_AC_Exit;
  QString WU_AC_Next;
  QString WU_AC_Download;
  QString WU_AC_Cancel;  // the cancel button
  QString WU_CONSENT;    // the consent box of a patch

  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& Value) { FCaption = Value; }
  const QString& DownloadDone() const { return WU_DOWNLOADDONE; }
  void SetDownloadDone(const QString& Value) { WU_DOWNLOADDONE = Value; }
  const QString& AC_Exit() const { return WU_AC_Exit; }
  void SetAC_Exit(const QString& Value) { WU_AC_Exit = Value; }
};

class IWebUpdate {
 public:
  virtual ~IWebUpdate() = default;
  virtual QString GetFileName() const = 0;
  virtual void SetFileName(const QString& Value) = 0;
  virtual QString GetHost() const = 0;
  virtual void SetHost(const QString& Value) = 0;
  virtual QString GetPath() const = 0;
  virtual void SetPath(const QString& Value) = 0;
  virtual TmyWebUpdateText& GetTexte() = 0;
  virtual void SetTexte(const TmyWebUpdateText& Value) = 0;
  virtual TmyWebUpdateLogin& GetLogin() = 0;
  virtual void SetLogin(const TmyWebUpdateLogin& Value) = 0;
};

class TWebUpdate : public QObject, public IWebUpdate {
  Q_OBJECT
 public:
  explicit TWebUpdate(QObject* AOwner = nullptr);
  ~TWebUpdate() override;

  QString GetFileName() const override { return FFileName; }
  void SetFileName(const QString& Value) override { FFileName = Value; }
  // The server's host name, optionally with ":port"; never a scheme or path.
  QString GetHost() const override { return FHost; }
  void SetHost(const QString& Value) override { FHost = Value; }
  // The folder on the server, without leading or trailing "/".
  QString GetPath() const override { return FPath; }
  void SetPath(const QString& Value) override { FPath = Value; }
  TmyWebUpdateText& GetTexte() override { return FTexte; }
  void SetTexte(const TmyWebUpdateText& Value) override { FTexte = Value; }
  TmyWebUpdateLogin& GetLogin() override { return FLogin; }
  void SetLogin(const TmyWebUpdateLogin& Value) override { FLogin = Value; }
  const TmyWebUpdateLogin& Login() const { return FLogin; }
  const TmyWebUpdateText& Texte() const { return FTexte; }

  // Takes server and login from a settings section: the values "Host",
  // "Path", "FileName", "Username", "Password", "ProxyAddr",
  // "ProxyUsername", "ProxyPassword"; those not stored stay as they are.
  void ReadSettings(TXSettingsBase* Section);

  // Runs the wizard modally. MDebug: a plain-text edit that gets the
  // wizard's log, or none; APPI: the dpi to scale the wizard to (0: the
  // screen's). Afterwards DownloadedFile is the checked package when the
  // wizard ended with a complete download, else empty.
  virtual void Execute(QObject* MDebug = nullptr, int APPI = 0) = 0;

  // Opens the downloaded package with the desktop (nothing when there is
  // none). The package is checked against its size and checksum once more;
  // a package that changed, or one the desktop refuses to open, is reported
  // in a message box and its folder is shown instead. AParam is not passed
  // on: nothing is ever started as a program. True when it was opened.
  bool StartUpdate(const QString& AParam = QString());

  QString DownloadedFile() const { return FDownloadedFile; }
  // Records a checked package (the wizard calls it); empty Path clears it.
  void SetDownloadedFile(const QString& Path, qint64 Size = -1, const QByteArray& Sha256 = QByteArray());

  // Certificates trusted besides the system's (a server of one's own).
  QList<QSslCertificate> CaCertificates() const { return FCaCertificates; }
  void SetCaCertificates(const QList<QSslCertificate>& Value) { FCaCertificates = Value; }
  // The folder below which the private download folder is made; empty: the
  // temp folder.
  QString TempFolder() const { return FTempFolder; }
  void SetTempFolder(const QString& Value) { FTempFolder = Value; }
  // The installed version compared with the server's; empty: the program's.
  QString InstalledVersion() const { return FInstalledVersion; }
  void SetInstalledVersion(const QString& Value) { FInstalledVersion = Value; }
  // Milliseconds a request may stall before it fails.
  int TransferTimeout() const { return FTransferTimeout; }
  void SetTransferTimeout(int Value) { FTransferTimeout = Value; }

  // Makes a new private folder (owner only) below TempFolder and returns the
  // path for the plain file name of ServerName in it; empty with ErrorText
  // when the name is no plain file name or the folder cannot be made.
  QString MakeDownloadTarget(const QString& ServerName, QString* ErrorText = nullptr) const;

 protected:
  QString FDownloadedFile;
  qint64 FDownloadedSize = -1;
  QByteArray FDownloadedSha256;
  QString FFileName;
  QString FHost;
  QString FPath;
  TmyWebUpdateText FTexte;
  TmyWebUpdateLogin FLogin;
  QList<QSslCertificate> FCaCertificates;
  QString FTempFolder;
  QString FInstalledVersion;
  int FTransferTimeout = 30000;
};

// The SHA-256 of a file, empty when it cannot be read.
QByteArray FileSha256(const QString& FileName, qint64* Size = nullptr);

}  // namespace morv
