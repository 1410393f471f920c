// Two programs on one data folder, for every kind of document: this test
// program is one, a second run of it (a process of its own, sharing nothing
// but the files) the other. Whether they save at the same moment, one save
// apart, or the other one's change kept the file's size and time, no round
// ends with both told "saved" and a change missing: each save ends saved
// and whole, or the user was asked. A program killed at any moment of its
// saves loses nothing and leaves nothing that trips the next start.
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <string>

#include "TwoProgramsSupport.h"
#include "data/Hooks.h"
#include "data/io/DocumentSave.h"
#include "data/io/FileStamp.h"
#include "data/io/SafeSave.h"

namespace twoprograms {

namespace {

const char* const kChildVar = "MORVANE_TWO_PROGRAMS_CHILD";

// The other program: a second run of this test program that serves
// commands read line by line, its answers on lines that begin with "@@ ".
class TOtherProgram {
 public:
  TOtherProgram() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVar), QStringLiteral("1"));
    FProcess.setProcessEnvironment(env);
    FProcess.setProcessChannelMode(QProcess::SeparateChannels);
    FProcess.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=TwoProgramsChild.Serve")});
    EXPECT_TRUE(FProcess.waitForStarted(20000));
  }
  ~TOtherProgram() {
    if (FProcess.state() != QProcess::NotRunning) {
      Send(QStringLiteral("quit"));
      if (!FProcess.waitForFinished(20000)) FProcess.kill();
      FProcess.waitForFinished(5000);
    }
  }
  TOtherProgram(const TOtherProgram&) = delete;
  TOtherProgram& operator=(const TOtherProgram&) = delete;

  void Send(const QString& ALine) {
    FProcess.write((ALine + u'\n').toUtf8());
    FProcess.waitForBytesWritten(5000);
  }
  // The next answer; empty when the program ended or took longer than AMs.
  QString Answer(int AMs = 60000) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
      while (FProcess.canReadLine()) {
        const QString line = QString::fromUtf8(FProcess.readLine()).trimmed();
        if (line.startsWith(QStringLiteral("@@ "))) return line.mid(3);
      }
      if (FProcess.state() == QProcess::NotRunning || timer.elapsed() > AMs) return QString();
      FProcess.waitForReadyRead(50);
    }
  }
  QString Ask(const QString& ALine) {
    Send(ALine);
    return Answer();
  }
  // Ends the program at once, as a crash or a power cut would.
  void Kill() {
    ::kill(static_cast<pid_t>(FProcess.processId()), SIGKILL);
    FProcess.waitForFinished(10000);
  }
  // Every answer the program gave before it ended.
  QStringList Rest() {
    QStringList answers;
    FProcess.waitForReadyRead(100);
    while (FProcess.canReadLine()) {
      const QString line = QString::fromUtf8(FProcess.readLine()).trimmed();
      if (line.startsWith(QStringLiteral("@@ "))) answers << line.mid(3);
    }
    return answers;
  }

 private:
  QProcess FProcess;
};

class TwoProgramsTest : public TTwoProgramsFixture {
 protected:
  void SetUp() override {
    TTwoProgramsFixture::SetUp();
    ASSERT_TRUE(FDir.isValid());
    AnswerLikeAUserWhoDoesNotSaveOver(FAskedHere);
  }
  QString File(const TKind& AKind) const { return FDir.filePath(QString::fromLatin1(AKind.file)); }

  QTemporaryDir FDir;
};

// What a round ended with: the marks told "saved" and the mark the file holds.
void CheckRound(const TKind& AKind, const QString& AFile, const char* AWhat, int ARound, const TSaveEnd& AMine,
                const QString& AMineMark, const QString& ATheirs, const QString& ATheirMark,
                const QString& ABefore) {
  SCOPED_TRACE(std::string(AKind.name) + ", " + AWhat + ", round " + std::to_string(ARound));
  // nothing went wrong on the disk, and neither was left without a word
  EXPECT_NE(AMine, TSaveEnd::seFailed);
  EXPECT_TRUE(ATheirs == u"saved" || ATheirs == u"asked") << ATheirs.toStdString();
  const bool mineSaved = AMine == TSaveEnd::seSaved;
  const bool theirsSaved = ATheirs == u"saved";
  EXPECT_FALSE(mineSaved && theirsSaved) << "both told \"saved\": a change is missing";
  // both loaded the same file: the first save goes through, the second asks
  EXPECT_TRUE(mineSaved || theirsSaved) << "neither saved";
  // the file is whole and holds the change of the one told "saved"
  const QString held = MarkOf(AKind, AFile);
  const QString expected = mineSaved ? AMineMark : theirsSaved ? ATheirMark : ABefore;
  EXPECT_EQ(held, expected);
}

}  // namespace

