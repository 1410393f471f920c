// The RTF codec: round trips as tables (text, then RTF, then text; document, then RTF, then
// document), a document in the style of another word processor, code pages, and damaged input.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <functional>

#include "RtfTestUtil.h"
#include "support/TestSupport.h"
#include "controls/Rtf.h"

using namespace morv;

namespace {

// Encodes in memory, through a QBuffer that writes into bytes. PNG is lossless, so decoding gives
// back exactly the filled colour, and pictures of different colours differ in their bytes.
QByteArray PngBytes(QSize Size, QColor Color) {
  QImage img(Size, QImage::Format_RGB32);
  img.fill(Color);
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return bytes;
}

// Loads the RTF into a fresh document and returns its text. A refused input is reported as a
// failure here, but the text is still returned, so the caller's comparison runs too. toPlainText
// gives paragraph ends and line breaks alike as \n and no-break spaces as blanks, so a test
// through this function cannot tell those apart.
QString PlainOf(const QByteArray& Rtf) {
  QTextDocument doc;
  EXPECT_TRUE(RtfToDocument(QByteArrayView(Rtf), &doc));
  return doc.toPlainText();
}

// ---- text, then RTF, then text -------------------------------------------------------------

struct TextCase {
  const char* Name;
  // Both the input and the expected result; a case passes only if the text comes back character
  // for character, trailing blanks and empty paragraphs included.
  QString Text;
};

TEST(RtfRoundTrip, TextThroughRtfComesBackUnchanged) {
  const TextCase cases[] = {
      {"plain", QStringLiteral("Root pass with 141, filler with 111")},
      {"empty", QString()},
      {"paragraphs", QStringLiteral("first\nsecond\n\nfourth after an empty one")},
      {"rtf specials", QStringLiteral("braces {x} and back\\slash \\par not a word")},
      {"tabs", QStringLiteral("a\tb\t\tc")},
      {"latin-1", QStringLiteral("Schweißnaht ÄÖÜ äöü ø é 150 °C ± 5 %")},
      {"code page 1252 beyond latin-1", QStringLiteral("€ – — „quoted“ ‰ Š Ž")},
      {"beyond latin-1", QStringLiteral("Чертёж Ścięgno 溶接 ΔT ≤ 250")},
      {"beyond U+FFFF", QStringLiteral("weld 😀 𝔄𝔅 ok 𠀋")},
      {"trailing blanks", QStringLiteral("a  \n  b ")},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.Name);
    QTextDocument doc;
    doc.setPlainText(c.Text);
    const QByteArray rtf = DocumentToRtf(&doc);
    // The cast matters: where char is signed, a byte such as 0xE4 is negative and would pass a
    // plain comparison with 0x80. ASSERT leaves the whole test at the first such byte, so the
    // cases after it do not run, but one bad text does not report a failure per byte.
    for (char b : rtf) ASSERT_LT(uchar(b), 0x80u) << "the RTF is 7-bit";
    EXPECT_EQ(PlainOf(rtf), c.Text);
  }
}

// ---- document, then RTF, then document ----------------------------------------------------

struct DocCase {
  const char* Name;
  // Fills a document that is empty apart from its default font, which the test sets before the
  // call.
  std::function<void(QTextDocument&)> Build;
};

// Starts from an empty format, so a run carries just the properties that Set gives it. Describe
// asks hasProperty for colours, and an inherited or preset property would show up there.
QTextCharFormat Fmt(std::function<void(QTextCharFormat&)> Set) {
  QTextCharFormat f;
  Set(f);
  return f;
}

// Serves as input and as expected value of the metafile test: its hex goes into the RTF, and the
// hex in the written RTF has to decode to the same bytes.
const QByteArray kWmf = QByteArray::fromHex(
    "0100090000036e00000000004500000000000400000003010800050000000b0200000000050000000c02640064000400000002010100");

