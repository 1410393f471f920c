// The options page, the home page and the general commands on a started
// program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>
#include <functional>

#include "ProgramRunSupport.h"
#include "controls/GradientPanel.h"
#include "controls/LinkLabels.h"
#include "controls/WebUpdateForm.h"
#include "controls/TransparentButton.h"
#include "controls/edits/IntegerEdit.h"
#include "controls/edits/OpenFile.h"
#include "controls/tree/VTree.h"
#include "data/io/DataPaths.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "framework/Hooks.h"
#include "framework/Platform.h"
#include "framework/Settings.h"
#include "lang/Lingua.h"
#include "lang/RegisterLang.h"
#include "catalogues/MyGWLoader.h"
#include "catalogues/PluginMain.h"
#include "shell/GeneralActions.h"
#include "shell/HomePage.h"
#include "shell/MainWindow.h"
#include "shell/MorvEnvironment.h"
#include "shell/OptionsPage.h"
#include "shell/Outlook.h"
#include "shell/Startup.h"
#include "support/TestSupport.h"
#include "views/AppData.h"
#include "views/Globals.h"
#include "views/editors/ValueCombo.h"
#include "welders/Alarms.h"

using namespace morv;

namespace {

// A page that refuses to close, so that the exit button leaves the window open.
class TRefusingPage : public TffBaseMain {
 public:
  bool CanCloseForm() override { return false; }
};

// Keeps the type of each event it is sent, in order of arrival. It holds numbers only, so a test
// can ask whether an event came but not what it carried.
struct TEvents : TObject, IqorEventSupport {
  void DoEventFIFO(IqorEvent& e) override { events << e.GetTyp(); }
  QList<int> events;
};

// One started program serves the whole suite, so options, language and settings carry over from
// one test to the next. The recorder and the list of opened addresses are ordinary members, fresh
// for each test.
class OptionsHomeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Registered before Start(), so that the refusing page is already known under this name while
    // the program starts.
    EnvObjects().Add("ffWelderMain", EnvClass<TRefusingPage>(), 9);
    program = new shelltest::TProgramRun;
    ASSERT_TRUE(program->Start());
  }
  static void TearDownTestSuite() {
    EnvObjects().Remove("ffWelderMain");
    // Events still queued are delivered while the program's objects exist; after the delete they
    // would have no valid receiver.
    QApplication::processEvents();
    delete program;
  }
  void SetUp() override {
    // The recorder is signed on before the switch to the home page, so events sent by that switch,
    // or by a test's own steps, are already in it. A test that looks for particular events has to
    // clear the list first.
    EventFIFO()->Anmelden(&recorder);
    Globals().SetOutlookItem(olHome);
    // Takes the place of the desktop: addresses are collected instead of opened, and true reports
    // success to the caller. The lambda holds this, so it must not outlive the test object.
    FrameworkHooks().ShellOpener = [this](const QUrl& AUrl) {
      opened << AUrl;
      return true;
    };
  }
  // The event queue and the hook both point into this test object, which is destroyed after each
  // test while the program runs on. Both ties have to be cut here, or the next event or opened
  // link would reach a dead object.
  void TearDown() override {
    EventFIFO()->Abmelden(&recorder);
    FrameworkHooks().ShellOpener = nullptr;
  }
  TffOptions* Options() const { return MainEnv()->GetObj<TffOptions>("ffOptions"); }
  TffHome* Home() const { return MainEnv()->GetObj<TffHome>("ffHome"); }
  TffOutlook2* Bar() const { return MainEnv()->GetObj<TffOutlook2>("ffOutlook"); }
  TDMOther* Other() const { return MainEnv()->GetObj<TDMOther>("DMActionOther"); }
  // Reads the file on disk rather than the settings in memory, so a hit proves that the value was
  // really written. A file that can't be opened gives an empty string: a check for a text then
  // fails, but a check that a text is absent passes.
  static QString SettingsFileText() {
    QFile f(dmSettingsXML->FileName);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  static inline shelltest::TProgramRun* program = nullptr;
  TEvents recorder;
  QList<QUrl> opened;
};

}  // namespace

TEST_F(OptionsHomeTest, PagesAndCommandsAreRegistered) {
  ASSERT_NE(Options(), nullptr);
  ASSERT_NE(Home(), nullptr);
  ASSERT_NE(Other(), nullptr);
  EXPECT_FALSE(program->Run()->MainWindow()->IsPlaceholder(olHome));
  EXPECT_FALSE(program->Run()->MainWindow()->IsPlaceholder(olSettings));
  IActionPool* pool = MainEnv()->GetActionPool();
  for (const char* name :
       {"acHelpManual", "acHelpManual2", "acWebUpdateStart", "acWebUpdateShow", "acHelpwww", "acHelpMail"})
    EXPECT_NE(pool->GetAction(name), nullptr) << name;
  // The comparison is by pointer: the button must carry the pool's own action object. A second
  // action with the same text would not follow changes made to the one in the pool.
  EXPECT_EQ(Home()->btnManual->defaultAction(), pool->GetAction("acHelpManual"));
  EXPECT_EQ(Home()->btnWebUpdate->defaultAction(), pool->GetAction("acWebUpdateShow"));
  EXPECT_EQ(Home()->btnWWW->defaultAction(), pool->GetAction("acHelpwww"));
  EXPECT_EQ(Home()->btnMail->defaultAction(), pool->GetAction("acHelpMail"));
}

