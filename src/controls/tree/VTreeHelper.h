#pragma once
// TMyVTreeHelper<T>: the bridge between the objects a form shows and the
// nodes of its tree grid. Each node holds one T; the helper adds, inserts,
// finds (by hash look-up in the tree), focuses, moves, filters and deletes
// nodes by their objects and, when it owns them, frees the objects with
// their nodes.

#include <QPointer>
#include <cstddef>

#include "controls/tree/VTree.h"

namespace morv {

template <class T>
class TMyVTreeHelper {
 public:
  // With AOwnsData, each node's object is freed with its node (the helper
  // becomes the tree's free-node handler).
  TMyVTreeHelper(TmyVTree* Tree, bool AOwnsData = false) : FTree(Tree), FOwnsData(AOwnsData) {
    if (FOwnsData && FTree) FTree->OnFreeNode = [this](TmyVTree* S, PVirtualNode N) { DoFreeNode(S, N); };
  }
  // An owning helper frees the objects still in the tree and lets go of the
  // tree's free-node event.
  ~TMyVTreeHelper() {
    if (!FOwnsData || !FTree) return;
    FTree->OnFreeNode = nullptr;
    for (PVirtualNode n = FTree->GetFirst(); n; n = FTree->GetNext(n)) FreeData(n);
  }
  TMyVTreeHelper(const TMyVTreeHelper&) = delete;
  TMyVTreeHelper& operator=(const TMyVTreeHelper&) = delete;

  TmyVTree* Tree() const { return FTree; }

  // Adds a node of Data under Parent (top level when null).
  PVirtualNode AddData(T* Data, PVirtualNode Parent = nullptr) {
    PVirtualNode n = FTree->AddChild(Parent, Data);
    if (FTree->MiscOptions().Contains(toVariableNodeHeight)) FTree->InvalidateNode(n);
    return n;
  }
  // Inserts relative to RelativeNode; without one, amInsertBefore makes the
  // first top-level node and every other mode appends at the top level.
  PVirtualNode InsertData(T* Data, PVirtualNode RelativeNode, TVTNodeAttachMode InsertMode) {
    PVirtualNode n;
    if (RelativeNode)
      n = FTree->InsertNode(RelativeNode, InsertMode, Data);
    else if (InsertMode == amInsertBefore)
      n = FTree->InsertNode(nullptr, amAddChildFirst, Data);
    else
      return AddData(Data, nullptr);
    if (FTree->MiscOptions().Contains(toVariableNodeHeight)) FTree->InvalidateNode(n);
    return n;
  }
  PVirtualNode InsertData(T* Data, std::nullptr_t, TVTNodeAttachMode InsertMode) {
    return InsertData(Data, PVirtualNode(nullptr), InsertMode);
  }
  // Inserts relative to Relative's node; appends at the top level when it has none.
  PVirtualNode InsertData(T* Data, T* Relative, TVTNodeAttachMode InsertMode) {
    PVirtualNode r = Node(Relative);
    return r ? InsertData(Data, r, InsertMode) : InsertData(Data, PVirtualNode(nullptr), amInsertAfter);
  }

  T* Data(PVirtualNode Node) const { return Node ? static_cast<T*>(FTree->GetNodeData(Node)) : nullptr; }
  PVirtualNode Node(const T* AData) const { return AData ? FTree->NodeOfData(AData) : nullptr; }

  void FocusNode(PVirtualNode ANode, bool bClearSelection) {
    if (!FTree->SelectionOptions().Contains(toMultiSelect) && FTree->FocusedNode())
      FTree->SetSelected(FTree->FocusedNode(), false);
    if (bClearSelection) FTree->ClearSelection();
    FTree->SetFocusedNode(ANode);
    if (!ANode) return;
    FTree->SetSelected(ANode, true);
    FTree->ScrollIntoView(ANode, false, false);
  }
  void FocusNodeEx(PVirtualNode ANode, TMyVTreeFocusOptions AOptions) {
    FocusNode(ANode, AOptions.Contains(foClearSelection));
  }
  void FocusDataEx(T* AData, TMyVTreeFocusOptions AOptions) {
    if (AOptions.Contains(foClearSelection)) FTree->ClearSelection();
    if (!AData || GetFocusedData() == AData) return;
    PVirtualNode n = Node(AData);
    FTree->SetFocusedNode(n);
    if (n && !FTree->Selected(n)) FTree->SetSelected(n, true);
    if (FTree->FocusedNode()) FTree->ScrollIntoView(FTree->FocusedNode(), false, false);
  }

