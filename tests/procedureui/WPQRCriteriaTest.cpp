// The acceptance criteria a WPQR test offers, as the user meets them: in the
// tests card of an ISO, ASME and AWS record, a click on the criteria cell of
// a test's row (or of its properties) fills the window's look-up panel with
// the criteria that judge that test, and for a non-destructive test those of
// the row's method; never the criteria of another test or another code.
#include <gtest/gtest.h>

#include <QScrollBar>

#include "WPQRTestsSupport.h"
#include "controls/tree/VTreeHeader.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ItemList.h"
#include "lang/LanguageData.h"
#include "views/lookup/LookUpDlg.h"

using namespace morv;
using namespace wpqrtests;

namespace {

class WPQRCriteriaTest : public WPQRTestsCardTest {
 protected:
  // The record's window on the tab of ATest, the test switched on.
  TffWPQRTests* ShowTest(const QString& ANo, TQTestItem*& ATest, const char* AName) {
    TffWPQROne* win = OpenTests(ANo);
    TffWPQRTests* card = Card(win);
    if (!card) return nullptr;
    win->show();
    win->activateWindow();
    Panel = win->findChild<TffLookUpDlg*>();
    ATest = Test(Doc(ANo), AName);
    if (!ATest || !WPQRTestEnabled(ATest)) return nullptr;
    wpqrtest::Set(ATest, QStringLiteral("Enable"), QStringLiteral("1"));
    card->PagesTests->setCurrentWidget(card->TabOf(ATest));
    QApplication::processEvents();
    return card;
  }
  // The codes the panel shows for the cell (ANode, AColumn), reached as a
  // user reaches it: the row clicked, then the arrow keys to the column.
  QStringList ReachAndRead(TffMatrixTreeBase* ATree, PVirtualNode ANode, int AColumn) {
    // the grid scrolled back to its left edge, the row in sight
    ATree->Tree->horizontalScrollBar()->setValue(0);
    ATree->Tree->ScrollIntoView(ANode, false, false);
    QApplication::processEvents();
    QTest::mouseClick(ATree->Tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      ATree->Tree->GetDisplayRect(ANode, 1).center());
    QApplication::processEvents();
    for (int i = 0; i < 60 && ATree->Tree->FocusedColumn() != AColumn; ++i) {
      QTest::keyClick(ATree->Tree, ATree->Tree->FocusedColumn() < AColumn ? Qt::Key_Right : Qt::Key_Left);
      QApplication::processEvents();
    }
    for (int i = 0; i < 60 && ATree->Tree->FocusedNode() != ANode; ++i) {
      QTest::keyClick(ATree->Tree, Qt::Key_Down);
      QApplication::processEvents();
    }
    EXPECT_EQ(ATree->Tree->FocusedColumn(), AColumn);
    EXPECT_EQ(ATree->Tree->FocusedNode(), ANode);
    QStringList codes;
    if (!Panel) return codes;
    for (PVirtualNode e = Panel->LookupTree->GetFirst(); e; e = Panel->LookupTree->GetNext(e))
      if (Panel->LookupTree->IsVisible(e) && !Panel->LookupTree->IsFiltered(e)) codes << Panel->NodeData(e)->DataValue;
    codes.sort();
    return codes;
  }
  // The criteria offered for a new row of the test (its method AMethod, when given).
  QStringList OfferedForRow(const QString& ANo, const char* ATest, const char* AMethod) {
    TQTestItem* test = nullptr;
    TffWPQRTests* card = ShowTest(ANo, test, ATest);
    if (!card) {
      ADD_FAILURE() << "no tab of " << ATest;
      return {};
    }
    TffWPQRTestRunTree* runs = Runs(card, test);
    if (!runs) return {};
    Click(runs, runs->acRunTestNew);
    TBaseData* row = runs->FocusedRun();
    if (!row) return {};
    if (*AMethod) wpqrtest::Set(row, QStringLiteral("QNTTestType"), QString::fromLatin1(AMethod));
    const PVirtualNode node = runs->NodeOf(row);
    for (int col = 0; node && col < runs->Tree->Header()->Count(); ++col)
      if (TMatrixItem* item = runs->GetMatrixItem(node, col); item && item->GetDataName() == u"QAccCriteria")
        return ReachAndRead(runs, node, col);
    ADD_FAILURE() << "no criteria column";
    return {};
  }
  // The criteria (or the entries of another field) offered in the test's properties.
  QStringList OfferedForHead(const QString& ANo, const char* ATest, const char* AField = "QAccCriteria") {
    TQTestItem* test = nullptr;
    TffWPQRTests* card = ShowTest(ANo, test, ATest);
    TffWPQRMainTest* page = card ? Page(card, test) : nullptr;
    auto* props = page ? qobject_cast<TffColDataTree*>(page->PropsTree()) : nullptr;
    if (!props) {
      ADD_FAILURE() << "no properties of " << ATest;
      return {};
    }
    for (PVirtualNode n = props->Tree->GetFirst(); n; n = props->Tree->GetNext(n))
      if (props->GetDataName(n) == QLatin1String(AField)) return ReachAndRead(props, n, 1);
    ADD_FAILURE() << "no row " << AField;
    return {};
  }

