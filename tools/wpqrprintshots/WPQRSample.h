#pragma once
// A filled WPQR record for looking at its printouts and timing them: the
// head, a weld data record with processes, passes, fillers, gases, welders
// and two sketches, a range of approval and the nine tests with results.
// Used by morvane-wpqr-print-shots and the print benchmark; made through the
// class factory on the built-in catalogues, as the program makes records.

#include <memory>
#include <vector>

#include "../common/DrawnSketch.h"
#include "data/catalogue/DataFactory.h"
#include "data/node/DataUtils.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "print/document/PrintTypes.h"
#include "procedures/WPQRData.h"
#include "procedures/WPQRDerived.h"
#include "procedures/WPSData.h"

namespace wpqrsample {

inline void Put(morv::TBaseData* AData, const char* APath, const QString& AText) {
  if (!AData) return;
  if (morv::TValueData* v = AData->ValueD(QString::fromLatin1(APath))) v->SetValue(AText);
}

inline morv::TBaseData* AddTo(morv::TBaseData* AParent, const char* AList, const char* AItem) {
  auto* list = AParent ? dynamic_cast<morv::TItemList*>(AParent->GetData(QString::fromLatin1(AList))) : nullptr;
  if (!list) return nullptr;
  morv::TBaseData* item = morv::TListServices::CreateNode(QString::fromLatin1(AItem), list->MaItem());
  if (item) list->Add(item);
  return item;
}

// A single-V butt joint (AFill false) or its pass sequence (true), as the
// picture text of a value.
inline QString SketchText(bool AFill) { return morv::shots::DrawnJointSketch(AFill); }

struct TSampleShape {
  QString Norm = QStringLiteral("E");
  int Processes = 3;
  int Passes = 40;
  bool Sketches = true;
};

// The record, its derived parts refreshed as the print command does.
inline std::unique_ptr<morv::TWPQRData> MakeSample(const TSampleShape& AShape) {
  using morv::TBaseData;
  std::unique_ptr<TBaseData> node = morv::DataFactory().CreateDataB(QStringLiteral("WPQRData"), false);
  auto* doc = dynamic_cast<morv::TWPQRData*>(node.get());
  if (!doc) return {};
  node.release();
  std::unique_ptr<morv::TWPQRData> record(doc);
  const bool iso = AShape.Norm == QLatin1String("E");
  const bool aws = AShape.Norm == QLatin1String("W");
  Put(doc, "EA", AShape.Norm);
  TBaseData* head = doc->GetData(QStringLiteral("DataA"));
  const std::pair<const char*, QString> headValues[] = {
      {"QNo", iso ? QStringLiteral("WPQR-2026-031") : QStringLiteral("PQR-114")},
      {"ProofNorm", iso ? QStringLiteral("ISO 15614-1") : aws ? QStringLiteral("AWS D1.1") : QStringLiteral("ASME IX")},
      {"Edition", QStringLiteral("2017+A1:2019")},
      {"WPSNoRev", QStringLiteral("pWPS-2026-014 B")},
      {"ManufA/Company", QStringLiteral("Nordwerk Apparatebau GmbH")},
      {"ManufA/Street", QStringLiteral("Werftstraße 12")},
      {"ManufA/ZIP", QStringLiteral("24143")},
      {"ManufA/City", QStringLiteral("Kiel")},
      {"ManufA/Country", QStringLiteral("Germany")},
      {"ManufRef", QStringLiteral("NW-Q-31")},
      {"Examiner", QStringLiteral("Dr.-Ing. H. Rhodes")},
      {"ExamBody", QStringLiteral("Northern Test House")},
      {"ExamBodyRef", QStringLiteral("NTH-2231/26")},
      {"Place", QStringLiteral("Kiel")},
      {"Approved", QStringLiteral("C. Roth")},
      {"Remark", QStringLiteral("Test piece: plate, butt weld, 12 mm.")},
  };
  for (const auto& [path, text] : headValues) Put(head, path, text);
  morv::TWDRData* wdr = doc->GetWDR();
  TBaseData* wdrHead = wdr->GetDataA();
  const std::pair<const char*, QString> wdrValues[] = {
      {"GW1/Descr", QStringLiteral("P265GH")},      {"GW1/GroupISO", QStringLiteral("1.1")},
      {"GW1/ASMESpecification", QStringLiteral("SA-516")}, {"GW1/ASMEGrade", QStringLiteral("70")},
      {"GW1/ASMEPNo", QStringLiteral("1")},          {"GW1/ASMEGrNo", QStringLiteral("2")},
      {"GW1/AWSMatNo", QStringLiteral("I")},         {"GW1/AWSGroupNo", QStringLiteral("II")},
      {"GW2/Descr", QStringLiteral("P355NH")},      {"GW2/GroupISO", QStringLiteral("1.2")},
      {"GW2/ASMESpecification", QStringLiteral("SA-516")}, {"GW2/ASMEGrade", QStringLiteral("70")},
      {"GW2/ASMEPNo", QStringLiteral("1")},          {"GW2/ASMEGrNo", QStringLiteral("2")},
      {"GW2/AWSMatNo", QStringLiteral("I")},         {"GW2/AWSGroupNo", QStringLiteral("II")},
      {"MatThickness", QStringLiteral("12")},        {"MatDiameter", QString()},
      {"Ort", QStringLiteral("Workshop 2")},
      {"Naht2", QStringLiteral("Machined, ground bright 20 mm wide")},
      {"JointPrep", QStringLiteral("Grinding, brushing between passes")},
      {"Remark", QStringLiteral("Welded in position PA, root from one side.")},
  };
  for (const auto& [path, text] : wdrValues) Put(wdrHead, path, text);
  const char* codes[] = {"141", "135", "111", "121", "136"};
  const char* fillers[] = {"W3Si1", "G3Si1", "E 42 0 RB 12", "S2Si", "T 42 2 P M 1 H10"};
  const char* diameters[] = {"2.4", "1.2", "3.2", "4.0", "1.2"};
  const char* gases[] = {"I1", "M21", "", "", "M21"};
  QStringList gids;
  for (int i = 0; i < AShape.Processes && i < 5; ++i) {
    TBaseData* p = AddTo(wdr, "QProcessDataList", "QProcessData");
    if (!p) return {};
    Put(p, "WeldProcess", QString::fromLatin1(codes[i]));
    Put(p, "Ausfuehrung", QStringLiteral("vaWPSManual"));
    Put(p, "CurrentType", i == 0 ? QStringLiteral("DC-") : QStringLiteral("DC+"));
    Put(p, "Spannung", QString::number(11 + 6 * i));
    Put(p, "StromVer/Grund", QString::number(95 + 45 * i));
    Put(p, "WeldSpeed", QString::number(8 + 3 * i));
    Put(p, "SZW/Descr", QString::fromLatin1(fillers[i]));
    Put(p, "SZW/DMesser", QString::fromLatin1(diameters[i]));
    Put(p, "SZW/SFA", QStringLiteral("5.18"));
    Put(p, "SZW/AWS", QStringLiteral("ER70S-6"));
    Put(p, "SZW/FNo", QStringLiteral("6"));
    Put(p, "SZW/ANo", QStringLiteral("1"));
    Put(p, "VorTemp", QStringLiteral("20"));
    Put(p, "ZwiTemp", QStringLiteral("250"));
    Put(p, "Position", QStringLiteral("PA"));
    Put(p, "tpass", QStringLiteral("3"));
    if (*gases[i]) {
      Put(p, "SGas/Descr", QString::fromLatin1(gases[i]));
      Put(p, "SGas/Menge", QString::fromLatin1(i == 0 ? "8" : "14"));
      Put(p, "SGas/GasKind", QStringLiteral("S"));
      Put(p, "SGas/VorStrom", QStringLiteral("1"));
      Put(p, "SGas/NachStrom", QStringLiteral("5"));
      if (TBaseData* gas = p->GetData(QStringLiteral("SGas"))) gas->GUIStates().IncludeState(morv::TGUIState::gsEnable);
      if (i == 0) {
        Put(p, "FGas/Descr", QStringLiteral("I1"));
        Put(p, "FGas/Menge", QStringLiteral("6"));
        if (TBaseData* gas = p->GetData(QStringLiteral("FGas"))) gas->GUIStates().IncludeState(morv::TGUIState::gsEnable);
      }
    }
    gids << p->ValueD(QStringLiteral("GID"))->GetValue();
    if (iso) {
      TBaseData* szw = AddTo(wdr, "SZWList", "SZW");
      Put(szw, "WeldProcess", QString::fromLatin1(codes[i]));
      Put(szw, "Descr", QString::fromLatin1(fillers[i]));
      Put(szw, "DMesser", QString::fromLatin1(diameters[i]));
      Put(szw, "Marke", QStringLiteral("Nordfil %1").arg(i + 1));
      Put(szw, "Manuf", QStringLiteral("Nordfil AB"));
      Put(szw, "Charge", QStringLiteral("C-%1").arg(4711 + i));
      if (*gases[i]) {
        TBaseData* gas = AddTo(wdr, "AGasList", "AGas");
        Put(gas, "GasNo", QString::number(i + 1));
        Put(gas, "Descr", QStringLiteral("ISO 14175 - %1").arg(QString::fromLatin1(gases[i])));
        Put(gas, "Menge", QString::fromLatin1(i == 0 ? "8" : "14"));
        Put(gas, "Manuf", QStringLiteral("Linde"));
      }
    }
  }
  for (int i = 0; i < AShape.Passes && !gids.isEmpty(); ++i) {
    TBaseData* pass = AddTo(wdr, "QPassList", "QPass");
    if (!pass) break;
    Put(pass, "PassPieceNo", QString::number(i + 1));
    Put(pass, "WeldProcess", gids[i * gids.size() / AShape.Passes]);
    Put(pass, "Grund", QString::number(100 + 3 * i));
    Put(pass, "Spannung", QString::number(18 + i % 10));
    Put(pass, "JointLength", QStringLiteral("300"));
    Put(pass, "Time", QString::number(60 + i % 7));
    Put(pass, "WelderNo", QStringLiteral("W-17"));
  }
  for (int w = 0; w < 2; ++w) {
    TBaseData* welder = AddTo(wdr, "QWelderList", "QWelder");
    Put(welder, "WelderNo", QStringLiteral("W-%1").arg(17 + w));
    Put(welder, "Firstname", w ? QStringLiteral("Jonas") : QStringLiteral("Anna"));
    Put(welder, "Surname", w ? QStringLiteral("Petersen") : QStringLiteral("Berger"));
    Put(welder, "Stamp", QStringLiteral("S%1").arg(17 + w));
  }
  if (AShape.Sketches) {
    if (morv::TWPSData* wps = doc->GetWPS()) {
      Put(wps->GetDataD_Pics(), "Pic1/Data", SketchText(false));
      Put(wps->GetDataD_Pics(), "Pic2/Data", SketchText(true));
      Put(wps->GetDataD_Pics(), "Desc", QStringLiteral("Single-V butt weld, root by TIG, fill and cap by MAG"));
      Put(wps->GetDataD_Pics(), "Masse/M1", QStringLiteral("60°"));
      Put(wps->GetDataD_Pics(), "Masse/M2", QStringLiteral("2 mm"));
    }
  }
  // the range of approval: free texts, typed in the notation of the standard that
  // both print languages share (a printout prints them as typed)
  if (morv::TItemList* scopes = doc->GetScopeArea()->GetScopeList()) {
    TBaseData* item = scopes->Count() > 0 ? scopes->ItemData(0) : nullptr;
    Put(item, "DataA/MatGroups", QStringLiteral("1.1 – 1.2; 1.1 + 1.2"));
    Put(item, "DataA/JointTypes", QStringLiteral("BW, FW; ss mb, bs"));
    Put(item, "DataA/WeldTypes", QStringLiteral("BW, FW"));
    Put(item, "DataA/ThicknessRange", QStringLiteral("3 – 24 mm"));
    Put(item, "DataA/DiameterRange", QStringLiteral("> 500 mm; > 150 mm (PA, PC)"));
    Put(item, "DataA/Positions", QStringLiteral("PA, PB"));
    Put(item, "DataA/PreheatMin", QStringLiteral("20"));
    Put(item, "DataA/InterpassMax", QStringLiteral("250"));
    for (int i = 0; i < AShape.Processes && i < 5; ++i) {
      TBaseData* p = AddTo(item, "ScopeProcessList", "ScopeProcess");
      Put(p, "WeldProcess", QString::fromLatin1(codes[i]));
      Put(p, "ThicknessRange", QStringLiteral("3 - %1 mm").arg(6 + 6 * i));
      Put(p, "FillerDesignation", QString::fromLatin1(fillers[i]));
      Put(p, "ShieldingGas", QString::fromLatin1(gases[i]));
      Put(p, "CurrentType", i == 0 ? QStringLiteral("DC-") : QStringLiteral("DC+"));
      Put(p, "HeatInputMax", QStringLiteral("%1").arg(1.2 + 0.3 * i, 0, 'f', 1));
    }
  }
  // the tests: one run each, all enabled
  if (morv::TWPQRTestData* tests = doc->GetTestData()) {
    for (morv::TQTestItem* test : tests->Tests()) {
      Put(test, "Enable", QStringLiteral("1"));
      Put(test, "QTestDataA/QTestNorm", QStringLiteral("ISO 15614-1"));
      TBaseData* run = AddTo(test, "QTestRunList", "QTestRun");
      Put(run, "SpecimenNo", QStringLiteral("1"));
      Put(run, "Result", QStringLiteral("vaAcceptable"));
      Put(run, "Remark", QStringLiteral("no defects"));
      Put(run, "Rm", QStringLiteral("512"));
      Put(run, "Rp", QStringLiteral("375"));
      Put(run, "QITValue1", QStringLiteral("86"));
      Put(run, "QITValue2", QStringLiteral("92"));
      Put(run, "QITValue3", QStringLiteral("79"));
      Put(run, "C", QStringLiteral("0.12"));
      Put(run, "Si", QStringLiteral("0.35"));
      Put(run, "Mn", QStringLiteral("1.21"));
      Put(run, "Values", QStringLiteral("165, 172, 181"));
      Put(run, "QBTType", QStringLiteral("vaBT_SBB"));
    }
    Put(tests, "QTestGeneral/LabReportNo", QStringLiteral("BL-77-2026"));
    Put(tests, "QTestGeneral/Examiner", QStringLiteral("Dr.-Ing. H. Rhodes"));
    Put(tests, "QTestGeneral/ExamBody", QStringLiteral("Northern Test House"));
    Put(tests, "QTestGeneral/Result", QStringLiteral("vaAcceptable"));
    Put(tests, "QTestGeneral/VisualResult", QStringLiteral("vaAcceptable"));
    Put(tests, "QTestGeneral/Remark", QStringLiteral("All tests within the requirements of the standard."));
    TBaseData* centre = AddTo(tests, "WPQRTestCenterList", "WPQRTestCenter");
    Put(centre, "Company", QStringLiteral("Baltic Materials Lab"));
    Put(centre, "Examiner", QStringLiteral("M. Lund"));
    Put(centre, "ReportNo", QStringLiteral("BL-77"));
    Put(centre, "Tests", QStringLiteral("Tensile, bend, impact"));
  }
  morv::TWPQR2MDR::TransferData(doc);
  morv::TWPQR2Scope::TransferData(doc);
  morv::TPrintHeaderFooter::FillFooterDataForWDR(doc->GetWDR());
  return record;
}

}  // namespace wpqrsample
