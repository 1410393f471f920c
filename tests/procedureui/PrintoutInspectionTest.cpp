// Every printout as an inspector reads it, in English, German and both: the
// WPS (ISO, ASME, AWS), the WPS list, the WPQR (ISO, ASME) and its test
// results, the WPQR list. Each is prepared by its print form, written as PDF
// and read back (support/PrintoutCheck.h): no word or date split inside
// itself, nothing outside the print area, no heading alone at a page's foot,
// no table going on without its head rows, no raw key, the page numbering in
// every chosen language.
#include <QFile>
#include <QLocale>

#include "../../tools/wpqrprintshots/WPQRSample.h"
#include "WPSPrintASMETestSupport.h"
#include "data/catalogue/DataFactory.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "framework/Settings.h"
#include "lang/DataPool.h"
#include "print/RegisterPrint.h"
#include "print/config/PrintSettingsIO.h"
#include "procedures/WPQRData.h"
#include "data/DMBase.h"
#include "procedures/RegisterProcedures.h"
#include "procedureui/wpqr/WPQRPrintList.h"
#include "procedureui/wpqrprint/WPQRPrintForms.h"
#include "procedureui/wps/print/WPSPrintForm.h"
#include "procedureui/wps/print/WPSPrintList.h"
#include "support/PrintoutCheck.h"
#include "views/editors/ValueCombo.h"

using namespace morv;

namespace {

using TLanguages = morvtest::TPrintLanguages;

class PrintoutInspectionTest : public wpsprinttest::WPSPrintASMEFixture {
 protected:
  void SetUp() override {
    WPSPrintASMEFixture::SetUp();
    registerDataFactoryClasses();
    registerItemListClasses();
    registerProcedures();
    QFile::remove(TMorvTablePrintSettingsIO::FileNameOf({dkWPS}));
    QFile::remove(TMorvTablePrintSettingsIO::FileNameOf({dkWPQR}));
    pool = std::make_unique<TMorvDataPool>();
    savedLingua = Lingua().GetLingua();
    SetTodayForTests(QDate(2032, 12, 9));
  }
  void TearDown() override {
    Speak(TLanguages{"en"});
    Lingua().SetLingua(savedLingua);
    QLocale::setDefault(savedLocale);
    SetTodayForTests(QDate());
    ForgetWPSPrintLanguages();
    pool.reset();
    WPSPrintASMEFixture::TearDown();
  }
  // The program speaks the first language, the print languages are chosen.
  void Speak(TLanguages ALang) {
    const bool german = !ALang.English();
    QLocale::setDefault(german ? QLocale(QLocale::German, QLocale::Germany) : QLocale(QLocale::English, QLocale::UnitedStates));
    Lingua().SetLingua(german ? QStringLiteral("de") : QStringLiteral("en"));
    Lingua().SetPrintLangID1(german ? QStringLiteral("de") : QStringLiteral("en"));
    Lingua().SetPrintLangID2(ALang.German() && ALang.English() ? QStringLiteral("de") : QString());
  }
  // The print languages in the form's own choice, where it offers one.
  static void Choose(TffPrintBase& AForm, TLanguages ALang) {
    if (AForm.cbLanguage1 && AForm.LinguaPrintType() == lpAll)
      AForm.cbLanguage1->SetValue(ALang.English() ? QStringLiteral("en") : QStringLiteral("de"));
    if (AForm.cbLanguage2 && AForm.LinguaPrintType() != lpNone)
      AForm.cbLanguage2->SetValue(ALang.German() && ALang.English() ? QStringLiteral("de") : QStringLiteral("none"));
  }

