#pragma once
// The field catalogue ("matrix"): the data dictionary that gives every node
// of a document its name, structure, units, captions, defaults and rules.
//
// A matrix is a tree of entries (TMatrixItem); each entry is a dictionary of
// named text properties and an ordered list of child entries. Data nodes
// hold non-owning pointers to their entries; entries live from start-up to
// program end in the two matrix lists.

#include <QHash>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "data/node/DataTypes.h"
#include "data/catalogue/UnitData.h"
#include "framework/WorldNorm.h"

namespace morv {

class TBaseData;
class TMatrix;
class TMatrixItem;
struct TEntryCache;

// Frees the save names and slot template of an entry (data/catalogue/EntryCache.cpp).
struct TEntryCacheDeleter {
  void operator()(TEntryCache* ACache) const;
};

// Property name -> property text; names compare exactly (case-sensitive).
using TMatrixValues = QHash<QString, QString>;

// The units that can be chosen for an entry in one unit system.
class TLookUpUnits {
 public:
  int Count() const { return static_cast<int>(FUnits.size()); }
  const TOneUnitData& Items(int i) const { return FUnits.at(static_cast<size_t>(i)); }
  TOneUnitData& Add(TOneUnitData u) { return FUnits.emplace_back(std::move(u)); }
  void Clear() { FUnits.clear(); }
  auto begin() const { return FUnits.begin(); }
  auto end() const { return FUnits.end(); }

 private:
  std::vector<TOneUnitData> FUnits;
};

// The column layout of an entry, read from its property "Column": pairs of
// key "=" value separated by ";".
class TMatrixColumnInfo {
 public:
  explicit TMatrixColumnInfo(TMatrixItem* AMatrixItem) : FMatrixItem(AMatrixItem) {}
  TMatrixItem* MatrixItem() const { return FMatrixItem; }

  // The value of the first pair whose key equals Name exactly.
  bool GetParam(const QString& Name, QString& Value) const;
  // Key "A": "Center" centres, anything else (or none) is left-aligned.
  Qt::Alignment GetAlignment() const;
  // Key "HA", as GetAlignment.
  Qt::Alignment GetHeaderAlignment() const;
  // Key "W": 100 when absent, 0 for "auto", else the integer; a text that is
  // no integer raises EConvertError.
  int GetWidth() const;
  // Key "W" present and "auto".
  bool GetAutoWidth() const;

 private:
  TMatrixItem* FMatrixItem;
};

// The ordered, owning list of the child entries of one entry.
class TMatrixItems {
 public:
  TMatrixItems(TMatrix* AOwner, TMatrixItem* AParentItem) : FOwner(AOwner), FParentItem(AParentItem) {}
  TMatrixItems(const TMatrixItems&) = delete;
  TMatrixItems& operator=(const TMatrixItems&) = delete;

  TMatrix* Owner() const { return FOwner; }
  TMatrixItem* ParentItem() const { return FParentItem; }

  int Count() const { return static_cast<int>(FOwnedItems.size()); }
  bool isEmpty() const { return FOwnedItems.empty(); }
  // The entry at Index; raises std::out_of_range outside the list.
  TMatrixItem* Items(int Index) const { return FOwnedItems.at(static_cast<size_t>(Index)).get(); }
  TMatrixItem* operator[](int Index) const { return Items(Index); }
  // Appends a new empty entry of this list's matrix and parent entry.
  TMatrixItem* AddNew();
  void Clear();

  // The first entry whose "DataName" equals ADataName and whose "DataKind"
  // equals ADataKind (both exactly; an empty kind matches entries without one).
  TMatrixItem* byDataName(const QString& ADataName, const QString& ADataKind = QString()) const;
  // Walks a "/"-separated path of data names, each step with the same kind.
  TMatrixItem* ItemD(const QString& ADataNamePath, const QString& ADataKind = QString()) const;
  // Depth-first search for the entry whose integer "ID" equals ID.
  TMatrixItem* GetNodebyID(int ID) const;
  // The first entry whose "DataName" equals ADataName, else a new empty
  // entry appended to the list (the caller sets its properties).
  TMatrixItem* GetOrCreateItem(const QString& ADataName);

