#include "procedureui/wpqrtests/WPQRTestForms.h"
#include "procedureui/wpqrtests/WPQRTestRunTree.h"

#include <QLabel>
#include <QVBoxLayout>

#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixRules.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "lang/LookupDlg.h"
#include "lang/texts/MatrixTexte.h"
#include "procedures/WPQRData.h"
#include "procedures/WPQRUtils.h"
#include "procedureui/UiTexts_p.h"
#include "views/editors/MorvCtrls.h"
#include "controls/tree/VTree.h"
#include "views/lookup/LookUpDlg.h"

namespace morv {

namespace {

using procui::TextOr;

// The test item a value of a test's properties belongs to; none.
TQTestItem* WqfTestOfValue(const TValueData* AValue) {
  for (TBaseData* d = AValue ? AValue->ParentDataD() : nullptr; d; d = d->ParentDataD())
    if (auto* test = dynamic_cast<TQTestItem*>(d)) return test;
  return nullptr;
}

// The entry a tree of AData is laid out by: a list's entry names the
// catalogue of its items, which holds the columns.
TMatrixItem* WqfLayout(const TBaseData* AData) {
  TMatrixItem* item = AData ? AData->MaItem() : nullptr;
  if (item && item->Items().Count() == 0 && !item->GetMatrixName().isEmpty())
    if (TMatrixItem* root = TMatrixUtils::GetMatrixFromName(item->GetMatrixName())) return root;
  return item;
}

QString WqfNorm(const TBaseData* AData) {
  const QString norm = AData ? AData->GetWorldNorm() : QString();
  return norm.isEmpty() ? QStringLiteral("E") : norm;
}

}  // namespace

bool WPQRTestEnabled(const TQTestItem* ATest) {
  if (!ATest) return false;
  // a test's own rules are those of the entry that declares it in the test part
  const TMatrixItem* entry = ATest->DeclaringMaItem();
  if (!entry || entry == TMatrixUtils::GetWorkMaItemA(ATest->MaItem())) return TBaseDataHelper::GetEnable(ATest);
  return TMatrixUtils::CalcGUIEnableState(entry, ATest->GetWorldNorm());
}

QString WPQRTestName(const TQTestItem* ATest) {
  if (!ATest) return {};
  const TMatrixItem* entry = ATest->DeclaringMaItem();
  QString name = entry ? TMatrixTexte::TreeText(entry, WqfNorm(ATest), false) : QString();
  if (name.isEmpty())
    if (const TValueData* type = ATest->ValueD(QStringLiteral("QTestType"))) name = type->GetS();
  return name;
}

namespace {

// False when the panel's list is known to have no entry whose filter text
// names AFilter: filtering would leave the user an empty list.
bool WqfListKnowsFilter(ILookupDlg* APanel, const QString& AFilter) {
  auto* panel = dynamic_cast<TffLookUpDlg*>(APanel);
  if (!panel || !panel->LookupTree) return true;
  for (PVirtualNode n = panel->LookupTree->GetFirst(); n; n = panel->LookupTree->GetNext(n))
    if (const auto* d = panel->NodeData(n); d && d->Option.contains(AFilter)) return true;
  return false;
}

// Filters the tree's own list and the window's panel: a filter the list
// doesn't know leaves it whole.
void WqfFilterTree(TffMatrixTreeBase* ATree, const QString& AFilter) {
  if (!ATree) return;
  auto apply = [&](ILookupDlg* APanel) {
    if (APanel && WqfListKnowsFilter(APanel, AFilter)) APanel->FilterLookUp(AFilter, ftWPQRTestNorms);
  };
  ILookupDlg* own = ATree->Lookup();
  apply(own);
  if (ILookupDlg* panel = ATree->GetLookupDlg(); panel != own) apply(panel);
}

}  // namespace

void WPQRFilterTestNorms(TffMatrixTreeBase* ATree, const QString& AFilter) { WqfFilterTree(ATree, AFilter); }

void WPQRFilterCriteria(TffMatrixTreeBase* ATree, const QString& ACode) {
  // a test whose code names no criterion of its kind (chemical analysis, an
  // AWS impact test, an ASME visual examination) is offered the whole list
  // of its code, never an empty one
  if (!ACode.isEmpty()) WqfFilterTree(ATree, ACode);
}

bool WPQRFilterFigures(TffMatrixTreeBase* ATree, const TValueData* AValue) {
  if (!AValue || AValue->GetDataName() != u"QFigRef") return false;
  // the figures carry the code they belong to as their filter text
  const QString norm = AValue->GetWorldNorm();
  if (norm == u"A") WqfFilterTree(ATree, QStringLiteral("ASME"));
  else if (norm == u"W") WqfFilterTree(ATree, QStringLiteral("AWS"));
  return true;
}

// ------------------------------------------------------------ one test

TffWPQRMainTest::TffWPQRMainTest(QWidget* AParent) : TffPropsBase(AParent) {
  setObjectName(QStringLiteral("ffWPQRMainTest"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  lblTestType = new TMorvLabelS(this);
  lblTestType->setObjectName(QStringLiteral("lblTestType"));
  QFont font = lblTestType->font();
  font.setPixelSize(21);
  lblTestType->setFont(font);
  lblTestType->setContentsMargins(8, 4, 8, 6);
  layout->addWidget(lblTestType);
  pnlHeader = new QWidget(this);
  pnlHeader->setObjectName(QStringLiteral("pnlHeader"));
  auto* header = new QVBoxLayout(pnlHeader);
  header->setContentsMargins(0, 0, 0, 4);
  pnlHeader->hide();
  layout->addWidget(pnlHeader);
  pnlRuns = new QWidget(this);
  pnlRuns->setObjectName(QStringLiteral("pnlRuns"));
  auto* runs = new QVBoxLayout(pnlRuns);
  runs->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pnlRuns, 1);
}

QString TffWPQRMainTest::TitleText() const { return WPQRTestName(dynamic_cast<const TQTestItem*>(GetData())); }

QWidget* TffWPQRMainTest::MakeInner(const QString& AName, QWidget* AHost, TBaseData* AData, bool ATop) {
  TqorEnvironment* env = GetEnvironment();
  if (!env || !env->EnvObjectsRegistry().Contains(AName)) return nullptr;
  auto* form = dynamic_cast<QWidget*>(env->CreateObj(AName, this));
  if (!form) return nullptr;
  form->setParent(AHost, Qt::Widget);
  qobject_cast<QVBoxLayout*>(AHost->layout())->addWidget(form, ATop ? 0 : 1);
  form->show();
  if (auto* support = dynamic_cast<ILookupSupport*>(form); support && GetLookupDlg()) support->SetLookupDlg(GetLookupDlg());
  if (auto* tree = dynamic_cast<TffMatrixTreeBase*>(form); tree && AData && !tree->MatrixLoaded())
    tree->LoadMatrix(WqfLayout(AData), WqfNorm(AData));
  if (auto* data = dynamic_cast<IMorvData*>(form)) {
    data->SetData(AData);
    data->AfterSetData();
  }
  return form;
}

void TffWPQRMainTest::MakeInnerForms() {
  TBaseData* test = GetData();
  FRunTree = MakeInner(QStringLiteral("ffWPQRTestRunTree"), pnlRuns, test->DatabyName(QStringLiteral("QTestRunList")),
                       false);
  FPropsTree =
      MakeInner(QStringLiteral("ffWPQRTestPropsTree"), pnlHeader, test->DatabyName(QStringLiteral("QTestDataA")), true);
  if (FPropsTree) pnlHeader->show();
}

void TffWPQRMainTest::AfterSetData() {
  TffPropsBase::AfterSetData();
  if (GetData() && !FRunTree && !FPropsTree) MakeInnerForms();
}

void TffWPQRMainTest::UpdateGUIData() {
  TffPropsBase::UpdateGUIData();
  lblTestType->setText(TitleText());
}

void TffWPQRMainTest::InitLang() {
  TffPropsBase::InitLang();
  lblTestType->setText(TitleText());
}

void TffWPQRMainTest::MakeFocus() {
  TffPropsBase::MakeFocus();
  if (auto* common = dynamic_cast<IMorvCommonForm*>(FRunTree.data())) common->MakeFocus();
}

// ------------------------------------------------------------ ASME/AWS general data

TffWPQRTestOverview::TffWPQRTestOverview(QWidget* AParent) : TffWPQRMainTest(AParent) {
  setObjectName(QStringLiteral("ffTestOverview"));
}

QString TffWPQRTestOverview::TitleText() const { return TextOr("Common", "Overview", "Overview"); }

void TffWPQRTestOverview::MakeInnerForms() {
  TBaseData* general = GetData();
  // the test centres: below the general data, else beside it in the test part
  TBaseData* centres = general->DatabyName(QStringLiteral("WPQRTestCenterList"));
  if (!centres && general->ParentDataD()) centres = general->ParentDataD()->DatabyName(QStringLiteral("WPQRTestCenterList"));
  FRunTree = MakeInner(QStringLiteral("ffWPQRTestCenterTree"), pnlRuns, centres, false);
  FPropsTree = MakeInner(QStringLiteral("ffWPQRTestPropsTree"), pnlHeader, general, true);
  if (FPropsTree) pnlHeader->show();
}

// ------------------------------------------------------------ properties

TffWPQRTestPropsTree::TffWPQRTestPropsTree(QWidget* AParent) : TffColDataTree(AParent) {
  setObjectName(QStringLiteral("ffWPQRTestPropsTree"));
  setMinimumHeight(150);
}

void TffWPQRTestPropsTree::AfterInitEnvironment() {
  TffColDataTree::AfterInitEnvironment();
  SetAutoTreeHeight(true);
}

QString TffWPQRTestPropsTree::CellRefusal(PVirtualNode ANode, int AColumn, const TValueData& AValue,
                                         const QString& AText) const {
  if (QString refusal = TffWPQRTestRunTree::NegativeMeasureRefusal(AValue, AText); !refusal.isEmpty()) return refusal;
  return TffColDataTree::CellRefusal(ANode, AColumn, AValue, AText);
}

void TffWPQRTestPropsTree::FilterLookup(TValueData* AValue, TMatrixItem* AItem, const QString& AEA) {
  TffColDataTree::FilterLookup(AValue, AItem, AEA);
  if (!AValue) return;
  const TQTestItem* test = WqfTestOfValue(AValue);
  if (!test) return;
  if (WPQRFilterFigures(this, AValue)) return;
  if (AValue->GetDataName() == u"QTestNorm") WPQRFilterTestNorms(this, TWPQRUtils::TestToShortType(test));
  // the criteria of the test's kind; a method is chosen per row
  if (AValue->GetDataName() == u"QAccCriteria") WPQRFilterCriteria(this, TWPQRUtils::TestToShortType(test));
}

// ------------------------------------------------------------ ISO general data

TffWPQRTreeGeneral::TffWPQRTreeGeneral(QWidget* AParent) : TffColDataTree(AParent) {
  setObjectName(QStringLiteral("ffWPQRTeatGeneralTree"));
  lblTestType = new QLabel(this);
  lblTestType->setObjectName(QStringLiteral("lblTestType"));
  QFont font = lblTestType->font();
  font.setPixelSize(21);
  lblTestType->setFont(font);
  lblTestType->setContentsMargins(8, 4, 8, 6);
  if (auto* l = qobject_cast<QVBoxLayout*>(layout())) l->insertWidget(0, lblTestType);
  TffWPQRTreeGeneral::InitLang();
}

void TffWPQRTreeGeneral::InitLang() {
  TffColDataTree::InitLang();
  if (lblTestType) lblTestType->setText(TextOr("Common", "Overview", "Overview"));
}

// ------------------------------------------------------------ additional page

TffWPQRTestsAdditionalPage::TffWPQRTestsAdditionalPage(QWidget* AParent) : TffAdditionalPageBase(AParent) {
  setObjectName(QStringLiteral("ffWPQRTestsAdditionaPage"));
}

}  // namespace morv
