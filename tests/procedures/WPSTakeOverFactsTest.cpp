// A WPS taken over into the record of an ASME or AWS test piece: every field
// the take-over writes, with the WPS's fact (a base metal's own thickness,
// one current) and with a range or a limit of the WPS ("10 - 20", "≥ 73",
// "max. 250", a list of sizes). A fact lands in the record's field for it;
// a range or a limit never lands in a field that records what was welded,
// and the WPS's least preheat and most interpass never do, whatever number
// they hold. The head takes the WPS's code and manufacturer.

#include <gtest/gtest.h>

#include <QSet>
#include <functional>

#include "WPQRTestSupport.h"
#include "WPSTestSupport.h"
#include "procedures/WPS2WPQR.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"

using namespace morv;
using namespace wpqrtest;

namespace {

// A field of the take-over. Paths starting "P:" lie below the WPS's first
// pass and the record's first process; the others below the WPS and the
// record's weld data record. Limit: the WPS's value is a limit whatever it
// holds, nothing of it lands in the target. Recorded: what the target holds
// for the fact (the fact itself when none).
struct TTakeOverField {
  const char* Source;
  const char* Target;
  const char* Fact;
  bool Limit = false;
  const char* Recorded = nullptr;
  // the range of a field that holds no number (a list of positions)
  const char* Range = nullptr;
};

const TTakeOverField kTakeOverFields[] = {
    // the base metals with their own measures
    {"DataB/GW1/Thickness", "WDRDataA/GW1/MatThickness", "10.97"},
    {"DataB/GW1/Diameter", "WDRDataA/GW1/MatDiameter", "168.28"},
    {"DataB/GW2/Thickness", "WDRDataA/GW2/MatThickness", "12.7"},
    {"DataB/GW2/Diameter", "WDRDataA/GW2/MatDiameter", "219.1"},
    {"DataB/GW1/Thickness", "WDRDataA/MatThickness", "10.97"},
    {"DataB/GW1/Diameter", "WDRDataA/MatDiameter", "168.28"},
    // the WPS's thickness and pipe-diameter ranges are no measure of the piece
    {"DataB/Width", "WDRDataA/Width", "12", true},
    {"DataB/DMesser", "WDRDataA/DMesser", "73", true},
    // least preheat, most interpass, preheat maintenance: limits
    {"DataB/VorTemp", "WDRDataA/VorTemp", "10", true},
    {"DataB/ZwiTemp", "WDRDataA/ZwiTemp", "250", true},
    {"DataB/HoldTemp", "WDRDataA/HoldTemp", "100", true},
    {"DataB/VorTemp", "P:VorTemp", "10", true},
    {"DataB/ZwiTemp", "P:ZwiTemp", "250", true},
    {"DataB/HoldTemp", "P:HoldTemp", "100", true},
    // one position is the piece's, several are the WPS's
    {"DataB/Position", "WDRDataA/Position", "PA", false, nullptr, "PA, PF"},
    {"DataB/Position", "P:Position", "PA", false, nullptr, "PA, PF"},
    // the nominal values of a pass
    {"P:StromVer/Grund", "P:StromVer/Grund", "160"},
    {"P:Spannung", "P:Spannung", "12.5"},
    {"P:WeldSpeed", "P:WeldSpeed", "10"},
    {"P:DrahtSpeed", "P:DrahtSpeed", "8"},
    {"P:SGas/Menge", "P:SGas/Menge", "12"},
    {"P:StromVer/Impuls", "P:StromVer/Impuls", "220"},
    {"P:SZW/DMesser", "P:SZW/DMesser", "2.4"},
    {"P:SZW/Size", "P:SZW/Size", "3.2"},
    {"P:Tungsten/Diameter", "P:Tungsten/Diameter", "2.4"},
    {"P:TubeDist", "P:TubeDist", "15"},
    {"P:ERT/Temp", "P:SZW/Rebaking/Temp", "350"},
    {"P:ERT/Time", "P:SZW/Rebaking/Time", "120"},
    // heat treatment and hydrogen release
    {"DataE/Temp", "PWHT/HTHoldTemp", "620"},
    {"DataE/Time", "PWHT/HTHoldTime", "60"},
    {"DataE/HeatRate", "PWHT/HTHeatRate", "100"},
    {"DataE/CoolRate", "PWHT/HTCoolRate", "80"},
    {"DataB/Soaking/Temp", "Soaking/Temp", "250"},
    {"DataB/Soaking/Time", "Soaking/Time", "120"},
};

// Ranges, lists and limits as a WPS states them, for every field.
const char* const kRangesAndLimits[] = {"10 - 20", "\u2265 73", "max. 250", "min 10", "2.4/3.2", "100 max", "< 12"};

class WPSTakeOverFactsTest : public WPQRTest {
 protected:
  // An ASME WPS of one GTAW pass, every field of the table holding AText
  // (the field's fact when AText is null), taken over into a record of the
  // norm ANorm.
  std::unique_ptr<TWPQRData> TakenOver(const char* ANorm, const char* AText) {
    auto wps = wpstest::NewWPS();
    EXPECT_NE(wps, nullptr);
    if (!wps) return nullptr;
    Set(wps.get(), "EA", QString::fromLatin1(ANorm));
    TLageElement* pass = wpstest::AddPass(wps.get(), QStringLiteral("141"));
    for (const TTakeOverField& f : kTakeOverFields) {
      const QString source = QString::fromUtf8(f.Source);
      const QString text = QString::fromUtf8(!AText ? f.Fact : f.Range ? f.Range : AText);
      if (source.startsWith(QStringLiteral("P:")))
        Set(pass, source.mid(2), text);
      else
        Set(wps.get(), source, text);
    }
    Set(wps.get(), "DataB/Heating", "1");
    Set(wps.get(), "DataB/Soaking/YN", "1");
    auto doc = NewWPQR(QString::fromLatin1(ANorm));
    TTransfer_WPS_To_WPQR::TransferFrom(wps.get(), doc.get());
    return doc;
  }
  static const TBaseData* TargetRoot(TWPQRData* ADoc, const QString& APath) {
    if (!APath.startsWith(QStringLiteral("P:"))) return ADoc->GetWDR();
    TItemList* processes = ADoc->GetWDR()->GetDataListP();
    return processes && processes->Count() > 0 ? processes->ItemData(0) : nullptr;
  }
  static QString Target(TWPQRData* ADoc, const TTakeOverField& AField) {
    QString path = QString::fromUtf8(AField.Target);
    const TBaseData* root = TargetRoot(ADoc, path);
    if (path.startsWith(QStringLiteral("P:"))) path = path.mid(2);
    return Get(root, path);
  }
};

// The names from the document down to ANode.
std::string PathOf(const TBaseData* ANode) {
  QStringList names;
  for (const TBaseData* n = ANode; n; n = n->ParentData()) names.prepend(n->GetDataName());
  return names.join(u'/').toStdString();
}

}  // namespace

