// How a value keeps its text: as the bytes of the file it was read from
// until somebody reads it, as a text box shared with the values of the
// same text, or as one word held apart from any value for a node that has
// not made the value yet. A load stores a hundred thousand texts this way;
// every other change of the text goes through StoreText.

#include "data/node/ValueData.h"

#include <cstddef>
#include <cstring>
#include <typeinfo>

#include "data/io/FileTexts.h"
#include "data/node/NodePool_p.h"
#include "data/node/ValueData_p.h"

namespace morv {

// ------------------------------------------------------------ file bytes

namespace {

// A file's text kept as bytes: its length, then the bytes and a zero, in
// one piece of the node pool (texts longer than the pool serves stay
// strings).
struct TFileBytes {
  std::uint16_t size;
  char bytes[1];
  static std::size_t Footprint(std::size_t ASize) { return offsetof(TFileBytes, bytes) + ASize + 1; }
};
constexpr std::size_t kMaxFileBytes = nodepool::kMaxPooled - offsetof(TFileBytes, bytes) - 1;

TFileBytes* FileBytesOf(std::uintptr_t ABits) { return reinterpret_cast<TFileBytes*>(ABits & ~std::uintptr_t(1)); }

}  // namespace

bool TValueData::TakesTextUnheard() const {
  if (FUpdateCount > 0) return false;
  if (FVType != TValueTypeEnum::vtString && FVType != TValueTypeEnum::vtInteger && FVType != TValueTypeEnum::vtBool)
    return false;
  // a value of a class of its own may react to its text in its overrides
  if (typeid(*this) != typeid(TValueData)) return false;
  return !NoticeHasListeners(true);
}

bool TValueData::TakesFileText() const { return !FText && TakesTextUnheard(); }

bool TValueData::TakeSharedText(TTextBox* ABox) {
  if (!ABox || ABox->text.isEmpty() || !TakesFileText()) return false;
  FText = reinterpret_cast<std::uintptr_t>(ABox->Ref());
  // what SetValue does after storing, as TakeFileBytes
  SetModified(true);
  InternalChange();
  return true;
}

bool TValueData::ReplaceBySharedText(TTextBox* ABox) {
  if (!ABox || ABox->text.isEmpty() || !TakesTextUnheard()) return false;
  // what SetValue calls besides storing: the link it follows and the
  // handlers before and after
  if (const TValueExtra* vx = VX(); vx && (vx->Handlers() || !LinkedValueName().isEmpty())) return false;
  if (ABox->text == StoredText()) return true;  // SetValue changes nothing
  DropFileBytes();
  TTextBox::Release(TextBox());
  SetTextBox(ABox->Ref());
  SetModified(true);
  InternalChange();
  return true;
}

bool TValueData::TakeFileBytes(const char* AText, std::size_t ASize) {
  if (!TakesFileText()) return false;
  const std::uintptr_t word = FileTextWord(AText, ASize);
  if (!word) return false;
  FText = word;
  // what SetValue does after storing, for a value nobody listens to and
  // without handlers
  SetModified(true);
  InternalChange();
  return true;
}

std::uintptr_t TValueData::FileTextWord(const char* AText, std::size_t ASize) {
  if (ASize == 0 || ASize > kMaxFileBytes) return 0;
  // not ASCII: read as the string it is, so that the save writes what that
  // string writes
  unsigned char high = 0;
  for (std::size_t i = 0; i < ASize; ++i) high |= static_cast<unsigned char>(AText[i]);
  if (high & 0x80) return 0;
  auto* kept = static_cast<TFileBytes*>(nodepool::Allocate(TFileBytes::Footprint(ASize)));
  std::memcpy(kept->bytes, AText, ASize);
  kept->bytes[ASize] = 0;
  kept->size = static_cast<std::uint16_t>(ASize);
  return reinterpret_cast<std::uintptr_t>(kept) | kBytesTag;
}

void TValueData::ReleaseTextWord(std::uintptr_t AWord) noexcept {
  if (!AWord || AWord == kEmptyTextWord || AWord == kDefaultTextWord) return;
  if ((AWord & kTagMask) == kBytesTag) {
    TFileBytes* kept = FileBytesOf(AWord);
    nodepool::Free(kept, TFileBytes::Footprint(kept->size));
  } else {
    TTextBox::Release(reinterpret_cast<TTextBox*>(AWord));
  }
}

const char* TValueData::TextWordBytes(std::uintptr_t AWord, std::size_t& ASize) {
  if ((AWord & kTagMask) != kBytesTag) return nullptr;
  const TFileBytes* kept = FileBytesOf(AWord);
  ASize = kept->size;
  return kept->bytes;
}

QString TValueData::TextOfWord(std::uintptr_t AWord, TValueTypeEnum AType) {
  QString text;
  if (const QString* box = TextWordBox(AWord)) {
    text = *box;
  } else {
    std::size_t size = 0;
    const char* bytes = TextWordBytes(AWord, size);
    if (bytes) text = QString::fromLatin1(bytes, static_cast<qsizetype>(size));
  }
  // as the value's read turns the file's text into a memo's
  if (AType == TValueTypeEnum::vtMemo) text.replace(QStringLiteral(" #xD "), QStringLiteral("\r\n"));
  return text;
}

void TValueData::AdoptTextWord(std::uintptr_t AWord) {
  if (!AWord || AWord == kDefaultTextWord) return;
  if (AWord == kEmptyTextWord) {
    StoreText(QString());
    return;
  }
  // the word as it is where a value keeps its file text so
  if (TakesFileText()) {
    FText = AWord;
    return;
  }
  const QString text = TextOfWord(AWord, FVType);
  ReleaseTextWord(AWord);
  StoreText(text);
}

const char* TValueData::FileBytes(std::size_t& ASize) const { return TextWordBytes(FText, ASize); }

void TValueData::ExpandFileBytes() const {
  const TFileBytes* kept = FileBytesOf(FText);
  // a short text comes back as the box the other values of that text share
  TTextBox* shared = dataxml::FileTextBox(kept->bytes, kept->size);
  TTextBox* box = shared ? shared->Ref() : new TTextBox(QString::fromLatin1(kept->bytes, kept->size));
  const_cast<TValueData*>(this)->DropFileBytes();
  const_cast<TValueData*>(this)->SetTextBox(box);
}

void TValueData::DropFileBytes() {
  if (!HasFileBytes()) return;
  TFileBytes* kept = FileBytesOf(FText);
  nodepool::Free(kept, TFileBytes::Footprint(kept->size));
  FText = 0;
}

void TValueData::StoreText(const QString& AText) {
  DropFileBytes();
  TTextBox* box = TextBox();
  if (box && box->HeldAlone()) {
    box->text = AText;
    return;
  }
  // the new box first: AText may be the text of the box let go
  TTextBox* next = nullptr;
  if (!AText.isEmpty()) {
    TTextBox* shared = dataxml::SharedTextBox(AText);
    next = shared ? shared->Ref() : new TTextBox(AText);
  }
  // a shared box has other holders: letting go of it frees nothing
  TTextBox::Release(box);
  SetTextBox(next);
}

void TValueData::ReleaseText() noexcept {
  if (HasFileBytes()) DropFileBytes();
  else TTextBox::Release(TextBox());
  FText = 0;  // the extra part, if any, is the caller's to delete
}

}  // namespace morv
