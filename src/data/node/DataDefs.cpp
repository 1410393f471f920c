/*
 * Maps sort directions and show kinds to their texts. Reading a show kind compares against
 * ToString for both kinds, so the names are spelled in one place.
 */
#include "data/node/DataDefs.h"

#include "data/node/DataTypes.h"

namespace morv {

QString SortDirectionValueCode(int ADirection) {
  return ADirection == 0 || ADirection == 1 ? SortDirectionValueCodes[ADirection] : QString();
}

bool TWTQualiDataShowKindHelper::TryCreate(const QString& AText, TQualiDataShowKind& AKind) {
  for (TQualiDataShowKind k : {TQualiDataShowKind::dskTest, TQualiDataShowKind::dskRange}) {
    if (AText == ToString(k)) {
      AKind = k;
      return true;
    }
  }
  return false;
}

TQualiDataShowKind TWTQualiDataShowKindHelper::Create(const QString& AText) {
  TQualiDataShowKind k;
  // k has no value after a failed TryCreate, so this throw must precede its use.
  if (!TryCreate(AText, k))
    throw EConvertError(u'\'' + AText + QStringLiteral("' is not a valid TQualiDataShowKind value"));
  return k;
}

QString TWTQualiDataShowKindHelper::ToString(TQualiDataShowKind AKind) {
  return AKind == TQualiDataShowKind::dskTest ? QStringLiteral("dskTest") : QStringLiteral("dskRange");
}

}  // namespace morv
