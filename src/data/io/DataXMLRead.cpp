// Reading the XML body of documents: the members of the node classes that
// read their elements, the element index the children find their elements
// through (data/io/DataXML_p.h), and the texts a node keeps for values it
// has not made yet (data/DataXML.h). The writers are in data/io/DataXML.cpp.

#include "data/io/DataXML.h"
#include "data/io/DataXML_p.h"
#include "data/io/FileTexts.h"
#include "data/io/FileTexts_p.h"
#include "data/io/ParseMemory.h"
#include "data/io/UnreadValues.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/node/BaseList.h"
#include "data/catalogue/DataVersion.h"
#include "data/catalogue/EntryCache.h"
#include "data/node/ItemList.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "framework/NumberUtils.h"
#include "framework/XMLUtils.h"

namespace morv {

using namespace dataxml;

namespace {

// The attribute names a value element reserves for itself; every other
// attribute of it is an extra attribute of the value.
enum class TReserved : std::uint8_t { rNone, rValue, rType, rDT, rUnit, rIUnit };
[[gnu::always_inline]] inline TReserved ReservedValueAttribute(const char* AName) {
  // compared byte by byte, in the caller: a load asks this of every
  // attribute of every value element, and the names are short. Tested in
  // the order of how often a file has them ("Value", then "Type", on nearly
  // every value element), as branches rather than one indirect jump that
  // alternates between two targets
  const char c = AName[0];
  if (c == 'V')
    return AName[1] == 'a' && AName[2] == 'l' && AName[3] == 'u' && AName[4] == 'e' && !AName[5] ? TReserved::rValue
                                                                                                  : TReserved::rNone;
  if (c == 'T') return AName[1] == 'y' && AName[2] == 'p' && AName[3] == 'e' && !AName[4] ? TReserved::rType : TReserved::rNone;
  if (c == 'D') return AName[1] == 'T' && !AName[2] ? TReserved::rDT : TReserved::rNone;
  if (c == 'U') return AName[1] == 'n' && AName[2] == 'i' && AName[3] == 't' && !AName[4] ? TReserved::rUnit : TReserved::rNone;
  if (c == 'I')
    return AName[1] == 'U' && AName[2] == 'n' && AName[3] == 'i' && AName[4] == 't' && !AName[5] ? TReserved::rIUnit
                                                                                                  : TReserved::rNone;
  return TReserved::rNone;
}
bool isReservedValueAttribute(const char* AName) { return ReservedValueAttribute(AName) != TReserved::rNone; }

// The indexes of the nodes being read, by depth; kept for reuse.
std::vector<std::unique_ptr<TElementIndex>>& g_readIndexes = *new std::vector<std::unique_ptr<TElementIndex>>;
// The innermost index being read (none outside a read) and the number
// being read: every look-up asks the first, and these need no test that
// the thread made them, which the pool's every use costs.
constinit TElementIndex* t_readIndex = nullptr;
constinit std::size_t t_readDepth = 0;

class TReadIndexScope {
 public:
  explicit TReadIndexScope(const pugi::xml_node& AElement) : FOuter(t_readIndex) {
    if (g_readIndexes.size() <= t_readDepth) g_readIndexes.push_back(std::make_unique<TElementIndex>());
    TElementIndex* const index = g_readIndexes[t_readDepth].get();
    index->Build(AElement);
    ++t_readDepth;
    t_readIndex = index;
  }
  ~TReadIndexScope() {
    --t_readDepth;
    t_readIndex = FOuter;
  }
  TReadIndexScope(const TReadIndexScope&) = delete;
  TReadIndexScope& operator=(const TReadIndexScope&) = delete;

