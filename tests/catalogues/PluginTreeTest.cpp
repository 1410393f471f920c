// The catalogue tree: loading, search, sort, the special filters, find-next,
// the document links and the editing of the user's catalogue.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUrl>

#include "CatalogueTestSupport.h"
#include "catalogues/PluginManager.h"
#include "catalogues/PluginTree.h"
#include "controls/tree/VTree.h"
#include "controls/tree/VTreeHeader.h"
#include "framework/DialogService.h"
#include "framework/Hooks.h"

using namespace morv;

namespace {

const char* kGW = R"(<MorvaneData Owner="tarvo">
  <Info><Caption>pppCatGW</Caption><SortColumn>%SORT%</SortColumn><SheetColumn>en_text</SheetColumn></Info>
  <Filters>
    <Filter><Caption>All</Caption><Value>ffAll</Value></Filter>
    <Filter><Caption>Steel</Caption><Value>ffSteel</Value></Filter>
    <Filter><Caption>Alu</Caption><Value>ffAlu</Value></Filter>
  </Filters>
  <Header>
    <Col><Caption>No</Caption><Data>WNR</Data><Visible>1</Visible><Width>80</Width></Col>
    <Col><Caption>EN</Caption><Data>EN_TEXT</Data><Visible>1</Visible><Width>120</Width></Col>
    <Col><Caption>ISO</Caption><Data>ISO</Data><Visible>1</Visible><Width>60</Width></Col>
  </Header>
  <Datastore>
    <Data><WNR>1.0038</WNR><EN_TEXT>S235 JR</EN_TEXT><ISO>b</ISO><MAT_Type>STEEL</MAT_Type>
      <DATASHEET_EN>s235.pdf</DATASHEET_EN><INSTRUCTION>howto</INSTRUCTION></Data>
    <Data><WNR>1.0037</WNR><EN_TEXT>S235JR</EN_TEXT><ISO>a</ISO><MAT_Type>STEEL</MAT_Type><HIDDEN>zzz</HIDDEN></Data>
    <Data><WNR>3.3547</WNR><EN_TEXT>AlMg4,5Mn</EN_TEXT><ISO>C</ISO><MAT_Type>ALU</MAT_Type></Data>
  </Datastore>
</MorvaneData>)";

void LoadGW(TffPluginTreeBase& ATree, const QString& ASort = QString(), const char* AText = kGW) {
  pugi::xml_document doc;
  QByteArray text = QByteArray(AText).replace("%SORT%", ASort.toUtf8());
  cattest::Parse(doc, text.constData());
  ATree.LoadFromXML(doc, true);
}

// The first-column texts of the visible rows, in shown order.
QStringList Shown(TffPluginTreeBase& ATree, int ACol = 0) {
  QStringList r;
  for (PVirtualNode n = ATree.Tree->GetFirstVisible(); n; n = ATree.Tree->GetNextVisible(n))
    r << ATree.ColToText(ACol, ATree.NodeData(n));
  return r;
}

}  // namespace

class PluginTree : public ::testing::Test {
 protected:
  void SetUp() override { cattest::EnsureLanguage(); }
  std::shared_ptr<TScriptedDialogService> Dlg = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope Scope{Dlg};
};

TEST_F(PluginTree, LoadsColumnsFiltersAndCaption) {
  TffPluginTreeBase t(nullptr, DataClassFor(ptmGW));
  LoadGW(t);
  EXPECT_EQ(t.Tree->Header()->Count(), 3);
  EXPECT_EQ(t.Tree->RootNodeCount(), 3);
  EXPECT_EQ(t.cFilterBox->count(), 3);
  EXPECT_TRUE(t.cFilterBox->isEnabled());
  EXPECT_EQ(t.LinkColumn(), 1);  // SheetColumn matches without regard to case
  EXPECT_EQ(Shown(t), (QStringList{"1.0038", "1.0037", "3.3547"}));  // file order without sort column

  // a catalogue without filters shows a disabled filter box
  TffPluginTreeBase t2(nullptr, DataClassFor(ptmGW));
  LoadGW(t2, {},
         "<R><Header><Col><Caption>A</Caption><Data>A</Data><Visible>1</Visible></Col></Header>"
         "<Datastore><Data><A>x</A></Data></Datastore></R>");
  EXPECT_EQ(t2.cFilterBox->count(), 0);
  EXPECT_FALSE(t2.cFilterBox->isEnabled());
  EXPECT_EQ(t2.LinkColumn(), -1);
}

