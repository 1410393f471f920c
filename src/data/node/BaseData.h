#pragma once
// The node of every document tree.
//
// A node has a name, a parent, owned children, a list of its value
// children, a pointer to its matrix entry, observers that are told about
// changes, a modified flag, an update counter and a GUI state. Values, item
// lists and document roots derive from it.
//
// Documents hold hundreds of thousands of nodes, so a node is kept small:
// its name is a pointer into the shared name table, and everything that
// most nodes never use (children, observers, cross references, handlers) is
// allocated on first use.
//
// Catalogue values come on first use: a node filled from its catalogue
// entry keeps the entry's slot template and makes the plain values of it
// (no default, no link, not in attribute form) only when something asks for
// them: ChildDatas(), ValueList(), ChildCount(), the look-ups by name and
// path, the walks. A load makes those the file holds; the writers and the
// modified flags walk what is made (MadeChildren()), since a value never
// made writes nothing and is unchanged.
//
// Ownership: data nodes are owned by their parent node or list (its
// children, TChildList); a node's value list, observers and the lists'
// ordered views only refer to nodes. Anything else a node keeps is held
// through std::unique_ptr. Code that holds a node it does not own keeps a
// TWeak and never deletes through it.

#include <QString>
#include <QHashFunctions>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/node/DataTypes.h"
#include "data/node/NameTable.h"
#include "data/node/NodeArray.h"
#include "framework/Observer.h"
#include "framework/WorldNorm.h"

namespace pugi {
class xml_node;
}

namespace morv {

struct TFileStamp;
class TBaseData;
class TValueData;
class TMatrixItem;
struct TDataClassAttributes;

// ------------------------------------------------------------ node memory

// The lists and parts a node keeps take their memory where the nodes take
// theirs (nodepool::Allocate, data/node/NodeArray.h).
template <class T>
struct TNodePartAllocator {
  using value_type = T;
  TNodePartAllocator() = default;
  template <class U>
  TNodePartAllocator(const TNodePartAllocator<U>&) noexcept {}
  T* allocate(std::size_t ACount) { return static_cast<T*>(nodepool::Allocate(ACount * sizeof(T))); }
  void deallocate(T* AMemory, std::size_t ACount) noexcept { nodepool::Free(AMemory, ACount * sizeof(T)); }
  template <class U>
  bool operator==(const TNodePartAllocator<U>&) const noexcept {
    return true;
  }
};

// A part of a node allocated with new: from the node pool too.
struct TNodePart {
  static void* operator new(std::size_t ASize) { return nodepool::Allocate(ASize); }
  static void operator delete(void* AMemory, std::size_t ASize) noexcept { nodepool::Free(AMemory, ASize); }
};

// ---------------------------------------------------------------- TDataList

// A list of nodes that refers to them; TChildList owns them. Whether a list
// owns its nodes follows from its class, not from a field: every node with
// children holds two lists, and a register tens of thousands of such nodes.
class TDataList {
 public:
  TDataList() = default;
  TDataList(const TDataList&) = delete;
  TDataList& operator=(const TDataList&) = delete;

  int Count() const { return static_cast<int>(FNodes.size()); }
  bool isEmpty() const { return FNodes.empty(); }
  // The node at Index; raises std::out_of_range outside the list.
  TBaseData* Items(int Index) const { return FNodes.at(CheckedIndex(Index)); }
  TBaseData* operator[](int Index) const { return Items(Index); }
  TBaseData* First() const { return FNodes.empty() ? nullptr : FNodes.front(); }
  TBaseData* Last() const { return FNodes.empty() ? nullptr : FNodes.back(); }
  int IndexOf(const TBaseData* AData) const;

  void Reserve(int AMore) {
    if (AMore > 0) FNodes.reserve(FNodes.size() + static_cast<size_t>(AMore));
  }
  void Add(TBaseData* AData) {
    // A node that has children at all mostly has several (an item's
    // values): the first few come without growing the list step by step.
    // Nodes filled from the catalogue and lists read from a file reserve
    // what they need (ReserveChildren, Reserve).
    if (FNodes.capacity() == 0) FNodes.reserve(4);
    FNodes.push_back(AData);
  }
  // Inserts at Index (0 to Count); raises std::out_of_range otherwise.
  void Insert(int Index, TBaseData* AData);
  // Moves the node at CurIndex to NewIndex; raises std::out_of_range for a
  // bad index.
  void Move(int CurIndex, int NewIndex);
  // Removes the node without destroying it; false when it is not listed.
  bool Extract(const TBaseData* AData);
  // Empties the list (TChildList: destroying the nodes).
  void Clear();

  auto begin() const { return FNodes.begin(); }
  auto end() const { return FNodes.end(); }

