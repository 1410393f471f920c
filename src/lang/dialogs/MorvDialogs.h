#pragma once
// MorvMsgDlg: the plain message box of the program (warning, error,
// information, confirmation) with a set of buttons; it answers with the
// modal result of the button the user chose (mrOk 1, mrCancel 2, mrYes 6,
// mrNo 7). It is shown through the dialog service (framework/DialogService.h).
//
// The window caption follows the message type in the language of the
// user's locale; the four captions are kept between calls and a language
// without words of its own keeps the ones it finds (English at start).

#include <QLocale>
#include <QString>

#include "framework/DialogService.h"
#include "framework/Tasks.h"

namespace morv {

// The window captions of the four message types.
struct TMsgDlgCaptions {
  QString Warning = QStringLiteral("Warning");
  QString Error = QStringLiteral("Error");
  QString Information = QStringLiteral("Information");
  QString Confirmation = QStringLiteral("Confirmation");

  // The caption of a type; empty for mtCustom.
  QString ForType(TMsgDlgType AType) const;
  // Takes the words of the locale's language (German, French, Czech) where
  // it has them; every other caption stays as it is.
  void SetFromLocale(const QLocale& ALocale);
};

// The captions used by the message boxes (recomputed before every box).
TMsgDlgCaptions& MsgDlgCaptions();

// Raised for a set of buttons the message box does not offer.
class EMorvMsgDlg : public EqorError {
 public:
  using EqorError::EqorError;
};

// The buttons a box offers for the asked set: OK and Cancel, OK, Yes No and
// Cancel, or Yes and No, by the first that the set holds; any other set
// raises EMorvMsgDlg ("Messagebox-Typ wird noch nicht unterstützt").
TMsgDlgButtons MsgDlgButtonsFor(TMsgDlgButtons AButtons);

// The message box with the caption of its type.
int MorvMsgDlg(const QString& AMsg, TMsgDlgType ADlgType, TMsgDlgButtons AButtons);
// With a caption of its own; an empty ACaption gives the caption of the type.
int MorvMsgDlg(const QString& ACaption, const QString& AMsg, TMsgDlgType ADlgType, TMsgDlgButtons AButtons);

// The question before a deletion (AQuestion names what goes): Yes and No,
// No the default, so that Return or Escape keep it. True on Yes.
bool MorvAskDelete(const QString& AQuestion, const QString& ACaption = QString());
// A name as a deletion question shows it: trimmed; an empty one reads
// "(no name)" in the user's language ("New"/"xlT_NoName").
QString MorvDeleteName(const QString& AName);

}  // namespace morv
