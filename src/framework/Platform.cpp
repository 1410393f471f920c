#include "framework/Platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QUrlQuery>
#include <algorithm>

#include "framework/Hooks.h"
#include "framework/StringUtils.h"

namespace morv {

namespace {

QString& appDirOverride() {
  static QString dir;
  return dir;
}

// What "open" hands to the desktop is decided by what a file is, not by its
// name: the desktop would start a launcher, a script or a program instead of
// showing it. Only the kinds of documents a user of this program keeps next
// to its data go through: PDF, pictures, plain text, HTML, office documents,
// CSV, XML and the program's own files, and folders.
bool isAllowedType(const QMimeType& Type) {
  static const QStringList exact = {
      QStringLiteral("application/pdf"),
      QStringLiteral("text/plain"),
      QStringLiteral("text/html"),
      QStringLiteral("application/xhtml+xml"),
      QStringLiteral("text/csv"),
      QStringLiteral("text/tab-separated-values"),
      QStringLiteral("application/xml"),
      QStringLiteral("text/xml"),
      QStringLiteral("application/rtf"),
      QStringLiteral("text/rtf"),
      QStringLiteral("application/msword"),
      QStringLiteral("application/vnd.ms-excel"),
      QStringLiteral("application/vnd.ms-powerpoint"),
      QStringLiteral("application/vnd.ms-outlook"),
      QStringLiteral("message/rfc822"),
      QStringLiteral("inode/directory"),
  };
  static const QStringList prefixes = {
      QStringLiteral("image/"),
      QStringLiteral("application/vnd.oasis.opendocument."),
      QStringLiteral("application/vnd.openxmlformats-officedocument."),
      QStringLiteral("application/vnd.ms-word."),
      QStringLiteral("application/vnd.ms-excel."),
      QStringLiteral("application/vnd.ms-powerpoint."),
  };
  const QString name = Type.name();
  if (exact.contains(name)) return true;
  for (const QString& prefix : prefixes)
    if (name.startsWith(prefix)) return true;
  return false;
}

// Types that a desktop starts rather than shows: programs, scripts,
// launchers, installers.
bool isRunnableType(const QMimeType& Type) {
  static const QStringList names = {
      QStringLiteral("application/x-executable"),      QStringLiteral("application/x-desktop"),
      QStringLiteral("application/x-ms-dos-executable"), QStringLiteral("application/x-msdownload"),
      QStringLiteral("application/x-msi"),             QStringLiteral("application/x-ms-shortcut"),
      QStringLiteral("application/x-java-archive"),    QStringLiteral("application/x-sharedlib"),
      QStringLiteral("application/x-php"),             QStringLiteral("application/x-bat"),
  };
  for (const QString& name : names)
    if (Type.inherits(name)) return true;
  return false;
}

// Content that can't be told apart from an allowed document by itself:
// office files are zip or compound files inside, CSV and many texts have no
// mark of their own (a text may even look like a program's source). For
// such content the name decides, unless the content is runnable.
bool isNeutralContent(const QMimeType& Type) {
  static const QStringList names = {
      QStringLiteral("application/octet-stream"),  QStringLiteral("application/zip"),
      QStringLiteral("application/x-ole-storage"), QStringLiteral("application/x-zerosize"),
  };
  if (isRunnableType(Type)) return false;
  return names.contains(Type.name()) || Type.inherits(QStringLiteral("text/plain"));
}

// The endings of the program's own documents, which no desktop type names.
bool isOwnDocument(const QFileInfo& Info) {
  static const QStringList suffixes = {QStringLiteral("wpqr"), QStringLiteral("wat4"),
                                       QStringLiteral("index"), QStringLiteral("mcc")};
  return suffixes.contains(Info.suffix().toLower());
}

// Why the file at Canonical (resolved, existing) must not go to the desktop;
// empty when it may.
QString refusalOf(const QFileInfo& Info) {
  if (Info.isDir()) return QString();
  if (!Info.isFile()) return QStringLiteral("it is not a regular file");
  if (Info.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther))
    return QStringLiteral("it is marked as executable");
  const QMimeDatabase db;
  const QString path = Info.filePath();
  const QMimeType byName = db.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
  const QMimeType byContent = db.mimeTypeForFile(path, QMimeDatabase::MatchContent);
  const auto refused = [&](const QMimeType& Type) {
    return QStringLiteral("files of the type \"%1\" are not opened").arg(Type.name());
  };
  if (isOwnDocument(Info) || isAllowedType(byName)) {
    if (isAllowedType(byContent) || isNeutralContent(byContent)) return QString();
    return refused(byContent);
  }
  if (!byName.isDefault()) return refused(byName);
  // no known ending: the content alone decides
  return isAllowedType(byContent) ? QString() : refused(byContent);
}

// True when Text holds a hidden character (FirstHiddenChar), or (unless
// AllowBlank) a blank.
bool hasHiddenCharacter(const QString& Text, bool AllowBlank) {
  if (FirstHiddenChar(Text)) return true;
  return !AllowBlank && std::any_of(Text.begin(), Text.end(), [](QChar c) { return c.isSpace(); });
}

// A web address as the desktop gets it: http or https with a host and no
// user name or password; a blank in the path is percent-encoded.
int checkWebAddress(const QString& Text, QUrl* Url, QString* Reason) {
  const QUrl url(Text, QUrl::TolerantMode);
  // the part between "//" and the path, query or fragment
  QString authority = Text.section(QLatin1Char('/'), 2, 2);
  for (const QChar end : {u'?', u'#'})
    if (const qsizetype at = authority.indexOf(end); at >= 0) authority.truncate(at);
  if (!url.isValid() || url.host().isEmpty() || hasHiddenCharacter(authority, false)) {
    *Reason = QStringLiteral("the web address has no valid host");
    return srFileNotFound;
  }
  if (!url.userInfo().isEmpty() || authority.contains(QLatin1Char('@'))) {
    *Reason = QStringLiteral("web addresses with a user name or password are not opened");
    return srAccessDenied;
  }
  if (Url) *Url = url;
  return srOK;
}

// A mail address as the desktop gets it: the address and the fields subject,
// body, cc and bcc, percent-encoded; any other field (a mail program may
// take "attach" as a file to send) is dropped.
int checkMailAddress(const QString& Text, QUrl* Url, QString* Reason) {
  const QUrl given(Text, QUrl::TolerantMode);
  const QString address = given.path(QUrl::FullyDecoded).trimmed();
  if (!given.isValid() || address.isEmpty() || hasHiddenCharacter(address, false) ||
      address.contains(QLatin1Char('?')) || address.contains(QLatin1Char('&'))) {
    *Reason = QStringLiteral("the mail address is not valid");
    return srFileNotFound;
  }
  static const QStringList fields = {QStringLiteral("subject"), QStringLiteral("body"), QStringLiteral("cc"),
                                     QStringLiteral("bcc")};
  QByteArray query;
  const QUrlQuery items(given);
  for (const auto& [key, value] : items.queryItems(QUrl::FullyDecoded)) {
    const QString field = key.toLower();
    if (!fields.contains(field)) continue;
    if (!query.isEmpty()) query += '&';
    query += field.toLatin1() + '=' + QUrl::toPercentEncoding(value);
  }
  QUrl url;
  url.setScheme(QStringLiteral("mailto"));
  url.setPath(address, QUrl::DecodedMode);
  if (!query.isEmpty()) url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
  if (Url) *Url = url;
  return srOK;
}

}  // namespace

