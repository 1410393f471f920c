#include "data/io/FileTexts.h"
#include "data/io/FileTexts_p.h"

#include <QStringEncoder>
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
  // the text's UTF-8, as a file holds it: at most three bytes a character
  char utf8[3 * kSharedFileText];
  QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
  const auto size = static_cast<std::size_t>(encoder.appendToBuffer(utf8, AText) - utf8);
  // a lone surrogate has no UTF-8: such a text keeps a box of its own
  if (encoder.hasError() || size > static_cast<std::size_t>(kSharedFileText)) return nullptr;
  return FileTextBox(utf8, size);
}

}  // namespace morv::dataxml
