#pragma once
// The XML body of every document file: each node writes and reads its own
// element, each value is an attribute of its parent's element or an element
// of its own whose "Value" carries the text, beside "Type", "DT", "Unit",
// "IUnit" and the value's extra attributes. The reading and writing
// operations are members of the node classes (TBaseData::SaveToXMLNode,
// ReadFromXMLNode, ReadXMLAttribute, TValueData's overrides); this header
// holds the naming rules they share with the file services.
//
// Save names: a node's element is named by the first ";"-part of its matrix
// entry's "SaveName", else by its XML name. A generic item list takes the
// part that begins with "L$" (without it), else the first part followed by
// "List"; an older list always uses its XML name. So with the "SaveName"
// Pass;L$Passes a list writes "Passes" and its items "Pass"; with Pass the
// list writes "PassList".
//
// Two rules keep a user's edits through a save and a load:
// - a value that is empty but whose field has a default is written with an
//   empty "Value" (attribute form: an empty attribute), so that it reads
//   back empty; a value that is missing from the file reads as before (an
//   attribute as its default, an element leaves the value alone);
// - floats are written with "." and read back with the locale's separator;
//   memo line breaks (CR LF) are written as " #xD ".

#include <QString>
#include <pugixml.hpp>

#include "data/node/BaseData.h"

namespace morv {

class TDataIOUtils {
 public:
  // The element (or attribute) name under which a node, value or list is
  // saved; see above. Empty for none.
  static QString GetXMLSaveName(const TBaseData* AData);
  // For an item list with a matrix entry: ADataName = the entry's
  // "DataName", ASaveName = the first ";"-part of its "SaveName" (else the
  // data name), true. False, with both empty, for anything else.
  static bool GetNamesForChildsOfList(const TBaseData* AData, QString& ADataName, QString& ASaveName);
  // True for the generic item lists (TBaseListB<T> and kin).
  static bool IsItemList(const TBaseData* AData);
  // The idx-th child element of ANode (0-based), none beyond the last.
  // Walking the children of one element in order costs one step each.
  static pugi::xml_node ChildElementAt(const pugi::xml_node& ANode, int idx);
};

}  // namespace morv
