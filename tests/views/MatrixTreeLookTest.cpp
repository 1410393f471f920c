// The look of every matrix tree: yes/no values as check boxes (in lists and
// in property overviews), the caption column sized to its captions within
// its limit, and the value column of a single object filling the grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <pugixml.hpp>

#include "controls/tree/VTree.h"
#include "controls/tree/VTreeHeader.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/node/BaseItem.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "lang/LanguageData.h"
#include "views/matrix/MatrixTreeColData.h"
#include "views/matrix/MatrixTreeRowData.h"
#include "MatrixTreeSupport.h"

using namespace morv;

namespace {

// Each entry covers one case: Done is an editable yes/no value in a centred column, Fixed has no
// EditType, Coded brings its own Lookup, and Deep sits one level down below Group. The %HUGE% mark
// is no valid setting by itself; Catalogue() replaces it with 0 or 1 before the text is parsed.
const char* kCatalogue = R"(<Item>
  <Name DataName="Name" Level="1" TreeVisible="1" Enable="1" EditType="E" EN-Tree="Name"/>
  <Done DataName="Done" Level="1" DataType="Bool" TreeVisible="1" Enable="1" EditType="E" Column="W=80;A=Center" EN-Tree="Done"/>
  <Fixed DataName="Fixed" Level="1" DataType="Bool" TreeVisible="1" Enable="1" EN-Tree="Fixed"/>
  <Coded DataName="Coded" Level="1" DataType="Bool" TreeVisible="1" Enable="1" EditType="E" Lookup="xl_Shape_LUV-D" EN-Tree="Coded"/>
  <Group DataName="Group" Level="1" TreeVisible="1" Enable="1" EN-Tree="Group">
    <Deep DataName="Deep" Level="2" TreeVisible="1" Enable="1" EditType="E" EN-Tree="A rather long caption of a nested entry"/>
  </Group>
  <Huge DataName="Huge" Level="1" TreeVisible="%HUGE%" Enable="1" EditType="E" EN-Tree="An extremely long caption that no sensible caption column could ever show in full, however wide the window is made by the user"/>
</Item>)";

// A catalogue read from kCatalogue; AHuge shows the extremely long entry.
TMatrix& Catalogue(bool AHuge) {
  // One slot per variant, 0 without and 1 with the long entry. They are static because the nodes
  // made by Build are given pointers to the entries, so a matrix has to outlive the items of each
  // test.
  static std::unique_ptr<TMatrix> matrices[2];
  static pugi::xml_document docs[2];
  std::unique_ptr<TMatrix>& m = matrices[AHuge ? 1 : 0];
  if (!m) {
    m = std::make_unique<TMatrix>(QStringLiteral("MatrixTreeLookFix"));
    // The replacement works on a copy, so kCatalogue keeps its mark for the other variant.
    // load_buffer copies the bytes in turn, which lets text go at the end of this block.
    const QByteArray text = QByteArray(kCatalogue).replace("%HUGE%", AHuge ? "1" : "0");
    EXPECT_TRUE(docs[AHuge ? 1 : 0].load_buffer(text.constData(), std::size_t(text.size())));
    TMatrixLoader::LoadMatrixFromXMLNode(m->Root(), docs[AHuge ? 1 : 0].document_element());
  }
  return *m;
}

using matrixtreetest::Build;

// The item has no parent, so the caller must take it over, either in a unique_ptr or by adding it
// to a list. ADone is stored exactly as written, because the tests depend on the spelling: "True"
// and "0" are two formats of a yes/no value.
TBaseItem* NewItem(TMatrix& AMatrix, const char* ADone) {
  auto* item = new TBaseItem(nullptr, QStringLiteral("Item"));
  Build(item, AMatrix.Root());
  item->ValueD(QStringLiteral("Done"))->SetSilent(QString::fromLatin1(ADone));
  item->ValueD(QStringLiteral("Fixed"))->SetSilent(QStringLiteral("True"));
  return item;
}

// Finds a row by the path of its entry, such as "Group/Deep" for a nested one, and returns null if
// no row has that path.
PVirtualNode Row(TffMatrixTreeColData& ATree, const QString& APath) {
  for (PVirtualNode n = ATree.Tree->GetFirst(); n; n = ATree.Tree->GetNext(n))
    if (ATree.GetDataName(n) == APath) return n;
  return nullptr;
}

// Asks for the entry with a null node, since in a row-data tree the column alone decides it.
// Columns without an entry are skipped, and -1 means that no column shows ADataName.
int Col(TffMatrixTreeRowData& ATree, const QString& ADataName) {
  for (int c = 0; c < ATree.Tree->Header()->Count(); ++c)
    if (auto* item = ATree.GetMatrixItem(nullptr, c); item && item->GetDataName() == ADataName) return c;
  return -1;
}

class MatrixTreeLookTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadLanguageData(QStringLiteral("en"), QStringLiteral("none")); }
};

}  // namespace

