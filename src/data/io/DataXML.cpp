// Reading and writing the XML body of documents: the members of the node
// classes that do it, and the naming rules (data/DataXML.h).

#include "data/io/DataXML.h"
#include "data/io/DataXML_p.h"
#include "data/io/FileTexts.h"
#include "data/io/ParseMemory.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "data/node/BaseList.h"
#include "data/catalogue/DataVersion.h"
#include "data/catalogue/EntryCache.h"
#include "data/node/ItemList.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "framework/XMLUtils.h"

namespace morv {

using namespace dataxml;

namespace {

const QString kXMLSaveName = QStringLiteral("SaveName");

// The attribute names a value element reserves for itself; every other
// attribute of it is an extra attribute of the value.
enum class TReserved : std::uint8_t { rNone, rValue, rType, rDT, rUnit, rIUnit };
[[gnu::always_inline]] inline TReserved ReservedValueAttribute(const char* AName) {
  // compared byte by byte, in the caller: a load asks this of every
  // attribute of every value element, and the names are short
  switch (AName[0]) {
    case 'V':
      return AName[1] == 'a' && AName[2] == 'l' && AName[3] == 'u' && AName[4] == 'e' && !AName[5] ? TReserved::rValue
                                                                                                    : TReserved::rNone;
    case 'T':
      return AName[1] == 'y' && AName[2] == 'p' && AName[3] == 'e' && !AName[4] ? TReserved::rType : TReserved::rNone;
    case 'D':
      return AName[1] == 'T' && !AName[2] ? TReserved::rDT : TReserved::rNone;
    case 'U':
      return AName[1] == 'n' && AName[2] == 'i' && AName[3] == 't' && !AName[4] ? TReserved::rUnit : TReserved::rNone;
    case 'I':
      return AName[1] == 'U' && AName[2] == 'n' && AName[3] == 'i' && AName[4] == 't' && !AName[5] ? TReserved::rIUnit
                                                                                                    : TReserved::rNone;
    default:
      return TReserved::rNone;
  }
}
bool isReservedValueAttribute(const char* AName) { return ReservedValueAttribute(AName) != TReserved::rNone; }

const char* TypeName(TValueTypeEnum AType) {
  switch (AType) {
    case TValueTypeEnum::vtNone:
      return "";
    case TValueTypeEnum::vtString:
      return "Text";
    case TValueTypeEnum::vtInteger:
      return "Int";
    case TValueTypeEnum::vtFloat:
      return "Float";
    case TValueTypeEnum::vtBool:
      return "Bool";
    case TValueTypeEnum::vtRtf:
      return "Rtf";
    case TValueTypeEnum::vtMemo:
      return "Memo";
    case TValueTypeEnum::vtDate:
      return "Date";
    case TValueTypeEnum::vtHour:
      return "Hour";
  }
  return "";
}

// Sets the attribute AName of ANode, replacing one that is there already.
void SetAttr(pugi::xml_node ANode, const char* AName, const char* AValue) {
  pugi::xml_attribute a = ANode.attribute(AName);
  if (!a) a = ANode.append_attribute(AName);
  a.set_value(AValue);
}



struct TNamedElement {
  std::uint32_t hash;
  const char* name;
  pugi::xml_node node;
  bool repeated;  // an earlier element has the same name
  bool taken;     // found by a look-up
  bool asText = false;  // its text stays with the node for a value not made yet
};

// The elements a node reads its children from, indexed once per node while
// its children read: each child's look-up by name compares hashes, starting
// after the element the last look-up found (files hold the elements in the
// order the children read them). Only the first element of a name is
// found, as pugixml's child() finds it.
struct TElementIndex {
  pugi::xml_node element;
  std::vector<TNamedElement> entries;
  size_t cursor = 0;
  size_t found = 0;  // entries a look-up has found
  // For elements with more than a few children: the first element of each
  // name by its hash (entry + 1, 0 for a free slot), so that neither
  // marking the repeated names nor a look-up walks all the entries.
  std::vector<std::uint32_t> firstOfName;
  static constexpr size_t kLinear = 8;

  void Build(const pugi::xml_node& AElement) {
    element = AElement;
    entries.clear();
    cursor = 0;
    found = 0;
    // the type of the handle past the last child is node_null: the walk
    // asks each child its type and nothing else before its name (pugixml is
    // a shared library here, every test of a handle is a call)
    for (pugi::xml_node n = AElement.first_child();; n = n.next_sibling()) {
      const pugi::xml_node_type type = n.type();
      if (type == pugi::node_null) break;
      if (type != pugi::node_element) continue;
      const char* name = n.name();
      entries.push_back({NameHash(name), name, n, false, false});
    }
    const size_t n = entries.size();
    if (n <= kLinear) {
      for (size_t i = 1; i < n; ++i)
        for (size_t k = 0; k < i; ++k)
          if (entries[k].hash == entries[i].hash && std::strcmp(entries[k].name, entries[i].name) == 0) {
            entries[i].repeated = true;
            break;
          }
      return;
    }
    size_t cap = 16;
    while (cap < 2 * n) cap <<= 1;
    firstOfName.assign(cap, 0);
    for (size_t i = 0; i < n; ++i) {
      TNamedElement& e = entries[i];
      for (size_t slot = e.hash & (cap - 1);; slot = (slot + 1) & (cap - 1)) {
        const std::uint32_t at = firstOfName[slot];
        if (!at) {
          firstOfName[slot] = static_cast<std::uint32_t>(i + 1);
          break;
        }
        const TNamedElement& first = entries[at - 1];
        if (first.hash == e.hash && std::strcmp(first.name, e.name) == 0) {
          e.repeated = true;
          break;
        }
      }
    }
  }

  pugi::xml_node Find(const char* AName) {
    // the element after the one found last is the likely one: compared by
    // its name alone, without hashing the name looked for
    // (past those whose texts the node took: no child reads them)
    while (cursor < entries.size() && entries[cursor].asText) ++cursor;
    if (cursor < entries.size()) {
      TNamedElement& next = entries[cursor];
      if (!next.repeated && std::strcmp(next.name, AName) == 0) return Take(next, cursor);
    }
    const std::uint32_t h = NameHash(AName);
    const size_t n = entries.size();
    if (n > kLinear) {
      // the one element of the name that is not repeated is its first
      const size_t cap = firstOfName.size();
      for (size_t slot = h & (cap - 1);; slot = (slot + 1) & (cap - 1)) {
        const std::uint32_t at = firstOfName[slot];
        if (!at) return {};
        TNamedElement& e = entries[at - 1];
        if (e.hash != h || std::strcmp(e.name, AName) != 0) continue;
        return Take(e, at - 1);
      }
    }
    for (size_t k = 0; k < n; ++k) {
      const size_t i = (cursor + k) % n;
      TNamedElement& e = entries[i];
      if (e.hash != h || e.repeated || std::strcmp(e.name, AName) != 0) continue;
      return Take(e, i);
    }
    return {};
  }

