/*
 * Turns text tokens into field elements and finds, fills and removes these fields and the bookmark
 * anchors. ConvertMergeTokens walks the tree and hands each text node to convertText, which cuts
 * it up at the positions findTokens reports. The searches for fields and bookmarks share one walk,
 * collectElements, and differ only in the test they pass in. The results are handles into the live
 * document, so deleting a node makes the handles to it unusable.
 */
#include "print/document/MergeFields.h"

#include <functional>

namespace morv {

namespace {

struct TToken {
  qsizetype Start = 0;
  qsizetype End = 0;  // one past the token
  QString Name;
};

// The ban on blanks keeps prices as text: in "5 $ or 6 $" the candidate " or 6 " is refused.
bool validDollarName(const QString& Name) {
  if (Name.isEmpty()) return false;
  for (const QChar c : Name)
    if (c.isSpace() || c == QLatin1Char('<') || c == QLatin1Char('>')) return false;
  return true;
}

// Scans from left to right and takes whichever opening mark comes first, so tokens are in order
// and do not overlap. "a $x$ <<y>>" gives x at 2 to 5 and y at 6 to 11, with the end exclusive.
QList<TToken> findTokens(const QString& Text) {
  QList<TToken> tokens;
  qsizetype i = 0;
  while (i < Text.size()) {
    const qsizetype angle = Text.indexOf(QLatin1String("<<"), i);
    const qsizetype dollar = Text.indexOf(QLatin1Char('$'), i);
    if (angle < 0 && dollar < 0) break;
    if (angle >= 0 && (dollar < 0 || angle < dollar)) {
      const qsizetype close = Text.indexOf(QLatin1String(">>"), angle + 2);
      if (close < 0) break;
      const QString name = Text.mid(angle + 2, close - angle - 2).trimmed();
      if (!name.isEmpty() && !name.contains(QLatin1Char('<')) && !name.contains(QLatin1Char('\n'))) {
        tokens.append({angle, close + 2, name});
        i = close + 2;
      } else {
        // Steps over the opening marks only, so in "<<a <<b>>" the inner token b is still found.
        i = angle + 2;
      }
    } else {
      const qsizetype close = Text.indexOf(QLatin1Char('$'), dollar + 1);
      if (close < 0) break;
      const QString name = Text.mid(dollar + 1, close - dollar - 1);
      if (validDollarName(name)) {
        tokens.append({dollar, close + 1, name});
        i = close + 1;
      } else {
        // the closing "$" may open the next token
        i = dollar + 1;
      }
    }
  }
  return tokens;
}

// Text already inside a field is left alone, so converting a document again does not nest fields.
bool skipsTokens(const TParagraph& Node) {
  const QString n = NodeName(Node);
  return n == QLatin1String("style") || n == QLatin1String("script") || n == QLatin1String("field") ||
         n == QLatin1String("head");
}

// Puts the pieces in front of Text, which serves as a fixed insertion point, and removes it last.
// "$a$-$b$" becomes a field, the text "-" and a second field; no empty text nodes are made between
// adjacent tokens.
int convertText(TParagraph Text) {
  const QString text = QString::fromUtf8(Text.value());
  const QList<TToken> tokens = findTokens(text);
  if (tokens.isEmpty()) return 0;
  TParagraph parent = Text.parent();
  qsizetype pos = 0;
  for (const TToken& t : tokens) {
    if (t.Start > pos)
      parent.insert_child_before(pugi::node_pcdata, Text).set_value(text.mid(pos, t.Start - pos).toUtf8().constData());
    TParagraph field = parent.insert_child_before("field", Text);
    SetFieldName(field, t.Name);
    pos = t.End;
  }
  if (pos < text.size())
    parent.insert_child_before(pugi::node_pcdata, Text).set_value(text.mid(pos).toUtf8().constData());
  parent.remove_child(Text);
  return static_cast<int>(tokens.size());
}

// The elements below Node that Match, in document order; a walk without
// recursion, whatever the depth.
void collectElements(const TParagraph& Node, const std::function<bool(const TParagraph&)>& Match,
                     TParagraphs& Into) {
  TParagraph c = Node.first_child();
  while (c) {
    if (c.type() == pugi::node_element) {
      if (Match(c)) Into.push_back(c);
      if (c.first_child()) {
        c = c.first_child();
        continue;
      }
    }
    while (c != Node && !c.next_sibling()) c = c.parent();
    // Having climbed back to Node, the walk has seen the whole subtree; going on would leave it
    // for Node's own siblings.
    if (c == Node) break;
    c = c.next_sibling();
  }
}

}  // namespace

int ConvertMergeTokens(TParagraph ARoot) {
  if (!ARoot || skipsTokens(ARoot)) return 0;
  int count = 0;
  TParagraph c = ARoot.first_child();
  while (c) {
    // Taken first because convertText removes c. The new nodes lie before next, so they are not
    // visited again.
    TParagraph next = c.next_sibling();
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
      count += convertText(c);
    else if (c.type() == pugi::node_element)
      count += ConvertMergeTokens(c);
    c = next;
  }
  return count;
}

int ConvertMergeTokens(TPrintDoc& ADoc) {
  return ConvertMergeTokens(ADoc.Body()) + ConvertMergeTokens(ADoc.Header()) + ConvertMergeTokens(ADoc.Footer());
}

bool IsMergeField(const TParagraph& Node) {
  return Node.type() == pugi::node_element && NodeName(Node) == QLatin1String("field");
}

QString FieldName(const TParagraph& Field) { return AttrS(Field, "name"); }

void SetFieldName(TParagraph Field, const QString& AName) { SetAttrS(Field, "name", AName); }

TParagraphs MergeFieldsIn(const TParagraph& Par) {
  TParagraphs fields;
  // collectElements looks only below its start node, so Par itself is tested here.
  if (IsMergeField(Par)) fields.push_back(Par);
  collectElements(Par, IsMergeField, fields);
  return fields;
}

TParagraph FindMergeField(const TParagraph& Par, const QString& AName) {
  for (const TParagraph& f : MergeFieldsIn(Par))
    if (FieldName(f) == AName) return f;
  return {};
}

void SetFieldText(TParagraph Field, const QString& AText) { SetParText(Field, AText); }

bool SetFieldHtml(TParagraph Field, const QString& AHtml) {
  pugi::xml_document frag;
  // The wrapper supplies the single root element XML asks for, so AHtml may hold bare text or
  // several elements side by side.
  const QByteArray wrapped = "<f>" + AHtml.toUtf8() + "</f>";
  try {
    ParseXHTML(frag, wrapped, QStringLiteral("field"));
  } catch (const EPrintError&) {
    return false;
  }
  while (Field.first_child()) Field.remove_child(Field.first_child());
  // The nodes are copied because frag owns them and ends with this function.
  for (TParagraph c = frag.document_element().first_child(); c; c = c.next_sibling()) Field.append_copy(c);
  return true;
}

void DeleteField(TParagraph Field) { DeletePar(Field); }

bool IsBookmark(const TParagraph& Node) {
  // An a element without a name attribute, such as a plain link, is not a bookmark.
  return Node.type() == pugi::node_element && NodeName(Node) == QLatin1String("a") && Node.attribute("name");
}

QString BookmarkName(const TParagraph& Anchor) { return AttrS(Anchor, "name"); }

TParagraphs BookmarksIn(const TParagraph& ARoot) {
  TParagraphs marks;
  collectElements(ARoot, IsBookmark, marks);
  return marks;
}

TParagraph FindBookmarkIn(const TParagraph& ARoot, const QString& AName) {
  // Otherwise an anchor with an empty name attribute would match.
  if (AName.isEmpty()) return {};
  for (const TParagraph& a : BookmarksIn(ARoot))
    if (BookmarkName(a).compare(AName, Qt::CaseInsensitive) == 0) return a;
  return {};
}

TParagraph FindBookmark(TPrintDoc& ADoc, const QString& AName, bool AAllTexts) {
  if (!AAllTexts) return FindBookmarkIn(ADoc.CurrentText(), AName);
  for (TPrintPart part : {TPrintPart::Body, TPrintPart::Header, TPrintPart::Footer}) {
    const TParagraph a = FindBookmarkIn(ADoc.Part(part), AName);
    if (a) {
      // Switched only on a hit; a failed search leaves the current part as it was.
      ADoc.CurrentPart = part;
      return a;
    }
  }
  return {};
}

void DeleteBookmark(TParagraph Anchor) {
  TParagraph parent = Anchor.parent();
  // A null or already detached anchor has no parent, so there is nothing to do.
  if (!parent) return;
  while (Anchor.first_child()) parent.insert_move_before(Anchor.first_child(), Anchor);
  parent.remove_child(Anchor);
}

}  // namespace morv
