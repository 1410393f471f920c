#pragma once
// What an inspector checks on a printout, read from the PDF it wrote (with
// poppler's Qt 6 binding: every word with its box) and from the pages the
// paginator cut:
// - no word, date or number split inside itself: every word of the PDF is a
//   word of the printout's text, or a piece of one between two of the line
//   breaker's own break opportunities (after a hyphen, slash, soft hyphen);
// - no text outside the page's print area (the paper less its margins);
// - no heading (a paragraph kept with what follows) alone at a page's foot,
//   no table's head rows alone at a page's foot;
// - no table continued on a page without its head rows above it;
// - no raw key or merge field ("vaWPSManual", "xlT_…", "$Tx…$", "<<…>>");
// - the fixed texts asked for (page numbering in every chosen language).
// Faults come back as readable lines, so a table of printouts shows each.

#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>
#include <QTextFrame>
#include <QTextTable>
#include <functional>

#include "controls/Rtf.h"
#include "print/document/PrintDoc.h"
#include "print/document/PrintImport.h"
#include "print/preview/ListRows.h"
#include "print/preview/Paginator.h"
#include "print/preview/PrintBase.h"
#include "support/PdfText.h"

namespace morvtest {

namespace printoutcheck {

inline bool isSeparator(QChar AChar) { return AChar.isSpace() || AChar == QChar(0x200B); }

// The pieces of a word a line may show: the runs between its break
// opportunities, a soft hyphen shown as a hyphen where it ends a run.
inline void addPieces(const QString& AWord, QSet<QString>& APieces) {
  const QChar soft(0x00AD);
  std::vector<qsizetype> bounds{0};
  QTextBoundaryFinder lines(QTextBoundaryFinder::Line, AWord);
  for (qsizetype b = lines.toNextBoundary(); b > 0; b = lines.toNextBoundary()) bounds.push_back(b);
  if (bounds.back() != AWord.size()) bounds.push_back(AWord.size());
  for (size_t i = 0; i < bounds.size(); ++i)
    for (size_t j = i + 1; j < bounds.size(); ++j) {
      QString piece = AWord.mid(bounds[i], bounds[j] - bounds[i]);
      const bool hyphen = piece.endsWith(soft) && j + 1 < bounds.size();
      piece.remove(soft);
      if (hyphen) piece += QLatin1Char('-');
      // letter case aside: a style may print a caption in capitals
      if (!piece.isEmpty()) APieces.insert(piece.toLower());
    }
}

inline void addWords(const QString& AText, QSet<QString>& APieces) {
  QString word;
  for (const QChar c : AText + QLatin1Char(' ')) {
    if (!isSeparator(c)) {
      word += c;
      continue;
    }
    if (!word.isEmpty()) addPieces(word, APieces);
    word.clear();
  }
}

inline void addDomWords(const morv::TParagraph& ANode, QSet<QString>& APieces) {
  for (morv::TParagraph c = ANode.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_pcdata) addWords(QString::fromUtf8(c.value()), APieces);
    else if (c.type() == pugi::node_element) addDomWords(c, APieces);
  }
}

// Whether the layout rectangle of a top-level block or table row stands on a
// page slice.
inline bool onSlice(const morv::TPrintPageSlice& ASlice, double ATop, double ABottom) {
  return ATop >= ASlice.Top - 0.5 && ABottom <= ASlice.Bottom + 0.5 && ABottom > ATop;
}

}  // namespace printoutcheck

struct TPrintoutExpect {
  // Patterns every page's text matches, "%1" the page's number and "%2" the
  // count (e.g. "Page %1 of %2").
  QStringList EveryPage;
  // Texts the printout shows somewhere.
  QStringList Somewhere;
  // Texts it must not show (a word of a language not chosen).
  QStringList Nowhere;
};

