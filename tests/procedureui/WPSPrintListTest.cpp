// The WPS list printout ("ffWPSPrintList"): the rows handed over, in their
// order, with the visible fields of the active configuration as columns
// under their own or their print captions; the texts copied when handed
// over, so rows the folder scan removes later can't be read; and the
// built-in configurations offer only fields with print captions.
#include <QTemporaryDir>
#include <QFile>
#include <QTemporaryDir>

#include <QFileDialog>
#include <QFileInfo>

#include "WPSPrintTestSupport.h"
#include "data/Hooks.h"
#include "framework/DialogService.h"
#include "lang/LanguageData.h"
#include "lang/texts/Texte.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "framework/Resources.h"
#include "framework/Settings.h"
#include "print/RegisterPrint.h"
#include "print/config/PrintConfigs.h"
#include "print/config/PrintSettingsIO.h"
#include "procedureui/wps/print/WPSPrintList.h"

using namespace morv;

namespace {

class WPSPrintListTest : public wpsprinttest::WPSPrintFixture {
 protected:
  void SetUp() override {
    WPSPrintFixture::SetUp();
    registerPrint();
    settings = std::make_unique<TdmSettingsXML>(dir.filePath(QStringLiteral("morvane.config.xml")));
    QFile::remove(TMorvTablePrintSettingsIO::FileNameOf({dkWPS}));
    list = DataFactory().CreateDataMI(QStringLiteral("WPSFileDataList"), QStringLiteral("WPSFileData"), true);
  }
  void TearDown() override {
    QFile::remove(TMorvTablePrintSettingsIO::FileNameOf({dkWPS}));
    settings.reset();
    WPSPrintFixture::TearDown();
  }
  // A row of the list with its number, product and filler.
  TBaseData* AddRow(const QString& ANo, const QString& AProduct, const QString& AFiller) {
    TBaseData* row = DataFactory().CreateDataB(QStringLiteral("WPSFileData"), false).release();
    dynamic_cast<TBaseListBBase*>(list.get())->Add(row);
    Set(row, "WPS_No", ANo);
    Set(row, "WPS_Rev", QStringLiteral("R1"));
    Set(row, "WPS_Product", AProduct);
    Set(row, "Filler", AFiller);
    return row;
  }
  // The user's configuration: number (own caption "No."), revision hidden, filler, product.
  static void WriteConfig() {
    TMorvPrintConfigs configs;
    TMorvPrintConfig* config = configs.Add();
    config->Name = QStringLiteral("Mine");
    config->Title = QStringLiteral("Shop floor");
    const struct {
      const char* Name;
      int Width;
      bool Visible;
      const char* Own;
    } fields[] = {{"WPS_No", 25, true, "No."}, {"WPS_Rev", 10, false, ""}, {"Filler", 40, true, ""},
                  {"WPS_Product", 60, true, ""}};
    int index = 0;
    for (const auto& f : fields) {
      TMorvPrintField* field = config->PrintFields().Add();
      field->SetName(QString::fromLatin1(f.Name));
      field->mmWidth = f.Width;
      field->Visible = f.Visible;
      field->OwnCaption = QString::fromLatin1(f.Own);
      field->Index = index++;
    }
    configs.SetActConfig(config);
    ASSERT_TRUE(TMorvTablePrintSettingsIO::SaveToFile(configs, TMorvPrintDest{dkWPS}));
  }
  // The cell texts of the list table (the table of the printout's body).
  std::vector<QStringList> Table(TffPrintWPSList& AForm) const {
    for (TParagraph c = AForm.WPR().Body().first_child(); c; c = c.next_sibling())
      if (mwpIsTable(c)) return Cells(c);
    return {};
  }

