// The weld test record and the test results of the whole-WPQR printout,
// read from the prepared document: the ISO lists and process columns, the
// ASME zones per group of four processes and the gases per process, the
// tables of the tests with their runs and element columns, and where the
// template blocks are read from.
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "../../tools/wpqrprintshots/WPQRSample.h"
#include "WPQRPrintTestSupport.h"
#include "data/io/IOXML.h"
#include "procedures/WPQRUtils.h"
#include "support/TestSupport.h"
#include "procedureui/wpqrprint/WPQRPrintTests.h"

using namespace morv;

namespace {

class WPQRPrintSectionsTest : public wpqrprinttest::WPQRPrintFixture {
 protected:
  // Enables a test and gives it the runs (values by path).
  static TBaseData* EnableTest(TWPQRData* ADoc, const char* ATest, int ARuns) {
    TBaseData* test = ADoc->GetTestData()->GetData(QString::fromLatin1(ATest));
    EXPECT_NE(test, nullptr);
    Put(test, "Enable", QStringLiteral("1"));
    for (int i = 0; i < ARuns; ++i) {
      TBaseData* run = Item(test, "QTestRunList", "QTestRun");
      Put(run, "SpecimenNo", QStringLiteral("S%1").arg(i + 1));
      Put(run, "Result", QStringLiteral("passed"));
    }
    return test;
  }
  static int CountTables(const TParagraph& APart, const QString& AText) {
    return static_cast<int>(TablesWith(APart, AText).size());
  }
};

TEST_F(WPQRPrintSectionsTest, ISOListsPrintOnlyWhatTheRecordHolds) {
  for (bool lists : {false, true}) {
    SCOPED_TRACE(lists);
    auto doc = MakeRecord({});
    if (lists) {
      TBaseData* szw = Item(doc->GetWDR(), "SZWList", "SZW");
      Put(szw, "Descr", QStringLiteral("G4Si1-list"));
      TBaseData* gas = Item(doc->GetWDR(), "AGasList", "AGas");
      Put(gas, "Descr", QStringLiteral("ISO 14175-M20"));
      TWPQR2MDR::TransferData(doc.get());
    }
    auto form = PrepareAll(doc.get());
    const TParagraph body = form->WPR().Body();
    EXPECT_EQ(CountTables(body, QStringLiteral("ISO 14175-M20")), lists ? 1 : 0);
    EXPECT_EQ(Words(body).contains(QStringLiteral("G4Si1-list")), lists);
    EXPECT_EQ(Words(body).contains(QStringLiteral("ISO 14175-M20")), lists);
    // no two spacers meet where a table went
    int spacers = 0;
    for (TParagraph c = body.first_child(); c; c = c.next_sibling()) {
      const bool spacer = AttrS(c, "class") == QLatin1String("spacer");
      EXPECT_FALSE(spacer && spacers > 0) << "two spacers in a row before: " << Words(c.next_sibling()).left(60).toStdString();
      spacers = spacer ? spacers + 1 : 0;
    }
    form->SetData(nullptr);
  }
}

TEST_F(WPQRPrintSectionsTest, TheISOProcessTableShowsThreeProcessesAndTheirValues) {
  wpqrprinttest::TRecordShape shape;
  shape.Processes = {"135", "141", "111", "121"};
  auto doc = MakeRecord(shape);
  auto form = PrepareAll(doc.get());
  const auto tables = TablesWith(form->WPR().Body(), QStringLiteral("21.0 V"));
  ASSERT_EQ(tables.size(), 1u);
  const auto rows = Cells(tables.front());
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), (QStringList{"Welding process", "135", "141", "111"}));
  EXPECT_EQ(RowOf(tables.front(), QStringLiteral("Arc voltage")), (QStringList{"Arc voltage", "21.0 V", "22.0 V", "23.0 V"}));
  for (const QStringList& row : rows) {
    // no row without a value, no identity or sign of a process, no switch
    EXPECT_FALSE(row.mid(1).join(QString()).trimmed().isEmpty()) << row.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(row.join(QLatin1Char(' ')).contains(QLatin1Char('{'))) << row.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(row.contains(QStringLiteral("A) 135")));
  }
  // the passes name their process, not its identity
  const QString passes = Words(TablesWith(form->WPR().Body(), QStringLiteral("Welding details")).front());
  EXPECT_FALSE(passes.contains(QLatin1Char('{'))) << passes.toStdString();
  form->SetData(nullptr);
}

