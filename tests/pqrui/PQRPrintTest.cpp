// The PQR list printout: the column dialog (configurations, checks, widths,
// own captions; OK stores, Cancel puts back) and the preview (header
// fields, the logo, the table of the list's rows with their lights, the
// page setup kept, the PDF).
#include "PQRUiSupport.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QtMath>

#include "framework/Platform.h"
#include "framework/Settings.h"
#include "print/RegisterPrint.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintDoc.h"
#include "print/document/WPUtils.h"
#include "print/merge/MailMerge.h"
#include "pqrui/editor/PQREditDlg.h"
#include "pqrui/editor/PQRScopeTreeA.h"
#include "pqrui/print/PQRPrintDlg.h"
#include "pqrui/print/PQRPrintList.h"
#include "support/PrintoutCheck.h"
#include "views/AppData.h"
#include "views/fields/FieldSettings.h"

#ifdef MORVANE_HAVE_POPPLER_QT6
#include <poppler-qt6.h>
#endif

namespace pqruitest {

using namespace morv;

namespace {

// The text of every page of a PDF.
QStringList PqrPdfPages(const QString& AFileName) {
  QStringList pages;
#ifdef MORVANE_HAVE_POPPLER_QT6
  std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(AFileName);
  if (!pdf) return pages;
  for (int i = 0; i < pdf->numPages(); ++i)
    if (std::unique_ptr<Poppler::Page> page = pdf->page(i)) pages << page->text(QRectF());
#else
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), AFileName, QStringLiteral("-")});
  p.waitForFinished(30000);
  pages = QString::fromUtf8(p.readAllStandardOutput()).split(QChar(0x0C), Qt::SkipEmptyParts);
#endif
  return pages;
}

// The words of a node.
QString PqrWords(const TParagraph& ANode) {
  QStringList words;
  std::function<void(const TParagraph&)> walk = [&](const TParagraph& n) {
    for (TParagraph c = n.first_child(); c; c = c.next_sibling()) {
      if (c.type() == pugi::node_pcdata) {
        const QString t = QString::fromUtf8(c.value()).simplified();
        if (!t.isEmpty()) words << t;
      } else if (c.type() == pugi::node_element) {
        walk(c);
      }
    }
  };
  walk(ANode);
  return words.join(u' ');
}

// A PNG of AWmm x AHmm at 96 dpi.
QByteArray PqrLogo(double AWmm, double AHmm) {
  QImage image(qRound(AWmm / 25.4 * 96), qRound(AHmm / 25.4 * 96), QImage::Format_RGB32);
  image.fill(Qt::darkBlue);
  image.setDotsPerMeterX(qRound(96 / 0.0254));
  image.setDotsPerMeterY(qRound(96 / 0.0254));
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  image.save(&b, "PNG");
  return bytes;
}

}  // namespace

class PQRPrintTest : public PQRPageTest {
 protected:
  void SetUp() override {
    PQRPageTest::SetUp();
    registerPrint();
    Settings = std::make_unique<TdmSettingsXML>(Dir.filePath(QStringLiteral("morvane.config.xml")));
    DMFieldSettings().FileName = Dir.filePath(QStringLiteral("morvane.fields.xml"));
    QDir().mkpath(Dir.filePath(QStringLiteral("program")));
    SetAppDirOverride(Dir.filePath(QStringLiteral("program")));
    AppData().Options.ShowGraphic = false;
  }
  void TearDown() override {
    SetAppDirOverride(QString());
    DMFieldSettings().FileName.clear();
    AppData().Options.ShowGraphic = false;
    AppData().Options.GraphicPath.clear();
    Settings.reset();
    PQRPageTest::TearDown();
  }
  // Prints only AFields (data name, mm) in configuration 1.
  static void Choose(const std::vector<std::pair<const char*, int>>& AFields) {
    TPQRFieldDescriber* c = PQRCaptions();
    c->SetActPrintConfig(0);
    for (int i = 0; i < c->Count(); ++i) c->Items(i)->Print[0].Print = false;
    for (const auto& [name, mm] : AFields) {
      TMorvField* f = c->byDataName(QString::fromLatin1(name));
      f->Print[0].Print = true;
      f->Print[0].FWidth = mm;
    }
  }
  // The printout of the list's rows, prepared.
  std::unique_ptr<TffPQRPrintList> Prepared() {
    auto p = std::make_unique<TffPQRPrintList>();
    p->SetRows(Tree()->ListData());
    p->Preview(true);
    return p;
  }
  static TParagraph ListTable(TffPQRPrintList& AP) {
    for (TParagraph c = AP.WPR().Body().first_child(); c; c = c.next_sibling())
      if (mwpIsTable(c)) return c;
    return {};
  }
  std::unique_ptr<TdmSettingsXML> Settings;
};

