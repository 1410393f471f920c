#include "print/config/PrintListConfigDlg.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

#include "controls/ImageList.h"
#include "controls/tree/TreeEditors.h"
#include "controls/tree/VTree.h"
#include "controls/tree/VTreeHeader.h"
#include "controls/tree/VTreeHelper.h"
#include "framework/DialogService.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "print/config/PrintConfigs.h"
#include "print/config/PrintSettingsIO.h"
#include "views/DMImages.h"

namespace morv {

namespace {

enum { colCaption = 0, colWidth = 1, colOwnCaption = 2 };

QString Txt(const char* AId) { return Lingua().TextN(QLatin1String(AId)); }

// A built-in title shown in the user's language stays stored as it is written; a changed one
// is stored as typed.
void SetTitleTyped(TMorvPrintConfig* AConfig, const QString& ATyped) {
  if (ATyped != BuiltInConfigTitle(AConfig->Title)) AConfig->Title = ATyped;
}

// The icon of an image name from the program's image service, greyed when
// disabled; none without the service.
QIcon ActionIcon(const QString& AName) {
  TDMImages* images = DMImages();
  if (!images) return {};
  const int index = images->GetImageIndex(TImageListType::ltSmall, AName);
  QIcon icon;
  if (TmyImageList* list = images->WorkImageList(TImageListType::ltSmall, true); list && list->ValidIndex(index))
    icon.addPixmap(list->Icon(index).pixmap(list->Size()), QIcon::Normal);
  if (TmyImageList* list = images->WorkImageList(TImageListType::ltSmall, false); list && list->ValidIndex(index))
    icon.addPixmap(list->Icon(index).pixmap(list->Size()), QIcon::Disabled);
  return icon;
}

// One "%s" of AFormat replaced by AValue, in one pass.
QString FormatOne(const QString& AFormat, const QString& AValue) {
  QString result = AFormat;
  const qsizetype at = result.indexOf(QLatin1String("%s"));
  if (at >= 0) result.replace(at, 2, AValue);
  return result;
}

}  // namespace

TffPrintListConfigBase::TffPrintListConfigBase(QWidget* AParent) : TffBaseDlg(AParent) {
  setObjectName(QStringLiteral("ffPrintListConfigBase"));
  FormCreate();
}

TffPrintListConfigBase::~TffPrintListConfigBase() {
  // the rows go before the fields they point to
  if (Tree) {
    Tree->OnChecked = nullptr;
    Tree->Clear();
  }
  FRowMap.reset();
  FConfigs.reset();
  FTreeConfig.reset();
}

void TffPrintListConfigBase::FormCreate() {
  FTreeConfig = std::make_unique<TMorvPrintConfig>();
  FConfigs = std::make_unique<TMorvPrintConfigs>();
  resize(600, 520);
  setMinimumSize(460, 360);

  auto* layout = new QVBoxLayout(ClientArea());
  layout->setContentsMargins(10, 10, 10, 8);
  layout->setSpacing(8);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(6);
  Label1 = new QLabel(QStringLiteral("Select Configuration"));
  cbConfigs = new QComboBox;
  cbConfigs->setObjectName(QStringLiteral("cbConfigs"));
  cbConfigs->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
  ToolBar2 = new QToolBar;
  ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
  ToolBar2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  ToolBar2->setIconSize(QSize(16, 16));
  Label2 = new QLabel(QStringLiteral("Configuration name"));
  eConfigName = new QLineEdit;
  eConfigName->setObjectName(QStringLiteral("eConfigName"));
  lNameRefused = new QLabel;
  lNameRefused->setObjectName(QStringLiteral("lNameRefused"));
  lNameRefused->setStyleSheet(QStringLiteral("color: #B00020;"));
  lNameRefused->setWordWrap(true);
  lNameRefused->hide();
  Label3 = new QLabel(QStringLiteral("Additional title"));
  eConfigTitle = new QLineEdit;
  eConfigTitle->setObjectName(QStringLiteral("eConfigTitle"));
  Label1->setBuddy(cbConfigs);
  Label2->setBuddy(eConfigName);
  Label3->setBuddy(eConfigTitle);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(cbConfigs, 0, 1);
  grid->addWidget(ToolBar2, 0, 2);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(eConfigName, 1, 1, 1, 2);
  grid->addWidget(lNameRefused, 2, 1, 1, 2);
  grid->addWidget(Label3, 3, 0);
  grid->addWidget(eConfigTitle, 3, 1, 1, 2);
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);

  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  ToolBar1 = new QToolBar;
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setOrientation(Qt::Vertical);
  ToolBar1->setIconSize(QSize(16, 16));
  Tree = new TmyVTree;
  Tree->setObjectName(QStringLiteral("Tree"));
  row->addWidget(ToolBar1, 0, Qt::AlignTop);
  row->addWidget(Tree, 1);
  layout->addLayout(row, 1);

