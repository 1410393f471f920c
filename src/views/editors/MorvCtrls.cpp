#include "views/editors/MorvCtrls.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QTextDocument>

#include "controls/ControlsUtils.h"
#include "controls/edits/IntegerEdit.h"
#include "views/editors/MorvCtrls_p.h"
#include "views/editors/LinkOpen.h"
#include "views/editors/PendingEdit.h"

namespace morv {

using namespace editdetail;

void TMorvCtrlState::Report(const QString& AText) {
  // a copy: the handler may install another one while it runs
  const TMorvOnValueEvent handler = FOnValue;
  if (handler) handler(this, AText);
}

void TMorvCtrlState::Typed() {
  if (FShowingValue) return;
  if (auto* widget = dynamic_cast<QWidget*>(this)) TPendingEdits::NotifyTyped(widget);
}

// ------------------------------------------------------------------ TMorvEditS

TMorvEditS::TMorvEditS(QWidget* AParent) : QLineEdit(AParent) {
  connect(this, &QLineEdit::textEdited, this, [this] { Typed(); });
}

void TMorvEditS::SetValueS(const QString& Value) {
  setText(NilToEmpty(Value));
  setModified(false);
}

void TMorvEditS::DoOnValue() {
  if (!isModified()) return;
  setModified(false);
  Report(GetValueS());
}

bool TMorvEditS::CommitTyped() {
  DoOnValue();
  return true;
}

void TMorvEditS::keyPressEvent(QKeyEvent* AEvent) {
  if (IsEnter(AEvent)) {
    AEvent->accept();
    DoOnValue();
    if (FReturnIsTab) TmyVclControlsUtils::SelectNext(this, true);
    return;
  }
  QLineEdit::keyPressEvent(AEvent);
}

void TMorvEditS::focusOutEvent(QFocusEvent* AEvent) {
  QLineEdit::focusOutEvent(AEvent);
  if (IsLeaving(AEvent)) DoOnValue();
}

// --------------------------------------------------------------- TMorvSpinEdit

TMorvSpinEdit::TMorvSpinEdit(QWidget* AParent) : QSpinBox(AParent) {
  setRange(-99999999, 99999999);
  setValue(1);
  connect(this, &QSpinBox::valueChanged, this, [this] {
    if (FShowing) return;
    FModified = true;
    FBlank = false;
    Typed();
  });
  connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& AText) {
    if (FShowing) return;
    FModified = true;
    FBlank = AText.trimmed().isEmpty();
    Typed();
  });
}

QString TMorvSpinEdit::GetValueS() {
  if (FBlank) return QString();
  return QString::number(value());
}

void TMorvSpinEdit::SetValueS(const QString& Value) {
  FShowing = true;
  const QString text = NilToEmpty(Value).trimmed();
  bool ok = false;
  const int number = text.toInt(&ok);
  FBlank = text.isEmpty();
  setValue(FBlank ? value() : (ok ? number : 1));
  lineEdit()->setText(textFromValue(value()));
  FModified = false;
  FShowing = false;
}

void TMorvSpinEdit::DoOnValue() {
  if (!FModified) return;
  FModified = false;
  Report(GetValueS());
}

bool TMorvSpinEdit::CommitTyped() {
  interpretText();
  DoOnValue();
  return true;
}

void TMorvSpinEdit::stepBy(int ASteps) {
  // stepping from an empty box starts at 0, not at a number shown before
  if (FBlank) {
    FShowing = true;
    setValue(0);
    FShowing = false;
    FBlank = false;
  }
  QSpinBox::stepBy(ASteps);
  FModified = true;
}

QString TMorvSpinEdit::textFromValue(int AValue) const {
  return FBlank ? QString() : QSpinBox::textFromValue(AValue);
}

int TMorvSpinEdit::valueFromText(const QString& AText) const {
  return AText.trimmed().isEmpty() ? value() : QSpinBox::valueFromText(AText);
}

QValidator::State TMorvSpinEdit::validate(QString& AText, int& APos) const {
  if (AText.trimmed().isEmpty()) return FBlank ? QValidator::Acceptable : QValidator::Intermediate;
  return QSpinBox::validate(AText, APos);
}

