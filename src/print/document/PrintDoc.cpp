/*
 * Holds a printout as three XHTML trees (body, header, footer) and gives typed access to their
 * nodes. Templates enter through ParseXHTML, which refuses RTF and malformed text; loadInto then
 * adds the style text to StyleSheet and copies the children of the template's body into a part.
 * WPAttrName maps attribute codes to attribute names, and the functions that read, write and clear
 * codes go through it. Node handles are pugixml views into the trees, so a handle is dead once its
 * node is removed or Clear has run. Pictures and RTF fragments lie outside the trees, and nodes
 * refer to them by id.
 */
#include "print/document/PrintDoc.h"

#include <QRegularExpression>
#include <cmath>
#include <sstream>

#include "framework/XMLUtils.h"

namespace morv {

namespace {

const char* kHtmlWidth = "width";

bool isPercentCode(int Code) { return Code == WPAT_BoxWidth_PC || Code == WPAT_COLWIDTH_PC; }

// Unknown or empty text reads as 0, so a misspelt value acts as left or top. Vertically both
// "middle" and "center" give 1, though alignText writes back "middle" alone.
int alignFromText(const QString& Text, bool Vertical) {
  const QString t = Text.trimmed().toLower();
  if (Vertical) {
    if (t == QLatin1String("middle") || t == QLatin1String("center")) return 1;
    if (t == QLatin1String("bottom")) return 2;
    return 0;
  }
  if (t == QLatin1String("center")) return 1;
  if (t == QLatin1String("right")) return 2;
  if (t == QLatin1String("justify")) return 3;
  return 0;
}

QString alignText(int Value, bool Vertical) {
  if (Vertical) {
    switch (Value) {
      case 1: return QStringLiteral("middle");
      case 2: return QStringLiteral("bottom");
      default: return QStringLiteral("top");
    }
  }
  switch (Value) {
    case 1: return QStringLiteral("center");
    case 2: return QStringLiteral("right");
    case 3: return QStringLiteral("justify");
    default: return QStringLiteral("left");
  }
}

// "25%" -> 2500, "33.33%" -> 3333; false for anything else.
bool percentFromText(const QString& Text, int& Value) {
  QString t = Text.trimmed();
  if (!t.endsWith(QLatin1Char('%'))) return false;
  t.chop(1);
  bool ok = false;
  const double d = t.toDouble(&ok);
  if (!ok) return false;
  // Rounding matters because the product can fall just short of a whole number: 0.29 * 100.0 is
  // 28.999..., which a plain cast would cut to 28.
  Value = static_cast<int>(std::lround(d * 100.0));
  return true;
}

// Inverse of percentFromText: 2500 gives "25%", 3350 gives "33.50" and then "33.5%".
QString percentText(int Value) {
  if (Value % 100 == 0) return QString::number(Value / 100) + QLatin1Char('%');
  // Whole percentages have returned above, so a digit other than zero follows the point and the
  // stripping stops before it reaches the point.
  QString s = QString::number(Value / 100.0, 'f', 2);
  while (s.endsWith(QLatin1Char('0'))) s.chop(1);
  return s + QLatin1Char('%');
}

const QStringList& paragraphNames() {
  static const QStringList names = {"p", "div", "h1", "h2", "h3", "h4", "h5", "h6", "li", "pre", "blockquote"};
  return names;
}

bool isRowGroup(const QString& Name) {
  return Name == QLatin1String("thead") || Name == QLatin1String("tbody") || Name == QLatin1String("tfoot");
}

// Upward walks stop here, so body, html and the document node are never taken for a paragraph's
// container.
bool isPartRoot(const TParagraph& Node) {
  return Node.type() == pugi::node_document || NodeName(Node) == QLatin1String("body") ||
         NodeName(Node) == QLatin1String("html");
}

// Appends text and CDATA in document order, depth first. A br turns into a line feed, the reverse
// of what SetParText writes; comments add nothing.
void collectText(const TParagraph& Node, QString& Into) {
  for (TParagraph c = Node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
      Into += QString::fromUtf8(c.value());
    else if (c.type() == pugi::node_element) {
      if (NodeName(c) == QLatin1String("br"))
        Into += QLatin1Char('\n');
      else
        collectText(c, Into);
    }
  }
}

// Looks for img and rtf at any depth, since a picture may sit inside a field or a span.
bool hasObject(const TParagraph& Node) {
  for (TParagraph c = Node.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    const QString n = NodeName(c);
    if (n == QLatin1String("img") || n == QLatin1String("rtf") || hasObject(c)) return true;
  }
  return false;
}

}  // namespace

// Lower-cases the tag, so comparisons here use lower-case literals and a template's "TABLE" still
// counts as a table. Text nodes and null nodes give an empty name.
QString NodeName(const TParagraph& Node) { return QString::fromUtf8(Node.name()).toLower(); }

// A missing attribute and an empty one both give an empty string.
QString AttrS(const TParagraph& Node, const char* AName) {
  return QString::fromUtf8(Node.attribute(AName).value());
}

// Changes an existing attribute in place, so its position among the others stays. The node is
// passed by value, but it is a handle and the edit reaches the tree.
void SetAttrS(TParagraph Node, const char* AName, const QString& AValue) {
  pugi::xml_attribute a = Node.attribute(AName);
  if (!a) a = Node.append_attribute(AName);
  a.set_value(AValue.toUtf8().constData());
}

// Table and cell widths share their names: twips go to "wp-width", percentages to "width", so one
// element can hold both. The empty name for an unknown code makes reading return false, and
// setting and clearing do nothing.
QString WPAttrName(int Code) {
  switch (Code) {
    case WPAT_CharFontSize: return QStringLiteral("wp-fontsize");
    case WPAT_PaddingLeft: return QStringLiteral("wp-padl");
    case WPAT_PaddingRight: return QStringLiteral("wp-padr");
    case WPAT_PaddingTop: return QStringLiteral("wp-padt");
    case WPAT_PaddingBottom: return QStringLiteral("wp-padb");
    case WPAT_Alignment: return QStringLiteral("align");
    case WPAT_VertAlignment: return QStringLiteral("valign");
    case WPAT_BorderTypeL: return QStringLiteral("wp-bl");
    case WPAT_BorderTypeT: return QStringLiteral("wp-bt");
    case WPAT_BorderTypeR: return QStringLiteral("wp-br");
    case WPAT_BorderTypeB: return QStringLiteral("wp-bb");
    case WPAT_BorderWidthT: return QStringLiteral("wp-btw");
    case WPAT_BorderType: return QStringLiteral("wp-border");
    case WPAT_BorderWidth: return QStringLiteral("wp-bw");
    case WPAT_BorderFlags: return QStringLiteral("wp-borders");
    case WPAT_PaddingAll: return QStringLiteral("wp-pad");
    case WPAT_ParKeepN: return QStringLiteral("wp-keepnext");
    case WPAT_BoxWidth:
    case WPAT_COLWIDTH: return QStringLiteral("wp-width");
    case WPAT_BoxWidth_PC:
    case WPAT_COLWIDTH_PC: return QString::fromLatin1(kHtmlWidth);
    default: return {};
  }
}

// Value is written only on success. A percent code needs the sign: width="25%" gives 2500, while
// width="120" counts as having no value. An alignment attribute that exists reads successfully
// whatever its text, and the remaining codes need a whole number.
bool ReadWPAttr(const TParagraph& Par, int Code, int& Value) {
  const QString name = WPAttrName(Code);
  if (name.isEmpty() || !Par) return false;
  const pugi::xml_attribute a = Par.attribute(name.toUtf8().constData());
  if (!a) return false;
  const QString text = QString::fromUtf8(a.value());
  if (isPercentCode(Code)) return percentFromText(text, Value);
  if (Code == WPAT_Alignment || Code == WPAT_VertAlignment) {
    Value = alignFromText(text, Code == WPAT_VertAlignment);
    return true;
  }
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  if (!ok) return false;
  Value = v;
  return true;
}

// Tests for a readable value, not for the mere presence of the attribute, because it goes through
// ReadWPAttr.
bool HasWPAttr(const TParagraph& Par, int Code) {
  int v = 0;
  return ReadWPAttr(Par, Code, v);
}

int GetWPAttr(const TParagraph& Par, int Code, int Default) {
  int v = Default;
  return ReadWPAttr(Par, Code, v) ? v : Default;
}

// Writes the form that ReadWPAttr expects for the same code. A percent code replaces whatever
// "width" held before, a plain HTML width included.
void SetWPAttr(TParagraph Par, int Code, int Value) {
  const QString name = WPAttrName(Code);
  if (name.isEmpty() || !Par) return;
  QString text;
  if (isPercentCode(Code))
    text = percentText(Value);
  else if (Code == WPAT_Alignment || Code == WPAT_VertAlignment)
    text = alignText(Value, Code == WPAT_VertAlignment);
  else
    text = QString::number(Value);
  SetAttrS(Par, name.toUtf8().constData(), text);
}

// Removes the attribute by name without looking at its value, so clearing a percent code also
// drops a "width" that has no percent sign.
void ClearWPAttr(TParagraph Par, int Code) {
  const QString name = WPAttrName(Code);
  if (!name.isEmpty() && Par) Par.remove_attribute(name.toUtf8().constData());
}

bool GetNewPage(const TParagraph& Par) { return Par.attribute("wp-newpage").as_int() != 0; }

// Clearing removes the attribute instead of writing 0; GetNewPage reads a missing attribute as 0.
void SetNewPage(TParagraph Par, bool Value) {
  if (!Par) return;
  if (Value)
    SetAttrS(Par, "wp-newpage", QStringLiteral("1"));
  else
    Par.remove_attribute("wp-newpage");
}

bool mwpIsTable(const TParagraph& Par) { return Par.type() == pugi::node_element && NodeName(Par) == QLatin1String("table"); }
bool mwpIsRow(const TParagraph& Par) { return Par.type() == pugi::node_element && NodeName(Par) == QLatin1String("tr"); }
bool mwpIsCell(const TParagraph& Par) {
  if (Par.type() != pugi::node_element) return false;
  const QString n = NodeName(Par);
  return n == QLatin1String("td") || n == QLatin1String("th");
}

bool mwpIsNormal(const TParagraph& Par) {
  if (Par.type() != pugi::node_element || !paragraphNames().contains(NodeName(Par))) return false;
  // The nearest cell decides: a paragraph nested in a div inside a td still counts as table
  // content.
  return !ParentCell(Par);
}

// Row groups such as tbody are no blocks, so walks over blocks pass through them to the rows.
bool mwpIsBlock(const TParagraph& Par) {
  if (Par.type() != pugi::node_element) return false;
  return mwpIsTable(Par) || mwpIsRow(Par) || mwpIsCell(Par) || paragraphNames().contains(NodeName(Par));
}

// Rows come in the order written, so a tfoot placed before the tbody is listed first. The search
// goes one level into row groups and never into cells, which keeps the rows of nested tables out.
TParagraphs TableRows(const TParagraph& Table) {
  TParagraphs rows;
  if (!mwpIsTable(Table)) return rows;
  for (TParagraph c = Table.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    if (mwpIsRow(c))
      rows.push_back(c);
    else if (isRowGroup(NodeName(c)))
      for (TParagraph r = c.first_child(); r; r = r.next_sibling())
        if (mwpIsRow(r)) rows.push_back(r);
  }
  return rows;
}

TParagraphs RowCells(const TParagraph& Row) {
  TParagraphs cells;
  if (!mwpIsRow(Row)) return cells;
  for (TParagraph c = Row.first_child(); c; c = c.next_sibling())
    if (mwpIsCell(c)) cells.push_back(c);
  return cells;
}

// The walk starts at the parent, so a nested table yields the table around it and an outermost
// table yields a null node.
TParagraph ParentTable(const TParagraph& Par) {
  for (TParagraph p = Par.parent(); p && !isPartRoot(p); p = p.parent())
    if (mwpIsTable(p)) return p;
  return {};
}

TParagraph ParentRow(const TParagraph& Par) {
  for (TParagraph p = Par.parent(); p && !isPartRoot(p); p = p.parent()) {
    if (mwpIsRow(p)) return p;
    // A table met before a row means the node belongs to that table outside its rows; going on
    // would return a row of an enclosing table.
    if (mwpIsTable(p)) return {};
  }
  return {};
}

TParagraph ParentCell(const TParagraph& Par) {
  for (TParagraph p = Par.parent(); p && !isPartRoot(p); p = p.parent()) {
    if (mwpIsCell(p)) return p;
    // Stops at the node's own table, so a row of a nested table is not credited to the outer cell
    // that holds the table.
    if (mwpIsTable(p)) return {};
  }
  return {};
}

// Unlike the Parent functions this one starts at the node itself. An anchor lying directly in the
// body has no paragraph and gives a null node.
TParagraph ParagraphOf(const TParagraph& Node) {
  for (TParagraph p = Node; p && !isPartRoot(p); p = p.parent())
    if (mwpIsBlock(p)) return p;
  return {};
}

TParagraph NextBlockSibling(const TParagraph& Par) {
  for (TParagraph s = Par.next_sibling(); s; s = s.next_sibling())
    if (mwpIsBlock(s)) return s;
  return {};
}

// For a table with a tbody, successive calls give tr, td, the p in the cell, then the next td.
// Starting from a part's body gives its first block. Fetch the next paragraph before deleting the
// current one, since the walk needs its links.
TParagraph NextParInReadingOrder(const TParagraph& Par) {
  TParagraph n = Par;
  while (n) {
    // pre-order: down into elements, else along, else up and along
    TParagraph next;
    for (TParagraph c = n.first_child(); c; c = c.next_sibling())
      if (c.type() == pugi::node_element) {
        next = c;
        break;
      }
    if (!next) {
      // Climbing ends at the part root, so the walk finishes with a null node and does not run on
      // into siblings of the body.
      for (TParagraph up = n; up && !isPartRoot(up); up = up.parent()) {
        for (TParagraph s = up.next_sibling(); s; s = s.next_sibling())
          if (s.type() == pugi::node_element) {
            next = s;
            break;
          }
        if (next) break;
      }
    }
    if (!next) return {};
    if (mwpIsBlock(next)) return next;
    // An element that is no block, such as a span or tbody, becomes the new starting point, so
    // blocks inside it are still found.
    n = next;
  }
  return {};
}

// Texts are joined without separators: a row with cells "A" and "B" gives "AB".
QString ParText(const TParagraph& Par) {
  QString text;
  collectText(Par, text);
  return text;
}

// A paragraph with only spaces, no-break spaces or br elements counts as empty, because trimmed
// strips them all.
bool ParIsEmpty(const TParagraph& Par) { return ParText(Par).trimmed().isEmpty() && !hasObject(Par); }

// Everything in the element goes, anchors and fields included, and handles to those nodes become
// invalid. "a" and "b" with two line feeds between them become text, br, br, text; an empty Text
// leaves no child at all.
void SetParText(TParagraph Par, const QString& Text) {
  if (!Par) return;
  while (Par.first_child()) Par.remove_child(Par.first_child());
  const QStringList lines = Text.split(QLatin1Char('\n'));
  for (int i = 0; i < lines.size(); ++i) {
    if (i > 0) Par.append_child("br");
    if (!lines[i].isEmpty()) Par.append_child(pugi::node_pcdata).set_value(lines[i].toUtf8().constData());
  }
}

// The commas on both sides stop partial matches: "id" is found in ",class,id,", but not in
// ",width,". An empty name never matches.
bool ZEQCsvHasToken(const QString& AList, const QString& AName) {
  return !AName.isEmpty() && AList.contains(QLatin1Char(',') + AName + QLatin1Char(','));
}

// The lists differ by kind, so the same attribute can be layout on one element and a custom
// parameter on another: "width" is excluded for tables and cells, but not for rows and plain
// paragraphs.
QString ExcludedHtmlParams(const TParagraph& Par) {
  if (mwpIsTable(Par)) return QStringLiteral("class,id,style,width,cellspacing,cellpadding,border,align,valign,bgcolor,nowrap");
  if (mwpIsRow(Par)) return QStringLiteral("class,id,style");
  if (mwpIsCell(Par)) return QStringLiteral("class,id,style,colspan,rowspan,width,align,valign,bgcolor,nowrap");
  return QStringLiteral("class,id,style,align,valign,bgcolor,nowrap");
}

QStringList ZEQLoadCustomHtmlParamsIntoCustomParameters(const TParagraph& Par, const QString& AExcluded) {
  // The comma at each end lets the first and last names match in ZEQCsvHasToken.
  const QString excluded = QLatin1Char(',') + AExcluded.toLower() + QLatin1Char(',');
  QStringList params;
  for (const pugi::xml_attribute& a : Par.attributes()) {
    const QString name = QString::fromUtf8(a.name());
    if (name.isEmpty() || ZEQCsvHasToken(excluded, name)) continue;
    params << name + QLatin1Char('=') + QString::fromUtf8(a.value());
  }
  return params;
}

QStringList CustomParams(const TParagraph& Par) {
  if (!mwpIsBlock(Par)) return {};
  QStringList params;
  // The loader also returns the "wp-" attributes that hold layout codes and the new-page flag;
  // they are dropped here, so CustomParam can't see them either.
  for (const QString& line : ZEQLoadCustomHtmlParamsIntoCustomParameters(Par, ExcludedHtmlParams(Par)))
    if (!line.startsWith(QLatin1String("wp-"))) params << line;
  return params;
}

// Splits at the first equals sign only, so target="a=b" gives "a=b". A missing parameter and an
// empty one look the same.
QString CustomParam(const TParagraph& Par, const QString& Name) {
  for (const QString& line : CustomParams(Par))
    if (line.section(QLatin1Char('='), 0, 0) == Name) return line.section(QLatin1Char('='), 1);
  return {};
}

// Does nothing for a null node or one without a parent. Handles to the node and its descendants
// must not be used afterwards.
void DeletePar(TParagraph Par) {
  if (Par && Par.parent()) Par.parent().remove_child(Par);
}

// ------------------------------------------------------------------ parsing

void ParseXHTML(pugi::xml_document& ADoc, const QByteArray& AXHTML, const QString& ASource) {
  // Checked before parsing, so the message names the real cause instead of an XML syntax error.
  if (IsRtf(QByteArrayView(AXHTML)))
    throw EPrintError(QStringLiteral("%1: RTF templates are not supported; print templates are XHTML")
                          .arg(ASource.isEmpty() ? QStringLiteral("template") : ASource));
  // the one HTML entity that templates commonly use and XML lacks
  QByteArray text = AXHTML;
  // Both spellings are six bytes long, so the offset in the error below still points at the right
  // place in the template.
  text.replace("&nbsp;", "&#160;");
  // parse_ws_pcdata keeps text nodes made of white space alone, so the space between two inline
  // elements survives. It also puts such nodes between blocks, which is why the walks test the
  // node type.
  const pugi::xml_parse_result r = ADoc.load_buffer(text.constData(), static_cast<size_t>(text.size()),
                                                    pugi::parse_default | pugi::parse_ws_pcdata,
                                                    pugi::encoding_utf8);
  if (!r)
    throw EPrintError(QStringLiteral("%1: not well-formed XHTML at offset %2: %3")
                          .arg(ASource.isEmpty() ? QStringLiteral("template") : ASource,
                               QString::number(r.offset), QString::fromUtf8(r.description())));
  // A non-empty message refuses the document. Depth counts because collectText, hasObject and
  // takeStyles call themselves once per nesting level.
  if (const QString deep = XmlDepthError(ADoc, ASource.isEmpty() ? QStringLiteral("template") : ASource);
      !deep.isEmpty())
    throw EPrintError(deep);
}

// When the root is no html element it stands in for the body, and loadInto then copies its
// children, not the root itself. An html element without a body gives a null node.
TParagraph XHTMLBody(const pugi::xml_document& ADoc) {
  const TParagraph root = ADoc.document_element();
  if (NodeName(root) != QLatin1String("html")) return root;
  for (TParagraph c = root.first_child(); c; c = c.next_sibling())
    if (NodeName(c) == QLatin1String("body")) return c;
  return {};
}

// ------------------------------------------------------------------ TPrintDoc

TPrintDoc::TPrintDoc() { Clear(); }

// Rebuilds the html, head and body skeleton that Part relies on. Ids start again at 1, so
// references made before the call must not be reused. PageSetup and the merge handler keep their
// values.
void TPrintDoc::Clear() {
  for (pugi::xml_document& d : FParts) {
    d.reset();
    pugi::xml_node html = d.append_child("html");
    html.append_child("head");
    html.append_child("body");
  }
  StyleSheet.clear();
  FPictures.clear();
  FRtf.clear();
  FNextId = 1;
  CurrentPart = TPrintPart::Body;
}

TParagraph TPrintDoc::Part(TPrintPart APart) const {
  return FParts[static_cast<int>(APart)].child("html").child("body");
}

TPrintPart TPrintDoc::PartOf(const TParagraph& Node) const {
  for (int i = 0; i < 3; ++i)
    if (Node.root() == FParts[i]) return static_cast<TPrintPart>(i);
  return TPrintPart::Body;
}

bool TPrintDoc::Owns(const TParagraph& Node) const {
  if (!Node) return false;
  for (const pugi::xml_document& d : FParts)
    if (Node.root() == d) return true;
  return false;
}

namespace {

// Gathers style text from everywhere but the body, so a style element inside the body stays with
// the content. The line feed keeps the last rule of one sheet apart from the first of the next.
void takeStyles(const TParagraph& Node, QString& Into) {
  for (TParagraph c = Node.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    if (NodeName(c) == QLatin1String("style")) {
      if (!Into.isEmpty() && !Into.endsWith(QLatin1Char('\n'))) Into += QLatin1Char('\n');
      Into += ParText(c);
    } else if (NodeName(c) != QLatin1String("body")) {
      takeStyles(c, Into);
    }
  }
}

}  // namespace

// Only the part's content is replaced; style text adds up, so the rules of an earlier template
// remain in StyleSheet.
void TPrintDoc::LoadPart(TPrintPart APart, const QByteArray& AXHTML, const QString& ASource) {
  loadInto(APart, AXHTML, ASource, true);
}

void TPrintDoc::AppendPart(TPrintPart APart, const QByteArray& AXHTML, const QString& ASource) {
  loadInto(APart, AXHTML, ASource, false);
}

void TPrintDoc::loadInto(TPrintPart APart, const QByteArray& AXHTML, const QString& ASource, bool AReplace) {
  pugi::xml_document parsed;
  // Parsing goes into a separate document, and both this call and the body check can throw before
  // the part or the style sheet is touched.
  ParseXHTML(parsed, AXHTML, ASource);
  const TParagraph body = XHTMLBody(parsed);
  if (!body) throw EPrintError(QStringLiteral("%1: the template has no body").arg(ASource));
  TParagraph target = Part(APart);
  if (AReplace)
    while (target.first_child()) target.remove_child(target.first_child());
  takeStyles(parsed.document_element(), StyleSheet);
  // Deep copies are needed because the parsed document ends with this function.
  for (TParagraph c = body.first_child(); c; c = c.next_sibling()) target.append_copy(c);
}

// Pictures and RTF fragments draw on one counter, so an id is never shared between them. Equal
// bytes added twice get two ids.
QString TPrintDoc::AddPicture(const QByteArray& ABytes) {
  const QString id = QString::number(FNextId++);
  FPictures.insert(id, ABytes);
  return id;
}

QString TPrintDoc::AddRtf(const QByteArray& ARtf) {
  const QString id = QString::number(FNextId++);
  FRtf.insert(id, ARtf);
  return id;
}

// Writes the part's whole document, head included, without an XML declaration.
QString TPrintDoc::ToXml(TPrintPart APart) const {
  std::ostringstream out;
  FParts[static_cast<int>(APart)].save(out, "  ", pugi::format_indent | pugi::format_no_declaration);
  return QString::fromStdString(out.str());
}

}  // namespace morv
