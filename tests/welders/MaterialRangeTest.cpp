// The base materials of ASME and AWS qualifications: the range of P-number
// and material-number groups, and the test-piece dimensions written into
// the "T" scope.
#include <gtest/gtest.h>

#include "CalcTree.h"
#include "data/node/ValueData.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "welders/calc/PnoCalcer.h"

using namespace morv;
using morvtest::TCalcTree;

namespace {

// Fixture of the plain tests here and base of both table fixtures. Range texts combine language
// captions with values from a TCalcTree, so the language data is loaded once per suite, and the
// tree's classes are registered before each test body runs.
class MaterialRangeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadLanguageData(QStringLiteral("en"), QStringLiteral("none")); }
  void SetUp() override { morvtest::RegisterCalcTreeClasses(); }
};

// One pair of base materials. When both numbers belong to a group, the result is the group codes,
// named once if equal. Otherwise it is a "from to" text in which a number without a group gives
// way to its description: 99 is in no ASME group, so asme_both_ungrouped ends in Alloy Y.
struct PnoCase {
  const char* name;
  const char* norm;
  const char* no1;
  const char* descr1;
  const char* no2;
  const char* descr2;
  // False is not the same as empty texts: asme_none passes two materials that are present but
  // empty, asme_one_absent passes no second one at all.
  bool second;  // whether GW2 is present
  const char* expected;  // "@" stands for the caption of the norm's numbers
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of PnoCase. Without it a failing case is shown as raw bytes instead of its name.
void PrintTo(const PnoCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes in through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring a second Test base.
class PnoTable : public MaterialRangeTest, public ::testing::WithParamInterface<PnoCase> {};

TEST_P(PnoTable, CalcPnoRange) {
  const PnoCase& c = GetParam();
  TCalcTree tree(QString::fromLatin1(c.norm));
  const TMorvQualiNorm norm = TWeldQualiHelper::GetNorm(tree.quali.get());
  // AWS keeps its number in a field of its own. The ISO case lands in the ASME field, and its
  // expected range is empty whatever the number.
  const QString field = norm == TMorvQualiNorm::qnAWS ? QStringLiteral("AWSMatNo") : QStringLiteral("ASMEPNo");
  TCalcTree::Set(tree.GW1, field, QString::fromLatin1(c.no1));
  TCalcTree::Set(tree.GW1, QStringLiteral("Descr"), QString::fromLatin1(c.descr1));
  TCalcTree::Set(tree.GW2, field, QString::fromLatin1(c.no2));
  TCalcTree::Set(tree.GW2, QStringLiteral("Descr"), QString::fromLatin1(c.descr2));
  // Looked up rather than spelled out, so the expectation follows the language data: "X to @ 1"
  // becomes "X to ", the AWS caption and " 1".
  const QString caption = Lingua().TextN(norm == TMorvQualiNorm::qnAWS ? QStringLiteral("xlT_GWAWSMatNo")
                                                                       : QStringLiteral("xlGWPNo"));
  QString expected = QString::fromLatin1(c.expected);
  expected.replace(QLatin1Char('@'), caption);
  EXPECT_EQ(TMorvPnoCalcer::CalcPnoRange(norm, tree.GW1, c.second ? tree.GW2 : nullptr), expected);

  // the general rule writes the same text through the calculator
  TCalcTree::Set(tree.T, QStringLiteral("wqsBaseMaterials"), QString());
  // The direct call above gets a null pointer for an absent material, but the calculator receives
  // only the scope. Renaming the node hides it from a lookup by the name GW2.
  if (!c.second) tree.GW2->SetNodeName(QStringLiteral("GW2old"));
  // A rule is skipped when the test scope lacks its value, which is why wqsBaseMaterials was set
  // in T first, even though its text is empty.
  QualiCalcer().Calc(tree.T);
  EXPECT_EQ(tree.C->ValueNoL(QStringLiteral("wqsBaseMaterials"))->GetS(), expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Groups, PnoTable, ::testing::Values(
  PnoCase{"asme_1_8", "ASME IX", "1", "S235", "8", "1.4301", true, "vaPnoG1"},
  PnoCase{"asme_1_21", "ASME IX", "1", "", "21", "", true, "vaPnoG1, vaPnoG2"},
  PnoCase{"asme_5a_15F", "ASME IX", "5a", "", "15F", "", true, "vaPnoG1"},
  PnoCase{"asme_51_54", "ASME IX", "51", "", "54", "", true, "vaPnoG5u6, vaPnoG54"},
  PnoCase{"asme_1_ungrouped", "ASME IX", "1", "S235", "", "D", true, "@ 1 to D"},
  PnoCase{"asme_ungrouped_1", "ASME IX", "", "D", "1", "", true, "D to @ 1"},
  PnoCase{"asme_both_ungrouped", "ASME IX", "", "Alloy X", "99", "Alloy Y", true, "Alloy X to Alloy Y"},
  PnoCase{"asme_one_absent", "ASME IX", "", "Alloy X", "", "", false, "Alloy X"},
  PnoCase{"asme_one_absent_grouped", "ASME IX", "1", "S235", "", "", false, "@ 1"},
  PnoCase{"asme_none", "ASME IX", "", "", "", "", true, ""},
  PnoCase{"aws_34", "AWS D1.1", "34", "", "1", "", true, "vaMnoG1"},
  // 42 is a member of the first group too, which is searched first
  PnoCase{"aws_54_42", "AWS D1.1", "54", "", "42", "", true, "vaMnoG5xu6x, vaMnoG1"},
  PnoCase{"aws_15F", "AWS D1.1", "15F", "X", "1", "", true, "X to @ 1"},
  PnoCase{"aws_27_81", "AWS D1.1", "27", "", "81", "", true, "vaMnoG2, vaMnoG8x"},
  PnoCase{"iso", "ISO 9606-1", "1", "S235", "21", "X", true, ""}));
// clang-format on

struct DimCase {
  const char* name;
  const char* norm;
  const char* joint;
  // In these cases an empty diameter marks a plate. An empty thickness does not count as zero:
  // aws_fw_plates_one_empty has "" and 9 and expects 9.
  const char* t1;
  const char* d1;
  const char* t2;
  const char* d2;
  // plate, pipe thickness, pipe diameter of the joint's kind; the other
  // kind's three values are emptied
  const char* plate;
  // The smallest thickness and the smallest diameter are found separately. The pipes 6 x 60.3 and
  // 5 x 88.9 of asme_fw_pipes give 5 and 60.3, a pair that neither piece has.
  const char* pipe;
  const char* diameter;
};

void PrintTo(const DimCase& c, std::ostream* os) { *os << c.name; }

class DimTable : public MaterialRangeTest, public ::testing::WithParamInterface<DimCase> {};

// Both lists keep the order plate, pipe thickness, pipe diameter, because the test reads them by
// index 0 to 2.
const QStringList kGroove{"PlateThicknessGroove", "PipeThicknessGroove", "PipeDiameterGroove"};
const QStringList kFillet{"PlateThicknessFillet", "PipeThicknessFillet", "PipeDiameterFillet"};

TEST_P(DimTable, CalcScopeMaterials) {
  const DimCase& c = GetParam();
  TCalcTree tree(QString::fromLatin1(c.norm));
  TCalcTree::Set(tree.GW1, QStringLiteral("MatThickness"), QString::fromLatin1(c.t1));
  TCalcTree::Set(tree.GW1, QStringLiteral("MatDiameter"), QString::fromLatin1(c.d1));
  TCalcTree::Set(tree.GW2, QStringLiteral("MatThickness"), QString::fromLatin1(c.t2));
  TCalcTree::Set(tree.GW2, QStringLiteral("MatDiameter"), QString::fromLatin1(c.d2));
  TCalcTree::Set(tree.T, QStringLiteral("wqsJointtype"), QString::fromLatin1(c.joint));
  // The marker text tells three outcomes apart: a value that was written, one that was emptied,
  // and one that was never touched.
  for (const QString& n : kGroove + kFillet) TCalcTree::Set(tree.T, n, QStringLiteral("old"));
  TMorvQualiCalcer2::CalcScopeMaterials(tree.quali.get());
  const bool fillet = QString::fromLatin1(c.joint) == QLatin1String("FW");
  const QStringList& own = fillet ? kFillet : kGroove;
  const QStringList& other = fillet ? kGroove : kFillet;
  // A null plate differs from an empty one, which expects an emptied value. The early return also
  // keeps the null pointers from being read as empty expected texts below.
  if (!c.plate) {  // nothing written
    for (const QString& n : kGroove + kFillet) EXPECT_EQ(tree.T->ValueNoL(n)->GetS(), QStringLiteral("old")) << n.toStdString();
    return;
  }
  EXPECT_EQ(tree.T->ValueNoL(own[0])->GetS(), QString::fromLatin1(c.plate));
  EXPECT_EQ(tree.T->ValueNoL(own[1])->GetS(), QString::fromLatin1(c.pipe));
  EXPECT_EQ(tree.T->ValueNoL(own[2])->GetS(), QString::fromLatin1(c.diameter));
  for (const QString& n : other) EXPECT_EQ(tree.T->ValueNoL(n)->GetS(), QString()) << n.toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Dimensions, DimTable, ::testing::Values(
  DimCase{"asme_bw_plates", "ASME IX", "BW", "10", "", "12", "", "10", "", ""},
  DimCase{"asme_bw_pipes", "ASME IX", "BW", "8", "114.3", "6", "60.3", "", "6", "60.3"},
  DimCase{"asme_bw_pipe_plate", "ASME IX", "BW", "8", "114.3", "12", "", "12", "8", "114.3"},
  DimCase{"asme_fw_plate_pipe", "ASME IX", "FW", "10", "", "4", "42", "10", "4", "42"},
  DimCase{"aws_fw_pipe_plate", "AWS D1.1", "FW", "5", "60", "8", "", "8", "5", "60"},
  DimCase{"asme_fw_pipes", "ASME IX", "FW", "6", "60.3", "5", "88.9", "", "5", "60.3"},
  DimCase{"aws_bw_plate_pipe", "AWS D1.1", "BW", "9", "", "7", "168.3", "9", "7", "168.3"},
  DimCase{"aws_bw_plates", "AWS D1.1", "BW", "25", "", "20", "", "20", "", ""},
  DimCase{"aws_fw_plates_one_empty", "AWS D1.1", "FW", "", "", "9", "", "9", "", ""},
  DimCase{"iso_writes_nothing", "ISO 9606-1", "BW", "10", "", "12", "", nullptr, nullptr, nullptr}));
// clang-format on

// The calculator's caption rows and the range codes of the groups exist in
// both languages.
TEST_F(MaterialRangeTest, CaptionsOfTheMaterialNumbers) {
  for (const char* id : {"xlGWPNo", "xlT_GWAWSMatNo"}) {
    EXPECT_FALSE(Lingua().TextN(QLatin1String(id), QStringLiteral("en")).isEmpty()) << id;
    EXPECT_FALSE(Lingua().TextN(QLatin1String(id), QStringLiteral("de")).isEmpty()) << id;
  }
  // The loop counts through the enumeration, so a group added between these two ends is checked
  // without a change here. The value noNoGroup stays out because its range code is empty.
  for (int g = static_cast<int>(TPnoGroup::pnoG1); g <= static_cast<int>(TPnoGroup::mnoG8x); ++g) {
    const QString code = TPnoGroupHelper::RangeValue(static_cast<TPnoGroup>(g));
    const TLinguaItem* item = Lingua().GetLangItem(QStringLiteral("New"), code);
    ASSERT_NE(item, nullptr) << code.toStdString();
    for (const char* lang : {"en", "de"}) EXPECT_FALSE(item->GetText(QLatin1String(lang)).isEmpty()) << code.toStdString() << lang;
  }
}

// The 17 groups, their members and range codes, in the order of the
// enumeration.
TEST_F(MaterialRangeTest, GroupMembersAndRangeCodes) {
  const QString g1 = QStringLiteral("1 3 4 5A 5B 5C 6 7 8 9A 9B 9C 10A 10B 10C 10H 10I 10J 10K 11A 11B 11C 15E 15F 34 41 42 43 44 45 46 49");
  QString aws1 = g1;
  // The leading space goes with the number, so "15E 15F 34" becomes "15E 34" and the joined texts
  // still compare equal.
  aws1.remove(QStringLiteral(" 15F"));
  // The row index is the numeric value of the group, so row 0 stands for no group and the rows
  // must follow the enumeration.
  const std::vector<std::pair<QString, QString>> table{
      {QString(), QString()},
      {g1, "vaPnoG1"}, {"21 22 23 25 26", "vaPnoG2"}, {"31", "vaPnoG31"}, {"32", "vaPnoG32"},
      {"33", "vaPnoG33"}, {"35", "vaPnoG35"}, {"51 52 53 61 62", "vaPnoG5u6"}, {"54", "vaPnoG54"},
      {aws1, "vaMnoG1"}, {"21 22 23 25 26 27", "vaMnoG2"}, {"31", "vaMnoG31"}, {"32", "vaMnoG32"},
      {"33", "vaMnoG33"}, {"35", "vaMnoG35"}, {"34 42", "vaMnoG34u42"}, {"51 52 53 54 61 62", "vaMnoG5xu6x"},
      {"81 83", "vaMnoG8x"}};
  ASSERT_EQ(table.size(), 18u);
  for (size_t g = 0; g < table.size(); ++g) {
    const auto group = static_cast<TPnoGroup>(g);
    EXPECT_EQ(TPnoGroupHelper::Elements(group).join(u' '), table[g].first) << g;
    EXPECT_EQ(TPnoGroupHelper::RangeValue(group), table[g].second) << g;
  }
  // a calcer searches only its norm's groups, in their order
  TMorvPnoCalcer asme(TMorvQualiNorm::qnASME), aws(TMorvQualiNorm::qnAWS), iso(TMorvQualiNorm::qn9606_1);
  EXPECT_TRUE(asme.Prepare());
  EXPECT_TRUE(aws.Prepare());
  EXPECT_FALSE(iso.Prepare());
  EXPECT_EQ(asme.GetPnoGroup(QStringLiteral("27")), TPnoGroup::noNoGroup);
  EXPECT_EQ(aws.GetPnoGroup(QStringLiteral("27")), TPnoGroup::mnoG2);
  // Letter case does not matter: "10h" finds the member 10H.
  EXPECT_EQ(asme.GetPnoGroup(QStringLiteral("10h")), TPnoGroup::pnoG1);
  // 42 is also a member of mnoG34u42, but mnoG1 comes earlier and wins.
  EXPECT_EQ(aws.GetPnoGroup(QStringLiteral("42")), TPnoGroup::mnoG1);
  EXPECT_EQ(aws.GetPnoGroup(QStringLiteral("54")), TPnoGroup::mnoG5xu6x);
  EXPECT_EQ(asme.GetPnoGroup(QStringLiteral("54")), TPnoGroup::pnoG54);
  EXPECT_EQ(asme.GetPnoGroup(QString()), TPnoGroup::noNoGroup);
  // A calcer whose Prepare returned false can still be asked and finds no group.
  EXPECT_EQ(iso.GetPnoGroup(QStringLiteral("1")), TPnoGroup::noNoGroup);
}

}  // namespace
