#include "procedureui/wpqr/WPQRListe.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "controls/CaptionBar.h"
#include "controls/ToggleSwitch.h"
#include "data/catalogue/Matrix.h"
#include "data/io/IndexFiles.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/ActionPool.h"
#include "framework/Environment.h"
#include "framework/Settings.h"
#include "framework/StringUtils.h"
#include "lang/filters/FilterB.h"
#include "procedures/WPQRData.h"
#include "procedureui/UiTexts_p.h"
#include "procedureui/wps/editor/DocWindowParts.h"
#include "procedureui/wps/page/WPSListLoader.h"
#include "views/AppData.h"
#include "views/Globals.h"
#include "views/Hooks.h"
#include "views/Look.h"
#include "views/ViewStates.h"
#include "views/filter/TreeFilter2.h"

namespace morv {

namespace {

using procui::TextOr;

const QString kWPQRListMatrix = QStringLiteral("WPQR2File");

TMatrixItem* WPQRListMatrixRoot() {
  TMatrix* m = MatrixList().GetMatrix(kWPQRListMatrix);
  return m ? m->Root() : nullptr;
}

bool WPQRRowFiltered(const TBaseData* ARow) {
  const TValueData* v = ARow ? ARow->ValueD(QStringLiteral("Filtered")) : nullptr;
  return v && v->GetAsBoolean();
}

// A row read by the scan passes the WPQR list filter before it is shown.
void FilterWPQRRow(TBaseData* ARow) {
  TLyraFilterItemRefs refs;
  for (const auto& item : WPQRListFilter()) refs.push_back(item.get());
  TMorvDataFilterWorker::DoFilter(ARow, refs);
  if (TValueData* visible = ARow->ValueD(QStringLiteral("Visible")))
    visible->SetSilent(WPQRRowFiltered(ARow) ? QStringLiteral("False") : QStringLiteral("True"));
}

QAction* WPQRCommand(IActionPool* AEnvPool, const char* AName) {
  const QString name = QString::fromLatin1(AName);
  QAction* a = AEnvPool ? AEnvPool->GetAction(name) : nullptr;
  return a ? a : ActionPool().GetAction(name);
}

}  // namespace

// ------------------------------------------------------------ tree

TffWPQRFilesTree::TffWPQRFilesTree(QWidget* AParent) : TffWPSTableTree(AParent) {
  setObjectName(QStringLiteral("ffWPQRFilesTree"));
  NormValueName = QStringLiteral("EA");
  StateValueName = QStringLiteral("State");
  DefaultSortColumn = 1;
  TMorvLook::InitTreeLook(Tree, TMorvTreeLookTypes{ltRowData, ltFullRow, ltAutoSort, ltWPQR});
}

TItemList* TffWPQRFilesTree::GetWPQRFiles() const { return dynamic_cast<TItemList*>(FFiles.get()); }

void TffWPQRFilesTree::SetWPQRFiles(TItemList* AData) { FFiles = AData; }

QList<TObject*> TffWPQRFilesTree::GetDataList() const {
  QList<TObject*> rows;
  for (TBaseData* row : ListData()) rows << row;
  return rows;
}

void TffWPQRFilesTree::UpdateDataFilter() {
  auto* list = dynamic_cast<TItemList*>(GetData());
  if (!list) return;
  // a focused row the filter hides is no longer the list's focused row
  if (TBaseData* focused = list->FocusedData(); focused && RowFiltered(focused)) {
    Tree->SetFocusedNode(nullptr);
    list->SetFocusedData(nullptr);
  }
  ApplyFiltered();
}

bool TffWPQRFilesTree::RowFiltered(const TBaseData* ARow) const {
  if (TffWPSTableTree::RowFiltered(ARow)) return true;
  if (FSearch.isEmpty()) return false;
  const PVirtualNode n = NodeOf(ARow);
  if (!n) return false;
  for (int c = 0; c < Tree->Header()->Count(); ++c)
    if (GetCellText(n, c, false, false).contains(FSearch, Qt::CaseInsensitive)) return false;
  return true;
}

void TffWPQRFilesTree::SetSearchText(const QString& AText) {
  const QString text = AText.trimmed();
  if (text == FSearch) return;
  FSearch = text;
  UpdateDataFilter();
}

void TffWPQRFilesTree::MainDataAdded(TBaseData* AData) {
  TffWPSTableTree::MainDataAdded(AData);
  UpdateDataFilter();
}

void TffWPQRFilesTree::DoObserverUpdateObj(const QString& ANotice, TObject* AObj) {
  if (ANotice == u"&ObsFilterChanged") {
    TffMatrixTreeRowData::DoObserverUpdateObj(ANotice, AObj);
    UpdateDataFilter();
    return;
  }
  TffWPSTableTree::DoObserverUpdateObj(ANotice, AObj);
}

void TffWPQRFilesTree::TreeDblClick() {
  TqorEnvironment* env = GetEnvironment();
  QAction* open = WPQRCommand(env ? env->GetActionPool() : nullptr, "acWPQROpen");
  if (open && open->isEnabled()) open->trigger();
}

// ------------------------------------------------------------ filter panel

TffPropsWPQRListFilter::TffPropsWPQRListFilter(QWidget* AParent) : TffBase(AParent) {
  setObjectName(QStringLiteral("ffWPQRPropsFilter"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(8);
  pnlActive = new QLabel(this);
  pnlActive->setObjectName(QStringLiteral("pnlActive"));
  pnlActive->setStyleSheet(QStringLiteral("#pnlActive { font-weight: bold; padding: 4px; background: #E6EBF2; }"));
  layout->addWidget(pnlActive);
  const auto toggle = [&](const char* AName) {
    auto* sw = new TzeqToggleSwitch(this);
    sw->setObjectName(QString::fromLatin1(AName));
    sw->setChecked(true);
    layout->addWidget(sw);
    connect(sw, &QAbstractButton::clicked, this, [this] { UpdateFilter(); });
    return sw;
  };
  swWPQRComplete = toggle("swWPQRComplete");
  swWPQRinProgress = toggle("swWPQRinProgress");
  layout->addStretch(1);
  TffPropsWPQRListFilter::InitLang();
}

void TffPropsWPQRListFilter::InitLang() {
  TffBase::InitLang();
  pnlActive->setText(TextOr("New", "xlT_State", "State"));
  swWPQRComplete->SetCaptionOnOff(TextOr("New", "xlT_Completed", "Completed"));
  swWPQRinProgress->SetCaptionOnOff(TextOr("New", "xlT_InProgress", "In progress"));
}

void TffPropsWPQRListFilter::AfterSetData() {
  TffBase::AfterSetData();
  if (GetData()) UpdateFilter();
}

void TffPropsWPQRListFilter::FillFilterData() {
  TWPQRListFilter& filter = WPQRListFilter();
  const QString state = QStringLiteral("State");
  const TMorvFilterOptions options{TMorvFilterOption::foFull, TMorvFilterOption::foMulti};
  filter.RemoveFilterItemsByName(state);
  const QString none = QStringLiteral("NoValue");
  filter.SetFilterValue(QString(), state, options, swWPQRComplete->isChecked() ? QStringLiteral("vaCompleted") : none);
  filter.SetFilterValue(QString(), state, options,
                        swWPQRinProgress->isChecked() ? QStringLiteral("vaInprogress") : none);
}

void TffPropsWPQRListFilter::UpdateFilter() {
  FillFilterData();
  if (TBaseData* list = GetData()) WPQRListFilter().Execute(list);
}

// ------------------------------------------------------------ list page

TffWPQRListe::TffWPQRListe(QWidget* AParent) : TffPropsBase(AParent) {
  setObjectName(QStringLiteral("ffWPQRListe"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  QWidget* bar = TMorvLook::NewCommandBar(this, "pnlButtons");
  auto* barLayout = static_cast<QBoxLayout*>(bar->layout());
  const auto button = [&](const char* AName, const char* ACaption) {
    QToolButton* b = AddDocCommandButton(bar, barLayout, AName);
    b->setText(QString::fromUtf8(ACaption));
    return b;
  };
  btnWPQRNew = button("btnWPQRNew", "New");
  btnWPQROpen = button("btnWPQROpen", "Open");
  btnWPQRCopy = button("btnWPQRCopy", "Copy");
  btnWPQRDelete = button("btnWPQRDelete", "Delete");
  btnWPQRPrint = button("btnWPQRPrint", "Print");
  barLayout->addStretch(1);
  layout->addWidget(bar);

  Splitter = new QSplitter(Qt::Horizontal, this);
  Splitter->setObjectName(QStringLiteral("Splitter"));
  Splitter->setChildrenCollapsible(false);
  pnlListe = new QWidget(Splitter);
  pnlListe->setObjectName(QStringLiteral("pnlListe"));
  auto* listLayout = new QVBoxLayout(pnlListe);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->setSpacing(0);
  auto* normRow = new QWidget(pnlListe);
  normRow->setFixedHeight(33);
  auto* normLayout = new QHBoxLayout(normRow);
  normLayout->setContentsMargins(0, 0, 6, 0);
  CaptBar = new TmyCaptionBar(normRow);
  CaptBar->setObjectName(QStringLiteral("CaptBar"));
  CaptBar->SetCaptionWidth(80);
  TMorvControlConfigurator::ConfigWorldNormCapBar(CaptBar, QStringLiteral("Q"));
  normLayout->addWidget(CaptBar, 1);
  eSearch = new TFilterEdit(normRow);
  eSearch->setObjectName(QStringLiteral("eSearch"));
  eSearch->setMinimumWidth(220);
  normLayout->addWidget(eSearch);
  connect(eSearch, &QLineEdit::textChanged, this, [this](const QString& AText) {
    if (FTree) FTree->SetSearchText(AText);
  });
  connect(eSearch, &TFilterEdit::RightButtonClick, this, [](TFilterEdit* AEdit) { AEdit->clear(); });
  lblScan = new QLabel(normRow);
  lblScan->setObjectName(QStringLiteral("lblScan"));
  normLayout->addWidget(lblScan);
  listLayout->addWidget(normRow);
  connect(CaptBar, &TmyCaptionBar::OnFocusedChanged, this,
          [this](TmyCaptionBar*, TmyCaptionBarItem* AItem) { CaptBarFocusedChanged(AItem); });

  pnlProps = new QWidget(Splitter);
  pnlProps->setObjectName(QStringLiteral("pnlProps"));
  pnlProps->setMinimumWidth(50);
  auto* propsLayout = new QVBoxLayout(pnlProps);
  propsLayout->setContentsMargins(0, 0, 0, 0);
  PageProps = new QTabWidget(pnlProps);
  PageProps->setObjectName(QStringLiteral("PageProps"));
  PageProps->setDocumentMode(true);
  tabPropsFilter = new QWidget(PageProps);
  tabPropsFilter->setObjectName(QStringLiteral("tabPropsFilter"));
  auto* filterLayout = new QVBoxLayout(tabPropsFilter);
  filterLayout->setContentsMargins(0, 0, 0, 0);
  PageProps->addTab(tabPropsFilter, QStringLiteral("Filter"));
  propsLayout->addWidget(PageProps);
  Splitter->addWidget(pnlListe);
  Splitter->addWidget(pnlProps);
  Splitter->setStretchFactor(0, 1);
  Splitter->setStretchFactor(1, 0);
  Splitter->setSizes({900, 250});
  layout->addWidget(Splitter, 1);

  FLoader = new TWPSListLoader(this);
  FLoader->SetFolder(WPQRFolder());
  // slices of 20 ms: with the tree's painting after each, the screen answers
  // well within 50 ms while the folder is read
  FLoader->SetSliceMs(20);
  connect(FLoader, &TWPSListLoader::Progress, this, &TffWPQRListe::ScanProgress);
  // the scan's rows pass the filter as they are read and show a slice at a time
  connect(FLoader, &TWPSListLoader::RowRead, this, [](TBaseData* ARow) { FilterWPQRRow(ARow); });
  connect(FLoader, &TWPSListLoader::RowsAdded, this, [this](const QList<TBaseData*>& ARows) {
    if (FTree && FTree->GetData() == FList.get()) FTree->AddRows(ARows);
  });
  connect(FLoader, &TWPSListLoader::RowsRemoving, this, [this](const QList<TBaseData*>& ARows) {
    if (FTree && FTree->GetData() == FList.get()) FTree->RemoveRows(ARows);
  });
  connect(FLoader, &TWPSListLoader::RowsChanged, this, [this](const QList<TBaseData*>& ARows) {
    if (FTree && FTree->GetData() == FList.get()) FTree->RowsChanged(ARows);
  });
  connect(FLoader, &TWPSListLoader::Finished, this, [this](bool) { lblScan->clear(); });
}

TffWPQRListe::~TffWPQRListe() {
  // the tree outlives this body (it is a child): it no longer calls back
  if (FTree) FTree->OnFocusChanged = nullptr;
}

void TffWPQRListe::AfterInitEnvironment() {
  TffPropsBase::AfterInitEnvironment();
  TqorEnvironment* env = GetEnvironment();
  if (!env || FTree) return;
  // the widths the user gave the columns, before the columns are built
  TWPSTable::ReadSettings(ColumnSettings(), kWPQRListMatrix);
  FTree = dynamic_cast<TffWPQRFilesTree*>(env->GetOrCreateObj(QStringLiteral("ffWPQRFilesTree")));
  if (FTree) {
    FTree->setParent(pnlListe, Qt::Widget);
    static_cast<QVBoxLayout*>(pnlListe->layout())->addWidget(FTree, 1);
    FTree->LoadMatrix(WPQRListMatrixRoot(), QStringLiteral("E"));
    FTree->show();
    // open, copy and delete follow the focused row
    FTree->OnFocusChanged = [this](QObject*) { UpdateCommands(); };
  }
  FFilter = dynamic_cast<TffPropsWPQRListFilter*>(env->CreateObj(QStringLiteral("ffWPQRPropsFilter"), this));
  if (FFilter) {
    FFilter->setParent(tabPropsFilter, Qt::Widget);
    tabPropsFilter->layout()->addWidget(FFilter);
    FFilter->show();
  }
}

void TffWPQRListe::LoadList(TBaseData* AList) {
  FList = AList;
  // the tree lets go of the list while the index fills it, then shows it whole
  if (FTree) FTree->SetData(nullptr);
  FLoader->Start(AList);
  if (FTree) {
    FTree->SetData(AList);
    FTree->AfterSetData();
  }
  if (FFilter) {
    FFilter->SetData(AList);
    FFilter->AfterSetData();
  }
}

bool TffWPQRListe::SaveIndex() {
  TBaseData* list = FList.get();
  if (!list) return false;
  if (FLoader->isScanning()) FLoader->Finish();
  try {
    return TMorvIndexFiles::SaveWPQRList(list);
  } catch (const std::exception&) {
    return false;  // the index is a cache: the next start scans the folder
  }
}

TXSettingsBase* TffWPQRListe::ColumnSettings() {
  return XSetter ? XSetter->N({QStringLiteral("WPQRWin"), QStringLiteral("Table"), QStringLiteral("ListColumns")})
                 : nullptr;
}

void TffWPQRListe::WriteSettings() {
  TffPropsBase::WriteSettings();
  TWPSTable::WriteSettings(ColumnSettings(), kWPQRListMatrix);
}

void TffWPQRListe::UpdateCommands() {
  TqorEnvironment* env = GetEnvironment();
  if (auto* open = qobject_cast<TAction*>(WPQRCommand(env ? env->GetActionPool() : nullptr, "acWPQROpen")))
    open->Update();
}

void TffWPQRListe::ScanProgress(int ADone, int ATotal) {
  if (ADone >= ATotal) {
    lblScan->clear();
    return;
  }
  lblScan->setText(ReplacePlaceholders(TextOr("New", "xlT_ReadingWPQRFiles", "Reading WPQR files: %s of %s"),
                                       {QString::number(ADone), QString::number(ATotal)}));
}

void TffWPQRListe::CaptBarFocusedChanged(TmyCaptionBarItem* AItem) {
  if (!AItem) return;
  const auto& hook = ViewsHooks().ViewStates;
  if (TGUIViewStates* states = hook ? hook(GetEnvironment()) : nullptr)
    states->WPQRViewState().SetWorldNorm(AItem->sTag());
}

void TffWPQRListe::InitLang() {
  TffPropsBase::InitLang();
  PageProps->setTabText(0, TextOr("New", "xlT_Search_Filter", "Search / filter"));
  // the hint of the WPS and PQR lists' search field
  eSearch->setPlaceholderText(TextOr("Actions", "aceFind", "Search..."));
}

void TffWPQRListe::InitActions(IActionPool* APool) {
  TffPropsBase::InitActions(APool);
  const std::pair<QToolButton*, const char*> binds[] = {{btnWPQRNew, "acWPQRNew"},
                                                        {btnWPQROpen, "acWPQROpen"},
                                                        {btnWPQRCopy, "acWPQRCopy"},
                                                        {btnWPQRDelete, "acWPQRDelete"},
                                                        {btnWPQRPrint, "acWPQRListPrint"}};
  for (const auto& [button, name] : binds)
    if (QAction* a = WPQRCommand(APool, name)) button->setDefaultAction(a);
}

void TffWPQRListe::DoEventFIFO(IqorEvent& AEvent) {
  TffPropsBase::DoEventFIFO(AEvent);
  if (AEvent.GetTyp() == EV_MAIN_ENVIRONMENT_READY)
    if (TqorEnvironment* env = GetEnvironment()) InitActions(env->GetActionPool());
}

}  // namespace morv