  QTemporaryDir dir;
  std::unique_ptr<TdmSettingsXML> settings;
  std::unique_ptr<TBaseData> list;
};

TEST_F(WPSPrintListTest, TheRowsInTheirOrderWithTheVisibleFields) {
  WriteConfig();
  TBaseData* a = AddRow(QStringLiteral("A-1"), QStringLiteral("Boiler"), QStringLiteral("G3Si1"));
  TBaseData* b = AddRow(QStringLiteral("B-2"), QStringLiteral("Frame"), QStringLiteral("E7018"));
  TBaseData* c = AddRow(QStringLiteral("C-3"), QStringLiteral("Tank"), QStringLiteral("ER308L"));
  TffPrintWPSList form;
  form.SetRows({c, a, b});
  form.Prepare();
  const std::vector<QStringList> rows = Table(form);
  ASSERT_EQ(rows.size(), 4u);
  const QString filler = TMatrixUtils::GetCaptionFromPrintField(QStringLiteral("Filler"), QString(),
                                                                TMatrixUtils::GetMatrixFromName(QStringLiteral("WPSFileData")),
                                                                nullptr, QString()).Text1;
  ASSERT_FALSE(filler.isEmpty());
  EXPECT_EQ(rows[0], QStringList({"No.", filler, "Product"}));
  EXPECT_EQ(rows[1], QStringList({"C-3", "ER308L", "Tank"}));
  EXPECT_EQ(rows[2], QStringList({"A-1", "G3Si1", "Boiler"}));
  EXPECT_EQ(rows[3], QStringList({"B-2", "E7018", "Frame"}));
  // the list's caption, the configuration's title in the header, landscape
  EXPECT_TRUE(Words(form.WPR().Body()).startsWith(QStringLiteral("WPS list")));
  EXPECT_TRUE(Words(form.WPR().Header()).contains(QStringLiteral("Shop floor")));
  EXPECT_TRUE(form.WPR().PageSetup.Landscape);
  // the built-in configuration is wider than the page's text: its columns are narrowed to fit
  QFile::remove(TMorvTablePrintSettingsIO::FileNameOf(TMorvPrintDest{dkWPS}));
  form.Prepare();
  for (TParagraph t = form.WPR().Body().first_child(); t; t = t.next_sibling())
    if (mwpIsTable(t)) {
      const TPrintPageSetup& page = form.WPR().PageSetup;
      const double text = qMax(page.PaperTwips.width(), page.PaperTwips.height()) - page.MarginTwips.left() -
                          page.MarginTwips.right();
      EXPECT_LE(GetWPAttr(t, WPAT_BoxWidth, 0), qRound(text));
      EXPECT_GT(GetWPAttr(t, WPAT_BoxWidth, 0), qRound(text) - 100);
    }
  EXPECT_EQ(form.LinguaPrintType(), lpNone);
}

TEST_F(WPSPrintListTest, RowsGoneAfterTheHandOverPrintFromTheCopies) {
  std::vector<TBaseData*> rows;
  for (int i = 0; i < 60; ++i)
    rows.push_back(AddRow(QStringLiteral("L-%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("P"), QStringLiteral("F")));
  TffPrintWPSList form;
  form.SetRows(rows);
  form.Prepare();
  // the scan removes every row while the preview is open; a page setup prepares again
  dynamic_cast<TBaseListBBase*>(list.get())->Clear();
  TPrintPageSetup setup = form.WPR().PageSetup;
  setup.Landscape = false;
  form.AfterPageSetup(setup);
  const std::vector<QStringList> table = Table(form);
  ASSERT_EQ(table.size(), 61u);
  EXPECT_EQ(table[60].front(), QStringLiteral("L-059"));
  EXPECT_GE(form.Pages().PageCount(), 2);
}

TEST_F(WPSPrintListTest, BuiltInConfigurationsOfferOnlyPrintableFields) {
  TMorvPrintConfigs configs;
  TMorvTablePrintSettingsIO::LoadFromFile(configs, TMorvPrintDest{dkWPS});
  ASSERT_GE(configs.Count(), 1);
  TMatrixItem* root = TMatrixUtils::GetMatrixFromName(QStringLiteral("WPSFileData"));
  ASSERT_NE(root, nullptr);
  for (int i = 0; i < configs.Count(); ++i)
    for (int f = 0; f < configs.Items(i)->PrintFields().Count(); ++f) {
      const QString name = configs.Items(i)->PrintFields().Items(f)->Name();
      SCOPED_TRACE(name.toStdString());
      const TMatrixItem* entry = nullptr;
      for (TMatrixItem* child : root->Items())
        if (child->GetDataName() == name) entry = child;
      ASSERT_NE(entry, nullptr);
      EXPECT_TRUE(entry->SRef(QStringLiteral("PrintParam")).contains(u'A'));
      for (const char* lang : {"en", "de"}) {
        Lingua().SetPrintLangID1(QString::fromLatin1(lang));
        const QString caption = TMatrixUtils::GetCaptionFromPrintField(name, QString(), root, nullptr, QString()).Text1;
        EXPECT_FALSE(caption.isEmpty() || caption.startsWith(QLatin1String("wps"))) << lang;
      }
    }
  // the built-in template spells its bookmark in lower case; it is found all the same
  EXPECT_TRUE(LoadWPRResOrFile(QStringLiteral("WPSLIST"), QString()).contains("\"tableData\""));
  TBaseData* row = AddRow(QStringLiteral("A-1"), QStringLiteral("Boiler"), QStringLiteral("G3Si1"));
  TffPrintWPSList form;
  form.SetRows({row});
  form.Prepare();
  const std::vector<QStringList> table = Table(form);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_TRUE(table[1].contains(QStringLiteral("A-1")));
  EXPECT_TRUE(table[1].contains(QStringLiteral("Boiler")));
}

// The parent material of an ASME WPS shows and prints its P-No. and group
// in the list's language, whatever language the row was written in (and in
// the older form "; P-Nr.: 1; Gr.-Nr.: 1"); the PDF is offered under the
// list's name.
TEST_F(WPSPrintListTest, TheParentMaterialSpeaksTheListsLanguageAndThePdfIsNamedAfterTheList) {
  TBaseData* older = AddRow(QStringLiteral("A-1"), QStringLiteral("Boiler"), QStringLiteral("ER70S-2"));
  Set(older, "WPS_GW1", QStringLiteral("[1.0481] SA-106 B; P-Nr.: 1; Gr.-Nr.: 1"));
  TBaseData* newer = AddRow(QStringLiteral("A-2"), QStringLiteral("Tank"), QStringLiteral("E7018"));
  Set(newer, "WPS_GW1", QStringLiteral("SA-516 Gr 70, P-Nr. 1, Gruppe Nr. 2, UNS K02700"));
  const struct {
    const char* Lang;
    const char* Older;
    const char* Newer;
    const char* Pdf;
  } cases[] = {
      {"en", "[1.0481] SA-106 B, P-No. 1, Group No. 1", "SA-516 Gr 70, P-No. 1, Group No. 2, UNS K02700", "WPS list.pdf"},
      {"de", "[1.0481] SA-106 B, P-Nr. 1, Gruppe Nr. 1", "SA-516 Gr 70, P-Nr. 1, Gruppe Nr. 2, UNS K02700", "WPS-Liste.pdf"},
  };
  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(dialogs);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Lang);
    LoadLanguageData(QString::fromLatin1(c.Lang), QStringLiteral("none"));
    Lingua().SetPrintLangID1(QString::fromLatin1(c.Lang));
    // on screen
    EXPECT_EQ(TMorvTexte::TreeText(older->DataD(QStringLiteral("WPS_GW1")), false, false, QString()),
              QString::fromLatin1(c.Older));
    // printed
    TffPrintWPSList form;
    form.SetRows({older, newer});
    form.Prepare();
    EXPECT_EQ(form.RowText(0, QStringLiteral("WPS_GW1")), QString::fromLatin1(c.Older));
    EXPECT_EQ(form.RowText(1, QStringLiteral("WPS_GW1")), QString::fromLatin1(c.Newer));
    // the PDF's file dialog proposes the list's name
    QString proposed;
    dialogs->QueueDialog([&proposed](QObject* ADialog) {
      if (auto* d = qobject_cast<QFileDialog*>(ADialog); d && !d->selectedFiles().isEmpty())
        proposed = QFileInfo(d->selectedFiles().first()).fileName();
      return int(mrCancel);
    });
    form.PrintPDF();
    EXPECT_EQ(proposed, QString::fromLatin1(c.Pdf));
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

}  // namespace
