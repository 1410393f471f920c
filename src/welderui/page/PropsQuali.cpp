#include "welderui/page/PropsQuali.h"

#include <QAction>
#include <array>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include "data/node/SelDatas.h"
#include "data/node/ValueData.h"
#include "framework/ActionPool.h"
#include "framework/Environment.h"
#include "lang/Lingua.h"
#include "views/Look.h"
#include "views/editors/MorvCtrls2.h"
#include "views/matrix/MatrixTreeBase.h"
#include "welderui/page/PropsPageKit.h"
#include "welderui/page/PropsQuali3.h"
#include "welderui/page/PropsQualiExtensionTree.h"
#include "welderui/page/PropsWelder.h"
#include "welders/WelderData.h"

namespace morv {

namespace {
QString PqS(const char* AText) { return QString::fromLatin1(AText); }

QString PqNew(const char* AId, const char* AFallback) {
  const QString t = Lingua().Text(PqS("New"), PqS(AId));
  return t.isEmpty() ? QString::fromUtf8(AFallback) : t;
}

void PqFill(QWidget* APanel) {
  auto* l = new QVBoxLayout(APanel);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
}
}  // namespace

// ------------------------------------------------------------ the host

TffPropsQuali::TffPropsQuali(QWidget* AParent) : TffPropsBase(AParent) {
  setObjectName(PqS("ffPropsQuali"));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  pnlQualiProps_EAW = new QWidget(this);
  pnlQualiProps_EAW->setObjectName(PqS("pnlQualiProps_EAW"));
  pnlQualiProps_X = new QWidget(this);
  pnlQualiProps_X->setObjectName(PqS("pnlQualiProps_X"));
  for (QWidget* p : {pnlQualiProps_EAW, pnlQualiProps_X}) {
    PqFill(p);
    l->addWidget(p, 1);
  }
  pnlQualiProps_X->hide();
}

void TffPropsQuali::SettingData(TBaseData* AData) {
  TffPropsBase::SettingData(AData);
  FAllData = dynamic_cast<TAllQualiData*>(AData);
}

TAllQualiData* TffPropsQuali::AllQualiData() const { return FAllData.get(); }

QWidget* TffPropsQuali::HostPage(const char* AName, QWidget* APanel) {
  TqorEnvironment* env = GetEnvironment();
  if (!env || !env->EnvObjectsRegistry().Contains(PqS(AName))) return nullptr;
  auto* page = dynamic_cast<QWidget*>(env->CreateObj(PqS(AName), this));
  if (!page) return nullptr;
  page->setParent(APanel);
  APanel->layout()->addWidget(page);
  if (auto* form = dynamic_cast<TffBase*>(page)) form->SetAutoScroll(AutoScroll());
  page->show();
  return page;
}

void TffPropsQuali::AfterInitEnvironment() {
  TffPropsBase::AfterInitEnvironment();
  if (!FPageX) FPageX = HostPage("ffWelderPropsMultiQualiX", pnlQualiProps_X);
  if (!FPageEAW) FPageEAW = HostPage("ffWelderPropsMultiQuali", pnlQualiProps_EAW);
}

void TffPropsQuali::AfterSetData() {
  for (QWidget* page : {FPageX.data(), FPageEAW.data()})
    if (auto* data = dynamic_cast<IMorvData*>(page)) {
      data->SetData(GetData());
      data->AfterSetData();
    }
  TffPropsBase::AfterSetData();
}

void TffPropsQuali::DoObserverUpdateObj(const QString& ANotice, TObject* AObj) {
  TffPropsBase::DoObserverUpdateObj(ANotice, AObj);
  if (ANotice == u"&ObsPropertyDataChanged")
    if (TAllQualiData* reg = AllQualiData()) UpdateGUIDatas(reg->GetSelDatas());
}

void TffPropsQuali::UpdateGUIDatas(TSelectionList* ASelection) {
  if (!ASelection || ASelection->GetSelectionKind() != TSelectionKind::skQuali) return;
  auto* first = dynamic_cast<TWeldQuali*>(ASelection->First());
  if (!first) return;
  const bool other = first->WelderType() == u"X";
  pnlQualiProps_X->setVisible(other);
  pnlQualiProps_EAW->setVisible(!other);
}

// ------------------------------------------------------------ other certificates

TffPropsQualiX::TffPropsQualiX(QWidget* AParent) : TffPropsBase(AParent) {
  setObjectName(PqS("ffPropsQualiX"));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(6, 6, 6, 6);
  HeaderPanelQualiData = new QGroupBox(this);
  HeaderPanelQualiData->setObjectName(PqS("HeaderPanelQualiData"));
  auto* grid = new QGridLayout(HeaderPanelQualiData);
  grid->setHorizontalSpacing(6);
  grid->setColumnStretch(1, 1);
  auto dateRow = [&](int ARow, QLabel*& ALabel, const char* ALabelName, TMorvKalenderEdit*& AEdit,
                     const char* AEditName, QToolBar*& ABar, const char* ABarName) {
    ALabel = propskit::Label(HeaderPanelQualiData, ALabelName);
    AEdit = propskit::DateEdit(HeaderPanelQualiData, AEditName);
    ABar = new QToolBar(HeaderPanelQualiData);
    ABar->setObjectName(PqS(ABarName));
    ABar->setIconSize(QSize(16, 16));
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(AEdit, 1);
    row->addWidget(ABar);
    grid->addWidget(ALabel, ARow, 0);
    grid->addLayout(row, ARow, 1);
  };
  dateRow(0, lblDateofWelding, "lblDateofWelding", eQualiPrufDate, "eQualiPrufDate", toolBarDate1, "toolBarDate1");
  cbActive = propskit::Check(HeaderPanelQualiData, "cbActive", true);
  grid->addWidget(cbActive, 1, 1);
  dateRow(2, lblValidUntil, "lblValidUntil", eQualiOtherCertUntil, "eQualiOtherCertUntil", toolBarDate2,
          "toolBarDate2");
  l->addWidget(HeaderPanelQualiData);
  l->addStretch(1);
  TMorvParamsControlling* pc = ParamControlling();
  pc->AddPC(PqS("State"), cbActive);
  pc->AddPC(PqS("ExamDate"), eQualiPrufDate);
  pc->AddPC(PqS("OtherCertUntil"), eQualiOtherCertUntil);
  TMorvGUIUtils::ColorizingLabels(HeaderPanelQualiData);
  FHeaderTemplate = PqS("%s");
}

void TffPropsQualiX::SettingData(TBaseData* AData) {
  TffPropsBase::SettingData(AData);
  FAllData = dynamic_cast<TAllQualiData*>(AData);
}

TAllQualiData* TffPropsQualiX::AllQualiData() const { return FAllData.get(); }

bool TffPropsQualiX::ReadOnly() const { return GetData() && DocumentReadOnly(GetData()); }

void TffPropsQualiX::InitActions(IActionPool* APool) {
  TffPropsBase::InitActions(APool);
  if (!APool) return;
  const std::pair<QToolBar*, std::array<const char*, 2>> bars[] = {
      {toolBarDate1, {"acDateOfWeldingToday", "acDateOfWeldingDelete"}},
      {toolBarDate2, {"acDateOtherCertToday", "acDateOtherCertDelete"}}};
  for (const auto& [bar, names] : bars) {
    bar->clear();
    for (const char* name : names)
      if (QAction* a = APool->GetAction(PqS(name))) bar->addAction(a);
  }
}

void TffPropsQualiX::InitImages(IImages* AImages) {
  TffPropsBase::InitImages(AImages);
  propskit::CalendarGlyph(AImages, eQualiPrufDate);
  propskit::CalendarGlyph(AImages, eQualiOtherCertUntil);
}

void TffPropsQualiX::InitLang() {
  TffPropsBase::InitLang();
  FHeaderTemplate = PqNew("xlT_QualiSelected", "%s qualification(s) selected");
  lblDateofWelding->setText(Lingua().Text(PqS("WQ"), PqS("wWeldDate")) + u':');
  lblValidUntil->setText(Lingua().Text(PqS("WQ"), PqS("wExpireDate")) + u':');
  TAllQualiData* reg = AllQualiData();
  TSelectionList* sel = reg ? reg->GetSelDatas() : nullptr;
  HeaderPanelQualiData->setTitle(sel && sel->GetSelectionKind() == TSelectionKind::skQuali
                                     ? propskit::SelectedHeader(FHeaderTemplate, sel->Count())
                                     : PqNew("xlT_Data", "Daten"));
}

void TffPropsQualiX::DoObserverUpdateObj(const QString& ANotice, TObject* AObj) {
  TffPropsBase::DoObserverUpdateObj(ANotice, AObj);
  if (ANotice == u"&ObsPropertyDataChanged") UpdateGUIData();
}

void TffPropsQualiX::ValueChanged(TValueData* AValue) {
  TffPropsBase::ValueChanged(AValue);
  TAllQualiData* reg = AllQualiData();
  if (!AValue || !reg || AValue->GetDataName() != u"ProofNorm") return;
  auto* quali = dynamic_cast<TWeldQuali*>(AValue->ParentData());
  if (quali && quali == reg->ActiveQuali()) ParamControlling()->UpdateData(quali);
}

void TffPropsQualiX::UpdateGUIData() {
  TAllQualiData* reg = AllQualiData();
  UpdateGUIDatas(reg ? reg->GetSelDatas() : nullptr);
}

void TffPropsQualiX::UpdateGUIDatas(TSelectionList* ASelection) {
  if (ASelection && ASelection->GetSelectionKind() == TSelectionKind::skQuali) {
    ParamControlling()->UpdateDatas(ASelection);
    HeaderPanelQualiData->setTitle(propskit::SelectedHeader(FHeaderTemplate, ASelection->Count()));
  }
  propskit::ApplyReadOnly(this, ReadOnly());
}

// ------------------------------------------------------------ registration

void registerWelderPropertyPages() {
  TqorEnvObjects& objects = EnvObjects();
  const auto file = [&objects](const char* AName, TqorObjClass AClass, int APriority) {
    if (!objects.Contains(PqS(AName))) objects.Add(PqS(AName), AClass, APriority);
  };
  file("ffWelderPropsWelder", EnvClass<TffPropsWelder2>(), -1);
  file("ffWelderPropsRemark", EnvClass<TffWelderQualiPropsRemark>(), -1);
  file("ffWelderPropsQuali", EnvClass<TffPropsQuali>(), -1);
  file("ffWelderPropsMultiQuali", EnvClass<TffPropsQuali3>(), -1);
  file("ffWelderPropsMultiQualiX", EnvClass<TffPropsQualiX>(), -1);
  // made at start; the qualification page takes it over
  file("ffQualiPropsExtensionTree", EnvClass<TffPropsQualiExtensionTree>(), 9);
}

}  // namespace morv