  class const_iterator {
   public:
    using inner = std::vector<std::unique_ptr<TMatrixItem>>::const_iterator;
    explicit const_iterator(inner i) : FInner(i) {}
    TMatrixItem* operator*() const { return FInner->get(); }
    const_iterator& operator++() {
      ++FInner;
      return *this;
    }
    bool operator==(const const_iterator& o) const = default;

   private:
    inner FInner;
  };
  const_iterator begin() const { return const_iterator(FOwnedItems.begin()); }
  const_iterator end() const { return const_iterator(FOwnedItems.end()); }

 private:
  TMatrix* FOwner;
  TMatrixItem* FParentItem;
  std::vector<std::unique_ptr<TMatrixItem>> FOwnedItems;
};

// One entry of the dictionary.
class TMatrixItem : public TObject {
 public:
  // Looks up translated captions: (section, identifier) -> text in the
  // current language. The translator installs it; without one entries have
  // no language text.
  using TTranslator = std::function<QString(const QString& ASection, const QString& AIdent)>;

  explicit TMatrixItem(TMatrix* AOwner, TMatrixItem* AParentItem = nullptr);
  ~TMatrixItem() override;
  TMatrixItem(const TMatrixItem&) = delete;
  TMatrixItem& operator=(const TMatrixItem&) = delete;

  // --- properties (absent properties read as the empty text)
  QString S(const QString& Name) const { return FValues.value(Name); }
  // The property text without copying; the shared empty text when absent.
  const QString& SRef(const QString& Name) const;
  void SetS(const QString& AName, const QString& AValue);
  bool HasS(const QString& Name) const { return FValues.contains(Name); }
  // The property as an integer; 0 when absent or not a number.
  int I(const QString& Name) const;
  // The character occurs in the property text.
  bool InS(const QString& Name, QChar C) const { return SRef(Name).contains(C); }
  const TMatrixValues& Values() const { return FValues; }

  // --- structure
  TMatrix* Owner() const { return FOwner; }
  TMatrixItem* ParentItem() const { return FParentItem; }
  TMatrixItems& Items() { return FItems; }
  const TMatrixItems& Items() const { return FItems; }
  bool isRoot() const { return FisRoot; }
  void SetIsRoot(bool v) { FisRoot = v; }
  TMatrixColumnInfo& ColumnInfo() { return FColumnInfo; }
  const TMatrixColumnInfo& ColumnInfo() const { return FColumnInfo; }
  // The entry's path of matrix names from the top of its matrix, filled by
  // the loader.
  QString FullDataName;

  // --- names
  QString GetDataName() const { return S(QStringLiteral("DataName")); }
  // "MatrixName", else "DataName".
  QString GetMatrixName() const;
  // The matrix names from the top entry down to this one joined by "/".
  QString GetMatrixPath() const;
  // Compares APart from its last element backwards with this entry's and
  // its ancestors' matrix names; "*" matches any name.
  bool hasPath(const QStringList& APart) const;
  // "PrintField", or "DataName" when that is empty or "-".
  QString GetPrintField() const;
  // "ColWidth" as an integer, 150 when absent or not a number.
  int GetColWidth() const;
  void SetColWidth(int Value) { SetS(QStringLiteral("ColWidth"), QString::number(Value)); }
  // True when "EN-Tree" begins with "{"; AValueName is then the text with
  // its braces trimmed from both ends.
  bool isLookUpValue(QString& AValueName) const;