 private:
  pugi::xml_node Take(TNamedElement& AEntry, size_t AIndex) {
    cursor = AIndex + 1;
    if (!AEntry.taken) {
      AEntry.taken = true;
      ++found;
    }
    return AEntry.node;
  }
};

// The indexes of the nodes being read, innermost last; kept for reuse.
struct TReadIndexes {
  std::vector<std::unique_ptr<TElementIndex>> pool;
  size_t depth = 0;
  TElementIndex* Current() const { return depth ? pool[depth - 1].get() : nullptr; }
};
thread_local TReadIndexes g_read;

class TReadIndexScope {
 public:
  explicit TReadIndexScope(const pugi::xml_node& AElement) {
    if (g_read.pool.size() <= g_read.depth) g_read.pool.push_back(std::make_unique<TElementIndex>());
    g_read.pool[g_read.depth++]->Build(AElement);
  }
  ~TReadIndexScope() { --g_read.depth; }
  TReadIndexScope(const TReadIndexScope&) = delete;
  TReadIndexScope& operator=(const TReadIndexScope&) = delete;
};

// The save name as the read looks it up: the bytes of the entry's cache
// or of the name table, not copied (TSaveName shares them, which costs an
// atomic count each); only a class that names its element otherwise
// converts its name. Use it at once: the name table's bytes of a name may be
// replaced by those of another name later (InternedUtf8).
class TReadName {
 public:
  TReadName(const TBaseData* AData, TNodeKind AKind) {
    if (const TEntryCache* cache = SaveNameCache(AData, AKind)) {
      FName = (AKind == TNodeKind::nkItemList ? cache->listSaveNameUtf8 : cache->saveNameUtf8).constData();
    } else if (AData->XMLNameIsDataName()) {
      FName = InternedUtf8(&AData->GetDataName()).constData();
    } else {
      FOwn = AData->GetXMLName().toUtf8();
      FName = FOwn.constData();
    }
  }
  TReadName(const TReadName&) = delete;
  TReadName& operator=(const TReadName&) = delete;
  const char* c_str() const { return FName; }

 private:
  const char* FName = "";
  QByteArray FOwn;
};

// The first child element of ANode named AName: through the index when
// ANode is the element being read.
pugi::xml_node ChildNamed(const pugi::xml_node& ANode, const char* AName) {
  TElementIndex* index = g_read.Current();
  if (index && index->element == ANode) return index->Find(AName);
  return ANode.child(AName);
}

// While a node writes its children into its new element, the elements
// they add are listed, so that a value finds an element of its name
// without walking its siblings.
struct TSaveScope {
  pugi::xml_node element;
  std::vector<std::pair<std::uint32_t, pugi::xml_node>> added;
};
thread_local std::vector<TSaveScope> g_save;
thread_local size_t g_saveDepth = 0;

class TSaveScopeGuard {
 public:
  explicit TSaveScopeGuard(const pugi::xml_node& AElement) {
    if (g_save.size() <= g_saveDepth) g_save.emplace_back();
    TSaveScope& scope = g_save[g_saveDepth++];
    scope.element = AElement;
    scope.added.clear();
  }
  ~TSaveScopeGuard() { --g_saveDepth; }
  TSaveScopeGuard(const TSaveScopeGuard&) = delete;
  TSaveScopeGuard& operator=(const TSaveScopeGuard&) = delete;
};

TSaveScope* SaveScopeOf(const pugi::xml_node& ANode) {
  if (!g_saveDepth) return nullptr;
  TSaveScope& scope = g_save[g_saveDepth - 1];
  return scope.element == ANode ? &scope : nullptr;
}

// Appends an element named AName to ANode.
pugi::xml_node AppendElement(pugi::xml_node ANode, const char* AName) {
  pugi::xml_node n = ANode.append_child(AName);
  if (TSaveScope* scope = SaveScopeOf(ANode)) scope->added.emplace_back(NameHash(AName), n);
  return n;
}

// The first child element named AName, appended when there is none.
pugi::xml_node ChildOrNew(pugi::xml_node ANode, const char* AName) {
  if (TSaveScope* scope = SaveScopeOf(ANode)) {
    // the new element holds only what the children added so far
    const std::uint32_t h = NameHash(AName);
    for (const auto& [hash, node] : scope->added)
      if (hash == h && std::strcmp(node.name(), AName) == 0) return node;
    return AppendElement(ANode, AName);
  }
  pugi::xml_node n = ANode.child(AName);
  return n ? n : ANode.append_child(AName);
}

// AFrom when it is an element or the end, else the next element after it:
// the handle past the last sibling has the type node_null, so the type is
// the only question asked (each one a call into pugixml).
pugi::xml_node ElementFrom(pugi::xml_node AFrom) {
  for (;; AFrom = AFrom.next_sibling())
    if (const pugi::xml_node_type type = AFrom.type(); type == pugi::node_element || type == pugi::node_null)
      return AFrom;
}

pugi::xml_node FirstElement(const pugi::xml_node& ANode) { return ElementFrom(ANode.first_child()); }

pugi::xml_node NextElement(const pugi::xml_node& ANode) { return ElementFrom(ANode.next_sibling()); }

// While a list reads its items, the element of the item being read is
// known: ChildElementAt answers it without walking the siblings again.
struct TItemElementScope {
  pugi::xml_node parent;
  int index = -1;
  pugi::xml_node element;
};
thread_local TItemElementScope g_itemScope;

class ItemElementGuard {
 public:
  ItemElementGuard(const pugi::xml_node& AParent, int AIndex, const pugi::xml_node& AElement)
      : FSaved(g_itemScope) {
    g_itemScope = {AParent, AIndex, AElement};
  }
  ~ItemElementGuard() { g_itemScope = FSaved; }
  ItemElementGuard(const ItemElementGuard&) = delete;
  ItemElementGuard& operator=(const ItemElementGuard&) = delete;

