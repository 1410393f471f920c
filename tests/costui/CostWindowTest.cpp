// The cost window over the weld of the hand computation and a second one:
// the start state, the results per metre, hour and seam, recalculation
// without losing the edit, names, enabling, and the US unit system.
#include "CostWindowSupport.h"

#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "views/Events.h"

using namespace morv;
using namespace costui;

namespace {

class CostResultsTest : public CostWindowTest {
 protected:
  void SetUp() override {
    CostWindowTest::SetUp();
    FillExample(Calc(0));
    Calc(0)->ValueD(QStringLiteral("OverView/Name"))->SetValue(QStringLiteral("V seam"));
    FillFillet(Win->Commands().NewCalcElement(nullptr));
    QApplication::processEvents();
  }
};

}  // namespace

TEST_F(CostWindowTest, StartsWithOneUnnamedCalculationOnTheResults) {
  EXPECT_EQ(Doc()->Calcs()->GetCount(), 1);
  EXPECT_EQ(Win->PC->currentWidget(), Win->TabOverview);
  EXPECT_FALSE(Doc()->Modified());
  ASSERT_EQ(Results().Tree->Header()->Count(), 2);
  // unnamed: headed by its place, the stored name stays empty
  EXPECT_EQ(Results().Tree->Header()->Column(1)->Text(), QStringLiteral("Calculation 1"));
  EXPECT_EQ(Calc(0)->DisplayText(QStringLiteral("OverView/Name")), QString());
  EXPECT_EQ(Results().RowCount(), 12);
  EXPECT_TRUE(Results().rbM->isChecked());
  // the two headings in light blue, without values
  for (int row : {int(rCostHead), int(rUseHead)}) {
    EXPECT_EQ(Results().Row(row).Color, QColor(0xA6, 0xCA, 0xF0));
    EXPECT_EQ(Results().CellText(row, 1), QString());
  }
  EXPECT_EQ(Results().CellText(rTotal, 0), QStringLiteral("Total costs"));
  EXPECT_EQ(Win->PC->tabText(0), QStringLiteral("Results"));
  EXPECT_EQ(Win->btnCalcNew->text(), QStringLiteral("New calculation"));
}

