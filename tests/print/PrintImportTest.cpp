// The import of the finished DOM into a QTextDocument: markers become format
// properties; golden files of the fixture table after the helpers.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "PrintTestSupport.h"
#include "controls/Rtf.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintImages.h"
#include "print/document/PrintImport.h"
#include "print/document/PrintTasks.h"
#include "print/document/WPUtils.h"

using namespace morv;
using namespace printtest;

namespace {

// Pixel size and density are both fixed so that the natural size is known: 40 pixels at 3780 dots
// per metre are 10.58 mm, which at 96 per inch comes to 40 again, the width the import test
// expects.
QByteArray pngBytes(int W, int H) {
  QImage image(W, H, QImage::Format_RGB32);
  image.fill(Qt::darkBlue);
  image.setDotsPerMeterX(3780);  // 96 dpi
  image.setDotsPerMeterY(3780);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Walks the blocks in document order, those inside table cells included, and returns the first
// whose text contains Text, case-sensitively. With no match the block is invalid: its text is
// empty and its format properties read as unset, so a check for false should go with a check of
// the text.
QTextBlock blockWithText(const QTextDocument& Doc, const QString& Text) {
  for (QTextBlock b = Doc.begin(); b.isValid(); b = b.next())
    if (b.text().contains(Text)) return b;
  return {};
}

// Compares with the stored golden. With the environment variable set, the golden is first
// overwritten with the present result and then read back, so such a run renews the goldens rather
// than tests the output.
void compareGolden(const QString& Name, const QString& Actual) {
  const QString path = DataFile(Name);
  if (qEnvironmentVariableIsSet("MORVANE_WRITE_GOLDEN")) {
    // f lives only in this block: leaving it flushes and closes the file before ReadData is
    // called.
    QFile f(path);
    // A fatal assertion needs a void function and returns from this helper alone; the calling test
    // goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Actual.toUtf8());
  }
  EXPECT_EQ(Actual, QString::fromUtf8(ReadData(Name))) << Name.toStdString();
}

}  // namespace

// The DOM is finished first: tokens are converted to fields, the fields get a picture, an RTF
// reference and a tabbed text, and the deferred tab task runs. Only then comes the import, and the
// checks after it read nothing but qdoc.
TEST(PrintImport, MarkersBecomeFormatProperties) {
  TPrintDoc doc;
  doc.LoadPart(TPrintPart::Body, ReadData("import.xhtml"), "import.xhtml");
  ConvertMergeTokens(doc);
  ASSERT_TRUE(TPrintImageUtils::InsertPicture(doc, FindMergeField(doc.Body(), "Picture"), pngBytes(40, 20)));
  // The rtf element gets no text of its own, only the reference that AddRtf returns; the import
  // has to resolve it.
  TParagraph rtf = FindMergeField(doc.Body(), "Rtf").append_child("rtf");
  SetAttrS(rtf, "ref", doc.AddRtf("{\\rtf1\\ansi {\\b bold} rtf}"));
  TParagraph tabField = FindMergeField(doc.Body(), "tab");
  SetFieldText(tabField, QStringLiteral("\tright"));
  TAfterEndUpdateTasks tasks;
  // The 2 is the inset in millimetres: 2 * 1440 / 25.4 = 113.4, which the last check of this test
  // reads back as 113 twips.
  tasks.AddTask(ParagraphOf(tabField), PRINTTASK_SETRIGHTTAB, "2");
  tasks.Execute(doc);

  QTextDocument qdoc;
  TPrintImport::Import(doc, TPrintPart::Body, qdoc);

  // no marker is left: neither its character nor its anchor
  EXPECT_FALSE(qdoc.toPlainText().contains(QChar(0x200B)));
  // Anchor names sit in the character formats, where toPlainText doesn't show them, so the format
  // of each fragment is searched as well.
  for (QTextBlock b = qdoc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      for (const QString& n : it.fragment().charFormat().anchorNames()) EXPECT_FALSE(n.startsWith("wpm")) << n.toStdString();

  EXPECT_TRUE(blockWithText(qdoc, "Kept with").blockFormat().boolProperty(rpKeepWithNext));
  EXPECT_FALSE(blockWithText(qdoc, "Signed").blockFormat().boolProperty(rpKeepWithNext));
  // The bookmark ends up as a block property holding a list of names. The exact text comparison
  // after it shows that the bookmark left no character behind in the paragraph.
  EXPECT_EQ(blockWithText(qdoc, "Signed").blockFormat().property(ppBookmarks).toStringList(), QStringList{"Signature"});
  EXPECT_EQ(blockWithText(qdoc, "Signed").text(), QStringLiteral("Signed"));

  QTextCursor c(blockWithText(qdoc, "Head A"));
  QTextTable* table = c.currentTable();
  ASSERT_NE(table, nullptr);
  // The head row is recorded twice: in Qt's own header row count of the table and as a property of
  // the cell. The unbreakable mark is a cell property too, set in row 1 and not in row 2.
  EXPECT_EQ(table->format().headerRowCount(), 1);
  EXPECT_TRUE(table->cellAt(0, 0).format().boolProperty(ppHeaderRow));
  EXPECT_TRUE(table->cellAt(1, 0).format().boolProperty(ppUnbreakableRow));
  EXPECT_FALSE(table->cellAt(2, 0).format().boolProperty(ppUnbreakableRow));
  EXPECT_EQ(blockWithText(qdoc, "First").text(), QStringLiteral("First"));

  // the picture, handed over as a resource, carries its id
  bool picture = false;
  for (QTextBlock b = qdoc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      // Qt keeps an inline image as a fragment with an image format; the name in that format is
      // also the key under which the document holds the picture data as a resource.
      const QTextCharFormat f = it.fragment().charFormat();
      if (!f.isImageFormat()) continue;
      picture = true;
      EXPECT_EQ(f.property(ppPictureId).toString(), QStringLiteral("1"));
      EXPECT_DOUBLE_EQ(f.toImageFormat().width(), 40.0);
      EXPECT_FALSE(qdoc.resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name())).isNull());
    }
  // Without this check a document with no picture would pass, since the loop above would then test
  // nothing.
  EXPECT_TRUE(picture);

