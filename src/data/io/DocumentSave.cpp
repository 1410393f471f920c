#include "data/io/DocumentSave.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>

#include "data/Hooks.h"
#include "data/catalogue/DataVersion.h"
#include "data/io/FileStamp.h"
#include "data/io/SafeSave.h"
#include "data/node/BaseData.h"
#include "framework/DateUtils.h"
#include "framework/FileUtils.h"
#include "framework/StringUtils.h"
#include "framework/Hooks.h"

namespace morv {

namespace {

// A lock older than this is taken for the leftover of a program that died
// on another computer (on this one a lock whose process is gone is stale at
// once). A save of the largest register takes a few seconds.
constexpr int kStaleLockMs = 60 * 1000;
std::atomic<int> gLockWait{4000};
std::atomic<std::int64_t> gSyncNanoseconds{0};

// True when the test hook makes this step fail.
bool StepFails(TSafeSaveStep AStep, const QString& AFileName) {
  const auto& hook = DataHooks().SafeSaveStep;
  return hook && hook(AStep, AFileName);
}

bool WriteFaults(const QString& ATarget) {
  const auto& hook = FrameworkHooks().WriteFault;
  return hook && hook(ATarget);
}

bool TryTenTimes(const std::function<bool()>& AStep) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (AStep()) return true;
    QThread::msleep(100);
  }
  return false;
}

QByteArray NativePath(const QString& APath) { return QFile::encodeName(QDir::toNativeSeparators(APath)); }

QString AbsolutePathOf(const QString& AFileName) { return QFileInfo(AFileName).absoluteFilePath(); }

// ABackup becomes a second name of the file ASource (a copy where the file
// system has no hard links); ASource itself is not touched.
bool KeepCopy(const QString& ASource, const QString& ABackup) {
  QFile::remove(ABackup);
  if (::link(NativePath(ASource).constData(), NativePath(ABackup).constData()) == 0) return true;
  return QFile::copy(ASource, ABackup);
}

// fsync, its wait counted
int TimedSync(int AHandle) {
  const auto t0 = std::chrono::steady_clock::now();
  const int rc = ::fsync(AHandle);
  gSyncNanoseconds +=
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count();
  return rc;
}

// A part of the names of one save's files that no other save uses: this
// process and a random number.
QString NewTag() {
  return QString::number(QCoreApplication::applicationPid(), 36) + u'-' +
         QString::number(QRandomGenerator::global()->generate(), 36);
}

// ---------------------------------------------------------------- the lock

// What the lock file of a document says of its holder, as this user sees
// it, and whether its holder is known to be gone.
struct TLockLook {
  bool exists = false;
  bool stale = false;
  TFileLockHolder holder;
};

// Whether the process APid of this computer runs (a process of another
// user counts as running).
bool ProcessRuns(qint64 APid) { return APid <= 0 || ::kill(static_cast<pid_t>(APid), 0) == 0 || errno != ESRCH; }

// Looks at the lock file of ATarget: who holds it and whether that one is
// gone. A lock is stale when its program on this computer no longer runs,
// when it is older than kStaleLockMs (a program on another computer that
// died, or another user's lock this user can't read), or when it was left
// half-written (no holder in it after a second: writing those few bytes
// never takes that long).
TLockLook LookAtLock(const QString& ATarget) {
  TLockLook look;
  TFileLockHolder& h = look.holder;
  h.file = AbsolutePathOf(ATarget);
  h.lockFile = AbsolutePathOf(DocumentLockFileName(ATarget));
  const QFileInfo info(h.lockFile);
  look.exists = info.exists() || info.isSymLink();
  if (!look.exists) return look;
  h.since = info.lastModified();
  h.owner = info.owner();
  // QLockFile's own format: process, program, computer, one a line
  QFile file(h.lockFile);
  h.readable = info.isFile() && file.open(QIODevice::ReadOnly);
  bool holderKnown = false;
  if (h.readable) {
    const QList<QByteArray> lines = file.read(4096).split('\n');
    bool ok = false;
    const qint64 pid = lines.value(0).trimmed().toLongLong(&ok);
    if (ok && pid > 0 && lines.size() >= 3) {
      holderKnown = true;
      h.pid = pid;
      h.program = QString::fromUtf8(lines.value(1));
      h.host = QString::fromUtf8(lines.value(2));
    }
  }
  const qint64 age = h.since.isValid() ? std::abs(h.since.msecsTo(QDateTime::currentDateTime())) : 0;
  if (age > kStaleLockMs)
    look.stale = true;
  else if (holderKnown)
    look.stale = h.host == QSysInfo::machineHostName() && !ProcessRuns(h.pid);
  else
    look.stale = h.readable && age > 1000;
  return look;
}

