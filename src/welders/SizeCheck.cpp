#include "welders/SizeCheck.h"

#include <QRegularExpression>

#include "framework/StringUtils.h"
#include "lang/Lingua.h"

namespace morv {

namespace {

QString ScText(const char* AIdent, const char* AEnglish, const QString& AText) {
  QString text = Lingua().Text(QStringLiteral("WQ"), QLatin1String(AIdent));
  if (text.isEmpty()) text = QString::fromUtf8(AEnglish);
  return ReplacePlaceholders(text, {AText.trimmed()});
}

bool ScIsMinus(QChar c) { return c == u'-' || c == QChar(0x2212) || c == QChar(0x2013); }

// A minus sign that stands for a number below zero: it is followed by a
// digit (spaces between allowed) and not preceded by one, so "3 - 20" and
// "2.5-5" are ranges, "-5" and "≥ -5" are negative numbers.
bool ScHasNegative(const QString& AText) {
  for (qsizetype i = 0; i < AText.size(); ++i) {
    if (!ScIsMinus(AText.at(i))) continue;
    qsizetype next = i + 1;
    while (next < AText.size() && AText.at(next).isSpace()) ++next;
    if (next >= AText.size() || !AText.at(next).isDigit()) continue;
    qsizetype prev = i - 1;
    while (prev >= 0 && AText.at(prev).isSpace()) --prev;
    if (prev >= 0 && AText.at(prev).isDigit()) continue;
    return true;
  }
  return false;
}

double ScNumber(QString AText) {
  AText.replace(u',', u'.');
  return AText.toDouble();
}

}  // namespace

bool TQualiSizeCheck::IsSize(const QString& AMatrixName) {
  return AMatrixName == u"Thickness" || AMatrixName == u"Diameter";
}

QString TQualiSizeCheck::Refusal(const QString& AText, bool ATestPiece) {
  const QString text = AText.trimmed();
  if (text.isEmpty()) return {};
  if (ScHasNegative(text))
    return ScText("wqSizeBelowZero", "\"%s\": a thickness or a diameter can't be below 0.", text);
  static const QRegularExpression single(QStringLiteral(R"(^(\d+(?:[.,]\d+)?)\s*(?:mm|in|")?$)"));
  static const QRegularExpression range(
      QStringLiteral(R"(^(\d+(?:[.,]\d+)?)\s*(?:mm)?\s*[-\x{2013}]\s*(\d+(?:[.,]\d+)?)\s*(?:mm|in|")?$)"));
  if (const auto m = single.match(text); m.hasMatch() && ATestPiece && ScNumber(m.captured(1)) <= 0)
    return ScText("wqSizeTestPieceZero", "\"%s\": a test piece is thicker and wider than 0.", text);
  if (const auto m = range.match(text); m.hasMatch() && ScNumber(m.captured(1)) > ScNumber(m.captured(2)))
    return ScText("wqSizeRangeReversed",
                    "\"%s\": the range starts above its end. Write the smaller value first, e.g. \"3 - 20\".", text);
  return {};
}

}  // namespace morv
