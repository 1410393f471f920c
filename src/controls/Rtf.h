#pragma once
// The RTF codec of the rich-text editor: notes, free pages and the rich-text values of documents
// are kept as RTF, while the editor works on a QTextDocument. RtfToDocument reads RTF into a
// document, DocumentToRtf writes the subset the editor produces (and reads back all of it).
//
// The reader takes outside input (stored values, pasted text, files of other word processors):
// it never reads past the end of its input, bounds the nesting of groups, skips what it does not
// know (unknown groups, "\*" destinations, control words) and loads what it can of a broken
// document.
//
// What a QTextDocument has no place for travels in format properties (below): merge fields,
// text objects, the bytes of pictures. Windows metafiles can't be drawn here; their bytes are
// kept with a placeholder image and written back unchanged.

#include <QByteArray>
#include <QByteArrayView>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QTextFormat>

class QTextDocument;

namespace morv {

// Format properties the codec sets and reads.
enum TRtfFormatProperty {
  // char format: the name of the merge field whose result this text is
  rpMergeField = QTextFormat::UserProperty + 0x5200,
  // char format of a text object (object type RtfTextObjectType): the object's name
  rpTextObjectName,
  // image format: the picture's data as read (kept to write it back unchanged)
  rpPictBytes,
  // image format: the kind of rpPictBytes, see TRtfPictKind
  rpPictKind,
  // image format: the picture's control words as read, for metafiles ("\wmetafile8\picw...")
  rpPictControls,
  // block format: the paragraph stays on the page of the next one
  rpKeepWithNext,
};

// The object type of a text object: a named place holder (page number, a merge field turned
// into text) that the editor draws as its name.
inline constexpr int RtfTextObjectType = QTextFormat::UserObject + 0x52;

enum TRtfPictKind { pkNone = 0, pkPng, pkJpeg, pkWmf, pkEmf };

// Page size and margins of a document, in twips (1/1440 inch). Kept as properties of the
// document; a document that never had any reports A4 with 2 cm margins.
struct TRtfPageSetup {
  QSizeF PaperTwips{11906, 16838};
  QMarginsF MarginTwips{1134, 1134, 1134, 1134};
  bool Landscape = false;
  bool operator==(const TRtfPageSetup&) const = default;
};
TRtfPageSetup RtfPageSetup(const QTextDocument* Doc);
void SetRtfPageSetup(QTextDocument* Doc, const TRtfPageSetup& Setup);

// What the reader met besides what it loaded.
struct TRtfReadReport {
  bool Malformed = false;       // unbalanced braces, cut-off input or a group nested too deep
  int SkippedDestinations = 0;  // unknown or ignored groups
  int Pictures = 0;             // pictures loaded (metafiles included)
};

// The deepest group nesting the reader follows; deeper groups are skipped.
inline constexpr int RtfMaxGroupDepth = 256;

// True when Text begins with "{\rtf" (leading blanks allowed).
bool IsRtf(QByteArrayView Text);
bool IsRtf(const QString& Text);

// Replaces the content of Doc with the RTF in Rtf. Returns false when Rtf is no RTF at all (the
// document is then empty); a damaged document loads as far as it can and returns true.
bool RtfToDocument(QByteArrayView Rtf, QTextDocument* Doc, TRtfReadReport* Report = nullptr);
// The same for RTF held as text (as stored in XML): characters beyond 255 become "\u".
bool RtfToDocument(const QString& Rtf, QTextDocument* Doc, TRtfReadReport* Report = nullptr);

// The document as RTF (7-bit text: everything beyond ASCII is escaped).
QByteArray DocumentToRtf(const QTextDocument* Doc);

}  // namespace morv
