#include "data/io/SafeSave.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <exception>
#include <pugixml.hpp>

#include "data/catalogue/DataVersion.h"
#include "data/Hooks.h"
#include "data/io/MorvIO.h"
#include "data/io/DataPaths.h"
#include "data/io/FileStamp.h"
#include "data/io/IOXML.h"
#include "data/io/MainData.h"
#include "framework/Environment.h"
#include "framework/FileUtils.h"

namespace morv {

namespace {

// The one saving flag of both entry points.
bool gSaving = false;

// Sets the saving flag for its lifetime, also when a step raises.
class TSavingGuard {
 public:
  TSavingGuard() { gSaving = true; }
  ~TSavingGuard() { gSaving = false; }
  TSavingGuard(const TSavingGuard&) = delete;
  TSavingGuard& operator=(const TSavingGuard&) = delete;
};

using TProgressRef = std::function<void(const QString& AText)>;

// True when the test hook makes this step fail.
bool StepFails(TSafeSaveStep AStep, const QString& AFileName) {
  const auto& hook = DataHooks().SafeSaveStep;
  return hook && hook(AStep, AFileName);
}

bool TryTenTimes(const std::function<bool()>& AStep) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (AStep()) return true;
    QThread::msleep(100);
  }
  return false;
}

QByteArray NativePath(const QString& APath) { return QFile::encodeName(QDir::toNativeSeparators(APath)); }

// ABackup becomes a second name of the file ASource (a copy where the file
// system has no hard links); ASource itself is not touched.
bool KeepCopy(const QString& ASource, const QString& ABackup) {
  QFile::remove(ABackup);
  if (::link(NativePath(ASource).constData(), NativePath(ABackup).constData()) == 0) return true;
  return QFile::copy(ASource, ABackup);
}

// The text of a file the way a load sees it: control characters that XML
// does not allow are dropped.
bool ParseFileText(const QByteArray& ABytes, pugi::xml_document& ADoc, QString* AError) {
  QByteArray text = ABytes;
  TMorvIOXML::DropInvalidControlChars(text);
  TMorvIOXML::NoteFileParsed();
  const pugi::xml_parse_result parsed = ADoc.load_buffer(text.constData(), static_cast<size_t>(text.size()),
                                                         pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    if (AError)
      *AError = QStringLiteral("no valid XML (") + QString::fromUtf8(parsed.description()) +
                QStringLiteral(" at byte ") + QString::number(parsed.offset) + u')';
    return false;
  }
  if (!ADoc.document_element()) {
    if (AError) *AError = QStringLiteral("the document is empty");
    return false;
  }
  return true;
}

QString ReadOnlyText(const IMainData* AMainData) {
  return QString::fromUtf8(EDataReadOnly(AMainData->GetDataName()).what());
}

}  // namespace

// ------------------------------------------------------------ leftovers

QString TSafeSaveLeftovers::BackupFileName(const QString& ATarget) { return TmyFile::BackupName(ATarget); }

TSafeSaveLeftovers::TSafeSaveLeftovers(const QString& ATarget) : FTarget(ATarget) {
  FTargetExists = !ATarget.isEmpty() && QFileInfo(ATarget).isFile();
}

bool TSafeSaveLeftovers::TargetValid() const {
  if (!FTargetValid) FTargetValid = FTargetExists && isWellFormed(FTarget);
  return *FTargetValid;
}

QStringList TSafeSaveLeftovers::Existing() const {
  QStringList files;
  if (FTarget.isEmpty()) return files;
  for (const QString& f : {TempFileName(FTarget), BackupFileName(FTarget)})
    if (QFileInfo(f).isFile()) files << f;
  return files;
}

QStringList TSafeSaveLeftovers::Valid() const {
  QStringList files;
  for (const QString& f : Existing())
    if (isWellFormed(f)) files << f;
  return files;
}

QString TSafeSaveLeftovers::RecoveryCandidate() const {
  // without a leftover there is nothing to offer: the target is not read
  if (FTarget.isEmpty() || Existing().isEmpty()) return QString();
  const QString temp = TempFileName(FTarget);
  const QString backup = BackupFileName(FTarget);
  const bool tempValid = QFileInfo(temp).isFile() && isWellFormed(temp);
  if (!TargetValid()) {
    if (tempValid) return temp;
    if (QFileInfo(backup).isFile() && isWellFormed(backup)) return backup;
    return QString();
  }
  // the target is good: only a newer, different "~" file is worth offering
  if (!tempValid || QFileInfo(temp).lastModified() < QFileInfo(FTarget).lastModified()) return QString();
  QByteArray a, b;
  if (ReadFileBytes(temp, a) && ReadFileBytes(FTarget, b) && a == b) return QString();
  return temp;
}

