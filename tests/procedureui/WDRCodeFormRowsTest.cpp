// The weld data record's cards as the record's code has them: an ASME IX PQR
// or AWS record made from scratch shows on its process card the rows of the
// code's form for the processes it names (QW-404's filler rows for every
// process that takes a filler, the gas rows for every gas-shielded process,
// every row while no process is named), and the cards show words, not codes,
// where a list stores codes (the base metal's product form, a gas's kind).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "WDRCardSupport.h"
#include "WPSPagesSupport.h"
#include "controls/tree/VTree.h"
#include "controls/tree/VTreeHeader.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "procedureui/wdr/WDRMain.h"
#include "procedureui/wdr/WDRTrees.h"
#include "support/TestSupport.h"
#include "support/TypedCell.h"

using namespace morv;

namespace {

class WDRCodeFormRowsTest : public wdrcard::WDRCardTest {
 protected:
  // The rows the tree shows (neither the row nor a row above it filtered).
  static QStringList ShownRows(const TffColDataTree& ATree) {
    QStringList shown;
    for (PVirtualNode n = ATree.Tree->GetFirst(); n; n = ATree.Tree->GetNext(n)) {
      bool visible = true;
      for (PVirtualNode p = n; p && visible; p = ATree.Tree->NodeParent(p)) visible = !ATree.Tree->IsFiltered(p);
      if (visible) shown << ATree.GetDataName(n);
    }
    return shown;
  }

  morvtest::LocaleGuard Locale{QStringLiteral("en_GB")};
};

TEST_F(WDRCodeFormRowsTest, AnASMEOrAWSProcessShowsTheRowsOfTheCodesForm) {
  const struct {
    const char* Norm;
    const char* Process;
    bool FNo;  // F-No. and A-No. (ASME only)
    bool Gas;  // a gas-shielded process
  } cases[] = {{"A", "GTAW", true, true},  {"A", "SMAW", true, false}, {"A", "GMAW", true, true},
               {"W", "GTAW", false, true}, {"W", "SMAW", false, false}, {"W", "FCAW", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Norm) + " " + c.Process);
    ASSERT_NE(MakeCard(c.Norm), nullptr);
    TffWDRProzessDatasTree* processes = AddProcessOnCard(QString::fromLatin1(c.Process));
    ASSERT_NE(processes, nullptr);
    const QStringList shown = ShownRows(*processes);
    for (const char* row : {"SZW/SFA", "SZW/AWS"}) EXPECT_TRUE(shown.contains(QString::fromLatin1(row))) << row;
    for (const char* row : {"SZW/FNo", "SZW/ANo"}) EXPECT_EQ(shown.contains(QString::fromLatin1(row)), c.FNo) << row;
    for (const char* row : {"SGas", "SGas/Descr", "FGas", "FGas/Descr"})
      EXPECT_EQ(shown.contains(QString::fromLatin1(row)), c.Gas) << row << "\n" << shown.join(u' ').toStdString();
    // a process no longer named: every row of the code again
    TBaseData* process = WDR()->GetDataListP()->ItemData(0);
    wpqrtest::Set(process, QStringLiteral("WeldProcess"), QString());
    QApplication::processEvents();
    wpspages::ShowAll(*processes);
    const QStringList unnamed = ShownRows(*processes);
    for (const char* row : {"SZW/SFA", "SZW/AWS", "SGas", "FGas", "TGas"})
      EXPECT_TRUE(unnamed.contains(QString::fromLatin1(row))) << "unnamed: " << row;
    delete Card.data();
  }
}

// The base metal's product form and a gas's kind show as words: typed as a
// word they keep the list's code, a stored code shows its word.
TEST_F(WDRCodeFormRowsTest, TheProductFormAndTheKindOfGasShowWordsNotCodes) {
  TffWDRMain* card = MakeCard("E");
  ASSERT_NE(card, nullptr);
  auto* overview = qobject_cast<TffColDataTree*>(card->TabForm(card->SheetOverview));
  ASSERT_NE(overview, nullptr);
  wpspages::ShowAll(*overview);
  const QString form = QStringLiteral("GW1/ProductForm");
  const qsizetype boxes = Dialogs->Boxes.size();
  morvtest::TypeIntoCell(*overview->Tree, wpspages::Row(*overview, form), 1, QStringLiteral("Plate"));
  morvtest::ExpectTypedAnswer(*overview->Tree, *Dialogs, boxes, QStringLiteral("Plate"), QString());
  EXPECT_EQ(wpqrtest::Get(WDR()->GetDataA(), form), QStringLiteral("P"));
  EXPECT_EQ(overview->GetCellText(wpspages::Row(*overview, form), 1, false, false), QStringLiteral("Plate"));
  wpqrtest::Set(WDR()->GetDataA(), form, QStringLiteral("T"));
  QApplication::processEvents();
  EXPECT_EQ(overview->GetCellText(wpspages::Row(*overview, form), 1, false, false), QStringLiteral("Pipe"));

  // the gas table: a gas of the record, its kind a code
  card->PageControl->setCurrentWidget(card->SheetMaterials);
  QApplication::processEvents();
  TffWDRListTree* gases = nullptr;
  for (auto* tree : card->findChildren<TffWDRListTree*>())
    if (tree->objectName() == u"ffWDRDataGasTree") gases = tree;
  ASSERT_NE(gases, nullptr);
  TBaseData* gas = gases->Commands()->Add();
  ASSERT_NE(gas, nullptr);
  QApplication::processEvents();
  int kindColumn = -1;
  for (int col = 0; col < gases->Tree->Header()->Count(); ++col)
    if (const auto* item = dynamic_cast<const TMatrixItem*>(gases->Tree->Header()->Column(col)->FObj);
        item && item->GetDataName() == u"GasKind")
      kindColumn = col;
  ASSERT_GE(kindColumn, 0);
  PVirtualNode row = gases->NodeOf(gas);
  ASSERT_NE(row, nullptr);
  morvtest::TypeIntoCell(*gases->Tree, row, kindColumn, QStringLiteral("Shielding gas"));
  morvtest::ExpectTypedAnswer(*gases->Tree, *Dialogs, boxes, QStringLiteral("Shielding gas"), QString());
  EXPECT_EQ(wpqrtest::Get(gas, QStringLiteral("GasKind")), QStringLiteral("S"));
  EXPECT_EQ(gases->GetCellText(row, kindColumn, false, false), QStringLiteral("Shielding gas"));
  wpqrtest::Set(gas, QStringLiteral("GasKind"), QStringLiteral("F"));
  QApplication::processEvents();
  EXPECT_EQ(gases->GetCellText(gases->NodeOf(gas), kindColumn, false, false), QStringLiteral("Backing gas"));
}

}  // namespace
