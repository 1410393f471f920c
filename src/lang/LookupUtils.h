#pragma once
// Finding the look-up code of a value and the node that holds its look-up
// data, for the side panel, the text service and other screens. The code
// and the holder come from the value's field catalogue entry.

#include "lang/LookupData.h"

namespace morv {

class TBaseData;

class TMorvLookupUtils {
 public:
  // Clears ALookupInfo; for a value whose work entry has a look-up code for
  // it, parses that code into ALookupInfo and answers true; false otherwise.
  static bool GetLookupInfo(const TBaseData* AData, TMorvLookupRec& ALookupInfo);
  // The node that holds the look-up data of AData: the value named by the
  // entry's "LookupData" below the node (below the parent for an entry of
  // level "C"), when there is one and it is enabled; else AData itself.
  static const TBaseData* GetLookupData(const TBaseData* AData);
};

}  // namespace morv
