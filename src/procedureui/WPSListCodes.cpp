#include "procedureui/WPSListCodes.h"

#include "data/catalogue/Matrix.h"
#include "data/node/ValueData.h"
#include "lang/Lingua.h"
#include "lang/LookupData.h"

namespace morv {

namespace {
// "vaSingleV": the identifier of a value text.
bool IsTextIdentifier(const QString& ACode) {
  return ACode.size() > 2 && ACode.startsWith(QLatin1String("va")) && ACode.at(2).isUpper();
}
}  // namespace

QString WPSListOfCode(const TValueData* AValue) {
  const TMatrixItem* entry = AValue ? AValue->MaItem() : nullptr;
  if (!entry || AValue->GetS().isEmpty()) return {};
  const QString list = TMorvLookupRec(entry->DataLookupCode(AValue)).LookupItemName;
  if (list.isEmpty() || list.startsWith(QLatin1String("xlWeldMet"))) return {};
  if (const TLookupItem* items = LookupMan().GetItem(list)) {
    for (const QString& part : AValue->GetS().split(QStringLiteral(", "))) {
      const TLookupEntry* e = items->GetEntry(part);
      if (!e || QString(e->TextID).remove(u' ') != part || !IsTextIdentifier(part)) return {};
    }
    return list;
  }
  const TLinguaItem* head = Lingua().GetLangItem(QStringLiteral("New"), list);
  if (list.endsWith(QLatin1String("LUV")) || !head || head->Value != QLatin1String("LU")) return {};
  return list;
}

}  // namespace morv
