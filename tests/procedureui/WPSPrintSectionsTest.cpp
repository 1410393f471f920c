// The section printers of the EN ISO WPS printout over fixture WPS: the
// process tables three processes wide, differing values with their pass
// signs, the tables that go when they have nothing to print, the signature
// and pass tables without rows, user templates without bookmarks, the
// refusal of a WPS whose load failed and of a print list that can't be built,
// and the merge rule that no step leaves "temp" fields behind.
#include <QRegularExpression>

#include "WPSPrintTestSupport.h"
#include "print/merge/PrintoutRest.h"
#include "procedures/WPSPrint.h"
#include "procedureui/wps/print/WPSPrintSections.h"

using namespace morv;
using wpsprinttest::TPassSpec;

namespace {

class WPSPrintSectionsTest : public wpsprinttest::WPSPrintFixture {
 protected:
  // The process tables: those whose head row names the welding process.
  std::vector<TParagraph> ProcessTables() const { return TablesWith(QStringLiteral("Welding process (ISO 4063)")); }
  // The row of a table whose first cell starts with ACaption.
  static QStringList RowOf(const TParagraph& ATable, const QString& ACaption) {
    for (const QStringList& r : Cells(ATable))
      if (!r.isEmpty() && r.first().startsWith(ACaption)) return r;
    return {};
  }
};

TEST_F(WPSPrintSectionsTest, FourProcessesGiveTwoProcessTablesCaptionedFromTheCaptionEntry) {
  auto wps = MakeWPS({{"141", "12"}, {"135", "24"}, {"111", "22"}, {"121", "30"}});
  Prepare(wps.get());
  const std::vector<TParagraph> tables = ProcessTables();
  ASSERT_EQ(tables.size(), 2u) << BodyText().toStdString();
  const std::vector<QStringList> first = Cells(tables[0]);
  const std::vector<QStringList> second = Cells(tables[1]);
  ASSERT_GE(first.front().size(), 4);
  EXPECT_TRUE(first.front()[1].contains(QStringLiteral("141")));
  EXPECT_TRUE(first.front()[3].contains(QStringLiteral("111")));
  // process 4 in the first value column, two empty columns beside it
  ASSERT_EQ(second.front().size(), 4);
  EXPECT_TRUE(second.front()[1].contains(QStringLiteral("121")));
  EXPECT_EQ(second.front()[2], QString());
  EXPECT_EQ(second.front()[3], QString());
  const QStringList voltage = RowOf(tables[1], QStringLiteral("Arc voltage"));
  ASSERT_EQ(voltage.size(), 4) << "captions come from the caption entry, not from process 3";
  EXPECT_TRUE(voltage[1].contains(QStringLiteral("30")));
  EXPECT_EQ(voltage[2], QString());
  // every row of the second table has a caption, none is a value of process 3
  for (size_t i = 1; i < second.size(); ++i) {
    EXPECT_FALSE(second[i].value(0).isEmpty()) << second[i].join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(second[i].value(0).contains(QStringLiteral("22"))) << "process 3's value as a caption";
  }
}

TEST_F(WPSPrintSectionsTest, DifferingValuesStandOnLinesOfTheirOwnLedByTheirSigns) {
  auto wps = MakeWPS({{"135", "24"}, {"135", "26"}, {"135", "24"}});
  Prepare(wps.get());
  const std::vector<TParagraph> tables = ProcessTables();
  ASSERT_EQ(tables.size(), 1u);
  const QStringList voltage = RowOf(tables[0], QStringLiteral("Arc voltage"));
  // the one process's column and no empty one beside it
  ASSERT_EQ(voltage.size(), 2);
  EXPECT_TRUE(voltage[1].contains(QStringLiteral("[A, C]: 24"))) << voltage[1].toStdString();
  EXPECT_TRUE(voltage[1].contains(QStringLiteral("[B]: 26"))) << voltage[1].toStdString();
  // one value for all passes: no signs
  bool current = false;
  for (const QStringList& r : Cells(tables[0]))
    if (r.size() == 2 && r[1].contains(QStringLiteral("120"))) {
      current = true;
      EXPECT_FALSE(r[1].contains(QLatin1Char('['))) << r[1].toStdString();
    }
  EXPECT_TRUE(current);
  // the values of one cell stand on lines of their own
  const TParagraphs cells = RowCells(TableRows(tables[0])[1]);
  ASSERT_FALSE(cells.empty());
  bool lineBreak = false;
  for (const TParagraph& r : TableRows(tables[0]))
    if (Words(r).contains(QStringLiteral("[B]: 26")))
      lineBreak = r.find_node([](const pugi::xml_node& n) { return QLatin1String(n.name()) == QLatin1String("br"); });
  EXPECT_TRUE(lineBreak);
}

// Two processes print as two value columns, in German as in English: no
// empty column beside them.
TEST_F(WPSPrintSectionsTest, TwoProcessesPrintTwoValueColumnsAndNoEmptyOne) {
  for (const auto& [lang, head] : {std::pair{"de", "Schweißprozess (ISO 4063)"}, std::pair{"en", "Welding process (ISO 4063)"}}) {
    SCOPED_TRACE(lang);
    Lingua().SetPrintLangID1(QString::fromLatin1(lang));
    auto wps = MakeWPS({{"141", "11"}, {"111", "22", "150", "E 42 3 B 32 H5", ""}});
    Prepare(wps.get());
    const std::vector<TParagraph> tables = TablesWith(QString::fromUtf8(head));
    ASSERT_EQ(tables.size(), 1u) << BodyText().toStdString();
    const std::vector<QStringList> rows = Cells(tables[0]);
    EXPECT_TRUE(rows.front().value(1).contains(QStringLiteral("141")));
    EXPECT_TRUE(rows.front().value(2).contains(QStringLiteral("111")));
    for (const QStringList& r : rows) EXPECT_EQ(r.size(), 3) << r.join(u'|').toStdString();
  }
}

TEST_F(WPSPrintSectionsTest, EveryNumberCarriesItsUnitOnceInCaptionOrValue) {
  auto wps = MakeWPS({{"111", "22", "200", "E 42 0 RB 12", ""}});
  TBaseData* pass = wps->GetDataC()->GetLagen()->ChildDatas().Count() ? wps->GetDataC()->GetLagen()->ChildDatas()[0]
                                                                       : nullptr;
  ASSERT_NE(pass, nullptr);
  // the calculated heat input and the thickness are numbers kept as text
  Set(pass, "HeatInputA/Calc", QStringLiteral("1.173"));
  Set(pass, "StromArt", QStringLiteral("vaDCEP"));
  Prepare(wps.get());
  const std::vector<TParagraph> tables = ProcessTables();
  ASSERT_EQ(tables.size(), 1u);
  const std::vector<QStringList> rows = Cells(tables[0]);
  // the process table: captions without units, each value with its own
  int heatRows = 0, currentRows = 0;
  for (size_t i = 1; i < rows.size(); ++i) {
    const QStringList& r = rows[i];
    ASSERT_GE(r.size(), 2);
    EXPECT_FALSE(r[0].contains(QLatin1Char('['))) << "unit in the caption " << r[0].toStdString();
    if (r[0].startsWith(QStringLiteral("Heat input"))) {
      ++heatRows;
      EXPECT_EQ(r[1], QStringLiteral("1.173 kJ/mm"));
    }
    if (r[0] == QLatin1String("Current")) {
      ++currentRows;
      EXPECT_EQ(r[1], QStringLiteral("200 A"));
    }
  }
  // a group of one value whose caption only adds to the group's is one row
  EXPECT_EQ(heatRows, 1);
  EXPECT_EQ(currentRows, 1);
  EXPECT_EQ(RowOf(tables[0], QStringLiteral("Arc voltage")).value(1), QStringLiteral("22 V"));
  // the pass table: the heading carries the unit, the value stands without it
  const std::vector<TParagraph> passTables = TablesWith(QStringLiteral("Pass name"));
  ASSERT_EQ(passTables.size(), 1u);
  const std::vector<QStringList> passRows = Cells(passTables[0]);
  ASSERT_EQ(passRows.size(), 2u);
  EXPECT_TRUE(passRows[0].last().contains(QStringLiteral("[kJ/mm]"))) << passRows[0].last().toStdString();
  EXPECT_EQ(passRows[1].last(), QStringLiteral("1.173"));
  // the polarity as its sign in the narrow column of the pass table
  EXPECT_TRUE(passRows[1].contains(QStringLiteral("DC+"))) << passRows[1].join(QLatin1Char('|')).toStdString();
  // the overview: the thickness with its unit, the diameter's own not doubled
  const std::vector<TParagraph> overview = TablesWith(QStringLiteral("Parent material thickness"));
  ASSERT_EQ(overview.size(), 1u);
  EXPECT_EQ(RowOf(overview[0], QStringLiteral("Parent material thickness")).value(1), QStringLiteral("12 mm"));
  EXPECT_EQ(RowOf(overview[0], QStringLiteral("Parent material thickness")).value(3), QStringLiteral("168.3 mm"));
}

TEST_F(WPSPrintSectionsTest, TablesWithNothingToPrintGoWithTheirHeadings) {
  struct Case {
    const char* name;
    std::function<void(TWPSData*)> setup;
    const char* text;  // a text of the table or its heading
    bool present;
  } cases[] = {
      // a WPS without heat treatment says so under the heading
      {"no heating", [](TWPSData*) {}, "Post-weld heat treatment None", true},
      {"heating without data", [](TWPSData* w) { Set(w, "DataB/Heating", "1"); }, "Post-weld heat treatment None",
       true},
      {"heating",
       [](TWPSData* w) {
         Set(w, "DataB/Heating", "1");
         Set(w, "DataE/Temp", "620");
       },
       "Post-weld heat treatment None", false},
      {"heating's values",
       [](TWPSData* w) {
         Set(w, "DataB/Heating", "1");
         Set(w, "DataE/Temp", "620");
       },
       "620", true},
      {"no soaking", [](TWPSData* w) { Set(w, "DataB/Soaking/Temp", "250"); }, "Hydrogen release", false},
      {"soaking without values", [](TWPSData* w) { Set(w, "DataB/Soaking/YN", "1"); }, "Hydrogen release",
       false},
      {"soaking",
       [](TWPSData* w) {
         Set(w, "DataB/Soaking/YN", "1");
         Set(w, "DataB/Soaking/Time", "2");
       },
       "Hydrogen release", true},
      {"empty remark", [](TWPSData*) {}, "Mind the gap", false},
      {"remark", [](TWPSData* w) { Set(w, "DataA/Remark", "Mind the gap"); }, "Mind the gap", true},
      {"no general value", [](TWPSData*) {}, "Backing", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto wps = MakeWPS({{"135", "24"}});
    c.setup(wps.get());
    Prepare(wps.get());
    EXPECT_EQ(BodyText().contains(QString::fromUtf8(c.text)), c.present) << BodyText().toStdString();
  }
}

// The joint's throat thickness, backing material and method of back gouging
// print as rows of the details' first table, a code as its text, a number
// with its unit.
TEST_F(WPSPrintSectionsTest, ThroatBackingMaterialAndBackGougingPrintInTheDetails) {
  auto wps = MakeWPS({{"135", "24"}});
  Set(wps.get(), "DataB/ThroatThickness", "5");
  Set(wps.get(), "DataB/BackingMaterial", "ceramic");
  Set(wps.get(), "DataB/BackgougeMethod", "vaGougeGrinding");
  Prepare(wps.get());
  const std::vector<TParagraph> tables = TablesWith(QStringLiteral("Throat thickness"));
  ASSERT_EQ(tables.size(), 1u) << BodyText().toStdString();
  const struct {
    const char* caption;
    const char* value;
  } rows[] = {{"Throat thickness", "5 mm"}, {"Backing material", "ceramic"}, {"Method of back gouging", "Grinding"}};
  for (const auto& r : rows) {
    const QStringList row = RowOf(tables[0], QString::fromUtf8(r.caption));
    ASSERT_EQ(row.size(), 2) << r.caption;
    EXPECT_EQ(row[1].simplified(), QString::fromUtf8(r.value)) << r.caption;
  }
  EXPECT_FALSE(BodyText().contains(QStringLiteral("vaGouge")));
}

TEST_F(WPSPrintSectionsTest, TablesThatGoTakeTheirNeighbourParagraphsWithThem) {
  auto wps = MakeWPS({{"135", "24"}});
  Prepare(wps.get());
  // no heading is left without its table, no two spacers follow each other
  QString previous;
  for (TParagraph c = doc.Body().first_child(); c; c = c.next_sibling()) {
    const QString kind = mwpIsTable(c) ? QStringLiteral("table") : AttrS(c, "class");
    if (previous == QLatin1String("section")) {
      EXPECT_EQ(kind, QStringLiteral("table")) << Words(c).toStdString();
    }
    previous = kind;
  }
  // the general table went with the spacer after it: the pass table follows the heading
  const std::vector<TParagraph> passTables = TablesWith(QStringLiteral("R01"));
  ASSERT_EQ(passTables.size(), 1u);
  TParagraph before = passTables[0].previous_sibling();
  EXPECT_EQ(AttrS(before, "class"), QStringLiteral("section")) << Words(before).toStdString();
}

TEST_F(WPSPrintSectionsTest, CodesOfValueListsPrintAsTheirTexts) {
  auto wps = MakeWPS({{"135", "24"}});
  Set(wps.get(), "DataB/NahtGeo", "vaSingleV");
  Set(wps.get(), "DataA/Ersteller", "J. Doe");
  TLageElement* pass = wps->GetDataC()->GetLagen()->GetItems(0);
  Set(pass, "Pulsing", "4");
  Set(pass, "ManuAuto", "vaWPSPartlyMech");
  Prepare(wps.get());
  const QString body = BodyText();
  for (const char* text : {"Single-V butt", "Prepared by", "Pulsed current", "Partly mechanized", "135"})
    EXPECT_TRUE(body.contains(QString::fromUtf8(text))) << text << "\n" << body.toStdString();
  for (const char* code : {"vaSingleV", "vaPrepared", "vaWPSPartlyMech"})
    EXPECT_FALSE(body.contains(QString::fromUtf8(code))) << code;
}

TEST_F(WPSPrintSectionsTest, WithoutSignaturesTheTableHasOneEmptyRow) {
  auto wps = MakeWPS({{"135", "24"}});
  Prepare(wps.get());
  const std::vector<TParagraph> tables = TablesWith(QStringLiteral("Signature"));
  ASSERT_EQ(tables.size(), 1u);
  const std::vector<QStringList> rows = Cells(tables[0]);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].join(QString()).trimmed(), QString());

