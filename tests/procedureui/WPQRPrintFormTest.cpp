// The two WPQR print previews, "ffPrintWPQRAll" and "ffPrintWPQRTests": filed
// by name; per norm the sections they load (range of approval for ISO,
// certification for ASME and AWS), the header, the footer rules, the
// language panel, and the preparations they refuse.
#include <QDir>
#include <algorithm>
#include <QFile>

#include "WPQRPrintTestSupport.h"
#include "WPSPrintTestSupport.h"
#include "framework/Environment.h"
#include "print/document/MergeFields.h"

using namespace morv;

namespace {

class WPQRPrintFormTest : public wpqrprinttest::WPQRPrintFixture {};

TEST_F(WPQRPrintFormTest, BothFormsAreFiledUnderTheirNames) {
  registerWPQRPrint();
  EXPECT_TRUE(EnvObjects().Contains(QStringLiteral("ffPrintWPQRAll")));
  EXPECT_TRUE(EnvObjects().Contains(QStringLiteral("ffPrintWPQRTests")));
}

// What each norm prints, read from the prepared document.
TEST_F(WPQRPrintFormTest, EachNormPrintsItsSectionsHeaderAndFooter) {
  struct TCase {
    const char* Norm;
    TLinguaPrintType Languages;
    bool Range;          // range of approval (ISO)
    bool Certification;  // certification block (ASME, AWS)
    const char* Title;
  };
  const TCase cases[] = {
      {"E", lpAll, true, false, "Welding procedure qualification record (WPQR)"},
      {"A", lpASME, false, true, "Procedure qualification record (PQR)"},
      {"W", lpASME, false, true, "Procedure qualification record (PQR)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Norm);
    wpqrprinttest::TRecordShape shape;
    shape.Norm = c.Norm;
    auto doc = MakeRecord(shape);
    ASSERT_NE(doc, nullptr);
    auto form = PrepareAll(doc.get());
    EXPECT_EQ(form->LinguaPrintType(), c.Languages);
    const QString body = Words(form->WPR().Body());
    EXPECT_TRUE(body.contains(QStringLiteral("Acme Welding Ltd"))) << body.toStdString();
    EXPECT_EQ(body.contains(QStringLiteral("Range of approval")), c.Range) << body.toStdString();
    EXPECT_EQ(body.contains(QStringLiteral("Certification")), c.Certification) << body.toStdString();
    const QString header = Words(form->WPR().Header());
    EXPECT_TRUE(header.contains(QString::fromUtf8(c.Title), Qt::CaseInsensitive)) << header.toStdString();
    EXPECT_TRUE(header.contains(QStringLiteral("Q-4711"))) << header.toStdString();
    // ISO pages carry the standard footer note, ASME and AWS their footer table
    const QString footer = Words(form->WPR().Footer());
    const bool iso = QLatin1String(c.Norm) == QLatin1String("E");
    EXPECT_EQ(footer.contains(QStringLiteral("not a welding variable")), !iso) << footer.toStdString();
    EXPECT_FALSE(footer.contains(QStringLiteral("Fusszeile")));
    EXPECT_GE(form->Pages().PageCount(), 1);
    // nothing of the templates' own is left to read
    for (const QString& part : {body, header, footer})
      for (const char* token : {"$", "<<", "{", "tempTx", "tempVa"}) EXPECT_FALSE(part.contains(QLatin1String(token))) << token;
    EXPECT_EQ(form->Title(), QStringLiteral("WPQR Q-4711"));
    form->SetData(nullptr);
  }
}

// The footer's note on the sign of values that are no welding variable of
// their process speaks each print language of an ASME or AWS printout.
TEST_F(WPQRPrintFormTest, TheFooterNoteSpeaksEachPrintLanguage) {
  const struct {
    const char* Norm;
    const char* Second;
    bool German;
  } cases[] = {{"A", "de", true}, {"A", "none", false}, {"W", "none", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Norm) + "/" + c.Second);
    wpqrprinttest::TRecordShape shape;
    shape.Norm = c.Norm;
    auto doc = MakeRecord(shape);
    ASSERT_NE(doc, nullptr);
    auto form = PrepareAll(doc.get(), QStringLiteral("en"), QString::fromLatin1(c.Second));
    const QString footer = Words(form->WPR().Footer());
    EXPECT_TRUE(footer.contains(QStringLiteral("\u2666 - not a welding variable for this process"))) << footer.toStdString();
    EXPECT_EQ(footer.contains(QStringLiteral("\u2666 - keine Schweißvariable dieses Prozesses")), c.German)
        << footer.toStdString();
    form->SetData(nullptr);
  }
}

TEST_F(WPQRPrintFormTest, TheOverviewDropsAnEmptyRemarkRow) {
  for (const char* remark : {"", "Pipe 168.3 x 12"}) {
    SCOPED_TRACE(remark);
    wpqrprinttest::TRecordShape shape;
    shape.HeadRemark = remark;
    auto doc = MakeRecord(shape);
    auto form = PrepareAll(doc.get());
    const auto tables = TablesWith(form->WPR().Body(), QStringLiteral("Northern Test House"));
    ASSERT_FALSE(tables.empty());
    EXPECT_EQ(RowOf(tables.front(), QStringLiteral("Remarks")).isEmpty(), QLatin1String(remark).isEmpty());
    // the examining body, its reference and the address as one line
    const QString text = Words(tables.front());
    for (const char* t : {"NTH-2231", "Harbour Road 5, 20457 Hamburg", "pWPS-12 A"})
      EXPECT_TRUE(text.contains(QString::fromLatin1(t))) << t << " in " << text.toStdString();
    form->SetData(nullptr);
  }
}

TEST_F(WPQRPrintFormTest, AnASMERecordWithoutWeldersPrintsNoWelderTable) {
  for (int welders : {0, 2}) {
    SCOPED_TRACE(welders);
    wpqrprinttest::TRecordShape shape;
    shape.Norm = "A";
    shape.Welders = welders;
    auto doc = MakeRecord(shape);
    auto form = PrepareAll(doc.get());
    const auto tables = TablesWith(form->WPR().Body(), QStringLiteral("Welder / operator"));
    EXPECT_EQ(tables.size(), welders ? 1u : 0u);
    if (!tables.empty()) {
      const QString text = Words(tables.front());
      EXPECT_TRUE(text.contains(QStringLiteral("Anna Welder2"))) << text.toStdString();
      EXPECT_TRUE(text.contains(QStringLiteral("W-1"))) << text.toStdString();
    }
    // the test centre and the statement's signatures
    const QString body = Words(form->WPR().Body());
    EXPECT_TRUE(body.contains(QStringLiteral("Baltic Lab"))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("BL-77")));
    EXPECT_TRUE(body.contains(QStringLiteral("J. Miller")));
    form->SetData(nullptr);
  }
}

