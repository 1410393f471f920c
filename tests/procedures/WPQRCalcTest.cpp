// The calculations of a WPQR as tables: test kinds and their codes, tensile
// specimens, impact means, welding speed, the heat input of a pass, and the
// aggregation of the passes of a workshop record into its process entries.
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "WPQRTestSupport.h"
#include "WPSTestSupport.h"
#include "data/io/IOXML.h"
#include "data/node/DataTypes.h"
#include "data/node/NameTable.h"
#include "framework/NumberUtils.h"
#include "procedures/WPQRTransfer.h"
#include "procedures/WPQRUtils.h"
#include "support/TestSupport.h"

using namespace morv;
using namespace wpqrtest;

namespace {

class WPQRCalcTest : public WPQRTest {
 protected:
  morvtest::LocaleGuard m_locale{QStringLiteral("en_US")};
};

// A plain node holding the named values, as the calculations see a run.
std::unique_ptr<TBaseData> Node(std::initializer_list<std::pair<const char*, const char*>> AValues) {
  auto node = std::make_unique<TBaseData>(nullptr, QStringLiteral("QTestRun"));
  for (const auto& [name, text] : AValues) {
    auto* v = new TValueData(node.get(), QString::fromLatin1(name));
    node->AddToValueList(v);
    v->SetSilent(QString::fromUtf8(text));
  }
  return node;
}

// AFile loaded into a new WPQR, with its values made on first use or all at once.
auto LoadWPQR(const QString& AFile, bool AOnFirstUse) {
  wpstest::TFirstUse firstUse(AOnFirstUse);
  auto doc = NewWPQR();
  TIOFileResult result;
  TMorvIOXML::LoadFromFile(doc.get(), AFile, result);
  EXPECT_FALSE(result.isError()) << AFile.toStdString();
  return doc;
}

}  // namespace

TEST_F(WPQRCalcTest, KindsCodesAndRequirementRows) {
  const struct {
    const char* node;
    TWPQRTestType type;
    const char* code;
    bool requirement;
  } kinds[] = {
      {"QTestNonDes", TWPQRTestType::wTNoneDes, "NT", false},   {"QTestTensile", TWPQRTestType::wtTensile, "TT", true},
      {"QTestBend", TWPQRTestType::wtBend, "BT", true},          {"QTestImpact", TWPQRTestType::wtImpact, "IT", true},
      {"QTestFilletWeld", TWPQRTestType::wtFilletWeld, "FT", false},
      {"QTestHardness", TWPQRTestType::wtHardness, "HT", true},  {"QTestTexture", TWPQRTestType::wtTexture, "XT", false},
      {"QTestChemical", TWPQRTestType::wtChemical, "CT", true},  {"QTestOther", TWPQRTestType::wtOther, "OT", false},
  };
  for (const auto& k : kinds) {
    const TBaseData test(nullptr, QString::fromLatin1(k.node));
    EXPECT_EQ(TWPQRUtils::Enum(QString::fromLatin1(k.node)), k.type) << k.node;
    EXPECT_EQ(TWPQRUtils::TestToShortType(&test), QString::fromLatin1(k.code)) << k.node;
    EXPECT_EQ(TWPQRUtils::TestCanRequirement(&test), k.requirement) << k.node;
  }
  EXPECT_EQ(static_cast<int>(TWPQRUtils::Enum(QStringLiteral("QTestHardness"))), 6);
  EXPECT_EQ(static_cast<int>(TWPQRUtils::Enum(QStringLiteral("QTestChemical"))), 5);
  EXPECT_EQ(TWPQRUtils::ShortType(TWPQRTestType::wtUnknown), QString());
  const TBaseData unknown(nullptr, QStringLiteral("QTestGeneral"));
  EXPECT_THROW(TWPQRUtils::Enum(QStringLiteral("QTestGeneral")), EDataError);
  EXPECT_THROW(TWPQRUtils::TestCanRequirement(&unknown), EDataError);
}

