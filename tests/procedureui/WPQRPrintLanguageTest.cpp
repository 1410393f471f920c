// The words of the WPQR printouts as a reader finds them in the PDF: a
// filled ISO 15614-1, ASME IX and AWS D1.1 record printed in a language
// other than the program's shows no raw catalogue key ("va...", "xl...",
// "wqs...") and no word of the other language; every heading that a search
// of the PDF finds is one the reader sees (none drawn out of sight at a
// page foot).
#include <QRegularExpression>

#include "../../tools/wpqrprintshots/WPQRSample.h"
#include "WPQRPrintTestSupport.h"
#include "WPSPrintTestSupport.h"
#include "data/io/IOFileResult.h"
#include "framework/DateUtils.h"
#include "lang/dialogs/Dialog2Data.h"
#include "views/editors/ValueCombo.h"

using namespace morv;

namespace {

class WPQRPrintLanguageTest : public wpqrprinttest::WPQRPrintFixture {
 protected:
  void TearDown() override {
    Lingua().SetLingua(savedLingua);
    QLocale::setDefault(savedLocale);
    WPQRPrintFixture::TearDown();
  }
  const QString savedLingua = Lingua().GetLingua();
  const QLocale savedLocale;
};

// Words of each language that the other language's printout must not show
// (none of them is a value of the sample record).
const QStringList kGermanWords{"Seite",   "Erstellt", "Schweiß",  "Prüfung", "Werkstoff", "Unterschrift",
                               "Bemerkung", "Lage",   "Zusatz",   "Hersteller", "Anschrift", "Datum",
                               "Prüfer",  "Ergebnis", "Zulässig", "Probe",   "Strom",     "Spannung"};
const QStringList kEnglishWords{"Page",     "Created", "Welding",  "Signature", "Remark",   "Filler",
                                "Examiner", "Result",  "Acceptable", "Specimen", "Current", "Voltage",
                                "Manufacturer", "Address", "Tensile", "Impact",  "Hardness", "Bend test"};

// The words of a text that are raw keys of the catalogues or the language table.
QStringList RawKeys(const QString& AText) {
  static const QRegularExpression key(QStringLiteral("\\b(va|xl|wqs|wpqrF_|wpsF_|pqrF_)[A-Z_][A-Za-z0-9_]*"));
  QStringList keys;
  for (auto it = key.globalMatch(AText); it.hasNext();) keys << it.next().captured(0);
  return keys;
}

QStringList WordsOf(const QStringList& AWords, const QString& AText) {
  QStringList found;
  for (const QString& w : AWords)
    if (AText.contains(QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(w))))
      found << w;
  return found;
}

TEST_F(WPQRPrintLanguageTest, APrintoutSpeaksOnlyItsPrintLanguage) {
  struct TCase {
    const char* Norm;
    const char* Program;
    const char* Print;
  };
  const TCase cases[] = {
      {"E", "de", "en"}, {"E", "en", "de"}, {"A", "de", "en"}, {"W", "de", "en"},
  };
  SetTodayForTests(QDate(2026, 12, 14));
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Norm) + ": program " + c.Program + ", printed in " + c.Print);
    const bool german = QLatin1String(c.Print) == QLatin1String("de");
    QLocale::setDefault(QLatin1String(c.Program) == QLatin1String("de") ? QLocale(QLocale::German, QLocale::Germany)
                                                                        : QLocale(QLocale::English, QLocale::UnitedStates));
    Lingua().SetLingua(QString::fromLatin1(c.Program));
    wpqrsample::TSampleShape shape;
    shape.Norm = QString::fromLatin1(c.Norm);
    shape.Processes = 2;
    shape.Passes = 6;
    auto record = wpqrsample::MakeSample(shape);
    ASSERT_NE(record, nullptr);
    // dates as the program stores them, in the user's form
    const QString stored = DateToStr(QDate(2026, 12, 3));
    for (const char* path : {"DataA/WeldDate", "DataA/IssueDate"}) wpqrsample::Put(record.get(), path, stored);
    TffPrintWPQRAll form;
    form.SetData(record.get());
    form.AfterSetData();
    SetWPQRPrintNames(form, record.get(), wpqrprint::kReportKey);
    if (form.LinguaPrintType() == lpAll) form.cbLanguage1->SetValue(QString::fromLatin1(c.Print));
    form.cbLanguage2->SetValue(QStringLiteral("none"));
    form.Prepare();
    const QString file = dir.filePath(QStringLiteral("wpqr.pdf"));
    QString error;
    ASSERT_TRUE(form.PrintToPDF(file, &error)) << error.toStdString();
    const wpsprinttest::TPdfText pdf = wpsprinttest::ReadPdfText(file);
    const QString text = pdf.Pages.join(QLatin1Char('\n')).simplified();
    EXPECT_EQ(RawKeys(text), QStringList()) << text.toStdString();
    EXPECT_EQ(WordsOf(german ? kEnglishWords : kGermanWords, text), QStringList()) << text.toStdString();
    EXPECT_TRUE(text.contains(german ? QStringLiteral("Seite 1 von") : QStringLiteral("Page 1 of")));
    // one form of date: the print language's, as in the page header
    EXPECT_TRUE(text.contains(german ? QStringLiteral("03.12.2026") : QStringLiteral("03/12/2026"))) << text.toStdString();
    EXPECT_FALSE(text.contains(german ? QStringLiteral("12/03/2026") : QStringLiteral("03.12.2026"))) << text.toStdString();
    form.SetData(nullptr);
  }
  SetTodayForTests(QDate());
}

