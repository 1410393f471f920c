#include "lang/filters/DataFilter.h"

#include "data/catalogue/DataCorrector.h"
#include "data/catalogue/DataVersion.h"
#include "data/node/BaseData.h"
#include "data/node/ValueData.h"
#include "lang/filters/Filters_p.h"
#include "lang/filters/FloatFilter.h"
#include "lang/texts/Texte.h"

namespace morv {

// ------------------------------------------------------------ TFilterItemList

void TFilterItemList::Add(const QString& ADataName, const QString& AFilterValue) {
  FItems.push_back({ADataName, AFilterValue});
}

void TFilterItemList::DoChange() {
  if (FOnChange) FOnChange(this);
}

// ------------------------------------------------------------ TMorvDataFilter

TMorvDataFilter::TMorvDataFilter() = default;
TMorvDataFilter::~TMorvDataFilter() = default;

void TMorvDataFilter::SetDataToFilter(TBaseData* AData) { FDataToFilter = AData; }

TBaseData* TMorvDataFilter::DataToFilter() const { return FDataToFilter.get(); }

TFilterItemList& TMorvDataFilter::GetFilter(const QString& ATyp) {
  auto& list = FFilters[ATyp];
  if (!list) list = std::make_unique<TFilterItemList>();
  return *list;
}

TFilterItemList* TMorvDataFilter::FindFilter(const QString& ATyp) const {
  auto it = FFilters.find(ATyp);
  return it == FFilters.end() ? nullptr : it->second.get();
}

void TMorvDataFilter::ClearFilters() {
  for (auto& [name, list] : FFilters) list->Clear();
}

void TMorvDataFilter::FilterNow() {
  TBaseData* data = FDataToFilter.get();
  if (!data) return;
  if (auto* pqrs = dynamic_cast<IPQRRegisterScopes*>(data)) {
    // the scopes of every PQR, the PQRs in list order
    for (int i = 0; i < pqrs->PQRCount(); ++i) {
      const TBaseData* pqr = pqrs->PQRAt(i);
      TBaseData* scopes = pqr ? pqr->DatabyName(QStringLiteral("PQRScopeList")) : nullptr;
      ForEachListItem(scopes, [this](TBaseData* AScope) { FilterData(AScope); });
    }
  } else if (dynamic_cast<IItemList*>(data) || dynamic_cast<IDataItemList*>(data)) {
    ForEachListItem(data, [this](TBaseData* AItem) { FilterData(AItem); });
  }
  data->NotifyTaskObservers(QStringLiteral("&ObsFilterChanged"), data, true);
}

void TMorvDataFilter::FilterData(TBaseData* AItem) {
  if (!AItem) return;
  bool passes = true;
  for (const auto& [name, list] : FFilters) {
    if (!FilterList(AItem, *list)) {
      passes = false;
      break;
    }
  }
  SetBoolValue(AItem, QStringLiteral("Filtered"), !passes);
}

bool TMorvDataFilter::FilterList(const TBaseData* AItem, const TFilterItemList& AList) const {
  if (AList.isEmpty()) return true;
  bool result = AList.Operation == u"and";
  for (const TFilterItem& pair : AList) {
    const TValueData* value = AItem->ValueD(pair.DataName);
    if (!value) continue;
    result = BoolConcate(result, SatisfyFilter(value, pair.FilterValue, DataNameToFilterOptions(value)),
                         AList.Operation);
  }
  return result;
}

bool TMorvDataFilter::SatisfyFilter(const TValueData* AValue, const QString& AFilterText,
                                    TFilterOptions AOptions) const {
  if (!AValue) return false;
  if (AOptions.contains(TFilterOption::foFloat)) return TMorvFloatFilter::Match(AValue->GetS(), AFilterText);
  const QString text = (AOptions.contains(TFilterOption::foLookup)
                            ? TMorvTexte::TreeText(AValue, false, true, QStringLiteral("Self"))
                            : AValue->GetS())
                           .toLower();
  const QString filter = AFilterText.toLower();
  bool result = false;
  if (AOptions.contains(TFilterOption::foMustValue)) result = !text.isEmpty() && text == filter;
  if (AOptions.contains(TFilterOption::foStartValue)) result = !text.isEmpty() && text.startsWith(filter);
  if (AOptions.contains(TFilterOption::foInValue)) result = !text.isEmpty() && text.contains(filter);
  if (AOptions.contains(TFilterOption::foValueInFilter)) result = !text.isEmpty() && filter.contains(text);
  if (AOptions.contains(TFilterOption::foGW)) {
    QString group = text;
    if (!filter.contains(u'.')) group.remove(u'.');
    result = group.contains(filter);
  }
  return result;
}

bool TMorvDataFilter::BoolConcate(bool A, bool B, const QString& AOperation) {
  return AOperation == u"and" ? (A && B) : (A || B);
}

// ------------------------------------------------------------ the two lists

TFilterOptions TWPSFileFilter::DataNameToFilterOptions(const TValueData* AValue) const {
  if (!AValue) return {};
  if (AValue->VType().T() == TValueTypeEnum::vtFloat) return {TFilterOption::foFloat};
  const QString& name = AValue->GetDataName();
  auto is = [&name](const char* AName) { return name.compare(QLatin1String(AName), Qt::CaseInsensitive) == 0; };
  if (is("WPS_Active")) return {TFilterOption::foMustValue};
  if (is("WPS_Type")) return {TFilterOption::foValueInFilter};
  if (is("WPS_No") || is("WPS_WPQR")) return {TFilterOption::foStartValue};
  if (is("WPS_Cap") || is("WeldProcessType")) return {TFilterOption::foInValue, TFilterOption::foLookup};
  if (is("WPS_GW1") || is("WPS_GW2") || is("ISOGroup") || is("ASMEGroup") || is("AWSGroup"))
    return {TFilterOption::foGW};
  return {TFilterOption::foInValue};
}

TPQRDataFilter::TPQRDataFilter() { GetFilter(QStringLiteral("Header")).Add(QStringLiteral("Type"), QStringLiteral("G1")); }

TFilterOptions TPQRDataFilter::DataNameToFilterOptions(const TValueData* AValue) const {
  if (AValue && AValue->VType().T() == TValueTypeEnum::vtFloat) return {TFilterOption::foFloat};
  return {TFilterOption::foInValue};
}

TWPSFileFilter& WPSFileFilter() {
  static TWPSFileFilter filter;
  return filter;
}

TPQRDataFilter& PQRDataFilter() {
  static TPQRDataFilter filter;
  return filter;
}

}  // namespace morv
