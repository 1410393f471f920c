#include "data/catalogue/DataFactory.h"

#include "data/Hooks.h"

#include <utility>

#include "data/node/BaseItem.h"
#include "data/catalogue/DataVersion.h"
#include "data/node/ItemList.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/ValueData.h"

namespace morv {

namespace {

const QString kDataName = QStringLiteral("DataName");
const QString kMatrixName = QStringLiteral("MatrixName");
const QString kLevel = QStringLiteral("Level");
const QString kXMLInfo = QStringLiteral("XMLInfo");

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

TBaseData* TMorvDataFactory::Make(const QString& AName, TMatrixItem* AMatrixItem, bool isList) const {
  const QString matrixName = AMatrixItem ? AMatrixItem->S(kMatrixName) : QString();
  const TDataClass* cls = nullptr;
  if (!GetClass(AName, matrixName, cls)) return nullptr;

  if (isList) {
    const QString listName = ListNameOf(AName);
    const TDataClass* listClass = nullptr;
    TBaseData* list = GetClass(listName, matrixName, listClass) ? listClass->Create() : new TItemList();
    list->SetNodeName(listName);
    list->SetMaItem(AMatrixItem);
    return list;
  }
  TBaseData* node = cls->Create();
  node->SetNodeName(AName);
  node->SetMaItem(TMatrixUtils::GetWorkMaItemA(AMatrixItem));
  // the shared matrix root has no save name of its own: the node keeps the
  // entry that named it
  node->SetDeclaringMaItem(AMatrixItem);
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

void TMorvDataFactory::Clear() { FDataClassList.clear(); }

TMorvDataFactory& DataFactory() {
  static TMorvDataFactory factory;
  return factory;
}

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
  std::vector<std::pair<TDataCreater::TClassTest, QString>> valueMatrices;
  int depth = 0;
};

TCreaterRegistry& Registry() {
  static TCreaterRegistry r;
  return r;
}

bool isOtherDataLevel(const QString& ALevel) {
  return ALevel.compare(u"P", Qt::CaseInsensitive) == 0 ||
         ALevel.compare(u"ScopeT", Qt::CaseInsensitive) == 0 ||
         ALevel.compare(u"A", Qt::CaseInsensitive) == 0;
}

bool isList(const TBaseData* AData) { return dynamic_cast<const TBaseListBBase*>(AData) != nullptr; }
bool isItem(const TBaseData* AData) { return dynamic_cast<const TBaseItem*>(AData) != nullptr; }

// Counts the nesting of population runs; a catalogue that includes itself
// ends in an error instead of a stack overflow.
class TDepthGuard {
 public:
  TDepthGuard() {
    if (++Registry().depth > kMaxPopulateDepth) {
      --Registry().depth;
      throw EDataError(QStringLiteral("The field catalogue nests too deeply: an entry includes itself"));
    }
  }
  ~TDepthGuard() { --Registry().depth; }
  TDepthGuard(const TDepthGuard&) = delete;
  TDepthGuard& operator=(const TDepthGuard&) = delete;
};

}  // namespace

void TDataCreater::RegisterValueClass(const QString& AParentXMLName, const QString& ANodeName,
                                      TValueClass AClass) {
  Registry().valueClasses.insert(AParentXMLName + u'/' + ANodeName, std::move(AClass));
}

void TDataCreater::RegisterValueMatrix(TClassTest AIsClass, const QString& AMatrixName) {
  Registry().valueMatrices.emplace_back(std::move(AIsClass), AMatrixName);
}

void TDataCreater::ClearRegistrations() {
  Registry().valueClasses.clear();
  Registry().valueMatrices.clear();
}

void TDataCreater::Execute(TBaseData* AData, const TMatrixItems& AMatrixItems) {
  TDataCreater creater;
  creater.CreateDataValues(AData, AMatrixItems);
}

void TDataCreater::CreateDataValues(TBaseData* AData, const TMatrixItems& AList) {
  TDepthGuard guard;
  for (TMatrixItem* item : AList) CreateOneData(AData, item);
}

void TDataCreater::CreateOneData(TBaseData* AParentData, TMatrixItem* AMatrixItem) {
  const QString dataName = AMatrixItem->S(kDataName);
  const QString level = AMatrixItem->S(kLevel);
  const bool isLeaf = AMatrixItem->Items().isEmpty();

  if (isOtherDataLevel(level)) {
    // a cross reference, not a node; populating again keeps the first
    TOtherDataList& other = AParentData->OtherDataList();
    if (!other.Find(dataName)) other.AddData(dataName, level, AMatrixItem->S(QStringLiteral("Linked")));
    return;
  }
  if (AMatrixItem->SRef(QStringLiteral("DataIn")) == u"1" || dataName.isEmpty() || level == u"C") return;

  // a value that exists keeps its text: populating again must not put the
  // default over what was read or entered
  const bool existed = AParentData->GetData(dataName) != nullptr;
  TBaseData* node = GetData(AParentData, dataName, isLeaf, AMatrixItem);
  if (!node) return;
  if (!node->MaItem()) node->SetMaItem(AMatrixItem);
  const QString& realData = AMatrixItem->SRef(QStringLiteral("RealData"));
  if (!realData.isEmpty()) node->SetRealDataName(realData);

  if (TValueData* value = node->AsValue()) {
    const bool hasUnits = AMatrixItem->HasS(QStringLiteral("XUnit")) ||
                          AMatrixItem->HasS(QStringLiteral("EUnit")) ||
                          AMatrixItem->HasS(QStringLiteral("IUnit"));
    if (hasUnits || value->hasUnit()) {
      TUnitData& units = value->AUnit();
      units.XUnit = AMatrixItem->UnitValue(QStringLiteral("X"));
      AMatrixItem->SetUnit(TWorldUnitSystem::wuSI, units.SI_Unit);
      AMatrixItem->SetUnit(TWorldUnitSystem::wuUS, units.US_Unit);
    } else {
      // no unit: the entry's unit lists are emptied all the same
      TOneUnitData unused;
      AMatrixItem->SetUnit(TWorldUnitSystem::wuSI, unused);
      AMatrixItem->SetUnit(TWorldUnitSystem::wuUS, unused);
    }
    value->SetVType(TValueType(TValueType::FromName(AMatrixItem->S(QStringLiteral("DataType")))));
    const QString& def = AMatrixItem->SRef(QStringLiteral("Default"));
    if (!def.isEmpty() && !existed) {
      value->BeginUpdate();
      value->SetValue(def);
      value->EndUpdate();
    }
    if (AMatrixItem->InS(kXMLInfo, u'A')) value->SetIsAttribute(true);
    if (AMatrixItem->InS(kXMLInfo, u'N')) value->SetXMLSave(false);
    const QString& linked = AMatrixItem->SRef(QStringLiteral("Linked"));
    if (!linked.isEmpty()) value->SetLinkedValueName(linked);
    return;
  }
  if (isItem(node)) return;  // items populate themselves when they are made
  if (isList(node)) {
    if (AMatrixItem->InS(kXMLInfo, u'N')) node->SetXMLSave(false);
    return;
  }
  CreateDataValues(node, AMatrixItem->Items());
}

TBaseData* TDataCreater::GetData(TBaseData* AParentData, const QString& ANodeName, bool isLeaf,
                                 TMatrixItem* AMatrixItem) {
  const bool isListEntry = AMatrixItem->SRef(kLevel) == u"L";
  if (TBaseData* existing = AParentData->GetData(ANodeName)) return existing;
  // a list is named after its element with "List": find it again by that name
  if (isListEntry) {
    if (TBaseData* existing = AParentData->GetData(ListNameOf(ANodeName)); existing && isList(existing))
      return existing;
  }

  const auto special = Registry().valueClasses.constFind(AParentData->GetXMLName() + u'/' + ANodeName);
  if (special != Registry().valueClasses.constEnd()) {
    TValueData* value = special.value()(AParentData, ANodeName);
    if (value) AParentData->AddToValueList(value);
    return value;
  }

  if (isListEntry) return DataFactory().CreateDataMI(ANodeName, AMatrixItem, AParentData, true);

  if (isLeaf) {
    auto* value = new TValueData(AParentData, ANodeName, QString(), TValueTypeEnum::vtNone);
    value->SetMaItem(AMatrixItem);
    AParentData->AddToValueList(value);
    return value;
  }

  std::unique_ptr<TBaseData> made = DataFactory().CreateDataMI(ANodeName, AMatrixItem, false);
  if (made && isItem(made.get())) {
    TBaseData* item = made.release();
    AParentData->AddToChildDatas(item);
    return item;
  }
  made.reset();  // only items are taken from the factory here
  auto* node = new TBaseData(AParentData, ANodeName);
  node->SetMaItem(AMatrixItem);
  return node;
}

// ------------------------------------------------------------ CreateValues

void CreateValues(TBaseData* AData) {
  if (!AData) return;
  for (const auto& [isClass, matrixName] : Registry().valueMatrices) {
    if (!isClass(AData)) continue;
    if (TMatrixItem* root = TMatrixUtils::GetMatrixFromName(matrixName))
      TDataCreater::Execute(AData, root->Items());
    return;
  }
  if (TMatrixItem* own = AData->MaItem()) {
    // A list entry copied along with the matrix that holds it carries only
    // its properties; its fields are those of the matrix it names (the
    // qualifications of a welder in the register).
    const TMatrixItem* fields = own;
    if (own->Items().isEmpty() && own->SRef(kLevel) == u"L")
      if (TMatrixItem* named = TMatrixUtils::GetMatrixFromName(own->SRef(kMatrixName)); named && named != own)
        fields = named;
    TDataCreater::Execute(AData, fields->Items());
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
