#include "procedureui/wdr/WDRTrees.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

#include "controls/tree/VTree.h"
#include "controls/tree/VTreeHeader.h"
#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "framework/Images.h"
#include "framework/StringUtils.h"
#include "framework/WorldNorm.h"
#include "lang/DMLang.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "procedures/WPQRData.h"
#include "procedures/WPQRTransfer.h"
#include "procedures/WPQRUtils.h"
#include "procedureui/PassProcessFit.h"
#include "procedureui/UiTexts_p.h"
#include "views/Globals.h"

namespace morv {

namespace {

QIcon WdrSmallIcon(IImages* AImages, const char* AName) {
  TmyImageList* small = AImages ? AImages->WorkImageList(TImageListType::ltSmall, true) : nullptr;
  const int i = AImages ? AImages->GetImageIndex(TImageListType::ltSmall, QString::fromLatin1(AName)) : -1;
  return small && small->ValidIndex(i) ? small->Icon(i) : QIcon();
}

// The question before a whole list goes; true on Yes.
bool WdrAskDeleteAll() {
  const QString text = CC_MSG_Delete_All_Data.isEmpty()
                           ? procui::TextOr("New", "xlT_msg_DeleteAllData", "Do you really want to delete all data?")
                           : CC_MSG_Delete_All_Data;
  return MorvAskDelete(text);
}

}  // namespace

// ------------------------------------------------------------ commands

TWDRListCommands::TWDRListCommands(TffMatrixTreeBase* ATree, const QString& AElement,
                                   std::function<TBaseData*()> AFocused)
    : QObject(ATree), FTree(ATree), FElement(AElement), FFocused(std::move(AFocused)) {
  ToolBar = new QToolBar(ATree);
  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  ToolBar->setIconSize(QSize(16, 16));
  acAdd = ToolBar->addAction(QStringLiteral("+"));
  acAdd->setObjectName(QStringLiteral("acAdd"));
  acDelete = ToolBar->addAction(QStringLiteral("-"));
  acDelete->setObjectName(QStringLiteral("acDelete"));
  acDeleteAll = ToolBar->addAction(QStringLiteral("x"));
  acDeleteAll->setObjectName(QStringLiteral("acDeleteAll"));
  connect(acAdd, &QAction::triggered, this, [this] { Add(); });
  connect(acDelete, &QAction::triggered, this, [this] { Delete(); });
  connect(acDeleteAll, &QAction::triggered, this, [this] { DeleteAll(); });
  if (auto* l = qobject_cast<QVBoxLayout*>(ATree->layout())) l->insertWidget(0, ToolBar);
}

void TWDRListCommands::SetHints(const char* AAdd, const char* ADelete, const char* ADeleteAll) {
  FHints[0] = AAdd;
  FHints[1] = ADelete;
  FHints[2] = ADeleteAll;
  InitLang();
}

void TWDRListCommands::InitLang() {
  const char* fallbacks[] = {"Add", "Delete", "Delete all"};
  QAction* actions[] = {acAdd, acDelete, acDeleteAll};
  for (int i = 0; i < 3; ++i) {
    const QString t = procui::TextOr("New", FHints[i], fallbacks[i]);
    actions[i]->setToolTip(t);
    actions[i]->setText(t);
  }
}

void TWDRListCommands::InitImages(IImages* AImages) {
  if (!AImages) return;
  acAdd->setIcon(WdrSmallIcon(AImages, "MenuIcon_symbol_add"));
  acDelete->setIcon(WdrSmallIcon(AImages, "MenuIcon_symbol_remove"));
  acDeleteAll->setIcon(WdrSmallIcon(AImages, "MenuIcon_delete"));
}

TBaseListBBase* TWDRListCommands::List() const {
  return FTree ? dynamic_cast<TBaseListBBase*>(FTree->GetData()) : nullptr;
}

bool TWDRListCommands::ReadOnly() const { return !FTree || DocumentReadOnly(FTree->GetData()); }

void TWDRListCommands::CommitEdit() {
  if (FTree && FTree->Tree && FTree->Tree->IsEditing()) FTree->Tree->EndEditNode();
}

void TWDRListCommands::UpdateActions() {
  TBaseListBBase* list = List();
  const bool writable = list && !ReadOnly();
  TBaseData* focused = FFocused ? FFocused() : nullptr;
  acAdd->setEnabled(writable);
  acDelete->setEnabled(writable && focused && list->IndexOfData(focused) >= 0);
  acDeleteAll->setEnabled(writable && list->GetCount() > 0);
}

TBaseData* TWDRListCommands::Add() {
  TBaseListBBase* list = List();
  if (!list || ReadOnly()) return nullptr;
  CommitEdit();
  TBaseData* item = TListServices::CreateNode(FElement, list->MaItem());
  if (!item) item = DataFactory().CreateDataMI(FElement, FElement, false).release();
  if (!item) return nullptr;
  if (OnNewItem) OnNewItem(item);
  TBaseData* focused = FFocused ? FFocused() : nullptr;
  if (focused && list->IndexOfData(focused) >= 0)
    list->Insert(item, focused, true);
  else
    list->Add(item);
  list->SetFocusedData(item);
  UpdateActions();
  return item;
}

bool TWDRListCommands::Delete() {
  TBaseListBBase* list = List();
  TBaseData* focused = FFocused ? FFocused() : nullptr;
  if (!list || ReadOnly() || !focused || list->IndexOfData(focused) < 0) return false;
  CommitEdit();
  list->Delete(focused);
  UpdateActions();
  return true;
}

bool TWDRListCommands::DeleteAll() {
  TBaseListBBase* list = List();
  if (!list || ReadOnly() || list->GetCount() == 0) return false;
  CommitEdit();
  if (!WdrAskDeleteAll()) return false;
  TWDRAggregationHold hold(list);
  while (list->GetCount() > 0) list->Delete(list->FirstData());
  UpdateActions();
  return true;
}

// ------------------------------------------------------------ row lists

TffWDRListTree::TffWDRListTree(QWidget* AParent, const char* AName, const char* AElement)
    : TffMatrixTreeRowData(AParent) {
  setObjectName(QString::fromLatin1(AName));
  FCommands = new TWDRListCommands(this, QString::fromLatin1(AElement), [this]() -> TBaseData* {
    auto* list = dynamic_cast<TBaseListBBase*>(GetData());
    return list ? list->FocusedData() : nullptr;
  });
  FCommands->UpdateActions();
  // Return goes down to the same field of the next item, as in the WPS
  // pass grid; never sideways across the grid
  SetSelectNext(aeNextNode);
  // the pass names stay in sight when the fields scroll sideways
  Tree->SetFrozenColumns(1);
}

void TffWDRListTree::InitLang() {
  TffMatrixTreeRowData::InitLang();
  if (FCommands) FCommands->InitLang();
}

void TffWDRListTree::InitImages(IImages* AImages) {
  TffMatrixTreeRowData::InitImages(AImages);
  FCommands->InitImages(AImages);
}

void TffWDRListTree::SettingData(TBaseData* AData) {
  TffMatrixTreeRowData::SettingData(AData);
  FCommands->UpdateActions();
}

void TffWDRListTree::DoObserverUpdateObj(const QString& ANotice, TObject* AObj) {
  TffMatrixTreeRowData::DoObserverUpdateObj(ANotice, AObj);
  FCommands->UpdateActions();
}

TffWDRWeldersTree::TffWDRWeldersTree(QWidget* AParent) : TffWDRListTree(AParent, "ffWDRWeldersTree", "QWelder") {}
TffWDRDataSZW::TffWDRDataSZW(QWidget* AParent) : TffWDRListTree(AParent, "ffWDRDataSZWTree", "SZW") {}
TffWDRDataGas::TffWDRDataGas(QWidget* AParent) : TffWDRListTree(AParent, "ffWDRDataGasTree", "AGas") {}

TffPassesTree::TffPassesTree(QWidget* AParent) : TffMatrixTreeRowData(AParent) {
  setObjectName(QStringLiteral("ffWDRPassesTree"));
  // Return goes down to the same field of the next pass, as in the WPS
  // pass grid (the next field of the same pass); never sideways
  SetSelectNext(aeNextNode);
}

namespace {

// A filler or gas number not given: its text would be the bare "FM-"/"Gas-".
bool WdrNoNumber(const TBaseData* AData) {
  const TValueData* v = AData ? AData->AsValue() : nullptr;
  return v && v->StoredText().isEmpty() && (v->GetDataName() == u"SZWNo" || v->GetDataName() == u"GasNo");
}

}  // namespace

QString TffPassesTree::GetCellText(const TBaseData* AData, bool AValueOnly, bool AUnitIfEmpty, bool AHint) const {
  if (WdrNoNumber(AData)) return {};
  return TffMatrixTreeRowData::GetCellText(AData, AValueOnly, AUnitIfEmpty, AHint);
}

namespace {

// The pass whose process link AValue is; none for another value.
const TQPass* PassOfProcessLink(const TValueData& AValue) {
  if (AValue.GetDataName() != u"WeldProcess") return nullptr;
  return dynamic_cast<const TQPass*>(AValue.ParentData());
}

}  // namespace

QString TffPassesTree::CellRefusal(PVirtualNode ANode, int AColumn, const TValueData& AValue,
                                   const QString& AText) const {
  const TQPass* pass = PassOfProcessLink(AValue);
  if (!pass || AText.trimmed().isEmpty() || !pass->TypedProcessLink(AText).isEmpty())
    return TffMatrixTreeRowData::CellRefusal(ANode, AColumn, AValue, AText);
  const QStringList processes = pass->ProcessLabels();
  if (processes.isEmpty())
    return ReplacePlaceholders(
        procui::TextOr("New", "xlT_msg_PassProcessNoProcesses",
                       "\"%s\" names no process of this record, which has none yet: add the process on the tab "
                       "\"Process data\" first"),
        {AText});
  return ReplacePlaceholders(procui::TextOr("New", "xlT_msg_PassProcessNotInRecord",
                                            "\"%s\" names no process of this record. Type the letter or the process "
                                            "of one of its processes: %s"),
                             {AText, processes.join(QStringLiteral(", "))});
}

QString TffPassesTree::CellTypedText(PVirtualNode ANode, int AColumn, const TValueData& AValue,
                                     const QString& AText) const {
  const TQPass* pass = PassOfProcessLink(AValue);
  if (!pass || AText.trimmed().isEmpty()) return TffMatrixTreeRowData::CellTypedText(ANode, AColumn, AValue, AText);
  return pass->TypedProcessLink(AText);
}

QString TffWDRListTree::GetCellText(const TBaseData* AData, bool AValueOnly, bool AUnitIfEmpty, bool AHint) const {
  if (WdrNoNumber(AData)) return {};
  return TffMatrixTreeRowData::GetCellText(AData, AValueOnly, AUnitIfEmpty, AHint);
}

namespace {

// Sets a flag and a row for the length of one call.
class TOneRowScope {
 public:
  TOneRowScope(bool& AFlag, TBaseData*& ARow, TBaseData* AData) : FFlag(AFlag), FRow(ARow) {
    FFlag = true;
    FRow = AData;
  }
  ~TOneRowScope() {
    FFlag = false;
    FRow = nullptr;
  }

