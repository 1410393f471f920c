/*
 * Collects merge fields, asks a handler about each one and writes the answers into the document
 * tree. MergeText works in three passes: it gathers the matching fields, answers and applies them
 * one by one, and then deletes the queued paragraphs that ended up empty. ApplyInsertContents does
 * the writing for one field and only queues its paragraph. A single contents record serves all
 * fields of a merge and is emptied before each answer.
 */
#include "print/merge/MailMerge.h"

#include <QTextDocument>
#include <algorithm>

#include "controls/Rtf.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintImages.h"

namespace morv {

namespace {

// Fields below ANode in document order; a field's content is not searched.
void collectFields(const TParagraph& ANode, const QString& AMask, TParagraphs& AInto) {
  for (TParagraph c = ANode.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    if (IsMergeField(c)) {
      // The continue below also applies when the mask does not match, so a matching field nested
      // in a field that fails the mask is not collected either.
      if (MergeMaskMatches(AMask, FieldName(c))) AInto.push_back(c);
      continue;
    }
    collectFields(c, AMask, AInto);
  }
}

void clearChildren(TParagraph ANode) {
  while (ANode.first_child()) ANode.remove_child(ANode.first_child());
}

// Moves the field's content before it and removes the field.
void unwrapField(TParagraph AField) {
  // A field without a parent is left alone. Each first child goes directly before the field, so
  // children a, b, c keep that order where the field stood. The handle is dead after the removal
  // and must not be used again.
  TParagraph parent = AField.parent();
  if (!parent) return;
  while (AField.first_child()) parent.insert_move_before(AField.first_child(), AField);
  parent.remove_child(AField);
}

// Counts the node itself and all its ancestors, so a node lying inside another has the larger
// number; an empty handle gives 0.
int depth(TParagraph ANode) {
  int d = 0;
  for (; ANode; ANode = ANode.parent()) ++d;
  return d;
}

}  // namespace

void TMergeInsertContents::Clear() {
  Text.clear();
  Html.clear();
  Rtf.clear();
  Object.clear();
  ObjectId.clear();
  // A default QSize counts as empty, which selects the natural size later. Doc, Field and
  // Paragraph are not touched here; MergeText sets them anew for each field.
  ObjectSizeTw = QSize();
  Options = 0;
}

// The text is parsed and written out again as RTF. Empty or unreadable input gives an empty array,
// which callers must expect.
QByteArray RtfTextToBytes(const QString& ARtf) {
  if (ARtf.isEmpty()) return {};
  QTextDocument doc;
  if (!RtfToDocument(ARtf, &doc)) return {};
  return DocumentToRtf(&doc);
}

// The first filled slot in a fixed order wins: ObjectId, Object, Rtf, Html, Text. Rtf and Html
// count only with their option set, so mmMergeAsRTF with an empty Rtf still falls through to Html
// or Text.
void ApplyInsertContents(TMergeInsertContents& AContents, TParagraphs& ADeleteIfEmpty) {
  TParagraph field = AContents.Field;
  if (!field || !AContents.Doc) return;
  TPrintDoc& doc = *AContents.Doc;
  clearChildren(field);
  if (!AContents.ObjectId.isEmpty() || !AContents.Object.isEmpty()) {
    if (!AContents.ObjectId.isEmpty()) {
      const QSize size = AContents.ObjectSizeTw.isEmpty()
                             ? TPrintImageUtils::NaturalSizeTw(doc.Picture(AContents.ObjectId))
                             : AContents.ObjectSizeTw;
      // Without a usable size, given or natural, no image is added and the field stays empty.
      if (!size.isEmpty()) {
        TParagraph img = field.append_child("img");
        SetAttrS(img, "src", QLatin1String(kPictureScheme) + AContents.ObjectId);
        SetAttrS(img, "wp-width", QString::number(size.width()));
        SetAttrS(img, "wp-height", QString::number(size.height()));
      }
    } else {
      TPrintImageUtils::InsertPicture(doc, field, AContents.Object, AContents.ObjectSizeTw);
    }
  } else if ((AContents.Options & mmMergeAsRTF) && !AContents.Rtf.isEmpty()) {
    const QByteArray bytes = RtfTextToBytes(AContents.Rtf);
    // The branch is already chosen here: RTF that yields no bytes leaves the field empty and does
    // not fall back to Text.
    if (!bytes.isEmpty()) SetAttrS(field.append_child("rtf"), "ref", doc.AddRtf(bytes));
  } else if ((AContents.Options & mmMergeAsHTML) && !AContents.Html.isEmpty()) {
    // a fragment that does not parse is shown as it stands
    if (!SetFieldHtml(field, AContents.Html)) SetFieldText(field, AContents.Html);
  } else if (!AContents.Text.isEmpty()) {
    SetFieldText(field, AContents.Text);
  }
  const TParagraph par = AContents.Paragraph ? AContents.Paragraph : ParagraphOf(field);
  // a cell, row or table is never removed as an empty paragraph
  if ((AContents.Options & mmDeleteEmptyParagraph) && par && !mwpIsCell(par) && !mwpIsRow(par) && !mwpIsTable(par))
    ADeleteIfEmpty.push_back(par);
  // Has to come last, because the inserts and ParagraphOf above need the field in the tree.
  if (AContents.Options & mmDeleteThisField) unwrapField(field);
}

int MergeText(TPrintDoc& ADoc, const QString& AMask, const TMailMergeHandler& AHandler, TParagraph ARoot,
              const QString& ARestorePrefix) {
  if (!AHandler) return 0;
  TParagraphs fields;
  if (ARoot) {
    // A root that is itself a field is the only candidate; nothing inside it is searched.
    if (IsMergeField(ARoot)) {
      if (MergeMaskMatches(AMask, FieldName(ARoot))) fields.push_back(ARoot);
    } else {
      collectFields(ARoot, AMask, fields);
    }
  } else {
    for (TPrintPart part : {TPrintPart::Body, TPrintPart::Header, TPrintPart::Footer})
      collectFields(ADoc.Part(part), AMask, fields);
  }
  // Paragraphs are removed once every field is answered: until then every
  // collected handle stays valid.
  TParagraphs deleteIfEmpty;
  TMergeInsertContents contents;
  for (const TParagraph& field : fields) {
    contents.Clear();
    contents.Doc = &ADoc;
    contents.Field = field;
    contents.Paragraph = ParagraphOf(field);
    // Copied before the answer, since the prefix test below still needs the name the field had
    // when it was visited.
    const QString name = FieldName(field);
    AHandler(name, contents);
    contents.Field = field;  // a handler may not redirect the answer elsewhere
    const bool staysField = !(contents.Options & mmDeleteThisField);
    ApplyInsertContents(contents, deleteIfEmpty);
    // With the prefix "temp" a remaining field "tempX" becomes "X" again. A field that was removed
    // must not be touched here, hence staysField.
    if (staysField && !ARestorePrefix.isEmpty() && name.startsWith(ARestorePrefix))
      SetFieldName(field, name.mid(ARestorePrefix.size()));
  }
  // each once, the deeper first: deleting a paragraph never takes one that is
  // still to be looked at with it
  std::vector<std::pair<int, TParagraph>> pending;
  // Two fields in one paragraph queue it twice; a second deletion would follow a dead handle.
  for (const TParagraph& par : deleteIfEmpty) {
    const bool known = std::any_of(pending.begin(), pending.end(), [&](const auto& p) { return p.second == par; });
    if (!known) pending.emplace_back(depth(par), par);
  }
  // Depths 5, 7, 5 are handled as 7, 5, 5, with equal depths in the order they were queued.
  std::stable_sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // Emptiness is tested only now, so it reflects all answers and any inner paragraphs already
  // deleted.
  for (const auto& p : pending)
    if (ParIsEmpty(p.second)) DeletePar(p.second);
  return static_cast<int>(fields.size());
}

int MergeText(TPrintDoc& ADoc, const QString& AMask, TParagraph ARoot, const QString& ARestorePrefix) {
  if (!ADoc.OnMailMergeGetText) return 0;
  const TMailMergeHandler handler = ADoc.OnMailMergeGetText;  // the handler may be replaced while it runs
  return MergeText(ADoc, AMask, handler, ARoot, ARestorePrefix);
}

}  // namespace morv
