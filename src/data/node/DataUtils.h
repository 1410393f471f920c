#pragma once
// Navigation helpers over document trees: building and testing data-name
// paths with list indexes, walking a path of names to a node or a value
// (with shortcuts into the WPS parts and the welder register), nearest
// ancestors of a name, searches around a node, containment and print-data
// tests, the data domain of a document, and small text and picture
// helpers the node classes use.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <type_traits>
#include <typeinfo>

#include "data/node/BaseData.h"
#include "data/node/DataDefs.h"
#include "data/node/TreeNav.h"

namespace morv {

class TPicData;
class TValueData;

// Index parts of a path: (key, index).
using TPathPartsI = QList<QPair<QString, int>>;

class TMorvDataUtils {
 public:
  // ------------------------------------------------------------ paths
  // The non-empty names joined by "/" (no leading or doubled "/").
  static QString MakePath(const QStringList& ANames);
  // For each pair in order, every whole path segment (or run of segments)
  // equal to the key becomes key + "/Idx" + the index. A key that is only part of a longer name ("Lage" in
  // "LageList") is left alone.
  static QString MakePathIdx(const QString& ADataNamePath, const TPathPartsI& AParts);
  // True when the node's data-name path ends with MakePath(Names) on a
  // segment boundary, ignoring case.
  static bool EndsPath(const TBaseData* AData, const QStringList& Names);

  // ------------------------------------------------------------ walking
  // Walks the names from AData: a first name equal to AData's XML name is
  // skipped; from a WPS document "DataA", "DataB" and "DataC" step into its
  // parts (any other name gives none); from the welder register "Welder"
  // steps to the active welder; from a qualification "WeldQualiScopeTest"
  // and "WeldQualiScopeRange" step to its "T" and "R" scope;
  // "WeldQualiProcess" and "WeldQualiScope" take the next name as a
  // selector ("Idx<n>", "Idx-<n>", "Typ-<type>") of the node's list
  // "WeldQualiProcessList" or "WeldQualiScopeList"; any other name is the
  // child of that node name, else the other-data look-up. None as soon as
  // a step finds nothing.
  static TBaseData* GetData(const TBaseData* AData, const QString& ANames);
  static TBaseData* GetData(const TBaseData* AData, const QStringList& ANames);
  // The same walk, except that the last name is always the child of that
  // node name of the node reached before it; the result is that child when
  // it is a value. A path whose only name is AData's own XML name gives none.
  static TValueData* GetValue(const TBaseData* AData, const QString& ANames);
  static TValueData* GetValue(const TBaseData* AData, const QStringList& ANames);

  // Resolves a symbolic name from a node:
  //   "P"              the logical parent;
  //   "[T]", "[R]"     for an item, the first item of that type in its default list;
  //   "{1}" .. "{4}"   for an item, the first to fourth item of its default list;
  //   any other name   the node's cross reference of that name, by its attribute:
  //                    "P" the nearest ancestor with that XML name, "ScopeT" the
  //                    test scope ("T") that a qualification answers through
  //                    INavQualification (data/node/TreeNav.h), "A" the entry's
  //                    address followed child by child.
  // None when nothing matches.
  static TBaseData* GetOtherData(const TBaseData* AData, const QString& AName);

  // ------------------------------------------------------------ ancestors
  // The first logical ancestor whose XML name equals ADataName; none for no
  // node or when none has it.
  static TBaseData* GetParent(const TBaseData* AData, const QString& ADataName);

  // The nearest logical ancestor that is a T (or derived from it); none for
  // no node or when none is.
  template <class T>
  static T* GetParent(const TBaseData* AData) {
    if (!AData) return nullptr;
    for (TBaseData* p = AData->GetParentDataD(); p; p = p->GetParentDataD())
      if (T* t = dynamic_cast<T*>(p)) return t;
    return nullptr;
  }

