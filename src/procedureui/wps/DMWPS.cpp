#include "procedureui/wps/DMWPS.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <exception>
#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/DataVersion.h"
#include "data/io/DataPaths.h"
#include "data/io/IOFileResult.h"
#include "data/io/MorvIO.h"
#include "data/io/SafeSave.h"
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
#include "procedures/WPSUtils.h"
#include "procedureui/wps/dialogs/DlgNewLage.h"
#include "procedureui/wps/dialogs/DlgNewWPS.h"
#include "procedureui/UiTexts_p.h"
#include "procedureui/wps/WPSCommands.h"
#include "procedureui/wps/print/WPSPrintList.h"
#include "procedureui/wps/page/WPSTableTree.h"
#include "views/Globals.h"
#include "views/PrintoutIntf.h"
#include "views/documents/DocumentService.h"

namespace morv {

namespace {

using procui::TextOr;

QString DMRowText(const TBaseData* ARow, const QString& AName) {
  const TValueData* v = ARow ? ARow->ValueD(AName) : nullptr;
  return v ? v->GetS() : QString();
}

void SetText(TBaseData* AData, const QString& APath, const QString& AText) {
  if (TValueData* v = AData ? AData->ValueD(APath) : nullptr) v->SetValue(AText);
}

struct TLoadingFlag {
  TLoadingFlag() { Globals().Loading = true; }
  ~TLoadingFlag() { Globals().Loading = false; }
};

bool isReadOnly(const TBaseData* AWPS) {
  const auto* doc = dynamic_cast<const TAllData*>(AWPS);
  return doc && doc->GetReadOnly();
}

// A file the user protected against writing is not deleted.
bool isWriteProtected(const QString& AFile) {
  const QFileInfo info(AFile);
  return info.isFile() && !info.isSymLink() && !(info.permissions() & QFileDevice::WriteOwner);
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
  // each action runs its command (WPSCommands.h)
  const auto run = [this](QAction* AAction, auto ACommand) {
    connect(AAction, &QAction::triggered, this, [this, ACommand] { ACommand(*this); });
  };
  run(acWPSNew, &wpscommands::New);
  run(acWPSCopy, &wpscommands::Copy);
  run(acWPSSaveAs, &wpscommands::SaveAs);
  run(acWPSOpen, &wpscommands::Open);
  run(acWPSDelete, &wpscommands::Delete);
  run(acWPSSave, &wpscommands::Save);
  run(acWPSPrint, &wpscommands::Print);
  run(acWPSPrintList, &wpscommands::PrintList);
  run(acWPSLageNew, &wpscommands::PassNew);
  run(acWPSLageCopy, &wpscommands::PassCopy);
  run(acWPSLageDelete, &wpscommands::PassDelete);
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
  FDeletePassQuestion = TextOr("DlgWPS", "confirmDeletePass", "Do you want to delete the current pass?");
  FDeleteQuestion = TextOr("Actions", "acMsgDeleteWPS", "Do you really want to delete this WPS?");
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
  acWPSPrint->setEnabled((isRegistered(kPrintEN) || isRegistered(kPrintASME)) && (wps || row));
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

void TDMWPS::ShowIO(const QString& AFile, int AType, const QString& AMessage) const {
  TIOFileResult result;
  result.SetResult(AFile, static_cast<TIOFileResultType>(AType), AMessage);
  TqorEnvironment* env = GetEnvironment();
  if (auto* messages = env ? env->Service<IOMessages>() : nullptr)
    messages->ShowIOMessages(result, TMorvDataDomain::ddWPS);
  else
    MorvMsgDlg(AMessage.isEmpty() ? AFile : AMessage, mtError, {mbOK});
}

void TDMWPS::InitNewLage(TBaseData* ALage, const QString& AEA, const QString& AName) {
  const QChar norm = AEA.isEmpty() ? u'E' : AEA.at(0).toUpper();
  SetText(ALage, QStringLiteral("Procedure"),
          norm == u'A' || norm == u'W' ? QStringLiteral("GTAW") : QStringLiteral("141"));
  SetText(ALage, QStringLiteral("Name"), AName);
  SetText(ALage, QStringLiteral("StromVer/Ver"), QStringLiteral("2"));
}

TBaseData* TDMWPS::NewWPS(TNewWPSMode AMode) {
  Send(EV_COMMIT_EDITS, nullptr);
  auto* list = dynamic_cast<TBaseListBBase*>(WPSFiles());
  if (!list) return nullptr;
  TBaseData* focusedRow = FocusedRow();
  TBaseData* focusedWPS = AMode == nwSaveAs ? TargetWPS() : FocusedWPS();
  if (AMode == nwSaveAs && (!focusedWPS || isReadOnly(focusedWPS))) return nullptr;
  if (AMode == nwCopy && !focusedRow) return nullptr;

  TffDlgNewWPS dlg;
  dlg.SetEnvironment(GetEnvironment());
  for (;;) {  // the dialog stays until its check passes or it is cancelled
    if (dlg.ShowModal() != mrOk) return nullptr;
    if (dlg.Check()) break;
  }
  const QString ea = dlg.GetWorldNorm();
  TLoadingFlag loading;

  std::unique_ptr<TBaseData> owned;
  TWPSData* doc = nullptr;
  TBaseData* oldRow = nullptr;
  if (AMode == nwNew) {
    owned = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
    doc = dynamic_cast<TWPSData*>(owned.get());
    if (!doc) return nullptr;
    doc->EA()->SetValue(ea);
    // the joint class, as a loaded WPS works it out: otherwise the first save
    // lacks it and the reopened WPS shows a weld type the new one did not
    if (TDataB* partB = doc->GetDataB())
      TDataWPSUtils::CalcJointType2(partB->ValueD(QStringLiteral("NahtGeo")), partB->ValueD(QStringLiteral("NahtGeo2")));
    if (TLageList* passes = doc->GetDataC() ? doc->GetDataC()->GetLagen() : nullptr) {
      std::unique_ptr<TBaseData> pass = DataFactory().CreateDataB(QStringLiteral("Lage"), false);
      if (pass) {
        TBaseData* p = pass.release();
        passes->Add(p);
        InitNewLage(p, ea, FNewLayerName);
      }
    }
  } else if (AMode == nwCopy) {
    const QString file = TMorvIO::FullFileNameWPS(DMRowText(focusedRow, QStringLiteral("FileName")));
    std::unique_ptr<TBaseData> loadedNode = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
    auto* loaded = dynamic_cast<TWPSData*>(loadedNode.get());
    if (!loaded) return nullptr;
    const TIOFileResult result = loaded->Load(file, TLoadFileOption::loAll);
    if (result.ResultType() != TIOFileResultType::iorOK || loaded->GetReadOnly()) {
      // a file that could not be read, or is newer, gives no copy
      ShowIO(file, static_cast<int>(result.ResultType()), result.MsgException());
      return nullptr;
    }
    TDataWPSUtils::TransformWPSToEA(ea, loaded);
    owned = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
    doc = dynamic_cast<TWPSData*>(owned.get());
    if (!doc) return nullptr;
    doc->Assign(loaded, TDataNoise::dnSilent);
    doc->EA()->SetValue(ea);
  } else {
    doc = dynamic_cast<TWPSData*>(focusedWPS);
    if (!doc) return nullptr;
    TDataWPSUtils::TransformWPSToEA(ea, doc);
    doc->EA()->SetValue(ea);
    oldRow = doc->ParentDataD();
    if (oldRow) oldRow->ExtractFromChildDatas(doc);
    owned.reset(doc);
  }
  SetText(doc, QStringLiteral("DataA/WPS"), dlg.GetWPS());
  SetText(doc, QStringLiteral("DataA/REV"), dlg.GetRev());

  std::unique_ptr<TBaseData> rowNode = DataFactory().CreateDataB(QStringLiteral("WPSFileData"), false);
  if (!rowNode) return nullptr;
  TBaseData* row = rowNode.release();
  SetText(row, QStringLiteral("FileName"), dlg.FileNameOnly());
  row->AddToChildDatas(owned.release());
  list->Add(row);
  if (!Documents().Save(doc, GetEnvironment())) {
    // nothing half-made stays: the row goes; a renamed document goes back
    row->ExtractFromChildDatas(doc);
    if (oldRow)
      oldRow->AddToChildDatas(doc);
    else
      delete doc;
    list->Delete(row);
    return nullptr;
  }
  if (TMorvDataPool* pool = DataPool(GetEnvironment())) pool->SetFocusedData(row);
  if (AMode == nwSaveAs)
    Send(EV_WPS_NAME_CHANGED, doc);
  else
    Send(EV_OPEN_WPS, row);
  UpdateActions();
  return row;
}

void TDMWPS::OpenWPS() {
  if (TBaseData* row = FocusedRow()) Send(EV_OPEN_WPS, row);
}

bool TDMWPS::DeleteWPS() {
  TBaseData* row = FocusedRow();
  auto* list = dynamic_cast<TBaseListBBase*>(WPSFiles());
  if (!row || !list) return false;
  if (MorvMsgDlg(FDeleteQuestion.isEmpty() ? QStringLiteral("Do you really want to delete this WPS?") : FDeleteQuestion,
                 mtConfirmation, {mbYes, mbNo}) != mrYes)
    return false;
  const QString file = TMorvIO::FullFileNameWPS(DMRowText(row, QStringLiteral("FileName")));
  if (isWriteProtected(file)) {
    // the user protected it: file, row and tab stay
    MorvMsgDlg(ReplacePlaceholders(TextOr("New", "xlT_msg_WPSWriteProtected",
                                          "The file \"%s\" is write-protected and is not deleted."),
                                   {QFileInfo(file).fileName()}),
               mtError, {mbOK});
    return false;
  }
  if (auto* wpsRow = dynamic_cast<TWPSFile*>(row); wpsRow && wpsRow->GetWPS()) {
    TBaseData* doc = wpsRow->GetWPS();
    doc->SetModified(false);  // closing asks nothing
    Send(EV_CLOSE_WPS, doc);
  }
  if (!file.isEmpty() && QFileInfo::exists(file) && !QFile::remove(file)) {
    MorvMsgDlg(ReplacePlaceholders(TextOr("New", "xlT_msg_WPSNotDeleted", "The file \"%s\" cannot be deleted."),
                                   {QFileInfo(file).fileName()}),
               mtError, {mbOK});
    return false;
  }
  // the file is gone (or was already): so is its row
  list->Delete(row);
  UpdateActions();
  return true;
}

bool TDMWPS::SaveWPS() {
  // no WPS at hand, or a read-only one: the service says why
  return Documents().Save(TargetWPS(), GetEnvironment());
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
  auto* source = dynamic_cast<TLageElement*>(passes->FocusedData());
  if (AMode == nlCopy && (!source || passes->IndexOfData(source) < 0)) return nullptr;
  TBaseData* dest = nullptr;
  if (!TDlgNewLage::GetDestLage(passes, dest)) return nullptr;
  TLoadingFlag loading;
  std::unique_ptr<TBaseData> made = DataFactory().CreateDataMI(QStringLiteral("Lage"), passes->MaItem(), false);
  if (!made) made = DataFactory().CreateDataB(QStringLiteral("Lage"), false);
  auto* pass = dynamic_cast<TLageElement*>(made.get());
  if (!pass) return nullptr;
  if (dest && passes->IndexOfData(dest) >= 0)
    passes->Insert(made.release(), dest, false);
  else
    passes->Add(made.release());
  if (AMode == nlCopy)
    pass->CopyPassFrom(source);  // the heat input is computed anew
  else
    InitNewLage(pass, DMRowText(doc, QStringLiteral("EA")), FNewLayerName);
  passes->SetModified(true);
  UpdateActions();
  return pass;
}

bool TDMWPS::DeleteLage() {
  TBaseData* doc = TargetWPS();
  TLageList* passes = FocusedPasses();
  if (!doc || !passes || isReadOnly(doc)) return false;
  TBaseData* pass = passes->FocusedData();
  // the only pass of a WPS stays
  if (!pass || passes->IndexOfData(pass) < 0 || passes->GetCount() < 2) return false;
  if (MorvMsgDlg(FDeletePassQuestion.isEmpty() ? QStringLiteral("Do you want to delete the current pass?")
                                               : FDeletePassQuestion,
                 mtConfirmation, {mbYes, mbNo}) != mrYes)
    return false;
  passes->Delete(pass);
  passes->SetModified(true);
  UpdateActions();
  return true;
}

}  // namespace morv
