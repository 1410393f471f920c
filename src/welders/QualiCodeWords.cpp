/*
 * Replaces the register's own codes with readable words under the world norms "A" and "W", and
 * hands the text back unchanged wherever the norm, field, code or translation does not fit.
 */
#include "welders/QualiCodeWords.h"

#include <QRegularExpression>

#include "lang/Lingua.h"

namespace morv {

QString TQualiCodeWords::Shown(const QString& AWorldNorm, const QString& AName, const QString& AText,
                               const QString& ALangID) {
  if (AWorldNorm != u"A" && AWorldNorm != u"W") return AText;
  if (AName == u"wqsJointtype") {
    const QString code = AText.trimmed();
    const char* id = code == u"BW" ? "xlT_BW" : code == u"FW" ? "xlT_FW" : nullptr;
    if (!id) return AText;
    const QString word = Lingua().TextW(QLatin1String(id), QStringLiteral("A"), ALangID);
    return word.isEmpty() ? AText : word;
  }
  if (AName.startsWith(u"wqsPosRange")) {
    // Matches the whole word with its case, so "All" inside a longer word such as "Allround"
    // stays.
    static const QRegularExpression all(QStringLiteral("\\bAll\\b"));
    if (!AText.contains(all)) return AText;
    const QString word = Lingua().Text(QStringLiteral("WQ"), QStringLiteral("wqAllPositions"), ALangID);
    return word.isEmpty() ? AText : QString(AText).replace(all, word);
  }
  return AText;
}

}  // namespace morv
