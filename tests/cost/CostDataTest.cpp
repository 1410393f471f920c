// The cost calculation node as the data library meets it: built from its
// catalogue, with its fields enabled by the catalogue's "Enabled".
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "cost/CostData.h"
#include "cost/RegisterCost.h"
#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/catalogue/MatrixRules.h"
#include "data/node/ValueData.h"
#include "support/TestSupport.h"

using namespace morv;

namespace {

const char* const kCatalogue = R"(<FixCost><matrices>
  <matrix Name="CostCalc">
    <Value DataName="Cost_H" DataType="Float" Enabled="0"/>
    <Node DataName="Nahtgeo" Enabled="1">
      <Value DataName="Nahtgeo" DataType="Int" Default="2" Enabled="1"/>
      <Value DataName="AA" DataType="Float" Enabled="0"/>
    </Node>
    <Node DataName="Material" Enabled="0">
      <Value DataName="Cost_H" DataType="Float" Enabled="1"/>
    </Node>
  </matrix>
</matrices></FixCost>)";

class CostDataTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    registerDataFactoryClasses();
    registerCost();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(kCatalogue));
    TMatrixLoader::LoadMatrixDocument(MatrixList(), QStringLiteral("FixCost"), doc);
  }
  static void TearDownTestSuite() { MatrixList().Clear(); }
};

}  // namespace

TEST_F(CostDataTest, CalculationIsBuiltFromItsCatalogue) {
  TBaseData doc(nullptr, QStringLiteral("CostDoc"));
  auto* calc = new TCostCalc(&doc, QStringLiteral("Calculation"));
  ASSERT_NE(calc->OverView(), nullptr);
  EXPECT_EQ(calc->ChildDatas().First(), calc->OverView());
  EXPECT_EQ(calc->ValueList().First(), calc->OverView());
  EXPECT_EQ(calc->OverView()->GetDataName(), "OverView");
  TValueData* seam = calc->ValueD(QStringLiteral("Nahtgeo/Nahtgeo"));
  ASSERT_NE(seam, nullptr);
  EXPECT_EQ(seam->GetS(), "2");
  EXPECT_NE(calc->ValueD(QStringLiteral("Material/Cost_H")), nullptr);
}

TEST_F(CostDataTest, FieldsAreEnabledByTheCataloguesEnabled) {
  TBaseData doc(nullptr, QStringLiteral("CostDoc"));
  auto* calc = new TCostCalc(&doc, QStringLiteral("Calculation"));
  EXPECT_TRUE(TDataClassTests::Is(calc, QStringLiteral("TCostCalc")));
  const struct {
    const char* path;
    bool enabled;
  } cases[] = {
      {"Cost_H", false},
      {"Nahtgeo/Nahtgeo", true},
      {"Nahtgeo/AA", false},
      {"Material/Cost_H", false},  // its group is disabled
  };
  for (const auto& c : cases) {
    TValueData* v = calc->ValueD(QString::fromLatin1(c.path));
    ASSERT_NE(v, nullptr) << c.path;
    ASSERT_NE(v->MaItem(), nullptr) << c.path;
    EXPECT_EQ(v->MaItem()->Enabled(calc, v), c.enabled) << c.path;
  }
}
