#pragma once
// Parts of the rich-text editor used by its own files only.

#include <QAbstractTextDocumentLayout>
#include <QObject>
#include <QTextDocument>
#include <memory>

namespace morv {

class TmyWPR;

namespace wprinternal {

// Arial, Courier New and Times New Roman are drawn with the metric-compatible Liberation fonts.
void EnsureFontSubstitutes();

// Draws text objects: on screen their name in a grey frame; in print (PageHeight set) the page
// number for "PAGE", else the name.
class TTextObjectHandler : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)
 public:
  using QObject::QObject;
  QSizeF intrinsicSize(QTextDocument* Doc, int PosInDocument, const QTextFormat& Format) override;
  void drawObject(QPainter* Painter, const QRectF& Rect, QTextDocument* Doc, int PosInDocument,
                  const QTextFormat& Format) override;
  double PageHeight = 0;

 private:
  QString Caption(QTextDocument* Doc, int PosInDocument, const QTextFormat& Format) const;
};

// The page (from 0) on which a position of a paginated document lies.
int PageOfPosition(const QTextDocument* Doc, int Position, double PageHeight);

// A copy of Doc laid out on the pages of its page setup, at 96 dpi.
std::unique_ptr<QTextDocument> PrintLayout(const QTextDocument* Doc);

}  // namespace wprinternal
}  // namespace morv
