// The WPS document on the built-in field catalogues: the values the
// document, its passes and its list row carry, the per-process enabling of
// pass fields, the computed values and change rules, loading results, the
// golden file and the migration of a version 6.0 file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/node/DataUtils.h"
#include "data/node/ItemList.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/catalogue/MatrixRules.h"
#include "data/node/ValueData.h"
#include "framework/Observer.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "lang/WeldMethods.h"
#include "lang/texts/Texte.h"
#include "procedures/EnergyCalcer.h"
#include "procedures/RegisterProcedures.h"
#include "procedures/WPSData.h"
#include "procedures/WPSTransfer.h"
#include "support/TestSupport.h"
#include "WPSTestSupport.h"

using namespace morv;
using wpstest::AddPass;
using wpstest::NewWPS;

namespace {

// Builds WPS documents in memory, changes them by path, saves them to XML, loads them back and
// compares the resulting texts with fixed ones. Suite set-up has to come first, because documents,
// passes and list rows take their values from the catalogues; the libraries are registered again
// before each test, and the catalogues are cleared after the last one. The tests share no
// document: each makes its own with NewWPS and reaches values through the static helpers here.
// Files go to a temporary directory, except the golden file and the version 6.0 fixture, which lie
// in the test data directory and are rewritten only when MORVANE_WRITE_GOLDEN is set.
class WPSDocumentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { wpstest::SetUpWPSSuite(); }
  static void TearDownTestSuite() { TMatrixLoader::ClearAllMatrices(); }
  void SetUp() override { wpstest::RegisterWPSLibraries(); }

  // Returns null both when the path leads nowhere and when the node found there is not a value, so
  // a caller that dereferences the result directly relies on the path being in the catalogue.
  static TValueData* Val(const TBaseData* AData, const QString& APath) {
    TBaseData* node = AData->DataD(APath);
    return node ? node->AsValue() : nullptr;
  }
  // The assertion returns from this helper only, not from the calling test: a wrong path is
  // reported as a failure and the test runs on with the value unset. ASSERT_NE also requires the
  // function to return void.
  static void Set(const TBaseData* AData, const QString& APath, const QString& AText) {
    TValueData* v = Val(AData, APath);
    ASSERT_NE(v, nullptr) << APath.toStdString();
    v->SetValue(AText);
  }
  static QString Get(const TBaseData* AData, const QString& APath) {
    const TValueData* v = Val(AData, APath);
    return v ? v->GetS() : QStringLiteral("<none>");
  }
  // A file that cannot be opened gives an empty array, the same as an empty file. The golden test
  // therefore asserts that the content is not empty before comparing with it.
  static QByteArray ReadAll(const QString& AFile) {
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The QFile closes at the end of the function, which flushes the text, so the caller can load or
  // read the file at once.
  static void WriteAll(const QString& AFile, const QByteArray& AText) {
    QFile f(AFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AText);
  }
  // The fixed content of the golden file: head, both parent materials,
  // joint, three passes, sketch with both pictures, heat treatment.
  static std::unique_ptr<TWPSData> GoldenWPS();
};

// Sets the head, joint, sketch and heat treatment first, then adds the passes one by one. The
// result is compared byte for byte with the stored golden file, so a change of a text, of a "Show"
// attribute or of the pass order here means the golden file has to be written anew.
std::unique_ptr<TWPSData> WPSDocumentTest::GoldenWPS() {
  auto wps = NewWPS();
  const TBaseData* w = wps.get();
  Set(w, "EA", "E");
  // Paths are plain ASCII and go through fromLatin1 below; the texts hold the degree sign and need
  // fromUtf8. "DataB/NahtGeo2" is not listed because the document derives it from "NahtGeo":
  // "vaSingleV" gives "vaGrooveWeld".
  for (const auto& [path, text] : std::initializer_list<std::pair<const char*, const char*>>{
           {"DataA/WPS", "W-101"},
           {"DataA/REV", "b"},
           {"DataA/Kunde", "Nordwerft"},
           {"DataA/PQR", "Q-17"},
           {"DataA/Ersteller", "A. Berger"},
           {"DataA/Datum1", "03/02/2026"},
           {"DataB/GW1/Descr", "S355J2"},
           {"DataB/GW1/WNR", "1.0577"},
           {"DataB/GW1/GroupISO", "1.2"},
           {"DataB/GW2/Descr", "P265GH"},
           {"DataB/GW2/WNR", "1.0425"},
           {"DataB/GW2/GroupISO", "1.1"},
           {"DataB/NahtGeo", "vaSingleV"},
           {"DataB/Width", "8-20"},
           {"DataB/Position", "PA, PF"},
           {"DataB/VorTemp", "100"},
           {"DataB/ZwiTemp", "250"},
           {"DataB/Heating", "1"},
           {"DataD/Desc", "Single V, 60°, root gap 2 mm"},
           {"DataD/Masse/M1", "60°"},
           {"DataD/Masse/M2", "2"},
           {"DataD/Pic1/Data", "89504E470D0A1A0A0000000D49484452"},
           {"DataD/Pic1/Kind", "PNG"},
           {"DataD/Pic2/Data", "FFD8FFE000104A464946"},
           {"DataD/Pic2/Kind", "JPG"},
           {"DataE/HeatType", "vaPWHTStressRelief"},
           {"DataE/Temp", "580"},
           {"DataE/Time", "120"},
       })
    Set(w, QString::fromLatin1(path), QString::fromUtf8(text));
  // as reading an ISO WPS leaves them
  for (const char* path : {"DataB/GW1/WNR", "DataB/GW1/GroupISO", "DataB/GW2/WNR", "DataB/GW2/GroupISO"})
    Val(w, QString::fromLatin1(path))->SubInfo().SetB(QStringLiteral("Show"), true);
  struct Pass {
    const char *process, *U, *I, *v, *filler, *gas;
  } passes[] = {{"141", "12", "100-120", "8-10", "W3Si1", "I1"},
                {"135", "24-28", "200-240", "30-40", "G3Si1", "M21"},
                {"135", "28", "240", "35", "G3Si1", "M21"}};
  for (const Pass& p : passes) {
    TLageElement* pass = AddPass(wps.get(), QString::fromLatin1(p.process));
    // Programme 2 is constant current, so "StromVer/Grund" alone carries the current and the pulse
    // value and durations stay unset.
    Set(pass, "Pulsing", "2");
    Set(pass, "Spannung", p.U);
    Set(pass, "StromVer/Grund", p.I);
    Set(pass, "WeldSpeed", p.v);
    Set(pass, "SZW/Descr", p.filler);
    Set(pass, "SZW/DMesser", "1.2");
    Set(pass, "SGas/Group", p.gas);
    Set(pass, "SGas/Menge", "12");
    // Has to follow the settings above, since it computes "HeatInputA/Calc" from the values the
    // pass holds at the time of the call.
    TMorvEnergyCalcer::Calc(pass);
  }
  return wps;
}

}  // namespace

