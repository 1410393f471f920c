// The ASME Section IX / AWS D1.1 WPS printout ("ffWPSPrintASME"): the field
// maps, the pass tables four passes wide, the rows a table keeps, the gas and
// deposit rows, the heat-treatment alternatives, the remark, the base-metal
// switches, the norm's own parts, and what happens without passes, with a
// template that lacks a bookmark, a WPS whose load failed and a failing step.
#include <QRegularExpression>

#include "WPSPrintASMETestSupport.h"
#include "data/Hooks.h"
#include "framework/Environment.h"
#include "data/catalogue/MatrixUtils.h"
#include "framework/Environment.h"
#include "print/document/MergeFields.h"

using namespace morv;
using wpsprinttest::TPassSpec;

namespace {

class WPSPrintASMETest : public wpsprinttest::WPSPrintASMEFixture {
 protected:
  // The caption of a catalogue text as the printout writes it (English, ASME).
  static QString Cap(const char* AId) {
    return Lingua().PrintCaptionTexte(QStringLiteral("New"), QString::fromLatin1(AId), {}, QStringLiteral("A")).Text1;
  }
  // The rows of the pass tables whose first cell is ACaption, table by table.
  std::vector<QStringList> RowsCaptioned(const QString& ACaption) const {
    std::vector<QStringList> found;
    for (TParagraph c = form->WPR().Body().first_child(); c; c = c.next_sibling())
      if (mwpIsTable(c))
        for (const QStringList& row : Cells(c))
          if (!row.isEmpty() && row.front() == ACaption) found.push_back(row);
    return found;
  }
  TLageElement* PassOf(TWPSData* AWPS, int AIndex) { return AWPS->GetDataC()->GetLagen()->GetItems(AIndex); }
};

TEST_F(WPSPrintASMETest, FieldMapsListTheirRowsInPrintOrder) {
  const struct {
    TPrintListKind Kind;
    int Count;
    const char* First;
    const char* Last;
  } cases[] = {{pltFiller, 20, "PassFillerSFA", "PassFillerRemark"}, {pltWeldData, 33, "PassName", "PassRemark2"}};
  for (const auto& c : cases) {
    TPrintList list;
    list.Init(c.Kind);
    ASSERT_EQ(list.Count(), c.Count);
    EXPECT_EQ(list.Items(0).FieldName, QString::fromLatin1(c.First));
    EXPECT_EQ(list.Items(c.Count - 1).FieldName, QString::fromLatin1(c.Last));
    // every row names a value of the pass catalogue and has a caption in both languages for both norms
    TMatrixItem* pass = TMatrixUtils::GetMatrixFromName(QStringLiteral("WPSLage"));
    for (int i = 0; i < list.Count(); ++i) {
      const TPrintItem& item = list.Items(i);
      SCOPED_TRACE(item.FieldName.toStdString());
      TMatrixItem* entry = TMatrixUtils::GetMatrixItemFromDataPath(item.DataName, pass);
      ASSERT_NE(entry, nullptr);
      for (const char* lang : {"en", "de"})
        for (const char* norm : {"A", "W"}) {
          Lingua().SetPrintLangID1(QString::fromLatin1(lang));
          const QString caption = DataHooks().MatrixTexts->PrintTextN(entry, QString::fromLatin1(norm), nullptr, {}).Text1;
          EXPECT_FALSE(caption.isEmpty() || caption.startsWith(QLatin1String("wps"))) << lang << norm;
        }
    }
  }
  TPrintList list;
  list.Init(pltWeldData);
  EXPECT_EQ(list.Items(3).FieldName, QStringLiteral("PassWeldProgressionGroove#"));
  EXPECT_EQ(list.Items(3).DataName, QStringLiteral("WeldProgrGroove"));
}

TEST_F(WPSPrintASMETest, FivePassesGiveTwoTablesInEachPassBlock) {
  auto wps = MakeASME(5);
  Print(wps.get());
  for (const char* caption : {"SFA specification", "Voltage"}) {
    SCOPED_TRACE(caption);
    const std::vector<QStringList> rows = RowsCaptioned(QString::fromLatin1(caption));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].size(), 5);
    EXPECT_FALSE(rows[0][4].isEmpty());
    // pass 5 alone in the second table, three empty columns
    EXPECT_FALSE(rows[1][1].isEmpty());
    EXPECT_EQ(rows[1].mid(2), QStringList({"", "", ""}));
  }
  std::vector<QStringList> heads;
  for (const QStringList& row : RowsCaptioned(QStringLiteral("Pass")))
    if (row.size() == 5) heads.push_back(row);
  ASSERT_EQ(heads.size(), 4u);  // two filler and two weld-data tables
  EXPECT_EQ(heads[0], QStringList({"Pass", "A) GTAW", "B) GTAW", "C) GTAW", "D) GTAW"}));
  EXPECT_EQ(heads[1], QStringList({"Pass", "E) GTAW", "", "", ""}));
  EXPECT_EQ(RowsCaptioned(QStringLiteral("Voltage"))[1][1], QStringLiteral("15 V"));
  // one deposit row per pass
  EXPECT_EQ(FormTablesWith(QStringLiteral("Groove")).size(), 1u);
  EXPECT_EQ(Cells(FormTablesWith(QStringLiteral("Groove")).front()).size(), 6u);
}

