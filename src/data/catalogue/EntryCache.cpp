#include "data/catalogue/EntryCache.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/NameTable.h"
#include "data/node/ValueData.h"
#include "framework/XMLUtils.h"

namespace morv {

void TEntryCacheDeleter::operator()(TEntryCache* ACache) const { delete ACache; }

namespace {

const QString kEntrySaveName = QStringLiteral("SaveName");
const QString kEntryDataName = QStringLiteral("DataName");
const QString kEntryLevel = QStringLiteral("Level");
const QString kXMLInfo = QStringLiteral("XMLInfo");
const QString kEntryDataType = QStringLiteral("DataType");
const QString kEntryDefault = QStringLiteral("Default");
const QString kEntryXUnit = QStringLiteral("XUnit");
const QString kEntryEUnit = QStringLiteral("EUnit");
const QString kEntryIUnit = QStringLiteral("IUnit");

bool isOtherDataLevel(const QString& ALevel) {
  // texts of another length never compare equal: most levels ("V", "D",
  // "L", none) are told apart by their length or a single compare
  if (ALevel.size() == 1)
    return ALevel.compare(u"P", Qt::CaseInsensitive) == 0 || ALevel.compare(u"A", Qt::CaseInsensitive) == 0;
  return ALevel.size() == 6 && ALevel.compare(u"ScopeT", Qt::CaseInsensitive) == 0;
}

// AText is the one character AChar.
bool isChar(const QString& AText, char16_t AChar) { return AText.size() == 1 && AText.front() == AChar; }

void FillSaveNames(const TMatrixItem& AItem, TEntryCache& ACache) {
  const QString& save = AItem.SRef(kEntrySaveName);
  ACache.hasSaveName = !save.isEmpty();
  if (!ACache.hasSaveName) return;
  const QStringList parts = save.split(u';');
  ACache.saveName = parts.first();
  ACache.listSaveName = parts.first() + QStringLiteral("List");
  for (const QString& part : parts)
    if (part.startsWith(QStringLiteral("L$"))) {
      ACache.listSaveName = part.mid(2);
      break;
    }
  ACache.saveNameUtf8 = ACache.saveName.toUtf8();
  ACache.listSaveNameUtf8 = ACache.listSaveName.toUtf8();
  ACache.saveNameInterned = TNameTable::Intern(ACache.saveName);
}

}  // namespace

TEntrySlot MakeEntrySlot(TMatrixItem* AItem) {
  TEntrySlot slot;
  slot.item = AItem;
  slot.dataName = AItem->S(kEntryDataName);
  slot.internedName = TNameTable::Intern(slot.dataName);
  slot.level = AItem->S(kEntryLevel);
  slot.linked = AItem->S(QStringLiteral("Linked"));
  if (!slot.linked.isEmpty()) slot.linkedInterned = TNameTable::Intern(slot.linked);
  if (isOtherDataLevel(slot.level)) {
    slot.kind = TEntrySlot::TKind::skOtherData;
    return slot;
  }
  if (isChar(AItem->SRef(QStringLiteral("DataIn")), u'1') || slot.dataName.isEmpty() || isChar(slot.level, u'C'))
    return slot;
  slot.realData = AItem->S(QStringLiteral("RealData"));
  if (isChar(slot.level, u'L'))
    slot.kind = TEntrySlot::TKind::skList;
  else
    slot.kind = AItem->Items().isEmpty() ? TEntrySlot::TKind::skLeaf : TEntrySlot::TKind::skCompound;
  const QString& xmlInfo = AItem->SRef(kXMLInfo);
  slot.isAttribute = xmlInfo.contains(u'A');
  slot.noXMLSave = xmlInfo.contains(u'N');
  slot.valueType = static_cast<std::uint8_t>(TValueType::FromName(AItem->SRef(kEntryDataType)));
  slot.defaultText = TNameTable::Intern(AItem->SRef(kEntryDefault));
  // the stored unit, cut before its first "|" (as UnitValue("X") does)
  const TMatrixValues& values = AItem->Values();
  const auto xUnit = values.constFind(kEntryXUnit);
  const auto siUnits = values.constFind(kEntryEUnit);
  const auto usUnits = values.constFind(kEntryIUnit);
  const auto none = values.constEnd();
  slot.hasUnits = xUnit != none || siUnits != none || usUnits != none;
  if (xUnit != none) {
    const qsizetype bar = xUnit->indexOf(u'|');
    slot.units.XUnit = bar < 0 ? *xUnit : xUnit->left(bar);
  }
  const QString siSource = siUnits != none ? *siUnits : QString();
  const QString usSource = usUnits != none ? *usUnits : QString();
  // the unit set-up fills the entry's own unit lists; it runs once here
  AItem->SetUnitFrom(TWorldUnitSystem::wuSI, siSource, slot.units.SI_Unit);
  AItem->SetUnitFrom(TWorldUnitSystem::wuUS, usSource, slot.units.US_Unit);
  slot.siFromEntry = AItem->LookUpUnits(TWorldUnitSystem::wuSI).Count() > 0;
  slot.usFromEntry = AItem->LookUpUnits(TWorldUnitSystem::wuUS).Count() > 0;
  if (slot.hasUnits) {
    auto units = std::make_shared<TUnitData>();
    units->XUnit = slot.units.XUnit;
    if (slot.siFromEntry) units->SI_Unit.Assign(slot.units.SI_Unit);
    if (slot.usFromEntry) units->US_Unit.Assign(slot.units.US_Unit);
    slot.newValueUnits = std::move(units);
  }
  return slot;
}

namespace {

TEntryCache& CacheOf(const TMatrixItem& AItem) {
  const std::uint64_t now = TMatrixItem::ChangeCount();
  if (!AItem.EntryCacheSlot || AItem.EntryCacheSlot->changeCount != now) {
    AItem.EntryCacheSlot.reset(new TEntryCache);
    FillSaveNames(AItem, *AItem.EntryCacheSlot);
    AItem.EntryCacheSlot->changeCount = now;
  }
  return *AItem.EntryCacheSlot;
}

// Marks the slots whose node no other slot of the list makes or looks for:
// the names a slot's node answers to are its data name and, for a list, the
// list's name.
void MarkUniqueNames(std::vector<TEntrySlot>& ASlots) {
  using TKind = TEntrySlot::TKind;
  const auto makesNode = [](const TEntrySlot& ASlot) {
    return ASlot.kind != TKind::skNone && ASlot.kind != TKind::skOtherData;
  };
  // the names by their name-table texts (one pointer for one name), one
  // per use, sorted
  std::vector<const QString*> uses;
  std::vector<const QString*> listNames(ASlots.size(), nullptr);
  uses.reserve(ASlots.size());
  for (size_t i = 0; i < ASlots.size(); ++i) {
    const TEntrySlot& slot = ASlots[i];
    if (!makesNode(slot)) continue;
    uses.push_back(slot.internedName);
    listNames[i] = slot.internedName;
    if (slot.kind != TKind::skList) continue;
    if (const QString listName = ListNameOf(slot.dataName); listName != slot.dataName) {
      listNames[i] = TNameTable::Intern(listName);
      uses.push_back(listNames[i]);
    }
  }
  std::sort(uses.begin(), uses.end(), std::less<>());
  const auto usedOnce = [&](const QString* AName) {
    const auto [from, to] = std::equal_range(uses.begin(), uses.end(), AName, std::less<>());
    return to - from == 1;
  };
  for (size_t i = 0; i < ASlots.size(); ++i) {
    TEntrySlot& slot = ASlots[i];
    slot.nameUnique = makesNode(slot) && usedOnce(slot.internedName) &&
                      (slot.kind != TKind::skList || usedOnce(listNames[i]));
  }
}

}  // namespace

const TEntryCache& EntryCache(const TMatrixItem& AItem) { return CacheOf(AItem); }

TEntryCache& EntryCacheForFactory(const TMatrixItem& AItem) { return CacheOf(AItem); }

std::shared_ptr<const std::vector<TEntrySlot>> EntrySlots(TMatrixItem& AItem) {
  if (const TEntryCache& cache = CacheOf(AItem); cache.slotList) return cache.slotList;
  auto slotList = std::make_shared<std::vector<TEntrySlot>>();
  slotList->reserve(static_cast<size_t>(AItem.Items().Count()));
  for (TMatrixItem* child : AItem.Items()) slotList->push_back(MakeEntrySlot(child));
  MarkUniqueNames(*slotList);
  // the cache is asked again: it is the one current now, should making the
  // slots have changed an entry
  CacheOf(AItem).slotList = slotList;
  return slotList;
}

TMatrixItem* EntryFields(TMatrixItem& AItem) {
  if (const TEntryCache& cache = CacheOf(AItem); cache.fieldsKnown) return cache.fields;
  TMatrixItem* fields = &AItem;
  if (AItem.Items().isEmpty() && AItem.SRef(QStringLiteral("Level")) == u"L")
    if (TMatrixItem* named = TMatrixUtils::GetMatrixFromName(AItem.SRef(QStringLiteral("MatrixName")));
        named && named != &AItem)
      fields = named;
  TEntryCache& cache = CacheOf(AItem);
  cache.fields = fields;
  cache.fieldsKnown = true;
  return fields;
}

std::shared_ptr<const TLazyEntrySlots> EntryLazySlots(TMatrixItem& AItem) {
  const std::shared_ptr<const std::vector<TEntrySlot>> slotList = EntrySlots(AItem);
  TEntryCache& cache = CacheOf(AItem);
  if (!cache.lazySlots || &cache.lazySlots->Slots() != slotList.get())
    cache.lazySlots = std::make_shared<const TLazyEntrySlots>(slotList);
  return cache.lazySlots;
}

// ------------------------------------------------------------ TLazyEntrySlots

namespace {
// The first place of a name-table text in a table of ACapacity (a power
// of two) places.
size_t NameSlot(const QString* AName, size_t ACapacity) {
  return static_cast<size_t>((reinterpret_cast<std::uintptr_t>(AName) >> 3) * 0x9E3779B97F4A7C15ULL >> 32) &
         (ACapacity - 1);
}

// The element index of a load hashes its elements' names the same way.
std::uint32_t LazySlotNameHash(const char* AName) { return XmlNameHash(AName); }

// A value of a field with a default waits too when the node can keep and
// write its text without it: a text, number or flag without units, whose
// default a writer writes as it stands (no line break), or, never saved,
// answers as it stands (TTextSlot without element).
bool DefaultWaits(const TEntrySlot& ASlot) {
  const auto type = static_cast<TValueTypeEnum>(ASlot.valueType);
  return !ASlot.hasUnits &&
         (type == TValueTypeEnum::vtString || type == TValueTypeEnum::vtInteger || type == TValueTypeEnum::vtBool) &&
         !ASlot.defaultText->contains(u'\r') && ASlot.item->LookUpUnits(TWorldUnitSystem::wuSI).Count() <= 1;
}

// A field whose values write their units (several SI units) may leave a
// value unmade with its file text when the units a file names are those of
// a new value: reading the unit text of a new value's unit (the last unit
// of that text in the field's list is taken) must give the same records.
bool WritesNewUnits(const TEntrySlot& ASlot) {
  if (!ASlot.newValueUnits) return false;
  for (const TWorldUnitSystem system : {TWorldUnitSystem::wuSI, TWorldUnitSystem::wuUS}) {
    const TOneUnitData& own =
        system == TWorldUnitSystem::wuSI ? ASlot.newValueUnits->SI_Unit : ASlot.newValueUnits->US_Unit;
    const TOneUnitData* read = nullptr;
    for (const TOneUnitData& u : ASlot.item->LookUpUnits(system))
      if (u.U == own.U) read = &u;
    if (read && !(*read == own)) return false;
  }
  return true;
}
}  // namespace

TLazyEntrySlots::TLazyEntrySlots(std::shared_ptr<const std::vector<TEntrySlot>> ASlots) : FSlots(std::move(ASlots)) {
  using TKind = TEntrySlot::TKind;
  const size_t n = FSlots->size();
  FPlain.assign((n + 63) / 64, 0);
  FSaveNames.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const TEntrySlot& slot = (*FSlots)[i];
    if (slot.kind == TKind::skNone || slot.kind == TKind::skOtherData) continue;
    FByName.emplace_back(slot.internedName, static_cast<int>(i));
    if (slot.kind == TKind::skList) {
      const QString listName = ListNameOf(slot.dataName);
      if (listName != slot.dataName) FByName.emplace_back(TNameTable::Intern(listName), static_cast<int>(i));
    }
    if (slot.kind != TKind::skLeaf || !slot.nameUnique || slot.isAttribute) continue;
    // a link is followed by the value made: only a value never saved, which
    // a writer never asks, waits with it (the node makes it for whoever
    // asks its text, TTextSlot without element)
    if (!slot.linked.isEmpty() && (!slot.noXMLSave || !slot.defaultText->isEmpty())) continue;
    if (!slot.defaultText->isEmpty() && !DefaultWaits(slot)) continue;
    const TEntryCache& cache = CacheOf(*slot.item);
    const QByteArray save = cache.hasSaveName ? cache.saveNameUtf8 : slot.dataName.toUtf8();
    // a description reads "Descr" or "DESCR": made at once
    if (save.isEmpty() || save.compare("descr", Qt::CaseInsensitive) == 0) continue;
    FPlain[i / 64] |= std::uint64_t{1} << (i % 64);
    // a value never saved reads no element: the element of its name stays
    // with the node, kept as one no child reads
    if (slot.noXMLSave) continue;
    FSaveNames[i] = save;
    FBySaveName.push_back({LazySlotNameHash(save.constData()), static_cast<int>(i), nullptr});
  }
  // two plain values reading one element are both made at once
  for (size_t i = 0; i < n; ++i)
    for (size_t k = i + 1; k < n && !FSaveNames[i].isEmpty(); ++k)
      if (FSaveNames[k] == FSaveNames[i]) {
        for (const size_t s : {i, k}) FPlain[s / 64] &= ~(std::uint64_t{1} << (s % 64));
      }
  // a plain text, number, flag or memo value that is saved and has no
  // units writes its file text as it was read: it may stay unmade with it;
  // so may a number with a fraction whose units it never writes (one SI
  // unit at most), for the texts that need no separator changed (the
  // load asks, MakePendingOfElement)
  FTextSlots.resize(n);
  FHolding.assign(FPlain.size(), 0);
  FDefaultsUtf8.resize(n);
  FUnitsUtf8.resize(2 * n);
  for (size_t i = 0; i < n; ++i) {
    const TEntrySlot& slot = (*FSlots)[i];
    if (!((FPlain[i / 64] >> (i % 64)) & 1U)) continue;
    if (slot.noXMLSave) {
      // never saved: what it holds unmade is its default, or the value its
      // link follows (then it is made for whoever asks); neither is written
      if (slot.defaultText->isEmpty() && slot.linked.isEmpty()) continue;
      FTextSlots[i].type = slot.valueType;
      if (!slot.defaultText->isEmpty()) FTextSlots[i].defaultText = slot.defaultText;
      FHolding[i / 64] |= std::uint64_t{1} << (i % 64);
      continue;
    }
    const auto type = static_cast<TValueTypeEnum>(slot.valueType);
    // a number with a fraction or a date without default; a date keeps the
    // text the locale writes (the load asks, MakePendingOfElement)
    const bool noDefault = slot.defaultText->isEmpty();
    const bool isFloat = type == TValueTypeEnum::vtFloat && noDefault;
    const bool isDate = type == TValueTypeEnum::vtDate && noDefault;
    const bool writesUnits = slot.item->LookUpUnits(TWorldUnitSystem::wuSI).Count() > 1;
    if ((type != TValueTypeEnum::vtString && type != TValueTypeEnum::vtInteger && type != TValueTypeEnum::vtBool &&
         type != TValueTypeEnum::vtMemo && !isFloat && !isDate) ||
        ((slot.hasUnits || writesUnits) && !noDefault) || (writesUnits && !WritesNewUnits(slot)))
      continue;
    const TEntryCache& cache = CacheOf(*slot.item);
    FTextSlots[i] = {FSaveNames[i].constData(), cache.hasSaveName ? cache.saveNameInterned : slot.internedName,
                     slot.valueType};
    FTextSlots[i].hasUnits = slot.hasUnits || writesUnits;
    if (writesUnits) {
      // what a new value of the field writes, and the only unit texts of a
      // file that leave its records as they are
      FTextSlots[i].writesUnits = true;
      FUnitsUtf8[2 * i] = slot.newValueUnits->SI_Unit.U.toUtf8();
      FUnitsUtf8[2 * i + 1] = slot.newValueUnits->US_Unit.U.toUtf8();
      if (!FUnitsUtf8[2 * i].isEmpty()) FTextSlots[i].unitSI = FUnitsUtf8[2 * i].constData();
      if (!FUnitsUtf8[2 * i + 1].isEmpty()) FTextSlots[i].unitUS = FUnitsUtf8[2 * i + 1].constData();
    }
    if (!slot.defaultText->isEmpty()) {
      FDefaultsUtf8[i] = slot.defaultText->toUtf8();
      FTextSlots[i].defaultText = slot.defaultText;
      FTextSlots[i].defaultUtf8 = FDefaultsUtf8[i].constData();
      FHasDefaults = true;
    }
  }
  // the answers of TextSlot, one load each (asked for every value a load
  // or a writer meets still to be made)
  FTextSlotOf.assign(n, nullptr);
  for (size_t i = 0; i < n; ++i)
    if (FTextSlots[i].element || (FHolding[i / 64] >> (i % 64)) & 1U) FTextSlotOf[i] = &FTextSlots[i];
  std::erase_if(FBySaveName, [&](const TSaveNameSlot& e) {
    return !((FPlain[static_cast<size_t>(e.slot) / 64] >> (e.slot % 64)) & 1U);
  });
  // a table twice the names' count at least: a load asks it for every
  // element of every node's element
  std::vector<TSaveNameSlot> named;
  named.swap(FBySaveName);
  size_t cap = 8;
  while (cap < 2 * named.size()) cap <<= 1;
  FBySaveName.assign(cap, {});
  for (TSaveNameSlot e : named) {
    size_t at = e.hash & (cap - 1);
    while (FBySaveName[at].slot >= 0) at = (at + 1) & (cap - 1);
    e.name = FSaveNames[static_cast<size_t>(e.slot)].constData();
    FBySaveName[at] = e;
  }
  // the first slot of a name answers, as the first child of a name does;
  // open addressing over the name's address (a load and every sort of a
  // node's children ask it for each child)
  std::vector<std::pair<const QString*, int>> byName;
  byName.swap(FByName);
  size_t nameCap = 8;
  while (nameCap < 2 * byName.size()) nameCap <<= 1;
  FByName.assign(nameCap, {nullptr, -1});
  for (const auto& e : byName) {
    size_t at = NameSlot(e.first, nameCap);
    while (FByName[at].first && FByName[at].first != e.first) at = (at + 1) & (nameCap - 1);
    if (!FByName[at].first) FByName[at] = e;
  }
}