  TffLookUpDlg* Panel = nullptr;
};

QStringList Codes(std::initializer_list<const char*> ANames) {
  QStringList codes;
  for (const char* n : ANames) codes << QStringLiteral("vaAccCriteria_") + QLatin1String(n);
  codes.sort();
  return codes;
}

// Every criterion of a record's code: what a test is offered when the code
// names none of its kind.
const QStringList kAllISO = Codes({"ISO5817B", "ISO5817C", "ISO10675_1_1", "ISO10675_1_2", "ISO11666_2", "ISO11666_3",
                                    "ISO23278_2X", "ISO23278_3X", "ISO23277_2X", "ISO23277_3X", "ISO4136", "ISO5173",
                                    "ISO9016", "ISO9015"});
// The acceptance levels of the non-destructive methods of ISO 15614-1.
const QStringList kNonDestructiveISO = Codes({"ISO5817B", "ISO5817C", "ISO10675_1_1", "ISO10675_1_2", "ISO11666_2",
                                              "ISO11666_3", "ISO23278_2X", "ISO23278_3X", "ISO23277_2X", "ISO23277_3X"});
const QStringList kAllASME = Codes({"QW_153", "QW_163", "QW_171", "QW_191", "QW_183"});
const QStringList kAllAWS = Codes({"6_10_1", "6_10_2_2", "6_10_3_3", "6_10_3_5", "6_10_4", "6_15_1_3_2"});

// The criteria of a test's properties: those of its kind in the record's
// code, or the code's whole list when it has none of that kind (never an
// empty list, never another code's criteria).
TEST_F(WPQRCriteriaTest, EachTestOffersTheCriteriaOfItsKindInItsCode) {
  const struct {
    const char* No;
    const char* Test;
    QStringList Offered;
  } cases[] = {
      // ISO 15614-1: ISO 5817 judges the visual test and the macro, each other
      // non-destructive method the acceptance levels of its own standard
      {"Q-E", "QTestNonDes", kNonDestructiveISO},
      {"Q-E", "QTestTensile", Codes({"ISO4136"})},
      {"Q-E", "QTestBend", Codes({"ISO5173"})},
      {"Q-E", "QTestImpact", Codes({"ISO9016"})},
      {"Q-E", "QTestHardness", Codes({"ISO9015"})},
      {"Q-E", "QTestTexture", Codes({"ISO5817B", "ISO5817C"})},
      {"Q-E", "QTestChemical", kAllISO},
      {"Q-E", "QTestOther", kAllISO},
      // ASME IX
      {"Q-A", "QTestNonDes", Codes({"QW_191"})},
      {"Q-A", "QTestTensile", Codes({"QW_153"})},
      {"Q-A", "QTestBend", Codes({"QW_163"})},
      {"Q-A", "QTestImpact", Codes({"QW_171"})},
      {"Q-A", "QTestFilletWeld", Codes({"QW_183"})},
      {"Q-A", "QTestOther", kAllASME},
      // AWS D1.1
      {"Q-W", "QTestNonDes", Codes({"6_10_1", "6_10_2_2"})},
      {"Q-W", "QTestTensile", Codes({"6_10_3_5", "6_15_1_3_2"})},
      {"Q-W", "QTestBend", Codes({"6_10_3_3"})},
      {"Q-W", "QTestImpact", kAllAWS},
      {"Q-W", "QTestOther", kAllAWS},
      {"Q-W", "QTestFilletWeld", Codes({"6_10_4"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.No) + " " + c.Test);
    EXPECT_EQ(OfferedForHead(QString::fromLatin1(c.No), c.Test), c.Offered);
  }
}

// The figure a test's specimens follow: of the record's code only (an ASME
// PQR is never offered an AWS clause, an AWS record never a QW figure).
TEST_F(WPQRCriteriaTest, EachTestOffersTheFiguresOfItsCode) {
  const auto figures = [](std::initializer_list<const char*> ANames) {
    QStringList codes;
    for (const char* n : ANames) codes << QStringLiteral("vaFigRef_") + QLatin1String(n);
    codes.sort();
    return codes;
  };
  const QStringList asme = figures({"QW_462_1", "QW_462_2", "QW_462_3a", "QW_462_3b", "QW_462_4"});
  const QStringList aws = figures({"6_10_1", "6_10_2_1", "6_10_3_1", "6_10_3_4", "6_10_3_6", "6_10_4"});
  const struct {
    const char* No;
    const char* Test;
    QStringList Offered;
  } cases[] = {{"Q-A", "QTestTensile", asme}, {"Q-A", "QTestBend", asme},
               {"Q-W", "QTestTensile", aws},  {"Q-W", "QTestBend", aws}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.No) + " " + c.Test);
    EXPECT_EQ(OfferedForHead(QString::fromLatin1(c.No), c.Test, "QFigRef"), c.Offered);
  }
}