bool TSafeSaveLeftovers::Restore(const QString& ASource, QString* AError) const {
  if (ASource.isEmpty() || !QFileInfo(ASource).isFile()) {
    if (AError) *AError = QStringLiteral("The file \"") + ASource + QStringLiteral("\" does not exist");
    return false;
  }
  if (!TmyFile::myMoveFile(ASource, FTarget, TmyFile::moReplaceExisting | TmyFile::moWaitDisk)) {
    if (AError)
      *AError = QStringLiteral("\"") + ASource + QStringLiteral("\" could not be renamed to \"") + FTarget +
                QStringLiteral("\"");
    return false;
  }
  return true;
}

QStringList TSafeSaveLeftovers::SetAside(const QDateTime& AStamp) const {
  QStringList moved;
  const QString stamp = AStamp.toString(QStringLiteral("yyyyMMdd-hhmmss"));
  for (const QString& f : Existing()) {
    QString name = f + u'.' + stamp + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(name); ++n)
      name = f + u'.' + stamp + u'-' + QString::number(n) + QStringLiteral(".bak");
    if (TmyFile::myMoveFile(f, name, TmyFile::moWaitDisk)) moved << name;
  }
  return moved;
}

bool TSafeSaveLeftovers::isWellFormed(const QString& AFileName) {
  QByteArray bytes;
  if (!ReadFileBytes(AFileName, bytes)) return false;
  pugi::xml_document doc;
  return ParseFileText(bytes, doc, nullptr);
}

// ------------------------------------------------------------ the safe save

bool TMorvIO::isSaving() { return gSaving; }

