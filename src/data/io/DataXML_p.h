#pragma once
// What the writer of the XML body (SaveToXMLNode, data/io/DataXML.cpp) and
// the read share: names and texts as UTF-8, the save names, the file texts
// a node keeps for values not made yet. The read's index of a
// node's child elements (TElementIndex) is here too, beside the name hash
// it keys on, so that the read itself stays one file of what it does.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVarLengthArray>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "data/catalogue/EntryCache.h"
#include "data/node/BaseData.h"
#include "framework/XMLUtils.h"
#include <pugixml.hpp>

namespace morv {

class TValueData;

namespace dataxml {

// A name or text as UTF-8 for the XML body; bytes that are UTF-8 already
// (the entries' save names) are shared, not copied.
class TUtf8Text {
 public:
  explicit TUtf8Text(const QString& AText) { SetText(AText); }
  TUtf8Text(const TUtf8Text&) = delete;
  TUtf8Text& operator=(const TUtf8Text&) = delete;
  const char* c_str() const { return FUtf8.constData(); }
  std::size_t size() const { return static_cast<std::size_t>(FUtf8.size()); }
  bool isEmpty() const { return FUtf8.isEmpty(); }

 protected:
  TUtf8Text() = default;
  void SetText(const QString& AText) { FUtf8 = AText.toUtf8(); }
  void Share(const QByteArray& AText) { FUtf8 = AText; }

 private:
  QByteArray FUtf8;
};

// Whether a pugixml handle (a node or an attribute) is empty.
template <class THandle>
inline bool isEmptyHandle(const THandle& AHandle) {
  return AHandle.empty();
}

// The hash element names are compared by first (XmlNameHash: the catalogue's
// slot tables use it too).
inline std::uint32_t NameHash(const char* AName) { return XmlNameHash(AName); }
inline std::uint32_t NameHash(const char* AName, std::size_t ASize) { return XmlNameHash(AName, ASize); }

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
  // kept for reuse: an index is built for every node a load reads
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
    for (pugi::xml_node n = AElement.first_child(); n; n = n.next_sibling()) {
      if (n.type() != pugi::node_element) continue;
      const char* name = n.name();
      entries.push_back({NameHash(name), name, n, false, false});
    }
    MarkRepeated();
  }

 private:
  // Marks the entries whose names an earlier entry has, and makes the table
  // of the first element of each name for an element of more than kLinear
  // children.
  void MarkRepeated() {
    const size_t n = entries.size();
    if (n <= kLinear) {
      for (size_t i = 1; i < n; ++i)
        for (size_t k = 0; k < i; ++k)
          if (entries[k].hash == entries[i].hash && SameXmlName(entries[k].name, entries[i].name, entries[i].hash)) {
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
        if (first.hash == e.hash && SameXmlName(first.name, e.name, e.hash)) {
          e.repeated = true;
          break;
        }
      }
    }
  }

 public:
  // The first element named AName of ASize bytes.
  pugi::xml_node Find(const char* AName, std::size_t ASize) {
    // the element after the one found last is the likely one: compared by
    // its name alone (the length its hash keeps first), without hashing the
    // name looked for (past those whose texts the node took: no child reads
    // them)
    const size_t size = entries.size();
    size_t at = cursor;
    while (at < size && entries[at].asText) ++at;
    cursor = at;
    if (at < size) {
      TNamedElement& next = entries[at];
      if (!next.repeated && XmlNameSize(next.hash) == (ASize < 255 ? ASize : 255) &&
          SameXmlName(next.name, AName, next.hash))
        return Take(next, at);
    }
    const std::uint32_t h = NameHash(AName, ASize);
    const size_t n = size;
    // the one element of the name that is not repeated is its first
    if (n > kLinear) return FindHashed(AName, h);
    for (size_t k = 0; k < n; ++k) {
      const size_t i = (cursor + k) % n;
      TNamedElement& e = entries[i];
      if (e.hash != h || e.repeated || !SameXmlName(e.name, AName, h)) continue;
      return Take(e, i);
    }
    return None();
  }

 private:
  // The first element named AName of hash AHash, through the table of an
  // element of more than kLinear children.
  pugi::xml_node FindHashed(const char* AName, std::uint32_t AHash) {
    const size_t cap = firstOfName.size();
    for (size_t slot = AHash & (cap - 1);; slot = (slot + 1) & (cap - 1)) {
      const std::uint32_t first = firstOfName[slot];
      if (!first) return None();
      TNamedElement& e = entries[first - 1];
      if (e.hash == AHash && SameXmlName(e.name, AName, AHash)) return Take(e, first - 1);
    }
  }

  static pugi::xml_node None() { return pugi::xml_node(); }

  pugi::xml_node Take(TNamedElement& AEntry, size_t AIndex) {
    cursor = AIndex + 1;
    if (!AEntry.taken) {
      AEntry.taken = true;
      ++found;
    }
    return AEntry.node;
  }
};

enum class TNodeKind : std::uint8_t { nkValue, nkNode, nkItemList, nkOlderList };

TNodeKind KindOf(const TBaseData* AData);

// The save name from the cache of the entry that declared the node; none
// when the entry has no "SaveName" (the node's own name is its save name
// then).
const TEntryCache* SaveNameCache(const TBaseData* AData, TNodeKind AKind);

// The UTF-8 of a text of the name table (TNameTable::Intern, Empty), kept
// by the text's address: those texts never change or die.
const QByteArray& InternedUtf8(const QString* AName);

