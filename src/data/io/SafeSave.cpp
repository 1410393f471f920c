#include "data/io/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMultiHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <memory>
#include <exception>
#include <pugixml.hpp>

#include "data/catalogue/DataVersion.h"
#include "data/Hooks.h"
#include "data/io/MorvIO.h"
#include "data/io/DataPaths.h"
#include "data/io/DocumentSave.h"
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

QString TSafeSaveLeftovers::BackupFileName(const QString& ATarget, const QString& ATag) {
  return BackupFileName(ATarget).chopped(4) + u'~' + ATag + QStringLiteral(".tmp");
}

TSafeSaveLeftovers::TSafeSaveLeftovers(const QString& ATarget, bool ALockHeld) : FTarget(ATarget) {
  FTargetExists = !ATarget.isEmpty() && QFileInfo(ATarget).isFile();
  FSaveRunning = !ALockHeld && isDocumentSaveRunning(ATarget);
}

bool TSafeSaveLeftovers::TargetValid() const {
  if (!FTargetValid) FTargetValid = FTargetExists && isWellFormed(FTarget);
  return *FTargetValid;
}

namespace {

// The files of AFolder whose names AMatches, the newest first.
QStringList NewestFirst(const QString& AFolder, const std::function<bool(const QString&)>& AMatches) {
  QDir dir(AFolder);
  QFileInfoList found;
  for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
    if (AMatches(info.fileName())) found << info;
  std::stable_sort(found.begin(), found.end(), [](const QFileInfo& a, const QFileInfo& b) {
    return a.lastModified() > b.lastModified();
  });
  QStringList files;
  for (const QFileInfo& info : found) files << info.absoluteFilePath();
  return files;
}

// The tag of one save's files: its process and a random number, in base 36
// (DocumentSave.cpp makes it).
const QString kTag = QStringLiteral("[0-9a-z]+-[0-9a-z]+");

// Whether AText is APrefix, then a save's tag, then ASuffix: the names this
// program gives one save's files, and no other name that merely looks alike.
bool isTagged(const QString& AText, const QString& APrefix, const QString& ASuffix) {
  static const QRegularExpression tag(QStringLiteral("^%1$").arg(kTag));
  if (AText.size() <= APrefix.size() + ASuffix.size() || !AText.startsWith(APrefix) || !AText.endsWith(ASuffix))
    return false;
  return tag.match(AText.mid(APrefix.size(), AText.size() - APrefix.size() - ASuffix.size())).hasMatch();
}

// Whether AName is a temporary file of the safe save of ATargetName: the
// fixed name of older versions "<target>~" or "<target>~<tag>~".
bool isTempOf(const QString& AName, const QString& ATargetName) {
  return AName == ATargetName + u'~' || isTagged(AName, ATargetName + u'~', QStringLiteral("~"));
}

// Whether AName is the old file a safe save kept: "<base>.tmp" of older
// versions (ALegacy) or "<base>~<tag>.tmp" (ATaggedPrefix is "<base>~").
bool isBackupOf(const QString& AName, const QString& ALegacy, const QString& ATaggedPrefix) {
  return AName == ALegacy || isTagged(AName, ATaggedPrefix, QStringLiteral(".tmp"));
}

}  // namespace

QStringList TSafeSaveLeftovers::Temps() const {
  const QFileInfo target(FTarget);
  const QString name = target.fileName();
  return NewestFirst(target.absolutePath(), [&](const QString& AName) { return isTempOf(AName, name); });
}

QStringList TSafeSaveLeftovers::Backups() const {
  const QFileInfo target(FTarget);
  const QString legacy = QFileInfo(BackupFileName(FTarget)).fileName();
  const QString prefix = QFileInfo(BackupFileName(FTarget, QString())).fileName().chopped(4);  // "<base>~"
  return NewestFirst(target.absolutePath(),
                     [&](const QString& AName) { return isBackupOf(AName, legacy, prefix); });
}

