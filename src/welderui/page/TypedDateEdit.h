#pragma once
// The date field of the welder page (birth date, number dates, test and
// other-certificate dates). A date that can't be read is never dropped:
// what the user typed stays in the field for its correction, marked as no
// date, and the message quotes it as typed ("07/21/1979", not the digits a
// plain date edit would keep); nothing is stored until the text reads as a
// date or is cleared. A register that kept a text that is no date (a
// damaged file) shows that text in the field, marked the same way, so the
// user sees what to correct where it is, not only in the warning at start.

#include <QString>

#include "views/editors/MorvCtrls2.h"

class QKeyEvent;

namespace morv {

class TWelderDateEdit : public TMorvKalenderEdit {
 public:
  explicit TWelderDateEdit(QWidget* AParent = nullptr);
  // A stored text that is no date shows as it stands, marked; any other
  // text as the plain date edit shows it.
  void SetValueS(const QString& Value) override;
  // Whether the field shows a text that is no date (marked in red, its
  // tool tip saying so).
  bool ShowsNoDate() const { return FNoDate; }

 protected:
  // Every character the user types reaches the field.
  void keyPressEvent(QKeyEvent* AEvent) override;
  // Leaving: a date or an empty text is taken; any other text stays,
  // marked, with a message quoting it when the user typed it.
  void DoBeforeExit() override;
  // A text that is no date is not replaced by the stored value.
  void UpdateText() override;

 private:
  void Mark(bool ANoDate);
  bool FNoDate = false;
  bool FRefusing = false;
};

}  // namespace morv
