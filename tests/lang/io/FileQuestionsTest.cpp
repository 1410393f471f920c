// The program's questions when a save meets another program: the file was
// changed (when, and by whom where the file system says so), or another
// program is saving it right now (which program, process, computer and
// since when, as its lock file says), a lock another user's program made
// that this user can't read, and a lock a program that is gone left behind;
// in English and German, through the dialog service.
#include <sys/stat.h>
#include <sys/time.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <chrono>
#include <future>
#include <thread>

#include "data/io/SafeSave.h"  // before the support header, which needs IOMessages
#include "IOTestSupport.h"
#include "data/Hooks.h"
#include "data/io/DocumentSave.h"
#include "data/io/FileStamp.h"
#include "framework/DateUtils.h"
#include "framework/StringUtils.h"

using namespace morv;
using namespace iotest;

namespace {

class FileQuestionsTest : public IOTest {
 protected:
  void SetUp() override {
    IOTest::SetUp();
    registerIO();
    file = dir.filePath("W-1.xml");
    Write("<Version V=\"V7.0\"/>");
  }
  void Write(const QByteArray& ABytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(ABytes);
  }
  QByteArray Read() {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QString file;
};

// Gives the lock file ALock the age of ASeconds.
void AgeLock(const QString& ALock, int ASeconds) {
  timeval times[2];
  ::gettimeofday(&times[0], nullptr);
  times[0].tv_sec -= ASeconds;
  times[1] = times[0];
  ASSERT_EQ(::utimes(QFile::encodeName(ALock).constData(), times), 0);
}

// A save of AFile, run on a thread of its own and given twenty seconds:
// a save that spins for ever is stopped by AFree (which takes away what
// blocks it) and counted as failed.
struct TWatchedSave {
  TDocumentSaveOutcome outcome = TDocumentSaveOutcome::dsFailed;
  TIOFileResult result;
  qint64 ms = 0;
  bool hung = false;
};

TWatchedSave WatchedSave(const QString& AFile, const std::function<void()>& AFree) {
  TWatchedSave w;
  QElapsedTimer clock;
  clock.start();
  std::promise<void> done;
  std::future<void> finished = done.get_future();
  std::thread saving([&] {
    w.outcome = SaveDocumentFile(nullptr, AFile, "<Version V=\"V7.0\">new</Version>", w.result);
    done.set_value();
  });
  if (finished.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    w.hung = true;
    AFree();
  }
  saving.join();
  w.ms = clock.elapsed();
  return w;
}

// A process id of this computer that no process has now.
qint64 GonePid() {
  QProcess p;
  p.start(QStringLiteral("true"), {});
  p.waitForStarted();
  const qint64 pid = p.processId();
  p.waitForFinished();
  return pid;
}

}  // namespace

TEST_F(FileQuestionsTest, TheChangedFileQuestionSaysWhenTheFileWasChanged) {
  for (const char* lang : {"en", "de"}) {
    SCOPED_TRACE(lang);
    Lingua().SetLingua(lang, "none");
    TIOMessages::InitLang();
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
    answers->Boxes.clear();
    answers->QueueBoxAnswer(mrCancel);
    EXPECT_EQ(DataHooks().AskFileChanged(file), TFileChangedAnswer::fcCancel);
    ASSERT_EQ(answers->Boxes.size(), 1);
    const QString text = answers->Boxes[0].Text;
    EXPECT_TRUE(text.contains(file)) << text.toStdString();
    // the file is this user's own: when only
    EXPECT_TRUE(text.contains(ReplacePlaceholders(tx("xlT_IOFileChangedWhen"), {DateTimeToStr(when)})))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString(lang) == "de" ? "Zuletzt geändert am " : "Last changed on "))
        << text.toStdString();
    EXPECT_FALSE(text.contains("%s"));
  }
  TIOMessages::InitLang();
}