TEST_F(OptionsHomeTest, LoadAndSaveRoundTripOverEveryControl) {
  TffOptions* o = Options();
  // SetControl acts on the page, while Stored asks the place where the value is kept and never the
  // control, so a case can't pass on what the page merely displays.
  struct TCase {
    const char* Name;
    std::function<void()> SetControl;
    std::function<bool()> Stored;
  };
  // Each value must differ from what is stored before its case runs, since Stored() is first
  // expected to be false. The pagination case therefore counts on the setting being on at the
  // start. In the day limits index 0 is passed, 1 alarm and 2 warning, so 3, 15 and 29 land in
  // three separate places and a mix-up shows.
  const QList<TCase> cases = {
      {"company", [&] { o->eCompanyName->setText("Stahlbau Nord & Söhne"); },
       [] { return AppData().Options.CompanyName == "Stahlbau Nord & Söhne"; }},
      {"text1", [&] { o->E_Text1->setText("Line one"); },
       [] { return AppData().Options.Text1 == "Line one"; }},
      {"text2", [&] { o->E_Text2->setText("Line two"); },
       [] { return AppData().Options.Text2 == "Line two"; }},
      {"text3", [&] { o->E_Text3->setText("Line three"); },
       [] { return AppData().Options.Text3 == "Line three"; }},
      {"logo file", [&] { o->E_BMP->SetFileName("/nowhere/logo.png"); },
       [] { return AppData().Options.GraphicPath == "/nowhere/logo.png"; }},
      {"show graphic", [&] { o->R_BMP->setChecked(true); }, [] { return AppData().Options.ShowGraphic; }},
      {"strong matrix", [&] { o->chbStrongMatrix->setChecked(false); },
       [] { return !AppData().Options.StrongData; }},
      {"currency", [&] { o->cbCurrency->setCurrentText("CHF"); },
       [] { return AppData().Options.Currency() == "CHF"; }},
      {"imperial", [&] { o->rbUnitUS->setChecked(true); }, [] { return AppData().Options.Imperial(); }},
      {"certificate header", [&] { o->E_WQHeader->setText("Head"); },
       [] { return AppData().WelderQuali.Certification.Header == "Head"; }},
      {"certificate footer", [&] { o->E_WQFooter->setText("Foot"); },
       [] { return AppData().WelderQuali.Certification.Footer == "Foot"; }},
      {"pagination", [&] { o->cbPagination->setChecked(!o->cbPagination->isChecked()); },
       [] { return !XSetter->N("PrintWPS")->V("Pagination")->GetB(); }},
      {"WPS footer", [&] { o->E_WPSFooter->setText("WPS foot"); },
       [] { return XSetter->N("PrintWPS")->V("Footer")->S() == "WPS foot"; }},
      {"support", [&] { o->eSupport->setText("key words"); },
       [] { return XSetter->N("Support")->V("SupportString")->S() == "key words"; }},
      {"six-month passed", [&] { o->eSixM_Passed->SetValue(3); },
       [] { return TWeldersAlarmUtils::SixMonthDays()[0] == 3; }},
      {"six-month alarm", [&] { o->eSixM_Alarm->SetValue(15); },
       [] { return TWeldersAlarmUtils::SixMonthDays()[1] == 15; }},
      {"six-month warning", [&] { o->eSixM_Warning->SetValue(29); },
       [] { return TWeldersAlarmUtils::SixMonthDays()[2] == 29; }},
      {"certificate passed", [&] { o->eTest_Passed->SetValue(4); },
       [] { return TWeldersAlarmUtils::ValidCertDays()[0] == 4; }},
      {"certificate alarm", [&] { o->eTest_Alarm->SetValue(16); },
       [] { return TWeldersAlarmUtils::ValidCertDays()[1] == 16; }},
      {"certificate warning", [&] { o->eTest_Warning->SetValue(30); },
       [] { return TWeldersAlarmUtils::ValidCertDays()[2] == 30; }},
      {"other passed", [&] { o->eOtherCert_Passed->SetValue(5); },
       [] { return TWeldersAlarmUtils::OtherCertDays()[0] == 5; }},
      {"other alarm", [&] { o->eOtherCert_Alarm->SetValue(91); },
       [] { return TWeldersAlarmUtils::OtherCertDays()[1] == 91; }},
      {"other warning", [&] { o->eOtherCert_Warning->SetValue(181); },
       [] { return TWeldersAlarmUtils::OtherCertDays()[2] == 181; }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    o->LoadValues();
    // Guards the case itself: if the value were already stored, the check after saving would prove
    // nothing.
    EXPECT_FALSE(c.Stored());
    c.SetControl();
    o->SaveValues();
    EXPECT_TRUE(c.Stored());
    // and back: the stored value shows again after a fresh load
    o->eCompanyName->clear();
    // The company field was emptied just before. If loading did not refill it, the save below
    // would store an empty name and the first case would fail. For the other controls this shows
    // that loading and saving without an edit leaves the value alone.
    o->LoadValues();
    o->SaveValues();
    EXPECT_TRUE(c.Stored());
  }
  // The cases wrote Pagination and Footer into the PrintWPS node; its ASME child must still be
  // there afterwards.
  EXPECT_NE(XSetter->N("PrintWPS")->byNameWithNull("ASME"), nullptr);
  EXPECT_TRUE(o->rbUnitUS->isChecked());
  // leave the options as a first start has them
  AppData().Options.ShowGraphic = false;
  AppData().Options.SetImperial(false);
  // The controls still show the picture option and the US units. Without this load the next
  // SaveValues() would write them back over the two fields just reset.
  o->LoadValues();
}

TEST_F(OptionsHomeTest, LeavingByANavigationButtonOrByExitSavesAndSendsSettingsChanged) {
  // Two rounds on the same page, each with its own company name, so the exit round can't pass on
  // the text that the navigation round left in the file.
  for (bool byExit : {false, true}) {
    SCOPED_TRACE(byExit ? "exit" : "navigation");
    Bar()->ActionOf(olSettings)->trigger();
    Options()->eCompanyName->setText(byExit ? "By exit" : "By button");
    // Going to the options page may have sent events of its own; only those caused by leaving
    // count from here on.
    recorder.events.clear();
    if (byExit)
      Bar()->ExitAction()->trigger();
    else
      Bar()->ActionOf(olWPS)->trigger();
    // the page answers 51 by saving and sending 50 (delivered while 51 still travels)
    EXPECT_TRUE(recorder.events.contains(EV_SAVE_OPTIONS));
    // Only the presence of both events is checked, not their order: the second is sent while the
    // first is still being handed round, so the order in which the recorder gets them depends on
    // its place among the receivers.
    EXPECT_TRUE(recorder.events.contains(EV_SETTINGS_CHANGED));
    EXPECT_EQ(AppData().Options.CompanyName, byExit ? "By exit" : "By button");
    EXPECT_TRUE(SettingsFileText().contains(byExit ? "By exit" : "By button")) << "written when the page is left";
    QApplication::processEvents();  // the posted close: a page refuses it
    // TRefusingPage keeps the window open after the exit command. The tests that follow need that
    // window as well.
    EXPECT_TRUE(program->Run()->MainWindow()->isVisible());
  }
}

TEST_F(OptionsHomeTest, TheSeparatorRowCannotBeChosenByClickOrArrowKeys) {
  TffOptions* o = Options();
  Bar()->ActionOf(olSettings)->trigger();
  // The page has to be shown and laid out before a row has a display rectangle that a mouse click
  // can hit.
  QApplication::processEvents();
  TmyVTree* tree = o->Tree();
  ASSERT_EQ(tree->RootNodeCount(), 9);
  ASSERT_TRUE(o->SelectRow(4));
  // A refused choice returns false and leaves the current row where it was, here at 4.
  EXPECT_FALSE(o->SelectRow(5));
  EXPECT_EQ(o->CurrentRow(), 4);
  // a click on the separator row
  PVirtualNode separator = tree->GetFirst();
  // Five steps from the first node, row 0, lead to row 5, the separator.
  for (int i = 0; i < 5; ++i) separator = tree->GetNextSibling(separator);
  const QRect r = tree->GetDisplayRect(separator, 0);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(o->CurrentRow(), 4);
  // the arrow keys step over it, both ways
  tree->setFocus();
  // From row 4 one key press must land on 6, because 5 can't be current; the way up goes from 6
  // back to 4. The panel shown has to follow the row each time.
  QTest::keyClick(tree, Qt::Key_Down);
  EXPECT_EQ(o->CurrentRow(), 6);
  EXPECT_EQ(o->CurrentPanel(), o->PanelOfRow(6));
  QTest::keyClick(tree, Qt::Key_Up);
  EXPECT_EQ(o->CurrentRow(), 4);
  EXPECT_EQ(o->CurrentPanel()->objectName(), "pnlWelders");
  // the rows read their panels' captions
  EXPECT_EQ(tree->Text(tree->GetFirst(), 0), o->PanelOfRow(0)->Caption());
  // The tree keeps its row between tests, so it is put back to the first one.
  o->SelectRow(0);
}

TEST_F(OptionsHomeTest, ShowGraphicStoredOpensWithThePicturePanelEnabled) {
  TffOptions* o = Options();
  AppData().Options.ShowGraphic = true;
  // Init() has to carry the stored choice into the radio buttons and from there into the two
  // panels. Both directions are tried on the same page, so the second call also has to undo what
  // the first one enabled.
  o->Init();
  EXPECT_TRUE(o->R_BMP->isChecked());
  EXPECT_TRUE(o->Pnl_BMP->isEnabled());
  EXPECT_FALSE(o->Pnl_Text->isEnabled());
  AppData().Options.ShowGraphic = false;
  o->Init();
  EXPECT_TRUE(o->R_Text->isChecked());
  EXPECT_TRUE(o->Pnl_Text->isEnabled());
  EXPECT_FALSE(o->Pnl_BMP->isEnabled());
}

TEST_F(OptionsHomeTest, AFileThatIsNoPictureLeavesThePreviewEmptyWithANote) {
  QTemporaryDir dir;
  // The name ends like a picture's but the content is text, so the suffix alone can't tell the two
  // files apart.
  const QString bad = dir.filePath("logo.png");
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a picture");
  f.close();
  const QString good = dir.filePath("good.png");
  QImage img(40, 20, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(good));
  TffOptions* o = Options();
  // The good picture goes in first. Only with a filled preview does the check after the bad file
  // show that the old picture is removed and not just left standing.
  o->E_BMP->SetFileName(good);
  EXPECT_FALSE(o->IM->pixmap().isNull());
  o->E_BMP->SetFileName(bad);
  EXPECT_TRUE(o->IM->pixmap().isNull());
  EXPECT_FALSE(o->lblPictureNote->text().isEmpty());
  // Takes the path out of the field again, since the temporary folder goes away with this test.
  o->E_BMP->SetFileName(QString());
}

TEST(FolderCompare, SameFolderTable) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath("Data/sub"));
  ASSERT_TRUE(QDir(dir.path()).mkpath("Other"));
  // Gives one folder two different paths, which no comparison of the cleaned-up text alone could
  // find equal.
  ASSERT_TRUE(QFile::link(dir.filePath("Data"), dir.filePath("Link")));
  const QString data = dir.filePath("Data") + "/";
  struct TCase {
    QString Typed;
    bool Same;
  };
  // Each path is compared with the Data folder written with a trailing separator. For example
  // Data/sub/.. steps into sub and out again and so is Data, while Data/sub begins with the same
  // text and is still another folder.
  const TCase cases[] = {
      {dir.filePath("Data"), true},         // without the trailing "/"
      {dir.filePath("Data") + "//", true},  // doubled separator
      {dir.filePath("Data/sub/.."), true},  // ".."
      {dir.filePath("Link"), true},         // the same folder through a link
      {dir.filePath("Other"), false},       // another folder
      {dir.filePath("Data/sub"), false},    // a folder below it
      {dir.filePath("Missing/"), false},    // a folder not yet made
  };
  for (const TCase& c : cases) EXPECT_EQ(SameFolder(c.Typed, data), c.Same) << c.Typed.toStdString();
}

