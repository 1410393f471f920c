// The WPQR list printout ("ffPrintWPQRList"): the columns of the active
// configuration (own captions as typed, widths, the table as wide as the
// fields up to the last one the catalogue knows), only the rows handed
// over in their order, the same rows after a page setup when the rows have
// gone meanwhile, the built-in configuration, the PDF's text, and the form
// made anew for every print.
#include <QFile>
#include <QTemporaryDir>

#include "WPSPrintTestSupport.h"
#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/ItemList.h"
#include "framework/DateUtils.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/Settings.h"
#include "lang/DataPool.h"
#include "lang/Lingua.h"
#include "print/RegisterPrint.h"
#include "print/config/PrintConfigs.h"
#include "print/config/PrintSettingsIO.h"
#include "procedures/RegisterProcedures.h"
#include "procedures/WPQRData.h"
#include "procedureui/wpqr/WPQRPrintList.h"

using namespace morv;

namespace {

struct TWplField {
  const char* Name;
  int Width;
  bool Visible;
  const char* Own;
};

class WPQRPrintListTest : public wpsprinttest::WPSPrintFixture {
 protected:
  void SetUp() override {
    WPSPrintFixture::SetUp();
    registerDataFactoryClasses();
    registerItemListClasses();
    registerProcedures();
    registerPrint();
    settings = std::make_unique<TdmSettingsXML>(dir.filePath(QStringLiteral("morvane.config.xml")));
    QFile::remove(TMorvTablePrintSettingsIO::FileNameOf({dkWPQR}));
    pool = std::make_unique<TMorvDataPool>();
  }
  void TearDown() override {
    QFile::remove(TMorvTablePrintSettingsIO::FileNameOf({dkWPQR}));
    pool.reset();
    settings.reset();
    WPSPrintFixture::TearDown();
  }
  TItemList* Files() const { return dynamic_cast<TWPQR*>(pool->AllWPQR())->GerWPQRFiles(); }
  // A row of the list with its number, processes and base material.
  TBaseData* AddRow(const QString& ANo, const QString& AProcesses, const QString& AMaterial) {
    TBaseData* row = TListServices::CreateNode(QStringLiteral("WPQRFile"), Files()->MaItem());
    Files()->Add(row);
    Set(row, "QNo", ANo);
    Set(row, "WeldProcesses", AProcesses);
    Set(row, "GW1/Descr", AMaterial);
    return row;
  }
  // The user's configuration of these fields, active.
  static void WriteConfig(std::initializer_list<TWplField> AFields) {
    TMorvPrintConfigs configs;
    TMorvPrintConfig* config = configs.Add();
    config->Name = QStringLiteral("Mine");
    config->Title = QStringLiteral("Shop floor");
    int index = 0;
    for (const TWplField& f : AFields) {
      TMorvPrintField* field = config->PrintFields().Add();
      field->SetName(QString::fromLatin1(f.Name));
      field->mmWidth = f.Width;
      field->Visible = f.Visible;
      field->OwnCaption = QString::fromUtf8(f.Own);
      field->Index = index++;
    }
    configs.SetActConfig(config);
    ASSERT_TRUE(TMorvTablePrintSettingsIO::SaveToFile(configs, TMorvPrintDest{dkWPQR}));
  }
  static TParagraph ListTable(TffPrintWPQRList& AForm) {
    for (TParagraph c = AForm.WPR().Body().first_child(); c; c = c.next_sibling())
      if (mwpIsTable(c)) return c;
    return {};
  }
  static QString Caption(const char* ADataName) {
    TMatrixItem* root = TMatrixUtils::GetMatrixFromName(wpqrprintlist::kRowCatalogue);
    for (TMatrixItem* child : root->Items())
      if (child->GetDataName() == QLatin1String(ADataName))
        return TMatrixUtils::GetCaptionFromPrintField(child->GetPrintField(), QString(), root, nullptr, QString()).Text1;
    return {};
  }

