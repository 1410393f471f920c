#include "print/document/PrintImport.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cstring>

#include "controls/Rtf.h"
#include "framework/Graphics.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintTableFit.h"
#include "print/document/PrintImages.h"
#include "print/document/PrintRows.h"
#include "print/document/PrintTasks.h"
#include "print/document/WPUtils.h"

namespace morv {

namespace {

const QChar kMarkerChar(0x200B);
const QLatin1String kMarkerPrefix("wpm|");

QString esc(const QString& AText) { return AText.toHtmlEscaped(); }

QString px(int ATwips) {
  QString s = QString::number(tw2px(ATwips), 'f', 1);
  if (s.endsWith(QLatin1String(".0"))) s.chop(2);
  return s;
}

QString markerAnchor(const QStringList& AMarkers) {
  return QLatin1String("<a name=\"") + esc(kMarkerPrefix + AMarkers.join(QLatin1Char('|'))) +
         QLatin1String("\">") + kMarkerChar + QLatin1String("</a>");
}

bool hasBlockChild(const TParagraph& Node) {
  for (TParagraph c = Node.first_child(); c; c = c.next_sibling())
    if (mwpIsBlock(c) || NodeName(c) == QLatin1String("ul") || NodeName(c) == QLatin1String("ol") ||
        NodeName(c) == QLatin1String("thead") || NodeName(c) == QLatin1String("tbody") ||
        NodeName(c) == QLatin1String("tfoot"))
      return true;
  return false;
}

// The markers an element hands to its first text block.
QStringList blockMarkers(const TParagraph& Node) {
  QStringList m;
  if (GetWPAttr(Node, WPAT_ParKeepN, 0) != 0) m << QStringLiteral("kwn");
  if (const QString tab = AttrS(Node, kRightTabAttr); !tab.isEmpty()) m << QLatin1String("rtab=") + tab;
  if (mwpIsRow(Node)) {
    if (NodeName(Node.parent()) == QLatin1String("thead") || Node.attribute("wp-headrow").as_int() != 0)
      m << QStringLiteral("hdr");
    if (Node.attribute("wp-nobreak").as_int() != 0) m << QStringLiteral("nobreak");
  }
  return m;
}

// Qt's collapsed table borders cost about three times the layout and
// drawing of separate ones, and a list of thousands of rows is drawn page by
// page. A table longer than this is written with separate borders; a cell
// then leaves out the top rule a row above it draws as its bottom rule, and
// the left rule the cell before it draws as its right rule, so the grid looks
// the same.
constexpr int kSeparateBordersRows = 150;

int tableRowCount(const TParagraph& ATable) {
  int rows = 0;
  for (TParagraph c = ATable.first_child(); c; c = c.next_sibling()) {
    if (mwpIsRow(c)) ++rows;
    else
      for (TParagraph r = c.first_child(); r; r = r.next_sibling())
        if (mwpIsRow(r)) ++rows;
  }
  return rows;
}

bool hasPreviousRow(const TParagraph& ARow) {
  for (TParagraph p = ARow.previous_sibling(); p; p = p.previous_sibling())
    if (mwpIsRow(p)) return true;
  // the first row of a section after another section
  const TParagraph section = ARow.parent();
  if (mwpIsTable(section)) return false;
  for (TParagraph s = section.previous_sibling(); s; s = s.previous_sibling())
    for (TParagraph r = s.first_child(); r; r = r.next_sibling())
      if (mwpIsRow(r)) return true;
  return false;
}

bool hasPreviousCell(const TParagraph& ACell) {
  for (TParagraph p = ACell.previous_sibling(); p; p = p.previous_sibling())
    if (mwpIsCell(p)) return true;
  return false;
}

QString borderCss(const TParagraph& Cell, bool ASeparate = false) {
  int bits = 0;
  if (!ReadWPAttr(Cell, WPAT_BorderFlags, bits) || bits == 0) return {};
  if (ASeparate) {
    if (hasPreviousRow(Cell.parent())) bits &= ~WPBRD_TOP;
    if (hasPreviousCell(Cell)) bits &= ~WPBRD_LEFT;
  }
  const int all = GetWPAttr(Cell, WPAT_BorderWidth, 15);
  struct Side {
    int bit;
    int code;
    const char* name;
  };
  static const Side sides[] = {{WPBRD_LEFT, WPAT_BorderTypeL, "left"},
                               {WPBRD_TOP, WPAT_BorderTypeT, "top"},
                               {WPBRD_RIGHT, WPAT_BorderTypeR, "right"},
                               {WPBRD_BOTTOM, WPAT_BorderTypeB, "bottom"}};
  QString css;
  for (const Side& s : sides) {
    if (!(bits & s.bit)) continue;
    const int width = s.bit == WPBRD_TOP ? GetWPAttr(Cell, WPAT_BorderWidthT, int(all)) : all;
    css += QStringLiteral("border-%1: %2px solid #000000; ")
               .arg(QLatin1String(s.name))
               .arg(std::max(1.0, tw2px(width)), 0, 'f', 1);
  }
  return css;
}

// Qt's reader spends most of a long list's import on the cells' CSS. In a
// long table the rows at its end that repeat the shape of the row before
// them (the same elements, attributes and markers, one text or none per
// cell, no pictures) are therefore not written: the first row of that run
// carries the marker "rows=ID", and after reading, the import appends the
// others to the table as copies of that row, each with its own texts. A
// copy takes the cell, block and character formats of the row it copies, so
// it prints as the reader would have made it; where the row read shows
// otherwise than the copy would, the part is read again in full.
constexpr int kCopiedRowsMin = 50;

// The texts of the rows left out after a row marked "rows=ID": that row's
// own texts, then a list per row; a text per cell.
struct TCopiedRows {
  QStringList Template;
  std::vector<QStringList> Rows;
  // per cell: a marker stands before the text, so the reader keeps a space
  // at its start
  std::vector<bool> MarkerFirst;
  // per cell: the text of a row written above (SampleUp rows up, 0 the
  // template itself) whose format the copies take
  QStringList Sample;
  std::vector<int> SampleUp;
};

// A text as Qt's reader keeps it in a block: white space at the start
// dropped (kept as one space after a marker), runs of it made one space (a
// no-break space is no white space).
QString htmlCollapsed(const QString& AText, bool AAfterMarker = false) {
  QString out;
  out.reserve(AText.size());
  bool space = !AAfterMarker;
  for (const QChar ch : AText) {
    if (ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r' || ch == u'\f') {
      if (!space) out += u' ';
      space = true;
    } else {
      out += ch;
      space = false;
    }
  }
  return out;
}

// The element a text stands in, past merge fields.
TParagraph textOwner(const TParagraph& AText) {
  TParagraph p = AText.parent();
  while (p && IsMergeField(p)) p = p.parent();
  return p;
}

class TExporter {
 public:
  explicit TExporter(bool ACopyRows = false) : FCopyRows(ACopyRows) {}

