#pragma once
// Look-ups across the program's matrices.

#include <QString>

#include "data/node/DataTypes.h"

namespace morv {

class TBaseData;
class TMatrixItem;

class TMatrixUtils {
 public:
  // The root entry of the matrix of that name in MatrixList(), else in
  // BaseMatrixList(); none when absent.
  static TMatrixItem* GetMatrixFromName(const QString& AMatrixName);
  // The entry that describes a node's contents: none for none; the entry
  // itself when its "Level" is "L" or its matrix name is empty; otherwise the
  // root of the matrix its matrix name names, which then takes the entry's
  // "SaveName"; the entry itself when there is no such matrix.
  static TMatrixItem* GetWorkMaItemA(TMatrixItem* AMatrixItem);
  // Sets ATarget's "SaveName" to ASource's (also when empty); nothing when
  // either is none.
  static void TransferSaveName(TMatrixItem* ATarget, const TMatrixItem* ASource);

  // Visibility and enabling from the rules (data/MatrixRules.cpp).
  // "TreeVisible" for a node: "0" or empty hidden, "1" shown, "2" shown with
  // the support switch "showallparams", else shown when the node's world
  // zone occurs in it. Entries below "WPQR2ScopeProcess"/"BGas" are hidden.
  static bool CalcGUIVisibleState(const TBaseData* AData, const TMatrixItem* AItem);
  // The same for a world norm; any text other than "0", "1", "2" hides.
  static bool CalcGUIVisibleState(const TMatrixItem* AItem, const QString& AWorldNorm);
  // "WorldNorm" must hold AWorldNorm (when both are set); "Enable" for the
  // world norm must begin with 1, E, N, S or T.
  static bool CalcGUIEnableState(const TMatrixItem* AItem, const QString& AWorldNorm);
  // Sets or clears the node's visible state from its own entry.
  static void CalcGUIStates(TBaseData* AData);
  // {gsVisible, gsEnable} as they apply; empty for no entry.
  static TGUIStates CalcGUIStates(const TMatrixItem* AItem, const QString& AWorldNorm);
};

}  // namespace morv
