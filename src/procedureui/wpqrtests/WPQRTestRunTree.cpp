#include "procedureui/wpqrtests/WPQRTestRunTree.h"

#include <QAction>
#include <QLocale>
#include <algorithm>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "controls/ImageList.h"
#include "controls/tree/VTreeHeader.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/Images.h"
#include "framework/Observer.h"
#include "framework/StringUtils.h"
#include "lang/dialogs/MorvDialogs.h"
#include "procedures/WPQRData.h"
#include "procedures/WPQRUtils.h"
#include "procedureui/UiTexts_p.h"
#include "procedureui/wpqrprint/WPQRPrintTests.h"
#include "procedureui/wpqrtests/WPQRTestForms.h"

namespace morv {

namespace {

using procui::TextOr;

QString WqrRead(const TBaseData* AData, const char* AName) {
  const TValueData* v = AData ? AData->ValueD(QString::fromLatin1(AName)) : nullptr;
  return v ? v->GetS() : QString();
}

// The row a value lies in: the "QTestRun" above it; none.
const TBaseData* WqrRowOf(const TValueData* AValue) {
  for (const TBaseData* d = AValue ? AValue->ParentDataD() : nullptr; d; d = d->ParentDataD())
    if (dynamic_cast<const TQTestRun*>(d)) return d;
  return nullptr;
}

const TQTestItem* WqrTestOf(const TBaseData* AData) {
  for (const TBaseData* d = AData; d; d = d->ParentDataD())
    if (auto* test = dynamic_cast<const TQTestItem*>(d)) return test;
  return nullptr;
}

}  // namespace

TffWPQRTestRunTree::TffWPQRTestRunTree(QWidget* AParent) : TffMatrixTreeRowData(AParent) {
  setObjectName(QStringLiteral("ffWPQRTestRunTree"));
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setIconSize(QSize(16, 16));
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  const auto add = [this](const char* AName, const char* ACaption) {
    QAction* a = ToolBar1->addAction(QString::fromUtf8(ACaption));
    a->setObjectName(QString::fromLatin1(AName));
    return a;
  };
  acRunTestNew = add("acRunTestNew", "Neue Zeile");
  acRunTestNewRequirement = add("acRunTestNewRequirement", "Neue Anforderung");
  acRunTestDelete = add("acRunTestDelete", "Löschen");
  acRunTestMoveUp = add("acRunTestMoveUp", "Up");
  acRunTestMoveDown = add("acRunTestMoveDown", "Down");
  connect(acRunTestNew, &QAction::triggered, this, [this] { acRunTestNewExecute(); });
  connect(acRunTestNewRequirement, &QAction::triggered, this, [this] { acRunTestNewRequirementExecute(); });
  connect(acRunTestDelete, &QAction::triggered, this, [this] { acRunTestDeleteExecute(); });
  connect(acRunTestMoveUp, &QAction::triggered, this, [this] { acRunTestMoveUpExecute(); });
  connect(acRunTestMoveDown, &QAction::triggered, this, [this] { acRunTestMoveDownExecute(); });
  if (auto* l = qobject_cast<QVBoxLayout*>(layout())) l->insertWidget(0, ToolBar1);
  // the test's own changes reach the tree through this observer
  FMainTestObserver = TObserver::Create([this](const QString&, TObject* AObj) { DoMainTestValueChanged(AObj); });
  // the commands follow the focused row
  Tree->OnFocusChanged = [this, inherited = Tree->OnFocusChanged](TmyVTree* ATree, PVirtualNode ANode, int AColumn) {
    if (inherited) inherited(ATree, ANode, AColumn);
    UpdateActions();
  };
  TffWPQRTestRunTree::InitLang();
  UpdateActions();
}

TffWPQRTestRunTree::~TffWPQRTestRunTree() { SetMainTest(nullptr); }

TQTestItem* TffWPQRTestRunTree::MainTest() const { return dynamic_cast<TQTestItem*>(FMainTest.get()); }
TItemList* TffWPQRTestRunTree::Runs() const { return dynamic_cast<TItemList*>(GetData()); }

void TffWPQRTestRunTree::SetMainTest(TQTestItem* ATest) {
  TBaseData* old = FMainTest.get();
  if (old == ATest) return;
  if (old) old->ObserverAbmelden(FMainTestObserver);
  FMainTest = ATest;
  if (ATest) ATest->ObserverAnmelden(FMainTestObserver);
}

void TffWPQRTestRunTree::SettingData(TBaseData* AData) {
  TffMatrixTreeRowData::SettingData(AData);
  SetMainTest(AData ? dynamic_cast<TQTestItem*>(AData->ParentDataD()) : nullptr);
  UpdateActions();
}

void TffWPQRTestRunTree::DoMainTestValueChanged(TObject* AObj) {
  auto* value = dynamic_cast<TValueData*>(AObj);
  if (!value) return;
  // the impact test's required mean and single value judge every result row again
  if (value->GetDataName() == u"RequiredMean" || value->GetDataName() == u"RequiredSingle") JudgeLater(nullptr);
  if (value->GetDataName() == u"QCTElements") {
    CalcGUIState();
    UpdateMatrixFilter();
    Tree->viewport()->update();
  } else if (value->GetDataName() == u"QTTRType") {
    UpdateMatrixCaption();
  }
}

// ------------------------------------------------------------ impossible and short values

QString TffWPQRTestRunTree::NegativeMeasureRefusal(const TValueData& AValue, const QString& AText) {
  if (AValue.VType().T() != TValueTypeEnum::vtFloat) return {};
  // a temperature may lie below zero
  if (AValue.GetDataName().contains(QLatin1String("Temp")) || AValue.AUnit().XUnit.contains(u'°')) return {};
  const QString typed = AText.trimmed();
  if (typed.size() < 2 || (typed.at(0) != u'-' && typed.at(0) != QChar(0x2212))) return {};
  if (!typed.at(1).isDigit() && typed.at(1) != QLocale().decimalPoint().at(0)) return {};
  return ReplacePlaceholders(
      TextOr("New", "xlT_msg_MeasuredBelowZero", "\"%s\": a measured value can't be below 0."), {AText});
}

QString TffWPQRTestRunTree::CellRefusal(PVirtualNode ANode, int AColumn, const TValueData& AValue,
                                        const QString& AText) const {
  if (QString refusal = NegativeMeasureRefusal(AValue, AText); !refusal.isEmpty()) return refusal;
  return TffMatrixTreeRowData::CellRefusal(ANode, AColumn, AValue, AText);
}

void TffWPQRTestRunTree::ValueChanged(TValueData* AValue) {
  TffMatrixTreeRowData::ValueChanged(AValue);
  const TBaseData* row = WqrRowOf(AValue);
  if (!row || AValue->GetDataName() == u"Remark" || AValue->GetDataName() == u"SpecimenNo") return;
  // a requirement changed: every result row; a result changed: its row
  JudgeLater(WqrRead(row, "QRunType") == u"Requirement" ? nullptr : row);
}

void TffWPQRTestRunTree::JudgeLater(const TBaseData* ARow) {
  if (ARow)
    FToJudge.emplace_back(const_cast<TBaseData*>(ARow));
  else
    FJudgeAll = true;
  if (FJudgeQueued) return;
  FJudgeQueued = true;
  // after the edit that changed the value is closed
  QTimer::singleShot(0, this, [this] { JudgeRows(); });
}

void TffWPQRTestRunTree::JudgeRows() {
  FJudgeQueued = false;
  std::vector<TBaseData*> rows;
  if (FJudgeAll) {
    if (TItemList* runs = Runs())
      for (int i = 0; i < runs->Count(); ++i) rows.push_back(runs->ItemData(i));
  } else {
    for (const TWeak<TBaseData>& row : FToJudge)
      if (TBaseData* r = row.get(); r && std::find(rows.begin(), rows.end(), r) == rows.end()) rows.push_back(r);
  }
  FToJudge.clear();
  FJudgeAll = false;
  QPointer<TffWPQRTestRunTree> alive(this);
  for (TBaseData* row : rows) {
    // the rows still of this tree (an answer may have closed it)
    if (!alive || !Runs() || Runs()->ItemIndex(row) < 0) return;
    Judge(row);
  }
}

void TffWPQRTestRunTree::Judge(TBaseData* ARow) {
  TValueData* result = ARow ? ARow->ValueD(QStringLiteral("Result")) : nullptr;
  if (!result || result->GetS() != u"vaAcceptable" || DocReadOnly()) return;
  const auto shortfalls = TWPQRClacUtils::ShortOfRequirement(ARow);
  if (shortfalls.empty()) return;
  QStringList named;
  for (const auto& s : shortfalls) {
    QString caption = s.Value;
    for (int c = 0; c < Tree->Header()->Count(); ++c)
      if (const auto* item = dynamic_cast<const TMatrixItem*>(Tree->Header()->Column(c)->FObj);
          item && item->GetDataName() == s.Value)
        caption = Tree->Header()->Column(c)->Text().simplified();
    named << caption + QStringLiteral(" ") + s.Result + (s.Greatest ? QStringLiteral(" > ") : QStringLiteral(" < ")) +
                 s.Required;
  }
  QString specimen = WqrRead(ARow, "SpecimenNo").trimmed();
  if (specimen.isEmpty()) specimen = QString::number(Runs()->ItemIndex(ARow) + 1);
  const QString question = ReplacePlaceholders(
      TextOr("New", "xlT_msg_ResultShortOfRequirement",
             "Specimen %s falls short of the requirement: %s.\r\rMark it \"%s\" all the same?"),
      {specimen, named.join(QStringLiteral(", ")), TextOr("New", "vaAcceptable", "Acceptable")});
  if (MorvMsgDlg(question, mtConfirmation, {mbYes, mbNo}) == mrYes) return;
  if (TValueData* again = ARow->ValueD(QStringLiteral("Result"))) again->SetValue(QStringLiteral("vaNotAcceptable"));
}

TBaseData* TffWPQRTestRunTree::FocusedRun() const {
  TItemList* runs = Runs();
  if (!runs) return nullptr;
  if (PVirtualNode node = Tree->FocusedNode())
    if (TBaseData* row = RowObject(node); row && runs->ItemIndex(row) >= 0) return row;
  TBaseData* focused = runs->FocusedData();
  return focused && runs->ItemIndex(focused) >= 0 ? focused : nullptr;
}

void TffWPQRTestRunTree::CommitEdit() {
  // a running edit belongs to its own row: it is stored before the rows change
  if (Tree->IsEditing()) Tree->EndEditNode();
}

TBaseData* TffWPQRTestRunTree::NewRun(const QString& ARunType) {
  TItemList* runs = Runs();
  if (!runs || !MainTest() || DocReadOnly()) return nullptr;
  CommitEdit();
  QString name = runs->ChildNodeName();
  if (name.isEmpty()) name = QStringLiteral("QTestRun");
  TBaseData* run = TListServices::CreateNode(name, runs->MaItem());
  if (!run) return nullptr;
  if (TValueData* type = run->ValueD(QStringLiteral("QRunType"))) type->SetValue(ARunType);
  if (TBaseData* focused = FocusedRun())
    runs->Insert(run, focused, true);
  else
    runs->Add(run);
  runs->SetFocusedData(run);
  if (PVirtualNode node = NodeOf(run)) Tree->SetFocusedNode(node);
  UpdateActions();
  return run;
}

TBaseData* TffWPQRTestRunTree::acRunTestNewExecute() { return NewRun(QStringLiteral("Result")); }

TBaseData* TffWPQRTestRunTree::acRunTestNewRequirementExecute() {
  if (!TWPQRUtils::TestCanRequirement(MainTest())) return nullptr;
  return NewRun(QStringLiteral("Requirement"));
}

void TffWPQRTestRunTree::acRunTestDeleteExecute() {
  TItemList* runs = Runs();
  if (!runs || DocReadOnly()) return;
  CommitEdit();
  TBaseData* focused = FocusedRun();
  if (!focused) return;
  runs->Delete(focused);
  UpdateActions();
}

void TffWPQRTestRunTree::acRunTestMoveUpExecute() {
  TItemList* runs = Runs();
  if (!runs || DocReadOnly()) return;
  CommitEdit();
  TBaseData* focused = FocusedRun();
  if (!focused || runs->ItemIndex(focused) <= 0) return;
  runs->MoveUp(focused);
  // the order of the rows is part of the record
  runs->SetModified(true);
  if (PVirtualNode node = NodeOf(focused)) Tree->SetFocusedNode(node);
  UpdateActions();
}

void TffWPQRTestRunTree::acRunTestMoveDownExecute() {
  TItemList* runs = Runs();
  if (!runs || DocReadOnly()) return;
  CommitEdit();
  TBaseData* focused = FocusedRun();
  if (!focused || runs->ItemIndex(focused) < 0 || runs->ItemIndex(focused) >= runs->Count() - 1) return;
  runs->MoveDown(focused);
  runs->SetModified(true);
  if (PVirtualNode node = NodeOf(focused)) Tree->SetFocusedNode(node);
  UpdateActions();
}

void TffWPQRTestRunTree::UpdateActions() {
  const TItemList* runs = Runs();
  const bool writable = runs && !DocReadOnly();
  const TBaseData* focused = FocusedRun();
  const int index = focused ? runs->ItemIndex(focused) : -1;
  acRunTestNew->setEnabled(writable && MainTest());
  acRunTestNewRequirement->setEnabled(writable && MainTest() && TWPQRUtils::TestCanRequirement(MainTest()));
  acRunTestDelete->setEnabled(writable && focused);
  acRunTestMoveUp->setEnabled(writable && index > 0);
  acRunTestMoveDown->setEnabled(writable && index >= 0 && index < runs->Count() - 1);
}

QColor TffWPQRTestRunTree::GetBackgroundColor(PVirtualNode ANode, int AColumn) const {
  const TBaseData* row = RowObject(ANode);
  if (row && WqrRead(row, "QRunType") == u"Requirement") return RequirementColor();
  return TffMatrixTreeRowData::GetBackgroundColor(ANode, AColumn);
}

QString TffWPQRTestRunTree::GetCellText(PVirtualNode ANode, int AColumn, bool AValueOnly, bool AHint) const {
  const QString text = TffMatrixTreeRowData::GetCellText(ANode, AColumn, AValueOnly, AHint);
  TmyVTreeColumn* col = Tree->Header()->Column(AColumn);
  const auto* item = col ? dynamic_cast<const TMatrixItem*>(col->FObj) : nullptr;
  if (!item || item->GetDataName() != u"QRunType" || text.isEmpty()) return text;
  const QByteArray id = "vaRun" + text.toLatin1();
  return TextOr("New", id.constData(), qPrintable(text));
}

void TffWPQRTestRunTree::UpdateMatrixFilter() {
  TffMatrixTreeRowData::UpdateMatrixFilter();
  const TQTestItem* test = MainTest();
  if (!test || WqrRead(test, "QTestType") != u"Chemical") return;
  const QStringList listed =
      TMorvWPRPrinterWPQRTests::ChemicalElements(WqrRead(test->DatabyName(QStringLiteral("QTestDataA")), "QCTElements"));
  if (listed.isEmpty()) return;
  static const QStringList elements{"C",  "Si", "Mn", "P", "S", "Cr", "Ni", "Mo", "Cu",
                                    "V",  "Nb", "Ti", "Al", "N", "W", "Co", "CEV"};
  TmyVTreeHeader* h = Tree->Header();
  for (int c = 0; c < h->Count(); ++c) {
    TmyVTreeColumn* col = h->Column(c);
    const auto* item = col ? dynamic_cast<const TMatrixItem*>(col->FObj) : nullptr;
    const QString name = item ? item->GetDataName() : QString();
    if (!elements.contains(name) || listed.contains(name, Qt::CaseInsensitive)) continue;
    col->SetOptions(col->Options().Set(coVisible, false));
  }
}

QString TffWPQRTestRunTree::LookupFilterOf(const TValueData* AValue) {
  if (!AValue) return {};
  const QString name = AValue->GetDataName();
  if (name != u"QTestNorm" && name != u"QFigRef" && name != u"QAccCriteria") return {};
  const TQTestItem* test = WqrTestOf(AValue);
  const TBaseData* row = WqrRowOf(AValue);
  const QString type = WqrRead(test, "QTestType");
  if (!row || type.isEmpty()) return {};
  if (type == u"NoneDes") {
    const QString method = WqrRead(row, "QNTTestType");
    for (const char* m : {"VT", "PT", "MT", "RT", "UT"})
      if (method == QLatin1String(m)) return QStringLiteral("N") + method;
    return {};
  }
  if (type == u"Other") {
    const QString what = WqrRead(row, "QOTName");
    if (what == u"vaFerriteNo" || what == u"vaDeltaFerrite") return QStringLiteral("Other.DFC");
  }
  return {};
}

QString TffWPQRTestRunTree::CriteriaFilterOf(const TValueData* AValue) {
  if (!AValue || AValue->GetDataName() != u"QAccCriteria") return {};
  const TQTestItem* test = WqrTestOf(AValue);
  if (!test) return {};
  if (WqrRead(test, "QTestType") == u"NoneDes") {
    // a method chosen narrows to its criteria; without one, those of every method
    const QString method = LookupFilterOf(AValue);
    return method.isEmpty() ? QStringLiteral("NT") : method;
  }
  return TWPQRUtils::TestToShortType(test);
}

void TffWPQRTestRunTree::FilterLookup(TValueData* AValue, TMatrixItem* AItem, const QString& AEA) {
  TffMatrixTreeRowData::FilterLookup(AValue, AItem, AEA);
  if (WPQRFilterFigures(this, AValue)) return;
  if (const QString criteria = CriteriaFilterOf(AValue); !criteria.isEmpty()) {
    WPQRFilterCriteria(this, criteria);
    return;
  }
  const QString filter = LookupFilterOf(AValue);
  if (!filter.isEmpty()) WPQRFilterTestNorms(this, filter);
}

void TffWPQRTestRunTree::InitLang() {
  TffMatrixTreeRowData::InitLang();
  if (!acRunTestNew) return;
  const struct {
    QAction* Action;
    const char* Id;
    const char* Fallback;
  } texts[] = {{acRunTestNew, "xlT_RunTestNew", "New row"},
               {acRunTestNewRequirement, "xlT_RunTestNewRequirement", "New requirement"},
               {acRunTestDelete, "xlT_RunTestDelete", "Delete"},
               {acRunTestMoveUp, "xlT_RunTestMoveUp", "Up"},
               {acRunTestMoveDown, "xlT_RunTestMoveDown", "Down"}};
  for (const auto& t : texts) {
    t.Action->setText(TextOr("New", t.Id, t.Fallback));
    t.Action->setToolTip(t.Action->text());
  }
}

void TffWPQRTestRunTree::InitImages(IImages* AImages) {
  TffMatrixTreeRowData::InitImages(AImages);
  if (!AImages) return;
  // the row tool bar shows the commands' small pictures beside their captions
  const TmyImageList* small = AImages->WorkImageList(TImageListType::ltSmall, true);
  const struct {
    QAction* Action;
    const char* Image;
  } images[] = {{acRunTestNew, "MenuIcon_symbol_add"},
                {acRunTestNewRequirement, "MenuIcon_symbol_add_grapfruit"},
                {acRunTestDelete, "MenuIcon_symbol_remove"},
                {acRunTestMoveUp, "MenuIcon_arrow_up"},
                {acRunTestMoveDown, "MenuIcon_arrow_down"}};
  for (const auto& i : images) {
    const int index = AImages->GetImageIndex(TImageListType::ltSmall, QString::fromLatin1(i.Image));
    i.Action->setIcon(small && small->ValidIndex(index) ? small->Icon(index) : QIcon());
  }
}

}  // namespace morv
