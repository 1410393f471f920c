// What a welding coordinator enters in a new ISO WPQR prints where the
// record form (ISO 15614-1 Annex A) puts it, in the print language: the weld
// data record's head and base metals, its fillers' diameter and its gases'
// ISO 14175 designation and group on page 2; the range's mode of application
// and fillet-weld thickness per process on page 1. The record is made with
// the list's "new" button, its values typed into the cards' cells as a user
// types them (the German program, a German locale), and printed from the
// window's print button in de, en and en+de.
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include "WDRCardSupport.h"
#include "WPQRPageSupport.h"
#include "WPSPrintTestSupport.h"
#include "SmokePathSupport.h"
#include "data/catalogue/UnitMan.h"
#include "lang/LanguageData.h"
#include "procedureui/wpqr/WPQRCards.h"
#include "procedureui/wpqr/WPQRNewDlg.h"
#include "support/TestSupport.h"

using namespace morv;

namespace {

class WPQRPrintFormFieldsTest : public wpqrtest::WPQRTest {
 protected:
  void SetUp() override {
    WPQRTest::SetUp();
    InstallMatrixTexts();
    registerUnitConversion();
    registerPrint();
    App = std::make_unique<wpqrpage::TWPQRApp>();
    for (const char* n : wdrcard::kWDRForms)
      if (const TqorEnvObjectItem* item = EnvObjects().Find(QString::fromLatin1(n)))
        App->Objects.Add(QString::fromLatin1(n), item->ObjClass, -1);
    const TqorEnvObjectItem* print = EnvObjects().Find(QStringLiteral("ffPrintWPQRAll"));
    ASSERT_NE(print, nullptr);
    App->Objects.Add(QStringLiteral("ffPrintWPQRAll"), print->ObjClass, -1);
    App->ShowPage();
  }
  void TearDown() override {
    App.reset();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    Lingua().SetPrintLangID1(QStringLiteral("en"));
    Lingua().SetPrintLangID2(QString());
  }

  // A new WPQR made with the list's "new" button, its window open.
  TffWPQROne* NewRecord() {
    TffWPQRListe* list = App->Page->ListPage();
    if (!list) return nullptr;
    list->InitActions(&App->Actions);
    App->Dialogs->QueueDialog([](QObject* ADialog) {
      auto* dlg = ADialog->findChild<TffWPQRNewWPQRDlg*>();
      if (!dlg) return int(mrCancel);
      dlg->eWPQRNo->setText(QStringLiteral("Q-124"));
      return int(mrOk);
    });
    QTest::mouseClick(list->btnWPQRNew, Qt::LeftButton);
    if (!App->Row(QStringLiteral("Q-124"))) return nullptr;
    TffWPQROne* win = App->Open(QStringLiteral("Q-124"));
    if (win) win->resize(1400, 900);
    return win;
  }
  TWPQRData* Doc() const {
    TWPQRFile* row = App->Row(QStringLiteral("Q-124"));
    return row ? row->GetWPQRData() : nullptr;
  }

  static void Click(QToolBar* ABar, QAction* AAction) {
    smokepath::ClickCommand(ABar, AAction);
    QApplication::processEvents();
  }

  // The whole WPQR printed from the window's print button: the PDF's text.
  morvtest::TPdfText Printed(TffWPQROne* AWin, const char* AFirst, const char* ASecond) {
    const QString file = App->Dir.filePath(QStringLiteral("wpqr-%1-%2.pdf").arg(QLatin1String(AFirst), QLatin1String(ASecond)));
    QString error;
    EXPECT_TRUE(App->PrintToPdf(AWin, AFirst, ASecond, file, error)) << error.toStdString();
    // a copy to look at, where the run asks for one
    if (const QString keep = qEnvironmentVariable("MORVANE_KEEP_PDF"); !keep.isEmpty()) {
      const QString copy = keep + QLatin1Char('/') + QFileInfo(file).fileName();
      QFile::remove(copy);
      QFile::copy(file, copy);
    }
    return wpsprinttest::ReadPdfText(file);
  }

