// The range calculator's rules for product form, joints, material groups,
// fillers, operator equipment and backing, written as tables of test-scope
// values and the expected computed range, independent of the rule tables.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

#include "data/catalogue/DataFactory.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "lang/LanguageData.h"
#include "support/RegisterTestTree.h"
#include "welders/RegisterWelders.h"
#include "welders/WelderData.h"
#include "welders/calc/QualiCalcer.h"
#include "CalcTree.h"

using namespace morv;
using morvtest::TCalcTree;
using namespace morvtest::norms;

namespace {

// Fixture for the rule tables and the single tests on the calculator. Each test fills the values
// of a test scope "T" in a small tree, lets the calculator run on that scope, and reads the text
// and the kTakeCalcedData flag of the matching "C" scope. The language data is loaded once per
// suite; the classes the tree is built from are registered before each test.
class QualiCalcerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadLanguageData(QStringLiteral("en"), QStringLiteral("none")); }
  void SetUp() override { morvtest::RegisterCalcTreeClasses(); }
};

// One case: the norm, whether the process scope is meant, the test values,
// the computed value and its expected text (none: no rule decided, the
// previous text stays with flag 0).
struct RuleCase {
  const char* name;
  const char* norm;
  // Chooses the pair of scopes: true takes processT and processC, false takes T and C. A rule
  // belongs to one of the two running orders, so a value entered with the wrong setting is not
  // calculated by its rule.
  bool process;
  // The map hands its entries over sorted by name, not in the order written in the table. A case
  // can therefore not depend on the order in which its test values are set, and a name can occur
  // only once.
  std::map<QString, QString> test;
  const char* value;
  // An empty text and no text are different results. QString() means that a rule decided and its
  // range is empty, as for a tube under k5; none means that no rule decided, as for a BW joint
  // under k5.
  std::optional<QString> expected;
};

// Has to stay in the namespace of RuleCase, where GoogleTest looks it up by the argument type; it
// makes a failing case show its name.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// One fixture serves all four tables below, since they share the parameter type. The tables differ
// only in their instantiation prefix, which becomes part of the test name and must be unique for
// this fixture.
class RuleTable : public QualiCalcerTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RuleTable, ComputesTheRange) {
  const RuleCase& c = GetParam();
  TCalcTree tree(QString::fromUtf8(c.norm));
  TWeldQualiScope* test = c.process ? tree.processT : tree.T;
  TWeldQualiScope* calc = c.process ? tree.processC : tree.C;
  // Only the listed values are set. A condition value left out of a case is part of what the case
  // tests: bw_without_fillet_value gives no wqsFiletWeldTest and still expects "BW, FW", the same
  // as with vawqsfwtYes.
  for (const auto& [name, text] : c.test) TCalcTree::Set(test, name, text);
  // The optional is passed on as it is, so that the helper can tell a decided empty range from an
  // undecided one. Replacing it by a plain text here would merge the two.
  morvtest::ExpectCalculated(test, calc, c.value, c.expected);
}

// The range that process 111 gets from a covering such as RB. The texts are compared as a whole,
// so the order of the entries and the separators count as well as the members.
const QString listA = QStringLiteral("A, RA, RB, RC, RR, R, 03, 13, 14, 19, 20, 24, 27");
// Holds all of listA and adds B, 15, 16, 18, 28, 45 and 48. A test with B or 48 therefore covers
// the RB range too, while a test with RB does not cover B.
const QString listB = QStringLiteral("A, RA, RB, RC, RR, R, 03, 13, 14, 19, 20, 24, 27, B, 15, 16, 18, 28, 45, 48");