  Set(wps.get(), "DataA/Ersteller", "A. Berger");
  Set(wps.get(), "DataA/Freigabe", "C. Roth");
  Prepare(wps.get());
  const std::vector<QStringList> signed2 = Cells(TablesWith(QStringLiteral("Signature")).at(0));
  ASSERT_EQ(signed2.size(), 3u);
  EXPECT_TRUE(signed2[1].join(QLatin1Char(' ')).contains(QStringLiteral("A. Berger")));
  EXPECT_TRUE(signed2[2].join(QLatin1Char(' ')).contains(QStringLiteral("C. Roth")));
  // the role prints as its text, never as its code
  EXPECT_EQ(signed2[1].first().trimmed(), QStringLiteral("Prepared by"));
  EXPECT_EQ(signed2[2].first().trimmed(), QStringLiteral("Released by"));
}

TEST_F(WPSPrintSectionsTest, AWPSWithoutPassesPrintsNoProcessData) {
  auto wps = MakeWPS({});
  Prepare(wps.get());
  EXPECT_TRUE(ProcessTables().empty());
  EXPECT_FALSE(BodyText().contains(QStringLiteral("Process data")));
  // the pass table keeps its head and one empty row
  const std::vector<TParagraph> passTables = TablesWith(QStringLiteral("Pass name"));
  ASSERT_EQ(passTables.size(), 1u);
  EXPECT_EQ(Cells(passTables[0]).size(), 2u);
}

