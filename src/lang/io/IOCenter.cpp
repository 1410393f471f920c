#include "lang/io/IOCenter.h"

#include <QThreadPool>
#include <memory>

#include "data/io/DataPaths.h"
#include "data/catalogue/DataVersion.h"
#include "data/io/MorvIO.h"
#include "data/io/MainData.h"
#include "data/io/SafeSave.h"
#include "framework/Environment.h"
#include "framework/Settings.h"
#include "framework/StringUtils.h"
#include "lang/DataPool.h"
#include "lang/Hooks.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "lang/io/RegisterPreparse.h"

namespace morv {

namespace {

// A text of the language table; the built-in English one where the table
// has none. "%s" takes AArg (filled in once, never read as a format).
QString IOText(const char* AIdent, const char* AEnglish, const QString& AArg = QString()) {
  QString text = Lingua().TextN(QString::fromLatin1(AIdent));
  if (text.isEmpty()) text = QString::fromUtf8(AEnglish);
  return ReplacePlaceholders(text, {AArg});
}

QString WelderCaption() {
  const QString caption = Lingua().TextN(QStringLiteral("xlMainWelders"));
  return caption.isEmpty() ? QStringLiteral("Welders") : caption;
}

// The parsed file is done with once its nodes are made: its memory (some
// hundreds of MB for a large register) is given back on a pool thread while
// the page shows the register. The global pool is waited for when the
// application ends.
void DropParsedFile(std::unique_ptr<TParsedFile> AParsed) {
  if (!AParsed) return;
  // the one owner moves into the task (a pool without a free thread frees it here)
  QThreadPool::globalInstance()->tryStart(
      [parsed = std::shared_ptr<TParsedFile>(std::move(AParsed))]() mutable { parsed.reset(); });
}

}  // namespace

TMorvIOCenter::TMorvIOCenter() = default;
TMorvIOCenter::~TMorvIOCenter() = default;

void TMorvIOCenter::ExecuteTask(const QString& TaskName, const QStringList& Params) {
  if (TaskName != u"TASK_LOAD_DATA" || Params.isEmpty() || Params.first() != u"WelderQuali") return;
  LoadWelderRegister();
}

TBaseData* TMorvIOCenter::WelderRegister() const {
  const TMorvDataPool* pool = DataPool(Environment());
  return pool ? pool->AllQualiData() : nullptr;
}

bool TMorvIOCenter::ReadOnlyOption() {
  if (!XSetter) return false;
  const TXSettingsBase* options = XSetter->byNameWithNull(QStringLiteral("Options"));
  const TXSettingsBase* wq = options ? options->byNameWithNull(QStringLiteral("WQOptions")) : nullptr;
  const TXSettingsValue* value = wq ? wq->ValueWithNull(QStringLiteral("ReadOnly")) : nullptr;
  return value && value->GetB();
}

IOMessages* TMorvIOCenter::Messages() const {
  TqorEnvironment* env = Environment();
  return env ? env->Service<IOMessages>() : nullptr;
}

TIOFileResult TMorvIOCenter::ReadRegister(TBaseData* AReg, const QString& AFileName) {
  TIOFileResult result;
  auto* fileInfo = dynamic_cast<IFileInfo*>(AReg);
  if (!fileInfo || !dynamic_cast<IMainData*>(AReg)) return result;
  const bool readOnly = ReadOnlyOption();
  TLoadFileOptions options = TLoadFileOption::loAll;
  if (readOnly) options |= TLoadFileOption::loReadOnly;
  // the start's head start, when it is still the file's parse
  if (std::unique_ptr<TParsedFile> parsed = TRegisterPreparse::Take(AFileName)) {
    LoadParsedFile(AReg, *parsed, result, options);
    DropParsedFile(std::move(parsed));
  } else {
    TMorvIO::LoadFromFile(AReg, AFileName, result, options);
  }
  if (result.FResultType == TIOFileResultType::iorFileNotExists) {
    // a new register: its first save makes the file
    TFileInfo& info = fileInfo->GetFileInfo();
    info.ReleaseFileStream();
    info.SetFileState(readOnly ? TFileState::fsReadOnly : TFileState::fsReadWrite);
    info.SetFileName(AFileName);
    // nothing in it yet that closing could lose
    AReg->SetModified(false);
    result.SetOK();
  }
  return result;
}

void TMorvIOCenter::LoadWelderRegister() {
  TBaseData* reg = WelderRegister();
  if (!dynamic_cast<IFileInfo*>(reg) || !dynamic_cast<IMainData*>(reg)) return;

  const QString fileName = SC_WELDER_FILE;
  if (!ReadOnlyOption()) OfferRecovery(fileName);
  // the document service's load entry of the register, when the views are there
  const TIOFileResult result = LangHooks().LoadDocument ? LangHooks().LoadDocument(reg, fileName, Environment())
                                                         : ReadRegister(reg, fileName);

  if (IOMessages* messages = Messages()) {
    if (auto* fdv = dynamic_cast<IFileDataVersion*>(reg); fdv && fdv->GetDataVersion())
      messages->ShowIOMessages(fdv->GetDataVersion()->GetVersionCheckResult(), TMorvDataDomain::ddWelder);
    messages->ShowIOMessages(result, TMorvDataDomain::ddWelder);
  }
  // what could not be read is named; the register keeps it as the file has it
  if (!result.FUnread.isEmpty())
    MorvMsgDlg(WelderCaption(),
               IOText("xlT_IOUnreadValues",
                      "The welder register holds entries that could not be read. They are kept as they stand in "
                      "the file and are saved again unchanged; please check and correct them:\n%s",
                      result.FUnread.join(u'\n')),
               mtWarning, {mbOK});
}

void TMorvIOCenter::OfferRecovery(const QString& AFileName) {
  if (AFileName.isEmpty()) return;
  const TSafeSaveLeftovers leftovers(AFileName);
  const QString candidate = leftovers.RecoveryCandidate();
  // asked once: then the leftovers go, but the one copy that could still
  // be needed, set aside so that it is asked about no more
  if (candidate.isEmpty()) {
    leftovers.CleanKeeping(QString());
    return;
  }

  const QString question =
      leftovers.TargetValid()
          ? IOText("xlT_IORecoverNewerCopy",
                   "A save of the welder register was interrupted. Its new copy is complete:\n%s\n\n"
                   "Use this copy in place of the last saved file?",
                   candidate)
          : IOText("xlT_IORecoverCopy",
                   "The welder register file is missing or damaged, but a copy from an interrupted save "
                   "exists:\n%s\n\nRestore the register from this copy?",
                   candidate);
  if (MorvMsgDlg(WelderCaption(), question, mtConfirmation, {mbYes, mbNo}) == mrYes) {
    QString error;
    if (!leftovers.Restore(candidate, &error))
      MorvMsgDlg(WelderCaption(), IOText("xlT_IORecoverFailed", "The copy could not be restored:\n%s", error),
                 mtError, {mbOK});
  }
  // a declined copy is the one kept, under another name: a later save must
  // not overwrite what the user may still want
  leftovers.CleanKeeping(candidate);
}

}  // namespace morv
