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
  bool made = false;  // text holds the bytes as a string
  char bytes[kSharedFileText] = {};
  QString text;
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
  ASlot.text = QString();
  ASlot.made = false;
  ASlot.size = static_cast<std::uint8_t>(ASize);
  std::memcpy(ASlot.bytes, AUtf8, ASize);
}

const QString& Made(TSharedText& ASlot) {
  if (!ASlot.made) {
    ASlot.text = QString::fromUtf8(ASlot.bytes, ASlot.size);
    ASlot.made = true;
  }
  return ASlot.text;
}

}  // namespace

QString FileText(const char* AUtf8) {
  if (!AUtf8 || !*AUtf8) return QString::fromUtf8(AUtf8 ? AUtf8 : "");
  const std::size_t size = std::strlen(AUtf8);
  if (size > static_cast<std::size_t>(kSharedFileText)) return QString::fromUtf8(AUtf8, static_cast<qsizetype>(size));
  TSharedText& slot = SlotOf(AUtf8, size);
  if (!Holds(slot, AUtf8, size)) Record(slot, AUtf8, size);
  return Made(slot);
}

bool SharedFileText(const char* AUtf8, std::size_t ASize, QString& AText) {
  if (ASize == 0 || ASize > static_cast<std::size_t>(kSharedFileText)) return false;
  TSharedText& slot = SlotOf(AUtf8, ASize);
  if (!Holds(slot, AUtf8, ASize)) {
    Record(slot, AUtf8, ASize);
    return false;
  }
  AText = Made(slot);
  return true;
}

}  // namespace morv::dataxml