TEST_F(WPQRPrintSectionsTest, TheSketchesComeFromTheWPSWhenTheRecordHasNoSecondOne) {
  auto doc = MakeRecord({});
  for (const char* pic : {"Pic1/Data", "Pic2/Data"})
    Put(doc->GetWPS()->GetDataD_Pics(), pic, wpqrsample::SketchText(false));
  auto form = PrepareAll(doc.get());
  const auto tables = TablesWith(form->WPR().Body(), QStringLiteral("Joint design"));
  ASSERT_FALSE(tables.empty());
  int pictures = 0;
  for (pugi::xpath_node n : tables.front().select_nodes(".//img")) pictures += n.node() ? 1 : 0;
  EXPECT_EQ(pictures, 2);
  form->SetData(nullptr);
}

TEST_F(WPQRPrintSectionsTest, AnASMERecordWithFiveProcessesGetsTwoCopiesOfEachBlock) {
  wpqrprinttest::TRecordShape shape;
  shape.Norm = "A";
  shape.Processes = {"135", "141", "111", "121", "136"};
  auto doc = MakeRecord(shape);
  auto form = PrepareAll(doc.get());
  const TParagraph body = form->WPR().Body();
  const auto preheat = TablesWith(body, QStringLiteral("Preheating"));
  const auto welding = TablesWith(body, QStringLiteral("Electrical characteristics"));
  ASSERT_EQ(preheat.size(), 2u);
  ASSERT_EQ(welding.size(), 2u);
  EXPECT_EQ(Cells(welding[0]).front().mid(1), (QStringList{"A) 135", "B) 141", "C) 111", "D) 121"}));
  EXPECT_EQ(Cells(welding[1]).front().mid(1), (QStringList{"E) 136", "", "", ""}));
  EXPECT_EQ(RowOf(welding[1], QStringLiteral("Voltage")), (QStringList{"Voltage", "25.0 V", "", "", ""}));
  // nothing of the ISO record and no range of approval
  EXPECT_EQ(CountTables(body, QStringLiteral("Weld test record")), 0);
  form->SetData(nullptr);
}

// The base metals' number columns are the code's own: P-No. and group No.
// in an ASME record, the AWS group and group No. in an AWS one, never both.
TEST_F(WPQRPrintSectionsTest, TheBaseMetalsNumberColumnsAreTheCodesOwn) {
  const struct {
    const char* Norm;
    const char* Shown;
    const char* Left;
  } cases[] = {{"A", "P-No.", "AWS group"}, {"W", "AWS group", "P-No."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Norm);
    wpqrprinttest::TRecordShape shape;
    shape.Norm = c.Norm;
    shape.Processes = {"141"};
    auto doc = MakeRecord(shape);
    auto form = PrepareAll(doc.get());
    const auto tables = TablesWith(form->WPR().Body(), QStringLiteral("welded to"));
    ASSERT_FALSE(tables.empty());
    const QString words = Words(tables.front());
    EXPECT_TRUE(words.contains(QLatin1String(c.Shown))) << words.toStdString();
    EXPECT_FALSE(words.contains(QLatin1String(c.Left))) << words.toStdString();
    form->SetData(nullptr);
  }
}

TEST_F(WPQRPrintSectionsTest, ASMEGasesPrintPerProcessInTheirOrder) {
  wpqrprinttest::TRecordShape shape;
  shape.Norm = "A";
  shape.Processes = {"141"};
  auto doc = MakeRecord(shape);
  TBaseData* process = doc->GetWDR()->GetDataListP()->ItemData(0);
  // shielding (from the fixture), trailing, backing; a plasma gas not enabled
  const std::pair<const char*, bool> gases[] = {{"TGas", true}, {"FGas", true}, {"PGas", false}};
  for (const auto& [name, enabled] : gases) {
    TBaseData* gas = process->GetData(QString::fromLatin1(name));
    ASSERT_NE(gas, nullptr);
    Put(gas, "Descr", QStringLiteral("gas-%1").arg(QLatin1String(name)));
    if (enabled) gas->GUIStates().IncludeState(TGUIState::gsEnable);
  }
  auto form = PrepareAll(doc.get());
  const auto tables = TablesWith(form->WPR().Body(), QStringLiteral("Gas (QW-408)"));
  ASSERT_EQ(tables.size(), 1u);
  QStringList descr;
  for (const QStringList& row : Cells(tables.front()))
    if (row.size() > 2 && row.first() == QLatin1String("A) 141")) descr << row.at(2);
  EXPECT_EQ(descr, (QStringList{"M21-1", "gas-FGas", "gas-TGas"}));
  form->SetData(nullptr);
}

