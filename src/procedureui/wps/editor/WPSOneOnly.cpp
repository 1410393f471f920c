#include "procedureui/wps/editor/WPSOneOnly.h"

#include <QCloseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <stdexcept>

#include "data/catalogue/DataVersion.h"
#include "data/catalogue/Matrix.h"
#include "data/io/AllData.h"
#include "data/io/IOFileResult.h"
#include "data/io/MorvIO.h"
#include "data/io/SafeSave.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedureui/wps/DMWPS.h"
#include "procedureui/UiTexts_p.h"
#include "procedureui/wps/page/WPSTableTree.h"
#include "views/DataTreeIntf.h"
#include "views/FormInterfaces.h"
#include "views/documents/DocumentService.h"

namespace morv {

namespace {

using procui::TextOr;

void SendOnlyEvent(int AEvent, TObject* AObj) {
  if (IqorEventFIFO* bus = EventFIFO()) bus->SendEvent(AEvent, AObj);
}

}  // namespace

// ------------------------------------------------------------ shared

QString WPSConfirmSaveText() { return TextOr("DlgWPS", "confirmSave", "Letzte Änderungen speichern?"); }

QString WPSHeaderNoRev(const TBaseData* AWPS) {
  const TValueData* v = AWPS ? AWPS->ValueD(QStringLiteral("DataA/WPS_NoRev")) : nullptr;
  if (v) return v->GetS();
  const TValueData* no = AWPS ? AWPS->ValueD(QStringLiteral("DataA/WPS")) : nullptr;
  const TValueData* rev = AWPS ? AWPS->ValueD(QStringLiteral("DataA/REV")) : nullptr;
  return WPSNoRevText(no ? no->GetS() : QString(), rev ? rev->GetS() : QString());
}

// ------------------------------------------------------------ TffWPSOneOnly

TffWPSOneOnly::TffWPSOneOnly(QWidget* AParent) : TffPropsBase(AParent) {
  setObjectName(QStringLiteral("ffWPSOneOnly"));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  Pages = new QTabWidget(this);
  Pages->setObjectName(QStringLiteral("Pages"));
  Pages->setDocumentMode(true);
  Pages->tabBar()->setAttribute(Qt::WA_Hover);
  Pages->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 24px; min-width: 110px; padding: 0 10px; }"));
  l->addWidget(Pages);
  const auto tab = [this](QWidget*& ATab, const char* AName) {
    ATab = new QWidget(Pages);
    ATab->setObjectName(QString::fromLatin1(AName));
    auto* tl = new QVBoxLayout(ATab);
    tl->setContentsMargins(0, 0, 0, 0);
    Pages->addTab(ATab, QString::fromLatin1(AName));
  };
  tab(Page_DataA, "Page_DataA");
  tab(Page_DataB, "Page_DataB");
  tab(Page_Skizze, "Page_Skizze");
  tab(Page_Lage, "Page_Lage");
  tab(TabWarme, "TabWarme");
  tab(TabAdditionalPage, "TabAdditionalPage");
  tab(Page_Notice, "Page_Notice");
  Pages->setCurrentWidget(Page_DataA);
  SetTabShown(TabWarme, false);
  SetTabShown(Page_Notice, false);
  connect(Pages, &QTabWidget::currentChanged, this, [this](int) { PagesChange(); });
  TffWPSOneOnly::InitLang();
}

TffWPSOneOnly::~TffWPSOneOnly() {
  if (TLageList* passes = Passes()) passes->FGUIVisible = false;
}

void TffWPSOneOnly::SetTabShown(QWidget* ATab, bool AShown) {
  const int i = Pages->indexOf(ATab);
  if (i >= 0) Pages->setTabVisible(i, AShown);
}

bool TffWPSOneOnly::HeatTabVisible() const {
  const int i = Pages->indexOf(TabWarme);
  return i >= 0 && Pages->isTabVisible(i);
}

