// The PQR register speaks one language: in German and in English, no cell
// of the PQR window, no entry of its look-up lists and no word of the list
// printout shows a raw key or a word of the other language.
#include "PQRUiSupport.h"

#include <QFileInfo>

#include "framework/Settings.h"
#include "pqrui/editor/PQREditDlg.h"
#include "pqrui/print/PQRPrintList.h"
#include "print/RegisterPrint.h"
#include "support/LanguageCheck.h"
#include "support/PdfText.h"

namespace pqruitest {

using namespace morv;

class PQRLanguageTest : public PQRPageTest {};

TEST_F(PQRLanguageTest, TheWindowAndTheListPrintoutSpeakOnlyTheProgramsLanguage) {
  registerPrint();
  auto settings = std::make_unique<TdmSettingsXML>(Dir.filePath(QStringLiteral("morvane.config.xml")));
  WriteFixture();
  MakePage();
  for (const char* lang : {"de", "en"}) {
    SCOPED_TRACE(lang);
    const QString language = QString::fromLatin1(lang);
    morvtest::LocaleGuard locale(language == QLatin1String("de") ? QStringLiteral("de_DE") : QStringLiteral("en_GB"));
    LoadLanguageData(language, QStringLiteral("none"));
    Page->InitLang();
    // a PQR with two ranges, as the list shows it
    TPQRData* pqr = PQRNamed(QStringLiteral("A"));
    ASSERT_NE(pqr, nullptr);
    SetVal(pqr->GetScopeList()->GetItems(0), "WeldProcess", QStringLiteral("135"));
    TffPQREditDlg* win = Page->CreatePQRWin(pqr);
    ASSERT_NE(win, nullptr);
    win->InitLang();
    QApplication::processEvents();
    const QStringList shown = morvtest::ShownTexts(win, win->fo_LookupA, QStringLiteral("E"));
    ASSERT_GT(shown.size(), 20);
    EXPECT_EQ(morvtest::WrongTexts(language, shown), QStringList());

    TffPQRPrintList printout;
    printout.SetRows(Tree()->ListData());
    printout.Preview(true);
    const QString file = Dir.filePath(QStringLiteral("pqrs-%1.pdf").arg(language));
    QString error;
    ASSERT_TRUE(printout.PrintToPDF(file, &error)) << error.toStdString();
    const QString pdf = morvtest::ReadPdfText(file).Pages.join(u'\n');
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(morvtest::WrongTexts(language, pdf.split(u'\n', Qt::SkipEmptyParts)), QStringList()) << pdf.toStdString();
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

}  // namespace pqruitest
