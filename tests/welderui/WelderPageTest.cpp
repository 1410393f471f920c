// The welder page over the fixture register: what the tree shows per norm
// tab, the column sets with their sort and widths (also after a restart),
// the hint, the count, the property tabs per selection, the double click,
// the answers to the list printout, and closing the page in every way.

#include <QComboBox>
#include <algorithm>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTabBar>
#include <functional>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "WelderPageSupport.h"
#include "controls/Button.h"
#include "controls/CaptionBar.h"
#include "data/Hooks.h"
#include "data/catalogue/Matrix.h"
#include "data/node/DataUtils.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "data/io/FileStamp.h"
#include "framework/EventBus.h"
#include "framework/FileUtils.h"
#include "lang/LanguageData.h"
#include "lang/texts/Texte.h"
#include "lang/Lingua.h"
#include "welderui/WelderQualiColumns.h"
#include "welderui/lists/WelderFilterPage.h"

using namespace morv;
using namespace welderuitest;

namespace {

using TCols = TWelderQualiColumns;

QString SettingsWidth(TffWelderQualiTree::TColumnBuild ABuild, const QString& AName) {
  TXSettingsBase* node = TffWelderQualiTree::ColumnSettings(ABuild);
  for (int i = 0; node && node->byNameWithNull(QStringLiteral("Column"), i); ++i) {
    TXSettingsBase* c = node->byNameWithNull(QStringLiteral("Column"), i);
    if (c->V(QStringLiteral("Name"))->S() == AName) return c->V(QStringLiteral("Width"))->S();
  }
  return QStringLiteral("<none>");
}

int ColumnWidth96(TffWelderQualiTree* ATree, const QString& ASettingsName) {
  const TMyVTreeDataDescr* d = ATree->Tree->DDR().bySettingsName(ASettingsName);
  return d ? d->ColWidth96() : -1;
}

TEST_F(WelderPageTest, EachNormTabShowsEveryWelderWithTheQualificationsOfItsWorld) {
  CopyFixture();
  MakePage();
  ASSERT_NE(Tree(), nullptr);
  EXPECT_EQ(FPage->WelderTreeName(), QStringLiteral("ffWelderTree"));
  EXPECT_TRUE(Tree()->isVisibleTo(FPage.get()));
  EXPECT_FALSE(FPage->lblReadOnly->isVisibleTo(FPage.get()));
  Tree()->Tree->FullExpand();
  struct Case {
    const char* tab;
    QStringList shown;
  };
  const Case cases[] = {
      {"E", {"Adler", "A-1", "Berger", "B-1", "Claus", "Dorn", "Ernst", "E-1", "Fuchs", "F-1", "F-2"}},
      {"A", {"Adler", "A-2", "Berger", "Claus", "C-2", "Dorn", "Ernst", "Fuchs"}},
      {"W", {"Adler", "Berger", "Claus", "C-1", "Dorn", "Ernst", "E-2", "Fuchs"}},
      {"X", {"Adler", "Berger", "Claus", "Dorn", "D-1", "Ernst", "Fuchs"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    FPage->CaptBar->SetFocusedItem(FPage->CaptBar->ItembyTag(QString::fromLatin1(c.tab)));
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Text(Reg(), "VisibleWelderCount"), "6");
    EXPECT_EQ(FPage->MorvLabelS1->text(), "6");
    // the list button prints the other certificates on the "X" tab
    ASSERT_NE(FPage->btnPrintWelderList->defaultAction(), nullptr);
    EXPECT_EQ(FPage->btnPrintWelderList->defaultAction()->objectName(),
              QString::fromLatin1(c.tab[0] == 'X' ? "acPrintOtherList" : "acPrintWelderList"));
  }
  // a welder the filter hides is not counted; a hidden focus moves on
  FPage->CaptBar->SetFocusedItem(FPage->CaptBar->ItembyTag(QStringLiteral("E")));
  ClickRow(WelderNamed("Berger"));
  WelderNamed("Berger")->ValueD(QStringLiteral("Visible"))->SetValue(QStringLiteral("0"));
  Tree()->Filter();
  EXPECT_EQ(Text(Reg(), "VisibleWelderCount"), "5");
  EXPECT_EQ(Tree()->RowObject(Tree()->Tree->FocusedNode()), WelderNamed("Claus"));
  EXPECT_FALSE(Shown().contains("Berger"));
  EXPECT_FALSE(Reg()->GetModified());
}

// The start gives the filter page the register before the tree is filled:
// the tree works out its rows once, with the page's criteria already set
// (inactive welders and qualifications hidden from the first frame). A
// qualification of another norm world is asked for its "Visible" only when
// its tab shows.
TEST_F(WelderPageTest, TheStartFillsTheTreeOnceWithTheFilterPagesCriteria) {
  CopyFixture();
  FObjects.Add(QStringLiteral("ffWelderPropsFilter"), EnvClass<TffPropsWelderFilter>(), -1);
  MakePage();
  ASSERT_NE(Tree(), nullptr);
  auto* filter = FPage->tabPropsFilter->findChild<TffPropsWelderFilter*>();
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->Applications(), 1);
  EXPECT_EQ(Tree()->FullFilterPasses(), 1);
  // the file lists Fuchs first; the list opens at the first row of its order (by name)
  EXPECT_EQ(Tree()->RowObject(Tree()->Tree->FocusedNode()), WelderNamed("Adler"));
  EXPECT_EQ(Reg()->ActiveWelder(), WelderNamed("Adler"));
  const auto tab = [&](const char* ATag) {
    FPage->CaptBar->SetFocusedItem(FPage->CaptBar->ItembyTag(QString::fromLatin1(ATag)));
    Tree()->Tree->FullExpand();
    return Shown();
  };
  // the inactive welder Claus and the inactive qualification F-2 are hidden
  EXPECT_EQ(tab("E"), (QStringList{"Adler", "A-1", "Berger", "B-1", "Dorn", "Ernst", "E-1", "Fuchs", "F-1"}));
  EXPECT_EQ(Text(Reg(), "VisibleWelderCount"), "5");
  // an ASME qualification made inactive while the ISO tab shows: the filter
  // runs again, and the ASME tab hides it when it is first shown
  TBaseData* a2 = nullptr;
  for (TBaseItem* q : *WelderNamed(QStringLiteral("Adler"))->GetQualis())
    if (Text(q, "BelegNumber") == QLatin1String("A-2")) a2 = static_cast<TBaseData*>(q);
  ASSERT_NE(a2, nullptr);
  Set(a2, "State", QStringLiteral("0"));
  filter->UpdateFilter();
  EXPECT_EQ(Tree()->FullFilterPasses(), 2);
  EXPECT_EQ(tab("A"), (QStringList{"Adler", "Berger", "Dorn", "Ernst", "Fuchs"}));
  EXPECT_EQ(tab("W"), (QStringList{"Adler", "Berger", "Dorn", "Ernst", "E-2", "Fuchs"}));
  Set(a2, "State", QStringLiteral("1"));
  filter->UpdateFilter();
  EXPECT_EQ(tab("A"), (QStringList{"Adler", "A-2", "Berger", "Dorn", "Ernst", "Fuchs"}));
}

// A norm-tab switch reuses what the filter knew of each row: what changed
// since (a qualification's norm world, a new qualification, the filter
// page's run) is seen by the next switch all the same.
TEST_F(WelderPageTest, ANormSwitchSeesWhatChangedSinceTheLastOne) {
  CopyFixture();
  MakePage();
  ASSERT_NE(Tree(), nullptr);
  const auto tab = [&](const char* ATag) {
    FPage->CaptBar->SetFocusedItem(FPage->CaptBar->ItembyTag(QString::fromLatin1(ATag)));
    Tree()->Tree->FullExpand();
    return Shown();
  };
  const auto quali = [&](const char* ANumber) -> TBaseData* {
    for (TBaseItem* w : *Reg()->GetWelders())
      for (TBaseItem* q : *static_cast<TWelder*>(w)->GetQualis())
        if (Text(q, "BelegNumber") == QLatin1String(ANumber)) return q;
    return nullptr;
  };
  tab("A");
  tab("E");
  ASSERT_NE(quali("E-1"), nullptr);
  Set(quali("E-1"), "EA", QStringLiteral("A"));
  EXPECT_TRUE(tab("A").contains("E-1"));
  EXPECT_FALSE(tab("E").contains("E-1"));

  TWeldQuali* added = AddQuali(WelderNamed("Claus"), QStringLiteral("ISO 9606-1"), QStringLiteral("E"), QStringLiteral("W"));
  Set(added, "BelegNumber", QStringLiteral("C-9"));
  tab("W");
  EXPECT_TRUE(tab("E").contains("C-9"));

  // the filter page sets "Visible" quietly, then tells the welder list
  WelderNamed("Dorn")->ValueD(QStringLiteral("Visible"))->SetSilent(QStringLiteral("0"));
  Reg()->GetWelders()->NotifyTaskObservers(QStringLiteral("&ObsFilterChanged"), Reg()->GetWelders(), true);
  EXPECT_FALSE(Shown().contains("Dorn"));
  EXPECT_FALSE(tab("X").contains("Dorn"));
  EXPECT_EQ(Text(Reg(), "VisibleWelderCount"), "5");
}

// The tab a qualification shows under: its stored welder type "X" first,
// then its stored norm letter, else what the qualification works out from
// its norm (a type or letter it does not store).
TEST_F(WelderPageTest, AQualificationShowsUnderTheTabOfItsStoredTypeOrLetterElseOfItsNorm) {
  CopyFixture();
  MakePage();
  ASSERT_NE(Tree(), nullptr);
  const struct {
    const char* number;
    const char* norm;
    const char* ea;
    const char* type;
    const char* tab;
  } cases[] = {
      {"N-1", "ISO 9606-1", "E", "X", "X"},      // an "other" type wins over the letter
      {"N-2", "Other cert", "E", "", "X"},       // no type stored: "other" from the norm
      {"N-3", "ASME Sect. IX", "", "W", "A"},    // no letter stored: from the norm
      {"N-4", "AWSD1120", "", "", "W"},          // neither
      {"N-5", "ISO 14732", "A", "O", "A"},       // the letter
      {"N-6", "ISO 14732", "", "", "E"},         // an operator's ISO norm
  };
  for (const auto& c : cases) {
    TWeldQuali* q = AddQuali(WelderNamed("Claus"), QString::fromLatin1(c.norm), QString::fromLatin1(c.ea),
                             QString::fromLatin1(c.type));
    ASSERT_NE(q, nullptr);
    Set(q, "BelegNumber", QString::fromLatin1(c.number));
  }
  // the page shows the "E" tab: each tab is switched to
  for (const char* tab : {"A", "W", "X", "E", "A"}) {
    SCOPED_TRACE(tab);
    FPage->CaptBar->SetFocusedItem(FPage->CaptBar->ItembyTag(QString::fromLatin1(tab)));
    Tree()->Tree->FullExpand();
    const QStringList shown = Shown();
    for (const auto& c : cases) {
      SCOPED_TRACE(c.number);
      EXPECT_EQ(shown.contains(QString::fromLatin1(c.number)), qstrcmp(c.tab, tab) == 0);
    }
  }
}

// An empty register shows the welder list's own columns, empty, the same
// headings a register with welders shows, never a lone "Parameter" column.
TEST_F(WelderPageTest, AnEmptyRegisterShowsTheWelderColumnsAndTheCountZero) {
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  const auto headings = [this] {
    QStringList texts;
    for (int c = 0; c < Tree()->Tree->Header()->Count(); ++c)
      if (TmyVTreeColumn* col = Tree()->Tree->Header()->Column(c); col->Visible()) texts << col->Text();
    return texts;
  };
  CopyFixture(false);
  MakePage();
  ASSERT_NE(Tree(), nullptr);
  EXPECT_EQ(Tree()->Tree->RootNodeCount(), 0);
  const QStringList shown = headings();
  EXPECT_GT(shown.size(), 3) << shown.join(QStringLiteral(" | ")).toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("Parameter"))) << shown.join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(Text(Reg(), "VisibleWelderCount"), "0");
  EXPECT_EQ(FPage->MorvLabelS1->text(), "0");
  EXPECT_TRUE(FPage->CanCloseForm());
  EXPECT_TRUE(FBoxes->Boxes.isEmpty());
  // the same headings as over a register with welders
  CopyFixture();
  Restart();
  ASSERT_NE(Tree(), nullptr);
  ASSERT_GT(Tree()->Tree->RootNodeCount(), 0);
  EXPECT_EQ(headings(), shown);
}