  // the RTF fragment, read by the codec
  const QTextBlock rtfBlock = blockWithText(qdoc, "bold rtf");
  // In the RTF source the space after \b only ends the control word, so the block reads "bold
  // rtf". The change of weight splits it into two fragments, and just the one holding "bold" is
  // looked at.
  ASSERT_TRUE(rtfBlock.isValid());
  bool bold = false;
  for (auto it = rtfBlock.begin(); !it.atEnd(); ++it)
    if (it.fragment().text().contains("bold")) bold = it.fragment().charFormat().fontWeight() == QFont::Bold;
  EXPECT_TRUE(bold);

  // the right tab stands 2 mm inside the paragraph's width
  const QTextBlock tabBlock = blockWithText(qdoc, "right");
  const QList<QTextOption::Tab> tabs = tabBlock.blockFormat().tabPositions();
  ASSERT_EQ(tabs.size(), 1);
  EXPECT_EQ(tabs[0].type, QTextOption::RightTab);
  // 2 mm are 2 * 96 / 25.4 = 7.56 pixels; the document margin is taken off on both sides because
  // textWidth includes it. The position may be off by 2 pixels, while the inset kept in twips must
  // match exactly.
  EXPECT_NEAR(tabs[0].position, qdoc.textWidth() - 2 * 96 / 25.4 - 2 * qdoc.documentMargin(), 2.0);
  EXPECT_EQ(tabBlock.blockFormat().intProperty(ppRightTabInset), 113);
}

