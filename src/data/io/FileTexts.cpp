#include "data/io/FileTexts.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace morv::dataxml {

namespace {

// One slot per hash bucket; a text that falls on a taken slot replaces it,
// so the table never holds more than its slots.
struct TSharedText {
  std::uint8_t size = 0;
  char bytes[kSharedFileText] = {};
  QString text;
};

constexpr std::size_t kSharedSlots = 1024;

std::uint32_t TextHash(const char* AText, std::size_t ASize) {
  std::uint32_t h = 2166136261U;
  for (std::size_t i = 0; i < ASize; ++i) h = (h ^ static_cast<unsigned char>(AText[i])) * 16777619U;
  return h;
}

}  // namespace

QString FileText(const char* AUtf8) {
  if (!AUtf8 || !*AUtf8) return QString::fromUtf8(AUtf8 ? AUtf8 : "");
  const std::size_t size = std::strlen(AUtf8);
  if (size > static_cast<std::size_t>(kSharedFileText)) return QString::fromUtf8(AUtf8, static_cast<qsizetype>(size));
  thread_local std::array<TSharedText, kSharedSlots> table;
  TSharedText& slot = table[TextHash(AUtf8, size) % kSharedSlots];
  if (slot.size != size || std::memcmp(slot.bytes, AUtf8, size) != 0) {
    slot.text = QString::fromUtf8(AUtf8, static_cast<qsizetype>(size));
    slot.size = static_cast<std::uint8_t>(size);
    std::memcpy(slot.bytes, AUtf8, size);
  }
  return slot.text;
}

}  // namespace morv::dataxml
