#pragma once
// The dialog service of the running program: message boxes become
// QMessageBox windows owned by the active window, modal dialogs are run
// with QDialog::exec. Start-up installs it with InstallWidgetDialogService
// before the settings are read.

#include "framework/DialogService.h"

namespace morv {

class TWidgetDialogService : public IDialogService {
 public:
  // Without a widget application nothing can be shown: the box gets the
  // unattended answer.
  int MessageBox(const TMessageBoxRequest& ARequest) override;
  // A QDialog is run modally; anything else answers mrNone.
  int ExecDialog(QObject* ADialog) override;
};

// Installs TWidgetDialogService. The errors of the settings store reach it
// as error boxes (MorvMsgDlg) once registerDialogs has run.
void InstallWidgetDialogService();

}  // namespace morv
