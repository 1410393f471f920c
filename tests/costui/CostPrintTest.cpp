// The paper printout of a cost calculation, reached from the cost window by
// its button and by Ctrl+P: the preview (answered by the scripted dialog
// service) writes a PDF whose text holds the title, the date, the page
// numbers, the calculation's name, its inputs and every figure the results
// tree shows in each of its three views, in German and in English.
#include <QFile>

#include "CostWindowSupport.h"
#include "costui/CostPrint.h"
#include "framework/DateUtils.h"
#include "support/PdfText.h"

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

}  // namespace
