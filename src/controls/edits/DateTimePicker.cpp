/*
 * Keeps the picker's value in FValue as a day number, next to the date held by QDateTimeEdit,
 * which has no empty state. Edits by the user and calls from code both end in Change, which
 * redraws and then emits OnChange.
 */
#include "controls/edits/DateTimePicker.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <cmath>

#include "framework/DateUtils.h"

namespace morv {

TmyDateTimePicker::TmyDateTimePicker(QWidget* Parent) : QDateTimeEdit(Parent) {
  setCalendarPopup(true);
  setDisplayFormat(LocaleDateFormat());
  connect(this, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& DT) {
    // Ignores changes made by Show or mousePressEvent; otherwise Show would call Change, which
    // calls Show again.
    if (FShowing) return;
    FValue = DateTimeToSerial(DT);
    Change();
  });
  Show();
}

void TmyDateTimePicker::SetEmptyString(const QString& S) {
  FEmptyString = S;
  Show();
}

void TmyDateTimePicker::Show() {
  FShowing = true;
  if (FValue >= 1) setDateTime(SerialToDateTime(FValue));
  lineEdit()->setText(textFromDateTime(dateTime()));
  FShowing = false;
}

QString TmyDateTimePicker::textFromDateTime(const QDateTime& DT) const {
  return FValue < 1 ? FEmptyString : QDateTimeEdit::textFromDateTime(DT);
}

void TmyDateTimePicker::Change() {
  Show();
  emit OnChange();
}

void TmyDateTimePicker::SetDateTime(double X) {
  FValue = std::max(0.0, X);
  Change();
}

double TmyDateTimePicker::Date() const { return std::floor(FValue); }

void TmyDateTimePicker::SetDate(double X) {
  if (X == 0)
    FValue = 0;
  else
    FValue = std::floor(X) + (FValue - std::floor(FValue));
  Change();
}

void TmyDateTimePicker::SetEmpty(bool V) {
  if (V)
    SetDateTime(0);
  else if (Empty())
    SetDateTime(DateTimeToSerial(Now()));
}

void TmyDateTimePicker::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Delete) {
    e->accept();
    SetDateTime(0);
    return;
  }
  // The digit needs a date to edit, so an empty picker first takes the current one.
  if (Empty() && e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9) SetDateTime(DateTimeToSerial(Now()));
  QDateTimeEdit::keyPressEvent(e);
}

void TmyDateTimePicker::mousePressEvent(QMouseEvent* e) {
  // The drop-down calendar of an empty picker opens on today.
  if (Empty() && calendarWidget()) {
    FShowing = true;
    // FShowing keeps this from becoming the value, so the picker stays empty if nothing is picked.
    setDate(Today());
    calendarWidget()->setSelectedDate(Today());
    FShowing = false;
  }
  emit OnDropDown();
  QDateTimeEdit::mousePressEvent(e);
}

}  // namespace morv