// One builder for each kind of content. A new case needs nothing but an entry here, as long as
// Describe prints the property it is about; a property that Describe leaves out could get lost
// without a failure.
std::vector<DocCase> DocCases() {
  return {
      {"plain", [](QTextDocument& d) { d.setPlainText(QStringLiteral("one\ntwo")); }},
      {"character formats",
       [](QTextDocument& d) {
         QTextCursor c(&d);
         // Passing a format replaces the cursor's own, so bold does not run on into the italic
         // text. Neighbouring runs differ in format, which keeps them separate fragments and
         // separate entries in the description.
         c.insertText(QStringLiteral("bold "), Fmt([](auto& f) { f.setFontWeight(QFont::Bold); }));
         c.insertText(QStringLiteral("italic "), Fmt([](auto& f) { f.setFontItalic(true); }));
         c.insertText(QStringLiteral("under "), Fmt([](auto& f) { f.setFontUnderline(true); }));
         c.insertText(QStringLiteral("2"), Fmt([](auto& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); }));
         c.insertText(QStringLiteral("x"), Fmt([](auto& f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); }));
         c.insertText(QStringLiteral(" mono 14"), Fmt([](auto& f) {
                        f.setFontFamilies({QStringLiteral("Liberation Mono")});
                        f.setFontPointSize(14);
                      }));
         c.insertText(QStringLiteral(" red"), Fmt([](auto& f) { f.setForeground(QColor(200, 0, 0)); }));
         c.insertText(QStringLiteral(" marked"), Fmt([](auto& f) { f.setBackground(QColor(255, 255, 0)); }));
         c.insertText(QStringLiteral(" gone"), Fmt([](auto& f) { f.setFontStrikeOut(true); }));
       }},
      {"paragraph formats",
       [](QTextDocument& d) {
         QTextCursor c(&d);
         QTextBlockFormat b;
         b.setAlignment(Qt::AlignHCenter);
         // A new document already has one block. Formatting that block, rather than inserting one,
         // avoids an empty paragraph in front of the centred one.
         c.setBlockFormat(b);
         c.insertText(QStringLiteral("centred"));
         b.setAlignment(Qt::AlignRight);
         c.insertBlock(b);
         c.insertText(QStringLiteral("right"));
         // The same b goes on from paragraph to paragraph, so this one replaces the alignment and
         // adds margins, indent and tabs to it.
         b.setAlignment(Qt::AlignJustify);
         b.setLeftMargin(40);
         b.setRightMargin(20);
         // A negative indent makes a hanging paragraph: with the left margin of 40 the first line
         // starts at 20 and the others at 40.
         b.setTextIndent(-20);
         b.setTopMargin(8);
         b.setBottomMargin(4);
         // A left and a right tab, so the kind of a tab has to survive as well as its position.
         // Describe prints the two as tab100/0 and tab300/1.
         b.setTabPositions({QTextOption::Tab(100, QTextOption::LeftTab), QTextOption::Tab(300, QTextOption::RightTab)});
         c.insertBlock(b);
         c.insertText(QStringLiteral("justified\tindented\tand tabbed"));
         // A fresh format instead of b: the margins, indent and tabs of the justified paragraph
         // must not show up here after reading, so the codec has to end them at the paragraph.
         QTextBlockFormat k;
         k.setProperty(rpKeepWithNext, true);
         c.insertBlock(k);
         c.insertText(QStringLiteral("heading kept with the next"));
         QTextBlockFormat p;
         p.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
         c.insertBlock(p);
         c.insertText(QStringLiteral("on a new page"));
       }},
      {"table",
       [](QTextDocument& d) {
         QTextCursor c(&d);
         c.insertText(QStringLiteral("before"));
         QTextTableFormat tf;
         tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 120),
                                       QTextLength(QTextLength::FixedLength, 200)});
         QTextTable* t = c.insertTable(2, 2, tf);
         t->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Process"));
         t->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("141"));
         t->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("Layers"));
         // This cursor stays in the last cell, so insertBlock gives that cell a second paragraph
         // instead of adding text elsewhere.
         QTextCursor cc = t->cellAt(1, 1).firstCursorPosition();
         cc.insertText(QStringLiteral("root"), Fmt([](auto& f) { f.setFontWeight(QFont::Bold); }));
         cc.insertBlock();
         cc.insertText(QStringLiteral("cap"));
         // insertTable leaves the cursor in the first cell. Without this move "after" would land
         // in front of "Process" instead of in the paragraph below the table.
         c.movePosition(QTextCursor::End);
         c.insertText(QStringLiteral("after"));
       }},
      {"table first and last",
       [](QTextDocument& d) {
         QTextCursor c(&d);
         QTextTableFormat tf;
         tf.setColumnWidthConstraints(QList<QTextLength>(3, QTextLength(QTextLength::FixedLength, 50)));
         // No text before or after the table, and two of its three cells stay empty: empty cells
         // have to be written too, or the text would come back in another column.
         QTextTable* t = c.insertTable(1, 3, tf);
         t->cellAt(0, 2).firstCursorPosition().insertText(QStringLiteral("only the last cell"));
       }},
      {"picture",
       [](QTextDocument& d) {
         QTextCursor c(&d);
         c.insertText(QStringLiteral("a picture: "));
         // 6x3 pixels shown at 60x30: stored size and shown size differ, so a codec that mixed
         // them up would fail on either the size or the pixel hash.
         const QByteArray png = PngBytes(QSize(6, 3), Qt::blue);
         QImage img;
         img.loadFromData(png);
         // The resource is stored as a QImage because Describe reads it as one. The name "pasted"
         // need not survive; Describe uses it for the lookup but does not print it.
         d.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pasted")), img);
         QTextImageFormat f;
         f.setName(QStringLiteral("pasted"));
         f.setWidth(60);
         f.setHeight(30);
         c.insertImage(f);
         c.insertText(QStringLiteral(" done"));
       }},
      {"unicode beyond latin-1 and U+FFFF",
       [](QTextDocument& d) {
         QTextCursor c(&d);
         c.insertText(QStringLiteral("Чертёж 溶接 "));
         // Each of these two characters is a surrogate pair, so the run holds four UTF-16 units.
         // The italic format makes it a run of its own, apart from the text before it.
         c.insertText(QStringLiteral("😀𝔄"), Fmt([](auto& f) { f.setFontItalic(true); }));
       }},
      {"links, bookmarks, merge fields and text objects",
       [](QTextDocument& d) {
         QTextCursor c(&d);
         c.insertText(QStringLiteral("see "));
         c.insertText(QStringLiteral("the site"), Fmt([](auto& f) {
                        f.setAnchor(true);
                        // The & and = signs and the blank in the address must come back as they
                        // are. A quotation mark would not, see QuotesInLinksAreEncoded.
                        f.setAnchorHref(QStringLiteral("https://example.org/a?b=1&c=2 3"));
                      }));
         // The explicit empty format ends the link. insertText without a format would go on with
         // that of the text before it, and " and " would become part of the link.
         c.insertText(QStringLiteral(" and "), QTextCharFormat());
         c.insertText(QStringLiteral("the result"), Fmt([](auto& f) {
                        f.setAnchor(true);
                        // The leading # makes this a link to a place in the document; its target
                        // is the run below that has Result as its anchor name.
                        f.setAnchorHref(QStringLiteral("#Result"));
                      }));
         c.insertBlock();
         c.insertText(QStringLiteral("Result"), Fmt([](auto& f) {
                        f.setAnchor(true);
                        f.setAnchorNames({QStringLiteral("Result")});
                      }));
         c.insertText(QStringLiteral(" welder: "), QTextCharFormat());
         c.insertText(QStringLiteral("«Name»"), Fmt([](auto& f) { f.setProperty(rpMergeField, QStringLiteral("Name")); }));
         c.insertText(QStringLiteral(" page "), QTextCharFormat());
         // A text object is a single U+FFFC character whose meaning lies in its format. Describe
         // prints the name PAGE in place of the character, so losing either property changes the
         // description.
         c.insertText(QString(QChar::ObjectReplacementCharacter), Fmt([](auto& f) {
                        f.setObjectType(RtfTextObjectType);
                        f.setProperty(rpTextObjectName, QStringLiteral("PAGE"));
                      }));
       }},
  };
}

