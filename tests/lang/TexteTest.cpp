// The text service over small fixture documents: every rule of the
// dispatcher, the rules that finish plain texts, and the edge cases of the
// formatters that users would notice.

#include <gtest/gtest.h>

#include <QDate>
#include <memory>

#include "LangTestSupport.h"
#include "TexteTestSupport.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/catalogue/UnitMan.h"
#include "data/Hooks.h"
#include "lang/Lingua.h"
#include "lang/LookupData.h"
#include "lang/LookupUtils.h"
#include "lang/WeldMethods.h"
#include "lang/texts/Texte.h"
#include "lang/Hooks.h"
#include "lang/texts/Texte_p.h"
#include "support/TestSupport.h"

using namespace morv;
using namespace textetest;

namespace {

constexpr auto ttTree = TMorvTextType::ttTree;
constexpr auto ttPrint = TMorvTextType::ttPrint;

// ------------------------------------------------------------ fixture documents

// A WPS with two base metals, a soaking step and three passes (two of the
// same process), and a side branch of the older pass layout.
std::unique_ptr<TBaseData> MakeWPS() {
  auto wps = std::make_unique<FixNode>(nullptr, QStringLiteral("WPSData"), QStringLiteral("TWPSData"));
  Value(wps.get(), "EA", "E");
  TBaseData* dataB = Node(wps.get(), "DataB", "TDataB");
  TBaseData* gw1 = Node(dataB, "GW1", "TGW");
  Value(gw1, "Descr", "S355J2");
  Value(gw1, "WNR", "1.0577")->SubInfo().SetB("Show", true);
  Value(gw1, "GroupISO", "1.2")->SubInfo().SetB("Show", true);
  Value(gw1, "ASMEPNo", "1")->SubInfo().SetB("Show", true);
  Value(gw1, "ASMEGrNo", "2");
  Value(gw1, "ASMEUNS", "K02700");
  Value(gw1, "ASMEUNSShow", "0");
  Value(gw1, "AWSMatNo", "");
  Value(gw1, "SHOW", "0");
  Value(gw1, "DESCRPR");
  TBaseData* gw2 = Node(dataB, "GW2", "TGW");
  Value(gw2, "Descr", "");
  Value(gw2, "WNR", "1.4301");
  Value(gw2, "GroupISO", "8.1")->SubInfo().SetB("Show", true);
  Value(gw2, "SHOW", "1");
  Value(gw2, "EN", "X5CrNi18-10");
  Value(gw2, "DIN", "X5 CrNi 18 10");
  Value(dataB, "HH_UsedWeldMethods");
  Value(dataB, "Datum1", "03/02/2026");
  Value(dataB, "Ersteller", "J. Weber");
  Value(dataB, "HH_DatumUndErsteller");
  TBaseData* soaking = Node(dataB, "Soaking");
  Value(soaking, "YN", "1");
  Number(soaking, "HoldTime", "2", "h");
  Number(soaking, "HoldTemp", "", "°C");

  TBaseData* dataC = Node(wps.get(), "DataC", "TDataC");
  TItemList* passes = List(dataC, "LageList");
  auto pass = [&](const QString& AProcess) {
    FixNode* p = Item(passes, "Lage", "TLageElement");
    Value(p, "Procedure", AProcess);
    return p;
  };
  FixNode* p1 = pass("135");
  UseEntry(Value(p1, "ElectrodsNumber", "2"), "ElectrodsNumber");
  UseEntry(Value(p1, "ElectrodsWireType", "T"), "ElectrodsWireType");
  TBaseData* sgas = Node(p1, "SGas");
  Value(sgas, "YN", "1");
  Value(sgas, "Descr", "ISO 14175 - M21 - ArC - 18");
  Value(sgas, "Marke", "Argomix 18");
  Value(sgas, "Manuf", "Gasco");
  Number(sgas, "Menge", "15", "l/min");
  Value(sgas, "GasNo", "1");
  Value(sgas, "GasDescr2");
  TBaseData* fgas = Node(p1, "FGas");
  Value(fgas, "YN", "0");
  Value(fgas, "Descr", "ISO 14175 - N2");
  Value(fgas, "GasNo", "");
  Value(fgas, "GasDescr2");
  TBaseData* pgas = Node(p1, "PGas");
  Value(pgas, "YN", "1");
  Value(pgas, "Descr", "");
  Value(pgas, "GasNo", "3");
  TBaseData* tgas = Node(p1, "TGas");
  Value(tgas, "GasNo", "4");
  Value(p1, "GasNos");
  TBaseData* bgas = Node(p1, "BGas");
  Value(bgas, "YN", "1");
  Number(p1, "MixGas", "12", "%");
  Number(p1, "BackingGas", "8", "l/min");
  TBaseData* gasKind = Value(p1, "GasKind", "S");
  Q_UNUSED(gasKind);
  TBaseData* szw = Node(p1, "SZW");
  Value(szw, "Descr", "G 42 4 M21 3Si1");
  Value(szw, "WNR", "SG2]");
  Value(szw, "FNoANo", "F6 / A1");
  Enable(Number(szw, "SZWSize", "1.2", "mm"));
  Number(szw, "DMesser", "1.2", "mm");
  Value(szw, "Manuf", "Weldco");
  Value(szw, "Marke", "Spark 42");
  Value(szw, "SZWNo", "4");
  Value(szw, "SZWSizeP");
  TBaseData* numbers = Node(szw, "Groups");
  Value(numbers, "FNo", "6");
  Value(numbers, "ANo", "");
  Value(numbers, "FNoANo");
  // a record written before the two numbers were kept apart
  TBaseData* olderFiller = Node(szw, "Older");
  Value(olderFiller, "FNo");
  Value(olderFiller, "ANo");
  Value(olderFiller, "FNoANo", "F4 / A1");
  TBaseData* tungsten = Node(p1, "Tungsten");
  Value(tungsten, "Typ", "WC20");
  Number(tungsten, "DMesser", "2.4", "mm");
  Value(tungsten, "Manuf", "Tungco");
  Value(tungsten, "Marke", "Grey");
  // the WPS pass names the electrode's diameter "Diameter"
  TBaseData* wpsTungsten = Node(Node(p1, "Pass2"), "Tungsten");
  Value(wpsTungsten, "Typ", "WL15");
  Number(wpsTungsten, "Diameter", "3.2", "mm");
  Value(wpsTungsten, "Manuf", "");
  Value(wpsTungsten, "Marke", "");
  TBaseData* current = Node(p1, "StromVer");
  Enable(Number(current, "Grund", "180", "A"));
  Enable(Number(current, "Impuls", "250", "A"));
  Enable(Number(current, "Freq", "", "Hz"));
  Number(current, "Start", "80", "A");
  Value(p1, "StromArt", "vaDCEP");
  TBaseData* osc = Node(p1, "Oscillation");
  Value(osc, "YN", "1");
  Number(osc, "OsWidth", "6", "mm");
  Number(osc, "OsFreq", "1.5", "Hz");
  Number(osc, "OsTime", "", "s");
  TBaseData* heat = Node(p1, "HeatInputA");
  Number(heat, "Calc", "1.2", "kJ/mm");
  Number(heat, "User", "1.1", "kJ/mm");
  TBaseData* ert = Node(p1, "ERT");
  Number(ert, "Time", "2", "h");
  Number(ert, "Temp", "350", "°C");
  TBaseData* machine = Node(p1, "WeldingMachine");
  Value(machine, "Manuf", "Weldco");
  Value(machine, "Type", "WX 400");
  TBaseData* wave = Node(p1, "WaveformControlled");
  Value(wave, "YN", "1");
  TBaseData* dims = Node(p1, "Masse", "TMasse");
  Value(dims, "M1", "a5");
  Value(dims, "M2", "");
  Value(dims, "M3", "60°");
  TBaseData* energy = Node(p1, "Energy");
  Number(energy, "Value", "1.4", "kJ/mm");

  FixNode* p2 = pass("135");
  UseEntry(Value(p2, "ElectrodsNumber", "2"), "ElectrodsNumber");
  pass("141");

  // the older layout: the passes under a plain node "Lagen"
  TBaseData* older = Node(Node(dataC, "Lagen"), "Lage", "TLageElement");
  Value(older, "Procedure", "111");
  UseEntry(Value(older, "ElectrodsNumber", "3"), "ElectrodsNumber");
  return wps;
}

// A WPQR of norm AWorldNorm with its weld data record, tests and name blocks.
std::unique_ptr<TBaseData> MakeWPQR(const QString& AWorldNorm = QStringLiteral("E")) {
  auto wpqr = std::make_unique<FixNode>(nullptr, QStringLiteral("WPQRData"), QStringLiteral("TBaseData"), AWorldNorm);
  Value(wpqr.get(), "QType", "vaqWPT");
  Value(wpqr.get(), "QTitle", "");
  Value(wpqr.get(), "QCaption", "");
  Value(wpqr.get(), "QNormCaption", "");
  TBaseData* wdr = Node(wpqr.get(), "WDR");
  TBaseData* szw = Node(Node(wdr, "QProcessData"), "SZW");
  Value(szw, "YN", "1");
  Value(szw, "Descr", "G 3Si1");
  Value(szw, "WNR", "1.5125");
  Number(szw, "Size", "1.0", "mm");
  Value(szw, "Manuf", "Weldco");
  Value(szw, "Marke", "");
  TBaseData* dataA = Node(wdr, "WDRDataA");
  Number(dataA, "MatThickness", "10", "mm");
  Number(dataA, "MatDiameter", "", "mm");
  Number(Node(dataA, "GW1"), "MatThickness", "", "mm");
  Number(At(dataA, "GW1"), "MatDiameter", "168.3", "mm");
  Number(Node(dataA, "GW2"), "MatThickness", "12", "mm");
  Number(At(dataA, "GW2"), "MatDiameter", "114.3", "mm");
  Value(Node(wpqr.get(), "QTestVisual"), "QTestNorm", "ISO 5817_B");
  Value(At(wpqr.get(), "QTestVisual"), "QTestNormOther", "");
  TBaseData* tensile = Node(wpqr.get(), "QTestTensile");
  Value(tensile, "QTTLegend", "Legend:");
  TItemList* runs = List(tensile, "QTestRunList");
  for (const char* loc : {"vaHAZ", "vaWeldMetal", "vaweldmetal", ""})
    Value(Item(runs, "QTestRun"), "QTTFractureLocation", loc);
  TBaseData* impact = Node(wpqr.get(), "QTestImpact");
  Value(impact, "QITLegend", "");
  TItemList* iruns = List(impact, "QTestRunList");
  for (const char* loc : {"VWT", "VHT"}) Value(Item(iruns, "QTestRun"), "QITNotchLocation", loc);
  TBaseData* tc = Node(wpqr.get(), "TestCenterA");
  Value(tc, "CompanyName", "Prüfstelle Nord");
  Value(tc, "PersonName", "K. Berg");
  Value(tc, "Address", "Hafenstr. 1, Kiel");
  Value(tc, "PCompanyNameAddr");
  Value(tc, "PCompany");
  TBaseData* manuf = Node(wpqr.get(), "ManufA");
  Value(manuf, "CompanyName", "Muster Stahlbau");
  Value(manuf, "PersonName", "");
  TBaseData* ext = Node(wpqr.get(), "ProtocolExtension");
  Value(ext, "Name", "Dr. Lena Vogt");
  Value(ext, "Title", "Welding engineer");
  Value(ext, "NameTitle");
  TBaseData* file = Node(wpqr.get(), "WPQRFile");
  TBaseData* fgw = Node(file, "GW1");
  Value(fgw, "Descr", "P265GH");
  Value(fgw, "GroupISO", "1.1");
  TBaseData* fgw2 = Node(file, "GW2");
  Value(fgw2, "Descr", "16Mo3");
  Value(fgw2, "GroupISO", "");
  TBaseData* scopeSzw = Node(Node(Node(wpqr.get(), "WPQRScopeItem"), "ProcessData"), "SZW");
  Value(scopeSzw, "YN", "0");
  Value(scopeSzw, "Descr", "G 3Si1");
  TBaseData* address = Node(wpqr.get(), "Address");
  UseEntry(address, "Address");
  Value(address, "Street", "Hafenstr. 1");
  Value(address, "Zip", "");
  Value(address, "City", "Kiel");
  return wpqr;
}

// A welder with one qualification: test and range scopes, one process,
// materials, exams and an ASME exam row.
std::unique_ptr<TBaseData> MakeWelder(const QString& AWorldNorm = QStringLiteral("E")) {
  auto welder = std::make_unique<FixNode>(nullptr, QStringLiteral("Welder"), QStringLiteral("TWelder"));
  Value(welder.get(), "Name", "Hansen");
  Value(welder.get(), "SurName", "Ole");
  Value(welder.get(), "Depart", "");
  Value(welder.get(), "Firma", "Muster Stahlbau");
  Value(welder.get(), "WelderNr", "W-17");
  FixNode* q = Item(List(welder.get(), "QualificationList"), "Qualification", "TWeldQuali");
  q->SetNorm(AWorldNorm);
  Value(q, "ProofNorm", "ISO 9606-1, ISO 15614-1");
  Value(q, "Examinar", "Dr. Keller");
  Value(q, "SixMonth", "", TValueTypeEnum::vtDate)->SetDT(QDate(1899, 12, 30).daysTo(QDate(2026, 6, 30)));
  Value(q, "ValidUntil", "", TValueTypeEnum::vtDate)->SetDT(QDate(1899, 12, 30).daysTo(QDate(2027, 12, 31)));
  TItemList* scopes = List(q, "WeldQualiScopeList", "wqsType");
  FixNode* t = Item(scopes, "WeldQualiScope", "TWeldQualiScope");
  Value(t, "wqsType", "T");
  Value(t, "wqsPlateOrTube", "P (plate)");
  Value(t, "wqsJointtype", "BW");
  Value(t, "wqsWksgroup", "1.2");
  Number(t, "wqsThickness", "10", "mm");
  Number(t, "wqsDiameter", "", "mm");
  Value(t, "wqsBaseMaterials", "");
  Number(t, "wqsGas", "12", "l/min");
  FixNode* r = Item(scopes, "WeldQualiScope", "TWeldQualiScope");
  Value(r, "wqsType", "R");
  Value(r, "wqsPosition", "all");
  Value(r, "wqsPosRangeGroove_C", "1G, 2G");
  Value(r, "wqsPosRangeFillet_C", "");
  FixNode* process = Item(List(q, "WeldQualiProcessList"), "WeldQualiProcess");
  FixNode* pt = Item(List(process, "WeldQualiScopeList", "wqsType"), "WeldQualiScope", "TWeldQualiScope");
  Value(pt, "wqsType", "T");
  Value(pt, "wqsProcess", "135, 136 (MAG, FCAW)");
  Number(pt, "wqsSZWgroup", "FM1", "grp");
  Value(pt, "wqsFiller", "S");
  Number(pt, "wqsFillerThickness", "3 (2 layers)", "mm");
  Value(pt, "wqsPosition", "PA, PF");
  Value(pt, "wqsJoindetails", "ss nb");
  UseEntry(Value(pt, "wqsJointlayers", "ml"), "wqsJointlayers");
  TBaseData* materials = Node(q, "Materials");
  TBaseData* m1 = Node(materials, "GW1", "TGW");
  Value(m1, "Descr", "SA-516 Gr. 70");
  Value(m1, "ASMEPNo", "1");
  Value(m1, "ASMEUNS", "K02700");
  Value(m1, "ASMEUNSShow", "1");
  Value(m1, "AWSMatNo", "M-1");
  Value(m1, "DescrPlus");
  TBaseData* m2 = Node(materials, "GW2", "TGW");
  Value(m2, "ASMEPNo", "");
  Value(m2, "AWSMatNo", "M-8");
  TItemList* exams = List(q, "ExamList");
  auto exam = [&](const char* AType, const char* APassed) {
    FixNode* e = Item(exams, "Exam");
    Value(e, "TypeC", AType);
    Value(e, "Passed", APassed);
    Value(e, "Caption");
    return e;
  };
  exam("Sichtprüfung", "ja");
  exam("Makroskop. Untersuchg.*", "-");
  exam("RT / UT", "UT");
  exam("Sichtprüfung", "nein");
  TItemList* examsA = List(q, "ExamAList");
  TValueData* fracture = Value(Item(examsA, "ExamA"), "TypeOfTest", "vaExamA_fracture1");
  fracture->SubInfo().SetValue("Length", "8");
  TValueData* macro = Value(Item(examsA, "ExamA"), "TypeOfTest", "vaExamA_macro1");
  macro->SubInfo().SetValue("FilletSize1", "6");
  macro->SubInfo().SetValue("FilletSize2", "7");
  macro->SubInfo().SetValue("ConType", "Convex");
  macro->SubInfo().SetValue("ConValue", "1.5");
  Value(Item(examsA, "ExamA"), "TypeOfTest", "vaExamA_macro2");
  Value(Item(examsA, "ExamA"), "TypeOfTest", "vaExamA_VT1");
  return welder;
}

// A cost calculation: overview, material, work and seam geometry.
std::unique_ptr<TBaseData> MakeCost() {
  auto calc = std::make_unique<FixNode>(nullptr, QStringLiteral("Calculation"));
  TBaseData* ov = Node(calc.get(), "OverView");
  Value(ov, "Weldprocedure", "135");
  TBaseData* ovm = Node(ov, "Material");
  UseEntry(Value(ovm, "Type", "ja"), "CostType");
  Number(ovm, "Density", "7.85", "g/cm³");
  TBaseData* material = Node(calc.get(), "Material");
  Number(material, "Cost_H", "12.50", "EUR");
  Number(material, "Cost_M", "3.10", "EUR");
  Value(material, "Cost_H_M");
  TBaseData* filler = Node(material, "FillerMaterial");
  Number(filler, "Cost_H", "", "EUR");
  Number(filler, "Cost_M", "", "EUR");
  TBaseData* gas = Node(material, "Gas");
  Number(gas, "Cost_M", "0.80", "EUR");
  Node(Node(calc.get(), "Work"), "Machine");
  Value(Node(Node(calc.get(), "Nahtgeo"), "Masse", "TMasse"), "M1", "a4");
  return calc;
}

class TexteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    langtest::LoadBuiltInData();
    Lingua().SetPrintLangID1(QStringLiteral("de"));
    Lingua().SetPrintLangID2(QStringLiteral("en"));
    LoadCatalogue();
    ResetLangHooks();
    LangHooks().QualiNormText = [this](const TBaseData*) { return qualiNorm; };
  }
  void TearDown() override {
    ResetLangHooks();
    TMatrixLoader::ClearAllMatrices();
  }
  QString qualiNorm = QStringLiteral("9606-1");
  morvtest::LocaleGuard locale{QStringLiteral("en_US")};
};