TEST_F(WelderPageTest, TheWelderSortComesBackAfterAQualificationsColumnsAndSortDataAnswersIt) {
  CopyFixture();
  MakePage();
  TffWelderQualiTree* tree = Tree();
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->Columns().ColumnVieState(), TCols::cvWelder);
  EXPECT_EQ(Shown().mid(0, 3), QStringList({"Adler", "A-1", "Berger"}));
  QStringList sort;
  EXPECT_TRUE(tree->ExecuteTask2(QStringLiteral("SortData"), sort));
  EXPECT_EQ(sort, QStringList({"FullName", "vaSortAscending"}));

  // a click on the name header sorts descending, another row keeps it
  QHeaderView* header = tree->Tree->Header();
  const QPoint at(header->sectionViewportPosition(1) + 10, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QApplication::processEvents();
  EXPECT_EQ(Shown().first(), "Fuchs");
  ClickRow(WelderNamed("Dorn"));
  EXPECT_EQ(Shown().first(), "Fuchs");
  // a qualification shows its own columns without sort; its welder the sort again
  TWeldQuali* quali = WelderNamed("Adler")->GetQualis()->Count() ? dynamic_cast<TWeldQuali*>(
                                                                        WelderNamed("Adler")->GetQualis()->Items(0))
                                                                  : nullptr;
  ASSERT_NE(quali, nullptr);
  ClickRow(quali);
  EXPECT_EQ(tree->Columns().ColumnVieState(), TCols::cvISOWelder);
  EXPECT_EQ(tree->Tree->Header()->SortColumn(), NoColumn);
  EXPECT_TRUE(tree->ExecuteTask2(QStringLiteral("SortData"), sort));
  EXPECT_EQ(sort, QStringList({"", ""}));
  EXPECT_EQ(tree->GetColumnText(quali, 1), "ISO 9606-1");
  ClickRow(WelderNamed("Adler"));
  EXPECT_EQ(tree->Columns().ColumnVieState(), TCols::cvWelder);
  EXPECT_EQ(tree->Tree->Header()->SortColumn(), 1);
  EXPECT_EQ(tree->Tree->Header()->SortDirection(), sdDescending);
  EXPECT_TRUE(tree->Tree->Header()->Options().Contains(hoShowSortGlyphs));
  EXPECT_EQ(Shown().first(), "Fuchs");
  EXPECT_TRUE(tree->ExecuteTask2(QStringLiteral("SortData"), sort));
  EXPECT_EQ(sort, QStringList({"FullName", "vaSortDescending"}));
  // a welder added goes to its place in the sort
  Reg()->SetFocusedData(WelderNamed("Adler"));
  ASSERT_TRUE(Run("acWelderAdd"));
  TWelder* added = dynamic_cast<TWelder*>(Reg()->FocusedData());
  ASSERT_NE(added, nullptr);
  Set(added, "Name", QStringLiteral("Zander"));
  tree->Tree->SortTheTree(false);
  EXPECT_EQ(Shown().first(), "Zander");
  EXPECT_EQ(Text(Reg(), "VisibleWelderCount"), "7");
}