  // The rows left out, by the ID of their marker.
  std::vector<TCopiedRows> Copied;

  QString Run(const TParagraph& ABody) {
    FOut = QStringLiteral("<html><body>");
    children(ABody);
    FOut += QLatin1String("</body></html>");
    return FOut;
  }

 private:
  void children(const TParagraph& Node) {
    for (TParagraph c = Node.first_child(); c; c = c.next_sibling()) node(c);
  }

  void flushPending() {
    if (FPending.isEmpty()) return;
    FOut += markerAnchor(FPending);
    FPending.clear();
  }

  void node(const TParagraph& N) {
    if (N.type() == pugi::node_pcdata || N.type() == pugi::node_cdata) {
      if (FTexts) {
        // a row's shape: texts apart; one standing in an inline element shows
        // in the shape, as a cell's format may depend on it
        FTexts->last() += QString::fromUtf8(N.value());
        const TParagraph owner = textOwner(N);
        if (!(mwpIsBlock(owner) && !mwpIsTable(owner) && !mwpIsRow(owner)) && !FOut.endsWith(QChar(1))) FOut += QChar(1);
        return;
      }
      FOut += esc(QString::fromUtf8(N.value()));
      return;
    }
    if (N.type() != pugi::node_element) return;
    const QString name = NodeName(N);
    if (name == QLatin1String("style") || name == QLatin1String("script") || name == QLatin1String("head")) return;
    if (IsMergeField(N)) {
      children(N);
      return;
    }
    if (IsBookmark(N)) {
      FOut += markerAnchor({QLatin1String("bm=") + QString::fromUtf8(QUrl::toPercentEncoding(BookmarkName(N)))});
      children(N);
      return;
    }
    if (FTexts && (name == QLatin1String("img") || name == QLatin1String("br") || name == QLatin1String("rtf") ||
                   mwpIsTable(N)))
      FPlain = false;
    if (name == QLatin1String("rtf")) {
      const QString m = markerAnchor({QLatin1String("rtf=") + AttrS(N, "ref")});
      FOut += ParagraphOf(N) ? m : QLatin1String("<p>") + m + QLatin1String("</p>");
      return;
    }
    const bool block = mwpIsBlock(N);
    if (block) FPending += blockMarkers(N);
    if (mwpIsTable(N)) {
      // a table inside a long one keeps its own borders
      const bool outer = FSeparate;
      FSeparate = tableRowCount(N) > kSeparateBordersRows;
      FOut += QLatin1Char('<') + name + attributes(N, name) + QLatin1Char('>');
      if (FSeparate && FCopyRows && !FTexts) tableRows(N);
      else children(N);
      FOut += QLatin1String("</") + name + QLatin1Char('>');
      FSeparate = outer;
      return;
    }
    FOut += QLatin1Char('<') + name + attributes(N, name);
    if (!N.first_child() && (name == QLatin1String("br") || name == QLatin1String("img") || name == QLatin1String("hr"))) {
      FOut += QLatin1String("/>");
      return;
    }
    FOut += QLatin1Char('>');
    if (block && !mwpIsTable(N) && !mwpIsRow(N) && !hasBlockChild(N)) flushPending();
    children(N);
    FOut += QLatin1String("</") + name + QLatin1Char('>');
  }