// The faults of a printout: APages cut from ADoc, written to APdf.
inline QStringList PrintoutFaults(const morv::TPrintDoc& ADoc, const morv::TPrintPaginator& APages,
                                  const QString& APdf, const TPrintoutExpect& AExpect) {
  using namespace printoutcheck;
  QStringList faults;
  const TPdfText pdf = ReadPdfText(APdf);
  if (pdf.Pages.size() != APages.PageCount())
    faults << QStringLiteral("the PDF has %1 pages, the paginator %2").arg(pdf.Pages.size()).arg(APages.PageCount());

  // every word whole
  QSet<QString> pieces;
  for (morv::TPrintPart part : {morv::TPrintPart::Header, morv::TPrintPart::Body, morv::TPrintPart::Footer})
    addDomWords(ADoc.Part(part), pieces);
  if (APages.Body()) addWords(APages.Body()->toPlainText(), pieces);
  for (int p = 0; p < APages.PageCount(); ++p) {
    addWords(APages.HeaderText(p), pieces);
    addWords(APages.FooterText(p), pieces);
  }
  QSet<QString> reported;
  for (const TPdfWord& w : pdf.Words) {
    if (pieces.contains(w.Text.toLower()) || reported.contains(w.Text)) continue;
    reported.insert(w.Text);
    faults << QStringLiteral("page %1: \"%2\" is no whole word of the printout").arg(w.Page + 1).arg(w.Text);
  }

  // within the print area
  const QSizeF paper = APages.PagePixels() * (72.0 / 96.0);
  const QMarginsF m = APages.PageSetup().MarginTwips / 20.0;
  const QRectF area = QRectF(QPointF(0, 0), paper).marginsRemoved(m).adjusted(-2, -2, 2, 2);
  for (const TPdfWord& w : pdf.Words)
    if (!area.contains(w.Box)) {
      faults << QStringLiteral("page %1: \"%2\" stands outside the print area").arg(w.Page + 1).arg(w.Text);
      break;
    }

  // headings with what they head, tables under their head rows
  const QTextDocument* body = APages.Body();
  const std::vector<morv::TPrintPageSlice>& slices = APages.Pages();
  if (body) {
    QAbstractTextDocumentLayout* layout = body->documentLayout();
    const morv::TPrintListRows* drawn = APages.ListRows();
    for (size_t k = 0; k + 1 < slices.size(); ++k) {
      // the last top-level block or table row on the page
      QString lastText;
      bool lastKeeps = false, lastIsHead = false;
      double lastBottom = -1;
      for (QTextFrame::iterator it = body->rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* t = qobject_cast<QTextTable*>(it.currentFrame())) {
          const int head = t->format().headerRowCount();
          for (int r = 0; r < t->rows(); ++r) {
            const QTextBlock b = body->findBlock(t->cellAt(r, 0).firstPosition());
            const QRectF rect = layout->blockBoundingRect(b);
            if (!onSlice(slices[k], rect.top(), rect.bottom()) || rect.bottom() < lastBottom) continue;
            lastBottom = rect.bottom();
            lastText = b.text();
            lastKeeps = false;
            lastIsHead = r < head && r + 1 < t->rows();
          }
        } else if (const QTextBlock b = it.currentBlock(); b.isValid()) {
          const QRectF rect = layout->blockBoundingRect(b);
          if (!onSlice(slices[k], rect.top(), rect.bottom()) || b.text().trimmed().isEmpty()) continue;
          lastBottom = rect.bottom();
          lastText = b.text();
          lastKeeps = b.blockFormat().property(morv::rpKeepWithNext).toBool();
          lastIsHead = false;
        }
      }
      if (lastKeeps) faults << QStringLiteral("page %1: the heading \"%2\" stands alone at the foot").arg(k + 1).arg(lastText);
      if (lastIsHead) faults << QStringLiteral("page %1: the head row \"%2\" stands alone at the foot").arg(k + 1).arg(lastText);
    }
    // A table goes on when its first row stands on an earlier page and a row
    // of it on this one: the rows are read, not the table's layout rectangle,
    // which reaches a few pixels below its last line into the next heading's
    // top margin, where a page may well begin.
    for (size_t k = 1; k < slices.size(); ++k) {
      const double top = slices[k].Top;
      if (slices[k].RepeatHeight() > 0) continue;
      for (QTextFrame* f : body->rootFrame()->childFrames()) {
        auto* t = qobject_cast<QTextTable*>(f);
        if (!t || t->format().headerRowCount() <= 0) continue;
        const QRectF frame = layout->frameBoundingRect(t);
        bool goesOn = drawn && drawn->Table() == t && top > frame.top() + 1 && top < drawn->Top() + drawn->Height() - 1;
        for (int r = t->format().headerRowCount(); r < t->rows() && !goesOn; ++r) {
          const QRectF row = layout->blockBoundingRect(body->findBlock(t->cellAt(r, 0).firstPosition()));
          goesOn = top > frame.top() + 1 && row.bottom() > top + 0.5;
        }
        if (goesOn)
          faults << QStringLiteral("page %1: a table goes on without its head rows (\"%2\")")
                        .arg(k + 1)
                        .arg(t->cellAt(0, 0).firstCursorPosition().block().text());
      }
    }
  }

  // no raw keys, the fixed texts
  static const QRegularExpression raw(QStringLiteral(
      "(\\b(va|xl|xlT|wpsF|wpqrF|Tx|Va|temp)[A-Z_][A-Za-z0-9_]+\\b)|(\\$[A-Za-z#][A-Za-z0-9_#]*\\$)|<<|>>|#PAGE"));
  for (int p = 0; p < pdf.Pages.size(); ++p) {
    const QString text = pdf.Pages[p].simplified();
    for (auto it = raw.globalMatch(text); it.hasNext();)
      faults << QStringLiteral("page %1: raw key \"%2\"").arg(p + 1).arg(it.next().captured(0));
    for (const QString& every : AExpect.EveryPage) {
      const QString want = QString(every).replace(QLatin1String("%1"), QString::number(p + 1))
                               .replace(QLatin1String("%2"), QString::number(pdf.Pages.size()));
      if (!QRegularExpression(want).match(text).hasMatch())
        faults << QStringLiteral("page %1: \"%2\" missing").arg(p + 1).arg(want);
    }
  }
  const QString all = pdf.Pages.join(QLatin1Char(' ')).simplified();
  for (const QString& t : AExpect.Somewhere)
    if (!all.contains(t)) faults << QStringLiteral("\"%1\" missing").arg(t);
  for (const QString& t : AExpect.Nowhere)
    if (all.contains(t)) faults << QStringLiteral("\"%1\" printed").arg(t);
  return faults;
}

