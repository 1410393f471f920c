/*
 * Reads named resources from one root folder and turns their bytes into pictures. Opening sets
 * that root: a binary resource file is first registered under its own map root, so plain folders,
 * the built-in resources and registered files are all read through the same directory listing.
 * SplitPictureName and KindOfType yield the name, type and kind that Resource and
 * TSketchPicture::Load take. Until a Load succeeds, a picture is empty and rendering it gives a
 * null image.
 */
#include "views/sketch/SketchLibrary.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>
#include <atomic>

#include "framework/Resources.h"

namespace morv {

namespace {

// Every opened resource file gets a map root of its own, so two choosers
// never share one.
QString nextMapRoot() {
  // The increment is atomic, so calls on different threads still get different numbers; the first
  // root ends in 1.
  static std::atomic<int> counter{0};
  return QStringLiteral("/morvane-sketch-library-%1").arg(++counter);
}

}  // namespace

TSketchLibrary::~TSketchLibrary() { Close(); }

QString TSketchLibrary::FileName() { return QStringLiteral("morvane-sketches.rcc"); }

QString TSketchLibrary::BuiltInRoot() { return QStringLiteral(":/morvane/data/sketch"); }

bool TSketchLibrary::Open(QString& AError) {
  const QString file = FindOverrideFile(FileName());
  // An override file that can't be opened is an error; the built-in library is not tried in its
  // place.
  if (!file.isEmpty()) return OpenFile(file, AError);
  return OpenFolder(BuiltInRoot(), AError);
}

// The current library is closed before the new one is tried, so a failed call leaves no library
// open and IsOpen gives false.
bool TSketchLibrary::OpenFile(const QString& APath, QString& AError) {
  Close();
  const QString mapRoot = nextMapRoot();
  if (!QResource::registerResource(APath, mapRoot)) {
    AError = QStringLiteral("%1: no sketch library (not a resource file, or unreadable)").arg(APath);
    return false;
  }
  // Both values are kept because unregistering needs the same file and map root as the
  // registration.
  FRegisteredFile = APath;
  FMapRoot = mapRoot;
  // The colon sends Qt's file classes to the resource system: "/morvane-sketch-library-1" is read
  // as ":/morvane-sketch-library-1".
  FRoot = QLatin1Char(':') + mapRoot;
  return true;
}

bool TSketchLibrary::OpenFolder(const QString& ADir, QString& AError) {
  Close();
  if (!QFileInfo(ADir).isDir()) {
    AError = QStringLiteral("%1: the sketch library is missing").arg(ADir);
    return false;
  }
  FRoot = ADir;
  return true;
}

void TSketchLibrary::Close() {
  // Only OpenFile sets FRegisteredFile, so closing a folder library, or closing twice, unregisters
  // nothing.
  if (!FRegisteredFile.isEmpty()) QResource::unregisterResource(FRegisteredFile, FMapRoot);
  FRegisteredFile.clear();
  FMapRoot.clear();
  FRoot.clear();
}

bool TSketchLibrary::Resource(const QString& AName, const QString& AType, QByteArray& ABytes,
                              QString& AError) const {
  const QString wanted = AName + QLatin1Char('.') + AType;
  if (!IsOpen()) {
    AError = QStringLiteral("%1: no sketch library is open").arg(wanted);
    return false;
  }
  // names are plain: a resource name never leaves the library's folder
  if (AName.isEmpty() || AName.contains(u'/') || AName.contains(u'\\') || AType.contains(u'/') ||
      AType.contains(u'\\')) {
    AError = QStringLiteral("%1: not a resource name").arg(wanted);
    return false;
  }
  const QDir dir(FRoot);
  // The folder is listed and compared without case because resource paths are case-sensitive:
  // "pictree.XML" also finds "pictree.xml". The first match ends the search, even when reading it
  // fails.
  for (const QString& entry : dir.entryList(QDir::Files)) {
    if (entry.compare(wanted, Qt::CaseInsensitive) != 0) continue;
    QFile f(dir.filePath(entry));
    if (!f.open(QIODevice::ReadOnly)) {
      AError = QStringLiteral("%1: %2").arg(wanted, f.errorString());
      return false;
    }
    ABytes = f.readAll();
    return true;
  }
  AError = QStringLiteral("%1: not in the sketch library").arg(wanted);
  return false;
}

bool TSketchLibrary::LoadTree(pugi::xml_document& ADoc, QString& AError) const {
  QByteArray bytes;
  if (!Resource(QStringLiteral("pictree"), QStringLiteral("XML"), bytes, AError)) return false;
  const pugi::xml_parse_result r = ADoc.load_buffer(bytes.constData(), size_t(bytes.size()));
  if (!r) {
    AError =
        QStringLiteral("pictree.XML: %1 (offset %2)").arg(QString::fromUtf8(r.description())).arg(r.offset);
    // pugixml keeps the nodes it parsed before an error; the reset stops a caller from walking
    // half a tree.
    ADoc.reset();
    return false;
  }
  return true;
}

TSketchKind TSketchLibrary::KindOfType(const QString& AType) {
  const QString t = AType.toUpper();
  if (t == u"SVG") return TSketchKind::Svg;
  if (t == u"JPEG" || t == u"JPG" || t == u"PNG" || t == u"BMP") return TSketchKind::Raster;
  return TSketchKind::None;
}

void TSketchLibrary::SplitPictureName(const QString& AElementName, QString& AName, QString& AType) {
  // "PIC12.SVG" gives "PIC12" and "SVG". "A.B.PNG" gives "A" and "B.PNG", a type KindOfType maps
  // to None, as it does the empty type of a name without a dot.
  const qsizetype dot = AElementName.indexOf(u'.');
  AName = dot < 0 ? AElementName : AElementName.left(dot);
  AType = dot < 0 ? QString() : AElementName.mid(dot + 1);
}

// ------------------------------------------------------------ TSketchPicture

bool TSketchPicture::Load(const QByteArray& ABytes, TSketchKind AKind, QString& AError) {
  *this = TSketchPicture();
  // The old picture is already gone here and FKind is set last in both branches, so a failed load
  // leaves the picture empty.
  if (AKind == TSketchKind::Svg) {
    QSvgRenderer renderer(ABytes);
    if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
      AError = QStringLiteral("not a readable SVG picture");
      return false;
    }
    FSvg = ABytes;
    FSize = renderer.defaultSize();
    FKind = AKind;
    return true;
  }
  if (AKind == TSketchKind::Raster) {
    QBuffer buffer;
    buffer.setData(ABytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The reader gets no format and detects it from the bytes; JPEG data under a PNG name still
    // loads.
    QImage image = reader.read();
    if (image.isNull()) {
      AError = reader.errorString();
      return false;
    }
    FImage = std::move(image);
    FSize = FImage.size();
    FKind = AKind;
    return true;
  }
  AError = QStringLiteral("no picture type");
  return false;
}

QImage TSketchPicture::Render(const QSize& ABox, bool AEnlarge) const {
  if (IsEmpty() || ABox.isEmpty()) return {};
  QSize size = FSize.scaled(ABox, Qt::KeepAspectRatio);
  // Comparing widths is enough, as both sizes have the same proportions. An SVG ignores AEnlarge.
  if (!AEnlarge && FKind == TSketchKind::Raster && size.width() > FSize.width()) size = FSize;
  // A very flat picture can scale to nothing: 1000 x 1 into 100 x 100 gives 100 x 0, raised here
  // to 100 x 1.
  size = size.expandedTo(QSize(1, 1));
  if (FKind == TSketchKind::Raster)
    return FImage.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, which would show wherever the SVG draws nothing.
  image.fill(Qt::transparent);
  QSvgRenderer renderer(FSvg);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
  return image;
}

QImage TSketchPicture::ForDocument(int AMaxSide) const {
  if (IsEmpty()) return {};
  // A raster goes out as decoded, larger than AMaxSide or not, and keeps its transparency.
  if (FKind == TSketchKind::Raster) return FImage;
  // The SVG is enlarged as well as reduced: a default size of 300 x 200 with 800 gives 800 x 533.
  QImage drawn = Render(QSize(AMaxSide, AMaxSide));
  // documents print on white; a transparent background would show black in some viewers
  QImage out(drawn.size(), QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter p(&out);
  p.drawImage(0, 0, drawn);
  return out;
}

QByteArray TSketchPicture::ToPNG(int AMaxSide) const {
  const QImage image = ForDocument(AMaxSide);
  if (image.isNull()) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QRect HintPictureRect(const QSize& AClient, const QSize& APicture) {
  if (APicture.isEmpty() || AClient.isEmpty()) return {};
  // A 200 x 100 picture in a 398 x 398 client becomes 398 x 199 at (0, 99); small pictures are
  // enlarged.
  const QSize size = APicture.scaled(AClient, Qt::KeepAspectRatio);
  return QRect(QPoint((AClient.width() - size.width()) / 2, (AClient.height() - size.height()) / 2), size);
}

}  // namespace morv