  QString attributes(const TParagraph& N, const QString& name) {
    static const QStringList kept = {"class", "style", "colspan", "rowspan", "cellpadding", "cellspacing", "border",
                                     "bgcolor", "width", "height", "align", "valign", "href", "src", "alt"};
    QString out;
    QString css = AttrS(N, "style").trimmed();
    if (!css.isEmpty() && !css.endsWith(QLatin1Char(';'))) css += QLatin1Char(';');
    bool hasWidth = false;
    for (const pugi::xml_attribute& a : N.attributes()) {
      const QString an = QString::fromUtf8(a.name()).toLower();
      if (an == QLatin1String("style") || !kept.contains(an)) continue;
      if (an == QLatin1String("width")) hasWidth = true;
      out += QLatin1Char(' ') + an + QLatin1String("=\"") + esc(QString::fromUtf8(a.value())) + QLatin1Char('"');
    }
    if (name == QLatin1String("img")) {
      if (const int w = N.attribute("wp-width").as_int(); w > 0 && !hasWidth) out += QStringLiteral(" width=\"%1\"").arg(px(w));
      if (const int h = N.attribute("wp-height").as_int(); h > 0 && !N.attribute("height"))
        out += QStringLiteral(" height=\"%1\"").arg(px(h));
    } else if (int w = 0; !hasWidth && ReadWPAttr(N, WPAT_COLWIDTH, w) && (mwpIsCell(N) || mwpIsTable(N))) {
      out += QStringLiteral(" width=\"%1\"").arg(px(w));
    }
    if (mwpIsCell(N)) {
      static const int pads[][2] = {{WPAT_PaddingLeft, 0}, {WPAT_PaddingRight, 1}, {WPAT_PaddingTop, 2}, {WPAT_PaddingBottom, 3}};
      static const char* padNames[] = {"left", "right", "top", "bottom"};
      const int all = GetWPAttr(N, WPAT_PaddingAll, -1);
      for (const auto& p : pads) {
        const int v = GetWPAttr(N, p[0], int(all));
        if (v >= 0) css += QStringLiteral(" padding-%1:%2px;").arg(QLatin1String(padNames[p[1]]), px(v));
      }
      css += borderCss(N, FSeparate);
    }
    if (int fs = 0; ReadWPAttr(N, WPAT_CharFontSize, fs) && fs > 0) css += QStringLiteral(" font-size:%1pt;").arg(fs / 100.0);
    if (GetNewPage(N)) css += QStringLiteral(" page-break-before:always;");
    if (mwpIsTable(N) && FSeparate) {
      // the cells draw every rule; a table border would frame each cell again
      css += QStringLiteral(" border-collapse:separate; border-width:0px;");
      // Qt's reader puts 2 px between separate cells unless told otherwise
      if (!N.attribute("cellspacing")) out += QStringLiteral(" cellspacing=\"0\"");
    }
    css = css.trimmed();
    if (!css.isEmpty()) out += QLatin1String(" style=\"") + esc(css) + QLatin1Char('"');
    return out;
  }

