#pragma once
// What making, reading and writing the nodes of one catalogue entry takes
// from the entry's properties, taken once per entry instead of once per
// node: a register of a hundred thousand values has a few hundred entries.
//
// - The save names: "SaveName" cut as the document file uses it, as text
//   and as UTF-8 for the XML body.
// - The value-slot template of the entry's child entries: per child what
//   the value loader does with it (cross reference, nothing, value, list,
//   compound node) and, for a value, its type, default, units, attribute
//   form, save flag and link. Making the values of a node copies the
//   template instead of looking up a dozen properties per value.
//
// - The lazy form of that template (TLazyEntrySlots): which values a node
//   of the entry makes only when first asked for, and how to make them.
//
// A cache is made on first use and made again once the catalogue epoch
// moved on (TMatrixItem::ChangeCount: any entry of any catalogue changed,
// or a class registration or the first-use switch), so that it never
// answers from properties or registrations that are gone.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/catalogue/UnitData.h"
#include "data/node/BaseData.h"

namespace morv {

class TMatrixItem;

// One child entry as the value loader uses it.
struct TEntrySlot {
  enum class TKind : std::uint8_t {
    skNone,       // no node ("DataIn" "1", no data name, level "C")
    skOtherData,  // a cross reference of the parent (levels "P", "ScopeT", "A")
    skList,       // level "L"
    skLeaf,       // an entry without children: a value unless a class says otherwise
    skCompound,   // an entry with children: an item or a populated node
  };
  TMatrixItem* item = nullptr;
  TKind kind = TKind::skNone;
  QString dataName;
  const QString* internedName = nullptr;  // dataName in the name table
  QString level;
  QString linked;
  const QString* linkedInterned = nullptr;  // linked in the name table; none without link
  QString realData;
  // values
  std::uint8_t valueType = 0;  // TValueTypeEnum
  bool hasUnits = false;       // "XUnit", "EUnit" or "IUnit" present
  bool isAttribute = false;    // "XMLInfo" holds "A"
  bool noXMLSave = false;      // "XMLInfo" holds "N"
  const QString* defaultText = nullptr;  // "Default", in the name table
  TUnitData units;             // what the entry gives a value with units
  bool siFromEntry = false;    // the entry has SI units ("EUnit")
  bool usFromEntry = false;    // the entry has US units ("IUnit")
  // The unit records of a new value of the entry, shared by all of them
  // until one changes its own (TValueData::ShareUnit).
  std::shared_ptr<TUnitData> newValueUnits;
  // No other slot of the template makes or looks for a node of this
  // node's name: applied to a node without children, the slot finds no
  // node of its name there and needs no look-up (set by EntrySlots).
  bool nameUnique = false;
};

// The slot template as a node keeps it for the values it makes on first
// use. A slot is left to first use when its value is plain: a leaf value
// (no class of a domain, see AMadeByDomain), of a name no other slot has,
// without link or attribute form, not a description: such a value, never
// made, reads nothing, writes nothing and is unchanged. A value of a field
// with a default is plain too when it is a text, number or flag without
// units: never made, it holds its default (TTextSlot::defaultText) and, if
// saved, writes it. A value never saved waits with a link too: it reads and
// writes nothing, and is made for whoever asks what it holds. Such a value
// with a default or link has a text slot without element: the node answers
// its default, or that it holds something (TBaseData::isSlotPending), and
// writes nothing.
class TLazyEntrySlots final : public TLazyChildSlots {
 public:
  explicit TLazyEntrySlots(std::shared_ptr<const std::vector<TEntrySlot>> ASlots);
  int SlotCount() const override { return static_cast<int>(FSlots->size()); }
  const QString* SlotName(int ASlot) const override;
  int SlotOfName(const QString* AName) const override;
  TBaseData* MakeSlot(TBaseData* AParent, int ASlot) const override;
  // The slot left to first use whose value reads the element AName of its
  // node's element (UTF-8); -1 for none.
  int SlotOfElement(const char* AName) const override;
  int SlotOfElementHash(const char* AName, std::uint32_t AHash) const override;
  const TTextSlot* TextSlot(int ASlot) const override;
  bool HasDefaults() const override { return FHasDefaults; }
  const QString* LinkOf(int ASlot) const override {
    return ASlot >= 0 && ASlot < SlotCount() ? (*FSlots)[static_cast<size_t>(ASlot)].linkedInterned : nullptr;
  }
  const std::vector<TEntrySlot>& Slots() const { return *FSlots; }
  // The slots left to first use, one bit each; AMadeByDomain(name) says
  // that a domain makes the value of that name itself (asked once: a
  // registration moves the catalogue epoch, and the entry's cache makes its
  // template anew).
  template <class Fn>
  const std::vector<std::uint64_t>& Deferred(const Fn& AMadeByDomain) const {
    if (FMask.empty()) {
      FMask = FPlain;
      for (size_t i = 0; i < FSlots->size(); ++i)
        if ((FMask[i / 64] >> (i % 64)) & 1U && AMadeByDomain((*FSlots)[i].dataName))
          FMask[i / 64] &= ~(std::uint64_t{1} << (i % 64));
    }
    return FMask;
  }

