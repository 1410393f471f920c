#pragma once
// Start-up wiring of the dialogs: the numbered-dialog service and its form,
// filed by name in the environment registry, and the error box that the
// settings store reports to.

namespace morv {

class TqorEnvObjects;

// Files the numbered-dialog service "MorvDialog2" (created at start-up with
// priority 0, published under IMorvDialog2) and its form "ffMorvDialog2"
// (created on first use), and answers FrameworkHooks().SettingsErrorReporter
// with an error box (MorvMsgDlg). registerLang calls it; a second call changes
// nothing.
void registerDialogs();
void registerDialogs(TqorEnvObjects& AObjects);

}  // namespace morv
