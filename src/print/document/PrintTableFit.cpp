#include "print/document/PrintTableFit.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <vector>

#include "print/document/PrintRows.h"

namespace morv {

namespace {

const QChar kSoftHyphen(0x00AD);

// The widest piece of a text that a line can't break, per font; a list asks
// for the same texts thousands of times.
class TPieceWidths {
 public:
  double Widest(const QString& AText, const QFont& AFont) {
    if (AText.isEmpty()) return 0;
    QHash<QString, double>& texts = FTexts[AFont.key()];
    const auto known = texts.constFind(AText);
    if (known != texts.constEnd()) return *known;
    const double widest = measure(AText, QFontMetricsF(AFont));
    texts.insert(AText, widest);
    return widest;
  }

 private:
  // the pieces between the line breaker's own break opportunities: words,
  // split after a hyphen before a letter, a slash, a soft hyphen (which
  // shows as a hyphen there); a date or number stays one piece
  static double measure(const QString& AText, const QFontMetricsF& AMetrics) {
    double widest = 0;
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, AText);
    qsizetype start = 0;
    while (start < AText.size()) {
      qsizetype end = lines.toNextBoundary();
      if (end <= start) end = AText.size();
      QString piece = AText.mid(start, end - start);
      while (!piece.isEmpty() && (piece.back().isSpace() || piece.back() == QChar(0x200B))) piece.chop(1);
      const bool hyphen = piece.endsWith(kSoftHyphen);
      piece.remove(kSoftHyphen);
      if (hyphen) piece += QLatin1Char('-');
      if (!piece.isEmpty()) widest = std::max(widest, AMetrics.horizontalAdvance(piece));
      start = end;
    }
    return widest;
  }
  // by font, by text
  QHash<QString, QHash<QString, double>> FTexts;
};

// What a column's cells need: their widest piece of text, and the most
// room a cell takes around its text (padding, borders, block margins).
struct TColumnNeed {
  double Text = 0;
  double Chrome = 0;
  double At(double AScale) const { return Text > 0 ? Text * AScale + Chrome : 0; }
};

double cellPadding(const QTextTableFormat& ATable, const QTextFormat& ACell, QTextFormat::Property AProperty) {
  return ACell.hasProperty(AProperty) ? ACell.doubleProperty(AProperty) : ATable.cellPadding();
}

// The room a cell takes beside its text: padding and borders, its own and
// the table's, one pixel to spare.
double cellChrome(const QTextTableFormat& ATable, const QTextFormat& ACell) {
  return cellPadding(ATable, ACell, QTextFormat::TableCellLeftPadding) +
         cellPadding(ATable, ACell, QTextFormat::TableCellRightPadding) +
         ACell.doubleProperty(QTextFormat::TableCellLeftBorder) + ACell.doubleProperty(QTextFormat::TableCellRightBorder) +
         2 * ATable.border() + 1;
}

double blockChrome(const QTextBlockFormat& ABlock) {
  return ABlock.leftMargin() + ABlock.rightMargin() + std::max(0.0, ABlock.textIndent()) +
         ABlock.indent() * 40.0;
}

void addNeed(TColumnNeed& ANeed, double AText, double AChrome) {
  if (AText <= 0) return;
  ANeed.Text = std::max(ANeed.Text, AText);
  ANeed.Chrome = std::max(ANeed.Chrome, AChrome);
}

// Scales a character format's font size by AScale.
void scaleFont(QTextCharFormat& AFormat, const QFont& ADefault, double AScale) {
  const QFont font = AFormat.font().resolve(ADefault);
  if (font.pointSizeF() > 0) AFormat.setFontPointSize(font.pointSizeF() * AScale);
  else if (font.pixelSize() > 0) AFormat.setProperty(QTextFormat::FontPixelSize, std::max(1, qRound(font.pixelSize() * AScale)));
}

class TTableFitter {
 public:
  TTableFitter(QTextDocument& ADoc, TPrintRows* ARows) : FDoc(ADoc), FRows(ARows) {}

