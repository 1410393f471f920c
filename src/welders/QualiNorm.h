#pragma once
// The norms a welder qualification is made under, recognised from the
// qualification's norm text, and the periods they give: a qualification
// must be confirmed every six months and is valid for a period its norm
// fixes. The period is named by the code in "ValidRange"
// ("vawqsQualiExtension9606-1_3Y" ...), of which only the ending counts.

#include <QDate>
#include <QString>
#include <cstdint>

namespace morv {

class TWeldQuali;

enum class TMorvQualiNorm : std::uint8_t {
  qnNone,
  qn287_1,
  qn9606_1,
  qn9606_2,
  qn9606_3,
  qn9606_4,
  qn9606_5,
  qn9606_6,
  qn14732,
  qn1418,
  qnASME,
  qnAWS,
  qnOther,
};

// The name of a period in one language and the letter that ISO 9606-1
// gives its kinds of prolongation ("a", "b", "c"; empty for other norms).
struct TMorvRangeValues {
  QString YearsText;
  QString Letter;
};

// The code of the six-month confirmation period.
inline const QString kRange6M = QStringLiteral("Range_6M");

class TMorvQualiNormUtils {
 public:
  // The first of "287-1", "9606-1" .. "9606-6", "14732", "1418", "ASME",
  // "AWS" (in this order, case-sensitive) that the text contains decides;
  // any other text, the empty one included, is qnOther. Never qnNone.
  static TMorvQualiNorm GetNormFromParam(const QString& ANormText);
  // True for ISO 9606-1 to -4 only.
  static bool is9606(TMorvQualiNorm ANorm);
  // The name of the period of ARangeCode in language ALangID ("xlT_6Y",
  // "xlT_3Y", "xlT_2Y", "xlT_6M" by the code's ending) and, for codes of
  // ISO 9606-1, the letter of its kind.
  static TMorvRangeValues GetRangeText(const QString& ARangeCode, const QString& ALangID);
  // The last day of the period of ARangeCode that starts on AStart: the
  // start plus 72, 36, 24 or 6 months ("_6Y", "_3Y", "_2Y", "_6M"), less
  // one day. False, and a null end, for any other code or a null start.
  static bool CalcFinalDate(const QDate& AStart, const QString& ARangeCode, QDate& AEnd);
  // Whether the validity (the six-month confirmation) of a qualification
  // under ARangeCode may be extended: not for an empty code, nor for the
  // codes whose period can't be prolonged (case ignored).
  static bool CanExtendCert(const QString& ARangeCode);
  static bool CanExtendSixMonth(const QString& ARangeCode);
  // The "ValidRange" code a norm starts with; empty for ASME, AWS, other
  // certificates and none.
  static QString DefaultValidRange(TMorvQualiNorm ANorm);
  // The "QBase" code of a norm: the operator bases of ISO 14732 and EN
  // 1418, empty for every other norm.
  static QString DefaultQualiBase(TMorvQualiNorm ANorm);
};

class TMorvQualiNormHelper {
 public:
  // The short text of a norm: "287-1", "9606-1" .. "9606-6", "14732",
  // "1418", "ASME", "AWS"; empty for qnNone and qnOther.
  static QString ToSixMonString(TMorvQualiNorm ANorm);
};

class TMorvQualiRangeUtils {
 public:
  // A date text in the user's format; a null date when it holds none (the
  // zero date 30.12.1899 counts as none).
  static QDate ParseDate(const QString& AText);
  // ADate plus AMonths months, the day clipped to the last day of the
  // target month (31 August plus 6 months is 28 or 29 February); null for
  // null. Every month arithmetic of the register goes through it.
  static QDate IncMonth(const QDate& ADate, int AMonths);
  // The date text of ADate in the user's format; empty for no date.
  static QString DateText(const QDate& ADate);
  // The end of the six-month period from the date in AStartText; null when
  // the text holds no date.
  static QDate CalcSixMonthUntil(const QString& AStartText);
  // The end of the validity of AQuali (its "ValidRange") from the date in
  // AStartText; null without a qualification, a date or a known period.
  static QDate CalcCertUntil(const QString& AStartText, const TWeldQuali* AQuali);
};

}  // namespace morv
