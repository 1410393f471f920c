#include "data/io/FileStamp.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/Hooks.h"
#include "data/io/IOFileResult.h"
#include "data/node/BaseData.h"
#include "framework/FileUtils.h"

namespace morv {

namespace {

// The stamp's hash tells a file written again with the same size from the
// one that was read; it is compared within one run only, never stored, so
// Qt's own hash of a byte run does.
size_t HashOf(QByteArrayView ABytes) { return qHashBits(ABytes.data(), size_t(ABytes.size())); }

QString AbsoluteName(const QString& AFileName) { return QFileInfo(AFileName).absoluteFilePath(); }

}  // namespace

TFileStamp TFileStamp::Of(const QString& AFileName, qint64 ASize, size_t AHash) {
  TFileStamp stamp;
  const QFileInfo info(AFileName);
  stamp.file = info.absoluteFilePath();
  stamp.size = ASize;
  stamp.modified = info.lastModified();
  stamp.hash = AHash;
  return stamp;
}

TFileStamp TFileStamp::Of(const QString& AFileName, QByteArrayView ABytes) {
  return Of(AFileName, ABytes.size(), HashOf(ABytes));
}

TStampedRead ReadStampedFile(const QString& AFileName, QByteArray& ABytes, TFileStamp& AStamp,
                             QString* AError) {
  ABytes.clear();
  const auto fail = [&](int AErrno) {
    if (AError) *AError = qt_error_string(AErrno);
    return AErrno == ENOENT || AErrno == ENOTDIR ? TStampedRead::srNoFile : TStampedRead::srError;
  };
  // not blocking: a pipe of the name is no file, and its open must not wait
  // for a writer
  const int fd = ::open(QFile::encodeName(AFileName).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(errno);
  struct CloseAtEnd {
    int fd;
    ~CloseAtEnd() { ::close(fd); }
  } closer{fd};
  struct stat status {};
  if (::fstat(fd, &status) != 0) return fail(errno);
  if (!S_ISREG(status.st_mode)) return TStampedRead::srNoFile;
  ABytes.resize(static_cast<qsizetype>(status.st_size));
  qsizetype got = 0;
  while (got < ABytes.size()) {
    const ssize_t n = ::read(fd, ABytes.data() + got, static_cast<size_t>(ABytes.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ABytes.clear();
      return fail(error);
    }
    if (n == 0) break;  // the file got shorter since its status
    got += n;
  }
  ABytes.truncate(got);
  // the time as QFileInfo gives it, to the millisecond
  const qint64 msecs = qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
  AStamp.file = AbsoluteName(AFileName);
  AStamp.size = ABytes.size();
  AStamp.modified = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
  AStamp.hash = HashOf(ABytes);
  return TStampedRead::srRead;
}

bool TFileStamp::ChangedOnDisk() const {
  const QFileInfo info(file);
  if (!info.exists()) return false;
  if (info.size() != size) return true;
  // the same size: the bytes decide, whatever the time says (a file system
  // with a clock of one or two seconds, or a copy that kept the time, shows
  // a written file with its old time)
  QByteArray bytes;
  if (!ReadFileBytes(file, bytes)) return true;
  return bytes.size() != size || HashOf(bytes) != hash;
}

TFileLastWrite TFileLastWrite::Of(const QString& AFileName) {
  TFileLastWrite last;
  const QFileInfo info(AFileName);
  if (!info.exists()) return last;
  last.when = info.lastModified();
  if (info.ownerId() != ::getuid()) last.by = info.owner();
  return last;
}

void TFileGuard::Stamp(TBaseData* ADoc, const QString& AFileName, const QByteArray& ABytes) {
  if (ADoc && !AFileName.isEmpty()) ADoc->SetFileStamp(TFileStamp::Of(AFileName, ABytes));
}

void TFileGuard::CheckBeforeSave(const TBaseData* ADoc, const QString& ATarget) {
  const TFileStamp* stamp = ADoc ? ADoc->FileStamp() : nullptr;
  if (!stamp || stamp->file != AbsoluteName(ATarget) || !stamp->ChangedOnDisk()) return;
  const auto& ask = DataHooks().AskFileChanged;
  const TFileChangedAnswer answer = ask ? ask(stamp->file) : TFileChangedAnswer::fcCancel;
  if (answer == TFileChangedAnswer::fcSaveAnyway) return;
  const bool reload = answer == TFileChangedAnswer::fcReload;
  throw EDataFileChanged(NotSavedText(stamp->file, reload), reload);
}

QString TFileGuard::NotSavedText(const QString& ATarget, bool AReload) {
  const QString ident =
      AReload ? QStringLiteral("xlT_IOFileChangedReload") : QStringLiteral("xlT_IOFileChangedNotSaved");
  return TIOMessages::Text(ident).replace(QStringLiteral("%s"), ATarget);
}

}  // namespace morv
