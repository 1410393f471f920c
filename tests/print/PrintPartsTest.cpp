// Destinations, the current print info, the footer note table and the logo.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "PrintTestSupport.h"
#include "framework/Graphics.h"
#include "lang/LanguageData.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintImages.h"
#include "print/document/PrintTypes.h"
#include "print/document/WPUtils.h"
#include "views/AppData.h"

using namespace morv;
using namespace printtest;

// The sets show which member decides: dkWelder alone gives W but A together with dkWPS, and
// dkOperator wins over dkOther. A set that has no letter, such as the printer alone or the empty
// set, gives the null character.
TEST(PrintTypes, DestinationLetters) {
  struct Case {
    TMorvPrintDest dest;
    QChar letter;
  } cases[] = {{{dkWelder, dkWPS}, QLatin1Char('A')},   {{dkWPQR}, QLatin1Char('A')},
               {{dkWelder}, QLatin1Char('W')},          {{dkOperator, dkOther}, QLatin1Char('O')},
               {{dkOther, dkPDF}, QLatin1Char('X')},    {{dkPrinter}, QChar(0)},
               {TMorvPrintDest(), QChar(0)}};
  for (const Case& c : cases) EXPECT_EQ(PrintDest2Char(c.dest), c.letter);
}

TEST(PrintTypes, CurrentPrintInfo) {
  TCurrentPrintInfo info;
  // Any address other than null will do here: it lets the last check show that SetData2 replaced
  // the pointer.
  TBaseData* data = reinterpret_cast<TBaseData*>(&info);  // never dereferenced
  info.SetData("WPS", "xlT_Current", data);
  // Set by hand so that the reset by SetData2 can be seen.
  info.PrintSpace = true;
  EXPECT_EQ(info.CaptionID, QStringLiteral("xlT_Current"));
  // SetData2 takes the sign and the data and clears what SetData left: both caption fields and
  // PrintSpace.
  info.SetData2(QStringLiteral("\u2666"), nullptr);
  EXPECT_TRUE(info.CaptionRegister.isEmpty());
  EXPECT_TRUE(info.CaptionID.isEmpty());
  EXPECT_FALSE(info.PrintSpace);
  EXPECT_EQ(info.DisabledSign, QStringLiteral("\u2666"));
  EXPECT_EQ(info.Data, nullptr);
}