TEST_F(PluginTree, SortColumnMatchesExactly) {
  struct Case {
    const char* sort;
    QStringList order;  // of column 0
  } cases[] = {
      {"ISO, AWS", {"3.3547", "1.0037", "1.0038"}},  // "ISO" sorts, code-unit order ("C" < "a")
      {"iso", {"1.0038", "1.0037", "3.3547"}},       // case matters: no sort
      {"AWS, ISO", {"1.0038", "1.0037", "3.3547"}},  // " ISO" keeps its blank: no match
      {"EN_TEXT", {"3.3547", "1.0038", "1.0037"}},   // "AlMg" < "S235 JR" < "S235JR"
  };
  for (const Case& c : cases) {
    TffPluginTreeBase t(nullptr, DataClassFor(ptmGW));
    LoadGW(t, QString::fromUtf8(c.sort));
    EXPECT_EQ(Shown(t), c.order) << c.sort;
  }
  // the ISO column: "C" before "a" and "b" in code-unit order
  TffPluginTreeBase t(nullptr, DataClassFor(ptmGW));
  LoadGW(t, QStringLiteral("ISO"));
  EXPECT_EQ(Shown(t, 2), (QStringList{"C", "a", "b"}));
  // the base-material tree sorts by its first column when the catalogue names none
  TffPlugin_GW_Tree gw;
  LoadGW(gw, QStringLiteral("NAME"));
  EXPECT_EQ(Shown(gw), (QStringList{"1.0037", "1.0038", "3.3547"}));
}

TEST_F(PluginTree, SearchFilter) {
  struct Case {
    const char* search;
    QStringList shown;
  } cases[] = {
      {"1.0038", {"1.0038"}},
      {"10038", {"1.0038"}},
      {"s235 jr", {"1.0038"}},
      {"s235jr", {"1.0038", "1.0037"}},
      {"   ", {"1.0038", "1.0037", "3.3547"}},
      {"", {"1.0038", "1.0037", "3.3547"}},
      {"zzz", {}},  // values without a shown column are not searched
      {"almg4,5", {"3.3547"}},
  };
  TffPluginTreeBase t(nullptr, DataClassFor(ptmGW));
  LoadGW(t);
  for (const Case& c : cases) {
    t.eFind->setText(QString::fromUtf8(c.search));
    EXPECT_EQ(Shown(t), c.shown) << c.search;
  }
  EXPECT_TRUE(TffPluginTreeBase::SearchMatches(QStringLiteral("s-1"), QStringLiteral("S-1")));
  EXPECT_FALSE(TffPluginTreeBase::SearchMatches(QStringLiteral("s-1"), QStringLiteral("S1")));
  EXPECT_TRUE(TffPluginTreeBase::SearchMatches(QStringLiteral("s1"), QStringLiteral("S-1")));
}

TEST_F(PluginTree, BaseMaterialFilterAndFocus) {
  TffPlugin_GW_Tree t;
  LoadGW(t, QStringLiteral("none"));
  t.Tree->SetFocusedNode(t.Tree->GetLast());  // the aluminium
  t.cFilterBox->setCurrentIndex(1);           // steel
  EXPECT_EQ(Shown(t).size(), 2);
  // the focused row became invisible: the first visible row is focused
  EXPECT_EQ(t.FocusedData()->FTreeParams.Text("WNR"), "1.0037");
  t.cFilterBox->setCurrentIndex(2);
  EXPECT_EQ(Shown(t), QStringList{"3.3547"});
  t.cFilterBox->setCurrentIndex(0);
  EXPECT_EQ(Shown(t).size(), 3);
}