TEST(PrintImport, FixtureTableGolden) {
  TPrintDoc doc;
  doc.LoadPart(TPrintPart::Body, ReadData("table.xhtml"), "table.xhtml");
  ConvertMergeTokens(doc);
  TTablePars pars;
  ASSERT_TRUE(TmyWPUtils::GetBookmarkPars2(doc, "TableData", pars,
                                           poDeleteBookmark | poDeleteRowTempMarker | poDeleteHeadTempMarker));
  struct Row {
    const char* process;
    const char* designation;
    const char* diameter;
  } rows[] = {{"141", "ISO 636-A W 42 5 W3Si1", "2.4"}, {"135", "ISO 14341-A G 46 4 M21 4Si1", "1.2"}};
  // after moves on to each new copy, so that the rows follow one another in the order of the
  // array.
  TParagraph after = pars.musterRow;
  for (const Row& r : rows) {
    after = TmyWPUtils::DuplicateTableRow(after, pars.musterRow);
    // The search starts at the new copy and not at the table, because the sample row still holds
    // fields of the same names.
    SetFieldText(FindMergeField(after, "Process"), QString::fromUtf8(r.process));
    SetFieldText(FindMergeField(after, "Designation"), QString::fromUtf8(r.designation));
    SetFieldText(FindMergeField(after, "Diameter"), QString::fromUtf8(r.diameter));
  }
  // The sample rows go only now: the loop copies from musterRow in each round.
  for (const TParagraph& muster : pars.musterRows) DeletePar(muster);
  TmyWPUtils::DeleteEmptyTableRows(pars.table, 0, QStringList{"IsMusterRow"});
  TmyWPStyles::NormalizeColWidth(pars.table);
  TmyWPStyles::UpdateTabelStyleAll(doc.Body());
  // The DOM is compared before the import, so a change in the merge shows in this golden, and a
  // change in the import alone shows only in the second one.
  compareGolden("table.dom.golden.xhtml", doc.ToXml(TPrintPart::Body));

  QTextDocument qdoc;
  TPrintImport::Import(doc, TPrintPart::Body, qdoc);
  compareGolden("table.import.golden.html", qdoc.toHtml());
  QTextCursor c(blockWithText(qdoc, "W3Si1"));
  ASSERT_NE(c.currentTable(), nullptr);
  // Two of the four rows are the copies filled from the array, the other two come from the
  // fixture.
  EXPECT_EQ(c.currentTable()->rows(), 4);
  EXPECT_EQ(c.currentTable()->columns(), 3);
}

// Qt draws collapsed borders about three times slower than separate ones, so
// a table of many rows is written with separate borders, each rule drawn by
// one cell only; a short table keeps the style sheet's collapsed borders.
TEST(PrintImport, ALongGridTableDrawsEachRuleOnceWithSeparateBorders) {
  // The two sizes lie well to either side of the switch: 20 body rows keep collapsed borders, 400
  // get separate ones. The exact threshold is not pinned here.
  struct Case {
    int rows;
    bool separate;
  } cases[] = {{20, false}, {400, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    QString body = QStringLiteral("<table class=\"grid\"><thead><tr><td>No.</td><td>Process</td></tr></thead><tbody>");
    for (int r = 0; r < c.rows; ++r) body += QStringLiteral("<tr><td>W-%1</td><td>141</td></tr>").arg(r);
    body += QStringLiteral("</tbody></table>");
    TPrintDoc doc;
    doc.StyleSheet = QStringLiteral("table { border-collapse: collapse; }");
    doc.LoadPart(TPrintPart::Body, Xhtml(body));
    // The cells all get the same border flags, so a side lacking in the HTML was left out by the
    // export and not by the input.
    for (pugi::xpath_node n : doc.Body().select_nodes("//td")) SetWPAttr(n.node(), WPAT_BorderFlags, 15);
    const QString html = TPrintImport::ExportHtml(doc, TPrintPart::Body);
    // the cells in the order written: header, first body row, second body row
    QStringList cells;
    // Cuts out the opening tags only, from "<td" up to the ">", so that the checks see a cell's
    // attributes and not its content. Two columns give indexes 0 and 1 for the header, 2 and 3 for
    // the first body row, 4 and 5 for the second.
    for (qsizetype at = html.indexOf(QLatin1String("<td")); at >= 0 && cells.size() < 6;
         at = html.indexOf(QLatin1String("<td"), at + 1))
      cells << html.mid(at, html.indexOf(QLatin1Char('>'), at) - at);
    ASSERT_EQ(cells.size(), 6);
    for (const QString& cell : cells) {
      EXPECT_TRUE(cell.contains(QLatin1String("border-right"))) << cell.toStdString();
      EXPECT_TRUE(cell.contains(QLatin1String("border-bottom"))) << cell.toStdString();
    }
    EXPECT_EQ(html.contains(QLatin1String("border-collapse:separate")), c.separate);
    EXPECT_TRUE(cells[0].contains(QLatin1String("border-top")));
    EXPECT_TRUE(cells[1].contains(QLatin1String("border-top")));
    EXPECT_TRUE(cells[2].contains(QLatin1String("border-left")));
    // below the first row and right of the first column the rule is the
    // neighbour's
    EXPECT_EQ(!cells[2].contains(QLatin1String("border-top")), c.separate);
    // Cell 3 is the second column, so its left rule is the right one of cell 2. Comparing with
    // c.separate tests both ways: with 20 rows the side must be there, with 400 it must be
    // missing.
    EXPECT_EQ(!cells[3].contains(QLatin1String("border-left")), c.separate);

    QTextDocument target;
    TPrintImport::Import(doc, TPrintPart::Body, target);
    QTextTable* table = nullptr;
    // The cast gives null for a frame that is no table, so table stays null when the loop finds
    // none.
    for (QTextFrame* f : target.rootFrame()->childFrames())
      if ((table = qobject_cast<QTextTable*>(f))) break;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->format().borderCollapse(), !c.separate);
    if (c.separate) {
      // The cells must touch and the table must draw no frame of its own, or gaps and double lines
      // would appear beside the cells' rules.
      EXPECT_EQ(table->format().cellSpacing(), 0);
      EXPECT_EQ(table->format().border(), 0);
    }
    // One row more than the body has, for the thead.
    EXPECT_EQ(table->rows(), c.rows + 1);
    EXPECT_EQ(table->format().headerRowCount(), 1);
  }
}