namespace {

std::atomic<std::int64_t> gSyncNanoseconds{0};

// fsync, its wait counted
int TimedSync(int AHandle) {
  const auto t0 = std::chrono::steady_clock::now();
  const int rc = ::fsync(AHandle);
  gSyncNanoseconds += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count();
  return rc;
}

// Reports a save refused because another one runs.
void ReportLocked(TBaseData* AData, const QString& ANewFileName, TIOFileResult& AResult) {
  QString target = ANewFileName;
  if (auto* info = dynamic_cast<IFileInfo*>(AData); info && target.isEmpty())
    target = info->GetFileInfo().FileName();
  AResult.SetResult(target, TIOFileResultType::iorErrorLockFile,
                    QStringLiteral("Another save is running; nothing was saved"));
}

void WriteTildeFile(const QByteArray& AData, const QString& ATempName, TIOFileResult& AResult) {
  QFile file(ATempName);
  // a new file of its own: never through a link or another name of a file
  // that is there already
  QFile::remove(ATempName);
  if (StepFails(TSafeSaveStep::ssCreateTemp, ATempName) ||
      !file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    AResult.SetResult(
        ATempName, TIOFileResultType::iorErrorFileCreate,
        file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("Access denied"));
    return;
  }
  QString error;
  if (StepFails(TSafeSaveStep::ssWriteTemp, ATempName)) {
    // a write that breaks off half-way, as on a full disk
    file.write(AData.left(AData.size() / 2));
    error = QStringLiteral("No space left on device");
  } else if (file.write(AData) != AData.size()) {
    error = file.errorString();
  } else if (StepFails(TSafeSaveStep::ssFlushTemp, ATempName) || !file.flush() ||
             TimedSync(file.handle()) != 0) {
    error = QStringLiteral("The file could not be flushed to the disk");
  }
  file.close();
  if (!error.isEmpty()) {
    QFile::remove(ATempName);
    AResult.SetResult(ATempName, TIOFileResultType::iorErrorFileWrite, error);
    return;
  }
  AResult.SetResult(QString(), TIOFileResultType::iorOK);
}

std::unique_ptr<QFile> OpenFileStreamWithWait(const QString& AFileName, QIODevice::OpenMode AMode,
                                                       int ACount) {
  for (int attempt = 0; attempt < ACount; ++attempt) {
    auto file = std::make_unique<QFile>(AFileName);
    if (file->open(AMode)) return file;
    if (attempt + 1 < ACount) QThread::msleep(100);
  }
  return nullptr;
}

// Whether the rest of AFile holds exactly AExpected, read in pieces of
// 1 MiB; AError takes the file's error when reading fails.
bool SameBytes(QFile& AFile, const QByteArray& AExpected, QString& AError) {
  constexpr qint64 kPiece = qint64(1) << 20;
  const std::unique_ptr<char[]> piece(new char[static_cast<std::size_t>(kPiece)]);
  qint64 at = 0;
  for (;;) {
    const qint64 got = AFile.read(piece.get(), kPiece);
    if (got < 0 || AFile.error() != QFileDevice::NoError) {
      AError = AFile.errorString();
      return false;
    }
    if (got == 0) return at == AExpected.size();
    if (at + got > AExpected.size() ||
        std::memcmp(piece.get(), AExpected.constData() + at, static_cast<std::size_t>(got)) != 0)
      return false;
    at += got;
  }
}

void CheckFileAfterWrite(const QString& ATempName, TIOFileResult& AResult,
                         const QByteArray* AExpected) {
  std::unique_ptr<QFile> file;
  if (!StepFails(TSafeSaveStep::ssOpenCheck, ATempName))
    file = OpenFileStreamWithWait(ATempName, QIODevice::ReadOnly, 10);
  if (!file) {
    AResult.SetResult(ATempName, TIOFileResultType::iorErrorCheckTempFileOpen);
    return;
  }
  QString error;
  if (StepFails(TSafeSaveStep::ssReadCheck, ATempName)) {
    error = QStringLiteral("The file could not be read back");
  } else if (AExpected) {
    // bytes the same as those the serializer wrote are well-formed: they
    // are compared piece by piece, with no second copy of the document
    if (!SameBytes(*file, *AExpected, error) && error.isEmpty())
      error = QStringLiteral("The file read back differs from the document written");
  } else {
    // only a file without bytes to compare with is parsed
    const QByteArray back = file->readAll();
    pugi::xml_document doc;
    if (file->error() != QFileDevice::NoError)
      error = file->errorString();
    else
      ParseFileText(back, doc, &error);
  }
  if (!error.isEmpty()) {
    AResult.SetResult(ATempName, TIOFileResultType::iorErrorCheckTempFileRead, error);
    return;
  }
  AResult.SetResult(ATempName, TIOFileResultType::iorOK);
}

int MoveTempOverTarget(const QString& ATempName, const QString& ATarget, QString& AErrorFileName) {
  AErrorFileName.clear();
  const QString backup = TSafeSaveLeftovers::BackupFileName(ATarget);
  QFile::remove(backup);
  if (QFileInfo::exists(ATarget)) {
    // The old file gets a second name; the target itself stays in place
    // until the rename below replaces it in one step.
    const bool kept = !StepFails(TSafeSaveStep::ssKeepOld, backup) &&
                      TryTenTimes([&] { return KeepCopy(ATarget, backup); });
    if (!kept) {
      AErrorFileName = backup;
      return 2;
    }
  }
  const bool moved = !StepFails(TSafeSaveStep::ssMoveNew, ATarget) && TryTenTimes([&] {
    return QFileInfo::exists(ATempName) &&
           TmyFile::myMoveFile(ATempName, ATarget, TmyFile::moReplaceExisting | TmyFile::moWaitDisk);
  });
  if (!moved) {
    AErrorFileName = ATarget;
    return 3;
  }
  if (!StepFails(TSafeSaveStep::ssDropBackup, backup)) QFile::remove(backup);
  return 0;
}


void SaveIntern(const TProgressRef& AProgress, IMainData* AMainData, TIOFileResult& AResult,
                          const QString& ANewFileName) {
  auto* fileInfo = dynamic_cast<IFileInfo*>(AMainData);
  if (!fileInfo) return;
  TFileInfo& info = fileInfo->GetFileInfo();
  const QString target = ANewFileName.isEmpty() ? info.FileName() : ANewFileName;
  const auto report = [&AProgress](const QString& AText) {
    if (AProgress) AProgress(AText);
  };

  // a newer version, a failed load or the read-only option: the file must
  // keep what it holds
  if (AMainData->GetReadOnly()) {
    AResult.SetResult(target, TIOFileResultType::iorErrorWritingXml, ReadOnlyText(AMainData));
    return;
  }
  // a file the user protected stays as it is, as with every other save
  if (const QString refused = ProtectedFileError(target); !refused.isEmpty()) {
    AResult.SetResult(target, TIOFileResultType::iorErrorFileCreate, refused);
    return;
  }
  // another program's change of the file is never overwritten unasked
  auto* node = dynamic_cast<TBaseData*>(AMainData);
  try {
    TFileGuard::CheckBeforeSave(node, target);
  } catch (const EDataFileChanged& e) {
    AResult.SetResult(target, TIOFileResultType::iorErrorSave, QString::fromUtf8(e.what()));
    AResult.FReloadAsked = e.ReloadAsked();
    return;
  }

  report(TIOMessages::IOPrepareData());
  QByteArray bytes;
  TMorvIOXML::SaveToText(AMainData, bytes, AResult);
  if (AResult.FResultType != TIOFileResultType::iorOK) return;
  if (target.isEmpty()) {
    AResult.SetResult(QString(), TIOFileResultType::iorErrorFileCreate,
                      QStringLiteral("The document has no file name"));
    return;
  }
  const QString temp = TSafeSaveLeftovers::TempFileName(target);

  report(TIOMessages::IOWriteToFile());
  WriteTildeFile(bytes, temp, AResult);
  if (AResult.FResultType != TIOFileResultType::iorOK) return;

  report(TIOMessages::IOVerifyFile());
  CheckFileAfterWrite(temp, AResult, &bytes);
  if (AResult.FResultType != TIOFileResultType::iorOK) {
    // a copy known to be bad must not be offered for recovery later
    QFile::remove(temp);
    return;
  }

  info.ReleaseFileStream();
  report(TIOMessages::IOFinishSave());
  QString errorFile;
  switch (MoveTempOverTarget(temp, target, errorFile)) {
    case 0:
      AResult.SetOK();
      break;
    case 2:
      AResult.SetResult(target, TIOFileResultType::iorErrorSaveRenameFile1,
                        QStringLiteral("\"") + errorFile + QStringLiteral("\" could not be written"));
      return;
    case 3:
      AResult.SetResult(errorFile, TIOFileResultType::iorErrorSaveRenameFile2);
      return;
    default:
      AResult.SetResult(target, TIOFileResultType::iorErrorSave);
      return;
  }
  info.SetFileName(target);
  TFileGuard::Stamp(node, target, bytes);
  AMainData->SetModified(false);
}

}  // namespace