 private:
  friend class TBaseData;  // puts a node's children into catalogue order
  friend class TChildList;
  size_t CheckedIndex(int Index) const;
  TNodeArray<TBaseData*> FNodes;
};

// The children of a node; owning. Used as itself, never through TDataList.
class TChildList : public TDataList {
 public:
  TChildList() = default;
  ~TChildList() { Clear(); }
  void Clear();
};

// The value children of a node; not owning (the values are children too).
class TValueList : public TDataList {};

// --------------------------------------------------------------- TOtherData

// A named cross reference of a node, filled from the matrix; the
// other-data look-up follows it by its attribute.
struct TOtherData {
  QString Attribute;
  QString DataName;
  QString Address;
};

// Name -> cross reference; owns its entries.
class TOtherDataList {
 public:
  // Creates an entry, files it under ADataName and returns it; a name
  // already present raises EDuplicateKey.
  TOtherData* AddData(const QString& ADataName, const QString& AAttribute, const QString& AAddress);
  TOtherData* Find(const QString& AName) const;
  int Count() const { return static_cast<int>(FEntries.size()); }

 private:
  std::unordered_map<QString, TOtherData> FEntries;
};

// ---------------------------------------------------------- TLazyChildSlots

// What a node needs of its catalogue entry's slot template to make the
// children it has not made yet (data/catalogue/DataFactory.cpp provides it).
// Slots are numbered in catalogue order; the names are those of the name
// table (TNameTable::Intern).
class TLazyChildSlots {
 public:
  virtual ~TLazyChildSlots() = default;
  virtual int SlotCount() const = 0;
  virtual const QString* SlotName(int ASlot) const = 0;
  // The slot whose child is named AName (a name-table text); -1 for none.
  virtual int SlotOfName(const QString* AName) const = 0;
  // Makes the child of ASlot, appended to AParent's children (and value
  // list), as the catalogue makes it; none when the slot makes nothing.
  virtual TBaseData* MakeSlot(TBaseData* AParent, int ASlot) const = 0;
  // The slot whose value reads the element AName (UTF-8) of its node's
  // element; -1 for none.
  virtual int SlotOfElement(const char* AName) const = 0;
  // The same, AHash being XmlNameHash of AName's bytes (the reader's
  // element index has it already).
  virtual int SlotOfElementHash(const char* AName, std::uint32_t AHash) const { return SlotOfElement(AName); }
  // What a slot whose value may stay unmade with its file text writes:
  // its element name (UTF-8, and as a text of the name table, the key the
  // writers compare element names by) and its value type. A plain text,
  // number, flag, memo or date value that is saved. A value of a field
  // with a catalogue default (defaultText; none otherwise) never made
  // holds that default, and writes it as its element. A value with units
  // that writes them (its field offers several SI units) writes the units
  // a new value of the field has (unitSI, unitUS, UTF-8; none when that
  // unit is empty); hasUnits: the slot's value has units at all (a file's
  // unit attributes it neither reads nor writes are dropped as the value
  // drops them). A slot without an element is a value never saved that
  // waits with its default or link: it reads nothing and writes nothing.
  struct TTextSlot {
    const char* element = nullptr;
    const QString* elementKey = nullptr;
    std::uint8_t type = 0;  // TValueTypeEnum
    const QString* defaultText = nullptr;  // in the name table, not empty
    const char* defaultUtf8 = nullptr;
    bool hasUnits = false;
    bool writesUnits = false;
    const char* unitSI = nullptr;
    const char* unitUS = nullptr;
  };
  // None for a slot whose value reads its file text only once made.
  virtual const TTextSlot* TextSlot(int ASlot) const { return nullptr; }
  // Whether a slot left to first use has a default (TTextSlot::defaultText).
  virtual bool HasDefaults() const { return false; }
  // The link the catalogue gives the value of ASlot (a text of the name
  // table); none without one.
  virtual const QString* LinkOf(int ASlot) const { return nullptr; }
};

// ------------------------------------------------------------ list seams

// What the node tree needs of the list that holds a node as an item. Both
// list families implement it.
class IDataItemList {
 public:
  virtual ~IDataItemList() = default;
  virtual int ItemCount() const = 0;
  // The item at Index; none outside the list.
  virtual TBaseData* ItemAt(int Index) const = 0;
  // The item's position in list order, -1 when it is none of the items.
  virtual int ItemIndex(const TBaseData* AItem) const = 0;
  // Makes AItem the focused item (none clears the focus).
  virtual void FocusItem(TBaseData* AItem) = 0;
  // The first item whose type value is AType; none when the list has no
  // typed items or none matches.
  virtual TBaseData* ItemByType(const QString& AType) const = 0;
  // AItem is being destroyed: the list drops every reference it keeps to
  // it (focus, ordered view).
  virtual void ItemDestroying(TBaseData* AItem) {}
};

// An item that has a default list (for instance the scopes of a
// qualification): the other-data tokens "[T]", "[R]" and "{1}".."{4}" look
// into it.
class IDataItem {
 public:
  virtual ~IDataItem() = default;
  virtual TBaseData* DefaultList() const = 0;
};

// ---------------------------------------------------------------- TBaseData

class TBaseData : public TObject {
 public:
  TBaseData();
  // Links the parent and, when there is one, appends the node to its
  // children.
  TBaseData(TBaseData* AParentData, const QString& ANodeName);
  // The same with a text of the name table (TNameTable::Intern): the
  // catalogue fill has its slots' names there and makes the nodes without
  // a look-up.
  TBaseData(TBaseData* AParentData, const QString* AInternedName);
  // Destroys the children, then takes the node out of its parent's (or its
  // list's) children and value list. Observers are not told; they hold
  // their nodes weakly (TWeak).
  ~TBaseData() override;
  TBaseData(const TBaseData&) = delete;
  TBaseData& operator=(const TBaseData&) = delete;
  // Nodes of every class are carved from blocks of nodes of one size
  // (data/node/NodePool_p.h), not taken one by one from the heap.
  static void* operator new(std::size_t ASize);
  static void operator delete(void* AMemory, std::size_t ASize) noexcept;

