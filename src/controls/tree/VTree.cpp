// TmyVTree: node storage, node states and keeping the view in line with them.
// Events, editing, sorting and the column descriptors are in VTreeView.cpp.

#include "controls/tree/VTree.h"

#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

#include "controls/Colors.h"
#include "controls/Dpi.h"
#include "controls/tree/VTreeModel_p.h"

namespace morv {

TmyVTree::TmyVTree(QWidget* Parent) : QTreeView(Parent), FRoot(std::make_unique<TVirtualNode>()) {
  // The root is a container that is not a row itself. Marked as initialized, it is passed over by
  // InitNodeIfNeeded.
  FRoot->States.Include(vsExpanded).Include(vsInitialized);
  FDataDescriptor = std::make_unique<TMyVTreeDataDescriptor>(this);
  FHeaderLineColor = clSilver();
  FHeaderLineGroupColor = clSilver();
  FModel = new detail::TVTModel(this);
  FHeader = new TmyVTreeHeader(this);
  setHeader(FHeader);
  setModel(FModel);
  FDelegate = new detail::TVTDelegate(this);
  setItemDelegate(FDelegate);
  setEditTriggers(NoEditTriggers);
  setSelectionBehavior(SelectRows);
  setExpandsOnDoubleClick(false);
  setAllColumnsShowFocus(true);
  FHeader->SetBackground(FromBGR(0xF0F0F0));
  FHeader->SetOptions(FHeader->Options() + hoOwnerDraw);
  FPaintOptions = {toShowButtons, toShowDropmark, toShowRoot, toShowTreeLines, toThemeAware, toUseBlendedImages};
  FMiscOptions = {toAcceptOLEDrop, toFullRepaintOnResize, toInitOnSave, toToggleOnDblClick, toWheelPanning,
                  toEditOnClick};
  FAutoOptions = {toAutoDropExpand, toAutoScrollOnExpand, toAutoSort, toAutoTristateTracking,
                  toAutoDeleteMovedNodes, toAutoChangeScale};
  ApplyOptions();
  // FSyncing is set while the tree itself changes the view. Signals that arrive without it come
  // from the user, and only these write the state back to the node and raise the event here;
  // SetExpanded raises its own.
  connect(this, &QTreeView::expanded, this, [this](const QModelIndex& I) {
    if (FSyncing) return;
    PVirtualNode n = NodeOf(I);
    if (!n || n->States.Contains(vsExpanded)) return;
    n->States.Include(vsExpanded);
    InvalidateInnerHeight();
    if (OnExpanded) OnExpanded(this, n);
  });
  connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& I) {
    if (FSyncing) return;
    PVirtualNode n = NodeOf(I);
    if (!n || !n->States.Contains(vsExpanded)) return;
    n->States.Exclude(vsExpanded);
    InvalidateInnerHeight();
    if (OnCollapsed) OnCollapsed(this, n);
  });
}

TmyVTree::~TmyVTree() {
  FEditLink.reset();
  // The model stays in reset while the nodes go, so the view does not ask for rows in between.
  FModel->BeginReset();
  FSyncing = true;
  for (PVirtualNode c : std::vector<PVirtualNode>(FRoot->Children)) FreeSubtree(c);
  FRoot->Children.clear();
  FModel->EndReset();
  FDataDescriptor.reset();
  if (OnAfterDestroy) OnAfterDestroy(nullptr);
}

// --- node look-ups -----------------------------------------------------------

PVirtualNode TmyVTree::NodeOf(const QModelIndex& Index) const {
  return Index.isValid() && Index.model() == FModel ? static_cast<PVirtualNode>(Index.internalPointer()) : nullptr;
}

// Index caches a node's position among its siblings and is renumbered only when needed. The list
// of shown rows has to be rebuilt afterwards only if some children are hidden, since otherwise
// Index itself serves as the row.
void TmyVTree::ReindexChildren(PVirtualNode Node) const {
  int i = 0;
  for (PVirtualNode c : Node->Children) c->Index = i++;
  Node->IndexDirty = false;
  Node->ShownDirty = Node->HiddenChildren > 0;
}

// Returns the children that have a model row. With nothing hidden that is the child list itself,
// without a copy. Otherwise a filtered list is built on demand: for A, B, C with B hidden it holds
// A and C, and C has Index 2 but ShownRow 1. The reference is good only until the children change.
const std::vector<PVirtualNode>& TmyVTree::ShownChildren(PVirtualNode Node) const {
  if (Node->IndexDirty) ReindexChildren(Node);
  if (Node->HiddenChildren == 0) return Node->Children;
  if (!Node->Shown) {
    Node->Shown = std::make_unique<std::vector<PVirtualNode>>();
    Node->ShownDirty = true;
  }
  if (Node->ShownDirty) {
    auto& v = *Node->Shown;
    v.clear();
    v.reserve(Node->Children.size() - std::size_t(Node->HiddenChildren));
    for (PVirtualNode c : Node->Children)
      if (c->IsShown()) {
        c->ShownRow = int(v.size());
        v.push_back(c);
      }
    Node->ShownDirty = false;
  }
  return *Node->Shown;
}

int TmyVTree::ShownRow(PVirtualNode Node) const {
  PVirtualNode p = Node->Parent;
  // Called for its side effect: it brings Index and ShownRow up to date. The node must have a
  // parent and be shown itself, because ShownRow is not refreshed for a hidden node.
  ShownChildren(p);
  return p->HiddenChildren == 0 ? Node->Index : Node->ShownRow;
}

QModelIndex TmyVTree::IndexOf(PVirtualNode Node, int ModelColumn) const {
  // While a reset is pending the model's rows are out of step with the nodes, so no index is given
  // out. A node under a hidden ancestor has none either; a collapsed ancestor does not matter.
  if (!Node || Node == FRoot.get() || FResetPending) return {};
  for (PVirtualNode n = Node; n && n != FRoot.get(); n = n->Parent)
    if (!n->IsShown()) return {};
  return FModel->Make(ShownRow(Node), std::clamp(ModelColumn, 0, ModelColumns() - 1), Node);
}

