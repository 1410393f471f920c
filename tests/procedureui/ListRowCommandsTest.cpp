// The WPS and WPQR lists as the program builds them, each over a data
// folder of three records: whatever the user did in the list before (a
// search typed and cleared, a norm or state filter switched off and on, a
// sort by a header click), "Open" and "Delete" act on the row shown
// highlighted, and the question before the deletion names that record, in
// the user's language, with No as its default.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "SmokePathSupport.h"
#include "controls/ToggleSwitch.h"
#include "controls/tree/VTreeHeader.h"
#include "WPQRPageSupport.h"
#include "data/catalogue/Matrix.h"
#include "data/io/IndexFiles.h"
#include "framework/ActionPool.h"
#include "lang/filters/DataFilter.h"
#include "procedures/WPSData.h"
#include "procedureui/wpqr/WPQRCommands.h"
#include "procedureui/wpqr/WPQRListe.h"
#include "procedureui/wpqr/WPQRPropWindows.h"
#include "procedureui/wpqr/WPQROne.h"
#include "procedureui/wps/WPSCommands.h"
#include "procedureui/wps/page/PlanTable.h"
#include "procedureui/wps/page/WPSTableTree.h"
#include "views/filter/TreeFilter2.h"

using namespace morv;

namespace {

// One list page as the user meets it: its tree, search field, filter switch,
// command buttons and the folder of its files. Rows go by their number.
class TListPage {
 public:
  virtual ~TListPage() = default;
  virtual TffWPSTableTree* Rows() const = 0;
  virtual QLineEdit* SearchField() const = 0;
  // A switch of the page that hides the first and third record.
  virtual QWidget* Switch() const = 0;
  virtual QToolButton* OpenButton() const = 0;
  virtual QToolButton* DeleteButton() const = 0;
  virtual QString Folder() const = 0;
  virtual QString Number(const TBaseData* ARow) const = 0;
  // The number of the record open in front; empty on the list.
  virtual QString Opened() const = 0;
  virtual void UpdateCommands() = 0;
  virtual TScriptedDialogService& Dialogs() = 0;
};

// The WPS page over W-100 B, W-200 A (ASME) and W-300 A; the switch is the
// norm box EN/ISO.
class TWPSListPage : public TListPage {
 public:
  explicit TWPSListPage(const QString& ALanguage) {
    App = std::make_unique<smokepath::TSmokeApp>(ALanguage);
    for (const auto& [no, rev, type] : {std::tuple{"W-100", "B", "E"}, {"W-200", "A", "A"}, {"W-300", "A", "E"}})
      Write(QString::fromLatin1(no), QString::fromLatin1(rev), QString::fromLatin1(type));
    App->Env->Services.SetInterface(ServiceID<IActionPool>(), &Commands);
    App->DM->RegisterActions();
    registerTreeFilter();
    App->Objects.Add(QStringLiteral("ffWPSTableTree"), EnvClass<TffWPSTableTree>(), -1);
    App->Objects.Add(QStringLiteral("ffWPSTable"), EnvClass<TffPlanTable>(), -1);
    const TqorEnvObjectItem* strip = EnvObjects().Find(QStringLiteral("ffPropsFilterMulti_WPS"));
    if (strip) App->Objects.Add(QStringLiteral("ffPropsFilterMulti_WPS"), strip->ObjClass, strip->InitFunc, -1);
    App->Env->CreateObj<TffWPSTableTree>(QStringLiteral("ffWPSTableTree"));
    List = App->Env->CreateObj<TffPlanTable>(QStringLiteral("ffWPSTable"));
    App->Page->RestoreListPage();
    App->Page->resize(1400, 800);
    App->Page->show();
    wpqrpage::WaitUntil([this] { return Rows()->Tree->TotalCount() == 3 && !List->Loader()->isScanning(); });
    Search = List->findChild<TffTreeFilter2*>();
  }
  ~TWPSListPage() override {
    WPSFileFilter().ClearFilters();
    App.reset();
  }
  static void Write(const QString& ANo, const QString& ARev, const QString& AType) {
    std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
    auto* wps = dynamic_cast<TWPSData*>(node.get());
    ASSERT_NE(wps, nullptr);
    wps->EA()->SetValue(AType);
    wps->ValueD(QStringLiteral("DataA/WPS"))->SetValue(ANo);
    wps->ValueD(QStringLiteral("DataA/REV"))->SetValue(ARev);
    wps->ValueD(QStringLiteral("DataA/WPS_Active"))->SetValue(QStringLiteral("1"));
    wps->SaveToXML(SC_PLAN_DIR + ANo + u'_' + ARev + QStringLiteral(".xml"));
  }
  TffWPSTableTree* Rows() const override { return List->TreeForm(); }
  QLineEdit* SearchField() const override { return Search ? Search->eFilter : nullptr; }
  QWidget* Switch() const override { return List->cbEN; }
  QToolButton* OpenButton() const override { return List->btnWPSOpen; }
  QToolButton* DeleteButton() const override { return List->btnWPSDelete; }
  QString Folder() const override { return SC_PLAN_DIR; }
  QString Number(const TBaseData* ARow) const override {
    return ARow ? ARow->ValueD(QStringLiteral("WPS_No"))->GetS() : QString();
  }
  QString Opened() const override {
    auto* sheet = qobject_cast<TWPSSheet*>(App->Page->PC->currentWidget());
    return sheet && sheet->WPS ? sheet->WPS->ValueD(QStringLiteral("DataA/WPS"))->GetS() : QString();
  }
  void UpdateCommands() override { App->DM->UpdateActions(); }
  TScriptedDialogService& Dialogs() override { return *App->Dialogs; }

