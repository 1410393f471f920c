// What the weld data record of an ASME or AWS record takes where the user
// types or picks: the joint design (a design of the code's list or a
// description of the user's own), the code the record was qualified to (only
// the record's code offered), a wall or a diameter of two decimals, and the
// filler and gas a pass names by their classification.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "WDRCardSupport.h"
#include "WPQRPrintTestSupport.h"
#include "WPSPrintTestSupport.h"
#include "WPSPagesSupport.h"
#include "controls/tree/VTree.h"
#include "controls/tree/VTreeHeader.h"
#include "data/node/ValueData.h"
#include "procedureui/wdr/WDRMain.h"
#include "procedureui/wdr/WDRTrees.h"
#include "support/TestSupport.h"
#include "support/TypedCell.h"
#include "views/lookup/LookUpDlg.h"
#include "procedureui/wps/editor/WPSDataTree.h"

using namespace morv;

namespace {

class WDRCodeEntriesTest : public wdrcard::WDRCardTest {
 protected:
  // The overview tree of the card over a new record of the norm, laid out
  // whole, its look-up panel the test's own.
  TffColDataTree* Overview(const char* ANorm) {
    TffWDRMain* card = MakeCard(ANorm);
    if (!card) return nullptr;
    auto* tree = qobject_cast<TffColDataTree*>(card->TabForm(card->SheetOverview));
    if (!tree) return nullptr;
    wpspages::ShowAll(*tree);
    tree->SetLookup(&Panel);
    QApplication::processEvents();
    return tree;
  }
  // The captions the panel offers after a click on the row's value cell.
  QStringList Offered(TffColDataTree& ATree, const char* APath) {
    PVirtualNode row = wpspages::Row(ATree, QString::fromLatin1(APath));
    EXPECT_NE(row, nullptr) << APath;
    if (!row) return {};
    ATree.Tree->ScrollIntoView(row, false);
    QTest::mouseClick(ATree.Tree->viewport(), Qt::LeftButton, Qt::NoModifier, ATree.Tree->GetDisplayRect(row, 1).center());
    QApplication::processEvents();
    QStringList offered;
    for (PVirtualNode n = Panel.LookupTree->GetFirst(); n; n = Panel.LookupTree->GetNext(n))
      if (Panel.LookupTree->IsVisible(n)) offered << Panel.NodeData(n)->Caption;
    return offered;
  }
  QString Shown(TffColDataTree& ATree, const char* APath) {
    return ATree.GetCellText(wpspages::Row(ATree, QString::fromLatin1(APath)), 1, false, false);
  }
  // Types AText into the row's value cell; true when no message answered it.
  bool Type(TffColDataTree& ATree, const char* APath, const QString& AText) {
    const qsizetype boxes = Dialogs->Boxes.size();
    morvtest::TypeIntoCell(*ATree.Tree, wpspages::Row(ATree, QString::fromLatin1(APath)), 1, AText);
    const bool taken = Dialogs->Boxes.size() == boxes;
    if (!taken) ATree.Tree->CancelEditNode();
    return taken;
  }

  morvtest::LocaleGuard Locale{QStringLiteral("en_GB")};
  TffLookUpDlg Panel;
};

// QW-402: the record's joint design offers the code's groove designs (no
// ISO joint type), a picked design shows as its words and is kept as its
// code, a design typed in its words is the same entry, and a description of
// the user's own is kept as typed; the printout shows the words.
TEST_F(WDRCodeEntriesTest, TheJointDesignOffersTheCodesDesignsAndKeepsADescriptionTyped) {
  for (const char* norm : {"A", "W"}) {
    SCOPED_TRACE(norm);
    TffColDataTree* tree = Overview(norm);
    ASSERT_NE(tree, nullptr);
    const QStringList offered = Offered(*tree, "NahtGeo");
    for (const char* design : {"Single-V groove", "Double-bevel groove", "Fillet weld", "See sketch"})
      EXPECT_TRUE(offered.contains(QString::fromLatin1(design))) << design << " in " << offered.join(u'|').toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("Single-V butt"))) << "an ISO joint type";
    TValueData* design = wpqrtest::Val(WDR(), QStringLiteral("WDRDataA/NahtGeo"));
    ASSERT_NE(design, nullptr);
    // picked from the panel
    for (PVirtualNode n = Panel.LookupTree->GetFirst(); n; n = Panel.LookupTree->GetNext(n))
      Panel.LookupTree->SetSelected(n, Panel.NodeData(n)->Caption == u"Double-V groove");
    QTest::mouseClick(Panel.btnOK, Qt::LeftButton, Qt::NoModifier);
    QApplication::processEvents();
    EXPECT_EQ(design->GetS(), QStringLiteral("vaJDDoubleVGroove"));
    EXPECT_EQ(Shown(*tree, "NahtGeo"), QStringLiteral("Double-V groove"));
    // typed in the words of an entry
    EXPECT_TRUE(Type(*tree, "NahtGeo", QStringLiteral("single-bevel groove")));
    EXPECT_EQ(design->GetS(), QStringLiteral("vaJDSingleBevelGroove"));
    // a description of the user's own
    const QString own = QStringLiteral("Single-V groove 60 deg, root gap 3 mm, see sketch");
    EXPECT_TRUE(Type(*tree, "NahtGeo", own));
    EXPECT_EQ(design->GetS(), own);
    EXPECT_EQ(Shown(*tree, "NahtGeo"), own);
    delete Card.data();
  }
}

