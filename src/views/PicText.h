#pragma once
// Pictures kept as text. A document stores a picture (the welder's photo, the
// sketches of a WPS or a weld data record) inside its XML as the picture
// file's own bytes written as upper-case hexadecimal digits, with a kind name
// ("BMP", "JPG", "JPEG", "PNG", "TIF", "TIFF", "ICON", "WMF") in a value next
// to it. This header holds what turns such text into a picture and back,
// without widgets; views/MorvImage.h shows it.
//
// A picture keeps the bytes it was read from and is written back as those
// very bytes: never re-encoded, so a JPEG keeps its quality and its EXIF
// block and a load and save changes no byte. Windows metafiles can't be drawn
// here: their bytes are kept and written back unchanged and the picture
// control shows a placeholder.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include "framework/Graphics.h"

class QIODevice;

namespace morv {

// The kind names of stored pictures and the picture class each stands for.
// Kind names are looked up exactly as written: "jpg" is no kind.
class TMorvImageClasses {
 public:
  TMorvImageClasses();
  // The class of AKind; false (and None) for a name not in the table.
  bool Find(const QString& AKind, TGraphicClass& AClass) const;
  // Every kind name, in the table's order.
  const QStringList& Kinds() const { return FKinds; }

 private:
  QStringList FKinds;
  QList<TGraphicClass> FClasses;
};

// The one table of the program.
const TMorvImageClasses& MorvImageClasses();

// The bytes of a picture text: hexadecimal digits, two per byte, high nibble
// first; blanks and line breaks are skipped and a trailing odd digit is
// ignored. Empty for an empty text and for a text with any other character
// (such text gives no picture, never part of one).
QByteArray PicTextBytes(const QString& AText);

// Writes the bytes of AText (PicTextBytes) into AStream and puts the stream
// back at its start. False, with nothing written, when the text gives no
// bytes.
bool StringtoStream(const QString& AText, QIODevice& AStream);

// One picture: the bytes it was read from, their class and, for the classes
// that can be drawn here, the decoded image.
struct TMorvGraphic {
  TGraphicClass Class = TGraphicClass::None;
  QByteArray Bytes;
  QImage Image;  // null for a metafile

  bool IsEmpty() const { return Class == TGraphicClass::None; }
  // The kind name the picture is stored under: "TIF", "BMP", "ICON", "WMF",
  // "JPG", "PNG"; empty without a picture and for other classes (GIF).
  QString PicKind() const;
};

// Reads ABytes as a picture of AClass. On failure AGraphic stays empty and
// AError says why (in the words of the image reader).
bool LoadGraphic(const QByteArray& ABytes, TGraphicClass AClass, TMorvGraphic& AGraphic, QString& AError);

// The picture text of a picture: its bytes as upper-case hexadecimal digits;
// empty without a picture.
QString GraphicToString(const TMorvGraphic& AGraphic);

// Reads the picture text AText as a picture of AClass (LoadGraphic).
bool StringtoGraphic(const QString& AText, TGraphicClass AClass, TMorvGraphic& AGraphic, QString& AError);

}  // namespace morv