  QTemporaryDir dir;
  std::unique_ptr<TdmSettingsXML> settings;
  std::unique_ptr<TMorvDataPool> pool;
};

TEST_F(WPQRPrintListTest, ColumnsCaptionsWidthsAndTableWidth) {
  TBaseData* q1 = AddRow(QStringLiteral("Q-1"), QStringLiteral("141"), QStringLiteral("P265GH"));
  const struct {
    const char* Name;
    std::initializer_list<TWplField> Fields;
    QStringList Head;
    QStringList Row;
    std::vector<int> WidthsMm;
    size_t TableColumns;  // the table is as wide as these first columns
  } cases[] = {
      {"own caption as typed, hidden field left out, unknown field in the middle",
       {{"QNo", 25, true, "No. $QType$"}, {"State", 20, false, ""}, {"Bogus", 10, true, ""},
        {"WeldProcesses", 30, true, ""}},
       {"No. $QType$", "", Caption("WeldProcesses")},
       {"Q-1", "", "141"},
       {25, 10, 30},
       3},
      {"an unknown field last leaves the width",
       {{"GW1", 40, true, ""}, {"QNo", 15, true, ""}, {"Bogus", 10, true, ""}},
       {Caption("GW1"), Caption("QNo"), ""},
       {"P265GH", "Q-1", ""},
       {40, 15, 10},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteConfig(c.Fields);
    TffPrintWPQRList form;
    form.SetListData({q1});
    form.Prepare();
    const TParagraph table = ListTable(form);
    ASSERT_TRUE(table);
    const std::vector<QStringList> cells = Cells(table);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0], c.Head);
    EXPECT_EQ(cells[1], c.Row);
    std::vector<int> widths;
    for (int mm : c.WidthsMm) widths.push_back(mm2tw(mm));
    EXPECT_EQ(form.ColumnWidths(), widths);
    std::vector<int> cellWidths;
    for (const TParagraph& cell : RowCells(TableRows(table).front())) cellWidths.push_back(GetWPAttr(cell, WPAT_COLWIDTH));
    EXPECT_EQ(cellWidths, widths);
    int expected = 0;
    for (size_t i = 0; i < c.TableColumns; ++i) expected += widths[i];
    EXPECT_EQ(GetWPAttr(table, WPAT_BoxWidth), expected);
    // no field survives in the body: an own caption's "$" stays text
    EXPECT_TRUE(MergeFieldsIn(form.WPR().Body()).empty());
    // the header: the list's name over the configuration's title
    EXPECT_TRUE(Words(form.WPR().Header()).contains(QStringLiteral("Welding procedure qualification records Shop floor")));
    EXPECT_TRUE(form.WPR().PageSetup.Landscape);
  }
}

TEST_F(WPQRPrintListTest, OnlyTheRowsHandedOverInTheirOrderAlsoAfterThePageSetupWhenTheyHaveGone) {
  WriteConfig({{"QNo", 20, true, ""}, {"GW1", 40, true, ""}});
  TBaseData* q1 = AddRow(QStringLiteral("Q-1"), QStringLiteral("141"), QStringLiteral("P265GH"));
  AddRow(QStringLiteral("Q-2"), QStringLiteral("135"), QStringLiteral("S355J2"));
  TBaseData* q3 = AddRow(QStringLiteral("Q-3"), QStringLiteral("111"), QStringLiteral("X5CrNi18-10"));
  TffPrintWPQRList form;
  // the list shows Q-3 before Q-1 and filters Q-2 out
  form.SetListData({q3, q1});
  form.Prepare();
  const std::vector<QStringList> expected = {{Caption("QNo"), Caption("GW1")},
                                             {"Q-3", "X5CrNi18-10"},
                                             {"Q-1", "P265GH"}};
  EXPECT_EQ(Cells(ListTable(form)), expected);
  // the folder scan removes the rows while the preview is open
  while (Files()->Count() > 0) Files()->Delete(Files()->ItemData(0));
  form.AfterPageSetup(form.WPR().PageSetup);
  EXPECT_EQ(Cells(ListTable(form)), expected);
}

