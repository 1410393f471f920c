// The rows of a long list drawn by the paginator's own renderer: the pages
// must be those Qt's table layout gives the same rows.
#include <gtest/gtest.h>

#include <QImage>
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
                    .arg(attrs, texts[(r + col) % 5].arg(r).toHtmlEscaped());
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
    for (int k : {0, 1, qt.PageCount() - 1}) EXPECT_TRUE(pageImage(drawn, k) == pageImage(qt, k)) << "page " << k;
  }
}
