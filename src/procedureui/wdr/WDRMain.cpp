#include "procedureui/wdr/WDRMain.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "controls/tree/VTree.h"
#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/node/DataUtils.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/Images.h"
#include "framework/WorldNorm.h"
#include "lang/dialogs/Dialog2Data.h"
#include "lang/dialogs/MorvDialog2.h"
#include "lang/dialogs/MorvDialogs.h"
#include "lang/DMLang.h"
#include "procedures/WPQRData.h"
#include "procedureui/UiTexts_p.h"
#include "procedureui/wdr/WDRPassesSettings.h"
#include "procedureui/wdr/WDRProtocol.h"
#include "procedureui/wdr/WDRTrees.h"
#include "views/Look.h"
#include "views/Colors.h"
#include "views/matrix/MatrixTreeBase.h"

namespace morv {

namespace {

using procui::TextOr;

constexpr int kWdrWorkshopDialog = 1001;

QIcon WdrMainIcon(IImages* AImages, const char* AName) {
  TmyImageList* small = AImages ? AImages->WorkImageList(TImageListType::ltSmall, true) : nullptr;
  const int i = AImages ? AImages->GetImageIndex(TImageListType::ltSmall, QString::fromLatin1(AName)) : -1;
  return small && small->ValidIndex(i) ? small->Icon(i) : QIcon();
}

// Two blanks either side, as the card's tabs read.
QString WdrTabText(const char* ASection, const char* AId, const char* AFallback) {
  return QStringLiteral("  ") + TextOr(ASection, AId, AFallback) + QStringLiteral("  ");
}

bool WdrAskWorkshopRecord(TqorEnvironment* AEnv) {
  if (auto* dialogs = AEnv ? AEnv->Service<IMorvDialog2>() : nullptr) return dialogs->Show(kWdrWorkshopDialog) == mrYes;
  const TDialog2Data text(kWdrWorkshopDialog);
  return MorvMsgDlg(text.Caption, text.Message, mtConfirmation, {mbYes, mbNo}) == mrYes;
}

}  // namespace

TffWDRMain::TffWDRMain(QWidget* AParent) : TffPropsBase(AParent) {
  setObjectName(QStringLiteral("ffWDRMain"));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  PageControl->setDocumentMode(true);
  PageControl->setUsesScrollButtons(false);
  PageControl->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 30px; padding: 0 6px; }"));
  const auto sheet = [this](const char* AName) {
    auto* t = new QWidget(PageControl);
    t->setObjectName(QString::fromLatin1(AName));
    auto* tl = new QVBoxLayout(t);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(0);
    PageControl->addTab(t, QString::fromLatin1(AName));
    return t;
  };
  const auto redLabel = [](QWidget* AParent, const char* AName) {
    auto* lbl = new QLabel(AParent);
    lbl->setObjectName(QString::fromLatin1(AName));
    lbl->setStyleSheet(QStringLiteral("color: #c00000; font-size: 16px; padding: 4px 6px;"));
    AParent->layout()->addWidget(lbl);
    return lbl;
  };
  const auto panel = [](QWidget* AParent, const char* AName) {
    auto* p = new QWidget(AParent);
    p->setObjectName(QString::fromLatin1(AName));
    auto* pl = new QVBoxLayout(p);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->setSpacing(0);
    return p;
  };
  SheetOverview = sheet("SheetOverview");
  SheetProcessData = sheet("SheetProcessData");
  lblRecordedValues = redLabel(SheetProcessData, "lblRecordedValues");
  SheetMaterials = sheet("SheetMaterials");
  for (int i = 0; i < 2; ++i) {
    QWidget* host = panel(SheetMaterials, i == 0 ? "pnlSZWBox" : "pnlGasBox");
    host->setMinimumHeight(200);
    auto* title = new QLabel(host);
    title->setObjectName(i == 0 ? QStringLiteral("lblCaptionSZW") : QStringLiteral("lblCaptionGas"));
    title->setStyleSheet(QStringLiteral("font-weight: bold; padding: 6px 6px 2px 6px;"));
    host->layout()->addWidget(title);
    QWidget* tree = panel(host, i == 0 ? "pnlSZWTree" : "pnlGasTree");
    host->layout()->addWidget(tree);
    qobject_cast<QVBoxLayout*>(host->layout())->setStretchFactor(tree, 1);
    SheetMaterials->layout()->addWidget(host);
    (i == 0 ? lblCaptionSZW : lblCaptionGas) = title;
    (i == 0 ? pnlSZWTree : pnlGasTree) = tree;
  }
  SheetPWHT = sheet("SheetPWHT");
  SheetSoaking = sheet("SheetSoaking");
  SheetWelder = sheet("SheetWelder");
  SheetWeldLayers = sheet("SheetWeldLayers");
  lblRecordedValues2 = redLabel(SheetWeldLayers, "lblRecordedValues2");
  lblEachElectrodeSizeHint = new QLabel(SheetWeldLayers);
  lblEachElectrodeSizeHint->setObjectName(QStringLiteral("lblEachElectrodeSizeHint"));
  lblEachElectrodeSizeHint->setWordWrap(true);
  lblEachElectrodeSizeHint->setStyleSheet(
      QStringLiteral("color: %1; padding: 0 6px 4px 6px;").arg(MorvColors().GetColor(ckLabelTextHint).name()));
  SheetWeldLayers->layout()->addWidget(lblEachElectrodeSizeHint);
  ToolBar = new QToolBar(SheetWeldLayers);
  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  ToolBar->setIconSize(QSize(16, 16));
  SheetWeldLayers->layout()->addWidget(ToolBar);
  const auto action = [this](const char* AName) {
    auto* a = new QAction(QString::fromLatin1(AName), this);
    a->setObjectName(QString::fromLatin1(AName));
    return a;
  };
  acPassesAdd = action("acPassesAdd");
  acPassesCopy = action("acPassesCopy");
  acPassesDelete = action("acPassesDelete");
  acPassesClear = action("acPassesClear");
  acPassesSettingsShow = action("acPassesSettingsShow");
  acPassesMoveUp = action("acPassesMoveUp");
  acPassesMoveDown = action("acPassesMoveDown");
  acPrintProtocolEmpty = action("acPrintProtocolEmpty");
  for (QAction* a : {acPassesAdd, acPassesCopy, acPassesDelete, acPassesClear}) ToolBar->addAction(a);
  tbShowProps = new QToolButton(ToolBar);
  tbShowProps->setObjectName(QStringLiteral("tbShowProps"));
  tbShowProps->setDefaultAction(acPassesSettingsShow);
  ToolBar->addWidget(tbShowProps);
  for (QAction* a : {acPassesMoveUp, acPassesMoveDown}) ToolBar->addAction(a);
  connect(acPassesAdd, &QAction::triggered, this, [this] { acPassesAddExecute(); });
  connect(acPassesCopy, &QAction::triggered, this, [this] { acPassesCopyExecute(); });
  connect(acPassesDelete, &QAction::triggered, this, [this] { acPassesDeleteExecute(); });
  connect(acPassesClear, &QAction::triggered, this, [this] { acPassesClearExecute(); });
  connect(acPassesSettingsShow, &QAction::triggered, this, [this] { acPassesSettingsShowExecute(); });
  connect(acPassesMoveUp, &QAction::triggered, this, [this] { acPassesMoveUpExecute(); });
  connect(acPassesMoveDown, &QAction::triggered, this, [this] { acPassesMoveDownExecute(); });
  connect(acPrintProtocolEmpty, &QAction::triggered, this, [this] { acPrintProtocolEmptyExecute(); });
  pnlPassesTree = panel(SheetWeldLayers, "pnlPassesTree");
  SheetWeldLayers->layout()->addWidget(pnlPassesTree);
  qobject_cast<QVBoxLayout*>(SheetWeldLayers->layout())->setStretchFactor(pnlPassesTree, 1);
  SheetSketches = sheet("SheetSketches");
  l->addWidget(PageControl);
  SetTabShown(SheetMaterials, false);
  PageControl->setCurrentWidget(SheetOverview);
  connect(PageControl, &QTabWidget::currentChanged, this, [this](int) { MakeFocus(); });
  TffWDRMain::InitLang();
  UpdatePassActions();
}