 private:
  TItemElementScope FSaved;
};


// Whether a float text needs its separators converted: plain integers
// (most stored floats) do not.
bool HasSeparator(const QString& AText) {
  for (const QChar c : AText)
    if (!c.isDigit() && c != u'-' && c != u'+') return true;
  return false;
}

// The value child of ANode whose XML name is AName (ASCII, as attribute
// names are), following its link as the path look-up does; ADone tells
// whether a child of that name was found at all.
TValueData* ValueChildByName(const TBaseData* ANode, const char* AName, bool& ADone) {
  ADone = false;
  const QLatin1StringView name(AName);
  TBaseData* found = nullptr;
  for (TBaseData* child : ANode->MadeChildren())
    if (child->GetXMLName() == name) {
      found = child;
      break;
    }
  // a catalogue value not made yet is made by the look-up
  if (!found && ANode->HasPendingChildren()) found = ANode->DatabyName(QString(name));
  if (!found) return nullptr;
  ADone = true;
  TValueData* v = found->AsValue();
  if (!v || v->LinkedValueName().isEmpty()) return v;
  TValueData* linked = nullptr;
  return v->GetLinkedValue(linked) ? linked : v;
}

// The "Value" text of a plain value element (the attribute "Value" and at
// most "Type", each once, nothing inside) whose value ASlot would make;
// a date's element may hold its "DT" (ADT, none without), the element of
// a value with units "Unit" and "IUnit" when they leave the units of a new
// value as they are (empty, the ones it writes, or ones it never reads).
// None for every other element (its value is made and reads it).
[[gnu::always_inline]] inline const char* PlainValueText(const pugi::xml_node& AElement,
                                                         const TLazyChildSlots::TTextSlot& ASlot, const char*& ADT) {
  ADT = nullptr;
  if (AElement.first_child()) return nullptr;
  pugi::xml_attribute value;
  bool type = false, unit = false, iunit = false;
  // a unit text the value reads must be the one it has
  const auto unitKept = [&ASlot](const char* AText, const char* AOwn) {
    return !*AText || !ASlot.writesUnits || (AOwn && std::strcmp(AText, AOwn) == 0);
  };
  for (pugi::xml_attribute a = AElement.first_attribute(); a; a = a.next_attribute()) {
    switch (ReservedValueAttribute(a.name())) {
      case TReserved::rValue:
        if (value) return nullptr;
        value = a;
        break;
      case TReserved::rType:
        if (type) return nullptr;
        type = true;
        break;
      case TReserved::rDT:
        if (ADT || ASlot.type != static_cast<std::uint8_t>(TValueTypeEnum::vtDate)) return nullptr;
        ADT = a.value();
        break;
      case TReserved::rUnit:
        if (unit || !ASlot.hasUnits || !unitKept(a.value(), ASlot.unitSI)) return nullptr;
        unit = true;
        break;
      case TReserved::rIUnit:
        if (iunit || !ASlot.hasUnits || !unitKept(a.value(), ASlot.unitUS)) return nullptr;
        iunit = true;
        break;
      default:
        return nullptr;
    }
  }
  return value ? value.value() : nullptr;
}

TDateTime FileDateSerial(const char* ADT);

// A plain value element's text ARaw of ASize bytes (PlainValueText; none
// for another element) as the word a value would hold it in; zero with
// AEmpty for an empty text (a value that reads it stays empty), zero for no
// text and for a number text whose separator a locale would change.
[[gnu::always_inline]] inline std::uintptr_t PlainTextWord(const char* ARaw, std::size_t ASize, TValueTypeEnum AType,
                                                            bool& AEmpty) {
  const bool memo = AType == TValueTypeEnum::vtMemo;
  AEmpty = false;
  if (!ARaw) return 0;
  if (ASize == 0) {
    AEmpty = true;
    return 0;
  }
  // a memo writes its line breaks " #xD ": one the file held as a
  // character reference would not come back as it was
  if (memo && std::memchr(ARaw, '\r', ASize)) return 0;
  // a number with a fraction reads and writes its text as it stands when
  // it holds no decimal separator to change: none at all, or the '.' of a
  // locale that writes '.'
  if (AType == TValueTypeEnum::vtFloat) {
    bool dot = false;
    for (std::size_t i = 0; i < ASize; ++i) {
      const auto c = static_cast<unsigned char>(ARaw[i]);
      if (c == ',' || c >= 0x80) return 0;
      dot = dot || c == '.';
    }
    if (dot && LocaleDecimalSeparator() != u'.') return 0;
  }
  // as the value's read stores it: a short text met before shares its box
  if (TTextBox* shared = dataxml::SharedFileText(ARaw, ASize)) return TValueData::BoxTextWord(shared);
  return TValueData::FileTextWord(ARaw, ASize);
}

// TDataIOUtils::KeptTextWord, inline in the read of every node's element.
[[gnu::always_inline]] inline bool KeptWord(const pugi::xml_node& AElement, const TLazyChildSlots::TTextSlot& ASlot,
                                            std::uintptr_t& AWord, bool ABoxNew) {
  AWord = 0;
  const char* dt = nullptr;
  const char* raw = PlainValueText(AElement, ASlot, dt);
  if (!raw) return false;
  // a date with its "DT" waits when its text is that date as this locale
  // writes it (what the value would store and write again)
  if (dt && *dt && !TValueData::isShownDate(raw, std::strlen(raw), FileDateSerial(dt))) return false;
  // a field's default as the file holds it is what the value never made
  // holds already: nothing to keep
  if (ASlot.defaultUtf8 && std::strcmp(raw, ASlot.defaultUtf8) == 0) return true;
  const std::size_t size = std::strlen(raw);
  const auto type = static_cast<TValueTypeEnum>(ASlot.type);
  bool empty = false;
  AWord = PlainTextWord(raw, size, type, empty);
  if (empty) {
    // the file's empty text of a field with a default stays empty
    if (ASlot.defaultText) AWord = TValueData::kEmptyTextWord;
    return true;
  }
  if (!AWord && ABoxNew && size <= static_cast<std::size_t>(kSharedFileText) && type != TValueTypeEnum::vtFloat &&
      type != TValueTypeEnum::vtMemo)
    if (TTextBox* box = FileTextBox(raw, size)) AWord = TValueData::BoxTextWord(box);
  return AWord != 0;
}

// The catalogue values a node has not made yet whose elements its element
// holds are made now, so that they read as its other children do; a plain
// value's text stays with the node instead, the value unmade.
void MakePendingOfElement(TBaseData& ANode, TElementIndex& AIndex) {
  // the slots first, so that the node's lists grow once
  thread_local std::vector<int> toMake;
  toMake.clear();
  const TLazyChildSlots* slotTemplate = ANode.PendingSlots();
  for (TNamedElement& e : AIndex.entries) {
    if (e.repeated) continue;
    const int slot = slotTemplate->SlotOfElementHash(e.name, e.hash);
    // still to be made: empty, or holding the text of an earlier read
    if (slot < 0 || !ANode.isSlotUnmade(slot)) continue;
    const std::uintptr_t earlier = ANode.PendingText(slot);
    if (const TLazyChildSlots::TTextSlot* textSlot = slotTemplate->TextSlot(slot)) {
      std::uintptr_t word = 0;
      if (KeptWord(e.node, *textSlot, word, false)) {
        if (word || earlier) ANode.SetPendingText(slot, word);
        e.asText = true;
        if (!e.taken) {
          e.taken = true;
          ++AIndex.found;
        }
        continue;
      }
    }
    toMake.push_back(slot);
  }
  if (toMake.empty()) return;
  const int more = static_cast<int>(toMake.size());
  ANode.ReserveChildren(more, more);
  for (const int slot : toMake) {
    if (!ANode.HasPendingChildren()) return;
    ANode.MakePendingSlot(slot);
  }
}

bool isAscii(const char* AText) {
  for (; *AText; ++AText)
    if (static_cast<unsigned char>(*AText) >= 0x80) return false;
  return true;
}

}  // namespace

// ------------------------------------------------------------ TDataIOUtils

namespace {

QString SaveNameOf(const TBaseData* AData, TNodeKind AKind) {
  const TEntryCache* cache = SaveNameCache(AData, AKind);
  if (!cache) return AData->GetXMLName();
  return AKind == TNodeKind::nkItemList ? cache->listSaveName : cache->saveName;
}

}  // namespace

// ------------------------------------------------------------ shared with the text writer

const TListKinds& dataxml::ListKindsOf(const TBaseData* AData) {
  // open addressing over the type's address; a full table answers
  // uncached (a program has a few hundred node classes)
  struct TSlot {
    const std::type_info* type = nullptr;
    TListKinds kinds;
  };
  constexpr std::size_t kSlots = 1024;
  thread_local std::array<TSlot, kSlots> table;
  thread_local TListKinds uncached;
  const std::type_info* type = &typeid(*AData);
  std::size_t i = static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) >> 3) * 0x9E3779B97F4A7C15ULL >> 54);
  for (std::size_t probe = 0; probe < kSlots / 2; ++probe, i = (i + 1) % kSlots) {
    TSlot& slot = table[i];
    if (slot.type == type) return slot.kinds;
    if (slot.type) continue;
    slot.kinds = {dynamic_cast<const IItemList*>(AData) != nullptr, dynamic_cast<const TBaseList*>(AData) != nullptr};
    slot.type = type;
    return slot.kinds;
  }
  uncached = {dynamic_cast<const IItemList*>(AData) != nullptr, dynamic_cast<const TBaseList*>(AData) != nullptr};
  return uncached;
}

