// The rows of a long list drawn by the paginator's own renderer: the pages
// must be those Qt's table layout gives the same rows.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QPainter>
#include <QTextDocument>

#include "PrintTestSupport.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintImport.h"
#include "print/document/WPUtils.h"
#include "print/preview/ListRows.h"
#include "print/preview/Paginator.h"

using namespace morv;

namespace {

QImage pageImage(const TPrintPaginator& APages, int APage) {
  const QSize size = APages.PagePixels().toSize();
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  APages.DrawPage(p, APage);
  return image;
}

// Where a horizontal and a vertical rule meet the two renderers antialias
// differently; such a pixel lies on a rule both ways in one of the images.
bool onTwoRules(const QImage& AImage, int x, int y) {
  const auto dark = [&](int px, int py) {
    return px >= 0 && py >= 0 && px < AImage.width() && py < AImage.height() && qGray(AImage.pixel(px, py)) < 160;
  };
  return (dark(x - 1, y) || dark(x + 1, y)) && (dark(x, y - 1) || dark(x, y + 1));
}

// The pixels that differ, but for those where two rules meet: their number
// grows with the rows on a page, not with a fault.
int differingPixels(const QImage& A, const QImage& B) {
  if (A.size() != B.size()) return A.width() * A.height();
  int n = 0;
  for (int y = 0; y < A.height(); ++y)
    for (int x = 0; x < A.width(); ++x)
      n += A.pixel(x, y) != B.pixel(x, y) && !onTwoRules(A, x, y) && !onTwoRules(B, x, y);
  return n;
}

}  // namespace

// A list of 400 rows with texts that wrap in narrow columns, empty cells, a
// grey head row repeated on every page and a paragraph after the table:
// drawn by us or laid out by Qt, the pages break at the same rows and look
// the same. A row the renderer's model doesn't know (text in the middle of
// its cell) is left to Qt.
TEST(ListRows, ALongListPrintsAsQtWouldLayItOut) {
  struct TCase {
    const char* Name;
    const char* CellAttributes;
    bool Drawn;
  } cases[] = {{"plain cells", "", true},
               {"right-aligned text", " align=\"right\"", true},
               {"text in the middle of the cell", " valign=\"middle\"", false}};
  const QString texts[] = {QStringLiteral("WPS-%1"), QStringLiteral("Butt weld of pressure vessel shells, row %1"),
                           QString(), QStringLiteral("135 / 141 %1"),
                           QStringLiteral("A very long unbroken designation ABCDEFGHIJKLMNOPQRSTUVWXYZ%1")};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString attrs = QString::fromLatin1(c.CellAttributes);
    QString body = QStringLiteral(
        "<p>List</p><table class=\"grid\"><tr wp-headrow=\"1\"><td class=\"colhead\" width=\"90\"><p>No.</p></td>"
        "<td class=\"colhead\" width=\"120\"><p>Text</p></td><td class=\"colhead\" width=\"60\"><p>Process</p></td></tr>");
    for (int r = 0; r < 400; ++r) {
      body += QStringLiteral("<tr wp-nobreak=\"1\">");
      for (int col = 0; col < 3; ++col)
        body += QStringLiteral("<td class=\"val\"%1><p>%2</p></td>")
                    .arg(attrs, QString(texts[(r + col) % 5]).replace(QLatin1String("%1"), QString::number(r)).toHtmlEscaped());
      body += QStringLiteral("</tr>");
    }
    body += QStringLiteral("</table><p>After the list</p>");
    TPrintDoc doc;
    doc.StyleSheet = QStringLiteral(
        "td.val { font-size: 8pt; padding: 2px; } td.colhead { background-color: #d9d9d9; font-weight: bold; }");
    doc.LoadPart(TPrintPart::Body, printtest::Xhtml(body));
    for (pugi::xpath_node n : doc.Body().select_nodes("//td")) SetWPAttr(n.node(), WPAT_BorderFlags, 15);

    TPrintPaginator drawn;
    drawn.Load(doc);
    EXPECT_EQ(drawn.ListRows() != nullptr, c.Drawn);
    if (drawn.ListRows()) EXPECT_GT(drawn.ListRows()->RowCount(), 300);

    auto body2 = std::make_unique<QTextDocument>();
    TPrintImport::Import(doc, TPrintPart::Body, *body2);
    TPrintPaginator qt;
    qt.Load(std::move(body2), nullptr, nullptr, doc.PageSetup);
    ASSERT_EQ(drawn.PageCount(), qt.PageCount());
    ASSERT_GE(qt.PageCount(), 5);
    for (int k = 0; k < qt.PageCount(); ++k) {
      const TPrintPageSlice &a = drawn.Pages()[size_t(k)], &b = qt.Pages()[size_t(k)];
      EXPECT_NEAR(a.Top, b.Top, 0.01) << "page " << k;
      EXPECT_NEAR(a.Bottom, b.Bottom, 0.01) << "page " << k;
      EXPECT_NEAR(a.RepeatHeight(), b.RepeatHeight(), 0.01) << "page " << k;
    }
    // the same pixels but for the antialiased corners where two rules meet
    // (a shifted glyph or rule differs in far more than that)
    for (int k : {0, 1, qt.PageCount() - 1}) EXPECT_LT(differingPixels(pageImage(drawn, k), pageImage(qt, k)), 400) << "page " << k;
  }
}