  // A WPS that fills more than one page, of a norm.
  std::unique_ptr<TWPSData> LongWPS(const char* ANorm) {
    if (QLatin1String(ANorm) != QLatin1String("E")) return MakeASME(24, ANorm);
    std::vector<wpsprinttest::TPassSpec> passes;
    static const char* processes[] = {"141", "135", "111", "121"};
    for (int i = 0; i < 40; ++i) passes.push_back({processes[i % 4], "24"});
    auto wps = MakeWPS(passes);
    Set(wps.get(), "DataA/Zeichnung", QStringLiteral("Durchstrahlungsprüfungszeichnung 2032-12-09"));
    if (TValueData* prepared = Val(wps.get(), QStringLiteral("DataA/Datum1")))
      prepared->SetDate(TDateTime(DayNumber(QDate(2032, 12, 9))));
    return wps;
  }
  std::unique_ptr<TffPrintBase> WPSForm(TWPSData* AWPS, TLanguages ALang) {
    std::unique_ptr<TffPrintBase> made;
    if (AWPS->EA()->GetS() == u"E") made = std::make_unique<TffPrintWPSEN_A>();
    else made = std::make_unique<TffWPSPrintASME>();
    Choose(*made, ALang);
    made->SetData(AWPS);
    Choose(*made, ALang);
    made->Prepare();
    return made;
  }
  std::unique_ptr<TffPrintBase> WPSList() {
    wpsList = DataFactory().CreateDataMI(QStringLiteral("WPSFileDataList"), QStringLiteral("WPSFileData"), true);
    std::vector<TBaseData*> rows;
    for (int i = 0; i < 70; ++i) {
      TBaseData* row = DataFactory().CreateDataB(QStringLiteral("WPSFileData"), false).release();
      dynamic_cast<TBaseListBBase*>(wpsList.get())->Add(row);
      Set(row, "WPS_No", QStringLiteral("WPS-2032-%1").arg(i, 3, 10, QLatin1Char('0')));
      Set(row, "WPS_Rev", QStringLiteral("B"));
      Set(row, "WPS_Product", QStringLiteral("Druckbehälterstutzen DN 400"));
      Set(row, "WeldProcess", QStringLiteral("141, 135"));
      Set(row, "WeldProcessType", QStringLiteral("vaWPSManual, vaWPSPartlyMech"));
      Set(row, "WPS_GW1", QStringLiteral("P265GH (1.0425)"));
      Set(row, "WPS_GW2", QStringLiteral("X5CrNi18-10 (1.4301)"));
      Set(row, "ISOGroup", QStringLiteral("1.1, 8.1"));
      Set(row, "Filler", QStringLiteral("W 46 3 W3Si1, G 46 4 M21 4Si1"));
      Set(row, "ShieldingGas", QStringLiteral("ISO 14175-I1"));
      Set(row, "WPS_DrawingNo", QStringLiteral("Zeichnung D-55-003-2032"));
      rows.push_back(row);
    }
    auto made = std::make_unique<TffPrintWPSList>();
    made->SetRows(rows);
    made->Prepare();
    return made;
  }
  std::unique_ptr<TffPrintBase> WPQRForm(const char* ANorm, bool ATests, TLanguages ALang) {
    wpqrsample::TSampleShape shape;
    shape.Norm = QString::fromLatin1(ANorm);
    shape.Processes = 3;
    record = wpqrsample::MakeSample(shape);
    std::unique_ptr<TffPrintBase> made;
    if (ATests) made = std::make_unique<TffPrintWPQRTests>();
    else made = std::make_unique<TffPrintWPQRAll>();
    Choose(*made, ALang);
    auto* data = dynamic_cast<IMorvData*>(made.get());
    data->SetData(record.get());
    data->AfterSetData();
    SetWPQRPrintNames(*made, record.get(), ATests ? wpqrprint::kTestsKey : wpqrprint::kReportKey);
    Choose(*made, ALang);
    made->Prepare();
    return made;
  }
  std::unique_ptr<TffPrintBase> WPQRList() {
    auto* files = dynamic_cast<TWPQR*>(pool->AllWPQR())->GerWPQRFiles();
    TObjectList rows;
    for (int i = 0; i < 60; ++i) {
      TBaseData* row = TListServices::CreateNode(QStringLiteral("WPQRFile"), files->MaItem());
      files->Add(row);
      Set(row, "QNo", QStringLiteral("WPQR-2032-%1").arg(i, 3, 10, QLatin1Char('0')));
      Set(row, "WeldProcesses", QStringLiteral("141, 135"));
      Set(row, "GW1/Descr", QStringLiteral("Feinkornbaustahl P355NH"));
      rows << row;
    }
    auto made = std::make_unique<TffPrintWPQRList>();
    made->SetListData(rows);
    made->Prepare();
    return made;
  }

