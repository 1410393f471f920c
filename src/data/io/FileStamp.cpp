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

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define MORV_STAMP_AES 1
#endif

#include "data/Hooks.h"
#include "data/io/IOFileResult.h"
#include "data/node/BaseData.h"
#include "framework/FileUtils.h"

namespace morv {

namespace {

// The stamp's hash tells a file written again with the same size and a new
// time from one only touched; it is compared within one run only, never
// stored, so any hash that an accidental change of the bytes alters will
// do. Four lanes each run a chain of steps that are one-to-one for a given
// input (lane = f(lane ^ next 16 bytes)): once two files differ in one
// place their lanes differ, and differing input later cancels that only
// by chance. A step is one AES round of the processor's AES instructions
// (two instructions per 16 bytes, a third of what Qt's hash costs);
// without them Qt's hash does.
constexpr std::uint64_t kHashSeed = 0x9e3779b97f4a7c15ull;

// The last 0 to 15 bytes of ABytes (ASize of them), zero-filled.
inline void TailOf(const char* ABytes, size_t ASize, std::uint64_t (&AWords)[2]) {
  AWords[0] = AWords[1] = 0;
  std::memcpy(AWords, ABytes, ASize);
}

#ifdef MORV_STAMP_AES
[[gnu::target("avx,aes")]] std::uint64_t AesHash(const char* ABytes, size_t ASize, std::uint64_t ASeed) {
  const __m128i key = _mm_set_epi64x(std::int64_t(0x243f6a8885a308d3ull), std::int64_t(ASeed));
  __m128i lane[4];
  for (int i = 0; i < 4; ++i)
    lane[i] = _mm_set_epi64x(std::int64_t(ASeed + std::uint64_t(i)), std::int64_t(kHashSeed * (i + 1)));
  const char* at = ABytes;
  const char* const end = ABytes + ASize;
  for (; end - at >= 64; at += 64)
    for (int i = 0; i < 4; ++i)
      lane[i] = _mm_aesenc_si128(
          _mm_xor_si128(lane[i], _mm_loadu_si128(reinterpret_cast<const __m128i*>(at) + i)), key);
  __m128i state = lane[0];
  for (int i = 1; i < 4; ++i) state = _mm_aesenc_si128(_mm_xor_si128(state, lane[i]), key);
  for (; end - at >= 16; at += 16)
    state =
        _mm_aesenc_si128(_mm_xor_si128(state, _mm_loadu_si128(reinterpret_cast<const __m128i*>(at))), key);
  std::uint64_t tail[2];
  TailOf(at, size_t(end - at), tail);
  state = _mm_aesenc_si128(_mm_xor_si128(state, _mm_set_epi64x(std::int64_t(tail[1]), std::int64_t(tail[0]))),
                           key);
  state = _mm_xor_si128(state, _mm_set_epi64x(std::int64_t(ASize), 0));
  // three rounds spread every bit over the whole state before it is folded
  for (int i = 0; i < 3; ++i) state = _mm_aesenc_si128(state, key);
  return std::uint64_t(_mm_cvtsi128_si64(state)) ^ std::uint64_t(_mm_extract_epi64(state, 1));
}

const bool kHasAes = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("aes") && __builtin_cpu_supports("avx");
}();
#endif

// The hash of ASize bytes at ABytes, ASeed the hash of the bytes before.
std::uint64_t BlockHash(const char* ABytes, size_t ASize, std::uint64_t ASeed) {
#ifdef MORV_STAMP_AES
  if (kHasAes) return AesHash(ABytes, ASize, ASeed);
#endif
  return qHashBits(ABytes, ASize, size_t(ASeed));
}

size_t HashOf(QByteArrayView ABytes) { return TStampHash(ABytes).Value(); }

QString AbsoluteName(const QString& AFileName) { return QFileInfo(AFileName).absoluteFilePath(); }

}  // namespace

void TStampHash::Upto(qsizetype AEnd) {
  AEnd = std::min(AEnd, FBytes.size());
  while (FDone < AEnd) {
    const qsizetype n = std::min(kBlock, FBytes.size() - FDone);
    // each block's hash joins the one before it as a seed
    FHash = size_t(BlockHash(FBytes.data() + FDone, size_t(n), FHash ^ kHashSeed));
    FDone += n;
  }
}

size_t TStampHash::Value() {
  Upto(FBytes.size());
  return FHash;
}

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
  if (info.lastModified() == modified) return false;
  // touched, or written again within the same size: the bytes decide
  QByteArray bytes;
  if (!ReadFileBytes(file, bytes)) return true;
  return HashOf(bytes) != hash;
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
