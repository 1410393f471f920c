#pragma once
// What the path walk of TMorvDataUtils needs of the domain documents. The
// data library does not know the domain classes; the WPS document, the
// welder register and the qualification implement these and are found with
// dynamic_cast.

#include <QString>

namespace morv {

class TBaseData;

// A WPS document: its parts by name.
class INavWPSDocument {
 public:
  virtual ~INavWPSDocument() = default;
  // The part "DataA", "DataB", "DataC", "DataD" or "DataE"; none for any
  // other name or when the part is missing.
  virtual TBaseData* NavWPSPart(const QString& AName) const = 0;
};

// The welder register: the welder that is active in the welder window.
class INavWelderRegister {
 public:
  virtual ~INavWelderRegister() = default;
  virtual TBaseData* NavActiveWelder() const = 0;
};

// A qualification: its scopes by type ("T" test, "R" range).
class INavQualification {
 public:
  virtual ~INavQualification() = default;
  virtual TBaseData* NavScopeByType(const QString& AType) const = 0;
};

}  // namespace morv