  auto makeAction = [this](const char* AName, const char* ACaption, const char* AHint, const char* AImage) {
    auto* a = new QAction(QLatin1String(ACaption), this);
    a->setObjectName(QLatin1String(AName));
    a->setToolTip(QLatin1String(AHint));
    a->setIcon(ActionIcon(QLatin1String(AImage)));
    return a;
  };
  acConfigAdd = makeAction("acConfigAdd", "Add", "Add configuration", "MenuIcon_add");
  acConfigDelete = makeAction("acConfigDelete", "Delete", "Delete configuration", "MenuIcon_delete");
  acConfigUp = makeAction("acConfigUp", "Up", "Item forward", "MenuIcon_arrow_up");
  acConfigDown = makeAction("acConfigDown", "Down", "Item backward", "MenuIcon_arrow_down");
  ToolBar2->addAction(acConfigAdd);
  ToolBar2->addAction(acConfigDelete);
  ToolBar1->addAction(acConfigUp);
  ToolBar1->addAction(acConfigDown);
  connect(acConfigAdd, &QAction::triggered, this, [this]() { acConfigAddExecute(); });
  connect(acConfigDelete, &QAction::triggered, this, [this]() { acConfigDeleteExecute(); });
  connect(acConfigUp, &QAction::triggered, this, [this]() { acUpDown(true); });
  connect(acConfigDown, &QAction::triggered, this, [this]() { acUpDown(false); });

  connect(cbConfigs, &QComboBox::activated, this, [this](int AIndex) { cbConfigsChange(AIndex); });
  for (QLineEdit* edit : {eConfigName, eConfigTitle}) {
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::editingFinished, this, [this]() { eConfigNameExit(); });
  }
  connect(eConfigName, &QLineEdit::textEdited, lNameRefused, &QWidget::hide);

  // OK stores first and closes only when that worked
  disconnect(btnOK, &QPushButton::clicked, this, nullptr);
  connect(btnOK, &QPushButton::clicked, this, [this]() {
    if (btnOKClick()) SetModalResult(mrOk);
  });

  InitTree();
  FConfigs->OnActConfigChanging = [this](TMorvPrintConfigs*) { DoActConfigChanging(); };
  FConfigs->OnActConfigChanged = [this](TMorvPrintConfigs*) { DoActConfigChanged(); };
  ActionList1Update();
}

