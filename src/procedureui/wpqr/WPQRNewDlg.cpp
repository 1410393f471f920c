/*
 * Asks for the number and kind of a new record and an optional WPS to take over, and returns the
 * answers in the caller's string list. ExecuteTask2 drives a run: it clears the last one, lets
 * InitKinds and InitWPSTakeOver shape the dialog for the norm, has InitLang fill in the texts and
 * repeats the dialog until the number passes. CheckNumber decides for the OK button as well as for
 * that loop and leaves its reason in FErrorText. InitKinds comes before InitLang because the texts
 * depend on the norm it stores.
 */
#include "procedureui/wpqr/WPQRNewDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/io/DataPaths.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/StringUtils.h"
#include "framework/WorldNorm.h"
#include "lang/DataPool.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "procedures/WPQRData.h"
#include "procedureui/UiTexts_p.h"
#include "procedureui/wpqr/DMActionWPQR.h"

namespace morv {

namespace {

using procui::TextOr;

// A missing row and a missing value both read as empty text, so callers need only one test.
QString NewDlgRowText(const TBaseData* ARow, const char* AName) {
  const TValueData* v = ARow ? ARow->ValueD(QString::fromLatin1(AName)) : nullptr;
  return v ? v->GetS() : QString();
}

}  // namespace

TffWPQRNewWPQRDlg::TffWPQRNewWPQRDlg(QWidget* AParent) : TffBaseDlg(AParent) {
  setObjectName(QStringLiteral("ffWPQRNewWPQRDlg"));
  auto* layout = new QVBoxLayout(ClientArea());
  layout->setContentsMargins(12, 12, 12, 8);
  layout->setSpacing(6);
  auto* kinds = new QGroupBox(ClientArea());
  auto* kindLayout = new QVBoxLayout(kinds);
  const auto radio = [&](const char* AName) {
    // The buttons share the group box as parent, which makes them exclude one another.
    auto* rb = new QRadioButton(kinds);
    rb->setObjectName(QString::fromLatin1(AName));
    kindLayout->addWidget(rb);
    return rb;
  };
  rbWPQR = radio("rbWPQR");
  rbWPT = radio("rbWPT");
  rbFST = radio("rbFST");
  rbFAI = radio("rbFAI");
  // Checked before the toggled signals are connected below, so InitLang does not run on a
  // half-built dialog.
  rbWPQR->setChecked(true);
  layout->addWidget(kinds);
  Label1 = new QLabel(ClientArea());
  Label1->setObjectName(QStringLiteral("Label1"));
  layout->addWidget(Label1);
  eWPQRNo = new QLineEdit(ClientArea());
  eWPQRNo->setObjectName(QStringLiteral("eWPQRNo"));
  eWPQRNo->setMaxLength(60);
  Label1->setBuddy(eWPQRNo);
  // Return in the number presses OK (checked like the button)
  eWPQRNo->installEventFilter(this);
  layout->addWidget(eWPQRNo);
  lblError = new QLabel(ClientArea());
  lblError->setObjectName(QStringLiteral("lblError"));
  lblError->setWordWrap(true);
  lblError->setStyleSheet(QStringLiteral("#lblError { color: #C00000; }"));
  layout->addWidget(lblError);
  pnlTakeOverWPS = new QWidget(ClientArea());
  pnlTakeOverWPS->setObjectName(QStringLiteral("pnlTakeOverWPS"));
  auto* wpsLayout = new QVBoxLayout(pnlTakeOverWPS);
  wpsLayout->setContentsMargins(0, 6, 0, 0);
  lblFocusedWPS = new QLabel(pnlTakeOverWPS);
  lblFocusedWPS->setObjectName(QStringLiteral("lblFocusedWPS"));
  lblFocusedWPS->setStyleSheet(QStringLiteral("#lblFocusedWPS { font-weight: bold; }"));
  cbTakeOverWPS = new QCheckBox(pnlTakeOverWPS);
  cbTakeOverWPS->setObjectName(QStringLiteral("cbTakeOverWPS"));
  wpsLayout->addWidget(cbTakeOverWPS);
  wpsLayout->addWidget(lblFocusedWPS);
  layout->addWidget(pnlTakeOverWPS);
  layout->addStretch(1);
  // the number's label follows the kind
  for (QRadioButton* rb : {rbWPQR, rbWPT, rbFST, rbFAI})
    connect(rb, &QRadioButton::toggled, this, [this](bool AOn) {
      // A change of kind toggles two buttons, one off and one on; only the one switched on
      // refreshes the texts.
      if (AOn) InitLang();
    });
  // OK closes only for a number that may be used
  disconnect(btnOK, &QPushButton::clicked, this, nullptr);
  // The disconnect above cuts every link from the button's click to this dialog, so it must stay
  // ahead of this connect or it would undo it too.
  connect(btnOK, &QPushButton::clicked, this, [this] { OkClicked(); });
  resize(440, 330);
}

TWPQR* TffWPQRNewWPQRDlg::GetWPQR() const {
  if (auto* wpqr = dynamic_cast<TWPQR*>(FWPQR.get())) return wpqr;
  const TMorvDataPool* pool = DataPool(GetEnvironment());
  return pool ? dynamic_cast<TWPQR*>(pool->AllWPQR()) : nullptr;
}

void TffWPQRNewWPQRDlg::SetWPQR(TWPQR* AData) { FWPQR = AData; }

// Sets the texts from the present state of the dialog, so it can run again at any time: at each
// change of kind and at the start of each run.
void TffWPQRNewWPQRDlg::InitLang() {
  TffBaseDlg::InitLang();
  setWindowTitle(TextOr("New", "xlT_WhatDoing", "What would you like to create?"));
  cbTakeOverWPS->setText(TextOr("New", "xlT_TakeOverWPS", "Take over the WPS"));
  // ASME and AWS name the record of a procedure test a PQR
  const bool us = TWorldNormHelper::isUSS(FNorm);
  rbWPQR->setText(us ? TextOr("New", "xlT_WPQR_Caption_AWS", "Procedure qualification record (PQR)")
                     : TextOr("New", "xlT_WPQR_Caption", "Welding procedure qualification record (WPQR)"));
  rbWPT->setText(TextOr("New", "xlT_WPT_Caption", "Welding procedure test (WPT)"));
  rbFST->setText(TextOr("New", "xlT_FST_Caption", "First production weld test (FST)"));
  rbFAI->setText(TextOr("New", "xlT_FAI_Caption", "First article inspection (FAI)"));
  // Used only outside ASME and AWS. With the fallback texts an ASME norm gives "Enter the PQR
  // No.:", whichever key is chosen here.
  const char* numberLabel = rbFST->isChecked() ? "xlT_FST_No"
                            : rbWPT->isChecked() ? "xlT_WPT_No"
                            : rbFAI->isChecked() ? "xlT_FAI_No"
                                                 : "xlT_WPQR_No";
  // ASME and AWS number a PQR in every language (the English table has an
  // American column; the others have a text of their own)
  Label1->setText(FillTextPlaces(TextOr("New", "xlT_EnterQNo", "Enter the %s:"),
                                 {us ? TextOr("New", "xlT_WPQR_No_US", "PQR No.")
                                     : TextOr("New", numberLabel, "WPQR No.")}));
  eWPQRNo->setPlaceholderText(TextOr("New", "xlT_EnterNo", "Enter No"));
  // When a WPS is on offer the label shows that WPS's number, which must not be overwritten.
  if (FWPSFileNameOnly.isEmpty() && !cbTakeOverWPS->isEnabled())
    lblFocusedWPS->setText(TextOr("New", "xlT_NoWPSSelected", "No ASME or AWS WPS is selected in the WPS list."));
  // Only the message for an empty number is set anew; the text for a refused number comes from the
  // check and stays as it was.
  if (FCheckResult == 1) lblError->setText(TextOr("New", "xlT_ErrorQNoEmpty", "Please enter a number."));
}

QString TffWPQRNewWPQRDlg::RadioBox2QType() const {
  if (rbWPQR->isChecked()) return QStringLiteral("vaqWPQR");
  if (rbWPT->isChecked()) return QStringLiteral("vaqWPT");
  if (rbFST->isChecked()) return QStringLiteral("vaqFST");
  if (rbFAI->isChecked()) return QStringLiteral("vaqFAI");
  // Reached only when no button is checked; the plain record is then the answer.
  return QStringLiteral("vaqWPQR");
}

int TffWPQRNewWPQRDlg::CheckNumber() {
  FErrorText.clear();
  // A number of blanks alone counts as empty.
  const QString number = eWPQRNo->text().trimmed();
  if (number.isEmpty()) {
    FErrorText = TextOr("New", "xlT_ErrorQNoEmpty", "Please enter a number.");
    return 1;
  }
  const TWPQR* wpqr = GetWPQR();
  FErrorText = TDMActionWPQR::NewNumberError(wpqr ? wpqr->GerWPQRFiles() : nullptr, number);
  if (FErrorText.isEmpty()) return 0;
  // a number that would make a good file name is refused because it is in use
  if (TDataPaths::IsPlainName(number) && TDataPaths::IsPlainName(number + QStringLiteral(".wpqr")))
    FErrorText = TextOr("New", "xlT_ErrorQNoExists", "This number is already in use.");
  return 2;
}

// Any result but 0 leaves the dialog open with the reason shown; a result of 0 also clears an
// earlier message.
void TffWPQRNewWPQRDlg::OkClicked() {
  FCheckResult = CheckNumber();
  lblError->setText(FErrorText);
  if (FCheckResult == 0) SetModalResult(mrOk);
}

void TffWPQRNewWPQRDlg::InitKinds(const QString& ANorm) {
  // Stored first, because checking the button below may run InitLang, which reads it.
  FNorm = ANorm;
  const bool us = TWorldNormHelper::isUSS(ANorm);
  for (QRadioButton* rb : {rbWPT, rbFST, rbFAI}) rb->setVisible(!us);
  // A kind chosen in an earlier run must not stay checked while hidden: after FST under ISO, an
  // ASME run would otherwise return "vaqFST".
  rbWPQR->setChecked(true);
}

bool TffWPQRNewWPQRDlg::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == eWPQRNo && AEvent->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(AEvent);
    // Enter on the number pad carries the keypad modifier, which is masked out so that it counts
    // as plain; with Ctrl, Shift or Alt the key goes on to the base class.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      OkClicked();
      // The key is consumed here, or the dialog's default button could answer the same press
      // again.
      return true;
    }
  }
  return TffBaseDlg::eventFilter(AWatched, AEvent);
}