TEST_F(WPQRPrintFormTest, TheRangeShowsThreeProcessColumnsAtMost) {
  struct TCase {
    std::vector<const char*> Processes;
    QStringList Head;
  };
  const TCase cases[] = {
      // no empty columns beside the processes
      {{"135"}, {"135"}},
      {{"135", "141", "111", "121"}, {"135", "141", "111"}},
  };
  for (const TCase& c : cases) {
    auto doc = MakeRecord({});
    TBaseData* item = ScopeItem(doc.get());
    ASSERT_NE(item, nullptr);
    for (const char* code : c.Processes) {
      TBaseData* p = Item(item, "ScopeProcessList", "ScopeProcess");
      ASSERT_NE(p, nullptr);
      Put(p, "WeldProcess", QString::fromLatin1(code));
      Put(p, "ThicknessRange", QStringLiteral("3 - 24 mm"));
    }
    auto form = PrepareAll(doc.get());
    const auto tables = TablesWith(form->WPR().Body(), QStringLiteral("3 - 24 mm"));
    ASSERT_EQ(tables.size(), 1u);
    const auto rows = Cells(tables.front());
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0].mid(1), c.Head);
    form->SetData(nullptr);
  }
}

// A range of approval without processes has no process data to show: the
// printout leaves out the block's heading and its caption rows rather than
// printing them over blank columns. The weld test record's own process data
// (the record has two processes) still print, so the heading reads once less.
TEST_F(WPQRPrintFormTest, ARangeWithoutProcessesPrintsNoProcessBlock) {
  const struct {
    const char* Language;
    const char* Heading;
    const char* Caption;
  } cases[] = {{"en", "Process data", "Welding process"}, {"de", "Prozessdaten", "Schweißprozess"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Language);
    // the PDF's text of the record with AProcesses processes in its range
    const auto printed = [&](int AProcesses) {
      auto doc = MakeRecord({});
      TBaseData* item = ScopeItem(doc.get());
      EXPECT_NE(item, nullptr);
      for (int i = 0; item && i < AProcesses; ++i) {
        TBaseData* p = Item(item, "ScopeProcessList", "ScopeProcess");
        Put(p, "WeldProcess", QStringLiteral("135"));
        Put(p, "ThicknessRange", QStringLiteral("3 - 24 mm"));
      }
      auto form = PrepareAll(doc.get(), QString::fromLatin1(c.Language), QStringLiteral("none"));
      const QString file = dir.filePath(QStringLiteral("range-%1.pdf").arg(AProcesses));
      QString error;
      EXPECT_TRUE(form->PrintToPDF(file, &error)) << error.toStdString();
      form->SetData(nullptr);
      return wpsprinttest::ReadPdfText(file).Pages.join(QLatin1Char('\n'));
    };
    const QString with = printed(1);
    const QString without = printed(0);
    const QString heading = QString::fromUtf8(c.Heading);
    const QString caption = QString::fromUtf8(c.Caption);
    ASSERT_TRUE(with.contains(QStringLiteral("3 - 24 mm")));
    EXPECT_FALSE(without.contains(QStringLiteral("3 - 24 mm")));
    EXPECT_EQ(without.count(heading), with.count(heading) - 1) << without.toStdString();
    EXPECT_LT(without.count(caption), with.count(caption)) << without.toStdString();
  }
}

