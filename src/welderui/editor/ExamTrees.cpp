/*
 * Edits the test lists of a qualification as grids and fills such a list from templates. In both
 * matrix trees a double click runs ExtStepFocused, which hands the focused cell's value to
 * StepLookupValue. TffDefaultExamTree works on the list it gets from GetData: Accept turns each
 * row's "TypeC" text into an index with TestKind and copies the pair at that index from the
 * focused template. The order of kExamKindTexts therefore has to match the indexes used in FTests.
 * The trees' double-click handlers capture this, so the destructors clear them.
 */
#include "welderui/editor/ExamTrees.h"

#include <QAction>
#include <QHeaderView>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "controls/Dpi.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/Images.h"
#include "lang/Lingua.h"
#include "lang/LookupData.h"
#include "lang/LookupUtils.h"
#include "views/Look.h"
#include "welderui/editor/EditorIcons_p.h"

namespace morv {

namespace {

// The exam rows' kinds of test, as the rows of a new qualification name them.
const std::array<const char*, 7> kExamKindTexts = {
    "Sichtprüfung", "RT / UT", "MT / PT", "Kerb-/Zugprüfung", "Bruchprüfung", "Biegeprüfung",
    "Makroskop. Untersuchg.*",
};

// The value of the focused cell of a matrix tree stepped to the next entry
// of its list. An editor the double click opened goes first: it would store
// the old text back when it closes.
void ExtStepFocused(TffMatrixTreeBase* ATree) {
  if (ATree->Tree->IsEditing()) ATree->Tree->CancelEditNode();
  // Without a focused row a null goes down, which StepLookupValue answers with false. The result
  // is ignored: a cell that has no look-up list just stays as it is.
  PVirtualNode n = ATree->Tree->FocusedNode();
  qualieditor::StepLookupValue(n ? ATree->GetValue(n, ATree->Tree->FocusedColumn()) : nullptr);
}

}  // namespace

bool qualieditor::StepLookupValue(TValueData* AValue) {
  TMorvLookupRec info;
  if (!AValue || !TMorvLookupUtils::GetLookupInfo(AValue, info)) return false;
  const TLookupItem* list = LookupMan().GetItem(info.LookupItemName);
  if (!list) return false;
  const TLookupEntry* entry = list->GetEntry(AValue->GetS());
  const TLookupEntry* next = entry ? list->LookupEntryList().Next(entry) : nullptr;
  if (!next) return false;
  // The entry "&E" is stored as an empty text, not as those two characters; other entries are
  // stored as they stand.
  AValue->SetValue(next->Value == u"&E" ? QString() : next->Value);
  return true;
}

// ------------------------------------------------------------ type of test (ISO)

TffWelderQualiExamETree::TffWelderQualiExamETree(QWidget* AParent) : TffMatrixTreeRowData(AParent) {
  setObjectName(QStringLiteral("ffPropsExamETree"));
  Tree->OnDblClick = [this](QObject*) { ExtStepFocused(this); };
}

// Tree comes from the base class and outlives this destructor, so a handler left in place would
// hold a dangling this.
TffWelderQualiExamETree::~TffWelderQualiExamETree() { Tree->OnDblClick = nullptr; }

void TffWelderQualiExamETree::LoadData() {
  // The base goes first, since the loop below sets up the columns that are there after it.
  TffMatrixTreeRowData::LoadData();
  TmyVTreeHeader* header = Tree->Header();
  // Multiplying before dividing keeps the integer result exact enough: at 144 dpi this gives 200 *
  // 144 / 96 = 300, while 200 / 96 taken first would be cut to 2.
  const int width = 200 * GetCurrentFormPPI() / 96;
  for (int c = 0; c < header->Count(); ++c) {
    TmyVTreeColumn* column = header->Column(c);
    column->SetWidth(width);
    if (c > 0) column->SetAlignment(Qt::AlignCenter);
  }
}

// ------------------------------------------------------------ performed tests (ASME/AWS)

TffWelderQualiExamATree::TffWelderQualiExamATree(QWidget* AParent) : TffMatrixTreeRowData(AParent) {
  setObjectName(QStringLiteral("ffPropsExamATree"));
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setIconSize(QSize(16, 16));
  // The button height scales with the resolution, the extra 4 does not: at 120 dpi it is 22 * 120
  // / 96 = 27 (cut from 27.5) plus 4, so 31.
  ToolBar1->setFixedHeight(22 * GetCurrentFormPPI() / 96 + 4);
  acExamAAdd = ToolBar1->addAction(QStringLiteral("+"));
  acExamAAdd->setObjectName(QStringLiteral("acExamAAdd"));
  acExamADelete = ToolBar1->addAction(QStringLiteral("acDelete"));
  acExamADelete->setObjectName(QStringLiteral("acExamADelete"));
  connect(acExamAAdd, &QAction::triggered, this, [this] { acExamAAddExecute(); });
  connect(acExamADelete, &QAction::triggered, this, [this] { acExamADeleteExecute(); });
  // Index 0 places the tool bar above what the base class has already put into the layout.
  if (auto* l = qobject_cast<QVBoxLayout*>(layout())) l->insertWidget(0, ToolBar1);
  // rows of several lines, measured from the first column on
  Tree->SetMiscOptions(Tree->MiscOptions() + toVariableNodeHeight);
  FMeasureItemStartColumn = 0;
  // Multi-line is a property of the single node, so it is set as each node is initialised rather
  // than once for the tree.
  Tree->OnInitNode = [](TmyVTree* T, PVirtualNode, PVirtualNode N, TVirtualNodeInitStates&) {
    T->SetMultiLine(N, true);
  };
  Tree->OnDblClick = [this](QObject*) { ExtStepFocused(this); };
  // LoadData makes column 0 take the width the others leave, so dragging another column normally
  // resizes column 0 too. Listening to that column alone therefore covers those changes without
  // measuring the rows again for each column.
  connect(Tree->Header(), &QHeaderView::sectionResized, this, [this](int ALogical) {
    if (ALogical == 0) RemeasureRows();
  });
}

TffWelderQualiExamATree::~TffWelderQualiExamATree() {
  Tree->OnDblClick = nullptr;
  Tree->OnInitNode = nullptr;
}

// The order matters: row heights depend on how the name wraps, so RemeasureRows has to come after
// AdjustAutoSize has given column 0 its width.
void TffWelderQualiExamATree::LoadData() {
  TffMatrixTreeRowData::LoadData();
  TmyVTreeHeader* header = Tree->Header();
  header->SetOptions(header->Options() + hoAutoResize);
  header->SetAutoSizeIndex(0);
  header->AdjustAutoSize();
  RemeasureRows();
}

void TffWelderQualiExamATree::RemeasureRows() {
  // rows measured while the name's column was narrower keep their height
  // otherwise: a test with values stood many lines tall
  for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNext(n)) {
    // h goes in as the present height and is passed on for measuring; what it holds afterwards
    // becomes the row's height.
    int h = Tree->NodeHeight(n);
    TreeMeasureItem(n, h);
    Tree->SetNodeHeight(n, h);
  }
}

