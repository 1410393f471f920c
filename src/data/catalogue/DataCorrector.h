#pragma once
// Fix-ups of loaded documents that older versions of the program left
// behind.

#include <QString>
#include <functional>

namespace morv {

class TBaseData;

// What the scope correction needs of the PQR register; the register root
// implements it.
class IPQRRegisterScopes {
 public:
  virtual ~IPQRRegisterScopes() = default;
  virtual int PQRCount() const = 0;
  // The PQR at Index (from 0) in list order.
  virtual TBaseData* PQRAt(int Index) const = 0;
  // The number of scopes of APQR.
  virtual int PQRScopeCount(const TBaseData* APQR) const = 0;
  // Takes APQR out of the register and destroys it; the list's focus is
  // not moved.
  virtual void DeletePQR(TBaseData* APQR) = 0;
};

class TDataCorrector {
 public:
  // Deletes, from the last PQR to the first, every PQR of the register
  // that has no scope. A node that is no PQR register is left alone.
  static void CorrectPQRwitNoScopes(TBaseData* AAllPQRData);
  // Sets the value "TypeC" of the radiographic exam ("Durchstrahlungsprüfung")
  // of the list, if there is one, to "RT / UT" without marking it modified,
  // so that the correction alone does not make the document unsaved.
  static void CorrectExamType(TBaseData* AExamList);
};

}  // namespace morv
