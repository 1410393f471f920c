#pragma once
// The two small catalogues of the cost calculation: the seam types and the
// materials with their densities.
//
// Both live for the whole run and are what the cost window's choice lists
// and the density rule read. Their display texts are language texts of the
// section "CostCalc": "ccWeldGeo_" + the seam type code and "ccWeldMat_" +
// the density text, looked up when asked, so a language change needs no
// refresh.

#include <QString>
#include <vector>

namespace morv {

// One seam type.
class TWeldGeo {
 public:
  explicit TWeldGeo(const QString& ACode) : FCode(ACode) {}
  // "1", "2", "4", "8" or "16".
  const QString& Code() const { return FCode; }
  int Typ() const { return FCode.toInt(); }
  // The language text "ccWeldGeo_<code>" of section "CostCalc".
  QString Text() const;

 private:
  QString FCode;
};

// The seam types in table order.
class TWeldGeos {
 public:
  TWeldGeos();
  int Count() const { return static_cast<int>(FItems.size()); }
  const TWeldGeo& Items(int Index) const { return FItems.at(static_cast<size_t>(Index)); }
  // The seam type of that code; none for another text.
  const TWeldGeo* ByCode(const QString& ACode) const;
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

 private:
  std::vector<TWeldGeo> FItems;
};

// A density given as text, in kg/dm³.
class TCCDensity {
 public:
  explicit TCCDensity(const QString& AText);
  const QString& Text() const { return FText; }
  // The text read with "." as decimal separator; 0 when it is no number.
  double Value() const { return FValue; }
  // The value with two decimals, in the user's number format.
  QString Display() const;

 private:
  QString FText;
  double FValue = 0;
};

// One material of the cost calculation.
class TWeldCCMat {
 public:
  TWeldCCMat(const QString& AType, const QString& ADensity) : FType(AType), FDensity(ADensity) {}
  // The value of OverView/Material/Type: "vaSteel", "vaAluminum", ...
  const QString& Type() const { return FType; }
  const TCCDensity& Density() const { return FDensity; }
  // The language text "ccWeldMat_<density text>" of section "CostCalc".
  QString Text() const;

 private:
  QString FType;
  TCCDensity FDensity;
};

// The materials in table order: steel, aluminium, titanium, copper, nickel
// base.
class TWeldCCMats {
 public:
  TWeldCCMats();
  int Count() const { return static_cast<int>(FItems.size()); }
  const TWeldCCMat& Items(int Index) const { return FItems.at(static_cast<size_t>(Index)); }
  // The material of that type value, compared as exact text; none otherwise.
  const TWeldCCMat* ByType(const QString& AType) const;
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

 private:
  std::vector<TWeldCCMat> FItems;
};

// The global catalogues, made on first use.
const TWeldGeos& WeldGeos();
const TWeldCCMats& WeldCCMats();

// The language section of the cost calculation's own texts.
inline const QString& CostCalcSection() {
  static const QString name = QStringLiteral("CostCalc");
  return name;
}

}  // namespace morv
