#pragma once
// Questions about the current-data node of a pass ("StromVer").

#include <QString>

#include "data/node/DataTypes.h"

namespace morv {

class TBaseData;

// A condition the program takes for granted does not hold: a programming
// error, not a fault of the data.
class EAssertionFailed : public EDataError {
 public:
  explicit EAssertionFailed(const QString& AMessage) : EDataError(AMessage) {}
};

struct TMorvCurrentHelper {
  // True when none of the pulse, slope and timing values of the current
  // data ("Start", "Anstieg", "Impuls", "Dauer1", "Dauer2", "Freq",
  // "Abstieg", "End") is enabled by the rules of its field catalogue
  // (TBaseDataHelper::GetEnable; a value without a catalogue entry is not
  // enabled): only the base current applies. A node
  // other than a current-data node raises EAssertionFailed ("This is not a
  // Current-Data").
  static bool hasOnlyBaseCurrent(TBaseData* ACurrentData);
};

}  // namespace morv
