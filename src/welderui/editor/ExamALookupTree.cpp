/*
 * Shows the examination catalogue as a lookup tree and adds the chosen entry to the list the form
 * was given as its data. SettingData finds the joint type value in the qualification's "T" scope
 * and observes it, so that a change there reloads the rows. Each reload ends with RunFilter, which
 * hides rows that do not fit instead of removing them. SendExamA, reached from the toolbar or by a
 * double click, builds a new node from the focused row, asks for further values where the type
 * needs them and hands the node to the list.
 */
#include "welderui/editor/ExamALookupTree.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

#include "data/node/DataUtils.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/Images.h"
#include "framework/Observer.h"
#include "lang/ExamA.h"
#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/texts/Texte.h"
#include "views/Look.h"
#include "welderui/editor/EditorIcons_p.h"
#include "welderui/editor/ExamAValuesDlg.h"
#include "welders/WelderData.h"

namespace morv {

namespace {

// LoadHeader stores these keys in the descriptors and CellText compares against them, so both must
// use the same constants.
const QString kLkpTitle = QStringLiteral("Title");
const QString kLkpAccCriteria = QStringLiteral("AccCriteria");
const QString kLkpRemark = QStringLiteral("Remark");

// Whether the joint type AJoint (empty: any) is one of the types' list.
bool LkpFitsJoint(const QString& AWeldTypes, const QString& AJoint) {
  // Case and surrounding blanks do not matter: the list "a, B" fits the joint "b". An empty list
  // fits no joint once one is set, since its single empty part matches nothing.
  if (AJoint.isEmpty()) return true;
  for (const QString& t : AWeldTypes.split(QLatin1Char(',')))
    if (t.trimmed().compare(AJoint, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

TffWelderQualiExamALookupTree::TffWelderQualiExamALookupTree(QWidget* AParent) : TffBaseTree(AParent) {
  setObjectName(QStringLiteral("ffLookupExamTree"));
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setIconSize(QSize(16, 16));
  acSendExamA = ToolBar1->addAction(QStringLiteral("^"));
  acSendExamA->setObjectName(QStringLiteral("acSendExamA"));
  ToolBar1->addSeparator();
  acFilterOnOff = ToolBar1->addAction(QStringLiteral("*"));
  acFilterOnOff->setObjectName(QStringLiteral("acFilterOnOff"));
  acFilterOnOff->setCheckable(true);
  // Checked before the toggled signal is connected, so SetFiltered does not run here, where HH
  // does not exist yet.
  acFilterOnOff->setChecked(true);
  if (auto* l = qobject_cast<QVBoxLayout*>(layout())) l->insertWidget(0, ToolBar1);
  connect(acSendExamA, &QAction::triggered, this, [this] { SendExamA(); });
  connect(acFilterOnOff, &QAction::toggled, this, [this](bool AOn) { SetFiltered(AOn); });

  TMorvLook::InitTreeLook(Tree, {ltRowData});
  Tree->Header()->SetHeight(24);
  HH = std::make_unique<TMyVTreeHelper<TLU_ExamAItem>>(Tree, false);
  Tree->OnGetText = [this](TmyVTree*, PVirtualNode N, int C, TVSTTextType, QString& S) {
    const TMyVTreeDataDescr* d = Tree->DDR().byColumnIndex(C);
    S = d ? CellText(HH->Data(N), d->DataName) : QString();
  };
  Tree->OnDblClick = [this](QObject*) { SendExamA(); };

  FJointtype3Observer = new TObserverUpdater(this);
  // The arguments are not needed, because the filter at the end of LoadRows reads the joint type
  // from the observed value itself.
  FJointtype3Observer->SetOnUpdateVal([this](const QString&, TObject*) { LoadRows(); });
}

TffWelderQualiExamALookupTree::~TffWelderQualiExamALookupTree() {
  // Signs off from the value while the observer still exists. The tree's handlers capture this
  // form and are removed before its members are destroyed.
  Observe(nullptr);
  Tree->OnGetText = nullptr;
  Tree->OnDblClick = nullptr;
  Tree->Clear();
}

void TffWelderQualiExamALookupTree::InitImages(IImages* AImages) {
  TffBaseTree::InitImages(AImages);
  if (!AImages) return;
  qualieditor::SetActionImage(AImages, acSendExamA, QStringLiteral("MenuIcon_arrow_up"));
  qualieditor::SetActionImage(AImages, acFilterOnOff, QStringLiteral("MenuIcon_magic"));
}

void TffWelderQualiExamALookupTree::InitLang() {
  TffBaseTree::InitLang();
  acSendExamA->setToolTip(Lingua().Text(QStringLiteral("Actions"), QStringLiteral("acbAccept")));
  acFilterOnOff->setToolTip(Lingua().TextN(QStringLiteral("xlT_ExamAFilter")));
  // Without data there is no header to translate yet; SettingData builds it when data arrives.
  if (GetData()) LoadHeader();
}

TItemList* TffWelderQualiExamALookupTree::ExamList() const { return dynamic_cast<TItemList*>(GetData()); }

TValueData* TffWelderQualiExamALookupTree::ObservedJointType() const { return FJointtype3Value.get(); }

void TffWelderQualiExamALookupTree::Observe(TValueData* AValue) {
  // Setting the same value again must not register the observer twice.
  if (AValue == FJointtype3Value.get()) return;
  // The reference is weak: a value that has been destroyed meanwhile gives null, and there is
  // nothing to sign off from.
  if (TValueData* old = FJointtype3Value.get()) old->ObserverAbmelden(FJointtype3Observer->Observer());
  FJointtype3Value = TWeak<TValueData>(AValue);
  if (AValue) AValue->ObserverAnmelden(FJointtype3Observer->Observer());
}

void TffWelderQualiExamALookupTree::SettingData(TBaseData* AData) {
  TffBaseTree::SettingData(AData);
  // Stays null if a step of the search fails, for example when the data has no qualification above
  // it. RunFilter then treats the joint type as empty and filters by norm only.
  TValueData* joint = nullptr;
  if (auto* quali = dynamic_cast<TWeldQuali*>(TMorvDataUtils::GetParent(AData, QStringLiteral("Qualification"))))
    if (TWeldQualiScopeList* scopes = quali->GetWQScopes())
      if (TWeldQualiScope* test = scopes->byType(QStringLiteral("T")))
        joint = test->ValueNoL(QStringLiteral("wqsJointtype3"));
  // Comes before LoadRows, whose filter reads the observed value. Without data nothing is observed
  // and LoadRows leaves the tree empty.
  Observe(AData ? joint : nullptr);
  if (AData) LoadHeader();
  LoadRows();
}

void TffWelderQualiExamALookupTree::LoadHeader() {
  TMyVTreeDataDescriptor& ddr = Tree->DDR();
  ddr.Clear();
  const QString section = QStringLiteral("New");
  ddr.Add(kLkpTitle, Lingua().Text(section, QStringLiteral("wqF_TypeOfTest")), 500);
  ddr.Add(kLkpAccCriteria, Lingua().Text(section, QStringLiteral("wqF_AccCriteria")), 150);
  ddr.Add(kLkpRemark, Lingua().Text(section, QStringLiteral("wqF_ExamARemark")), 200);
  for (int i = 0; i < ddr.Count(); ++i) ddr[i]->Visible = true;
  Tree->InitHeaderColsByDDR(GetCurrentFormPPI());
}

void TffWelderQualiExamALookupTree::ExecuteTask(const QString& TaskName, const QStringList&) {
  if (TaskName == u"ReloadData") LoadRows();
}

void TffWelderQualiExamALookupTree::LoadRows() {
  // Remembers the catalogue entry and not the node, since Clear removes the nodes while the
  // entries stay in the catalogue.
  TLU_ExamAItem* focused = HH->Data(Tree->FocusedNode());
  Tree->BeginUpdate();
  Tree->Clear();
  if (GetData())
    for (const auto& item : ExamAData().Items()) HH->AddData(item.get());
  Tree->EndUpdate();
  RunFilter();
  // Runs after the filter, so the focus returns only to a row that is still visible.
  if (PVirtualNode n = HH->Node(focused); n && Tree->IsVisible(n)) HH->FocusNode(n, true);
}

void TffWelderQualiExamALookupTree::RunFilter() {
  TBaseData* data = GetData();
  const QString norm = data ? data->GetWorldNorm() : QString();
  const TValueData* joint = FJointtype3Value.get();
  const QString jointText = joint ? joint->GetS() : QString();
  Tree->BeginUpdate();
  for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNext(n)) {
    const TLU_ExamAItem* item = HH->Data(n);
    bool shown = item != nullptr;
    // With the filter on, a row must fit both norm and joint type. An entry without a norm fits
    // everywhere; otherwise its text must contain the data's norm, so "EA" fits "E" and "A" but
    // not "W". Data without a norm shows only entries that have none.
    if (shown && FFiltered)
      shown = (item->WorldNorm.isEmpty() || (!norm.isEmpty() && item->WorldNorm.contains(norm))) &&
              LkpFitsJoint(item->WeldTypes, jointText);
    Tree->SetVisible(n, shown);
  }
  Tree->EndUpdate();
}

void TffWelderQualiExamALookupTree::SetFiltered(bool AValue) {
  // When the button differs, setChecked emits toggled, which calls this method again. That inner
  // call changes FFiltered and runs the filter, and the outer one then returns at the next test.
  if (acFilterOnOff->isChecked() != AValue) acFilterOnOff->setChecked(AValue);
  if (FFiltered == AValue) return;
  FFiltered = AValue;
  RunFilter();
}

QString TffWelderQualiExamALookupTree::CellText(const TLU_ExamAItem* AItem, const QString& AColumn) const {
  if (!AItem) return {};
  if (AColumn == kLkpAccCriteria) return AItem->AccCriteria;
  if (AColumn == kLkpRemark) return SeeReferenceText(AItem->Remark, QStringLiteral("xx"));
  if (AColumn != kLkpTitle) return {};
  const QString& type = AItem->TypeOfTest;
  const QString title = Lingua().GuiDataText(QStringLiteral("New"), QStringLiteral("xl_ExamA_LUV"), type,
                                             QStringLiteral("A"));
  // These titles have a place for values that a catalogue row does not have, so it is filled with
  // the text for empty values. The macro types below work the same way.
  if (type == u"vaExamA_fracture1" || type == u"vaExamA_fracture2")
    return FillTextPlaces(title, {Lingua().TextN(QStringLiteral("xlT_ExamA_fractureValuesEmpty"))});
  if (type == u"vaExamA_macro1" || type == u"vaExamA_macro2")
    return FillTextPlaces(title, {Lingua().TextN(QStringLiteral("xlT_ExamA_macroValuesEmpty"))});
  return title;
}

QStringList TffWelderQualiExamALookupTree::ShownTypes() const {
  QStringList types;
  for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNext(n))
    if (Tree->IsVisible(n))
      if (const TLU_ExamAItem* item = HH->Data(n)) types << item->TypeOfTest;
  return types;
}

// Considers visible rows only. If the type is missing or filtered out, the focus stays where it is
// and the result is false.
bool TffWelderQualiExamALookupTree::FocusType(const QString& ATypeOfTest) {
  for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNext(n))
    if (const TLU_ExamAItem* item = HH->Data(n); item && item->TypeOfTest == ATypeOfTest && Tree->IsVisible(n)) {
      HH->FocusNode(n, true);
      return true;
    }
  return false;
}

void TffWelderQualiExamALookupTree::SendExamA() {
  const TLU_ExamAItem* type = HH->Data(Tree->FocusedNode());
  TItemList* list = ExamList();
  if (!type || !list) return;
  // The node stays owned here until it is added, so the early returns below delete it.
  std::unique_ptr<TBaseData> exam(TListServices::CreateNode(QStringLiteral("ExamA"), list->MaItem()));
  if (!exam) return;
  // the catalogue's own remark: the list and the printouts say it in their languages
  const QString remark = type->Remark.trimmed();
  const std::pair<const char*, const QString*> values[] = {
      {"TypeOfTest", &type->TypeOfTest}, {"AccCriteria", &type->AccCriteria}, {"Remark", &remark}};
  // A field the new node does not offer is skipped.
  for (const auto& [name, text] : values)
    if (TValueData* v = exam->ValueD(QString::fromLatin1(name))) v->SetValue(*text);
  const QString& kind = type->TypeOfTest;
  if (TffExamAValuesDlg01::AsksValues(kind)) {
    TWeak<TObject> self(this);
    TffExamAValuesDlg01::Execute1(exam.get());
    // the window may have gone with its editor while the dialog ran
    if (!self) return;
  }
  // Releases the node to the list only now, when its values have been set.
  list->Add(exam.release());
}

}  // namespace morv