TEST_F(WPQRPrintSectionsTest, TestTablesFollowTheirSwitchesAndRuns) {
  auto doc = MakeRecord({});
  EnableTest(doc.get(), "QTestTensile", 2);
  EnableTest(doc.get(), "QTestBend", 0);
  auto form = PrepareAll(doc.get());
  const TParagraph body = form->WPR().Body();
  const auto tensile = TablesWith(body, QStringLiteral("Tensile test"));
  ASSERT_EQ(tensile.size(), 1u);
  const QString text = Words(tensile.front());
  EXPECT_TRUE(text.contains(QStringLiteral("S1")) && text.contains(QStringLiteral("S2"))) << text.toStdString();
  // a test without runs: its title and header, no empty remark row
  const auto bend = TablesWith(body, QStringLiteral("Bend test"));
  ASSERT_EQ(bend.size(), 1u);
  for (const QStringList& row : Cells(bend.front())) EXPECT_FALSE(row.join(QString()).trimmed().isEmpty());
  // a disabled test leaves no table
  EXPECT_EQ(CountTables(body, QStringLiteral("Impact test")), 0);
  form->SetData(nullptr);
}

// A requirement row of the test results says what it is in its first cell,
// in both print languages; a result row keeps its specimen number there.
TEST_F(WPQRPrintSectionsTest, ARequirementRowIsLabelledInThePrintLanguages) {
  const struct {
    const char* First;
    const char* Second;
    const char* Label;
  } cases[] = {{"none", "en", "Requirement"}, {"en", "de", "Anforderung"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Second);
    auto doc = MakeRecord({});
    for (const char* kind : {"QTestTensile", "QTestBend"}) {
      TBaseData* test = EnableTest(doc.get(), kind, 1);
      TBaseData* requirement = Item(test, "QTestRunList", "QTestRun");
      Put(requirement, "QRunType", QStringLiteral("Requirement"));
      Put(requirement, "Remark", QStringLiteral("req-%1").arg(QLatin1String(kind)));
    }
    auto form = PrepareAll(doc.get(), QString::fromLatin1(c.First), QString::fromLatin1(c.Second));
    for (const char* kind : {"QTestTensile", "QTestBend"}) {
      SCOPED_TRACE(kind);
      const auto tables = TablesWith(form->WPR().Body(), QStringLiteral("req-%1").arg(QLatin1String(kind)));
      ASSERT_EQ(tables.size(), 1u);
      QStringList requirementRow, resultRow;
      for (const QStringList& row : Cells(tables.front())) {
        if (row.join(QLatin1Char(' ')).contains(QStringLiteral("req-"))) requirementRow = row;
        if (!row.isEmpty() && row.first() == QLatin1String("S1")) resultRow = row;
      }
      ASSERT_FALSE(requirementRow.isEmpty());
      const QString label = requirementRow.first();
      EXPECT_TRUE(label.contains(QLatin1String(c.Label)) && label.contains(QLatin1String("Requirement")))
          << requirementRow.join(QLatin1Char('|')).toStdString();
      EXPECT_FALSE(resultRow.isEmpty());
    }
    form->SetData(nullptr);
  }
}

TEST_F(WPQRPrintSectionsTest, TheChemicalAnalysisPrintsAColumnPerElement) {
  EXPECT_EQ(TMorvWPRPrinterWPQRTests::ChemicalElements(QStringLiteral("C, Si,Mn,")), (QStringList{"C", "Si", "Mn"}));
  auto doc = MakeRecord({});
  TBaseData* test = EnableTest(doc.get(), "QTestChemical", 1);
  Put(test, "QTestDataA/QCTElements", QStringLiteral("C, Si,Mn, Xx"));
  TBaseData* run = dynamic_cast<TItemList*>(test->GetData(QStringLiteral("QTestRunList")))->ItemData(0);
  Put(run, "C", QStringLiteral("0.12"));
  Put(run, "Si", QStringLiteral("0.35"));
  Put(run, "Mn", QStringLiteral("1.21"));
  auto form = PrepareAll(doc.get());
  const auto tables = TablesWith(form->WPR().Body(), QStringLiteral("Chemical analysis"));
  ASSERT_EQ(tables.size(), 1u);
  const auto rows = Cells(tables.front());
  QStringList values;
  for (const QStringList& row : rows)
    if (!row.isEmpty() && row.first() == QLatin1String("S1")) values = row;
  ASSERT_GE(values.size(), 7);
  EXPECT_EQ(values.mid(2, 5), (QStringList{"0.120 %", "0.350 %", "1.210 %", "", ""}));
  // a piece that is no element of the runs: its name over an empty column
  EXPECT_TRUE(Words(tables.front()).contains(QStringLiteral("Xx")));
  form->SetData(nullptr);
}