TffWDRMain::~TffWDRMain() = default;

TWDRData* TffWDRMain::WDR() const { return dynamic_cast<TWDRData*>(GetData()); }

bool TffWDRMain::ReadOnly() const { return !WDR() || DocumentReadOnly(WDR()); }

QWidget* TffWDRMain::TabForm(QWidget* ATab) const {
  const auto it = FTabsFormsList.find(ATab);
  return it == FTabsFormsList.end() ? nullptr : it->second.data();
}

bool TffWDRMain::TabShown(QWidget* ATab) const {
  const int i = PageControl->indexOf(ATab);
  return i >= 0 && PageControl->isTabVisible(i);
}

void TffWDRMain::SetTabShown(QWidget* ATab, bool AShown) {
  const int i = PageControl->indexOf(ATab);
  if (i >= 0) PageControl->setTabVisible(i, AShown);
}

TffWDRPassesSettings* TffWDRMain::PassesSettings() const { return FPassesSettings.data(); }

TffPassesTree* TffWDRMain::PassesTree() const { return qobject_cast<TffPassesTree*>(TabForm(SheetWeldLayers)); }

void TffWDRMain::AfterInitEnvironment() {
  TffPropsBase::AfterInitEnvironment();
  TqorEnvironment* env = GetEnvironment();
  if (FPassesSettings || !env) return;
  const QString name = QStringLiteral("ffWDRPassesSettings");
  if (!env->EnvObjectsRegistry().Contains(name)) return;
  FPassesSettings = dynamic_cast<TffWDRPassesSettings*>(env->CreateObj(name, this));
  if (!FPassesSettings) return;
  FPassesSettings->setParent(this, Qt::Widget);
  FPassesSettings->hide();
  ffPassesSettingsName = name;
}

