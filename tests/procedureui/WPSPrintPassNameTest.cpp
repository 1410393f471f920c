// The name a new pass is given ("New pass", "Neue Lage") is stored in the
// language the program spoke when the pass was made. The WPS printouts (EN
// ISO and ASME/AWS, which the WPQR printout uses for its WPS too) print such
// a name in the print language; a name the user typed prints as typed.
#include "WPSPrintASMETestSupport.h"
#include "views/editors/ValueCombo.h"

using namespace morv;
using wpsprinttest::TPassSpec;

namespace {

class WPSPrintPassNameTest : public wpsprinttest::WPSPrintASMEFixture {
 protected:
  void TearDown() override {
    Lingua().SetLingua(savedLingua);
    WPSPrintASMEFixture::TearDown();
  }
  const QString savedLingua = Lingua().GetLingua();
};

TEST_F(WPSPrintPassNameTest, ADefaultPassNamePrintsInThePrintLanguageATypedOneAsTyped) {
  const QString english = Lingua().Text(QStringLiteral("DlgWPS"), QStringLiteral("wpsNewLayer"), QStringLiteral("en"));
  const QString german = Lingua().Text(QStringLiteral("DlgWPS"), QStringLiteral("wpsNewLayer"), QStringLiteral("de"));
  ASSERT_EQ(english, QStringLiteral("New pass"));
  ASSERT_EQ(german, QStringLiteral("Neue Lage"));
  const struct {
    const char* Norm;
    const char* Program;
    const char* Print;
    const char* Print2;
  } cases[] = {{"E", "de", "en", ""},   {"E", "en", "de", ""},  {"E", "de", "en", "de"},
               {"A", "de", "en", "none"}, {"W", "de", "en", "none"}, {"A", "en", "de", "none"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Norm) + ": program " + c.Program + ", printed in " + c.Print + "+" + c.Print2);
    Lingua().SetLingua(QString::fromLatin1(c.Program));
    const bool iso = c.Norm[0] == 'E';
    auto wps = iso ? MakeWPS({{"141", "11"}, {"141", "12"}, {"141", "13"}}) : MakeASME(3, c.Norm);
    ASSERT_NE(wps, nullptr);
    TLageList* passes = wps->GetDataC()->GetLagen();
    // made under either language, and one the user named
    Set(passes->GetItems(0), "Name", german);
    Set(passes->GetItems(1), "Name", english);
    Set(passes->GetItems(2), "Name", QStringLiteral("Neue Lage Wurzel"));
    QString text;
    if (iso) {
      Lingua().SetPrintLangID1(QString::fromLatin1(c.Print));
      Lingua().SetPrintLangID2(QString::fromLatin1(c.Print2));
      Prepare(wps.get());
      text = BodyText();
    } else {
      form = std::make_unique<TffWPSPrintASME>();
      form->SetData(wps.get());
      form->cbLanguage1->SetValue(QString::fromLatin1(c.Print));
      form->cbLanguage2->SetValue(QString::fromLatin1(c.Print2));
      form->Prepare();
      text = FormBody();
    }
    const bool printsGerman = QLatin1String(c.Print) == QLatin1String("de") || QLatin1String(c.Print2) == QLatin1String("de");
    const bool printsEnglish = QLatin1String(c.Print) == QLatin1String("en") || QLatin1String(c.Print2) == QLatin1String("en");
    EXPECT_TRUE(text.contains(QStringLiteral("Neue Lage Wurzel"))) << "typed: as typed\n" << text.toStdString();
    QString rest = text;
    rest.remove(QStringLiteral("Neue Lage Wurzel"));
    EXPECT_EQ(rest.contains(german), printsGerman) << rest.toStdString();
    EXPECT_EQ(rest.contains(english), printsEnglish) << rest.toStdString();
    // both default names print alike: twice in each print language
    if (!printsGerman) EXPECT_EQ(rest.count(english), 2) << rest.toStdString();
    if (!printsEnglish) EXPECT_EQ(rest.count(german), 2) << rest.toStdString();
    // the stored names stay as they were
    EXPECT_EQ(passes->GetItems(0)->ValueD(QStringLiteral("Name"))->GetS(), german);
    EXPECT_EQ(passes->GetItems(1)->ValueD(QStringLiteral("Name"))->GetS(), english);
    if (form) form->SetData(nullptr);
    form.reset();
  }
}

}  // namespace