// The other program's side: serves commands until "quit" (skipped in a
// normal run of the tests).
TEST(TwoProgramsChild, Serve) {
  if (qEnvironmentVariable(kChildVar).isEmpty()) GTEST_SKIP() << "run by TwoProgramsTest only";
  ServeCommands();
}

TEST_F(TwoProgramsTest, SavesAtTheSameMomentOrOneSaveApartEndSavedOrAsked) {
  TOtherProgram other;
  for (const TKind& kind : Kinds()) {
    const QString file = File(kind);
    SCOPED_TRACE(kind.name);
    // a register of some size, so that its save takes a while
    const QString first = QStringLiteral("L000");
    SaveNew(kind, file, first, kind.big ? 200 : 0);
    // how long one save takes here
    int saveMs = 0;
    {
      TDoc doc = Load(kind, file);
      ASSERT_TRUE(doc);
      kind.mark(doc.get())->SetValue(first);
      QElapsedTimer timer;
      timer.start();
      ASSERT_EQ(Save(kind, doc.get(), file), TSaveEnd::seSaved);
      saveMs = int(timer.elapsed());
    }
    QString before = first;
    const struct {
      const char* what;
      int rounds;
      bool apart;
    } ways[] = {{"at the same moment", 8, false}, {"one save apart", 3, true}};
    int round = 0;
    for (const auto& way : ways)
      for (int i = 0; i < way.rounds; ++i, ++round) {
        ASSERT_EQ(other.Ask(QStringLiteral("load %1 %2").arg(QString::fromLatin1(kind.name), file)), u"loaded");
        TDoc mine = Load(kind, file);
        ASSERT_TRUE(mine);
        const QString myMark = QStringLiteral("A%1").arg(round, 3, 10, QLatin1Char('0'));
        const QString theirMark = QStringLiteral("B%1").arg(round, 3, 10, QLatin1Char('0'));
        kind.mark(mine.get())->SetValue(myMark);
        ASSERT_EQ(other.Ask(QStringLiteral("mark ") + theirMark), u"marked");
        other.Send(QStringLiteral("save"));
        if (way.apart)
          QThread::msleep(ulong(saveMs));
        else
          QThread::usleep(QRandomGenerator::global()->bounded(2000));
        const TSaveEnd mineEnd = Save(kind, mine.get(), file);
        const QString theirs = other.Answer();
        CheckRound(kind, file, way.what, round, mineEnd, myMark, theirs, theirMark, before);
        before = MarkInFile(kind, file);
      }
    // no save left a file beside the document
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList({QString::fromLatin1(kind.file)}));
    QFile::remove(file);
  }
}

// The other program's change kept the file's size and time (a file system
// with a clock of a second or two): the save still asks.
TEST_F(TwoProgramsTest, AChangeThatKeepsSizeAndTimeIsAskedAbout) {
  TOtherProgram other;
  for (const TKind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    const QString file = File(kind);
    SaveNew(kind, file, QStringLiteral("L000"), 0);
    for (int round = 0; round < 2; ++round) {
      TDoc mine = Load(kind, file);
      ASSERT_TRUE(mine);
      const TFileStamp* loaded = mine->FileStamp();
      ASSERT_NE(loaded, nullptr);
      const QString theirMark = QStringLiteral("B%1").arg(round, 3, 10, QLatin1Char('0'));
      ASSERT_EQ(other.Ask(QStringLiteral("load %1 %2").arg(QString::fromLatin1(kind.name), file)), u"loaded");
      ASSERT_EQ(other.Ask(QStringLiteral("mark ") + theirMark), u"marked");
      ASSERT_EQ(other.Ask(QStringLiteral("save")), u"saved");
      // the same size, and the time the load saw
      ASSERT_EQ(QFileInfo(file).size(), loaded->size);
      {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(loaded->modified, QFileDevice::FileModificationTime));
      }
      ASSERT_EQ(QFileInfo(file).lastModified(), loaded->modified);

      const int askedBefore = FAskedHere.changed;
      kind.mark(mine.get())->SetValue(QStringLiteral("A%1").arg(round, 3, 10, QLatin1Char('0')));
      EXPECT_EQ(Save(kind, mine.get(), file), TSaveEnd::seAsked);
      EXPECT_EQ(FAskedHere.changed, askedBefore + 1);
      EXPECT_EQ(MarkInFile(kind, file), theirMark);
    }
    QFile::remove(file);
  }
}

