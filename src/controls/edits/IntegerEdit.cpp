/*
 * Provides a line edit that checks each change before it happens, and an integer edit built on it.
 * A key or paste is first turned into the text it would produce; SyntaxOk judges that text, and
 * Refusal words the message if it fails. On losing the focus the text is read, limited to the
 * range and written back in its format. The edit also looks after a label that is its sibling, not
 * its child, and so has to be moved, shown and hidden along with it.
 */
#include "controls/edits/IntegerEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTimer>

#include "controls/Colors.h"
#include "controls/ControlsUtils.h"
#include "controls/Hooks.h"
#include "framework/DialogService.h"
#include "framework/NumberUtils.h"

namespace morv {

QString EditNumberRefusal(const QString& AText, TNumberForm AForm) {
  return TypedNumberRefusal(AText, LocaleDecimalSeparator(), AForm, AText,
                            [](const char* AIdent, const char* AEnglish) {
                              // Without a Texts hook the lookup returns an empty string.
                              const auto& texts = ControlsHooks().Texts;
                              return texts ? texts(QLatin1String(AIdent), QString::fromUtf8(AEnglish)) : QString();
                            });
}

void SayNumberRefused(const QString& ARefusal) {
  // An empty refusal shows nothing, so edits without a wording of their own refuse silently.
  if (!ARefusal.isEmpty()) DialogService().MessageBox({mtWarning, QString(), ARefusal, TMsgDlgButtons{mbOK}});
}

// Inserted text replaces the selection, or goes in at the cursor. Example: "1234" with "23"
// selected and "9" typed gives start 1, end 3 and "194".
QString TextTypedInto(const QLineEdit& AEdit, const QString& AInserted) {
  const QString t = AEdit.text();
  const int start = AEdit.hasSelectedText() ? AEdit.selectionStart() : AEdit.cursorPosition();
  const int end = AEdit.hasSelectedText() ? start + int(AEdit.selectedText().size()) : start;
  return t.left(start) + AInserted + t.mid(end);
}

TCommonEdit::TCommonEdit(QWidget* Parent) : QLineEdit(Parent) {
  FColorText = clBlack();
  FColorTextDisabled = clGrayText();
  FColorWarning = clRed();
  FColorBK = clWindow();
  FColorReadOnly = clWindow();
  FColorDisabled = clWindow();
  FColorEdit = FromBGR(0xD1F4FF);
  FILabel = new QLabel;
  FILabel->setObjectName(QStringLiteral("EditLabel"));
  FELabel = FILabel;
  // The label becomes a sibling of the edit, owned by the parent. Without a parent nobody owns it,
  // and the destructor deletes it.
  if (Parent) FELabel->setParent(Parent);
  SetColors();
}

TCommonEdit::~TCommonEdit() {
  if (FILabel && !FILabel->parent()) delete FILabel.data();
}

QColor TCommonEdit::CurrentFontColor() const { return palette().color(QPalette::Text); }

void TCommonEdit::SetFontColor(const QColor& C) {
  QPalette p = palette();
  p.setColor(QPalette::Text, C);
  setPalette(p);
}

// Read-only is tested first and so wins over disabled. The first two branches set the colours for
// all palette groups, the last one only for the disabled group.
void TCommonEdit::SetColors() {
  QPalette p = palette();
  if (isReadOnly()) {
    p.setColor(QPalette::Base, FColorReadOnly);
    p.setColor(QPalette::Text, FWarning ? FColorWarning : FColorText);
  } else if (isEnabled()) {
    p.setColor(QPalette::Base, FColorEdit);
    p.setColor(QPalette::Text, FWarning ? FColorWarning : FColorText);
  } else {
    p.setColor(QPalette::Disabled, QPalette::Base, FColorDisabled);
    p.setColor(QPalette::Disabled, QPalette::Text, FColorTextDisabled);
  }
  setPalette(p);
}

void TCommonEdit::SetFormatString(const QString& V) {
  FFormatString = V;
  SetValue2();
}

void TCommonEdit::SetValidate(bool V) {
  FValidate = V;
  SetValue2();
}

void TCommonEdit::SetReadOnly(bool V) {
  setReadOnly(V);
  SetColors();
}

void TCommonEdit::SetEnabled(bool V) {
  setEnabled(V);
  SetColors();
}

QString TCommonEdit::LabelCaption() const { return FELabel ? FELabel->text() : QString(); }

void TCommonEdit::SetLabelCaption(const QString& V) {
  if (!FELabel) return;
  // Moving the label to another parent hides it, which is why it is shown again below if the edit
  // is visible.
  if (FELabel->parentWidget() != parentWidget()) FELabel->setParent(parentWidget());
  FELabel->setText(V);
  FELabel->adjustSize();
  PlaceLabel();
  if (isVisible()) FELabel->show();
}

void TCommonEdit::SetLabelPosition(TRELabelPosition V) {
  FLabelPosition = V;
  PlaceLabel();
}

void TCommonEdit::SetELabel(QLabel* V) {
  // The name marks a built-in label; one that belongs to this or another edit is not taken over.
  if (V && V->objectName() == QLatin1String("EditLabel")) return;
  // A label from outside, or none, replaces the built-in one for good.
  if (FILabel && V != FILabel) {
    delete FILabel.data();
    FILabel = nullptr;
  }
  FELabel = V;
  PlaceLabel();
}

void TCommonEdit::PlaceLabel() {
  if (!FELabel) return;
  FELabel->adjustSize();
  switch (FLabelPosition) {
    case lpLeft:
      // Example: an edit at x = 100 with a label 40 wide puts the label at 57, leaving a gap of 3.
      FELabel->move(x() - FELabel->width() - 3, y() + 3);
      break;
    case lpAbove:
      FELabel->move(x() + 2, y() - FELabel->height() - 3);
      break;
    case lpNone:
      break;
  }
}

void TCommonEdit::moveEvent(QMoveEvent* e) {
  QLineEdit::moveEvent(e);
  PlaceLabel();
}

void TCommonEdit::resizeEvent(QResizeEvent* e) {
  QLineEdit::resizeEvent(e);
  PlaceLabel();
}

void TCommonEdit::changeEvent(QEvent* e) {
  QLineEdit::changeEvent(e);
  if (e->type() == QEvent::EnabledChange) {
    if (FELabel) FELabel->setEnabled(isEnabled());
    SetColors();
  } else if (e->type() == QEvent::ParentChange && FELabel && FELabel->parentWidget() != parentWidget()) {
    FELabel->setParent(parentWidget());
    PlaceLabel();
  }
}

void TCommonEdit::showEvent(QShowEvent* e) {
  QLineEdit::showEvent(e);
  if (FELabel && FELabel->parentWidget() == parentWidget()) {
    PlaceLabel();
    FELabel->show();
  }
}

void TCommonEdit::hideEvent(QHideEvent* e) {
  QLineEdit::hideEvent(e);
  // Minimizing the window also sends a hide event but leaves the edit visible in Qt's sense; the
  // label then stays as it is.
  if (FELabel && !isVisible()) FELabel->hide();
}

// The base takes no typed character; a derived edit decides which ones count as input.
int TCommonEdit::CheckKeyChar(QChar) const { return kcRefused; }

bool TCommonEdit::SyntaxOk(const QString&) const { return true; }

QString TCommonEdit::Refusal(const QString&) const { return {}; }


// With a selection the direction does not matter. Otherwise "123" with the cursor at 2 becomes
// "13" backwards and "12" forwards; at the end of the text in that direction nothing changes.
QString TCommonEdit::TextWithout(bool Backwards) const {
  QString t = text();
  if (hasSelectedText()) return t.remove(selectionStart(), selectedText().size());
  const int c = cursorPosition();
  if (Backwards) return c > 0 ? t.remove(c - 1, 1) : t;
  return c < t.size() ? t.remove(c, 1) : t;
}

// Leaves the text as it would be after the key in FText; the edit itself is not changed here.
bool TCommonEdit::IsValidChar(QChar Key) {
  switch (CheckKeyChar(Key)) {
    case kcValue:
      FText = TextWith(QString(Key));
      return SyntaxOk(FText);
    case kcBackspace:
      FText = TextWithout(true);
      return SyntaxOk(FText);
    default:
      return false;
  }
}

void TCommonEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  FWarning = false;
  SetFontColor(FColorText);
  // A click should place the cursor, so only focus gained without the left button selects all. The
  // selection waits for the event loop, and the focus may have moved on by then.
  if (AutoSelect && !(QApplication::mouseButtons() & Qt::LeftButton))
    QTimer::singleShot(0, this, [this] {
      if (hasFocus()) selectAll();
    });
}

void TCommonEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  SetValue2();
}

void TCommonEdit::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    emit OnReturn();
    if (ReturnIsTab) {
      e->accept();
      TmyVclControlsUtils::SelectNext(this, !(e->modifiers() & Qt::ShiftModifier));
      return;
    }
    QLineEdit::keyPressEvent(e);
    return;
  }
  if (e->modifiers() & Qt::ControlModifier) {
    if (key == Qt::Key_C) {
      if (hasSelectedText()) QApplication::clipboard()->setText(selectedText());
      e->accept();
      return;
    }
    if (key == Qt::Key_V) {
      const QString clip = QApplication::clipboard()->text();
      e->accept();
      if (clip.isEmpty()) {
        DialogService().MessageBox({mtInformation, QString(), QStringLiteral("No text on the Clipboard"),
                                    TMsgDlgButtons{mbOK}});
        return;
      }
      // The whole result is tested, not the clipboard alone: "-5" is a number, but pasted after
      // "12" it would give "12-5".
      const QString result = TextWith(clip);
      if (SyntaxOk(result))
        insert(clip);
      else
        SayNumberRefused(Refusal(result));
      return;
    }
    if (key == Qt::Key_X) {
      e->accept();
      if (!hasSelectedText()) return;
      if (SyntaxOk(TextWithout(false))) {
        // Copied before del, which removes the selection.
        QApplication::clipboard()->setText(selectedText());
        del();
      }
      return;
    }
    if (key == Qt::Key_A || key == Qt::Key_Z || key == Qt::Key_Y) {
      QLineEdit::keyPressEvent(e);
      return;
    }
  }
  if (key == Qt::Key_Delete) {
    if (!SyntaxOk(TextWithout(false))) {
      e->accept();
      return;
    }
    QLineEdit::keyPressEvent(e);
    return;
  }
  if (ReturnIsTab && (key == Qt::Key_Down || key == Qt::Key_Up)) {
    e->accept();
    TmyVclControlsUtils::SelectNext(this, key == Qt::Key_Down);
    return;
  }
  const QString t = e->text();
  // Control characters other than Backspace, and keys without text such as the cursor keys, skip
  // the check and go to QLineEdit.
  if (!t.isEmpty() && (t[0].isPrint() || t[0] == QChar(8)) && !(e->modifiers() & Qt::ControlModifier)) {
    const QChar k = key == Qt::Key_Backspace ? QChar(8) : t[0];
    if (!IsValidChar(k)) {
      e->accept();
      // a typed character the edit refuses is named, the text stays
      if (k != QChar(8)) SayNumberRefused(Refusal(TextWith(QString(k))));
      return;
    }
  }
  QLineEdit::keyPressEvent(e);
}

