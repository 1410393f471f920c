#include "print/preview/Paginator.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>

#include "controls/Rtf.h"
#include "print/document/PrintImport.h"
#include "print/preview/ListRows.h"

namespace morv {

namespace {

constexpr double TwipsPerPixel = 15.0;

// A piece of the body that a page break may not cut: a block, a table row
// or a frame.
struct TUnit {
  double Top = 0;
  double Bottom = 0;
  bool KeepWithNext = false;
  bool BreakBefore = false;
  // For a table row below the header rows: the header rows' range.
  double RepeatTop = 0;
  double RepeatBottom = 0;
};

void addBlock(const QTextDocument& ADoc, const QTextBlock& ABlock, std::vector<TUnit>& AUnits) {
  const QRectF r = ADoc.documentLayout()->blockBoundingRect(ABlock);
  // The empty block the document keeps after every table lies inside the
  // table's last row: it is no place to break, and it must not end the run
  // of rows and paragraphs kept together across the table's end (a
  // statement and its signatures kept with the table before them).
  if (!AUnits.empty() && ABlock.text().isEmpty() && r.top() >= AUnits.back().Top - 0.5 &&
      r.bottom() <= AUnits.back().Bottom + 0.5)
    return;
  TUnit u;
  u.Top = r.top();
  u.Bottom = r.bottom();
  const QTextBlockFormat f = ABlock.blockFormat();
  u.KeepWithNext = f.property(rpKeepWithNext).toBool();
  u.BreakBefore = (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) != 0;
  AUnits.push_back(u);
}

// The top of each row: the top of the content of its cells' first blocks,
// less their padding and the border above, so that a slice starting there
// shows the row's top line. A cell that spans from a row above, or from the
// column before, counts once. Cell formats are read by index: a cell's own
// format() copies every property, and a long list asks 55,000 of them.
std::vector<double> rowTops(const QTextDocument& ADoc, const QTextTable& ATable,
                            std::vector<QTextBlock>& AFirstBlocks) {
  const QTextTableFormat tf = ATable.format();
  const int rows = ATable.rows(), cols = ATable.columns();
  const QList<QTextFormat> formats = ADoc.allFormats();
  QAbstractTextDocumentLayout* layout = ADoc.documentLayout();
  std::vector<int> above(size_t(cols), -1);  // the first position of the cell last seen in each column
  std::vector<double> tops(size_t(rows), 1e300);
  AFirstBlocks.assign(size_t(rows), QTextBlock());
  for (int r = 0; r < rows; ++r) {
    int before = -1;
    for (int c = 0; c < cols; ++c) {
      const QTextTableCell cell = ATable.cellAt(r, c);
      if (!cell.isValid()) continue;
      const int first = cell.firstPosition();
      const bool seen = first == above[size_t(c)] || first == before;
      above[size_t(c)] = before = first;
      if (c == 0) AFirstBlocks[size_t(r)] = ADoc.findBlock(first);
      if (seen) continue;
      const QTextBlock block = c == 0 ? AFirstBlocks[size_t(r)] : ADoc.findBlock(first);
      const QRectF rect = layout->blockBoundingRect(block);
      const int index = cell.tableCellFormatIndex();
      const QTextFormat cf = index >= 0 && index < formats.size() ? formats.at(index) : QTextFormat();
      const double pad = cf.hasProperty(QTextFormat::TableCellTopPadding) ? cf.doubleProperty(QTextFormat::TableCellTopPadding)
                                                                           : tf.cellPadding();
      tops[size_t(r)] = std::min(tops[size_t(r)], rect.top() - pad - tf.border());
    }
  }
  return tops;
}

void addTable(const QTextDocument& ADoc, QTextTable& ATable, std::vector<TUnit>& AUnits,
              const TPrintListRows* ADrawn) {
  const QRectF frame = ADoc.documentLayout()->frameBoundingRect(&ATable);
  const int rows = ATable.rows();
  if (rows == 0) return;
  std::vector<QTextBlock> firstBlocks;
  std::vector<double> bounds = rowTops(ADoc, ATable, firstBlocks);
  // the rows we draw follow the table's last row
  bounds.push_back(ADrawn ? ADrawn->Top() : frame.bottom());
  bounds[0] = std::min(bounds[0], frame.top());
  for (int r = 1; r < rows; ++r) bounds[r] = std::clamp(bounds[r], bounds[r - 1], frame.bottom());
  const int header = std::clamp(ATable.format().headerRowCount(), 0, rows - 1);
  // the rows a page the table runs onto repeats: its head rows only; rows
  // above them that stay with the table's start (a test's title and the
  // values of its head) print once, so a table over a page break never
  // reads as two
  int repeatFrom = 0;
  while (repeatFrom < header && !ATable.cellAt(repeatFrom, 0).format().boolProperty(ppHeaderRow)) ++repeatFrom;
  if (repeatFrom >= header) repeatFrom = 0;
  const QTextBlockFormat before = firstBlocks[0].blockFormat();
  for (int r = 0; r < rows; ++r) {
    TUnit u;
    u.Top = bounds[r];
    u.Bottom = bounds[r + 1];
    // a header row, or a row marked to stay with the row below it (the
    // caption row of a group of sub-values); a last row so marked stays
    // with what follows the table
    u.KeepWithNext = (r < header && r + 1 < rows) || firstBlocks[size_t(r)].blockFormat().property(rpKeepWithNext).toBool();
    if (r == 0)
      u.BreakBefore = (ATable.format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) ||
                      (before.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    if (r >= header && header > 0) {
      u.RepeatTop = bounds[size_t(repeatFrom)];
      u.RepeatBottom = bounds[header];
    }
    AUnits.push_back(u);
  }
  if (!ADrawn) return;
  for (int r = 0; r < ADrawn->RowCount(); ++r) {
    TUnit u;
    u.Top = ADrawn->RowTop(r);
    u.Bottom = ADrawn->RowTop(r + 1);
    if (header > 0) {
      u.RepeatTop = bounds[size_t(repeatFrom)];
      u.RepeatBottom = bounds[header];
    }
    AUnits.push_back(u);
  }
  // the rest of the table below its rows
  AUnits.back().Bottom += frame.bottom() - ADrawn->Top();
}

// The units of the body; where ADrawn's rows stand, what follows them lies
// their height lower than in the document.
std::vector<TUnit> collectUnits(const QTextDocument& ADoc, const TPrintListRows* ADrawn) {
  std::vector<TUnit> units;
  QTextFrame* root = ADoc.rootFrame();
  double shift = 0;
  for (QTextFrame::iterator it = root->begin(); !it.atEnd(); ++it) {
    const size_t from = units.size();
    if (QTextFrame* f = it.currentFrame()) {
      if (auto* t = qobject_cast<QTextTable*>(f)) {
        const bool drawn = ADrawn && ADrawn->Table() == t;
        addTable(ADoc, *t, units, drawn ? ADrawn : nullptr);
        if (drawn) {
          shift = ADrawn->Height();
          continue;
        }
      } else {
        const QRectF r = ADoc.documentLayout()->frameBoundingRect(f);
        units.push_back(TUnit{r.top(), r.bottom()});
      }
    } else {
      addBlock(ADoc, it.currentBlock(), units);
    }
    for (size_t k = from; k < units.size() && shift > 0; ++k) {
      TUnit& u = units[k];
      u.Top += shift;
      u.Bottom += shift;
      if (u.RepeatBottom > u.RepeatTop) {
        u.RepeatTop += shift;
        u.RepeatBottom += shift;
      }
    }
  }
  return units;
}

double docHeight(const QTextDocument* ADoc) {
  return ADoc ? ADoc->documentLayout()->documentSize().height() : 0.0;
}

}  // namespace

TPrintPaginator::TPrintPaginator() = default;
TPrintPaginator::~TPrintPaginator() = default;

void TPrintPaginator::Load(const TPrintDoc& ADoc) {
  TPrintPageSetup setup = ADoc.PageSetup;
  if (setup.Landscape && setup.PaperTwips.width() < setup.PaperTwips.height()) setup.PaperTwips.transpose();
  const double width = std::max(1.0, (setup.PaperTwips.width() - setup.MarginTwips.left() -
                                      setup.MarginTwips.right()) / TwipsPerPixel);
  auto make = [&](TPrintPart APart) {
    auto doc = std::make_unique<QTextDocument>();
    doc->setTextWidth(width);
    TPrintImport::Import(ADoc, APart, *doc);
    // every setTextWidth lays the whole document out again, even at the
    // width it has: with a list of thousands of rows that is seconds
    if (std::abs(doc->textWidth() - width) > 0.01) doc->setTextWidth(width);
    return doc;
  };
  TPrintRows rows;
  auto body = std::make_unique<QTextDocument>();
  body->setTextWidth(width);
  TPrintImport::Import(ADoc, TPrintPart::Body, *body, true, &rows);
  if (std::abs(body->textWidth() - width) > 0.01) body->setTextWidth(width);
  auto header = make(TPrintPart::Header);
  auto footer = make(TPrintPart::Footer);
  if (header->isEmpty()) header.reset();
  if (footer->isEmpty()) footer.reset();
  Load(std::move(body), std::move(header), std::move(footer), setup, std::move(rows));
}

void TPrintPaginator::Load(std::unique_ptr<QTextDocument> ABody, std::unique_ptr<QTextDocument> AHeader,
                           std::unique_ptr<QTextDocument> AFooter, const TPrintPageSetup& ASetup, TPrintRows ARows) {
  FSetup = ASetup;
  if (FSetup.Landscape && FSetup.PaperTwips.width() < FSetup.PaperTwips.height()) FSetup.PaperTwips.transpose();
  FBody = std::move(ABody);
  FHeader = std::move(AHeader);
  FFooter = std::move(AFooter);
  const double width = BodyRect().width();
  for (QTextDocument* d : {FBody.get(), FHeader.get(), FFooter.get()})
    if (d && std::abs(d->textWidth() - width) > 0.01) d->setTextWidth(width);
  FRows.reset();
  if (!ARows.IsEmpty() && ARows.Table->document() == FBody.get()) {
    auto rows = std::make_unique<TPrintListRows>();
    if (rows->Layout(*FBody, ARows)) {
      FRows = std::move(rows);
    } else {
      // Qt lays the rows out after all: appended to a copy of the body that
      // has no layout yet (in the laid-out body each row would lay the
      // document out again)
      const int at = ARows.Table->firstPosition();
      std::unique_ptr<QTextDocument> body(FBody->clone());
      QTextCursor cursor(body.get());
      cursor.setPosition(at);
      if ((ARows.Table = cursor.currentTable())) {
        ARows.AppendRows();
        body->setTextWidth(width);
        FBody = std::move(body);
      }
    }
  }
  paginate();
}

QSizeF TPrintPaginator::PagePixels() const { return FSetup.PaperTwips / TwipsPerPixel; }

QRectF TPrintPaginator::BodyRect() const {
  const QSizeF page = PagePixels();
  const QMarginsF m = FSetup.MarginTwips / TwipsPerPixel;
  QRectF r(m.left(), m.top(), std::max(1.0, page.width() - m.left() - m.right()),
           std::max(1.0, page.height() - m.top() - m.bottom()));
  // The header and footer are laid out at the text width before this is
  // asked for the body's height.
  if (FHeader) r.setTop(r.top() + docHeight(FHeader.get()) + HeaderGap);
  if (FFooter) r.setBottom(r.bottom() - docHeight(FFooter.get()) - HeaderGap);
  if (r.height() < 1) r.setHeight(1);
  return r;
}

void TPrintPaginator::paginate() {
  FPages.clear();
  if (!FBody) return;
  const double bodyH = BodyRect().height();
  const std::vector<TUnit> units = collectUnits(*FBody, FRows.get());
  const double end = std::max(docHeight(FBody.get()) + (FRows ? FRows->Height() : 0.0),
                              units.empty() ? 0.0 : units.back().Bottom);
  TPrintPageSlice page;
  page.Top = 0;
  size_t first = 0;  // the first unit on the page
  size_t i = 0;
  auto startPage = [&](double ATop, const TUnit* AUnit) {
    // The space below the last unit (a paragraph's bottom margin) is not
    // carried over the bottom of the body.
    page.Bottom = std::min(ATop, page.Top + bodyH - page.RepeatHeight());
    FPages.push_back(page);
    page = TPrintPageSlice{};
    page.Top = ATop;
    if (AUnit && AUnit->RepeatBottom > AUnit->RepeatTop && AUnit->Top >= AUnit->RepeatBottom - 0.5) {
      page.RepeatTop = AUnit->RepeatTop;
      page.RepeatBottom = AUnit->RepeatBottom;
    }
  };
  while (i < units.size()) {
    const TUnit& u = units[i];
    if (u.BreakBefore && i > first) {
      startPage(u.Top, &u);
      first = i;
      continue;
    }
    const double avail = bodyH - page.RepeatHeight();
    if (u.Bottom - page.Top <= avail + 0.5) {
      ++i;
      continue;
    }
    if (i == first) {
      // Taller than a page body: cut it at the bottom of the body.
      if (avail < 1) {
        page.RepeatTop = page.RepeatBottom = 0;
        continue;
      }
      const double cut = page.Top + avail;
      startPage(cut, nullptr);
      first = i;
      continue;
    }
    // Break before u, or before the run of keep-with-next units ending at it.
    size_t at = i;
    while (at > first + 1 && units[at - 1].KeepWithNext) --at;
    if (at == first + 1 && units[first].KeepWithNext) at = i;
    startPage(units[at].Top, &units[at]);
    first = at;
    i = at;
  }
  page.Bottom = std::max(page.Top, end);
  FPages.push_back(page);
}

std::unique_ptr<QTextDocument> TPrintPaginator::pageCopy(const QTextDocument* ADoc, int APage) const {
  std::unique_ptr<QTextDocument> doc(ADoc->clone());
  const QString marks[2] = {PageNumberMark, PageCountMark};
  const QString values[2] = {QString::number(APage + 1), QString::number(PageCount())};
  for (int k = 0; k < 2; ++k) {
    QTextCursor c = doc->find(marks[k]);
    while (!c.isNull()) {
      c.insertText(values[k]);
      c = doc->find(marks[k], c);
    }
  }
  doc->setTextWidth(ADoc->textWidth());
  return doc;
}

QString TPrintPaginator::HeaderText(int APage) const {
  return FHeader ? pageCopy(FHeader.get(), APage)->toPlainText() : QString();
}

QString TPrintPaginator::FooterText(int APage) const {
  return FFooter ? pageCopy(FFooter.get(), APage)->toPlainText() : QString();
}

void TPrintPaginator::drawPart(QPainter& APainter, const QTextDocument* ADoc, int APage, double AY) const {
  if (!ADoc) return;
  auto doc = pageCopy(ADoc, APage);
  APainter.save();
  APainter.translate(BodyRect().left(), AY);
  QAbstractTextDocumentLayout::PaintContext ctx;
  ctx.clip = QRectF(QPointF(0, 0), doc->documentLayout()->documentSize());
  ctx.palette.setColor(QPalette::Text, Qt::black);
  doc->documentLayout()->draw(&APainter, ctx);
  APainter.restore();
}

void TPrintPaginator::DrawPage(QPainter& APainter, int APage) const {
  if (APage < 0 || APage >= PageCount()) return;
  const TPrintPageSlice& s = FPages[size_t(APage)];
  const QRectF body = BodyRect();
  const QMarginsF m = FSetup.MarginTwips / TwipsPerPixel;
  drawPart(APainter, FHeader.get(), APage, m.top());
  if (FFooter) drawPart(APainter, FFooter.get(), APage, PagePixels().height() - m.bottom() - docHeight(FFooter.get()));
  double y = body.top();
  if (s.RepeatHeight() > 0) {
    drawSlice(APainter, s.RepeatTop, s.RepeatBottom, y);
    y += s.RepeatHeight();
  }
  drawSlice(APainter, s.Top, s.Bottom, y);
}

void TPrintPaginator::drawSlice(QPainter& APainter, double ATop, double ABottom, double AY) const {
  const double left = BodyRect().left();
  const double width = BodyRect().width();
  // a piece [ATop, ABottom) of the body document, drawn as if at ADocY
  auto document = [&](double ADocTop, double ADocBottom, double AAt) {
    if (ADocBottom <= ADocTop) return;
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    APainter.save();
    APainter.translate(left, AAt - ADocTop);
    // A little room to the sides so that the table borders are not clipped.
    const QRectF slice(-4, ADocTop, width + 8, ADocBottom - ADocTop);
    APainter.setClipRect(slice, Qt::IntersectClip);
    // The layout draws every block that touches its clip, and a PDF keeps the
    // text of what the painter clips away: the first line of the next page
    // would be in the file, unseen, at this page's foot, and found by a
    // search. The blocks that only touch the slice's edges stay undrawn.
    ctx.clip = slice.height() > 2 ? slice.adjusted(0, 1, 0, -1) : slice;
    FBody->documentLayout()->draw(&APainter, ctx);
    APainter.restore();
  };
  if (!FRows) {
    document(ATop, ABottom, AY);
    return;
  }
  const double top = FRows->Top(), bottom = top + FRows->Height();
  document(ATop, std::min(ABottom, top), AY);
  if (ATop < bottom && ABottom > top) {
    const double from = std::max(ATop, top);
    APainter.save();
    APainter.translate(left, AY - ATop);
    APainter.setClipRect(QRectF(-4, from, width + 8, std::min(ABottom, bottom) - from), Qt::IntersectClip);
    FRows->Draw(APainter, from, std::min(ABottom, bottom));
    APainter.restore();
  }
  // what follows the rows stands their height lower than in the document
  const double after = std::max(ATop, bottom);
  document(after - FRows->Height(), ABottom - FRows->Height(), AY + after - ATop);
}

void TPrintPaginator::SetupDevice(QPagedPaintDevice& ADevice) const {
  QSizeF pt = FSetup.PaperTwips / 20.0;
  QPageLayout::Orientation o = QPageLayout::Portrait;
  if (pt.width() > pt.height()) {
    pt.transpose();
    o = QPageLayout::Landscape;
  }
  ADevice.setPageLayout(QPageLayout(QPageSize(pt, QPageSize::Point), o, QMarginsF(0, 0, 0, 0)));
}

int TPrintPaginator::PrintPages(QPagedPaintDevice& ADevice, int AFrom, int ATo) const {
  AFrom = std::max(0, AFrom);
  ATo = std::min(PageCount() - 1, ATo);
  if (AFrom > ATo) return 0;
  QPainter p;
  if (!p.begin(&ADevice)) return 0;
  const QSizeF page = PagePixels();
  const double sx = ADevice.width() / page.width();
  const double sy = ADevice.height() / page.height();
  int n = 0;
  for (int k = AFrom; k <= ATo; ++k) {
    if (n > 0 && !ADevice.newPage()) break;
    p.save();
    p.scale(sx, sy);
    DrawPage(p, k);
    p.restore();
    ++n;
  }
  p.end();
  return n;
}

bool WritePrintPdf(const TPrintPaginator& APages, const QString& AFileName, const QString& ATitle,
                   QString* AError) {
  auto fail = [&](const QString& AText) {
    if (AError) *AError = AText;
    return false;
  };
  QSaveFile file(AFileName);
  if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
  int written = 0;
  {
    QPdfWriter pdf(&file);
    pdf.setTitle(ATitle);
    pdf.setCreator(QStringLiteral("morvane"));
    pdf.setResolution(600);
    APages.SetupDevice(pdf);
    written = APages.PrintPages(pdf, 0, APages.PageCount() - 1);
  }
  if (written != APages.PageCount() || file.error() != QFileDevice::NoError) {
    file.cancelWriting();
    return fail(file.errorString().isEmpty() ? QStringLiteral("The PDF could not be written.") : file.errorString());
  }
  if (!file.commit()) return fail(file.errorString());
  return true;
}

}  // namespace morv
