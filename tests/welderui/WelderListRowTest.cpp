// The welder list after a deletion: the welder the user sees next to the one
// deleted, in the sort shown, is highlighted and is the register's focus (the
// row the next command acts on), not the next welder of the file.

#include <QHeaderView>
#include <QTest>

#include "WelderPageSupport.h"
#include "data/node/ItemList.h"

using namespace morv;
using namespace welderuitest;

namespace {

TEST_F(WelderPageTest, AfterADeleteTheWelderNextToItOnTheScreenIsHighlighted) {
  CopyFixture();
  MakePage();
  TffWelderQualiTree* tree = Tree();
  ASSERT_NE(tree, nullptr);
  // the file holds Fuchs, Adler, Berger, Claus, Dorn, Ernst
  struct Case {
    const char* Name;
    int HeaderClicks;  // on the name column before the deletion
    const char* Deleted;
    const char* Highlighted;
  };
  const Case cases[] = {
      {"sorted by name, the last welder deleted (the file has Adler after it)", 0, "Fuchs", "Ernst"},
      {"sorted by name descending (the file has Claus after it)", 1, "Berger", "Adler"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QHeaderView* header = tree->Tree->Header();
    for (int i = 0; i < c.HeaderClicks; ++i) {
      const QPoint at(header->sectionViewportPosition(1) + 10, header->height() / 2);
      QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
      QApplication::processEvents();
    }
    ClickRow(WelderNamed(QString::fromLatin1(c.Deleted)));
    FBoxes->QueueBoxAnswer(mrYes);
    ASSERT_TRUE(Run("acWQDelete"));
    QApplication::processEvents();
    ASSERT_EQ(WelderNamed(QString::fromLatin1(c.Deleted)), nullptr);
    QStringList highlighted;
    for (PVirtualNode n = tree->Tree->GetFirstVisible(); n; n = tree->Tree->GetNextVisible(n))
      if (tree->Tree->selectionModel()->isRowSelected(tree->Tree->ShownRow(n), QModelIndex()))
        highlighted << Text(tree->RowObject(n), "Name");
    EXPECT_EQ(highlighted, QStringList{QString::fromLatin1(c.Highlighted)});
    EXPECT_EQ(Reg()->FocusedData(), WelderNamed(QString::fromLatin1(c.Highlighted)));
  }
}

}  // namespace