TEST_F(WPSDocumentTest, ANewWPSCarriesEveryValueTheDocumentUses) {
  auto wps = NewWPS();
  ASSERT_NE(wps, nullptr);
  // These paths are a contract with the code that reads the document by name: a value renamed or
  // dropped in the catalogue is reported here with its path. EXPECT and not ASSERT is used in the
  // loop, so one run lists all the missing ones.
  const char* documentPaths[] = {
      "EA", "HH_WorldNormStr",
      // head
      "DataA/WPS", "DataA/REV", "DataA/WPS_NoRev", "DataA/WPS_Cap", "DataA/WPS_Active", "DataA/PQR",
      "DataA/Kunde", "DataA/Auftrag", "DataA/Produkt", "DataA/Zeichnung", "DataA/Teil", "DataA/Ort",
      "DataA/Remark", "DataA/PDFLink", "DataA/Ersteller", "DataA/Datum1", "DataA/Aprooved", "DataA/Datum2",
      "DataA/Freigabe", "DataA/Datum3",
      // parent materials and joint
      "DataB/NahtGeo", "DataB/NahtGeo2", "DataB/Heating", "DataB/Naht2", "DataB/BeWurzel", "DataB/Backing",
      "DataB/BackingMaterial", "DataB/BackgougeMethod", "DataB/ThroatThickness", "DataB/DMesser",
      "DataB/Position", "DataB/Width", "DataB/TypePreHeating", "DataB/Soaking/YN", "DataB/Soaking/Temp",
      "DataB/Soaking/Time",
      // sketch and heat treatment
      "DataD/Desc", "DataD/Masse/M1", "DataD/Masse/M10", "DataD/Pic1/Data", "DataD/Pic2/Kind", "DataE/Ver",
      "DataE/HeatType", "DataE/HeatRate", "DataE/Temp", "DataE/Time", "DataE/CoolType", "DataE/CoolRate",
      "DataE/Remark",
      // additional page
      "AdditionalPage/Text", "AdditionalPage/PrintPage", "AdditionalPage/NewPage"};
  for (const char* path : documentPaths) EXPECT_NE(Val(wps.get(), path), nullptr) << path;
  // Both parent materials must offer the same set of names, so each name is tried under "GW1" and
  // "GW2"; the first path built is "DataB/GW1/Descr".
  for (const char* gw : {"GW1", "GW2"})
    for (const char* name : {"Descr", "WNR", "DIN", "EN", "AM", "AA", "SHOW", "DESCRPR", "GroupISO", "ASMEPNo",
                             "ASMEGrNo", "ASMEUNS", "ASMEUNSShow", "AWSMatNo", "AWSGroupNo", "MAT_Type",
                             "ASMESpecification", "ASMEGrade"})
      EXPECT_NE(Val(wps.get(), QStringLiteral("DataB/%1/%2").arg(gw, name)), nullptr) << gw << "/" << name;
  ASSERT_NE(wps->GetAdditionalPage(), nullptr);
  // The type matters besides the existence, as the text of the additional page is rich text and
  // not a plain string.
  EXPECT_EQ(Val(wps.get(), "AdditionalPage/Text")->VType().T(), TValueTypeEnum::vtRtf);

  TLageElement* pass = AddPass(wps.get(), QStringLiteral("135"));
  ASSERT_NE(pass, nullptr);
  // A pass gets its values from a catalogue of its own, so these paths are relative to the pass
  // and not to the document.
  const char* passPaths[] = {
      "Procedure", "Sign", "Name", "ManuAuto", "UseSZW", "Pulsing", "Spannung", "DrahtSpeed", "WeldSpeed", "Duese",
      "StromArt", "Raupe", "Oscillation", "Tungsten/Typ", "Tungsten/Marke", "Tungsten/Manuf", "Uebergang",
      "WeldPosGroove", "WeldProgrGroove",
      "WeldPosFillet", "WeldProgrFillet", "WeldDir", "TubeDist", "SMPass", "SMElectrode", "Chamber",
      "MeltinKeyhole", "ElectrodeSpacing", "tpass", "O2Press", "ACType", "ACPress", "BlowerSize", "FlameCharact",
      "Remark1", "Remark2", "StromVer/Ver", "StromVer/Grund", "StromVer/Impuls", "StromVer/Dauer1",
      "StromVer/Dauer2", "HeatInputA/Calc", "ERT/Temp", "ERT/Time", "PRT/Temp", "PRT/Time", "PGas/PlasmaInj",
      // the filler and its print values
      "SZW/Descr", "SZW/DMesser", "SZW/Manuf", "SZW/Marke", "SZW/SFA", "SZW/AWS", "SZW/FNo", "SZW/ANo",
      "SZW/FNoANo", "SZW/SZWKind",
      "SZW/SZWSizeP", "SZW/DGreater6", "SZW/ConsumGuide", "SZW/ConsumInsert", "SZW/SupplFiller",
      "SZW/AlloyElements", "SZW/tLimits", "SZW/SZWFlux", "SZW/AlloyFlux", "SZW/RecrushedSlag", "SZW/SZWRemark"};
  for (const char* path : passPaths) EXPECT_NE(Val(pass, path), nullptr) << path;
  // The four gases share one structure and differ by "GasKind", which holds the first letter of
  // the node's name: "SGas" carries "S" and "PGas" carries "P".
  for (const char* gas : {"SGas", "FGas", "PGas", "TGas"}) {
    for (const char* name : {"GasKind", "Group", "Descr", "Manuf", "Marke", "Menge", "VorStrom", "NachStrom", "YN",
                             "PlasmaInj", "GasNo"})
      EXPECT_NE(Val(pass, QStringLiteral("%1/%2").arg(gas, name)), nullptr) << gas << "/" << name;
    EXPECT_EQ(Get(pass, QStringLiteral("%1/GasKind").arg(gas)), QString(QChar(gas[0])));
  }
  // Defaults a new document brings along: the pass uses a filler, while the first parent
  // material's "SHOW" is off.
  EXPECT_EQ(Get(pass, "UseSZW"), QStringLiteral("1"));
  EXPECT_EQ(Get(wps.get(), "DataB/GW1/SHOW"), QStringLiteral("0"));

  // The list row is made straight from the catalogue by its name, with no document behind it, and
  // the unique_ptr owns it.
  std::unique_ptr<TBaseData> row = DataFactory().CreateDataB(QStringLiteral("WPSFileData"), false);
  for (const char* name : {"FileName", "WPS_Type", "WPS_NoRev", "WPS_Active", "WPS_No", "WPS_Rev", "WPS_Cap",
                           "WPS_WPQR", "WPS_Customer", "WPS_Order", "WPS_Product", "WPS_DrawingNo", "WPS_GW1",
                           "WPS_GW2", "ISOGroup", "ASMEGroup", "AWSGroup", "WeldProcess", "WeldProcessType", "Filler",
                           "ShieldingGas", "PDFLink", "Filtered"})
    EXPECT_NE(Val(row.get(), name), nullptr) << name;
}

