// The PQR register's classes as the data library meets them: the register
// root and its lists, scopes that read their PQR's values, the scope walk,
// the scope correction and the enabling rules of scope fields.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "data/catalogue/DataCorrector.h"
#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/catalogue/MatrixRules.h"
#include "data/node/ValueData.h"
#include "pqr/PQRData.h"
#include "pqr/RegisterPqr.h"
#include "support/TestSupport.h"

using namespace morv;

namespace {

// The register's catalogues, as far as these tests need them.
const char* const kCatalogue = R"(<FixPQR><matrices>
  <matrix Name="PQR">
    <Value DataName="PQRNo" DataType="Text"/>
    <Value DataName="ProofNorm" DataType="Text"/>
    <List DataName="PQRScope" MatrixName="PQRScope" Level="L"/>
  </matrix>
  <matrix Name="PQRScope">
    <Value DataName="State" DataType="Text" Default="1"/>
    <Value DataName="ValidUntil" DataType="Date"/>
    <Value DataName="HeatInput" DataType="Text" Enable="{ProofNorm=ASME}1&#10;0"/>
  </matrix>
</matrices></FixPQR>)";

class PQRDataTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    registerDataFactoryClasses();
    registerPqr();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(kCatalogue));
    TMatrixLoader::LoadMatrixDocument(MatrixList(), QStringLiteral("FixPQR"), doc);
  }
  static void TearDownTestSuite() { MatrixList().Clear(); }

  // A PQR with its number, norm and ACount scopes.
  static TPQRData* AddPQR(TAllPQRData& AReg, const QString& ANo, const QString& ANorm, int ACount) {
    auto* pqr = dynamic_cast<TPQRData*>(AReg.PQRs()->Add());
    pqr->ValueD(QStringLiteral("PQRNo"))->SetValue(ANo);
    pqr->ValueD(QStringLiteral("ProofNorm"))->SetValue(ANorm);
    for (int i = 0; i < ACount; ++i) {
      std::unique_ptr<TBaseData> scope =
          DataFactory().CreateDataMI(QStringLiteral("PQRScope"), PQRScopeMatrixName(), false);
      pqr->GetScopeList()->Add(scope.release());
    }
    return pqr;
  }
};

}  // namespace

TEST_F(PQRDataTest, RegisterListsAndScopes) {
  TAllPQRData reg;
  EXPECT_EQ(TDataVersionAttribute::CurrentVersion(&reg), "V3.0");
  EXPECT_EQ(reg.GetDataDomain(), TMorvDataDomain::ddPQR);
  EXPECT_EQ(reg.PQRs()->GetDataName(), "PQRs");
  EXPECT_EQ(reg.PQRs()->ParentData(), &reg);

  TPQRData* a = AddPQR(reg, QStringLiteral("P-001"), QStringLiteral("ASME"), 2);
  EXPECT_EQ(a->GetDataName(), "PQR");
  EXPECT_EQ(reg.PQRs()->GetItems(0), a);
  ASSERT_NE(a->GetScopeList(), nullptr);
  ASSERT_EQ(a->GetScopeList()->GetCount(), 2);
  TPQRScope* scope = a->GetScopeList()->GetItems(1);
  ASSERT_NE(scope, nullptr);
  EXPECT_EQ(scope->PQR(), a);
  // a scope has its own values and reads the others from its PQR
  EXPECT_EQ(scope->ValueD(QStringLiteral("State"))->GetS(), "1");
  EXPECT_EQ(scope->ValueD(QStringLiteral("PQRNo"))->GetS(), "P-001");
  EXPECT_EQ(scope->ValueD(QStringLiteral("NoSuchValue")), nullptr);
  EXPECT_EQ(a->GetScopeList()->GetItems(2), nullptr);
}

TEST_F(PQRDataTest, IterateScopesVisitsEveryScopeInOrder) {
  TAllPQRData reg;
  AddPQR(reg, QStringLiteral("A"), QStringLiteral("ISO"), 2);
  AddPQR(reg, QStringLiteral("B"), QStringLiteral("ISO"), 0);
  AddPQR(reg, QStringLiteral("C"), QStringLiteral("ISO"), 3);
  QStringList seen;
  reg.IterateScopes([&](TPQRScope* s) {
    seen << s->ValueD(QStringLiteral("PQRNo"))->GetS() +
                QString::number(s->PQR()->GetScopeList()->IndexOfData(s));
  });
  EXPECT_EQ(seen, QStringList({"A0", "A1", "C0", "C1", "C2"}));

  // the correction of loaded registers drops the PQR without scopes
  TDataCorrector::CorrectPQRwitNoScopes(&reg);
  ASSERT_EQ(reg.PQRs()->GetCount(), 2);
  EXPECT_EQ(reg.PQRs()->GetItems(1)->ValueD(QStringLiteral("PQRNo"))->GetS(), "C");
}

TEST_F(PQRDataTest, ScopeFieldsAreEnabledByTheirRules) {
  TAllPQRData reg;
  TPQRData* pqr = AddPQR(reg, QStringLiteral("P-002"), QStringLiteral("ASME"), 1);
  TPQRScope* scope = pqr->GetScopeList()->GetItems(0);
  TValueData* heat = scope->ValueD(QStringLiteral("HeatInput"));
  ASSERT_NE(heat, nullptr);
  TMatrixItem* entry = heat->MaItem();
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(TDataClassTests::Is(scope, QStringLiteral("TPQRScope")));
  EXPECT_TRUE(TDataClassTests::Is(&reg, QStringLiteral("TAllPQRData")));
  EXPECT_FALSE(TDataClassTests::Is(pqr, QStringLiteral("TPQRScope")));

  // without the field's node: the entry's "Enable" by the older rule form,
  // with the norm read through the scope from its PQR
  EXPECT_TRUE(entry->Enabled(scope, nullptr));
  // with it: the field's own enabling (condition rows)
  EXPECT_TRUE(entry->Enabled(scope, heat));
  pqr->ValueD(QStringLiteral("ProofNorm"))->SetValue(QStringLiteral("ISO"));
  EXPECT_FALSE(entry->Enabled(scope, nullptr));
  EXPECT_FALSE(entry->Enabled(scope, heat));
}
