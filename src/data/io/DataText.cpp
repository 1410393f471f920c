// The welder register's text written straight from its nodes, without a
// pugixml tree between them and the text: a user who presses Ctrl+S on a
// register of thousands of welders waits for the save, and building a tree
// of a million nodes only to print it was most of that wait. The bytes are
// the ones the tree gives (DocumentToBytes of what SaveToXMLNode builds,
// pugixml's indented format): what each value writes is decided once for
// both writers (DescribeValue, data/io/DataXML.cpp), this file only prints
// it. Where the tree would merge two children of one name into one element
// or replace an attribute already printed, the writer gives up and the save
// builds the tree (WriteDocumentText).

#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

#include "data/io/DataXML_p.h"
#include "data/node/BaseList.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/XMLUtils.h"

namespace morv {

using namespace dataxml;

namespace {

// Raised where the text would differ from the tree's: the caller builds the
// tree then.
struct TNotAsTree {};

constexpr int kIndent = 2;  // "  " per level

// The bytes an attribute's text needs escaped in, as pugixml escapes them:
// "&", "<", the quote and every control character.
struct TSpecialBytes {
  bool special[256] = {};
  constexpr TSpecialBytes() {
    for (int c = 0; c < 32; ++c) special[c] = true;
    special[static_cast<unsigned char>('&')] = true;
    special[static_cast<unsigned char>('<')] = true;
    special[static_cast<unsigned char>('"')] = true;
  }
};
constexpr TSpecialBytes kSpecial;

// An element being written: its start tag stays open (its attributes
// pending, so that a later one of the same name takes the earlier one's
// place as in the tree) until its first child or its end.
struct TFrame {
  qsizetype nameAt = 0;  // where its name stands in the text
  qsizetype nameSize = 0;
  int depth = 0;
  bool tagOpen = true;
  std::vector<TValueWrite::TAttr> attrs;
  // the names of its child elements so far (hash, where in the text, size):
  // a value or list finds the first of its name in the tree
  struct TChildName {
    std::uint32_t hash;
    qsizetype at;
    qsizetype size;
  };
  std::vector<TChildName> children;
  // a bit per name hash of the children, so that a new name seldom
  // compares with them all
  std::uint64_t nameBits[4] = {};
  static unsigned Bit(std::uint32_t AHash) { return (AHash * 0x9E3779B1u) >> 24; }
  bool MayHave(std::uint32_t AHash) const { return nameBits[Bit(AHash) >> 6] >> (Bit(AHash) & 63) & 1; }
  void AddChild(std::uint32_t AHash, qsizetype AAt, qsizetype ASize) {
    children.push_back({AHash, AAt, ASize});
    nameBits[Bit(AHash) >> 6] |= std::uint64_t(1) << (Bit(AHash) & 63);
  }
  void Clear() {
    attrs.clear();
    children.clear();
    for (std::uint64_t& b : nameBits) b = 0;
  }
};

class TTextWriter : public pugi::xml_writer {
 public:
  explicit TTextWriter(QByteArray& AText) : FText(AText) {
    FText.resize(FText.capacity());
    FData = FText.data();
    FCap = FText.size();
  }
  ~TTextWriter() override { FText.resize(FSize); }
  TTextWriter(const TTextWriter&) = delete;
  TTextWriter& operator=(const TTextWriter&) = delete;

  void write(const void* AData, size_t ASize) override { Raw(static_cast<const char*>(AData), qsizetype(ASize)); }

