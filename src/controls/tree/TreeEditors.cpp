/*
 * Carries one cell edit from start to finish: PrepareEdit creates a hidden control over the tree's
 * viewport, SetBounds fits it to the cell, BeginEdit shows and focuses it, and EndEdit or
 * CancelEdit hides it and gives the focus back to the tree. An event filter on the control turns
 * navigation keys into key events posted to the tree and lets a lost focus end the edit.
 * FEditEnding is set while the control is being hidden, so that the focus change this causes does
 * not end the edit again.
 */
#include "controls/tree/TreeEditors.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "controls/edits/MyEdits.h"
#include "controls/tree/VTree.h"

namespace morv {

// --- symbol bar --------------------------------------------------------------

TFloatToolBarA::TFloatToolBarA(QWidget* AOwner) : QFrame(AOwner) {
  setFrameShape(QFrame::NoFrame);
  QFont f = QApplication::font();
  f.setPointSize(9);
  setFont(f);
  QPalette p = palette();
  p.setColor(QPalette::ButtonText, QColor(0, 0, 255));
  p.setColor(QPalette::WindowText, QColor(0, 0, 255));
  setPalette(p);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
}

void TFloatToolBarA::Init(QWidget* AParent, QLineEdit* AEdit) {
  setParent(AParent);
  FEdit = AEdit;
  const QString symbols[] = {QStringLiteral("\u00D8"), QStringLiteral("\u00B1"), QStringLiteral("\u2265"),
                             QStringLiteral("\u2264")};
  int x = 0;
  for (const QString& s : symbols) {
    auto* b = new QToolButton(this);
    b->setText(s);
    b->setFont(font());
    // A button that took the focus would pull it off the edit, and the link's event filter would
    // then commit and close the editor on the first symbol clicked.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(false);
    b->setGeometry(x, 1, 22, 22);
    connect(b, &QToolButton::clicked, this, [this, b] { DoSymbolClick(b); });
    FButtons << b;
    x += 22;
  }
  resize(x, 23);
  show();
  raise();
}

void TFloatToolBarA::DoSymbolClick(QToolButton* Sender) {
  if (!FEdit || !Sender) return;
  FEdit->insert(Sender->text());
  // EndEdit writes a line edit back only when it is marked modified, so the flag makes sure an
  // inserted symbol is stored.
  FEdit->setModified(true);
}

// --- base link ---------------------------------------------------------------

TTreeEditLink::~TTreeEditLink() {
  if (FEdit) {
    FEdit->removeEventFilter(this);
    FEdit->hide();
    // Deferred deletion lets a handler of the control that is still on the stack return first.
    FEdit->deleteLater();
  }
}

bool TTreeEditLink::PrepareEdit(TmyVTree*, PVirtualNode, int) { return false; }

bool TTreeEditLink::BeginEdit() {
  if (!FEdit) return false;
  FEdit->show();
  FEdit->setFocus(Qt::OtherFocusReason);
  if (auto* c = qobject_cast<QComboBox*>(FEdit.data())) c->showPopup();
  return true;
}

bool TTreeEditLink::EndEdit() {
  FEditEnding = true;
  // Clears the flag on leaving the function, also when WriteValues throws. It has to stay set
  // until the control is hidden and the focus has moved.
  struct Reset {
    bool& Flag;
    ~Reset() { Flag = false; }
  } reset{FEditEnding};
  WriteValues();
  if (FEdit) FEdit->hide();
  if (FTree && FTree->isVisible() && FTree->isEnabled()) FTree->setFocus(Qt::OtherFocusReason);
  return true;
}

bool TTreeEditLink::CancelEdit() {
  FEditEnding = true;
  if (FEdit) FEdit->hide();
  if (FTree && FTree->isVisible() && FTree->isEnabled()) FTree->setFocus(Qt::OtherFocusReason);
  FEditEnding = false;
  return true;
}

QRect TTreeEditLink::GetBounds() const { return FEdit ? FEdit->geometry() : QRect(); }

void TTreeEditLink::SetBounds(QRect R) {
  if (!FEdit || !FTree) return;
  TmyVTreeHeader* h = FTree->Header();
  // The width follows the header section, not the rectangle passed in. In the main column the
  // given left edge is kept; elsewhere a section at 100 with width 80 gives 100 to 179, and the
  // adjustment below widens it to 99 to 179.
  if (FColumn >= 0 && FColumn < h->Count()) {
    const int left = h->sectionViewportPosition(FColumn);
    R.setRight(left + h->sectionSize(FColumn) - 1);
    if (FColumn != h->MainColumn()) R.setLeft(left);
  }
  R.adjust(-1, -1, 0, 1);
  if (qobject_cast<QPlainTextEdit*>(FEdit.data())) {
    if (R.height() < 100) R.setHeight(100);
    const int limit = FTree->viewport()->height();
    // A memo that would reach below the viewport is moved up to end at its lower edge. In a
    // viewport 300 high, a memo at 250 with height 100 ends at 350 and is moved to 200.
    if (R.bottom() + 1 > limit) R = QRect(R.left(), limit - 100, R.width(), 100);
  }
  FEdit->setGeometry(R);
}

bool TTreeEditLink::AcceptsReturns() const {
  if (!FEdit) return false;
  // A WantReturns property set on the control decides before its class does; without it only a
  // plain text editor keeps Enter.
  const QVariant v = FEdit->property("WantReturns");
  if (v.isValid()) return v.toBool();
  return qobject_cast<QPlainTextEdit*>(FEdit.data()) != nullptr;
}

void TTreeEditLink::InstallKeyHandling(bool KeyPressAndExit) {
  FHandleExit = KeyPressAndExit;
  if (FEdit) FEdit->installEventFilter(this);
}

// Tab and Enter both reach the tree as Return, and Up and Down as themselves, without modifiers.
// The arrows stay with the editor while Shift is held, a list or calendar is open, or a memo
// accepts returns. The event is posted, not sent, so the tree reacts only after the editor's own
// key handling has returned.
bool TTreeEditLink::EditKeyDown(int Key, Qt::KeyboardModifiers Shift) {
  if (!FTree) return false;
  int post = 0;
  const bool memo = qobject_cast<QPlainTextEdit*>(FEdit.data()) != nullptr;
  switch (Key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!(memo && AcceptsReturns())) post = Qt::Key_Return;
      break;
    case Qt::Key_Escape:
      post = Qt::Key_Escape;
      break;
    case Qt::Key_Up:
    case Qt::Key_Down: {
      if (Shift & Qt::ShiftModifier) break;
      if (auto* c = qobject_cast<QComboBox*>(FEdit.data()); c && c->view()->isVisible()) break;
      if (auto* d = qobject_cast<QDateTimeEdit*>(FEdit.data());
          d && d->calendarPopup() && d->calendarWidget() && d->calendarWidget()->isVisible())
        break;
      if (memo && AcceptsReturns()) break;
      post = Key;
      break;
    }
    default:
      break;
  }
  if (!post) return false;
  QCoreApplication::postEvent(FTree, new QKeyEvent(QEvent::KeyPress, post, Qt::NoModifier));
  return true;
}

