// The formulas of a cost calculation on the built-in catalogue "CostCalc":
// a weld computed by hand, the seam types, the guards against zero, and
// the recalculation on every change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cost/CostCalcer.h"
#include "cost/CostData.h"
#include "cost/RegisterCost.h"
#include "cost/WeldGeo.h"
#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/catalogue/UnitMan.h"
#include "data/node/ValueData.h"
#include "framework/NumberUtils.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "support/TestSupport.h"

using namespace morv;

namespace {

class CostCalcTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    TMatrixLoader::ClearAllMatrices();
    LoadAllMatrices();
  }
  static void TearDownTestSuite() { TMatrixLoader::ClearAllMatrices(); }
  void SetUp() override {
    registerDataFactoryClasses();
    registerUnitConversion();
    registerCost();
    FCalc = FDoc.NewCalc();
    ASSERT_NE(FCalc, nullptr);
  }

  void Set(const char* APath, const char* AText) {
    TValueData* v = FCalc->ValueD(QString::fromLatin1(APath));
    ASSERT_NE(v, nullptr) << APath;
    v->SetValue(QString::fromLatin1(AText));
  }
  double Get(const char* APath) const {
    const TValueData* v = FCalc->ValueD(QString::fromLatin1(APath));
    EXPECT_NE(v, nullptr) << APath;
    return v ? v->GetasF() : -1;
  }

  // The weld of the hand computation: V seam t 10, c 2, b 2, 60°, no
  // reinforcement, steel; 2 m at 30 cm/min in 3 runs, arc on 50 %; wire
  // 1.2 mm +10 % at 3.00 per kg; gas 15 l/min from 50 l × 200 bar at 40.00;
  // wage 45.00 per h; machine 12,000 over 5 years of 1,600 h at 6 %.
  void FillExample() {
    Set("Nahtgeo/Nahtgeo", "2");
    Set("Nahtgeo/Masse/t", "10");
    Set("Nahtgeo/Masse/u", "2");
    Set("Nahtgeo/Masse/b", "2");
    Set("Nahtgeo/Masse/al", "60");
    Set("Nahtgeo/Masse/n", "0");
    Set("OverView/Material/Type", "vaSteel");
    Set("OverView/WeldLength", "2");
    Set("OverView/WeldSpeed", "30");
    Set("OverView/LayerCount", "3");
    Set("OverView/BurnTime", "50");
    Set("Material/FillerMaterial/WireDiameter", "1.2");
    Set("Material/FillerMaterial/Addition", "10");
    Set("Material/FillerMaterial/WirePrice", "3.00");
    Set("Material/Gas/Usage", "15");
    Set("Material/Gas/Addition", "0");
    Set("Material/Gas/GasBottle/BottleSize", "50");
    Set("Material/Gas/GasBottle/BottlePressure", "200");
    Set("Material/Gas/GasBottle/BottlePrice", "40.00");
    Set("Material/Flux/Ratio", "0");
    Set("Work/Work/Salary", "45.00");
    Set("Work/Machine/Purchase", "12000");
    Set("Work/Machine/Depreciation", "5");
    Set("Work/Machine/WorkHours", "1600");
    Set("Work/Machine/RatePerCent", "6");
  }

  struct Expect {
    const char* path;
    double value;
  };
  // Each value within half a unit of the last digit the table gives (five
  // significant digits, or three decimals for the small costs).
  void ExpectAll(std::initializer_list<Expect> AList) {
    for (const Expect& e : AList) {
      const double tolerance = std::max(std::abs(e.value) * 6e-5, 6e-6);
      EXPECT_NEAR(Get(e.path), e.value, tolerance) << e.path;
    }
  }

  TAllCostData FDoc;
  TCostCalc* FCalc = nullptr;
};

}  // namespace

