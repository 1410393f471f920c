/*
 * Keeps a tree of data nodes and offers look-up by name path and notices to observers on it. A
 * node has a parent, used for climbing, and a holder, whose child list owns it; mostly they are
 * the same node, and a flag then stands for the holder. The structure methods detach a node from
 * its old holder before they enter it elsewhere, and keep child list, value list and flags in
 * step. Look-ups search the children made so far, then ask for pending ones by name. Notices climb
 * from a node through its list and parent until an update lock or a look-up parent ends them.
 */
#include "data/node/BaseData.h"

#include <pugixml.hpp>

#include <QtGlobal>
#include <algorithm>
#include <bit>
#include <stdexcept>

#include "data/io/FileStamp.h"
#include "data/node/DataUtils.h"
#include "data/catalogue/Matrix.h"
#include "data/node/NodePool_p.h"
#include "data/node/ValueData.h"

namespace morv {

// ---------------------------------------------------------------- TDataList

size_t TDataList::CheckedIndex(int Index) const {
  // Count() itself is rejected here, while Insert accepts it as the place behind the last node.
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
  return static_cast<size_t>(Index);
}

int TDataList::IndexOf(const TBaseData* AData) const {
  auto it = std::find(FNodes.begin(), FNodes.end(), AData);
  return it == FNodes.end() ? -1 : static_cast<int>(it - FNodes.begin());
}

void TDataList::Insert(int Index, TBaseData* AData) {
  if (Index < 0 || Index > Count())
    throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
  FNodes.insert(FNodes.begin() + Index, AData);
}

void TDataList::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) {
    // Nothing moves, but a bad index still throws: Move(7, 7) on three nodes is an error.
    CheckedIndex(CurIndex);
    return;
  }
  // Both indexes are checked before the list changes, so a throw leaves it whole. NewIndex is the
  // place in the finished list: Move(0, 2) on A B C D takes A out and inserts it at 2 of B C D,
  // giving B C A D.
  TBaseData* item = FNodes.at(CheckedIndex(CurIndex));
  CheckedIndex(NewIndex);
  FNodes.erase(FNodes.begin() + CurIndex);
  FNodes.insert(FNodes.begin() + NewIndex, item);
}

bool TDataList::Extract(const TBaseData* AData) {
  // Searched from the end: the nodes taken out most often are the newest.
  auto it = std::find(FNodes.rbegin(), FNodes.rend(), AData);
  if (it == FNodes.rend()) return false;
  // A reverse iterator's base lies one place behind its element, hence the step: for the last of
  // three nodes base() is index 3, and after next() it is index 2.
  FNodes.erase(std::next(it).base());
  return true;
}

// Drops the pointers and their storage but deletes no node; only a child list owns what it holds.
void TDataList::Clear() { decltype(FNodes)().swap(FNodes); }

void TChildList::Clear() {
  // The list is emptied before the first delete, so code run by a node's destructor finds no
  // half-deleted entries in it.
  decltype(FNodes) items;
  items.swap(FNodes);
  for (TBaseData* item : items) delete item;
}

// ----------------------------------------------------------- TOtherDataList

TOtherData* TOtherDataList::AddData(const QString& ADataName, const QString& AAttribute,
                                    const QString& AAddress) {
  const auto [it, added] = FEntries.try_emplace(ADataName, TOtherData{AAttribute, ADataName, AAddress});
  // try_emplace leaves an existing entry untouched, so the first entry of a name survives the
  // throw.
  if (!added) throw EDuplicateKey(ADataName);
  return &it->second;
}

TOtherData* TOtherDataList::Find(const QString& AName) const {
  auto it = FEntries.find(AName);
  return it == FEntries.end() ? nullptr : const_cast<TOtherData*>(&it->second);
}

// ---------------------------------------------------------------- TBaseData

TBaseData::TNodeExtra::~TNodeExtra() = default;

namespace {
// Stands in for the children of a node without extra data. It is never freed, so it stays valid
// for nodes that are still in use while the program's statics are destroyed.
const TChildList& EmptyChildList() {
  static const TChildList* l = new TChildList();
  return *l;
}
const TValueList& EmptyValueList() {
  static const TValueList* l = new TValueList();
  return *l;
}
}  // namespace

