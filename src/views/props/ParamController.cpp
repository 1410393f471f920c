#include "views/props/ParamController.h"

#include <QWidget>

#include "data/node/BaseItem.h"
#include "data/node/DataUtils.h"
#include "data/node/SelDatas.h"
#include "data/node/ValueData.h"
#include "lang/dialogs/MorvDialogs.h"
#include "lang/texts/MatrixTexte.h"
#include "lang/texts/Texte.h"
#include "views/editors/MorvCtrlIntf.h"

namespace morv {

namespace {

// The value as a tree shows it: a float with its unit, a date as date text,
// a choice as its look-up text.
QString DisplayText(const TBaseData* AValue) {
  return TMorvTexte::TreeText(AValue, false, false, QStringLiteral("Self"));
}

}  // namespace

TMorvParamController::TMorvParamController(const QString& AValueName, IMorvCtrl* AEdit)
    : FEdit(AEdit),
      FEditAlive(dynamic_cast<QObject*>(AEdit)),
      FEditIsObject(FEditAlive != nullptr),
      FValueName(AValueName) {
  FObserver = TObserver::Create([this](const QString& AValue, TObject* AObj) { updateValue(AValue, AObj); });
  if (FEdit)
    FEdit->SetOnValue([this](IMorvCtrl* ASender, const QString& AValue) { DoOnValue(ASender, AValue); });
}

TMorvParamController::~TMorvParamController() {
  Cleanup();
  // an editor that outlives its controller must not call into it
  if (IMorvCtrl* edit = Edit()) edit->SetOnValue({});
}

std::vector<TValueData*> TMorvParamController::Params() const {
  std::vector<TValueData*> values;
  for (const auto& p : FParams)
    if (TValueData* v = p.get()) values.push_back(v);
  return values;
}

void TMorvParamController::Cleanup() {
  FBaseParam = nullptr;
  for (const auto& p : FParams)
    if (TValueData* v = p.get()) v->ObserverAbmelden(FObserver);
  FParams.clear();
}

void TMorvParamController::CommitBeforeRebind() {
  // what the user typed belongs to the object shown so far: the focused row
  // may change without the editor losing the focus (a tab bar takes none)
  if (IMorvCtrl* edit = Edit(); edit && !FParams.empty()) edit->CommitTyped();
}

void TMorvParamController::UpdateData(TBaseData* Data) {
  CommitBeforeRebind();
  Cleanup();
  if (!Data) {
    ShowNothingBound();
    return;
  }
  UpdateOneData(Data);
}

void TMorvParamController::UpdateDatas(TSelectionList* SelDatas) {
  CommitBeforeRebind();
  Cleanup();
  if (!SelDatas || SelDatas->isEmpty()) {
    ShowNothingBound();
    return;
  }
  for (TBaseItem* item : SelDatas->ToVector()) UpdateOneData(item);
}

void TMorvParamController::UpdateOneData(TBaseData* Data) {
  SetEditEnabled(true);
  if (TValueData* value = Data ? TMorvDataUtils::GetValue(Data, FValueName) : nullptr)
    FParams.emplace_back(value);
  FBaseParam = FParams.empty() ? nullptr : FParams.front().get();
  QString pure = NilText();
  QString display = NilText();
  TValueData* base = FBaseParam.get();
  if (FParams.size() == 1 && base) {
    pure = base->GetValue();
    display = DisplayText(base);
    base->ObserverAnmelden(FObserver);
  }
  if (IMorvCtrl* edit = Edit()) edit->SetValueS(edit->GetWantPureValue() ? pure : display);
  UpdateCanEditState();
  if (FOnParamUpdate) FOnParamUpdate(base, display);
  UpdateLabel();
}

void TMorvParamController::ShowNothingBound() {
  ShowText(NilText());
  SetEditEnabled(false);
  UpdateCanEditState();
  if (FOnParamUpdate) FOnParamUpdate(nullptr, NilText());
}

void TMorvParamController::SetEditEnabled(bool AEnabled) {
  auto* widget = qobject_cast<QWidget*>(FEditAlive.data());
  if (!widget) return;
  if (!AEnabled) {
    if (!widget->isEnabled()) return;  // the page disabled it: leave it so
    widget->setEnabled(false);
    FDisabledHere = true;
  } else if (FDisabledHere) {
    widget->setEnabled(true);
    FDisabledHere = false;
  }
}

void TMorvParamController::ShowText(const QString& AText) {
  if (IMorvCtrl* edit = Edit()) edit->SetValueS(AText);
}

void TMorvParamController::UpdateLabel() {
  TValueData* base = FBaseParam.get();
  IMorvCtrl* edit = Edit();
  if (!base || !edit || !edit->hasLabel()) return;
  QString caption;
  if (FOnGetCaption) FOnGetCaption(base, caption);
  if (caption.isEmpty()) caption = TMatrixTexte::CaptionText(base, base->GetWorldNorm(), false);
  // a value without any caption leaves the label as it is, never blank
  if (!caption.isEmpty()) edit->SetLabelText(caption);
}

void TMorvParamController::DoOnValue(IMorvCtrl*, const QString& AValue) {
  // a copy: a write may make the page bind again, which empties the list
  const std::vector<TWeak<TValueData>> targets = FParams;
  // a text a value refuses (a save and a load would change it, "12.5"
  // where the decimal separator is a comma; two numbers in a number field)
  // is refused for all, before anything is written
  for (const auto& target : targets) {
    const TValueData* value = target.get();
    const QString refusal = value ? value->TextRefusal(AValue) : QString();
    if (refusal.isEmpty()) continue;
    MorvMsgDlg(refusal, mtError, {mbOK});
    TValueData* base = FBaseParam.get();
    IMorvCtrl* edit = Edit();
    if (edit && base && FParams.size() == 1)
      edit->SetValueS(edit->GetWantPureValue() ? base->GetValue() : DisplayText(base));
    else if (edit)
      edit->SetValueS(NilText());
    return;
  }
  for (const auto& target : targets)
    if (TValueData* value = target.get()) value->SetValue(value->TypedText(AValue));
}

void TMorvParamController::updateValue(const QString& Value, TObject* obj) {
  IMorvCtrl* edit = Edit();
  if (!edit) return;
  auto* node = dynamic_cast<TBaseData*>(obj);
  if (node && !edit->GetWantPureValue())
    edit->SetValueS(DisplayText(node));
  else
    edit->SetValueS(Value);
  UpdateCanEditState();
  if (FOnParamUpdate) FOnParamUpdate(FBaseParam.get(), Value);
}

// ------------------------------------------------------------ the list

TMorvParamsControlling::~TMorvParamsControlling() { Cleanup(); }

TMorvParamController* TMorvParamsControlling::AddPC(const QString& AValueName, IMorvCtrl* AEdit) {
  FItems.push_back(std::make_unique<TMorvParamController>(AValueName, AEdit));
  return FItems.back().get();
}

void TMorvParamsControlling::UpdateData(TBaseData* Data) {
  for (size_t i = 0; i < FItems.size(); ++i) FItems[i]->UpdateData(Data);
}

void TMorvParamsControlling::UpdateDatas(TSelectionList* SelDatas) {
  for (size_t i = 0; i < FItems.size(); ++i) FItems[i]->UpdateDatas(SelDatas);
}

void TMorvParamsControlling::InitLang() {
  for (auto& item : FItems) item->UpdateLabel();
}

void TMorvParamsControlling::Cleanup() {
  for (auto& item : FItems) item->Cleanup();
}

}  // namespace morv
