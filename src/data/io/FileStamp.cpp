#include "data/io/FileStamp.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <unistd.h>
#include <utility>

#include <memory>

#include "data/Hooks.h"
#include "data/io/IOFileResult.h"
#include "data/node/BaseData.h"
#include "framework/FileUtils.h"

namespace morv {

namespace {

// The stamp's hash tells a file written again with the same size from the
// one that was read; it is compared within one run only, never stored, so
// Qt's own hash of a byte run does. It is chained over pieces of kHashPiece
// bytes, so that the check of a file on the disk hashes it piece by piece
// as it reads it into one small buffer: read whole into a new buffer of its
// size, a large register cost more in fresh memory than in reading.
constexpr qint64 kHashPiece = qint64(1) << 20;

size_t HashPiece(const char* AData, qint64 ASize, size_t ASeed) {
  return qHashBits(AData, size_t(ASize), ASeed);
}

size_t HashOf(QByteArrayView ABytes) {
  size_t hash = HashPiece(ABytes.data(), 0, 0);
  for (qint64 at = 0; at < ABytes.size(); at += kHashPiece)
    hash = HashPiece(ABytes.data() + at, qMin(kHashPiece, ABytes.size() - at), hash);
  return hash;
}

// The hash of the file AFile as HashOf gives it of its bytes, and their
// count; false when it can't be read.
bool HashOfFile(const QString& AFile, qint64& ASize, size_t& AHash) {
  QFile file(AFile);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return false;
  thread_local const std::unique_ptr<char[]> piece(new char[std::size_t(kHashPiece)]);
  ASize = 0;
  AHash = HashPiece(piece.get(), 0, 0);
  for (;;) {
    // whole pieces, as HashOf cuts them, also where a read gives less
    qint64 got = 0;
    while (got < kHashPiece) {
      const qint64 n = file.read(piece.get() + got, kHashPiece - got);
      if (n < 0) return false;
      if (n == 0) break;
      got += n;
    }
    if (got == 0) break;
    AHash = HashPiece(piece.get(), got, AHash);
    ASize += got;
    if (got < kHashPiece) break;
  }
  return file.error() == QFileDevice::NoError;
}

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
  qint64 read = 0;
  size_t now = 0;
  if (!HashOfFile(file, read, now)) return true;
  return read != size || now != hash;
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