// The welder sort (column and direction, descending too) is kept in the
// settings and comes back at the next start; every row is then in the
// tree's view, the last one too, and a click on the header still turns it.
TEST_F(WelderPageTest, TheWelderSortComesBackAfterARestartDescendingToo) {
  CopyFixture();
  MakePage();
  ASSERT_NE(Tree(), nullptr);
  // the header of the tree shown now (a restart makes a new one)
  const auto clickHeader = [&](int AColumn) {
    QHeaderView* header = Tree()->Tree->Header();
    const QPoint at(header->sectionViewportPosition(AColumn) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
  };
  clickHeader(1);
  ASSERT_EQ(Tree()->Tree->Header()->SortDirection(), sdDescending);
  // a qualification's columns shown at the close: the welder sort is kept all the same
  ClickRow(WelderNamed("Adler")->GetQualis()->Items(0));
  ASSERT_EQ(Tree()->Tree->Header()->SortColumn(), NoColumn);
  FEnv->EventFIFO()->SendEvent(EV_MAIN_WINDOW_CLOSING);
  TXSettingsBase* sort = XSetter->N({QStringLiteral("WelderWin"), QStringLiteral("Table"), QStringLiteral("WelderSort")});
  EXPECT_EQ(sort->V(QStringLiteral("SortColumn"))->S(), "FullName");
  EXPECT_EQ(sort->V(QStringLiteral("SortDirection"))->S(), "Descending");

  ASSERT_TRUE(ReopenPage());
  EXPECT_EQ(Tree()->Tree->Header()->SortColumn(), 1);
  EXPECT_EQ(Tree()->Tree->Header()->SortDirection(), sdDescending);
  // the list opens at the first row of its order
  EXPECT_EQ(Tree()->RowObject(Tree()->Tree->FocusedNode()), WelderNamed("Fuchs"));
  EXPECT_TRUE(Tree()->Tree->Header()->Options().Contains(hoShowSortGlyphs));
  EXPECT_EQ(Shown(), QStringList({"Fuchs", "F-1", "F-2", "Ernst", "E-1", "Dorn", "Claus", "Berger", "B-1", "Adler", "A-1"}));
  QStringList answer;
  Tree()->ExecuteTask2(QStringLiteral("SortData"), answer);
  EXPECT_EQ(answer, QStringList({"FullName", "vaSortDescending"}));
  // each row is in the view where the order puts it
  int lastTop = -1;
  for (const char* name : {"Fuchs", "Ernst", "Dorn", "Claus", "Berger", "Adler"}) {
    SCOPED_TRACE(name);
    PVirtualNode n = Tree()->NodeOfData(WelderNamed(QString::fromLatin1(name)));
    ASSERT_NE(n, nullptr);
    const QRect r = Tree()->Tree->GetDisplayRect(n, 1);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_GT(r.top(), lastTop);
    lastTop = r.top();
  }
  ClickRow(WelderNamed("Adler"));
  EXPECT_EQ(Tree()->RowObject(Tree()->Tree->FocusedNode()), WelderNamed("Adler"));
  clickHeader(1);
  EXPECT_EQ(Shown().first(), "Adler");
  FEnv->EventFIFO()->SendEvent(EV_MAIN_WINDOW_CLOSING);

  // ascending again after the next start; a column the set does not have keeps the start
  ASSERT_TRUE(ReopenPage());
  EXPECT_EQ(Shown().first(), "Adler");
  sort = XSetter->N({QStringLiteral("WelderWin"), QStringLiteral("Table"), QStringLiteral("WelderSort")});
  sort->V(QStringLiteral("SortColumn"))->SetS(QStringLiteral("NoSuchColumn"));
  sort->V(QStringLiteral("SortDirection"))->SetS(QStringLiteral("Descending"));
  ASSERT_TRUE(ReopenPage());
  EXPECT_EQ(Tree()->Tree->Header()->SortColumn(), 1);
  EXPECT_EQ(Tree()->Tree->Header()->SortDirection(), sdAscending);
  EXPECT_EQ(Shown().first(), "Adler");
}

// Sorting a register whose sort texts are not known yet: each compare may
// add a text to the tree's table of them, which grows while the sort runs;
// the order is by name all the same (and nothing reads a text that moved).
TEST_F(WelderPageTest, ALongListSortsByNameWhileItsSortTextsAreLearnt) {
  CopyFixture();
  MakePage();
  ASSERT_NE(Tree(), nullptr);
  TWelderList* welders = Reg()->GetWelders();
  TMatrixItem* ma = welders->MaItem();
  for (int i = 0; i < 60; ++i) {
    TBaseData* w = TListServices::CreateNode(ma ? ma->GetDataName() : QString(), ma);
    ASSERT_NE(w, nullptr);
    Set(w, "Name", QStringLiteral("N%1").arg((i * 37) % 60, 2, 10, QLatin1Char('0')));
    welders->Add(w);
  }
  QHeaderView* header = Tree()->Tree->Header();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
  QApplication::processEvents();
  ASSERT_EQ(Tree()->Tree->Header()->SortDirection(), sdDescending);
  QStringList names;
  for (PVirtualNode n = Tree()->Tree->GetFirst(); n; n = Tree()->Tree->GetNextSibling(n))
    names << Tree()->GetColumnText(Tree()->RowObject(n), 1).toCaseFolded();
  ASSERT_EQ(names.size(), 66);
  QStringList sorted = names;
  std::sort(sorted.begin(), sorted.end(), [](const QString& A, const QString& B) { return QString::compare(A, B) > 0; });
  EXPECT_EQ(names, sorted);
}

TEST_F(WelderPageTest, WidthsOfEachColumnSetComeBackAfterARestart) {
  // English captions: each fits the column's own width
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  CopyFixture();
  MakePage();
  ASSERT_NE(Tree(), nullptr);
  TWeldQuali* quali = dynamic_cast<TWeldQuali*>(WelderNamed("Adler")->GetQualis()->Items(0));
  Tree()->Tree->Header()->resizeSection(2, 150);  // "State" of the welder set
  EXPECT_EQ(ColumnWidth96(Tree(), "State"), 150);
  ClickRow(quali);
  Tree()->Tree->Header()->resizeSection(2, 140);  // "SixMonth" of the ISO welder set
  EXPECT_EQ(ColumnWidth96(Tree(), "SixMonth"), 140);
  FEnv->EventFIFO()->SendEvent(EV_MAIN_WINDOW_CLOSING);
  EXPECT_EQ(SettingsWidth(TffWelderQualiTree::cbWelder, "State"), "150");
  EXPECT_EQ(SettingsWidth(TffWelderQualiTree::cbQualification, "SixMonth"), "140");
  ASSERT_TRUE(FSettings->WriteSettings());

  // a width that is no positive number keeps the column's own
  TXSettingsBase* node = TffWelderQualiTree::ColumnSettings(TffWelderQualiTree::cbQualification);
  for (int i = 0; TXSettingsBase* c = node->byNameWithNull(QStringLiteral("Column"), i); ++i) {
    if (c->V(QStringLiteral("Name"))->S() == u"ValidUntil") c->V(QStringLiteral("Width"))->SetS(QStringLiteral("-3"));
    if (c->V(QStringLiteral("Name"))->S() == u"Examinar") c->V(QStringLiteral("Width"))->SetS(QStringLiteral("wide"));
  }
  ASSERT_TRUE(ReopenPage());
  EXPECT_EQ(ColumnWidth96(Tree(), "State"), 150);
  ClickRow(dynamic_cast<TWeldQuali*>(WelderNamed("Adler")->GetQualis()->Items(0)));
  EXPECT_EQ(ColumnWidth96(Tree(), "SixMonth"), 140);
  EXPECT_EQ(ColumnWidth96(Tree(), "ValidUntil"), 80);
  EXPECT_EQ(ColumnWidth96(Tree(), "Examinar"), 100);
}

// A column is at least as wide as the longest word of its caption when a
// set is shown (captions wrap between words: "Schweißernummer" can't), also
// over a narrower width stored before; a wider stored width stays.
TEST_F(WelderPageTest, CaptionsFitTheirColumnsAlsoOverANarrowerStoredWidth) {
  LoadLanguageData(QStringLiteral("de"), QStringLiteral("none"));
  CopyFixture();
  MakePage();
  ASSERT_NE(Tree(), nullptr);
  const auto check = [&](const char* AWhere) {
    SCOPED_TRACE(AWhere);
    const QFontMetrics fm(Tree()->Tree->Header()->font());
    int fitted = 0;
    for (int i = 0; i < Tree()->Tree->Header()->Count(); ++i) {
      TmyVTreeColumn* c = Tree()->Tree->Header()->Column(i);
      const auto* d = c ? dynamic_cast<const TMyVTreeDataDescr*>(c->FObj) : nullptr;
      if (!d || c->Text().isEmpty()) continue;
      int widest = 0;
      for (const QString& word : c->Text().split(u' ', Qt::SkipEmptyParts)) widest = std::max(widest, fm.horizontalAdvance(word));
      EXPECT_LE(widest, c->Width()) << c->Text().toStdString();
      EXPECT_EQ(d->GetColWidth(), c->Width()) << c->Text().toStdString();
      ++fitted;
    }
    EXPECT_GT(fitted, 3);
  };
  check("welder columns");
  ClickRow(dynamic_cast<TWeldQuali*>(WelderNamed("Adler")->GetQualis()->Items(0)));
  check("ISO welder columns");

  // narrowed by hand and widened by hand, then a restart
  Tree()->Tree->Header()->resizeSection(2, 44);
  Tree()->Tree->Header()->resizeSection(3, 300);
  const auto* wide = dynamic_cast<TMyVTreeDataDescr*>(Tree()->Tree->Header()->Column(3)->FObj);
  ASSERT_NE(wide, nullptr);
  const QString wideName = wide->SettingsName;
  FEnv->EventFIFO()->SendEvent(EV_MAIN_WINDOW_CLOSING);
  ASSERT_TRUE(ReopenPage());
  ClickRow(dynamic_cast<TWeldQuali*>(WelderNamed("Adler")->GetQualis()->Items(0)));
  check("ISO welder columns after a restart");
  EXPECT_EQ(ColumnWidth96(Tree(), wideName), 300);
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

TEST_F(WelderPageTest, HintsNameTheAlarmLevelsOfAWelder) {
  CopyFixture();
  MakePage();
  TffWelderQualiTree* tree = Tree();
  ASSERT_NE(tree, nullptr);
  struct Case {
    const char* welder;
    int six, valid;
    int lines;
  };
  const Case cases[] = {{"Adler", 1, 1, 0}, {"Berger", 3, 1, 1}, {"Fuchs", 2, 1, 1}, {"Ernst", 4, 4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.welder);
    TWelder* w = WelderNamed(QString::fromLatin1(c.welder));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->AlertSixM(), c.six);
    EXPECT_EQ(w->AlertValid(), c.valid);
    const QString hint = tree->GetHintText(tree->NodeOfData(w), 0);
    EXPECT_EQ(hint.isEmpty() ? 0 : int(hint.count(u'\n')) + 1, c.lines) << hint.toStdString();
  }
  // the language table's text, the system's own while none is loaded
  const QString alert = Lingua().Text(QStringLiteral("WQ"), QStringLiteral("wqHintSixMonthAlert"));
  EXPECT_EQ(tree->GetHintText(tree->NodeOfData(WelderNamed("Berger")), 0),
            alert.isEmpty() ? QStringLiteral("Alert-State Verlängerung 6 Monate: Alert") : alert);
}

// "State" is stored as 1/0; the coordinator reads the words of its list.
TEST_F(WelderPageTest, TheActiveColumnReadsAsWordsNotAsCodes) {
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  CopyFixture();
  MakePage();
  TffWelderQualiTree* tree = Tree();
  ASSERT_NE(tree, nullptr);
  const auto stateText = [tree](const TBaseData* ARow) {
    for (int c = 0; c < tree->Tree->Header()->Count(); ++c) {
      const auto* d = dynamic_cast<const TMyVTreeDataDescr*>(tree->Tree->Header()->Column(c)->FObj);
      if (d && d->DataName == u"State") return tree->GetColumnText(ARow, c);
    }
    return QStringLiteral("<no column>");
  };
  const std::pair<const char*, const char*> cases[] = {{"Fuchs", "Active"}, {"Claus", "Inactive"}};
  for (const auto& [welder, shown] : cases) {
    SCOPED_TRACE(welder);
    ClickRow(WelderNamed(QString::fromLatin1(welder)));
    EXPECT_EQ(stateText(WelderNamed(QString::fromLatin1(welder))), QString::fromLatin1(shown));
  }
}

// Values picked from a list of the program's own keys are shown as the
// list's texts in the qualification columns, not as the stored keys.
TEST_F(WelderPageTest, AKeyPickedFromAListReadsAsItsText) {
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  CopyFixture();
  MakePage();
  TBaseData* quali = QualiOnTab("A", "Adler", "A-2");
  ASSERT_NE(quali, nullptr);
  std::function<void(TBaseData*)> setCoupon = [&](TBaseData* AData) {
    for (TBaseData* child : AData->ChildDatas()) {
      if (TValueData* v = child->AsValue(); v && v->GetXMLName() == u"wqsJointtype3")
        v->SetValue(QStringLiteral("vaPlateGroove"));
      setCoupon(child);
    }
  };
  setCoupon(quali);
  ClickRow(quali);
  EXPECT_EQ(ColumnText(quali, u"wqsJointtype3"), QStringLiteral("Plate - groove"));
}

TEST_F(WelderPageTest, ThePropertyTabsFollowTheSelection) {
  RegisterPropsStandIns();
  CopyFixture();
  MakePage();
  ASSERT_NE(Tree(), nullptr);
  QTabWidget* tabs = FPage->PageControl1;
  EXPECT_TRUE(FPage->pnlProps->isVisibleTo(FPage.get()));
  EXPECT_TRUE(FPage->pnlRemark->isVisibleTo(FPage.get()));
  ClickRow(WelderNamed("Dorn"));
  EXPECT_FALSE(tabs->isTabVisible(tabs->indexOf(FPage->tabPropsQuali)));
  EXPECT_EQ(tabs->currentWidget(), FPage->tabPropsWelder);
  ClickRow(WelderNamed("Adler")->GetQualis()->Items(0));
  EXPECT_TRUE(tabs->isTabVisible(tabs->indexOf(FPage->tabPropsQuali)));
  EXPECT_EQ(tabs->currentWidget(), FPage->tabPropsQuali);
  // the filter chosen by hand stays chosen
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier,
                    tabs->tabBar()->tabRect(tabs->indexOf(FPage->tabPropsFilter)).center());
  EXPECT_EQ(FPage->LastActivePage(), TffWeldersMain::apFilter);
  ClickRow(WelderNamed("Berger"));
  EXPECT_EQ(tabs->currentWidget(), FPage->tabPropsFilter);
  ASSERT_EQ(Reg()->GetSelDatas()->Count(), 1);
  EXPECT_EQ(Reg()->GetSelDatas()->Items(0), WelderNamed("Berger"));
  EXPECT_EQ(Reg()->ActiveWelder(), WelderNamed("Berger"));
}

