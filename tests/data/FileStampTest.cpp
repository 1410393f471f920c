// The stamp of a document file: its hash covers exactly the bytes read,
// however a reader hands them over, and a file another program wrote is
// seen as changed even when its size and time stayed the same.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>

#include "data/io/FileStamp.h"

using namespace morv;

namespace {

QByteArray StampTestBytes(qsizetype ASize, char ASalt) {
  QByteArray bytes(ASize, Qt::Uninitialized);
  for (qsizetype i = 0; i < ASize; ++i) bytes[i] = char('a' + (i * 7 + ASalt) % 26);
  return bytes;
}

void PutStampTestFile(const QString& AFile, const QByteArray& ABytes) {
  QFile f(AFile);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(ABytes), ABytes.size());
}

void SetStampTestTime(const QString& AFile, const QDateTime& ATime) {
  QFile f(AFile);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(ATime, QFileDevice::FileModificationTime));
}

}  // namespace

// A reader that reads in parts smaller than the hash's block and changes
// each part once it is hashed (a parse in place): the hash is that of the
// bytes read, not of what stood in the buffer beyond them.
TEST(FileStamp, TheHashCoversExactlyTheBytesReadInAnyParts) {
  const qsizetype block = TStampHash::kBlock;
  const QByteArray file = StampTestBytes(2 * block + 12345, 3);
  const size_t whole = TStampHash(file).Value();
  const struct {
    const char* what;
    qsizetype part;
  } ways[] = {
      {"parts of one byte short of a block", block - 1},
      {"parts of 100 KB", 100 * 1000},
      {"parts of 7 bytes", 7},
      {"one part", 3 * block},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.what);
    // the buffer holds other bytes where the file is not read yet
    QByteArray buffer = StampTestBytes(file.size(), 11);
    TStampHash hash(buffer);
    for (qsizetype at = 0; at < file.size(); at += w.part) {
      const qsizetype n = std::min(w.part, file.size() - at);
      std::memcpy(buffer.data() + at, file.constData() + at, size_t(n));
      hash.Upto(at + n);
      // what a parse in place does to the bytes once they are hashed
      std::memset(buffer.data() + at, 0, size_t(n));
    }
    EXPECT_EQ(hash.Value(), whole);
  }
  EXPECT_NE(TStampHash(StampTestBytes(file.size(), 4)).Value(), whole);
}

TEST(FileStamp, AChangedFileIsSeenWhateverItsSizeAndTime) {
  QTemporaryDir dir;
  const QString file = dir.filePath("W-1.xml");
  const QByteArray loaded = StampTestBytes(5000, 1);
  const QDateTime time = QDateTime::currentDateTimeUtc().addSecs(-3600);
  enum Change { none, touched, sameSizeSameTime, sameSizeNewTime, longer, gone };
  const struct {
    const char* what;
    Change change;
    bool changed;
  } cases[] = {
      {"untouched", none, false},
      {"the same bytes with a new time", touched, false},
      // a file system whose clock counts whole seconds or two
      {"other bytes of the same size and time", sameSizeSameTime, true},
      {"other bytes of the same size and a new time", sameSizeNewTime, true},
      {"a byte more", longer, true},
      {"gone (a save makes it again)", gone, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PutStampTestFile(file, loaded);
    SetStampTestTime(file, time);
    const TFileStamp stamp = TFileStamp::Of(file, loaded);
    switch (c.change) {
      case none:
        break;
      case touched:
        SetStampTestTime(file, time.addSecs(10));
        break;
      case sameSizeSameTime:
      case sameSizeNewTime: {
        QByteArray other = loaded;
        other[2500] = other[2500] == 'x' ? 'y' : 'x';
        PutStampTestFile(file, other);
        SetStampTestTime(file, c.change == sameSizeSameTime ? time : time.addSecs(10));
        ASSERT_EQ(QFileInfo(file).lastModified() == stamp.modified, c.change == sameSizeSameTime);
        break;
      }
      case longer:
        PutStampTestFile(file, loaded + 'x');
        SetStampTestTime(file, time);
        break;
      case gone:
        QFile::remove(file);
        break;
    }
    EXPECT_EQ(stamp.ChangedOnDisk(), c.changed);
  }
}
