#include <gtest/gtest.h>

#include "LangTestSupport.h"
#include "lang/ExamA.h"
#include "lang/Lingua.h"
#include "lang/WeldMethods.h"

using namespace morv;

class WeldMethodsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { langtest::LoadBuiltInData(); }
};

TEST_F(WeldMethodsTest, ProcessLookUps) {
  struct Case {
    const char* id;
    const char* found;  // identifier of the process byID answers
    const char* transform;
    const char* matrix;
    const char* eUnit;
  };
  const Case cases[] = {
      {"111", "111", "SMAW", "V111", "m/min"}, {"SMAW", "SMAW", "111", "SMAW", "m/min"},
      {"72", "72", "ESW", "V72", "m/min"},     {"141", "141", "GTAW", "V141", "cm/min"},
      {"135", "135", "GMAW", "V135", "m/min"}, {"311", "311", "OFW", "V311", "m/min"},
      {"231", "231", "", "V231", "m/min"},     {"FCAW-S", "FCAW-S", "114", "FCAW-S", "m/min"},
      {"135 ", "NONE", "", "NONE", "m/min"},   {"", "NONE", "", "NONE", "m/min"},
  };
  for (const Case& c : cases) {
    const TWeldMethod* m = Methods().byID(c.id);
    ASSERT_NE(m, nullptr) << c.id;
    EXPECT_EQ(m->ID(), c.found) << c.id;
    EXPECT_EQ(Methods().TransformToEA(c.id), c.transform) << c.id;
    EXPECT_EQ(m->IDforMatrix(), c.matrix) << c.id;
    EXPECT_EQ(m->WireSpeedEUnit(), c.eUnit) << c.id;
    EXPECT_EQ(m->WireSpeedIUnit(), "in/min");
  }
  const TWeldMethod* m135 = Methods().byID("135");
  EXPECT_EQ(m135->Group(), "GMAW");
  EXPECT_DOUBLE_EQ(m135->Faktor(), 0.8);
  EXPECT_EQ(m135->ShortTextID(), "xlWeldMet_s135");
  EXPECT_EQ(m135->KText, Lingua().TextN("xlWeldMet_s135"));
  EXPECT_FALSE(m135->KText.isEmpty());
  EXPECT_TRUE(Methods().byID("111")->mustHaveConstCurrent());
  EXPECT_FALSE(m135->mustHaveConstCurrent());
  EXPECT_DOUBLE_EQ(Methods().byID("151")->Faktor(), 0.6);
  EXPECT_EQ(Methods().byID("FlW")->LongTextID(), "xlWeldMet_lFW");
  const TWeldMethod* none = Methods().byID("999");
  EXPECT_EQ(none, Methods().WMNone());
  EXPECT_EQ(none->EA(), "EA");
  EXPECT_EQ(Methods().Count(), 76);
}

TEST_F(WeldMethodsTest, ChoicesGroupsAndValueMatches) {
  const QStringList iso = Methods().Get_KTexte_Values("E", "1").split(';');
  QStringList ids;
  for (const QString& line : iso) ids << line.section('=', 0, 0);
  EXPECT_TRUE(ids.contains("111"));
  EXPECT_TRUE(ids.contains("975"));
  for (const char* left : {"139", "137", "123", "151", "211", "SMAW"})
    EXPECT_FALSE(ids.contains(left)) << left;
  EXPECT_EQ(iso.first(), "111=" + Methods().byID("111")->KText);
  const QString both = Methods().Get_KTexte_Values("EA", "1");
  EXPECT_TRUE(both.contains("SMAW=") && both.contains("111="));
  EXPECT_EQ(Methods().Get_KTexte_Values("A", "1"), "");  // no process of the family "AW"

  QStringList found;
  Methods().GetMethodListFromValue2("151", found);
  EXPECT_EQ(found, QStringList({"15", "151"}));
  Methods().GetMethodListFromValue2("135, 135", found);
  EXPECT_EQ(found, QStringList({"135"}));

  EXPECT_TRUE(TWeldMethodUtils::hasGroup("142", "GTAW"));
  EXPECT_TRUE(TWeldMethodUtils::hasGroup("999", "NONE"));
  EXPECT_FALSE(TWeldMethodUtils::hasGroup("142", "gtaw"));
}

TEST_F(WeldMethodsTest, ExamTypes) {
  ASSERT_EQ(ExamAData().Count(), 39);
  const TLU_ExamAItem& first = *ExamAData().Items().front();
  EXPECT_EQ(first.TypeOfTest, "vaExamA_VT1");
  EXPECT_EQ(first.AccCriteria, "QW-194");
  EXPECT_EQ(first.WeldTypes, "vaPlateGroove, vaPipeGroove, vaPlateFillet, vaPipeFillet");
  EXPECT_EQ(first.WorldNorm, "A");
  int blanks = 0;
  for (const auto& e : ExamAData().Items()) {
    EXPECT_EQ(e->LangID, "xlT_ExamA_" + e->TypeOfTest.mid(8));
    if (e->Remark == "see ASME IX - QW-452 ") ++blanks;
  }
  EXPECT_EQ(blanks, 6);
  EXPECT_EQ(ExamAData().Items().back()->TypeOfTest, "vaExamA_fracture5");
}