// Another program (played by a lock held here) saves the file: the save
// waits, asks, waits again on Yes and gives up on No, saying so with its
// result code; the file is not touched.
TEST_F(FileQuestionsTest, ASaveMeetingAnotherProgramsSaveAsksWhetherToWaitAgain) {
  for (const char* lang : {"en", "de"}) {
    SCOPED_TRACE(lang);
    Lingua().SetLingua(lang, "none");
    TIOMessages::InitLang();
    const int wait = SetDocumentLockWait(50);
    QLockFile other(DocumentLockFileName(file));
    ASSERT_TRUE(other.tryLock(0));
    answers->Boxes.clear();
    answers->QueueBoxAnswer(mrYes);
    answers->QueueBoxAnswer(mrNo);
    TIOFileResult result;
    EXPECT_EQ(SaveDocumentFile(nullptr, file, "<Version V=\"V7.0\">new</Version>", result),
              TDocumentSaveOutcome::dsLocked);
    SetDocumentLockWait(wait);
    EXPECT_EQ(result.FResultType, TIOFileResultType::iorErrorLockFile);
    EXPECT_EQ(result.FMsgException, ReplacePlaceholders(tx("xlT_IOFileLockedNotSaved"), {file}));
    EXPECT_EQ(Read(), "<Version V=\"V7.0\"/>");
    ASSERT_EQ(answers->Boxes.size(), 2);
    const QString text = answers->Boxes[0].Text;
    EXPECT_EQ(answers->Boxes[0].DlgType, mtWarning);
    EXPECT_TRUE(answers->Boxes[0].Buttons.ContainsAll({mbYes, mbNo}));
    EXPECT_TRUE(text.contains(QFileInfo(file).absoluteFilePath())) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::number(QCoreApplication::applicationPid()))) << text.toStdString();
    EXPECT_TRUE(text.contains(QSysInfo::machineHostName())) << text.toStdString();
    EXPECT_TRUE(text.startsWith(QString(lang) == "de" ? "Ein anderes Programm speichert gerade die Datei"
                                                      : "Another program is saving the file"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("%s"));
    other.unlock();
    // the other program done: the save goes through without a question
    answers->Boxes.clear();
    EXPECT_EQ(SaveDocumentFile(nullptr, file, "<Version V=\"V7.0\">new</Version>", result),
              TDocumentSaveOutcome::dsSaved);
    EXPECT_TRUE(answers->Boxes.isEmpty());
    EXPECT_EQ(Read(), "<Version V=\"V7.0\">new</Version>");
    EXPECT_FALSE(QFile::exists(DocumentLockFileName(file)));
    Write("<Version V=\"V7.0\"/>");
  }
  TIOMessages::InitLang();
}

// Another user's program made the lock under a mask that lets no one else
// read it (played by a lock this user can't read or remove: a folder in
// its place). The save waits for it until its deadline, never longer, and
// then asks, naming the lock file and its user; while it is younger than a
// save can take it is no leftover, however long it has been unreadable.
TEST_F(FileQuestionsTest, ALockThisUserCantReadIsAnotherUsersWaitedForUntilTheDeadline) {
  const QString lock = QFileInfo(DocumentLockFileName(file)).absoluteFilePath();
  for (const char* lang : {"en", "de"}) {
    SCOPED_TRACE(lang);
    Lingua().SetLingua(lang, "none");
    TIOMessages::InitLang();
    ASSERT_TRUE(QDir().mkdir(lock));
    AgeLock(lock, 5);
    const QDateTime since = QFileInfo(lock).lastModified();
    const int wait = SetDocumentLockWait(100);
    answers->Boxes.clear();
    answers->QueueBoxAnswer(mrNo);
    const TWatchedSave w = WatchedSave(file, [&] { QDir().rmdir(lock); });
    SetDocumentLockWait(wait);
    EXPECT_FALSE(w.hung);
    EXPECT_LT(w.ms, 5000);
    EXPECT_EQ(w.outcome, TDocumentSaveOutcome::dsLocked);
    EXPECT_EQ(Read(), "<Version V=\"V7.0\"/>");
    ASSERT_EQ(answers->Boxes.size(), 1);
    const QString text = answers->Boxes[0].Text;
    EXPECT_TRUE(text.contains(ReplacePlaceholders(tx("xlT_IOFileLockedByUser"),
                                                  {QFileInfo(lock).owner(), lock, DateTimeToStr(since)})))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString(lang) == "de" ? "kann hier nicht gelesen werden" : "can't be read here"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("%s"));
    QDir().rmdir(lock);
  }
  TIOMessages::InitLang();
}