// A search of the PDF finds each section heading once: the one on the page
// the section starts on, not a copy drawn out of sight at the foot of the
// page before.
TEST_F(WPQRPrintLanguageTest, EveryHeadingTheSearchFindsIsOnItsPage) {
  for (const char* lang : {"de", "en"}) {
    SCOPED_TRACE(lang);
    Lingua().SetLingua(QString::fromLatin1(lang));
    wpqrsample::TSampleShape shape;
    shape.Processes = 3;
    shape.Passes = 12;
    auto record = wpqrsample::MakeSample(shape);
    ASSERT_NE(record, nullptr);
    TffPrintWPQRAll form;
    form.SetData(record.get());
    form.AfterSetData();
    SetWPQRPrintNames(form, record.get(), wpqrprint::kReportKey);
    form.cbLanguage1->SetValue(QString::fromLatin1(lang));
    form.cbLanguage2->SetValue(QStringLiteral("none"));
    form.Prepare();
    const QString file = dir.filePath(QStringLiteral("wpqr.pdf"));
    ASSERT_TRUE(form.PrintToPDF(file));
    const wpsprinttest::TPdfText pdf = wpsprinttest::ReadPdfText(file);
    const QString heading = Lingua().Text(QStringLiteral("New"), QStringLiteral("xlT_WPQR_TestCaption"),
                                          QString::fromLatin1(lang));
    ASSERT_FALSE(heading.isEmpty());
    // the heading stands alone on its line on the first page of the tests
    int lines = 0;
    for (const QString& page : pdf.Pages)
      for (const QString& line : page.split(QLatin1Char('\n')))
        if (line.trimmed() == heading) ++lines;
    EXPECT_EQ(lines, 1) << pdf.Pages.join(QStringLiteral("\n----\n")).toStdString();
    form.SetData(nullptr);
  }
}

