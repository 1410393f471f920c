// The range calculator on the program's path: one qualification under
// ASME with its own test scope and two weld processes, each run building
// its rules and writing the computed scope, and the material dimensions
// written into the test scope.
#include <benchmark/benchmark.h>

#include <memory>

#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "welders/RegisterWelders.h"
#include "welders/WelderData.h"
#include "welders/calc/PnoCalcer.h"
#include "welders/calc/QualiCalcer.h"

using namespace morv;

namespace {

// Returns the value, whether found or new. Without AText it writes an empty text, so a call with
// just a name creates an empty value or clears one that is there.
TValueData* Put(TBaseData* AParent, const QString& AName, const QString& AText = QString()) {
  TValueData* v = AParent->ValueNoL(AName);
  if (v) {
    v->SetSilent(AText);
    return v;
  }
  v = new TValueData(AParent, AName);
  AParent->AddToValueList(v);
  v->SetSilent(AText);
  return v;
}

// Adds the scope to AList before Init and before its values are put in. The values named in ANames
// start empty; callers fill in the texts they need through the returned pointer.
TWeldQualiScope* Scope(TWeldQualiScopeList* AList, const QString& AType, const QStringList& ANames) {
  auto* scope = new TWeldQualiScope;
  AList->Add(scope);
  scope->Init(AType);
  for (const QString& n : ANames) Put(scope, n);
  return scope;
}

// Builds the whole qualification in its constructor. T and processT are plain pointers to scopes
// placed in the lists below quali, so they are of use only while quali lives.
struct TBenchQuali {
  std::unique_ptr<TWeldQuali> quali = std::make_unique<TWeldQuali>(nullptr, QStringLiteral("Qualification"));
  TWeldQualiScope* T = nullptr;
  std::vector<TWeldQualiScope*> processT;

  TBenchQuali() {
    Put(quali.get(), QStringLiteral("ProofNorm"), QStringLiteral("ASME IX"));
    auto* materials = new TBaseData(quali.get(), QStringLiteral("Materials"));
    // Both base materials get the same number and dimensions, so the test piece is a joint of like
    // materials, 11 thick and 168.3 in diameter.
    for (const char* gw : {"GW1", "GW2"}) {
      auto* m = new TBaseData(materials, QLatin1String(gw));
      Put(m, QStringLiteral("ASMEPNo"), QStringLiteral("1"));
      Put(m, QStringLiteral("Descr"), QStringLiteral("SA-106 B"));
      Put(m, QStringLiteral("MatThickness"), QStringLiteral("11"));
      Put(m, QStringLiteral("MatDiameter"), QStringLiteral("168.3"));
    }
    auto* scopes = new TWeldQualiScopeList(quali.get(), QStringLiteral("WeldQualiScopeList"));
    // T, R and C are made from this one list of names, so a value added here exists in all three
    // scopes. Only T is given texts afterwards.
    QStringList general = TMorvQualiCalcer::GenerellValueNames();
    general << "wqsJointtype" << "PlateThicknessGroove" << "PipeThicknessGroove" << "PipeDiameterGroove"
            << "PlateThicknessFillet" << "PipeThicknessFillet" << "PipeDiameterFillet";
    T = Scope(scopes, QStringLiteral("T"), general);
    // Put also copes with names that are not in the list above: it creates them, here in T only.
    Put(T, QStringLiteral("wqsPlateOrTube"), QStringLiteral("T"));
    Put(T, QStringLiteral("wqsJointtype"), QStringLiteral("BW"));
    Put(T, QStringLiteral("wqsJointtype3"), QStringLiteral("vaPipeGroove"));
    Scope(scopes, QStringLiteral("R"), general);
    Scope(scopes, QStringLiteral("C"), general);
    auto* processes = new TWeldQualiProcessList(quali.get(), QStringLiteral("WeldQualiProcessList"));
    for (const char* proc : {"GTAW", "SMAW"}) {
      auto* p = new TWeldQualiProcess;
      processes->Add(p);
      auto* list = new TWeldQualiScopeList(p, QStringLiteral("WeldQualiScopeList"));
      // Each process has its own T, R and C scopes. The three names added here are put in all of
      // them, and T then gets its texts over the empty values.
      QStringList names = TMorvQualiCalcer::ProcessValueNames();
      names << "wqsProcess" << "wqsJointtype" << "wqsWeldTyp";
      TWeldQualiScope* t = Scope(list, QStringLiteral("T"), names);
      Put(t, QStringLiteral("wqsProcess"), QLatin1String(proc));
      Put(t, QStringLiteral("wqsJointtype"), QStringLiteral("BW"));
      Put(t, QStringLiteral("wqsBacking"), QStringLiteral("vaWithout"));
      Put(t, QStringLiteral("BackingGas"), QStringLiteral("vaGasUsed"));
      Put(t, QStringLiteral("wqsFillerVariety"), QStringLiteral("vabare"));
      Scope(list, QStringLiteral("R"), names);
      Scope(list, QStringLiteral("C"), names);
      // Only the T scope is kept, because the calculation is started from the test scope.
      processT.push_back(t);
    }
  }
};

// One whole calculation: the material dimensions, the general scope and
// both process scopes.
void BM_QualiCalcWhole(benchmark::State& state) {
  registerWelders();
  // Built once, outside the timed loop. Nothing here empties the computed scopes between runs, so
  // later runs start with the values of the run before; RangeCalcBench clears them instead.
  TBenchQuali q;
  for (auto _ : state) {
    // The material dimensions go into the test scope before the general calculation starts from
    // it. One run makes three Calc calls: one for the general scope and one for each of the two
    // processes.
    TMorvQualiCalcer2::CalcScopeMaterials(q.quali.get());
    QualiCalcer().Calc(q.T);
    for (TWeldQualiScope* t : q.processT) QualiCalcer().Calc(t);
  }
}
BENCHMARK(BM_QualiCalcWhole);

}  // namespace
