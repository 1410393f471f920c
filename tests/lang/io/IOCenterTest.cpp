// The IO centre: loading the welder register at start, with its messages,
// the read-only option and the recovery of an interrupted save.
#include <QDateTime>
#include <QDir>
#include <QFile>

#include "IOTestSupport.h"
#include "data/io/IOXML.h"
#include "data/io/MorvIO.h"
#include "data/io/SafeSave.h"
#include "framework/Settings.h"

using namespace morv;
using namespace iotest;

namespace {

using IOCenterTest = IOTest;

QString Temp() { return TSafeSaveLeftovers::TempFileName(SC_WELDER_FILE); }

}  // namespace

TEST_F(IOCenterTest, NoRegisterFileGivesAnEmptyWritableRegisterAndNoMessage) {
  IOEnv app;
  ASSERT_NE(app.Center(), nullptr);
  app.LoadWelders();
  TRegister* reg = app.Register();
  ASSERT_NE(reg, nullptr);
  EXPECT_TRUE(reg->company->GetS().isEmpty());
  EXPECT_FALSE(reg->GetReadOnly());
  EXPECT_EQ(reg->GetFileInfo().FileName(), SC_WELDER_FILE);
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(answers->Boxes.isEmpty());

  // its first save writes the file
  reg->company->SetValue("Nord");
  TIOFileResult r;
  TMorvIO::SaveToFile(&app.env, reg, r);
  EXPECT_EQ(r.FResultType, TIOFileResultType::iorOK);
  EXPECT_TRUE(QFile::exists(SC_WELDER_FILE));
  EXPECT_TRUE(shown.empty());
}

TEST_F(IOCenterTest, TheRegisterReportsItsVersionAndItsFailures) {
  const struct {
    const char* what;
    QByteArray text;
    bool dialog;
    const char* message;  // text identifier
    bool readOnly;
    const char* company;
  } cases[] = {
      {"current", RegisterText("Nord"), false, "", false, "Nord"},
      {"older", RegisterText("Nord", "V3.0"), true, "xlT_DataLowerVersion", false, "Nord"},
      {"newer", RegisterText("Nord", "V5.0"), true, "xlT_DataHigherVersion", true, ""},
      {"broken", "<Version V=\"V4.0\"><Head Company=\"Nord\"", true, "xlT_IOErrorLoadingXml", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    shown.clear();
    ASSERT_TRUE(WriteFileAtomic(SC_WELDER_FILE, c.text));
    IOEnv app;
    app.LoadWelders();
    ASSERT_EQ(shown.size(), c.dialog ? 1u : 0u);
    if (c.dialog) {
      EXPECT_EQ(shown[0].caption, tx("xlMainWelders"));
      EXPECT_EQ(shown[0].message, tx(c.message));
    }
    EXPECT_EQ(app.Register()->GetReadOnly(), c.readOnly);
    EXPECT_EQ(app.Register()->company->GetS(), c.company);
    // a register that may not be written keeps its file
    TIOFileResult r;
    TMorvIO::SaveToFile(&app.env, app.Register(), r);
    EXPECT_EQ(r.isError(), c.readOnly);
    if (c.readOnly) {
      EXPECT_EQ(QFile(SC_WELDER_FILE).size(), c.text.size());
      ASSERT_EQ(shown.size(), 2u);
      EXPECT_EQ(shown[1].message, tx("xlT_IOErrorWritingXml"));
    }
  }
  // the older file was kept once under its old version
  EXPECT_TRUE(QFile::exists(SC_DATA_PATH + "~WeldersV3.xml"));
}

TEST_F(IOCenterTest, ACopyLeftByAnInterruptedSaveIsOfferedForRecovery) {
  const struct {
    const char* what;
    bool targetThere;
    int answer;
    const char* company;
  } cases[] = {
      {"file missing, taken back", false, mrYes, "new"},
      {"file missing, declined", false, mrNo, ""},
      {"newer copy, taken back", true, mrYes, "new"},
      {"newer copy, declined", true, mrNo, "old"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString data = SC_DATA_PATH;
    QDir(data).removeRecursively();
    SetMorvDataPath(data);
    shown.clear();
    answers->Boxes.clear();
    if (c.targetThere) {
      ASSERT_TRUE(WriteFileAtomic(SC_WELDER_FILE, RegisterText("old")));
    }
    ASSERT_TRUE(WriteFileAtomic(Temp(), RegisterText("new")));
    // more of what interrupted saves left: an older copy, a kept old file,
    // a copy set aside at an earlier start
    const QString older = SC_WELDER_FILE + "~a1-x~", kept = SC_DATA_PATH + "Welders~a1-x.tmp",
                  aside = SC_WELDER_FILE + "~.20250101-000000.bak";
    for (const QString& f : {older, kept, aside}) {
      ASSERT_TRUE(WriteFileAtomic(f, RegisterText("older")));
      QFile file(f);
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    }
    answers->QueueBoxAnswer(c.answer);

    IOEnv app;
    app.LoadWelders();
    ASSERT_EQ(answers->Boxes.size(), 1);
    EXPECT_EQ(answers->Boxes[0].DlgType, mtConfirmation);
    EXPECT_TRUE(answers->Boxes[0].Buttons == TMsgDlgButtons({mbYes, mbNo}));
    EXPECT_TRUE(answers->Boxes[0].Text.contains(Temp()));
    EXPECT_EQ(app.Register()->company->GetS(), c.company);
    EXPECT_FALSE(app.Register()->GetReadOnly());
    EXPECT_TRUE(shown.empty());
    // nothing is left for the next save to overwrite; one copy is kept
    // aside: the declined one, else the one set aside before
    EXPECT_FALSE(QFile::exists(Temp()));
    EXPECT_TRUE(QDir(SC_DATA_PATH).entryList({"Welders*~", "Welders*.tmp"}, QDir::Files).isEmpty());
    const QStringList setAside = QDir(SC_DATA_PATH).entryList({"Welders*.bak"}, QDir::Files);
    ASSERT_EQ(setAside.size(), 1) << setAside.join(u' ').toStdString();
    QFile copy(SC_DATA_PATH + setAside[0]);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), RegisterText(c.answer == mrNo ? "new" : "older"));
    // asked once: the next start asks nothing
    answers->Boxes.clear();
    IOEnv again;
    again.LoadWelders();
    EXPECT_TRUE(answers->Boxes.isEmpty());
  }

  // nothing worth offering: no question
  const QString data = SC_DATA_PATH;
  QDir(data).removeRecursively();
  SetMorvDataPath(data);
  answers->Boxes.clear();
  ASSERT_TRUE(WriteFileAtomic(SC_WELDER_FILE, RegisterText("old")));
  ASSERT_TRUE(WriteFileAtomic(Temp(), "<Version V=\"V4.0\"><Head Comp"));
  IOEnv app;
  app.LoadWelders();
  EXPECT_TRUE(answers->Boxes.isEmpty());
  EXPECT_EQ(app.Register()->company->GetS(), "old");
}