PVirtualNode TmyVTree::NodeOfData(const void* Data) const {
  if (!Data) return nullptr;
  return FDataIndex.value(Data, nullptr);
}

// The index maps a data pointer to the first node linked with it; further nodes with the same
// pointer are only counted. Three nodes sharing one pointer give one entry and a count of 2.
void TmyVTree::LinkData(PVirtualNode Node, void* Data) {
  Node->Data = Data;
  if (!Data) return;
  if (FDataIndex.contains(Data)) ++FDataDuplicates;
  else FDataIndex.insert(Data, Node);
}

void TmyVTree::UnlinkData(PVirtualNode Node) {
  void* d = Node->Data;
  if (!d) return;
  Node->Data = nullptr;
  auto it = FDataIndex.find(d);
  if (it == FDataIndex.end()) return;
  // This node was one of the counted duplicates, so the entry of the other node stays.
  if (it.value() != Node) {
    if (FDataDuplicates > 0) --FDataDuplicates;
    return;
  }
  FDataIndex.erase(it);
  // The count covers all pointers together, so a count above zero does not prove that this pointer
  // has another holder; the walk below may find none and then leaves the count alone. With three
  // nodes sharing a pointer, unlinking the indexed one passes the entry to the next holder in tree
  // order and lowers the count from 2 to 1.
  if (FDataDuplicates == 0) return;
  // Another node holds the same data: it takes the place in the index.
  for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
    if (n->Data == d && n != Node && !n->States.Contains(vsDeleting)) {
      FDataIndex.insert(d, n);
      --FDataDuplicates;
      return;
    }
}

void TmyVTree::SetNodeData(PVirtualNode Node, void* Data) {
  if (!Node || Node == FRoot.get()) return;
  // The old pointer has to be released before the new one is linked, or the index would keep
  // pointing from the old data to this node.
  UnlinkData(Node);
  LinkData(Node, Data);
  InvalidateNode(Node);
}

// --- structure ---------------------------------------------------------------

void TmyVTree::StructureChanged() {
  // Must be called before the nodes are changed, because Qt wants a model reset announced before
  // the rows differ. An open edit is cancelled, as its node may be about to go, unless the change
  // comes from the ending edit itself.
  if (FEditLink && !FEndingEdit) CancelEditNode();
  // A series of changes shares one open reset, so adding a thousand nodes resets the view once.
  if (!FResetPending) {
    FResetPending = true;
    FModel->BeginReset();
  }
  if (FUpdateCount == 0 && !FFlushQueued) {
    FFlushQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          FFlushQueued = false;
          // An update block may have been opened since the call was queued; its EndUpdate then
          // does the flush.
          if (FUpdateCount == 0) FlushChanges();
        },
        Qt::QueuedConnection);
  }
  InvalidateInnerHeight();
}

void TmyVTree::FlushChanges() {
  if (!FResetPending || FSyncing) return;
  // Cleared before EndReset because IndexOf returns nothing while it is set, and the view may ask
  // for indexes during the reset.
  FResetPending = false;
  FSyncing = true;
  FModel->EndReset();
  FSyncing = false;
  RestoreViewState();
}

// A model reset makes the view forget its expanded rows, selection and current index. The node
// states are the lasting record, and this puts them back into the view with FSyncing set, so that
// the signals this causes are not taken for user actions.
void TmyVTree::RestoreViewState() {
  FSyncing = true;
  FHeader->ApplyColumns();
  QItemSelection sel;
  QModelIndex runFirst, runLast;
  const int lastCol = ModelColumns() - 1;
  // Walks the nodes that have a model row.
  std::function<void(PVirtualNode)> walk = [&](PVirtualNode p) {
    for (PVirtualNode c : ShownChildren(p)) {
      if (c->States.Contains(vsSelected)) {
        const QModelIndex i = FModel->Make(ShownRow(c), 0, c);
        // Neighbouring selected rows are joined into one range: rows 2, 3, 4 and 7 under one
        // parent become 2 to 4 and 7. This keeps a large selection to few ranges.
        if (runLast.isValid() && runLast.parent() == i.parent() && runLast.row() + 1 == i.row()) {
          runLast = i;
        } else {
          if (runFirst.isValid()) sel.select(runFirst, runLast.sibling(runLast.row(), lastCol));
          runFirst = runLast = i;
        }
      }
      if (!c->Children.empty()) {
        if (c->States.Contains(vsExpanded)) setExpanded(FModel->Make(ShownRow(c), 0, c), true);
        walk(c);
      }
    }
  };
  walk(FRoot.get());
  if (runFirst.isValid()) sel.select(runFirst, runLast.sibling(runLast.row(), lastCol));
  if (!sel.isEmpty()) selectionModel()->select(sel, QItemSelectionModel::Select);
  const QModelIndex cur = IndexOf(FFocusedNode, FFocusedColumn);
  // NoUpdate moves the current index without touching the selection just restored.
  if (cur.isValid()) selectionModel()->setCurrentIndex(cur, QItemSelectionModel::NoUpdate);
  FSyncing = false;
}

PVirtualNode TmyVTree::AddChild(PVirtualNode Parent, void* Data) {
  return InsertNode(Parent ? Parent : FRoot.get(), amAddChildLast, Data);
}

PVirtualNode TmyVTree::InsertNode(PVirtualNode Node, TVTNodeAttachMode Mode, void* Data) {
  // The reset is opened before the node is attached; see the order required by StructureChanged.
  StructureChanged();
  PVirtualNode n = FNodes.New();
  n->NodeHeight = 0;
  Attach(n, Node, Mode);
  ++FTotalCount;
  LinkData(n, Data);
  return n;
}

