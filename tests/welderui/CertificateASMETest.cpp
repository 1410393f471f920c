// The ASME/AWS certificate as its print form prepares it: two or three
// process columns, the variables of each process in the test and range
// columns, position range rows with range values only, the tables of an ASME
// welder, an ASME operator and an AWS welder, the test centres and the
// performed tests with and without entries.
#include "CertificateTestSupport.h"
#include "data/catalogue/DataFactory.h"
#include "welderui/print/WelderCertASMESections.h"

using namespace morv;
using namespace welderuitest;

namespace {

class CertificateASMETest : public CertificateTest {
 protected:
  // The process table's rows (the one whose header says "Actual values" and holds the processes).
  std::vector<QStringList> ProcessRows() { return RowsOf(asme->WPR().Body(), QStringLiteral("Welding process")); }
  static QStringList Row(const std::vector<QStringList>& ARows, const QString& ACaption) {
    for (const QStringList& r : ARows)
      if (r.value(0).contains(ACaption)) return r;
    return {};
  }
  void AddExam(TWeldQuali* AQuali, const char* AType, const char* AResult) {
    auto* list = dynamic_cast<TBaseListBBase*>(AQuali->DataD(QStringLiteral("ExamAList")));
    ASSERT_NE(list, nullptr);
    TMatrixItem* ma = list->MaItem();
    TBaseData* item = TListServices::CreateNode(ma->GetDataName(), ma);
    list->Add(item);
    Set(item, "TypeOfTest", QString::fromLatin1(AType));
    Set(item, "AccCriteria", QStringLiteral("QW-191"));
    Set(item, "Results", QString::fromLatin1(AResult));
  }
};

}  // namespace

TEST_F(CertificateASMETest, OneTwoOrThreeProcessColumns) {
  const struct {
    int Processes;
    int Cells;
  } cases[] = {{1, 5}, {2, 5}, {3, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Processes);
    TWelder* w = MakeWelder();
    TWeldQuali* q = MakeASME(w, "A", "W", c.Processes);
    PrepareASME(q);
    const auto rows = ProcessRows();
    ASSERT_GE(rows.size(), 3u);
    const QStringList process = Row(rows, QStringLiteral("Welding process"));
    ASSERT_EQ(process.size(), c.Cells) << process.join(" | ").toStdString();
    const int n = (c.Cells - 1) / 2;
    const char* codes[] = {"141", "111", "135"};
    for (int i = 0; i < n; ++i) {
      const QString expected = i < c.Processes ? QString::fromLatin1(codes[i]) : QString();
      EXPECT_TRUE(process[1 + i].startsWith(expected)) << i;
      EXPECT_TRUE(process[1 + n + i].startsWith(expected)) << i;
      if (i >= c.Processes) {
        EXPECT_EQ(process[1 + i], QString());
      }
    }
    // a position range: range columns only, its caption across the test columns
    const QStringList pos = Row(rows, QStringLiteral("Position range"));
    if (!pos.isEmpty()) {
      EXPECT_EQ(pos.size(), 1 + n);
      EXPECT_EQ(pos[1], QStringLiteral("F"));
    }
    // nothing is left of the other column sets or the template rows
    for (const char* mark : {"tbl_ProcessData1Col", "tbl_SubPosition2Col", "tbl_ProcessData3Col"})
      EXPECT_FALSE(FindBookmark(asme->WPR(), QString::fromLatin1(mark), true)) << mark;
    EXPECT_FALSE(Words(asme->WPR().Body()).contains(u'$'));
    for (TPrintPart part : {TPrintPart::Body, TPrintPart::Header})
      EXPECT_TRUE(MergeFieldsIn(asme->WPR().Part(part)).empty());
  }
}

