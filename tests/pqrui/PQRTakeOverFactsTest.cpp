// An ASME WPS taken over into the PQR register by the PQR window's button:
// every field of the test data the take-over writes, with the WPS's fact
// and with a range or a limit of the WPS ("≥ 73", "max. 250", "10 - 20").
// The test data holds what the test piece was: a fact lands, a range or a
// limit never does. The PQR takes the WPS's code, which opens its P-No.
// and group No.
#include "PQRUiSupport.h"

#include "data/DocUtils.h"
#include "data/io/MorvIO.h"
#include "pqrui/editor/PQRScopeTreeA.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedures/WPSTestSupport.h"

namespace pqruitest {

using namespace morv;

namespace {

// A field of the take-over: its WPS path ("P:" below the first pass), the
// test data's value, the WPS's fact and what the test data records of it;
// Limit: nothing of the WPS's value lands, whatever it holds.
struct TPqrTakeOverField {
  const char* Source;
  const char* Target;
  const char* Fact;
  const char* Recorded;
  bool Limit = false;
  // the range of a field that holds no number (a list of positions)
  const char* Range = nullptr;
};

const TPqrTakeOverField kPqrTakeOverFields[] = {
    {"DataB/GW1/Thickness", "Thickness", "10.97", "10.97"},
    {"DataB/GW1/Diameter", "Diameter", "168.28", "168.28"},
    // the ASME WPS's thickness and pipe-diameter ranges
    {"DataB/Width", "Thickness", "12", "", true},
    {"DataB/DMesser", "Diameter", "73", "", true},
    {"DataB/Position", "Position", "PA", "PA", false, "PA, PF"},
    {"DataE/Temp", "HeatHoldTemp", "620", "620"},
    {"DataE/Time", "HeatHoldTime", "60", "60"},
};

const char* const kPqrRangesAndLimits[] = {"10 - 20", "\u2265 73", "max. 250", "min 10", "2.4/3.2"};

class PQRTakeOverFactsTest : public PQRPageTest {
 protected:
  // An ASME WPS of one GMAW pass of 180 A, 25 V and 30 cm/min, every field
  // of the table holding AText (its fact when AText is null), as the
  // focused row of the WPS list.
  void MakeASMEWPSRow(const char* AText) {
    std::unique_ptr<TWPSData> wps = wpstest::NewWPS();
    ASSERT_NE(wps, nullptr);
    const std::pair<const char*, const char*> values[] = {
        {"EA", "A"},          {"DataA/WPS", "A-1"},         {"DataB/GW1/Descr", "SA-106 Gr. B"},
        {"DataB/GW1/ASMEPNo", "1"}, {"DataB/GW1/ASMEGrNo", "1"}, {"DataB/GW1/ProductForm", "T"},
        {"DataB/Heating", "1"}};
    for (const auto& [path, text] : values) wps->ValueD(QString::fromLatin1(path))->SetValue(QString::fromLatin1(text));
    TLageElement* pass = wpstest::AddPass(wps.get(), QStringLiteral("GMAW"));
    ASSERT_NE(pass, nullptr);
    const std::pair<const char*, const char*> passValues[] = {
        {"Pulsing", "2"}, {"StromVer/Grund", "180"}, {"Spannung", "25"}, {"WeldSpeed", "30"}};
    for (const auto& [path, text] : passValues) pass->ValueD(QString::fromLatin1(path))->SetValue(QString::fromLatin1(text));
    for (const TPqrTakeOverField& f : kPqrTakeOverFields)
      wps->ValueD(QString::fromLatin1(f.Source))->SetValue(QString::fromUtf8(!AText ? f.Fact : f.Range ? f.Range : AText));
    const QString file = GetWPSFileNameOnly(QStringLiteral("A-1"), QString());
    wps->SaveToXML(TMorvIO::FullFileNameWPS(file));
    std::unique_ptr<TBaseData> rowNode = DataFactory().CreateDataB(QStringLiteral("WPSFileData"), false);
    TBaseData* row = rowNode.release();
    row->ValueD(QStringLiteral("FileName"))->SetValue(file);
    dynamic_cast<TBaseListBBase*>(Pool->WPSFiles())->Add(row);
    Pool->SetFocusedData(row);
  }
  // A new PQR taken over from the WPS with the window's button.
  TPQRData* TakenOver(const char* AText) {
    ResetRegister();
    TPQRData* pqr = AddPQR(QStringLiteral("T-1"));
    TffPQREditDlg* win = Page->CreatePQRWin(pqr);
    MakeASMEWPSRow(AText);
    Dialogs->QueueBoxAnswer(mrYes);
    Click(win->fo_PQRHeader->btnWPS);
    return pqr;
  }
  static TPQRScope* TestData(TPQRData* APQR) { return APQR->GetScopeList()->GetItems(0); }
};

}  // namespace

// The facts of the WPS land in the test data, the ranges of the ASME WPS
// don't; the code opens the base metals' P-No. and group No.
TEST_F(PQRTakeOverFactsTest, AFactLandsInTheTestDataAndTheCodeOpensThePNo) {
  WriteFixture();
  MakePage();
  TPQRData* pqr = TakenOver(nullptr);
  TPQRScope* test = TestData(pqr);
  for (const TPqrTakeOverField& f : kPqrTakeOverFields) {
    SCOPED_TRACE(std::string(f.Source) + " -> " + f.Target);
    // a limit's field holds the fact of another source of the table, or nothing
    if (!f.Limit) EXPECT_EQ(Val(test, f.Target), QString::fromLatin1(f.Recorded));
    else EXPECT_NE(Val(test, f.Target), QString::fromLatin1(f.Fact));
  }
  EXPECT_EQ(Val(pqr, "ProofNorm"), QStringLiteral("ASME IX"));
  EXPECT_EQ(Val(test, "PlateOrTube"), QStringLiteral("T"));
  EXPECT_EQ(Val(test, "GW1PNo"), QStringLiteral("1"));
  EXPECT_EQ(Val(test, "GW1GrNo"), QStringLiteral("1"));
  // the P-No. shows in the window's test data column
  TffPQRScopeTreeA* tree = Page->CreatePQRWin(pqr)->fo_ScopeTreeA;
  QApplication::processEvents();
  bool shown = false;
  for (PVirtualNode n = tree->Tree->GetFirst(); n; n = tree->Tree->GetNext(n))
    if (tree->GetDataName(n) == u"GW1PNo") shown = tree->GetCellText(n, 1, false, false) == u"1";
  EXPECT_TRUE(shown);
}

// Every range and limit of the table: none lands in the test data.
TEST_F(PQRTakeOverFactsTest, ARangeOrALimitNeverLandsInTheTestData) {
  WriteFixture();
  MakePage();
  for (const char* range : kPqrRangesAndLimits) {
    TPQRData* pqr = TakenOver(range);
    TPQRScope* test = TestData(pqr);
    for (const TPqrTakeOverField& f : kPqrTakeOverFields) {
      SCOPED_TRACE(std::string(range) + ": " + f.Source + " -> " + f.Target);
      EXPECT_EQ(Val(test, f.Target), QString());
    }
    for (TBaseData* value : test->ValueList())
      if (const TValueData* v = value->AsValue()) {
        EXPECT_NE(v->GetS(), QString::fromUtf8(range)) << range << " " << v->GetDataName().toStdString();
        EXPECT_NE(v->GetS(), QStringLiteral("PA, PF")) << v->GetDataName().toStdString();
      }
    Page->RemovePQRWin(pqr);
    QApplication::processEvents();
  }
}

}  // namespace pqruitest
