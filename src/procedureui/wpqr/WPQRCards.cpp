#include "procedureui/wpqr/WPQRCards.h"

#include <QAction>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <exception>
#include <memory>

#include "controls/tree/VTreeHeader.h"
#include "data/catalogue/DataFactory.h"
#include "data/catalogue/DataVersion.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/io/IOFileResult.h"
#include "data/io/MorvIO.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "framework/Images.h"
#include "framework/WorldNorm.h"
#include "lang/DataPool.h"
#include "lang/dialogs/MorvDialogs.h"
#include "procedures/WPQRData.h"
#include "procedures/WPQRDerived.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedureui/UiTexts_p.h"
#include "procedureui/wps/WPSCommands.h"
#include "procedureui/wps/dialogs/DlgNewLage.h"
#include "procedureui/wps/editor/WPSOneOnly.h"
#include "views/Events.h"
#include "views/Globals.h"
#include "views/Look.h"

namespace morv {

namespace {

using procui::TextOr;

QString CardValue(const TBaseData* AData, const char* APath) {
  const TValueData* v = AData ? AData->ValueD(QString::fromLatin1(APath)) : nullptr;
  return v ? v->GetS() : QString();
}

// The norm's name for the question, the letter when it has none.
QString CardNormName(const QString& ANorm) {
  const QString name = TWorldNormHelper::Caption(ANorm);
  return name.isEmpty() ? ANorm : name;
}

// The process list of a scope item, made empty when the item has none yet
// (an item holds its list only once a file gave it one).
TBaseData* ScopeProcessList(TBaseData* AItem) {
  const QString name = QStringLiteral("ScopeProcessList");
  if (TBaseData* list = AItem->DatabyName(name)) return list;
  TMatrixItem* own = AItem->MaItem();
  const TMatrixItem* fields = own && own->Items().Count() == 0
                                  ? TMatrixUtils::GetMatrixFromName(own->SRef(QStringLiteral("MatrixName")))
                                  : own;
  if (!fields) fields = TMatrixUtils::GetMatrixFromName(QStringLiteral("WPQR2ScopeItem"));
  TMatrixItem* entry = fields ? fields->Items().ItemD(QStringLiteral("ScopeProcess"), QString()) : nullptr;
  if (!entry) return nullptr;
  auto* list = new TItemList(AItem, name);
  list->SetChildNodeName(QStringLiteral("ScopeProcess"));
  list->SetMaItem(entry);
  list->AfterCreate();
  return list;
}

template <class T>
void AddCardForm(TqorEnvObjects& AObjects, const char* AName) {
  const QString name = QString::fromLatin1(AName);
  if (!AObjects.Contains(name)) AObjects.Add(name, EnvClass<T>(), -1);
}

}  // namespace

TffWPQRHead::TffWPQRHead(QWidget* AParent) : TffColDataTree(AParent) { setObjectName(QStringLiteral("ffWPQRHead")); }
TffWPQRScopeDataA::TffWPQRScopeDataA(QWidget* AParent) : TffColDataTree(AParent) {
  setObjectName(QStringLiteral("ffWPQRScopeDataA"));
}
TffWPQRScopeSoaking::TffWPQRScopeSoaking(QWidget* AParent) : TffColDataTree(AParent) {
  setObjectName(QStringLiteral("ffWPQRScopeSoaking"));
}
TffWPQRScopePWHT::TffWPQRScopePWHT(QWidget* AParent) : TffColDataTree(AParent) {
  setObjectName(QStringLiteral("ffWPQRScopePWHT"));
}

// ------------------------------------------------------------ processes

TffWPQRScopeProcesses::TffWPQRScopeProcesses(QWidget* AParent) : TffColDataTree(AParent) {
  setObjectName(QStringLiteral("ffWPQRScopeProcesses"));
  ToolBar = new QToolBar(this);
  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  ToolBar->setIconSize(QSize(16, 16));
  ToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  acWPQRScopeProcessAdd = ToolBar->addAction(QStringLiteral("Add process"));
  acWPQRScopeProcessAdd->setObjectName(QStringLiteral("acWPQRScopeProcessAdd"));
  acWPQRScopeProcessDelete = ToolBar->addAction(QStringLiteral("Delete process"));
  acWPQRScopeProcessDelete->setObjectName(QStringLiteral("acWPQRScopeProcessDelete"));
  connect(acWPQRScopeProcessAdd, &QAction::triggered, this, [this] { acWPQRScopeProcessAddExecute(); });
  connect(acWPQRScopeProcessDelete, &QAction::triggered, this, [this] { acWPQRScopeProcessDeleteExecute(); });
  if (auto* l = qobject_cast<QVBoxLayout*>(layout())) l->insertWidget(0, ToolBar);
  TffWPQRScopeProcesses::InitLang();
}

void TffWPQRScopeProcesses::InitLang() {
  TffColDataTree::InitLang();
  if (!acWPQRScopeProcessAdd) return;
  acWPQRScopeProcessAdd->setText(TextOr("New", "xlT_AddProcess", "Add process"));
  acWPQRScopeProcessDelete->setText(TextOr("New", "xlT_DeleteProcess", "Delete process"));
  acWPQRScopeProcessAdd->setToolTip(acWPQRScopeProcessAdd->text());
  acWPQRScopeProcessDelete->setToolTip(acWPQRScopeProcessDelete->text());
}

void TffWPQRScopeProcesses::UpdateColumnText(TBaseData* AData) {
  TffColDataTree::UpdateColumnText(AData);
  const auto* list = dynamic_cast<const TItemList*>(GetData());
  const int index = list && AData ? list->ItemIndex(AData) : -1;
  TmyVTreeColumn* c = index >= 0 ? GetColumn(AData) : nullptr;
  if (!c) return;
  const TValueData* process = AData->ValueD(QStringLiteral("WeldProcess"));
  c->SetText((QString(QChar(char16_t(u'A' + index))) + QStringLiteral(") ") + (process ? process->GetS().trimmed() : QString()))
                .trimmed());
  c->SetCaptionAlignment(Qt::AlignCenter);
}

void TffWPQRScopeProcesses::ValueChanged(TValueData* AValue) {
  TffColDataTree::ValueChanged(AValue);
  if (AValue && AValue->GetDataName() == u"WeldProcess") UpdateColumnText(AValue->ParentDataD());
}

void TffWPQRScopeProcesses::acWPQRScopeProcessAddExecute() {
  auto* list = dynamic_cast<TItemList*>(GetData());
  if (!list || DocReadOnly()) return;
  // the list's items are named as the list without "List"
  QString itemName = list->GetDataName();
  if (itemName.endsWith(QLatin1String("List"))) itemName.chop(4);
  TBaseData* process = TListServices::CreateNode(itemName, list->MaItem());
  if (!process) return;
  TBaseData* focused = ActiveColData();
  if (focused && list->ItemIndex(focused) >= 0)
    list->Insert(process, focused, true);
  else
    list->Add(process);
  // the letters of the processes after it move on
  for (int i = 0; i < list->Count(); ++i) UpdateColumnText(list->ItemData(i));
}

void TffWPQRScopeProcesses::acWPQRScopeProcessDeleteExecute() {
  auto* list = dynamic_cast<TItemList*>(GetData());
  TBaseData* focused = ActiveColData();
  if (!list || !focused || DocReadOnly() || list->ItemIndex(focused) < 0) return;
  list->Delete(focused);
  for (int i = 0; i < list->Count(); ++i) UpdateColumnText(list->ItemData(i));
}

// ------------------------------------------------------------ WPS card

TffWPQR_WPS::TffWPQR_WPS(QWidget* AParent) : TffBase(AParent) {
  setObjectName(QStringLiteral("ffWPQR_WPSMain"));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  acWPQRTakeWPS = new QAction(QStringLiteral("Take over WPS"), this);
  acWPQRTakeWPS->setObjectName(QStringLiteral("acWPQRTakeWPS"));
  connect(acWPQRTakeWPS, &QAction::triggered, this, [this] { acWPQRTakeWPSExecute(); });
  // the pass commands of the record's WPS, as the WPS window offers them
  PassBar = new QToolBar(this);
  PassBar->setObjectName(QStringLiteral("PassBar"));
  PassBar->setIconSize(QSize(16, 16));
  PassBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  const auto pass = [this](const char* AName) {
    QAction* a = PassBar->addAction(QString::fromLatin1(AName));
    a->setObjectName(QString::fromLatin1(AName));
    return a;
  };
  acWPQRPassNew = pass("acWPQRPassNew");
  acWPQRPassCopy = pass("acWPQRPassCopy");
  acWPQRPassDelete = pass("acWPQRPassDelete");
  connect(acWPQRPassNew, &QAction::triggered, this, [this] { PassNew(false); });
  connect(acWPQRPassCopy, &QAction::triggered, this, [this] { PassNew(true); });
  connect(acWPQRPassDelete, &QAction::triggered, this, [this] { PassDelete(); });
  l->addWidget(PassBar);
  // the focused WPS row changes elsewhere: the command follows when the card shows
  auto* timer = new QTimer(this);
  timer->setInterval(300);
  connect(timer, &QTimer::timeout, this, [this] {
    if (isVisible()) UpdateAction();
  });
  timer->start();
  TffWPQR_WPS::InitLang();
  UpdateAction();
}

void TffWPQR_WPS::AfterInitEnvironment() {
  TffBase::AfterInitEnvironment();
  TqorEnvironment* env = GetEnvironment();
  if (FWPSPage || !env || !env->EnvObjectsRegistry().Contains(QStringLiteral("ffWPQR_WPS"))) return;
  FWPSPage = dynamic_cast<TffWPSOneOnly*>(env->CreateObj(QStringLiteral("ffWPQR_WPS"), this));
  if (!FWPSPage) return;
  FWPSPage->setParent(this, Qt::Widget);
  layout()->addWidget(FWPSPage);
  FWPSPage->show();
  // the embedded WPS page offers its look-up lists in the window's side panel
  FWPSPage->SetLookupDlg(GetLookupDlg());
  UpdateAction();
}

void TffWPQR_WPS::SetLookupDlg(ILookupDlg* APanel) {
  TffBase::SetLookupDlg(APanel);
  if (FWPSPage) FWPSPage->SetLookupDlg(APanel);
}

TWPQRData* TffWPQR_WPS::Record() const {
  return dynamic_cast<TWPQRData*>(GetData() ? GetData()->ParentDataD() : nullptr);
}

void TffWPQR_WPS::SettingData(TBaseData* AData) {
  TffBase::SettingData(AData);
  if (FWPSPage) {
    FWPSPage->SetData(AData);
    FWPSPage->AfterSetData();
  }
  UpdateAction();
}

void TffWPQR_WPS::InitLang() {
  TffBase::InitLang();
  acWPQRTakeWPS->setText(TextOr("New", "xlT_TakeOverWPS", "Take over WPS"));
  acWPQRPassNew->setText(TextOr("DlgWPS", "wpsPassNew", "New pass"));
  acWPQRPassCopy->setText(TextOr("DlgWPS", "wpsPassCopy", "Copy pass"));
  acWPQRPassDelete->setText(TextOr("DlgWPS", "wpsPassDelete", "Delete pass"));
  for (QAction* a : {acWPQRPassNew, acWPQRPassCopy, acWPQRPassDelete}) a->setToolTip(a->text());
  FNewPassName = TextOr("DlgWPS", "wpsNewLayer", "New pass");
}

TLageList* TffWPQR_WPS::Passes() const {
  const auto* part = dynamic_cast<const TWPSData*>(GetData());
  return part && part->GetDataC() ? part->GetDataC()->GetLagen() : nullptr;
}

bool TffWPQR_WPS::PassesWritable() const {
  const TWPQRData* record = Record();
  return Passes() && record && !record->GetReadOnly();
}

TBaseData* TffWPQR_WPS::PassNew(bool ACopy) {
  if (IqorEventFIFO* bus = GetEnvironment() ? GetEnvironment()->EventFIFO() : nullptr)
    bus->SendEvent(EV_COMMIT_EDITS, nullptr);
  TLageList* passes = Passes();
  if (!PassesWritable()) return nullptr;
  auto* source = dynamic_cast<TLageElement*>(passes->FocusedData());
  if (ACopy && (!source || passes->IndexOfData(source) < 0)) return nullptr;
  TBaseData* dest = nullptr;
  if (!TDlgNewLage::GetDestLage(passes, dest)) return nullptr;
  std::unique_ptr<TBaseData> made;
  {
    Globals().Loading = true;
    made = DataFactory().CreateDataMI(QStringLiteral("Lage"), passes->MaItem(), false);
    if (!made) made = DataFactory().CreateDataB(QStringLiteral("Lage"), false);
    Globals().Loading = false;
  }
  auto* pass = dynamic_cast<TLageElement*>(made.get());
  if (!pass) return nullptr;
  if (dest && passes->IndexOfData(dest) >= 0)
    passes->Insert(made.release(), dest, false);
  else
    passes->Add(made.release());
  if (ACopy) {
    pass->CopyPassFrom(source);  // the heat input is worked out anew
  } else {
    const TValueData* ea = GetData() ? GetData()->ValueD(QStringLiteral("EA")) : nullptr;
    const QChar norm = ea && !ea->GetS().isEmpty() ? ea->GetS().at(0).toUpper() : u'E';
    const auto set = [pass](const char* APath, const QString& AText) {
      if (TValueData* v = pass->ValueD(QString::fromLatin1(APath))) v->SetValue(AText);
    };
    set("Procedure", norm == u'A' || norm == u'W' ? QStringLiteral("GTAW") : QStringLiteral("141"));
    set("Name", FNewPassName);
    set("StromVer/Ver", QStringLiteral("2"));
  }
  passes->SetFocusedData(pass);
  passes->SetModified(true);
  if (TWPQRData* record = Record()) record->SetModified(true);
  UpdateAction();
  return pass;
}

bool TffWPQR_WPS::PassDelete() {
  TLageList* passes = Passes();
  if (!PassesWritable()) return false;
  TBaseData* pass = passes->FocusedData();
  // the only pass of a WPS stays
  if (!pass || passes->IndexOfData(pass) < 0 || passes->GetCount() < 2) return false;
  if (!MorvAskDelete(wpscmd::PassDeleteQuestion(pass, passes->IndexOfData(pass)))) return false;
  passes->Delete(pass);
  passes->SetModified(true);
  if (TWPQRData* record = Record()) record->SetModified(true);
  UpdateAction();
  return true;
}

void TffWPQR_WPS::InitImages(IImages* AImages) {
  TffBase::InitImages(AImages);
  // the window's button shows this picture through the command
  TMorvLook::InitCommandImages(AImages, {{acWPQRTakeWPS, "Doc_Import"}});
  TMorvLook::InitCommandImages(AImages, {{acWPQRPassNew, "MenuIcon_table_add2"},
                                         {acWPQRPassCopy, "MenuIcon_clipboard_copy"},
                                         {acWPQRPassDelete, "MenuIcon_table_delete2"}});
}

void TffWPQR_WPS::MakeFocus() {
  TffBase::MakeFocus();
  if (FWPSPage) FWPSPage->MakeFocus();
  UpdateAction();
}

void TffWPQR_WPS::UpdateAction() {
  const TMorvDataPool* pool = DataPool(GetEnvironment());
  const TWPQRData* record = Record();
  acWPQRTakeWPS->setEnabled(pool && pool->GetFocusedData() && record && !record->GetReadOnly());
  TLageList* passes = PassesWritable() ? Passes() : nullptr;
  TBaseData* focused = passes ? passes->FocusedData() : nullptr;
  const bool onPass = focused && passes->IndexOfData(focused) >= 0;
  acWPQRPassNew->setEnabled(passes != nullptr);
  acWPQRPassCopy->setEnabled(onPass);
  acWPQRPassDelete->setEnabled(onPass && passes->GetCount() > 1);
}

bool TffWPQR_WPS::acWPQRTakeWPSExecute() {
  TqorEnvironment* env = GetEnvironment();
  const TMorvDataPool* pool = DataPool(env);
  const TBaseData* row = pool ? pool->GetFocusedData() : nullptr;
  TWPQRData* record = Record();
  if (!row || !record || record->GetReadOnly()) return false;
  const QString fileName = CardValue(row, "FileName");
  // the WPS is read into a part of its own first: the record keeps its part
  // unless the whole file was read
  std::unique_ptr<TBaseData> made = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
  auto* loaded = dynamic_cast<TWPSData*>(made.get());
  if (!loaded) return false;
  TIOFileResult result;
  try {
    result = loaded->Load(TMorvIO::FullFileNameWPS(fileName), TLoadFileOption::loAll);
  } catch (const std::exception& e) {
    result.SetResult(fileName, TIOFileResultType::iorErrorReadingXml, QString::fromUtf8(e.what()));
  }
  const bool newer = loaded->GetDataVersion() && loaded->GetDataVersion()->GetVersionCheckResult() ==
                                                     TDataVersionCheckResult::vrFileDataNotCompatible;
  if (result.ResultType() != TIOFileResultType::iorOK || loaded->GetReadOnly() || newer) {
    if (result.ResultType() == TIOFileResultType::iorOK)
      result.SetResult(fileName, newer ? TIOFileResultType::iorFileDataWrongVersion : TIOFileResultType::iorFileReadError,
                       QString());
    if (auto* messages = env ? env->Service<IOMessages>() : nullptr)
      messages->ShowIOMessages(result, TMorvDataDomain::ddWPS);
    else
      MorvMsgDlg(TIOMessages::MessageText(result) + QStringLiteral("\n") + result.MsgException(), mtError, {mbOK});
    return false;
  }
  // a part that names a WPS is replaced only when the user agrees
  const TWPSData* current = record->GetWPS();
  const QString oldNo = CardValue(current, "DataA/WPS_NoRev").trimmed();
  if (!oldNo.isEmpty()) {
    const QString newNo = CardValue(loaded, "DataA/WPS_NoRev");
    const QString oldNorm = current && current->EA() ? current->EA()->GetS() : QString();
    const QString newNorm = loaded->EA() ? loaded->EA()->GetS() : QString();
    QString question = FillTextPlaces(TextOr("New", "xlT_WPQR_ReplaceWPS",
                                             "Replace the WPS \"%s\" of this WPQR by the WPS \"%s\"?"),
                                      {oldNo, newNo});
    if (TWorldNormHelper::C(oldNorm) != TWorldNormHelper::C(newNorm))
      question += QStringLiteral("\n\n") + FillTextPlaces(TextOr("New", "xlT_WPQR_ReplaceWPSNorm",
                                                                 "The norm changes from %s to %s."),
                                                          {CardNormName(oldNorm), CardNormName(newNorm)});
    if (MorvMsgDlg(question, mtConfirmation, {mbYes, mbNo}) != mrYes) return false;
  }
  if (FWPSPage) {
    FWPSPage->SetData(nullptr);
    FWPSPage->AfterSetData();
  }
  TWPSData* part = record->NewWPS();
  if (!part) {
    SetData(record->GetWPS());
    AfterSetData();
    return false;
  }
  part->Assign(loaded, TDataNoise::dnSilent);
  if (TValueData* v = record->ValueD(QStringLiteral("DataA/WPSNoRev"))) v->SetValue(CardValue(loaded, "DataA/WPS_NoRev"));
  // the weld data record's head restates the new WPS
  TWPQR_to_WDR::TakeSources(record);
  record->SetModified(true);
  SetData(part);
  AfterSetData();
  return true;
}

// ------------------------------------------------------------ range of approval

TffWPQROneScope::TffWPQROneScope(QWidget* AParent) : TffPropsBase(AParent) {
  setObjectName(QStringLiteral("ffWPQROneScope"));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  PageControl->setDocumentMode(true);
  PageControl->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 30px; padding: 0 12px; }"));
  const auto tab = [this](const char* AName) {
    auto* t = new QWidget(PageControl);
    t->setObjectName(QString::fromLatin1(AName));
    auto* tl = new QVBoxLayout(t);
    tl->setContentsMargins(0, 0, 0, 0);
    PageControl->addTab(t, QString::fromLatin1(AName));
    return t;
  };
  tabOverview = tab("tabOverview");
  tabProcesses = tab("tabProcesses");
  tabSoaking = tab("tabSoaking");
  tabPWHT = tab("tabPWHT");
  l->addWidget(PageControl);
  PageControl->setCurrentWidget(tabOverview);
  connect(PageControl, &QTabWidget::currentChanged, this, [this](int) {
    if (auto* common = dynamic_cast<IMorvCommonForm*>(TabForm(PageControl->currentWidget()))) common->MakeFocus();
  });
  TffWPQROneScope::InitLang();
}