  // The class name the system knows the node by ("TBaseData", "TValueData",
  // "TWPSData", ...).
  virtual QString ClassName() const { return QStringLiteral("TBaseData"); }

  // ------------------------------------------------------------ structure
  void SetNodeName(const QString& ANodeName) { FName = TNameTable::Intern(ANodeName); }
  // The same with a text of the name table (TNameTable::Intern): the class
  // factory names every node it makes this way, without a look-up.
  void SetInternedNodeName(const QString* ANodeName) { FName = ANodeName ? ANodeName : TNameTable::Empty(); }
  // Set the links only.
  void SetParent(TBaseData* AParentData) {
    SetParentPointer(AParentData);
    SetFlag(kLookupParent, false);
  }
  // Links AParentData as the parent for look-ups only: paths, the norm and
  // the unit system find it, but the node stays out of its children, and no
  // notice, value change or list change of the node or below climbs past
  // the node. A working copy edited beside its document hangs there this way
  // (none: no parent). SetParent makes an ordinary link again.
  void SetLookupParent(TBaseData* AParentData) {
    SetParentPointer(AParentData);
    SetFlag(kLookupParent, AParentData != nullptr);
  }
  bool HasLookupParent() const { return Flag(kLookupParent); }
  void SetParentList(TBaseData* AList);
  // Makes this node AData's parent and appends AData to the children (taken
  // out of the children of its previous holder first).
  void AddToChildDatas(TBaseData* AData);
  // Clears AData's parent and takes it out of the children without
  // destroying it.
  void ExtractFromChildDatas(TBaseData* AData);
  // Replaces AOldData by ANewData at the same position, makes this node
  // ANewData's parent and destroys AOldData; false, with nothing changed,
  // when AOldData is no child.
  bool ExchangeData(TBaseData* AOldData, TBaseData* ANewData);
  // Appends AValue to the value list (not owning; AValue stays a child).
  void AddToValueList(TBaseData* AValue);
  // Puts AFront (children, in that order) first among the children, the
  // others behind them in their order, without taking any out. The value
  // list keeps what it holds of other nodes, then lists AFront and the other
  // children that are values, in the children's order.
  void MoveToFront(const std::vector<TBaseData*>& AFront);
  // Makes room for AChildren more children and AValues more values, so
  // that a node filled from its catalogue entry gets its lists in one
  // allocation each.
  void ReserveChildren(int AChildren, int AValues);
  void AfterFactoryCreate() { AfterCreate(); }

  TBaseData* ParentData() const { return FParentData; }
  // The list that holds this node as an item; none otherwise.
  TBaseData* ParentList() const;
  // The logical parent: the parent, skipping an older list between; for a
  // node without parent in a list, the list's parent.
  TBaseData* GetParentDataD() const;
  TBaseData* ParentDataD() const { return GetParentDataD(); }
  // The children and values, every catalogue value among them (those not
  // made yet are made now).
  const TChildList& ChildDatas() const;
  const TValueList& ValueList() const;
  int ChildCount() const { return ChildDatas().Count(); }
  // The children made so far, in the order ChildDatas() gives them, without
  // making any: a value not made yet is empty, unchanged and writes nothing,
  // so reading, writing and the modified flags need only these. Inline:
  // the flag walks ask every node of a tree.
  const TChildList& MadeChildren() const {
    if (FExtra && !FExtra->pending.unsorted) return FExtra->children;
    return SortedMadeChildren();
  }
  // The catalogue values ASlots' slots marked in ABits (one bit per slot)
  // are made on first use. Only for a node that has no children yet.
  // AWords words of bits for ASlots' slot count, ACount of them set, and
  // whether ASlots has defaults: a load fills tens of thousands of nodes,
  // so no count, no question to the template, no copy of its pointer
  // beyond the one the node keeps.
  void SetPendingChildren(const std::shared_ptr<const TLazyChildSlots>& ASlots, const std::uint64_t* ABits,
                          std::size_t AWords, int ACount, bool AHasDefaults);
  // Whether catalogue values of the node are still to be made.
  bool HasPendingChildren() const { return FExtra && FExtra->pending.Active(); }
  // The slot template and whether ASlot is still to be made and empty (none
  // and false without pending values): a value still to be made whose file
  // text the node keeps (KeepPendingTexts) or whose field has a default is
  // not, so that a caller that takes an unmade value for an empty one
  // makes it.
  const TLazyChildSlots* PendingSlots() const;
  bool isSlotPending(int ASlot) const;
  // Whether ASlot is still to be made, whatever it would hold.
  bool isSlotUnmade(int ASlot) const { return FExtra && FExtra->pending.Active() && FExtra->pending.Has(ASlot); }
  // The bits of the slots still to be made, 64 from slot 64 * AWord on
  // (zero past them or without a record): a class that moves a node's
  // children to another template compares them with the last node it moved.
  std::uint64_t UnmadeBits(std::size_t AWord) const {
    return FExtra && FExtra->pending.Active() && AWord < FExtra->pending.words ? FExtra->pending.Word(AWord) : 0;
  }
  // The slot of the child named AName (a text of the name table) while it
  // is still to be made; -1 when it is made or no slot has that name.
  int UnmadeSlotOf(const QString* AName) const;
  // Makes the child of a slot still to be made; none otherwise.
  TBaseData* MakePendingSlot(int ASlot);
  // A load leaves the value of a slot still to be made unmade when the
  // file holds its plain text: the node keeps the text in one word
  // (TValueData::FileTextWord, BoxTextWord; handed over), and the value
  // takes it when it is made, unmodified. Only for slots still to be made
  // with a text slot of the template (TLazyChildSlots::TextSlot) that has
  // an element. The texts a read found in one element, in a row: each is
  // kept when its word is not zero or the slot holds a text already (a
  // second read replaces it); the words are handed over either way.
  struct TKeptText {
    int slot;
    std::uintptr_t word;
  };
  void KeepPendingTexts(const TKeptText* ATexts, std::size_t ACount);
  // The text word kept for ASlot; zero for none (TValueData::kEmptyTextWord
  // for the file's empty text of a field with a default).
  std::uintptr_t PendingText(int ASlot) const;
  bool HasPendingTexts() const { return FExtra && FExtra->pending.hasTexts; }
  // What a writer writes for ASlot while it is still to be made: the kept
  // word, else TValueData::kDefaultTextWord for a field with a default
  // (its text slot has it), else zero (nothing).
  std::uintptr_t PendingWord(int ASlot) const;
  // Whether a writer may find something to write among the slots still to
  // be made (kept texts or defaults).
  bool HasPendingWords() const {
    return FExtra && FExtra->pending.Active() &&
           (FExtra->pending.hasTexts || FExtra->pending.slotTemplate->HasDefaults());
  }
  // The stored text of the catalogue value AName while it is still to be
  // made: the file's text the node keeps for it, else empty; nothing once
  // the value is made (or for no catalogue value), so that the caller asks
  // the value. Reads without making the value.
  std::optional<QString> StoredTextOf(const QString& AName) const;
  // The same for the slot ASlot of the node's slot template (PendingSlots()).
  std::optional<QString> StoredTextOfSlot(int ASlot) const;

