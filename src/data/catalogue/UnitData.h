#pragma once
// The unit records of a value: the stored unit key and one shown unit for
// each unit system, each with its number format.

#include <QString>

namespace morv {

// One shown unit: its text, the format letter of the number and the number
// of decimals (as text).
class TOneUnitData {
 public:
  QString U;   // unit text as shown, such as a unit symbol
  QString F;   // format letter of the number ("f", "g", ...)
  QString DS;  // number of decimals, as text

  void Assign(const TOneUnitData& Src) {
    U = Src.U;
    F = Src.F;
    DS = Src.DS;
  }
  // DS as an integer; raises EConvertError when it is no integer.
  int DI() const;
  // The format pattern: "%" + F when F is "g", else "%." + DS + F.
  QString FS() const;
  bool operator==(const TOneUnitData&) const = default;
};

// The unit key of a value (empty: the value has no unit) and its SI and US
// unit records.
class TUnitData {
 public:
  QString XUnit;
  TOneUnitData SI_Unit;
  TOneUnitData US_Unit;

  void Assign(const TUnitData& Src) {
    XUnit = Src.XUnit;
    SI_Unit.Assign(Src.SI_Unit);
    US_Unit.Assign(Src.US_Unit);
  }
  bool isEmpty() const { return *this == TUnitData(); }
  bool operator==(const TUnitData&) const = default;
};

}  // namespace morv
