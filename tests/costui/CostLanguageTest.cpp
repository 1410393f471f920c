// The cost window speaks one language: in German and in English, no cell of
// the editing tree, no entry of its look-up lists, no figure or caption of
// the results in any view, no heading of the CSV export and no word of the
// paper printout shows a raw key or a word of the other language.
#include <QFile>

#include "CostWindowSupport.h"
#include "costui/CostPrint.h"
#include "support/LanguageCheck.h"
#include "support/PdfText.h"

using namespace morv;
using namespace costui;

namespace {

class CostLanguageTest : public CostWindowTest {
 protected:
  // The PDF text of the printout the window's button makes.
  QString PrintedText() {
    const QString file = Path("costs.pdf");
    QFile::remove(file);
    Dialogs->QueueDialog([file](QObject* AWindow) {
      auto* preview = qobject_cast<TffCostPrint*>(AWindow);
      if (!preview) return int(mrCancel);
      QString error;
      EXPECT_TRUE(preview->PrintToPDF(file, &error)) << error.toStdString();
      return int(mrOk);
    });
    Click(Win->btnPrint);
    return morvtest::ReadPdfText(file).Pages.join(u'\n');
  }
  // The text of the export's file.
  QString ExportedText() {
    QFile::remove(Path("costs.csv"));
    AnswerFile(Path("costs"));
    Click(Win->btnExport);
    QFile f(Path("costs.csv"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  // Every text of the results, in each of their views.
  QStringList ResultTexts() {
    QStringList texts;
    const int was = Results().ViewType();
    for (const int view : {cvPerMetre, cvPerHour, cvPerSeam}) {
      Results().SetViewType(view);
      for (int row = 0; row < Results().RowCount(); ++row)
        for (int c = 0; c < Results().Tree->Header()->Count(); ++c)
          if (const QString t = Results().CellText(row, c); !t.isEmpty()) texts << QStringLiteral("results") + morvtest::kWhere + t;
    }
    Results().SetViewType(was);
    return texts;
  }
};

TEST_F(CostLanguageTest, ScreensExportAndPrintoutSpeakOnlyTheProgramsLanguage) {
  for (const char* lang : {"de", "en"}) {
    SCOPED_TRACE(lang);
    const QString language = QString::fromLatin1(lang);
    morvtest::LocaleGuard locale(language == QLatin1String("de") ? QStringLiteral("de_DE") : QStringLiteral("en_GB"));
    LoadLanguageData(language, QStringLiteral("none"));
    Win->InitLang();
    FillExample(Calc(0));
    Calc(0)->ValueD(QStringLiteral("OverView/Name"))->SetValue(QStringLiteral("K-7"));
    QApplication::processEvents();

    ShowCalcTab();
    const QStringList shown = morvtest::ShownTexts(Win.get(), Win->fccLookUp, QStringLiteral("E"));
    ASSERT_GT(shown.size(), 30);
    // the screens speak the language asked for
    const QString sentinel = language == QLatin1String("de") ? QStringLiteral("Kosten") : QStringLiteral("Cost");
    EXPECT_TRUE(shown.join(u'\n').contains(sentinel) || ResultTexts().join(u'\n').contains(sentinel));
    EXPECT_EQ(morvtest::WrongTexts(language, shown), QStringList());
    EXPECT_EQ(morvtest::WrongTexts(language, ResultTexts()), QStringList());

    const QString csv = ExportedText();
    ASSERT_FALSE(csv.isEmpty());
    EXPECT_EQ(morvtest::WrongTexts(language, csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)), QStringList());

    const QString pdf = PrintedText();
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(morvtest::WrongTexts(language, pdf.split(u'\n', Qt::SkipEmptyParts)), QStringList());
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

}  // namespace
