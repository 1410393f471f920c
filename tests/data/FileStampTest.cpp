// The stamp of a document file: its hash covers exactly the bytes read,
// however a reader hands them over, and a file another program wrote is
// seen as changed even when its size and time stayed the same. A read made
// ahead on a worker is handed to the load of its own file only, with the
// stamp of the bytes it read.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>

#include "data/io/FileStamp.h"
#include "data/io/ReadAhead.h"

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

// A load handed a read made before another program wrote the file reads the
// bytes of that read, and its stamp sees the change before any save; the
// offer serves its own file once, and a file no read was made for is read
// by the load itself.
TEST(FileStamp, AReadMadeAheadServesItsOwnFileOnceWithItsStamp) {
  QTemporaryDir dir;
  const QString file = dir.filePath("W-1.xml");
  const QString other = dir.filePath("W-2.xml");
  PutStampTestFile(file, "<a>read ahead</a>");
  PutStampTestFile(other, "<b/>");
  TReadAhead ahead;
  ahead.Queue(other);
  ahead.Queue(file);
  std::optional<TStampedFile> early = ahead.Take(file);  // the read of "other" is passed over
  ASSERT_TRUE(early.has_value());
  EXPECT_FALSE(ahead.Take(other).has_value());
  PutStampTestFile(file, "<a>written since</a>");

  const TOfferedRead offer(std::move(*early));
  QByteArray bytes;
  TFileStamp stamp;
  ASSERT_EQ(ReadStampedFile(other, bytes, stamp), TStampedRead::srRead);
  EXPECT_EQ(bytes, "<b/>");
  EXPECT_FALSE(offer.Taken());
  ASSERT_EQ(ReadStampedFile(file, bytes, stamp), TStampedRead::srRead);
  EXPECT_TRUE(offer.Taken());
  EXPECT_EQ(bytes, "<a>read ahead</a>");
  EXPECT_TRUE(stamp.ChangedOnDisk());
  ASSERT_EQ(ReadStampedFile(file, bytes, stamp), TStampedRead::srRead);
  EXPECT_EQ(bytes, "<a>written since</a>");
  EXPECT_FALSE(stamp.ChangedOnDisk());

  // a file that is gone when read ahead is gone for the load as well
  const QString gone = dir.filePath("W-3.xml");
  ahead.Queue(gone);
  std::optional<TStampedFile> none = ahead.Take(gone);
  ASSERT_TRUE(none.has_value());
  PutStampTestFile(gone, "<c/>");
  const TOfferedRead noFile(std::move(*none));
  EXPECT_EQ(ReadStampedFile(gone, bytes, stamp), TStampedRead::srNoFile);
}