void TffWPQRNewWPQRDlg::showEvent(QShowEvent* AEvent) {
  TffBaseDlg::showEvent(AEvent);
  // the user types the number at once
  eWPQRNo->setFocus(Qt::OtherFocusReason);
}

// Clears the previous offer first, so a run for another norm or with no suitable WPS returns no
// file name from the last one.
void TffWPQRNewWPQRDlg::InitWPSTakeOver(const QString& ANorm) {
  FWPSFileNameOnly.clear();
  const bool us = TWorldNormHelper::isUSS(ANorm);
  pnlTakeOverWPS->setVisible(us);
  cbTakeOverWPS->setEnabled(false);
  cbTakeOverWPS->setChecked(false);
  lblFocusedWPS->clear();
  if (!us) return;
  const TMorvDataPool* pool = DataPool(GetEnvironment());
  const TBaseData* row = pool ? pool->GetFocusedData() : nullptr;
  // The focused WPS is offered only if its own type is ASME or AWS and it has a file name, since
  // that name is what the caller gets.
  if (row && TWorldNormHelper::isUSS(NewDlgRowText(row, "WPS_Type")) && !NewDlgRowText(row, "FileName").isEmpty()) {
    // The label shows the WPS number for the user, while the file name is kept apart for the
    // result.
    lblFocusedWPS->setText(NewDlgRowText(row, "WPS_NoRev"));
    FWPSFileNameOnly = NewDlgRowText(row, "FileName");
    cbTakeOverWPS->setEnabled(true);
    // a WPS on offer is taken over unless the user says otherwise
    cbTakeOverWPS->setChecked(true);
  } else {
    lblFocusedWPS->setText(TextOr("New", "xlT_NoWPSSelected", "No ASME or AWS WPS is selected in the WPS list."));
  }
}

