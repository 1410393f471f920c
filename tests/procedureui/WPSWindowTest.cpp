// The WPS window over a data folder of three WPS (EN/ISO, ASME, AWS), opened
// through the WPS page in an environment whose registry holds the window's
// forms: renaming, the heat-treatment tab, the pass tab, the header, the
// side panel, optional and missing forms, the read-only strip, the PDF link
// and the save question when the window closes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <memory>
#include <stdexcept>

#include "controls/AngleLabel.h"
#include "controls/Button.h"
#include "controls/tree/VTree.h"
#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/Hooks.h"
#include "data/io/AllData.h"
#include "data/io/DataPaths.h"
#include "data/io/SafeSave.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/ActionPool.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "framework/Hooks.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "lang/io/RegisterIO.h"
#include "procedures/RegisterProcedures.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedureui/wps/editor/RegisterWPSWindow.h"
#include "procedureui/wps/editor/WPSDataPages.h"
#include "procedureui/wps/editor/WPSHeader.h"
#include "procedureui/wps/page/WPSListLoader.h"
#include "procedureui/wps/page/WPSMain.h"
#include "procedureui/wps/editor/WPSOneMain.h"
#include "procedureui/wps/editor/WPSOneOnly.h"
#include "views/Colors.h"
#include "views/editors/MorvCtrls.h"
#include "views/lookup/LookUpDlg.h"
#include "views/matrix/MatrixTreeColData.h"
#include "views/documents/DocumentService.h"
#include "support/TypedCell.h"
#include "support/LookupShown.h"

using namespace morv;

namespace {

// Fill looks each of these names up in the program's registry and copies its class into the test's
// own. The lookup result is used at once, so a name added here must be one that Register has
// registered.
const char* const kWindowForms[] = {"ffWPSOneMain",          "ffWPSOneOnly",          "N_ENV_WPS_ffHeader",
                                    "N_ENV_WPS_ffTreeDataA", "N_ENV_WPS_ffTreeDataB", "N_ENV_WPS_ffTreeDataC",
                                    "N_ENV_WPS_ffTreeDataE", "ffWPSAdditionalPage",   "ffWPSNotice"};

// Language and matrices are shared by the whole suite, while each test gets its own folder, files,
// list, environment and page. A test may therefore overwrite or damage its files freely, but it
// has to put back a language it switches.
class WPSWindowTest : public ::testing::Test {
 protected:
  // Runs once before the first test. The matrices are cleared before loading, so the suite starts
  // from a fresh set whatever ran earlier in the same process.
  static void SetUpTestSuite() {
    Register();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    TMatrixLoader::ClearAllMatrices();
    LoadAllMatrices();
  }
  static void TearDownTestSuite() { TMatrixLoader::ClearAllMatrices(); }
  // Called for the suite and again before each test, so the register functions listed here must
  // bear being repeated in one process.
  static void Register() {
    registerDataFactoryClasses();
    registerItemListClasses();
    registerProcedures();
    registerWPSWindow();
    registerWPSDataPages();
  }

  // The order counts: the data path is set before the files are written, the files exist before
  // the loader fills the list from them, and the page comes last. The complete set of forms is the
  // default; a test that wants another calls Fill again.
  void SetUp() override {
    Register();
    ASSERT_TRUE(m_dir.isValid());
    SetMorvDataPath(m_dir.path());
    // The first letter of the name is also the norm value: E1 is written with EA "E", A1 with "A",
    // W1 with "W". The tests read these as ISO, ASME and AWS.
    for (const char* n : {"E1", "A1", "W1"}) WriteWPS(QString::fromLatin1(n), QString(QChar::fromLatin1(n[0])));
    m_list = DataFactory().CreateDataMI(QStringLiteral("WPSFileDataList"), QStringLiteral("WPSFileData"), true);
    TWPSListLoader loader;
    loader.Start(m_list.get());
    loader.Finish();
    Fill(true);
  }
  // The page goes first because it works with a raw pointer to the environment. The global event
  // queue is detached next, because it belongs to the environment that is destroyed right after.
  void TearDown() override {
    m_page.reset();
    SetEventFIFO(nullptr);
    m_env.reset();
  }

  // The registry: the window's forms (the optional ones only with AOptional)
  // taken from the program's registry, and the side panel.
  void Fill(bool AOptional, const QString& ALeaveOut = QString()) {
    // SetUp has already built a page and an environment when a test calls Fill again, so the old
    // ones go in the order TearDown uses. The old registry is replaced only after the environment
    // built on it is gone.
    m_page.reset();
    SetEventFIFO(nullptr);
    m_env.reset();
    m_objects = std::make_unique<TqorEnvObjects>();
    const QStringList optional = {"ffWPSOneOnly", "ffWPSAdditionalPage", "ffWPSNotice"};
    for (const char* n : kWindowForms) {
      const QString name = QString::fromLatin1(n);
      // ALeaveOut drops one form by name, required ones included: Fill(true, "N_ENV_WPS_ffHeader")
      // registers the other eight and the side panel.
      if (name == ALeaveOut || (!AOptional && optional.contains(name))) continue;
      m_objects->Add(name, EnvObjects().Find(name)->ObjClass, -1);
    }
    // The side panel hangs on the same switch as the optional forms, so after Fill(false) a window
    // has no lookup dialog either.
    if (AOptional) m_objects->Add(QStringLiteral("ffLOOKUPDlg_WPS"), EnvClass<TffLookUpDlg>(), -1);
    m_env = std::make_unique<TqorEnvironment>(*m_objects);
    // The pool is put into the environment before the page receives it, so windows opened later
    // find their commands there. It is a member of the fixture and keeps its registered actions
    // when Fill runs again.
    m_env->Services.SetInterface(ServiceID<IActionPool>(), &m_actions);
    SetEventFIFO(m_env->EventFIFOPtr());
    m_page = std::make_unique<TffWPSMain>();
    m_page->SetEnvironment(m_env.get());
  }

