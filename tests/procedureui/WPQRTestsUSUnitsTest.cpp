// The tests card of an ASME record with the program set to US units: the
// test rows take and show imperial values (the ultimate load in pounds-force,
// the impact energies in foot-pounds) and store them in the record's own
// units, so that switching back shows the metric value again.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "WPQRTestsSupport.h"
#include "controls/tree/VTreeHeader.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/UnitMan.h"
#include "data/node/DataTypes.h"

using namespace morv;
using namespace wpqrtests;

namespace {

// The program's unit system for one test, put back afterwards.
struct TUSUnitsScope {
  TWorldUnitSystem Before = ProgramUnitSystem();
  TUSUnitsScope() { SetProgramUnitSystem(wuUS); }
  ~TUSUnitsScope() { SetProgramUnitSystem(Before); }
};

struct USUnitsCase {
  const char* Test;      // the test's data name
  const char* Value;     // the row's value typed into
  const char* Typed;     // what the user types, in US units
  const char* Shown;     // the cell afterwards
  double StoredMetric;   // the record's value (kN, J)
};

const USUnitsCase kUSUnitsCases[] = {
    {"QTestTensile", "UltLoad", "22796", "22796 lbf", 101.40},
    {"QTestImpact", "QITValue1", "35", "35 ft-lb", 47.45},
};

class WPQRTestsUSUnits : public WPQRTestsCardTest {
 protected:
  // values show in their system's units, as at start-up (the test main
  // resets the hooks)
  void SetUp() override {
    WPQRTestsCardTest::SetUp();
    registerUnitConversion();
  }
  // The grid's column of the value AName in the row ANode; -1.
  static int ColumnOf(TffWPQRTestRunTree* ARuns, PVirtualNode ANode, const char* AName) {
    for (int col = 0; col < ARuns->Tree->Header()->Count(); ++col)
      if (TMatrixItem* item = ARuns->GetMatrixItem(ANode, col); item && item->GetDataName() == QLatin1String(AName))
        return col;
    return -1;
  }
};

}  // namespace

TEST_F(WPQRTestsUSUnits, ARowTakesAndShowsImperialValuesAndStoresMetricOnes) {
  TUSUnitsScope us;
  TffWPQROne* win = OpenTests(QStringLiteral("Q-A"));
  TffWPQRTests* card = Card(win);
  ASSERT_NE(card, nullptr);
  win->show();
  win->activateWindow();
  QApplication::processEvents();
  for (const USUnitsCase& c : kUSUnitsCases) {
    SCOPED_TRACE(c.Test);
    TQTestItem* test = Test(Doc("Q-A"), c.Test);
    ASSERT_NE(test, nullptr);
    wpqrtest::Set(test, QStringLiteral("Enable"), QStringLiteral("1"));
    card->PagesTests->setCurrentWidget(card->TabOf(test));
    QApplication::processEvents();
    TffWPQRTestRunTree* runs = Runs(card, test);
    ASSERT_NE(runs, nullptr);
    Click(runs, runs->acRunTestNew);
    TBaseData* run = runs->FocusedRun();
    ASSERT_NE(run, nullptr);
    PVirtualNode node = runs->NodeOf(run);
    ASSERT_NE(node, nullptr);
    const int column = ColumnOf(runs, node, c.Value);
    ASSERT_GE(column, 0);

    // the cell focused, the number typed and Return, as a user does
    runs->Tree->SetFocusedColumn(column);
    runs->Tree->SetFocusedNode(node);
    runs->Tree->ScrollIntoView(node, false, true);
    runs->Tree->setFocus();
    QApplication::processEvents();
    QTest::keyClick(runs->Tree, Qt::Key_F2);
    QApplication::processEvents();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QString::fromLatin1(c.Typed));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();

    EXPECT_EQ(runs->GetCellText(node, column, false, false), QString::fromUtf8(c.Shown));
    EXPECT_NEAR(wpqrtest::Get(run, QString::fromLatin1(c.Value)).toDouble(), c.StoredMetric, 0.01);
  }
}
