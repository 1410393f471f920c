#pragma once
// Mail merge on the print document: the fields whose names match a mask are
// visited in document order and a handler answers each one by filling an
// insert-contents record. The merge then puts the answer into the document:
// plain text, an XHTML fragment, an RTF fragment (carried to the import as a
// marker, see PrintImport.h) or a picture, and removes the field or its
// emptied paragraph as the record's options say.
//
// A field the handler leaves without mmDeleteThisField stays a field: it
// keeps its name and takes the answer as its content (usually nothing), so a
// later merge can still answer it. A field that is never answered prints
// nothing.
//
// The document holds at most one handler at a time (TPrintDoc's
// OnMailMergeGetText); the section printers install theirs while they run.

#include <QByteArray>
#include <QSize>
#include <QString>
#include <functional>

#include "print/document/PrintDoc.h"
#include "print/merge/FieldGrammar.h"

namespace morv {

// How the merge inserts an answer.
enum TMailMergeOption : unsigned {
  mmDeleteThisField = 1,       // the answer replaces the field, which disappears
  mmMergeAsHTML = 2,           // Html is an XHTML fragment
  mmMergeAsRTF = 4,            // Rtf is a rich text
  mmDeleteEmptyParagraph = 8,  // the field's paragraph goes when it ends up empty
};
using TMailMergeOptions = unsigned;

// The answer to one field.
struct TMergeInsertContents {
  TPrintDoc* Doc = nullptr;
  TParagraph Field;      // the field element
  TParagraph Paragraph;  // the block that holds it
  QString Text;          // inserted as plain text
  QString Html;          // read as XHTML with mmMergeAsHTML; a fragment that does not parse goes in as text
  QString Rtf;           // read as RTF with mmMergeAsRTF
  QByteArray Object;     // picture bytes inserted as an image
  QString ObjectId;      // a picture the document holds already (TPrintDoc::AddPicture)
  QSize ObjectSizeTw;    // the picture's size in twips; empty: its natural size
  TMailMergeOptions Options = 0;

  // Empties every result slot and the options.
  void Clear();
};

// Merges the fields matching AMask through AHandler: below ARoot when it is
// given, else in body, header and footer in that order. Fields are collected
// before the first answer, so what a handler inserts is not merged again.
// With ARestorePrefix, a field that stays a field loses that prefix from the
// start of its name (the partial merge's "temp"). Returns the number of
// fields visited.
int MergeText(TPrintDoc& ADoc, const QString& AMask, const TMailMergeHandler& AHandler,
              TParagraph ARoot = TParagraph(), const QString& ARestorePrefix = QString());
// The same through the document's installed handler; nothing without one.
int MergeText(TPrintDoc& ADoc, const QString& AMask, TParagraph ARoot = TParagraph(),
              const QString& ARestorePrefix = QString());

// Puts an answer into a field as MergeText does (the field may be removed);
// paragraphs to delete when empty are added to ADeleteIfEmpty.
void ApplyInsertContents(TMergeInsertContents& AContents, TParagraphs& ADeleteIfEmpty);

// RTF held as text (as values store it) as 7-bit RTF bytes: every character
// survives, whatever code page the text was written in.
QByteArray RtfTextToBytes(const QString& ARtf);

}  // namespace morv
