#include "lang/dialogs/MorvDialogs.h"

#include "lang/Lingua.h"

namespace morv {

QString TMsgDlgCaptions::ForType(TMsgDlgType AType) const {
  switch (AType) {
    case mtWarning:
      return Warning;
    case mtError:
      return Error;
    case mtInformation:
      return Information;
    case mtConfirmation:
      return Confirmation;
    case mtCustom:
      break;
  }
  return {};
}

void TMsgDlgCaptions::SetFromLocale(const QLocale& ALocale) {
  switch (ALocale.language()) {
    case QLocale::German:
      Warning = QStringLiteral("Warnung");
      Error = QStringLiteral("Fehler");
      Information = QStringLiteral("Information");
      Confirmation = QStringLiteral("Bestätigung");
      break;
    case QLocale::French:
      Warning = QStringLiteral("Alerte d'avertissement");
      Error = QStringLiteral("Erreur");
      Information = QStringLiteral("Information");
      Confirmation = QStringLiteral("Confirmation");
      break;
    case QLocale::Czech:
      Warning = QStringLiteral("Upozorňující výstraha");
      Information = QStringLiteral("Informační výstraha");
      Confirmation = QStringLiteral("Potvrdit");
      break;
    default:
      break;
  }
}

TMsgDlgCaptions& MsgDlgCaptions() {
  static TMsgDlgCaptions captions;
  return captions;
}

TMsgDlgButtons MsgDlgButtonsFor(TMsgDlgButtons AButtons) {
  if (AButtons.ContainsAll({mbOK, mbCancel})) return {mbOK, mbCancel};
  if (AButtons.Contains(mbOK)) return {mbOK};
  if (AButtons.ContainsAll({mbYes, mbNo, mbCancel})) return {mbYes, mbNo, mbCancel};
  if (AButtons.ContainsAll({mbYes, mbNo})) return {mbYes, mbNo};
  throw EMorvMsgDlg("Messagebox-Typ wird noch nicht unterstützt");
}

int MorvMsgDlg(const QString& AMsg, TMsgDlgType ADlgType, TMsgDlgButtons AButtons) {
  return MorvMsgDlg(QString(), AMsg, ADlgType, AButtons);
}

int MorvMsgDlg(const QString& ACaption, const QString& AMsg, TMsgDlgType ADlgType, TMsgDlgButtons AButtons) {
  // the user's locale stands for the language of the operating system
  MsgDlgCaptions().SetFromLocale(QLocale());
  TMessageBoxRequest r;
  r.DlgType = ADlgType;
  r.Caption = ACaption.isEmpty() ? MsgDlgCaptions().ForType(ADlgType) : ACaption;
  r.Text = AMsg;
  r.Buttons = MsgDlgButtonsFor(AButtons);  // raises before anything is shown
  return DialogService().MessageBox(r);
}

QString MorvDeleteName(const QString& AName) {
  const QString name = AName.trimmed();
  if (!name.isEmpty()) return name;
  const QString none = Lingua().TextN(QStringLiteral("xlT_NoName"));
  return none.isEmpty() ? QStringLiteral("(no name)") : none;
}

bool MorvAskDelete(const QString& AQuestion, const QString& ACaption) {
  MsgDlgCaptions().SetFromLocale(QLocale());
  TMessageBoxRequest r;
  r.DlgType = mtConfirmation;
  r.Caption = ACaption.isEmpty() ? MsgDlgCaptions().ForType(mtConfirmation) : ACaption;
  r.Text = AQuestion;
  r.Buttons = {mbYes, mbNo};
  r.DefaultButton = mbNo;
  return DialogService().MessageBox(r) == mrYes;
}

}  // namespace morv
