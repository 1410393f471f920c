#include "data/catalogue/DataCorrector.h"

#include "data/Hooks.h"
#include "data/node/BaseData.h"
#include "data/node/ValueData.h"

namespace morv {

void TDataCorrector::CorrectPQRwitNoScopes(TBaseData* AAllPQRData) {
  auto* reg = dynamic_cast<IPQRRegisterScopes*>(AAllPQRData);
  if (!reg) return;
  for (int i = reg->PQRCount() - 1; i >= 0; --i) {
    TBaseData* pqr = reg->PQRAt(i);
    if (pqr && reg->PQRScopeCount(pqr) == 0) reg->DeletePQR(pqr);
  }
}

void TDataCorrector::CorrectExamType(TBaseData* AExamList) {
  const auto& byType = DataHooks().ExamByType;
  if (!AExamList || !byType) return;
  TBaseData* exam = byType(AExamList, QStringLiteral(u"Durchstrahlungsprüfung"));
  if (!exam) return;
  TValueData* typeC = exam->ValueD(QStringLiteral("TypeC"));
  if (!typeC) return;
  const QString corrected = QStringLiteral("RT / UT");
  if (typeC->GetValue() == corrected) return;
  typeC->SetValue(corrected);
  typeC->SetModified(false);
}

}  // namespace morv
