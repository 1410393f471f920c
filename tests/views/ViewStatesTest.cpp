// View states, the navigation item, the command pools and the commands bound to edit fields.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "controls/edits/MyEdits2.h"
#include "framework/EventBus.h"
#include "framework/Tasks.h"
#include "views/CtrlAction.h"
#include "views/Globals.h"
#include "views/ViewStates.h"

using namespace morv;

TEST(ViewStates, EveryChangeIsReportedAlsoToTheSameValue) {
  TGUIViewStates states;  // the start values report nothing: no handler yet
  EXPECT_EQ(states.WelderViewState().Kind(), vkWelder);
  EXPECT_EQ(states.WelderViewState().WorldNorm(), "E");
  EXPECT_EQ(states.WPQRViewState().WorldNorm(), "E");
  QList<TViewStateChangeKind> seen;
  states.SetOnViewStateChanged([&](TViewStateChangeKind k) { seen << k; });
  states.WelderViewState().SetWorldNorm("A");
  states.WelderViewState().SetKind(vkQualification);
  states.WPQRViewState().SetWorldNorm("E");  // unchanged, still reported
  // Three calls give three reports, in call order. The kind names only the view state that
  // changed: setting the norm and setting the kind of the welder state both arrive as ckWelder.
  EXPECT_EQ(seen, QList<TViewStateChangeKind>({ckWelder, ckWelder, ckWPQR}));
  EXPECT_EQ(states.WelderViewState().WorldNorm(), "A");
}

namespace {
// Keeps only the type of each event, in order of arrival.
struct TRecorder : TObject, IqorEventSupport {
  void DoEventFIFO(IqorEvent& e) override { events << e.GetTyp(); }
  QList<int> events;
};
}  // namespace

TEST(Globals, ChoosingAnItemSendsEvent2EveryTime) {
  auto bus = std::make_shared<TqorEventFIFO>();
  SetEventFIFO(bus);
  TRecorder recorder;
  bus->Anmelden(&recorder);
  // The recorder is already listening here, and the exact list checked below has no room for an
  // event sent by the reset.
  ResetGlobals();
  EXPECT_EQ(Globals().OutlookItem(), olHome);
  Globals().SetOutlookItem(olWPS);
  Globals().SetOutlookItem(olWPS);
  EXPECT_EQ(Globals().OutlookItem(), olWPS);
  // The second choice sets the value already held and must still send its event.
  EXPECT_EQ(recorder.events, QList<int>({EV_OUTLOOK_ITEM_CHANGED, EV_OUTLOOK_ITEM_CHANGED}));
  // The bus was given a plain pointer, so the recorder signs off before it goes out of scope. The
  // two calls after it put the program-wide state back for other tests.
  bus->Abmelden(&recorder);
  SetEventFIFO(nullptr);
  ResetGlobals();
}

TEST(Globals, TheProgramWidePoolFilesEachNameOnce) {
  TMorvActionPool pool;
  QAction a, b;
  pool.Register("acSave", &a);
  pool.Register("acSave", "WPS", &b);
  EXPECT_EQ(pool.GetAction("acSave"), &a);
  EXPECT_EQ(pool.GetAction("acsave"), nullptr);
  // The same name with "WPS" is an entry of its own, which neither replaces nor clashes with the
  // plain one.
  EXPECT_EQ(pool.GetActionC("acSave", "WPS"), &b);
  EXPECT_THROW(pool.Register("acSave", &b), EDuplicateName);
  {
    // The action dies at the end of this block while the pool lives on, so the pool must answer
    // null afterwards, not a dangling pointer.
    QAction gone;
    pool.Register("acGone", &gone);
  }
  EXPECT_EQ(pool.GetAction("acGone"), nullptr);
  EXPECT_EQ(&ActionPool(), &ActionPool());
}

TEST(CtrlAction, ReadsItsFieldsByKeyAndFollowsTheName) {
  QLineEdit name, title;
  TMyKalenderEdit2 from;
  TExtensionAction action;
  action.SetControls({{"Name", &name}, {"Title", &title}, {"FromDate", &from}});
  EXPECT_FALSE(action.isEnabled());  // bound with an empty name
  name.setText("Hans Müller");
  EXPECT_TRUE(action.isEnabled());
  EXPECT_EQ(action.asString("Name"), "Hans Müller");
  EXPECT_EQ(action.asString("Job"), QString());
  // This key is bound to a plain text field, so there is no date to read and the answer is 0.
  EXPECT_EQ(action.asDate("Name"), 0);
  name.clear();
  EXPECT_FALSE(action.isEnabled());
  // rebinding lets go of the old fields
  QLineEdit other;
  action.SetControls({{"Name", &other}});
  name.setText("x");
  // The new name field is empty, so the text typed into the old one must not enable the action.
  EXPECT_FALSE(action.isEnabled());
  EXPECT_EQ(action.asString("Title"), QString());
}