TEST_F(OptionsHomeTest, ANewDataFolderIsStoredWithTheRestartNoteAndABadOneIsReported) {
  TffOptions* o = Options();
  // Message boxes are recorded in Boxes instead of being shown, where a modal box would wait for a
  // click. The scope puts the service in place until the end of the test.
  auto service = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(service);
  // the folder in use, typed without its trailing separator: nothing new
  QString inUse = SC_DATA_PATH;
  while (inUse.endsWith('/')) inUse.chop(1);
  o->ofDataPath->SetFileName(inUse);
  o->SaveValues();
  EXPECT_TRUE(AppData().MainData.DataPathNew.isEmpty());
  EXPECT_TRUE(service->Boxes.isEmpty());
  // a new folder: stored and the restart note shown
  QTemporaryDir dir;
  // The folder does not exist yet and is typed without a trailing separator; the stored path must
  // end in one.
  o->ofDataPath->SetFileName(dir.filePath("NewData"));
  o->SaveValues();
  EXPECT_EQ(AppData().MainData.DataPathNew, dir.filePath("NewData") + "/");
  ASSERT_EQ(service->Boxes.size(), 1);
  EXPECT_TRUE(service->Boxes[0].Text.contains(dir.filePath("NewData"))) << service->Boxes[0].Text.toStdString();
  EXPECT_TRUE(service->Boxes[0].Text.contains("restart")) << service->Boxes[0].Text.toStdString();
  // a folder that can't be made: reported, not stored
  QFile blocker(dir.filePath("file"));
  // A plain file stands where the parent folder would have to be. Creating file/Data therefore
  // fails whatever rights the user running the test has, which a write-protected folder would not
  // ensure.
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  o->ofDataPath->SetFileName(dir.filePath("file/Data"));
  // A line edit sends this signal when Return is pressed or the focus leaves it. Setting the name
  // from code does neither, so the signal is sent by hand.
  emit o->ofDataPath->Edit()->editingFinished();  // reported as soon as it is typed
  ASSERT_EQ(service->Boxes.size(), 2);
  o->SaveValues();  // and not once more on leaving
  // The refused path must not replace the one accepted before, so the earlier new folder is still
  // the stored one.
  EXPECT_EQ(AppData().MainData.DataPathNew, dir.filePath("NewData") + "/");
  ASSERT_EQ(service->Boxes.size(), 2);
  EXPECT_TRUE(service->Boxes[1].Text.contains("file"));
  EXPECT_EQ(service->Boxes[1].DlgType, mtError);
  // Choosing the folder in use again withdraws the pending change. Otherwise the settings would
  // keep pointing to a temporary folder that is about to vanish.
  o->ofDataPath->SetFileName(SC_DATA_PATH);
  o->SaveValues();
  EXPECT_TRUE(AppData().MainData.DataPathNew.isEmpty());
}