TEST_F(WPQRPrintSectionsTest, EachCodePrintsItsOwnBendTable) {
  for (const char* norm : {"A", "W"}) {
    SCOPED_TRACE(norm);
    wpqrprinttest::TRecordShape shape;
    shape.Norm = norm;
    auto doc = MakeRecord(shape);
    EnableTest(doc.get(), "QTestBend", 1);
    EnableTest(doc.get(), "QTestFilletWeld", 1);
    auto form = PrepareAll(doc.get());
    const TParagraph body = form->WPR().Body();
    const auto bend = TablesWith(body, QStringLiteral("Bend test"));
    ASSERT_EQ(bend.size(), 1u);
    // the captions of the runs: the row above the first specimen's
    const std::vector<QStringList> rows = Cells(bend.front());
    QString head;
    for (size_t i = 1; i < rows.size(); ++i)
      if (rows[i].value(0) == u"S1") head = rows[i - 1].join(QLatin1Char('|'));
    // the AWS table has the figure reference and acceptance criteria
    EXPECT_EQ(head.contains(QStringLiteral("Acceptance")), QLatin1String(norm) == QLatin1String("W")) << head.toStdString();
    EXPECT_EQ(CountTables(body, QStringLiteral("Fillet weld test")), 1);
    form->SetData(nullptr);
  }
}

// The blocks of the ASME record come from the program folder or the
// resource, never from the working folder.
TEST_F(WPQRPrintSectionsTest, TheBlockFileIsReadFromTheProgramFolderOnly) {
  QFile builtIn(QStringLiteral(":/morvane/data/rcdata/02_print_wpqr_MDR_template_asw.html"));
  ASSERT_TRUE(builtIn.open(QIODevice::ReadOnly));
  const QString own = QString::fromUtf8(builtIn.readAll()).replace(QStringLiteral("$xlT_CapWeldingData$"),
                                                                   QStringLiteral("Own welding data block"));
  QTemporaryDir work;
  for (bool programFolder : {false, true}) {
    SCOPED_TRACE(programFolder);
    const QString folder = programFolder ? dir.path() : work.path();
    QFile file(QDir(folder).filePath(QStringLiteral("02_print_wpqr_MDR_template_asw.html")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(own.toUtf8());
    file.close();
    SetAppDirOverride(dir.path());
    const QString before = QDir::currentPath();
    QDir::setCurrent(work.path());
    wpqrprinttest::TRecordShape shape;
    shape.Norm = "A";
    auto doc = MakeRecord(shape);
    auto form = PrepareAll(doc.get());
    QDir::setCurrent(before);
    EXPECT_EQ(Words(form->WPR().Body()).contains(QStringLiteral("Own welding data block")), programFolder);
    form->SetData(nullptr);
  }
}

// The weld test record of an ISO WPQR prints the soaking and heat-treatment
// tables only where the record says they were done ("YN"); a table that
// goes takes its spacer along.
TEST_F(WPQRPrintSectionsTest, SoakingAndHeatTreatmentTablesPrintOnlyWhenDone) {
  const QString soaking = QStringLiteral("Hydrogen release (post-heating)");
  const QString pwht = QStringLiteral("Post-weld heat treatment");
  const struct {
    bool Soaking, Pwht;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  int soakingTables[2] = {-1, -1}, pwhtTables[2] = {-1, -1};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Soaking ? "soaking" : "no soaking") + (c.Pwht ? ", PWHT" : ", no PWHT"));
    auto doc = MakeRecord({});
    Put(doc->GetWDR(), "Soaking/YN", c.Soaking ? QStringLiteral("1") : QStringLiteral("0"));
    Put(doc->GetWDR(), "PWHT/YN", c.Pwht ? QStringLiteral("1") : QStringLiteral("0"));
    TWPQR2MDR::TransferData(doc.get());
    auto form = PrepareAll(doc.get());
    const TParagraph body = form->WPR().Body();
    const int s = CountTables(body, soaking), p = CountTables(body, pwht);
    // the same count wherever the step was done, and one table more than without
    if (soakingTables[c.Soaking] < 0) soakingTables[c.Soaking] = s;
    if (pwhtTables[c.Pwht] < 0) pwhtTables[c.Pwht] = p;
    EXPECT_EQ(s, soakingTables[c.Soaking]);
    EXPECT_EQ(p, pwhtTables[c.Pwht]);
    int spacers = 0;
    for (TParagraph n = body.first_child(); n; n = n.next_sibling()) {
      const bool spacer = AttrS(n, "class") == QLatin1String("spacer");
      EXPECT_FALSE(spacer && spacers > 0) << "two spacers in a row before: " << Words(n.next_sibling()).left(60).toStdString();
      spacers = spacer ? spacers + 1 : 0;
    }
    form->SetData(nullptr);
  }
  EXPECT_EQ(soakingTables[1], soakingTables[0] + 1);
  EXPECT_EQ(pwhtTables[1], pwhtTables[0] + 1);
}

