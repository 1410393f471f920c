#include "print/preview/ListRows.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>

namespace morv {

namespace {

constexpr double kSlack = 0.51;

bool near(double A, double B) { return std::abs(A - B) <= kSlack; }

double padding(const QTextTableCellFormat& ACell, QTextFormat::Property AProperty, const QTextTableFormat& ATable) {
  return ACell.hasProperty(AProperty) ? ACell.doubleProperty(AProperty) : ATable.cellPadding();
}

double border(const QTextTableCellFormat& ACell, QTextFormat::Property AProperty) {
  return ACell.hasProperty(AProperty) ? ACell.doubleProperty(AProperty) : 0.0;
}

bool plainBorder(const QTextTableCellFormat& ACell, QTextFormat::Property AStyle) {
  if (!ACell.hasProperty(AStyle)) return true;
  const int style = ACell.intProperty(AStyle);
  return style == QTextFrameFormat::BorderStyle_Solid || style == QTextFrameFormat::BorderStyle_None;
}

}  // namespace

double TPrintListRows::textHeight(const TColumn& AColumn, const QString& AText) const {
  QTextLayout layout(AText, AColumn.Font);
  layout.setTextOption(AColumn.Option);
  layout.setCacheEnabled(false);
  double h = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLeadingIncluded(AColumn.LeadingIncluded);
    line.setLineWidth(AColumn.LineWidth);
    h += line.height();
  }
  layout.endLayout();
  return h;
}

bool TPrintListRows::Layout(const QTextDocument& ADoc, TPrintRows& ARows) {
  FColumns.clear();
  FRowTops.clear();
  QTextTable* table = ARows.Table;
  if (ARows.IsEmpty() || table->document() != &ADoc || ARows.Row != table->rows() - 1 || ARows.Row < 1 ||
      int(ARows.Columns.size()) != table->columns())
    return false;
  const QTextTableFormat tf = table->format();
  // the model knows separate cells drawn by their own plain borders
  if (tf.borderCollapse() || tf.border() > 0 || tf.cellSpacing() > kSlack) return false;
  QAbstractTextDocumentLayout* layout = ADoc.documentLayout();
  const int r = ARows.Row;
  const int cols = table->columns();
  // the top of the row before, which is built alike: Qt's height of it
  // checks the model
  double prevTop = 1e300;
  QStringList prevTexts;
  for (int c = 0; c < cols; ++c) {
    const QTextTableCell cell = table->cellAt(r - 1, c);
    const QTextBlock block = cell.firstCursorPosition().block();
    if (cell.row() != r - 1 || cell.column() != c || block != cell.lastCursorPosition().block()) return false;
    const QTextTableCellFormat cf = cell.format().toTableCellFormat();
    prevTop = std::min(prevTop, layout->blockBoundingRect(block).top() - padding(cf, QTextFormat::TableCellTopPadding, tf) - tf.border());
    prevTexts << block.text();
  }
  std::vector<QTextBlock> blocks;
  std::vector<QRectF> rects;
  double rowTop = 1e300;
  for (int c = 0; c < cols; ++c) {
    const QTextTableCell cell = table->cellAt(r, c);
    const QTextBlock block = cell.firstCursorPosition().block();
    if (!block.layout() || block.layout()->lineCount() < 1) return false;
    const QTextTableCellFormat cf = cell.format().toTableCellFormat();
    if (cf.verticalAlignment() != QTextCharFormat::AlignNormal && cf.verticalAlignment() != QTextCharFormat::AlignTop)
      return false;
    blocks.push_back(block);
    rects.push_back(layout->blockBoundingRect(block));
    // the row's top as the paginator reads it
    rowTop = std::min(rowTop, rects.back().top() - padding(cf, QTextFormat::TableCellTopPadding, tf) - tf.border());
  }
  double rowBottom = rowTop, prevHeight = 0;
  for (int c = 0; c < cols; ++c) {
    const TPrintRowColumn& from = ARows.Columns[size_t(c)];
    const QTextTableCellFormat& cf = from.Cell;
    const QTextBlockFormat& bf = from.Block;
    if (!plainBorder(cf, QTextFormat::TableCellLeftBorderStyle) || !plainBorder(cf, QTextFormat::TableCellTopBorderStyle) ||
        !plainBorder(cf, QTextFormat::TableCellRightBorderStyle) ||
        !plainBorder(cf, QTextFormat::TableCellBottomBorderStyle) || bf.lineHeightType() != QTextBlockFormat::SingleHeight)
      return false;
    const QTextLine first = blocks[size_t(c)].layout()->lineAt(0);
    TColumn col;
    col.LineX = first.x();
    col.LineWidth = first.width();
    col.LeadingIncluded = first.leadingIncluded();
    col.TextLeft = rects[size_t(c)].left() - col.LineX;
    const double contentRight = col.TextLeft + col.LineX + col.LineWidth + bf.rightMargin();
    col.BorderLeft = border(cf, QTextFormat::TableCellLeftBorder);
    col.BorderRight = border(cf, QTextFormat::TableCellRightBorder);
    col.BorderTop = border(cf, QTextFormat::TableCellTopBorder);
    col.BorderBottom = border(cf, QTextFormat::TableCellBottomBorder);
    col.CellLeft = col.TextLeft - bf.leftMargin() - bf.textIndent() -
                   padding(cf, QTextFormat::TableCellLeftPadding, tf) - col.BorderLeft;
    col.CellRight = contentRight + padding(cf, QTextFormat::TableCellRightPadding, tf) + col.BorderRight;
    col.Above = rects[size_t(c)].top() - rowTop;
    // Qt leaves the bottom margin of a cell's last block out of the row
    col.Below = padding(cf, QTextFormat::TableCellBottomPadding, tf) + col.BorderBottom;
    col.BorderBrush = cf.hasProperty(QTextFormat::TableCellBottomBorderBrush) ? cf.bottomBorderBrush() : QBrush(Qt::black);
    col.Background = cf.background();
    col.Font = from.Char.font().resolve(ADoc.defaultFont());
    if (from.Char.hasProperty(QTextFormat::ForegroundBrush)) col.Color = from.Char.foreground().color();
    col.Option = ADoc.defaultTextOption();
    col.Option.setTextDirection(Qt::LeftToRight);
    col.Option.setAlignment(QStyle::visualAlignment(Qt::LeftToRight, bf.alignment()));
    if (bf.nonBreakableLines()) col.Option.setWrapMode(QTextOption::NoWrap);
    if (!bf.tabPositions().isEmpty()) col.Option.setTabs(bf.tabPositions());
    // the row's own text laid out here must give Qt's block
    const double h = textHeight(col, blocks[size_t(c)].text());
    if (!near(h, rects[size_t(c)].height())) return false;
    rowBottom = std::max(rowBottom, rowTop + col.Above + h + col.Below);
    prevHeight = std::max(prevHeight, col.Above + textHeight(col, prevTexts.at(c)) + col.Below);
    FColumns.push_back(std::move(col));
  }
  for (int c = 1; c < cols; ++c)
    if (!near(FColumns[size_t(c - 1)].CellRight, FColumns[size_t(c)].CellLeft)) return false;
  // the row before as Qt laid it out
  if (!near(rowTop - prevTop, prevHeight)) return false;
  if (layout->frameBoundingRect(table).bottom() < rowBottom - kSlack) return false;

  FTop = rowBottom;
  FRowTops.reserve(ARows.Texts.size() + 1);
  double y = 0;
  FRowTops.push_back(0);
  for (const QStringList& texts : ARows.Texts) {
    double h = 0;
    for (int c = 0; c < cols; ++c) {
      const TColumn& col = FColumns[size_t(c)];
      h = std::max(h, col.Above + textHeight(col, texts.at(c)) + col.Below);
    }
    y += h;
    FRowTops.push_back(y);
  }
  FRows = std::move(ARows);
  ARows = TPrintRows();
  return true;
}