QWidget* TffWPSOneOnly::CreatePageForm(const QString& AName, QWidget* ATab, const QString& AKey, const char* AMatrix,
                                       bool ARequired) {
  TqorEnvironment* env = GetEnvironment();
  if (!env || !env->EnvObjectsRegistry().Contains(AName)) {
    if (ARequired) throw std::logic_error(("The WPS window needs the form \"" + AName + "\", which is not registered.").toStdString());
    SetTabShown(ATab, false);
    return nullptr;
  }
  auto* form = dynamic_cast<QWidget*>(env->CreateObj(AName, ATab));
  if (!form) {
    if (ARequired) throw std::logic_error(("The form \"" + AName + "\" of the WPS window is no widget.").toStdString());
    SetTabShown(ATab, false);
    return nullptr;
  }
  form->setParent(ATab, Qt::Widget);  // a form made without parent starts as a window
  ATab->layout()->addWidget(form);
  form->show();
  FTreeDataList[AKey] = form;
  FTreePageList[ATab] = form;
  if (AMatrix)
    if (auto* tree = dynamic_cast<IDataTree*>(form)) {
      TMatrix* m = MatrixList().GetMatrix(QString::fromLatin1(AMatrix));
      tree->LoadMatrix(m ? m->Root() : nullptr, QString());
    }
  return form;
}

void TffWPSOneOnly::AfterInitEnvironment() {
  TffPropsBase::AfterInitEnvironment();
  if (FFormsMade || !GetEnvironment()) return;
  FFormsMade = true;
  CreatePageForm(QString::fromLatin1(kWPSTreeDataA), Page_DataA, QStringLiteral("dataA"), "WPSDataA", true);
  CreatePageForm(QString::fromLatin1(kWPSTreeDataB), Page_DataB, QStringLiteral("dataB"), "WPSDataB", true);
  CreatePageForm(QString::fromLatin1(kWPSTreeDataC), Page_Lage, QStringLiteral("dataC"), "WPSLage", true);
  CreatePageForm(QString::fromLatin1(kWPSTreeDataE), TabWarme, QStringLiteral("dataE"), "WPSDataE", true);
  CreatePageForm(QString::fromLatin1(kWPSPicture), Page_Skizze, QStringLiteral("dataPic"), nullptr, false);
  CreatePageForm(QString::fromLatin1(kWPSAdditionalPage), TabAdditionalPage, QStringLiteral("dataSecPage"), nullptr,
                 false);
  CreatePageForm(QString::fromLatin1(kWPSNotice), Page_Notice, QStringLiteral("dataNoticee"), nullptr, false);
  SetTabShown(Page_Notice, false);
  SetTabShown(TabWarme, false);
  InitLang();
  if (ILookupDlg* panel = GetLookupDlg()) SetLookupDlg(panel);
}

QWidget* TffWPSOneOnly::SubForm(const QString& AKey) const {
  const auto it = FTreeDataList.find(AKey);
  return it == FTreeDataList.end() ? nullptr : it->second.data();
}

QWidget* TffWPSOneOnly::PageForm(QWidget* ATab) const {
  const auto it = FTreePageList.find(ATab);
  return it == FTreePageList.end() ? nullptr : it->second.data();
}

TWPSData* TffWPSOneOnly::GetWPS() const { return dynamic_cast<TWPSData*>(GetData()); }

TLageList* TffWPSOneOnly::Passes() const {
  TWPSData* wps = GetWPS();
  return wps && wps->GetDataC() ? wps->GetDataC()->GetLagen() : nullptr;
}

void TffWPSOneOnly::SettingData(TBaseData* AData) {
  TffPropsBase::SettingData(AData);
  TWPSData* wps = GetWPS();
  const TValueData* heating = wps ? wps->ValueD(QStringLiteral("DataB/Heating")) : nullptr;
  SetTabShown(TabWarme, heating && heating->GetAsBoolean());
  const auto hand = [this](const char* AKey, TBaseData* APart) {
    if (auto* form = dynamic_cast<IMorvData*>(SubForm(QString::fromLatin1(AKey)))) {
      form->SetData(APart);
      form->AfterSetData();
    }
  };
  hand("dataA", wps ? wps->GetDataA() : nullptr);
  hand("dataB", wps ? wps->GetDataB() : nullptr);
  hand("dataPic", wps ? wps->GetDataD_Pics() : nullptr);
  hand("dataC", Passes());
  hand("dataE", wps ? wps->GetDataE() : nullptr);
  hand("dataSecPage", wps ? wps->GetAdditionalPage() : nullptr);
  if (wps) setWindowTitle(WPSHeaderNoRev(wps));
  PagesChange();
}