  void DeleteData(T* AData) { DeleteNode(Node(AData)); }
  // Deletes the node with its children. When it was the focused node, the
  // focus goes to its next sibling, else its previous sibling, else its
  // parent; the focus on another node stays where it is.
  void DeleteNode(PVirtualNode ANode) {
    if (!ANode) return;
    const bool wasFocused = ANode == FTree->FocusedNode();
    PVirtualNode next = nullptr;
    if (wasFocused) {
      next = FTree->GetNextSibling(ANode);
      if (!next) next = FTree->GetPreviousSibling(ANode);
      if (!next) next = FTree->NodeParent(ANode);
    }
    FTree->DeleteNode(ANode);
    if (wasFocused) FocusNode(next, true);
  }
  void FreeData(PVirtualNode ANode) {
    T* d = Data(ANode);
    if (!d) return;
    FTree->SetNodeData(ANode, nullptr);
    delete d;
  }
  void DoFreeNode(TmyVTree*, PVirtualNode ANode) { FreeData(ANode); }

  // Moves Data's node relative to Dest's node (to the top level when Dest has none).
  void MoveData(T* AData, T* Dest, TVTNodeAttachMode InsertMode) {
    PVirtualNode n = Node(AData);
    if (!n) return;
    FTree->MoveTo(n, Node(Dest), InsertMode);
  }

  TMyVTreeDataDescr* GetDataDesc(int Column) const {
    if (Column < 0 || Column >= FTree->Header()->Count()) return nullptr;
    return dynamic_cast<TMyVTreeDataDescr*>(FTree->Header()->Column(Column)->FObj);
  }
  int GetColOfDataName(const QString& ADataName) const {
    for (int i = 0; i < FTree->Header()->Count(); ++i)
      if (auto* d = GetDataDesc(i); d && d->DataName == ADataName) return i;
    return NoColumn;
  }

  // Expands the nodes above Level, collapses the others and moves a deeper
  // focus up to its ancestor at Level.
  void ShowLevel(int Level) {
    FTree->BeginUpdate();
    for (PVirtualNode n = FTree->GetFirst(); n; n = FTree->GetNext(n))
      if (FTree->ChildCount(n) > 0) FTree->SetExpanded(n, FTree->GetNodeLevel(n) < Level);
    FTree->EndUpdate();
    PVirtualNode f = FTree->FocusedNode();
    if (!f) return;
    while (f && FTree->GetNodeLevel(f) > Level) f = FTree->NodeParent(f);
    FocusNode(f, true);
  }
  void FilterNode(PVirtualNode ANode, bool bFilter, bool bNextFocus) {
    if (!ANode || FTree->IsFiltered(ANode) == bFilter) return;
    FTree->SetFiltered(ANode, bFilter);
    if (bFilter && bNextFocus && ANode == FTree->FocusedNode()) FocusNode(GetNextVisibleAround(ANode), true);
  }
  PVirtualNode GetNextVisibleAround(PVirtualNode ANode) const {
    if (!ANode) return nullptr;
    if (FTree->IsEffectivelyVisible(ANode)) return ANode;
    PVirtualNode r = FTree->GetNextVisible(ANode);
    return r ? r : FTree->GetPreviousVisible(ANode);
  }
  void InvalidateFocusedNode() {
    if (FTree->FocusedNode()) FTree->InvalidateNode(FTree->FocusedNode());
  }
  void InvalidateData(const T* AData) {
    if (PVirtualNode n = Node(AData)) FTree->InvalidateNode(n);
  }
  T* GetFocusedData() const { return Data(FTree->FocusedNode()); }
  void SetFocusedData(T* Value) {
    if (!Value) return;
    FTree->ClearSelection();
    PVirtualNode n = Node(Value);
    FTree->SetFocusedNode(n);
    if (n) FTree->SetSelected(n, true);
  }
  T* FocusedData() const { return GetFocusedData(); }

 private:
  QPointer<TmyVTree> FTree;
  bool FOwnsData;
};

}  // namespace morv