QWidget* TffWPQROneScope::TabForm(QWidget* ATab) const {
  const auto it = FTabsFormsList.find(ATab);
  return it == FTabsFormsList.end() ? nullptr : it->second.data();
}

bool TffWPQROneScope::TabShown(QWidget* ATab) const {
  const int i = PageControl->indexOf(ATab);
  return i >= 0 && PageControl->isTabVisible(i);
}

void TffWPQROneScope::SetTabShown(QWidget* ATab, bool AShown) {
  const int i = PageControl->indexOf(ATab);
  if (i >= 0) PageControl->setTabVisible(i, AShown);
}

void TffWPQROneScope::MakeTabForm(const char* AName, QWidget* ATab, TBaseData* AData) {
  TqorEnvironment* env = GetEnvironment();
  QWidget* form = TabForm(ATab);
  if (!form && env && env->EnvObjectsRegistry().Contains(QString::fromLatin1(AName))) {
    form = dynamic_cast<QWidget*>(env->CreateObj(QString::fromLatin1(AName), this));
    if (form) {
      form->setParent(ATab, Qt::Widget);
      ATab->layout()->addWidget(form);
      form->show();
      FTabsFormsList[ATab] = form;
      if (auto* support = dynamic_cast<ILookupSupport*>(form); support && GetLookupDlg())
        support->SetLookupDlg(GetLookupDlg());
    }
  }
  // each tree is laid out by its data's own catalogue entry
  if (auto* tree = dynamic_cast<TffMatrixTreeBase*>(form); tree && AData && !tree->MatrixLoaded())
    tree->LoadMatrix(AData->MaItem(), AData->GetWorldNorm().isEmpty() ? QStringLiteral("E") : AData->GetWorldNorm());
  if (auto* data = dynamic_cast<IMorvData*>(form)) {
    data->SetData(AData);
    data->AfterSetData();
  }
}