  std::unique_ptr<smokepath::TSmokeApp> App;
  TqorActionPool Commands;
  TffPlanTable* List = nullptr;
  TffTreeFilter2* Search = nullptr;
};

// The WPQR page over Q-100 and Q-300 (completed) and Q-200 (in progress);
// the switch shows the completed WPQR. A row the filter hides loses the
// list's focus here, and nothing stays highlighted.
class TWPQRListPage : public TListPage {
 public:
  TWPQRListPage() {
    // the catalogues as the WPQR tests load them
    wpstest::SetUpWPSSuite();
    App = std::make_unique<wpqrpage::TWPQRApp>();
    wpqrpage::TWPQRApp::WriteWPQR(QStringLiteral("Q-100"), QStringLiteral("E"), QStringLiteral("vaCompleted"));
    wpqrpage::TWPQRApp::WriteWPQR(QStringLiteral("Q-200"), QStringLiteral("E"), QStringLiteral("vaInprogress"));
    wpqrpage::TWPQRApp::WriteWPQR(QStringLiteral("Q-300"), QStringLiteral("E"), QStringLiteral("vaCompleted"));
    App->ShowPage();
  }
  ~TWPQRListPage() override {
    App.reset();
    TMatrixLoader::ClearAllMatrices();
  }
  TffWPSTableTree* Rows() const override { return App->Page->ListPage()->Tree(); }
  QLineEdit* SearchField() const override { return App->Page->ListPage()->eSearch; }
  QWidget* Switch() const override { return App->Page->ListPage()->FilterPanel()->swWPQRComplete; }
  QToolButton* OpenButton() const override { return App->Page->ListPage()->btnWPQROpen; }
  QToolButton* DeleteButton() const override { return App->Page->ListPage()->btnWPQRDelete; }
  QString Folder() const override { return SC_WPQR_DIR; }
  QString Number(const TBaseData* ARow) const override { return wpqrtest::Get(ARow, QStringLiteral("QNo")); }
  QString Opened() const override {
    TffWPQROne* win = App->Page->CurrentWindow();
    return win && win->isVisible() ? wpqrtest::Get(win->GetWPQR(), QStringLiteral("DataA/QNo")) : QString();
  }
  void UpdateCommands() override { App->Idle(); }
  TScriptedDialogService& Dialogs() override { return *App->Dialogs; }

