#pragma once
// A welder register made as the program makes it: the class factory with
// the welder classes and the built-in field catalogues, so that new nodes get
// the content and computed values of the catalogue "WelderQuali2".

#include <gtest/gtest.h>

#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "welders/RegisterWelders.h"
#include "welders/WelderData.h"

namespace morvtest {

// The class factory with the welder classes and the built-in field
// catalogues, loaded once per test suite.
class WelderCataloguesFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    morv::TMatrixLoader::ClearAllMatrices();
    morv::LoadAllMatrices();
  }
  // the catalogues make other tests' nodes grow fields: none are left behind
  static void TearDownTestSuite() { morv::TMatrixLoader::ClearAllMatrices(); }

  void SetUp() override {
    morv::registerDataFactoryClasses();
    morv::registerItemListClasses();
    morv::registerWelders();
  }
};

class RegisterFixture : public WelderCataloguesFixture {
 protected:
  void SetUp() override {
    WelderCataloguesFixture::SetUp();
    morv::TWeldQuali::ResetAlarmDays();
    std::unique_ptr<morv::TBaseData> root =
        morv::DataFactory().CreateDataMI(QStringLiteral("AllQualiData"), QStringLiteral("WelderQualiData"), false);
    reg.reset(dynamic_cast<morv::TAllQualiData*>(root.release()));
    ASSERT_NE(reg, nullptr);
    ASSERT_NE(reg->GetWelders(), nullptr);
  }
  void TearDown() override { morv::TWeldQuali::ResetAlarmDays(); }

  // An item of AList made as a load or a command makes it.
  static morv::TBaseData* NewItem(morv::TBaseData* AList) {
    morv::TMatrixItem* ma = AList->MaItem();
    morv::TBaseData* item = morv::TListServices::CreateNode(ma ? ma->GetDataName() : QString(), ma);
    if (auto* list = dynamic_cast<morv::TBaseListBBase*>(AList); list && item) list->Add(item);
    return item;
  }
  morv::TWelder* AddWelder(const QString& AName = QStringLiteral("Kim")) {
    auto* w = dynamic_cast<morv::TWelder*>(NewItem(reg->GetWelders()));
    if (w) Set(w, "Name", AName);
    return w;
  }
  // A qualification of AWelder under ANorm ("ISO 9606-1" ...); the norm
  // world letter AEA ("E", "A", "W").
  morv::TWeldQuali* AddQuali(morv::TWelder* AWelder, const QString& ANorm = QStringLiteral("ISO 9606-1"),
                             const QString& AEA = QStringLiteral("E")) {
    auto* q = dynamic_cast<morv::TWeldQuali*>(NewItem(AWelder->GetQualis()));
    if (!q) return nullptr;
    Set(q, "EA", AEA);
    Set(q, "ProofNorm", ANorm);
    return q;
  }
  // Sets a value as an edit does (with the change rules).
  static void Set(morv::TBaseData* AData, const char* AName, const QString& AText) {
    morv::TValueData* v = AData->ValueD(QString::fromLatin1(AName));
    ASSERT_NE(v, nullptr) << AName;
    v->SetValue(AText);
  }
  // Stores a text without any rule.
  static void Store(morv::TBaseData* AData, const char* AName, const QString& AText) {
    morv::TValueData* v = AData->ValueD(QString::fromLatin1(AName));
    ASSERT_NE(v, nullptr) << AName;
    v->SetSilent(AText);
  }
  static QString Text(const morv::TBaseData* AData, const char* AName) {
    const morv::TValueData* v = AData ? AData->ValueD(QString::fromLatin1(AName)) : nullptr;
    return v ? v->GetS() : QStringLiteral("<none>");
  }

  std::unique_ptr<morv::TAllQualiData> reg;
};

}  // namespace morvtest
