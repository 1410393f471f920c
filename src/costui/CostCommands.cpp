#include "costui/CostCommands.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <exception>

#include "cost/CostData.h"
#include "cost/CostDocumentKind.h"
#include "costui/CCResults.h"
#include "costui/CostCalcMain.h"
#include "costui/CostCalcTree.h"
#include "data/catalogue/DataVersion.h"
#include "data/io/DataPaths.h"
#include "data/io/IOFileResult.h"
#include "data/io/SafeSave.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "lang/dialogs/MorvDialogs.h"
#include "views/Events.h"
#include "views/documents/DocumentService.h"

namespace morv {

namespace {

// The open (OD) or save (SD) dialog of cost files: "*.xml" in the cost folder.
void SetUpFileDialog(QFileDialog& ADialog, const char* AName, bool ASave) {
  ADialog.setObjectName(QString::fromLatin1(AName));
  ADialog.setOption(QFileDialog::DontUseNativeDialog);
  ADialog.setFileMode(ASave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  ADialog.setAcceptMode(ASave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  ADialog.setNameFilter(QStringLiteral("xml (*.xml)"));
  ADialog.setDefaultSuffix(QStringLiteral("xml"));
  ADialog.setDirectory(SC_COST_PATH);
}

// Shows a failed read through the IO message service, else as an error box.
void ShowReadError(TqorEnvironment* AEnv, const TIOFileResult& AResult) {
  if (auto* messages = AEnv ? AEnv->Service<IOMessages>() : nullptr) {
    messages->ShowIOMessages(AResult, TMorvDataDomain::ddCostCalc);
    return;
  }
  const QString text = TIOMessages::MessageText(AResult);
  const QString& why = AResult.MsgException();
  MorvMsgDlg(why.isEmpty() ? text : text + QStringLiteral("\n\n") + why, mtError, {mbOK});
}

void ShowVersion(TqorEnvironment* AEnv, TDataVersionCheckResult AResult) {
  if (AResult == TDataVersionCheckResult::vrFileDataSame) return;
  if (auto* messages = AEnv ? AEnv->Service<IOMessages>() : nullptr) {
    messages->ShowIOMessages(AResult, TMorvDataDomain::ddCostCalc);
    return;
  }
  const bool newer = AResult == TDataVersionCheckResult::vrFileDataNotCompatible;
  MorvMsgDlg(newer ? QStringLiteral("The file comes from a newer version of the program and can't be opened.")
                   : QStringLiteral("The file comes from an older version of the program and is converted."),
             newer ? mtError : mtInformation, {mbOK});
}

}  // namespace

QString TCostCommands::WithXmlExtension(const QString& AFileName) {
  if (AFileName.isEmpty() || AFileName.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive)) return AFileName;
  return AFileName + QStringLiteral(".xml");
}

void TCostCommands::CommitEdits() {
  if (IqorEventFIFO* bus = EventFIFO()) bus->SendEvent(EV_COMMIT_EDITS, nullptr);
  FWindow.foCalcTree->CommitEdit();
}

// ------------------------------------------------------------ the document

void TCostCommands::NewCostCalc() {
  CommitEdits();
  if (!ReleaseCurrentCostData()) return;
  auto data = std::make_unique<TAllCostData>();
  data->NewCalc();
  FWindow.InitNewCostData(std::move(data));
}

void TCostCommands::Open() {
  CommitEdits();
  QFileDialog od(&FWindow);
  SetUpFileDialog(od, "OD", false);
  if (DialogService().ExecDialog(&od) != mrOk) return;
  const QStringList files = od.selectedFiles();
  if (!files.isEmpty()) OpenFile(files.first());
}

bool TCostCommands::OpenFile(const QString& AFileName) {
  CommitEdits();
  TqorEnvironment* env = FWindow.GetEnvironment();
  // read into a document of its own: nothing half-read becomes current
  auto data = std::make_unique<TAllCostData>();
  const TIOFileResult result = LoadCostFile(data.get(), AFileName);
  if (result.ResultType() == TIOFileResultType::iorFileDataWrongVersion) {
    ShowVersion(env, TDataVersionCheckResult::vrFileDataNotCompatible);
    return false;
  }
  if (result.ResultType() != TIOFileResultType::iorOK) {
    ShowReadError(env, result);
    return false;
  }
  ShowVersion(env, data->DataVersion().VersionCheckResult());
  if (!ReleaseCurrentCostData()) return false;
  FWindow.InitNewCostData(std::move(data));
  return true;
}

QString TCostCommands::AskSaveName() const {
  QFileDialog sd(&FWindow);
  SetUpFileDialog(sd, "SD", true);
  if (TAllCostData* data = FWindow.CostData(); data && !data->FileName().isEmpty())
    sd.selectFile(QFileInfo(data->FileName()).fileName());
  if (DialogService().ExecDialog(&sd) != mrOk) return {};
  const QStringList files = sd.selectedFiles();
  return files.isEmpty() ? QString() : WithXmlExtension(files.first());
}

bool TCostCommands::Save(bool AAsNew) {
  CommitEdits();
  TAllCostData* data = FWindow.CostData();
  if (!data) return false;
  QString name = data->FileName();
  if (AAsNew || name.isEmpty()) name = AskSaveName();
  if (name.isEmpty()) return false;
  // the document keeps its old name when the new one can't be written
  const QString old = data->FileName();
  data->SetFileName(name);
  if (Documents().Save(data, FWindow.GetEnvironment())) return true;
  data->SetFileName(old);
  return false;
}

bool TCostCommands::CanCloseForm() {
  CommitEdits();
  TAllCostData* data = FWindow.CostData();
  // a document that can't be saved has nothing to ask about
  if (!data || !data->Modified() || !Documents().CantSaveReason(data).isEmpty()) return true;
  const QString text = FWindow.ChangedText() + QStringLiteral("\r\r") + FWindow.AskLastChangesText();
  int answer = mrCancel;
  try {
    answer = MorvMsgDlg(text, mtConfirmation, {mbYes, mbNo, mbCancel});
  } catch (...) {
    return false;
  }
  // Yes asks for a name when the document has none, and closes only after a good save
  if (answer == mrYes) return Save(false);
  return answer == mrNo;
}

bool TCostCommands::ReleaseCurrentCostData() {
  if (!FWindow.CostData()) return true;
  if (!CanCloseForm()) return false;
  FWindow.FreeCostData();
  return true;
}

// ------------------------------------------------------------ calculations

TCostCalc* TCostCommands::NewCalcElement(TCostCalc* ACopy) {
  CommitEdits();
  TAllCostData* data = FWindow.CostData();
  if (!data) return nullptr;
  TCostCalc* calc = data->NewCalc(ACopy);
  if (calc) calc->SetModified(true);
  // a copy brings its name along after its column was made
  FWindow.foCalcTree->UpdateColumnText(calc);
  FWindow.foResultTree->UpdateTree();
  return calc;
}

TCostCalc* TCostCommands::CopyCalc() {
  CommitEdits();
  auto* calc = dynamic_cast<TCostCalc*>(FWindow.foCalcTree->ActiveColData());
  return calc ? NewCalcElement(calc) : nullptr;
}

bool TCostCommands::DeleteCalc() {
  CommitEdits();
  TAllCostData* data = FWindow.CostData();
  auto* calc = dynamic_cast<TCostCalc*>(FWindow.foCalcTree->ActiveColData());
  if (!data || !calc || data->Calcs()->GetCount() <= 1) return false;
  // the list marks itself modified
  data->Calcs()->Delete(calc, true);
  data->Calc();
  // the column goes from both trees before the next paint
  FWindow.foResultTree->UpdateTree();
  return true;
}

void TCostCommands::Help() {
  if (QAction* help = FWindow.HelpAction()) help->trigger();
}

}  // namespace morv
