/*
 * Moves width between the columns of a table so that the longest unbreakable piece of each head
 * caption fits. For each top-level table it measures what the captions need, sums what some
 * columns lack and others can spare, and shifts the smaller of the two sums. The total width stays
 * the same, and only the column constraints in the table format change. It must run before layout,
 * on columns of fixed width.
 */
#include "print/document/PrintHeadWords.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <vector>

namespace morv {

namespace {

// The widest piece of a text that a line can't break: words, split after a
// hyphen or slash as the line breaker does.
double widestWord(const QString& AText, const QFont& AFont) {
  const QFontMetricsF metrics(AFont);
  double widest = 0;
  qsizetype start = 0;
  // Runs one step past the end so that the last word is measured too.
  for (qsizetype i = 0; i <= AText.size(); ++i) {
    const bool end = i == AText.size();
    const QChar ch = end ? QChar() : AText.at(i);
    if (end || ch.isSpace()) {
      if (i > start) widest = std::max(widest, metrics.horizontalAdvance(AText.mid(start, i - start)));
      // The hyphen or slash counts with the piece before it. One at the start of a piece doesn't
      // split: "Mess-/Test" gives "Mess-" and "/Test".
      start = i + 1;
    } else if ((ch == u'-' || ch == u'/') && i > start) {
      widest = std::max(widest, metrics.horizontalAdvance(AText.mid(start, i - start + 1)));
      start = i + 1;
    }
  }
  return widest;
}

void fitHeadWords(QTextTable& ATable) {
  QTextTableFormat tf = ATable.format();
  QList<QTextLength> widths = tf.columnWidthConstraints();
  const int cols = ATable.columns();
  const int head = std::min(tf.headerRowCount(), ATable.rows());
  // Without head rows, or without one width constraint per column, there is nothing to compare the
  // captions with.
  if (head <= 0 || widths.size() != cols) return;
  for (const QTextLength& w : widths)
    if (w.type() != QTextLength::FixedLength) return;
  std::vector<double> need(size_t(cols), 0.0);
  for (int r = 0; r < head; ++r)
    for (int c = 0; c < cols; ++c) {
      const QTextTableCell cell = ATable.cellAt(r, c);
      // A merged cell is returned for every grid position it covers, so only its origin is
      // measured. Cells across several columns are left out, as no single column has to hold their
      // words.
      if (!cell.isValid() || cell.row() != r || cell.column() != c || cell.columnSpan() != 1) continue;
      const QTextTableCellFormat cf = cell.format().toTableCellFormat();
      auto pad = [&](QTextFormat::Property AProperty) {
        // A cell's own padding wins over the table's.
        return cf.hasProperty(AProperty) ? cf.doubleProperty(AProperty) : tf.cellPadding();
      };
      // Width the cell uses up beside the text, plus one unit to spare.
      const double chrome = pad(QTextFormat::TableCellLeftPadding) + pad(QTextFormat::TableCellRightPadding) +
                            cf.doubleProperty(QTextFormat::TableCellLeftBorder) +
                            cf.doubleProperty(QTextFormat::TableCellRightBorder) + 2 * tf.border() + 1;
      for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
        const QTextBlock b = it.currentBlock();
        if (!b.isValid()) continue;
        const QTextBlockFormat bf = b.blockFormat();
        for (QTextBlock::iterator f = b.begin(); !f.atEnd(); ++f) {
          // Properties the fragment leaves unset come from the document's default font.
          const QFont font = f.fragment().charFormat().font().resolve(ATable.document()->defaultFont());
          const double word = widestWord(f.fragment().text(), font);
          if (word > 0)
            need[size_t(c)] = std::max(need[size_t(c)], word + chrome + bf.leftMargin() + bf.rightMargin() + bf.textIndent());
        }
      }
    }
  // A column without a measured caption has a need of 0, so its full width counts as room.
  double lack = 0, room = 0;
  for (int c = 0; c < cols; ++c) {
    const double w = widths[c].rawValue();
    if (need[size_t(c)] > w) lack += need[size_t(c)] - w;
    else room += w - need[size_t(c)];
  }
  if (lack <= 0 || room <= 0) return;
  // what the columns that lack get, and the share the others give
  const double given = std::min(lack, room);
  // With widths 50, 100, 100 and needs 70, 80, 40, the lack is 20 and the room 20 + 60 = 80. The
  // result is 70, 95, 85, again 250 in all. As given never exceeds room, no column falls below its
  // need by giving.
  for (int c = 0; c < cols; ++c) {
    const double w = widths[c].rawValue();
    const double n = need[size_t(c)];
    const double now = n > w ? w + (n - w) * given / lack : w - (w - n) * given / room;
    widths[c] = QTextLength(QTextLength::FixedLength, now);
  }
  tf.setColumnWidthConstraints(widths);
  // format() returned a copy, so the new widths count only once it is set back.
  ATable.setFormat(tf);
}

}  // namespace

void FitHeadWords(QTextDocument& ATarget) {
  for (QTextFrame* f : ATarget.rootFrame()->childFrames())
    if (auto* t = qobject_cast<QTextTable*>(f)) fitHeadWords(*t);
}


}  // namespace morv