TEST_F(WPSDocumentTest, PassFieldsAreEnabledPerProcess) {
  auto wps = NewWPS();
  // The process may be a number such as "135", a name such as "GMAW", empty or unknown. With no
  // process "Spannung" is disabled but "Procedure" stays enabled, so that one can still be chosen;
  // with the unknown "999" the field "Sign" stays enabled.
  struct Case {
    const char* process;
    const char* field;
    bool enabled;
  } cases[] = {
      {"135", "DrahtSpeed", true},  {"111", "DrahtSpeed", false}, {"141", "DrahtSpeed", true},
      {"142", "DrahtSpeed", false}, {"121", "DrahtSpeed", true},  {"141", "Tungsten", true},
      {"151", "Duese", true},       {"135", "Tungsten", false},   {"135", "Duese", false},
      {"15", "PGas", true},         {"141", "PGas", false},       {"135", "SGas", true},
      {"111", "SGas", false},       {"121", "PRT", true},         {"135", "PRT", false},
      {"111", "ERT", true},         {"311", "O2Press", true},     {"311", "FlameCharact", true},
      {"135", "O2Press", false},    {"142", "SZW", false},        {"152", "SZW", false},
      {"141", "SZW", true},         {"311", "SZW", true},         {"311", "Spannung", false},
      {"311", "HeatInputA", false}, {"GMAW", "Uebergang", true},  {"GTAW", "Tungsten", true},
      {"211", "Spannung", false},   {"783", "WeldSpeed", false},  {"", "Spannung", false},
      {"", "Procedure", true},      {"211", "Remark1", true},     {"999", "Sign", true},
  };
  // The enabling rules hang on the entries of the "WPSLage" catalogue and not on the passes, so
  // one root serves all the cases.
  const TMatrixItem* lage = MatrixList().GetMatrix(QStringLiteral("WPSLage"))->Root();
  for (const Case& c : cases) {
    // Each case adds another pass to the same document, so the answer must depend on the pass
    // handed to Enabled and not on the passes added before it.
    TLageElement* pass = AddPass(wps.get(), QString::fromLatin1(c.process));
    TBaseData* field = pass->DatabyName(QString::fromLatin1(c.field));
    ASSERT_NE(field, nullptr) << c.field;
    // views ask the pass catalogue's entry of the field
    const TMatrixItem* entry = lage->Items().byDataName(QString::fromLatin1(c.field));
    ASSERT_NE(entry, nullptr) << c.field;
    // The entry is shared by all passes; the pass argument supplies the process the rule looks at.
    // The same "DrahtSpeed" entry answers true for "135" and false for "111".
    EXPECT_EQ(entry->Enabled(pass, field), c.enabled) << c.process << " " << c.field;
  }
  // the flux of the filler belongs to submerged arc and electroslag welding
  TLageElement* saw = AddPass(wps.get(), QStringLiteral("121"));
  TLageElement* mag = AddPass(wps.get(), QStringLiteral("135"));
  // Asks the value itself, not a catalogue entry, because the flux lies one level below the "SZW"
  // field and has a rule of its own: enabled for "121", disabled for "135" although both use a
  // filler.
  EXPECT_TRUE(TBaseDataHelper::GetEnable(Val(saw, "SZW/SZWFlux")));
  EXPECT_FALSE(TBaseDataHelper::GetEnable(Val(mag, "SZW/SZWFlux")));
}

TEST_F(WPSDocumentTest, PrintedPassFieldsAndCurrentProgrammes) {
  // the fields the EN/ISO printout groups per process
  const QStringList printed = TWPSDataTransporter::BuildParamList();
  // A sample of the list and not the whole of it, so a further printed field does not break the
  // test.
  for (const char* path : {"StromVer/Grund", "Spannung", "WeldSpeed", "HeatInputA/Calc", "SZW/Descr", "SGas/Descr",
                           "SGas/Menge", "Tungsten/Typ", "ManuAuto"})
    EXPECT_TRUE(printed.contains(QString::fromLatin1(path))) << path;
  // Values a pass holds but the grouped printout leaves out. Taken with the list above,
  // "SGas/Descr" is printed while "SGas/YN" is not.
  for (const char* path : {"Procedure", "Sign", "SZW/SFA", "SGas/YN", "StromVer/Ver", "Tungsten/Descr"})
    EXPECT_FALSE(printed.contains(QString::fromLatin1(path))) << path;

  // nine programmes, one per image of the current-programme images
  QStringList codes;
  Lingua().ListValues(QStringLiteral("New"), QStringLiteral("xl_WPSPulsing_LU"), codes, false);
  ASSERT_EQ(codes.size(), 9);
  // The number before the equals sign must equal the position in the list, since the lines below
  // use the calculator's constants as indexes into it.
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(codes[i].startsWith(QString::number(i) + u'=')) << codes[i].toStdString();
  // Ties the calculator's constants to the translated list. If the list were reordered without the
  // constants, the user would choose one programme and the heat input would be computed for
  // another.
  EXPECT_EQ(codes[TMorvEnergyCalcer::kConstantCurrent], QStringLiteral("2=Constant current"));
  EXPECT_EQ(codes[TMorvEnergyCalcer::kPulsedCurrent], QStringLiteral("4=Pulsed current"));
}

