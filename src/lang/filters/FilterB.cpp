#include "lang/filters/FilterB.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>

#include "data/node/DataUtils.h"
#include "data/node/NameTable.h"
#include "framework/DateUtils.h"
#include "lang/filters/Filters_p.h"
#include "lang/filters/FloatFilter.h"

namespace morv {

namespace {

const QString kFiltered = QStringLiteral("Filtered");
const QString kVisible = QStringLiteral("Visible");
const QString kWorldNorm = QStringLiteral("WorldNorm");
const QString kQualificationList = QStringLiteral("QualificationList");

// A row's "Filtered" and "Visible" by their shared names: the register's
// first filter run asks them of 30,000 rows.
TValueData* FilteredValue(const TBaseData* ANode) {
  static const QString* const shared = TNameTable::Intern(kFiltered);
  return ANode->SharedValueD(shared);
}

TValueData* VisibleValue(const TBaseData* ANode) {
  static const QString* const shared = TNameTable::Intern(kVisible);
  return ANode->SharedValueD(shared);
}

// One path of a criterion's name, split once: the names before an
// "Idx-*" selector, the list it walks (none without a selector) and the
// names after it.
struct TPath {
  QStringList head;
  QString list;
  QStringList tail;
};

TPath SplitPath(const QString& AName) {
  TPath p;
  const QStringList names = AName.split(u'/');
  const qsizetype every = names.indexOf(QStringLiteral("Idx-*"));
  if (every < 1) {
    p.head = names;
    return p;
  }
  p.head = names.mid(0, every - 1);
  p.list = names.at(every - 1) + QStringLiteral("List");
  p.tail = names.mid(every + 1);
  return p;
}

// A criterion with its values read once for a whole run: lower-case texts,
// day numbers of dates (none for a text that is no date), numbers.
struct TPrepared {
  const TLyraFilterItem* item = nullptr;
  bool isNorm = false;
  // the tested value's name when it is one name, no path: its shared text
  const QString* shared = nullptr;
  // the paths of a name that lists several or walks every item of a list
  std::vector<TPath> paths;
  std::vector<QString> lower;
  std::vector<std::optional<qint64>> days;
};

std::vector<TPrepared> Prepare(const TLyraFilterItemRefs& AItems) {
  std::vector<TPrepared> result;
  result.reserve(AItems.size());
  for (const TLyraFilterItem* item : AItems) {
    if (!item) continue;
    TPrepared p;
    p.item = item;
    p.isNorm = item->Name == kWorldNorm;
    if (item->Name.contains(u'|') || item->Name.contains(QStringLiteral("Idx-*"))) {
      for (const QString& name : item->Name.split(u'|')) p.paths.push_back(SplitPath(name));
    } else if (!item->Name.isEmpty() && !item->Name.contains(u'/')) {
      p.shared = TNameTable::Intern(item->Name);
    }
    const bool dates = item->Options.contains(TMorvFilterOption::foDate) ||
                       item->Options.contains(TMorvFilterOption::foDateFrom) ||
                       item->Options.contains(TMorvFilterOption::foDateTo);
    for (const QString& s : item->Values) {
      p.lower.push_back(s.toLower());
      std::optional<qint64> day;
      QDate date;
      if (dates && !s.trimmed().isEmpty() && TryStrToDate(s, date) && date.isValid()) day = DayNumber(date);
      p.days.push_back(day);
    }
    result.push_back(std::move(p));
  }
  return result;
}

// Day numbers of the date texts met in one run: a register repeats its
// dates, and reading a date text is the dearest step of a date criterion.
using TDayCache = QHash<QString, std::optional<qint64>>;

// The value's date as a day number; none when it holds no date.
std::optional<qint64> ValueDay(const TValueData* AValue, const QString& AText, TDayCache& ACache) {
  auto it = ACache.constFind(AText);
  if (it != ACache.constEnd()) return *it;
  std::optional<qint64> day;
  QDate date;
  if (TryStrToDate(AText, date) && date.isValid()) {
    day = DayNumber(date);
  } else if (const double serial = std::trunc(AValue->GetasDT()); serial != 0) {
    day = static_cast<qint64>(serial);  // a date with its time of day
  }
  ACache.insert(AText, day);
  return day;
}

bool MatchOne(const TPrepared& ACrit, size_t AIndex, const TValueData* AValue, const QString& AText,
              std::optional<std::optional<qint64>>& ADay, TDayCache& ACache) {
  const TLyraFilterItem& item = *ACrit.item;
  const QString& s = item.Values.at(static_cast<qsizetype>(AIndex));
  const TMorvFilterOptions o = item.Options;
  auto valueDay = [&]() -> const std::optional<qint64>& {
    if (!ADay) ADay = ValueDay(AValue, AText, ACache);
    return *ADay;
  };
  // a criterion date that is no date matches nothing (an empty one matches
  // every row for "from" and "to")
  const std::optional<qint64>& critDay = ACrit.days[AIndex];
  if (o.contains(TMorvFilterOption::foFull) && AText == s) return true;
  if (o.contains(TMorvFilterOption::foContains) && AText.contains(ACrit.lower[AIndex], Qt::CaseInsensitive)) return true;
  if (o.contains(TMorvFilterOption::foDate) && critDay && valueDay() && *valueDay() == *critDay) return true;
  if (o.contains(TMorvFilterOption::foDateFrom) &&
      (s.isEmpty() || (critDay && valueDay() && *valueDay() >= *critDay)))
    return true;
  if (o.contains(TMorvFilterOption::foDateTo) &&
      (s.isEmpty() || (critDay && valueDay() && *valueDay() <= *critDay)))
    return true;
  if (o.contains(TMorvFilterOption::foZahl) &&
      (s.isEmpty() || TMorvDataFilterWorker::DoFilterZahl(AValue, s)))
    return true;
  return false;
}

// The value a criterion tests: a plain name is the node's child of that
// name, as TMorvDataUtils::GetValue finds it, without splitting the name.
const TValueData* CriterionValue(const TBaseData* ANode, const TPrepared& ACrit) {
  if (!ACrit.shared) return TMorvDataUtils::GetValue(ANode, ACrit.item->Name);
  if (ACrit.item->Name == ANode->GetXMLName()) return nullptr;
  const TBaseData* child = ANode->ChildByName(ACrit.shared);
  return child ? child->AsValue() : nullptr;
}

// The values a criterion of several paths tests, in path order; a path
// through "Idx-*" reaches that value in every item of its list.
void CriterionValues(const TBaseData* ANode, const TPrepared& ACrit, std::vector<const TValueData*>& AValues) {
  AValues.clear();
  for (const TPath& path : ACrit.paths) {
    if (path.list.isEmpty()) {
      if (const TValueData* v = TMorvDataUtils::GetValue(ANode, path.head)) AValues.push_back(v);
      continue;
    }
    const TBaseData* owner = path.head.isEmpty() ? ANode : TMorvDataUtils::GetData(ANode, path.head);
    const TBaseData* list = owner ? owner->DatabyName(path.list) : nullptr;
    ForEachListItem(const_cast<TBaseData*>(list), [&](TBaseData* AItem) {
      if (const TValueData* v = TMorvDataUtils::GetValue(AItem, path.tail)) AValues.push_back(v);
    });
  }
}

// Sets the node's "Filtered"; whether it is now filtered (false when it
// has no "Filtered").
bool DoFilterPrepared(TBaseData* ANode, const std::vector<TPrepared>& ACriteria, TDayCache& ACache) {
  TValueData* filtered = FilteredValue(ANode);
  if (!filtered) return false;
  bool passes = true;
  std::vector<const TValueData*> values;
  for (const TPrepared& crit : ACriteria) {
    bool r = false;
    if (crit.isNorm) {
      r = crit.item->Options.contains(TMorvFilterOption::foFull) &&
          crit.item->Values.contains(ANode->GetWorldNorm());
    } else if (!crit.paths.empty()) {
      CriterionValues(ANode, crit, values);
      if (values.empty()) continue;  // as for one value the row lacks
      for (const TValueData* value : values) {
        const QString text = value->GetS();
        std::optional<std::optional<qint64>> day;
        for (size_t i = 0; i < crit.lower.size() && !r; ++i) r = MatchOne(crit, i, value, text, day, ACache);
        if (r) break;
      }
    } else {
      const TValueData* value = CriterionValue(ANode, crit);
      if (!value) continue;  // a row without the value neither passes nor fails
      const QString text = value->GetS();
      std::optional<std::optional<qint64>> day;
      for (size_t i = 0; i < crit.lower.size() && !r; ++i) r = MatchOne(crit, i, value, text, day, ACache);
    }
    if (!r) {
      passes = false;
      break;
    }
  }
  if (filtered->GetAsBoolean() == passes) filtered->SetAsBoolean(!passes);
  return !passes;
}

void FilterPrepared(TBaseData* AData, const std::vector<TPrepared>& ACriteria) {
  if (!AData) return;
  TDayCache cache;
  if (dynamic_cast<IDataItemList*>(AData))
    ForEachListItem(AData, [&](TBaseData* AItem) { DoFilterPrepared(AItem, ACriteria, cache); });
  else
    DoFilterPrepared(AData, ACriteria, cache);
}

bool isFiltered(const TBaseData* ANode) {
  const TValueData* v = FilteredValue(ANode);
  return v && v->GetAsBoolean();
}

TBaseData* QualificationList(const TBaseData* AWelder) {
  static const QString* const shared = TNameTable::Intern(kQualificationList);
  return AWelder->ChildByName(shared);
}

bool hasVisibleQualis(TBaseData* AWelder) {
  bool any = false;
  ForEachListItem(QualificationList(AWelder), [&any](TBaseData* AQuali) {
    if (any) return;
    const TValueData* visible = VisibleValue(AQuali);
    any = visible && visible->GetAsBoolean();
  });
  return any;
}

}  // namespace

// ------------------------------------------------------------ criteria

void TLyraFilterItem::SetValue(const QString& Value) {
  if (Values.isEmpty()) Values.append(Value);
  else Values[0] = Value;
}

TLyraFilter::TLyraFilter() = default;
TLyraFilter::~TLyraFilter() = default;

TLyraFilterItem* TLyraFilter::Find(const QString& AKategorie, const QString& AName,
                                   TMorvFilterOptions AOptions) const {
  for (const auto& item : FFilterItems)
    if (item->Name == AName && item->Kategorie == AKategorie && item->Options == AOptions) return item.get();
  return nullptr;
}

void TLyraFilter::SetFilterValue(const QString& AKategorie, const QString& AName, TMorvFilterOptions AOptions,
                                 const QString& AValue) {
  TLyraFilterItem* item = Find(AKategorie, AName, AOptions);
  if (AValue.isEmpty()) {
    if (item)
      std::erase_if(FFilterItems, [item](const std::unique_ptr<TLyraFilterItem>& i) { return i.get() == item; });
    return;
  }
  if (!item) item = FFilterItems.emplace_back(std::make_unique<TLyraFilterItem>()).get();
  item->Kategorie = AKategorie;
  item->Name = AName;
  item->Options = AOptions;
  item->Enabled = true;
  if (AOptions.contains(TMorvFilterOption::foMulti)) item->Values.append(AValue);
  else item->SetValue(AValue);
}

void TLyraFilter::GetFilterListbyKategorie(const QString& AKategorie, TLyraFilterItemRefs& AList) const {
  AList.clear();
  for (const auto& item : FFilterItems)
    if (item->Kategorie == AKategorie) AList.push_back(item.get());
}

void TLyraFilter::RemoveFilterItemsByName(const QString& AName) {
  std::erase_if(FFilterItems, [&AName](const std::unique_ptr<TLyraFilterItem>& i) { return i->Name == AName; });
}

void TLyraFilter::Clear() { FFilterItems.clear(); }

// ------------------------------------------------------------ welders

TWelderQualiFilter::TWelderQualiFilter() { Reset(); }

void TWelderQualiFilter::Reset() {
  Clear();
  const TMorvFilterOptions stateOptions{TMorvFilterOption::foFull, TMorvFilterOption::foMulti};
  SetFilterValue(QStringLiteral("W"), QStringLiteral("State"), stateOptions, QStringLiteral("1"));
  SetFilterValue(QStringLiteral("Q"), QStringLiteral("State"), stateOptions, QStringLiteral("1"));
}

bool TWelderQualiFilter::hasQualiFilter() const {
  return std::any_of(FFilterItems.begin(), FFilterItems.end(), [](const std::unique_ptr<TLyraFilterItem>& i) {
    return i->Kategorie.compare(u"Q", Qt::CaseInsensitive) == 0 && i->Name != u"State";
  });
}

void TWelderQualiFilter::Execute(TBaseData* AAllQualiData) {
  if (!AAllQualiData) return;
  const bool qualiFilter = hasQualiFilter();
  TLyraFilterItemRefs welderRefs;
  TLyraFilterItemRefs qualiRefs;
  GetFilterListbyKategorie(QStringLiteral("W"), welderRefs);
  GetFilterListbyKategorie(QStringLiteral("Q"), qualiRefs);
  const std::vector<TPrepared> welderCriteria = Prepare(welderRefs);
  const std::vector<TPrepared> qualiCriteria = Prepare(qualiRefs);

  TDayCache cache;
  TBaseData* welders = AAllQualiData->DatabyName(QStringLiteral("WelderList"));
  ForEachListItem(welders, [&](TBaseData* AWelder) {
    ForEachListItem(QualificationList(AWelder), [&](TBaseData* AQuali) { DoFilterPrepared(AQuali, qualiCriteria, cache); });
    const bool filtered = DoFilterPrepared(AWelder, welderCriteria, cache);
    const bool visible = !filtered && (!qualiFilter || hasVisibleQualis(AWelder));
    if (TValueData* value = VisibleValue(AWelder); value && value->GetAsBoolean() != visible)
      value->SetAsBoolean(visible);
  });
  if (welders) welders->NotifyTaskObservers(QStringLiteral("&ObsFilterChanged"), welders, true);
}

// ------------------------------------------------------------ WPQRs

void TWPQRListFilter::SetWorldNormCriterion(const QString& AWorldNorm) {
  SetFilterValue(QString(), kWorldNorm, {TMorvFilterOption::foFull}, AWorldNorm);
}

void TWPQRListFilter::Execute(TBaseData* AList) {
  if (!AList) return;
  TLyraFilterItemRefs refs;
  for (const auto& item : FFilterItems) refs.push_back(item.get());
  const std::vector<TPrepared> criteria = Prepare(refs);
  TDayCache cache;
  ForEachListItem(AList, [&](TBaseData* AItem) {
    DoFilterPrepared(AItem, criteria, cache);
    SetBoolValue(AItem, kVisible, !isFiltered(AItem));
  });
  AList->NotifyTaskObservers(QStringLiteral("&ObsFilterChanged"), AList, true);
}

// ------------------------------------------------------------ worker

void TMorvDataFilterWorker::FilterData(TBaseData* AData, const TLyraFilterItemRefs& AFilterItems) {
  FilterPrepared(AData, Prepare(AFilterItems));
}

void TMorvDataFilterWorker::DoFilter(TBaseData* ANode, const TLyraFilterItemRefs& AFilterItems) {
  TDayCache cache;
  if (ANode) DoFilterPrepared(ANode, Prepare(AFilterItems), cache);
}

bool TMorvDataFilterWorker::DoFilterZahl(const TValueData* AValue, const QString& AText) {
  if (AText.isEmpty()) return true;
  // every range form a stored text takes: "3-6", "≥ 84,2", "≤ 12 mm",
  // "30 bis 40", "alle"
  return AValue && TMorvFloatFilter::Match(AValue->GetS(), AText);
}

// ------------------------------------------------------------ globals

TWelderQualiFilter& WelderQualiFilter() {
  static TWelderQualiFilter filter;
  return filter;
}

TWPQRListFilter& WPQRListFilter() {
  static TWPQRListFilter filter;
  return filter;
}

}  // namespace morv
