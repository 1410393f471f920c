// The ASME Section IX and AWS D1.1 WPS printouts read as a welding engineer
// reads the form: each pass value under the part of the form it belongs to
// (current, voltage, travel speed and heat input under the electrical
// characteristics, the bead and the oscillation under the technique), the
// filler size and the base-metal thickness printed with their captions, no
// ISO rows, no rows for gases the WPS does not use, and no heading left at
// the foot of a page without the first row of its table.
#include <QRegularExpression>

#include "WPSPrintASMETestSupport.h"
#include "views/editors/ValueCombo.h"

using namespace morv;

namespace {

class WPSPrintASMEFormTest : public wpsprinttest::WPSPrintASMEFixture {
 protected:
  // The form's printout (second print language ALang2) as PDF, read back.
  wpsprinttest::TPdfText PrintPdf(TWPSData* AWPS, const char* ALang2 = "none") {
    form.reset();
    form = std::make_unique<TffWPSPrintASME>();
    form->cbLanguage2->SetValue(QString::fromLatin1(ALang2));
    form->SetData(AWPS);
    form->Prepare();
    const QString file = dir.filePath(QStringLiteral("asme-form.pdf"));
    QString error;
    EXPECT_TRUE(form->PrintToPDF(file, &error)) << error.toStdString();
    return wpsprinttest::ReadPdfText(file);
  }
  static QString Flat(const QString& AText) { return QString(AText).replace(QRegularExpression("\\s+"), " "); }
  // A filled WPS of the norm: three GTAW passes with filler size and thickness.
  std::unique_ptr<TWPSData> Filled(const char* ANorm) {
    auto wps = MakeASME(3, ANorm);
    Set(wps.get(), "DataB/Width", QStringLiteral("10"));
    for (int i = 0; i < 3; ++i) {
      TLageElement* pass = wps->GetDataC()->GetLagen()->GetItems(i);
      Set(pass, "Raupe", QStringLiteral("String"));
    }
    return wps;
  }
};

TEST_F(WPSPrintASMEFormTest, PassValuesStandUnderTheirPartOfTheForm) {
  const struct {
    const char* Norm;
    const char* Electrical;
    const char* Technique;
  } cases[] = {{"A", "QW-409 Electrical characteristics", "QW-410 Technique"},
               {"W", "Electrical characteristics", "Technique"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Norm);
    auto wps = Filled(c.Norm);
    const QString text = Flat(PrintPdf(wps.get()).Pages.join(QLatin1Char(' ')));
    SCOPED_TRACE(text.toStdString());
    const qsizetype electrical = text.indexOf(QString::fromLatin1(c.Electrical));
    ASSERT_GE(electrical, 0);
    const qsizetype technique = text.indexOf(QString::fromLatin1(c.Technique) + QStringLiteral(" "), electrical + 1);
    ASSERT_GT(technique, electrical);
    // the heading is followed by rows, not by the next heading
    for (const char* caption : {"Current", "Voltage", "Travel speed", "Heat input"}) {
      const qsizetype at = text.indexOf(QString::fromLatin1(caption), electrical);
      EXPECT_TRUE(at > electrical && at < technique) << caption;
    }
    const qsizetype bead = text.indexOf(QStringLiteral("Stringer or weave bead"));
    EXPECT_GT(bead, technique);
  }
}

TEST_F(WPSPrintASMEFormTest, FillerSizeAndThicknessPrintWithoutISORowsOrUnusedGases) {
  for (const char* norm : {"A", "W"}) {
    SCOPED_TRACE(norm);
    auto wps = Filled(norm);
    const QString text = Flat(PrintPdf(wps.get()).Pages.join(QLatin1Char(' ')));
    SCOPED_TRACE(text.toStdString());
    // the diameter of the filler under its caption, no label of the screens
    EXPECT_FALSE(text.contains(QStringLiteral("(print)")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Size of filler metal \u00d8 ?1\\.2")).match(text).hasMatch());
    // the thickness of the base metal under the base metals
    const qsizetype base = text.indexOf(norm == std::string("A") ? QStringLiteral("QW-403") : QStringLiteral("Base metals"));
    const qsizetype thickness = text.indexOf(QStringLiteral("Base metal thickness range"));
    EXPECT_GT(thickness, base);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Base metal thickness range 10(\\.0)? ?mm")).match(text).hasMatch());
    // no ISO material number or ISO/TR 15608 group on these forms
    for (const char* iso : {"1.0481", "ISO/TR 15608", "Material no."}) EXPECT_FALSE(text.contains(QString::fromLatin1(iso))) << iso;
    // the backing and trailing gases have no value: no rows for them
    EXPECT_TRUE(text.contains(QStringLiteral("Shielding gas")));
    for (const char* gas : {"Backing gas", "Trailing gas"}) EXPECT_FALSE(text.contains(QString::fromLatin1(gas))) << gas;
  }
}

TEST_F(WPSPrintASMEFormTest, ThePreviewOffersEnglishWithNoSecondLanguageToBeginWith) {
  TffWPSPrintASME preview;
  EXPECT_EQ(preview.cbLanguage1->GetValue(), QStringLiteral("en"));
  EXPECT_EQ(preview.cbLanguage2->GetValue(), QStringLiteral("none"));
  EXPECT_FALSE(preview.cbLanguage2->currentText().isEmpty());
}

}  // namespace