void TffPrintListConfigBase::InitTree() {
  FRowMap = std::make_unique<TMyVTreeHelper<TMorvPrintField>>(Tree, false);
  Tree->SetMiscOptions(Tree->MiscOptions() + toCheckSupport + toEditable + toGridExtensions + toEditOnClick);
  Tree->SetPaintOptions(Tree->PaintOptions() - toShowButtons - toShowTreeLines - toShowRoot + toShowHorzGridLines +
                        toShowVertGridLines);
  Tree->SetSelectionOptions(Tree->SelectionOptions() + toExtendedFocus);
  Tree->EditDelay = 500;
  Tree->SetDefaultNodeHeight(22);
  TmyVTreeHeader* header = Tree->Header();
  header->SetOptions(header->Options() + hoVisible + hoColumnResize + hoDrag + hoShowSortGlyphs + hoAutoResize);
  header->SetHeight(22);
  const struct {
    const char* Text;
    int Width;
  } columns[] = {{"Spalte", 200}, {"Breite [mm]", 100}, {"Überschrift", 164}};
  for (const auto& c : columns) {
    TmyVTreeColumn* column = header->Add();
    column->SetText(QString::fromUtf8(c.Text));
    column->SetWidth(c.Width);
  }
  header->Column(colWidth)->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
  header->SetAutoSizeIndex(colOwnCaption);
  header->SetSortColumn(colCaption);

  Tree->OnGetText = [this](TmyVTree*, PVirtualNode ANode, int AColumn, TVSTTextType, QString& AText) {
    const TMorvPrintField* field = FieldOf(ANode);
    if (!field) return;
    switch (AColumn) {
      case colCaption:
        AText = field->Caption();
        break;
      case colWidth:
        AText = QString::number(field->mmWidth);
        break;
      case colOwnCaption:
        AText = field->OwnCaption.isEmpty() ? field->Caption() : field->OwnCaption;
        break;
      default:
        break;
    }
  };
  // by Index, then by the order of the working fields (which keep the order
  // the fields were read in)
  Tree->OnCompareNodes = [this](TmyVTree*, PVirtualNode A, PVirtualNode B, int, int& AResult) {
    const TMorvPrintField* a = FieldOf(A);
    const TMorvPrintField* b = FieldOf(B);
    if (!a || !b) return;
    if (a->Index != b->Index) {
      AResult = a->Index < b->Index ? -1 : 1;
      return;
    }
    const TMorvPrintFields& fields = FTreeConfig->PrintFields();
    int ia = -1, ib = -1;
    for (int i = 0; i < fields.Count(); ++i) {
      if (fields.Items(i) == a) ia = i;
      if (fields.Items(i) == b) ib = i;
    }
    AResult = ia < ib ? -1 : ia > ib ? 1 : 0;
  };
  Tree->OnEditing = [](TmyVTree*, PVirtualNode, int AColumn, bool& AAllowed) {
    AAllowed = AColumn == colWidth || AColumn == colOwnCaption;
  };
  Tree->OnCreateEditor = [](TmyVTree* ATree, PVirtualNode ANode, int AColumn, IVTEditLinkPtr& ALink) {
    ALink = std::make_shared<TTreeEditSimple>(ATree->Text(ANode, AColumn), ecEdit);
  };
  Tree->OnNewText = [this](TmyVTree*, PVirtualNode ANode, int AColumn, const QString& AText) {
    TMorvPrintField* field = FieldOf(ANode);
    if (!field) return;
    if (AColumn == colWidth) {
      bool ok = false;
      const int width = AText.trimmed().toInt(&ok);
      field->mmWidth = ok ? width : 10;
    } else if (AColumn == colOwnCaption) {
      // the display caption typed back is no own caption
      field->OwnCaption = field->OwnCaption.isEmpty() && AText == field->Caption() ? QString() : AText;
    }
  };
  Tree->OnChecked = [this](TmyVTree* ATree, PVirtualNode ANode) {
    if (TMorvPrintField* field = FieldOf(ANode)) field->Visible = ATree->CheckState(ANode) == csCheckedNormal;
  };
  Tree->OnFocusChanged = [this](TmyVTree*, PVirtualNode, int) { ActionList1Update(); };
  Tree->OnKeyDown = [this](QObject*, int& AKey, Qt::KeyboardModifiers) {
    if ((AKey != Qt::Key_Return && AKey != Qt::Key_Enter) || Tree->IsEditing()) return;
    AKey = 0;  // never the dialog's OK
    PVirtualNode node = Tree->FocusedNode();
    PVirtualNode next = node ? Tree->GetNextSibling(node) : nullptr;
    if (!next) return;
    Tree->ClearSelection();
    Tree->SetFocusedNode(next);
    Tree->SetSelected(next, true);
  };
}

// --- loading ----------------------------------------------------------------------

bool TffPrintListConfigBase::Execute(TMorvPrintDest ADest, const std::vector<const TMatrixItem*>& AMatrixItems) {
  TffPrintListConfigBase dialog;
  dialog.Load(ADest, AMatrixItems);
  return dialog.Run();
}

bool TffPrintListConfigBase::ExecuteWelderList(const QString& APath) {
  TffPrintListConfigBase dialog;
  dialog.LoadWelderList(APath);
  return dialog.Run();
}

bool TffPrintListConfigBase::ExecuteWelderList(TqorEnvironment* AEnvironment) {
  return ExecuteWelderList(TDataFieldEnv::Path(AEnvironment));
}