TEST_F(CostCalcTest, TheHandComputedWeld) {
  FillExample();
  ExpectAll({
      {"Nahtgeo/AA", 56.950},
      {"Nahtgeo/VV", 0.056950},
      {"Nahtgeo/MM", 0.44706},
      {"OverView/Dauer", 0.66667},
      {"Material/FillerMaterial/WireSpeed", 5.539},
      {"Material/FillerMaterial/Leistung", 2.9506},
      {"Material/FillerMaterial/Verbrauch_R_M", 0.16392},
      {"Material/FillerMaterial/Verbrauch_S_M", 0.49177},
      {"Material/FillerMaterial/Verbrauch_H", 1.4753},
      {"Material/FillerMaterial/Verbrauch_S", 0.98353},
      {"Material/FillerMaterial/Cost_H", 4.4259},
      {"Material/FillerMaterial/Cost_M", 1.4753},
      {"Material/FillerMaterial/Cost_S", 2.9506},
      {"Material/Gas/GasBottle/BottleVolume", 10000},
      {"Material/Gas/Verbrauch_H", 450},
      {"Material/Gas/Verbrauch_M", 150},
      {"Material/Gas/Verbrauch_S", 300},
      {"Material/Gas/Cost_H", 1.80},
      {"Material/Gas/Cost_M", 0.60},
      {"Material/Gas/Cost_S", 1.20},
      {"Material/Flux/Cost_H", 0},
      {"Work/Work/Cost_H", 45.00},
      {"Work/Work/Cost_M", 15.00},
      {"Work/Work/Cost_S", 30.00},
      {"Work/Machine/Cost_H", 1.95},
      {"Work/Machine/Cost_M", 0.65},
      {"Work/Machine/Cost_S", 1.30},
      {"Material/Cost_H", 6.2259},
      {"Work/Cost_H", 46.95},
      {"Cost_H", 53.176},
      {"Cost_M", 17.725},
      {"Cost_S", 35.451},
  });
  // the text of the totals: per hour, a blank, per metre, each with its unit
  EXPECT_EQ(FCalc->ValueD(QStringLiteral("Cost_H_M"))->GetS(),
            FCalc->DisplayText(QStringLiteral("Cost_H")) + u' ' + FCalc->DisplayText(QStringLiteral("Cost_M")));
  EXPECT_TRUE(FCalc->ValueD(QStringLiteral("Material/Gas/Verbrauch_H_M"))->GetS().contains(QStringLiteral("   ")));

  // with flux at 30 % of the deposited wire and 2.00 per kg
  Set("Material/Flux/Ratio", "30");
  Set("Material/Flux/Price", "2.00");
  ExpectAll({
      {"Material/Flux/Verbrauch_H", 0.44259},
      {"Material/Flux/Cost_H", 0.88518},
      {"Material/Flux/Cost_M", 0.29506},
      {"Material/Flux/Cost_S", 0.59012},
      {"Cost_H", 53.176 + 0.88518},
  });
}

TEST_F(CostCalcTest, SeamTypes) {
  const struct {
    const char* name;
    int type;
    double t, u, b, al, n, r, a, area;
  } cases[] = {
      {"V", wgV, 10, 2, 2, 60, 0, 0, 0, 56.950},
      {"V with reinforcement", wgV, 10, 2, 2, 60, 2, 0, 0, 72.290},
      {"X", wgX, 10, 2, 2, 60, 0, 0, 0, 38.475},
      {"K", wgK, 10, 2, 2, 60, 0, 0, 0, 47.713},
      {"U", wgU, 20, 2, 0, 10, 0, 6, 0, 225.940},
      {"U without angle", wgU, 20, 2, 0, 0, 0, 6, 0, 200.549},
      {"fillet", wgFillet, 0, 0, 0, 0, 0, 0, 5, 25},
      {"unknown type", 3, 10, 2, 2, 60, 2, 6, 5, 0},
  };
  for (const auto& c : cases) {
    TMorvNahtGeoCalcer geo;
    geo.SetInParams(c.t, c.al, c.u, c.b, c.n, c.r, c.a, 0);
    geo.NahtGeoTyp = c.type;
    geo.Dichte = 7.85;
    geo.Calc();
    EXPECT_NEAR(geo.AA, c.area, 5e-4) << c.name;
    EXPECT_NEAR(geo.VV, geo.AA / 1000, 1e-12) << c.name;
    EXPECT_NEAR(geo.MM, geo.AA / 1000 * 7.85, 1e-12) << c.name;
  }
  // the same through the document
  Set("Nahtgeo/Nahtgeo", "32");
  Set("Nahtgeo/Masse/t", "10");
  EXPECT_EQ(Get("Nahtgeo/AA"), 0);
  EXPECT_EQ(Get("Nahtgeo/MM"), 0);
}