 private:
  bool& FFlag;
  TBaseData*& FRow;
};

}  // namespace

void TffPassesTree::MainDataAdded(TBaseData* AData) {
  const TOneRowScope scope(FOneRow, FStateRow, AData);
  TffMatrixTreeRowData::MainDataAdded(AData);
}

void TffPassesTree::MainDataDeleted(TBaseData* AData) {
  const TOneRowScope scope(FOneRow, FStateRow, nullptr);
  TffMatrixTreeRowData::MainDataDeleted(AData);
}

void TffPassesTree::CalcGUIState() {
  if (!FOneRow) return TffMatrixTreeRowData::CalcGUIState();
  const PVirtualNode row = FStateRow ? NodeOf(FStateRow) : nullptr;
  if (!row) return;
  const int cols = Tree->Header()->Count();
  for (int c = 0; c < cols; ++c) CalcCellGUIState(row, c);
  for (PVirtualNode sub = Tree->GetFirstChild(row); sub; sub = Tree->GetNextSibling(sub))
    for (int c = 0; c < cols; ++c) CalcCellGUIState(sub, c);
}

TffWDRDataATree::TffWDRDataATree(QWidget* AParent) : TffColDataTree(AParent) {
  setObjectName(QStringLiteral("ffWDRDataATree"));
}

// ------------------------------------------------------------ processes

TffWDRProzessDatasTree::TffWDRProzessDatasTree(QWidget* AParent) : TffColDataTree(AParent) {
  setObjectName(QStringLiteral("ffWDRDataPTree"));
  FCommands = new TWDRListCommands(this, QStringLiteral("QProcessData"), [this]() -> TBaseData* {
    auto* list = dynamic_cast<TBaseListBBase*>(GetData());
    TBaseData* col = ActiveColData();
    if (list && col && list->IndexOfData(col) >= 0) return col;
    return list ? list->FocusedData() : nullptr;
  });
  FCommands->SetHints("xlT_ac_AddProcess", "xlT_ac_DelProcess", "xlT_ac_DelAllProcess");
  FCommands->OnNewItem = [this](TBaseData* AItem) {
    // a new process of an ASME or AWS record is shielded metal arc welding
    const TBaseData* list = GetData();
    if (!list || !TWorldNormHelper::isUSS(list->GetWorldNorm())) return;
    if (TValueData* v = AItem->ValueD(QStringLiteral("WeldProcess"))) v->SetSilent(QStringLiteral("SMAW"));
  };
  FCommands->UpdateActions();
}

void TffWDRProzessDatasTree::InitLang() {
  TffColDataTree::InitLang();
  if (FCommands) FCommands->InitLang();
}

void TffWDRProzessDatasTree::InitImages(IImages* AImages) {
  TffColDataTree::InitImages(AImages);
  FCommands->InitImages(AImages);
}

void TffWDRProzessDatasTree::SettingData(TBaseData* AData) {
  TffColDataTree::SettingData(AData);
  FCommands->UpdateActions();
}

void TffWDRProzessDatasTree::DoObserverUpdateObj(const QString& ANotice, TObject* AObj) {
  TffColDataTree::DoObserverUpdateObj(ANotice, AObj);
  FCommands->UpdateActions();
}

void TffWDRProzessDatasTree::LoadMatrix(TMatrixItem* AItem, const QString& AWorldNorm) {
  TffColDataTree::LoadMatrix(AItem, AWorldNorm);
  // the captions stay in place when the processes scroll sideways
  Tree->SetFrozenColumns(1);
  if (TmyVTreeColumn* c0 = Tree->Header()->Column(0)) {
    TVTColumnOptions o = c0->Options();
    o.Set(coFixed, true);
    c0->SetOptions(o);
  }
}

void TffWDRProzessDatasTree::UpdateColumnText(TBaseData* AData) {
  TffColDataTree::UpdateColumnText(AData);
  auto* process = dynamic_cast<TQProcessData*>(AData);
  TmyVTreeColumn* c = process ? GetColumn(process) : nullptr;
  if (!c) return;
  const TValueData* signed_ = process->ValueD(QStringLiteral("SignedWeldProcess"));
  c->SetText(signed_ ? signed_->GetS() : QString());
  c->SetCaptionAlignment(Qt::AlignCenter);
}

void TffWDRProzessDatasTree::ValueChanged(TValueData* AValue) {
  TffColDataTree::ValueChanged(AValue);
  if (!AValue) return;
  // the rows follow the processes and how they are welded
  const QString name = AValue->GetDataName();
  if (name == u"Ausfuehrung" || name == u"ManuAuto") UpdateMatrixFilter();
  if (name != u"Sign" && name != u"WeldProcess") return;
  auto* process = dynamic_cast<TQProcessData*>(AValue->ParentDataD());
  if (process) UpdateColumnText(process);
  if (name != u"WeldProcess") return;
  // the gas-welding rows follow the processes
  UpdateMatrixFilter();
  if (!process || Globals().Loading) return;
  // what stays with the process but its pickers do not offer is named
  const std::vector<TPassMisfit> misfits = TPassProcessFit::Misfits(process, AValue->GetS());
  if (misfits.empty()) return;
  const QString named = TPassProcessFit::Lines(misfits, [this, process](const QString& APath) {
    QString line = APath;
    for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNext(n))
      if (GetDataName(n) == APath) {
        if (const QString caption = GetMatrixCaption(n, false).trimmed(); !caption.isEmpty()) line = caption;
        break;
      }
    if (const TBaseData* data = process->DatabyName(APath)) {
      const TBaseData* shown = data->isValue() ? data : data->DatabyName(QStringLiteral("Descr"));
      if (const QString text = shown ? GetCellText(shown, true, false, false).trimmed() : QString(); !text.isEmpty())
        line += QStringLiteral(": ") + text;
    }
    return line;
  });
  Tree->viewport()->update();
  MorvMsgDlg(ReplacePlaceholders(procui::TextOr("New", "wdrProcessNotOffered",
                                                "For process %s the pickers offer none of these: %s. They stay with "
                                                "the process, marked: keep or replace them."),
                                 {AValue->GetS(), named}),
             mtInformation, {mbOK});
}