TNodeKind dataxml::KindOf(const TBaseData* AData) {
  if (AData->isValue()) return TNodeKind::nkValue;
  if (AData->isItemListNode()) return TNodeKind::nkItemList;
  const TListKinds& kinds = ListKindsOf(AData);
  if (kinds.items) return TNodeKind::nkItemList;
  if (kinds.older) return TNodeKind::nkOlderList;
  return TNodeKind::nkNode;
}

const TEntryCache* dataxml::SaveNameCache(const TBaseData* AData, TNodeKind AKind) {
  if (AKind == TNodeKind::nkOlderList) return nullptr;
  const TMatrixItem* ma = AData->DeclaringMaItem();
  if (!ma) return nullptr;
  const TEntryCache& cache = EntryCache(*ma);
  return cache.hasSaveName ? &cache : nullptr;
}

void dataxml::CheckElementName(const TUtf8Text& AName, const TBaseData* AData) {
  if (AName.isEmpty())
    throw EDataError(QStringLiteral("A node of the class ") + AData->ClassName() +
                     QStringLiteral(" without a name can't be written"));
}

void TAttrList::Set(const char* AName, const char* AValue) {
  for (int i = 0; i < FCount; ++i)
    if (FEntries[static_cast<size_t>(i)].first == AName) {
      FEntries[static_cast<size_t>(i)].second.assign(AValue);
      return;
    }
  if (static_cast<size_t>(FCount) == FEntries.size()) FEntries.emplace_back();
  auto& [name, value] = FEntries[static_cast<size_t>(FCount++)];
  name.assign(AName);
  value.assign(AValue);
}

const QByteArray& dataxml::InternedUtf8(const QString* AName) {
  struct TSlot {
    const QString* name = nullptr;
    QByteArray utf8;
  };
  constexpr std::size_t kSlots = 4096;
  thread_local std::array<TSlot, kSlots> table;
  TSlot& slot = table[static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(AName) >> 3) * 0x9E3779B97F4A7C15ULL >> 52)];
  if (slot.name != AName) {
    slot.utf8 = AName->toUtf8();
    slot.name = AName;
  }
  return slot.utf8;
}

const QString* dataxml::SaveNameKey(const TBaseData* AData, TNodeKind AKind) {
  if (const TEntryCache* cache = SaveNameCache(AData, AKind))
    return AKind == TNodeKind::nkItemList ? cache->listSaveNameInterned : cache->saveNameInterned;
  if (AData->XMLNameIsDataName()) return &AData->GetDataName();
  // the node's own name is in the name table already, unless its class
  // names its element otherwise
  const QString xml = AData->GetXMLName();
  const QString& own = AData->GetDataName();
  return xml.constData() == own.constData() && xml.size() == own.size() ? &own : TNameTable::Intern(xml);
}

const std::string& TDateTexts::Of(const QString& AText) {
  auto it = FTexts.constFind(AText);
  if (it != FTexts.constEnd()) return *it;
  // read as the value reads it (TValueData::GetDT)
  QDateTime parsed;
  const TDateTime dt = !AText.trimmed().isEmpty() && TryStrToDateTime(AText, parsed) ? DateTimeToSerial(parsed) : 0;
  return *FTexts.insert(AText, dt >= 1 ? TUtf8Text(DateTimeToXML(SerialToDateTime(dt))).c_str() : std::string());
}

