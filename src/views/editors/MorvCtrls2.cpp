/*
 * Moves text between the binder and the richer editors. SetValueS shows a stored text and leaves
 * the editor unmodified; a change by the user marks it modified, and DoOnValue then hands the new
 * text to Report. DoOnValue clears the modified mark before reporting, so a second commit
 * triggered by the report, or by Enter followed by a focus loss, finds nothing to do. Flags raised
 * while a value is shown keep the combo and check box from taking their own signals for user
 * input. The picture only shows its value and never reports.
 */
#include "views/editors/MorvCtrls2.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextDocument>

#include "controls/ControlsUtils.h"
#include "views/editors/MorvCtrls_p.h"
#include "views/editors/PendingEdit.h"
#include "controls/Rtf.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"

namespace morv {

using namespace editdetail;

// -------------------------------------------------------------------- TMorvWPR

TMorvWPR::TMorvWPR(QWidget* AParent) : TmyWPR(AParent) {
  // The signal comes only when the modified state flips, so Typed runs at the first change after a
  // load or commit, not at each keystroke.
  connect(document(), &QTextDocument::modificationChanged, this, [this](bool AModified) {
    if (AModified) Typed();
  });
}

void TMorvWPR::SetValueS(const QString& Value) {
  if (FDontReload) return;
  const QString text = NilToEmpty(Value);
  if (text.isEmpty()) {
    FShowingValue = true;
    document()->clear();
    SetRtfPageSetup(document(), TRtfPageSetup());
    ApplayZeqFont();
    // Comes last so that nothing the steps above changed counts as an edit; otherwise leaving the
    // untouched editor would report a value.
    document()->setModified(false);
    FShowingValue = false;
    return;
  }
  SetRTF(text);
}

void TMorvWPR::SetRTF(const QString& AText) {
  FShowingValue = true;
  SetasS(AText);
  ApplayZeqFont();
  document()->setModified(false);
  FShowingValue = false;
}

void TMorvWPR::DoOnValue() {
  if (!document()->isModified()) return;
  // taken as committed before the value hears of it: the write may make the
  // page bind its editors again, which asks this editor to commit once more
  document()->setModified(false);
  // Puts back the earlier state instead of false, so a nested commit cannot lower the guard of the
  // outer one. The destructor also runs when Report throws.
  struct TGuard {
    bool& flag;
    bool before;
    explicit TGuard(bool& AFlag) : flag(AFlag), before(AFlag) { flag = true; }
    ~TGuard() { flag = before; }
  } guard(FDontReload);
  Report(GetValueS());
}

// Returns true even when nothing was modified: CommitFocusedEditor then stops there and does not
// move the focus.
bool TMorvWPR::CommitTyped() {
  DoOnValue();
  return true;
}

void TMorvWPR::focusOutEvent(QFocusEvent* AEvent) {
  TmyWPR::focusOutEvent(AEvent);
  if (IsLeaving(AEvent)) DoOnValue();
}

// --------------------------------------------------------------- TMorvComboBox

TMorvComboBox::TMorvComboBox(QWidget* AParent) : QComboBox(AParent) {
  SetDropDownList(false);
  connect(this, &QComboBox::currentIndexChanged, this, [this] {
    if (FShowing) return;
    FModified = true;
    if (FNameValue) DoOnValue();
  });
  connect(this, &QComboBox::editTextChanged, this, [this] {
    if (FShowing) return;
    FModified = true;
    Typed();
  });
}

// Turning editing on after a list-only phase creates a new line edit, so completer, insert policy
// and event filter are set again here. Without a completer the typed text is not extended, and
// NoInsert keeps Enter from adding items that have no entry in FValues.
void TMorvComboBox::SetDropDownList(bool Value) {
  setEditable(!Value);
  if (QLineEdit* edit = lineEdit()) {
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    edit->installEventFilter(this);
  }
}

void TMorvComboBox::SetValueS(const QString& Value) {
  FShowing = true;
  const QString text = NilToEmpty(Value);
  if (!isEditable()) {
    const int index =
        FNameValue ? FValues.indexOf(text) : findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    setCurrentIndex(index);
  } else {
    // Deselecting empties the line edit, so the text has to be set after it.
    setCurrentIndex(-1);
    setEditText(text);
  }
  FModified = false;
  FShowing = false;
}

void TMorvComboBox::DoOnValue() {
  if (!FModified) return;
  FModified = false;
  if (FNameValue) {
    const int index = currentIndex();
    // Item i belongs to FValues[i]: with the codes "a" and "b", index 1 reports "b". No selection,
    // or an item without a code, reports an empty text.
    Report(index >= 0 && index < FValues.size() ? FValues.at(index) : QString());
  } else {
    Report(currentText());
  }
}

bool TMorvComboBox::CommitTyped() {
  if (!FNameValue) DoOnValue();
  return true;
}

// Does nothing unless NameValue is already set, so set it before filling. FShowing is needed
// because Qt selects the first item added to an empty box, which would otherwise be committed as a
// choice.
void TMorvComboBox::AddNameValue(const QString& AName, const QString& AValue) {
  if (!FNameValue) return;
  FShowing = true;
  addItem(AName);
  FValues << AValue;
  FShowing = false;
}

void TMorvComboBox::Clear() {
  FShowing = true;
  clear();
  FValues.clear();
  FShowing = false;
}

void TMorvComboBox::HandleEnter() {
  // The typed text is saved first because setCurrentIndex(-1) empties the line edit.
  if (isEditable() && findText(currentText(), Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0 &&
      currentIndex() >= 0) {
    // a typed text that is no item leaves no item selected
    const QString typed = currentText();
    setCurrentIndex(-1);
    setEditText(typed);
    FModified = true;
  }
  TmyVclControlsUtils::SelectNext(this, true);
  // If the focus moved on, focusOutEvent has seen to the text. If it stayed, for instance because
  // there is no other control to go to, no such event came and the commit happens here.
  if (hasFocus() || (lineEdit() && lineEdit()->hasFocus())) DoOnValue();
}

// Takes an Enter sent to the line edit itself, while keyPressEvent takes one sent to the box; both
// end in HandleEnter. With the list open, Enter is left to Qt, which picks the highlighted item.
bool TMorvComboBox::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == lineEdit() && AEvent->type() == QEvent::KeyPress &&
      IsEnter(static_cast<QKeyEvent*>(AEvent)) && !(view() && view()->isVisible())) {
    HandleEnter();
    return true;
  }
  return QComboBox::eventFilter(AWatched, AEvent);
}

