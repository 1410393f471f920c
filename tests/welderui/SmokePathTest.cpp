// The main road of the welder page without a screen, as a user takes it:
// a data folder of its own, the page started as start-up starts it, a new
// welder through the page's button, his name typed, the page closed with
// Yes to the save question; the program started again: the welder is
// listed. A damaged register opens read-only, and its file keeps its bytes.

#include <QLineEdit>
#include <QToolButton>

#include "WelderPageSupport.h"
#include "controls/Button.h"
#include "data/node/ValueData.h"
#include "lang/DataPool.h"

using namespace morv;
using namespace welderuitest;

namespace {

class WelderSmokePathTest : public WelderPageTest {
 protected:
  QStringList Names() const {
    QStringList names;
    for (TBaseItem* w : *Reg()->GetWelders()) names << Text(w, "Name");
    return names;
  }
};

TEST_F(WelderSmokePathTest, NewWelderSavedOnCloseIsListedAfterARestart) {
  CopyFixture();
  MakePage();
  FPage->show();
  QApplication::processEvents();
  ASSERT_NE(FPage->btnWelderNew->Action(), nullptr);
  FDM->AL2Update();
  ASSERT_TRUE(FPage->btnWelderNew->isEnabled());
  QTest::mouseClick(FPage->btnWelderNew, Qt::LeftButton);
  QApplication::processEvents();
  auto* added = dynamic_cast<TWelder*>(Reg()->FocusedData());
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(Tree()->RowObject(Tree()->Tree->FocusedNode()), added);
  Set(added, "Name", QStringLiteral("Neumann"));
  Set(added, "SurName", QStringLiteral("Nina"));
  EXPECT_EQ(Text(Reg(), "VisibleWelderCount"), "7");
  EXPECT_TRUE(Reg()->GetModified());

  FBoxes->QueueBoxAnswer(mrYes);
  EXPECT_TRUE(FPage->CanCloseForm());
  EXPECT_EQ(FBoxes->Boxes.size(), 1);
  EXPECT_FALSE(Reg()->GetModified());

  Restart();
  EXPECT_TRUE(Names().contains("Neumann"));
  EXPECT_EQ(Names().size(), 7);
  EXPECT_TRUE(Shown().contains("Neumann"));
  EXPECT_EQ(Text(Reg(), "VisibleWelderCount"), "7");
  FBoxes->Boxes.clear();
  EXPECT_TRUE(FPage->CanCloseForm());
  EXPECT_TRUE(FBoxes->Boxes.isEmpty());
}

TEST_F(WelderSmokePathTest, ADamagedRegisterOpensReadOnlyAndKeepsItsBytes) {
  CopyFixture();
  QFile f(SC_WELDER_FILE);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray bytes = f.readAll();
  bytes.truncate(bytes.size() / 2);
  f.resize(0);
  f.write(bytes);
  f.close();
  MakePage();
  EXPECT_TRUE(Reg()->ReadOnly());
  EXPECT_TRUE(FPage->lblReadOnly->isVisibleTo(FPage.get()));
  FDM->AL2Update();
  EXPECT_FALSE(FPage->btnWelderNew->isEnabled());
  EXPECT_FALSE(FPage->btnSave->isEnabled());
  QTest::mouseClick(FPage->btnSave, Qt::LeftButton);
  FBoxes->Boxes.clear();
  EXPECT_TRUE(FPage->CanCloseForm());
  EXPECT_TRUE(FBoxes->Boxes.isEmpty());
  EXPECT_EQ(FileBytes(), bytes);
  Restart();
  EXPECT_EQ(FileBytes(), bytes);
}

}  // namespace