void TmyVTree::Attach(PVirtualNode Node, PVirtualNode Target, TVTNodeAttachMode Mode) {
  PVirtualNode t = Target ? Target : FRoot.get();
  PVirtualNode p = t;
  std::size_t pos = t->Children.size();
  // Before and after are relative to a sibling, so the parent becomes the target's parent. With
  // siblings A, B, C, inserting after B gives position 2. If the target is the root, which has no
  // siblings, the node is appended as its last child.
  if ((Mode == amInsertBefore || Mode == amInsertAfter) && t != FRoot.get()) {
    p = t->Parent;
    if (p->IndexDirty) ReindexChildren(p);
    pos = std::size_t(t->Index) + (Mode == amInsertAfter ? 1 : 0);
  } else if (Mode == amAddChildFirst) {
    pos = 0;
  }
  Node->Parent = p;
  Node->Index = int(pos);
  // Appending leaves the other numbers correct, so only an insertion further up forces a
  // renumbering.
  if (pos != p->Children.size()) p->IndexDirty = true;
  p->Children.insert(p->Children.begin() + std::ptrdiff_t(pos), Node);
  if (!Node->IsShown()) ++p->HiddenChildren;
  p->ShownDirty = p->HiddenChildren > 0;
}

void TmyVTree::RemoveFromTree(PVirtualNode Node) {
  PVirtualNode p = Node->Parent;
  // Index must be current here, since it picks the entry to erase. The node keeps its own children
  // and states, which lets MoveTo attach it elsewhere.
  if (p->IndexDirty) ReindexChildren(p);
  p->Children.erase(p->Children.begin() + Node->Index);
  p->IndexDirty = true;
  if (!Node->IsShown()) --p->HiddenChildren;
  p->ShownDirty = p->HiddenChildren > 0;
  if (p->HiddenChildren == 0) p->Shown.reset();
  Node->Parent = nullptr;
}

// Children go before their parent, and OnFreeNode runs while the node still has its data. Every
// pointer the tree keeps to the node is cleared before the node is dropped; DeleteNode and
// DeleteChildren recognise a lost focus by FFocusedNode having become null.
void TmyVTree::FreeSubtree(PVirtualNode Node) {
  Node->States.Include(vsDeleting);
  for (PVirtualNode c : std::vector<PVirtualNode>(Node->Children)) FreeSubtree(c);
  if (OnFreeNode) OnFreeNode(this, Node);
  UnlinkData(Node);
  if (Node->States.Contains(vsSelected)) --FSelectedCount;
  if (Node->States.Contains(vsCutOrCopy)) --FCutCount;
  if (FFocusedNode == Node) FFocusedNode = nullptr;
  if (FPressNode == Node) FPressNode = nullptr;
  if (FDropTarget == Node) FDropTarget = nullptr;
  --FTotalCount;
  FNodes.Drop(Node);
}

void TmyVTree::DeleteNode(PVirtualNode Node) {
  // vsDeleting makes a repeated call from within OnFreeNode do nothing for a node already on its
  // way out.
  if (!Node || Node == FRoot.get() || Node->States.Contains(vsDeleting)) return;
  StructureChanged();
  PVirtualNode focused = FFocusedNode;
  // the focused row goes: the focus takes the row the user sees next to it
  PVirtualNode heir = nullptr;
  // The focus is lost also when it sits deeper inside the deleted subtree. The heir is looked up
  // now because the search needs the node's links to its siblings and parent.
  for (PVirtualNode n = focused; n && n != FRoot.get(); n = n->Parent)
    if (n == Node) heir = ShownNeighbour(Node);
  RemoveFromTree(Node);
  FreeSubtree(Node);
  // Either the focus was outside the subtree, or an OnFreeNode handler has already given it a new
  // place.
  if (!focused || FFocusedNode) return;
  if (!heir) {
    DoFocusChange(nullptr, FFocusedColumn);
    return;
  }
  SetFocusedNode(heir);
  if (FSelectionOptions.Contains(toMultiSelect) && FFocusedNode == heir && FSelectedCount == 0) SetSelected(heir, true);
}

PVirtualNode TmyVTree::ShownNeighbour(PVirtualNode Node) const {
  if (!Node || Node == FRoot.get()) return nullptr;
  // among its siblings in the order shown (sorted, filtered): the one below,
  // else the one above; else the level above does the same
  for (PVirtualNode level = Node; level && level != FRoot.get(); level = level->Parent) {
    // For an only child B1 under a shown B, neither sibling search finds a row, so the loop climbs
    // to B and returns it.
    if (level != Node && IsShownPath(level)) return level;
    for (PVirtualNode n = GetNextSibling(level); n; n = GetNextSibling(n))
      if (IsShownPath(n)) return n;
    for (PVirtualNode n = GetPreviousSibling(level); n; n = GetPreviousSibling(n))
      if (IsShownPath(n)) return n;
  }
  return nullptr;
}

void TmyVTree::DeleteChildren(PVirtualNode Node) {
  PVirtualNode p = Node ? Node : FRoot.get();
  if (p->Children.empty()) return;
  StructureChanged();
  PVirtualNode focused = FFocusedNode;
  // Works on a copy, because RemoveFromTree erases from the list being walked. Unlike DeleteNode
  // this picks no heir: a focus lost here is reported as null.
  for (PVirtualNode c : std::vector<PVirtualNode>(p->Children)) {
    RemoveFromTree(c);
    FreeSubtree(c);
  }
  if (focused && !FFocusedNode) DoFocusChange(nullptr, FFocusedColumn);
}

void TmyVTree::Clear() { DeleteChildren(FRoot.get()); }

void TmyVTree::MoveTo(PVirtualNode Source, PVirtualNode Target, TVTNodeAttachMode Mode) {
  if (!Source || Source == FRoot.get() || Source == Target) return;
  // Moving a node below itself would cut the subtree off the root and close a ring of parents, so
  // such a move is ignored. A null target means the root.
  for (PVirtualNode t = Target; t; t = t->Parent)
    if (t == Source) return;
  // The node itself survives the move, so the total count, the data index and its selection state
  // need no change.
  StructureChanged();
  RemoveFromTree(Source);
  Attach(Source, Target, Mode);
}