// ---------------------------------------------------------------- folders

QString GetAppPath() { return TmyFolderInfo::AddBSlash(TmyFolderInfo::AppDir()); }

void SetAppDirOverride(const QString& Dir) { appDirOverride() = Dir; }

QString ResolveInAppDir(const QString& FileName) {
  if (FileName.isEmpty() || QDir::isAbsolutePath(FileName)) return FileName;
  return QDir::cleanPath(TmyFolderInfo::AppDir() + QLatin1Char('/') + FileName);
}

QString TmyFolderInfo::AddBSlash(const QString& Text) {
  if (Text.endsWith(QLatin1Char('/')) || Text.endsWith(QLatin1Char('\\'))) return Text;
  return Text + QLatin1Char('/');
}

QString TmyFolderInfo::AppDataPath() {
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return dir.isEmpty() ? GetAppPath() : AddBSlash(dir);
}

QString TmyFolderInfo::MyFilesPath() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (dir.isEmpty()) dir = QDir::homePath();
  return AddBSlash(dir);
}

QString TmyFolderInfo::TempPath() { return AddBSlash(QDir::tempPath()); }

QString TmyFolderInfo::AppDir() {
  QString dir = appDirOverride();
  if (dir.isEmpty()) dir = QCoreApplication::applicationDirPath();
  while (dir.size() > 1 && dir.endsWith(QLatin1Char('/'))) dir.chop(1);
  return dir;
}

