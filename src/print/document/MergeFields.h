#pragma once
// Merge fields and bookmarks of the print document.
//
// A template writes a merge field as a token in its text: "$name$" or
// "<<name>>" (in XHTML "&lt;&lt;name&gt;&gt;"). ConvertMergeTokens turns every
// token into a <field name="name"/> element; the merge engine later puts the
// field's text into it. A "$" token's name has no blanks, so a text such as
// "5 $ per hour" stays text. A field that is never merged prints nothing.
//
// Bookmarks are <a name="..."> anchors. Their names are found without regard
// to case ("TableData" finds "tableData"), first in the current text, or in
// body, header and footer in that order.

#include <QString>

#include "print/document/PrintDoc.h"

namespace morv {

// Turns the tokens of every text below ARoot into fields (not inside
// <style>, <script> or a field). Returns how many fields were made.
int ConvertMergeTokens(TParagraph ARoot);
// The same for every part of the document.
int ConvertMergeTokens(TPrintDoc& ADoc);

bool IsMergeField(const TParagraph& Node);
QString FieldName(const TParagraph& Field);
void SetFieldName(TParagraph Field, const QString& AName);
// Every field inside Par (Par itself when it is one), in document order.
TParagraphs MergeFieldsIn(const TParagraph& Par);
// The first field inside Par named exactly AName; none when absent.
TParagraph FindMergeField(const TParagraph& Par, const QString& AName);
// Replaces the field's content by a text (line feeds become <br/>).
void SetFieldText(TParagraph Field, const QString& AText);
// Replaces the field's content by an XHTML fragment ("<b>a</b> / <i>b</i>");
// false (content unchanged) when the fragment is not well-formed.
bool SetFieldHtml(TParagraph Field, const QString& AHtml);
// Removes the field and what it holds.
void DeleteField(TParagraph Field);

// Bookmarks.
bool IsBookmark(const TParagraph& Node);
QString BookmarkName(const TParagraph& Anchor);
// The anchor of that name (case-insensitive) below ARoot; none when absent.
TParagraph FindBookmarkIn(const TParagraph& ARoot, const QString& AName);
// In the current text, or with AAllTexts in body, header and footer. The
// current text becomes the part where it was found.
TParagraph FindBookmark(TPrintDoc& ADoc, const QString& AName, bool AAllTexts);
// Every anchor below ARoot, in document order.
TParagraphs BookmarksIn(const TParagraph& ARoot);
// Removes the anchor; text inside it stays in its place.
void DeleteBookmark(TParagraph Anchor);

}  // namespace morv