// Every text the printers put into a table cell sits in the cell's
// paragraph, where the template's style reaches it (text straight in a cell
// printed in the document's larger font: "No" beside the soaking caption,
// the values of the chemical analysis).
TEST_F(WPQRPrintSectionsTest, TextsPutIntoCellsKeepTheCellsStyle) {
  for (const char* norm : {"E", "A", "W"})
    for (bool yes : {false, true}) {
      SCOPED_TRACE(std::string(norm) + (yes ? " done" : " not done"));
      wpqrprinttest::TRecordShape shape;
      shape.Norm = norm;
      auto doc = MakeRecord(shape);
      if (TBaseData* item = ScopeItem(doc.get())) {
        Put(item, "Soaking/YN", yes ? QStringLiteral("1") : QStringLiteral("0"));
        Put(item, "PWHT/YN", yes ? QStringLiteral("1") : QStringLiteral("0"));
      }
      TBaseData* test = EnableTest(doc.get(), "QTestChemical", 1);
      Put(test, "QTestDataA/QCTElements", QStringLiteral("C, Si, Xx"));
      Put(dynamic_cast<TItemList*>(test->GetData(QStringLiteral("QTestRunList")))->ItemData(0), "C",
          QStringLiteral("0.12"));
      auto form = PrepareAll(doc.get());
      QStringList loose;
      std::function<void(const TParagraph&)> walk = [&](const TParagraph& n) {
        for (TParagraph c = n.first_child(); c; c = c.next_sibling()) {
          if (c.type() == pugi::node_pcdata && mwpIsCell(n) && !QString::fromUtf8(c.value()).trimmed().isEmpty())
            loose << QString::fromUtf8(c.value());
          else if (c.type() == pugi::node_element)
            walk(c);
        }
      };
      walk(form->WPR().Body());
      EXPECT_TRUE(loose.isEmpty()) << loose.join(QStringLiteral(" | ")).toStdString();
      form->SetData(nullptr);
    }
}


