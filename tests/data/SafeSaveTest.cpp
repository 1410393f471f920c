// The safe save of the welder register: a checked temporary file renamed
// over the target, what a failure or a crash at each step leaves, and the
// copies an interrupted save leaves for recovery.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdlib>

#include "data/Hooks.h"
#include "DocFilesTestSupport.h"
#include "data/io/DocumentSave.h"
#include "data/io/MorvIO.h"
#include "data/io/SafeSave.h"
#include "framework/Environment.h"

using namespace morv;
using namespace docfiletest;

namespace {

// The progress window and the IO message service, writing down what they
// are asked.
class TFakeProgress : public TObject, public IProgress {
 public:
  bool GetAborted() const override { return false; }
  void Anzeigen(const QString& AText, int AMax, TProgressShowType AShowType, std::uint32_t ADelayTime,
                bool AShowAbort) override {
    log << QStringLiteral("show %1 %2 %3 %4 %5")
               .arg(AText)
               .arg(AMax)
               .arg(int(AShowType))
               .arg(ADelayTime)
               .arg(AShowAbort);
  }
  void Update() override {}
  void Verbergen(std::uint32_t AMinTime) override { log << QStringLiteral("hide %1").arg(AMinTime); }
  void Inc() override {}
  void SetTextCounter(std::uint32_t) override {}
  void Info(const QString& AText) override { log << AText; }
  QStringList log;
};

class TFakeMessages : public TObject, public IOMessages {
 public:
  void ShowIOMessages(const TIOFileResult&, const QString&) override {}
  void ShowIOMessages(const TIOFileResult& AIOResult, TMorvDataDomain ADataDomain) override {
    shown << AIOResult.FResultType;
    domain = ADataDomain;
  }
  void ShowIOMessages(TDataVersionCheckResult, TMorvDataDomain) override {}
  QList<TIOFileResultType> shown;
  TMorvDataDomain domain = TMorvDataDomain::ddNone;
};

struct ServiceEnv {
  ServiceEnv() {
    objects.Add("ffProgress", EnvClass<TFakeProgress>(), TqorInitFunc(), {ServiceID<IProgress>()}, 0, true);
    objects.Add("IOMessage", EnvClass<TFakeMessages>(), TqorInitFunc(), {ServiceID<IOMessages>()}, 0, true);
    env.CreateRegisteredObjects();
  }
  TFakeProgress* Progress() const { return dynamic_cast<TFakeProgress*>(env.Service<IProgress>()); }
  TFakeMessages* Messages() const { return dynamic_cast<TFakeMessages*>(env.Service<IOMessages>()); }
  TqorEnvObjects objects;
  TqorEnvironment env{objects};
};

// Removes the step hook at the end.
struct HookGuard {
  explicit HookGuard(std::function<bool(TSafeSaveStep, const QString&)> AHook) {
    DataHooks().SafeSaveStep = std::move(AHook);
  }
  ~HookGuard() { DataHooks().SafeSaveStep = nullptr; }
  HookGuard(const HookGuard&) = delete;
  HookGuard& operator=(const HookGuard&) = delete;
};

class SafeSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClasses();
    target = dir.filePath("Welders.xml");
  }

  // A register loaded from a saved file with the company "old".
  void MakeSavedRegister(TTestRegister& AReg) {
    WriteText(target, RegisterText("old"));
    TIOFileResult r;
    TMorvIO::LoadFromFile(&AReg, target, r, TLoadFileOption::loAll);
    ASSERT_EQ(r.FResultType, TIOFileResultType::iorOK);
    ASSERT_FALSE(AReg.GetReadOnly());
  }

  QString Company(const QString& AFile) {
    TTestRegister reg;
    TIOFileResult r;
    TMorvIO::LoadFromFile(&reg, AFile, r, TLoadFileOption::loAll);
    EXPECT_EQ(r.FResultType, TIOFileResultType::iorOK) << r.FMsgException.toStdString();
    return reg.company->GetS();
  }

  QString Temp() const { return TSafeSaveLeftovers::TempFileName(target); }
  QString Backup() const { return TSafeSaveLeftovers::BackupFileName(target); }

  QTemporaryDir dir;
  QString target;
};

}  // namespace

