// Page breaks of the paginator and the pages it writes to a printer and a PDF.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "PrintTestSupport.h"
#include "print/preview/Paginator.h"

using namespace morv;

namespace {

QString rows(int ACount, const QString& AText = QStringLiteral("Row")) {
  QString s;
  for (int r = 0; r < ACount; ++r)
    s += QStringLiteral("<tr><td>%1 %2</td><td>x</td></tr>").arg(AText).arg(r + 1);
  return s;
}

QString paragraphs(int ACount) {
  QString s;
  for (int k = 0; k < ACount; ++k) s += QStringLiteral("<p>Filler paragraph %1</p>").arg(k + 1);
  return s;
}

void load(TPrintPaginator& APages, const QString& ABody, const QString& AHeader = QString(),
          const QString& AFooter = QString()) {
  TPrintDoc doc;
  doc.LoadPart(TPrintPart::Body, printtest::Xhtml(ABody));
  if (!AHeader.isEmpty()) doc.LoadPart(TPrintPart::Header, printtest::Xhtml(AHeader));
  if (!AFooter.isEmpty()) doc.LoadPart(TPrintPart::Footer, printtest::Xhtml(AFooter));
  APages.Load(doc);
}

QTextTable* firstTextTable(QTextDocument* ADoc) {
  for (QTextFrame* f : ADoc->rootFrame()->childFrames())
    if (auto* t = qobject_cast<QTextTable*>(f)) return t;
  return nullptr;
}

// The page whose slice holds the rectangle whole; -1 when it is cut.
int pageOf(const TPrintPaginator& APages, const QRectF& ARect) {
  for (int k = 0; k < APages.PageCount(); ++k) {
    const TPrintPageSlice& s = APages.Pages()[size_t(k)];
    if (s.Top <= ARect.top() + 0.5 && ARect.bottom() <= s.Bottom + 0.5) return k;
  }
  return -1;
}

QRectF blockRect(QTextDocument* ADoc, const QTextBlock& ABlock) {
  return ADoc->documentLayout()->blockBoundingRect(ABlock);
}

void expectContiguous(const TPrintPaginator& APages) {
  const auto& p = APages.Pages();
  ASSERT_FALSE(p.empty());
  EXPECT_DOUBLE_EQ(p.front().Top, 0.0);
  const double body = APages.BodyRect().height();
  for (size_t k = 0; k < p.size(); ++k) {
    EXPECT_LE(p[k].Bottom - p[k].Top + p[k].RepeatHeight(), body + 1.0) << "page " << k;
    // Pages follow each other; what lies between two is blank space at most.
    if (k > 0) {
      EXPECT_LE(p[k - 1].Bottom, p[k].Top + 0.01) << "page " << k;
      EXPECT_LT(p[k].Top - p[k - 1].Bottom, 40.0) << "page " << k;
    }
  }
}

int pdfPages(const QString& AFile) {
  QFile f(AFile);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QString text = QString::fromLatin1(f.readAll());
  return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

}  // namespace

TEST(Paginator, LongTableNeverSplitsARowAndRepeatsItsHeader) {
  TPrintPaginator pages;
  load(pages, QStringLiteral("<table border=\"1\"><thead><tr><td>Pass</td><td>Process</td></tr></thead><tbody>") +
                  rows(80) + QStringLiteral("</tbody></table>"));
  ASSERT_GE(pages.PageCount(), 2);
  expectContiguous(pages);
  QTextTable* t = firstTextTable(pages.Body());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->format().headerRowCount(), 1);
  for (int r = 0; r < t->rows(); ++r) {
    const QRectF rect = blockRect(pages.Body(), t->cellAt(r, 0).firstCursorPosition().block());
    EXPECT_GE(pageOf(pages, rect), 0) << "row " << r << " is cut";
  }
  EXPECT_EQ(pages.Pages()[0].RepeatHeight(), 0.0);
  for (int k = 1; k < pages.PageCount(); ++k) EXPECT_GT(pages.Pages()[size_t(k)].RepeatHeight(), 0.0) << k;
}

TEST(Paginator, CaptionStaysWithItsTableAndNewPageIsKept) {
  // Enough filler to leave room for the caption but not for the table's first rows.
  for (int filler = 30; filler <= 60; filler += 3) {
    TPrintPaginator pages;
    load(pages, paragraphs(filler) + QStringLiteral("<p wp-keepnext=\"1\">Table 1: passes</p><table border=\"1\">") +
                    rows(10) + QStringLiteral("</table>"));
    expectContiguous(pages);
    QTextTable* t = firstTextTable(pages.Body());
    ASSERT_NE(t, nullptr);
    const QTextBlock caption = pages.Body()->findBlock(t->firstPosition() - 2);
    ASSERT_TRUE(caption.isValid());
    ASSERT_TRUE(caption.text().startsWith(QStringLiteral("Table 1")));
    const QRectF row = blockRect(pages.Body(), t->cellAt(0, 0).firstCursorPosition().block());
    EXPECT_EQ(pageOf(pages, blockRect(pages.Body(), caption)), pageOf(pages, row)) << filler;
  }
}

