// An ISO 9606-1 test welded with two processes, entered as the ISO form has
// it: one process column holding "141/135". Each process gets its range
// from the process table and the rules keyed on the process (135's
// "135, 138", the filler range of 135), joined in the range cell; the one
// deposited thickness of the column is the first process's, and the
// certificate says so. The welder filter then finds the welder by 135
// with a diameter and a thickness of her range.

#include <QTest>

#include "QualiFormsSupport.h"
#include "controls/ToggleSwitch.h"
#include "data/node/DataUtils.h"
#include "data/node/ValueData.h"
#include "lang/filters/FilterB.h"
#include "support/TypedCell.h"
#include "welderui/editor/ScopeTree.h"
#include "welderui/lists/WelderFilterPage.h"
#include "welders/calc/QualiCalcer.h"

using namespace morv;
using namespace welderuitest;

namespace {

class MultiProcessRangeTest : public QualiFormsTest {
 protected:
  // The row of the value AName in a scope table; none.
  static PVirtualNode MprRow(const TffScopeTree* ATable, const char* AName) {
    for (PVirtualNode n = ATable->Tree->GetFirst(); n; n = ATable->Tree->GetNext(n))
      if (const TValueData* v = ATable->GetValue(n, 1); v && v->GetXMLName() == QLatin1String(AName)) return n;
    return nullptr;
  }
  // Brings the page of the table to the front.
  void MprShow(TffScopeTree* ATable) const {
    QTabWidget* pages = Form()->PagesQuali;
    for (QWidget* w = ATable; w; w = w->parentWidget())
      if (pages->indexOf(w) >= 0) {
        pages->setCurrentWidget(w);
        break;
      }
    QApplication::processEvents();
  }
  // Types the test piece's cells of a table as a user does: F2, the text, Return.
  void MprType(TffScopeTree* ATable, std::initializer_list<std::pair<const char*, const char*>> ACells) {
    MprShow(ATable);
    for (const auto& [name, text] : ACells) {
      SCOPED_TRACE(name);
      PVirtualNode row = MprRow(ATable, name);
      ASSERT_NE(row, nullptr);
      morvtest::TypeIntoCell(*ATable->Tree, row, 1, QString::fromUtf8(text));
    }
  }
  void MprTakeOver(TffScopeTree* ATable) {
    MprShow(ATable);
    QWidget* button = ATable->ToolBar1->widgetForAction(ATable->tbTakeOver);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
  }
  static QString MprOf(TWeldQualiScopeList* AScopes, const char* AType, const char* AName) {
    const TWeldQualiScope* scope = AScopes ? AScopes->byType(QString::fromLatin1(AType)) : nullptr;
    const TValueData* v = scope ? scope->ValueNoL(QString::fromLatin1(AName)) : nullptr;
    return v ? v->GetS() : QString();
  }
  TffScopeTree* MprOwnTable() const { return SubFormFor<TffScopeTree>(Copy()->GetWQScopes()); }
  TffScopeTree* MprProcessTable() const {
    auto* p = dynamic_cast<TWeldQualiProcess*>(Copy()->GetProcesses()->ItemData(0));
    return p ? SubFormFor<TffScopeTree>(p->GetWQScopes()) : nullptr;
  }
};

TEST_F(MultiProcessRangeTest, EachProcessOfTheColumnGetsItsRangeAndTheFilterFindsHer) {
  TWelder* w = AddWelder("Kovacs");
  TWeldQuali* quali = AddQuali(w, "ISO 9606-1", "E", "W");
  ASSERT_NE(Open(w, quali), nullptr);
  TffScopeTree* own = MprOwnTable();
  TffScopeTree* process = MprProcessTable();
  ASSERT_NE(own, nullptr);
  ASSERT_NE(process, nullptr);
  // a pipe butt weld, D 114.3, root 141 and fill 135, 5 mm deposited
  MprType(own, {{"wqsJointtype", "BW"}, {"wqsDiameter", "114"}});
  MprType(process, {{"wqsProcess", "141/135"}, {"wqsFiller", "S"}, {"wqsPosition", "PA"}, {"wqsFillerThickness", "5"}});
  auto* scopes = dynamic_cast<TWeldQualiScopeList*>(process->GetData());
  ASSERT_NE(scopes, nullptr);
  // each process its own range, joined; each filler range keyed on its process
  EXPECT_EQ(MprOf(scopes, "C", "wqsProcess"), QStringLiteral("141, 142, 143, 145, 135, 138"));
  EXPECT_EQ(MprOf(scopes, "C", "wqsFiller"), QStringLiteral("S, M"));
  // the one deposited thickness is the first process's: its range as for 141 alone
  EXPECT_EQ(MprOf(scopes, "C", "wqsFillerThickness"), QStringLiteral("3-10"));
  MprTakeOver(own);
  MprTakeOver(process);
  EXPECT_EQ(MprOf(scopes, "R", "wqsProcess"), QStringLiteral("141, 142, 143, 145, 135, 138"));
  // taken: the edited copy becomes the qualification, as the edit command does on OK
  if (Copy() != quali) Copy()->AssignTo(quali, TDataNoise::dnSilent);
  FHost.reset();

  // the filter: process 135, outside diameter 100, thickness 5, in the range
  TWelder* other = AddWelder("Lang");
  TWeldQuali* single = AddQuali(other, "ISO 9606-1", "E", "W");
  TMorvDataUtils::GetValue(single, QStringLiteral("WeldQualiProcess/Idx-0/WeldQualiScope/Typ-R/wqsProcess"))
      ->SetValue(QStringLiteral("141, 142, 143, 145"));
  TWelderQualiFilter filter;
  qint64 now = 1000;
  TffPropsWelderFilter page;
  page.SetFilter(&filter);
  page.Delay()->SetClock([&now] { return now; });
  page.SetData(Reg());
  page.AfterSetData();
  page.show();
  if (!page.swScopeRange->isChecked())
    QTest::mouseClick(page.swScopeRange, Qt::LeftButton, {}, QPoint(4, page.swScopeRange->height() / 2));
  ASSERT_TRUE(page.swScopeRange->isChecked());
  for (const auto& [edit, typed] : {std::pair{page.eScopeProcess, "135"}, {page.eScopeDiameter, "100"},
                                    {page.eScopeThickness, "5"}}) {
    QTest::keyClicks(edit, QString::fromLatin1(typed));
    now += 500;
    page.Delay()->Poll();
  }
  EXPECT_TRUE(w->ValueD(QStringLiteral("Visible"))->GetAsBoolean());
  EXPECT_FALSE(other->ValueD(QStringLiteral("Visible"))->GetAsBoolean());
}

}  // namespace
