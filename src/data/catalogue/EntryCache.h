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
// A cache is made on first use and made again once any entry of any
// catalogue changed since (TMatrixItem::ChangeCount), so that it never
// answers from properties that are gone.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/catalogue/UnitData.h"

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

struct TEntryCache {
  std::uint64_t changeCount = 0;
  // "SaveName": empty when the entry has none (the node's own name is its
  // save name then).
  bool hasSaveName = false;
  QString saveName;       // the part before the first ";"
  QByteArray saveNameUtf8;
  QString listSaveName;   // "L$..." among the parts, else the first part + "List"
  QByteArray listSaveNameUtf8;
  // The template of the child entries, made on first use; shared, so that
  // a caller keeps it while the cache is made again.
  std::shared_ptr<const std::vector<TEntrySlot>> slotList;
};

// The slot of one entry, made now (without the cache); it runs the entry's
// unit set-up.
TEntrySlot MakeEntrySlot(TMatrixItem* AItem);
// The cache of AItem, made or made again as needed (save names only; the
// slotList come with EntrySlots).
const TEntryCache& EntryCache(const TMatrixItem& AItem);
// The slot template of AItem's child entries. The first time it runs every
// child entry's unit set-up as making a value always did, so that the
// entry's unit lists are filled.
std::shared_ptr<const std::vector<TEntrySlot>> EntrySlots(TMatrixItem& AItem);

}  // namespace morv
