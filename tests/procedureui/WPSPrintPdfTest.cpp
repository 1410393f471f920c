// The WPS printout as the user gets it: prepared, laid out on pages and
// written as PDF, then read back (poppler's Qt 6 binding, else pdftotext).
// Page numbering and the WPS number on every page, the values of every part,
// German and two-language captions, nothing unmerged, every word on its page,
// a pass row on one page; and the road from a new WPS through save and
// reopen to its PDF.
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "WPSPrintTestSupport.h"
#include "data/io/IOFileResult.h"
#include "framework/DateUtils.h"
#include "print/preview/Paginator.h"
#include "support/TestSupport.h"
#include "views/AppData.h"

using namespace morv;
using wpsprinttest::TPassSpec;

namespace {

class WPSPrintPdfTest : public wpsprinttest::WPSPrintFixture {
 protected:
  // The fixture's printout as PDF, read back page by page.
  wpsprinttest::TPdfText PrintPdf(TWPSData* AWPS, int* APages = nullptr) {
    Prepare(AWPS);
    TPrintPaginator pages;
    pages.Load(doc);
    if (APages) *APages = pages.PageCount();
    const QString file = dir.filePath(QStringLiteral("wps.pdf"));
    QString error;
    EXPECT_TRUE(WritePrintPdf(pages, file, QStringLiteral("WPS"), &error)) << error.toStdString();
    return wpsprinttest::ReadPdfText(file);
  }
  static std::vector<TPassSpec> ManyPasses(int ACount) {
    static const char* processes[] = {"141", "135", "111", "121"};
    static const char* voltages[] = {"11", "24", "22", "30", "25"};
    std::vector<TPassSpec> passes;
    for (int i = 0; i < ACount; ++i) passes.push_back({processes[i % 4], voltages[i % 5]});
    return passes;
  }
  static QString Flat(const QString& AText) { return QString(AText).replace(QRegularExpression("\\s+"), " "); }
  QTemporaryDir dir;
};

TEST_F(WPSPrintPdfTest, PagesAreNumberedAndCarryTheWPSNumber) {
  auto wps = MakeWPS(ManyPasses(40));
  int pages = 0;
  const wpsprinttest::TPdfText pdf = PrintPdf(wps.get(), &pages);
  SCOPED_TRACE(pdf.Reader.toStdString());
  // with no stored page settings: the margins of every printout, 20 mm left, top and bottom, 10 mm right
  EXPECT_EQ(doc.PageSetup.MarginTwips, QMarginsF(1134, 1134, 567, 1134));
  ASSERT_GE(pdf.Pages.size(), 2);
  EXPECT_EQ(pdf.Pages.size(), pages);
  for (int i = 0; i < pdf.Pages.size(); ++i) {
    const QString text = Flat(pdf.Pages[i]);
    EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("W-101"))) << "page " << i + 1;
    for (const char* left : {"$", "<<", "#PAGE", "RowTemp", "RowHead", "VawpsWPSNo", "Txwps"})
      EXPECT_FALSE(text.contains(QString::fromLatin1(left))) << left << " on page " << i + 1;
    EXPECT_FALSE(QRegularExpression(QStringLiteral("\\btemp(Tx|Va|wps|xl)")).match(text).hasMatch()) << "page " << i + 1;
  }
  EXPECT_TRUE(pdf.WordsInsidePages);
  // the words of one pass row on one line of one page: each pass name and its own travel speed
  for (int i = 1; i <= 40; ++i) {
    const QString name = QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0'));
    EXPECT_TRUE(pdf.OnOneLine(name, QString::number(100 + i))) << name.toStdString();
  }
}

TEST_F(WPSPrintPdfTest, ValuesOfEveryPartAreInThePdf) {
  auto wps = MakeWPS({{"135", "24"}, {"141", "12", "90", "W2Si", "I1"}});
  const wpsprinttest::TPdfText pdf = PrintPdf(wps.get());
  const QString text = Flat(pdf.Pages.join(QLatin1Char(' ')));
  for (const char* t : {"Welding procedure specification (WPS)", "EN ISO 15609-1", "P265GH", "1.1", "P355NH", "1.2",
                        "G3Si1", "W2Si", "M21", "I1", "135", "141", "Acme Welding Ltd", "Page 1 of"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(t))) << t << "\n" << text.toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("\\b24\\b")).match(text).hasMatch());
}

