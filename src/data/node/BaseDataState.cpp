// The state of a node beside its children: its flags and modified mark,
// the rarely used part (look-up code, failed load, file stamp, kept XML),
// the change notices passed up to the parent, the world norm and unit
// system a node inherits, and the assignment of one node's values to
// another's. The structure, look-ups and observers are in BaseData.cpp.
#include "data/node/BaseData.h"

#include <pugixml.hpp>

#include <QtGlobal>
#include <memory>
#include <vector>

#include "data/io/FileStamp.h"
#include "data/node/DataUtils.h"
#include "data/node/ValueData.h"

namespace morv {

// ------------------------------------------------------------ state

void TBaseData::ChangeState(TDataStates AddState, TDataStates RemoveState) {
  FDataStates = ((DataStates() + AddState) - RemoveState).bits();
}

bool TBaseData::GetModified() const {
  if (Flag(kModified)) return true;
  // a value not made yet is unchanged, but for one that has its default
  // since the node was filled
  if (FExtra && FExtra->pending.Active() && FExtra->pending.defaultsChanged) return true;
  for (TBaseData* child : MadeChildren())
    if (child->XMLSave() && child->GetModified()) return true;
  return false;
}

void TBaseData::SetModified(bool Value) {
  SetFlag(kModified, Value);
  // a node without its extra part has no children, made or to be made
  // (most values of a tree): nothing to walk
  if (!FExtra) return;
  // values made later are unchanged: only marking them changed makes them
  if (Value) MakePendingChildren();
  else if (FExtra && FExtra->pending.Active()) FExtra->pending.defaultsChanged = false;
  for (TBaseData* child : MadeChildren()) child->SetModified(Value);
}

const QString& TBaseData::GUILookupCode() const {
  static const QString empty;
  return FExtra && FExtra->rare ? FExtra->rare->guiLookupCode : empty;
}
void TBaseData::SetGUILookupCode(const QString& ACode) {
  if (!ACode.isEmpty() || (FExtra && FExtra->rare)) Rare().guiLookupCode = ACode;
}

const QString& TBaseData::RealDataName() const {
  static const QString empty;
  return FExtra && FExtra->rare ? FExtra->rare->realDataName : empty;
}
void TBaseData::SetRealDataName(const QString& AName) {
  if (!AName.isEmpty() || (FExtra && FExtra->rare)) Rare().realDataName = AName;
}

const TNotifyEvent& TBaseData::AfterReadXML() const {
  static const TNotifyEvent none;
  return FExtra && FExtra->rare ? FExtra->rare->afterReadXML : none;
}
void TBaseData::SetAfterReadXML(TNotifyEvent AEvent) {
  if (AEvent || (FExtra && FExtra->rare)) Rare().afterReadXML = std::move(AEvent);
}

const TParamChangedEvent& TBaseData::OnParamChanged2() const {
  static const TParamChangedEvent none;
  return FExtra && FExtra->rare ? FExtra->rare->onParamChanged2 : none;
}
void TBaseData::SetOnParamChanged2(TParamChangedEvent AEvent) {
  if (AEvent || (FExtra && FExtra->rare)) Rare().onParamChanged2 = std::move(AEvent);
}

TOtherDataList& TBaseData::OtherDataList() { return Rare().otherData; }

const TOtherDataList* TBaseData::FindOtherDataList() const {
  return FExtra && FExtra->rare ? &FExtra->rare->otherData : nullptr;
}

const QString& TBaseData::FailedLoadFile() const {
  static const QString none;
  return FExtra && FExtra->rare ? FExtra->rare->failedLoadFile : none;
}

bool TBaseData::FailedLoadMadeReadOnly() const {
  return FExtra && FExtra->rare && FExtra->rare->failedLoadMadeReadOnly;
}

void TBaseData::SetFailedLoad(const QString& AFileName, bool AMadeReadOnly) {
  TNodeRare& rare = Rare();
  rare.failedLoadFile = AFileName;
  rare.failedLoadMadeReadOnly = AMadeReadOnly;
}

void TBaseData::ClearFailedLoad() {
  if (!FExtra || !FExtra->rare) return;
  FExtra->rare->failedLoadFile.clear();
  FExtra->rare->failedLoadMadeReadOnly = false;
}

void TBaseData::SaveToMyXMLNode(pugi::xml_node) {}

struct TBaseData::TKeptXml {
  pugi::xml_document doc;
};

const TFileStamp* TBaseData::FileStamp() const {
  return FExtra && FExtra->rare ? FExtra->rare->fileStamp.get() : nullptr;
}

void TBaseData::SetFileStamp(const TFileStamp& AStamp) {
  Rare().fileStamp = std::make_unique<TFileStamp>(AStamp);
}

TBaseData::TNodeRare::TNodeRare() = default;
TBaseData::TNodeRare::~TNodeRare() = default;

pugi::xml_node TBaseData::KeptXml(bool ACreate) {
  if (!ACreate && (!FExtra || !FExtra->rare || !FExtra->rare->keptXml)) return {};
  TNodeRare& rare = Rare();
  if (!rare.keptXml) rare.keptXml = std::make_unique<TKeptXml>();
  return rare.keptXml->doc;
}

void TBaseData::DropKeptXml() {
  if (FExtra && FExtra->rare) FExtra->rare->keptXml.reset();
}

pugi::xml_node TBaseData::NewKeptBeside() {
  TNodeRare& rare = Rare();
  rare.keptBeside = std::make_unique<TKeptXml>();
  return rare.keptBeside->doc;
}

void TBaseData::DropKeptBeside() {
  if (FExtra && FExtra->rare) FExtra->rare->keptBeside.reset();
}

pugi::xml_node TBaseData::KeptXmlBeside(bool ABefore) const {
  if (!FExtra || !FExtra->rare || !FExtra->rare->keptBeside) return {};
  const pugi::xml_node holder = FExtra->rare->keptBeside->doc.child(ABefore ? "before" : "after");
  return holder.first_child() ? holder : pugi::xml_node();
}

void TBaseData::DoParamChanged2(TValueData* Param) {
  // asked of every node above a value that changes: most have no handler
  if (!FExtra || !FExtra->rare) return;
  if (const TParamChangedEvent& e = FExtra->rare->onParamChanged2) e(Param);
}

// ------------------------------------------------------------ change

void TBaseData::ValueChanged(TValueData* Value) {
  if (FParentData && !HasLookupParent() && !FParentData->DataReading() && !FParentData->Updating())
    FParentData->ValueChanged(Value);
}

void TBaseData::ListChanged(TBaseData* List) {
  if (FParentData && !HasLookupParent() && !FParentData->DataReading() && !FParentData->Updating())
    FParentData->ListChanged(List);
}

// ------------------------------------------------------------ world

TWorldNorm TBaseData::GetWorldNorm() const {
  for (const TBaseData* p = GetParentDataD(); p; p = p->GetParentDataD()) {
    TWorldNorm n = p->GetWorldNorm();
    if (!n.isEmpty()) return n;
  }
  return QStringLiteral("EA");
}

TWorldUnitSystem TBaseData::GetWorldUnitSystem() const {
  for (const TBaseData* p = GetParentDataD(); p; p = p->GetParentDataD()) {
    const TWorldUnitSystem u = p->GetWorldUnitSystem();
    if (u != TWorldUnitSystem::wuNoSet) return u;
  }
  return ProgramUnitSystem();
}

QString TBaseData::GetWorldZone() const {
  if (TValueData* v = ValueD(QStringLiteral("WorldZone"))) {
    QString zone = v->GetS();
    if (!zone.isEmpty()) return zone;
  }
  const TBaseData* p = GetParentDataD();
  return p ? p->GetWorldZone() : QString();
}

// ------------------------------------------------------------ assignment

namespace {
// Adds the reading state to a destination for the time of a silent
// assignment and removes it at the end, also when the assignment fails.
class ReadingGuard {
 public:
  ReadingGuard(TBaseData* ADest, TDataNoise ANoise) : FDest(ADest) {
    if (ANoise == TDataNoise::dnSilent) FDest->ChangeState(TDataState::dsReading, {});
  }
  ~ReadingGuard() { FDest->ChangeState({}, TDataState::dsReading); }
  ReadingGuard(const ReadingGuard&) = delete;
  ReadingGuard& operator=(const ReadingGuard&) = delete;