  std::unique_ptr<wpqrpage::TWPQRApp> App;
};

// The user's hands on a list page.
struct TUser {
  TListPage& P;
  PVirtualNode Node(const QString& ANo) const {
    for (PVirtualNode n = P.Rows()->Tree->GetFirst(); n; n = P.Rows()->Tree->GetNext(n))
      if (P.Number(P.Rows()->RowObject(n)) == ANo) return n;
    return nullptr;
  }
  // The number of the row painted highlighted; empty when none is.
  QString Highlighted() const {
    TmyVTree* tree = P.Rows()->Tree;
    QString shown;
    for (PVirtualNode n = tree->GetFirstVisible(); n; n = tree->GetNextVisible(n))
      if (tree->selectionModel()->isRowSelected(tree->ShownRow(n), QModelIndex())) shown += P.Number(P.Rows()->RowObject(n));
    return shown;
  }
  void ClickRow(const QString& ANo) {
    PVirtualNode n = Node(ANo);
    ASSERT_NE(n, nullptr) << ANo.toStdString();
    const QRect r = P.Rows()->Tree->GetDisplayRect(n, 2);
    ASSERT_FALSE(r.isEmpty()) << ANo.toStdString();
    QTest::mouseClick(P.Rows()->Tree->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
  }
  void TypeSearch(const QString& AText) {
    ASSERT_NE(P.SearchField(), nullptr);
    P.SearchField()->setFocus();
    QTest::keyClicks(P.SearchField(), AText);
    QApplication::processEvents();
  }
  void ClearSearch() {
    QTest::keyClick(P.SearchField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(P.SearchField(), Qt::Key_Backspace);
    QApplication::processEvents();
  }
  void ClickHeader(int AColumn) {
    QHeaderView* h = P.Rows()->Tree->header();
    const QPoint at(h->sectionViewportPosition(AColumn) + h->sectionSize(AColumn) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
  }
  void ToggleSwitch() {
    QTest::mouseClick(P.Switch(), Qt::LeftButton);
    QApplication::processEvents();
  }
  void Click(QToolButton* AButton) {
    P.UpdateCommands();
    ASSERT_TRUE(AButton->isEnabled()) << AButton->objectName().toStdString();
    QTest::mouseClick(AButton, Qt::LeftButton);
    QApplication::processEvents();
  }
};

// The lists, each made fresh for a case.
struct TListKind {
  const char* Name;
  std::function<std::unique_ptr<TListPage>()> Make;
  const char* First;   // the row clicked first
  const char* Search;  // a search that hides it
  const char* Keeps;   // a search that shows it among others
};
const TListKind kLists[] = {
    {"WPS list", [] { return std::make_unique<TWPSListPage>(QStringLiteral("en")); }, "W-100", "W-200", "W-"},
    {"WPQR list", [] { return std::make_unique<TWPQRListPage>(); }, "Q-100", "Q-200", "Q-"},
};

// What the user did after clicking the first row.
struct TListSteps {
  const char* Name;
  std::function<void(TUser&, const TListKind&)> Do;
};
const TListSteps kSteps[] = {
    {"search typed and cleared",
     [](TUser& U, const TListKind& L) {
       U.TypeSearch(QString::fromLatin1(L.Search));
       U.ClearSearch();
     }},
    {"search typed, cleared, then a sort",
     [](TUser& U, const TListKind& L) {
       U.TypeSearch(QString::fromLatin1(L.Search));
       U.ClearSearch();
       U.ClickHeader(2);
     }},
    {"search that keeps the row, a sort, the search cleared",
     [](TUser& U, const TListKind& L) {
       U.TypeSearch(QString::fromLatin1(L.Keeps));
       U.ClickHeader(2);
       U.ClickHeader(2);
       U.ClearSearch();
     }},
    {"filter switched off and on",
     [](TUser& U, const TListKind&) {
       U.ToggleSwitch();
       U.ToggleSwitch();
     }},
};

TEST(ListRowCommandsTest, DeleteRemovesTheHighlightedRecordAndNamesIt) {
  for (const TListKind& list : kLists)
    for (const TListSteps& steps : kSteps) {
      SCOPED_TRACE(std::string(list.Name) + ": " + steps.Name);
      std::unique_ptr<TListPage> page = list.Make();
      TUser user{*page};
      user.ClickRow(QString::fromLatin1(list.First));
      ASSERT_EQ(user.Highlighted(), QString::fromLatin1(list.First));
      steps.Do(user, list);
      const QString target = user.Highlighted();
      page->UpdateCommands();
      if (target.isEmpty()) {
        // no row highlighted (the WPQR list lets go of a row the filter hid): nothing to delete
        EXPECT_FALSE(page->DeleteButton()->isEnabled());
        continue;
      }
      const QStringList before = QDir(page->Folder()).entryList(QDir::Files);
      page->Dialogs().Boxes.clear();
      page->Dialogs().QueueBoxAnswer(mrYes);
      user.Click(page->DeleteButton());
      const QStringList after = QDir(page->Folder()).entryList(QDir::Files);
      QStringList gone;
      for (const QString& f : before)
        if (!after.contains(f) && !f.contains(u".index", Qt::CaseInsensitive)) gone << f;
      ASSERT_EQ(gone.size(), 1) << gone.join(u' ').toStdString();
      EXPECT_TRUE(gone.front().startsWith(target)) << gone.front().toStdString() << " deleted, "
                                                   << target.toStdString() << " highlighted";
      ASSERT_EQ(page->Dialogs().Boxes.size(), 1);
      EXPECT_TRUE(page->Dialogs().Boxes.front().Text.contains(target)) << page->Dialogs().Boxes.front().Text.toStdString();
      EXPECT_EQ(page->Dialogs().Boxes.front().DefaultButton, std::optional<TMsgDlgBtn>(mbNo));
    }
}

TEST(ListRowCommandsTest, OpenOpensTheHighlightedRecord) {
  for (const TListKind& list : kLists)
    for (const TListSteps& steps : kSteps) {
      SCOPED_TRACE(std::string(list.Name) + ": " + steps.Name);
      std::unique_ptr<TListPage> page = list.Make();
      TUser user{*page};
      user.ClickRow(QString::fromLatin1(list.First));
      steps.Do(user, list);
      const QString target = user.Highlighted();
      page->UpdateCommands();
      if (target.isEmpty()) {
        EXPECT_FALSE(page->OpenButton()->isEnabled());
        continue;
      }
      user.Click(page->OpenButton());
      EXPECT_EQ(page->Opened(), target);
    }
}

// After a deletion in a list sorted the other way round, the row below in
// the order shown is highlighted (not the next record of the folder), and
// "Open" opens it.
TEST(ListRowCommandsTest, AfterADeleteTheRowBelowOnTheScreenIsHighlighted) {
  for (const TListKind& list : kLists) {
    SCOPED_TRACE(list.Name);
    std::unique_ptr<TListPage> page = list.Make();
    TUser user{*page};
    const QString prefix = QString::fromLatin1(list.First).chopped(3);
    // sorted by number descending: 300, 200, 100
    TmyVTree* tree = page->Rows()->Tree;
    int numberColumn = -1;
    for (int c = 0; c < tree->Header()->Count() && numberColumn < 0; ++c)
      if (tree->model()->index(0, c).data().toString().startsWith(page->Number(page->Rows()->RowObject(tree->GetFirstVisible()))))
        numberColumn = c;
    ASSERT_GE(numberColumn, 0);
    for (int i = 0; i < 2 && page->Number(page->Rows()->RowObject(tree->GetFirstVisible())) != prefix + QStringLiteral("300"); ++i)
      user.ClickHeader(numberColumn);
    ASSERT_EQ(page->Number(page->Rows()->RowObject(tree->GetFirstVisible())), prefix + QStringLiteral("300"));
    user.ClickRow(prefix + QStringLiteral("200"));
    page->Dialogs().QueueBoxAnswer(mrYes);
    user.Click(page->DeleteButton());
    ASSERT_EQ(user.Node(prefix + QStringLiteral("200")), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(user.Highlighted(), prefix + QStringLiteral("100"));
    user.Click(page->OpenButton());
    EXPECT_EQ(page->Opened(), prefix + QStringLiteral("100"));
  }
}

}  // namespace

namespace {

// The questions in German and English: the WPS's number, revision and file,
// the WPQR's number and file, a pass by its name or place; Return keeps.
TEST(ListRowCommandsTest, TheQuestionsBeforeADeletionSpeakTheUsersLanguage) {
  struct Case {
    const char* language;
    const char* wps;
    const char* wpqr;
    const char* pass;
    const char* unnamedPass;
  };
  const Case cases[] = {
      {"de", "Wollen Sie den Schweißplan „W-100 B“ wirklich löschen? Seine Datei „W-100_B.xml“ wird gelöscht.",
       "Soll die WPQR „Q-7“ mit ihrer Datei „Q-7.wpqr“ wirklich gelöscht werden?", "Möchten Sie die Lage „Wurzel“ löschen?",
       "Möchten Sie die Lage „2“ löschen?"},
      {"en", "Do you really want to delete the WPS \"W-100 B\"? Its file \"W-100_B.xml\" is deleted.",
       "Do you really want to delete the WPQR \"Q-7\" and its file \"Q-7.wpqr\"?", "Do you want to delete the pass \"Wurzel\"?",
       "Do you want to delete the pass \"2\"?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    TWPSListPage page{QString::fromLatin1(c.language)};
    TUser user{page};
    user.ClickRow(QStringLiteral("W-100"));
    user.Click(page.DeleteButton());  // unanswered: the default
    ASSERT_EQ(page.Dialogs().Boxes.size(), 1);
    EXPECT_EQ(page.Dialogs().Boxes.front().Text, QString::fromUtf8(c.wps));
    EXPECT_EQ(page.Dialogs().Boxes.front().DefaultButton, std::optional<TMsgDlgBtn>(mbNo));
    EXPECT_TRUE(QFile::exists(SC_PLAN_DIR + QStringLiteral("W-100_B.xml")));

    wpqrpage::TWPQRApp::WriteWPQR(QStringLiteral("Q-7"), QStringLiteral("E"), QStringLiteral("vaCompleted"));
    std::unique_ptr<TBaseData> made = DataFactory().CreateDataMI(QStringLiteral("WPQR"), QStringLiteral("WPQR2"), false);
    auto* wpqr = dynamic_cast<TWPQR*>(made.get());
    ASSERT_NE(wpqr, nullptr);
    TIOFileResult result;
    TMorvIndexFiles::LoadWPQRList(wpqr->GerWPQRFiles(), result);
    auto* entry = dynamic_cast<TWPQRFile*>(wpqr->GerWPQRFiles()->ItemDataByValue(QStringLiteral("QNo"), QStringLiteral("Q-7")));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(wpqrcmd::DeleteQuestion(entry), QString::fromUtf8(c.wpqr));

    std::unique_ptr<TWPSData> wps = wpstest::NewWPS();
    TBaseData* named = wpstest::AddPass(wps.get(), QStringLiteral("141"));
    named->ValueD(QStringLiteral("Name"))->SetValue(QStringLiteral("Wurzel"));
    TBaseData* unnamed = wpstest::AddPass(wps.get(), QStringLiteral("141"));
    unnamed->ValueD(QStringLiteral("Name"))->SetValue(QString());
    EXPECT_EQ(wpscmd::PassDeleteQuestion(named, 0), QString::fromUtf8(c.pass));
    EXPECT_EQ(wpscmd::PassDeleteQuestion(unnamed, 1), QString::fromUtf8(c.unnamedPass));
  }
}

}  // namespace

namespace {

// A row whose file has gone: "Open" says so and opens nothing else, "Delete"
// says so before it removes the row, and no other file goes.
TEST(ListRowCommandsTest, ARowWithoutItsFileSaysSo) {
  TWPSListPage page{QStringLiteral("en")};
  TUser user{page};
  ASSERT_TRUE(QFile::remove(SC_PLAN_DIR + QStringLiteral("W-300_A.xml")));
  user.ClickRow(QStringLiteral("W-300"));
  user.Click(page.OpenButton());
  EXPECT_EQ(page.Opened(), QString());
  ASSERT_FALSE(page.Dialogs().Boxes.isEmpty());
  EXPECT_TRUE(page.Dialogs().Boxes.back().Text.contains(QStringLiteral("W-300_A.xml")))
      << page.Dialogs().Boxes.back().Text.toStdString();

  page.App->Page->PC->setCurrentWidget(page.App->Page->TabPlans);
  user.ClickRow(QStringLiteral("W-300"));
  page.Dialogs().Boxes.clear();
  page.Dialogs().QueueBoxAnswer(mrYes);
  user.Click(page.DeleteButton());
  ASSERT_EQ(page.Dialogs().Boxes.size(), 1);
  EXPECT_EQ(page.Dialogs().Boxes.front().Text,
            QStringLiteral("The file \"W-300_A.xml\" of the WPS \"W-300 A\" no longer exists. Remove the WPS from the list?"));
  EXPECT_EQ(user.Node(QStringLiteral("W-300")), nullptr);
  EXPECT_EQ(QDir(SC_PLAN_DIR).entryList({QStringLiteral("*.xml")}),
            (QStringList{QStringLiteral("W-100_B.xml"), QStringLiteral("W-200_A.xml")}));
}

}  // namespace

namespace {

// The state column of the WPS list is as wide as its longest state in either
// language: "Beschädigt" of a damaged file is not cut in German.
TEST(ListRowCommandsTest, TheStateColumnShowsEveryStateWhole) {
  for (const char* language : {"de", "en"}) {
    SCOPED_TRACE(language);
    TWPSListPage page{QString::fromLatin1(language)};
    TmyVTree* tree = page.Rows()->Tree;
    int state = -1;
    for (int c = 0; c < tree->Header()->Count(); ++c)
      if (TMatrixItem* item = page.Rows()->GetMatrixItem(nullptr, c); item && item->GetDataName() == u"WPS_Active") state = c;
    ASSERT_GE(state, 0);
    const QFontMetrics metrics(tree->font());
    for (const char* text : {"Beschädigt", "Inaktiv", "Damaged", "Inactive"})
      EXPECT_GT(tree->header()->sectionSize(state), metrics.horizontalAdvance(QString::fromUtf8(text)) + 8) << text;
  }
}

}  // namespace
