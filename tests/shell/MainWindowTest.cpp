// The main window with its navigation bar, on a started program whose
// welder and WPQR pages are stand-ins that record what they are asked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "ProgramRunSupport.h"
#include "controls/TransparentButton.h"
#include "framework/ActionPool.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "framework/Images.h"
#include "cost/CostData.h"
#include "costui/CostCalcMain.h"
#include "shell/EmptyPage.h"
#include "shell/MainWindow.h"
#include "shell/MorvEnvironment.h"
#include "shell/Outlook.h"
#include "shell/Startup.h"
#include "views/DMImages.h"
#include "views/Globals.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "lang/DataPool.h"
#include "welders/WelderCommands.h"
#include "welders/WelderData.h"

using namespace morv;

namespace {

// A module page that may refuse to close and counts the questions.
class TStandInPage : public TffBaseMain {
 public:
  bool CanCloseForm() override {
    ++asked;
    return allowClose;
  }
  static inline bool allowClose = true;
  int asked = 0;
};
class TWelderStandIn : public TStandInPage {};
class TWPQRStandIn : public TStandInPage {};

struct TRecorder : TObject, IqorEventSupport {
  // the options page's answer to 51 (event 50) is tested with that page
  void DoEventFIFO(IqorEvent& e) override {
    if (e.GetTyp() != EV_SETTINGS_CHANGED) events << e.GetTyp();
  }
  QList<int> events;
};

class MainWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    EnvObjects().Add("ffWelderMain", EnvClass<TWelderStandIn>(), 9);
    EnvObjects().Add("ffWPQRMain", EnvClass<TWPQRStandIn>(), 9);
    program = new shelltest::TProgramRun;
    ASSERT_TRUE(program->Start());
  }
  static void TearDownTestSuite() {
    TStandInPage::allowClose = true;
    program->Run()->MainWindow()->close();
    program->Stop();
    EnvObjects().Remove("ffWelderMain");
    EnvObjects().Remove("ffWPQRMain");
    delete program;
  }
  void SetUp() override {
    EventFIFO()->Anmelden(&recorder);
    TStandInPage::allowClose = true;
    Globals().SetOutlookItem(olHome);
    recorder.events.clear();
  }
  void TearDown() override { EventFIFO()->Abmelden(&recorder); }
  TffMain* Main() const { return program->Run()->MainWindow(); }
  TffOutlook2* Bar() const { return MainEnv()->GetObj<TffOutlook2>("ffOutlook"); }
  TStandInPage* Page(const char* AName) const { return MainEnv()->GetObj<TStandInPage>(AName); }

  static inline shelltest::TProgramRun* program = nullptr;
  TRecorder recorder;
};

}  // namespace

TEST_F(MainWindowTest, EveryItemShowsItsPageOrItsEmptyFrame) {
  ASSERT_NE(Bar(), nullptr);
  EXPECT_EQ(Bar()->parentWidget(), Main()->PnlLeft());
  ASSERT_EQ(Bar()->Buttons().size(), 8);
  for (TMorvOutLookItem item : {olHome, olWPS, olWelder, olWPQ, olWPQR, olCostCalc, olSettings}) {
    SCOPED_TRACE(int(item));
    Bar()->ActionOf(item)->trigger();
    QWidget* page = Main()->PageOf(item);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->parentWidget(), Main()->PnlApp());
    for (TMorvOutLookItem other : {olHome, olWPS, olWelder, olWPQ, olWPQR, olCostCalc, olSettings})
      if (other != item) EXPECT_FALSE(Main()->PageOf(other)->isVisible());
    const bool standIn = item == olWelder || item == olWPQR || item == olSettings || item == olHome || item == olWPS ||
                         item == olCostCalc || item == olWPQ;
    EXPECT_EQ(Main()->IsPlaceholder(item), !standIn);
    if (auto* empty = qobject_cast<TffEmptyPage*>(page)) {
      EXPECT_EQ(empty->Caption(), OutlookItemCaption(item));
      EXPECT_FALSE(empty->Note().isEmpty());
    }
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Bar()->Buttons()[i]->Checked(), Bar()->Buttons()[i]->Action() == Bar()->ActionOf(item));
    QApplication::processEvents();
  }
  EXPECT_EQ(Page("ffWelderMain")->GetOutlookItem(), olWelder);
  EXPECT_EQ(Bar()->Buttons()[0]->Caption(), "Home");
  EXPECT_GE(Bar()->Buttons()[0]->ImageIndex(), 0);
}