// Every text the WPQR, weld data record, PQR and cost screens ask of the
// language table (titles, buttons, questions, messages) has its row in
// German and in English: none falls back to the built-in English under a
// German program, none is a raw key or a word of the other language.
TEST_F(WPQRPrintLanguageTest, EveryTextOfTheScreensAndMessagesIsInBothLanguages) {
  const struct {
    const char* Section;
    const char* Id;
  } texts[] = {
      {"Actions", "acClose"},
      {"Actions", "acCopy"},
      {"Actions", "acCostExport"},
      {"Actions", "acDelete"},
      {"Actions", "acHelp"},
      {"Actions", "acNew"},
      {"Actions", "acNewCalc"},
      {"Actions", "acOpen"},
      {"Actions", "acPrint"},
      {"Actions", "acSave"},
      {"Actions", "acSaveAs"},
      {"Common", "Overview"},
      {"Common", "coAskLastChanges"},
      {"Common", "coSelection"},
      {"CostCalc", "ccCalc"},
      {"CostCalc", "ccChanged"},
      {"CostCalc", "ccResult"},
      {"DlgWPS", "confirmDeletePass"},
      {"DlgWPS", "wpsNewLayer"},
      {"DlgWPS", "wpsPassCopy"},
      {"DlgWPS", "wpsPassDelete"},
      {"DlgWPS", "wpsPassNew"},
      {"New", "xlACCancel"},
      {"New", "xlACOK"},
      {"New", "xlGas"},
      {"New", "xlMainSettings"},
      {"New", "xlT_AddProcess"},
      {"New", "xlT_AdditionalPage"},
      {"New", "xlT_AutoCalcHeatInput"},
      {"New", "xlT_AutoCalcWeldSpeed"},
      {"New", "xlT_AutoCountPasses"},
      {"New", "xlT_Completed"},
      {"New", "xlT_DeleteProcess"},
      {"New", "xlT_EachElectrodeSizeHint"},
      {"New", "xlT_EnterNo"},
      {"New", "xlT_EnterQNo"},
      {"New", "xlT_ErrorQNoEmpty"},
      {"New", "xlT_ErrorQNoExists"},
      {"New", "xlT_FAI_Caption"},
      {"New", "xlT_FST_Caption"},
      {"New", "xlT_Filler"},
      {"New", "xlT_InProgress"},
      {"New", "xlT_NoWPSSelected"},
      {"New", "xlT_PostHeatTreatment"},
      {"New", "xlT_PrintColumns"},
      {"New", "xlT_PrintEstimatedRows"},
      {"New", "xlT_PrintProtocolDlgCaption"},
      {"New", "xlT_ProcessData"},
      {"New", "xlT_ReadingWPQRFiles"},
      {"New", "xlT_RecordedValues"},
      {"New", "xlT_Search_Filter"},
      {"New", "xlT_Soaking"},
      {"New", "xlT_State"},
      {"New", "xlT_TakeOverWPS"},
      {"New", "xlT_TestPrint"},
      {"New", "xlT_TestSelect"},
      {"New", "xlT_WPQRListStdTitle"},
      {"New", "xlT_WPQRListTitle"},
      {"New", "xlT_WPQRReadOnly"},
      {"New", "xlT_WPQRReadOnlyNewer"},
      {"New", "xlT_WPQR_Caption"},
      {"New", "xlT_WPQR_ReplaceWPS"},
      {"New", "xlT_WPQR_ReplaceWPSNorm"},
      {"New", "xlT_WPT_Caption"},
      {"New", "xlT_WhatDoing"},
      {"New", "xlT_WorkshopProtocol"},
      {"New", "xlT_msg_DeleteAllData"},
      {"New", "xlT_msg_WPQRPrintFailed"},
  };
  for (const char* lang : {"de", "en"}) {
    SCOPED_TRACE(lang);
    const bool german = QLatin1String(lang) == QLatin1String("de");
    for (const auto& t : texts) {
      const QString id = QString::fromLatin1(t.Id);
      const QString text = Lingua().Text(QString::fromLatin1(t.Section), id, QString::fromLatin1(lang));
      // a key for a text ("xlT_...", "acSave") never shows as itself
      const bool key = id.contains(QLatin1Char('_')) || id.at(0).isLower();
      EXPECT_FALSE(text.isEmpty() || (key && text == id)) << t.Section << "/" << t.Id;
      EXPECT_EQ(RawKeys(text), QStringList()) << t.Id;
      EXPECT_EQ(WordsOf(german ? kEnglishWords : kGermanWords, text), QStringList()) << t.Id << ": " << text.toStdString();
    }
  }
}

