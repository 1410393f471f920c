// Process, transfer mode, current and gas rules of a weld process scope.
// Processes are ISO 4063 numbers under the ISO norms and abbreviations
// under ASME and AWS; the other values are value codes.

#include "data/node/ValueData.h"
#include "framework/StringUtils.h"
#include "welders/range/RangeRules_p.h"

namespace morv::calcrules {

namespace {
using N = TMorvQualiNorm;
const QString kProcessParam = QStringLiteral("wqsProcess");

// One table row without conditions: test value -> range value.
struct TPlainRow {
  const char* Test;
  const char* Range;
};

void AddPlainRows(TQualiParamCalcerBase& ARule, std::initializer_list<TPlainRow> ARows) {
  for (const TPlainRow& r : ARows) ARule.Add(QString::fromUtf8(r.Test), QString::fromUtf8(r.Range));
}
}  // namespace

// ------------------------------------------------------------ process

void TQualiParamCalcerWeldMethod::Init() {
  Section({N::qn9606_1});
  AddPlainRows(*this, {{"111", "111"},
                  {"114", "114"},
                  {"121", "121, 125"},
                  {"122", "122"},
                  {"123", "123"},
                  {"124", "124"},
                  {"125", "121, 125"},
                  {"131", "131"},
                  {"135", "135, 138"},
                  {"136", "136"},
                  {"138", "135, 138"},
                  {"141", "141, 142, 143, 145"},
                  {"142", "142"},
                  {"143", "141, 142, 143, 145"},
                  {"145", "141, 142, 143, 145"},
                  {"15", "15"},
                  {"311", "311"}});
  Section({N::qn9606_2});
  AddPlainRows(*this, {{"111", "111"}, {"131", "131"}, {"141", "141, 142"}, {"142", "142"}, {"15", "15"}});
  Section({N::qn9606_3});
  AddPlainRows(*this, {{"111", "111"}, {"131", "131"}, {"141", "141"}, {"142", "142"}, {"15", "15"}, {"311", "311"}});
  Section({N::qn9606_4});
  AddPlainRows(*this, {{"111", "111"}, {"131", "131"}, {"135", "135"}, {"136", "136"}, {"141", "141"}, {"15", "15"}});
  Section({N::qn14732});
  for (const char* p : {"111", "114", "121", "122", "123", "124", "125"}) Add(QLatin1String(p), QLatin1String(p));
  for (const char* p : {"131", "135", "136", "138"}) Add(QLatin1String(p), QStringLiteral("131, 135, 136, 138"));
  for (const char* p : {"141", "142", "143", "145", "15", "72", "311", "SMAW", "FCAW-S", "GTAW", "GMAW", "FCAW",
                        "SAW", "OFW", "ESW", "PAW"})
    Add(QLatin1String(p), QLatin1String(p));
  Section({N::qnASME});
  Add(QStringLiteral("$same$"), QString());
  Section({N::qnAWS});
  Add(QStringLiteral("$same$"), QString());
}

bool TQualiParamCalcerWeldMethod::CheckManual(const TQualiCalcRun& ARun, TMorvQualiNorm ANorm,
                                              QString& AValue) const {
  const bool found = CheckArrayValues(ARun, ANorm, AValue);
  if (ANorm != N::qnAWS) return found;
  static const QStringList wire{QStringLiteral("GMAW"), QStringLiteral("FCAW")};
  if (!TmyStringHelper::isElementOf(TestText(ARun), wire)) return found;
  // the transfer mode computed earlier in this run
  static const QStringList freeFlight{QStringLiteral("vaTMGlobular"), QStringLiteral("vaTMSpray"),
                                      QStringLiteral("vaTMPulsed")};
  const TValueData* transfer = ARun.CalcScopeValue(QStringLiteral("Uebergang"));
  if (transfer && TmyStringHelper::isElementOf(transfer->GetS(), freeFlight, TmyStringHelper::cpoContains))
    AValue = QStringLiteral("GMAW, FCAW");
  return true;
}

// ------------------------------------------------------------ transfer mode

void TQualiParamCalcerTransferMode::Init() {
  Section({N::qn9606_1});
  AddPlainRows(*this, {{"vaWAShort1", "vaWAShort1, vaWASpray1, vaWAPulse1, vaWAMix1"},
                  {"vaWASpray1", "vaWASpray1"},
                  {"vaWAPulse1", "vaWAPulse1"},
                  {"vaWAMix1", "vaWAMix1"}});
}

void TQualiParamCalcerTransferMode2::Init() {
  Section({N::qnASME, N::qnAWS});
  AddPlainRows(*this, {{"vaTMShortCircuit", "vaTMShortCircuit"},
                  {"vaTMGlobular", "vaTMGlobular, vaTMSpray, vaTMPulsed"},
                  {"vaTMSpray", "vaTMGlobular, vaTMSpray, vaTMPulsed"},
                  {"vaTMPulsed", "vaTMGlobular, vaTMSpray, vaTMPulsed"}});
}

// ------------------------------------------------------------ current

void TQualiParamCalcerCurrentType::Init() {
  Section({N::qn9606_2}, {kProcessParam});
  for (const char* p : {"141", "142"}) {
    const QString process = QLatin1String(p);
    Add(process, QStringLiteral("vaDCEP"), QStringLiteral("vaDC"));
    Add(process, QStringLiteral("vaDCEN"), QStringLiteral("vaDC"));
    Add(process, QStringLiteral("vaDCEPa"), QStringLiteral("vaDCa"));
    Add(process, QStringLiteral("vaDCENa"), QStringLiteral("vaDCa"));
    Add(process, QStringLiteral("vaAC"), QStringLiteral("vaACa"));
    Add(process, QStringLiteral("vaACb"), QStringLiteral("vaAC"));
  }
  Section({N::qnASME, N::qnAWS});
  AddPlainRows(*this, {{"vaDCEP", "vaDCEP"}, {"vaDCEN", "vaDCEN"}, {"vaACb", "vaACb"}});
}

// ------------------------------------------------------------ gas

void TQualiParamCalcerGas::Init() {
  Section({N::qn9606_1});
  Add(QStringLiteral("*"), QStringLiteral("vawqsCompGas"));
  Section({N::qn9606_2}, {kProcessParam});
  Add(QStringLiteral("131"), QStringLiteral("*"), QStringLiteral("vawqsCompGas131"));
  Add(QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("vawqsCompGas"));
}

}  // namespace morv::calcrules