bool TTreeEditLink::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched != FEdit) return QObject::eventFilter(Watched, Event);
  if (Event->type() == QEvent::KeyPress || Event->type() == QEvent::ShortcutOverride) {
    auto* k = static_cast<QKeyEvent*>(Event);
    if (Event->type() == QEvent::ShortcutOverride) {
      // Accepting the override makes Qt deliver Escape to the editor as a normal key press instead
      // of firing a shortcut bound to it.
      if (k->key() == Qt::Key_Escape) k->accept();
      return false;
    }
    if (EditKeyDown(k->key(), k->modifiers())) return true;
    // Enter and Escape characters that were not routed stay out of the editor.
    if (FHandleExit && k->key() == Qt::Key_Escape) return true;
    return false;
  }
  if (Event->type() == QEvent::FocusOut && FHandleExit && !FEditEnding && FTree) {
    const auto reason = static_cast<QFocusEvent*>(Event)->reason();
    // Switching to another window or opening a popup also takes the focus away, but the edit must
    // survive both.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      QPointer<TmyVTree> tree = FTree;
      // Ends after the focus change, outside the editor's own handler.
      QMetaObject::invokeMethod(
          tree,
          [tree, self = QPointer<TTreeEditLink>(this)] {
            // By the time the queued call runs, the edit may be over or another node may be in
            // edit, so the tree, the link and the node are checked again.
            if (tree && self && tree->IsEditing() && tree->EditNodeHandle() == self->FNode) tree->EndEditNode();
          },
          Qt::QueuedConnection);
    }
  }
  return QObject::eventFilter(Watched, Event);
}

// --- simple link ---------------------------------------------------------------

TTreeEditSimple::TTreeEditSimple(const QString& Text, TTreeEditClass AEditClass, bool)
    : FText(Text), FEditClass(AEditClass) {}

TTreeEditSimple::TTreeEditSimple(TObject* Value, TTreeEditClass AEditClass, bool)
    : FValue(Value), FEditClass(AEditClass) {}

TTreeEditSimple::~TTreeEditSimple() { FreeBar(); }

QLineEdit* TTreeEditSimple::Edit() const { return qobject_cast<QLineEdit*>(FEdit.data()); }
QComboBox* TTreeEditSimple::Combo() const { return qobject_cast<QComboBox*>(FEdit.data()); }
TmyValueCombo* TTreeEditSimple::VCombo() const { return qobject_cast<TmyValueCombo*>(FEdit.data()); }
QPlainTextEdit* TTreeEditSimple::Memo() const { return qobject_cast<QPlainTextEdit*>(FEdit.data()); }

