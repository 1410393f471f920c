// The paper printout of a cost calculation, reached from the cost window by
// its button and by Ctrl+P: the preview (answered by the scripted dialog
// service) writes a PDF whose text holds the title, the date, the page
// numbers, the calculation's name, its inputs and every figure the results
// tree shows in each of its three views, in German and in English.
#include <QFile>

#include "CostWindowSupport.h"
#include "costui/CostPrint.h"
#include "framework/DateUtils.h"
#include "framework/NumberUtils.h"
#include "support/PdfText.h"
#include "support/PrintoutCheck.h"

using namespace morv;
using namespace costui;

namespace {

class CostPrintTest : public CostWindowTest {
 protected:
  // Runs the command (AKeys: Ctrl+P with the focus in the window, else the
  // button) and writes the preview's PDF; the PDF's text.
  morvtest::TPdfText PrintThrough(bool AKeys, const char* AFile) {
    const QString file = Path(AFile);
    Dialogs->QueueDialog([file](QObject* AWindow) {
      auto* preview = qobject_cast<TffCostPrint*>(AWindow);
      if (!preview) return int(mrCancel);
      QString error;
      EXPECT_TRUE(preview->PrintToPDF(file, &error)) << error.toStdString();
      return int(mrOk);
    });
    const qsizetype before = Dialogs->Dialogs.size();
    if (AKeys) {
      Win->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(Win.get()));
      Results().Tree->setFocus(Qt::OtherFocusReason);
      QTest::keyClick(Results().Tree, Qt::Key_P, Qt::ControlModifier);
    } else {
      QTest::mouseClick(Win->btnPrint, Qt::LeftButton);
    }
    QApplication::processEvents();
    EXPECT_EQ(Dialogs->Dialogs.size(), before + 1) << "the preview ran";
    EXPECT_TRUE(QFile::exists(file));
    return morvtest::ReadPdfText(file);
  }
  // Every figure the results tree shows, in all three views.
  QStringList ShownFigures() {
    QStringList figures;
    const int was = Results().ViewType();
    for (const int view : {cvPerMetre, cvPerHour, cvPerSeam}) {
      Results().SetViewType(view);
      for (int row = 0; row < Results().RowCount(); ++row)
        for (int c = 1; c < Results().Tree->Header()->Count(); ++c)
          if (const QString t = Results().CellText(row, c); !t.isEmpty()) figures << t;
    }
    Results().SetViewType(was);
    return figures;
  }
};