bool TffPrintListConfigBase::Run() {
  FStored = false;
  const int result = ShowModal();
  // an answer of OK that did not come through the button stores as OK would
  if (result == mrOk && !FStored) btnOKClick();
  return result == mrOk && FStored;
}

void TffPrintListConfigBase::Load(TMorvPrintDest ADest, const std::vector<const TMatrixItem*>& AMatrixItems) {
  EnsureCreated();
  FPrintDest = ADest;
  FWelderList = false;
  int running = 0;
  for (const TMatrixItem* item : AMatrixItems)
    if (item) LoadPrintFieldsFromMatrix(item, running);
  FinishLoad();
}

// Once the offered fields are in: the stored configurations over them, the
// tree, and the dialog listening to its configurations.
void TffPrintListConfigBase::FinishLoad() {
  RememberOffered();
  LoadPrintFieldsConfig();
  LoadTree();
  FConfigs->OnListChanged = [this](TMorvPrintConfigs*) { DoConfigsNotify(); };
  FLoaded = true;
  ActionList1Update();
}

void TffPrintListConfigBase::LoadWelderList(const QString& APath) {
  EnsureCreated();
  FWelderList = true;
  FWelderPath = APath;
  int running = 0;
  if (const TDataFields* fields = DataFieldEnv().GetFields(APath)) {
    for (const TDataField& f : *fields) {
      TMorvPrintField* field = FTreeConfig->PrintFields().Add();
      field->SetName(f.Name);
      field->SetCaption(f.Name);
      field->mmWidth = 10;
      field->Index = running++;
    }
  }
  FinishLoad();
}

void TffPrintListConfigBase::RememberOffered() {
  FOffered.clear();
  const TMorvPrintFields& fields = FTreeConfig->PrintFields();
  for (int i = 0; i < fields.Count(); ++i) FOffered.emplace_back(fields.Items(i), fields.Items(i)->Index);
}

void TffPrintListConfigBase::LoadPrintFieldsConfig() {
  try {
    if (FWelderList)
      TMorvTablePrintSettingsIO::LoadFromFile(*FConfigs, FWelderPath);
    else
      TMorvTablePrintSettingsIO::LoadFromFile(*FConfigs, FPrintDest);
  } catch (const std::exception& e) {
    // without the built-in defaults the list starts with "Standard"
    FConfigs->Clear();
    qWarning("List print configurations: %s", e.what());
  }
  if (FConfigs->Count() == 0) {
    TMorvPrintConfig* standard = FConfigs->Add();
    standard->Name = QStringLiteral("Standard");
    FConfigs->SetFActConfig(standard);
  } else if (!FConfigs->ActConfig()) {
    FConfigs->SetFActConfig(FConfigs->Items(0));
  }
  // the active configuration came in while the table was empty
  UpdateTreeConfig();
  UpdateConfigBox();
  if (TMorvPrintConfig* act = FConfigs->ActConfig()) {
    eConfigName->setText(act->Name);
    eConfigTitle->setText(BuiltInConfigTitle(act->Title));
  }
}

void TffPrintListConfigBase::LoadTree() {
  Tree->BeginUpdate();
  Tree->Clear();
  const TMorvPrintFields& fields = FTreeConfig->PrintFields();
  for (int i = 0; i < fields.Count(); ++i) {
    PVirtualNode node = FRowMap->AddData(fields.Items(i));
    Tree->SetCheckType(node, ctCheckBox);
  }
  Tree->EndUpdate();
  SyncChecks();
  SortRows();
}

void TffPrintListConfigBase::SortRows() {
  Tree->SortTree(colCaption, sdAscending, true);
  Tree->FlushChanges();
  ActionList1Update();
}

void TffPrintListConfigBase::SyncChecks() {
  for (PVirtualNode node = Tree->GetFirst(); node; node = Tree->GetNext(node))
    if (const TMorvPrintField* field = FieldOf(node))
      Tree->SetCheckState(node, field->Visible ? csCheckedNormal : csUncheckedNormal);
}

// --- table and configurations -----------------------------------------------------

void TffPrintListConfigBase::UpdateTreeConfig() {
  for (const auto& [field, index] : FOffered) {
    field->mmWidth = 10;
    field->Visible = false;
    field->OwnCaption.clear();
    field->Index = index;
  }
  FTreeConfig->AssignConfig(FConfigs->ActConfig(), false);
  if (Tree->RootNodeCount() == 0) return;
  SyncChecks();
  SortRows();
  Tree->viewport()->update();
}

