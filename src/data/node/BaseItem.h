#pragma once
// The base of most list items: a node that builds its values from its
// matrix entry when the class factory made it and that may name one of its
// child lists as its default list (the scopes of a qualification, for
// instance).

#include <QString>

#include "data/node/BaseData.h"

namespace morv {

class TItemList;

class TBaseItem : public TBaseData, public IDataItem {
 public:
  TBaseItem();
  TBaseItem(TBaseData* AParentData, const QString& ANodeName);
  QString ClassName() const override { return QStringLiteral("TBaseItem"); }

  // The inherited hook, then the values of the item's matrix entry are
  // created (value loader).
  void AfterCreate() override;

  // The child whose node name is AName when it is an item list; none
  // otherwise.
  TItemList* List(const QString& AName) const;
  // List(DefaultListName()).
  TBaseData* DefaultList() const override;
  // The node name of the item's default list ("WeldQualiScopeList", ...).
  const QString& DefaultListName() const { return *FDefaultListName; }
  void SetDefaultListName(const QString& AName) { FDefaultListName = TNameTable::Intern(AName); }
  void SetDefaultListName(const QString* AInterned) { FDefaultListName = AInterned; }

 private:
  const QString* FDefaultListName;
};

// A gas item of the common data; adds nothing to TBaseItem.
class TGasA : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TGasA"); }
};

}  // namespace morv
