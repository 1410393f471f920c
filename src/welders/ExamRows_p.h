#pragma once
// The exam rows a load keeps as records (TWeldQualiExamList): every
// qualification holds seven rows of three short texts, and a register of a
// few hundred welders reads ten thousand of them that nobody looks at until
// a qualification is opened or printed. Made at once, each row was a node
// with its catalogue template and its texts; kept, it is the words of its
// texts, and the list's items are left to first use with this record as
// their template: the node layer makes them when they are asked for, in
// their order.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "data/node/BaseData.h"

namespace morv {

class TRecordItemList;

namespace welderdetail {

// A field a row kept as a record may hold: a slot a new row leaves to
// first use, with the element its value reads and its text slot. A row's
// fields are listed once per catalogue entry, in slot order, so that a
// row's elements are found by their names without asking the template.
struct TRowField {
  const char* element = nullptr;
  const TLazyChildSlots::TTextSlot* textSlot = nullptr;
  int slot = 0;
  std::uint64_t bit = 0;  // the slot's bit
  // numbers with a fraction, dates and memos convert their texts: a row
  // holding one is made as the read makes it
  bool kept = false;
};

// A row's template with its fields, shared by the lists of one entry.
struct TRowLayout {
  std::shared_ptr<const TLazyChildSlots> rowSlots;
  std::vector<TRowField> fields;  // the fields of unmade slots with a text slot

  // The rows the list read last held: the room a list's words get at once
  // (the lists of one entry most often hold as many rows), zeroed.
  mutable int rowsBefore = 7;
};

// The rows of one list: per row one text word per slot of the row's
// catalogue template (zero for none), as the row's node would keep them
// (TBaseData::SetPendingText). As the list's template of items left to
// first use it has one slot per row, all of the item's name.
class TExamRowRecords final : public TLazyChildSlots {
 public:
  // ALayout holds the template a new row gets and the fields a record may
  // hold (RowTemplateOf), AUnmade the slots a new row leaves to first use
  // (one bit each, up to 64 slots).
  TExamRowRecords(const QString* AItemName, std::shared_ptr<const TRowLayout> ALayout, std::uint64_t AUnmade);
  ~TExamRowRecords() override;
  TExamRowRecords(const TExamRowRecords&) = delete;
  TExamRowRecords& operator=(const TExamRowRecords&) = delete;

  int SlotCount() const override { return FRows; }
  const QString* SlotName(int) const override { return FItemName; }
  // A look-up of the item's name finds the first row.
  int SlotOfName(const QString* AName) const override { return AName == FItemName && FRows > 0 ? 0 : -1; }
  TBaseData* MakeSlot(TBaseData* AParent, int ASlot) const override;
  int SlotOfElement(const char*) const override { return -1; }

  // Keeps the element of a row when it holds only plain texts of slots a
  // new row leaves to first use (each once, no attributes of its own);
  // false, with nothing kept, for any other element.
  bool AddRow(const pugi::xml_node& AElement);
  int Rows() const { return FRows; }
  const TLazyChildSlots& RowSlots() const { return *FLayout->rowSlots; }
  // Whether a row not made yet keeps a word for the slot (the file gave a
  // text, maybe an emptied one).
  bool HasWord(int ARow, int ASlot) const {
    return FWords[static_cast<std::size_t>(ARow) * static_cast<std::size_t>(FSlotsPerRow) + static_cast<std::size_t>(ASlot)] != 0;
  }
  // Hands over the word of a row's slot (zero for none).
  std::uintptr_t TakeWord(int ARow, int ASlot) const;
  // Whether a row of AList not made yet holds AText in the slot named
  // AName (a text of the name table) as a made row would answer it.
  bool AnyRowIs(const TBaseData& AList, const QString* AName, const QString& AText) const;

  // The rows not made yet count as changed until the list's flags are
  // cleared, as rows made by the read do.
  mutable bool modified = true;
  // The read of the rows ends: the next list of the entry makes room for
  // as many at once.
  void EndRead() const {
    if (FRows > 0) FLayout->rowsBefore = FRows;
  }

 private:
  // The words of the row being added, zero: the room for the rows past
  // FRows is made zeroed, once for the rows the entry's list read last
  // held, then doubled; a row refused gives its words back (RefuseRow).
  std::uintptr_t* RowWords();
  [[gnu::noinline]] void GrowWords();
  bool RefuseRow(std::uintptr_t* AWords) const;

  const QString* FItemName;
  std::shared_ptr<const TRowLayout> FLayout;
  std::uint64_t FUnmade;
  int FSlotsPerRow;
  int FRows = 0;
  // in the node pool, as the words a node keeps for its own values; the
  // words past FRows rows are zero
  mutable std::vector<std::uintptr_t, TNodePartAllocator<std::uintptr_t>> FWords;
};

// The template a new row of the list entry AListEntry gets and the slots
// it leaves to first use, found once per entry and catalogue state (a row
// is made and dropped for it); none when rows cannot be kept as records.
struct TRowTemplate {
  std::shared_ptr<const TRowLayout> layout;
  std::uint64_t unmade = 0;
  const QString* itemName = nullptr;  // the rows' name, in the name table
};
// The answer is kept until the next call.
const TRowTemplate& RowTemplateOf(TMatrixItem* AListEntry);

}  // namespace welderdetail
}  // namespace morv
