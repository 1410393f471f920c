// The document text written straight from the tree (data/io/DataXMLText.h).

#include "data/io/DataXMLText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "data/io/DataXML_p.h"
#include "data/node/BaseList.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"

namespace morv {

using namespace dataxml;

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
constexpr unsigned int kFormat = pugi::format_default;
constexpr char kIndent[] = "  ";
// How many levels inside a kept element are indented (see TTextWriter::Kept).
constexpr int kKeptIndentLevels = 32;

// The text being written. Appending to a QByteArray piece by piece costs
// more than the copying itself (a register writes millions of pieces): the
// array is sized with spare room while writing, the pieces are copied in
// plainly, and Finish gives it the size written.
class TOut {
 public:
  explicit TOut(QByteArray& AText) : FText(AText), FSize(AText.size()) {
    // the room reserved for the text, at once
    FText.resize(std::max(FText.capacity(), FSize));
    FData = FText.data();
    FCap = FText.size();
  }
  void append(const char* AData, qsizetype ASize) {
    if (FCap - FSize < ASize) Grow(ASize);
    std::memcpy(FData + FSize, AData, static_cast<size_t>(ASize));
    FSize += ASize;
  }
  void append(const char* AText) { append(AText, static_cast<qsizetype>(std::strlen(AText))); }
  void append(char AChar) {
    if (FCap == FSize) Grow(1);
    FData[FSize++] = AChar;
  }
  qsizetype size() const { return FSize; }
  void truncate(qsizetype ASize) { FSize = ASize; }
  void Finish() { FText.resize(FSize); }

 private:
  void Grow(qsizetype ASize) {
    const qsizetype cap = std::max(FCap + FCap / 2, FSize + ASize + 4096);
    FText.resize(cap);
    FData = FText.data();
    FCap = cap;
  }
  QByteArray& FText;
  char* FData = nullptr;
  qsizetype FSize;
  qsizetype FCap;
};

// pugixml's output of what the writer hands to it (kept elements, nodes
// that write their own XML), appended to the text.
struct TAppendWriter : pugi::xml_writer {
  TOut* out = nullptr;
  void write(const void* data, size_t size) override {
    out->append(static_cast<const char*>(data), static_cast<qsizetype>(size));
  }
};

// The names of the elements one element gets from its children, to find
// children that would write into one element. Names are texts of the name
// table (SaveNameKey): one pointer for one name.
class TElementNames {
 public:
  void Clear() { FEntries.clear(); }
  // AJoins: the child writes into an element of its name that is there
  // already (values and lists) instead of adding one (nodes).
  void Add(const QString* AName, bool AJoins) { FEntries.push_back({AName, AJoins}); }
  // Whether a joining child finds an element of its name written before it.
  bool AnyJoins() {
    const size_t n = FEntries.size();
    if (n < 2) return false;
    // the names seen so far, in a small open-addressed table
    size_t cap = 16;
    int bits = 4;
    while (cap < 2 * n) {
      cap <<= 1;
      ++bits;
    }
    FTable.assign(cap, nullptr);
    for (const TEntry& e : FEntries) {
      size_t slot = static_cast<size_t>((reinterpret_cast<std::uintptr_t>(e.name) >> 3) * 0x9E3779B97F4A7C15ULL >> (64 - bits));
      while (FTable[slot] && FTable[slot] != e.name) slot = (slot + 1) & (cap - 1);
      if (!FTable[slot])
        FTable[slot] = e.name;
      else if (e.joins)
        return true;
    }
    return false;
  }

 private:
  struct TEntry {
    const QString* name;
    bool joins;
  };
  std::vector<TEntry> FEntries;
  std::vector<const QString*> FTable;
};

// How SaveToXMLNode writes the node: as a value, an item list, an older
// list or a plain node (the order of its own tests).
TNodeKind SaveKind(const TBaseData* AData) {
  if (AData->isValue()) return TNodeKind::nkValue;
  if (AData->isItemListNode()) return TNodeKind::nkItemList;
  if (AData->isOlderListNode()) return TNodeKind::nkOlderList;
  return TNodeKind::nkNode;
}

// Whether the node's class writes its own XML (WritesOwnXML): such a node is
// written through pugixml.
bool WritesOwnXML(const TBaseData* AData) { return AData->WritesOwnXML(); }

class TTextWriter {
 public:
  explicit TTextWriter(QByteArray& AOut) : FOut(AOut) { FPugi.out = &FOut; }
  // Gives the text the size written.
  void Finish() { FOut.Finish(); }

