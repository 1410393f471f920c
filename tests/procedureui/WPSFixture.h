#pragma once
// The start the WPS page and command tests share: the data classes, the
// procedures, the English texts and the built-in field catalogues loaded once
// per suite, and a temporary data folder of its own for every test.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/io/DataPaths.h"
#include "data/node/ItemList.h"
#include "lang/LanguageData.h"
#include "procedures/RegisterProcedures.h"

namespace wpstest {

class WPSFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Register();
    morv::LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    morv::TMatrixLoader::ClearAllMatrices();
    morv::LoadAllMatrices();
  }
  static void TearDownTestSuite() { morv::TMatrixLoader::ClearAllMatrices(); }
  static void Register() {
    morv::registerDataFactoryClasses();
    morv::registerItemListClasses();
    morv::registerProcedures();
  }
  void SetUp() override {
    Register();
    ASSERT_TRUE(m_dir.isValid());
    morv::SetMorvDataPath(m_dir.path());
  }

  QTemporaryDir m_dir;
};

}  // namespace wpstest