 private:
  TBaseData* FDest;
};
}  // namespace

void TBaseData::AssignTo(TBaseData* Dest, TDataNoise ANoise) {
  if (!Dest) return;
  ReadingGuard guard(Dest, ANoise);
  const TChildList& mine = ChildDatas();
  for (int i = 0; i < mine.Count(); ++i) {
    TBaseData* source = mine.Items(i);
    if (!source->CanAssign()) continue;
    TBaseData* target = Dest->ChildDatas().Items(i);  // std::out_of_range when Dest has fewer
    if (target->CanAssume()) target->Assign(source, ANoise);
  }
}

void TBaseData::AssignTo_N(TBaseData* Dest, TDataNoise ANoise, const TAssignNameMapRef& ANameMap) {
  if (!Dest) return;
  ReadingGuard guard(Dest, ANoise);
  const std::vector<TBaseData*> children(ChildDatas().begin(), ChildDatas().end());
  for (TBaseData* source : children) {
    if (!source->CanAssign()) continue;
    QString name;
    if (ANameMap) ANameMap(this, Dest, name, source->GetDataName());
    if (name.isEmpty()) name = source->GetDataName();
    TBaseData* target = Dest->DataD(name);
    if (target && target->CanAssume()) source->AssignTo_N(target, ANoise, ANameMap);
  }
}

void TBaseData::Assign(TBaseData* Source, TDataNoise ANoise) {
  if (Source) Source->AssignTo(this, ANoise);
}

void TBaseData::Assign_N(TBaseData* Source, TDataNoise ANoise, const TAssignNameMapRef& ANameMap) {
  if (Source) Source->AssignTo_N(this, ANoise, ANameMap);
}
}  // namespace morv
