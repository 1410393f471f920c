#include <gtest/gtest.h>

#include "lang/LanguageData.h"
#include "pqrui/PQRCaptions.h"
#include "support/TestSupport.h"

namespace {

using namespace morv;

class PQRCaptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    FreePQRCaptions();
    CreatePQRCaptions();
  }
  void TearDown() override { FreePQRCaptions(); }
};

TEST_F(PQRCaptionsTest, FortyFieldsWithTheirWidthsSuffixesAndFilterFields) {
  TPQRFieldDescriber* c = PQRCaptions();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->Count(), 40);
  EXPECT_EQ(c->xmlName, "PQRFieldDescription");
  EXPECT_EQ(c->Items(0)->DataName, "PorS");
  EXPECT_EQ(c->Items(0)->ColWidth, 50);
  EXPECT_TRUE(c->Items(0)->ColFixed);
  EXPECT_EQ(c->Items(1)->ColWidth, 70);
  EXPECT_TRUE(c->Items(1)->ColFixed);
  EXPECT_FALSE(c->Items(2)->ColFixed);
  EXPECT_EQ(c->Items(39)->DataName, "User2");
  // a suffix stands after the caption, with a blank
  EXPECT_TRUE(c->byDataName(QStringLiteral("GW2Group"))->Caption.endsWith(QStringLiteral(" 2")));
  EXPECT_TRUE(c->byDataName(QStringLiteral("SZW3"))->Caption.endsWith(QStringLiteral(" 3")));
  // every field but PorS, the two group numbers, the throat and the heat input is filtered on
  ASSERT_EQ(c->UserFilter.size(), 35u);
  QStringList filtered;
  for (const TMorvField* f : c->UserFilter) filtered << f->DataName;
  for (const char* name : {"PorS", "GW1GrNo", "GW2GrNo", "ThroatThickness", "HeatInput"})
    EXPECT_FALSE(filtered.contains(QString::fromLatin1(name))) << name;
  EXPECT_EQ(filtered.first(), "PQRNo");
}

// A register's printout is read for the validity and the base material of
// each range: the first configuration prints them from the start.
TEST_F(PQRCaptionsTest, PrintConfigurationOnePrintsNumberNormValidityAndBaseMaterial) {
  TPQRFieldDescriber* c = PQRCaptions();
  QStringList printed;
  for (int i = 0; i < c->Count(); ++i)
    for (const TMorvFieldPrintConfig& p : c->Items(i)->Print)
      if (p.Print) printed << c->Items(i)->DataName;
  EXPECT_EQ(printed, (QStringList{"PQRNo", "ProofNorm", "ValidUntil", "GW1Name"}));
  // the kind column has a caption of its own, not its field's name "PorS"
  const TMorvField* kind = c->byDataName(QStringLiteral("PorS"));
  EXPECT_FALSE(kind->Caption.isEmpty());
  EXPECT_NE(kind->Caption, QStringLiteral("PorS"));
  EXPECT_TRUE(c->byDataName(QStringLiteral("PQRNo"))->Print[0].Print);
  EXPECT_EQ(c->byDataName(QStringLiteral("PQRNo"))->Print[0].GetWidth(), 20);
  EXPECT_EQ(c->byDataName(QStringLiteral("ProofNorm"))->Print[0].GetWidth(), 30);
  EXPECT_EQ(c->byDataName(QStringLiteral("State"))->Print[0].GetWidth(), 10);
}

}  // namespace
