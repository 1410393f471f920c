#include "data/io/FileTexts.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "data/node/TextBox.h"

namespace morv::dataxml {

namespace {

// One slot per hash bucket; a text that falls on a taken slot replaces it,
// so the table never holds more than its slots. The slot holds its box; the
// values that took it hold it too, so a box replaced here lives on in them.
struct TSharedText {
  std::uint8_t size = 0;
  char bytes[kSharedFileText] = {};
  TTextBox* box = nullptr;  // made from the bytes on demand

  TSharedText() = default;
  TSharedText(const TSharedText&) = delete;
  TSharedText& operator=(const TSharedText&) = delete;
  ~TSharedText() { TTextBox::Release(box); }
};

constexpr std::size_t kSharedSlots = 1024;

std::uint32_t TextHash(const char* AText, std::size_t ASize) {
  std::uint32_t h = 2166136261U;
  for (std::size_t i = 0; i < ASize; ++i) h = (h ^ static_cast<unsigned char>(AText[i])) * 16777619U;
  return h;
}

TSharedText& SlotOf(const char* AUtf8, std::size_t ASize) {
  thread_local std::array<TSharedText, kSharedSlots> table;
  return table[TextHash(AUtf8, ASize) % kSharedSlots];
}

bool Holds(const TSharedText& ASlot, const char* AUtf8, std::size_t ASize) {
  return ASlot.size == ASize && std::memcmp(ASlot.bytes, AUtf8, ASize) == 0;
}

void Record(TSharedText& ASlot, const char* AUtf8, std::size_t ASize) {
  TTextBox::Release(ASlot.box);
  ASlot.box = nullptr;
  ASlot.size = static_cast<std::uint8_t>(ASize);
  std::memcpy(ASlot.bytes, AUtf8, ASize);
}

TTextBox* Made(TSharedText& ASlot) {
  if (!ASlot.box) ASlot.box = new TTextBox(QString::fromUtf8(ASlot.bytes, ASlot.size));
  return ASlot.box;
}

bool Shareable(std::size_t ASize) { return ASize > 0 && ASize <= static_cast<std::size_t>(kSharedFileText); }

}  // namespace

QString FileText(const char* AUtf8) {
  if (!AUtf8 || !*AUtf8) return QString::fromUtf8(AUtf8 ? AUtf8 : "");
  const std::size_t size = std::strlen(AUtf8);
  if (!Shareable(size)) return QString::fromUtf8(AUtf8, static_cast<qsizetype>(size));
  return FileTextBox(AUtf8, size)->text;
}

TTextBox* SharedFileText(const char* AUtf8, std::size_t ASize) {
  if (!Shareable(ASize)) return nullptr;
  TSharedText& slot = SlotOf(AUtf8, ASize);
  if (!Holds(slot, AUtf8, ASize)) {
    Record(slot, AUtf8, ASize);
    return nullptr;
  }
  return Made(slot);
}

TTextBox* FileTextBox(const char* AUtf8, std::size_t ASize) {
  if (!Shareable(ASize)) return nullptr;
  TSharedText& slot = SlotOf(AUtf8, ASize);
  if (!Holds(slot, AUtf8, ASize)) Record(slot, AUtf8, ASize);
  return Made(slot);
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
