#include "welders/calc/QualiCalcer.h"

#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

#include "data/node/ValueData.h"
#include "welders/WelderData.h"
#include "welders/calc/CalcerRules_p.h"
#include "welders/range/RangeRules_p.h"

namespace morv {

// ------------------------------------------------------------ run

TValueData* TQualiCalcRun::Find(TIndex& AIndex, const TBaseData* AScope, const QString& AName, int* ASlot) const {
  if (ASlot) *ASlot = -1;
  if (!AScope || AName.isEmpty()) return nullptr;
  const int slot = Slots ? Slots->value(AName, -1) : -1;
  // a name no rule of the list looks up: the node's own look-up
  if (slot < 0) return AScope->ValueNoL(AName);
  if (AIndex.Scope != AScope) {
    AIndex.Scope = AScope;
    const size_t n = static_cast<size_t>(Slots->size());
    AIndex.Values.assign(n, nullptr);
    AIndex.Texts.assign(n, QString());
    AIndex.HasText.assign(n, false);
    for (TBaseData* d : AScope->ValueList()) {
      TValueData* v = d->AsValue();
      const int at = v ? Slots->value(v->DataName(), -1) : -1;
      if (at >= 0 && !AIndex.Values[static_cast<size_t>(at)]) AIndex.Values[static_cast<size_t>(at)] = v;
    }
  }
  if (ASlot) *ASlot = slot;
  return AIndex.Values[static_cast<size_t>(slot)];
}

TValueData* TQualiCalcRun::TestScopeValue(const QString& AName) const { return Find(FTestIndex, TestScope, AName); }

namespace {
const QString kCalcProcessName = QStringLiteral("wqsProcess");
}  // namespace

const QString* TQualiCalcRun::TestScopeText(const QString& AName) const {
  if (ProcessCode && AName == kCalcProcessName) return ProcessCode;
  int slot = -1;
  TValueData* v = Find(FTestIndex, TestScope, AName, &slot);
  if (!v) return nullptr;
  if (slot < 0) {
    // a name the list doesn't keep: read afresh
    FOtherText = v->GetS();
    return &FOtherText;
  }
  const size_t at = static_cast<size_t>(slot);
  if (!FTestIndex.HasText[at]) {
    FTestIndex.Texts[at] = v->GetS();
    FTestIndex.HasText[at] = true;
  }
  return &FTestIndex.Texts[at];
}

const QString* TQualiCalcRun::TestScopeTextAt(int ASlot) const {
  if (!Slots || ASlot < 0) return nullptr;
  if (ProcessCode && ASlot == ProcessSlot) return ProcessCode;
  // fills the table on the first look-up of the run
  if (FTestIndex.Scope != TestScope) Find(FTestIndex, TestScope, Slots->key(ASlot));
  const size_t at = static_cast<size_t>(ASlot);
  if (at >= FTestIndex.Values.size() || !FTestIndex.Values[at]) return nullptr;
  if (!FTestIndex.HasText[at]) {
    FTestIndex.Texts[at] = FTestIndex.Values[at]->GetS();
    FTestIndex.HasText[at] = true;
  }
  return &FTestIndex.Texts[at];
}

TValueData* TQualiCalcRun::CalcScopeValue(const QString& AName) const { return Find(FCalcIndex, CalcScope, AName); }

// ------------------------------------------------------------ rule base

TQualiParamCalcerBase::TQualiParamCalcerBase(TMorvQualiCalcer* ACalcer, const QString& ACondValueName,
                                             const QString& AValueName)
    : FCalcer(ACalcer), FValueName(AValueName), FCondValueName(ACondValueName) {}

TQualiParamCalcerBase::TQualiParamCalcerBase(TMorvQualiCalcer* ACalcer, const QString& AValueName)
    : FCalcer(ACalcer), FValueName(AValueName) {}

bool TQualiParamCalcerBase::CheckManual(const TQualiCalcRun&, TMorvQualiNorm, QString& AValue) const {
  AValue.clear();
  return false;
}

bool TQualiParamCalcerBase::GetValue(const TQualiCalcRun& ARun, TMorvQualiNorm ANorm, QString& AValue) const {
  AValue.clear();
  if (CheckManual(ARun, ANorm, AValue)) return true;
  return CheckArrayValues(ARun, ANorm, AValue);
}

QString TQualiParamCalcerBase::TestText(const TQualiCalcRun& ARun) const {
  const QString text = ARun.ProcessCode && FValueName == kCalcProcessName ? *ARun.ProcessCode
                       : ARun.TestValue                                   ? ARun.TestValue->GetS()
                                                                          : QString();
  return FTestValueCallback ? FTestValueCallback(text) : text;
}

bool TQualiParamCalcerBase::CheckArrayValues(const TQualiCalcRun& ARun, TMorvQualiNorm ANorm,
                                             QString& AValue) const {
  AValue.clear();
  const QString test = TestText(ARun);
  for (const TQualiCalcItem& item : FItems) {
    if (std::find(item.Norms.begin(), item.Norms.end(), ANorm) == item.Norms.end()) continue;
    if (!MatchConditions(ARun, item)) continue;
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

bool TQualiParamCalcerBase::MatchConditions(const TQualiCalcRun& ARun, const TQualiCalcItem& AItem) const {
  for (int i = 0; i < AItem.CondNames.size(); ++i) {
    const QString& want = AItem.CondValues.at(i);
    if (want == QLatin1String("*")) return true;
    // a condition on a value the scope doesn't hold counts as met
    const bool bySlot = ARun.Slots && static_cast<size_t>(i) < AItem.CondSlots.size();
    const QString* text = bySlot ? ARun.TestScopeTextAt(AItem.CondSlots[static_cast<size_t>(i)])
                                 : ARun.TestScopeText(AItem.CondNames.at(i));
    if (text && *text != want) return false;
  }
  return true;
}

TQualiCalcItem& TQualiParamCalcerBase::Add(const QStringList& ACondParamValues, const QString& ATestValue,
                                           const QString& ARangeValue) {
  if (ACondParamValues.size() != AddCondParamNames.size())
    throw std::logic_error("Condition Names <> Condition Value");
  FItems.push_back({AddNorm, AddCondParamNames, ACondParamValues, ATestValue, ARangeValue, {}});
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
void TMorvQualiCalcer::AddRule(TQualiRuleList& AList, Args&&... AArgs) {
  auto rule = std::make_unique<R>(this, std::forward<Args>(AArgs)...);
  rule->Init();
  AList.push_back(std::move(rule));
}

void TMorvQualiCalcer::Init_Generell() {
  using namespace calcrules;
  if (!FGenerell.empty()) return;
  TQualiRuleList& l = FGenerell;
  AddRule<TQualiParamCalcerProductForm>(l, QStringLiteral("wqsPlateOrTube"));
  AddRule<TQualiParamCalcerJointType>(l, QStringLiteral("wqsJointtype"));
  AddRule<TQualiParamCalcerJointType3>(l, QStringLiteral("wqsJointtype3"));
  AddRule<TQualiParamCalcerMatGroup>(l, QStringLiteral("wqsWksgroup"));
  AddRule<TQualiParamCalcerThickness>(l, QStringLiteral("wqsThickness"), QStringLiteral("wqsThickness"));
  AddRule<TQualiParamCalcerDiameter>(l, QStringLiteral("wqsDiameter"), QStringLiteral("wqsDiameter"));
  AddRule<TQualiParamCalcerPno>(l, QStringLiteral("wqsBaseMaterials"));
  MakeSlots(l, FGenerellSlots);
}

void TMorvQualiCalcer::Init_Process() {
  using namespace calcrules;
  if (!FProcess.empty()) return;
  TQualiRuleList& l = FProcess;
  const QString transfer = QStringLiteral("Uebergang");
  // the process range of AWS reads the transfer mode computed before it
  AddRule<TQualiParamCalcerTransferMode2>(l, transfer);
  AddRule<TQualiParamCalcerWeldMethod>(l, QStringLiteral("wqsProcess"));
  AddRule<TQualiParamCalcerTransferMode>(l, QStringLiteral("wqsTransferMode"));
  AddRule<TQualiParamCalcerTransferMode2>(l, transfer);
  AddRule<TQualiParamCalcerSZWGroup>(l, QStringLiteral("wqsSZWgroup"));
  AddRule<TQualiParamCalcerSZW>(l, QStringLiteral("wqsFiller"));
  AddRule<TQualiParamCalcerPostion>(l, QStringLiteral("wqsPosition"));
  for (const QString& name : PositionRangeNames()) AddRule<TQualiParamCalcerPostionASME>(l, name);
  for (const QString& name : PositionRangeNames()) AddRule<TQualiParamCalcerPostionAWS>(l, name);
  AddRule<TQualiParamCalcerProgression>(l, QStringLiteral("Progression"));
  AddRule<TQualiParamCalcerJointDetails>(l, QStringLiteral("wqsJoindetails"));
  AddRule<TQualiParamCalcerSZWThickness>(l, QStringLiteral("wqsFillerThickness"),
                                         QStringLiteral("wqsFillerThickness"));
  AddRule<TQualiParamCalcerSZWConsumablesInsert>(l, QStringLiteral("wqsFillerConsumablesInsert"));
  AddRule<TQualiParamCalcerSZWProductForm>(l, QStringLiteral("wqsFillerVariety"));
  AddRule<TQualiParamCalcerGas>(l, QStringLiteral("wqsGas"));
  AddRule<TQualiParamCalcerJointLayers>(l, QStringLiteral("wqsJointlayers"));
  AddRule<TQualiParamCalcerCurrentType>(l, QStringLiteral("wqsCurrentType"));
  AddRule<TQualiParamCalcerCurrentType>(l, QStringLiteral("CurrentType"));
  AddRule<TQualiParamCalcerVisualCheck>(l, QStringLiteral("wqsVisualCheck"));
  AddRule<TQualiParamCalcerArcLengthControl>(l, QStringLiteral("wqsArcControl"));
  AddRule<TQualiParamCalcerArcVoltageControl>(l, QStringLiteral("ArcControlVoltage"));
  AddRule<TQualiParamCalcerSeamTrack>(l, QStringLiteral("wqsSeamTrack"));
  AddRule<TQualiParamCalcerWeldSensor>(l, QStringLiteral("wqsWeldSensor"));
  AddRule<TQualiParamCalcerWeldRun>(l, QStringLiteral("wqsWeldRun"));
  AddRule<TQualiParamCalcerBacking>(l, QStringLiteral("wqsBacking"));
  AddRule<TQualiParamCalcerBackingGas>(l, QStringLiteral("BackingGas"));
  AddRule<TQualiParamCalcerRetainers>(l, QStringLiteral("wqsRetainers"));
  AddRule<TQualiParamCalcerWeldUnitKind>(l, QStringLiteral("wqsWeldUnitKind"));
  AddRule<TQualiParamCalcerWeldingDrive>(l, QStringLiteral("WeldingDrive"));
  AddRule<TQualiParamCalcerLaserType>(l, QStringLiteral("LaserType"));
  MakeSlots(l, FProcessSlots);
}

void TQualiParamCalcerBase::SetCondSlots(const QHash<QString, int>& ASlots) {
  for (TQualiCalcItem& row : FItems) {
    row.CondSlots.clear();
    for (const QString& n : row.CondNames) row.CondSlots.push_back(ASlots.value(n, -1));
  }
}

void TMorvQualiCalcer::MakeSlots(TQualiRuleList& AList, QHash<QString, int>& ASlots) {
  auto add = [&](const QString& AName) {
    if (!AName.isEmpty() && !ASlots.contains(AName)) ASlots.insert(AName, static_cast<int>(ASlots.size()));
  };
  for (const auto& rule : AList) {
    add(rule->ValueName());
    add(rule->CondValueName());
    for (const QString& n : rule->ReadValueNames()) add(n);
    for (const TQualiCalcItem& row : rule->Items())
      for (const QString& n : row.CondNames) add(n);
  }
  for (auto& rule : AList) rule->SetCondSlots(ASlots);
}

const TQualiRuleList& TMorvQualiCalcer::GenerellRules() {
  Init_Generell();
  return FGenerell;
}

const TQualiRuleList& TMorvQualiCalcer::ProcessRules() {
  Init_Process();
  return FProcess;
}

namespace {
QStringList NamesOf(const TQualiRuleList& ARules) {
  QStringList names;
  for (const auto& r : ARules) names << r->ValueName();
  return names;
}
}  // namespace

QStringList TMorvQualiCalcer::GenerellValueNames() { return NamesOf(QualiCalcer().GenerellRules()); }
QStringList TMorvQualiCalcer::ProcessValueNames() { return NamesOf(QualiCalcer().ProcessRules()); }

void TMorvQualiCalcer::Calc(TWeldQualiScope* ATestScope) {
  if (!ATestScope) return;
  TQualiCalcRun run;
  TBaseData* holder = ATestScope->GetParentDataD();
  const bool own = dynamic_cast<TWeldQuali*>(holder) != nullptr;
  run.Rules = own ? &GenerellRules() : &ProcessRules();
  run.Slots = own ? &FGenerellSlots : &FProcessSlots;
  run.TestScope = ATestScope;
  // the qualification's own scope names its processes without rules keyed on them
  run.ProcessSlot = own ? -1 : run.Slots->value(kCalcProcessName, -1);
  for (TBaseData* p = holder; p; p = p->GetParentDataD())
    if ((run.Quali = dynamic_cast<TWeldQuali*>(p))) break;
  if (!run.Quali) return;
  run.Norm = TWeldQualiHelper::GetNorm(run.Quali);
  auto* list = dynamic_cast<TWeldQualiScopeList*>(ATestScope->ParentList());
  run.CalcScope = list ? list->byType(QStringLiteral("C")) : nullptr;
  if (run.CalcScope) CalcYet(run);
}

void TMorvQualiCalcer::CalcYet(TQualiCalcRun& ARun) {
  if (!ARun.TestScope || !ARun.CalcScope || !ARun.Rules) return;
  // a value without the attribute reads 0 already: only marked ones change
  for (TBaseData* v : ARun.CalcScope->ValueList())
    if (auto* value = dynamic_cast<TValueData*>(v))
      if (const TValueInfo* info = value->FindSubInfo(); info && info->GetI(kTakeCalcedData) != 0)
        value->SubInfo().SetI(kTakeCalcedData, 0);
  // a test of several processes in one column: each process gets the range
  // of its own rules, and the cell joins them
  QStringList codes;
  if (ARun.ProcessSlot >= 0)
    if (const TValueData* process = ARun.TestScopeValue(kCalcProcessName)) codes = ProcessCodes(process->GetS());
  for (const auto& rule : *ARun.Rules) {
    ARun.TestValue = ARun.TestScopeValue(rule->ValueName());
    if (!ARun.TestValue) continue;
    ARun.CondValue = ARun.TestScopeValue(rule->CondValueName());
    QString text;
    bool found = false;
    if (codes.size() < 2) {
      found = rule->GetValue(ARun, ARun.Norm, text);
    } else if (!rule->PerProcess()) {
      ARun.ProcessCode = &codes.first();
      found = rule->GetValue(ARun, ARun.Norm, text);
    } else {
      QStringList parts;
      for (const QString& code : codes) {
        ARun.ProcessCode = &code;
        QString one;
        if (!rule->GetValue(ARun, ARun.Norm, one)) continue;
        found = true;
        for (const QString& part : one.split(QStringLiteral(", "), Qt::SkipEmptyParts))
          if (!parts.contains(part.trimmed())) parts << part.trimmed();
      }
      text = parts.join(QStringLiteral(", "));
    }
    ARun.ProcessCode = nullptr;
    if (!found) continue;
    if (TValueData* target = ARun.CalcScopeValue(rule->ValueName())) {
      target->SetValue(text);
      target->SubInfo().SetI(kTakeCalcedData, 2);
    }
  }
  ARun.TestValue = nullptr;
  ARun.CondValue = nullptr;
}

QStringList TMorvQualiCalcer::ProcessCodes(const QString& AText) {
  QStringList codes;
  static const QRegularExpression separators(QStringLiteral("[/,;+]"));
  for (const QString& part : AText.split(separators, Qt::SkipEmptyParts))
    if (const QString code = part.trimmed(); !code.isEmpty() && !codes.contains(code)) codes << code;
  return codes;
}

TMorvQualiCalcer& QualiCalcer() {
  static TMorvQualiCalcer calcer;
  return calcer;
}

}  // namespace morv