TEST(SupportMail, LinkTable) {
  struct TCase {
    QString Prefix;
    QString Expected;
  };
  // The characters & = ? have a meaning of their own in a link, so they must be escaped inside the
  // subject: "A & B" becomes A%20%26%20B. Letters outside ASCII are escaped byte by byte in UTF-8,
  // so ü becomes %C3%BC.
  const TCase cases[] = {
      {"morvane", "mailto:support@x.example?subject=morvane%201.2.3.4&body="},
      {"A & B", "mailto:support@x.example?subject=A%20%26%20B%201.2.3.4&body="},
      {"Prüfung", "mailto:support@x.example?subject=Pr%C3%BCfung%201.2.3.4&body="},
      {"a=b?c", "mailto:support@x.example?subject=a%3Db%3Fc%201.2.3.4&body="},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(SupportMailLink("support@x.example", c.Prefix, "1.2.3.4"), c.Expected);
  // what the desktop gets keeps the subject whole
  QUrl url;
  // The link is followed through the check that fills url. The result is asserted because url is
  // of use only if the request was accepted.
  ASSERT_EQ(
      CheckShellRequest("open", SupportMailLink("support@x.example", "A & B ü", "1.2.3.4"), QString(), &url),
      srOK);
  // An unescaped & would end the subject there, and the query would return only the part before
  // it.
  EXPECT_EQ(QUrlQuery(url).queryItemValue("subject", QUrl::FullyDecoded), "A & B ü 1.2.3.4");
}

TEST_F(OptionsHomeTest, MailCommandCarriesTheFourPartVersion) {
  Other()->acHelpMail->trigger();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].scheme(), "mailto");
  const QString subject = QUrlQuery(opened[0]).queryItemValue("subject", QUrl::FullyDecoded);
  EXPECT_TRUE(QRegularExpression("^\\S.* \\d+\\.\\d+\\.\\d+\\.\\d+$").match(subject).hasMatch())
      << subject.toStdString();
}