  // The rows of a long table, the run of rows alike at its end left out.
  void tableRows(const TParagraph& ATable) {
    std::vector<TParagraph> rows;
    for (TParagraph c = ATable.first_child(); c; c = c.next_sibling()) {
      if (mwpIsRow(c)) {
        rows.push_back(c);
      } else if (c.type() == pugi::node_element) {
        // sections: written as they are
        children(ATable);
        return;
      }
    }
    const int last = int(rows.size()) - 1;
    QString shape;
    QStringList texts;
    int first = -1;
    TCopiedRows copied;
    if (last >= 0 && rowShape(rows[size_t(last)], shape, texts, &copied.MarkerFirst)) {
      // the run of rows of the last one's shape, from the end
      std::vector<QStringList> run{texts};
      QString other;
      int k = last;
      // a row built like one of the run, with a row above it as that one
      // has, has its shape: only its texts are taken, without writing it out
      // (most of a long list's export)
      TParagraph like = rows[size_t(last)];
      for (; k > 0; --k) {
        const TParagraph row = rows[size_t(k - 1)];
        QStringList t;
        if (sameBuild(row, like, true) && hasPreviousRow(row) == hasPreviousRow(like)) {
          t = rowTexts(row);
        } else {
          if (!rowShape(row, other, t) || other != shape) break;
          like = row;
        }
        run.push_back(std::move(t));
      }
      // run[i] is row last - i. The rows written reach to the first row of
      // the run with a text in each column that has one, so that every
      // column's text format is read from a row of its own.
      std::reverse(run.begin(), run.end());  // run[i] is row k + i
      const qsizetype columns = texts.size();
      std::vector<int> sample(size_t(columns), -1);
      for (qsizetype c = 0; c < columns; ++c)
        for (size_t i = 0; i < run.size() && i <= size_t(kCopiedRowsMin); ++i)
          if (!htmlCollapsed(run[i][c]).isEmpty()) {
            sample[size_t(c)] = int(i);
            break;
          }
      int split = 0;
      for (int i : sample) split = std::max(split, i);
      // a column whose first text comes late: its format would be guessed
      bool late = false;
      for (qsizetype c = 0; c < columns && !late; ++c)
        if (sample[size_t(c)] < 0)
          for (const QStringList& t : run)
            if (!htmlCollapsed(t[c]).isEmpty()) {
              late = true;
              break;
            }
      if (!late && last - (k + split) >= kCopiedRowsMin) {
        first = k + split;
        copied.Template = run[size_t(split)];
        for (qsizetype c = 0; c < columns; ++c) {
          const int i = sample[size_t(c)] < 0 ? split : sample[size_t(c)];
          copied.SampleUp.push_back(split - i);
          copied.Sample << run[size_t(i)][c];
        }
        copied.Rows.assign(std::make_move_iterator(run.begin() + split + 1), std::make_move_iterator(run.end()));
      }
    }
    for (int i = 0; i <= last; ++i) {
      if (first >= 0 && i > first) break;
      if (i == first) FPending << QStringLiteral("rows=%1").arg(Copied.size());
      node(rows[size_t(i)]);
    }
    if (first >= 0) Copied.push_back(std::move(copied));
  }