TEST_F(MainWindowTest, SettingsItemEventOrders) {
  Bar()->ActionOf(olSettings)->trigger();
  EXPECT_EQ(recorder.events, QList<int>({EV_OUTLOOK_ITEM_CHANGED, EV_OPTIONS_SHOWN}));
  recorder.events.clear();
  Bar()->ActionOf(olSettings)->trigger();  // again while shown: save, show, load
  EXPECT_EQ(recorder.events, QList<int>({EV_SAVE_OPTIONS, EV_OUTLOOK_ITEM_CHANGED, EV_OPTIONS_SHOWN}));
  recorder.events.clear();
  Bar()->ActionOf(olWPS)->trigger();
  EXPECT_EQ(recorder.events, QList<int>({EV_SAVE_OPTIONS, EV_OUTLOOK_ITEM_CHANGED}));
}

TEST_F(MainWindowTest, ExitFromTheOptionsSavesThemFirstAndARefusingPageStopsTheAsking) {
  TStandInPage::allowClose = false;
  Page("ffWelderMain")->asked = 0;
  Page("ffWPQRMain")->asked = 0;
  Bar()->ActionOf(olSettings)->trigger();
  recorder.events.clear();
  Bar()->ExitAction()->trigger();
  EXPECT_EQ(recorder.events, QList<int>({EV_SAVE_OPTIONS}));
  EXPECT_EQ(Page("ffWelderMain")->asked, 0);  // the close is posted, not run inside the click
  QApplication::processEvents();
  EXPECT_TRUE(Main()->isVisible());
  EXPECT_EQ(Page("ffWelderMain")->asked, 1);
  EXPECT_EQ(Page("ffWPQRMain")->asked, 0);  // asked after the one that refused
  EXPECT_FALSE(recorder.events.contains(EV_MAIN_WINDOW_CLOSING));
}

TEST_F(MainWindowTest, OneImageServiceAndOneProgressWindow) {
  EXPECT_EQ(MainEnv()->Obj("DMImages"), static_cast<TObject*>(DMImages()));
  EXPECT_EQ(MainEnv()->GetImages(), static_cast<IImages*>(DMImages()));
  EXPECT_NE(MainEnv()->Obj("ffProgress"), nullptr);
  EXPECT_NE(EnvObjects().Find("DMImages"), nullptr);  // the entry is back for later environments
  EXPECT_EQ(MainEnv()->Obj("ffMain"), static_cast<TObject*>(Main()));
}

TEST_F(MainWindowTest, InfoBoxTasks) {
  auto* box = MainEnv()->GetObj<TffInfoBox1>("ffInfoBox1");
  ASSERT_NE(box, nullptr);
  MainEnv()->ExecuteTask("ffInfoBox1", "TaskShowInfo", {"xlT_InfoBoxCaption"});
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->Text(), "Information");
  MainEnv()->ExecuteTask("ffInfoBox1", "TaskOther", {});
  EXPECT_TRUE(box->isVisible());
  MainEnv()->ExecuteTask("ffInfoBox1", "TaskCloseInfo", {});
  EXPECT_FALSE(box->isVisible());
}

TEST_F(MainWindowTest, ABackgroundShorterThanTheBarIsStretched) {
  const QImage original = Bar()->Background();
  EXPECT_EQ(original.size(), QSize(160, 1140));
  QImage shortOne(160, 10, QImage::Format_RGB32);
  shortOne.fill(Qt::red);
  Bar()->SetBackground(shortOne);
  const QImage painted = Bar()->grab().toImage();
  EXPECT_EQ(QColor(painted.pixel(2, painted.height() - 2)), QColor(Qt::red));
  Bar()->SetBackground(original);
}

