#pragma once
// The columns of the welder tree. The tree shows welders and their
// qualifications in one grid whose columns follow the focused row: a welder
// row shows the welder columns, a qualification row the columns of its norm
// world and welder type (ISO welder, ISO operator, ASME welder, ASME
// operator, AWS, other certificate). TWelderQualiColumns holds the seven
// column sets and one width table shared by all of them, so that a column
// keeps its width when the set changes, and builds the tree's column
// descriptors for the set of the focused row. Captions come from the field
// catalogue of the set ("Welder" or "WelderQuali") for its norm world; a
// width the user drags goes back into the shared table.

#include <QHash>
#include <QPointer>
#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/Object.h"

namespace morv {

class TBaseData;
class TmyVTree;
class TWelderQualiColumns;

// A column definition: the data-name path of the value the column shows
// (relative to the row's welder or qualification; empty for the first
// column) and the key of its width and stored settings.
class TWelderQualiDef_Column : public TObject {
 public:
  QString DataName;
  QString SettingsName;
  bool WordWrap = true;
};

// A definition without a width in the table ("Keine Breite definiert").
class EWelderColumnWidth : public std::runtime_error {
 public:
  explicit EWelderColumnWidth(const QString& ASettingsName)
      : std::runtime_error("Keine Breite definiert: " + ASettingsName.toStdString()) {}
};

class TWelderQualiDef_ColumnList {
 public:
  explicit TWelderQualiDef_ColumnList(TWelderQualiColumns* AOwner) : FOwner(AOwner) {}
  // Appends a definition; the settings name must have a width in the
  // owner's table, else EWelderColumnWidth is raised and nothing is added.
  TWelderQualiDef_Column* AddCol(const QString& ADataName, const QString& ASettingsName);
  // The same with one name for both.
  TWelderQualiDef_Column* AddCol(const QString& AName) { return AddCol(AName, AName); }
  int Count() const { return static_cast<int>(FItems.size()); }
  TWelderQualiDef_Column* Items(int AIndex) const { return FItems.at(static_cast<size_t>(AIndex)).get(); }

 private:
  TWelderQualiColumns* FOwner;
  std::vector<std::unique_ptr<TWelderQualiDef_Column>> FItems;
};

// The width of every column at 96 dpi by settings name.
class TWelderQualiColumnWidthList : public QHash<QString, int> {
 public:
  // Its width; 100 when it has none.
  int GetWith(const QString& ASettingsName) const { return value(ASettingsName, 100); }
};

class TWelderQualiColumns {
 public:
  enum TColumnViewState { cvNone, cvWelder, cvISOWelder, cvISOOperator, cvASMEWelder, cvASMEOperator, cvAWS, cvOther };
  // "E" for cvNone to cvISOOperator, "A" for the ASME sets, "W" for AWS,
  // "X" for other certificates.
  static QString ToWorldNorm(TColumnViewState AState);

  // The width table and the seven sets; ATree (not owned, may be none,
  // held weakly) gets the columns, at first those of the welder set (the
  // state stays cvNone).
  explicit TWelderQualiColumns(TmyVTree* ATree);
  ~TWelderQualiColumns();
  TWelderQualiColumns(const TWelderQualiColumns&) = delete;
  TWelderQualiColumns& operator=(const TWelderQualiColumns&) = delete;

  // Shows the set of the focused row: none and welders the welder set, a
  // qualification in a register the set of its norm world and welder type.
  // Any other node, or a qualification outside a register, changes nothing.
  void MakeDDRFor(const TBaseData* AData);
  // Shows a set: clears Changed, and when the state is another one builds
  // its descriptors into the tree and sets Changed.
  void SetColumnVieState(TColumnViewState AState);
  // The captions of the tree's columns anew (after a change of language).
  void InitLang();
  // The caption of a definition from the catalogue of the current set for
  // its norm world; empty for none or a path the catalogue lacks.
  QString GetCaption(const TWelderQualiDef_Column* ADef) const;

  // Whether the last request rebuilt the columns (the tree then reloads
  // its column settings and its header).
  bool Changed() const { return FChanged; }
  TColumnViewState ColumnVieState() const { return FColumnVieState; }
  TWelderQualiColumnWidthList& AllColumnWidthList() { return FAllColumnWidthList; }
  // The set of a state (the welder set for cvNone and cvWelder).
  const TWelderQualiDef_ColumnList& ColumnList(TColumnViewState AState) const;
  TmyVTree* Tree() const;

 private:
  void InitColumnWidthList();
  void InitDefs();
  void BuildInto(const TWelderQualiDef_ColumnList& AList);

  QPointer<TmyVTree> FTree;
  TWelderQualiColumnWidthList FAllColumnWidthList;
  TWelderQualiDef_ColumnList FColumnList_Welder{this};
  TWelderQualiDef_ColumnList FColumnList_ISO_Welder{this};
  TWelderQualiDef_ColumnList FColumnList_ISO_Operator{this};
  TWelderQualiDef_ColumnList FColumnList_ASME_Welder{this};
  TWelderQualiDef_ColumnList FColumnList_ASME_Operator{this};
  TWelderQualiDef_ColumnList FColumnList_AWS{this};
  TWelderQualiDef_ColumnList FColumnList_Other{this};
  TColumnViewState FColumnVieState = cvNone;
  bool FChanged = false;

  friend class TWelderQualiDef_ColumnList;
};

}  // namespace morv
