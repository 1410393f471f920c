// The ISO WPQR certificate laid out as its form: the range's mode of
// application and fillet-weld thickness per process, the bend specimens'
// width and the impact notch's distance from the fusion line print beside
// their captions; the range's typed numbers follow the print language
// whatever language they were typed in; a process table of two processes
// has no empty third column; an impact test over a page break repeats its
// column captions only; the tensile table prints in its neighbours' size;
// the certification statement and the signatures stand on the page of what
// they certify.
#include <QFile>
#include <algorithm>
#include <QRegularExpression>

#include "WPQRPrintTestSupport.h"
#include "WPSPrintTestSupport.h"
#include "support/PrintoutCheck.h"
#include "support/TestSupport.h"

using namespace morv;

namespace {

class WPQRPrintFormLayoutTest : public wpqrprinttest::WPQRPrintFixture {
 protected:
  static TBaseData* Enable(TWPQRData* ADoc, const char* ATest) {
    TBaseData* test = ADoc->GetTestData()->GetData(QString::fromLatin1(ATest));
    EXPECT_NE(test, nullptr) << ATest;
    Put(test, "Enable", QStringLiteral("1"));
    return test;
  }
  // The record of the walk: two processes in the range, a bend, an impact
  // test of ARuns sets and a tensile test.
  // With ARemarkLines, the range's remark has that many lines.
  std::unique_ptr<TWPQRData> Walk(int AImpactRuns, int ARemarkLines = 0) {
    auto doc = MakeRecord({});
    TBaseData* scope = ScopeItem(doc.get());
    EXPECT_NE(scope, nullptr);
    const std::pair<const char*, const char*> processes[] = {{"141", "vaWPSManual"}, {"135", "vaWPSPartlyMech"}};
    for (const auto& [process, mode] : processes) {
      TBaseData* p = Item(scope, "ScopeProcessList", "ScopeProcess");
      Put(p, "WeldProcess", QString::fromLatin1(process));
      Put(p, "Ausfuehrung", QString::fromLatin1(mode));
      Put(p, "ThicknessFillet", QStringLiteral("ab 3 mm"));
    }
    Put(scope, "DataA/HeatInput", QStringLiteral("0,45 - 0,74"));
    QStringList remark;
    for (int i = 0; i < ARemarkLines; ++i) remark << QStringLiteral("Remark line %1 of the range").arg(i + 1);
    Put(scope, "DataA/Remark", remark.join(u'\n'));
    Put(scope->GetData(QStringLiteral("ScopeProcessList")) ? dynamic_cast<TBaseListBBase*>(
                                                                 scope->GetData(QStringLiteral("ScopeProcessList")))
                                                                 ->ItemData(0)
                                                           : nullptr,
        "FillerSize", QStringLiteral("2,4"));
    TBaseData* bend = Enable(doc.get(), "QTestBend");
    TBaseData* specimen = Item(bend, "QTestRunList", "QTestRun");
    Put(specimen, "SpecimenNo", QStringLiteral("B1"));
    Put(specimen, "Width", QStringLiteral("30"));
    Put(specimen, "Thickness", QStringLiteral("10"));
    TBaseData* impact = Enable(doc.get(), "QTestImpact");
    Put(impact, "QTestDataA/QTestNorm", QStringLiteral("ISO 9016"));
    Put(impact, "QTestDataA/Specimens", QStringLiteral("3"));
    Put(impact, "QTestDataA/RequiredMean", QStringLiteral("27"));
    for (int i = 0; i < AImpactRuns; ++i) {
      TBaseData* run = Item(impact, "QTestRunList", "QTestRun");
      Put(run, "SpecimenNo", QStringLiteral("K%1").arg(i + 1));
      Put(run, "NotchDistance", QStringLiteral("2"));
      Put(run, "QITValue1", QStringLiteral("48"));
    }
    TBaseData* tensile = Enable(doc.get(), "QTestTensile");
    for (int i = 0; i < 2; ++i) {
      TBaseData* run = Item(tensile, "QTestRunList", "QTestRun");
      Put(run, "SpecimenNo", QStringLiteral("T%1").arg(i + 1));
      Put(run, "Rm", QStringLiteral("512"));
    }
    return doc;
  }
  // The record printed to PDF in those languages: its text and words.
  morvtest::TPdfText Print(TWPQRData* ADoc, const char* AFirst, const char* ASecond, QStringList* AFaults = nullptr) {
    auto form = PrepareAll(ADoc, QString::fromLatin1(AFirst), QString::fromLatin1(ASecond));
    const QString file = dir.filePath(QStringLiteral("form-%1-%2.pdf").arg(QLatin1String(AFirst), QLatin1String(ASecond)));
    const morvtest::TPrintLanguages lang{QLatin1String(ASecond) == QLatin1String("none") ? AFirst : "ende"};
    const QStringList faults = morvtest::PrintoutFaults(*form, file, lang, false);
    if (AFaults) *AFaults = faults;
    form->SetData(nullptr);
    // a copy to look at, where the run asks for one
    if (const QString keep = qEnvironmentVariable("MORVANE_KEEP_PDF"); !keep.isEmpty()) {
      const QString copy = keep + QStringLiteral("/layout-%1-%2-%3.pdf").arg(ADoc->GetWorldNorm(), QLatin1String(AFirst), QLatin1String(ASecond));
      QFile::remove(copy);
      QFile::copy(file, copy);
    }
    return wpsprinttest::ReadPdfText(file);
  }
  // The heights of the words AWord on the pages (the font size they print in).
  static QList<double> Heights(const morvtest::TPdfText& APdf, const QString& AWord) {
    QList<double> heights;
    for (const morvtest::TPdfWord& w : APdf.Words)
      if (w.Text == AWord) heights << w.Box.height();
    return heights;
  }
};

TEST_F(WPQRPrintFormLayoutTest, TheRangeAndTheTestsPrintTheValuesTheirFormHolds) {
  morvtest::LocaleGuard german(QStringLiteral("de_DE"));
  auto doc = Walk(2);
  const struct {
    const char* First;
    const char* Mode;
    const char* Manual;
    const char* Partly;
    const char* Fillet;
    const char* Width;
    const char* Distance;
    const char* Number;
  } cases[] = {
      {"de", "Ausführung", "Manuell", "Teilmechanisch", "Werkstoffdicke (Kehlnähte)", "Probenbreite", "Abstand Kerb",
       "30,0"},
      {"en", "Mode of application", "Manual", "Partly mechanized", "Parent metal thickness (fillet welds)",
       "Specimen width", "Notch distance", "30.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.First);
    auto form = PrepareAll(doc.get(), QString::fromLatin1(c.First), QStringLiteral("none"));
    const TParagraph body = form->WPR().Body();
    // the range: a row per value of the processes, each process in its column
    const auto range = TablesWith(body, QString::fromUtf8(c.Mode));
    ASSERT_FALSE(range.empty()) << Words(body).toStdString();
    EXPECT_EQ(RowOf(range.front(), QString::fromUtf8(c.Mode)),
              (QStringList{QString::fromUtf8(c.Mode), QString::fromUtf8(c.Manual), QString::fromUtf8(c.Partly)}));
    EXPECT_EQ(RowOf(range.front(), QString::fromUtf8(c.Fillet)),
              (QStringList{QString::fromUtf8(c.Fillet), QStringLiteral("ab 3 mm"), QStringLiteral("ab 3 mm")}));
    // the bend specimen's width and the notch's distance under their captions
    const auto columnOf = [](const TParagraph& ATable, const QString& ACaption, const QString& ARun) {
      const std::vector<QStringList> rows = Cells(ATable);
      for (const QStringList& head : rows) {
        qsizetype at = -1;
        for (qsizetype i = 0; i < head.size() && at < 0; ++i)
          if (QString(head[i]).remove(QChar(0x00AD)).startsWith(ACaption)) at = i;
        if (at < 0) continue;
        for (const QStringList& row : rows)
          if (!row.isEmpty() && row.first() == ARun) return row.value(at);
      }
      return QStringLiteral("(no column)");
    };
    const auto bend = TablesWith(body, QStringLiteral("B1"));
    const auto impact = TablesWith(body, QStringLiteral("K1"));
    ASSERT_FALSE(bend.empty());
    ASSERT_FALSE(impact.empty());
    EXPECT_EQ(columnOf(bend.front(), QString::fromUtf8(c.Width), QStringLiteral("B1")), QString::fromLatin1(c.Number));
    EXPECT_EQ(columnOf(impact.front(), QString::fromUtf8(c.Distance), QStringLiteral("K1")),
              QString(QString::fromLatin1(c.Number)).replace(QStringLiteral("30"), QStringLiteral("2")));
    form->SetData(nullptr);
  }
}

// The range typed in the English program ("0,45 - 0,74" kept as typed)
// prints as each print language writes numbers.
TEST_F(WPQRPrintFormLayoutTest, TheRangesNumbersFollowThePrintLanguageNotTheProgramsLocale) {
  for (const char* locale : {"de_DE", "en_GB", "en_US"}) {
    SCOPED_TRACE(locale);
    morvtest::LocaleGuard guard{QString::fromLatin1(locale)};
    auto doc = Walk(1);
    for (const auto& [language, range, size] :
         {std::tuple{"en", "0.45 - 0.74", "2.4 mm"}, std::tuple{"de", "0,45 - 0,74", "2,4 mm"}}) {
      const QString all = Print(doc.get(), language, "none").Pages.join(QLatin1Char(' ')).simplified();
      EXPECT_TRUE(all.contains(QString::fromLatin1(range))) << language << "\n" << all.toStdString();
      EXPECT_TRUE(all.contains(QString::fromLatin1(size))) << language << "\n" << all.toStdString();
    }
  }
}

// Two processes: the range's and the record's process tables have a caption
// column and two process columns, no empty third one.
TEST_F(WPQRPrintFormLayoutTest, AProcessTableOfTwoProcessesHasNoEmptyThirdColumn) {
  auto doc = Walk(1);
  auto form = PrepareAll(doc.get(), QStringLiteral("en"), QStringLiteral("none"));
  const TParagraph body = form->WPR().Body();
  int tables = 0;
  for (const TParagraph& table : TablesWith(body, QStringLiteral("135"))) {
    // a process table: a row naming both processes, each in a cell of its own
    const std::vector<QStringList> rows = Cells(table);
    const bool processes = std::any_of(rows.begin(), rows.end(), [](const QStringList& ARow) {
      return ARow.contains(QStringLiteral("135")) && ARow.contains(QStringLiteral("141"));
    });
    if (!processes) continue;
    ++tables;
    for (const QStringList& row : rows) EXPECT_EQ(row.size(), 3) << row.join(QStringLiteral(" | ")).toStdString();
  }
  EXPECT_GE(tables, 2);
  form->SetData(nullptr);
}

// Layout of the certificate in each language: an impact test of many sets
// runs over a page break and prints its title and head once; the tensile
// values print in the size of the bend's; the statement of the range and
// the signatures never stand alone on a page.
TEST_F(WPQRPrintFormLayoutTest, TestsOverAPageBreakAndTheCertificationKeepTheirPlace) {
  // a remark long enough that the statement and the signatures can't
  // follow the range's process table on page 1
  auto doc = Walk(70, 40);
  for (const auto& [first, second, title, statement] :
       {std::tuple{"de", "none", "Kerbschlagbiegeversuch", "bestätigt"}, std::tuple{"en", "none", "Impact test", "certif"},
        std::tuple{"en", "de", "Impact test", "certif"}}) {
    SCOPED_TRACE(std::string(first) + second);
    QStringList faults;
    const morvtest::TPdfText pdf = Print(doc.get(), first, second, &faults);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    const QString all = pdf.Pages.join(QLatin1Char(' '));
    // the impact table's title and head once, though it runs over a page
    int pagesWithSets = 0;
    for (const QString& page : pdf.Pages)
      if (QRegularExpression(QStringLiteral("\\bK\\d+\\b")).match(page).hasMatch()) ++pagesWithSets;
    EXPECT_GE(pagesWithSets, 2) << "the impact test runs over a page break";
    EXPECT_EQ(all.count(QString::fromUtf8(title)), 1) << all.toStdString();
    EXPECT_EQ(all.count(QStringLiteral("ISO 9016")), 1) << all.toStdString();
    // the tensile and bend values in one size
    const QList<double> tensile = Heights(pdf, QStringLiteral("T1"));
    const QList<double> bend = Heights(pdf, QStringLiteral("B1"));
    if (!tensile.isEmpty() && !bend.isEmpty()) EXPECT_NEAR(tensile.first(), bend.first(), 0.3);
    // no page holds the statement or the signatures alone: each page has
    // more than its header, footer and the block
    for (int p = 0; p < pdf.Pages.size(); ++p) {
      const QString page = pdf.Pages[p].simplified();
      if (!page.contains(QString::fromUtf8(statement), Qt::CaseInsensitive)) continue;
      EXPECT_TRUE(page.contains(QStringLiteral("135"))) << "page " << p + 1 << ": " << page.toStdString();
    }
  }
}

// ASME IX and AWS D1.1: the method of preheating and the interpass
// temperature typed once in the weld data record's overview print in the
// preheat table (QW-406) of every process that states none of its own.
TEST_F(WPQRPrintFormLayoutTest, TheOverviewsPreheatMethodAndInterpassPrintForEachProcess) {
  for (const char* norm : {"A", "W"}) {
    SCOPED_TRACE(norm);
    auto doc = MakeRecord({norm, {"GTAW", "SMAW"}});
    Put(doc->GetWDR()->GetDataA(), "TypePreHeating", QStringLiteral("vaPreheatFlame"));
    Put(doc->GetWDR()->GetDataA(), "ZwiTemp", QStringLiteral("250"));
    // a process of its own interpass keeps it
    Put(doc->GetWDR()->GetDataListP()->ItemData(1), "ZwiTemp", QStringLiteral("200"));
    TWPQR2MDR::TransferData(doc.get());
    for (const auto& [first, second, method] :
         {std::tuple{"en", "none", "Flame Flame"}, std::tuple{"en", "de", "Flame / Flamme Flame / Flamme"}}) {
      const QString all = Print(doc.get(), first, second).Pages.join(QLatin1Char(' ')).simplified();
      EXPECT_TRUE(all.contains(QString::fromUtf8(method))) << second << "\n" << all.toStdString();
      EXPECT_TRUE(QRegularExpression(QStringLiteral("250 200\\b")).match(all).hasMatch()) << second << "\n" << all.toStdString();
    }
  }
}

// An ASME IX PQR made from scratch: the filler rows of QW-404 (SFA
// specification, AWS classification, F-No., A-No.) print for the processes
// that take a filler, as the record's card shows them.
TEST_F(WPQRPrintFormLayoutTest, AnASMERecordPrintsTheFillerRowsOfItsProcesses) {
  auto doc = MakeRecord({"A", {"GTAW", "SMAW"}});
  const struct {
    const char* SFA;
    const char* AWS;
    const char* FNo;
  } fillers[] = {{"5.18", "ER70S-2", "6"}, {"5.1", "E7018", "4"}};
  for (int i = 0; i < 2; ++i) {
    TBaseData* process = doc->GetWDR()->GetDataListP()->ItemData(i);
    Put(process, "SZW/SFA", QString::fromLatin1(fillers[i].SFA));
    Put(process, "SZW/AWS", QString::fromLatin1(fillers[i].AWS));
    Put(process, "SZW/FNo", QString::fromLatin1(fillers[i].FNo));
    Put(process, "SZW/ANo", QStringLiteral("1"));
  }
  TWPQR2MDR::TransferData(doc.get());
  const QString all = Print(doc.get(), "en", "none").Pages.join(QLatin1Char(' ')).simplified();
  for (const char* words : {"5.18 5.1", "ER70S-2 E7018", "6/1 4/1"})
    EXPECT_TRUE(all.contains(QString::fromLatin1(words))) << words << "\n" << all.toStdString();
}

}  // namespace
