#include "cost/CostCalcer.h"

#include <cmath>
#include <numbers>

namespace morv {

namespace {
constexpr double kDegToRad = 0.017453292519943295769;
}

// ------------------------------------------------------------ TMorvNahtGeoCalcer

void TMorvNahtGeoCalcer::SetInParams(double At, double Aal, double Au, double Ab, double An, double Ar, double Aa,
                                     double Az) {
  t = At;
  al = Aal;
  u = Au;
  b = Ab;
  n = An;
  r = Ar;
  a = Aa;
  z = Az;
}

void TMorvNahtGeoCalcer::Calc() {
  switch (NahtGeoTyp) {
    case wgFillet: Calc_Kehl(); break;
    case wgV: Calc_V(); break;
    case wgX: Calc_X(); break;
    case wgK: Calc_K(); break;
    case wgU: Calc_U(); break;
    default: AA = 0; break;
  }
  Calc_Volume();
}

void TMorvNahtGeoCalcer::Calc_Kehl() { AA = a * a; }

void TMorvNahtGeoCalcer::Calc_V() { AA = Calc_KXV(t, u, b, n, al); }

void TMorvNahtGeoCalcer::Calc_X() { AA = 2 * Calc_KXV(t / 2, u / 2, b, n, al); }

void TMorvNahtGeoCalcer::Calc_K() { AA = Calc_KXV(t / 2, u / 2, 2 * b, n, 2 * al); }

void TMorvNahtGeoCalcer::Calc_U() {
  const double e = t - u - r;
  const double g = al == 0 ? 0 : e * std::tan(al * kDegToRad);
  const double w = 2 * (g + r) + b;
  const double m = w == 0 ? 0 : (3 * n * n + 4 * w * w) * n / (6 * w);
  AA = b * t + std::numbers::pi * r * r / 2 + 2 * e * r + g * e + m;
}

double TMorvNahtGeoCalcer::Calc_KXV(double AT, double AU, double AB, double AN, double AAl) const {
  const double g = std::tan(AAl / 2 * kDegToRad) * (AT - AU);
  const double w = AB + 2 * g;
  // the reinforcement: a segment of height n over the groove's width
  const double m = w == 0 ? 0 : (3 * AN * AN + 4 * w * w) * n / (6 * w);
  return AB * AT + (AT - AU) * g + m;
}

void TMorvNahtGeoCalcer::Calc_Volume() {
  VV = AA * 0.0001 * 10;
  MM = VV * Dichte;
}

// ------------------------------------------------------------ TMorvSZWCalcer

void TMorvSZWCalcer::SetInParams(double ALayerCount, double AWireDiameter, double AWeldSpeed, double AMasse,
                                 double AVolume, double AAddition, double ABurnTime) {
  LayerCount = ALayerCount;
  WireD = AWireDiameter / 1000;
  WeldSpeed = AWeldSpeed * 60 / 100;
  Masse_m = AMasse;
  Vol_m = AVolume / 1000;
  ED = ABurnTime / 100;
  Addition = AAddition / 100;
}

void TMorvSZWCalcer::Reset() {
  outVerbrauch_rm = 0;
  outVerbrauch_m = 0;
  outLeistung = 0;
  outWireSpeed = 0;
}

void TMorvSZWCalcer::Calc() {
  Reset();
  if (LayerCount <= 0) return;
  const double area = std::numbers::pi * WireD * WireD / 4;
  if (area <= 0) return;
  const double v = Vol_m / LayerCount * (1 + Addition);
  const double m = Masse_m / LayerCount * (1 + Addition);
  outWireSpeed = WeldSpeed * v / area / 60;
  outLeistung = m * WeldSpeed;
  outVerbrauch_rm = m;
  outVerbrauch_m = m * LayerCount;
}

// ------------------------------------------------------------ TMorvTimeCalcer

double TMorvTimeCalcer::Calc(double AWeldLength, double AWeldSpeed, double ALayerCount, double ABurnTime) {
  if (AWeldSpeed == 0 || ABurnTime == 0) return 0;
  return AWeldLength * ALayerCount / (AWeldSpeed * 60 / 100) / (ABurnTime / 100);
}

}  // namespace morv