TEST_F(CostCalcTest, FilletThroatAndLegFollowEachOther) {
  Set("Nahtgeo/Nahtgeo", "1");
  Set("Nahtgeo/Masse/a", "5");
  EXPECT_EQ(FCalc->ValueD(QStringLiteral("Nahtgeo/Masse/z"))->GetS(), "7.07");
  EXPECT_NEAR(Get("Nahtgeo/AA"), 25, 1e-9);
  Set("Nahtgeo/Masse/z", "7.07");  // unchanged: nothing happens
  Set("Nahtgeo/Masse/z", "14.14");
  EXPECT_NEAR(Get("Nahtgeo/Masse/a"), 10, 1e-9);
  EXPECT_NEAR(Get("Nahtgeo/AA"), 100, 1e-9);
  // the partner's change did not come back: z is as entered
  EXPECT_EQ(FCalc->ValueD(QStringLiteral("Nahtgeo/Masse/z"))->GetS(), "14.14");
}

TEST_F(CostCalcTest, MaterialSetsItsDensity) {
  Set("OverView/Material/Type", "vaAluminum");
  EXPECT_NEAR(Get("OverView/Material/Density"), 2.7, 1e-12);
  Set("OverView/Material/Type", "vaTitanium");
  EXPECT_NEAR(Get("OverView/Material/Density"), 4.5, 1e-12);
  Set("OverView/Material/Type", "vaUnobtainium");
  EXPECT_NEAR(Get("OverView/Material/Density"), 4.5, 1e-12);
  Set("OverView/Material/Type", "vasteel");  // compared as exact text
  EXPECT_NEAR(Get("OverView/Material/Density"), 4.5, 1e-12);
}

TEST_F(CostCalcTest, ZeroInputsGiveZeroResults) {
  // every input 0, whatever the catalogue's defaults
  FCalc->IterateDataItems(
      [](TBaseData* ANode) {
        TValueData* v = ANode->AsValue();
        if (v && v->MaItem() && v->MaItem()->S(QStringLiteral("Enabled")) == u"1" &&
            (v->VType().T() == TValueTypeEnum::vtFloat || v->VType().T() == TValueTypeEnum::vtInteger))
          v->SetValue(QStringLiteral("0"));
      },
      [](TBaseData*) {});
  int results = 0;
  FCalc->IterateDataItems(
      [&](TBaseData* ANode) {
        const TValueData* v = ANode->AsValue();
        if (v && v->MaItem() && v->MaItem()->S(QStringLiteral("Enabled")) == u"0" &&
            v->VType().T() == TValueTypeEnum::vtFloat) {
          ++results;
          EXPECT_EQ(v->GetasF(), 0) << v->GetDataNamePath().toStdString();
        }
      },
      [](TBaseData*) {});
  EXPECT_GT(results, 40);
}

TEST_F(CostCalcTest, ZeroSpeedBottleAndDepreciation) {
  FillExample();
  EXPECT_NEAR(TMorvTimeCalcer::Calc(1, 30, 3, 50), 1.0 / 3, 1e-12);
  EXPECT_EQ(TMorvTimeCalcer::Calc(1, 0, 3, 50), 0);
  EXPECT_EQ(TMorvTimeCalcer::Calc(1, 30, 3, 0), 0);

  Set("Material/Gas/GasBottle/BottleSize", "0");
  EXPECT_EQ(Get("Material/Gas/Cost_H"), 0);
  EXPECT_NEAR(Get("Material/Gas/Verbrauch_H"), 450, 1e-9);
  Set("Material/Gas/GasBottle/BottleSize", "50");

  Set("Work/Machine/Depreciation", "0");
  EXPECT_EQ(Get("Work/Machine/Cost_H"), 0);
  Set("Work/Machine/Depreciation", "5");
  Set("Work/Machine/WorkHours", "0");
  EXPECT_EQ(Get("Work/Machine/Cost_H"), 0);
  Set("Work/Machine/WorkHours", "1600");

  Set("Material/Flux/Ratio", "30");
  Set("OverView/WeldSpeed", "0");
  for (const char* path : {"OverView/Dauer", "Material/FillerMaterial/WireSpeed", "Material/FillerMaterial/Leistung",
                           "Material/Gas/Verbrauch_M", "Material/Gas/Cost_M", "Material/Flux/Verbrauch_M",
                           "Material/Flux/Cost_M", "Work/Work/Cost_M", "Work/Machine/Cost_M", "Work/Cost_S"})
    EXPECT_EQ(Get(path), 0) << path;
  // the wire per metre of seam does not depend on the speed
  EXPECT_NEAR(Get("Material/FillerMaterial/Cost_M"), 1.4753, 1e-4);
  // per hour the gas still flows
  EXPECT_NEAR(Get("Material/Gas/Verbrauch_H"), 450, 1e-9);
}