TEST_F(PQRPrintTest, TheTableHasTheChosenColumnsAndTheListsRowsWithLights) {
  WriteFixture();
  MakePage();
  Choose({{"PQRNo", 20}, {"ValidUntil", 30}, {"GW1Name", 40}});
  PQRCaptions()->byDataName(QStringLiteral("GW1Name"))->Print[0].SetCaption(QStringLiteral("Parent metal"));
  auto p = Prepared();
  TParagraph table = ListTable(*p);
  ASSERT_TRUE(table);
  const TParagraphs rows = TableRows(table);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(PqrWords(rows[0]), QStringLiteral("PQR No. Valid until Parent metal"));
  EXPECT_EQ(p->ColumnWidthsTw(), (std::vector<int>{mm2tw(20), mm2tw(30), mm2tw(40)}));
  // the rows in list order, each range with its light at the start of its first cell
  const QStringList order = {"N", "E", "A", "W", "K"};
  for (int i = 0; i < 5; ++i) {
    const TParagraphs cells = RowCells(rows[size_t(i) + 1]);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(PqrWords(cells[0]), order[i]);
    const TParagraph img = cells[0].first_child().first_child();
    EXPECT_EQ(NodeName(img), QStringLiteral("img")) << order[i].toStdString();
  }
  // the test data shown: its rows have no light
  Click(Header()->cbShowProof);
  p = Prepared();
  int withLight = 0, without = 0;
  for (const TParagraph& r : TableRows(ListTable(*p))) {
    if (r == TableRows(ListTable(*p)).front()) continue;
    (NodeName(RowCells(r)[0].first_child().first_child()) == u"img" ? withLight : without)++;
  }
  EXPECT_EQ(withLight, 5);
  EXPECT_EQ(without, 5);
}

TEST_F(PQRPrintTest, EdgeCasesOfTheTable) {
  WriteFixture();
  MakePage();
  // no field printed: the header row's one cell stays, the rows are empty copies
  Choose({});
  auto p = Prepared();
  TParagraphs rows = TableRows(ListTable(*p));
  ASSERT_EQ(rows.size(), 6u);
  for (const TParagraph& r : rows) EXPECT_EQ(RowCells(r).size(), 1u);
  EXPECT_TRUE(PqrWords(rows[0]).isEmpty());
  // every row filtered away: the header row only
  Choose({{"PQRNo", 20}});
  QTest::keyClicks(Page->List()->FilterStrip()->eFilter, QStringLiteral("no such pqr"));
  QApplication::processEvents();
  p = Prepared();
  EXPECT_EQ(TableRows(ListTable(*p)).size(), 1u);
  // a width typed as letters is kept as 0 and prints 10 mm wide
  EXPECT_EQ(TffPQRPrintDlg::WidthOfText(QStringLiteral("abc")), 0);
  Choose({{"PQRNo", TffPQRPrintDlg::WidthOfText(QStringLiteral("abc"))}});
  p = Prepared();
  EXPECT_EQ(p->ColumnWidthsTw(), std::vector<int>{mm2tw(10)});
}

