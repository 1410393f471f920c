// The user's catalogue of base materials as its tree shows it (1.0038, 1.0037
// and 3.3547): whatever the user did before (a search typed and cleared, the
// steel filter switched on and off, a sort by a header click), "Delete" and
// "Copy" act on the row shown highlighted, and after a deletion the row next
// to it on the screen is highlighted.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "CatalogueTestSupport.h"
#include "catalogues/PluginTree.h"
#include "controls/tree/VTree.h"
#include "framework/DialogService.h"

using namespace morv;

namespace {

const char* kSteels = R"(<MorvaneData Owner="tarvo">
  <Info><Caption>pppCatGW</Caption><SortColumn>none</SortColumn></Info>
  <Filters>
    <Filter><Caption>All</Caption><Value>ffAll</Value></Filter>
    <Filter><Caption>Steel</Caption><Value>ffSteel</Value></Filter>
  </Filters>
  <Header>
    <Col><Caption>No</Caption><Data>WNR</Data><Visible>1</Visible><Width>80</Width></Col>
    <Col><Caption>EN</Caption><Data>EN_TEXT</Data><Visible>1</Visible><Width>120</Width></Col>
  </Header>
  <Datastore>
    <Data><WNR>1.0038</WNR><EN_TEXT>S235JR</EN_TEXT><MAT_Type>STEEL</MAT_Type></Data>
    <Data><WNR>3.3547</WNR><EN_TEXT>AlMg4,5Mn</EN_TEXT><MAT_Type>ALU</MAT_Type></Data>
    <Data><WNR>1.0037</WNR><EN_TEXT>S235J2</EN_TEXT><MAT_Type>STEEL</MAT_Type></Data>
  </Datastore>
</MorvaneData>)";

