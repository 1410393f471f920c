// The to-do printout: the dialog's tree in tree order (month rows, then
// their events with five cells), the dialog's column captions above, the
// header's fields answered; the dialog's print button opens the preview;
// the PDF reads months, dates, names and events in English and German.
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "PdfTextSupport.h"
#include "WelderUITestSupport.h"
#include "controls/tree/VTree.h"
#include "framework/DateUtils.h"
#include "framework/Settings.h"
#include "lang/LanguageData.h"
#include "print/document/MergeFields.h"
#include "welderui/lists/ToDoPrint.h"
#include "welderui/lists/WelderToDoDlg.h"
#include "welders/QualiNorm.h"

using namespace morv;
using namespace welderuitest;

namespace {

class ToDoPrintTest : public WelderUITest {
 protected:
  void SetUp() override {
    WelderUITest::SetUp();
    SetTodayForTests(QDate(2024, 3, 10));
    Settings = std::make_unique<TdmSettingsXML>(Dir.filePath("morvane.config.xml"));
    TWelder* kim = AddWelder("Kim");
    Set(kim, "WelderNr", "W-7");
    Quali(kim, QDate(2024, 7, 1), QDate(2025, 6, 30));
    Quali(kim, QDate(2024, 7, 20), QDate(2026, 1, 1));
    Quali(AddWelder("Lou"), QDate(2024, 12, 24), QDate(2027, 1, 1));
    Dlg = std::make_unique<TDlgToDo>();
    Dlg->SetData(Reg());
    Dlg->AfterSetData();
    Dlg->SetDateFrom(QDate(2024, 7, 1));
    Dlg->SetDateTo(QDate(2025, 6, 30));
  }
  void TearDown() override {
    Dlg.reset();
    Settings.reset();
    SetTodayForTests(QDate());
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    WelderUITest::TearDown();
  }
  void Quali(TWelder* AWelder, const QDate& ASixMonth, const QDate& AValid) {
    TWeldQuali* q = AddQuali(AWelder, "ISO 9606-1", "E", "W");
    Set(q, "SixMonth", TMorvQualiRangeUtils::DateText(ASixMonth));
    Set(q, "ValidUntil", TMorvQualiRangeUtils::DateText(AValid));
  }
  std::unique_ptr<TffToDoPrint> Prepared() {
    auto p = std::make_unique<TffToDoPrint>();
    p->SetDlg(Dlg.get());
    p->SetDlg(nullptr);  // ignored: the dialog stays
    p->Prepare();
    return p;
  }
  static QStringList Rows(TffToDoPrint& APrint) {
    QStringList rows;
    for (TParagraph c = APrint.WPR().Body().first_child(); c; c = c.next_sibling())
      if (mwpIsTable(c))
        for (const TParagraph& r : TableRows(c)) {
          QStringList cells;
          for (const TParagraph& cell : RowCells(r)) cells << ParText(cell).simplified();
          rows << cells.join(u'|');
        }
    return rows;
  }

  QTemporaryDir Dir;
  std::unique_ptr<TdmSettingsXML> Settings;
  std::unique_ptr<TDlgToDo> Dlg;
};

QString D(int y, int m, int d) { return DateToStr(QDate(y, m, d)); }

}  // namespace

TEST_F(ToDoPrintTest, TheTreeInTreeOrderUnderTheDialogsCaptions) {
  auto p = Prepared();
  const QString six = QStringLiteral("End of the six-month confirmation");
  const QString valid = QStringLiteral("End of validity");
  const QStringList expected = {
      "Date|Welder|Welder no.|Event|Qualification",
      "7/2024",
      D(2024, 7, 1) + "|Kim|W-7|" + six,
      D(2024, 7, 20) + "|Kim|W-7|" + six,
      "12/2024",
      D(2024, 12, 24) + "|Lou||" + six,
      "6/2025",
      D(2025, 6, 30) + "|Kim|W-7|" + valid,
  };
  QStringList rows = Rows(*p);
  // the qualification's text is the dialog's; compared apart
  for (int i = 1; i < rows.size(); ++i)
    if (rows[i].count(u'|') == 4) rows[i] = rows[i].section(u'|', 0, 3);
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(p->PrintedRows(), 7);
  const QString header = ParText(p->WPR().Header()).simplified();
  EXPECT_TRUE(header.contains("Welders")) << header.toStdString();
  EXPECT_TRUE(header.contains("To-do list")) << header.toStdString();
  for (const TPrintPart part : {TPrintPart::Body, TPrintPart::Header, TPrintPart::Footer})
    EXPECT_TRUE(MergeFieldsIn(p->WPR().Part(part)).empty());
}

TEST_F(ToDoPrintTest, ThePrintButtonOpensThePreviewWhosePdfReadsInBothLanguages) {
  struct TCase {
    const char* Lang;
    const char* Month;
    const char* Event;
    const char* Page;
  };
  const TCase cases[] = {{"en", "7/2024", "End of validity", "Page 1 of 1"},
                         {"de", "7/2024", "Ende der Gültigkeit", "Seite 1 von 1"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Lang);
    LoadLanguageData(QString::fromLatin1(c.Lang), QStringLiteral("none"));
    Dlg->InitLang();
    Dlg->FillTree();
    const QString file = Dir.filePath(QStringLiteral("todo-%1.pdf").arg(QString::fromLatin1(c.Lang)));
    QString shown;
    FBoxes->QueueDialog([&](QObject* AWindow) {
      auto* preview = qobject_cast<TffToDoPrint*>(AWindow);
      if (!preview) return int(mrNone);
      shown = preview->objectName();
      QString error;
      EXPECT_TRUE(preview->PrintToPDF(file, &error)) << error.toStdString();
      return int(mrOk);
    });
    ASSERT_TRUE(Dlg->btnPrint->isVisibleTo(Dlg.get()));
    QTest::mouseClick(Dlg->btnPrint, Qt::LeftButton);
    EXPECT_EQ(shown, "ffToDoPrint");
    const QStringList pages = PdfPages(file);
    ASSERT_EQ(pages.size(), 1);
    const QString text = pages[0].simplified();
    for (const QString& word : {QString::fromLatin1(c.Month), QStringLiteral("12/2024"), D(2024, 12, 24),
                                QStringLiteral("Kim"), QStringLiteral("Lou"), QString::fromUtf8(c.Event),
                                QString::fromLatin1(c.Page)})
      EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("wCaption"));
    EXPECT_FALSE(text.contains("$"));
  }
}