struct Case {
  const char* name;
  const char* path;  // node names below the document root
  TMorvTextType type;
  bool valueOnly;
  const char* text1;
  const char* text2 = nullptr;  // checked when given
};

void RunCases(const TBaseData* ARoot, std::initializer_list<Case> ACases) {
  for (const Case& c : ACases) {
    SCOPED_TRACE(c.name);
    const TBaseData* node = At(ARoot, QString::fromUtf8(c.path));
    const TMorvLangTexte t =
        c.type == ttTree ? TMorvTexte::TreeTexte(node, false, c.valueOnly) : TMorvTexte::PrintTexte(node, c.valueOnly);
    EXPECT_EQ(t.Text1, QString::fromUtf8(c.text1));
    if (c.text2) {
      EXPECT_EQ(t.Text2, QString::fromUtf8(c.text2));
    }
  }
}

}  // namespace

// ------------------------------------------------------------ procedures

TEST_F(TexteTest, WPSNodesTakeTheirFormatters) {
  const auto wps = MakeWPS();
  const QString k135 = Methods().byID("135")->KText;
  const QString k141 = Methods().byID("141")->KText;
  ASSERT_FALSE(k135.isEmpty());
  EXPECT_EQ(TMorvTexte::TreeText(At(wps.get(), "DataB/HH_UsedWeldMethods")),
            QStringLiteral("135-2-") + k135 + QStringLiteral(", 141-") + k141);
  RunCases(wps.get(), {
      // base metals: tree and print, ISO document prints no ISO group
      {"GW1 tree", "DataB/GW1", ttTree, false, "[1.0577] S355J2, 1.2, P-No. 1, Group No. 2"},
      {"GW1 print ISO", "DataB/GW1", ttPrint, false, "[1.0577], P-Nr. 1, Gruppe Nr. 2, S355J2"},
      {"GW2 DIN by SHOW", "DataB/GW2", ttTree, false, "[1.4301] X5 CrNi 18 10, 8.1"},
      {"Descr under DataB", "DataB/GW1/Descr", ttTree, false, "[1.0577] S355J2, 1.2, P-No. 1, Group No. 2"},
      {"DESCRPR print", "DataB/GW1/DESCRPR", ttPrint, false, "[1.0577], P-Nr. 1, Gruppe Nr. 2, S355J2"},
      {"soaking", "DataB/Soaking/YN", ttTree, false, "Time: 2 h"},
      // the pass
      {"process of the older layout", "DataC/Lagen/Lage/Procedure", ttTree, false, "111-3"},
      {"shielding gas", "DataC/LageList/Lage/SGas", ttTree, false,
       "ISO 14175 - M21 - ArC - 18 (Argomix 18, Gasco), 15 l/min"},
      {"gas switched off", "DataC/LageList/Lage/FGas", ttTree, false, "none"},
      {"gas switched off, print", "DataC/LageList/Lage/FGas", ttPrint, false, "keines"},
      {"gas without designation", "DataC/LageList/Lage/PGas", ttTree, false, "PGas"},
      {"gas without switch", "DataC/LageList/Lage/TGas", ttTree, false, "none"},
      {"gas number tree", "DataC/LageList/Lage/SGas/GasNo", ttTree, false, "Gas-1"},
      {"gas number tree value only", "DataC/LageList/Lage/SGas/GasNo", ttTree, true, "1"},
      {"empty gas number tree", "DataC/LageList/Lage/FGas/GasNo", ttTree, false, "Gas-"},
      {"empty gas number print", "DataC/LageList/Lage/FGas/GasNo", ttPrint, false, ""},
      {"gas numbers of the pass", "DataC/LageList/Lage/GasNos", ttTree, false, "Gas-1\nGas-3"},
      {"switch of another gas", "DataC/LageList/Lage/BGas/YN", ttTree, false, "BGas"},
      {"gas value keeps its unit", "DataC/LageList/Lage/MixGas", ttTree, true, "12 %"},
      {"backing gas value only", "DataC/LageList/Lage/BackingGas", ttTree, true, "8"},
      {"gas kind print", "DataC/LageList/Lage/GasKind", ttPrint, false, "Schutzgas", "Shielding gas"},
      {"filler of the pass", "DataC/LageList/Lage/SZW", ttTree, false, "[SG2] G 42 4 M21 3Si1, 1.2 mm, Weldco, Spark 42"},
      {"filler of the pass, print", "DataC/LageList/Lage/SZW", ttPrint, false, ""},
      {"F-No. and A-No.", "DataC/LageList/Lage/SZW/Groups/FNoANo", ttTree, false, "6 / "},
      {"F-No. and A-No. kept in one value", "DataC/LageList/Lage/SZW/FNoANo", ttTree, false, "F6 / A1"},
      {"F-No. and A-No. both empty: the value's own text", "DataC/LageList/Lage/SZW/Older/FNoANo", ttTree, false,
       "F4 / A1"},
      {"gas designation for print", "DataC/LageList/Lage/SGas/GasDescr2", ttPrint, false, "ISO 14175 - M21 - ArC - 18"},
      {"gas designation has no tree text", "DataC/LageList/Lage/SGas/GasDescr2", ttTree, false, ""},
      {"designation of a switched-off gas", "DataC/LageList/Lage/FGas/GasDescr2", ttPrint, false, "0"},
      {"date and author", "DataB/HH_DatumUndErsteller", ttPrint, false, "03/02/2026   J. Weber"},
      {"filler size", "DataC/LageList/Lage/SZW/SZWSizeP", ttTree, false, "1.2"},
      {"filler number, print de", "DataC/LageList/Lage/SZW/SZWNo", ttPrint, false, "SZW-4"},
      {"filler number, tree value only", "DataC/LageList/Lage/SZW/SZWNo", ttTree, true, "4"},
      {"tungsten tree", "DataC/LageList/Lage/Tungsten", ttTree, false, "WC20,   Ø 2.4 mm, Grey, Tungco"},
      {"tungsten print", "DataC/LageList/Lage/Tungsten", ttPrint, false, "WC20,   Ø 2,4 mm"},
      {"tungsten of a WPS pass", "DataC/LageList/Lage/Pass2/Tungsten", ttTree, false, "WL15,   Ø 3.2 mm"},
      {"current tree: base enabled", "DataC/LageList/Lage/StromVer", ttTree, false, ""},
      {"current type tree keeps its code", "DataC/LageList/Lage/StromArt", ttTree, false, "vaDCEP"},
      {"current print: the list", "DataC/LageList/Lage/StromVer", ttPrint, false,
       "Grundstrom:\t180 A\nImpulsstrom:\t250 A"},
      {"current type print", "DataC/LageList/Lage/StromArt", ttPrint, false, "vaDCE", ""},
      {"oscillation tree", "DataC/LageList/Lage/Oscillation/YN", ttTree, false, "6 mm, 1.5 Hz"},
      {"oscillation print", "DataC/LageList/Lage/Oscillation", ttPrint, false,
       "Pendelbreite:\t6 mm\nPendelfrequenz:\t1,5 Hz"},
      {"heat input tree", "DataC/LageList/Lage/HeatInputA", ttTree, false, "1.1 kJ/mm  (1.2 kJ/mm)"},
      {"heat input print", "DataC/LageList/Lage/HeatInputA", ttPrint, false, "1,1 kJ/mm"},
      {"heat input print value only", "DataC/LageList/Lage/HeatInputA", ttPrint, true, "1,1"},
      {"preheat tree", "DataC/LageList/Lage/ERT", ttTree, false, "Time: 2 h,   Temperature: 350 °C"},
      {"preheat print", "DataC/LageList/Lage/ERT", ttPrint, false, "Zeit: 2 h\nTemperatur: 350 °C"},
      {"machine", "DataC/LageList/Lage/WeldingMachine", ttTree, false, "Weldco, WX 400"},
      {"waveform tree keeps its text", "DataC/LageList/Lage/WaveformControlled", ttTree, false, "WaveformControlled"},
      {"waveform print", "DataC/LageList/Lage/WaveformControlled", ttPrint, false, " "},
      {"dimensions print", "DataC/LageList/Lage/Masse", ttPrint, false, "a5\n60°"},
      {"energy print", "DataC/LageList/Lage/Energy", ttPrint, false, "1,4 kJ/mm"},
  });
}