void TffPrintListConfigBase::UpdateActConfig() {
  if (TMorvPrintConfig* act = FConfigs->ActConfig()) act->AssignConfig(FTreeConfig.get(), true);
}

void TffPrintListConfigBase::UpdateConfigBox() {
  FUpdatingBox = true;
  cbConfigs->clear();
  for (int i = 0; i < FConfigs->Count(); ++i) cbConfigs->addItem(FConfigs->Items(i)->Name);
  cbConfigs->setCurrentIndex(FConfigs->IndexOf(FConfigs->ActConfig()));
  FUpdatingBox = false;
  ActionList1Update();
}

void TffPrintListConfigBase::DoActConfigChanging() {
  if (FConfigs->ActConfig()) UpdateActConfig();
}

void TffPrintListConfigBase::DoActConfigChanged() {
  TMorvPrintConfig* act = FConfigs->ActConfig();
  if (!act) return;
  UpdateTreeConfig();
  UpdateConfigBox();
  eConfigName->setText(act->Name);
  eConfigTitle->setText(BuiltInConfigTitle(act->Title));
  lNameRefused->hide();
}

void TffPrintListConfigBase::DoConfigsNotify() { UpdateConfigBox(); }

TMorvPrintField* TffPrintListConfigBase::FieldOf(PVirtualNode ANode) const { return FRowMap->Data(ANode); }

PVirtualNode TffPrintListConfigBase::NodeOf(const TMorvPrintField* AField) const { return FRowMap->Node(AField); }

void TffPrintListConfigBase::FocusRow(int ARow) {
  PVirtualNode node = Tree->GetFirst();
  for (int i = 0; node && i < ARow; ++i) node = Tree->GetNextSibling(node);
  if (!node) return;
  Tree->ClearSelection();
  Tree->SetFocusedNode(node);
  Tree->SetSelected(node, true);
  ActionList1Update();
}

std::vector<TMorvPrintField*> TffPrintListConfigBase::RowFields() const {
  std::vector<TMorvPrintField*> result;
  for (PVirtualNode node = Tree->GetFirst(); node; node = Tree->GetNextSibling(node))
    result.push_back(FieldOf(node));
  return result;
}

// --- actions -------------------------------------------------------------------------

void TffPrintListConfigBase::ActionList1Update() {
  const TMorvPrintField* focused = Tree ? FieldOf(Tree->FocusedNode()) : nullptr;
  acConfigUp->setEnabled(focused && !focused->isFirst());
  acConfigDown->setEnabled(focused && !focused->isLast());
  acConfigDelete->setEnabled(FConfigs && FConfigs->Count() > 1);
  acConfigAdd->setEnabled(true);
}

void TffPrintListConfigBase::acUpDown(bool AUp) {
  PVirtualNode node = Tree->FocusedNode();
  if (!node) return;
  PVirtualNode other = AUp ? Tree->GetPreviousSibling(node) : Tree->GetNextSibling(node);
  if (!other) return;
  // fields of one index are numbered in their row order first, so that the
  // exchange always moves the row
  const std::vector<TMorvPrintField*> rows = RowFields();
  for (size_t i = 1; i < rows.size(); ++i) {
    if (rows[i]->Index <= rows[i - 1]->Index) {
      for (size_t k = 0; k < rows.size(); ++k) rows[k]->Index = int(k);
      break;
    }
  }
  TMorvPrintField* a = FieldOf(node);
  TMorvPrintField* b = FieldOf(other);
  std::swap(a->Index, b->Index);
  FTreeConfig->PrintFields().Sort();
  SortRows();
  Tree->SetFocusedNode(node);
  Tree->ScrollIntoView(node, false);
  ActionList1Update();
}

void TffPrintListConfigBase::acConfigAddExecute() {
  const QString base = Txt("xlPrintConfigNewName");
  QString name = base;
  for (int n = 2; FConfigs->byName(name); ++n) name = QStringLiteral("%1 (%2)").arg(base).arg(n);
  auto config = std::make_unique<TMorvPrintConfig>();
  config->Name = name;
  config->AssignConfig(FTreeConfig.get(), true);
  TMorvPrintConfig* added = FConfigs->Add(std::move(config));
  FConfigs->SetFActConfig(added);
  eConfigName->setFocus();
  eConfigName->selectAll();
}