TEST_F(WPSPrintSectionsTest, HeadOverviewAndListsAreFilledFromTheirOwnParts) {
  auto wps = MakeWPS({{"135", "24"}, {"141", "12", "90", "W2Si", "I1"}});
  Prepare(wps.get());
  const QString header = Words(doc.Header());
  for (const char* t : {"Welding procedure specification (WPS)", "EN ISO 15609-1", "W-101", "Pressure vessel PV-3",
                        "#PAGE# of #PAGES#"})
    EXPECT_TRUE(header.contains(QString::fromUtf8(t))) << t << " in " << header.toStdString();
  const QString body = BodyText();
  for (const char* t : {"Acme Welding Ltd", "Workshop 2", "Q-17", "P265GH", "1.1", "P355NH", "1.2", "168.3", "G3Si1",
                        "W2Si", "M21", "I1", "Filler materials", "Gases", "R01", "R02"})
    EXPECT_TRUE(body.contains(QString::fromUtf8(t))) << t;
  // the two gases are numbered and the passes name them
  const std::vector<TParagraph> gasTables = TablesWith(QStringLiteral("I1"));
  ASSERT_FALSE(gasTables.empty());
}

TEST_F(WPSPrintSectionsTest, NoStepLeavesTempFieldsAndNothingStaysUnmerged) {
  auto wps = MakeWPS({{"135", "24"}, {"141", "12"}});
  Set(wps.get(), "DataA/Remark", "see drawing");
  Prepare(wps.get());
  for (TPrintPart part : {TPrintPart::Body, TPrintPart::Header, TPrintPart::Footer}) {
    for (const TParagraph& f : MergeFieldsIn(doc.Part(part)))
      EXPECT_FALSE(FieldName(f).startsWith(QLatin1String("temp"))) << FieldName(f).toStdString();
    const QString text = Words(doc.Part(part));
    EXPECT_FALSE(text.contains(QLatin1Char('$'))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("<<"))) << text.toStdString();
  }
}