  // What AChild->SaveToXMLNode writes into an element whose children are
  // at ADepth.
  void Child(TBaseData* AChild, int ADepth) {
    switch (SaveKind(AChild)) {
      case TNodeKind::nkValue: {
        TValueData* v = AChild->AsValue();
        if (v->isAttribute() || !ValueWrites(*v)) return;  // attributes: written with the element's
        const TSaveName name(v, TNodeKind::nkValue);
        if (ValueAttributes(*v, name, FValueAttrs, &FDates)) Leaf(name.c_str(), FValueAttrs, ADepth);
        return;
      }
      case TNodeKind::nkNode:
        return Node(AChild, ADepth);
      case TNodeKind::nkItemList: {
        auto* list = static_cast<TBaseListBBase*>(AChild);
        if (AChild->XMLSave()) list->MakeItemsToWrite();
        const bool kept = list->KeptListItems();
        // an item a class leaves to first use writes nothing (the computed scope)
        if (!AChild->XMLSave() || (AChild->MadeChildren().Count() == 0 && !kept)) return;
        if (AChild->GetXMLName().isEmpty()) {
          for (TBaseData* item : AChild->MadeChildren())
            if (item->XMLSave()) Child(item, ADepth);
          return;
        }
        const TSaveName name(AChild, TNodeKind::nkItemList);
        CheckElementName(name, AChild);
        const qsizetype open = Open(name.c_str(), nullptr, ADepth);
        for (TBaseData* item : AChild->MadeChildren())
          if (item->XMLSave()) Child(item, ADepth + 1);
        if (kept) Kept(AChild->KeptXml(false), ADepth + 1);
        return Close(name.c_str(), open, ADepth);
      }
      case TNodeKind::nkOlderList: {
        auto* list = static_cast<TBaseList*>(AChild);
        const TUtf8Text name(list->GetXMLName());
        CheckElementName(name, list);
        const qsizetype open = Open(name.c_str(), nullptr, ADepth);
        for (TBaseData* item : list->List())
          if (item->XMLSave()) Child(item, ADepth + 1);
        return Close(name.c_str(), open, ADepth);
      }
    }
  }

  // A node's element at ADepth: its attribute values, its children, what
  // its load kept.
  void Node(TBaseData* ANode, int ADepth) {
    if (WritesOwnXML(ANode) || Joins(ANode, false)) return ThroughPugixml(ANode, ADepth);
    const TSaveName name(ANode, TNodeKind::nkNode);
    CheckElementName(name, ANode);
    TAttrList& attrs = AttrsAt(ADepth);
    attrs.Clear();
    AddAttributeValues(ANode, attrs);
    Content(name.c_str(), attrs, ANode, ADepth, false);
  }

  // The element AName at ADepth with AAttrs, holding the children of
  // AOwner (all of them with AAllNodes, else the saved ones) and what its
  // load kept.
  void Content(const char* AName, const TAttrList& AAttrs, TBaseData* AOwner, int ADepth, bool AAllNodes) {
    const qsizetype open = Open(AName, &AAttrs, ADepth);
    // a value not made yet writes the file text its node keeps for it, at
    // its place, or nothing; one made while the children write (the value
    // a link follows) is empty and writes nothing either
    TPendingTexts texts(*AOwner);
    const auto writeText = [&](const TLazyChildSlots::TTextSlot& ASlot, std::uintptr_t AWord) {
      PendingTextAttributes(AWord, ASlot, FValueAttrs, &FDates);
      Leaf(ASlot.element, FValueAttrs, ADepth + 1);
    };
    const std::vector<TBaseData*>& children = MadeSoFar(AOwner, ADepth);
    for (TBaseData* child : children) {
      texts.Before(*child, writeText);
      if (AAllNodes || child->XMLSave()) Child(child, ADepth + 1);
    }
    texts.Rest(writeText);
    Kept(AOwner->KeptXml(false), ADepth + 1);
    Close(AName, open, ADepth);
  }

  // The children of AHolder, elements a load kept, printed at ADepth as
  // pugixml prints them (a document comes back byte for byte). What nests
  // deeper than kKeptIndentLevels inside one of them is written without
  // indentation, so that the text never grows with the square of its depth.
  void Kept(const pugi::xml_node& AHolder, int ADepth) {
    for (pugi::xml_node e = AHolder.first_child(); e; e = e.next_sibling()) {
      if (NestsDeeperThan(e, kKeptIndentLevels)) {
        Indent(ADepth);
        e.print(FPugi, "", kFormat & ~pugi::format_indent, pugi::encoding_utf8, 0);
      } else {
        e.print(FPugi, kIndent, kFormat, pugi::encoding_utf8, static_cast<unsigned>(ADepth));
      }
    }
  }

