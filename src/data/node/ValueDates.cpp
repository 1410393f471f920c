// The dates of values: their reading and writing in the locale's format,
// and a file's date text kept as it was read while it differs from how the
// locale writes the date, so that a save writes the date as it was read.

#include "data/node/ValueData.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "data/node/ValueData_p.h"
#include "framework/DateUtils.h"
#include "framework/NumberUtils.h"

namespace morv {

TDateTime TValueData::GetDT() const { return valuedata::TextToDateTime(GetValue()); }

void TValueData::SetDT(TDateTime Value) {
  SetValue(Value == 0 ? QString() : DateTimeToStr(SerialToDateTime(Value)));
}

namespace {

// The text the default locale writes for a date, and whether that text reads
// back as the same date: a register reads thousands of dates, most of them
// the same few, and writing a date in the locale's format and reading it
// again cost more than the rest of the value's read. Kept (GUI thread) until
// the default locale changes (the formats follow the locale alone).
struct TShownDate {
  TDateTime date = -1;
  QString text;
  bool readsBack = false;
};

const TShownDate& ShownDate(TDateTime ADate) {
  constexpr std::size_t kSlots = 256;
  static std::uint64_t known = 0;
  static auto& table = *new std::array<TShownDate, kSlots>;
  if (const std::uint64_t now = DefaultLocaleGeneration(); now != known) {
    table.fill(TShownDate());
    known = now;
  }
  // by the day: the dates of a file lie close together, and days in a row
  // take slots in a row
  TShownDate& slot = table[static_cast<std::size_t>(static_cast<std::int64_t>(ADate)) % kSlots];
  if (slot.date != ADate) {
    slot.date = ADate;
    slot.text = DateTimeToStr(SerialToDateTime(ADate));
    slot.readsBack = valuedata::TextToDateTime(slot.text) == ADate;
  }
  return slot;
}

}  // namespace

void TValueData::SetFileDate(const QString& AFileText, TDateTime ADate) {
  if (ADate < 1) {
    // a "DT" that is no date: the text stays as the file holds it (a save
    // never removes what the load could not read)
    if (valuedata::TValueRare* rare = VX() ? VX()->rare.get() : nullptr) rare->fileDate.reset();
    SetValue(AFileText);
    return;
  }
  SetValue(AFileText);
  TValueData* linked = nullptr;
  // the common case: the file's text is the date as this locale writes it
  const TShownDate& shown = ShownDate(ADate);
  const bool asShown = StoredText() == shown.text;
  const bool readsBack = asShown && shown.readsBack;
  if (GetLinkedValue(linked) || asShown) {
    if (linked || !readsBack) {
      if (valuedata::TextToDateTime(GetValue()) != ADate) SetDT(ADate);
    }
    if (valuedata::TValueRare* rare = VX() ? VX()->rare.get() : nullptr) rare->fileDate.reset();
    return;
  }
  // otherwise the date is shown as this locale writes it, and saved as it was read
  SetDT(ADate);
  auto kept = std::make_unique<valuedata::TFileDate>();
  kept->fileText = AFileText;
  kept->shownText = StoredText();
  kept->date = ADate;
  VXc().RareC().fileDate = std::move(kept);
}

bool TValueData::isShownDate(const char* AText, std::size_t ASize, TDateTime ADate) {
  if (ADate < 1 || ASize == 0) return false;
  const TShownDate& shown = ShownDate(ADate);
  if (!shown.readsBack || shown.text.size() != static_cast<qsizetype>(ASize)) return false;
  for (std::size_t i = 0; i < ASize; ++i)
    if (static_cast<unsigned char>(AText[i]) >= 0x80 || shown.text.at(static_cast<qsizetype>(i)) != QLatin1Char(AText[i]))
      return false;
  return true;
}

bool TValueData::FileDate(QString& AFileText, TDateTime& ADate) const {
  const valuedata::TValueRare* rare = VX() ? VX()->Rare() : nullptr;
  const valuedata::TFileDate* kept = rare ? rare->fileDate.get() : nullptr;
  if (!kept || kept->shownText != StoredText()) return false;
  AFileText = kept->fileText;
  ADate = kept->date;
  return true;
}

TDateTime TValueData::GetDate() const { return std::trunc(GetDT()); }

void TValueData::SetDate(TDateTime Value) { SetDT(std::trunc(Value)); }

TDateTime TValueData::GetasDT() const { return valuedata::TextToDateTime(GetS()); }

QString TValueData::GetasDateS() const {
  const TDateTime dt = GetasDT();
  return dt >= 1 ? DateToStr(SerialToDateTime(dt).date()) : QString();
}

}  // namespace morv