void TffPrintListConfigBase::acConfigDeleteExecute() {
  if (FConfigs->Count() <= 1) return;
  TMorvPrintConfig* selected = cbConfigs->currentIndex() >= 0 && cbConfigs->currentIndex() < FConfigs->Count()
                                   ? FConfigs->Items(cbConfigs->currentIndex())
                                   : FConfigs->ActConfig();
  if (!selected) return;
  const QString question = FormatOne(Txt("xlPrintConfigDeleteMsg"), selected->Name);
  if (!MorvAskDelete(question)) return;
  TMorvPrintConfig* first = FConfigs->Items(0) == selected ? FConfigs->Items(1) : FConfigs->Items(0);
  FConfigs->SetFActConfig(first);
  FConfigs->Remove(selected);
}

void TffPrintListConfigBase::eConfigNameExit() {
  TMorvPrintConfig* act = FConfigs->ActConfig();
  if (!act) return;
  const QString name = eConfigName->text();
  for (int i = 0; i < FConfigs->Count(); ++i) {
    const TMorvPrintConfig* other = FConfigs->Items(i);
    if (other != act && other->Name == name) {
      lNameRefused->setText(FormatOne(Txt("xlPrintConfigNameExists"), name));
      lNameRefused->show();
      eConfigName->setText(act->Name);
      SetTitleTyped(act, eConfigTitle->text());
      return;
    }
  }
  const bool renamed = act->Name != name;
  act->Name = name;
  SetTitleTyped(act, eConfigTitle->text());
  if (renamed) UpdateConfigBox();
}

void TffPrintListConfigBase::cbConfigsChange(int AIndex) {
  if (FUpdatingBox || AIndex < 0 || AIndex >= FConfigs->Count()) return;
  FConfigs->SetFActConfig(FConfigs->Items(AIndex));
}

bool TffPrintListConfigBase::StoreConfigs(QString& AErrorText) const {
  if (FWelderList) return TMorvTablePrintSettingsIO::SaveToFile(*FConfigs, FWelderPath, &AErrorText);
  return TMorvTablePrintSettingsIO::SaveToFile(*FConfigs, FPrintDest, &AErrorText);
}

bool TffPrintListConfigBase::btnOKClick() {
  if (Tree->IsEditing()) Tree->EndEditNode();
  // what the edits hold counts, as when they are left
  eConfigNameExit();
  UpdateActConfig();
  QString error;
  if (!StoreConfigs(error)) {
    MorvMsgDlg(FormatOne(Txt("xlPrintConfigSaveError"), error), mtError, {mbOK});
    return false;
  }
  FStored = true;
  return true;
}

bool TffPrintListConfigBase::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if ((AWatched == eConfigName || AWatched == eConfigTitle) && AEvent->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(AEvent)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter takes the text and is swallowed: it never closes the dialog
      eConfigNameExit();
      return true;
    }
  }
  return TffBaseDlg::eventFilter(AWatched, AEvent);
}

// --- texts -----------------------------------------------------------------------------

void TffPrintListConfigBase::InitLang() {
  TffBaseDlg::InitLang();
  setWindowTitle(Txt("xlPrintConfig"));
  Label1->setText(Txt("xlPrintConfigSelect"));
  Label2->setText(Txt("xlPrintConfigName"));
  Label3->setText(Txt("xlPrintConfigSubtitle"));
  acConfigAdd->setText(Txt("xlPrintConfigAddShort"));
  acConfigAdd->setToolTip(Txt("xlPrintConfigAdd"));
  acConfigDelete->setText(Txt("xlPrintConfigDeleteShort"));
  acConfigDelete->setToolTip(Txt("xlPrintConfigDelete"));
  acConfigUp->setToolTip(Txt("xlItemUp"));
  acConfigDown->setToolTip(Txt("xlItemDown"));
  TmyVTreeHeader* header = Tree->Header();
  header->Column(colCaption)->SetText(Txt("xlTableColumn"));
  header->Column(colWidth)->SetText(Txt("xlTableColumnWidthmm"));
  header->Column(colOwnCaption)->SetText(Txt("xlTableColumnCaption"));
}

}  // namespace morv