TEST_F(SafeSaveTest, WritesThroughACheckedTemporaryFileAndLeavesNothingBehind) {
  TTestRegister reg;
  MakeSavedRegister(reg);
  reg.company->SetValue("new");
  ASSERT_TRUE(reg.GetModified());

  ServiceEnv app;
  TIOFileResult r;
  TMorvIO::SaveToFile(&app.env, &reg, r);
  EXPECT_EQ(r.FResultType, TIOFileResultType::iorOK);
  EXPECT_TRUE(r.FFileName.isEmpty());
  EXPECT_FALSE(reg.GetModified());
  EXPECT_EQ(Company(target), "new");
  // no temporary file, kept copy or lock is left
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Welders.xml"}));
  EXPECT_FALSE(TMorvIO::isSaving());
  // the progress window shows each step, then stays long enough to be read
  EXPECT_EQ(app.Progress()->log,
            QStringList({"show Saving data 0 2 0 0", "Preparing data", "Writing the file",
                         "Verifying the file", "Finishing the save", "hide 1500"}));
  EXPECT_EQ(app.Messages()->shown, QList<TIOFileResultType>({TIOFileResultType::iorOK}));
  EXPECT_EQ(app.Messages()->domain, TMorvDataDomain::ddWelder);

  // a save under another name leaves the old file and moves the register
  const QString copy = dir.filePath("Copy.xml");
  reg.company->SetValue("copy");
  TMorvIO::SaveToFile(nullptr, &reg, r, copy);
  EXPECT_EQ(r.FResultType, TIOFileResultType::iorOK);
  EXPECT_EQ(Company(target), "new");
  EXPECT_EQ(Company(copy), "copy");
  EXPECT_EQ(reg.GetFileInfo().FileName(), copy);
}