  // --- units
  // The property Prefix + "Unit" cut before its first "|" ("X": stored unit).
  QString UnitValue(const QString& Prefix) const;
  // Fills the entry's unit list of the system from "EUnit" (SI) or "IUnit"
  // (US) and copies the first unit into AUnit. (An entry of several units
  // has "Lookup" "xlParamUnit": SetS sets it with the units.)
  void SetUnit(TWorldUnitSystem AWorldUnitSystem, TOneUnitData& AUnit);
  // The same from ASource, the entry's "EUnit" or "IUnit" text as the
  // caller read it.
  void SetUnitFrom(TWorldUnitSystem AWorldUnitSystem, const QString& ASource, TOneUnitData& AUnit);
  // Copies every unit of the system's list whose U equals sUnit into AUnit's
  // record of that system; the last match wins.
  void SetFromLookUpUnits(TWorldUnitSystem AWorldUnitSystem, const QString& sUnit, TUnitData& AUnit) const;
  // The US list for US, the SI list otherwise.
  const TLookUpUnits& LookUpUnits(TWorldUnitSystem AWorldUnitSystem) const;
  // The unit texts of that list joined by ";".
  QString LookUpUnitListString(TWorldUnitSystem AWorldUnitSystem) const;

  // --- texts
  // Sets "EN-Tree" and the look-up code that replaces the caption look-up,
  // then raises OnChanged.
  void SetText(const QString& ANewText, const QString& ALookupCode);
  const QString& TextLookupCode() const { return FTextLookupCode; }
  void SetOnChanged(TNotifyEvent e) { FOnChanged = std::move(e); }
  // The entry's language text (see InitLang).
  const QString& Text() const { return FText; }
  // Text := translation of section "Matrix", identifier "Lang" ("N21" reads
  // as "N21a"), then the same for every child, depth first.
  void InitLang();
  // The hook MatrixTranslator (data/Hooks.h).
  static const TTranslator& Translator();

  // --- rules
  // True when every bit of Value is set in the integer property
  // "V" + Weldproc.
  bool Enable(int Weldproc, int Value) const;
  // The rule operations (data/MatrixRules.cpp):
  // the property AName by the older rule form, for the node AParentData;
  QString GetWert(const TBaseData* AParentData, const QString& AName) const;
  // whether the entry is enabled for the field AData (may be none) of the
  // node AParentData;
  bool Enabled(const TBaseData* AParentData, const TBaseData* AData) const;
  // whether the value named ADepends near AParentData has only bits of the
  // mask AValue;
  bool EnabledFromDepends(const TBaseData* AParentData, const QString& ADepends, const QString& AValue) const;
  // the property AParam as condition rows for a world norm, without a node;
  QString GetMxParam(const QString& AWorldNorm, const QString& AParam) const;
  // "Lookup", for a value as condition rows for it.
  QString DataLookupCode(const TBaseData* Data) const;
  // The save names and slot template of the entry (data/catalogue/EntryCache.h).
  mutable std::unique_ptr<TEntryCache, TEntryCacheDeleter> EntryCacheSlot;
  // The catalogue epoch: counts the changes of every entry of every
  // catalogue (a property set to a new text, entries added or removed; not
  // the look-up mark of SetUnit) and of what the caches of entries answer
  // besides (the class factory's and the value loader's registrations, the
  // first-use switch); caches made from entries compare it with the count
  // they were made at.
  static std::uint64_t ChangeCount();
  static void NoteChange();

  // Calls Callback with this entry, then every child in order (pre-order).
  void Iterate(const std::function<void(TMatrixItem*)>& Callback);

 private:
  TMatrix* FOwner;
  TMatrixValues FValues;
  TMatrixItems FItems;
  QString FText;
  TMatrixItem* FParentItem;
  TLookUpUnits FLookupUnits_SI;
  TLookUpUnits FLookupUnits_US;
  QString FTextLookupCode;
  TNotifyEvent FOnChanged;
  bool FisRoot = false;
  TMatrixColumnInfo FColumnInfo;
};

// Walks every entry below a matrix root, depth first, pre-order: each entry
// before its children, siblings in list order.
class TMatrixEnumerator {
 public:
  explicit TMatrixEnumerator(const TMatrixItem* ARoot);
  bool MoveNext();
  TMatrixItem* GetCurrent() const { return FCurrent; }