TEST_F(CostPrintTest, ThePrintoutHoldsInputsAndEveryFigureShownInBothLanguages) {
  const struct {
    const char* Locale;
    const char* Language;
    bool Keys;
    const char* Title;
    const char* Total;
    const char* Page;
    const char* PerHour;
    const char* PerSeam;
  } cases[] = {{"de_DE", "de", true, "Kostenkalkulation", "Gesamtkosten", "Seite 1", "Kosten pro Stunde", "Kosten pro Naht"},
               {"en_GB", "en", false, "Cost calculation", "Total costs", "Page 1", "Costs per hour", "Costs per seam"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Language);
    morvtest::LocaleGuard locale(QString::fromLatin1(c.Locale));
    LoadLanguageData(QString::fromLatin1(c.Language), QStringLiteral("none"));
    Win->InitLang();
    FillExample(Calc(0));
    Calc(0)->ValueD(QStringLiteral("OverView/Name"))->SetValue(QStringLiteral("V-Naht Flansch"));
    QApplication::processEvents();
    Doc()->SetModified(false);
    const QStringList figures = ShownFigures();
    ASSERT_GE(figures.size(), 20);

    const morvtest::TPdfText pdf = PrintThrough(c.Keys, c.Keys ? "keys.pdf" : "button.pdf");
    const QString text = pdf.Pages.join(u'\n');
    // words of a cell may break over two lines of its column: compare without line breaks
    QString flat = text;
    flat.replace(u'\n', u' ');
    flat = flat.simplified();
    for (const QString& f : figures) EXPECT_TRUE(flat.contains(f.simplified())) << f.toStdString() << " not printed";
    // the headings of each view name their view
    for (const char* word : {c.Title, c.Total, c.Page, c.PerHour, c.PerSeam, "V-Naht Flansch"})
      EXPECT_TRUE(flat.contains(QString::fromUtf8(word))) << word;
    EXPECT_TRUE(flat.contains(DateToStr(Today()))) << "the print date";
    // an input as the editing tree shows it: the seam length of 2 m
    EXPECT_TRUE(flat.contains(Edit().GetCellText(EditRow(QStringLiteral("OverView/WeldLength")), 1, false, false)));
    EXPECT_TRUE(pdf.WordsInsidePages);
    EXPECT_FALSE(Doc()->Modified()) << "a printout changes nothing";
    EXPECT_EQ(Results().ViewType(), int(cvPerMetre)) << "the view shown stays";
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

// The base material's row names the material and the density the
// calculation uses, the density once: on screen, on paper; a density typed
// over the table's shows instead of it. (Figures are typed in the locale
// under test: the cells read them in the user's number form.)
TEST_F(CostPrintTest, TheBaseMaterialShowsItsDensityOnce) {
  const struct {
    const char* Locale;
    const char* Language;
    const char* Typed;
    const char* Table;   // as the row reads with the table's density
    const char* Own;     // and with the typed one
  } cases[] = {{"de_DE", "de", "7,9", "Stahl, 7,85 kg/dm³", "Stahl, 7,90 kg/dm³"},
               {"en_GB", "en", "7.9", "Steel, 7.85 kg/dm³", "Steel, 7.90 kg/dm³"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Language);
    morvtest::LocaleGuard locale(QString::fromLatin1(c.Locale));
    LoadLanguageData(QString::fromLatin1(c.Language), QStringLiteral("none"));
    Win->InitLang();
    Calc(0)->ValueD(QStringLiteral("OverView/Material/Type"))->SetValue(QStringLiteral("vaSteel"));
    QApplication::processEvents();
    ShowCalcTab();
    // the table's density, typed as the user types it
    ASSERT_TRUE(EnterCell(QStringLiteral("OverView/Material/Density"), 1, QString::fromUtf8(c.Table).section(u' ', 1, 1)));
    const PVirtualNode row = EditRow(QStringLiteral("OverView/Material"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Edit().GetCellText(row, 1, false, false), QString::fromUtf8(c.Table));
    QString flat = PrintThrough(false, "table.pdf").Pages.join(u' ').simplified();
    EXPECT_TRUE(flat.contains(QString::fromUtf8(c.Table))) << flat.toStdString();
    EXPECT_FALSE(flat.contains(QStringLiteral("kg/dm³), "))) << "the density twice in one row";

    ASSERT_TRUE(EnterCell(QStringLiteral("OverView/Material/Density"), 1, QString::fromLatin1(c.Typed)));
    EXPECT_DOUBLE_EQ(Calc(0)->F(QStringLiteral("OverView/Material/Density")), 7.9);
    EXPECT_EQ(Edit().GetCellText(row, 1, false, false), QString::fromUtf8(c.Own));
    flat = PrintThrough(false, "own.pdf").Pages.join(u' ').simplified();
    EXPECT_TRUE(flat.contains(QString::fromUtf8(c.Own))) << flat.toStdString();
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

// Calculations without a name are headed by their place ("Calculation 2"):
// the columns of both trees, the tables of the printout and the export have
// no blank heading; a deletion moves the one behind up a place, a name
// heads its column as typed.
TEST_F(CostPrintTest, AnUnnamedCalculationIsHeadedByItsPlace) {
  const struct {
    const char* Locale;
    const char* Language;
    const char* First;
    const char* Second;
  } cases[] = {{"de_DE", "de", "Kalkulation 1", "Kalkulation 2"}, {"en_GB", "en", "Calculation 1", "Calculation 2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Language);
    morvtest::LocaleGuard locale(QString::fromLatin1(c.Locale));
    LoadLanguageData(QString::fromLatin1(c.Language), QStringLiteral("none"));
    Win->InitLang();
    ShowCalcTab();
    while (Doc()->Calcs()->GetCount() > 1) {
      Edit().Tree->SetFocusedColumn(2);
      Dialogs->QueueBoxAnswer(mrYes);
      Click(Win->btnCalcDelete);
    }
    Calc(0)->ValueD(QStringLiteral("OverView/Name"))->SetValue(QString());
    FillExample(Calc(0));
    Click(Win->btnCalcNew);
    ASSERT_EQ(Doc()->Calcs()->GetCount(), 2);
    const QString first = QString::fromUtf8(c.First);
    const QString second = QString::fromUtf8(c.Second);
    for (TmyVTreeHeader* header : {Edit().Tree->Header(), Results().Tree->Header()}) {
      ASSERT_EQ(header->Count(), 3);
      EXPECT_EQ(header->Column(1)->Text(), first);
      EXPECT_EQ(header->Column(2)->Text(), second);
    }
    // every table of the printout is headed by both
    const morvtest::TPdfText pdf = PrintThrough(false, "unnamed.pdf");
    const QString text = pdf.Pages.join(u' ');
    // the inputs' table (its head again on each page) and the three results' tables
    EXPECT_GE(text.count(first), 4) << text.toStdString();
    EXPECT_EQ(text.count(second), text.count(first)) << text.toStdString();
    AnswerFile(Path("unnamed"));
    Click(Win->btnExport);
    QFile csv(Path("unnamed.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString head = QString::fromUtf8(csv.readLine()).trimmed();
    EXPECT_TRUE(head.endsWith(first + (LocaleDecimalSeparator() == u',' ? u';' : u',') + second)) << head.toStdString();

    ShowCalcTab();
    Edit().Tree->SetFocusedColumn(1);
    Dialogs->QueueBoxAnswer(mrYes);
    Click(Win->btnCalcDelete);
    ASSERT_EQ(Doc()->Calcs()->GetCount(), 1);
    EXPECT_EQ(Edit().Tree->Header()->Column(1)->Text(), first);
    EXPECT_EQ(Results().Tree->Header()->Column(1)->Text(), first);
    ASSERT_TRUE(EnterCell(QStringLiteral("OverView/Name"), 1, QStringLiteral("Root pass")));
    QApplication::processEvents();
    EXPECT_EQ(Edit().Tree->Header()->Column(1)->Text(), QStringLiteral("Root pass"));
    EXPECT_EQ(Results().Tree->Header()->Column(1)->Text(), QStringLiteral("Root pass"));
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

}  // namespace

// The printout of a calculation as an inspector reads it
// (support/PrintoutCheck.h), in German and in English: no word or figure
// split inside itself, nothing outside the print area, no heading alone at
// a page's foot, no table going on without its head rows, no raw key, the
// page numbering and the product note.
TEST_F(CostPrintTest, ThePrintoutReadsWholeInEveryLanguage) {
  const struct {
    const char* Locale;
    morvtest::TPrintLanguages Language;
  } cases[] = {{"de_DE", {"de"}}, {"en_GB", {"en"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Language.Code);
    morvtest::LocaleGuard locale(QString::fromLatin1(c.Locale));
    LoadLanguageData(QString::fromLatin1(c.Language.Code), QStringLiteral("none"));
    Win->InitLang();
    FillExample(Calc(0));
    Calc(0)->ValueD(QStringLiteral("OverView/Name"))->SetValue(QStringLiteral("V-Naht Druckbehälterstutzen"));
    QApplication::processEvents();
    QStringList faults{QStringLiteral("no preview")};
    Dialogs->QueueDialog([&](QObject* AWindow) {
      if (auto* preview = qobject_cast<TffCostPrint*>(AWindow))
        faults = morvtest::PrintoutFaults(*preview, Path("inspect.pdf"), c.Language, true);
      return int(mrOk);
    });
    Win->btnPrint->click();  // the button's own click: mouse clicks in a row overrun QTest's event time
    QApplication::processEvents();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}