namespace {

// The process of the entry in AColumn when the cell at ANode holds a gas,
// filler or current type it does not offer; empty otherwise.
QString WdrMisfitProcess(const TffWDRProzessDatasTree& ATree, PVirtualNode ANode, int AColumn) {
  if (AColumn <= 0 || !ANode) return {};
  const QString path = ATree.GetDataName(ANode);
  static const QStringList judged = {QStringLiteral("SGas"), QStringLiteral("FGas"), QStringLiteral("PGas"),
                                     QStringLiteral("TGas"), QStringLiteral("SZW"),  QStringLiteral("CurrentType")};
  if (!judged.contains(path.section(u'/', 0, 0))) return {};
  const TBaseData* process = ATree.GetColData(AColumn);
  const TValueData* code = process ? process->ValueD(QStringLiteral("WeldProcess")) : nullptr;
  if (!code) return {};
  const std::vector<TPassMisfit> misfits = TPassProcessFit::Misfits(process, code->GetS());
  return TPassProcessFit::MisfitAt(misfits, path) ? code->GetS().trimmed() : QString();
}

}  // namespace

QColor TffWDRProzessDatasTree::GetBackgroundColor(PVirtualNode ANode, int AColumn) const {
  if (!WdrMisfitProcess(*this, ANode, AColumn).isEmpty()) return TPassProcessFit::MarkColor();
  return TffColDataTree::GetBackgroundColor(ANode, AColumn);
}

