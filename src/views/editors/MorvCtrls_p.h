#pragma once
// Key and focus helpers shared by the bound editors' sources.

#include <QFocusEvent>
#include <QKeyEvent>
#include <QString>

#include "views/editors/MorvCtrlIntf.h"

namespace morv::editdetail {

inline QString NilToEmpty(const QString& AValue) { return AValue == NilText() ? QString() : AValue; }

inline bool IsEnter(const QKeyEvent* AEvent) {
  return AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter;
}

// A focus change to a pop-up (a context menu, a calendar) is no leaving.
inline bool IsLeaving(const QFocusEvent* AEvent) { return AEvent->reason() != Qt::PopupFocusReason; }

}  // namespace morv::editdetail