namespace {

// The lines of a table cell's first block as laid out.
QStringList cellLines(QTextDocument& ADoc, QTextTable& ATable, int ARow, int AColumn) {
  ADoc.documentLayout();  // lays the document out
  const QTextBlock block = ATable.cellAt(ARow, AColumn).firstCursorPosition().block();
  ADoc.documentLayout()->blockBoundingRect(block);
  QStringList lines;
  for (int i = 0; i < block.layout()->lineCount(); ++i) {
    const QTextLine line = block.layout()->lineAt(i);
    lines << block.text().mid(line.textStart(), line.textLength()).trimmed();
  }
  return lines;
}

}  // namespace

// A head caption whose word is wider than its column ("Mechanisierungsgrad"
// in a column the user made narrow) was broken inside the word. The column
// now takes the width from columns with room and breaks at word joints; the
// table keeps its width. Without room elsewhere the table grows, as far as
// the page lets it; a row that is no head row counts alike.
TEST(ListRows, HeadCaptionsBreakAtWordJoints) {
  struct TCase {
    const char* Name;
    int OtherWidth;  // the two other columns
    bool Head;
    bool Grows;  // the table is wider than its columns were
  } cases[] = {{"room in the other columns", 200, true, false},
               {"no room in the other columns", 12, true, true},
               {"no head row", 200, false, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString head = c.Head ? QStringLiteral(" wp-headrow=\"1\"") : QString();
    const QString body =
        QStringLiteral("<table class=\"grid\"><tr%1><td class=\"colhead\" width=\"%2\"><p>Nr.</p></td>"
                       "<td class=\"colhead\" width=\"40\"><p>Mechanisierungsgrad der Schweißprozesse</p></td>"
                       "<td class=\"colhead\" width=\"%2\"><p>Zeichnung</p></td></tr>"
                       "<tr><td><p>1</p></td><td><p>teilmechanisch</p></td><td><p>D-1</p></td></tr></table>")
            .arg(head)
            .arg(c.OtherWidth);
    TPrintDoc doc;
    doc.StyleSheet = QStringLiteral("td.colhead { font-weight: bold; padding: 2px; }");
    doc.LoadPart(TPrintPart::Body, printtest::Xhtml(body));
    QTextDocument qdoc;
    TPrintImport::Import(doc, TPrintPart::Body, qdoc);
    QTextTable* table = nullptr;
    for (QTextFrame* f : qdoc.rootFrame()->childFrames())
      if ((table = qobject_cast<QTextTable*>(f))) break;
    ASSERT_NE(table, nullptr);
    double total = 0;
    for (const QTextLength& w : table->format().columnWidthConstraints()) total += w.rawValue();
    if (c.Grows) EXPECT_GT(total, 40 + 2 * c.OtherWidth + 40);
    else EXPECT_NEAR(total, 40 + 2 * c.OtherWidth, 0.01);
    const QStringList lines = cellLines(qdoc, *table, 0, 1);
    const QStringList words = {QStringLiteral("Mechanisierungsgrad"), QStringLiteral("der"),
                               QStringLiteral("Schweißprozesse")};
    bool whole = true;
    for (const QString& line : lines)
      for (const QString& word : line.split(u' ', Qt::SkipEmptyParts)) whole = whole && words.contains(word);
    EXPECT_TRUE(whole) << lines.join(u'|').toStdString();
  }
}
