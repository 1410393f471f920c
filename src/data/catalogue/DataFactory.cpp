#include "data/catalogue/DataFactory.h"

#include "data/Hooks.h"

#include <QSet>
#include <array>
#include <atomic>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "data/node/BaseItem.h"
#include "data/catalogue/DataVersion.h"
#include "data/catalogue/EntryCache.h"
#include "data/node/ItemList.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/ValueData.h"

namespace morv {

namespace {

const QString kFactoryMatrixName = QStringLiteral("MatrixName");
const QString kLevel = QStringLiteral("Level");

// Deeper nesting than this while populating means that a catalogue entry
// includes itself (through the matrix it names); it would never end.
constexpr int kMaxPopulateDepth = 64;

}  // namespace

QString ListNameOf(const QString& AName) {
  return AName.endsWith(QLatin1String("List")) ? AName : AName + QStringLiteral("List");
}

// ------------------------------------------------------------ TMorvDataFactory

void TMorvDataFactory::Register(const QString& ADataName, const QString& AMatrixName, TDataClass AClass) {
  const QString key = ADataName + AMatrixName;
  if (FDataClassList.contains(key)) throw EDuplicateKey(key);
  FDataClassList.insert(key, std::move(AClass));
  ++FGeneration;
}

void TMorvDataFactory::Register(const QString& ADataName, TDataClass AClass) {
  Register(ADataName, QString(), std::move(AClass));
}

bool TMorvDataFactory::GetClass(const QString& AName, const QString& AMatrixName,
                                const TDataClass*& AClass) const {
  auto it = FDataClassList.constFind(AName + AMatrixName);
  if (it == FDataClassList.constEnd()) it = FDataClassList.constFind(AName);
  if (it == FDataClassList.constEnd()) return false;
  AClass = &it.value();
  return true;
}

std::unique_ptr<TBaseData> TMorvDataFactory::CreateDataB(const QString& AName, bool isList) {
  static const QHash<QString, QString> matrices = {
      {QStringLiteral("WPSFileData"), QStringLiteral("WPSFileData")},
      {QStringLiteral("WPSData"), QStringLiteral("WPSData")},
      {QStringLiteral("Lage"), QStringLiteral("WPSLage")},
      {QStringLiteral("WPQRFile"), QStringLiteral("WPQR2File")},
      {QStringLiteral("WPQRData"), QStringLiteral("WPQR2Data")},
  };
  return CreateDataMI(AName, matrices.value(AName), isList);
}

std::unique_ptr<TBaseData> TMorvDataFactory::CreateDataMI(const QString& AName, const QString& AMatrixName,
                                                          bool isList) {
  return CreateDataMI(AName, TMatrixUtils::GetMatrixFromName(AMatrixName), isList);
}

std::unique_ptr<TBaseData> TMorvDataFactory::CreateDataMI(const QString& AName, TMatrixItem* AMatrixItem,
                                                          bool isList) {
  std::unique_ptr<TBaseData> node(Make(AName, AMatrixItem, isList));
  if (node) node->AfterFactoryCreate();
  return node;
}

TBaseData* TMorvDataFactory::CreateDataMI(const QString& AName, const QString& AMatrixName,
                                          TBaseData* AParent, bool isList) {
  return CreateDataMI(AName, TMatrixUtils::GetMatrixFromName(AMatrixName), AParent, isList);
}

TBaseData* TMorvDataFactory::CreateDataMI(const QString& AName, TMatrixItem* AMatrixItem, TBaseData* AParent,
                                          bool isList) {
  if (!AParent) return CreateDataMI(AName, AMatrixItem, isList).release();
  TBaseData* node = Make(AName, AMatrixItem, isList);
  if (!node) return nullptr;
  // the parent owns it from here on, also when the next step fails
  AParent->AddToChildDatas(node);
  node->AfterFactoryCreate();
  return node;
}

bool TMorvDataFactory::Answer(const QString& AName, TMatrixItem* AMatrixItem, bool isList,
                              TFactoryAnswer& AAnswer) const {
  const QString matrixName = AMatrixItem ? AMatrixItem->S(kFactoryMatrixName) : QString();
  const TDataClass* cls = nullptr;
  if (!GetClass(AName, matrixName, cls)) return false;
  AAnswer.isList = isList;
  if (isList) {
    const QString listName = ListNameOf(AName);
    const TDataClass* listClass = nullptr;
    AAnswer.nodeClass = GetClass(listName, matrixName, listClass) ? listClass : nullptr;
    AAnswer.nodeName = TNameTable::Intern(listName);
    AAnswer.workItem = AMatrixItem;
    return true;
  }
  AAnswer.nodeClass = cls;
  AAnswer.nodeName = TNameTable::Intern(AName);
  AAnswer.workItem = TMatrixUtils::GetWorkMaItemA(AMatrixItem);
  return true;
}

namespace {

// Whether AText's characters live in a block of the heap that a copy keeps
// alive and unchanged (not a literal or raw data of someone else's).
bool HasTextBlock(const QString& AText) {
  return const_cast<QString::DataPointer&>(AText.data_ptr()).d_ptr() != nullptr;
}

}  // namespace

const TFactoryAnswer* TMorvDataFactory::KeptAnswer(const QString& AName, TMatrixItem& AMatrixItem,
                                                   bool isList) const {
  // the answer kept on the entry, else one found now and kept there (the
  // entry's cache is made anew once any entry changed)
  std::vector<TFactoryAnswer>& answers = EntryCacheForFactory(AMatrixItem).factoryAnswers;
  const auto current = [&](const TFactoryAnswer& a) {
    return a.factory == this && a.generation == FGeneration && a.isList == isList;
  };
  // Most callers ask with a copy of the text they asked with before (the
  // entry's data name, a slot's name): the same characters, no look-up.
  const bool pinnable = HasTextBlock(AName);
  if (pinnable && !AName.isEmpty())
    for (const TFactoryAnswer& a : answers)
      if (current(a) && a.asked.constData() == AName.constData() && a.asked.size() == AName.size()) return &a;
  const QString* name = TNameTable::Intern(AName);
  for (TFactoryAnswer& a : answers)
    if (current(a) && a.name == name) {
      if (pinnable) a.asked = AName;
      return &a;
    }
  TFactoryAnswer answer;
  answer.registered = Answer(AName, &AMatrixItem, isList, answer);
  answer.factory = this;
  answer.generation = FGeneration;
  answer.name = name;
  answer.isList = isList;
  if (pinnable) answer.asked = AName;
  // the look-up may have made the entry's cache anew
  std::vector<TFactoryAnswer>& kept = EntryCacheForFactory(AMatrixItem).factoryAnswers;
  std::erase_if(kept, [&](const TFactoryAnswer& a) { return a.factory == this && a.generation != FGeneration; });
  kept.push_back(std::move(answer));
  return &kept.back();
}

TBaseData* TMorvDataFactory::Make(const QString& AName, TMatrixItem* AMatrixItem, bool isList) const {
  TFactoryAnswer answer;
  const TFactoryAnswer* a = &answer;
  if (AMatrixItem) {
    a = KeptAnswer(AName, *AMatrixItem, isList);
    if (!a->registered) return nullptr;
  } else if (!Answer(AName, AMatrixItem, isList, answer)) {
    return nullptr;
  }
  return MakeOf(*a, AMatrixItem);
}

TBaseData* TMorvDataFactory::MakeOf(const TFactoryAnswer& AAnswer, TMatrixItem* AMatrixItem) {
  // taken before the class runs: a constructor that changes a catalogue
  // entry makes the entry's cache, and the kept answer, anew
  const TDataClass* const nodeClass = AAnswer.nodeClass;
  const QString* const nodeName = AAnswer.nodeName;
  TMatrixItem* const workItem = AAnswer.workItem;
  if (AAnswer.isList) {
    TBaseData* list = nodeClass ? nodeClass->Create() : new TItemList();
    list->SetInternedNodeName(nodeName);
    list->SetMaItem(workItem);
    return list;
  }
  TBaseData* node = nodeClass->Create();
  node->SetInternedNodeName(nodeName);
  node->SetMaItem(workItem);
  // the shared matrix root has no save name of its own: the node keeps the
  // entry that named it
  if (AMatrixItem != workItem) node->SetDeclaringMaItem(AMatrixItem);
  return node;
}

TBaseData* TMorvDataFactory::CreateKnown(const TFactoryAnswer& AAnswer, TMatrixItem* AMatrixItem, TBaseData* AParent) {
  Q_ASSERT(AAnswer.registered && AAnswer.factory == this && AAnswer.generation == FGeneration);
  TBaseData* node = MakeOf(AAnswer, AMatrixItem);
  if (!AParent) {
    std::unique_ptr<TBaseData> owned(node);
    node->AfterFactoryCreate();
    return owned.release();
  }
  // the parent owns it from here on, also when the next step fails
  AParent->AddToChildDatas(node);
  node->AfterFactoryCreate();
  return node;
}

TValueData* TMorvDataFactory::CreateValue(const QString& AName, TBaseData* AParentData) {
  const TDataClass* cls = nullptr;
  if (!GetClass(QStringLiteral("Value"), QString(), cls) || !cls->CreateWith) return nullptr;
  TBaseData* node = cls->CreateWith(AParentData, AName);
  if (TValueData* value = node->AsValue()) return value;
  delete node;  // a registration that makes no value: it leaves its parent again
  return nullptr;
}

void TMorvDataFactory::Clear() {
  FDataClassList.clear();
  ++FGeneration;
}

namespace detail {
// Constant-initialised: every node a load makes asks it, without the guard
// of a local static.
constinit TMorvDataFactory g_factory;
}  // namespace detail

void registerDataFactoryClasses() {
  TMorvDataFactory& factory = DataFactory();
  if (!factory.isRegistered(QStringLiteral("Value"))) factory.Register<TValueData>(QStringLiteral("Value"));
  // the lists make their items and values through the factory
  DataHooks().CreateNode = [](const QString& AName, TMatrixItem* AMaItem) {
    return DataFactory().CreateDataMI(AName, AMaItem, nullptr, false);
  };
  DataHooks().CreateValues = [](TBaseData* AData) { CreateValues(AData); };
}

// ------------------------------------------------------------ TDataCreater

namespace {

struct TCreaterRegistry {
  QHash<QString, TDataCreater::TValueClass> valueClasses;  // parent XML name + "/" + node name
  QHash<QString, bool> valueClassNames;  // their node names (a QSet is not constant-initialised)
  std::uint64_t generation = 1;                           // counts changes of valueClasses
  bool valuesOnFirstUse = true;
  std::vector<std::pair<TDataCreater::TClassTest, QString>> valueMatrices;
  std::atomic<std::uint64_t> matrixGeneration{1};  // counts changes of valueMatrices
};

// Constant-initialised and inline: a load asks it several times for every
// node it makes, without the guard of a local static.
constinit TCreaterRegistry g_registry;
[[gnu::always_inline]] inline TCreaterRegistry& Registry() { return g_registry; }

bool isList(const TBaseData* AData) { return AData->isItemListNode(); }
bool isItem(const TBaseData* AData) { return AData->isItemNode(); }

}  // namespace

void TDataCreater::RegisterValueClass(const QString& AParentXMLName, const QString& ANodeName,
                                      TValueClass AClass) {
  Registry().valueClasses.insert(AParentXMLName + u'/' + ANodeName, std::move(AClass));
  Registry().valueClassNames.insert(ANodeName, true);
  ++Registry().generation;
}

void TDataCreater::SetValuesOnFirstUse(bool AOn) { Registry().valuesOnFirstUse = AOn; }

bool TDataCreater::ValuesOnFirstUse() { return Registry().valuesOnFirstUse; }

void TDataCreater::RegisterValueMatrix(TClassTest AIsClass, const QString& AMatrixName) {
  Registry().valueMatrices.emplace_back(std::move(AIsClass), AMatrixName);
  ++Registry().matrixGeneration;
}

void TDataCreater::ClearRegistrations() {
  Registry().valueClasses.clear();
  Registry().valueClassNames.clear();
  ++Registry().generation;
  Registry().valueMatrices.clear();
  ++Registry().matrixGeneration;
}

void TDataCreater::Execute(TBaseData* AData, const TMatrixItems& AMatrixItems) {
  TDataCreater creater;
  creater.CreateDataValues(AData, AMatrixItems);
}

// How the value loader makes the node of one slot of a fill plan (below).
struct TSlotMaking {
  std::uint32_t slot = 0;
  // the node is made as prepared (MakeKnown): a plain value, or a list or
  // compound node of the factory's answer
  bool known = false;
  TFactoryAnswer answer;
};

// What filling a new node of one entry takes, worked out once per entry
// and kept per thread: a register fills tens of thousands of nodes from a
// few dozen entries.
struct TFillPlan {
  // the template of the entry's children, kept alive while they are made
  std::shared_ptr<const std::vector<TEntrySlot>> slotList;
  std::shared_ptr<const TLazyEntrySlots> lazy;
  // the same template as the node keeps it: handed over without making a
  // converted copy per node filled
  std::shared_ptr<const TLazyChildSlots> lazyForNode;
  const std::vector<std::uint64_t>* deferred = nullptr;
  std::vector<TSlotMaking> madeAtOnce;  // the slots not left to first use
  int deferredCount = 0;                // the slots left to first use
  bool lazyDefaults = false;            // the lazy template has defaults
  int children = 0;
  int values = 0;
};

namespace {

// A plan is kept while no catalogue entry, no domain value class, no class
// of the factory and not the first-use switch changed since it was made.
struct TKeptPlan {
  const TMatrixItem* owner = nullptr;
  bool itemList = false;  // for an item list: no values left to first use
  bool onFirstUse = false;
  std::uint64_t changeCount = 0;
  std::uint64_t generation = 0;
  std::uint64_t factoryGeneration = 0;
  std::shared_ptr<const TFillPlan> plan;
};

// How the node of ASlot is made in a node that had no child: a plain value
// unless a domain registered a class for its name, a list or compound node
// by the factory's answer for its entry. Taken once per plan, so that
// making the node asks neither the domains' registry nor the entry's kept
// answers.
TSlotMaking PrepareMaking(std::uint32_t AIndex, const TEntrySlot& ASlot, const TCreaterRegistry& ARegistry) {
  using TKind = TEntrySlot::TKind;
  TSlotMaking making;
  making.slot = AIndex;
  if (!ASlot.nameUnique || !ASlot.item) return making;  // completes what a node of its name holds
  if (ASlot.kind != TKind::skLeaf && ASlot.kind != TKind::skList && ASlot.kind != TKind::skCompound) return making;
  if (!ARegistry.valueClasses.isEmpty() && ARegistry.valueClassNames.contains(ASlot.dataName)) return making;
  if (ASlot.kind != TKind::skLeaf) {
    const TFactoryAnswer* answer = DataFactory().KnownAnswer(ASlot.dataName, *ASlot.item, ASlot.kind == TKind::skList);
    if (!answer) return making;
    making.answer = *answer;
    making.answer.asked = QString();
  }
  making.known = true;
  return making;
}

// The plans dropped while fills run on this thread: a fill uses its plan
// without holding it (a count held and let go for every node filled is two
// locked instructions), so that a plan the fills of its children push out
// of the kept ones lives until the outermost fill ends.
thread_local std::vector<std::shared_ptr<const TFillPlan>> t_droppedPlans;
// The nesting of the fills running on this thread (a nesting belongs to one
// call stack, and nodes may be made on any thread) and whether
// t_droppedPlans holds a plan, in plain thread-local words: every fill
// counts itself, and reaching t_droppedPlans goes through its thread's
// first-use test.
constinit thread_local int t_fillsRunning = 0;
constinit thread_local bool t_plansDropped = false;

// One fill running: counted, so that a catalogue that includes itself ends
// in an error instead of a stack overflow; the outermost lets go of the
// plans dropped meanwhile.
class TFillScope {
 public:
  TFillScope() {
    if (++t_fillsRunning > kMaxPopulateDepth) {
      --t_fillsRunning;
      throw EDataError(QStringLiteral("The field catalogue nests too deeply: an entry includes itself"));
    }
  }
  ~TFillScope() {
    if (--t_fillsRunning == 0 && t_plansDropped) {
      t_droppedPlans.clear();
      t_plansDropped = false;
    }
  }
  TFillScope(const TFillScope&) = delete;
  TFillScope& operator=(const TFillScope&) = delete;
};

// Lets go of a plan: at once outside a fill, else when the outermost fill
// ends.
void DropPlan(std::shared_ptr<const TFillPlan>& APlan) {
  if (!APlan) return;
  if (t_fillsRunning > 0) {
    t_droppedPlans.push_back(std::move(APlan));
    t_plansDropped = true;
  }
  APlan.reset();
}
void DropPlan(TKeptPlan& AKept) { DropPlan(AKept.plan); }

// The plan of AOwner, valid until the outermost fill of this thread ends
// (TFillScope).
const std::shared_ptr<const TFillPlan>& FillPlan(TMatrixItem& AOwner, bool AItemList) {
  const TCreaterRegistry& registry = Registry();
  const std::uint64_t factoryGeneration = DataFactory().Generation();
  // Room for the entries of the largest document (a WPQR fills over a
  // hundred: nine tests of three catalogues each, the record, the WPS) in
  // pairs, the last made first, spread by a multiplicative hash: entries
  // lie in the heap at even distances, which a plain modulo folds onto a
  // few places.
  constexpr unsigned kPairBits = 7;
  thread_local std::array<TKeptPlan, size_t{2} << kPairBits> kept;
  // Where the addresses put three entries a document fills by turns into
  // one pair, the plan dropped last is found here: without it each of them
  // made its plan anew for every node, depending on where the heap put them.
  thread_local std::unordered_map<std::uintptr_t, TKeptPlan> dropped;
  // by the entry's address and whether it fills an item list (the lowest bit)
  const auto keyOf = [](const TMatrixItem* AItem, bool AList) {
    return reinterpret_cast<std::uintptr_t>(AItem) | static_cast<std::uintptr_t>(AList);
  };
  // the plan of the pair's older entry goes there while it is current
  const auto dropOlder = [&](TKeptPlan* APair) {
    if (APair[1].plan && APair[1].changeCount == TMatrixItem::ChangeCount()) {
      TKeptPlan& place = dropped[keyOf(APair[1].owner, APair[1].itemList)];
      DropPlan(place);
      place = std::move(APair[1]);
    }
    DropPlan(APair[1]);
  };
  const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&AOwner));
  TKeptPlan* pair = &kept[((address * 0x9E3779B97F4A7C15ULL) >> (64 - kPairBits)) * 2];
  const auto current = [&](const TKeptPlan& AKept) {
    return AKept.owner == &AOwner && AKept.itemList == AItemList && AKept.changeCount == TMatrixItem::ChangeCount() &&
           AKept.generation == registry.generation && AKept.onFirstUse == registry.valuesOnFirstUse &&
           AKept.factoryGeneration == factoryGeneration;
  };
  for (int i = 0; i < 2; ++i)
    if (current(pair[i])) return pair[i].plan;
  // keeps the plans of the entries as they are now, no older ones
  if (!dropped.empty() && dropped.begin()->second.changeCount != TMatrixItem::ChangeCount()) {
    for (auto& [key, old] : dropped) DropPlan(old);
    dropped.clear();
  }
  if (const auto it = dropped.find(keyOf(&AOwner, AItemList)); it != dropped.end() && current(it->second)) {
    TKeptPlan found = std::move(it->second);
    dropped.erase(it);
    dropOlder(pair);
    pair[1] = std::move(pair[0]);
    pair[0] = std::move(found);
    return pair[0].plan;
  }
  auto plan = std::make_shared<TFillPlan>();
  plan->slotList = EntrySlots(AOwner);
  // A new node leaves its plain values to first use (lists are filled with
  // items, not values)
  if (registry.valuesOnFirstUse && !AItemList) {
    plan->lazy = EntryLazySlots(AOwner);
    if (&plan->lazy->Slots() != plan->slotList.get()) plan->lazy.reset();  // the catalogue changed in between
  }
  if (plan->lazy) {
    plan->deferred = &plan->lazy->Deferred(registry.generation, [&](const QString& AName) {
      return registry.valueClassNames.contains(AName);
    });
    plan->lazyDefaults = plan->lazy->HasDefaults();
    plan->lazyForNode = plan->lazy;
  }
  const std::uint64_t changesBefore = TMatrixItem::ChangeCount();
  for (size_t i = 0; i < plan->slotList->size(); ++i) {
    if (plan->deferred && ((*plan->deferred)[i / 64] >> (i % 64)) & 1U) {
      ++plan->deferredCount;
      continue;
    }
    const TEntrySlot& entry = (*plan->slotList)[i];
    plan->madeAtOnce.push_back(PrepareMaking(static_cast<std::uint32_t>(i), entry, registry));
    if (entry.kind == TEntrySlot::TKind::skLeaf) ++plan->values;
    if (entry.kind != TEntrySlot::TKind::skNone && entry.kind != TEntrySlot::TKind::skOtherData) ++plan->children;
  }
  // an answer looked up while entries changed may be out of date: the
  // nodes of this plan take the factory's way
  if (TMatrixItem::ChangeCount() != changesBefore || DataFactory().Generation() != factoryGeneration)
    for (TSlotMaking& making : plan->madeAtOnce) making.known = false;
  // taken as of now: making the template may have changed entries
  dropOlder(pair);
  pair[1] = std::move(pair[0]);
  pair[0] = TKeptPlan{&AOwner,          AItemList, registry.valuesOnFirstUse, TMatrixItem::ChangeCount(),
                      registry.generation, DataFactory().Generation(), std::move(plan)};
  return pair[0].plan;
}

}  // namespace

