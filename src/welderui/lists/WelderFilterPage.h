#pragma once
// TffPropsWelderFilter: the filter tab of the welder page. The coordinator
// types parts of names, numbers, norms or scope values and flips switches
// for active and inactive welders and qualifications; the page turns its
// controls into criteria of the program-wide welder filter and runs it over
// the register, whose tree then shows only the rows that match.
//
// Typing is applied once per burst: the first change of a burst starts a
// delay of 500 ms that further changes don't postpone; a switch applies at
// once. The delay reads its clock through TWelderFilterDelay so that tests
// drive it without waiting.
//
// The edits carry no labels: each paints its hint while it is empty and not
// focused.

#include <QLineEdit>
#include <functional>

#include "views/FormBase.h"

class QCheckBox;
class QLabel;
class QTimer;

namespace morv {

class TToggleSwitch;
class TWelderQualiFilter;

// A line edit that paints its hint while it is empty and not focused.
class TWelderFilterEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TWelderFilterEdit(QWidget* AParent = nullptr);
  QString Hint() const { return FHint; }
  void SetHint(const QString& AHint);

 protected:
  void paintEvent(QPaintEvent* AEvent) override;

 private:
  QString FHint;
};

// One delayed application per burst of changes.
class TWelderFilterDelay : public QObject {
  Q_OBJECT
 public:
  explicit TWelderFilterDelay(std::function<void()> AOnDue, QObject* AParent = nullptr);
  static constexpr int kIntervalMs = 500;
  // Starts the delay unless it runs: a running one is not restarted.
  void Start();
  void Stop();
  bool Running() const { return FRunning; }
  // Fires when the delay has passed on the clock (the timer calls it).
  void Poll();
  // The clock in milliseconds; tests give their own.
  void SetClock(std::function<qint64()> AClock) { FClock = std::move(AClock); }

 private:
  std::function<void()> FOnDue;
  std::function<qint64()> FClock;
  QTimer* FTimer;
  qint64 FStarted = 0;
  bool FRunning = false;
};

class TffPropsWelderFilter : public TffBase {
  Q_OBJECT
 public:
  explicit TffPropsWelderFilter(QWidget* AParent = nullptr);

  // The inherited step; then the first application when data is set.
  void AfterSetData() override;
  void InitLang() override;
  // The criteria from the controls, then the filter over the register.
  void UpdateFilter();
  // The criteria from the controls, in the order the filter keeps them.
  void FillFilterData();
  // The hints of the six-month dates, by the range box.
  void InitLangSixMonth();
  // The filter used: the program's, unless a test gives its own.
  void SetFilter(TWelderQualiFilter* AFilter) { FFilter = AFilter; }
  TWelderFilterDelay* Delay() const { return FDelay; }
  // Counts the applications (tests, benchmark).
  int Applications() const { return FApplications; }

  TWelderFilterEdit *eName, *eSurName, *eFirma, *eAbt, *eWelderNo;
  TToggleSwitch *swWelderActiv, *swWelderInactive, *swQualiActive, *swQualiInactive;
  TWelderFilterEdit *eQualiNorm, *eQualiWPSNo, *eQualiBelegNr, *eQualiSixMonthVon, *eQualiSixMonthBis;
  QCheckBox* cbDate6MonthRange;
  TToggleSwitch *swScopeTest, *swScopeRange;
  TWelderFilterEdit *eScopePoT, *eScopeJointType, *eScopeMatGroup, *eScopeThickness, *eScopeDiameter, *eScopeProcess,
      *eScopeFillerGroup, *eScopeFiller, *eScopePosition;
  // the captions of the panels pnlWelder, pnlActive and pnlQuali
  QLabel *lblWelder, *lblActive, *lblQuali;

 private:
  void OnEditChange();
  void cbDate6MonthRangeClick();
  void SetFilterScope(TWelderQualiFilter& AFilter, const QString& AScopePart) const;
  TWelderQualiFilter& Filter() const;

  TWelderFilterDelay* FDelay;
  TWelderQualiFilter* FFilter = nullptr;
  int FApplications = 0;
};

}  // namespace morv