QStringList TSafeSaveLeftovers::Existing() const {
  if (FTarget.isEmpty() || FSaveRunning) return QStringList();
  return Temps() + Backups();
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
  const QStringList temps = Temps();
  const auto firstValid = [](const QStringList& AFiles) {
    for (const QString& f : AFiles)
      if (isWellFormed(f)) return f;
    return QString();
  };
  if (!TargetValid()) {
    if (const QString temp = firstValid(temps); !temp.isEmpty()) return temp;
    return firstValid(Backups());
  }
  // the target is good: only a newer, different "~" file is worth offering
  const QDateTime targetTime = QFileInfo(FTarget).lastModified();
  QByteArray current;
  if (!ReadFileBytes(FTarget, current)) return QString();
  for (const QString& temp : temps) {
    if (QFileInfo(temp).lastModified() < targetTime) break;
    if (!isWellFormed(temp)) continue;
    QByteArray bytes;
    if (ReadFileBytes(temp, bytes) && bytes != current) return temp;
  }
  return QString();
}

bool TSafeSaveLeftovers::Restore(const QString& ASource, QString* AError) const {
  if (ASource.isEmpty() || !QFileInfo(ASource).isFile()) {
    if (AError) *AError = QStringLiteral("The file \"") + ASource + QStringLiteral("\" does not exist");
    return false;
  }
  // not in the middle of another program's save
  QLockFile lock(DocumentLockFileName(FTarget));
  lock.setStaleLockTime(60 * 1000);
  if (!lock.tryLock(DocumentLockWait()) && lock.error() == QLockFile::LockFailedError) {
    if (AError) *AError = TIOMessages::Text(QStringLiteral("xlT_IOFileLockedNotSaved")).replace(QStringLiteral("%s"), FTarget);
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

namespace {

// "<leftover>.<yyyyMMdd-hhmmss>[-n].bak": the leftover's name, empty for
// another name.
QString SetAsideOf(const QString& AName) {
  static const QRegularExpression kAside(QStringLiteral("^(.+)\\.\\d{8}-\\d{6}(-\\d+)?\\.bak$"));
  const QRegularExpressionMatch m = kAside.match(AName);
  return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

QStringList TSafeSaveLeftovers::SetAsideCopies() const {
  if (FTarget.isEmpty()) return QStringList();
  const QFileInfo target(FTarget);
  const QString name = target.fileName();
  const QString legacy = QFileInfo(BackupFileName(FTarget)).fileName();
  const QString tagged = QFileInfo(BackupFileName(FTarget, QString())).fileName().chopped(4);  // "<base>~"
  return NewestFirst(target.absolutePath(), [&](const QString& AName) {
    const QString of = SetAsideOf(AName);
    return !of.isEmpty() && (isTempOf(of, name) || isBackupOf(of, legacy, tagged));
  });
}

QString TSafeSaveLeftovers::Clean(const QString& ATarget, const QDateTime& AStamp) {
  const TSafeSaveLeftovers left(ATarget);
  if (ATarget.isEmpty() || left.FSaveRunning) return QString();
  return left.CleanKeeping(left.RecoveryCandidate(), AStamp);
}

QString TSafeSaveLeftovers::CleanKeeping(const QString& AKeep, const QDateTime& AStamp) const {
  if (FTarget.isEmpty()) return QString();
  // no save of the target runs while this one holds its lock
  QLockFile lock(DocumentLockFileName(FTarget));
  lock.setStaleLockTime(60 * 1000);
  if (!lock.tryLock(0)) return QString();
  const TSafeSaveLeftovers held(FTarget, true);
  const QStringList asideBefore = held.SetAsideCopies();
  QString kept = asideBefore.value(0);
  if (!AKeep.isEmpty() && QFileInfo::exists(AKeep)) {
    const QString stamp = AStamp.toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString name = AKeep + u'.' + stamp + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(name); ++n)
      name = AKeep + u'.' + stamp + u'-' + QString::number(n) + QStringLiteral(".bak");
    kept = TmyFile::myMoveFile(AKeep, name, TmyFile::moWaitDisk) ? name : AKeep;
  }
  for (const QString& f : held.Existing())
    if (f != kept) QFile::remove(f);
  for (const QString& f : asideBefore)
    if (f != kept) QFile::remove(f);
  return kept;
}

QStringList TSafeSaveLeftovers::CleanFolder(const QString& AFolder, const QStringList& AExcept,
                                            const QStringList& ADocuments) {
  const QDir dir(AFolder);
  if (AFolder.isEmpty() || !dir.exists()) return QStringList();
  // the folder's own documents, by their names' patterns
  QList<QRegularExpression> patterns;
  for (const QString& p : ADocuments)
    patterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                                   QRegularExpression::CaseInsensitiveOption);
  const auto isDocument = [&patterns](const QString& AName) {
    for (const QRegularExpression& p : patterns)
      if (p.match(AName).hasMatch()) return true;
    return false;
  };
  // "<target>~<tag>~"; "<target>~" of older versions; "<base>~<tag>.tmp"
  static const QRegularExpression kTagged(QStringLiteral("^(.+)~%1~$").arg(kTag));
  static const QRegularExpression kLegacy(QStringLiteral("^(.+)~$"));
  static const QRegularExpression kBackup(QStringLiteral("^(.+)~%1\\.tmp$").arg(kTag));
  const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  const QSet<QString> present(names.begin(), names.end());
  // the documents, by their names without the last extension
  QMultiHash<QString, QString> byBase;
  for (const QString& name : names)
    if (isDocument(name)) byBase.insert(QFileInfo(name).completeBaseName(), name);
  QStringList targets;
  for (const QString& name : names) {
    QString leftover = SetAsideOf(name);
    if (leftover.isEmpty()) leftover = name;
    if (const QRegularExpressionMatch t = kTagged.match(leftover); t.hasMatch()) {
      // a save's tag is this program's: beside a document of its own, or
      // of a new one whose first save stopped
      if (isDocument(t.captured(1))) targets << t.captured(1);
    } else if (const QRegularExpressionMatch l = kLegacy.match(leftover); l.hasMatch()) {
      // the fixed name older versions gave, which editors give their
      // copies too: only beside a document of the program's own that is there
      if (isDocument(l.captured(1)) && present.contains(l.captured(1))) targets << l.captured(1);
    } else if (const QRegularExpressionMatch b = kBackup.match(leftover); b.hasMatch()) {
      // the old copy of a document whose file is gone is left as it is
      const QList<QString> docs = byBase.values(b.captured(1));
      if (docs.size() == 1) targets << docs.first();
    }
  }
  targets.removeDuplicates();
  QStringList except;
  for (const QString& e : AExcept) except << QFileInfo(e).absoluteFilePath();
  QStringList kept;
  for (const QString& target : std::as_const(targets)) {
    const QString path = dir.absoluteFilePath(target);
    if (except.contains(path)) continue;
    if (const QString k = Clean(path); !k.isEmpty()) kept << k;
  }
  return kept;
}

QList<TLeftoverFolder> LeftoverFolders() {
  if (SC_DATA_PATH.isEmpty()) return {};
  const auto nameOf = [](const QString& AFile) { return QFileInfo(AFile).fileName(); };
  // each folder with the names of the documents the program keeps there
  return {{SC_DATA_PATH, {SC_WELDER_FILE}, {nameOf(SC_WELDER_FILE), nameOf(SC_PQR_FILE)}},
          {SC_PLAN_DIR, {}, {QStringLiteral("*.xml"), nameOf(SC_WPS_INDEXFILE)}},
          {SC_WPQR_DIR, {}, {QStringLiteral("*.wpqr"), nameOf(SC_WPQR_INDEXFILE)}},
          {SC_COST_PATH, {}, {QStringLiteral("*.xml")}}};
}

QStringList CleanLeftovers(const QList<TLeftoverFolder>& AFolders) {
  QStringList kept;
  for (const TLeftoverFolder& f : AFolders)
    kept << TSafeSaveLeftovers::CleanFolder(f.folder, f.except, f.documents);
  return kept;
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

// Reports a save refused because another one runs.
void ReportLocked(TBaseData* AData, const QString& ANewFileName, TIOFileResult& AResult) {
  QString target = ANewFileName;
  if (auto* info = dynamic_cast<IFileInfo*>(AData); info && target.isEmpty())
    target = info->GetFileInfo().FileName();
  AResult.SetResult(target, TIOFileResultType::iorErrorLockFile,
                    QStringLiteral("Another save is running; nothing was saved"));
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
  if (RefuseBeforeWrite(target, AResult)) return;

  report(TIOMessages::IOPrepareData());
  QByteArray bytes;
  TMorvIOXML::SaveToText(AMainData, bytes, AResult);
  if (AResult.FResultType != TIOFileResultType::iorOK) return;
  info.ReleaseFileStream();
  // the lock, the check for another program's change, the write
  if (SaveDocumentFile(dynamic_cast<TBaseData*>(AMainData), target, bytes, AResult, report) !=
      TDocumentSaveOutcome::dsSaved)
    return;
  AResult.SetOK();
  info.SetFileName(target);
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

}  // namespace morv