void TDataCreater::CreateDataValues(TBaseData* AData, const TMatrixItems& AList) {
  TMatrixItem* owner = AList.ParentItem();
  if (!owner) {
    const TFillScope running;
    for (TMatrixItem* item : AList) CreateFromSlot(AData, MakeEntrySlot(item));
    return;
  }
  FillFromPlan(AData, *FillPlan(*owner, isList(AData)));
}

void TDataCreater::FillFromPlan(TBaseData* AData, const TFillPlan& APlan) {
  // the plan stays alive while this fill runs: filling the children fills
  // nodes of other entries, whose plans may push this one out of the kept
  // ones
  const TFillScope running;
  const TFillPlan* const plan = &APlan;
  // (a node with no values left to first use has all its children made)
  const bool wasEmpty = AData->HasPendingChildren() ? AData->ChildCount() == 0 : AData->MadeChildren().isEmpty();
  if (!wasEmpty) {
    for (const TEntrySlot& slot : *plan->slotList) CreateFromSlot(AData, slot, false);
    return;
  }
  AData->ReserveChildren(plan->children, plan->values);
  if (plan->deferred)
    AData->SetPendingChildren(plan->lazyForNode, plan->deferred->data(), plan->deferred->size(), plan->deferredCount,
                              plan->lazyDefaults);
  for (const TSlotMaking& making : plan->madeAtOnce)
    CreateFromSlot(AData, (*plan->slotList)[making.slot], true, making.known ? &making : nullptr);
}

