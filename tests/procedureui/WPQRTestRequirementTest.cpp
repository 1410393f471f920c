// What a test page takes as measured and how a result meets its requirement,
// as a user enters them on the tests card: a measured value below zero (an
// impact energy of -48 J, a required mean of -27 J) is refused with a message
// and kept for its correction; a result row that falls short of the test's
// requirement (the head's required mean and single value, a requirement row)
// stays "Acceptable" only when the user says so, else it is marked "Not
// acceptable".
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "WPQRTestsSupport.h"
#include "WPSPagesSupport.h"
#include "controls/tree/VTree.h"
#include "controls/tree/VTreeHeader.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ItemList.h"
#include "support/TestSupport.h"
#include "support/TypedCell.h"

using namespace morv;

namespace {

class WPQRTestRequirementTest : public wpqrtests::WPQRTestsCardTest {
 protected:
  // The column of the data name; -1.
  static int ColumnOf(TffMatrixTreeBase& ATree, const char* AName) {
    for (int c = 0; c < ATree.Tree->Header()->Count(); ++c)
      if (const auto* item = dynamic_cast<const TMatrixItem*>(ATree.Tree->Header()->Column(c)->FObj);
          item && item->GetDataName() == QLatin1String(AName))
        return c;
    return -1;
  }
  // Types into the run's cell; the message it brought, empty for none.
  QString TypeRun(TffWPQRTestRunTree& ATree, TBaseData* ARun, const char* AName, const QString& AText) {
    const qsizetype boxes = App->Dialogs->Boxes.size();
    const int column = ColumnOf(ATree, AName);
    EXPECT_GE(column, 0) << AName;
    morvtest::TypeIntoCell(*ATree.Tree, ATree.NodeOf(ARun), column, AText);
    QApplication::processEvents();
    if (ATree.Tree->IsEditing()) ATree.Tree->CancelEditNode();
    return App->Dialogs->Boxes.size() > boxes ? App->Dialogs->Boxes.last().Text : QString();
  }
  QString TypeHead(TffColDataTree& ATree, const char* AName, const QString& AText) {
    const qsizetype boxes = App->Dialogs->Boxes.size();
    morvtest::TypeIntoCell(*ATree.Tree, wpspages::Row(ATree, QString::fromLatin1(AName)), 1, AText);
    QApplication::processEvents();
    if (ATree.Tree->IsEditing()) ATree.Tree->CancelEditNode();
    return App->Dialogs->Boxes.size() > boxes ? App->Dialogs->Boxes.last().Text : QString();
  }

  morvtest::LocaleGuard Locale{QStringLiteral("en_GB")};
};

TEST_F(WPQRTestRequirementTest, ANegativeEnergyIsRefusedAndAShortResultIsAcceptableOnlyWhenTheUserSaysSo) {
  TffWPQROne* win = OpenTests(QStringLiteral("Q-E"));
  ASSERT_NE(win, nullptr);
  win->resize(1600, 1100);
  AnswerChoose({"QTestImpact"}, mrOk);
  QTest::mouseClick(win->btn1, Qt::LeftButton);
  TffWPQRTests* card = Card(win);
  TQTestItem* impact = Test(Doc("Q-E"), "QTestImpact");
  ASSERT_NE(impact, nullptr);
  card->PagesTests->setCurrentWidget(card->TabOf(impact));
  QApplication::processEvents();
  TffWPQRTestRunTree* runs = Runs(card, impact);
  ASSERT_NE(runs, nullptr);
  auto* head = qobject_cast<TffColDataTree*>(Page(card, impact)->PropsTree());
  ASSERT_NE(head, nullptr);
  wpspages::ShowAll(*head);
  Click(runs, runs->acRunTestNew);
  TBaseData* run = runs->FocusedRun();
  ASSERT_NE(run, nullptr);
  const auto result = [run] { return wpqrtest::Get(run, QStringLiteral("Result")); };

  for (const auto& [name, value] : {std::pair{"QITValue1", "48"}, {"QITValue2", "45"}, {"QITValue3", "50"}})
    EXPECT_EQ(TypeRun(*runs, run, name, QString::fromLatin1(value)), QString()) << name;
  EXPECT_EQ(TypeRun(*runs, run, "Result", QStringLiteral("Acceptable")), QString());
  EXPECT_EQ(result(), QStringLiteral("vaAcceptable"));

  // an energy below zero: refused, the editor kept with the text
  {
    const qsizetype boxes = App->Dialogs->Boxes.size();
    morvtest::TypeIntoCell(*runs->Tree, runs->NodeOf(run), ColumnOf(*runs, "QITValue3"), QStringLiteral("-48"));
    morvtest::ExpectTypedAnswer(*runs->Tree, *App->Dialogs, boxes, QStringLiteral("-48"),
                                QStringLiteral("\"-48\": a measured value can't be below 0."));
    EXPECT_EQ(wpqrtest::Get(run, QStringLiteral("QITValue3")), QStringLiteral("50"));
    EXPECT_EQ(TypeHead(*head, "RequiredMean", QStringLiteral("-27")),
              QStringLiteral("\"-27\": a measured value can't be below 0."));
  }
  // the requirement of the head: the row meets it, nothing asked
  EXPECT_EQ(TypeHead(*head, "RequiredMean", QStringLiteral("27")), QString());
  EXPECT_EQ(TypeHead(*head, "RequiredSingle", QStringLiteral("20")), QString());
  EXPECT_EQ(result(), QStringLiteral("vaAcceptable"));

  // a single value below 20 J: asked; No marks it not acceptable
  App->Dialogs->QueueBoxAnswer(mrNo);
  const QString asked = TypeRun(*runs, run, "QITValue3", QStringLiteral("5"));
  EXPECT_TRUE(asked.startsWith(QStringLiteral("Specimen 1 falls short of the requirement:"))) << asked.toStdString();
  EXPECT_TRUE(asked.contains(QStringLiteral("5 < 20"))) << asked.toStdString();
  EXPECT_EQ(result(), QStringLiteral("vaNotAcceptable"));
  // marked acceptable again: asked; Yes keeps it
  App->Dialogs->QueueBoxAnswer(mrYes);
  EXPECT_FALSE(TypeRun(*runs, run, "Result", QStringLiteral("Acceptable")).isEmpty());
  EXPECT_EQ(result(), QStringLiteral("vaAcceptable"));

  // a requirement row of 30 J for each single value: asked again
  Click(runs, runs->acRunTestNewRequirement);
  TBaseData* requirement = runs->FocusedRun();
  ASSERT_NE(requirement, nullptr);
  ASSERT_NE(requirement, run);
  App->Dialogs->QueueBoxAnswer(mrNo);
  const QString again = TypeRun(*runs, requirement, "QITValue1", QStringLiteral("30"));
  EXPECT_TRUE(again.contains(QStringLiteral("5 < 30")) || again.contains(QStringLiteral("5 < 20"))) << again.toStdString();
  EXPECT_EQ(result(), QStringLiteral("vaNotAcceptable"));
  // a row that meets every requirement is never asked about
  for (const char* name : {"QITValue1", "QITValue2", "QITValue3"})
    EXPECT_EQ(TypeRun(*runs, run, name, QStringLiteral("60")), QString()) << name;
  EXPECT_EQ(TypeRun(*runs, run, "Result", QStringLiteral("Acceptable")), QString());
  EXPECT_EQ(result(), QStringLiteral("vaAcceptable"));
}

}  // namespace