TEST_F(WPQRCalcTest, TensileSpecimenAreaAndDimensions) {
  const struct {
    const char *shape, *a, *b, *area, *text;
  } cases[] = {
      {"vaRing", "20", "10", "", "Ø 20 / t=10"},     {"vaRing", "20", "2", "113.1", "Ø 20 / t=2"},
      {"vaCircle", "10", "", "78.54", "Ø 10"},        {"vaRect", "", "5", "", "5"},
      {"vaRect", "20", "12.5", "250", "20 x 12.5"},  {"vaCircle", "-4", "", "", "Ø -4"},
      {"", "20", "5", "old", "old"},
  };
  for (const auto& c : cases) {
    auto run = Node({{"Shape", c.shape}, {"A", c.a}, {"B", c.b}, {"Area", "old"}, {"QTTDimension", "old"}});
    TWPQRClacUtils::Calc_TT_Dimension(run.get());
    TWPQRClacUtils::Calc_TT_Dimension_Text(run.get());
    EXPECT_EQ(Get(run.get(), "Area"), QString::fromUtf8(c.area)) << c.shape << " " << c.a << " " << c.b;
    EXPECT_EQ(Get(run.get(), "QTTDimension"), QString::fromUtf8(c.text)) << c.shape << " " << c.a << " " << c.b;
  }
}

TEST_F(WPQRCalcTest, ImpactMeanRoundsHalfToEven) {
  const struct {
    const char *v1, *v2, *v3, *mean;
  } cases[] = {
      {"27", "", "33", "30"},      {"27", "28", "28", "27.667"}, {"", "", "", ""},
      {"41", "", "", "41"},        {"1.0005", "", "", "1"},      {"1.0015", "", "", "1.002"},
      {"x", "30", "", "30"},
  };
  for (const auto& c : cases) {
    auto run = Node({{"QITValue1", c.v1}, {"QITValue2", c.v2}, {"QITValue3", c.v3}, {"QITAverage", "old"}});
    TWPQRClacUtils::Calc_IT_Average(run.get());
    EXPECT_EQ(Get(run.get(), "QITAverage"), QString::fromLatin1(c.mean)) << c.v1 << "/" << c.v2 << "/" << c.v3;
  }
  EXPECT_DOUBLE_EQ(TWPQRClacUtils::RoundHalfEven(2.5, 0), 2.0);
  EXPECT_DOUBLE_EQ(TWPQRClacUtils::RoundHalfEven(3.5, 0), 4.0);
}

TEST_F(WPQRCalcTest, WeldingSpeedFromLengthAndTime) {
  const struct {
    const char *length, *time, *speed;
  } cases[] = {{"300", "60", "30"}, {"300", "0", ""}, {"", "60", ""}, {"250", "70", "21.43"}};
  for (const auto& c : cases) {
    auto pass = Node({{"JointLength", c.length}, {"Time", c.time}, {"WeldSpeed", "old"}});
    TWDRCalcUtils::CalcWeldSpeed(pass.get());
    EXPECT_EQ(Get(pass.get(), "WeldSpeed"), QString::fromLatin1(c.speed)) << c.length << "/" << c.time;
  }
}

TEST_F(WPQRCalcTest, HeatInputOfAPassTakesTheCodeOfItsLinkedProcessOutsideISO) {
  const struct {
    const char *norm, *code;
    bool linked;
    const char* heat;
  } cases[] = {
      {"A", "135", true, "0.800"},  // the linked entry's code, not the label "A) 135"
      {"W", "135", true, "0.800"},
      {"A", "135", false, ""},      // no linked entry
      {"A", "999", true, ""},       // a code the process table does not hold
      {"E", "135", false, "0.800"}, // ISO: the pass holds the code
  };
  for (const auto& c : cases) {
    auto doc = NewWPQR(QString::fromLatin1(c.norm));
    CalculationsOff(doc.get());
    TQProcessData* process = AddProcess(doc.get(), QString::fromLatin1(c.code));
    TQPass* pass = AddPass(doc.get(), c.linked ? process : nullptr);
    if (QString::fromLatin1(c.norm) == u"E") Set(pass, "WeldProcess", QString::fromLatin1(c.code));
    Set(pass, "Grund", "200");
    Set(pass, "Spannung", "25");
    Set(pass, "WeldSpeed", "30");
    TWDRCalcUtils::CalcEnergy(pass);
    EXPECT_EQ(Get(pass, "HeatInput"), QString::fromLatin1(c.heat)) << c.norm << " " << c.code << " " << c.linked;
  }
}

