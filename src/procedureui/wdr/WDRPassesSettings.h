#pragma once
// TffWDRPassesSettings ("ffWDRPassesSettings"): the small pop-up of the pass
// tab with the three automatic calculations of a weld data record: pass
// numbering, heat input and travel speed. Its data is the record's settings
// node; switching one on runs that calculation over every pass (the model
// does it).
//
// The pop-up lives as long as the card and is only shown and hidden. While
// shown, a 100 ms timer watches the cursor: once it has been inside the
// pop-up and then leaves it, the pop-up hides itself; one the cursor never
// entered stays until its tool button is pressed again.

#include <QPoint>
#include <functional>

#include "views/props/PropsBase.h"

class QTimer;

namespace morv {

class TMorvCheckBox;

class TffWDRPassesSettings : public TffPropsBase {
  Q_OBJECT
 public:
  explicit TffWDRPassesSettings(QWidget* AParent = nullptr);
  void InitLang() override;

  // One look at the cursor (the timer's work).
  void Timer1Timer();
  bool WasInForm() const { return FwasInForm; }

  TMorvCheckBox* cbAutoCount = nullptr;
  TMorvCheckBox* cbAutoCalcEnergy = nullptr;
  TMorvCheckBox* cbAutoCalcSpeed = nullptr;
  QTimer* Timer1 = nullptr;
  // Where the cursor is on the screen; tests script it.
  std::function<QPoint()> CursorPos;

 protected:
  void showEvent(QShowEvent* AEvent) override;
  void hideEvent(QHideEvent* AEvent) override;

 private:
  bool FwasInForm = false;
};

}  // namespace morv