// A lock whose program is gone: taken over when the folder lets this user
// remove it; when not, the save is refused at once (no wait, no question),
// saying whose lock it is, since when, and that removing the ".lock" file
// frees the document. The folder's answer is played by the safe save's
// step hook; the lock this user can't read, by a folder in its place.
TEST_F(FileQuestionsTest, ALockLeftByAProgramThatIsGoneIsTakenOverOrNamedWithItsRemedy) {
  const QString lock = QFileInfo(DocumentLockFileName(file)).absoluteFilePath();
  const qint64 gone = GonePid();
  const QByteArray holder = QByteArray::number(gone) + "\nmorvane\n" + QSysInfo::machineHostName().toUtf8() + "\n";
  enum TLock { readableGone, readableOld, unreadableOld };
  const struct {
    const char* what;
    TLock lock;
    bool mayRemove;
    bool saved;
  } cases[] = {
      {"its program gone, removable", readableGone, true, true},
      {"its program gone, not removable", readableGone, false, false},
      {"two minutes old, not removable", readableOld, false, false},
      {"unreadable, two minutes old", unreadableOld, false, false},
  };
  for (const char* lang : {"en", "de"})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(lang) + ": " + c.what);
      Lingua().SetLingua(lang, "none");
      TIOMessages::InitLang();
      if (c.lock == unreadableOld) {
        ASSERT_TRUE(QDir().mkdir(lock));
      } else {
        QFile f(lock);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.lock == readableGone ? holder
                                       : "4242\nmorvane\nanother-computer\n");
      }
      AgeLock(lock, c.lock == readableGone ? 2 : 120);
      const QDateTime since = QFileInfo(lock).lastModified();
      DataHooks().SafeSaveStep = [&c](TSafeSaveStep AStep, const QString&) {
        return AStep == TSafeSaveStep::ssRemoveLock && !c.mayRemove;
      };
      answers->Boxes.clear();
      const TWatchedSave w = WatchedSave(file, [&] {
        QDir().rmdir(lock);
        QFile::remove(lock);
      });
      DataHooks().SafeSaveStep = nullptr;
      EXPECT_FALSE(w.hung);
      EXPECT_LT(w.ms, 2000);
      EXPECT_TRUE(answers->Boxes.isEmpty());
      if (c.saved) {
        EXPECT_EQ(w.outcome, TDocumentSaveOutcome::dsSaved);
        EXPECT_EQ(Read(), "<Version V=\"V7.0\">new</Version>");
        EXPECT_FALSE(QFileInfo::exists(lock));
      } else {
        EXPECT_EQ(w.outcome, TDocumentSaveOutcome::dsLocked);
        EXPECT_EQ(w.result.FResultType, TIOFileResultType::iorErrorLockFile);
        EXPECT_EQ(Read(), "<Version V=\"V7.0\"/>");
        const QString text = w.result.FMsgException;
        EXPECT_TRUE(text.contains(lock)) << text.toStdString();
        EXPECT_TRUE(text.contains(QFileInfo(lock).owner())) << text.toStdString();
        EXPECT_TRUE(text.contains(DateTimeToStr(since))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString(lang) == "de" ? "Wird die Datei \"W-1.xml.lock\" entfernt"
                                                        : "Removing the file \"W-1.xml.lock\""))
            << text.toStdString();
        if (c.lock == readableGone) EXPECT_TRUE(text.contains(QString::number(gone))) << text.toStdString();
        EXPECT_FALSE(text.contains("%s"));
      }
      QDir().rmdir(lock);
      QFile::remove(lock);
      Write("<Version V=\"V7.0\"/>");
    }
  TIOMessages::InitLang();
}
