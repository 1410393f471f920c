#include "data/io/FileEncoding.h"

#include <QByteArray>
#include <QRegularExpression>
#include <cstdint>
#include <cstring>

namespace morv {

namespace {

// How far into a file its declaration is looked for.
constexpr std::size_t kDeclarationLook = 512;

// True when the text is UTF-16 or UTF-32: a byte-order mark of either, or
// a zero byte among its first four (the parser finds out which).
bool isWideText(const unsigned char* AText, std::size_t ASize) {
  if (ASize >= 2 && ((AText[0] == 0xFE && AText[1] == 0xFF) || (AText[0] == 0xFF && AText[1] == 0xFE))) return true;
  for (std::size_t i = 0; i < ASize && i < 4; ++i)
    if (AText[i] == 0) return true;
  return false;
}

}  // namespace

QString DeclaredXmlEncoding(const char* AText, std::size_t ASize) {
  std::size_t start = 0;
  if (ASize >= 3 && std::memcmp(AText, "\xEF\xBB\xBF", 3) == 0) start = 3;
  const std::size_t look = ASize - start < kDeclarationLook ? ASize - start : kDeclarationLook;
  const QByteArray head(AText + start, static_cast<qsizetype>(look));
  if (!head.startsWith("<?xml")) return {};
  const qsizetype end = head.indexOf("?>");
  if (end < 0) return {};
  static const QRegularExpression kEncoding(QStringLiteral("\\sencoding\\s*=\\s*([\"'])([A-Za-z0-9._:-]+)\\1"));
  const QRegularExpressionMatch m = kEncoding.match(QString::fromLatin1(head.left(end)));
  return m.hasMatch() ? m.captured(2) : QString();
}

bool isLatin1Encoding(const QString& AName) {
  return AName.compare(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive) == 0 ||
         AName.compare(QLatin1String("latin1"), Qt::CaseInsensitive) == 0;
}

qint64 FirstInvalidUtf8(const char* AText, std::size_t ASize) {
  const auto* p = reinterpret_cast<const unsigned char*>(AText);
  std::size_t i = 0;
  while (i < ASize) {
    // eight bytes of plain ASCII at a time
    if (i + 8 <= ASize) {
      std::uint64_t word;
      std::memcpy(&word, p + i, 8);
      if ((word & 0x8080808080808080ULL) == 0) {
        i += 8;
        continue;
      }
    }
    const unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    std::uint32_t code = 0;
    std::uint32_t least = 0;
    if ((c & 0xE0) == 0xC0) {
      length = 2;
      code = c & 0x1F;
      least = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      code = c & 0x0F;
      least = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      code = c & 0x07;
      least = 0x10000;
    } else {
      return static_cast<qint64>(i);
    }
    if (i + length > ASize) return static_cast<qint64>(i);
    for (std::size_t k = 1; k < length; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return static_cast<qint64>(i);
      code = (code << 6) | (p[i + k] & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return static_cast<qint64>(i);
    i += length;
  }
  return -1;
}

QString XmlEncodingError(const char* AText, std::size_t ASize, const QString& AFileName, bool ALatin1Read) {
  if (!AText || ASize == 0 || isWideText(reinterpret_cast<const unsigned char*>(AText), ASize)) return {};
  const QString declared = DeclaredXmlEncoding(AText, ASize);
  if (ALatin1Read && isLatin1Encoding(declared)) return {};
  const qint64 bad = FirstInvalidUtf8(AText, ASize);
  if (bad < 0) return {};
  // another encoding than UTF-8 is read as UTF-8: named, so that the user
  // knows what the file claims
  QString encoding = QStringLiteral("UTF-8");
  if (!declared.isEmpty() && declared.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0 &&
      declared.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) != 0)
    encoding = declared;
  return AFileName + QStringLiteral(": bytes not valid in the encoding ") + encoding + QStringLiteral(" from byte ") +
         QString::number(bad) + QStringLiteral(" on");
}

QString Utf8XmlText(const QByteArray& AFile, const QString& AFileName, QByteArray& AUtf8) {
  const auto size = static_cast<std::size_t>(AFile.size());
  if (isLatin1Encoding(DeclaredXmlEncoding(AFile.constData(), size)) &&
      !isWideText(reinterpret_cast<const unsigned char*>(AFile.constData()), size)) {
    AUtf8 = QString::fromLatin1(AFile).toUtf8();
    return {};
  }
  AUtf8 = AFile;
  return XmlEncodingError(AFile.constData(), size, AFileName, false);
}

std::size_t Latin1Utf8Size(const char* AText, std::size_t ASize) {
  std::size_t size = ASize;
  for (std::size_t i = 0; i < ASize; ++i)
    if (static_cast<unsigned char>(AText[i]) >= 0x80) ++size;
  return size;
}

std::size_t Latin1ToUtf8InPlace(char* AText, std::size_t ASize, std::size_t ACapacity) {
  const std::size_t size = Latin1Utf8Size(AText, ASize);
  if (size > ACapacity) return 0;
  // from the end, so that no byte is written over before it is read
  std::size_t to = size;
  for (std::size_t from = ASize; from > 0; --from) {
    const auto c = static_cast<unsigned char>(AText[from - 1]);
    if (c < 0x80) {
      AText[--to] = static_cast<char>(c);
    } else {
      AText[--to] = static_cast<char>(0x80 | (c & 0x3F));
      AText[--to] = static_cast<char>(0xC0 | (c >> 6));
    }
  }
  return size;
}

}  // namespace morv