// The catalogue's tree with its edit bar, shown, and the user's hands on it.
struct TCatalogue {
  TCatalogue() {
    pugi::xml_document doc;
    cattest::Parse(doc, kSteels);
    Tree.LoadFromXML(doc, true);
    Tree.SetEdit_CanEdit(true);
    Tree.resize(600, 400);
    Tree.show();
    QApplication::processEvents();
  }
  PVirtualNode Row(const QString& ANo) {
    for (PVirtualNode n = Tree.Tree->GetFirst(); n; n = Tree.Tree->GetNext(n))
      if (Tree.Tree->IsVisible(n) && Tree.ColToText(0, Tree.NodeData(n)) == ANo) return n;
    return nullptr;
  }
  QStringList Shown() {
    QStringList r;
    for (PVirtualNode n = Tree.Tree->GetFirstVisible(); n; n = Tree.Tree->GetNextVisible(n))
      r << Tree.ColToText(0, Tree.NodeData(n));
    return r;
  }
  QString Highlighted() {
    QString r;
    for (PVirtualNode n = Tree.Tree->GetFirstVisible(); n; n = Tree.Tree->GetNextVisible(n))
      if (Tree.Tree->selectionModel()->isRowSelected(Tree.Tree->ShownRow(n), QModelIndex()))
        r += Tree.ColToText(0, Tree.NodeData(n));
    return r;
  }
  void Click(const QString& ANo) {
    PVirtualNode n = Row(ANo);
    ASSERT_NE(n, nullptr) << ANo.toStdString();
    const QRect r = Tree.Tree->GetDisplayRect(n, 1);
    QTest::mouseClick(Tree.Tree->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
  }
  void Search(const QString& AText) {
    Tree.eFind->setFocus();
    QTest::keyClicks(Tree.eFind, AText);
    QApplication::processEvents();
  }
  void ClearSearch() {
    QTest::keyClick(Tree.eFind, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Tree.eFind, Qt::Key_Backspace);
    QApplication::processEvents();
  }
  void ClickHeader(int AColumn) {
    QHeaderView* h = Tree.Tree->header();
    const QPoint at(h->sectionViewportPosition(AColumn) + h->sectionSize(AColumn) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
  }
  TffPlugin_GW_Tree Tree;
};

class CatalogueRowCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { cattest::EnsureLanguage(); }
  std::shared_ptr<TScriptedDialogService> Dlg = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope Scope{Dlg};
};

TEST_F(CatalogueRowCommandsTest, DeleteAndCopyActOnTheHighlightedRow) {
  // what the user did after clicking 3.3547
  struct Steps {
    const char* Name;
    std::function<void(TCatalogue&)> Do;
  };
  const Steps steps[] = {
      {"search that hides the row, cleared",
       [](TCatalogue& C) {
         C.Search(QStringLiteral("1.0037"));
         C.ClearSearch();
       }},
      {"search that hides the row, cleared, a sort",
       [](TCatalogue& C) {
         C.Search(QStringLiteral("1.0037"));
         C.ClearSearch();
         C.ClickHeader(1);
       }},
      {"search that keeps the row, two sorts, cleared",
       [](TCatalogue& C) {
         C.Search(QStringLiteral("3"));
         C.ClickHeader(0);
         C.ClickHeader(0);
         C.ClearSearch();
       }},
      {"steel filter on and off",
       [](TCatalogue& C) {
         C.Tree.cFilterBox->setCurrentIndex(1);
         QApplication::processEvents();
         C.Tree.cFilterBox->setCurrentIndex(0);
         QApplication::processEvents();
       }},
  };
  for (bool remove : {true, false})
    for (const Steps& s : steps) {
      SCOPED_TRACE(std::string(s.Name) + (remove ? ", delete" : ", copy"));
      TCatalogue c;
      c.Click(QStringLiteral("3.3547"));
      ASSERT_EQ(c.Highlighted(), QStringLiteral("3.3547"));
      s.Do(c);
      const QString target = c.Highlighted();
      ASSERT_EQ(c.Shown().size(), 3);
      ASSERT_FALSE(target.isEmpty());
      EXPECT_EQ(c.Tree.ColToText(0, c.Tree.FocusedData()), target);
      if (remove) {
        Dlg->Boxes.clear();
        Dlg->QueueBoxAnswer(mrYes);
        c.Tree.acDelete->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(c.Shown().contains(target)) << c.Shown().join(u' ').toStdString();
        EXPECT_EQ(c.Shown().size(), 2);
        ASSERT_EQ(Dlg->Boxes.size(), 1);
        EXPECT_TRUE(Dlg->Boxes.front().Text.contains(target)) << Dlg->Boxes.front().Text.toStdString();
      } else {
        c.Tree.acCopy->trigger();
        QApplication::processEvents();
        c.Tree.Tree->EndEditNode();
        // the copy of the highlighted row, under a key of its own
        EXPECT_EQ(c.Shown().count(target), 1) << c.Shown().join(u' ').toStdString();
        EXPECT_EQ(c.Shown().count(target + QStringLiteral(" (copy)")), 1) << c.Shown().join(u' ').toStdString();
      }
    }
}

// Sorted by number descending (3.3547, 1.0038, 1.0037), 1.0038 deleted: 1.0037
// below it on the screen is highlighted, also when the row below is hidden.
TEST_F(CatalogueRowCommandsTest, AfterADeleteTheRowNextToItOnTheScreenIsHighlighted) {
  TCatalogue c;
  c.ClickHeader(0);
  if (c.Shown().first() != QStringLiteral("3.3547")) c.ClickHeader(0);
  ASSERT_EQ(c.Shown(), (QStringList{"3.3547", "1.0038", "1.0037"}));
  c.Click(QStringLiteral("1.0038"));
  Dlg->QueueBoxAnswer(mrYes);
  c.Tree.acDelete->trigger();
  QApplication::processEvents();
  EXPECT_EQ(c.Shown(), (QStringList{"3.3547", "1.0037"}));
  EXPECT_EQ(c.Highlighted(), QStringLiteral("1.0037"));
  // the steel filter hides 3.3547 above: 1.0037 deleted, nothing is left to highlight
  c.Tree.cFilterBox->setCurrentIndex(1);
  QApplication::processEvents();
  Dlg->QueueBoxAnswer(mrYes);
  c.Tree.acDelete->trigger();
  QApplication::processEvents();
  EXPECT_EQ(c.Shown(), QStringList{});
  EXPECT_EQ(c.Highlighted(), QString());
  EXPECT_EQ(c.Tree.FocusedData(), nullptr);
}

}  // namespace