TBaseData* TDataCreater::MakeSlotChild(TBaseData* AParentData, const TEntrySlot& ASlot) {
  FDefaultSilently = ASlot.kind == TEntrySlot::TKind::skLeaf;
  TBaseData* made = CreateFromSlot(AParentData, ASlot, true);
  FDefaultSilently = false;
  return made;
}

void TDataCreater::CreateOneData(TBaseData* AParentData, TMatrixItem* AMatrixItem) {
  CreateFromSlot(AParentData, MakeEntrySlot(AMatrixItem));
}

void TDataCreater::CreateFromSlot(TBaseData* AParentData, const TEntrySlot& ASlot) {
  CreateFromSlot(AParentData, ASlot, false);
}

TBaseData* TDataCreater::CreateFromSlot(TBaseData* AParentData, const TEntrySlot& ASlot, bool AParentWasEmpty,
                                        const TSlotMaking* AMaking) {
  using TKind = TEntrySlot::TKind;
  if (ASlot.kind == TKind::skOtherData) {
    // a cross reference, not a node; populating again keeps the first
    TOtherDataList& other = AParentData->OtherDataList();
    if (!other.Find(ASlot.dataName)) other.AddData(ASlot.dataName, ASlot.level, ASlot.linked);
    return nullptr;
  }
  if (ASlot.kind == TKind::skNone) return nullptr;

  // a value that exists keeps its text: populating again must not put the
  // default over what was read or entered. A node that was empty has no
  // child of a name that only this slot makes: no look-up then.
  const bool isNew = AParentWasEmpty && ASlot.nameUnique;
  TBaseData* node = isNew ? nullptr : AParentData->ChildByName(ASlot.internedName);
  const bool existed = node != nullptr;
  if (!node) node = isNew && AMaking ? MakeKnown(AParentData, ASlot, *AMaking) : MakeData(AParentData, ASlot, isNew);
  if (!node) return nullptr;
  if (!node->MaItem()) node->SetMaItem(ASlot.item);
  if (!ASlot.realData.isEmpty()) node->SetRealDataName(ASlot.realData);

  if (TValueData* value = node->AsValue()) {
    // a new value takes the entry's records, shared
    const bool shared = ASlot.newValueUnits && !existed && value->ShareUnit(ASlot.newValueUnits);
    if (!shared && (ASlot.hasUnits || value->hasUnit())) {
      TUnitData& units = value->AUnit();
      units.XUnit = ASlot.units.XUnit;
      if (ASlot.siFromEntry) units.SI_Unit.Assign(ASlot.units.SI_Unit);
      if (ASlot.usFromEntry) units.US_Unit.Assign(ASlot.units.US_Unit);
    }
    value->SetVType(TValueType(static_cast<TValueTypeEnum>(ASlot.valueType)));
    if (!ASlot.defaultText->isEmpty() && !existed && FDefaultSilently) {
      // made on first use: as it was made with the node, without the
      // notices nobody heard then
      value->SetSilent(*ASlot.defaultText);
      value->SetHasFieldDefault(true);
    } else if (!ASlot.defaultText->isEmpty() && !existed) {
      value->SetFieldDefaultOfNew(*ASlot.defaultText);
      // known to the writer, so that an emptied value is saved empty and
      // does not come back as its default
      value->SetHasFieldDefault(true);
    }
    if (ASlot.isAttribute) value->SetIsAttribute(true);
    if (ASlot.noXMLSave) value->SetXMLSave(false);
    if (ASlot.linkedInterned) value->SetInternedLinkedValueName(ASlot.linkedInterned);
    return node;
  }
  if (isItem(node)) return node;  // items populate themselves when they are made
  if (isList(node)) {
    if (ASlot.noXMLSave) node->SetXMLSave(false);
    return node;
  }
  CreateDataValues(node, ASlot.item->Items());
  return node;
}