bool dataxml::ValueAttributes(TValueData& AValue, const TSaveName& ASaveName, TAttrList& AAttrs, TDateTexts* ADates) {
  AAttrs.Clear();
  if (!AValue.XMLSave()) return false;
  const TValueTypeEnum type = AValue.VType().T();
  // What is written, and whether, follows the stored text (or the linked
  // value's), never what a getter shows: a computed label may be empty
  // while the value holds an identity (a pass whose process entry is gone),
  // and a value shown by its getter alone has nothing of its own to write.
  // A text that is no date is kept as it is (written without "DT").
  if (std::size_t size = 0; const char* bytes = AValue.FileBytes(size)) {
    // a file's text nobody read since (text, number or flag, no link, no
    // units, no extra attributes): written as it was read
    if (ASaveName.isEmpty()) return false;
    AAttrs.Set(AValue.isAttribute() ? ASaveName.c_str() : "Value", bytes);
    if (type != TValueTypeEnum::vtNone) AAttrs.Set("Type", TypeName(type));
    return true;
  }
  QString text = AValue.GetValue();
  const bool has = !text.isEmpty();
  // An emptied value whose field has a default is written empty: left out,
  // it would read back as the default.
  if (!has && AValue.Default().isEmpty() && !AValue.HasFieldDefault()) return false;
  if (ASaveName.isEmpty()) return false;  // a nameless value is never read either

  const char* attrName = AValue.isAttribute() ? ASaveName.c_str() : "Value";
  if (!has) {
    AAttrs.Set(attrName, "");
  } else {
    // text that is no number (a date, "1.5e400") is written as it was typed
    if (type == TValueTypeEnum::vtFloat && HasSeparator(text) &&
        TMorvXMLUtils::isNumberText(text, LocaleDecimalSeparator()))
      text = TMorvXMLUtils::DecSeparatorToXML(text);
    else if (type == TValueTypeEnum::vtMemo)
      text.replace(QStringLiteral("\r\n"), QStringLiteral(" #xD "));
    // a date read from a file and not changed since is written as it was
    TDateTime dt = 0;
    const bool fileDate = type == TValueTypeEnum::vtDate && AValue.FileDate(text, dt);
    AAttrs.Set(attrName, text);
    if (type == TValueTypeEnum::vtDate && !fileDate && ADates) {
      if (const std::string& x = ADates->Of(text); !x.empty()) AAttrs.Set("DT", x.c_str());
    } else {
      if (type == TValueTypeEnum::vtDate && !fileDate) dt = AValue.GetDT();
      if (dt >= 1) AAttrs.Set("DT", DateTimeToXML(SerialToDateTime(dt)));
    }
  }
  if (const TMatrixItem* ma = AValue.MaItem(); ma && ma->LookUpUnits(TWorldUnitSystem::wuSI).Count() > 1) {
    const TUnitData& unit = std::as_const(AValue).AUnit();
    if (!unit.SI_Unit.U.isEmpty()) AAttrs.Set("Unit", unit.SI_Unit.U);
    if (!unit.US_Unit.U.isEmpty()) AAttrs.Set("IUnit", unit.US_Unit.U);
  }
  if (type != TValueTypeEnum::vtNone) AAttrs.Set("Type", TypeName(type));
  if (const TValueInfo* info = AValue.FindSubInfo())
    for (const auto& [key, extra] : *info) AAttrs.Set(TUtf8Text(key).c_str(), extra);
  return true;
}

dataxml::TPendingTexts::TPendingTexts(const TBaseData& ANode) : FNode(ANode) {
  if (!ANode.HasPendingWords()) return;
  // only a link to a sibling (a plain name) can take a text of this node;
  // a path ("P.P.[T].x", as every process scope of a register holds) leads
  // to another node's values, whose writer takes them as it finds them
  for (const TBaseData* child : ANode.MadeChildren())
    if (const TValueData* v = child->AsValue(); v && !v->LinkedValueName().isEmpty() &&
                                                !v->LinkedValueName().contains(u'.'))
      v->GetValue();
  FSlots = ANode.HasPendingWords() ? ANode.PendingSlots() : nullptr;
  FCount = FSlots ? FSlots->SlotCount() : 0;
}

void dataxml::PendingTextAttributes(std::uintptr_t AWord, const TLazyChildSlots::TTextSlot& ASlot, TAttrList& AAttrs,
                                    TDateTexts* ADates) {
  AAttrs.Clear();
  std::size_t size = 0;
  if (const char* bytes = TValueData::TextWordBytes(AWord, size))
    AAttrs.Set("Value", bytes);
  else if (const QString* text = TValueData::TextWordBox(AWord))
    AAttrs.Set("Value", *text);
  else if (AWord == TValueData::kDefaultTextWord && ASlot.defaultUtf8)
    AAttrs.Set("Value", ASlot.defaultUtf8);
  else if (AWord == TValueData::kEmptyTextWord)
    AAttrs.Set("Value", "");
  const auto type = static_cast<TValueTypeEnum>(ASlot.type);
  // a date's "DT" as the value made of the word writes it: the date its
  // text reads as in this locale
  if (type == TValueTypeEnum::vtDate && AAttrs.Count() > 0) {
    TDateTexts own;
    if (const std::string& x = (ADates ? *ADates : own).Of(TValueData::TextOfWord(AWord, type)); !x.empty())
      AAttrs.Set("DT", x.c_str());
  }
  // the units of a new value, where the field's values write them
  if (ASlot.unitSI) AAttrs.Set("Unit", ASlot.unitSI);
  if (ASlot.unitUS) AAttrs.Set("IUnit", ASlot.unitUS);
  if (type != TValueTypeEnum::vtNone) AAttrs.Set("Type", TypeName(type));
}

bool TDataIOUtils::IsItemList(const TBaseData* AData) {
  if (!AData || AData->isValue()) return false;
  return AData->isItemListNode() || ListKindsOf(AData).items;
}

bool TDataIOUtils::IsOlderList(const TBaseData* AData) {
  return AData && !AData->isValue() && ListKindsOf(AData).older;
}

QString TDataIOUtils::GetXMLSaveName(const TBaseData* AData) {
  return AData ? SaveNameOf(AData, KindOf(AData)) : QString();
}

bool TDataIOUtils::GetNamesForChildsOfList(const TBaseData* AData, QString& ADataName, QString& ASaveName) {
  ADataName.clear();
  ASaveName.clear();
  if (!IsItemList(AData) || !AData->MaItem()) return false;
  const TMatrixItem* ma = AData->MaItem();
  ADataName = ma->GetDataName();
  const QString& save = ma->SRef(kXMLSaveName);
  ASaveName = save.isEmpty() ? ADataName : save.section(u';', 0, 0);
  return true;
}