TEST_F(PluginTree, GasFilterByKindAndProcess) {
  const char* gas = R"(<R><Filters><Filter><Caption>W</Caption><Value>ffWeldMethod</Value></Filter>
    <Filter><Caption>A</Caption><Value>ffAll</Value></Filter></Filters>
    <Header><Col><Caption>N</Caption><Data>NAME</Data><Visible>1</Visible></Col></Header>
    <Datastore><Data><NAME>g1</NAME><F_PROC>135, 114</F_PROC><S_PROC>141, 142</S_PROC></Data>
    <Data><NAME>g2</NAME><F_PROC>141</F_PROC><S_PROC>135</S_PROC></Data></Datastore></R>)";
  struct Case {
    const char* kind;
    const char* process;
    int filter;
    QStringList shown;
  } cases[] = {
      {"F", "141", 0, {"g2"}},    {"F", "141", 1, {"g1", "g2"}}, {"S", "141", 0, {"g1"}},
      {"P", "135", 0, {"g2"}},    {"T", "141", 0, {"g1", "g2"}}, {"X", "141", 0, {}},
      {"F", "", 0, {"g1", "g2"}},
  };
  for (const Case& c : cases) {
    TffPlugin_Gas_Tree t;
    t.FilterGasKind = QString::fromUtf8(c.kind);
    t.FilterWeldMethod = QString::fromUtf8(c.process);
    LoadGW(t, {}, gas);
    t.cFilterBox->setCurrentIndex(c.filter);
    EXPECT_EQ(Shown(t), c.shown) << c.kind << " " << c.process << " " << c.filter;
  }
}

TEST_F(PluginTree, FindNextWrapsAndColours) {
  TffPluginTreeBase t(nullptr, DataClassFor(ptmGW));
  LoadGW(t);
  t.eFind->blockSignals(true);  // find-next without narrowing the rows
  t.eFind->setText(QStringLiteral("s235"));
  t.eFind->blockSignals(false);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(t.eFind, &enter);
  EXPECT_EQ(t.FocusedData()->FTreeParams.Text("WNR"), "1.0038");
  EXPECT_EQ(t.FindColor(), QColor(Qt::black));
  EXPECT_TRUE(t.FindNext());
  EXPECT_EQ(t.FocusedData()->FTreeParams.Text("WNR"), "1.0037");
  EXPECT_TRUE(t.FindNext());  // wraps from the last match over the aluminium to the first
  EXPECT_EQ(t.FocusedData()->FTreeParams.Text("WNR"), "1.0038");
  t.eFind->blockSignals(true);
  t.eFind->setText(QStringLiteral("nothing"));
  EXPECT_FALSE(t.FindNext());
  EXPECT_EQ(t.FindColor(), QColor(Qt::red));
  EXPECT_EQ(t.FocusedData()->FTreeParams.Text("WNR"), "1.0038");
  t.eFind->setText(QString());  // an empty text matches nothing
  EXPECT_FALSE(t.FindNext());
}

TEST_F(PluginTree, LinkHitTestExcludesBothEdges) {
  TffPluginTreeBase t(nullptr, DataClassFor(ptmGW));
  LoadGW(t);
  PVirtualNode first = t.Tree->GetFirst();
  TmyVTreeColumn* col = t.Tree->Header()->Column(1);
  const int right = col->Left() + col->Width();
  // two groups, 20 pixels apart, the last one 20 pixels left of the column's right edge
  const TPluginDataBase* d = t.NodeData(first);
  ASSERT_EQ(d->FPlugInItemList.Count(), 2);
  const int left0 = right + d->FPlugInItemList[0].XPos();
  const int left1 = right + d->FPlugInItemList[1].XPos();
  struct Case {
    int x;
    int group;  // -1: none
  } cases[] = {{left0, -1},      {left0 + 1, 0}, {left0 + 15, 0},
               {left0 + 16, -1}, {left1 + 1, 1}, {left1 + 16, -1}};
  for (const Case& c : cases) {
    const TTreePlugInItem* hit = t.LinkAt(first, 1, c.x);
    if (c.group < 0)
      EXPECT_EQ(hit, nullptr) << c.x;
    else
      EXPECT_EQ(hit, &d->FPlugInItemList[c.group]) << c.x;
  }
  EXPECT_EQ(t.LinkAt(first, 0, left0 + 1), nullptr);  // another column
  // a click on the icon opens its link, with the hand pointer over it
  QStringList opened;
  TLinkOpener saved = TffPluginTreeBase::LinkOpener();
  TffPluginTreeBase::LinkOpener() = [&opened](const QString& A) {
    opened << A;
    return true;
  };
  TPlugin plugin;
  QTemporaryDir dir;
  plugin.Path = dir.path() + u'/';
  QFile sheet(dir.filePath(QStringLiteral("s235.pdf")));
  ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
  sheet.close();
  t.SetPlugin(&plugin);
  t.resize(600, 300);
  t.show();
  const QRect cell = t.Tree->GetDisplayRect(first, 1);
  const int sheetLeft = d->FPlugInItemList[0].Typ == ltInstruction ? left1 : left0;
  const QPoint at(sheetLeft + 8, cell.center().y());
  QMouseEvent move(QEvent::MouseMove, at, t.Tree->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(t.Tree->viewport(), &move);
  EXPECT_EQ(t.Tree->viewport()->cursor().shape(), Qt::PointingHandCursor);
  QMouseEvent press(QEvent::MouseButtonPress, at, t.Tree->viewport()->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, t.Tree->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(t.Tree->viewport(), &press);
  QCoreApplication::sendEvent(t.Tree->viewport(), &release);
  TffPluginTreeBase::LinkOpener() = saved;
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].endsWith(QStringLiteral("/s235.pdf"))) << opened[0].toStdString();
  EXPECT_EQ(t.LinkAt(t.Tree->GetLast(), 1, left0 + 1), nullptr);  // a record without links
}