namespace {

// A plain value of a leaf slot under AParentData, in its value list.
TValueData* NewSlotValue(TBaseData* AParentData, const TEntrySlot& ASlot) {
  auto* value = new TValueData(AParentData, ASlot.internedName, TValueTypeEnum::vtNone);
  value->SetMaItem(ASlot.item);
  AParentData->AddToValueList(value);
  return value;
}

// A plain node of a compound slot under AParentData.
TBaseData* NewSlotNode(TBaseData* AParentData, const TEntrySlot& ASlot) {
  auto* node = new TBaseData(AParentData, ASlot.internedName);
  node->SetMaItem(ASlot.item);
  return node;
}

}  // namespace

TBaseData* TDataCreater::GetData(TBaseData* AParentData, const QString& ANodeName, bool isLeaf,
                                 TMatrixItem* AMatrixItem) {
  if (TBaseData* existing = AParentData->GetData(ANodeName)) return existing;
  TEntrySlot slot = MakeEntrySlot(AMatrixItem);
  slot.dataName = ANodeName;
  slot.internedName = TNameTable::Intern(ANodeName);
  slot.kind = AMatrixItem->SRef(kLevel) == u"L" ? TEntrySlot::TKind::skList
              : isLeaf                          ? TEntrySlot::TKind::skLeaf
                                                : TEntrySlot::TKind::skCompound;
  return MakeData(AParentData, slot);
}

