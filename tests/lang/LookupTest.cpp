#include <gtest/gtest.h>

#include "LangTestSupport.h"
#include "lang/LookupData.h"

using namespace morv;

TEST(LookupRecTest, ParsesListNameAndOptions) {
  struct Case {
    const char* code;
    const char* list;
    bool multi;
    bool textsOnly;
    const char* filter;
    const char* filterValue;
  };
  const Case cases[] = {
      {"xl_wq_QualiNormLUV-F1W", "xl_wq_QualiNormLUV", false, false, "F1", "W"},
      {"xlWPQR_TestNormLUV-M-D", "xlWPQR_TestNormLUV", true, true, "", ""},
      {"xl_WeldPos_LUV", "xl_WeldPos_LUV", false, false, "", ""},
      {"xlA-F2x-F5WO", "xlA", false, false, "F5", "WO"},  // the last filter wins
      {"xlA-Q-m-F6x", "xlA", false, false, "", ""},       // other options are ignored
      {"xlA-", "xlA", false, false, "", ""},
      {"", "", false, false, "", ""},
  };
  for (const Case& c : cases) {
    TMorvLookupRec r(QString::fromUtf8(c.code));
    EXPECT_EQ(r.LookupItemName, c.list) << c.code;
    EXPECT_EQ(r.MultiSelect, c.multi) << c.code;
    EXPECT_EQ(r.DontShowValues, c.textsOnly) << c.code;
    EXPECT_EQ(r.FilterName, c.filter) << c.code;
    EXPECT_EQ(r.FilterValue, c.filterValue) << c.code;
    EXPECT_EQ(r.FFullCode, c.code);
  }
  TMorvLookupRec r(QStringLiteral("xl-M"));
  r.Clear();
  EXPECT_FALSE(r.MultiSelect);
  EXPECT_EQ(r.FFullCode, "xl-M");
}

TEST(LookupListTest, EntriesAndNext) {
  TLookupItem item("xlL");
  EXPECT_EQ(item.LookupEntryList().Next(nullptr), nullptr);
  item.AddEntry(std::make_unique<TLookupEntry>("", "xlL", "a", "t_a", "", ""));
  EXPECT_EQ(item.LookupEntryList().Next(item.GetEntry("a")), nullptr);  // one entry: none
  item.AddEntry(std::make_unique<TLookupEntry>("", "xlL", "b", "t_b", "", ""));
  item.AddEntry(std::make_unique<TLookupEntry>("", "xlL", "c", "t_c", "", ""));
  const TLookupEntryList& l = item.LookupEntryList();
  EXPECT_EQ(l.Next(item.GetEntry("a")), item.GetEntry("b"));
  EXPECT_EQ(l.Next(item.GetEntry("c")), item.GetEntry("a"));  // wraps to the first
  TLookupEntry stranger("", "xlL", "a", "", "", "");
  EXPECT_EQ(l.Next(&stranger), nullptr);
  EXPECT_EQ(item.GetEntry("A"), nullptr);  // exact
}

TEST(LookupManTest, DuplicateListNameIsAnError) {
  TLookupMan man;
  man.AddItem("x", std::make_unique<TLookupItem>("x"));
  EXPECT_THROW(man.AddItem("x", std::make_unique<TLookupItem>("x")), std::runtime_error);
  EXPECT_EQ(man.Count(), 1);
  EXPECT_EQ(man.GetItem("X"), nullptr);
}

TEST(LookupManTest, StartUpLoadsResourceAndDerivedLists) {
  langtest::LoadBuiltInData();
  langtest::LoadBuiltInData();  // loading again does not double the tables
  // 78 lists of the resource, 32 of the welder register, the WPS pass's current types and those
  // offered for TIG and for MAG, the acceptance criteria of the WPQR tests, then the two derived ones
  EXPECT_EQ(LookupMan().Count(), 116);
  ASSERT_EQ(LookupMan().Names().size(), 116);
  EXPECT_EQ(LookupMan().Names().at(110), "xl_WPSCurrenttype_LUV");
  EXPECT_EQ(LookupMan().Names().at(111), "xl_Currenttype_TIG_LUV");
  EXPECT_EQ(LookupMan().Names().at(112), "xl_Currenttype_MAG_LUV");
  EXPECT_EQ(LookupMan().Names().at(113), "xl_WPQR_AccCriteriaLUV");
  EXPECT_EQ(LookupMan().Names().at(114), "xl_WeldMethods_LUV");
  EXPECT_EQ(LookupMan().Names().at(115), "xl_ExamA_LUV");

  const TLookupItem* wm = LookupMan().GetItem("xl_WeldMethods_LUV");
  ASSERT_NE(wm, nullptr);
  ASSERT_EQ(wm->LookupEntryList().size(), 76u);
  const TLookupEntry* e = wm->GetEntry("135");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->TextID, "xlWeldMet_s135");
  EXPECT_EQ(e->Option, "1POWQC");
  EXPECT_EQ(e->Filter1, "1POWQC");
  EXPECT_EQ(e->WorldNorm, "E");
  EXPECT_EQ(wm->GetEntry("NONE"), nullptr);

  const TLookupItem* ex = LookupMan().GetItem("xl_ExamA_LUV");
  ASSERT_NE(ex, nullptr);
  ASSERT_EQ(ex->LookupEntryList().size(), 39u);
  EXPECT_EQ(ex->LookupEntryList().front()->Value, "vaExamA_VT1");
  EXPECT_EQ(ex->LookupEntryList().front()->TextID, "xlT_ExamA_VT1");
  EXPECT_EQ(ex->LookupEntryList().back()->WorldNorm, "W");

  // rows the other parts of the program rely on
  const TLookupEntry* q = LookupMan().GetItem("xl_wq_QualiNormLUV")->GetEntry("ASME Sect. IX");
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->TextID, "xlT_ASMEIX");
  EXPECT_EQ(q->WorldNorm, "A");
  EXPECT_EQ(q->Filter1, "WO");
  const TLookupEntry* n = LookupMan().GetItem("xlWPQR_TestNormLUV")->GetEntry("EN 1290");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->Flag, "H");
  EXPECT_EQ(n->Option, "NMT");
  EXPECT_EQ(n->WorldNorm, "EAW");
  EXPECT_EQ(LookupMan().GetItem("xl_Shape_LUV")->GetEntry("&E")->TextID, "xlT_None");
  EXPECT_EQ(LookupMan().GetItem("xl_Qtype_LUV")->GetEntry("vaqWPQR")->TextID, "{WN=E}xlT_WPQR\nxlT_PQR");
  EXPECT_EQ(LookupMan().GetItem("xl_WPQR_TestsLUV")->GetEntry("FilletWeld")->WorldNorm, "AW");
}
