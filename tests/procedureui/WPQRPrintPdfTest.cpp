// The PDF of the whole-WPQR printout of a filled ISO and ASME record in one
// and two print languages: page numbers on every page, the record's values,
// German captions, nothing of the templates' own, words inside the page.
#include "../../tools/wpqrprintshots/WPQRSample.h"
#include "WPQRPrintTestSupport.h"
#include "WPSPrintTestSupport.h"
#include "views/editors/ValueCombo.h"

using namespace morv;

namespace {

class WPQRPrintPdfTest : public wpqrprinttest::WPQRPrintFixture {};

TEST_F(WPQRPrintPdfTest, ThePdfReadsLikeTheRecord) {
  struct TCase {
    const char* Norm;
    int Processes;
    const char* Second;  // second print language
    const char* First;   // first language of an ISO record
    const char* PageText;
    const char* Caption;
  };
  const TCase cases[] = {
      {"E", 3, "none", "en", "Page 1 of", "Examining body"},
      {"E", 3, "none", "de", "Seite 1 von", "Prüfstelle"},
      {"E", 3, "de", "en", "Page / Seite 1 of / von", "Prüfstelle"},
      {"A", 5, "none", "en", "Page 1 of", "Base metals"},
      {"A", 5, "de", "en", "Page / Seite 1 of / von", "Grundwerkstoffe"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Norm) + "/" + c.First + "/" + c.Second);
    wpqrsample::TSampleShape shape;
    shape.Norm = QString::fromLatin1(c.Norm);
    shape.Processes = c.Processes;
    auto record = wpqrsample::MakeSample(shape);
    ASSERT_NE(record, nullptr);
    TffPrintWPQRAll form;
    form.SetData(record.get());
    form.AfterSetData();
    SetWPQRPrintNames(form, record.get(), wpqrprint::kReportKey);
    if (form.LinguaPrintType() == lpAll) form.cbLanguage1->SetValue(QString::fromLatin1(c.First));
    form.cbLanguage2->SetValue(QString::fromLatin1(c.Second));
    form.Prepare();
    const QString file = dir.filePath(QStringLiteral("wpqr.pdf"));
    QString error;
    ASSERT_TRUE(form.PrintToPDF(file, &error)) << error.toStdString();
    const wpsprinttest::TPdfText pdf = wpsprinttest::ReadPdfText(file);
    ASSERT_GE(pdf.Pages.size(), 3);
    const QString pages = QString::number(pdf.Pages.size());
    for (int i = 0; i < pdf.Pages.size(); ++i) {
      const QString page = pdf.Pages[i].simplified();
      // the number and the count on every page, in each print language
      const QString number = QString::fromLatin1(c.PageText).replace(QLatin1String(" 1 "), QStringLiteral(" %1 ").arg(i + 1)) +
                             u' ' + pages;
      EXPECT_TRUE(page.contains(number))
          << i + 1 << ": " << page.left(300).toStdString();
      for (const char* token : {"$", "<<", "tempVa", "tempTx", "RowTemp", "RowHead"})
        EXPECT_FALSE(page.contains(QLatin1String(token))) << token << " on page " << i + 1;
    }
    const QString text = pdf.Pages.join(QLatin1Char(' ')).simplified();
    EXPECT_TRUE(text.contains(QString::fromLatin1(c.PageText))) << text.left(300).toStdString();
    for (const char* value : {"Nordwerk Apparatebau GmbH", "P265GH", "141", "Northern Test House", "W-17"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(value))) << value;
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.Caption))) << c.Caption;
    EXPECT_TRUE(pdf.WordsInsidePages);
    form.SetData(nullptr);
  }
}

}  // namespace