TEST_F(WPSPrintPdfTest, GermanAndTwoLanguageCaptions) {
  auto wps = MakeWPS({{"135", "24"}});
  Lingua().SetPrintLangID1(QStringLiteral("de"));
  Lingua().SetPrintLangID2(QString());
  QString text = Flat(PrintPdf(wps.get()).Pages.join(QLatin1Char(' ')));
  for (const char* t : {"Seite 1 von 1", "Schweißanweisung (WPS)", "Lichtbogenspannung", "Grundwerkstoff", "Gase"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Arc voltage")));

  Lingua().SetPrintLangID1(QStringLiteral("en"));
  Lingua().SetPrintLangID2(QStringLiteral("de"));
  text = Flat(PrintPdf(wps.get()).Pages.join(QLatin1Char(' ')));
  for (const char* t : {"Arc voltage", "Lichtbogenspannung", "Parent material", "Grundwerkstoff"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
  // the page in both languages, its count in a form both read
  EXPECT_TRUE(QRegularExpression(QStringLiteral("Page / Seite 1 ?/ ?\\d")).match(text).hasMatch()) << text.toStdString();
  EXPECT_FALSE(QRegularExpression(QStringLiteral("\\d+ of \\d+")).match(text).hasMatch()) << text.toStdString();
}

// The company block of every page's head: the company name of the options
// while their print lines are empty, the print lines once they are filled.
TEST_F(WPSPrintPdfTest, TheCompanyBlockShowsTheCompanyNameUntilPrintLinesAreFilled) {
  TOptions& options = AppData().Options;
  const TOptions kept = options;
  options.ShowGraphic = false;
  options.CompanyName = QStringLiteral("Brandt Stahlbau GmbH");
  options.Text1 = options.Text2 = options.Text3 = QString();
  auto wps = MakeWPS({{"135", "24"}});
  QString text = Flat(PrintPdf(wps.get()).Pages.join(QLatin1Char(' ')));
  EXPECT_TRUE(text.contains(QStringLiteral("Brandt Stahlbau GmbH"))) << text.toStdString();
  options.Text1 = QStringLiteral("Brandt Works, Hall 3");
  text = Flat(PrintPdf(wps.get()).Pages.join(QLatin1Char(' ')));
  EXPECT_TRUE(text.contains(QStringLiteral("Brandt Works, Hall 3"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Brandt Stahlbau GmbH")));
  options = kept;
}

TEST_F(WPSPrintPdfTest, FooterSpeaksThePrintLanguages) {
  struct Case {
    const char* Program;
    QLocale Locale;
    const char* Print1;
    const char* Print2;
    const char* Note;
    const char* OtherNote;
    const char* Date;
  };
  const Case cases[] = {
      {"en", QLocale(QLocale::English, QLocale::UnitedStates), "de", "", "Erstellt mit morvane", "Created with",
       "14.12.2026"},
      {"de", QLocale(QLocale::German, QLocale::Germany), "en", "", "Created with morvane", "Erstellt mit",
       "14/12/2026"},
      // both print languages: the note in both
      {"de", QLocale(QLocale::German, QLocale::Germany), "en", "de", "Created with morvane 10 / Erstellt mit morvane",
       "Seite 1 von", "14/12/2026"},
      // one date form per print language, whatever the user's locale: English
      // day first, as the English interface writes dates
      {"en", QLocale(QLocale::English, QLocale::UnitedStates), "en", "", "Created with morvane", "Erstellt mit",
       "14/12/2026"},
  };
  const QLocale savedLocale;
  const QString savedLingua = Lingua().GetLingua();
  SetTodayForTests(QDate(2026, 12, 14));
  auto wps = MakeWPS({{"135", "24"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Program) + " prints " + c.Print1 + "+" + c.Print2);
    QLocale::setDefault(c.Locale);
    Lingua().SetLingua(QString::fromLatin1(c.Program));
    Lingua().SetPrintLangID1(QString::fromLatin1(c.Print1));
    Lingua().SetPrintLangID2(QString::fromLatin1(c.Print2));
    const QString text = Flat(PrintPdf(wps.get()).Pages.join(QLatin1Char(' ')));
    EXPECT_TRUE(text.contains(QString::fromLatin1(c.Note))) << text.toStdString();
    EXPECT_FALSE(text.contains(QString::fromLatin1(c.OtherNote))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromLatin1(c.Date))) << text.toStdString();
  }
  SetTodayForTests(QDate());
  QLocale::setDefault(savedLocale);
  Lingua().SetLingua(savedLingua);
}

TEST_F(WPSPrintPdfTest, NewSavedReopenedWPSPrintsItsValues) {
  for (const char* lang : {"en", "de"}) {
    SCOPED_TRACE(lang);
    Lingua().SetPrintLangID1(QString::fromLatin1(lang));
    auto wps = MakeWPS({{"135", "24"}, {"136", "26", "140", "T 46 4 M M 1 H5"}});
    const QString file = dir.filePath(QStringLiteral("W-101_B.xml"));
    wps->SaveToXML(file);
    auto reopened = wpstest::NewWPS();
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->Load(file, TLoadFileOption::loAll).ResultType(), TIOFileResultType::iorOK);
    const QString text = Flat(PrintPdf(reopened.get()).Pages.join(QLatin1Char(' ')));
    for (const char* t : {"W-101", "P265GH", "T 46 4 M M 1 H5", "136", "M21"})
      EXPECT_TRUE(text.contains(QString::fromLatin1(t))) << t << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromLatin1(lang) == QLatin1String("de") ? QStringLiteral("Seite 1 von")
                                                                                : QStringLiteral("Page 1 of")));
  }
}

}  // namespace

namespace {

// What the user entered that the printout used to leave out: the gas flow rate (the one value the
// pass page shows), the preheat method, the post-weld heat treatment ("None" when there is none),
// the filler's AWS classification; and numbers as the print language writes them, whatever the
// user's locale stores ("2,4" typed under a German locale prints "2.4 mm" in English).
TEST_F(WPSPrintPdfTest, EverythingEnteredIsPrintedWithThePrintLanguagesNumbers) {
  morvtest::LocaleGuard german("de_DE");
  auto wps = MakeWPS({{"135", "24"}});
  TLageElement* pass = wps->GetDataC()->GetLagen()->GetItems(0);
  Set(pass, "SZW/AWS", QStringLiteral("ER70S-6"));
  Set(pass, "SGas/Menge", QStringLiteral("14"));
  Set(wps.get(), "DataB/TypePreHeating", QStringLiteral("vaPreheatInduction"));
  Set(wps.get(), "DataB/Width", QStringLiteral("2,4"));
  const struct {
    const char* lang;
    const char* thickness;
    const char* preheat;
    const char* none;
    const char* flowCaption;
  } cases[] = {
      {"en", "2.4 mm", "Induction", "None", "Flow rate"},
      {"de", "2,4 mm", "Induktiv", "Keine", "Durchfluss"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    Lingua().SetPrintLangID1(QString::fromLatin1(c.lang));
    Lingua().SetPrintLangID2(QString());
    const QString text = Flat(PrintPdf(wps.get()).Pages.join(QLatin1Char(' ')));
    for (const char* t : {c.thickness, c.preheat, c.none, "ER70S-6", "14"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.flowCaption).remove(QChar(0xAD)))) << c.flowCaption;
  }
  // with a heat treatment its table stands in place of "None"
  Lingua().SetPrintLangID1(QStringLiteral("en"));
  Set(wps.get(), "DataB/Heating", QStringLiteral("1"));
  Set(wps.get(), "DataE/Ver", QStringLiteral("vaHTFurnace"));
  Set(wps.get(), "DataE/Temp", QStringLiteral("580"));
  const QString text = Flat(PrintPdf(wps.get()).Pages.join(QLatin1Char(' ')));
  EXPECT_TRUE(text.contains(QStringLiteral("580"))) << text.toStdString();
  EXPECT_FALSE(QRegularExpression(QStringLiteral("heat treatment None")).match(text).hasMatch()) << text.toStdString();
}

}  // namespace
