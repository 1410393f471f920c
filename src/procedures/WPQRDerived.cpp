#include "procedures/WPQRDerived.h"

#include <initializer_list>
#include <memory>

#include <QStringList>

#include "data/catalogue/DataFactory.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "procedures/ProcedureNodes_p.h"
#include "procedures/WPQRData.h"
#include "procedures/WPQRTransfer.h"
#include "procedures/WPSUtils.h"

namespace morv {

using procnode::Read;
using procnode::Write;

namespace {

using procnode::S;

// Marks the node and everything below it enabled.
void MarkEnabled(TBaseData* ANode) {
  if (!ANode) return;
  ANode->IterateDataItems([](TBaseData* AData) { AData->GUIStates().IncludeState(TGUIState::gsEnable); },
                          [](TBaseData*) {});
}

// Marks the values directly below the node enabled.
void MarkValuesEnabled(TBaseData* ANode) {
  if (!ANode) return;
  for (TBaseData* value : ANode->ValueList()) value->GUIStates().IncludeState(TGUIState::gsEnable);
}

// ADest becomes a copy of ASource, children matched by name; the record
// is derived, so no change rule of it runs on the copied values.
void CopyWhole(TBaseData* ASource, TBaseData* ADest) {
  if (ASource && ADest) ASource->AssignTo_N(ADest, TDataNoise::dnSilent, nullptr);
}

TItemList* List(const TBaseData* AParent, const QString& AName) {
  return dynamic_cast<TItemList*>(AParent ? AParent->DatabyName(AName) : nullptr);
}

// A new item appended to AList, made as the list makes its items; none
// without a list or a class for AName.
TBaseData* Append(TItemList* AList, const QString& AName) {
  if (!AList) return nullptr;
  TBaseData* item = TListServices::CreateNode(AName, AList->MaItem());
  if (item) AList->Add(item);
  return item;
}

// Each named value of ASource into the value of the same path of ADest.
void CopyValues(const TBaseData* ASource, TBaseData* ADest, std::initializer_list<const char*> APaths) {
  for (const char* path : APaths) Write(ADest, S(path), Read(ASource, S(path)));
}

// For every item of the list AListName of the record AFrom, a new item
// AItemName in the same list of ATo with the named values; everything in
// it marked enabled.
void CopyItems(const TBaseData* AFrom, TBaseData* ATo, const QString& AListName, const QString& AItemName,
               std::initializer_list<const char*> APaths) {
  const TItemList* source = List(AFrom, AListName);
  TItemList* target = List(ATo, AListName);
  if (!source || !target) return;
  for (const TBaseData* item : source->ChildDatas()) {
    TBaseData* copy = Append(target, AItemName);
    if (!copy) continue;
    CopyValues(item, copy, APaths);
    MarkEnabled(copy);
  }
}

// Every value of ASource into the value of the same XML name of ADest.
void CopyValuesByName(const TBaseData* ASource, TBaseData* ADest) {
  if (!ASource || !ADest) return;
  for (const TBaseData* value : ASource->ValueList()) {
    const TValueData* v = value->AsValue();
    TBaseData* named = v ? ADest->GetData(v->GetXMLName()) : nullptr;
    TValueData* target = named ? named->AsValue() : nullptr;
    if (target) target->SetValue(v->GetS());
  }
}

}  // namespace

void TWPQR2MDR::TransferData(TWPQRData* AWPQR) {
  if (!AWPQR) return;
  TBaseData* old = AWPQR->DatabyName(S("MDR"));
  std::unique_ptr<TBaseData> made = DataFactory().CreateDataMI(S("MDR"), S("MDRData"), false);
  if (!old || !made || !AWPQR->ExchangeData(old, made.get())) return;
  TBaseData* mdr = made.release();  // the document owns it now

  const TBaseData* wps = AWPQR->DatabyName(S("WPSData"));
  const TBaseData* wdr = AWPQR->DatabyName(S("WDR"));
  const TBaseData* wdrHead = wdr ? wdr->DatabyName(S("WDRDataA")) : nullptr;
  const TBaseData* head = AWPQR->DatabyName(S("DataA"));
  TBaseData* mdrHead = mdr->DatabyName(S("MDRDataA"));

  // the head
  // the joint preparation and root treatment the weld data record states
  // (a take-over fills them from the WPS), else the WPS's
  for (const QString& name : {S("Naht2"), S("BeWurzel")}) {
    const QString own = Read(wdrHead, name);
    Write(mdrHead, name, own.trimmed().isEmpty() ? Read(wps, S("DataB/") + name) : own);
  }
  Write(mdrHead, S("NahtGeo"), Read(wdrHead, S("NahtGeo")));
  Write(mdrHead, S("Position"), Read(wdrHead, S("Position")));
  Write(mdrHead, S("Remark"), Read(wdrHead, S("Remark")));
  // the place of welding the weld data record names (it starts as the
  // WPS's), else the WPS's: an ASME or AWS record has no WPS part
  const QString place = Read(wdrHead, S("Ort"));
  Write(mdrHead, S("Ort"), place.trimmed().isEmpty() ? Read(wps, S("DataA/Ort")) : place);
  Write(mdrHead, S("WPSNoRev"), Read(wps, S("DataA/WPS_NoRev")));
  Write(mdrHead, S("Auftrag"), Read(wps, S("DataA/Auftrag")));
  Write(mdrHead, S("Teil"), Read(wps, S("DataA/Teil")));
  Write(mdrHead, S("Zeichnung"), Read(wps, S("DataA/Zeichnung")));
  Write(mdrHead, S("QType"), Read(AWPQR, S("QType")));
  Write(mdrHead, S("QNo"), Read(head, S("QNo")));

  if (mdrHead) {
    // manufacturer and test centre, base metals
    TBaseData* manuf = mdrHead->DatabyName(S("ManufA"));
    CopyWhole(head ? head->DatabyName(S("ManufA")) : nullptr, manuf);
    MarkEnabled(manuf);
    TBaseData* centre = mdrHead->DatabyName(S("TestCenterA"));
    CopyWhole(wdrHead ? wdrHead->DatabyName(S("TestCenterA")) : nullptr, centre);
    // a record that names no test centre of its own was tested by the
    // examining body of the head
    if (Read(centre, S("Company")).trimmed().isEmpty()) Write(centre, S("Company"), Read(head, S("ExamBody")));
    MarkEnabled(centre);
    for (const QString& gw : {S("GW1"), S("GW2")})
      CopyWhole(wdrHead ? wdrHead->DatabyName(gw) : nullptr, mdrHead->DatabyName(gw));
  }

  Write(mdrHead, S("WeldProcesses"), TWPQRTransferUtils::GetProcessesParamsFromWDR(wdr, S("WeldProcess")));

  // the process entries
  if (const TItemList* processes = List(wdr, S("QProcessDataList"))) {
    TItemList* target = List(mdr, S("QProcessDataList"));
    for (TBaseData* entry : processes->ChildDatas()) {
      TBaseData* copy = Append(target, S("QProcessData"));
      if (!copy) continue;
      CopyWhole(entry, copy);
      // the filler, its size and the gas the entry's passes agree on where
      // the entry names none (the record itself is left as it is)
      for (const QString& path : {S("SZW/Descr"), S("SZW/DMesser"), S("SGas/Descr")})
        if (Read(copy, path).trimmed().isEmpty())
          if (const QString agreed = TWDRPassAgreement::ForProcess(entry, path); !agreed.isEmpty())
            Write(copy, path, agreed);
      MarkValuesEnabled(copy);
    }
  }

  // soaking and heat treatment, value by value
  for (const QString& part : {S("Soaking"), S("PWHT")}) {
    TBaseData* target = mdr->DatabyName(part);
    CopyValuesByName(wdr ? wdr->DatabyName(part) : nullptr, target);
    MarkValuesEnabled(target);
  }

  CopyValues(wdrHead, mdrHead,
             {"MatThickness", "MatDiameter", "WDRNo", "JointPrep", "Backing", "Width", "VorTemp", "ZwiTemp",
              "TypePreHeating", "Examiner"});

  if (AWPQR->GetWorldNorm() == u"E") {
    CopyItems(wdr, mdr, S("SZWList"), S("SZW"),
              {"SZWNo", "WeldProcess", "Descr", "Form", "Size", "DMesser", "Marke", "Manuf", "Charge", "Rebaking/Time",
               "Rebaking/Temp"});
    CopyItems(wdr, mdr, S("AGasList"), S("AGas"),
              {"GasNo", "GasKind", "YN", "Descr", "ISO14175", "Group", "Marke", "Manuf", "Menge", "VorStrom",
               "NachStrom"});
    // a gas without a flow of its own: the flows of the passes that name it
    if (const TItemList* gases = List(wdr, S("AGasList")))
      if (TItemList* copies = List(mdr, S("AGasList")))
        for (int i = 0; i < gases->GetCount() && i < copies->GetCount(); ++i)
          if (Read(copies->ItemData(i), S("Menge")).trimmed().isEmpty())
            if (const QString flow = TWDRPassAgreement::GasFlow(gases->ItemData(i)); !flow.isEmpty())
              Write(copies->ItemData(i), S("Menge"), flow);
    CopyItems(wdr, mdr, S("QPassList"), S("QPass"),
              {"PassPieceNo", "WeldProcess", "SZWNo", "SZWSize", "GasNo", "PreInterTemp", "Grund", "Spannung",
               "WeldSpeed", "DrahtSpeed", "HeatInput", "WelderNo"});
  }

  // the welders, every value by name
  if (const TItemList* welders = List(wdr, S("QWelderList"))) {
    TItemList* target = List(mdr, S("QWelderList"));
    for (const TBaseData* welder : welders->ChildDatas()) {
      TBaseData* copy = Append(target, S("QWelder"));
      if (!copy) continue;
      CopyValuesByName(welder, copy);
      MarkValuesEnabled(copy);
    }
  }

  MarkValuesEnabled(mdrHead);
  mdr->SetModified(false);
}

void TWPQR2Scope::TransferData(TWPQRData* AWPQR) {
  TWPQRScopeArea* area = AWPQR ? AWPQR->GetScopeArea() : nullptr;
  const TItemList* items = area ? area->GetScopeList() : nullptr;
  if (!items || items->GetCount() == 0) return;
  Write(items->ItemData(0), S("DataA/ProofNorm"), Read(AWPQR, S("DataA/ProofNorm")));
}

void TWPQR_to_WDR::TransferData(TWPQRData* AWPQR) {
  if (!AWPQR) return;
  TBaseData* wdrHead = AWPQR->DataD(S("WDR/WDRDataA"));
  Write(wdrHead, S("WPSNoRev"), Read(AWPQR, S("DataA/WPSNoRev")));
  Write(wdrHead, S("ProofNorm"), Read(AWPQR, S("DataA/ProofNorm")));
}

namespace {

// A value of the WDR head and where it comes from: the first of its sources
// (paths below the document) that holds a text; a change of a source or of
// a further trigger (the parts of a computed source) brings it again.
// A measure of the test piece (Joint and Material: the names of its value in
// the WPS's joint and in its first base material) is one measure of what was
// welded (TDataWPSUtils::CouponMeasure), never the range a WPS covers.
struct TWDRHeadSource {
  const char* Target;
  std::initializer_list<const char*> Sources;
  std::initializer_list<const char*> Triggers;
  const char* Material = nullptr;
  const char* Joint = nullptr;
};

const TWDRHeadSource kWDRHeadSources[] = {
    {"WPSNoRev", {"DataA/WPSNoRev", "WPSData/DataA/WPS_NoRev"}, {"WPSData/DataA/WPS", "WPSData/DataA/REV"}},
    {"ProofNorm", {"DataA/ProofNorm"}, {}},
    {"WeldDate", {"DataA/WeldDate"}, {}},
    {"Ort", {"WPSData/DataA/Ort"}, {}},
    {"MatThickness", {"WPSData/DataB/Width"}, {"WPSData/DataB/GW1/Thickness"}, "Thickness", "Width"},
    {"MatDiameter", {"WPSData/DataB/DMesser"}, {"WPSData/DataB/GW1/Diameter"}, "Diameter", "DMesser"},
    {"NahtGeo", {"WPSData/DataB/NahtGeo"}, {}},
    {"Position", {"WPSData/DataB/Position"}, {}},
};

// The base metals of the WPS, value by value into those of the WDR head.
const char* const kBaseMetals[] = {"GW1", "GW2"};

QString SourceText(const TWPQRData* AWPQR, const TWDRHeadSource& ARow) {
  if (ARow.Material) return TDataWPSUtils::CouponMeasure(AWPQR->DataD(S("WPSData/DataB")), ARow.Material, ARow.Joint);
  for (const char* path : ARow.Sources) {
    const QString text = Read(AWPQR, S(path));
    if (!text.trimmed().isEmpty()) return text;
  }
  return QString();
}

// Each value of the WPS base metal AName into the value of the same name of
// the WDR head's base metal; AOnlyEmpty: only into empty values.
void CopyBaseMetal(TWPQRData* AWPQR, TBaseData* AWDRHead, const QString& AName, bool AOnlyEmpty) {
  const TBaseData* source = AWPQR->DataD(S("WPSData/DataB/") + AName);
  TBaseData* target = AWDRHead->DatabyName(AName);
  if (!source || !target) return;
  for (const TBaseData* value : source->ValueList()) {
    const TValueData* v = value->AsValue();
    TValueData* into = v ? target->ValueD(v->GetDataName()) : nullptr;
    if (!into || v->GetS().isEmpty()) continue;
    if (AOnlyEmpty && !into->GetS().isEmpty()) continue;
    into->SetValue(v->GetS());
  }
}

void FillWDRHead(TWPQRData* AWPQR, bool AOnlyEmpty) {
  TBaseData* wdrHead = AWPQR ? AWPQR->DataD(S("WDR/WDRDataA")) : nullptr;
  if (!wdrHead) return;
  for (const TWDRHeadSource& row : kWDRHeadSources) {
    TValueData* target = wdrHead->ValueD(S(row.Target));
    if (!target || (AOnlyEmpty && !target->GetS().trimmed().isEmpty())) continue;
    const QString text = SourceText(AWPQR, row);
    if (!text.isEmpty()) target->SetValue(text);
  }
  // a base metal the WDR head names already is its own
  for (const char* gw : kBaseMetals) {
    const QString name = S(gw);
    if (AOnlyEmpty && !Read(wdrHead, name + S("/Descr")).trimmed().isEmpty()) continue;
    CopyBaseMetal(AWPQR, wdrHead, name, false);
  }
}

}  // namespace

void TWPQR_to_WDR::FillHead(TWPQRData* AWPQR) { FillWDRHead(AWPQR, true); }

void TWPQR_to_WDR::TakeSources(TWPQRData* AWPQR) { FillWDRHead(AWPQR, false); }

bool TWPQR_to_WDR::SourceChanged(TWPQRData* AWPQR, const TValueData* AValue) {
  if (!AWPQR || !AValue) return false;
  // the value's path below the document
  QStringList names;
  const TBaseData* node = AValue;
  for (; node && node != AWPQR; node = node->ParentData()) names.prepend(node->GetDataName());
  if (node != AWPQR || names.isEmpty()) return false;
  // the sources are in the head and the WPS only
  if (names[0] != u"DataA" && names[0] != u"WPSData") return false;
  const QString path = names.join(u'/');
  TBaseData* wdrHead = AWPQR->DataD(S("WDR/WDRDataA"));
  if (!wdrHead) return false;
  bool taken = false;
  for (const TWDRHeadSource& row : kWDRHeadSources) {
    bool hit = false;
    for (const char* p : row.Sources) hit = hit || path == QLatin1String(p);
    for (const char* p : row.Triggers) hit = hit || path == QLatin1String(p);
    if (!hit) continue;
    Write(wdrHead, S(row.Target), SourceText(AWPQR, row));
    taken = true;
    break;
  }
  // a value of a base metal of the WPS (its thickness feeds the head too)
  if (names.size() == 4 && names[0] == u"WPSData" && names[1] == u"DataB") {
    for (const char* gw : kBaseMetals) {
      if (names[2] != QLatin1String(gw)) continue;
      TValueData* into = wdrHead->ValueD(names[2] + u'/' + names[3]);
      if (!into) return taken;
      into->SetValue(AValue->GetS());
      return true;
    }
  }
  return taken;
}

bool TWPQRHead_to_Tests::HeadChanged(TWPQRData* AWPQR, const TValueData* AValue) {
  if (!AWPQR || !AValue) return false;
  const TBaseData* head = AWPQR->DatabyName(S("DataA"));
  if (!head || AValue->ParentData() != head) return false;
  const QString& name = AValue->GetDataName();
  if (name != u"TestDate" && name != u"Examiner" && name != u"ExamBody") return false;
  const TBaseData* tests = AWPQR->GetTestData();
  TBaseData* general = tests ? tests->DatabyName(S("QTestGeneral")) : nullptr;
  TValueData* target = general ? general->ValueD(name) : nullptr;
  if (!target) return false;
  // taken while the overview is empty or still holds what the head held
  // (a correction of the head is carried, a text of the overview's own not)
  const auto* ownHead = dynamic_cast<const TWPQRDataA*>(head);
  const QString before = ownHead ? ownHead->TextBefore(name) : QString();
  const QString held = target->GetS().trimmed();
  if (!held.isEmpty() && (before.trimmed().isEmpty() || held != before.trimmed())) return false;
  target->SetValue(AValue->GetS());
  return true;
}

}  // namespace morv