 private:
  std::shared_ptr<const std::vector<TEntrySlot>> FSlots;
  std::vector<std::pair<const QString*, int>> FByName;   // open addressing by name pointer (none: free)
  // hash of the save name, slot and the name (UTF-8, FSaveNames'), open
  // addressing (slot -1: free); the save names of the slots left to first
  // use are unique. The name is at hand: a load asks this for every
  // element of every node's element.
  struct TSaveNameSlot {
    std::uint32_t hash = 0;
    int slot = -1;
    const char* name = nullptr;
  };
  std::vector<TSaveNameSlot> FBySaveName;
  std::vector<QByteArray> FSaveNames;                       // per slot, UTF-8
  // per slot: what a value left unmade with its file text writes (element
  // none for the slots whose values read their texts once made)
  std::vector<TTextSlot> FTextSlots;
  // per slot, one bit each: a value never saved that holds its default or
  // a linked value unmade (its text slot has no element)
  std::vector<std::uint64_t> FHolding;
  std::vector<const TTextSlot*> FTextSlotOf;  // per slot: what TextSlot answers
  std::vector<QByteArray> FDefaultsUtf8;  // per slot: the default a text slot writes, UTF-8
  std::vector<QByteArray> FUnitsUtf8;     // two per slot: the SI and US unit a text slot writes, UTF-8
  bool FHasDefaults = false;
  std::vector<std::uint64_t> FPlain;
  mutable std::vector<std::uint64_t> FMask;
};

struct TDataClass;

// What the class factory answered for a node of an entry: its class (for a
// list, the list's class, none for a plain item list) and work entry, valid
// while the factory's registrations are those of AGeneration.
struct TFactoryAnswer {
  const void* factory = nullptr;
  const QString* name = nullptr;  // the name asked for, in the name table
  bool isList = false;
  bool registered = false;  // false: no class for the name, the factory makes nothing
  const TDataClass* nodeClass = nullptr;
  TMatrixItem* workItem = nullptr;
  const QString* nodeName = nullptr;  // the name the node gets, in the name table
};

// What a load asks of an entry for nearly every node it reads or makes (the
// fields' entry, the save names) lies in the object's first line of the
// processor's cache: the entries lie all over the heap, and each line asked
// is a miss.
struct alignas(64) TEntryCache {
  std::uint64_t changeCount = 0;
  // The entry whose children are the fields of a node of this entry (see
  // EntryFields); known once fieldsKnown is set.
  TMatrixItem* fields = nullptr;
  bool fieldsKnown = false;
  // "SaveName": empty when the entry has none (the node's own name is its
  // save name then).
  bool hasSaveName = false;
  QByteArray saveNameUtf8;  // of saveName
  // in the name table: one pointer for one name
  const QString* saveNameInterned = nullptr;
  QByteArray listSaveNameUtf8;  // of listSaveName
  // the class factory's answers for nodes of the entry (data/catalogue/DataFactory.cpp)
  std::vector<TFactoryAnswer> factoryAnswers;
  QString saveName;      // the part before the first ";"
  QString listSaveName;  // "L$..." among the parts, else the first part + "List"
  // The template of the child entries, made on first use; shared, so that
  // a caller keeps it while the cache is made again.
  std::shared_ptr<const std::vector<TEntrySlot>> slotList;
  std::shared_ptr<const TLazyEntrySlots> lazySlots;  // made with EntryLazySlots
};

// The slot of one entry, made now (without the cache); it runs the entry's
// unit set-up.
TEntrySlot MakeEntrySlot(TMatrixItem* AItem);
// The cache of AItem, made or made again as needed (save names only; the
// slotList come with EntrySlots).
const TEntryCache& EntryCache(const TMatrixItem& AItem);
// The same, for the class factory's answers.
TEntryCache& EntryCacheForFactory(const TMatrixItem& AItem);
// The slot template of AItem's child entries. The first time it runs every
// child entry's unit set-up as making a value always did, so that the
// entry's unit lists are filled.
std::shared_ptr<const std::vector<TEntrySlot>> EntrySlots(TMatrixItem& AItem);
// The lazy form of EntrySlots(AItem).
std::shared_ptr<const TLazyEntrySlots> EntryLazySlots(TMatrixItem& AItem);
// The entry whose children are the fields of a node of AItem: AItem
// itself, but for a list entry copied along with the matrix that holds it,
// which carries only its properties: its fields are those of the matrix
// its "MatrixName" names (the qualifications of a welder in the register).
// Kept on the entry: a register asks it for every item it makes.
TMatrixItem* EntryFields(TMatrixItem& AItem);

}  // namespace morv