void TMorvIO::SaveToFile(TqorEnvironment* AEnv, TBaseData* AData, TIOFileResult& AResult,
                         const QString& ANewFileName) {
  if (gSaving) {
    // started from within a running save (an event during its waits): it
    // must not pass for a save
    ReportLocked(AData, ANewFileName, AResult);
    return;
  }
  auto* main = dynamic_cast<IMainData*>(AData);
  if (!main) return;
  TSavingGuard saving;
  TIOMessages::InitLang();
  IProgress* progress = AEnv ? AEnv->Service<IProgress>() : nullptr;
  if (progress) progress->Anzeigen(TIOMessages::IOSaveData(), 0, stInfo, 0, false);
  const TProgressRef report = [progress](const QString& AText) {
    if (progress) progress->Info(AText);
  };
  try {
    SaveIntern(report, main, AResult, ANewFileName);
  } catch (...) {
    if (progress) progress->Verbergen(1500);
    throw;
  }
  if (progress) progress->Verbergen(1500);
  if (IOMessages* messages = AEnv ? AEnv->Service<IOMessages>() : nullptr)
    messages->ShowIOMessages(AResult, main->GetDataDomain());
}

bool TMorvIO::SaveWelderData(TBaseData* AAllQualiData, TIOFileResult& AResult) {
  if (gSaving) {
    ReportLocked(AAllQualiData, SC_WELDER_FILE, AResult);
    return false;
  }
  auto* main = dynamic_cast<IMainData*>(AAllQualiData);
  if (!main || !dynamic_cast<IFileInfo*>(AAllQualiData))
    throw EDataError(QStringLiteral("No welder register to save"));
  if (main->GetReadOnly()) throw EDataReadOnly(main->GetDataName());
  if (SC_WELDER_FILE.isEmpty()) throw EDataError(QStringLiteral("The data folder is not set"));
  SaveToFile(nullptr, AAllQualiData, AResult, SC_WELDER_FILE);
  if (AResult.isError())
    throw EDataFileError(TIOMessages::MessageText(AResult) + QStringLiteral(" ") + AResult.FMsgException);
  return true;
}

std::int64_t SafeSaveSyncNanoseconds() { return gSyncNanoseconds.load(); }

}  // namespace morv