  // ------------------------------------------------------------ values still to be made, by name
  // What the libraries above ask of a catalogue value still to be made,
  // named by a text of the name table (TNameTable::Intern), without making
  // it. The slots, bits and kept words behind the answers stay in src/data.
  struct TUnmadeValue {
    bool saved = true;       // it reads and writes an element (false: never saved, it holds its default or link)
    bool keptText = false;   // the node keeps a file text for it (StoredTextOf)
    const QString* defaultText = nullptr;  // its field's catalogue default; none without one
    const QString* link = nullptr;         // the link the catalogue gives it (name table); none without one
    // Made now, it would be empty.
    bool isEmpty() const { return saved && !keptText && !defaultText; }
  };
  // None when AName is made already or no catalogue value of the node.
  std::optional<TUnmadeValue> Unmade(const QString* AName) const;
  bool isUnmade(const QString* AName) const { return UnmadeSlotOf(AName) >= 0; }
  bool isUnmadeEmpty(const QString* AName) const {
    const std::optional<TUnmadeValue> unmade = Unmade(AName);
    return unmade && unmade->isEmpty();
  }
  std::optional<QString> StoredTextOf(const QString* AName) const { return StoredTextOfSlot(UnmadeSlotOf(AName)); }
  // Whether the stored text of AName, still to be made, equals AText,
  // compared where it lies (not for a memo); none once it is made, or when
  // it holds a default or a link (then ask the value).
  std::optional<bool> StoredTextIs(const QString* AName, const QString& AText) const;
  // Makes AName now; none when it is made already or no catalogue value.
  TBaseData* MakeUnmade(const QString* AName) { return MakePendingSlot(UnmadeSlotOf(AName)); }
  // Keeps AText as the stored text of AName, still to be made, as a load
  // keeps a file's text: the value made later holds it unmodified and the
  // writers write it. Only for a saved plain text without default whose
  // units are never written, and an ASCII text (an empty one keeps
  // nothing); false otherwise, or once it is made (then set the value).
  bool KeepStoredText(const QString* AName, const QString& AText);
  // Makes every catalogue value still to be made.
  void MakePendingChildren() const;
  // A catalogue value left to first use was just made: a class binds what
  // its AfterCreate would have bound had the value been there (computed
  // getters, not saved).
  virtual void PendingChildMade(TBaseData* AChild) {}
  TMatrixItem* MaItem() const { return FMaItem; }
  void SetMaItem(TMatrixItem* AItem) { FMaItem = AItem; }
  // The entry that declared the node when its own entry (MaItem) is the
  // root of a matrix that entry names: the node's save name and captions
  // are that entry's. MaItem when there is no such entry.
  TMatrixItem* DeclaringMaItem() const;
  void SetDeclaringMaItem(TMatrixItem* AItem);

