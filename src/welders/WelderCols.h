#pragma once
// The column widths of the welder and qualification tables that the options
// keep: one small list of (data name, width) per table kind. Each list starts
// with its defaults (Init) and takes the widths the welder tree stored in
// the settings ("WelderWin" > "Table" > "WelderCols" or "QualiCols", one
// section "Column" per column with "Name" and "Width"). A stored column the
// list does not know is ignored, so old or foreign settings never add
// columns.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace morv {

class TXSettingsBase;

enum class TWelderColsType : std::uint8_t { wcsWelder, wcsQuali, wcsQualiS, wcsQualiB };

struct TWelderCol {
  QString DataName;
  int Width = 100;
};

class TWelderCols {
 public:
  explicit TWelderCols(TWelderColsType AType = TWelderColsType::wcsWelder) { Init(AType); }

  // Stores the type, clears the list and adds the type's default columns:
  // welders "Info" 40 and six columns of 100; qualifications "Info" 40 and
  // 22 columns of 100; the two other kinds none.
  void Init(TWelderColsType AType);
  // Appends a column and returns it.
  TWelderCol* AddCol(const QString& ADataName, int AWidth);
  // The first column whose data name equals AName (case-sensitive); none
  // when there is none.
  TWelderCol* byDataName(const QString& AName) const;
  // Reads the stored widths below ARoot (the settings root); the sections
  // are made when missing.
  void LoadSettings(TXSettingsBase& ARoot);
  // The settings section of the type ("WelderCols", "QualiCols"); empty for
  // the kinds without one.
  QString SectionName() const;

  TWelderColsType Typ() const { return FTyp; }
  int Count() const { return static_cast<int>(FItems.size()); }
  TWelderCol* Items(int AIndex) const { return FItems.at(static_cast<size_t>(AIndex)).get(); }

 private:
  TWelderColsType FTyp = TWelderColsType::wcsWelder;
  std::vector<std::unique_ptr<TWelderCol>> FItems;
};

// The two column lists of the options (welders, qualifications), read with
// the settings.
struct TWelderColsOptions {
  TWelderCols Welder{TWelderColsType::wcsWelder};
  TWelderCols Quali{TWelderColsType::wcsQuali};
  // Both lists from the settings below ARoot.
  void LoadSettings(TXSettingsBase& ARoot);
};

// The options' lists; made with their defaults on first use.
TWelderColsOptions& WelderColsOptions();

}  // namespace morv