QWidget* TffWDRMain::MakeSubForm(const char* AName, QWidget* AHost, QWidget* AFileUnder, TBaseData* AData,
                                 const char* AMatrix) {
  TqorEnvironment* env = GetEnvironment();
  const QString name = QString::fromLatin1(AName);
  QWidget* form = AFileUnder ? TabForm(AFileUnder) : FGasForm.data();
  if (!form) {
    if (!env || !env->EnvObjectsRegistry().Contains(name)) return nullptr;
    form = dynamic_cast<QWidget*>(env->CreateObj(name, this));
    if (!form) return nullptr;
    form->setParent(AHost, Qt::Widget);
    AHost->layout()->addWidget(form);
    form->show();
    if (AFileUnder)
      FTabsFormsList[AFileUnder] = form;
    else
      FGasForm = form;
    if (auto* support = dynamic_cast<ILookupSupport*>(form); support && GetLookupDlg())
      support->SetLookupDlg(GetLookupDlg());
  }
  if (auto* tree = dynamic_cast<TffMatrixTreeBase*>(form); tree && AData && !tree->MatrixLoaded()) {
    TMatrix* m = AMatrix ? MatrixList().GetMatrix(QString::fromLatin1(AMatrix)) : nullptr;
    const QString norm = AData->GetWorldNorm().isEmpty() ? QStringLiteral("E") : QString(AData->GetWorldNorm());
    tree->LoadMatrix(m ? m->Root() : AData->MaItem(), norm);
  }
  if (auto* data = dynamic_cast<IMorvData*>(form)) {
    data->SetData(AData);
    data->AfterSetData();
  }
  return form;
}