const QString* TLazyEntrySlots::SlotName(int ASlot) const { return (*FSlots)[static_cast<size_t>(ASlot)].internedName; }

int TLazyEntrySlots::SlotOfName(const QString* AName) const {
  if (!AName) return -1;
  const size_t mask = FByName.size() - 1;
  for (size_t at = NameSlot(AName, FByName.size());; at = (at + 1) & mask) {
    const auto& [name, slot] = FByName[at];
    if (name == AName) return slot;
    if (!name) return -1;
  }
}

int TLazyEntrySlots::SlotOfElement(const char* AName) const { return SlotOfElementHash(AName, LazySlotNameHash(AName)); }

int TLazyEntrySlots::SlotOfElementHash(const char* AName, std::uint32_t AHash) const {
  const size_t mask = FBySaveName.size() - 1;
  for (size_t at = AHash & mask;; at = (at + 1) & mask) {
    const TSaveNameSlot& e = FBySaveName[at];
    if (e.slot < 0) return -1;
    if (e.hash == AHash && SameXmlName(e.name, AName, AHash)) return e.slot;
  }
}

const TLazyChildSlots::TTextSlot* TLazyEntrySlots::TextSlot(int ASlot) const {
  return FTextSlotOf[static_cast<size_t>(ASlot)];
}

TBaseData* TLazyEntrySlots::MakeSlot(TBaseData* AParent, int ASlot) const {
  TDataCreater creater;
  return creater.MakeSlotChild(AParent, (*FSlots)[static_cast<size_t>(ASlot)]);
}

}  // namespace morv
