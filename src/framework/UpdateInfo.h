#pragma once
// The info file of the update server ("mvupd10.inf") and what it offers the
// installed program: a new version, a patch for the installed version, or
// nothing.
//
// The file is a text of name=value lines; names are compared without regard
// to case and the first line of a name counts. Keys:
//
//   newversion    the version offered, dotted numbers (1 to 4 parts); required
//   update        "1" when a patch for the version `newversion` exists
//   newfile       server file name of the package of the new version
//   updatefile    server file name of the patch package
//   newtext       server file name of the release notes (plain text); may be empty
//   updatetext    server file name of the notes of the patch; may be empty
//   newsize       byte size of the new version's package
//   newsha256     SHA-256 of the new version's package, 64 hex digits
//   updatesize    byte size of the patch package
//   updatesha256  SHA-256 of the patch package
//
// A patch is offered only to the version it was made for, the one named by
// `newversion`: a program of another version is offered nothing. A package
// is downloaded only when the file states its size and checksum.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace morv {

enum TwuKind { ukNone, ukNew, ukUpdate };

class TUpdateInfo {
 public:
  // The lines of the server's answer; line ends "\r\n", "\n" or "\r".
  void SetText(const QString& Text);
  const QStringList& Lines() const { return FLines; }
  void Clear();

  // The value of the first line named Name (without regard to case), blanks
  // around it removed; empty when there is none.
  QString Values(const QString& Name) const;
  // Whether a line named Name exists.
  bool HasName(const QString& Name) const;

  // Works out what the server offers to the installed version and returns
  // it (also kept as UpdateKind): ukNew when `newversion` is higher, ukUpdate
  // when it equals the installed version and `update` is "1", else ukNone.
  // appVersion becomes the installed version with all four numbers.
  // InstalledVersion empty: the program's own version.
  TwuKind CheckUpdateInfo(QString& appVersion, const QString& InstalledVersion = QString());
  TwuKind UpdateKind() const { return FUpdateKind; }

  QString GetNewVersion() const { return Values(QStringLiteral("newversion")); }
  // Whether `newversion` is dotted numbers of one to four parts.
  bool NewVersionValid() const;
  // `newfile` for ukNew, `updatefile` for ukUpdate, empty for ukNone.
  QString GetDownLoadFileName() const;
  // `newtext` for ukNew, `updatetext` for ukUpdate, empty for ukNone.
  QString GetInfoTextFileName() const;
  // The stated size of the offered package; -1 when missing or no number.
  qint64 GetDownloadSize() const;
  // The stated SHA-256 of the offered package as 32 bytes; empty when
  // missing or not 64 hex digits.
  QByteArray GetDownloadSha256() const;
  // Why the offered package cannot be downloaded safely (no file name, no
  // size, no checksum); empty when it can, or when nothing is offered.
  QString CheckDownloadKeys() const;

  // The keys of the info file, in the order of the table above.
  static const QStringList& KeyNames();

 private:
  QString kindValue(const char* NewKey, const char* UpdateKey) const;

  QStringList FLines;
  TwuKind FUpdateKind = ukNone;
};

// The server file name: "/" + Name, or "/" + Path + "/" + Name when Path is
// not empty.
QString MakeHostFileName(const QString& Path, const QString& Name);

// The plain local file name for a server file name: the part after the last
// "/" or "\", without control characters or any of <>:"|?*, leading dots and
// blanks and trailing dots and blanks removed. Empty when nothing is left.
QString CleanDownloadFileName(const QString& ServerName);

}  // namespace morv