// The criteria of a row: of a non-destructive test those of the row's
// method (all methods' while none is chosen; the code's whole list for a
// method it names none for), of a bend test the bend test's.
TEST_F(WPQRCriteriaTest, ARowOffersTheCriteriaOfItsTestAndMethod) {
  const struct {
    const char* No;
    const char* Test;
    const char* Method;
    QStringList Offered;
  } cases[] = {
      {"Q-E", "QTestNonDes", "", kNonDestructiveISO},
      {"Q-E", "QTestNonDes", "VT", Codes({"ISO5817B", "ISO5817C"})},
      {"Q-E", "QTestNonDes", "RT", Codes({"ISO10675_1_1", "ISO10675_1_2"})},
      {"Q-E", "QTestNonDes", "UT", Codes({"ISO11666_2", "ISO11666_3"})},
      {"Q-E", "QTestNonDes", "MT", Codes({"ISO23278_2X", "ISO23278_3X"})},
      {"Q-E", "QTestNonDes", "PT", Codes({"ISO23277_2X", "ISO23277_3X"})},
      {"Q-E", "QTestBend", "", Codes({"ISO5173"})},
      {"Q-A", "QTestNonDes", "RT", Codes({"QW_191"})},
      {"Q-A", "QTestNonDes", "VT", kAllASME},
      {"Q-A", "QTestBend", "", Codes({"QW_163"})},
      {"Q-W", "QTestNonDes", "", Codes({"6_10_1", "6_10_2_2"})},
      {"Q-W", "QTestNonDes", "VT", Codes({"6_10_1"})},
      {"Q-W", "QTestNonDes", "UT", Codes({"6_10_2_2"})},
      {"Q-W", "QTestBend", "", Codes({"6_10_3_3"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.No) + " " + c.Test + " " + c.Method);
    EXPECT_EQ(OfferedForRow(QString::fromLatin1(c.No), c.Test, c.Method), c.Offered);
  }
}

// The acceptance levels a radiographic row offers read in the program's
// language, the standard's number kept: "ISO 10675-1 Zulässigkeitsgrenze 1"
// in German, "ISO 10675-1 acceptance level 1" in English.
TEST_F(WPQRCriteriaTest, TheLevelsOfAMethodSpeakTheProgramsLanguage) {
  const struct {
    const char* Language;
    const char* Level;
  } cases[] = {{"de", "ISO 10675-1 Zulässigkeitsgrenze "}, {"en", "ISO 10675-1 acceptance level "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Language);
    LoadLanguageData(QString::fromLatin1(c.Language), QStringLiteral("none"));
    ASSERT_EQ(OfferedForRow(QStringLiteral("Q-E"), "QTestNonDes", "RT"), Codes({"ISO10675_1_1", "ISO10675_1_2"}));
    QStringList shown;
    for (PVirtualNode e = Panel->LookupTree->GetFirst(); e; e = Panel->LookupTree->GetNext(e))
      if (Panel->LookupTree->IsVisible(e) && !Panel->LookupTree->IsFiltered(e)) shown << Panel->NodeData(e)->Caption;
    EXPECT_EQ(shown, QStringList({QString::fromUtf8(c.Level) + u'1', QString::fromUtf8(c.Level) + u'2'}));
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

}  // namespace

namespace {

// Whether a row holds a requirement or a result is offered in the program's
// language only: "Anforderung" and "Ergebnis" in German, without the English
// words the record stores.
TEST_F(WPQRCriteriaTest, TheKindOfARowIsOfferedInTheProgramsLanguage) {
  const struct {
    const char* Language;
    QStringList Shown;
  } cases[] = {{"de", {"Anforderung", "Ergebnis"}}, {"en", {"Requirement", "Result"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Language);
    LoadLanguageData(QString::fromLatin1(c.Language), QStringLiteral("none"));
    TQTestItem* test = nullptr;
    TffWPQRTests* card = ShowTest(QStringLiteral("Q-E"), test, "QTestTensile");
    TffWPQRTestRunTree* runs = card ? Runs(card, test) : nullptr;
    ASSERT_TRUE(runs);
    Click(runs, runs->acRunTestNew);
    const PVirtualNode node = runs->NodeOf(runs->FocusedRun());
    int column = -1;
    for (int col = 0; node && col < runs->Tree->Header()->Count(); ++col)
      if (TMatrixItem* item = runs->GetMatrixItem(node, col); item && item->GetDataName() == u"QRunType") column = col;
    ASSERT_GE(column, 0);
    EXPECT_EQ(ReachAndRead(runs, node, column), QStringList({"Requirement", "Result"}));
    QStringList shown;
    for (PVirtualNode e = Panel->LookupTree->GetFirst(); e; e = Panel->LookupTree->GetNext(e))
      if (Panel->LookupTree->IsVisible(e) && !Panel->LookupTree->IsFiltered(e))
        shown << Panel->NodeData(e)->Caption << Panel->NodeData(e)->Description;
    shown.removeAll(QString());
    EXPECT_EQ(shown, c.Shown);
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

}  // namespace
