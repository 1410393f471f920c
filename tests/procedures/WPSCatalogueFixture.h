#pragma once
// A test fixture with the program's field catalogues, processes and English
// texts loaded once per suite, and short helpers to set and read values by
// path: the shared start of the tests of passes, print lists and grouping.

#include <gtest/gtest.h>

#include <QString>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "lang/LanguageData.h"
#include "procedures/RegisterProcedures.h"
#include "WPSTestSupport.h"

namespace wpstest {

class WPSCatalogueTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    morv::registerDataFactoryClasses();
    morv::registerItemListClasses();
    morv::registerProcedures();
    morv::LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    morv::TMatrixLoader::ClearAllMatrices();
    morv::LoadAllMatrices();
  }
  static void TearDownTestSuite() { morv::TMatrixLoader::ClearAllMatrices(); }

  static morv::TValueData* Val(const morv::TBaseData* AData, const QString& APath) {
    morv::TBaseData* node = AData ? AData->DataD(APath) : nullptr;
    return node ? node->AsValue() : nullptr;
  }
  static void Set(const morv::TBaseData* AData, const QString& APath, const QString& AText) {
    morv::TValueData* v = Val(AData, APath);
    ASSERT_NE(v, nullptr) << APath.toStdString();
    v->SetValue(AText);
  }
  static QString Get(const morv::TBaseData* AData, const QString& APath) {
    const morv::TValueData* v = Val(AData, APath);
    return v ? v->GetS() : QStringLiteral("<none>");
  }
};

}  // namespace wpstest
