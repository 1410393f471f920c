#pragma once
// The nodes of a cost calculation document.
//
// A document (TAllCostData) holds one or more calculations in its list
// "Calculations". A calculation (TCostCalc) holds the inputs of one weld
// (overview, seam geometry, filler wire, gas, flux, labour, machine) and the
// results derived from them; its nodes and values come from the field
// catalogue "CostCalc", whose entries carry the property "Enabled" that the
// enabling rule reads (results are not enabled: they are computed).
//
// Every change of a value recomputes every calculation of the document:
// the notice travels up from the value to the calculation (which first
// keeps the fillet's a and z in step and sets the density of a chosen
// material) and on to the document, which recalculates unless it is
// updating. A recalculation runs inside an update of the document, so the
// results it writes trigger no further recalculation.

#include <QString>
#include <functional>

#include "data/io/AllData.h"
#include "data/node/BaseData.h"
#include "data/node/BaseList.h"

namespace morv {

class TValueData;

// The overview node "OverView" of a calculation.
class TCostOverView : public TBaseData {
 public:
  using TBaseData::TBaseData;
  QString ClassName() const override { return QStringLiteral("TCostOverView"); }
};

// One calculation.
class TCostCalc : public TBaseData {
 public:
  TCostCalc();
  // Makes the overview node "OverView" first (also entered in the
  // calculation's value list), then the children and values that the
  // catalogue "CostCalc" describes.
  TCostCalc(TBaseData* AParentData, const QString& ANodeName);
  QString ClassName() const override { return QStringLiteral("TCostCalc"); }

  TCostOverView* OverView() const { return FOverView; }

  // "a" or "z" keeps the partner in step (CalcNahtgeoAZ), "Type" sets the
  // density (StahlChanged); then the notice goes on to the document.
  void ValueChanged(TValueData* Value) override;

  // Computes the calculation: duration, seam geometry, materials, labour
  // and machine, then the totals.
  void Calc();
  // AA, VV and MM of Nahtgeo from the seam type, its dimensions and the
  // density.
  void CalcNahtgeo();
  // In Nahtgeo/Masse: z = a × 1.414 when AValue is "a", else a = z / 1.414;
  // nothing while the calculation is updating, and the partner's change is
  // not passed on.
  void CalcNahtgeoAZ(TValueData* AValue);
  // Filler wire, gas and flux, and their sum in Material.
  void CalcMaterial();
  // Labour and machine, and their sum in Work.
  void CalcWork();
  // The density of the material type AValue names, in AValue's own node;
  // a type outside the table keeps the density.
  void StahlChanged(TValueData* AValue);

  // The value at APath read as a float; 0 when there is none.
  double F(const QString& APath) const;
  // Sets the value at APath, when there is one.
  void SetF(const QString& APath, double AValue);
  void SetText(const QString& APath, const QString& AText);
  // The display text of the value at APath (with its unit).
  QString DisplayText(const QString& APath) const;
  // What heads the calculation's column on screen and on paper: its name,
  // or for an unnamed one "Calculation" and its place in the list
  // ("Calculation 2"), so that no column goes without a heading.
  QString Title() const;

 private:
  void CreateParts();
  // The catalogue's "." number defaults in the user's number form.
  void LocaliseNumberDefaults();
  TCostOverView* FOverView = nullptr;  // a child
};

// The list "Calculations" of the calculations "Calculation".
class TCostCalcList : public TBaseList {
 public:
  // Told about a new calculation and the index it was inserted at.
  using TNewCalcEvent = std::function<void(TCostCalc* ACalc, int AIndex)>;

  explicit TCostCalcList(TBaseData* AOwner, const QString& ANodeName = QStringLiteral("Calculations"));
  QString ClassName() const override { return QStringLiteral("TCostCalcList"); }

  // A new calculation "Calculation": appended for a negative AIndex (or one
  // beyond the list), else inserted at AIndex; copied from ACopy when given,
  // else with OverView/Name = AName. Then OnNewCalc(calculation, AIndex).
  TCostCalc* Insert(int AIndex, TCostCalc* ACopy, const QString& AName);
  // AName numbered " (2)", " (3)" ... so that no calculation has it yet.
  QString UnusedName(const QString& AName) const;
  // The calculation at Index; std::out_of_range outside the list.
  TCostCalc* GetItems(int Index) const;

  void SetOnNewCalc(TNewCalcEvent AEvent) { FOnNewCalc = std::move(AEvent); }
  const TNewCalcEvent& OnNewCalc() const { return FOnNewCalc; }

 private:
  TNewCalcEvent FOnNewCalc;
};

// The cost document.
class TAllCostData : public TAllData {
 public:
  MORV_DATA_ATTRIBUTES(TAllCostData, "V6.0", "")
  // Without parent and node name, with an empty list of calculations.
  TAllCostData();
  QString ClassName() const override { return QStringLiteral("TAllCostData"); }
  TMorvDataDomain GetDataDomain() const override { return TMorvDataDomain::ddCostCalc; }

  TCostCalcList* Calcs() const { return FCalcs; }
  // The file last read or written; empty for a new document.
  const QString& FileName() const { return FFileName; }
  void SetFileName(const QString& AFileName) { FFileName = AFileName; }

  // Appends a calculation (a copy of ACopy, else one with an empty name)
  // and recalculates the document.
  TCostCalc* NewCalc(TCostCalc* ACopy = nullptr);
  // Recalculates every calculation in list order; nothing while the
  // document is updating.
  void Calc();
  // Passes the notice on, then recalculates unless updating.
  void ValueChanged(TValueData* Value) override;

 private:
  QString FFileName;
  TCostCalcList* FCalcs;  // a child
};

// The field catalogue of a calculation.
inline const QString& CostCalcMatrixName() {
  static const QString name = QStringLiteral("CostCalc");
  return name;
}

}  // namespace morv
