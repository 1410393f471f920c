#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "controls/Panel.h"
#include "views/Progress.h"

using namespace morv;

namespace {

// The progress window on a clock the test moves.
struct ProgressTest : ::testing::Test {
  ProgressTest() { form.SetClock([this]() { return now; }); }
  std::uint32_t now = 1000;
  TffProgress form;
};

}  // namespace

TEST_F(ProgressTest, ShortOperationsNeverShowTheWindow) {
  form.Anzeigen(QStringLiteral("Reading"), 10, stBalken, 2000, false);
  for (int i = 0; i < 3; ++i) {
    now += 30;
    form.Inc();
  }
  EXPECT_FALSE(form.isVisible());
  form.Verbergen(0);
  EXPECT_FALSE(form.isVisible());
  // the operation is over: later steps of nobody bring it up
  now += 5000;
  form.Inc();
  EXPECT_FALSE(form.isVisible());
}

TEST_F(ProgressTest, TheDelayIsCheckedAtEachStepAcrossAClockWrap) {
  now = 0xFFFFFF00u;
  form.Anzeigen(QStringLiteral("Reading"), 0, stInfo, 500, false);
  now += 400;  // wraps
  form.Inc();
  EXPECT_FALSE(form.isVisible());
  form.Info(QStringLiteral("still"));  // never shows the window
  now += 200;
  form.Info(QStringLiteral("still"));
  EXPECT_FALSE(form.isVisible());
  form.SetTextCounter(1);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.lblInfo->text(), QStringLiteral("still"));
}

TEST_F(ProgressTest, KindsShowTheirPanels) {
  struct Case {
    TProgressShowType Kind;
    bool Abort;
    bool Bar, Counter, Cancel;
  };
  const Case cases[] = {{stBalken, false, true, false, false}, {stText, true, false, true, true},
                        {stInfo, false, false, false, false}, {stInfo, true, false, false, true}};
  for (const Case& c : cases) {
    form.Anzeigen(QStringLiteral("x"), -5, c.Kind, 0, c.Abort);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.pnlBalken->isVisible(), c.Bar);
    EXPECT_EQ(form.pnlText->isVisible(), c.Counter);
    EXPECT_EQ(form.btnCancel->isVisible(), c.Cancel);
    EXPECT_EQ(form.isModal(), c.Abort);  // with cancel: only the progress takes input
    EXPECT_EQ(form.PB->maximum(), 0);
    form.Verbergen(0);
    EXPECT_FALSE(form.isVisible());
  }
}

TEST_F(ProgressTest, CounterAndBar) {
  form.Anzeigen(QStringLiteral("Counting"), 0, stText, 0, false);
  for (int i = 0; i < 3; ++i) form.Inc();
  EXPECT_EQ(form.lblCounter->text(), QStringLiteral("3"));
  form.SetTextCounter(10);
  EXPECT_EQ(form.lblCounter->text(), QStringLiteral("10"));
  form.Inc();
  EXPECT_EQ(form.lblCounter->text(), QStringLiteral("4"));

  form.Anzeigen(QStringLiteral("Bar"), 2, stBalken, 0, false);
  EXPECT_EQ(form.lblCounter->text(), QStringLiteral("0"));
  form.Inc();
  form.Inc();
  EXPECT_EQ(form.PB->value(), 2);
  form.Inc();  // past the end: starts again
  EXPECT_EQ(form.PB->value(), 1);
}

TEST_F(ProgressTest, CancelIsTakenOnceAndClearedByTheNextOperation) {
  form.Anzeigen(QStringLiteral("Long"), 5, stBalken, 0, true);
  form.btnCancel->click();
  EXPECT_TRUE(form.GetAborted());
  EXPECT_FALSE(form.btnCancel->isEnabled());
  form.btnCancel->click();
  EXPECT_TRUE(form.GetAborted());
  form.Anzeigen(QStringLiteral("Next"), 5, stBalken, 0, true);
  EXPECT_FALSE(form.GetAborted());
  EXPECT_TRUE(form.btnCancel->isEnabled());
}

TEST_F(ProgressTest, MinimumTimeWaitsOnATimerNotOnTheCaller) {
  form.Anzeigen(QStringLiteral("Saving"), 0, stInfo, 0, false);
  now += 200;
  form.Verbergen(1500);  // returns at once
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.HidePending());
  EXPECT_EQ(form.PendingHideInterval(), 1300);
  form.HideNow();  // what the timer does
  EXPECT_FALSE(form.isVisible());

  // a new operation cancels a pending hide
  form.Anzeigen(QStringLiteral("First"), 0, stInfo, 0, false);
  form.Verbergen(1500);
  EXPECT_TRUE(form.HidePending());
  form.Anzeigen(QStringLiteral("Second"), 0, stInfo, 0, false);
  EXPECT_FALSE(form.HidePending());
  EXPECT_TRUE(form.isVisible());

  // past the minimum time, or never shown: hidden at once
  now += 2000;
  form.Verbergen(1500);
  EXPECT_FALSE(form.HidePending());
  EXPECT_FALSE(form.isVisible());
}
