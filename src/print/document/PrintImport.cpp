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

#include "controls/Rtf.h"
#include "framework/Graphics.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintImages.h"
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

class TExporter {
 public:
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
      children(N);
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

  QString FOut;
  QStringList FPending;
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

void applyMarker(const TPrintDoc& APrintDoc, QTextDocument& ADoc, const TMarker& AMarker) {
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
    } else if (key == QLatin1String("rtf")) {
      QTextDocument fragment;
      if (!RtfToDocument(QByteArrayView(APrintDoc.Rtf(value)), &fragment)) continue;
      bf.setProperty(ppRtfFragment, value);
      c.setBlockFormat(bf);
      c.insertFragment(QTextDocumentFragment(&fragment));
    }
  }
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

void TPrintImport::Import(const TPrintDoc& ADoc, TPrintPart APart, QTextDocument& ATarget) {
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
  ATarget.setHtml(ExportHtml(ADoc, APart));
  addPictures(ADoc, ATarget);
  const QList<TMarker> markers = findMarkers(ATarget);
  for (const TMarker& m : markers) applyMarker(ADoc, ATarget, m);
  markPictures(ATarget);
  setRightTabs(ATarget);
}

}  // namespace morv
