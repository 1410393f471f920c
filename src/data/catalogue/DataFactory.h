#pragma once
// The class factory and the value loader.
//
// Nodes of a document are created by name: the factory maps an element name
// (optionally followed by a matrix name) to the data class registered for
// it; the value loader then gives a new node the children and values its
// matrix entry describes, with their defaults, units and save flags.
//
// Every library registers its own data classes from its register function;
// the data library registers "Value" (registerDataFactoryClasses()).

#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "data/node/BaseData.h"

namespace morv {

class TMatrixItem;
class TMatrixItems;
struct TEntrySlot;
struct TFactoryAnswer;
class TValueData;

// A registered data class: how to make a node of it, with its
// parameterless constructor and, where the class has one, with the
// constructor that takes a parent and a node name. Plain functions: a load
// makes tens of thousands of nodes through them.
struct TDataClass {
  QString ClassName;
  TBaseData* (*Create)() = nullptr;
  TBaseData* (*CreateWith)(TBaseData* AParent, const QString& ANodeName) = nullptr;

  template <class T>
  static TDataClass Of() {
    static_assert(std::is_base_of_v<TBaseData, T>, "a data class derives from TBaseData");
    TDataClass c;
    c.ClassName = QString::fromLatin1(typeid(T).name());
    c.Create = [] { return static_cast<TBaseData*>(new T()); };
    if constexpr (std::is_constructible_v<T, TBaseData*, const QString&>)
      c.CreateWith = [](TBaseData* p, const QString& n) { return static_cast<TBaseData*>(new T(p, n)); };
    return c;
  }
};

class TMorvDataFactory {
 public:
  // Key ADataName + AMatrixName (no separator). A key registered twice
  // raises EDuplicateKey.
  void Register(const QString& ADataName, const QString& AMatrixName, TDataClass AClass);
  // Key ADataName.
  void Register(const QString& ADataName, TDataClass AClass);
  template <class T>
  void Register(const QString& ADataName, const QString& AMatrixName) {
    Register(ADataName, AMatrixName, TDataClass::Of<T>());
  }
  template <class T>
  void Register(const QString& ADataName) {
    Register(ADataName, TDataClass::Of<T>());
  }

  // The class under AName + AMatrixName, else under AName; false when
  // neither is registered.
  bool GetClass(const QString& AName, const QString& AMatrixName, const TDataClass*& AClass) const;
  bool isRegistered(const QString& AKey) const { return FDataClassList.contains(AKey); }

  // Creates a document part by name with its matrix: "WPSFileData" and
  // "WPSData" with the matrix of the same name, "Lage" with "WPSLage",
  // "WPQRFile" with "WPQR2File", "WPQRData" with "WPQR2Data", any other
  // name without a matrix. None when no class is registered.
  std::unique_ptr<TBaseData> CreateDataB(const QString& AName, bool isList);

  // Creates a node by name with the root entry of the matrix AMatrixName
  // (MatrixList(), then BaseMatrixList(); none when absent).
  std::unique_ptr<TBaseData> CreateDataMI(const QString& AName, const QString& AMatrixName, bool isList);
  // Creates a node by name with a matrix entry; none when no class is
  // registered for AName (also for a list: a list is made only when its
  // element name is registered).
  // - A list is named AName, with "List" appended unless it ends with it;
  //   its class is the one registered for the list name, else TItemList;
  //   its matrix entry is AMatrixItem itself.
  // - A single node is named AName; its matrix entry is the work entry of
  //   AMatrixItem (for a level other than "L", the root of the matrix the
  //   entry names).
  // Then the node's after-factory-create step runs (an item creates its
  // values there).
  std::unique_ptr<TBaseData> CreateDataMI(const QString& AName, TMatrixItem* AMatrixItem, bool isList);
  // The same; the new node is appended to AParent's children, which own it
  // from then on (none for AParent: the caller must take the node).
  TBaseData* CreateDataMI(const QString& AName, const QString& AMatrixName, TBaseData* AParent, bool isList);
  TBaseData* CreateDataMI(const QString& AName, TMatrixItem* AMatrixItem, TBaseData* AParent, bool isList);

  // A value of the class registered as "Value", made with its parent and
  // node name (the parent owns it; without a parent the caller does). None
  // when no "Value" class is registered.
  TValueData* CreateValue(const QString& AName, TBaseData* AParentData);

  // Forgets every registration (for tests).
  void Clear();

 private:
  // The node of a registered answer, before its after-factory-create step.
  static TBaseData* MakeOf(const TFactoryAnswer& AAnswer, TMatrixItem* AMatrixItem);
  TBaseData* Make(const QString& AName, TMatrixItem* AMatrixItem, bool isList) const;
  // What Make looks up for a node of AName with AMatrixItem; false when no
  // class is registered. Kept on the entry: a register makes thousands of
  // nodes from a few entries.
  bool Answer(const QString& AName, TMatrixItem* AMatrixItem, bool isList, TFactoryAnswer& AAnswer) const;
  // The answer kept on AMatrixItem's entry for AName, found or made now
  // (also when no class is registered: TFactoryAnswer::registered).
  const TFactoryAnswer* KeptAnswer(const QString& AName, TMatrixItem& AMatrixItem, bool isList) const;