// Nodes come from the pool (data/node/NodePool_p.h) in every build, the
// sanitizer build too, so that the tests run the allocator the program
// ships with; the pool poisons its free chunks there.
void* TBaseData::operator new(std::size_t ASize) { return nodepool::Allocate(ASize); }

void TBaseData::operator delete(void* AMemory, std::size_t ASize) noexcept { nodepool::Free(AMemory, ASize); }

TBaseData::TBaseData() : FName(TNameTable::Empty()) {}

TBaseData::TBaseData(TBaseData* AParentData, const QString& ANodeName)
    : TBaseData(AParentData, TNameTable::Intern(ANodeName)) {}

TBaseData::TBaseData(TBaseData* AParentData, const QString* AInternedName)
    : FParentData(AParentData), FName(AInternedName ? AInternedName : TNameTable::Empty()) {
  // A node under construction has no old holder to leave, so it is appended directly. It is not
  // put on the value list; that takes a call of AddToValueList.
  if (AParentData) {
    AParentData->Extra().children.Add(this);
    SetFlag(kHeldByParent, true);
  }
}

TBaseData::~TBaseData() {
  // The flag comes first because the children's destructors and Unlink test it on their holder.
  // The list is told next, while this node still has its children; the derived part of the object
  // is already gone by then.
  SetFlag(kTearingDown, true);
  if (TBaseData* list = ParentList(); list && !list->isTearingDown())
    if (auto* l = dynamic_cast<IDataItemList*>(list)) l->ItemDestroying(this);
  if (FExtra) {
    // The value list only points at nodes, some of which the next step deletes, so it is emptied
    // first.
    FExtra->values.Clear();
    // The children see this node tearing down and leave its lists alone.
    FExtra->children.Clear();
  }
  Unlink();
}

TBaseData::TNodeExtra& TBaseData::MakeExtra() {
  FExtra = std::make_unique<TNodeExtra>();
  return *FExtra;
}

TBaseData::TNodeRare& TBaseData::Rare() {
  // Observers and other seldom used data sit two levels deep; a node pays for each level only when
  // something is first stored there.
  TNodeExtra& x = Extra();
  if (!x.rare) x.rare = std::make_unique<TNodeRare>();
  return *x.rare;
}

// The cast is unchecked, so isValue() may be true only for objects that really are TValueData.
TValueData* TBaseData::AsValue() { return isValue() ? static_cast<TValueData*>(this) : nullptr; }
const TValueData* TBaseData::AsValue() const {
  return isValue() ? static_cast<const TValueData*>(this) : nullptr;
}

// ------------------------------------------------------------ structure

void TBaseData::SetHolder(TBaseData* AHolder) {
  // A holder that is also the parent is stored as the flag alone, without extra data. A different
  // holder needs the extra block. Clearing the holder of a node without that block allocates
  // nothing.
  const bool parent = AHolder && AHolder == FParentData;
  SetFlag(kHeldByParent, parent);
  if (parent) {
    if (FExtra) FExtra->holder = nullptr;
  } else if (AHolder || FExtra) {
    Extra().holder = AHolder;
  }
}

void TBaseData::SetParentPointer(TBaseData* AParentData) {
  // The holder must be read before the parent changes, since the flag means "held by FParentData".
  // If A is both and the parent becomes B, SetHolder then clears the flag and stores A explicitly.
  TBaseData* holder = Holder();
  FParentData = AParentData;
  SetHolder(holder);
}

void TBaseData::Unlink() {
  TBaseData* holder = Holder();
  // A holder that is tearing down is already walking its own children, so its list is left alone.
  if (holder && !holder->isTearingDown() && holder->FExtra) holder->FExtra->children.Extract(this);
  // The value lists are found through the holder, so this has to run before the holder is cleared.
  if (Flag(kInValueList)) RemoveFromValueLists();
  SetHolder(nullptr);
}

void TBaseData::RemoveFromValueLists() {
  // A value may be listed by its holder or, when held elsewhere, by its parent. The search ends at
  // the first list that had it.
  for (TBaseData* n : {Holder(), FParentData})
    if (n && !n->isTearingDown() && n->FExtra && n->FExtra->values.Extract(this)) break;
  SetFlag(kInValueList, false);
}

void TBaseData::DetachFromHolder(TBaseData* AData) {
  if (TBaseData* holder = AData->Holder()) holder->TakeChild(AData);
}

