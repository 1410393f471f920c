#pragma once
// The text of a value, kept apart from the value and shared by the values
// that hold the same text.
//
// A register holds a hundred thousand values, most of them with one of a
// few short texts ("0", "1", a process code, a date) and many with none. A
// value keeps one word for its text (TValueData): nothing for an empty
// text, the file's bytes, or one of these boxes. The box counts its
// holders; a value changes the text of a box only while it is the box's
// one holder, and takes a box of its own otherwise, as with any copy of a
// QString. A value lets go of a box it holds alone only when it dies, so a
// reference to its text (TValueData::StoredText) stays valid while it lives.

#include <QString>
#include <atomic>
#include <cstdint>

#include "data/node/BaseData.h"

namespace morv {

struct TTextBox : TNodePart {
  explicit TTextBox(QString AText) : text(std::move(AText)) {}
  TTextBox(const TTextBox&) = delete;
  TTextBox& operator=(const TTextBox&) = delete;

  // AHolders new holders (one by default; more at once for a keeper that
  // hands out references it took in advance).
  TTextBox* Ref(std::uint32_t AHolders = 1) {
    refs.fetch_add(AHolders, std::memory_order_relaxed);
    return this;
  }
  // AHolders holders let go; the last one frees the box.
  static void Release(TTextBox* ABox, std::uint32_t AHolders = 1) noexcept {
    if (ABox && ABox->refs.fetch_sub(AHolders, std::memory_order_acq_rel) == AHolders) delete ABox;
  }
  bool HeldAlone() const { return refs.load(std::memory_order_acquire) == 1; }

  QString text;
  std::atomic<std::uint32_t> refs{1};
};

}  // namespace morv
