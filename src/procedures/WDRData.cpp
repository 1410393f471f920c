// The weld data record of a WPQR: head, process entries, passes, settings
// and welders (the classes are declared in WPQRData.h).
#include <QUuid>
#include <array>

#include "data/io/DataXML.h"
#include "data/node/DataUtils.h"
#include "data/node/ItemList.h"
#include "data/node/NameTable.h"
#include "lang/WeldMethods.h"
#include "procedures/EnergyCalcer.h"
#include "procedures/ProcedureNodes_p.h"
#include "procedures/WPQRData.h"
#include "procedures/WPQRTransfer.h"
#include "procedures/WPQRUtils.h"

namespace morv {

namespace {

using procnode::Child;
using procnode::Read;

// The record that holds the node: its nearest ancestor of the class.
TWDRData* RecordOf(const TBaseData* AData) { return TMorvDataUtils::GetParent<TWDRData>(AData); }

// The wire speed of a process is shown in the unit its feed works in.
void SetWireSpeedUnits(TBaseData* ANode, const QString& AProcess) {
  TValueData* speed = ANode ? ANode->ValueD(QStringLiteral("DrahtSpeed")) : nullptr;
  const TWeldMethod* method = Methods().byID(AProcess);
  if (!speed || !method) return;
  speed->AUnit().SI_Unit.U = method->WireSpeedEUnit();
  speed->AUnit().US_Unit.U = method->WireSpeedIUnit();
}

bool isOneOf(const QString& AName, std::initializer_list<const char*> ANames) {
  for (const char* n : ANames)
    if (AName == QLatin1String(n)) return true;
  return false;
}

}  // namespace

// ------------------------------------------------------------ record

void TWDRData::AfterReadXMLNode() {
  TBaseItem::AfterReadXMLNode();
  // rule of the head: aggregate a workshop record, recompute the others.
  // The head and its switch are found by their name-table texts; the path's
  // way (which splits nothing here but asks the navigation interfaces at
  // each step) only where a name is no child's
  static const QString* const headName = TNameTable::Intern(QStringLiteral("WDRDataA"));
  static const QString* const switchName = TNameTable::Intern(QStringLiteral("UseWorkShopRecord"));
  const TBaseData* head = ChildByName(headName);
  TBaseData* found = head ? head->ChildByName(switchName) : nullptr;
  TValueData* workshop =
      found ? found->AsValue()
            : TMorvDataUtils::GetValue(this, {QStringLiteral("WDRDataA"), QStringLiteral("UseWorkShopRecord")});
  if (!workshop) return;
  FAfterLoad = true;
  workshop->hasChanged();
  FAfterLoad = false;
}

TBaseData* TWDRData::GetDataA() const { return DatabyName(QStringLiteral("WDRDataA")); }
TItemList* TWDRData::GetDataListP() const { return Child<TItemList>(this, QStringLiteral("QProcessDataList")); }
TItemList* TWDRData::GetPassList() const { return Child<TItemList>(this, QStringLiteral("QPassList")); }
TWDRSettings* TWDRData::GetSettings() const { return Child<TWDRSettings>(this, QStringLiteral("WDRSettings")); }

TQProcessData* TWDRData::GetProcessbyGID(const QString& AGID) const {
  const TItemList* list = GetDataListP();
  if (!list) return nullptr;
  for (int i = 0; i < list->GetCount(); ++i) {
    TBaseData* entry = list->ItemData(i);
    const TValueData* gid = entry->ValueD(QStringLiteral("GID"));
    if (gid && gid->GetS() == AGID) return dynamic_cast<TQProcessData*>(entry);
  }
  return nullptr;
}

void TWDRData::AggregatePasses() {
  if (FAggregationHolds > 0) {
    FAggregationPending = true;
    FPendingEdit = FPendingEdit || !FAfterLoad;
    return;
  }
  const bool afterLoad = FAfterLoad || (FAggregationPending && !FPendingEdit);
  FAggregationPending = false;
  FPendingEdit = false;
  TQPass_to_QProcess::TransferData(this, afterLoad);
}

void TWDRData::ReleaseAggregation() {
  if (FAggregationHolds > 0) --FAggregationHolds;
  if (FAggregationHolds == 0 && FAggregationPending) AggregatePasses();
}

TWDRAggregationHold::TWDRAggregationHold(const TBaseData* ANode) {
  TWDRData* record = RecordOf(ANode);
  if (record) record->HoldAggregation();
  FRecord = record;
}

TWDRAggregationHold::~TWDRAggregationHold() {
  if (TWDRData* record = FRecord.get()) record->ReleaseAggregation();
}

void TWDRDataA::ValueChanged(TValueData* Value) {
  TBaseItem::ValueChanged(Value);
  if (!Value || Value->ParentData() != this || Value->GetDataName() != u"UseWorkShopRecord") return;
  auto* record = dynamic_cast<TWDRData*>(ParentData());
  if (!record) return;
  if (Value->GetAsBoolean()) {
    record->AggregatePasses();
    return;
  }
  if (const TItemList* processes = record->GetDataListP())
    for (int i = 0; i < processes->GetCount(); ++i)
      if (TValueData* doCalc = processes->ItemData(i)->ValueD(QStringLiteral("DoCalcEnergy"))) doCalc->hasChanged();
}

// ------------------------------------------------------------ process entries

void TQProcessData::AfterCreate() {
  TBaseItem::AfterCreate();
  // an entry made for a load takes the identity its element holds; only
  // one whose element holds none gets a new one (ReadFromXMLNode)
  if (TListServices::MakingForRead())
    FIdentityFromFile = true;
  else
    GiveIdentity();
  // the computed texts are wired when the catalogue makes them
  // (PendingChildMade): nothing reads them during a load
  for (const QString* name : {SignName(), SignedProcessName()})
    if (!procnode::NotMadeYet(this, name))
      if (TValueData* value = procnode::OwnValue(this, name)) WireValue(value);
}

void TQProcessData::PendingChildMade(TBaseData* AChild) {
  TBaseItem::PendingChildMade(AChild);
  if (TValueData* value = AChild ? AChild->AsValue() : nullptr) WireValue(value);
}

void TQProcessData::WireValue(TValueData* AValue) {
  const QString* name = &AValue->GetDataName();
  if (name == SignName()) {
    AValue->SetOnGetValue([this](TValueData*) { return Sign(); });
  } else if (name == SignedProcessName()) {
    AValue->SetOnGetValue(
        [this](TValueData*) { return Sign() + QStringLiteral(") ") + Read(this, QStringLiteral("WeldProcess")); });
  }
}

const QString* TQProcessData::SignName() {
  static const QString* const name = TNameTable::Intern(QStringLiteral("Sign"));
  return name;
}

const QString* TQProcessData::SignedProcessName() {
  static const QString* const name = TNameTable::Intern(QStringLiteral("SignedWeldProcess"));
  return name;
}

void TQProcessData::GiveIdentity() {
  if (TValueData* gid = ValueD(QStringLiteral("GID")); gid && gid->GetValue().isEmpty())
    gid->SetSilent(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
}

void TQProcessData::ReadFromXMLNode(pugi::xml_node ParentNode, int idx) {
  if (FIdentityFromFile) {
    FIdentityFromFile = false;
    // what a new entry had before the read: a read takes a "GID" element's
    // text over it, an element without one leaves it
    const pugi::xml_node element = idx < 0 ? pugi::xml_node() : TDataIOUtils::ChildElementAt(ParentNode, idx);
    if (!element || !element.child("GID").attribute("Value")) GiveIdentity();
  }
  TBaseItem::ReadFromXMLNode(ParentNode, idx);
}

QString TQProcessData::Sign() const { return QString(QChar(char16_t(65 + Index()))); }

void TQProcessData::ValueChanged(TValueData* Value) {
  TBaseItem::ValueChanged(Value);
  if (!Value) return;
  const QString& name = Value->GetDataName();
  TWDRData* record = RecordOf(this);
  if (name == u"WeldProcess" && Value->ParentData() == this) {
    SetWireSpeedUnits(this, Value->GetS());
    // passes that already name this process by number give it their values now
    if (record && !record->DataReading()) record->AggregatePasses();
  }
  const TValueData* workshop =
      record ? TMorvDataUtils::GetValue(record, {QStringLiteral("WDRDataA"), QStringLiteral("UseWorkShopRecord")})
             : nullptr;
  // a workshop record takes these values from its passes
  if (!workshop || workshop->GetAsBoolean()) return;
  if (TMorvEnergyCalcer::EnergyValueNames().contains(name)) TMorvEnergyCalcer::Calc2(this);
}

// ------------------------------------------------------------ passes

void TQPass::AfterCreate() {
  TBaseItem::AfterCreate();
  if (isUnmade(ProcessLinkName())) return;  // wired when made
  if (TValueData* process = ValueD(QStringLiteral("WeldProcess"))) WireProcessLabel(process);
}

void TQPass::PendingChildMade(TBaseData* AChild) {
  TBaseItem::PendingChildMade(AChild);
  if (TValueData* value = AChild ? AChild->AsValue() : nullptr; value && &value->GetDataName() == ProcessLinkName())
    WireProcessLabel(value);
}

void TQPass::WireProcessLabel(TValueData* AValue) {
  AValue->SetOnGetValue([this](TValueData* AProcess) {
    // the label of the linked entry; an ISO pass may name its process by
    // number instead (typed, or from a file of an older version)
    const TQProcessData* linked = GetLinkedProcess();
    if (linked) return linked->Sign() + QStringLiteral(") ") + Read(linked, QStringLiteral("WeldProcess"));
    return AProcess->GetWorldNorm() == u"E" ? AProcess->GetValue() : QString();
  });
}

const QString* TQPass::ProcessLinkName() {
  static const QString* const name = TNameTable::Intern(QStringLiteral("WeldProcess"));
  return name;
}

TQProcessData* TQPass::GetLinkedProcess() const {
  const TWDRData* record = RecordOf(this);
  const TValueData* process = ValueD(QStringLiteral("WeldProcess"));
  return record && process ? record->GetProcessbyGID(process->GetValue()) : nullptr;
}

QString TQPass::TypedProcessLink(const QString& ATyped) const {
  const QString typed = ATyped.trimmed();
  if (typed.isEmpty()) return {};
  const TValueData* link = ValueD(QStringLiteral("WeldProcess"));
  const bool iso = link && link->GetWorldNorm() == u"E";
  const TWDRData* record = RecordOf(this);
  const TItemList* list = record ? record->GetDataListP() : nullptr;
  const auto same = [&typed](const QString& AText) { return AText.trimmed().compare(typed, Qt::CaseInsensitive) == 0; };
  for (int round = 0; list && round < 2; ++round)
    for (int i = 0; i < list->GetCount(); ++i) {
      const auto* entry = dynamic_cast<const TQProcessData*>(list->ItemData(i));
      if (!entry) continue;
      const QString gid = Read(entry, QStringLiteral("GID"));
      const QString process = Read(entry, QStringLiteral("WeldProcess"));
      // first its identity, letter or label; then, outside ISO, its process
      const bool named = round == 0 ? same(gid) || same(entry->Sign()) || same(entry->Sign() + QStringLiteral(") ") + process)
                                   : !iso && same(process);
      if (named && !gid.isEmpty()) return gid;
    }
  return iso ? typed : QString();
}

QStringList TQPass::ProcessLabels() const {
  QStringList labels;
  const TWDRData* record = RecordOf(this);
  if (const TItemList* list = record ? record->GetDataListP() : nullptr)
    for (int i = 0; i < list->GetCount(); ++i)
      if (const auto* entry = dynamic_cast<const TQProcessData*>(list->ItemData(i)))
        labels << entry->Sign() + QStringLiteral(") ") + Read(entry, QStringLiteral("WeldProcess"));
  return labels;
}

void TQPass::ValueChanged(TValueData* Value) {
  TBaseItem::ValueChanged(Value);
  if (!Value || Value->ParentData() != this) return;
  const QString& name = Value->GetDataName();
  if (name == u"WeldProcess") {
    const TQProcessData* linked = GetLinkedProcess();
    if (linked) SetWireSpeedUnits(this, Read(linked, QStringLiteral("WeldProcess")));
  }
  TWDRData* record = RecordOf(this);
  const TWDRSettings* settings = record ? record->GetSettings() : nullptr;
  const bool autoSpeed = settings && settings->Switch(QStringLiteral("wdrSetAutoCalcWeldSpeed"));
  const bool autoEnergy = settings && settings->Switch(QStringLiteral("wdrSetAutoCalcEnergy"));
  if (autoSpeed && isOneOf(name, {"JointLength", "Time"})) TWDRCalcUtils::CalcWeldSpeed(this);
  if (autoEnergy && isOneOf(name, {"WeldProcess", "Spannung", "Grund", "WeldSpeed"}))
    TWDRCalcUtils::CalcEnergy(this);
  if (record && !record->DataReading()) record->AggregatePasses();
}

// ------------------------------------------------------------ settings

void TWDRSettings::AfterCreate() {
  TBaseItem::AfterCreate();
  // the names as the name table holds them, the texts made once: every new
  // document and every load makes a record
  struct TDefault {
    const QString* name;
    QString text;
  };
  static const std::array<TDefault, 8> defaults = [] {
    std::array<TDefault, 8> d;
    size_t i = 0;
    for (const auto& [name, value] : {std::pair{"wdrWSPassWeldLength", "1"}, std::pair{"wdrWSPassWeldTime", "1"},
                                      std::pair{"wdrWSPassWeldSpeed", "0"}, std::pair{"wdrWSPassWireFeed", "1"},
                                      std::pair{"wdrWSPassHeatInput", "0"}, std::pair{"wdrWSPassDropTransfer", "1"},
                                      std::pair{"wdrWSPassWelderNo", "1"}, std::pair{"wdrSetPassCount", "10"}})
      d[i++] = {TNameTable::Intern(QString::fromLatin1(name)), QString::fromLatin1(value)};
    return d;
  }();
  for (const TDefault& d : defaults) {
    // a catalogue value still to be made whose field's default is the text
    // waits: made, it holds that text, as SetSilent would leave it. Another
    // default makes it (the one ValueD would make for the name); any other
    // name goes ValueD's way
    const std::optional<TUnmadeValue> unmade = Unmade(d.name);
    if (unmade && !unmade->keptText && unmade->defaultText && *unmade->defaultText == d.text) continue;
    TBaseData* made = unmade ? MakeUnmade(d.name) : nullptr;
    if (TValueData* v = made ? made->AsValue() : ValueD(*d.name)) v->SetSilent(d.text);
  }
}

bool TWDRSettings::Switch(const QString& AName) const {
  const TValueData* v = ValueD(AName);
  return v && v->GetAsBoolean();
}

void TWDRSettings::ValueChanged(TValueData* Value) {
  TBaseItem::ValueChanged(Value);
  if (!Value || Value->ParentData() != this || !Value->GetAsBoolean()) return;
  const TWDRData* record = RecordOf(this);
  const TItemList* passes = record ? record->GetPassList() : nullptr;
  if (!passes) return;
  const QString& name = Value->GetDataName();
  const TWDRAggregationHold hold(this);
  if (name == u"wdrSetAutoCountPasses")
    TWDRCalcUtils::CalcIndex(passes);
  else if (name == u"wdrSetAutoCalcWeldSpeed")
    TWDRCalcUtils::CalcWeldSpeed(passes);
  else if (name == u"wdrSetAutoCalcEnergy")
    TWDRCalcUtils::CalcEnergy(passes);
}

// ------------------------------------------------------------ welders and weld test record

void TQWelder::AfterCreate() {
  TBaseItem::AfterCreate();
  if (TValueData* full = ValueD(QStringLiteral("Fullname"))) {
    full->SetOnGetValue([this](TValueData*) {
      QStringList parts;
      for (const char* name : {"Firstname", "Surname"})
        if (const QString part = Read(this, QString::fromLatin1(name)); !part.isEmpty()) parts << part;
      return parts.join(u' ');
    });
  }
}

TItemList* TMDRData::GetListPass() const { return Child<TItemList>(this, QStringLiteral("QPassList")); }

}  // namespace morv