void TBaseData::SetParentList(TBaseData* AList) {
  if (AList || FExtra) Extra().parentList = AList;
}

TBaseData* TBaseData::ParentList() const { return FExtra ? FExtra->parentList : nullptr; }

void TBaseData::AddToChildDatas(TBaseData* AData) {
  if (!AData || AData == this) return;
  // A node that is already a child here is taken out as well: it ends up last and loses its value
  // list entry, so a caller that needs it listed must call AddToValueList again.
  DetachFromHolder(AData);
  AData->SetParentPointer(this);
  AData->SetFlag(kLookupParent, false);
  Extra().children.Add(AData);
  AData->SetHolder(this);
}

void TBaseData::ExtractFromChildDatas(TBaseData* AData) {
  if (!AData) return;
  // Nothing is deleted: a node taken out of the list belongs to the caller from here on. A node
  // held elsewhere only loses its parent link to this one.
  if (AData->Holder() == this) TakeChild(AData);
  if (AData->FParentData == this) AData->SetParentPointer(nullptr);
}

bool TBaseData::ExchangeData(TBaseData* AOldData, TBaseData* ANewData) {
  // On false nothing has changed. On true the old node has been deleted, unless both arguments are
  // the same node.
  if (!AOldData || !ANewData || AOldData->Holder() != this) return false;
  if (AOldData == ANewData) return true;
  // Detaching comes before the index is read, because the new node may be an earlier sibling. With
  // children N X O, taking N out moves O from 2 to 1, and 1 is the place to fill.
  DetachFromHolder(ANewData);
  TChildList& children = FExtra->children;
  const int idx = children.IndexOf(AOldData);
  children.Extract(AOldData);
  children.Insert(idx, ANewData);
  // The parent is set first, so that SetHolder sees holder and parent as the same node and needs
  // only the flag.
  ANewData->FParentData = this;
  ANewData->SetHolder(this);
  // A value list entry of the old node passes to the new one.
  if (AOldData->Flag(kInValueList)) {
    TValueList& values = FExtra->values;
    const int vidx = values.IndexOf(AOldData);
    if (vidx >= 0) {
      values.Extract(AOldData);
      values.Insert(vidx, ANewData);
      ANewData->SetFlag(kInValueList, true);
    }
    AOldData->SetFlag(kInValueList, false);
  }
  // With its links cut, the old node's destructor finds no holder and leaves the lists just edited
  // alone.
  AOldData->SetHolder(nullptr);
  AOldData->FParentData = nullptr;
  delete AOldData;
  return true;
}

void TBaseData::ReserveChildren(int AChildren, int AValues) {
  // A call without any count to reserve must not create the extra block.
  if (AChildren <= 0 && AValues <= 0) return;
  TNodeExtra& x = Extra();
  x.children.Reserve(AChildren);
  x.values.Reserve(AValues);
}

void TBaseData::AddToValueList(TBaseData* AValue) {
  // Only children are listed: a value list holds no node it cannot outlive.
  if (!AValue || (AValue->Holder() != this && AValue->FParentData != this)) return;
  Extra().values.Add(AValue);
  // The flag spares Unlink and TakeChild a search of the value lists for nodes that were never
  // listed.
  AValue->SetFlag(kInValueList, true);
}