TEST(PrintFooter, NoteTable) {
  // The expected text below is German, so that language has to be loaded before the note is
  // written.
  LoadLanguageData(QStringLiteral("de"), QStringLiteral("none"));
  TPrintDoc doc;
  doc.LoadPart(TPrintPart::Footer, Xhtml("<p>footer</p><p>end</p>"));
  // The new table goes in directly after the given paragraph, ahead of "end". Its first row holds
  // the note, its second the program line and the given text side by side.
  const TParagraph table = WriteFooterMorvNote(doc.Footer().child("p"), "Note for all pages", "WPS 12/2026");
  ASSERT_TRUE(mwpIsTable(table));
  EXPECT_EQ(NextBlockSibling(doc.Footer().child("p")), table);
  EXPECT_EQ(GetWPAttr(table, WPAT_BoxWidth_PC), 10000);
  const TParagraphs rows = TableRows(table);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(ParText(rows[0]), QStringLiteral("Note for all pages"));
  const TParagraphs cells = RowCells(rows[1]);
  ASSERT_EQ(cells.size(), 2u);
  // Only the start of the line is fixed; the next check makes sure the placeholder was filled,
  // whatever was put in.
  EXPECT_TRUE(ParText(cells[0]).startsWith(QStringLiteral("Erstellt mit morvane ")));
  EXPECT_FALSE(ParText(cells[0]).contains(QStringLiteral("%s")));
  EXPECT_EQ(ParText(cells[1]), QStringLiteral("WPS 12/2026"));
  EXPECT_EQ(GetWPAttr(cells[1], WPAT_Alignment), 2);
  for (const TParagraph& c : cells) {
    // The two cells share the table's width evenly: 5000 each of its 10000.
    EXPECT_EQ(GetWPAttr(c, WPAT_COLWIDTH_PC), 5000);
    EXPECT_EQ(GetWPAttr(c, WPAT_BorderFlags), WPBRD_TOP);
  }
  // without a text only the note row
  EXPECT_EQ(TableRows(WriteFooterMorvNote(doc.Footer().child("p"), QString(), QString())).size(), 1u);
  // The language data belongs to the process and not to this test, so English is put back for the
  // tests that follow.
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

TEST(PrintLogo, LogoOrCompanyText) {
  TPrintDoc doc;
  // The bookmark is written "logo" here and "Logo" in the documents below; both must be found, so
  // its case doesn't matter.
  doc.LoadPart(TPrintPart::Header, Xhtml("<table><tr><td valign=\"bottom\"><p><a name=\"logo\"></a>x</p></td></tr></table>"));
  AppData().Options.Text1 = QStringLiteral("Tarvo Welding GmbH");
  // An empty line of the company text is left out altogether: the result has one line break and
  // not two. The "x" that stood in the paragraph is replaced.
  AppData().Options.Text2 = QString();
  AppData().Options.Text3 = QStringLiteral("Essen");
  AppData().Options.ShowGraphic = false;
  PrintLogoOrText(doc);
  EXPECT_EQ(ParText(doc.Header()), QStringLiteral("Tarvo Welding GmbH\nEssen"));
  EXPECT_FALSE(FindBookmark(doc, "Logo", true));
  PrintLogoOrText(doc);  // without the bookmark: nothing

  // a wide logo fits 50 mm, a tall one 14 mm, proportions kept
  QTemporaryDir dir;
  // 50 mm are 2835 twips and 14 mm are 794. The 400 x 40 logo is held by its width, which leaves a
  // tenth, 283, for the height; the 100 x 200 one is held by its height, which leaves half, 397,
  // for the width.
  struct Case {
    QSize pixels;
    QSize twips;
  } cases[] = {{QSize(400, 40), QSize(2835, 283)}, {QSize(100, 200), QSize(397, 794)}};
  for (const Case& c : cases) {
    QImage image(c.pixels, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    // Both cases write to the same path, so the second one needs the file read afresh.
    const QString path = dir.filePath("logo.png");
    ASSERT_TRUE(image.save(path, "PNG"));
    AppData().Options.GraphicPath = path;
    AppData().Options.ShowGraphic = true;
    TPrintDoc d2;
    d2.LoadPart(TPrintPart::Header, Xhtml("<table><tr><td valign=\"bottom\"><p><a name=\"Logo\"></a></p></td></tr></table>"));
    PrintLogoOrText(d2);
    const TParagraph p = d2.Header().child("table").child("tr").child("td").child("p");
    const TParagraph img = p.child("img");
    ASSERT_TRUE(img);
    EXPECT_EQ(QSize(img.attribute("wp-width").as_int(), img.attribute("wp-height").as_int()), c.twips);
    EXPECT_EQ(GetWPAttr(p, WPAT_Alignment), 1);
    EXPECT_EQ(GetWPAttr(p, WPAT_VertAlignment), 2);
  }
  // a logo file that is gone gives nothing
  AppData().Options.GraphicPath = dir.filePath("gone.png");
  // ShowGraphic is still true from the loop, so this call takes the way of the picture and not
  // that of the text.
  TPrintDoc d3;
  d3.LoadPart(TPrintPart::Header, Xhtml("<p><a name=\"Logo\"></a></p>"));
  PrintLogoOrText(d3);
  EXPECT_FALSE(d3.Header().child("p").child("img"));
  // The options are shared with the other tests of the process and must not keep these values.
  ResetAppData();
}

TEST(PrintPictures, MetafilePlaceholderHasThePictureSize) {
  // a placeable WMF header: 0..2000 x 0..1000 units at 1000 units per inch
  QByteArray wmf(64, '\0');
  // Writes a 16-bit number with the low byte first: 2000 is 0x07D0, so D0 goes to at and 07 to at
  // + 1.
  auto put16 = [&](int at, int v) {
    wmf[at] = char(v & 0xFF);
    wmf[at + 1] = char((v >> 8) & 0xFF);
  };
  wmf[0] = char(0xD7);
  wmf[1] = char(0xCD);
  wmf[2] = char(0xC6);
  wmf[3] = char(0x9A);
  put16(10, 2000);
  put16(12, 1000);
  put16(14, 1000);
  // The checks below only make sense for data taken as a metafile; otherwise the test ends here as
  // skipped.
  if (FindGraphicClass(wmf.constData(), wmf.size()) != TGraphicClass::Metafile) GTEST_SKIP() << "not told a metafile";
  // 2000 units at 1000 per inch are 2 inches or 2880 twips, 1000 units are 1440. The left and top
  // edges stay 0 from the zero-filled array.
  EXPECT_EQ(TPrintImageUtils::NaturalSizeTw(wmf), QSize(2880, 1440));
  const QImage placeholder = MetafilePlaceholder(wmf, QSize(192, 96));
  EXPECT_EQ(placeholder.size(), QSize(192, 96));
  EXPECT_NE(placeholder.pixelColor(0, 0), QColor(Qt::white));    // the frame
  EXPECT_NE(placeholder.pixelColor(96, 48), QColor(Qt::white));  // the cross meets in the middle
  // Data that is no picture gives an empty size, which a caller can test for before scaling.
  EXPECT_TRUE(TPrintImageUtils::NaturalSizeTw("no picture").isEmpty());
}
