#pragma once
// Services that sit directly on the operating system: the program and user
// folders, and opening documents and web addresses through the desktop.
//
// Opening is restricted to web addresses (http, https, without user name or
// password), mail addresses (mailto with subject, body, cc and bcc only) and
// existing local folders and documents whose real type (by content and name,
// after following every link) is on an allow-list: PDF, pictures, plain
// text, HTML, office documents, RTF, CSV, XML and the program's own files.
// Executables, scripts, launchers and anything with the exec bit are
// refused. The desktop decides which program shows a document; nothing is
// ever started directly.

#include <QString>
#include <QUrl>

namespace morv {

// ---------------------------------------------------------------- folders

// The program folder with a trailing "/". Tests can replace it with
// SetAppDirOverride.
QString GetAppPath();

// Replaces the program folder for tests; an empty text restores the real one.
void SetAppDirOverride(const QString& Dir);

// Resolves a file name against the program folder unless it is absolute.
// Never resolves against the working folder.
QString ResolveInAppDir(const QString& FileName);

class TmyFolderInfo {
 public:
  // Text with "/" appended unless it ends with a separator already.
  static QString AddBSlash(const QString& Text);
  // The root of the user's roaming application data (the config folder,
  // ~/.config/); the program folder when there is none; always with a
  // trailing "/". The program's own files lie below it in "tarvo/morvane/".
  static QString AppDataPath();
  // The user's documents folder with a trailing "/".
  static QString MyFilesPath();
  // The temp folder with a trailing "/".
  static QString TempPath();
  // The program folder without a trailing "/".
  static QString AppDir();
  // The program's settings folder, AppDataPath + "tarvo/morvane/". Not
  // created here.
  static QString ConfigPath();
  // The plugin folders: "morvane/10/plugins" below each generic data location.
  static QStringList PluginPaths();
};

// ------------------------------------------------------------------ shell

// Result codes of a shell request; above 32 means success.
enum TShellResult : int {
  srOutOfResources = 0,
  srFileNotFound = 2,
  srPathNotFound = 3,
  srAccessDenied = 5,
  srNoAssociation = 31,
  srOK = 42,
};

// The readable text of a shell result code (0..32).
QString ShellResultText(int Code);

// The error text of a failed shell request: the result's text, a line break
// and "Filename: <FileName>".
QString ShellErrorText(int Code, const QString& FileName);

// Carries out Operation ("open", "explore", "edit", "print"; empty is "open")
// on FileName. A relative FileName resolves against Directory, or against
// the program folder when Directory is empty. Parameters are not passed on:
// only documents are opened, never programs. Returns true on success;
// otherwise ErrorText (when given) gets ShellErrorText.
bool myShellExecute(const QString& Operation, const QString& FileName, const QString& Parameters,
                    const QString& Directory, QString* ErrorText = nullptr);

class TPFProcess {
 public:
  // Opens FileName with "open"; true on success.
  static bool StartApp(const QString& FileName, const QString& Parameters);
  static bool StartApp(const QString& FileName, const QString& Parameters, QString& ErrorMessage);
  // The shell's result code (above 32 on success).
  static int StartApp(const QString& Operation, const QString& FileName, const QString& Parameters,
                      const QString& Directory);
  static bool StartApp(const QString& Operation, const QString& FileName, const QString& Parameters,
                       const QString& Directory, QString& ErrorMessage);
};

// The shell result code of a request without carrying it out: which check
// refuses it (Reason, when given, says why), or srOK with the address that
// would be opened in Url: for a file the canonical file:// address (every
// link followed), for a web or mail address the cleaned one. StartApp hands
// that address to QDesktopServices::openUrl, or to FrameworkHooks().ShellOpener
// (framework/Hooks.h) where a test put one.
int CheckShellRequest(const QString& Operation, const QString& FileName, const QString& Directory,
                      QUrl* Url = nullptr, QString* Reason = nullptr);

}  // namespace morv