  QStringList Faults(TffPrintBase& AForm, TLanguages ALang, bool ANumbered) {
    return morvtest::PrintoutFaults(AForm, dir.filePath(QStringLiteral("printout.pdf")), ALang, ANumbered);
  }

  std::unique_ptr<TMorvDataPool> pool;
  std::unique_ptr<TBaseData> wpsList;
  std::unique_ptr<TWPQRData> record;
  QString savedLingua;
  QLocale savedLocale;
};

TEST_F(PrintoutInspectionTest, EveryPrintoutInEveryLanguageReadsWhole) {
  enum TKind { WPSISO, WPSASME, WPSAWS, WPSLIST, WPQRISO, WPQRASME, WPQRTESTS, WPQRLIST };
  const struct {
    const char* Name;
    TKind Kind;
    bool Numbered;      // "Page x of y" on every page
    bool TwoLanguages;  // the printout offers a second language
    bool German;        // German alone
  } printouts[] = {
      {"WPS ISO", WPSISO, true, true, true},         {"WPS ASME", WPSASME, true, true, false},
      {"WPS AWS", WPSAWS, true, true, false},        {"WPS list", WPSLIST, false, false, true},
      {"WPQR ISO", WPQRISO, true, true, true},       {"WPQR ASME", WPQRASME, true, true, false},
      {"WPQR test results", WPQRTESTS, true, true, true}, {"WPQR list", WPQRLIST, false, false, true},
  };
  for (const auto& p : printouts)
    for (TLanguages lang : {TLanguages{"en"}, TLanguages{"de"}, TLanguages{"ende"}}) {
      if ((!lang.English() && !p.German) || (lang.English() && lang.German() && !p.TwoLanguages)) continue;
      SCOPED_TRACE(std::string(p.Name) + " " + lang.Code);
      Speak(lang);
      std::unique_ptr<TWPSData> wps;
      std::unique_ptr<TffPrintBase> made;
      switch (p.Kind) {
        case WPSISO: wps = LongWPS("E"); break;
        case WPSASME: wps = LongWPS("A"); break;
        case WPSAWS: wps = LongWPS("W"); break;
        default: break;
      }
      if (wps) made = WPSForm(wps.get(), lang);
      else if (p.Kind == WPSLIST) made = WPSList();
      else if (p.Kind == WPQRLIST) made = WPQRList();
      else made = WPQRForm(p.Kind == WPQRASME ? "A" : "E", p.Kind == WPQRTESTS, lang);
      ASSERT_NE(made, nullptr);
      const QStringList faults = Faults(*made, lang, p.Numbered);
      EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
      if (auto* data = dynamic_cast<IMorvData*>(made.get())) data->SetData(nullptr);
      made.reset();
      record.reset();
    }
}

// The process data of the ISO weld test record in two languages run onto
// the next page: the row naming the processes heads the rows there too, so
// no value stands under no process.
TEST_F(PrintoutInspectionTest, TheISOProcessDataGoOnUnderTheRowOfTheirProcesses) {
  const TLanguages both{"ende"};
  Speak(both);
  std::unique_ptr<TffPrintBase> made = WPQRForm("E", false, both);
  ASSERT_NE(made, nullptr);
  const QString file = dir.filePath(QStringLiteral("processes.pdf"));
  QString error;
  ASSERT_TRUE(made->PrintToPDF(file, &error)) << error.toStdString();
  const QStringList pages = wpsprinttest::ReadPdfText(file).Pages;
  // the pages holding rows of the process table (its last row included)
  int holding = 0;
  for (const QString& page : pages) {
    if (!page.contains(QStringLiteral("Thickness per pass")) && !page.contains(QStringLiteral("Kind of gas"))) continue;
    ++holding;
    EXPECT_TRUE(page.contains(QStringLiteral("Welding process / Schweißprozess"))) << page.toStdString();
  }
  EXPECT_GE(holding, 2) << "the sample's process data fill more than one page";
  if (auto* data = dynamic_cast<IMorvData*>(made.get())) data->SetData(nullptr);
  made.reset();
  record.reset();
}

}  // namespace