// The weld test record numbers its two parent materials in every print
// language: in a printout in English and German each caption carries its
// number in both ("Parent material 1" over "Grundwerkstoff 1"), not the
// number after the second language only.
TEST_F(WPQRPrintFormTest, TheWeldTestRecordNumbersItsParentMaterialsInEachLanguage) {
  const struct {
    const char* First;
    const char* Second;
    QStringList Captions;
  } cases[] = {{"en", "none", {"Parent material 1", "Parent material 2"}},
               {"de", "none", {"Grundwerkstoff 1", "Grundwerkstoff 2"}},
               {"en", "de", {"Parent material 1", "Parent material 2", "Grundwerkstoff 1", "Grundwerkstoff 2"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.First) + "+" + c.Second);
    auto doc = MakeRecord({});
    auto form = PrepareAll(doc.get(), QString::fromLatin1(c.First), QString::fromLatin1(c.Second));
    const QString file = dir.filePath(QStringLiteral("materials.pdf"));
    QString error;
    ASSERT_TRUE(form->PrintToPDF(file, &error)) << error.toStdString();
    form->SetData(nullptr);
    const QStringList lines = wpsprinttest::ReadPdfText(file).Pages.join(QLatin1Char('\n')).split(QLatin1Char('\n'));
    // the caption stands at the start of its line, the material's name beside it
    for (const QString& caption : c.Captions) {
      const bool found = std::any_of(lines.begin(), lines.end(), [&](const QString& ALine) {
        const QString line = ALine.simplified();
        return line == caption || line.startsWith(caption + QLatin1Char(' '));
      });
      EXPECT_TRUE(found) << caption.toStdString() << " in\n" << lines.join(QLatin1Char('\n')).toStdString();
    }
  }
}

