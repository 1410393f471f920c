#include "data/node/NameTable.h"

#include <QHashFunctions>
#include <unordered_set>

namespace morv {

namespace {
using TTable = std::unordered_set<QString>;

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

const QString* TNameTable::Intern(const QString& AText) {
  if (AText.isEmpty()) return Empty();
  TTable& t = Table();
  auto it = t.find(AText);
  // A tight copy: the caller's text may carry spare capacity.
  if (it == t.end()) it = t.insert(QString(AText.constData(), AText.size())).first;
  return &*it;
}

const QString* TNameTable::Find(const QString& AText) {
  if (AText.isEmpty()) return Empty();
  const TTable& t = Table();
  const auto it = t.find(AText);
  return it == t.end() ? nullptr : &*it;
}

qsizetype TNameTable::Count() { return static_cast<qsizetype>(Table().size()); }

}  // namespace morv
