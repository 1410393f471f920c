#pragma once
// A qualification for the range calculator's tests: its own scopes "T" and
// "C", one weld process with its scopes "T" and "C", and the base materials
// GW1 and GW2. The "C" scopes hold every value their rules compute; a test
// scope holds only the values a test sets.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "data/catalogue/DataFactory.h"
#include "data/node/ItemList.h"
#include "support/RegisterTestTree.h"
#include "welders/RegisterWelders.h"
#include "welders/WelderData.h"
#include "welders/calc/QualiCalcer.h"

namespace morvtest {

// The qualification norms as the register names them, and "no value", for
// the tables of the calculator tests.
namespace norms {
inline constexpr const char* k1 = "ISO 9606-1";
inline constexpr const char* k2 = "ISO 9606-2";
inline constexpr const char* k3 = "ISO 9606-3";
inline constexpr const char* k4 = "ISO 9606-4";
inline constexpr const char* k5 = "ISO 9606-5";
inline constexpr const char* k14732 = "ISO 14732";
inline constexpr const char* kASME = "ASME IX";
inline constexpr const char* kAWS = "AWS D1.1";
inline constexpr const char* k287 = "EN 287-1";
inline constexpr std::nullopt_t none = std::nullopt;
}  // namespace norms

inline void RegisterCalcTreeClasses() {
  morv::registerDataFactoryClasses();
  morv::registerItemListClasses();
  morv::registerWelders();
}

struct TCalcTree {
  std::unique_ptr<morv::TWeldQuali> quali = std::make_unique<morv::TWeldQuali>(nullptr, QStringLiteral("Qualification"));
  morv::TWeldQualiScope* T = nullptr;
  morv::TWeldQualiScope* C = nullptr;
  morv::TWeldQualiScope* processT = nullptr;
  morv::TWeldQualiScope* processC = nullptr;
  morv::TBaseData* GW1 = nullptr;
  morv::TBaseData* GW2 = nullptr;

  explicit TCalcTree(const QString& ANorm) {
    using namespace morv;
    AddValue(quali.get(), QStringLiteral("ProofNorm"), ANorm);
    auto* materials = new TBaseData(quali.get(), QStringLiteral("Materials"));
    GW1 = new TBaseData(materials, QStringLiteral("GW1"));
    GW2 = new TBaseData(materials, QStringLiteral("GW2"));
    for (TBaseData* gw : {GW1, GW2})
      for (const char* n : {"MatThickness", "MatDiameter", "Descr", "ASMEPNo", "AWSMatNo"})
        AddValue(gw, QLatin1String(n));
    auto* scopes = new TWeldQualiScopeList(quali.get(), QStringLiteral("WeldQualiScopeList"));
    T = AddScope(scopes, QStringLiteral("T"), {});
    C = AddScope(scopes, QStringLiteral("C"), TMorvQualiCalcer::GenerellValueNames());
    processes = new TWeldQualiProcessList(quali.get(), QStringLiteral("WeldQualiProcessList"));
    std::tie(processT, processC) = AddProcess();
  }

  morv::TWeldQualiProcessList* processes = nullptr;
  // A further weld process; its "T" and "C" scopes.
  std::pair<morv::TWeldQualiScope*, morv::TWeldQualiScope*> AddProcess() {
    using namespace morv;
    auto* process = new TWeldQualiProcess;
    processes->Add(process);
    auto* pscopes = new TWeldQualiScopeList(process, QStringLiteral("WeldQualiScopeList"));
    return {AddScope(pscopes, QStringLiteral("T"), {}),
            AddScope(pscopes, QStringLiteral("C"), TMorvQualiCalcer::ProcessValueNames())};
  }

  static morv::TWeldQualiScope* AddScope(morv::TWeldQualiScopeList* AList, const QString& AType,
                                         const QStringList& ANames) {
    auto* scope = new morv::TWeldQualiScope;
    AList->Add(scope);
    scope->Init(AType);
    for (const QString& n : ANames)
      if (!scope->ValueNoL(n)) AddValue(scope, n);
    return scope;
  }
  // Sets a value of a scope without notices, made when missing.
  static morv::TValueData* Set(morv::TBaseData* AScope, const QString& AName, const QString& AText) {
    morv::TValueData* v = AScope->ValueNoL(AName);
    if (!v) return AddValue(AScope, AName, AText);
    v->SetSilent(AText);
    return v;
  }
};

// Runs the calculator on ATest with the computed value AValue of ACalc
// holding "prev", and checks what it wrote: AExpected with the taken-over
// flag 2, or (none) nothing, with the flag cleared.
inline void ExpectCalculated(morv::TWeldQualiScope* ATest, morv::TWeldQualiScope* ACalc, const char* AValue,
                             const std::optional<QString>& AExpected) {
  morv::TValueData* target = ACalc->ValueNoL(QString::fromLatin1(AValue));
  ASSERT_NE(target, nullptr) << AValue;
  target->SetSilent(QStringLiteral("prev"));
  morv::QualiCalcer().Calc(ATest);
  if (AExpected) {
    EXPECT_EQ(target->GetS(), *AExpected) << AValue;
    EXPECT_EQ(target->SubInfo().GetI(morv::kTakeCalcedData), 2) << AValue;
  } else {
    EXPECT_EQ(target->GetS(), QStringLiteral("prev")) << AValue;
    EXPECT_EQ(target->SubInfo().GetI(morv::kTakeCalcedData), 0) << AValue;
  }
}

}  // namespace morvtest
