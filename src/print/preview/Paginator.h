#pragma once
// The paginator: one renderer for the preview, the printer and the PDF, so
// that all three show the same pages.
//
// The imported body (print/document/PrintImport.h) is laid out once at the
// text width of a 96-dpi layout (1 px = 15 twips) and never reflowed. Pages
// are slices of that layout. A break is chosen between blocks and between
// table rows: a row is never split unless it is taller than a page body, a
// paragraph marked keep-with-next goes onto the page of the paragraph or row
// that follows it (captions), header rows keep with the first row below them,
// and a block asking for a new page starts one. When a page starts inside a
// table that has header rows, those rows are drawn again at its top.
//
// The rows a long list leaves out of the body document (PrintRows.h) are
// laid out and drawn by TPrintListRows after the row of the table they
// follow: page slices count them in, so what follows the table in the body
// stands their height lower than in the body document.
//
// The running header and footer are laid out per page: the marks
// PageNumberMark and PageCountMark in their text become the page's number and
// the page count. The header stands at the top of the text area, the footer
// at its bottom; the body gets what is left between them.
//
// Pages are drawn with QPainter in page pixels; PrintPages scales them onto
// any paged device (QPrinter, QPdfWriter) whose page is the paper with no
// margins, so the device never changes where a page breaks.

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

#include "print/document/PrintDoc.h"
#include "print/document/PrintRows.h"

class QPainter;
class QPagedPaintDevice;
class QPrinter;
class QTextDocument;
class QTextTable;

namespace morv {

// One page: the slice [Top, Bottom) of the body layout, and the header rows
// [RepeatTop, RepeatBottom) drawn above it (empty when none repeat).
struct TPrintPageSlice {
  double Top = 0;
  double Bottom = 0;
  double RepeatTop = 0;
  double RepeatBottom = 0;
  double RepeatHeight() const { return RepeatBottom - RepeatTop; }
};

class TPrintListRows;

class TPrintPaginator {
 public:
  static inline const QString PageNumberMark = QStringLiteral("#PAGE#");
  static inline const QString PageCountMark = QStringLiteral("#PAGES#");
  // Gap between the header or footer and the body, in page pixels.
  static constexpr double HeaderGap = 8.0;

  TPrintPaginator();
  ~TPrintPaginator();
  TPrintPaginator(const TPrintPaginator&) = delete;
  TPrintPaginator& operator=(const TPrintPaginator&) = delete;

  // Imports the three parts of the document, lays them out at the text
  // width of its page setup and breaks the body into pages.
  void Load(const TPrintDoc& ADoc);
  // The same on documents already made (taken over); header and footer may
  // be null. ARows are rows left out of the body's table (drawn by us where
  // they fit the model, else appended to it). Used by Load and by tests.
  void Load(std::unique_ptr<QTextDocument> ABody, std::unique_ptr<QTextDocument> AHeader,
            std::unique_ptr<QTextDocument> AFooter, const TPrintPageSetup& ASetup, TPrintRows ARows = {});

  int PageCount() const { return static_cast<int>(FPages.size()); }
  const std::vector<TPrintPageSlice>& Pages() const { return FPages; }
  const TPrintPageSetup& PageSetup() const { return FSetup; }
  // The paper in page pixels (landscape already applied).
  QSizeF PagePixels() const;
  // The area of the body on a page, in page pixels.
  QRectF BodyRect() const;
  QTextDocument* Body() const { return FBody.get(); }
  // The rows drawn without the body document's layout; null when none.
  const TPrintListRows* ListRows() const { return FRows.get(); }

  // The header or footer text of a page (from 0) with its marks filled in.
  QString HeaderText(int APage) const;
  QString FooterText(int APage) const;

  // Draws a page (from 0) with the painter in page pixels (0,0 top left).
  void DrawPage(QPainter& APainter, int APage) const;
  // Sets the device's page to the paper with no margins.
  void SetupDevice(QPagedPaintDevice& ADevice) const;
  // Draws the pages AFrom to ATo (from 0, clamped) on a paged device that
  // SetupDevice prepared, one device page each. Returns the pages drawn.
  int PrintPages(QPagedPaintDevice& ADevice, int AFrom, int ATo) const;

 private:
  void paginate();
  std::unique_ptr<QTextDocument> pageCopy(const QTextDocument* ADoc, int APage) const;
  void drawPart(QPainter& APainter, const QTextDocument* ADoc, int APage, double AY) const;
  // Draws [ATop, ABottom) of the body (rows drawn by us counted in) at AY.
  void drawSlice(QPainter& APainter, double ATop, double ABottom, double AY) const;

  std::unique_ptr<QTextDocument> FBody, FHeader, FFooter;
  std::unique_ptr<TPrintListRows> FRows;
  TPrintPageSetup FSetup;
  std::vector<TPrintPageSlice> FPages;
};

// Writes every page to a PDF file through a temporary file that replaces
// AFileName only when the whole PDF was written; a failed write keeps an
// existing file. ATitle is the PDF's title. False with AError on failure.
bool WritePrintPdf(const TPrintPaginator& APages, const QString& AFileName, const QString& ATitle,
                   QString* AError = nullptr);

}  // namespace morv