void TMorvComboBox::keyPressEvent(QKeyEvent* AEvent) {
  if (IsEnter(AEvent) && !(view() && view()->isVisible())) {
    AEvent->accept();
    HandleEnter();
    return;
  }
  QComboBox::keyPressEvent(AEvent);
}

void TMorvComboBox::focusOutEvent(QFocusEvent* AEvent) {
  QComboBox::focusOutEvent(AEvent);
  if (IsLeaving(AEvent) && !FNameValue) DoOnValue();
}

// --------------------------------------------------------------- TMorvCheckBox

TMorvCheckBox::TMorvCheckBox(QWidget* AParent) : QCheckBox(AParent) {
  connect(this, &QCheckBox::stateChanged, this, [this] {
    if (FNoClick) return;
    // once the user chose, the box no longer offers the undetermined state
    setTristate(false);
    FModified = true;
    DoOnValue();
  });
}

QString TMorvCheckBox::GetValueS() {
  // The undetermined state counts as not ticked and reads as "0" or "False".
  const bool on = checkState() == Qt::Checked;
  if (FisInteger) return on ? QStringLiteral("1") : QStringLiteral("0");
  return on ? QStringLiteral("True") : QStringLiteral("False");
}

void TMorvCheckBox::SetValueS(const QString& Value) {
  FNoClick = true;
  if (Value == NilText() || Value == u"cbGrayed") {
    setTristate(true);
    setCheckState(Qt::PartiallyChecked);
  } else {
    setCheckState(!Value.isEmpty() && TextToBool(Value.trimmed()) ? Qt::Checked : Qt::Unchecked);
    setTristate(false);
  }
  FModified = false;
  FNoClick = false;
}

void TMorvCheckBox::DoOnValue() {
  if (!FModified) return;
  FModified = false;
  Report(GetValueS());
}

// ----------------------------------------------------------- TMorvKalenderEdit

TMorvKalenderEdit::TMorvKalenderEdit(QWidget* AParent) : TMyKalenderEdit2(AParent) {
  ReturnIsTab = true;
  ChangeOnExit = true;
  connect(this, &TmyEdit2::OnChange, this, [this] { DoOnValue(); });
}

// A serial of 0 or less means no date. A time of exactly 00:00 cannot be told from a date without
// time, so it is left out of the text.
QString TMorvKalenderEdit::GetValueS() {
  const double serial = asDT();
  if (serial <= 0) return QString();
  const QDateTime dt = SerialToDateTime(serial);
  if (dt.time() == QTime(0, 0)) return DateToStr(dt.date());
  return DateTimeToStr(dt);
}

void TMorvKalenderEdit::SetValueS(const QString& Value) {
  const QString text = NilToEmpty(Value).trimmed();
  QDateTime dt;
  // no date, also for a text that reads as none: "0" is the edit's empty date
  if (!text.isEmpty() && TryStrToDateTime(text, dt) && dt.date() > ZeroDate())
    SetasDT(DateTimeToSerial(dt));
  else
    SetasS(QStringLiteral("0"));
  // DoOnValue runs at each OnChange but reports only a modified edit, so a shown date is not sent
  // back as if it had been typed.
  setModified(false);
}

void TMorvKalenderEdit::DoOnValue() {
  if (!isModified()) return;
  setModified(false);
  Report(GetValueS());
}

// -------------------------------------------------------------- TMorvImageCtrl

TMorvImageCtrl::TMorvImageCtrl(QWidget* AParent) : TMorvImage(AParent) {}

// Both "nil" and an empty text clear the picture. No showing flag is needed, as DoOnValue reports
// nothing.
void TMorvImageCtrl::SetValueS(const QString& Value) {
  const QString text = NilToEmpty(Value);
  if (text.isEmpty())
    Clear();
  else
    LoadfromString(text);
}

}  // namespace morv