// Removes a stale lock file; false when the folder does not let this user.
bool RemoveLockFile(const TFileLockHolder& AHolder) {
  if (StepFails(TSafeSaveStep::ssRemoveLock, AHolder.lockFile)) return false;
  const QByteArray path = NativePath(AHolder.lockFile);
  return ::unlink(path.constData()) == 0 || errno == ENOENT;
}

class TSaveLock {
 public:
  explicit TSaveLock(const QString& ATarget) : FTarget(ATarget), FLock(DocumentLockFileName(ATarget)) {
    FLock.setStaleLockTime(kStaleLockMs);
  }
  TSaveLock(const TSaveLock&) = delete;
  TSaveLock& operator=(const TSaveLock&) = delete;

  // Takes the lock: takes over a stale one, waits for another program's
  // save until the wait's deadline, then asks the user whether to wait
  // again. False when the user (or nobody) said no, or when a stale lock
  // can't be removed (Left() then tells whose it is). A folder where no
  // lock file can be made is saved without one: the write reports what is
  // wrong with it.
  bool Take() {
    FLeft.reset();
    for (;;) {
      // looked at every 20 ms: the other program's save of a WPS is over
      // in a few, and QLockFile's own wait doubles up to seconds
      const QDeadlineTimer deadline(gLockWait.load());
      TLockLook look;
      for (;;) {
        look = LookAtLock(FTarget);
        if (look.stale) {
          if (RemoveLockFile(look.holder)) continue;
          // a lock whose holder is gone and that stays: waiting is no use
          FLeft = look.holder;
          return false;
        }
        if (FLock.tryLock(0)) return true;
        if (FLock.error() != QLockFile::LockFailedError) return true;
        if (deadline.hasExpired()) break;
        QThread::msleep(20);
      }
      const auto& ask = DataHooks().AskFileLocked;
      if (!ask || !ask(look.holder)) return false;
    }
  }
  void Release() {
    if (FLock.isLocked()) FLock.unlock();
  }
  // The stale lock that could not be removed, after Take said no.
  const std::optional<TFileLockHolder>& Left() const { return FLeft; }

 private:
  QString FTarget;
  QLockFile FLock;
  std::optional<TFileLockHolder> FLeft;
};

// ---------------------------------------------------------------- the steps

// The names of one save's files.
struct TSaveFiles {
  QString target;
  QString temp;
  QString backup;
};

// Whether the rest of AFile holds exactly AExpected, read in pieces of
// 1 MiB; AError takes the file's error when reading fails.
bool FileHoldsBytes(QFile& AFile, const QByteArray& AExpected, QString& AError) {
  constexpr qint64 kPiece = qint64(1) << 20;
  const std::unique_ptr<char[]> piece(new char[static_cast<std::size_t>(kPiece)]);
  qint64 at = 0;
  for (;;) {
    const qint64 got = AFile.read(piece.get(), kPiece);
    if (got < 0 || AFile.error() != QFileDevice::NoError) {
      AError = AFile.errorString();
      return false;
    }
    if (got == 0) return at == AExpected.size();
    if (at + got > AExpected.size() ||
        std::memcmp(piece.get(), AExpected.constData() + at, static_cast<std::size_t>(got)) != 0)
      return false;
    at += got;
  }
}