void TffWDRMain::SettingData(TBaseData* AData) {
  TffPropsBase::SettingData(AData);
  TWDRData* wdr = WDR();
  AlignTreatmentSwitches();
  if (GetEnvironment() && wdr) {
    const auto part = [wdr](const char* AName) { return wdr->DatabyName(QString::fromLatin1(AName)); };
    MakeSubForm("ffWDRDataATree", SheetOverview, SheetOverview, wdr->GetDataA(), nullptr);
    MakeSubForm("ffWDRDataPTree", SheetProcessData, SheetProcessData, wdr->GetDataListP(), "QProcessData");
    const bool iso = TWorldNormHelper::isISO(wdr->GetWorldNorm());
    SetTabShown(SheetMaterials, iso);
    if (iso) {
      MakeSubForm("ffWDRDataSZWTree", pnlSZWTree, SheetMaterials, part("SZWList"), nullptr);
      MakeSubForm("ffWDRDataGasTree", pnlGasTree, nullptr, part("AGasList"), nullptr);
    }
    MakeSubForm("ffWDRPassesTree", pnlPassesTree, SheetWeldLayers, wdr->GetPassList(), "QPass");
    MakeSubForm("ffWDRWeldersTree", SheetWelder, SheetWelder, part("QWelderList"), nullptr);
    MakeSubForm("ffWDRPWHTTree", SheetPWHT, SheetPWHT, part("PWHT"), nullptr);
    MakeSubForm("ffWDRSoakingTree", SheetSoaking, SheetSoaking, part("Soaking"), nullptr);
    MakeSubForm("ffWDRPicture", SheetSketches, SheetSketches, part("Sketches"), nullptr);
  }
  if (FPassesSettings) {
    FPassesSettings->SetData(wdr ? wdr->GetSettings() : nullptr);
    FPassesSettings->AfterSetData();
  }
  UpdatePassActions();
}

void TffWDRMain::UpdateGUIData() {
  TffPropsBase::UpdateGUIData();
  const TBaseData* wdr = GetData();
  if (!wdr) return;
  const auto on = [wdr](const char* APath) {
    const TValueData* v = wdr->ValueD(QString::fromLatin1(APath));
    return v && v->GetAsBoolean();
  };
  SetTabShown(SheetSoaking, on("Soaking/YN"));
  SetTabShown(SheetPWHT, on("PWHT/YN"));
  SetTabShown(SheetWeldLayers, on("WDRDataA/UseWorkShopRecord"));
}

void TffWDRMain::DoObserverUpdateValue(const QString& ANotice, TObject* AObj) {
  TffPropsBase::DoObserverUpdateValue(ANotice, AObj);
  auto* value = dynamic_cast<TValueData*>(AObj);
  if (!value) return;
  // only the switches matter; the name is compared before any path is made,
  // as every pass value changed by the calculations comes by here
  const QString& name = value->GetDataName();
  if (name != u"YN" && name != u"PWHTYN" && name != u"Heating" && name != u"SoakingYN" &&
      name != u"UseWorkShopRecord")
    return;
  FollowTreatmentSwitch(value);
  QWidget* tab = nullptr;
  if (TMorvDataUtils::EndsPath(value, {QStringLiteral("Soaking"), QStringLiteral("YN")}))
    tab = SheetSoaking;
  else if (TMorvDataUtils::EndsPath(value, {QStringLiteral("PWHT"), QStringLiteral("YN")}))
    tab = SheetPWHT;
  else if (TMorvDataUtils::EndsPath(value, {QStringLiteral("WDRDataA"), QStringLiteral("UseWorkShopRecord")}))
    tab = SheetWeldLayers;
  if (!tab) return;
  const bool shown = value->GetAsBoolean();
  SetTabShown(tab, shown);
  if (!shown) return;
  // to the front once the edit that switched it on has finished
  QPointer<QWidget> guard(tab);
  QTimer::singleShot(0, this, [this, guard] {
    if (guard && TabShown(guard)) PageControl->setCurrentWidget(guard);
  });
}

namespace {

// A treatment's switch of its own tab and the switches of the overview's
// head that mean the same choice ("Heating" is the head's post-weld heat
// treatment flag taken over from the WPS, "PWHTYN" its "with ..." flag).
struct TWdrTreatmentSwitch {
  const char* Tab;
  const char* Heads[2];
};
constexpr TWdrTreatmentSwitch kWdrTreatmentSwitches[] = {
    {"PWHT/YN", {"Heating", "PWHTYN"}},
    {"Soaking/YN", {"SoakingYN", nullptr}},
};

bool WdrIsHeadSwitch(const TValueData* AValue, const char* AName) {
  return AName && TMorvDataUtils::EndsPath(AValue, {QStringLiteral("WDRDataA"), QString::fromLatin1(AName)});
}

}  // namespace