// Two checks that complement each other: the descriptions show that nothing Describe prints was
// lost, and the second writing shows that the RTF is stable, which also covers what Describe
// leaves out but the writer writes.
TEST(RtfRoundTrip, DocumentThroughRtfComesBackTheSame) {
  for (const DocCase& c : DocCases()) {
    SCOPED_TRACE(c.Name);
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    c.Build(doc);
    const QByteArray rtf = DocumentToRtf(&doc);
    QTextDocument back;
    // Describe fills in the default font where a run has no family or size. With different
    // defaults in the two documents the same run would be described in two ways.
    back.setDefaultFont(doc.defaultFont());
    TRtfReadReport report;
    // ASSERT, since comparing a document that was refused would only add a second, misleading
    // failure.
    ASSERT_TRUE(RtfToDocument(QByteArrayView(rtf), &back, &report));
    EXPECT_FALSE(report.Malformed);
    // the description of the first document uses the default font where a run has none;
    // the RTF names it on every run
    EXPECT_EQ(rtftest::Describe(back), rtftest::Describe(doc)) << rtf.constData();
    // and writing the read document again gives the same RTF
    EXPECT_EQ(DocumentToRtf(&back), rtf);
  }
}

TEST(RtfRoundTrip, MetafileBytesAndControlWordsAreKeptExactly) {
  // The goal size is the size shown, the other pair belongs to the metafile. All four numbers are
  // expected again in the output, so they have to be stored and cannot be worked out from the
  // shown size.
  const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 before {\\pict\\wmetafile8\\picw2646\\pich1323"
                         "\\picwgoal1500\\pichgoal750 " + kWmf.toHex() + "} after}";
  QTextDocument doc;
  TRtfReadReport report;
  ASSERT_TRUE(RtfToDocument(QByteArrayView(rtf), &doc, &report));
  EXPECT_EQ(report.Pictures, 1);
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("before \uFFFC after"));
  // the placeholder has the picture's size: 1500 twips = 100 px
  const QString desc = rtftest::Describe(doc).join(u'\n');
  // The height follows in the same way: 750 twips at 15 a pixel are 50. meta3 is the number under
  // rpPictKind, which Describe prints for metafiles only.
  EXPECT_TRUE(desc.contains(QStringLiteral("{img 100x50 ")) && desc.contains(QStringLiteral(" meta3 ")))
      << desc.toStdString();

  const QByteArray out = DocumentToRtf(&doc);
  const qsizetype at = out.indexOf("{\\pict");
  ASSERT_GE(at, 0);
  // Takes the picture group from its opening brace up to, but without, its closing one. The group
  // holds no inner group here, so the first closing brace is its own.
  const QByteArray pict = out.mid(at, out.indexOf('}', at) - at);
  EXPECT_TRUE(pict.startsWith("{\\pict\\wmetafile8\\picw2646\\pich1323\\picwgoal1500\\pichgoal750")) << pict.constData();
  // The data starts at the first line break after the control words. fromHex skips what is no hex
  // digit, so further line breaks do no harm, but letters such as c and f in the control words
  // would count as digits if they were not cut off.
  EXPECT_EQ(QByteArray::fromHex(pict.mid(pict.indexOf('\n'))), kWmf);
  // and once more through the codec: still the same bytes
  QTextDocument again;
  RtfToDocument(QByteArrayView(out), &again);
  EXPECT_EQ(DocumentToRtf(&again), out);
}