TEST_F(WPQRPrintListTest, TheBuiltInConfigurationAndThePdfText) {
  std::vector<TBaseData*> rows;
  for (int i = 1; i <= 60; ++i)
    rows.push_back(AddRow(QStringLiteral("WPQR-2026-%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("141"),
                          QStringLiteral("P265GH")));
  TffPrintWPQRList form;
  form.SetListData(TObjectList(rows.begin(), rows.end()));
  form.Prepare();
  EXPECT_EQ(form.ColumnWidths().size(), 8u);
  // a number of the usual form fits its column on one line
  EXPECT_EQ(form.ColumnWidths().front(), mm2tw(30));
  const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
  QString error;
  ASSERT_TRUE(form.PrintToPDF(pdf, &error)) << error.toStdString();
  const wpsprinttest::TPdfText text = wpsprinttest::ReadPdfText(pdf);
  const QString all = text.Pages.join(QLatin1Char(' '));
  EXPECT_GT(text.Pages.size(), 1);
  // the built-in configuration has no title of its own: no placeholder word
  EXPECT_FALSE(all.contains(QStringLiteral("Interessanti")));
  EXPECT_TRUE(all.contains(QStringLiteral("Welding procedure qualification records")));
  for (const char* field : {"QNo", "WeldProcesses", "GW1", "MatThickness"})
    EXPECT_TRUE(all.contains(Caption(field).section(QLatin1Char(' '), 0, 0))) << field;
  for (int i = 1; i <= 60; ++i) {
    const QString no = QStringLiteral("WPQR-2026-%1").arg(i, 3, 10, QLatin1Char('0'));
    EXPECT_TRUE(all.contains(no)) << no.toStdString();
  }
}

TEST_F(WPQRPrintListTest, EveryPrintMakesANewFormThatGoesWithItsPreview) {
  WriteConfig({{"QNo", 20, true, ""}});
  TBaseData* q1 = AddRow(QStringLiteral("Q-1"), QStringLiteral("141"), QStringLiteral("P265GH"));
  registerWPQRPrintList();
  TqorEnvObjects objects;
  objects.Add(wpqrprintlist::kFormName, EnvObjects().Find(wpqrprintlist::kFormName)->ObjClass, -1);
  TqorEnvironment env(objects);
  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope{dialogs};
  // the preview is answered at once; the form goes once the event loop turns
  for (int run = 0; run < 2; ++run) {
    env.ExecuteTask1(wpqrprintlist::kFormName, QStringLiteral("Print"), {}, {q1});
    EXPECT_EQ(dialogs->Dialogs.size(), run + 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(env.Obj(wpqrprintlist::kFormName), nullptr);
  }
  // another task name prints nothing
  env.ExecuteTask1(wpqrprintlist::kFormName, QStringLiteral("Other"), {}, {q1});
  EXPECT_EQ(dialogs->Dialogs.size(), 2);
  env.Shutdown();
}

// The list prints in the program's language, numbers too: a German
// program's list shows "12,0 mm" whatever the last print language was.
TEST_F(WPQRPrintListTest, TheListSpeaksTheProgramsLanguage) {
  const QString saved = Lingua().GetLingua();
  const QLocale savedLocale;
  SetTodayForTests(QDate(2026, 3, 4));
  for (const char* lang : {"de", "en"}) {
    SCOPED_TRACE(lang);
    const bool german = QLatin1String(lang) == QLatin1String("de");
    QLocale::setDefault(german ? QLocale(QLocale::German, QLocale::Germany) : QLocale(QLocale::English, QLocale::UnitedStates));
    Lingua().SetLingua(QString::fromLatin1(lang));
    Lingua().SetPrintLangID1(german ? QStringLiteral("en") : QStringLiteral("de"));
    TBaseData* row = AddRow(QStringLiteral("WPQR-2026-001"), QStringLiteral("135"), QStringLiteral("P265GH"));
    Set(row, "MatThickness", german ? QStringLiteral("12,0") : QStringLiteral("12.0"));
    TffPrintWPQRList form;
    form.SetListData({row});
    form.Prepare();
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    ASSERT_TRUE(form.PrintToPDF(pdf));
    const QString all = wpsprinttest::ReadPdfText(pdf).Pages.join(QLatin1Char(' ')).simplified();
    EXPECT_TRUE(all.contains(german ? QStringLiteral("12,0 mm") : QStringLiteral("12.0 mm"))) << all.toStdString();
    // the date in the page head: the year in four digits, in the one form of
    // the language's printouts (an American locale too prints English dates
    // day first, as the English interface writes them)
    EXPECT_TRUE(all.contains(german ? QStringLiteral("04.03.2026") : QStringLiteral("04/03/2026"))) << all.toStdString();
    EXPECT_FALSE(all.contains(german ? QStringLiteral("04.03.26 ") : QStringLiteral("3/4/2026"))) << all.toStdString();
    Files()->Delete(row);
  }
  Lingua().SetLingua(saved);
  Lingua().SetPrintLangID1(QStringLiteral("en"));
  QLocale::setDefault(savedLocale);
  SetTodayForTests(QDate());
}

}  // namespace
