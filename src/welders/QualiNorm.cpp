/*
 * Works out a qualification's norm, its period and its end dates from plain texts. The norm table
 * serves both directions, text to norm and norm to text, while the period table is reached through
 * PeriodOf by the ending of a range code. An end date runs from ParseDate through CalcFinalDate to
 * IncMonth, and a failure at one stage travels on as a null date. The codes DefaultValidRange
 * hands out carry endings that the period table knows.
 */
#include "welders/QualiNorm.h"

#include <QLocale>
#include <utility>

#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "lang/Lingua.h"
#include "welders/WelderData.h"

namespace morv {

namespace {
// The norm texts in the order they are tested; "1418" comes after "14732",
// which it is part of.
constexpr std::pair<const char16_t*, TMorvQualiNorm> kNormTexts[] = {
    {u"287-1", TMorvQualiNorm::qn287_1},   {u"9606-1", TMorvQualiNorm::qn9606_1},
    {u"9606-2", TMorvQualiNorm::qn9606_2}, {u"9606-3", TMorvQualiNorm::qn9606_3},
    {u"9606-4", TMorvQualiNorm::qn9606_4}, {u"9606-5", TMorvQualiNorm::qn9606_5},
    {u"9606-6", TMorvQualiNorm::qn9606_6}, {u"14732", TMorvQualiNorm::qn14732},
    {u"1418", TMorvQualiNorm::qn1418},     {u"ASME", TMorvQualiNorm::qnASME},
    {u"AWS", TMorvQualiNorm::qnAWS},
};

// The periods by the ending of a range code, in the order they are tested.
struct TPeriod {
  const char16_t* ending;
  int months;
  const char* textID;
};
constexpr TPeriod kPeriods[] = {
    {u"_6Y", 72, "xlT_6Y"},
    {u"_3Y", 36, "xlT_3Y"},
    {u"_2Y", 24, "xlT_2Y"},
    {u"_6M", 6, "xlT_6M"},
};

// Only the ending is compared, with its case, so "Range_6M" and "vawqsQualiExtension9606-1_6M"
// both give the six-month entry. The result points into the static table; null means no known
// period.
const TPeriod* PeriodOf(const QString& ACode) {
  for (const TPeriod& p : kPeriods)
    if (ACode.endsWith(QStringView(p.ending))) return &p;
  return nullptr;
}

bool IsOneOf(const QString& ACode, std::initializer_list<const char*> ACodes) {
  for (const char* c : ACodes)
    if (ACode.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
  return false;
}
}  // namespace

TMorvQualiNorm TMorvQualiNormUtils::GetNormFromParam(const QString& ANormText) {
  for (const auto& [text, norm] : kNormTexts)
    if (ANormText.contains(QStringView(text))) return norm;
  return TMorvQualiNorm::qnOther;
}

bool TMorvQualiNormUtils::is9606(TMorvQualiNorm ANorm) {
  return ANorm == TMorvQualiNorm::qn9606_1 || ANorm == TMorvQualiNorm::qn9606_2 ||
         ANorm == TMorvQualiNorm::qn9606_3 || ANorm == TMorvQualiNorm::qn9606_4;
}

TMorvRangeValues TMorvQualiNormUtils::GetRangeText(const QString& ARangeCode, const QString& ALangID) {
  TMorvRangeValues result;
  const TPeriod* period = PeriodOf(ARangeCode);
  if (period) result.YearsText = Lingua().TextN(QString::fromLatin1(period->textID), ALangID);
  // The same ending has no letter under another norm, so the code must name 9606-1 as well:
  // "vawqsQualiExtension9606-1_3Y" gives "a", "vawqsQualiExtension9606-5_3Y" none.
  if (period && ARangeCode.contains(QStringLiteral("9606-1"))) {
    const QStringView ending(period->ending);
    if (ending == u"_3Y")
      result.Letter = QStringLiteral("a");
    else if (ending == u"_2Y")
      result.Letter = QStringLiteral("b");
    else if (ending == u"_6M")
      result.Letter = QStringLiteral("c");
  }
  return result;
}

bool TMorvQualiNormUtils::CalcFinalDate(const QDate& AStart, const QString& ARangeCode, QDate& AEnd) {
  // Cleared before the checks, because CalcSixMonthUntil and CalcCertUntil ignore the result and
  // rely on a null date after a failure.
  AEnd = QDate();
  const TPeriod* period = PeriodOf(ARangeCode);
  if (!period || !AStart.isValid()) return false;
  // The start day counts as the first day of the period: 15 March 2020 plus 36 months is 15 March
  // 2023, so the last day is 14 March 2023. Clipping comes before the day is taken off: 31 August
  // 2023 plus 6 months is 29 February 2024, which ends on 28 February.
  AEnd = TMorvQualiRangeUtils::IncMonth(AStart, period->months).addDays(-1);
  return true;
}

// This is a list of refusals: a non-empty code that is not named here passes, known period or not.
// "vawqsQualiExtension9606-1_2Y" may be extended, its "_3Y" sibling may not.
bool TMorvQualiNormUtils::CanExtendCert(const QString& ARangeCode) {
  return !ARangeCode.isEmpty() &&
         !IsOneOf(ARangeCode, {"vawqsQualiExtension14732_6Y", "vawqsQualiExtension9606-1_3Y",
                               "vawqsQualiExtension9606-5_3Y", "vawqsQualiExtension9606-6_3Y"});
}

bool TMorvQualiNormUtils::CanExtendSixMonth(const QString& ARangeCode) {
  return !ARangeCode.isEmpty() &&
         !IsOneOf(ARangeCode, {"vawqsQualiExtension14732_6M", "vawqsQualiExtension9606-1_6M",
                               "vawqsQualiExtension9606-5_6M", "vawqsQualiExtension9606-6_6M"});
}

// The defaults for 9606-1, 9606-5, 9606-6 and 14732 are the very codes CanExtendCert refuses, so
// changing one here also changes whether a qualification with the default code can be extended.
QString TMorvQualiNormUtils::DefaultValidRange(TMorvQualiNorm ANorm) {
  switch (ANorm) {
    case TMorvQualiNorm::qn287_1:
      return QStringLiteral("vawqsQualiExtension287-1_2Y");
    case TMorvQualiNorm::qn9606_1:
      return QStringLiteral("vawqsQualiExtension9606-1_3Y");
    case TMorvQualiNorm::qn9606_2:
      return QStringLiteral("vawqsQualiExtension9606-2_2Y");
    case TMorvQualiNorm::qn9606_3:
      return QStringLiteral("vawqsQualiExtension9606-3_2Y");
    case TMorvQualiNorm::qn9606_4:
      return QStringLiteral("vawqsQualiExtension9606-4_2Y");
    case TMorvQualiNorm::qn9606_5:
      return QStringLiteral("vawqsQualiExtension9606-5_3Y");
    case TMorvQualiNorm::qn9606_6:
      return QStringLiteral("vawqsQualiExtension9606-6_3Y");
    case TMorvQualiNorm::qn14732:
      return QStringLiteral("vawqsQualiExtension14732_6Y");
    case TMorvQualiNorm::qn1418:
      return QStringLiteral("vawqsQualiExtension1418_2Y");
    default:
      return QString();
  }
}

QString TMorvQualiNormUtils::DefaultQualiBase(TMorvQualiNorm ANorm) {
  if (ANorm == TMorvQualiNorm::qn14732) return QStringLiteral("vawqsQualiBase1473201");
  if (ANorm == TMorvQualiNorm::qn1418) return QStringLiteral("vawqsQualiBase141801");
  return QString();
}

QString TMorvQualiNormHelper::ToSixMonString(TMorvQualiNorm ANorm) {
  // Reads the table backwards. qnNone and qnOther have no row, which is why they end in the empty
  // string.
  for (const auto& [text, norm] : kNormTexts)
    if (norm == ANorm) return QString::fromUtf16(text);
  return QString();
}

// ------------------------------------------------------------ range utils

namespace {
// The positions of day, month and year in the locale's short date format
// ("dMy" for en_GB); kept for the locale last asked.
const QString& DateOrder() {
  static QString localeName, order;
  const QLocale locale;
  // The name is compared on each call so that a changed default locale rebuilds the order.
  if (order.isEmpty() || locale.name() != localeName) {
    localeName = locale.name();
    order.clear();
    // Repeated letters count once and separators drop out, so "dd/MM/yyyy" becomes "dMy".
    for (QChar c : locale.dateFormat(QLocale::ShortFormat))
      if ((c == u'd' || c == u'M' || c == u'y') && !order.contains(c)) order += c;
  }
  return order;
}

// The common form of a stored date, three groups of digits with a
// four-digit year, read without allocating; false sends every other text
// to the general reader.
bool FastDate(const QString& AText, QDate& ADate) {
  int groups[3] = {0, 0, 0}, digits[3] = {0, 0, 0}, n = 0;
  bool inGroup = false;
  for (QChar c : AText) {
    if (c >= u'0' && c <= u'9') {
      if (!inGroup) {
        if (n == 3) return false;
        inGroup = true;
        ++n;
      }
      // The limit of four digits keeps a group below 10000, so the sum cannot overflow; a run such
      // as "20230115" leaves at its fifth digit.
      if (++digits[n - 1] > 4) return false;
      groups[n - 1] = groups[n - 1] * 10 + (c.unicode() - u'0');
    } else if (c.isLetterOrNumber()) {
      return false;
    } else {
      // A character that is neither letter nor digit closes the group, so "15.01.2023" and
      // "15/01/2023" read alike whatever separator the locale uses.
      inGroup = false;
    }
  }
  const QString& order = DateOrder();
  // A format that lacks day, month or year gives a shorter order, and the groups could not be
  // assigned.
  if (n != 3 || order.size() != 3) return false;
  int d = 0, m = 0, y = 0;
  for (int i = 0; i < 3; ++i) {
    const QChar part = order.at(i);
    if (part == u'd')
      d = groups[i];
    else if (part == u'M')
      m = groups[i];
    else if (digits[i] == 4)
      y = groups[i];
    else
      return false;  // a short year: the general reader places it
  }
  // ADate is written only after this check, so a refused text leaves the caller's date untouched.
  if (!QDate::isValid(y, m, d)) return false;
  ADate = QDate(y, m, d);
  return true;
}
}  // namespace

QDate TMorvQualiRangeUtils::ParseDate(const QString& AText) {
  QDate d;
  if (AText.isEmpty()) return QDate();
  // The fast reader goes first; blank text is sorted out before the general reader is asked.
  if (!FastDate(AText, d) && (AText.trimmed().isEmpty() || !TryStrToDate(AText, d))) return QDate();
  // Applies to both readers: the zero date and anything before it count as no date.
  if (!d.isValid() || d <= ZeroDate()) return QDate();
  return d;
}

QDate TMorvQualiRangeUtils::IncMonth(const QDate& ADate, int AMonths) {
  // QDate clips the day to the target month's length
  return ADate.isValid() ? ADate.addMonths(AMonths) : QDate();
}

QString TMorvQualiRangeUtils::DateText(const QDate& ADate) {
  return ADate.isValid() && ADate > ZeroDate() ? DateToStr(ADate) : QString();
}

QDate TMorvQualiRangeUtils::CalcSixMonthUntil(const QString& AStartText) {
  QDate end;
  TMorvQualiNormUtils::CalcFinalDate(ParseDate(AStartText), kRange6M, end);
  return end;
}

QDate TMorvQualiRangeUtils::CalcCertUntil(const QString& AStartText, const TWeldQuali* AQuali) {
  if (!AQuali) return QDate();
  const TValueData* range = AQuali->ValueD(QStringLiteral("ValidRange"));
  QDate end;
  // A missing "ValidRange" becomes an empty code, which matches no ending and so leaves the end
  // null.
  TMorvQualiNormUtils::CalcFinalDate(ParseDate(AStartText), range ? range->GetS() : QString(), end);
  return end;
}

}  // namespace morv
