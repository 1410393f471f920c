// Writing the XML body of documents: the members of the node classes that
// write their elements, and the naming rules both directions share
// (data/DataXML.h). The read is in data/io/DataXMLRead.cpp.

#include "data/io/DataXML.h"
#include "data/io/DataXML_p.h"

#include <QByteArray>
#include <array>
#include <cstring>
#include <cstdint>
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

// The first child element named AName, appended when there is none.
pugi::xml_node ChildOrNew(pugi::xml_node ANode, const char* AName) {
  pugi::xml_node n = ANode.child(AName);
  return n ? n : ANode.append_child(AName);
}

// Whether a float text needs its separators converted: plain integers
// (most stored floats) do not.
bool HasSeparator(const QString& AText) {
  for (const QChar c : AText)
    if (!c.isDigit() && c != u'-' && c != u'+') return true;
  return false;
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

TNodeKind dataxml::KindOf(const TBaseData* AData) {
  if (AData->isValue()) return TNodeKind::nkValue;
  if (AData->isItemListNode()) return TNodeKind::nkItemList;
  if (AData->isOlderListNode()) return TNodeKind::nkOlderList;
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

const QByteArray& dataxml::InternedUtf8(const QString* AName) {
  struct TSlot {
    const QString* name = nullptr;
    QByteArray utf8;
  };
  constexpr std::size_t kSlots = 4096;
  static auto& table = *new std::array<TSlot, kSlots>;
  TSlot& slot = table[static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(AName) >> 3) * 0x9E3779B97F4A7C15ULL >> 52)];
  if (slot.name != AName) {
    slot.utf8 = AName->toUtf8();
    slot.name = AName;
  }
  return slot.utf8;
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

namespace {

// The "DT" of a date value whose text is AText, read as the value reads it
// (TValueData::GetDT); empty for none.
QString DateXMLText(const QString& AText) {
  QDateTime parsed;
  const TDateTime dt = !AText.trimmed().isEmpty() && TryStrToDateTime(AText, parsed) ? DateTimeToSerial(parsed) : 0;
  return dt >= 1 ? DateTimeToXML(SerialToDateTime(dt)) : QString();
}

// The "DT" of a date value whose text is AText, through the table of the
// save.
const QByteArray& DateOfText(TDateTexts& ADates, const QString& AText) {
  auto at = ADates.ofTexts.constFind(AText);
  if (at == ADates.ofTexts.cend()) at = ADates.ofTexts.insert(AText, DateXMLText(AText).toUtf8());
  return *at;
}

}  // namespace

// What the value writes into its parent's element: in attribute form its
// one attribute there (its save name and text), else its element named
// ASaveName with "Value", a date's "DT", the units, "Type" and the value's
// extra attributes. Nothing when the value writes nothing.
void dataxml::DescribeValue(TValueWrite& AWrite, TValueData& AValue, const TSaveName& ASaveName,
                            TDateTexts* ADates) {
  AWrite.Reset();
  if (!AValue.XMLSave()) return;
  const TValueTypeEnum type = AValue.VType().T();
  const auto place = [&] {
    if (AValue.isAttribute()) {
      AWrite.target = TValueWrite::vwParent;
    } else {
      AWrite.target = TValueWrite::vwElement;
      AWrite.element = QByteArray::fromRawData(ASaveName.c_str(), qsizetype(ASaveName.size()));
    }
  };
  const char* attrName = AValue.isAttribute() ? ASaveName.c_str() : "Value";
  // What is written, and whether, follows the stored text (or the linked
  // value's), never what a getter shows: a computed label may be empty
  // while the value holds an identity (a pass whose process entry is gone),
  // and a value shown by its getter alone has nothing of its own to write.
  // A text that is no date is kept as it is (written without "DT").
  if (std::size_t size = 0; const char* bytes = AValue.FileBytes(size)) {
    // a file's text nobody read since (text, number or flag, no link, no
    // units, no extra attributes): written as it was read
    if (ASaveName.isEmpty()) return;
    place();
    AWrite.Set(attrName, bytes, size);
    if (type != TValueTypeEnum::vtNone) AWrite.Set("Type", TypeName(type));
    return;
  }
  QString text = AValue.GetValue();
  const bool has = !text.isEmpty();
  // An emptied value whose field has a default is written empty: left out,
  // it would read back as the default.
  if (!has && AValue.Default().isEmpty() && !AValue.HasFieldDefault()) return;
  if (ASaveName.isEmpty()) return;  // a nameless value is never read either

  // attribute form: the one attribute on the parent's element
  place();
  if (!has) {
    AWrite.Set(attrName, "");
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
    AWrite.Set(attrName, text);
    if (type == TValueTypeEnum::vtDate && !fileDate && ADates) {
      // the date GetDT reads from the text, each text read once
      if (const QByteArray& xml = DateOfText(*ADates, text); !xml.isEmpty())
        AWrite.Set(TValueWrite::Bytes("DT"), xml);
    } else {
      if (type == TValueTypeEnum::vtDate && !fileDate) dt = AValue.GetDT();
      if (dt >= 1) AWrite.Set("DT", DateTimeToXML(SerialToDateTime(dt)));
    }
  }
  if (const TMatrixItem* ma = AValue.MaItem(); ma && ma->LookUpUnits(TWorldUnitSystem::wuSI).Count() > 1) {
    const TUnitData& unit = std::as_const(AValue).AUnit();
    if (!unit.SI_Unit.U.isEmpty()) AWrite.Set("Unit", unit.SI_Unit.U);
    if (!unit.US_Unit.U.isEmpty()) AWrite.Set("IUnit", unit.US_Unit.U);
  }
  if (type != TValueTypeEnum::vtNone) AWrite.Set("Type", TypeName(type));
  if (const TValueInfo* info = AValue.FindSubInfo())
    for (const auto& [key, extra] : *info) AWrite.Set(key.toUtf8(), extra.toUtf8());
}

// What a value still to be made writes from the file text its node keeps
// for it, as the value would once made ("Value", a date's "DT", the units,
// "Type"): always its element.
void dataxml::DescribePendingText(TValueWrite& AWrite, std::uintptr_t AWord,
                                  const TLazyChildSlots::TTextSlot& ASlot, TDateTexts* ADates) {
  AWrite.Reset();
  AWrite.target = TValueWrite::vwElement;
  AWrite.element = TValueWrite::Bytes(ASlot.element);
  std::size_t size = 0;
  const char* bytes = TValueData::TextWordBytes(AWord, size);
  const QString* box = bytes ? nullptr : TValueData::TextWordBox(AWord);
  bool any = true;
  if (bytes)
    AWrite.Set("Value", bytes, size);
  else if (box)
    AWrite.Set("Value", *box);
  else if (AWord == TValueData::kDefaultTextWord && ASlot.defaultUtf8)
    AWrite.Set("Value", ASlot.defaultUtf8);
  else if (AWord == TValueData::kEmptyTextWord)
    AWrite.Set("Value", "");
  else
    any = false;
  const auto type = static_cast<TValueTypeEnum>(ASlot.type);
  // a date's "DT" as the value made of the word writes it: the date its
  // text reads as in this locale; with a table, each text read once
  if (type == TValueTypeEnum::vtDate && any) {
    const QByteArray* dt = nullptr;
    QByteArray read;
    if (ADates && bytes) {
      const QByteArray key = QByteArray::fromRawData(bytes, qsizetype(size));
      auto at = ADates->ofBytes.constFind(key);
      if (at == ADates->ofBytes.cend())
        at = ADates->ofBytes.insert(QByteArray(bytes, qsizetype(size)),
                                    DateXMLText(TValueData::TextOfWord(AWord, type)).toUtf8());
      dt = &*at;
    } else if (ADates && box) {
      dt = &DateOfText(*ADates, *box);
    } else {
      read = DateXMLText(TValueData::TextOfWord(AWord, type)).toUtf8();
      dt = &read;
    }
    if (!dt->isEmpty()) AWrite.Set(TValueWrite::Bytes("DT"), *dt);
  }
  // the units of a new value, where the field's values write them
  if (ASlot.unitSI) AWrite.Set("Unit", ASlot.unitSI);
  if (ASlot.unitUS) AWrite.Set("IUnit", ASlot.unitUS);
  if (type != TValueTypeEnum::vtNone) AWrite.Set("Type", TypeName(type));
}

namespace {

// Applies AWrite to the tree: the attributes set one after the other on
// the parent's element AParent or on its child element of the name (the
// first one, made when there is none).
void ApplyToTree(const TValueWrite& AWrite, pugi::xml_node AParent) {
  if (AWrite.target == TValueWrite::vwNone) return;
  const pugi::xml_node target =
      AWrite.target == TValueWrite::vwParent ? AParent : ChildOrNew(AParent, AWrite.element.constData());
  for (const TValueWrite::TAttr& a : AWrite.attrs) SetAttr(target, a.name.constData(), a.value.constData());
}

}  // namespace

bool TDataIOUtils::IsItemList(const TBaseData* AData) {
  if (!AData || AData->isValue()) return false;
  return AData->isItemListNode();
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

// ------------------------------------------------------------ lists

namespace {

void SaveItemList(TBaseListBBase& AList, pugi::xml_node ANode) {
  if (!AList.XMLSave()) return;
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

}  // namespace

void TBaseData::WriteKeptXML(pugi::xml_node AElement) {
  if (const pugi::xml_node kept = KeptXml(false))
    for (pugi::xml_node e = kept.first_child(); e; e = e.next_sibling()) AElement.append_copy(e);
}

// ------------------------------------------------------------ TBaseData

void TBaseData::SaveToXMLNode(pugi::xml_node Node) {
  if (!isValue()) {
    if (isItemListNode()) return SaveItemList(*dynamic_cast<TBaseListBBase*>(this), Node);
    if (isOlderListNode()) return SaveOlderList(*dynamic_cast<TBaseList*>(this), Node);
  }
  const TSaveName name(this, TNodeKind::nkNode);
  CheckElementName(name, this);
  pugi::xml_node element = Node.append_child(name.c_str());
  // a value not made yet writes nothing; one made while the children
  // write (the value a link follows) is empty and writes nothing either
  // the file texts kept for values not made yet, each at its value's place
  TPendingTexts texts(*this);
  const std::vector<TBaseData*> children(MadeChildren().begin(), MadeChildren().end());
  TValueWrite write;
  const auto writeText = [&](const TLazyChildSlots::TTextSlot& ASlot, std::uintptr_t AWord) {
    DescribePendingText(write, AWord, ASlot);
    ApplyToTree(write, element);
  };
  for (TBaseData* child : children) {
    texts.Before(*child, writeText);
    if (child->XMLSave()) child->SaveToXMLNode(element);
  }
  texts.Rest(writeText);
  // what the last load found no child for goes back as it came
  WriteKeptXML(element);
  SaveToMyXMLNode(element);
}

// ------------------------------------------------------------ TValueData

void TValueData::SaveToXMLNode(pugi::xml_node Node) {
  if (!XMLSave()) return;
  const TSaveName name(this, TNodeKind::nkValue);
  TValueWrite write;
  DescribeValue(write, *this, name);
  ApplyToTree(write, Node);
}

}  // namespace morv
