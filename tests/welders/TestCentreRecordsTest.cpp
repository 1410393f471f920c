// The test centres a register load keeps as records of their file texts:
// a qualification's list answers as a list of made centres (count, order,
// kinds, flags), and an edit of a centre made later saves exactly what the
// same edit saves in a register that made every centre at once.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "data/catalogue/DataFactory.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "RegisterFileFixture.h"
#include "support/TestSupport.h"
#include "welders/WelderData.h"

using namespace morv;

namespace {

class TestCentreRecordsTest : public morvtest::RegisterFileFixture {
 protected:
  void TearDown() override {
    TDataCreater::SetValuesOnFirstUse(true);
    RegisterFileFixture::TearDown();
  }

  // The golden register loaded by the IO centre into a new data pool, its
  // values made on first use or (AEager) all at once.
  TAllQualiData* LoadGolden(bool AEager) {
    TDataCreater::SetValuesOnFirstUse(!AEager);
    TAllQualiData* reg = LoadIntoNewPool(morvtest::ReadAll(morvtest::GoldenRegister()));
    TDataCreater::SetValuesOnFirstUse(true);
    return reg;
  }
};

TItemList* Centres(TAllQualiData* AReg, int AWelder, int AQuali) {
  auto* welder = AReg ? dynamic_cast<TWelder*>(AReg->GetWelders()->ItemData(AWelder)) : nullptr;
  auto* quali = welder ? dynamic_cast<TWeldQuali*>(welder->GetQualis()->ItemData(AQuali)) : nullptr;
  return quali ? quali->List(QStringLiteral("WeldQualiTestCenterList")) : nullptr;
}

}  // namespace

// Loaded, every qualification's centres wait as records; asked for, they
// are the centres of a load that makes everything at once, in the file's
// order with their kinds, unchanged, and the register saves as it was.
TEST_F(TestCentreRecordsTest, LoadedCentresWaitAndAnswerAsMadeOnes) {
  const QByteArray golden = morvtest::ReadAll(morvtest::GoldenRegister());
  const struct {
    int welder, quali;
  } cases[] = {{0, 0}, {1, 1}};
  // the centres of a load that makes everything at once (a new load ends
  // the register before it)
  std::vector<QStringList> eagerRows;
  TAllQualiData* eagerReg = LoadGolden(true);
  ASSERT_NE(eagerReg, nullptr);
  for (const auto& c : cases) {
    TItemList* eager = Centres(eagerReg, c.welder, c.quali);
    ASSERT_NE(eager, nullptr);
    EXPECT_EQ(eager->MadeChildren().Count(), 3);
    eagerRows.push_back(morvtest::ItemRows(eager));
  }
  TAllQualiData* reg = LoadGolden(false);
  ASSERT_NE(reg, nullptr);
  EXPECT_FALSE(reg->GetModified());
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(testing::Message() << "welder " << c.welder << " qualification " << c.quali);
    TItemList* centres = Centres(reg, c.welder, c.quali);
    ASSERT_NE(centres, nullptr);
    EXPECT_NE(dynamic_cast<TWeldQualiTestCenterList*>(centres), nullptr);
    const QStringList rows = morvtest::ItemRows(centres);
    EXPECT_EQ(rows, eagerRows[i]);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Kind=vaTCFilmOrSpecimen;"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("Kind=vaTCSuperVisor;"))) << rows[2].toStdString();
    EXPECT_EQ(centres->MadeChildren().Count(), 3);
  }
  EXPECT_FALSE(reg->GetModified());
  EXPECT_TRUE(Save(reg) == golden);
}

// A centre made from its record and edited saves exactly the edit: the
// file is the one the same edit gives in a register whose centres were
// made by the read, and it differs from the loaded file.
TEST_F(TestCentreRecordsTest, AnEditedCentreSavesExactlyTheEdit) {
  const QByteArray golden = morvtest::ReadAll(morvtest::GoldenRegister());
  QByteArray saved[2];
  for (const bool eager : {true, false}) {
    SCOPED_TRACE(eager ? "made at once" : "kept as records");
    TAllQualiData* reg = LoadGolden(eager);
    ASSERT_NE(reg, nullptr);
    TItemList* centres = Centres(reg, 1, 0);
    ASSERT_NE(centres, nullptr);
    ASSERT_EQ(centres->Count(), 3);
    TValueData* name = centres->ItemData(1)->ValueD(QStringLiteral("Name"));
    ASSERT_NE(name, nullptr);
    name->SetValue(QStringLiteral("Prüflabor Nord"));
    EXPECT_TRUE(reg->GetModified());
    saved[eager ? 0 : 1] = Save(reg);
  }
  EXPECT_TRUE(saved[0] == saved[1]);
  EXPECT_FALSE(saved[1] == golden);
  EXPECT_EQ(saved[1].count(QString::fromUtf8("Prüflabor Nord").toUtf8()), 1);
}