void TBaseData::MoveToFront(const std::vector<TBaseData*>& AFront) {
  // Nodes held elsewhere are adopted first, at the end of the list, so the reordering below only
  // has to permute this node's own children.
  for (TBaseData* node : AFront)
    if (node && node != this && node->Holder() != this) AddToChildDatas(node);
  MadeChildren();  // in catalogue order first
  if (!FExtra) return;
  auto isFront = [&AFront](const TBaseData* n) { return std::find(AFront.begin(), AFront.end(), n) != AFront.end(); };
  auto& children = FExtra->children.FNodes;
  // the others close up behind the front, from the back, in their order
  size_t back = children.size();
  // With children A B C D and the front C A, D stays at 3 and B moves to 2, which leaves back at
  // 2. Writing C and A to 0 and 1 gives C A B D without a second list.
  for (size_t i = children.size(); i-- > 0;)
    if (!isFront(children[i])) children[--back] = children[i];
  size_t at = 0;
  for (TBaseData* node : AFront)
    if (node && node != this && at < back) children[at++] = node;
  size_t listed = 0;
  for (size_t i = 0; i < children.size(); ++i) {
    TBaseData* child = children[i];
    // a child held here whose parent is this node keeps its links as they are
    if (child->FParentData != this || !child->Flag(kHeldByParent)) child->SetParentPointer(this);
    child->SetFlag(kLookupParent, false);
    child->SetFlag(kInValueList, i < at || child->isValue());  // the front is listed, values or not
    if (child->Flag(kInValueList)) ++listed;
  }
  // what the value list holds of other nodes stays first
  auto& values = FExtra->values.FNodes;
  size_t kept = 0;
  // These are values whose parent is this node but which another node holds. They are closed up at
  // the start in their old order.
  for (TBaseData* value : values)
    if (value->Holder() != this) values[kept++] = value;
  // With one such value and three listed children the list needs four entries. It is brought to
  // that length first, and then its tail is filled in the order of the children.
  const size_t total = kept + listed;
  while (values.size() < total) values.push_back(nullptr);
  while (values.size() > total) values.erase(values.end() - 1);
  for (TBaseData* child : children)
    if (child->Flag(kInValueList)) values[kept++] = child;
}

void TBaseData::InsertChild(int Index, TBaseData* AChild) {
  if (!AChild || AChild == this) return;
  // A child of this node is taken out first, so Index counts the list without it: inserting A at 2
  // into A B C gives B C A. Only the holder changes here; the parent pointer stays, unlike in
  // AddToChildDatas.
  if (AChild->Holder() == this) {
    TakeChild(AChild);
  } else {
    DetachFromHolder(AChild);
  }
  Extra().children.Insert(Index, AChild);
  AChild->SetHolder(this);
}

bool TBaseData::TakeChild(TBaseData* AChild) {
  if (!AChild || AChild->Holder() != this) return false;
  // The caller becomes the owner of the node. Its parent pointer is kept, so it can still climb
  // from there.
  FExtra->children.Extract(AChild);
  // This needs the holder link to find the list, so the link is cut only afterwards.
  if (AChild->Flag(kInValueList)) AChild->RemoveFromValueLists();
  AChild->SetHolder(nullptr);
  return true;
}

void TBaseData::MoveChild(int CurIndex, int NewIndex) { Extra().children.Move(CurIndex, NewIndex); }

const TChildList& TBaseData::ChildDatas() const {
  if (!FExtra) return EmptyChildList();
  // Children are made on demand, so even this const call can create nodes and lengthen the list.
  if (FExtra->pending.Active()) MakePendingChildren();
  return FExtra->children;
}

const TValueList& TBaseData::ValueList() const {
  if (!FExtra) return EmptyValueList();
  if (FExtra->pending.Active()) MakePendingChildren();
  return FExtra->values;
}

const TChildList& TBaseData::SortedMadeChildren() const {
  if (!FExtra) return EmptyChildList();
  // This only puts the children that exist in order; unlike ChildDatas it makes none.
  if (FExtra->pending.unsorted) SortMadeChildren();
  return FExtra->children;
}

TBaseData* TBaseData::GetParentDataD() const {
  // An ordered view list is no level of its own: a node below one gets the list's parent. A node
  // without a parent pointer falls back to the parent of the list it is an item of.
  if (FParentData) return FParentData->isOrderedViewList() ? FParentData->FParentData : FParentData;
  if (TBaseData* list = ParentList()) return list->FParentData;
  return nullptr;
}

IDataItemList* TBaseData::ItemList() const { return dynamic_cast<IDataItemList*>(ParentList()); }

// ------------------------------------------------------------ names

TMatrixItem* TBaseData::DeclaringMaItem() const {
  if (const TNodeExtra* x = ExtraOrNull(); x && x->declaringMaItem) return x->declaringMaItem;
  return FMaItem;
}

void TBaseData::SetDeclaringMaItem(TMatrixItem* AItem) {
  // Only an item that differs from FMaItem is stored. Passing null or FMaItem itself removes the
  // stored one, and DeclaringMaItem then follows FMaItem again.
  if (AItem && AItem != FMaItem) Extra().declaringMaItem = AItem;
  else if (FExtra) FExtra->declaringMaItem = nullptr;
}

