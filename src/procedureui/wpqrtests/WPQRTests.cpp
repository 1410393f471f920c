#include "procedureui/wpqrtests/WPQRTests.h"

#include <QAction>
#include <QTabBar>
#include <QVBoxLayout>
#include <exception>
#include <memory>

#include "data/catalogue/MatrixRules.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "framework/Images.h"
#include "framework/WorldNorm.h"
#include "lang/RessNamesMan.h"
#include "lang/dialogs/MorvDialogs.h"
#include "print/document/PrintTypes.h"
#include "procedures/WPQRData.h"
#include "procedureui/UiTexts_p.h"
#include "procedureui/wpqrtests/WPQRNewTestDlg.h"
#include "procedureui/wpqrtests/WPQRTestForms.h"
#include "procedureui/wpqrtests/WPQRTestRunTree.h"
#include "views/Look.h"
#include "views/PrintoutIntf.h"
#include "views/matrix/MatrixTreeBase.h"

namespace morv {

namespace {

using procui::TextOr;

const QString kWqtPrintTests = QStringLiteral("ffPrintWPQRTests");
const QString kWqtChooseDlg = QStringLiteral("ffWPQRNewTestDlg");

QString WqtBlanks(const QString& AText) { return QStringLiteral("   ") + AText + QStringLiteral("   "); }

QWidget* WqtPage(QWidget* AParent, const char* AName) {
  auto* page = new QWidget(AParent);
  page->setObjectName(QString::fromLatin1(AName));
  auto* l = new QVBoxLayout(page);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  return page;
}

template <class T>
void WqtAdd(TqorEnvObjects& AObjects, const QString& AName) {
  if (!AObjects.Contains(AName)) AObjects.Add(AName, EnvClass<T>(), 9);
}

}  // namespace

// ------------------------------------------------------------ test tab

TWPQRTestTab::TWPQRTestTab(QWidget* AParent) : QWidget(AParent) {
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
}

void TWPQRTestTab::SetTest(TQTestItem* ATest) {
  FTest = ATest;
  setObjectName(ATest ? QStringLiteral("tab") + ATest->GetDataName() : QString());
  InitLang();
}

QString TWPQRTestTab::Caption() const { return FTest ? WqtBlanks(WPQRTestName(FTest)) : QString(); }

void TWPQRTestTab::InitLang() {
  auto* pages = qobject_cast<QTabWidget*>(parentWidget() ? parentWidget()->parentWidget() : nullptr);
  if (!pages) return;
  const int i = pages->indexOf(this);
  if (i >= 0) pages->setTabText(i, Caption());
}

// ------------------------------------------------------------ the card

TffWPQRTests::TffWPQRTests(QWidget* AParent) : TffPropsBase(AParent) {
  setObjectName(QStringLiteral("ffWPQRTests"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->hide();
  layout->addWidget(Panel1);
  pnlMain = new QWidget(this);
  pnlMain->setObjectName(QStringLiteral("pnlMain"));
  auto* main = new QVBoxLayout(pnlMain);
  main->setContentsMargins(0, 0, 0, 0);
  PagesTests = new QTabWidget(pnlMain);
  PagesTests->setObjectName(QStringLiteral("PagesTests"));
  PagesTests->setDocumentMode(true);
  PagesTests->setUsesScrollButtons(true);
  PagesTests->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 30px; }"));
  main->addWidget(PagesTests);
  layout->addWidget(pnlMain, 1);
  PageGeneral = WqtPage(PagesTests, "PageGeneral");
  PageAdditionalPage = WqtPage(PagesTests, "PageAdditionalPage");
  PagesTests->addTab(PageGeneral, QString());
  PagesTests->addTab(PageAdditionalPage, QString());
  PagesTests->setCurrentWidget(PageGeneral);
  connect(PagesTests, &QTabWidget::currentChanged, this, [this](int) {
    if (auto* common = dynamic_cast<IMorvCommonForm*>(TabForm(PagesTests->currentWidget()))) common->MakeFocus();
  });

  acWPQRTestChoose = new QAction(QStringLiteral("Select tests"), this);
  acWPQRTestChoose->setObjectName(QStringLiteral("acWPQRTestChoose"));
  acWPQRTestPrint = new QAction(QStringLiteral("Print tests"), this);
  acWPQRTestPrint->setObjectName(QStringLiteral("acWPQRTestPrint"));
  connect(acWPQRTestChoose, &QAction::triggered, this, [this] { acWPQRTestChooseExecute(); });
  connect(acWPQRTestPrint, &QAction::triggered, this, [this] { acWPQRTestPrintExecute(); });
  TffWPQRTests::InitLang();
  UpdateActions();
}

TffWPQRTests::~TffWPQRTests() = default;

TWPQRTestData* TffWPQRTests::TestData() const { return dynamic_cast<TWPQRTestData*>(GetData()); }

QWidget* TffWPQRTests::TabForm(QWidget* ATab) const {
  const auto it = FTabsFormsList.find(ATab);
  return it == FTabsFormsList.end() ? nullptr : it->second.data();
}

TWPQRTestTab* TffWPQRTests::TabOf(const TQTestItem* ATest) const {
  for (TWPQRTestTab* tab : FTestPages)
    if (tab->Test() == ATest) return tab;
  return nullptr;
}

bool TffWPQRTests::TabShown(QWidget* ATab) const {
  const int i = PagesTests->indexOf(ATab);
  return i >= 0 && PagesTests->isTabVisible(i);
}

QList<QWidget*> TffWPQRTests::ShownTabs() const {
  QList<QWidget*> shown;
  for (int i = 0; i < PagesTests->count(); ++i)
    if (PagesTests->isTabVisible(i)) shown << PagesTests->widget(i);
  return shown;
}

QWidget* TffWPQRTests::MakeForm(const QString& AName, QWidget* APage, TBaseData* AData, bool ATop) {
  TqorEnvironment* env = GetEnvironment();
  if (!env || !env->EnvObjectsRegistry().Contains(AName)) return nullptr;
  auto* form = dynamic_cast<QWidget*>(env->CreateObj(AName, this));
  if (!form) return nullptr;
  form->setParent(APage, Qt::Widget);
  auto* l = qobject_cast<QVBoxLayout*>(APage->layout());
  if (ATop) {
    l->addWidget(form, 0);
    l->addStretch(0);
  } else {
    l->addWidget(form, 1);
  }
  form->show();
  FTabsFormsList[APage] = form;
  if (auto* support = dynamic_cast<ILookupSupport*>(form); support && GetLookupDlg()) support->SetLookupDlg(GetLookupDlg());
  if (auto* tree = dynamic_cast<TffMatrixTreeBase*>(form); tree && AData && !tree->MatrixLoaded())
    tree->LoadMatrix(AData->MaItem(), AData->GetWorldNorm().isEmpty() ? QStringLiteral("E") : AData->GetWorldNorm());
  if (auto* data = dynamic_cast<IMorvData*>(form)) {
    data->SetData(AData);
    data->AfterSetData();
  }
  return form;
}

void TffWPQRTests::ClearPages() {
  for (TWPQRTestTab* tab : FTestPages) {
    PagesTests->removeTab(PagesTests->indexOf(tab));
    delete tab;
  }
  FTestPages.clear();
  for (QWidget* page : {PageGeneral, PageAdditionalPage})
    if (QWidget* form = TabForm(page)) delete form;
  FTabsFormsList.clear();
  FLoaded = false;
}

void TffWPQRTests::AfterSetData() {
  TffPropsBase::AfterSetData();
  TWPQRTestData* part = TestData();
  if (FLoaded && FLoadedFor.get() != part) ClearPages();
  if (part && !FLoaded && GetEnvironment()) {
    FLoaded = true;
    FLoadedFor = part;
    LoadGeneral();
    LoadTests();
    // the additional page is always the last tab
    PagesTests->tabBar()->moveTab(PagesTests->indexOf(PageAdditionalPage), PagesTests->count() - 1);
    LoadAdditionalPage();
    PagesTests->setCurrentWidget(PageGeneral);
  } else if (part) {
    for (TWPQRTestTab* tab : FTestPages) SetTabVisiblebyTest(tab->Test());
  }
  UpdateActions();
}

void TffWPQRTests::LoadGeneral() {
  TWPQRTestData* part = TestData();
  if (!part) return;
  if (TWorldNormHelper::isISO(part->GetWorldNorm()))
    MakeForm(QStringLiteral("ffWPQRTeatGeneralTree"), PageGeneral, part->DatabyName(QStringLiteral("QTestGeneral")),
             false);
  else
    MakeForm(QStringLiteral("ffTestOverview"), PageGeneral, part->DataD(QStringLiteral("QTestGeneral")), false);
}

void TffWPQRTests::LoadTests() {
  TWPQRTestData* part = TestData();
  if (!part) return;
  for (TQTestItem* test : part->Tests()) {
    auto* tab = new TWPQRTestTab(PagesTests);
    PagesTests->insertTab(PagesTests->indexOf(PageAdditionalPage), tab, QString());
    tab->SetTest(test);
    FTestPages.push_back(tab);
    SetTabVisiblebyTest(test);
    MakeForm(QStringLiteral("ffWPQRMainTest"), tab, test, false);
  }
}

void TffWPQRTests::LoadAdditionalPage() {
  TWPQRTestData* part = TestData();
  if (!part) return;
  MakeForm(QStringLiteral("ffWPQRTestsAdditionaPage"), PageAdditionalPage,
           part->DatabyName(QStringLiteral("AdditionalPage")), false);
}

void TffWPQRTests::SetTabVisiblebyTest(TQTestItem* ATest) {
  if (!ATest) return;
  const TValueData* on = ATest->ValueD(QStringLiteral("Enable"));
  const bool shown = on && on->GetAsBoolean() && WPQRTestEnabled(ATest);
  for (TWPQRTestTab* tab : FTestPages)
    if (tab->Test() == ATest) PagesTests->setTabVisible(PagesTests->indexOf(tab), shown);
}

void TffWPQRTests::DoObserverUpdateValue(const QString& ANotice, TObject* AObj) {
  TffPropsBase::DoObserverUpdateValue(ANotice, AObj);
  auto* value = dynamic_cast<TValueData*>(AObj);
  if (!value || value->GetDataName() != u"Enable") return;
  if (auto* test = dynamic_cast<TQTestItem*>(value->ParentDataD())) SetTabVisiblebyTest(test);
}

void TffWPQRTests::MakeFocus() {
  TffPropsBase::MakeFocus();
  if (auto* common = dynamic_cast<IMorvCommonForm*>(TabForm(PagesTests->currentWidget()))) common->MakeFocus();
}

void TffWPQRTests::UpdateActions() {
  const TWPQRTestData* part = TestData();
  TqorEnvironment* env = GetEnvironment();
  acWPQRTestChoose->setEnabled(part && !DocumentReadOnly(part) && env &&
                               env->EnvObjectsRegistry().Contains(kWqtChooseDlg));
  // the test-results printout is wired by its name; disabled while it is not registered
  acWPQRTestPrint->setEnabled(part && env && env->EnvObjectsRegistry().Contains(kWqtPrintTests));
}

void TffWPQRTests::acWPQRTestChooseExecute() {
  TWPQRTestData* part = TestData();
  TqorEnvironment* env = GetEnvironment();
  if (!part || !env || DocumentReadOnly(part)) return;
  env->ExecuteTask3(kWqtChooseDlg, QStringLiteral("Execute"), part);
}

bool TffWPQRTests::acWPQRTestPrintExecute() {
  TWPQRTestData* part = TestData();
  TqorEnvironment* env = GetEnvironment();
  if (!part || !env || !env->EnvObjectsRegistry().Contains(kWqtPrintTests)) return false;
  TPrintNames names;
  names.Clear();
  TRessNamesMan::Get(part, QStringLiteral("res_wpqr_Report_Tests"), names);
  // the part is filed under its own node name in a record: the record names the template then
  if (names.Document.RessName.isEmpty()) TRessNamesMan::Get(part->ParentDataD(), QStringLiteral("res_wpqr_Report_Tests"), names);
  // owned here, released on every way out
  std::unique_ptr<TObject> form(env->CreateObj(kWqtPrintTests, nullptr));
  auto* printout = dynamic_cast<IMorvPrintout*>(form.get());
  if (!printout) return false;
  printout->SetPrintNames(
      {QStringLiteral("PrtWPQR"), QStringLiteral("PrintWPQR"), names.Document.RessName, names.Document.FileName});
  if (auto* data = dynamic_cast<IMorvData*>(form.get())) {
    data->SetData(part);
    data->AfterSetData();
  }
  try {
    printout->Prepare();
  } catch (const std::exception& e) {
    MorvMsgDlg(FillTextPlaces(TextOr("New", "xlT_msg_WPQRPrintFailed", "The printout could not be made: %s"),
                              {QString::fromUtf8(e.what())}),
               mtError, {mbOK});
    return false;
  }
  printout->ShowPrintout();
  return true;
}

void TffWPQRTests::InitLang() {
  TffPropsBase::InitLang();
  PagesTests->setTabText(PagesTests->indexOf(PageGeneral), WqtBlanks(TextOr("Common", "Overview", "Overview")));
  PagesTests->setTabText(PagesTests->indexOf(PageAdditionalPage),
                         WqtBlanks(TextOr("New", "xlT_AdditionalPage", "Additional page")));
  for (TWPQRTestTab* tab : FTestPages) tab->InitLang();
  acWPQRTestPrint->setText(TextOr("New", "xlT_TestPrint", "Print tests"));
  acWPQRTestPrint->setToolTip(acWPQRTestPrint->text());
  acWPQRTestChoose->setText(TextOr("New", "xlT_TestSelect", "Select tests"));
  acWPQRTestChoose->setToolTip(acWPQRTestChoose->text());
}

void TffWPQRTests::InitImages(IImages* AImages) {
  TffPropsBase::InitImages(AImages);
  if (!AImages) return;
  // the window's buttons show the commands' big pictures
  TMorvLook::InitCommandImages(AImages, {{acWPQRTestChoose, "MenuIcon_gear"}, {acWPQRTestPrint, "MenuIcon_print"}});
}

void registerWPQRTests() {
  TqorEnvObjects& objects = EnvObjects();
  WqtAdd<TffWPQRTests>(objects, QStringLiteral("ffWPQRTests"));
  WqtAdd<TffWPQRMainTest>(objects, QStringLiteral("ffWPQRMainTest"));
  WqtAdd<TffWPQRTestRunTree>(objects, QStringLiteral("ffWPQRTestRunTree"));
  WqtAdd<TffWPQRTestPropsTree>(objects, QStringLiteral("ffWPQRTestPropsTree"));
  WqtAdd<TffWPQRTreeGeneral>(objects, QStringLiteral("ffWPQRTeatGeneralTree"));
  WqtAdd<TffWPQRTestOverview>(objects, QStringLiteral("ffTestOverview"));
  WqtAdd<TffWPQRNewTestDlg>(objects, kWqtChooseDlg);
  WqtAdd<TffWPQRTestsAdditionalPage>(objects, QStringLiteral("ffWPQRTestsAdditionaPage"));
}

}  // namespace morv
