// The catalogue tables fill their width: the last column takes what the
// others leave, never less than the catalogue's width for it, unless a
// column of the catalogue takes the rest itself.
#include <gtest/gtest.h>

#include <QApplication>

#include "CatalogueTestSupport.h"
#include "catalogues/PluginTree.h"
#include "controls/tree/VTree.h"
#include "controls/tree/VTreeHeader.h"

using namespace morv;

namespace {

const char* kFixed = R"(<MorvaneData Owner="tarvo">
  <Info><Caption>pppCatGW</Caption></Info>
  <Header>
    <Col><Caption>No</Caption><Data>WNR</Data><Visible>1</Visible><Width>80</Width></Col>
    <Col><Caption>EN</Caption><Data>EN_TEXT</Data><Visible>1</Visible><Width>120</Width></Col>
    <Col><Caption>Hidden</Caption><Data>H</Data><Visible>0</Visible><Width>50</Width></Col>
    <Col><Caption>ISO</Caption><Data>ISO</Data><Visible>1</Visible><Width>90</Width></Col>
  </Header>
  <Datastore>
    <Data><WNR>1.0038</WNR><EN_TEXT>S235 JR</EN_TEXT><ISO>b</ISO></Data>
  </Datastore>
</MorvaneData>)";

const char* kAuto = R"(<MorvaneData Owner="tarvo">
  <Header>
    <Col><Caption>No</Caption><Data>WNR</Data><Visible>1</Visible><Width>auto</Width></Col>
    <Col><Caption>EN</Caption><Data>EN_TEXT</Data><Visible>1</Visible><Width>120</Width></Col>
  </Header>
  <Datastore><Data><WNR>1</WNR><EN_TEXT>x</EN_TEXT></Data></Datastore>
</MorvaneData>)";

void Load(TffPluginTreeBase& ATree, const char* AText) {
  pugi::xml_document doc;
  cattest::Parse(doc, AText);
  ATree.LoadFromXML(doc, true);
}

int Width(const TffPluginTreeBase& ATree, int AColumn) { return ATree.Tree->Header()->Column(AColumn)->Width(); }

}  // namespace

TEST(PluginTreeStretch, LastColumnFillsTheWidthButNeverShrinksBelowItsOwn) {
  cattest::EnsureLanguage();
  TffPluginTreeBase t(nullptr, DataClassFor(ptmGW));
  Load(t, kFixed);
  ASSERT_EQ(t.Tree->Header()->Count(), 3) << "the hidden column is not read";
  EXPECT_EQ(t.StretchColumn(), 2);
  t.resize(900, 400);
  t.show();
  QApplication::processEvents();
  const int view = t.Tree->viewport()->width();
  ASSERT_GT(view, 400);
  EXPECT_EQ(Width(t, 0), 80);
  EXPECT_EQ(Width(t, 1), 120);
  EXPECT_EQ(Width(t, 2), view - 200) << "the last column ends at the grid's right edge";
  // another column dragged wider: the last one gives way
  t.Tree->Header()->resizeSection(1, 220);
  QApplication::processEvents();
  EXPECT_EQ(Width(t, 2), view - 300);
  // a narrow grid: the catalogue's width stays, the grid scrolls
  t.resize(250, 400);
  QApplication::processEvents();
  EXPECT_EQ(Width(t, 2), 90);
  // loading again starts from the catalogue's widths
  Load(t, kFixed);
  t.resize(900, 400);
  QApplication::processEvents();
  EXPECT_EQ(Width(t, 1), 120);
  EXPECT_EQ(Width(t, 2), t.Tree->viewport()->width() - 200);
}

TEST(PluginTreeStretch, ACatalogueWithItsOwnFillingColumnKeepsIt) {
  cattest::EnsureLanguage();
  TffPluginTreeBase t(nullptr, DataClassFor(ptmGW));
  Load(t, kAuto);
  EXPECT_EQ(t.StretchColumn(), -1);
  t.resize(900, 400);
  t.show();
  QApplication::processEvents();
  EXPECT_EQ(Width(t, 1), 120);
  EXPECT_EQ(Width(t, 0), t.Tree->viewport()->width() - 120);
}