// In German and English the certification of the range of approval never
// stands alone on a page: with no process in the range it is on the first
// page; with three processes it shares its page with the heat treatment.
TEST_F(WPQRPrintLanguageTest, TheCertificationNeverStandsAloneOnAPage) {
  for (int processes : {0, 3}) {
    SCOPED_TRACE(processes);
    wpqrsample::TSampleShape shape;
    shape.Processes = 3;
    shape.Passes = 6;
    auto record = wpqrsample::MakeSample(shape);
    ASSERT_NE(record, nullptr);
    if (processes == 0)
      if (TItemList* scopes = record->GetScopeArea()->GetScopeList())
        if (auto* list = dynamic_cast<TItemList*>(scopes->ItemData(0)->GetData(QStringLiteral("ScopeProcessList"))))
          while (list->GetCount() > 0) list->Delete(list->ItemData(0));
    TffPrintWPQRAll form;
    form.SetData(record.get());
    form.AfterSetData();
    SetWPQRPrintNames(form, record.get(), wpqrprint::kReportKey);
    form.cbLanguage1->SetValue(QStringLiteral("en"));
    form.cbLanguage2->SetValue(QStringLiteral("de"));
    form.Prepare();
    const QString file = dir.filePath(QStringLiteral("wpqr.pdf"));
    ASSERT_TRUE(form.PrintToPDF(file));
    const wpsprinttest::TPdfText pdf = wpsprinttest::ReadPdfText(file);
    int page = -1;
    for (int i = 0; i < pdf.Pages.size() && page < 0; ++i)
      if (pdf.Pages[i].simplified().contains(QStringLiteral("This is to certify"))) page = i;
    ASSERT_GE(page, 0);
    EXPECT_TRUE(pdf.Pages[page].simplified().contains(QStringLiteral("Post-weld heat treatment")))
        << pdf.Pages[page].toStdString();
    if (processes == 0) {
      EXPECT_EQ(page, 0);
    }
    form.SetData(nullptr);
  }
}

// The print dialog's second language is another one: its box offers "none"
// and every language but the first (ISO: the first as chosen, ASME and AWS:
// English), follows a change of the first, and a second language that
// becomes the first goes back to none.
TEST_F(WPQRPrintLanguageTest, TheSecondLanguageOffersEveryLanguageButTheFirst) {
  const auto codes = [](const TMorvValueCombo& ABox) {
    QStringList codes;
    for (const QString& line : ABox.ItemLines()) codes << line.section(QLatin1Char('='), 0, 0);
    return codes;
  };
  for (const char* norm : {"E", "A", "W"}) {
    SCOPED_TRACE(norm);
    auto doc = MakeRecord({norm, {"135"}});
    ASSERT_NE(doc, nullptr);
    TffPrintWPQRAll form;
    form.SetData(doc.get());
    form.AfterSetData();
    form.cbLanguage1->SetValue(QStringLiteral("en"));
    EXPECT_FALSE(codes(*form.cbLanguage2).contains(QStringLiteral("en"))) << form.cbLanguage2->ItemLines().join(u'|').toStdString();
    EXPECT_TRUE(codes(*form.cbLanguage2).contains(QStringLiteral("de")));
    EXPECT_EQ(codes(*form.cbLanguage2).value(0), QStringLiteral("none"));
    if (QLatin1String(norm) != QLatin1String("E")) {
      form.SetData(nullptr);
      continue;
    }
    form.cbLanguage2->SetValue(QStringLiteral("de"));
    form.cbLanguage1->SetValue(QStringLiteral("de"));
    EXPECT_FALSE(codes(*form.cbLanguage2).contains(QStringLiteral("de")));
    EXPECT_TRUE(codes(*form.cbLanguage2).contains(QStringLiteral("en")));
    EXPECT_EQ(form.cbLanguage2->GetValue(), QStringLiteral("none"));
    form.SetData(nullptr);
  }
}

// The message of a file that could not be read says why in the program's
// language: the box's extra line under a German program is German.
TEST_F(WPQRPrintLanguageTest, AnUnreadableFileIsExplainedInTheProgramsLanguage) {
  const QString reason =
      QStringLiteral("/data/WPQRs/Broken-7.wpqr: no valid XML (Error parsing start element tag at byte 299)");
  for (const char* lang : {"de", "en"}) {
    SCOPED_TRACE(lang);
    Lingua().SetLingua(QString::fromLatin1(lang));
    TIOFileResult result;
    result.SetResult(QStringLiteral("/data/WPQRs/Broken-7.wpqr"), TIOFileResultType::iorErrorReadingXml, reason);
    const TDialog2Data box(result, TMorvDataDomain::ddWPQR);
    EXPECT_TRUE(box.Info.contains(QStringLiteral("Broken-7.wpqr"))) << box.Info.toStdString();
    EXPECT_TRUE(box.Info.contains(QStringLiteral("299"))) << box.Info.toStdString();
    const QString other = QLatin1String(lang) == QLatin1String("de") ? QStringLiteral("no valid") : QStringLiteral("gültig");
    EXPECT_FALSE(box.Info.contains(other)) << box.Info.toStdString();
    EXPECT_EQ(RawKeys(box.Info), QStringList());
  }
}

}  // namespace
