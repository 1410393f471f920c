// Reading and writing the XML body of documents: the members of the node
// classes that do it, and the naming rules (data/DataXML.h).

#include "data/io/DataXML.h"

#include <QByteArray>
#include <cstring>

#include "data/node/BaseList.h"
#include "data/catalogue/DataVersion.h"
#include "data/node/ItemList.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "framework/XMLUtils.h"

namespace morv {

namespace {

const QString kSaveName = QStringLiteral("SaveName");

// The attribute names a value element reserves for itself; every other
// attribute of it is an extra attribute of the value.
bool isReservedValueAttribute(const char* AName) {
  switch (AName[0]) {
    case 'V':
      return std::strcmp(AName, "Value") == 0;
    case 'T':
      return std::strcmp(AName, "Type") == 0;
    case 'D':
      return std::strcmp(AName, "DT") == 0;
    case 'U':
      return std::strcmp(AName, "Unit") == 0;
    case 'I':
      return std::strcmp(AName, "IUnit") == 0;
    default:
      return false;
  }
}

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

void SetAttr(pugi::xml_node ANode, const char* AName, const QString& AValue);

// The first child element named AName, appended when there is none.
pugi::xml_node ChildOrNew(pugi::xml_node ANode, const char* AName) {
  pugi::xml_node n = ANode.child(AName);
  return n ? n : ANode.append_child(AName);
}

pugi::xml_node FirstElement(const pugi::xml_node& ANode) {
  pugi::xml_node n = ANode.first_child();
  while (n && n.type() != pugi::node_element) n = n.next_sibling();
  return n;
}

pugi::xml_node NextElement(const pugi::xml_node& ANode) {
  pugi::xml_node n = ANode.next_sibling();
  while (n && n.type() != pugi::node_element) n = n.next_sibling();
  return n;
}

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
      : m_saved(g_itemScope) {
    g_itemScope = {AParent, AIndex, AElement};
  }
  ~ItemElementGuard() { g_itemScope = m_saved; }
  ItemElementGuard(const ItemElementGuard&) = delete;
  ItemElementGuard& operator=(const ItemElementGuard&) = delete;

 private:
  TItemElementScope m_saved;
};

// A name or short text as UTF-8 for pugixml. Names and most stored texts
// are short and ASCII: those are copied into the object itself, without
// allocating.
class TUtf8Text {
 public:
  explicit TUtf8Text(const QString& AText) {
    if (Encode(AText)) return;
    m_big = AText.toUtf8();
    m_text = m_big.constData();
    m_size = m_big.size();
  }
  TUtf8Text(const TUtf8Text&) = delete;
  TUtf8Text& operator=(const TUtf8Text&) = delete;
  const char* c_str() const { return m_text; }
  bool isEmpty() const { return m_size == 0; }

 private:
  // Encodes a text without surrogates that fits the buffer; false otherwise.
  bool Encode(const QString& AText) {
    const qsizetype n = AText.size();
    if (n >= kSmall) return false;
    const char16_t* c = reinterpret_cast<const char16_t*>(AText.constData());
    char* out = m_small;
    char* const end = m_small + kSmall - 1;
    for (qsizetype i = 0; i < n; ++i) {
      const char16_t u = c[i];
      if (u < 0x80) {
        if (out >= end) return false;
        *out++ = static_cast<char>(u);
      } else if (u < 0x800) {
        if (end - out < 2) return false;
        *out++ = static_cast<char>(0xC0 | (u >> 6));
        *out++ = static_cast<char>(0x80 | (u & 0x3F));
      } else if (u >= 0xD800 && u <= 0xDFFF) {
        return false;  // surrogate pairs: left to Qt
      } else {
        if (end - out < 3) return false;
        *out++ = static_cast<char>(0xE0 | (u >> 12));
        *out++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (u & 0x3F));
      }
    }
    *out = 0;
    m_text = m_small;
    m_size = out - m_small;
    return true;
  }

  static constexpr qsizetype kSmall = 256;
  char m_small[kSmall];
  QByteArray m_big;
  const char* m_text = nullptr;
  qsizetype m_size = 0;
};

void SetAttr(pugi::xml_node ANode, const char* AName, const QString& AValue) {
  SetAttr(ANode, AName, TUtf8Text(AValue).c_str());
}