// clang-format off
INSTANTIATE_TEST_SUITE_P(ProductForm, RuleTable, ::testing::Values(
  RuleCase{"tube_d25", k1, false, {{"wqsPlateOrTube", "T"}, {"wqsDiameter", "25"}}, "wqsPlateOrTube", QStringLiteral("T")},
  RuleCase{"tube_d25_5", k1, false, {{"wqsPlateOrTube", "T"}, {"wqsDiameter", "25.5"}}, "wqsPlateOrTube", QStringLiteral("P, T")},
  RuleCase{"tube_no_diameter", k4, false, {{"wqsPlateOrTube", "T"}}, "wqsPlateOrTube", QStringLiteral("T")},
  RuleCase{"tube_bad_diameter", k2, false, {{"wqsPlateOrTube", "T"}, {"wqsDiameter", "abc"}}, "wqsPlateOrTube", QStringLiteral("T")},
  RuleCase{"tube_9606_5", k5, false, {{"wqsPlateOrTube", "T"}, {"wqsDiameter", "60"}}, "wqsPlateOrTube", QString()},
  RuleCase{"plate_pa_lower", k1, false, {{"wqsPlateOrTube", "P"}, {"wqsPosition", "pa"}}, "wqsPlateOrTube", QStringLiteral("P, T ¹⁾ ²⁾")},
  RuleCase{"plate_pd", k1, false, {{"wqsPlateOrTube", "P"}, {"wqsPosition", "PD"}}, "wqsPlateOrTube", QStringLiteral("P, T ¹⁾ ²⁾")},
  RuleCase{"plate_pe", k1, false, {{"wqsPlateOrTube", "P"}, {"wqsPosition", "PE"}}, "wqsPlateOrTube", QStringLiteral("P, T ¹⁾")},
  RuleCase{"plate_2_pc", k2, false, {{"wqsPlateOrTube", "P"}, {"wqsPosition", "PC"}}, "wqsPlateOrTube", QStringLiteral("P, T (D ≥ 150 mm)")},
  RuleCase{"plate_2_pd", k2, false, {{"wqsPlateOrTube", "P"}, {"wqsPosition", "PD"}}, "wqsPlateOrTube", QStringLiteral("P, T (D ≥ 500 mm)")},
  RuleCase{"plate_3_pb", k3, false, {{"wqsPlateOrTube", "P"}, {"wqsPosition", "PB"}}, "wqsPlateOrTube", QStringLiteral("P, T (D ≥ 500 mm)")},
  RuleCase{"plate_4_pc", k4, false, {{"wqsPlateOrTube", "P"}, {"wqsPosition", "pc"}}, "wqsPlateOrTube", QStringLiteral("P, T (D ≥ 150 mm)")},
  RuleCase{"plate_asme", kASME, false, {{"wqsPlateOrTube", "P"}}, "wqsPlateOrTube", QString()},
  RuleCase{"other_value", k1, false, {{"wqsPlateOrTube", "X"}}, "wqsPlateOrTube", QString()},
  RuleCase{"plate_287", k287, false, {{"wqsPlateOrTube", "P"}, {"wqsPosition", "PA"}}, "wqsPlateOrTube", QString()}));