  // True where A and B are the same nodes with the same attributes, texts
  // apart. Texts right in a row (between its cells) must match too: the
  // row's shape depends on them.
  static bool sameBuild(const TParagraph& A, const TParagraph& B, bool ARow = false) {
    if (A.type() != B.type()) return false;
    if (A.type() == pugi::node_pcdata || A.type() == pugi::node_cdata)
      return !ARow || std::strcmp(A.value(), B.value()) == 0;
    if (std::strcmp(A.name(), B.name()) != 0 || std::strcmp(A.value(), B.value()) != 0) return false;
    pugi::xml_attribute a = A.first_attribute(), b = B.first_attribute();
    for (; a && b; a = a.next_attribute(), b = b.next_attribute())
      if (std::strcmp(a.name(), b.name()) != 0 || std::strcmp(a.value(), b.value()) != 0) return false;
    if (a || b) return false;
    TParagraph x = A.first_child(), y = B.first_child();
    for (; x && y; x = x.next_sibling(), y = y.next_sibling()) {
      const bool textHere = ARow && (x.type() == pugi::node_pcdata || x.type() == pugi::node_cdata);
      if (textHere ? std::strcmp(x.value(), y.value()) != 0 || x.type() != y.type() : !sameBuild(x, y)) return false;
    }
    return !x && !y;
  }

  // The texts of a row whose shape is known, one per cell, as rowShape
  // collects them.
  static QStringList rowTexts(const TParagraph& ARow) {
    QStringList out;
    for (TParagraph c = ARow.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element) continue;
      out << QString();
      cellText(c, out.last());
    }
    return out;
  }

  static void cellText(const TParagraph& N, QString& AText) {
    for (TParagraph c = N.first_child(); c; c = c.next_sibling()) {
      if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
        AText += QString::fromUtf8(c.value());
      } else if (c.type() == pugi::node_element) {
        const QString name = NodeName(c);
        if (name != QLatin1String("style") && name != QLatin1String("script") && name != QLatin1String("head") &&
            name != QLatin1String("rtf"))
          cellText(c, AText);
      }
    }
  }

  // The row as written with its texts taken out, and the texts (one per
  // cell); false for a row that can't be copied.
  bool rowShape(const TParagraph& ARow, QString& AShape, QStringList& ATexts,
                std::vector<bool>* AMarkerFirst = nullptr) {
    const QStringList markers = blockMarkers(ARow);
    if (markers.contains(QStringLiteral("hdr"))) return false;
    TExporter shape;
    shape.FSeparate = FSeparate;
    QStringList pieces;
    shape.FTexts = &pieces;
    shape.FOut = markers.join(u'|') + QLatin1String("<tr") + shape.attributes(ARow, QStringLiteral("tr")) + u'>';
    ATexts.clear();
    if (AMarkerFirst) AMarkerFirst->clear();
    for (TParagraph c = ARow.first_child(); c; c = c.next_sibling()) {
      // the white space between cells, which the reader skips
      if (c.type() == pugi::node_pcdata && QString::fromUtf8(c.value()).trimmed().isEmpty()) continue;
      if (!mwpIsCell(c)) return false;
      pieces = QStringList{QString()};
      const qsizetype from = shape.FOut.size();
      shape.node(c);
      ATexts << pieces.front();
      // the row's markers go to its first cell
      if (AMarkerFirst)
        AMarkerFirst->push_back((ATexts.size() == 1 && !markers.isEmpty()) || shape.FOut.indexOf(kMarkerChar, from) >= 0);
    }
    AShape = std::move(shape.FOut);
    return shape.FPlain && !ATexts.isEmpty();
  }

  QString FOut;
  QStringList FPending;
  // long tables leave their last rows alike out
  bool FCopyRows = false;
  // writing a row's shape: where its texts go, and whether it is plain text
  QStringList* FTexts = nullptr;
  bool FPlain = true;
  // the table being written has separate borders
  bool FSeparate = false;
};

struct TMarker {
  int Position = 0;
  QStringList Items;
};

QList<TMarker> findMarkers(QTextDocument& ADoc) {
  QList<TMarker> markers;
  for (QTextBlock b = ADoc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      for (const QString& name : f.charFormat().anchorNames()) {
        if (!name.startsWith(kMarkerPrefix)) continue;
        // the marker's own character is the first of the fragment holding it
        const int at = f.text().indexOf(kMarkerChar);
        if (at < 0) continue;
        markers.append({f.position() + at, name.mid(kMarkerPrefix.size()).split(QLatin1Char('|'))});
      }
    }
  std::sort(markers.begin(), markers.end(), [](const TMarker& a, const TMarker& b) { return a.Position > b.Position; });
  return markers;
}

// A table's row marked "rows=ID".
struct TRowCopy {
  QTextTable* Table = nullptr;
  int Row = 0;
  int Id = 0;
};