// A node without a name would give an element that no reader can parse.
void CheckElementName(const TUtf8Text& AName, const TBaseData* AData) {
  if (AName.isEmpty())
    throw EDataError(QStringLiteral("A node of the class ") + AData->ClassName() +
                     QStringLiteral(" without a name can't be written"));
}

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
  for (TBaseData* child : ANode->ChildDatas()) {
    if (child->GetXMLName() != name) continue;
    ADone = true;
    TValueData* v = child->AsValue();
    if (!v || v->LinkedValueName().isEmpty()) return v;
    TValueData* linked = nullptr;
    return v->GetLinkedValue(linked) ? linked : v;
  }
  return nullptr;
}

bool isAscii(const char* AText) {
  for (; *AText; ++AText)
    if (static_cast<unsigned char>(*AText) >= 0x80) return false;
  return true;
}

}  // namespace

// ------------------------------------------------------------ TDataIOUtils

namespace {

enum class TNodeKind : std::uint8_t { nkValue, nkNode, nkItemList, nkOlderList };

TNodeKind KindOf(const TBaseData* AData) {
  if (AData->isValue()) return TNodeKind::nkValue;
  if (TDataIOUtils::IsItemList(AData)) return TNodeKind::nkItemList;
  if (dynamic_cast<const TBaseList*>(AData)) return TNodeKind::nkOlderList;
  return TNodeKind::nkNode;
}

QString SaveNameOf(const TBaseData* AData, TNodeKind AKind) {
  if (AKind == TNodeKind::nkOlderList) return AData->GetXMLName();
  const TMatrixItem* ma = AData->SaveNameMaItem();
  const QString& save = ma ? ma->SRef(kSaveName) : *TNameTable::Empty();
  if (save.isEmpty()) return AData->GetXMLName();
  if (AKind == TNodeKind::nkItemList) {
    const QStringList parts = save.split(u';');
    for (const QString& part : parts)
      if (part.startsWith(QStringLiteral("L$"))) return part.mid(2);
    return parts.first() + QStringLiteral("List");
  }
  const qsizetype semi = save.indexOf(u';');
  return semi < 0 ? save : save.left(semi);
}

}  // namespace

bool TDataIOUtils::IsItemList(const TBaseData* AData) {
  return AData && !AData->isValue() &&
         (dynamic_cast<const TBaseListBBase*>(AData) || dynamic_cast<const IItemList*>(AData));
}

