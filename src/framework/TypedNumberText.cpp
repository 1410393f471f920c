#include "framework/TypedNumberText.h"

#include <QStringList>
#include <algorithm>

#include "framework/NumberUtils.h"
#include "framework/StringUtils.h"

namespace morv {

namespace {

bool IsAsciiDigit(QChar C) { return C >= u'0' && C <= u'9'; }

// The mark another locale writes decimals with: "." where the session
// writes ",", "," where it writes ".".
QChar ForeignDecimalMark(QChar ASeparator) { return ASeparator == u',' ? u'.' : u','; }

// The texts between the numbers of AText (a number: digits, with at most one
// decimal separator ASep between digits); empty for one number or none.
QStringList GapsBetweenNumbers(const QString& AText, QChar ASep) {
  QStringList gaps;
  qsizetype lastEnd = -1;
  qsizetype i = 0;
  while (i < AText.size()) {
    if (!IsAsciiDigit(AText.at(i))) {
      ++i;
      continue;
    }
    const qsizetype start = i;
    while (i < AText.size() && IsAsciiDigit(AText.at(i))) ++i;
    if (i + 1 < AText.size() && AText.at(i) == ASep && IsAsciiDigit(AText.at(i + 1))) {
      ++i;
      while (i < AText.size() && IsAsciiDigit(AText.at(i))) ++i;
    }
    if (lastEnd >= 0) gaps << AText.mid(lastEnd, start - lastEnd);
    lastEnd = i;
  }
  return gaps;
}

// A range or list joins its numbers with "-", "/", ";" or a word ("bis",
// "to"); a blank, a comma or a point alone makes two numbers of one.
bool IsOwnRangeSeparator(const QString& AGap) {
  for (const QChar c : AGap)
    if (c == u'-' || c == u'\u2013' || c == u'/' || c == u';' || c.isLetter()) return true;
  return false;
}

// A whole number: an optional sign and digits.
bool IsWholeNumber(const QString& AText) {
  qsizetype i = AText.startsWith(u'-') || AText.startsWith(u'+') ? 1 : 0;
  if (i >= AText.size()) return false;
  for (; i < AText.size(); ++i)
    if (!IsAsciiDigit(AText.at(i))) return false;
  return true;
}

}  // namespace

QString TypedNumberRefusal(const QString& AText, QChar ASeparator, TNumberForm AForm, const QString& AShownText,
                           const TNumberTextLookup& ALookup) {
  const QString text = AText.trimmed();
  if (text.isEmpty()) return {};
  const QString sep(ASeparator);
  const auto say = [&](const char* AIdent, const char* AEnglish, const QStringList& AArgs) {
    QString format = ALookup ? ALookup(AIdent, AEnglish) : QString();
    if (format.isEmpty()) format = QString::fromUtf8(AEnglish);
    return ReplacePlaceholders(format, AArgs);
  };
  // a whole number: a sign and digits, no decimals of either mark
  if (AForm == TNumberForm::Whole) {
    if (IsWholeNumber(text)) return {};
    return say("xlT_msg_ValueNotWholeNumber",
               "\"%s\" is no whole number: this field takes a whole number such as 12, without \"%s\"",
               {AShownText, sep});
  }
  // the other locale's decimal mark after a digit reads as two numbers
  // ("11,5" where decimals are written "11.5") or as a thousands separator
  const QChar foreign = ForeignDecimalMark(ASeparator);
  for (qsizetype i = 1; i < text.size(); ++i)
    if (text.at(i) == foreign && IsAsciiDigit(text.at(i - 1)))
      return say("xlT_msg_ValueNoNumber",
                 "\"%s\" is no number here: write decimals with \"%s\" and no thousands separator", {AShownText, sep});
  if (AForm == TNumberForm::NumberOrWord) return {};
  if (std::none_of(text.begin(), text.end(), IsAsciiDigit))
    return say("xlT_msg_ValueNotANumber", "\"%s\" is no number: write a number such as %s",
               {AShownText, QStringLiteral("12") + sep + QStringLiteral("5")});
  switch (AForm) {
    case TNumberForm::Range: {
      const QStringList gaps = GapsBetweenNumbers(text, ASeparator);
      if (std::all_of(gaps.begin(), gaps.end(), IsOwnRangeSeparator)) return {};
      return say("xlT_msg_ValueNotARange",
                 "\"%s\" is no number or range here: write one number, or two joined by \"-\", decimals with \"%s\"",
                 {AShownText, sep});
    }
    default: {
      double value = 0;
      if (TextToFloat(text, ASeparator, value)) return {};
      return say("xlT_msg_ValueNotOneNumber",
                 "\"%s\" is not one number: this field takes a single number, decimals with \"%s\"",
                 {AShownText, sep});
    }
  }
}

}  // namespace morv