void applyMarker(const TPrintDoc& APrintDoc, QTextDocument& ADoc, const TMarker& AMarker,
                 std::vector<TRowCopy>& ACopies) {
  QTextCursor c(&ADoc);
  c.setPosition(AMarker.Position);
  c.setPosition(AMarker.Position + 1, QTextCursor::KeepAnchor);
  c.removeSelectedText();
  for (const QString& item : AMarker.Items) {
    const QString key = item.section(QLatin1Char('='), 0, 0);
    const QString value = item.section(QLatin1Char('='), 1);
    QTextBlockFormat bf = c.blockFormat();
    if (key == QLatin1String("bm")) {
      QStringList names = bf.property(ppBookmarks).toStringList();
      names.prepend(QUrl::fromPercentEncoding(value.toUtf8()));
      bf.setProperty(ppBookmarks, names);
      c.setBlockFormat(bf);
    } else if (key == QLatin1String("kwn")) {
      bf.setProperty(rpKeepWithNext, true);
      c.setBlockFormat(bf);
    } else if (key == QLatin1String("rtab")) {
      bf.setProperty(ppRightTabInset, value.toInt());
      c.setBlockFormat(bf);
    } else if (key == QLatin1String("hdr") || key == QLatin1String("nobreak")) {
      QTextTable* table = c.currentTable();
      if (!table) continue;
      QTextTableCell cell = table->cellAt(c);
      QTextTableCellFormat cf = cell.format().toTableCellFormat();
      if (key == QLatin1String("hdr")) {
        cf.setProperty(ppHeaderRow, true);
        QTextTableFormat tf = table->format();
        tf.setHeaderRowCount(std::max(tf.headerRowCount(), cell.row() + 1));
        table->setFormat(tf);
      } else {
        cf.setProperty(ppUnbreakableRow, true);
      }
      cell.setFormat(cf);
    } else if (key == QLatin1String("rows")) {
      if (QTextTable* table = c.currentTable()) ACopies.push_back({table, table->cellAt(c).row(), value.toInt()});
    } else if (key == QLatin1String("rtf")) {
      QTextDocument fragment;
      if (!RtfToDocument(QByteArrayView(APrintDoc.Rtf(value)), &fragment)) continue;
      bf.setProperty(ppRtfFragment, value);
      c.setBlockFormat(bf);
      c.insertFragment(QTextDocumentFragment(&fragment));
    }
  }
}

// The formats of the columns of ACopy's row, which the rows left out after
// it take; false where that row was not read as one block of one format per
// cell holding its text.
bool rowColumns(const TRowCopy& ACopy, const TCopiedRows& ARows, std::vector<TPrintRowColumn>& AColumns) {
  QTextTable* t = ACopy.Table;
  const int r = ACopy.Row;
  const int cols = t->columns();
  if (r != t->rows() - 1 || cols != ARows.Template.size() || size_t(cols) != ARows.MarkerFirst.size() ||
      cols != ARows.Sample.size() || size_t(cols) != ARows.SampleUp.size())
    return false;
  std::vector<TPrintRowColumn>& columns = AColumns;
  columns.assign(static_cast<size_t>(cols), TPrintRowColumn());
  for (int c = 0; c < cols; ++c) {
    const QTextTableCell cell = t->cellAt(r, c);
    if (!cell.isValid() || cell.row() != r || cell.column() != c || cell.rowSpan() != 1 || cell.columnSpan() != 1)
      return false;
    const QTextBlock block = cell.firstCursorPosition().block();
    if (block != cell.lastCursorPosition().block() ||
        block.text() != htmlCollapsed(ARows.Template[c], ARows.MarkerFirst[size_t(c)]))
      return false;
    int fragments = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it) ++fragments;
    if (fragments > 1) return false;
    TPrintRowColumn& col = columns[size_t(c)];
    col.Cell = cell.format().toTableCellFormat();
    col.Block = block.blockFormat();
    col.BlockChar = block.charFormat();
    col.Char = fragments ? block.begin().fragment().charFormat() : block.charFormat();
    QTextCharFormat own = col.Cell, carried = col.BlockChar;
    own.clearProperty(QTextFormat::ObjectIndex);
    carried.clearProperty(QTextFormat::ObjectIndex);
    col.SetCell = own != carried;
    // the text's format from the row that has one in this column
    if (const int up = ARows.SampleUp[size_t(c)]; up > 0) {
      const QTextTableCell other = t->cellAt(r - up, c);
      if (!other.isValid() || other.row() != r - up || other.column() != c) return false;
      const QTextBlock b = other.firstCursorPosition().block();
      if (b != other.lastCursorPosition().block() ||
          b.text() != htmlCollapsed(ARows.Sample[c], ARows.MarkerFirst[size_t(c)]) || b.begin().atEnd())
        return false;
      int n = 0;
      for (auto it = b.begin(); !it.atEnd(); ++it) ++n;
      if (n > 1) return false;
      col.Char = b.begin().fragment().charFormat();
    }
  }
  return true;
}

