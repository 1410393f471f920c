/*
 * Lists the parts of a welder qualification, one row each, and makes the surrounding editor show
 * the page of the focused row. InitData builds the rows; ItemList owns them while the tree only
 * points to them through HH, so a node has to go before its item. A focus change ends in
 * SelectorFocusChanged, which first settles which process has the focus and then tells the nearest
 * parent that is an IQualiViewSite. Processes added or deleted later arrive in
 * DoObserverUpdateObj, which changes single rows instead of rebuilding the list. Separately,
 * eventFilter tracks the row under the mouse in FHotNode for painting.
 */
#include "welderui/editor/PropsSelector.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/Colors.h"
#include "data/node/BaseItem.h"
#include "data/node/DataTypes.h"
#include "data/node/ItemList.h"
#include "lang/Lingua.h"
#include "welders/WelderData.h"

namespace morv {

namespace {

// Returns the text id and sets ASection to the section it is found in: "New" for every site but
// the test types, which use "WQ".
QString PssCaptionId(TQualiPropsViewSite ASite, QString& ASection) {
  ASection = QStringLiteral("New");
  switch (ASite) {
    case qsOverview: return QStringLiteral("xlOverview");
    case qsTestAuthory: return QStringLiteral("xlT_TestingCenters");
    case qsTestTypes: ASection = QStringLiteral("WQ"); return QStringLiteral("atTestType");
    case qsMaterials: return QStringLiteral("xlT_BaseMaterial");
    case qsQuali: return QStringLiteral("xlT_VariablesMaterial");
    case qsQualiProcess: return QStringLiteral("xlT_VariablesProcess");
  }
  return {};
}

}  // namespace

// AProcess must not be null: rows such as the overview have no process and would match it. The
// callers here test for null first.
TffQualiPropsSelector::TPSListItem* TffQualiPropsSelector::TPSItemList::byData(const TBaseItem* AProcess) const {
  for (const auto& item : *this)
    if (item->Process.get() == AProcess) return item.get();
  return nullptr;
}

// Returns the first match, so it identifies a row only for sites that occur once; for
// qsQualiProcess it would give just the first process row in ItemList.
TffQualiPropsSelector::TPSListItem* TffQualiPropsSelector::TPSItemList::bySite(TQualiPropsViewSite ASite) const {
  for (const auto& item : *this)
    if (item->Site == ASite) return item.get();
  return nullptr;
}

QColor TffQualiPropsSelector::FocusedColor() { return FromBGR(15911866); }
QColor TffQualiPropsSelector::HotColor() { return FromBGR(16111564); }

TffQualiPropsSelector::TffQualiPropsSelector(QWidget* AParent) : TffBase(AParent) {
  setObjectName(QStringLiteral("ffQualiPropsSelector"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  SelectorTree = new TmyVTree(this);
  SelectorTree->setObjectName(QStringLiteral("SelectorTree"));
  layout->addWidget(SelectorTree);
  HH = std::make_unique<TMyVTreeHelper<TPSListItem>>(SelectorTree, false);
  SelectorTree->SetMiscOptions({});
  SelectorTree->SetPaintOptions({toHideFocusRect, toHotTrack});
  SelectorTree->SetSelectionOptions({toFullRowSelect});
  SelectorTree->SetDefaultNodeHeight(30);
  SelectorTree->Header()->SetOptions(SelectorTree->Header()->Options() - hoVisible);
  SelectorTree->setHeaderHidden(true);
  SelectorTree->SetIndent(0);
  SelectorTree->setRootIsDecorated(false);
  QPalette pal = SelectorTree->palette();
  // Both colour groups are set so that the focused row keeps its colour when the keyboard focus
  // moves to another widget.
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(g, QPalette::Highlight, FocusedColor());
    pal.setColor(g, QPalette::HighlightedText, clBlack());
  }
  SelectorTree->setPalette(pal);
  // Without tracking, Qt sends mouse moves only while a button is held, and the hot row would not
  // follow the pointer.
  SelectorTree->setMouseTracking(true);
  SelectorTree->viewport()->setMouseTracking(true);
  SelectorTree->viewport()->installEventFilter(this);

  SelectorTree->OnGetText = [this](TmyVTree*, PVirtualNode N, int, TVSTTextType, QString& S) {
    S = GetCaption(HH->Data(N));
  };
  SelectorTree->OnBeforeCellPaint = [this](TmyVTree*, QPainter& P, PVirtualNode N, int, TVTCellPaintMode,
                                           const QRect& R, QRect&) {
    // A selected row is left out, so its focus colour isn't covered by the hot colour.
    if (N && N == FHotNode && !SelectorTree->Selected(N)) P.fillRect(R, HotColor());
  };
  SelectorTree->OnFocusChanged = [this](TmyVTree*, PVirtualNode N, int) { SelectorFocusChanged(N); };
}

// The callbacks go first, so that clearing the tree can't report a focus change into an object
// being destroyed. The nodes go before ItemList because they point to its items.
TffQualiPropsSelector::~TffQualiPropsSelector() {
  SelectorTree->viewport()->removeEventFilter(this);
  SelectorTree->OnFocusChanged = nullptr;
  SelectorTree->OnGetText = nullptr;
  SelectorTree->OnBeforeCellPaint = nullptr;
  SelectorTree->Clear();
  ItemList.clear();
}

void TffQualiPropsSelector::AfterSetData() {
  TffBase::AfterSetData();
  // InitData gives the rows fixed German captions; InitLang has to follow to replace them.
  InitData();
  InitLang();
}

// Creates the item in ItemList only; the caller still has to put it into the tree. The returned
// pointer survives growth of the vector, which moves the unique_ptrs and not the items.
TffQualiPropsSelector::TPSListItem* TffQualiPropsSelector::AddRow(TQualiPropsViewSite ASite, const char* ACaption,
                                                                 TBaseItem* AProcess) {
  auto item = std::make_unique<TPSListItem>();
  item->FCaption = QString::fromUtf8(ACaption);
  item->Site = ASite;
  item->Process = TWeak<TBaseItem>(AProcess);
  TPSListItem* raw = item.get();
  ItemList.push_back(std::move(item));
  return raw;
}

void TffQualiPropsSelector::InitData() {
  SelectorTree->Clear();
  ItemList.clear();
  // The old nodes are gone after Clear, so a remembered hot node would dangle.
  FHotNode = nullptr;
  auto* quali = dynamic_cast<TWeldQuali*>(GetData());
  if (!quali) return;
  SelectorTree->BeginUpdate();
  HH->AddData(AddRow(qsOverview, "Prüfung"));
  HH->AddData(AddRow(qsMaterials, "Material"));
  HH->AddData(AddRow(qsQuali, "Prüfdaten / Geltungsbereich"));
  // Process rows stand between the test data and the test types. With two processes the list has
  // seven rows, the processes being the fourth and fifth.
  if (TWeldQualiProcessList* processes = quali->GetProcesses())
    for (TBaseItem* process : *processes) HH->AddData(AddRow(qsQualiProcess, "Prozess", process));
  HH->AddData(AddRow(qsTestTypes, "Art der Prüfung"));
  HH->AddData(AddRow(qsTestAuthory, "Prüf-Stellen"));
  // a caption wider than the narrow panel goes on to a second line of its row
  for (PVirtualNode n = SelectorTree->GetFirst(); n; n = SelectorTree->GetNext(n)) SelectorTree->SetMultiLine(n, true);
  SelectorTree->EndUpdate();
  // Focusing the overview also opens its page, because FocusRow runs SelectorFocusChanged.
  FocusRow(ItemList.bySite(qsOverview));
}

void TffQualiPropsSelector::InitLang() {
  TffBase::InitLang();
  // Process rows get a caption here too, but GetCaption doesn't use it: it builds theirs with a
  // number.
  for (const auto& item : ItemList) {
    QString section;
    const QString id = PssCaptionId(item->Site, section);
    item->FCaption = Lingua().Text(section, id);
  }
  SelectorTree->viewport()->update();
}

QString TffQualiPropsSelector::GetCaption(const TPSListItem* AItem) const {
  if (!AItem) return {};
  if (AItem->Site != qsQualiProcess) return AItem->FCaption;
  const TBaseItem* process = AItem->Process.get();
  // Index counts from 0, the caption from 1, so the first process is shown with 1; a row whose
  // process has gone shows 0. As the number is worked out when the text is asked for, a repaint is
  // enough to renumber the rows.
  const int at = process ? process->Index() + 1 : 0;
  return Lingua().Text(QStringLiteral("New"), QStringLiteral("xlT_VariablesProcess")) + u' ' + QString::number(at);
}

std::vector<TffQualiPropsSelector::TPSListItem*> TffQualiPropsSelector::Rows() const {
  std::vector<TPSListItem*> rows;
  // Read from the tree, since ItemList may be in another order: a process added later is last
  // there but stands among the processes on screen.
  for (PVirtualNode n = SelectorTree->GetFirst(); n; n = SelectorTree->GetNext(n)) rows.push_back(HH->Data(n));
  return rows;
}

void TffQualiPropsSelector::FocusRow(TPSListItem* AItem) {
  PVirtualNode n = HH->Node(AItem);
  if (!n) return;
  // If this really moves the focus, the tree's callback may already run SelectorFocusChanged
  // before the call below does, so that method has to tolerate running twice for the same row.
  HH->FocusNode(n, true);
  // the same row again still shows its page
  if (SelectorTree->FocusedNode() == n) SelectorFocusChanged(n);
}

TffQualiPropsSelector::TPSListItem* TffQualiPropsSelector::FocusedRow() const {
  return HH->Data(SelectorTree->FocusedNode());
}

void TffQualiPropsSelector::SelectorFocusChanged(PVirtualNode ANode) {
  TPSListItem* row = HH->Data(ANode);
  if (!row) return;
  auto* quali = dynamic_cast<TWeldQuali*>(GetData());
  // A process row focuses its process; any other row clears the focus in the process list. This
  // happens before the page is switched below.
  if (TBaseItem* process = row->Process.get())
    process->SetFocus();
  else if (TWeldQualiProcessList* processes = quali ? quali->GetProcesses() : nullptr)
    processes->ResetFocus();
  // Walks up the parents and stops at the first one that can switch pages; without such a parent
  // no page changes.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* site = dynamic_cast<IQualiViewSite*>(w)) {
      site->SetQualiPropsViewSite(row->Site);
      break;
    }
}

void TffQualiPropsSelector::RemoveRow(TPSListItem* AItem) {
  if (PVirtualNode n = HH->Node(AItem)) {
    if (n == FHotNode) FHotNode = nullptr;
    // a process's page goes while shown: its qualification's page follows,
    // not the page of the row that happens to stand below it
    if (SelectorTree->FocusedNode() == n && AItem->Site == qsQualiProcess)
      if (TPSListItem* quali = ItemList.bySite(qsQuali)) FocusRow(quali);
    // The node goes before its item is erased below, as it still points to it. Afterwards AItem is
    // invalid, so callers must not use it again.
    SelectorTree->DeleteNode(n);
  }
  std::erase_if(ItemList, [AItem](const auto& P) { return P.get() == AItem; });
}

void TffQualiPropsSelector::DoObserverUpdateObj(const QString& ANotice, TObject* AObj) {
  TffBase::DoObserverUpdateObj(ANotice, AObj);
  auto* quali = dynamic_cast<TWeldQuali*>(GetData());
  if (!quali) return;
  if (ANotice == obs::ListItemAdded) {
    auto* process = dynamic_cast<TBaseItem*>(AObj);
    TWeldQualiProcessList* processes = quali->GetProcesses();
    // The notice can concern other lists as well, so the object must be a process of this
    // qualification's own list, and one that has no row yet.
    if (!process || process->GetDataName() != u"WeldQualiProcess" || process->ParentList() != processes ||
        ItemList.byData(process))
      return;
    // right after the row of the process before it (the first process after the test data)
    const int at = process->Index();
    // A process added at index 1 goes below the row of process 0. At index 0, or when the process
    // before has no row, the "qsQuali" row is the anchor.
    auto* before = at > 0 ? dynamic_cast<TBaseItem*>(processes->ItemData(at - 1)) : nullptr;
    TPSListItem* anchor = before ? ItemList.byData(before) : nullptr;
    if (!anchor) anchor = ItemList.bySite(qsQuali);
    TPSListItem* row = AddRow(qsQualiProcess, "Prozess", process);
    SelectorTree->SetMultiLine(HH->InsertData(row, anchor, amInsertAfter), true);
    SelectorTree->FlushChanges();
    FocusRow(row);
  } else if (ANotice == obs::ListItemDeleted) {
    auto* process = dynamic_cast<TBaseItem*>(AObj);
    TPSListItem* row = process ? ItemList.byData(process) : nullptr;
    if (row) RemoveRow(row);
    // rows whose process has gone already
    std::vector<TPSListItem*> dead;
    // Collected first and removed afterwards, because RemoveRow erases from ItemList and would
    // invalidate this loop's iterator.
    for (const auto& item : ItemList)
      if (item->Site == qsQualiProcess && !item->Process) dead.push_back(item.get());
    for (TPSListItem* d : dead) RemoveRow(d);
    // The remaining processes have moved up: after the first of three is deleted, the rows
    // numbered 2 and 3 have to be drawn as 1 and 2.
    SelectorTree->viewport()->update();
  }
}

bool TffQualiPropsSelector::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == SelectorTree->viewport()) {
    // Starts from the current node, so events other than a move or a leave change nothing, and a
    // repaint comes only when the pointer reaches another row. The event is passed on in each
    // case, so the tree still handles it.
    PVirtualNode hot = FHotNode;
    if (AEvent->type() == QEvent::MouseMove) {
      const QPoint p = static_cast<QMouseEvent*>(AEvent)->position().toPoint();
      hot = SelectorTree->GetNodeAt(p.x(), p.y());
    } else if (AEvent->type() == QEvent::Leave) {
      hot = nullptr;
    }
    if (hot != FHotNode) {
      FHotNode = hot;
      SelectorTree->viewport()->update();
    }
  }
  return TffBase::eventFilter(AWatched, AEvent);
}

}  // namespace morv