void TffWDRMain::AlignTreatmentSwitches() {
  // the tab's switch decides: it shows the tab and makes the protocol print
  // the treatment. A file that stored the overview's switches apart shows
  // them as the tab's; the text is set silently, so opening a record does
  // not mark it changed, and the file keeps its values until it is saved
  TWDRData* wdr = WDR();
  if (!wdr) return;
  for (const TWdrTreatmentSwitch& s : kWdrTreatmentSwitches) {
    const TValueData* tab = wdr->ValueD(QString::fromLatin1(s.Tab));
    if (!tab) continue;
    const bool on = tab->GetAsBoolean();
    for (const char* head : s.Heads) {
      TValueData* v = head ? wdr->ValueD(QStringLiteral("WDRDataA/") + QString::fromLatin1(head)) : nullptr;
      if (v && v->GetAsBoolean() != on) v->SetSilent(on ? QStringLiteral("1") : QStringLiteral("0"));
    }
  }
}

void TffWDRMain::FollowTreatmentSwitch(TValueData* AValue) {
  // the head's switches of the overview and the switch of the treatment's
  // tab are one choice: the tab of a treatment switched on in the overview
  // appears, and a switch of a tab shows in the overview
  TWDRData* wdr = WDR();
  if (!wdr || FFollowing || ReadOnly()) return;
  for (const TWdrTreatmentSwitch& s : kWdrTreatmentSwitches) {
    const QString tabPath = QString::fromLatin1(s.Tab);
    const bool isTab = TMorvDataUtils::EndsPath(AValue, tabPath.split(u'/'));
    const bool isHead = WdrIsHeadSwitch(AValue, s.Heads[0]) || WdrIsHeadSwitch(AValue, s.Heads[1]);
    if (!isTab && !isHead) continue;
    std::vector<TValueData*> others;
    if (!isTab) others.push_back(wdr->ValueD(tabPath));
    for (const char* head : s.Heads)
      if (head && !WdrIsHeadSwitch(AValue, head))
        others.push_back(wdr->ValueD(QStringLiteral("WDRDataA/") + QString::fromLatin1(head)));
    FFollowing = true;
    for (TValueData* other : others)
      if (other && other->GetAsBoolean() != AValue->GetAsBoolean())
        other->SetValue(AValue->GetAsBoolean() ? QStringLiteral("1") : QStringLiteral("0"));
    FFollowing = false;
    return;
  }
}

void TffWDRMain::DoObserverUpdateObj(const QString& ANotice, TObject* AObj) {
  TffPropsBase::DoObserverUpdateObj(ANotice, AObj);
  UpdatePassActions();
}

void TffWDRMain::ValueChanging(TValueData* AValue, QString& ANewValue, bool& ACanChange) {
  TffPropsBase::ValueChanging(AValue, ANewValue, ACanChange);
  if (!ACanChange || !AValue || AValue->GetDataName() != u"UseWorkShopRecord" || ANewValue != u"1") return;
  if (AValue->GetAsBoolean()) return;  // already on: nothing to ask
  ACanChange = WdrAskWorkshopRecord(GetEnvironment());
}

void TffWDRMain::MakeFocus() {
  TffPropsBase::MakeFocus();
  if (auto* common = dynamic_cast<IMorvCommonForm*>(TabForm(PageControl->currentWidget()))) common->MakeFocus();
}

// ------------------------------------------------------------ passes

TBaseData* TffWDRMain::FocusedPass() const {
  const TItemList* passes = WDR() ? WDR()->GetPassList() : nullptr;
  return passes ? passes->FocusedData() : nullptr;
}

void TffWDRMain::UpdatePassActions() {
  const TItemList* passes = WDR() ? WDR()->GetPassList() : nullptr;
  const bool writable = passes && !ReadOnly();
  const TListPossibleMoves moves = passes ? passes->PossibleMoves(FocusedPass()) : TListPossibleMoves();
  acPassesAdd->setEnabled(writable);
  acPassesClear->setEnabled(writable && passes->GetCount() > 0);
  acPassesCopy->setEnabled(writable && moves.contains(TListPossibleMove::pmoveCopy));
  acPassesDelete->setEnabled(writable && moves.contains(TListPossibleMove::pmoveDelete));
  acPassesMoveUp->setEnabled(writable && moves.contains(TListPossibleMove::pmoveUp));
  acPassesMoveDown->setEnabled(writable && moves.contains(TListPossibleMove::pmoveDown));
  acPassesSettingsShow->setEnabled(true);
  acPrintProtocolEmpty->setEnabled(true);
}