TEST_F(SafeSaveTest, AFailingStepKeepsTheOldFile) {
  const struct {
    TSafeSaveStep step;
    TIOFileResultType code;
    bool namesTemp;  // the result names the temporary file, else the target
    bool newCopyStays;
  } cases[] = {
      {TSafeSaveStep::ssCreateTemp, TIOFileResultType::iorErrorFileCreate, true, false},
      {TSafeSaveStep::ssWriteTemp, TIOFileResultType::iorErrorFileWrite, true, false},
      {TSafeSaveStep::ssFlushTemp, TIOFileResultType::iorErrorFileWrite, true, false},
      {TSafeSaveStep::ssOpenCheck, TIOFileResultType::iorErrorCheckTempFileOpen, true, false},
      {TSafeSaveStep::ssReadCheck, TIOFileResultType::iorErrorCheckTempFileRead, true, false},
      {TSafeSaveStep::ssKeepOld, TIOFileResultType::iorErrorSaveRenameFile1, false, true},
      {TSafeSaveStep::ssMoveNew, TIOFileResultType::iorErrorSaveRenameFile2, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    TTestRegister reg;
    MakeSavedRegister(reg);
    for (const QString& f : TSafeSaveLeftovers(target).Existing()) QFile::remove(f);
    const QByteArray before = ReadAll(target);
    reg.company->SetValue("new");
    QString temp;  // the save's own temporary file
    HookGuard hook([&c, &temp](TSafeSaveStep AStep, const QString& AFile) {
      if (AStep == TSafeSaveStep::ssCreateTemp) temp = AFile;
      return AStep == c.step;
    });
    ServiceEnv app;
    TIOFileResult r;
    TMorvIO::SaveToFile(&app.env, &reg, r);
    EXPECT_EQ(r.FResultType, c.code);
    EXPECT_TRUE(temp.startsWith(target + "~") && temp.endsWith("~") && temp != Temp()) << temp.toStdString();
    EXPECT_EQ(r.FFileName, c.namesTemp ? temp : target);
    EXPECT_EQ(ReadAll(target), before);
    EXPECT_TRUE(reg.GetModified());
    EXPECT_EQ(reg.GetFileInfo().FileName(), target);
    EXPECT_EQ(app.Messages()->shown, QList<TIOFileResultType>({c.code}));
    EXPECT_FALSE(TMorvIO::isSaving());
    // a bad or half-written copy is gone; a good one that could not be
    // moved in stays for recovery
    EXPECT_EQ(QFile::exists(temp), c.newCopyStays);
    EXPECT_EQ(TSafeSaveLeftovers(target).RecoveryCandidate(), c.newCopyStays ? temp : QString());
    EXPECT_FALSE(QFile::exists(DocumentLockFileName(target)));
  }
}

TEST_F(SafeSaveTest, ATemporaryFileThatReadsBackWrongLeavesTheTargetUnchanged) {
  const struct {
    const char* what;
    std::function<QByteArray(const QByteArray&)> damage;
  } cases[] = {
      {"cut off", [](const QByteArray& b) { return b.left(b.size() / 2); }},
      // still well-formed, but not what was written
      {"one letter changed", [](const QByteArray& b) { return QByteArray(b).replace("new", "neu"); }},
      {"a byte more at the end", [](const QByteArray& b) { return b + '\n'; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTestRegister reg;
    MakeSavedRegister(reg);
    const QByteArray before = ReadAll(target);
    reg.company->SetValue("new");
    QString temp;
    HookGuard hook([&c, &temp](TSafeSaveStep AStep, const QString& AFile) {
      // what the disk gives back when the copy is opened again
      if (AStep == TSafeSaveStep::ssOpenCheck) {
        temp = AFile;
        QFile f(AFile);
        const QByteArray written = (f.open(QIODevice::ReadOnly), f.readAll());
        f.close();
        WriteFileAtomic(AFile, c.damage(written));
      }
      return false;
    });
    TIOFileResult r;
    TMorvIO::SaveToFile(nullptr, &reg, r);
    EXPECT_EQ(r.FResultType, TIOFileResultType::iorErrorCheckTempFileRead);
    EXPECT_EQ(r.FFileName, temp);
    EXPECT_FALSE(r.FMsgException.isEmpty());
    EXPECT_EQ(ReadAll(target), before);
    EXPECT_FALSE(QFile::exists(temp));
    EXPECT_TRUE(reg.GetModified());
  }
}

TEST_F(SafeSaveTest, ASaveStartedDuringASaveSavesNothingAndSaysSo) {
  TTestRegister reg;
  MakeSavedRegister(reg);
  reg.company->SetValue("new");
  TIOFileResult inner;
  inner.SetOK();
  HookGuard hook([&](TSafeSaveStep AStep, const QString&) {
    if (AStep == TSafeSaveStep::ssWriteTemp) TMorvIO::SaveToFile(nullptr, &reg, inner);
    return false;
  });
  TIOFileResult outer;
  TMorvIO::SaveToFile(nullptr, &reg, outer);
  EXPECT_EQ(inner.FResultType, TIOFileResultType::iorErrorLockFile);
  EXPECT_TRUE(inner.isError());
  EXPECT_EQ(inner.FFileName, target);
  EXPECT_EQ(outer.FResultType, TIOFileResultType::iorOK);
  EXPECT_EQ(Company(target), "new");

}

// Both entry points share one saving flag: whichever runs, the other (or
// the same one again) started from inside it saves nothing and says so.
TEST_F(SafeSaveTest, BothSaveEntryPointsRefuseASaveDuringTheOther) {
  enum Entry { safeSave, welderSave };
  const struct {
    const char* what;
    Entry outer, inner;
  } cases[] = {
      {"register save inside the safe save", safeSave, welderSave},
      {"safe save inside the register save", welderSave, safeSave},
      {"register save inside itself", welderSave, welderSave},
  };
  TDataFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTestRegister reg;
    MakeSavedRegister(reg);
    reg.company->SetValue(c.what);
    const auto run = [&reg](Entry AEntry, TIOFileResult& AResult) {
      if (AEntry == safeSave) {
        TMorvIO::SaveToFile(nullptr, &reg, AResult, SC_WELDER_FILE);
        return !AResult.isError();
      }
      return TMorvIO::SaveWelderData(&reg, AResult);
    };
    TIOFileResult inner;
    inner.SetOK();
    bool innerSaved = true;
    bool savingInside = false;
    HookGuard hook([&](TSafeSaveStep AStep, const QString&) {
      if (AStep == TSafeSaveStep::ssWriteTemp) {
        savingInside = TMorvIO::isSaving();
        innerSaved = run(c.inner, inner);
      }
      return false;
    });
    TIOFileResult outer;
    EXPECT_TRUE(run(c.outer, outer));
    EXPECT_TRUE(savingInside);
    EXPECT_FALSE(TMorvIO::isSaving());
    EXPECT_FALSE(innerSaved);
    EXPECT_EQ(inner.FResultType, TIOFileResultType::iorErrorLockFile);
    EXPECT_EQ(inner.FFileName, SC_WELDER_FILE);
    EXPECT_EQ(outer.FResultType, TIOFileResultType::iorOK);
    EXPECT_EQ(Company(SC_WELDER_FILE), c.what);
  }
}

TEST_F(SafeSaveTest, AReadOnlyRegisterIsNotSavedOverItsFile) {
  const struct {
    const char* what;
    QByteArray file;
    TLoadFileOptions options;
    TIOFileResultType loaded;
  } cases[] = {
      {"read-only option", RegisterText("old"), TLoadFileOption::loAll | TLoadFileOption::loReadOnly,
       TIOFileResultType::iorOK},
      {"newer version", RegisterText("old", "V5.0"), TLoadFileOption::loAll, TIOFileResultType::iorOK},
      {"failed load", "<Version V=\"V4.0\"><Head Company=\"old\"", TLoadFileOption::loAll,
       TIOFileResultType::iorErrorLoadingXml},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteText(target, c.file);
    TTestRegister reg;
    TIOFileResult r;
    TMorvIO::LoadFromFile(&reg, target, r, c.options);
    EXPECT_EQ(r.FResultType, c.loaded);
    EXPECT_TRUE(reg.GetReadOnly());
    reg.note->SetValue("changed");
    TMorvIO::SaveToFile(nullptr, &reg, r);
    EXPECT_EQ(r.FResultType, TIOFileResultType::iorErrorWritingXml);
    EXPECT_EQ(ReadAll(target), c.file);
    EXPECT_TRUE(TSafeSaveLeftovers(target).Existing().isEmpty());
    SC_WELDER_FILE = target;
    EXPECT_THROW(TMorvIO::SaveWelderData(&reg, r), EDataReadOnly);
    SC_WELDER_FILE.clear();
    EXPECT_EQ(ReadAll(target), c.file);
  }
}

TEST_F(SafeSaveTest, LeftoversOfAnInterruptedSaveAreOfferedByWorth) {
  const QByteArray good = RegisterText("old");
  const QByteArray newer = RegisterText("new");
  const QByteArray broken = "<Version V=\"V4.0\"><Head";
  enum Offer { none, temp, backup };
  const struct {
    const char* what;
    const char* target;  // nullptr: missing
    const char* tempFile;
    const char* backupFile;
    bool tempOlder;
    Offer offer;
  } cases[] = {
      {"target missing, good new copy", nullptr, "new", "old", false, temp},
      {"target missing, broken new copy", nullptr, "broken", "old", false, backup},
      {"target missing, nothing good", nullptr, "broken", "broken", false, none},
      {"target broken, good new copy", "broken", "new", nullptr, false, temp},
      {"target good, newer copy", "old", "new", nullptr, false, temp},
      {"target good, copy the same", "old", "old", nullptr, false, none},
      {"target good, copy older", "old", "new", nullptr, true, none},
      {"target good, copy broken", "old", "broken", nullptr, false, none},
      {"target good, old backup only", "old", nullptr, "old", false, none},
  };
  auto bytes = [&](const char* AKind) {
    const QByteArray k(AKind);
    return k == "old" ? good : k == "new" ? newer : broken;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const QString& f : {target, Temp(), Backup()}) QFile::remove(f);
    if (c.target) WriteText(target, bytes(c.target));
    if (c.tempFile) WriteText(Temp(), bytes(c.tempFile));
    if (c.backupFile) WriteText(Backup(), bytes(c.backupFile));
    if (c.tempOlder) {
      QFile f(Temp());
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      f.setFileTime(QFileInfo(target).lastModified().addSecs(-60), QFileDevice::FileModificationTime);
    }
    const TSafeSaveLeftovers leftovers(target);
    const QString expected = c.offer == temp ? Temp() : c.offer == backup ? Backup() : QString();
    EXPECT_EQ(leftovers.RecoveryCandidate(), expected);
    if (expected.isEmpty()) continue;
    // taking it back puts it in place of the target in one step
    const QByteArray offered = ReadAll(expected);
    QString error;
    EXPECT_TRUE(leftovers.Restore(expected, &error)) << error.toStdString();
    EXPECT_EQ(ReadAll(target), offered);
    EXPECT_FALSE(QFile::exists(expected));
  }

  // declined copies are kept under names no save writes to
  for (const QString& f : {target, Temp(), Backup()}) QFile::remove(f);
  WriteText(Temp(), newer);
  WriteText(Backup(), good);
  const QDateTime stamp(QDate(2026, 3, 4), QTime(5, 6, 7));
  const QStringList aside = TSafeSaveLeftovers(target).SetAside(stamp);
  EXPECT_EQ(aside, QStringList({Temp() + ".20260304-050607.bak", Backup() + ".20260304-050607.bak"}));
  EXPECT_EQ(ReadAll(aside.value(0)), newer);
  EXPECT_TRUE(TSafeSaveLeftovers(target).Existing().isEmpty());
  EXPECT_TRUE(TSafeSaveLeftovers(target).RecoveryCandidate().isEmpty());
}

// Every save's files have names of their own; what a crash left under them
// is found as the fixed names of older versions are, the newest first, and
// the files of a save that runs now (its lock held) are no leftovers.
TEST_F(SafeSaveTest, LeftoversUnderTheNamesOfEachSaveAreFoundUnlessTheirSaveStillRuns) {
  const QString olderTemp = TSafeSaveLeftovers::TempFileName(target, "a1-x");
  const QString newerTemp = TSafeSaveLeftovers::TempFileName(target, "b2-y");
  const QString keptOld = TSafeSaveLeftovers::BackupFileName(target, "b2-y");
  EXPECT_EQ(newerTemp, target + "~b2-y~");
  EXPECT_EQ(keptOld, dir.filePath("Welders~b2-y.tmp"));
  WriteText(olderTemp, RegisterText("older"));
  WriteText(newerTemp, RegisterText("newer"));
  WriteText(keptOld, RegisterText("old"));
  {
    QFile f(olderTemp);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
  }
  // a file of the user's that only looks alike is none of them
  WriteText(dir.filePath("Welders.xml.old"), RegisterText("user"));
  // the target missing: the newest new copy
  EXPECT_EQ(TSafeSaveLeftovers(target).Existing(), QStringList({newerTemp, olderTemp, keptOld}));
  EXPECT_EQ(TSafeSaveLeftovers(target).RecoveryCandidate(), newerTemp);
  {
    // another program's save of the target runs: its files are not touched
    QLockFile running(DocumentLockFileName(target));
    ASSERT_TRUE(running.tryLock(0));
    EXPECT_TRUE(isDocumentSaveRunning(target));
    EXPECT_TRUE(TSafeSaveLeftovers(target).Existing().isEmpty());
    EXPECT_TRUE(TSafeSaveLeftovers(target).RecoveryCandidate().isEmpty());
    EXPECT_TRUE(TSafeSaveLeftovers(target).SetAside().isEmpty());
    QString error;
    const int wait = SetDocumentLockWait(50);
    EXPECT_FALSE(TSafeSaveLeftovers(target).Restore(newerTemp, &error));
    SetDocumentLockWait(wait);
    EXPECT_TRUE(error.contains("Another program is saving")) << error.toStdString();
  }
  EXPECT_FALSE(isDocumentSaveRunning(target));
  EXPECT_TRUE(TSafeSaveLeftovers(target).Restore(newerTemp));
  EXPECT_EQ(Company(target), "newer");
  // set aside, the rest no longer counts
  EXPECT_EQ(TSafeSaveLeftovers(target).SetAside().size(), 2);
  EXPECT_TRUE(TSafeSaveLeftovers(target).Existing().isEmpty());
  EXPECT_TRUE(QFile::exists(dir.filePath("Welders.xml.old")));
}

// ------------------------------------------------------------ crashes

namespace {

// What a crash at a step leaves: the process ends there, with no clean-up.
struct CrashCase {
  const char* name;
  TSafeSaveStep step;
  bool halfWritten;      // the crash comes in the middle of writing the copy
  const char* survives;  // the company the register has afterwards
};

void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

const CrashCase kCrashes[] = {
    {"BeforeTheCopyIsMade", TSafeSaveStep::ssCreateTemp, false, "old"},
    {"WhileTheCopyIsWritten", TSafeSaveStep::ssWriteTemp, true, "old"},
    // written into the file's buffer only: nothing of it reached the file
    {"BeforeTheCopyIsFlushed", TSafeSaveStep::ssFlushTemp, false, "old"},
    {"BeforeTheCopyIsChecked", TSafeSaveStep::ssOpenCheck, false, "new"},
    {"WhileTheCopyIsChecked", TSafeSaveStep::ssReadCheck, false, "new"},
    {"BeforeTheOldFileIsKept", TSafeSaveStep::ssKeepOld, false, "new"},
    {"BeforeTheCopyIsRenamed", TSafeSaveStep::ssMoveNew, false, "new"},
    {"BeforeTheBackupIsRemoved", TSafeSaveStep::ssDropBackup, false, "new"},
};

constexpr int kCrashExit = 7;
const char* const kCrashDirVar = "MORVANE_TEST_CRASH_DIR";

class SafeSaveCrashTest : public ::testing::TestWithParam<CrashCase> {
 protected:
  // The death test runs again in a child process: both use one folder.
  void SetUp() override {
    RegisterTestClasses();
    QString path = qEnvironmentVariable(kCrashDirVar);
    if (path.isEmpty()) {
      own = std::make_unique<QTemporaryDir>();
      path = own->path();
      qputenv(kCrashDirVar, path.toUtf8());
    }
    target = path + "/Welders.xml";
  }
  void TearDown() override {
    if (own) qunsetenv(kCrashDirVar);
  }
  std::unique_ptr<QTemporaryDir> own;
  QString target;
};

}  // namespace

TEST_P(SafeSaveCrashTest, TheRegisterIsNeverLost) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const CrashCase c = GetParam();
  QFile::remove(target);
  for (const QString& f : TSafeSaveLeftovers(target).Existing()) QFile::remove(f);
  WriteText(target, RegisterText("old"));

  EXPECT_EXIT(
      {
        TTestRegister reg;
        TIOFileResult r;
        TMorvIO::LoadFromFile(&reg, target, r, TLoadFileOption::loAll);
        reg.company->SetValue("new");
        DataHooks().SafeSaveStep = [&c](TSafeSaveStep AStep, const QString& AFile) {
          if (AStep != c.step) return false;
          if (c.halfWritten) {
            QFile f(AFile);
            if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write(RegisterText("new").left(30));
            f.close();
          }
          std::_Exit(kCrashExit);
        };
        TMorvIO::SaveToFile(nullptr, &reg, r);
      },
      ::testing::ExitedWithCode(kCrashExit), "");

  // the next start: a copy worth more than the file is taken back, then
  // the register loads, either as it was or as it was being saved
  const TSafeSaveLeftovers leftovers(target);
  if (const QString candidate = leftovers.RecoveryCandidate(); !candidate.isEmpty()) {
    ASSERT_TRUE(leftovers.Restore(candidate));
  }
  TTestRegister reg;
  TIOFileResult r;
  TMorvIO::LoadFromFile(&reg, target, r, TLoadFileOption::loAll);
  EXPECT_EQ(r.FResultType, TIOFileResultType::iorOK) << r.FMsgException.toStdString();
  EXPECT_EQ(reg.company->GetS(), c.survives);
  EXPECT_FALSE(reg.GetReadOnly());
}