TEST_F(WPSPrintSectionsTest, OneSectionMergeLeavesOtherFieldsAndNoTempNames) {
  // the overview merged alone: head and joint answered, a pass field kept by name
  auto wps = MakeWPS({{"135", "24"}});
  QString error;
  ASSERT_TRUE(BuildWPSPrintLists(wps.get(), &error));
  doc.LoadPart(TPrintPart::Body,
               "<html><body><table><tr><td><a name=\"tbl_HeadData\"></a>$VawpsLocation$</td><td>$VawpsWeldPosition$"
               "</td><td>$VaPassVoltage$</td><td>$TxwpsMaterialThickness$</td></tr></table></body></html>");
  ConvertMergeTokens(doc);
  TMorvWPRPrinterWPSOverview p;
  p.SetWPR(&doc);
  p.SetData(wps.get());
  p.Execute();
  QStringList names;
  for (const TParagraph& f : MergeFieldsIn(doc.Body())) names << FieldName(f);
  EXPECT_EQ(names, QStringList{QStringLiteral("VaPassVoltage")});
  EXPECT_TRUE(BodyText().contains(QStringLiteral("Workshop 2")));
  EXPECT_TRUE(BodyText().contains(QStringLiteral("Parent material thickness")));
}

TEST_F(WPSPrintSectionsTest, TemplatesWithoutBookmarksSkipTheirSectionsQuietly) {
  auto wps = MakeWPS({{"135", "24"}});
  QString error;
  ASSERT_TRUE(BuildWPSPrintLists(wps.get(), &error));
  // a body of the user's own without section bookmarks and a section without its table bookmark
  doc.LoadPart(TPrintPart::Body,
               "<html><body><p>Own form $wpsGasDetails$</p><table><tr><td>$TxwpsLocation$</td></tr></table>"
               "<table><tr><td>$RowHead$</td></tr><tr><td>$RowTemp$$VaType$</td></tr></table></body></html>");
  ConvertMergeTokens(doc);
  EXPECT_NO_THROW(FillWPSPrintout(doc, tasks, wps.get()));
  EXPECT_TRUE(BodyText().contains(QStringLiteral("Own form Gases")));
  EXPECT_EQ(TableRows(TablesWith(QStringLiteral("")).at(1)).size(), 2u);
}

