// The smoke path of the cost window, as a user goes it: a calculation
// typed into the tree, copied, the copy's seam changed, the document saved
// in the cost folder, a new document, the file opened again with every
// value back, and closing with changes asking once.
#include "CostWindowSupport.h"

#include <QDir>
#include <QFileInfo>

using namespace morv;
using namespace costui;

TEST_F(CostWindowTest, SmokePath) {
  ShowCalcTab();
  const std::pair<const char*, const char*> typed[] = {
      {"OverView/Name", "V seam t10"}, {"OverView/WeldLength", "2"},       {"OverView/WeldSpeed", "30"},
      {"OverView/LayerCount", "3"},    {"OverView/BurnTime", "50"},        {"Nahtgeo/Masse/t", "10"},
      {"Nahtgeo/Masse/u", "2"},        {"Nahtgeo/Masse/b", "2"},           {"Nahtgeo/Masse/al", "60"},
      {"Material/FillerMaterial/WirePrice", "3"}, {"Material/Gas/GasBottle/BottlePrice", "40"},
      {"Work/Work/Salary", "45"},
  };
  for (const auto& [path, text] : typed)
    ASSERT_TRUE(EnterCell(QString::fromLatin1(path), 1, QString::fromLatin1(text))) << path;
  EXPECT_EQ(Calc(0)->DisplayText(QStringLiteral("Nahtgeo/AA")), QStringLiteral("56.95 mm²"));

  // copied; the copy becomes a fillet weld
  Edit().Tree->SetFocusedColumn(1);
  Click(Win->btnCalcCopy);
  ASSERT_EQ(Doc()->Calcs()->GetCount(), 2);
  ASSERT_TRUE(EnterCell(QStringLiteral("OverView/Name"), 2, QStringLiteral("Fillet a5")));
  Calc(1)->ValueD(QStringLiteral("Nahtgeo/Nahtgeo"))->SetValue(QStringLiteral("1"));
  ASSERT_TRUE(EnterCell(QStringLiteral("Nahtgeo/Masse/a"), 2, QStringLiteral("5")));
  EXPECT_EQ(Calc(1)->DisplayText(QStringLiteral("Nahtgeo/Masse/z")), QStringLiteral("7.07 mm"));
  EXPECT_EQ(Calc(1)->DisplayText(QStringLiteral("Nahtgeo/AA")), QStringLiteral("25.00 mm²"));
  const QString first = Calc(0)->DisplayText(QStringLiteral("Cost_M"));
  const QString second = Calc(1)->DisplayText(QStringLiteral("Cost_M"));
  EXPECT_NE(first, second);

  // saved in the cost folder
  const QString file = QDir(SC_COST_PATH).filePath(QStringLiteral("smoke"));
  AnswerFile(file);
  QTest::mouseClick(Win->btnSave, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(QFileInfo::exists(file + QStringLiteral(".xml")));
  EXPECT_FALSE(Doc()->Modified());

  // new: one empty calculation, no question (nothing changed)
  Dialogs->Boxes.clear();
  Click(Win->btnDocNew);
  EXPECT_TRUE(Dialogs->Boxes.isEmpty());
  ASSERT_EQ(Doc()->Calcs()->GetCount(), 1);
  EXPECT_EQ(Calc(0)->DisplayText(QStringLiteral("OverView/Name")), QString());

  // open: all back
  AnswerFile(file + QStringLiteral(".xml"));
  Click(Win->btnDocEdit);
  ASSERT_EQ(Doc()->Calcs()->GetCount(), 2);
  EXPECT_EQ(Calc(0)->DisplayText(QStringLiteral("OverView/Name")), QStringLiteral("V seam t10"));
  EXPECT_EQ(Calc(1)->DisplayText(QStringLiteral("OverView/Name")), QStringLiteral("Fillet a5"));
  EXPECT_EQ(Calc(0)->DisplayText(QStringLiteral("Cost_M")), first);
  EXPECT_EQ(Calc(1)->DisplayText(QStringLiteral("Cost_M")), second);
  EXPECT_EQ(Results().Tree->Header()->Column(2)->Text(), QStringLiteral("Fillet a5"));
  EXPECT_EQ(Edit().Tree->Header()->Column(2)->Text(), QStringLiteral("Fillet a5"));

  // closing with a change asks once
  ShowCalcTab();
  ASSERT_TRUE(EnterCell(QStringLiteral("OverView/WeldLength"), 1, QStringLiteral("3")));
  Dialogs->Boxes.clear();
  Dialogs->QueueBoxAnswer(mrNo);
  EXPECT_TRUE(Win->CanCloseForm());
  EXPECT_EQ(Dialogs->Boxes.size(), 1);
}
