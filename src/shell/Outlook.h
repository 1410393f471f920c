#pragma once
// TffOutlook2: the navigation bar of the main window ("ffOutlook"): a
// column of large image buttons on a dark picture, one per module, and the
// exit button. The button of the current item is shown checked.
//
// Choosing an item sets Globals().OutlookItem (event 2: the main window
// shows its page). Leaving the options page first sends event 51 (the
// options are saved); arriving there sends event 61 afterwards (its
// catalogue pickers load the user's catalogues). The exit button saves the
// options the same way and posts the close of the main window, so the
// close runs after the click has finished.
//
// Once the welder register is loaded (event 5) the welder button carries
// the merged alarm picture of the register's highest alarm level as its
// overlay glyph. An observer on the register marks the picture stale on
// every change that can move the level (a date that grades an alarm, a
// "State", a welder or qualification added or deleted); the picture is
// worked out once per turn of the event loop, however many changes came.
//
// TffInfoBox1 ("ffInfoBox1"): a small box on top of everything that shows
// a one-line notice while the caller keeps the program busy (tasks
// "TaskShowInfo" with a text identifier of section "New", "TaskCloseInfo").

#include <QImage>
#include <QList>
#include <memory>

#include "views/Events.h"
#include "framework/Tasks.h"
#include "views/FormBase.h"

class QLabel;

namespace morv {

class TAction;
class TBaseData;
class TmyTransparentButton;
class TObserver;


class TffOutlook2 : public TffBase {
  Q_OBJECT
 public:
  explicit TffOutlook2(QWidget* AParent = nullptr);
  ~TffOutlook2() override;

  void InitLang() override;
  void InitImages(IImages* AImages) override;
  void DoEventFIFO(IqorEvent& AEvent) override;

  // Checks the button of the current item; repaints the buttons; once the
  // register is followed, the welder button's alarm glyph.
  void UpdateBtns();
  // A notice of the followed register: a change that can move the alarm
  // level marks the glyph stale.
  void DoObserverAlarm(const QString& ANotice, TObject* AObj);
  // True while the register is followed (from event 5 to the exit).
  bool AlarmAttached() const { return FAlarmRegister.get() != nullptr; }
  // How often the glyph was worked out (the tests count updates).
  int AlarmUpdates() const { return FAlarmUpdates; }
  // The buttons from top to bottom: home, WPS, PQR, WPQR, welders, cost,
  // options, exit.
  const QList<TmyTransparentButton*>& Buttons() const { return FBtnList; }
  TAction* ActionOf(TMorvOutLookItem AItem) const;
  TAction* ExitAction() const { return FAcExit; }
  // The picture behind the buttons (160 x 1140).
  const QImage& Background() const { return FImage1; }
  void SetBackground(const QImage& AImage);

 protected:
  void paintEvent(QPaintEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;

 private:
  void acHomeExecute(TMorvOutLookItem AItem);
  void acExitExecute();
  TAction* MakeAction(const QString& AName, TMorvOutLookItem AItem);
  void AttachAlarm();
  void DetachAlarm();
  void UpdateAlarmGlyph();

  QList<TmyTransparentButton*> FBtnList;
  QList<TAction*> FActions;  // the module actions in button order
  TAction* FAcExit = nullptr;
  QImage FImage1;
  std::shared_ptr<TObserver> FObserverAlarm;
  TWeak<TObject> FAlarmRegister;
  IImages* FImages = nullptr;
  TWeak<TObject> FImagesAlive;
  bool FAlarmStale = false;
  int FAlarmUpdates = 0;
};

// The dark picture of the bar, drawn once.
QImage OutlookBackground();

class TffInfoBox1 : public TffBase, public ITask {
  Q_OBJECT
 public:
  explicit TffInfoBox1(QWidget* AParent = nullptr);
  // "TaskShowInfo" (text identifier) shows the notice, "TaskCloseInfo"
  // closes it; other names do nothing.
  void ExecuteTask(const QString& ATaskName, const QStringList& AParams) override;
  // Shows the text of the identifier (section "New") and paints it at once.
  void ShowText(const QString& ATextID);
  QString Text() const;

 private:
  QLabel* FLabel1;
};

// The program-wide box, made on first use.
void ShowInfo(const QString& ATextID);
void CloseInfo();

}  // namespace morv