namespace {

// Every table of a document, cell by cell: its text and formats, so that two
// imports can be compared.
QStringList tableCellsDump(const QTextDocument& ADoc) {
  QStringList out;
  // The property map is sorted by key, so equal formats give equal strings. ObjectIndex is left
  // out because it numbers objects within one document and may differ between two that look the
  // same.
  auto props = [](const QTextFormat& AFormat) {
    QStringList p;
    const QMap<int, QVariant> map = AFormat.properties();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
      if (it.key() != QTextFormat::ObjectIndex) p << QStringLiteral("%1=%2").arg(it.key()).arg(it.value().toString());
    return p.join(u',');
  };
  for (QTextFrame* f : ADoc.rootFrame()->childFrames()) {
    auto* t = qobject_cast<QTextTable*>(f);
    if (!t) continue;
    // One line for the table and then one for each cell position; the line count checked in the
    // test below relies on this.
    out << QStringLiteral("table %1x%2 %3").arg(t->rows()).arg(t->columns()).arg(props(t->format()));
    for (int r = 0; r < t->rows(); ++r)
      for (int c = 0; c < t->columns(); ++c) {
        const QTextTableCell cell = t->cellAt(r, c);
        QString line = QStringLiteral("%1/%2 [%3] cell{%4}").arg(r).arg(c).arg(props(cell.format()));
        for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
          const QTextBlock b = it.currentBlock();
          // The block's own character format is written too: an empty cell has no fragment, so its
          // font would otherwise go uncompared.
          line += QStringLiteral(" block{%1} char{%2}").arg(props(b.blockFormat()), props(b.charFormat()));
          for (QTextBlock::iterator f = b.begin(); !f.atEnd(); ++f)
            line += QStringLiteral(" \"%1\"{%2}").arg(f.fragment().text(), props(f.fragment().charFormat()));
        }
        out << line;
      }
  }
  return out;
}

}  // namespace

