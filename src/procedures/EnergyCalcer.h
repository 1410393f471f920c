#pragma once
// The heat input of a WPS pass or of a WPQR process entry.
//
// Heat input Q = k * U * I * 60 / (v * 1000) in kJ/mm, with the voltage U in
// V, the current I in A, the travel speed v in mm/min (stored in cm/min,
// hence the factor 10) and the thermal efficiency k of the weld process
// (the process table's "HI-Factor"). Voltage, current and speed may be
// ranges ("24-28"): the lowest heat input pairs the low current and voltage
// with the high speed, the highest the other way round. Only constant
// current (programme 2) and pulsed current (programme 4) give a heat input.
// Each call keeps its ranges on its own stack: there is no shared state.

#include <QString>
#include <QStringList>

namespace morv {

class TBaseData;
class TLageElement;
class TWeldMethod;

class TMorvEnergyCalcer {
 public:
  // The current programmes the arithmetic knows.
  static constexpr int kConstantCurrent = 2;
  static constexpr int kPulsedCurrent = 4;

  // The value names a heat input depends on, in this order: "DoCalcEnergy",
  // "WeldProcess", "Ver", "Pulsing", "WeldSpeed", "Spannung", "Grund",
  // "Impuls", "Dauer1", "Dauer2".
  static const QStringList& EnergyValueNames();

  // Writes the heat input of a pass into "HeatInputA"/"Calc" (empty when
  // there is none). Nothing happens without a pass.
  static void Calc(TLageElement* ALage);
  // The same with the pass's process found already (none: no heat input).
  static void Calc(TLageElement* ALage, const TWeldMethod* AMethod);
  // The same after the pass read its values: a result still to be made
  // stays so, holding the new text as a text the read kept (unmodified, as
  // the flags after a load are), where its value allows that.
  static void CalcAfterRead(TLageElement* ALage, const TWeldMethod* AMethod);
  // The same for a WPQR process entry, whose process is its "WeldProcess";
  // nothing happens without an entry, without a process table, or when the
  // table does not know the process.
  static void Calc2(TBaseData* AProcessData);
  // The heat-input text from the value texts: U, base current I1, pulse
  // current I2, phase durations t1 and t2, travel speed V, and the factor
  // k. Empty when k is 0, for a programme other than 2 and 4, for pulsed
  // current without both currents, or when no end is greater than 0. One
  // end, or two joined by " - ", each in "%.3f" and the current number
  // format.
  static QString Calc(int ACurrentType, const QString& U, const QString& I1, const QString& I2,
                      const QString& t1, const QString& t2, const QString& V, double AFactor);
  // I * U * 60 / (v * 10000); 0 unless v is greater than 0.
  static double CalcConst(double ACurrent, double AVoltage, double ATravelSpeed);

 private:
  // Reads the inputs of a pass or process entry and writes its result.
  static void CalcNode(TBaseData* AData, double AFactor, bool AAfterRead = false);
};

}  // namespace morv