QString TBaseData::GetSaveXMLName() const {
  if (const TMatrixItem* ma = DeclaringMaItem()) {
    const QString& save = ma->SRef(QStringLiteral("SaveName"));
    if (!save.isEmpty()) {
      // Only the first of several names is used for saving: "Gas;Gases" gives "Gas".
      const qsizetype semi = save.indexOf(u';');
      return semi < 0 ? save : save.left(semi);
    }
  }
  return GetXMLName();
}

QString TBaseData::GetDataNamePath() const {
  QString path = GetXMLName();
  for (const TBaseData* p = FParentData; p; p = p->FParentData) {
    const QString name = p->GetXMLName();
    // Nameless levels leave no gap: the names Doc, empty, Weld and Gas give "Doc/Weld/Gas".
    if (name.isEmpty()) continue;
    path = path.isEmpty() ? name : name + u'/' + path;
  }
  return path;
}

// ------------------------------------------------------------ look-up

// The look-ups search the children made so far as they lie (a reader walks
// them by position, so they are not sorted under it), then the slotTemplate not
// made yet.
TBaseData* TBaseData::GetData(const QString& AName) const {
  // Matches the XML name, which may differ from FName. Where both are known to agree, the stored
  // name is compared and no string has to be built.
  for (TBaseData* child : FExtra ? FExtra->children : EmptyChildList())
    if (child->XMLNameIsDataName() ? *child->FName == AName : child->GetXMLName() == AName) return child;
  return MakePendingNamed(AName);
}

TBaseData* TBaseData::DatabyName(const QString& AName) const {
  // Unlike GetData this compares the stored data name, whatever the XML name is.
  for (TBaseData* child : FExtra ? FExtra->children : EmptyChildList())
    if (*child->FName == AName) return child;
  return MakePendingNamed(AName);
}

TBaseData* TBaseData::ChildByName(const QString* AName) const {
  if (const TNodeExtra* x = FExtra.get())
    for (TBaseData* child : x->children)
      if (child->FName == AName) return child;
  return MakePendingNamed(AName);
}

TBaseData* TBaseData::DataD(const QString& ANamePath) const {
  if (!ANamePath.contains(u'/')) {
    if (TBaseData* child = GetData(ANamePath)) return child;
    return TMorvDataUtils::GetOtherData(this, ANamePath);
  }
  return DataD(ANamePath.split(u'/'));
}