void TffWPQROneScope::SettingData(TBaseData* AData) {
  TffPropsBase::SettingData(AData);
  if (!GetEnvironment()) return;
  MakeTabForm("ffWPQRScopeDataA", tabOverview, AData ? AData->DatabyName(QStringLiteral("DataA")) : nullptr);
  TBaseData* processes = AData ? AData->DatabyName(QStringLiteral("ProcessDataList")) : nullptr;
  if (!processes && AData) processes = ScopeProcessList(AData);
  MakeTabForm("ffWPQRScopeProcesses", tabProcesses, processes);
  MakeTabForm("ffWPQRScopeSoaking", tabSoaking, AData ? AData->DatabyName(QStringLiteral("Soaking")) : nullptr);
  MakeTabForm("ffWPQRScopePWHT", tabPWHT, AData ? AData->DatabyName(QStringLiteral("PWHT")) : nullptr);
}

void TffWPQROneScope::UpdateGUIData() {
  TffPropsBase::UpdateGUIData();
  const TValueData* soaking = GetData() ? GetData()->ValueD(QStringLiteral("Soaking/YN")) : nullptr;
  const TValueData* pwht = GetData() ? GetData()->ValueD(QStringLiteral("PWHT/YN")) : nullptr;
  SetTabShown(tabSoaking, soaking && soaking->GetAsBoolean());
  SetTabShown(tabPWHT, pwht && pwht->GetAsBoolean());
}