void TffWPSOneOnly::SetLookupDlg(ILookupDlg* APanel) {
  TffPropsBase::SetLookupDlg(APanel);
  for (const auto& [key, form] : FTreeDataList)
    if (auto* support = dynamic_cast<ILookupSupport*>(form.data())) support->SetLookupDlg(APanel);
}

void TffWPSOneOnly::DoObserverUpdateValue(const QString& ANotice, TObject* AObj) {
  TffPropsBase::DoObserverUpdateValue(ANotice, AObj);
  auto* value = dynamic_cast<TValueData*>(AObj);
  if (!value) return;
  const QString& name = value->GetDataName();
  if (name == QLatin1String("EA")) {
    TWPSData* wps = GetWPS();
    const QString ea = wps && wps->EA() ? wps->EA()->GetS() : QString();
    for (const auto& [key, form] : FTreeDataList)
      if (auto* tree = dynamic_cast<IDataTree*>(form.data())) tree->ChangeEA(ea);
  } else if (name == QLatin1String("WPS") || name == QLatin1String("REV")) {
    setWindowTitle(WPSHeaderNoRev(GetData()));
  } else if (name == QLatin1String("Heating")) {
    DoWarmeChange();
  }
}

void TffWPSOneOnly::DoWarmeChange() {
  TWPSData* wps = GetWPS();
  const TValueData* heating = wps ? wps->ValueD(QStringLiteral("DataB/Heating")) : nullptr;
  const bool on = heating && heating->GetAsBoolean();
  SetTabShown(TabWarme, on);
  if (!on) {
    PagesChange();
    return;
  }
  // the tab comes to the front once the change that turned it on is done
  QTimer::singleShot(0, this, [this] {
    if (HeatTabVisible()) Pages->setCurrentWidget(TabWarme);
    PagesChange();
  });
}

void TffWPSOneOnly::PagesChange() {
  if (TLageList* passes = Passes()) passes->FGUIVisible = Pages->currentWidget() == Page_Lage;
  if (auto* form = dynamic_cast<IMorvCommonForm*>(PageForm(Pages->currentWidget()))) form->MakeFocus();
}

void TffWPSOneOnly::MakeFocus() {
  if (auto* form = dynamic_cast<IMorvCommonForm*>(PageForm(Pages->currentWidget()))) form->MakeFocus();
}

bool TffWPSOneOnly::DoCloseQuery() {
  return Documents().CloseQuery(GetData(), windowTitle(), FConfirmSave, GetEnvironment());
}

void TffWPSOneOnly::AcCloseExecute() { SendOnlyEvent(EV_CLOSE_WPS, GetData()); }

void TffWPSOneOnly::closeEvent(QCloseEvent* AEvent) {
  if (DoCloseQuery())
    AEvent->accept();
  else
    AEvent->ignore();
}

void TffWPSOneOnly::InitLang() {
  TffPropsBase::InitLang();
  const auto caption = [this](QWidget* ATab, const QString& AText) { Pages->setTabText(Pages->indexOf(ATab), AText); };
  caption(Page_DataA, TextOr("New", "xlT_Header", "Header"));
  caption(Page_DataB, TextOr("New", "xlOverview", "General"));
  caption(Page_Skizze, TextOr("DlgWPS", "wpsSketchTab", "Sketch"));
  caption(Page_Lage, TextOr("New", "xlWeldpasses", "Weld passes"));
  caption(TabWarme, TextOr("DlgWPS", "wpsHeatTreatment", "Heat treatment"));
  caption(TabAdditionalPage, TextOr("New", "xlT_AdditionalPage", "Second page"));
  caption(Page_Notice, QString());
  FConfirmSave = WPSConfirmSaveText();
}

// ------------------------------------------------------------ pages

TffWPSSecondPage::TffWPSSecondPage(QWidget* AParent) : TffAdditionalPageBase(AParent) {
  setObjectName(QStringLiteral("ffWPSAdditionalPage"));
}

TffNoticeWPS::TffNoticeWPS(QWidget* AParent) : TffNoticeBase(AParent) { setObjectName(QStringLiteral("ffWPSNotice")); }

}  // namespace morv