void TMorvSpinEdit::keyPressEvent(QKeyEvent* AEvent) {
  if (IsEnter(AEvent)) {
    interpretText();
    DoOnValue();
    if (FReturnIsTab) {
      AEvent->accept();
      TmyVclControlsUtils::SelectNext(this, true);
      return;
    }
    // the number is taken; in a dialog Return goes on to its default button
    AEvent->ignore();
    return;
  }
  // a typed character that makes no whole number is refused with a word
  const QString typed = AEvent->text();
  if (!typed.isEmpty() && typed.at(0).isPrint() && !(AEvent->modifiers() & Qt::ControlModifier)) {
    // a sign alone is the start of a number; a group separator the locale
    // would read ("2,5" as 25) is no part of one
    const QString result = TextTypedInto(*lineEdit(), typed);
    const QString refusal = result.trimmed() == u"-" || result.trimmed() == u"+"
                                ? QString()
                                : EditNumberRefusal(result, TNumberForm::Whole);
    if (!refusal.isEmpty()) {
      AEvent->accept();
      SayNumberRefused(refusal);
      return;
    }
  }
  QSpinBox::keyPressEvent(AEvent);
}

void TMorvSpinEdit::focusOutEvent(QFocusEvent* AEvent) {
  if (IsLeaving(AEvent)) interpretText();
  QSpinBox::focusOutEvent(AEvent);
  if (IsLeaving(AEvent)) DoOnValue();
}

// ------------------------------------------------------------------- TMorvMemo

TMorvMemo::TMorvMemo(QWidget* AParent) : QPlainTextEdit(AParent) {
  connect(this, &QPlainTextEdit::modificationChanged, this, [this](bool AModified) {
    if (AModified) Typed();
  });
}

void TMorvMemo::SetValueS(const QString& Value) {
  FShowingValue = true;
  // the text it shows already (its own commit coming back while the user
  // types on) keeps his cursor
  const QString text = NilToEmpty(Value);
  if (text != toPlainText()) setPlainText(text);
  document()->setModified(false);
  FShowingValue = false;
}

void TMorvMemo::DoOnValue() {
  if (!document()->isModified()) return;
  document()->setModified(false);
  Report(GetValueS());
}

bool TMorvMemo::CommitTyped() {
  DoOnValue();
  return true;
}

void TMorvMemo::focusOutEvent(QFocusEvent* AEvent) {
  QPlainTextEdit::focusOutEvent(AEvent);
  if (IsLeaving(AEvent)) DoOnValue();
}

// --------------------------------------------------------------- TMorvRichEdit

TMorvRichEdit::TMorvRichEdit(QWidget* AParent) : TRichEditURL(AParent) {
  connect(document(), &QTextDocument::modificationChanged, this, [this](bool AModified) {
    if (AModified) Typed();
  });
}

void TMorvRichEdit::SetPlainText(bool Value) {
  FPlainText = Value;
  setAcceptRichText(!Value);
  if (Value) {
    const bool modified = document()->isModified();
    setPlainText(toPlainText());
    document()->setModified(modified);
  }
}

void TMorvRichEdit::SetValueS(const QString& Value) {
  FShowingValue = true;
  const QString text = NilToEmpty(Value);
  if (text != toPlainText()) setPlainText(text);
  document()->setModified(false);
  FShowingValue = false;
}

void TMorvRichEdit::DoOnValue() {
  if (!document()->isModified()) return;
  document()->setModified(false);
  Report(GetValueS());
}

bool TMorvRichEdit::CommitTyped() {
  DoOnValue();
  return true;
}

void TMorvRichEdit::focusOutEvent(QFocusEvent* AEvent) {
  TRichEditURL::focusOutEvent(AEvent);
  if (IsLeaving(AEvent)) DoOnValue();
}

// ----------------------------------------------------------------- TMorvLabelS

TMorvLabelS::TMorvLabelS(QWidget* AParent) : QLabel(AParent) {}

void TMorvLabelS::SetValueS(const QString& Value) { setText(NilToEmpty(Value)); }

// -------------------------------------------------------------- TMorvLinkLabel

TMorvLinkLabel::TMorvLinkLabel(QWidget* AParent) : TLinkText2(AParent) {
  SetHoverUnderline(true);
  SetColorNormal(palette().color(QPalette::Link));
  connect(this, &TLinkText2::OnClick, this, [this] {
    if (!FAddress.isEmpty()) OpenLinkAddressConfirmed(FAddress, &FOpenError);
  });
}

void TMorvLinkLabel::SetValueS(const QString& Value) {
  FAddress = NilToEmpty(Value);
  setText(FAddress);
}

}  // namespace morv