int TmyVTree::ChildCount(PVirtualNode Node) const {
  return int((Node ? Node : FRoot.get())->Children.size());
}

void TmyVTree::ReserveChildren(PVirtualNode Node, int Count) {
  if (Count <= 0) return;
  PVirtualNode p = Node ? Node : FRoot.get();
  p->Children.reserve(p->Children.size() + std::size_t(Count));
  // the data index grows with the nodes
  FDataIndex.reserve(FDataIndex.size() + Count);
}

PVirtualNode TmyVTree::NodeParent(PVirtualNode Node) const {
  // Callers get null for a top-level node and do not see the internal root.
  return Node && Node->Parent != FRoot.get() ? Node->Parent : nullptr;
}

int TmyVTree::GetNodeLevel(PVirtualNode Node) const {
  // A top-level node has level 0, its children 1; null and the root give -1.
  int level = -1;
  for (PVirtualNode n = Node; n && n != FRoot.get(); n = n->Parent) ++level;
  return level;
}

PVirtualNode TmyVTree::GetFirst() const { return FRoot->Children.empty() ? nullptr : FRoot->Children.front(); }

PVirtualNode TmyVTree::GetLast() const {
  PVirtualNode n = FRoot.get();
  while (!n->Children.empty()) n = n->Children.back();
  return n == FRoot.get() ? nullptr : n;
}

PVirtualNode TmyVTree::GetFirstChild(PVirtualNode Node) const {
  PVirtualNode p = Node ? Node : FRoot.get();
  return p->Children.empty() ? nullptr : p->Children.front();
}

PVirtualNode TmyVTree::GetLastChild(PVirtualNode Node) const {
  PVirtualNode p = Node ? Node : FRoot.get();
  return p->Children.empty() ? nullptr : p->Children.back();
}

PVirtualNode TmyVTree::GetNextSibling(PVirtualNode Node) const {
  if (!Node || !Node->Parent) return nullptr;
  PVirtualNode p = Node->Parent;
  if (p->IndexDirty) ReindexChildren(p);
  const std::size_t i = std::size_t(Node->Index) + 1;
  return i < p->Children.size() ? p->Children[i] : nullptr;
}

PVirtualNode TmyVTree::GetPreviousSibling(PVirtualNode Node) const {
  if (!Node || !Node->Parent) return nullptr;
  PVirtualNode p = Node->Parent;
  if (p->IndexDirty) ReindexChildren(p);
  return Node->Index > 0 ? p->Children[std::size_t(Node->Index) - 1] : nullptr;
}

// Depth first: the first child, else the next sibling of the node or of its nearest ancestor that
// has one. NotFiltered passes over a filtered node but still goes through its children.
PVirtualNode TmyVTree::GetNext(PVirtualNode Node, bool NotFiltered) const {
  PVirtualNode n = Node;
  while (n) {
    if (!n->Children.empty()) {
      n = n->Children.front();
    } else {
      PVirtualNode s = nullptr;
      while (n && n != FRoot.get() && !(s = GetNextSibling(n))) n = n->Parent;
      n = s;
    }
    if (!n || !NotFiltered || !n->States.Contains(vsFiltered)) return n;
  }
  return nullptr;
}

// The reverse of GetNext: the deepest last descendant of the previous sibling, or else the parent.
PVirtualNode TmyVTree::GetPrevious(PVirtualNode Node, bool NotFiltered) const {
  PVirtualNode n = Node;
  while (n) {
    if (PVirtualNode s = GetPreviousSibling(n)) {
      while (!s->Children.empty()) s = s->Children.back();
      n = s;
    } else {
      n = n->Parent == FRoot.get() ? nullptr : n->Parent;
    }
    if (!n || !NotFiltered || !n->States.Contains(vsFiltered)) return n;
  }
  return nullptr;
}

// Stricter than IsShownPath: each ancestor must also be expanded, so this asks whether the node
// has a row the user can scroll to.
bool TmyVTree::IsEffectivelyVisible(PVirtualNode Node) const {
  if (!Node || Node == FRoot.get() || !Node->IsShown()) return false;
  for (PVirtualNode p = Node->Parent; p && p != FRoot.get(); p = p->Parent)
    if (!p->IsShown() || !p->States.Contains(vsExpanded)) return false;
  return true;
}

PVirtualNode TmyVTree::GetFirstVisible() const {
  const auto& shown = ShownChildren(FRoot.get());
  return shown.empty() ? nullptr : shown.front();
}

PVirtualNode TmyVTree::GetNextVisible(PVirtualNode Node) const {
  if (!Node) return nullptr;
  PVirtualNode r = Node;
  bool descend = IsEffectivelyVisible(r) && r->States.Contains(vsExpanded);
  while (true) {
    PVirtualNode nx = nullptr;
    if (descend && !r->Children.empty()) {
      nx = r->Children.front();
    } else {
      PVirtualNode n = r;
      while (n && n != FRoot.get() && !(nx = GetNextSibling(n))) n = n->Parent;
    }
    if (!nx) return nullptr;
    if (IsEffectivelyVisible(nx)) return nx;
    r = nx;
    // Nothing below an invisible node can be visible, so the search goes on with its next sibling
    // instead of walking through its children.
    descend = false;
  }
}

PVirtualNode TmyVTree::GetPreviousVisible(PVirtualNode Node) const {
  PVirtualNode r = GetPrevious(Node);
  while (r && !IsEffectivelyVisible(r)) r = GetPrevious(r);
  return r;
}

int TmyVTree::VisibleCount() const {
  int count = 0;
  // Goes only into expanded nodes, so a collapsed branch counts as one row.
  std::function<void(PVirtualNode)> walk = [&](PVirtualNode p) {
    for (PVirtualNode c : ShownChildren(p)) {
      ++count;
      if (c->States.Contains(vsExpanded)) walk(c);
    }
  };
  walk(FRoot.get());
  return count;
}

