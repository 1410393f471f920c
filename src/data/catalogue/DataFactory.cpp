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
  TMatrixItem::NoteChange();  // the catalogue epoch: what the entries' caches answer changed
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

}  // namespace

const TFactoryAnswer* TMorvDataFactory::KeptAnswer(const QString& AName, TMatrixItem& AMatrixItem,
                                                   bool isList) const {
  // the answer kept on the entry, else one found now and kept there (the
  // entry's cache is made anew once any entry changed)
  const QString* name = TNameTable::Intern(AName);
  for (TFactoryAnswer& a : EntryCacheForFactory(AMatrixItem).factoryAnswers)
    if (a.factory == this && a.isList == isList && a.name == name) return &a;
  TFactoryAnswer answer;
  answer.registered = Answer(AName, &AMatrixItem, isList, answer);
  answer.factory = this;
  answer.name = name;
  answer.isList = isList;
  // the look-up may have made the entry's cache anew
  std::vector<TFactoryAnswer>& kept = EntryCacheForFactory(AMatrixItem).factoryAnswers;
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
  Q_ASSERT(AAnswer.registered && AAnswer.factory == this);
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
  TMatrixItem::NoteChange();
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
  bool valuesOnFirstUse = true;
  std::vector<std::pair<TDataCreater::TClassTest, QString>> valueMatrices;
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
  TMatrixItem::NoteChange();
}

void TDataCreater::SetValuesOnFirstUse(bool AOn) {
  if (Registry().valuesOnFirstUse == AOn) return;
  Registry().valuesOnFirstUse = AOn;
  TMatrixItem::NoteChange();
}

bool TDataCreater::ValuesOnFirstUse() { return Registry().valuesOnFirstUse; }

void TDataCreater::RegisterValueMatrix(TClassTest AIsClass, const QString& AMatrixName) {
  Registry().valueMatrices.emplace_back(std::move(AIsClass), AMatrixName);
  TMatrixItem::NoteChange();
}

void TDataCreater::ClearRegistrations() {
  Registry().valueClasses.clear();
  Registry().valueClassNames.clear();
  Registry().valueMatrices.clear();
  TMatrixItem::NoteChange();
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
// and kept in the entry's cache: a register fills tens of thousands of
// nodes from a few dozen entries.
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
  }
  making.known = true;
  return making;
}

// The nesting of the fills running (nodes are made on the GUI thread).
int g_fillsRunning = 0;

// One fill running: counted, so that a catalogue that includes itself ends
// in an error instead of a stack overflow.
class TFillScope {
 public:
  TFillScope() {
    if (++g_fillsRunning > kMaxPopulateDepth) {
      --g_fillsRunning;
      throw EDataError(QStringLiteral("The field catalogue nests too deeply: an entry includes itself"));
    }
  }
  ~TFillScope() { --g_fillsRunning; }
  TFillScope(const TFillScope&) = delete;
  TFillScope& operator=(const TFillScope&) = delete;
};

// The plan of the nodes of AOwner (AItemList: of an item list of it), kept
// in the entry's cache while the registrations it was made under hold.
// The caller holds it while it fills: filling the children may make the
// cache again.
std::shared_ptr<const TFillPlan> FillPlan(TMatrixItem& AOwner, bool AItemList) {
  const TCreaterRegistry& registry = Registry();
  if (const std::shared_ptr<const TFillPlan>& kept = EntryCacheForFactory(AOwner).fillPlans[AItemList]) return kept;
  auto plan = std::make_shared<TFillPlan>();
  plan->slotList = EntrySlots(AOwner);
  // A new node leaves its plain values to first use (lists are filled with
  // items, not values)
  if (registry.valuesOnFirstUse && !AItemList) {
    plan->lazy = EntryLazySlots(AOwner);
    if (&plan->lazy->Slots() != plan->slotList.get()) plan->lazy.reset();  // the catalogue changed in between
  }
  if (plan->lazy) {
    plan->deferred = &plan->lazy->Deferred([&](const QString& AName) {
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
  if (TMatrixItem::ChangeCount() != changesBefore)
    for (TSlotMaking& making : plan->madeAtOnce) making.known = false;
  // kept in the cache current now: making the template may have changed entries
  EntryCacheForFactory(AOwner).fillPlans[AItemList] = plan;
  return plan;
}

}  // namespace

void TDataCreater::CreateDataValues(TBaseData* AData, const TMatrixItems& AList) {
  TMatrixItem* owner = AList.ParentItem();
  if (!owner) {
    const TFillScope running;
    for (TMatrixItem* item : AList) CreateFromSlot(AData, MakeEntrySlot(item));
    return;
  }
  const std::shared_ptr<const TFillPlan> plan = FillPlan(*owner, isList(AData));
  FillFromPlan(AData, *plan);
}

void TDataCreater::FillFromPlan(TBaseData* AData, const TFillPlan& APlan) {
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
// answer is kept per class (made anew when the registrations
// change): a register asks it for every item it makes.
int ValueMatrixOf(const TBaseData* AData) {
  const TCreaterRegistry& registry = Registry();
  if (registry.valueMatrices.empty()) return -1;
  // a document makes items of a few dozen classes: the answer is kept by
  // class until the catalogue epoch moves
  struct TKnown {
    std::uint64_t epoch = 0;
    std::vector<std::pair<const std::type_info*, int>> classes;
  };
  static TKnown& known = *new TKnown;
  if (const std::uint64_t epoch = TMatrixItem::ChangeCount(); known.epoch != epoch) {
    known.classes.clear();
    known.epoch = epoch;
  }
  const std::type_info* cls = &typeid(*AData);
  for (const auto& [type, index] : known.classes)
    if (type == cls) return index;
  int index = -1;
  for (size_t i = 0; i < registry.valueMatrices.size() && index < 0; ++i)
    if (registry.valueMatrices[i].first(AData)) index = static_cast<int>(i);
  known.classes.emplace_back(cls, index);
  return index;
}

}  // namespace

void CreateValues(TBaseData* AData) {
  if (!AData) return;
  if (const int fixed = ValueMatrixOf(AData); fixed >= 0) {
    if (TMatrixItem* root = TMatrixUtils::GetMatrixFromName(Registry().valueMatrices[static_cast<size_t>(fixed)].second))
      TDataCreater::Execute(AData, root->Items());
    return;
  }
  if (TMatrixItem* const own = AData->MaItem()) {
    const TMatrixItems& fields = EntryFields(*own)->Items();
    TMatrixItem* const owner = fields.ParentItem();
    if (!owner) return TDataCreater::Execute(AData, fields);
    const std::shared_ptr<const TFillPlan> plan = FillPlan(*owner, isList(AData));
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