  // ------------------------------------------------------------ searching
  // Searches the subtree of AData (its parent for a value), the start first
  // and depth first, for the first node with the XML name ADataName; when
  // none is found, the subtree of each physical parent in turn, AMaxDeep
  // levels in all (1: the start's subtree only).
  static TBaseData* FindDataAround(const TBaseData* AData, const QString& ADataName, int AMaxDeep);
  // From AData (its parent for a value): a name with "." is a path walked
  // with GetValue; otherwise the start's own value of that name, else the
  // first value of that XML name in the subtree of the start's parent (of
  // the grandparent when the parent is "DataC").
  static TValueData* FindValueAround(const TBaseData* AData, const QString& AValueName);
  // True when SubData is AData or lies in its subtree; false for no AData.
  static bool ContainsData(const TBaseData* AData, const TBaseData* SubData);

  // ------------------------------------------------------------ print data
  // A value: its own test; a "Tungsten" node: its "Typ" has print data or
  // its diameter has data; an item: one of its values has text; a list:
  // it has an item; anything else false.
  static bool hasPrintData(const TBaseData* AData);
  // The diameter of a tungsten electrode node: "DMesser" in a WPQR,
  // "Diameter" in a WPS pass; none when it has neither.
  static const TValueData* TungstenDiameter(const TBaseData* ATungsten);
  // One of the named values exists and has print data.
  static bool hasPrintData(const TBaseData* AData, const QStringList& ACheckValues);
  // False when the node's enabled state was worked out and is off;
  // otherwise a value answers whether it has data, any other node whether
  // one of its children does (children whose matrix entry's "Option"
  // contains "E" are skipped).
  static bool hasPrintData2(const TBaseData* AData);

  // By the data name: "WPSData" ddWPS, "WPQRData" ddWPQR, "AllQualiData"
  // ddWelder, anything else ddNone.
  static TMorvDataDomain GetDataDomain(const TBaseData* AData);
};

// dynamic_cast<T*> for the paths a load runs for every node of a kind: a
// node of class T itself (what the factory makes for a catalogue's names)
// is told by its type alone, without the cast's search through the
// classes; any other node takes the cast, with the same answer.
template <class T, class U>
T* NodeCast(U* AData) {
  if (!AData) return nullptr;
  if (typeid(*AData) == typeid(std::remove_const_t<T>)) return static_cast<T*>(AData);
  return dynamic_cast<T*>(AData);
}

// The child of AData whose node name is AName, as a T: none when there is
// no such child; EInvalidCast when the child is of another class.
template <class T>
T* ChildAs(const TBaseData* AData, const QString& AName) {
  TBaseData* child = AData ? AData->DatabyName(AName) : nullptr;
  if (!child) return nullptr;
  T* t = dynamic_cast<T*>(child);
  if (!t) throw EInvalidCast();
  return t;
}

// ------------------------------------------------------------ text helpers

// A number of hours as whole hours, minutes and seconds joined by ":", the
// hours unbounded and without leading zeros, minutes and seconds with two
// digits: 1.5 gives "1:30:00", 25.25 "25:15:00".
QString HourToStr(double AHours);

// ------------------------------------------------------------ pictures

// An image control that shows a picture held as text. The picture control
// of the screens implements it.
class IMorvImage {
 public:
  virtual ~IMorvImage() = default;
  // Loads the picture from its text form (hexadecimal text of the picture
  // data); APicKind names the picture format where it is known.
  virtual void LoadfromString(const QString& AText, const QString& APicKind) = 0;
  virtual void SetStretch(bool Value) = 0;
  virtual void SetCenter(bool Value) = 0;
};

// The picture bytes of a stored picture text (hexadecimal digits; blanks
// and line breaks are skipped); empty for a text that is not hexadecimal.
QByteArray PicTextToBytes(const QString& AText);
// The stored text of picture bytes: upper-case hexadecimal digits.
QString BytesToPicText(const QByteArray& ABytes);

// Loads the picture of a picture value node into Image: the text of its
// value "Data" (without a kind), then the stretch flag from "Strech" and
// the centre flag from "Center". Nothing for no image or no node.
void PicToMorvImage2(IMorvImage* Image, const TPicData* APicData);


}  // namespace morv
