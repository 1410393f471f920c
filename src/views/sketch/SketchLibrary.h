#pragma once
// The stock sketch library: the joint preparations and weld sequences a
// user can put on a WPS or a weld data record.
//
// A library is data only, never code: a set of named resources, one of them
// the picture tree "pictree" (type "XML"), the others pictures named
// "<name>.<type>" (SVG, JPEG/JPG, PNG, BMP). The picture tree's document
// element holds "DSG" (joint preparations) and "DSN" (weld sequences); below
// them nested category elements named by text identifiers of the language
// section "DlgWPSSketch"; a category without sub-categories holds picture
// elements named "PIC…<.type>", each naming one resource.
//
// The library built into the program lives in the resources
// (":/morvane/data/sketch", sources in resources/sketches). A binary Qt
// resource file "morvane-sketches.rcc" in the program folder, laid out the
// same way at its top level, replaces it as a whole. A library is opened for
// the life of one chooser and released with it.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <pugixml.hpp>

namespace morv {

// The kinds of pictures a library may hold.
enum class TSketchKind { None, Svg, Raster };

class TSketchLibrary {
 public:
  TSketchLibrary() = default;
  ~TSketchLibrary();
  TSketchLibrary(const TSketchLibrary&) = delete;
  TSketchLibrary& operator=(const TSketchLibrary&) = delete;

  // The name of the file in the program folder that replaces the built-in
  // library.
  static QString FileName();
  // The folder of the built-in library in the resources.
  static QString BuiltInRoot();

  // The replacing file of the program folder when there is one, else the
  // built-in library. False with AError when the file can't be opened.
  bool Open(QString& AError);
  // A binary resource file laid out like the built-in library.
  bool OpenFile(const QString& APath, QString& AError);
  // A folder laid out like the built-in library (the built-in one, tests).
  bool OpenFolder(const QString& ADir, QString& AError);
  // Releases a registered resource file.
  void Close();
  bool IsOpen() const { return !FRoot.isEmpty(); }
  // Where the resources are read from (a folder or a resource root).
  const QString& Root() const { return FRoot; }

  // The bytes of the resource AName of type AType (both without regard to
  // case). False with AError when it is missing or unreadable.
  bool Resource(const QString& AName, const QString& AType, QByteArray& ABytes, QString& AError) const;
  // Reads "pictree" into ADoc. False with AError when it is missing or no
  // well-formed XML.
  bool LoadTree(pugi::xml_document& ADoc, QString& AError) const;

  // The kind a picture type stands for; None for types the chooser passes
  // over without a word (metafiles, anything unknown).
  static TSketchKind KindOfType(const QString& AType);
  // Splits a picture element's name at its first "." into resource name and
  // type.
  static void SplitPictureName(const QString& AElementName, QString& AName, QString& AType);

 private:
  QString FRoot;
  QString FRegisteredFile;
  QString FMapRoot;
};

// A picture of the library or of a file: raster pictures as decoded, SVG
// kept as its source and drawn at any size.
class TSketchPicture {
 public:
  // Reads ABytes as a picture of AKind; false with AError when they give
  // none (an SVG that doesn't parse, a raster the reader refuses).
  bool Load(const QByteArray& ABytes, TSketchKind AKind, QString& AError);
  bool IsEmpty() const { return FKind == TSketchKind::None; }
  TSketchKind Kind() const { return FKind; }
  // The picture's own size (an SVG's default size).
  QSize Size() const { return FSize; }
  // The picture drawn to fit ABox with its proportions (never enlarged
  // beyond ABox; a raster never beyond its own size unless AEnlarge).
  QImage Render(const QSize& ABox, bool AEnlarge = true) const;
  // The picture as it goes into a document: a raster at its size, an SVG
  // drawn at up to AMaxSide pixels on its long side, on white.
  QImage ForDocument(int AMaxSide = 800) const;
  // ForDocument as PNG bytes; empty without a picture.
  QByteArray ToPNG(int AMaxSide = 800) const;

 private:
  TSketchKind FKind = TSketchKind::None;
  QByteArray FSvg;
  QImage FImage;
  QSize FSize;
};

// Where a picture of APicture's size is drawn in a hint window of AClient
// size: as large as fits with its proportions, centred. Empty for an empty
// picture.
QRect HintPictureRect(const QSize& AClient, const QSize& APicture);

}  // namespace morv