void TffWPQROneScope::DoObserverUpdateValue(const QString& ANotice, TObject* AObj) {
  TffPropsBase::DoObserverUpdateValue(ANotice, AObj);
  auto* value = dynamic_cast<TValueData*>(AObj);
  if (!value || value->GetDataName() != u"YN") return;
  const TBaseData* parent = value->ParentDataD();
  const QString owner = parent ? parent->GetDataName() : QString();
  QWidget* tab = owner == u"Soaking" ? tabSoaking : owner == u"PWHT" ? tabPWHT : nullptr;
  if (!tab) return;
  const bool on = value->GetAsBoolean();
  SetTabShown(tab, on);
  if (!on) return;
  // to the front once the edit that switched it on has finished
  QPointer<QWidget> guard(tab);
  QTimer::singleShot(0, this, [this, guard] {
    if (guard && TabShown(guard)) PageControl->setCurrentWidget(guard);
  });
}

void TffWPQROneScope::InitLang() {
  TffPropsBase::InitLang();
  PageControl->setTabText(PageControl->indexOf(tabOverview), TextOr("Common", "Overview", "Overview"));
  PageControl->setTabText(PageControl->indexOf(tabProcesses), TextOr("New", "xlT_ProcessData", "Processes"));
  PageControl->setTabText(PageControl->indexOf(tabSoaking), TextOr("New", "xlT_Soaking", "Soaking"));
  PageControl->setTabText(PageControl->indexOf(tabPWHT),
                          TextOr("New", "xlT_PostHeatTreatment", "Post-weld heat treatment"));
}

void TffWPQROneScope::MakeFocus() {
  TffPropsBase::MakeFocus();
  if (auto* common = dynamic_cast<IMorvCommonForm*>(TabForm(PageControl->currentWidget()))) common->MakeFocus();
}

void registerWPQRWindow() {
  TqorEnvObjects& objects = EnvObjects();
  AddCardForm<TffWPQROne>(objects, "ffWPQROne");
  AddCardForm<TffWPQRHead>(objects, "ffWPQRHead");
  AddCardForm<TffWPQR_WPS>(objects, "ffWPQR_WPSMain");
  AddCardForm<TffWPQROneScope>(objects, "ffWPQROneScope");
  AddCardForm<TffWPQRScopeDataA>(objects, "ffWPQRScopeDataA");
  AddCardForm<TffWPQRScopeProcesses>(objects, "ffWPQRScopeProcesses");
  AddCardForm<TffWPQRScopeSoaking>(objects, "ffWPQRScopeSoaking");
  AddCardForm<TffWPQRScopePWHT>(objects, "ffWPQRScopePWHT");
}

}  // namespace morv