QString TmyFolderInfo::ConfigPath() { return AppDataPath() + QStringLiteral("tarvo/morvane/"); }

QStringList TmyFolderInfo::PluginPaths() {
  QStringList result;
  for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    result << AddBSlash(dir) + QStringLiteral("morvane/10/plugins");
  return result;
}

// ------------------------------------------------------------------ shell

QString ShellResultText(int Code) {
  switch (Code) {
    case 0:
      return QStringLiteral("The operating system is out of memory or resources.");
    case 2:
      return QStringLiteral("The specified file was not found.");
    case 3:
      return QStringLiteral("The specified path was not found.");
    case 5:
      return QStringLiteral("The operating system denied access to the specified file.");
    case 8:
      return QStringLiteral("There was not enough memory to complete the operation.");
    case 11:
      return QStringLiteral("The .exe file is invalid (non-Microsoft Win32 .exe or error in .exe image).");
    case 26:
      return QStringLiteral("A sharing violation occurred.");
    case 27:
      return QStringLiteral("The file name association is incomplete or invalid.");
    case 28:
      return QStringLiteral("The DDE transaction could not be completed because the request timed out.");
    case 29:
      return QStringLiteral("The DDE transaction failed.");
    case 30:
      return QStringLiteral(
          "The Dynamic Data Exchange (DDE) transaction could not be completed because other DDE "
          "transactions were being processed.");
    case 31:
      return QStringLiteral(
          "There is no application associated with the given file name extension. This error will also "
          "be returned if you attempt to print a file that is not printable.");
    case 32:
      return QStringLiteral("The specified DLL was not found.");
    default:
      return QStringLiteral("Unbekannter Fehler beim Öffnen der Datei.");
  }
}

QString ShellErrorText(int Code, const QString& FileName) {
  // The file name is put in as it is, never read as a format.
  return ShellResultText(Code) + QStringLiteral("\r\nFilename: ") + FileName;
}

