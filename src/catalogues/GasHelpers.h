#pragma once
// Helpers around the gas nodes of a pass ("SGas", "FGas", "PGas", "TGas").

#include <QChar>
#include <QString>

namespace morv {

class TBaseData;

class TGasDataUtils {
 public:
  // Empties "Group", "Descr", "Manuf" and "Marke".
  static void ClearGas(TBaseData* AGas);
  // "Descr", followed by " (Marke, Manuf)" with the ones that are set; empty
  // when "Descr" is.
  static QString GasText(const TBaseData* AGas);
  // By XML name: 'S' shielding, 'F' forming, 'P' plasma, 'T' trailing gas;
  // the null character for any other.
  static QChar Kind(const TBaseData* AGas);
  // The pass ("Lage") that holds the gas; none outside a pass.
  static TBaseData* Lage(const TBaseData* AGas);
};

}  // namespace morv
