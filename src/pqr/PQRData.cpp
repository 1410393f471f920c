#include "pqr/PQRData.h"

#include "data/catalogue/DataFactory.h"

namespace morv {

// ------------------------------------------------------------ TPQRScope

TPQRData* TPQRScope::PQR() const { return dynamic_cast<TPQRData*>(GetParentDataD()); }

TValueData* TPQRScope::ValueD(const QString& ANamePath) const {
  if (TValueData* own = TBaseItem::ValueD(ANamePath)) return own;
  const TPQRData* pqr = PQR();
  return pqr ? pqr->ValueD(ANamePath) : nullptr;
}

// ------------------------------------------------------------ TPQRData

TPQRData::TPQRData(TBaseData* AParentData, const QString& ANodeName) : TBaseData(AParentData, ANodeName) {
  CreateValues(this);
}

TPQRScopeList* TPQRData::GetScopeList() const {
  return dynamic_cast<TPQRScopeList*>(DatabyName(QStringLiteral("PQRScopeList")));
}

// ------------------------------------------------------------ TPQRList

TPQRList::TPQRList(TBaseData* AOwner, const QString& ANodeName)
    : TBaseList(AOwner, ANodeName, ClassOf<TPQRData>(), QStringLiteral("PQR")) {}

// ------------------------------------------------------------ TAllPQRData

TAllPQRData::TAllPQRData() : FPQRs(new TPQRList(this)) {}

void TAllPQRData::IterateScopes(const TScopeCallback& ACallBack) const {
  for (int i = 0; i < FPQRs->GetCount(); ++i) {
    const TPQRScopeList* scopes = FPQRs->GetItems(i) ? FPQRs->GetItems(i)->GetScopeList() : nullptr;
    if (!scopes) continue;
    for (int k = 0; k < scopes->GetCount(); ++k)
      if (TPQRScope* scope = scopes->GetItems(k)) ACallBack(scope);
  }
}

int TAllPQRData::PQRScopeCount(const TBaseData* APQR) const {
  const auto* pqr = dynamic_cast<const TPQRData*>(APQR);
  const TPQRScopeList* scopes = pqr ? pqr->GetScopeList() : nullptr;
  return scopes ? scopes->GetCount() : 0;
}

}  // namespace morv
