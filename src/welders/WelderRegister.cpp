// The welders, the register root, the items of a qualification's extension
// protocol and the qualification helper of welders/WelderData.h.
#include <algorithm>
#include <array>
#include <iterator>

#include "data/node/DataUtils.h"
#include "data/node/NameTable.h"
#include "data/node/ValueData.h"
#include "welders/Alarms.h"
#include "welders/QualiNorm.h"
#include "welders/WelderData.h"
#include "welders/WelderData_p.h"
#include "welders/WelderUtils.h"

namespace morv {

using welderdetail::EnsureValue;
using welderdetail::IsPendingInterned;
using welderdetail::TextOf;

namespace {
// AFirst and ASecond joined by ", " (the separator only between two texts).
QString Joined(const QString& AFirst, const QString& ASecond) {
  // With one text empty the other comes back alone, and with both empty the result is empty, so a
  // half-filled welder shows no stray comma.
  if (AFirst.isEmpty()) return ASecond;
  if (ASecond.isEmpty()) return AFirst;
  return AFirst + QStringLiteral(", ") + ASecond;
}

// Ignores case, unlike the u"..." comparisons elsewhere in this file, which need the exact
// spelling.
bool RegisterNameIs(const QString& AName, const char* AWhat) {
  return AName.compare(QLatin1String(AWhat), Qt::CaseInsensitive) == 0;
}

// The welder's computed values: the alarm levels over his qualifications,
// his full name and his birth line.
struct TWelderComputed {
  const char* name;
  TValueTypeEnum type;
};
constexpr TWelderComputed kWelderComputed[] = {
    {"AlertWelder", TValueTypeEnum::vtInteger}, {"AlertOperator", TValueTypeEnum::vtInteger},
    {"AlertSixM", TValueTypeEnum::vtInteger},   {"AlertValid", TValueTypeEnum::vtInteger},
    {"FullName", TValueTypeEnum::vtString},     {"FullBirth", TValueTypeEnum::vtString},
};
// The names of kWelderComputed in the name table, in the same order.
const std::array<const QString*, std::size(kWelderComputed)>& WelderComputedNames() {
  // Built once, on the first call. Index i here must stay index i of kWelderComputed, because
  // AfterCreate takes the name from one and the type from the other.
  static const auto names = welderdetail::InternedNames(kWelderComputed);
  return names;
}
}  // namespace

// ------------------------------------------------------------ qualification list

void TWeldQualiList::DoNotify(TObject* Sender, TBaseData* Item, TListNotification Action) {
  // The base notice goes first, so the alarm is checked after the list has done its own work.
  TItemList::DoNotify(Sender, Item, Action);
  auto* welder = dynamic_cast<TWelder*>(ParentData());
  // During a load, a check per added qualification would be wasted: TAllQualiData::AfterReadData
  // checks the welders once the read is over. A list whose parent is no welder has no alarm to
  // check.
  if (!welder || welder->DataReading() || DataReading()) return;
  welder->CheckAlarm();
}

// ------------------------------------------------------------ welders

void TWelder::AfterCreate() {
  TBaseItem::AfterCreate();
  static const QString* const kPic = TNameTable::Intern(QStringLiteral("Pic1"));
  // Made only when the welder has no child of that name yet, so a picture node from the base call
  // is kept.
  if (!ChildByName(kPic)) new TPicData(this, kPic);
  // a computed value the catalogue leaves to first use is bound when it is
  // made (PendingChildMade); the others are made and bound now
  const auto& names = WelderComputedNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (!IsPendingInterned(this, names[i])) BindComputed(EnsureValue(this, names[i], kWelderComputed[i].type));
  // Has to follow the base call, which makes the catalogue's children; before it there would be no
  // list to mark.
  if (TWeldQualiList* qualis = GetQualis()) qualis->SetCanAssign(false);
}

// Sees children of every kind. AsValue sorts out those that are no values, and the result of
// BindComputed is dropped because an ordinary value is expected to be refused.
void TWelder::PendingChildMade(TBaseData* AChild) {
  TBaseItem::PendingChildMade(AChild);
  if (TValueData* v = AChild ? AChild->AsValue() : nullptr) BindComputed(v);
}

bool TWelder::BindComputed(TValueData* AValue) {
  const QString& name = AValue->GetDataName();
  // every value the welder makes on first use comes here: a name of the
  // name table is one of the computed ones only as the same text
  const auto& names = WelderComputedNames();
  // Compares addresses, not characters: GetDataName gives a reference, and a name from the name
  // table is the very same QString object. This keeps the common case, a value that is not
  // computed, down to a few pointer comparisons.
  if (std::find(names.begin(), names.end(), &name) == names.end()) return false;
  // the getters hold the welder only: a handler that small is kept inside
  // the value's handler, without an allocation of its own
  TValueDataGetValue getter;
  // Tells the four alarm levels from the two texts: the levels are kept out of copying below,
  // while "FullName" and "FullBirth" leave that setting as it is.
  bool alarm = true;
  if (name == u"AlertWelder") {
    getter = [this](TValueData*) { return QString::number(AlertWelder()); };
  } else if (name == u"AlertOperator") {
    getter = [this](TValueData*) { return QString::number(AlertOperator()); };
  } else if (name == u"AlertSixM") {
    getter = [this](TValueData*) { return QString::number(AlertSixM()); };
  } else if (name == u"AlertValid") {
    getter = [this](TValueData*) { return QString::number(AlertValid()); };
  } else if (name == u"FullName") {
    alarm = false;
    getter = [this](TValueData*) {
      return Joined(TextOf(this, QStringLiteral("Name")), TextOf(this, QStringLiteral("SurName")));
    };
  } else if (name == u"FullBirth") {
    alarm = false;
    getter = [this](TValueData*) {
      const TValueData* birthday = ValueD(QStringLiteral("Birthday"));
      // Without a birthday the date stays empty and nothing is parsed; Joined then gives the
      // birthplace alone.
      const QString date = birthday && birthday->hasData()
                               ? TMorvQualiRangeUtils::DateText(TMorvQualiRangeUtils::ParseDate(birthday->GetS()))
                               : QString();
      return Joined(date, TextOf(this, QStringLiteral("Birthplace")));
    };
  } else {
    // Reached when kWelderComputed holds a name without a branch above. A new computed value
    // therefore needs both the table entry and a branch, or it exists without a getter.
    return false;
  }
  // Repeated here because EnsureValue switches saving off only for values it makes itself; one
  // that came from the catalogue passes through here as well.
  AValue->SetXMLSave(false);
  if (alarm) AValue->SetCanAssign(false);
  AValue->SetOnGetValue(std::move(getter));
  return true;
}

void TWelder::ValueChanged(TValueData* Value) {
  TBaseItem::ValueChanged(Value);
  if (!Value) return;
  const QString xml = Value->GetXMLName();
  if (xml == u"FolderUse") TMorvWelderUtils::MakeFolderNameValue(this);
  if (xml == u"SixMonth") CheckAlarm();
  const TBaseData* parent = Value->ParentData();
  // The parent's name is tested because the welder has a "State" of his own, which IsActive reads;
  // only the one directly below a qualification decides whether that qualification counts for the
  // alarm.
  if (RegisterNameIs(Value->GetDataName(), "State") && parent && RegisterNameIs(parent->GetDataName(), "Qualification")) CheckAlarm();
}

TWeldQualiList* TWelder::GetQualis() const {
  return ChildAs<TWeldQualiList>(this, QStringLiteral("QualificationList"));
}

// A welder without the value counts as inactive, so GetAlarmValue passes him over.
bool TWelder::IsActive() const {
  const TValueData* state = ValueD(QStringLiteral("State"));
  return state && state->GetAsBoolean();
}

namespace {
// The highest level AGetter gives over the active qualifications that
// APick takes.
template <class Pick>
int Highest(const TWelder* AWelder, int (TWeldQuali::*AGetter)() const, Pick APick) {
  // Starting at 0 makes "no alarm" the answer for an empty list or when nothing is picked. Active
  // qualifications with levels 1 and 3 beside an inactive one with 4 give 3.
  int best = 0;
  const TWeldQualiList* qualis = AWelder->GetQualis();
  if (!qualis) return 0;
  // Lives until the function returns and so spans the whole loop. Passes may nest: AfterReadData
  // already holds one when it gets here through CheckAlarm.
  const TAlarmPass pass;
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

// Walks the qualifications twice, once per type. AlarmLevels gets the same number in one walk, so
// a change to which types count must be made in both places.
int TWelder::AlertSixM() const { return std::max(std::max(AlertWelder(), 0), AlertOperator()); }

// Takes just the two norms for which TWeldQuali::AlertValid computes a level; for the others it
// would return 0 anyway.
int TWelder::AlertValid() const {
  return Highest(this, &TWeldQuali::AlertValid, [](const TWeldQuali& q) {
    const QString norm = q.GetWorldNorm();
    return norm == u"E" || norm == u"X";
  });
}

void TWelder::AlarmLevels(int& ASixMonth, int& AValid) const {
  // Set before the early return, so the caller gets two zeros, not stale numbers, when there is no
  // list.
  ASixMonth = AValid = 0;
  const TWeldQualiList* qualis = GetQualis();
  if (!qualis) return;
  const TAlarmPass pass;
  for (TBaseItem* item : *qualis) {
    auto* quali = dynamic_cast<TWeldQuali*>(item);
    if (!quali || !quali->IsActive()) continue;
    const QString type = quali->WelderType();
    const QString norm = quali->GetWorldNorm();
    // The two tests are independent, so one qualification can raise both results: type "W" under
    // norm "E" with levels 2 and 3 gives ASixMonth 2 and AValid 3. They repeat the picks of
    // AlertWelder, AlertOperator and AlertValid and must stay in step with them.
    if (type == u"W" || type == u"O") ASixMonth = std::max(ASixMonth, quali->AlertSixM());
    if (norm == u"E" || norm == u"X") AValid = std::max(AValid, quali->AlertValid());
  }
}

void TWelder::CheckAlarm() {
  // Takes active qualifications of every type, not only "W" and "O".
  const int level = Highest(this, &TWeldQuali::AlertSixM, [](const TWeldQuali&) { return true; });
  if (TValueData* alert = ValueD(QStringLiteral("AlertSixM"))) alert->SetValue(QString::number(level));
}

// ------------------------------------------------------------ register

TAllQualiData::TAllQualiData() : FSelectionList(std::make_unique<TSelectionList>(this)) {}

// Runs while the register's members still exist: the selection list, which was given a pointer to
// the register, goes first, then the focus is dropped and observers are told. With nothing
// focused, no notice is sent.
TAllQualiData::~TAllQualiData() {
  FSelectionList.reset();
  SetFocusedData(nullptr);
}

void TAllQualiData::AfterCreate() {
  TMainData::AfterCreate();
  // The second call matters when the catalogue already has the value, since EnsureValue then
  // returns it with its saving unchanged.
  EnsureValue(this, QStringLiteral("VisibleWelderCount"), TValueTypeEnum::vtString)->SetXMLSave(false);
}

void TAllQualiData::AfterReadData() {
  static const QString* const alertSixM = TNameTable::Intern(QStringLiteral("AlertSixM"));
  const TAlarmPass pass;
  if (TWelderList* welders = GetWelders())
    for (TBaseItem* item : *welders)
      // a welder whose "AlertSixM" is still to be made has no row that shows
      // it: the value computes its level when it is made
      if (auto* welder = dynamic_cast<TWelder*>(item); welder && !IsPendingInterned(welder, alertSixM))
        welder->CheckAlarm();
  // Comes last because the alarm checks write values; the modified flag is cleared after them, so
  // a freshly loaded register does not count as changed.
  TMainData::AfterReadData();
}

TWelderList* TAllQualiData::GetWelders() const {
  return ChildAs<TWelderList>(this, QStringLiteral("WelderList"));
}

void TAllQualiData::SetActiveWelder(TWelder* AWelder) {
  if (FActiveWelder.get() == AWelder) return;
  // Stored before the notice, so an observer that asks for ActiveWelder() gets the new one.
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
    // The list takes the focus only for a welder it really holds; one from elsewhere is still
    // activated below.
    if (TWelderList* welders = GetWelders(); welders && welders->IndexOfData(welder) >= 0)
      welders->SetFocusedData(welder);
    // The qualification is cleared before the welder changes, so observers of the welder's
    // activation don't meet a qualification of the previous one.
    SetActiveQuali(nullptr);
    SetActiveWelder(welder);
  } else if (auto* quali = dynamic_cast<TWeldQuali*>(AItem)) {
    SetActiveQuali(quali);
    TWelder* owner = nullptr;
    // Climbs to the nearest welder above, however many nodes lie between; a qualification outside
    // any welder leaves none active.
    for (TBaseData* p = quali->ParentData(); p && !owner; p = p->ParentData()) owner = dynamic_cast<TWelder*>(p);
    SetActiveWelder(owner);
  } else {
    SetActiveQuali(nullptr);
    SetActiveWelder(nullptr);
  }
  // Sent last, when the focus, the active welder and the active qualification already agree.
  NotifyTaskObservers(QStringLiteral("&ObsWelderOrQualiFocused"), AItem, true);
}

QString TAllQualiData::GetAlarmValue() const {
  // "passed" is the highest level: once a welder has it, the rest can't
  // change the answer (a register of thousands mostly has one early on)
  constexpr int kHighest = 4;
  const TAlarmPass pass;
  int best = 0;
  if (const TWelderList* welders = GetWelders())
    for (TBaseItem* item : *welders) {
      if (best >= kHighest) break;
      if (auto* welder = dynamic_cast<TWelder*>(item); welder && welder->IsActive()) {
        // Both levels come from one walk over the welder's qualifications. With best at 1 and
        // levels 0 and 2, best becomes 2.
        int sixMonth = 0, valid = 0;
        welder->AlarmLevels(sixMonth, valid);
        best = std::max({best, sixMonth, valid});
      }
    }
  return QString::number(best);
}

TBaseData* TAllQualiData::NavActiveWelder() const { return ActiveWelder(); }

// ------------------------------------------------------------ protocol

void TProtocolItem::AfterCreate() {
  TBaseItem::AfterCreate();
  TValueData* until = EnsureValue(this, QStringLiteral("DateValidUntil"), TValueTypeEnum::vtDate);
  until->SetXMLSave(false);
  until->SetOnGetValue([this](TValueData*) { return TMorvQualiRangeUtils::DateText(DateValidUntil()); });
}

QDate TProtocolItem::DateValidUntil() const {
  const QString type = TextOf(this, QStringLiteral("Type"));
  const QString start = TextOf(this, QStringLiteral("StartDateOfExt"));
  if (type == u"ExtSixMonth") return TMorvQualiRangeUtils::CalcSixMonthUntil(start);
  if (type == u"ExtValidity") {
    // The end of a certificate depends on its qualification, so the entry looks for it among its
    // ancestors. When there is none, the calculation is handed a null pointer.
    const TWeldQuali* quali = nullptr;
    for (TBaseData* p = ParentData(); p && !quali; p = p->ParentData())
      if (p->GetXMLName() == u"Qualification") quali = dynamic_cast<TWeldQuali*>(p);
    return TMorvQualiRangeUtils::CalcCertUntil(start, quali);
  }
  return QDate();
}

// ------------------------------------------------------------ qualification alarms and extensions

int TWeldQuali::AlertSixM() const {
  // Other certificates have no six-month period; their end date is watched by AlertValid instead.
  if (GetWorldNorm() == u"X") return 0;
  return TWeldersAlarmUtils::AlarmLevel(SixMonth(), TWeldersAlarmUtils::SixMonthDays());
}

int TWeldQuali::AlertValid() const {
  const QString norm = GetWorldNorm();
  if (norm == u"E") return TWeldersAlarmUtils::AlarmLevel(ValidUntil(), TWeldersAlarmUtils::ValidCertDays());
  if (norm == u"X") return TWeldersAlarmUtils::AlarmLevel(OtherCertUntil(), TWeldersAlarmUtils::OtherCertDays());
  // Norms "A" and "W" end here: their certificates raise no alarm by end date, only the six-month
  // one.
  return 0;
}

bool TWeldQuali::isExtensionAllowed(const QString& AExtType) const {
  const QString norm = GetWorldNorm();
  // These norms know only the six-month extension. Under "E" the text of "ValidRange" decides for
  // each kind, and under any other norm nothing may be extended.
  if (norm == u"A" || norm == u"W") return AExtType == u"ExtSixMonth";
  if (norm == u"E") {
    const QString range = TextOf(this, QStringLiteral("ValidRange"));
    if (AExtType == u"ExtSixMonth") return TMorvQualiNormUtils::CanExtendSixMonth(range);
    if (AExtType == u"ExtValidity") return TMorvQualiNormUtils::CanExtendCert(range);
  }
  return false;
}

// ------------------------------------------------------------ helpers

TMorvQualiNorm TWeldQualiHelper::GetNorm(const TWeldQuali* AQuali) {
  if (!AQuali) return TMorvQualiNorm::qnNone;
  const TValueData* norm = AQuali->ValueD(QStringLiteral("ProofNorm"));
  // A missing value is treated like an empty text, so the norm lookup alone decides what that
  // means.
  return TMorvQualiNormUtils::GetNormFromParam(norm ? norm->GetValue() : QString());
}

int TWeldQualiHelper::GetMaxProcessCount(const TWeldQuali* AQuali) {
  if (!AQuali) return 1;
  const QString norm = AQuali->GetWorldNorm();
  if (norm != u"A" && norm != u"W") return 1;
  // Any type but "W" gets 2 here, not just "O". Norm "A" with type "W" gives 3, while norm "E" has
  // already returned 1.
  return AQuali->WelderType() == u"W" ? 3 : 2;
}

}  // namespace morv
