#include "data/catalogue/EntryCache.h"

#include <QHash>
#include <QStringList>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/node/NameTable.h"
#include "data/node/ValueData.h"

namespace morv {

void TEntryCacheDeleter::operator()(TEntryCache* ACache) const { delete ACache; }

namespace {

const QString kEntrySaveName = QStringLiteral("SaveName");
const QString kEntryDataName = QStringLiteral("DataName");
const QString kEntryLevel = QStringLiteral("Level");
const QString kXMLInfo = QStringLiteral("XMLInfo");

bool isOtherDataLevel(const QString& ALevel) {
  return ALevel.compare(u"P", Qt::CaseInsensitive) == 0 ||
         ALevel.compare(u"ScopeT", Qt::CaseInsensitive) == 0 ||
         ALevel.compare(u"A", Qt::CaseInsensitive) == 0;
}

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
}

}  // namespace

TEntrySlot MakeEntrySlot(TMatrixItem* AItem) {
  TEntrySlot slot;
  slot.item = AItem;
  slot.dataName = AItem->S(kEntryDataName);
  slot.internedName = TNameTable::Intern(slot.dataName);
  slot.level = AItem->S(kEntryLevel);
  slot.linked = AItem->S(QStringLiteral("Linked"));
  if (isOtherDataLevel(slot.level)) {
    slot.kind = TEntrySlot::TKind::skOtherData;
    return slot;
  }
  if (AItem->SRef(QStringLiteral("DataIn")) == u"1" || slot.dataName.isEmpty() || slot.level == u"C") return slot;
  slot.realData = AItem->S(QStringLiteral("RealData"));
  if (slot.level == u"L")
    slot.kind = TEntrySlot::TKind::skList;
  else
    slot.kind = AItem->Items().isEmpty() ? TEntrySlot::TKind::skLeaf : TEntrySlot::TKind::skCompound;
  slot.isAttribute = AItem->InS(kXMLInfo, u'A');
  slot.noXMLSave = AItem->InS(kXMLInfo, u'N');
  slot.valueType =
      static_cast<std::uint8_t>(TValueType::FromName(AItem->S(QStringLiteral("DataType"))));
  slot.defaultText = TNameTable::Intern(AItem->SRef(QStringLiteral("Default")));
  slot.hasUnits = AItem->HasS(QStringLiteral("XUnit")) || AItem->HasS(QStringLiteral("EUnit")) ||
                  AItem->HasS(QStringLiteral("IUnit"));
  // the unit set-up fills the entry's own unit lists; it runs once here
  slot.units.XUnit = AItem->UnitValue(QStringLiteral("X"));
  AItem->SetUnit(TWorldUnitSystem::wuSI, slot.units.SI_Unit);
  AItem->SetUnit(TWorldUnitSystem::wuUS, slot.units.US_Unit);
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
  QHash<QString, int> uses;
  for (const TEntrySlot& slot : ASlots) {
    if (!makesNode(slot)) continue;
    ++uses[slot.dataName];
    if (slot.kind == TKind::skList && ListNameOf(slot.dataName) != slot.dataName) ++uses[ListNameOf(slot.dataName)];
  }
  for (TEntrySlot& slot : ASlots)
    slot.nameUnique = makesNode(slot) && uses.value(slot.dataName) == 1 &&
                      (slot.kind != TKind::skList || uses.value(ListNameOf(slot.dataName)) == 1);
}

}  // namespace

const TEntryCache& EntryCache(const TMatrixItem& AItem) { return CacheOf(AItem); }

std::shared_ptr<const std::vector<TEntrySlot>> EntrySlots(TMatrixItem& AItem) {
  if (const TEntryCache& cache = CacheOf(AItem); cache.slotList) return cache.slotList;
  auto slotList = std::make_shared<std::vector<TEntrySlot>>();
  slotList->reserve(static_cast<size_t>(AItem.Items().Count()));
  for (TMatrixItem* child : AItem.Items()) slotList->push_back(MakeEntrySlot(child));
  MarkUniqueNames(*slotList);
  // making the slotList may change entries (the unit set-up marks entries
  // with several units): the cache is taken as of now
  CacheOf(AItem).slotList = slotList;
  return slotList;
}

}  // namespace morv