TEST_F(WelderPageTest, FormsNobodyRegisteredLeaveTheirTabsHidden) {
  CopyFixture();
  MakePage();
  EXPECT_FALSE(FPage->pnlProps->isVisibleTo(FPage.get()));
  EXPECT_FALSE(FPage->pnlRemark->isVisibleTo(FPage.get()));
  ClickRow(WelderNamed("Adler")->GetQualis()->Items(0));
  EXPECT_FALSE(FPage->PageControl1->isTabVisible(FPage->PageControl1->indexOf(FPage->tabPropsQuali)));
}

TEST_F(WelderPageTest, ADoubleClickEditsTheQualificationAndListDataFollowsTheDisplay) {
  RegisterStandIns();
  CopyFixture();
  MakePage();
  TffWelderQualiTree* tree = Tree();
  ASSERT_NE(tree, nullptr);
  TBaseData* quali = WelderNamed("Ernst")->GetQualis()->Items(0);
  ClickRow(quali);
  const QRect r = tree->Tree->GetDisplayRect(tree->NodeOfData(quali), 1);
  QTest::mouseDClick(tree->Tree->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  QApplication::processEvents();
  EXPECT_EQ(Record().EditorShown, 1);
  EXPECT_EQ(Record().EditorWelder, WelderNamed("Ernst"));

  tree->Tree->FullCollapse();
  tree->Tree->SetExpanded(tree->NodeOfData(WelderNamed("Fuchs")), true);
  // every visible row, collapsed or not, in display order
  EXPECT_EQ(Shown(), QStringList({"Adler", "A-1", "Berger", "B-1", "Claus", "Dorn", "Ernst", "E-1", "Fuchs", "F-1",
                                  "F-2"}));
  QStringList kind{QStringLiteral("dskRange")};
  EXPECT_TRUE(tree->ExecuteTask2(QStringLiteral("QualiShowKind"), kind));
  EXPECT_EQ(tree->QualiDataShowKind(), TQualiDataShowKind::dskRange);
  // the combo box writes the register value the tree follows
  for (int index : {1, 0, 1, 0}) {
    FPage->cbQualiData->setCurrentIndex(index);
    FPage->cbQualiDataChange();
    EXPECT_EQ(Text(Reg(), "QualiDataShowKind"), index ? "dskRange" : "dskTest");
    EXPECT_EQ(tree->QualiDataShowKind(), index ? TQualiDataShowKind::dskRange : TQualiDataShowKind::dskTest);
  }
  EXPECT_FALSE(Reg()->GetModified());
}

// Save is grey right after the load and right after a save (nothing to
// save); the next edit enables it again (the welder's names typed into the property
// form after a save left it grey until another command ran).
TEST_F(WelderPageTest, SaveIsEnabledAgainByTheFirstEditAfterASave) {
  CopyFixture();
  MakePage();
  QCoreApplication::processEvents();
  // a register just loaded has nothing to save
  EXPECT_FALSE(FPage->btnSave->isEnabled());
  const struct {
    const char* welder;
    const char* value;
    const char* text;
  } edits[] = {{"Adler", "Depart", "Pipe shop"}, {"Berger", "SurName", "Zoe"}, {"Adler", "Name", "Adler-Zander"}};
  for (const auto& e : edits) {
    SCOPED_TRACE(e.value);
    Set(WelderNamed(e.welder), e.value, QString::fromLatin1(e.text));
    QCoreApplication::processEvents();
    ASSERT_TRUE(FPage->btnSave->isEnabled());
    const QByteArray before = FileBytes();
    QTest::mouseClick(FPage->btnSave, Qt::LeftButton, Qt::NoModifier, FPage->btnSave->rect().center());
    QCoreApplication::processEvents();
    EXPECT_NE(FileBytes(), before);
    EXPECT_FALSE(Reg()->GetModified());
    EXPECT_FALSE(FPage->btnSave->isEnabled());
  }
}

TEST_F(WelderPageTest, ClosingAsksOnlyAboutChangesAndNeverLosesThem) {
  struct Case {
    const char* name;
    bool change;
    int answer;  // -1: no question expected
    bool failSave;
    bool canClose;
    bool saved;
  };
  const Case cases[] = {
      {"unmodified", false, -1, false, true, false},
      {"cancel", true, mrCancel, false, false, false},
      {"no", true, mrNo, false, true, false},
      {"yes", true, mrYes, false, true, true},
      {"yes, the save fails", true, mrYes, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CopyFixture();
    Reg()->GetWelders()->Clear();
    Reg()->FileInfo().SetFileState(TFileState::fsNone);
    MakePage();
    const QByteArray before = FileBytes();
    FBoxes->Boxes.clear();
    FMessages.Results.clear();
    if (c.change) Set(WelderNamed("Adler"), "Depart", QStringLiteral("Pipe shop"));
    if (c.answer >= 0) FBoxes->QueueBoxAnswer(c.answer);
    if (c.failSave)
      DataHooks().SafeSaveStep = [](TSafeSaveStep AStep, const QString&) { return AStep == TSafeSaveStep::ssMoveNew; };
    EXPECT_EQ(FPage->CanCloseForm(), c.canClose);
    ResetDataHooks();
    EXPECT_EQ(FBoxes->Boxes.size(), c.answer >= 0 ? 1 : 0);
    EXPECT_EQ(FileBytes() != before, c.saved);
    EXPECT_EQ(Reg()->GetModified(), c.change && !c.saved);
    EXPECT_EQ(FMessages.Results.size(), c.failSave ? 1 : 0);
    DropPage();
  }
}

TEST_F(WelderPageTest, ADamagedRegisterOpensReadOnlyAndClosesWithoutAQuestion) {
  CopyFixture();
  QFile f(SC_WELDER_FILE);
  ASSERT_TRUE(f.open(QIODevice::Append));
  f.write("<Welder><Name Value=\"broken");
  f.close();
  const QByteArray before = FileBytes();
  MakePage();
  EXPECT_TRUE(Reg()->ReadOnly());
  EXPECT_TRUE(FPage->lblReadOnly->isVisibleTo(FPage.get()));
  EXPECT_FALSE(FPage->lblReadOnly->text().isEmpty());
  FDM->AL2Update();
  EXPECT_FALSE(A("acWelderAdd")->isEnabled());
  EXPECT_FALSE(A("acWQSave")->isEnabled());
  if (TWelder* w = Reg()->GetWelders()->Count() ? dynamic_cast<TWelder*>(Reg()->GetWelders()->Items(0)) : nullptr)
    Set(w, "Depart", QStringLiteral("changed"));
  FBoxes->Boxes.clear();
  EXPECT_TRUE(FPage->CanCloseForm());
  EXPECT_TRUE(FBoxes->Boxes.isEmpty());
  EXPECT_EQ(FileBytes(), before);
}

}  // namespace

// A register read again after another program changed its file (the
// question at a save answered "load again") shows as the start shows it:
// in the order of its sort, with the filter page's criteria and the count of
// the tab, without a filter pass per welder the load added.
TEST_F(WelderPageTest, ARegisterReadAgainAfterAnotherProgramChangedItShowsAsAtTheStart) {
  CopyFixture();
  FObjects.Add(QStringLiteral("ffWelderPropsFilter"), EnvClass<TffPropsWelderFilter>(), -1);
  MakePage();
  ASSERT_NE(Tree(), nullptr);
  FPage->CaptBar->SetFocusedItem(FPage->CaptBar->ItembyTag(QStringLiteral("E")));
  Tree()->Tree->FullExpand();
  QStringList expected = Shown();
  ASSERT_EQ(expected.value(0), QStringLiteral("Adler"));
  const QString count = Text(Reg(), "VisibleWelderCount");
  // another program renames Adler: the first row becomes the last
  QByteArray text = FileBytes();
  text.replace("Name Value=\"Adler\"", "Name Value=\"Zander\"");
  ASSERT_TRUE(WriteFileAtomic(SC_WELDER_FILE, text));
  const qsizetype adler = expected.indexOf(QStringLiteral("Adler"));
  QStringList adlerRows;
  for (qsizetype i = adler; i < expected.size() && (i == adler || expected[i].contains(u'-')); ++i)
    adlerRows << expected[i];
  for (const QString& r : adlerRows) expected.removeOne(r);
  adlerRows[0] = QStringLiteral("Zander");
  expected += adlerRows;
  Set(WelderNamed("Berger"), "Depart", QStringLiteral("Pipe shop"));
  const int passes = Tree()->FullFilterPasses();
  DataHooks().AskFileChanged = [](const QString&) { return TFileChangedAnswer::fcReload; };
  QTest::mouseClick(FPage->btnSave, Qt::LeftButton, Qt::NoModifier, FPage->btnSave->rect().center());
  ResetDataHooks();
  QCoreApplication::processEvents();
  ASSERT_NE(WelderNamed("Zander"), nullptr);
  // the edit made here was given up
  EXPECT_NE(Text(WelderNamed("Berger"), "Depart"), "Pipe shop");
  Tree()->Tree->FullExpand();
  EXPECT_EQ(Shown(), expected);
  EXPECT_EQ(Text(Reg(), "VisibleWelderCount"), count);
  EXPECT_EQ(Tree()->RowObject(Tree()->Tree->FocusedNode()), WelderNamed("Berger"));
  EXPECT_LE(Tree()->FullFilterPasses() - passes, 2);
  EXPECT_FALSE(Reg()->GetModified());
}

// An operator's answers from a with/without list ("1", "0") read as the
// list's words in the columns, as the editor and the certificate show them;
// a text typed beside a list stays as typed.
TEST_F(WelderPageTest, AnOperatorsAnswersFromAListReadAsWords) {
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  CopyFixture();
  MakePage();
  TBaseData* quali = QualiOnTab("E", "Berger", "B-1");
  ASSERT_NE(quali, nullptr);
  const QString scope = QStringLiteral("WeldQualiProcess/Idx-0/WeldQualiScope/Typ-T/");
  const struct {
    const char* name;
    const char* stored;
    const char* shown;
  } cases[] = {{"wqsArcControl", "1", "with"}, {"wqsSeamTrack", "0", "without"}, {"wqsWeldEquip", "1", "1"}};
  for (const auto& c : cases) {
    TValueData* v = TMorvDataUtils::GetValue(quali, scope + QLatin1String(c.name));
    ASSERT_NE(v, nullptr) << c.name;
    v->SetValue(QLatin1String(c.stored));
  }
  ClickRow(quali);
  for (const auto& c : cases)
    EXPECT_EQ(ColumnText(quali, QString(u'/' + QLatin1String(c.name))), QLatin1String(c.shown)) << c.name;
}

// A test of two processes shows both in the process column and in the
// qualification's name, not the first process alone.
TEST_F(WelderPageTest, ATestOfTwoProcessesShowsBothInTheList) {
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  CopyFixture();
  MakePage();
  TBaseData* quali = QualiOnTab("E", "Adler", "A-1");
  ASSERT_NE(quali, nullptr);
  TMorvDataUtils::GetValue(quali, QStringLiteral("WeldQualiScope/Typ-T/wqsProcess"))->SetValue(QStringLiteral("141, 135"));
  TMorvDataUtils::GetValue(quali, QStringLiteral("WeldQualiProcess/Idx-0/WeldQualiScope/Typ-T/wqsProcess"))
      ->SetValue(QStringLiteral("141"));
  ClickRow(quali);
  EXPECT_EQ(ColumnText(quali, u"/wqsProcess"), QStringLiteral("141, 135"));
  EXPECT_TRUE(TMorvTexte::TreeText(quali).contains(QStringLiteral(" 141/135 "))) << TMorvTexte::TreeText(quali).toStdString();
}