TEST_F(WPSDocumentTest, HeatInputOfAPassInBothNumberFormats) {
  for (const char* locale : {"en_GB", "de_DE"}) {
    // Set before the document is made and the separator is read, so that input, calculation and
    // expected text use the same number format; the guard lasts for one turn of the loop.
    morvtest::LocaleGuard guard(QString::fromLatin1(locale));
    auto wps = NewWPS();
    TLageElement* pass = AddPass(wps.get(), QStringLiteral("135"));
    // Taken from the default locale, which gives "0.700" for en_GB and "0,700" for de_DE from the
    // same inputs.
    const QChar sep = QLocale().decimalPoint().at(0);
    // Programme 4 is pulsed current, which brings the pulse current and both durations into the
    // calculation.
    Set(pass, "Pulsing", "4");
    Set(pass, "Spannung", "25");
    Set(pass, "StromVer/Grund", "100");
    Set(pass, "StromVer/Impuls", "200");
    Set(pass, "StromVer/Dauer1", "1");
    Set(pass, "StromVer/Dauer2", "3");
    Set(pass, "WeldSpeed", "30");
    TMorvEnergyCalcer::Calc(pass);
    // The mean current is weighted by duration: (100 * 1 + 200 * 3) / 4 = 175 A. With 25 V and 30
    // cm/min, which is 5 mm/s, that is 25 * 175 / 5 = 875 J/mm, and the factor 0.8 for process 135
    // makes 0.700 kJ/mm.
    EXPECT_EQ(Get(pass, "HeatInputA/Calc"), QStringLiteral("0") + sep + QStringLiteral("700")) << locale;
    // The pass still holds 0.700 from the first calculation, so this also shows that a result
    // which no longer applies is emptied and not left standing.
    Set(pass, "Procedure", "311");  // no arc heat input
    TMorvEnergyCalcer::Calc(pass);
    EXPECT_EQ(Get(pass, "HeatInputA/Calc"), QString()) << locale;
  }
  TMorvEnergyCalcer::Calc(nullptr);  // nothing to do

  // a WPQR process entry names its process in "WeldProcess"
  TBaseData entry(nullptr, QStringLiteral("QProcessData"));
  // A value created with an owner is also put into that owner's value list here, which is what
  // makes it reachable by path. The nodes "StromVer" and "HeatInputA" are made with an owner
  // alone.
  auto add = [](TBaseData* AOwner, const QString& AName, const QString& AText) {
    auto* v = new TValueData(AOwner, AName);
    AOwner->AddToValueList(v);
    v->SetSilent(AText);
  };
  add(&entry, "WeldProcess", "121");
  add(&entry, "Pulsing", "2");
  add(&entry, "Spannung", "30");
  add(&entry, "WeldSpeed", "50");
  auto* current = new TBaseData(&entry, QStringLiteral("StromVer"));
  add(current, "Grund", "500");
  auto* heat = new TBaseData(&entry, QStringLiteral("HeatInputA"));
  // Added empty so that there is a value to take the result.
  add(heat, "Calc", "");
  TMorvEnergyCalcer::Calc2(&entry);
  // At constant current 30 V * 500 A = 15000 W; 50 cm/min is 8.333 mm/s, which gives 1800 J/mm.
  // The factor for process 121 is 1.0, so 1.800 kJ/mm remains.
  EXPECT_EQ(Get(&entry, "HeatInputA/Calc"), QStringLiteral("1.800"));
  TMorvEnergyCalcer::Calc2(nullptr);
}

TEST_F(WPSDocumentTest, ComputedNumberCaptionKindAndNorm) {
  auto wps = NewWPS();
  // Number and revision are joined by one space only if both are there: "12" and "b" give "12 b",
  // while a lone "b" comes without a leading space.
  struct Case {
    const char *no, *rev, *expected;
  } cases[] = {{"12", "", "12"}, {"12", "b", "12 b"}, {"", "b", "b"}, {"", "", ""}};
  std::unique_ptr<TBaseData> row = DataFactory().CreateDataB(QStringLiteral("WPSFileData"), false);
  for (const Case& c : cases) {
    Set(wps.get(), "DataA/WPS", c.no);
    Set(wps.get(), "DataA/REV", c.rev);
    // Read right after the two settings with no call in between: the joined number has to follow
    // its parts by itself.
    EXPECT_EQ(Get(wps.get(), "DataA/WPS_NoRev"), QString::fromLatin1(c.expected)) << c.no << "/" << c.rev;
    // The list row keeps the parts under other names but must join them by the same rule, or a
    // document would be listed under another number than it shows.
    Set(row.get(), "WPS_No", c.no);
    Set(row.get(), "WPS_Rev", c.rev);
    EXPECT_EQ(Get(row.get(), "WPS_NoRev"), QString::fromLatin1(c.expected)) << c.no << "/" << c.rev;
  }
  EXPECT_EQ(Val(wps.get(), "DataA/WPS_NoRev")->AssignValueType(), QStringLiteral("S"));
  EXPECT_EQ(Val(row.get(), "WPS_NoRev")->AssignValueType(), QStringLiteral("S"));
  EXPECT_EQ(Get(wps.get(), "DataA/WPS_Cap"), QStringLiteral("WPS_L"));
  // The norm is held as a letter in "EA" and shown as a caption: "E" reads "ISO", and "A" reads
  // "ASME" in the test of the change rules.
  EXPECT_EQ(wps->GetWorldNorm(), QStringLiteral("E"));
  EXPECT_EQ(Get(wps.get(), "HH_WorldNormStr"), QStringLiteral("ISO"));

  // The aluminium groups run from 20 to 29 with both ends included, so the four checks sit on
  // either side of the two limits.
  EXPECT_TRUE(_isAlu(20));
  EXPECT_TRUE(_isAlu(29));
  EXPECT_FALSE(_isAlu(19));
  EXPECT_FALSE(_isAlu(30));
  // The two functions must be complements: exactly one of them holds for a group. The numbers lie
  // at, inside and outside the limits of the aluminium range.
  for (int group : {1, 19, 20, 25, 29, 30, 41})
    EXPECT_NE(_isMetall(group), _isAlu(group)) << group;
}

TEST_F(WPSDocumentTest, ChangeRulesOfTheDocumentAndTheJointPart) {
  auto wps = NewWPS();
  AddPass(wps.get(), QStringLiteral("135"));
  QStringList passTasks;
  // The first callback takes texts and is left empty, the second takes tasks. The pass list sends
  // its request to refilter as a task, so only the second is of use here.
  auto passObserver = TObserver::Create({}, [&](const QString& ATask, TObject*) { passTasks << ATask; });
  wps->GetDataC()->GetLagen()->ObserverAnmelden(passObserver);
  QStringList captionTexts;
  auto captionObserver = TObserver::Create([&](const QString& AText, TObject*) { captionTexts << AText; });
  // Observes the shown caption and not "EA" itself, to prove that a change of the norm is passed
  // on to the value that depends on it.
  Val(wps.get(), "HH_WorldNormStr")->ObserverAnmelden(captionObserver);
  int heatingChanges = 0;
  TDataB* partB = wps->GetDataB();
  // Counts the calls and checks that the sender is the joint part itself, as a handler may rely on
  // that to find its data.
  partB->SetOnHeatingChange([&](TObject* ASender) {
    EXPECT_EQ(ASender, partB);
    ++heatingChanges;
  });

  Set(partB, "NahtGeo", "vaTeeJoint");  // sets the joint class, which makes the passes refilter
  // "NahtGeo2" is derived from "NahtGeo" and not set by the test. The joint class decides which
  // position fields of a pass apply, groove or fillet, hence the refilter.
  EXPECT_EQ(Get(partB, "NahtGeo2"), QStringLiteral("vaFilletWeld"));
  EXPECT_TRUE(passTasks.contains(QStringLiteral("&ObsRefilter")));
  // Emptied before each further step; otherwise the task recorded earlier would satisfy the next
  // check.
  passTasks.clear();
  // Several joint types may stand in one value, separated by commas. One groove type among them is
  // enough: "vaSingleV, vaTeeJoint" counts as a groove weld, although "vaTeeJoint" alone is a
  // fillet weld.
  Set(partB, "NahtGeo", "vaSingleV, vaTeeJoint");
  EXPECT_EQ(Get(partB, "NahtGeo2"), QStringLiteral("vaGrooveWeld"));
  EXPECT_TRUE(passTasks.contains(QStringLiteral("&ObsRefilter")));
  passTasks.clear();
  // The counter-check: a joint value with no bearing on the joint class must not make the passes
  // refilter.
  Set(partB, "Width", "10");
  EXPECT_FALSE(passTasks.contains(QStringLiteral("&ObsRefilter")));

  wps->EA()->SetValue(QStringLiteral("A"));
  // Exactly one notification arrives, and it carries the norm's letter "A", while the observed
  // value itself reads "ASME".
  EXPECT_EQ(captionTexts, QStringList{QStringLiteral("A")});
  EXPECT_EQ(Get(wps.get(), "HH_WorldNormStr"), QStringLiteral("ASME"));

  Set(partB, "Heating", "1");
  Set(partB, "Heating", "0");
  // Both directions count, switching on and switching off, so the two settings give two calls.
  EXPECT_EQ(heatingChanges, 2);
  // The observer's callback refers to the local passTasks, which is declared after the document
  // and so destroyed before it. Detaching here keeps the pass list from calling into it while the
  // document is taken down.
  wps->GetDataC()->GetLagen()->ObserverAbmelden(passObserver);
}

