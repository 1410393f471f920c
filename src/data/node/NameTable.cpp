#include "data/node/NameTable.h"

#include <QHashFunctions>
#include <cstdint>
#include <unordered_set>

namespace morv {

namespace {
struct QStringHasher {
  size_t operator()(const QString& s) const noexcept { return qHash(s); }
};
using TTable = std::unordered_set<QString, QStringHasher>;

// Node-based set: entries never move, so the pointers handed out stay valid.
// It is never freed, so nodes destroyed during program exit still read
// their names.
TTable& Table() {
  static TTable* t = new TTable();
  return *t;
}
}  // namespace

namespace {
// Constant-initialised and never destroyed (nodes destroyed during program
// exit still read it): every node and list made asks for it, without the
// guard of a local static.
union TEmptyName {
  QString text;
  constexpr TEmptyName() : text() {}
  ~TEmptyName() {}
};
constinit const TEmptyName g_emptyName;
}  // namespace

const QString* TNameTable::Empty() { return &g_emptyName.text; }

namespace {
// Most names reach the table again and again as copies of one text (the
// data name of a catalogue entry, a name constant): those are answered by
// the address of their characters, without hashing them. An entry holds a
// reference to its text, so the characters at that address can't change or
// be freed while it is cached (a shared text is copied before it is
// written). Texts without a heap block of their own (literals, raw data)
// are not cached: their memory is not ours to pin.
struct TRecentName {
  QString text;
  const QString* interned = nullptr;
};
constexpr size_t kRecentNames = 4096;

TRecentName* RecentNames() {
  static TRecentName* r = new TRecentName[kRecentNames];
  return r;
}

size_t RecentSlot(const QChar* AData, qsizetype ASize) {
  const auto p = reinterpret_cast<std::uintptr_t>(AData);
  return ((p >> 4) ^ (p >> 12) ^ static_cast<std::uintptr_t>(ASize)) & (kRecentNames - 1);
}
}  // namespace

const QString* TNameTable::Intern(const QString& AText) {
  if (AText.isEmpty()) return Empty();
  const bool cacheable = const_cast<QString::DataPointer&>(AText.data_ptr()).d_ptr() != nullptr;
  TRecentName* slot = nullptr;
  if (cacheable) {
    slot = &RecentNames()[RecentSlot(AText.constData(), AText.size())];
    if (slot->interned && slot->text.constData() == AText.constData() && slot->text.size() == AText.size())
      return slot->interned;
  }
  TTable& t = Table();
  auto it = t.find(AText);
  // A tight copy: the caller's text may carry spare capacity.
  if (it == t.end()) it = t.insert(QString(AText.constData(), AText.size())).first;
  if (slot) {
    slot->text = AText;
    slot->interned = &*it;
  }
  return &*it;
}

const QString* TNameTable::Find(const QString& AText) {
  if (AText.isEmpty()) return Empty();
  if (const_cast<QString::DataPointer&>(AText.data_ptr()).d_ptr()) {
    const TRecentName& slot = RecentNames()[RecentSlot(AText.constData(), AText.size())];
    if (slot.interned && slot.text.constData() == AText.constData() && slot.text.size() == AText.size())
      return slot.interned;
  }
  const TTable& t = Table();
  const auto it = t.find(AText);
  return it == t.end() ? nullptr : &*it;
}

qsizetype TNameTable::Count() { return static_cast<qsizetype>(Table().size()); }

}  // namespace morv
