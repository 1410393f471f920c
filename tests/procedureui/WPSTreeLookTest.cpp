// What the WPS data trees show and how they fill their width: yes/no values
// as check boxes toggled by a click or the space bar, look-up yes/no values as
// their texts, the caption column as wide as its widest caption, and the value
// column of a single part filling the grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "data/node/DataUtils.h"
#include "data/node/ValueData.h"
#include "lang/Lingua.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedureui/WPSPagesSupport.h"
#include "views/AppData.h"

using namespace morv;
using namespace wpspages;

namespace {

class WPSTreeLookTest : public wpspages::TWPSPageFixture {
 protected:
  void TearDown() override { ResetAppData(); }
  // The head part in AHead, every row shown; the row of the value AName.
  PVirtualNode ShowHeadAt(TffColDataTree& AHead, const QString& AName);
};

// The first row whose data name is AName or ends in "/AName".
PVirtualNode RowNamed(const TffColDataTree& ATree, const QString& AName) {
  for (PVirtualNode n = ATree.Tree->GetFirst(); n; n = ATree.Tree->GetNext(n)) {
    const QString path = ATree.GetDataName(n);
    if (path == AName || path.endsWith(QLatin1Char('/') + AName)) return n;
  }
  return nullptr;
}

QString Hint(TffColDataTree& ATree, PVirtualNode ANode, int AColumn) {
  QString s;
  ATree.Tree->OnGetHint(ATree.Tree, ANode, AColumn, s);
  return s;
}

PVirtualNode WPSTreeLookTest::ShowHeadAt(TffColDataTree& AHead, const QString& AName) {
  AHead.SetData(m_wps->GetDataA());
  ShowAll(AHead);
  return RowNamed(AHead, AName);
}

// A click on the middle of the cell's check box, as the grid reports it.
void ClickBox(TffColDataTree& ATree, PVirtualNode ANode, int AColumn) {
  ATree.Tree->ScrollIntoView(ANode, true, false);
  QApplication::processEvents();
  const QRect box = ATree.CheckRect(ANode, AColumn);
  ASSERT_FALSE(box.isEmpty());
  ATree.TreeClick(box.center());
}

}  // namespace