// A pass's temperature is the one before it: before the weld's first pass
// the preheat, before every later pass an interpass temperature. So an
// entry's preheat is the weld's, whichever process laid the first pass,
// and its interpass temperature the highest before its other passes.
TEST_F(WPQRCalcTest, PassesAggregateIntoTheirProcessEntries) {
  struct TPass {
    bool other;  // a pass of the other entry (141), else of 135
    const char *voltage, *temp;
  };
  const struct {
    const char* name;
    std::vector<TPass> passes;
    const char *voltage, *preheat, *interpass, *otherPreheat, *otherInterpass;
  } cases[] = {
      {"range of both", {{false, "24", "80"}, {false, "26-28", "100"}}, "24 - 28", "80", "100", "50", "250"},
      {"interpass is the highest after the first",
       {{false, "20", "150"}, {false, "21", "120"}, {false, "22", "180"}}, "20 - 22", "150", "180", "50", "250"},
      // the weld's first pass has no pass before it: its entry keeps its interpass temperature
      {"single pass", {{false, "24", "80"}}, "24", "80", "250", "50", "250"},
      {"pass without values", {{false, "", ""}}, "", "", "250", "50", "250"},
      {"entry without passes keeps its values", {}, "99", "50", "250", "50", "250"},
      // a fill after the other process's root: its first pass is an
      // interpass pass, the preheat is the root's
      {"fill after another process's root",
       {{true, "11", "60"}, {false, "24", "150"}, {false, "25", "120"}}, "24 - 25", "60", "150", "60", "250"},
      {"one fill pass after the root", {{true, "11", "60"}, {false, "24", "150"}}, "24", "60", "150", "60", "250"},
      // the root again after the fill: the other entry's later pass is an interpass pass
      {"root process again after the fill",
       {{true, "11", "60"}, {false, "24", "150"}, {true, "12", "170"}}, "24", "60", "150", "60", "170"},
      // the first pass that states a temperature is the one before welding began
      {"first pass without temperature",
       {{false, "24", ""}, {false, "25", "90"}, {false, "26", "130"}}, "24 - 26", "90", "130", "50", "250"},
      {"preheat as a range takes its lower end", {{false, "24", "80-100"}, {false, "24", "110"}}, "24", "80", "110",
       "50", "250"},
  };
  for (const auto& c : cases) {
    auto doc = NewWPQR();
    CalculationsOff(doc.get());
    TQProcessData* process = AddProcess(doc.get(), QStringLiteral("135"));
    TQProcessData* other = AddProcess(doc.get(), QStringLiteral("141"));
    for (TQProcessData* entry : {process, other}) {
      Set(entry, "Spannung", "99");
      Set(entry, "VorTemp", "50");
      Set(entry, "ZwiTemp", "250");
    }
    bool otherHasPasses = false;
    for (const TPass& p : c.passes) {
      TQPass* pass = AddPass(doc.get(), p.other ? other : process);
      otherHasPasses |= p.other;
      Set(pass, "Spannung", QString::fromLatin1(p.voltage));
      Set(pass, "PreInterTemp", QString::fromLatin1(p.temp));
    }
    Set(doc.get(), "WDR/WDRDataA/UseWorkShopRecord", "1");
    EXPECT_EQ(Get(process, "Spannung"), QString::fromLatin1(c.voltage)) << c.name;
    EXPECT_EQ(Get(process, "VorTemp"), QString::fromLatin1(c.preheat)) << c.name;
    EXPECT_EQ(Get(process, "ZwiTemp"), QString::fromLatin1(c.interpass)) << c.name;
    EXPECT_EQ(Get(other, "VorTemp"), QString::fromLatin1(c.otherPreheat)) << c.name;
    EXPECT_EQ(Get(other, "ZwiTemp"), QString::fromLatin1(c.otherInterpass)) << c.name;
    if (!otherHasPasses) {
      EXPECT_EQ(Get(other, "Spannung"), QStringLiteral("99")) << c.name;
    }
  }
}