// The code of the record: an ASME record is offered ASME IX only, an AWS
// record the AWS codes, never an ISO 15614 part; an ISO record the ISO
// parts, never ASME IX or an AWS code.
TEST_F(WDRCodeEntriesTest, TheCodeListOffersTheRecordsCodeOnly) {
  const struct {
    const char* Norm;
    QStringList Codes;
  } cases[] = {{"A",
                {QStringLiteral("ASME IX"), QStringLiteral("ASME IX / B31.1"), QStringLiteral("ASME IX / B31.3"),
                 QStringLiteral("ASME IX / VIII-1")}},
               {"W", {QStringLiteral("AWS D1.1"), QStringLiteral("AWS D1.2"), QStringLiteral("AWS D1.6")}},
               {"E",
                {QStringLiteral("ISO 15614-1"), QStringLiteral("ISO 15614-2"), QStringLiteral("ISO 15614-5"),
                 QStringLiteral("ISO 15614-7"), QStringLiteral("ISO 15614-8"), QStringLiteral("ISO 15614-11"),
                 QStringLiteral("ISO 15613")}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Norm);
    TffColDataTree* tree = Overview(c.Norm);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(Offered(*tree, "ProofNorm"), c.Codes);
    delete Card.data();
  }
}

// A pipe's wall and outside diameter are measured to two decimals (6 in
// sch. 80: 10.97 mm, 168.28 mm): taken as typed and shown so, never refused
// for their decimals.
TEST_F(WDRCodeEntriesTest, AWallAndADiameterOfTwoDecimalsAreTakenAsTyped) {
  const struct {
    const char* Path;
    const char* Typed;
    const char* Shown;
  } cases[] = {{"GW1/MatThickness", "10.97", "10.97 mm"},
               {"GW1/MatDiameter", "168.28", "168.28 mm"},
               {"MatThickness", "10.97", "10.97 mm"}};
  TffColDataTree* tree = Overview("A");
  ASSERT_NE(tree, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    EXPECT_TRUE(Type(*tree, c.Path, QString::fromLatin1(c.Typed))) << Dialogs->Boxes.last().Text.toStdString();
    EXPECT_EQ(wpqrtest::Get(WDR(), QStringLiteral("WDRDataA/") + QString::fromLatin1(c.Path)), QString::fromLatin1(c.Typed));
    EXPECT_TRUE(Shown(*tree, c.Path).endsWith(QString::fromLatin1(c.Shown))) << Shown(*tree, c.Path).toStdString();
  }
}

// A pass names its filler and gas by the number of the record's list
// ("FM-1", "Gas-1") or by their classification, which shows as typed.
TEST_F(WDRCodeEntriesTest, APassShowsAFillerOrGasTypedByItsClassificationAsTyped) {
  TffWDRMain* card = MakeCard("A");
  ASSERT_NE(card, nullptr);
  WorkshopOn();
  card->PageControl->setCurrentWidget(card->SheetWeldLayers);
  Click(card->ToolBar, card->acPassesAdd);
  ASSERT_EQ(Passes()->GetCount(), 1);
  TBaseData* pass = Passes()->ItemData(0);
  TffPassesTree* tree = card->PassesTree();
  ASSERT_NE(tree, nullptr);
  const auto column = [&](const char* AName) {
    for (int c = 0; c < tree->Tree->Header()->Count(); ++c)
      if (const TValueData* cell = tree->GetValue(tree->NodeOf(pass), c); cell && cell->GetDataName() == QLatin1String(AName))
        return c;
    return -1;
  };
  const struct {
    const char* Name;
    const char* Typed;
    const char* Shown;
  } cases[] = {{"SZWNo", "ER70S-2", "ER70S-2"}, {"GasNo", "SG-A", "SG-A"}, {"SZWNo", "1", "FM-1"}, {"GasNo", "2", "Gas-2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " " + c.Typed);
    const int col = column(c.Name);
    ASSERT_GE(col, 0);
    const qsizetype boxes = Dialogs->Boxes.size();
    morvtest::TypeIntoCell(*tree->Tree, tree->NodeOf(pass), col, QString::fromLatin1(c.Typed));
    EXPECT_EQ(Dialogs->Boxes.size(), boxes);
    EXPECT_EQ(wpqrtest::Get(pass, QString::fromLatin1(c.Name)), QString::fromLatin1(c.Typed));
    EXPECT_EQ(tree->GetCellText(tree->NodeOf(pass), col, false, false), QString::fromLatin1(c.Shown));
  }
}

class WDRCodeEntriesPrintTest : public wpqrprinttest::WPQRPrintFixture {};

// The PQR prints the joint design in its words under QW-402 and the wall
// with its two decimals, never a list code or a rounded figure.
TEST_F(WDRCodeEntriesPrintTest, ThePQRPrintsTheJointDesignInWordsAndTheWallAsTyped) {
  morvtest::LocaleGuard locale(QStringLiteral("en_GB"));
  auto doc = MakeRecord({"A", {"GTAW", "SMAW"}});
  ASSERT_NE(doc, nullptr);
  Put(doc->GetWDR()->GetDataA(), "NahtGeo", QStringLiteral("vaJDSingleVGrooveBacking"));
  Put(doc->GetWDR()->GetDataA(), "MatThickness", QStringLiteral("10.97"));
  TWPQR2MDR::TransferData(doc.get());
  auto form = PrepareAll(doc.get(), QString(), QStringLiteral("none"));
  const QString file = dir.filePath(QStringLiteral("pqr.pdf"));
  QString error;
  ASSERT_TRUE(form->PrintToPDF(file, &error)) << error.toStdString();
  form->SetData(nullptr);
  const QString text = wpsprinttest::ReadPdfText(file).Pages.join(QLatin1Char('\n'));
  EXPECT_TRUE(text.contains(QStringLiteral("Single-V groove with backing"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("vaJD")));
  EXPECT_TRUE(text.contains(QStringLiteral("10.97"))) << text.toStdString();
}

}  // namespace