TEST_F(WPQRPrintFormTest, SoakingAndHeatTreatmentPrintTheirValuesOnlyWhenDone) {
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    auto doc = MakeRecord({});
    TBaseData* item = ScopeItem(doc.get());
    ASSERT_NE(item, nullptr);
    Put(item, "Soaking/YN", yes ? QStringLiteral("1") : QStringLiteral("0"));
    Put(item, "Soaking/Temp", QStringLiteral("250"));
    Put(item, "Soaking/Time", QStringLiteral("2"));
    Put(item, "PWHT/YN", yes ? QStringLiteral("1") : QStringLiteral("0"));
    Put(item, "PWHT/HTHoldTemp", QStringLiteral("620"));
    Put(item, "PWHT/Remark", QStringLiteral("furnace {A}"));
    auto form = PrepareAll(doc.get());
    const QString body = Words(form->WPR().Body());
    EXPECT_EQ(body.contains(QStringLiteral("250")), yes) << body.toStdString();
    EXPECT_EQ(body.contains(QStringLiteral("620")), yes) << body.toStdString();
    // a value typed with braces prints as typed
    EXPECT_EQ(body.contains(QStringLiteral("furnace {A}")), yes) << body.toStdString();
    form->SetData(nullptr);
  }
}

TEST_F(WPQRPrintFormTest, ARangeTemplateInTheProgramFolderWins) {
  QFile file(dir.filePath(QStringLiteral("printwpqrScope.html")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<html><body><p>Own range of approval sheet</p></body></html>");
  file.close();
  SetAppDirOverride(dir.path());
  auto doc = MakeRecord({});
  auto form = PrepareAll(doc.get());
  EXPECT_TRUE(Words(form->WPR().Body()).contains(QStringLiteral("Own range of approval sheet")));
  form->SetData(nullptr);
}

// A record that can't be printed opens no preview: the reason names what failed.
TEST_F(WPQRPrintFormTest, APreparationThatCantBeMadeNamesWhy) {
  {
    auto doc = MakeRecord({});
    Put(doc.get(), "EA", QStringLiteral("X"));
    TffPrintWPQRAll form;
    form.SetData(doc.get());
    SetWPQRPrintNames(form, doc.get(), wpqrprint::kReportKey);
    try {
      form.Prepare();
      ADD_FAILURE() << "no refusal";
    } catch (const EPrintError& e) {
      EXPECT_TRUE(e.Message().contains(QStringLiteral("\"X\""))) << e.Message().toStdString();
    }
    EXPECT_EQ(form.Pages().PageCount(), 0);
    form.SetData(nullptr);
  }
  {
    auto doc = MakeRecord({});
    TffPrintWPQRAll form;
    form.SetData(doc.get());
    form.XS_Names = {wpqrprint::kSettingsSection, wpqrprint::kPageSettings, QStringLiteral("printwpqr_Nowhere"),
                     QStringLiteral("printwpqr_Nowhere.html")};
    try {
      form.Prepare();
      ADD_FAILURE() << "no refusal";
    } catch (const EPrintError& e) {
      EXPECT_TRUE(e.Message().contains(QStringLiteral("printwpqr_Nowhere"))) << e.Message().toStdString();
    }
    form.SetData(nullptr);
  }
}

TEST_F(WPQRPrintFormTest, TheTestResultsPrintoutFillsItsOwnFooter) {
  for (const char* norm : {"E", "A"}) {
    SCOPED_TRACE(norm);
    wpqrprinttest::TRecordShape shape;
    shape.Norm = norm;
    auto doc = MakeRecord(shape);
    doc->SetModified(false);
    TffPrintWPQRTests form;
    form.SetData(doc->GetTestData());
    form.AfterSetData();
    SetWPQRPrintNames(form, doc->GetTestData(), wpqrprint::kTestsKey);
    form.Prepare();
    EXPECT_GE(form.Pages().PageCount(), 1);
    EXPECT_TRUE(Words(form.WPR().Header()).contains(QStringLiteral("Q-4711")));
    const QString footer = Words(form.WPR().Footer());
    const bool iso = QLatin1String(norm) == QLatin1String("E");
    EXPECT_EQ(form.LinguaPrintType(), iso ? lpAll : lpASME);
    EXPECT_FALSE(footer.contains(QStringLiteral("Fusszeile")));
    EXPECT_FALSE(footer.isEmpty());
    EXPECT_FALSE(doc->GetModified());
    form.SetData(nullptr);
  }
}

}  // namespace
