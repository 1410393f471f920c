#include "data/catalogue/DataFactory.h"

#include "data/Hooks.h"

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

namespace {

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

}  // namespace

void TDataCreater::CreateDataValues(TBaseData* AData, const TMatrixItems& AList) {
  TMatrixItem* owner = AList.ParentItem();
  if (!owner) {
    const TFillScope running;
    for (TMatrixItem* item : AList) CreateFromSlot(AData, MakeEntrySlot(item));
    return;
  }
  Fill(AData, *owner);
}

void TDataCreater::Fill(TBaseData* AData, TMatrixItem& AOwner) {
  const TFillScope running;
  // held while the children are made: making them may make the cache again
  const std::shared_ptr<const std::vector<TEntrySlot>> slotList = EntrySlots(AOwner);
  // (a node with no values left to first use has all its children made)
  const bool wasEmpty = AData->HasPendingChildren() ? AData->ChildCount() == 0 : AData->MadeChildren().isEmpty();
  if (!wasEmpty) {
    for (const TEntrySlot& slot : *slotList) CreateFromSlot(AData, slot, false);
    return;
  }
  // a new node leaves its plain values to first use (lists are filled with
  // items, not values)
  const TCreaterRegistry& registry = Registry();
  std::shared_ptr<const TLazyEntrySlots> lazy;
  if (registry.valuesOnFirstUse && !isList(AData)) {
    lazy = EntryLazySlots(AOwner);
    if (&lazy->Slots() != slotList.get()) lazy.reset();  // the catalogue changed in between
  }
  const std::vector<std::uint64_t>* deferred =
      lazy ? &lazy->Deferred([&](const QString& AName) { return registry.valueClassNames.contains(AName); }) : nullptr;
  const auto isDeferred = [&](size_t i) { return deferred && ((*deferred)[i / 64] >> (i % 64)) & 1U; };
  int children = 0, values = 0, deferredCount = 0;
  for (size_t i = 0; i < slotList->size(); ++i) {
    const TEntrySlot::TKind kind = (*slotList)[i].kind;
    if (isDeferred(i)) {
      ++deferredCount;
    } else if (kind != TEntrySlot::TKind::skNone && kind != TEntrySlot::TKind::skOtherData) {
      ++children;
      if (kind == TEntrySlot::TKind::skLeaf) ++values;
    }
  }
  AData->ReserveChildren(children, values);
  if (deferred) AData->SetPendingChildren(lazy, deferred->data(), deferred->size(), deferredCount, lazy->HasDefaults());
  for (size_t i = 0; i < slotList->size(); ++i)
    if (!isDeferred(i)) CreateFromSlot(AData, (*slotList)[i], true);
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

TBaseData* TDataCreater::CreateFromSlot(TBaseData* AParentData, const TEntrySlot& ASlot, bool AParentWasEmpty) {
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
  if (!node) node = MakeData(AParentData, ASlot, isNew);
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

// ------------------------------------------------------------ CreateValues

namespace {

// The fixed matrix registered for the class of AData: its place in
// valueMatrices, -1 for none.
int ValueMatrixOf(const TBaseData* AData) {
  const TCreaterRegistry& registry = Registry();
  for (size_t i = 0; i < registry.valueMatrices.size(); ++i)
    if (registry.valueMatrices[i].first(AData)) return static_cast<int>(i);
  return -1;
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
    TDataCreater creater;
    creater.Fill(AData, *owner);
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