// Cuts the printout into pages, writes its PDF to APdf and checks it.
inline QStringList PrintoutFaults(const morv::TPrintDoc& ADoc, const QString& APdf, const TPrintoutExpect& AExpect,
                                  int* APageCount = nullptr) {
  morv::TPrintPaginator pages;
  pages.Load(ADoc);
  if (APageCount) *APageCount = pages.PageCount();
  QString error;
  if (!morv::WritePrintPdf(pages, APdf, QStringLiteral("printout"), &error))
    return {QStringLiteral("no PDF: %1").arg(error)};
  return PrintoutFaults(ADoc, pages, APdf, AExpect);
}

// The print languages of a case: "en", "de" or "ende".
struct TPrintLanguages {
  const char* Code;
  bool German() const { return QLatin1String(Code) != QLatin1String("en"); }
  bool English() const { return QLatin1String(Code) != QLatin1String("de"); }
};

// The faults of a prepared print form's PDF (written to APdf): the page
// numbering on every page (ANumbered) and the product note, each in every
// chosen language and in no other; in both: "Page / Seite".
inline QStringList PrintoutFaults(morv::TffPrintBase& AForm, const QString& APdf, TPrintLanguages ALang,
                                  bool ANumbered) {
  QString error;
  if (!AForm.PrintToPDF(APdf, &error)) return {QStringLiteral("no PDF: ") + error};
  TPrintoutExpect expect;
  if (ANumbered) {
    if (!ALang.German()) expect.EveryPage << QStringLiteral("Page %1 of %2");
    else if (!ALang.English()) expect.EveryPage << QStringLiteral("Seite %1 von %2");
    else expect.EveryPage << QStringLiteral("Page / Seite %1 ?(/|of / von) ?%2");
  }
  (ALang.English() ? expect.Somewhere : expect.Nowhere) << QStringLiteral("Created with morvane");
  (ALang.German() ? expect.Somewhere : expect.Nowhere) << QStringLiteral("Erstellt mit morvane");
  return PrintoutFaults(AForm.WPR(), AForm.Pages(), APdf, expect);
}

}  // namespace morvtest
