#include "views/editors/MorvComp.h"

#include <QFocusEvent>

namespace morv {

TMorvLblEdit::TMorvLblEdit(QWidget* AParent) : TMyCustomEdit2(AParent) {}

void TMorvLblEdit::focusOutEvent(QFocusEvent* AEvent) {
  TMyCustomEdit2::focusOutEvent(AEvent);
  setCursorPosition(0);
}

TMorvButtonedEdit::TMorvButtonedEdit(QWidget* AParent) : TmyGlyphEdit2(AParent) {}

TMorvForm::TMorvForm(QWidget* AParent) : QWidget(AParent, AParent ? Qt::Window : Qt::WindowFlags()) {
  // the form takes its parent's font, as every window of the program does
  setAttribute(Qt::WA_WindowPropagation);
}

}  // namespace morv
