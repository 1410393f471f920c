#pragma once
// Pictures in printouts: a picture value of a document (the welder's photo, a
// sketch), the company logo in the header, and the placeholder of a Windows
// metafile, which can't be decoded here.
//
// A picture enters the print document as <img src="morvimg:ID"> whose bytes
// the document keeps (TPrintDoc::AddPicture), with its size in twips in
// "wp-width" and "wp-height"; the import hands the decoded image to the
// QTextDocument through addResource.

#include <QByteArray>
#include <QImage>
#include <QSize>

#include "print/document/PrintDoc.h"

class QPainter;
class QRect;

namespace morv {

class TBaseData;

// The scheme of picture sources in the print document.
inline constexpr const char* kPictureScheme = "morvimg:";

class TPrintImageUtils {
 public:
  // Puts the picture of a picture node (values "Data" as picture text,
  // "Kind", "Strech", "Center") into the field at its natural size; nothing
  // when the field already holds a picture or the node gives none.
  static bool PrintImage(TPrintDoc& ADoc, TParagraph AField, const TBaseData* APictureNode);
  // The same without "Kind" (the class is told by the bytes).
  static bool PrintImage2(TPrintDoc& ADoc, TParagraph AField, const TBaseData* APictureNode);
  // The picture bytes of a picture node (value "Data"); empty when it gives
  // none or, with AWithKind, when its "Kind" names no picture class.
  static QByteArray PictureBytes(const TBaseData* APictureNode, bool AWithKind);
  // Inserts picture bytes at the end of APar with the given size in twips
  // (the natural size when empty); returns the <img> node, none for bytes
  // that are no picture.
  static TParagraph InsertPicture(TPrintDoc& ADoc, TParagraph APar, const QByteArray& ABytes,
                                  QSize ATwips = QSize());
  // The natural size of a picture in twips (its resolution, else 96 dpi; a
  // metafile's frame, else 50 x 30 mm); empty for bytes that are no picture.
  static QSize NaturalSizeTw(const QByteArray& ABytes);
};

// The logo file of the options reduced to fit 1000 x 1000 pixels, added to
// the document; its id, empty when the file does not exist or can't be read.
QString GetLogoImage(TPrintDoc& ADoc);
// Puts the logo, proportions kept within 50 x 14 mm, centred into APar (into
// its first paragraph when APar is a cell, which keeps the cell's vertical
// alignment). Failures are ignored.
void PrintLogoImg(TPrintDoc& ADoc, TParagraph APar);
// The paragraph's text becomes the options' three company lines.
void PrintLogoText(TParagraph APar);
// What the company block shows: the logo (its picture in ADoc, proportions
// kept within 50 x 14 mm) when the options show it and its file can be read;
// else the options' three company lines; where they are empty, the company's
// name. A printout never shows an empty company block while either is set.
struct TLogoOrText {
  QString PictureId;
  QSize SizeTw;
  QString Text;
};
TLogoOrText LogoOrText(TPrintDoc& ADoc);
// At the bookmark "Logo" (all texts, deleted): LogoOrText. Nothing without
// the bookmark.
void PrintLogoOrText(TPrintDoc& ADoc);

// Draws the placeholder of a metafile into the rectangle: a framed box with a
// cross and the picture's kind, as the picture itself can't be drawn here.
void PrintMetafile(const QByteArray& AMetafile, QPainter& ACanvas, int ADpiX, int ADpiY, const QRect& ARect);
// The placeholder as an image of the given pixel size.
QImage MetafilePlaceholder(const QByteArray& AMetafile, QSize APixels);

}  // namespace morv
