#include "welderui/page/RegisterClose.h"

#include <exception>

#include "data/catalogue/DataVersion.h"
#include "data/io/IOFileResult.h"
#include "data/io/MorvIO.h"
#include "data/io/SafeSave.h"
#include "framework/Environment.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "lang/io/IOCenter.h"
#include "welders/WelderData.h"

namespace morv {

namespace {

QString TextOr(const char* AId, const char* AFallback) {
  const QString t = Lingua().Text(QStringLiteral("WQ"), QString::fromLatin1(AId));
  return t.isEmpty() ? QString::fromUtf8(AFallback) : t;
}

void ShowSaveFailure(TqorEnvironment* AEnv, const TIOFileResult& AResult) {
  try {
    if (auto* messages = AEnv ? AEnv->Service<IOMessages>() : nullptr)
      messages->ShowIOMessages(AResult, TMorvDataDomain::ddWelder);
    else
      MorvMsgDlg(TIOMessages::MessageText(AResult) + QStringLiteral("\n") + AResult.MsgException(), mtError, {mbOK});
  } catch (const std::exception&) {
    // the message could not be shown; the register stays modified
  }
}

}  // namespace

QString WelderRegisterReadOnlyReason(const TAllQualiData* ARegister) {
  if (!ARegister || !ARegister->ReadOnly()) return {};
  if (ARegister->DataVersion().VersionCheckResult() == TDataVersionCheckResult::vrFileDataNotCompatible)
    return TextOr("wqReadOnlyNewer",
                  "The welder register comes from a newer version of the program. It is shown read-only and is "
                  "never saved over its file.");
  if (!ARegister->FileInfo().FailedLoadFile().isEmpty() || ARegister->FileInfo().FileState() == TFileState::fsError)
    return TextOr("wqReadOnlyLoadFailed",
                  "The welder register could not be read completely from its file. It is shown read-only and is "
                  "never saved over its file.");
  if (TMorvIOCenter::ReadOnlyOption())
    return TextOr("wqReadOnlyOption", "The options open the welder register read-only: changes can't be saved.");
  return TextOr("wqReadOnlyFile", "The welder register file can't be written: changes can't be saved.");
}

bool SaveWelderRegister(TqorEnvironment* AEnv, TAllQualiData* ARegister) {
  if (!ARegister) return true;
  TIOFileResult result;
  try {
    // the save reports its own failures through the IO messages
    TMorvIO::SaveToFile(AEnv, ARegister, result);
  } catch (const std::exception& e) {
    result.SetResult(ARegister->FileInfo().FileName(), TIOFileResultType::iorErrorSave, QString::fromUtf8(e.what()));
    ShowSaveFailure(AEnv, result);
  }
  // without the IO messages nothing has told the user yet
  if (!result.IsSchonOK() && !(AEnv && AEnv->Service<IOMessages>())) ShowSaveFailure(AEnv, result);
  return !ARegister->GetModified();
}

bool CanCloseWelderRegister(TqorEnvironment* AEnv, TAllQualiData* ARegister, const QString& AQuestion) {
  if (!ARegister || ARegister->ReadOnly() || !ARegister->GetModified()) return true;
  int answer = mrCancel;
  try {
    answer = MorvMsgDlg(AQuestion, mtConfirmation, {mbYes, mbNo, mbCancel});
  } catch (const std::exception&) {
    return false;  // no answer: nothing is lost
  }
  if (answer == mrNo) return true;
  if (answer != mrYes) return false;
  return SaveWelderRegister(AEnv, ARegister);
}

}  // namespace morv