// A long list's rows alike at its end are copied rather than read: the
// document is the same as read in full (texts with white space, no-break
// spaces, escapes and empty cells, an inline bold text, grey head cells,
// the unbreakable-row mark), and a row the copy can't make is read. (A text
// in an inline element that is empty in some rows gives those rows another
// shape, so the bold column always has one.)
TEST(PrintImport, ALongListsRowsAreCopiedAsTheReaderWouldReadThem) {
  // Column one takes texts[r % 6], column three texts[(r + 3) % 6], so the two never match within
  // a row: row 0 has "W-1" in front and an empty third cell, row 3 the reverse.
  const QString texts[] = {QStringLiteral("W-1"), QStringLiteral("  a \n  b  "), QStringLiteral("x\u00a0 y"),
                           QString(), QStringLiteral("<&>"), QStringLiteral("135 / 141")};
  struct TCase {
    const char* Name;
    const char* LastCell;  // the last cell of the last row
    bool Copied;
    // The default of -1 matches no row number, so such a case has no odd row.
    int Odd = -1;  // a row whose first cell has a colour of its own
  } cases[] = {{"plain rows", "<p>end</p>", true},
               {"a line break in the last row", "<p>a<br/>b</p>", false},
               {"a picture in the last row", "<p><img src=\"x.png\"/></p>", false},
               {"a row unlike the rows after it", "<p>end</p>", true, 220},
               {"the first row unlike the rows after it", "<p>end</p>", true, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    QString body = QStringLiteral(
        "<p>List</p><table class=\"grid\"><tr wp-headrow=\"1\"><td class=\"colhead\"><p>No.</p></td>"
        "<td class=\"colhead\"><p>Text</p></td><td class=\"colhead\"><p>Process</p></td></tr>");
    const int rows = 300;
    for (int r = 0; r < rows; ++r) {
      // The three texts go into one arg call, which replaces the places at once; with chained
      // calls a percent sign in an inserted text could be taken for a place. Each row has a
      // bgcolor, so the odd row differs in its value and not in its markup.
      body += QStringLiteral("<tr wp-nobreak=\"1\"><td class=\"val\"%3><p>%1</p></td><td class=\"val\"><p><b>%2</b></p></td>")
                  .arg(texts[r % 6].toHtmlEscaped(), QStringLiteral(" B %1 ").arg(r),
                       QStringLiteral(" bgcolor=\"%1\"").arg(r == c.Odd ? "#ffcc00" : "#ffffff"));
      body += r + 1 == rows ? QStringLiteral("<td class=\"val\">%1</td></tr>").arg(QString::fromLatin1(c.LastCell))
                            : QStringLiteral("<td class=\"val\"><p>%1</p></td></tr>").arg(texts[(r + 3) % 6].toHtmlEscaped());
    }
    body += QStringLiteral("</table><p>After</p>");
    TPrintDoc doc;
    doc.StyleSheet = QStringLiteral(
        "table { border-collapse: collapse; } td.val { font-size: 8pt; padding: 1px; } "
        "td.colhead { background-color: #d9d9d9; font-weight: bold; }");
    doc.LoadPart(TPrintPart::Body, Xhtml(body));
    for (pugi::xpath_node n : doc.Body().select_nodes("//td")) SetWPAttr(n.node(), WPAT_BorderFlags, 15);
    QTextDocument copied, read;
    // Import returns how many rows were copied. With false as the last argument it copies none,
    // which makes read the reference to compare with.
    const int n = TPrintImport::Import(doc, TPrintPart::Body, copied);
    EXPECT_EQ(TPrintImport::Import(doc, TPrintPart::Body, read, false), 0);
    // Copying depends on the rows at the end, so an unfit last row gives 0. With row 220 odd, only
    // rows 221 to 299 can follow suit, hence fewer than 300 - 220 = 80. An odd row 0 counts as a
    // plain case here and must still leave more than 250.
    if (!c.Copied) EXPECT_EQ(n, 0);
    else if (c.Odd > 0) EXPECT_EQ(n > 0 && n < rows - c.Odd, true) << n;
    else EXPECT_GT(n, 250);
    EXPECT_EQ(copied.toPlainText(), read.toPlainText());
    const QStringList a = tableCellsDump(copied), b = tableCellsDump(read);
    ASSERT_EQ(a.size(), b.size());
    // One table line plus 301 rows of 3 cells, 904 in all; this keeps two empty dumps from passing
    // as equal.
    ASSERT_EQ(a.size(), 1 + (rows + 1) * 3);
    for (qsizetype i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << i;
  }
}
