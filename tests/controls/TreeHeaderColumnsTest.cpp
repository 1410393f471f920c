// Single columns inserted into and deleted from the tree grid's header: the
// positions, the focused column and the shown sections follow. A column is
// never narrower than its heading and the texts its owner names whole,
// whatever width it is given or dragged to.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QTest>

#include "controls/tree/VTree.h"

using namespace morv;

namespace {

QStringList Texts(const TmyVTree& ATree) {
  QStringList out;
  for (TmyVTreeColumn* c : ATree.Header()->ColumnsInPositionOrder()) out << c->Text();
  return out;
}

TEST(TreeHeaderColumns, InsertAndDeleteKeepOrderAndFocus) {
  TmyVTree tree;
  for (const char* t : {"a", "b", "c"}) tree.Header()->Add()->SetText(QLatin1String(t));
  tree.AddChild(nullptr);
  tree.SetFocusedColumn(2);
  TmyVTreeColumn* x = tree.Header()->Insert(1);
  x->SetText(QStringLiteral("x"));
  EXPECT_EQ(x->Index(), 1);
  EXPECT_EQ(Texts(tree), QStringList({"a", "x", "b", "c"}));
  EXPECT_EQ(tree.FocusedColumn(), 3);  // still "c"
  tree.Header()->Insert(99)->SetText(QStringLiteral("end"));
  EXPECT_EQ(Texts(tree), QStringList({"a", "x", "b", "c", "end"}));

  tree.Header()->Delete(1);
  EXPECT_EQ(Texts(tree), QStringList({"a", "b", "c", "end"}));
  EXPECT_EQ(tree.FocusedColumn(), 2);
  // the focused column itself goes: the focus falls back to the first column
  tree.Header()->Delete(2);
  EXPECT_EQ(tree.FocusedColumn(), 0);
  tree.Header()->Delete(-1);
  tree.Header()->Delete(7);
  EXPECT_EQ(tree.Header()->Count(), 3);
  tree.FlushChanges();
  EXPECT_EQ(tree.ModelColumns(), 3);
}

// Whether the heading shows whole in the column as the header draws it:
// 4 px margins, the sort glyph's room, wrapped at words within the
// header's height where the column wraps its caption.
bool HeadingFits(const TmyVTree& ATree, const TmyVTreeColumn& ACol) {
  const TmyVTreeHeader* h = ATree.Header();
  const QFontMetrics metrics(h->font());
  const int room = ACol.Width() - 2 * 4 - 10;
  const bool wrap = ACol.Options().Contains(coWrapCaption);
  const QRect need = metrics.boundingRect(QRect(0, 0, room, 10000), wrap ? Qt::TextWordWrap : Qt::TextSingleLine,
                                          ACol.Text());
  return need.width() <= room && need.height() <= h->Height();
}

bool TextsFit(const TmyVTree& ATree, const TmyVTreeColumn& ACol, const QStringList& ATexts) {
  const QFontMetrics metrics(ATree.font());
  const int margin = ATree.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &ATree) + 1;
  for (const QString& t : ATexts)
    if (metrics.horizontalAdvance(t) + 2 * margin > ACol.Width()) return false;
  return true;
}

TEST(TreeHeaderColumns, AColumnIsAtLeastAsWideAsItsHeadingAndWholeTexts) {
  const struct {
    const char* Name;
    const char* Heading;
    bool Wrap;
    int HeaderHeight;
    QStringList Whole;
    int Width;
    bool Hidden;  // no width: the column stays hidden
  } cases[] = {
      {"a heading on one line", "Prüfung oder Bereich", false, 19, {}, 32, false},
      {"a wrapped heading in two lines", "Prüfung oder Bereich", true, 40, {}, 32, false},
      {"a wrapped heading in a header of one line", "Prüfung oder Bereich", true, 19, {}, 32, false},
      {"the owner's texts", "Nr.", false, 19, {QStringLiteral("PQR-2026-0117-R3"), QStringLiteral("Abgelaufen")}, 40, false},
      {"a wide column stays as wide", "Nr.", false, 19, {}, 300, false},
      {"no width", "Prüfung oder Bereich", false, 19, {}, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TmyVTree tree;
    tree.Header()->SetHeight(c.HeaderHeight);
    TmyVTreeColumn* col = tree.Header()->Add();
    col->SetOptions(col->Options().Set(coWrapCaption, c.Wrap));
    col->SetText(QString::fromUtf8(c.Heading));
    col->SetWholeTexts(c.Whole);
    col->SetWidth(c.Width);
    if (c.Hidden) {
      EXPECT_EQ(col->Width(), 0);
      continue;
    }
    EXPECT_TRUE(HeadingFits(tree, *col)) << col->Width();
    EXPECT_TRUE(TextsFit(tree, *col, c.Whole)) << col->Width();
    if (c.Width >= 300) EXPECT_EQ(col->Width(), c.Width);
    // a new heading that needs more widens the column at once
    col->SetText(QStringLiteral("Schweißzusatz und Abmessung des Prüfstücks"));
    EXPECT_TRUE(HeadingFits(tree, *col)) << col->Width();
  }
  // a wrapped heading in a header of two lines takes less than its one line
  TmyVTree low, high;
  for (TmyVTree* t : {&low, &high}) {
    t->Header()->SetHeight(t == &low ? 19 : 40);
    TmyVTreeColumn* col = t->Header()->Add();
    col->SetOptions(col->Options().Set(coWrapCaption, true));
    col->SetText(QStringLiteral("Prüfung oder Bereich"));
    col->SetWidth(10);
  }
  EXPECT_LT(high.Header()->Column(0)->Width(), low.Header()->Column(0)->Width());
}

// A user's drag on the header's edge stops where the heading would be cut;
// wider goes on as dragged.
TEST(TreeHeaderColumns, ADragOnTheHeadersEdgeStopsAtTheHeadingsWidth) {
  TmyVTree tree;
  tree.resize(600, 200);
  tree.Header()->SetHeight(40);
  for (const char* t : {"Prüfung oder Bereich", "b"}) {
    TmyVTreeColumn* col = tree.Header()->Add();
    col->SetOptions(col->Options().Set(coWrapCaption, true));
    col->SetText(QString::fromUtf8(t));
    col->SetWidth(200);
  }
  tree.AddChild(nullptr);
  tree.show();
  tree.FlushChanges();
  QApplication::processEvents();
  TmyVTreeHeader* h = tree.Header();
  TmyVTreeColumn* col = h->Column(0);
  ASSERT_EQ(h->sectionSize(0), 200);
  const auto drag = [&](int ADelta) {
    const int edge = h->sectionViewportPosition(0) + h->sectionSize(0) - 1;
    const int y = h->height() / 2;
    QTest::mousePress(h->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(edge, y));
    for (int step = 1; step <= 4; ++step)
      QTest::mouseMove(h->viewport(), QPoint(edge + ADelta * step / 4, y));
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(edge + ADelta, y));
    QApplication::processEvents();
  };
  drag(-190);
  EXPECT_EQ(col->Width(), col->MinWidth());
  EXPECT_EQ(h->sectionSize(0), col->Width());
  EXPECT_LT(col->Width(), 200);
  EXPECT_TRUE(HeadingFits(tree, *col)) << col->Width();
  const int least = col->Width();
  drag(40);
  EXPECT_EQ(col->Width(), least + 40);
  EXPECT_EQ(h->sectionSize(0), least + 40);
}

}  // namespace