TEST(RtfRoundTrip, TableWithoutWidthsSharesTheTextWidth) {
  QTextDocument doc;
  QTextCursor(&doc).insertTable(1, 2);
  // The table has no width constraints, so the page setup is what its column widths come from; it
  // has to be set before the document is written. The text width is 11906 - 2268 = 9638 twips,
  // half of it 4819, which is 321.27 px and is described as 321.
  SetRtfPageSetup(&doc, {QSizeF(11906, 16838), QMarginsF(1134, 1134, 1134, 1134), false});
  QTextDocument back;
  RtfToDocument(QByteArrayView(DocumentToRtf(&doc)), &back);
  const QStringList d = rtftest::Describe(back);
  // (11906 - 2 * 1134) / 2 twips = 321 px each
  EXPECT_TRUE(d.contains(QStringLiteral("TABLE 1x2 w[321,321]"))) << d.join(u'\n').toStdString();
}

// In the field's instruction the address stands between quotation marks, so a raw one inside it
// would end it early. It comes back as %22: here the round trip changes the text of the address on
// purpose.
TEST(RtfRoundTrip, QuotesInLinksAreEncoded) {
  QTextDocument doc;
  QTextCharFormat f;
  f.setAnchor(true);
  f.setAnchorHref(QStringLiteral("https://example.org/?q=\"x\""));
  QTextCursor(&doc).insertText(QStringLiteral("link"), f);
  QTextDocument back;
  RtfToDocument(QByteArrayView(DocumentToRtf(&doc)), &back);
  EXPECT_EQ(back.begin().begin().fragment().charFormat().anchorHref(), QStringLiteral("https://example.org/?q=%22x%22"));
}