pugi::xml_node TDataIOUtils::ChildElementAt(const pugi::xml_node& ANode, int idx) {
  if (idx < 0 || !ANode) return {};
  if (g_itemScope.index == idx && g_itemScope.parent == ANode) return g_itemScope.element;
  pugi::xml_node n = FirstElement(ANode);
  for (int i = 0; n && i < idx; ++i) n = NextElement(n);
  return n;
}

bool TDataIOUtils::KeptTextWord(const pugi::xml_node& AElement, const TLazyChildSlots::TTextSlot& ASlot,
                                std::uintptr_t& AWord, bool ABoxNew) {
  return KeptWord(AElement, ASlot, AWord, ABoxNew);
}

// ------------------------------------------------------------ lists

namespace {

void SaveItemList(TBaseListBBase& AList, pugi::xml_node ANode) {
  if (!AList.XMLSave()) return;
  AList.MakeItemsToWrite();
  const bool kept = AList.KeptListItems();
  // an item a class leaves to first use writes nothing (the computed scope)
  if (AList.MadeChildren().Count() == 0 && !kept) return;
  pugi::xml_node target = ANode;
  if (!AList.GetXMLName().isEmpty()) {
    const TSaveName name(&AList, TNodeKind::nkItemList);
    CheckElementName(name, &AList);
    target = ChildOrNew(ANode, name.c_str());
  }
  for (TBaseData* item : AList.MadeChildren())
    if (item->XMLSave()) item->SaveToXMLNode(target);
  // the items the last load had no class for go back after the others
  if (kept) AList.WriteKeptXML(target);
}

void SaveOlderList(TBaseList& AList, pugi::xml_node ANode) {
  const TUtf8Text name(AList.GetXMLName());
  CheckElementName(name, &AList);
  pugi::xml_node target = ChildOrNew(ANode, name.c_str());
  for (TBaseData* item : AList.List())
    if (item->XMLSave()) item->SaveToXMLNode(target);
}

void ReadItemList(TBaseListBBase& AList, const pugi::xml_node& AParentNode) {
  const pugi::xml_node source =
      AList.GetXMLName().isEmpty()
          ? AParentNode
          : ChildNamed(AParentNode, TReadName(&AList, TNodeKind::nkItemList).c_str());
  TMatrixItem* ma = AList.MaItem();
  // the items' data name, asked of the entry once the list makes an item
  std::optional<QString> dataName;
  // a list with an element of its own keeps the items it has no class for;
  // one without reads its parent's element, where other children read too
  const bool ownElement = !AList.GetXMLName().isEmpty();
  AList.DropKeptXml();
  // room for the file's items at once: a list grown item by item keeps up
  // to half its room unused for as long as the document lives
  int elements = 0;
  for (pugi::xml_node child = FirstElement(source); child; child = NextElement(child)) ++elements;
  AList.ReserveChildren(elements - AList.MadeChildren().Count(), 0);
  // a load that lets go of its file as it reads removes each item's
  // element once read (data/io/ParseMemory.h); the guard answers index i
  const parsememory::TFreeReadList freeing(ownElement);
  int i = 0;
  for (pugi::xml_node child = FirstElement(source), next; child; child = next, ++i) {
    next = NextElement(child);
    // a list may keep the element as the record of an item made later
    if (ownElement && AList.ReadItemRecord(child, i)) {
      if (freeing.Frees()) pugi::xml_node(source).remove_child(child);
      continue;
    }
    // the items made so far, then those a class left to first use (the
    // computed scope), made only for a file that holds their elements
    const TChildList& made = AList.MadeChildren();
    TBaseData* item = i < made.Count() ? made.Items(i) : i < AList.ChildCount() ? AList.ChildDatas().Items(i) : nullptr;
    if (!item) {
      if (ma && !dataName) dataName = ma->GetDataName();
      item = TListServices::CreateNodeForRead(ma ? *dataName : QString::fromUtf8(child.name()), ma);
      if (!item) {
        if (ownElement) AList.KeptXml(true).append_copy(child);
        continue;
      }
      AList.Add(item);
    }
    // an item that is not saved (a computed scope) still reads its
    // element, and the element goes back with the next save
    if (ownElement && !item->XMLSave()) AList.KeptXml(true).append_copy(child);
    {
      ItemElementGuard scope(source, i, child);
      item->ReadXMLAttribute(child);
      item->ReadFromXMLNode(source, i);
    }
    if (freeing.Frees()) pugi::xml_node(source).remove_child(child);
  }
}

void ReadOlderList(TBaseList& AList, const pugi::xml_node& AParentNode) {
  AList.BeforeReadXMLNode();
  const pugi::xml_node source = ChildNamed(AParentNode, TUtf8Text(AList.GetXMLName()).c_str());
  int i = 0;
  for (pugi::xml_node child = FirstElement(source); child; child = NextElement(child), ++i) {
    TBaseData* item = i < AList.GetCount() ? AList.GetItems(i) : nullptr;
    if (!item) {
      item = TListServices::CreateNodeForRead(AList.ChildNodeName(), AList.MaItem());
      if (!item) item = AList.CreateItem();
      AList.Add(item);
    }
    ItemElementGuard scope(source, i, child);
    item->ReadFromXMLNode(source, i);
  }
}

// Asked of every value a load reads: most names differ in the first letter,
// and their length is not counted.
bool isDescrName(const char* AName) {
  return (AName[0] == 'd' || AName[0] == 'D') && std::strlen(AName) == 5 && qstrnicmp(AName, "descr", 5) == 0;
}

// The element names the children of a node read: the first element of a
// child's save name is read, values in attribute form read attributes, a
// description reads "Descr", else "DESCR", and a list without an element of
// its own reads every element as its items.
struct TReadNames {
  bool readsAll = false;
  bool readsDescr = false;
  std::string text;  // the names, each ended by a zero
  std::vector<std::pair<std::uint32_t, size_t>> names;  // hash, offset in text

  void Clear() {
    readsAll = readsDescr = false;
    text.clear();
    names.clear();
  }

  void Collect(const TBaseData* AData) {
    Clear();
    // a value not made yet has no element: it would have been made to read it
    for (const TBaseData* child : AData->MadeChildren())
      if (!Add(child)) return;
  }

