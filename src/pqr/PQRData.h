#pragma once
// The PQR register: the procedure qualifications the company holds, each
// with its scopes (the first the test data, every further one a range of
// approval). One document, the register root TAllPQRData, holds them all;
// the program's register is opened and owned by the document service.
//
// A PQR takes its values from the field catalogue "PQR", a scope from
// "PQRScope"; a scope reads the values it lacks from its PQR, so every view
// reads PQR values through a scope. A scope's kind follows its position:
// the first is the test data ("P"), the second the first range ("G1"), any
// further one another range ("G2"); deleting the first scope makes the next
// one the test data.

#include <QString>
#include <functional>
#include <memory>

#include "data/io/AllData.h"
#include "data/node/BaseItem.h"
#include "data/node/BaseList.h"
#include "data/catalogue/DataCorrector.h"
#include "data/catalogue/DataVersion.h"
#include "data/node/ItemList.h"

namespace morv {

class TPQRData;
class TValueData;

// Drops a trailing unit that the screen shows after AValue's text anyway.
void StripShownUnit(TValueData* AValue);

// One scope of a PQR.
class TPQRScope : public TBaseItem {
 public:
  TPQRScope() = default;
  TPQRScope(TBaseData* AParentData, const QString& ANodeName) : TBaseItem(AParentData, ANodeName) {}
  QString ClassName() const override { return QStringLiteral("TPQRScope"); }

  // The values of the catalogue "PQRScope", State "1" (active), and the
  // computed values PorS ("P" at position 0, else "G") and Type ("P", "G1"
  // at position 1, else "G2").
  void AfterCreate() override;
  // A value typed with the unit the screen shows after it ("12,7 mm") keeps
  // the number only, so the unit is not shown twice.
  void ValueChanged(TValueData* Value) override;

  // The PQR whose scope list holds the scope; none outside one.
  TPQRData* PQR() const;
  // A new scope from the class factory with this scope's value texts,
  // position by position, and the unit of HeatHoldTime; in no list.
  std::unique_ptr<TPQRScope> Clone() const;
  // The scope's own value of that name, else its PQR's.
  using TBaseItem::ValueD;
  TValueData* ValueD(const QString& ANamePath) const override;
};

// The scopes of one PQR, in order.
class TPQRScopeList : public TItemList {
 public:
  using TItemList::TItemList;
  QString ClassName() const override { return QStringLiteral("TPQRScopeList"); }
  // The item at Index as a scope; none at or beyond the count.
  TPQRScope* GetItems(int Index) const { return dynamic_cast<TPQRScope*>(TItemList::GetItems(Index)); }
};

// One PQR.
class TPQRData : public TBaseData {
 public:
  // Creates the values and children that the catalogue "PQR" describes,
  // among them the scope list "PQRScopeList".
  TPQRData(TBaseData* AParentData, const QString& ANodeName);
  QString ClassName() const override { return QStringLiteral("TPQRData"); }
  // The child "PQRScopeList"; none when the catalogue made none.
  TPQRScopeList* GetScopeList() const;
  // The focused scope of the scope list; none.
  TPQRScope* GetActScope() const;
  // Appends two new scopes: the test data and the first range.
  void CreateFirstScopes();
  // Every value of ATarget, in the order of its value list, takes the text
  // of this PQR's value of the same XML name; then a clone of each of this
  // PQR's scopes is appended to ATarget's scope list, in order.
  void CopyTo(TPQRData* ATarget) const;
};

// The register's list "PQRs" of PQRs "PQR".
class TPQRList : public TBaseList {
 public:
  TPQRList(TBaseData* AOwner, const QString& ANodeName = QStringLiteral("PQRs"));
  QString ClassName() const override { return QStringLiteral("TPQRList"); }
  // The item at Index as a PQR; std::out_of_range outside the list.
  TPQRData* GetItems(int Index) const { return dynamic_cast<TPQRData*>(TBaseList::GetItems(Index)); }
};

// The register document.
class TAllPQRData : public TAllData, public IPQRRegisterScopes {
 public:
  MORV_DATA_ATTRIBUTES(TAllPQRData, "V3.0", "")
  // Without parent and node name, with an empty PQR list.
  TAllPQRData();
  QString ClassName() const override { return QStringLiteral("TAllPQRData"); }
  TMorvDataDomain GetDataDomain() const override { return TMorvDataDomain::ddPQR; }

  TPQRList* PQRs() const { return FPQRs; }
  // The focused PQR of the list; none.
  TPQRData* GetActPQR() const;
  void SetActPQR(TPQRData* APQR);
  // Calls ACallBack for every scope of every PQR: the PQRs in list order,
  // within each its scopes in order.
  using TScopeCallback = std::function<void(TPQRScope* AScope)>;
  void IterateScopes(const TScopeCallback& ACallBack) const;

  // IPQRRegisterScopes
  int PQRCount() const override { return FPQRs->GetCount(); }
  TBaseData* PQRAt(int Index) const override { return FPQRs->GetItems(Index); }
  int PQRScopeCount(const TBaseData* APQR) const override;
  void DeletePQR(TBaseData* APQR) override { FPQRs->Delete(APQR, false); }

 private:
  TPQRList* FPQRs;  // a child
};

inline const QString& PQRMatrixName() {
  static const QString name = QStringLiteral("PQR");
  return name;
}
inline const QString& PQRScopeMatrixName() {
  static const QString name = QStringLiteral("PQRScope");
  return name;
}

}  // namespace morv