  // ------------------------------------------------------------ names
  const QString& GetDataName() const { return *FName; }
  const QString& DataName() const { return *FName; }
  virtual QString GetXMLName() const { return *FName; }
  QString XMLName() const { return GetXMLName(); }
  // Whether the node's XML name is its node name, a text of the name table:
  // look-ups, readers and writers then use that text without a copy. A class
  // that overrides GetXMLName overrides this too and answers false (the
  // writer checks it in debug builds).
  virtual bool XMLNameIsDataName() const { return true; }
  // The name of the node's element: the first part of the matrix property
  // "SaveName", else the XML name.
  virtual QString GetSaveXMLName() const;
  QString SaveXMLName() const { return GetSaveXMLName(); }
  // The XML names from the root down to this node joined by "/"; nodes
  // with an empty XML name add nothing.
  QString GetDataNamePath() const;
  QString DataNamePath() const { return GetDataNamePath(); }

  // ------------------------------------------------------------ look-up
  // The first child whose XML name equals AName (exactly).
  TBaseData* GetData(const QString& AName) const;
  // The first child whose node name equals AName (exactly).
  TBaseData* DatabyName(const QString& AName) const;
  // The child whose node name is AName, a text of the name table
  // (TNameTable::Intern): the pointers are compared, not the texts.
  TBaseData* ChildByName(const QString* AName) const;
  // The node at a "/"-separated path; names that no child has are resolved
  // as other-data tokens ("P", "[T]", "{1}", cross references).
  TBaseData* DataD(const QString& ANamePath) const;
  TBaseData* DataD(const QStringList& ANames) const;
  // The value at the path; when it is linked, the value it is linked to.
  virtual TValueData* ValueD(const QString& ANamePath) const;
  TValueData* ValueD(const QStringList& ANames) const;
  // ValueD of a name of the name table (TNameTable::Intern) that is no
  // path: a plain value of that name is the child found by the pointer
  // (ChildByName); a linked one, or a name no child has, goes ValueD's way.
  TValueData* SharedValueD(const QString* AShared) const;
  TValueData* GetValue(const QString& ANamePath) const { return ValueD(ANamePath); }
  // The value at the path without following a link.
  TValueData* ValueNoL(const QString& ANamePath) const;
  TValueData* ValueNoL(const QStringList& ANames) const;
  TBaseData* GetSibling(const QString& ADataName) const;
  // GetSibling, but none when that is the node itself.
  TBaseData* GetSibling2(const QString& ADataName) const;
  TBaseData* GetPrevSibling() const;
  TBaseData* GetNextSibling() const;
  // The position in the node's list, -1 when it is in none.
  int Index() const;
  // Makes this node the focused item of its list.
  void SetFocus();
  // The value named by RealDataName (the node's own, else its parent's).
  TValueData* RealData() const;
  // The nearest ancestor of the class "TWPSData".
  TBaseData* GetWeldData() const;

  // Depth-first walk: CallbackBegin(node), the children, CallBackEnd(node).
  void IterateDataItems(const TMorvDataCallbackRef& CallbackBegin, const TMorvDataCallbackRef& CallBackEnd);
  // The same, stoppable: a true result of CallbackBegin skips the node's
  // children and end call; a stop inside a child ends the whole walk.
  void IterateDataItems(const TUloDataCallbackStopRef& CallbackBegin,
                        const TUloDataCallbackStopRef& CallBackEnd, bool& AStoped);

  // ------------------------------------------------------------ state
  bool Modified() const { return GetModified(); }
  bool XMLSave() const { return Flag(kXMLSave); }
  void SetXMLSave(bool v) { SetFlag(kXMLSave, v); }
  bool CanAssign() const { return Flag(kCanAssign); }
  void SetCanAssign(bool v) { SetFlag(kCanAssign, v); }
  bool CanAssume() const { return Flag(kCanAssume); }
  TGUIStatus& GUIStates() { return FGUIStates; }
  const TGUIStatus& GUIStates() const { return FGUIStates; }
  TDataStates DataStates() const { return TDataStates::FromBits(FDataStates); }
  // The states become (states + AddState) - RemoveState.
  void ChangeState(TDataStates AddState, TDataStates RemoveState);
  bool DataReading() const { return DataStates().contains(TDataState::dsReading); }

  void BeginUpdate() {
    if (FUpdateCount < UINT16_MAX) ++FUpdateCount;
  }
  // Never goes below 0.
  void EndUpdate() {
    if (FUpdateCount > 0) --FUpdateCount;
  }
  bool Updating() const { return FUpdateCount > 0; }