TEST_F(CostResultsTest, EachViewShowsThatCalculationsFigures) {
  const struct {
    const char* name;
    QRadioButton* TffCCResults::*button;
    const char* heading;
    const char* total;
    const char* filler;
    const char* fillerUse;
  } cases[] = {
      {"per metre", &TffCCResults::rbM, "Costs per metre", "17.73 €/m", "1.48 €/m", "0.4918 kg/m"},
      {"per hour", &TffCCResults::rbH, "Costs per hour", "53.18 €/h", "4.43 €/h", "1.475 kg/h"},
      {"per seam", &TffCCResults::rbN, "Costs per seam", "35.45 €", "2.95 €", "0.984 kg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTest::mouseClick(Results().*(c.button), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Results().CellText(rCostHead, 0), QString::fromUtf8(c.heading));
    EXPECT_EQ(Results().CellText(rTotal, 1), QString::fromUtf8(c.total));
    EXPECT_EQ(Results().CellText(rFiller, 1), QString::fromUtf8(c.filler));
    EXPECT_EQ(Results().CellText(rFillerUse, 1), QString::fromUtf8(c.fillerUse));
    // the duration is the same in every view
    EXPECT_EQ(Results().CellText(rDuration, 1), QStringLiteral("0.667 h"));
    // the second calculation has figures of its own
    EXPECT_NE(Results().CellText(rTotal, 2), Results().CellText(rTotal, 1));
  }
  // another currency in the options: the costs carry it after event 50
  AppData().Options.SetCurrency(QStringLiteral("CHF"));
  EventFIFO()->SendEvent(EV_SETTINGS_CHANGED);
  EXPECT_EQ(Results().CellText(rTotal, 1), QStringLiteral("35.45 CHF"));
  AppData().Options.SetCurrency(QString());
}

TEST_F(CostResultsTest, TheUsUnitSystemShowsEveryMetreFigurePerFoot) {
  const QString perMetre = Results().CellText(rTotal, 1);
  SetProgramUnitSystem(wuUS);
  EventFIFO()->SendEvent(EV_SETTINGS_CHANGED);
  EXPECT_EQ(Results().CellText(rCostHead, 0), QStringLiteral("Costs per foot"));
  EXPECT_EQ(Results().CellText(rUseHead, 0), QStringLiteral("Consumption per foot"));
  EXPECT_EQ(Results().rbM->text(), QStringLiteral("per foot"));
  // 17.725 per metre is 5.40 per foot
  EXPECT_EQ(Results().CellText(rTotal, 1), QStringLiteral("5.40 €/feet"));
  EXPECT_NE(perMetre, Results().CellText(rTotal, 1));
  EXPECT_TRUE(Results().CellText(rFillerUse, 1).endsWith(QStringLiteral("lb/feet")));
  // the editing tree shows the weld length in feet and the speed in inches per minute
  EXPECT_EQ(Calc(0)->DisplayText(QStringLiteral("OverView/WeldLength")), QStringLiteral("6.56 feet"));
  EXPECT_EQ(Calc(0)->DisplayText(QStringLiteral("OverView/WeldSpeed")), QStringLiteral("11.8 in/min"));
  // per hour stays per hour
  QTest::mouseClick(Results().rbH, Qt::LeftButton);
  EXPECT_EQ(Results().CellText(rCostHead, 0), QStringLiteral("Costs per hour"));
}

TEST_F(CostResultsTest, ACommittedCellRecalculatesWithoutLosingTheEdit) {
  ShowCalcTab();
  const int rebuilds = Results().RebuildCount();
  const int columns = Edit().Tree->Header()->Count();
  const QString before = Results().CellText(rTotal, 1);
  ASSERT_TRUE(EnterCell(QStringLiteral("OverView/WeldSpeed"), 1, QStringLiteral("20")));
  EXPECT_DOUBLE_EQ(Calc(0)->F(QStringLiteral("OverView/WeldSpeed")), 20);
  // at once, with no rebuild of columns and the focus where it was
  EXPECT_NE(Results().CellText(rTotal, 1), before);
  EXPECT_EQ(Results().CellText(rTotal, 1), Calc(0)->DisplayText(QStringLiteral("Cost_M")));
  EXPECT_EQ(Results().RebuildCount(), rebuilds);
  EXPECT_EQ(Edit().Tree->Header()->Count(), columns);
  EXPECT_EQ(Edit().Tree->FocusedColumn(), 1);
  EXPECT_TRUE(Doc()->Modified());

  // an editor open in another cell stays open while a value changes elsewhere
  ASSERT_TRUE(TypeInto(QStringLiteral("Work/Work/Salary"), 1, QStringLiteral("50")));
  Calc(1)->ValueD(QStringLiteral("OverView/WeldSpeed"))->SetValue(QStringLiteral("35"));
  QApplication::processEvents();
  EXPECT_TRUE(Edit().Tree->IsEditing());
  EXPECT_EQ(Edit().Tree->EditColumn(), 1);
  EXPECT_EQ(Editor()->text(), QStringLiteral("50"));
  QTest::keyClick(Editor(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(Calc(0)->F(QStringLiteral("Work/Work/Salary")), 50);
}

TEST_F(CostResultsTest, ThroatLegAndDensityFollowTheirInputs) {
  ShowCalcTab();
  ASSERT_TRUE(EnterCell(QStringLiteral("Nahtgeo/Masse/a"), 2, QStringLiteral("5")));
  EXPECT_EQ(Calc(1)->DisplayText(QStringLiteral("Nahtgeo/Masse/z")), QStringLiteral("7.07 mm"));
  EXPECT_EQ(Edit().Tree->Text(EditRow(QStringLiteral("Nahtgeo/Masse/z")), 2), QStringLiteral("7.07 mm"));
  // the inputs and the calculated rows are shown, the seam area among them
  for (const char* path : {"Nahtgeo/Masse/a", "Nahtgeo/AA", "OverView/Dauer"})
    EXPECT_FALSE(Edit().Tree->IsFiltered(EditRow(QString::fromLatin1(path)))) << path;
  EXPECT_EQ(Edit().Tree->Text(EditRow(QStringLiteral("Nahtgeo/AA")), 2), Calc(1)->DisplayText(QStringLiteral("Nahtgeo/AA")));
  Calc(1)->ValueD(QStringLiteral("OverView/Material/Type"))->SetValue(QStringLiteral("vaAluminum"));
  EXPECT_DOUBLE_EQ(Calc(1)->F(QStringLiteral("OverView/Material/Density")), 2.7);
}

TEST_F(CostResultsTest, GroupRowsShowSummariesNotFieldNames) {
  ShowCalcTab();
  int groups = 0;
  for (PVirtualNode n = Edit().Tree->GetFirst(); n; n = Edit().Tree->GetNext(n)) {
    const TBaseData* group = Edit().GetCellData(n, 1);
    if (!group || group->AsValue()) continue;
    ++groups;
    EXPECT_NE(Edit().Tree->Text(n, 1), group->GetDataName()) << Edit().GetDataName(n).toStdString();
  }
  EXPECT_GE(groups, 8);
  // the seam geometry shows its seam type; the filler its costs per hour and metre
  const QString seamType = Edit().Tree->Text(EditRow(QStringLiteral("Nahtgeo/Nahtgeo")), 1);
  EXPECT_FALSE(seamType.isEmpty());
  EXPECT_EQ(Edit().Tree->Text(EditRow(QStringLiteral("Nahtgeo")), 1), seamType);
  const QString filler = Edit().Tree->Text(EditRow(QStringLiteral("Material/FillerMaterial")), 1);
  EXPECT_TRUE(filler.contains(Calc(0)->DisplayText(QStringLiteral("Material/FillerMaterial/Cost_M")))) << filler.toStdString();
  const QString labour = Edit().Tree->Text(EditRow(QStringLiteral("Work/Work")), 1);
  EXPECT_TRUE(labour.contains(Calc(0)->DisplayText(QStringLiteral("Work/Work/Cost_H")))) << labour.toStdString();
}

TEST_F(CostResultsTest, RenamingChangesBothTreesCaptions) {
  EXPECT_EQ(Results().Tree->Header()->Column(1)->Text(), QStringLiteral("V seam"));
  EXPECT_EQ(Edit().Tree->Header()->Column(1)->Text(), QStringLiteral("V seam"));
  ShowCalcTab();
  ASSERT_TRUE(EnterCell(QStringLiteral("OverView/Name"), 2, QStringLiteral("Fillet a4")));
  EXPECT_EQ(Results().Tree->Header()->Column(2)->Text(), QStringLiteral("Fillet a4"));
  EXPECT_EQ(Edit().Tree->Header()->Column(2)->Text(), QStringLiteral("Fillet a4"));
}

TEST_F(CostWindowTest, CopyAndDeleteAreEnabledByTabAndCount) {
  const struct {
    const char* name;
    bool calcTab;
    int count;
    bool copy;
    bool del;
  } cases[] = {
      // in this order: the calculations only grow
      {"results tab, one", false, 1, false, false}, {"calc tab, one", true, 1, true, false},
      {"calc tab, two", true, 2, true, true},       {"results tab, two", false, 2, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    while (Doc()->Calcs()->GetCount() < c.count) Win->Commands().NewCalcElement(nullptr);
    Win->PC->setCurrentWidget(c.calcTab ? Win->TabCalc : Win->TabOverview);
    QApplication::processEvents();
    EXPECT_EQ(Win->acCopyCalc->isEnabled(), c.copy);
    EXPECT_EQ(Win->acDeleteCalc->isEnabled(), c.del);
  }
}

TEST_F(CostWindowTest, CalculationCommandsThroughTheButtons) {
  ShowCalcTab();
  FillExample(Calc(0));
  Calc(0)->ValueD(QStringLiteral("OverView/Name"))->SetValue(QStringLiteral("Root pass"));
  Doc()->SetModified(false);
  Click(Win->btnCalcCopy);
  ASSERT_EQ(Doc()->Calcs()->GetCount(), 2);
  EXPECT_TRUE(Doc()->Modified());
  EXPECT_EQ(Results().Tree->Header()->Count(), 3);
  EXPECT_EQ(Results().CellText(rTotal, 2), Results().CellText(rTotal, 1));
  // the copy's column carries its own name, told apart from the original's, in both trees
  EXPECT_EQ(Edit().Tree->Header()->Column(2)->Text(), QStringLiteral("Root pass (2)"));
  EXPECT_EQ(Results().Tree->Header()->Column(2)->Text(), QStringLiteral("Root pass (2)"));

  Doc()->SetModified(false);
  Click(Win->btnCalcNew);
  ASSERT_EQ(Doc()->Calcs()->GetCount(), 3);
  EXPECT_TRUE(Doc()->Modified());

  // delete the focused one: gone from both trees before the next paint
  Doc()->SetModified(false);
  Edit().Tree->SetFocusedColumn(2);
  TCostCalc* second = Calc(1);
  Dialogs->QueueBoxAnswer(mrYes);
  Click(Win->btnCalcDelete);
  ASSERT_EQ(Doc()->Calcs()->GetCount(), 2);
  EXPECT_TRUE(Doc()->Modified());
  EXPECT_EQ(Results().Tree->Header()->Count(), 3);
  EXPECT_EQ(Edit().Tree->Header()->Count(), 3);
  for (int c = 1; c < 3; ++c) {
    EXPECT_NE(Results().ColumnCalc(c), second);
    EXPECT_NE(Edit().GetColData(c), second);
  }
  Results().Tree->repaint();
  Edit().Tree->repaint();
}

// Copy and delete act on the calculation whose column is shown highlighted,
// after a click on a cell, a header click or an arrow key; the question
// names it and offers "No" first.
TEST_F(CostWindowTest, CalculationCommandsActOnTheHighlightedColumn) {
  ShowCalcTab();
  while (Doc()->Calcs()->GetCount() < 4) Win->Commands().NewCalcElement(nullptr);
  for (int i = 0; i < 4; ++i) Calc(i)->ValueD(QStringLiteral("OverView/Name"))->SetValue(QStringLiteral("C%1").arg(i + 1));
  QApplication::processEvents();
  const auto named = [this](const QString& AName) -> TCostCalc* {
    for (int i = 0; i < Doc()->Calcs()->GetCount(); ++i)
      if (Calc(i)->DisplayText(QStringLiteral("OverView/Name")) == AName) return Calc(i);
    return nullptr;
  };
  enum TMove { Cell, Header, KeyRight, KeyLeft };
  const struct {
    const char* Name;
    TMove Move;
    const char* Target;
    bool Delete;  // else copy
  } steps[] = {
      {"the header of the second clicked first, deleted", Header, "C2", true},
      {"a cell of the last clicked, copied", Cell, "C4", false},
      {"right arrow from the first, deleted", KeyRight, "C1", true},
      {"left arrow from the copy, deleted", KeyLeft, "C4 (2)", true},
      {"a cell of the first clicked, deleted", Cell, "C1", true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.Name);
    TCostCalc* target = named(QString::fromUtf8(s.Target));
    ASSERT_NE(target, nullptr);
    int column = -1;
    for (int c = 1; c < Edit().Tree->Header()->Count(); ++c)
      if (Edit().GetColData(c) == target) column = c;
    ASSERT_GT(column, 0);
    PVirtualNode row = EditRow(QStringLiteral("OverView/WeldLength"));
    ASSERT_NE(row, nullptr);
    Edit().Tree->ScrollIntoView(row, true, false);
    QApplication::processEvents();
    if (s.Move == Header) {
      QTest::mouseClick(Edit().Tree->Header()->viewport(), Qt::LeftButton, Qt::NoModifier,
                        QPoint(Edit().Tree->Header()->sectionViewportPosition(column) + 20, 5));
    } else {
      QTest::mouseClick(Edit().Tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                        Edit().Tree->GetDisplayRect(row, column).center());
      if (s.Move != Cell) QTest::keyClick(Edit().Tree, s.Move == KeyRight ? Qt::Key_Right : Qt::Key_Left);
    }
    QApplication::processEvents();
    auto* shown = dynamic_cast<TCostCalc*>(Edit().GetColData(Edit().Tree->FocusedColumn()));
    ASSERT_NE(shown, nullptr) << "no column highlighted";
    const QString name = shown->DisplayText(QStringLiteral("OverView/Name"));
    const int before = Doc()->Calcs()->GetCount();
    if (s.Delete) {
      Dialogs->QueueBoxAnswer(mrYes);
      Click(Win->btnCalcDelete);
      ASSERT_FALSE(Dialogs->Boxes.isEmpty());
      EXPECT_EQ(Dialogs->Boxes.back().Text, QStringLiteral("Do you want to delete the calculation \"%1\"?").arg(name));
      EXPECT_EQ(Dialogs->Boxes.back().DefaultButton, std::optional<TMsgDlgBtn>(mbNo));
      EXPECT_EQ(Doc()->Calcs()->GetCount(), before - 1);
      EXPECT_EQ(named(name), nullptr);
    } else {
      Click(Win->btnCalcCopy);
      ASSERT_EQ(Doc()->Calcs()->GetCount(), before + 1);
      EXPECT_EQ(Calc(before)->DisplayText(QStringLiteral("OverView/Name")), name + QStringLiteral(" (2)"));
    }
  }
}

// "No" keeps the calculation; the question reads in German too.
TEST_F(CostWindowTest, NoKeepsTheCalculationAndTheQuestionReadsInGerman) {
  LoadLanguageData(QStringLiteral("de"), QStringLiteral("none"));
  ShowCalcTab();
  Win->Commands().NewCalcElement(nullptr);
  Calc(1)->ValueD(QStringLiteral("OverView/Name"))->SetValue(QStringLiteral("Kehlnaht"));
  Edit().Tree->SetFocusedColumn(2);
  Dialogs->QueueBoxAnswer(mrNo);
  Click(Win->btnCalcDelete);
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  ASSERT_EQ(Dialogs->Boxes.size(), 1);
  EXPECT_EQ(Dialogs->Boxes.back().Text, QStringLiteral("M\u00f6chten Sie die Berechnung \u201eKehlnaht\u201c l\u00f6schen?"));
  EXPECT_EQ(Doc()->Calcs()->GetCount(), 2);
}

TEST_F(CostWindowTest, ATypedValueIsCommittedBeforeACalculationCommand) {
  ShowCalcTab();
  Win->Commands().NewCalcElement(nullptr);
  Edit().Tree->SetFocusedColumn(2);
  ASSERT_TRUE(TypeInto(QStringLiteral("OverView/WeldLength"), 2, QStringLiteral("7")));
  Dialogs->QueueBoxAnswer(mrYes);
  Click(Win->btnCalcDelete);
  // the value went into the calculation before it was deleted, nothing is left open
  EXPECT_FALSE(Edit().Tree->IsEditing());
  EXPECT_EQ(Doc()->Calcs()->GetCount(), 1);

  ASSERT_TRUE(TypeInto(QStringLiteral("OverView/WeldLength"), 1, QStringLiteral("3")));
  Click(Win->btnCalcCopy);
  ASSERT_EQ(Doc()->Calcs()->GetCount(), 2);
  EXPECT_DOUBLE_EQ(Calc(0)->F(QStringLiteral("OverView/WeldLength")), 3);
  EXPECT_DOUBLE_EQ(Calc(1)->F(QStringLiteral("OverView/WeldLength")), 3);
}

// A word typed into a number is refused with a message that names it; the
// calculation keeps its figure (it took the word as 0 without a word).
TEST_F(CostWindowTest, AWordInANumberCellIsRefusedWithAMessage) {
  ShowCalcTab();
  FillExample(Calc(0));
  const double speed = Calc(0)->F(QStringLiteral("OverView/WeldSpeed"));
  const double total = Calc(0)->F(QStringLiteral("Cost_M"));
  Dialogs->QueueBoxAnswer(mrOk);
  const qsizetype before = Dialogs->Boxes.size();
  EnterCell(QStringLiteral("OverView/WeldSpeed"), 1, QStringLiteral("zweihundert"));
  ASSERT_EQ(Dialogs->Boxes.size(), before + 1);
  EXPECT_EQ(Dialogs->Boxes.last().DlgType, mtError);
  EXPECT_TRUE(Dialogs->Boxes.last().Text.contains(QStringLiteral("zweihundert")));
  EXPECT_EQ(Calc(0)->F(QStringLiteral("OverView/WeldSpeed")), speed);
  EXPECT_EQ(Calc(0)->F(QStringLiteral("Cost_M")), total);
  // the word is answered on Return and stays in the open editor for its
  // correction; a number with the unit the cell shows is taken
  QLineEdit* editor = Editor();
  ASSERT_NE(editor, nullptr) << "the editor stays open";
  EXPECT_EQ(editor->text(), QStringLiteral("zweihundert"));
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("20 cm/min"));
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(Edit().Tree->IsEditing());
  EXPECT_EQ(Calc(0)->F(QStringLiteral("OverView/WeldSpeed")), 20);
  EXPECT_EQ(Dialogs->Boxes.size(), before + 1);
}

// The export writes what the results show, in all three views, with the
// calculations' names over their columns.
TEST_F(CostWindowTest, TheExportWritesTheResultsOfEveryView) {
  FillExample(Calc(0));
  Calc(0)->ValueD(QStringLiteral("OverView/Name"))->SetValue(QStringLiteral("V seam"));
  QApplication::processEvents();
  Doc()->SetModified(false);
  AnswerFile(Path("costs"));
  Click(Win->btnExport);
  QFile f(Path("costs.csv"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(f.readAll());
  const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1 + 3 * Results().RowCount());
  EXPECT_TRUE(lines.first().endsWith(QStringLiteral("V seam")));
  EXPECT_EQ(text.count(QStringLiteral("Total costs")), 3);
  for (int row = 0; row < Results().RowCount(); ++row)
    EXPECT_TRUE(lines.at(1 + row).endsWith(Results().CellText(row, 1))) << lines.at(1 + row).toStdString();
  EXPECT_EQ(Results().ViewType(), int(cvPerMetre)) << "the view shown stays";
  EXPECT_FALSE(Doc()->Modified()) << "an export changes nothing";
}
