#include "data/DMBase.h"

#include "data/node/BaseData.h"
#include "framework/Environment.h"
#include "framework/Images.h"

namespace morv {

TDMBase::TDMBase(QObject* AParent) : QObject(AParent) {}

TDMBase::~TDMBase() {
  if (TqorEnvironment* env = static_cast<TqorEnvironment*>(FEnvironment.get())) {
    env->RemoveObj(this);
    SetEnvironment(nullptr);
  }
}

TqorEnvironment* TDMBase::GetEnvironment() const {
  if (TObject* env = FEnvironment.get()) return static_cast<TqorEnvironment*>(env);
  return Environment1(const_cast<TDMBase*>(this));
}

void TDMBase::DoEventFIFO(IqorEvent& AEvent) {
  if (AEvent.GetTyp() == 1) InitLang();
}

void TDMBase::SetEnvironment(TqorEnvironment* AEnvironment) {
  auto* old = static_cast<TqorEnvironment*>(FEnvironment.get());
  if (old == AEnvironment) return;
  if (old && old->EventFIFO()) old->EventFIFO()->Abmelden(this);
  FEnvironment = AEnvironment;
  if (AEnvironment && AEnvironment->EventFIFO()) AEnvironment->EventFIFO()->Anmelden(this);
}

void TDMBase::AfterInitEnvironment() {
  TqorEnvironment* env = GetEnvironment();
  if (!env) return;
  if (auto* images = env->Service<IImages>()) InitImages(images);
  InitLang();
}

TBaseData* TDMBase::GetData() const { return static_cast<TBaseData*>(FData.get()); }

void TDMBase::SetData(TBaseData* AData) {
  if (GetData() == AData) return;
  FData = AData;
  AfterSetData();
}

}  // namespace morv