  void Raw(const char* AData, qsizetype ASize) {
    Room(ASize);
    FSize = Copy(FData + FSize, AData, ASize) - FData;
  }
  void Raw(const char* AText) { Raw(AText, qsizetype(std::strlen(AText))); }
  void Indent(int ADepth) {
    const auto size = std::size_t(ADepth) * kIndent;
    constexpr std::size_t kBlock = sizeof kSpaces - 1;
    if (size > kBlock) {
      Room(qsizetype(size));
      std::memset(FData + FSize, ' ', size);
    } else {
      // the whole block, whatever the depth: a few stores of fixed size;
      // what lies past the indentation is written over next
      Room(qsizetype(kBlock));
      std::memcpy(FData + FSize, kSpaces, kBlock);
    }
    FSize += qsizetype(size);
  }
  // ` name="text"`, the text up to its first zero byte, escaped
  void Attribute(const QByteArray& AName, const QByteArray& AValue) {
    const qsizetype size = AValue.size();
    Room(AName.size() + 4 + size * 6);
    char* out = FData + FSize;
    *out++ = ' ';
    out = Copy(out, AName.constData(), AName.size());
    *out++ = '=';
    *out++ = '"';
    const auto* in = reinterpret_cast<const unsigned char*>(AValue.constData());
    // the end is found while escaping: a zero byte is one of those escaped
    for (qsizetype i = 0; i < size;) {
      // eight bytes at a time while none of them needs escaping
      while (size - i >= 8) {
        std::uint64_t w;
        std::memcpy(&w, in + i, 8);
        if (NeedsEscape(w)) break;
        std::memcpy(out, &w, 8);
        out += 8;
        i += 8;
      }
      if (i >= size) break;
      const unsigned char c = in[i++];
      if (!kSpecial.special[c]) {
        *out++ = char(c);
        continue;
      }
      if (c == 0) break;
      const auto put = [&](const char* AText, int ASize) {
        std::memcpy(out, AText, std::size_t(ASize));
        out += ASize;
      };
      switch (c) {
        case '&':
          put("&amp;", 5);
          break;
        case '<':
          put("&lt;", 4);
          break;
        case '"':
          put("&quot;", 6);
          break;
        default:  // a control character: "&#" and two digits
          *out++ = '&';
          *out++ = '#';
          *out++ = char('0' + c / 10);
          *out++ = char('0' + c % 10);
          *out++ = ';';
      }
    }
    *out++ = '"';
    FSize = out - FData;
  }
  // The ASize bytes written at AAt once more (an element's name in its end
  // tag).
  void Again(qsizetype AAt, qsizetype ASize) {
    Room(ASize);
    FSize = Copy(FData + FSize, FData + AAt, ASize) - FData;
  }
  qsizetype Size() const { return FSize; }

  // Whether one of the eight bytes of AWord is one kSpecial marks: below 32
  // or one of the three characters.
  static bool NeedsEscape(std::uint64_t AWord) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
    const auto hasZero = [](std::uint64_t v) { return ((v - kOnes) & ~v & kHigh) != 0; };
    const bool below32 = ((AWord - kOnes * 32) & ~AWord & kHigh) != 0;
    return below32 || hasZero(AWord ^ (kOnes * '&')) || hasZero(AWord ^ (kOnes * '<')) ||
           hasZero(AWord ^ (kOnes * '"'));
  }
  const char* At(qsizetype APos) const { return FData + APos; }

 private:
  // ASize bytes of AIn to AOut, which do not overlap; the end of the copy.
  // Names, values and indentation are short: copied in words of fixed
  // sizes (the last one overlapping), without a library call each.
  static char* Copy(char* AOut, const char* AIn, qsizetype ASize) {
    const auto n = std::size_t(ASize);
    if (n > 64) {
      std::memcpy(AOut, AIn, n);  // a kept element's text
    } else if (n >= 8) {
      std::size_t i = 0;
      for (; i + 8 < n; i += 8) std::memcpy(AOut + i, AIn + i, 8);
      std::memcpy(AOut + n - 8, AIn + n - 8, 8);
    } else if (n >= 4) {
      std::uint32_t a, b;
      std::memcpy(&a, AIn, 4);
      std::memcpy(&b, AIn + n - 4, 4);
      std::memcpy(AOut, &a, 4);
      std::memcpy(AOut + n - 4, &b, 4);
    } else if (n > 0) {
      // one to three bytes: the first, the middle and the last
      AOut[0] = AIn[0];
      AOut[n / 2] = AIn[n / 2];
      AOut[n - 1] = AIn[n - 1];
    }
    return AOut + n;
  }
  // the indentation of every level a register has, ready to be copied
  static constexpr char kSpaces[] = "                                                                ";

