#pragma once
// The built-in look-up lists: for every list its entries in display order, each with the stored
// code, the identifier of its text in the language table, the norms it is offered for and a few
// filter and tag columns. The global registry is LookupMan(); it is filled once at start-up.

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace pugi {
class xml_document;
}

namespace morv {

class TLookupEntry {
 public:
  TLookupEntry() = default;
  TLookupEntry(const QString& AFlag, const QString& AName, const QString& AValue, const QString& ATextID,
               const QString& AOption, const QString& AWorldNorm, const QString& AFilter1 = {},
               const QString& AFilter2 = {}, const QString& AFilter3 = {}, const QString& AFilter4 = {},
               const QString& AFilter5 = {});

  QString Flag;       // "H" hides the entry from the choice
  QString Name;       // the list the entry belongs to
  QString Value;      // the stored code; "&E" stands for the empty value
  QString Option;     // free tags; "obs" marks an obsolete entry
  QString TextID;     // text identifier (section "New") or condition rows beginning with "{"
  QString WorldNorm;  // norms the entry is offered for; empty: every norm
  QString Filter1;
  QString Filter2;
  QString Filter3;
  QString Filter4;
  QString Filter5;

  // Filter1 to Filter5 by number (1-based); empty for any other number.
  QString Filter(int ANumber) const;
};

// The entries of one list in display order; owns them.
class TLookupEntryList : public std::vector<std::unique_ptr<TLookupEntry>> {
 public:
  // The entry after AEntry, the first after the last; none when the list has fewer than two
  // entries or AEntry is not in it.
  TLookupEntry* Next(const TLookupEntry* AEntry) const;
};

class TLookupItem {
 public:
  explicit TLookupItem(const QString& AName = {}) : Name(AName) {}
  TLookupEntryList& LookupEntryList() { return FLookupEntryList; }
  const TLookupEntryList& LookupEntryList() const { return FLookupEntryList; }
  void AddEntry(std::unique_ptr<TLookupEntry> AEntry);
  // The first entry whose Value equals AValue exactly, or none.
  TLookupEntry* GetEntry(const QString& AValue) const;

  QString Name;

 private:
  TLookupEntryList FLookupEntryList;
};

class TLookupMan {
 public:
  TLookupMan() = default;
  ~TLookupMan();
  TLookupMan(const TLookupMan&) = delete;
  TLookupMan& operator=(const TLookupMan&) = delete;

  TLookupItem* GetItem(const QString& AName) const { return FLookupItemList.value(AName, nullptr); }
  // Files the list under AName; a name that exists already is an error (std::runtime_error).
  void AddItem(const QString& AName, std::unique_ptr<TLookupItem> AItem);
  void Clear();
  int Count() const { return static_cast<int>(FLookupItemList.size()); }
  // The list names in the order they were added.
  const QStringList& Names() const { return FNames; }

 private:
  QHash<QString, TLookupItem*> FLookupItemList;  // owned
  QStringList FNames;
};

// The program's look-up lists.
TLookupMan& LookupMan();

// A parsed look-up code: the list name before the first "-", then the options "M" (several
// values), "D" (texts only), "T" (a text typed beside the list's entries is kept as typed),
// "C" (a list that shows its codes takes nothing but its entries) and "F1" to "F5" followed by
// a filter value.
struct TMorvLookupRec {
  TMorvLookupRec() = default;
  explicit TMorvLookupRec(const QString& ACode) { SetFullCode(ACode); }

  bool MultiSelect = false;
  bool DontShowValues = false;
  bool TypedTextKept = false;
  bool ClosedList = false;
  QString LookupItemName;
  QString FilterName;
  QString FilterValue;
  QString FFullCode;

  void Clear();
  void SetFullCode(const QString& ACode);
  void Parse();
};

// Reads the look-up lists at start-up.
class TMorvLookupIO {
 public:
  // Empties LookupMan and reads the built-in resource "LOOKUP".
  void ReadLookupListsFromRess();
  // Reads the lists of a look-up document (any document element, one child per list).
  void ReadLookupListsFromDocument(const pugi::xml_document& ADoc);
  // Adds "xl_WeldMethods_LUV" and "xl_ExamA_LUV" from the process and test type tables.
  void ReadLookupListsFromDBData();
};

}  // namespace morv
