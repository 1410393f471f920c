/*
 * Builds small data trees for tests, finds nodes in them by path, and ties nodes to entries of an
 * XML catalogue. The builders return the new object, so a test can hang further nodes below it.
 * UseEntry searches the matrix list that LoadCatalogue fills, so the catalogue has to be loaded
 * first.
 */
#include "TexteTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <pugixml.hpp>

#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "support/TestSupport.h"

namespace textetest {

using namespace morv;

FixNode* Node(TBaseData* AParent, const QString& AName, const QString& AClass) {
  return new FixNode(AParent, AName, AClass);
}

TItemList* List(TBaseData* AParent, const QString& AName, const QString& ATypeValue) {
  auto* list = new TItemList(AParent, AName);
  if (!ATypeValue.isEmpty()) list->SetTypeValueName(ATypeValue);
  return list;
}

FixNode* Item(TItemList* AList, const QString& AName, const QString& AClass) {
  // Constructed without a parent; the item joins the tree through Add.
  auto* item = new FixNode(nullptr, AName, AClass);
  AList->Add(item);
  return item;
}

TValueData* Value(TBaseData* AParent, const QString& AName, const QString& AText, TValueTypeEnum AType) {
  auto* v = new TValueData(AParent, AName);
  // AParent is dereferenced here, so it must not be null.
  AParent->AddToValueList(v);
  v->SetVType(AType);
  v->SetSilent(AText);
  return v;
}

TValueData* Number(TBaseData* AParent, const QString& AName, const QString& AText, const QString& AUnit) {
  TValueData* v = Value(AParent, AName, AText, TValueTypeEnum::vtFloat);
  v->AUnit().XUnit = AUnit;
  return v;
}

void Enable(TBaseData* ANode, bool AOn) {
  ANode->GUIStates().SetStates(AOn ? TGUIStates(TGUIState::gsEnable) : TGUIStates());
}

// Walks one level per name: "A/B" looks for A among the root's children, then B among A's. With
// duplicate names the first child wins.
TBaseData* At(const TBaseData* ARoot, const QString& APath) {
  const TBaseData* n = ARoot;
  for (const QString& name : APath.split(u'/')) {
    const TBaseData* next = nullptr;
    for (const TBaseData* child : n->ChildDatas())
      if (child->GetDataName() == name) {
        next = child;
        break;
      }
    EXPECT_NE(next, nullptr) << APath.toStdString();
    // EXPECT_NE records the failure without stopping, so returning the root spares callers a null
    // pointer.
    if (!next) return const_cast<TBaseData*>(ARoot);
    n = next;
  }
  return const_cast<TBaseData*>(n);
}

void LoadCatalogue() {
  TMatrixLoader::ClearAllMatrices();
  pugi::xml_document doc;
  const QString path = morvtest::TestDataDir() + QStringLiteral("/TexteCatalogue.xml");
  ASSERT_TRUE(doc.load_file(QFile::encodeName(path).constData())) << path.toStdString();
  TMatrixLoader::LoadMatrixDocument(MatrixList(), QStringLiteral("TexteCatalogue"), doc);
}

void UseEntry(TBaseData* ANode, const QString& ADataName) {
  TMatrix* m = MatrixList().GetMatrix(QStringLiteral("TexteFix"));
  ASSERT_NE(m, nullptr);
  TMatrixItem* item = m->Root()->Items().byDataName(ADataName);
  // A failed ASSERT leaves only this function: the test runs on with the node's entry not set.
  ASSERT_NE(item, nullptr) << ADataName.toStdString();
  ANode->SetMaItem(item);
}

}  // namespace textetest