int CheckShellRequest(const QString& Operation, const QString& FileName, const QString& Directory,
                      QUrl* Url, QString* Reason) {
  QString reason;
  QString& why = Reason ? *Reason : reason;
  why.clear();
  const QString op = Operation.trimmed().toLower();
  const bool show = op.isEmpty() || op == QLatin1String("open") || op == QLatin1String("explore") ||
                    op == QLatin1String("edit");
  if (!show) {
    why = QStringLiteral("only opening is allowed");
    return srNoAssociation;
  }
  const QString name = FileName.trimmed();
  if (name.isEmpty()) return srFileNotFound;
  if (hasHiddenCharacter(name, true)) {
    why = QStringLiteral("the name holds control or invisible characters");
    return srAccessDenied;
  }

  // A web or mail address: only these schemes go to the desktop. A scheme
  // of one letter is a drive.
  const int colon = name.indexOf(QLatin1Char(':'));
  const QString scheme = colon > 1 ? name.left(colon).toLower() : QString();
  const bool isScheme = !scheme.isEmpty() && scheme.front().isLetter() &&
                        std::all_of(scheme.begin(), scheme.end(), [](QChar c) {
                          return c.isLetterOrNumber() || c == u'+' || c == u'-' || c == u'.';
                        });
  QString path = name;
  if (isScheme) {
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
      return checkWebAddress(name, Url, &why);
    if (scheme == QLatin1String("mailto")) return checkMailAddress(name, Url, &why);
    if (scheme != QLatin1String("file")) {
      why = QStringLiteral("addresses of the kind \"%1:\" are not opened").arg(scheme);
      return srNoAssociation;
    }
    const QUrl url(name, QUrl::TolerantMode);
    if (!url.isValid() || !url.isLocalFile()) {
      why = QStringLiteral("only local files are opened");
      return srNoAssociation;
    }
    path = url.toLocalFile();
  }

  // Resolved before any check: every link followed, so the check and the
  // desktop see the same file.
  if (!QDir::isAbsolutePath(path)) {
    const QString base = Directory.isEmpty() ? TmyFolderInfo::AppDir() : Directory;
    path = QDir(base).absoluteFilePath(path);
  }
  const QString canonical = QFileInfo(path).canonicalFilePath();
  if (canonical.isEmpty()) {
    const QFileInfo given(QDir::cleanPath(path));
    return QFileInfo(given.absolutePath()).isDir() ? srFileNotFound : srPathNotFound;
  }
  const QFileInfo info(canonical);
  why = refusalOf(info);
  if (!why.isEmpty()) return srAccessDenied;
  if (Url) *Url = QUrl::fromLocalFile(canonical);
  return srOK;
}

namespace {
// The check and the hand-over in one step, on the resolved address: nothing
// is looked up again between them.
int startChecked(const QString& Operation, const QString& FileName, const QString& Directory,
                 QString* Reason) {
  QUrl url;
  const int code = CheckShellRequest(Operation, FileName, Directory, &url, Reason);
  if (code <= 32) return code;
  const auto& opener = FrameworkHooks().ShellOpener;
  const bool ok = opener ? opener(url) : QDesktopServices::openUrl(url);
  return ok ? srOK : srNoAssociation;
}
}  // namespace

int TPFProcess::StartApp(const QString& Operation, const QString& FileName, const QString& Parameters,
                         const QString& Directory) {
  return startChecked(Operation, FileName, Directory, nullptr);
}

bool TPFProcess::StartApp(const QString& Operation, const QString& FileName, const QString& Parameters,
                          const QString& Directory, QString& ErrorMessage) {
  QString reason;
  const int code = startChecked(Operation, FileName, Directory, &reason);
  if (code > 32) {
    ErrorMessage.clear();
    return true;
  }
  ErrorMessage = ShellErrorText(code, FileName);
  if (!reason.isEmpty()) ErrorMessage += QStringLiteral("\r\nRefused: ") + reason;
  return false;
}

bool TPFProcess::StartApp(const QString& FileName, const QString& Parameters) {
  return StartApp(QStringLiteral("open"), FileName, Parameters, QString()) > 32;
}

bool TPFProcess::StartApp(const QString& FileName, const QString& Parameters, QString& ErrorMessage) {
  return StartApp(QStringLiteral("open"), FileName, Parameters, QString(), ErrorMessage);
}

bool myShellExecute(const QString& Operation, const QString& FileName, const QString& Parameters,
                    const QString& Directory, QString* ErrorText) {
  QString error;
  const bool ok = TPFProcess::StartApp(Operation, FileName, Parameters, Directory, error);
  if (ErrorText) *ErrorText = error;
  return ok;
}

}  // namespace morv
