#include "procedureui/wps/DMWPS.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <exception>
#include <memory>

#include "data/io/DataPaths.h"
#include "data/io/IOFileResult.h"
#include "data/io/MorvIO.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/ActionPool.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "framework/StringUtils.h"
#include "framework/WorldNorm.h"
#include "lang/DataPool.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "print/config/PrintListConfigDlg.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedureui/wps/dialogs/DlgNewLage.h"
#include "procedureui/wps/dialogs/DlgNewWPS.h"
#include "procedureui/UiTexts_p.h"
#include "procedureui/wps/WPSCommands.h"
#include "procedureui/wps/print/WPSPrintList.h"
#include "procedureui/wps/page/WPSTableTree.h"
#include "views/Globals.h"
#include "views/Look.h"
#include "views/PrintoutIntf.h"
#include "views/documents/DocumentService.h"

namespace morv {

namespace {

using procui::TextOr;

bool isReadOnly(const TBaseData* AWPS) {
  const auto* doc = dynamic_cast<const TAllData*>(AWPS);
  return doc && doc->GetReadOnly();
}

}  // namespace

const QString TDMWPS::kPrintEN = QStringLiteral("ffPrintWPSEN_A");
const QString TDMWPS::kPrintASME = QStringLiteral("ffWPSPrintASME");
const QString TDMWPS::kPrintList = QStringLiteral("ffWPSPrintList");

TDMWPS::TDMWPS(QObject* AParent) : TDMBase(AParent) {
  setObjectName(QStringLiteral("DMWPS"));
  const auto make = [this](const char* AName, const char* ACaption) {
    auto* a = new QAction(QString::fromLatin1(ACaption), this);
    a->setObjectName(QString::fromLatin1(AName));
    return a;
  };
  acWPSNew = make("acWPSNew", "New WPS");
  acWPSCopy = make("acWPSCopy", "Copy");
  acWPSOpen = make("acWPSOpen", "Open");
  acWPSDelete = make("acWPSDelete", "Delete");
  acWPSSave = make("acWPSSave", "Save");
  acWPSSaveAs = make("acWPSSaveAs", "Save as");
  acWPSPrint = make("acWPSPrint", "Print preview");
  acWPSPrintList = make("acWPSPrintList", "Print preview");
  acWPSLageNew = make("acWPSLageNew", "New pass");
  acWPSLageCopy = make("acWPSLageCopy", "Copy pass");
  acWPSLageDelete = make("acWPSLageDelete", "Delete pass");
  // each action runs its command; the commands' logic is in WPSCommands.h
  const auto run = [this](QAction* AAction, auto ACommand) {
    connect(AAction, &QAction::triggered, this, [this, ACommand] { ACommand(); });
  };
  run(acWPSNew, [this] { NewWPS(nwNew); });
  run(acWPSCopy, [this] { NewWPS(nwCopy); });
  run(acWPSSaveAs, [this] { NewWPS(nwSaveAs); });
  run(acWPSOpen, [this] { OpenWPS(); });
  run(acWPSDelete, [this] { DeleteWPS(); });
  run(acWPSSave, [this] { SaveWPS(); });
  run(acWPSPrint, [this] { PrintWPS(); });
  run(acWPSPrintList, [this] { PrintWPSList(); });
  run(acWPSLageNew, [this] { LageNew(nlNew); });
  run(acWPSLageCopy, [this] { LageNew(nlCopy); });
  run(acWPSLageDelete, [this] { DeleteLage(); });
  // the enabling follows the focused row and its document while idle
  auto* update = new QTimer(this);
  update->setInterval(250);
  connect(update, &QTimer::timeout, this, &TDMWPS::UpdateActions);
  update->start();
  UpdateActions();
}

TDMWPS::~TDMWPS() = default;

void TDMWPS::RegisterActions() {
  TqorEnvironment* env = GetEnvironment();
  IActionPool* pool = env ? env->GetActionPool() : nullptr;
  if (!pool) return;
  for (QAction* a : {acWPSNew, acWPSCopy, acWPSOpen, acWPSDelete, acWPSSave, acWPSSaveAs, acWPSPrint, acWPSPrintList,
                     acWPSLageNew, acWPSLageCopy, acWPSLageDelete})
    pool->Register(a->objectName(), a);
}

void TDMWPS::InitImages(IImages* AImages) {
  if (!AImages) return;
  TMorvLook::InitCommandImages(AImages, {{acWPSNew, "Doc_Add"},
                                         {acWPSOpen, "Doc_Edit"},
                                         {acWPSCopy, "Doc_Copy"},
                                         {acWPSDelete, "Doc_Delete"},
                                         {acWPSPrintList, "MenuIcon_print"}});
}

void TDMWPS::InitLang() {
  acWPSNew->setText(TextOr("Actions", "acNewWPS", "New WPS"));
  acWPSCopy->setText(TextOr("Actions", "acCopy", "Copy"));
  acWPSOpen->setText(TextOr("Actions", "acOpen", "Open"));
  acWPSDelete->setText(TextOr("Actions", "acDelete", "Delete"));
  acWPSSave->setText(TextOr("Actions", "acSave", "Save"));
  acWPSSaveAs->setText(TextOr("Actions", "acSaveAs", "Save as"));
  acWPSPrint->setText(TextOr("Actions", "acPrintPreview", "Print preview"));
  acWPSPrintList->setText(TextOr("Actions", "acPrintPreview", "Print preview"));
  acWPSLageNew->setText(TextOr("Actions", "acwNewLayer", "New pass"));
  acWPSLageCopy->setText(TextOr("Actions", "acwCopyLayer", "Copy pass"));
  acWPSLageDelete->setText(TextOr("Actions", "acwDeleteLayer", "Delete pass"));
  FNewLayerName = TextOr("DlgWPS", "wpsNewLayer", "New pass");
}

TBaseData* TDMWPS::WPSFiles() const {
  TMorvDataPool* pool = DataPool(GetEnvironment());
  return pool ? pool->WPSFiles() : nullptr;
}

TBaseData* TDMWPS::FocusedRow() const {
  TMorvDataPool* pool = DataPool(GetEnvironment());
  return pool ? pool->GetFocusedData() : nullptr;
}

TBaseData* TDMWPS::FocusedWPS() const {
  TMorvDataPool* pool = DataPool(GetEnvironment());
  return pool ? pool->GetFocusedWPS() : nullptr;
}

TBaseData* TDMWPS::TargetWPS() const {
  TBaseData* current = Documents().Current(QStringLiteral("WPS"));
  return current ? current : FocusedWPS();
}

void TDMWPS::UpdateActions() {
  const bool row = FocusedRow() != nullptr;
  TBaseData* wps = TargetWPS();
  acWPSCopy->setEnabled(row);
  acWPSOpen->setEnabled(row);
  acWPSDelete->setEnabled(row);
  const bool writable = wps && Documents().CantSaveReason(wps).isEmpty();
  acWPSSave->setEnabled(writable);
  acWPSSaveAs->setEnabled(writable);
  // a WPS whose file could not be read has nothing to print
  const auto* loaded = dynamic_cast<const TWPSData*>(wps);
  const TValueData* number = loaded ? loaded->ValueD(QStringLiteral("DataA/WPS")) : nullptr;
  const bool damaged =
      loaded && (!loaded->FailedLoadFile().isEmpty() || (number && number->GetS() == TWPSData::LoadErrorText()));
  acWPSPrint->setEnabled((isRegistered(kPrintEN) || isRegistered(kPrintASME)) && (wps || row) && !damaged);
  acWPSPrintList->setEnabled(isRegistered(kPrintList));
  // the pass commands while the pass page of a writable document is shown
  TLageList* passes = wps && !isReadOnly(wps) ? FocusedPasses() : nullptr;
  const bool shown = passes && passes->FGUIVisible;
  const bool focusedPass = shown && passes->FocusedData() && passes->IndexOfData(passes->FocusedData()) >= 0;
  acWPSLageNew->setEnabled(shown);
  acWPSLageCopy->setEnabled(focusedPass);
  acWPSLageDelete->setEnabled(focusedPass && passes->GetCount() > 1);
}

bool TDMWPS::isRegistered(const QString& AName) const {
  TqorEnvironment* env = GetEnvironment();
  return env ? env->EnvObjectsRegistry().Contains(AName) : EnvObjects().Contains(AName);
}

TLageList* TDMWPS::FocusedPasses() const {
  auto* doc = dynamic_cast<TWPSData*>(TargetWPS());
  return doc && doc->GetDataC() ? doc->GetDataC()->GetLagen() : nullptr;
}

void TDMWPS::Send(int AEvent, TObject* AObj) {
  if (IqorEventFIFO* bus = EventFIFO()) bus->SendEvent(AEvent, AObj);
}

void TDMWPS::InitNewLage(TBaseData* ALage, const QString& AEA, const QString& AName) {
  wpscmd::InitNewPass(ALage, AEA, AName);
}

TBaseData* TDMWPS::NewWPS(TNewWPSMode AMode) {
  Send(EV_COMMIT_EDITS, nullptr);
  auto* list = dynamic_cast<TBaseListBBase*>(WPSFiles());
  if (!list) return nullptr;
  TBaseData* focusedRow = FocusedRow();
  TBaseData* focusedWPS = AMode == nwSaveAs ? TargetWPS() : nullptr;
  if (AMode == nwSaveAs && (!focusedWPS || isReadOnly(focusedWPS))) return nullptr;
  if (AMode == nwCopy && !focusedRow) return nullptr;

  TffDlgNewWPS dlg;
  dlg.SetEnvironment(GetEnvironment());
  // a copy is offered under its number with the next revision
  if (AMode == nwCopy) {
    const auto text = [focusedRow](const char* AName) {
      const TValueData* v = focusedRow->ValueD(QString::fromLatin1(AName));
      return v ? v->GetS() : QString();
    };
    dlg.Propose(text("WPS_Type"), text("WPS_No"), TffDlgNewWPS::NextRevision(text("WPS_Rev")));
  }
  for (;;) {  // the dialog stays until its check passes or it is cancelled
    if (dlg.ShowModal() != mrOk) return nullptr;
    if (dlg.Check()) break;
  }
  const wpscmd::TNewWPS answer{dlg.GetWorldNorm(), dlg.GetWPS(), dlg.GetRev(), dlg.FileNameOnly()};
  wpscmd::TMade made;
  if (AMode == nwNew)
    made = wpscmd::New(list, answer, FNewLayerName, GetEnvironment());
  else if (AMode == nwCopy)
    made = wpscmd::Copy(list, focusedRow, answer, GetEnvironment());
  else
    made = wpscmd::SaveAs(list, focusedWPS, answer, GetEnvironment());
  if (!made.Row) return nullptr;
  if (TMorvDataPool* pool = DataPool(GetEnvironment())) pool->SetFocusedData(made.Row);
  // a new WPS whose first save failed opens all the same, modified: the
  // user saves it again or under another number
  if (AMode == nwSaveAs)
    Send(EV_WPS_NAME_CHANGED, focusedWPS);
  else
    Send(EV_OPEN_WPS, made.Row);
  UpdateActions();
  return made.Row;
}

void TDMWPS::OpenWPS() {
  if (TBaseData* row = FocusedRow()) Send(EV_OPEN_WPS, row);
}

bool TDMWPS::DeleteWPS() {
  TBaseData* row = FocusedRow();
  auto* list = dynamic_cast<TBaseListBBase*>(WPSFiles());
  if (!row || !list) return false;
  TWeak<TBaseData> alive(row);
  if (!MorvAskDelete(wpscmd::DeleteQuestion(row)) || !alive) return false;
  QString file;
  switch (wpscmd::Delete(list, row, &file)) {
    case wpscmd::TDeleteRefusal::None: break;
    case wpscmd::TDeleteRefusal::WriteProtected:
      // the user protected it: file, row and tab stay
      MorvMsgDlg(ReplacePlaceholders(TextOr("New", "xlT_msg_WPSWriteProtected",
                                            "The file \"%s\" is write-protected and is not deleted."),
                                     {QFileInfo(file).fileName()}),
                 mtError, {mbOK});
      return false;
    case wpscmd::TDeleteRefusal::NotRemoved:
      MorvMsgDlg(ReplacePlaceholders(TextOr("New", "xlT_msg_WPSNotDeleted", "The file \"%s\" cannot be deleted."),
                                     {QFileInfo(file).fileName()}),
                 mtError, {mbOK});
      return false;
  }
  UpdateActions();
  return true;
}

bool TDMWPS::SaveWPS() {
  // no WPS at hand, or a read-only one: the service says why
  return wpscmd::Save(TargetWPS(), GetEnvironment());
}

bool TDMWPS::RunPrintout(const QString& AName, const TPrintoutNames& ANames, TBaseData* AWPS) {
  TqorEnvironment* env = GetEnvironment();
  if (!env || !AWPS || !isRegistered(AName)) return false;
  // the printout belongs to this call: shown modally, then freed
  std::unique_ptr<TObject> form(env->CreateObj(AName, nullptr));
  auto* printout = dynamic_cast<IMorvPrintout*>(form.get());
  if (!printout) return false;
  if (auto* data = dynamic_cast<IMorvData*>(form.get())) {
    data->SetData(AWPS);
    data->AfterSetData();
  }
  printout->SetPrintNames(ANames);
  try {
    printout->Prepare();
  } catch (const std::exception& e) {
    MorvMsgDlg(ReplacePlaceholders(TextOr("New", "xlT_msg_WPSPrintFailed", "The printout could not be made: %s"),
                                   {QString::fromUtf8(e.what())}),
               mtError, {mbOK});
    return false;
  }
  printout->ShowPrintout();
  return true;
}

bool TDMWPS::PrintWPS() {
  TBaseData* target = TargetWPS();
  if (!target) target = FocusedRow();
  if (!target) return false;
  // the service commits open edits first and hands the printout a copy
  return Documents().Print(
      target,
      [this](TBaseData* APrintDoc) {
        auto* doc = dynamic_cast<TWPSData*>(APrintDoc);
        if (!doc) return false;
        const QString norm = doc->EA() ? doc->EA()->GetS() : QString();
        if (TWorldNormHelper::isUSS(norm))
          return RunPrintout(kPrintASME,
                             {QStringLiteral("ReportWPSWin"), QStringLiteral("PrintWPS"), QStringLiteral("WPS_ASME"),
                              QStringLiteral("WPS_ASME.html")},
                             doc);
        return RunPrintout(kPrintEN,
                           {QStringLiteral("ReportWPSWin"), QStringLiteral("PrintWPS"),
                            QStringLiteral("printwpsReport"), QStringLiteral("printwpsReport.html")},
                           doc);
      },
      GetEnvironment());
}

bool TDMWPS::PrintWPSList() {
  TqorEnvironment* env = GetEnvironment();
  if (!env || !isRegistered(kPrintList)) return false;
  // the user chooses the columns first; Cancel prints nothing
  if (!TffPrintListConfigBase::Execute({dkWPS}, QStringList{QStringLiteral("WPSFileData")})) return false;
  // the rows the list shows, in its order; the printout copies their texts at once
  auto* tree = env->GetObj<TffWPSTableTree>(QStringLiteral("ffWPSTableTree"));
  std::unique_ptr<TObject> form(env->CreateObj(kPrintList, nullptr));
  auto* printout = dynamic_cast<TffPrintWPSList*>(form.get());
  if (!printout) return false;
  printout->SetRows(tree ? tree->ListData() : std::vector<TBaseData*>());
  printout->SetPrintNames({QStringLiteral("PrtWPSList"), QStringLiteral("PrintWPSList"), QStringLiteral("WPSLIST"),
                           QStringLiteral("wpslist.html")});
  try {
    printout->Prepare();
  } catch (const std::exception& e) {
    MorvMsgDlg(ReplacePlaceholders(TextOr("New", "xlT_msg_WPSPrintFailed", "The printout could not be made: %s"),
                                   {QString::fromUtf8(e.what())}),
               mtError, {mbOK});
    return false;
  }
  printout->ShowPrintout();
  return true;
}

TBaseData* TDMWPS::LageNew(TNewLageMode AMode) {
  Send(EV_COMMIT_EDITS, nullptr);
  TBaseData* doc = TargetWPS();
  TLageList* passes = FocusedPasses();
  if (!doc || !passes || isReadOnly(doc)) return nullptr;
  TBaseData* source = AMode == nlCopy ? passes->FocusedData() : nullptr;
  if (AMode == nlCopy && (!source || passes->IndexOfData(source) < 0)) return nullptr;
  TBaseData* dest = nullptr;
  if (!TDlgNewLage::GetDestLage(passes, dest)) return nullptr;
  TBaseData* pass = wpscmd::PassNew(doc, dest, FNewLayerName, source);
  UpdateActions();
  return pass;
}

bool TDMWPS::DeleteLage() {
  TBaseData* doc = TargetWPS();
  TLageList* passes = FocusedPasses();
  if (!doc || !passes || isReadOnly(doc)) return false;
  TBaseData* pass = passes->FocusedData();
  // the only pass of a WPS stays, and nothing is asked
  if (!pass || passes->IndexOfData(pass) < 0 || passes->GetCount() < 2) return false;
  if (!MorvAskDelete(wpscmd::PassDeleteQuestion(pass, passes->IndexOfData(pass)))) return false;
  const bool deleted = wpscmd::PassDelete(doc, pass);
  UpdateActions();
  return deleted;
}

}  // namespace morv
