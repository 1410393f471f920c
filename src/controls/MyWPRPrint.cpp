// Printing of the rich-text editor: the document is laid out on the pages of its page setup
// (a copy, so the editor keeps its own wrapping and cursor), the print dialog with the page-range
// text, the current page.

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextFrame>

#include "controls/MyWPR.h"
#include "controls/MyWPR_p.h"
#include "controls/Rtf.h"
#include "framework/DialogService.h"

namespace morv {

namespace {

constexpr int kMaxCopies = 999;

// Paper and margins of the page setup in 96-dpi pixels (15 twips each).
QSizeF PaperPx(const TRtfPageSetup& S) {
  QSizeF paper = S.PaperTwips / 15.0;
  if (S.Landscape && paper.width() < paper.height()) paper.transpose();
  return paper;
}

bool ToInt(const QString& Text, int& Value) {
  bool ok = false;
  const int v = Text.trimmed().toInt(&ok);
  if (ok) Value = v;
  return ok;
}

}  // namespace

namespace wprinternal {

std::unique_ptr<QTextDocument> PrintLayout(const QTextDocument* Doc) {
  std::unique_ptr<QTextDocument> copy(Doc->clone());
  const TRtfPageSetup s = RtfPageSetup(Doc);
  const QSizeF paper = PaperPx(s);
  const QMarginsF m = s.MarginTwips / 15.0;
  const QSizeF body(qMax(72.0, paper.width() - m.left() - m.right()), qMax(72.0, paper.height() - m.top() - m.bottom()));
  copy->setDocumentMargin(0);
  copy->setPageSize(body);
  auto* handler = new TTextObjectHandler(copy.get());
  handler->PageHeight = body.height();
  copy->documentLayout()->registerHandler(RtfTextObjectType, handler);
  return copy;
}

}  // namespace wprinternal

using namespace wprinternal;

TWPPageRange ParsePageRange(const QString& Text, const TWPPageRange& Defaults) {
  TWPPageRange r = Defaults;
  QString range = Text.trimmed();
  const qsizetype star = range.indexOf(u'*');
  if (star >= 0) {
    int copies = 0;
    if (ToInt(range.mid(star + 1), copies)) r.Copies = qBound(1, copies, kMaxCopies);
    range = range.left(star).trimmed();
  }
  if (range.isEmpty()) return r;
  const qsizetype dash = range.indexOf(u'-');
  if (dash < 0) {
    // one page number
    int page = 0;
    if (ToInt(range, page)) {
      r.From = r.To = page;
      r.PageRange = true;
    }
    return r;
  }
  ToInt(range.left(dash), r.From);
  ToInt(range.mid(dash + 1), r.To);
  r.PageRange = true;
  return r;
}

TPrintDialogSite::TPrintDialogSite(QPrinter* Printer, QWidget* parent) : QPrintDialog(Printer, parent) {
  setObjectName(QStringLiteral("PrintDialogSite"));
  setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCurrentPage |
             QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies |
             QAbstractPrintDialog::PrintShowPageSize);
}

int TmyWPR::PageCount() const { return qMax(1, PrintLayout(document())->pageCount()); }

int TmyWPR::ZEQPageNumber() const {
  if (viewport()->height() <= 0) return -1;
  const QPoint middle(viewport()->width() / 2, viewport()->height() / 2);
  const int pos = cursorForPosition(middle).position();
  const auto layout = PrintLayout(document());
  return PageOfPosition(layout.get(), pos, layout->pageSize().height());
}

int TmyWPR::PrintPages(QPagedPaintDevice* Device, int From, int To, int Copies, bool Collate) const {
  const TRtfPageSetup setup = RtfPageSetup(document());
  const QSizeF paper = PaperPx(setup);
  Device->setPageLayout(QPageLayout(QPageSize(paper * 0.75, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                    QPageLayout::Portrait, QMarginsF()));
  const auto doc = PrintLayout(document());
  const int pages = qMax(1, doc->pageCount());
  From = qMax(1, From);
  To = qMin(pages, To);
  Copies = qBound(1, Copies, kMaxCopies);
  if (From > To) return 0;
  // a printer that makes the copies itself gets them when they are not to be collated
  auto* printer = dynamic_cast<QPrinter*>(Device);
  int inner = Collate ? 1 : Copies;
  const int outer = Collate ? Copies : 1;
  if (printer) {
    printer->setCopyCount(1);
    if (!Collate && printer->supportsMultipleCopies()) {
      printer->setCopyCount(Copies);
      inner = 1;
    }
  }
  QPainter p;
  if (!p.begin(Device)) return 0;
  const double scale = Device->logicalDpiX() / 96.0;
  const QSizeF body = doc->pageSize();
  const QPointF origin(setup.MarginTwips.left() / 15.0 * scale, setup.MarginTwips.top() / 15.0 * scale);
  int printed = 0;
  for (int copy = 0; copy < outer; ++copy)
    for (int page = From - 1; page < To; ++page)
      for (int k = 0; k < inner; ++k) {
        if (printed > 0 && !Device->newPage()) return printed;
        p.save();
        p.translate(origin);
        p.scale(scale, scale);
        p.translate(0, -page * body.height());
        const QRectF clip(0, page * body.height(), body.width(), body.height());
        p.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = clip;
        ctx.palette.setColor(QPalette::Text, Qt::black);
        doc->documentLayout()->draw(&p, ctx);
        p.restore();
        ++printed;
      }
  return printed;
}

bool TmyWPR::PrintDialog(const QString& PageRange, QPrinter* Printer) {
  std::unique_ptr<QPrinter> own;
  if (!Printer) {
    if (QPrinterInfo::availablePrinters().isEmpty()) return false;
    own = std::make_unique<QPrinter>(QPrinter::HighResolution);
    Printer = own.get();
  }
  const int pages = PageCount();
  TPrintDialogSite dlg(Printer, this);
  if (FUsePrintDialog) {
    dlg.setMinMax(1, pages);
    dlg.setFromTo(1, pages);
    dlg.setPrintRange(QAbstractPrintDialog::AllPages);
    Printer->setCopyCount(1);
    Printer->setCollateCopies(true);
    if (!PageRange.trimmed().isEmpty()) {
      const TWPPageRange r = ParsePageRange(PageRange, {1, pages, 1, false});
      Printer->setCopyCount(r.Copies);
      if (r.PageRange) {
        dlg.setFromTo(qBound(1, r.From, pages), qBound(1, r.To, pages));
        dlg.setPrintRange(QAbstractPrintDialog::PageRange);
      }
    }
  }
  if (DialogService().ExecDialog(&dlg) != mrOk) return false;
  int from = 1, to = pages;
  if (dlg.printRange() == QAbstractPrintDialog::CurrentPage) {
    from = to = ZEQPageNumber() + 1;
  } else if (dlg.printRange() == QAbstractPrintDialog::PageRange) {
    from = dlg.fromPage();
    to = dlg.toPage();
  }
  return PrintPages(Printer, from, to, Printer->copyCount(), Printer->collateCopies()) > 0;
}

}  // namespace morv
