// The EN ISO WPS printout of a WPS with several passes, as the PDF reads:
// the filler table names each filler once with the passes it is used in,
// the polarity speaks both print languages, and the headings of the process
// data and of the preheating stay on the page of their table's first row.
#include <QRegularExpression>
#include <QTemporaryDir>

#include "WPSPrintTestSupport.h"
#include "print/preview/Paginator.h"

using namespace morv;
using wpsprinttest::TPassSpec;

namespace {

class WPSPrintPassesPdfTest : public wpsprinttest::WPSPrintFixture {
 protected:
  wpsprinttest::TPdfText PrintPdf(TWPSData* AWPS) {
    Prepare(AWPS);
    TPrintPaginator pages;
    pages.Load(doc);
    const QString file = dir.filePath(QStringLiteral("wps.pdf"));
    QString error;
    EXPECT_TRUE(WritePrintPdf(pages, file, QStringLiteral("WPS"), &error)) << error.toStdString();
    return wpsprinttest::ReadPdfText(file);
  }
  static QString Flat(const QString& AText) { return QString(AText).replace(QRegularExpression("\\s+"), " "); }
  static QString Sign(TWPSData* AWPS, int AIndex) {
    const TValueData* v = AWPS->GetDataC()->GetLagen()->GetItems(AIndex)->ValueD(QStringLiteral("Sign"));
    return v ? v->GetS() : QString();
  }
  // The page of the first word AText, -1 when it is not printed.
  static int PageOf(const wpsprinttest::TPdfText& APdf, const QString& AText) {
    for (const auto& w : APdf.Words)
      if (w.Text == AText) return w.Page;
    return -1;
  }
  // A WPS of three passes as a welder writes it: root, fill and cap of one
  // process, the same filler, with rebaking data, current and polarity.
  std::unique_ptr<TWPSData> ThreePasses() {
    auto wps = MakeWPS({{"141", "11"}, {"141", "12"}, {"141", "13"}});
    for (int i = 0; i < 3; ++i) {
      TLageElement* pass = wps->GetDataC()->GetLagen()->GetItems(i);
      Set(pass, "SZW/Descr", QStringLiteral("EN ISO 14343-A - W 23 12 L Si"));
      Set(pass, "SZW/Manuf", QStringLiteral("Acme Wire"));
      Set(pass, "StromArt", QStringLiteral("vaDCEN"));
    }
    Set(wps.get(), "DataB/TypePreHeating", QStringLiteral("vaPreheatInduction"));
    Set(wps.get(), "DataB/Heating", QStringLiteral("1"));
    Set(wps.get(), "DataE/Ver", QStringLiteral("vaHTFurnace"));
    Set(wps.get(), "DataE/Temp", QStringLiteral("580"));
    return wps;
  }
  QTemporaryDir dir;
};

TEST_F(WPSPrintPassesPdfTest, EachFillerOnceWithThePassesItIsUsedIn) {
  auto wps = ThreePasses();
  // a fourth pass of another filler
  TLageElement* cap = wpstest::AddPass(wps.get(), QStringLiteral("141"));
  Set(cap, "Name", QStringLiteral("R04"));
  Set(cap, "SZW/Descr", QStringLiteral("EN ISO 14343-A - W 19 9 L"));
  Set(cap, "SZW/DMesser", QStringLiteral("1.2"));
  Prepare(wps.get());
  const std::vector<TParagraph> tables = TablesWith(QStringLiteral("Re-drying"));
  ASSERT_EQ(tables.size(), 1u) << BodyText().toStdString();
  const std::vector<QStringList> rows = Cells(tables.front());
  std::vector<QStringList> fillers;
  for (const QStringList& row : rows)
    if (row.join(u' ').contains(QStringLiteral("EN ISO 14343"))) fillers.push_back(row);
  ASSERT_EQ(fillers.size(), 2u);
  const QString three = Sign(wps.get(), 0) + QStringLiteral(", ") + Sign(wps.get(), 1) + QStringLiteral(", ") +
                        Sign(wps.get(), 2);
  EXPECT_EQ(fillers[0].front(), three);
  EXPECT_TRUE(fillers[0].join(u' ').contains(QStringLiteral("W 23 12 L Si")));
  EXPECT_EQ(fillers[1].front(), Sign(wps.get(), 3));
  // the caption of that column in both languages
  Lingua().SetPrintLangID2(QStringLiteral("de"));
  const QString text = Flat(PrintPdf(wps.get()).Pages.join(QLatin1Char(' ')));
  EXPECT_TRUE(text.contains(QStringLiteral("Passes"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Lagen"))) << text.toStdString();
}

TEST_F(WPSPrintPassesPdfTest, ThePolaritySpeaksBothPrintLanguages) {
  auto wps = ThreePasses();
  const struct {
    const char* Lang1;
    const char* Lang2;
    std::vector<const char*> Shown, Hidden;
  } cases[] = {
      {"en", "de", {"DC electrode negative", "Gleichstrom, Elektrode negativ"}, {}},
      {"en", "", {"DC electrode negative"}, {"Gleichstrom, Elektrode negativ"}},
      {"de", "", {"Gleichstrom, Elektrode negativ"}, {"DC electrode negative"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Lang1) + "+" + c.Lang2);
    Lingua().SetPrintLangID1(QString::fromLatin1(c.Lang1));
    Lingua().SetPrintLangID2(QString::fromLatin1(c.Lang2));
    const QString text = Flat(PrintPdf(wps.get()).Pages.join(QLatin1Char(' ')));
    for (const char* t : c.Shown) EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    for (const char* t : c.Hidden) EXPECT_FALSE(text.contains(QString::fromUtf8(t))) << t;
  }
}

TEST_F(WPSPrintPassesPdfTest, HeadingsStayOnThePageOfTheirTable) {
  // three passes, then more, so that the headings come to stand at every
  // height of a page once
  for (int extra = 0; extra < 12; ++extra) {
    SCOPED_TRACE(extra);
    auto wps = ThreePasses();
    for (int i = 0; i < extra; ++i) {
      TLageElement* pass = wpstest::AddPass(wps.get(), QStringLiteral("135"));
      Set(pass, "Name", QStringLiteral("X%1").arg(i));
      Set(pass, "Spannung", QStringLiteral("%1").arg(20 + i));
    }
    Lingua().SetPrintLangID1(QStringLiteral("en"));
    Lingua().SetPrintLangID2(QStringLiteral("de"));
    const wpsprinttest::TPdfText pdf = PrintPdf(wps.get());
    ASSERT_FALSE(pdf.Words.empty()) << "needs poppler's word boxes";
    // a heading and the first caption of its table on one page
    const struct {
      const char* Heading;
      const char* FirstRow;
    } pairs[] = {{"Vorwärmung", "Preheat"}, {"Prozessdaten", "Weld"}, {"Wärmenachbehandlung", "Heat"}};
    for (const auto& p : pairs) {
      const int heading = PageOf(pdf, QString::fromUtf8(p.Heading));
      ASSERT_GE(heading, 0) << p.Heading;
      bool below = false;
      for (const auto& w : pdf.Words)
        below = below || (w.Page == heading && w.Text.startsWith(QString::fromUtf8(p.FirstRow)));
      EXPECT_TRUE(below) << p.Heading << " alone at the foot of page " << heading + 1;
    }
  }
}

}  // namespace