TEST_F(CertificateASMETest, AVariableOnlyInTheRangeOfTheSecondProcessGetsItsRow) {
  TWelder* w = MakeWelder();
  TWeldQuali* q = MakeASME(w, "A", "W", 2);
  auto* processes = q->GetProcesses();
  Set(Scope(processes->ItemData(1), "R"), "Progression", QStringLiteral("Uphill"));
  auto print = std::make_unique<TMorvWPRPrinterCertASMEProcessData>();
  print->SetData(q);
  print->MakePrintList();
  EXPECT_TRUE(print->ParameterList().contains(QStringLiteral("Progression")));
  EXPECT_TRUE(print->ParameterList().contains(QStringLiteral("wqsProcess")));
  // operator variables print on no welder's record
  EXPECT_FALSE(print->ParameterList().contains(QStringLiteral("wqsVisualCheck")));
  EXPECT_EQ(print->MaxCol(), 2);
  PrepareASME(q);
  const QStringList row = Row(ProcessRows(), QStringLiteral("progression"));
  ASSERT_EQ(row.size(), 5);
  EXPECT_EQ(row[4], QStringLiteral("Uphill"));
}

TEST_F(CertificateASMETest, TableSetsOfWelderOperatorAndAWS) {
  const struct {
    const char* EA;
    const char* Type;
    bool Variables;
    bool Operator;
    const char* Code;
  } cases[] = {
      {"A", "W", true, false, "ASME Sect. IX"},
      {"A", "O", false, true, "ASME Sect. IX"},
      {"W", "W", true, false, "AWS D1.1"},
      {"W", "O", true, false, "AWS D1.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.EA) + c.Type);
    TWelder* w = MakeWelder();
    TWeldQuali* q = MakeASME(w, c.EA, c.Type, 1);
    PrepareASME(q);
    const QString body = Words(asme->WPR().Body());
    EXPECT_EQ(body.contains(QStringLiteral("Base metal thickness")), c.Variables);
    EXPECT_EQ(!RowsOf(asme->WPR().Body(), QStringLiteral("Variables")).empty(), true);
    // the filler classification: a welder's process row, an ASME operator's own table
    EXPECT_EQ(body.contains(QStringLiteral("ER70S-6")), QString::fromLatin1(c.Type) == u"W" || c.Operator);
    const auto op = RowsOf(asme->WPR().Body(), QStringLiteral("SFA 5.18"));
    EXPECT_EQ(!op.empty() && op.size() == 2u, c.Operator);
    EXPECT_TRUE(body.contains(QStringLiteral("Fuchs"))) << body.left(200).toStdString();
    EXPECT_TRUE(Words(asme->WPR().Header()).contains(QString::fromLatin1(c.Code)));
    // the statement of the code the record is made to
    EXPECT_TRUE(body.contains(QString::fromLatin1(QString::fromLatin1(c.EA) == u"A" ? "Section IX of the ASME BPVC"
                                                                                      : "Clause 6 of AWS D1.1")));
  }
}

TEST_F(CertificateASMETest, TestCentresAndPerformedTests) {
  TWelder* w = MakeWelder();
  TWeldQuali* q = MakeASME(w, "A", "W", 1);
  // an empty test-centre list: one empty row under the header; no performed test: no results table
  auto* list = dynamic_cast<TBaseListBBase*>(q->DataD(QStringLiteral("WeldQualiTestCenterList")));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Count(), 3);  // the three kinds a new qualification has
  while (list->Count() > 0) list->Delete(list->ItemData(0));
  PrepareASME(q);
  auto centres = RowsOf(asme->WPR().Body(), QStringLiteral("Certification"));
  ASSERT_EQ(centres.size(), 2u);
  EXPECT_EQ(centres[1].join(QString()), QString());
  EXPECT_FALSE(Words(asme->WPR().Body()).contains(QStringLiteral("Results")));
  // with entries: one row each, the kind by its text
  TBaseData* centre = TListServices::CreateNode(list->MaItem()->GetDataName(), list->MaItem());
  list->Add(centre);
  Set(centre, "Kind", QStringLiteral("vaTCFilmOrSpecimen"));
  Set(centre, "Name", QStringLiteral("R. Stone"));
  Set(centre, "Company", QStringLiteral("X-Ray Lab"));
  AddExam(q, "vaExamA_VT1", "vaAcceptable");
  AddExam(q, "vaExamA_bend1", "vaAcceptable");
  PrepareASME(q);
  centres = RowsOf(asme->WPR().Body(), QStringLiteral("Certification"));
  ASSERT_EQ(centres.size(), 2u);
  EXPECT_TRUE(centres[1].join(" ").contains(QStringLiteral("R. Stone X-Ray Lab")));
  EXPECT_FALSE(centres[1].value(0).startsWith(QStringLiteral("va")));
  const auto results = RowsOf(asme->WPR().Body(), QStringLiteral("Results"));
  ASSERT_EQ(results.size(), 4u);
  EXPECT_EQ(results[2].value(1), QStringLiteral("QW-191"));
}

