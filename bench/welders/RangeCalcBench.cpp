// The range calculator as the register runs it: qualifications made from
// the built-in catalogue with every test scope filled, recalculated by
// TWeldQuali::CalcQuali (every written value sends its change notices).
// One ASME qualification with three processes, and a register of 5,000
// welders with four qualifications each (ISO 9606-1, ISO 14732, ASME IX,
// AWS D1.1; one to three processes).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "support/StartUpOnce.h"
#include "welders/WelderData.h"

using namespace morv;

namespace {

using TTexts = std::vector<std::pair<const char*, const char*>>;

// The input for one kind of qualification: norm and ea go into the qualification itself, general
// into its T scope, materials into both base materials, and processes[i] into the T scope of
// process i.
struct TNormFill {
  const char* norm;
  const char* ea;
  TTexts general;
  TTexts materials;
  std::vector<TTexts> processes;  // as many as the qualification may hold
};

// The position ranges with empty texts, put in front of the ASME and AWS process inputs so that
// Fill visits these values as well and leaves them empty.
const TTexts kPositions{{"wqsPosRangeGroove_C", ""}, {"wqsPosRangeGroove_B", ""}, {"wqsPosRangeGroove_A", ""},
                        {"wqsPosRangeFillet_C", ""}, {"wqsPosRangeFillet_B", ""}, {"wqsPosRangeFillet_A", ""}};

// ABase is a copy, so kPositions itself stays as it is. Fill writes in list order, so a name
// present in both parts would end with the text from AMore. For GTAW the result has 6 + 11 = 17
// entries.
TTexts With(TTexts ABase, const TTexts& AMore) {
  ABase.insert(ABase.end(), AMore.begin(), AMore.end());
  return ABase;
}

const std::vector<TNormFill>& Fills() {
  // Built on the first call and kept, so references to its entries stay valid. The order matters:
  // BM_RangeCalcQualiASME takes the ASME entry by its index 2. Both ISO entries have one process
  // and no materials, the ASME and AWS entries three processes each.
  static const std::vector<TNormFill> fills = {
      {"ISO 9606-1", "E",
       {{"wqsPlateOrTube", "T"}, {"wqsJointtype", "BW"}, {"wqsFiletWeldTest", "vawqsfwtYes"}, {"wqsWksgroup", "1.2"},
        {"wqsThickness", "10"}, {"wqsDiameter", "114.3"}, {"wqsPosition", "PH"}},
       {},
       {{{"wqsProcess", "135"}, {"wqsTransferMode", "vaWAShort1"}, {"wqsCurrentType", "vaDCEP"}, {"wqsGas", "M21"},
         {"wqsSZWgroup", "FM1"}, {"wqsFiller", "S"}, {"wqsFillerThickness", "10"}, {"wqsPosition", "PH"},
         {"wqsJoindetails", "ss nb"}, {"wqsJointlayers", "ml"}}}},
      {"ISO 14732", "E",
       {{"wqsPlateOrTube", "P"}, {"wqsJointtype", "BW"}, {"wqsThickness", "8"}, {"wqsPosition", "PA"}},
       {},
       {{{"wqsProcess", "121"}, {"wqsWeldTyp", "1"}, {"wqsPosition", "PA"}, {"wqsVisualCheck", "vawqsDirect"},
         {"wqsArcControl", "1"}, {"wqsSeamTrack", "0"}, {"wqsWeldSensor", "vawqsTArcSensor"},
         {"wqsWeldRun", "vawqsTMulti"}, {"wqsBacking", "1"}, {"wqsRetainers", "0"},
         {"wqsWeldUnitKind", "vawqsMechanized"}}}},
      {"ASME IX", "A",
       {{"wqsPlateOrTube", "T"}, {"wqsJointtype", "BW"}, {"wqsJointtype3", "vaPipeGroove"}, {"wqsThickness", "11"},
        {"wqsDiameter", "168.3"}, {"wqsPosition", "6G"}},
       {{"ASMEPNo", "1"}, {"MatThickness", "11"}, {"MatDiameter", "168.3"}},
       {With(kPositions, {{"wqsProcess", "GTAW"}, {"wqsPosition", "6G"}, {"Progression", "Uphill"},
                          {"wqsFillerVariety", "vabare"}, {"wqsFillerConsumablesInsert", "vaNoInsertUsed"},
                          {"wqsCurrentType", "vaDCEN"}, {"CurrentType", "vaDCEN"}, {"wqsJointlayers", "ml"},
                          {"wqsBacking", "vaWithout"}, {"BackingGas", "vaGasUsed"}, {"wqsFillerThickness", "3"}}),
        With(kPositions, {{"wqsProcess", "SMAW"}, {"wqsPosition", "6G"}, {"Progression", "Uphill"},
                          {"wqsFillerVariety", "vafluxcoated"}, {"CurrentType", "vaDCEP"}, {"wqsJointlayers", "ml"},
                          {"wqsBacking", "vaWith"}, {"wqsFillerThickness", "8"}}),
        With(kPositions, {{"wqsProcess", "GMAW"}, {"Uebergang", "vaTMShortCircuit"}, {"wqsPosition", "6G"},
                          {"Progression", "Uphill"}, {"CurrentType", "vaDCEP"}, {"wqsJointlayers", "ml"},
                          {"wqsBacking", "vaWith"}, {"BackingGas", "vaNoGasUsed"}})}},
      {"AWS D1.1", "W",
       {{"wqsPlateOrTube", "P"}, {"wqsJointtype", "BW"}, {"wqsJointtype3", "vaPlateGroove"}, {"wqsThickness", "25"},
        {"wqsPosition", "3G4G"}},
       {{"AWSMatNo", "1"}, {"MatThickness", "25"}},
       {With(kPositions, {{"wqsProcess", "FCAW"}, {"Uebergang", "vaTMSpray"}, {"wqsPosition", "3G4G"},
                          {"Progression", "Uphill"}, {"CurrentType", "vaDCEP"}, {"wqsJointlayers", "ml"},
                          {"wqsBacking", "vaBackingUsed"}, {"wqsFillerConsumablesInsert", "vaNone"}}),
        With(kPositions, {{"wqsProcess", "SMAW"}, {"wqsPosition", "3G4G"}, {"Progression", "Uphill"},
                          {"CurrentType", "vaDCEP"}, {"wqsJointlayers", "ml"}, {"wqsBacking", "vaWith"}}),
        With(kPositions, {{"wqsProcess", "GMAW"}, {"Uebergang", "vaTMPulsed"}, {"wqsPosition", "3G4G"},
                          {"Progression", "Uphill"}, {"CurrentType", "vaDCEP"}, {"wqsJointlayers", "ml"},
                          {"wqsBacking", "vaWith"}})}},
  };
  return fills;
}

// Creates an item of the kind the list's matrix item names and adds it to the list. The item is
// returned even if AList is not a TBaseListBBase, in which case it has not been added. Callers
// cast the result to the type they expect.
TBaseData* NewItem(TBaseData* AList) {
  TMatrixItem* ma = AList->MaItem();
  TBaseData* item = TListServices::CreateNode(ma ? ma->GetDataName() : QString(), ma);
  if (auto* list = dynamic_cast<TBaseListBBase*>(AList); list && item) list->Add(item);
  return item;
}

void Fill(TBaseData* AData, const TTexts& ATexts) {
  // Names for which ValueD gives no value are passed over, and with a null AData nothing is
  // written. A misspelt name in the tables above therefore raises no error; the qualification just
  // has less input to calculate.
  for (const auto& [name, text] : ATexts)
    if (TValueData* v = AData ? AData->ValueD(QString::fromLatin1(name)) : nullptr) v->SetSilent(QString::fromUtf8(text));
}

// A qualification of the kind AFill with AProcesses weld processes, every
// test scope filled; calculating allowed.
TWeldQuali* AddQuali(TWelder* AWelder, const TNormFill& AFill, int AProcesses) {
  auto* quali = dynamic_cast<TWeldQuali*>(NewItem(AWelder->GetQualis()));
  // Norm and EA are written before the scopes and processes are looked up and filled.
  Fill(quali, {{"EA", AFill.ea}, {"ProofNorm", AFill.norm}});
  Fill(quali->GetWQScopes()->byType(QStringLiteral("T")), AFill.general);
  // Both base materials get the same texts. For the ISO kinds the list is empty and nothing is
  // written.
  Fill(quali->DataD(QStringLiteral("Materials/GW1")), AFill.materials);
  Fill(quali->DataD(QStringLiteral("Materials/GW2")), AFill.materials);
  TWeldQualiProcessList* processes = quali->GetProcesses();
  // Limits the request to the processes that have input: asking for 3 gives 1 for ISO 9606-1 and 3
  // for ASME IX. The loop below ends only if NewItem really adds to the list, so the list needs a
  // matrix item that yields a weld process.
  const int count = std::min<int>(AProcesses, static_cast<int>(AFill.processes.size()));
  while (processes->Count() < count) NewItem(processes);
  for (int i = 0; i < count; ++i) {
    auto* process = dynamic_cast<TWeldQualiProcess*>(processes->ItemData(i));
    // The index stays in range because count is never above the number of inputs.
    Fill(process->GetWQScopes()->byType(QStringLiteral("T")), AFill.processes.at(static_cast<size_t>(i)));
  }
  // Set last, when the scopes and materials have their texts.
  quali->QualiCalcingAllowed = true;
  return quali;
}

// Empties every computed scope of a qualification without notices, as a
// register is after loading ("C" is never saved): the next calculation
// writes every value as a change, with its notices.
void ClearCalculated(TWeldQuali* AQuali) {
  // Gathers the general C scope and one C scope for each process, four in all for an ASME
  // qualification with three processes. The loop below empties their values but leaves wqsType and
  // wqsCaption as they are.
  std::vector<TWeldQualiScope*> scopes{AQuali->GetWQScopes()->byType(QStringLiteral("C"))};
  for (TBaseData* p : AQuali->GetProcesses()->ChildDatas())
    if (auto* process = dynamic_cast<TWeldQualiProcess*>(p))
      scopes.push_back(process->GetWQScopes()->byType(QStringLiteral("C")));
  for (TWeldQualiScope* scope : scopes)
    for (TBaseData* d : scope->ValueList())
      if (auto* v = dynamic_cast<TValueData*>(d); v && v->DataName() != u"wqsType" && v->DataName() != u"wqsCaption")
        v->SetSilent(QString());
}

// Start-up comes before the factory is used. The root is made from the catalogue entry
// WelderQualiData, not from a null matrix item as in AlarmBench, because NewItem asks the lists
// below it for their matrix items.
std::unique_ptr<TAllQualiData> NewRegister() {
  morvbench::StartUpOnce();
  std::unique_ptr<TBaseData> root =
      DataFactory().CreateDataMI(QStringLiteral("AllQualiData"), QStringLiteral("WelderQualiData"), false);
  return std::unique_ptr<TAllQualiData>(dynamic_cast<TAllQualiData*>(root.release()));
}

}  // namespace