bool TDataIOUtils::IsOlderList(const TBaseData* AData) {
  return AData && !AData->isValue() && dynamic_cast<const TBaseList*>(AData);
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
  const QString& save = ma->SRef(kSaveName);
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

// ------------------------------------------------------------ lists

namespace {

void SaveItemList(TBaseListBBase& AList, pugi::xml_node ANode) {
  if (!AList.XMLSave() || AList.ChildCount() == 0) return;
  pugi::xml_node target = ANode;
  if (!AList.GetXMLName().isEmpty()) {
    const TUtf8Text name(SaveNameOf(&AList, TNodeKind::nkItemList));
    CheckElementName(name, &AList);
    target = ChildOrNew(ANode, name.c_str());
  }
  for (TBaseData* item : AList.ChildDatas())
    if (item->XMLSave()) item->SaveToXMLNode(target);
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
          : AParentNode.child(TUtf8Text(SaveNameOf(&AList, TNodeKind::nkItemList)).c_str());
  TMatrixItem* ma = AList.MaItem();
  const QString dataName = ma ? ma->GetDataName() : QString();
  int i = 0;
  for (pugi::xml_node child = FirstElement(source); child; child = NextElement(child), ++i) {
    TBaseData* item = i < AList.ChildCount() ? AList.ChildDatas().Items(i) : nullptr;
    if (!item) {
      item = TListServices::CreateNode(ma ? dataName : QString::fromUtf8(child.name()), ma);
      if (!item) continue;  // no class for it: the element is skipped
      AList.Add(item);
    }
    ItemElementGuard scope(source, i, child);
    item->ReadXMLAttribute(child);
    item->ReadFromXMLNode(source, i);
  }
}

void ReadOlderList(TBaseList& AList, const pugi::xml_node& AParentNode) {
  AList.BeforeReadXMLNode();
  const pugi::xml_node source = AParentNode.child(TUtf8Text(AList.GetXMLName()).c_str());
  int i = 0;
  for (pugi::xml_node child = FirstElement(source); child; child = NextElement(child), ++i) {
    TBaseData* item = i < AList.GetCount() ? AList.GetItems(i) : nullptr;
    if (!item) {
      item = TListServices::CreateNode(AList.ChildNodeName(), AList.MaItem());
      if (!item) item = AList.CreateItem();
      AList.Add(item);
    }
    ItemElementGuard scope(source, i, child);
    item->ReadFromXMLNode(source, i);
  }
}

// Whether the name AName (UTF-8) is AText.
bool SameName(const QString& AText, const char* AName) {
  const char16_t* c = reinterpret_cast<const char16_t*>(AText.constData());
  const qsizetype n = AText.size();
  qsizetype i = 0;
  for (; i < n && AName[i]; ++i)
    if (c[i] >= 0x80 || c[i] != static_cast<unsigned char>(AName[i])) return AText == QString::fromUtf8(AName);
  return i == n && !AName[i];
}

// Whether a child of AData reads the element AElement of AData's element:
// the first element of a child's save name is read, values in attribute
// form read attributes, and a list without an element of its own reads
// every element as its items.
bool ReadsElement(const TBaseData* AData, const pugi::xml_node& AElement) {
  const char* name = AElement.name();
  if (AElement.previous_sibling(name)) return false;
  for (const TBaseData* child : AData->ChildDatas()) {
    if (!child->XMLSave()) continue;
    const TNodeKind kind = KindOf(child);
    if (kind == TNodeKind::nkValue && child->AsValue()->isAttribute()) continue;
    if (kind == TNodeKind::nkItemList && child->GetXMLName().isEmpty()) return true;
    const QString saveName = SaveNameOf(child, kind);
    if (kind == TNodeKind::nkValue && saveName.size() == 5 &&
        saveName.compare(QLatin1StringView("descr"), Qt::CaseInsensitive) == 0) {
      // a description is read from "Descr", else from "DESCR"
      if (std::strcmp(name, "Descr") == 0) return true;
      if (std::strcmp(name, "DESCR") == 0 && !AElement.parent().child("Descr")) return true;
      continue;
    }
    if (SameName(saveName, name)) return true;
  }
  return false;
}

}  // namespace

// What no child reads is kept, so that a save does not drop what the file
// held.
void TBaseData::KeepUnreadXML(pugi::xml_node AElement) {
  DropKeptXml();
  pugi::xml_node kept;
  for (pugi::xml_node e = FirstElement(AElement); e; e = NextElement(e)) {
    if (ReadsElement(this, e)) continue;
    if (!kept) kept = KeptXml(true);
    kept.append_copy(e);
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
    if (auto* list = dynamic_cast<TBaseListBBase*>(this)) return ReadItemList(*list, ParentNode);
    if (auto* list = dynamic_cast<TBaseList*>(this)) return ReadOlderList(*list, ParentNode);
  }
  BeforeReadXMLNode();
  ChangeState(TDataState::dsReading, {});
  try {
    // a missing element reads as an empty one: its values keep their texts
    // (element form) or take their defaults (attribute form)
    const pugi::xml_node element =
        idx < 0 ? ParentNode.child(TUtf8Text(SaveNameOf(this, TNodeKind::nkNode)).c_str())
                : TDataIOUtils::ChildElementAt(ParentNode, idx);
    // by position: a child added while reading reads too
    for (int i = 0; i < ChildCount(); ++i) {
      TBaseData* child = ChildDatas().Items(i);
      if (child->XMLSave()) child->ReadFromXMLNode(element, -1);
    }
    KeepUnreadXML(element);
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
    if (auto* list = dynamic_cast<TBaseListBBase*>(this)) return SaveItemList(*list, Node);
    if (auto* list = dynamic_cast<TBaseList*>(this)) return SaveOlderList(*list, Node);
  }
  const TUtf8Text name(SaveNameOf(this, TNodeKind::nkNode));
  CheckElementName(name, this);
  pugi::xml_node element = Node.append_child(name.c_str());
  for (TBaseData* child : ChildDatas())
    if (child->XMLSave()) child->SaveToXMLNode(element);
  // what the last load found no child for goes back as it came
  WriteKeptXML(element);
  SaveToMyXMLNode(element);
}

// ------------------------------------------------------------ TValueData

void TValueData::SaveToXMLNode(pugi::xml_node Node) {
  if (!XMLSave()) return;
  const TValueTypeEnum type = VType().T();
  // a date is parsed once: without a getter its stored text is what
  // hasData looks at; a text that is no date is kept as it is (written
  // without "DT"), never dropped
  const bool plainDate = type == TValueTypeEnum::vtDate && !OnGetValue() && !OnGetValueRef();
  const TDateTime date = plainDate ? GetDT() : 0;
  const bool has = plainDate ? date >= 1 || !StoredText().isEmpty() : hasData();
  // An emptied value whose field has a default is written empty: left out,
  // it would read back as the default.
  if (!has && Default().isEmpty()) return;
  const TUtf8Text name(SaveNameOf(this, TNodeKind::nkValue));
  if (name.isEmpty()) return;  // a nameless value is never read either

  pugi::xml_node target;
  const char* attrName;
  if (isAttribute()) {
    target = Node;
    attrName = name.c_str();
  } else {
    target = ChildOrNew(Node, name.c_str());
    attrName = "Value";
  }
  if (!has) {
    SetAttr(target, attrName, "");
  } else {
    QString text = GetValue();
    if (type == TValueTypeEnum::vtFloat && HasSeparator(text))
      text = TMorvXMLUtils::DecSeparatorToXML(text);
    else if (type == TValueTypeEnum::vtMemo)
      text.replace(QStringLiteral("\r\n"), QStringLiteral(" #xD "));
    if (!text.isEmpty()) SetAttr(target, attrName, text);
    if (const TDateTime dt = plainDate ? date : GetDT(); type == TValueTypeEnum::vtDate && dt >= 1)
      SetAttr(target, "DT", DateTimeToXML(SerialToDateTime(dt)));
  }
  if (const TMatrixItem* ma = MaItem(); ma && ma->LookUpUnits(TWorldUnitSystem::wuSI).Count() > 1) {
    const TUnitData& unit = AUnit();
    if (!unit.SI_Unit.U.isEmpty()) SetAttr(target, "Unit", unit.SI_Unit.U);
    if (!unit.US_Unit.U.isEmpty()) SetAttr(target, "IUnit", unit.US_Unit.U);
  }
  if (type != TValueTypeEnum::vtNone) SetAttr(target, "Type", TypeName(type));
  if (const TValueInfo* info = FindSubInfo())
    for (const auto& [key, text] : *info) SetAttr(target, TUtf8Text(key).c_str(), text);
}

void TValueData::ReadFromXMLNode(pugi::xml_node ParentNode, int idx) {
  if (!XMLSave()) return;
  const QString saveName = SaveNameOf(this, TNodeKind::nkValue);
  pugi::xml_node source;
  pugi::xml_attribute attr;
  if (isAttribute()) {
    source = ParentNode;
    attr = ParentNode.attribute(TUtf8Text(saveName).c_str());
  } else {
    if (GetDataName().isEmpty()) return;
    if (saveName.size() == 5 && saveName.compare(QLatin1StringView("descr"), Qt::CaseInsensitive) == 0) {
      source = ParentNode.child("Descr");
      if (!source) source = ParentNode.child("DESCR");
    } else {
      source = ParentNode.child(TUtf8Text(saveName).c_str());
    }
    if (!source) return;  // not in the file: the value keeps its text
    attr = source.attribute("Value");
  }

  // A missing text is the default; a text written empty stays empty.
  const TValueTypeEnum type = VType().T();
  QString text = attr ? QString::fromUtf8(attr.value()) : Default();
  if (type == TValueTypeEnum::vtFloat && text.contains(u'.'))
    text = TMorvXMLUtils::XMLToDecSeparator(text);
  else if (type == TValueTypeEnum::vtMemo)
    text.replace(QStringLiteral(" #xD "), QStringLiteral("\r\n"));
  SetValue(text);

  if (type == TValueTypeEnum::vtDate) {
    const char* dt = source.attribute("DT").value();
    if (*dt) SetDT(DateTimeToSerial(XMLToDateTime(QString::fromUtf8(dt))));
  }
  if (TMatrixItem* ma = MaItem(); ma && ma->LookUpUnits(TWorldUnitSystem::wuSI).Count() > 1) {
    const char* unit = source.attribute("Unit").value();
    if (*unit) ma->SetFromLookUpUnits(TWorldUnitSystem::wuSI, QString::fromUtf8(unit), AUnit());
    const char* iunit = source.attribute("IUnit").value();
    if (*iunit) ma->SetFromLookUpUnits(TWorldUnitSystem::wuUS, QString::fromUtf8(iunit), AUnit());
  }
  if (!isAttribute()) {
    for (pugi::xml_attribute a = source.first_attribute(); a; a = a.next_attribute())
      if (!isReservedValueAttribute(a.name()))
        SubInfo().SetValue(QString::fromUtf8(a.name()), QString::fromUtf8(a.value()));
  }
}

}  // namespace morv
