// Tables of a printout within their page and with every word, date and
// number whole: a column too narrow for its longest word takes the width from
// columns with room; with no room, the table's font shrinks; columns wider
// together than the page are narrowed to it.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include "PrintTestSupport.h"
#include "print/document/PrintTableFit.h"
#include "print/preview/Paginator.h"

using namespace morv;

namespace {

// The lines of the body's table cells that start inside a word: their text
// from the piece before the break.
QStringList brokenWords(const QTextDocument& ADoc) {
  QStringList broken;
  ADoc.documentLayout()->documentSize();  // laid out
  for (QTextBlock b = ADoc.begin(); b.isValid(); b = b.next()) {
    const QTextLayout* layout = b.layout();
    const QString text = b.text();
    for (int i = 1; layout && i < layout->lineCount(); ++i) {
      const int at = layout->lineAt(i).textStart();
      if (at <= 0 || at >= text.size()) continue;
      const QChar before = text.at(at - 1);
      if (before.isSpace() || before == u'-' || before == u'/' || before == QChar(0x00AD)) continue;
      broken << text.left(at) + u'|' + text.mid(at);
    }
  }
  return broken;
}

double tableRight(const QTextDocument& ADoc) {
  double right = 0;
  for (QTextFrame* f : ADoc.rootFrame()->childFrames())
    if (qobject_cast<QTextTable*>(f)) right = std::max(right, ADoc.documentLayout()->frameBoundingRect(f).right());
  return right;
}

double firstCellPointSize(const QTextDocument& ADoc) {
  for (QTextFrame* f : ADoc.rootFrame()->childFrames())
    if (auto* t = qobject_cast<QTextTable*>(f)) {
      const QTextBlock b = ADoc.findBlock(t->cellAt(0, 0).firstPosition());
      return b.begin().atEnd() ? 0.0 : b.begin().fragment().charFormat().font().resolve(ADoc.defaultFont()).pointSizeF();
    }
  return 0;
}

}  // namespace

TEST(TableFit, WordsDatesAndNumbersStayWholeAndTablesWithinThePage) {
  const QString longWords = QStringLiteral("Durchstrahlungsprüfung Wärmeeinflusszone");
  const struct {
    const char* Name;
    QString Body;
    bool FontShrinks;
  } cases[] = {
      {"a narrow fixed column beside one with room",
       QStringLiteral("<table><tr><td wp-width=\"500\"><p>%1</p></td><td wp-width=\"500\"><p>09.12.2032</p></td>"
                      "<td wp-width=\"6000\"><p>x</p></td></tr></table>")
           .arg(longWords),
       false},
      {"narrow percentage columns beside one with room",
       QStringLiteral("<table width=\"100%\"><tr><td width=\"6%\"><p>%1</p></td><td width=\"5%\"><p>09.12.2032 "
                      "168,3</p></td><td width=\"89%\"><p>x</p></td></tr></table>")
           .arg(longWords),
       false},
      {"every column too narrow",
       QStringLiteral("<table width=\"100%\"><tr>%1</tr></table>")
           .arg(QString(QStringLiteral("<td width=\"10%\"><p>Werkstückdicke 09.12.2032</p></td>")).repeated(10)),
       true},
      {"fixed columns wider together than the page",
       QStringLiteral("<table><tr>%1</tr></table>")
           .arg(QString(QStringLiteral("<td wp-width=\"2000\"><p>Zeichnung 4711</p></td>")).repeated(6)),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TPrintDoc doc;
    doc.LoadPart(TPrintPart::Body, printtest::Xhtml(c.Body));
    TPrintPaginator pages;
    pages.Load(doc);
    const QTextDocument& body = *pages.Body();
    EXPECT_EQ(brokenWords(body), QStringList());
    EXPECT_LE(tableRight(body), body.textWidth() + 0.5);
    const double size = firstCellPointSize(body);
    if (c.FontShrinks) {
      EXPECT_LT(size, 9.0);
      EXPECT_GE(size, 9.0 * MinFontScale - 0.01);
    } else {
      EXPECT_DOUBLE_EQ(size, 9.0);
    }
  }
}
