#include "data/io/FileStamp.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <unistd.h>
#include <utility>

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

namespace {
// the innermost offer of this thread
constinit thread_local TOfferedRead* t_offered = nullptr;
}  // namespace

TOfferedRead::TOfferedRead(TStampedFile AFile) : FFile(std::move(AFile)), FOuter(t_offered) { t_offered = this; }

TOfferedRead::~TOfferedRead() { t_offered = FOuter; }

TStampedFile TStampedFile::Of(const QString& AFileName) {
  TStampedFile read;
  read.FileName = AFileName;
  read.Read = ReadStampedFile(AFileName, read.Bytes, read.Stamp, &read.Error);
  return read;
}

TStampedRead ReadStampedFile(const QString& AFileName, QByteArray& ABytes, TFileStamp& AStamp,
                             QString* AError) {
  for (TOfferedRead* offer = t_offered; offer; offer = offer->FOuter) {
    if (offer->FTaken || offer->FFile.FileName != AFileName) continue;
    offer->FTaken = true;
    ABytes = std::exchange(offer->FFile.Bytes, {});
    AStamp = offer->FFile.Stamp;
    if (AError) *AError = offer->FFile.Error;
    return offer->FFile.Read;
  }
  ABytes.clear();
  // a pipe of the name is no file: its open would wait for a writer
  if (!QFileInfo(AFileName).isFile()) return TStampedRead::srNoFile;
  QFile file(AFileName);
  if (file.open(QIODevice::ReadOnly)) ABytes = file.readAll();
  if (!file.isOpen() || file.error() != QFileDevice::NoError) {
    if (AError) *AError = file.errorString();
    ABytes.clear();
    return TStampedRead::srError;
  }
  AStamp = TFileStamp::Of(AFileName, ABytes);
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