// The same test value can be decided under one norm and left alone under another: BW gives "BW,
// FW" under k3 but none under kASME. Material groups are not symmetric either. Group 31 covers 36,
// yet 36 covers only 32 and 36. A subgroup is taken with its main group, so 41.2 gives the list
// that starts with 41, while 45 gives one that starts with 42.
INSTANTIATE_TEST_SUITE_P(JointsAndGroups, RuleTable, ::testing::Values(
  RuleCase{"bw_fillet_test", k1, false, {{"wqsJointtype", "BW"}, {"wqsFiletWeldTest", "vawqsfwtYes"}}, "wqsJointtype", QStringLiteral("BW, FW")},
  RuleCase{"bw_no_fillet_test", k1, false, {{"wqsJointtype", "BW"}, {"wqsFiletWeldTest", "vawqsfwtNo"}}, "wqsJointtype", QStringLiteral("BW")},
  RuleCase{"bw_without_fillet_value", k1, false, {{"wqsJointtype", "BW"}}, "wqsJointtype", QStringLiteral("BW, FW")},
  RuleCase{"fw_1", k1, false, {{"wqsJointtype", "FW"}}, "wqsJointtype", QStringLiteral("FW")},
  RuleCase{"bw_3", k3, false, {{"wqsJointtype", "BW"}}, "wqsJointtype", QStringLiteral("BW, FW")},
  RuleCase{"fw_4", k4, false, {{"wqsJointtype", "FW"}}, "wqsJointtype", QStringLiteral("FW")},
  RuleCase{"bw_asme", kASME, false, {{"wqsJointtype", "BW"}}, "wqsJointtype", none},
  RuleCase{"bw_9606_5", k5, false, {{"wqsJointtype", "BW"}}, "wqsJointtype", none},
  RuleCase{"asme_pipe_groove", kASME, false, {{"wqsJointtype3", "vaPipeGroove"}}, "wqsJointtype3", QStringLiteral("vaGrooveFilletWelds")},
  RuleCase{"aws_plate_fillet", kAWS, false, {{"wqsJointtype3", "vaPlateFillet"}}, "wqsJointtype3", QStringLiteral("vaFilletWelds")},
  RuleCase{"joint3_iso", k1, false, {{"wqsJointtype3", "vaPlateFillet"}}, "wqsJointtype3", none},
  RuleCase{"group_23", k2, false, {{"wqsWksgroup", "23"}}, "wqsWksgroup", QStringLiteral("21, 22, 23")},
  RuleCase{"group_26", k2, false, {{"wqsWksgroup", "26"}}, "wqsWksgroup", QStringLiteral("24, 25, 26")},
  RuleCase{"group_31", k3, false, {{"wqsWksgroup", "31"}}, "wqsWksgroup", QStringLiteral("31, 33, 34, 35, 36")},
  RuleCase{"group_36", k3, false, {{"wqsWksgroup", "36"}}, "wqsWksgroup", QStringLiteral("32, 36")},
  RuleCase{"group_41_2", k4, false, {{"wqsWksgroup", "41.2"}}, "wqsWksgroup", QStringLiteral("41, 42, 43, 44, 45, 46, 47, (48), 8")},
  RuleCase{"group_45", k4, false, {{"wqsWksgroup", "45"}}, "wqsWksgroup", QStringLiteral("42, 43, 44, 45, 46, 47, (48), 8")},
  RuleCase{"group_48", k4, false, {{"wqsWksgroup", "48"}}, "wqsWksgroup", QStringLiteral("42, 43, 44, 45, 46, 47, (48)")},
  RuleCase{"group_8", k4, false, {{"wqsWksgroup", "8"}}, "wqsWksgroup", none},
  RuleCase{"group_21_under_3", k3, false, {{"wqsWksgroup", "21"}}, "wqsWksgroup", none}));