// The recovery check reads the register only when a save left something
// beside it: a plain load parses the file once.
TEST_F(IOCenterTest, TheRegisterIsParsedOnceUnlessASaveLeftACopy) {
  const struct {
    const char* what;
    const char* leftover;  // "~" file, empty for none
    int parses;
  } cases[] = {
      {"no leftover", "", 1},
      // the register is checked before the load; a copy older than it is
      // not worth parsing
      {"an older equal copy", "~", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(Temp());
    ASSERT_TRUE(WriteFileAtomic(SC_WELDER_FILE, RegisterText("Nord")));
    if (*c.leftover) {
      ASSERT_TRUE(WriteFileAtomic(Temp(), RegisterText("Nord")));
      QFile copy(Temp());
      ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
      ASSERT_TRUE(copy.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    }
    IOEnv app;
    const int before = TMorvIOXML::FilesParsed();
    app.LoadWelders();
    EXPECT_EQ(TMorvIOXML::FilesParsed() - before, c.parses);
    EXPECT_EQ(app.Register()->company->GetS(), "Nord");
    EXPECT_TRUE(answers->Boxes.isEmpty());
  }
}

TEST_F(IOCenterTest, TheReadOnlyOptionIsHonoured) {
  TdmSettingsXML settings(dir.filePath("settings.xml"));
  XSetter->N({QStringLiteral("Options"), QStringLiteral("WQOptions")})
      ->Value(QStringLiteral("ReadOnly"), false)
      ->SetB(true);
  EXPECT_TRUE(TMorvIOCenter::ReadOnlyOption());
  ASSERT_TRUE(WriteFileAtomic(SC_WELDER_FILE, RegisterText("Nord")));
  // with the option nothing is asked and no file is changed
  ASSERT_TRUE(WriteFileAtomic(Temp(), RegisterText("new")));
  IOEnv app;
  app.LoadWelders();
  EXPECT_TRUE(answers->Boxes.isEmpty());
  EXPECT_TRUE(QFile::exists(Temp()));
  EXPECT_EQ(app.Register()->company->GetS(), "Nord");
  EXPECT_TRUE(app.Register()->GetReadOnly());
  TIOFileResult r;
  TMorvIO::SaveToFile(&app.env, app.Register(), r);
  EXPECT_EQ(r.FResultType, TIOFileResultType::iorErrorWritingXml);

  // and a missing file gives an empty register that is read-only too
  QFile::remove(SC_WELDER_FILE);
  IOEnv empty;
  empty.LoadWelders();
  EXPECT_TRUE(empty.Register()->GetReadOnly());
}

TEST_F(IOCenterTest, OnlyTheWelderLoadTaskDoesAnything) {
  ASSERT_TRUE(WriteFileAtomic(SC_WELDER_FILE, RegisterText("Nord")));
  IOEnv app;
  app.env.ExecuteTask("IOCenter", "TASK_LOAD_DATA", {"WPS"});
  app.env.ExecuteTask("IOCenter", "TASK_LOAD_DATA");
  app.env.ExecuteTask("IOCenter", "TASK_LOAD", {"WelderQuali"});
  EXPECT_TRUE(app.Register()->company->GetS().isEmpty());
  EXPECT_TRUE(app.Register()->GetFileInfo().FileName().isEmpty());

  // the register of the environment's pool is the one loaded
  app.LoadWelders();
  EXPECT_EQ(app.Center()->WelderRegister(), app.pool->AllQualiData());
  EXPECT_EQ(app.Register()->company->GetS(), "Nord");

  // without a pool there is nothing to load into
  IOEnv bare(true, false);
  EXPECT_EQ(bare.Center()->WelderRegister(), nullptr);
  bare.LoadWelders();
  EXPECT_TRUE(shown.empty());
}