// The table with the facts: each lands where the record keeps it, a limit
// nowhere.
TEST_F(WPSTakeOverFactsTest, AFactLandsInItsRecordedField) {
  for (const char* norm : {"A", "W"}) {
    auto doc = TakenOver(norm, nullptr);
    ASSERT_NE(doc, nullptr);
    for (const TTakeOverField& f : kTakeOverFields) {
      SCOPED_TRACE(std::string(norm) + " " + f.Source + " -> " + f.Target);
      const QString expected = f.Limit ? QString() : QString::fromUtf8(f.Recorded ? f.Recorded : f.Fact);
      EXPECT_EQ(Target(doc.get(), f), expected);
    }
  }
}

// The table with every range and limit: none lands in a field of the
// table, nor in any other value of the record.
TEST_F(WPSTakeOverFactsTest, ARangeOrALimitNeverLandsInARecordedField) {
  for (const char* norm : {"A", "W"})
    for (const char* range : kRangesAndLimits) {
      auto doc = TakenOver(norm, range);
      ASSERT_NE(doc, nullptr);
      for (const TTakeOverField& f : kTakeOverFields) {
        SCOPED_TRACE(std::string(norm) + " " + range + ": " + f.Source + " -> " + f.Target);
        EXPECT_EQ(Target(doc.get(), f), QString());
      }
      // every value of the record but its embedded WPS
      const QString text = QString::fromUtf8(range);
      std::function<void(const TBaseData*)> walk = [&](const TBaseData* ANode) {
        for (const TBaseData* child : ANode->ChildDatas()) {
          if (child->GetDataName() == u"WPSData") continue;
          if (const TValueData* v = child->AsValue())
            EXPECT_NE(v->GetS(), text) << norm << " " << PathOf(v);
          else
            walk(child);
        }
      };
      walk(doc.get());
    }
}

// The head of the record names the code of the WPS and its manufacturer,
// in the record and its weld data record; what the user set stays.
TEST_F(WPSTakeOverFactsTest, TheHeadTakesTheCodeAndTheCompany) {
  const struct {
    const char* Norm;
    const char* WPSCode;
    const char* Before;
    const char* Code;
  } cases[] = {
      {"A", "", "", "ASME IX"},
      {"A", "ASME IX / B31.3", "", "ASME IX / B31.3"},
      {"A", "ASME BPVC Section IX", "ASME IX / VIII-1", "ASME IX / VIII-1"},
      {"W", "AWS D1.1/D1.1M:2020", "", "AWS D1.1"},
      {"W", "", "", ""},
      {"E", "ISO 15609-1", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Norm) + " " + c.WPSCode + " / " + c.Before);
    auto wps = wpstest::NewWPS();
    Set(wps.get(), "EA", QString::fromLatin1(c.Norm));
    Set(wps.get(), "DataA/Norm", QString::fromLatin1(c.WPSCode));
    Set(wps.get(), "DataA/Manuf", "Acme Welding Ltd");
    auto doc = NewWPQR(QString::fromLatin1(c.Norm));
    Set(doc.get(), "DataA/ProofNorm", QString::fromLatin1(c.Before));
    TTransfer_WPS_To_WPQR::TransferFrom(wps.get(), doc.get());
    EXPECT_EQ(Get(doc.get(), "DataA/ProofNorm"), QString::fromLatin1(c.Code));
    EXPECT_EQ(Get(doc.get(), "DataA/ManufA/Company"), "Acme Welding Ltd");
    if (QLatin1String(c.Norm) != QLatin1String("E"))
      EXPECT_EQ(Get(doc->GetWDR(), "WDRDataA/ProofNorm"), QString::fromLatin1(c.Code));
  }
}