 private:
  TElementIndex* FOuter;
};

// The first child element of ANode named AName of ASize bytes: through the
// index when ANode is the element being read.
pugi::xml_node ChildNamed(const pugi::xml_node& ANode, const char* AName, std::size_t ASize) {
  TElementIndex* index = t_readIndex;
  if (index && index->element == ANode) return index->Find(AName, ASize);
  return ANode.child(AName);
}
pugi::xml_node ChildNamed(const pugi::xml_node& ANode, const char* AName) {
  return ChildNamed(ANode, AName, std::strlen(AName));
}
pugi::xml_node ChildNamed(const pugi::xml_node& ANode, const TSaveName& AName) {
  return ChildNamed(ANode, AName.c_str(), AName.size());
}

// The element a description reads: "Descr", else "DESCR".
pugi::xml_node DescrChild(const pugi::xml_node& ANode) {
  const pugi::xml_node mixed = ChildNamed(ANode, "Descr", 5);
  return mixed ? mixed : ChildNamed(ANode, "DESCR", 5);
}

// AFrom when it is an element or the end, else the next element after it:
// the type is the only question asked of a sibling, and none of the handle
// past the last one.
pugi::xml_node ElementFrom(pugi::xml_node AFrom) {
  for (;; AFrom = AFrom.next_sibling())
    if (isEmptyHandle(AFrom) || AFrom.type() == pugi::node_element) return AFrom;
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
TItemElementScope g_itemScope;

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
// None for every other element (its value is made and reads it). AElement
// is an element, not an empty handle.
[[gnu::always_inline]] inline const char* PlainValueText(const pugi::xml_node& AElement,
                                                         const TLazyChildSlots::TTextSlot& ASlot, const char*& ADT) {
  ADT = nullptr;
  if (!isEmptyHandle(AElement.first_child())) return nullptr;
  const char* value = nullptr;  // pugixml answers "" for an attribute without text
  bool type = false, unit = false, iunit = false;
  // a unit text the value reads must be the one it has
  const auto unitKept = [&ASlot](const char* AText, const char* AOwn) {
    return !*AText || !ASlot.writesUnits || (AOwn && std::strcmp(AText, AOwn) == 0);
  };
  for (pugi::xml_attribute a = AElement.first_attribute(); !isEmptyHandle(a); a = a.next_attribute()) {
    switch (ReservedValueAttribute(a.name())) {
      case TReserved::rValue:
        if (value) return nullptr;
        value = a.value();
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
  return value;
}

// The date of a file's "DT" text.
TDateTime FileDateSerial(const char* ADT) { return DateTimeToSerial(XMLToDateTime(QString::fromUtf8(ADT))); }

// What the keeping of one node's texts asks once instead of at each text:
// the thread's table of shared texts, and whether the locale's decimal
// separator is '.' (asked when a text first needs it).
struct TNodeAsks {
  filetexts::TTable& table = filetexts::Table();
  std::int8_t dot = 0;  // 1: '.', -1: another, 0: not asked yet
  bool isDot() {
    if (!dot) dot = LocaleDecimalSeparator() == u'.' ? 1 : -1;
    return dot > 0;
  }
};

// A plain value element's text ARaw of ASize bytes (PlainValueText; none
// for another element) as the word a value would hold it in; zero with
// AEmpty for an empty text (a value that reads it stays empty), zero for no
// text and for a number text whose separator a locale would change.
[[gnu::always_inline]] inline std::uintptr_t PlainTextWord(const char* ARaw, std::size_t ASize, TValueTypeEnum AType,
                                                            bool& AEmpty, TNodeAsks& AAsks) {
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
    if (dot && !AAsks.isDot()) return 0;
  }
  // as the value's read stores it: a short text met before shares its box
  if (TTextBox* shared = filetexts::Shared(AAsks.table, ARaw, ASize)) return TValueData::BoxTextWord(shared);
  return TValueData::FileTextWord(ARaw, ASize);
}

// Whether the value element AElement of a field with the text slot ASlot
// may stay unmade with its text, as a node keeps it (the attribute "Value",
// at most "Type", a date's "DT" that reads back to its text, a value's units
// where they are those of a new value; nothing inside). AWord: the word the
// node keeps for it, zero for the field's default or an empty text without
// one. ABoxNew: a short text beyond ASCII met for the first time gets a box
// of its own (else its value is made). Inline in the read of every element.
[[gnu::always_inline]] inline bool KeptWord(const pugi::xml_node& AElement, const TLazyChildSlots::TTextSlot& ASlot,
                                            std::uintptr_t& AWord, bool ABoxNew, TNodeAsks& AAsks) {
  AWord = 0;
  const char* dt = nullptr;
  const char* raw = PlainValueText(AElement, ASlot, dt);
  if (!raw) return false;
  // a date with its "DT" waits when its text is that date as this locale
  // writes it (what the value would store and write again)
  const std::size_t size = std::strlen(raw);
  if (dt && *dt && !TValueData::isShownDate(raw, size, FileDateSerial(dt))) return false;
  // a date's text without its "DT" is read by its value, which tells when
  // it is no date
  if (!(dt && *dt) && size > 0 && ASlot.type == static_cast<std::uint8_t>(TValueTypeEnum::vtDate)) return false;
  // a field's default as the file holds it is what the value never made
  // holds already: nothing to keep (most texts differ in the first byte)
  if (ASlot.defaultUtf8 && *raw == *ASlot.defaultUtf8 && std::strcmp(raw, ASlot.defaultUtf8) == 0) return true;
  const auto type = static_cast<TValueTypeEnum>(ASlot.type);
  bool empty = false;
  AWord = PlainTextWord(raw, size, type, empty, AAsks);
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
  const TLazyChildSlots& slotTemplate = *ANode.PendingSlots();
  // the slots first, so that the node's lists grow once
  static auto& toMake = *new std::vector<int>;
  // the texts kept, handed to the node in one go
  static auto& kept = *new std::vector<TBaseData::TKeptText>;
  toMake.clear();
  const std::size_t elements = AIndex.entries.size();
  // at most one text per element
  if (kept.size() < elements) kept.resize(elements);
  TBaseData::TKeptText* const keptTexts = kept.data();
  std::size_t keptCount = 0;
  TNodeAsks asks;
  for (std::size_t place = 0; place < elements; ++place) {
    TNamedElement& e = AIndex.entries[place];
    if (e.repeated) continue;
    const int slot = slotTemplate.SlotOfElementHash(e.name, e.hash);
    // still to be made: empty, or holding the text of an earlier read
    if (slot < 0 || !ANode.isSlotUnmade(slot)) continue;
    if (const TLazyChildSlots::TTextSlot* textSlot = slotTemplate.TextSlot(slot)) {
      std::uintptr_t word = 0;
      if (KeptWord(e.node, *textSlot, word, false, asks)) {
        // no text replaces the text of an earlier read (the node asks)
        keptTexts[keptCount++] = {slot, word};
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
  ANode.KeepPendingTexts(keptTexts, keptCount);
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

pugi::xml_node TDataIOUtils::ChildElementAt(const pugi::xml_node& ANode, int idx) {
  if (idx < 0 || isEmptyHandle(ANode)) return {};
  if (g_itemScope.index == idx && g_itemScope.parent == ANode)
    return g_itemScope.element;
  pugi::xml_node n = FirstElement(ANode);
  for (int i = 0; !isEmptyHandle(n) && i < idx; ++i) n = NextElement(n);
  return n;
}

// ------------------------------------------------------------ lists

namespace {

void ReadItemList(TBaseListBBase& AList, const pugi::xml_node& AParentNode) {
  const pugi::xml_node source =
      AList.GetXMLName().isEmpty()
          ? AParentNode
          : ChildNamed(AParentNode, TSaveName(&AList, TNodeKind::nkItemList));
  TMatrixItem* ma = AList.MaItem();
  // the items' data name, asked of the entry once the list makes an item
  std::optional<QString> dataName;
  // a list with an element of its own keeps the items it has no class for;
  // one without reads its parent's element, where other children read too
  const bool ownElement = !AList.GetXMLName().isEmpty();
  AList.DropKeptXml();
  // room for the file's items at once, when the first one is made: a list
  // grown item by item keeps up to half its room unused for as long as the
  // document lives
  int i = 0;      // the element read
  int items = 0;  // the items read so far
  bool reserved = false;
  const auto reserveFrom = [&](pugi::xml_node AChild) {
    reserved = true;
    int rest = 0;
    for (; !isEmptyHandle(AChild); AChild = NextElement(AChild)) ++rest;
    AList.ReserveChildren(rest, 0);
  };
  // a load that lets go of its file as it reads removes each item's
  // element once read (data/io/ParseMemory.h); the guard answers index i
  const parsememory::TFreeReadList freeing(ownElement);
  // the element name the catalogue gives the items ("Welder" of
  // "Welder;L$Welders"): another element in the list's own element is no
  // item of it; it is kept as it is and named to the user
  std::optional<std::string> itemElement;
  const auto isItemElement = [&](const pugi::xml_node& AChild) {
    if (!ownElement || !ma) return true;
    if (!itemElement) {
      const QString& save = ma->SRef(QStringLiteral("SaveName"));
      itemElement = save.contains(u';') ? save.section(u';', 0, 0).toStdString() : std::string();
    }
    return itemElement->empty() || *itemElement == AChild.name();
  };
  // reads AChild as item i; false when no item read it
  const auto readItem = [&](const pugi::xml_node& AChild) {
    if (!isItemElement(AChild)) {
      AList.KeptXml(true).append_copy(AChild);
      TUnreadScope::NoteElement(&AList, QString::fromUtf8(AChild.name()));
      return false;
    }
    // the items made so far, then those a class left to first use (the
    // computed scope), made only for a file that holds their elements
    const TChildList& made = AList.MadeChildren();
    TBaseData* item =
        items < made.Count() ? made.Items(items) : items < AList.ChildCount() ? AList.ChildDatas().Items(items) : nullptr;
    if (!item) {
      if (!reserved) reserveFrom(AChild);
      if (ma && !dataName) dataName = ma->GetDataName();
      item = TListServices::CreateNodeForRead(ma ? *dataName : QString::fromUtf8(AChild.name()), ma);
      if (!item) {
        if (ownElement) AList.KeptXml(true).append_copy(AChild);
        return false;
      }
      AList.Add(item);
    }
    // an item that is not saved (a computed scope) still reads its
    // element, and the element goes back with the next save
    if (ownElement && !item->XMLSave()) AList.KeptXml(true).append_copy(AChild);
    ItemElementGuard scope(source, i, AChild);
    item->ReadXMLAttribute(AChild);
    item->ReadFromXMLNode(source, i);
    ++items;
    return true;
  };
  for (pugi::xml_node child = FirstElement(source), next; !isEmptyHandle(child); child = next, ++i) {
    next = NextElement(child);
    if (readItem(child) && freeing.Frees()) pugi::xml_node(source).remove_child(child);
  }
}

void ReadOlderList(TBaseList& AList, const pugi::xml_node& AParentNode) {
  AList.BeforeReadXMLNode();
  const pugi::xml_node source = ChildNamed(AParentNode, TUtf8Text(AList.GetXMLName()).c_str());
  int i = 0;
  for (pugi::xml_node child = FirstElement(source); !isEmptyHandle(child); child = NextElement(child), ++i) {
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
  // "descr" in any case: a letter's two cases differ in 0x20 alone
  constexpr char kDescr[] = "descr";
  for (int i = 0; i < 5; ++i)
    if ((AName[i] | 0x20) != kDescr[i]) return false;
  return AName[5] == '\0';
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
      if (hash == AElement.hash && SameXmlName(text.c_str() + offset, AElement.name, hash)) return true;
    return false;
  }
};

}  // namespace

// What no child reads is kept, so that a save does not drop what the file
// held.
namespace {

// KeepUnreadXML past its common case, apart: AIndex is the index the
// children read through, none when AElement was not read through one.
[[gnu::noinline]] void KeepUnreadOf(TBaseData& ANode, const pugi::xml_node& AElement, TElementIndex* AIndex) {
  static TElementIndex& own = *new TElementIndex;
  if (!AIndex) {
    own.Build(AElement);
    AIndex = &own;
  }
  static TReadNames& names = *new TReadNames;
  names.Collect(&ANode);
  pugi::xml_node kept;
  for (const TNamedElement& e : AIndex->entries) {
    if (e.asText || names.Reads(e)) continue;
    if (!kept) kept = ANode.KeptXml(true);
    kept.append_copy(e.node);
  }
}

}  // namespace

void TBaseData::KeepUnreadXML(pugi::xml_node AElement) {
  DropKeptXml();
  if (isEmptyHandle(AElement)) return;
  // the index the children read through, else one made now
  TElementIndex* index = t_readIndex;
  if (index && index->element != AElement) index = nullptr;
  // every element was found by a child reading it by its save name:
  // nothing is left over (the common case, without collecting the
  // children's names)
  if (index && index->found == index->entries.size()) return;
  KeepUnreadOf(*this, AElement, index);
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


// ------------------------------------------------------------ TBaseData

void TBaseData::ReadXMLAttribute(pugi::xml_node ANode) {
  for (pugi::xml_attribute a = ANode.first_attribute(); !isEmptyHandle(a); a = a.next_attribute()) {
    // the children first, without building a path; names that no child
    // has may still be tokens or cross references of the path look-up
    bool found = false;
    TValueData* v = isAscii(a.name()) ? ValueChildByName(this, a.name(), found) : nullptr;
    if (!found) v = ValueD(QString::fromUtf8(a.name()));
    if (v) v->SetValue(QString::fromUtf8(a.value()));
  }
}

void TBaseData::ReadFromXMLNode(pugi::xml_node ParentNode, int idx) {
  // the default locale the texts of numbers and dates are read in is
  // looked at once per read, not for each of them
  std::optional<TSteadyLocale> steady;
  if (t_readDepth == 0) steady.emplace();
  if (!isValue()) {
    // only TBaseListBBase marks its nodes as item lists: no dynamic_cast
    // (a few hundred instructions, asked of every list a load reads)
    if (isItemListNode()) return ReadItemList(*static_cast<TBaseListBBase*>(this), ParentNode);
    if (isOlderListNode()) return ReadOlderList(*dynamic_cast<TBaseList*>(this), ParentNode);
  }
  BeforeReadXMLNode();
  ChangeState(TDataState::dsReading, {});
  try {
    // a missing element reads as an empty one: its values keep their texts
    // (element form) or take their defaults (attribute form)
    const pugi::xml_node element =
        idx < 0 ? ChildNamed(ParentNode, TSaveName(this, TNodeKind::nkNode))
                : TDataIOUtils::ChildElementAt(ParentNode, idx);
    {
      // the children find their elements through one index of the element
      std::optional<TReadIndexScope> index;
      if (!isEmptyHandle(element)) {
        index.emplace(element);
        // the values still to make whose elements are here
        if (HasPendingChildren()) MakePendingOfElement(*this, *t_readIndex);
      }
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

// ------------------------------------------------------------ TValueData

void TValueData::ReadFromXMLNode(pugi::xml_node ParentNode, int idx) {
  if (!XMLSave()) return;
  const TSaveName saveName(this, TNodeKind::nkValue);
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
    if (saveName.size() == 5 && isDescrName(saveName.c_str())) {
      source = DescrChild(ParentNode);
    } else {
      source = ChildNamed(ParentNode, saveName);
    }
    if (isEmptyHandle(source)) return;  // not in the file: the value keeps its text
    // the element's own attributes in one walk; the first of a name counts,
    // as pugixml's look-up by name finds it
    for (pugi::xml_attribute a = source.first_attribute(); !isEmptyHandle(a); a = a.next_attribute()) {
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
    if (TTextBox* shared = dataxml::filetexts::Shared(valueText, size)) {
      if (!TakeSharedText(shared) && !ReplaceBySharedText(shared)) SetValue(shared->text);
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
    const TDateTime fileDate = *dt ? FileDateSerial(dt) : 0;
    if (fileDate >= 1) {
      SetFileDate(text, fileDate);
    } else {
      // a date whose text and "DT" are no date keeps the text as typed
      SetValue(text);
      if (type == TValueTypeEnum::vtDate && !text.trimmed().isEmpty() && GetDT() < 1)
        TUnreadScope::NoteValue(this, text);
    }
  }
  if (TMatrixItem* ma = MaItem(); ma && ma->LookUpUnits(TWorldUnitSystem::wuSI).Count() > 1) {
    const char* unit = isAttribute() ? source.attribute("Unit").value() : unitText ? unitText : "";
    if (*unit) ma->SetFromLookUpUnits(TWorldUnitSystem::wuSI, QString::fromUtf8(unit), AUnit());
    const char* iunit = isAttribute() ? source.attribute("IUnit").value() : iunitText ? iunitText : "";
    if (*iunit) ma->SetFromLookUpUnits(TWorldUnitSystem::wuUS, QString::fromUtf8(iunit), AUnit());
  }
  if (extras) {
    for (pugi::xml_attribute a = source.first_attribute(); !isEmptyHandle(a); a = a.next_attribute())
      if (!isReservedValueAttribute(a.name()))
        SubInfo().SetValue(QString::fromUtf8(a.name()), QString::fromUtf8(a.value()));
  }
}

}  // namespace morv