// The program's questions when a save meets another program: the file was
// changed (when, and by whom where the file system says so), or another
// program is saving it right now (which program, process, computer and
// since when, as its lock file says); in English and German, through the
// dialog service.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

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
