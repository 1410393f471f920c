/*
 * Asks for a PQR number in a modal dialog and checks it against the register. CheckNewPQRNumber
 * gives a code, ErrorText turns it into words, and btnOKClick, reached from the OK button and from
 * Return in the field, closes the dialog on code 0 only. Execute fills the field from its argument
 * and returns the accepted number through it.
 */
#include "pqrui/editor/PQRNewDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/node/ValueData.h"
#include "pqr/PQRData.h"
#include "pqrui/PQRUiTexts_p.h"

namespace morv {

using pqrui::PqrTextN;

int CheckNewPQRNumber(const TAllPQRData* ARegister, const QString& ANumber) {
  const QString number = ANumber.trimmed();
  // Tested before the register, so an empty number gives 1 even when ARegister is null. Without a
  // register no number counts as taken.
  if (number.isEmpty()) return 1;
  if (ARegister)
    for (int i = 0; i < ARegister->PQRs()->GetCount(); ++i) {
      const TPQRData* pqr = ARegister->PQRs()->GetItems(i);
      const TValueData* no = pqr ? pqr->ValueD(QStringLiteral("PQRNo")) : nullptr;
      // Both sides are trimmed: with "PQR-7" in the register, an entered " pqr-7 " gives 2.
      if (no && no->GetS().trimmed().compare(number, Qt::CaseInsensitive) == 0) return 2;
    }
  return 0;
}

TffNewPQRDlg::TffNewPQRDlg(TAllPQRData* ARegister, QWidget* AParent) : TffBaseDlg(AParent), FRegister(ARegister) {
  setObjectName(QStringLiteral("ffNewPQRDlg"));
  auto* layout = new QVBoxLayout(ClientArea());
  layout->setContentsMargins(12, 12, 12, 6);
  lbl1 = new QLabel(ClientArea());
  lbl1->setObjectName(QStringLiteral("lbl1"));
  eNr = new QLineEdit(ClientArea());
  eNr->setObjectName(QStringLiteral("eNr"));
  eNr->setMinimumWidth(280);
  lblError = new QLabel(ClientArea());
  lblError->setObjectName(QStringLiteral("lblError"));
  lblError->setStyleSheet(QStringLiteral("color: #c00000;"));
  layout->addWidget(lbl1);
  layout->addWidget(eNr);
  layout->addWidget(lblError);
  layout->addStretch(1);
  resize(420, 170);
  // OK checks first; only a good number closes the dialog
  disconnect(btnOK, &QPushButton::clicked, this, nullptr);
  // Has to follow the disconnect, which drops all connections from this click to the dialog and
  // would take this one too.
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  // Return after typing the number is OK: the field answers it itself, so
  // the check runs once and whatever the window makes its default button
  btnOK->setDefault(false);
  connect(eNr, &QLineEdit::returnPressed, this, [this] { btnOKClick(); });
}

void TffNewPQRDlg::InitLang() {
  TffBaseDlg::InitLang();
  setWindowTitle(PqrTextN("xlPQRNewText1", QStringLiteral("New procedure qualification")));
  lbl1->setText(PqrTextN("xlPQRNewText2", QStringLiteral("Please enter the PQR number")));
}

QString TffNewPQRDlg::ErrorText(int ACode) const {
  switch (ACode) {
    case 0: return {};
    case 1: return PqrTextN("xlPQRNewText2", QStringLiteral("Please enter the PQR number"));
    case 2: return PqrTextN("xlPQRNewText3", QStringLiteral("This PQR number is already taken"));
    default: return PqrTextN("xlPQRNewText4", QStringLiteral("unknown error"));
  }
}

void TffNewPQRDlg::btnOKClick() {
  const int code = CheckNewPQRNumber(FRegister, eNr->text());
  // Code 0 gives an empty text, which also removes the reason left by an earlier attempt.
  lblError->setText(ErrorText(code));
  if (code == 0) SetModalResult(mrOk);
}

// ANumber goes in as the suggestion and changes only on OK; after a cancel it still holds the
// suggestion.
bool TffNewPQRDlg::Execute(QString& ANumber) {
  EnsureCreated();
  lblError->clear();
  eNr->setText(ANumber);
  eNr->setFocus();
  if (ShowModal() != mrOk) return false;
  // Trimmed again because the check trimmed only its own copy.
  ANumber = eNr->text().trimmed();
  return true;
}

}  // namespace morv
