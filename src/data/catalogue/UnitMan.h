#pragma once
// Conversion of value texts between the stored unit and the unit shown in
// the unit system of the value's document (SI or US).
//
// A value keeps its numbers in its stored unit (XUnit of its unit data);
// every number inside its text is converted for display (OutText) and
// every number of a typed text back for storage (InText), the text around
// the numbers staying as it is. Pairs come from UnitDic.

#include <QString>

#include "data/catalogue/UnitData.h"
#include "data/node/ValueData.h"

namespace morv {

class TUnitMan {
 public:
  // The value's text in the unit of its unit system, each number written
  // in the unit record's format, followed by a blank and the shown unit
  // unless bValueOnly. A text without numbers is returned as it is, without
  // unit. A pair missing from UnitDic shows "???" (unless both units are
  // the same). Empty for no value.
  static QString OutText(const TValueData* Param, bool bValueOnly);
  // OutText of the text AStored in Param's stored unit, in place of the
  // text Param holds.
  static QString OutText(const TValueData* Param, const QString& AStored, bool bValueOnly);
  // Stores Text typed in the value's unit system: when the stored and the
  // shown unit form a pair of UnitDic, every number is converted into the
  // stored unit and written with five decimals, or more (at most nine) where
  // five would not show the number again as typed in the value's format (a
  // large factor, such as kilonewtons shown in pounds-force); otherwise Text
  // is stored as typed.
  static void InText(TValueData* Param, const QString& Text);
  // The unit shown for the value: empty without a stored unit; else the
  // shown unit of its unit system, or the stored unit when that is empty;
  // "€" replaced by UseCur when set.
  static QString Unit(const TValueData* Param);
  // The unit record of the value's unit system: the US record when the
  // value's world unit system is US, else the SI record; none for no value.
  static const TOneUnitData* GetParamUnit(const TValueData* Param);

  // X written in the format of AUnit: "f" fixed, "n" fixed with the
  // locale's group separators, "m" a measured value (a thickness, a
  // diameter): fixed with DS decimals and more where X holds them, at most
  // three (10.97 stays 10.97, 10 shows 10.0, while "f" would round both to
  // DS; converted into another unit it shows DS, as "f"), "e" scientific with DS significant digits,
  // "g" general (DS significant digits when F is an upper-case "G"); the
  // locale's decimal separator. A record whose format is none of these, or
  // whose DS is no number, writes the general text rather than failing:
  // display must not stop at a bad field-catalogue entry.
  static QString FormatNumber(double X, const TOneUnitData& AUnit);
  // The most decimals a number typed for a value shown with AUnit may have
  // without being shown rounded: DS for "f" and "n", at least three for
  // "m"; -1 where the format shows what is typed or rounds to digits.
  static int MostTypedDecimals(const TOneUnitData& AUnit);
};

// Installs the conversion as the display service of values (see
// IValueUnitTexts). Start-up calls it while the data library registers.
void registerUnitConversion();

}  // namespace morv