// A filler's range depends on the process and the norm together. S with 135 gives "S, M" under k1
// but only S under k2, and S with 111 is not decided at all. The two gtaw cases and smaw_bare show
// the difference between the results: vawire under GTAW is decided as empty, whereas vabare under
// SMAW meets no rule.
INSTANTIATE_TEST_SUITE_P(JointDetailsAndFillers, RuleTable, ::testing::Values(
  RuleCase{"ss_nb_1", k1, true, {{"wqsJoindetails", "ss nb"}}, "wqsJoindetails", QStringLiteral("ss nb, ss mb, bs, ss gb, ss fb")},
  RuleCase{"ci_1", k1, true, {{"wqsJoindetails", "ci"}}, "wqsJoindetails", QStringLiteral("ss mb, bs, ci")},
  RuleCase{"lw_1", k1, true, {{"wqsJoindetails", "lw"}}, "wqsJoindetails", QStringLiteral("lw")},
  RuleCase{"ss_nb_2", k2, true, {{"wqsJoindetails", "ss nb"}}, "wqsJoindetails", QStringLiteral("ss nb, ss mb, bs")},
  RuleCase{"bs_ng_4", k4, true, {{"wqsJoindetails", "bs ng"}}, "wqsJoindetails", QStringLiteral("ss mb, bs gg, bs ng")},
  RuleCase{"ci_3", k3, true, {{"wqsJoindetails", "ci"}}, "wqsJoindetails", none},
  RuleCase{"fm3", k1, true, {{"wqsSZWgroup", "FM3"}}, "wqsSZWgroup", QStringLiteral("FM1, FM2, FM3")},
  RuleCase{"fm6", k1, true, {{"wqsSZWgroup", "FM6"}}, "wqsSZWgroup", QStringLiteral("FM5, FM6")},
  RuleCase{"fm1_9606_2", k2, true, {{"wqsSZWgroup", "FM1"}}, "wqsSZWgroup", none},
  RuleCase{"111_rb", k1, true, {{"wqsProcess", "111"}, {"wqsFiller", "RB"}}, "wqsFiller", listA},
  RuleCase{"111_b", k1, true, {{"wqsProcess", "111"}, {"wqsFiller", "B"}}, "wqsFiller", listB},
  RuleCase{"111_48", k1, true, {{"wqsProcess", "111"}, {"wqsFiller", "48"}}, "wqsFiller", listB},
  RuleCase{"111_11", k1, true, {{"wqsProcess", "111"}, {"wqsFiller", "11"}}, "wqsFiller", QStringLiteral("C, 10, 11")},
  RuleCase{"111_s", k1, true, {{"wqsProcess", "111"}, {"wqsFiller", "S"}}, "wqsFiller", none},
  RuleCase{"135_s", k1, true, {{"wqsProcess", "135"}, {"wqsFiller", "S"}}, "wqsFiller", QStringLiteral("S, M")},
  RuleCase{"138_m", k1, true, {{"wqsProcess", "138"}, {"wqsFiller", "M"}}, "wqsFiller", QStringLiteral("S, M")},
  RuleCase{"135_m", k1, true, {{"wqsProcess", "135"}, {"wqsFiller", "M"}}, "wqsFiller", QStringLiteral("S, M")},
  RuleCase{"131_m", k1, true, {{"wqsProcess", "131"}, {"wqsFiller", "M"}}, "wqsFiller", QStringLiteral("S, M")},
  RuleCase{"136_w", k1, true, {{"wqsProcess", "136"}, {"wqsFiller", "W"}}, "wqsFiller", QStringLiteral("R, P, V, W, Y, Z")},
  RuleCase{"114_b", k1, true, {{"wqsProcess", "114"}, {"wqsFiller", "B"}}, "wqsFiller", QStringLiteral("B, R, P, V, W, Y, Z")},
  RuleCase{"142_nm", k1, true, {{"wqsProcess", "142"}, {"wqsFiller", "nm"}}, "wqsFiller", QStringLiteral("nm")},
  RuleCase{"2_135_s", k2, true, {{"wqsProcess", "135"}, {"wqsFiller", "S"}}, "wqsFiller", QStringLiteral("S")},
  RuleCase{"2_143_m", k2, true, {{"wqsProcess", "143"}, {"wqsFiller", "M"}}, "wqsFiller", QStringLiteral("S, M")},
  RuleCase{"4_141_s", k4, true, {{"wqsProcess", "141"}, {"wqsFiller", "S"}}, "wqsFiller", QStringLiteral("S, M")},
  RuleCase{"gtaw_bare", kASME, true, {{"wqsProcess", "GTAW"}, {"wqsFillerVariety", "vabare"}}, "wqsFillerVariety", QStringLiteral("vabaresolidmetalcored")},
  RuleCase{"paw_coated_cored", kAWS, true, {{"wqsProcess", "PAW"}, {"wqsFillerVariety", "vafluxcoatedmetalcored"}}, "wqsFillerVariety", QStringLiteral("vafluxcoatedsolidmetalcored")},
  RuleCase{"gtaw_wire", kASME, true, {{"wqsProcess", "GTAW"}, {"wqsFillerVariety", "vawire"}}, "wqsFillerVariety", QString()},
  RuleCase{"smaw_bare", kASME, true, {{"wqsProcess", "SMAW"}, {"wqsFillerVariety", "vabare"}}, "wqsFillerVariety", none},
  RuleCase{"insert_used", kASME, true, {{"wqsFillerConsumablesInsert", "vaInsertUsed"}}, "wqsFillerConsumablesInsert", QStringLiteral("vaWith, vaWithout")},
  RuleCase{"insert_none", kAWS, true, {{"wqsFillerConsumablesInsert", "vaNone"}}, "wqsFillerConsumablesInsert", QStringLiteral("vaWithout")},
  RuleCase{"insert_iso", k1, true, {{"wqsFillerConsumablesInsert", "vaWith"}}, "wqsFillerConsumablesInsert", none}));

