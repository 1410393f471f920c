#include "lang/dialogs/WidgetDialogService.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <map>

namespace morv {

namespace {

QMessageBox::StandardButton standardButton(TMsgDlgBtn AButton) {
  switch (AButton) {
    case mbYes:
      return QMessageBox::Yes;
    case mbNo:
      return QMessageBox::No;
    case mbOK:
      return QMessageBox::Ok;
    case mbCancel:
      return QMessageBox::Cancel;
    case mbAbort:
      return QMessageBox::Abort;
    case mbRetry:
      return QMessageBox::Retry;
    case mbIgnore:
      return QMessageBox::Ignore;
    case mbAll:
      return QMessageBox::YesToAll;  // the nearest the platform has
    case mbNoToAll:
      return QMessageBox::NoToAll;
    case mbYesToAll:
      return QMessageBox::YesToAll;
    case mbHelp:
      return QMessageBox::Help;
    case mbClose:
      return QMessageBox::Close;
  }
  return QMessageBox::NoButton;
}

QMessageBox::Icon iconOf(TMsgDlgType AType) {
  switch (AType) {
    case mtWarning:
      return QMessageBox::Warning;
    case mtError:
      return QMessageBox::Critical;
    case mtInformation:
      return QMessageBox::Information;
    case mtConfirmation:
      return QMessageBox::Question;
    case mtCustom:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

int TWidgetDialogService::MessageBox(const TMessageBoxRequest& ARequest) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return UnattendedAnswer(ARequest.Buttons);
  QMessageBox box(iconOf(ARequest.DlgType), ARequest.Caption, ARequest.Text, QMessageBox::NoButton,
                  QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  std::map<QAbstractButton*, int> results;
  for (TMsgDlgBtn b : ARequest.Buttons.Buttons()) {
    const QMessageBox::StandardButton sb = standardButton(b);
    if (box.button(sb)) continue;  // mbAll and mbYesToAll share one
    results[box.addButton(sb)] = ModalResultOf(b);
  }
  if (ARequest.Buttons.Contains(mbCancel)) box.setEscapeButton(box.button(QMessageBox::Cancel));
  if (ARequest.DefaultButton)
    if (QAbstractButton* b = box.button(standardButton(*ARequest.DefaultButton))) {
      box.setDefaultButton(qobject_cast<QPushButton*>(b));
      if (*ARequest.DefaultButton == mbNo && !ARequest.Buttons.Contains(mbCancel)) box.setEscapeButton(b);
    }
  box.exec();
  const auto it = results.find(box.clickedButton());
  return it != results.end() ? it->second : mrCancel;
}

int TWidgetDialogService::ExecDialog(QObject* ADialog) {
  auto* dialog = qobject_cast<QDialog*>(ADialog);
  return dialog ? dialog->exec() : mrNone;
}

void InstallWidgetDialogService() {
  SetDialogService(std::make_shared<TWidgetDialogService>());
}

}  // namespace morv
