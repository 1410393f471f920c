// The ASME/AWS WPS printout as the user gets it: prepared by its print form,
// laid out on pages and written as PDF, then read back. Page numbers and
// the WPS number on every page, the base metals' P-Nos, the SFA and AWS
// classes, F-No and A-No, the pass values in their columns, the disabled
// sign, English with German as second language; nothing unmerged, every
// word on its page, a table row on one line of one page.
#include <QRegularExpression>

#include "WPSPrintASMETestSupport.h"
#include "views/editors/ValueCombo.h"

using namespace morv;

namespace {

class WPSPrintASMEPdfTest : public wpsprinttest::WPSPrintASMEFixture {
 protected:
  // The form's printout (second print language ALang2) as PDF, read back.
  wpsprinttest::TPdfText PrintPdf(TWPSData* AWPS, const char* ALang2 = "none") {
    form.reset();
    form = std::make_unique<TffWPSPrintASME>();
    form->cbLanguage2->SetValue(QString::fromLatin1(ALang2));
    form->SetData(AWPS);
    form->Prepare();
    const QString file = dir.filePath(QStringLiteral("asme.pdf"));
    QString error;
    EXPECT_TRUE(form->PrintToPDF(file, &error)) << error.toStdString();
    return wpsprinttest::ReadPdfText(file);
  }
  static QString Flat(const QString& AText) { return QString(AText).replace(QRegularExpression("\\s+"), " "); }
};

TEST_F(WPSPrintASMEPdfTest, PagesValuesAndNothingUnmerged) {
  const struct {
    const char* Norm;
    int Passes;
    const char* Code;
  } cases[] = {{"A", 1, "ASME Section IX"}, {"A", 20, "ASME Section IX"}, {"W", 5, "AWS"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Norm) + " " + std::to_string(c.Passes));
    auto wps = MakeASME(c.Passes, c.Norm);
    // a GMAW pass: its gas cup prints the disabled sign
    Set(wps->GetDataC()->GetLagen()->GetItems(0), "Procedure", QStringLiteral("GMAW"));
    const wpsprinttest::TPdfText pdf = PrintPdf(wps.get());
    SCOPED_TRACE(pdf.Reader.toStdString());
    const int pages = form->Pages().PageCount();
    ASSERT_EQ(pdf.Pages.size(), pages);
    if (c.Passes == 20) EXPECT_GE(pages, 3);
    for (int i = 0; i < pages; ++i) {
      const QString text = Flat(pdf.Pages[i]);
      EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages))) << text.toStdString();
      EXPECT_TRUE(text.contains(QStringLiteral("W-101"))) << "page " << i + 1;
      EXPECT_TRUE(text.contains(QString::fromLatin1(c.Code))) << "page " << i + 1;
      for (const char* left : {"$", "<<", "#PAGE", "RowTemp", "VaPass", "TxPass", "Parameter", "wpsA", "wpsW", "datacompany",
                               "AdditionalPage"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(left))) << left << " on page " << i + 1;
      EXPECT_FALSE(QRegularExpression(QStringLiteral("\\btemp[A-Z]")).match(text).hasMatch()) << "page " << i + 1;
    }
    EXPECT_TRUE(pdf.WordsInsidePages);
    const QString text = Flat(pdf.Pages.join(QLatin1Char(' ')));
    for (const char* t : {"P-No.", "SA-516", "5.18", "ER70S-2", "F-No. / A-No.", "Argon", "Acme Welding Ltd"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    // F-No. and A-No. of the filler; the disabled sign where a pass of the table lacks a value
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\b6 ?/ ?1\\b")).match(text).hasMatch());
    EXPECT_EQ(text.contains(QStringLiteral("\u2666")), c.Passes > 1);
    // the P-Nos of both base metals in their row, the values of a pass in their column
    EXPECT_TRUE(pdf.OnOneLine(QStringLiteral("P-No."), QStringLiteral("8")));
    EXPECT_TRUE(pdf.OnOneLine(QStringLiteral("Voltage"), QStringLiteral("11")));
    // the words of one table row on one line of one page: the pass names of each table
    for (int first = 1; first + 3 <= c.Passes; first += 4)
      EXPECT_TRUE(pdf.OnOneLine(QStringLiteral("R%1").arg(first, 2, 10, QLatin1Char('0')),
                                QStringLiteral("R%1").arg(first + 3, 2, 10, QLatin1Char('0'))))
          << first;
  }
}

TEST_F(WPSPrintASMEPdfTest, EnglishFirstGermanSecond) {
  auto wps = MakeASME(2);
  QString text = Flat(PrintPdf(wps.get(), "de").Pages.join(QLatin1Char(' ')));
  for (const char* t : {"Voltage", "Spannung", "Base metal 1", "Grundwerkstoff 1", "QW-403 Base metals",
                        "QW-403 Grundwerkstoffe", "Page / Seite 1 of / von", "Created with morvane 10 / Erstellt mit"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
  text = Flat(PrintPdf(wps.get()).Pages.join(QLatin1Char(' ')));
  EXPECT_FALSE(text.contains(QStringLiteral("Grundwerkstoff")));
}

}  // namespace