TBaseData* TDataCreater::MakeData(TBaseData* AParentData, const TEntrySlot& ASlot, bool AIsNew) {
  const bool isListEntry = ASlot.kind == TEntrySlot::TKind::skList;
  // a list is named after its element with "List": find it again by that name
  if (isListEntry && !AIsNew) {
    if (TBaseData* existing = AParentData->GetData(ListNameOf(ASlot.dataName)); existing && isList(existing))
      return existing;
  }

  const TCreaterRegistry& registry = Registry();
  // the key is made only for a name some domain registered
  if (!registry.valueClasses.isEmpty() && registry.valueClassNames.contains(ASlot.dataName)) {
    const auto special = registry.valueClasses.constFind(AParentData->GetXMLName() + u'/' + ASlot.dataName);
    if (special != registry.valueClasses.constEnd()) {
      TValueData* value = special.value()(AParentData, ASlot.dataName);
      if (value) AParentData->AddToValueList(value);
      return value;
    }
  }

  if (isListEntry) return DataFactory().CreateDataMI(ASlot.dataName, ASlot.item, AParentData, true);

  if (ASlot.kind == TEntrySlot::TKind::skLeaf) {
    return NewSlotValue(AParentData, ASlot);
  }

  std::unique_ptr<TBaseData> made = DataFactory().CreateDataMI(ASlot.dataName, ASlot.item, false);
  if (made && isItem(made.get())) {
    TBaseData* item = made.release();
    AParentData->AddToChildDatas(item);
    return item;
  }
  made.reset();  // only items are taken from the factory here
  return NewSlotNode(AParentData, ASlot);
}

