// Rule evaluation of the field catalogue, as a view does it for every field
// it shows: enabling, visibility, look-up code and edit kinds of each value
// of a WPS-sized document, and the per-process enabling of pass fields.
//
// "evaluations_per_second" counts single rule evaluations. BM_RulesUnparsed
// evaluates the same condition rows from their texts without the parsed
// forms that the entries keep, for comparison.

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "data/node/BaseData.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixRules.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/ValueData.h"

namespace {

using namespace morv;

// A document root with its own norm and unit system.
class BenchDoc : public TBaseData {
 public:
  BenchDoc() : TBaseData(nullptr, QStringLiteral("WPSData")) {}
  TWorldNorm GetWorldNorm() const override { return QStringLiteral("E"); }
  TWorldUnitSystem GetWorldUnitSystem() const override { return wuSI; }
};

class BenchPass : public TBaseData {
 public:
  using TBaseData::TBaseData;
  QString ClassName() const override { return QStringLiteral("TLageElement"); }
};

// Rule texts in the shapes the catalogues use.
const char* const kEnable[] = {
    "1",
    "{WN=EA}1\n0",
    "{WN=E-and-WU=SI}1\n{WN=AW}1\n0",
    "{JointType<BW,FW}1\n0",
    "{WeldProcess<111,135,136,138,141}1\n0",
    "{Thickness>3}1\n{Material=!}0\nN",
    "{Position>>PA}1\n{Position>>PC}T",
};
const char* const kVisible[] = {"1", "{WN=E}1\n{WN=AW}2", "EU,US", "{WN=EA}1\n0", "2"};
const char* const kLookup[] = {"", "{WN=E}xl_Joint_E_LUV\nxl_Joint_A_LUV", "xl_Positions_LUV",
                               "{WN=A-and-TxV=1}xlParamUnit\n{WN=EA}xl_Mat_LUV"};
const char* const kEditType[] = {"E", "{WN=E}EB\nE", "", "{JointType<BW}EC\nE"};
const char* const kProcesses[] = {"111", "135", "136", "141", "GTAW"};

constexpr int kSections = 5;
constexpr int kFieldsPerSection = 40;
constexpr int kPasses = 8;
constexpr int kPassFields = 30;

struct BenchCatalogue {
  BenchCatalogue() : matrix(QStringLiteral("RulesBenchWPS")) {
    // the values the rules read
    auto* head = new TBaseData(&doc, QStringLiteral("DataA"));
    auto add = [](TBaseData* AParent, const QString& AName, const QString& AText) {
      auto* v = new TValueData(AParent, AName);
      AParent->AddToValueList(v);
      v->SetSilent(AText);
      return v;
    };
    add(head, QStringLiteral("JointType"), QStringLiteral("BW"));
    add(head, QStringLiteral("WeldProcess"), QStringLiteral("135"));
    add(head, QStringLiteral("Thickness"), QStringLiteral("12"));
    add(head, QStringLiteral("Material"), QStringLiteral("S355J2"));
    add(head, QStringLiteral("Position"), QStringLiteral("PA, PF"));
    add(head, QStringLiteral("WorldZone"), QStringLiteral("EU"));

    int n = 0;
    for (int s = 0; s < kSections; ++s) {
      const QString sectionName = QStringLiteral("Section%1").arg(s);
      TMatrixItem* sectionEntry = matrix.Root()->Items().AddNew();
      sectionEntry->SetS(QStringLiteral("DataName"), sectionName);
      sectionEntry->SetS(QStringLiteral("Level"), QStringLiteral("L"));
      auto* section = new TBaseData(&doc, sectionName);
      for (int f = 0; f < kFieldsPerSection; ++f, ++n) {
        const QString name = QStringLiteral("Field%1").arg(f);
        TMatrixItem* e = sectionEntry->Items().AddNew();
        e->SetS(QStringLiteral("DataName"), name);
        e->SetS(QStringLiteral("Level"), QStringLiteral("L"));
        e->SetS(QStringLiteral("Enable"), QString::fromUtf8(kEnable[n % std::size(kEnable)]));
        e->SetS(QStringLiteral("TreeVisible"), QString::fromUtf8(kVisible[n % std::size(kVisible)]));
        e->SetS(QStringLiteral("Lookup"), QString::fromUtf8(kLookup[n % std::size(kLookup)]));
        e->SetS(QStringLiteral("EditType"), QString::fromUtf8(kEditType[n % std::size(kEditType)]));
        if (n % 5 == 0) e->SetS(QStringLiteral("WorldNorm"), QStringLiteral("EA"));
        TValueData* v = add(section, name, QString::number(n));
        v->SetMaItem(e);
        fields.push_back(v);
      }
    }

    // passes of several processes and the catalogue of their fields
    TMatrixItem* passEntry = matrix.Root()->Items().AddNew();
    passEntry->SetS(QStringLiteral("DataName"), QStringLiteral("Lage"));
    for (int f = 0; f < kPassFields; ++f) {
      TMatrixItem* e = passEntry->Items().AddNew();
      e->SetS(QStringLiteral("DataName"), QStringLiteral("PassField%1").arg(f));
      e->SetS(QStringLiteral("V111"), QStringLiteral("1"));
      e->SetS(QStringLiteral("V135"), f % 3 ? QStringLiteral("1") : QStringLiteral("{ProofNorm=15614}1"));
      e->SetS(QStringLiteral("V136"), QStringLiteral("0"));
      e->SetS(QStringLiteral("V141"), f % 2 ? QStringLiteral("1") : QStringLiteral("0"));
      e->SetS(QStringLiteral("GTAW"), QStringLiteral("{ProofNorm=ASME-and-Around/Kind=W}1"));
      passFieldEntries.push_back(e);
    }
    auto* passes = new TBaseData(&doc, QStringLiteral("DataC"));
    for (int p = 0; p < kPasses; ++p) {
      auto* pass = new BenchPass(passes, QStringLiteral("Lage"));
      add(pass, QStringLiteral("Procedure"), QString::fromUtf8(kProcesses[p % std::size(kProcesses)]));
      add(pass, QStringLiteral("ProofNorm"), QStringLiteral("ISO 15614-1"));
      add(pass, QStringLiteral("Kind"), QStringLiteral("W"));
      this->passes.push_back(pass);
    }
  }