TEST_F(WPSDocumentTest, ReadingSetsTheCaptionKindAndTheShowAttributes) {
  QTemporaryDir dir;
  // The attribute texts expected after loading: under "A" the P number is shown and the material
  // number hidden, under "E" the other way round, and under "W" neither gets an attribute.
  struct Case {
    const char* norm;
    const char* wnrShow;
    const char* pnoShow;
  } cases[] = {{"A", "False", "True"}, {"E", "True", "False"}, {"W", "", ""}};
  for (const Case& c : cases) {
    auto wps = NewWPS();
    wps->EA()->SetValue(QString::fromLatin1(c.norm));
    Set(wps.get(), "DataB/GW1/Descr", "S235JR");
    Set(wps.get(), "DataB/GW1/WNR", "1.0038");
    Set(wps.get(), "DataB/GW1/GroupISO", "1.1");
    Set(wps.get(), "DataB/GW1/ASMEPNo", "1");
    // The second material gets a number but no "Descr", which makes it the undescribed one checked
    // at the end of the loop.
    Set(wps.get(), "DataB/GW2/WNR", "1.0038");
    Set(wps.get(), "DataB/GW1/DESCRPR", "printed only");
    // Emptied so that the caption found after loading must have been set by the load and cannot
    // come from the file.
    Set(wps.get(), "DataA/WPS_Cap", "");
    // a "Show" the file holds already is kept
    Val(wps.get(), "DataB/GW1/GroupISO")->SubInfo().SetB(QStringLiteral("Show"), true);
    const QString file = dir.filePath(QStringLiteral("show.xml"));
    wps->SaveToXML(file);
    EXPECT_FALSE(ReadAll(file).contains("printed only"));  // not saved

    auto loaded = NewWPS();
    ASSERT_TRUE(loaded->Load(file, TLoadFileOption::loAll).IsSchonOK());
    EXPECT_EQ(Get(loaded.get(), "DataA/WPS_Cap"), QStringLiteral("WPS_L"));
    // Gives an empty text when the value has no sub info, which is what the "W" case compares
    // with. Val is dereferenced unchecked, as the three names asked for are in the catalogue.
    auto show = [&](const char* AName) {
      const TValueInfo* info = Val(loaded.get(), QStringLiteral("DataB/GW1/") + AName)->FindSubInfo();
      return info ? info->GetValue(QStringLiteral("Show")) : QString();
    };
    EXPECT_EQ(show("WNR"), QString::fromLatin1(c.wnrShow)) << c.norm;
    EXPECT_EQ(show("ASMEPNo"), QString::fromLatin1(c.pnoShow)) << c.norm;
    EXPECT_EQ(show("GroupISO"), QStringLiteral("True")) << c.norm;
    // an undescribed material gets no attributes
    const TValueInfo* gw2 = Val(loaded.get(), "DataB/GW2/WNR")->FindSubInfo();
    // Either no sub info or one without "Show" is accepted, because sub info may be there for
    // other reasons.
    EXPECT_FALSE(gw2 && gw2->GetExists(QStringLiteral("Show"))) << c.norm;
  }
}

TEST_F(WPSDocumentTest, LoadResults) {
  QTemporaryDir dir;
  auto saved = NewWPS();
  Set(saved.get(), "DataA/WPS", "W-9");
  // The extension is in capitals on purpose: this file must load, while its copy with the
  // extension "txt" and the same bytes must be refused. Only the name can make that difference.
  const QString upper = dir.filePath(QStringLiteral("w.XML"));
  saved->SaveToXML(upper);
  const QString text = dir.filePath(QStringLiteral("w.txt"));
  QFile::copy(upper, text);
  const QString newer = dir.filePath(QStringLiteral("newer.xml"));
  // A real file with just its version raised, so the refusal can come from nothing but the version
  // number.
  WriteAll(newer, ReadAll(upper).replace("V=\"V7.0\"", "V=\"V8.0\""));
  const QString broken = dir.filePath(QStringLiteral("broken.xml"));
  // Ends inside a tag, before the quote and the bracket that would close it, which makes the XML
  // itself unreadable.
  WriteAll(broken, "<Version V=\"V7.0\"><DataA WPS=\"9\"");
  // a folder of the name is no file
  const QString folder = dir.filePath(QStringLiteral("folder.xml"));
  ASSERT_TRUE(QDir().mkpath(folder));

  struct Case {
    QString file;
    TIOFileResultType result;
    bool readOnly;
    const char* number;
  } cases[] = {
      {upper, TIOFileResultType::iorOK, false, "W-9"},  // the extension in any letter case
      {text, TIOFileResultType::iorFileReadError, true, "kept"},
      {dir.filePath(QStringLiteral("missing.xml")), TIOFileResultType::iorFileNotExists, true, "kept"},
      {folder, TIOFileResultType::iorFileNotExists, true, "kept"},
      {newer, TIOFileResultType::iorFileDataWrongVersion, true, "kept"},
      // a file cut short before its number: the number held stays (a new
      // document takes the file's name), never an error text in one language
      {broken, TIOFileResultType::iorErrorReadingXml, true, "kept"},
  };
  for (const Case& c : cases) {
    auto wps = NewWPS();
    // Set before loading so that a failed load can be told from a successful one: "kept" must
    // survive each failure and give way to "W-9" on success.
    Set(wps.get(), "DataA/WPS", "kept");
    const TIOFileResult result = wps->Load(c.file, TLoadFileOption::loAll);
    EXPECT_EQ(result.ResultType(), c.result) << c.file.toStdString();
    EXPECT_EQ(result.FileName(), c.file);
    EXPECT_EQ(wps->ReadOnly(), c.readOnly) << c.file.toStdString();
    EXPECT_EQ(Get(wps.get(), "DataA/WPS"), QString::fromLatin1(c.number)) << c.file.toStdString();
    // A failed load leaves the document read-only, and saving then throws. Without this, a
    // document holding none of the file's data could be written over the file it failed to read.
    if (c.readOnly) EXPECT_ANY_THROW(wps->SaveToXML(c.file));
  }
  // the head alone
  auto head = NewWPS();
  // Loading in part is enough for the number, which lies in the head.
  EXPECT_TRUE(head->Load(upper, TLoadFileOption::loPart).IsSchonOK());
  EXPECT_EQ(Get(head.get(), "DataA/WPS"), QStringLiteral("W-9"));
}