// The save name as UTF-8.
class TSaveName : public TUtf8Text {
 public:
  TSaveName(const TBaseData* AData, TNodeKind AKind) {
    if (const TEntryCache* cache = SaveNameCache(AData, AKind))
      Share(AKind == TNodeKind::nkItemList ? cache->listSaveNameUtf8 : cache->saveNameUtf8);
    else if (AData->XMLNameIsDataName()) {
      Q_ASSERT(AData->GetXMLName() == AData->GetDataName());
      Share(InternedUtf8(&AData->GetDataName()));
    }
    else
      SetText(AData->GetXMLName());
  }
};

// A node without a name would give an element that no reader can parse:
// raises EDataError.
void CheckElementName(const TUtf8Text& AName, const TBaseData* AData);

// The file texts a node keeps for values still to be made, in slot order,
// each written where its value would stand among the children made: before
// the first child of a later slot, and before the children the node's
// class added (those follow every catalogue value).
class TPendingTexts {
 public:
  // Make it before taking the node's children to write: a child value
  // that follows a link to a sibling not made yet makes that value now, which
  // takes its text (data/io/DataXML.cpp).
  explicit TPendingTexts(const TBaseData& ANode);
  // Hands AWrite(text slot, word) the texts of the slots before AChild's.
  template <class Fn>
  void Before(const TBaseData& AChild, const Fn& AWrite) {
    if (!FSlots || FNext >= FCount) return;
    const int slot = FSlots->SlotOfName(&AChild.GetDataName());
    Upto(slot < 0 ? FCount : slot, AWrite);
  }
  // Hands AWrite the texts not handed yet.
  template <class Fn>
  void Rest(const Fn& AWrite) {
    if (FSlots) Upto(FCount, AWrite);
  }

 private:
  template <class Fn>
  void Upto(int AEnd, const Fn& AWrite) {
    for (; FNext < AEnd; ++FNext)
      if (const std::uintptr_t word = FNode.PendingWord(FNext))
        if (const TLazyChildSlots::TTextSlot* textSlot = FSlots->TextSlot(FNext)) AWrite(*textSlot, word);
  }
  const TBaseData& FNode;
  const TLazyChildSlots* FSlots = nullptr;
  int FCount = 0;
  int FNext = 0;
};

// What one value, or a file text kept for a value not made yet, writes:
// nothing, attributes of its parent's element, or its own element (the
// first child element of the name, made when there is none) with
// attributes, set in this order; an attribute set again keeps its place and
// takes the later text. Both writers of the body apply it: the tree's
// (SaveToXMLNode) and the text writer's (DataText.cpp).
struct TValueWrite {
  enum TTarget : std::uint8_t { vwNone, vwParent, vwElement };
  struct TAttr {
    QByteArray name;
    QByteArray value;  // up to its first zero byte, as a C text is set
  };
  TTarget target = vwNone;
  QByteArray element;  // vwElement: the element's name
  QVarLengthArray<TAttr, 6> attrs;
  // (inline: a register's save describes a hundred thousand values, each
  // with a few attributes)
  void Reset() {
    target = vwNone;
    element = QByteArray();
    attrs.clear();
  }
  void Set(QByteArray AName, QByteArray AValue) { attrs.push_back({std::move(AName), std::move(AValue)}); }
  void Set(const char* AName, const char* AValue) { Set(Bytes(AName), Bytes(AValue)); }
  // AValue of ASize bytes, zero-terminated (a file's text, whose length is known)
  void Set(const char* AName, const char* AValue, std::size_t ASize) {
    Set(Bytes(AName), QByteArray::fromRawData(AValue, qsizetype(ASize)));
  }
  void Set(const char* AName, const QString& AValue) { Set(Bytes(AName), AValue.toUtf8()); }
  // A zero-terminated text that outlives the description, not copied.
  static QByteArray Bytes(const char* AText) {
    return QByteArray::fromRawData(AText, qsizetype(std::strlen(AText)));
  }
};

// The "DT" of the date texts of one save, each read once: the locale they
// are read in does not change during it, and a register holds the same
// dates many times. By the file's bytes for texts still held so, by the
// text for texts in a box (most dates of a loaded register: short texts
// that the values of the same date share).
struct TDateTexts {
  QHash<QByteArray, QByteArray> ofBytes;
  QHash<QString, QByteArray> ofTexts;
};
// What AValue writes under the save name ASaveName (which outlives AWrite);
// ADates, when given, keeps the dates read.
void DescribeValue(TValueWrite& AWrite, TValueData& AValue, const TSaveName& ASaveName,
                   TDateTexts* ADates = nullptr);
// What the file text AWord of the text slot ASlot writes; ADates, when
// given, keeps the dates read.
void DescribePendingText(TValueWrite& AWrite, std::uintptr_t AWord, const TLazyChildSlots::TTextSlot& ASlot,
                         TDateTexts* ADates = nullptr);

// The text of the document AMainData (the welder register) as the tree
// would give it (TMorvIOXML::DocumentToBytes), written straight into AText,
// whose memory is used again: under the root element ARootName with "V"
// AVersion. False, with AText undefined, where the document holds
// something this writer does not write as the tree would (two children of
// one name where a value or list would take the earlier one's element, a
// kept text beside elements): the caller then builds the tree. Raises as
// SaveToXMLNode does.
bool WriteDocumentText(TBaseData& ARoot, const char* ARootName, const QString& AVersion, QByteArray& AText);

}  // namespace dataxml
}  // namespace morv

