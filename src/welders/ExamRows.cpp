// The exam rows of a qualification (the default rows of a new list, the
// look-up by type) and the rows a load keeps as records and makes on first
// use, for the exam rows and the test centres (see ExamRows_p.h and
// TRecordItemList in WelderData.h).
#include "welders/ExamRows_p.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/EntryCache.h"
#include "data/catalogue/Matrix.h"
#include "data/io/DataXML.h"
#include "data/node/TextBox.h"
#include "data/node/ValueData.h"
#include "welders/WelderData.h"
#include "welders/WelderData_p.h"

namespace morv {
namespace welderdetail {

namespace {
bool WordIs(std::uintptr_t AWord, const TLazyChildSlots::TTextSlot* ASlot, const QString& AText) {
  // no word: the field's default, else empty
  if (!AWord) return ASlot && ASlot->defaultText ? *ASlot->defaultText == AText : AText.isEmpty();
  return WordTextIs(AWord, AText, static_cast<TValueTypeEnum>(ASlot ? ASlot->type : 0));
}
}  // namespace

TExamRowRecords::TExamRowRecords(const QString* AItemName, std::shared_ptr<const TRowLayout> ALayout,
                                 std::uint64_t AUnmade)
    : FItemName(AItemName),
      FLayout(std::move(ALayout)),
      FUnmade(AUnmade),
      FSlotsPerRow(FLayout->rowSlots->SlotCount()) {}

TExamRowRecords::~TExamRowRecords() {
  for (const std::uintptr_t word : FWords) TValueData::ReleaseTextWord(word);
}

TBaseData* TExamRowRecords::MakeSlot(TBaseData* AParent, int ASlot) const {
  auto* list = dynamic_cast<TRecordItemList*>(AParent);
  return list ? list->MakeRecordRow(*this, ASlot) : nullptr;
}

void TExamRowRecords::GrowWords() {
  // room for the rows the list read before held (the seven exam rows of a
  // qualification, its three test centres), then for twice the rows
  const std::size_t rows =
      FRows == 0 ? static_cast<std::size_t>(std::max(FLayout->rowsBefore, 1)) : 2 * static_cast<std::size_t>(FRows);
  FWords.resize(rows * static_cast<std::size_t>(FSlotsPerRow), 0);
}

inline std::uintptr_t* TExamRowRecords::RowWords() {
  const auto perRow = static_cast<std::size_t>(FSlotsPerRow);
  const std::size_t first = static_cast<std::size_t>(FRows) * perRow;
  if (first + perRow > FWords.size()) GrowWords();
  return FWords.data() + first;
}

bool TExamRowRecords::RefuseRow(std::uintptr_t* AWords) const {
  for (int i = 0; i < FSlotsPerRow; ++i) TValueData::ReleaseTextWord(std::exchange(AWords[i], 0));
  return false;
}

bool TExamRowRecords::AddRow(const pugi::xml_node& AElement) {
  // an attribute of the row's own element is read into a value
  if (AElement.first_attribute()) return false;
  std::uintptr_t* const words = RowWords();
  // a slot a new row leaves to first use, met once (a repeated element
  // is kept with the row, which needs the row made). Rows hold their
  // fields in slot order: the search starts after the last field found,
  // so that the next element is most often the first field tried.
  const TRowLayout& layout = *FLayout;
  const TRowField* const fields = layout.fields.data();
  const std::size_t count = layout.fields.size();
  std::size_t next = 0;
  std::uint64_t seen = 0;
  for (pugi::xml_node e = AElement.first_child(); e; e = e.next_sibling()) {
    // a child that is no element makes the row, told without asking its
    // type: a text, comment or type declaration has no name and is no
    // field; a processing instruction named as a field has no "Value"
    // (KeptTextWord refuses it)
    const char* element = e.name();
    std::size_t f = next;
    for (std::size_t tried = 0;; ++tried, ++f) {
      if (tried == count) return RefuseRow(words);
      if (f == count) f = 0;
      if (*fields[f].element == *element && std::strcmp(fields[f].element, element) == 0) break;
    }
    next = f + 1;
    const TRowField& field = fields[f];
    if (!field.kept || (seen & field.bit)) return RefuseRow(words);
    seen |= field.bit;
    std::uintptr_t& word = words[field.slot];
    // kept as a node keeps it; a short text beyond ASCII met for the first
    // time gets its own box, which the value made later holds as the value
    // the read made would; a text kept only by a value (longer) makes the row
    if (!TDataIOUtils::KeptTextWord(e, *field.textSlot, word, true)) return RefuseRow(words);
  }
  ++FRows;
  return true;
}

std::uintptr_t TExamRowRecords::TakeWord(int ARow, int ASlot) const {
  std::uintptr_t& word = FWords[static_cast<size_t>(ARow) * static_cast<size_t>(FSlotsPerRow) + static_cast<size_t>(ASlot)];
  return std::exchange(word, 0);
}

bool TExamRowRecords::AnyRowIs(const TBaseData& AList, const QString* AName, const QString& AText) const {
  const int slot = RowSlots().SlotOfName(AName);
  // a slot a new row makes at once: only the made row can answer
  if (slot < 0 || slot >= 64 || !(FUnmade & (std::uint64_t{1} << slot))) return true;
  const TLazyChildSlots::TTextSlot* textSlot = RowSlots().TextSlot(slot);
  if (!textSlot) return true;
  for (int row = 0; row < FRows; ++row)
    if (AList.isSlotUnmade(row) &&
        WordIs(FWords[static_cast<size_t>(row) * static_cast<size_t>(FSlotsPerRow) + static_cast<size_t>(slot)],
               textSlot, AText))
      return true;
  return false;
}

const TRowTemplate& RowTemplateOf(TMatrixItem* AListEntry) {
  // kept in the list entry's cache
  struct TKnown {
    bool known = false;
    TRowTemplate answer;
  };
  static const char kKey = 0;
  static const TRowTemplate none;
  if (!AListEntry) return none;
  if (const TKnown& known = EntryMemo<TKnown>(*AListEntry, &kKey); known.known) return known.answer;
  // a row made as the read makes one tells the template and the slots it
  // leaves to first use
  TRowTemplate answer;
  const std::unique_ptr<TBaseData> row(TListServices::CreateNode(AListEntry->GetDataName(), AListEntry));
  if (row && row->HasPendingChildren() && row->MaItem() && !row->HasPendingTexts()) {
    std::shared_ptr<const TLazyChildSlots> rowTemplate = EntryLazySlots(*row->MaItem());
    if (rowTemplate && rowTemplate.get() == row->PendingSlots() && rowTemplate->SlotCount() <= 64) {
      for (int i = 0; i < rowTemplate->SlotCount(); ++i)
        if (row->isSlotUnmade(i)) answer.unmade |= std::uint64_t{1} << i;
      auto layout = std::make_shared<TRowLayout>();
      for (int i = 0; i < rowTemplate->SlotCount(); ++i) {
        const TLazyChildSlots::TTextSlot* textSlot = rowTemplate->TextSlot(i);
        if (!(answer.unmade & (std::uint64_t{1} << i)) || !textSlot || !textSlot->element) continue;
        const auto type = static_cast<TValueTypeEnum>(textSlot->type);
        const bool kept =
            type != TValueTypeEnum::vtFloat && type != TValueTypeEnum::vtDate && type != TValueTypeEnum::vtMemo;
        layout->fields.push_back({textSlot->element, textSlot, i, std::uint64_t{1} << i, kept});
      }
      layout->rowSlots = std::move(rowTemplate);
      answer.layout = std::move(layout);
      answer.itemName = TNameTable::Intern(AListEntry->GetDataName());
    }
  }
  // asked again: making the row may have made the cache again
  TKnown& known = EntryMemo<TKnown>(*AListEntry, &kKey);
  known = {true, std::move(answer)};
  return known.answer;
}

}  // namespace welderdetail

// ------------------------------------------------------------ TWeldQualiExamList

using welderdetail::EnsureValue;

namespace {
struct TExamRow {
  const char* type;
  const char* passed;
};
constexpr TExamRow kDefaultExams[] = {
    {"Sichtprüfung", "ja"},  {"RT / UT", "-"},       {"MT / PT", "-"},
    {"Kerb-/Zugprüfung", "-"}, {"Bruchprüfung", "-"}, {"Biegeprüfung", "-"},
    {"Makroskop. Untersuchg.*", "-"},
};
}  // namespace

void TWeldQualiExamList::AfterCreate() {
  TItemList::AfterCreate();
  // a list made for a load gets its rows from the file, the defaults only
  // when the file has none (ReadFromXMLNode)
  if (Count() == 0 && !TListServices::MakingForRead()) AddDefaultRows();
}

void TWeldQualiExamList::AddDefaultRows() {
  TMatrixItem* ma = MaItem();
  const QString itemName = ma ? ma->GetDataName() : QStringLiteral("Exam");
  for (const TExamRow& row : kDefaultExams) {
    TBaseData* node = TListServices::CreateNode(itemName, ma);
    if (!node) return;
    LinkItem(node, Count());
    EnsureValue(node, QStringLiteral("TypeC"), TValueTypeEnum::vtString)->SetSilent(QString::fromUtf8(row.type));
    EnsureValue(node, QStringLiteral("Passed"), TValueTypeEnum::vtString)->SetSilent(QString::fromUtf8(row.passed));
    EnsureValue(node, QStringLiteral("Demanded"), TValueTypeEnum::vtString)->SetSilent(QStringLiteral("-"));
  }
}

void TWeldQualiExamList::ReadFromXMLNode(pugi::xml_node ParentNode, int idx) {
  // the stored rows replace the defaults a new list got
  while (Count() > 0) delete ItemData(0);
  ReadKeepingRecords(ParentNode, idx);
  // rows kept as records are rows too: the count would make them
  if (MadeChildren().Count() == 0 && !HasPendingChildren()) AddDefaultRows();
}

TWeldQualiExamType* TWeldQualiExamList::byType(const QString& AType) const {
  // ItemDataByValue("TypeC", AType) with the name found by its shared text:
  // every qualification a load reads asks for its old exam name
  static const QString* const typeC = TNameTable::Intern(QStringLiteral("TypeC"));
  const auto matches = [&](const TBaseData* AItem) {
    // the file's text of a row's type not made yet: compared without
    // making the value
    if (const std::optional<bool> kept = welderdetail::PendingTextIs(AItem, typeC, AType)) return *kept;
    const TValueData* v = AItem->SharedValueD(typeC);
    return v && v->GetS() == AType;
  };
  for (TBaseData* item : MadeChildren())
    if (matches(item)) return dynamic_cast<TWeldQualiExamType*>(item);
  if (!HasPendingChildren()) return nullptr;
  // rows kept as records are made only when one of them matches
  if (const welderdetail::TExamRowRecords* records = Records(); records && !records->AnyRowIs(*this, typeC, AType))
    return nullptr;
  for (TBaseData* item : ChildDatas())
    if (matches(item)) return dynamic_cast<TWeldQualiExamType*>(item);
  return nullptr;
}

// ------------------------------------------------------------ TRecordItemList

const welderdetail::TExamRowRecords* TRecordItemList::Records() const {
  // the records' class is final: its type is told without a cast's search
  const TLazyChildSlots* pending = HasPendingChildren() ? PendingSlots() : nullptr;
  return pending && typeid(*pending) == typeid(welderdetail::TExamRowRecords)
             ? static_cast<const welderdetail::TExamRowRecords*>(pending)
             : nullptr;
}

bool TRecordItemList::BeginRecords() {
  FReadRecords.reset();
  // only into an empty list, and only where rows wait with their values
  if (!TDataCreater::ValuesOnFirstUse() || MadeChildren().Count() > 0 || HasPendingChildren()) return false;
  TMatrixItem* ma = MaItem();
  const welderdetail::TRowTemplate& row = welderdetail::RowTemplateOf(ma);
  if (!row.layout) return false;
  // from the node pool, as the list's other parts
  FReadRecords = std::allocate_shared<welderdetail::TExamRowRecords>(TNodePartAllocator<welderdetail::TExamRowRecords>(),
                                                                    row.itemName, row.layout, row.unmade);
  return true;
}

bool TRecordItemList::ReadItemRecord(const pugi::xml_node& AElement, int AIndex) {
  if (!FRecordsOpen || !FReadRecords) return false;
  // rows in file order, none made in between
  if (AIndex == FReadRecords->Rows() && MadeChildren().Count() == 0 && FReadRecords->AddRow(AElement)) return true;
  // this row is made: the rows kept so far go first, so that the read's
  // count makes them before it
  FRecordsOpen = false;
  InstallRecords();
  return false;
}

void TRecordItemList::InstallRecords() {
  FRecordsOpen = false;
  std::shared_ptr<welderdetail::TExamRowRecords> records = std::move(FReadRecords);
  if (!records || records->Rows() == 0) return;
  records->EndRead();
  const int rows = records->Rows();
  // one bit per row; the node copies them (the room is kept for the next list)
  static auto& bits = *new std::vector<std::uint64_t>;
  bits.assign(static_cast<size_t>(rows + 63) / 64, ~std::uint64_t{0});
  if (rows % 64) bits.back() = (std::uint64_t{1} << (rows % 64)) - 1;
  SetPendingChildren(std::move(records), bits, rows);
}

TBaseData* TRecordItemList::MakeRecordRow(const welderdetail::TExamRowRecords& ARecords, int ARow) {
  TMatrixItem* ma = MaItem();
  // records are kept only for a list with a catalogue entry
  TBaseData* node = ma ? TListServices::CreateNode(ma->GetDataName(), ma) : nullptr;
  const TLazyChildSlots& rowSlots = ARecords.RowSlots();
  if (!node) {
    for (int s = 0; s < rowSlots.SlotCount(); ++s) TValueData::ReleaseTextWord(ARecords.TakeWord(ARow, s));
    return nullptr;
  }
  // after the rows made so far, linked as the read links an item, without
  // a count (which would make the other rows now) and without a notice:
  // the row was the list's since the read
  InsertChild(MadeChildren().Count(), node);
  node->SetParent(ParentData());
  node->SetParentList(this);
  const bool sameTemplate = node->PendingSlots() == &rowSlots;
  for (int s = 0; s < rowSlots.SlotCount(); ++s) {
    const std::uintptr_t word = ARecords.TakeWord(ARow, s);
    if (!word) continue;
    if (sameTemplate && node->isSlotUnmade(s)) {
      node->SetPendingText(s, word);
      continue;
    }
    // the catalogue changed since the read: the text goes into the value
    const TLazyChildSlots::TTextSlot* textSlot = rowSlots.TextSlot(s);
    const QString text =
        word == TValueData::kEmptyTextWord
            ? QString()
            : TValueData::TextOfWord(word, static_cast<TValueTypeEnum>(textSlot ? textSlot->type : 0));
    TValueData::ReleaseTextWord(word);
    if (TValueData* v = node->ValueD(*rowSlots.SlotName(s))) v->SetSilent(text);
  }
  if (!ARecords.modified) node->SetModified(false);
  return node;
}

void TRecordItemList::ReadKeepingRecords(pugi::xml_node ParentNode, int idx) {
  FRecordsOpen = BeginRecords();
  TItemList::ReadFromXMLNode(ParentNode, idx);
  InstallRecords();
}

void TRecordItemList::MakeItemsToWrite() {
  if (Records()) MakePendingChildren();
}

bool TRecordItemList::GetModified() const {
  if (TItemList::GetModified()) return true;
  const welderdetail::TExamRowRecords* records = Records();
  return records && records->modified;
}

void TRecordItemList::SetModified(bool Value) {
  if (!Value)
    if (const welderdetail::TExamRowRecords* records = Records()) records->modified = false;
  TItemList::SetModified(Value);
}

// ------------------------------------------------------------ TWeldQualiTestCenterList

void TWeldQualiTestCenterList::ReadFromXMLNode(pugi::xml_node ParentNode, int idx) {
  ReadKeepingRecords(ParentNode, idx);
}

bool TWeldQualiTestCenterList::RecordsHold(int ARows, const QString* AName) const {
  const welderdetail::TExamRowRecords* records = Records();
  if (!records || MadeChildren().Count() > 0 || records->Rows() < ARows) return false;
  const int slot = records->RowSlots().SlotOfName(AName);
  if (slot < 0) return false;
  for (int row = 0; row < ARows; ++row)
    if (!isSlotUnmade(row) || !records->HasWord(row, slot)) return false;
  return true;
}

}  // namespace morv