  BenchDoc doc;
  TMatrix matrix;
  std::vector<TValueData*> fields;
  std::vector<TBaseData*> passes;
  std::vector<TMatrixItem*> passFieldEntries;
};

BenchCatalogue& Catalogue() {
  static BenchCatalogue c;
  return c;
}

// Per field: enabling, visibility, look-up code and edit kinds.
void BM_RulesFieldStates(benchmark::State& state) {
  BenchCatalogue& c = Catalogue();
  for (auto _ : state) {
    for (TValueData* v : c.fields) {
      benchmark::DoNotOptimize(TBaseDataHelper::GetEnable(v));
      benchmark::DoNotOptimize(TMatrixUtils::CalcGUIVisibleState(v, v->MaItem()));
      benchmark::DoNotOptimize(v->MaItem()->DataLookupCode(v));
      benchmark::DoNotOptimize(TBaseDataHelper::GetMxEditTypes(v));
    }
  }
  const double evaluations = 4.0 * static_cast<double>(c.fields.size());
  state.counters["fields"] = static_cast<double>(c.fields.size());
  state.counters["evaluations_per_second"] =
      benchmark::Counter(evaluations, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RulesFieldStates)->Unit(benchmark::kMicrosecond);

// The enabling of every pass field for every pass (by its weld process).
void BM_RulesPassFieldsEnabled(benchmark::State& state) {
  BenchCatalogue& c = Catalogue();
  for (auto _ : state)
    for (TBaseData* pass : c.passes)
      for (TMatrixItem* e : c.passFieldEntries) benchmark::DoNotOptimize(e->Enabled(pass, nullptr));
  state.counters["evaluations_per_second"] =
      benchmark::Counter(static_cast<double>(c.passes.size() * c.passFieldEntries.size()),
                         benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RulesPassFieldsEnabled)->Unit(benchmark::kMicrosecond);

// The "Enable" rows of every field parsed from their text on every call.
void BM_RulesUnparsed(benchmark::State& state) {
  BenchCatalogue& c = Catalogue();
  for (auto _ : state) {
    for (TValueData* v : c.fields) {
      QString text = v->MaItem()->S(QStringLiteral("Enable"));
      text.remove(u' ');
      benchmark::DoNotOptimize(TMorvMatrixValue::Parse(TMorvRuleContext(v, QString()), text));
    }
  }
  state.counters["evaluations_per_second"] =
      benchmark::Counter(static_cast<double>(c.fields.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RulesUnparsed)->Unit(benchmark::kMicrosecond);

// The same "Enable" rows through the parsed forms of the entries.
void BM_RulesParsed(benchmark::State& state) {
  BenchCatalogue& c = Catalogue();
  const QString enable = QStringLiteral("Enable");
  for (auto _ : state)
    for (TValueData* v : c.fields)
      benchmark::DoNotOptimize(TMorvMatrixValue::GetItemValue(v, v->MaItem(), enable));
  state.counters["evaluations_per_second"] =
      benchmark::Counter(static_cast<double>(c.fields.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RulesParsed)->Unit(benchmark::kMicrosecond);

}  // namespace