// A program killed at a random moment of its saves: the next start finds
// the document whole, old or new, takes back what the register's recovery
// offers, lists nothing left over, and saves without waiting or asking.
TEST_F(TwoProgramsTest, AProgramKilledWhileSavingLosesNothing) {
  for (const char* name : {"register", "WPS"}) {
    const TKind& kind = KindNamed(name);
    SCOPED_TRACE(kind.name);
    const QString file = File(kind);
    SaveNew(kind, file, QStringLiteral("K00000"), kind.big ? 400 : 0);
    int saveMs = 0;
    {
      TDoc doc = Load(kind, file);
      ASSERT_TRUE(doc);
      QElapsedTimer timer;
      timer.start();
      kind.mark(doc.get())->SetValue(QStringLiteral("K00000"));
      ASSERT_EQ(Save(kind, doc.get(), file), TSaveEnd::seSaved);
      saveMs = std::max<int>(1, int(timer.elapsed()));
    }
    QString last = QStringLiteral("K00000");
    const int rounds = kind.big ? 3 : 5;
    for (int round = 0; round < rounds; ++round) {
      SCOPED_TRACE(round);
      QStringList told;
      {
        TOtherProgram killed;
        ASSERT_EQ(killed.Ask(QStringLiteral("load %1 %2").arg(QString::fromLatin1(kind.name), file)), u"loaded");
        killed.Send(QStringLiteral("loop %1").arg(round * 1000 + 1));
        // killed somewhere within the saves after its first
        const QString first = killed.Answer();
        ASSERT_TRUE(first.startsWith(QStringLiteral("saved "))) << first.toStdString();
        QThread::msleep(ulong(QRandomGenerator::global()->bounded(2 * saveMs + 1)));
        killed.Kill();
        told = QStringList({first}) + killed.Rest();
      }
      // the marks it was told were saved, and the one it saved next
      const QString newest = told.isEmpty() ? last : told.last().mid(6);
      const int next = (told.isEmpty() ? round * 1000 + 1 : newest.mid(1).toInt() + 1);
      const QString inFlight = QStringLiteral("K%1").arg(next, 5, 10, QLatin1Char('0'));

      // the next start: the register offers a copy worth more than its file
      if (kind.big) {
        const TSafeSaveLeftovers leftovers(file);
        if (const QString candidate = leftovers.RecoveryCandidate(); !candidate.isEmpty())
          ASSERT_TRUE(leftovers.Restore(candidate));
        leftovers.SetAside();
      }
      TDoc doc = Load(kind, file);
      ASSERT_TRUE(doc) << "the file did not load whole";
      const QString held = kind.mark(doc.get())->GetS();
      EXPECT_TRUE(held == newest || held == inFlight)
          << held.toStdString() << " after " << newest.toStdString();
      // no folder scan lists what the killed save left
      EXPECT_EQ(QDir(FDir.path()).entryList({QStringLiteral("*.xml"), QStringLiteral("*.wpqr")}, QDir::Files),
                QStringList({QString::fromLatin1(kind.file)}));
      // its lock is stale: the next save neither waits nor asks
      QElapsedTimer timer;
      timer.start();
      kind.mark(doc.get())->SetValue(held);
      const int asked = FAskedHere.changed + FAskedHere.locked;
      EXPECT_EQ(Save(kind, doc.get(), file), TSaveEnd::seSaved);
      EXPECT_EQ(FAskedHere.changed + FAskedHere.locked, asked);
      EXPECT_LT(timer.elapsed(), 3000);
      last = held;
    }
    for (const QString& f : QDir(FDir.path()).entryList(QDir::Files)) QFile::remove(FDir.filePath(f));
  }
}

}  // namespace twoprograms