TEST_F(PQRPrintTest, TheLogoFitsFiftyByFourteenMillimetres) {
  MakePage();
  AppData().Options.ShowGraphic = true;
  struct TCase {
    double W, H;
    int FitW, FitH;
  };
  const TCase cases[] = {{100, 20, 50, 10}, {30, 28, 15, 14}};
  for (const TCase& c : cases) {
    const QString file = Dir.filePath(QStringLiteral("logo.png"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(PqrLogo(c.W, c.H));
    f.close();
    AppData().Options.GraphicPath = file;
    auto p = Prepared();
    TMergeInsertContents contents;
    contents.Doc = &p->WPR();
    p->MergeHeaderField(QStringLiteral("dataText123"), contents);
    EXPECT_NEAR(contents.ObjectSizeTw.width(), mm2tw(c.FitW), 20) << c.W;
    EXPECT_NEAR(contents.ObjectSizeTw.height(), mm2tw(c.FitH), 20) << c.W;
  }
  // a logo that can't be read leaves the field empty
  AppData().Options.GraphicPath = Dir.filePath(QStringLiteral("missing.png"));
  auto p = Prepared();
  TMergeInsertContents contents;
  contents.Doc = &p->WPR();
  p->MergeHeaderField(QStringLiteral("dataText123"), contents);
  EXPECT_TRUE(contents.ObjectId.isEmpty());
  EXPECT_TRUE(contents.Text.isEmpty());
}

TEST_F(PQRPrintTest, APageSetupIsKeptForTheNextPrintout) {
  MakePage();
  auto p = Prepared();
  EXPECT_TRUE(p->WPR().PageSetup.Landscape);
  EXPECT_EQ(p->WPR().PageSetup.PaperTwips, QSizeF(16838, 11906));
  TPrintPageSetup setup = p->WPR().PageSetup;
  setup.MarginTwips = QMarginsF(2000, 1500, 1000, 900);
  p->AfterPageSetup(setup);
  auto next = Prepared();
  EXPECT_EQ(next->WPR().PageSetup.MarginTwips, QMarginsF(2000, 1500, 1000, 900));
  EXPECT_TRUE(next->WPR().PageSetup.Landscape);
}

TEST_F(PQRPrintTest, TheColumnDialogStoresOnOkAndPutsBackOnCancel) {
  MakePage();
  TPQRFieldDescriber* c = PQRCaptions();
  const auto runDialog = [&](bool AOk) {
    Dialogs->QueueDialog([AOk](QObject* ADialog) {
      auto* dlg = ADialog->findChild<TffPQRPrintDlg*>();
      if (!dlg) return int(mrCancel);
      // configuration 2: the state printed 25 mm wide under its own caption
      dlg->cbPrintConfig->setCurrentIndex(1);
      dlg->cbPrintConfigChange(1);
      PVirtualNode state = nullptr;
      for (PVirtualNode n = dlg->Tree->GetFirst(); n; n = dlg->Tree->GetNextSibling(n))
        if (dlg->Tree->Text(n, 0) == QStringLiteral("State")) state = n;
      if (!state) return int(mrCancel);
      dlg->Tree->SetCheckState(state, csCheckedNormal);
      if (dlg->Tree->OnChecked) dlg->Tree->OnChecked(dlg->Tree, state);
      dlg->Tree->SetText(state, TffPQRPrintDlg::colWidth, QStringLiteral("25"));
      dlg->Tree->SetText(state, TffPQRPrintDlg::colCaption, QStringLiteral("Status"));
      QTest::mouseClick(AOk ? dlg->btnOK : dlg->btnCancel, Qt::LeftButton);
      return qobject_cast<QDialog*>(ADialog)->result();
    });
    if (AOk) Dialogs->QueueDialogResult(mrCancel);  // the preview
    Tree()->PrintPQRList();
  };
  // Cancel: everything as it was
  runDialog(false);
  EXPECT_EQ(c->ActPrintConfig(), 0);
  const TMorvField* state = c->byDataName(QStringLiteral("State"));
  EXPECT_FALSE(state->Print[1].Print);
  EXPECT_EQ(state->Print[1].FWidth, 0);
  EXPECT_TRUE(state->Print[1].FCaption.isEmpty());
  EXPECT_FALSE(QFile::exists(DMFieldSettings().SettingsFile()));
  // OK: stored, and read back by the next dialog
  runDialog(true);
  EXPECT_EQ(Dialogs->Dialogs.size(), 3);  // the preview followed
  EXPECT_EQ(c->ActPrintConfig(), 1);
  EXPECT_TRUE(QFile::exists(DMFieldSettings().SettingsFile()));
  FreePQRCaptions();
  CreatePQRCaptions();
  DMFieldSettings().LoadFieldSettings(PQRCaptions());
  const TMorvField* read = PQRCaptions()->byDataName(QStringLiteral("State"));
  EXPECT_EQ(PQRCaptions()->ActPrintConfig(), 1);
  EXPECT_TRUE(read->Print[1].Print);
  EXPECT_EQ(read->Print[1].GetWidth(), 25);
  EXPECT_EQ(read->Print[1].GetCaption(), QStringLiteral("Status"));
}

// A long number at the default 20 mm: every light stands on the line of its
// number, left of it, and the number is not broken (read from the rendered
// PDF: the number's word box, and the light's coloured pixels in its band).
TEST_F(PQRPrintTest, ALightAndALongNumberShareALineAtTheDefaultWidth) {
#ifndef MORVANE_HAVE_POPPLER_QT6
  GTEST_SKIP() << "needs poppler's Qt 6 binding";
#else
  MakePage();
  EXPECT_EQ(PQRCaptions()->byDataName(QStringLiteral("PQRNo"))->Print[0].GetWidth(), 20);
  const std::pair<const char*, int> rows[] = {
      {"PQR-2024-017", 10}, {"PQR-2024-018", 25}, {"PQR-2023-001", -14}, {"PQR-2025-100", 0}};
  for (const auto& [no, days] : rows)
    SetVal(AddPQR(QString::fromLatin1(no))->GetScopeList()->GetItems(1), "ValidUntil", days ? DaysAhead(days) : QString());
  Tree()->SortNow();
  PQRDataFilter().FilterNow();
  const QString file = Dir.filePath(QStringLiteral("long.pdf"));
  QString error;
  ASSERT_TRUE(Prepared()->PrintToPDF(file, &error)) << error.toStdString();
  std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(file);
  ASSERT_TRUE(pdf);
  std::unique_ptr<Poppler::Page> page = pdf->page(0);
  ASSERT_TRUE(page);
  constexpr double kDpi = 144;
  const double scale = kDpi / 72;
  const QImage image = page->renderToImage(kDpi, kDpi).convertToFormat(QImage::Format_RGB32);
  std::vector<std::unique_ptr<Poppler::TextBox>> words = page->textList();
  for (const auto& [no, days] : rows) {
    const QString number = QString::fromLatin1(no);
    const Poppler::TextBox* box = nullptr;
    for (const auto& w : words)
      if (w->text() == number) box = w.get();
    ASSERT_TRUE(box) << no << ": the number is broken or missing";
    // a coloured pixel between the table's left edge and the number, in the number's band
    const QRectF r = box->boundingBox();
    const int top = qFloor(r.top() * scale), bottom = qCeil(r.bottom() * scale);
    const int right = qFloor(r.left() * scale), left = std::max(0, right - qRound(6 / 25.4 * kDpi));
    int coloured = 0;
    for (int y = top; y <= bottom && y < image.height(); ++y)
      for (int x = left; x < right; ++x) {
        const QColor c = image.pixelColor(x, y);
        if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 80) ++coloured;
      }
    EXPECT_GT(coloured, 10) << no << ": no light beside the number";
  }
#endif
}

TEST_F(PQRPrintTest, ThePdfCarriesCaptionsRowsAndPageNumbersInBothLanguages) {
  MakePage();
  for (int i = 0; i < 40; ++i) {
    TPQRData* pqr = AddPQR(QStringLiteral("Q-%1").arg(i, 3, 10, QLatin1Char('0')));
    SetVal(pqr->GetScopeList()->GetItems(1), "ValidUntil", DaysAhead(100 + i));
  }
  Tree()->SortNow();
  PQRDataFilter().FilterNow();
  Choose({{"PQRNo", 25}, {"ValidUntil", 30}, {"ProofNorm", 40}});
  PQRCaptions()->byDataName(QStringLiteral("ProofNorm"))->Print[0].SetCaption(QStringLiteral("Code of test"));
  struct TCase {
    const char* Lang;
    const char* Page;
  };
  const TCase cases[] = {{"en", "Page 1 of 2"}, {"de", "Seite 1 von 2"}};
  for (const TCase& c : cases) {
    LoadLanguageData(QString::fromLatin1(c.Lang), QStringLiteral("none"));
    auto p = Prepared();
    const QString file = Dir.filePath(QStringLiteral("list-%1.pdf").arg(QString::fromLatin1(c.Lang)));
    QString error;
    ASSERT_TRUE(p->PrintToPDF(file, &error)) << error.toStdString();
    const QStringList pages = PqrPdfPages(file);
    ASSERT_EQ(pages.size(), 2) << c.Lang;
    const QString all = pages.join(u'\n');
    EXPECT_TRUE(pages[0].simplified().contains(QString::fromLatin1(c.Page))) << c.Lang << pages[0].toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Code of test"))) << c.Lang;
    EXPECT_TRUE(all.contains(PQRCaptions()->byDataName(QStringLiteral("PQRNo"))->Caption)) << c.Lang;
    EXPECT_FALSE(all.contains(QStringLiteral("<<"))) << c.Lang;
    EXPECT_FALSE(all.contains(QStringLiteral("dataWPQR"))) << c.Lang;
    EXPECT_FALSE(all.contains(QStringLiteral("PQRData"))) << c.Lang;
    // the rows in the list's order, the caption repeated on the second page
    EXPECT_LT(all.indexOf(QStringLiteral("Q-000")), all.indexOf(QStringLiteral("Q-039")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Code of test"))) << c.Lang;
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

// A measure prints with its unit as the PQR window shows it ("12,0 mm"), not
// as a bare number; the list is printed as the user does it: the page's
// Print button, the column dialog's OK, the preview's PDF.
TEST_F(PQRPrintTest, AMeasurePrintsWithItsUnitAsTheWindowShowsIt) {
  WriteFixture();
  MakePage();
  Choose({{"PQRNo", 20}, {"Thickness", 30}, {"Diameter", 30}, {"HeatHoldTemp", 30}});
  TPQRData* pqr = PQRNamed(QStringLiteral("K"));
  ASSERT_NE(pqr, nullptr);
  TPQRScope* range = pqr->GetScopeList()->GetItems(1);
  const struct {
    const char* Lang;
    const char* Locale;
    const char* Diameter;  // as the user types it
    QStringList Shown;     // thickness, diameter, temperature
  } cases[] = {{"de", "de_DE", "168,3", {"12,0 mm", "168,3 mm", "620 °C"}},
               {"en", "en_GB", "168.3", {"12.0 mm", "168.3 mm", "620 °C"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Lang);
    morvtest::LocaleGuard locale(QString::fromLatin1(c.Locale));
    SetVal(range, "Thickness", QStringLiteral("12"));
    SetVal(range, "Diameter", QString::fromLatin1(c.Diameter));
    SetVal(range, "HeatHoldTemp", QStringLiteral("620"));
    LoadLanguageData(QString::fromLatin1(c.Lang), QStringLiteral("none"));
    Page->InitLang();
    // what the window shows in the range's column
    TffPQREditDlg* win = Page->CreatePQRWin(pqr);
    ASSERT_NE(win, nullptr);
    QApplication::processEvents();
    TffPQRScopeTreeA* tree = win->fo_ScopeTreeA;
    const char* names[] = {"Thickness", "Diameter", "HeatHoldTemp"};
    for (int i = 0; i < 3; ++i)
      for (PVirtualNode n = tree->Tree->GetFirst(); n; n = tree->Tree->GetNext(n))
        if (tree->GetDataName(n) == QLatin1String(names[i]))
          EXPECT_EQ(tree->GetCellText(n, 2, false, false), c.Shown[i]) << names[i];

    const QString file = Dir.filePath(QStringLiteral("units-%1.pdf").arg(QString::fromLatin1(c.Lang)));
    Dialogs->QueueDialog([](QObject* ADialog) {
      auto* dlg = ADialog->findChild<TffPQRPrintDlg*>();
      if (!dlg) return int(mrCancel);
      QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
      return qobject_cast<QDialog*>(ADialog)->result();
    });
    Dialogs->QueueDialog([file](QObject* AWindow) {
      auto* preview = qobject_cast<TffPQRPrintList*>(AWindow);
      if (!preview) return int(mrCancel);
      QString error;
      EXPECT_TRUE(preview->PrintToPDF(file, &error)) << error.toStdString();
      return int(mrOk);
    });
    Click(Page->List()->btnPrint);
    const QString all = PqrPdfPages(file).join(u' ').simplified();
    ASSERT_TRUE(all.contains(QStringLiteral("K"))) << all.toStdString();
    for (const QString& shown : c.Shown) EXPECT_TRUE(all.contains(shown)) << shown.toStdString() << " in " << all.toStdString();
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}



// The list printout as an inspector reads it (support/PrintoutCheck.h), in
// English and in German, with the built-in columns over two pages: no word
// or date split inside itself, nothing outside the print area, the head row
// on every page, no raw key, the page numbering and the product note.
TEST_F(PQRPrintTest, TheListReadsWholeInEveryLanguage) {
  MakePage();
  for (int i = 0; i < 60; ++i) {
    TPQRData* pqr = AddPQR(QStringLiteral("PQR-2032-%1").arg(i, 3, 10, QLatin1Char('0')));
    SetVal(pqr, "ProofNorm", QStringLiteral("ISO 15614-1:2017+A1:2019"));
    SetVal(pqr->GetScopeList()->GetItems(1), "ValidUntil", DaysAhead(100 + i));
  }
  Tree()->SortNow();
  PQRDataFilter().FilterNow();
  for (const morvtest::TPrintLanguages lang : {morvtest::TPrintLanguages{"en"}, morvtest::TPrintLanguages{"de"}}) {
    SCOPED_TRACE(lang.Code);
    LoadLanguageData(QString::fromLatin1(lang.Code), QStringLiteral("none"));
    auto p = Prepared();
    const QStringList faults = morvtest::PrintoutFaults(*p, Dir.filePath(QStringLiteral("inspect.pdf")), lang, true);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

}  // namespace pqruitest

namespace pqruitest {

// A range whose date has passed while its state is still "active" reads
// "Expired" in the list, in the printout and in its record's window, in the
// session's language; an active range in date stays "Active".
TEST_F(PQRPrintTest, AnActiveRangePastItsDateReadsExpiredInTheListAndThePrintout) {
  WriteFixture();
  MakePage();
  Choose({{"PQRNo", 20}, {"State", 30}, {"ValidUntil", 30}});
  int column = -1;
  for (int c = 0; c < PQRCaptions()->Count(); ++c)
    if (PQRCaptions()->Items(c)->DataName == u"State") column = c;
  ASSERT_GE(column, 0);
  const auto listed = [&](const char* ANo) {
    return Tree()->CellText(Tree()->NodeOf(PQRNamed(QString::fromLatin1(ANo))->GetScopeList()->GetItems(1)), column);
  };
  const struct {
    const char* Lang;
    const char* Expired;
    const char* Active;
  } cases[] = {{"en", "Expired", "Active"}, {"de", "Abgelaufen", "Aktiv"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Lang);
    LoadLanguageData(QString::fromLatin1(c.Lang), QStringLiteral("none"));
    Page->InitLang();
    EXPECT_EQ(listed("E"), QString::fromUtf8(c.Expired));
    for (const char* no : {"A", "W", "K", "N"}) EXPECT_EQ(listed(no), QString::fromUtf8(c.Active)) << no;
    auto p = Prepared();
    const QString file = Dir.filePath(QStringLiteral("state-%1.pdf").arg(QString::fromLatin1(c.Lang)));
    QString error;
    ASSERT_TRUE(p->PrintToPDF(file, &error)) << error.toStdString();
    const QString all = PqrPdfPages(file).join(u'\n');
    EXPECT_EQ(all.count(QString::fromUtf8(c.Expired)), 1) << all.toStdString();
    // the record's window: the range's state row as its cell shows it
    for (const char* no : {"E", "K"}) {
      TffPQREditDlg* win = Page->CreatePQRWin(PQRNamed(QString::fromLatin1(no)));
      ASSERT_NE(win, nullptr);
      win->InitLang();
      QApplication::processEvents();
      TffPQRScopeTreeA* tree = win->fo_ScopeTreeA;
      QString shown;
      for (PVirtualNode n = tree->Tree->GetFirst(); n; n = tree->Tree->GetNext(n))
        if (tree->GetDataName(n) == u"State") shown = tree->GetCellText(n, 2, false, false);
      EXPECT_EQ(shown, QString::fromUtf8(no[0] == 'E' ? c.Expired : c.Active)) << no;
      Page->RemovePQRWin(PQRNamed(QString::fromLatin1(no)));
      QApplication::processEvents();
    }
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

}  // namespace pqruitest
