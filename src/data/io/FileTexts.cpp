#include "data/io/FileTexts.h"
#include "data/io/FileTexts_p.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "data/node/TextBox.h"

namespace morv::dataxml {

namespace filetexts {

TTextBox* MakeBox(TSharedText& ASlot, const char* AUtf8) {
  std::memcpy(ASlot.bytes, AUtf8, ASlot.size);
  ASlot.box = new TTextBox(QString::fromUtf8(AUtf8, ASlot.size));
  return ASlot.box;
}

}  // namespace filetexts

using namespace filetexts;

QString FileText(const char* AUtf8) {
  if (!AUtf8 || !*AUtf8) return QString::fromUtf8(AUtf8 ? AUtf8 : "");
  const std::size_t size = std::strlen(AUtf8);
  if (!Shareable(size)) return QString::fromUtf8(AUtf8, static_cast<qsizetype>(size));
  return FileTextBox(AUtf8, size)->text;
}

TTextBox* SharedFileText(const char* AUtf8, std::size_t ASize) { return Shared(AUtf8, ASize); }

TTextBox* FileTextBox(const char* AUtf8, std::size_t ASize) {
  if (!Shareable(ASize)) return nullptr;
  const std::uint64_t hash = TextHash(AUtf8, ASize);
  TBucket& bucket = BucketOf(hash);
  TSharedText* slot = Find(bucket, TagOf(hash), AUtf8, ASize);
  return Made(slot ? *slot : Record(bucket, TagOf(hash), ASize), AUtf8);
}

TTextBox* SharedTextBox(const QString& AText) {
  if (AText.isEmpty() || AText.size() > kSharedFileText) return nullptr;
  // the text's UTF-8, as a file holds it; characters outside the basic
  // plane are left to a box of their own
  char utf8[kSharedFileText];
  std::size_t size = 0;
  for (const QChar c : AText) {
    const char16_t u = c.unicode();
    const std::size_t need = u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
    if (c.isSurrogate() || size + need > sizeof(utf8)) return nullptr;
    if (need == 1) {
      utf8[size++] = static_cast<char>(u);
    } else if (need == 2) {
      utf8[size++] = static_cast<char>(0xC0 | (u >> 6));
      utf8[size++] = static_cast<char>(0x80 | (u & 0x3F));
    } else {
      utf8[size++] = static_cast<char>(0xE0 | (u >> 12));
      utf8[size++] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      utf8[size++] = static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return FileTextBox(utf8, size);
}

}  // namespace morv::dataxml
