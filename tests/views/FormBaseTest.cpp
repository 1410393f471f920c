/*
 * Checks how forms and dialogs are set up, given data and taken down. The recording classes append
 * a word to one shared log whenever a hook runs, and the tests compare that log with the expected
 * order. FormEnv registers the forms in an environment and creates them by name; the FormBase
 * tests build forms directly and so see them without one. Because the log outlives a test, it has
 * to be cleared before the steps being checked. Much of the rest concerns lifetimes: form, owner,
 * panel and data may each go first, and no stale pointer or observer may remain.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QScrollArea>
#include <QWheelEvent>

#include "data/node/BaseData.h"
#include "data/node/SelDatas.h"
#include "data/node/ValueData.h"
#include "framework/ActionPool.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "lang/LookupDlg.h"
#include "views/BaseDlg.h"
#include "views/DMImages.h"
#include "views/FormBase.h"

using namespace morv;

namespace {

// Created on first use and shared by all tests of the program, so entries of an earlier test stay
// until someone clears them.
QStringList& Log() {
  static QStringList log;
  return log;
}

// A form that writes down which of its operations ran, in order.
class TRecForm : public TffBase {
 public:
  explicit TRecForm(QWidget* AParent = nullptr) : TffBase(AParent) {}
  // A null service is logged as "images none", so a call without a service can be told from no
  // call at all.
  void InitImages(IImages* AImages) override { Log() << (AImages ? "images" : "images none"); }
  void InitLang() override { Log() << "lang"; }
  void InitActions(IActionPool* APool) override { Log() << (APool ? "actions" : "actions none"); }
  void SetLookupDlg(ILookupDlg* APanel) override {
    Log() << "lookup";
    // Passed on to the base, which keeps the panel; GetLookupDlg and ClearLookup rely on that.
    TffBase::SetLookupDlg(APanel);
  }
  void SettingData(TBaseData* AData) override {
    Log() << (AData ? "setting " + AData->GetDataName() : QStringLiteral("setting none"));
    // Counted inside the hook, since that is the one moment that shows whether the form already
    // observes the data.
    observersWhileSetting = AData ? AData->ObserverCount() : -1;
  }
  void UpdateGUIData() override { Log() << "show"; }
  void UpdateGUIDatas(TSelectionList* ASelection) override {
    // Logs -1 for a null selection, which keeps it apart from an empty one with 0.
    Log() << QStringLiteral("show selection %1").arg(ASelection ? ASelection->Count() : -1);
  }
  void WriteSettings() override { Log() << "write"; }
  void DoObserverUpdateObj(const QString& ANotice, TObject*) override { Log() << "notice " + ANotice; }
  // Changes the proposed value through the reference before it is stored, so the test can see that
  // the hook has a say in the result.
  void ValueChanging(TValueData*, QString& ANewValue, bool&) override { ANewValue = ANewValue.toUpper(); }
  void ValueChanged(TValueData* AValue) override { Log() << "changed " + AValue->GetValue(); }
  // -2 means SettingData has not run, -1 that it ran without data; real counts start at 0.
  int observersWhileSetting = -2;
};

// A dialog that records its own settings pair apart from the form base's.
class TRecDlg : public TffBaseDlg {
 public:
  // Logs the button's text to prove that the button exists and has its caption when the settings
  // are loaded.
  void LoadSettings() override { Log() << "load " + btnOK->text(); }
  void InitLang() override {
    TffBaseDlg::InitLang();
    Log() << "lang";
  }
  void WriteDlgSettings() override { Log() << "dialog write"; }
  void WriteSettings() override { Log() << "form write"; }
};

// An owner that carries a side panel (or none).
class THost : public TffBase {
 public:
  using TffBase::TffBase;
};

// Counts the ClearLookup calls, so a test can tell whether a form reached this panel; the other
// methods do nothing.
class TFakePanel : public TObject, public ILookupDlg {
 public:
  void ClearLookup() override { ++cleared; }
  void InitValue(TValueData*, TMatrixItem*, const QString&, QWidget*) override {}
  void FilterLookUp(const QString&, TLookupFilterType) override {}
  void SetTreeFirstColWidth(int) override {}
  int cleared = 0;
};

class TFakeImages : public TObject, public IImages {
 public:
  int GetImageIndex(TImageListType, const QString&) override { return -1; }
  void InitControls(const QList<QObject*>&, TImageListType) override {}
  void AssignImage(QObject*, const QString&, TImageListType) override {}
  void AssignImage(QObject*, int, TImageListType) override {}
  void Draw(QPainter&, int, int, int, bool) override {}
  void Draw(QPainter&, int, int, const QString&, bool) override {}
  int Size(TImageListType) const override { return 16; }
  TmyImageList* WorkImageList(TImageListType, bool) override { return nullptr; }
};

// An environment with an image service and an action pool, and the forms
// above registered by name.
struct FormEnv : ::testing::Test {
  FormEnv() {
    Log().clear();
    objects.Add("DMImages", EnvClass<TFakeImages>(), TqorInitFunc(), {ServiceID<IImages>()}, 3, true);
    objects.Add("Actionpool", EnvClass<TqorActionPool>(), TqorInitFunc(), {ServiceID<IActionPool>()}, 1, true);
    objects.Add("ffRec", EnvClass<TRecForm>(), [](TqorEnvironment*, TObject*) { Log() << "init"; }, -1);
    objects.Add("ffRecDlg", EnvClass<TRecDlg>(), -1);
    // Has to follow the Add calls. The forms are not created here: the log is not cleared
    // afterwards, and the first test finds the entries of a single form in it.
    env.CreateRegisteredObjects();
  }
  TqorEnvObjects objects;
  // Built from objects, so it must be declared after it; it is also destroyed before it.
  TqorEnvironment env{objects};
};

}  // namespace

TEST_F(FormEnv, CreationByNameRunsTheLifeCycleInOrder) {
  TFakePanel panel;
  THost host;
  // The host gets its panel before the form exists, because the form looks for one among its
  // owners while it is being created.
  host.SetLookupDlg(&panel);
  auto* form = env.CreateObj<TRecForm>("ffRec", &host);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->parent(), &host);  // the owner is the parent
  // The registered init function runs first, then the services arrive. The "lookup" entry shows
  // that the host's panel was found and handed over.
  EXPECT_EQ(Log(), QStringList({"init", "images", "lookup", "lang", "actions"}));
  EXPECT_EQ(form->GetLookupDlg(), &panel);
  EXPECT_EQ(form->GetEnvironment(), &env);
  EXPECT_EQ(env.GetName(form), "ffRec");

  TBaseData root(nullptr, QStringLiteral("Root"));
  Log().clear();
  form->SetData(&root);
  form->AfterSetData();
  EXPECT_EQ(Log(), QStringList({"setting Root", "show"}));
  EXPECT_EQ(form->observersWhileSetting, 0);  // observed only after SettingData
  EXPECT_EQ(root.ObserverCount(), 1);

  // events of the bus: 1 the captions, 52 the settings
  Log().clear();
  env.EventFIFO()->SendEvent(EV_LANGUAGE_CHANGED);
  env.EventFIFO()->SendEvent(EV_MAIN_WINDOW_CLOSING);
  // An event the form does not react to; it must add nothing to the log.
  env.EventFIFO()->SendEvent(7);
  EXPECT_EQ(Log(), QStringList({"lang", "write"}));

  // destroying the form: the data is no longer observed, the environment forgets it
  delete form;
  EXPECT_EQ(root.ObserverCount(), 0);
  EXPECT_EQ(env.Obj("ffRec"), nullptr);
  Log().clear();
  // The deleted form must no longer be reached by the bus, so the log stays empty.
  env.EventFIFO()->SendEvent(EV_LANGUAGE_CHANGED);
  EXPECT_TRUE(Log().isEmpty());
}

TEST_F(FormEnv, OwnerDiesFirst) {
  auto* host = new THost;
  auto* form = env.CreateObj<TRecForm>("ffRec", host);
  // Turns null when the form dies, so it can be asked after the host has deleted its child. The
  // environment must forget the form on this path as well, not just on a direct delete.
  TWeak<TObject> alive(form);
  delete host;
  EXPECT_FALSE(alive);
  EXPECT_EQ(env.Obj("ffRec"), nullptr);
}

TEST(FormBase, LookupDiscoveryStopsAtTheFirstOwnerThatCarriesThePanel) {
  TFakePanel panel;
  THost top;
  top.SetLookupDlg(&panel);

  // a plain widget between them is passed by
  QWidget plain(&top);
  TRecForm viaPlain(&plain);
  viaPlain.FindLookupDlg();
  EXPECT_EQ(viaPlain.GetLookupDlg(), &panel);

  // a form without a panel ends the walk: the one further up is not asked
  THost middle(&top);
  TRecForm below(&middle);
  below.FindLookupDlg();
  EXPECT_EQ(below.GetLookupDlg(), nullptr);
  below.ClearLookup();  // nothing to clear
  EXPECT_EQ(panel.cleared, 0);

  // no owner at all
  TRecForm alone;
  alone.FindLookupDlg();
  EXPECT_EQ(alone.GetLookupDlg(), nullptr);

  // The panel's count was still 0 before this call, so the 1 comes from viaPlain alone.
  viaPlain.ClearLookup();
  EXPECT_EQ(panel.cleared, 1);
}

TEST(FormBase, APanelThatGoesFirstLeavesNone) {
  auto panel = std::make_unique<TFakePanel>();
  TRecForm form;
  form.SetLookupDlg(panel.get());
  EXPECT_EQ(form.GetLookupDlg(), panel.get());
  // The form must drop its pointer by itself when the panel dies; the ClearLookup at the end would
  // otherwise call into a destroyed object.
  panel.reset();
  EXPECT_EQ(form.GetLookupDlg(), nullptr);
  form.ClearLookup();
}

TEST(FormBase, SettingData) {
  Log().clear();
  TBaseData a(nullptr, QStringLiteral("A"));
  TBaseData b(nullptr, QStringLiteral("B"));
  TRecForm form;
  form.SetData(&a);
  // Setting the held object again must neither run SettingData nor register a second observer,
  // which would deliver each notice twice.
  form.SetData(&a);  // the same object: nothing
  EXPECT_EQ(Log(), QStringList({"setting A"}));
  EXPECT_EQ(a.ObserverCount(), 1);

  form.SetData(&b);
  EXPECT_EQ(a.ObserverCount(), 0);
  EXPECT_EQ(b.ObserverCount(), 1);
  Log().clear();
  // Both objects send the same text, and one entry is expected: the form left the first object
  // when it took the second.
  a.NotifyTaskObservers(QStringLiteral("&ObsRefilter"), &a, false);
  b.NotifyTaskObservers(QStringLiteral("&ObsRefilter"), &b, false);
  EXPECT_EQ(Log(), QStringList({"notice &ObsRefilter"}));

  Log().clear();
  form.SetData(nullptr);
  EXPECT_EQ(Log(), QStringList({"setting none"}));
  EXPECT_EQ(b.ObserverCount(), 0);
  EXPECT_EQ(form.GetData(), nullptr);
}

TEST(FormBase, DataWithASelectionShowsTheSelectedObjects) {
  // the welder register's way: the document carries its selection list
  struct TRegister : TBaseData, ISelDatas {
    TRegister() : TBaseData(nullptr, QStringLiteral("Register")), sel(this) {}
    TSelectionList* GetSelDatas() override { return &sel; }
    TSelectionList sel;
  } reg;
  TRecForm form;
  Log().clear();
  form.SetData(&reg);
  form.AfterSetData();
  EXPECT_EQ(Log(), QStringList({"setting Register", "show", "show selection 0"}));
}

TEST(FormBase, ValueNoticesReachTheHooksAndDataMayDieFirst) {
  Log().clear();
  auto root = std::make_unique<TBaseData>(nullptr, QStringLiteral("Root"));
  auto* value = new TValueData(root.get(), QStringLiteral("Name"));
  root->AddToValueList(value);
  TRecForm form;
  form.SetData(value);
  // "abc" goes through ValueChanging, is stored as "ABC", and ValueChanged then reports the stored
  // text.
  value->SetValue(QStringLiteral("abc"));  // ValueChanging rewrites it
  EXPECT_EQ(value->GetValue(), QStringLiteral("ABC"));
  // Looks for the entry alone, because other notices of the value may be logged around it.
  EXPECT_TRUE(Log().contains(QStringLiteral("changed ABC")));

  // The value goes with its root while the form still holds it, and the form's data must read null
  // from then on.
  root.reset();
  EXPECT_EQ(form.GetData(), nullptr);
  Log().clear();
  // Null is already what the form holds, so SettingData does not run. Replacing live data by null
  // does log "setting none".
  form.SetData(nullptr);  // nothing held any more
  EXPECT_TRUE(Log().isEmpty());
}

TEST(FormBase, AFormOfNoEnvironmentGetsNothingFromItsInitialisation) {
  Log().clear();
  TRecForm form;
  // Without an environment no step runs at all; even a call with a null service would show up as
  // "images none" or "actions none".
  form.AfterInitEnvironment();
  EXPECT_TRUE(Log().isEmpty());
  EXPECT_EQ(form.GetEnvironment(), nullptr);
}

TEST(FormBase, WheelScrollsOnlyAVisibleBar) {
  QScrollArea area;
  area.resize(200, 100);
  auto* form = new TRecForm;
  // Far higher than the 100 pixels of the area, so the vertical bar has to appear. The area owns
  // the form after setWidget.
  form->setMinimumHeight(1000);
  area.setWidget(form);
  area.show();
  QScrollBar* bar = area.verticalScrollBar();
  ASSERT_TRUE(bar->isVisible());
  // An angle of -120 is one notch of a common wheel, turned down. With 3 lines per notch and a
  // single step of 20 the bar would end at 60.
  QWheelEvent down(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(form, &down);
  EXPECT_EQ(bar->value(), QApplication::wheelScrollLines() * bar->singleStep());

  TRecForm bare;
  bare.show();
  QWheelEvent again(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&bare, &again);
  // With no bar to scroll the event stays unaccepted, which lets Qt offer it to a parent widget.
  EXPECT_FALSE(again.isAccepted());
}

TEST_F(FormEnv, DialogSettingsAndCaptions) {
  auto scripted = std::make_shared<TScriptedDialogService>();
  // Kept so that the former service can be put back at the end.
  auto old = SetDialogService(scripted);
  auto* dlg = env.CreateObj<TRecDlg>("ffRecDlg");
  ASSERT_TRUE(dlg);
  // the settings come before the captions, and the captions before the environment steps' own
  ASSERT_GE(Log().size(), 2);
  // Compares the first two entries alone, since the environment's steps may add more after them.
  EXPECT_EQ(Log().mid(0, 2), QStringList({"load OK", "lang"}));
  EXPECT_NE(dlg->btnCancel->text(), QStringLiteral("OK"));

  // every closing writes the dialog's own settings; event 52 the form base's
  for (int answer : {mrOk, mrCancel}) {
    Log().clear();
    // Runs in place of the modal loop. The form sits inside the dialog passed in, hence the search
    // among its children before a button is clicked.
    scripted->QueueDialog([answer](QObject* ADialog) {
      auto* inner = ADialog->findChild<TRecDlg*>();
      (answer == mrOk ? inner->btnOK : inner->btnCancel)->click();
      return answer;
    });
    EXPECT_EQ(dlg->ShowModal(), answer);
    // One entry, although the callback both clicks a button and returns a result: the settings are
    // written once per closing.
    EXPECT_EQ(Log(), QStringList({"dialog write"}));
  }
  Log().clear();
  // Closes without any button, and the settings must be written all the same.
  scripted->QueueDialogResult(mrCancel);
  EXPECT_EQ(dlg->ShowModal(), mrCancel);
  EXPECT_EQ(Log(), QStringList({"dialog write"}));
  // Two from the loop and one from the queued result.
  EXPECT_EQ(scripted->Dialogs.size(), 3);

  Log().clear();
  env.EventFIFO()->SendEvent(EV_MAIN_WINDOW_CLOSING);
  EXPECT_EQ(Log(), QStringList({"form write"}));
  SetDialogService(old);
  // Created without an owner, so the test has to delete it.
  delete dlg;
}