TEST_F(OptionsHomeTest, MissingReleaseNotesAndManualAreReportedByName) {
  auto service = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(service);
  // The release notes may or may not lie beside the test program, so both outcomes are accepted:
  // the file is opened, or a box names it.
  const bool notesThere = QFile::exists(GetAppPath() + "whatsnew.txt");
  Home()->lblVersClick();
  if (notesThere) {
    EXPECT_EQ(opened.size(), 1);
  } else {
    ASSERT_EQ(service->Boxes.size(), 1);
    EXPECT_TRUE(service->Boxes[0].Text.contains("whatsnew.txt"));
  }
  EXPECT_TRUE(OpenProgramFile(GetAppPath() + "no-such-manual.html") == false);
  // The last box is asked for, not a fixed index, because the click above may or may not have
  // added one before it.
  EXPECT_TRUE(service->Boxes.last().Text.contains("no-such-manual.html"));
}

TEST_F(OptionsHomeTest, PluginLogosOnePerNameAndAMissingFileDoesNotStopTheOthers) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath("a"));
  ASSERT_TRUE(QDir(dir.path()).mkpath("b"));
  QImage img(60, 30, QImage::Format_RGB32);
  img.fill(Qt::blue);
  ASSERT_TRUE(img.save(dir.filePath("a/logo1.png")));
  ASSERT_TRUE(img.save(dir.filePath("b/logo1.png")));
  ASSERT_TRUE(img.save(dir.filePath("b/other.png")));
  TffHome* h = Home();
  // Of the five entries three remain. The first logo1.png is taken and the second dropped for its
  // name, although it lies in another folder; missing.png stays as a link without a picture; the
  // entry without a file is left out; other.png stays although it has no address.
  h->LoadPluginLogos({{dir.filePath("a/logo1.png"), "https://a.example/"},
                      {dir.filePath("b/logo1.png"), "https://b.example/"},  // shares the name: skipped
                      {dir.filePath("b/missing.png"), "https://c.example/"},
                      {QString(), "https://d.example/"},  // no logo file
                      {dir.filePath("b/other.png"), QString()}});
  const QList<TLinkImage*> logos = h->Logos();
  ASSERT_EQ(logos.size(), 3);
  EXPECT_EQ(logos[0]->URL(), "https://a.example/");
  EXPECT_FALSE(logos[0]->Picture().isNull());
  // This is missing.png. The picture after it is loaded all the same, so one bad file does not end
  // the loop.
  EXPECT_TRUE(logos[1]->Picture().isNull());
  EXPECT_FALSE(logos[2]->Picture().isNull());
  // isVisibleTo() tells whether the label would show if the page did, so the answer does not
  // depend on the page being on screen.
  EXPECT_FALSE(h->findChild<QLabel*>("lblNoCatalogues")->isVisibleTo(h));
  // A new load replaces the logos of the one before. An empty list leaves none and brings the note
  // back.
  h->LoadPluginLogos({});
  EXPECT_TRUE(h->Logos().isEmpty());
  EXPECT_TRUE(h->findChild<QLabel*>("lblNoCatalogues")->isVisibleTo(h));
}

