#pragma once
// The list filters of the second generation: the welder register with its
// qualifications and the WPQR list.
//
// A filter is a list of criteria, each a category ("W" welder,
// "Q" qualification, empty for the WPQR list), the name of the value it
// tests (or "WorldNorm"), options and one or more values; a row passes a
// criterion when one of its values matches, and passes the filter when it
// passes every criterion whose value it has. TMorvDataFilterWorker applies
// the criteria; the filters set each row's "Filtered" and "Visible" and
// then tell the list's observers "&ObsFilterChanged".
//
// Dates in criteria are texts in the user's date format; a criterion date
// that is no date matches no row (the filter strip says so while the user
// types). Numbers are matched against the ranges a stored text names.
//
// The global filters WelderQualiFilter() and WPQRListFilter() live to the
// end of the program; the welder filter starts with "active welders and
// qualifications only".

#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace morv {

class TBaseData;
class TValueData;

enum class TMorvFilterOption : std::uint8_t {
  foContains,  // the value occurs in the text (letter case ignored)
  foTrim,      // for the filter strips; no effect on matching
  foFull,      // the text is the value exactly
  foMulti,     // SetFilterValue adds values instead of replacing the first
  foInvers,    // for the filter strips; no effect on matching
  foDate,      // the date is the value's date
  foDateFrom,  // the date is on or after the value's date
  foDateTo,    // the date is on or before the value's date
  foZahl,      // the number lies in a range of the text
};

// A set of TMorvFilterOption, held in 16 bits.
class TMorvFilterOptions {
 public:
  constexpr TMorvFilterOptions() = default;
  constexpr TMorvFilterOptions(std::initializer_list<TMorvFilterOption> AOptions) {
    for (TMorvFilterOption o : AOptions) FBits |= Bit(o);
  }
  constexpr bool contains(TMorvFilterOption AOption) const { return FBits & Bit(AOption); }
  constexpr bool isEmpty() const { return FBits == 0; }
  constexpr bool operator==(const TMorvFilterOptions&) const = default;
  constexpr std::uint16_t Bits() const { return FBits; }

 private:
  static constexpr std::uint16_t Bit(TMorvFilterOption o) { return std::uint16_t(1u << unsigned(o)); }
  std::uint16_t FBits = 0;
};

// One criterion.
class TLyraFilterItem {
 public:
  QString Kategorie;  // "W", "Q" or empty
  // Data name (or path) of the value tested, or "WorldNorm". Paths joined
  // by "|" test every value they reach, and a path's "Idx-*" reaches the
  // value in every item of that list: one of them matching passes; a row
  // that has none of them skips the criterion.
  QString Name;
  QStringList Values;
  TMorvFilterOptions Options;
  bool Enabled = false;

  // The first value, empty when none.
  QString GetValue() const { return Values.isEmpty() ? QString() : Values.first(); }
  // Replaces the first value or adds it.
  void SetValue(const QString& Value);
};

using TLyraFilterItems = std::vector<std::unique_ptr<TLyraFilterItem>>;
// Criteria chosen from a filter, not owned.
using TLyraFilterItemRefs = std::vector<const TLyraFilterItem*>;

class TLyraFilter {
 public:
  TLyraFilter();
  virtual ~TLyraFilter();
  TLyraFilter(const TLyraFilter&) = delete;
  TLyraFilter& operator=(const TLyraFilter&) = delete;

  // The criteria in order.
  auto begin() const { return FFilterItems.begin(); }
  auto end() const { return FFilterItems.end(); }
  int Count() const { return static_cast<int>(FFilterItems.size()); }
  // The criterion with exactly this category, name and options; none.
  TLyraFilterItem* Find(const QString& AKategorie, const QString& AName, TMorvFilterOptions AOptions) const;

  // With a value: finds or appends the criterion of this category, name
  // and options, enables it and adds AValue (foMulti) or makes it the first
  // value. With an empty value: removes that criterion.
  void SetFilterValue(const QString& AKategorie, const QString& AName, TMorvFilterOptions AOptions,
                      const QString& AValue);
  // The criteria whose category is AKategorie exactly.
  void GetFilterListbyKategorie(const QString& AKategorie, TLyraFilterItemRefs& AList) const;
  void RemoveFilterItemsByName(const QString& AName);
  void Clear();

 protected:
  TLyraFilterItems FFilterItems;
};

// The welder register.
class TWelderQualiFilter : public TLyraFilter {
 public:
  // Only active welders and qualifications: ("W"|"Q", "State",
  // {foFull, foMulti}, "1").
  TWelderQualiFilter();
  // Puts back the criteria of a new filter.
  void Reset();
  // Some "Q" criterion (letter case ignored) tests another value than
  // "State".
  bool hasQualiFilter() const;
  // Filters every qualification by the "Q" criteria and every welder by the
  // "W" criteria; a welder is "Visible" when not "Filtered" and, with a
  // qualification filter, when one of its qualifications is "Visible".
  // Then the welder list tells its observers "&ObsFilterChanged".
  void Execute(TBaseData* AAllQualiData);
};

// The WPQR list.
class TWPQRListFilter : public TLyraFilter {
 public:
  // The norm criterion ("WorldNorm", {foFull}); an empty norm removes it.
  void SetWorldNormCriterion(const QString& AWorldNorm);
  // Filters every item of the list and sets its "Visible" to the opposite
  // of its "Filtered"; then the list tells its observers "&ObsFilterChanged".
  void Execute(TBaseData* AList);
};

class TMorvDataFilterWorker {
 public:
  // DoFilter for every item of AData when it is a list, else for AData;
  // nothing for none.
  static void FilterData(TBaseData* AData, const TLyraFilterItemRefs& AFilterItems);
  // Sets the node's "Filtered" (nothing when it has none) to whether it
  // fails a criterion; criteria naming a value the node lacks are skipped.
  static void DoFilter(TBaseData* ANode, const TLyraFilterItemRefs& AFilterItems);
  // S empty: true; S no number: false; otherwise whether S lies in one of
  // the ranges of the value's text (TMorvFloatFilter: "a-b", "≥ a",
  // "≤ b", "a bis b", "alle"/"all").
  static bool DoFilterZahl(const TValueData* AValue, const QString& AText);
};

// The global filters.
TWelderQualiFilter& WelderQualiFilter();
TWPQRListFilter& WPQRListFilter();

}  // namespace morv