TEST_F(WPQRCalcTest, InterleavedPassesAggregateIntoTheirOwnEntries) {
  auto doc = NewWPQR();
  CalculationsOff(doc.get());
  TQProcessData* a = AddProcess(doc.get(), QStringLiteral("141"));
  TQProcessData* b = AddProcess(doc.get(), QStringLiteral("111"));
  // passes of A and B in turn, and one linked to no entry
  const struct {
    TQProcessData* process;
    const char *voltage, *temp;
  } passes[] = {{b, "30", "60"}, {a, "11", "80"}, {a, "12.5", "140"}, {b, "28-29", "200"},
                {nullptr, "99", "999"}, {a, "10", "120"}, {b, "", ""}};
  std::vector<TQPass*> made;
  for (const auto& p : passes) {
    TQPass* pass = AddPass(doc.get(), p.process);
    if (!p.process) Val(pass, "WeldProcess")->SetValue(QStringLiteral("{no such entry}"));
    if (*p.voltage) Set(pass, "Spannung", QString::fromLatin1(p.voltage));
    if (*p.temp) Set(pass, "PreInterTemp", QString::fromLatin1(p.temp));
    made.push_back(pass);
  }
  std::vector<int> counts;
  for (const TQPass* pass : made) counts.push_back(pass->MadeChildren().Count());
  // the nodes of an entry made so far, children before their own ones
  const auto madeNodes = [](const TBaseData* AEntry) {
    std::vector<const TBaseData*> nodes;
    std::vector<const TBaseData*> todo{AEntry};
    while (!todo.empty()) {
      const TBaseData* node = todo.back();
      todo.pop_back();
      for (const TBaseData* child : node->MadeChildren()) {
        nodes.push_back(child);
        todo.push_back(child);
      }
    }
    return nodes;
  };
  const std::vector<const TBaseData*> beforeA = madeNodes(a), beforeB = madeNodes(b);
  Set(doc.get(), "WDR/WDRDataA/UseWorkShopRecord", "1");
  EXPECT_EQ(Get(a, "Spannung"), QStringLiteral("10 - 12.5"));
  // B laid the weld's first pass: its 60 is the preheat of both; every
  // pass of A came after it, so A's interpass temperature is its highest
  EXPECT_EQ(Get(a, "VorTemp"), QStringLiteral("60"));
  EXPECT_EQ(Get(a, "ZwiTemp"), QStringLiteral("140"));
  EXPECT_EQ(Get(b, "Spannung"), QStringLiteral("28 - 30"));
  EXPECT_EQ(Get(b, "VorTemp"), QStringLiteral("60"));
  EXPECT_EQ(Get(b, "ZwiTemp"), QStringLiteral("200"));
  // the aggregation reads the passes and makes none of their values
  for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->MadeChildren().Count(), counts[i]) << i;
  // and makes only the values of an entry that it fills
  for (const auto& [entry, before] : {std::pair{a, beforeA}, std::pair{b, beforeB}})
    for (const TBaseData* node : madeNodes(entry)) {
      const TValueData* value = dynamic_cast<const TValueData*>(node);
      if (value && std::find(before.begin(), before.end(), node) == before.end())
        EXPECT_FALSE(value->GetValue().isEmpty()) << value->GetDataName().toStdString();
    }
}

TEST_F(WPQRCalcTest, AggregationFollowsEveryPassChangeOnlyInAWorkshopRecord) {
  auto doc = NewWPQR();
  CalculationsOff(doc.get());
  TQProcessData* process = AddProcess(doc.get(), QStringLiteral("135"));
  Set(process, "Spannung", "30");
  TQPass* pass = AddPass(doc.get(), process);
  Set(pass, "Spannung", "24");
  Set(pass, "SGasMenge", "12-14");
  Set(pass, "Grund", "180");
  EXPECT_EQ(Get(process, "Spannung"), QStringLiteral("30"));  // switched off: nothing
  Set(doc.get(), "WDR/WDRDataA/UseWorkShopRecord", "1");
  EXPECT_EQ(Get(process, "Spannung"), QStringLiteral("24"));
  EXPECT_EQ(Get(process, "SGas/Menge"), QStringLiteral("12 - 14"));
  EXPECT_EQ(Get(process, "StromVer/Grund"), QStringLiteral("180"));
  Set(pass, "Spannung", "25.5");
  EXPECT_EQ(Get(process, "Spannung"), QStringLiteral("25.5"));
  // switched off, each entry computes its heat input from its own values
  Set(process, "WeldSpeed", "30");
  Set(process, "StromVer/Grund", "200");
  Set(process, "Spannung", "25");
  Set(process, "Pulsing", "2");
  EXPECT_EQ(Get(process, "HeatInputA/Calc"), QString());
  Set(doc.get(), "WDR/WDRDataA/UseWorkShopRecord", "0");
  EXPECT_EQ(Get(process, "HeatInputA/Calc"), QStringLiteral("0.800"));
}