TEST(Paginator, ARowMarkedToKeepWithNextNeverEndsAPage) {
  // a group caption row ("Current") before its sub-value row, at every place of a page
  int movedOn = 0;
  for (int before = 40; before <= 70; ++before) {
    TPrintPaginator pages;
    load(pages, QStringLiteral("<table border=\"1\"><tr wp-headrow=\"1\"><td>Parameter</td><td>141</td></tr>") +
                    rows(before) + QStringLiteral("<tr wp-keepnext=\"1\"><td>Current</td><td></td></tr>") +
                    QStringLiteral("<tr><td>Current [A]</td><td>95 A</td></tr>") + rows(5, QStringLiteral("After")) +
                    QStringLiteral("</table>"));
    expectContiguous(pages);
    QTextTable* t = firstTextTable(pages.Body());
    ASSERT_NE(t, nullptr);
    const int group = before + 1;
    ASSERT_EQ(t->cellAt(group, 0).firstCursorPosition().block().text(), QStringLiteral("Current"));
    const int groupPage = pageOf(pages, blockRect(pages.Body(), t->cellAt(group, 0).firstCursorPosition().block()));
    const int subPage = pageOf(pages, blockRect(pages.Body(), t->cellAt(group + 1, 0).firstCursorPosition().block()));
    EXPECT_EQ(groupPage, subPage) << before;
    const int prevPage = pageOf(pages, blockRect(pages.Body(), t->cellAt(group - 1, 0).firstCursorPosition().block()));
    if (prevPage != groupPage) ++movedOn;
  }
  EXPECT_GT(movedOn, 0) << "no case put the break at the group";
}

TEST(Paginator, PageNumberOfPageCountOnEveryPage) {
  TPrintPaginator pages;
  load(pages, paragraphs(150), QStringLiteral("<p>WPS 001</p>"),
       QStringLiteral("<p>Page #PAGE# of #PAGES#</p>"));
  ASSERT_GE(pages.PageCount(), 3);
  expectContiguous(pages);
  for (int k = 0; k < pages.PageCount(); ++k) {
    EXPECT_EQ(pages.FooterText(k), QStringLiteral("Page %1 of %2").arg(k + 1).arg(pages.PageCount()));
    EXPECT_EQ(pages.HeaderText(k), QStringLiteral("WPS 001"));
  }
  // The header and footer take their room from the body.
  TPrintPaginator bare;
  load(bare, paragraphs(150));
  EXPECT_LT(pages.BodyRect().height(), bare.BodyRect().height());
}

TEST(Paginator, RowTallerThanAPageIsCut) {
  QString lines;
  for (int k = 0; k < 120; ++k) lines += QStringLiteral("line %1<br/>").arg(k);
  TPrintPaginator pages;
  load(pages, QStringLiteral("<p>Before</p><table border=\"1\"><tr><td>") + lines +
                  QStringLiteral("</td></tr><tr><td>After</td></tr></table>"));
  ASSERT_GE(pages.PageCount(), 2);
  expectContiguous(pages);
  EXPECT_GE(pages.Pages().back().Bottom, pages.Body()->documentLayout()->documentSize().height() - 0.5);
}

TEST(Paginator, LandscapeAndMarginsShapeThePage) {
  TPrintDoc doc;
  doc.LoadPart(TPrintPart::Body, printtest::Xhtml(paragraphs(60)));
  TPrintPaginator portrait;
  portrait.Load(doc);
  doc.PageSetup.Landscape = true;
  doc.PageSetup.MarginTwips = QMarginsF(567, 1134, 567, 1134);
  TPrintPaginator landscape;
  landscape.Load(doc);
  EXPECT_GT(landscape.PagePixels().width(), landscape.PagePixels().height());
  EXPECT_NEAR(landscape.BodyRect().width(), (16838 - 1134) / 15.0, 0.5);
  EXPECT_GT(landscape.PageCount(), portrait.PageCount());
}

TEST(Paginator, PreviewPrinterAndPdfGiveTheSamePages) {
  TPrintPaginator pages;
  load(pages, paragraphs(20) + QStringLiteral("<table border=\"1\"><thead><tr><td>H</td><td>H</td></tr></thead>") +
                  rows(90) + QStringLiteral("</table>"),
       QString(), QStringLiteral("<p>Page #PAGE# of #PAGES#</p>"));
  ASSERT_GE(pages.PageCount(), 3);
  QTemporaryDir dir;
  const QString viaPrinter = dir.filePath(QStringLiteral("printer.pdf"));
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(viaPrinter);
    printer.setFullPage(true);
    pages.SetupDevice(printer);
    EXPECT_EQ(pages.PrintPages(printer, 0, pages.PageCount() - 1), pages.PageCount());
  }
  const QString viaWriter = dir.filePath(QStringLiteral("writer.pdf"));
  QString error;
  ASSERT_TRUE(WritePrintPdf(pages, viaWriter, QStringLiteral("WPS 001"), &error)) << error.toStdString();
  EXPECT_EQ(pdfPages(viaPrinter), pages.PageCount());
  EXPECT_EQ(pdfPages(viaWriter), pages.PageCount());
  // A range prints only its pages.
  QPdfWriter part(dir.filePath(QStringLiteral("part.pdf")));
  pages.SetupDevice(part);
  EXPECT_EQ(pages.PrintPages(part, 1, 99), pages.PageCount() - 1);
}

TEST(Paginator, FailedPdfWriteKeepsTheOldFileAndIsReported) {
  TPrintPaginator pages;
  load(pages, paragraphs(3));
  QTemporaryDir dir;
  QString error;
  EXPECT_FALSE(WritePrintPdf(pages, dir.filePath(QStringLiteral("missing/out.pdf")), QString(), &error));
  EXPECT_FALSE(error.isEmpty());
  // A directory in the way: nothing is written, the directory stays.
  const QString blocked = dir.filePath(QStringLiteral("blocked.pdf"));
  ASSERT_TRUE(QDir().mkpath(blocked));
  EXPECT_FALSE(WritePrintPdf(pages, blocked, QString(), &error));
  EXPECT_TRUE(QFileInfo(blocked).isDir());
  // A good write replaces an existing file whole.
  const QString target = dir.filePath(QStringLiteral("wps.pdf"));
  {
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  ASSERT_TRUE(WritePrintPdf(pages, target, QStringLiteral("WPS"), &error));
  QFile f(target);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("%PDF"));
}