TBaseData* TDataCreater::MakeKnown(TBaseData* AParentData, const TEntrySlot& ASlot, const TSlotMaking& AMaking) {
  // as MakeData makes the node of a slot no domain's class answers, in a
  // node that has no child of its name
  using TKind = TEntrySlot::TKind;
  if (ASlot.kind == TKind::skLeaf) return NewSlotValue(AParentData, ASlot);
  if (ASlot.kind == TKind::skList)
    return AMaking.answer.registered ? DataFactory().CreateKnown(AMaking.answer, ASlot.item, AParentData) : nullptr;
  if (AMaking.answer.registered) {
    std::unique_ptr<TBaseData> made(DataFactory().CreateKnown(AMaking.answer, ASlot.item, nullptr));
    if (isItem(made.get())) {
      TBaseData* item = made.release();
      AParentData->AddToChildDatas(item);
      return item;
    }
  }
  // only items are taken from the factory here
  return NewSlotNode(AParentData, ASlot);
}

// ------------------------------------------------------------ CreateValues

namespace {

// The fixed matrix registered for the class of AData: its place in
// valueMatrices, -1 for none. The class tests answer for a class, so the
// answer is kept per class (per thread, made anew when the registrations
// change): a register asks it for every item it makes.
int ValueMatrixOf(const TBaseData* AData) {
  const TCreaterRegistry& registry = Registry();
  if (registry.valueMatrices.empty()) return -1;
  // a document makes items of a few dozen classes by turns: the answer is
  // looked for in a small table by the class's type_info first, then in
  // the list of every class asked (two classes of one place of the table
  // take it by turns without running the class tests again)
  struct TKnown {
    std::uint64_t generation = 0;
    std::array<std::pair<const std::type_info*, int>, 256> recent{};
    std::vector<std::pair<const std::type_info*, int>> classes;
  };
  thread_local TKnown known;
  const std::uint64_t generation = registry.matrixGeneration.load(std::memory_order_relaxed);
  if (known.generation != generation) {
    known.recent.fill({nullptr, -1});
    known.classes.clear();
    known.generation = generation;
  }
  const std::type_info* cls = &typeid(*AData);
  const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(cls));
  auto& place = known.recent[(address * 0x9E3779B97F4A7C15ULL) >> 56];
  if (place.first == cls) return place.second;
  for (const auto& [type, index] : known.classes)
    if (type == cls) {
      place = {cls, index};
      return index;
    }
  int index = -1;
  for (size_t i = 0; i < registry.valueMatrices.size() && index < 0; ++i)
    if (registry.valueMatrices[i].first(AData)) index = static_cast<int>(i);
  known.classes.emplace_back(cls, index);
  place = {cls, index};
  return index;
}