  const QString& GUILookupCode() const;
  void SetGUILookupCode(const QString& ACode);
  const QString& RealDataName() const;
  void SetRealDataName(const QString& AName);
  const TNotifyEvent& AfterReadXML() const;
  void SetAfterReadXML(TNotifyEvent AEvent);
  const TParamChangedEvent& OnParamChanged2() const;
  void SetOnParamChanged2(TParamChangedEvent AEvent);
  // The cross references (created on first use).
  TOtherDataList& OtherDataList();
  const TOtherDataList* FindOtherDataList() const;
  // The record of a load into this node that failed or stopped part-way:
  // the file's full path, empty when there is none (data/io/IOXML.h keeps
  // it here for nodes without a file record). AMadeReadOnly says that the
  // record made a document root read-only, so that clearing it lifts that.
  const QString& FailedLoadFile() const;
  bool FailedLoadMadeReadOnly() const;
  void SetFailedLoad(const QString& AFileName, bool AMadeReadOnly);
  void ClearFailedLoad();
  // The elements of the node's own element that no child read at the last
  // load, kept so that a save writes them back (data/io/DataXML.h): the
  // children of the returned element. None when nothing was kept, unless
  // ACreate makes the holder; DropKeptXml forgets them.
  pugi::xml_node KeptXml(bool ACreate);
  void DropKeptXml();
  // Forgets what was kept, then keeps the child elements of AElement that
  // no child of the node reads; WriteKeptXML appends them to AElement.
  // ReadFromXMLNode and SaveToXMLNode do both for the node's own element;
  // document roots that read their root element themselves call them.
  void KeepUnreadXML(pugi::xml_node AElement);
  void WriteKeptXML(pugi::xml_node AElement);
  // A node read as the one child of a file's root element (a WPQR below
  // "morvanex") keeps the other elements of that root element, those
  // before its own and those after it, so that the file written again
  // holds them in their places (data/io/IOXML.h). KeepXmlBeside forgets
  // what an earlier load kept first; KeptXmlBeside answers the holder of
  // the elements before (ABefore) or after the node's element, none when
  // nothing was kept there.
  void KeepXmlBeside(pugi::xml_node ARootElement);
  pugi::xml_node KeptXmlBeside(bool ABefore) const;
  // What a document root's file was at its last load or save (see
  // data/io/FileStamp.h); none before the first.
  const TFileStamp* FileStamp() const;
  void SetFileStamp(const TFileStamp& AStamp);

  // ------------------------------------------------------------ world
  TWorldNorm WorldNorm() const { return GetWorldNorm(); }
  QString WorldZone() const { return GetWorldZone(); }

  // ------------------------------------------------------------ notices
  // Tells the observers that ATask happened to AObj, then (with
  // ANotifyParent) the list holding the node (its own observers only) and
  // every logical ancestor. A node whose update counter is above 0 stops
  // the notice. Exceptions of observers are swallowed.
  void NotifyTaskObservers(const QString& ATask, TObject* AObj, bool ANotifyParent);
  // The same for "AObj has taken the text AValue"; exceptions reach the caller.
  void NotifyValueObserversChanged(const QString& AValue, TObject* AObj, bool ANotifyParent);
  // The same for "AObj is about to take ANewValue"; each observer sees the
  // text and the flag as the observers before it left them.
  void NotifyValueObserversChanging(TObject* AObj, QString& ANewValue, bool& CanChange, bool ANotifyParent);
  int ObserverCount() const;

  // ------------------------------------------------------------ virtual operations
  virtual void AfterCreate() {}
  // The own flag, or any saved child (XMLSave) modified, recursively.
  virtual bool GetModified() const;
  // Sets the own flag and that of every child, saved or not.
  virtual void SetModified(bool Value);
  // Copies into Dest, children matched by position.
  virtual void AssignTo(TBaseData* Dest, TDataNoise ANoise);
  // Copies into Dest, children matched by name (ANameMap may rename).
  virtual void AssignTo_N(TBaseData* Dest, TDataNoise ANoise, const TAssignNameMapRef& ANameMap);
  // A value in or below the node changed; passed on to the parent unless it
  // is reading or updating.
  virtual void ValueChanged(TValueData* Value);
  // A list in or below the node changed; passed on like ValueChanged.
  virtual void ListChanged(TBaseData* List);
  // The first non-empty norm of the logical ancestors; "EA" without one.
  virtual TWorldNorm GetWorldNorm() const;
  virtual void SetWorldNorm(const TWorldNorm& ANorm) {}
  // The first set unit system of the logical ancestors; else the
  // program-wide one.
  virtual TWorldUnitSystem GetWorldUnitSystem() const;
  // The value "WorldZone" of this node or of the nearest ancestor with one.
  virtual QString GetWorldZone() const;
  virtual void BeforeReadXMLNode() {}
  virtual void AfterReadXMLNode() {}
  virtual QString TreeText(bool UnitIfEmpty, bool ValueOnly) const { return GetDataName(); }
  virtual QString PrintText(bool AValueOnly) const { return TreeText(false, AValueOnly); }
  virtual QString ShortText() const { return QString(); }
  virtual QString LongText() const { return QString(); }
  virtual bool hasPrintData() const { return true; }
  virtual void DoParamChanged2(TValueData* Param);
  // Called with the node's own element after its children were written.
  virtual void SaveToMyXMLNode(pugi::xml_node AmyNode);
  // Tells the node's list to drop its focus.
  virtual void ResetFocus();
  // Source->AssignTo(this).
  virtual void Assign(TBaseData* Source, TDataNoise ANoise);
  virtual void Assign_N(TBaseData* Source, TDataNoise ANoise, const TAssignNameMapRef& ANameMap);
  // Subscribes AObserver (held weakly) unless it is subscribed already.
  virtual void ObserverAnmelden(const IObserverPtr& AObserver);
  virtual void ObserverAbmelden(const IObserverPtr& AObserver);