  QHash<QString, TDataClass> FDataClassList;
};

namespace detail {
// The factory itself (constant-initialised in DataFactory.cpp): every node
// made asks it, inline.
extern constinit TMorvDataFactory g_factory;
}  // namespace detail

// The one program-wide factory.
inline TMorvDataFactory& DataFactory() { return detail::g_factory; }

// Registers the data classes of this library ("Value" as TValueData) and
// installs the factory and the value
// loader as the services of the lists and items. Start-up calls it before
// the register functions of the domain libraries.
void registerDataFactoryClasses();

// ------------------------------------------------------------ value loader

// Populates nodes from their matrix entries: for each entry a child node or
// value is found by name or made, and completed with the entry's settings.
// A fresh instance serves one run.
class TDataCreater {
 public:
  // A value class that a domain provides for one child name under a parent
  // of one XML name (a filler metal "SZW" under a pass "Lage", for
  // instance): made with the parent and the node name.
  using TValueClass = std::function<TValueData*(TBaseData* AParent, const QString& ANodeName)>;
  static void RegisterValueClass(const QString& AParentXMLName, const QString& ANodeName, TValueClass AClass);
  // A class of node whose values come from the top entries of a fixed
  // matrix (PQR records, PQR scopes, cost calculations): AIsClass tells
  // whether a node is of that class.
  using TClassTest = std::function<bool(const TBaseData* AData)>;
  static void RegisterValueMatrix(TClassTest AIsClass, const QString& AMatrixName);
  // Forgets both kinds of registration (for tests).
  static void ClearRegistrations();
  // Whether a new node leaves its plain catalogue values to first use
  // (data/catalogue/EntryCache.h, TLazyEntrySlots), which it does unless
  // switched off (to compare with a node that makes them all at once).
  static void SetValuesOnFirstUse(bool AOn);
  static bool ValuesOnFirstUse();

  static void Execute(TBaseData* AData, const TMatrixItems& AMatrixItems);
  void CreateDataValues(TBaseData* AData, const TMatrixItems& AList);
  // Builds or completes the node of the entry of ASlot (its parent's
  // template, data/catalogue/EntryCache.h) under AParentData:
  // - levels "P", "ScopeT" and "A" are recorded in the parent's other-data
  //   list (data name, level, linked name) instead;
  // - no node for "DataIn" = "1", an empty data name or level "C";
  // - a value takes the entry's units, value type ("DataType"), attribute
  //   form ("XMLInfo" with A), save flag ("XMLInfo" with N) and link
  //   ("Linked"); a new value also its "Default" (set without telling the
  //   parent), an existing one keeps its text;
  // - a list is not saved with "XMLInfo" N; any other compound node that is
  //   no item is populated from the entry's children (items populate
  //   themselves when they are made).
  void CreateFromSlot(TBaseData* AParentData, const TEntrySlot& ASlot);
  // The child of ASlot, made now for a node that has none of its name (a
  // value left to first use); none when the slot makes no node. A value of
  // a field with a default stores it silently: the node that made it
  // says whether it counts as changed (TBaseData::MakePendingSlot).
  TBaseData* MakeSlotChild(TBaseData* AParentData, const TEntrySlot& ASlot);

 private:
  bool FDefaultSilently = false;  // the next value made stores its default silently
  // AParentWasEmpty: AParentData had no child before its template was
  // applied, so a slot whose name is unique in it finds no node to complete.
  // Answers the node completed or made.
  TBaseData* CreateFromSlot(TBaseData* AParentData, const TEntrySlot& ASlot, bool AParentWasEmpty);
  // The new node of a slot (a list entry's existing list is found again
  // unless AIsNew says there is none).
  TBaseData* MakeData(TBaseData* AParentData, const TEntrySlot& ASlot, bool AIsNew = false);
  // Fills AData from the slot template of AOwner, its fields' entry: a
  // node without children gets its plain values left to first use.
  void Fill(TBaseData* AData, TMatrixItem& AOwner);
  friend void CreateValues(TBaseData* AData);
};

// Populates AData from its matrix: the fixed matrix of its class where one
// is registered; else the children of its own matrix entry; else the
// matrix its class declares (or that its XML name maps to), which becomes
// its matrix entry; else the matrix named by its XML name. Nothing when none
// exists. Populating twice adds nothing: existing children are completed.
void CreateValues(TBaseData* AData);

// The list name of an element name: AName, with "List" appended unless it
// ends with it.
QString ListNameOf(const QString& AName);

}  // namespace morv
