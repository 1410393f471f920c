#pragma once
// The table of shared file texts (data/io/FileTexts.h) as its users in
// data/io inline it: the read asks it for every short text of a file, and
// the call cost a fifth of the look-up. One table for all of them (the
// inline function's static is one object); files are read on the GUI thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "data/io/FileTexts.h"
#include "data/node/TextBox.h"
#include "framework/XMLUtils.h"

namespace morv::dataxml::filetexts {

// Two slots per bucket of the text's hash. A text met for the first time
// takes a slot whose text was met once only (no box made), so that the
// texts a register repeats keep their boxes while the texts met once (most
// of them) pass through; a bucket whose two texts both have boxes gives up
// the one used less lately. The table never holds more than its slots. A
// slot holds its box; the values that took it hold it too, so a box
// replaced here lives on in them.
//
// A text met once is remembered by its hash and size alone: a text of the
// same bucket, tag and size met later counts as met before and makes its
// box from its own bytes, which the slot keeps from then on. Should two
// texts share all of that (a 42-bit hash and the size), a text met once
// gets a box of its own text, which the value holds either way; a box is
// only ever handed out for bytes that are its text.
struct TSharedText {
  std::uint32_t tag = 0;  // the upper half of the text's hash
  std::uint8_t size = 0;  // 0: a free slot
  TTextBox* box = nullptr;  // made at the second meeting, with the bytes
  char bytes[kSharedFileText] = {};  // the text's bytes while it has a box

  TSharedText() = default;
  TSharedText(const TSharedText&) = delete;
  TSharedText& operator=(const TSharedText&) = delete;
  ~TSharedText() { TTextBox::Release(box); }
};

inline constexpr std::size_t kBuckets = 1024;
inline constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ULL;

// The bytes at P as one word, whatever their alignment.
using xmlname::At32;
using xmlname::At64;

// The text's bytes read a word at a time, never past its end: a load asks
// this of every short text of a file, and a hash byte by byte cost more
// than the look-up. The last word overlaps the one before it; texts under
// eight bytes are read as two halves or three bytes, which cover them.
[[gnu::always_inline]] inline std::uint64_t TextHash(const char* AText, std::size_t ASize) {
  std::uint64_t h = (ASize + 1) * kMix;
  if (ASize >= 8) {
    for (std::size_t i = 0; i + 8 < ASize; i += 8) h = (h ^ At64(AText + i)) * kMix;
    h = (h ^ At64(AText + ASize - 8)) * kMix;
  } else if (ASize >= 4) {
    h = (h ^ (At32(AText) | std::uint64_t{At32(AText + ASize - 4)} << 32)) * kMix;
  } else {
    const auto byte = [&](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(AText[i])}; };
    h = (h ^ (byte(0) | byte(ASize / 2) << 8 | byte(ASize - 1) << 16)) * kMix;
  }
  return h ^ (h >> 29);
}

struct TBucket {
  TSharedText ways[2];
  std::uint8_t next = 0;  // the slot not used last: given up when neither is preferred
};

using TTable = std::array<TBucket, kBuckets>;

// The table. Its first use makes it, which costs a
// test at every access: a caller that looks up many texts in a row asks
// for it once.
[[gnu::always_inline]] inline TTable& Table() {
  static TTable& table = *new TTable;
  return table;
}

[[gnu::always_inline]] inline TBucket& BucketOf(TTable& ATable, std::uint64_t AHash) {
  return ATable[static_cast<std::size_t>(AHash) % kBuckets];
}
[[gnu::always_inline]] inline TBucket& BucketOf(std::uint64_t AHash) { return BucketOf(Table(), AHash); }

inline std::uint32_t TagOf(std::uint64_t AHash) { return static_cast<std::uint32_t>(AHash >> 32); }

// The slot of the bucket that holds the text (with its box, or met once),
// now the last one used; none when neither does.
[[gnu::always_inline]] inline TSharedText* Find(TBucket& ABucket, std::uint32_t ATag, const char* AUtf8, std::size_t ASize) {
  for (std::uint8_t i = 0; i < 2; ++i) {
    TSharedText& slot = ABucket.ways[i];
    if (slot.tag == ATag && slot.size == ASize && (!slot.box || std::memcmp(slot.bytes, AUtf8, ASize) == 0)) {
      ABucket.next = static_cast<std::uint8_t>(i ^ 1U);
      return &slot;
    }
  }
  return nullptr;
}

// Remembers a text met now for the first time in the slot it may take.
// Inline: most texts of a load are met once.
[[gnu::always_inline]] inline TSharedText& Record(TBucket& ABucket, std::uint32_t ATag, std::size_t ASize) {
  const TSharedText& first = ABucket.ways[0];
  const TSharedText& second = ABucket.ways[1];
  std::uint8_t taken = ABucket.next;  // both met once, or both with boxes: the one used less lately
  if (first.size == 0 || (!first.box && second.box))
    taken = 0;
  else if (second.size == 0 || (!second.box && first.box))
    taken = 1;
  ABucket.next = static_cast<std::uint8_t>(taken ^ 1U);
  TSharedText& slot = ABucket.ways[taken];
  if (slot.box) {
    TTextBox::Release(slot.box);
    slot.box = nullptr;
  }
  slot.tag = ATag;
  slot.size = static_cast<std::uint8_t>(ASize);
  return slot;
}

// Makes the slot's box from AUtf8, the slot's text (data/io/FileTexts.cpp).
TTextBox* MakeBox(TSharedText& ASlot, const char* AUtf8);

// The slot's box; made from AUtf8 (the slot's text) when it has none.
[[gnu::always_inline]] inline TTextBox* Made(TSharedText& ASlot, const char* AUtf8) { return ASlot.box ? ASlot.box : MakeBox(ASlot, AUtf8); }

inline bool Shareable(std::size_t ASize) { return ASize > 0 && ASize <= static_cast<std::size_t>(kSharedFileText); }

// SharedFileText (data/io/FileTexts.h).
[[gnu::always_inline]] inline TTextBox* Shared(TTable& ATable, const char* AUtf8, std::size_t ASize) {
  if (!Shareable(ASize)) return nullptr;
  const std::uint64_t hash = TextHash(AUtf8, ASize);
  TBucket& bucket = BucketOf(ATable, hash);
  if (TSharedText* slot = Find(bucket, TagOf(hash), AUtf8, ASize)) return Made(*slot, AUtf8);
  Record(bucket, TagOf(hash), ASize);
  return nullptr;
}
[[gnu::always_inline]] inline TTextBox* Shared(const char* AUtf8, std::size_t ASize) { return Shared(Table(), AUtf8, ASize); }

}  // namespace morv::dataxml::filetexts