std::vector<PVirtualNode> TmyVTree::GetSortedSelection() const {
  std::vector<PVirtualNode> r;
  if (FSelectedCount == 0) return r;
  // The result follows tree order, not the order in which the rows were selected.
  r.reserve(std::size_t(FSelectedCount));
  // up to the last selected node, not through the whole tree
  for (PVirtualNode n = GetFirst(); n && int(r.size()) < FSelectedCount; n = GetNext(n))
    if (n->States.Contains(vsSelected)) r.push_back(n);
  return r;
}

// --- node states -------------------------------------------------------------

void TmyVTree::ShownStateChanged(PVirtualNode Node, bool WasShown) {
  const bool now = Node->IsShown();
  // Only a real change may move the counter. A node that was hidden already and gets a second
  // reason to be hidden would otherwise be counted twice in HiddenChildren.
  if (now == WasShown) return;
  PVirtualNode p = Node->Parent;
  p->HiddenChildren += now ? -1 : 1;
  p->ShownDirty = p->HiddenChildren > 0;
  if (p->HiddenChildren == 0) p->Shown.reset();
}

void TmyVTree::SetFiltered(PVirtualNode Node, bool Value) {
  if (!Node || Node == FRoot.get() || Node->States.Contains(vsFiltered) == Value) return;
  // The reset has to be open before the state changes, because the change alters the parent's row
  // count.
  StructureChanged();
  const bool was = Node->IsShown();
  Node->States.Set(vsFiltered, Value);
  ShownStateChanged(Node, was);
  if (was != Node->IsShown()) ShownChanged(Node);
}

void TmyVTree::SetVisible(PVirtualNode Node, bool Value) {
  if (!Node || Node == FRoot.get() || Node->States.Contains(vsVisible) == Value) return;
  StructureChanged();
  const bool was = Node->IsShown();
  Node->States.Set(vsVisible, Value);
  ShownStateChanged(Node, was);
  if (was != Node->IsShown()) ShownChanged(Node);
}

// --- the current row: focus and highlight ------------------------------------

bool TmyVTree::IsShownPath(PVirtualNode Node) const {
  for (PVirtualNode n = Node; n && n != FRoot.get(); n = n->Parent)
    if (!n->IsShown()) return false;
  return Node && Node != FRoot.get();
}

PVirtualNode TmyVTree::NearestShown(PVirtualNode Node) const {
  if (!Node || Node == FRoot.get()) return nullptr;
  // the outermost hidden node of its path: its neighbours are on shown paths
  PVirtualNode hidden = nullptr;
  // Does not stop at the first hit: the last assignment wins, which is the outermost hidden
  // ancestor. If both R and its grandparent P are hidden, the search for a neighbour starts at P.
  for (PVirtualNode n = Node; n && n != FRoot.get(); n = n->Parent)
    if (!n->IsShown()) hidden = n;
  if (!hidden) return Node;
  // the row that now stands in its place on the screen, else the one above it
  if (PVirtualNode next = GetNextVisible(hidden)) return next;
  return GetPreviousVisible(hidden);
}

void TmyVTree::ShownChanged(PVirtualNode Node) {
  if (!Node->IsShown()) {
    NodeHidden(Node);
    return;
  }
  // a focused row shown again is highlighted again
  for (PVirtualNode n = FFocusedNode; n && n != FRoot.get(); n = n->Parent)
    if (n == Node) {
      FollowFocus();
      return;
    }
}

void TmyVTree::NodeHidden(PVirtualNode Node) {
  // a hidden row is highlighted no longer: shown again, it comes back plain
  std::function<void(PVirtualNode)> deselect = [&](PVirtualNode n) {
    if (n->States.Contains(vsSelected)) {
      n->States.Exclude(vsSelected);
      --FSelectedCount;
    }
    for (PVirtualNode c : n->Children)
      if (FSelectedCount > 0) deselect(c);
  };
  if (FSelectedCount > 0) deselect(Node);
  bool inside = false;
  for (PVirtualNode n = FFocusedNode; n && n != FRoot.get(); n = n->Parent)
    if (n == Node) inside = true;
  // FFocusHidden allows one queued check at a time, so a filter that hides many rows of the
  // focused path causes a single focus move.
  if (!inside || FFocusHidden) return;
  // the page's own rule for a hidden focused row runs first (it follows the
  // filter at once); a focus no rule moved goes to the nearest shown row
  FFocusHidden = true;
  QMetaObject::invokeMethod(this, [this] { KeepFocusShown(); }, Qt::QueuedConnection);
}

void TmyVTree::KeepFocusShown() {
  FFocusHidden = false;
  // The focus may have moved or its row may be shown again since the check was queued.
  if (!FFocusedNode || IsShownPath(FFocusedNode)) return;
  SetFocusedNode(NearestShown(FFocusedNode));
  if (FSelectionOptions.Contains(toMultiSelect) && FFocusedNode && FSelectedCount == 0)
    SetSelected(FFocusedNode, true);
}

// Without multi-selection the highlight is tied to the focus: the focused row is the only selected
// one, or none is if it is hidden or there is no focus. With multi-selection the two are
// independent and this does nothing.
void TmyVTree::FollowFocus() {
  if (FSelectionOptions.Contains(toMultiSelect)) return;
  PVirtualNode keep = IsShownPath(FFocusedNode) ? FFocusedNode : nullptr;
  const bool alreadyOnly = keep ? (FSelectedCount == 1 && keep->States.Contains(vsSelected)) : FSelectedCount == 0;
  // Leaving here when nothing would change also keeps OnChange from being raised for no reason.
  if (alreadyOnly) return;
  for (PVirtualNode n = GetFirst(); n && FSelectedCount > 0; n = GetNext(n))
    if (n != keep && n->States.Contains(vsSelected)) {
      n->States.Exclude(vsSelected);
      --FSelectedCount;
    }
  if (keep && !keep->States.Contains(vsSelected)) {
    keep->States.Include(vsSelected);
    ++FSelectedCount;
  }
  // During a pending reset the states are enough, since RestoreViewState hands them to the view.
  // FSyncing is put back to its earlier value, not to false, because the caller may be inside a
  // synchronised step itself.
  if (!FResetPending) {
    const bool syncing = FSyncing;
    FSyncing = true;
    const QModelIndex i = IndexOf(keep);
    if (i.isValid())
      selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
      selectionModel()->clearSelection();
    FSyncing = syncing;
  }
  if (OnChange) OnChange(this, keep);
}

