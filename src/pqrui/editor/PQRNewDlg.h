#pragma once
// TffNewPQRDlg: asks for the number of a new PQR (new and copy). OK checks
// the number before the dialog may close: blanks around it don't count, an
// empty number and one that a PQR of the register holds already (letter
// case ignored) keep the dialog open with the reason under the edit.

#include <QString>

#include "views/BaseDlg.h"

class QLabel;
class QLineEdit;

namespace morv {

class TAllPQRData;

// The check of a new number: 0 fine, 1 empty, 2 taken (letter case and
// surrounding blanks ignored).
int CheckNewPQRNumber(const TAllPQRData* ARegister, const QString& ANumber);

class TffNewPQRDlg : public TffBaseDlg {
  Q_OBJECT
 public:
  explicit TffNewPQRDlg(TAllPQRData* ARegister, QWidget* AParent = nullptr);
  void InitLang() override;
  // Modal; true and the entered number (trimmed) on OK.
  bool Execute(QString& ANumber);
  // OK pressed: closes with OK when the number passes, else shows why.
  void btnOKClick();
  // The text of a check code.
  QString ErrorText(int ACode) const;

  QLabel* lbl1 = nullptr;
  QLabel* lblError = nullptr;
  QLineEdit* eNr = nullptr;

 private:
  TAllPQRData* FRegister;
};

}  // namespace morv