// An ISO record's passes name their process by its number ("135"), not by
// the entry's identity: they aggregate into the first entry of that number
// as the passes of an ASME record do into the entry they link to, current,
// gas flow and heat input too. A pass of a number no entry has goes nowhere.
TEST_F(WPQRCalcTest, PassesNamingTheirProcessByNumberAggregateIntoItsFirstEntry) {
  const struct {
    const char* norm;
    bool byNumber;  // the passes hold "135", else the entry's identity
  } cases[] = {{"E", true}, {"A", false}, {"A", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.norm) + (c.byNumber ? " by number" : " by identity"));
    auto doc = NewWPQR(QString::fromLatin1(c.norm));
    CalculationsOff(doc.get());
    TQProcessData* other = AddProcess(doc.get(), QStringLiteral("141"));
    TQProcessData* process = AddProcess(doc.get(), QStringLiteral("135"));
    TQProcessData* second = AddProcess(doc.get(), QStringLiteral("135"));
    for (TQProcessData* entry : {other, second}) Set(entry, "Spannung", "99");
    for (const char* current : {"200", "190"}) {
      TQPass* pass = AddPass(doc.get(), process);
      if (c.byNumber) Set(pass, "WeldProcess", "135");
      Set(pass, "Grund", QString::fromLatin1(current));
      Set(pass, "SGasMenge", "16");
      Set(pass, "Spannung", "25");
      Set(pass, "WeldSpeed", "30");
      Set(pass, "HeatInput", "0.8");
    }
    Set(AddPass(doc.get(), nullptr), "WeldProcess", "111");  // no entry of that number
    Set(doc.get(), "WDR/WDRDataA/UseWorkShopRecord", "1");
    EXPECT_EQ(Get(process, "StromVer/Grund"), QStringLiteral("190 - 200"));
    EXPECT_EQ(Get(process, "SGas/Menge"), QStringLiteral("16"));
    EXPECT_EQ(Get(process, "Spannung"), QStringLiteral("25"));
    EXPECT_EQ(Get(process, "WeldSpeed"), QStringLiteral("30"));
    EXPECT_EQ(Get(process, "HeatInputA/Calc"), QStringLiteral("0.8"));
    EXPECT_EQ(Get(other, "Spannung"), QStringLiteral("99"));
    EXPECT_EQ(Get(second, "Spannung"), QStringLiteral("99"));
  }
}

TEST_F(WPQRCalcTest, AggregationNeedsAnEnabledWorkshopSwitch) {
  // a record whose switch has no catalogue entry is disabled
  TBaseData wdr(nullptr, QStringLiteral("WDR"));
  auto* head = new TBaseData(&wdr, QStringLiteral("WDRDataA"));
  auto* workshop = new TValueData(head, QStringLiteral("UseWorkShopRecord"));
  head->AddToValueList(workshop);
  workshop->SetSilent(QStringLiteral("1"));
  auto* processes = new TItemList(&wdr, QStringLiteral("QProcessDataList"));
  auto* passes = new TItemList(&wdr, QStringLiteral("QPassList"));
  auto* entry = new TBaseItem(nullptr, QStringLiteral("QProcessData"));
  processes->Add(entry);
  auto* pass = new TBaseItem(nullptr, QStringLiteral("QPass"));
  passes->Add(pass);
  for (const auto& [node, name, text] : {std::tuple{static_cast<TBaseData*>(entry), "GID", "g"},
                                         std::tuple{static_cast<TBaseData*>(entry), "Spannung", "99"},
                                         std::tuple{static_cast<TBaseData*>(pass), "WeldProcess", "g"},
                                         std::tuple{static_cast<TBaseData*>(pass), "Spannung", "24"}}) {
    auto* v = new TValueData(node, QString::fromLatin1(name));
    node->AddToValueList(v);
    v->SetSilent(QString::fromLatin1(text));
  }
  TQPass_to_QProcess::TransferData(&wdr);
  EXPECT_EQ(Get(entry, "Spannung"), QStringLiteral("99"));
  TQPass_to_QProcess::TransferData(nullptr);
  EXPECT_EQ(TQPass_to_QProcess::Rules().size(), 11u);
}

TEST_F(WPQRCalcTest, WorkOnEveryPassAggregatesTheRecordOnceAtTheEnd) {
  auto doc = NewWPQR();
  CalculationsOff(doc.get());
  TQProcessData* process = AddProcess(doc.get(), QStringLiteral("135"));
  for (const char* time : {"60", "30"}) {
    TQPass* pass = AddPass(doc.get(), process);
    Set(pass, "JointLength", "300");
    Set(pass, "Time", QString::fromLatin1(time));
  }
  Set(doc.get(), "WDR/WDRDataA/UseWorkShopRecord", "1");
  EXPECT_EQ(Get(process, "WeldSpeed"), QString());
  TWDRData* wdr = doc->GetWDR();
  {
    const TWDRAggregationHold hold(wdr->GetPassList());
    Set(wdr->GetSettings(), "wdrSetAutoCalcWeldSpeed", "1");
    EXPECT_EQ(Get(process, "WeldSpeed"), QString());  // held by the outer hold too
  }
  EXPECT_EQ(Get(process, "WeldSpeed"), QStringLiteral("30 - 60"));
}