// The rows left out after ACopy's row with their texts as the reader keeps
// them; false where that row can't be copied.
bool leftOutRows(const TRowCopy& ACopy, const TCopiedRows& ARows, TPrintRows& AOut) {
  AOut = TPrintRows();
  if (!rowColumns(ACopy, ARows, AOut.Columns)) return false;
  AOut.Table = ACopy.Table;
  AOut.Row = ACopy.Row;
  AOut.Texts.reserve(ARows.Rows.size());
  const int cols = int(AOut.Columns.size());
  for (const QStringList& texts : ARows.Rows) {
    QStringList kept;
    kept.reserve(cols);
    for (int c = 0; c < cols; ++c) kept << htmlCollapsed(texts.value(c), ARows.MarkerFirst[size_t(c)]);
    AOut.Texts.push_back(std::move(kept));
  }
  return true;
}

void addPictures(const TPrintDoc& APrintDoc, QTextDocument& ATarget) {
  for (auto it = APrintDoc.Pictures().constBegin(); it != APrintDoc.Pictures().constEnd(); ++it) {
    const QUrl url(QLatin1String(kPictureScheme) + it.key());
    QImage image;
    if (FindGraphicClass(it.value().constData(), it.value().size()) == TGraphicClass::Metafile) {
      const QSize tw = TPrintImageUtils::NaturalSizeTw(it.value());
      image = MetafilePlaceholder(it.value(), QSize(qRound(tw2px(tw.width())), qRound(tw2px(tw.height()))));
    } else {
      image.loadFromData(it.value());
    }
    if (!image.isNull()) ATarget.addResource(QTextDocument::ImageResource, url, image);
  }
}

void markPictures(QTextDocument& ATarget) {
  QList<QPair<int, int>> spans;
  for (QTextBlock b = ATarget.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (f.charFormat().isImageFormat() &&
          f.charFormat().toImageFormat().name().startsWith(QLatin1String(kPictureScheme)))
        spans.append({f.position(), f.length()});
    }
  for (const auto& [pos, len] : spans)
    for (int i = pos; i < pos + len; ++i) {
      QTextCursor c(&ATarget);
      c.setPosition(i);
      c.setPosition(i + 1, QTextCursor::KeepAnchor);
      QTextImageFormat img = c.charFormat().toImageFormat();
      img.setProperty(ppPictureId, img.name().mid(int(qstrlen(kPictureScheme))));
      c.setCharFormat(img);
    }
}

void setRightTabs(QTextDocument& ATarget) {
  // the layout is made only when a block needs its width: laying a long
  // list out here would cost as much as the paginator's own layout
  QAbstractTextDocumentLayout* layout = nullptr;
  for (QTextBlock b = ATarget.begin(); b.isValid(); b = b.next()) {
    QTextBlockFormat bf = b.blockFormat();
    if (!bf.hasProperty(ppRightTabInset)) continue;
    if (!layout) layout = ATarget.documentLayout();
    const qreal width = layout->blockBoundingRect(b).width() - bf.leftMargin() - bf.rightMargin();
    const qreal pos = std::max<qreal>(0, width - tw2px(bf.intProperty(ppRightTabInset)));
    bf.setTabPositions({QTextOption::Tab(pos, QTextOption::RightTab)});
    QTextCursor(b).setBlockFormat(bf);
  }
}

}  // namespace