// What the three answers of a recipe follow, as they stand now.
struct TRecipeStamp {
  std::uint64_t changeCount = 0;
  std::uint64_t generation = 0;
  std::uint64_t matrixGeneration = 0;
  std::uint64_t factoryGeneration = 0;
  bool onFirstUse = false;
  static TRecipeStamp Now() {
    const TCreaterRegistry& registry = Registry();
    return {TMatrixItem::ChangeCount(), registry.generation, registry.matrixGeneration.load(std::memory_order_relaxed),
            DataFactory().Generation(), registry.valuesOnFirstUse};
  }
  bool operator==(const TRecipeStamp&) const = default;
};

// How CreateValues fills a node of one class by its own entry (no fixed
// matrix for the class, the fields of the entry, their fill plan), kept per
// thread by the entry and the class: a document fills its items from a few
// dozen entries by turns, and each fill asked the three anew. Kept while
// none of what the three answers follow changed: the catalogues, the
// domains' value classes, the fixed matrices, the factory's classes and the
// first-use switch.
struct TFillRecipe {
  const TMatrixItem* item = nullptr;
  const std::type_info* cls = nullptr;
  TRecipeStamp stamp;
  std::shared_ptr<const TFillPlan> plan;
};

// The two places the recipe of AItem and ACls may take (current or not),
// by two parts of one hash: a document fills from some sixty entries and
// classes, so that a single place per pair left a dozen of them pushing
// each other out on every load. The first place is looked at first; a
// pair pushed out of it finds its second.
struct TRecipePlaces {
  TFillRecipe* first;
  TFillRecipe* second;
};
TRecipePlaces RecipePlaces(const TMatrixItem* AItem, const std::type_info* ACls) {
  constexpr unsigned kBits = 8;
  thread_local std::array<TFillRecipe, std::size_t{1} << kBits> recipes;
  const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(AItem)) ^
                   (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(ACls)) << 7);
  const std::uint64_t hash = key * 0x9E3779B97F4A7C15ULL;
  return {&recipes[hash >> (64 - kBits)], &recipes[(hash >> (64 - 2 * kBits)) & ((std::size_t{1} << kBits) - 1)]};
}