void TmyVTree::SetExpanded(PVirtualNode Node, bool Value) {
  if (!Node || Node == FRoot.get() || Node->States.Contains(vsExpanded) == Value) return;
  Node->States.Set(vsExpanded, Value);
  // If the view cannot take the change now, the state is kept in the node and applied by
  // RestoreViewState after the next reset.
  if (!FResetPending) {
    const QModelIndex i = IndexOf(Node);
    if (i.isValid()) {
      FSyncing = true;
      setExpanded(i, Value);
      FSyncing = false;
    }
  }
  InvalidateInnerHeight();
  if (Value && OnExpanded) OnExpanded(this, Node);
  if (!Value && OnCollapsed) OnCollapsed(this, Node);
}

void TmyVTree::FullExpand(PVirtualNode Node) {
  PVirtualNode stop = Node ? GetNextSibling(Node) : nullptr;
  if (Node) SetExpanded(Node, true);
  for (PVirtualNode n = Node ? GetNext(Node) : GetFirst(); n && n != stop; n = GetNext(n))
    if (!n->Children.empty()) SetExpanded(n, true);
}

void TmyVTree::FullCollapse(PVirtualNode Node) {
  PVirtualNode stop = Node ? GetNextSibling(Node) : nullptr;
  if (Node) SetExpanded(Node, false);
  for (PVirtualNode n = Node ? GetNext(Node) : GetFirst(); n && n != stop; n = GetNext(n))
    if (!n->Children.empty()) SetExpanded(n, false);
}

void TmyVTree::SetSelected(PVirtualNode Node, bool Value) {
  if (!Node || Node == FRoot.get() || Node->States.Contains(vsSelected) == Value) return;
  // In single mode selecting a row means focusing it, and deselecting the focused row has no
  // effect, as FollowFocus keeps it highlighted.
  if (!FSelectionOptions.Contains(toMultiSelect)) {
    // one row highlighted, and it is the focused one
    if (Value)
      SetFocusedNode(Node);
    else
      FollowFocus();
    return;
  }
  if (Value && !IsShownPath(Node)) return;  // a hidden row is never highlighted
  if (Value && !FSelectionOptions.Contains(toMultiSelect) && FSelectedCount > 0) ClearSelection();
  Node->States.Set(vsSelected, Value);
  FSelectedCount += Value ? 1 : -1;
  if (!FResetPending) {
    const QModelIndex i = IndexOf(Node);
    if (i.isValid()) {
      FSyncing = true;
      selectionModel()->select(i, (Value ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                      QItemSelectionModel::Rows);
      FSyncing = false;
    }
  }
  if (OnChange) OnChange(this, Node);
}

void TmyVTree::ClearSelection() {
  if (FSelectedCount == 0) return;
  if (!FSelectionOptions.Contains(toMultiSelect)) {
    // the focused row stays highlighted
    FollowFocus();
    return;
  }
  // The count ends the walk at the last selected node, so a small selection near the top does not
  // cost a pass over the whole tree.
  for (PVirtualNode n = GetFirst(); n && FSelectedCount > 0; n = GetNext(n))
    if (n->States.Contains(vsSelected)) {
      n->States.Exclude(vsSelected);
      --FSelectedCount;
    }
  FSelectedCount = 0;
  if (!FResetPending) {
    FSyncing = true;
    selectionModel()->clearSelection();
    FSyncing = false;
  }
  if (OnChange) OnChange(this, nullptr);
}

void TmyVTree::SetFocusedNode(PVirtualNode Node) {
  if (Node == FRoot.get()) Node = nullptr;
  // Focusing the same node again raises no focus event but repairs the highlight.
  if (Node == FFocusedNode) {
    FollowFocus();
    return;
  }
  // The handler can refuse the move, and nothing has been changed up to here. After that the open
  // edit is committed while the old node still has the focus.
  if (OnFocusChanging) {
    bool allowed = true;
    OnFocusChanging(this, FFocusedNode, Node, FFocusedColumn, FFocusedColumn, allowed);
    if (!allowed) return;
  }
  if (FEditLink && FEditNode != Node) EndEditNode();
  // IndexOf gives no index while a reset is pending, so the rows must be in place before the view
  // is told its new current index.
  FlushChanges();
  FFocusedNode = Node;
  FSyncing = true;
  const QModelIndex i = IndexOf(Node, FFocusedColumn);
  if (i.isValid())
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
  else
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  FSyncing = false;
  FollowFocus();
  // Comes last, so the handler finds focus, view and highlight already in agreement.
  DoFocusChange(Node, FFocusedColumn);
}

void TmyVTree::SetFocusedColumn(int Column) {
  if (Column == FFocusedColumn) return;
  // The editor belongs to one cell, so leaving the column commits it. OnFocusChanging is not asked
  // for a column change made here.
  if (FEditLink) EndEditNode();
  FFocusedColumn = Column;
  const QModelIndex i = IndexOf(FFocusedNode, Column);
  if (i.isValid()) {
    FSyncing = true;
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    scrollTo(i);
    FSyncing = false;
  }
  viewport()->update();
  DoFocusChange(FFocusedNode, Column);
}

void TmyVTree::DoFocusChange(PVirtualNode Node, int Column) {
  if (OnFocusChanged) OnFocusChanged(this, Node, Column);
}

void TmyVTree::SetCutOrCopy(PVirtualNode Node, bool Value) {
  if (!Node || Node->States.Contains(vsCutOrCopy) == Value) return;
  Node->States.Set(vsCutOrCopy, Value);
  // The count lets ClearCutState return at once when nothing is marked.
  FCutCount += Value ? 1 : -1;
  InvalidateNode(Node);
}

void TmyVTree::ClearCutState() {
  if (FCutCount == 0) return;
  for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) n->States.Exclude(vsCutOrCopy);
  FCutCount = 0;
  viewport()->update();
}