QString TffWDRProzessDatasTree::GetCellText(PVirtualNode ANode, int AColumn, bool AValueOnly, bool AHint) const {
  const QString text = TffColDataTree::GetCellText(ANode, AColumn, AValueOnly, AHint);
  const QString process = AHint ? WdrMisfitProcess(*this, ANode, AColumn) : QString();
  if (process.isEmpty()) return text;
  const QString note = ReplacePlaceholders(procui::TextOr("New", "wpsPassNotOfferedHint", "Not offered for process %s"),
                                           {process});
  return text.isEmpty() ? note : text + u'\n' + note;
}

QString TffWDRProzessDatasTree::GetCellText(const TBaseData* AData, bool AValueOnly, bool AUnitIfEmpty,
                                           bool AHint) const {
  if (WdrNoNumber(AData)) return {};
  // a filler not ticked as used: its row shows nothing rather than the "0" of its flag
  if (AData && AData->XMLName() == u"SZW" && !AData->AsValue()) {
    const TValueData* yn = AData->ValueD(QStringLiteral("YN"));
    if (!yn || !yn->GetAsBoolean()) return {};
  }
  // a filler, size or gas the entry leaves empty: what its passes agree on
  if (const TValueData* v = AData ? AData->AsValue() : nullptr; v && !AHint && v->GetS().trimmed().isEmpty())
    if (const QString agreed = TWDRPassAgreement::ForValue(v, AValueOnly); !agreed.isEmpty()) return agreed;
  return TffColDataTree::GetCellText(AData, AValueOnly, AUnitIfEmpty, AHint);
}

void TffWDRProzessDatasTree::UpdateMatrixFilter() {
  TffColDataTree::UpdateMatrixFilter();
  // a row shows when it applies to one of the processes as the pass table
  // shows it (a tungsten electrode, plasma gas or flame only where a process
  // uses them)
  // (a hand-held MAG process without trailing gas and electrode spacing)
  const TWDRProcessFields fields(GetData());
  Tree->BeginUpdate();
  for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNext(n))
    if (!fields.Applies(GetDataName(n))) Tree->SetFiltered(n, true);
  Tree->EndUpdate();
}

}  // namespace morv