  // Range-for support.
  class iterator {
   public:
    explicit iterator(TMatrixEnumerator* e) : FEnumerator(e) {}
    TMatrixItem* operator*() const { return FEnumerator->GetCurrent(); }
    iterator& operator++() {
      if (!FEnumerator->MoveNext()) FEnumerator = nullptr;
      return *this;
    }
    bool operator==(const iterator& o) const { return FEnumerator == o.FEnumerator; }

   private:
    TMatrixEnumerator* FEnumerator;
  };
  iterator begin() { return MoveNext() ? iterator(this) : iterator(nullptr); }
  iterator end() { return iterator(nullptr); }

 private:
  struct Pos {
    const TMatrixItems* list;
    int index;
  };
  std::vector<Pos> FPosStack;
  TMatrixItem* FCurrent = nullptr;
  bool FStarted = false;
};

// A named matrix with its root entry. The root has the properties
// "DataName" and "MatrixName" set to the matrix name.
class TMatrix {
 public:
  explicit TMatrix(const QString& AResName);
  TMatrix(const TMatrix&) = delete;
  TMatrix& operator=(const TMatrix&) = delete;

  const QString& ResName() const { return FResName; }
  TMatrixItem* Root() const { return FRoot.get(); }
  void InitLang();
  TMatrixEnumerator GetEnumerator() const { return TMatrixEnumerator(FRoot.get()); }

 private:
  QString FResName;
  std::unique_ptr<TMatrixItem> FRoot;
};

// Matrices in the order they were added, found by name.
class TMatrixList {
 public:
  TMatrixList() = default;
  TMatrixList(const TMatrixList&) = delete;
  TMatrixList& operator=(const TMatrixList&) = delete;

  // Files AMatrix under AMatrixName; a name already present raises
  // EDuplicateKey and the matrix is dropped.
  TMatrix* Add(const QString& AMatrixName, std::unique_ptr<TMatrix> AMatrix);
  // The matrix of that name, none when absent.
  TMatrix* GetMatrix(const QString& AResName) const { return FDicList.value(AResName); }
  int Count() const { return static_cast<int>(FSimpleList.size()); }
  TMatrix* Items(int Index) const { return FSimpleList.at(static_cast<size_t>(Index)).get(); }
  void InitLang();
  void Clear();

 private:
  std::vector<std::unique_ptr<TMatrix>> FSimpleList;
  QHash<QString, TMatrix*> FDicList;
};

// Print-field name -> the entry that declares it (not owning). The first
// entry that declares a print field keeps it.
class TPrintFieldList {
 public:
  // Files AItem under AName unless the name is taken; true when filed.
  bool AddField(const QString& AName, TMatrixItem* AItem);
  TMatrixItem* Find(const QString& AName) const { return FFieldIndex.value(AName); }
  bool Contains(const QString& AName) const { return FFieldIndex.contains(AName); }
  int Count() const { return static_cast<int>(FFieldIndex.size()); }
  void Clear() { FFieldIndex.clear(); }

 private:
  QHash<QString, TMatrixItem*> FFieldIndex;
};

// The program's matrices: the document matrices, those of the base
// resource (among them "Values"), and the print-field index over both.
TMatrixList& MatrixList();
TMatrixList& BaseMatrixList();
TPrintFieldList& PrintFieldList();

// The node's own matrix entry; none for none.
TMatrixItem* GetRealMaItem(const TBaseData* AData);
// The entry that describes the node's contents (TMatrixUtils::GetWorkMaItemA
// of its own entry); none for none.
TMatrixItem* GetWorkMaItem(const TBaseData* AData);

}  // namespace morv