  void Room(qsizetype ASize) {
    if (FCap - FSize >= ASize) return;
    FText.resize(FSize);
    FText.reserve(qMax(2 * FCap, FSize + ASize + (qsizetype(1) << 16)));
    FText.resize(FText.capacity());
    FData = FText.data();
    FCap = FText.size();
  }
  QByteArray& FText;
  char* FData = nullptr;
  qsizetype FSize = 0;
  qsizetype FCap = 0;
};

// A copy that owns its bytes: the texts a value describes may point into
// its save name, which goes before its parent's start tag is written.
QByteArray Owned(const QByteArray& AText) { return QByteArray(AText.constData(), AText.size()); }

class TDocumentText {
 public:
  explicit TDocumentText(QByteArray& AText) : FOut(AText) {}

  void Document(TBaseData& ARoot, const char* ARootName, const QString& AVersion) {
    FOut.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    const QByteArray rootName = QByteArray::fromRawData(ARootName, qsizetype(std::strlen(ARootName)));
    TFrame& root = Open(nullptr, rootName, false);
    root.attrs.push_back({QByteArrayLiteral("V"), AVersion.toUtf8()});
    // as SaveRootToXML writes it: every child by position, also one added
    // while the children write
    const int count = ARoot.ChildCount();
    for (int i = 0; i < count; ++i) AttributeOf(ARoot.ChildDatas().Items(i), root);
    for (int i = 0; i < ARoot.ChildCount(); ++i) {
      TBaseData* child = ARoot.ChildDatas().Items(i);
      if (isAttributeValue(child)) {
        if (i >= count) throw TNotAsTree();
        continue;
      }
      Child(child, root);
    }
    Kept(ARoot.KeptXml(false), root);
    Close(root);
  }

 private:
  static bool isAttributeValue(const TBaseData* AData) {
    const TValueData* v = AData->isValue() ? AData->AsValue() : nullptr;
    return v && v->isAttribute();
  }

  // The child element ADepth deep of AParent (none for the root), its
  // start tag begun; AFirstOfName: it takes the element of its name that
  // is there (a value, a list), which this writer never merges into.
  TFrame& Open(TFrame* AParent, const QByteArray& AName, bool AFirstOfName) {
    Open(AParent, AName, AFirstOfName, true);
    return FFrames[std::size_t(AParent ? AParent->depth + 1 : 0)];
  }
  // The same; with AFrame false no frame is kept (an element of attributes
  // alone, which its caller ends).
  void Open(TFrame* AParent, const QByteArray& AName, bool AFirstOfName, bool AFrame) {
    const int depth = AParent ? AParent->depth + 1 : 0;
    const std::uint32_t hash = XmlNameHash(AName.constData(), std::size_t(AName.size()));
    if (AParent) {
      if (AFirstOfName && AParent->MayHave(hash))
        for (const TFrame::TChildName& c : AParent->children)
          if (c.hash == hash && c.size == AName.size() &&
              std::memcmp(FOut.At(c.at), AName.constData(), std::size_t(c.size)) == 0)
            throw TNotAsTree();
      EndStartTag(*AParent);
    }
    FOut.Indent(depth);
    FOut.Raw("<", 1);
    const qsizetype at = FOut.Size();
    FOut.Raw(AName.constData(), AName.size());
    if (AParent) AParent->AddChild(hash, at, AName.size());
    if (!AFrame) return;
    if (FFrames.size() <= std::size_t(depth)) FFrames.resize(std::size_t(depth) + 1);
    TFrame& f = FFrames[std::size_t(depth)];
    f.nameAt = at;
    f.nameSize = AName.size();
    f.depth = depth;
    f.tagOpen = true;
    f.Clear();
  }