// A 6G pipe groove coupon qualifies every position: the position range rows
// say so in the form's words, and the row of the test position leaves its
// range cells to them instead of repeating them as "[All] + [All]".
TEST_F(CertificateASMETest, PositionsQualifiedPrintOnceInTheRangeRows) {
  TWelder* w = MakeWelder();
  TWeldQuali* q = MakeASME(w, "A", "W", 1);
  auto* process = dynamic_cast<TWeldQualiProcess*>(q->GetProcesses()->ItemData(0));
  ASSERT_NE(process, nullptr);
  for (const char* type : {"T", "R"}) {
    TBaseData* scope = process->GetWQScopes()->byType(QString::fromLatin1(type));
    ASSERT_NE(scope, nullptr) << type;
    Set(scope, "wqsPosition", QStringLiteral("6G"));
    if (type[0] == 'R')
      for (const char* name : {"wqsPosRangeGroove_C", "wqsPosRangeGroove_B", "wqsPosRangeGroove_A",
                               "wqsPosRangeFillet_C", "wqsPosRangeFillet_B", "wqsPosRangeFillet_A"})
        Set(scope, name, QStringLiteral("All"));
  }
  PrepareASME(q);
  const auto rows = ProcessRows();
  QStringList all;
  for (const QStringList& r : rows) all << r.join(u'|');
  EXPECT_FALSE(all.join(u'\n').contains(QStringLiteral("] + ["))) << all.join(u'\n').toStdString();
  QStringList position;
  for (const QStringList& r : rows)
    if (r.size() >= 3 && r[1] == u"6G") position = r;
  ASSERT_GE(position.size(), 3) << all.join(u'\n').toStdString();
  for (int i = 1 + (position.size() - 1) / 2; i < position.size(); ++i) EXPECT_EQ(position[i], QString()) << i;
  int rangeRows = 0;
  for (const QStringList& r : rows)
    if (r.size() >= 2 && r[1] == u"All") ++rangeRows;
  EXPECT_GE(rangeRows, 2) << all.join(u'\n').toStdString();
}

// The certificate prints in its own language whatever the interface
// speaks: under a German interface the English QW-484 says "Page 1 of 1"
// and "P-No.", no "Seite" and no "P-Nr.".
TEST_F(CertificateASMETest, AnEnglishCertificateUnderAGermanInterfaceSpeaksEnglishOnly) {
  LoadLanguageData(QStringLiteral("de"), QStringLiteral("none"));
  // as the ASME preview sets them: English first, no second language
  Lingua().SetPrintLangID1(QStringLiteral("en"));
  Lingua().SetPrintLangID2(QStringLiteral("none"));
  TWelder* w = MakeWelder();
  TWeldQuali* q = MakeASME(w, "A", "W", 1);
  Set(Scope(q, "T"), "wqsBaseMaterials", QString());
  PrepareASME(q);
  const QString header = Words(asme->WPR().Part(TPrintPart::Header));
  const QString body = Words(asme->WPR().Body());
  EXPECT_FALSE(header.contains(QStringLiteral("Seite"))) << header.toStdString();
  EXPECT_TRUE(header.contains(QStringLiteral("Page"))) << header.toStdString();
  EXPECT_FALSE(body.contains(QStringLiteral("P-Nr."))) << body.toStdString();
  EXPECT_FALSE(body.contains(QStringLiteral("nicht zugeordnet"))) << body.toStdString();
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}
