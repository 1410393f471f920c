#include "pqr/PQRData.h"

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/UnitMan.h"
#include "data/node/ValueData.h"

namespace morv {

void StripShownUnit(TValueData* AValue) {
  if (!AValue || !AValue->hasUnit()) return;
  const TOneUnitData* unit = TUnitMan::GetParamUnit(AValue);
  const QString u = unit ? unit->U.trimmed() : QString();
  const QString text = AValue->GetS().trimmed();
  if (u.isEmpty() || text.size() <= u.size() || !text.endsWith(u)) return;
  const QString rest = text.left(text.size() - u.size()).trimmed();
  // "12,7 mm" is the number 12,7; "5 mmm" or "Xmm" is left as typed
  if (rest.isEmpty() || !rest.back().isDigit()) return;
  AValue->SetValue(rest);
}

// ------------------------------------------------------------ TPQRScope

void TPQRScope::AfterCreate() {
  TBaseItem::AfterCreate();
  if (TValueData* state = TBaseItem::ValueD(QStringLiteral("State"))) state->SetValue(QStringLiteral("1"));
  // the kind of a scope is its position in its PQR's scope list
  if (TValueData* pors = TBaseItem::ValueD(QStringLiteral("PorS")))
    pors->SetOnGetValue([this](TValueData*) { return Index() == 0 ? QStringLiteral("P") : QStringLiteral("G"); });
  if (TValueData* type = TBaseItem::ValueD(QStringLiteral("Type")))
    type->SetOnGetValue([this](TValueData*) {
      const int index = Index();
      return index == 0 ? QStringLiteral("P") : index == 1 ? QStringLiteral("G1") : QStringLiteral("G2");
    });
}

std::unique_ptr<TPQRScope> TPQRScope::Clone() const {
  std::unique_ptr<TBaseData> made =
      DataFactory().CreateDataMI(QStringLiteral("PQRScope"), PQRScopeMatrixName(), false);
  std::unique_ptr<TPQRScope> copy(dynamic_cast<TPQRScope*>(made.get()));
  if (!copy) return nullptr;
  made.release();
  const TValueList& mine = ValueList();
  const TValueList& theirs = copy->ValueList();
  for (int i = 0; i < mine.Count() && i < theirs.Count(); ++i) {
    const TValueData* from = mine.Items(i)->AsValue();
    TValueData* to = theirs.Items(i)->AsValue();
    if (!from || !to) continue;
    to->SetValue(from->GetValue());
    if (from->GetXMLName() == u"HeatHoldTime") to->AUnit().Assign(from->AUnit());
  }
  return copy;
}

void TPQRScope::ValueChanged(TValueData* Value) {
  StripShownUnit(Value);
  TBaseItem::ValueChanged(Value);
}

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

TPQRScope* TPQRData::GetActScope() const {
  const TPQRScopeList* scopes = GetScopeList();
  return scopes ? dynamic_cast<TPQRScope*>(scopes->FocusedData()) : nullptr;
}

void TPQRData::CreateFirstScopes() {
  TPQRScopeList* scopes = GetScopeList();
  if (!scopes) return;
  for (int i = 0; i < 2; ++i) {
    std::unique_ptr<TBaseData> scope =
        DataFactory().CreateDataMI(QStringLiteral("PQRScope"), PQRScopeMatrixName(), false);
    if (scope) scopes->Add(scope.release());
  }
}

void TPQRData::CopyTo(TPQRData* ATarget) const {
  if (!ATarget || ATarget == this) return;
  for (TBaseData* node : ATarget->ValueList()) {
    TValueData* target = node->AsValue();
    if (!target) continue;
    const TBaseData* source = GetData(target->GetXMLName());
    if (const TValueData* value = source ? source->AsValue() : nullptr) target->SetValue(value->GetValue());
  }
  const TPQRScopeList* mine = GetScopeList();
  TPQRScopeList* theirs = ATarget->GetScopeList();
  if (!mine || !theirs) return;
  for (int i = 0; i < mine->GetCount(); ++i)
    if (const TPQRScope* scope = mine->GetItems(i))
      if (std::unique_ptr<TPQRScope> copy = scope->Clone()) theirs->Add(copy.release());
}

// ------------------------------------------------------------ TPQRList

TPQRList::TPQRList(TBaseData* AOwner, const QString& ANodeName)
    : TBaseList(AOwner, ANodeName, ClassOf<TPQRData>(), QStringLiteral("PQR")) {}

// ------------------------------------------------------------ TAllPQRData

TAllPQRData::TAllPQRData() : FPQRs(new TPQRList(this)) {}

TPQRData* TAllPQRData::GetActPQR() const { return dynamic_cast<TPQRData*>(FPQRs->FocusedData()); }

void TAllPQRData::SetActPQR(TPQRData* APQR) { FPQRs->SetFocusedData(APQR); }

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
