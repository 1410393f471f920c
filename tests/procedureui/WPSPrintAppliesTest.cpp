// A pass keeps data its process does not use when the option "strong data"
// is off (greyed in the pass table): a TIG pass made a MAG pass still holds
// its tungsten electrode. Neither WPS printout prints it, in either print
// language; the same electrode under a TIG pass prints.
#include <QRegularExpression>
#include <QTemporaryDir>

#include "WPSPrintTestSupport.h"
#include "WPSPrintASMETestSupport.h"
#include "print/preview/Paginator.h"

using namespace morv;

namespace {

class WPSPrintAppliesTest : public wpsprinttest::WPSPrintASMEFixture {
 protected:
  // Pass A welded TIG with the electrode WL20; pass B was TIG with WL15 and
  // is MAG now (the process changed without strong data).
  void AddElectrodes(TWPSData* AWPS, const char* AMag) {
    TLageList* passes = AWPS->GetDataC()->GetLagen();
    ASSERT_EQ(passes->GetCount(), 2);
    Set(passes->GetItems(0), "Tungsten/Typ", QStringLiteral("WL20"));
    Set(passes->GetItems(0), "Tungsten/Diameter", QStringLiteral("3.2"));
    Set(passes->GetItems(1), "Tungsten/Typ", QStringLiteral("WL15"));
    Set(passes->GetItems(1), "Tungsten/Diameter", QStringLiteral("2.4"));
    Set(passes->GetItems(1), "Procedure", QString::fromLatin1(AMag));
    ASSERT_EQ(passes->GetItems(1)->ValueD(QStringLiteral("Tungsten/Typ"))->GetS(), QStringLiteral("WL15"));
  }
  QString PdfText(const QString& AFile) {
    return wpsprinttest::ReadPdfText(AFile).Pages.join(u' ').replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
  }
  QTemporaryDir out;
};

TEST_F(WPSPrintAppliesTest, AnElectrodeOfAPassWhoseProcessUsesNoneIsNotPrinted) {
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    Lingua().SetPrintLangID1(QString::fromLatin1(language));
    // EN ISO: the process tables, the PDF as printed
    auto iso = MakeWPS({{"141", "11"}, {"141", "12"}});
    AddElectrodes(iso.get(), "135");
    Prepare(iso.get());
    TPrintPaginator pages;
    pages.Load(doc);
    const QString file = out.filePath(QStringLiteral("iso-%1.pdf").arg(QLatin1String(language)));
    QString error;
    ASSERT_TRUE(WritePrintPdf(pages, file, QStringLiteral("WPS"), &error)) << error.toStdString();
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("WL20"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("WL15"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("2.4 mm")) || text.contains(QStringLiteral("2,4 mm"))) << text.toStdString();

    // ASME: the pass columns
    auto asme = MakeASME(2);
    AddElectrodes(asme.get(), "GMAW");
    const QString body = Words(Print(asme.get()).WPR().Body());
    // by their AWS A5.12 classes
    EXPECT_TRUE(body.contains(QStringLiteral("EWLa-2"))) << body.toStdString();
    EXPECT_FALSE(body.contains(QStringLiteral("EWLa-1.5"))) << body.toStdString();
  }
}

}  // namespace