QString TPrintImport::ExportHtml(const TPrintDoc& ADoc, TPrintPart APart) {
  return TExporter().Run(ADoc.Part(APart));
}

namespace {

// Reads the part into ATarget; with ACopyRows long tables' rows alike are
// copied. False where a copy could not be made (ATarget is then to be read
// again without).
bool readPart(const TPrintDoc& ADoc, TPrintPart APart, QTextDocument& ATarget, bool ACopyRows, int* ACopied,
              TPrintRows* ARows) {
  if (ARows) *ARows = TPrintRows();
  ATarget.clear();
  if (ATarget.textWidth() <= 0) {
    const TPrintPageSetup& p = ADoc.PageSetup;
    const double twips = p.PaperTwips.width() - p.MarginTwips.left() - p.MarginTwips.right();
    ATarget.setTextWidth(std::max(1.0, twips / 15.0));
  }
  // the body font of "printstyles", also where the reader takes the document's font
  ATarget.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 9));
  ATarget.setDefaultStyleSheet(ADoc.StyleSheet);
  addPictures(ADoc, ATarget);
  TExporter exporter(ACopyRows);
  const QString html = exporter.Run(ADoc.Part(APart));
  ATarget.setHtml(html);
  addPictures(ADoc, ATarget);
  const QList<TMarker> markers = findMarkers(ATarget);
  std::vector<TRowCopy> copies;
  for (const TMarker& m : markers) applyMarker(ADoc, ATarget, m, copies);
  // every run left out is copied back, or the part is read in full
  if (copies.size() != exporter.Copied.size()) return false;
  if (!copies.empty()) {
    const bool undo = ATarget.isUndoRedoEnabled();
    ATarget.setUndoRedoEnabled(false);
    bool copied = true;
    for (const TRowCopy& copy : copies) {
      TPrintRows rows;
      copied = copied && copy.Id >= 0 && size_t(copy.Id) < exporter.Copied.size() &&
               leftOutRows(copy, exporter.Copied[size_t(copy.Id)], rows);
      if (!copied) break;
      if (ACopied) *ACopied += int(rows.Texts.size());
      // the rows of one table of the body's own are left to the paginator
      if (ARows && ARows->IsEmpty() && copy.Table->parentFrame() == ATarget.rootFrame()) {
        rows.AppendRows(2);
        *ARows = std::move(rows);
      } else {
        rows.AppendRows();
      }
    }
    ATarget.setUndoRedoEnabled(undo);
    if (!copied) return false;
  }
  FitTables(ATarget, ARows);
  markPictures(ATarget);
  setRightTabs(ATarget);
  return true;
}

}  // namespace

int TPrintImport::Import(const TPrintDoc& ADoc, TPrintPart APart, QTextDocument& ATarget, bool ACopyRows,
                         TPrintRows* ARows) {
  int copied = 0;
  if (ACopyRows && readPart(ADoc, APart, ATarget, true, &copied, ARows)) return copied;
  readPart(ADoc, APart, ATarget, false, nullptr, ARows);
  return 0;
}

void TPrintRows::AppendRows(int ACount) {
  if (IsEmpty()) return;
  QTextDocument* doc = Table->document();
  const bool undo = doc->isUndoRedoEnabled();
  doc->setUndoRedoEnabled(false);
  const int cols = int(Columns.size());
  const int count = ACount < 0 ? int(Texts.size()) : std::min(ACount, int(Texts.size()));
  Table->appendRows(count);
  for (int i = 0; i < count; ++i) {
    const QStringList& texts = Texts[size_t(i)];
    for (int c = 0; c < cols; ++c) {
      const TPrintRowColumn& col = Columns[size_t(c)];
      QTextTableCell cell = Table->cellAt(Row + 1 + i, c);
      if (col.SetCell) cell.setFormat(col.Cell);
      QTextCursor cursor = cell.firstCursorPosition();
      cursor.setBlockFormat(col.Block);
      cursor.setBlockCharFormat(col.BlockChar);
      if (const QString& text = texts.at(c); !text.isEmpty()) cursor.insertText(text, col.Char);
    }
  }
  doc->setUndoRedoEnabled(undo);
  Texts.erase(Texts.begin(), Texts.begin() + count);
  Row += count;
  if (Texts.empty()) Table = nullptr;
}

}  // namespace morv