// Many of these rules hang on wqsWeldTyp: the visual check and arc control of k14732 need 1, the
// weld sensor needs 2. A missing wqsWeldTyp does not block a rule, so arc_no_weldtyp is still
// decided. Rules that repeat the test value also repeat an empty one, as visual_aws_same_empty
// expects.
INSTANTIATE_TEST_SUITE_P(OperatorAndBacking, RuleTable, ::testing::Values(
  RuleCase{"visual_direct", k14732, true, {{"wqsWeldTyp", "1"}, {"wqsVisualCheck", "vawqsDirect"}}, "wqsVisualCheck", QStringLiteral("vawqsDirect")},
  RuleCase{"visual_type2", k14732, true, {{"wqsWeldTyp", "2"}, {"wqsVisualCheck", "vawqsDirect"}}, "wqsVisualCheck", none},
  RuleCase{"visual_asme_same", kASME, true, {{"wqsVisualCheck", "vaRemote"}}, "wqsVisualCheck", QStringLiteral("vaRemote")},
  RuleCase{"visual_aws_same_empty", kAWS, true, {{"wqsVisualCheck", ""}}, "wqsVisualCheck", QString()},
  RuleCase{"arc_without", k14732, true, {{"wqsWeldTyp", "1"}, {"wqsArcControl", "0"}}, "wqsArcControl", QStringLiteral("vawqsRArcControlWithAndWithout")},
  RuleCase{"arc_type2", k14732, true, {{"wqsWeldTyp", "2"}, {"wqsArcControl", "0"}}, "wqsArcControl", none},
  RuleCase{"arc_no_weldtyp", k14732, true, {{"wqsArcControl", "1"}}, "wqsArcControl", QStringLiteral("vawqsRArcControlWith")},
  RuleCase{"arc_voltage_asme", kASME, true, {{"wqsWeldTyp", "1"}, {"ArcControlVoltage", "vaWithout"}}, "ArcControlVoltage", QStringLiteral("vaWith, vaWithout")},
  RuleCase{"arc_voltage_aws", kAWS, true, {{"ArcControlVoltage", "vaWith"}}, "ArcControlVoltage", none},
  RuleCase{"seam_with", k14732, true, {{"wqsWeldTyp", "1"}, {"wqsSeamTrack", "1"}}, "wqsSeamTrack", QStringLiteral("vawqsRSeamTrackingWith")},
  RuleCase{"seam_asme", kASME, true, {{"wqsWeldTyp", "1"}, {"wqsSeamTrack", "vaWith"}}, "wqsSeamTrack", QStringLiteral("vaWith")},
  RuleCase{"sensor_none", k14732, true, {{"wqsWeldTyp", "2"}, {"wqsWeldSensor", "vawqsTNoneSensor"}}, "wqsWeldSensor", QStringLiteral("vawqsRArcAndJointSensorWithAndWithout")},
  RuleCase{"sensor_joint", k14732, true, {{"wqsWeldTyp", "2"}, {"wqsWeldSensor", "vawqsTJointSensor"}}, "wqsWeldSensor", QStringLiteral("vawqsRJointSensor")},
  RuleCase{"sensor_type1", k14732, true, {{"wqsWeldTyp", "1"}, {"wqsWeldSensor", "vawqsTArcSensor"}}, "wqsWeldSensor", none},
  RuleCase{"multi_run", k14732, true, {{"wqsWeldRun", "vawqsTMulti"}}, "wqsWeldRun", QStringLiteral("vawqsRSingleMulti")},
  RuleCase{"single_run", k14732, true, {{"wqsWeldRun", "vawqsTSingle"}}, "wqsWeldRun", QStringLiteral("vawqsRSingle")},
  RuleCase{"backing_14732", k14732, true, {{"wqsWeldTyp", "1"}, {"wqsBacking", "0"}}, "wqsBacking", QStringLiteral("vawqsRBackingWithAndWithout")},
  RuleCase{"backing_fw_empty", kASME, true, {{"wqsJointtype", "FW"}, {"wqsBacking", ""}}, "wqsBacking", QStringLiteral("vaWith")},
  RuleCase{"backing_bw_without", kASME, true, {{"wqsJointtype", "BW"}, {"wqsBacking", "vaWithout"}}, "wqsBacking", QStringLiteral("vaWith, vaWithout")},
  RuleCase{"backing_aws_used", kAWS, true, {{"wqsJointtype", "BW"}, {"wqsBacking", "vaBackingUsed"}}, "wqsBacking", QStringLiteral("vaWith")},
  RuleCase{"backing_iso", k1, true, {{"wqsBacking", "vaWith"}}, "wqsBacking", none},
  RuleCase{"gas_gtaw_none", kASME, true, {{"wqsProcess", "GTAW"}, {"BackingGas", "vaNoGasUsed"}}, "BackingGas", QStringLiteral("vaWith, vaWithout")},
  RuleCase{"gas_fcaw_used", kASME, true, {{"wqsProcess", "FCAW"}, {"BackingGas", "vaGasUsed"}}, "BackingGas", QStringLiteral("vaWith")},
  RuleCase{"gas_smaw", kASME, true, {{"wqsProcess", "SMAW"}, {"BackingGas", "vaNoGasUsed"}}, "BackingGas", none},
  RuleCase{"gas_aws", kAWS, true, {{"wqsProcess", "GTAW"}, {"BackingGas", "vaWith"}}, "BackingGas", none},
  RuleCase{"retainers", k14732, true, {{"wqsWeldTyp", "1"}, {"wqsRetainers", "1"}}, "wqsRetainers", QStringLiteral("vawqsRRetainersWith")},
  RuleCase{"unit_kind_same", k14732, true, {{"wqsWeldUnitKind", "vawqsRobotic"}}, "wqsWeldUnitKind", QStringLiteral("vawqsRobotic")},
  RuleCase{"drive_same", kASME, true, {{"WeldingDrive", "vaAutomatic"}}, "WeldingDrive", QStringLiteral("vaAutomatic")},
  RuleCase{"laser_same", kASME, true, {{"LaserType", "CO2"}}, "LaserType", QStringLiteral("CO2")},
  RuleCase{"laser_aws", kAWS, true, {{"LaserType", "CO2"}}, "LaserType", none}));