  // False once the child reads every element.
  bool Add(const TBaseData* AChild) {
    if (!AChild->XMLSave()) return true;
    const TNodeKind kind = KindOf(AChild);
    if (kind == TNodeKind::nkValue && AChild->AsValue()->isAttribute()) return true;
    if (kind == TNodeKind::nkItemList && AChild->GetXMLName().isEmpty()) {
      readsAll = true;
      return false;
    }
    const TSaveName name(AChild, kind);
    if (kind == TNodeKind::nkValue && isDescrName(name.c_str())) {
      readsDescr = true;
      return true;
    }
    names.emplace_back(NameHash(name.c_str()), text.size());
    text.append(name.c_str());
    text.push_back('\0');
    return true;
  }

  bool Reads(const TNamedElement& AElement) const {
    if (AElement.repeated) return false;
    if (readsAll) return true;
    if (readsDescr) {
      if (std::strcmp(AElement.name, "Descr") == 0) return true;
      if (std::strcmp(AElement.name, "DESCR") == 0 && !AElement.node.parent().child("Descr")) return true;
    }
    for (const auto& [hash, offset] : names)
      if (hash == AElement.hash && std::strcmp(text.c_str() + offset, AElement.name) == 0) return true;
    return false;
  }
};

}  // namespace

// What no child reads is kept, so that a save does not drop what the file
// held.
void TBaseData::KeepUnreadXML(pugi::xml_node AElement) {
  DropKeptXml();
  if (!AElement) return;
  // the index the children read through, else one made now
  thread_local TElementIndex own;
  TElementIndex* index = g_read.Current();
  if (!index || index->element != AElement) {
    own.Build(AElement);
    index = &own;
  } else if (index->found == index->entries.size()) {
    // every element was found by a child reading it by its save name:
    // nothing is left over (the common case, without collecting the
    // children's names)
    return;
  }
  thread_local TReadNames names;
  names.Collect(this);
  pugi::xml_node kept;
  for (const TNamedElement& e : index->entries) {
    if (e.asText || names.Reads(e)) continue;
    if (!kept) kept = KeptXml(true);
    kept.append_copy(e.node);
  }
}

void TBaseData::KeepXmlBeside(pugi::xml_node ARootElement) {
  DropKeptBeside();
  if (!ARootElement) return;
  TElementIndex index;
  index.Build(ARootElement);
  TReadNames names;
  names.Add(this);
  // the elements up to the node's own go before it; a file without the
  // node's element keeps them all before the element the save adds
  bool ownSeen = false;
  pugi::xml_node kept, before, after;
  for (const TNamedElement& e : index.entries) {
    if (names.Reads(e)) {
      ownSeen = true;
      continue;
    }
    if (!kept) kept = NewKeptBeside();
    pugi::xml_node& holder = ownSeen ? after : before;
    if (!holder) holder = kept.append_child(ownSeen ? "after" : "before");
    holder.append_copy(e.node);
  }
}

void TBaseData::WriteKeptXML(pugi::xml_node AElement) {
  if (const pugi::xml_node kept = KeptXml(false))
    for (pugi::xml_node e = kept.first_child(); e; e = e.next_sibling()) AElement.append_copy(e);
}

// ------------------------------------------------------------ TBaseData

void TBaseData::ReadXMLAttribute(pugi::xml_node ANode) {
  for (pugi::xml_attribute a = ANode.first_attribute(); a; a = a.next_attribute()) {
    // the children first, without building a path; names that no child
    // has may still be tokens or cross references of the path look-up
    bool found = false;
    TValueData* v = isAscii(a.name()) ? ValueChildByName(this, a.name(), found) : nullptr;
    if (!found) v = ValueD(QString::fromUtf8(a.name()));
    if (v) v->SetValue(QString::fromUtf8(a.value()));
  }
}

void TBaseData::ReadFromXMLNode(pugi::xml_node ParentNode, int idx) {
  if (!isValue()) {
    // only TBaseListBBase marks its nodes as item lists: no dynamic_cast
    // (a few hundred instructions, asked of every list a load reads)
    if (isItemListNode()) return ReadItemList(*static_cast<TBaseListBBase*>(this), ParentNode);
    if (ListKindsOf(this).older) return ReadOlderList(*dynamic_cast<TBaseList*>(this), ParentNode);
  }
  BeforeReadXMLNode();
  ChangeState(TDataState::dsReading, {});
  try {
    // a missing element reads as an empty one: its values keep their texts
    // (element form) or take their defaults (attribute form)
    const pugi::xml_node element =
        idx < 0 ? ChildNamed(ParentNode, TReadName(this, TNodeKind::nkNode).c_str())
                : TDataIOUtils::ChildElementAt(ParentNode, idx);
    {
      // the children find their elements through one index of the element
      std::optional<TReadIndexScope> index;
      if (element) index.emplace(element);
      if (element && HasPendingChildren()) MakePendingOfElement(*this, *g_read.Current());
      // by position: a child added while reading reads too. The values not
      // made yet have no element here: they stay as they are.
      const TChildList& children = MadeChildren();
      for (int i = 0; i < children.Count(); ++i) {
        TBaseData* child = children.Items(i);
        if (child->XMLSave()) child->ReadFromXMLNode(element, -1);
      }
      KeepUnreadXML(element);
    }
    if (const TNotifyEvent& e = AfterReadXML()) e(this);
  } catch (...) {
    ChangeState({}, TDataState::dsReading);
    throw;
  }
  ChangeState({}, TDataState::dsReading);
  AfterReadXMLNode();
}

void TBaseData::SaveToXMLNode(pugi::xml_node Node) {
  if (!isValue()) {
    if (isItemListNode()) return SaveItemList(*dynamic_cast<TBaseListBBase*>(this), Node);
    if (ListKindsOf(this).older) return SaveOlderList(*dynamic_cast<TBaseList*>(this), Node);
  }
  const TSaveName name(this, TNodeKind::nkNode);
  CheckElementName(name, this);
  pugi::xml_node element = AppendElement(Node, name.c_str());
  {
    TSaveScopeGuard scope(element);
    // a value not made yet writes nothing; one made while the children
    // write (the value a link follows) is empty and writes nothing either
    // the file texts kept for values not made yet, each at its value's place
    TPendingTexts texts(*this);
    const std::vector<TBaseData*> children(MadeChildren().begin(), MadeChildren().end());
    thread_local TAttrList attrs;
    const auto writeText = [&](const TLazyChildSlots::TTextSlot& ASlot, std::uintptr_t AWord) {
      PendingTextAttributes(AWord, ASlot, attrs);
      const pugi::xml_node target = ChildOrNew(element, ASlot.element);
      for (int i = 0; i < attrs.Count(); ++i) SetAttr(target, attrs.Name(i).c_str(), attrs.Value(i).c_str());
    };
    for (TBaseData* child : children) {
      texts.Before(*child, writeText);
      if (child->XMLSave()) child->SaveToXMLNode(element);
    }
    texts.Rest(writeText);
  }
  // what the last load found no child for goes back as it came
  WriteKeptXML(element);
  SaveToMyXMLNode(element);
}