void TffWDRMain::CommitPassEdit() {
  TffPassesTree* tree = PassesTree();
  if (tree && tree->Tree && tree->Tree->IsEditing()) tree->Tree->EndEditNode();
}

void TffWDRMain::Renumber() {
  TWDRSettings* settings = WDR() ? WDR()->GetSettings() : nullptr;
  if (TValueData* v = settings ? settings->ValueD(QStringLiteral("wdrSetAutoCountPasses")) : nullptr) v->hasChanged();
}

TBaseData* TffWDRMain::NewPass() {
  TItemList* passes = WDR() ? WDR()->GetPassList() : nullptr;
  if (!passes || ReadOnly()) return nullptr;
  TBaseData* pass = TListServices::CreateNode(QStringLiteral("QPass"), passes->MaItem());
  if (!pass) pass = DataFactory().CreateDataMI(QStringLiteral("QPass"), QStringLiteral("QPass"), false).release();
  if (!pass) return nullptr;
  TBaseData* focused = FocusedPass();
  if (focused)
    passes->Insert(pass, focused, true);
  else
    passes->Add(pass);
  Renumber();
  return pass;
}

void TffWDRMain::acPassesAddExecute() {
  if (!acPassesAdd->isEnabled()) return;
  CommitPassEdit();
  TWDRAggregationHold hold(WDR());
  if (TBaseData* pass = NewPass()) WDR()->GetPassList()->SetFocusedData(pass);
  UpdatePassActions();
}

void TffWDRMain::acPassesCopyExecute() {
  if (!acPassesCopy->isEnabled()) return;
  CommitPassEdit();
  TBaseData* source = FocusedPass();
  if (!source) return;
  TWDRAggregationHold hold(WDR());
  TBaseData* pass = NewPass();
  if (!pass) return;
  pass->Assign(source, TDataNoise::dnSilent);
  // the values that follow from the process are worked out again
  if (TValueData* v = pass->ValueD(QStringLiteral("WeldProcess"))) v->hasChanged();
  Renumber();
  WDR()->GetPassList()->SetFocusedData(pass);
  UpdatePassActions();
}

void TffWDRMain::acPassesDeleteExecute() {
  if (!acPassesDelete->isEnabled()) return;
  CommitPassEdit();
  TItemList* passes = WDR()->GetPassList();
  TWDRAggregationHold hold(WDR());
  passes->Delete(FocusedPass());
  Renumber();
  UpdatePassActions();
}

void TffWDRMain::acPassesClearExecute() {
  if (!acPassesClear->isEnabled()) return;
  CommitPassEdit();
  const QString text = CC_MSG_Delete_All_Data.isEmpty()
                           ? TextOr("New", "xlT_msg_DeleteAllData", "Do you really want to delete all data?")
                           : CC_MSG_Delete_All_Data;
  if (!MorvAskDelete(text)) return;
  TItemList* passes = WDR() ? WDR()->GetPassList() : nullptr;
  if (!passes) return;
  TWDRAggregationHold hold(WDR());
  while (passes->GetCount() > 0) passes->Delete(passes->FirstData());
  UpdatePassActions();
}

void TffWDRMain::acPassesMoveUpExecute() {
  if (!acPassesMoveUp->isEnabled()) return;
  CommitPassEdit();
  TWDRAggregationHold hold(WDR());
  WDR()->GetPassList()->MoveUp(FocusedPass());
  WDR()->GetPassList()->SetModified(true);
  Renumber();
  UpdatePassActions();
}

void TffWDRMain::acPassesMoveDownExecute() {
  if (!acPassesMoveDown->isEnabled()) return;
  CommitPassEdit();
  TWDRAggregationHold hold(WDR());
  WDR()->GetPassList()->MoveDown(FocusedPass());
  WDR()->GetPassList()->SetModified(true);
  Renumber();
  UpdatePassActions();
}

