#include "views/editors/PendingEdit.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "views/editors/MorvCtrlIntf.h"

namespace morv {

TPendingEdits& TPendingEdits::Instance() {
  static TPendingEdits* instance = new TPendingEdits;  // lives as long as the program
  return *instance;
}

void TPendingEdits::NotifyTyped(QWidget* AEditor) { emit Instance().Typed(AEditor); }

namespace {

// The widget that has, or would get back, the focus in AWindow.
QWidget* FocusIn(QWidget* AWindow) {
  QWidget* focus = QApplication::focusWidget();
  if (!AWindow) return focus;
  if (focus && focus->window() == AWindow) return focus;
  return AWindow->focusWidget();
}

// The bound editor AWidget belongs to (a spin box's or combo box's line
// edit is a child of the editor).
IMorvCtrl* BoundEditorOf(QWidget* AWidget) {
  for (QWidget* w = AWidget; w; w = w->isWindow() ? nullptr : w->parentWidget())
    if (auto* ctrl = dynamic_cast<IMorvCtrl*>(w)) return ctrl;
  return nullptr;
}

}  // namespace

void CommitFocusedEditor(QWidget* AWindow, QWidget* ASink) {
  QWidget* window = AWindow ? AWindow->window() : QApplication::activeWindow();
  QPointer<QWidget> focus = FocusIn(window);
  if (!focus) return;
  if (IMorvCtrl* ctrl = BoundEditorOf(focus))
    if (ctrl->CommitTyped()) return;
  if (!focus->hasFocus()) return;
  // any other editor (a date edit, a table's cell editor) writes when it
  // loses the focus
  if (ASink && ASink->window() == focus->window())
    ASink->setFocus(Qt::OtherFocusReason);
  else
    focus->clearFocus();
  if (focus && focus->isEnabled() && focus->isVisible() && focus->focusPolicy() != Qt::NoFocus)
    focus->setFocus(Qt::OtherFocusReason);
}

}  // namespace morv
