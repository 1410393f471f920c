/*
 * Keeps the shown norm and view kind of two pages and reports each set through the owner's
 * DoChange to one handler.
 */
#include "views/ViewStates.h"

namespace morv {

void TWelderQualiViewState::SetWorldNorm(const QString& AValue) {
  FWorldNorm = AValue;
  if (FGUIViewStates) FGUIViewStates->DoChange(ckWelder);
}

void TWelderQualiViewState::SetKind(TWelderQualiViewKind AValue) {
  FKind = AValue;
  if (FGUIViewStates) FGUIViewStates->DoChange(ckWelder);
}

void TWPQRViewState::SetWorldNorm(const QString& AValue) {
  FWorldNorm = AValue;
  if (FGUIViewStates) FGUIViewStates->DoChange(ckWPQR);
}

// The states only store this here; their setters use it in the body, when all members exist.
TGUIViewStates::TGUIViewStates() : FWelderViewState(this), FWPQRViewState(this) {
  FWelderViewState.SetKind(vkWelder);
  FWelderViewState.SetWorldNorm(QStringLiteral("E"));
  FWPQRViewState.SetWorldNorm(QStringLiteral("E"));
}

void TGUIViewStates::DoChange(TViewStateChangeKind AKind) {
  if (FOnViewStateChanged) FOnViewStateChanged(AKind);
}

}  // namespace morv
