#include "welders/WelderData.h"

#include "data/node/DataUtils.h"
#include "data/node/ValueData.h"

namespace morv {

namespace {
const QString kScopeList = QStringLiteral("WeldQualiScopeList");

bool ValueIsTrue(const TBaseData* AData, const QString& AName) {
  const TValueData* v = AData ? AData->ValueD(AName) : nullptr;
  return v && v->GetAsBoolean();
}
}  // namespace

// ------------------------------------------------------------ scopes

void TWeldQualiScope::Init(const QString& AType) {
  TValueData* type = ValueD(QStringLiteral("wqsType"));
  if (!type) {
    type = new TValueData(this, QStringLiteral("wqsType"));
    AddToValueList(type);
  }
  type->SetSilent(AType);
}

QString TWeldQualiScope::ScopeType() const {
  const TValueData* type = ValueD(QStringLiteral("wqsType"));
  return type ? type->GetS() : QString();
}

TWeldQualiScopeList::TWeldQualiScopeList() { SetTypeValueName(QStringLiteral("wqsType")); }

TWeldQualiScopeList::TWeldQualiScopeList(TBaseData* AParentData, const QString& ANodeName)
    : TItemList(AParentData, ANodeName) {
  SetTypeValueName(QStringLiteral("wqsType"));
}

TWeldQualiScope* TWeldQualiScopeList::byType(const QString& AType) const {
  return dynamic_cast<TWeldQualiScope*>(ItemDataByType(AType));
}

// ------------------------------------------------------------ processes

TWeldQualiProcess::TWeldQualiProcess() { SetDefaultListName(kScopeList); }

TWeldQualiProcess::TWeldQualiProcess(TBaseData* AParentData, const QString& ANodeName)
    : TBaseItem(AParentData, ANodeName) {
  SetDefaultListName(kScopeList);
}

TWeldQualiScopeList* TWeldQualiProcess::GetWQScopes() const {
  return ChildAs<TWeldQualiScopeList>(this, kScopeList);
}

// ------------------------------------------------------------ exams

TWeldQualiExamType* TWeldQualiExamList::byType(const QString& AType) const {
  return dynamic_cast<TWeldQualiExamType*>(ItemDataByValue(QStringLiteral("TypeC"), AType));
}

// ------------------------------------------------------------ qualifications

TWeldQuali::TWeldQuali() { SetDefaultListName(kScopeList); }

TWeldQuali::TWeldQuali(TBaseData* AParentData, const QString& ANodeName) : TBaseItem(AParentData, ANodeName) {
  SetDefaultListName(kScopeList);
}

void TWeldQuali::AfterCreate() {
  TBaseItem::AfterCreate();
  TValueData* visible = ValueD(QStringLiteral("Visible"));
  if (!visible) {
    visible = new TValueData(this, QStringLiteral("Visible"));
    visible->SetVType(TValueTypeEnum::vtBool);
    visible->SetXMLSave(false);
    AddToValueList(visible);
  }
  visible->SetOnGetBoolValue([this](TValueData*) { return IsVisible(); });
}

TWeldQualiScopeList* TWeldQuali::GetWQScopes() const {
  return ChildAs<TWeldQualiScopeList>(this, kScopeList);
}

TWeldQualiExamList* TWeldQuali::GetExamList() const {
  return ChildAs<TWeldQualiExamList>(this, QStringLiteral("ExamList"));
}

TWelder* TWeldQuali::GetWelder() const { return dynamic_cast<TWelder*>(ParentData()); }

bool TWeldQuali::IsVisible() const {
  if (ValueIsTrue(this, QStringLiteral("Filtered"))) return false;
  const TWeldQualiScopeList* scopes = GetWQScopes();
  const TWeldQualiScope* test = scopes ? scopes->byType(QStringLiteral("T")) : nullptr;
  const TWeldQualiScope* range = scopes ? scopes->byType(QStringLiteral("R")) : nullptr;
  return !(ValueIsTrue(test, QStringLiteral("Filtered")) && ValueIsTrue(range, QStringLiteral("Filtered")));
}

TBaseData* TWeldQuali::NavScopeByType(const QString& AType) const {
  const TWeldQualiScopeList* scopes = GetWQScopes();
  return scopes ? scopes->byType(AType) : nullptr;
}

// ------------------------------------------------------------ welders

TWeldQualiList* TWelder::GetQualis() const {
  return ChildAs<TWeldQualiList>(this, QStringLiteral("QualificationList"));
}

// ------------------------------------------------------------ register

TWelderList* TAllQualiData::GetWelders() const {
  return ChildAs<TWelderList>(this, QStringLiteral("WelderList"));
}

void TAllQualiData::SetActiveWelder(TWelder* AWelder) {
  if (FActiveWelder.get() == AWelder) return;
  FActiveWelder = AWelder;
  NotifyTaskObservers(QStringLiteral("&ObsWelderActivated"), AWelder, true);
}

TBaseData* TAllQualiData::NavActiveWelder() const { return ActiveWelder(); }

// ------------------------------------------------------------ helpers

TMorvQualiNorm TWeldQualiHelper::GetNorm(const TWeldQuali* AQuali) {
  if (!AQuali) return TMorvQualiNorm::qnNone;
  const TValueData* norm = AQuali->ValueD(QStringLiteral("ProofNorm"));
  return TMorvQualiNormUtils::GetNormFromParam(norm ? norm->GetValue() : QString());
}

bool TMorvWelderUtils::hasVisibleQualis(const TWelder* AWelder) {
  const TWeldQualiList* qualis = AWelder ? AWelder->GetQualis() : nullptr;
  if (!qualis) return false;
  for (TBaseItem* item : *qualis) {
    if (const TValueData* visible = item->ValueD(QStringLiteral("Visible"))) {
      if (visible->GetAsBoolean()) return true;
    } else if (auto* quali = dynamic_cast<TWeldQuali*>(item); quali && quali->IsVisible()) {
      return true;
    }
  }
  return false;
}

TWorldNorm TWeldQuali::GetWorldNorm() const {
  switch (TWeldQualiHelper::GetNorm(this)) {
    case TMorvQualiNorm::qnASME:
      return QStringLiteral("A");
    case TMorvQualiNorm::qnAWS:
      return QStringLiteral("W");
    case TMorvQualiNorm::qnOther:
      return QStringLiteral("X");
    default:
      return QStringLiteral("E");
  }
}

}  // namespace morv