TBaseData* TBaseData::DataD(const QStringList& ANames) const {
  if (ANames.isEmpty()) return nullptr;
  if (ANames.size() == 1) return DataD(ANames.first());
  const TBaseData* current = this;
  // A path of several names may begin with this node's own name: "Weld/Gas" asked of Weld starts
  // at Gas. A single name never gets here and is looked up below the node.
  qsizetype i = ANames.first() == GetDataName() ? 1 : 0;
  for (; i < ANames.size(); ++i) {
    TBaseData* next = current->GetData(ANames[i]);
    // A name that no child has is a token or cross reference of the node
    // reached so far.
    if (!next) next = TMorvDataUtils::GetOtherData(current, ANames[i]);
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<TBaseData*>(current);
}

namespace {
TValueData* FollowLink(TBaseData* node) {
  TValueData* v = node ? node->AsValue() : nullptr;
  // A value without a link is the answer itself. A linked one whose target cannot be found is
  // returned too, so null means only that the path led to no value.
  if (!v || v->LinkedValueName().isEmpty()) return v;
  TValueData* linked = nullptr;
  return v->GetLinkedValue(linked) ? linked : v;
}
}  // namespace

TValueData* TBaseData::ValueD(const QString& ANamePath) const { return FollowLink(DataD(ANamePath)); }

TValueData* TBaseData::ValueD(const QStringList& ANames) const { return FollowLink(DataD(ANames)); }

TValueData* TBaseData::SharedValueD(const QString* AShared) const {
  // The quick way compares name addresses and takes only an unlinked value. A linked value,
  // another kind of node or no match goes through the full path search.
  if (TBaseData* child = ChildByName(AShared))
    if (TValueData* v = child->AsValue(); v && v->LinkedValueName().isEmpty()) return v;
  return ValueD(*AShared);
}

TValueData* TBaseData::ValueNoL(const QString& ANamePath) const {
  TBaseData* n = DataD(ANamePath);
  // The value is returned as it stands, even when it carries a link.
  return n ? n->AsValue() : nullptr;
}

TValueData* TBaseData::ValueNoL(const QStringList& ANames) const {
  TBaseData* n = DataD(ANames);
  return n ? n->AsValue() : nullptr;
}

TBaseData* TBaseData::GetSibling(const QString& ADataName) const {
  return FParentData ? FParentData->DataD(ADataName) : nullptr;
}

TBaseData* TBaseData::GetSibling2(const QString& ADataName) const {
  TBaseData* s = GetSibling(ADataName);
  // The search starts at the parent and can find this very node, which is ruled out here.
  return s == this ? nullptr : s;
}

TBaseData* TBaseData::GetPrevSibling() const {
  IDataItemList* list = ItemList();
  if (!list) return nullptr;
  const int i = list->ItemIndex(this);
  return i > 0 ? list->ItemAt(i - 1) : nullptr;
}

TBaseData* TBaseData::GetNextSibling() const {
  IDataItemList* list = ItemList();
  if (!list) return nullptr;
  const int i = list->ItemIndex(this);
  // The lower bound matters: an index of -1 plus one would otherwise pick the first item.
  return i >= 0 && i + 1 < list->ItemCount() ? list->ItemAt(i + 1) : nullptr;
}

int TBaseData::Index() const {
  IDataItemList* list = ItemList();
  return list ? list->ItemIndex(this) : -1;
}

void TBaseData::SetFocus() {
  if (IDataItemList* list = ItemList()) list->FocusItem(this);
}

void TBaseData::ResetFocus() {
  if (TBaseData* list = ParentList()) list->ResetFocus();
}

TValueData* TBaseData::RealData() const {
  const QString& name = RealDataName();
  if (name.isEmpty()) return nullptr;
  // A value has its counterpart beside it, so the search starts at its parent; another node starts
  // with its own children. If that fails, one level higher is tried, and no further.
  const TBaseData* base = isValue() ? FParentData : this;
  if (!base) return nullptr;
  TBaseData* found = base->DataD(name);
  if (!found && base->FParentData) found = base->FParentData->DataD(name);
  return found ? found->AsValue() : nullptr;
}

TBaseData* TBaseData::GetWeldData() const {
  for (TBaseData* p = FParentData; p; p = p->FParentData)
    if (p->ClassName() == u"TWPSData") return p;
  return nullptr;
}

void TBaseData::IterateDataItems(const TMorvDataCallbackRef& CallbackBegin,
                                 const TMorvDataCallbackRef& CallBackEnd) {
  if (CallbackBegin) CallbackBegin(this);
  MakePendingChildren();
  if (FExtra) {
    // A copy: a callback may add or remove children of the node it is given.
    const std::vector<TBaseData*> children(FExtra->children.begin(), FExtra->children.end());
    // The copy holds plain pointers, so a callback must not delete a child that is still to be
    // visited.
    for (TBaseData* child : children)
      if (child) child->IterateDataItems(CallbackBegin, CallBackEnd);
  }
  if (CallBackEnd) CallBackEnd(this);
}

void TBaseData::IterateDataItems(const TUloDataCallbackStopRef& CallbackBegin,
                                 const TUloDataCallbackStopRef& CallBackEnd, bool& AStoped) {
  AStoped = false;
  if (CallbackBegin) AStoped = CallbackBegin(this);
  if (AStoped) return;
  MakePendingChildren();
  if (FExtra) {
    const std::vector<TBaseData*> children(FExtra->children.begin(), FExtra->children.end());
    for (TBaseData* child : children) {
      if (!child) continue;
      child->IterateDataItems(CallbackBegin, CallBackEnd, AStoped);
      // After a stop no further callback runs, not even the closing ones of the nodes on the way
      // back up.
      if (AStoped) return;
    }
  }
  if (CallBackEnd) AStoped = CallBackEnd(this);
}

// ------------------------------------------------------------ observers

void TBaseData::ObserverAnmelden(const IObserverPtr& AObserver) {
  if (!AObserver) return;
  auto& list = Rare().observers;
  // Observers are held weakly and may vanish without leaving, so each new subscription clears out
  // the dead entries. Subscribing twice counts once.
  std::erase_if(list, [](const IObserverWeak& w) { return w.expired(); });
  for (const IObserverWeak& w : list)
    if (w.lock() == AObserver) return;
  list.push_back(AObserver);
}

void TBaseData::ObserverAbmelden(const IObserverPtr& AObserver) {
  if (!FExtra || !FExtra->rare) return;
  auto& list = FExtra->rare->observers;
  std::erase_if(list, [&](const IObserverWeak& w) {
    const IObserverPtr p = w.lock();
    // Dead entries go along with the one that leaves.
    return !p || p == AObserver;
  });
  if (list.empty()) std::vector<IObserverWeak>().swap(list);
}

int TBaseData::ObserverCount() const {
  if (!FExtra || !FExtra->rare) return 0;
  const std::vector<IObserverWeak>& list = FExtra->rare->observers;
  return static_cast<int>(std::count_if(list.begin(), list.end(),
                                        [](const IObserverWeak& w) { return !w.expired(); }));
}

bool TBaseData::NoticeHasListeners(bool ANotifyParent) const {
  // The same way as NotifyUp, without holding anything: nothing is called.
  auto listens = [](const TBaseData* node) {
    // Entries that have expired still count here; at worst that costs a walk which calls nobody.
    return node->FExtra && node->FExtra->rare && !node->FExtra->rare->observers.empty();
  };
  for (const TBaseData* node = this; node; node = node->GetParentDataD()) {
    // A locked node ends the notice for everything above it too, whereas a locked list is only
    // passed over.
    if (node->FUpdateCount > 0) return false;
    if (listens(node)) return true;
    if (!ANotifyParent) return false;
    const TBaseData* l = node->ParentList();
    if (l && l->FUpdateCount == 0 && listens(l)) return true;
    if (node->HasLookupParent()) return false;
  }
  return false;
}

template <class Fn>
void TBaseData::NotifyUp(bool ANotifyParent, const Fn& ANotifyOwn) {
  // Most notices reach no observer at all (a document being read, a tree
  // nobody shows): those end here, before any node is held weakly.
  if (!NoticeHasListeners(ANotifyParent)) return;
  // Calls the observers of one node, walking a copy of its list: an
  // observer may subscribe or leave during the notice.
  auto own = [&](TBaseData* node) {
    if (!node->FExtra || !node->FExtra->rare || node->FExtra->rare->observers.empty()) return;
    const std::vector<IObserverWeak> observers = node->FExtra->rare->observers;
    for (const IObserverWeak& w : observers)
      if (IObserverPtr o = w.lock()) ANotifyOwn(*o);
  };
  TBaseData* node = this;
  while (node) {
    if (node->FUpdateCount > 0) return;
    if (!ANotifyParent) {
      own(node);
      return;
    }
    // The next nodes are held weakly: an observer may destroy them.
    TWeak<TBaseData> list(node->ParentList());
    TWeak<TBaseData> parent(node->GetParentDataD());
    // Read before the observers are called, because node itself may be gone afterwards.
    const bool lookupOnly = node->HasLookupParent();
    own(node);
    if (TBaseData* l = list.get(); l && l->FUpdateCount == 0) own(l);
    if (lookupOnly) return;
    // If an observer destroyed the parent, the weak reference gives null and the climb ends.
    node = parent.get();
  }
}

void TBaseData::NotifyTaskObservers(const QString& ATask, TObject* AObj, bool ANotifyParent) {
  NotifyUp(ANotifyParent, [&](IObserver& o) {
    try {
      o.UpdateObject(ATask, AObj);
    } catch (...) {
      // A failing observer must not keep the others from hearing the task.
    }
  });
}

void TBaseData::NotifyValueObserversChanged(const QString& AValue, TObject* AObj, bool ANotifyParent) {
  // Unlike with tasks, an exception from an observer is not caught: it ends the walk and reaches
  // the caller.
  NotifyUp(ANotifyParent, [&](IObserver& o) { o.UpdateValue(AValue, AObj); });
}

void TBaseData::NotifyValueObserversChanging(TObject* AObj, QString& ANewValue, bool& CanChange,
                                             bool ANotifyParent) {
  // All observers share the same two references: each sees what the earlier ones made of the new
  // value and of CanChange, and the last to write decides. A refusal does not end the walk, and
  // without listeners both stay as the caller set them.
  NotifyUp(ANotifyParent, [&](IObserver& o) { o.ValueChanging(AObj, ANewValue, CanChange); });
}

}  // namespace morv
