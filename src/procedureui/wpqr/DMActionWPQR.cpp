#include "procedureui/wpqr/DMActionWPQR.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include "data/catalogue/DataFactory.h"
#include "data/io/DataPaths.h"
#include "data/io/IOXML.h"
#include "data/io/IndexFiles.h"
#include "data/io/MorvIO.h"
#include "data/io/SafeSave.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/ActionPool.h"
#include "framework/Environment.h"
#include "framework/Images.h"
#include "lang/DataPool.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "lang/filters/FilterB.h"
#include "print/PrintDest.h"
#include "print/config/PrintListConfigDlg.h"
#include "procedures/ProcedureNodes_p.h"
#include "procedures/WPQRData.h"
#include "procedures/WPS2WPQR.h"
#include "procedures/WPSUtils.h"
#include "procedureui/wpqr/WPQRCommands.h"
#include "views/Globals.h"
#include "views/Look.h"
#include "views/Hooks.h"
#include "views/ViewStates.h"
#include "views/documents/DocumentService.h"

namespace morv {

using procnode::Read;
using procnode::Write;

const QString TDMActionWPQR::kNewWPQRDlg = QStringLiteral("ffWPQRNewWPQRDlg");
const QString TDMActionWPQR::kNewWPQRTask = QStringLiteral("Execute");
const QString TDMActionWPQR::kFilesTree = QStringLiteral("ffWPQRFilesTree");
const QString TDMActionWPQR::kPrintList = QStringLiteral("ffPrintWPQRList");
const QString TDMActionWPQR::kPrintTask = QStringLiteral("Print");

namespace {

using procnode::S;

// A text of section "New" with its "%s" places filled; AFallback when the
// language table lacks it.
QString Message(const char* AIdent, const QString& AFallback, const QStringList& AValues) {
  QString text = Lingua().TextN(S(AIdent));
  if (text.isEmpty()) text = AFallback;
  return FillTextPlaces(text, AValues);
}

// The hourglass for the lifetime of the guard.
class TWaitCursor {
 public:
  TWaitCursor() : FSet(QGuiApplication::instance() != nullptr) {
    if (FSet) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~TWaitCursor() {
    if (FSet) QGuiApplication::restoreOverrideCursor();
  }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;

 private:
  bool FSet;
};

struct TCommandSpec {
  const char* Name;
  const char* Image;
  const char* Caption;  // section "Actions"
  const char* FormCaption;
};

const TCommandSpec kCommands[] = {{"acWPQRNew", "Doc_Add", "acNew", "Neu"},
                                  {"acWPQROpen", "Doc_Edit", "acOpen", "Öffnen"},
                                  {"acWPQRDelete", "Doc_Delete", "acDelete", "Löschen"},
                                  {"acWPQRCopy", "Doc_Copy", "acCopy", ""},
                                  {"acWPQRListPrint", "MenuIcon_print", "acPrint", ""}};

// Files AAction under AName unless a live command holds the name.
void RegisterIn(IActionPool* APool, const QString& AName, QAction* AAction) {
  if (APool && !APool->GetAction(AName)) APool->Register(AName, AAction);
}

}  // namespace

// ------------------------------------------------------------ life

TDMActionWPQR::TDMActionWPQR() {
  setObjectName(S("DMActionWPQR"));
  TAction** targets[] = {&FNew, &FOpen, &FDelete, &FCopy, &FListPrint};
  // the commands, in the order of kCommands; their logic is in WPQRCommands.h
  void (TDMActionWPQR::*handlers[])() = {&TDMActionWPQR::acWPQRNewExecute, &TDMActionWPQR::acWPQROpenExecute,
                                          &TDMActionWPQR::acWPQRDeleteExecute, &TDMActionWPQR::acWPQRCopyExecute,
                                          &TDMActionWPQR::acWPQRListPrintExecute};
  for (int i = 0; i < 5; ++i) {
    auto* action = new TAction(QString::fromUtf8(kCommands[i].FormCaption), this);
    action->setObjectName(S(kCommands[i].Name));
    const auto handler = handlers[i];
    action->SetOnExecute([this, handler](TAction*) { (this->*handler)(); });
    action->SetOnUpdate([this](TAction*) { alWPQRUpdate(); });
    *targets[i] = action;
  }
  alWPQRUpdate();
}

TDMActionWPQR::~TDMActionWPQR() = default;

TWPQR* TDMActionWPQR::GetWPQR() const {
  if (auto* wpqr = dynamic_cast<TWPQR*>(FWPQR.get())) return wpqr;
  return dynamic_cast<TWPQR*>(GetData());
}

void TDMActionWPQR::SetWPQR(TWPQR* AData) { FWPQR = AData; }

void TDMActionWPQR::DoEventFIFO(IqorEvent& AEvent) {
  TDMBase::DoEventFIFO(AEvent);
  if (AEvent.GetTyp() != EV_WPQR_VIEW_STATE_CHANGED) return;
  TqorEnvironment* env = GetEnvironment();
  if (!env) return;
  WPQRListFilter().SetWorldNormCriterion(ViewNorm());
  const TMorvDataPool* pool = DataPool(env);
  const auto* wpqr = dynamic_cast<const TWPQR*>(pool ? pool->AllWPQR() : nullptr);
  if (TItemList* files = wpqr ? wpqr->GerWPQRFiles() : nullptr) WPQRListFilter().Execute(files);
}

void TDMActionWPQR::InitLang() {
  TDMBase::InitLang();
  TAction* actions[] = {FNew, FOpen, FDelete, FCopy, FListPrint};
  for (int i = 0; i < 5; ++i) {
    const QString caption = Lingua().Text(S("Actions"), S(kCommands[i].Caption));
    if (!caption.isEmpty()) actions[i]->setText(caption);
  }
}

void TDMActionWPQR::InitImages(IImages* AImages) {
  if (!AImages) return;
  TAction* actions[] = {FNew, FOpen, FDelete, FCopy, FListPrint};
  QList<QPair<QAction*, const char*>> commands;
  for (int i = 0; i < 5; ++i) commands.append({actions[i], kCommands[i].Image});
  // the list page's buttons show these pictures through their commands
  TMorvLook::InitCommandImages(AImages, commands);
}

void TDMActionWPQR::RegisterActions() {
  TDMBase::RegisterActions();
  {
    IActionPool* pool = &ActionPool();
    RegisterIn(pool, S("acWPQRNew"), FNew);
    RegisterIn(pool, S("acWPQROpen"), FOpen);
    RegisterIn(pool, S("acWPQRDelete"), FDelete);
  }
  if (TqorEnvironment* env = GetEnvironment()) {
    IActionPool* pool = env->GetActionPool();
    RegisterIn(pool, S("acWPQROpen"), FOpen);
    RegisterIn(pool, S("acWPQRCopy"), FCopy);
    RegisterIn(pool, S("acWPQRListPrint"), FListPrint);
  }
}

// ------------------------------------------------------------ helpers

TItemList* TDMActionWPQR::WPQRFiles() const {
  const TWPQR* wpqr = GetWPQR();
  return wpqr ? wpqr->GerWPQRFiles() : nullptr;
}

TWPQRFile* TDMActionWPQR::FocusedEntry() const {
  const TItemList* files = WPQRFiles();
  return files ? dynamic_cast<TWPQRFile*>(files->FocusedData()) : nullptr;
}

QString TDMActionWPQR::ViewNorm() const {
  QString norm;
  if (const auto& hook = ViewsHooks().ViewStates)
    if (TGUIViewStates* states = hook(GetEnvironment())) norm = states->WPQRViewState().WorldNorm();
  return norm.isEmpty() ? S("E") : norm;
}

void TDMActionWPQR::alWPQRUpdate() {
  const bool hasList = WPQRFiles() != nullptr;
  const bool hasFocus = FocusedEntry() != nullptr;
  FNew->setEnabled(hasList);
  FListPrint->setEnabled(hasList);
  FOpen->setEnabled(hasFocus);
  FDelete->setEnabled(hasFocus);
  FCopy->setEnabled(hasFocus);
}

void TDMActionWPQR::ShowIOMessage(const TIOFileResult& AResult) {
  TqorEnvironment* env = GetEnvironment();
  if (auto* messages = env ? env->Service<IOMessages>() : nullptr)
    messages->ShowIOMessages(AResult, TMorvDataDomain::ddWPQR);
  else
    MorvMsgDlg(TIOMessages::MessageText(AResult) + S("\n") + AResult.MsgException(), mtError, {mbOK});
}

void TDMActionWPQR::SendEvent(int AEvent, TObject* AObject) {
  TqorEnvironment* env = GetEnvironment();
  if (env && env->EventFIFO()) env->EventFIFO()->SendEvent(AEvent, AObject);
}

QString TDMActionWPQR::NewNumberError(const TItemList* AFiles, const QString& ANumber) {
  return wpqrcmd::NumberError(AFiles, ANumber);
}

bool TDMActionWPQR::RunNewDialog(const QString& ANorm, QStringList& AAnswer) {
  TqorEnvironment* env = GetEnvironment();
  if (!env) return false;
  AAnswer = QStringList{ANorm, QString(), QString()};
  if (!env->ExecuteTask2(kNewWPQRDlg, kNewWPQRTask, AAnswer)) return false;
  while (AAnswer.size() < 3) AAnswer << QString();
  return true;
}

TWPQRFile* TDMActionWPQR::AddAndSave(TWPQRData* ADoc, const QString& ANumber, bool ASetVisible) {
  return wpqrcmd::New(WPQRFiles(), std::unique_ptr<TWPQRData>(ADoc), ANumber, ASetVisible, GetEnvironment());
}

void TDMActionWPQR::Refilter(TItemList* AFiles) {
  if (AFiles) WPQRListFilter().Execute(AFiles);
}

// ------------------------------------------------------------ commands

TWPQRData* NewWPQRDocument(const QString& ANumber, const QString& ANorm, const QString& AType) {
  return wpqrcmd::NewDocument(ANumber, ANorm, AType).release();
}

void TDMActionWPQR::acWPQRNewExecute() {
  TItemList* files = WPQRFiles();
  if (!files) return;
  const QString norm = ViewNorm();
  QStringList answer;
  if (!RunNewDialog(norm, answer)) return;
  const QString number = answer[0];
  if (const QString error = NewNumberError(files, number); !error.isEmpty()) {
    MorvMsgDlg(error, mtError, {mbOK});
    return;
  }
  std::unique_ptr<TWPQRData> doc(NewWPQRDocument(number, norm, answer[1]));
  if (!doc) return;
  if (const QString wpsName = answer[2]; !wpsName.isEmpty()) {
    TIOFileResult result;
    bool taken = false;
    {
      TWaitCursor wait;
      taken = wpqrcmd::TakeOverWPS(doc.get(), wpsName, result);
    }
    if (!taken) {
      ShowIOMessage(result);
      const QString question =
          Message("xlWPQR_msg_TakeOverFailed",
                  S("The WPS \"%s\" could not be read completely and was not taken over.\n\n"
                    "Create the WPQR without the data of the WPS?"),
                  {wpsName});
      if (MorvMsgDlg(question, mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    }
  }
  TWPQRFile* entry = AddAndSave(doc.release(), number, true);
  if (entry) Refilter(files);
  alWPQRUpdate();
  // the new record opens at once, as the user goes on to fill it
  if (entry && files->ItemIndex(entry) >= 0) {
    files->SetFocusedData(entry);
    acWPQROpenExecute();
  }
}

void TDMActionWPQR::acWPQROpenExecute() {
  if (!WPQRFiles()) return;
  TWPQRFile* entry = FocusedEntry();
  if (!entry) return;
  TBaseData* doc = nullptr;
  {
    TWaitCursor wait;
    // the service reads it (once) and says why when it can't
    doc = wpqrcmd::Open(entry, GetEnvironment());
  }
  if (doc) SendEvent(EV_WPQR_OPEN, entry);
}

void TDMActionWPQR::acWPQRCopyExecute() {
  TItemList* files = WPQRFiles();
  TWPQRFile* entry = FocusedEntry();
  if (!files || !entry) return;
  std::unique_ptr<TBaseData> read;
  QString unreadable;
  TWPQRData* source = nullptr;
  {
    TWaitCursor wait;
    source = wpqrcmd::CopySource(entry, read, &unreadable);
  }
  if (!source) {
    // half a document is not copied
    TIOFileResult result;
    result.SetResult(Read(entry, S("FileName")), TIOFileResultType::iorFileReadError, unreadable);
    ShowIOMessage(result);
    return;
  }
  // the dialog offers no WPS take-over for a copy
  QStringList answer;
  if (!RunNewDialog(QString(), answer) || answer[0].isEmpty()) return;
  const QString number = answer[0];
  if (const QString error = NewNumberError(files, number); !error.isEmpty()) {
    MorvMsgDlg(error, mtError, {mbOK});
    return;
  }
  if (wpqrcmd::Copy(files, source, number, answer[1], GetEnvironment())) Refilter(files);
  alWPQRUpdate();
}

void TDMActionWPQR::acWPQRDeleteExecute() {
  if (!GetEnvironment()) return;
  TItemList* files = WPQRFiles();
  TWPQRFile* entry = FocusedEntry();
  if (!files || !entry) return;
  TWeak<TBaseData> alive(entry);
  if (!MorvAskDelete(wpqrcmd::DeleteQuestion(entry)) || !alive) return;
  QString error;
  if (!wpqrcmd::Delete(files, entry, GetEnvironment(), &error)) {
    if (!error.isEmpty()) MorvMsgDlg(error, mtError, {mbOK});
    return;
  }
  alWPQRUpdate();
}

void TDMActionWPQR::acWPQRListPrintExecute() {
  TItemList* files = WPQRFiles();
  const TMatrixItem* item = files ? files->MaItem() : nullptr;
  if (!item) return;
  if (!TffPrintListConfigBase::Execute(TMorvPrintDest{dkWPQR}, std::vector<const TMatrixItem*>{item})) return;
  TqorEnvironment* env = GetEnvironment();
  auto* tree = dynamic_cast<IMorvDataList*>(env ? env->Obj(kFilesTree) : nullptr);
  if (!tree) return;
  const TObjectList rows = tree->GetDataList();
  env->ExecuteTask1(kPrintList, kPrintTask, {}, rows);
}

void registerWPQRCommands() {
  TqorEnvObjects& objects = EnvObjects();
  if (!objects.Contains(S("DMActionWPQR")))
    objects.Add(S("DMActionWPQR"), EnvClass<TDMActionWPQR>(), 9);
}

}  // namespace morv