TEST(RtfRoundTrip, PageSetupTravelsWithTheDocument) {
  QTextDocument doc;
  doc.setPlainText(QStringLiteral("x"));
  // Four different margins, so that mixing up any two sides fails the comparison, and values other
  // than the default, so that a setup lost on the way does not pass by chance.
  SetRtfPageSetup(&doc, {QSizeF(12240, 15840), QMarginsF(1440, 720, 1080, 900), true});
  QTextDocument back;
  RtfToDocument(QByteArrayView(DocumentToRtf(&doc)), &back);
  EXPECT_EQ(RtfPageSetup(&back), RtfPageSetup(&doc));
  // a document that never had one: A4, 2 cm
  QTextDocument none;
  EXPECT_EQ(RtfPageSetup(&none), TRtfPageSetup());
}

// ---- other word processors ----------------------------------------------------------------

TEST(RtfForeign, DocumentOfAnotherWordProcessorReads) {
  QFile f(morvtest::TestDataDir() + QStringLiteral("/foreign.rtf"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QTextDocument doc;
  TRtfReadReport report;
  ASSERT_TRUE(RtfToDocument(QByteArrayView(f.readAll()), &doc, &report));
  EXPECT_FALSE(report.Malformed);
  EXPECT_EQ(report.Pictures, 1) << "the shape's picture, not its metafile twin";
  const QStringList d = rtftest::Describe(doc);
  const QString all = d.join(u'\n');
  SCOPED_TRACE(all.toStdString());
  // no text of the header, the style sheet, the info, the theme or the tables of fonts and colours
  for (const char* absent : {"Header text", "Normal", "heading", "Welding note", "Courier", "504b", "panose", "shapeType"})
    EXPECT_FALSE(all.contains(QLatin1String(absent))) << absent;

  // Guards the fixed indexes below. 14 is the least that the expected layout gives: three
  // paragraphs, the TABLE line, a CELL line and a paragraph for each of four cells, END TABLE and
  // one paragraph after it.
  ASSERT_GE(d.size(), 14);
  // a1 is left alignment and a4, two paragraphs on, is centred: the numbers are those of
  // Qt::AlignmentFlag.
  EXPECT_EQ(d[0], QStringLiteral("P[a1 li0 ri0 fi0 sb16 sa4 keepn]{Schweißanweisung|Arial 16 b}"));
  // The runs are compared without the paragraph's prefix. The bold word splits the sentence into
  // three runs, and each run's trailing or leading blank has to stay on its own side.
  EXPECT_TRUE(d[1].contains(QStringLiteral("{Pre-heat to 150 °C, interpass |Arial 11}{max.|Arial 11 b}"
                                           "{ 250 °C – see |Arial 11}")));
  EXPECT_TRUE(d[1].contains(QStringLiteral("{the procedure|Arial 11 u fg#0000ff href=https://example.org/wps}")));
  EXPECT_TRUE(d[2].startsWith(QStringLiteral("P[a4")));  // centred
  // character formats hold across paragraphs until \plain
  EXPECT_TRUE(d[2].contains(QStringLiteral("{Чертёж|Arial 11 fg#c00000 names=Result}")));
  EXPECT_TRUE(d[2].contains(QStringLiteral("{Ššč|Times New Roman CE 11}"))) << "code page 1250 of its font";
  // the table follows the paragraph before it directly
  const qsizetype table = d.indexOf(QStringLiteral("TABLE 2x2 w[126,200]"));
  ASSERT_EQ(table, 3);
  ASSERT_GE(table, 0);
  // Each cell takes two entries, its CELL line and then its paragraph, so the texts of the four
  // cells are at table + 2, + 4, + 6 and + 8, row by row.
  EXPECT_TRUE(d[table + 2].contains(QStringLiteral("{Process|")));
  EXPECT_TRUE(d[table + 4].contains(QStringLiteral("{141|")));
  EXPECT_TRUE(d[table + 6].contains(QStringLiteral("{Filler|")));
  EXPECT_TRUE(d[table + 8].contains(QStringLiteral("{ISO 636|")));
  EXPECT_TRUE(all.contains(QStringLiteral("{img 4x4 ")));
  EXPECT_TRUE(all.contains(QStringLiteral("{ After picture|Arial 11}")));
  EXPECT_EQ(RtfPageSetup(&doc).MarginTwips, QMarginsF(1417, 1417, 1134, 1134));

  // what it read, it writes and reads again unchanged
  QTextDocument back;
  RtfToDocument(QByteArrayView(DocumentToRtf(&doc)), &back);
  EXPECT_EQ(rtftest::Describe(back), d);
}

struct CodePageCase {
  const char* Name;
  // A byte array, not a string, because a case may hold raw bytes above 0x7F.
  QByteArray Rtf;
  QString Text;
};

TEST(RtfForeign, CodePagesAndUnicodeFallbacks) {
  const CodePageCase cases[] = {
      {"ansi 1252 by default", "{\\rtf1\\ansi \\'80 \\'e4\\'df}", QStringLiteral("€ äß")},
      {"ansicpg1251", "{\\rtf1\\ansi\\ansicpg1251 \\'c7\\'e0\\'e2\\'e0\\'f0\\'ea\\'e0}", QStringLiteral("Заварка")},
      {"raw 8-bit bytes count as the code page", "{\\rtf1\\ansi \xe4\xf6}", QStringLiteral("äö")},
      {"a font's charset", "{\\rtf1\\ansi{\\fonttbl{\\f0 A;}{\\f1\\fcharset161 G;}}\\f1 \\'c4\\f0 \\'c4}",
       QStringLiteral("ΔÄ")},
      {"double-byte code page", "{\\rtf1\\ansi\\ansicpg932 \\'97\\'6e\\'90\\'da}", QStringLiteral("溶接")},
      {"\\u skips its fallback", "{\\rtf1\\ansi\\uc1 \\u8364\\'80 x}", QStringLiteral("€ x")},
      {"\\uc2 fallback of two", "{\\rtf1\\ansi\\uc2 \\u8364 EUx}", QStringLiteral("€x")},
      {"\\uc0 no fallback", "{\\rtf1\\ansi\\uc0 \\u8364 x}", QStringLiteral("€x")},
      {"negative \\u and surrogates", "{\\rtf1\\ansi \\u-10179?\\u-8704?}", QStringLiteral("😀")},
      {"a group ends a fallback", "{\\rtf1\\ansi\\uc3 {\\u8364}x}", QStringLiteral("€x")},
      {"special words", "{\\rtf1\\ansi a\\tab b\\line c\\~d\\emdash\\lquote q\\rquote}",
       QStringLiteral("a\tb\nc d—‘q’")},  // as plain text: line and blank without break
  };
  for (const CodePageCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(PlainOf(c.Rtf), c.Text);
  }
  // RTF held as text with characters beyond 255 (as it may come from a stored value)
  QTextDocument doc;
  // The overload for text: Ж has no byte in code page 1252 and has to pass through as it is, while
  // \'e4 beside it is still decoded by the code page.
  RtfToDocument(QStringLiteral("{\\rtf1\\ansi Ж \\'e4}"), &doc);
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("Ж ä"));
}

TEST(RtfForeign, FieldsOfOtherPrograms) {
  // PAGE becomes a text object, so its stored 7 gives way to one U+FFFC; the other fields leave
  // their result as plain text. The doubled backslashes in the RTF are escaped ones: the
  // instruction itself reads \l or \@.
  const CodePageCase cases[] = {
      {"a page number with its stored result", "{\\rtf1 p. {\\field{\\*\\fldinst {PAGE  }}{\\fldrslt {7}}}}",
       QStringLiteral("p. \uFFFC")},
      {"another field of one name keeps its result", "{\\rtf1 {\\field{\\*\\fldinst TIME}{\\fldrslt 10:00}}}",
       QStringLiteral("10:00")},
      {"a field of several words keeps its result",
       "{\\rtf1 {\\field{\\*\\fldinst DATE \\\\@ \"dd.MM.yyyy\"}{\\fldrslt 01.02.2024}}}", QStringLiteral("01.02.2024")},
      {"a link to a bookmark", "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \\\\l \"Top\"}{\\fldrslt up}}}",
       QStringLiteral("up")},
  };
  for (const CodePageCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(PlainOf(c.Rtf), c.Text);
  }
  QTextDocument doc;
  RtfToDocument(QByteArrayView("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \\\\l \"Top\"}{\\fldrslt up}}}"), &doc);
  // The plain text above shows only "up", so the target needs a look at the format: \l with a
  // bookmark name becomes an address with a leading #.
  EXPECT_EQ(doc.begin().begin().fragment().charFormat().anchorHref(), QStringLiteral("#Top"));
}

TEST(RtfForeign, PicturesAreNamedByTheirContent) {
  // two documents with different pictures: pasting one into the other keeps both apart
  const QByteArray red = PngBytes(QSize(2, 2), Qt::red).toHex(), green = PngBytes(QSize(2, 2), Qt::green).toHex();
  QTextDocument a, b;
  RtfToDocument(QByteArrayView("{\\rtf1 {\\pict\\pngblip " + red + "}}"), &a);
  RtfToDocument(QByteArrayView("{\\rtf1 {\\pict\\pngblip " + green + "}}"), &b);
  // The picture is the only content, so the first fragment of the first block is its placeholder,
  // and the format of that holds the resource name.
  const QString nameA = a.begin().begin().fragment().charFormat().toImageFormat().name();
  const QString nameB = b.begin().begin().fragment().charFormat().toImageFormat().name();
  EXPECT_TRUE(nameA.startsWith(QStringLiteral("morv-pict-")));
  // A picture's format refers to its image by name alone. With equal names a pasted picture would
  // show the image the target document already has under that name.
  EXPECT_NE(nameA, nameB);
}

// ---- damaged and hostile input ------------------------------------------------------------

struct DamagedCase {
  const char* Name;
  QByteArray Rtf;
  // A null string means that the text is not compared, only the return value and the report.
  QString Text;  // what loads
  bool Malformed;
};

// Each input starts as RTF, so reading returns true however damaged the rest is, and damage shows
// only in the report. In these cases Malformed is set for input that ends inside an open group and
// for groups nested too deep; surplus closing braces, numbers out of range and bad picture data
// leave it false.
TEST(RtfDamaged, LoadsWhatItCanWithoutReadingPastTheEnd) {
  // The braces balance, so it is the depth alone that sets Malformed. The b in the innermost group
  // is lost, while the c after the closing braces still loads: the skipped groups have to be
  // counted to find the way back.
  const QByteArray deep = "{\\rtf1 a" + QByteArray(100000, '{') + "b" + QByteArray(100000, '}') + "c}";
  const DamagedCase cases[] = {
      {"cut off", "{\\rtf1\\ansi hello {\\b wor", QStringLiteral("hello wor"), true},
      {"cut in a control word", "{\\rtf1 ok\\", QStringLiteral("ok"), true},
      {"cut in a hex byte", "{\\rtf1 ok\\'e", QStringLiteral("ok"), true},
      {"cut in a skipped group", "{\\rtf1 ok{\\*\\unknown {x", QStringLiteral("ok"), true},
      {"more closing braces", "{\\rtf1 a}}}} trailing", QStringLiteral("a"), false},
      {"groups nested too deep are skipped", deep, QStringLiteral("ac"), true},
      {"\\bin longer than the input", "{\\rtf1 a{\\pict\\pngblip\\bin99999999 xyz", QStringLiteral("a"), true},
      {"\\bin negative", "{\\rtf1 a\\bin-5 b}", QStringLiteral("ab"), false},
      {"huge numbers", "{\\rtf1\\fs99999999999999999999\\li-99999999999999 \\cellx99999999999999x\\u99999999999?}",
       QStringLiteral("x\uFFFF"), false},
      {"overlong control word", "{\\rtf1 \\" + QByteArray(5000, 'a') + "1 z}", QStringLiteral("z"), false},
      {"odd picture data", "{\\rtf1 a{\\pict\\pngblip 89504e470}b}", QStringLiteral("ab"), false},
      {"a picture that is no picture", "{\\rtf1 a{\\pict\\jpegblip 00112233}b}", QStringLiteral("ab"), false},
      {"a cell without a row", "{\\rtf1 \\intbl x\\cell}", QStringLiteral("\nx\n"), false},
      {"too many cells", "{\\rtf1 \\trowd" + QByteArray("\\intbl c\\cell").repeated(100) + "\\row}",
       QString(), false},
      {"a field without instruction", "{\\rtf1 {\\field{\\fldrslt shown}}}", QStringLiteral("shown"), false},
      {"fields nested deep", "{\\rtf1 " + QByteArray("{\\field{\\fldrslt ").repeated(40) + "x" +
                                 QByteArray("}}").repeated(40) + "}",
       QStringLiteral("x"), false},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.Name);
    QTextDocument doc;
    TRtfReadReport report;
    EXPECT_TRUE(RtfToDocument(QByteArrayView(c.Rtf), &doc, &report));
    // The case with too many cells uses this; the shape of its table is checked in
    // TooManyColumnsEndInTheLastCell.
    if (!c.Text.isNull()) EXPECT_EQ(doc.toPlainText(), c.Text);
    EXPECT_EQ(report.Malformed, c.Malformed);
  }
}