  // Fits ATable into AAvail pixels (its outer width, margins included).
  void Fit(QTextTable& ATable, double AAvail) {
    QTextTableFormat tf = ATable.format();
    QList<QTextLength> widths = tf.columnWidthConstraints();
    const int cols = ATable.columns();
    if (cols <= 0 || widths.size() != cols) return fitNested(ATable, {});
    bool allFixed = true;
    for (const QTextLength& w : widths) {
      if (w.type() == QTextLength::VariableLength) return fitNested(ATable, {});
      allFixed = allFixed && w.type() == QTextLength::FixedLength;
    }
    // the table's own room: its outer width less margins, borders, padding
    // and spacing
    const double frame = tf.leftMargin() + tf.rightMargin() + 2 * (tf.border() + tf.padding()) +
                         tf.cellSpacing() * (cols + 1);
    double outer = AAvail;
    if (tf.width().type() == QTextLength::FixedLength) outer = std::min(AAvail, tf.width().rawValue() + tf.leftMargin() + tf.rightMargin());
    else if (tf.width().type() == QTextLength::PercentageLength) outer = AAvail * tf.width().rawValue() / 100.0;
    else if (!allFixed) return fitNested(ATable, {});
    const double base = std::max(1.0, outer - frame);
    std::vector<double> px(static_cast<size_t>(cols));
    double sum = 0;
    for (int c = 0; c < cols; ++c) {
      const QTextLength& w = widths[c];
      px[size_t(c)] = w.type() == QTextLength::FixedLength ? w.rawValue() : w.rawValue() * base / 100.0;
      sum += px[size_t(c)];
    }
    // wider than its room: every column narrower in proportion
    const double room = std::max(1.0, AAvail - frame);
    if (sum > room + 0.5)
      for (double& w : px) w *= room / sum;
    double total = std::min(sum, room);

    // the font shrinks until the words fit; text widths do not scale
    // exactly with the size (sizes round to whole pixels), so the needs are
    // measured again at each new size
    std::vector<TColumnNeed> need = columnNeeds(ATable, tf);
    // a table of fixed columns narrower than its room grows by what its
    // columns lack and the others can't spare, before its font shrinks
    if (allFixed && total < room - 0.5) {
      double lack = 0, spare = 0;
      for (size_t c = 0; c < px.size(); ++c) {
        const double n = need[c].At(1.0);
        if (n > px[c]) lack += n - px[c];
        else spare += px[c] - n;
      }
      const double grow = std::min(lack - spare, room - total);
      if (grow > 0) {
        for (size_t c = 0; c < px.size(); ++c)
          if (const double n = need[c].At(1.0); n > px[c]) px[c] += (n - px[c]) * grow / lack;
        total += grow;
        if (tf.width().type() == QTextLength::FixedLength)
          tf.setWidth(QTextLength(QTextLength::FixedLength, tf.width().rawValue() + grow));
      }
    }
    double scale = 1.0;
    for (int round = 0; round < 4; ++round) {
      double text = 0, chrome = 0, needed = 0;
      for (const TColumnNeed& n : need) {
        text += n.Text;
        chrome += n.Text > 0 ? n.Chrome : 0;
        needed += n.At(1.0);
      }
      if (needed <= total + 0.5 || text <= 0) break;
      const double step = std::max(MinFontScale / scale, std::min(0.98, 0.99 * (total - chrome) / text));
      if (step >= 0.999) break;
      shrinkFonts(ATable, step);
      scale *= step;
      need = columnNeeds(ATable, tf);
    }
    give(px, need, 1.0);
    // fixed widths in whole pixels, their sum kept: the rows the paginator
    // draws itself then stand exactly where Qt would lay them out
    if (allFixed) {
      double before = 0, after = 0;
      for (double& w : px) {
        after += w;
        w = std::round(after) - std::round(before);
        before = after;
      }
    }
    for (int c = 0; c < cols; ++c) {
      if (widths[c].type() == QTextLength::FixedLength) widths[c] = QTextLength(QTextLength::FixedLength, px[size_t(c)]);
      else widths[c] = QTextLength(QTextLength::PercentageLength, px[size_t(c)] * 100.0 / base);
    }
    tf.setColumnWidthConstraints(widths);
    ATable.setFormat(tf);
    fitNested(ATable, px);
  }

