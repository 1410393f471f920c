#include "framework/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryFile>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "framework/Hooks.h"
#include "framework/Platform.h"

namespace morv {

namespace {

QByteArray nativePath(const QString& Path) { return QFile::encodeName(QDir::toNativeSeparators(Path)); }

void syncPath(const QString& Path) {
  const int fd = ::open(nativePath(Path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

bool renameReplacing(const QString& Src, const QString& Dest) {
  return ::rename(nativePath(Src).constData(), nativePath(Dest).constData()) == 0;
}

bool tryTenTimes(const std::function<bool()>& Step) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (Step()) return true;
    QThread::msleep(100);
  }
  return false;
}

// Puts Data in place of the symbolic link FileName: a new file in the
// link's folder renamed over the link, so the file it points to (maybe
// outside that folder) is never written.
bool replaceLink(const QString& FileName, const QByteArray& Data, QString* ErrorText) {
  QTemporaryFile file(FileName + QStringLiteral(".XXXXXX"));
  const auto fail = [&](const QString& AText) {
    if (ErrorText) *ErrorText = AText;
    return false;
  };
  if (!file.open()) return fail(file.errorString());
  const auto& hook = FrameworkHooks().WriteFault;
  if (hook && hook(FileName)) return fail(QStringLiteral("No space left on device"));
  if (file.write(Data) != Data.size() || !file.flush() || ::fsync(file.handle()) != 0)
    return fail(file.errorString());
  ::fchmod(file.handle(), 0644);  // what a new document file gets, not the temporary file's 0600
  if (!renameReplacing(file.fileName(), FileName)) return fail(QString::fromLocal8Bit(std::strerror(errno)));
  file.setAutoRemove(false);
  syncPath(QFileInfo(FileName).absolutePath());
  return true;
}

}  // namespace

QString ProtectedFileError(const QString& FileName) {
  const QFileInfo info(FileName);
  if (info.isSymLink() || !info.exists()) return QString();
  if (info.isWritable() && (info.permissions() & QFileDevice::WriteOwner)) return QString();
  return QSaveFile::tr("Existing file %1 is not writable").arg(FileName);
}

bool WriteFileAtomic(const QString& FileName, const QByteArray& Data, QString* ErrorText) {
  if (QFileInfo(FileName).isSymLink()) return replaceLink(FileName, Data, ErrorText);
  if (const QString refused = ProtectedFileError(FileName); !refused.isEmpty()) {
    if (ErrorText) *ErrorText = refused;
    return false;
  }
  QSaveFile file(FileName);
  if (!file.open(QIODevice::WriteOnly)) {
    if (ErrorText) *ErrorText = file.errorString();
    return false;
  }
  const auto& hook = FrameworkHooks().WriteFault;
  if (hook && hook(FileName)) {
    // A write that breaks off half-way, as on a full disk.
    file.write(Data.left(Data.size() / 2));
    file.cancelWriting();
    if (ErrorText) *ErrorText = QStringLiteral("No space left on device");
    return false;
  }
  if (file.write(Data) != Data.size()) {
    if (ErrorText) *ErrorText = file.errorString();
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    if (ErrorText) *ErrorText = file.errorString();
    return false;
  }
  return true;
}

bool ReadFileBytes(const QString& FileName, QByteArray& Data, QString* ErrorText) {
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly)) {
    if (ErrorText) *ErrorText = file.errorString();
    return false;
  }
  Data = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    if (ErrorText) *ErrorText = file.errorString();
    return false;
  }
  return true;
}

QString TmyFile::ChangeName(const QString& AFilePath, const QString& ANewName) {
  const QFileInfo info(AFilePath);
  const QString suffix = info.suffix();
  const QString name = suffix.isEmpty() ? ANewName : ANewName + QLatin1Char('.') + suffix;
  const int slash = AFilePath.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? name : AFilePath.left(slash + 1) + name;
}

QString TmyFile::BackupName(const QString& Dest) {
  const QFileInfo info(Dest);
  const QString name = info.fileName();
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  const QString base = dot > 0 ? name.left(dot) : name;
  const int slash = Dest.lastIndexOf(QLatin1Char('/'));
  return (slash < 0 ? QString() : Dest.left(slash + 1)) + base + QStringLiteral(".tmp");
}

bool TmyFile::myMoveFile(const QString& Src, const QString& Dest, TMoveOptions MoveOptions) {
  if (!QFileInfo::exists(Src)) return false;
  if (!(MoveOptions & moReplaceExisting) && QFileInfo::exists(Dest)) return false;
  if (!renameReplacing(Src, Dest)) return false;
  if (MoveOptions & moWaitDisk) {
    syncPath(Dest);
    syncPath(QFileInfo(Dest).absolutePath());
  }
  return true;
}

TmyFile::TMoveFileResult TmyFile::myMoveFileA(const QString& Src, const QString& Dest,
                                              QString& ErrorFileName) {
  ErrorFileName.clear();
  const QString backup = BackupName(Dest);
  QFile::remove(backup);

  if (QFileInfo::exists(Dest)) {
    // The backup is a second name of the old file, so Dest is never missing:
    // the rename below replaces it in one step.
    const bool ok = tryTenTimes([&] {
      return ::link(nativePath(Dest).constData(), nativePath(backup).constData()) == 0 ||
             renameReplacing(Dest, backup);
    });
    if (!ok) {
      ErrorFileName = backup;
      return mfrRenameFile1Fails;
    }
  }
  const bool moved = tryTenTimes([&] { return QFileInfo::exists(Src) && renameReplacing(Src, Dest); });
  if (!moved) {
    ErrorFileName = Dest;
    return mfrRenameFile2Fails;
  }
  syncPath(QFileInfo(Dest).absolutePath());
  QFile::remove(backup);
  return mfrOK;
}

QString GetIniFile(const QString& Name) {
  if (Name.contains(QLatin1Char('/')) || Name.contains(QLatin1Char('\\'))) return Name;
  return GetAppPath() + Name;
}

QString IniReadStr(const QString& IniFile, const QString& Section, const QString& Ident,
                   const QString& Default) {
  const QString path = GetIniFile(IniFile);
  if (IniFile.isEmpty() || !QFileInfo::exists(path)) return Default;
  QSettings ini(path, QSettings::IniFormat);
  const QVariant v = ini.value(Section + QLatin1Char('/') + Ident);
  return v.isValid() ? v.toString() : Default;
}

void IniWriteStr(const QString& IniFile, const QString& Section, const QString& Ident, const QString& Value) {
  if (IniFile.isEmpty()) return;
  // QSettings writes through a temporary file and renames it over the old one.
  QSettings ini(GetIniFile(IniFile), QSettings::IniFormat);
  ini.setValue(Section + QLatin1Char('/') + Ident, Value);
  ini.sync();
}

}  // namespace morv