TEST(RtfDamaged, NoRtfAtAllLeavesTheDocumentEmpty) {
  QTextDocument doc;
  // The old text is there to show that a refused input still clears the document instead of
  // leaving it as it was.
  doc.setPlainText(QStringLiteral("old"));
  EXPECT_FALSE(RtfToDocument(QByteArrayView("plain text"), &doc));
  EXPECT_TRUE(doc.isEmpty());
  EXPECT_FALSE(RtfToDocument(QByteArrayView(""), &doc));
  // Blanks and line breaks before the opening brace are accepted, but the signature has to be
  // complete: the next check refuses "{\rt".
  EXPECT_TRUE(IsRtf(QByteArrayView("  \r\n{\\rtf1}")));
  EXPECT_FALSE(IsRtf(QStringLiteral("{\\rt")));
}

TEST(RtfDamaged, TooManyColumnsEndInTheLastCell) {
  QTextDocument doc;
  RtfToDocument(QByteArrayView("{\\rtf1 \\trowd" + QByteArray("\\intbl c\\cell").repeated(100) + "\\row}"), &doc);
  const QStringList d = rtftest::Describe(doc);
  ASSERT_GE(d.size(), 2);
  // Entry 0 is the empty paragraph before the table. Of the 100 cells in the row 63 become
  // columns; the check covers this shape, not where the text of the others went.
  EXPECT_TRUE(d[1].startsWith(QStringLiteral("TABLE 1x63"))) << d[1].toStdString();
}

}  // namespace