  // Whether elements inside AElement lie more than ALevels below it; a walk
  // without recursion that stops at the first such element.
  static bool NestsDeeperThan(const pugi::xml_node& AElement, int ALevels) {
    int depth = 0;
    pugi::xml_node n = AElement;
    for (;;) {
      if (pugi::xml_node child = n.first_child()) {
        n = child;
        if (++depth > ALevels) return true;
        continue;
      }
      while (n != AElement && !n.next_sibling()) {
        n = n.parent();
        --depth;
      }
      if (n == AElement) return false;
      n = n.next_sibling();
    }
  }

  // Whether two children of AOwner would write into one element.
  bool Joins(TBaseData* AOwner, bool AAllNodes) {
    TElementNames& names = FNames;
    names.Clear();
    for (TBaseData* child : MadeSoFar(AOwner, -1)) {
      const TNodeKind kind = SaveKind(child);
      if (kind == TNodeKind::nkItemList) {
        if (child->XMLSave()) static_cast<TBaseListBBase*>(child)->MakeItemsToWrite();
        if (!child->XMLSave() ||
            (child->MadeChildren().Count() == 0 && !static_cast<TBaseListBBase*>(child)->KeptListItems()))
          continue;
      } else if (!AAllNodes && !child->XMLSave()) {
        continue;
      }
      switch (kind) {
        case TNodeKind::nkValue:
          // a value that writes its own XML: the whole element through pugixml
          if (WritesOwnXML(child)) return true;
          if (!child->AsValue()->isAttribute() && ValueWrites(*child->AsValue())) names.Add(SaveNameKey(child, kind), true);
          break;
        case TNodeKind::nkNode:
          names.Add(SaveNameKey(child, kind), false);
          break;
        case TNodeKind::nkItemList:
          // items that are values or lists join in their list's element
          for (TBaseData* item : child->MadeChildren())
            if (item->XMLSave() && SaveKind(item) != TNodeKind::nkNode) return true;
          if (child->GetXMLName().isEmpty()) {
            for (TBaseData* item : child->MadeChildren())
              if (item->XMLSave()) names.Add(SaveNameKey(item, TNodeKind::nkNode), false);
          } else {
            names.Add(SaveNameKey(child, kind), true);
          }
          break;
        case TNodeKind::nkOlderList:
          for (TBaseData* item : static_cast<TBaseList*>(child)->List())
            if (item->XMLSave() && SaveKind(item) != TNodeKind::nkNode) return true;
          names.Add(TNameTable::Intern(child->GetXMLName()), true);
          break;
      }
    }
    // the file texts kept for values not made yet write elements too
    TPendingTexts(*AOwner).Rest(
        [&](const TLazyChildSlots::TTextSlot& ASlot, std::uintptr_t) { names.Add(ASlot.elementKey, true); });
    return names.AnyJoins();
  }

  // The attributes the values in attribute form among AOwner's children
  // set on its element.
  void AddAttributeValues(TBaseData* AOwner, TAttrList& AAttrs) {
    for (TBaseData* child : MadeSoFar(AOwner, -1)) {
      if (!child->isValue() || !child->XMLSave()) continue;
      TValueData* v = child->AsValue();
      if (!v->isAttribute() || !ValueWrites(*v)) continue;
      const TSaveName name(v, TNodeKind::nkValue);
      if (!ValueAttributes(*v, name, FValueAttrs, &FDates)) continue;
      for (int i = 0; i < FValueAttrs.Count(); ++i)
        AAttrs.Set(FValueAttrs.Name(i).c_str(), FValueAttrs.Value(i).c_str());
    }
  }

  // The children AOwner has made, as they are now: writing a value may
  // make the one its link follows, which moves the node's list. ADepth
  // names the copy (one per depth of the walk; -1 a scratch copy for a
  // walk that does not go deeper).
  const std::vector<TBaseData*>& MadeSoFar(TBaseData* AOwner, int ADepth) {
    const size_t at = static_cast<size_t>(ADepth + 1);
    while (FMade.size() <= at) FMade.emplace_back();
    const TChildList& children = AOwner->MadeChildren();
    FMade[at].assign(children.begin(), children.end());
    return FMade[at];
  }

  TAttrList& AttrsAt(int ADepth) {
    while (FAttrs.size() <= static_cast<size_t>(ADepth)) FAttrs.push_back(std::make_unique<TAttrList>());
    return *FAttrs[static_cast<size_t>(ADepth)];
  }

  // The node as its own SaveToXMLNode writes it into a pugixml element,
  // printed at ADepth.
  void ThroughPugixml(TBaseData* ANode, int ADepth) {
    pugi::xml_document doc;
    pugi::xml_node holder = doc.append_child("holder");
    ANode->SaveToXMLNode(holder);
    for (pugi::xml_node e = holder.first_child(); e; e = e.next_sibling())
      e.print(FPugi, kIndent, kFormat, pugi::encoding_utf8, static_cast<unsigned>(ADepth));
  }