  // ------------------------------------------------------------ XML body
  // (data/DataXML.cpp; the naming rules are in data/DataXML.h)
  // Takes the attributes of the element ANode as values of the node.
  virtual void ReadXMLAttribute(pugi::xml_node ANode);
  // Reads the node from its parent's element ParentNode: with idx below 0
  // the node's element is the child named by its save name, else the idx-th
  // child element of ParentNode (list items). Lists read their items by
  // position.
  virtual void ReadFromXMLNode(pugi::xml_node ParentNode, int idx);
  // Writes the node into its parent's element Node.
  virtual void SaveToXMLNode(pugi::xml_node Node);

  // ------------------------------------------------------------ class attributes
  // The data version and matrix name declared on the node's class with
  // MORV_DATA_ATTRIBUTES (data/DataVersion.h); none when no class on the way
  // declares them. Readers check that the declaring class is the node's own.
  virtual const TDataClassAttributes* DeclaredClassAttributes() const { return nullptr; }

 protected:
  // Parts of a node that most nodes never need, created on first use.
  struct TKeptXml;
  struct TNodeRare : TNodePart {
    TOtherDataList otherData;
    QString guiLookupCode;
    QString realDataName;
    TNotifyEvent afterReadXML;
    TParamChangedEvent onParamChanged2;
    QString failedLoadFile;
    bool failedLoadMadeReadOnly = false;
    std::unique_ptr<TKeptXml> keptXml;
    std::unique_ptr<TKeptXml> keptBeside;  // children "before" and "after"
    std::unique_ptr<TFileStamp> fileStamp;
    std::vector<IObserverWeak> observers;
    TNodeRare();
    ~TNodeRare();
  };
  // The catalogue values not made yet (see SetPendingChildren), kept in
  // the node's extra part; none while it has no template. One bit per slot
  // still to be made: up to 64 slots inline, more in an array of the node
  // pool.
  // The file texts of values still to be made (KeepPendingTexts) follow the
  // bits in the same array, one word per slot.
  struct TPending {
    std::shared_ptr<const TLazyChildSlots> slotTemplate;
    int count = 0;
    std::uint16_t words = 0;
    bool unsorted = false;  // a child was made after children of later slots
    bool hasTexts = false;  // the array holds the texts after the bits
    // The values of fields with a default not made yet count as changed,
    // as the ones made at once with their default are, until the node's
    // flags are cleared (SetModified(false)).
    bool defaultsChanged = false;

    TPending() = default;
    ~TPending() { Reset(); }
    TPending(const TPending&) = delete;
    TPending& operator=(const TPending&) = delete;
    bool Active() const { return slotTemplate != nullptr; }
    bool InArray() const { return words > 1 || hasTexts; }
    std::uint64_t Word(size_t AIndex) const { return InArray() ? FMany[AIndex] : FOne; }
    std::uint64_t& Word(size_t AIndex) { return InArray() ? FMany[AIndex] : FOne; }
    // The text word of ASlot (only with hasTexts).
    std::uintptr_t& Text(int ASlot) { return reinterpret_cast<std::uintptr_t&>(FMany[words + static_cast<size_t>(ASlot)]); }
    std::uintptr_t Text(int ASlot) const { return static_cast<std::uintptr_t>(FMany[words + static_cast<size_t>(ASlot)]); }
    const std::uint64_t* Texts() const { return FMany + words; }
    // Gives the array room for a text per slot (ASlots slots).
    void AddTexts(size_t ASlots);
    bool Has(int ASlot) const {
      return ASlot >= 0 && static_cast<size_t>(ASlot) / 64 < words &&
             (Word(static_cast<size_t>(ASlot) / 64) >> (ASlot % 64)) & 1U;
    }
    void Clear(int ASlot) { Word(static_cast<size_t>(ASlot) / 64) &= ~(std::uint64_t{1} << (ASlot % 64)); }
    // AWords words taken from ABits, for a record that holds no bits and
    // no texts (!InArray()).
    void TakeBits(const std::uint64_t* ABits, size_t AWords) {
      words = static_cast<std::uint16_t>(AWords);
      if (AWords <= 1) {
        FOne = AWords ? ABits[0] : 0;
        return;
      }
      FMany = TNodePartAllocator<std::uint64_t>().allocate(AWords);
      for (size_t w = 0; w < AWords; ++w) FMany[w] = ABits[w];
    }
    void Reset() {
      ReleaseWords();
      slotTemplate.reset();
      count = 0;
      unsorted = false;
      defaultsChanged = false;
    }

   private:
    // Lets go of the array and the texts it holds (data/node/BaseData.cpp).
    void ReleaseWords();
    union {
      std::uint64_t FOne = 0;
      std::uint64_t* FMany;
    };
  };
  // Not polymorphic (no class derives from it): tens of thousands of
  // nodes hold one, and a virtual table pointer would cost each 8 bytes.
  struct TNodeExtra final : TNodePart {
    ~TNodeExtra();
    TChildList children;
    TValueList values;
    TBaseData* parentList = nullptr;
    // the node whose children own this one, when that is not the parent
    TBaseData* holder = nullptr;
    TMatrixItem* declaringMaItem = nullptr;
    std::unique_ptr<TNodeRare> rare;
    TPending pending;
  };
  // The extra part, made when missing (inline: the making of a tree asks
  // it several times per node, nearly always of a node that has one).
  TNodeExtra& Extra() {
    if (FExtra) [[likely]]
      return *FExtra;
    return MakeExtra();
  }
  TNodeExtra& MakeExtra();
  TNodeExtra* ExtraOrNull() const { return FExtra.get(); }
  TNodeRare& Rare();
  // The holder of what KeepXmlBeside keeps, made empty (data/io/DataXML.cpp).
  pugi::xml_node NewKeptBeside();
  void DropKeptBeside();