// The sketch's description and dimensions are shown and enabled whether a
// new document or a load makes them, and whenever they are made.
TEST_F(WPSDocumentTest, SketchDescriptionAndDimensionsAreShownAndEnabled) {
  auto loaded = NewWPS();
  ASSERT_EQ(loaded->Load(morvtest::TestDataDir() + QStringLiteral("/WPSGolden.xml"), TLoadFileOption::loAll).ResultType(),
            TIOFileResultType::iorOK);
  auto made = NewWPS();
  // The same checks run on both documents, since the states could otherwise be set on one way of
  // making the nodes and be missing on the other.
  for (TWPSData* wps : {made.get(), loaded.get()})
    for (const char* name : {"Desc", "Masse"}) {
      const TBaseData* node = wps->GetDataD_Pics()->DatabyName(QString::fromLatin1(name));
      ASSERT_NE(node, nullptr) << name;
      EXPECT_TRUE(node->GUIStates().States().contains(TGUIState::gsVisible)) << name;
      EXPECT_TRUE(node->GUIStates().States().contains(TGUIState::gsEnable)) << name;
    }
}

TEST_F(WPSDocumentTest, GoldenFileLoadsAndSavesByteIdentical) {
  QTemporaryDir dir;
  const QString golden = morvtest::TestDataDir() + QStringLiteral("/WPSGolden.xml");
  // With the variable set, the golden file is rewritten from GoldenWPS before it is read, so the
  // comparison with the built document then passes by construction. Look through the changed file
  // before keeping it.
  if (qEnvironmentVariableIsSet("MORVANE_WRITE_GOLDEN")) GoldenWPS()->SaveToXML(golden);
  const QByteArray expected = ReadAll(golden);
  ASSERT_FALSE(expected.isEmpty()) << golden.toStdString();

  auto built = GoldenWPS();
  const QString first = dir.filePath(QStringLiteral("built.xml"));
  // Proves the writing side alone; the reading side follows with the loaded copy, so a failure
  // shows which of the two has changed.
  built->SaveToXML(first);
  EXPECT_EQ(ReadAll(first), expected);

  auto loaded = NewWPS();
  ASSERT_EQ(loaded->Load(golden, TLoadFileOption::loAll).ResultType(), TIOFileResultType::iorOK);
  TLageList* passes = loaded->GetDataC()->GetLagen();
  ASSERT_EQ(passes->Count(), 3);
  // Lowest from 24 V, 200 A and the fastest speed of 40 cm/min: 24 * 200 * 60 / (40 * 10000) =
  // 0.720, times 0.8 = 0.576. Highest from 28 V, 240 A and the slowest speed of 30 cm/min: 1.344 *
  // 0.8 = 1.075. The speed divides, so its limits are crossed.
  EXPECT_EQ(Get(passes->GetItems(1), "HeatInputA/Calc"), QStringLiteral("0.576 - 1.075"));
  EXPECT_EQ(Get(loaded.get(), "DataB/NahtGeo2"), QStringLiteral("vaGrooveWeld"));
  EXPECT_EQ(loaded->GetDataD_Pics()->Pic2()->Kind()->GetS(), QStringLiteral("JPG"));
  // a file from before the joint's throat, backing material and back
  // gouging were asked loads with them empty and is written back unchanged
  for (const char* name : {"ThroatThickness", "BackingMaterial", "BackgougeMethod"}) {
    // Checks the file first: the names must be absent from it, or the empty values below would say
    // nothing about files without them.
    EXPECT_FALSE(expected.contains(name)) << name;
    ASSERT_NE(Val(loaded.get(), QStringLiteral("DataB/") + QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(Get(loaded.get(), QStringLiteral("DataB/") + QLatin1String(name)), QString()) << name;
  }
  const QString second = dir.filePath(QStringLiteral("again.xml"));
  // Loading must add nothing that saving then writes out: defaults and derived values filled in on
  // reading have to leave the bytes as they were.
  loaded->SaveToXML(second);
  EXPECT_EQ(ReadAll(second), expected);
}

TEST_F(WPSDocumentTest, VersionSixFileIsMigratedOnceAndNotAfterSaving) {
  QTemporaryDir dir;
  const QString fixture = morvtest::TestDataDir() + QStringLiteral("/WPSV60.xml");
  // Writes the fixture anew with the present writer and then relabels it as version 6.0. The
  // values are set in the form that version stored them, so a later load applies the migration to
  // them.
  if (qEnvironmentVariableIsSet("MORVANE_WRITE_GOLDEN")) {
    // a TIG pass with the wire speed as version 6.0 stored it and a plasma
    // injection value, and a MAG pass
    auto wps = NewWPS();
    Set(wps.get(), "DataA/WPS", "W-60");
    TLageElement* tig = AddPass(wps.get(), QStringLiteral("141"));
    Set(tig, "DrahtSpeed", "250");
    Set(tig, "Duese", "8");
    Set(tig, "PGas/PlasmaInj", "2");
    TLageElement* mag = AddPass(wps.get(), QStringLiteral("135"));
    Set(mag, "DrahtSpeed", "9");
    Set(mag, "PGas/PlasmaInj", "3");
    const QString file = dir.filePath(QStringLiteral("v7.xml"));
    wps->SaveToXML(file);
    WriteAll(fixture, ReadAll(file).replace("V=\"V7.0\"", "V=\"V6.0\""));
  }
  auto old = NewWPS();
  ASSERT_EQ(old->Load(fixture, TLoadFileOption::loAll).ResultType(), TIOFileResultType::iorOK);
  TLageList* passes = old->GetDataC()->GetLagen();
  ASSERT_EQ(passes->Count(), 2);
  EXPECT_EQ(Get(passes->GetItems(0), "DrahtSpeed"), QStringLiteral("2.5"));  // TIG: stored a hundred times too large
  // The nozzle "8" and the injection "2" become one text, "8 (2 l/min)", and the injection value
  // is emptied in the next check.
  EXPECT_EQ(Get(passes->GetItems(0), "Duese"), QStringLiteral("8 (2 l/min)"));
  EXPECT_EQ(Get(passes->GetItems(0), "PGas/PlasmaInj"), QString());
  EXPECT_EQ(Get(passes->GetItems(1), "DrahtSpeed"), QStringLiteral("9"));  // MAG: as it was
  // This pass had no nozzle value, so the injection "3" is taken over bare, without brackets or
  // unit.
  EXPECT_EQ(Get(passes->GetItems(1), "Duese"), QStringLiteral("3"));

  const QString saved = dir.filePath(QStringLiteral("saved.xml"));
  old->SaveToXML(saved);
  // Saving stamps the present version into the file, and that is what keeps the next load from
  // migrating it again.
  EXPECT_TRUE(ReadAll(saved).contains("V=\"V7.0\""));
  auto again = NewWPS();
  ASSERT_TRUE(again->Load(saved, TLoadFileOption::loAll).IsSchonOK());
  TLageList* kept = again->GetDataC()->GetLagen();
  // A second migration would show here: 2.5 divided by a hundred once more would be 0.025.
  EXPECT_EQ(Get(kept->GetItems(0), "DrahtSpeed"), QStringLiteral("2.5"));
  EXPECT_EQ(Get(kept->GetItems(0), "Duese"), QStringLiteral("8 (2 l/min)"));
  EXPECT_EQ(Get(kept->GetItems(1), "Duese"), QStringLiteral("3"));

  // a file of this version keeps the injection where the user put it
  Set(kept->GetItems(1), "PGas/PlasmaInj", "4");
  again->SaveToXML(saved);
  auto third = NewWPS();
  ASSERT_TRUE(third->Load(saved, TLoadFileOption::loAll).IsSchonOK());
  TLageList* same = third->GetDataC()->GetLagen();
  EXPECT_EQ(Get(same->GetItems(1), "PGas/PlasmaInj"), QStringLiteral("4"));
  EXPECT_EQ(Get(same->GetItems(1), "Duese"), QStringLiteral("3"));
  EXPECT_EQ(Get(same->GetItems(0), "Duese"), QStringLiteral("8 (2 l/min)"));
}

// What the user emptied stays empty after a save and the next load, also
// where the field has a default; text in a number field stays as typed.
TEST_F(WPSDocumentTest, EmptiedValuesAndTextInNumberFieldsComeBackAsSaved) {
  // German number format for the whole test, in which "2,5" is a valid number and the point is not
  // the decimal separator.
  morvtest::LocaleGuard german(QStringLiteral("de_DE"));
  QTemporaryDir dir;
  struct TCase {
    const char* path;
    const char* text;
  };
  // The emptied "WPS_Active" must not fall back to a default on loading; the filled number beside
  // it shows that the head was read at all.
  const TCase cases[] = {
      {"DataA/WPS_Active", ""},
      {"DataA/WPS", "W-1"},
  };
  // Texts that converting to a number and back would spoil: "12.03.2026" is a date, "1.5e400" is
  // beyond the range of a double, and "2,5" must keep its comma.
  const TCase passCases[] = {
      {"DrahtSpeed", "12.03.2026"},
      {"WeldSpeed", "1.5e400"},
      {"Spannung", "2,5"},
  };
  auto wps = NewWPS();
  for (const auto& c : cases) Set(wps.get(), c.path, QString::fromUtf8(c.text));
  TLageElement* pass = AddPass(wps.get(), QStringLiteral("135"));
  for (const auto& c : passCases) Set(pass, c.path, QString::fromUtf8(c.text));
  const QString file = dir.filePath(QStringLiteral("emptied.xml"));
  wps->SaveToXML(file);
  auto back = NewWPS();
  ASSERT_TRUE(back->Load(file, TLoadFileOption::loAll).IsSchonOK());
  for (const auto& c : cases) EXPECT_EQ(Get(back.get(), c.path), QString::fromUtf8(c.text)) << c.path;
  // An ASSERT, as the loop below takes the first pass without checking that there is one.
  ASSERT_EQ(back->GetDataC()->GetLagen()->Count(), 1);
  for (const auto& c : passCases)
    EXPECT_EQ(Get(back->GetDataC()->GetLagen()->GetItems(0), c.path), QString::fromUtf8(c.text)) << c.path;
}

// A file written before the filler kept its F-No. and A-No. apart and before the tungsten electrode
// had "Typ": the numbers are split out of "FNoANo" and the type moves out of "Descr" when it is
// read, once; a gas's flow rate typed into "Flow" moves into "Menge", the one printed; values the
// file already holds apart stay as they are.
TEST_F(WPSDocumentTest, FillerNumbersAndTungstenTypeOfOlderFilesMoveIntoTheirValues) {
  QTemporaryDir dir;
  // Each row is one pass: first the values as the file holds them, then, under the names with
  // "want", what must stand there after loading. An empty text means that the value is empty.
  const struct {
    const char* fnoano;  // as the older file holds it
    const char* fno;     // held apart already
    const char* tungsten;
    const char* typ;
    const char* wantF, *wantA, *wantBoth, *wantTyp, *wantDescr;
    const char* flow, *menge;  // the shielding gas's flow rate in the value the pass page showed, and the printed one
    const char* wantMenge, *wantFlow;
  } cases[] = {
      {"F4 / A1", "", "WC20", "", "F4", "A1", "", "WC20", "", "12", "", "12", ""},
      {"F6", "", "", "", "F6", "", "", "", "", "", "", "", ""},
      {"A1", "", "WL15", "", "", "A1", "", "WL15", "", "", "10", "10", ""},
      {"F-No. 6 /", "", "", "", "F-No. 6", "", "", "", "", "", "", "", ""},
      {"", "", "", "", "", "", "", "", "", "", "", "", ""},
      // a file of this version: nothing moves
      {"F4 / A1", "F5", "WC20", "WT20", "F5", "", "F4 / A1", "WT20", "WC20", "12", "14", "14", "12"},
  };
  auto old = NewWPS();
  // All the rows go into one document as passes in table order, so a pass's index after loading is
  // also the index of its row.
  for (const auto& c : cases) {
    TLageElement* pass = AddPass(old.get(), QStringLiteral("141"));
    Set(pass, "SZW/FNoANo", QString::fromUtf8(c.fnoano));
    Set(pass, "SZW/FNo", QString::fromUtf8(c.fno));
    Set(pass, "Tungsten/Descr", QString::fromUtf8(c.tungsten));
    Set(pass, "Tungsten/Typ", QString::fromUtf8(c.typ));
    Set(pass, "SGas/Flow", QString::fromUtf8(c.flow));
    Set(pass, "SGas/Menge", QString::fromUtf8(c.menge));
  }
  const QString file = dir.filePath(QStringLiteral("old.xml"));
  old->SaveToXML(file);
  // Makes sure the file really holds the joined form. Were the numbers split on saving already,
  // the load would have nothing to do and the checks below would prove nothing about it.
  ASSERT_TRUE(ReadAll(file).contains("<FNoANo"));

  auto loaded = NewWPS();
  ASSERT_EQ(loaded->Load(file, TLoadFileOption::loAll).ResultType(), TIOFileResultType::iorOK);
  TLageList* passes = loaded->GetDataC()->GetLagen();
  ASSERT_EQ(passes->Count(), int(std::size(cases)));
  // a pass that needs no move makes none of the tungsten values the checks read
  const auto unmade = [](const TBaseData* ANode, const char* AName) {
    const TLazyChildSlots* lazy = ANode ? ANode->PendingSlots() : nullptr;
    return lazy && ANode->isSlotUnmade(lazy->SlotOfName(TNameTable::Intern(QString::fromLatin1(AName))));
  };
  // The last row is the one where nothing moves. It has to be examined before the loop below,
  // whose lookups by path ask for these very values.
  const TBaseData* current = passes->GetItems(passes->Count() - 1);
  EXPECT_TRUE(unmade(current->DatabyName(QStringLiteral("Tungsten")), "Typ"));
  for (int i = 0; i < passes->Count(); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.fnoano);
    const TBaseData* pass = passes->GetItems(i);
    // In the last row the F-No. "F5" is held apart already, so "F4 / A1" is left whole and the
    // A-No. stays empty: the split is done for both numbers or for neither.
    EXPECT_EQ(Get(pass, "SZW/FNo"), QString::fromUtf8(c.wantF));
    EXPECT_EQ(Get(pass, "SZW/ANo"), QString::fromUtf8(c.wantA));
    EXPECT_EQ(Get(pass, "SZW/FNoANo"), QString::fromUtf8(c.wantBoth));
    EXPECT_EQ(Get(pass, "Tungsten/Typ"), QString::fromUtf8(c.wantTyp));
    EXPECT_EQ(Get(pass, "Tungsten/Descr"), QString::fromUtf8(c.wantDescr));
    // The flow rate moves only into an empty "Menge": "12" fills it in the first row, while in the
    // last row "14" stays and "Flow" keeps its "12".
    EXPECT_EQ(Get(pass, "SGas/Menge"), QString::fromUtf8(c.wantMenge));
    EXPECT_EQ(Get(pass, "SGas/Flow"), QString::fromUtf8(c.wantFlow));
  }
  // what the F-No. / A-No. row shows: the two values, as the older file showed them
  EXPECT_EQ(TMorvTexte::Text(Val(passes->GetItems(0), "SZW/FNoANo"), TMorvTextType::ttTree), QStringLiteral("F4 / A1"));

  // saved again, the file holds the values apart and reads back the same
  const QString saved = dir.filePath(QStringLiteral("saved.xml"));
  loaded->SaveToXML(saved);
  auto again = NewWPS();
  ASSERT_TRUE(again->Load(saved, TLoadFileOption::loAll).IsSchonOK());
  const QString resaved = dir.filePath(QStringLiteral("resaved.xml"));
  again->SaveToXML(resaved);
  // A second load and save must change nothing, which shows that the moves are finished after the
  // first load and are not repeated on their own results.
  EXPECT_EQ(ReadAll(resaved), ReadAll(saved));
  EXPECT_EQ(Get(again->GetDataC()->GetLagen()->GetItems(2), "Tungsten/Typ"), QStringLiteral("WL15"));
}

// Values a file holds apart stay as they are, whatever form the load keeps their texts in: the
// file's plain bytes or, beyond ASCII, a string.
TEST_F(WPSDocumentTest, ValuesTheFileHoldsApartStayWhateverFormTheirTextsAreKeptIn) {
  QTemporaryDir dir;
  // Passes here already hold at least one filler number, a tungsten type and a flow rate apart,
  // and each also carries the older joined values, so a load that overlooked the held ones would
  // overwrite them.
  const struct {
    const char* name;
    const char* fno, *ano, *typ, *menge;  // held apart already
  } cases[] = {
      {"plain", "F5", "", "WT20", "14"},
      {"beyond ASCII", "F5 \xC3\xA4", "", "WT20 \xC3\xA4", "14 \xC3\xA4"},
      {"only the A-No.", "", "A2", "WT20", "14"},
      {"only the A-No. beyond ASCII", "", "A2 \xC3\xA4", "WT20", "14"},
  };
  auto old = NewWPS();
  for (const auto& c : cases) {
    TLageElement* pass = AddPass(old.get(), QStringLiteral("141"));
    // The same older values go into each pass: left to move, they would give "F4", "A1", "WC20"
    // and "12", none of which occurs among the values held apart.
    Set(pass, "SZW/FNoANo", QStringLiteral("F4 / A1"));
    Set(pass, "SZW/FNo", QString::fromUtf8(c.fno));
    Set(pass, "SZW/ANo", QString::fromUtf8(c.ano));
    Set(pass, "Tungsten/Descr", QStringLiteral("WC20"));
    Set(pass, "Tungsten/Typ", QString::fromUtf8(c.typ));
    Set(pass, "SGas/Flow", QStringLiteral("12"));
    Set(pass, "SGas/Menge", QString::fromUtf8(c.menge));
  }
  const QString file = dir.filePath(QStringLiteral("apart.xml"));
  old->SaveToXML(file);

  auto loaded = NewWPS();
  ASSERT_EQ(loaded->Load(file, TLoadFileOption::loAll).ResultType(), TIOFileResultType::iorOK);
  TLageList* passes = loaded->GetDataC()->GetLagen();
  ASSERT_EQ(passes->Count(), int(std::size(cases)));
  for (int i = 0; i < passes->Count(); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.name);
    const TBaseData* pass = passes->GetItems(i);
    // The number that was empty must stay empty too: with "F5" held, no "A1" may appear beside it,
    // and with "A2" held, no "F4".
    EXPECT_EQ(Get(pass, "SZW/FNo"), QString::fromUtf8(c.fno));
    EXPECT_EQ(Get(pass, "SZW/ANo"), QString::fromUtf8(c.ano));
    // The sources must remain as well. A load that emptied them without moving them would lose
    // what the file held.
    EXPECT_EQ(Get(pass, "SZW/FNoANo"), QStringLiteral("F4 / A1"));
    EXPECT_EQ(Get(pass, "Tungsten/Typ"), QString::fromUtf8(c.typ));
    EXPECT_EQ(Get(pass, "Tungsten/Descr"), QStringLiteral("WC20"));
    EXPECT_EQ(Get(pass, "SGas/Menge"), QString::fromUtf8(c.menge));
    EXPECT_EQ(Get(pass, "SGas/Flow"), QStringLiteral("12"));
  }
}