void TPrintListRows::Draw(QPainter& APainter, double ATop, double ABottom) const {
  if (FRowTops.empty() || ABottom <= FTop || ATop >= FTop + Height()) return;
  // the first row reaching below ATop
  const auto from = std::upper_bound(FRowTops.begin(), FRowTops.end(), ATop - FTop);
  int row = std::max(0, int(from - FRowTops.begin()) - 1);
  APainter.save();
  APainter.setPen(Qt::black);
  // Qt draws cell borders antialiased (they stand on fractions of a pixel)
  APainter.setRenderHint(QPainter::Antialiasing, true);
  for (; row < RowCount() && FTop + FRowTops[size_t(row)] < ABottom; ++row) {
    const double top = FTop + FRowTops[size_t(row)];
    const double bottom = FTop + FRowTops[size_t(row) + 1];
    const QStringList& texts = FRows.Texts[size_t(row)];
    for (size_t c = 0; c < FColumns.size(); ++c) {
      const TColumn& col = FColumns[c];
      const QRectF cell(col.CellLeft, top, col.CellRight - col.CellLeft, bottom - top);
      if (col.Background.style() != Qt::NoBrush) APainter.fillRect(cell, col.Background);
      if (col.BorderTop > 0) APainter.fillRect(QRectF(cell.left(), cell.top(), cell.width(), col.BorderTop), col.BorderBrush);
      if (col.BorderBottom > 0)
        APainter.fillRect(QRectF(cell.left(), cell.bottom() - col.BorderBottom, cell.width(), col.BorderBottom), col.BorderBrush);
      if (col.BorderLeft > 0) APainter.fillRect(QRectF(cell.left(), cell.top(), col.BorderLeft, cell.height()), col.BorderBrush);
      if (col.BorderRight > 0)
        APainter.fillRect(QRectF(cell.right() - col.BorderRight, cell.top(), col.BorderRight, cell.height()), col.BorderBrush);
      const QString& text = texts.at(int(c));
      if (text.isEmpty()) continue;
      QTextLayout layout(text, col.Font);
      layout.setTextOption(col.Option);
      layout.setCacheEnabled(true);
      layout.beginLayout();
      double y = 0;
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(col.LeadingIncluded);
        line.setLineWidth(col.LineWidth);
        line.setPosition(QPointF(col.LineX, y));
        y += line.height();
      }
      layout.endLayout();
      APainter.setPen(col.Color);
      layout.draw(&APainter, QPointF(col.TextLeft, top + col.Above));
    }
  }
  APainter.restore();
}

}  // namespace morv