TEST_F(TexteTest, ASMEDocumentPrintsTheISOGroup) {
  const auto wps = MakeWPS();
  At(wps.get(), "EA")->AsValue()->SetSilent("A");
  EXPECT_EQ(TMorvTexte::PrintText(At(wps.get(), "DataB/GW1")),
            QStringLiteral("[1.0577], 1.2, P-Nr. 1, Gruppe Nr. 2, S355J2"));
  // a merge field that asks for the second variant gets the designation alone
  TTextInfo info;
  info.Variante = QStringLiteral("Spec2");
  EXPECT_EQ(TMorvTexte::Texte(At(wps.get(), "DataB/GW1"), info, ttPrint).Text1, QStringLiteral("S355J2"));
  At(wps.get(), "DataB/GW1/ASMEUNSShow")->AsValue()->SetSilent("1");
  EXPECT_EQ(TMorvTexte::Texte(At(wps.get(), "DataB/GW1"), info, ttPrint).Text1, QStringLiteral("S355J2, UNS K02700"));
}

TEST_F(TexteTest, CurrentTypesPrintTheirSymbols) {
  struct {
    const char* code;
    const char* text;
    const char* expected;
  } cases[] = {
      {"vaDCEPa", "x", "= / +"}, {"vaDCENa", "x", "= / -"}, {"vaAC", "x", " ~ "},
      {"vaDCEP", "DC+", "DC+"},  {"vaACb", "AC", "AC"},     {"DC = / + pulsed", "x", "= / +"},
      {"AC ~", "x", " ~ "},      {"vaOther", "x", "vaOther"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(texte::TreeTextCurrentType(QString::fromUtf8(c.code), ttPrint, QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.code;
}

TEST_F(TexteTest, CostLinesAndSeamGeometry) {
  const auto calc = MakeCost();
  RunCases(calc.get(), {
      {"overview", "OverView", ttTree, false, "135, Passed"},
      {"overview material", "OverView/Material", ttTree, false, "Passed, 7.85 g/cm³"},
      {"material line", "Material", ttTree, false, "12.50 EUR 3.10 EUR"},
      {"line value of the material", "Material/Cost_H_M", ttTree, false, "12.50 EUR 3.10 EUR"},
      {"empty costs give one blank", "Material/FillerMaterial", ttTree, false, " "},
      {"gas line of the material", "Material/Gas", ttTree, false, " 0.80 EUR"},
      {"work line", "Work", ttTree, false, " "},
      {"machine line", "Work/Machine", ttTree, false, " "},
      {"seam geometry has no tree text", "Nahtgeo/Masse", ttTree, false, ""},
      {"seam geometry prints its dimensions", "Nahtgeo/Masse", ttPrint, false, "a4"},
  });
}

// ------------------------------------------------------------ WPQR

TEST_F(TexteTest, WPQRNodesTakeTheirFormatters) {
  const auto wpqr = MakeWPQR();
  RunCases(wpqr.get(), {
      {"title of a WPT", "QTitle", ttPrint, false, "Arbeitsprüfung", "Pre-production welding test"},
      {"caption of a WPT", "QCaption", ttTree, false, "Pre-production welding test report"},
      {"norm caption ISO", "QNormCaption", ttPrint, false, "ISO 15614-1", "ISO 15614-1"},
      {"filler of the weld data record", "WDR/QProcessData/SZW", ttTree, false,
       "[1.5125] G 3Si1, 1.0 mm, Weldco"},
      {"switch of that filler in a tree", "WDR/QProcessData/SZW/YN", ttTree, false,
       "[1.5125] G 3Si1, 1.0 mm, Weldco"},
      {"switch of that filler in print", "WDR/QProcessData/SZW/YN", ttPrint, false, "1"},
      {"filler of a scope, switched off", "WPQRScopeItem/ProcessData/SZW", ttTree, false, "0"},
      {"ISO record has no two-material text", "WDR/WDRDataA/MatThickness", ttTree, false, "10 mm"},
      {"test norm tree", "QTestVisual/QTestNorm", ttTree, false, "ISO 5817, quality level B"},
      {"test norm print", "QTestVisual/QTestNorm", ttPrint, false, "ISO 5817, Bewertungsgruppe B",
       "ISO 5817, quality level B"},
      {"tensile legend", "QTestTensile/QTTLegend", ttTree, false,
       "Legend:\r\nvaHAZ = Wärmeeinflusszone / Heat-affected zone\r\nvaWeldMetal = Schweißgut / Weld metal"},
      {"impact legend", "QTestImpact/QITLegend", ttPrint, false,
       "VWT = Schweißgut, Kerb durch die Dicke / Weld metal, notch through thickness\r\n"
       "VHT = Wärmeeinflusszone, Kerb durch die Dicke / Heat-affected zone, notch through thickness"},
      {"test centre", "TestCenterA", ttTree, false, "Prüfstelle Nord, K. Berg"},
      {"test centre address block", "TestCenterA/PCompanyNameAddr", ttPrint, false,
       "Prüfstelle Nord\nK. Berg\nHafenstr. 1, Kiel"},
      {"manufacturer", "ManufA", ttTree, false, "Muster Stahlbau"},
      {"name and title", "ProtocolExtension/NameTitle", ttPrint, false, "Dr. Lena Vogt \nWelding engineer"},
      {"base metal of the WPQR list", "WPQRFile/GW1", ttTree, false, "P265GH (1.1)"},
      {"base metal without group", "WPQRFile/GW2", ttTree, false, "16Mo3"},
      {"node of its values", "Address", ttTree, false, "Hafenstr. 1, Kiel"},
      {"node of its values, print", "Address", ttPrint, false, "Address"},
  });
}

TEST_F(TexteTest, WPQRCaptionsFollowTheRecordKindAndNorm) {
  const auto wpqr = MakeWPQR(QStringLiteral("A"));
  TValueData* type = At(wpqr.get(), "QType")->AsValue();
  type->SetSilent("vaqPQR");
  EXPECT_EQ(TMorvTexte::TreeText(At(wpqr.get(), "QCaption")), QStringLiteral("Procedure qualification record (PQR)"));
  EXPECT_EQ(TMorvTexte::TreeText(At(wpqr.get(), "QNormCaption")), QStringLiteral("ASME Section IX"));
  // another kind of record names its own title
  At(wpqr.get(), "QTitle")->AsValue()->SetSilent("xlT_WPQR");
  EXPECT_EQ(TMorvTexte::TreeText(At(wpqr.get(), "QTitle")),
            QStringLiteral("Welding procedure qualification record (WPQR)"));
  At(wpqr.get(), "QTitle")->AsValue()->SetSilent("Sonderprüfung 7");
  EXPECT_EQ(TMorvTexte::TreeText(At(wpqr.get(), "QTitle")), QStringLiteral("Sonderprüfung 7"));
  // American wording under an ASME record
  EXPECT_EQ(TMorvTexte::PrintTexte(At(wpqr.get(), "QCaption")).Text2, QStringLiteral("Procedure qualification record (PQR)"));
  // a record without its kind writes nothing
  type->SetSilent("vaqFAI");
  EXPECT_EQ(TMorvTexte::PrintTexte(At(wpqr.get(), "QCaption")).Text1, QStringLiteral("Erstmusterprüfbericht"));
}

TEST_F(TexteTest, ASMEWeldDataRecordShowsBothMaterials) {
  const auto wpqr = MakeWPQR(QStringLiteral("A"));
  // the first thickness is blank: only the second is shown
  EXPECT_EQ(TMorvTexte::TreeText(At(wpqr.get(), "WDR/WDRDataA/MatThickness")), QStringLiteral("T2 = 12 mm"));
  EXPECT_EQ(TMorvTexte::PrintText(At(wpqr.get(), "WDR/WDRDataA/MatDiameter")),
            QStringLiteral("Ø1 = 168,3 mm / Ø2 = 114,3 mm"));
}

// ------------------------------------------------------------ qualifications

TEST_F(TexteTest, QualificationDesignationByNorm) {
  const auto welder = MakeWelder();
  const TBaseData* quali = At(welder.get(), "QualificationList/Qualification");
  struct {
    const char* norm;
    const char* joint;
    const char* expected;
  } cases[] = {
      // a butt weld to ISO 9606-1: deposited thickness and filler group, no material group
      {"9606-1", "BW", "ISO 9606-1    135/136  P  BW FM1 grp S s3  PA/PF ss nb ml"},
      // a fillet weld: the test piece's thickness
      {"9606-1", "FW", "ISO 9606-1    135/136  P  FW FM1 grp S t10 PA/PF ss nb ml"},
      // ISO 9606-5: the material group, no filler group
      {"9606-5", "BW", "ISO 9606-1    135/136  P  BW 1.2 S t10 PA/PF ss nb ml"},
  };
  for (const auto& c : cases) {
    qualiNorm = QString::fromUtf8(c.norm);
    At(quali, "WeldQualiScopeList/WeldQualiScope/wqsJointtype")->AsValue()->SetSilent(QString::fromUtf8(c.joint));
    EXPECT_EQ(TMorvTexte::TreeText(quali), QString::fromUtf8(c.expected)) << c.norm << " " << c.joint;
  }
  EXPECT_EQ(TMorvTexte::TreeText(welder.get()), QStringLiteral("Hansen, Ole, Muster Stahlbau, W-17"));
}

// The unit's display format pads sizes ("10.0 mm"), as the program shows
// them once its unit conversion is in; a designation writes them short.
TEST_F(TexteTest, DesignationSizesKeepTheirShortForm) {
  struct TUnitsBack {
    std::shared_ptr<const IValueUnitTexts> Saved = DataHooks().ValueUnitTexts;
    ~TUnitsBack() { DataHooks().ValueUnitTexts = Saved; }
  } unitsBack;
  registerUnitConversion();
  qualiNorm = QStringLiteral("9606-1");
  const auto welder = MakeWelder();
  const TBaseData* quali = At(welder.get(), "QualificationList/Qualification");
  At(quali, "WeldQualiScopeList/WeldQualiScope/wqsJointtype")->AsValue()->SetSilent(QStringLiteral("FW"));
  const std::pair<const char*, const char*> cases[] = {{"10", " t10 "}, {"2.5", " t2.5 "}, {"12.50", " t12.5 "}};
  for (const auto& [stored, shown] : cases) {
    At(quali, "WeldQualiScopeList/WeldQualiScope/wqsThickness")->AsValue()->SetSilent(QString::fromLatin1(stored));
    const QString text = TMorvTexte::TreeText(quali);
    EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << stored << ": " << text.toStdString();
  }
}

TEST_F(TexteTest, DesignationWithExaminerAndDatesInBothLocales) {
  qualiNorm = QStringLiteral("9606-1");
  for (const char* loc : {"de_DE", "en_US"}) {
    morvtest::LocaleGuard guard{QString::fromLatin1(loc)};
    const auto welder = MakeWelder();
    const TBaseData* quali = At(welder.get(), "QualificationList/Qualification");
    const QString plain = TMorvTexte::TreeText(quali);
    const QString dates = QString::fromLatin1(loc) == u"de_DE" ? QStringLiteral(", Dr. Keller, 30.06.2026, 31.12.2027")
                                                              : QStringLiteral(", Dr. Keller, 6/30/2026, 12/31/2027");
    EXPECT_EQ(TMorvTexte::Text(quali, ttTree, TMorvTexteOption::toT2), plain + dates) << loc;
    // the option holds for the one call only
    EXPECT_EQ(TMorvTexte::Text(quali, ttTree), plain) << loc;
  }
}

TEST_F(TexteTest, RangeOfAQualificationByNormLetter) {
  for (const char* norm : {"A", "W", "E"}) {
    const auto welder = MakeWelder(QString::fromLatin1(norm));
    const TBaseData* quali = At(welder.get(), "QualificationList/Qualification");
    auto* scopes = dynamic_cast<IDataItemList*>(At(quali, "WeldQualiScopeList"));
    const TBaseData* test = scopes->ItemAt(0);
    const TBaseData* range = scopes->ItemAt(1);
    const QString materials = TMorvTexte::TreeText(At(test, "wqsBaseMaterials"));
    const QString positions = TMorvTexte::TreeText(At(range, "wqsPosition"));
    if (norm == std::string("A")) {
      EXPECT_EQ(materials, QStringLiteral("P-No. 1 to P-No. (unassigned)"));
      EXPECT_EQ(positions, QStringLiteral("Groove: 1G, 2G"));
    } else if (norm == std::string("W")) {
      EXPECT_EQ(materials, QStringLiteral("AWS material no. M-1 to AWS material no. M-8"));
      // no position text: the node keeps its own
      At(range, "wqsPosRangeGroove_C")->AsValue()->SetSilent("");
      EXPECT_EQ(TMorvTexte::TreeText(At(range, "wqsPosition")), QStringLiteral("all"));
    } else {
      EXPECT_EQ(materials, QString());
      EXPECT_EQ(positions, QStringLiteral("all"));
    }
  }
}

TEST_F(TexteTest, QualificationMaterialsAndGasOfTheScope) {
  const auto welder = MakeWelder();
  const TBaseData* quali = At(welder.get(), "QualificationList/Qualification");
  EXPECT_EQ(TMorvTexte::TreeText(At(quali, "Materials/GW1/DescrPlus")), QStringLiteral("SA-516 Gr. 70, UNS K02700"));
  // a scope's gas keeps its own text: no rule of gases applies to it
  const TBaseData* gas = At(quali, "WeldQualiScopeList/WeldQualiScope/wqsGas");
  EXPECT_EQ(TMorvTexte::TreeText(gas, false, true), QStringLiteral("12"));
}

TEST_F(TexteTest, ExamTexts) {
  const auto welder = MakeWelder();
  const TBaseData* quali = At(welder.get(), "QualificationList/Qualification");
  auto* exams = dynamic_cast<IDataItemList*>(At(quali, "ExamList"));
  auto caption = [&](int i) { return At(exams->ItemAt(i), "Caption"); };
  auto passed = [&](int i) { return At(exams->ItemAt(i), "Passed"); };
  const QString vtEn = Lingua().TextN("xlT_ExamVT", "en");
  ASSERT_FALSE(vtEn.isEmpty());
  EXPECT_EQ(TMorvTexte::TreeText(caption(0)), vtEn);
  // print: the method of a volumetric test names the row; the macro row keeps its mark
  TMorvLangTexte t = TMorvTexte::PrintTexte(caption(2));
  EXPECT_EQ(t.Text1, Lingua().TextN("xlT_ExamUT", "de"));
  EXPECT_EQ(t.Text2, Lingua().TextN("xlT_ExamUT", "en"));
  t = TMorvTexte::PrintTexte(caption(1));
  EXPECT_EQ(t.Text1, Lingua().TextN("xlT_ExamMacro", "de") + u'*');
  EXPECT_EQ(t.Text2, Lingua().TextN("xlT_ExamMacro", "en") + u'*');
  // results: passed, not tested, and a failed exam that must not print as passed
  t = TMorvTexte::PrintTexte(passed(0));
  EXPECT_EQ(t.Text1, QStringLiteral("Bestanden"));
  EXPECT_EQ(t.Text2, QStringLiteral("Passed"));
  EXPECT_EQ(TMorvTexte::PrintTexte(passed(1)).Text2, QStringLiteral("Not tested"));
  EXPECT_EQ(TMorvTexte::PrintTexte(passed(2)).Text2, QStringLiteral("Passed"));
  EXPECT_EQ(TMorvTexte::PrintTexte(passed(3)).Text2, QStringLiteral("Not passed"));
  // the tree shows the stored result
  EXPECT_EQ(TMorvTexte::TreeText(passed(3)), QStringLiteral("nein"));
}

TEST_F(TexteTest, ASMEExamValuesFillTheTextsOfTheTestType) {
  // a look-up list whose texts carry the place of the values
  auto list = std::make_unique<TLookupItem>(QStringLiteral("xlFixExamA_LUV"));
  for (const char* code : {"vaExamA_fracture1", "vaExamA_macro1", "vaExamA_macro2", "vaExamA_VT1"})
    list->AddEntry(std::make_unique<TLookupEntry>("", "xlFixExamA_LUV", code, "xlFixExamA", "", ""));
  LookupMan().AddItem(QStringLiteral("xlFixExamA_LUV"), std::move(list));
  auto item = std::make_unique<TLinguaItem>();
  item->Main = QStringLiteral("New");
  item->ID = QStringLiteral("xlFixExamA");
  item->SetText("en", "Test%s");
  item->SetText("de", "Prüfung%s");
  Lingua().AddLang(QStringLiteral("New/xlFixExamA"), std::move(item));

  const auto welder = MakeWelder();
  auto* rows = dynamic_cast<IDataItemList*>(At(welder.get(), "QualificationList/Qualification/ExamAList"));
  auto tree = [&](int i) {
    return TMorvTexte::TreeText(At(rows->ItemAt(i), "TypeOfTest"), false, false, QStringLiteral("xlFixExamA_LUV-D"));
  };
  EXPECT_EQ(tree(0), QStringLiteral("Test\r\nLength and percent of defects: 8 mm / %"));
  EXPECT_EQ(tree(1), QStringLiteral("Test\r\nLeg sizes: 6 x 7 mm, convexity: 1.5 mm"));
  EXPECT_EQ(tree(2), QStringLiteral("TestLeg sizes: ____ x ____ mm, convexity or concavity: ____ mm"));
  EXPECT_EQ(tree(3), QStringLiteral("Test%s"));
  // print: each language with its own words
  TBaseData* fracture = At(rows->ItemAt(0), "TypeOfTest");
  fracture->SetGUILookupCode(QStringLiteral("xlFixExamA_LUV-D"));
  const TMorvLangTexte t = TMorvTexte::PrintTexte(fracture);
  EXPECT_EQ(t.Text1, QStringLiteral("Prüfung\r\nLänge und Anteil der Fehler: 8 mm / %"));
  EXPECT_EQ(t.Text2, QStringLiteral("Test\r\nLength and percent of defects: 8 mm / %"));
}

// ------------------------------------------------------------ plain values and entry points

TEST_F(TexteTest, LookupCodesTranslateStoredCodes) {
  auto root = std::make_unique<FixNode>(nullptr, QStringLiteral("Doc"));
  TValueData* passed = Value(root.get(), "Passed", "ja");
  UseEntry(passed, "Passed");
  TValueData* codes = Value(root.get(), "PassedCodes", "ja");
  UseEntry(codes, "PassedCodes");
  TValueData* bare = Value(root.get(), "Bare", "ja");
  // "Self" takes the code of the value's own field
  EXPECT_EQ(TMorvTexte::TreeText(passed, false, false, QStringLiteral("Self")), QStringLiteral("Passed"));
  EXPECT_EQ(TMorvTexte::TreeText(passed), QStringLiteral("ja"));
  EXPECT_EQ(TMorvTexte::TreeText(codes, false, false, QStringLiteral("Self")), QStringLiteral("ja"));
  // without a field entry the code is empty and the stored text stands
  EXPECT_EQ(TMorvTexte::TreeText(bare, false, false, QStringLiteral("Self")), QStringLiteral("ja"));
  EXPECT_EQ(TMorvTexte::TreeText(bare, false, false, QStringLiteral("xlExamPassedLUV-D")), QStringLiteral("Passed"));
  // a bilingual print text
  const TMorvLangTexte t = TMorvTexte::PrintTexte(passed);
  EXPECT_EQ(t.Text1, QStringLiteral("Bestanden"));
  EXPECT_EQ(t.Text2, QStringLiteral("Passed"));
  // the node's own code serves print texts when its field has none
  bare->SetGUILookupCode(QStringLiteral("xlExamPassedLUV-D"));
  EXPECT_EQ(TMorvTexte::PrintTexte(bare).Text2, QStringLiteral("Passed"));
  // no second print language: one text
  Lingua().SetPrintLangID2(QStringLiteral("none"));
  EXPECT_EQ(TMorvTexte::PrintTexte(passed).Text2, QString());
}

TEST_F(TexteTest, CurrentTypeOfAPass) {
  auto root = std::make_unique<FixNode>(nullptr, QStringLiteral("Lage"), QStringLiteral("TLageElement"));
  TValueData* type = Value(root.get(), "StromArt", "vaDCEP");
  EXPECT_EQ(TMorvTexte::PrintTexte(type).Text1, QStringLiteral("vaDCE"));
  type->SetGUILookupCode(QStringLiteral("xl_Currenttype_LUV-D"));
  const QString translated = Lingua().TextN("vaDCEP", "de");
  ASSERT_FALSE(translated.isEmpty());
  const TMorvLangTexte t = TMorvTexte::PrintTexte(type);
  EXPECT_EQ(t.Text1, translated);
  // a polarity in words keeps the second print language
  EXPECT_EQ(t.Text2, Lingua().TextN("vaDCEP", "en"));
  EXPECT_NE(t.Text2, t.Text1);
  type->SetSilent(QStringLiteral("AC ~ 50 Hz"));
  EXPECT_EQ(TMorvTexte::PrintText(type), QStringLiteral(" ~ "));
}

// A size kept as text shows the unit of its field, its numbers written as
// the number fields of that unit write theirs ("mm|1f": "10,0 mm" beside a
// thickness of "12,0 mm"); a text the locale reads otherwise stays as typed.
TEST_F(TexteTest, ASizeKeptAsTextShowsTheUnitOfItsField) {
  auto root = std::make_unique<FixNode>(nullptr, QStringLiteral("Doc"));
  const struct {
    const char* locale;
    const char* stored;
    const char* shown;
  } cases[] = {{"de_DE", "10", "10,0 mm"},         {"de_DE", "8 - 12", "8,0 - 12,0 mm"},
               {"de_DE", "2,5", "2,5 mm"},         {"de_DE", "2.5", "2.5 mm"},
               {"en_GB", "10", "10.0 mm"},         {"en_GB", "2.5", "2.5 mm"},
               {"en_GB", "1,200", "1,200 mm"},     {"en_GB", "10 mm", "10 mm"},
               {"en_GB", "see drawing", "see drawing"}, {"en_GB", "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.stored);
    morvtest::LocaleGuard guard{QString::fromLatin1(c.locale)};
    TValueData* v = Value(root.get(), "Width", QString::fromUtf8(c.stored));
    v->AUnit().XUnit = QStringLiteral("mm");
    v->AUnit().SI_Unit.U = QStringLiteral("mm");
    v->AUnit().SI_Unit.F = QStringLiteral("f");
    v->AUnit().SI_Unit.DS = QStringLiteral("1");
    EXPECT_EQ(TMorvTexte::TreeText(v).trimmed(), QString::fromUtf8(c.shown));
    // the editor gets the stored text alone
    EXPECT_EQ(TMorvTexte::TreeText(v, false, true), QString::fromUtf8(c.stored));
  }
  // a field whose unit names no format shows the text as kept
  TValueData* plain = Value(root.get(), "Plain", QStringLiteral("10"));
  plain->AUnit().XUnit = QStringLiteral("mm");
  EXPECT_EQ(TMorvTexte::TreeText(plain).trimmed(), QStringLiteral("10 mm"));
  // a text field without a unit shows its text alone
  EXPECT_EQ(TMorvTexte::TreeText(Value(root.get(), "Name", "10")), QStringLiteral("10"));
}

TEST_F(TexteTest, EntryPointsWithOptionsAndTextInfo) {
  auto root = std::make_unique<FixNode>(nullptr, QStringLiteral("Doc"));
  TValueData* width = Number(root.get(), "Width", "6", "mm");
  TValueData* empty = Number(root.get(), "Empty", "", "mm");
  EXPECT_EQ(TMorvTexte::Text(width, ttTree, TMorvTexteOption::toValueOnly), QStringLiteral("6"));
  EXPECT_EQ(TMorvTexte::Text(empty, ttTree, TMorvTexteOption::toUnitIfEmpty), QStringLiteral("mm"));
  EXPECT_EQ(TMorvTexte::Text(width, ttPrint, TMorvTexteOption::toValueOnly), QStringLiteral("6 mm"));
  TTextInfo info;
  EXPECT_EQ(TMorvTexte::Texte(width, info, ttPrint).Text1, QStringLiteral("6 mm"));
  info.ValMitEinheit = false;
  EXPECT_EQ(TMorvTexte::Texte(width, info, ttPrint).Text1, QStringLiteral("6"));
  EXPECT_EQ(TMorvTexte::Texte(width, info, ttTree).Text1, QString());
  // absent nodes give empty texts
  EXPECT_EQ(TMorvTexte::TreeText(nullptr), QString());
  EXPECT_EQ(TMorvTexte::PrintTexte(nullptr).Text2, QString());
  EXPECT_EQ(texte::State().TextInfo.ValMitEinheit, true);
}

TEST_F(TexteTest, FillerNumberFollowsPrintLanguage) {
  const auto wps = MakeWPS();
  const TBaseData* no = At(wps.get(), "DataC/LageList/Lage/SZW/SZWNo");
  Lingua().SetPrintLangID1(QStringLiteral("en"));
  EXPECT_EQ(TMorvTexte::PrintText(no), QStringLiteral("FM-4"));
  EXPECT_EQ(TMorvTexte::TreeText(no), QStringLiteral("FM-4"));
  // a switched-off oscillation prints the language's word for no
  TBaseData* osc = At(wps.get(), "DataC/LageList/Lage/Oscillation");
  TMorvTexte::PrintText(osc);
  EXPECT_EQ(texte::TextOscillation(osc, ttPrint), QStringLiteral("Oscillation width:\t6 mm\nOscillation frequency:\t1.5 Hz"));
  At(osc, "YN")->AsValue()->SetSilent("0");
  EXPECT_EQ(texte::TextOscillation(osc, ttPrint), QStringLiteral("no"));
  EXPECT_EQ(TMorvTexte::PrintText(osc), QStringLiteral("0"));
}

TEST_F(TexteTest, LookupInfoAndHolder) {
  auto root = std::make_unique<FixNode>(nullptr, QStringLiteral("Doc"));
  TValueData* result = Value(root.get(), "Result", "ja");
  UseEntry(result, "Result");
  TValueData* holder = Value(root.get(), "ResultHolder", "");
  UseEntry(holder, "ResultHolder");
  Enable(holder);
  // an entry of level "C": the holder is a sibling (a value below the parent)
  TMatrixItem* levelC = MatrixList().GetMatrix(QStringLiteral("TexteFix"))->Root()->Items().AddNew();
  levelC->SetS(QStringLiteral("DataName"), QStringLiteral("ResultC"));
  levelC->SetS(QStringLiteral("Level"), QStringLiteral("C"));
  levelC->SetS(QStringLiteral("LookupData"), QStringLiteral("ResultHolder"));
  TValueData* resultC = Value(root.get(), "ResultC", "ja");
  resultC->SetMaItem(levelC);

  TMorvLookupRec rec;
  EXPECT_TRUE(TMorvLookupUtils::GetLookupInfo(holder, rec));
  EXPECT_EQ(rec.LookupItemName, QStringLiteral("xlExamPassedLUV"));
  EXPECT_TRUE(rec.DontShowValues);
  EXPECT_FALSE(TMorvLookupUtils::GetLookupInfo(result, rec));
  EXPECT_TRUE(rec.LookupItemName.isEmpty());
  EXPECT_FALSE(TMorvLookupUtils::GetLookupInfo(root.get(), rec));
  EXPECT_FALSE(TMorvLookupUtils::GetLookupInfo(nullptr, rec));

  // other entries look below the value itself
  EXPECT_EQ(TMorvLookupUtils::GetLookupData(result), result);
  EXPECT_EQ(TMorvLookupUtils::GetLookupData(resultC), holder);
  EXPECT_EQ(TMorvTexte::TreeText(resultC, false, false, QStringLiteral("Self")), QStringLiteral("Passed"));
  // a holder that is not enabled does not count
  Enable(holder, false);
  EXPECT_EQ(TMorvLookupUtils::GetLookupData(resultC), resultC);
  EXPECT_EQ(TMorvTexte::TreeText(resultC, false, false, QStringLiteral("Self")), QStringLiteral("ja"));
  EXPECT_EQ(TMorvLookupUtils::GetLookupData(root.get()), root.get());
  EXPECT_EQ(TMorvLookupUtils::GetLookupData(nullptr), nullptr);
}

TEST_F(TexteTest, DesignationHelpers) {
  EXPECT_EQ(texte::FirstNorm("ISO 9606-1, ISO 15614-1"), QStringLiteral("ISO 9606-1"));
  EXPECT_EQ(texte::FirstNorm("ASME IX"), QStringLiteral("ASME IX"));
  EXPECT_EQ(texte::ReplaceKlammerText("135 (MAG (solid)) P"), QStringLiteral("135  P"));
  EXPECT_EQ(texte::ReplaceKlammerText("a) b"), QStringLiteral("a)"));
  EXPECT_EQ(texte::ReplaceKomma("135, 136,141", "/"), QStringLiteral("135/136/141"));
}

TEST_F(TexteTest, CurrentWithoutPulse) {
  const auto wps = MakeWPS();
  TBaseData* current = At(wps.get(), "DataC/LageList/Lage/StromVer");
  // the base current not enabled: it alone stands for the current
  Enable(At(current, "Grund"), false);
  EXPECT_EQ(TMorvTexte::TreeText(current), QStringLiteral("180 A"));
  EXPECT_EQ(TMorvTexte::TreeText(current, false, true), QStringLiteral("180"));
  EXPECT_EQ(TMorvTexte::PrintText(current), QStringLiteral("180 A"));
  At(current, "Grund")->AsValue()->SetSilent(QString());
  EXPECT_EQ(TMorvTexte::TreeText(current, true), QStringLiteral("A"));
}