// Makes the new file under a name of its own, never through a link or a
// second name of a file that is there already, and writes AData into it.
void WriteNewFile(const QByteArray& AData, TSaveFiles& AFiles, TIOFileResult& AResult) {
  QFile file;
  bool created = false;
  for (int attempt = 0; attempt < 8 && !created; ++attempt) {
    const QString tag = NewTag();
    AFiles.temp = TSafeSaveLeftovers::TempFileName(AFiles.target, tag);
    AFiles.backup = TSafeSaveLeftovers::BackupFileName(AFiles.target, tag);
    if (StepFails(TSafeSaveStep::ssCreateTemp, AFiles.temp)) break;
    file.setFileName(AFiles.temp);
    created = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    // a name taken: another tag
    if (!created && !QFileInfo(AFiles.temp).exists() && !QFileInfo(AFiles.temp).isSymLink()) break;
  }
  if (!created) {
    AResult.SetResult(
        AFiles.temp, TIOFileResultType::iorErrorFileCreate,
        file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("Access denied"));
    return;
  }
  // the file keeps the rights the user gave the document
  if (const QFileInfo old(AFiles.target); old.exists() && !old.isSymLink())
    file.setPermissions(old.permissions());
  QString error;
  if (StepFails(TSafeSaveStep::ssWriteTemp, AFiles.temp) || WriteFaults(AFiles.target)) {
    // a write that breaks off half-way, as on a full disk
    file.write(AData.left(AData.size() / 2));
    error = QStringLiteral("No space left on device");
  } else if (file.write(AData) != AData.size()) {
    error = file.errorString();
  } else if (StepFails(TSafeSaveStep::ssFlushTemp, AFiles.temp) || !file.flush() ||
             TimedSync(file.handle()) != 0) {
    error = QStringLiteral("The file could not be flushed to the disk");
  }
  file.close();
  if (!error.isEmpty()) {
    QFile::remove(AFiles.temp);
    AResult.SetResult(AFiles.temp, TIOFileResultType::iorErrorFileWrite, error);
    return;
  }
  AResult.SetResult(QString(), TIOFileResultType::iorOK);
}

std::unique_ptr<QFile> OpenWithWait(const QString& AFileName, int ACount) {
  for (int attempt = 0; attempt < ACount; ++attempt) {
    auto file = std::make_unique<QFile>(AFileName);
    if (file->open(QIODevice::ReadOnly)) return file;
    if (attempt + 1 < ACount) QThread::msleep(100);
  }
  return nullptr;
}

// Reads the new file back: bytes the same as those written are the
// document, compared piece by piece with no second copy of it.
void CheckNewFile(const QString& ATemp, const QByteArray& AExpected, TIOFileResult& AResult) {
  std::unique_ptr<QFile> file;
  if (!StepFails(TSafeSaveStep::ssOpenCheck, ATemp)) file = OpenWithWait(ATemp, 10);
  if (!file) {
    AResult.SetResult(ATemp, TIOFileResultType::iorErrorCheckTempFileOpen);
    return;
  }
  QString error;
  if (StepFails(TSafeSaveStep::ssReadCheck, ATemp))
    error = QStringLiteral("The file could not be read back");
  else if (!FileHoldsBytes(*file, AExpected, error) && error.isEmpty())
    error = QStringLiteral("The file read back differs from the document written");
  if (!error.isEmpty()) {
    AResult.SetResult(ATemp, TIOFileResultType::iorErrorCheckTempFileRead, error);
    return;
  }
  AResult.SetResult(ATemp, TIOFileResultType::iorOK);
}

// The old file gets a second name, the target stays in place until the
// rename replaces it in one step; then the second name goes.
void MoveNewOverTarget(const TSaveFiles& AFiles, TIOFileResult& AResult) {
  if (QFileInfo::exists(AFiles.target) || QFileInfo(AFiles.target).isSymLink()) {
    const bool kept = !StepFails(TSafeSaveStep::ssKeepOld, AFiles.backup) &&
                      TryTenTimes([&] { return KeepCopy(AFiles.target, AFiles.backup); });
    if (!kept) {
      QFile::remove(AFiles.backup);
      AResult.SetResult(AFiles.target, TIOFileResultType::iorErrorSaveRenameFile1,
                        QStringLiteral("\"") + AFiles.backup + QStringLiteral("\" could not be written"));
      return;
    }
  }
  const bool moved = !StepFails(TSafeSaveStep::ssMoveNew, AFiles.target) && TryTenTimes([&] {
    return QFileInfo::exists(AFiles.temp) &&
           TmyFile::myMoveFile(AFiles.temp, AFiles.target, TmyFile::moReplaceExisting | TmyFile::moWaitDisk);
  });
  if (!moved) {
    AResult.SetResult(AFiles.target, TIOFileResultType::iorErrorSaveRenameFile2);
    return;
  }
  if (!StepFails(TSafeSaveStep::ssDropBackup, AFiles.backup)) QFile::remove(AFiles.backup);
  AResult.SetOK();
}

