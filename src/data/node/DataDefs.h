#pragma once
// Enumerations and value codes shared by the document model and the domain
// libraries: alarm day kinds, sketch kinds, document domains, the outcome of
// the data-version check, the value codes of a sort direction and the show
// kinds of qualification data.

#include <QString>
#include <cstdint>

namespace morv {

// The three day limits of an alarm kind, in this order (used as an index).
enum class TAlarmDayType : std::uint8_t { daysPassed = 0, daysAlarm = 1, daysWarning = 2 };

// The kind of document; IO and version messages are worded by it.
enum class TMorvDataDomain : std::uint8_t { ddNone, ddWPS, ddWelder, ddPQR, ddWPQR, ddCostCalc };

// The outcome of comparing a file's data version with the current one.
enum class TDataVersionCheckResult : std::uint8_t {
  vrFileDataSame,
  vrFileDataLowerVersion,   // an older major version: the file is upgraded
  vrFileDataNotCompatible,  // a newer major version: the file is read-only
};

// The value codes of a tree's sort direction, indexed by the direction:
// 0 ascending, 1 descending.
inline const QString SortDirectionValueCodes[2] = {QStringLiteral("vaSortAscending"),
                                                   QStringLiteral("vaSortDescending")};
// The value code of a direction index; empty outside 0 and 1.
QString SortDirectionValueCode(int ADirection);

// What qualification data shows: the test itself or the range it qualifies.
enum class TQualiDataShowKind : std::uint8_t { dskTest, dskRange };

struct TWTQualiDataShowKindHelper {
  // The kind whose name equals AText exactly ("dskTest", "dskRange");
  // raises EConvertError for any other text.
  static TQualiDataShowKind Create(const QString& AText);
  // The same without raising: false, and AKind unchanged, for another text.
  static bool TryCreate(const QString& AText, TQualiDataShowKind& AKind);
  static QString ToString(TQualiDataShowKind AKind);
};

}  // namespace morv
