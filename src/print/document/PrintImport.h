#pragma once
// The import of a finished print document into a QTextDocument, which the
// paginator lays out on pages and draws into the preview, the printer and
// the PDF.
//
// The DOM is written out as HTML that Qt's reader understands (fields
// unwrapped, twips turned into pixels of a 96-dpi layout, paddings, borders,
// font sizes and the new-page flag as CSS) and read with setHtml, with the
// document's style sheet ("printstyles" and the templates' styles) as the
// default style sheet. What the reader would drop crosses as marker anchors:
// an <a name="wpm|..."> holding one zero-width space, written at the start of
// the first text block of the element it describes. After reading, every
// marker is turned into format properties (TPrintFormatProperty and the
// codec's rpKeepWithNext) and removed with its character:
//
// | marker       | from the DOM                               | becomes                                  |
// |--------------|--------------------------------------------|------------------------------------------|
// | bm=NAME      | bookmark <a name="NAME">                   | block: ppBookmarks (list of names)       |
// | kwn          | "wp-keepnext" of a paragraph               | block: rpKeepWithNext                    |
// | hdr          | a row in <thead> or with "wp-headrow"      | table: header row count; cell: ppHeaderRow |
// | nobreak      | a row with "wp-nobreak"                    | first cell of the row: ppUnbreakableRow  |
// | rtab=TW      | the right-tab task ("wp-righttab")         | block: ppRightTabInset and a right tab stop at the block's width less TW |
// | rtf=ID       | an RTF fragment <rtf ref="ID"/>            | the fragment read by the codec, inserted there |
//
// Pictures (<img src="morvimg:ID">) are handed over through addResource (a
// metafile as its placeholder) and their image formats carry ppPictureId.

#include <QString>
#include <QTextFormat>

#include "print/document/PrintDoc.h"

class QTextDocument;

namespace morv {

struct TPrintRows;

enum TPrintFormatProperty {
  // block format: the bookmarks at this paragraph (QStringList)
  ppBookmarks = QTextFormat::UserProperty + 0x5300,
  // table cell format: the cell's row repeats at the top of every page
  ppHeaderRow,
  // table cell format of a row's first cell: the row is never split
  ppUnbreakableRow,
  // block format: a right tab stands this many twips inside the right edge
  ppRightTabInset,
  // image format: the picture's id in the print document
  ppPictureId,
  // block format: the id of the RTF fragment inserted here
  ppRtfFragment,
};

class TPrintImport {
 public:
  // The HTML handed to setHtml (markers included).
  static QString ExportHtml(const TPrintDoc& ADoc, TPrintPart APart);
  // Replaces ATarget's content by the part. The layout width is the page's
  // text width (paper less margins) unless ATarget already has one. In a
  // long table the rows at its end that repeat the shape of the row before
  // them are appended as copies of that row rather than read as HTML (Qt's
  // reader spends most of a long list's import on each cell's CSS), unless
  // ACopyRows is false. Returns the number of rows copied. With ARows, the
  // copies of one table standing in the part itself are not appended but
  // handed over there, for the paginator to draw (PrintRows.h).
  static int Import(const TPrintDoc& ADoc, TPrintPart APart, QTextDocument& ATarget, bool ACopyRows = true,
                    TPrintRows* ARows = nullptr);
};

}  // namespace morv