TEST_F(WPQRCalcTest, ARuleWritesItsRangeAsTheRangeFormatsIt) {
  // whole numbers take a shorter way than the C library's "%g": every end
  // and option must read as the range's own text does, in a locale with a
  // decimal comma too
  const struct {
    double min, max;
  } ranges[] = {{100, 100},  {18, 27},     {0, 0},         {-0.0, 5},      {-3, 12},       {999999, 999999},
                {999999, 1e6}, {1e6, 2e6}, {12.5, 14},     {0.0001, 3},    {1e-5, 1e-5},   {-1e6, -999999},
                {123456, 123457}, {14, 14.0000000000001}};
  for (const char* locale : {"en_US", "de_DE"}) {
    morvtest::LocaleGuard guard{QString::fromLatin1(locale)};
    for (const auto& r : ranges) {
      for (const auto option : {TTransferMinMaxOption::mmMinMax, TTransferMinMaxOption::mmMinOnly,
                                TTransferMinMaxOption::mmMaxOnly}) {
        TTransferData rule({QStringLiteral("A")}, {QStringLiteral("B")}, TTransferDataOption::doAllPath, option);
        rule.MinMax.Min = r.min;
        rule.MinMax.Max = r.max;
        const QString expected = option == TTransferMinMaxOption::mmMinMax ? rule.MinMax.toString()
                                 : option == TTransferMinMaxOption::mmMinOnly
                                     ? TMorvCalcUtils::FormatFloat(rule.MinMax.FOutputFormat, r.min)
                                     : TMorvCalcUtils::FormatFloat(rule.MinMax.FOutputFormat, r.max);
        EXPECT_EQ(rule.Result(), expected) << locale << ' ' << r.min << ' ' << r.max << ' ' << static_cast<int>(option);
      }
    }
  }
  // an empty range writes nothing
  EXPECT_EQ(TTransferData({QStringLiteral("A")}, {QStringLiteral("B")}).Result(), QString());
}

TEST_F(WPQRCalcTest, ALoadedWorkshopRecordAggregatesAsAnEagerOneAndMakesOnlyWhatItChanges) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // the entries' values the aggregation writes: one of the entry itself
  // and one of a node below it
  const char* const targets[] = {"Spannung", "SGas/Menge", "VorTemp", "ZwiTemp"};
  const struct {
    const char* name;
    const char* stale;  // a target the file holds other than its passes give ("" none)
  } cases[] = {{"file as aggregated", ""}, {"voltage changed outside", "Spannung"},
               {"gas flow changed outside", "SGas/Menge"}};
  for (const auto& c : cases) {
    const QString file = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".wpqr"));
    {
      auto doc = NewWPQR();
      CalculationsOff(doc.get());
      TQProcessData* a = AddProcess(doc.get(), QStringLiteral("135"));
      TQProcessData* b = AddProcess(doc.get(), QStringLiteral("141"));
      const struct {
        TQProcessData* process;
        const char *voltage, *temp, *flow;
      } passes[] = {{a, "24", "80", "12"}, {b, "11", "60", "8-9"}, {a, "26-28", "120", "14"}};
      for (const auto& p : passes) {
        TQPass* pass = AddPass(doc.get(), p.process);
        Set(pass, "Spannung", QString::fromLatin1(p.voltage));
        Set(pass, "PreInterTemp", QString::fromLatin1(p.temp));
        Set(pass, "SGasMenge", QString::fromLatin1(p.flow));
      }
      Set(doc.get(), "WDR/WDRDataA/UseWorkShopRecord", "1");
      ASSERT_EQ(Get(a, "Spannung"), QStringLiteral("24 - 28"));
      ASSERT_EQ(Get(a, "SGas/Menge"), QStringLiteral("12 - 14"));
      // an entry's own change is not aggregated over until a pass changes
      if (*c.stale) Set(a, QString::fromLatin1(c.stale), "1");
      ASSERT_TRUE(TMorvIOXML::SaveToFile(doc.get(), file)) << c.name;
    }
    const auto load = [&file](bool AOnFirstUse) { return LoadWPQR(file, AOnFirstUse); };
    const auto lazy = load(true);
    const auto eager = load(false);
    const TItemList* lazyEntries = lazy->GetWDR()->GetDataListP();
    const TItemList* eagerEntries = eager->GetWDR()->GetDataListP();
    ASSERT_EQ(lazyEntries->GetCount(), 2) << c.name;
    ASSERT_EQ(eagerEntries->GetCount(), 2) << c.name;
    EXPECT_EQ(Get(eagerEntries->ItemData(0), "Spannung"), QStringLiteral("24 - 28")) << c.name;
    EXPECT_EQ(Get(eagerEntries->ItemData(0), "SGas/Menge"), QStringLiteral("12 - 14")) << c.name;
    for (int i = 0; i < 2; ++i) {
      const TBaseData* entry = lazyEntries->ItemData(i);
      // what the aggregation left as the file's text stays unmade; what it
      // changed is made (only a changed value is new to the file)
      for (const char* target : targets) {
        const QString path = QString::fromLatin1(target);
        const qsizetype slash = path.indexOf(u'/');
        const TBaseData* owner = slash < 0 ? entry : entry->DatabyName(path.left(slash));
        ASSERT_NE(owner, nullptr) << c.name << ' ' << target;
        const bool changed = i == 0 && path == QString::fromLatin1(c.stale);
        EXPECT_EQ(owner->UnmadeSlotOf(TNameTable::Intern(path.mid(slash + 1))) >= 0, !changed)
            << c.name << ' ' << i << ' ' << target;
      }
      for (const char* target : targets)
        EXPECT_EQ(Get(entry, QString::fromLatin1(target)), Get(eagerEntries->ItemData(i), QString::fromLatin1(target)))
            << c.name << ' ' << i << ' ' << target;
    }
    // written again, both are the same file
    const QString lazyFile = file + QStringLiteral(".lazy"), eagerFile = file + QStringLiteral(".eager");
    ASSERT_TRUE(TMorvIOXML::SaveToFile(lazy.get(), lazyFile));
    ASSERT_TRUE(TMorvIOXML::SaveToFile(eager.get(), eagerFile));
    QFile l(lazyFile), e(eagerFile);
    ASSERT_TRUE(l.open(QIODevice::ReadOnly) && e.open(QIODevice::ReadOnly));
    EXPECT_EQ(l.readAll(), e.readAll()) << c.name;
  }
}