 private:
  // The needs of every column, from cells that span one column, and from
  // the rows kept out of the document.
  std::vector<TColumnNeed> columnNeeds(QTextTable& ATable, const QTextTableFormat& ATf) {
    const int rows = ATable.rows(), cols = ATable.columns();
    std::vector<TColumnNeed> need(static_cast<size_t>(cols));
    const QFont def = FDoc.defaultFont();
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        const QTextTableCell cell = ATable.cellAt(r, c);
        if (!cell.isValid() || cell.row() != r || cell.column() != c || cell.columnSpan() != 1) continue;
        const double around = cellChrome(ATf, cell.format());
        for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
          const QTextBlock b = it.currentBlock();
          if (!b.isValid()) continue;
          const double chrome = around + blockChrome(b.blockFormat());
          for (QTextBlock::iterator f = b.begin(); !f.atEnd(); ++f) {
            const QTextFragment frag = f.fragment();
            if (frag.charFormat().isImageFormat()) continue;
            addNeed(need[size_t(c)], FWidths.Widest(frag.text(), frag.charFormat().font().resolve(def)), chrome);
          }
        }
      }
    if (FRows && FRows->Table == &ATable && FRows->Columns.size() == size_t(cols))
      for (int c = 0; c < cols; ++c) {
        const TPrintRowColumn& col = FRows->Columns[size_t(c)];
        const QFont font = col.Char.font().resolve(def);
        const double chrome = cellChrome(ATf, col.Cell) + blockChrome(col.Block);
        for (const QStringList& texts : FRows->Texts)
          if (c < texts.size()) addNeed(need[size_t(c)], FWidths.Widest(texts.at(c), font), chrome);
      }
    return need;
  }

  // Gives the columns that lack width what the others can spare, in
  // proportion to their room; the sum of the widths stays.
  static void give(std::vector<double>& APx, const std::vector<TColumnNeed>& ANeed, double AScale) {
    double lack = 0, room = 0;
    for (size_t c = 0; c < APx.size(); ++c) {
      const double n = ANeed[c].At(AScale);
      if (n > APx[c]) lack += n - APx[c];
      else room += APx[c] - n;
    }
    if (lack <= 0 || room <= 0) return;
    const double given = std::min(lack, room);
    for (size_t c = 0; c < APx.size(); ++c) {
      const double n = ANeed[c].At(AScale);
      APx[c] = n > APx[c] ? APx[c] + (n - APx[c]) * given / lack : APx[c] - (APx[c] - n) * given / room;
    }
  }

  void shrinkFonts(QTextTable& ATable, double AScale) {
    const QFont def = FDoc.defaultFont();
    QTextCursor cursor(&FDoc);
    cursor.beginEditBlock();
    for (QTextBlock b = FDoc.findBlock(ATable.firstPosition()); b.isValid() && b.position() <= ATable.lastPosition();
         b = b.next()) {
      for (QTextBlock::iterator f = b.begin(); !f.atEnd(); ++f) {
        const QTextFragment frag = f.fragment();
        QTextCharFormat format = frag.charFormat();
        if (format.isImageFormat()) continue;
        scaleFont(format, def, AScale);
        cursor.setPosition(frag.position());
        cursor.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
      }
      QTextCharFormat blockChar = b.charFormat();
      scaleFont(blockChar, def, AScale);
      cursor.setPosition(b.position());
      cursor.setBlockCharFormat(blockChar);
    }
    cursor.endEditBlock();
    if (FRows && FRows->Table == &ATable)
      for (TPrintRowColumn& col : FRows->Columns) {
        scaleFont(col.Char, def, AScale);
        scaleFont(col.BlockChar, def, AScale);
      }
  }

  // Fits the tables standing in ATable's cells into their cells' room
  // (APx: the column widths; empty when not known).
  void fitNested(QTextTable& ATable, const std::vector<double>& APx) {
    const QTextTableFormat tf = ATable.format();
    for (QTextFrame* child : ATable.childFrames()) {
      auto* inner = qobject_cast<QTextTable*>(child);
      if (!inner) continue;
      const QTextTableCell cell = ATable.cellAt(inner->firstPosition() - 1);
      if (!cell.isValid() || APx.empty()) {
        fitNested(*inner, {});
        continue;
      }
      double width = 0;
      for (int c = cell.column(); c < cell.column() + cell.columnSpan() && size_t(c) < APx.size(); ++c) width += APx[size_t(c)];
      width += tf.cellSpacing() * (cell.columnSpan() - 1);
      Fit(*inner, std::max(1.0, width - cellChrome(tf, cell.format()) + 1));
    }
  }

  QTextDocument& FDoc;
  TPrintRows* FRows;
  TPieceWidths FWidths;
};

}  // namespace

void FitTables(QTextDocument& ATarget, TPrintRows* ARows) {
  TTableFitter fitter(ATarget, ARows);
  const double avail = ATarget.textWidth() - 2 * ATarget.documentMargin();
  for (QTextFrame* f : ATarget.rootFrame()->childFrames())
    if (auto* t = qobject_cast<QTextTable*>(f)) fitter.Fit(*t, avail);
}

}  // namespace morv