TEST_F(WPSPrintSectionsTest, AWPSWhoseLoadFailedIsNotPrinted) {
  auto wps = MakeWPS({{"135", "24"}});
  wps->SetFailedLoad(QStringLiteral("/data/plans/W-101_B.xml"), true);
  QString error;
  EXPECT_FALSE(PrepareWPSPrintDoc(doc, tasks, wps.get(), &error));
  EXPECT_TRUE(error.contains(QStringLiteral("W-101_B.xml"))) << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("not loaded"))) << error.toStdString();
}

TEST_F(WPSPrintSectionsTest, AFailedPrintListStepIsReportedByName) {
  auto wps = MakeWPS({{"135", "24"}});
  std::vector<TWPSPrintListStep> steps = WPSPrintListSteps(wps.get());
  ASSERT_EQ(steps.size(), 5u);
  int after = 0;
  steps[2].Run = [] { throw EPrintError(QStringLiteral("process table unreadable")); };
  steps[3].Run = [&after] { ++after; };
  QString error;
  EXPECT_FALSE(RunWPSPrintListSteps(steps, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("BuildProcessList"))) << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("process table unreadable"))) << error.toStdString();
  EXPECT_EQ(after, 0) << "no step runs after a failed one";
  EXPECT_TRUE(RunWPSPrintListSteps(WPSPrintListSteps(wps.get()), &error));
}

}  // namespace