TEST_F(WPQRCalcTest, ALoadedRecordReadsEveryFormOfPassTextAsTheEditsDid) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // one entry per text, its two passes holding it (the file's bytes, then a
  // text shared by both); "." becomes the locale's separator
  const char* const texts[] = {
      "",          "7",          "12.5",          "12-14",         "181 - 217",         "14 -12",
      "12 - 14 - 16", "x",       "ca. 20 A",      "1.2.3",         ".5",                "5.",
      "12-",       "-5",         "12 bis 14",     "12\u201314",    "123456789012345",   "1234567890123456",
      "0.000001",  "99999.5 - 0.25", "12 , 14",   " 12 - 14 ",     "12--14",            "1.5.-2",
      "14.5-12.25", "1234567.12345678", "1234567.123456789", "12-14-16",  "12-14.",            "0012.50"};
  for (const char* locale : {"en_US", "de_DE"}) {
    morvtest::LocaleGuard guard{QString::fromLatin1(locale)};
    const QChar sep = LocaleDecimalSeparator();
    const auto local = [sep](const char* AText) { return QString::fromUtf8(AText).replace(u'.', sep); };
    const QString file = dir.filePath(QString::fromLatin1(locale) + QStringLiteral(".forms.wpqr"));
    QStringList edited;  // each entry's voltage after the edits by hand
    {
      auto doc = NewWPQR();
      CalculationsOff(doc.get());
      std::vector<TQProcessData*> entries;
      for (size_t i = 0; i < std::size(texts); ++i) entries.push_back(AddProcess(doc.get(), QStringLiteral("135")));
      for (size_t i = 0; i < std::size(texts); ++i)
        for (int twice = 0; twice < 2; ++twice) Set(AddPass(doc.get(), entries[i]), "Spannung", local(texts[i]));
      // a pass whose process is no entry's takes part nowhere
      TQPass* stray = AddPass(doc.get(), entries[0]);
      Set(stray, "Spannung", local("1000"));
      Set(stray, "WeldProcess", "{00000000-0000-0000-0000-000000000000}");
      Set(doc.get(), "WDR/WDRDataA/UseWorkShopRecord", "1");
      for (TQProcessData* entry : entries) edited << Get(entry, "Spannung");
      ASSERT_TRUE(TMorvIOXML::SaveToFile(doc.get(), file)) << locale;
    }
    ASSERT_EQ(edited[3], QStringLiteral("12 - 14")) << locale;
    ASSERT_EQ(edited[2], local("12.5")) << locale;
    for (bool onFirstUse : {true, false}) {
      const auto doc = LoadWPQR(file, onFirstUse);
      const TItemList* entries = doc->GetWDR()->GetDataListP();
      ASSERT_EQ(entries->GetCount(), static_cast<int>(std::size(texts))) << locale;
      for (int i = 0; i < entries->GetCount(); ++i)
        EXPECT_EQ(Get(entries->ItemData(i), "Spannung"), edited[i])
            << locale << " \"" << texts[i] << "\" on first use " << onFirstUse;
    }
  }
}