QString LockedText(const QString& ATarget) {
  return TIOMessages::Text(QStringLiteral("xlT_IOFileLockedNotSaved")).replace(QStringLiteral("%s"), ATarget);
}

// What the file is now, for "save anyway": the user saves over this one.
TFileStamp StampOnDisk(const QString& ATarget) {
  QByteArray bytes;
  TFileStamp stamp;
  if (ReadStampedFile(ATarget, bytes, stamp) != TStampedRead::srRead) stamp.file = AbsolutePathOf(ATarget);
  return stamp;
}

}  // namespace

QString DocumentLockFileName(const QString& ATarget) { return ATarget + QStringLiteral(".lock"); }

QString LockHolderText(const TFileLockHolder& AHolder) {
  const QString unknown = QStringLiteral("?");
  const QString since = AHolder.since.isValid() ? DateTimeToStr(AHolder.since.toLocalTime()) : unknown;
  if (!AHolder.readable)
    return ReplacePlaceholders(TIOMessages::Text(QStringLiteral("xlT_IOFileLockedByUser")),
                               {AHolder.owner.isEmpty() ? unknown : AHolder.owner, AHolder.lockFile, since});
  if (!AHolder.since.isValid() && AHolder.pid == 0) return QString();
  return ReplacePlaceholders(TIOMessages::Text(QStringLiteral("xlT_IOFileLockedBy")),
                             {since, AHolder.program.isEmpty() ? unknown : AHolder.program,
                              AHolder.pid != 0 ? QString::number(AHolder.pid) : unknown,
                              AHolder.host.isEmpty() ? unknown : AHolder.host});
}

QString LeftLockText(const TFileLockHolder& AHolder) {
  const QString unknown = QStringLiteral("?");
  return ReplacePlaceholders(
      TIOMessages::Text(QStringLiteral("xlT_IOFileLockLeft")),
      {AHolder.file, AHolder.lockFile, AHolder.owner.isEmpty() ? unknown : AHolder.owner,
       AHolder.since.isValid() ? DateTimeToStr(AHolder.since.toLocalTime()) : unknown,
       AHolder.program.isEmpty() ? unknown : AHolder.program,
       AHolder.pid != 0 ? QString::number(AHolder.pid) : unknown, AHolder.host.isEmpty() ? unknown : AHolder.host,
       QFileInfo(AHolder.lockFile).fileName()});
}

bool isDocumentSaveRunning(const QString& ATarget) {
  if (ATarget.isEmpty()) return false;
  QLockFile lock(DocumentLockFileName(ATarget));
  lock.setStaleLockTime(kStaleLockMs);
  if (lock.tryLock(0)) {
    lock.unlock();
    return false;
  }
  return lock.error() == QLockFile::LockFailedError;
}

QString RefusalBeforeWrite(const QString& ATarget) {
  TIOFileResult result;
  return RefuseBeforeWrite(ATarget, result) ? result.FMsgException : QString();
}

bool RefuseBeforeWrite(const QString& ATarget, TIOFileResult& AResult) {
  if (!ProtectedFileError(ATarget).isEmpty()) {
    AResult.SetRefused(
        ATarget, TIOFileResultType::iorErrorSave, QStringLiteral("xlT_IOHeadWriteProtected"),
        ReplacePlaceholders(TIOMessages::Text(QStringLiteral("xlT_IOFileWriteProtected")), {ATarget}));
    return true;
  }
  if (const QString folder = QFileInfo(ATarget).absolutePath(); !QFileInfo(folder).isDir()) {
    AResult.SetRefused(ATarget, TIOFileResultType::iorErrorSave, QStringLiteral("xlT_IOHeadFolderMissing"),
                       ReplacePlaceholders(TIOMessages::Text(QStringLiteral("xlT_IOFolderMissing")), {folder}));
    return true;
  }
  return false;
}

int SetDocumentLockWait(int AMilliseconds) { return gLockWait.exchange(AMilliseconds); }

int DocumentLockWait() { return gLockWait.load(); }

std::int64_t SafeSaveSyncNanoseconds() { return gSyncNanoseconds.load(); }