TEST_F(OptionsHomeTest, ALanguageSwitchChangesBarHomeAndOptionsAtOnce) {
  TffOptions* o = Options();
  Bar()->ActionOf(olSettings)->trigger();
  EXPECT_EQ(Home()->LogoName(), "Morv9en");
  EXPECT_EQ(Bar()->Buttons()[0]->Caption(), "Home");
  o->cbLanguage->SetValue("de");
  // The handler is called directly, so the test does not rely on SetValue() reporting the change
  // by itself.
  o->cbLanguageChange();
  EXPECT_EQ(Lingua().GetLingua(), "de");
  EXPECT_EQ(AppData().MainData.Language(), "de");
  EXPECT_EQ(Bar()->Buttons()[0]->Caption(), Lingua().Text("DlgOutlook", "ouHome"));
  // The comparison with the table alone would also hold if nothing had been switched, with both
  // sides still English. The fixed word shows that German is really in use.
  EXPECT_EQ(Bar()->Buttons()[0]->Caption(), "Start");
  EXPECT_EQ(Home()->LogoName(), "Morv9de");
  EXPECT_TRUE(Home()->lblVers->text().startsWith("Version: "));
  EXPECT_EQ(o->PanelOfRow(0)->Caption(), "Firmendaten");
  EXPECT_EQ(o->cbLanguage->GetValue(), "de");
  EXPECT_EQ(Other()->acHelpManual->text(), "Handbuch");
  // and back
  o->cbLanguage->SetValue("en");
  // The program is shared, so the language has to return to English; the same places are checked
  // again because a switch must work in both directions.
  o->cbLanguageChange();
  EXPECT_EQ(Home()->LogoName(), "Morv9en");
  EXPECT_EQ(o->PanelOfRow(0)->Caption(), "Company data");
  EXPECT_EQ(Other()->acHelpManual->text(), "Manual");
  EXPECT_EQ(Globals().OutlookItem(), olSettings);  // still on the page
}

// The language switch applies at once; numbers and dates keep the format the
// session started with, and the options say so under the language choice
// while the chosen language writes them otherwise.
TEST_F(OptionsHomeTest, ALanguageSwitchSaysThatNumbersKeepTheFormatOfTheStart) {
  // Stands for a session started with German number format. It stays in force while only the
  // language of the texts changes below.
  morvtest::LocaleGuard german(QStringLiteral("de_DE"));
  TffOptions* o = Options();
  Bar()->ActionOf(olSettings)->trigger();
  auto* note = o->findChild<QLabel*>("lblNumberFormat");
  ASSERT_NE(note, nullptr);
  o->cbLanguage->SetValue("de");
  o->cbLanguageChange();
  EXPECT_FALSE(note->isVisibleTo(note->parentWidget())) << "German writes numbers as the session does";
  o->cbLanguage->SetValue("en");
  o->cbLanguageChange();
  // English writes 1234.5 where the session writes 1234,5, so the note is now due.
  EXPECT_TRUE(note->isVisibleTo(note->parentWidget()));
  // The check stops after the number sample and takes up the text again at its end; the date
  // between them is not compared.
  EXPECT_TRUE(note->text().startsWith("Numbers and dates keep the format the program started with (1234,5, "))
      << note->text().toStdString();
  EXPECT_TRUE(note->text().endsWith("the new language's format applies from the next start."));
  // The switch to English must leave the default locale alone, otherwise the note would be untrue.
  EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
  o->cbLanguage->SetValue("de");
  o->cbLanguageChange();
  EXPECT_FALSE(note->isVisibleTo(note->parentWidget()));
  o->cbLanguage->SetValue("en");
  o->cbLanguageChange();
}

TEST_F(OptionsHomeTest, ManualCommandOpensOrNamesTheMissingFileAndUpdateStartWithoutDownloadDoesNothing) {
  auto service = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(service);
  const QString manual = Lingua().Text("Common", "coFileHelp");
  // With an empty name the check further down would pass for any message, since every text
  // contains the empty one.
  ASSERT_FALSE(manual.isEmpty());
  Other()->acHelpManual->trigger();
  if (QFile::exists(GetAppPath() + manual)) {
    EXPECT_EQ(opened.size(), 1);
  } else {
    ASSERT_EQ(service->Boxes.size(), 1);
    EXPECT_TRUE(service->Boxes[0].Text.contains(manual));
  }
  // The manual may have been opened or reported, so the counts at this point are noted and the
  // update command is measured against them.
  const qsizetype boxes = service->Boxes.size(), opens = opened.size();
  Other()->acWebUpdateStart->trigger();
  EXPECT_EQ(service->Boxes.size(), boxes);
  EXPECT_EQ(opened.size(), opens);
}