bool TffWPQRNewWPQRDlg::ExecuteTask2(const QString& ATaskName, QStringList& AParams) {
  // Three entries are required because all of them are overwritten at the end.
  if (ATaskName != TDMActionWPQR::kNewWPQRTask || AParams.size() < 3) return false;
  EnsureCreated();
  FCheckResult = 0;
  FErrorText.clear();
  lblError->clear();
  eWPQRNo->clear();
  InitKinds(AParams.at(0));
  InitWPSTakeOver(AParams.at(0));
  InitLang();
  // The kinds and the WPS panel shown differ with the norm, so the size is worked out again for
  // each run.
  adjustSize();
  // a scripted answer (or a window that skipped the button) is checked here as well
  for (;;) {
    // Cancelling returns before the list is touched, so the caller still has its own texts.
    if (ShowModal() != mrOk) return false;
    FCheckResult = CheckNumber();
    lblError->setText(FErrorText);
    // A number that fails here shows the dialog again, with the typed text and the reason still in
    // place.
    if (FCheckResult == 0) break;
  }
  // The norm in the first entry is replaced only now, after its last use. Typing " 4711 " for an
  // ISO record of the first kind returns "4711", "vaqWPQR" and an empty text.
  AParams[0] = eWPQRNo->text().trimmed();
  AParams[1] = RadioBox2QType();
  AParams[2] = cbTakeOverWPS->isChecked() ? FWPSFileNameOnly : QString();
  return true;
}

}  // namespace morv