void TffWDRMain::acPassesSettingsShowExecute() {
  if (!FPassesSettings) return;
  // (re-parenting would hide it: only when it sits elsewhere)
  if (FPassesSettings->parentWidget() != this) FPassesSettings->setParent(this, Qt::Widget);
  const QPoint corner = tbShowProps->mapTo(this, QPoint(0, tbShowProps->height()));
  FPassesSettings->adjustSize();
  FPassesSettings->move(corner);
  FPassesSettings->setVisible(!FPassesSettings->isVisible());
  if (FPassesSettings->isVisible()) FPassesSettings->raise();
}

bool TffWDRMain::acPrintProtocolEmptyExecute() {
  TWDRData* wdr = WDR();
  if (!wdr) return false;
  CommitPassEdit();
  return PrintWDRProtocol(wdr, GetEnvironment());
}

// ------------------------------------------------------------ texts and images

void TffWDRMain::InitLang() {
  TffPropsBase::InitLang();
  const struct {
    QWidget* Tab;
    const char* Section;
    const char* Id;
    const char* Fallback;
  } tabs[] = {{SheetOverview, "Common", "Overview", "Overview"},
              {SheetProcessData, "New", "xlT_ProcessData", "Process data"},
              {SheetMaterials, "New", "xlT_Materials", "Materials"},
              {SheetPWHT, "New", "xlT_PostHeatTreatment", "Post-weld heat treatment"},
              {SheetSoaking, "New", "xlT_Soaking", "Soaking"},
              {SheetWelder, "New", "xlT_WelderOperator", "Welder / operator"},
              {SheetWeldLayers, "New", "xlT_WeldLayers", "Weld passes"},
              {SheetSketches, "New", "xlT_Sketch", "Sketch"}};
  for (const auto& t : tabs) PageControl->setTabText(PageControl->indexOf(t.Tab), WdrTabText(t.Section, t.Id, t.Fallback));
  const QString recorded = TextOr("New", "xlT_RecordedValues", "Recorded values");
  lblRecordedValues->setText(recorded);
  lblRecordedValues2->setText(recorded);
  lblEachElectrodeSizeHint->setText(TextOr("New", "xlT_EachElectrodeSizeHint",
                                           "Enter a row for each electrode size."));
  lblCaptionSZW->setText(TextOr("New", "xlT_Filler", "Filler metals"));
  lblCaptionGas->setText(TextOr("New", "xlGas", "Gases"));
  acPassesSettingsShow->setText(TextOr("New", "xlMainSettings", "Settings"));
  acPrintProtocolEmpty->setText(TextOr("New", "xlT_WorkshopProtocol", "Workshop protocol"));
  for (QAction* a : {acPassesSettingsShow, acPrintProtocolEmpty}) a->setToolTip(a->text());
  const struct {
    QAction* Action;
    const char* Id;
    const char* Fallback;
  } hints[] = {{acPassesAdd, "xlT_ac_AddLine", "Add line"},
               {acPassesCopy, "xlT_ac_CopyLine", "Copy line"},
               {acPassesDelete, "xlT_ac_DelLine", "Delete line"},
               {acPassesClear, "xlT_ac_DelAll", "Delete all lines"},
               {acPassesMoveUp, "xlT_ac_MoveUp", "Move up"},
               {acPassesMoveDown, "xlT_ac_MoveDown", "Move down"}};
  for (const auto& h : hints) {
    h.Action->setText(TextOr("New", h.Id, h.Fallback));
    h.Action->setToolTip(h.Action->text());
  }
}

void TffWDRMain::InitImages(IImages* AImages) {
  TffPropsBase::InitImages(AImages);
  if (!AImages) return;
  const struct {
    QAction* Action;
    const char* Image;
  } images[] = {{acPassesAdd, "MenuIcon_symbol_add"},  {acPassesCopy, "Doc_Copy"},
                {acPassesDelete, "MenuIcon_symbol_remove"}, {acPassesClear, "MenuIcon_delete"},
                {acPassesSettingsShow, "MenuIcon_gear"},   {acPassesMoveUp, "arrow_up"},
                {acPassesMoveDown, "arrow_down"}};
  for (const auto& i : images) i.Action->setIcon(WdrMainIcon(AImages, i.Image));
  // the protocol shows on a big button of the window, beside its neighbours' big pictures
  TMorvLook::InitCommandImages(AImages, {{acPrintProtocolEmpty, "MenuIcon_page_printer"}});
}

}  // namespace morv
