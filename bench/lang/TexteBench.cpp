// Tree texts of a welder register as the welder list shows them: 5,000
// welders with 6 qualifications each, every node of the register (welders,
// qualifications with their designation, scopes, processes and values)
// asked for its tree text, plain and with the look-up code of its field.
//
// "values_per_second" counts tree texts made.

#include <benchmark/benchmark.h>

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

#include "data/node/ValueData.h"
#include "lang/texts/Texte.h"
#include "welders/RegisterWelders.h"
#include "welders/WelderData.h"

namespace {

using namespace morv;

// Sizes the tree: the constructor calls Add 20 times per qualification and 4 times per welder, so
// 5,000 welders with 6 qualifications make 5,000 * (4 + 6 * 20) = 620,000 values, besides the list
// and item nodes.
constexpr int kWelders = 5000;
constexpr int kQualis = 6;

// Hangs a new value under the parent's value list. The type is set before the text, so the text
// arrives at a value that already has its type; callers that pass no type get a plain string.
TValueData* Add(TBaseData* AParent, const QString& AName, const QString& AText,
                TValueTypeEnum AType = TValueTypeEnum::vtString) {
  auto* v = new TValueData(AParent, AName);
  AParent->AddToValueList(v);
  v->SetVType(AType);
  v->SetSilent(AText);
  return v;
}

// The scope is named and already sits in its list when Init gives it its type; the caller then
// adds the values of that type.
TWeldQualiScope* Scope(TWeldQualiScopeList* AList, const QString& AType) {
  auto* scope = new TWeldQualiScope();
  scope->SetNodeName(QStringLiteral("WeldQualiScope"));
  AList->Add(scope);
  scope->Init(AType);
  return scope;
}

struct Register {
  Register() {
    registerWelders();
    // A fixed day, giving "06/30/2026", keeps the date texts the same on every run, whatever today
    // is.
    const QString sixMonth = QDate(2026, 6, 30).toString(QStringLiteral("MM/dd/yyyy"));
    auto* welders = new TWelderList(&root, QStringLiteral("WelderList"));
    for (int w = 0; w < kWelders; ++w) {
      auto* welder = new TWelder();
      welder->SetNodeName(QStringLiteral("Welder"));
      welders->Add(welder);
      Add(welder, QStringLiteral("WelderNo"), QString::number(1000 + w));
      Add(welder, QStringLiteral("Name"), QStringLiteral("Welder %1").arg(w));
      Add(welder, QStringLiteral("FirstName"), QStringLiteral("Ole"));
      Add(welder, QStringLiteral("Company"), QStringLiteral("Muster Stahlbau"));
      auto* qualis = new TWeldQualiList(welder, QStringLiteral("QualificationList"));
      for (int q = 0; q < kQualis; ++q) {
        auto* quali = new TWeldQuali();
        quali->SetNodeName(QStringLiteral("Qualification"));
        qualis->Add(quali);
        Add(quali, QStringLiteral("QNo"), QStringLiteral("Q-%1-%2").arg(w).arg(q));
        // Odd q take the first norm and even q the second, so each welder has three of both.
        Add(quali, QStringLiteral("ProofNorm"), q % 2 ? QStringLiteral("ISO 9606-1") : QStringLiteral("ISO 14732"));
        Add(quali, QStringLiteral("Examinar"), QStringLiteral("Dr. Keller"));
        Add(quali, QStringLiteral("SixMonth"), sixMonth, TValueTypeEnum::vtDate);
        Add(quali, QStringLiteral("ValidUntil"), sixMonth, TValueTypeEnum::vtDate);
        // Left empty on purpose of coverage: a value without text is asked for its tree text too.
        Add(quali, QStringLiteral("Remark"), QString());
        auto* scopes = new TWeldQualiScopeList(quali, QStringLiteral("WeldQualiScopeList"));
        TWeldQualiScope* t = Scope(scopes, QStringLiteral("T"));
        Add(t, QStringLiteral("wqsPlateOrTube"), QStringLiteral("P"));
        Add(t, QStringLiteral("wqsJointtype"), QStringLiteral("BW"));
        Add(t, QStringLiteral("wqsWksgroup"), QStringLiteral("1.2"));
        Add(t, QStringLiteral("wqsThickness"), QStringLiteral("10"), TValueTypeEnum::vtFloat);
        Add(t, QStringLiteral("wqsDiameter"), QString(), TValueTypeEnum::vtFloat);
        Add(t, QStringLiteral("wqsGas"), QStringLiteral("M21"));
        TWeldQualiScope* r = Scope(scopes, QStringLiteral("R"));
        Add(r, QStringLiteral("wqsPosition"), QStringLiteral("PA, PB, PF"));
        // Stays a string, unlike the thickness of the T scope, because it holds a range and not
        // one number.
        Add(r, QStringLiteral("wqsThickness"), QStringLiteral("3 - 20"));
        auto* processes = new TWeldQualiProcessList(quali, QStringLiteral("WeldQualiProcessList"));
        auto* process = new TWeldQualiProcess();
        process->SetNodeName(QStringLiteral("WeldQualiProcess"));
        processes->Add(process);
        // The same list name as under the qualification, but one level deeper, below the process.
        auto* pscopes = new TWeldQualiScopeList(process, QStringLiteral("WeldQualiScopeList"));
        TWeldQualiScope* pt = Scope(pscopes, QStringLiteral("T"));
        Add(pt, QStringLiteral("wqsProcess"), QStringLiteral("135"));
        Add(pt, QStringLiteral("wqsSZWgroup"), QStringLiteral("FM1"));
        Add(pt, QStringLiteral("wqsFiller"), QStringLiteral("S"));
        Add(pt, QStringLiteral("wqsFillerThickness"), QStringLiteral("3"), TValueTypeEnum::vtFloat);
        Add(pt, QStringLiteral("wqsPosition"), QStringLiteral("PA, PF"));
        Add(pt, QStringLiteral("wqsJoindetails"), QStringLiteral("ss nb"));
      }
    }
    // The tree is walked once here, so the timed loop pays for the texts and not for the walk.
    root.IterateDataItems([this](TBaseData* AData) { nodes.push_back(AData); }, nullptr);
  }
  TBaseData root{nullptr, QStringLiteral("AllQualiData")};
  // Plain pointers into the tree under root; they hold only while its nodes stay in place.
  std::vector<const TBaseData*> nodes;
};

// Built on the first call and then shared, so both benchmark arguments read the same register and
// its making stays outside the timed loop.
Register& TheRegister() {
  static Register r;
  return r;
}

void BM_TexteTreeTexts(benchmark::State& state) {
  const Register& r = TheRegister();
  // Argument 0 leaves the look-up code empty, 1 passes "Self".
  const bool self = state.range(0) != 0;
  const QString lookup = self ? QStringLiteral("Self") : QString();
  qsizetype chars = 0;
  for (auto _ : state) {
    for (const TBaseData* node : r.nodes) chars += TMorvTexte::TreeText(node, false, false, lookup).size();
  }
  // Uses the summed lengths, so the compiler can't drop the calls as dead work.
  benchmark::DoNotOptimize(chars);
  // kIsRate divides the total by the measured time: 1,000 nodes over 10 iterations in 2 s would
  // show 5,000.
  state.counters["values_per_second"] =
      benchmark::Counter(static_cast<double>(r.nodes.size()) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["nodes"] = static_cast<double>(r.nodes.size());
}
BENCHMARK(BM_TexteTreeTexts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