TEST_F(WPSPrintASMETest, ARowPrintsWhenOneOfItsTablesPassesHoldsItEnabled) {
  const QString tube = Cap("wpsF_TubeDist_A");
  const QString cup = Cap("wpsF_Duese_A");
  const QString remark = Cap("wpsF_Remark1");
  const struct {
    const char* Name;
    std::vector<const char*> Processes;
    int Remark;  // pass with a remark; -1 none
    std::vector<int> TubeRows, CupRows, RemarkRows;  // rows per table
  } cases[] = {
      {"GTAW only", {"GTAW", "GTAW"}, -1, {}, {1}, {}},
      {"GMAW only", {"GMAW", "GMAW"}, -1, {1}, {}, {}},
      {"both in one table", {"GTAW", "GMAW"}, 1, {1}, {1}, {1}},
      {"remark in the fifth pass", {"GTAW", "GTAW", "GTAW", "GTAW", "GTAW"}, 4, {}, {1, 1}, {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TPassSpec> specs;
    for (const char* p : c.Processes) specs.push_back({p, "20"});
    auto wps = MakeWPS(specs);
    Set(wps.get(), "EA", QStringLiteral("A"));
    if (c.Remark >= 0) Set(PassOf(wps.get(), c.Remark), "Remark1", QStringLiteral("Grind root"));
    Print(wps.get());
    const auto count = [this](const QString& ACaption) { return RowsCaptioned(ACaption).size(); };
    size_t tubes = 0, cups = 0, remarks = 0;
    for (int n : c.TubeRows) tubes += n;
    for (int n : c.CupRows) cups += n;
    for (int n : c.RemarkRows) remarks += n;
    EXPECT_EQ(count(tube), tubes);
    EXPECT_EQ(count(cup), cups);
    EXPECT_EQ(count(remark), remarks);
  }
  // a value disabled for one pass prints the disabled sign in its column
  auto wps = MakeWPS({{"GTAW", "12"}, {"GMAW", "24"}});
  Set(wps.get(), "EA", QStringLiteral("A"));
  Print(wps.get());
  ASSERT_EQ(RowsCaptioned(tube).size(), 1u);
  EXPECT_EQ(RowsCaptioned(tube)[0][1], QStringLiteral("\u2666"));
  EXPECT_EQ(RowsCaptioned(cup)[0][2], QStringLiteral("\u2666"));
  EXPECT_EQ(RowsCaptioned(cup)[0][3], QString());  // no pass: no sign
}

TEST_F(WPSPrintASMETest, GasRowsPerPassAndGas) {
  const QString shielding = QStringLiteral("Shielding gas"), backing = QStringLiteral("Backing gas");
  const QString trailing = QStringLiteral("Trailing gas");
  const struct {
    const char* Name;
    const char* Process;
    std::vector<const char*> Disabled;  // gases the screens found disabled
    bool Used;                          // shielding gas "YN"
    QStringList Kinds;
    const char* Mixture;
    std::vector<const char*> Filled = {"FGas", "TGas"};  // gases given a mixture
  } cases[] = {
      {"GTAW", "GTAW", {}, true, {shielding, backing, trailing}, "Argon"},
      {"a forming gas is a second row", "GTAW", {"TGas"}, true, {shielding, backing}, "Argon"},
      {"shielding gas only", "GTAW", {"TGas", "FGas"}, true, {shielding}, "Argon"},
      {"a gas not used says so", "GTAW", {"TGas", "FGas"}, false, {shielding}, "No"},
      {"SMAW", "SMAW", {}, true, {backing}, ""},
      // a backing or trailing gas without a value is no part of the WPS
      {"gases without a value", "GTAW", {}, true, {shielding}, "Argon", {}},
      {"a trailing gas only with a value", "GTAW", {}, true, {shielding, trailing}, "Argon", {"TGas"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto wps = MakeASME(1, "A", c.Process);
    TLageElement* pass = PassOf(wps.get(), 0);
    for (const char* gas : c.Disabled) pass->DataD(QLatin1String(gas))->GUIStates().SetStates(TGUIState::gsVisible);
    for (const char* gas : c.Filled) Set(pass, QLatin1String(gas) + QStringLiteral("/Descr"), QStringLiteral("Argon 4.6"));
    Set(pass, "SGas/YN", c.Used ? QStringLiteral("1") : QStringLiteral("0"));
    Print(wps.get());
    const std::vector<TParagraph> tables = FormTablesWith(QStringLiteral("Gas / mixture"));
    ASSERT_EQ(tables.size(), 1u);
    const std::vector<QStringList> rows = Cells(tables.front());
    QStringList kinds;
    for (size_t i = 1; i < rows.size(); ++i) kinds << rows[i][1];
    EXPECT_EQ(kinds, c.Kinds);
    if (kinds.first() == shielding) EXPECT_EQ(rows[1][2], QString::fromLatin1(c.Mixture));
  }
}

TEST_F(WPSPrintASMETest, HeatTreatmentOrNone) {
  for (const bool heating : {false, true}) {
    SCOPED_TRACE(heating);
    auto wps = MakeASME(1);
    Set(wps.get(), "DataB/Heating", heating ? QStringLiteral("1") : QStringLiteral("0"));
    Set(wps.get(), "DataE/Temp", QStringLiteral("620"));
    Print(wps.get());
    EXPECT_EQ(FormTablesWith(QStringLiteral("None")).size(), heating ? 0u : 1u);
    EXPECT_EQ(FormBody().contains(QStringLiteral("620")), heating);
  }
}

TEST_F(WPSPrintASMETest, AnEmptyRemarkTakesItsTable) {
  for (const char* remark : {"", "Clean to bright metal"}) {
    SCOPED_TRACE(remark);
    auto wps = MakeASME(1);
    Set(wps.get(), "DataA/Remark", QString::fromLatin1(remark));
    Print(wps.get());
    EXPECT_EQ(FormBody().contains(QStringLiteral("Remarks")), *remark != 0);
    EXPECT_EQ(FormTablesWith(QStringLiteral("Clean to bright")).size(), *remark ? 1u : 0u);
  }
}

TEST_F(WPSPrintASMETest, WithoutPassesNoPassPartsNorTheirHeadings) {
  auto wps = MakeASME(0);
  Print(wps.get());
  const QString body = FormBody();
  for (const char* gone : {"QW-404", "QW-408", "QW-409", "QW-410", "Deposited weld metal", "SFA specification", "Gas / mixture"})
    EXPECT_FALSE(body.contains(QString::fromLatin1(gone))) << gone;
  for (const char* stays : {"QW-403", "P-No.", "QW-406", "QW-407"}) EXPECT_TRUE(body.contains(QString::fromLatin1(stays))) << stays;
}

TEST_F(WPSPrintASMETest, SwitchesChooseTheBaseMetalIdentifiers) {
  const struct {
    const char* Switch;
    const char* Value;  // printed only while the switch is on
  } cases[] = {{"PINo", "Group No."}, {"AWSMatNo", "AWS group"}, {"UNSNo", "K02700"}};
  auto wps = MakeASME(1);
  TXSettingsBase* asme = XSetter->N(QStringLiteral("PrintWPS"))->N(QStringLiteral("ASME"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Switch);
    asme->Value(QString::fromLatin1(c.Switch), true)->SetB(false);
    Print(wps.get());
    EXPECT_FALSE(FormBody().contains(QString::fromLatin1(c.Value)));
    for (const auto& other : cases)
      if (&other != &c) EXPECT_TRUE(FormBody().contains(QString::fromLatin1(other.Value))) << other.Switch;
    asme->Value(QString::fromLatin1(c.Switch), true)->SetB(true);
  }
  // the ISO material number and group are no part of these forms, whatever their switch says
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    for (const char* iso : {"MatNo", "ISOGroup"}) asme->Value(QString::fromLatin1(iso), true)->SetB(on);
    Print(wps.get());
    for (const char* value : {"1.0481", "ISO/TR 15608"}) EXPECT_FALSE(FormBody().contains(QString::fromLatin1(value))) << value;
  }
}

TEST_F(WPSPrintASMETest, EachNormPrintsItsOwnParts) {
  const struct {
    const char* Norm;
    const char* Code;
    std::vector<const char*> Shown, Hidden;
  } cases[] = {
      {"A", "ASME Section IX", {"QW-402 Joints", "QW-403 Base metals"}, {"D1.1", "Joint design used", "Prequalified"}},
      {"W", "AWS", {"Joint design used", "Base metals", "Prequalified", "Qualified by testing"}, {"QW-402", "ASME Section IX"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Norm);
    auto wps = MakeASME(1, c.Norm);
    Print(wps.get());
    const QString header = Words(form->WPR().Header());
    EXPECT_TRUE(header.contains(QString::fromLatin1(c.Code))) << header.toStdString();
    const QString all = header + u' ' + FormBody();
    for (const char* t : c.Shown) EXPECT_TRUE(all.contains(QString::fromLatin1(t))) << t;
    for (const char* t : c.Hidden) EXPECT_FALSE(all.contains(QString::fromLatin1(t))) << t;
  }
  // an AWS WPS with its supporting PQR is qualified by testing
  auto wps = MakeASME(1, "W");
  Print(wps.get());
  EXPECT_TRUE(FormBody().contains(QStringLiteral("\u2610 Prequalified \u2612 Qualified by testing"))) << FormBody().toStdString();
}

TEST_F(WPSPrintASMETest, PassValuesAreNeverAnsweredFromAnotherPass) {
  auto wps = MakeWPS({{"SMAW", "22", "110", "E7018", ""}, {"GTAW", "12"}});
  Set(wps.get(), "EA", QStringLiteral("A"));
  Set(PassOf(wps.get(), 1), "SZW/tLimits", QStringLiteral("3-12 mm"));
  Set(PassOf(wps.get(), 1), "DrahtSpeed", QStringLiteral("8"));
  Set(PassOf(wps.get(), 0), "SZW/SFA", QString());
  Set(PassOf(wps.get(), 1), "SZW/SFA", QStringLiteral("5.18"));
  Print(wps.get());
  // deposit rows: each pass's own value
  const std::vector<QStringList> deposit = Cells(FormTablesWith(QStringLiteral("Groove")).front());
  EXPECT_EQ(deposit[1], QStringList({"A", "SMAW", "", ""}));
  EXPECT_EQ(deposit[2].mid(0, 3), QStringList({"B", "GTAW", "3-12 mm"}));
  // pass tables: a value the first pass lacks or has disabled is not the second's
  EXPECT_EQ(RowsCaptioned(QStringLiteral("SFA specification"))[0].mid(1, 2), QStringList({"", "5.18"}));
  const std::vector<QStringList> wire = RowsCaptioned(Cap("wpsF_DrahtSpeed"));
  ASSERT_EQ(wire.size(), 1u);
  EXPECT_EQ(wire[0][1], QStringLiteral("\u2666"));
  EXPECT_TRUE(wire[0][2].startsWith(QStringLiteral("8"))) << wire[0][2].toStdString();
  // gas rows: the SMAW pass has no shielding gas, the GTAW pass's is not lent to it
  const std::vector<QStringList> gas = Cells(FormTablesWith(QStringLiteral("Gas / mixture")).front());
  for (const QStringList& row : gas)
    if (row.front() == u"A") EXPECT_NE(row[2], QStringLiteral("Argon")) << row.join('|').toStdString();
  // no field is left renamed for a step
  for (TPrintPart part : {TPrintPart::Header, TPrintPart::Body, TPrintPart::Footer})
    for (const TParagraph& f : MergeFieldsIn(form->WPR().Part(part)))
      EXPECT_FALSE(FieldName(f).startsWith(QLatin1String("temp"))) << FieldName(f).toStdString();
}

TEST_F(WPSPrintASMETest, ATemplateWithoutABookmarkSkipsItsStep) {
  auto wps = MakeASME(3);
  TffWPSPrintASME printout;
  printout.SetData(wps.get());
  const QByteArray body =
      "<html><body><table><tr><td><p>$TxPassParameter$</p></td><td><p>$VaPassParameter$</p></td></tr>"
      "<tr><td><p>$VaPassSign$</p></td></tr></table><p>tail</p></body></html>";
  printout.WPR().LoadPart(TPrintPart::Body, body, QStringLiteral("own"));
  ConvertMergeTokens(printout.WPR());
  const QString before = Words(printout.WPR().Body());
  printout.Fill_Pics();
  printout.Fill_Filler1();
  printout.Fill_Lage3(lkFiller2);
  printout.Fill_Lage3(lkLage);
  printout.Fill_Gas2();
  printout.PreparePostTreating();
  printout.Fill_PWHT();
  printout.CleanUp();
  EXPECT_EQ(Words(printout.WPR().Body()), before);
  EXPECT_EQ(MergeFieldsIn(printout.WPR().Body()).size(), 3u);
  printout.SetData(nullptr);
}

// A printout whose gas step fails.
class TFailingASMEPrint : public TffWPSPrintASME {
 protected:
  std::vector<TWPSPrintListStep> FillSteps() override {
    std::vector<TWPSPrintListStep> steps = TffWPSPrintASME::FillSteps();
    for (TWPSPrintListStep& s : steps)
      if (s.Name == u"Fill_Gas2") s.Run = [] { throw std::runtime_error("no gas table"); };
    return steps;
  }
};

TEST_F(WPSPrintASMETest, WhatCantBePrintedOpensNoPreviewAndSaysWhy) {
  auto wps = MakeASME(2);
  {
    TFailingASMEPrint printout;
    printout.SetData(wps.get());
    try {
      printout.Prepare();
      ADD_FAILURE() << "no error";
    } catch (const EPrintError& e) {
      EXPECT_TRUE(e.Message().contains(QStringLiteral("Fill_Gas2"))) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(QStringLiteral("no gas table"))) << e.Message().toStdString();
    }
    EXPECT_EQ(printout.Pages().PageCount(), 0);
    printout.SetData(nullptr);
  }
  wps->SetFailedLoad(QStringLiteral("/plans/W-101_B.xml"), true);
  TffWPSPrintASME printout;
  printout.SetData(wps.get());
  EXPECT_THROW(printout.Prepare(), EPrintError);
  EXPECT_EQ(printout.Pages().PageCount(), 0);
  printout.SetData(nullptr);
}

TEST_F(WPSPrintASMETest, IsFiledUnderItsNameWithTheASMELanguages) {
  registerWPSPrintASME();
  EXPECT_TRUE(EnvObjects().Contains(QStringLiteral("ffWPSPrintASME")));
  TffWPSPrintASME printout;
  EXPECT_EQ(printout.LinguaPrintType(), lpASME);
  EXPECT_EQ(printout.XS_Names.BODY_FILE, QStringLiteral("WPS_ASME.html"));
  auto wps = MakeASME(1);
  Print(wps.get());
  EXPECT_TRUE(form->Pagination());
  EXPECT_EQ(form->Title(), QStringLiteral("W-101_B"));
  // without pagination the page number goes from the header
  XSetter->N(QStringLiteral("PrintWPS"))->Value(QStringLiteral("Pagination"), true)->SetB(false);
  Print(wps.get());
  EXPECT_FALSE(Words(form->WPR().Header()).contains(QStringLiteral("Page")));
}

}  // namespace
