// The RTF writer: the body is written first, collecting the fonts and colours it uses; the
// header with their tables goes before it. The output is 7-bit: other characters are written as
// "\u" with a code page 1252 fallback.

#include <QBuffer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include "controls/Rtf.h"
#include "controls/Rtf_p.h"

namespace morv {

namespace {

using namespace rtfinternal;

// Single-use writer: Run walks the document once, and each method appends to FOut in output order,
// so the order of calls is the order in the file. Fonts and colours are numbered as the body meets
// them, which is why the header can only be composed afterwards.
class TRtfWriter {
 public:
  explicit TRtfWriter(const QTextDocument* Doc) : FDoc(Doc), FPage(RtfPageSetup(Doc)) {}
  QByteArray Run();

 private:
  const QTextDocument* FDoc;
  TRtfPageSetup FPage;
  // Shared sink of all methods; it holds the body first, then the whole file.
  QByteArray FOut;
  // The position in this list is the number written after \f, so entries may be appended but not
  // reordered or removed once the body refers to them.
  QStringList FFonts;
  QList<QColor> FColors;

  int FontIndex(const QString& Family);
  int ColorIndex(const QColor& C);
  void Text(const QString& T);
  // First is true while no paragraph is open that a following one must close with \par; it is
  // passed by reference so that nested frames carry on the same sequence.
  void Frame(const QTextFrame* F, bool InTable, bool& First);
  void Table(const QTextTable* T);
  void Paragraph(const QTextBlock& B, bool InTable);
  void Fragment(const QTextFragment& F);
  void CharProps(const QTextCharFormat& F);
  void Picture(const QTextImageFormat& F);
  void Hex(const QByteArray& Data);
  double TextWidthTwips() const;
};

// Semicolons, braces and backslashes are dropped because they delimit entries and groups in the
// font table. The lookup uses the stripped name, so two families differing only in those
// characters share one entry.
int TRtfWriter::FontIndex(const QString& Family) {
  QString name = Family;
  name.remove(u';').remove(u'{').remove(u'}').remove(u'\\');
  qsizetype i = FFonts.indexOf(name);
  if (i < 0) {
    FFonts.append(name);
    i = FFonts.size() - 1;
  }
  return int(i);
}

// Returns a 1-based number, since entry 0 of the colour table is the empty automatic colour: the
// first colour stored gets 1. Alpha plays no part in the comparison, as rgb() leaves it out.
int TRtfWriter::ColorIndex(const QColor& C) {
  const QColor rgb = C.toRgb();
  for (qsizetype i = 0; i < FColors.size(); ++i)
    if (FColors[i].rgb() == rgb.rgb()) return int(i) + 1;
  FColors.append(rgb);
  return int(FColors.size());
}

void TRtfWriter::Text(const QString& T) {
  for (QChar c : T) {
    const char16_t u = c.unicode();
    if (u == u'\\' || u == u'{' || u == u'}') {
      FOut += '\\';
      FOut += char(u);
    } else if (u == u'\t') {
      FOut += "\\tab ";
    } else if (u == 0x2028 || u == 0x2029 || u == u'\n') {
      // Line separators inside a block become \line, not \par, so the paragraph and its properties
      // continue.
      FOut += "\\line ";
    } else if (u == 0x00A0) {
      FOut += "\\~";
    } else if (u == 0x00AD) {
      FOut += "\\-";
    } else if (u == 0x2011) {
      FOut += "\\_";
    } else if (u < 0x20 || u == QChar::ObjectReplacementCharacter) {
      // control characters have no place in the text
    } else if (u < 0x80) {
      FOut += char(u);
    } else {
      FOut += "\\u" + QByteArray::number(qint16(u));
      const uchar fallback = UnicodeToCp1252(c);
      if (fallback) FOut += "\\'" + QByteArray::number(fallback, 16).rightJustified(2, '0');
      else FOut += '?';
    }
  }
}

double TRtfWriter::TextWidthTwips() const {
  // In landscape the longer side counts as the width, whichever way round the size is stored:
  // 11906 by 16838 with side margins of 1440 leaves 13958. The floor of 720 keeps table columns
  // positive when the margins eat up the page.
  const double paper = FPage.Landscape ? qMax(FPage.PaperTwips.width(), FPage.PaperTwips.height())
                                       : FPage.PaperTwips.width();
  return qMax(720.0, paper - FPage.MarginTwips.left() - FPage.MarginTwips.right());
}

QByteArray TRtfWriter::Run() {
  bool first = true;
  // Must run before the header is written, because this walk fills FFonts and FColors.
  Frame(FDoc->rootFrame(), false, first);

  // The body is set aside because Text, used below for font names, can only append to FOut.
  const QByteArray body = std::move(FOut);
  FOut.clear();
  FOut += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
  // \deff0 refers to font 0, so the table needs an entry even if the body used no font.
  if (FFonts.isEmpty()) FFonts.append(FDoc->defaultFont().family());
  for (qsizetype i = 0; i < FFonts.size(); ++i) {
    FOut += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
    Text(FFonts[i]);
    FOut += ";}";
  }
  // The lone semicolon is entry 0, the automatic colour, which shifts the stored colours to start
  // at 1.
  FOut += "}\n{\\colortbl;";
  for (const QColor& c : std::as_const(FColors))
    FOut += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
            QByteArray::number(c.blue()) + ';';
  FOut += "}\n";
  auto twips = [](double V) { return QByteArray::number(qRound(V)); };
  FOut += "\\paperw" + twips(FPage.PaperTwips.width()) + "\\paperh" + twips(FPage.PaperTwips.height()) +
          "\\margl" + twips(FPage.MarginTwips.left()) + "\\margr" + twips(FPage.MarginTwips.right()) + "\\margt" +
          twips(FPage.MarginTwips.top()) + "\\margb" + twips(FPage.MarginTwips.bottom());
  if (FPage.Landscape) FOut += "\\landscape";
  FOut += "\n";
  FOut += body;
  FOut += "}\n";
  return FOut;
}

// The blocks of a frame, tables as tables; frames of other kinds give their blocks.
void TRtfWriter::Frame(const QTextFrame* F, bool InTable, bool& First) {
  for (auto it = F->begin(); !it.atEnd(); ++it) {
    if (const QTextFrame* child = it.currentFrame()) {
      const auto* table = qobject_cast<const QTextTable*>(child);
      // Only a table outside any cell is written as rows. A table inside a cell falls through to
      // the recursive call, which writes its blocks as plain paragraphs of that cell.
      if (table && !InTable) {
        if (!First) FOut += "\\par\n";
        // The last \row has already ended the table's content, so the next block must not start
        // with \par, which would add an empty paragraph.
        First = true;
        Table(table);
        continue;
      }
      Frame(child, InTable, First);
      continue;
    }
    const QTextBlock b = it.currentBlock();
    if (!b.isValid()) continue;
    if (!First) FOut += "\\par\n";
    First = false;
    Paragraph(b, InTable);
  }
}

void TRtfWriter::Table(const QTextTable* T) {
  const int cols = T->columns();
  const QTextTableFormat tf = T->format();
  const QList<QTextLength> widths = tf.columnWidthConstraints();
  const double textWidth = TextWidthTwips();
  // \cellx takes the right edge of a cell measured from the row's left, not its width, so widths
  // are summed. Three unconstrained columns in 9000 twips give 3000, 6000 and 9000.
  QList<int> right;
  int x = 0;
  for (int c = 0; c < cols; ++c) {
    double w = textWidth / cols;
    if (c < widths.size()) {
      const QTextLength& l = widths[c];
      if (l.type() == QTextLength::FixedLength) w = PxToTwips(l.rawValue());
      else if (l.type() == QTextLength::PercentageLength) w = textWidth * l.rawValue() / 100.0;
    }
    // At least one twip per column keeps the edges strictly rising.
    x += qMax(1, qRound(w));
    right.append(x);
  }
  const bool borders = tf.border() > 0;
  for (int r = 0; r < T->rows(); ++r) {
    // The row definition is repeated for each row, with all cell edges ahead of any cell content.
    FOut += "\\trowd\\trgaph30\\trleft0\n";
    for (int c = 0; c < cols; ++c) {
      if (borders) FOut += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
      FOut += "\\cellx" + QByteArray::number(right[c]) + "\n";
    }
    for (int c = 0; c < cols; ++c) {
      const QTextTableCell cell = T->cellAt(r, c);
      // cellAt returns the same spanning cell for every position it covers, so its content is
      // written only at its top left position.
      if (cell.row() == r && cell.column() == c) {
        bool first = true;
        for (auto it = cell.begin(); !it.atEnd(); ++it) {
          if (const QTextFrame* nested = it.currentFrame()) {
            Frame(nested, true, first);
            continue;
          }
          if (!first) FOut += "\\par\n";
          first = false;
          Paragraph(it.currentBlock(), true);
        }
      } else {
        FOut += "\\pard\\intbl";  // covered by a spanning cell
      }
      // Each column needs its \cell, covered ones included, to match the number of \cellx edges.
      FOut += "\\cell\n";
    }
    FOut += "\\row\n";
  }
  // Resets the paragraph state so that \intbl does not carry over to the text after the table.
  FOut += "\\pard\n";
}

void TRtfWriter::Paragraph(const QTextBlock& B, bool InTable) {
  const QTextBlockFormat f = B.blockFormat();
  // \pard clears what the previous paragraph set, so only values differing from the defaults have
  // to be written below.
  FOut += "\\pard";
  if (InTable) FOut += "\\intbl";
  const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
  if (a & Qt::AlignJustify) FOut += "\\qj";
  else if (a & Qt::AlignHCenter) FOut += "\\qc";
  else if (a & (Qt::AlignRight | Qt::AlignTrailing)) FOut += "\\qr";
  // Skips lengths that convert to zero, which \pard has already established.
  auto len = [&](const char* Word, double Px) {
    if (const int t = PxToTwips(Px)) FOut += QByteArray("\\") + Word + QByteArray::number(t);
  };
  len("li", f.leftMargin());
  len("ri", f.rightMargin());
  len("fi", f.textIndent());
  len("sb", f.topMargin());
  len("sa", f.bottomMargin());
  for (const QTextOption::Tab& t : f.tabPositions()) {
    // The kind of a tab must come before its \tx; a left tab is the default and has no prefix.
    if (t.type == QTextOption::CenterTab) FOut += "\\tqc";
    else if (t.type == QTextOption::RightTab) FOut += "\\tqr";
    else if (t.type == QTextOption::DelimiterTab) FOut += "\\tqdec";
    FOut += "\\tx" + QByteArray::number(PxToTwips(t.position));
  }
  if (f.boolProperty(rpKeepWithNext)) FOut += "\\keepn";
  if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) FOut += "\\pagebb";
  FOut += ' ';
  for (auto it = B.begin(); !it.atEnd(); ++it)
    if (it.fragment().isValid()) Fragment(it.fragment());
}

void TRtfWriter::CharProps(const QTextCharFormat& F) {
  const QStringList families = F.fontFamilies().toStringList();
  const QString family = families.isEmpty() ? FDoc->defaultFont().family() : families.first();
  double size = F.fontPointSize();
  // A format without a point size takes the document's default; that is not positive either when
  // the font is sized in pixels, hence the final 10.
  if (size <= 0) size = FDoc->defaultFont().pointSizeF();
  if (size <= 0) size = 10;
  // \fs counts half points, so 10.5 points become \fs21.
  FOut += "\\f" + QByteArray::number(FontIndex(family)) + "\\fs" + QByteArray::number(qRound(size * 2));
  if (F.fontWeight() >= QFont::DemiBold) FOut += "\\b";
  if (F.fontItalic()) FOut += "\\i";
  if (F.fontUnderline()) FOut += "\\ul";
  if (F.fontStrikeOut()) FOut += "\\strike";
  if (F.verticalAlignment() == QTextCharFormat::AlignSuperScript) FOut += "\\super";
  else if (F.verticalAlignment() == QTextCharFormat::AlignSubScript) FOut += "\\sub";
  if (F.hasProperty(QTextFormat::ForegroundBrush) && F.foreground().style() != Qt::NoBrush)
    FOut += "\\cf" + QByteArray::number(ColorIndex(F.foreground().color()));
  if (F.hasProperty(QTextFormat::BackgroundBrush) && F.background().style() != Qt::NoBrush)
    FOut += "\\highlight" + QByteArray::number(ColorIndex(F.background().color()));
  // The space ends the last control word; without it \b followed by the text "old" would read as
  // \bold. Readers swallow it.
  FOut += ' ';
}

void TRtfWriter::Fragment(const QTextFragment& Frag) {
  const QTextCharFormat f = Frag.charFormat();
  if (f.isImageFormat()) {
    // Neighbouring objects with equal formats share one fragment, one character each, so the
    // length is the number of copies to write.
    for (int i = 0; i < Frag.length(); ++i) Picture(f.toImageFormat());
    return;
  }
  if (f.objectType() == RtfTextObjectType) {
    const QString name = f.stringProperty(rpTextObjectName);
    if (!IsTextObjectName(name)) return;
    for (int i = 0; i < Frag.length(); ++i) {
      FOut += "{\\field{\\*\\fldinst ";
      Text(name);
      FOut += "}{\\fldrslt }}";
    }
    return;
  }
  // Start and end stand together, so the bookmark marks the point before the text rather than a
  // range.
  for (const QString& name : f.anchorNames()) {
    FOut += "{\\*\\bkmkstart ";
    Text(name);
    FOut += "}{\\*\\bkmkend ";
    Text(name);
    FOut += '}';
  }
  const QString href = f.isAnchor() ? f.anchorHref() : QString();
  const QString merge = f.stringProperty(rpMergeField);
  // When a fragment has both a link and a merge field, the link wins below.
  const bool field = !href.isEmpty() || !merge.isEmpty();
  if (field) {
    FOut += "{\\field{\\*\\fldinst ";
    auto quoted = [&](const QString& T) {
      FOut += '"';
      QString t = T;
      // A raw quote would end the field argument early, so it is written as %22.
      Text(t.replace(u'"', QLatin1String("%22")));
      FOut += '"';
    };
    if (!href.isEmpty()) {
      FOut += "HYPERLINK ";
      if (href.startsWith(u'#')) {
        // The literal puts two backslashes in the output, an escaped one in RTF, so the field
        // instruction itself reads \l. The link "#top" becomes HYPERLINK \\l "top", a jump within
        // the document.
        FOut += "\\\\l ";
        quoted(href.mid(1));
      } else {
        quoted(href);
      }
    } else {
      FOut += "MERGEFIELD ";
      quoted(merge);
    }
    FOut += "}{\\fldrslt ";
  }
  // The group confines the character properties to this fragment; CharProps only switches things
  // on and relies on the closing brace to undo them.
  FOut += '{';
  CharProps(f);
  Text(Frag.text());
  FOut += '}';
  if (field) FOut += "}}";
}

void TRtfWriter::Hex(const QByteArray& Data) {
  static const char digits[] = "0123456789abcdef";
  for (qsizetype i = 0; i < Data.size(); ++i) {
    // True for the first byte as well, so the line break also separates the digits from the
    // control word before them; \pichgoal300 followed directly by 89 would read as 30089.
    if (i % 64 == 0) FOut += '\n';
    const uchar b = uchar(Data[i]);
    FOut += digits[b >> 4];
    FOut += digits[b & 15];
  }
}

void TRtfWriter::Picture(const QTextImageFormat& F) {
  const int kind = F.intProperty(rpPictKind);
  QByteArray data = F.property(rpPictBytes).toByteArray();
  if ((kind == pkWmf || kind == pkEmf) && !data.isEmpty()) {
    // a metafile goes back as it came
    FOut += "{\\pict" + F.property(rpPictControls).toByteArray();
    Hex(data);
    FOut += "}";
    return;
  }
  QImage img;
  // The document's image resource supplies the pixel size even when the stored bytes are written
  // unchanged.
  const QVariant res = FDoc->resource(QTextDocument::ImageResource, QUrl(F.name()));
  if (res.canConvert<QImage>()) img = res.value<QImage>();
  // Stored PNG or JPEG bytes are passed through without re-encoding; anything else is decoded and
  // saved as PNG, and a picture that yields no image is left out.
  const bool keep = (kind == pkPng || kind == pkJpeg) && !data.isEmpty();
  if (!keep) {
    if (img.isNull() && !data.isEmpty()) img.loadFromData(data);
    if (img.isNull()) return;
    data.clear();
    // The buffer writes into data, which from here on holds the PNG that Hex puts out.
    QBuffer buf(&data);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
  } else if (img.isNull()) {
    img.loadFromData(data);
  }
  // An explicit size in the format wins over the image's own pixel size, each dimension on its
  // own.
  const double w = F.width() > 0 ? F.width() : img.width();
  const double h = F.height() > 0 ? F.height() : img.height();
  FOut += "{\\pict";
  FOut += keep && kind == pkJpeg ? "\\jpegblip" : "\\pngblip";
  // \picw and \pich give the source size in pixels, the goal values the displayed size in twips;
  // scaling shows up only as a difference between the two.
  FOut += "\\picw" + QByteArray::number(img.width()) + "\\pich" + QByteArray::number(img.height()) + "\\picwgoal" +
          QByteArray::number(PxToTwips(w)) + "\\pichgoal" + QByteArray::number(PxToTwips(h));
  Hex(data);
  FOut += "}";
}

}  // namespace

QByteArray DocumentToRtf(const QTextDocument* Doc) { return TRtfWriter(Doc).Run(); }

}  // namespace morv