INSTANTIATE_TEST_SUITE_P(Steps, SafeSaveCrashTest, ::testing::ValuesIn(kCrashes),
                         [](const ::testing::TestParamInfo<CrashCase>& AInfo) { return AInfo.param.name; });

// ------------------------------------------------------------ at start

namespace {

void AgeFile(const QString& AFile, int ASeconds) {
  QFile f(AFile);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-ASeconds), QFileDevice::FileModificationTime));
}

// The files of a folder, the stamp of a copy set aside written "<stamp>".
QStringList FilesIn(const QString& AFolder) {
  QStringList names = QDir(AFolder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (QString& n : names) n.replace(QRegularExpression("\\.\\d{8}-\\d{6}\\.bak$"), ".<stamp>.bak");
  names.sort();
  return names;
}

}  // namespace

// What saves interrupted in their write or rename left beside the documents
// of every kind (WPS, WPQR, cost, PQR register) goes at start, but the one
// copy of each document that could still be needed: a newer different copy
// of a good file, or the newest good copy of a file that is gone, set aside;
// of the copies set aside before, the newest. The files of a save that runs
// now, a user's own files that look alike, the old copy of a document whose
// file is gone and the welder register's (which its load offers first) stay.
TEST(SafeSaveLeftoversAtStart, EveryKindOfDocumentKeepsAtMostOneCopy) {
  TDataFolder data;
  const QString plans = SC_PLAN_DIR, wpqrs = SC_WPQR_DIR, cost = SC_COST_PATH, root = SC_DATA_PATH;
  QDir().mkpath(plans);
  QDir().mkpath(wpqrs);
  QDir().mkpath(cost);
  // the welder register: its load asks about its copies first
  WriteText(SC_WELDER_FILE, RegisterText("reg"));
  WriteText(SC_WELDER_FILE + "~a1-x~", RegisterText("reg-newer"));
  // the PQR register, a WPQR, a cost file: nothing worth keeping
  for (const QString& doc : {SC_PQR_FILE, wpqrs + "Q-1.wpqr", cost + "C-1.xml"}) {
    WriteText(doc, RegisterText("good"));
    WriteText(doc + "~a1-x~", RegisterText("good"));
    WriteText(TSafeSaveLeftovers::BackupFileName(doc, "a1-x"), RegisterText("older"));
    WriteText(doc + "~b2-y~", "<Version V=\"V4.0\"><Head Comp");
    WriteText(doc + "~", RegisterText("oldest"));
    AgeFile(doc + "~a1-x~", 60);
    AgeFile(doc + "~", 600);
  }
  // a WPS with a newer, different copy: kept; an older copy set aside before goes
  WriteText(plans + "W-1.xml", RegisterText("w1"));
  AgeFile(plans + "W-1.xml", 60);
  WriteText(plans + "W-1.xml~a1-x~", RegisterText("w1-older"));
  AgeFile(plans + "W-1.xml~a1-x~", 120);
  WriteText(plans + "W-1.xml~b2-y~", RegisterText("w1-newer"));
  WriteText(plans + "W-1~b2-y.tmp", RegisterText("w1"));
  WriteText(plans + "W-1.xml~c3-z~.20250101-000000.bak", RegisterText("w1-aside"));
  // a WPS whose file is gone: its newest good copy is kept
  WriteText(plans + "W-2.xml~a1-x~", RegisterText("w2"));
  WriteText(plans + "W-2.xml~b2-y~", "<Version");
  // copies set aside at earlier starts: the newest stays
  WriteText(plans + "W-3.xml", RegisterText("w3"));
  WriteText(plans + "W-3.xml~a1-x~.20250101-000000.bak", RegisterText("w3-a"));
  WriteText(plans + "W-3.xml~b2-y~.20250102-000000.bak", RegisterText("w3-b"));
  AgeFile(plans + "W-3.xml~a1-x~.20250101-000000.bak", 7200);
  AgeFile(plans + "W-3.xml~b2-y~.20250102-000000.bak", 3600);
  // a save running now, a user's file, the old copy of a file that is gone
  WriteText(plans + "W-4.xml", RegisterText("w4"));
  WriteText(plans + "W-4.xml~d4-w~", RegisterText("w4-saving"));
  QLockFile running(DocumentLockFileName(plans + "W-4.xml"));
  ASSERT_TRUE(running.tryLock(0));
  WriteText(plans + "notes.txt~", "mine");
  WriteText(plans + "Gone~a1-x.tmp", RegisterText("gone"));

  const QStringList kept = CleanLeftovers(LeftoverFolders());

  EXPECT_EQ(FilesIn(root), QStringList({"PQRs.xml", "Welders.xml", "Welders.xml~a1-x~"}));
  EXPECT_EQ(FilesIn(wpqrs), QStringList({"Q-1.wpqr"}));
  EXPECT_EQ(FilesIn(cost), QStringList({"C-1.xml"}));
  EXPECT_EQ(FilesIn(plans), QStringList({"Gone~a1-x.tmp", "W-1.xml", "W-1.xml~b2-y~.<stamp>.bak", "W-2.xml~a1-x~.<stamp>.bak",
                                         "W-3.xml", "W-3.xml~b2-y~.<stamp>.bak", "W-4.xml", "W-4.xml.lock",
                                         "W-4.xml~d4-w~", "notes.txt~"}));
  EXPECT_EQ(kept.size(), 3);
  for (const QString& k : kept) EXPECT_TRUE(QFile::exists(k)) << k.toStdString();
  const QStringList w1 = QDir(plans).entryList({"W-1.xml~b2-y~.*.bak"});
  ASSERT_EQ(w1.size(), 1);
  EXPECT_EQ(ReadAll(plans + w1[0]), RegisterText("w1-newer"));
  EXPECT_EQ(ReadAll(plans + "W-1.xml"), RegisterText("w1"));
  EXPECT_EQ(ReadAll(plans + "W-3.xml~b2-y~.20250102-000000.bak"), RegisterText("w3-b"));
  // a second start finds nothing more to do
  EXPECT_EQ(CleanLeftovers(LeftoverFolders()).size(), 3);
  EXPECT_EQ(FilesIn(plans).size(), 10);
}

