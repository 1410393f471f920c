#include "pqrui/PQRCommands.h"

#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/io/DataPaths.h"
#include "data/node/ValueData.h"
#include "lang/filters/DataFilter.h"
#include "pqr/PQRData.h"
#include "views/documents/DocumentService.h"

namespace morv::pqrcmd {

namespace {

TPQRData* FocusedWritable(TAllPQRData* ARegister) {
  return ARegister && !ARegister->GetReadOnly() ? ARegister->GetActPQR() : nullptr;
}

TPQRData* Append(TAllPQRData* ARegister, TPQRData* APQR) {
  ARegister->PQRs()->Add(APQR);
  return APQR;
}

}  // namespace

TAllPQRData* OpenRegister() { return dynamic_cast<TAllPQRData*>(Documents().OpenDocument(QStringLiteral("PQR"))); }

TAllPQRData* Open(TqorEnvironment* AEnv) {
  auto* reg = dynamic_cast<TAllPQRData*>(Documents().OpenFile(QStringLiteral("PQR"), SC_PQR_FILE, AEnv));
  // the list filter filters the register open now
  if (reg) PQRDataFilter().SetDataToFilter(reg);
  return reg;
}

bool Save(TAllPQRData* ARegister, TqorEnvironment* AEnv) { return Documents().Save(ARegister, AEnv); }

bool CanClose(TAllPQRData* ARegister, const QString& AText, TqorEnvironment* AEnv) {
  return Documents().CloseQuery(ARegister, AText, AEnv);
}

void Close(TAllPQRData* ARegister) {
  if (!ARegister) return;
  if (PQRDataFilter().DataToFilter() == ARegister) PQRDataFilter().SetDataToFilter(nullptr);
  Documents().Close(ARegister);
}

TPQRData* NewPQR(TAllPQRData* ARegister, const QString& ANumber) {
  if (!ARegister || ARegister->GetReadOnly()) return nullptr;
  auto* pqr = dynamic_cast<TPQRData*>(ARegister->PQRs()->CreateItem());
  if (!pqr) return nullptr;
  if (TValueData* no = pqr->ValueD(QStringLiteral("PQRNo"))) no->SetValue(ANumber);
  pqr->CreateFirstScopes();
  return Append(ARegister, pqr);
}

TPQRData* CopyPQR(TAllPQRData* ARegister, const TPQRData* ASource, const QString& ANumber) {
  if (!ARegister || ARegister->GetReadOnly() || !ASource) return nullptr;
  auto* pqr = dynamic_cast<TPQRData*>(ARegister->PQRs()->CreateItem());
  if (!pqr) return nullptr;
  ASource->CopyTo(pqr);
  if (TValueData* no = pqr->ValueD(QStringLiteral("PQRNo"))) no->SetValue(ANumber);
  return Append(ARegister, pqr);
}

bool DeletePQR(TAllPQRData* ARegister, TPQRData* APQR) {
  if (!ARegister || ARegister->GetReadOnly() || !APQR || ARegister->PQRs()->IndexOfData(APQR) < 0) return false;
  if (ARegister->GetActPQR() == APQR) ARegister->SetActPQR(nullptr);
  ARegister->PQRs()->Delete(APQR, false);
  return true;
}

TPQRScope* ScopeNew(TAllPQRData* ARegister) {
  TPQRData* pqr = FocusedWritable(ARegister);
  TPQRScopeList* scopes = pqr ? pqr->GetScopeList() : nullptr;
  if (!scopes) return nullptr;
  std::unique_ptr<TBaseData> scope = DataFactory().CreateDataMI(QStringLiteral("PQRScope"), PQRScopeMatrixName(), false);
  auto* added = dynamic_cast<TPQRScope*>(scope.get());
  if (!added) return nullptr;
  scopes->Add(scope.release());
  scopes->SetFocusedData(added);
  PQRDataFilter().FilterNow();
  return added;
}

TPQRScope* ScopeCopy(TAllPQRData* ARegister) {
  TPQRData* pqr = FocusedWritable(ARegister);
  TPQRScope* scope = pqr ? pqr->GetActScope() : nullptr;
  if (!scope) return nullptr;
  std::unique_ptr<TPQRScope> copy = scope->Clone();
  if (!copy) return nullptr;
  TPQRScope* added = copy.release();
  pqr->GetScopeList()->Add(added);
  pqr->GetScopeList()->SetFocusedData(added);
  PQRDataFilter().FilterNow();
  return added;
}

bool ScopeDelete(TAllPQRData* ARegister) {
  TPQRData* pqr = FocusedWritable(ARegister);
  TPQRScope* scope = pqr ? pqr->GetActScope() : nullptr;
  if (!scope || pqr->GetScopeList()->GetCount() <= 2) return false;
  pqr->GetScopeList()->Delete(scope);
  PQRDataFilter().FilterNow();
  return true;
}

}  // namespace morv::pqrcmd