// clang-format on

// A rule whose value the test scope lacks is skipped: its "C" value keeps
// its text with flag 0, and values of the other scope stay untouched.
TEST_F(QualiCalcerTest, SkipsRulesWithoutTestValueAndKeepsScopesApart) {
  TCalcTree tree(QStringLiteral("ISO 9606-1"));
  // Gives the run one rule that can decide. Without it the unchanged filler further down could
  // also mean that nothing ran at all.
  TCalcTree::Set(tree.processT, QStringLiteral("wqsSZWgroup"), QStringLiteral("FM1"));
  // Nothing is set for wqsFiller in the process's test scope, so its rule has no value to start
  // from.
  TValueData* filler = tree.processC->ValueNoL(QStringLiteral("wqsFiller"));
  filler->SetSilent(QStringLiteral("old"));
  // Flag 2 is the mark of a computed value, so the filler looks like the result of an earlier run.
  // Starting from 0 would not show that the calculator takes the mark back.
  filler->SubInfo().SetI(kTakeCalcedData, 2);
  QualiCalcer().Calc(tree.processT);
  EXPECT_EQ(tree.processC->ValueNoL(QStringLiteral("wqsSZWgroup"))->GetS(), QStringLiteral("FM1, FM2"));
  EXPECT_EQ(filler->GetS(), QStringLiteral("old"));
  // The flag falls from 2 to 0 while the text stays. An old text is thus kept but no longer counts
  // as computed.
  EXPECT_EQ(filler->SubInfo().GetI(kTakeCalcedData), 0);
  // the general scope's computed rules did not run on the process scope
  EXPECT_EQ(tree.C->ValueNoL(QStringLiteral("wqsBaseMaterials"))->SubInfo().GetI(kTakeCalcedData), 0);
}