TEST_F(MainWindowTest, TheCostButtonShowsTheCostWindowWithItsDocument) {
  Bar()->ActionOf(olCostCalc)->trigger();
  QApplication::processEvents();
  auto* page = qobject_cast<TffCostCalcMain*>(Main()->PageOf(olCostCalc));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isVisible());
  EXPECT_EQ(page->GetOutlookItem(), olCostCalc);
  ASSERT_NE(page->CostData(), nullptr);
  EXPECT_EQ(page->CostData()->Calcs()->GetCount(), 1);
  EXPECT_FALSE(page->acNewCalc->icon().isNull());
  // an unchanged document lets the program close without a question
  EXPECT_TRUE(page->CanCloseForm());
}

// The alarm glyph of the welder button: which register changes move it,
// none before event 5, one update per turn of the event loop.
TEST_F(MainWindowTest, TheWelderButtonFollowsTheRegistersAlarmLevel) {
  SetTodayForTests(QDate(2026, 6, 15));
  auto* reg = dynamic_cast<TAllQualiData*>(MainEnv()->DataPool()->AllQualiData());
  ASSERT_NE(reg, nullptr);
  TmyTransparentButton* button = Bar()->Buttons()[4];
  const auto set = [](TBaseData* AData, const char* AName, const QString& AText) {
    AData->ValueD(QString::fromLatin1(AName))->SetValue(AText);
  };
  const auto setDate = [](TBaseData* AData, const QDate& ADate) {
    AData->ValueD(QStringLiteral("ExamDate"))->SetDate(double(DayNumber(ADate)));
  };
  TWelder* welder = TWelderEdits::AddWelder(*reg);
  ASSERT_NE(welder, nullptr);
  std::unique_ptr<TWeldQuali> made = TWelderEdits::NewQualification("E", "W", "SI");
  TWeldQuali* quali = made.get();
  welder->GetQualis()->Add(made.release());
  setDate(quali, QDate(2025, 10, 1));  // six-month confirmation passed: level 4
  QApplication::processEvents();
  // no event 5 yet: no glyph, and event 50 alone attaches nothing
  EXPECT_FALSE(Bar()->AlarmAttached());
  EventFIFO()->SendEvent(EV_SETTINGS_CHANGED);
  EXPECT_FALSE(Bar()->AlarmAttached());
  EXPECT_TRUE(button->MessageGlyph().isNull());

  EventFIFO()->SendEvent(EV_WELDERS_LOADED);
  ASSERT_TRUE(Bar()->AlarmAttached());
  EXPECT_EQ(reg->GetAlarmValue(), "4");
  EXPECT_FALSE(button->MessageGlyph().isNull());
  const QImage passed = button->MessageGlyph().toImage();

  struct Case {
    const char* change;
    std::function<void()> apply;
    bool updates;
  };
  TWelder* second = nullptr;
  const Case cases[] = {
      {"a welder's name", [&] { set(welder, "Name", "Kim"); }, false},
      {"a qualification's remark", [&] { set(quali, "BelegNumber", "B-7"); }, false},
      {"the exam date (six-month date announced)", [&] { setDate(quali, QDate(2026, 6, 10)); }, true},
      {"the qualification's state", [&] { set(quali, "State", "0"); }, true},
      {"the welder's state", [&] { set(welder, "State", "0"); }, true},
      {"a welder added", [&] { second = TWelderEdits::AddWelder(*reg); }, true},
      {"a welder deleted", [&] { TWelderEdits::Delete(*reg, second); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    const int before = Bar()->AlarmUpdates();
    c.apply();
    QApplication::processEvents();
    EXPECT_EQ(Bar()->AlarmUpdates() - before, c.updates ? 1 : 0);
  }
  EXPECT_EQ(reg->GetAlarmValue(), "0");  // the only welder is inactive
  EXPECT_TRUE(button->MessageGlyph().isNull());
  // a burst of changes gives one update
  const int before = Bar()->AlarmUpdates();
  set(welder, "State", "1");
  set(quali, "State", "1");
  setDate(quali, QDate(2025, 10, 1));
  QApplication::processEvents();
  EXPECT_EQ(Bar()->AlarmUpdates() - before, 1);
  EXPECT_EQ(reg->GetAlarmValue(), "4");
  EXPECT_EQ(button->MessageGlyph().toImage(), passed);
  TWelderEdits::Delete(*reg, welder);
  QApplication::processEvents();
  EXPECT_TRUE(button->MessageGlyph().isNull());
  reg->SetModified(false);
  SetTodayForTests(QDate());
}
