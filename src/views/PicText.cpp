/*
 * Turns stored hexadecimal text into a checked and, where possible, decoded picture and back.
 * StringtoGraphic takes the text to bytes with PicTextBytes and hands them to LoadGraphic, which
 * tests a metafile only by its header and decodes the other classes through Qt's image reader.
 * TMorvGraphic keeps the source bytes beside the image, so GraphicToString works from the bytes
 * and the decoded image plays no part in it. The class comes from the caller, who can look it up
 * by kind name in TMorvImageClasses.
 */
#include "views/PicText.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include "data/node/DataUtils.h"

namespace morv {

namespace {

// The image reader's format of a class that Qt draws; empty for the others.
QByteArray ReaderFormat(TGraphicClass AClass) {
  switch (AClass) {
    case TGraphicClass::Bitmap:
      return "bmp";
    case TGraphicClass::JPEG:
      return "jpeg";
    case TGraphicClass::PNG:
      return "png";
    case TGraphicClass::WICImage:
      return "tiff";
    case TGraphicClass::Icon:
      return "ico";
    case TGraphicClass::GIF:
      return "gif";
    default:
      return {};
  }
}

// A Windows metafile as a metafile reader would take it: a placeable
// metafile, a plain one (memory or disk type, header of nine words) or an
// enhanced one.
bool IsMetafile(const QByteArray& ABytes) {
  // 18 bytes are the nine words of a plain header; the test also keeps the fixed-offset reads
  // below inside the data.
  if (ABytes.size() < 18) return false;
  const auto* u = reinterpret_cast<const uchar*>(ABytes.constData());
  if (u[0] == 0xD7 && u[1] == 0xCD && u[2] == 0xC6 && u[3] == 0x9A) return true;
  const quint16 type = qFromLittleEndian<quint16>(u), header = qFromLittleEndian<quint16>(u + 2);
  if ((type == 1 || type == 2) && header == 9) return true;
  return ABytes.size() >= 44 && qFromLittleEndian<quint32>(u) == 1 && ABytes.mid(40, 4) == " EMF";
}

// Reads the picture; of an icon with several sizes the largest.
QImage ReadImage(const QByteArray& ABytes, const QByteArray& AFormat, QString& AError) {
  QBuffer buffer;
  buffer.setData(ABytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, AFormat);
  reader.setDecideFormatFromContent(false);
  reader.setAutoTransform(true);  // photos show upright as their EXIF says
  if (!reader.canRead()) {
    AError = QImageReader::supportedImageFormats().contains(AFormat)
                 ? QStringLiteral("the data is no %1 picture").arg(QString::fromLatin1(AFormat.toUpper()))
                 : QStringLiteral("%1 pictures can't be read on this computer").arg(QString::fromLatin1(AFormat.toUpper()));
    return {};
  }
  QImage best;
  // imageCount may be 0 for a format that can't count its images; one read is still tried.
  const int count = qMax(1, reader.imageCount());
  for (int i = 0; i < count; ++i) {
    if (i > 0 && !reader.jumpToImage(i)) break;
    QImage image = reader.read();
    if (image.isNull()) {
      // A failure after a good image isn't reported: the best one so far is returned.
      if (best.isNull()) AError = reader.errorString();
      break;
    }
    // The areas are computed in 64 bits since a product of two int sides can overflow. Sizes
    // 16x16, 48x48 and 32x32 give 256, 2304 and 1024, so the second stays; of equal areas the
    // first does.
    if (best.isNull() || qint64(image.width()) * image.height() > qint64(best.width()) * best.height())
      best = std::move(image);
  }
  return best;
}

bool isHexDigit(char16_t AChar) {
  return (AChar >= u'0' && AChar <= u'9') || (AChar >= u'a' && AChar <= u'f') || (AChar >= u'A' && AChar <= u'F');
}

}  // namespace

TMorvImageClasses::TMorvImageClasses() {
  const std::pair<const char*, TGraphicClass> table[] = {
      {"BMP", TGraphicClass::Bitmap},     {"JPG", TGraphicClass::JPEG},      {"JPEG", TGraphicClass::JPEG},
      {"PNG", TGraphicClass::PNG},        {"TIF", TGraphicClass::WICImage},  {"TIFF", TGraphicClass::WICImage},
      {"ICON", TGraphicClass::Icon},      {"WMF", TGraphicClass::Metafile},
  };
  // Both lists grow in step: Find uses the index of a name in FKinds for FClasses.
  for (const auto& [kind, cls] : table) {
    FKinds << QString::fromLatin1(kind);
    FClasses << cls;
  }
}

bool TMorvImageClasses::Find(const QString& AKind, TGraphicClass& AClass) const {
  const qsizetype i = FKinds.indexOf(AKind);  // exact: case-sensitive
  AClass = i >= 0 ? FClasses.at(i) : TGraphicClass::None;
  return i >= 0;
}

const TMorvImageClasses& MorvImageClasses() {
  static const TMorvImageClasses classes;
  return classes;
}

QByteArray PicTextBytes(const QString& AText) {
  QByteArray bytes = PicTextToBytes(AText);
  if (!bytes.isEmpty() || AText.isEmpty()) return bytes;
  // An odd number of digits: the last one is ignored. The text is not
  // copied for this unless the first reading failed.
  qsizetype last = AText.size() - 1;
  while (last >= 0 && AText.at(last).isSpace()) --last;
  // For "FFD8F" plus a line break, last steps back from 5 to 4, and left(4) gives "FFD8". Text of
  // blanks only, or ending in another character, yields nothing.
  if (last < 0 || !isHexDigit(AText.at(last).unicode())) return {};
  return PicTextToBytes(AText.left(last));
}

bool StringtoStream(const QString& AText, QIODevice& AStream) {
  const QByteArray bytes = PicTextBytes(AText);
  if (bytes.isEmpty()) return false;
  // Remembered because writing moves the position; the caller then reads from where the data
  // begins, which need not be 0.
  const qint64 start = AStream.pos();
  if (AStream.write(bytes) != bytes.size()) return false;
  AStream.seek(start);
  return true;
}

QString TMorvGraphic::PicKind() const {
  // Several stored names share a class, so a picture loaded as "JPEG" or "TIFF" is named "JPG" or
  // "TIF" here.
  switch (Class) {
    case TGraphicClass::WICImage:
      return QStringLiteral("TIF");
    case TGraphicClass::Bitmap:
      return QStringLiteral("BMP");
    case TGraphicClass::Icon:
      return QStringLiteral("ICON");
    case TGraphicClass::Metafile:
      return QStringLiteral("WMF");
    case TGraphicClass::JPEG:
      return QStringLiteral("JPG");
    case TGraphicClass::PNG:
      return QStringLiteral("PNG");
    default:
      return QString();
  }
}

bool LoadGraphic(const QByteArray& ABytes, TGraphicClass AClass, TMorvGraphic& AGraphic, QString& AError) {
  AGraphic = TMorvGraphic();
  AError.clear();
  if (ABytes.isEmpty() || AClass == TGraphicClass::None) {
    AError = QStringLiteral("there is no picture data");
    return false;
  }
  if (AClass == TGraphicClass::Metafile) {
    if (!IsMetafile(ABytes)) {
      AError = QStringLiteral("the data is no Windows metafile");
      return false;
    }
  } else {
    QImage image = ReadImage(ABytes, ReaderFormat(AClass), AError);
    if (image.isNull()) {
      if (AError.isEmpty()) AError = QStringLiteral("the picture can't be read");
      return false;
    }
    AGraphic.Image = std::move(image);
  }
  // Set only after the data passed: IsEmpty looks at Class alone, so a failed load reads as empty.
  AGraphic.Class = AClass;
  AGraphic.Bytes = ABytes;
  return true;
}

QString GraphicToString(const TMorvGraphic& AGraphic) {
  return AGraphic.IsEmpty() ? QString() : BytesToPicText(AGraphic.Bytes);
}

bool StringtoGraphic(const QString& AText, TGraphicClass AClass, TMorvGraphic& AGraphic, QString& AError) {
  return LoadGraphic(PicTextBytes(AText), AClass, AGraphic, AError);
}

}  // namespace morv