TDocumentSaveOutcome SaveDocumentFile(TBaseData* ADoc, const QString& ATarget, const QByteArray& ABytes,
                                      TIOFileResult& AResult,
                                      const std::function<void(const QString& AStep)>& AProgress) {
  AResult.SetOK();
  AResult.FReloadAsked = false;
  AResult.FChangedOnDisk = false;
  const auto report = [&AProgress](const QString& AText) {
    if (AProgress) AProgress(AText);
  };
  if (ATarget.isEmpty()) {
    AResult.SetResult(QString(), TIOFileResultType::iorErrorFileCreate,
                      QStringLiteral("The document has no file name"));
    return TDocumentSaveOutcome::dsFailed;
  }
  // a file the user protected stays as it is; a folder that is not there
  // gets no file: both said as they are, before anything is written
  if (RefuseBeforeWrite(ATarget, AResult)) return TDocumentSaveOutcome::dsFailed;

  TSaveLock lock(ATarget);
  // the file as the user saw it when answering "save anyway"
  std::optional<TFileStamp> accepted;
  for (;;) {
    if (!lock.Take()) {
      if (lock.Left())
        AResult.SetRefused(ATarget, TIOFileResultType::iorErrorLockFile, QStringLiteral("xlT_IOHeadLockLeft"),
                           LeftLockText(*lock.Left()));
      else
        AResult.SetRefused(ATarget, TIOFileResultType::iorErrorLockFile, QStringLiteral("xlT_IOHeadSaveRunning"),
                           LockedText(ATarget));
      return TDocumentSaveOutcome::dsLocked;
    }
    // another program's change of the file is never overwritten unasked
    const TFileStamp* stamp = ADoc ? ADoc->FileStamp() : nullptr;
    if (!stamp || stamp->file != AbsolutePathOf(ATarget) || !stamp->ChangedOnDisk()) break;
    if (accepted && !accepted->ChangedOnDisk()) break;
    accepted = StampOnDisk(ATarget);
    // nobody waits for this program's lock while its user thinks
    lock.Release();
    const auto& ask = DataHooks().AskFileChanged;
    const TFileChangedAnswer answer = ask ? ask(stamp->file) : TFileChangedAnswer::fcCancel;
    if (answer != TFileChangedAnswer::fcSaveAnyway) {
      const bool reload = answer == TFileChangedAnswer::fcReload;
      AResult.SetResult(ATarget, TIOFileResultType::iorErrorSave, TFileGuard::NotSavedText(stamp->file, reload));
      AResult.FReloadAsked = reload;
      AResult.FChangedOnDisk = true;
      return TDocumentSaveOutcome::dsChanged;
    }
  }

  TSaveFiles files{ATarget, {}, {}};
  report(TIOMessages::IOWriteToFile());
  WriteNewFile(ABytes, files, AResult);
  if (AResult.FResultType != TIOFileResultType::iorOK) return TDocumentSaveOutcome::dsFailed;

  report(TIOMessages::IOVerifyFile());
  CheckNewFile(files.temp, ABytes, AResult);
  if (AResult.FResultType != TIOFileResultType::iorOK) {
    // a copy known to be bad must not be offered for recovery later
    QFile::remove(files.temp);
    return TDocumentSaveOutcome::dsFailed;
  }

  report(TIOMessages::IOFinishSave());
  MoveNewOverTarget(files, AResult);
  if (AResult.FResultType != TIOFileResultType::iorOK) return TDocumentSaveOutcome::dsFailed;
  // stamped while the lock is held: the time is this save's
  TFileGuard::Stamp(ADoc, ATarget, ABytes);
  return TDocumentSaveOutcome::dsSaved;
}

void SaveDocumentFileOrRaise(TBaseData* ADoc, const QString& ATarget, const QByteArray& ABytes) {
  TIOFileResult result;
  switch (SaveDocumentFile(ADoc, ATarget, ABytes, result)) {
    case TDocumentSaveOutcome::dsSaved:
      return;
    case TDocumentSaveOutcome::dsChanged:
      throw EDataFileChanged(result.FMsgException, result.FReloadAsked);
    default:
      break;
  }
  QString reason = TIOMessages::MessageText(result);
  if (!result.FMsgException.isEmpty())
    reason = reason.isEmpty() ? result.FMsgException : reason + u' ' + result.FMsgException;
  // the result goes with it: the message names what happened first
  throw EDataFileError(ATarget + QStringLiteral(": ") + reason, result);
}

}  // namespace morv