  // The pending attributes and ">": its content follows.
  void EndStartTag(TFrame& AFrame) {
    if (!AFrame.tagOpen) return;
    for (const TValueWrite::TAttr& a : AFrame.attrs) FOut.Attribute(a.name, a.value);
    FOut.Raw(">\n", 2);
    AFrame.tagOpen = false;
  }

  void Close(TFrame& AFrame) {
    if (AFrame.tagOpen) {
      for (const TValueWrite::TAttr& a : AFrame.attrs) FOut.Attribute(a.name, a.value);
      FOut.Raw(" />\n", 4);
      AFrame.tagOpen = false;
      return;
    }
    FOut.Indent(AFrame.depth);
    FOut.Raw("</", 2);
    FOut.Again(AFrame.nameAt, AFrame.nameSize);
    FOut.Raw(">\n", 2);
  }

  // Sets an attribute of the element, a later one of a name in the place of
  // the earlier one.
  static void SetAttribute(TFrame& AFrame, const TValueWrite::TAttr& AAttr) {
    if (!AFrame.tagOpen) throw TNotAsTree();
    for (TValueWrite::TAttr& a : AFrame.attrs)
      if (a.name == AAttr.name) {
        a.value = Owned(AAttr.value);
        return;
      }
    AFrame.attrs.push_back({Owned(AAttr.name), Owned(AAttr.value)});
  }

  void Apply(const TValueWrite& AWrite, TFrame& AParent) {
    switch (AWrite.target) {
      case TValueWrite::vwNone:
        return;
      case TValueWrite::vwParent:
        // only while the attributes of the element are gathered: set
        // later, the tree puts them in an order this writer does not follow
        if (!FAttributesNow) throw TNotAsTree();
        for (const TValueWrite::TAttr& a : AWrite.attrs) SetAttribute(AParent, a);
        return;
      case TValueWrite::vwElement: {
        // an element of attributes alone, written at once: its texts need
        // no copies
        Open(&AParent, AWrite.element, true, false);
        const auto& attrs = AWrite.attrs;
        for (qsizetype i = 0; i < attrs.size(); ++i) {
          // an attribute set again takes its first place with its last text
          const auto sameName = [&](qsizetype k) { return attrs[k].name == attrs[i].name; };
          bool earlier = false;
          for (qsizetype k = 0; k < i && !earlier; ++k) earlier = sameName(k);
          if (earlier) continue;
          qsizetype last = i;
          for (qsizetype k = i + 1; k < attrs.size(); ++k)
            if (sameName(k)) last = k;
          FOut.Attribute(attrs[i].name, attrs[last].value);
        }
        FOut.Raw(" />\n", 4);
        return;
      }
    }
  }

  // The attribute an attribute-form value child writes on AParent's element
  // (the tree sets it while the children write; here before them).
  void AttributeOf(TBaseData* AChild, TFrame& AParent) {
    if (!isAttributeValue(AChild) || !AChild->XMLSave()) return;
    const TSaveName name(AChild, TNodeKind::nkValue);
    DescribeValue(FWrite, *AChild->AsValue(), name, &FDates);
    FAttributesNow = true;
    Apply(FWrite, AParent);
    FAttributesNow = false;
  }

  // What AData writes into AParent's element (TBaseData::SaveToXMLNode).
  void Child(TBaseData* AData, TFrame& AParent) {
    if (AData->isValue()) {
      if (!AData->XMLSave()) return;
      const TSaveName name(AData, TNodeKind::nkValue);
      DescribeValue(FWrite, *AData->AsValue(), name, &FDates);
      Apply(FWrite, AParent);
      return;
    }
    if (AData->isItemListNode()) return ItemList(*dynamic_cast<TBaseListBBase*>(AData), AParent);
    if (AData->isOlderListNode()) return OlderList(*dynamic_cast<TBaseList*>(AData), AParent);
    Node(*AData, AParent);
  }