TEST_F(CostCalcTest, DocumentRecalculatesOnChangeButNotWhileUpdating) {
  FillExample();
  const double before = Get("Cost_H");
  FDoc.BeginUpdate();
  Set("Work/Work/Salary", "55.00");
  EXPECT_EQ(Get("Cost_H"), before);
  FDoc.EndUpdate();
  FDoc.Calc();
  EXPECT_NEAR(Get("Cost_H"), before + 10, 1e-9);

  // a second calculation is computed with the first; a copy takes its inputs
  TCostCalc* copy = FDoc.NewCalc(FCalc);
  ASSERT_EQ(FDoc.Calcs()->GetCount(), 2);
  EXPECT_NEAR(copy->F(QStringLiteral("Cost_H")), before + 10, 1e-9);
  EXPECT_EQ(FDoc.Calcs()->GetItems(1), copy);
  copy->ValueD(QStringLiteral("Work/Work/Salary"))->SetValue(QStringLiteral("45"));
  EXPECT_NEAR(copy->F(QStringLiteral("Cost_H")), before, 1e-9);
  EXPECT_NEAR(Get("Cost_H"), before + 10, 1e-9);

  // inserted at a position, named, announced
  QList<int> announced;
  FDoc.Calcs()->SetOnNewCalc([&](TCostCalc*, int AIndex) { announced << AIndex; });
  TCostCalc* first = FDoc.Calcs()->Insert(0, nullptr, QStringLiteral("Root pass"));
  EXPECT_EQ(FDoc.Calcs()->GetItems(0), first);
  EXPECT_EQ(FDoc.Calcs()->GetItems(1), FCalc);
  EXPECT_EQ(first->ValueD(QStringLiteral("OverView/Name"))->GetS(), "Root pass");
  FDoc.Calcs()->Insert(-1, nullptr, QString());
  EXPECT_EQ(announced, QList<int>({0, -1}));
  EXPECT_EQ(FDoc.Calcs()->GetCount(), 4);
}

TEST_F(CostCalcTest, CataloguesOfSeamsAndMaterials) {
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  QStringList codes;
  for (const TWeldGeo& g : WeldGeos()) {
    codes << g.Code();
    EXPECT_FALSE(g.Text().isEmpty()) << g.Code().toStdString();
    EXPECT_FALSE(Lingua().Text(CostCalcSection(), QStringLiteral("ccWeldGeo_") + g.Code(), QStringLiteral("de"))
                     .isEmpty());
  }
  EXPECT_EQ(codes, QStringList({"1", "2", "4", "8", "16"}));
  ASSERT_EQ(WeldCCMats().Count(), 5);
  EXPECT_EQ(WeldCCMats().ByType(QStringLiteral("vaCopper"))->Density().Value(), 8.96);
  EXPECT_EQ(WeldCCMats().ByType(QStringLiteral("vaNickelbase"))->Density().Display(), "8.85");
  EXPECT_EQ(WeldCCMats().ByType(QStringLiteral("vaSteel"))->Text(), "Steel");
  EXPECT_EQ(TCCDensity(QStringLiteral("abc")).Value(), 0);
  for (const TWeldCCMat& m : WeldCCMats())
    EXPECT_FALSE(Lingua().Text(CostCalcSection(), QStringLiteral("ccWeldMat_") + m.Density().Text(),
                               QStringLiteral("de"))
                     .isEmpty());
}