// The mean impact energy is kept with three decimals and prints in the
// entry's format (one decimal), in the print language's way of writing
// numbers.
TEST_F(WPQRPrintSectionsTest, TheMeanImpactEnergyPrintsInItsFormat) {
  const struct {
    const char* V1;
    const char* V2;
    const char* V3;
    const char* Lang;
    const char* Mean;
  } cases[] = {
      {"85", "86", "86", "en", "85.7"},
      {"85", "86", "86", "de", "85,7"},
      {"100", "100", "101", "en", "100.3"},
      {"27", "27", "27", "en", "27.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.V1) + "/" + c.V2 + "/" + c.V3 + " " + c.Lang);
    auto doc = MakeRecord({});
    TBaseData* test = EnableTest(doc.get(), "QTestImpact", 1);
    TBaseData* run = dynamic_cast<TItemList*>(test->GetData(QStringLiteral("QTestRunList")))->ItemData(0);
    Put(run, "QITValue1", QString::fromLatin1(c.V1));
    Put(run, "QITValue2", QString::fromLatin1(c.V2));
    Put(run, "QITValue3", QString::fromLatin1(c.V3));
    TWPQRClacUtils::Calc_IT_Average(run);
    auto form = PrepareAll(doc.get(), QString::fromLatin1(c.Lang), QStringLiteral("none"));
    QStringList values;
    for (const auto& table : TablesWith(form->WPR().Body(), QStringLiteral("S1")))
      for (const QStringList& row : Cells(table))
        if (!row.isEmpty() && row.first() == QLatin1String("S1") && row.join(QLatin1Char('|')).contains(QLatin1String(c.V1)))
          values = row;
    ASSERT_FALSE(values.isEmpty());
    EXPECT_TRUE(values.contains(QString::fromLatin1(c.Mean)) || values.contains(QString::fromLatin1(c.Mean) + QStringLiteral(" J")))
        << values.join(QLatin1Char('|')).toStdString();
    form->SetData(nullptr);
  }
}

// The soaking table of the weld test record prints the holding temperature
// and time of the record.
TEST_F(WPQRPrintSectionsTest, TheSoakingTablePrintsItsTemperatureAndTime) {
  auto doc = MakeRecord({});
  Put(doc->GetWDR(), "Soaking/YN", QStringLiteral("1"));
  Put(doc->GetWDR(), "Soaking/Temp", QStringLiteral("280"));
  Put(doc->GetWDR(), "Soaking/Time", QStringLiteral("120"));
  TWPQR2MDR::TransferData(doc.get());
  auto form = PrepareAll(doc.get());
  const auto tables = TablesWith(form->WPR().Body(), QStringLiteral("Hydrogen release (post-heating)"));
  ASSERT_FALSE(tables.empty());
  const auto rows = Cells(tables.back());
  ASSERT_GE(rows.size(), 2u);
  const QStringList row = rows.at(1);
  ASSERT_EQ(row.size(), 4) << row.join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(row.at(0).isEmpty());
  EXPECT_EQ(row.at(1), QStringLiteral("280 °C"));
  EXPECT_FALSE(row.at(2).isEmpty());
  EXPECT_EQ(row.at(3), QStringLiteral("120 min"));
  form->SetData(nullptr);
}

// The headings of the pass table sit in narrow columns: every piece of a
// heading between the places where a line may break (blank, hyphen, slash,
// soft hyphen) is short enough for its column, in each print language.
TEST_F(WPQRPrintSectionsTest, PassTableHeadingsBreakOnlyBetweenWordParts) {
  constexpr int kLongest = 12;
  for (const char* lang : {"de", "en"}) {
    SCOPED_TRACE(lang);
    auto doc = MakeRecord({});
    auto form = PrepareAll(doc.get(), QString::fromLatin1(lang), QStringLiteral("none"));
    QStringList headings;
    for (TParagraph t = form->WPR().Body().first_child(); t; t = t.next_sibling()) {
      if (!mwpIsTable(t)) continue;
      const auto rows = Cells(t);
      if (rows.size() >= 2 && rows[0].size() == 1 && rows[1].size() == 11) headings = rows[1];
    }
    ASSERT_EQ(headings.size(), 11);
    for (const QString& heading : headings) {
      const QStringList pieces =
          heading.split(QRegularExpression(QStringLiteral("[\\s/\u00AD-]+")), Qt::SkipEmptyParts);
      for (const QString& piece : pieces)
        EXPECT_LE(piece.size(), kLongest) << heading.toStdString() << ": " << piece.toStdString();
    }
    form->SetData(nullptr);
  }
}

// An entry picked from a look-up list is stored as its code and prints as
// the list's text in the print languages.
TEST_F(WPQRPrintSectionsTest, LookUpEntriesOfTheTestsPrintAsTheirTexts) {
  const struct {
    const char* First;
    const char* Second;
    const char* Result;
    const char* BendType;
  } cases[] = {
      {"en", "none", "Acceptable", "Side bend (SBB)"},
      {"de", "none", "Zulässig", "Seitenbiegeprobe (SBB)"},
      {"de", "en", "Zulässig / Acceptable", "Seitenbiegeprobe (SBB) / Side bend (SBB)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.First) + "+" + c.Second);
    auto doc = MakeRecord({});
    TBaseData* bend = EnableTest(doc.get(), "QTestBend", 1);
    TBaseData* run = dynamic_cast<TItemList*>(bend->GetData(QStringLiteral("QTestRunList")))->ItemData(0);
    Put(run, "Result", QStringLiteral("vaAcceptable"));
    Put(run, "QBTType", QStringLiteral("vaBT_SBB"));
    auto form = PrepareAll(doc.get(), QString::fromLatin1(c.First), QString::fromLatin1(c.Second));
    const QString words = Words(form->WPR().Body());
    EXPECT_FALSE(words.contains(QStringLiteral("vaAcceptable")) || words.contains(QStringLiteral("vaBT_")));
    QStringList row;
    for (const auto& table : TablesWith(form->WPR().Body(), QStringLiteral("SBB")))
      for (const QStringList& r : Cells(table))
        if (!r.isEmpty() && r.first() == QLatin1String("S1")) row = r;
    // the soft hyphens of the print texts are no letters the reader sees
    row.replaceInStrings(QString(QChar(0x00AD)), QString());
    EXPECT_TRUE(row.contains(QString::fromUtf8(c.Result))) << row.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(row.contains(QString::fromUtf8(c.BendType))) << row.join(QLatin1Char('|')).toStdString();
    form->SetData(nullptr);
  }
}

// The texts of the narrow test-result columns break only between the parts
// of a word: the headings of the chemical analysis (fifteen columns), the
// bend type (nine columns) and the impact test (twelve columns, its specimen
// type "Kerbschlagbiegeversuch ISO-V"), in each print language.
TEST_F(WPQRPrintSectionsTest, TestTableCellsBreakOnlyBetweenWordParts) {
  const struct {
    const char* Lang;
    const char* Title;
    const char* Seen;  // a text the table must hold, so the check reads the right cells
    int Longest;       // letters that fit in one of its columns
  } cases[] = {
      {"de", "Chemische Analyse", "Gehalt C", 7},
      {"de", "Biegeprüfung", "(SBB)", 12},
      {"en", "Chemical analysis", "C content", 7},
      {"en", "Bend test", "(SBB)", 12},
      // the impact test's twelve columns
      {"de", "Kerbschlagbiegeversuch", "Scherbruch", 10},
      {"en", "Impact test", "expansion", 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Lang) + ": " + c.Title);
    auto doc = MakeRecord({});
    TBaseData* chemical = EnableTest(doc.get(), "QTestChemical", 1);
    Put(chemical, "QTestDataA/QCTElements", QStringLiteral("C, Si, Mn"));
    Put(dynamic_cast<TItemList*>(chemical->GetData(QStringLiteral("QTestRunList")))->ItemData(0), "C",
        QStringLiteral("0.12"));
    TBaseData* bend = EnableTest(doc.get(), "QTestBend", 1);
    Put(dynamic_cast<TItemList*>(bend->GetData(QStringLiteral("QTestRunList")))->ItemData(0), "QBTType",
        QStringLiteral("vaBT_SBB"));
    TBaseData* impact = EnableTest(doc.get(), "QTestImpact", 1);
    Put(dynamic_cast<TItemList*>(impact->GetData(QStringLiteral("QTestRunList")))->ItemData(0), "QITType",
        QStringLiteral("vaITCharpyV"));
    auto form = PrepareAll(doc.get(), QString::fromLatin1(c.Lang), QStringLiteral("none"));
    const auto tables = TablesWith(form->WPR().Body(), QString::fromUtf8(c.Title));
    ASSERT_EQ(tables.size(), 1u);
    const auto rows = Cells(tables.front());
    size_t columns = 0;
    for (const QStringList& row : rows) columns = std::max(columns, size_t(row.size()));
    QString seen;
    for (const QStringList& row : rows) {
      if (size_t(row.size()) != columns) continue;  // title, test data and remark rows span columns
      for (const QString& cell : row) {
        seen += cell + QLatin1Char('|');
        const QStringList pieces =
            cell.split(QRegularExpression(QStringLiteral("[\\s/\u00AD-]+")), Qt::SkipEmptyParts);
        for (const QString& piece : pieces)
          EXPECT_LE(piece.size(), c.Longest) << cell.toStdString() << ": " << piece.toStdString();
      }
    }
    EXPECT_TRUE(seen.contains(QString::fromUtf8(c.Seen))) << seen.toStdString();
    form->SetData(nullptr);
  }
}

}  // namespace