TEST_F(PluginTree, OpensOnlySafeLinks) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir(QStringLiteral("cat"));
  const QString folder = dir.path() + QStringLiteral("/cat/");
  for (const char* f : {"sheet.pdf", "tool.sh"}) {
    QFile file(folder + QString::fromLatin1(f));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
  }
  QFile outside(dir.path() + QStringLiteral("/x.pdf"));
  ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
  outside.close();

  QList<QUrl> opened;
  FrameworkHooks().ShellOpener = [&opened](const QUrl& u) {
    opened << u;
    return true;
  };
  TPlugin plugin;
  plugin.Path = folder;
  TffPluginTreeBase t(nullptr, DataClassFor(ptmGW));
  t.SetPlugin(&plugin);
  struct Case {
    const char* link;
    bool opens;
    const char* message;  // a part of the message shown, or empty
  } cases[] = {
      {"https://example.com/sheet.pdf", true, ""},
      {"HTTP://example.com/a", true, ""},
      {"sheet", true, ""},
      {"sheet.pdf", true, ""},
      {"../x", false, "../x"},
      {"/etc/passwd", false, "/etc/passwd"},
      {"file:///etc/passwd", false, "file:///etc/passwd"},
      {"httpx:evil", false, "httpx:evil"},
      {"missing", false, "missing.pdf"},
      {"tool.sh", false, "tool.sh.pdf"},
  };
  for (const Case& c : cases) {
    opened.clear();
    Dlg->Boxes.clear();
    TTreePlugInItem item(nullptr, ltDataSZW);
    item.AddFileName(QStringLiteral("en"), QString::fromUtf8(c.link));
    EXPECT_EQ(t.OpenLink(item), c.opens) << c.link;
    EXPECT_EQ(opened.size(), c.opens ? 1 : 0) << c.link;
    if (*c.message) {
      ASSERT_EQ(Dlg->Boxes.size(), 1) << c.link;
      EXPECT_TRUE(Dlg->Boxes[0].Text.contains(QString::fromUtf8(c.message)))
          << Dlg->Boxes[0].Text.toStdString();
    } else {
      EXPECT_TRUE(Dlg->Boxes.isEmpty()) << c.link;
    }
  }
  FrameworkHooks().ShellOpener = nullptr;
}

