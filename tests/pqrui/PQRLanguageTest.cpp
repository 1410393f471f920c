// The PQR register speaks one language: in German and in English, no cell
// of the PQR window, no entry of its look-up lists and no word of the list
// printout shows a raw key or a word of the other language.
#include "PQRUiSupport.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QStyle>
#include <QToolButton>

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

// The long filter strip beside the rows names each field in its empty edit:
// every name shows whole, in German and in English ("Grad der
// Mechanisierung", "Post-weld heat treatment"). A text shows whole in an
// edit when the edit need not scroll to show its end.
TEST_F(PQRLanguageTest, TheLongFilterStripShowsEveryFieldNameWhole) {
  WriteFixture();
  MakePage();
  TffTreeFilter2* strip = Page->List()->FilterStrip();
  ASSERT_NE(strip, nullptr);
  const auto showsWhole = [](QLineEdit* AEdit, const QString& AText) {
    AEdit->setText(AText);
    AEdit->setCursorPosition(0);
    AEdit->grab();
    const int home = AEdit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    AEdit->setCursorPosition(int(AText.size()));
    AEdit->grab();
    const int end = AEdit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    AEdit->clear();
    return end - home >= AEdit->fontMetrics().horizontalAdvance(AText) - 1;
  };
  const struct {
    const char* Lang;
    const char* Mechanisation;
    const char* HeatTreatment;
  } languages[] = {{"de", "Grad der Mechanisierung", "Wärmenachbehandlung"},
                   {"en", "Degree of mechanisation", "Post-weld heat treatment"}};
  for (const auto& l : languages) {
    SCOPED_TRACE(l.Lang);
    LoadLanguageData(QString::fromLatin1(l.Lang), QStringLiteral("none"));
    Page->InitLang();
    QTest::mouseClick(strip->btnFilterKind, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(strip->GetFilterDlgState(), fsMulti);
    ASSERT_GT(strip->EditList().size(), 20);
    QStringList cut, names;
    for (TFilterEdit* edit : strip->EditList()) {
      const QString name = edit->placeholderText();
      EXPECT_FALSE(name.isEmpty()) << edit->MorvDataName.toStdString();
      names << name;
      if (!showsWhole(edit, name)) cut << QStringLiteral("%1 (%2 px)").arg(name).arg(edit->width());
    }
    EXPECT_EQ(cut, QStringList());
    for (const char* name : {l.Mechanisation, l.HeatTreatment})
      EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name << ": " << names.join(u'|').toStdString();
    QTest::mouseClick(strip->btnFilterKind, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(strip->GetFilterDlgState(), fsSingle);
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

// Every heading of the list shows whole in its column (wrapped within the
// header's height), in German and in English, and the number column shows a
// long PQR number whole.
TEST_F(PQRLanguageTest, EveryHeadingOfTheListFitsItsColumn) {
  WriteFixture();
  MakePage();
  const QString number = QStringLiteral("PQR-2026-0117-R3");
  SetVal(PQRNamed(QStringLiteral("K")), "PQRNo", number);
  for (const char* lang : {"de", "en"}) {
    SCOPED_TRACE(lang);
    LoadLanguageData(QString::fromLatin1(lang), QStringLiteral("none"));
    Page->InitLang();
    QApplication::processEvents();
    TmyVTreeHeader* h = Tree()->Tree->Header();
    const QFontMetrics metrics(h->font());
    const int margin = 4;   // the caption's margin on either side
    const int glyph = 10;   // the sort glyph's room
    QStringList cut;
    int checked = 0;
    for (int c = 0; c < h->Count(); ++c) {
      TmyVTreeColumn* col = h->Column(c);
      if (!col->Visible() || col->Text().isEmpty()) continue;
      ++checked;
      const int room = h->sectionSize(c) - 2 * margin - glyph;
      const QRect need = metrics.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, col->Text());
      if (need.width() > room || need.height() > h->height())
        cut << QStringLiteral("%1: %2 px of text in %3 px").arg(col->Text()).arg(need.width()).arg(room);
    }
    EXPECT_GT(checked, 20);
    EXPECT_EQ(cut, QStringList());
    // the number whole in its cell
    int numberColumn = -1;
    for (int c = 0; c < PQRCaptions()->Count(); ++c)
      if (PQRCaptions()->Items(c)->DataName == u"PQRNo") numberColumn = c;
    ASSERT_GE(numberColumn, 0);
    const QFontMetrics cells(Tree()->Tree->font());
    const int textMargin = Tree()->Tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Tree()->Tree) + 1;
    EXPECT_GE(h->sectionSize(numberColumn), cells.horizontalAdvance(number) + 2 * textMargin);
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

}  // namespace pqruitest
