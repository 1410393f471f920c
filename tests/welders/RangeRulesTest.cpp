// The range rules of processes, transfer modes, currents, gases, positions,
// thicknesses, diameters and layers, as tables of test values and the
// range a welding engineer reads off the qualification rules, written here
// apart from the rule tables.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "CalcTree.h"
#include "data/node/ValueData.h"
#include "lang/LanguageData.h"
#include "support/TestSupport.h"

using namespace morv;
using morvtest::TCalcTree;
using namespace morvtest::norms;

namespace {

using TValues = std::map<QString, QString>;

// One case: the norm, whether the process scope is meant, the values of
// the qualification's own test scope and of the process test scope, the
// computed value and its expected text (none: no rule decided, the previous
// text stays with flag 0).
struct RangeCase {
  // Printed through PrintTo when a case fails. No name generator is passed to the instantiations,
  // so the test names themselves carry only an index, and this text is what leads from a failure
  // back to its row.
  const char* name;
  // One of the norm constants, handed to the TCalcTree constructor. The same test values can give
  // other ranges under another norm: process 141 expects four processes under k1, two under k2 and
  // one under k3.
  const char* norm;
  // True calculates from processT into processC, false from T into C. With false the test map is
  // not entered, so such a row has to put all its values into main.
  bool process;
  // Entered into the general scope T in both kinds of case, because a process range may depend on
  // a general value: s10_141 and s_fillet differ only in the joint type given here, and expect
  // "3-20" and an empty text.
  TValues main;
  // Being a std::map, the values are entered in the order of their names and not as the row writes
  // them: in iso2_141_acb wqsCurrentType goes in before wqsProcess. Nothing is calculated until
  // all are in, so a row cannot be used to test an order of entry.
  TValues test;
  // One name per case, looked at in the computed scope. An input that decides two values needs two
  // rows, as aws_gmaw_spray for the processes and aws_gmaw_spray_mode for the transfer modes.
  const char* value;
  // QString() and none are different results. QString() fills the optional and means a rule
  // decided on an empty range, as for fw_zero; none leaves the optional empty, as for iso2_135.
  // Exchanging them changes what the row demands.
  std::optional<QString> expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of RangeCase. Without it a failing parameter would be shown as raw bytes.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

// Holds no data of its own: each case builds its tree inside the test body, so no value entered by
// one row can reach the next. Only the language data and the registered classes outlive a case.
class RangeRules : public ::testing::TestWithParam<RangeCase> {
 protected:
  // GoogleTest treats each instantiation below as a suite of its own, so this runs once per table
  // and not once per row.
  static void SetUpTestSuite() { LoadLanguageData(QStringLiteral("en"), QStringLiteral("none")); }
  // Runs ahead of every row, so the classes are registered before the test body creates its
  // TCalcTree.
  void SetUp() override { morvtest::RegisterCalcTreeClasses(); }
};

// Builds a fresh tree for the norm, enters the inputs, then leaves the calculation and the
// comparison of the one named value to ExpectCalculated. For iso1_121 that means "121" in processT
// and "121, 125" expected in processC.
TEST_P(RangeRules, ComputesTheRange) {
  const RangeCase& c = GetParam();
  TCalcTree tree(QString::fromUtf8(c.norm));
  // The general values go in first and regardless of c.process, so that joint type and the like
  // are in place when a process scope is calculated.
  for (const auto& [name, text] : c.main) TCalcTree::Set(tree.T, name, text);
  // Test and computed scope have to be chosen as a pair with the same condition; mixing T with
  // processC would compare a range with the inputs of another scope.
  TWeldQualiScope* test = c.process ? tree.processT : tree.T;
  TWeldQualiScope* calc = c.process ? tree.processC : tree.C;
  // In a general case test points to tree.T, which has already received c.main; the condition
  // keeps the second map out of that scope.
  if (c.process)
    for (const auto& [name, text] : c.test) TCalcTree::Set(test, name, text);
  // The optional is passed on as it is, so the helper can tell an empty range from no decision.
  morvtest::ExpectCalculated(test, calc, c.value, c.expected);
}

// Expected for a test in 141 and for one in 143. The relation does not run both ways: 142 is in
// this list, yet a test in 142 covers 142 alone.
const QString kISOPipe = QStringLiteral("141, 142, 143, 145");
// The three modes count as one group: a test in any of them expects the whole set in the Uebergang
// rows for ASME and AWS, while vaTMShortCircuit stands outside and covers only itself.
const QString kTMSet = QStringLiteral("vaTMGlobular, vaTMSpray, vaTMPulsed");

// clang-format off
INSTANTIATE_TEST_SUITE_P(Process, RangeRules, ::testing::Values(
  RangeCase{"iso1_141", k1, true, {}, {{"wqsProcess", "141"}}, "wqsProcess", kISOPipe},
  RangeCase{"iso1_142", k1, true, {}, {{"wqsProcess", "142"}}, "wqsProcess", QStringLiteral("142")},
  RangeCase{"iso1_143", k1, true, {}, {{"wqsProcess", "143"}}, "wqsProcess", kISOPipe},
  RangeCase{"iso1_121", k1, true, {}, {{"wqsProcess", "121"}}, "wqsProcess", QStringLiteral("121, 125")},
  RangeCase{"iso1_138", k1, true, {}, {{"wqsProcess", "138"}}, "wqsProcess", QStringLiteral("135, 138")},
  RangeCase{"iso1_136", k1, true, {}, {{"wqsProcess", "136"}}, "wqsProcess", QStringLiteral("136")},
  RangeCase{"iso1_311", k1, true, {}, {{"wqsProcess", "311"}}, "wqsProcess", QStringLiteral("311")},
  RangeCase{"iso1_unknown", k1, true, {}, {{"wqsProcess", "783"}}, "wqsProcess", none},
  RangeCase{"iso2_141", k2, true, {}, {{"wqsProcess", "141"}}, "wqsProcess", QStringLiteral("141, 142")},
  RangeCase{"iso2_135", k2, true, {}, {{"wqsProcess", "135"}}, "wqsProcess", none},
  RangeCase{"iso3_141", k3, true, {}, {{"wqsProcess", "141"}}, "wqsProcess", QStringLiteral("141")},
  RangeCase{"iso3_311", k3, true, {}, {{"wqsProcess", "311"}}, "wqsProcess", QStringLiteral("311")},
  RangeCase{"iso4_135", k4, true, {}, {{"wqsProcess", "135"}}, "wqsProcess", QStringLiteral("135")},
  RangeCase{"iso4_142", k4, true, {}, {{"wqsProcess", "142"}}, "wqsProcess", none},
  RangeCase{"op_136", k14732, true, {}, {{"wqsProcess", "136"}}, "wqsProcess", QStringLiteral("131, 135, 136, 138")},
  RangeCase{"op_121", k14732, true, {}, {{"wqsProcess", "121"}}, "wqsProcess", QStringLiteral("121")},
  RangeCase{"op_72", k14732, true, {}, {{"wqsProcess", "72"}}, "wqsProcess", QStringLiteral("72")},
  RangeCase{"op_saw", k14732, true, {}, {{"wqsProcess", "SAW"}}, "wqsProcess", QStringLiteral("SAW")},
  RangeCase{"op_112", k14732, true, {}, {{"wqsProcess", "112"}}, "wqsProcess", none},
  RangeCase{"asme_gtaw", kASME, true, {}, {{"wqsProcess", "GTAW"}}, "wqsProcess", QStringLiteral("GTAW")},
  RangeCase{"asme_empty", kASME, true, {}, {{"wqsProcess", ""}}, "wqsProcess", QString()},
  RangeCase{"aws_smaw", kAWS, true, {}, {{"wqsProcess", "SMAW"}}, "wqsProcess", QStringLiteral("SMAW")},
  RangeCase{"aws_empty", kAWS, true, {}, {{"wqsProcess", ""}}, "wqsProcess", QString()},
  RangeCase{"aws_gmaw_spray", kAWS, true, {}, {{"wqsProcess", "GMAW"}, {"Uebergang", "vaTMSpray"}}, "wqsProcess", QStringLiteral("GMAW, FCAW")},
  RangeCase{"aws_gmaw_spray_mode", kAWS, true, {}, {{"wqsProcess", "GMAW"}, {"Uebergang", "vaTMSpray"}}, "Uebergang", kTMSet},
  RangeCase{"aws_fcaw_lower_pulsed", kAWS, true, {}, {{"wqsProcess", "fcaw"}, {"Uebergang", "vaTMPulsed"}}, "wqsProcess", QStringLiteral("GMAW, FCAW")},
  RangeCase{"aws_gmaw_short", kAWS, true, {}, {{"wqsProcess", "GMAW"}, {"Uebergang", "vaTMShortCircuit"}}, "wqsProcess", QStringLiteral("GMAW")},
  RangeCase{"aws_smaw_spray", kAWS, true, {}, {{"wqsProcess", "SMAW"}, {"Uebergang", "vaTMSpray"}}, "wqsProcess", QStringLiteral("SMAW")},
  RangeCase{"asme_gmaw_spray", kASME, true, {}, {{"wqsProcess", "GMAW"}, {"Uebergang", "vaTMSpray"}}, "wqsProcess", QStringLiteral("GMAW")},
  RangeCase{"en287", k287, true, {}, {{"wqsProcess", "141"}}, "wqsProcess", none},
  RangeCase{"iso5", k5, true, {}, {{"wqsProcess", "141"}}, "wqsProcess", none}));

// Two separate values hold the transfer mode: wqsTransferMode has rows under k1, Uebergang under
// ASME and AWS, and iso1_aws_mode shows that the latter stays undecided under k1. Under k2 the
// current range also needs the process, as vaACb gives "vaAC" with 141 but nothing with 111. The
// k1 gas range does not depend on the test gas, since even an empty one gives vawqsCompGas; under
// k2 process 131 has a text of its own.
INSTANTIATE_TEST_SUITE_P(TransferCurrentGas, RangeRules, ::testing::Values(
  RangeCase{"iso1_short", k1, true, {}, {{"wqsTransferMode", "vaWAShort1"}}, "wqsTransferMode", QStringLiteral("vaWAShort1, vaWASpray1, vaWAPulse1, vaWAMix1")},
  RangeCase{"iso1_spray", k1, true, {}, {{"wqsTransferMode", "vaWASpray1"}}, "wqsTransferMode", QStringLiteral("vaWASpray1")},
  RangeCase{"iso1_mix", k1, true, {}, {{"wqsTransferMode", "vaWAMix1"}}, "wqsTransferMode", QStringLiteral("vaWAMix1")},
  RangeCase{"iso2_short", k2, true, {}, {{"wqsTransferMode", "vaWAShort1"}}, "wqsTransferMode", none},
  RangeCase{"asme_short", kASME, true, {}, {{"Uebergang", "vaTMShortCircuit"}}, "Uebergang", QStringLiteral("vaTMShortCircuit")},
  RangeCase{"asme_globular", kASME, true, {}, {{"Uebergang", "vaTMGlobular"}}, "Uebergang", kTMSet},
  RangeCase{"aws_pulsed", kAWS, true, {}, {{"Uebergang", "vaTMPulsed"}}, "Uebergang", kTMSet},
  RangeCase{"iso1_aws_mode", k1, true, {}, {{"Uebergang", "vaTMSpray"}}, "Uebergang", none},
  RangeCase{"iso2_141_acb", k2, true, {}, {{"wqsProcess", "141"}, {"wqsCurrentType", "vaACb"}}, "wqsCurrentType", QStringLiteral("vaAC")},
  RangeCase{"iso2_141_ac", k2, true, {}, {{"wqsProcess", "141"}, {"wqsCurrentType", "vaAC"}}, "wqsCurrentType", QStringLiteral("vaACa")},
  RangeCase{"iso2_141_dcep", k2, true, {}, {{"wqsProcess", "141"}, {"wqsCurrentType", "vaDCEP"}}, "wqsCurrentType", QStringLiteral("vaDC")},
  RangeCase{"iso2_142_dcena", k2, true, {}, {{"wqsProcess", "142"}, {"wqsCurrentType", "vaDCENa"}}, "wqsCurrentType", QStringLiteral("vaDCa")},
  RangeCase{"iso2_111_acb", k2, true, {}, {{"wqsProcess", "111"}, {"wqsCurrentType", "vaACb"}}, "wqsCurrentType", none},
  RangeCase{"iso1_dcep", k1, true, {}, {{"wqsProcess", "141"}, {"wqsCurrentType", "vaDCEP"}}, "wqsCurrentType", none},
  RangeCase{"asme_dcen", kASME, true, {}, {{"wqsCurrentType", "vaDCEN"}}, "wqsCurrentType", QStringLiteral("vaDCEN")},
  RangeCase{"asme_current_acb", kASME, true, {}, {{"CurrentType", "vaACb"}}, "CurrentType", QStringLiteral("vaACb")},
  RangeCase{"aws_current_dcep", kAWS, true, {}, {{"CurrentType", "vaDCEP"}}, "CurrentType", QStringLiteral("vaDCEP")},
  RangeCase{"aws_current_ac", kAWS, true, {}, {{"CurrentType", "vaAC"}}, "CurrentType", none},
  RangeCase{"iso1_gas_any", k1, true, {}, {{"wqsGas", "I1"}}, "wqsGas", QStringLiteral("vawqsCompGas")},
  RangeCase{"iso1_gas_empty", k1, true, {}, {{"wqsGas", ""}}, "wqsGas", QStringLiteral("vawqsCompGas")},
  RangeCase{"iso2_gas_131", k2, true, {}, {{"wqsProcess", "131"}, {"wqsGas", "I1"}}, "wqsGas", QStringLiteral("vawqsCompGas131")},
  RangeCase{"iso2_gas_141", k2, true, {}, {{"wqsProcess", "141"}, {"wqsGas", "I1"}}, "wqsGas", QStringLiteral("vawqsCompGas")},
  RangeCase{"asme_gas", kASME, true, {}, {{"wqsGas", "Ar"}}, "wqsGas", none}));

// The joint type is read from the process scope here. It changes the k1 and k2 ranges, as PF gives
// "PA, PF" for BW and "PA, PB, PF" for FW, and a missing joint type gives the BW result. Under
// k14732 PH gives the same range for both joints. The wqsPosition rows for ASME expect no
// decision, because that norm uses the six range columns tested further down; Progression is taken
// over unchanged there, even when empty.
INSTANTIATE_TEST_SUITE_P(IsoPositions, RangeRules, ::testing::Values(
  RangeCase{"iso1_bw_pf", k1, true, {}, {{"wqsJointtype", "BW"}, {"wqsPosition", "PF"}}, "wqsPosition", QStringLiteral("PA, PF")},
  RangeCase{"iso1_fw_pf", k1, true, {}, {{"wqsJointtype", "FW"}, {"wqsPosition", "PF"}}, "wqsPosition", QStringLiteral("PA, PB, PF")},
  RangeCase{"iso1_bw_pb", k1, true, {}, {{"wqsJointtype", "BW"}, {"wqsPosition", "PB"}}, "wqsPosition", none},
  RangeCase{"iso1_bw_ph", k1, true, {}, {{"wqsJointtype", "BW"}, {"wqsPosition", "PH"}}, "wqsPosition", QStringLiteral("PA, PE, PF, PH")},
  RangeCase{"iso1_bw_jl045", k1, true, {}, {{"wqsJointtype", "BW"}, {"wqsPosition", "J-L045"}}, "wqsPosition", QStringLiteral("PA, PC, PE, PG, J-L045")},
  RangeCase{"iso1_bw_hl045", k1, true, {}, {{"wqsJointtype", "BW"}, {"wqsPosition", "H-L045"}}, "wqsPosition", QStringLiteral("PA, PC, PE, PF, PH, H-L045")},
  RangeCase{"iso1_fw_ph", k1, true, {}, {{"wqsJointtype", "FW"}, {"wqsPosition", "PH"}}, "wqsPosition", QStringLiteral("PA, PB, PC, PD, PE, PF, PH")},
  RangeCase{"iso1_fw_pj", k1, true, {}, {{"wqsJointtype", "FW"}, {"wqsPosition", "PJ"}}, "wqsPosition", QStringLiteral("PA, PB, PD, PE, PG, PJ")},
  RangeCase{"iso1_fw_jl045", k1, true, {}, {{"wqsJointtype", "FW"}, {"wqsPosition", "J-L045"}}, "wqsPosition", none},
  RangeCase{"iso1_no_joint_pf", k1, true, {}, {{"wqsPosition", "PF"}}, "wqsPosition", QStringLiteral("PA, PF")},
  RangeCase{"iso2_fw_pa", k2, true, {}, {{"wqsJointtype", "FW"}, {"wqsPosition", "PA"}}, "wqsPosition", QStringLiteral("PA, PB")},
  RangeCase{"iso2_fw_ph", k2, true, {}, {{"wqsJointtype", "FW"}, {"wqsPosition", "PH"}}, "wqsPosition", QStringLiteral("PA, PB, PC, PD, PE")},
  RangeCase{"iso2_bw_pj", k2, true, {}, {{"wqsJointtype", "BW"}, {"wqsPosition", "PJ"}}, "wqsPosition", none},
  RangeCase{"iso2_bw_ph", k2, true, {}, {{"wqsJointtype", "BW"}, {"wqsPosition", "PH"}}, "wqsPosition", QStringLiteral("PA, PE, PF, PH")},
  RangeCase{"op_ph_bw", k14732, true, {}, {{"wqsJointtype", "BW"}, {"wqsPosition", "PH"}}, "wqsPosition", QStringLiteral("PA, PB, PC, PD, PE, PF, PH")},
  RangeCase{"op_ph_fw", k14732, true, {}, {{"wqsJointtype", "FW"}, {"wqsPosition", "PH"}}, "wqsPosition", QStringLiteral("PA, PB, PC, PD, PE, PF, PH")},
  RangeCase{"op_jl045", k14732, true, {}, {{"wqsPosition", "J-L045"}}, "wqsPosition", QStringLiteral("PA, PC, PE, PG, J-L045")},
  RangeCase{"iso3_pa", k3, true, {}, {{"wqsJointtype", "BW"}, {"wqsPosition", "PA"}}, "wqsPosition", none},
  RangeCase{"asme_pa", kASME, true, {}, {{"wqsPosition", "PA"}}, "wqsPosition", none},
  RangeCase{"asme_progression", kASME, true, {}, {{"Progression", "Uphill"}}, "Progression", QStringLiteral("Uphill")},
  RangeCase{"aws_progression_empty", kAWS, true, {}, {{"Progression", ""}}, "Progression", QString()},
  RangeCase{"iso1_progression", k1, true, {}, {{"Progression", "Uphill"}}, "Progression", none}));

// Fillet thickness t below 3 under k1 runs from t to the larger of 2t and 3: 1.2 gives 2.4, so
// "1.2-3", while 2.5 gives "2.5-5". The general diameter rule runs from D to 2D up to 25, and
// above that from half of D but at least 25: 26 would give 13 and so becomes "≥ 25", 60 gives "≥
// 30". Where thickness has no range, the result is an empty text and not none, because this rule
// decides under every norm listed.
INSTANTIATE_TEST_SUITE_P(ThicknessAndDiameter, RangeRules, ::testing::Values(
  RangeCase{"fw_1", k1, false, {{"wqsJointtype", "FW"}, {"wqsThickness", "1"}}, {}, "wqsThickness", QStringLiteral("1-3")},
  RangeCase{"fw_1_2", k1, false, {{"wqsJointtype", "FW"}, {"wqsThickness", "1.2"}}, {}, "wqsThickness", QStringLiteral("1.2-3")},
  RangeCase{"fw_2", k1, false, {{"wqsJointtype", "FW"}, {"wqsThickness", "2"}}, {}, "wqsThickness", QStringLiteral("2-4")},
  RangeCase{"fw_2_5", k1, false, {{"wqsJointtype", "FW"}, {"wqsThickness", "2.5"}}, {}, "wqsThickness", QStringLiteral("2.5-5")},
  RangeCase{"fw_3", k1, false, {{"wqsJointtype", "FW"}, {"wqsThickness", "3"}}, {}, "wqsThickness", QStringLiteral("≥ 3")},
  RangeCase{"fw_20", k1, false, {{"wqsJointtype", "FW"}, {"wqsThickness", "20"}}, {}, "wqsThickness", QStringLiteral("≥ 3")},
  RangeCase{"fw_empty", k1, false, {{"wqsJointtype", "FW"}, {"wqsThickness", ""}}, {}, "wqsThickness", QString()},
  RangeCase{"fw_zero", k1, false, {{"wqsJointtype", "FW"}, {"wqsThickness", "0"}}, {}, "wqsThickness", QString()},
  RangeCase{"fw_text", k1, false, {{"wqsJointtype", "FW"}, {"wqsThickness", "abc"}}, {}, "wqsThickness", QString()},
  RangeCase{"bw_10", k1, false, {{"wqsJointtype", "BW"}, {"wqsThickness", "10"}}, {}, "wqsThickness", QString()},
  RangeCase{"iso2_fw", k2, false, {{"wqsJointtype", "FW"}, {"wqsThickness", "2"}}, {}, "wqsThickness", QString()},
  RangeCase{"asme_thickness", kASME, false, {{"wqsJointtype", "FW"}, {"wqsThickness", "10"}}, {}, "wqsThickness", QString()},
  RangeCase{"d_20", k1, false, {{"wqsDiameter", "20"}}, {}, "wqsDiameter", QStringLiteral("20-40")},
  RangeCase{"d_25", k1, false, {{"wqsDiameter", "25"}}, {}, "wqsDiameter", QStringLiteral("25-50")},
  RangeCase{"d_26", k1, false, {{"wqsDiameter", "26"}}, {}, "wqsDiameter", QStringLiteral("≥ 25")},
  RangeCase{"d_40", k2, false, {{"wqsDiameter", "40"}}, {}, "wqsDiameter", QStringLiteral("≥ 25")},
  RangeCase{"d_60", k3, false, {{"wqsDiameter", "60"}}, {}, "wqsDiameter", QStringLiteral("≥ 30")},
  RangeCase{"d_100", k4, false, {{"wqsDiameter", "100"}}, {}, "wqsDiameter", QStringLiteral("≥ 50")},
  RangeCase{"d_empty", k1, false, {{"wqsDiameter", ""}}, {}, "wqsDiameter", QString()},
  RangeCase{"d_zero", k1, false, {{"wqsDiameter", "0"}}, {}, "wqsDiameter", QString()},
  RangeCase{"d_287", k287, false, {{"wqsDiameter", "100"}}, {}, "wqsDiameter", QStringLiteral("≥ 50")},
  RangeCase{"d_op", k14732, false, {{"wqsDiameter", "30"}}, {}, "wqsDiameter", QStringLiteral("≥ 25")},
  // AWS pipe: a test pipe of 3/4 in up to 4 in nominal (26.7 to 114.3 mm)
  // qualifies 3/4 in through 4 in nominal; others keep the general rule
  RangeCase{"d_aws_20", kAWS, false, {{"wqsDiameter", "20"}}, {}, "wqsDiameter", QStringLiteral("20-40")},
  RangeCase{"d_aws_26_7", kAWS, false, {{"wqsDiameter", "26.7"}}, {}, "wqsDiameter", QStringLiteral("26.7-114.3")},
  RangeCase{"d_aws_60_3", kAWS, false, {{"wqsDiameter", "60.3"}}, {}, "wqsDiameter", QStringLiteral("26.7-114.3")},
  RangeCase{"d_aws_114_3", kAWS, false, {{"wqsDiameter", "114.3"}}, {}, "wqsDiameter", QStringLiteral("26.7-114.3")},
  RangeCase{"d_aws_168_3", kAWS, false, {{"wqsDiameter", "168.3"}}, {}, "wqsDiameter", QStringLiteral("≥ 84.15")},
  // ASME groove welds: the size welded and up below 1 in, at least 1 in
  // below 2 7/8 in, at least 2 7/8 in from there
  RangeCase{"d_asme_20", kASME, false, {{"wqsDiameter", "20"}}, {}, "wqsDiameter", QStringLiteral("≥ 20")},
  RangeCase{"d_asme_21_3", kASME, false, {{"wqsDiameter", "21.3"}}, {}, "wqsDiameter", QStringLiteral("≥ 21.3")},
  RangeCase{"d_asme_25", kASME, false, {{"wqsDiameter", "25"}}, {}, "wqsDiameter", QStringLiteral("≥ 25")},
  RangeCase{"d_asme_60_3", kASME, false, {{"wqsDiameter", "60.3"}}, {}, "wqsDiameter", QStringLiteral("≥ 25")},
  RangeCase{"d_asme_72_9", kASME, false, {{"wqsDiameter", "72.9"}}, {}, "wqsDiameter", QStringLiteral("≥ 25")},
  RangeCase{"d_asme_73", kASME, false, {{"wqsDiameter", "73"}}, {}, "wqsDiameter", QStringLiteral("≥ 73")},
  RangeCase{"d_asme_88_9", kASME, false, {{"wqsDiameter", "88.9"}}, {}, "wqsDiameter", QStringLiteral("≥ 73")},
  RangeCase{"d_asme_168_3", kASME, false, {{"wqsDiameter", "168.3"}}, {}, "wqsDiameter", QStringLiteral("≥ 73")},
  RangeCase{"d_asme_zero", kASME, false, {{"wqsDiameter", "0"}}, {}, "wqsDiameter", QString()}));

// Deposited thickness s takes the joint type from the general scope, so it stands in main. Below 3
// the range runs from s to the larger of 2s and 3, from 3 to below 12 it is 3 to 2s, and from 12
// on "≥ 3". Process 311 uses 1.5s and has no raise to 3: s = 1 gives "1-1.5" against "1-3" for
// 141. The layer rows read the joint type from the process scope instead, so there it stands in
// test.
INSTANTIATE_TEST_SUITE_P(DepositedAndLayers, RangeRules, ::testing::Values(
  RangeCase{"s10_141", k1, true, {{"wqsJointtype", "BW"}}, {{"wqsProcess", "141"}, {"wqsFillerThickness", "10"}}, "wqsFillerThickness", QStringLiteral("3-20")},
  RangeCase{"s10_311", k1, true, {{"wqsJointtype", "BW"}}, {{"wqsProcess", "311"}, {"wqsFillerThickness", "10"}}, "wqsFillerThickness", QStringLiteral("3-15")},
  RangeCase{"s2_311", k1, true, {{"wqsJointtype", "BW"}}, {{"wqsProcess", "311"}, {"wqsFillerThickness", "2"}}, "wqsFillerThickness", QStringLiteral("2-3")},
  RangeCase{"s1_311", k1, true, {{"wqsJointtype", "BW"}}, {{"wqsProcess", "311"}, {"wqsFillerThickness", "1"}}, "wqsFillerThickness", QStringLiteral("1-1.5")},
  RangeCase{"s1_141", k1, true, {{"wqsJointtype", "BW"}}, {{"wqsProcess", "141"}, {"wqsFillerThickness", "1"}}, "wqsFillerThickness", QStringLiteral("1-3")},
  RangeCase{"s2_5_135", k1, true, {{"wqsJointtype", "BW"}}, {{"wqsProcess", "135"}, {"wqsFillerThickness", "2.5"}}, "wqsFillerThickness", QStringLiteral("2.5-5")},
  RangeCase{"s3_111", k1, true, {{"wqsJointtype", "BW"}}, {{"wqsProcess", "111"}, {"wqsFillerThickness", "3"}}, "wqsFillerThickness", QStringLiteral("3-6")},
  RangeCase{"s12_141", k1, true, {{"wqsJointtype", "BW"}}, {{"wqsProcess", "141"}, {"wqsFillerThickness", "12"}}, "wqsFillerThickness", QStringLiteral("≥ 3")},
  RangeCase{"s12_311", k1, true, {{"wqsJointtype", "BW"}}, {{"wqsProcess", "311"}, {"wqsFillerThickness", "12"}}, "wqsFillerThickness", QStringLiteral("≥ 3")},
  RangeCase{"s_empty", k1, true, {{"wqsJointtype", "BW"}}, {{"wqsProcess", "141"}, {"wqsFillerThickness", ""}}, "wqsFillerThickness", QString()},
  RangeCase{"s_fillet", k1, true, {{"wqsJointtype", "FW"}}, {{"wqsProcess", "141"}, {"wqsFillerThickness", "10"}}, "wqsFillerThickness", QString()},
  RangeCase{"s_no_joint", k1, true, {}, {{"wqsProcess", "141"}, {"wqsFillerThickness", "10"}}, "wqsFillerThickness", QString()},
  RangeCase{"s_iso2", k2, true, {{"wqsJointtype", "BW"}}, {{"wqsProcess", "141"}, {"wqsFillerThickness", "10"}}, "wqsFillerThickness", QString()},
  RangeCase{"s_asme", kASME, true, {{"wqsJointtype", "BW"}}, {{"wqsProcess", "GTAW"}, {"wqsFillerThickness", "10"}}, "wqsFillerThickness", QString()},
  RangeCase{"l_iso1_sl", k1, true, {}, {{"wqsJointtype", "FW"}, {"wqsJointlayers", "sl"}}, "wqsJointlayers", QStringLiteral("sl")},
  RangeCase{"l_iso1_ml", k1, true, {}, {{"wqsJointtype", "FW"}, {"wqsJointlayers", "ml"}}, "wqsJointlayers", QStringLiteral("sl, ml")},
  RangeCase{"l_iso1_bw", k1, true, {}, {{"wqsJointtype", "BW"}, {"wqsJointlayers", "ml"}}, "wqsJointlayers", none},
  RangeCase{"l_iso2_ml", k2, true, {}, {{"wqsJointtype", "FW"}, {"wqsJointlayers", "ml"}}, "wqsJointlayers", QStringLiteral("sl, ml")},
  RangeCase{"l_iso3_sl", k3, true, {}, {{"wqsJointtype", "FW"}, {"wqsJointlayers", "sl"}}, "wqsJointlayers", QStringLiteral("sl, ml")},
  RangeCase{"l_iso4_sl", k4, true, {}, {{"wqsJointtype", "FW"}, {"wqsJointlayers", "sl"}}, "wqsJointlayers", QStringLiteral("sl")},
  RangeCase{"l_asme_bw_sl", kASME, true, {}, {{"wqsJointtype", "BW"}, {"wqsJointlayers", "sl"}}, "wqsJointlayers", QStringLiteral("sl")},
  RangeCase{"l_aws_ml", kAWS, true, {}, {{"wqsJointtype", "FW"}, {"wqsJointlayers", "ml"}}, "wqsJointlayers", QStringLiteral("sl, ml")},
  RangeCase{"l_op", k14732, true, {}, {{"wqsJointtype", "FW"}, {"wqsJointlayers", "ml"}}, "wqsJointlayers", none}));
// clang-format on

// ------------------------------------------------------------ ASME and AWS positions

// One test and its six ranges: groove C, B, A, then the fillet range all
// three fillet columns receive; "-" where no row applies (the previous
// text stays).
struct PositionCase {
  // Selects the rule rows; the same joint and position may differ between norms, as a plate groove
  // in 1G has the fillet range "F" under ASME and "F, H" under AWS.
  const char* norm;
  // Goes into wqsJointtype3, which tells plate from pipe as well as groove from fillet, unlike the
  // BW and FW of wqsJointtype in the tables above.
  const char* joint;
  // Has to suit the joint: 3G has rows for a plate groove but none for a pipe groove, where all
  // four expectations are "-".
  const char* position;
  // Three kinds of entry are possible: a range, "-" for no decision, and a single blank. The blank
  // is a decided range that is written with flag 2, so it must not be shortened to an empty string
  // or replaced by "-".
  const char* grooveC;
  const char* grooveB;
  const char* grooveA;
  // One text serves the fillet columns C, B and A, so a row cannot express fillet ranges that
  // differ between them.
  const char* fillet;
};

// All three parts are needed to find the row again: a joint and position such as vaPipeGroove 5G
// occur in both the ASME and the AWS table.
void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.norm << ' ' << c.joint << ' ' << c.position; }

// Shared by the ASME, AWS and ISO tables. Its cases compare the stored value keys and texts
// directly and load no language data.
class PositionTable : public ::testing::TestWithParam<PositionCase> {
 protected:
  void SetUp() override { morvtest::RegisterCalcTreeClasses(); }
};

// The order is tied by index to the expected array in the test below: groove C, B, A, then fillet
// C, B, A. Reordering one list without the other would compare a column with the range of its
// neighbour.
const char* const kNames[] = {"wqsPosRangeGroove_C", "wqsPosRangeGroove_B", "wqsPosRangeGroove_A",
                              "wqsPosRangeFillet_C", "wqsPosRangeFillet_B", "wqsPosRangeFillet_A"};

// Calculates the process scope once and then checks all six columns for text and flag. ASME, plate
// groove, 3G expects "F, V", "F" and a blank for the groove columns and "F, H, V" three times for
// fillet.
TEST_P(PositionTable, ComputesTheSixRanges) {
  const PositionCase& c = GetParam();
  TCalcTree tree(QString::fromLatin1(c.norm));
  TCalcTree::Set(tree.processT, QStringLiteral("wqsJointtype3"), QString::fromLatin1(c.joint));
  TCalcTree::Set(tree.processT, QStringLiteral("wqsPosition"), QString::fromLatin1(c.position));
  // Each column is prepared on both sides before the calculation. The test side has to be empty,
  // since a text there keeps the column from being computed; the computed side gets a marker.
  for (const char* n : kNames) {
    TCalcTree::Set(tree.processT, QLatin1String(n), QString());
    // No rule yields "prev", so finding it afterwards proves that the column was left alone. An
    // empty start value could not be told so clearly from a blank or empty result.
    tree.processC->ValueNoL(QLatin1String(n))->SetSilent(QStringLiteral("prev"));
  }
  // Given only the test scope, the calculation writes its results into the computed scope beside
  // it, which is why the loop below reads processC.
  QualiCalcer().Calc(tree.processT);
  // Spreads the four expectations of the case over six columns, in the order of kNames.
  const char* expected[] = {c.grooveC, c.grooveB, c.grooveA, c.fillet, c.fillet, c.fillet};
  for (int i = 0; i < 6; ++i) {
    TValueData* v = tree.processC->ValueNoL(QLatin1String(kNames[i]));
    // Compares the characters, as a comparison of the two pointers would say nothing about the
    // text. Only a lone "-" means undecided; the blank entry counts as decided.
    const bool decided = qstrcmp(expected[i], "-") != 0;
    // For an undecided column the marker has to survive, so a rule that wrongly wrote an empty
    // text would show up here.
    EXPECT_EQ(v->GetS(), decided ? QString::fromUtf8(expected[i]) : QStringLiteral("prev")) << kNames[i];
    // The flag is checked besides the text because a user of the value relies on both: 2 goes with
    // a written range, 0 with a text that was kept.
    EXPECT_EQ(v->SubInfo().GetI(kTakeCalcedData), decided ? 2 : 0) << kNames[i];
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(ASME, PositionTable, ::testing::Values(
  PositionCase{kASME, "vaPlateGroove", "1G", "F", "F", " ", "F"},
  PositionCase{kASME, "vaPlateGroove", "2G", "F, H", "F, H", " ", "F, H"},
  PositionCase{kASME, "vaPlateGroove", "3G", "F, V", "F", " ", "F, H, V"},
  PositionCase{kASME, "vaPlateGroove", "4G", "F, O", "F", " ", "F, H, O"},
  PositionCase{kASME, "vaPlateGroove", "3G4G", "F, V, O", "F", " ", "All"},
  PositionCase{kASME, "vaPlateGroove", "2G3G4G", "All", "F, H", " ", "All"},
  PositionCase{kASME, "vaPlateGroove", "SP", "SP, F", "SP, F", " ", "SP, F"},
  PositionCase{kASME, "vaPipeGroove", "1GR", "F", "F", "F", "F"},
  PositionCase{kASME, "vaPipeGroove", "2G", "F, H", "F, H", "F, H", "F, H"},
  PositionCase{kASME, "vaPipeGroove", "5G", "F, V, O", "F, V, O", "F, V, O", "All"},
  PositionCase{kASME, "vaPipeGroove", "6G", "All", "All", "All", "All"},
  PositionCase{kASME, "vaPipeGroove", "2G5G", "All", "All", "All", "All"},
  PositionCase{kASME, "vaPipeGroove", "SP", "SP, F", "SP, F", "SP, F", "SP, F"},
  PositionCase{kASME, "vaPipeGroove", "3G", "-", "-", "-", "-"},
  PositionCase{kASME, "vaPlateFillet", "1F", "-", "-", "-", "F"},
  PositionCase{kASME, "vaPlateFillet", "2F", "-", "-", "-", "F, H"},
  PositionCase{kASME, "vaPlateFillet", "3F", "-", "-", "-", "F, H, V"},
  PositionCase{kASME, "vaPlateFillet", "4F", "-", "-", "-", "F, H, O"},
  PositionCase{kASME, "vaPlateFillet", "3F4F", "-", "-", "-", "All"},
  PositionCase{kASME, "vaPlateFillet", "SP", "-", "-", "-", "SP, F"},
  PositionCase{kASME, "vaPipeFillet", "1FR", "-", "-", "-", "F"},
  PositionCase{kASME, "vaPipeFillet", "2F", "-", "-", "-", "F, H"},
  PositionCase{kASME, "vaPipeFillet", "2FR", "-", "-", "-", "F, H"},
  PositionCase{kASME, "vaPipeFillet", "4F", "-", "-", "-", "F, H, O"},
  PositionCase{kASME, "vaPipeFillet", "5F", "-", "-", "-", "All"},
  PositionCase{kASME, "vaPipeFillet", "SP", "-", "-", "-", "SP, F"},
  PositionCase{kASME, "vaPipeFillet", "1F", "-", "-", "-", "-"}));

// Differs from ASME in several places: plate groove tests leave columns B and A blank, 1G and 1GR
// extend the fillet range to "F, H", and SP has no rows. Plate 2G3G4G decides only column C among
// the groove columns; B and A are "-" there and not blank, so they keep their previous text.
INSTANTIATE_TEST_SUITE_P(AWS, PositionTable, ::testing::Values(
  PositionCase{kAWS, "vaPlateGroove", "1G", "F", " ", " ", "F, H"},
  PositionCase{kAWS, "vaPlateGroove", "2G", "F, H", " ", " ", "F, H"},
  PositionCase{kAWS, "vaPlateGroove", "3G", "F, V", " ", " ", "F, H, V"},
  PositionCase{kAWS, "vaPlateGroove", "4G", "F, O", " ", " ", "F, H, O"},
  PositionCase{kAWS, "vaPlateGroove", "3G4G", "F, V, O", " ", " ", "All"},
  PositionCase{kAWS, "vaPlateGroove", "2G3G4G", "All", "-", "-", "All"},
  PositionCase{kAWS, "vaPlateGroove", "SP", "-", "-", "-", "-"},
  PositionCase{kAWS, "vaPipeGroove", "1GR", "F", "F", "F", "F, H"},
  PositionCase{kAWS, "vaPipeGroove", "2G", "F, H", "F, H", "F, H", "F, H"},
  PositionCase{kAWS, "vaPipeGroove", "5G", "F, V, O", "F, V, O", "F, V, O", "All"},
  PositionCase{kAWS, "vaPipeGroove", "6G", "All", "All", "All", "All"},
  PositionCase{kAWS, "vaPipeGroove", "2G5G", "All", "All", "All", "All"},
  PositionCase{kAWS, "vaPipeGroove", "SP", "-", "-", "-", "-"},
  PositionCase{kAWS, "vaPlateFillet", "1F", "-", "-", "-", "F"},
  PositionCase{kAWS, "vaPlateFillet", "2F", "-", "-", "-", "F, H"},
  PositionCase{kAWS, "vaPlateFillet", "3F", "-", "-", "-", "F, H, V"},
  PositionCase{kAWS, "vaPlateFillet", "4F", "-", "-", "-", "F, H, O"},
  PositionCase{kAWS, "vaPlateFillet", "3F4F", "-", "-", "-", "All"},
  PositionCase{kAWS, "vaPipeFillet", "1FR", "-", "-", "-", "F"},
  PositionCase{kAWS, "vaPipeFillet", "2F", "-", "-", "-", "F, H"},
  PositionCase{kAWS, "vaPipeFillet", "2FR", "-", "-", "-", "F, H"},
  PositionCase{kAWS, "vaPipeFillet", "4F", "-", "-", "-", "F, H, O"},
  PositionCase{kAWS, "vaPipeFillet", "5F", "-", "-", "-", "All"}));

// the ISO norms have no rows for these values
INSTANTIATE_TEST_SUITE_P(ISO, PositionTable, ::testing::Values(
  PositionCase{k1, "vaPipeGroove", "6G", "-", "-", "-", "-"},
  PositionCase{k14732, "vaPlateFillet", "2F", "-", "-", "-", "-"}));
// clang-format on

// A test position range that holds a text: that column has no row; the
// others are computed.
TEST(PositionRangesOwnValue, AColumnWithATestTextIsLeftAlone) {
  // A plain TEST has no fixture, so the registration that SetUp does for the tables has to be done
  // here, before the tree is built.
  morvtest::RegisterCalcTreeClasses();
  TCalcTree tree(QString::fromLatin1(kASME));
  // Same input as the ASME plate groove 3G row, where column C would get "F, V". Any difference in
  // the result therefore comes from the text entered below.
  TCalcTree::Set(tree.processT, QStringLiteral("wqsJointtype3"), QStringLiteral("vaPlateGroove"));
  TCalcTree::Set(tree.processT, QStringLiteral("wqsPosition"), QStringLiteral("3G"));
  // Clearing all six comes first; done after the next line, it would wipe out the one text this
  // test is about.
  for (const char* n : kNames) TCalcTree::Set(tree.processT, QLatin1String(n), QString());
  TCalcTree::Set(tree.processT, QStringLiteral("wqsPosRangeGroove_C"), QStringLiteral("F"));
  // Only column C needs the marker, as the other columns checked are recognised by their computed
  // texts.
  tree.processC->ValueNoL(QStringLiteral("wqsPosRangeGroove_C"))->SetSilent(QStringLiteral("prev"));
  QualiCalcer().Calc(tree.processT);
  EXPECT_EQ(tree.processC->ValueNoL(QStringLiteral("wqsPosRangeGroove_C"))->GetS(), QStringLiteral("prev"));
  // Flag 0 shows that the column was passed over, and not that a rule happened to produce the old
  // text.
  EXPECT_EQ(tree.processC->ValueNoL(QStringLiteral("wqsPosRangeGroove_C"))->SubInfo().GetI(kTakeCalcedData), 0);
  // Columns are decided one by one: the text in column C does not stop B or the fillet columns,
  // which get the ranges of the 3G row.
  EXPECT_EQ(tree.processC->ValueNoL(QStringLiteral("wqsPosRangeGroove_B"))->GetS(), QStringLiteral("F"));
  EXPECT_EQ(tree.processC->ValueNoL(QStringLiteral("wqsPosRangeFillet_A"))->GetS(), QStringLiteral("F, H, V"));
}

// Numbers are read and written in the current number format.
TEST(RangeNumbers, FollowTheNumberFormat) {
  // Registers the classes itself, since this test also runs without a fixture.
  morvtest::RegisterCalcTreeClasses();
  // Has to be created before the values are entered and calculated, and needs a name: an unnamed
  // temporary would be destroyed at the end of this statement, before any number is read.
  morvtest::LocaleGuard german(QStringLiteral("de_DE"));
  TCalcTree tree(QString::fromLatin1(k1));
  TCalcTree::Set(tree.T, QStringLiteral("wqsJointtype"), QStringLiteral("FW"));
  // With the comma as decimal sign this is 2.5, below 3, so the fillet rule gives 2.5 to 2 × 2.5 =
  // 5.
  TCalcTree::Set(tree.T, QStringLiteral("wqsThickness"), QStringLiteral("2,5"));
  // Half of 60.3 is 30.15, which lies above the lower limit of 25 and so appears in the result
  // with its decimals.
  TCalcTree::Set(tree.T, QStringLiteral("wqsDiameter"), QStringLiteral("60,3"));
  // One calculation of the general scope covers both thickness and diameter.
  QualiCalcer().Calc(tree.T);
  // The comma has to return in the written range, and a whole number such as 5 is written without
  // decimals.
  EXPECT_EQ(tree.C->ValueNoL(QStringLiteral("wqsThickness"))->GetS(), QStringLiteral("2,5-5"));
  EXPECT_EQ(tree.C->ValueNoL(QStringLiteral("wqsDiameter"))->GetS(), QStringLiteral("≥ 30,15"));
}

// Norms without rows: every table-ruled value keeps its text with flag 0;
// the computed rules decide, with an empty range.
class NormsWithoutRows : public ::testing::TestWithParam<const char*> {
 protected:
  // Needed before each norm's run, as the test body creates its tree at once.
  void SetUp() override { morvtest::RegisterCalcTreeClasses(); }
};

// Fills both test scopes, marks the computed values, calculates both scopes and then walks through
// the entered names. What was computed must have replaced the marker; what depends on table rows
// must still show it.
TEST_P(NormsWithoutRows, OnlyComputedRulesWrite) {
  TCalcTree tree(QString::fromLatin1(GetParam()));
  // These values are decided in code whatever the norm, so they end with flag 2 even if the range
  // is empty. A value that gains or loses such a rule has to be added or removed here.
  const QStringList computed{"wqsPlateOrTube", "wqsThickness", "wqsDiameter", "wqsBaseMaterials",
                             "wqsFillerThickness"};
  // The inputs would give a range under other norms: FW with thickness 2 is "2-4" under k1. An
  // empty result here is therefore due to the norm and not to a missing input. Some entries serve
  // only as conditions for other values.
  const TValues general{{"wqsPlateOrTube", "P"}, {"wqsJointtype", "FW"}, {"wqsJointtype3", "vaPlateFillet"},
                        {"wqsWksgroup", "1"},    {"wqsThickness", "2"},  {"wqsDiameter", "20"},
                        {"wqsBaseMaterials", ""}, {"wqsPosition", "PA"}};
  // Again chosen so that rows of other norms would apply, such as 141 or vaTMSpray. The position
  // range columns are entered empty on purpose, because a text in them would by itself keep the
  // column from being computed.
  const TValues process{{"Uebergang", "vaTMSpray"},  {"wqsProcess", "141"},   {"wqsTransferMode", "vaWAShort1"},
                        {"wqsPosition", "PA"},       {"Progression", "Up"},   {"wqsFillerThickness", "10"},
                        {"wqsGas", "I1"},            {"wqsJointlayers", "sl"}, {"wqsCurrentType", "vaDCEN"},
                        {"CurrentType", "vaDCEN"},   {"wqsJointtype", "FW"},  {"wqsPosRangeGroove_C", ""},
                        {"wqsPosRangeFillet_A", ""},
                        // fillers, joint details, operator equipment and backing
                        {"wqsSZWgroup", "FM1"},      {"wqsFiller", "S"},     {"wqsJoindetails", "ss nb"},
                        {"wqsFillerConsumablesInsert", "vaWith"}, {"wqsFillerVariety", "vabare"},
                        {"wqsWeldTyp", "1"},         {"wqsVisualCheck", "vawqsDirect"}, {"wqsArcControl", "1"},
                        {"ArcControlVoltage", "vaWith"}, {"wqsSeamTrack", "1"}, {"wqsWeldSensor", "vawqsTArcSensor"},
                        {"wqsWeldRun", "vawqsTMulti"}, {"wqsBacking", "vaWith"}, {"BackingGas", "vaWith"},
                        {"wqsRetainers", "1"},       {"wqsWeldUnitKind", "vawqsMechanized"},
                        {"WeldingDrive", "vaAutomatic"}, {"LaserType", "CO2"}};
  // Both scopes are filled completely before either is calculated, since process rules may look at
  // general values.
  for (const auto& [n, t] : general) TCalcTree::Set(tree.T, n, t);
  for (const auto& [n, t] : process) TCalcTree::Set(tree.processT, n, t);
  // Marks every value of the two computed scopes, not just the ones checked later. wqsType is
  // spared so that each scope keeps its own type, and list members that are not a TValueData are
  // skipped by the cast.
  for (TWeldQualiScope* c : {tree.C, tree.processC})
    for (TBaseData* d : c->ValueList())
      if (auto* v = dynamic_cast<TValueData*>(d); v && v->DataName() != u"wqsType") v->SetSilent(QStringLiteral("prev"));
  // Each call handles one test scope, so the general and the process scope need a call each.
  QualiCalcer().Calc(tree.T);
  QualiCalcer().Calc(tree.processT);
  // The calculator's own lists decide which names count as ranges, so the test follows them when a
  // name is added there and its input is in the maps above.
  const QStringList generalNames = TMorvQualiCalcer::GenerellValueNames();
  const QStringList processNames = TMorvQualiCalcer::ProcessValueNames();
  // Both braces have to deduce the same pair type, which works because the two scopes and the two
  // maps share their types. The pairs hold copies of the maps that live as long as the loop.
  for (const auto& [scope, values] : {std::pair{tree.C, general}, std::pair{tree.processC, process}})
    for (const auto& [n, t] : values) {
      // The list must match the scope, as a name such as wqsPosition or wqsJointtype is entered in
      // both maps and may be a range in only one of them.
      const QStringList& names = scope == tree.C ? generalNames : processNames;
      if (!names.contains(n)) continue;  // a condition, no range
      TValueData* v = scope->ValueNoL(n);
      // Ends the test for this norm when the value is absent, since the lines below use the
      // pointer.
      ASSERT_NE(v, nullptr) << n.toStdString();
      // Splits the expectations: true demands a written range with flag 2, false the untouched
      // marker with flag 0.
      const bool decides = computed.contains(n);
      // the diameter has its range under every norm
      const QString range = n == u"wqsDiameter" ? QStringLiteral("20-40") : QString();
      // Three outcomes meet here: wqsDiameter 20 gives "20-40" because it is at most 25 and
      // doubles, the other computed values give an empty text, and the rest keep "prev".
      EXPECT_EQ(v->GetS(), decides ? range : QStringLiteral("prev")) << n.toStdString();
      // Tells an empty range that was decided from a value no rule touched.
      EXPECT_EQ(v->SubInfo().GetI(kTakeCalcedData), decides ? 2 : 0) << n.toStdString();
    }
}

// "Company rule" stands beside the standards to show that a free text as norm behaves like a norm
// without rows.
INSTANTIATE_TEST_SUITE_P(Norms, NormsWithoutRows,
                         ::testing::Values("EN 287-1", "ISO 9606-5", "ISO 9606-6", "EN 1418", "Company rule"));

}  // namespace
