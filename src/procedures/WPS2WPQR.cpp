#include "procedures/WPS2WPQR.h"

#include <QHash>
#include <QRegularExpression>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "procedures/ProcedureNodes_p.h"
#include "framework/NumberUtils.h"
#include "lang/calc/CalcUtils.h"
#include "procedures/WPQRData.h"
#include "procedures/WPQRTransfer.h"
#include "procedures/WPSData.h"
#include "procedures/WPSUtils.h"

namespace morv {

using procnode::Read;
using procnode::Write;

namespace {

using procnode::S;

using TNameMap = QHash<QString, QString>;

const TNameMap& HeadMap() {
  static const TNameMap map{{S("WPS_NoRev"), S("WPSNoRev")}};
  return map;
}

// The joint of a WPS into a process of a weld data record. The WPS's
// preheat, interpass and preheat maintenance temperatures are limits (the
// least preheat, the most interpass) whatever number they hold: the record's
// temperatures are what its passes were welded at, and a limit never stands
// in for them.
const TNameMap& JointMap() {
  static const TNameMap map{{S("TypePreHeating"), S("PreheatingType")},
                            {S("VorTemp"), QString()},
                            {S("ZwiTemp"), QString()},
                            {S("HoldTemp"), QString()}};
  return map;
}

// The joint of a WPS into the head of a weld data record: the WPS's
// thickness ("Width") and pipe diameter ("DMesser") are the ranges it
// covers, never the gap of the root or the joint's diameter that the
// record's values of those names hold; the test piece's measures come apart,
// from the base metals. The temperatures are limits, as for a process.
const TNameMap& JointToHeadMap() {
  static const TNameMap map{{S("Width"), QString()},   {S("DMesser"), QString()}, {S("VorTemp"), QString()},
                            {S("ZwiTemp"), QString()}, {S("HoldTemp"), QString()}};
  return map;
}

const TNameMap& PassMap() {
  static const TNameMap map{{S("Procedure"), S("WeldProcess")},
                            {S("StromArt"), S("CurrentType")},
                            {S("Remark1"), S("Remark")},
                            {S("ElectrodeSpacing"), S("ElectrodsSpacing")}};
  return map;
}

const TNameMap& HeatTreatmentMap() {
  static const TNameMap map{{S("Ver"), S("HTProcess")},      {S("HeatType"), S("HTHeatType")},
                            {S("HeatRate"), S("HTHeatRate")}, {S("Temp"), S("HTHoldTemp")},
                            {S("Time"), S("HTHoldTime")},     {S("CoolType"), S("HTCoolType")},
                            {S("CoolRate"), S("HTCoolRate")}, {S("Remark"), S("Remark")}};
  return map;
}

// Copies ASource into ADest by name, every level renamed through AMap
// (names it does not list keep theirs, a name it maps to an empty one is
// left out); nothing unless both exist. A child
// whose target is missing, or is a node where the source has a value (or
// the other way round), is left out: the two documents only share names.
void CopyByName(TBaseData* ASource, TBaseData* ADest, const TNameMap* AMap = nullptr) {
  if (!ASource || !ADest) return;
  const std::vector<TBaseData*> children(ASource->ChildDatas().begin(), ASource->ChildDatas().end());
  for (TBaseData* child : children) {
    if (!child->CanAssign()) continue;
    QString name = AMap ? AMap->value(child->GetDataName()) : QString();
    if (name.isEmpty() && AMap && AMap->contains(child->GetDataName())) continue;
    if (name.isEmpty()) name = child->GetDataName();
    TBaseData* target = ADest->DatabyName(name);
    if (!target || !target->CanAssume() || child->isValue() != target->isValue()) continue;
    const auto* list = dynamic_cast<const TBaseListBBase*>(child);
    if (child->isValue())
      child->AssignTo(target, TDataNoise::dnLoud);
    else if (list || dynamic_cast<const TBaseListBBase*>(target)) {
      // lists copy their items only into a list of their own kind
      if (list && typeid(*child) == typeid(*target)) child->AssignTo_N(target, TDataNoise::dnLoud, nullptr);
    } else {
      CopyByName(child, target, AMap);
    }
  }
}

TBaseData* Part(const TBaseData* AParent, const char* AName) {
  return AParent ? AParent->DatabyName(S(AName)) : nullptr;
}

// Writes AText into the value APath below AData while that holds nothing:
// what the user set already stays.
void WriteIfEmpty(TBaseData* AData, const char* APath, const QString& AText) {
  TValueData* value = AData ? AData->ValueD(S(APath)) : nullptr;
  if (value && value->GetS().trimmed().isEmpty() && !AText.isEmpty()) value->SetValue(AText);
}

// Empties every number below AData (a value with a unit or of a number
// type) that states no one value: a range, a list or a limit of the WPS is
// what it covers, never what was welded, and must not stand in the record
// as if measured.
void DropRangesAndLimits(TBaseData* AData) {
  if (!AData) return;
  for (TBaseData* child : AData->ChildDatas()) {
    TValueData* value = child->AsValue();
    if (!value) {
      if (!dynamic_cast<const TBaseListBBase*>(child)) DropRangesAndLimits(child);
      continue;
    }
    const bool number = value->hasUnit() || value->VType().T() == TValueTypeEnum::vtFloat;
    if (number && !value->GetS().trimmed().isEmpty() && !TDataWPSUtils::IsOneValue(value->GetS()))
      value->SetValue(QString());
  }
}

// Empties a welding position that names more than one: a WPS lists the
// positions it covers, a record the one the piece was welded in.
void KeepOnePosition(TBaseData* AData) {
  TValueData* position = AData ? AData->ValueD(S("Position")) : nullptr;
  if (!position) return;
  const QString text = position->GetS();
  static const QRegularExpression several(QStringLiteral("[,;/]|\\ball\\b|\\balle\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
  if (several.match(text).hasMatch()) position->SetValue(QString());
}

}  // namespace

bool TTransfer_WPS_To_WPQR::Execute(const QString& AWPSFileName, TWPQRData* AWPQR, TIOFileResult* AResult) {
  TIOFileResult result;
  std::unique_ptr<TBaseData> made = DataFactory().CreateDataB(S("WPSData"), false);
  auto* wps = dynamic_cast<TWPSData*>(made.get());
  if (wps) result = wps->Load(AWPSFileName, TLoadFileOption::loAll);
  else result.SetResult(AWPSFileName, TIOFileResultType::iorErrorReadingXml, S("No WPS document class"));
  // a load that failed part-way leaves the document read-only
  if (wps && result.IsSchonOK() && wps->GetReadOnly())
    result.SetResult(AWPSFileName, TIOFileResultType::iorFileReadError, S("The WPS was not read completely"));
  if (AResult) *AResult = result;
  if (!wps || !result.IsSchonOK() || !AWPQR) return false;
  TransferFrom(wps, AWPQR);
  return true;
}

void TTransfer_WPS_To_WPQR::TransferFrom(TWPSData* AWPS, TWPQRData* AWPQR) {
  if (!AWPS || !AWPQR) return;
  TTransfer_WPS_To_WPQR worker(AWPQR, AWPS);
  worker.TransferHeader();
  const QString norm = AWPQR->GetWorldNorm();
  if (norm == u"A" || norm == u"W") worker.TransferWDRData();
}

void TTransfer_WPS_To_WPQR::CopyValue(const TBaseData* ASource, TBaseData* ADest, const QString& ASourceName,
                                      const QString& ADestName) {
  if (!ASource || !ADest) return;
  const TValueData* source = ASource->ValueD(ASourceName);
  TValueData* dest = ADest->ValueD(ADestName);
  if (source && dest) dest->SetValue(source->GetValue());
}

void TTransfer_WPS_To_WPQR::TransferHeader() {
  TBaseData* head = Part(FWPQRData, "DataA");
  CopyByName(FWPSData->GetDataA(), head, &HeadMap());
  // the code the WPS is written to, and its manufacturer: the company
  // that welds the test piece
  WriteIfEmpty(head, "ProofNorm", TDataWPSUtils::QualificationCode(FWPSData));
  WriteIfEmpty(head, "ManufA/Company", Read(FWPSData->GetDataA(), S("Manuf")));
}

void TTransfer_WPS_To_WPQR::TransferWDRData() {
  TransferWDRData_DataA();
  TransferWDRData_Processes();
  TransferWDRData_SZW();
  TransferWDRData_Gas();
  TransferWDRData_PWHT();
  TransferWDRData_Soaking();
  TransferWDRData_Sketches();
}

void TTransfer_WPS_To_WPQR::TransferWDRData_DataA() {
  TWDRData* wdr = FWPQRData->GetWDR();
  TBaseData* head = wdr ? wdr->GetDataA() : nullptr;
  TDataB* joint = FWPSData->GetDataB();
  if (!head) return;
  CopyByName(joint, head, &JointToHeadMap());
  KeepOnePosition(head);
  DropRangesAndLimits(head);
  // what was welded: one thickness and one diameter, never the WPS's range
  // (a WPS that names only ranges leaves what the record holds)
  for (const auto& [target, material, measure] : {std::tuple{"MatThickness", "Thickness", "Width"},
                                                  std::tuple{"MatDiameter", "Diameter", "DMesser"}})
    if (const QString text = TDataWPSUtils::CouponMeasure(joint, material, measure); !text.isEmpty())
      Write(head, S(target), text);
  CopyValue(FWPSData->GetDataA(), head, S("Remark"), S("Remark"));
  WriteIfEmpty(head, "ProofNorm", Read(FWPQRData, S("DataA/ProofNorm")));
  // each base metal with its own thickness and outside diameter
  for (const char* metal : {"GW1", "GW2"}) {
    TBaseData* source = Part(joint, metal);
    TBaseData* target = Part(head, metal);
    CopyByName(source, target);
    DropRangesAndLimits(target);
    for (const auto& [into, from] : {std::pair{"MatThickness", "Thickness"}, std::pair{"MatDiameter", "Diameter"}})
      if (const QString text = TDataWPSUtils::OneMeasure(Read(source, S(from))); !text.isEmpty()) Write(target, S(into), text);
  }
  CopyValue(joint, head, S("Heating"), S("PWHTYN"));
  // a taken-over record starts as a workshop record, unless the switch was
  // set already: only an absent value counts as not set, a "0" is the
  // user's (a new record holds none, its catalogue entry has no default)
  TValueData* workshop = head->ValueD(S("UseWorkShopRecord"));
  if (workshop && workshop->StoredText().isEmpty()) workshop->SetValue(S("1"));
}

void TTransfer_WPS_To_WPQR::TransferWDRData_Processes() {
  TWDRData* wdr = FWPQRData->GetWDR();
  auto* list = dynamic_cast<TItemList*>(wdr ? wdr->GetDataListP() : nullptr);
  if (!list) return;
  list->Clear();
  const TDataC* passes = FWPSData->GetDataC();
  const TLageList* lagen = passes ? passes->GetLagen() : nullptr;
  if (!lagen) return;
  for (TBaseData* lage : lagen->ChildDatas()) {
    if (Read(lage, S("Procedure")).isEmpty()) continue;
    // one entry per pass with a process, each with an identity of its own
    TBaseData* entry = TListServices::CreateNode(S("QProcessData"), list->MaItem());
    if (!entry) continue;
    list->Add(entry);
    TransferLageParamsToProcess(lage, entry);
  }
}

void TTransfer_WPS_To_WPQR::TransferLageParamsToProcess(TBaseData* ALage, TBaseData* AProcess) {
  CopyByName(FWPSData->GetDataB(), AProcess, &JointMap());
  CopyByName(ALage, AProcess, &PassMap());
  KeepOnePosition(AProcess);
  TransferSZWFromLage(ALage, AProcess);
  DropRanges(AProcess);
  // the tungsten electrode's type, which a pass keeps in "Typ"
  if (const QString type = Read(ALage, S("Tungsten/Typ")); !type.isEmpty()) Write(AProcess, S("Tungsten/Descr"), type);
}

void TTransfer_WPS_To_WPQR::DropRanges(TBaseData* AProcess) { DropRangesAndLimits(AProcess); }

void TTransfer_WPS_To_WPQR::TransferSZWFromLage(TBaseData* ALage, TBaseData* AProcess) {
  TBaseData* source = Part(ALage, "SZW");
  TBaseData* filler = Part(AProcess, "SZW");
  if (!source || !filler) return;
  const TValueData* use = ALage->ValueD(S("UseSZW"));
  const bool used = use && use->GetAsBoolean();
  if (Read(source, S("Descr")).isEmpty() && !used) return;
  CopyValue(ALage, filler, S("UseSZW"), S("YN"));
  CopyByName(Part(ALage, "ERT"), Part(filler, "Rebaking"));
  CopyByName(Part(ALage, "PRT"), Part(filler, "FluxRebaking"));
}

void TTransfer_WPS_To_WPQR::TransferWDRData_PWHT() {
  TWDRData* wdr = FWPQRData->GetWDR();
  TBaseData* pwht = Part(wdr, "PWHT");
  if (!pwht) return;
  CopyByName(FWPSData->GetDataE(), pwht, &HeatTreatmentMap());
  DropRangesAndLimits(pwht);
  CopyValue(FWPSData->GetDataB(), pwht, S("Heating"), S("YN"));
}

void TTransfer_WPS_To_WPQR::TransferWDRData_Soaking() {
  TWDRData* wdr = FWPQRData->GetWDR();
  TBaseData* source = Part(FWPSData->GetDataB(), "Soaking");
  TBaseData* soaking = Part(wdr, "Soaking");
  if (!source || !soaking) return;
  CopyByName(source, soaking);
  DropRangesAndLimits(soaking);
  CopyValue(source, wdr ? wdr->GetDataA() : nullptr, S("YN"), S("SoakingYN"));
}

void TTransfer_WPS_To_WPQR::TransferWDRData_Sketches() {
  TDataD_Pics* sketch = FWPSData->GetDataD_Pics();
  TBaseData* target = Part(FWPQRData->GetWDR(), "Sketches");
  if (!sketch || !target) return;
  CopyByName(Part(sketch, "Masse"), Part(target, "Masse"));
  CopyValue(sketch, target, S("Desc"), S("Remark"));
  if (TBaseData* pic = sketch->Pic1()) CopyByName(pic, Part(target, "Pic1"));
  if (TBaseData* pic = sketch->Pic2()) CopyByName(pic, Part(target, "Pic2"));
}

}  // namespace morv