void TmyVTree::SetMultiLine(PVirtualNode Node, bool Value) {
  if (!Node) return;
  Node->States.Set(vsMultiline, Value);
  InvalidateNode(Node);
}

void TmyVTree::InitNodeIfNeeded(PVirtualNode Node) const {
  if (!Node || Node->States.Contains(vsInitialized)) return;
  // Set before the handler runs, so a handler that asks for this node's text does not start the
  // initialisation again.
  Node->States.Include(vsInitialized);
  if (!OnInitNode) return;
  TVirtualNodeInitStates st;
  auto* self = const_cast<TmyVTree*>(this);
  OnInitNode(self, NodeParent(Node), Node, st);
  if (st.Contains(ivsMultiline)) Node->States.Include(vsMultiline);
  if (st.Contains(ivsExpanded) && !Node->States.Contains(vsExpanded)) {
    // The view learns it after the current paint or look-up.
    Node->States.Include(vsExpanded);
    // Initialisation can happen in the middle of painting, where the model must not be reset, so
    // the expansion reaches the view through a queued reset.
    QMetaObject::invokeMethod(
        self,
        [self] {
          self->StructureChanged();
          self->FlushChanges();
        },
        Qt::QueuedConnection);
  }
}

int TmyVTree::NodeHeight(PVirtualNode Node) const {
  // A height of 0 or less stands for the default, so nodes without their own height follow
  // SetDefaultNodeHeight.
  return Node && Node->NodeHeight > 0 ? Node->NodeHeight : FDefaultNodeHeight;
}

void TmyVTree::SetNodeHeight(PVirtualNode Node, int Value) {
  if (!Node || Node->NodeHeight == Value) return;
  Node->NodeHeight = Value;
  // Marking the height as measured keeps OnMeasureItem from overwriting the value set here. It is
  // stored even while variable heights are off and counts once they are switched on.
  Node->States.Include(vsHeightMeasured);
  if (!FMiscOptions.Contains(toVariableNodeHeight)) return;
  InvalidateInnerHeight();
  if (!FResetPending) scheduleDelayedItemsLayout();
}

// Asks OnMeasureItem at most once per node and caches the answer. With a default of 20, a node set
// to 45 gives 45 with toVariableNodeHeight and 20 without it.
int TmyVTree::MeasuredHeight(PVirtualNode Node) const {
  if (!FMiscOptions.Contains(toVariableNodeHeight)) return FDefaultNodeHeight;
  InitNodeIfNeeded(Node);
  if (!Node->States.Contains(vsHeightMeasured)) {
    Node->States.Include(vsHeightMeasured);
    if (OnMeasureItem) {
      int h = NodeHeight(Node);
      OnMeasureItem(const_cast<TmyVTree*>(this), nullptr, Node, h);
      Node->NodeHeight = h;
    }
  }
  return NodeHeight(Node);
}

void TmyVTree::SetDefaultNodeHeight(int Value) {
  if (Value <= 0 || Value == FDefaultNodeHeight) return;
  FDefaultNodeHeight = Value;
  InvalidateInnerHeight();
  scheduleDelayedItemsLayout();
}

void TmyVTree::SetCheckType(PVirtualNode Node, TCheckType Value) {
  if (!Node) return;
  Node->CheckType = Value;
  InvalidateNode(Node);
}

void TmyVTree::SetCheckState(PVirtualNode Node, TCheckState Value) {
  if (!Node || Node->CheckState == Value) return;
  Node->CheckState = Value;
  InvalidateNode(Node);
  if (OnChecked) OnChecked(this, Node);
}

// --- cells -------------------------------------------------------------------

QString TmyVTree::Text(PVirtualNode Node, int Column) const {
  if (!Node || Node == FRoot.get()) return {};
  InitNodeIfNeeded(Node);
  QString s;
  if (OnGetText) OnGetText(const_cast<TmyVTree*>(this), Node, Column, ttNormal, s);
  return s;
}

// The tree keeps no text of its own: the new value goes to OnNewText, and the repaint fetches the
// text again through OnGetText. Without a handler the value is dropped.
void TmyVTree::SetText(PVirtualNode Node, int Column, const QString& Value) {
  if (!Node) return;
  if (OnNewText) OnNewText(this, Node, Column, Value);
  InvalidateNode(Node);
}

QRect TmyVTree::GetDisplayRect(PVirtualNode Node, int Column) const {
  // Pending changes are flushed first, because the node has no index and hence no rectangle during
  // a reset. A hidden node still gives an empty one.
  const_cast<TmyVTree*>(this)->FlushChanges();
  const QModelIndex i = IndexOf(Node, Column < 0 ? 0 : Column);
  return i.isValid() ? visualRect(i) : QRect();
}

PVirtualNode TmyVTree::GetNodeAt(int X, int Y) const {
  const_cast<TmyVTree*>(this)->FlushChanges();
  return NodeOf(indexAt(QPoint(X, Y)));
}

int TmyVTree::GetColumnAt(int X) const { return FHeader->ColumnAt(X); }

void TmyVTree::InvalidateNode(PVirtualNode Node) {
  // The coming reset redraws every row anyway, and no index is available until then.
  if (FResetPending) return;
  const QModelIndex i = IndexOf(Node, 0);
  if (i.isValid()) FModel->RowChanged(i, i.sibling(i.row(), ModelColumns() - 1));
}