TEST_F(OptionsHomeTest, TheUsersCatalogueEditorsAreHostedLoadedOnArrivalAndSavedOnLeaving) {
  TffOptions* o = Options();
  ASSERT_NE(o, nullptr);
  QTemporaryDir data;
  // Sends the user's catalogue files to a temporary folder, so that the test starts without any
  // and leaves none behind.
  DMmyGWLoader().SetDataPath(data.path());
  const std::pair<const char*, const char*> hosts[] = {
      {"ffPluginDlg_OwnGW", "pnlOwnGW"}, {"ffPluginDlg_OwnSZW", "pnlOwnSZW"}, {"ffPluginDlg_OwnGas", "pnlOwnGas"}};
  for (const auto& [name, panel] : hosts) {
    auto* editor = MainEnv()->GetObj<TffPluginMainBase>(QString::fromLatin1(name));
    ASSERT_NE(editor, nullptr) << name;
    auto* host = o->findChild<QWidget*>(QString::fromLatin1(panel));
    ASSERT_NE(host, nullptr) << panel;
    // It is not enough that editor and panel both exist: the editor must sit inside its own panel,
    // at whatever depth.
    EXPECT_TRUE(host->isAncestorOf(editor)) << name;
  }
  // an editor fills its page's height
  Bar()->ActionOf(olSettings)->trigger();
  ASSERT_TRUE(o->SelectRow(6));
  QApplication::processEvents();
  auto* gw = MainEnv()->GetObj<QWidget>("ffPluginDlg_OwnGW");
  QWidget* client = gw->parentWidget();
  // At least eight tenths of the parent's height are asked for, which leaves room for margins. A
  // parent 500 high needs an editor of 400.
  EXPECT_GE(gw->height(), client->height() * 8 / 10) << gw->height() << " of " << client->height();
  Bar()->ActionOf(olHome)->trigger();
  auto* gas = MainEnv()->GetObj<TffPluginMainBase>("ffPluginDlg_OwnGas");
  // The second arrival is the one that matters: if the page loaded its data again without dropping
  // the old, the count would be 2.
  for (int round = 0; round < 2; ++round) {
    Bar()->ActionOf(olSettings)->trigger();  // event 61: the user's tab only, loaded once
    ASSERT_EQ(gas->PageDatas.Count(), 1);
    EXPECT_NE(gas->PageDatas.GetUserTree(), nullptr);
    Bar()->ActionOf(olHome)->trigger();
  }
  EXPECT_FALSE(QFile::exists(data.filePath("myGas.wat4")));  // nothing changed: nothing written
  Bar()->ActionOf(olSettings)->trigger();
  // A new entry whose editing is ended counts as a change, unlike the two visits above, so leaving
  // the page now has to write the file.
  gas->PageDatas.GetUserTree()->DoNew();
  gas->PageDatas.GetUserTree()->Tree->EndEditNode();
  Bar()->ActionOf(olHome)->trigger();  // event 51 saves
  EXPECT_TRUE(QFile::exists(data.filePath("myGas.wat4")));
  DMmyGWLoader().SetDataPath(QString());
}

// The update wizard takes its texts from the language table; without an
// update address in the settings its check says that none is configured.
TEST_F(OptionsHomeTest, UpdateCheckWithoutAnAddressSaysSoInTheLanguageOfTheProgram) {
  auto service = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(service);
  TwuState state = wuNone;
  QString shown, done, exitCaption;
  // The function runs in place of the dialog's own loop when the command below opens it. It copies
  // state and texts into locals because the form may be gone once the command returns.
  service->QueueDialog([&](QObject* ADialog) {
    auto* form = dynamic_cast<TffmyWebUpdate*>(ADialog);
    // For any other dialog the locals keep their start values, and the checks below fail instead
    // of reading from a wrong type.
    if (!form) return int(mrCancel);
    form->show();
    QTest::mouseClick(form->Button, Qt::LeftButton);
    state = form->State();
    shown = form->lblInfo->text();
    // Puts the form into its finished state directly, so the closing text and the button's caption
    // can be read without a download.
    form->Preview(wuDownloadComplete, QString(), QString(), 100);
    done = form->lblInfo->text();
    exitCaption = form->Button->text();
    form->hide();
    return int(mrCancel);
  });
  Other()->acWebUpdate->trigger();
  EXPECT_EQ(service->Dialogs.size(), 1);
  EXPECT_EQ(state, wuNoHost);
  EXPECT_FALSE(shown.isEmpty());
  EXPECT_EQ(shown, Lingua().Text("Dialogs", "webupNoHost"));
  // Both sides are reduced to single spaces, so line breaks set for the layout do not count as a
  // difference.
  EXPECT_EQ(done.simplified(), Lingua().Text("Dialogs", "webupCompleteDownloadText").simplified());
  EXPECT_EQ(exitCaption, Lingua().Text("Actions", "acExit"));
}

