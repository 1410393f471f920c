#pragma once
// What the welder and WPQR pages currently show: the norm world ("E", "A",
// "W", "X") and, for the welder page, whether welders or qualifications.
// The environment owns one TGUIViewStates; a page sets a state, the state
// reports its kind and the environment turns that into event 25 (welder) or
// 26 (WPQR). Listeners read the new state from the environment's
// GUIViewStates(). A state set to the value it has is reported as well.

#include <QString>
#include <functional>

#include "views/Events.h"

namespace morv {

enum TViewStateChangeKind { ckWelder, ckWPQR };
enum TWelderQualiViewKind { vkNone, vkWelder, vkQualification };


class TGUIViewStates;

class TGUIViewStateBase {
 public:
  explicit TGUIViewStateBase(TGUIViewStates* AGUIViewStates) : FGUIViewStates(AGUIViewStates) {}
  virtual ~TGUIViewStateBase() = default;
  TGUIViewStateBase(const TGUIViewStateBase&) = delete;
  TGUIViewStateBase& operator=(const TGUIViewStateBase&) = delete;

  const QString& WorldNorm() const { return FWorldNorm; }
  // The base only stores the norm.
  virtual void SetWorldNorm(const QString& AValue) { FWorldNorm = AValue; }

 protected:
  TGUIViewStates* FGUIViewStates;
  QString FWorldNorm;
};

class TWelderQualiViewState : public TGUIViewStateBase {
 public:
  using TGUIViewStateBase::TGUIViewStateBase;
  // Stores the value and reports ckWelder.
  void SetWorldNorm(const QString& AValue) override;
  TWelderQualiViewKind Kind() const { return FKind; }
  // Stores the value and reports ckWelder.
  void SetKind(TWelderQualiViewKind AValue);

 private:
  TWelderQualiViewKind FKind = vkNone;
};

class TWPQRViewState : public TGUIViewStateBase {
 public:
  using TGUIViewStateBase::TGUIViewStateBase;
  // Stores the value and reports ckWPQR.
  void SetWorldNorm(const QString& AValue) override;
};

class TGUIViewStates {
 public:
  using TViewStateChangeEvent = std::function<void(TViewStateChangeKind AKind)>;

  // The welder state starts as welders of "E", the WPQR state as "E"; the
  // start values are set before a handler exists and report nothing.
  TGUIViewStates();
  TGUIViewStates(const TGUIViewStates&) = delete;
  TGUIViewStates& operator=(const TGUIViewStates&) = delete;

  TWelderQualiViewState& WelderViewState() { return FWelderViewState; }
  TWPQRViewState& WPQRViewState() { return FWPQRViewState; }
  const TViewStateChangeEvent& OnViewStateChanged() const { return FOnViewStateChanged; }
  void SetOnViewStateChanged(TViewStateChangeEvent AHandler) { FOnViewStateChanged = std::move(AHandler); }
  // Calls the handler when one is set.
  void DoChange(TViewStateChangeKind AKind);

 private:
  TViewStateChangeEvent FOnViewStateChanged;
  TWelderQualiViewState FWelderViewState;
  TWPQRViewState FWPQRViewState;
};

}  // namespace morv