  void Node(TBaseData& ANode, TFrame& AParent) {
    const TSaveName name(&ANode, TNodeKind::nkNode);
    CheckElementName(name, &ANode);
    TFrame& element = Open(&AParent, Share(name), false);
    TPendingTexts texts(ANode);
    const std::vector<TBaseData*> children(ANode.MadeChildren().begin(), ANode.MadeChildren().end());
    for (TBaseData* child : children) AttributeOf(child, element);
    TValueWrite pending;
    const auto writeText = [&](const TLazyChildSlots::TTextSlot& ASlot, std::uintptr_t AWord) {
      DescribePendingText(pending, AWord, ASlot, &FDates);
      Apply(pending, element);
    };
    for (TBaseData* child : children) {
      texts.Before(*child, writeText);
      if (child->XMLSave() && !isAttributeValue(child)) Child(child, element);
    }
    texts.Rest(writeText);
    Kept(ANode.KeptXml(false), element);
    Close(element);
  }

  void ItemList(TBaseListBBase& AList, TFrame& AParent) {
    if (!AList.XMLSave()) return;
    const bool kept = AList.KeptListItems();
    if (AList.MadeChildren().Count() == 0 && !kept) return;
    TFrame* target = &AParent;
    if (!AList.GetXMLName().isEmpty()) {
      const TSaveName name(&AList, TNodeKind::nkItemList);
      CheckElementName(name, &AList);
      target = &Open(&AParent, Share(name), true);
    }
    for (TBaseData* item : AList.MadeChildren())
      if (item->XMLSave()) Child(item, *target);
    if (kept) Kept(AList.KeptXml(false), *target);
    if (target != &AParent) Close(*target);
  }

  void OlderList(TBaseList& AList, TFrame& AParent) {
    const TUtf8Text name(AList.GetXMLName());
    CheckElementName(name, &AList);
    TFrame& target = Open(&AParent, Share(name), true);
    for (TBaseData* item : AList.List())
      if (item->XMLSave()) Child(item, target);
    Close(target);
  }

  // What the last load found no child for, printed by pugixml as the tree
  // would print its copy: elements, comments, instructions each on its own
  // lines; a text beside them would run on the tree's lines (TNotAsTree).
  void Kept(const pugi::xml_node& AKept, TFrame& AParent) {
    if (!AKept) return;
    for (pugi::xml_node e = AKept.first_child(); e; e = e.next_sibling()) {
      if (e.type() == pugi::node_pcdata || e.type() == pugi::node_cdata) throw TNotAsTree();
      EndStartTag(AParent);
      const qsizetype at = FOut.Size() + qsizetype(AParent.depth + 1) * kIndent + 1;
      e.print(FOut, "  ", pugi::format_default, pugi::encoding_utf8, unsigned(AParent.depth + 1));
      if (const char* name = e.name(); e.type() == pugi::node_element && *name) {
        const auto size = qsizetype(std::strlen(name));
        AParent.AddChild(XmlNameHash(name, std::size_t(size)), at, size);
      }
    }
  }

  static QByteArray Share(const TUtf8Text& AName) {
    return QByteArray::fromRawData(AName.c_str(), qsizetype(AName.size()));
  }

  TTextWriter FOut;
  // one frame per depth, used again by every element of that depth (a
  // deque: a deeper one added keeps the others where they are)
  std::deque<TFrame> FFrames;
  bool FAttributesNow = false;
  TValueWrite FWrite;
  TDateTexts FDates;
};

}  // namespace

bool dataxml::WriteDocumentText(TBaseData& ARoot, const char* ARootName, const QString& AVersion,
                                QByteArray& AText) {
  try {
    TDocumentText(AText).Document(ARoot, ARootName, AVersion);
  } catch (const TNotAsTree&) {
    return false;
  }
  return true;
}

}  // namespace morv