// Whether ARecipe holds a recipe that still answers (for any pair).
bool isLive(const TFillRecipe& ARecipe, const TRecipeStamp& ANow) { return ARecipe.plan && ARecipe.stamp == ANow; }

// Whether ARecipe is the live recipe of AItem and ACls.
bool isCurrent(const TFillRecipe& ARecipe, const TMatrixItem* AItem, const std::type_info* ACls,
               const TRecipeStamp& ANow) {
  return ARecipe.item == AItem && ARecipe.cls == ACls && isLive(ARecipe, ANow);
}

// Keeps ARecipe in one of APlaces: a place that holds nothing current,
// else the first, whose recipe moves to the second.
void KeepRecipe(const TRecipePlaces& APlaces, TFillRecipe&& ARecipe) {
  TFillRecipe* place = APlaces.first;
  if (isLive(*APlaces.first, ARecipe.stamp)) {
    if (isLive(*APlaces.second, ARecipe.stamp) && APlaces.first != APlaces.second) {
      DropPlan(APlaces.second->plan);
      *APlaces.second = std::move(*APlaces.first);
    } else {
      place = APlaces.second;
    }
  }
  DropPlan(place->plan);
  *place = std::move(ARecipe);
}

}  // namespace

void CreateValues(TBaseData* AData) {
  if (!AData) return;
  TMatrixItem* const own = AData->MaItem();
  const TRecipeStamp before = TRecipeStamp::Now();
  TRecipePlaces places{};
  if (own) {
    const std::type_info* cls = &typeid(*AData);
    places = RecipePlaces(own, cls);
    const TFillRecipe* recipe = places.first;
    if (isCurrent(*recipe, own, cls, before) || isCurrent(*(recipe = places.second), own, cls, before)) {
      TDataCreater creater;
      creater.FillFromPlan(AData, *recipe->plan);
      return;
    }
  }
  if (const int fixed = ValueMatrixOf(AData); fixed >= 0) {
    if (TMatrixItem* root = TMatrixUtils::GetMatrixFromName(Registry().valueMatrices[static_cast<size_t>(fixed)].second))
      TDataCreater::Execute(AData, root->Items());
    return;
  }
  if (own) {
    const TMatrixItems& fields = EntryFields(*own)->Items();
    TMatrixItem* const owner = fields.ParentItem();
    if (!owner) return TDataCreater::Execute(AData, fields);
    const std::shared_ptr<const TFillPlan>& plan = FillPlan(*owner, isList(AData));
    // kept only when nothing changed while it was worked out
    if (TRecipeStamp::Now() == before) KeepRecipe(places, TFillRecipe{own, &typeid(*AData), before, plan});
    TDataCreater creater;
    creater.FillFromPlan(AData, *plan);
    return;
  }
  const QString classMatrix = MatrixNameFromData(AData);
  if (!classMatrix.isEmpty()) {
    if (TMatrix* matrix = MatrixList().GetMatrix(classMatrix)) {
      AData->SetMaItem(matrix->Root());
      TDataCreater::Execute(AData, matrix->Root()->Items());
      return;
    }
  }
  if (TMatrixItem* root = TMatrixUtils::GetMatrixFromName(AData->GetXMLName())) {
    AData->SetMaItem(root);
    TDataCreater::Execute(AData, root->Items());
  }
}

}  // namespace morv