// A value kept in the settings is in the file as soon as the user has changed it, before the page is left.
TEST_F(OptionsHomeTest, AChangedValueIsWrittenAtOnce) {
  TffOptions* o = Options();
  Bar()->ActionOf(olSettings)->trigger();
  ASSERT_TRUE(o->SelectRow(1));  // the printouts
  QApplication::processEvents();
  o->E_WPSFooter->setFocus();
  o->E_WPSFooter->selectAll();
  // Real key strokes are used because text set from code does not count as an edit by the user in
  // a line edit.
  QTest::keyClicks(o->E_WPSFooter, "Footer typed by hand");
  EXPECT_FALSE(SettingsFileText().contains("Footer typed by hand"));
  // Return ends the edit, and that is the moment of writing. The check before it shows that the
  // single key strokes do not write yet.
  QTest::keyClick(o->E_WPSFooter, Qt::Key_Return);
  EXPECT_TRUE(SettingsFileText().contains("Footer typed by hand"));
  const bool paginated = o->cbPagination->isChecked();
  // Aims at the box at the left edge. A check box ignores clicks on the empty space beside its
  // label, where the middle of a wide one may lie.
  QTest::mouseClick(o->cbPagination, Qt::LeftButton, {}, QPoint(8, o->cbPagination->height() / 2));
  ASSERT_NE(o->cbPagination->isChecked(), paginated);
  // The variable holds the state before the click, so the file must show the opposite: True before
  // means False now.
  EXPECT_TRUE(SettingsFileText().contains(paginated ? "<Pagination Value=\"False\"" : "<Pagination Value=\"True\""));
  Bar()->ActionOf(olHome)->trigger();
}

// The alarm limits of the welder register are whole days: a decimal mark
// typed into one is refused where it is typed, with a word in the language
// of the program, and the days typed so far stay for their correction.
TEST_F(OptionsHomeTest, ADecimalMarkTypedIntoWholeDaysIsRefusedWithAWord) {
  // Both marks are refused in both languages. The message quotes the text as it would have become,
  // \"1,\" or \"1.\", but ends with the decimal mark of the language, which need not be the one
  // typed.
  const struct {
    const char* Language;
    const char* Locale;
    char Mark;
    const char* Said;
  } cases[] = {
      {"en", "en_GB", ',', "\"1,\" is no whole number: this field takes a whole number such as 12, without \".\""},
      {"en", "en_GB", '.', "\"1.\" is no whole number: this field takes a whole number such as 12, without \".\""},
      {"de", "de_DE", ',', "\"1,\" ist keine ganze Zahl: Dieses Feld nimmt eine ganze Zahl wie 12 auf, ohne \",\""},
      {"de", "de_DE", '.', "\"1.\" ist keine ganze Zahl: Dieses Feld nimmt eine ganze Zahl wie 12 auf, ohne \",\""},
  };
  InstallControlsTexts();  // as start-up does
  TffOptions* o = Options();
  Bar()->ActionOf(olSettings)->trigger();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Language) + " " + c.Mark);
    // Language and number format are switched together, and the guard ends with each round, so no
    // case inherits the format of the one before.
    morvtest::LocaleGuard locale(QString::fromLatin1(c.Locale));
    o->cbLanguage->SetValue(QString::fromLatin1(c.Language));
    o->cbLanguageChange();
    auto service = std::make_shared<TScriptedDialogService>();
    TDialogServiceScope scope(service);
    TIntegerEdit* days = o->eSixM_Passed;
    days->setFocus();
    days->selectAll();
    QTest::keyClicks(days, "1");
    QTest::keyClick(days, c.Mark);
    ASSERT_EQ(service->Boxes.size(), 1);
    EXPECT_EQ(service->Boxes[0].Text, QString::fromUtf8(c.Said));
    // The mark was kept out of the field, while the digit before it was neither selected nor
    // removed.
    EXPECT_EQ(days->text(), QStringLiteral("1"));
    // whole days go in without a word
    QTest::keyClicks(days, "5");
    // The 5 joins the 1 that stayed, which shows that the field still accepts input after a
    // refusal. The box count below stays at 1.
    EXPECT_EQ(days->text(), QStringLiteral("15"));
    EXPECT_EQ(service->Boxes.size(), 1);
  }
  o->cbLanguage->SetValue(QStringLiteral("en"));
  o->cbLanguageChange();
  // Leaving the page saves whatever the fields show. Without this line the 15 typed above would
  // become the stored limit.
  o->eSixM_Passed->SetValue(TWeldersAlarmUtils::SixMonthDays()[0]);  // the days as they were
  Bar()->ActionOf(olHome)->trigger();
}

// The language lists offer the languages the program has texts in, nothing that would show English
// as if it worked.
TEST_F(OptionsHomeTest, TheLanguageListsOfferOnlyLanguagesWithTexts) {
  TffOptions* o = Options();
  auto codes = [](const TMorvValueCombo* ACombo) {
    QStringList result;
    // A line holds the code, an equals sign and the text shown; only the part before the first
    // equals sign is kept.
    for (const QString& line : ACombo->ItemLines()) result << line.section(u'=', 0, 0);
    return result;
  };
  // Whole lists are compared, so a missing, additional or moved language fails the test. The
  // second list differs only by the choice of none at its head.
  EXPECT_EQ(codes(o->cbLanguage), QStringList({"de", "en", "en-a"}));
  EXPECT_EQ(codes(o->cbLanguageAlternative), QStringList({"none", "de", "en", "en-a"}));
}