// A scope list without "C" and a scope outside any qualification: nothing
// is written and nothing fails.
TEST_F(QualiCalcerTest, StopsWithoutCalcScopeOrQualification) {
  TCalcTree tree(QStringLiteral("ISO 9606-1"));
  // Only the general "C" scope goes; the process keeps its own. That leaves a scope the calculator
  // could wrongly pick in its place, which is what the check after the run looks for.
  tree.quali->GetWQScopes()->Delete(tree.C);
  // T has a value that its rule would decide under this norm, so the run has a reason to write if
  // it found a scope to write to.
  TCalcTree::Set(tree.T, QStringLiteral("wqsPlateOrTube"), QStringLiteral("T"));
  TValueData* processValue = tree.processC->ValueNoL(QStringLiteral("wqsPlateOrTube"));
  QualiCalcer().Calc(tree.T);
  // no other scope is taken for the missing one
  EXPECT_EQ(tree.processC->ValueNoL(QStringLiteral("wqsProcess"))->SubInfo().GetI(kTakeCalcedData), 0);
  EXPECT_EQ(processValue, nullptr);

  // A scope list that stands alone, with no qualification above it and so no norm to choose rules
  // by. This second half differs from the first, where the qualification was there but "C" was
  // missing.
  TWeldQualiScopeList loose;
  auto* scope = new TWeldQualiScope;
  loose.Add(scope);
  scope->Init(QStringLiteral("T"));
  // The list does have a "C" scope with a matching value, so the missing qualification is the one
  // thing that can stop the run.
  TWeldQualiScope* calc = TCalcTree::AddScope(&loose, QStringLiteral("C"), {QStringLiteral("wqsProcess")});
  TCalcTree::Set(scope, QStringLiteral("wqsProcess"), QStringLiteral("141"));
  TValueData* target = calc->ValueNoL(QStringLiteral("wqsProcess"));
  target->SetSilent(QStringLiteral("prev"));
  // Flag 1 is neither the 0 that a run leaves on undecided values nor the 2 of a computed one.
  // Either kind of write would therefore show in the last check.
  target->SubInfo().SetI(kTakeCalcedData, 1);
  QualiCalcer().Calc(scope);
  EXPECT_EQ(target->GetS(), QStringLiteral("prev"));
  // The flag keeps its 1, unlike the skipped filler in the test above, whose flag was put back to
  // 0. Without a qualification the run ends before it resets any flag.
  EXPECT_EQ(target->SubInfo().GetI(kTakeCalcedData), 1);
}