TEST_F(WPSTreeLookTest, YesNoValuesShowACheckBoxTickedByTheValuesOwnReading) {
  TffColDataTree head;
  PVirtualNode active = ShowHeadAt(head, QStringLiteral("WPS_Active"));
  ASSERT_NE(active, nullptr);
  TValueData* value = m_wps->GetDataA()->ValueD(QStringLiteral("WPS_Active"));
  ASSERT_NE(head.CheckValue(active, 1), nullptr) << "a Bool value without a list shows a check box";
  const struct {
    const char* stored;
    bool ticked;
  } cases[] = {{"1", true},  {"0", false},    {"-1", true},  {"True", true}, {"true", true},
               {"FALSE", false}, {"False", false}, {"2", true}, {"no", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    value->SetSilent(QString::fromLatin1(c.stored));
    EXPECT_EQ(head.IsChecked(active, 1), c.ticked);
    EXPECT_EQ(head.Tree->Text(active, 1), QString()) << "the stored text is not shown";
    EXPECT_EQ(Hint(head, active, 1), c.ticked ? QStringLiteral("Yes") : QStringLiteral("No"));
  }
  // a text value shows its text, no box
  PVirtualNode number = RowNamed(head, QStringLiteral("WPS"));
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(head.CheckValue(number, 1), nullptr);
  EXPECT_TRUE(head.CheckRect(number, 1).isEmpty());
}

TEST_F(WPSTreeLookTest, AToggleWritesTheFormatTheValueHoldsAndMarksTheDocumentModified) {
  TffColDataTree head;
  PVirtualNode active = ShowHeadAt(head, QStringLiteral("WPS_Active"));
  ASSERT_NE(active, nullptr);
  TValueData* value = m_wps->GetDataA()->ValueD(QStringLiteral("WPS_Active"));
  const struct {
    const char* stored;
    const char* once;
    const char* twice;
  } cases[] = {{"1", "0", "1"},         {"0", "1", "0"},           {"True", "False", "True"},
               {"false", "true", "false"}, {"TRUE", "FALSE", "TRUE"}, {"-1", "0", "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    value->SetSilent(QString::fromLatin1(c.stored));
    m_wps->SetModified(false);
    ClickBox(head, active, 1);
    EXPECT_EQ(value->StoredText(), QString::fromLatin1(c.once));
    EXPECT_TRUE(m_wps->GetModified());
    // the space bar on the focused cell toggles back, and opens no editor
    head.Tree->setFocus();
    head.Tree->SetFocusedColumn(1);
    head.Tree->SetFocusedNode(active);
    QTest::keyClick(head.Tree, Qt::Key_Space);
    EXPECT_EQ(value->StoredText(), QString::fromLatin1(c.twice));
    EXPECT_FALSE(head.Tree->IsEditing());
  }
  // an empty value takes the format of its default
  value->SetSilent(QString());
  value->SetDefault(QStringLiteral("True"));
  EXPECT_EQ(TffMatrixTreeBase::BoolText(value, false), QStringLiteral("False"));
  value->SetDefault(QString());
  EXPECT_EQ(TffMatrixTreeBase::BoolText(value, true), QStringLiteral("1"));
  // beside the box, in the same cell: no toggle
  value->SetSilent(QStringLiteral("1"));
  const QRect box = head.CheckRect(active, 1);
  head.TreeClick(QPoint(box.right() + 60, box.center().y()));
  EXPECT_EQ(value->StoredText(), QStringLiteral("1"));
  // a yes/no cell never opens a text editor
  EXPECT_FALSE(head.TreeEditing(active, 1));
}

TEST_F(WPSTreeLookTest, AReadOnlyDocumentOrADisabledCellRefusesTheToggle) {
  TLageElement* tig = NamedPass(m_wps.get(), "Root", "141");
  TWPSLageTree passes;
  passes.SetData(m_wps->GetDataC()->GetLagen());
  ShowAll(passes);
  PVirtualNode use = RowNamed(passes, QStringLiteral("UseSZW"));
  ASSERT_NE(use, nullptr);
  TValueData* value = tig->ValueD(QStringLiteral("UseSZW"));
  ASSERT_NE(value, nullptr);
  value->SetSilent(QStringLiteral("1"));
  ASSERT_TRUE(passes.CanToggleCheck(use, 1));
  m_wps->SetReadOnly(true);
  m_wps->SetModified(false);
  EXPECT_FALSE(passes.CanToggleCheck(use, 1));
  ClickBox(passes, use, 1);
  passes.Tree->setFocus();
  passes.Tree->SetFocusedColumn(1);
  passes.Tree->SetFocusedNode(use);
  QTest::keyClick(passes.Tree, Qt::Key_Space);
  EXPECT_EQ(value->StoredText(), QStringLiteral("1"));
  EXPECT_FALSE(m_wps->GetModified());
  EXPECT_FALSE(passes.Tree->IsEditing());
  EXPECT_TRUE(passes.IsChecked(use, 1)) << "still shown";
  // writable again: the pass table toggles its pass's value alone
  m_wps->SetReadOnly(false);
  TLageElement* other = NamedPass(m_wps.get(), "Fill", "135");
  other->ValueD(QStringLiteral("UseSZW"))->SetSilent(QStringLiteral("1"));
  ClickBox(passes, use, 1);
  EXPECT_EQ(value->StoredText(), QStringLiteral("0"));
  EXPECT_EQ(other->ValueD(QStringLiteral("UseSZW"))->StoredText(), QStringLiteral("1"));
  // a disabled grid takes no toggle either
  passes.Tree->setEnabled(false);
  EXPECT_FALSE(passes.ToggleCheck(use, 1));
  EXPECT_EQ(value->StoredText(), QStringLiteral("0"));
}

TEST_F(WPSTreeLookTest, LookUpYesNoValuesShowTheirTexts) {
  TLageElement* saw = NamedPass(m_wps.get(), "Root", "121");
  TWPSLageTree passes;
  passes.SetData(m_wps->GetDataC()->GetLagen());
  ShowAll(passes);
  for (const char* name : {"AlloyFlux", "RecrushedSlag"}) {
    SCOPED_TRACE(name);
    PVirtualNode row = RowNamed(passes, QString::fromLatin1(name));
    ASSERT_NE(row, nullptr);
    auto* value = dynamic_cast<TValueData*>(passes.GetCellRealData(row, 1));
    ASSERT_NE(value, nullptr);
    ASSERT_TRUE(TMorvDataUtils::ContainsData(saw, value));
    EXPECT_EQ(passes.CheckValue(row, 1), nullptr) << "a coded yes/no keeps its list";
    value->SetValue(QStringLiteral("vaYes"));
    EXPECT_EQ(passes.Tree->Text(row, 1), QStringLiteral("Yes"));
    value->SetValue(QStringLiteral("vaNo"));
    EXPECT_EQ(passes.Tree->Text(row, 1), QStringLiteral("No"));
  }
}

TEST_F(WPSTreeLookTest, CaptionColumnFitsItsWidestCaptionAndTheValueColumnFillsTheGrid) {
  NamedPass(m_wps.get(), "Root", "141");
  TWPSLageTree passes;
  passes.SetData(m_wps->GetDataC()->GetLagen());
  TffColDataTree general;
  general.SetData(m_wps->GetDataB());
  const QFontMetrics fm(passes.Tree->font());
  for (TffColDataTree* tree : {static_cast<TffColDataTree*>(&passes), &general}) {
    SCOPED_TRACE(tree->objectName().toStdString());
    ShowAll(*tree, 1200);
    const int view = tree->Tree->viewport()->width();
    const int c0 = tree->Tree->Header()->Column(0)->Width();
    EXPECT_LE(c0, std::max(200, view * 45 / 100));
    int widest = 0;
    for (PVirtualNode n = tree->Tree->GetFirstVisible(); n; n = tree->Tree->GetNextVisible(n)) {
      const QString caption = tree->Tree->Text(n, 0);
      if (caption.isEmpty() || caption.contains(QLatin1Char('\n'))) continue;
      const QRect cell = tree->Tree->GetDisplayRect(n, 0);
      widest = std::max(widest, cell.left() + fm.horizontalAdvance(caption));
      EXPECT_GE(cell.width(), fm.horizontalAdvance(caption) + 6) << caption.toStdString();
      EXPECT_EQ(Hint(*tree, n, 0).section(QLatin1Char('\n'), 0, 0), caption) << "the whole caption as hint";
    }
    EXPECT_GT(widest, 200) << "the catalogue has captions wider than the old fixed column";
  }
  // the general part: the value column ends at the grid's right edge
  TmyVTreeHeader* h = general.Tree->Header();
  ASSERT_EQ(h->Count(), 2);
  EXPECT_EQ(h->Column(0)->Width() + h->Column(1)->Width(), general.Tree->viewport()->width());
  // the pass table keeps its pass widths
  EXPECT_EQ(passes.Tree->Header()->Column(1)->Width(), 250);
}

TEST_F(WPSTreeLookTest, AParameterColumnWidthTheUserDraggedStays) {
  NamedPass(m_wps.get(), "Root", "141");
  TWPSLageTree passes;
  passes.SetData(m_wps->GetDataC()->GetLagen());
  ShowAll(passes, 1200);
  TmyVTreeHeader* h = passes.Tree->Header();
  const int fitted = h->Column(0)->Width();
  // a drag of the divider at the right end of column 0
  const int x = h->sectionViewportPosition(0) + h->sectionSize(0) - 1;
  const int y = h->height() / 2;
  QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(x, y));
  QMouseEvent move(QEvent::MouseMove, QPointF(x + 80, y), h->viewport()->mapToGlobal(QPointF(x + 80, y)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(h->viewport(), &move);
  QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(x + 80, y));
  ASSERT_EQ(h->Column(0)->Width(), fitted + 80);
  EXPECT_TRUE(passes.CaptionWidthByUser());
  // a new pass, another width of the grid, a refilter: the width stays
  NamedPass(m_wps.get(), "Fill", "135");
  passes.resize(900, 800);
  passes.UpdateDataState();
  QApplication::processEvents();
  EXPECT_EQ(h->Column(0)->Width(), fitted + 80);
}