// --- integer edit ---------------------------------------------------------------

TIntegerEdit::TIntegerEdit(QWidget* Parent) : TCommonEdit(Parent) {
  FFormatString = QStringLiteral("%d");
  setAlignment(Qt::AlignRight);
  SetValue2();
}

int TIntegerEdit::CheckKeyChar(QChar Key) const {
  // Signs are let through at any position here; SyntaxOk then refuses a misplaced one.
  if (Key == QLatin1Char('+') || Key == QLatin1Char('-') || (Key >= QLatin1Char('0') && Key <= QLatin1Char('9')))
    return kcValue;
  if (Key == QChar(8)) return kcBackspace;
  return kcRefused;
}

bool TIntegerEdit::SyntaxOk(const QString& S) const {
  // An empty text or a lone sign must pass, or "-5" could not be typed character by character.
  // Numbers beyond int fail: 2147483647 passes, 2147483648 does not.
  if (S.isEmpty() || S == QLatin1String("-") || S == QLatin1String("+")) return true;
  bool ok = false;
  (void)S.toInt(&ok);
  return ok;
}

QString TIntegerEdit::Refusal(const QString& S) const { return EditNumberRefusal(S, TNumberForm::Whole); }

// An empty text counts as 0, while a lone sign or anything else unreadable counts as FMinValue.
int TIntegerEdit::Value() const {
  const QString t = text().trimmed();
  if (t.isEmpty()) return 0;
  bool ok = false;
  const int v = t.toInt(&ok);
  return ok ? v : FMinValue;
}

// Example with a range of 0 to 100: 120 becomes 100, in the warning colour. The signal goes out
// before SetValue writes the text, so a directly connected slot still reads the old one. Without
// FValidate the number passes unchecked.
int TIntegerEdit::CheckValue(int V) {
  if (!FValidate) return V;
  FWarning = false;
  if (V < FMinValue) {
    V = FMinValue;
    FWarning = true;
    emit OnUnderflow();
  } else if (V > FMaxValue) {
    V = FMaxValue;
    FWarning = true;
    emit OnOverflow();
  }
  SetFontColor(FWarning ? ColorWarning() : ColorText());
  return V;
}

void TIntegerEdit::SetValue(int V) {
  V = CheckValue(V);
  // The format string's "%d" takes the number; other text is kept as it is.
  QString f = FFormatString.isEmpty() ? QStringLiteral("%d") : FFormatString;
  f.replace(QLatin1String("%d"), QString::number(V));
  setText(f);
}

// Reading and rewriting the text applies a changed format or range. A number already limited is in
// range the second time, so the warning colour goes.
void TIntegerEdit::SetValue2() { SetValue(Value()); }

}  // namespace morv