  void Indent(int ADepth) {
    for (int i = 0; i < ADepth; ++i) FOut.append(kIndent, 2);
  }

  // An attribute text with pugixml's escapes.
  void Escaped(const std::string& AText) {
    const char* p = AText.c_str();
    const char* run = p;
    for (; *p; ++p) {
      const auto c = static_cast<unsigned char>(*p);
      if (c >= 32 && c != '&' && c != '<' && c != '"') continue;
      FOut.append(run, p - run);
      run = p + 1;
      switch (c) {
        case '&':
          FOut.append("&amp;", 5);
          break;
        case '<':
          FOut.append("&lt;", 4);
          break;
        case '"':
          FOut.append("&quot;", 6);
          break;
        default: {
          const char code[5] = {'&', '#', static_cast<char>('0' + c / 10), static_cast<char>('0' + c % 10), ';'};
          FOut.append(code, 5);
        }
      }
    }
    FOut.append(run, p - run);
  }

  void StartTag(const char* AName, const TAttrList* AAttrs, int ADepth) {
    Indent(ADepth);
    FOut.append('<');
    FOut.append(AName);
    if (!AAttrs) return;
    for (int i = 0; i < AAttrs->Count(); ++i) {
      FOut.append(' ');
      FOut.append(AAttrs->Name(i).c_str(), static_cast<qsizetype>(AAttrs->Name(i).size()));
      FOut.append("=\"", 2);
      Escaped(AAttrs->Value(i));
      FOut.append('"');
    }
  }

  void Leaf(const char* AName, const TAttrList& AAttrs, int ADepth) {
    StartTag(AName, &AAttrs, ADepth);
    FOut.append(" />\n", 4);
  }

  // Starts an element that may get children; returns where its start tag
  // ends, for Close.
  qsizetype Open(const char* AName, const TAttrList* AAttrs, int ADepth) {
    StartTag(AName, AAttrs, ADepth);
    const qsizetype at = FOut.size();
    FOut.append(">\n", 2);
    return at;
  }

  // Ends the element: an empty one closes in its start tag.
  void Close(const char* AName, qsizetype AOpen, int ADepth) {
    if (FOut.size() == AOpen + 2) {
      FOut.truncate(AOpen);
      FOut.append(" />\n", 4);
      return;
    }
    Indent(ADepth);
    FOut.append("</", 2);
    FOut.append(AName);
    FOut.append(">\n", 2);
  }

 private:
  TOut FOut;
  TAppendWriter FPugi;
  TAttrList FValueAttrs;
  std::vector<std::unique_ptr<TAttrList>> FAttrs;
  TElementNames FNames;
  TDateTexts FDates;
  std::deque<std::vector<TBaseData*>> FMade;  // MadeSoFar, per depth (kept in place as it grows)
};

void Start(QByteArray& AText, qsizetype AReserve) {
  AText.clear();
  AText.reserve(AReserve);
  AText.append(kDeclaration);
}

}  // namespace

bool TXmlTextWriter::RootDocument(TBaseData& ARoot, const char* ARootName, const QString& AVersion,
                                  QByteArray& AText) {
  // about what the last save wrote, so that the text grows seldom
  static qsizetype lastSize = 1 << 16;
  Start(AText, lastSize + lastSize / 8);
  TTextWriter writer(AText);
  if (writer.Joins(&ARoot, true)) {
    AText.clear();
    return false;
  }
  TAttrList& attrs = writer.AttrsAt(0);
  attrs.Clear();
  attrs.Set("V", AVersion);
  writer.AddAttributeValues(&ARoot, attrs);
  writer.Content(ARootName, attrs, &ARoot, 0, true);
  writer.Finish();
  lastSize = AText.size();
  return true;
}

bool TXmlTextWriter::NodeDocument(TBaseData& AData, const char* ARootName, const QString& AVersion,
                                  QByteArray& AText) {
  // a value would write into the root element itself
  if (AData.isValue()) return false;
  Start(AText, 1 << 16);
  TTextWriter writer(AText);
  TAttrList& attrs = writer.AttrsAt(0);
  attrs.Clear();
  attrs.Set("V", AVersion);
  const qsizetype open = writer.Open(ARootName, &attrs, 0);
  writer.Kept(AData.KeptXmlBeside(true), 1);
  writer.Child(&AData, 1);
  writer.Kept(AData.KeptXmlBeside(false), 1);
  writer.Close(ARootName, open, 0);
  writer.Finish();
  return true;
}

}  // namespace morv
