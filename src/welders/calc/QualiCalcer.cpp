#include "welders/calc/QualiCalcer.h"

#include <algorithm>
#include <stdexcept>

#include "data/node/ValueData.h"
#include "welders/WelderData.h"
#include "welders/calc/CalcerRules_p.h"

namespace morv {

// ------------------------------------------------------------ rule base

TQualiParamCalcerBase::TQualiParamCalcerBase(TMorvQualiCalcer* ACalcer, const QString& ACondValueName,
                                             const QString& AValueName)
    : FCalcer(ACalcer), FValueName(AValueName), FCondValueName(ACondValueName) {}

TQualiParamCalcerBase::TQualiParamCalcerBase(TMorvQualiCalcer* ACalcer, const QString& AValueName)
    : FCalcer(ACalcer), FValueName(AValueName) {}

bool TQualiParamCalcerBase::CheckManual(TMorvQualiNorm, QString& AValue) {
  AValue.clear();
  return false;
}

bool TQualiParamCalcerBase::GetValue(TMorvQualiNorm ANorm, QString& AValue) {
  AValue.clear();
  if (CheckManual(ANorm, AValue)) return true;
  return CheckArrayValues(ANorm, AValue);
}

QString TQualiParamCalcerBase::TestText() const {
  const QString text = FTestValue ? FTestValue->GetS() : QString();
  return FTestValueCallback ? FTestValueCallback(text) : text;
}

TValueData* TQualiParamCalcerBase::TestScopeValue(const QString& AName) const {
  TWeldQualiScope* scope = FCalcer ? FCalcer->TestScope() : nullptr;
  return scope && !AName.isEmpty() ? scope->ValueNoL(AName) : nullptr;
}

bool TQualiParamCalcerBase::CheckArrayValues(TMorvQualiNorm ANorm, QString& AValue) const {
  AValue.clear();
  const QString test = TestText();
  for (const TQualiCalcItem& item : FItems) {
    if (std::find(item.Norms.begin(), item.Norms.end(), ANorm) == item.Norms.end()) continue;
    if (!MatchConditions(item)) continue;
    if (item.TestValue == QLatin1String("*") || item.TestValue == test) {
      AValue = item.RangeValue;
      return true;
    }
    if (item.TestValue == QLatin1String("$same$")) {
      AValue = test;
      return true;
    }
  }
  return false;
}

bool TQualiParamCalcerBase::MatchConditions(const TQualiCalcItem& AItem) const {
  for (int i = 0; i < AItem.CondNames.size(); ++i) {
    const QString& want = AItem.CondValues.at(i);
    if (want == QLatin1String("*")) return true;
    // a condition on a value the scope doesn't hold counts as met
    const TValueData* v = TestScopeValue(AItem.CondNames.at(i));
    if (v && v->GetS() != want) return false;
  }
  return true;
}

TQualiCalcItem& TQualiParamCalcerBase::Add(const QStringList& ACondParamValues, const QString& ATestValue,
                                           const QString& ARangeValue) {
  if (ACondParamValues.size() != AddCondParamNames.size())
    throw std::logic_error("Condition Names <> Condition Value");
  FItems.push_back({AddNorm, AddCondParamNames, ACondParamValues, ATestValue, ARangeValue});
  return FItems.back();
}

TQualiCalcItem& TQualiParamCalcerBase::Add(const QString& ATestValue, const QString& ARangeValue) {
  return Add(QStringList(), ATestValue, ARangeValue);
}

TQualiCalcItem& TQualiParamCalcerBase::Add(const QString& ACondition, const QString& ATestValue,
                                           const QString& ARangeValue) {
  return Add(ACondition.isEmpty() ? QStringList() : QStringList{ACondition}, ATestValue, ARangeValue);
}

// ------------------------------------------------------------ calculator

TMorvQualiCalcer::~TMorvQualiCalcer() = default;

template <class R, class... Args>
void TMorvQualiCalcer::AddRule(Args&&... AArgs) {
  auto rule = std::make_unique<R>(this, std::forward<Args>(AArgs)...);
  rule->Init();
  FRules.push_back(std::move(rule));
}

void TMorvQualiCalcer::Init_Generell() {
  using namespace calcrules;
  AddRule<TQualiParamCalcerProductForm>(QStringLiteral("wqsPlateOrTube"));
  AddRule<TQualiParamCalcerJointType>(QStringLiteral("wqsJointtype"));
  AddRule<TQualiParamCalcerJointType3>(QStringLiteral("wqsJointtype3"));
  AddRule<TQualiParamCalcerMatGroup>(QStringLiteral("wqsWksgroup"));
  // thickness and diameter run here, between the material group and the
  // base materials
  AddRule<TQualiParamCalcerPno>(QStringLiteral("wqsBaseMaterials"));
}

void TMorvQualiCalcer::Init_Process() {
  using namespace calcrules;
  // transfer mode, process and transfer mode again run first
  AddRule<TQualiParamCalcerSZWGroup>(QStringLiteral("wqsSZWgroup"));
  AddRule<TQualiParamCalcerSZW>(QStringLiteral("wqsFiller"));
  // the position rules and the progression run here
  AddRule<TQualiParamCalcerJointDetails>(QStringLiteral("wqsJoindetails"));
  // the filler thickness runs here
  AddRule<TQualiParamCalcerSZWConsumablesInsert>(QStringLiteral("wqsFillerConsumablesInsert"));
  AddRule<TQualiParamCalcerSZWProductForm>(QStringLiteral("wqsFillerVariety"));
  // gas, joint layers and both current types run here
  AddRule<TQualiParamCalcerVisualCheck>(QStringLiteral("wqsVisualCheck"));
  AddRule<TQualiParamCalcerArcLengthControl>(QStringLiteral("wqsArcControl"));
  AddRule<TQualiParamCalcerArcVoltageControl>(QStringLiteral("ArcControlVoltage"));
  AddRule<TQualiParamCalcerSeamTrack>(QStringLiteral("wqsSeamTrack"));
  AddRule<TQualiParamCalcerWeldSensor>(QStringLiteral("wqsWeldSensor"));
  AddRule<TQualiParamCalcerWeldRun>(QStringLiteral("wqsWeldRun"));
  AddRule<TQualiParamCalcerBacking>(QStringLiteral("wqsBacking"));
  AddRule<TQualiParamCalcerBackingGas>(QStringLiteral("BackingGas"));
  AddRule<TQualiParamCalcerRetainers>(QStringLiteral("wqsRetainers"));
  AddRule<TQualiParamCalcerWeldUnitKind>(QStringLiteral("wqsWeldUnitKind"));
  AddRule<TQualiParamCalcerWeldingDrive>(QStringLiteral("WeldingDrive"));
  AddRule<TQualiParamCalcerLaserType>(QStringLiteral("LaserType"));
}

namespace {
QStringList NamesOf(void (TMorvQualiCalcer::*AInit)()) {
  TMorvQualiCalcer c;
  (c.*AInit)();
  QStringList names;
  for (const auto& r : c.Rules()) names << r->ValueName();
  return names;
}
}  // namespace

QStringList TMorvQualiCalcer::GenerellValueNames() { return NamesOf(&TMorvQualiCalcer::Init_Generell); }
QStringList TMorvQualiCalcer::ProcessValueNames() { return NamesOf(&TMorvQualiCalcer::Init_Process); }

void TMorvQualiCalcer::Calc(TWeldQualiScope* ATestScope) {
  FRules.clear();
  FQuali = nullptr;
  FTestScope = nullptr;
  FCalcScope = nullptr;
  if (!ATestScope) return;
  TBaseData* holder = ATestScope->GetParentDataD();
  if (dynamic_cast<TWeldQuali*>(holder))
    Init_Generell();
  else
    Init_Process();
  FTestScope = ATestScope;
  for (TBaseData* p = holder; p; p = p->GetParentDataD())
    if ((FQuali = dynamic_cast<TWeldQuali*>(p))) break;
  if (!FQuali) return;
  FNorm = TWeldQualiHelper::GetNorm(FQuali);
  auto* list = dynamic_cast<TWeldQualiScopeList*>(ATestScope->ParentList());
  FCalcScope = list ? list->byType(QStringLiteral("C")) : nullptr;
  if (FCalcScope) CalcYet();
}

void TMorvQualiCalcer::CalcYet() {
  if (!FTestScope || !FCalcScope) return;
  for (TBaseData* v : FCalcScope->ValueList())
    if (auto* value = dynamic_cast<TValueData*>(v)) value->SubInfo().SetI(kTakeCalcedData, 0);
  for (const auto& rule : FRules) {
    TValueData* test = FTestScope->ValueNoL(rule->ValueName());
    if (!test) continue;
    rule->Bind(test, rule->CondValueName().isEmpty() ? nullptr : FTestScope->ValueNoL(rule->CondValueName()));
    QString text;
    if (!rule->GetValue(FNorm, text)) continue;
    if (TValueData* target = FCalcScope->ValueNoL(rule->ValueName())) {
      target->SetValue(text);
      target->SubInfo().SetI(kTakeCalcedData, 2);
    }
  }
}

TMorvQualiCalcer& QualiCalcer() {
  static TMorvQualiCalcer calcer;
  return calcer;
}

}  // namespace morv
