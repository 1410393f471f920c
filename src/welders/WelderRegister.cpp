// The welders and the register root of welders/WelderData.h.
#include <algorithm>

#include "data/node/DataUtils.h"
#include "data/node/ValueData.h"
#include "welders/WelderData.h"
#include "welders/WelderData_p.h"
#include "welders/WelderUtils.h"

namespace morv {

using welderdetail::EnsureValue;
using welderdetail::TextOf;

namespace {
// AFirst and ASecond joined by ", " (the separator only between two texts).
QString Joined(const QString& AFirst, const QString& ASecond) {
  if (AFirst.isEmpty()) return ASecond;
  if (ASecond.isEmpty()) return AFirst;
  return AFirst + QStringLiteral(", ") + ASecond;
}

bool RegisterNameIs(const QString& AName, const char* AWhat) {
  return AName.compare(QLatin1String(AWhat), Qt::CaseInsensitive) == 0;
}
}  // namespace

// ------------------------------------------------------------ qualification list

void TWeldQualiList::DoNotify(TObject* Sender, TBaseData* Item, TListNotification Action) {
  TItemList::DoNotify(Sender, Item, Action);
  auto* welder = dynamic_cast<TWelder*>(ParentData());
  if (!welder || welder->DataReading() || DataReading()) return;
  welder->CheckAlarm();
}

// ------------------------------------------------------------ welders

void TWelder::AfterCreate() {
  TBaseItem::AfterCreate();
  if (!GetData(QStringLiteral("Pic1"))) new TPicData(this, QStringLiteral("Pic1"));
  // the getters hold the welder only: a handler that small is kept inside
  // the value's handler, without an allocation of its own
  const std::pair<const char*, TValueDataGetValue> alarms[] = {
      {"AlertWelder", [this](TValueData*) { return QString::number(AlertWelder()); }},
      {"AlertOperator", [this](TValueData*) { return QString::number(AlertOperator()); }},
      {"AlertSixM", [this](TValueData*) { return QString::number(AlertSixM()); }},
      {"AlertValid", [this](TValueData*) { return QString::number(AlertValid()); }},
  };
  for (const auto& [name, getter] : alarms) {
    TValueData* v = EnsureValue(this, QString::fromLatin1(name), TValueTypeEnum::vtInteger);
    v->SetXMLSave(false);
    v->SetCanAssign(false);
    v->SetOnGetValue(getter);
  }
  TValueData* fullName = EnsureValue(this, QStringLiteral("FullName"), TValueTypeEnum::vtString);
  fullName->SetXMLSave(false);
  fullName->SetOnGetValue([this](TValueData*) {
    return Joined(TextOf(this, QStringLiteral("Name")), TextOf(this, QStringLiteral("SurName")));
  });
  TValueData* fullBirth = EnsureValue(this, QStringLiteral("FullBirth"), TValueTypeEnum::vtString);
  fullBirth->SetXMLSave(false);
  fullBirth->SetOnGetValue([this](TValueData*) {
    const TValueData* birthday = ValueD(QStringLiteral("Birthday"));
    const QString date = birthday && birthday->hasData()
                             ? TMorvQualiRangeUtils::DateText(TMorvQualiRangeUtils::ParseDate(birthday->GetS()))
                             : QString();
    return Joined(date, TextOf(this, QStringLiteral("Birthplace")));
  });
  if (TWeldQualiList* qualis = GetQualis()) qualis->SetCanAssign(false);
}

void TWelder::ValueChanged(TValueData* Value) {
  TBaseItem::ValueChanged(Value);
  if (!Value) return;
  const QString xml = Value->GetXMLName();
  if (xml == u"FolderUse") TMorvWelderUtils::MakeFolderNameValue(this);
  if (xml == u"SixMonth") CheckAlarm();
  const TBaseData* parent = Value->ParentData();
  if (RegisterNameIs(Value->GetDataName(), "State") && parent && RegisterNameIs(parent->GetDataName(), "Qualification")) CheckAlarm();
}

TWeldQualiList* TWelder::GetQualis() const {
  return ChildAs<TWeldQualiList>(this, QStringLiteral("QualificationList"));
}

bool TWelder::IsActive() const {
  const TValueData* state = ValueD(QStringLiteral("State"));
  return state && state->GetAsBoolean();
}

namespace {
// The highest level AGetter gives over the active qualifications that
// APick takes.
template <class Pick>
int Highest(const TWelder* AWelder, int (TWeldQuali::*AGetter)() const, Pick APick) {
  int best = 0;
  const TWeldQualiList* qualis = AWelder->GetQualis();
  if (!qualis) return 0;
  for (TBaseItem* item : *qualis) {
    auto* quali = dynamic_cast<TWeldQuali*>(item);
    if (quali && quali->IsActive() && APick(*quali)) best = std::max(best, (quali->*AGetter)());
  }
  return best;
}
}  // namespace

int TWelder::AlertWelder() const {
  return Highest(this, &TWeldQuali::AlertSixM, [](const TWeldQuali& q) { return q.WelderType() == u"W"; });
}

int TWelder::AlertOperator() const {
  return Highest(this, &TWeldQuali::AlertSixM, [](const TWeldQuali& q) { return q.WelderType() == u"O"; });
}

int TWelder::AlertSixM() const { return std::max(std::max(AlertWelder(), 0), AlertOperator()); }

int TWelder::AlertValid() const {
  return Highest(this, &TWeldQuali::AlertValid, [](const TWeldQuali& q) {
    const QString norm = q.GetWorldNorm();
    return norm == u"E" || norm == u"X";
  });
}

void TWelder::AlarmLevels(int& ASixMonth, int& AValid) const {
  ASixMonth = AValid = 0;
  const TWeldQualiList* qualis = GetQualis();
  if (!qualis) return;
  for (TBaseItem* item : *qualis) {
    auto* quali = dynamic_cast<TWeldQuali*>(item);
    if (!quali || !quali->IsActive()) continue;
    const QString type = quali->WelderType();
    const QString norm = quali->GetWorldNorm();
    if (type == u"W" || type == u"O") ASixMonth = std::max(ASixMonth, quali->AlertSixM());
    if (norm == u"E" || norm == u"X") AValid = std::max(AValid, quali->AlertValid());
  }
}

void TWelder::CheckAlarm() {
  const int level = Highest(this, &TWeldQuali::AlertSixM, [](const TWeldQuali&) { return true; });
  if (TValueData* alert = ValueD(QStringLiteral("AlertSixM"))) alert->SetValue(QString::number(level));
}

// ------------------------------------------------------------ register

TAllQualiData::TAllQualiData() : FSelectionList(std::make_unique<TSelectionList>(this)) {}

TAllQualiData::~TAllQualiData() {
  FSelectionList.reset();
  SetFocusedData(nullptr);
}

void TAllQualiData::AfterCreate() {
  TMainData::AfterCreate();
  EnsureValue(this, QStringLiteral("VisibleWelderCount"), TValueTypeEnum::vtString)->SetXMLSave(false);
}

void TAllQualiData::AfterReadData() {
  if (TWelderList* welders = GetWelders())
    for (TBaseItem* item : *welders)
      if (auto* welder = dynamic_cast<TWelder*>(item)) welder->CheckAlarm();
  TMainData::AfterReadData();
}

TWelderList* TAllQualiData::GetWelders() const {
  return ChildAs<TWelderList>(this, QStringLiteral("WelderList"));
}

void TAllQualiData::SetActiveWelder(TWelder* AWelder) {
  if (FActiveWelder.get() == AWelder) return;
  FActiveWelder = AWelder;
  NotifyTaskObservers(QStringLiteral("&ObsWelderActivated"), AWelder, true);
}

void TAllQualiData::SetActiveQuali(TWeldQuali* AQuali) {
  if (FActiveQuali.get() == AQuali) return;
  FActiveQuali = AQuali;
  NotifyTaskObservers(QStringLiteral("&ObsQualiActivated"), AQuali, true);
}

void TAllQualiData::SetFocusedData(TBaseItem* AItem) {
  if (FFocusedData.get() == AItem) return;
  FFocusedData = AItem;
  if (auto* welder = dynamic_cast<TWelder*>(AItem)) {
    if (TWelderList* welders = GetWelders(); welders && welders->IndexOfData(welder) >= 0)
      welders->SetFocusedData(welder);
    SetActiveQuali(nullptr);
    SetActiveWelder(welder);
  } else if (auto* quali = dynamic_cast<TWeldQuali*>(AItem)) {
    SetActiveQuali(quali);
    TWelder* owner = nullptr;
    for (TBaseData* p = quali->ParentData(); p && !owner; p = p->ParentData()) owner = dynamic_cast<TWelder*>(p);
    SetActiveWelder(owner);
  } else {
    SetActiveQuali(nullptr);
    SetActiveWelder(nullptr);
  }
  NotifyTaskObservers(QStringLiteral("&ObsWelderOrQualiFocused"), AItem, true);
}

QString TAllQualiData::GetAlarmValue() const {
  int best = 0;
  if (const TWelderList* welders = GetWelders())
    for (TBaseItem* item : *welders)
      if (auto* welder = dynamic_cast<TWelder*>(item); welder && welder->IsActive()) {
        int sixMonth = 0, valid = 0;
        welder->AlarmLevels(sixMonth, valid);
        best = std::max({best, sixMonth, valid});
      }
  return QString::number(best);
}

TBaseData* TAllQualiData::NavActiveWelder() const { return ActiveWelder(); }

}  // namespace morv