// An ASME process's heat input is a text (one number or a range) with a unit:
// it prints with its unit as the other rows do, and only once when the text
// already names it. (The ISO process table has no heat input row.)
TEST_F(WPQRPrintSectionsTest, TheASMEProcessHeatInputPrintsWithItsUnit) {
  wpqrprinttest::TRecordShape shape;
  shape.Norm = "A";
  shape.Processes = {"135", "141", "111"};
  auto doc = MakeRecord(shape);
  TItemList* processes = doc->GetWDR()->GetDataListP();
  ASSERT_EQ(processes->Count(), 3);
  const char* texts[] = {"0.396", "1.245 - 1.704", "0.5 kJ/mm"};
  for (int i = 0; i < 3; ++i) Put(processes->ItemData(i), "HeatInputA/Calc", QString::fromLatin1(texts[i]));
  auto form = PrepareAll(doc.get());
  const auto tables = TablesWith(form->WPR().Body(), QStringLiteral("Electrical characteristics"));
  ASSERT_FALSE(tables.empty());
  const QStringList row = RowOf(tables.front(), QStringLiteral("Heat input"));
  ASSERT_GE(row.size(), 4) << Words(tables.front()).toStdString();
  EXPECT_EQ(row.mid(1, 3), (QStringList{"0.396 kJ/mm", "1.245 - 1.704 kJ/mm", "0.5 kJ/mm"}));
  form->SetData(nullptr);
}