// One CalcQuali of an ASME qualification with three processes, from empty
// computed scopes.
static void BM_RangeCalcQualiASME(benchmark::State& state) {
  const std::unique_ptr<TAllQualiData> reg = NewRegister();
  auto* welder = dynamic_cast<TWelder*>(NewItem(reg->GetWelders()));
  // Index 2 is ASME IX in Fills(), which has input for all three processes asked for.
  TWeldQuali* quali = AddQuali(welder, Fills().at(2), 3);
  for (auto _ : state) {
    // Clearing is kept out of the measured time but has to happen before each run. Otherwise the
    // second run would find its results already written and would no longer measure every value as
    // a change.
    state.PauseTiming();
    ClearCalculated(quali);
    state.ResumeTiming();
    quali->CalcQuali();
  }
  // Reports the processes really present, so a qualification built with fewer would show up in the
  // result.
  state.counters["processes"] = static_cast<double>(quali->GetProcesses()->Count());
}
BENCHMARK(BM_RangeCalcQualiASME)->Unit(benchmark::kMicrosecond);

// The whole register recalculated: 5,000 welders x 4 qualifications.
static void BM_RangeRecalcRegister(benchmark::State& state) {
  const std::unique_ptr<TAllQualiData> reg = NewRegister();
  // Collects the qualifications once, so the timed loop goes straight through them without
  // searching the register.
  std::vector<TWeldQuali*> qualis;
  const int welders = static_cast<int>(state.range(0));
  for (int w = 0; w < welders; ++w) {
    auto* welder = dynamic_cast<TWelder*>(NewItem(reg->GetWelders()));
    // Varies the number of processes from 1 to 3. For welder 0 the four kinds ask for 1, 2, 3 and
    // 1, for welder 1 for 2, 3, 1 and 2. AddQuali cuts the ISO kinds back to 1, so only ASME and
    // AWS really vary.
    for (size_t q = 0; q < Fills().size(); ++q) qualis.push_back(AddQuali(welder, Fills()[q], (w + static_cast<int>(q)) % 3 + 1));
  }
  for (auto _ : state) {
    state.PauseTiming();
    // The whole register is cleared in one pause. Pausing around each of the 20,000 qualifications
    // would add the cost of stopping and starting the timer to the result.
    for (TWeldQuali* quali : qualis) ClearCalculated(quali);
    state.ResumeTiming();
    for (TWeldQuali* quali : qualis) quali->CalcQuali();
  }
  state.counters["qualifications"] = static_cast<double>(qualis.size());
}
// The fixed five runs keep the library from choosing the count itself, as each run also needs an
// untimed clearing of the whole register.
BENCHMARK(BM_RangeRecalcRegister)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(5);