void TffWelderQualiExamATree::InitImages(IImages* AImages) {
  TffMatrixTreeRowData::InitImages(AImages);
  if (!AImages) return;
  qualieditor::SetActionImage(AImages, acExamAAdd, QStringLiteral("MenuIcon_symbol_add"));
  qualieditor::SetActionImage(AImages, acExamADelete, QStringLiteral("MenuIcon_symbol_remove"));
}

void TffWelderQualiExamATree::InitLang() {
  TffMatrixTreeRowData::InitLang();
  acExamAAdd->setText(Lingua().Text(QStringLiteral("Actions"), QStringLiteral("acNew")));
  acExamAAdd->setToolTip(acExamAAdd->text());
  acExamADelete->setText(Lingua().Text(QStringLiteral("Actions"), QStringLiteral("acDelete")));
  acExamADelete->setToolTip(acExamADelete->text());
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

// Null when there is no data or the data is no list, so callers have to test the result.
TItemList* TffWelderQualiExamATree::ExamList() const { return dynamic_cast<TItemList*>(GetData()); }

void TffWelderQualiExamATree::acExamAAddExecute() {
  TItemList* list = ExamList();
  if (!list) return;
  // A null from CreateNode ends the command before the list is touched.
  TBaseData* item = TListServices::CreateNode(QStringLiteral("ExamA"), list->MaItem());
  if (!item) return;
  if (TBaseData* focused = list->FocusedData())
    list->Insert(item, focused, true);
  else
    list->Add(item);
}

void TffWelderQualiExamATree::acExamADeleteExecute() {
  if (TItemList* list = ExamList()) list->Delete(list->FocusedData());
}

// ------------------------------------------------------------ default exams

TffDefaultExamTree::TExamDefData::TExamDefData() {
  // The starting pair for each kind is "-" for passed and "x" for demanded; a template then
  // overwrites only the kinds it covers.
  for (auto& pair : FTests) pair = {QStringLiteral("-"), QStringLiteral("x")};
}

const std::array<const char*, 7>& TffDefaultExamTree::KindTexts() { return kExamKindTexts; }

// "Durchstrahlungsprüfung" is a second name for index 1, whose own text is "RT / UT". The other
// texts have to match exactly, including the asterisk that ends the last one: "Biegeprüfung" gives
// 5, "biegeprüfung" falls through to 0.
int TffDefaultExamTree::TestKind(const QString& ATypeC) {
  if (ATypeC == u"Durchstrahlungsprüfung") return 1;
  for (int i = 0; i < static_cast<int>(kExamKindTexts.size()); ++i)
    if (ATypeC == QString::fromUtf8(kExamKindTexts[static_cast<size_t>(i)])) return i;
  return 0;
}

TffDefaultExamTree::TffDefaultExamTree(QWidget* AParent) : TffBaseTree(AParent) {
  setObjectName(QStringLiteral("ffDefaultExam"));
  btnOK = new QPushButton(QStringLiteral("<< Übernehmen        "), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setFlat(true);
  btnOK->setFixedHeight(22);
  if (auto* l = qobject_cast<QVBoxLayout*>(layout())) l->insertWidget(0, btnOK);
  connect(btnOK, &QPushButton::clicked, this, [this] { Accept(); });

  TMorvLook::InitTreeLook(Tree, {ltFullRow, ltEditable, ltExamDefault});
  Tree->Header()->ClearColumns();
  HH = std::make_unique<TMyVTreeHelper<TExamDefData>>(Tree, false);
  struct TPair {
    int Kind;
    const char* Passed;
  };
  struct TDef {
    const char* LangID;
    const char* Caption;
    TPair Second;
  };
  // Kind is an index into kExamKindTexts: 4 is "Bruchprüfung", 6 the macro examination, 1 "RT /
  // UT" and 5 "Biegeprüfung". Passed is the text written to the row, which for radiography is "RT"
  // instead of "ja".
  const TDef defs[] = {
      {"xlT_FractureTest", "Fracture Test", {4, "ja"}},
      {"xlT_MacroInspection", "MacroTest", {6, "ja"}},
      {"xlT_RT", "RT", {1, "RT"}},
      {"xlT_BendingTest", "BendingTest", {5, "ja"}},
  };
  for (const TDef& d : defs) {
    auto def = std::make_unique<TExamDefData>();
    def->CaptionLangID = QString::fromLatin1(d.LangID);
    def->Caption = QString::fromLatin1(d.Caption);
    // Each template also passes the visual test at index 0. The fracture template thus holds "ja"
    // and "-" at 0 and 4, and "-" and "x" at the other five.
    def->FTests[0] = {QStringLiteral("ja"), QStringLiteral("-")};
    def->FTests[static_cast<size_t>(d.Second.Kind)] = {QString::fromLatin1(d.Second.Passed), QStringLiteral("-")};
    // The tree gets the plain pointer before ownership moves to FExamDefDataList. Moving the
    // unique_ptr doesn't move the object, so the pointer stays valid as long as the list keeps it.
    HH->AddData(def.get());
    FExamDefDataList.push_back(std::move(def));
  }
  Tree->OnGetText = [this](TmyVTree*, PVirtualNode N, int, TVSTTextType, QString& S) {
    const TExamDefData* d = HH->Data(N);
    S = d ? d->Caption : QString();
  };
  Tree->OnDblClick = [this](QObject*) { Accept(); };
}

// The nodes refer to templates owned by this class, so they are cleared here, while HH and the
// templates still exist.
TffDefaultExamTree::~TffDefaultExamTree() {
  Tree->OnGetText = nullptr;
  Tree->OnDblClick = nullptr;
  Tree->Clear();
}

void TffDefaultExamTree::InitLang() {
  TffBaseTree::InitLang();
  for (const auto& d : FExamDefDataList) d->Caption = Lingua().Text(QStringLiteral("New"), d->CaptionLangID);
  btnOK->setText(QStringLiteral("<< ") + Lingua().Text(QStringLiteral("Actions"), QStringLiteral("acbAccept")));
  // Captions are fetched through OnGetText while painting, so a repaint is enough to show the new
  // language.
  Tree->viewport()->update();
}

TffDefaultExamTree::TExamDefData* TffDefaultExamTree::Template(int AIndex) const {
  return AIndex >= 0 && AIndex < TemplateCount() ? FExamDefDataList[static_cast<size_t>(AIndex)].get() : nullptr;
}

void TffDefaultExamTree::FocusTemplate(int AIndex) {
  if (PVirtualNode n = HH->Node(Template(AIndex))) HH->FocusNode(n, true);
}

void TffDefaultExamTree::Accept() {
  const TExamDefData* def = HH->Data(Tree->FocusedNode());
  auto* list = dynamic_cast<TItemList*>(GetData());
  if (!def || !list) return;
  // Each row is overwritten, including what was entered by hand before. With the macro template
  // focused, a "Biegeprüfung" row (index 5) gets "-" and "x", and the macro row (index 6) gets
  // "ja" and "-".
  for (int i = 0; i < list->Count(); ++i) {
    TBaseData* row = list->ItemData(i);
    const TValueData* type = row ? row->ValueD(QStringLiteral("TypeC")) : nullptr;
    // A row without a "TypeC" value yields an empty text, which TestKind maps to 0, so it is
    // filled like the visual test.
    const auto& pair = def->FTests[static_cast<size_t>(TestKind(type ? type->GetS() : QString()))];
    if (TValueData* passed = row ? row->ValueD(QStringLiteral("Passed")) : nullptr) passed->SetValue(pair.first);
    if (TValueData* demanded = row ? row->ValueD(QStringLiteral("Demanded")) : nullptr)
      demanded->SetValue(pair.second);
  }
}

}  // namespace morv
