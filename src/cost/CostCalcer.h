#pragma once
// The three calculators of a cost calculation: the seam's cross-section,
// volume and mass per metre, the filler wire's consumption and the
// welding duration.
//
// They are plain number crunchers, made for one computation and dropped
// after it, so that the formulas can be tested without a document. Every
// division is guarded: zero inputs give zero results, never a fault.
// Lengths are in mm, angles in degrees, speeds in cm/min, densities in
// kg/dm³.

namespace morv {

// The seam types, one bit each.
enum TWeldGeoType : int {
  wgFillet = 1,  // fillet weld
  wgV = 2,       // single-V butt weld
  wgX = 4,       // double-V butt weld
  wgK = 8,       // double-bevel butt weld
  wgU = 16,      // single-U butt weld
};

// Cross-section AA (mm²), volume VV (dm³ per m of seam) and mass MM (kg per
// m of seam) of one seam.
class TMorvNahtGeoCalcer {
 public:
  // The inputs, mm and degrees.
  double t = 0, al = 0, u = 0, b = 0, n = 0, r = 0, a = 0, z = 0;
  int NahtGeoTyp = 0;  // the seam type (TWeldGeoType)
  double Dichte = 0;   // density, kg/dm³
  // The results; a seam type outside the table leaves them 0.
  double AA = 0, VV = 0, MM = 0;

  void SetInParams(double At, double Aal, double Au, double Ab, double An, double Ar, double Aa, double Az);
  // AA by the seam type, then VV and MM.
  void Calc();

  // AA = a² (a the throat thickness).
  void Calc_Kehl();
  void Calc_V();
  // Two V halves of half the thickness and half the root face.
  void Calc_X();
  // A V of half the thickness, half the root face, twice the gap and twice
  // the angle.
  void Calc_K();
  void Calc_U();
  // The area of a V groove of thickness AT, root face AU, gap AB and
  // opening angle AAl, with the weld reinforcement of height AN (the
  // reinforcement uses the calculator's own n).
  double Calc_KXV(double AT, double AU, double AB, double AN, double AAl) const;
  // VV = AA / 1000, MM = VV × Dichte.
  void Calc_Volume();
};

// The filler wire's speed and consumption.
class TMorvSZWCalcer {
 public:
  // Inputs as SetInParams stores them.
  double LayerCount = 0;
  double WireD = 0;      // m
  double Masse_m = 0;    // kg per m of seam
  double Vol_m = 0;      // m³ per m of seam
  double WeldSpeed = 0;  // m/h
  double ED = 0;         // arc-on ratio, 0..1 (not used by the formulas)
  double Addition = 0;   // allowance, 0..1
  // Results.
  double outVerbrauch_rm = 0;  // kg per m of seam and layer
  double outVerbrauch_m = 0;   // kg per m of seam
  double outLeistung = 0;      // kg/h while the arc burns
  double outWireSpeed = 0;     // m/min

  // WireDiameter in mm, WeldSpeed in cm/min, Masse in kg/m, Volume in
  // dm³/m, Addition and BurnTime in %.
  void SetInParams(double ALayerCount, double AWireDiameter, double AWeldSpeed, double AMasse, double AVolume,
                   double AAddition, double ABurnTime);
  void Reset();
  // Nothing but zeros without layers or without a wire.
  void Calc();
};

class TMorvTimeCalcer {
 public:
  // The welding duration in hours of AWeldLength m in ALayerCount layers at
  // AWeldSpeed cm/min with the arc on for ABurnTime % of the time; 0 when
  // the speed or the arc-on ratio is 0.
  static double Calc(double AWeldLength, double AWeldSpeed, double ALayerCount, double ABurnTime);
};

}  // namespace morv