// A workshop record saved under a German locale holds its processes' heat
// inputs with a decimal comma. Opened in English, the heat inputs are made
// again from the passes (stored with a point), so screen and printout show
// the English form.
TEST_F(WPQRPrintSectionsTest, AGermanSavedWorkshopRecordShowsItsHeatInputInEnglish) {
  morvtest::LocaleGuard english(QStringLiteral("en_US"));
  QFile golden(QDir::cleanPath(morvtest::TestDataDir() + QStringLiteral("/../../procedures/data/WPQRGolden.wpqr")));
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
  QByteArray bytes = golden.readAll();
  ASSERT_TRUE(bytes.contains("<Calc Value=\"0.145 - 0.198\""));
  bytes.replace("<Calc Value=\"0.145 - 0.198\"", "<Calc Value=\"0,145 - 0,198\"");
  const QString file = dir.filePath(QStringLiteral("german.wpqr"));
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(bytes);
  out.close();
  auto doc = wpqrtest::NewWPQR(QStringLiteral("A"));
  TIOFileResult result;
  TMorvIOXML::LoadFromFile(doc.get(), file, result);
  ASSERT_EQ(result.ResultType(), TIOFileResultType::iorOK);
  TBaseData* first = doc->GetWDR()->GetDataListP()->ItemData(0);
  EXPECT_EQ(wpqrtest::Get(first, QStringLiteral("HeatInputA/Calc")), QStringLiteral("0.145 - 0.198"));
  auto form = PrepareAll(doc.get());
  const auto tables = TablesWith(form->WPR().Body(), QStringLiteral("Electrical characteristics"));
  ASSERT_FALSE(tables.empty());
  EXPECT_EQ(RowOf(tables.front(), QStringLiteral("Heat input")).value(1), QStringLiteral("0.145 - 0.198 kJ/mm"));
  form->SetData(nullptr);
}

namespace {

// The rows of the ASME welding data and filler blocks: a row of "♦" in
// every process column (no variable of these processes) goes; a variable
// that no process of the block has a value for stays, blank, so that the
// record shows it was not recorded.
TEST_F(WPQRPrintSectionsTest, BlankRowsOfEveryProcessAsEachCodePrintsThem) {
  wpqrprinttest::TRecordShape shape;
  shape.Norm = "A";
  shape.Processes = {"135", "141"};
  auto doc = MakeRecord(shape);
  auto form = PrepareAll(doc.get());
  const TParagraph body = form->WPR().Body();
  const QString diamond = QString(QChar(0x2666));
  int blank = 0;
  for (const char* title : {"Electrical characteristics", "Filler"}) {
    SCOPED_TRACE(title);
    const auto tables = TablesWith(body, QString::fromLatin1(title));
    ASSERT_FALSE(tables.empty());
    for (const auto& table : tables) {
      const auto rows = Cells(table);
      for (size_t r = 1; r < rows.size(); ++r) {
        const QStringList values = rows[r].mid(1, 2);
        if (values.size() < 2) continue;
        EXPECT_FALSE(values[0] == diamond && values[1] == diamond) << rows[r].join(QLatin1Char('|')).toStdString();
        if (values[0].isEmpty() && values[1].isEmpty() && !rows[r].first().isEmpty()) ++blank;
      }
    }
  }
  EXPECT_GT(blank, 0) << "a variable left blank by both processes is printed";
  form->SetData(nullptr);
}

}  // namespace