void TmyVTree::UpdateS(const QString&) { viewport()->update(); }

void TmyVTree::ScrollIntoView(PVirtualNode Node, bool Center, bool Horizontally) {
  if (!Node) return;
  // Collapsed ancestors are opened first, as a row inside a closed branch cannot be scrolled to. A
  // node hidden by itself or by an ancestor stays where it is.
  for (PVirtualNode p = NodeParent(Node); p; p = NodeParent(p))
    if (!p->States.Contains(vsExpanded)) SetExpanded(p, true);
  FlushChanges();
  const QModelIndex i = IndexOf(Node, FFocusedColumn);
  if (!i.isValid()) return;
  // scrollTo may move both scroll bars, so the horizontal position is saved and put back unless
  // the caller wants it moved.
  const int h = horizontalScrollBar()->value();
  scrollTo(i, Center ? PositionAtCenter : EnsureVisible);
  if (!Horizontally) horizontalScrollBar()->setValue(h);
}

void TmyVTree::BeginUpdate() { ++FUpdateCount; }

void TmyVTree::EndUpdate() {
  // Blocks can be nested: after two BeginUpdate calls the first EndUpdate only lowers the count to
  // 1, and the second flushes. A surplus EndUpdate is ignored.
  if (FUpdateCount > 0 && --FUpdateCount == 0) FlushChanges();
}

// The model has one column even when the header has none, so a tree without columns can still show
// rows; CallbackColumn turns that column into NoColumn for the handlers.
int TmyVTree::ModelColumns() const { return std::max(1, FHeader->Count()); }

int TmyVTree::CallbackColumn(int ModelColumn) const { return FHeader->Count() == 0 ? NoColumn : ModelColumn; }

// --- inner height ------------------------------------------------------------

void TmyVTree::InvalidateInnerHeight() {
  FInnerHeightDirty = true;
  // Many changes lead to one queued calculation, and only if somebody listens. Without a handler
  // the height is worked out when GetInnerHeight is next called.
  if (FInnerHeightQueued || !OnInnerHeightChanged) return;
  FInnerHeightQueued = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        FInnerHeightQueued = false;
        GetInnerHeight();
      },
      Qt::QueuedConnection);
}

int TmyVTree::GetInnerHeight() {
  if (!FInnerHeightDirty) return FInnerHeight;
  // Cleared before the walk, so a change made by a measuring or initialising handler marks the
  // height as outdated again.
  FInnerHeightDirty = false;
  int h = FHeader->Options().Contains(hoVisible) ? FHeader->Height() : 0;
  std::function<void(PVirtualNode)> walk = [&](PVirtualNode p) {
    for (PVirtualNode c : ShownChildren(p)) {
      h += MeasuredHeight(c);
      if (c->States.Contains(vsExpanded) && !c->Children.empty()) walk(c);
    }
  };
  walk(FRoot.get());
  // With a visible header of 24, three rows of 20 and a scaled margin of 20 the sum is 24 + 60 +
  // 20 = 104; a minimum height of 150 raises the result to 150.
  h += ScaleDPI(this, 20);
  SetInnerheight(std::max(h, minimumHeight()));
  return FInnerHeight;
}

void TmyVTree::SetInnerheight(int Value) {
  if (Value == FInnerHeight) return;
  FInnerHeight = Value;
  if (OnInnerHeightChanged) OnInnerHeightChanged(this);
}

// --- options -----------------------------------------------------------------

void TmyVTree::SetSelectionOptions(TVTSelectionOptions Value) {
  FSelectionOptions = Value;
  ApplyOptions();
}
void TmyVTree::SetMiscOptions(TVTMiscOptions Value) {
  // Compared before the options are replaced, since only a switch between fixed and variable
  // heights changes the sum.
  const bool heights = Value.Contains(toVariableNodeHeight) != FMiscOptions.Contains(toVariableNodeHeight);
  FMiscOptions = Value;
  if (FEditLink && !Value.Contains(toEditable)) CancelEditNode();
  ApplyOptions();
  if (heights) InvalidateInnerHeight();
}
void TmyVTree::SetPaintOptions(TVTPaintOptions Value) {
  FPaintOptions = Value;
  ApplyOptions();
}
void TmyVTree::SetAutoOptions(TVTAutoOptions Value) { FAutoOptions = Value; }

void TmyVTree::ApplyOptions() {
  setSelectionMode(FSelectionOptions.Contains(toMultiSelect) ? ExtendedSelection : SingleSelection);
  setRootIsDecorated(FPaintOptions.Contains(toShowRoot));
  // Uniform heights let Qt measure one row and use that for all of them, which would ignore
  // heights set per node, so this is on only without toVariableNodeHeight.
  setUniformRowHeights(!FMiscOptions.Contains(toVariableNodeHeight));
  setAcceptDrops(FMiscOptions.Contains(toAcceptOLEDrop));
  setDropIndicatorShown(FPaintOptions.Contains(toShowDropmark));
  viewport()->update();
}

int TmyVTree::Indent() const { return indentation(); }
void TmyVTree::SetIndent(int Value) { setIndentation(Value); }

void TmyVTree::SetEmptyText(const QString& Value) {
  FEmptyText = Value;
  viewport()->update();
}

void TmyVTree::SetruvoHeaderLineColor(const QColor& Value) {
  FHeaderLineColor = Value;
  FHeader->viewport()->update();
}

void TmyVTree::SetruvoHeaderLineGroupColor(const QColor& Value) {
  FHeaderLineGroupColor = Value;
  FHeader->viewport()->update();
}

void TmyVTree::SetImageList(TmyImageList* Value) {
  if (FImages == Value) return;
  if (FImages) disconnect(FImages, nullptr, this, nullptr);
  FImages = Value;
  if (FImages) connect(FImages, &TmyImageList::Changed, viewport(), qOverload<>(&QWidget::update));
  viewport()->update();
}

}  // namespace morv
