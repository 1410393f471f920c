#pragma once
// TffProgress: the progress window of long operations on the GUI thread,
// published in the environment as "ffProgress" under IProgress (declared
// with the safe save, data/io/SafeSave.h); callers never see the class.
//
// The window comes up once an operation has lasted longer than its delay
// (checked at each step), shows an info line and, by kind, a bar or a
// counter, and optionally a cancel button. While the button is offered the
// window is application-modal: the steps let it take clicks, but no other
// window gets input, so no other command can start in the middle of the
// operation. Verbergen never blocks: the window stays up on a timer for the
// rest of its minimum time, and a new Anzeigen cancels that.
//
// Time comes from a monotonic millisecond clock that tests replace.

#include <QTimer>
#include <cstdint>
#include <functional>

#include "data/io/SafeSave.h"
#include "views/FormBase.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace morv {

class TPanel;

class TffProgress : public TffBase, public IProgress {
  Q_OBJECT
 public:
  using TClock = std::function<std::uint32_t()>;

  explicit TffProgress(QWidget* AParent = nullptr);
  ~TffProgress() override;

  bool GetAborted() const override { return FAborted; }
  void Anzeigen(const QString& AText, int AMax, TProgressShowType AShowType, std::uint32_t ADelayTime,
                bool AShowAbort) override;
  void Update() override;
  void Verbergen(std::uint32_t AMinTime) override;
  void Inc() override;
  void SetTextCounter(std::uint32_t ACount) override;
  void Info(const QString& AText) override;

  // The captions in the current language.
  void InitLang() override;

  // Replaces the clock (none: the monotonic clock of the process).
  void SetClock(TClock AClock);
  // A hide waits for the rest of the minimum time; how long is left (ms).
  bool HidePending() const { return FHideTimer.isActive(); }
  int PendingHideInterval() const { return FHideTimer.interval(); }
  // What the hide timer does when it fires.
  void HideNow();

  QLabel* lblInfo;
  TPanel* pnlText;
  QLabel* lblText;
  QLabel* lblCounter;
  TPanel* pnlBalken;
  QProgressBar* PB;
  QPushButton* btnCancel;

 private:
  std::uint32_t Now() const;
  void CheckDelay();
  void ShowWindow();
  void StepDone();
  void btnCancelClick();

  TPanel* Panel1;
  TPanel* Panel2;
  std::uint32_t DelayTime = 0;
  std::uint32_t Time1 = 0;
  std::uint32_t Time2 = 0;
  bool FAborted = false;
  bool FShowArbort = false;
  TProgressShowType FShowType = stInfo;
  std::int32_t FTextPos = 0;
  TClock FClock;
  QTimer FHideTimer;
};

}  // namespace morv