  // Builds a new document through the factory, sets norm and number and saves it as the number
  // plus ".xml". An existing file of that name is replaced, which the close and conflict tests use
  // to reset E1 before each case. A failed assertion in here leaves this helper only, not the
  // calling test.
  static void WriteWPS(const QString& ANo, const QString& AEA) {
    std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
    auto* wps = dynamic_cast<TWPSData*>(node.get());
    ASSERT_NE(wps, nullptr);
    wps->EA()->SetValue(AEA);
    wps->ValueD(QStringLiteral("DataA/WPS"))->SetValue(ANo);
    wps->SaveToXML(SC_PLAN_DIR + ANo + QStringLiteral(".xml"));
  }

  // Searches by file name and not by WPS number, so a row is still found after a test has changed
  // the number in the document.
  TWPSFile* Row(const QString& ANo) const {
    auto* list = dynamic_cast<TBaseListBBase*>(m_list.get());
    return dynamic_cast<TWPSFile*>(list->ItemDataByValue(QStringLiteral("FileName"), ANo + QStringLiteral(".xml")));
  }
  // Opens the WPS through the page, as the program does, and returns the window on its tab. The
  // document is read from the row only after OpenWPS, since a row whose WPS is closed has none.
  // The result is null when row, sheet or window is not found, so callers assert on it first.
  TffWPSOneMain* Open(const QString& ANo) {
    TWPSFile* row = Row(ANo);
    if (!row) return nullptr;
    m_page->OpenWPS(row);
    TWPSSheet* sheet = m_page->GetSheet(row->GetWPS());
    return sheet ? qobject_cast<TffWPSOneMain*>(sheet->WPSWin.data()) : nullptr;
  }
  // Hands out the value inside the open document itself. Setting it counts as an edit: the WPS
  // becomes modified and the window reacts.
  static TValueData* Value(TffWPSOneMain* AWin, const char* APath) {
    return AWin->GetWPS()->ValueD(QString::fromLatin1(APath));
  }
  // Gives the text on disk, not the state of the open document. A file that cannot be opened reads
  // as empty, so a search in it simply finds nothing.
  QString FileText(const QString& ANo) const {
    QFile f(SC_PLAN_DIR + ANo + QStringLiteral(".xml"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  // Members are destroyed from the bottom up, so the page goes before its environment, the
  // environment before the registry and the action pool, and the folder last. Keep that in mind
  // when adding or moving one.
  QTemporaryDir m_dir;
  std::unique_ptr<TBaseData> m_list;
  TqorActionPool m_actions;
  std::unique_ptr<TqorEnvObjects> m_objects;
  std::unique_ptr<TqorEnvironment> m_env;
  std::unique_ptr<TffWPSMain> m_page;
};

// Tab 0 is the page's own and stays when all documents are closed, so the first opened WPS sits at
// index 1.
TEST_F(WPSWindowTest, NumberOrRevisionRenamesWindowAndTabOtherValuesDont) {
  TffWPSOneMain* win = Open(QStringLiteral("E1"));
  ASSERT_NE(win, nullptr);
  ASSERT_NE(win->Header(), nullptr);
  ASSERT_NE(win->PageHost(), nullptr);
  EXPECT_EQ(m_page->PC->tabText(1), QStringLiteral("E1"));
  Value(win, "DataA/WPS")->SetValue(QStringLiteral("E7"));
  EXPECT_EQ(win->windowTitle(), QStringLiteral("E7"));
  EXPECT_EQ(m_page->PC->tabText(1), QStringLiteral("E7 *")) << "a changed WPS is marked on its tab";
  Value(win, "DataA/REV")->SetValue(QStringLiteral("b"));
  EXPECT_EQ(win->windowTitle(), QStringLiteral("E7 b"));
  EXPECT_EQ(m_page->PC->tabText(1), QStringLiteral("E7 b *"));
  // A text no code would produce is set by hand as a probe: had the customer's change refreshed
  // the caption, "kept" would have been overwritten.
  m_page->PC->setTabText(1, QStringLiteral("kept"));
  Value(win, "DataA/Kunde")->SetValue(QStringLiteral("ACME"));
  EXPECT_EQ(win->windowTitle(), QStringLiteral("E7 b"));
  EXPECT_EQ(m_page->PC->tabText(1), QStringLiteral("kept"));
  // the header shows what the document holds
  EXPECT_EQ(win->Header()->eCustomer->text(), QStringLiteral("ACME"));
  // Clears the mark the edits left, because a modified WPS is what brings up the save question on
  // closing.
  win->GetWPS()->SetModified(false);
}

// Follows the flag both ways and then by a second route: first as a change in a document already
// shown, then as a value present when the document is set.
TEST_F(WPSWindowTest, HeatingShowsAndActivatesTheHeatTreatmentTab) {
  TffWPSOneMain* win = Open(QStringLiteral("A1"));
  ASSERT_NE(win, nullptr);
  TffWPSOneOnly* host = win->PageHost();
  EXPECT_FALSE(host->HeatTabVisible());
  EXPECT_EQ(host->Pages->currentWidget(), host->Page_DataA);
  // The tab becomes visible within this call, but it is made current only from the event loop.
  // That is why visibility is checked before processEvents and the current page after it.
  Value(win, "DataB/Heating")->SetValue(QStringLiteral("1"));
  EXPECT_TRUE(host->HeatTabVisible());
  QCoreApplication::processEvents();  // brought to the front on the next turn
  EXPECT_EQ(host->Pages->currentWidget(), host->TabWarme);
  EXPECT_NE(host->SubForm(QStringLiteral("dataE")), nullptr);
  // Switching the flag off while the tab is in front must also move the view to another page,
  // since a hidden tab must not stay current.
  Value(win, "DataB/Heating")->SetValue(QStringLiteral("0"));
  EXPECT_FALSE(host->HeatTabVisible());
  EXPECT_NE(host->Pages->currentWidget(), host->TabWarme);
  // a document that comes with the flag set shows the tab at once
  host->SetData(nullptr);
  // With no document in the host, this change goes to the document alone. The tab seen afterwards
  // can only come from SetData reading the flag, not from a change notice.
  Value(win, "DataB/Heating")->SetValue(QStringLiteral("1"));
  host->SetData(win->GetWPS());
  EXPECT_TRUE(host->HeatTabVisible());
  win->GetWPS()->SetModified(false);
}

// A pass button needs two things at once: the pass page in front and an enabled command in the
// pool. The steps below take away one or the other and watch the button.
TEST_F(WPSWindowTest, PassTabMarksThePassListAndThePassCommandsFollow) {
  QAction lageNew(QStringLiteral("new pass"));
  QAction save(QStringLiteral("save"));
  m_actions.Register(QStringLiteral("acWPSLageNew"), &lageNew);
  m_actions.Register(QStringLiteral("acWPSSave"), &save);
  int runs = 0;
  QObject::connect(&lageNew, &QAction::triggered, [&] { ++runs; });
  TffWPSOneMain* win = Open(QStringLiteral("W1"));
  ASSERT_NE(win, nullptr);
  TffWPSOneOnly* host = win->PageHost();
  TLageList* passes = win->GetWPS()->GetDataC()->GetLagen();
  EXPECT_FALSE(passes->FGUIVisible);
  // The command for a new pass is already in the pool, so the button is off only because another
  // page is in front. Save does not depend on the page and is on from the start.
  EXPECT_FALSE(win->btnDocNew->isEnabled());
  EXPECT_FALSE(win->btnCopy->isEnabled());  // no such command in the pool
  EXPECT_TRUE(win->btnSave->isEnabled());
  host->Pages->setCurrentWidget(host->Page_Lage);
  EXPECT_TRUE(passes->FGUIVisible);
  EXPECT_TRUE(win->btnDocNew->isEnabled());
  EXPECT_FALSE(win->btnCopy->isEnabled());
  // The click has to go through the pool's action. The counter proves that the button triggers it,
  // and exactly once.
  win->btnDocNew->ClickAt(QPoint(5, 5));
  EXPECT_EQ(runs, 1);
  // a command that comes later is fetched when the main environment is ready
  QAction lageCopy(QStringLiteral("copy pass"));
  m_actions.Register(QStringLiteral("acWPSLageCopy"), &lageCopy);
  // The window looked for the copy command when it was opened and found none. Registering it later
  // changes nothing by itself; this event makes the window look again.
  EventFIFO()->SendEvent(EV_MAIN_ENVIRONMENT_READY, nullptr);
  EXPECT_TRUE(win->btnCopy->isEnabled());
  host->Pages->setCurrentWidget(host->Page_DataB);
  EXPECT_FALSE(passes->FGUIVisible);
  EXPECT_FALSE(win->btnCopy->isEnabled());
  EXPECT_FALSE(win->btnDocNew->isEnabled());
  // The action is disabled while the button is off anyway. Coming back to the pass page must then
  // respect the action's own state and not switch the button on merely because the page fits.
  lageNew.setEnabled(false);
  host->Pages->setCurrentWidget(host->Page_Lage);
  EXPECT_FALSE(win->btnDocNew->isEnabled());
}

// The windows of the three norms stay open side by side, so each header must keep to its own
// document.
TEST_F(WPSWindowTest, HeaderShowsTheNormOnItsColourAndRefusesTypingIntoFixedFields) {
  const struct {
    const char* No;
    const char* Caption;
    TMorvColorKind Colour;
  } cases[] = {{"E1", "ISO", ckISO}, {"A1", "ASME", ckASME}, {"W1", "AWS", ckAWS}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.No);
    TffWPSOneMain* win = Open(QString::fromLatin1(c.No));
    ASSERT_NE(win, nullptr);
    TffWPSHeader* header = win->Header();
    EXPECT_EQ(header->lblWorldNorm->text(), QString::fromLatin1(c.Caption));
    EXPECT_EQ(header->lblWorldNorm->palette().color(QPalette::Window), MorvColors().GetColor(c.Colour));
    EXPECT_EQ(header->lblKunde->text(), QStringLiteral("Customer: "));
    // The text before typing is compared with the text after, since the contents of these four
    // fields differ from one WPS to the next.
    for (TMorvEditS* e : {header->eWPSNo, header->eRevNo, header->eGW1, header->eGW2}) {
      const QString before = e->text();
      QTest::keyClicks(e, QStringLiteral("xyz"));
      EXPECT_EQ(e->text(), before) << e->objectName().toStdString();
    }
    QTest::keyClicks(header->eOrderNo, QStringLiteral("4711"));
    // Return commits the typed text. Only then is the document asked for the order number, which
    // shows that this field, unlike the four above, writes through.
    QTest::keyClick(header->eOrderNo, Qt::Key_Return);
    EXPECT_EQ(Value(win, "DataA/Auftrag")->GetS(), QStringLiteral("4711"));
    EXPECT_EQ(Value(win, "DataA/WPS")->GetS(), QString::fromLatin1(c.No));
    win->GetWPS()->SetModified(false);
  }
}

// A base metal typed into the page, not picked, reads in the head strip as a picked one of the
// document's code does: with P-No. and group in an ASME WPS, with the D1.1 group in an AWS WPS.
TEST_F(WPSWindowTest, TheHeadStripShowsATypedBaseMetalAsAPickedOne) {
  // Each case lists the values to type, by their names under a base metal, and the line expected
  // in the header. For A1 the three inputs "SA-516 Gr. 70", "1" and "2" become one text with the
  // P-No. and group labels in between.
  const struct {
    const char* No;
    std::vector<std::pair<const char*, const char*>> Typed;
    const char* Expected;
  } cases[] = {
      {"A1", {{"Descr", "SA-516 Gr. 70"}, {"ASMEPNo", "1"}, {"ASMEGrNo", "2"}}, "SA-516 Gr. 70, P-No. 1, Group No. 2"},
      {"W1", {{"Descr", "ASTM A36"}, {"AWSGroupNo", "I"}}, "ASTM A36, Group I"},
      {"E1", {{"Descr", "S355J2"}, {"WNR", "1.0577"}}, "S355J2"},  // ISO: the number only when asked for
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.No);
    TffWPSOneMain* win = Open(QString::fromLatin1(c.No));
    ASSERT_NE(win, nullptr);
    // Clicks on a tab and typing into a cell need widgets that are shown and laid out, so the page
    // is made large and visible first.
    m_page->resize(1600, 1000);
    m_page->show();
    // the page of the base metals, by a click on its tab
    TffWPSOneOnly* host = win->PageHost();
    QTabBar* tabs = host->Pages->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(host->Pages->indexOf(host->Page_DataB)).center());
    ASSERT_EQ(host->Pages->currentWidget(), host->Page_DataB);
    auto* tree = qobject_cast<TffMatrixTreeColData*>(win->PageHost()->SubForm(QStringLiteral("dataB")));
    ASSERT_NE(tree, nullptr);
    // The rows to type into lie below the GW1 and GW2 nodes. They are opened first, so that the
    // cells can be reached.
    tree->Tree->FullExpand();
    QApplication::processEvents();
    for (const char* gw : {"GW1", "GW2"}) {
      for (const auto& [name, text] : c.Typed) {
        // Rows are found by their data name, which joins the metal and the value: "GW1" and
        // "Descr" give "GW1/Descr". The same texts go into both metals, so both header fields must
        // read alike.
        const QString path = QString::fromLatin1(gw) + u'/' + QString::fromLatin1(name);
        PVirtualNode row = nullptr;
        // The walk ends at the first match, because the loop also stops once row is set. Column 1
        // is the one that holds the value.
        for (PVirtualNode n = tree->Tree->GetFirst(); n && !row; n = tree->Tree->GetNext(n))
          if (tree->GetDataName(n) == path) row = n;
        morvtest::TypeIntoCell(*tree->Tree, row, 1, QString::fromLatin1(text));
      }
    }
    QApplication::processEvents();
    TffWPSHeader* header = win->Header();
    EXPECT_EQ(header->eGW1->text(), QString::fromLatin1(c.Expected));
    EXPECT_EQ(header->eGW2->text(), QString::fromLatin1(c.Expected));
    win->GetWPS()->SetModified(false);
  }
}

// The norm is changed in the open document, with no reopening, so label, colour and trees have to
// follow the change itself.
TEST_F(WPSWindowTest, ANewNormReachesTheTreesAndTheNormLabel) {
  TffWPSOneMain* win = Open(QStringLiteral("E1"));
  ASSERT_NE(win, nullptr);
  win->GetWPS()->EA()->SetValue(QStringLiteral("W"));
  EXPECT_EQ(win->Header()->lblWorldNorm->text(), QStringLiteral("AWS"));
  EXPECT_EQ(win->Header()->lblWorldNorm->palette().color(QPalette::Window), MorvColors().GetColor(ckAWS));
  // The tree of the heat-treatment tab is checked too, although that tab is not switched on here:
  // hidden forms must follow the norm as well, or they would show the old one later.
  for (const char* key : {"dataA", "dataB", "dataC", "dataE"}) {
    auto* tree = qobject_cast<TffMatrixTreeBase*>(win->PageHost()->SubForm(QString::fromLatin1(key)));
    ASSERT_NE(tree, nullptr) << key;
    EXPECT_EQ(tree->EA(), QStringLiteral("W")) << key;
  }
  win->GetWPS()->SetModified(false);
}

// Three parts: a window without the optional forms, a page host without its two extra pages, and
// two required forms left out in turn. The first two must work, the last must fail with the name
// of the form in the message.
TEST_F(WPSWindowTest, OptionalFormsMayBeMissingRequiredOnesNameThemselves) {
  Fill(false);
  TffWPSOneMain* win = Open(QStringLiteral("E1"));
  ASSERT_NE(win, nullptr);
  EXPECT_NE(win->Header(), nullptr);
  EXPECT_EQ(win->PageHost(), nullptr);
  EXPECT_EQ(win->GetLookupDlg(), nullptr);
  ASSERT_TRUE(m_page->CloseWPS(win->GetWPS()));

  // the page host on its own, without the additional and notice pages
  TffWPSOneOnly host;
  // The environment is set before AfterInitEnvironment, because that call fetches the sub forms
  // from the registry.
  host.SetEnvironment(m_env.get());
  host.AfterInitEnvironment();
  EXPECT_NE(host.SubForm(QStringLiteral("dataC")), nullptr);
  EXPECT_EQ(host.SubForm(QStringLiteral("dataSecPage")), nullptr);
  EXPECT_FALSE(host.Pages->isTabVisible(host.Pages->indexOf(host.TabAdditionalPage)));

  for (const char* missing : {"N_ENV_WPS_ffHeader", "N_ENV_WPS_ffTreeDataC"}) {
    Fill(true, QString::fromLatin1(missing));
    const bool isHeader = QByteArray(missing) == "N_ENV_WPS_ffHeader";
    // Different forms ask for the two names: the window needs the header, the page host needs the
    // tree. So the one that fetches the missing form is built directly. The casts give both
    // branches the common base type.
    auto* form = isHeader ? static_cast<TffBase*>(new TffWPSOneMain) : static_cast<TffBase*>(new TffWPSOneOnly);
    form->SetEnvironment(m_env.get());
    try {
      form->AfterInitEnvironment();
      ADD_FAILURE() << "no error for " << missing;
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
    // The form belongs to the loop and goes at the end of each round, before the next Fill
    // destroys the environment it was given.
    delete form;
  }
}

TEST_F(WPSWindowTest, SidePanelFoldsAwayAndTheToggleStaysTopRight) {
  TffWPSOneMain* win = Open(QStringLiteral("E1"));
  ASSERT_NE(win, nullptr);
  m_page->resize(1000, 700);
  m_page->show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(win->LookupVisible());
  EXPECT_TRUE(win->pnlPropsAndLookup->isVisible());
  // The toggle starts 24 pixels left of the content's right edge and 2 below its top: a content
  // 900 wide puts it at x = 876. After the resize the same sum is checked with the new width.
  EXPECT_EQ(win->pnlCloseAuswahl->x(), win->pnlContent->width() - 24);
  EXPECT_EQ(win->pnlCloseAuswahl->y(), 2);
  // One button serves both directions by changing its default action: after folding it carries the
  // open action, after unfolding the close action again.
  win->btnCloseProps->click();
  EXPECT_FALSE(win->LookupVisible());
  EXPECT_FALSE(win->pnlPropsAndLookup->isVisible());
  EXPECT_EQ(win->btnCloseProps->defaultAction(), win->acOpenProps);
  m_page->resize(800, 600);
  QCoreApplication::processEvents();
  EXPECT_EQ(win->pnlCloseAuswahl->x(), win->pnlContent->width() - 24);
  win->btnCloseProps->click();
  EXPECT_TRUE(win->LookupVisible());
  EXPECT_TRUE(win->pnlPropsAndLookup->isVisible());
  // The panel has to come back at index 1, its old place in the splitter, and not merely become
  // visible somewhere.
  EXPECT_EQ(win->mySplitter2->indexOf(win->pnlPropsAndLookup), 1);
  EXPECT_EQ(win->btnCloseProps->defaultAction(), win->acCloseProps);
  m_page->hide();
}

// The side bar takes the room its list needs: the German process names of the ASME list show
// whole beside the pages, the panel's button inside the window.
TEST_F(WPSWindowTest, TheSidePanelShowsGermanProcessNamesWhole) {
  // The language is switched before the window opens, so that its texts are made in German.
  // English is loaded again at the end, because the suite loads it only once.
  LoadLanguageData(QStringLiteral("de"), QStringLiteral("none"));
  TffWPSOneMain* win = Open(QStringLiteral("A1"));
  ASSERT_NE(win, nullptr);
  m_page->resize(1400, 900);
  m_page->show();
  QCoreApplication::processEvents();
  auto* panel = dynamic_cast<TffLookUpDlg*>(win->GetLookupDlg());
  ASSERT_NE(panel, nullptr);
  TMatrix matrix(QStringLiteral("SidePanelProcesses"));
  // A matrix item made here, with nothing but its lookup set, stands in for a row of a tree.
  // InitValue can then fill the panel with the process list directly.
  TMatrixItem* item = matrix.Root()->Items().AddNew();
  item->SetS(QStringLiteral("Lookup"), QStringLiteral("xlWeldMethods"));
  panel->InitValue(Value(win, "DataA/WPS"), item, QString(), nullptr);
  QTest::qWait(100);  // the new width climbs the layouts up to the window's splitter
  // Guards the check below: with an empty or nearly empty list nothing could be cut off and the
  // test would pass without saying anything.
  ASSERT_GT(panel->LookupTree->TotalCount(), 5);
  morvtest::ExpectLookupShownWhole(*panel, win->pnlPropsAndLookup);
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

// Goes the whole way round: focus in the tree links the panel to the value, a selection in the
// panel is accepted, and the document holds the choice.
TEST_F(WPSWindowTest, FocusedCellFillsTheSidePanelAndAChoiceWritesTheValue) {
  TffWPSOneMain* win = Open(QStringLiteral("E1"));
  ASSERT_NE(win, nullptr);
  auto* panel = dynamic_cast<TffLookUpDlg*>(win->GetLookupDlg());
  ASSERT_NE(panel, nullptr);
  auto* tree = qobject_cast<TffMatrixTreeColData*>(win->PageHost()->SubForm(QStringLiteral("dataB")));
  ASSERT_NE(tree, nullptr);
  PVirtualNode row = nullptr;
  for (PVirtualNode n = tree->Tree->GetFirst(); n && !row; n = tree->Tree->GetNext(n))
    if (tree->GetDataName(n) == QLatin1String("NahtGeo")) row = n;
  ASSERT_NE(row, nullptr);
  tree->Tree->SetFocusedColumn(1);
  // Setting the focus is all the test does to fill the panel. The linked value must be the very
  // object in the document, since Accept writes to it.
  tree->Tree->SetFocusedNode(row);
  TValueData* joint = Value(win, "DataB/NahtGeo");
  ASSERT_EQ(panel->LinkedValue(), joint);
  QString chosen;
  // Selects exactly one entry, the first that carries a value, and deselects the rest, including
  // one the panel had selected itself. With values "", "a", "b" only the second is picked: the
  // first is empty, and by the third chosen is already set.
  for (PVirtualNode n = panel->LookupTree->GetFirst(); n; n = panel->LookupTree->GetNext(n)) {
    const bool pick = chosen.isEmpty() && !panel->NodeData(n)->DataValue.isEmpty();
    if (pick) chosen = panel->NodeData(n)->DataValue;
    panel->LookupTree->SetSelected(n, pick);
  }
  ASSERT_FALSE(chosen.isEmpty());
  panel->Accept();
  EXPECT_EQ(joint->GetS(), chosen);
  win->GetWPS()->SetModified(false);
}

TEST_F(WPSWindowTest, ADocumentThatFailedToLoadShowsWhyAndEditsNothing) {
  QFile f(SC_PLAN_DIR + QStringLiteral("E1.xml"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // The text breaks off inside an attribute, so the file cannot be parsed. The list was loaded
  // from the good file in SetUp; the failure therefore appears when the WPS is opened.
  f.write("<Version V=\"V7.0\"><DataA><WPS Value=");
  f.close();
  // The scripted service takes the place of real message boxes: it answers from a queue and
  // records each box in Boxes, so a test can count and read them.
  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(dialogs);
  QAction save(QStringLiteral("save"));
  m_actions.Register(QStringLiteral("acWPSSave"), &save);
  TffWPSOneMain* win = Open(QStringLiteral("E1"));
  ASSERT_NE(win, nullptr);
  ASSERT_EQ(dialogs->Boxes.size(), 1) << "the open says why the WPS is read-only";
  // The page is not shown in this test, so isVisible would be false in any case. isVisibleTo asks
  // whether the strip would appear if the window did.
  EXPECT_TRUE(win->lblReadOnly->isVisibleTo(win));
  EXPECT_TRUE(win->lblReadOnly->text().contains(QStringLiteral("read-only")));
  EXPECT_TRUE(win->Header()->eCustomer->isReadOnly());
  EXPECT_FALSE(win->btnSave->isEnabled());
  EXPECT_FALSE(win->PopSave->isEnabled());
  auto* tree = qobject_cast<TffMatrixTreeColData*>(win->PageHost()->SubForm(QStringLiteral("dataA")));
  ASSERT_NE(tree, nullptr);
  EXPECT_TRUE(tree->Tree->MiscOptions().Contains(toReadOnly));
  // an unread document is never offered for saving
  win->GetWPS()->SetModified(true);
  EXPECT_TRUE(m_page->CloseWPS(win->GetWPS()));
  EXPECT_EQ(dialogs->Boxes.size(), 1);

  // a readable one edits
  TffWPSOneMain* ok = Open(QStringLiteral("A1"));
  ASSERT_NE(ok, nullptr);
  EXPECT_FALSE(ok->lblReadOnly->isVisibleTo(ok));
  EXPECT_FALSE(ok->Header()->eCustomer->isReadOnly());
  EXPECT_TRUE(ok->btnSave->isEnabled());
}

// A WPS whose file the user write-protected opens with the read-only strip
// a damaged file gets, saying why in the user's language: nothing can be
// typed and Save is not offered, so no change is lost at a refused save.
TEST_F(WPSWindowTest, AWriteProtectedFileOpensWithTheReadOnlyStripSayingWhy) {
  const QString file = SC_PLAN_DIR + QStringLiteral("E1.xml");
  // The write right is taken away after the list was loaded, so the opening itself has to notice
  // it.
  ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(dialogs);
  QAction save(QStringLiteral("save"));
  m_actions.Register(QStringLiteral("acWPSSave"), &save);
  TffWPSOneMain* win = Open(QStringLiteral("E1"));
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(dialogs->Boxes.isEmpty()) << "the file reads whole: the strip says it all";
  EXPECT_TRUE(win->lblReadOnly->isVisibleTo(win));
  EXPECT_TRUE(win->lblReadOnly->text().startsWith(QStringLiteral("The file \"") + file +
                                                  QStringLiteral("\" is write-protected.")))
      << win->lblReadOnly->text().toStdString();
  EXPECT_TRUE(win->Header()->eCustomer->isReadOnly());
  EXPECT_FALSE(win->btnSave->isEnabled());
  EXPECT_FALSE(win->PopSave->isEnabled());
  EXPECT_TRUE(m_page->CloseWPS(win->GetWPS()));
  // A closed window is deleted later through the event loop. The pending deletion is carried out
  // here, so that the second opening starts without the old window.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The strip's text is made on opening, so the WPS is closed, the language switched and the same
  // file opened again.
  Lingua().SetLingua(QStringLiteral("de"));
  win = Open(QStringLiteral("E1"));
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->lblReadOnly->text().startsWith(QStringLiteral("Die Datei \"") + file +
                                                  QStringLiteral("\" ist schreibgeschützt.")))
      << win->lblReadOnly->text().toStdString();
  Lingua().SetLingua(QStringLiteral("en"));
  EXPECT_TRUE(m_page->CloseWPS(win->GetWPS()));
  QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(WPSWindowTest, PDFLinkOpensThroughTheRestrictedOpenerOnly) {
  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(dialogs);
  QList<QUrl> opened;
  // Takes the place of the system's opener: the address is recorded and reported as opened, and no
  // program starts.
  FrameworkHooks().ShellOpener = [&](const QUrl& AUrl) {
    opened << AUrl;
    return true;
  };
  const QString pdf = m_dir.filePath(QStringLiteral("drawing.pdf"));
  const QString script = m_dir.filePath(QStringLiteral("drawing.sh"));
  for (const QString& name : {pdf, script}) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(name == pdf ? "%PDF-1.4\n%%EOF\n" : "#!/bin/sh\necho hi\n");
  }
  // The second file is a script that can really be run, so its refusal below concerns a file that
  // would have executed.
  QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
  TffWPSOneMain* win = Open(QStringLiteral("E1"));
  ASSERT_NE(win, nullptr);
  TffWPSHeader* header = win->Header();

  Value(win, "DataA/PDFLink")->SetValue(pdf);
  // Answers are queued before the call, since OpenLink asks and reads the answer before it
  // returns. After No nothing reaches the opener; after Yes exactly one address does.
  dialogs->QueueBoxAnswer(mrNo);  // the user declines the local file
  header->OpenLink();
  EXPECT_TRUE(opened.isEmpty());
  dialogs->QueueBoxAnswer(mrYes);
  EXPECT_TRUE(header->OpenLink());
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].isLocalFile());

  Value(win, "DataA/PDFLink")->SetValue(script);
  // The user agrees here as well, yet the link must not open: consent alone does not let this kind
  // of file through. The opener's list stays at the one PDF.
  dialogs->QueueBoxAnswer(mrYes);
  const int before = int(dialogs->Boxes.size());
  EXPECT_FALSE(header->OpenLink());
  EXPECT_EQ(opened.size(), 1);
  ASSERT_EQ(int(dialogs->Boxes.size()), before + 2);  // the question, then the refusal
  EXPECT_EQ(dialogs->Boxes.last().DlgType, mtError);
  EXPECT_TRUE(dialogs->Boxes.last().Text.contains(script)) << dialogs->Boxes.last().Text.toStdString();
  win->GetWPS()->SetModified(false);
}

// ------------------------------------------------------------ close question

TEST_F(WPSWindowTest, CloseQuestionAnswers) {
  struct Case {
    const char* Name;
    bool Modify;
    int Answer;      // -1: no question expected
    bool FailSave;
    bool Closes;
    bool FileHasEdit;
  };
  // Only an unmodified WPS, No, and a successful Yes close the window. A failed save counts like
  // Cancel: window and edits stay, and the file keeps its old content.
  const Case cases[] = {
      {"unmodified", false, -1, false, true, false},
      {"cancel", true, mrCancel, false, false, false},
      {"no", true, mrNo, false, true, false},
      {"yes", true, mrYes, false, true, true},
      {"yes, save fails", true, mrYes, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The "yes" case leaves "Edited Ltd" in the file, so each case starts from a newly written
    // one.
    WriteWPS(QStringLiteral("E1"), QStringLiteral("E"));
    auto dialogs = std::make_shared<TScriptedDialogService>();
    TDialogServiceScope scope(dialogs);
    TffWPSOneMain* win = Open(QStringLiteral("E1"));
    ASSERT_NE(win, nullptr);
    TBaseData* doc = win->GetWPS();
    if (c.Modify) Value(win, "DataA/Kunde")->SetValue(QStringLiteral("Edited Ltd"));
    if (c.Answer >= 0) dialogs->QueueBoxAnswer(c.Answer);
    // Both hooks report a fault for whatever step or file they are asked about, so the save cannot
    // succeed.
    if (c.FailSave) {
      DataHooks().SafeSaveStep = [](TSafeSaveStep, const QString&) { return true; };
      FrameworkHooks().WriteFault = [](const QString&) { return true; };
    }
    // the window's own close button (event 8: the page closes the tab); the
    // window goes only after the click has returned
    QPointer<QWidget> alive(win);
    QTest::mouseClick(win->btnExit, Qt::LeftButton);
    EXPECT_TRUE(alive);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(!alive, c.Closes);
    // The faults are taken back before the first assertion that could end the test, so they cannot
    // reach into later saves.
    DataHooks().SafeSaveStep = nullptr;
    FrameworkHooks().WriteFault = nullptr;
    // A single remaining tab is the page's own, meaning that the document's tab is gone.
    EXPECT_EQ(m_page->PC->count() == 1, c.Closes);
    if (c.Answer < 0) {
      EXPECT_TRUE(dialogs->Boxes.isEmpty());
    } else {
      ASSERT_FALSE(dialogs->Boxes.isEmpty());
      EXPECT_EQ(dialogs->Boxes[0].Text, QStringLiteral("E1:\r\rSave the latest changes?"));
    }
    EXPECT_EQ(FileText(QStringLiteral("E1")).contains(QStringLiteral("Edited Ltd")), c.FileHasEdit);
    if (!c.Closes) {
      // The row must still hold the same document object with the edit in it. A fresh load from
      // the file would have lost the change.
      EXPECT_EQ(Row(QStringLiteral("E1"))->GetWPS(), doc);
      EXPECT_TRUE(doc->GetModified());
      EXPECT_EQ(Value(win, "DataA/Kunde")->GetS(), QStringLiteral("Edited Ltd"));
      if (c.FailSave) {
        EXPECT_EQ(dialogs->Boxes.size(), 2);  // the question, then the IO message
      }
      // Without the mark CloseWPS asks nothing, which clears the tab away before the next case.
      doc->SetModified(false);
      ASSERT_TRUE(m_page->CloseWPS(doc));
    }
  }
}

// Another program saved the open WPS's file in the meantime: the save asks
// (Yes: reload, No: save anyway, Cancel), through the window's save button
// and through the close question. Reload gives the tab a new window with
// the file's WPS once the click has returned; save anyway writes; cancel
// keeps the window with its changes and says that nothing was saved.
TEST_F(WPSWindowTest, AFileAnotherProgramChangedIsAskedAboutOnSaveAndClose) {
  TqorEnvObjects ioObjects;
  registerIO(ioObjects);
  QAction save(QStringLiteral("save"));
  m_actions.Register(QStringLiteral("acWPSSave"), &save);
  // Connects the command the way the button needs it: click, pool action, document service. The
  // current WPS is asked for when the action fires, so after a reload it is the new one.
  QObject::connect(&save, &QAction::triggered,
                   [this] { Documents().Save(Documents().Current(QStringLiteral("WPS")), m_env.get()); });
  // Two ways to the question, each with three answers. They differ in one result: save anyway
  // keeps the tab after the save button but completes the closing after the close button. Reload
  // keeps the tab in both.
  const struct {
    const char* What;
    bool ByClose;  // the close button and Yes to "save?"; else the save button
    int Answer;
    bool Reloaded;
    bool Closed;
    const char* FileHolds;
  } cases[] = {
      {"save, reload", false, mrYes, true, false, "Their Ltd"},
      {"save, save anyway", false, mrNo, false, false, "Edited Ltd"},
      {"save, cancel", false, mrCancel, false, false, "Their Ltd"},
      {"close, reload", true, mrYes, true, false, "Their Ltd"},
      {"close, save anyway", true, mrNo, false, true, "Edited Ltd"},
      {"close, cancel", true, mrCancel, false, false, "Their Ltd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    WriteWPS(QStringLiteral("E1"), QStringLiteral("E"));
    auto dialogs = std::make_shared<TScriptedDialogService>();
    TDialogServiceScope scope(dialogs);
    TffWPSOneMain* win = Open(QStringLiteral("E1"));
    ASSERT_NE(win, nullptr);
    {
      // the other program: its own load of the file, changed and saved
      std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
      // The window already has its document when this separate load is changed and saved. The file
      // is thus newer than the state the window was opened from, which is what the save has to
      // notice.
      auto* theirs = dynamic_cast<TWPSData*>(node.get());
      ASSERT_NE(theirs, nullptr);
      ASSERT_TRUE(theirs->Load(SC_PLAN_DIR + QStringLiteral("E1.xml"), TLoadFileOption::loAll).IsSchonOK());
      theirs->ValueD(QStringLiteral("DataA/Kunde"))->SetValue(QStringLiteral("Their Ltd"));
      theirs->SaveToXML(SC_PLAN_DIR + QStringLiteral("E1.xml"));
    }
    Value(win, "DataA/Kunde")->SetValue(QStringLiteral("Edited Ltd"));
    // The answers are used in order. Closing asks first whether to save, so Yes comes before the
    // answer to the question about the changed file.
    if (c.ByClose) dialogs->QueueBoxAnswer(mrYes);
    dialogs->QueueBoxAnswer(c.Answer);
    QPointer<QWidget> alive(win);
    // Watches the document without keeping it alive. After a reload or a close, both the old
    // window and the old document must be gone.
    TWeak<TBaseData> doc(win->GetWPS());
    QTest::mouseClick(c.ByClose ? static_cast<QWidget*>(win->btnExit) : win->btnSave, Qt::LeftButton, {},
                      QPoint(5, 5));
    EXPECT_TRUE(alive) << "the window outlives its own click";
    // Events are processed first, because the reload waits until the click has returned. The
    // deferred deletion then removes the old window.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(!alive, c.Reloaded || c.Closed);
    EXPECT_EQ(!doc, c.Reloaded || c.Closed);
    EXPECT_TRUE(FileText(QStringLiteral("E1")).contains(QString::fromLatin1(c.FileHolds)));
    // Index of the warning about the changed file, behind the save question if there was one. For
    // "close, cancel" the boxes are the save question, the warning and the notice: asked is 1, and
    // 1 + 2 = 3.
    const qsizetype asked = c.ByClose ? 1 : 0;
    ASSERT_GT(dialogs->Boxes.size(), asked);
    EXPECT_EQ(dialogs->Boxes[asked].DlgType, mtWarning);
    EXPECT_TRUE(dialogs->Boxes[asked].Text.contains(QStringLiteral("E1.xml")));
    // only a cancel says more: that nothing was saved
    EXPECT_EQ(dialogs->Boxes.size(), asked + (c.Answer == mrCancel ? 2 : 1));
    EXPECT_EQ(m_page->PC->count(), c.Closed ? 1 : 2);
    TBaseData* now = Row(QStringLiteral("E1"))->GetWPS();
    if (c.Closed) {
      EXPECT_EQ(now, nullptr);
      continue;
    }
    ASSERT_NE(now, nullptr);
    TWPSSheet* sheet = m_page->GetSheet(now);
    ASSERT_NE(sheet, nullptr);
    auto* shown = qobject_cast<TffWPSOneMain*>(sheet->WPSWin.data());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Value(shown, "DataA/Kunde")->GetS(),
              QString::fromLatin1(c.Reloaded ? "Their Ltd" : "Edited Ltd"));
    // The mark survives only a cancel. A reloaded document is freshly read, and one saved anyway
    // has just been written.
    EXPECT_EQ(now->GetModified(), c.Answer == mrCancel);
    // the list row shows the WPS the tab shows
    EXPECT_EQ(Row(QStringLiteral("E1"))->ValueD(QStringLiteral("WPS_Customer"))->GetS(),
              QString::fromLatin1(c.Reloaded ? "Their Ltd" : "Edited Ltd"));
    // Each case ends with the tab closed and the window deleted, so the next opening of E1 reads
    // the rewritten file.
    now->SetModified(false);
    ASSERT_TRUE(m_page->CloseWPS(now));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