TEST_F(WPQRCalcTest, ALoadedRecordAggregatesItsStoredTextsInEitherNumberFormat) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // texts kept as the file's bytes, as a text shared by several values,
  // with a fraction and as ranges; "." becomes the locale's separator
  const struct {
    const char *voltage, *current, *temp, *flow;
  } passes[] = {{"24.5", "180", "80", "12-14"}, {"24.5", "175.25", "120", "12-14"}, {"26 - 27.75", "190", "95", "13"}};
  const struct {
    const char* target;
    const char* text;
  } expected[] = {{"Spannung", "24.5 - 27.75"}, {"StromVer/Grund", "175.25 - 190"}, {"VorTemp", "80"},
                  {"ZwiTemp", "120"},           {"SGas/Menge", "12 - 14"}};
  for (const char* locale : {"en_US", "de_DE"}) {
    morvtest::LocaleGuard guard{QString::fromLatin1(locale)};
    const QChar sep = LocaleDecimalSeparator();
    const auto local = [sep](const char* AText) { return QString::fromLatin1(AText).replace(u'.', sep); };
    const QString file = dir.filePath(QString::fromLatin1(locale) + QStringLiteral(".wpqr"));
    {
      auto doc = NewWPQR();
      CalculationsOff(doc.get());
      TQProcessData* process = AddProcess(doc.get(), QStringLiteral("135"));
      for (const auto& p : passes) {
        TQPass* pass = AddPass(doc.get(), process);
        Set(pass, "Spannung", local(p.voltage));
        Set(pass, "Grund", local(p.current));
        Set(pass, "PreInterTemp", local(p.temp));
        Set(pass, "SGasMenge", local(p.flow));
      }
      Set(doc.get(), "WDR/WDRDataA/UseWorkShopRecord", "1");
      for (const auto& e : expected)
        ASSERT_EQ(Get(process, QString::fromLatin1(e.target)), local(e.text)) << locale << ' ' << e.target;
      // a value of the entry the file holds other than its passes give
      Set(process, "Spannung", local("1.5"));
      ASSERT_TRUE(TMorvIOXML::SaveToFile(doc.get(), file)) << locale;
    }
    const auto load = [&file](bool AOnFirstUse) { return LoadWPQR(file, AOnFirstUse); };
    const auto lazy = load(true);
    const auto eager = load(false);
    // what the load left as the file's text stays unmade, what it changed
    // is made
    const TBaseData* entry = lazy->GetWDR()->GetDataListP()->ItemData(0);
    for (const char* name : {"VorTemp", "ZwiTemp", "Spannung"})
      EXPECT_EQ(entry->UnmadeSlotOf(TNameTable::Intern(QString::fromLatin1(name))) >= 0, name != std::string("Spannung"))
          << locale << ' ' << name;
    for (const auto* doc : {lazy.get(), eager.get()}) {
      const TItemList* entries = doc->GetWDR()->GetDataListP();
      ASSERT_EQ(entries->GetCount(), 1) << locale;
      // the load aggregated the passes again: the entry's own voltage is gone
      for (const auto& e : expected)
        EXPECT_EQ(Get(entries->ItemData(0), QString::fromLatin1(e.target)), local(e.text)) << locale << ' ' << e.target;
    }
    const QString lazyFile = file + QStringLiteral(".lazy"), eagerFile = file + QStringLiteral(".eager");
    ASSERT_TRUE(TMorvIOXML::SaveToFile(lazy.get(), lazyFile));
    ASSERT_TRUE(TMorvIOXML::SaveToFile(eager.get(), eagerFile));
    QFile l(lazyFile), e(eagerFile);
    ASSERT_TRUE(l.open(QIODevice::ReadOnly) && e.open(QIODevice::ReadOnly));
    EXPECT_EQ(l.readAll(), e.readAll()) << locale;
  }
}