TEST_F(MatrixTreeLookTest, ListCellsOfYesNoValuesAreCheckBoxesToggledByAClick) {
  TffMatrixTreeRowData tree;
  tree.LoadMatrix(Catalogue(false).Root(), QStringLiteral("E"));
  // Declared after the tree and therefore destroyed before it, while the tree is still bound to
  // the list.
  auto list = std::make_unique<TItemList>(nullptr, QStringLiteral("Items"));
  list->Add(NewItem(Catalogue(false), "True"));
  list->Add(NewItem(Catalogue(false), "0"));
  tree.SetData(list.get());
  tree.resize(900, 300);
  tree.show();
  // The cell rectangles used below need a tree that is sized, shown and laid out, so pending
  // changes and events are worked off first.
  tree.Tree->FlushChanges();
  QApplication::processEvents();
  const int done = Col(tree, QStringLiteral("Done"));
  const int fixed = Col(tree, QStringLiteral("Fixed"));
  const int coded = Col(tree, QStringLiteral("Coded"));
  ASSERT_GE(done, 0);
  PVirtualNode first = tree.NodeOf(list->ItemData(0));
  PVirtualNode second = tree.NodeOf(list->ItemData(1));
  EXPECT_TRUE(tree.IsChecked(first, done));
  EXPECT_FALSE(tree.IsChecked(second, done));
  // The box replaces the text; the cell must not show "True" beside it.
  EXPECT_EQ(tree.Tree->Text(first, done), QString());
  EXPECT_EQ(tree.CheckValue(first, coded), nullptr) << "a yes/no value with its own list shows that list";
  // a centred column centres its boxes, others keep them at the left
  const QRect cell = tree.Tree->GetDisplayRect(first, done);
  // Centres are whole pixels, so a box and a cell of odd and even widths may differ by one.
  EXPECT_LE(std::abs(tree.CheckRect(first, done).center().x() - cell.center().x()), 1);
  EXPECT_EQ(tree.CheckRect(first, fixed).left(), tree.Tree->GetDisplayRect(first, fixed).left() + 4);
  // a click on the box toggles in the value's own format
  tree.TreeClick(tree.CheckRect(first, done).center());
  EXPECT_EQ(list->ItemData(0)->ValueD(QStringLiteral("Done"))->StoredText(), QStringLiteral("False"));
  // This value was stored as "0", so its opposite is "1" and not "True".
  tree.TreeClick(tree.CheckRect(second, done).center());
  EXPECT_EQ(list->ItemData(1)->ValueD(QStringLiteral("Done"))->StoredText(), QStringLiteral("1"));
  // a yes/no value that is not editable shows its box but keeps its value
  ASSERT_NE(tree.CheckValue(first, fixed), nullptr);
  EXPECT_FALSE(tree.CanToggleCheck(first, fixed));
  tree.TreeClick(tree.CheckRect(first, fixed).center());
  EXPECT_EQ(list->ItemData(0)->ValueD(QStringLiteral("Fixed"))->StoredText(), QStringLiteral("True"));
  // a tree set to read-only takes no toggle
  tree.Tree->SetMiscOptions(tree.Tree->MiscOptions() + toReadOnly);
  // Done holds "False" since the first click, so a toggle that got through would show up as
  // "True".
  tree.TreeClick(tree.CheckRect(first, done).center());
  EXPECT_EQ(list->ItemData(0)->ValueD(QStringLiteral("Done"))->StoredText(), QStringLiteral("False"));
}

TEST_F(MatrixTreeLookTest, CaptionColumnFollowsItsCaptionsWithinItsLimit) {
  std::unique_ptr<TBaseItem> item(NewItem(Catalogue(false), "1"));
  TffMatrixTreeColData tree;
  tree.LoadMatrix(Catalogue(false).Root(), QStringLiteral("E"));
  tree.SetData(item.get());
  tree.resize(1000, 400);
  tree.show();
  tree.Tree->FlushChanges();
  QApplication::processEvents();
  TmyVTreeHeader* h = tree.Tree->Header();
  // the nested caption is the widest; its cell shows it whole
  PVirtualNode deep = Row(tree, QStringLiteral("Group/Deep"));
  ASSERT_NE(deep, nullptr);
  const QFontMetrics fm(tree.Tree->font());
  const QString caption = tree.Tree->Text(deep, 0);
  // The caption needs its text width plus at least 6 pixels, or it would be cut off.
  EXPECT_GE(tree.Tree->GetDisplayRect(deep, 0).width(), fm.horizontalAdvance(caption) + 6);
  EXPECT_GE(h->Column(0)->Width(), tree.CaptionMinWidth);
  // the value column takes the rest
  EXPECT_EQ(h->Column(0)->Width() + h->Column(1)->Width(), tree.Tree->viewport()->width());
  QString hint;
  // The hint of a caption cell is the whole caption, even where the column has room for it.
  tree.Tree->OnGetHint(tree.Tree, deep, 0, hint);
  EXPECT_EQ(hint, caption);

  // a caption too long for any window: column 0 stops at 45% of the grid
  std::unique_ptr<TBaseItem> huge(NewItem(Catalogue(true), "1"));
  TffMatrixTreeColData wide;
  wide.LoadMatrix(Catalogue(true).Root(), QStringLiteral("E"));
  wide.SetData(huge.get());
  wide.resize(1000, 400);
  wide.show();
  QApplication::processEvents();
  const int view = wide.Tree->viewport()->width();
  // The limit is a whole-number percentage of the visible width: at 45 percent, a viewport of 990
  // pixels would give 990 * 45 / 100 = 445.
  EXPECT_EQ(wide.Tree->Header()->Column(0)->Width(), view * TffMatrixTreeColData::kCaptionMaxPercent / 100);
  // The caption asks for more than half the grid, which proves that the limit set the width above
  // and not the caption.
  EXPECT_GT(wide.CaptionWidthNeeded(), view / 2);
  // a wider window gives it more
  wide.resize(1400, 400);
  QApplication::processEvents();
  EXPECT_EQ(wide.Tree->Header()->Column(0)->Width(),
            wide.Tree->viewport()->width() * TffMatrixTreeColData::kCaptionMaxPercent / 100);
}