// ------------------------------------------------------------ TValueData

void TValueData::SaveToXMLNode(pugi::xml_node Node) {
  if (!XMLSave()) return;
  thread_local TAttrList attrs;
  const TSaveName name(this, TNodeKind::nkValue);
  if (!ValueAttributes(*this, name, attrs)) return;
  // attribute form: the one attribute on the parent's element
  const pugi::xml_node target = isAttribute() ? Node : ChildOrNew(Node, name.c_str());
  for (int i = 0; i < attrs.Count(); ++i) SetAttr(target, attrs.Name(i).c_str(), attrs.Value(i).c_str());
}

namespace {

// The date of a file's "DT" text: a register repeats the same few dates
// thousands of times, and each read made a date-time to count its days.
// Kept per thread by the text (the same whatever the locale).
TDateTime FileDateSerial(const char* ADT) {
  constexpr std::size_t kKey = 24, kSlots = 64;
  struct TSlot {
    char key[kKey] = {};
    TDateTime date = 0;
  };
  const std::size_t size = std::strlen(ADT);
  if (size >= kKey) return DateTimeToSerial(XMLToDateTime(QString::fromUtf8(ADT)));
  thread_local std::array<TSlot, kSlots> table;
  std::uint32_t h = 2166136261U;
  for (std::size_t i = 0; i < size; ++i) h = (h ^ static_cast<unsigned char>(ADT[i])) * 16777619U;
  TSlot& slot = table[h % kSlots];
  if (std::memcmp(slot.key, ADT, size + 1) != 0) {
    slot.date = DateTimeToSerial(XMLToDateTime(QString::fromUtf8(ADT, static_cast<qsizetype>(size))));
    std::memcpy(slot.key, ADT, size + 1);
  }
  return slot.date;
}

}  // namespace

void TValueData::ReadFromXMLNode(pugi::xml_node ParentNode, int idx) {
  if (!XMLSave()) return;
  const TReadName saveName(this, TNodeKind::nkValue);
  pugi::xml_node source;
  // the texts of the attributes read, none for one the file lacks: kept as
  // pointers, since every test of a pugixml handle is a call into the library
  const char* valueText = nullptr;
  const char* dtText = nullptr;
  const char* unitText = nullptr;
  const char* iunitText = nullptr;
  bool extras = false;
  if (isAttribute()) {
    source = ParentNode;
    if (const pugi::xml_attribute a = ParentNode.attribute(saveName.c_str())) valueText = a.value();
  } else {
    if (GetDataName().isEmpty()) return;
    if (isDescrName(saveName.c_str())) {
      source = ChildNamed(ParentNode, "Descr");
      if (!source) source = ChildNamed(ParentNode, "DESCR");
    } else {
      source = ChildNamed(ParentNode, saveName.c_str());
    }
    if (!source) return;  // not in the file: the value keeps its text
    // the element's own attributes in one walk; the first of a name counts,
    // as pugixml's look-up by name finds it
    for (pugi::xml_attribute a = source.first_attribute(); a; a = a.next_attribute()) {
      const char** slot = nullptr;
      switch (ReservedValueAttribute(a.name())) {
        case TReserved::rValue:
          slot = &valueText;
          break;
        case TReserved::rDT:
          slot = &dtText;
          break;
        case TReserved::rUnit:
          slot = &unitText;
          break;
        case TReserved::rIUnit:
          slot = &iunitText;
          break;
        case TReserved::rType:
          break;
        case TReserved::rNone:
          extras = true;
          break;
      }
      if (slot && !*slot) *slot = a.value();
    }
  }

  // A missing text is the default; a text written empty stays empty.
  const TValueTypeEnum type = VType().T();
  bool stored = false;
  if (valueText && (type == TValueTypeEnum::vtString || type == TValueTypeEnum::vtInteger ||
                    type == TValueTypeEnum::vtBool)) {
    // a short text met before shares its string; else the value may keep
    // the text as bytes until somebody reads it
    const std::size_t size = std::strlen(valueText);
    if (TTextBox* shared = dataxml::SharedFileText(valueText, size)) {
      if (!TakeSharedText(shared)) SetValue(shared->text);
      stored = true;
    } else {
      stored = TakeFileBytes(valueText, size);
    }
  }
  if (!stored) {
    QString text = valueText ? dataxml::FileText(valueText) : Default();
    if (type == TValueTypeEnum::vtFloat && text.contains(u'.') && TMorvXMLUtils::isNumberText(text, u'.'))
      text = TMorvXMLUtils::XMLToDecSeparator(text);
    else if (type == TValueTypeEnum::vtMemo)
      text.replace(QStringLiteral(" #xD "), QStringLiteral("\r\n"));
    const char* dt = type != TValueTypeEnum::vtDate ? ""
                     : isAttribute()                 ? source.attribute("DT").value()
                     : dtText                        ? dtText
                                                     : "";
    if (*dt)
      SetFileDate(text, FileDateSerial(dt));
    else
      SetValue(text);
  }
  if (TMatrixItem* ma = MaItem(); ma && ma->LookUpUnits(TWorldUnitSystem::wuSI).Count() > 1) {
    const char* unit = isAttribute() ? source.attribute("Unit").value() : unitText ? unitText : "";
    if (*unit) ma->SetFromLookUpUnits(TWorldUnitSystem::wuSI, QString::fromUtf8(unit), AUnit());
    const char* iunit = isAttribute() ? source.attribute("IUnit").value() : iunitText ? iunitText : "";
    if (*iunit) ma->SetFromLookUpUnits(TWorldUnitSystem::wuUS, QString::fromUtf8(iunit), AUnit());
  }
  if (extras) {
    for (pugi::xml_attribute a = source.first_attribute(); a; a = a.next_attribute())
      if (!isReservedValueAttribute(a.name()))
        SubInfo().SetValue(QString::fromUtf8(a.name()), QString::fromUtf8(a.value()));
  }
}

}  // namespace morv
