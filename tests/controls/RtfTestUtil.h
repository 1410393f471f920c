/*
 * Turns a document into a list of lines that tests compare whole or search for parts. Describe
 * starts at the root frame, DescribeFrame walks frames and tables in document order and calls
 * itself for nested ones, and DescribeBlock turns each paragraph into one line. The lines are
 * collected in one list passed down by reference, so their order is that of the document, and
 * tests rely on it when they use fixed indexes. Changing the wording or adding lines therefore
 * breaks expected strings in the tests.
 */
#pragma once
// Helpers of the RTF tests: a document described as text (what a user sees of it: paragraphs,
// their formats, runs with their effective character formats, tables, pictures), so that two
// documents compare by that description.

#include <QCryptographicHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "controls/Rtf.h"

namespace rtftest {

inline QString DescribeBlock(const QTextDocument& Doc, const QTextBlock& B) {
  const QTextBlockFormat bf = B.blockFormat();
  // Lengths are rounded to whole pixels, so small differences from converting units do not count.
  // The mask drops vertical alignment flags.
  QString s = QStringLiteral("P[a%1 li%2 ri%3 fi%4 sb%5 sa%6")
                  .arg(int(bf.alignment() & Qt::AlignHorizontal_Mask))
                  .arg(qRound(bf.leftMargin()))
                  .arg(qRound(bf.rightMargin()))
                  .arg(qRound(bf.textIndent()))
                  .arg(qRound(bf.topMargin()))
                  .arg(qRound(bf.bottomMargin()));
  for (const QTextOption::Tab& t : bf.tabPositions()) s += QStringLiteral(" tab%1/%2").arg(qRound(t.position)).arg(t.type);
  if (bf.boolProperty(morv::rpKeepWithNext)) s += QStringLiteral(" keepn");
  if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) s += QStringLiteral(" pagebb");
  s += u']';
  for (auto it = B.begin(); !it.atEnd(); ++it) {
    const QTextFragment f = it.fragment();
    const QTextCharFormat cf = f.charFormat();
    // Pictures and text objects are placeholder characters in the text, so they are handled before
    // the text branch and leave the loop early.
    if (cf.isImageFormat()) {
      // a picture by its size and pixels; a metafile also by its bytes
      const QTextImageFormat img = cf.toImageFormat();
      // One common pixel format, so that the same picture hashes alike however it was stored. At
      // four bytes a pixel its lines have no padding that could disturb the hash.
      const QImage pixels =
          Doc.resource(QTextDocument::ImageResource, QUrl(img.name())).value<QImage>().convertToFormat(QImage::Format_RGB32);
      auto hash = [](QByteArrayView Bytes) {
        return QString::fromLatin1(QCryptographicHash::hash(Bytes, QCryptographicHash::Md5).toHex().left(8));
      };
      s += QStringLiteral("{img %1x%2 %3").arg(qRound(img.width())).arg(qRound(img.height()))
               .arg(hash(QByteArrayView(pixels.constBits(), pixels.sizeInBytes())));
      const int kind = img.intProperty(morv::rpPictKind);
      if (kind == morv::pkWmf || kind == morv::pkEmf)
        s += QStringLiteral(" meta%1 %2").arg(kind).arg(hash(img.property(morv::rpPictBytes).toByteArray()));
      s += u'}';
      continue;
    }
    if (cf.objectType() == morv::RtfTextObjectType) {
      s += QStringLiteral("{obj %1}").arg(cf.stringProperty(morv::rpTextObjectName));
      continue;
    }
    const QStringList fam = cf.fontFamilies().toStringList();
    // A size of 0 or less means that the run sets none.
    const double size = cf.fontPointSize() > 0 ? cf.fontPointSize() : Doc.defaultFont().pointSizeF();
    s += QStringLiteral("{%1|%2 %3").arg(f.text(), fam.isEmpty() ? Doc.defaultFont().family() : fam.first()).arg(size);
    // Any weight from DemiBold up counts as bold, so 600 and 700 are described alike.
    if (cf.fontWeight() >= QFont::DemiBold) s += QStringLiteral(" b");
    if (cf.fontItalic()) s += QStringLiteral(" i");
    if (cf.fontUnderline()) s += QStringLiteral(" u");
    if (cf.fontStrikeOut()) s += QStringLiteral(" s");
    if (cf.verticalAlignment() == QTextCharFormat::AlignSuperScript) s += QStringLiteral(" sup");
    if (cf.verticalAlignment() == QTextCharFormat::AlignSubScript) s += QStringLiteral(" sub");
    // Asks whether the colour is set at all: text with explicit black differs from text without a
    // colour.
    if (cf.hasProperty(QTextFormat::ForegroundBrush)) s += QStringLiteral(" fg") + cf.foreground().color().name();
    if (cf.hasProperty(QTextFormat::BackgroundBrush)) s += QStringLiteral(" bg") + cf.background().color().name();
    if (cf.isAnchor() && !cf.anchorHref().isEmpty()) s += QStringLiteral(" href=") + cf.anchorHref();
    if (!cf.anchorNames().isEmpty()) s += QStringLiteral(" names=") + cf.anchorNames().join(u',');
    if (cf.hasProperty(morv::rpMergeField)) s += QStringLiteral(" merge=") + cf.stringProperty(morv::rpMergeField);
    s += u'}';
  }
  return s;
}

inline void DescribeFrame(const QTextDocument& Doc, const QTextFrame* F, QStringList& Out) {
  // A table is a frame too, so it has to be recognised before the general walk below, which would
  // lose its rows and columns.
  if (const auto* t = qobject_cast<const QTextTable*>(F)) {
    QStringList widths;
    for (const QTextLength& l : t->format().columnWidthConstraints()) widths << QString::number(qRound(l.rawValue()));
    Out << QStringLiteral("TABLE %1x%2 w[%3]").arg(t->rows()).arg(t->columns()).arg(widths.join(u','));
    for (int r = 0; r < t->rows(); ++r)
      for (int c = 0; c < t->columns(); ++c) {
        Out << QStringLiteral("CELL %1,%2").arg(r).arg(c);
        const QTextTableCell cell = t->cellAt(r, c);
        // A cell may hold several paragraphs or another table, whose lines then stand between this
        // CELL line and the next.
        for (auto it = cell.begin(); !it.atEnd(); ++it)
          if (it.currentFrame()) DescribeFrame(Doc, it.currentFrame(), Out);
          else Out << DescribeBlock(Doc, it.currentBlock());
      }
    Out << QStringLiteral("END TABLE");
    return;
  }
  for (auto it = F->begin(); !it.atEnd(); ++it)
    if (it.currentFrame()) DescribeFrame(Doc, it.currentFrame(), Out);
    else Out << DescribeBlock(Doc, it.currentBlock());
}

inline QStringList Describe(const QTextDocument& Doc) {
  QStringList out;
  DescribeFrame(Doc, Doc.rootFrame(), out);
  return out;
}

}  // namespace rtftest
