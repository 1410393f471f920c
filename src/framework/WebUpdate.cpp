#include "framework/WebUpdate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "framework/DialogService.h"
#include "framework/Platform.h"
#include "framework/Settings.h"
#include "framework/UpdateInfo.h"

namespace morv {

void TmyWebUpdateText::Init() {
  WU_START = QStringLiteral("Klicken Sie auf \"Start\", um nach verfügbaren Updates zu suchen....");
  WU_UPDATE = QStringLiteral("Eine neue Version ist verfügbar.\r\rJetzige Version: %s\r\rNeue Version: %s");
  WU_NOUPDATE = QStringLiteral("Es ist keine neue Version verfügbar.");
  WU_Neu = QStringLiteral("Was ist neu?");
  WU_INFO = QStringLiteral("Information");
  WU_DOWNLOAD = QStringLiteral("Das neue Update wird heruntergeladen.");
  WU_PROGRESS = QStringLiteral("Fortschritt des Downloads");
  WU_DOWNLOADDONE = QStringLiteral(
      "Der Download ist komplett und geprüft.\r\rDas Paket wird nicht von selbst installiert: der Ordner "
      "mit dem Paket wird angezeigt, installieren Sie es von dort.");
  WU_DOWNLOADERROR = QStringLiteral("Beim Herunterladen der Datei ist ein Fehler aufgetreten.");
  WU_CONERROR = QStringLiteral("Der Server ist nicht erreichbar.");
  WU_RESPONSEERROR = QStringLiteral("Der Server hat eine ungültige Antwort zurückgegeben.");
  WU_NOHOST = QStringLiteral("Es ist keine Adresse für Aktualisierungen eingestellt.");
  WU_AC_Start = QStringLiteral("Start");
  WU_AC_Exit = QStringLiteral("Verlassen");
  WU_AC_Next = QStringLiteral("Weiter");
  WU_AC_Download = QStringLiteral("Download");
  WU_AC_Cancel = QStringLiteral("Abbrechen");
  WU_CONSENT = QStringLiteral("Ja, neue Version installieren");
}

TWebUpdate::TWebUpdate(QObject* AOwner) : QObject(AOwner) {}

TWebUpdate::~TWebUpdate() = default;

void TWebUpdate::ReadSettings(TXSettingsBase* Section) {
  if (!Section) return;
  const auto take = [Section](const char* Name, QString& Target) {
    if (const TXSettingsValue* v = Section->ValueWithNull(QLatin1String(Name))) Target = v->S();
  };
  take("Host", FHost);
  take("Path", FPath);
  take("FileName", FFileName);
  take("Username", FLogin.Username);
  take("Password", FLogin.Password);
  take("ProxyAddr", FLogin.ProxyAddr);
  take("ProxyUsername", FLogin.ProxyUsername);
  take("ProxyPassword", FLogin.ProxyPassword);
}

void TWebUpdate::SetDownloadedFile(const QString& Path, qint64 Size, const QByteArray& Sha256) {
  FDownloadedFile = Path;
  FDownloadedSize = Path.isEmpty() ? -1 : Size;
  FDownloadedSha256 = Path.isEmpty() ? QByteArray() : Sha256;
}

QString TWebUpdate::MakeDownloadTarget(const QString& ServerName, QString* ErrorText) const {
  const auto fail = [ErrorText](const QString& Text) {
    if (ErrorText) *ErrorText = Text;
    return QString();
  };
  const QString name = CleanDownloadFileName(ServerName);
  if (name.isEmpty()) return fail(QStringLiteral("The package has no plain file name."));
  const QString base = FTempFolder.isEmpty() ? TmyFolderInfo::TempPath() : TmyFolderInfo::AddBSlash(FTempFolder);
  // mkdtemp: a new folder only the user can enter
  QTemporaryDir dir(base + QStringLiteral("morvane-update-XXXXXX"));
  if (!dir.isValid()) return fail(QStringLiteral("The download folder cannot be made: ") + dir.errorString());
  dir.setAutoRemove(false);
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  if (ErrorText) ErrorText->clear();
  return dir.path() + QLatin1Char('/') + name;
}

QByteArray FileSha256(const QString& FileName, qint64* Size) {
  QFile file(FileName);
  if (Size) *Size = -1;
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&file)) return QByteArray();
  if (Size) *Size = file.size();
  return hash.result();
}

bool TWebUpdate::StartUpdate(const QString& AParam) {
  if (FDownloadedFile.isEmpty()) return false;
  const QString file = FDownloadedFile;
  const auto report = [this, &file](const QString& Text) {
    DialogService().MessageBox({mtError, FTexte.FCaption, Text, {mbOK}});
    // the user can still look at the package in its folder
    TPFProcess::StartApp(QFileInfo(file).absolutePath(), QString());
  };

  qint64 size = -1;
  const QByteArray sha = FileSha256(file, &size);
  if (sha.isEmpty() || size != FDownloadedSize || sha != FDownloadedSha256) {
    SetDownloadedFile(QString());
    report(QStringLiteral("The downloaded update is missing or was changed after its check; it is not "
                          "opened.\r\nFilename: ") +
           file);
    return false;
  }
  QString error;
  if (TPFProcess::StartApp(file, AParam, error)) return true;
  report(error);
  return false;
}

}  // namespace morv