// A seam of 1 m shows the very figures of its metre: the seam's costs are
// the metre's times the length, so a figure at half a cent can't round one
// way per metre and the other per seam (3.125 per metre and 3.1249999 per
// seam showed 3.13 and 3.12).
TEST_F(CostCalcTest, ASeamOfOneMetreCostsWhatItsMetreCosts) {
  const struct {
    const char* Salary;
    const char* Speed;
    const char* Layers;
    const char* Burn;
  } cases[] = {{"30", "20", "1", "80"}, {"30", "12", "3", "80"}, {"45", "48", "2", "75"}, {"52.5", "36", "3", "60"}};
  const auto number = [this](const char* APath) {
    return FCalc->DisplayText(QString::fromLatin1(APath)).section(u' ', 0, 0);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Salary + std::string(" ") + c.Speed);
    Set("OverView/WeldLength", "1");
    Set("OverView/WeldSpeed", c.Speed);
    Set("OverView/LayerCount", c.Layers);
    Set("OverView/BurnTime", c.Burn);
    Set("Work/Work/Salary", c.Salary);
    Set("Work/Machine/Purchase", "10000");
    Set("Work/Machine/Depreciation", "4");
    Set("Work/Machine/WorkHours", "1600");
    for (const char* part : {"Work/Work/", "Work/Machine/", "Work/", ""})
      EXPECT_EQ(number((std::string(part) + "Cost_M").c_str()), number((std::string(part) + "Cost_S").c_str()))
          << part;
  }
}

// A copy is told apart from its original: "Name" copied gives "Name (2)",
// copied again "Name (3)", and a copy of "Name (2)" the next free number.
TEST_F(CostCalcTest, ACopiedCalculationGetsANameOfItsOwn) {
  Set("OverView/Name", "Fillet a5");
  TCostCalc* copy = FDoc.NewCalc(FCalc);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->DisplayText(QStringLiteral("OverView/Name")), QStringLiteral("Fillet a5 (2)"));
  EXPECT_EQ(copy->F(QStringLiteral("OverView/WeldSpeed")), FCalc->F(QStringLiteral("OverView/WeldSpeed")));
  TCostCalc* again = FDoc.NewCalc(FCalc);
  EXPECT_EQ(again->DisplayText(QStringLiteral("OverView/Name")), QStringLiteral("Fillet a5 (3)"));
  TCostCalc* ofCopy = FDoc.NewCalc(copy);
  EXPECT_EQ(ofCopy->DisplayText(QStringLiteral("OverView/Name")), QStringLiteral("Fillet a5 (4)"));
  EXPECT_EQ(FCalc->DisplayText(QStringLiteral("OverView/Name")), QStringLiteral("Fillet a5"));
}

// The catalogue's "." defaults (density 7.85, wire 1.2) are numbers in
// German too: a new calculation computes its weld metal and filler costs at
// once, and shows "7,85" (it showed "7,00.85,00" and computed 0).
TEST_F(CostCalcTest, TheNumberDefaultsAreNumbersInGerman) {
  for (const char* locale : {"de_DE", "en_US"}) {
    SCOPED_TRACE(locale);
    morvtest::LocaleGuard guard(QString::fromLatin1(locale));
    TAllCostData doc;
    TCostCalc* calc = doc.NewCalc();
    ASSERT_NE(calc, nullptr);
    EXPECT_DOUBLE_EQ(calc->F(QStringLiteral("OverView/Material/Density")), 7.85);
    EXPECT_DOUBLE_EQ(calc->F(QStringLiteral("Material/FillerMaterial/WireDiameter")), 1.2);
    const QString sep = QString(LocaleDecimalSeparator());
    EXPECT_TRUE(calc->DisplayText(QStringLiteral("OverView/Material/Density")).startsWith(QStringLiteral("7") + sep + QStringLiteral("85 ")))
        << calc->DisplayText(QStringLiteral("OverView/Material/Density")).toStdString();
    EXPECT_TRUE(calc->DisplayText(QStringLiteral("Material/FillerMaterial/WireDiameter")).startsWith(QStringLiteral("1") + sep + QStringLiteral("2 ")))
        << calc->DisplayText(QStringLiteral("Material/FillerMaterial/WireDiameter")).toStdString();
    // a V seam: its weld metal weighs something, and the wire costs something
    for (const auto& [path, text] : {std::pair{"Nahtgeo/Nahtgeo", "2"}, {"Nahtgeo/Masse/t", "10"}, {"Nahtgeo/Masse/b", "2"},
                                     {"Nahtgeo/Masse/al", "60"}, {"Material/FillerMaterial/WirePrice", "3"}})
      calc->ValueD(QString::fromLatin1(path))->SetValue(QString::fromLatin1(text));
    EXPECT_GT(calc->F(QStringLiteral("Nahtgeo/MM")), 0.4);
    EXPECT_GT(calc->F(QStringLiteral("Material/FillerMaterial/Cost_M")), 0);
  }
}