// A faulty table is found while the rule is being built.
TEST_F(QualiCalcerTest, RowWithWrongConditionCountRaises) {
  // A minimal rule that exists only for its wrong table. The inherited constructors are enough
  // because Init is the one method that differs.
  struct TFaulty : TQualiParamCalcerBase {
    using TQualiParamCalcerBase::TQualiParamCalcerBase;
    // The section names two conditions, a and b, and the texts of the row do not match that count.
    // The mistake thus shows up when the table is built and not as a wrong range in a later
    // calculation.
    void Init() override {
      Section({TMorvQualiNorm::qnASME}, {QStringLiteral("a"), QStringLiteral("b")});
      Add(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"));
    }
  };
  TFaulty rule(nullptr, QStringLiteral("v"));
  // EXPECT_THROW also accepts types derived from std::logic_error, so a more specific exception
  // would still pass. Init is called directly; the rule never runs, and its null first argument is
  // not put to use in a calculation.
  EXPECT_THROW(rule.Init(), std::logic_error);
}

// The running order of both lists, the next rules in their places.
TEST_F(QualiCalcerTest, RunningOrder) {
  // The lists are compared entry by entry, so a new rule has to be entered here at the place where
  // it runs, not just somewhere in the list.
  EXPECT_EQ(TMorvQualiCalcer::GenerellValueNames(),
            (QStringList{"wqsPlateOrTube", "wqsJointtype", "wqsJointtype3", "wqsWksgroup", "wqsThickness",
                         "wqsDiameter", "wqsBaseMaterials"}));
  // Names may occur more than once, and each occurrence counts. Uebergang stands both before
  // wqsProcess and after wqsTransferMode, and the six wqsPosRange names come twice in the same
  // order, which makes twelve entries. Removing the repeats would change the running order.
  EXPECT_EQ(TMorvQualiCalcer::ProcessValueNames(),
            (QStringList{"Uebergang", "wqsProcess", "wqsTransferMode", "Uebergang", "wqsSZWgroup", "wqsFiller",
                         "wqsPosition", "wqsPosRangeGroove_C", "wqsPosRangeGroove_B", "wqsPosRangeGroove_A",
                         "wqsPosRangeFillet_C", "wqsPosRangeFillet_B", "wqsPosRangeFillet_A",
                         "wqsPosRangeGroove_C", "wqsPosRangeGroove_B", "wqsPosRangeGroove_A",
                         "wqsPosRangeFillet_C", "wqsPosRangeFillet_B", "wqsPosRangeFillet_A", "Progression",
                         "wqsJoindetails", "wqsFillerThickness", "wqsFillerConsumablesInsert", "wqsFillerVariety",
                         "wqsGas", "wqsJointlayers", "wqsCurrentType", "CurrentType", "wqsVisualCheck",
                         "wqsArcControl", "ArcControlVoltage", "wqsSeamTrack", "wqsWeldSensor", "wqsWeldRun",
                         "wqsBacking", "BackingGas", "wqsRetainers", "wqsWeldUnitKind", "WeldingDrive",
                         "LaserType"}));
  // the measures of the numeric rules
  TMorvQualiCalcer calcer;
  QStringList measures;
  // The loop goes over pointers to the two lists, so neither list is copied. The general rules
  // come first, which fixes the order of the collected measures.
  for (const TQualiRuleList* rules : {&calcer.GenerellRules(), &calcer.ProcessRules()})
    for (const auto& rule : *rules)
      if (!rule->CondValueName().isEmpty()) measures << rule->ValueName() + u'=' + rule->CondValueName();
  // Each numeric rule measures the value it also computes, so both sides of the equals sign are
  // the same name. All other rules have an empty CondValueName and do not appear.
  EXPECT_EQ(measures, (QStringList{"wqsThickness=wqsThickness", "wqsDiameter=wqsDiameter",
                                   "wqsFillerThickness=wqsFillerThickness"}));
}

// Every condition of every row names a value the scopes hold; a name no
// scope holds would make its condition always met.
TEST_F(QualiCalcerTest, ConditionsNameScopeValues) {
  // Kept by hand: a rule that uses a further condition has to have its name added here, after
  // making sure that the scopes really hold it. A misspelt name would otherwise go unnoticed,
  // because its rows would apply to every test value.
  const QStringList scopeValues{"wqsProcess", "wqsJointtype", "wqsJointtype3", "wqsPosition",
                                "wqsWeldTyp", "wqsFiletWeldTest"};
  // Pointers to the two member functions let one loop body check the general and the process rules
  // alike.
  for (auto init : {&TMorvQualiCalcer::GenerellRules, &TMorvQualiCalcer::ProcessRules}) {
    // Each pass gets a calculator of its own, declared outside the inner loop so that it outlives
    // the rules being read from it.
    TMorvQualiCalcer calcer;
    for (const auto& rule : (calcer.*init)())
      for (const TQualiCalcItem& row : rule->Items())
        for (const QString& name : row.CondNames)
          EXPECT_TRUE(scopeValues.contains(name)) << rule->ValueName().toStdString() << ": " << name.toStdString();
  }
}

}  // namespace