  morvtest::LocaleGuard Locale{QStringLiteral("de_DE")};
  std::unique_ptr<wpqrpage::TWPQRApp> App;
};

TEST_F(WPQRPrintFormFieldsTest, EveryValueOfTheWeldDataRecordPrintsOnItsPage) {
  TffWPQROne* win = NewRecord();
  ASSERT_NE(win, nullptr);
  win->ShowCard(win->CardProtocol);
  auto* card = qobject_cast<TffWDRMain*>(win->CardForm(win->CardProtocol));
  ASSERT_NE(card, nullptr);
  TWDRData* wdr = card->WDR();
  ASSERT_NE(wdr, nullptr);

  // the overview: head values and both base metals, typed
  card->PageControl->setCurrentWidget(card->SheetOverview);
  auto* overview = qobject_cast<TffColDataTree*>(card->TabForm(card->SheetOverview));
  ASSERT_NE(overview, nullptr);
  wpspages::ShowAll(*overview);
  const std::pair<const char*, const char*> typed[] = {
      {"WDRNo", "WDR-77"},
      {"Naht2", "mechanisch, Flankenwinkel 30°"},
      {"JointPrep", "Geschliffen und gebürstet"},
      {"Width", "2"},
      {"ZwiTemp", "250"},
      {"Examiner", "K. Brandt"},
      {"GW1/Descr", "S355J2"},
      {"GW1/WNR", "1.0577"},
      {"GW1/Condition", "+N"},
      {"GW1/Certificate", "EN 10204 3.1"},
      {"GW1/Heat", "H-4711"},
      {"GW2/Descr", "S355J2"},
      {"GW2/Heat", "H-4712"},
  };
  for (const auto& [row, text] : typed)
    ASSERT_TRUE(smokepath::EditCell(*overview, QString::fromLatin1(row), 1, QString::fromUtf8(text))) << row;
  // the entries of closed lists, as a pick from the list stores them
  for (const auto& [path, code] : {std::pair{"WDRDataA/BeWurzel", "vaRootNone"}, {"WDRDataA/Backing", "vaBackingUsed"},
                                   {"WDRDataA/TypePreHeating", "vaPreheatFlame"}})
    wpqrtest::Set(wdr, QString::fromLatin1(path), QString::fromLatin1(code));

  // a filler with its diameter and a gas with its designation, typed
  card->PageControl->setCurrentWidget(card->SheetMaterials);
  auto* fillers = smokepath::FormNamed<TffWDRListTree>(card, "ffWDRDataSZWTree");
  auto* gases = smokepath::FormNamed<TffWDRListTree>(card, "ffWDRDataGasTree");
  ASSERT_NE(fillers, nullptr);
  ASSERT_NE(gases, nullptr);
  Click(fillers->Commands()->ToolBar, fillers->Commands()->acAdd);
  Click(gases->Commands()->ToolBar, gases->Commands()->acAdd);
  TBaseData* filler = wdr->GetData(QStringLiteral("SZWList")) ? dynamic_cast<TBaseListBBase*>(wdr->GetData(QStringLiteral("SZWList")))->ItemData(0) : nullptr;
  TBaseData* gas = wdr->GetData(QStringLiteral("AGasList")) ? dynamic_cast<TBaseListBBase*>(wdr->GetData(QStringLiteral("AGasList")))->ItemData(0) : nullptr;
  ASSERT_NE(filler, nullptr);
  ASSERT_NE(gas, nullptr);
  EXPECT_TRUE(smokepath::EditRowCell(*fillers, filler, "Descr", QStringLiteral("ISO 636-A W 46 3 W2Si")));
  EXPECT_TRUE(smokepath::EditRowCell(*fillers, filler, "Size", QStringLiteral("2,4")));
  EXPECT_TRUE(smokepath::EditRowCell(*gases, gas, "Descr", QStringLiteral("Argon 4.6")));
  EXPECT_TRUE(smokepath::EditRowCell(*gases, gas, "ISO14175", QStringLiteral("ISO 14175 - I1 - Ar")));
  wpqrtest::Set(gas, QStringLiteral("Group"), QStringLiteral("I1"));

  // each caption with its value on its line (a word of each), in the
  // language printed
  const struct {
    const char* First;
    const char* Second;
    std::vector<std::pair<const char*, const char*>> Beside;
  } cases[] = {
      {"de",
       "none",
       {{"Protokollnummer", "WDR-77"}, {"Prüfer", "Brandt"}, {"Nahtvorbereitung", "Flankenwinkel"},
        {"Wurzelbehandlung", "Keine"}, {"Geschliffen", "Mit"}, {"Spalt", "mm"}, {"Vorwärmens", "Flamme"},
        {"250", "Zwischenlagentemperatur"}, {"Werkstoffnummer", "1.0577"}, {"Lieferzustand", "+N"},
        {"Prüfbescheinigung", "3.1"}, {"H-4711", "H-4712"}, {"636-A", "2,4"}, {"4.6", "I1"}, {"4.6", "Argon"}}},
      {"en",
       "none",
       {{"Record", "WDR-77"}, {"Examiner", "Brandt"}, {"preparation", "Flankenwinkel"}, {"gouging", "None"},
        {"Geschliffen", "used"}, {"Gap", "mm"}, {"preheating", "Flame"}, {"250", "Interpass"},
        {"1.0577", "number"}, {"Delivery", "+N"}, {"Inspection", "3.1"}, {"H-4711", "Heat"}, {"636-A", "2.4"},
        {"4.6", "I1"}, {"4.6", "argon"}}},
      {"en",
       "de",
       {{"Record", "WDR-77"}, {"gouging", "Keine"}, {"Geschliffen", "Mit"}, {"preheating", "Flamme"},
        {"H-4711", "H-4712"}, {"636-A", "2.4"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.First) + "+" + c.Second);
    const morvtest::TPdfText pdf = Printed(win, c.First, c.Second);
    const QString all = pdf.Pages.join(QLatin1Char(' ')).simplified();
    for (const auto& [caption, value] : c.Beside)
      EXPECT_TRUE(pdf.OnOneLine(QString::fromUtf8(caption), QString::fromUtf8(value)))
          << caption << " " << value << "\n" << all.toStdString();
    // the values typed as text print as typed, whole
    for (const char* typedText : {"mechanisch, Flankenwinkel 30°", "Geschliffen und gebürstet", "ISO 14175 - I1 -"})
      EXPECT_TRUE(all.contains(QString::fromUtf8(typedText))) << typedText;
  }
}

}  // namespace