void TTreeEditSimple::FreeBar() {
  delete FB.data();
  FB = nullptr;
}

bool TTreeEditSimple::PrepareEdit(TmyVTree* Tree, PVirtualNode Node, int Column) {
  FTree = Tree;
  FNode = Node;
  FColumn = Column;
  if (FEdit) {
    FEdit->removeEventFilter(this);
    FEdit->deleteLater();
  }
  QWidget* parent = Tree->viewport();
  switch (FEditClass) {
    case ecCombo: {
      auto* c = new QComboBox(parent);
      c->setEditable(true);
      FEdit = c;
      break;
    }
    case ecValueCombo:
      FEdit = new TmyValueCombo(parent);
      break;
    case ecMemo:
      FEdit = new QPlainTextEdit(parent);
      break;
    case ecEdit:
    case ecFloat:
      FEdit = new QLineEdit(parent);
      break;
  }
  FEdit->hide();
  if (auto* e = Edit()) {
    e->setText(FText);
    e->setModified(false);
  } else if (auto* m = Memo()) {
    m->setPlainText(FText);
    m->document()->setModified(false);
  } else if (auto* c = Combo(); c && c->isEditable()) {
    c->setEditText(FText);
  }
  // Runs after the text is filled in, so the callback can replace it. A link built from an object
  // has an empty FText and relies on this call for its contents.
  if (OnPrepareEdit) OnPrepareEdit(FValue, FEdit);
  // The two combo classes get the key routing but not the exit handling, so losing the focus does
  // not end their edit.
  InstallKeyHandling(FEditClass != ecCombo && FEditClass != ecValueCombo);
  return true;
}

bool TTreeEditSimple::BeginEdit() {
  if (!FEdit) return false;
  FEdit->show();
  if (FEditClass == ecFloat && FTree) {
    FB = new TFloatToolBarA(FTree->viewport());
    FB->move(FEdit->x(), FEdit->geometry().bottom() + 2);
    FB->Init(FTree->viewport(), Edit());
  }
  // The character that started the edit replaces the old contents, with the cursor behind it, and
  // marks edits and memos as modified. Without such a key a line edit opens with its whole text
  // selected.
  const QChar key = FTree ? FTree->PressedEditKey : QChar(0);
  if (!key.isNull()) {
    const QString s(key);
    if (auto* v = VCombo()) {
      QKeyEvent ke(QEvent::KeyPress, 0, Qt::NoModifier, s);
      QCoreApplication::sendEvent(v, &ke);
    } else if (auto* c = Combo()) {
      c->setEditText(s);
      if (c->lineEdit()) c->lineEdit()->setCursorPosition(1);
    } else if (auto* m = Memo()) {
      m->setPlainText(s);
      m->moveCursor(QTextCursor::End);
      m->document()->setModified(true);
    } else if (auto* e = Edit()) {
      e->setText(s);
      e->deselect();
      e->setCursorPosition(1);
      e->setModified(true);
    }
  } else if (auto* e = Edit()) {
    e->selectAll();
  }
  if (FEditClass == ecValueCombo) VCombo()->showPopup();
  FEdit->setFocus(Qt::OtherFocusReason);
  if (!key.isNull()) {
    // Any selection left after focusing would let the second typed character replace the first.
    if (auto* e = Edit()) e->deselect();
  }
  return true;
}

// Both combo classes write their value each time, the other editors only when modified, so leaving
// an untouched cell calls no SetText. The text is read before the base class hides the control.
bool TTreeEditSimple::EndEdit() {
  if (FTree && FNode) {
    QString text;
    bool write = false;
    switch (FEditClass) {
      case ecCombo:
        text = Combo()->currentText();
        write = true;
        break;
      case ecValueCombo:
        text = VCombo()->GetValue();
        write = true;
        break;
      case ecMemo:
        text = Memo()->toPlainText();
        write = Memo()->document()->isModified();
        break;
      case ecEdit:
      case ecFloat:
        text = Edit()->text();
        write = Edit()->isModified();
        break;
    }
    if (write) FTree->SetText(FNode, FColumn, text);
  }
  const bool r = TTreeEditLink::EndEdit();
  FreeBar();
  return r;
}

bool TTreeEditSimple::CancelEdit() {
  const bool r = TTreeEditLink::CancelEdit();
  FreeBar();
  return r;
}

void TTreeEditSimple::SetBounds(QRect R) {
  TTreeEditLink::SetBounds(R);
  if (FEdit && FB) FB->move(FEdit->x(), FEdit->geometry().bottom() + 2);
}

}  // namespace morv
