#pragma once
// Fixture documents of the text service tests: small trees of the shapes the
// field catalogues give WPS, WPQR, welder register and cost documents, built
// from plain nodes that carry the class names the texts test for, with the
// field entries of tests/lang/data/TexteCatalogue.xml where texts depend on
// catalogue properties.

#include <QString>
#include <memory>

#include "data/node/BaseItem.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"

namespace textetest {

// A node or list item with a class name of the domain ("TGW", "TLageElement",
// "TWPSData", "TMasse", ...) and, for a document root, its own norm.
class FixNode : public morv::TBaseItem {
 public:
  FixNode(morv::TBaseData* AParent, const QString& AName, QString AClass = QStringLiteral("TBaseData"),
          QString ANorm = QString())
      : TBaseItem(AParent, AName), m_class(std::move(AClass)), m_norm(std::move(ANorm)) {}
  QString ClassName() const override { return m_class; }
  morv::TWorldNorm GetWorldNorm() const override {
    return m_norm.isEmpty() ? TBaseItem::GetWorldNorm() : m_norm;
  }
  void SetNorm(const QString& ANorm) { m_norm = ANorm; }

 private:
  QString m_class;
  QString m_norm;
};

// A node under AParent.
FixNode* Node(morv::TBaseData* AParent, const QString& AName, const QString& AClass = QStringLiteral("TBaseData"));
// An item list under AParent whose items are typed by ATypeValue.
morv::TItemList* List(morv::TBaseData* AParent, const QString& AName, const QString& ATypeValue = QString());
// A new item of the list.
FixNode* Item(morv::TItemList* AList, const QString& AName, const QString& AClass = QStringLiteral("TBaseData"));
// A value under AParent with its stored text.
morv::TValueData* Value(morv::TBaseData* AParent, const QString& AName, const QString& AText = QString(),
                        morv::TValueTypeEnum AType = morv::TValueTypeEnum::vtString);
// A number value with its unit key.
morv::TValueData* Number(morv::TBaseData* AParent, const QString& AName, const QString& AText,
                         const QString& AUnit);
// Marks the node enabled (or not) as the views would.
void Enable(morv::TBaseData* ANode, bool AOn = true);
// The node at a "/" path of node names below ARoot; fails the test when missing.
morv::TBaseData* At(const morv::TBaseData* ARoot, const QString& APath);
// Gives the node the fixture catalogue's entry of that data name.
void UseEntry(morv::TBaseData* ANode, const QString& ADataName);
// Loads the fixture catalogue (once per test).
void LoadCatalogue();

}  // namespace textetest