TEST_F(PluginTree, EditingTheUsersCatalogue) {
  TffPluginTreeBase t(nullptr, DataClassFor(ptmGW));
  LoadGW(t);
  EXPECT_TRUE(t.EditToolbar->isHidden());
  t.SetEdit_CanEdit(true);
  EXPECT_FALSE(t.EditToolbar->isHidden());
  EXPECT_FALSE(t.acCopy->isEnabled());  // no row focused
  EXPECT_TRUE(t.acNew->isEnabled());

  // new: an empty last row, focused, its first cell being edited
  t.acNew->trigger();
  EXPECT_EQ(t.Tree->RootNodeCount(), 4);
  EXPECT_TRUE(t.FModified);
  ASSERT_TRUE(t.Tree->IsEditing());
  EXPECT_EQ(t.Tree->FocusedNode(), t.Tree->GetLast());
  auto* ed =
      qobject_cast<QLineEdit*>(t.Tree->viewport()->findChild<QLineEdit*>(QStringLiteral("WPSTreeEditor")));
  ASSERT_NE(ed, nullptr);
  ed->setText(QStringLiteral("1.4301"));
  // copy ends the edit first: the typed text lands in the new record, the copy carries it under a
  // key of its own, whose cell is open for the real one
  t.acCopy->trigger();
  ASSERT_TRUE(t.Tree->IsEditing());
  EXPECT_EQ(t.Tree->EditNodeHandle(), t.Tree->GetLast());
  EXPECT_EQ(t.Tree->EditColumn(), 0);
  t.Tree->EndEditNode();
  EXPECT_EQ(t.Tree->RootNodeCount(), 5);
  EXPECT_EQ(Shown(t).mid(3), (QStringList{"1.4301", "1.4301 (copy)"}));  // a key of its own

  // typing starts an edit with the typed character only
  t.FModified = false;
  t.Tree->SetFocusedColumn(1);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("X"));
  QCoreApplication::sendEvent(t.Tree, &key);
  ASSERT_TRUE(t.Tree->IsEditing());
  ed = t.Tree->viewport()->findChild<QLineEdit*>(QStringLiteral("WPSTreeEditor"));
  ASSERT_NE(ed, nullptr);
  EXPECT_EQ(ed->text(), "X");
  EXPECT_EQ(ed->cursorPosition(), 1);
  t.Tree->EndEditNode();
  EXPECT_TRUE(t.FModified);
  EXPECT_EQ(t.ColToText(1, t.FocusedData()), "X");

  // Enter: next column, from the last column to the next row, nothing on the last row
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  t.Tree->SetFocusedNode(t.Tree->GetFirst());
  t.Tree->SetFocusedColumn(2);
  QCoreApplication::sendEvent(t.Tree, &enter);
  EXPECT_EQ(t.Tree->FocusedNode(), t.Tree->GetNextSibling(t.Tree->GetFirst()));
  EXPECT_EQ(t.Tree->FocusedColumn(), 0);
  t.Tree->SetFocusedNode(t.Tree->GetLast());
  t.Tree->SetFocusedColumn(2);
  QCoreApplication::sendEvent(t.Tree, &enter);
  EXPECT_EQ(t.Tree->FocusedNode(), t.Tree->GetLast());
  EXPECT_EQ(t.Tree->FocusedColumn(), 2);
  EXPECT_TRUE(t.Tree->WantTabs);  // Tab stays in the tree

  // delete asks; No keeps the row
  Dlg->QueueBoxAnswer(mrNo);
  t.acDelete->trigger();
  EXPECT_EQ(t.Tree->RootNodeCount(), 5);
  // deleting the last row while its cell is being edited focuses the row before it
  PVirtualNode before = t.Tree->GetPreviousSibling(t.Tree->GetLast());
  t.Tree->SetFocusedColumn(0);
  ASSERT_TRUE(t.Tree->EditNode(t.Tree->GetLast(), 0));
  t.FModified = false;
  Dlg->QueueBoxAnswer(mrYes);
  t.acDelete->trigger();
  EXPECT_EQ(t.Tree->RootNodeCount(), 4);
  EXPECT_EQ(t.Tree->FocusedNode(), before);
  EXPECT_FALSE(t.Tree->IsEditing());
  EXPECT_TRUE(t.FModified);
  ASSERT_FALSE(Dlg->Boxes.isEmpty());
  EXPECT_EQ(Dlg->Boxes.last().DlgType, mtConfirmation);
}

TEST_F(PluginTree, TreeChangedReportsTheFocusedRecord) {
  TffPluginTreeBase t(nullptr, DataClassFor(ptmGW));
  LoadGW(t);
  QList<TPluginDataBase*> seen;
  t.FOnTreeChanged = [&seen](TffPluginTreeBase*, TPluginDataBase* d) { seen << d; };
  t.Tree->SetFocusedNode(t.Tree->GetFirst());
  t.Tree->SetFocusedNode(nullptr);
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen[0], t.NodeData(t.Tree->GetFirst()));
  EXPECT_EQ(seen[1], nullptr);
}
