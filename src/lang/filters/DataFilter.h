#pragma once
// The list filters of the first generation: the WPS list and the PQR
// register.
//
// A filter holds named lists of (data name, filter text) pairs; the filter
// strip of a list fills them and calls FilterNow. A row passes when every
// list passes; a list combines its pairs with "and" or "or" (Operation).
// How a pair's text is matched against the row's value (start, part,
// whole, number range, base-material group, translated text) follows from
// the value's data name (DataNameToFilterOptions, per list kind).
//
// Filtering never removes rows: it sets each row's boolean value "Filtered"
// and then tells the filtered data's observers "&ObsFilterChanged", upon
// which the views hide the rows.
//
// The global filters WPSFileFilter() and PQRDataFilter() are made on first
// use and live to the end of the program; the data pool hands the WPS file
// list to the first. A filter holds its data weakly.

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/Object.h"

namespace morv {

class TBaseData;
class TValueData;

// How a value is matched against a filter text.
enum class TFilterOption : std::uint8_t {
  foStartValue,    // the text begins with the filter text
  foInValue,       // the filter text occurs in the text
  foMustValue,     // the text is the filter text
  foValueInFilter, // the text occurs in the filter text
  foGW,            // a base-material group: dots ignored unless the filter has one
  foLookup,        // the translated text of the value's code
  foFloat,         // the filter number lies in a range of the text
};

// A set of TFilterOption.
class TFilterOptions {
 public:
  constexpr TFilterOptions() = default;
  constexpr TFilterOptions(std::initializer_list<TFilterOption> AOptions) {
    for (TFilterOption o : AOptions) FBits |= Bit(o);
  }
  constexpr bool contains(TFilterOption AOption) const { return FBits & Bit(AOption); }
  constexpr bool isEmpty() const { return FBits == 0; }
  constexpr bool operator==(const TFilterOptions&) const = default;

 private:
  static constexpr std::uint8_t Bit(TFilterOption o) { return std::uint8_t(1u << unsigned(o)); }
  std::uint8_t FBits = 0;
};

struct TFilterItem {
  QString DataName;
  QString FilterValue;
};

// The pairs of one named filter list.
class TFilterItemList {
 public:
  using TOnChange = std::function<void(TFilterItemList* ASender)>;

  void Add(const QString& ADataName, const QString& AFilterValue);
  void Clear() { FItems.clear(); }
  int Count() const { return static_cast<int>(FItems.size()); }
  bool isEmpty() const { return FItems.empty(); }
  const TFilterItem& Items(int Index) const { return FItems.at(static_cast<size_t>(Index)); }
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }
  // Raises FOnChange.
  void DoChange();
  void SetOnChange(TOnChange AEvent) { FOnChange = std::move(AEvent); }

  // "and" combines the pairs with "and", any other text with "or".
  QString Operation;

 private:
  std::vector<TFilterItem> FItems;
  TOnChange FOnChange;
};

class TMorvDataFilter {
 public:
  TMorvDataFilter();
  virtual ~TMorvDataFilter();
  TMorvDataFilter(const TMorvDataFilter&) = delete;
  TMorvDataFilter& operator=(const TMorvDataFilter&) = delete;

  // How a value is matched, from its type and data name.
  virtual TFilterOptions DataNameToFilterOptions(const TValueData* AValue) const = 0;

  // The node whose items are filtered (held weakly).
  void SetDataToFilter(TBaseData* AData);
  TBaseData* DataToFilter() const;
  // The filter list named ATyp, made empty when missing.
  TFilterItemList& GetFilter(const QString& ATyp);
  // The list named ATyp; none when missing.
  TFilterItemList* FindFilter(const QString& ATyp) const;
  // Empties every list (the lists stay).
  void ClearFilters();

  // Filters every item of the data when it is an item list, or every scope
  // of the PQR register; then the data tells its observers
  // "&ObsFilterChanged". Nothing without data.
  void FilterNow();
  // The item's "Filtered" becomes true unless every list passes.
  void FilterData(TBaseData* AItem);
  // Whether the item passes one list; an empty list passes, pairs naming a
  // value the item lacks are skipped.
  bool FilterList(const TBaseData* AItem, const TFilterItemList& AList) const;
  // One value against one filter text.
  bool SatisfyFilter(const TValueData* AValue, const QString& AFilterText, TFilterOptions AOptions) const;
  // A and B for "and", A or B otherwise.
  static bool BoolConcate(bool A, bool B, const QString& AOperation);

 private:
  TWeak<TBaseData> FDataToFilter;
  std::map<QString, std::unique_ptr<TFilterItemList>> FFilters;
};

// The WPS list.
class TWPSFileFilter : public TMorvDataFilter {
 public:
  TFilterOptions DataNameToFilterOptions(const TValueData* AValue) const override;
};

// The PQR register: by default only the PQRs of type "G1" (list "Header").
class TPQRDataFilter : public TMorvDataFilter {
 public:
  TPQRDataFilter();
  TFilterOptions DataNameToFilterOptions(const TValueData* AValue) const override;
};

// The global filters, made on first use.
TWPSFileFilter& WPSFileFilter();
TPQRDataFilter& PQRDataFilter();

}  // namespace morv
