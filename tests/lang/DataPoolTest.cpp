// The data pool: its three roots, the WPS file list's save names and filter,
// the focused WPS, and how the environment hands the pool out.
#include <gtest/gtest.h>

#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/io/DataXML.h"
#include "data/node/BaseItem.h"
#include "data/node/ItemList.h"
#include "framework/Environment.h"
#include "lang/DataPool.h"
#include "lang/filters/DataFilter.h"

using namespace morv;

namespace {

class DataPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    MatrixList().Add("WPSFileData", std::make_unique<TMatrix>("WPSFileData"));
    DataFactory().Register<TBaseData>("AllQualiData");
    DataFactory().Register<TBaseData>("WPQR");
    DataFactory().Register<TItemList>("WPSFileDataList");
  }
  void TearDown() override {
    Reset();
    MatrixList().Clear();
  }
  static void Reset() {
    DataFactory().Clear();
    registerDataFactoryClasses();
  }
};

}  // namespace

TEST_F(DataPoolTest, RootsSaveNamesAndTheWPSFilter) {
  auto pool = std::make_unique<TMorvDataPool>();
  ASSERT_NE(pool->AllQualiData(), nullptr);
  ASSERT_NE(pool->AllWPQR(), nullptr);
  ASSERT_NE(pool->WPSFiles(), nullptr);
  EXPECT_EQ(pool->AllQualiData()->GetDataName(), "AllQualiData");
  EXPECT_EQ(pool->AllWPQR()->GetDataName(), "WPQR");
  EXPECT_EQ(pool->WPSFiles()->MaItem()->S("SaveName"), "WPSFile;L$WPSFiles");
  EXPECT_EQ(TDataIOUtils::GetXMLSaveName(pool->WPSFiles()), "WPSFiles");
  EXPECT_EQ(WPSFileFilter().DataToFilter(), pool->WPSFiles());

  // the focused row and the document open under it
  auto* list = dynamic_cast<TItemList*>(pool->WPSFiles());
  ASSERT_NE(list, nullptr);
  auto* row = new TBaseItem(nullptr, QStringLiteral("WPSFileData"));
  list->Add(row);
  EXPECT_EQ(pool->GetFocusedWPS(), nullptr);
  pool->SetFocusedData(row);
  EXPECT_EQ(pool->GetFocusedData(), row);
  EXPECT_EQ(pool->GetFocusedWPS(), nullptr);  // not open
  auto* wps = new TBaseData(row, QStringLiteral("WPSData"));
  EXPECT_EQ(pool->GetFocusedWPS(), wps);
  TBaseData stranger(nullptr, QStringLiteral("WPSFileData"));
  pool->SetFocusedData(&stranger);  // no row of the list
  EXPECT_EQ(pool->GetFocusedData(), row);
  pool->SetFocusedData(nullptr);
  EXPECT_EQ(pool->GetFocusedWPS(), nullptr);

  // the environment hands the pool out; the filter lets go of it with the pool
  TqorEnvObjects objects;
  TqorEnvironment env(objects);
  EXPECT_EQ(DataPool(&env), nullptr);
  env.Services.SetInterface(ServiceID<TMorvDataPool>(), pool.get());
  EXPECT_EQ(DataPool(&env), pool.get());
  pool.reset();
  EXPECT_EQ(DataPool(&env), nullptr);
  EXPECT_EQ(WPSFileFilter().DataToFilter(), nullptr);
  EXPECT_EQ(DataPool(nullptr), nullptr);
}

TEST_F(DataPoolTest, UnregisteredRootsStayEmpty) {
  DataFactory().Clear();
  TMorvDataPool pool;
  EXPECT_EQ(pool.AllQualiData(), nullptr);
  EXPECT_EQ(pool.AllWPQR(), nullptr);
  EXPECT_EQ(pool.WPSFiles(), nullptr);
  EXPECT_EQ(pool.GetFocusedWPS(), nullptr);
}
