#pragma once
// A date-time picker that can be empty (value 0): it then shows its
// EmptyString, and the Delete key empties it.

#include <QDateTimeEdit>

namespace morv {

class TmyDateTimePicker : public QDateTimeEdit {
  Q_OBJECT
 public:
  explicit TmyDateTimePicker(QWidget* Parent = nullptr);
  QString EmptyString() const { return FEmptyString; }
  void SetEmptyString(const QString& S);
  // The value as day number counted from 1899-12-30 with the time as fraction; 0: empty.
  double DateTime() const { return FValue; }
  void SetDateTime(double X);
  double Date() const;
  // X 0 empties the picker, otherwise the date part is set.
  void SetDate(double X);
  bool Empty() const { return FValue == 0; }
  // True empties; false gives an empty picker the current date and time.
  void SetEmpty(bool V);
 signals:
  void OnDropDown();
  void OnChange();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void Change();
  // An empty picker shows EmptyString.
  QString textFromDateTime(const QDateTime& DT) const override;

 private:
  void Show();
  QString FEmptyString;
  double FValue = 0;
  bool FShowing = false;
};

}  // namespace morv