  // For the lists: children without parent link changes. InsertChild puts
  // AChild at Index (0..count, else std::out_of_range) among the children;
  // TakeChild removes it without destroying it; MoveChild moves it.
  void InsertChild(int Index, TBaseData* AChild);
  bool TakeChild(TBaseData* AChild);
  void MoveChild(int CurIndex, int NewIndex);
  // Older lists mark themselves: their items' logical parent skips them.
  void MarkOrderedViewList() { SetFlag(kOrderedViewList, true); }
  bool isOrderedViewList() const { return Flag(kOrderedViewList); }
  bool isTearingDown() const { return Flag(kTearingDown); }
  // Values mark themselves, so that path look-ups need no class test.
  void MarkAsValue() { SetFlag(kIsValue, true); }
  // Items (TBaseItem) and item lists (TBaseListBBase) mark themselves too:
  // the value loader asks this of every node it makes.
  void MarkAsItem() { SetFlag(kIsItem, true); }
  void MarkAsItemList() { SetFlag(kIsItemList, true); }
  // The older lists (TBaseList) mark themselves for the readers and writers.
  void MarkAsOlderList() { SetFlag(kIsOlderList, true); }
  // The node's own modified flag, without its children (lists set it when
  // their order changes).
  bool OwnModified() const { return Flag(kModified); }
  void SetOwnModified(bool v) { SetFlag(kModified, v); }
  // Whether a notice sent up from this node would reach any observer.
  bool NoticeHasListeners(bool ANotifyParent) const;

 public:
  bool isValue() const { return Flag(kIsValue); }
  // Whether the node is a TBaseItem, a TBaseListBBase (answers of the
  // class, without a class test).
  bool isItemNode() const { return Flag(kIsItem); }
  bool isItemListNode() const { return Flag(kIsItemList); }
  bool isOlderListNode() const { return Flag(kIsOlderList); }
  // The node as a value, none when it is none.
  TValueData* AsValue();
  const TValueData* AsValue() const;

 private:
  enum : std::uint16_t {
    kXMLSave = 1 << 0,
    kCanAssign = 1 << 1,
    kCanAssume = 1 << 2,
    kModified = 1 << 3,
    kTearingDown = 1 << 4,
    kInValueList = 1 << 5,
    kOrderedViewList = 1 << 6,
    kIsValue = 1 << 7,
    kLookupParent = 1 << 8,
    kHeldByParent = 1 << 9,  // the parent's children own the node
    kIsItem = 1 << 10,
    kIsItemList = 1 << 11,
    kIsOlderList = 1 << 12,
  };
  bool Flag(std::uint16_t f) const { return FFlags & f; }
  void SetFlag(std::uint16_t f, bool v) { FFlags = v ? (FFlags | f) : (FFlags & ~f); }
  // Takes this node out of its holder's children and value list.
  void Unlink();
  void RemoveFromValueLists();
  // Takes AData out of its present holder, if any, before it moves here.
  static void DetachFromHolder(TBaseData* AData);
  IDataItemList* ItemList() const;
  template <class Fn>
  void NotifyUp(bool ANotifyParent, const Fn& ANotifyOwn);
  // The pending child named AName (a name-table text, or a text), made now.
  TBaseData* MakePendingNamed(const QString* AName) const;
  TBaseData* MakePendingNamed(const QString& AName) const;
  // Puts the children and values into catalogue order after some were made
  // out of it.
  void SortMadeChildren() const;
  // MadeChildren() for a node without children or out of order.
  const TChildList& SortedMadeChildren() const;

  // The node whose children own this one: nearly always the parent (a
  // flag says so), else kept in the extra part (list items).
  TBaseData* Holder() const {
    return Flag(kHeldByParent) ? FParentData : (FExtra ? FExtra->holder : nullptr);
  }
  void SetHolder(TBaseData* AHolder);
  // Changes the parent link and keeps the holder.
  void SetParentPointer(TBaseData* AParentData);

  // The small fields first: they take the room TObject leaves after its
  // flag, so a node is its virtual table pointer and four pointers.
  std::uint8_t FDataStates = 0;
  std::uint16_t FFlags = kXMLSave | kCanAssign | kCanAssume;
  TGUIStatus FGUIStates;
  std::uint16_t FUpdateCount = 0;  // stops at its maximum
  TBaseData* FParentData = nullptr;
  const QString* FName;
  TMatrixItem* FMaItem = nullptr;
  std::unique_ptr<TNodeExtra> FExtra;
};

// Inline: the read and the WPQR record's aggregation ask it of every text
// they take from a node.
inline std::uintptr_t TBaseData::PendingText(int ASlot) const {
  const TPending* pending = FExtra && FExtra->pending.hasTexts ? &FExtra->pending : nullptr;
  return pending && pending->Has(ASlot) ? pending->Text(ASlot) : 0;
}


}  // namespace morv
