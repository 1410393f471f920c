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
// TffInfoBox1 ("ffInfoBox1"): a small box on top of everything that shows
// a one-line notice while the caller keeps the program busy (tasks
// "TaskShowInfo" with a text identifier of section "New", "TaskCloseInfo").

#include <QImage>
#include <QList>

#include "shell/ShellEvents.h"
#include "framework/Tasks.h"
#include "views/FormBase.h"

class QLabel;

namespace morv {

class TAction;
class TmyTransparentButton;


class TffOutlook2 : public TffBase {
  Q_OBJECT
 public:
  explicit TffOutlook2(QWidget* AParent = nullptr);

  void InitLang() override;
  void InitImages(IImages* AImages) override;
  void DoEventFIFO(IqorEvent& AEvent) override;

  // Checks the button of the current item; repaints the buttons.
  void UpdateBtns();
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

  QList<TmyTransparentButton*> FBtnList;
  QList<TAction*> FActions;  // the module actions in button order
  TAction* FAcExit = nullptr;
  QImage FImage1;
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