namespace {

// Every file of a folder with its bytes and time, by name.
QMap<QString, QPair<QByteArray, QDateTime>> FolderBytes(const QString& AFolder) {
  QMap<QString, QPair<QByteArray, QDateTime>> out;
  for (const QFileInfo& f : QDir(AFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
    out.insert(f.fileName(), {ReadAll(f.absoluteFilePath()), f.lastModified()});
  return out;
}

}  // namespace

// On a shared data folder other tools' files live beside the documents: an
// editor's backup of a file that is none of the program's, notes whose
// names end in "~", copies named ".bak" and ".tmp", look-alikes of a save's
// tagged names. The start cleans the program's own leftovers only; every
// other file keeps its bytes and its time, however often the program starts.
TEST(SafeSaveLeftoversAtStart, FilesOfOtherToolsAreNeverTouched) {
  TDataFolder data;
  const QString plans = SC_PLAN_DIR, wpqrs = SC_WPQR_DIR, cost = SC_COST_PATH, root = SC_DATA_PATH;
  for (const QString& f : {plans, wpqrs, cost}) QDir().mkpath(f);
  const QByteArray editorCopy = RegisterText("editor");  // well-formed and newer: offered before
  const struct {
    QString folder;
    const char* name;
    QByteArray text;
  } foreign[] = {
      {root, "Bericht.xml", "<Bericht>neu</Bericht>"},
      {root, "Bericht.xml~", editorCopy},
      {root, "Anleitung.xml~", "Notizen"},
      {root, "Ablauf.xml~", editorCopy},
      {root, "Ablauf.wpqr~", "Notizen"},
      {root, "PQRs.bak", editorCopy},
      {root, "Bericht.xml~.20250101-000000.bak", editorCopy},
      {root, "Bericht~a1-x.tmp", editorCopy},
      {plans, "Anleitung.xml~", editorCopy},
      {plans, "W-1.xml.bak", editorCopy},
      {plans, "W-1.xml~Kopie~", editorCopy},
      {plans, "W-1~alt.tmp", editorCopy},
      {plans, "W-1.txt~", "Notizen"},
      {wpqrs, "Q-9.wpqr~", editorCopy},
      {wpqrs, "Q-1.xml~", editorCopy},
      {wpqrs, "Q-1.wpqr~A1-X~", editorCopy},
      {cost, "Liste.xml~", "Notizen"},
      {cost, "C-1.xml.20250101-000000.bak", editorCopy},
  };
  for (const auto& f : foreign) WriteText(f.folder + QString::fromLatin1(f.name), f.text);
  // the program's own documents, each with what interrupted saves left
  const QStringList own = {SC_PQR_FILE, plans + "W-1.xml", wpqrs + "Q-1.wpqr", cost + "C-1.xml",
                           SC_WPS_INDEXFILE};
  for (const QString& doc : own) {
    WriteText(doc, RegisterText("good"));
    WriteText(doc + "~a1-x~", RegisterText("good"));
    WriteText(doc + "~", RegisterText("oldest"));
    WriteText(TSafeSaveLeftovers::BackupFileName(doc, "b2-y"), RegisterText("older"));
    AgeFile(doc + "~", 600);
  }
  for (const auto& f : foreign) AgeFile(f.folder + QString::fromLatin1(f.name), 30);
  QMap<QString, QMap<QString, QPair<QByteArray, QDateTime>>> before;
  for (const QString& folder : {root, plans, wpqrs, cost}) before[folder] = FolderBytes(folder);

  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    CleanLeftovers(LeftoverFolders());
    for (const QString& folder : {root, plans, wpqrs, cost}) {
      const auto after = FolderBytes(folder);
      for (const auto& f : foreign) {
        if (f.folder != folder) continue;
        const QString name = QString::fromLatin1(f.name);
        ASSERT_TRUE(after.contains(name)) << name.toStdString();
        EXPECT_EQ(after[name].first, before[folder][name].first) << name.toStdString();
        EXPECT_EQ(after[name].second, before[folder][name].second) << name.toStdString();
      }
      // of the program's own files only the documents themselves are left
      for (const QString& doc : own) {
        if (QFileInfo(doc).absolutePath() + u'/' != folder) continue;
        const QString name = QFileInfo(doc).fileName();
        EXPECT_TRUE(after.contains(name)) << name.toStdString();
        for (const QString& left : {name + "~a1-x~", name + "~",
                                    QFileInfo(TSafeSaveLeftovers::BackupFileName(doc, "b2-y")).fileName()})
          EXPECT_FALSE(after.contains(left)) << left.toStdString();
      }
      int files = 0;
      for (const auto& f : foreign) files += f.folder == folder ? 1 : 0;
      for (const QString& doc : own) files += QFileInfo(doc).absolutePath() + u'/' == folder ? 1 : 0;
      EXPECT_EQ(after.size(), files) << QStringList(after.keys()).join(u' ').toStdString();
    }
  }
}
